// The fixed places of the peg solitaire game: a press on a cell must find
// that cell's sprite alone, and no hot spot that the click tests before the
// board may cover a cell of any board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glmklayout.h"
#include "pegs.h"

namespace {

using namespace glmk;

bool Overlap(const LayoutRect& p, const LayoutRect& q) {
    return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

TEST(GlmkLayout, EveryCellIsFoundAloneAndOutsideTheHotSpots) {
    const struct {
        const char* name;
        LayoutRect r;
    } spots[] = {
        {"options button", kOptionsButton}, {"new-game strip", kNewGameStrip}, {"take-back sign", kTakeBackArea},
        {"dart", kDart.spot},               {"keg", kKeg.spot},                {"stool", kStool.spot},
        {"rowboat", kRowboatSpot},          {"anchors", kAnchorsSpot},         {"tavern", kTavernSpot},
        {"friday night", kFriNightSpot},    {"stocking", kStockingSpot},       {"bell", kBellSpot},
    };
    for (int board = kFirstBoard; board < kFirstBoard + kBoardCount; ++board)
        for (int a = 0; a < kSide; ++a)
            for (int b = 0; b < kSide; ++b) {
                if (StartCell(board, a, b) == CELL_NONE) continue;
                SCOPED_TRACE("board " + std::to_string(board) + " cell " + std::to_string(a) + "," + std::to_string(b));
                // Either sprite may stand there during a game.
                const LayoutPoint p = CellPoint(board, a, b);
                const LayoutRect glass{p.x, p.y, p.x + kGlassW, p.y + kGlassH};
                const LayoutRect slot{p.x - kSlotShift, p.y, p.x - kSlotShift + kSlotW, p.y + kSlotH};
                EXPECT_TRUE(glass.left >= 0 && glass.right <= 640 && glass.top >= 0 && glass.bottom <= 480);
                for (const auto& s : spots) {
                    EXPECT_FALSE(Overlap(glass, s.r)) << s.name;
                    EXPECT_FALSE(Overlap(slot, s.r)) << s.name;
                }
                for (int a2 = 0; a2 < kSide; ++a2)
                    for (int b2 = 0; b2 < kSide; ++b2) {
                        if (a2 == a && b2 == b) continue;
                        const LayoutPoint q = CellPoint(board, a2, b2);
                        const LayoutRect other_glass{q.x, q.y, q.x + kGlassW, q.y + kGlassH};
                        const LayoutRect other_slot{q.x - kSlotShift, q.y, q.x - kSlotShift + kSlotW, q.y + kSlotH};
                        EXPECT_FALSE(Overlap(glass, other_glass) || Overlap(slot, other_slot) || Overlap(glass, other_slot)
                                     || Overlap(slot, other_glass))
                            << "cell " << a2 << "," << b2;
                    }
                // The point a player presses lies on the cell's glass.
                const LayoutPoint c = CellCentre(board, a, b);
                EXPECT_TRUE(glass.left <= c.x && c.x < glass.right && glass.top <= c.y && c.y < glass.bottom);
            }
}

}  // namespace

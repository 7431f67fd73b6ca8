// The rules of the peg solitaire game, apart from the window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lines.h"
#include "pegs.h"

using glmk_test::FindLine;
using glmk_test::FirstJumpLine;
using glmk_test::J;
using glmk_test::Play;

namespace {

// The random choice is off, so the 0 handed to NewBoard as its draw has no say in which board
// comes up. The game is returned by value, so each caller plays on its own.
CGlemmickGame GameOn(int nBoard) {
    CGlemmickGame g;
    g.ChooseBoard(nBoard, false);
    g.NewBoard(0);
    return g;
}

// Writes the board as one digit per cell, b running fastest, so that one string comparison covers
// every cell. A test that compares two of these also notices a change in a cell the jump had no
// business with.
std::string Cells(const CGlemmickGame& g) {
    std::string s;
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b) s += char('0' + g.At(a, b));
    return s;
}

TEST(GlmkRules, BoardsStartWithTheirGlassesAndFinalCell) {
    struct Case {
        int board, glasses;
        Cell final;
    };
    const Case cases[] = {
        {BOARD_CROSS, 32, {3, 3}},
        {BOARD_CROSS_PLUS, 36, {3, 3}},
        {BOARD_TRIANGLE, 14, {1, 1}},
        {BOARD_TRIANGLE_PLUS, 20, {2, 2}},
    };
    // Exactly one empty cell, together with an empty final cell, means that the hole each board
    // starts with is the very cell where its last glass should end.
    for (const Case& c : cases) {
        CGlemmickGame g = GameOn(c.board);
        int glasses = 0, empty = 0;
        for (int a = 0; a < kSide; ++a)
            for (int b = 0; b < kSide; ++b) {
                // Each comparison adds 0 or 1, so a cell that is neither glass nor empty, being no
                // slot at all, goes into neither count.
                glasses += g.At(a, b) == CELL_GLASS;
                empty += g.At(a, b) == CELL_EMPTY;
            }
        EXPECT_EQ(glasses, c.glasses) << c.board;
        EXPECT_EQ(StartGlasses(c.board), c.glasses);
        EXPECT_EQ(g.GlassesLeft(), c.glasses);
        EXPECT_EQ(empty, 1) << c.board;
        EXPECT_EQ(FinalCell(c.board), c.final);
        EXPECT_EQ(g.At(c.final), CELL_EMPTY) << c.board;
        EXPECT_TRUE(g.HasJump()) << c.board;
        EXPECT_EQ(g.Moves(), 0);
    }
}

// A jump tried after a few jumps that set the board up: made or refused.
struct JumpCase {
    const char* what;
    int board;
    std::vector<Jump> setup;
    Cell from, to;
    bool accepted;
};

TEST(GlmkRules, JumpsMadeAndRefused) {
    // The setup jumps open a landing cell so that one rule alone can refuse the try. On the cross,
    // J(3, 5, 3, 3) empties (3,5) and (3,4). The jump from (1,3) to (3,5) then has a glass at
    // (2,4) to pass over and a free landing, and is refused for its direction. From (3,6) to (3,4)
    // the landing is free too, but the middle (3,5) is empty.
    const JumpCase cases[] = {
        {"along b", BOARD_CROSS, {}, {3, 5}, {3, 3}, true},
        {"along a", BOARD_CROSS, {}, {5, 3}, {3, 3}, true},
        {"diagonal a+2 b+2", BOARD_CROSS, {J(3, 5, 3, 3)}, {1, 3}, {3, 5}, false},
        {"diagonal a-2 b+2", BOARD_CROSS, {J(3, 5, 3, 3)}, {5, 3}, {3, 5}, false},
        {"over an empty slot", BOARD_CROSS, {J(3, 5, 3, 3)}, {3, 6}, {3, 4}, false},
        {"onto a glass", BOARD_CROSS, {}, {1, 2}, {3, 2}, false},
        {"one step", BOARD_CROSS, {}, {3, 4}, {3, 3}, false},
        {"along b", BOARD_CROSS_PLUS, {}, {3, 1}, {3, 3}, true},
        {"diagonal a+2 b+2", BOARD_CROSS_PLUS, {}, {1, 1}, {3, 3}, false},
        {"diagonal a+2 b-2", BOARD_CROSS_PLUS, {}, {1, 5}, {3, 3}, false},
        {"onto no slot", BOARD_CROSS_PLUS, {}, {1, 2}, {1, 0}, false},
        {"off the array", BOARD_CROSS_PLUS, {}, {3, 1}, {3, -1}, false},
        {"along b", BOARD_TRIANGLE, {}, {1, 3}, {1, 1}, true},
        {"along a", BOARD_TRIANGLE, {}, {3, 1}, {1, 1}, true},
        {"diagonal a-2 b+2", BOARD_TRIANGLE, {J(1, 3, 1, 1)}, {3, 1}, {1, 3}, true},
        {"diagonal a+2 b+2", BOARD_TRIANGLE, {J(1, 3, 1, 1), J(3, 1, 1, 3)}, {0, 0}, {2, 2}, false},
        {"over an empty slot", BOARD_TRIANGLE, {J(1, 3, 1, 1)}, {1, 1}, {1, 3}, false},
        {"onto no slot", BOARD_TRIANGLE, {}, {2, 0}, {4, 0}, false},
        {"along b", BOARD_TRIANGLE_PLUS, {}, {2, 4}, {2, 2}, true},
        {"diagonal a-2 b+2", BOARD_TRIANGLE_PLUS, {J(2, 4, 2, 2)}, {4, 2}, {2, 4}, true},
        {"diagonal a+2 b-2", BOARD_TRIANGLE_PLUS, {J(2, 4, 2, 2)}, {0, 6}, {2, 4}, true},
        {"diagonal a+2 b+2", BOARD_TRIANGLE_PLUS, {J(2, 4, 2, 2)}, {0, 1}, {2, 3}, false},
        {"onto a glass", BOARD_TRIANGLE_PLUS, {}, {1, 0}, {1, 2}, false},
        {"onto no slot", BOARD_TRIANGLE_PLUS, {}, {1, 2}, {1, 0}, false},
    };
    for (const JumpCase& c : cases) {
        // The same words stand for cases on several boards, so the board number is needed to tell
        // which one failed.
        SCOPED_TRACE(std::string(c.what) + " on board " + std::to_string(c.board));
        CGlemmickGame g = GameOn(c.board);
        // A setup jump that fails stops the test, since the try after it would be judged on a
        // different position from the one the case means.
        for (const Jump& j : c.setup) ASSERT_TRUE(Play(g, j));
        // Taken after the setup, so a refused drop is measured against the position it was tried
        // from and not against the start of the game.
        const std::string before = Cells(g);
        const int moves = g.Moves();
        // The glass must really be in hand here: with nothing held, Drop answers DROP_NOT_HELD and
        // the case would say nothing about the jump.
        ASSERT_EQ(g.PickUp(c.from), PICK_GLASS);
        EXPECT_TRUE(g.Holding());
        EXPECT_EQ(g.HeldCell(), c.from);
        EXPECT_EQ(Cells(g), before) << "a held glass still counts where it stood";
        // The halves are exact only when the two cells lie an even distance apart. For the
        // one-step case (3,4) to (3,3) the division rounds down to (3,3), which does no harm
        // because the middle is looked at only for accepted jumps.
        const Cell over{(c.from.a + c.to.a) / 2, (c.from.b + c.to.b) / 2};
        const DropResult r = g.Drop(c.to);
        // Made or refused, a drop ends the hold, so the next press starts afresh.
        EXPECT_FALSE(g.Holding());
        if (c.accepted) {
            ASSERT_EQ(r, DROP_JUMPED);
            EXPECT_EQ(g.Moves(), moves + 1);
            EXPECT_EQ(g.At(c.from), CELL_EMPTY);
            EXPECT_EQ(g.At(over), CELL_EMPTY);
            EXPECT_EQ(g.At(c.to), CELL_GLASS);
            EXPECT_EQ(g.LastJump().over, over);
        } else {
            // A refused drop is not an error: the glass goes back to the cell it came from, and no
            // move is counted.
            EXPECT_EQ(r, DROP_PUT_BACK);
            EXPECT_EQ(g.Moves(), moves);
            EXPECT_EQ(Cells(g), before);
        }
    }
}

TEST(GlmkRules, PickingUpNeedsAGlassAndNoGlassHeld) {
    CGlemmickGame g = GameOn(BOARD_CROSS);
    EXPECT_EQ(g.PickUp({3, 3}), PICK_NOTHING);  // the empty slot
    EXPECT_EQ(g.PickUp({0, 0}), PICK_NOTHING);  // no slot
    EXPECT_EQ(g.Drop({3, 3}), DROP_NOT_HELD);
    EXPECT_FALSE(g.PutBack());
    ASSERT_EQ(g.PickUp({3, 5}), PICK_GLASS);
    // There is a glass at (3,1), so this refusal comes from the one already in hand. The same
    // press succeeds at the end of the test, once nothing is held.
    EXPECT_EQ(g.PickUp({3, 1}), PICK_NOTHING);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ(g.HeldCell(), (Cell{3, 5}));
    // Dropped where it stood: back, no move used.
    EXPECT_EQ(g.Drop({3, 5}), DROP_PUT_BACK);
    EXPECT_EQ(g.Moves(), 0);
    ASSERT_EQ(g.PickUp({3, 5}), PICK_GLASS);
    EXPECT_TRUE(g.PutBack());
    EXPECT_FALSE(g.Holding());
    EXPECT_EQ(g.PickUp({3, 1}), PICK_GLASS);
}

TEST(GlmkRules, TakeBackRestoresTheThreeCells) {
    const struct {
        int board;
        Jump jump;
    } cases[] = {
        {BOARD_CROSS, J(3, 5, 3, 3)},
        {BOARD_CROSS_PLUS, J(1, 3, 3, 3)},
        {BOARD_TRIANGLE, J(3, 1, 1, 1)},
        {BOARD_TRIANGLE_PLUS, J(4, 2, 2, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        CGlemmickGame g = GameOn(c.board);
        const std::string start = Cells(g);
        EXPECT_FALSE(g.TakeBack()) << "no move made";
        // The jump must be one the starting position allows, so each case lands on its board's
        // single empty cell.
        ASSERT_TRUE(Play(g, c.jump));
        const std::string after = Cells(g);
        // Two jumps deep, then both taken back in turn.
        Jump next;
        // The array holds one jump, and the limit of 1 keeps Jumps from writing past it. The
        // second jump may be any that the position offers.
        ASSERT_GT(g.Jumps(&next, 1), 0);
        ASSERT_TRUE(Play(g, next));
        ASSERT_EQ(g.PickUp(next.to), PICK_GLASS);
        // The glass in hand has to be put back first; the refused call leaves both jumps on the
        // stack for the checks below.
        EXPECT_FALSE(g.TakeBack()) << "not while a glass is held";
        EXPECT_TRUE(g.PutBack());
        EXPECT_TRUE(g.TakeBack());
        EXPECT_EQ(Cells(g), after);
        // LastJump still answers with the jump just taken back, so a caller can read its cells
        // after TakeBack has returned.
        EXPECT_EQ(g.LastJump().to, next.to);
        EXPECT_TRUE(g.TakeBack());
        EXPECT_EQ(Cells(g), start);
        EXPECT_EQ(g.Moves(), 0);
        EXPECT_FALSE(g.TakeBack());
    }
}

TEST(GlmkRules, HasJumpUntilTheLineEnds) {
    for (int board = kFirstBoard; board < kFirstBoard + kBoardCount; ++board) {
        SCOPED_TRACE(board);
        CGlemmickGame g = GameOn(board);
        // FirstJumpLine plays on a copy, so g is still at the start and the whole line can be made
        // again on it, with HasJump checked before each jump.
        const std::vector<Jump> line = FirstJumpLine(g);
        ASSERT_FALSE(line.empty());
        for (const Jump& j : line) {
            EXPECT_TRUE(g.HasJump());
            ASSERT_TRUE(Play(g, j));
        }
        EXPECT_FALSE(g.HasJump());
        // With a limit of 0 nothing is stored, so a null array will do when only the count is
        // wanted.
        EXPECT_EQ(g.Jumps(nullptr, 0), 0);
        // Each jump removes one glass, the one jumped over, so the length of the line is the
        // number of glasses gone.
        EXPECT_EQ(g.GlassesLeft(), StartGlasses(board) - int(line.size()));
        // HasJump looks at every glass: one taken back brings a jump again.
        ASSERT_TRUE(g.TakeBack());
        EXPECT_TRUE(g.HasJump());
    }
}

TEST(GlmkRules, PointsByGlassesLeft) {
    // The final cell matters for a single glass, worth 25 there and 10 elsewhere. With 2 or 10
    // glasses left the flag is set and the points stay at 5 and 1. The rows at 10 and 11 mark the
    // step from 1 point to 0, and "point" loses its s for 1 alone.
    const struct {
        int left;
        bool final;
        int points;
        const char* title;
        const char* score;
    } cases[] = {
        {1, true, 25, "You have won!", "Score:  25 points."},
        {1, false, 10, "Game over.", "Score:  10 points."},
        {2, true, 5, "Game over.", "Score:  5 points."},
        {3, false, 4, "Game over.", "Score:  4 points."},
        {4, false, 3, "Game over.", "Score:  3 points."},
        {5, false, 2, "Game over.", "Score:  2 points."},
        {6, false, 1, "Game over.", "Score:  1 point."},
        {10, true, 1, "Game over.", "Score:  1 point."},
        {11, false, 0, "Game over.", "Score:  0 points."},
        {36, false, 0, "Game over.", "Score:  0 points."},
    };
    for (const auto& c : cases) {
        const int p = PointsFor(c.left, c.final);
        EXPECT_EQ(p, c.points) << c.left;
        // The title is chosen from the points alone, so 25 must remain a value that nothing but a
        // win can give.
        EXPECT_STREQ(EndTitle(p), c.title);
        char text[64];
        FormatScore(text, p);
        EXPECT_STREQ(text, c.score);
    }
}

// The last glass on the final cell wins; the plain triangle has no line
// that ends there, but one that leaves a single glass elsewhere.
TEST(GlmkRules, PointsOfWholeGames) {
    auto one_on_final = [](const CGlemmickGame& g) { return g.GlassesLeft() == 1 && g.At(FinalCell(g.Board())) == CELL_GLASS; };
    auto one_elsewhere = [](const CGlemmickGame& g) { return g.GlassesLeft() == 1 && g.At(FinalCell(g.Board())) != CELL_GLASS; };
    std::vector<Jump> line;

    CGlemmickGame plus = GameOn(BOARD_TRIANGLE_PLUS);
    // FindLine asks the condition only where no jump is left, so the line it returns is a whole
    // game and HasJump must be false after the replay.
    ASSERT_TRUE(FindLine(plus, one_on_final, line));
    EXPECT_EQ(Cells(plus), Cells(GameOn(BOARD_TRIANGLE_PLUS))) << "the search leaves the game as it was";
    for (const Jump& j : line) ASSERT_TRUE(Play(plus, j));
    EXPECT_FALSE(plus.HasJump());
    EXPECT_EQ(plus.Points(), 25);

    CGlemmickGame tri = GameOn(BOARD_TRIANGLE);
    // A false answer means that the search has run through every position it could reach. Each
    // jump tried was taken back, so tri stands at its start again for the next search.
    EXPECT_FALSE(FindLine(tri, one_on_final, line));
    // This form of FindLine begins with an empty set of dead positions. That matters because a
    // position that is dead for one condition may well lead to the other.
    ASSERT_TRUE(FindLine(tri, one_elsewhere, line));
    for (const Jump& j : line) ASSERT_TRUE(Play(tri, j));
    EXPECT_EQ(tri.GlassesLeft(), 1);
    EXPECT_EQ(tri.Points(), 10);
}

TEST(GlmkRules, BoardChoiceAndRandomBoards) {
    CGlemmickGame g;
    EXPECT_EQ(g.Board(), BOARD_CROSS);
    EXPECT_FALSE(g.RandomBoard());
    g.ChooseBoard(BOARD_TRIANGLE, false);
    g.NewBoard(3);  // the draw is not used without the random choice
    EXPECT_EQ(g.Board(), BOARD_TRIANGLE);
    g.ChooseBoard(9, false);  // no such board: the choice stays
    EXPECT_EQ(g.Board(), BOARD_TRIANGLE);
    g.ChooseBoard(BOARD_CROSS, true);
    // The rows agree with taking the draw's remainder by four: 6 leaves 2 and gives the triangle,
    // 32767 leaves 3 and gives the larger one.
    const int draws[][2] = {{0, BOARD_CROSS}, {1, BOARD_CROSS_PLUS}, {6, BOARD_TRIANGLE}, {32767, BOARD_TRIANGLE_PLUS}};
    for (const auto& d : draws) {
        Jump j;
        ASSERT_GT(g.Jumps(&j, 1), 0);
        // One jump is made before every new board, so that the check for 0 moves has something to
        // clear.
        ASSERT_TRUE(Play(g, j));
        g.NewBoard(d[0]);
        EXPECT_EQ(g.Board(), d[1]) << d[0];
        EXPECT_EQ(g.Moves(), 0) << "a new board empties the move stack";
        EXPECT_EQ(g.GlassesLeft(), StartGlasses(d[1]));
    }
}

}  // namespace

// The rules of the picture-parts puzzle, apart from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "parts.h"
#include "win16.h"

using namespace frgm;

namespace {

std::vector<Cell> Homes(const CPartsPuzzle& p) {
    std::vector<Cell> out;
    for (int c = 0; c < p.Columns(); ++c)
        for (int r = 0; r < p.Rows(); ++r) out.push_back(p.Home(c, r));
    return out;
}

std::vector<int> HomeColumns(const CPartsPuzzle& p) {
    std::vector<int> out;
    for (int c = 0; c < p.Columns(); ++c) out.push_back(p.Home(c, 0).c);
    return out;
}

// A picture of solved parts and the puzzle bitmap that the copies paint:
// each pixel of the puzzle is the home of the part painted there. Applying a
// step's copies to it must give the same picture as the table says.
struct Screen {
    std::vector<Cell> cells;  // column after column
    int rows;
    Cell& At(Cell c) { return cells[(size_t)(c.c * rows + c.r)]; }
};

void Apply(Screen* puzzle, const std::vector<PartCopy>& copies) {
    Screen work = *puzzle;
    for (const PartCopy& copy : copies) puzzle->At(copy.to) = work.At(copy.from);
}

Screen ScreenOf(const CPartsPuzzle& p) { return Screen{Homes(p), p.Rows()}; }

// The window point in the middle of cell (c, r).
LayoutPoint Middle(const CPartsPuzzle& p, int c, int r) {
    const LayoutRect cell = p.CellRect(c, r);
    return {cell.CenterX() + kPictureX, cell.CenterY() + kPictureY};
}

// Marks one cell, lifts it, carries it to (c, r) one message per part and
// drops it there.
PartsStep DragCell(CPartsPuzzle* p, int c0, int r0, int c1, int r1) {
    const LayoutPoint a = Middle(*p, c0, r0);
    EXPECT_TRUE(p->LeftDown(a.x, a.y).bHandled);
    p->LeftUp();
    const LayoutPoint b = Middle(*p, c1, r1);
    for (int i = 0; i < kMaxColumns + kMaxRows; ++i) p->Move(b.x, b.y, false);
    return p->LeftDown(b.x, b.y);
}

}  // namespace

TEST(FrgmRules, OneRowBlockDroppedOneRightAndUndone) {
    CPartsPuzzle p;
    p.Setup(4, 1);
    Screen screen = ScreenOf(p);
    // Columns 0-1 marked, lifted, carried one part right and dropped.
    const LayoutPoint a = Middle(p, 0, 0);
    p.LeftDown(a.x, a.y);
    const LayoutPoint b = Middle(p, 1, 0);
    p.Move(b.x, b.y, true);
    EXPECT_EQ(p.Selection().right, 300);
    EXPECT_EQ(p.LeftUp().sound, SOUND_PICK);
    const LayoutPoint c = Middle(p, 2, 0);
    p.Move(c.x, c.y, false);
    EXPECT_EQ(p.Frame().left, 150 + kPictureX);
    PartsStep drop = p.LeftDown(c.x, c.y);
    EXPECT_TRUE(drop.bDropped);
    EXPECT_EQ(drop.sound, SOUND_MOVE);
    EXPECT_EQ(HomeColumns(p), (std::vector<int>{2, 0, 1, 3}));
    Apply(&screen, drop.copies);
    EXPECT_EQ(screen.cells, Homes(p));
    EXPECT_TRUE(p.UndoAvailable());

    PartsStep undo = p.RightDown(c.x, c.y);
    EXPECT_EQ(undo.sound, SOUND_PUT_BACK);
    EXPECT_EQ(HomeColumns(p), (std::vector<int>{0, 1, 2, 3}));
    Apply(&screen, undo.copies);
    EXPECT_EQ(screen.cells, Homes(p));
    EXPECT_FALSE(p.UndoAvailable());
    // No second undo.
    EXPECT_TRUE(p.RightDown(c.x, c.y).copies.empty());
}

// A 2 x 2 block on a 6 x 6 puzzle exchanged with every place that overlaps
// it, and some that do not: the copies paint what the table says, and the
// exchange back restores the arrangement exactly.
TEST(FrgmRules, ExchangeInEveryDirectionIsUndoneExactly) {
    CPartsPuzzle p;
    p.Setup(6, 6);
    std::srand(7);
    p.Shuffle([] { return std::rand(); });
    const int w = p.PartWidth(), h = p.PartHeight();
    const LayoutRect o = {2 * w, 2 * h, 4 * w, 4 * h};
    for (int dc = -2; dc <= 2; ++dc)
        for (int dr = -2; dr <= 2; ++dr) {
            const LayoutRect d = {o.left + dc * w, o.top + dr * h, o.right + dc * w, o.bottom + dr * h};
            const std::vector<Cell> before = Homes(p);
            Screen screen = ScreenOf(p);
            Apply(&screen, p.Exchange(o, d));
            EXPECT_EQ(screen.cells, Homes(p)) << dc << "," << dr;
            // The block's parts now lie at d in their order.
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    EXPECT_EQ(p.Home(2 + dc + i, 2 + dr + j), before[(size_t)((2 + i) * 6 + 2 + j)]);
            Apply(&screen, p.Exchange(d, o));
            EXPECT_EQ(Homes(p), before) << dc << "," << dr;
            EXPECT_EQ(screen.cells, before);
        }
}

TEST(FrgmRules, ShuffleIsAPermutationOfTheHomes) {
    struct Size {
        int columns, rows;
    };
    const Size sizes[] = {{1, 1}, {3, 3}, {4, 3}, {30, 24}, {30, 1}, {1, 24}};
    std::srand(3);
    for (const Size& s : sizes) {
        CPartsPuzzle p;
        p.Setup(s.columns, s.rows);
        const std::vector<PartCopy> copies = p.Shuffle([] { return std::rand(); });
        EXPECT_EQ(copies.size(), (size_t)(s.columns * s.rows));
        std::set<std::pair<int, int>> homes;
        for (const Cell& c : Homes(p)) {
            EXPECT_TRUE(c.c >= 0 && c.c < s.columns && c.r >= 0 && c.r < s.rows);
            homes.insert({c.c, c.r});
        }
        EXPECT_EQ(homes.size(), (size_t)(s.columns * s.rows));
        Screen screen{std::vector<Cell>(copies.size()), s.rows};
        for (int c = 0; c < s.columns; ++c)
            for (int r = 0; r < s.rows; ++r) screen.At({(int16_t)c, (int16_t)r}) = {(int16_t)c, (int16_t)r};
        Apply(&screen, copies);
        EXPECT_EQ(screen.cells, Homes(p));
    }
}

TEST(FrgmRules, SinglePartCompletesAtTheFirstDrop) {
    CPartsPuzzle p;
    p.Setup(1, 1);
    p.Shuffle([] { return 5; });
    PartsStep drop = DragCell(&p, 0, 0, 0, 0);
    EXPECT_TRUE(drop.bDropped);
    EXPECT_TRUE(p.Complete());
    EXPECT_EQ(drop.sound, SOUND_NONE);  // the window plays the completion instead
}

TEST(FrgmRules, DropOnItsOwnPlaceMovesNothingAndOffersUndo) {
    CPartsPuzzle p;
    p.Setup(3, 3);
    std::srand(11);
    p.Shuffle([] { return std::rand(); });
    const std::vector<Cell> before = Homes(p);
    PartsStep drop = DragCell(&p, 1, 1, 1, 1);
    EXPECT_EQ(Homes(p), before);
    EXPECT_TRUE(p.UndoAvailable());
    EXPECT_EQ(drop.sound, p.Complete() ? SOUND_NONE : SOUND_MOVE);
}

TEST(FrgmRules, ScoreAndMisplacedParts) {
    CPartsPuzzle p;
    p.Setup(2, 2);
    EXPECT_FLOAT_EQ(p.Score(), 100.0f);
    EXPECT_TRUE(p.Misplaced().empty());
    // Cells (0,0) and (1,0) swapped: two of four in place.
    p.Arrange({{1, 0}, {0, 1}, {0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(p.Score(), 50.0f);
    EXPECT_FALSE(p.Complete());
    const std::vector<LayoutRect> marks = p.Misplaced();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].left, 20);
    EXPECT_EQ(marks[0].top, 28);
    EXPECT_EQ(marks[1].left, 320);
    EXPECT_EQ(marks[1].bottom, 28 + 216);
    char text[32];
    ScoreText(text, 50.0f);
    EXPECT_STREQ(text, "Score: 50% correct");
}

// The selection grows and shrinks by whole parts, one part per message on
// each axis, and never leaves the picture however far the pointer goes.
TEST(FrgmRules, SelectionFollowsThePointerByWholeParts) {
    CPartsPuzzle p;
    p.Setup(6, 4);  // parts of 100 x 108
    const LayoutPoint a = Middle(p, 2, 1);
    PartsStep down = p.LeftDown(a.x, a.y);
    ASSERT_TRUE(down.bCapture);
    ASSERT_EQ(down.invert.size(), 1u);
    struct Case {
        int x, y;
        LayoutRect sel;
    };
    const Case cases[] = {
        {a.x + 250, a.y, {200, 108, 400, 216}},   // one part right per message
        {a.x + 250, a.y, {200, 108, 500, 216}},
        {a.x + 250, a.y + 200, {200, 108, 500, 324}},
        {a.x + 100, a.y + 150, {200, 108, 400, 324}},  // shrinks back
        {a.x, a.y, {200, 108, 300, 216}},             // over the anchor: the anchor alone
        {0, 0, {100, 0, 300, 216}},                   // left and up
        {0, 0, {0, 0, 300, 216}},
        {-500, -500, {0, 0, 300, 216}},  // stops at the edges
        {-500, -500, {0, 0, 300, 216}},
        {a.x, a.y, {200, 108, 300, 216}},
        {1000, 1000, {200, 108, 400, 324}},
        {1000, 1000, {200, 108, 500, 432}},
        {1000, 1000, {200, 108, 600, 432}},
        {1000, 1000, {200, 108, 600, 432}},
    };
    for (const Case& c : cases) {
        p.Move(c.x, c.y, true);
        const LayoutRect s = p.Selection();
        EXPECT_EQ(std::vector<int>({s.left, s.top, s.right, s.bottom}),
                  std::vector<int>({c.sel.left, c.sel.top, c.sel.right, c.sel.bottom}))
            << "pointer " << c.x << "," << c.y;
        EXPECT_EQ(p.Frame().left, s.left + 20);
        EXPECT_EQ(p.Frame().bottom, s.bottom + 28);
    }
}

// A carried block moves a part at a time and stops at every edge with its
// size; once the pointer comes back it follows again at once.
TEST(FrgmRules, CarriedBlockStopsAtTheEdgesWithItsSize) {
    CPartsPuzzle p;
    p.Setup(6, 4);
    const LayoutPoint a = Middle(p, 2, 1);
    p.LeftDown(a.x, a.y);
    const LayoutPoint b = Middle(p, 3, 2);
    p.Move(b.x, b.y, true);
    p.LeftUp();  // a 2 x 2 block, 200 x 216
    struct Edge {
        int x, y;
        LayoutRect frame;
    };
    const Edge edges[] = {
        {-1000, -1000, {20, 28, 220, 244}},
        {2000, -1000, {420, 28, 620, 244}},
        {2000, 2000, {420, 244, 620, 460}},
        {-1000, 2000, {20, 244, 220, 460}},
    };
    for (const Edge& e : edges) {
        for (int i = 0; i < 20; ++i) p.Move(e.x, e.y, false);
        const LayoutRect f = p.Frame();
        EXPECT_EQ(std::vector<int>({f.left, f.top, f.right, f.bottom}),
                  std::vector<int>({e.frame.left, e.frame.top, e.frame.right, e.frame.bottom}));
    }
    // Back inside: one message moves it one part towards the pointer.
    PartsStep step = p.Move(20 + 250, 460 - 100, false);
    EXPECT_EQ(p.Frame().left, 120);
    ASSERT_EQ(step.invert.size(), 2u);
    EXPECT_TRUE(step.bDrawOrigin);
    EXPECT_EQ(step.white.left, 220);  // the origin frame
    EXPECT_EQ(step.white.top, 136);
}

TEST(FrgmRules, PutBackWhileLiftedMovesNothing) {
    CPartsPuzzle p;
    p.Setup(4, 4);
    std::srand(5);
    p.Shuffle([] { return std::rand(); });
    const std::vector<Cell> before = Homes(p);
    const LayoutPoint a = Middle(p, 0, 0);
    p.LeftDown(a.x, a.y);
    p.LeftUp();
    PartsStep back = p.RightDown(a.x, a.y);
    EXPECT_TRUE(back.bRedraw);
    EXPECT_TRUE(back.copies.empty());
    EXPECT_FALSE(p.Lifted());
    EXPECT_FALSE(p.UndoAvailable());
    EXPECT_EQ(Homes(p), before);
    // Outside the picture the buttons are not the puzzle's.
    EXPECT_FALSE(p.LeftDown(10, 10).bHandled);
    EXPECT_FALSE(p.RightDown(630, 470).bHandled);
}

TEST(FrgmRules, SeriesAndStandAloneSettings) {
    struct Case {
        int skill, columns, rows, limit;
    };
    const Case cases[] = {{0, 3, 3, 60}, {1, 4, 3, 45}, {2, 4, 4, 45}, {7, 4, 4, 45}};
    for (const Case& c : cases) {
        const PartsSettings s = SeriesSettings(c.skill);
        EXPECT_EQ(s.nColumns, c.columns);
        EXPECT_EQ(s.nRows, c.rows);
        EXPECT_EQ(s.nTimeLimit, c.limit);
        EXPECT_TRUE(s.bFramed);
    }
    const PartsSettings alone = StandAloneSettings();
    EXPECT_EQ(alone.nColumns * alone.nRows, 16);
    EXPECT_EQ(alone.nTimeLimit, 60);
}

TEST(FrgmRules, ClockCountsDownToTheEndOrUpWithoutLimit) {
    CPartsClock clock;
    clock.Reset(61);
    char text[32];
    clock.Text(text);
    EXPECT_STREQ(text, "Time Left: 01:01");
    EXPECT_TRUE(clock.AtStart());
    EXPECT_FALSE(clock.Tick());
    EXPECT_FALSE(clock.AtStart());
    EXPECT_FALSE(clock.Tick());
    clock.Text(text);
    EXPECT_STREQ(text, "Time Left: 00:59");
    int ticks = 0;
    while (!clock.Tick()) ++ticks;
    EXPECT_EQ(ticks, 58);
    clock.Text(text);
    EXPECT_STREQ(text, "Time Left: 00:00");

    clock.Reset(0);
    for (int i = 0; i < 61; ++i) EXPECT_FALSE(clock.Tick());
    clock.Text(text);
    EXPECT_STREQ(text, "Time Used: 01:01");
}

TEST(FrgmRules, OptionsTablesAndTexts) {
    for (int c : kColumnChoice) EXPECT_EQ(600 % c, 0) << c;
    for (int r : kRowChoice) EXPECT_EQ(432 % r, 0) << r;

    PartsSettings current;  // 4 x 4, 60 seconds, framed
    CPartsOptions o(current);
    char text[32];
    o.PartsText(text);
    EXPECT_STREQ(text, "Parts: 16");
    o.TimeText(text);
    EXPECT_STREQ(text, "Time Limit: 01:00");
    EXPECT_TRUE(o.Scroll(CPartsOptions::BAR_COLUMNS, SB_BOTTOM, 0));
    EXPECT_FALSE(o.Scroll(CPartsOptions::BAR_COLUMNS, SB_LINERIGHT, 0));  // at the end already
    EXPECT_TRUE(o.Scroll(CPartsOptions::BAR_ROWS, SB_THUMBTRACK, 10));
    EXPECT_FALSE(o.Scroll(CPartsOptions::BAR_ROWS, SB_THUMBPOSITION, 99));  // clamped to the end
    o.PartsText(text);
    EXPECT_STREQ(text, "Parts: 720");
    o.ColumnsText(text);
    EXPECT_STREQ(text, "Columns: 30");
    o.RowsText(text);
    EXPECT_STREQ(text, "Rows: 24");
    EXPECT_TRUE(o.Scroll(CPartsOptions::BAR_TIME, SB_BOTTOM, 0));
    o.TimeText(text);
    EXPECT_STREQ(text, "Time Limit: None");
    o.ToggleFramed();
    const PartsSettings next = o.Result();
    EXPECT_EQ(next.nColumns, 30);
    EXPECT_EQ(next.nRows, 24);
    EXPECT_EQ(next.nTimeLimit, 0);
    EXPECT_FALSE(next.bFramed);

    CPartsPuzzle p;
    p.Setup(next.nColumns, next.nRows);
    EXPECT_EQ(p.PartWidth(), 20);
    EXPECT_EQ(p.PartHeight(), 18);

    // Opening again with no limit stands at the last step; a count not in the
    // table stands at the first; page and line steps move by one.
    PartsSettings odd{7, 5, 0, true};
    CPartsOptions again(odd);
    EXPECT_EQ(again.Position(CPartsOptions::BAR_TIME), kTimeSteps - 1);
    EXPECT_EQ(again.Columns(), 1);
    EXPECT_EQ(again.Rows(), 1);
    EXPECT_TRUE(again.Scroll(CPartsOptions::BAR_TIME, SB_PAGELEFT, 0));
    EXPECT_EQ(again.TimeStep(), 600);
    EXPECT_FALSE(again.Scroll(CPartsOptions::BAR_COLUMNS, SB_ENDSCROLL, 5));
}

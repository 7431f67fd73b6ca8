// The word search game's rules alone: the word data, the grid builder over
// many seeds, the selection and its matching, the clock, the settings and
// the options dialog's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "wordgrid.h"

using namespace ws;

namespace {

// The classic 15-bit generator, seeded per test.
struct ClassicRand {
    // The whole state is this one number, and unsigned arithmetic wraps modulo 2^32, so one seed
    // gives the same sequence on every platform.
    uint32_t next;
    explicit ClassicRand(uint32_t seed) : next(seed) {}
    int operator()() {
        next = next * 1103515245u + 12345u;
        // Drops the low 16 bits and keeps the next 15, so the result lies in 0 to 32767. From seed
        // 1 the state becomes 1103527590, and 1103527590 / 65536 gives 16838.
        return int((next / 65536u) % 32768u);
    }
};

RandomSource Seeded(uint32_t seed) {
    // The state sits behind a shared pointer, so copies of the returned function go on with one
    // sequence instead of each replaying it from the seed. A new call of Seeded starts afresh.
    auto state = std::make_shared<ClassicRand>(seed);
    return [state] { return (*state)(); };
}

// Indices into the category tables. The tests lean on what the data holds there: Books and Birds
// have too few words for a grid, Body Parts is the full category that follows them, and Military
// has the words with hyphens.
constexpr int kBooks = 3, kBirds = 4, kBodyParts = 5, kMilitary = 24;

// Every word of the grid reads from its start along its direction, inside
// the bounds, in a forward direction when asked.
void ExpectWellPlaced(const CWordGrid& g, bool bForwardOnly) {
    for (int i = 0; i < kWordsPerGrid; ++i) {
        const std::string& w = g.Word(i);
        const Placement& p = g.Placed(i);
        // A failed ASSERT leaves just this helper, not the test that called it, so a caller
        // looping over many grids has to ask HasFailure itself.
        ASSERT_FALSE(w.empty()) << "word " << i;
        // The letter loop below indexes the word by p.length, so the two lengths must agree first.
        ASSERT_EQ(p.length, int(w.size())) << w;
        // A cell number counts along the rows: the remainder by kColumns is the column, the
        // quotient the row.
        const int c = p.start % kColumns, r = p.start / kColumns;
        EXPECT_TRUE(InBounds(p.direction, c, r, p.length)) << w;
        if (bForwardOnly) {
            EXPECT_TRUE(IsForward(p.direction)) << w << " runs " << p.direction;
        }
        for (int k = 0; k < p.length; ++k) {
            const int cc = c + k * kDirections[p.direction].dc, rr = r + k * kDirections[p.direction].dr;
            // Checked with ASSERT before the letter is read, since Cell must not be asked for a
            // place outside the grid.
            ASSERT_TRUE(cc >= 0 && cc < kColumns && rr >= 0 && rr < kRows) << w;
            EXPECT_EQ(g.Cell(cc, rr), w[size_t(k)]) << w << " letter " << k;
        }
    }
    // Covers the cells between the words too: the filler has to leave no blank or other character
    // behind.
    for (int n = 0; n < kCells; ++n) {
        const char ch = g.Cell(n);
        EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || ch == '-') << "cell " << n;
    }
}

TEST(WordData, SlotsHoldTheirWordsAndTheListOrderIsAPermutation) {
    int hyphens = 0;
    for (int k = 0; k < kCategories; ++k) {
        SCOPED_TRACE(kCategoryNames[k]);
        // Counts the filled slots met so far in this category; the check on empty slots below
        // compares with this running count.
        int words = 0;
        std::set<std::string> seen;
        std::vector<bool> rows(kWordsPerGrid, false);
        for (int w = 0; w < kWordsPerGrid; ++w) {
            const std::string text = SlotText(Slot(k, w));
            for (char ch : text) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || ch == ' ' || ch == '-') << text;
            if (!text.empty()) {
                ++words;
                EXPECT_TRUE(seen.insert(text).second) << text << " twice";
                EXPECT_NE(text.front(), ' ');
            }
            if (k == kMilitary) hyphens += int(std::count(text.begin(), text.end(), '-'));
            const uint16_t row = DisplayRow(k, w);
            // Keeps the index into rows valid. With the check for repeats, kWordsPerGrid slots on
            // as many different rows make a permutation.
            ASSERT_LT(row, kWordsPerGrid);
            EXPECT_FALSE(rows[row]) << "row " << row << " twice";
            rows[row] = true;
            // Empty slots take the last rows; the words stand in order.
            if (text.empty()) {
                EXPECT_GE(row, words);
            }
        }
        // Books and Birds are the two categories with empty slots, which is why the grid builder
        // tests treat them apart.
        EXPECT_EQ(words, k == kBooks ? 21 : k == kBirds ? 17 : 25);
        for (int a = 0; a < kWordsPerGrid; ++a)
            for (int b = 0; b < kWordsPerGrid; ++b) {
                // Each pair comes up in both orders, so testing ta < tb alone is enough. The
                // comparison goes by character code: a space sorts before a hyphen, and a hyphen
                // before the letters.
                const std::string ta = SlotText(Slot(k, a)), tb = SlotText(Slot(k, b));
                if (!ta.empty() && !tb.empty() && ta < tb) {
                    EXPECT_LT(DisplayRow(k, a), DisplayRow(k, b));
                }
            }
    }
    // Counted in the Military category alone; the Selecting fixture needs a word with a hyphen
    // from there.
    EXPECT_EQ(hyphens, 2);
}

TEST(GridBuilder, AThousandSeedsPlaceEveryWordReadably) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward only" : "all directions");
        // Gathers the directions used over all the seeds, for the comparison after the loop.
        std::set<int> directions;
        for (uint32_t seed = 1; seed <= 1000; ++seed) {
            CWordGrid g;
            g.Build(Seeded(seed), forward);
            ASSERT_FALSE(g.GameOver());
            EXPECT_EQ(g.WordsLeft(), 25);
            EXPECT_NE(g.Category(), kBooks);
            EXPECT_NE(g.Category(), kBirds);
            ExpectWellPlaced(g, forward);
            for (int i = 0; i < kWordsPerGrid; ++i) directions.insert(g.Placed(i).direction);
            // Stops at the first bad seed and names it, so that one fault does not repeat its
            // messages for the seeds that follow.
            if (HasFailure()) {
                ADD_FAILURE() << "seed " << seed;
                return;
            }
        }
        // The sets must be equal, so this fails both when a forbidden direction turns up and when
        // an allowed one is never used in a thousand grids.
        const std::set<int> expected = forward ? std::set<int>{0, 1, 2, 7} : std::set<int>{0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(directions, expected);
    }
}

TEST(GridBuilder, TheShortCategoriesPassOnToBodyParts) {
    for (int k : {kBooks, kBirds})
        for (uint32_t seed : {3u, 77u}) {
            CWordGrid g;
            // BuildFrom takes the category to begin with, and Category tells where the builder
            // ended: from 3 or from 4 it must be 5.
            g.BuildFrom(k, Seeded(seed), seed % 2 == 1);
            EXPECT_EQ(g.Category(), kBodyParts) << "from " << k;
            ExpectWellPlaced(g, seed % 2 == 1);
        }
}

TEST(GridBuilder, EveryFullCategoryBuildsWithinItsAttempts) {
    for (int k = 0; k < kCategories; ++k) {
        if (k == kBooks || k == kBirds) continue;
        for (uint32_t seed = 1; seed <= 20; ++seed)
            for (bool forward : {true, false}) {
                CWordGrid g;
                // The factor keeps the seeds of different categories apart: seed 2 with category
                // 24 gives 2 * 7919 + 24 = 15862.
                g.BuildFrom(k, Seeded(seed * 7919u + uint32_t(k)), forward);
                // If the builder had given up on this category and passed on to another, the
                // number would differ here.
                ASSERT_EQ(g.Category(), k) << kCategoryNames[k] << " seed " << seed << (forward ? " forward" : "");
                EXPECT_LE(g.Restarts(), kMaxRestarts);
            }
    }
}

// A grid built once, and a word of it whose placement the tests drag over.
struct Selecting : ::testing::Test {
    CWordGrid g;
    // Runs before each test on a new fixture object, so words found in one test are unfound again
    // in the next. The fixed seed gives the same grid each time.
    void SetUp() override { g.BuildFrom(kMilitary, Seeded(41), false); }
    // Gives -1 when there is none. A word's text becomes empty once it is found, so this has to be
    // asked before the word is dragged over.
    int WordWithHyphen() const {
        for (int i = 0; i < kWordsPerGrid; ++i)
            if (g.Word(i).find('-') != std::string::npos) return i;
        return -1;
    }
    static int Along(const Placement& p, int k) {
        // Step turns a direction into the difference between neighbouring cell numbers, so k = 0
        // is the first letter and k = length - 1 the last.
        return p.start + k * Step(p.direction);
    }
    // Press on one end, drag to the other.
    void Drag(int from, int to) {
        // Leaves the selection open: the caller either releases it or looks at it while the drag
        // is under way.
        ASSERT_TRUE(g.Press(from));
        g.DragTo(to);
    }
};

TEST_F(Selecting, AWordMatchesForwardOrBackwardOnceAndOnlyWhole) {
    const int w = WordWithHyphen();
    ASSERT_GE(w, 0);
    const Placement p = g.Placed(w);
    const int first = p.start, last = Along(p, p.length - 1);
    struct Case {
        const char* name;
        int from, to;
        MatchOutcome expected;
    };
    // The order matters: the third case finds the word, and only then can the fourth expect the
    // same cells to match nothing.
    const Case cases[] = {
        {"short of the hyphen's word", first, Along(p, p.length - 2), MatchOutcome::NotFound},
        {"a single cell", first, first, MatchOutcome::NotFound},
        {"backward", last, first, MatchOutcome::Found},
        {"already found", first, last, MatchOutcome::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(c.from, c.to);
        // A value that Release does not give, so the check below shows that it writes -1 on a miss
        // instead of leaving the variable alone.
        int found = -2;
        EXPECT_EQ(g.Release(&found), c.expected);
        EXPECT_EQ(found, c.expected == MatchOutcome::Found ? w : -1);
    }
    EXPECT_TRUE(g.IsFound(w));
    EXPECT_TRUE(g.Word(w).empty());
    EXPECT_EQ(g.WordsLeft(), 24);
    // The found path runs from the anchor (the last letter) to the first.
    Drag(last, first);
    int cells[kMaxSelection];
    // Must hold before the cells are compared, as FoundPath fills just that many entries of the
    // array.
    ASSERT_EQ(g.FoundPath(cells), p.length);
    EXPECT_EQ(cells[0], last);
    EXPECT_EQ(cells[p.length - 1], first);
}

TEST_F(Selecting, TheSelectionReadsInReadingOrderAndFollowsTheLastStep) {
    const int a = 5 * kColumns + 5;  // column 5, row 5
    struct Case {
        int end;
        LineKind kind;
        int from, step, count;  // the cells read, in reading order
    };
    // Rows and both diagonals read from left to right and columns from top to bottom, whichever
    // way the drag went. Dragging two cells left from a therefore starts at a - 2 with step 1 and
    // reads three letters.
    const Case cases[] = {
        {a + 3, LineKind::Row, a, 1, 4},
        {a - 2, LineKind::Row, a - 2, 1, 3},
        {a - 3 * kColumns, LineKind::Column, a - 3 * kColumns, kColumns, 4},
        {a + 2 * (kColumns + 1), LineKind::DownRight, a, kColumns + 1, 3},
        {a - 2 * (kColumns + 1), LineKind::DownRight, a - 2 * (kColumns + 1), kColumns + 1, 3},
        {a + 3 * (1 - kColumns), LineKind::UpRight, a, 1 - kColumns, 4},
        {a - 2 * (1 - kColumns), LineKind::UpRight, a - 2 * (1 - kColumns), 1 - kColumns, 3},
        {a + 2 * kColumns + 1, LineKind::None, 0, 0, 0},  // off every line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        // The previous round was never released, so a new press must drop the old selection and
        // start with the one anchor letter.
        ASSERT_TRUE(g.Press(a));
        EXPECT_EQ(std::string(g.Selection()), std::string(1, g.Cell(a)));
        EXPECT_TRUE(g.DragTo(c.end));
        EXPECT_FALSE(g.DragTo(c.end));  // no move, nothing to redraw
        std::string expected;
        for (int k = 0; k < c.count; ++k) expected += g.Cell(c.from + k * c.step);
        EXPECT_EQ(std::string(g.Selection()), expected);
        const Outline o = g.SelectionOutline();
        EXPECT_EQ(o.kind, c.kind);
        // A row or column is outlined by a rectangle of four corners; a diagonal takes six,
        // joining its two end cells.
        EXPECT_EQ(o.count, c.kind == LineKind::None ? 0 : (c.kind == LineKind::Row || c.kind == LineKind::Column) ? 4 : 6);
        // A release off the grid keeps the last step's selection.
        EXPECT_FALSE(g.DragTo(-1));
        EXPECT_EQ(std::string(g.Selection()), expected);
    }
    // The down-right outline's corners: the upper cell's top-left and
    // top-right, the lower cell's top-right, bottom-right, bottom-left, the
    // upper cell's bottom-left.
    Drag(a, a + 2 * (kColumns + 1));
    const Outline o = g.SelectionOutline();
    // Two steps of kColumns + 1 from column 5, row 5 lead to column 7, row 7.
    const LayoutRect u = CellRect(5, 5), l = CellRect(7, 7);
    const OutlinePoint want[6] = {{u.left, u.top}, {u.right, u.top}, {l.right, l.top},
                                  {l.right, l.bottom}, {l.left, l.bottom}, {u.left, u.bottom}};
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(o.pt[k].x == want[k].x && o.pt[k].y == want[k].y) << k;
}

TEST(Selection, CellsHaveAGapBetweenColumnsAndNoneBetweenRows) {
    EXPECT_EQ(CWordGrid::CellAt(190, 40), 0);
    EXPECT_EQ(CWordGrid::CellAt(209, 60), 0);
    EXPECT_EQ(CWordGrid::CellAt(210, 50), -1);  // the gap
    EXPECT_EQ(CWordGrid::CellAt(211, 61), kColumns + 1);
    // Columns and rows both step by 21 pixels: 608 = 190 + 19 * 21 + 19 and 333 = 40 + 13 * 21 +
    // 20, the last pixels of the last cell.
    EXPECT_EQ(CWordGrid::CellAt(608, 333), kCells - 1);
    EXPECT_EQ(CWordGrid::CellAt(189, 100), -1);
    EXPECT_EQ(CWordGrid::CellAt(300, 334), -1);
}

TEST(Selection, NoGridSelectsNothingAndTheLastWordEndsTheGrid) {
    CWordGrid g;
    // A grid that was never built counts as over, which is what makes Press refuse and leaves
    // Release with nothing to match.
    EXPECT_TRUE(g.GameOver());
    EXPECT_FALSE(g.Press(0));
    EXPECT_EQ(g.Release(), MatchOutcome::Empty);

    g.BuildFrom(0, Seeded(9), true);
    for (int i = 0; i < kWordsPerGrid; ++i) {
        const Placement p = g.Placed(i);
        ASSERT_TRUE(g.Press(p.start));
        g.DragTo(p.start + (p.length - 1) * Step(p.direction));
        int found = -1;
        // A word may lie inside another already found: the first unfound
        // equal word is the one.
        EXPECT_EQ(g.Release(&found), MatchOutcome::Found) << g.Shown(i);
        // Each drag must use up exactly one word, so the count reaches 0 with the last and the
        // grid is over just then.
        EXPECT_EQ(g.WordsLeft(), kWordsPerGrid - 1 - i);
    }
    EXPECT_TRUE(g.GameOver());
    EXPECT_FALSE(g.Press(0));
}

TEST(DaisyClock, ElevenPetalsThenTheTime) {
    CDaisyClock clock;
    EXPECT_EQ(clock.DaisyCel(), -1);
    for (int t = 1; t <= 11; ++t) {
        EXPECT_EQ(clock.Tick(), TickOutcome::Petal) << t;
        EXPECT_EQ(clock.DaisyCel(), t - 1);
    }
    EXPECT_EQ(clock.Tick(), TickOutcome::TimeUp);
    EXPECT_EQ(clock.DaisyCel(), 11);  // painted as the 13th and last cel
    EXPECT_EQ(clock.Tick(), TickOutcome::Ignored);
    // Whole milliseconds, rounded down: 75000 / 11 = 6818, so the twelfth tick comes after 81816
    // ms. After the menu the limit is divided by 12, and twelve ticks of 6250 ms make 75000
    // exactly.
    EXPECT_EQ(CDaisyClock::IntervalAfterNewGrid(75), 75000u / 11u);
    EXPECT_EQ(CDaisyClock::IntervalAfterMenu(75), 6250u);
    EXPECT_EQ(CDaisyClock::IntervalAfterNewGrid(600), 54545u);
}

TEST(Settings, BySkillAndStandAlone) {
    struct Case {
        int skill, limit;
        bool forward;
    };
    // Skill 1 shortens the time and skill 2 frees the directions; neither step changes both.
    for (const Case& c : {Case{0, 75, true}, Case{1, 60, true}, Case{2, 60, false}}) {
        const Settings s = SettingsForSkill(c.skill);
        EXPECT_EQ(s.nTimeLimit, c.limit);
        EXPECT_EQ(s.bForwardOnly, c.forward);
        EXPECT_FALSE(s.bWordList);
    }
    const Settings alone = StandAloneSettings();
    EXPECT_EQ(alone.nTimeLimit, 300);
    EXPECT_FALSE(alone.bForwardOnly);
    EXPECT_TRUE(alone.bWordList);
}

TEST(OptionsDialog, ResultEncodesAndDecodesEveryCombination) {
    struct Case {
        Settings s;
        int code;
    };
    // The code is a sum: 10000 if the first flag is set, else 20000; 1000 if the second is set,
    // else 2000; then the seconds. So {600, false, false} gives 20000 + 2000 + 600 = 22600.
    const Case cases[] = {
        {{15, true, true}, 11015}, {{300, false, true}, 21300}, {{0, true, false}, 12000}, {{600, false, false}, 22600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeOptions(c.s), c.code);
        // Starts with a time that no case uses, so a field the decoder fails to write shows up.
        Settings back{-5, false, false};
        ASSERT_TRUE(DecodeOptions(c.code, &back));
        EXPECT_EQ(back.nTimeLimit, c.s.nTimeLimit);
        EXPECT_EQ(back.bForwardOnly, c.s.bForwardOnly);
        EXPECT_EQ(back.bWordList, c.s.bWordList);
    }
    Settings untouched{7, true, true};
    // A negative result is refused, and the settings passed in must stay as they were.
    EXPECT_FALSE(DecodeOptions(-1, &untouched));
    EXPECT_EQ(untouched.nTimeLimit, 7);
}

TEST(OptionsDialog, TimeStepsAndTheBar) {
    // Zero seconds stands for no limit and has the last step, 12; a time missing from the table
    // falls back to the same step.
    EXPECT_EQ(StepOfSeconds(0), 12);
    EXPECT_EQ(TimeLine(12), "Time Limit:  Unlimited");
    EXPECT_EQ(StepOfSeconds(75), 5);
    EXPECT_EQ(StepOfSeconds(61), 12);  // not in the table
    EXPECT_EQ(TimeLine(7), "Time Limit:  2 Minutes");
    // Steps count from 1. The round trip works only while no two steps share the same number of
    // seconds.
    for (int s = 1; s <= kTimeSteps; ++s) EXPECT_EQ(StepOfSeconds(StepSeconds(s)), s);
    struct Case {
        int step, code, thumb, expected;
    };
    // Codes 0, 2 and 6 go one step down, 1, 3 and 7 one up, and 8 changes nothing. Codes 4 and 5
    // take the thumb's position instead. The result stays within 1 to 12, so a thumb at 40 gives
    // 12.
    const Case cases[] = {
        {5, 0, 0, 4},  {1, 0, 0, 1},   {5, 2, 0, 4},  {5, 6, 0, 4}, {5, 1, 0, 6},
        {12, 1, 0, 12}, {5, 3, 0, 6},  {5, 7, 0, 6},  {5, 4, 9, 9}, {5, 5, 40, 12}, {5, 8, 0, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrollStep(c.step, c.code, c.thumb), c.expected) << c.step << " " << c.code;
}

TEST(ResultBox, CompletedAndTimedOutLines) {
    // The second argument is the number of words left, which the timed-out text puts into its last
    // line, with the singular for 1.
    const ResultLines done = ResultText(RESULT_COMPLETED, 0);
    EXPECT_EQ(done.line[0], "Congratulations!");
    EXPECT_EQ(done.line[2], "word in the grid.");
    EXPECT_EQ(ResultText(RESULT_TIMED_OUT, 1).line[2], "You had 1 word left.");
    const ResultLines late = ResultText(RESULT_TIMED_OUT, 22);
    EXPECT_EQ(late.line[0], "");
    EXPECT_EQ(late.line[1], "Game over.");
    EXPECT_EQ(late.line[2], "You had 22 words left.");
}

}  // namespace

// The life game's rules, apart from the window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "colony.h"

namespace {

using namespace life;
using Cells = std::set<std::pair<int, int>>;  // (row, column)

// Toggle flips a cell, so listing one twice would switch it off again. The set rules that out by
// holding each pair once.
CLifeGrid GridOf(const Cells& cells) {
    CLifeGrid g;
    for (auto [r, c] : cells) g.Toggle(r, c);
    return g;
}

Cells CellsOf(const CLifeGrid& g) {
    Cells s;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (g.Cell(r, c) == 1) s.insert({r, c});
    return s;
}

// The snapshot has to be filled before NextGeneration, which turns g itself into the new map while
// the snapshot keeps the old one. Without the copy the step would be handed an empty map.
Cells Step(const Cells& cells) {
    CLifeGrid g = GridOf(cells), snapshot;
    g.CopyTo(snapshot);
    g.NextGeneration(snapshot);
    // Checked on every call, so each case of the Generations test also compares LiveCount with a
    // count of the cells themselves.
    EXPECT_EQ(g.LiveCount(), (int)CellsOf(g).size());
    return CellsOf(g);
}

// A point in the middle of a cell.
std::pair<int, int> PointOf(int r, int c) { return {CellLeft(c) + 14, CellTop(r) + 13}; }

TEST(LifeRules, Generations) {
    struct Case {
        const char* name;
        Cells before, after;
    };
    // In "no wrap left", (7,0) has two neighbours and stays, (7,1) has three and is founded, and
    // (6,0) and (8,0) have one each and die. On a torus (7,19) would also have three and appear.
    const Case cases[] = {
        {"block stays", {{5, 5}, {5, 6}, {6, 5}, {6, 6}}, {{5, 5}, {5, 6}, {6, 5}, {6, 6}}},
        {"blinker row to column", {{7, 4}, {7, 5}, {7, 6}}, {{6, 5}, {7, 5}, {8, 5}}},
        {"blinker column to row", {{6, 5}, {7, 5}, {8, 5}}, {{7, 4}, {7, 5}, {7, 6}}},
        {"lone village dies", {{3, 3}}, {}},
        // Three in the top-left corner make the fourth; nothing appears
        // beyond the edges or on the far side.
        {"corner block grows", {{0, 0}, {0, 1}, {1, 0}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        // A blinker across the left edge would wrap to column 19 on a torus.
        {"no wrap left", {{6, 0}, {7, 0}, {8, 0}}, {{7, 0}, {7, 1}}},
        {"no wrap bottom right", {{14, 17}, {14, 18}, {14, 19}}, {{13, 18}, {14, 18}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Step(c.before), c.after) << c.name;
}

// On a full map the neighbour count is simply the number of surrounding cells on the board: 8
// inside, 5 on an edge, 3 in a corner. If the edges wrapped, all five would give 8.
TEST(LifeRules, EdgeAndCornerNeighbours) {
    CLifeGrid full;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) full.Toggle(r, c);
    EXPECT_EQ(full.LiveCount(), kRows * kColumns);
    EXPECT_EQ(full.Neighbours(7, 10), 8);
    EXPECT_EQ(full.Neighbours(0, 10), 5);
    EXPECT_EQ(full.Neighbours(7, 19), 5);
    EXPECT_EQ(full.Neighbours(0, 0), 3);
    EXPECT_EQ(full.Neighbours(14, 19), 3);
}

TEST(LifeRules, ToggleAndEquals) {
    CLifeGrid a = GridOf({{1, 1}, {2, 2}}), b;
    a.CopyTo(b);
    EXPECT_TRUE(a.Equals(b));
    // The copy has to be independent: if this toggle reached a as well, the two maps would still
    // be equal.
    b.Toggle(2, 2);
    EXPECT_EQ(b.LiveCount(), 1);
    EXPECT_FALSE(a.Equals(b));
    b.Toggle(2, 3);
    EXPECT_FALSE(a.Equals(b));  // same count, other cells
}

TEST(LifeRules, ClicksOnTheMap) {
    struct Case {
        int x, y;
        bool inside;
        int r, c;
    };
    // The points fit cells 28 wide and 27 high, counted from 63, 58. The right border is at 63 +
    // 20 * 28 = 623 and the bottom one at 58 + 15 * 27 = 463, both outside. A line between two
    // columns belongs to the cell on its right: x = 91 gives (91 - 63) / 28 = 1, while 90 still
    // gives 0.
    const Case cases[] = {
        {63, 200, false, 0, 0},  {200, 58, false, 0, 0},  {623, 200, false, 0, 0},
        {200, 463, false, 0, 0}, {64, 59, true, 0, 0},     {622, 462, true, 14, 19},
        {91, 84, true, 0, 1},    {90, 86, true, 1, 0},
    };
    for (const Case& c : cases) {
        // No cell has these values, so a call that reports a hit without setting the row and
        // column fails below.
        int r = -1, col = -1;
        EXPECT_EQ(CellAtPoint(c.x, c.y, r, col), c.inside) << c.x << "," << c.y;
        // For points outside, the row and column in the table are only fillers and are not
        // compared.
        if (c.inside) {
            EXPECT_EQ(r, c.r) << c.x << "," << c.y;
            EXPECT_EQ(col, c.c) << c.x << "," << c.y;
        }
    }
}

TEST(LifeRules, FoundingAndTakingBack) {
    LifeSettings s;
    s.nVillages = 2;
    CColony colony(s);
    int r, c;
    auto [x1, y1] = PointOf(4, 4);
    auto [x2, y2] = PointOf(4, 5);
    auto [x3, y3] = PointOf(4, 6);
    // x = 63 is the map's left border line, so this is refused for its place and uses up no
    // village.
    EXPECT_EQ(colony.Place(63, 100, r, c), PLACE_REFUSED);
    EXPECT_EQ(colony.Place(x1, y1, r, c), PLACE_FOUNDED);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(colony.Place(x2, y2, r, c), PLACE_FOUNDED);
    EXPECT_EQ(colony.VillagesLeft(), 0);
    EXPECT_EQ(colony.Place(x3, y3, r, c), PLACE_REFUSED);  // none left
    EXPECT_EQ(colony.Map().LiveCount(), 2);
    // Taking back empties the cell and returns the village to the stock, which goes from 0 to 1.
    // That one is what (4,6) uses after the start.
    EXPECT_EQ(colony.Place(x1, y1, r, c), PLACE_TAKEN_BACK);
    EXPECT_EQ(colony.VillagesLeft(), 1);
    // While evolving a village stays; an empty cell is still founded.
    colony.StartEvolving();
    // The same click would have taken the village back before StartEvolving.
    EXPECT_EQ(colony.Place(x2, y2, r, c), PLACE_REFUSED);
    EXPECT_EQ(colony.Place(x3, y3, r, c), PLACE_FOUNDED);
    EXPECT_EQ(colony.Map().LiveCount(), 2);
}

TEST(LifeRules, InTheSeriesAVillageIsNeverTakenBack) {
    // The second argument makes it a series game. That alone forbids taking back, since evolving
    // has not started here, and the refused click leaves the stock at 19.
    CColony colony(SeriesSettings(), true);
    int r, c;
    auto [x, y] = PointOf(0, 0);
    EXPECT_EQ(colony.Place(x, y, r, c), PLACE_FOUNDED);
    EXPECT_EQ(colony.Place(x, y, r, c), PLACE_REFUSED);
    EXPECT_EQ(colony.VillagesLeft(), 19);
}

TEST(LifeRules, UnlimitedVillagesAreNeverCounted) {
    LifeSettings s;
    s.nVillages = kUnlimited;
    CColony colony(s);
    int r, c;
    // Fills row 0 and half of row 1. The stock reads 0 in an unlimited game, and that must not be
    // taken for "none left".
    for (int k = 0; k < 30; ++k) {
        auto [x, y] = PointOf(k / kColumns, k % kColumns);
        EXPECT_EQ(colony.Place(x, y, r, c), PLACE_FOUNDED);
    }
    auto [x, y] = PointOf(0, 0);
    EXPECT_EQ(colony.Place(x, y, r, c), PLACE_TAKEN_BACK);
    EXPECT_EQ(colony.VillagesLeft(), 0);
}

TEST(LifeRules, TheScoreAveragesTheStartingMaps) {
    // Ten villages far apart: all die at once.
    CColony colony;
    int r, c;
    for (int k = 0; k < 10; ++k) {
        // Rows 1 and 5, columns 1, 5, 9, 13 and 17: no two villages share a neighbouring cell, so
        // none survives and none is born.
        auto [x, y] = PointOf(1 + (k / 5) * 4, 1 + (k % 5) * 4);
        ASSERT_EQ(colony.Place(x, y, r, c), PLACE_FOUNDED);
    }
    // Evolve counts the map as it stands before the step, so the ten villages count once and the
    // empty maps after them add nothing: 10 / 1, 10 / 2, 10 / 3.
    const double expected[] = {10.0, 5.0, 10.0 / 3};
    for (double e : expected) {
        colony.Evolve();
        EXPECT_DOUBLE_EQ(colony.Score(), e);
        EXPECT_EQ(colony.Map().LiveCount(), 0);
    }
    EXPECT_EQ(colony.TruncatedScore(), 3);
    EXPECT_EQ(colony.Generations(), 3);
}

TEST(LifeRules, TheTotalOfALongGameDoesNotOverflow) {
    // 200 years of a full map: 60,000 villages counted, past 16 bits.
    LifeSettings s;
    s.nYears = 200;
    s.nVillages = kUnlimited;
    CColony colony(s);
    int r, c;
    for (int k = 0; k < kRows * kColumns; ++k) {
        auto [x, y] = PointOf(k / kColumns, k % kColumns);
        (void)colony.Place(x, y, r, c);
    }
    // Keep a full map every year by founding again what died.
    for (int year = 0; year < 200; ++year) {
        // Each call adds the full 300. Afterwards only the four corners, with three neighbours
        // each, still live, so the loop below founds 296 again.
        colony.Evolve();
        for (int k = 0; k < kRows * kColumns; ++k)
            if (colony.Map().Cell(k / kColumns, k % kColumns) == 0) {
                auto [x, y] = PointOf(k / kColumns, k % kColumns);
                (void)colony.Place(x, y, r, c);
            }
    }
    EXPECT_EQ(colony.Generations(), 200);
    // With a fixed number of years the total may pass 32767, unlike in the endless game below.
    // Held in 16 signed bits, 60,000 would turn negative and the score with it.
    EXPECT_GT(colony.RunningTotal(), 32767);
    EXPECT_GT(colony.Score(), 0.0);
}

TEST(LifeRules, AnEndlessGameFoldsItsTotal) {
    LifeSettings s;
    s.nYears = kUnlimited;
    CColony colony(s);
    int r, c;
    // A block of four lives for ever.
    for (auto [br, bc] : {std::pair{5, 5}, {5, 6}, {6, 5}, {6, 6}}) {
        auto [x, y] = PointOf(br, bc);
        colony.Place(x, y, r, c);
    }
    // 9000 years of four villages make 36,000, more than the limit checked below, so the total
    // must have been folded on the way. The average stays exactly 4 only if its divisor shrinks in
    // the same proportion.
    for (int k = 0; k < 9000; ++k) colony.Evolve();
    EXPECT_LE(colony.RunningTotal(), 32767 - 299);
    EXPECT_DOUBLE_EQ(colony.Score(), 4.0);
}

// The platform's generator: 15-bit values.
struct Lcg {
    unsigned state;
    int operator()() {
        // Unsigned overflow wraps by definition, so a seed gives the same draws on each run. Seed
        // 1 becomes 1103527590, whose upper half gives 16838 as the first value.
        state = state * 1103515245u + 12345u;
        return (int)((state >> 16) & 0x7FFF);
    }
};

TEST(LifeRules, PrePlaceDrawsTenVillagesInTheMiddle) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        Lcg lcg{seed};
        int draws = 0;
        CColony colony;
        // The first two draws repeat: the second lands on a village and is
        // drawn again without counting.
        colony.PrePlace([&]() { return ++draws <= 4 ? 0 : lcg(); });
        EXPECT_EQ(colony.Map().LiveCount(), 10);
        EXPECT_EQ(colony.VillagesLeft(), 40);
        // Ten villages at two draws each, and two more for the repeated cell.
        EXPECT_GE(draws, 22);
        for (auto [r, c] : CellsOf(colony.Map())) {
            EXPECT_GE(r, 3);
            EXPECT_LE(r, 11);
            EXPECT_GE(c, 5);
            EXPECT_LE(c, 13);
        }
    }
    // Each draw's point lies in the cell it names.
    for (int a = 0; a < 10; ++a) {
        int x, y, r, c;
        CColony::PrePlacePoint(a, a, x, y);
        ASSERT_TRUE(CellAtPoint(x, y, r, c));
        // Draws of 0 to 9 give columns 150 / 28 = 5 to 375 / 28 = 13 and rows 96 / 27 = 3 to 312 /
        // 27 = 11, the bounds checked above.
        EXPECT_EQ(c, (a * 25 + 150) / 28);
        EXPECT_EQ(r, (a * 24 + 96) / 27);
    }
}

TEST(LifeRules, PrePlaceWithFewVillagesCountsRefusedAttempts) {
    LifeSettings s;
    s.nVillages = 5;
    CColony colony(s);
    Lcg lcg{3};
    int draws = 0;
    colony.PrePlace([&]() { ++draws; return lcg(); });
    EXPECT_EQ(colony.Map().LiveCount(), 5);
    EXPECT_EQ(colony.VillagesLeft(), 0);
    // Once the five villages are used up, no further try can succeed. Refused tries must count
    // towards the end, or PrePlace would go on drawing for ever.
    EXPECT_LT(draws, 100);
}

TEST(LifeRules, TheYearClock) {
    // Speed 2: a year is 24 ticks of months, then the generation.
    LifeSettings s;
    s.nSpeed = 2;
    s.nYears = 2;
    // One of five is placed and dies in the first year. The four still in stock keep the game from
    // ending as empty before its years are up.
    s.nVillages = 5;
    CColony colony(s);
    int r, c;
    auto [x, y] = PointOf(2, 2);
    colony.Place(x, y, r, c);
    colony.StartEvolving();
    EXPECT_EQ(colony.Month(), 0);
    std::vector<int> months;
    for (int k = 0; k < 24; ++k) {
        ASSERT_EQ(colony.Tick(), TICK_MONTH);
        months.push_back(colony.Month());
    }
    EXPECT_EQ(months.front(), 0);  // January lasts s + 1 ticks
    EXPECT_EQ(months[2], 1);
    EXPECT_EQ(months.back(), 11);
    EXPECT_EQ(colony.Tick(), TICK_GENERATION);
    EXPECT_EQ(colony.Generations(), 1);
    EXPECT_EQ(colony.TicksLeft(), 24);
    for (int k = 0; k < 24; ++k) colony.Tick();
    EXPECT_EQ(colony.Tick(), TICK_GENERATION);
    // The end is reported one tick after the last generation, not together with it.
    EXPECT_EQ(colony.Tick(), TICK_END_YEARS);
    EXPECT_FALSE(colony.Evolving());
}

TEST(LifeRules, SpeedZeroEvolvesEveryTick) {
    LifeSettings s;
    s.nSpeed = 0;
    CColony colony(s);
    colony.StartEvolving();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(colony.Tick(), TICK_GENERATION);
        EXPECT_EQ(colony.Month(), 0);
    }
    EXPECT_EQ(colony.Generations(), 3);
}

TEST(LifeRules, AStandAloneGameEndsWhenNothingIsLeft) {
    LifeSettings s;
    s.nVillages = 1;
    s.nSpeed = 0;
    // Both games get the same settings, so the series flag alone makes the difference below.
    CColony alone(s), series(s, true);
    int r, c;
    auto [x, y] = PointOf(2, 2);
    for (CColony* colony : {&alone, &series}) {
        colony->Place(x, y, r, c);
        colony->StartEvolving();
        EXPECT_EQ(colony->Tick(), TICK_GENERATION);  // the lone village dies
    }
    EXPECT_EQ(alone.Tick(), TICK_END_EMPTY);
    EXPECT_EQ(series.Tick(), TICK_GENERATION);  // the board game's years run out
}

TEST(LifeRules, SettingsFromTheProfileAreHeldInRange) {
    struct Case {
        int villages, rounds, speed, preplace;
        LifeSettings want;
    };
    // The wanted settings are in the order speed, villages, years, pre-place, unlike the inputs.
    // Speed is moved to the nearer end, so 50 becomes 8 and -1 becomes 0, while villages and years
    // that are not in the tables fall back to 50 and 100.
    const Case cases[] = {
        {50, 100, 1, 0, {1, 50, 100, false}},
        {201, 201, 8, 1, {8, 201, 201, true}},
        {0, 202, 50, 2, {8, 50, 100, true}},
        {-4, 1, -1, -1, {0, 50, 1, false}},
    };
    for (const Case& c : cases) {
        LifeSettings s = SettingsFromProfile(c.villages, c.rounds, c.speed, c.preplace);
        EXPECT_EQ(s.nVillages, c.want.nVillages);
        EXPECT_EQ(s.nYears, c.want.nYears);
        EXPECT_EQ(s.nSpeed, c.want.nSpeed);
        EXPECT_EQ(s.bPrePlace, c.want.bPrePlace);
    }
    LifeSettings series = SeriesSettings();
    EXPECT_EQ(series.nVillages, 20);
    EXPECT_EQ(series.nYears, 20);
    EXPECT_EQ(series.nSpeed, 1);
    EXPECT_TRUE(series.bPrePlace);
}

TEST(LifeRules, NewSettingsHoldAtOnce) {
    CColony colony;
    int r, c;
    auto [x, y] = PointOf(2, 2);
    colony.Place(x, y, r, c);
    LifeSettings s = colony.Settings();
    s.nSpeed = 3;
    colony.ApplySettings(s, false);
    EXPECT_EQ(colony.TicksLeft(), 36);
    EXPECT_EQ(colony.VillagesLeft(), 49);
    s.nVillages = 10;
    // With true the stock is filled anew from the settings, to 10 and not 9, although a village
    // already stands. With false it kept its 49.
    colony.ApplySettings(s, true);
    EXPECT_EQ(colony.VillagesLeft(), 10);
    s.nVillages = kUnlimited;
    colony.ApplySettings(s, true);
    // Unlimited leaves the old count as it was, so the setting has to be asked and not the count.
    EXPECT_EQ(colony.VillagesLeft(), 10);
    EXPECT_TRUE(colony.Settings().UnlimitedVillages());
}

TEST(LifeRules, OptionsTables) {
    EXPECT_EQ(PositionOfValue(50, 7), 7);
    EXPECT_EQ(PositionOfValue(201, 7), 15);
    // 33 is not in the table, so the second argument comes back as the position.
    EXPECT_EQ(PositionOfValue(33, 10), 10);
    EXPECT_EQ(VillagesLine(15), "Villages: Unlimited");
    EXPECT_EQ(VillagesLine(0), "Villages: 5");
    EXPECT_EQ(YearsLine(10), "Years: 100");
    EXPECT_EQ(SpeedLine(8), "Speed: Time Crawls");
    // Twelve month ticks of a tenth of a second; the generation's own tick is not in the label.
    EXPECT_EQ(SpeedLine(1), "Speed: 1.2 Seconds");
    struct Step {
        int code, pos, thumb, page, last, want;
    };
    // Results are held between 0 and last: 7 + 2 stops at 8, 1 - 3 at 0 and a thumb at 40 at 15.
    // The thumb value counts only for the two thumb codes, and code 8 leaves the position alone.
    const Step steps[] = {
        {kPageRight, 7, 0, 2, 8, 8},   {kPageLeft, 1, 0, 3, 15, 0},  {kLineRight, 15, 0, 3, 15, 15},
        {kLineLeft, 4, 0, 3, 15, 3},   {kRightEnd, 2, 0, 3, 15, 15}, {kLeftEnd, 9, 0, 3, 15, 0},
        {kThumbTrack, 2, 11, 3, 15, 11}, {kThumbPosition, 2, 40, 3, 15, 15}, {8, 5, 0, 3, 15, 5},
    };
    for (const Step& s : steps)
        EXPECT_EQ(ScrollStep(s.code, s.pos, s.thumb, s.page, s.last), s.want) << "code " << s.code << " at " << s.pos;
}

}  // namespace

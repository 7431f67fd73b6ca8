// The maze game's rules alone: mazes over many seeds at every level, the
// miner's steps on a small hand-made maze, the cursor, the clock, the
// options' tables and the text dump.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "mazegame.h"

namespace {

using namespace maze;

// The classic 15-bit generator, as the game's rand().
struct ClassicRand {
    // All 32 bits carry over between calls, while a caller sees only 15 of them.
    uint32_t state;
    explicit ClassicRand(uint32_t seed) : state(seed) {}
    int operator()() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator needs; with a signed type the
        // overflow would be undefined.
        state = state * 1103515245u + 12345u;
        // Bits 16 to 30 are returned, so the result lies in 0..32767 and is never negative.
        return int((state >> 16) & 0x7FFF);
    }
};

// Each maze gets a freshly seeded generator, so none depends on the mazes made before it. The
// lambda holds r by reference to advance one state from draw to draw; r lives only as long as this
// call.
CMaze Make(int level, uint32_t seed) {
    ClassicRand r(seed);
    CMaze m;
    m.Generate(level, [&r] { return r(); });
    return m;
}

// The gate is not passable, and the hidden flag plays no part. Traps count although stepping on
// one throws the miner elsewhere, because a sprung trap can be walked like floor.
bool Passable(const Tile& t) { return t.kind == TILE_FLOOR || t.kind == TILE_TRAP || t.kind == TILE_EXIT; }

// Whether floor, trap and exit tiles lead from the miner's tile to the exit.
bool PathToExit(const CMaze& m) {
    // One flag per tile at index c * kRows + r, so a column fills kRows neighbouring entries.
    std::vector<char> seen(kCols * kRows, 0);
    std::deque<std::pair<int, int>> queue{{m.MinerCol(), m.MinerRow()}};
    // Tiles are marked when they are queued, not when they are taken out, so each enters the queue
    // at most once and the search must end.
    seen[m.MinerCol() * kRows + m.MinerRow()] = 1;
    while (!queue.empty()) {
        auto [c, r] = queue.front();
        queue.pop_front();
        if (m.At(c, r).kind == TILE_EXIT) return true;
        const int d[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (auto& o : d) {
            int nc = c + o[0], nr = r + o[1];
            // The range checks have to come before the lookup in seen: || stops at the first true
            // term, so an index outside the vector is never used.
            if (nc < 0 || nr < 0 || nc >= kCols || nr >= kRows || seen[nc * kRows + nr]) continue;
            if (!Passable(m.At(nc, nr))) continue;
            seen[nc * kRows + nr] = 1;
            queue.push_back({nc, nr});
        }
    }
    return false;
}

TEST(MazeRules, EveryMazeOfAThousandSeedsAtEveryLevelCanBeWalked) {
    for (int level = 1; level <= kLevels; ++level) {
        double hiddenShare = 0;
        for (uint32_t seed = 1; seed <= 1000; ++seed) {
            // Puts the level and seed into every failure message of this pass, which is enough to
            // build the same maze again with Make.
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            CMaze m = Make(level, seed);
            int exits = 0, gates = 0, traps = 0, walls = 0, hidden = 0;
            for (int c = 0; c < kCols; ++c)
                for (int r = 0; r < kRows; ++r) {
                    const Tile& t = m.At(c, r);
                    if (t.kind == TILE_EXIT) {
                        ++exits;
                        EXPECT_EQ(c, 0);
                    }
                    if (t.kind == TILE_GATE) {
                        ++gates;
                        EXPECT_EQ(c, kCols - 1);
                        // With the miner in column kCols - 2, the gate is either straight beside
                        // him or one row above or below that.
                        EXPECT_LE(std::abs(r - m.MinerRow()), 1);
                    }
                    if (t.kind == TILE_TRAP) {
                        ++traps;
                        EXPECT_EQ(t.hidden, 1);
                        // A trap may throw the miner onto another trap, but not into a wall, the
                        // gate or the exit.
                        const Tile& target = m.At(t.targetCol, t.targetRow);
                        EXPECT_TRUE(target.kind == TILE_FLOOR || target.kind == TILE_TRAP)
                            << t.targetCol << "," << t.targetRow;
                    }
                    // Leaves out the one-tile border, so the wall count and the hidden share below
                    // speak of inner walls only.
                    bool interior = c >= 1 && c <= kCols - 2 && r >= 1 && r <= kRows - 2;
                    if (t.kind == TILE_WALL && interior) {
                        ++walls;
                        hidden += t.hidden;
                    }
                    if (!interior) {
                        EXPECT_EQ(t.hidden, 0);
                        // The border: walls, but for the gate and the exit.
                        if (t.kind != TILE_GATE && t.kind != TILE_EXIT) {
                            EXPECT_EQ(t.kind, TILE_WALL);
                        }
                    }
                }
            EXPECT_EQ(exits, 1);
            EXPECT_EQ(gates, 1);
            EXPECT_EQ(m.MinerCol(), kCols - 2);
            EXPECT_EQ(m.MinerRow() % 2, 1);
            // The division drops the half: level 1 has 4 traps, level 5 has 6 and level 10 has 9.
            EXPECT_EQ(traps, level / 2 + 4);
            EXPECT_EQ(m.TrapCount(), level / 2 + 4);
            EXPECT_TRUE(PathToExit(m));
            // The fatal form leaves the test here, before walls is used as a divisor below.
            ASSERT_GT(walls, 0);
            if (level == 1) {
                EXPECT_EQ(hidden, 0);
            }
            if (level == 10) {
                EXPECT_EQ(hidden, walls);
            }
            if (level >= 2 && level <= 9) {
                // The division by ten comes first and rounds down: 137 inner walls at level 3
                // allow 3 * 13 = 39 hidden ones.
                EXPECT_LE(hidden, level * (walls / 10));
            }
            hiddenShare += double(hidden) / walls;
            // One bad maze ends the whole test, which keeps the output to the first seed that
            // fails.
            if (::testing::Test::HasFailure()) return;
        }
        // The divisor is the number of seeds in the loop above and has to change with it.
        hiddenShare /= 1000;
        if (level == 2) {
            // About a fifth.
            EXPECT_GT(hiddenShare, 0.14);
            // The cap inside the loop already holds each maze to a fifth or less, so it is the
            // lower limit that shows enough walls are hidden.
            EXPECT_LT(hiddenShare, 0.21);
        }
        if (level > 2 && level < 10) {
            // At level 5 the average must pass 0.40, while the cap for a single maze is 0.50. The
            // level is streamed out because the trace message of the seed loop has gone out of
            // scope here.
            EXPECT_GT(hiddenShare, 0.08 * level) << level;
        }
    }
}

TEST(MazeRules, TrapsTakeTheirPicturesInTurn) {
    // Level 10 gives 10 / 2 + 4 = 9 traps, enough to run through the pictures once and begin
    // again. The comparison below also fixes kTrapPictures at seven, since vectors of different
    // length are unequal.
    CMaze m = Make(10, 7);
    std::vector<int> pictures(kTrapPictures, 0);
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m.At(c, r).kind == TILE_TRAP) ++pictures[m.At(c, r).trapPicture];
    // Nine traps: pictures 0..6, then 0 and 1 again.
    EXPECT_EQ(pictures, (std::vector<int>{2, 2, 1, 1, 1, 1, 1}));
}

TEST(MazeRules, TheDumpHasNineteenLinesOfTwentyFiveValues) {
    CMaze m = Make(5, 1234);
    std::string text = m.DumpText();
    std::istringstream in(text);
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        // Stops on a surplus line before At is asked for a row outside the grid.
        ASSERT_LT(row, kRows);
        std::string expected = "{ ";
        // Only walls print as 1; floor, traps, the gate and the exit all print as 0.
        for (int c = 0; c < kCols; ++c) expected += m.At(c, row).kind == TILE_WALL ? "1, " : "0, ";
        expected += "}, ";
        EXPECT_EQ(line, expected) << row;
        if (row == 0) {
            // A line written out in full, so the format is not checked only against a string built
            // by the loop above. It needs a seed that puts neither gate nor exit in the top row.
            EXPECT_EQ(line, "{ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, }, ");
        }
        ++row;
    }
    EXPECT_EQ(row, kRows);
    // std::getline yields no extra line for a final newline and does not miss an absent one, so
    // the ending is checked by itself.
    EXPECT_EQ(text.back(), '\n');
    // Hidden walls are walls in the dump too.
    CMaze hidden = Make(10, 1234);
    // Thirty characters are the opening brace and space, nine values of three characters and the
    // digit of the tenth. They all lie in the top border, which is alike in both mazes though
    // their levels differ.
    EXPECT_EQ(hidden.DumpText().substr(0, 30), text.substr(0, 30));
}

// A little maze by hand: a corridor along row 1 from the miner at (5, 1)
// to the exit at (0, 1), with a hidden wall below him, a hidden trap at
// (5, 2)'s right and the gate above.
struct Fixture : ::testing::Test {
    CMaze m;
    void SetUp() override {
        for (int c = 0; c < kCols; ++c)
            for (int r = 0; r < kRows; ++r) m.MutableTile(c, r) = Tile();  // all walls
        for (int c = 1; c <= 6; ++c) m.MutableTile(c, 1).kind = TILE_FLOOR;
        m.MutableTile(0, 1).kind = TILE_EXIT;
        m.MutableTile(5, 2).hidden = 1;  // a hidden wall
        m.MutableTile(5, 0).kind = TILE_GATE;
        // Reached by a step down from (6, 1); its target (2, 1) lies back on the corridor.
        Tile& trap = m.MutableTile(6, 2);
        trap.kind = TILE_TRAP;
        trap.hidden = 1;
        trap.targetCol = 2;
        trap.targetRow = 1;
        m.MutableTile(6, 1).kind = TILE_FLOOR;
        m.PutMiner(5, 1);
    }
};

// The steps share one maze and build on each other: each starts where the last one left the miner,
// with the tiles as it left them.
TEST_F(Fixture, StepsMeetFloorWallsTrapsAndTheExit) {
    EXPECT_EQ(m.Step(DIR_UP), STEP_BLOCKED);  // the gate
    // Walking into a hidden wall uncovers it and costs the step, but the miner does not move. The
    // same step again finds an ordinary wall.
    EXPECT_EQ(m.Step(DIR_DOWN), STEP_WALL_FOUND);
    EXPECT_EQ(m.At(5, 2).hidden, 0);
    EXPECT_EQ(m.MinerRow(), 1);
    EXPECT_EQ(m.Step(DIR_DOWN), STEP_BLOCKED);  // now a plain wall
    EXPECT_EQ(m.Step(DIR_RIGHT), STEP_MOVED);
    EXPECT_EQ(m.MinerCol(), 6);
    // The trap acts within the same step: the miner is already at its target when Step returns,
    // and the trap is no longer hidden.
    EXPECT_EQ(m.Step(DIR_DOWN), STEP_TRAPPED);
    EXPECT_EQ(m.MinerCol(), 2);
    EXPECT_EQ(m.MinerRow(), 1);
    EXPECT_EQ(m.At(6, 2).hidden, 0);
    // A sprung trap is floor from then on.
    m.PutMiner(6, 1);
    EXPECT_EQ(m.Step(DIR_DOWN), STEP_MOVED);
    EXPECT_EQ(m.MinerRow(), 2);
    m.PutMiner(1, 1);
    EXPECT_EQ(m.Step(DIR_LEFT), STEP_WON);
    EXPECT_EQ(m.MinerCol(), 0);
    // The winning step has put him on the exit in column 0, so a further step left would lead to
    // column -1.
    EXPECT_EQ(m.Step(DIR_LEFT), STEP_BLOCKED);  // off the grid
    EXPECT_EQ(m.Step(DIR_NONE), STEP_BLOCKED);
}

// Distances count from the miner at (5, 1). For (4, 7) they are 1 across and 6 down, so down wins.
// For (7, 3) both are 2: a tie gives no direction, yet the cursor still follows the horizontal
// side. A target outside the grid, such as row -2, is allowed.
TEST_F(Fixture, DirectionAndCursorFollowTheLargerDistance) {
    struct Case {
        int col, row;
        Direction dir;
        Cursor cursor;
    } cases[] = {
        {5, 1, DIR_NONE, CURSOR_MINER}, {2, 1, DIR_LEFT, CURSOR_LEFT},  {9, 2, DIR_RIGHT, CURSOR_RIGHT},
        {5, 0, DIR_UP, CURSOR_UP},      {4, 7, DIR_DOWN, CURSOR_DOWN},  {7, 3, DIR_NONE, CURSOR_RIGHT},  // a diagonal
        {3, 3, DIR_NONE, CURSOR_LEFT},  {6, -2, DIR_UP, CURSOR_UP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.DirectionToward(c.col, c.row), c.dir) << c.col << "," << c.row;
        EXPECT_EQ(m.CursorFor(c.col, c.row), c.cursor) << c.col << "," << c.row;
    }
    // Window points: tile (c, r) lies at (24 c + 20, 24 r + 16).
    EXPECT_EQ(CMaze::ColAt(CMaze::TileLeft(5)), 5);
    // The left edge of column 5 is 24 * 5 + 20 = 140, so 139 still belongs to column 4.
    EXPECT_EQ(CMaze::ColAt(CMaze::TileLeft(5) - 1), 4);
    // Row 0 starts at 16. Point 15 must give -1, so the division has to round down: plain integer
    // division of -1 by 24 would give 0.
    EXPECT_EQ(CMaze::RowAt(CMaze::TileTop(0) - 1), -1);
}

// With series set, skills 0, 1 and 2 start at levels 1, 2 and 4 with 60 seconds; without it the
// game starts at level 6 with 180 seconds for either skill tried.
TEST(MazeGame, TheSettingsFollowTheWayInAndWaitForTheNextGame) {
    struct Case {
        bool series;
        int skill, level, limit;
    } cases[] = {{true, 0, 1, 60}, {true, 1, 2, 60}, {true, 2, 4, 60}, {false, 0, 6, 180}, {false, 2, 6, 180}};
    for (const Case& c : cases) {
        CMazeGame g;
        g.Configure(c.series, c.skill);
        ClassicRand r(3);
        g.NewGame([&r] { return r(); });
        EXPECT_EQ(g.Level(), c.level);
        EXPECT_EQ(g.Limit(), c.limit);
        EXPECT_EQ(g.Maze().Level(), c.level);
        EXPECT_EQ(g.Minutes() * 60 + g.Seconds(), c.limit);
        EXPECT_TRUE(g.Playing());
    }
    CMazeGame g;
    g.Configure(false, 0);
    ClassicRand r(5);
    g.NewGame([&r] { return r(); });
    // Pending settings leave the running game alone: level and clock stay as they are until
    // NewGame takes the new values over.
    g.SetPending(1, 0);
    EXPECT_EQ(g.Level(), 6);
    EXPECT_EQ(g.ClockText(), "Time Left: 03:00");
    g.NewGame([&r] { return r(); });
    EXPECT_EQ(g.Level(), 1);
    // A limit of 0 means no limit, and the clock then shows the time used, starting from zero.
    EXPECT_EQ(g.Limit(), 0);
    EXPECT_EQ(g.ClockText(), "Time Used: 00:00");
}

TEST(MazeGame, TheClockCountsDownToTheEndOrUpWithoutALimit) {
    ClassicRand r(9);
    CMazeGame g;
    g.Configure(true, 0);
    g.NewGame([&r] { return r(); });
    EXPECT_EQ(g.Tick(), TICK_RUNS);
    EXPECT_EQ(g.ClockText(), "Time Left: 00:59");
    // Each tick is one second: 60 less the first tick less these 57 leaves 2.
    for (int i = 0; i < 57; ++i) EXPECT_EQ(g.Tick(), TICK_RUNS);
    EXPECT_EQ(g.ClockText(), "Time Left: 00:02");
    EXPECT_EQ(g.Tick(), TICK_RUNS);
    // The sixtieth tick, the one that brings the clock to zero, reports the time-out itself.
    EXPECT_EQ(g.Tick(), TICK_TIME_OUT);
    EXPECT_TRUE(g.Ended());
    EXPECT_FALSE(g.Playing());
    EXPECT_EQ(g.Tick(), TICK_RUNS);  // stopped
    EXPECT_EQ(g.ClockText(), "Time Left: 00:00");
    // After the end the miner stays put.
    int col = g.Maze().MinerCol();
    // An ended game refuses the step whatever tile lies to the left.
    EXPECT_EQ(g.Step(DIR_LEFT), STEP_BLOCKED);
    EXPECT_EQ(g.Maze().MinerCol(), col);

    g.SetPending(3, 90);
    g.NewGame([&r] { return r(); });
    EXPECT_EQ(g.ClockText(), "Time Left: 01:30");
    g.Tick();
    EXPECT_EQ(g.ClockText(), "Time Left: 01:29");

    g.SetPending(3, 0);
    g.NewGame([&r] { return r(); });
    // One tick more than a minute shows the carry into the minutes, and that no time-out comes
    // without a limit.
    for (int i = 0; i < 61; ++i) EXPECT_EQ(g.Tick(), TICK_RUNS);
    EXPECT_EQ(g.ClockText(), "Time Used: 01:01");
}

TEST(MazeGame, TheExitEndsTheGame) {
    ClassicRand r(11);
    CMazeGame g;
    g.Configure(true, 0);
    g.NewGame([&r] { return r(); });
    // Walk the maze by keeping a hand on the wall until the exit.
    int steps = 0;
    Direction facing = DIR_LEFT;
    // The bound on steps ends the loop even if the walk runs in circles. Nothing calls Tick here,
    // so the 60 seconds cannot run out first.
    while (g.Playing() && steps < 5000) {
        // The sums rely on the four directions being numbered 0 to 3 in order around the compass:
        // +1 turns to one side, +3 to the other and +2 back.
        Direction right = Direction((facing + 1) % 4);
        Direction order[4] = {right, facing, Direction((facing + 3) % 4), Direction((facing + 2) % 4)};
        for (Direction d : order) {
            StepOutcome o = g.Step(d);
            // Any other outcome leaves the miner where he was, so the next direction is tried.
            // After a trap the walk goes on from the trap's target, still facing the way he
            // stepped.
            if (o == STEP_MOVED || o == STEP_WON || o == STEP_TRAPPED) {
                facing = d;
                break;
            }
        }
        ++steps;
    }
    EXPECT_TRUE(g.Ended());
    // Ended alone does not tell how the game ended; the tile under the miner does.
    EXPECT_EQ(g.Maze().At(g.Maze().MinerCol(), g.Maze().MinerRow()).kind, TILE_EXIT);
}

TEST(MazeOptions, TablesAndBars) {
    EXPECT_STREQ(kLevelName[0], "Total Wussy");
    EXPECT_STREQ(kLevelName[9], "Studly Enchantemite Miner");
    struct Limit {
        int limit, pos;
    } limits[] = {{0, 9}, {600, 9}, {30, 0}, {180, 6}, {300, 8}, {100, 0}, {-5, 0}};
    // No limit is the last position, whether given as 0 or as 600. The values 100 and -5 fall back
    // to position 0, the same as 30.
    for (const Limit& l : limits) EXPECT_EQ(TimeBarPos(l.limit), l.pos) << l.limit;
    EXPECT_EQ(TimeLimitText(600), "Time Limit: None");
    EXPECT_EQ(TimeLimitText(75), "Time Limit: 01:15");
    struct Scroll {
        int value, code, thumb, expected;
    } scrolls[] = {
        {5, SCROLL_LINERIGHT, 0, 6}, {5, SCROLL_PAGELEFT, 0, 4},      {10, SCROLL_PAGERIGHT, 0, 10},
        {1, SCROLL_LINELEFT, 0, 1},  {5, SCROLL_THUMBTRACK, 8, 8},    {5, SCROLL_THUMBPOSITION, 40, 10},
        {5, SCROLL_TOP, 0, 1},       {5, SCROLL_BOTTOM, 0, 10},       {5, 8 /* end of scroll */, 0, 5},
    };
    // Results are held within 1 to 10: a thumb at 40 gives 10, and a line left from 1 stays at 1.
    // A page moves by one like a line, the thumb counts only for the two thumb codes, and an
    // unhandled code keeps the value.
    for (const Scroll& s : scrolls) EXPECT_EQ(ScrollValue(s.value, s.code, s.thumb, 1, 10), s.expected) << s.code;
}

TEST(MazeGame, DumpFilesAreNumberedFromZero) {
    CMazeGame g;
    EXPECT_EQ(g.DumpFileName(), ".\\MAZE000.OUT");
    g.DumpWritten();
    // Only DumpWritten moves the number on. Two calls lead from 000 to 002; if asking for the name
    // counted as well, the result here would be 003.
    g.DumpWritten();
    EXPECT_EQ(g.DumpFileName(), ".\\MAZE002.OUT");
}

}  // namespace

// The rules of the maze chase game, apart from the window: the mazes, the
// level table, walking and eating, power mode, turtles, lives and levels.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <vector>

#include "chase.h"

using namespace scrv;

namespace {

// The hero direction from one cell to its neighbour.
int DirTo(Cell a, Cell b) {
    if (b.c < a.c) return HERO_LEFT;
    if (b.c > a.c) return HERO_RIGHT;
    if (b.r < a.r) return HERO_UP;
    return HERO_DOWN;
}

// The shortest way (no tunnels) from the hero to the cell, first step first.
std::vector<Cell> WayTo(const CMazeChase& g, Cell to) {
    std::vector<int> from(kCells, -2);
    Cell h = g.Hero();
    std::deque<Cell> q{h};
    from[h.r * kColumns + h.c] = -1;
    while (!q.empty()) {
        Cell p = q.front();
        q.pop_front();
        const Cell next[4] = {{p.c - 1, p.r}, {p.c + 1, p.r}, {p.c, p.r - 1}, {p.c, p.r + 1}};
        for (Cell n : next) {
            if (g.IsWall(n.c, n.r) || from[n.r * kColumns + n.c] != -2)
                continue;
            from[n.r * kColumns + n.c] = p.r * kColumns + p.c;
            q.push_back(n);
        }
    }
    std::vector<Cell> way;
    int at = to.r * kColumns + to.c;
    if (from[at] == -2)
        return way;
    for (; from[at] != -1; at = from[at])
        way.insert(way.begin(), Cell{at % kColumns, at / kColumns});
    return way;
}

// Walks the hero there cell by cell as a player steering would; answers the
// last step's result.
StepResult WalkTo(CMazeChase& g, Cell to) {
    StepResult last;
    for (Cell n : WayTo(g, to)) {
        g.RequestDirection(DirTo(g.Hero(), n));
        last = g.HeroCellStep();
        EXPECT_EQ(g.Hero().c, n.c);
        EXPECT_EQ(g.Hero().r, n.r);
    }
    return last;
}

// Where power dot n (2..5) lies in a maze.
std::vector<Cell> PowerDots(int maze, int n) {
    std::vector<Cell> cells;
    const int16_t* m = MazeCells(maze);
    for (int i = 0; i < kCells; ++i)
        if (m[i] == n)
            cells.push_back({i % kColumns, i / kColumns});
    return cells;
}

}  // namespace

TEST(ScrvRules, MazesDotsAndPowerDots) {
    struct Case {
        int maze, dots;
        std::vector<int> power;  // the power dots' numbers, in cell order
    };
    const Case cases[] = {
        {1, 357, {5, 3, 4, 2}}, {2, 364, {2, 4, 3, 5}}, {3, 342, {4, 2, 3, 5}}, {4, 366, {5, 2, 4, 4}},
    };
    for (const Case& k : cases) {
        const int16_t* m = MazeCells(k.maze);
        int dots = 0;
        std::vector<int> power;
        for (int i = 0; i < kCells; ++i) {
            if (m[i] > 0) ++dots;
            if (m[i] > 1) power.push_back(m[i]);
        }
        EXPECT_EQ(dots, k.dots) << "maze " << k.maze;
        EXPECT_EQ(power, k.power) << "maze " << k.maze;
        // Start, pens and release cells are floor; every pen corner too.
        Cell s = HeroStart(k.maze);
        EXPECT_GE(m[s.r * kColumns + s.c], 0);
        for (int t = 0; t < kTurtles; ++t) {
            EXPECT_EQ(m[PenCell(t).r * kColumns + PenCell(t).c], CELL_FLOOR);
            EXPECT_GT(m[ReleaseCell(t).r * kColumns + ReleaseCell(t).c], 0);
        }
    }
}

TEST(ScrvRules, LevelTable) {
    struct Case {
        int level, maze, turtle, hero;
    };
    const Case cases[] = {
        {1, 1, 9, 8}, {2, 2, 9, 8}, {4, 4, 9, 8},  {5, 1, 8, 7},  {12, 4, 7, 6},
        {29, 1, 2, 1}, {32, 4, 2, 1}, {33, 1, 1, 1}, {34, 2, 1, 1}, {36, 4, 1, 1},
    };
    for (const Case& k : cases) {
        LevelEntry e = LevelTable(k.level);
        EXPECT_EQ(e.maze, k.maze) << "level " << k.level;
        EXPECT_EQ(e.turtlePeriod, k.turtle) << "level " << k.level;
        EXPECT_EQ(e.heroPeriod, k.hero) << "level " << k.level;
    }
}

TEST(ScrvRules, SetupBySkillAndOptions) {
    struct Case {
        bool series;
        int skill, level, lives;
    };
    const Case cases[] = {{true, 0, 1, 1}, {true, 1, 6, 1}, {true, 2, 12, 1}, {false, 2, 1, 3}};
    for (const Case& k : cases) {
        CMazeChase g;
        g.Setup(k.series, k.skill);
        EXPECT_EQ(g.Level(), k.level);
        EXPECT_EQ(g.Lives(), k.lives);
        EXPECT_EQ(g.Maze(), LevelTable(k.level).maze);
        EXPECT_EQ(g.Score(), 0);
    }
    CMazeChase g;
    g.ApplyOptions(365);  // level 36, five lives
    g.NewGame();
    EXPECT_EQ(g.Maze(), 4);
    EXPECT_EQ(g.Lives(), 5);
    EXPECT_EQ(g.DotsLeft(), 366);
    g.ApplyOptions(0);  // cancelled: nothing changes
    EXPECT_EQ(g.Level(), 36);
    EXPECT_EQ(g.StartingLives(), 5);
}

TEST(ScrvRules, RequestTowardAWallIsHeldUntilOpen) {
    CMazeChase g;  // level 1, maze 1, hero on (18, 14)
    g.RequestDirection(HERO_LEFT);  // (17, 14) is a wall
    g.HeroCellStep();
    EXPECT_EQ(g.HeroDirection(), HERO_STAND);
    EXPECT_EQ(g.Request(), HERO_LEFT);
    g.RequestDirection(HERO_UP);
    g.HeroCellStep();  // to (18, 13)
    g.RequestDirection(HERO_LEFT);
    g.HeroCellStep();  // to (17, 13), heading left
    g.RequestDirection(HERO_UP);  // walls above until column 13
    for (int c = 16; c >= 13; --c) {
        g.HeroCellStep();
        EXPECT_EQ(g.Hero().c, c);
        EXPECT_EQ(g.Hero().r, 13);
        EXPECT_EQ(g.Request(), HERO_UP);
    }
    g.HeroCellStep();
    EXPECT_EQ(g.Request(), 0);
    EXPECT_EQ(g.Hero().c, 13);
    EXPECT_EQ(g.Hero().r, 12);
}

TEST(ScrvRules, TunnelWrapsAndWallStops) {
    CMazeChase g;
    WalkTo(g, {0, 13});
    g.RequestDirection(HERO_LEFT);
    StepResult s = g.HeroCellStep();
    EXPECT_TRUE(s.wrapped);
    EXPECT_EQ(g.Hero().c, 36);
    EXPECT_EQ(g.HeroX(), 598);
    EXPECT_EQ(s.ate, 0);
    s = g.HeroCellStep();  // on to (35, 13), a dot
    EXPECT_EQ(g.Hero().c, 35);
    EXPECT_EQ(s.ate, 1);
    CMazeChase w;
    w.RequestDirection(HERO_UP);
    EXPECT_TRUE(w.HeroCellStep().moved);  // to (18, 13); (18, 12) is a wall
    s = w.HeroCellStep();
    EXPECT_FALSE(s.moved);
    EXPECT_EQ(w.HeroDirection(), HERO_STAND);
    EXPECT_EQ(w.Hero().r, 13);
    // Standing, he is drawn on his own cell, not on the one he came from.
    EXPECT_EQ(w.HeroX(), CellX(18));
    EXPECT_EQ(w.HeroY(), CellY(13));
}

TEST(ScrvRules, MessageBoxLines) {
    struct Case {
        int kind, number;
        int32_t score;
        const char* lines[3];
    };
    const Case cases[] = {
        {1, 7, 1234, {"Level 7 Cleared!", "", "Current Score: 1234"}},
        {2, 0, 98765, {"Congratulations!", "All Levels Cleared.", "Final Score: 98765"}},
        {3, 1, 5, {"You Died!", "You have 1 life left.", "Current Score: 5"}},
        {3, 4, 5, {"You Died!", "You have 4 lives left.", "Current Score: 5"}},
        {4, 0, 0, {"Game over.", "", "Final Score: 0"}},
        {5, 0, 4212, {"Level Cleared!", "", "Final Score: 4212"}},
    };
    for (const Case& c : cases) {
        std::string lines[3];
        MessageLines(c.kind, c.score, c.number, lines);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i], c.lines[i]) << c.kind << " line " << i;
    }
}

TEST(ScrvRules, ScoreSteps) {
    // Level 5 is maze 1 again, where all four power dots 2..5 lie.
    struct Case {
        std::vector<int> order;  // power dots in the order eaten
        bool bonus;              // the last earns 500 x level more
    };
    const Case cases[] = {{{2, 3, 4, 5}, true}, {{4, 3, 2, 5}, true}, {{5, 2, 3, 4}, false}, {{2, 3, 5, 4}, false}};
    for (const Case& k : cases) {
        CMazeChase g(5, 3, 0);
        ASSERT_EQ(g.Maze(), 1);
        for (size_t i = 0; i < k.order.size(); ++i) {
            Cell p = PowerDots(1, k.order[i])[0];
            std::vector<Cell> way = WayTo(g, p);
            way.pop_back();
            if (!way.empty()) WalkTo(g, way.back());
            int32_t before = g.Score();
            int left = g.DotsLeft();
            StepResult s = WalkTo(g, p);
            EXPECT_EQ(s.ate, k.order[i]);
            EXPECT_EQ(g.DotsLeft(), left - 1);
            bool last = i + 1 == k.order.size();
            EXPECT_EQ(g.Score() - before, 5 * 5 + (last && k.bonus ? 500 * 5 : 0));
            EXPECT_EQ(g.Erase().kind, 2);
        }
    }
    // A dot scores the level.
    CMazeChase g(9, 3, 0);  // maze 1
    g.RequestDirection(HERO_UP);
    StepResult s = g.HeroCellStep();
    EXPECT_EQ(s.ate, 1);
    EXPECT_EQ(g.Score(), 9);
    EXPECT_EQ(g.Erase().kind, 1);
}

TEST(ScrvRules, PowerCounterAtLevelOne) {
    CMazeChase g;
    Cell p = PowerDots(1, 4)[0];
    WalkTo(g, p);
    ASSERT_TRUE(g.Power());
    EXPECT_EQ(g.PowerCounter(), 1);
    EXPECT_EQ(g.TurtlePeriod(), 18);
    int firstFlash = 0, lastCounter = 0, passes = 0;
    while (g.Power()) {
        lastCounter = g.PowerCounter();
        g.PowerTick();
        ++passes;
        if (g.Flashing() && !firstFlash) firstFlash = g.PowerCounter();
    }
    EXPECT_EQ(firstFlash, 457);
    EXPECT_EQ(lastCounter, 497);
    EXPECT_EQ(passes, 497);  // 496 counting, the last finding 497
    EXPECT_EQ(g.TurtlePeriod(), 9);
    EXPECT_FALSE(g.Flashing());
}

TEST(ScrvRules, SecondPowerDotKeepsTheDoubledPeriod) {
    CMazeChase g;
    WalkTo(g, PowerDots(1, 4)[0]);
    for (int i = 0; i < 100; ++i) g.PowerTick();
    WalkTo(g, PowerDots(1, 2)[0]);  // along row 22
    EXPECT_EQ(g.PowerCounter(), 1);
    EXPECT_EQ(g.TurtlePeriod(), 18);
    while (g.Power()) g.PowerTick();
    EXPECT_EQ(g.TurtlePeriod(), 9);
}

TEST(ScrvRules, TurtlesEatenScoreDoublingPerPowerPeriod) {
    CMazeChase g(2, 3, 0);  // maze 2
    g.SetHeroMoved();
    for (int i = 0; i <= 100; ++i) g.PenTick();
    for (int t = 0; t < kTurtles; ++t) {
        EXPECT_EQ(g.PenTimer(t), 0);
        EXPECT_EQ(g.Turtle(t).c, ReleaseCell(t).c);
        EXPECT_EQ(g.Turtle(t).r, ReleaseCell(t).r);
    }
    WalkTo(g, PowerDots(2, 2)[0]);
    ASSERT_TRUE(g.Power());
    const int order[4] = {0, 2, 3, 1};
    const int32_t points[4] = {25, 50, 100, 200};
    for (int k = 0; k < 4; ++k) {
        int t = order[k];
        StepResult s = WalkTo(g, ReleaseCell(t));
        EXPECT_EQ(s.gulped, 1 << t);
        EXPECT_FALSE(s.caught);
        EXPECT_EQ(g.EatenMask(), 1 << t);
        EXPECT_EQ(g.SendEatenHome(), points[k] * 2);
        EXPECT_EQ(g.Turtle(t).c, PenCell(t).c);
        EXPECT_EQ(g.PenTimer(t), 1);
        EXPECT_EQ(g.EatenMask(), 0);
    }
    // The same turtle eaten again and again in one long power period: the
    // points go on doubling (400 x level for the fifth), and the score
    // stops at the largest 32-bit value instead of overflowing.
    const Cell release = ReleaseCell(0);
    for (int k = 4; k < 40; ++k) {
        WalkTo(g, {release.c + 1, release.r});
        for (int i = 0; i <= 100; ++i) g.PenTick();
        int32_t before = g.Score();
        WalkTo(g, release);
        ASSERT_EQ(g.EatenMask(), 1) << k;
        int32_t points = g.SendEatenHome();
        if (k == 4) {
            EXPECT_EQ(points, 400 * 2);
        }
        EXPECT_GE(g.Score(), before);
    }
    EXPECT_EQ(g.Score(), INT32_MAX);
}

TEST(ScrvRules, CatchAndDeath) {
    CMazeChase g;
    g.SetHeroMoved();
    for (int i = 0; i <= 100; ++i) g.PenTick();
    StepResult s = WalkTo(g, ReleaseCell(2));
    EXPECT_TRUE(s.caught);
    EXPECT_TRUE(g.Caught());
    EXPECT_EQ(g.Death(), 2);
    EXPECT_FALSE(g.Caught());
    EXPECT_EQ(g.Hero().c, 18);
    EXPECT_EQ(g.Hero().r, 14);
    EXPECT_EQ(g.HeroDirection(), HERO_STAND);
    for (int t = 0; t < kTurtles; ++t) {
        EXPECT_EQ(g.Turtle(t).c, PenCell(t).c);
        EXPECT_EQ(g.PenTimer(t), 1);
    }
    EXPECT_FALSE(g.GameOver());
    g.Death();
    g.Death();
    EXPECT_TRUE(g.GameOver());
}

TEST(ScrvRules, ExtraLives) {
    struct Case {
        int32_t score;
        int lives, calls;
        int livesAfter, stillToAward;
    };
    const Case cases[] = {
        {5000, 3, 1, 3, 4},   // must pass 5000
        {5001, 3, 3, 4, 3},   // one award; the next waits for 10000
        {10001, 3, 3, 5, 2},  {40001, 3, 6, 7, 0},
        {40001, 10, 2, 10, 4},  // at 10 lives none, and it stays due
        {40001, 9, 3, 10, 3},
    };
    for (const Case& k : cases) {
        CMazeChase g(1, k.lives, k.score);
        for (int i = 0; i < k.calls; ++i) g.AwardExtraLife();
        EXPECT_EQ(g.Lives(), k.livesAfter) << k.score << " " << k.lives;
        EXPECT_EQ(g.ExtraLivesToAward(), k.stillToAward) << k.score << " " << k.lives;
    }
}

TEST(ScrvRules, ClearedLevelEndsOneStepLater) {
    CMazeChase g(36, 3, 0);
    ASSERT_EQ(g.Maze(), 4);
    int32_t expect = 0;
    StepResult last;
    while (g.DotsLeft() > 0) {
        // The nearest dot next.
        std::vector<Cell> best;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (g.At(c, r) > 0) {
                    std::vector<Cell> w = WayTo(g, {c, r});
                    if (!w.empty() && (best.empty() || w.size() < best.size())) best = w;
                }
        ASSERT_FALSE(best.empty());
        expect += g.At(best.back().c, best.back().r) == 1 ? 36 : 5 * 36;
        last = WalkTo(g, best.back());
        ASSERT_FALSE(last.levelCleared);
    }
    EXPECT_EQ(g.DotsLeft(), -1);
    EXPECT_EQ(g.Score(), expect);  // no 500 x level: maze 4 has no power dot 3
    EXPECT_TRUE(g.HeroCellStep().levelCleared);
    struct Case {
        int level;
        bool series;
        ClearOutcome outcome;
        int levelAfter;
        bool over;
    };
    const Case cases[] = {
        {1, false, CLEARED_NEXT, 2, false},
        {35, false, CLEARED_NEXT, 36, false},
        {36, false, CLEARED_ALL, 37, true},
        {12, true, CLEARED_IN_SERIES, 12, false},
    };
    for (const Case& k : cases) {
        CMazeChase c(k.level, 1, 0);
        EXPECT_EQ(c.ClearLevel(k.series), k.outcome);
        EXPECT_EQ(c.Level(), k.levelAfter);
        EXPECT_EQ(c.GameOver(), k.over);
    }
    CMazeChase c(36, 1, 0);
    c.ClearLevel(false);
    c.NewGame();  // after the last level a new game is at level 36
    EXPECT_EQ(c.Level(), 36);
    EXPECT_FALSE(c.GameOver());
}

TEST(ScrvRules, SubStepsTakePeriodPlusOnePasses) {
    CMazeChase g;  // hero period 8
    // A standing hero: one sub-step drawn, then his cell step comes.
    EXPECT_FALSE(g.HeroSubStep().cellStep);
    EXPECT_TRUE(g.HeroSubStep().cellStep);
    g.RequestDirection(HERO_UP);
    g.HeroCellStep();  // to (18, 13)
    g.RequestDirection(HERO_LEFT);
    EXPECT_FALSE(g.HeroSubStep().cellStep);  // up, between rows 14 and 13
    int passes = 1;
    while (!g.HeroSubStep().cellStep) ++passes;
    EXPECT_EQ(passes, 8);
    g.HeroCellStep();  // to (17, 13), heading left
    for (int s = 1; s <= 8; ++s) {
        SubStep sub = g.HeroSubStep();
        ASSERT_FALSE(sub.cellStep);
        EXPECT_EQ(sub.x, 16 * 17 + 38 - 2 * s);
        EXPECT_EQ(sub.y, CellY(13));
    }
    EXPECT_TRUE(g.HeroSubStep().cellStep);
}

TEST(ScrvRules, TurtlesNeverEnterWalls) {
    // A long run of all four turtles wandering and chasing: every move lands
    // on a cell inside the grid that is not a wall, and the wander mode
    // switches every 102 steps.
    for (int level : {1, 2, 3, 4}) {
        CMazeChase g(level, 3, 0);
        g.SetHeroMoved();
        unsigned seed = 1;
        int steps = 0;
        for (int pass = 0; pass < 3000; ++pass) {
            g.PenTick();
            for (int t = 0; t < kTurtles; ++t) {
                StepResult s;
                bool repeat = false;
                do {
                    seed = seed * 1103515245u + 12345u;
                    s = g.TurtleCellStep(t, repeat, (int)((seed >> 16) & 0x7fff));
                    repeat = true;
                    ++steps;
                    ASSERT_LT(steps, 1000000);
                } while (!s.moved);
                Cell c = g.Turtle(t);
                ASSERT_FALSE(g.IsWall(c.c, c.r)) << "level " << level << " turtle " << t;
                if (g.Caught()) g.Death();
                if (g.Lives() == 0) g = CMazeChase(level, 3, 0), g.SetHeroMoved();
            }
        }
    }
}

TEST(ScrvRules, TurtleSeesTheHeroAlongAClearLine) {
    struct Case {
        int turtle;
        Cell hero;
        int dir;  // the turtle's direction after one step
        Cell at;
    };
    const Case cases[] = {
        {0, {1, 7}, TURTLE_DOWN, {1, 5}},    // same column, open between
        {1, {31, 4}, TURTLE_LEFT, {34, 4}},  // same row, open between
    };
    for (const Case& k : cases) {
        CMazeChase g;
        g.SetHeroMoved();
        for (int i = 0; i <= 100; ++i) g.PenTick();
        WalkTo(g, k.hero);
        StepResult s = g.TurtleCellStep(k.turtle, false, 0);
        EXPECT_TRUE(s.moved);
        EXPECT_EQ(g.TurtleDirection(k.turtle), k.dir) << "turtle " << k.turtle;
        EXPECT_EQ(g.Turtle(k.turtle).c, k.at.c);
        EXPECT_EQ(g.Turtle(k.turtle).r, k.at.r);
    }
}

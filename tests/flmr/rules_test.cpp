// The rules of the archery game, apart from the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archery.h"

namespace {

using namespace flmr;

// Counts what the rules tell the window.
struct Recorder : CArcheryView {
    int cellsRemoved = 0, balesGone = 0, burns = 0, lifeGained = 0, lifeLost = 0, waves = 0, regrouped = 0;
    int random = 1;  // no bolts unless a test asks for them
    int Random() override { return random; }
    void CellRemoved(int, int, bool) override { ++cellsRemoved; }
    void BaleGone(int) override { ++balesGone; }
    void HayBurned(int) override { ++burns; }
    void LifeGained(int) override { ++lifeGained; }
    void LifeLost(int, bool, bool) override { ++lifeLost; }
    void Regrouped() override { ++regrouped; }
    void WaveCompleted() override { ++waves; }
};

ArcherySettings WithSpeed(int speed, int lives = 3) {
    ArcherySettings s;
    s.nSpeed = (int16_t)speed;
    s.nLives = (int16_t)lives;
    return s;
}

// A started game with the archer in the gap between the first two bales,
// so its arrows fly clear of the hay.
void StartInGap(CArcheryGame& g, const ArcherySettings& s) {
    g.NewGame(s);
    g.StartGame();
    g.SetArcherY(115);  // arrows at y 130..139, between bales 0 and 1
}

// Shoots the enemy standing at x in the archer's line (a second one far
// away keeps the wave going) and steps the shots until the arrow is gone.
void KillAt(CArcheryGame& g, int x) {
    g.SetEnemies({{x, 110}, {565, 400}});
    ASSERT_TRUE(g.FireArrow());
    for (int i = 0; i < 40 && !g.Arrows().empty(); ++i)
        g.StepShots();
    ASSERT_EQ(g.LiveEnemies(), 1) << "the arrow missed the enemy at " << x;
}

TEST(FlmrRules, KillScoreByColumn) {
    const struct {
        int x, score;
    } cases[] = {{565, 1}, {543, 1}, {542, 2}, {483, 4}, {401, 8}, {319, 11}, {296, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(KillScore(c.x), c.score) << "x " << c.x;

    Recorder r;
    CArcheryGame g(&r);
    StartInGap(g, WithSpeed(4));
    KillAt(g, 319);
    EXPECT_EQ(g.Score(), 11);
    KillAt(g, 401);
    EXPECT_EQ(g.Score(), 19);
}

TEST(FlmrRules, ExtraLivesDoubleTheMarkBelowFiveLives) {
    Recorder r;
    CArcheryGame g(&r);
    StartInGap(g, WithSpeed(4, 1));
    ASSERT_EQ(g.NextLifeScore(), 400);
    const struct {
        int32_t before;
        int lives;
        int32_t next;
    } steps[] = {
        {388, 1, 400},   // 399: not yet
        {389, 2, 800},   // 400
        {789, 3, 1600},  // 800
        {1589, 4, 3200}, // 1600
    };
    for (const auto& s : steps) {
        g.SetScore(s.before);
        KillAt(g, 319);
        EXPECT_EQ(g.LivesLeft(), s.lives) << "score " << g.Score();
        EXPECT_EQ(g.NextLifeScore(), s.next) << "score " << g.Score();
    }
    EXPECT_EQ(r.lifeGained, 3);
}

TEST(FlmrRules, AtFiveLivesTheMarkStaysForTheNextKill) {
    Recorder r;
    CArcheryGame g(&r);
    StartInGap(g, WithSpeed(4, 5));
    g.SetScore(500);
    KillAt(g, 319);
    EXPECT_EQ(g.LivesLeft(), 5);
    EXPECT_EQ(g.NextLifeScore(), 400);
    g.SetLives(4);  // as after a lost life
    KillAt(g, 565);
    EXPECT_EQ(g.LivesLeft(), 5);
    EXPECT_EQ(g.NextLifeScore(), 800);
    EXPECT_EQ(r.lifeGained, 1);
}

TEST(FlmrRules, DamageHayTakesEveryCellUnderTheHit) {
    const struct {
        LayoutRect hit;
        int cells;
    } cases[] = {
        {{100, 60, 101, 61}, 1},
        {{100, 60, 117, 67}, 6},   // three columns, two rows
        {{107, 60, 108, 66}, 0},   // the seam between two cells
        {{120, 114, 140, 120}, 3}, // the bottom row's right end
        {{0, 0, 99, 59}, 0},
    };
    for (const auto& c : cases) {
        Recorder r;
        CArcheryGame g(&r);
        StartInGap(g, WithSpeed(4));
        g.DamageHay(0, c.hit, false);
        EXPECT_EQ(r.cellsRemoved, c.cells) << c.hit.left << "," << c.hit.top;
        EXPECT_EQ(g.HayBale(0).nHitPoints, kStrawCells - c.cells);
        g.DamageHay(0, c.hit, false);  // the same place again: nothing left there
        EXPECT_EQ(g.HayBale(0).nHitPoints, kStrawCells - c.cells);
    }
}

TEST(FlmrRules, BaleGoesWithItsFiftiethCell) {
    Recorder r;
    CArcheryGame g(&r);
    StartInGap(g, WithSpeed(4));
    g.DamageHay(2, {100, 260, 140, 300}, true);  // rows 0..6: the cell at 296 reaches in
    EXPECT_TRUE(g.HayBale(2).bPresent);
    EXPECT_EQ(g.HayBale(2).nHitPoints, 15);
    g.DamageHay(2, BaleRect(2), true);
    EXPECT_FALSE(g.HayBale(2).bPresent);
    EXPECT_EQ(g.HayBale(2).nHitPoints, 0);
    EXPECT_EQ(r.balesGone, 1);
    EXPECT_EQ(r.cellsRemoved, 49);  // the last one takes the bale with it
    EXPECT_EQ(r.burns, 2);
}

TEST(FlmrRules, ArrowIntoABaleBurnsTheStrawUnderTheOverlap) {
    Recorder r;
    CArcheryGame g(&r);
    g.NewGame(WithSpeed(4));
    g.StartGame();  // the archer at y 100: its arrow flies at y 115..124
    ASSERT_TRUE(g.FireArrow());
    g.StepShots();  // x 94..123 meets bale 0's bottom row, y 114..119
    EXPECT_TRUE(g.Arrows().empty());
    EXPECT_EQ(r.cellsRemoved, 3);
    EXPECT_EQ(r.burns, 1);
    EXPECT_EQ(g.HayBale(0).nHitPoints, 47);
}

TEST(FlmrRules, ArrowRefusedWhileOneOverlapsItsStart) {
    const struct {
        std::vector<int> stepsBefore;  // shot steps before each further arrow
        std::vector<bool> fired;
    } cases[] = {
        {{0}, {false}},
        {{1}, {false}},  // 24 px on: still over the start
        {{2}, {true}},
        {{2, 2, 2}, {true, true, false}},  // three in flight at most
    };
    for (const auto& c : cases) {
        CArcheryGame g;
        StartInGap(g, WithSpeed(4));
        g.SetEnemies({{565, 400}});
        ASSERT_TRUE(g.FireArrow());
        for (size_t i = 0; i < c.stepsBefore.size(); ++i) {
            for (int s = 0; s < c.stepsBefore[i]; ++s)
                g.StepShots();
            EXPECT_EQ(g.FireArrow(), c.fired[i]) << "arrow " << i + 2;
        }
    }
}

// The whole block moves each step: the threshold one enemy passes turns the
// phase only once the walk is over, so nobody advances before the others.
TEST(FlmrRules, FormationMarchesAsOneBlock) {
    Recorder r;
    CArcheryGame g(&r);
    StartInGap(g, WithSpeed(10));
    ASSERT_EQ(g.MarchStep(), 16);
    ASSERT_EQ(g.FrameMs(), 0);  // speed 10 is not paced
    const std::vector<LayoutPoint> start = {{401, 50}, {483, 200}, {483, 50}, {401, 200}};
    g.SetEnemies(start);
    struct Step {
        int dx, dy, phaseAfter;
    };
    // 34 passes the top threshold 40 on the first enemy only; the column
    // step follows for everyone, then the march down.
    const Step walk[] = {{0, -16, 1}, {-23, 0, 2}, {0, 16, 2}};
    int x = 0, y = 0;
    for (const Step& s : walk) {
        g.StepFormation();
        x += s.dx;
        y += s.dy;
        ASSERT_EQ(g.Enemies().size(), start.size());
        for (size_t i = 0; i < start.size(); ++i) {
            EXPECT_EQ(g.Enemies()[i].x, start[i].x + x) << "enemy " << i;
            EXPECT_EQ(g.Enemies()[i].y, start[i].y + y) << "enemy " << i;
        }
        EXPECT_EQ(g.Phase(), s.phaseAfter);
    }
}

TEST(FlmrRules, SettingsClamps) {
    const struct {
        long speed, level, lives, enemies, anim;
        int16_t wantSpeed, wantLevel, wantLives, wantEnemies;
        bool wantAnim;
    } cases[] = {
        {4, 1, 3, 16, 1, 4, 1, 3, 16, true},
        {1, 8, 5, 1, 0, 1, 8, 5, 1, false},
        {10, 1, 1, 16, 7, 10, 1, 1, 16, true},
        {0, 0, 0, 0, 1, 4, 1, 3, 16, true},
        {11, 9, 6, 17, 1, 4, 1, 3, 16, true},
        {-5, -1, -3, 70000, 1, 4, 1, 3, 16, true},
    };
    for (const auto& c : cases) {
        ArcherySettings s = StandAloneSettings(c.speed, c.level, c.lives, c.enemies, c.anim);
        EXPECT_EQ(s.nSpeed, c.wantSpeed) << c.speed;
        EXPECT_EQ(s.nLevel, c.wantLevel) << c.level;
        EXPECT_EQ(s.nLives, c.wantLives) << c.lives;
        EXPECT_EQ(s.nEnemies, c.wantEnemies) << c.enemies;
        EXPECT_EQ(s.bAnimations, c.wantAnim);
    }
    const struct {
        int skill;
        int16_t level, speed;
    } tour[] = {{0, 1, 2}, {1, 3, 5}, {2, 3, 8}};
    for (const auto& t : tour) {
        ArcherySettings s = TourSettings(t.skill, true);
        EXPECT_EQ(s.nLevel, t.level);
        EXPECT_EQ(s.nSpeed, t.speed);
        EXPECT_EQ(s.nLives, 1);
        EXPECT_EQ(s.nEnemies, 16);
    }
}

TEST(FlmrRules, FormationStartsInListOrderAndShiftsWithTheLevel) {
    CArcheryGame g;
    ArcherySettings s = WithSpeed(4);
    s.nLevel = 3;
    s.nEnemies = 4;
    g.NewGame(s);
    g.StartGame();
    // Positions 0, 3, 2, 1 of formation 0, 46 px further left.
    const LayoutPoint want[] = {{273, 168}, {273, 360}, {273, 296}, {273, 232}};
    ASSERT_EQ(g.Enemies().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.Enemies()[i].x, want[i].x);
        EXPECT_EQ(g.Enemies()[i].y, want[i].y);
    }
    EXPECT_TRUE(g.Running());
    EXPECT_TRUE(g.Paused());
    EXPECT_EQ(g.Pacing(), 6 * 4 * 25);
    EXPECT_EQ(g.FrameMs(), 100);
}

TEST(FlmrRules, LastKillCompletesTheWaveAndTheTenthEasesTheStep) {
    Recorder r;
    CArcheryGame g(&r);
    StartInGap(g, WithSpeed(4));
    for (int wave = 1; wave <= 10; ++wave) {
        g.SetEnemies({{319, 110}});
        ASSERT_TRUE(g.FireArrow());
        for (int i = 0; i < 40 && !g.Arrows().empty(); ++i)
            g.StepShots();
        ASSERT_EQ(g.Wave(), wave);
        EXPECT_TRUE(g.Paused());
        g.NextWave();
        EXPECT_EQ(g.StepReduction(), wave < 10 ? 6 : 5) << "after wave " << wave;
        EXPECT_EQ(g.FormationIndex(), wave % 10);
        g.SetArcherY(115);
    }
    EXPECT_EQ(r.waves, 10);
}

TEST(FlmrRules, BoltOnTheArcherTakesALifeAndTheLastEndsTheGame) {
    Recorder r;
    r.random = 0;  // every move fires when it can
    CArcheryGame g(&r);
    g.NewGame(WithSpeed(4, 2));
    g.StartGame();
    g.SetArcherY(118);  // clear of the hay
    // One enemy whose bolt flies at y 130..139, straight at the archer.
    g.SetEnemies({{319, 118}, {401, 118}});
    for (int i = 0; i < 30 && r.lifeLost == 0; ++i)
        g.PlayFrame();
    ASSERT_EQ(r.lifeLost, 1);
    EXPECT_EQ(g.LivesLeft(), 1);
    EXPECT_EQ(r.regrouped, 1);
    EXPECT_TRUE(g.Bolts().empty());
    EXPECT_TRUE(g.Paused());
    EXPECT_TRUE(g.Running());
    g.Resume();
    for (int i = 0; i < 30 && r.lifeLost == 1; ++i)
        g.PlayFrame();
    ASSERT_EQ(r.lifeLost, 2);
    EXPECT_EQ(g.LivesLeft(), 0);
    EXPECT_FALSE(g.Running());
    EXPECT_EQ(g.Score(), 0);
}

TEST(FlmrRules, OptionBarsFollowTheirCodes) {
    const struct {
        const OptionBar* bar;
        int code, value, pos, want;
    } cases[] = {
        {&kSpeedBar, SCROLL_LINEUP, 1, 0, 1},        {&kSpeedBar, SCROLL_PAGEUP, 4, 0, 3},
        {&kSpeedBar, SCROLL_LINEDOWN, 10, 0, 10},    {&kLevelBar, SCROLL_PAGEDOWN, 7, 0, 8},
        {&kLivesBar, SCROLL_THUMBTRACK, 2, 4, 4},    {&kLivesBar, SCROLL_THUMBPOSITION, 2, 9, 5},
        {&kSpeedBar, SCROLL_TOP, 5, 0, 1},           {&kSpeedBar, SCROLL_BOTTOM, 5, 0, 10},
        {&kLevelBar, SCROLL_TOP, 5, 0, 8},           {&kLevelBar, SCROLL_BOTTOM, 5, 0, 1},
        {&kLivesBar, SCROLL_TOP, 2, 0, 5},           {&kLivesBar, SCROLL_BOTTOM, 2, 0, 1},
        {&kLevelBar, 8 /* the end of a scroll */, 3, 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollValue(*c.bar, c.code, c.value, c.pos), c.want) << "code " << c.code << " value " << c.value;
    EXPECT_STREQ(SpeedName(1), "Injured Snail");
    EXPECT_STREQ(SpeedName(4), "Old Gray Mare");
    EXPECT_STREQ(SpeedName(10), "Cheetah on Steroids");
    EXPECT_STREQ(SpeedName(11), "");
}

TEST(FlmrRules, NoticeLines) {
    char b[64];
    FormatLivesLeft(b, 1);
    EXPECT_STREQ(b, "You have 1 life left.");
    FormatLivesLeft(b, 4);
    EXPECT_STREQ(b, "You have 4 lives left.");
    FormatWaveCompleted(b, 3);
    EXPECT_STREQ(b, "Wave 3 completed.");
    FormatScoreAndLives(b, 2147483647, 2);  // the whole 32-bit range prints
    EXPECT_STREQ(b, "Score: 2147483647   Lives: 2");
    FormatFinalScore(b, 70000);
    EXPECT_STREQ(b, "Score: 70000.");
}

}  // namespace

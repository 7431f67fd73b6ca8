// The rules of the whack-the-animal game on a virtual clock of ticks,
// apart from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "whack.h"

namespace {

// A game with these settings, started and no longer waiting.
CWhackGame Started(int32_t optionCode = 0) {
    CWhackGame g;
    g.ApplyOptionCode(optionCode);
    g.NewGame();
    return g;
}

// Ticks until hole `k` comes up (the draw always picks it), then counts the
// ticks it stays up while the draws pick another hole.
TEST(TwkRules, ABeaverStaysUpForItsBeaverTime) {
    for (int beaver = 1; beaver <= 4; ++beaver) {
        SCOPED_TRACE(beaver);
        CWhackGame g = Started(beaver * 1000 + 5);  // unlimited: no end in the way
        TickResult first = g.Tick(2);
        EXPECT_EQ(first.popped, 2);
        int up = 0;
        while (g.IsUp(2) && up < 10) {
            ++up;
            TickResult t = g.Tick(2);  // a raised hole is not raised again
            EXPECT_EQ(t.popped, -1);
            if (!g.IsUp(2)) {
                EXPECT_EQ(t.wentDown, 1u << 2);
            }
        }
        EXPECT_EQ(up, beaver) << "ticks up";
    }
}

TEST(TwkRules, TheWatchMovesEveryTenTicksAndTheGameEndsAfterTwiceTheGameTime) {
    struct Case {
        int32_t code;
        int seconds;
    } cases[] = {{3001, 15}, {3002, 30}, {3003, 45}, {3004, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        CWhackGame g = Started(c.code);
        ASSERT_EQ(g.GameTime(), c.seconds);
        int moves = 0;
        for (int tick = 1; tick <= 2 * c.seconds; ++tick) {
            TickResult t = g.Tick(tick % 7);
            ASSERT_FALSE(t.gameOver) << tick;
            EXPECT_EQ(t.watchMoved, tick % 10 == 0) << tick;
            moves += t.watchMoved;
            EXPECT_EQ(t.watchCounter, tick / 10 - 1);
        }
        EXPECT_EQ(moves, c.seconds / 5);
        // The 60 s game shows the watch's last cel (13 cels, counter 11 + 1).
        EXPECT_LE(g.WatchCounter() + 1, 12);
        // One tick more is the end: every raised beaver goes down.
        unsigned raised = 0;
        for (int n = 0; n < kHoleCount; ++n) raised |= g.IsUp(n) ? 1u << n : 0;
        TickResult end = g.Tick(0);
        EXPECT_TRUE(end.gameOver);
        EXPECT_EQ(end.wentDown, raised);
        EXPECT_EQ(end.popped, -1);
        for (int n = 0; n < kHoleCount; ++n) EXPECT_FALSE(g.IsUp(n));
        EXPECT_TRUE(g.IsOver());
        // After the end ticks do nothing and strikes count for nothing.
        EXPECT_FALSE(g.Tick(1).counted);
        EXPECT_EQ(g.Whack(1), WHACK_NONE);
    }
}

TEST(TwkRules, AnUnlimitedGameNeverEndsAndKeepsTheWatchHidden) {
    CWhackGame g = Started(2000 + 7);  // any other game index is unlimited
    ASSERT_EQ(g.GameTime(), kUnlimitedGameTime);
    EXPECT_FALSE(g.WatchShown());
    for (int tick = 0; tick < 1000; ++tick) {
        TickResult t = g.Tick(tick % 7);
        ASSERT_TRUE(t.counted);
        ASSERT_FALSE(t.gameOver);
        ASSERT_FALSE(t.watchMoved);
    }
    EXPECT_EQ(g.Ticks(), 0);
    EXPECT_EQ(g.WatchCounter(), -1);
}

TEST(TwkRules, StrikesHitRaisedBeaversAndMissEmptyHoles) {
    CWhackGame g = Started(1000 + 5);  // beaver time 1: up for one tick
    g.Tick(4);
    ASSERT_TRUE(g.IsUp(4));
    EXPECT_EQ(g.Whack(3), WHACK_MISS);
    EXPECT_EQ(g.Whack(4), WHACK_HIT);
    EXPECT_FALSE(g.IsUp(4));
    EXPECT_EQ(g.Whack(4), WHACK_MISS);  // already struck
    EXPECT_EQ(g.Hits(), 1);
    // A beaver that has just gone down is a miss.
    g.Tick(6);
    ASSERT_TRUE(g.IsUp(6));
    TickResult t = g.Tick(6);
    ASSERT_EQ(t.wentDown, 1u << 6);
    EXPECT_EQ(g.Whack(6), WHACK_MISS);
    EXPECT_EQ(g.Score(), 1);
    EXPECT_EQ(g.Whack(-1), WHACK_NONE);
    EXPECT_EQ(g.Whack(kHoleCount), WHACK_NONE);
}

TEST(TwkRules, TheSeriesWaitsForTheFirstClickWithTheSkillsBeaverTime) {
    const int beaver[3] = {4, 3, 2};
    for (int skill = 0; skill < 3; ++skill) {
        CWhackGame g;
        g.ApplyOptionCode(1001);  // what a player chose before does not count
        g.SetupSeries(skill);
        g.NewGame();
        EXPECT_EQ(g.GameTime(), 30);
        EXPECT_EQ(g.BeaverTime(), beaver[skill]);
        ASSERT_TRUE(g.Waiting());
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(g.Tick(i).counted);
        EXPECT_EQ(g.Ticks(), 0);
        g.EndWait();
        EXPECT_EQ(g.Tick(3).popped, 3);
        EXPECT_EQ(g.Ticks(), 1);
    }
    CWhackGame alone;
    EXPECT_EQ(alone.GameTime(), 30);
    EXPECT_EQ(alone.BeaverTime(), 3);
    EXPECT_FALSE(alone.Waiting());
}

TEST(TwkRules, ANewGameClearsTheBoardAndTheScore) {
    CWhackGame g = Started(4004);
    g.Tick(0);
    g.Tick(5);
    ASSERT_EQ(g.Whack(0), WHACK_HIT);
    for (int i = 0; i < 200; ++i) g.Tick(1);
    ASSERT_TRUE(g.IsOver());
    g.Tick(0);
    EXPECT_EQ(g.NewGame(), 0u);  // the end took them all down
    EXPECT_FALSE(g.IsOver());
    EXPECT_EQ(g.Hits(), 0);
    EXPECT_EQ(g.Ticks(), 0);
    EXPECT_EQ(g.WatchCounter(), -1);
    g.Tick(2);
    g.Tick(5);
    EXPECT_EQ(g.NewGame(), (1u << 2) | (1u << 5));
}

TEST(TwkRules, OptionCodes) {
    struct Case {
        int32_t code;
        int beaver, seconds;
    } cases[] = {
        {1001, 1, 15}, {2002, 2, 30}, {3003, 3, 45}, {4004, 4, 60}, {4005, 4, 0},
        {2000, 2, 0}, {3999, 3, 0}, {1006, 1, 0},
    };
    for (const Case& c : cases) {
        CWhackGame g;
        g.ApplyOptionCode(c.code);
        EXPECT_EQ(g.BeaverTime(), c.beaver) << c.code;
        EXPECT_EQ(g.GameTime(), c.seconds) << c.code;
    }
    // Cancel changes nothing.
    CWhackGame g;
    g.ApplyOptionCode(4001);
    g.ApplyOptionCode(kOptionsCancelled);
    EXPECT_EQ(g.BeaverTime(), 4);
    EXPECT_EQ(g.GameTime(), 15);
}

// Every bar stepped from every index by every code; "Unlimited" is the game
// bar's index 5 both ways.
TEST(TwkRules, TheBarsStepFromEveryIndex) {
    struct Step {
        int code, pos;
        int delta;  // -1, +1, or 0 with pos taken
        bool thumb;
    } steps[] = {
        {BAR_LINEDOWN, 0, +1, false}, {BAR_PAGEDOWN, 0, +1, false}, {BAR_BOTTOM, 0, +1, false},
        {BAR_LINEUP, 0, -1, false},   {BAR_PAGEUP, 0, -1, false},   {BAR_TOP, 0, -1, false},
        {BAR_THUMBPOSITION, 2, 0, true}, {BAR_THUMBTRACK, 3, 0, true},
    };
    const int seconds[6] = {0, 15, 30, 45, 60, 0};
    for (int index = 1; index <= kGameIndexMax; ++index)
        for (const Step& s : steps) {
            CWhackOptions o(seconds[index], 3);
            ASSERT_EQ(o.GameIndex(), index);
            EXPECT_TRUE(o.ScrollGameTime(s.code, s.pos));
            int want = s.thumb ? s.pos : std::min(kGameIndexMax, std::max(1, index + s.delta));
            EXPECT_EQ(o.GameIndex(), want) << "from " << index << " code " << s.code;
            EXPECT_EQ(o.BeaverIndex(), 3);
            CWhackGame g;
            g.ApplyOptionCode(o.Code());
            EXPECT_EQ(g.GameTime(), seconds[want]) << "from " << index << " code " << s.code;
        }
    for (int index = 1; index <= kBeaverIndexMax; ++index)
        for (const Step& s : steps) {
            CWhackOptions o(45, index);
            EXPECT_TRUE(o.ScrollBeaverTime(s.code, s.pos));
            int want = s.thumb ? s.pos : std::min(kBeaverIndexMax, std::max(1, index + s.delta));
            EXPECT_EQ(o.BeaverIndex(), want) << "from " << index << " code " << s.code;
            EXPECT_EQ(o.Code(), want * 1000 + 3);
        }
    CWhackOptions o(30, 2);
    EXPECT_FALSE(o.ScrollGameTime(BAR_ENDSCROLL, 0));
    EXPECT_EQ(o.Code(), 2002);
}

TEST(TwkRules, OkOnAnUnlimitedGameKeepsItUnlimited) {
    CWhackOptions o(kUnlimitedGameTime, 4);
    EXPECT_EQ(o.GameIndex(), 5);
    EXPECT_STREQ(o.GameTimeText(), "Unlimited");
    CWhackGame g;
    g.ApplyOptionCode(o.Code());
    EXPECT_EQ(g.GameTime(), kUnlimitedGameTime);
    // One step down from "Unlimited" is 60 s, not 15.
    o.ScrollGameTime(BAR_LINEUP, 0);
    EXPECT_STREQ(o.GameTimeText(), "60");
}

TEST(TwkRules, BarTexts) {
    const char* game[] = {"15", "30", "45", "60", "Unlimited"};
    const char* beaver[] = {".5", "1", "1.5", "2"};
    for (int i = 1; i <= 5; ++i) EXPECT_STREQ(CWhackOptions(i * 15 % 75, 1).GameTimeText(), game[i - 1]);
    for (int i = 1; i <= 4; ++i) EXPECT_STREQ(CWhackOptions(30, i).BeaverTimeText(), beaver[i - 1]);
}

TEST(TwkRules, HolesUnderPoints) {
    for (int n = 0; n < kHoleCount; ++n) {
        const LayoutRect& r = twk::kHoleRect[n];
        EXPECT_EQ(twk::HoleAt(r.left, r.top), n);
        EXPECT_EQ(twk::HoleAt(r.right - 1, r.bottom - 1), n);
        EXPECT_EQ(twk::HoleAt(r.CenterX(), r.CenterY()), n);
        EXPECT_NE(twk::HoleAt(r.right, r.top), n);
    }
    EXPECT_EQ(twk::HoleAt(10, 30), -1);
}

TEST(TwkRules, ScoreLine) {
    char line[32];
    FormatScore(line, 0);
    EXPECT_STREQ(line, "Score:  0");
    FormatScore(line, 70000);  // past 16 bits
    EXPECT_STREQ(line, "Score:  70000");
}

}  // namespace

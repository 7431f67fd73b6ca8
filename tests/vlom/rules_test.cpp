// The rules of the dice-and-doors game, apart from the window.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "doors.h"

namespace {

// A game whose only open doors are the given ones (the others were closed in
// earlier throws), with the dice on the table.
CDoorsGame GameWithOpen(const std::vector<int>& open, int left = 0, int right = 0) {
    return CDoorsGame(open, left, right);
}

struct TotalCase {
    std::vector<int> open;
    int total;
    bool makeable;
};

TEST(VlomRules, CanMakeTotal) {
    const TotalCase cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 12, true},
        {{1, 2, 5}, 9, false},  // 1 + 2 + 5 = 8
        {{1, 2, 5}, 8, true},   // all three
        {{1, 2, 5}, 7, true},   // a pair
        {{1, 2, 5}, 4, false},
        {{4, 5, 6}, 15, true},
        {{4, 5, 6}, 14, false},
        {{9}, 9, true},
        {{9}, 3, false},
        {{}, 0, false},  // no open door makes nothing, not even 0
        {{}, 7, false},
        {{1, 2, 3}, 7, false},
        {{2, 3, 4, 8}, 17, true},  // 2 + 3 + 4 + 8
        {{2, 3, 4, 8}, 16, false},
    };
    for (const TotalCase& c : cases) {
        CDoorsGame g = GameWithOpen(c.open);
        EXPECT_EQ(g.CanMakeTotal(c.total), c.makeable) << "total " << c.total << " with " << c.open.size() << " open";
    }
}

TEST(VlomRules, DoorsClosedDuringTheThrowDoNotCountAsOpen) {
    CDoorsGame g = GameWithOpen({3, 4, 5}, 5, 0);
    ASSERT_EQ(g.ClickDoor(5), DOOR_CLOSES);
    EXPECT_EQ(g.Door(5), DOOR_CLOSED_NOW);
    EXPECT_FALSE(g.CanMakeTotal(5));
    EXPECT_TRUE(g.CanMakeTotal(7));
}

// One click of a throw: the door, what it did, whether the doors closed
// during the throw then add up to it, and the running sum after it.
struct Click {
    int door;
    DoorMove move;
    bool matched;
    int sum_after;
};

TEST(VlomRules, DoorClicksOnAThrowOfSeven) {
    // A throw of 11 before this one closed doors 9 and 2 and left its sum.
    CDoorsGame g;
    g.StartGame(5, 6);
    ASSERT_EQ(g.ClickDoor(9), DOOR_CLOSES);
    ASSERT_EQ(g.ClickDoor(2), DOOR_CLOSES);
    ASSERT_TRUE(g.ThrowMatched());
    g.CloseThrow();
    ASSERT_EQ(g.LandThrow(3, 4), THROW_MAKEABLE);
    ASSERT_EQ(g.RunningSum(), 11);  // left over from the throw before
    const Click clicks[] = {
        {3, DOOR_CLOSES, false, 3},   // the first door of the throw starts the sum from 0
        {4, DOOR_CLOSES, true, 7},    // 3 + 4 is the throw
        {5, DOOR_REFUSED, true, 7},   // 12 would pass the throw: refused, the sum stays
        {2, DOOR_STAYS_SHUT, true, 7},  // closed in the throw before
        {4, DOOR_OPENS, false, 3},    // opening door 4 again takes it away
        {1, DOOR_CLOSES, false, 4},
        {1, DOOR_OPENS, false, 3},
        {4, DOOR_CLOSES, true, 7},
    };
    for (const Click& c : clicks) {
        EXPECT_EQ(g.ClickDoor(c.door), c.move) << "door " << c.door;
        EXPECT_EQ(g.ThrowMatched(), c.matched) << "door " << c.door;
        EXPECT_EQ(g.RunningSum(), c.sum_after) << "door " << c.door;
        EXPECT_FALSE(g.NewThrow());
    }
    EXPECT_EQ(g.Door(3), DOOR_CLOSED_NOW);
    EXPECT_EQ(g.Door(4), DOOR_CLOSED_NOW);
    EXPECT_EQ(g.Door(5), DOOR_OPEN);
}

TEST(VlomRules, ANewThrowClosesTheDoorsForGoodAndStartsTheSumAgain) {
    CDoorsGame g;
    g.StartGame(1, 1);
    ASSERT_EQ(g.ClickDoor(2), DOOR_CLOSES);
    ASSERT_TRUE(g.ThrowMatched());
    g.CloseThrow();
    EXPECT_EQ(g.Door(2), DOOR_CLOSED_EARLIER);
    EXPECT_TRUE(g.NewThrow());
    g.LandThrow(1, 0);
    EXPECT_EQ(g.ClickDoor(1), DOOR_CLOSES);
    EXPECT_EQ(g.RunningSum(), 1);  // not 2 + 1
    EXPECT_TRUE(g.ThrowMatched());
}

struct OneDieCase {
    std::vector<int> open;
    bool one_die;
};

TEST(VlomRules, OneDieOnceNoTotalFromSevenToTwelveCanBeMade) {
    const OneDieCase cases[] = {
        {{1, 2, 3}, true},
        {{1, 2, 4}, false},  // 7
        {{1, 5}, true},      // 6 at most
        {{6}, true},
        {{3, 4}, false},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {{9}, false},       // 9 alone
        {{2, 4, 6}, false},  // 8, 10, 12
        {{}, true},
    };
    for (const OneDieCase& c : cases) {
        CDoorsGame g = GameWithOpen(c.open);
        EXPECT_EQ(g.OneDieRuleApplies(), c.one_die) << c.open.size() << " open";
    }
}

TEST(VlomRules, ThreeUndoableThrowsInARowLose) {
    // Doors 1, 2 and 5 open: 9 cannot be made, 8 can.
    CDoorsGame g = GameWithOpen({1, 2, 5});
    struct Step {
        int left, right;
        ThrowOutcome outcome;
        int undoable;
    };
    const Step steps[] = {
        {4, 5, THROW_UNDOABLE, 1},
        {6, 3, THROW_UNDOABLE, 2},
        {4, 4, THROW_MAKEABLE, 0},  // a throw that can be made starts the count again
        {5, 4, THROW_UNDOABLE, 1},
        {6, 6, THROW_UNDOABLE, 2},
        {5, 5, THROW_LOST, 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(g.LandThrow(s.left, s.right), s.outcome) << s.left << "+" << s.right;
        EXPECT_EQ(g.Undoable(), s.undoable);
        // After an undoable throw the next one follows by itself: the dice
        // click that brings it must pass.
        EXPECT_EQ(g.ThrowMatched(), s.outcome != THROW_MAKEABLE);
    }
    EXPECT_EQ(g.OpenDoorSum(), 8);
}

TEST(VlomRules, ScoreIsTheSumOfTheOpenDoors) {
    struct Case {
        std::vector<int> open;
        int score;
        const char* points;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, "0 points out of 45."},
        {{4, 5, 6}, 15, "30 points out of 45."},
        {{3, 4, 5, 7, 8, 9}, 36, "9 points out of 45."},
        {{1, 2, 3, 4, 5, 6, 7, 9}, 37, "8 points out of 45."},
        {{2, 3, 4, 5, 6, 7, 8, 9}, 44, "1 point  out of 45."},
        {{}, 0, "45 points out of 45."},
    };
    for (const Case& c : cases) {
        CDoorsGame g = GameWithOpen(c.open);
        EXPECT_EQ(g.OpenDoorSum(), c.score);
        EXPECT_EQ(g.AnyDoorOpen(), !c.open.empty());
        char text[64];
        FormatPoints(text, g.OpenDoorSum());
        EXPECT_STREQ(text, c.points);
    }
    // A door closed during the current throw is closed: it does not count.
    CDoorsGame g = GameWithOpen({4, 5, 6}, 6, 0);
    ASSERT_EQ(g.ClickDoor(6), DOOR_CLOSES);
    EXPECT_EQ(g.OpenDoorSum(), 9);
}

TEST(VlomRules, ClosingTheLastDoorWithTheExactSumWins) {
    // Door 4 alone: one die, a throw of 4.
    CDoorsGame g = GameWithOpen({4}, 4, 2);
    EXPECT_TRUE(g.OneDie());
    EXPECT_EQ(g.Throw(), 4);
    EXPECT_FALSE(g.IsWon());
    ASSERT_EQ(g.ClickDoor(4), DOOR_CLOSES);
    EXPECT_TRUE(g.IsWon());
    EXPECT_EQ(g.OpenDoorSum(), 0);
}

TEST(VlomRules, ThrowsLeftText) {
    char text[64];
    FormatThrowsLeft(text, 1);
    EXPECT_STREQ(text, "Only 2 throws left.");
    FormatThrowsLeft(text, 2);
    EXPECT_STREQ(text, "Only 1 throw  left.");
}

TEST(VlomRules, DieTakesTheHighPartOfTheProduct) {
    const int cases[][2] = {{0, 1}, {5461, 1}, {5462, 2}, {16384, 4}, {27306, 5}, {27307, 6}, {32767, 6}};
    for (const auto& c : cases) EXPECT_EQ(DieFromRand(c[0]), c[1]) << c[0];
}

}  // namespace

// The rules of the sea-battle game, apart from the window.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "battle.h"

using namespace shoal;

namespace {

// The classic 15-bit generator, seeded per test.
unsigned g_next = 1;
int ClassicRand() {
    g_next = g_next * 214013u + 2531011u;
    return int((g_next >> 16) & 0x7FFF);
}

// A generator that answers a script, then the classic generator.
std::vector<int> g_script;
size_t g_at = 0;
int ScriptedRand() { return g_at < g_script.size() ? g_script[g_at++] : ClassicRand(); }
void Script(std::initializer_list<int> values) {
    g_script = values;
    g_at = 0;
}

struct Placement {
    int fish, row, col;
    bool turned;
};

// Places a fish as the player does: picks it up where it lies, turns it in
// the hand when asked, and lets go so that its top-left point lands on the
// cell's point.
void Drag(CShoalBattle& b, const Placement& p) {
    LayoutRect box = b.FishBox(p.fish);
    ASSERT_EQ(b.PickUp(box.CenterX(), box.CenterY()), p.fish);
    if (b.FishTurned(p.fish) != p.turned) {
        ASSERT_TRUE(b.TurnAt(0, 0).bTurnChanged);
    }
    LayoutPoint size = FishPictureSize(p.fish, p.turned);
    LayoutPoint at = kPlayerCell[p.row][p.col];
    PlaceResult r = b.Drop(at.x + size.x / 2, at.y + size.y / 2);
    ASSERT_EQ(r.nFish, p.fish);
    ASSERT_TRUE(r.bFits) << "fish " << p.fish << " at " << p.row << "," << p.col;
}

// A battle under way: the player's fish where given, the player to shoot
// first unless asked otherwise.
void StartBattle(CShoalBattle& b, std::initializer_list<Placement> fleet, int difficulty = DIFFICULTY_HEFTY,
                 bool playerFirst = true) {
    b.ApplySettings(difficulty, playerFirst ? 1 : 0);
    b.NewGame();
    for (const Placement& p : fleet) Drag(b, p);
    ASSERT_TRUE(b.EndPlacing());
}

// The bottom rows and the corner (0,0) hold the fleet in most tests, away
// from the middle where the computer's searches are tried.
const std::initializer_list<Placement> kLowFleet = {
    {0, 0, 0, false}, {1, 7, 5, false}, {2, 6, 3, false}, {3, 5, 0, true},
};

TEST(ShoalRules, ComputerPlacementStaysInTheGridWithoutOverlap) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        g_next = seed;
        CShoalBattle b(ClassicRand);
        b.NewGame();
        int marked = 0;
        for (int i = 0; i < kGridCells; ++i) {
            uint8_t v = b.ComputerCell(i);
            if (v == 0) continue;
            ++marked;
            ASSERT_TRUE(v == 2 || v == 4 || v == 8 || v == 16) << "seed " << seed << " cell " << i;
        }
        ASSERT_EQ(marked, 2 + 3 + 4 + 6) << "seed " << seed;
        for (int f = 0; f < kFishCount; ++f) {
            const FishRecord& rec = b.ComputerFleet(f);
            ASSERT_EQ(ShapeSize(rec), ShapeSize(kFishTemplates[f]));
            ASSERT_EQ(rec.nHitsLeft, kFishTemplates[f].nHitsLeft);
            // The record's cells are the template's shifted by one offset,
            // lying or turned.
            int dr = rec.cell[0][0] - kFishTemplates[f].cell[0][0], dc = rec.cell[0][1] - kFishTemplates[f].cell[0][1];
            int tr = rec.cell[0][0] - kFishTemplates[f].cell[0][1], tc = rec.cell[0][1] - kFishTemplates[f].cell[0][0];
            bool lying = true, turned = true;
            for (int k = 0; k < ShapeSize(rec); ++k) {
                int r = rec.cell[k][0], c = rec.cell[k][1];
                ASSERT_TRUE(r >= 0 && r < 8 && c >= 0 && c < 8) << "seed " << seed;
                ASSERT_EQ(b.ComputerCell(CellOf(r, c)), FishMark(f)) << "seed " << seed;
                lying = lying && r == kFishTemplates[f].cell[k][0] + dr && c == kFishTemplates[f].cell[k][1] + dc;
                turned = turned && r == kFishTemplates[f].cell[k][1] + tr && c == kFishTemplates[f].cell[k][0] + tc;
            }
            ASSERT_TRUE(lying || turned) << "seed " << seed << " fish " << f;
        }
    }
}

TEST(ShoalRules, FishFitsOnlyOnACellPointWithRoomInTheGrid) {
    CShoalBattle b(ClassicRand);
    b.NewGame();
    Drag(b, {1, 0, 0, false});  // fish 1 on (0,0) (0,1) (0,2)
    struct Case {
        int fish, x, y;
        bool turned, fits;
    };
    const Case cases[] = {
        {0, 82, 203, false, false},   // on fish 1
        {1, 82, 203, false, true},    // its own cells count as free
        {0, 168, 203, false, true},   // (0,3) (0,4)
        {0, 281, 203, false, false},  // (0,7): the tail leaves the grid
        {0, 281, 203, true, true},    // turned: (0,7) (1,7)
        {0, 41, 414, true, false},    // (7,0) turned: leaves at the bottom
        {3, 224, 203, false, true},   // (0,5)..(1,7)
        {3, 252, 203, false, false},
        {3, 275, 414, false, false},
        {3, 245, 381, true, false},   // rows 6..8
        {3, 246, 315, true, true},    // rows 4..6, columns 6..7
        {2, 83, 203, false, false},   // one pixel off the table
        {2, 0, 0, false, false},
        {2, 92, 166, false, false},   // its starting place is not on the grid
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.FishFits(c.fish, c.x, c.y, c.turned), c.fits) << "fish " << c.fish << " at " << c.x << "," << c.y;
}

TEST(ShoalRules, SnapTakesTheNearestRowThenTheNearestColumn) {
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {
        {82, 203, 0},     {95, 210, 0},
        {96, 203, 0},     // halfway between columns 0 and 1: the first
        {97, 203, 1},     {-100, -100, 0}, {1000, 1000, 63},
        {90, 240, 8},     // row 1 (230), then column 0 (77) of that row
        {95, 240, 9},     // column 1 (106)
        {44, 399, 56},    // nearer row 7 (414) than row 6 (381)
        {277, 330, 39},   // row 4, column 7
    };
    for (const Case& c : cases) EXPECT_EQ(CShoalBattle::SnapCell(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(ShoalRules, DroppingAndTurningTheFish) {
    CShoalBattle b(ClassicRand);
    b.NewGame();
    EXPECT_TRUE(b.AnyFishAtStart());
    Drag(b, {0, 1, 1, false});
    EXPECT_EQ(b.PlayerCell(CellOf(1, 1)), 2);
    EXPECT_EQ(b.PlayerCell(CellOf(1, 2)), 2);
    EXPECT_EQ(b.FishPlace(0).x, 106);
    EXPECT_EQ(b.FishPlace(0).y, 230);

    // Fish 1, turned in the hand and dropped onto fish 0, goes back to its
    // starting place the way it was picked up.
    LayoutRect box = b.FishBox(1);
    ASSERT_EQ(b.PickUp(box.left + 5, box.top + 5), 1);
    EXPECT_EQ(b.PickUp(box.left + 5, box.top + 5), -1);  // one fish at a time
    PlaceResult turned = b.TurnAt(0, 0);
    EXPECT_EQ(turned.nFish, 1);
    EXPECT_TRUE(b.FishTurned(1));
    // The turned picture keeps the old centre: (176, 178) for 72 x 25.
    EXPECT_EQ(b.FishBox(1).CenterX(), 176);
    EXPECT_EQ(b.FishBox(1).CenterY(), 178);
    LayoutPoint size = FishPictureSize(1, true);
    PlaceResult back = b.Drop(110 + size.x / 2, 230 + size.y / 2);
    EXPECT_FALSE(back.bFits);
    EXPECT_TRUE(back.bTurnChanged);
    EXPECT_FALSE(b.FishTurned(1));
    EXPECT_TRUE(b.FishAtStart(1));
    EXPECT_EQ(b.HeldFish(), -1);

    // A fish at its starting place does not turn; one on the grid turns in
    // its cell when the turned shape fits there.
    EXPECT_EQ(b.TurnAt(box.left + 5, box.top + 5).nFish, -1);
    PlaceResult onGrid = b.TurnAt(115, 235);
    EXPECT_EQ(onGrid.nFish, 0);
    EXPECT_TRUE(b.FishTurned(0));
    EXPECT_EQ(b.PlayerCell(CellOf(1, 2)), 0);
    EXPECT_EQ(b.PlayerCell(CellOf(2, 1)), 2);
    // Fish 1 lying on (1,2)..(1,4): fish 0 cannot lie down again.
    Drag(b, {1, 1, 2, false});
    EXPECT_EQ(b.TurnAt(115, 235).nFish, -1);
    EXPECT_TRUE(b.FishTurned(0));

    // Placing ends only once no fish is left at its starting place.
    EXPECT_FALSE(b.EndPlacing());
    Drag(b, {2, 5, 5, false});
    EXPECT_FALSE(b.EndPlacing());
    Drag(b, {3, 4, 0, true});  // (4,0)..(6,1)
    ASSERT_TRUE(b.EndPlacing());
    EXPECT_FALSE(b.Placing());
    EXPECT_TRUE(b.Shooting());
    EXPECT_EQ(b.ShotsLeft(), 4);
    // The fleet takes the absolute cells, turned shapes swapped.
    const FishRecord& f0 = b.PlayerFleet(0);
    EXPECT_EQ(f0.cell[0][0], 1);
    EXPECT_EQ(f0.cell[0][1], 1);
    EXPECT_EQ(f0.cell[1][0], 2);
    EXPECT_EQ(f0.cell[1][1], 1);
    const FishRecord& f3 = b.PlayerFleet(3);
    EXPECT_EQ(f3.cell[0][0], 5);  // template (0,1) turned: (1,0) + (4,0)
    EXPECT_EQ(f3.cell[0][1], 0);
    EXPECT_EQ(f3.cell[5][0], 6);  // template (1,2) turned: (2,1) + (4,0)
    EXPECT_EQ(f3.cell[5][1], 1);
    EXPECT_EQ(b.PlayerCell(CellOf(6, 1)), 16);
    EXPECT_EQ(b.PickUp(115, 235), -1);  // no more placing
}

TEST(ShoalRules, ComputerCellUnderAPoint) {
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {
        {324, 203, 0},  {352, 229, 0},  {353, 229, 1},  {400, 229, 2},
        {323, 203, -1},  // inside the area, left of column 0
        {330, 201, -1},  // above the area
        {559, 441, 62}, {560, 441, 63}, {597, 441, 63},
        {598, 300, -1}, {560, 442, -1},  // the area's right and bottom edges are outside
        {326, 344, 40}, {325, 344, -1},  // row 5 starts at x 326
    };
    for (const Case& c : cases) EXPECT_EQ(CShoalBattle::ComputerCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

// The cells of one of the computer's fish, and one open-water cell.
std::vector<int> ComputerFishCells(const CShoalBattle& b, int fish) {
    std::vector<int> cells;
    const FishRecord& rec = b.ComputerFleet(fish);
    for (int k = 0; k < ShapeSize(rec); ++k) cells.push_back(CellOf(rec.cell[k][0], rec.cell[k][1]));
    return cells;
}
int OpenComputerCell(const CShoalBattle& b) {
    for (int i = 0; i < kGridCells; ++i)
        if (b.ComputerCell(i) == 0) return i;
    return -1;
}

TEST(ShoalRules, PlayerShotsAndTheSalvo) {
    g_next = 7;
    CShoalBattle b(ClassicRand);
    StartBattle(b, kLowFleet);
    ASSERT_TRUE(b.PlayerTurn());
    ASSERT_EQ(b.ShotsLeft(), 4);
    int water = OpenComputerCell(b);
    EXPECT_EQ(b.PlayerShot(water).kind, SHOT_MISS);
    EXPECT_EQ(b.ComputerCell(water), 1);
    EXPECT_EQ(b.ShotsLeft(), 3);
    // A cell shot at before, or no cell, uses no shot.
    EXPECT_EQ(b.PlayerShot(water).kind, SHOT_REFUSED);
    EXPECT_EQ(b.PlayerShot(-1).kind, SHOT_REFUSED);
    EXPECT_EQ(b.ShotsLeft(), 3);

    std::vector<int> fish0 = ComputerFishCells(b, 0);
    ShotResult hit = b.PlayerShot(fish0[0]);
    EXPECT_EQ(hit.kind, SHOT_HIT);
    EXPECT_EQ(hit.nFish, 0);
    EXPECT_EQ(b.ComputerCell(fish0[0]), 3);
    ShotResult sunk = b.PlayerShot(fish0[1]);
    EXPECT_EQ(sunk.kind, SHOT_SUNK);
    EXPECT_FALSE(sunk.bBattleOver);
    EXPECT_EQ(b.ComputerAfloat(), 3);
    EXPECT_EQ(b.ShotsLeft(), 1);  // the turn's four shots were counted at its start
    EXPECT_TRUE(b.BothSidesAboveTwo());
    EXPECT_EQ(b.PlayerShot(OpenComputerCell(b)).kind, SHOT_MISS);
    EXPECT_FALSE(b.PlayerTurn());
    EXPECT_EQ(b.PlayerShot(OpenComputerCell(b)).kind, SHOT_REFUSED);

    // The computer fires one shot per fish it has left.
    EXPECT_EQ(b.BeginComputerTurn(), 3);
    b.EndComputerTurn();
    EXPECT_TRUE(b.PlayerTurn());
    EXPECT_EQ(b.ShotsLeft(), 4);
}

TEST(ShoalRules, SinkingTheLastComputerFishWins) {
    g_next = 99;
    CShoalBattle b(ClassicRand);
    StartBattle(b, kLowFleet);
    ShotResult last;
    for (int f = 0; f < kFishCount; ++f)
        for (int cell : ComputerFishCells(b, f)) {
            if (!b.PlayerTurn()) {
                b.BeginComputerTurn();
                b.EndComputerTurn();
            }
            last = b.PlayerShot(cell);
            ASSERT_NE(last.kind, SHOT_REFUSED);
        }
    EXPECT_EQ(last.kind, SHOT_SUNK);
    EXPECT_TRUE(last.bBattleOver);
    EXPECT_TRUE(b.BattleWon());
    EXPECT_FALSE(b.Shooting());
    EXPECT_FALSE(b.PlayerTurn());
    EXPECT_EQ(b.ComputerShot().kind, SHOT_REFUSED);
    EXPECT_FALSE(b.BothSidesAboveTwo());
}

TEST(ShoalRules, ASunkFishLeavesOpenWaterShotAt) {
    CShoalBattle b(ClassicRand);
    StartBattle(b, kLowFleet);
    ShotResult r = b.ComputerShotAt(CellOf(0, 0));
    EXPECT_EQ(r.kind, SHOT_HIT);
    EXPECT_TRUE(b.Hunting());
    EXPECT_EQ(b.PlayerCell(CellOf(0, 0)), 3);
    EXPECT_EQ(b.FindAnchor(), CellOf(0, 0));
    // The same cell again is refused: no second hit for one hole.
    EXPECT_EQ(b.ComputerShotAt(CellOf(0, 0)).kind, SHOT_REFUSED);
    EXPECT_EQ(b.PlayerFleet(0).nHitsLeft, 1);
    r = b.ComputerShotAt(CellOf(0, 1));
    EXPECT_EQ(r.kind, SHOT_SUNK);
    EXPECT_EQ(r.nFish, 0);
    EXPECT_FALSE(b.Hunting());
    EXPECT_EQ(b.PlayerCell(CellOf(0, 0)), 1);
    EXPECT_EQ(b.PlayerCell(CellOf(0, 1)), 1);
    EXPECT_EQ(b.PlayerAfloat(), 3);
    EXPECT_EQ(b.FindAnchor(), -1);  // no hit on a fish afloat is left
    b.EndComputerTurn();
    EXPECT_EQ(b.ShotsLeft(), 3);
}

TEST(ShoalRules, RandomTargetSkipsCellsWithoutAChance) {
    CShoalBattle b(ScriptedRand);
    StartBattle(b, kLowFleet, DIFFICULTY_WIMPY);
    // Open water shot at all round (3,3), and below and right of (0,7).
    for (int cell : {CellOf(2, 3), CellOf(4, 3), CellOf(3, 2), CellOf(3, 4), CellOf(1, 7), CellOf(0, 6)})
        ASSERT_EQ(b.ComputerShotAt(cell).kind, SHOT_MISS);
    EXPECT_EQ(b.NeighbourScore(CellOf(3, 3)), 0);
    EXPECT_EQ(b.NeighbourScore(CellOf(0, 7)), 2);  // its two outside neighbours
    Script({3, 3, 3, 2, 0, 7});
    EXPECT_EQ(b.RandomTarget(), CellOf(0, 7));  // (3,3) has no chance, (3,2) was shot
    Script({11, 19, 5, 5});                     // 11 mod 8, 19 mod 8
    EXPECT_EQ(b.ChooseTarget(), CellOf(5, 5));  // (3,3) again, then (5,5)
}

TEST(ShoalRules, HuntTargetAfterAHitInTheCorner) {
    CShoalBattle b(ClassicRand);
    // Fish 1 turned on (5,7) (6,7) (7,7).
    StartBattle(b, {{0, 0, 0, false}, {1, 5, 7, true}, {2, 0, 3, false}, {3, 2, 0, false}}, DIFFICULTY_AVERAGE);
    ASSERT_EQ(b.ComputerShotAt(CellOf(7, 7)).kind, SHOT_HIT);
    ASSERT_TRUE(b.Hunting());
    EXPECT_EQ(b.ChooseTarget(), CellOf(6, 7));
    // Below and right of (7,7) fall back onto its own row or column, which
    // has been shot: each search from (7,7) takes the first cell left.
    struct Step {
        int row, col;  // the target from (7,7)
        ShotKind kind;
    };
    const Step steps[] = {
        {6, 7, SHOT_HIT},   // (8,7) -> (7,7) shot; (6,7)
        {7, 6, SHOT_MISS},  // (7,8) -> (7,7); (7,6)
        {6, 6, SHOT_MISS},  // (8,8) -> (7,7); (6,6)
        {5, 7, SHOT_SUNK},  // distance 2 in the same order: (9,7) -> (7,7); (5,7)
    };
    for (const Step& s : steps) {
        int target = b.HuntTarget(7, 7);
        ASSERT_EQ(target, CellOf(s.row, s.col));
        EXPECT_EQ(b.ComputerShotAt(target).kind, s.kind);
        // At this difficulty every hit moves the hunt on.
        if (s.kind == SHOT_HIT) {
            EXPECT_EQ(CellOf(b.LastHitRow(), b.LastHitCol()), target);
        }
    }
    EXPECT_FALSE(b.Hunting());
}

TEST(ShoalRules, HuntTargetWithEverythingAroundShotFallsBackToRandom) {
    CShoalBattle b(ScriptedRand);
    StartBattle(b, kLowFleet, DIFFICULTY_AVERAGE);
    // Every cell within two of (2,4) along the eight directions is shot.
    for (int d = 1; d <= 2; ++d)
        for (auto [dr, dc] : std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}})
            {
                ASSERT_EQ(b.ComputerShotAt(CellOf(2 + d * dr, 4 + d * dc)).kind, SHOT_MISS);
            }
    Script({6, 6});
    EXPECT_EQ(b.HuntTarget(2, 4), CellOf(6, 6));
}

TEST(ShoalRules, FleetTargetFollowsAHitOnTheLargestFish) {
    // Fish 3 lying on (3,3)..(4,5) is hit at (3,4). Open water shot at on
    // (2,4), (3,2), (3,6) and (5,4) rules out every other placement of it
    // through the hit, so whichever pass comes first the computer aims at
    // the cell of that placement with the best neighbours: (4,4) comes
    // first of the equal ones in the fish's record order.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        g_next = seed;
        CShoalBattle b(ClassicRand);
        StartBattle(b, {{0, 0, 0, false}, {1, 7, 0, false}, {2, 6, 6, false}, {3, 3, 3, false}});
        for (int cell : {CellOf(2, 4), CellOf(3, 2), CellOf(3, 6), CellOf(5, 4)})
            ASSERT_EQ(b.ComputerShotAt(cell).kind, SHOT_MISS);
        ASSERT_EQ(b.ComputerShotAt(CellOf(3, 4)).kind, SHOT_HIT);
        EXPECT_EQ(b.ChooseTarget(), CellOf(4, 4)) << "seed " << seed;
    }
    // Without the misses, the target still lies in some placement of the
    // fish through the hit that avoids known open water.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        g_next = seed;
        CShoalBattle b(ClassicRand);
        StartBattle(b, {{0, 0, 0, false}, {1, 7, 0, false}, {2, 6, 6, false}, {3, 3, 3, false}});
        ASSERT_EQ(b.ComputerShotAt(CellOf(2, 2)).kind, SHOT_MISS);
        ASSERT_EQ(b.ComputerShotAt(CellOf(3, 4)).kind, SHOT_HIT);
        int target = b.ChooseTarget();
        int dr = target / 8 - 3, dc = target % 8 - 4;
        EXPECT_TRUE(dr >= -2 && dr <= 2 && dc >= -2 && dc <= 2) << "seed " << seed << " target " << target;
        EXPECT_NE(target, CellOf(2, 2));
        EXPECT_EQ(b.PlayerCell(target) & kShotBit, 0) << "seed " << seed;
    }
}

TEST(ShoalRules, FleetTargetWithoutHitsAimsWhereTheLargestFishFits) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        g_next = seed;
        CShoalBattle b(ClassicRand);
        StartBattle(b, kLowFleet);
        // Open water shot at in rows 0..2 leaves no room for the 2 x 3 fish
        // there; nothing has been hit.
        for (int c = 2; c < 8; ++c)
            for (int r = 0; r < 3; ++r) ASSERT_EQ(b.ComputerShotAt(CellOf(r, c)).kind, SHOT_MISS);
        ASSERT_EQ(b.FindAnchor(), -1);
        int target = b.ChooseTarget();
        ASSERT_GE(target, 0);
        EXPECT_EQ(b.PlayerCell(target) & kShotBit, 0);
        EXPECT_TRUE(b.FleetFishFits(3, target)) << "seed " << seed << " target " << target;
    }
}

TEST(ShoalRules, TheFallbackNeverShootsACellTwice) {
    // Every fish of the player sunk: no placement counts, and the old
    // fallback, cell 0, has been shot at.
    CShoalBattle b(ClassicRand);
    StartBattle(b, kLowFleet);
    for (int f = 0; f < kFishCount; ++f)
        for (int k = 0; k < ShapeSize(b.PlayerFleet(f)); ++k)
            b.ComputerShotAt(CellOf(b.PlayerFleet(f).cell[k][0], b.PlayerFleet(f).cell[k][1]));
    ASSERT_TRUE(b.BattleLost());
    ASSERT_EQ(b.PlayerCell(0), 1);
    for (int i = 0; i < 20; ++i) {
        int target = b.FleetTarget();
        ASSERT_GE(target, 0);
        EXPECT_EQ(b.PlayerCell(target) & kShotBit, 0) << target;
    }
    EXPECT_EQ(b.ComputerShot().kind, SHOT_REFUSED);  // the battle is over
}

TEST(ShoalRules, SettingsAndSkill) {
    struct Case {
        int level, first;
        int difficulty;
        bool playerFirst;
    };
    const Case stored[] = {{0, 0, 0, false}, {1, 1, 1, true}, {2, 5, 2, true}, {3, 0, 2, false}, {-1, 0, 2, false}};
    for (const Case& c : stored) {
        CShoalBattle b;
        b.ApplySettings(c.level, c.first);
        EXPECT_EQ(b.Difficulty(), c.difficulty) << c.level;
        EXPECT_EQ(b.PlayerFirst(), c.playerFirst) << c.first;
    }
    const Case skills[] = {{0, 0, 1, true}, {1, 0, 1, false}, {2, 0, 2, false}};
    for (const Case& c : skills) {
        CShoalBattle b;
        b.ApplySettings(0, 1);
        b.ApplySkill(c.level);
        EXPECT_EQ(b.Difficulty(), c.difficulty) << "skill " << c.level;
        EXPECT_EQ(b.PlayerFirst(), c.playerFirst) << "skill " << c.level;
    }
    CShoalBattle b;
    b.ApplySettings(0, 1);
    b.ApplySkill(7);  // other skills leave both as they were
    EXPECT_EQ(b.Difficulty(), 0);
    EXPECT_TRUE(b.PlayerFirst());
}

TEST(ShoalRules, DifficultyScrollBar) {
    struct Case {
        int from, code, pos, to;
    };
    const Case cases[] = {
        {0, SCROLL_PAGEUP, 0, 0},   {2, SCROLL_PAGEDOWN, 0, 2},  {1, SCROLL_PAGEUP, 0, 0},
        {0, SCROLL_LINEUP, 0, 0},   {2, SCROLL_LINEDOWN, 0, 2},  {1, SCROLL_LINEDOWN, 0, 2},
        {2, SCROLL_THUMBTRACK, 1, 1}, {0, SCROLL_THUMBPOSITION, 9, 2}, {2, SCROLL_TOP, 0, 0},
        {0, SCROLL_BOTTOM, 0, 2},   {1, 8, 0, 1},  // SB_ENDSCROLL changes nothing
    };
    for (const Case& c : cases) EXPECT_EQ(ScrollDifficulty(c.from, c.code, c.pos), c.to) << c.from << " code " << c.code;
    EXPECT_STREQ(DifficultyName(0), "Wimpy");
    EXPECT_STREQ(DifficultyName(1), "Average");
    EXPECT_STREQ(DifficultyName(2), "Hefty");
}

TEST(ShoalRules, PictureSizesFollowTheShapes) {
    struct Case {
        int fish;
        bool turned;
        int w, h;
    };
    const Case cases[] = {{0, false, 48, 25}, {0, true, 24, 50}, {1, false, 72, 25}, {1, true, 24, 75},
                          {2, false, 48, 50}, {2, true, 48, 50}, {3, false, 72, 50}, {3, true, 48, 75}};
    for (const Case& c : cases) {
        LayoutPoint size = FishPictureSize(c.fish, c.turned);
        EXPECT_EQ(size.x, c.w) << c.fish;
        EXPECT_EQ(size.y, c.h) << c.fish;
        // The pictures are drawn at the layout's sizes.
        if (!c.turned) {
            EXPECT_EQ(size.x, kFishLyingSize[c.fish].x) << c.fish;
            EXPECT_EQ(size.y, kFishLyingSize[c.fish].y) << c.fish;
        }
    }
    // The waiting fish do not overlap one another.
    for (int i = 0; i < kFishCount; ++i)
        for (int j = i + 1; j < kFishCount; ++j) {
            LayoutPoint si = FishPictureSize(i, false), sj = FishPictureSize(j, false);
            bool apart = kFishStart[i].x + si.x <= kFishStart[j].x || kFishStart[j].x + sj.x <= kFishStart[i].x ||
                         kFishStart[i].y + si.y <= kFishStart[j].y || kFishStart[j].y + sj.y <= kFishStart[i].y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
}

}  // namespace

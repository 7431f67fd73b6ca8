// Paths, step directions, distances and hit tests on small compiled maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/gtldata.h"
#include "compile_map.h"
#include "board/gtlpath.h"
#include "board/sectorevent.h"
#include "board/spinner.h"
#include "records/boardtables.h"
#include "records/inventory.h"
#include "randhelp.h"

namespace {

// Exercises the board's free functions on small maps compiled from text and on hand-built tables,
// with no game running. The path, distance and hit tests look nodes up by label or index and
// compare results with worked cases. The sector tests build a Hero whose inventories feed the
// entry conditions, then pick, run and flag entries of the shared sector table. Where a result is
// drawn, a loop over srand seeds collects the outcomes and compares the set, so srand has to come
// before the draw it is to govern.
std::unique_ptr<CGtlData> compile(const std::string& text) { return CompileMap(text, true); }

// A null path gives an empty list, so a case that expects no path can be compared in the same way
// as one that expects a list of labels.
std::vector<std::string> labels(const CGtlData& d, const CGtlPath* p) {
    std::vector<std::string> out;
    if (p)
        for (int16_t n : p->anNodes) out.push_back(d.m_pNodes[n].szLabel);
    return out;
}

// A road s-a-b-c-d-e with the weights given; a side road to a place behind
// a rockfall (weight 99); a pass-through bend; a short cut that is blocked,
// so the way round leaves the search window.
const char* const kRoads =
    "s: NODE POSITION(0, 0)\n"
    "a: NODE POSITION(60, 0) WEIGHT 1 LINKPREV\n"
    "b: NODE POSITION(120, 0) WEIGHT 1 LINKPREV\n"
    "c: NODE POSITION(180, 0) WEIGHT 3 LINKPREV\n"
    "d: NODE POSITION(240, 0) WEIGHT 1 LINKPREV\n"
    "c4: NODE POSITION(180, 60) WEIGHT 4\nLINK b\n"
    "rock: NODE POSITION(0, 60) WEIGHT 99\nLINK s\n"
    "cave: NODE POSITION(0, 120) LINKPREV\n"
    "bend: NODE POSITION(60, -60) PASSTHRU\nLINK s\n"
    "hill: NODE POSITION(120, -60) WEIGHT 2 LINKPREV\n"
    "x: NODE POSITION(1000, 0)\n"
    "wall: NODE POSITION(1050, 0) WEIGHT 99 LINKPREV\n"
    "y: NODE POSITION(1100, 0) LINKPREV\n"
    "r1: NODE POSITION(1000, 400)\nLINK x\n"
    "r2: NODE POSITION(1100, 400) LINKPREV\nLINK y\n";

// A path's weight counts the start node too, and a node without WEIGHT counts 1: s to d is
// 1+1+1+3+1 = 7, and a to a is 1. The moves pay only for the nodes after the start, so 5 moves
// from s buy a, b and c (1+1+3) and leave 0.
TEST(BoardPath, CheapestPathsAndHowFarTheMovesLast) {
    auto d = compile(kRoads);
    CRandom random;
    random.m_bSeeded = 1;
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> path;  // empty: none
        int weight;
        // Moves handed in, then the index in the path where the walk stops (0 is the start
        // itself), then the moves left over.
        int moves, reached, movesAfter;
    } cases[] = {
        {"s", "d", {"s", "a", "b", "c", "d"}, 7, 5, 3, 0},   // 1,1,3 then 1 costs too much
        {"s", "c4", {"s", "a", "b", "c4"}, 7, 5, 2, 3},      // 1,1 then 4 > 3
        {"s", "cave", {}, 0, 0, 0, 0},                        // only through the rockfall
        {"s", "hill", {"s", "bend", "hill"}, 3, 2, 2, 0},     // the bend costs nothing
        {"x", "y", {"x", "r1", "r2", "y"}, 4, 9, 3, 6},       // round the wall, outside the window
        {"a", "a", {"a"}, 1, 3, 0, 3},
    };
    for (const Case& c : cases) {
        auto p = FindNodePath(*d, FindNodeByLabel(*d, c.from), FindNodeByLabel(*d, c.to), random);
        EXPECT_EQ(labels(*d, p.get()), c.path) << c.from << "->" << c.to;
        // The comparison above has already failed if a path was expected, so a null here is the
        // expected "none" and there is nothing more to read.
        if (!p) continue;
        EXPECT_EQ(p->nWeight, c.weight) << c.from << "->" << c.to;
        // WalkAlongPath lowers the variable it is given, so it gets a copy and the const case
        // stays whole.
        int moves = c.moves;
        EXPECT_EQ(WalkAlongPath(*d, *p, moves), c.reached) << c.from << "->" << c.to;
        EXPECT_EQ(moves, c.movesAfter) << c.from << "->" << c.to;
    }
    // The map has 15 nodes, so 999 is no index; the answer is null, not a read past the nodes.
    EXPECT_EQ(FindNodePath(*d, 0, 999, random), nullptr);
}

// The weight found is 3 for either short way, since s itself adds 1 to the cost of 2; the way over
// far would come to 1+4+1 = 6.
TEST(BoardPath, TiesAreDrawnButAlwaysEndOnACheapestPath) {
    // Two ways of cost 2 from s to t and a dearer one of cost 5.
    auto d = compile(
        "s: NODE POSITION(0, 0)\n"
        "l: NODE POSITION(-50, 50) LINKPREV\n"
        "r: NODE POSITION(50, 50)\nLINK s\n"
        "far: NODE POSITION(0, -50) WEIGHT 4\nLINK s\n"
        "t: NODE POSITION(0, 100)\nLINK l\nLINK r\nLINK far\n");
    // Holds each different path once, however many seeds lead to it.
    std::set<std::vector<std::string>> seen;
    for (unsigned seed = 1; seed <= 64; ++seed) {
        srand(seed);
        CRandom random;
        random.m_bSeeded = 1;
        auto p = FindNodePath(*d, 0, FindNodeByLabel(*d, "t"), random);
        // ASSERT, since the next lines read through the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->nWeight, 3);
        seen.insert(labels(*d, p.get()));
    }
    // Equality checks two things at once: both ties turn up within the 64 seeds, and the way over
    // far does not turn up at all.
    EXPECT_EQ(seen, (std::set<std::vector<std::string>>{{"s", "l", "t"}, {"s", "r", "t"}}));
}

// Digits run clockwise from 0 for straight up (negative dy) to 7 for up and left. The smaller part
// counts once it reaches half of the larger: (10, 5) is the diagonal 3, while (10, 4) is still 2.
TEST(BoardPath, StepDirections) {
    struct Case {
        int dx, dy;
        // The last case expects the character with value 0, not the digit '0', when there is no
        // step at all.
        char digit;
    } cases[] = {
        {0, -10, '0'}, {4, -10, '0'},  {10, -10, '1'}, {10, -5, '1'}, {10, -4, '2'}, {10, 0, '2'},
        {10, 4, '2'},  {10, 5, '3'},   {10, 10, '3'},  {4, 10, '4'},  {0, 10, '4'},  {-4, 10, '4'},
        {-10, 10, '5'}, {-10, 0, '6'}, {-10, -10, '7'}, {0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StepDirectionDigit(c.dx, c.dy), c.digit) << c.dx << "," << c.dy;
}

TEST(BoardPath, NodeDistanceDividesBeforeSquaring) {
    auto d = compile(
        "NODE POSITION(0, 0)\nNODE POSITION(199, 350)\nNODE POSITION(20000, 0)\nNODE POSITION(-19000, 0)\n");
    // Each difference is cut to whole hundreds first: 199 gives 1 and 350 gives 3, so 1 + 9 = 10.
    // Squaring first would give 16.
    EXPECT_EQ(NodeDistance(*d, 0, 1), 1 + 9);
    EXPECT_EQ(NodeDistance(*d, 2, 3), 32767);  // 390^2 reaches 32768
    // An index of -1 gives the same value as a pair too far apart, so the result of a failed label
    // search counts as farthest.
    EXPECT_EQ(NodeDistance(*d, 0, -1), 32767);
    EXPECT_EQ(FindNodeByLabel(*d, "nowhere"), -1);
}

// A node answers when the point lies nearer than its SENSITIVITY, so a distance equal to it is a
// miss. At x 109 both p (9 away) and q (7 away) are in reach and q wins.
TEST(BoardHitTest, RadiusNearestAndCoordinates) {
    auto d = compile(
        "p: NODE POSITION(100, 100) SENSITIVITY 10\n"
        "q: NODE POSITION(116, 100) SENSITIVITY 10\n"
        "far: NODE POSITION(300, 100) SENSITIVITY 40\n"
        "win: NODE POSITION(100, 100) BORDER SENSITIVITY 10\n");
    // The sensitivities count only once the game has started, so this has to be set before the
    // table is run.
    d->m_bGameStarted = TRUE;
    struct Case {
        BOOL onMap;
        int x, y;
        int hit;
    } cases[] = {
        {1, 90, 100, -1},  // exactly on the radius
        {1, 91, 100, 0},   // one pixel inside
        {1, 108, 100, 0},  // between p and q at equal distance: the lower index
        {1, 109, 100, 1},  // nearer q
        {1, 200, 100, -1},
        {1, 265, 100, 2},
        {0, 100, 100, 3},  // the window point answers only the window node
    };
    for (const Case& c : cases) EXPECT_EQ(HitTestNodeAt(*d, c.onMap, c.x, c.y), c.hit) << c.x << "," << c.y;
    // Before the start every node answers within 6 pixels.
    d->m_bGameStarted = FALSE;
    EXPECT_EQ(HitTestNodeAt(*d, 1, 265, 100), -1);
    EXPECT_EQ(HitTestNodeAt(*d, 1, 295, 100), 2);
    // Exactly 6 from far, so the fixed radius leaves out its edge too.
    EXPECT_EQ(HitTestNodeAt(*d, 1, 294, 100), -1);
    EXPECT_EQ(HitTestNodeAt(*d, 1, 105, 100), 0);
}

TEST(BoardHitTest, ButtonsUnderThePoint) {
    // All zero at first; place fills just the first image of each button, so the second ones keep
    // no width or height.
    CQjzObject img[3][2] = {};
    auto place = [&](int b, int x, int y, int onMap) {
        img[b][0].nX = int16_t(x);
        img[b][0].nY = int16_t(y);
        img[b][0].nWidth = 40;
        img[b][0].nHeight = 30;
        img[b][0].nOnMap = int16_t(onMap);
    };
    place(0, 0, 0, 0);
    place(1, 20, 0, 0);  // overlaps the first
    place(2, 100, 0, 1);
    // Row i belongs to the button with id i + 1, which is why button 1 is found through images[0].
    CQjzObject* images[3][2] = {{&img[0][0], &img[0][1]}, {&img[1][0], &img[1][1]}, {&img[2][0], &img[2][1]}};
    CButtonChain chain;
    for (int id : {1, 2, 3, 1}) chain.Link(id);
    // Linking id 1 a second time adds nothing, so four calls leave three buttons.
    EXPECT_EQ(chain.nLinked, 3);
    EXPECT_EQ(ButtonUnderPoint(chain, images, 0, 5, 5), 1);
    EXPECT_EQ(ButtonUnderPoint(chain, images, 0, 25, 5), 1);  // both: the last in the chain, the first bound
    EXPECT_EQ(ButtonUnderPoint(chain, images, 0, 45, 5), 2);
    EXPECT_EQ(ButtonUnderPoint(chain, images, 0, 60, 5), 0);  // right edge is outside
    EXPECT_EQ(ButtonUnderPoint(chain, images, 0, 105, 5), 0);  // on-map button, window point
    EXPECT_EQ(ButtonUnderPoint(chain, images, 1, 105, 5), 3);
    // Button 2 is still linked, but without an image it cannot be hit, and the point that found it
    // before now gives 0.
    images[1][0] = nullptr;
    EXPECT_EQ(ButtonUnderPoint(chain, images, 0, 45, 5), 0);
}

}  // namespace

namespace {

TEST(BoardSpinner, TheTableIsATriangleOverSixToTwenty) {
    std::vector<int> count(21, 0);
    // The value itself is the index of its count; at() throws on a value outside 0 to 20 where []
    // would write past the vector.
    for (int i = 0; i < SPINNER_ENTRIES; ++i) ++count.at(SpinnerTable()[i]);
    // One entry for 6, rising to eight for 13 and falling back to one for 20, which makes 64
    // entries in all.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(count, expected);
}

}  // namespace

namespace {

bool TakesCrowns(const CSectorEntry& e) {
    // Stops one short of the five slots because the body also reads the slot after k; a zero slot
    // ends the list early.
    for (int k = 0; k + 1 < 5 && e.anOps[k]; ++k)
        if (e.anOps[k] == SOP_CROWNS && e.anOps[k + 1] < 0) return true;
    return false;
}

// Samples entries at the ends of the table's ranges. All five operation slots are compared, so the
// zeros after the last operation count too; sector 0 marks an entry tied to no sector.
TEST(BoardSectors, TheTableAsTheLandTellsIt) {
    const CSectorEntry* t = SectorEventTable();
    struct Case {
        int entry, sector;
        const char* file;
        std::vector<int> ops;
    } cases[] = {
        {0, 360, ".\\SOUND\\BB41.WAV", {502, -14, 0, 0, 0}},  {10, 365, ".\\SOUND\\BB17.WAV", {502, 25, 501, -1, 0}},
        {47, 0, ".\\SOUND\\BB48.WAV", {505, 368, 367, 0, 0}}, {59, 0, ".\\SOUND\\BB60.WAV", {502, -12, 0, 0, 0}},
        {60, 360, ".\\SOUND\\CL161.WAV", {288, 0, 0, 0, 0}},  {61, 360, ".\\SOUND\\CL168.WAV", {289, 0, 0, 0, 0}},
        {227, 380, ".\\SOUND\\CL112.WAV", {0, 0, 0, 0, 0}},   {228, 0, ".\\SOUND\\CL165.WAV", {288, 0, 0, 0, 0}},
        {239, 0, ".\\SOUND\\CL180.WAV", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t[c.entry].nSector, c.sector) << c.entry;
        EXPECT_STREQ(t[c.entry].pszNarration, c.file) << c.entry;
        EXPECT_EQ(std::vector<int>(t[c.entry].anOps, t[c.entry].anOps + 5), c.ops) << c.entry;
    }
}

// The h member points at the inventories of the same object, so a Hero must stay where it was
// built: a copy would still point into the first one.
struct Hero {
    CInventory backpack{"pack"}, store{"store"}, market{"market"};
    CSectorHero h;
    Hero(long crowns, std::vector<int> items, bool first = true) {
        backpack.AddItemQuantity(first ? ITEM_TOSK_LOG : ITEM_FENK_LOG, 1);
        // With 0 crowns there is no money item at all, which is a different state from a money
        // item of quantity 0.
        if (crowns) backpack.AddItemQuantity(ITEM_MONEY, crowns);
        for (int id : items) backpack.AddItemQuantity(id, 1);
        h.bFirst = first;
        h.pBackpack = &backpack;
        h.pStore = &store;
        h.pBlackMarket = &market;
    }
};

// The arguments 42 and 18 span the general entries 42 to 59. They are drawn from only when both
// entries of the sector, here 2 and 3, are flagged as done or there is no sector.
TEST(BoardSectors, TheSearchTriesTheSectorsTwoThenTheGeneralOnes) {
    Hero hero(100, {201});
    int16_t flags[SECTOR_ENTRIES] = {};
    struct Case {
        int sector;
        std::vector<int> done;
        std::set<int> drawn;
    } cases[] = {
        {361, {}, {2, 3}},
        {361, {2}, {3}},
        {361, {2, 3}, {42, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}},  // 45 wants an item from the shops
        {0, {}, {42, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}},      // no SECTOR: the general ones only
    };
    for (const Case& c : cases) {
        // The cases share one array, so flags from the case before would hide entries from this
        // one.
        std::fill(std::begin(flags), std::end(flags), 0);
        for (int e : c.done) flags[e] = 1;
        std::set<int> drawn;
        // Enough seeds for each of the 17 general entries to turn up, since one that is missing
        // fails the comparison as surely as a wrong one.
        for (unsigned seed = 1; seed <= 400; ++seed) {
            srand(seed);
            drawn.insert(PickSectorEntry(hero.h, c.sector, 0, 2, 42, 18, flags));
        }
        EXPECT_EQ(drawn, c.drawn) << c.sector;
    }
}

TEST(BoardSectors, ConditionsOfCrownsItemsAndHeroes) {
    const CSectorEntry* t = SectorEventTable();
    Hero poor(0, {});  // his log only
    int16_t flags[SECTOR_ENTRIES] = {};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        srand(seed);
        int e = PickSectorEntry(poor.h, 360, 0, 2, 42, 18, flags);
        // ASSERT, because a negative result would index in front of the table below.
        ASSERT_GE(e, 0);
        EXPECT_FALSE(TakesCrowns(t[e])) << e;
        EXPECT_NE(t[e].anOps[0], SOP_ITEM) << e;
        EXPECT_NE(e, 44) << "takes an item he does not have";
    }
    // The shops are empty: no item can come from them.
    Hero rich(100, {201});
    // Entry 5 is refused while both shops are empty; one item in the store is enough to allow it,
    // though the black market stays empty.
    EXPECT_FALSE(SectorEntryAllowed(t[5], rich.h));
    rich.store.AddItemQuantity(202, 1);
    EXPECT_TRUE(SectorEntryAllowed(t[5], rich.h));
    // Narrations for one hero only.
    Hero fenk(10, {}, false);
    EXPECT_TRUE(SectorEntryAllowed(t[60], poor.h));
    EXPECT_FALSE(SectorEntryAllowed(t[61], poor.h));
    EXPECT_FALSE(SectorEntryAllowed(t[60], fenk.h));
    EXPECT_TRUE(SectorEntryAllowed(t[61], fenk.h));
}

TEST(BoardSectors, OperationsNeverTakeTheKeptItemsAndCrownsStopAtZero) {
    const CSectorEntry* t = SectorEventTable();
    for (unsigned seed = 1; seed <= 50; ++seed) {
        srand(seed);
        // A new hero for each seed, as the operations below change his backpack and shops.
        Hero hero(5, {ITEM_ULVO, ITEM_ZETH, 201});
        hero.h.nOtherSector = 368;
        EXPECT_EQ(RunSectorOperations(t[47], hero.h), 367);  // sends him to 367 when the other is in 368
        RunSectorOperations(t[46], hero.h);                  // up to 11 crowns of his 5
        RunSectorOperations(t[49], hero.h);                  // an item into the shops
        // The money item must stay in the backpack even when its quantity falls to 0.
        ASSERT_NE(hero.backpack.FindItem(ITEM_MONEY), nullptr);
        EXPECT_GE(hero.backpack.FindItem(ITEM_MONEY)->GetQuantity(), 0);
        // Of his items 201 is the only one that may be given up, so it goes whatever the seed; the
        // count of 1 below shows it moved into a shop and was not lost.
        EXPECT_EQ(hero.backpack.FindItem(201), nullptr);
        for (int id : {ITEM_ULVO, ITEM_ZETH, ITEM_TOSK_LOG}) EXPECT_NE(hero.backpack.FindItem(id), nullptr) << id;
        EXPECT_EQ(hero.store.GetItemCount() + hero.market.GetItemCount(), 1);
    }
}

TEST(BoardSectors, FlagsFollowTheNarrationAndAllSixtyEndTheEvents) {
    Hero hero(100, {201});
    // DoSectorEvent is given no sector, so the hero has to carry it.
    hero.h.nSector = 364;
    int16_t flags[SECTOR_ENTRIES] = {};
    int played = 0;
    // The callback's result tells whether the narration was heard; on FALSE the entry stays
    // unflagged and can come again.
    auto silent = [&](const char*, BOOL) { ++played; return FALSE; };
    auto heard = [&](const char*, BOOL) { ++played; return TRUE; };
    for (unsigned seed = 1; seed <= 200; ++seed) {
        srand(seed);
        DoSectorEvent(hero.h, 0, 10, flags, silent);
    }
    EXPECT_GT(played, 20);  // about 21 in 100
    EXPECT_EQ(std::count(std::begin(flags), std::end(flags), 1), 0);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        srand(seed);
        DoSectorEvent(hero.h, 0, 10, flags, heard);
    }
    EXPECT_GT(std::count(std::begin(flags), std::begin(flags) + SECTOR_EVENTS, 1), 0);
    std::fill(std::begin(flags), std::begin(flags) + SECTOR_EVENTS, 1);
    played = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        srand(seed);
        // With every event flagged the call returns 0 and plays nothing, whatever the seed draws.
        EXPECT_EQ(DoSectorEvent(hero.h, 0, 10, flags, heard), 0);
    }
    EXPECT_EQ(played, 0);
    // Narrations go on: 3 x 34 moves is always at least the draw.
    srand(1);
    // The flags after SECTOR_EVENTS were not filled above, so a narration can still be found.
    DoSectorEvent(hero.h, 1, 34, flags, heard);
    EXPECT_EQ(played, 1);
}

}  // namespace

// The constant tables and plain records against the game's own figures.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "records/records.h"

namespace {

// Building a std::string from a null pointer is undefined, so null becomes a visible mark. Two
// nulls then compare equal, and a null against a real text fails with both sides readable.
std::string str(const char* s) { return s ? s : "<null>"; }

// ---- game table ---------------------------------------------------------------

struct GameRow {
    int code, reward;
    const char *title, *dir, *lib, *entry;
};

// Codes run from 110 to 136 without a gap, so a row's index is its code less 110, and a zero row
// closes the table. Rows without a library have no directory and no entry point either. The reward
// kind does not follow from that: 118 has no library and still has reward 602.
const GameRow kGames[MINIGAME_TABLE_ROWS] = {
    {110, 0, "Anagrams", nullptr, nullptr, nullptr},
    {111, 602, "Fletchmoor", "..\\flmr", "tkfflmr.dll", "RunFlmr"},
    {112, 602, "Fragmory", "..\\fragmory", "tkffrgm.dll", "RunFrgm"},
    {113, 601, "Combrelle", "..\\cmbr", "tkfcmbr.dll", "RunCmbr"},
    {114, 601, "Shoalwar", "..\\shoal", "tkfshoal.dll", "RunShoal"},
    {115, 600, "Sweepling", "..\\sweepl", "tkfswpl.dll", "RunSwpl"},
    {116, 600, "Cryptograms", "..\\crypt", "tkfcrypt.dll", "RunCrypt"},
    {117, 600, "Thwackaroo", "..\\twk", "tkftwk.dll", "RunTWK"},
    {118, 602, "Quibberly", nullptr, nullptr, nullptr},
    {119, 600, "Vrim", "..\\vrim", "tkfvrim.dll", "RunVrim"},
    {120, 602, "Tambrel", "..\\tamb", "tkftamb.dll", "RunTamb"},
    {121, 602, "Life", "..\\life", "tkflife.dll", "RunLife"},
    {122, 602, "Mankala", "..\\mankala", "tkfmank.dll", "RunMank"},
    {123, 601, "Grimbleward", "..\\mazekruv", "tkfmaze.dll", "RunMaze"},
    {124, 602, "Vlomarin", "..\\vloma", "tkfvlom.dll", "RunVlom"},
    {125, 601, "Scur-Vel", "..\\scurvel", "tkfscrv.dll", "RunScurvel"},
    {126, 600, "Glemmick", "..\\glemmi", "tkfglmk.dll", "RunGlemmi"},
    {127, 0, "Pinball", nullptr, nullptr, nullptr},
    {128, 601, "Riddles", "..\\riddles", "tkfridl.dll", "RunRidl"},
    {129, 0, "Roulette", nullptr, nullptr, nullptr},
    {130, 0, "Jangleport", nullptr, nullptr, nullptr},
    {131, 0, "Plinketta", nullptr, nullptr, nullptr},
    {132, 600, "WEXOMBLE", "..\\qzv", "tkfwxq.dll", "RunWXQ"},
    {133, 0, "Trivia", nullptr, nullptr, nullptr},
    {134, 600, "Video Poker", "..\\poker", "tkfpkr.dll", "RunPoker"},
    {135, 601, "Word Search", "..\\wordsrch", "tkfws.dll", "RunWordSearch"},
    {136, 603, "Challenge", ".", "tkfzm.dll", "RunZoom"},
    {0, 0, nullptr, nullptr, nullptr, nullptr},
};

TEST(GameTable, EveryRowAsGiven) {
    for (int n = 0; n < MINIGAME_TABLE_ROWS; ++n) {
        SCOPED_TRACE("row " + std::to_string(n));
        // Bound by reference, so the row is read in place and a difference is reported field by
        // field.
        const MiniGameEntry& r = MiniGameTable[n];
        EXPECT_EQ(r.nCode, kGames[n].code);
        EXPECT_EQ(r.nRewardKind, kGames[n].reward);
        EXPECT_EQ(str(r.pszTitle), str(kGames[n].title));
        EXPECT_EQ(str(r.pszDirectory), str(kGames[n].dir));
        EXPECT_EQ(str(r.pszLibrary), str(kGames[n].lib));
        EXPECT_EQ(str(r.pszEntry), str(kGames[n].entry));
        // No column in kGames for this one: it has to be 0 in each row, which also means that
        // nothing run earlier in this process may have set it.
        EXPECT_EQ(r.bPresent, 0);
    }
}

// The lookup has to return the table's own row, not a copy, hence the comparison of addresses.
TEST(GameTable, RowOfACode) {
    for (int code = 110; code <= 136; ++code)
        EXPECT_EQ(GetMiniGame(code), &MiniGameTable[code - 110]);
    // 137 would land on the closing row (137 - 110 = 27) and 0 is that row's own code, so neither
    // a computed index nor a search may hand out the end row. 109 and -1 would index in front of
    // the table.
    for (int code : {0, 109, 137, -1, 559})
        EXPECT_EQ(GetMiniGame(code), nullptr) << code;
}

// ---- plain records ------------------------------------------------------------

TEST(PlainRecords, FieldsInTheirOrderAndWidths) {
    // Offsets 0 and 4 give the two leading fields four bytes each, and from nSkill at 8 the fields
    // follow two bytes apart. An inserted or widened field moves the ones behind it and fails
    // here.
    EXPECT_EQ(offsetof(GameInfo, lMoney), 0u);
    EXPECT_EQ(offsetof(GameInfo, lResult), 4u);
    EXPECT_EQ(offsetof(GameInfo, nSkill), 8u);
    EXPECT_EQ(offsetof(GameInfo, bEffectsOn), 10u);
    EXPECT_EQ(offsetof(GameInfo, bMusicOn), 12u);
    EXPECT_EQ(offsetof(GameInfo, bInSeries), 14u);
    EXPECT_EQ(offsetof(GameInfo, bFirstHero), 16u);

    // The two arrays take 36 bytes each and leave no padding: 28 + 36 = 64 for the second, 64 + 36
    // = 100 for gameInfo.
    EXPECT_EQ(offsetof(GrandTourRecord, bMidGrandTour), 26u);
    EXPECT_EQ(offsetof(GrandTourRecord, abTGamePlayed), 28u);
    EXPECT_EQ(offsetof(GrandTourRecord, abFGamePlayed), 28u + 36u);
    EXPECT_EQ(offsetof(GrandTourRecord, gameInfo), 100u);

    // The game record keeps its fields in order (its size is its own: the
    // save file's slot is written field by field).
    const size_t game[] = {
        offsetof(CGameRecord, abEventDone),   offsetof(CGameRecord, bLowMemory),
        offsetof(CGameRecord, bSlowMachine),  offsetof(CGameRecord, bTakeUp),
        offsetof(CGameRecord, nGameLength),   offsetof(CGameRecord, bReturning),
        offsetof(CGameRecord, nMapScrolling), offsetof(CGameRecord, bAnimations),
        offsetof(CGameRecord, bHasObjects),   offsetof(CGameRecord, bComputerShopped),
        offsetof(CGameRecord, nNextAction),   offsetof(CGameRecord, bChanged),
        offsetof(CGameRecord, lMemoryTarget), offsetof(CGameRecord, lMemoryThreshold),
        offsetof(CGameRecord, nRunLocation),  offsetof(CGameRecord, szProgramDir),
        offsetof(CGameRecord, szDataPath),    offsetof(CGameRecord, szGamePath),
        offsetof(CGameRecord, gameInfo),      offsetof(CGameRecord, nGoalLocation),
        offsetof(CGameRecord, heroes),        offsetof(CGameRecord, pUlvo),
        offsetof(CGameRecord, pZeth)};
    // Starts at 1 because each offset is compared with the one before it. Strictly rising
    // neighbours prove the order of the whole list, whatever padding the compiler puts between
    // them.
    for (size_t i = 1; i < std::size(game); ++i)
        EXPECT_LT(game[i - 1], game[i]) << i;
    // 240 flags of two bytes fill exactly 480 bytes, so the event array has to start the record
    // and bLowMemory follows it directly.
    EXPECT_EQ(offsetof(CGameRecord, bLowMemory), 480u);
    EXPECT_EQ(sizeof(CGameRecord::abEventDone) / sizeof(int16_t), 240u);

    // Only the order is held here, as for the game record; pointers among the fields make exact
    // offsets depend on the platform.
    const size_t hero[] = {
        offsetof(CHeroBlock, bMyTurn),          offsetof(CHeroBlock, bComputer),
        offsetof(CHeroBlock, bHasGoalItems),    offsetof(CHeroBlock, nSector),
        offsetof(CHeroBlock, nNode),            offsetof(CHeroBlock, nSkill),
        offsetof(CHeroBlock, nCluesGiven),      offsetof(CHeroBlock, nClueCount),
        offsetof(CHeroBlock, anClues),          offsetof(CHeroBlock, nGiverCluesGiven),
        offsetof(CHeroBlock, nGiverClueCount),  offsetof(CHeroBlock, anGiverClues),
        offsetof(CHeroBlock, nItemCount),       offsetof(CHeroBlock, anItems),
        offsetof(CHeroBlock, nCrownsNeeded),    offsetof(CHeroBlock, anPendingGivers),
        offsetof(CHeroBlock, anRecentGames),    offsetof(CHeroBlock, nSpare),
        offsetof(CHeroBlock, nTravel),          offsetof(CHeroBlock, nFerryTries),
        offsetof(CHeroBlock, nMovesLeft),       offsetof(CHeroBlock, nTurns),
        offsetof(CHeroBlock, pBackpack),        offsetof(CHeroBlock, pStore),
        offsetof(CHeroBlock, pBlackMarket),     offsetof(CHeroBlock, pSpare),
        offsetof(CHeroBlock, notes)};
    for (size_t i = 1; i < std::size(hero); ++i)
        EXPECT_LT(hero[i - 1], hero[i]) << i;
    // Rising offsets say nothing about how long an array is, so the lengths of these two are
    // checked on their own.
    EXPECT_EQ(std::size(CHeroBlock{}.notes), 65u);
    EXPECT_EQ(std::size(CHeroBlock{}.anRecentGames), 20u);
}

TEST(PlainRecords, NewGrandTourRecord) {
    GrandTourRecord r;
    // The filler makes a skipped field visible: left alone it would hold 0x5A bytes, whereas fresh
    // memory might be zero by chance.
    std::memset(&r, 0x5A, sizeof(r));
    InitGrandTourRecord(&r, TRUE, FALSE);
    // The two heroes start differently: 0 for Tosk, -1 for Fenk.
    EXPECT_EQ(r.nToskSkillLevel, 0);
    EXPECT_EQ(r.nFenkSkillLevel, -1);
    EXPECT_EQ(r.nGameSelection, 0);
    EXPECT_EQ(r.nCurrGameCode, 0);
    // One sum is enough for these seven fields. A field still holding the filler would be
    // positive, so leftovers cannot cancel each other out.
    EXPECT_EQ(r.nToskScore + r.nFenkScore + r.nToskLastGame + r.nFenkLastGame + r.nToskLastScore +
                  r.nFenkLastScore + r.bMidGrandTour,
              0);
    // The TRUE and FALSE passed above come back as music on and effects off. Since they differ, an
    // exchange of the two arguments would show.
    EXPECT_EQ(r.bPlayingTosk, 1);
    EXPECT_EQ(r.bPlayMusic, 1);
    EXPECT_EQ(r.bPlayFX, 0);
    // The OR is zero only when both heroes' flags for the game are zero.
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i)
        EXPECT_EQ(r.abTGamePlayed[i] | r.abFGamePlayed[i], 0);
    EXPECT_EQ(r.gameInfo.lMoney, 0);
    EXPECT_EQ(r.gameInfo.lResult, 0);
    EXPECT_EQ(r.gameInfo.nSkill, 0);
    // The nested record has to repeat the sound settings of the outer one: effects 0 and music 1,
    // as in bPlayFX and bPlayMusic.
    EXPECT_EQ(r.gameInfo.bEffectsOn, 0);
    EXPECT_EQ(r.gameInfo.bMusicOn, 1);
    EXPECT_EQ(r.gameInfo.bInSeries, 1);
    EXPECT_EQ(r.gameInfo.bFirstHero, 1);
}

// ---- locations ----------------------------------------------------------------

TEST(LocationTable, RowsAndEndRow) {
    // The table holds one row more than LOCATION_COUNT. This index is valid for the closing row
    // only and stands outside the loops below.
    const LocationEntry& end = LocationTable[LOCATION_COUNT];
    EXPECT_EQ(end.nCode | end.nKind | end.nArgument, 0);
    EXPECT_EQ(end.pszShortName, nullptr);
    EXPECT_EQ(end.pszLongName, nullptr);

    // A set drops duplicates. With 47 distinct codes, 300 the lowest and 346 the highest, each
    // number between them must occur, since 346 - 300 + 1 = 47.
    std::set<int> codes;
    for (int i = 0; i < LOCATION_COUNT; ++i)
        codes.insert(LocationTable[i].nCode);
    EXPECT_EQ(codes.size(), 47u);
    EXPECT_EQ(*codes.begin(), 300);
    EXPECT_EQ(*codes.rbegin(), 346);

    // The index is written out because it cannot be had from the code: 326 and 327 have changed
    // places, so index 26 holds 327. A kind may also be a number from the range of the game table,
    // such as 120 for 301 and 113 for 305.
    struct Row {
        int index, code, kind, arg;
        const char *shortName, *longName;
    } rows[] = {
        {0, 300, 401, 0, "Aerie", "Aerie"},
        {1, 301, 120, 0, "Amphi", "Amphitheatre"},
        {5, 305, 113, 0, "Clippery", "Barber Shop"},
        {13, 313, 403, 23, "Farmhouse", "Farmhouse"},
        {26, 327, 401, 0, "PirateCove", "Pirate's Cove"},  // 326 stands after 327
        {27, 326, 407, 0, "PawnShop", "Pawn Shop"},
        {38, 338, 403, 18, "Woodcut", "Woodcutter's Cottage"},
        {42, 342, 414, 5, "Sky1", "Sky Port 1"},
        {44, 344, 416, 0, "st22", "Mining Car"},
        {46, 346, 419, 0, "Secret2", "Secret Passage 2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const LocationEntry& e = LocationTable[r.index];
        EXPECT_EQ(e.nCode, r.code);
        EXPECT_EQ(e.nKind, r.kind);
        EXPECT_EQ(e.nArgument, r.arg);
        EXPECT_STREQ(e.pszShortName, r.shortName);
        EXPECT_STREQ(e.pszLongName, r.longName);
        // The address must match, so FindLocation(326) has to give row 27. Computing the row as
        // code less 300 would return Pirate's Cove instead.
        EXPECT_EQ(FindLocation(r.code), &e);
    }
    // 0 is the code of the closing row, which must not be found. 348 occurs as an objective's
    // value, but it has no row here.
    for (int code : {0, 299, 347, 348, 1000})
        EXPECT_EQ(FindLocation(code), nullptr) << code;

    // Clue givers and their prices.
    std::set<std::pair<int, int>> givers;
    // Code and price are collected as pairs, so the comparison fails on a missing giver, an extra
    // one or a wrong price, in whatever order the rows stand.
    for (int i = 0; i < LOCATION_COUNT; ++i)
        if (LocationTable[i].nKind == LOCKIND_CLUE_GIVER)
            givers.insert({LocationTable[i].nCode, LocationTable[i].nArgument});
    EXPECT_EQ(givers, (std::set<std::pair<int, int>>{{313, 23}, {321, 33}, {328, 27}, {338, 18}}));
}

// ---- objectives ---------------------------------------------------------------

TEST(ObjectiveTables, RowsSetsAndEndRow) {
    // Set and step follow from the row number, with eight steps to a set. Row 14 is in the second
    // set (14 / 8 = 1), which is 441, at step 14 % 8 + 1 = 7. Row 48 opens the seventh set, which
    // is 447 and not 446.
    struct Row {
        int hero;
        int row, set, step, type, value;
    } rows[] = {
        {0, 0, 440, 1, OBJ_ITEM, 222},       {0, 2, 440, 3, OBJ_RED_HERRING, 215},
        {0, 9, 441, 2, OBJ_CLUE_GIVER, 313}, {0, 15, 441, 8, OBJ_LOCATION, 335},
        {0, 48, 447, 1, OBJ_LOCATION, 337},  {0, 63, 446, 8, OBJ_LOCATION, 348},
        {1, 0, 440, 1, OBJ_ITEM, 217},      {1, 14, 441, 7, OBJ_LOCATION, 322},
        {1, 28, 443, 5, OBJ_CLUE_GIVER, 321}, {1, 50, 447, 3, OBJ_CLUE_GIVER, 313},
        {1, 56, 446, 1, OBJ_ITEM, 229},     {1, 63, 446, 8, OBJ_ITEM, 219},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.hero) + " row " + std::to_string(r.row));
        const ObjectiveEntry* e = GetObjective(r.hero, r.row);
        // Asserted rather than expected, because the lines below read through the pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->nSet, r.set);
        EXPECT_EQ(e->nStep, r.step);
        EXPECT_EQ(e->nType, r.type);
        EXPECT_EQ(e->nValue, r.value);
    }
    // Row 64 exists in memory as the closing row, yet the lookup has to refuse it like 65 and -1,
    // so callers see null at the end and not a row of zeros.
    for (int hero : {0, 1}) {
        EXPECT_EQ(GetObjective(hero, 64), nullptr);
        EXPECT_EQ(GetObjective(hero, 65), nullptr);
        EXPECT_EQ(GetObjective(hero, -1), nullptr);
    }
    // Only 0 and 1 name a hero; other numbers give null even when the row itself is valid.
    EXPECT_EQ(GetObjective(2, 0), nullptr);
    EXPECT_EQ(GetObjective(-1, 0), nullptr);
    // Both tables agree in set and step; sets 447 and 446 stand in that order.
    const int sets[8] = {440, 441, 442, 443, 444, 445, 447, 446};
    // The first table is checked against the formula and the second against the first. A caller
    // may therefore use one row number for both heroes and get the same set and step, though type
    // and value differ.
    for (int n = 0; n < OBJECTIVE_ROWS; ++n) {
        EXPECT_EQ(ToskObjectiveTable[n].nSet, sets[n / 8]) << n;
        EXPECT_EQ(ToskObjectiveTable[n].nStep, n % 8 + 1) << n;
        EXPECT_EQ(FenkObjectiveTable[n].nSet, ToskObjectiveTable[n].nSet) << n;
        EXPECT_EQ(FenkObjectiveTable[n].nStep, ToskObjectiveTable[n].nStep) << n;
    }
}

// The value's meaning depends on the type: an item id for the two item types, a location code for
// the other two. This test follows each value into the table it refers to, so a change to items or
// locations that breaks an objective shows up here.
TEST(ObjectiveTables, EveryValuePointsIntoItsTable) {
    for (const ObjectiveEntry* table : {ToskObjectiveTable, FenkObjectiveTable}) {
        // Declared inside the loop over the tables, so each hero's table has to contain the full
        // lists by itself.
        std::set<int> goals, givers;
        int nGiverRows = 0;
        for (int n = 0; n < OBJECTIVE_ROWS; ++n) {
            const ObjectiveEntry& e = table[n];
            SCOPED_TRACE(n);
            switch (e.nType) {
            case OBJ_ITEM: {
                const ItemInfo* item = GetItemInfo(e.nValue);
                // A failed assertion leaves the whole test, not only this case, and so keeps the
                // price from being read through null.
                ASSERT_NE(item, nullptr);
                // Objectives are things for sale, or the herring that is never chosen.
                EXPECT_TRUE(item->nPrice > 0 || e.nValue == ITEM_RED_HERRING);
                break;
            }
            case OBJ_RED_HERRING:
                EXPECT_EQ(e.nValue, ITEM_RED_HERRING);
                break;
            case OBJ_LOCATION:
                // LOCATION_NONE is a permitted value without a row in the location table, so it is
                // passed over before the lookup and does not count as a goal.
                if (e.nValue != LOCATION_NONE) {
                    ASSERT_NE(FindLocation(e.nValue), nullptr);
                    EXPECT_EQ(FindLocation(e.nValue)->nKind, LOCKIND_GOAL);
                    goals.insert(e.nValue);
                }
                break;
            case OBJ_CLUE_GIVER:
                ASSERT_NE(FindLocation(e.nValue), nullptr);
                EXPECT_EQ(FindLocation(e.nValue)->nKind, LOCKIND_CLUE_GIVER);
                givers.insert(e.nValue);
                // Counted beside the set because the set hides repeats: a giver listed twice would
                // leave four members but make this five.
                ++nGiverRows;
                break;
            default:
                // Records the failure and goes on, so one unknown type does not hide problems in
                // later rows.
                ADD_FAILURE() << "type " << e.nType;
            }
        }
        // Six goal candidates (the Aerie is of the same kind but never the
        // goal) and each of the four clue givers once.
        EXPECT_EQ(goals, (std::set<int>{307, 318, 322, 327, 335, 337}));
        EXPECT_EQ(givers, (std::set<int>{313, 321, 328, 338}));
        EXPECT_EQ(nGiverRows, 4);
        // The closing row of each objective table is all zeros; the OR of the four fields is zero
        // only if each of them is.
        const ObjectiveEntry& end = table[OBJECTIVE_ROWS];
        EXPECT_EQ(end.nSet | end.nStep | end.nType | end.nValue, 0);
    }
}

// ---- game lengths ---------------------------------------------------------------

TEST(GameLengthTable, Rows) {
    // Columns are code, items, clues and a field that stays zero. The last line is the closing
    // row, so the loop runs to 4 for three lengths.
    const int expected[4][4] = {{620, 1, 2, 0}, {621, 2, 5, 0}, {622, 3, 8, 0}, {0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLengthTable[i].nCode, expected[i][0]) << i;
        EXPECT_EQ(GameLengthTable[i].nItems, expected[i][1]) << i;
        EXPECT_EQ(GameLengthTable[i].nClues, expected[i][2]) << i;
        EXPECT_EQ(GameLengthTable[i].nZero, expected[i][3]) << i;
    }
}

// ---- items ----------------------------------------------------------------------

TEST(ItemTable, RowsAsGiven) {
    // Ids are consecutive from 200, so row i must carry id 200 + i, and the lookup has to return
    // that same row by address. Inserting an item in the middle would shift the ids behind it.
    for (int i = 0; i < ITEM_COUNT; ++i) {
        EXPECT_EQ(ItemTable[i].nId, 200 + i);
        EXPECT_EQ(GetItemInfo(200 + i), &ItemTable[i]);
        EXPECT_NE(ItemTable[i].pszPicture, nullptr);
        // Compares two truth values, which checks both directions at once: the herring must have
        // no sound, and each other item must have one.
        EXPECT_EQ(ItemTable[i].pszSound == nullptr, i + 200 == ITEM_RED_HERRING) << i;
    }
    // The neighbours just outside 200..233 have to give null.
    EXPECT_EQ(GetItemInfo(199), nullptr);
    EXPECT_EQ(GetItemInfo(234), nullptr);

    // The plural is stored, not formed by adding a letter: "Copies of" for 207 and "Magic Staves"
    // for 230. The singular carries its own article, or none, as with "Fenk's Log".
    struct Row {
        int id;
        const char *one, *several, *picture, *sound;
        int price;
    } rows[] = {
        {200, "a Radio-Controlled Flying Anvil", "Radio-Controlled Flying Anvils", ".\\art\\anvil.bmp",
         ".\\sound\\obj25.wav", 49},
        {201, "a Beret of Invisibilty", "Berets of Invisibilty", ".\\art\\beret.bmp", ".\\sound\\obj21.wav", 50},
        {206, "a Gold Crown", "Gold Crowns", ".\\art\\crown.bmp", ".\\sound\\obj01.wav", 0},
        {207, "a Copy of \"Robinson Crusoe\"", "Copies of \"Robinson Crusoe\"", ".\\art\\crusoe.bmp",
         ".\\sound\\obj17.wav", 39},
        {215, "a Red Herring", "Red Herrings", ".\\art\\herring.bmp", nullptr, 0},
        {224, "Fenk's Log", "Fenk's Logs", ".\\art\\fnotes.bmp", ".\\sound\\obj31.wav", 0},
        {227, "an Enchanted Pencil Sharpener", "Enchanted Pencil Sharpeners", ".\\art\\sharpner.bmp",
         ".\\sound\\obj02.wav", 48},
        {230, "a Magic Staff", "Magic Staves", ".\\art\\staff.bmp", ".\\sound\\obj16.wav", 44},
        {233, "a General Admission Ticket", "General Admission Tickets", ".\\art\\ticket.bmp",
         ".\\sound\\obj07.wav", 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const ItemInfo* e = GetItemInfo(r.id);
        EXPECT_STREQ(e->pszOne, r.one);
        EXPECT_STREQ(e->pszSeveral, r.several);
        EXPECT_STREQ(e->pszPicture, r.picture);
        // The herring's sound is null in both places, so this goes through str.
        EXPECT_EQ(str(e->pszSound), str(r.sound));
        EXPECT_EQ(e->nPrice, r.price);
    }
    // Not for sale: the money, the herring, both logs and the goal items.
    std::set<int> unsold;
    // Walks the whole array, not ITEM_COUNT rows. A closing row of zeros would put id 0 into the
    // set and fail the comparison, so this table has to do without one.
    for (const ItemInfo& e : ItemTable)
        if (e.nPrice == 0)
            unsold.insert(e.nId);
    EXPECT_EQ(unsold, (std::set<int>{206, 215, 216, 220, 221, 224}));
}

// ---- clue places and narrations ---------------------------------------------------

TEST(CluePlaceTable, RowsAndRoundTripThroughANote) {
    // The locations follow no numeric order, while the other three columns rise with the row. Row
    // 10 is location 301 with clue 10, person 18 and place 36.
    const int locations[CLUE_PLACE_COUNT] = {319, 333, 309, 303, 332, 304, 313, 321, 338, 328, 301};
    for (int i = 0; i < CLUE_PLACE_COUNT; ++i) {
        SCOPED_TRACE(i);
        const CluePlaceEntry& e = CluePlaceTable[i];
        EXPECT_EQ(e.nLocation, locations[i]);
        EXPECT_EQ(e.nClue, i);
        EXPECT_EQ(e.nPerson, 8 + i);
        EXPECT_EQ(e.nPlace, 26 + i);
        // Looked up by location, the one column that cannot be computed from the row number.
        EXPECT_EQ(FindCluePlace(e.nLocation), &e);
        ASSERT_NE(FindLocation(e.nLocation), nullptr);
        // A note made from the row keeps all three (the Inn's person 8 and
        // the Amphitheatre's place 36 included).
        CNote note(e.nClue, 0, 1, e.nPerson, e.nPlace);
        // The constructor takes clue, person and place as its first, fourth and fifth arguments.
        // The three differ in each row, so a mix-up between them cannot pass.
        EXPECT_EQ(note.m_nClue, e.nClue);
        EXPECT_EQ(note.m_nPerson, e.nPerson);
        EXPECT_EQ(note.m_nPlace, e.nPlace);
    }
    // 300 is a real location but no clue place, and 0 is no location at all; both give null.
    EXPECT_EQ(FindCluePlace(300), nullptr);
    EXPECT_EQ(FindCluePlace(0), nullptr);
}

// The file names do not follow the numbers: 758 is MK1 and 759 is MK6. The samples therefore check
// that entries stand at the right position, number less 700.
TEST(NarrationTable, Files) {
    struct Row {
        int number;
        const char* file;
    } rows[] = {
        {700, ".\\SOUND\\PK1.WAV"},  {707, ".\\SOUND\\GL6.WAV"},   {724, ".\\SOUND\\TB1B.WAV"},
        {747, ".\\SOUND\\SC4B.WAV"}, {758, ".\\SOUND\\MK1.WAV"},   {759, ".\\SOUND\\MK6.WAV"},
        {779, ".\\SOUND\\OLN9.WAV"}, {807, ".\\SOUND\\TRN12.WAV"}, {808, ".\\SOUND\\BB61.WAV"},
        {818, ".\\SOUND\\BB71.WAV"}, {819, ".\\SOUND\\FM1.WAV"},   {837, ".\\SOUND\\PI3.WAV"},
        {839, ".\\SOUND\\HM2.WAV"},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(GetNarration(r.number), r.file) << r.number;
    // 140 files from number 700 on make 839 the last valid one, which is why 699 and 840 are
    // refused below.
    EXPECT_EQ(NARRATION_COUNT, 140);
    std::set<std::string> files;
    for (const char* f : NarrationTable) {
        // Must come before strncmp and the insertion, neither of which can take null.
        ASSERT_NE(f, nullptr);
        // The prefix is eight characters long: a dot, two backslashes and the five letters of
        // SOUND.
        EXPECT_EQ(std::strncmp(f, ".\\SOUND\\", 8), 0) << f;
        files.insert(f);
    }
    EXPECT_EQ(files.size(), 140u);  // every number has a file of its own
    EXPECT_EQ(GetNarration(699), nullptr);
    EXPECT_EQ(GetNarration(840), nullptr);
}

}  // namespace

// A new game in the record: what each hero starts with, the two stocks,
// the notes and the goal items, and that a second new game replaces the
// first completely.
#include <gtest/gtest.h>

#include <set>

#include "shell.h"

namespace {

// Collects the ids of an inventory's items by walking its linked list. A null inventory gives an
// empty set, and a repeated id is kept once, so a set smaller than the item count reveals a
// duplicate.
std::set<int> ids_of(const CInventory* inv) {
    std::set<int> ids;
    for (CItem* it = inv ? inv->GetFirstItem() : nullptr; it; it = it->GetNext()) ids.insert(it->GetId());
    return ids;
}

struct RecordFixture : ::testing::Test {
    CGameRecord* rec = nullptr;
    void SetUp() override {
        rec = new CGameRecord;
        // Zeroing the whole record makes its pointers null and its numbers zero before the first
        // BuildNewGame, so no check reads leftover heap contents.
        std::memset((void*)rec, 0, sizeof *rec);
    }
    void TearDown() override {
        // Has to come before the delete, because it works on the record itself.
        rec->ReleaseObjects();
        delete rec;
    }
};

TEST_F(RecordFixture, EachHeroStartsWithLogCrownsAndDisjointStocks) {
    NewGameSettings s;
    s.pszProgramDir = "C:\\TKF";
    s.pszDataPath = "D:\\TOSKFENK\\META";
    BuildNewGame(rec, s);
    // Both arrays are indexed by hero: 0 is Tosk with log 216, 1 is Fenk with log 224.
    const int logs[2] = {216, 224};
    const char* names[2] = {"Tosk's Stuff", "Fenk's Stuff"};
    for (int h = 0; h < 2; ++h) {
        // Names the hero in a failure message. A failed ASSERT leaves the whole test, so a null
        // pointer for hero 0 also skips hero 1.
        SCOPED_TRACE(h);
        const CHeroBlock& hero = rec->heroes[h];
        ASSERT_NE(hero.pBackpack, nullptr);
        EXPECT_STREQ(hero.pBackpack->GetName(), names[h]);
        ASSERT_EQ(hero.pBackpack->GetItemCount(), 2);
        CItem* log = hero.pBackpack->FindItem(logs[h]);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->GetFlag(), ITEMFLAG_LOG);
        ASSERT_NE(hero.pBackpack->FindItem(206), nullptr);
        EXPECT_EQ(hero.pBackpack->FindItem(206)->GetQuantity(), 20);

        ASSERT_NE(hero.pStore, nullptr);
        ASSERT_NE(hero.pBlackMarket, nullptr);
        EXPECT_STREQ(hero.pStore->GetName(), "General Store");
        EXPECT_STREQ(hero.pBlackMarket->GetName(), "Black Market");
        EXPECT_EQ(hero.pStore->GetItemCount(), 16);
        EXPECT_EQ(hero.pBlackMarket->GetItemCount(), 12);
        std::set<int> store = ids_of(hero.pStore), market = ids_of(hero.pBlackMarket), all = store;
        all.insert(market.begin(), market.end());
        // 16 store items and 12 market items give 28 ids only if none is shared or repeated; a
        // single clash would leave 27.
        EXPECT_EQ(all.size(), 28u) << "stocks overlap or repeat an item";
        // Among these are the crowns (206), both logs (216, 224) and the goal items (220, 221),
        // which must not be for sale.
        for (int excluded : {206, 215, 216, 220, 221, 224}) EXPECT_EQ(all.count(excluded), 0u) << excluded;
        // The store keeps id order.
        int prev = 0;
        for (CItem* it = hero.pStore->GetFirstItem(); it; it = it->GetNext()) {
            EXPECT_GT(it->GetId(), prev);
            prev = it->GetId();
        }

        for (int k = 0; k < HERO_NOTE_COUNT; ++k) {
            ASSERT_NE(hero.notes[k].pNote, nullptr) << k;
            EXPECT_EQ(hero.notes[k].bLinked, 0);
            EXPECT_EQ(hero.notes[k].pNote->m_nClue, -1);
            EXPECT_EQ(hero.notes[k].pNote->m_nPerson, -1);
            EXPECT_EQ(hero.notes[k].pNote->m_nPlace, -1);
            // Looked up for every note, but the row is used only below OBJECTIVE_ROWS.
            const ObjectiveEntry* row = GetObjective(h, k);
            if (k < OBJECTIVE_ROWS) {
                ASSERT_NE(row, nullptr);
                // The note keeps the set as an offset from 440: a row with nSet 443 would give 3.
                EXPECT_EQ(hero.notes[k].pNote->m_nSet, row->nSet - 440);
                EXPECT_EQ(hero.notes[k].pNote->m_nStep, row->nStep);
            } else {
                // Notes past the objective table carry no set, yet their step is 1, not 0.
                EXPECT_EQ(hero.notes[k].pNote->m_nSet, -1);
                EXPECT_EQ(hero.notes[k].pNote->m_nStep, 1);
            }
        }
    }
    EXPECT_EQ(rec->heroes[0].bMyTurn, 1);
    EXPECT_EQ(rec->heroes[0].bComputer, 0);
    EXPECT_EQ(rec->heroes[0].nTurns, 1);
    EXPECT_EQ(rec->heroes[1].bMyTurn, 0);
    EXPECT_EQ(rec->heroes[1].bComputer, 1);
    EXPECT_EQ(rec->heroes[1].nTurns, 0);
    // The goal items hang on the record itself at the start, which fits the two-item backpacks
    // checked above.
    ASSERT_NE(rec->pUlvo, nullptr);
    ASSERT_NE(rec->pZeth, nullptr);
    EXPECT_EQ(rec->pUlvo->GetId(), 220);
    EXPECT_EQ(rec->pZeth->GetId(), 221);
    EXPECT_EQ(rec->bHasObjects, 1);
    EXPECT_EQ(rec->bTakeUp, 1);
    EXPECT_EQ(rec->gameInfo.lMoney, 20);
    EXPECT_EQ(rec->gameInfo.nSkill, 1);
    EXPECT_EQ(rec->gameInfo.bInSeries, 1);
    EXPECT_EQ(rec->gameInfo.bFirstHero, 1);
    EXPECT_STREQ(rec->szProgramDir, "C:\\TKF");
    EXPECT_STREQ(rec->szDataPath, "D:\\TOSKFENK\\META");
}

TEST_F(RecordFixture, SecondGameReplacesTheFirst) {
    NewGameSettings s;
    BuildNewGame(rec, s);
    // Dirties a flag, an array entry and an inventory item, so a rebuild that skips one of these
    // kinds of state is caught.
    rec->abEventDone[17] = 1;
    rec->heroes[0].anClues[0] = 5;
    rec->heroes[0].pBackpack->AddItemQuantity(206, 99);
    BuildNewGame(rec, s);
    EXPECT_EQ(rec->abEventDone[17], 0);
    EXPECT_EQ(rec->heroes[0].anClues[0], 0);
    // Reads the backpack through the record again, since the second build may have put another
    // object there.
    EXPECT_EQ(rec->heroes[0].pBackpack->FindItem(206)->GetQuantity(), 20);
}

// The record's machine fields: animations are off on a slow or short machine.
TEST_F(RecordFixture, MachineFieldsFollowTheSettings) {
    // Animations stay on only when the setting is 1 and the machine is neither slow nor short of
    // memory; each of the last three rows breaks one condition alone.
    struct Case {
        BOOL slow, low;
        int animations, expected;
    } cases[] = {{FALSE, FALSE, 1, 1}, {TRUE, FALSE, 1, 0}, {FALSE, TRUE, 1, 0}, {FALSE, FALSE, 0, 0}};
    // The same record is rebuilt for each row, so a flag set by one row must be cleared by the
    // next: bSlowMachine is 1 in the second and 0 again in the third.
    for (const Case& c : cases) {
        NewGameSettings s;
        s.bSlowMachine = c.slow;
        s.bLowMemory = c.low;
        s.nAnimations = c.animations;
        s.nMapScrolling = 1;
        s.nRunLocation = 2;
        // Effects and music get opposite values so that swapping the two fields would fail.
        s.nSoundEffects = 0;
        s.nMusic = 1;
        s.lMemoryTarget = 850000;
        BuildNewGame(rec, s);
        EXPECT_EQ(rec->bAnimations, c.expected);
        EXPECT_EQ(rec->bSlowMachine, c.slow ? 1 : 0);
        EXPECT_EQ(rec->bLowMemory, c.low ? 1 : 0);
        EXPECT_EQ(rec->nMapScrolling, 1);
        EXPECT_EQ(rec->nRunLocation, 2);
        EXPECT_EQ(rec->gameInfo.bEffectsOn, 0);
        EXPECT_EQ(rec->gameInfo.bMusicOn, 1);
        EXPECT_EQ(rec->lMemoryTarget, 850000);
    }
}

}  // namespace

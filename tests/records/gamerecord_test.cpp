// A game record filled as a new game fills it, then released: the objects go
// in the stated order, each exactly once, whoever holds them by then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "records/records.h"

namespace {

std::vector<std::string> g_deleted;

// Objects that say when they go, so the order of the release shows.
class TracedInventory : public CInventory {
public:
    explicit TracedInventory(const std::string& tag) : CInventory(tag.c_str()), m_tag(tag) {}
    ~TracedInventory() { g_deleted.push_back(m_tag); }

private:
    std::string m_tag;
};

class TracedItem : public CItem {
public:
    TracedItem(int id, const char* tag) : CItem(id), m_tag(tag) {}
    ~TracedItem() { g_deleted.push_back(m_tag); }

private:
    std::string m_tag;
};

class TracedNote : public CNote {
public:
    TracedNote(int set, int step, std::string tag) : CNote(-1, set, step, -1, -1), m_tag(std::move(tag)) {}
    ~TracedNote() { g_deleted.push_back(m_tag); }

private:
    std::string m_tag;
};

const char* kHero[2] = {"Tosk", "Fenk"};

// Stocks both heroes the way a new game does.
void fill_new_game(CGameRecord& rec) {
    for (int h = 0; h < 2; ++h) {
        CHeroBlock& hero = rec.heroes[h];
        const std::string name = kHero[h];
        hero.bMyTurn = h == 0;
        hero.bComputer = h == 1;
        hero.nTurns = h == 0;
        hero.pBackpack = new TracedInventory(name + " backpack");
        CItem* log = new CItem(h == 0 ? ITEM_TOSK_LOG : ITEM_FENK_LOG);
        log->SetFlag(ITEMFLAG_LOG);
        hero.pBackpack->AddItem(log);
        hero.pBackpack->AddItemQuantity(ITEM_MONEY, 20);

        hero.pStore = new TracedInventory(name + " store");
        for (int id = ITEM_FIRST; id <= ITEM_LAST; ++id) {
            if (id == 206 || id == 215 || id == 216 || id == 220 || id == 221 || id == 224)
                continue;
            hero.pStore->AddItem(new CItem(id));
        }
        hero.pBlackMarket = new TracedInventory(name + " market");
        for (int i = 0; i < 12; ++i) {
            CItem* item = hero.pStore->FetchItem((i * 7) % hero.pStore->GetItemCount());
            hero.pStore->RemoveItem(item);
            hero.pBlackMarket->AddItem(item);
        }
        hero.pSpare = nullptr;

        const ObjectiveEntry* table = h == 0 ? ToskObjectiveTable : FenkObjectiveTable;
        for (int k = 0; k < HERO_NOTE_COUNT; ++k) {
            int set = table[k].nSet ? table[k].nSet - OBJ_SET_FIRST : -1;
            hero.notes[k].pNote = new TracedNote(set, table[k].nStep, name + " note");
            hero.notes[k].bLinked = 0;
        }
    }
    rec.pUlvo = new TracedItem(ITEM_ULVO, "Ulvo");
    rec.pZeth = new TracedItem(ITEM_ZETH, "Zeth");
    rec.bHasObjects = 1;
    rec.bTakeUp = 1;
}

// Gives a hero's note k: linked into his log, which then owns it.
void give_note(CGameRecord& rec, int h, int k) {
    CItem* log = rec.heroes[h].pBackpack->FindItem(h == 0 ? ITEM_TOSK_LOG : ITEM_FENK_LOG);
    log->AddNote(rec.heroes[h].notes[k].pNote);
    rec.heroes[h].notes[k].bLinked = 1;
}

void expect_released(const CGameRecord& rec) {
    EXPECT_EQ(rec.bHasObjects, 0);
    EXPECT_EQ(rec.pUlvo, nullptr);
    EXPECT_EQ(rec.pZeth, nullptr);
    for (const CHeroBlock& hero : rec.heroes) {
        EXPECT_EQ(hero.pBackpack, nullptr);
        EXPECT_EQ(hero.pStore, nullptr);
        EXPECT_EQ(hero.pBlackMarket, nullptr);
        EXPECT_EQ(hero.pSpare, nullptr);
        for (const HeroNote& slot : hero.notes)
            EXPECT_EQ(slot.pNote, nullptr);
    }
}

std::unique_ptr<CGameRecord> zeroed_record() {
    auto rec = std::make_unique<CGameRecord>();
    std::memset(rec.get(), 0, sizeof(CGameRecord));
    return rec;
}

TEST(GameRecord, NewGameReleasedInOrder) {
    auto rec = zeroed_record();
    fill_new_game(*rec);
    EXPECT_EQ(rec->heroes[0].pStore->GetItemCount(), 16);
    EXPECT_EQ(rec->heroes[1].pBlackMarket->GetItemCount(), 12);
    // A restored game has an empty spare inventory.
    rec->heroes[1].pSpare = new TracedInventory("Fenk spare");
    give_note(*rec, 0, 3);
    give_note(*rec, 0, 9);
    give_note(*rec, 1, 40);

    g_deleted.clear();
    rec->ReleaseObjects();
    expect_released(*rec);

    // A backpack says so as its deletion begins; the linked notes go with its log.
    std::vector<std::string> expected = {"Ulvo", "Zeth", "Tosk market", "Tosk store", "Tosk backpack"};
    expected.insert(expected.end(), 65, "Tosk note");
    expected.insert(expected.end(), {"Fenk market", "Fenk store", "Fenk spare", "Fenk backpack"});
    expected.insert(expected.end(), 65, "Fenk note");
    EXPECT_EQ(g_deleted, expected);

    // A second release (a new game after this one) finds nothing to delete.
    g_deleted.clear();
    rec->ReleaseObjects();
    EXPECT_TRUE(g_deleted.empty());
}

TEST(GameRecord, GoalItemsTakenByAHeroAreDeletedOnce) {
    for (bool recordForgot : {false, true}) {
        SCOPED_TRACE(recordForgot ? "pointers left in the record" : "pointers cleared");
        auto rec = zeroed_record();
        fill_new_game(*rec);
        CItem* ulvo = rec->pUlvo;
        CItem* zeth = rec->pZeth;
        rec->heroes[1].pBackpack->AddItem(ulvo);
        rec->heroes[1].pBackpack->AddItem(zeth);
        rec->heroes[1].bHasGoalItems = 1;
        if (!recordForgot)
            rec->pUlvo = rec->pZeth = nullptr;

        g_deleted.clear();
        rec->ReleaseObjects();
        expect_released(*rec);
        EXPECT_EQ(std::count(g_deleted.begin(), g_deleted.end(), "Ulvo"), 1);
        EXPECT_EQ(std::count(g_deleted.begin(), g_deleted.end(), "Zeth"), 1);
        // They went with Fenk's backpack, before his notes.
        auto at = [&](const char* tag) { return std::find(g_deleted.begin(), g_deleted.end(), tag); };
        EXPECT_LT(at("Fenk backpack"), at("Ulvo"));
        EXPECT_LT(at("Zeth"), at("Fenk note"));
    }
}

TEST(GameRecord, NoteFlagsThatDisagreeWithTheLists) {
    auto rec = zeroed_record();
    fill_new_game(*rec);
    // Linked but the flag not set: the log owns it.
    rec->heroes[0].pBackpack->FindItem(ITEM_TOSK_LOG)->AddNote(rec->heroes[0].notes[5].pNote);
    // Flag set but never linked: nobody else owns it.
    rec->heroes[1].notes[6].bLinked = 1;

    g_deleted.clear();
    rec->ReleaseObjects();  // the sanitizers see a double delete or a leak
    expect_released(*rec);
    EXPECT_EQ(std::count(g_deleted.begin(), g_deleted.end(), "Tosk note"), 65);
    EXPECT_EQ(std::count(g_deleted.begin(), g_deleted.end(), "Fenk note"), 65);
}

TEST(GameRecord, ZeroedRecordHoldsNothing) {
    auto rec = zeroed_record();
    g_deleted.clear();
    rec->ReleaseObjects();
    expect_released(*rec);
    EXPECT_TRUE(g_deleted.empty());
}

}  // namespace

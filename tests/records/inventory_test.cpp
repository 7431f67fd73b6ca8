// Inventories, items and notes: merging, discarding, the crowns floor,
// descriptions, note clamps and the one-list-at-a-time rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/records.h"

namespace {

std::vector<int> ids(const CInventory& inv) {
    std::vector<int> v;
    for (CItem* p = inv.GetFirstItem(); p != nullptr; p = p->GetNext())
        v.push_back(p->GetId());
    return v;
}

// The links agree in both directions and with the count.
void expect_consistent(const CInventory& inv) {
    int n = 0;
    CItem* prev = nullptr;
    for (CItem* p = inv.GetFirstItem(); p != nullptr; p = p->GetNext(), ++n) {
        EXPECT_EQ(p->GetPrev(), prev);
        EXPECT_EQ(p->GetInventory(), &inv);
        prev = p;
    }
    EXPECT_EQ(n, inv.GetItemCount());
}

TEST(ItemDescription, Texts) {
    struct Case {
        int id;
        int32_t quantity;
        const char* text;
    } cases[] = {
        {206, 0, "You have no Gold Crowns"},
        {206, 1, "a Gold Crown"},
        {206, 7, "7 Gold Crowns"},
        {203, 0, "Scented Candles"},
        {203, 1, "Scented Candles"},
        {207, 2, "2 Copies of \"Robinson Crusoe\""},
        {230, 1, "a Magic Staff"},
        {230, 12, "12 Magic Staves"},
        {200, 0, "a Radio-Controlled Flying Anvil"},
        {206, 100000, "100000 Gold Crowns"},
        {199, 1, ""},
        {234, 3, ""},
        {-1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CItem::GetDescription(c.id, c.quantity), c.text) << c.id << " x" << c.quantity;
}

TEST(Inventory, AddMergesQuantitiesAndDeletesTheAddedItem) {
    CInventory inv("Tosk's Stuff");
    inv.AddItem(new CItem(216));
    inv.AddItemQuantity(206, 20);
    CItem* candles = new CItem(203);
    inv.AddItem(candles);
    EXPECT_EQ(ids(inv), (std::vector<int>{216, 206, 203}));

    CItem* more = new CItem(203);
    more->SetQuantity(4);
    inv.AddItem(more);  // merged; `more` is gone (the sanitizers would see a leak or a double delete)
    EXPECT_EQ(inv.GetItemCount(), 3);
    EXPECT_EQ(inv.FindItem(203), candles);
    EXPECT_EQ(candles->GetQuantity(), 5);

    EXPECT_EQ(inv.AddItemQuantity(206, 7), inv.FindItem(206));
    EXPECT_EQ(inv.FindItem(206)->GetQuantity(), 27);
    CItem* made = inv.AddItemQuantity(230, 3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetQuantity(), 3);
    EXPECT_EQ(inv.FetchItem(3), made);

    inv.AddItem(candles);  // already here: nothing changes
    inv.AddItem(nullptr);
    EXPECT_EQ(ids(inv), (std::vector<int>{216, 206, 203, 230}));
    expect_consistent(inv);
}

TEST(Inventory, DiscardQuantities) {
    struct Case {
        int id;
        int32_t held, taken;
        bool stays;
        int32_t left;
    } cases[] = {
        {206, 20, 5, true, 15},
        {206, 20, 20, true, 0},
        {206, 20, 25, true, 0},  // more crowns than held: 0 left, the money stays
        {206, 0, 1, true, 0},
        {203, 3, 1, true, 2},
        {203, 3, 3, false, 0},   // the last unit: removed and deleted
        {203, 1, 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + std::to_string(c.held) + " - " + std::to_string(c.taken));
        for (bool byId : {false, true}) {
            CInventory inv("Fenk's Stuff");
            inv.AddItem(new CItem(216));
            inv.AddItemQuantity(c.id, c.held);
            inv.AddItem(new CItem(222));
            if (byId)
                inv.DiscardItemQuantity(c.id, c.taken);
            else
                inv.DiscardItemQuantity(inv.FindItem(c.id), c.taken);
            CItem* item = inv.FindItem(c.id);
            EXPECT_EQ(item != nullptr, c.stays);
            if (item) {
                EXPECT_EQ(item->GetQuantity(), c.left);
            }
            EXPECT_EQ(inv.GetItemCount(), c.stays ? 3 : 2);
            expect_consistent(inv);
        }
    }
    CInventory inv("x");
    inv.DiscardItemQuantity(206, 5);  // no such item: nothing
    EXPECT_EQ(inv.GetItemCount(), 0);
}

TEST(Inventory, FetchRemoveDiscard) {
    CInventory inv("General Store");
    for (int id = 200; id <= 204; ++id)
        inv.AddItem(new CItem(id));
    EXPECT_EQ(inv.FetchItem(0)->GetId(), 200);
    EXPECT_EQ(inv.FetchItem(4)->GetId(), 204);
    EXPECT_EQ(inv.FetchItem(5), nullptr);  // the count itself
    EXPECT_EQ(inv.FetchItem(-1), nullptr);
    EXPECT_EQ(inv.FindItem(205), nullptr);

    // Removing the first, a middle and the last item keeps the rest linked.
    for (int id : {200, 202, 204}) {
        CItem* item = inv.FindItem(id);
        inv.RemoveItem(item);
        EXPECT_EQ(item->GetInventory(), nullptr);
        EXPECT_EQ(item->GetNext(), nullptr);
        EXPECT_EQ(item->GetPrev(), nullptr);
        inv.RemoveItem(item);  // a second time: nothing
        delete item;
    }
    EXPECT_EQ(ids(inv), (std::vector<int>{201, 203}));
    expect_consistent(inv);

    CItem lone(230);
    inv.RemoveItem(&lone);  // not held here: nothing
    EXPECT_EQ(inv.GetItemCount(), 2);

    inv.DiscardItem(inv.FindItem(203));
    EXPECT_EQ(ids(inv), (std::vector<int>{201}));
    // Deleting an item that is still held takes it out of its inventory.
    delete inv.FindItem(201);
    EXPECT_EQ(inv.GetItemCount(), 0);
    EXPECT_EQ(inv.GetFirstItem(), nullptr);
}

TEST(Inventory, AnItemIsInOneInventoryAtATime) {
    CInventory* store = new CInventory("General Store");
    CInventory* market = new CInventory("Black Market");
    for (int id = 200; id <= 205; ++id)
        store->AddItem(new CItem(id));
    // The way a new game stocks the Black Market, and also a move without the
    // removal first.
    CItem* first = store->FetchItem(0);
    store->RemoveItem(first);
    market->AddItem(first);
    market->AddItem(store->FindItem(203));  // still held by the store: moved
    market->AddItem(store->FindItem(205));  // the store's last item
    EXPECT_EQ(ids(*store), (std::vector<int>{201, 202, 204}));
    EXPECT_EQ(ids(*market), (std::vector<int>{200, 203, 205}));
    expect_consistent(*store);
    expect_consistent(*market);

    // Moving into an inventory that has that kind merges it there.
    CItem* stock = store->FindItem(202);
    market->AddItemQuantity(202, 2);
    market->AddItem(stock);
    EXPECT_EQ(store->GetItemCount(), 2);
    EXPECT_EQ(market->FindItem(202)->GetQuantity(), 3);

    // Another inventory's item is not discarded from this one.
    store->DiscardItem(market->FindItem(200));
    store->DiscardItemQuantity(market->FindItem(200), 5);
    EXPECT_EQ(market->FindItem(200)->GetQuantity(), 1);

    delete store;
    delete market;  // every item deleted exactly once (the sanitizers check)
}

TEST(Inventory, NameIsKeptByTheInventory) {
    char buffer[32];
    std::strcpy(buffer, "Tosk's Stuff");
    CInventory* inv = new CInventory(buffer);
    std::strcpy(buffer, "changed");
    EXPECT_STREQ(inv->GetName(), "Tosk's Stuff");
    delete inv;

    CInventory unnamed;
    EXPECT_EQ(unnamed.GetName(), nullptr);
    EXPECT_EQ(unnamed.GetItemCount(), 0);
}

TEST(Notes, ClampsOfTheConstructor) {
    struct Case {
        int clue, set, step, person, place;
        int eClue, eSet, eStep, ePerson, ePlace;
    } cases[] = {
        {0, 0, 1, 8, 26, 0, 0, 1, 8, 26},
        {10, 8, 8, 25, 36, 10, 8, 8, 25, 36},
        {11, 9, 9, 26, 37, -1, -1, 8, -1, -1},
        {-1, -1, 0, 7, 25, -1, -1, 1, -1, -1},
        {-5, 3, -4, 9, 35, -1, 3, 1, 9, 35},
    };
    for (const Case& c : cases) {
        CNote n(c.clue, c.set, c.step, c.person, c.place);
        EXPECT_EQ(n.m_nClue, c.eClue);
        EXPECT_EQ(n.m_nSet, c.eSet);
        EXPECT_EQ(n.m_nStep, c.eStep);
        EXPECT_EQ(n.m_nPerson, c.ePerson);
        EXPECT_EQ(n.m_nPlace, c.ePlace);
    }
    CNote d;
    EXPECT_EQ(d.m_nClue, -1);
    EXPECT_EQ(d.m_nSet, -1);
    EXPECT_EQ(d.m_nStep, 1);
    EXPECT_EQ(d.m_nPerson, -1);
    EXPECT_EQ(d.m_nPlace, -1);
    EXPECT_EQ(d.GetItem(), nullptr);
}

TEST(Notes, ListOfALogItem) {
    CItem* tosk = new CItem(216);
    CItem* fenk = new CItem(224);
    EXPECT_FALSE(tosk->AddNote(nullptr));
    CNote* a = new CNote(0, 0, 1, 8, 26);
    CNote* b = new CNote(1, 0, 2, 9, 27);
    CNote* c = new CNote(2, 0, 3, 10, 28);
    EXPECT_TRUE(tosk->AddNote(a));
    EXPECT_TRUE(tosk->AddNote(b));
    EXPECT_TRUE(tosk->AddNote(c));
    // Newest in front.
    EXPECT_EQ(tosk->GetFirstNote(), c);
    EXPECT_EQ(c->GetNext(), b);
    EXPECT_EQ(b->GetNext(), a);
    EXPECT_EQ(a->GetPrev(), b);

    EXPECT_TRUE(tosk->AddNote(b));  // already on this list: stays put
    EXPECT_EQ(c->GetNext(), b);
    EXPECT_TRUE(fenk->AddNote(b));  // on another item's list: moved
    EXPECT_EQ(c->GetNext(), a);
    EXPECT_EQ(a->GetPrev(), c);
    EXPECT_EQ(fenk->GetFirstNote(), b);
    EXPECT_EQ(b->GetItem(), fenk);

    delete c;  // a note deleted on its own leaves the list
    EXPECT_EQ(tosk->GetFirstNote(), a);
    EXPECT_EQ(a->GetPrev(), nullptr);

    CInventory pack("Tosk's Stuff");
    pack.AddItem(tosk);
    pack.AddItem(fenk);
    // Deleting the inventory deletes the items and their notes.
}

TEST(RuntimeClasses, NamesAndDynamicCreation) {
    struct Case {
        CRuntimeClass* cls;
        const char* name;
    } cases[] = {
        {RUNTIME_CLASS(CInventory), "CInventory"},
        {RUNTIME_CLASS(CItem), "CItem"},
        {RUNTIME_CLASS(CNote), "CNote"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
        CObject* obj = c.cls->CreateObject();
        ASSERT_NE(obj, nullptr) << c.name;
        EXPECT_EQ(obj->GetRuntimeClass(), c.cls);
        EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
        EXPECT_TRUE(obj->IsKindOf(c.cls));
        delete obj;
    }
    CObject* item = RUNTIME_CLASS(CItem)->CreateObject();
    EXPECT_EQ(static_cast<CItem*>(item)->GetId(), -1);
    EXPECT_EQ(static_cast<CItem*>(item)->GetQuantity(), 1);
    EXPECT_FALSE(item->IsKindOf(RUNTIME_CLASS(CInventory)));
    delete item;
}

}  // namespace

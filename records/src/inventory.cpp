/*
 * Implements a three-level ownership chain: an inventory owns a list of items, and an item owns a
 * list of notes. Both lists are doubly linked through the members themselves, and each member
 * points back to its holder. Deleting a holder deletes what it holds, and each destructor first
 * takes its object off the list above it, so lists never keep a dead pointer. Adding an item may
 * merge it into one with the same id and delete it.
 */
#include "records/inventory.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "records/boardtables.h"

IMPLEMENT_DYNCREATE(CNote, CObject)
IMPLEMENT_DYNCREATE(CItem, CObject)
IMPLEMENT_DYNCREATE(CInventory, CObject)

namespace {

// Quantities are 32-bit; sums and differences are taken wide and held to
// that range instead of wrapping.
int32_t clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return (int32_t)v;
}

// The test is made on the full int before narrowing, so 65544 is refused as a person instead of
// wrapping to 8.
int16_t in_range_or(int v, int lo, int hi, int otherwise) {
    return (int16_t)((v >= lo && v <= hi) ? v : otherwise);
}

}  // namespace

// ---- CNote ---------------------------------------------------------------------

CNote::CNote(int nClue, int nSet, int nStep, int nPerson, int nPlace)
    : m_nClue(in_range_or(nClue, 0, 10, -1)),
      // Persons and places run over the whole clue-place table: the Inn's
      // person is 8 and the Amphitheatre's place is 36.
      m_nPerson(in_range_or(nPerson, 8, 25, -1)),
      m_nPlace(in_range_or(nPlace, 26, 36, -1)),
      m_nSet(in_range_or(nSet, 0, 8, -1)),
      m_nStep((int16_t)(nStep < 1 ? 1 : nStep > 8 ? 8 : nStep)) {}

// IMPLEMENT_DYNCREATE needs a constructor without arguments; this one leaves clue, set, person and
// place at -1 and the step at 1.
CNote::CNote() : CNote(-1, -1, 1, -1, -1) {}

CNote::~CNote() {
    if (m_pItem != nullptr)
        m_pItem->UnlinkNote(this);
}

// ---- CItem ---------------------------------------------------------------------

CItem::CItem(int nId) : m_nId((int16_t)nId), m_lQuantity(1), m_nFlag(ITEMFLAG_NONE), m_pNotes(nullptr) {}

CItem::CItem() : CItem(-1) {}

CItem::~CItem() {
    if (m_pInventory != nullptr)
        m_pInventory->RemoveItem(this);
    // The loop ends because each note's destructor calls UnlinkNote, which moves m_pNotes on to
    // the next note.
    while (m_pNotes != nullptr)
        delete m_pNotes;  // each note takes itself off the list
}

void CItem::UnlinkNote(CNote* pNote) {
    if (pNote->m_pItem != this)
        return;
    // A note with no predecessor is the head, so the item's own pointer has to move instead.
    if (pNote->m_pPrev != nullptr)
        pNote->m_pPrev->m_pNext = pNote->m_pNext;
    else
        m_pNotes = pNote->m_pNext;
    if (pNote->m_pNext != nullptr)
        pNote->m_pNext->m_pPrev = pNote->m_pPrev;
    pNote->m_pNext = pNote->m_pPrev = nullptr;
    pNote->m_pItem = nullptr;
}

// Takes ownership of the note and puts it at the front of the list, so the newest comes first. A
// note on another item is moved; one already here keeps its place.
BOOL CItem::AddNote(CNote* pNote) {
    if (pNote == nullptr)
        return FALSE;
    if (pNote->m_pItem == this)
        return TRUE;
    if (pNote->m_pItem != nullptr)
        pNote->m_pItem->UnlinkNote(pNote);
    pNote->m_pPrev = nullptr;
    pNote->m_pNext = m_pNotes;
    if (m_pNotes != nullptr)
        m_pNotes->m_pPrev = pNote;
    m_pNotes = pNote;
    pNote->m_pItem = this;
    return TRUE;
}

// The text lives in one static buffer that the next call overwrites, so copy it if it must last.
// An unknown id gives an empty string.
const char* CItem::GetDescription(int nId, int32_t lQuantity) {
    static char s_szDescription[128];
    s_szDescription[0] = '\0';
    const ItemInfo* info = GetItemInfo(nId);
    if (info == nullptr)
        return s_szDescription;
    // A quantity of 3 gives "3" and the plural name, and 1 gives the singular alone. Zero gets its
    // own wording only for money.
    if (lQuantity >= 2)
        std::snprintf(s_szDescription, sizeof(s_szDescription), "%d %s", (int)lQuantity, info->pszSeveral);
    else if (nId == ITEM_MONEY && lQuantity == 0)
        std::snprintf(s_szDescription, sizeof(s_szDescription), "%s %s", "You have no", info->pszSeveral);
    else
        std::snprintf(s_szDescription, sizeof(s_szDescription), "%s", info->pszOne);
    return s_szDescription;
}

// ---- CInventory ------------------------------------------------------------------

CInventory::CInventory(const char* pszName) : m_pszName(nullptr), m_nItemCount(0), m_pFirstItem(nullptr) {
    if (pszName != nullptr) {
        size_t n = std::strlen(pszName);
        // The inventory keeps its own copy of the name; if memory runs out the name stays null and
        // the inventory still works.
        m_pszName = new (std::nothrow) char[n + 1];
        if (m_pszName != nullptr)
            std::memcpy(m_pszName, pszName, n + 1);
    }
}

CInventory::CInventory() : CInventory(nullptr) {}

CInventory::~CInventory() {
    while (m_pFirstItem != nullptr)
        delete m_pFirstItem;  // each item leaves the list as it goes
    m_nItemCount = 0;
    delete[] m_pszName;
    m_pszName = nullptr;
}

// Takes ownership of the item. The caller must not use the pointer afterwards unless it knows the
// id was not here yet, since a merge deletes it.
void CInventory::AddItem(CItem* pItem) {
    if (pItem == nullptr || pItem->m_pInventory == this)
        return;
    if (pItem->m_pInventory != nullptr)
        pItem->m_pInventory->RemoveItem(pItem);

    // Adding 3 to a stack of 5 leaves the old item with 8; the notes of the added item are deleted
    // with it.
    if (CItem* same = FindItem(pItem->m_nId)) {
        same->m_lQuantity = clamp32((int64_t)same->m_lQuantity + pItem->m_lQuantity);
        delete pItem;
        return;
    }

    // Appending at the tail keeps items in the order they were added, which is the order FetchItem
    // counts in.
    CItem* tail = m_pFirstItem;
    while (tail != nullptr && tail->m_pNext != nullptr)
        tail = tail->m_pNext;
    pItem->m_pPrev = tail;
    pItem->m_pNext = nullptr;
    if (tail != nullptr)
        tail->m_pNext = pItem;
    else
        m_pFirstItem = pItem;
    pItem->m_pInventory = this;
    ++m_nItemCount;
}

CItem* CInventory::AddItemQuantity(int nId, int32_t lQuantity) {
    if (CItem* item = FindItem(nId)) {
        item->m_lQuantity = clamp32((int64_t)item->m_lQuantity + lQuantity);
        return item;
    }
    CItem* item = new (std::nothrow) CItem(nId);
    if (item == nullptr)
        return nullptr;
    item->m_lQuantity = lQuantity;
    // FindItem found no such id, so for an id that fits 16 bits AddItem appends the item and the
    // pointer stays valid.
    AddItem(item);
    return item;
}

// Only unlinks: the item is not deleted, and its owner is now the caller.
void CInventory::RemoveItem(CItem* pItem) {
    if (pItem == nullptr || pItem->m_pInventory != this)
        return;
    if (pItem->m_pPrev != nullptr)
        pItem->m_pPrev->m_pNext = pItem->m_pNext;
    else
        m_pFirstItem = pItem->m_pNext;
    if (pItem->m_pNext != nullptr)
        pItem->m_pNext->m_pPrev = pItem->m_pPrev;
    pItem->m_pNext = pItem->m_pPrev = nullptr;
    pItem->m_pInventory = nullptr;
    --m_nItemCount;
}

// Accepts an item held here or by no inventory; one held by another inventory is left untouched.
void CInventory::DiscardItem(CItem* pItem) {
    if (pItem == nullptr || (pItem->m_pInventory != nullptr && pItem->m_pInventory != this))
        return;
    RemoveItem(pItem);
    delete pItem;
}

void CInventory::DiscardItemQuantity(CItem* pItem, int32_t lQuantity) {
    if (pItem == nullptr || (pItem->m_pInventory != nullptr && pItem->m_pInventory != this))
        return;
    int32_t left = clamp32((int64_t)pItem->m_lQuantity - lQuantity);
    // Money stays in the list at zero, while other items are deleted when used up. Taking 15 from
    // 10 leaves money at 0 but deletes any other item, so the caller's pointer may be dead
    // afterwards.
    if (pItem->m_nId == ITEM_MONEY) {
        pItem->m_lQuantity = left < 0 ? 0 : left;
        return;
    }
    pItem->m_lQuantity = left;
    if (left <= 0)
        DiscardItem(pItem);
}

void CInventory::DiscardItemQuantity(int nId, int32_t lQuantity) {
    if (CItem* item = FindItem(nId))
        DiscardItemQuantity(item, lQuantity);
}

// Counts from zero, so n equal to the item count already gives null.
CItem* CInventory::FetchItem(int n) const {
    if (n < 0 || n >= m_nItemCount)
        return nullptr;
    CItem* item = m_pFirstItem;
    for (int i = 0; i < n && item != nullptr; ++i)
        item = item->m_pNext;
    return item;
}

CItem* CInventory::FindItem(int nId) const {
    for (CItem* item = m_pFirstItem; item != nullptr; item = item->m_pNext) {
        if (item->m_nId == nId)
            return item;
    }
    return nullptr;
}

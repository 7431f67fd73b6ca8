// The board game's possessions: CInventory (a named list of items: a hero's
// backpack, his General Store and Black Market stocks), CItem (an item of one
// kind with its quantity) and CNote (a clue entry of the notebook, kept on the
// note list of a hero's log item).
//
// The program creates these objects for a new or restored game and every
// later load of the board game reads, changes and deletes them, so they
// depend on nothing of either module: code, vtables, run-time class records
// and every text they point to live in this library.
//
// Ownership: an inventory owns its items, an item owns the notes on its list.
// An item is in at most one inventory and a note on at most one item's list
// at a time; adding one that another list holds moves it there. Deleting an
// item or a note that is still on a list unlinks it first.
#pragma once

#include <cstdint>

#include "records/api.h"
#include "classlib/afx.h"
#include "win16/types.h"

class CInventory;
class CItem;

class TKF_RECORDS_API CNote : public CObject {
    DECLARE_DYNCREATE(CNote)

public:
    // Values outside their ranges are kept out: clue outside 0..10 becomes
    // -1, set outside 0..8 becomes -1, step is held to 1..8, person outside
    // 8..25 and place outside 26..36 become -1.
    CNote(int nClue, int nSet, int nStep, int nPerson, int nPlace);
    // (-1, -1, 1, -1, -1).
    CNote();
    ~CNote();

    CNote* GetNext() const { return m_pNext; }
    CNote* GetPrev() const { return m_pPrev; }
    // The item whose list holds the note, or null.
    CItem* GetItem() const { return m_pItem; }

    // Written directly (the clue award does so without the checks above).
    int16_t m_nClue;    // 0..10 or -1
    int16_t m_nPerson;
    int16_t m_nPlace;
    int16_t m_nSet;     // objective set 0..8 or -1
    int16_t m_nStep;    // 1..8

private:
    friend class CItem;
    CNote* m_pNext = nullptr;
    CNote* m_pPrev = nullptr;
    CItem* m_pItem = nullptr;
};

// Values of the item's flag.
enum : int16_t {
    ITEMFLAG_NONE = 0,
    ITEMFLAG_LOG = 1,    // the heroes' logs (216, 224)
    ITEMFLAG_HOVER = 2,  // the backpack: an item with a sound under the pointer
};

class TKF_RECORDS_API CItem : public CObject {
    DECLARE_DYNCREATE(CItem)

public:
    // Quantity 1, no flag, no notes, in no inventory.
    explicit CItem(int nId);
    // Id -1.
    CItem();
    // Deletes every note of its list (and leaves its inventory first).
    ~CItem();

    int GetId() const { return m_nId; }
    int32_t GetQuantity() const { return m_lQuantity; }
    void SetQuantity(int32_t lQuantity) { m_lQuantity = lQuantity; }
    int GetFlag() const { return m_nFlag; }
    void SetFlag(int nFlag) { m_nFlag = (int16_t)nFlag; }

    // Puts the note at the front of the list (taking it off any other
    // item's list first); FALSE for no note. A note already on this list
    // stays where it is.
    BOOL AddNote(CNote* pNote);
    CNote* GetFirstNote() const { return m_pNotes; }

    CItem* GetNext() const { return m_pNext; }
    CItem* GetPrev() const { return m_pPrev; }
    // The inventory that holds the item, or null.
    CInventory* GetInventory() const { return m_pInventory; }

    // The displayed text of an item and a quantity: below 2 the name for
    // one (the money with quantity 0: "You have no Gold Crowns"), else the
    // quantity and the name for several ("7 Gold Crowns"). An empty text for
    // ids outside 200..233. The text lies in one buffer that the next call
    // overwrites.
    static const char* GetDescription(int nId, int32_t lQuantity);

private:
    friend class CInventory;
    friend class CNote;
    void UnlinkNote(CNote* pNote);

    int16_t m_nId;
    int32_t m_lQuantity;
    int16_t m_nFlag;
    CNote* m_pNotes;
    CItem* m_pNext = nullptr;
    CItem* m_pPrev = nullptr;
    CInventory* m_pInventory = nullptr;
};

class TKF_RECORDS_API CInventory : public CObject {
    DECLARE_DYNCREATE(CInventory)

public:
    // Count 0, no items. The name is copied: an inventory outlives the module
    // that named it.
    explicit CInventory(const char* pszName);
    // No name.
    CInventory();
    // Deletes every item.
    ~CInventory();

    const char* GetName() const { return m_pszName; }
    int GetItemCount() const { return m_nItemCount; }
    CItem* GetFirstItem() const { return m_pFirstItem; }

    // Does nothing for an item that this inventory holds already. An item
    // that another inventory holds leaves it first. When an item of the same
    // id is here, adds the new item's quantity to it and deletes the new item;
    // otherwise appends it at the end.
    void AddItem(CItem* pItem);
    // Adds to the quantity of the item with that id, or makes a new item of
    // that id with that quantity and appends it. Returns the item that holds
    // the quantity (null only when no item could be made).
    CItem* AddItemQuantity(int nId, int32_t lQuantity);
    // Unlinks the item (it is not deleted) and counts one less; nothing for
    // an item this inventory does not hold.
    void RemoveItem(CItem* pItem);
    // Removes and deletes the item; an item another inventory holds is left
    // alone.
    void DiscardItem(CItem* pItem);
    // Subtracts the quantity: the money (206) stays and never goes below 0;
    // any other item is discarded when its quantity falls to 0 or below.
    void DiscardItemQuantity(CItem* pItem, int32_t lQuantity);
    // The same for the item of that id; nothing when there is none.
    void DiscardItemQuantity(int nId, int32_t lQuantity);
    // The n-th item counted from 0; null when n is negative or not below the
    // count.
    CItem* FetchItem(int n) const;
    // The first item with that id, or null.
    CItem* FindItem(int nId) const;

private:
    char* m_pszName;
    int16_t m_nItemCount;
    CItem* m_pFirstItem;
};

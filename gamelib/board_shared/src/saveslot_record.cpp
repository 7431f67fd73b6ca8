// What a saved game keeps of the record.
#include "saveslot_record.h"

#include <cstring>

#include "records/gamerecord.h"

namespace {

// A null inventory becomes an all-zero entry. The clearing also terminates the name, as strncpy
// adds no zero to one that fills its limit.
void inventory_to_slot(const CInventory* pInv, SlotInventory& out) {
    std::memset(&out, 0, sizeof out);
    if (!pInv) return;
    if (const char* name = pInv->GetName()) std::strncpy(out.szName, name, SLOT_TEXT_SIZE - 1);
    int n = 0;
    // Stops at the array's capacity, so nCount always matches the ids stored. Quantities are not
    // kept here.
    for (CItem* item = pInv->GetFirstItem(); item && n < SLOT_INVENTORY_IDS; item = item->GetNext())
        out.anIds[n++] = (int16_t)item->GetId();
    out.nCount = (int16_t)n;
}

void hero_to_slot(const CHeroBlock& h, SlotHero& s) {
    CopyHeroWords(s, h);
    // The quantity of item 206 is saved separately, with 0 when there is no backpack or no such
    // item.
    const CItem* crowns = h.pBackpack ? h.pBackpack->FindItem(206) : nullptr;
    s.lCrowns = crowns ? crowns->GetQuantity() : 0;
    for (int k = 0; k < SLOT_NOTE_COUNT; ++k) {
        const CNote* note = h.notes[k].pNote;
        // A missing note is stored as -1 in all three parts, which hero_sound accepts.
        s.notes[k] = note ? SlotNote{h.notes[k].bLinked, note->m_nClue, note->m_nPlace, note->m_nPerson}
                          : SlotNote{0, -1, -1, -1};
    }
    inventory_to_slot(h.pBackpack, s.inventories[SLOT_BACKPACK]);
    inventory_to_slot(h.pStore, s.inventories[SLOT_STORE]);
    inventory_to_slot(h.pBlackMarket, s.inventories[SLOT_BLACK_MARKET]);
    inventory_to_slot(h.pSpare, s.inventories[SLOT_SPARE]);
}

}  // namespace

// Starting from an empty slot supplies the header and leaves the description blank. A null record
// still gives a slot marked in use, but CheckSlot refuses it for its goal location of 0.
void RecordToSaveSlot(const CGameRecord* pRecord, SaveSlot* pSlot) {
    EmptySlot(pSlot);
    pSlot->bInUse = 1;
    if (!pRecord) return;
    pSlot->nGameLength = pRecord->nGameLength;
    pSlot->nGoalLocation = pRecord->nGoalLocation;
    std::memcpy(pSlot->abEventDone, pRecord->abEventDone, sizeof pSlot->abEventDone);
    pSlot->bEffectsOn = pRecord->gameInfo.bEffectsOn;
    pSlot->bMusicOn = pRecord->gameInfo.bMusicOn;
    pSlot->nMapScrolling = pRecord->nMapScrolling;
    pSlot->bGoalItemsFree = pRecord->pUlvo ? 1 : 0;
    for (int h = 0; h < 2; ++h) hero_to_slot(pRecord->heroes[h], pSlot->heroes[h]);
}

// The bytes come out plain; WriteSlot does the scrambling.
void RecordToSlot(const CGameRecord* pRecord, uint8_t* pBytes) {
    SaveSlot slot;
    RecordToSaveSlot(pRecord, &slot);
    EncodeSlot(slot, pBytes);
}

// The two sets of lengths must agree, as the event flags are copied by the slot's size and the
// notes by its count.
static_assert(SLOT_EVENT_COUNT == GAME_EVENT_COUNT && SLOT_NOTE_COUNT == HERO_NOTE_COUNT &&
              SLOT_LIST_LENGTH == HERO_LIST_LENGTH && SLOT_RECENT_GAMES == HERO_RECENT_GAMES);

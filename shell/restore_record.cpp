// A saved game back into the record: the heroes' blocks, their four
// inventories, their notes and the goal items, all made anew.
#include <cstring>
#include <new>

#include "saveslot_record.h"
#include "shell.h"

namespace {

// Rebuilds a record's game from a slot that has already been checked. SlotToRecord releases the
// old objects, copies the plain words, then has restore_hero remake each hero's inventories and
// notes. One failed flag is passed down through all of it: a failure sets it and the work goes on,
// and RestoreGame treats the resulting 1 as an error.
constexpr int kLogIds[2] = {216, 224};

// A name as the slot holds it (the slot was checked: it is terminated).
CInventory* make_inventory(const SlotInventory& s, bool& failed) {
    char name[SLOT_TEXT_SIZE];
    std::memcpy(name, s.szName, sizeof name);
    name[SLOT_TEXT_SIZE - 1] = 0;
    auto* inv = new (std::nothrow) CInventory(name);
    if (!inv) {
        failed = true;
        return nullptr;
    }
    // The second test keeps a large count from reading past the id array. Each entry adds a
    // quantity of 1, so larger amounts have to be set afterwards.
    for (int i = 0; i < s.nCount && i < SLOT_INVENTORY_IDS; ++i)
        if (!inv->AddItemQuantity(s.anIds[i], 1)) failed = true;
    return inv;
}

void restore_hero(const SlotHero& s, CHeroBlock& h, int hero, bool& failed) {
    // Expects a block already cleared by SlotToRecord.
    CopyHeroWords(h, s);

    h.pSpare = make_inventory(s.inventories[SLOT_SPARE], failed);
    h.pBlackMarket = make_inventory(s.inventories[SLOT_BLACK_MARKET], failed);
    h.pStore = make_inventory(s.inventories[SLOT_STORE], failed);
    h.pBackpack = make_inventory(s.inventories[SLOT_BACKPACK], failed);
    CItem* log = nullptr;
    if (h.pBackpack) {
        // The crowns came in with quantity 1; the saved amount replaces it. If the saved backpack
        // had no item 206, the amount goes unused.
        if (CItem* crowns = h.pBackpack->FindItem(206)) crowns->SetQuantity(s.lCrowns);
        log = h.pBackpack->FindItem(kLogIds[hero]);
        if (log) log->SetFlag(ITEMFLAG_LOG);
    }

    for (int k = 0; k < SLOT_NOTE_COUNT; ++k) {
        const SlotNote& n = s.notes[k];
        const ObjectiveEntry* row = GetObjective(hero, k);
        // Set and step come from the objective table, as in a new game; only clue, person and
        // place come from the slot.
        int set = row ? row->nSet - 440 : -1, step = row ? row->nStep : 1;
        CNote* note = new (std::nothrow) CNote(n.nClue, set, step, n.nPerson, n.nPlace);
        h.notes[k].pNote = note;
        h.notes[k].bLinked = 0;
        if (!note) {
            failed = true;
            continue;
        }
        // Without a log item the note is still kept in the hero's block, but stays unlinked.
        if (n.bLinked && log) {
            note->m_nClue = n.nClue;
            note->m_nPerson = n.nPerson;
            note->m_nPlace = n.nPlace;
            // The same note object is now reached from both the log and the hero's notes, which
            // bLinked records.
            log->AddNote(note);
            h.notes[k].bLinked = 1;
        }
    }
}

}  // namespace

int SlotToRecord(const SaveSlot& slot, CGameRecord* pRecord) {
    // Has to run before the hero blocks are cleared below, or their objects would be lost. The
    // record itself must not be null; RestoreGame tests that.
    pRecord->ReleaseObjects();
    pRecord->bTakeUp = 1;
    pRecord->bReturning = 1;
    // Provisional, like the map scrolling taken from the slot: RestoreGame calls
    // ApplyShellSettings next, which sets both from the shell.
    pRecord->bAnimations = 0;
    pRecord->bChanged = 0;
    pRecord->nNextAction = 0;
    std::memcpy(pRecord->abEventDone, slot.abEventDone, sizeof pRecord->abEventDone);
    pRecord->gameInfo.bEffectsOn = slot.bEffectsOn;
    pRecord->gameInfo.bMusicOn = slot.bMusicOn;
    pRecord->gameInfo.bInSeries = 1;
    pRecord->nMapScrolling = slot.nMapScrolling;
    pRecord->bHasObjects = 1;
    pRecord->nGameLength = slot.nGameLength;
    pRecord->nGoalLocation = slot.nGoalLocation;

    bool failed = false;
    // The goal items are made only when the slot marks them as free.
    if (slot.bGoalItemsFree) {
        pRecord->pUlvo = new (std::nothrow) CItem(220);
        pRecord->pZeth = new (std::nothrow) CItem(221);
        failed = !pRecord->pUlvo || !pRecord->pZeth;
    }
    for (int h = 0; h < 2; ++h) {
        std::memset((void*)&pRecord->heroes[h], 0, sizeof pRecord->heroes[h]);
        restore_hero(slot.heroes[h], pRecord->heroes[h], h, failed);
    }
    return failed ? 1 : 0;
}

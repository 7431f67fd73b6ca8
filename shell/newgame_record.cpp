// A new board game in the record: both heroes' possessions, their store
// stocks and notes, the goal items and the record's own fields.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "shell.h"

namespace {

// Builds a fresh board game inside an existing record. BuildNewGame lets the old objects go, has
// build_hero fill each hero's block, then sets the record's own words and calls
// ApplyShellSettings, which RestoreGame also uses on its own after a restore. Failed allocations
// are not reported: the pointer stays null and the rest is still built. The arrays here are
// indexed by hero, 0 for Tosk and 1 for Fenk.
constexpr int kLogIds[2] = {216, 224};
const char* const kBackpackNames[2] = {"Tosk's Stuff", "Fenk's Stuff"};

// Ids 206, 216 and 224 go into the backpacks and 220 and 221 are the goal items, all made
// elsewhere in this file, so stocking them would create second copies.
bool kept_out_of_store(int id) {
    return id == 206 || id == 215 || id == 216 || id == 220 || id == 221 || id == 224;
}

// The destination must hold 256 bytes. Longer text is cut to 255 characters and a null source
// gives an empty string.
void copy_text(char* dst, const char* src) {
    std::snprintf(dst, 256, "%s", src ? src : "");
}

void build_hero(CHeroBlock& hero, int h) {
    // This overwrites the old pointers, so the record's objects must have been released before.
    std::memset((void*)&hero, 0, sizeof hero);
    hero.bMyTurn = h == 0 ? 1 : 0;
    hero.bComputer = h == 0 ? 0 : 1;
    hero.nTurns = h == 0 ? 1 : 0;

    hero.pBackpack = new (std::nothrow) CInventory(kBackpackNames[h]);
    if (hero.pBackpack) {
        if (CItem* log = new (std::nothrow) CItem(kLogIds[h])) {
            log->SetFlag(ITEMFLAG_LOG);
            hero.pBackpack->AddItem(log);
        }
        if (CItem* crowns = new (std::nothrow) CItem(206)) {
            crowns->SetQuantity(20);
            hero.pBackpack->AddItem(crowns);
        }
    }

    hero.pStore = new (std::nothrow) CInventory("General Store");
    if (hero.pStore) {
        // Of the 34 ids, 6 are kept out, which leaves 28 items in the store.
        for (int id = 200; id <= 233; ++id) {
            if (kept_out_of_store(id)) continue;
            if (CItem* item = new (std::nothrow) CItem(id)) hero.pStore->AddItem(item);
        }
    }
    hero.pBlackMarket = new (std::nothrow) CInventory("Black Market");
    if (hero.pStore && hero.pBlackMarket) {
        // Moves 12 random items, leaving 16 of the 28. The count is read again each round because
        // the store shrinks, and the test for an empty store also prevents a modulo by zero.
        for (int i = 0; i < 12 && hero.pStore->GetItemCount() > 0; ++i) {
            CItem* item = hero.pStore->FetchItem(std::rand() % hero.pStore->GetItemCount());
            if (!item) continue;
            // Taken out before it is added, so an item is never in both inventories.
            hero.pStore->RemoveItem(item);
            hero.pBlackMarket->AddItem(item);
        }
    }

    for (int k = 0; k < HERO_NOTE_COUNT; ++k) {
        const ObjectiveEntry* row = GetObjective(h, k);
        // The note's set is the row's number less 440, so 443 would give 3; restore_hero follows
        // the same rule.
        if (row)
            hero.notes[k].pNote = new (std::nothrow) CNote(-1, row->nSet - 440, row->nStep, -1, -1);
        else
            hero.notes[k].pNote = new (std::nothrow) CNote(-1, -1, 1, -1, -1);  // the end row
        hero.notes[k].bLinked = 0;
    }
}

}  // namespace

void BuildNewGame(CGameRecord* pRecord, const NewGameSettings& s) {
    if (!pRecord) return;
    // Must come before build_hero, which clears the blocks that hold the pointers.
    pRecord->ReleaseObjects();
    for (int h = 0; h < 2; ++h) build_hero(pRecord->heroes[h], h);

    std::memset(pRecord->abEventDone, 0, sizeof pRecord->abEventDone);
    pRecord->bTakeUp = 1;
    pRecord->bReturning = 0;
    pRecord->bHasObjects = 1;
    pRecord->bChanged = 0;
    pRecord->nGameLength = 0;
    ApplyShellSettings(pRecord, s);

    pRecord->gameInfo = GameInfo{20, 0, 1, (int16_t)s.nSoundEffects, (int16_t)s.nMusic, 1, 1};

    pRecord->pUlvo = new (std::nothrow) CItem(220);
    pRecord->pZeth = new (std::nothrow) CItem(221);
}

void ApplyShellSettings(CGameRecord* pRecord, const NewGameSettings& s) {
    pRecord->nMapScrolling = (int16_t)s.nMapScrolling;
    pRecord->bSlowMachine = (int16_t)(s.bSlowMachine ? 1 : 0);
    pRecord->bLowMemory = (int16_t)(s.bLowMemory ? 1 : 0);
    // A slow or low-memory machine overrides the setting: nAnimations 1 with bLowMemory set stores
    // 0.
    pRecord->bAnimations = (int16_t)((s.bSlowMachine || s.bLowMemory) ? 0 : s.nAnimations);
    pRecord->lMemoryTarget = s.lMemoryTarget;
    pRecord->lMemoryThreshold = s.lMemoryThreshold;
    pRecord->nRunLocation = (int16_t)s.nRunLocation;
    copy_text(pRecord->szProgramDir, s.pszProgramDir);
    copy_text(pRecord->szDataPath, s.pszDataPath);
    copy_text(pRecord->szGamePath, s.pszGamePath);
}


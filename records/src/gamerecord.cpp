#include "records/gamerecord.h"

#include <algorithm>

namespace {

// A goal item that some inventory holds belongs to that inventory (a hero
// took it and the record was not told).
void release_goal_item(CItem*& pItem) {
    if (pItem != nullptr && pItem->GetInventory() == nullptr)
        delete pItem;
    pItem = nullptr;
}

}  // namespace

void CGameRecord::ReleaseObjects() {
    bHasObjects = 0;

    // Ownership of each note is settled before anything is deleted: a note
    // on an item's list belongs to that item whatever its flag says, and one
    // on no list belongs to the record even if it was marked as linked.
    for (CHeroBlock& hero : heroes) {
        for (HeroNote& slot : hero.notes) {
            if (slot.pNote != nullptr && slot.pNote->GetItem() != nullptr) {
                slot.bLinked = 1;
            } else if (slot.pNote != nullptr) {
                slot.bLinked = 0;
            }
        }
    }
    // The same note may stand in two slots; it is deleted once.
    for (int h = 0; h < 2; ++h) {
        for (int k = 0; k < HERO_NOTE_COUNT; ++k) {
            CNote* note = heroes[h].notes[k].pNote;
            if (note == nullptr || heroes[h].notes[k].bLinked)
                continue;
            for (int h2 = h; h2 < 2; ++h2) {
                for (int k2 = (h2 == h ? k + 1 : 0); k2 < HERO_NOTE_COUNT; ++k2) {
                    if (heroes[h2].notes[k2].pNote == note) {
                        heroes[h2].notes[k2].pNote = nullptr;
                        heroes[h2].notes[k2].bLinked = 0;
                    }
                }
            }
        }
    }

    if (pZeth == pUlvo)
        pZeth = nullptr;
    release_goal_item(pUlvo);
    release_goal_item(pZeth);

    CInventory* deleted[8] = {};
    int nDeleted = 0;
    auto release_inventory = [&](CInventory*& pInv) {
        if (pInv != nullptr && std::find(deleted, deleted + nDeleted, pInv) == deleted + nDeleted) {
            deleted[nDeleted++] = pInv;
            delete pInv;
        }
        pInv = nullptr;
    };

    for (CHeroBlock& hero : heroes) {
        release_inventory(hero.pBlackMarket);
        release_inventory(hero.pStore);
        release_inventory(hero.pSpare);
        release_inventory(hero.pBackpack);
        for (HeroNote& slot : hero.notes) {
            if (slot.pNote != nullptr && !slot.bLinked)
                delete slot.pNote;
            // A linked note went with the log that held it.
            slot.pNote = nullptr;
            slot.bLinked = 0;
        }
    }
}

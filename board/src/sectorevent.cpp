// The sector table and its events.
#include "board/sectorevent.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/boardtables.h"
#include "records/inventory.h"

namespace {

// anOps is a list of operation codes, each followed by its operands. A zero in code position ends
// it; places left out of an initializer are zero, so short lists end by themselves.
struct EventRow {
    int16_t nSector;
    int16_t nFile;  // BBnn
    int16_t anOps[5];
};

// The order of the rows matters, because PickSectorEntry finds them by position and not by
// nSector. Rows 0 to 41 are two for each sector from 360 to 380, and rows 42 to 59 are the general
// ones. Sector 365, for example, has rows 10 and 11. A row added or moved must keep this, or the
// numbers in DoSectorEvent must change too.
const EventRow kEvents[SECTOR_EVENTS] = {
    {360, 41, {502, -14}}, {360, 42, {502, -6}},  {361, 39, {500, -1}},           {361, 40, {503, 362}},
    {362, 19, {503, 377}}, {362, 20, {500, 1}},   {363, 1, {504, 362, 374}},      {363, 2, {500, -1}},
    {364, 5, {502, 50}},   {364, 6, {501, -1}},   {365, 17, {502, 25, 501, -1}},  {365, 18, {501, -1}},
    {366, 7, {503, 373}},  {366, 8, {500, 1}},    {367, 13, {502, -15}},          {367, 14, {501, -1}},
    {368, 31, {501, -1}},  {368, 32, {500, 1}},   {369, 35, {502, 18}},           {369, 36, {501, 1}},
    {370, 3, {502, -6, 501, -1}}, {370, 4, {502, -20}}, {371, 29, {502, 20}},     {371, 30, {503, 369}},
    {372, 33, {501, 1}},   {372, 34, {503, 376}}, {373, 9, {502, -30}},           {373, 10, {501, -1}},
    {374, 21, {503, 365}}, {374, 22, {501, -1}},  {375, 11, {502, -15}},          {375, 12, {500, 1}},
    {376, 25, {502, 16}},  {376, 26, {501, 1}},   {377, 37, {501, 1}},            {377, 38, {500, 1}},
    {378, 23, {502, -8}},  {378, 24, {500, -1}},  {379, 15, {502, -15}},          {379, 16, {502, 35}},
    {380, 27, {501, 1}},   {380, 28, {501, -1}},
    {0, 43, {502, 16}},    {0, 44, {501, -1}},    {0, 45, {502, 10, 500, -1}},    {0, 46, {502, 22, 500, 1}},
    {0, 47, {502, -11}},   {0, 48, {505, 368, 367}}, {0, 49, {505, 366, 371}},    {0, 50, {500, -1}},
    {0, 51, {502, -6, 501, 1}}, {0, 52, {502, 21}}, {0, 53, {502, -18}},          {0, 54, {502, -17}},
    {0, 55, {501, 1}},     {0, 56, {500, -1}},    {0, 57, {502, 26}},             {0, 58, {502, -9}},
    {0, 59, {502, -15}},   {0, 60, {502, -12}},
};

// Eight narrations a sector from 360, then the twelve general ones; "T" for
// the first hero only, "F" for the second.
const char* const kNarrations =
    "161T 168F 162T 169F 163T 170F 164T 171F 153T 154F 155T 156F 157 158 159 160 "
    "073T 074F 075T 076F 077 078 079 080 001T 002F 003 004 005 006 007T 008F "
    "017T 018F 019T 020F 021 022 023 024 065T 066F 067T 068F 069 070 071 072 "
    "025T 026F 027T 028F 029 030 031 032 049T 050F 051T 052F 053 054 055 056 "
    "121T 122F 123T 124F 125 126 127 128 137T 138F 139T 140F 141 142 143 144 "
    "009 010 011 012 013T 014F 015T 016F 113T 114F 115T 116F 117 118 119 120 "
    "129T 130F 131T 132F 133 134 135 136 033T 034F 035T 036F 037 038 039 040 "
    "081T 082F 083T 084F 085 086 087 088 041T 042F 043T 044F 045 046 047 048 "
    "097T 098F 099T 100F 101 102 103 104 145T 146F 147T 148F 149 150 151 152 "
    "089T 090F 091T 092F 093 094 095 096 057T 058F 059T 060F 061 062 063 064 "
    "105T 106F 107T 108F 109 110 111 112 "
    "165T 166T 167T 172F 173F 174F 175 176 177 178 179 180";

// Items that a random loss passes over; OrdinaryItems leaves them out of its count as well.
bool IsKeptItem(int id) {
    return id == ITEM_MONEY || id == ITEM_TOSK_LOG || id == ITEM_FENK_LOG || id == ITEM_ULVO || id == ITEM_ZETH;
}

int OrdinaryItems(const CInventory* p) {
    int n = 0;
    if (p)
        for (const CItem* i = p->GetFirstItem(); i; i = i->GetNext()) n += !IsKeptItem(i->GetId());
    return n;
}

// The quantity of the money item, or 0 without an inventory or without money in it.
long Crowns(const CInventory* p) {
    const CItem* m = p ? p->FindItem(ITEM_MONEY) : nullptr;
    return m ? m->GetQuantity() : 0;
}

BOOL Empty(const CInventory* p) { return !p || p->GetItemCount() <= 0; }

// Takes a random item out of one inventory and puts it into another.
void MoveRandomItem(CInventory* from, CInventory* to, bool ordinaryOnly) {
    // Checked before anything is removed, so an item never leaves one inventory without another to
    // go to.
    if (!from || !to) return;
    int n = ordinaryOnly ? OrdinaryItems(from) : from->GetItemCount();
    if (n <= 0) return;
    // Counts down over the eligible items only: a roll of 13 with 5 of them gives 3, so three are
    // passed and the fourth is taken. The count above and the skip in the loop must use the same
    // test, or the pick could run past the end.
    int pick = std::rand() % n;
    for (CItem* i = from->GetFirstItem(); i; i = i->GetNext()) {
        if (ordinaryOnly && IsKeptItem(i->GetId())) continue;
        if (pick-- == 0) {
            // Taken out before it is added, because the item carries its own link to the next. The
            // loop must end here, as that link no longer belongs to the list being walked.
            from->RemoveItem(i);
            to->AddItem(i);
            return;
        }
    }
}

}  // namespace

// Builds the table on the first call and returns the same static storage afterwards. The entries
// point into names, so those buffers must be static too.
const CSectorEntry* SectorEventTable() {
    static CSectorEntry table[SECTOR_ENTRIES];
    static char names[SECTOR_ENTRIES][24];
    static bool made = false;
    if (made) return table;
    for (int e = 0; e < SECTOR_EVENTS; ++e) {
        // File number 41 becomes .\SOUND\BB41.WAV.
        std::snprintf(names[e], sizeof names[e], ".\\SOUND\\BB%02d.WAV", kEvents[e].nFile);
        table[e].nSector = kEvents[e].nSector;
        table[e].pszNarration = names[e];
        std::memcpy(table[e].anOps, kEvents[e].anOps, sizeof table[e].anOps);
        table[e].pszText = "";
    }
    const char* p = kNarrations;
    for (int e = SECTOR_EVENTS; e < SECTOR_ENTRIES; ++e) {
        // atoi stops at the letter or space after the digits and reads in decimal, so "073T" gives
        // 73. The three digits are then stepped over to reach the letter, which makes the fixed
        // width of the numbers essential.
        int number = std::atoi(p);
        p += 3;
        CSectorEntry& t = table[e];
        std::memset(t.anOps, 0, sizeof t.anOps);
        // The letter becomes an operation without operands, so SectorEntryAllowed can filter by
        // hero. An entry without a letter keeps an all-zero list and suits both heroes.
        if (*p == 'T') t.anOps[0] = SOP_FIRST_HERO;
        if (*p == 'F') t.anOps[0] = SOP_SECOND_HERO;
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
        std::snprintf(names[e], sizeof names[e], ".\\SOUND\\CL%03d.WAV", number);
        // Entries 60 to 227 are eight for each sector: 60 to 67 belong to the first, 68 to 75 to
        // the next, and 227 to the one 20 after the first. The last twelve are general and get 0.
        t.nSector = e < 228 ? int16_t(EVENT_SECTOR_FIRST + (e - SECTOR_EVENTS) / 8) : 0;
        t.pszNarration = names[e];
        t.pszText = "";
    }
    made = true;
    return table;
}

// Every operation in the list must be possible for this hero; one that is not refuses the whole
// entry, so nothing is carried out by halves. An unknown code refuses it too.
BOOL SectorEntryAllowed(const CSectorEntry& entry, const CSectorHero& hero) {
    for (int k = 0; k < 5 && entry.anOps[k]; ++k) {
        const int op = entry.anOps[k], n = k + 1 < 5 ? entry.anOps[k + 1] : 0;
        switch (op) {
            case SOP_ITEM:
                // A gain needs room and a source: 33 ordinary items still allow one more, 34 do
                // not, and at least one of the two shops must hold something.
                if (n > 0 && (OrdinaryItems(hero.pBackpack) > 33 || (Empty(hero.pStore) && Empty(hero.pBlackMarket))))
                    return FALSE;
                if (n <= 0 && OrdinaryItems(hero.pBackpack) < 1) return FALSE;
                // Steps over the operand; the loop's own increment then lands on the next code. In
                // a list of two such pairs, the codes are read at places 0 and 2.
                ++k;
                break;
            case SOP_CROWNS:
                // Only a loss has a condition, namely at least one crown; a gain is possible even
                // without a backpack entry for money.
                if (n < 0 && Crowns(hero.pBackpack) <= 0) return FALSE;
                ++k;
                break;
            case SOP_TURN:
            case SOP_SECTOR: ++k; break;
            case SOP_EITHER:
            case SOP_UNLESS: k += 2; break;
            case SOP_FIRST_HERO:
                if (!hero.bFirst) return FALSE;
                break;
            case SOP_SECOND_HERO:
                if (hero.bFirst) return FALSE;
                break;
            default: return FALSE;
        }
    }
    return TRUE;
}

// Tries the sector's own block first and the general block only if nothing there is open and
// allowed. Returns an index into the table, or -1. Entries with a nonzero flag are passed over.
int PickSectorEntry(const CSectorHero& hero, int nSector, int nFirst, int nPerSector, int nGeneral, int nGeneralCount,
                    const int16_t* pFlags) {
    const CSectorEntry* table = SectorEventTable();
    auto tryRange = [&](int base, int count) {
        if (count <= 0) return -1;
        // A random start with wrap-around looks at each entry once, so an eligible one is found if
        // it exists. With 8 entries and start 5 the order is 5, 6, 7, 0, 1, 2, 3, 4.
        const int start = std::rand() % count;
        for (int k = 0; k < count; ++k) {
            int e = base + (start + k) % count;
            if (e < 0 || e >= SECTOR_ENTRIES) continue;
            if (!pFlags[e] && SectorEntryAllowed(table[e], hero)) return e;
        }
        return -1;
    };
    int e = -1;
    // With nFirst 60 and 8 for each sector, the fifth sector after the first has its block at 60 +
    // 8 * 5 = 100, up to 107.
    if (nSector >= EVENT_SECTOR_FIRST && nSector <= EVENT_SECTOR_LAST) e = tryRange(nFirst + nPerSector * (nSector - EVENT_SECTOR_FIRST), nPerSector);
    if (e < 0) e = tryRange(nGeneral, nGeneralCount);
    return e;
}

// Item and crown operations change the inventories at once and leave the result alone. The others
// set the result, and if there are several the last one counts.
int RunSectorOperations(const CSectorEntry& entry, const CSectorHero& hero) {
    int result = SECTOR_NOTHING;
    for (int k = 0; k < 5 && entry.anOps[k]; ++k) {
        const int op = entry.anOps[k];
        const int n = k + 1 < 5 ? entry.anOps[k + 1] : 0, t = k + 2 < 5 ? entry.anOps[k + 2] : 0;
        switch (op) {
            case SOP_ITEM:
                if (n > 0) {
                    // A coin toss picks the shop, and the other one is used if that is empty. Any
                    // item there can be drawn, kept ones included.
                    CInventory* from = std::rand() % 2 ? hero.pStore : hero.pBlackMarket;
                    if (Empty(from)) from = from == hero.pStore ? hero.pBlackMarket : hero.pStore;
                    if (!Empty(from)) MoveRandomItem(from, hero.pBackpack, false);
                } else {
                    // The last argument restricts the loss to ordinary items, so money and the
                    // other kept items stay in the backpack.
                    MoveRandomItem(hero.pBackpack, std::rand() % 2 ? hero.pStore : hero.pBlackMarket, true);
                }
                ++k;
                break;
            case SOP_TURN:
                result = n >= 1 ? SECTOR_FREE_TURN : SECTOR_TURN_LOST;
                ++k;
                break;
            case SOP_CROWNS:
                if (hero.pBackpack) {
                    if (n > 0) {
                        // Gives 1 to n crowns: for n = 20, a roll of 47 gives 7 + 1 = 8.
                        hero.pBackpack->AddItemQuantity(ITEM_MONEY, std::rand() % n + 1);
                    } else if (n < 0) {
                        // The loss is capped at what the hero owns. For n = -30 and 12 crowns, m
                        // is 12, so between 1 and 12 are taken and the amount cannot go below
                        // zero.
                        long m = Crowns(hero.pBackpack) < -n ? Crowns(hero.pBackpack) : -n;
                        if (m > 0) hero.pBackpack->DiscardItemQuantity(ITEM_MONEY, int32_t(std::rand() % m + 1));
                    }
                }
                ++k;
                break;
            case SOP_SECTOR:
                // The sector number itself is the result; moving the hero is left to the caller.
                result = n;
                ++k;
                break;
            case SOP_EITHER:
                result = std::rand() % 2 ? t : n;
                k += 2;
                break;
            case SOP_UNLESS:
                // The first operand is the normal target, and the second is taken if nOtherSector
                // already equals the first. With 366 and 371, the result is 371 when the other
                // sector is 366, otherwise 366.
                result = hero.nOtherSector == n ? t : n;
                k += 2;
                break;
            default: break;
        }
    }
    return result;
}

// Mode 0 draws from the events and may change the hero's state; any other mode only plays a
// narration. pFlags needs one element for each table entry, in the same order.
int DoSectorEvent(const CSectorHero& hero, int nMode, int nMoves, int16_t* pFlags, const SectorNarrationFn& play) {
    if (!pFlags) return SECTOR_NOTHING;
    const CSectorEntry* table = SectorEventTable();
    const int first = nMode == 0 ? 0 : SECTOR_EVENTS, last = nMode == 0 ? SECTOR_EVENTS : SECTOR_ENTRIES;
    bool open = false;
    // If every entry of this kind is already flagged, it ends before any random number is drawn.
    for (int e = first; e < last && !open; ++e) open = !pFlags[e];
    if (!open) return SECTOR_NOTHING;
    if (nMode == 0) {
        // Rolls of 0 to 20 go on, a chance of 21 in 100.
        if (std::rand() % 100 >= 21) return SECTOR_NOTHING;
        int e = PickSectorEntry(hero, hero.nSector, 0, 2, 42, 18, pFlags);
        if (e < 0) return SECTOR_NOTHING;
        // An entry is marked as used only if its narration played. The operations run either way,
        // so an event without sound still takes effect and may come up again.
        pFlags[e] = play && play(table[e].pszNarration, TRUE) ? 1 : 0;
        return RunSectorOperations(table[e], hero);
    }
    // The chance grows with the moves: 10 moves let rolls of 0 to 30 through, and from 33 moves on
    // every roll passes. With no moves only a roll of 0 does.
    if (3 * nMoves < std::rand() % 100) return SECTOR_NOTHING;
    int e = PickSectorEntry(hero, hero.nSector, SECTOR_EVENTS, 8, 228, 12, pFlags);
    if (e >= 0) pFlags[e] = play && play(table[e].pszNarration, FALSE) ? 1 : 0;
    return SECTOR_NOTHING;
}

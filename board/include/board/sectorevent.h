// The sector table: the land's random events (entries 0..59) and the
// narrations heard at the start of a turn (60..239), the search for an entry
// that has not happened yet, and the events' operations on a hero's
// possessions. No window code: the narration is played through a function
// the caller gives.
#pragma once

#include <cstdint>
#include <functional>

#include "win16/types.h"

class CInventory;

constexpr int SECTOR_ENTRIES = 240;
constexpr int SECTOR_EVENTS = 60;
constexpr int EVENT_SECTOR_FIRST = 360, EVENT_SECTOR_LAST = 380;

// Operation codes of an entry.
enum : int16_t {
    SOP_ITEM = 500,     // n > 0 an item from the shops, else one into them
    SOP_TURN = 501,     // n >= 1 a free turn, else a lost one
    SOP_CROWNS = 502,   // n > 0 1..n crowns won, n < 0 up to -n lost
    SOP_SECTOR = 503,   // to sector s
    SOP_EITHER = 504,   // to sector s or t
    SOP_UNLESS = 505,   // to sector s, or t when the other hero is in s
    SOP_FIRST_HERO = 288,
    SOP_SECOND_HERO = 289,
};

struct CSectorEntry {
    int16_t nSector;         // 0 for the general entries
    const char* pszNarration;  // relative to the data tree's META folder
    int16_t anOps[5];          // ended by 0
    const char* pszText;       // always empty
};
const CSectorEntry* SectorEventTable();

// Results of an event.
enum : int { SECTOR_NOTHING = 0, SECTOR_TURN_LOST = 1, SECTOR_FREE_TURN = 2 };

struct CSectorHero {
    BOOL bFirst = TRUE;
    CInventory* pBackpack = nullptr;
    CInventory* pBlackMarket = nullptr;
    CInventory* pStore = nullptr;
    int nSector = 0;       // of the hero's node
    int nOtherSector = 0;  // of the other hero's node
};

// Plays a narration (its path in the table); with bWait until it has ended.
// TRUE when it started.
using SectorNarrationFn = std::function<BOOL(const char* pszNarration, BOOL bWait)>;

// Whether an entry may be drawn for the hero now.
BOOL SectorEntryAllowed(const CSectorEntry& entry, const CSectorHero& hero);

// The first entry, from a random start within the sector's own entries
// (nPerSector of them from nFirst) and wrapping there, then within the
// general ones, whose flag is clear and that is allowed; -1 none. A sector
// outside 360..380 has only the general entries.
int PickSectorEntry(const CSectorHero& hero, int nSector, int nFirst, int nPerSector, int nGeneral, int nGeneralCount,
                    const int16_t* pFlags);

// Mode 0: an event (a 21 per cent chance while one has not happened yet);
// mode 1: a narration (a chance of 3 x moves per cent). An entry's flag is
// set only when its narration started. The result: 0, 1 (a turn lost), 2 (a
// free turn) or the sector 360..380 to jump to.
int DoSectorEvent(const CSectorHero& hero, int nMode, int nMoves, int16_t* pFlags, const SectorNarrationFn& play);

// Runs one entry's operations; the result as above.
int RunSectorOperations(const CSectorEntry& entry, const CSectorHero& hero);

// The board game's record: everything of a game that has to outlive the
// board game library, which is loaded anew for every stretch of play between
// two mini-games. The program allocates it once (zeroed), fills it for a new
// or restored game and hands the same pointer to RunMeta every time; the
// board mirrors its heroes into it at every action.
//
// Plain data laid out field by field: it may be zeroed with memset. Its
// in-memory layout is not the save file's; saving writes the fields one by
// one.
#pragma once

#include <cstdint>
#include <type_traits>

#include "records/api.h"
#include "records/gameinfo.h"
#include "records/inventory.h"

constexpr int GAME_EVENT_COUNT = 240;
constexpr int HERO_LIST_LENGTH = 12;
constexpr int HERO_RECENT_GAMES = 20;
constexpr int HERO_NOTE_COUNT = 65;  // one per objective row, row 64 the end row

// Note k of a hero belongs to row k of his objective table. Once given and
// linked into the hero's log item (bLinked 1), the log owns it.
struct HeroNote {
    CNote* pNote;
    int16_t bLinked;
};

// The saved image of one hero.
struct CHeroBlock {
    int16_t bMyTurn;        // this hero is the current hero
    int16_t bComputer;      // the computer plays this hero
    int16_t bHasGoalItems;  // holds Ulvo and Zeth
    int16_t nSector;
    int16_t nNode;
    int16_t nSkill;         // mini-game skill 0..2
    int16_t nCluesGiven;
    int16_t nClueCount;
    int16_t anClues[HERO_LIST_LENGTH];       // objective rows, given by mini-games
    int16_t nGiverCluesGiven;
    int16_t nGiverClueCount;
    int16_t anGiverClues[HERO_LIST_LENGTH];  // objective rows, given by clue givers
    int16_t nItemCount;                      // items the hero must bring
    int16_t anItems[HERO_LIST_LENGTH];
    int16_t nCrownsNeeded;                   // always 0
    int16_t anPendingGivers[HERO_LIST_LENGTH];  // givers' locations, newest first, 0 ends
    int16_t anRecentGames[HERO_RECENT_GAMES];   // game codes, newest first, 0 ends
    int16_t nSpare;
    int16_t nTravel;      // 410..419: the special travel under way
    int16_t nFerryTries;  // failed boat tries since the last success
    int16_t nMovesLeft;
    int16_t nTurns;
    CInventory* pBackpack;     // "Tosk's Stuff", "Fenk's Stuff"
    CInventory* pStore;        // this hero's General Store stock
    CInventory* pBlackMarket;  // this hero's Black Market stock
    CInventory* pSpare;        // null after a new game, empty after a restore
    HeroNote notes[HERO_NOTE_COUNT];
};

struct CGameRecord {
    int16_t abEventDone[GAME_EVENT_COUNT];  // sector events that happened
    int16_t bLowMemory;
    int16_t bSlowMachine;
    int16_t bTakeUp;       // a game the board must take up
    int16_t nGameLength;   // 0 short, 1 medium, 2 long
    int16_t bReturning;    // the board is re-entered with a game in progress
    int16_t nMapScrolling;
    int16_t bAnimations;
    int16_t bHasObjects;   // the record owns inventories, items and notes
    int16_t bComputerShopped;
    int16_t nNextAction;   // action code of the last action; posted at close
    int16_t bChanged;      // changed since last saved
    int32_t lMemoryTarget;
    int32_t lMemoryThreshold;
    int16_t nRunLocation;  // 0 read-only program dir, 1 same drive, 2 different
    char szProgramDir[256];
    char szDataPath[256];  // the data tree's META directory
    char szGamePath[256];
    GameInfo gameInfo;
    int16_t nGoalLocation;
    CHeroBlock heroes[2];  // Tosk, Fenk
    CItem* pUlvo;          // the goal items while nobody has found them
    CItem* pZeth;

    // Deletes the objects the record owns and clears their pointers, in this
    // order: bHasObjects = 0; Ulvo and Zeth; for each hero the Black Market,
    // the General Store, the spare inventory and the backpack; then the
    // hero's notes that no log holds. A note, item or inventory is deleted at
    // most once, whatever the flags say: a goal item or note that a list
    // holds belongs to that list.
    TKF_RECORDS_API void ReleaseObjects();
};

static_assert(std::is_standard_layout_v<CGameRecord> && std::is_trivially_copyable_v<CGameRecord>);
static_assert(std::is_standard_layout_v<GrandTourRecord> && std::is_trivially_copyable_v<GrandTourRecord>);

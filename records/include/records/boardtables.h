// The board game's constant tables: locations, game lengths, both heroes'
// objective tables, items, clue places and narration sounds. The program and
// the board game read the same rows; the game table is MiniGameTable
// (records/gameinfo.h).
#pragma once

#include <cstdint>

#include "records/api.h"
#include "win16/types.h"

// ---- locations ----------------------------------------------------------------

// Location kinds. 110..136 are mini-game locations: the kind is the game code.
enum : int16_t {
    LOCKIND_GAME_FIRST = 110,
    LOCKIND_GAME_LAST = 136,
    LOCKIND_LANDMARK = 400,      // no action
    LOCKIND_GOAL = 401,          // goal candidate: one is drawn as the goal
    LOCKIND_CASTLE = 402,        // a hero who holds Ulvo wins here
    LOCKIND_CLUE_GIVER = 403,    // argument: price of the clue in crowns
    LOCKIND_GENERAL_STORE = 404,
    LOCKIND_TRADING_POST = 405,
    LOCKIND_BLACK_MARKET = 406,  // the Black Market's hideout
    LOCKIND_PAWN_SHOP = 407,
    LOCKIND_BOAT1 = 410,
    LOCKIND_BOAT2 = 411,
    LOCKIND_BOAT3 = 412,
    LOCKIND_BOAT1_UPSTREAM = 413,
    LOCKIND_SKY1 = 414,          // argument: fee in crowns
    LOCKIND_SKY2 = 415,
    LOCKIND_MINING_CAR = 416,
    LOCKIND_OASIS = 417,
    LOCKIND_SECRET1 = 418,
    LOCKIND_SECRET2 = 419,
};

// Location codes 300..346; two codes stand for no row.
enum : int16_t {
    LOCATION_FIRST = 300,
    LOCATION_LAST = 346,
    LOCATION_FIRST_HERO_NODE = 347,  // the first hero's current node
    LOCATION_NONE = 348,             // objective rows that point nowhere
};

struct LocationEntry {
    int16_t nCode;
    int16_t nKind;
    int16_t nArgument;
    const char* pszShortName;  // the map node's label
    const char* pszLongName;   // shown to the player
};

constexpr int LOCATION_COUNT = 47;
// 47 rows in table order (326 stands after 327), then an all-zero end row.
extern TKF_RECORDS_API const LocationEntry LocationTable[LOCATION_COUNT + 1];

// The row of a location code, searched in table order up to the end row;
// null when the code is absent (0, 347, 348 ...).
TKF_RECORDS_API const LocationEntry* FindLocation(int nCode);

// ---- game lengths -----------------------------------------------------------

enum : int16_t {
    GAMELENGTH_SHORT = 620,
    GAMELENGTH_MEDIUM = 621,
    GAMELENGTH_LONG = 622,
};

struct GameLengthEntry {
    int16_t nCode;
    int16_t nItems;  // items to bring
    int16_t nClues;  // clues in all
    int16_t nZero;
};

// Three rows (nGameLength 0, 1, 2) and an all-zero end row.
extern TKF_RECORDS_API const GameLengthEntry GameLengthTable[4];

// ---- objectives ---------------------------------------------------------------

enum : int16_t {
    OBJ_SET_FIRST = 440,
    OBJ_SET_LAST = 447,
    OBJ_ITEM = 470,         // value: item id (215 is never chosen)
    OBJ_RED_HERRING = 471,  // value always 215, never chosen
    OBJ_LOCATION = 472,     // value: location code (348 is never chosen)
    OBJ_CLUE_GIVER = 473,   // value: the giver's location code (348 never chosen)
};

struct ObjectiveEntry {
    int16_t nSet;   // 440..447
    int16_t nStep;  // 1..8
    int16_t nType;
    int16_t nValue;
};

constexpr int OBJECTIVE_ROWS = 64;
// One table per hero: 64 rows and an all-zero end row. Row numbers index the
// notes of a hero block.
extern TKF_RECORDS_API const ObjectiveEntry ToskObjectiveTable[OBJECTIVE_ROWS + 1];
extern TKF_RECORDS_API const ObjectiveEntry FenkObjectiveTable[OBJECTIVE_ROWS + 1];

// Row n of hero 0's (Tosk's) or hero 1's (Fenk's) table, the heroes
// numbered as in the game record; null for another hero, for a negative n and
// when the end row comes at or before n.
TKF_RECORDS_API const ObjectiveEntry* GetObjective(int nHero, int nRow);

// ---- items -----------------------------------------------------------------

enum : int16_t {
    ITEM_FIRST = 200,
    ITEM_LAST = 233,
    ITEM_MONEY = 206,
    ITEM_RED_HERRING = 215,
    ITEM_TOSK_LOG = 216,
    ITEM_ULVO = 220,
    ITEM_ZETH = 221,
    ITEM_FENK_LOG = 224,
};

struct ItemInfo {
    int16_t nId;
    const char* pszOne;      // name for one
    const char* pszSeveral;  // name for several
    const char* pszPicture;
    const char* pszSound;    // null: the item has no sound
    int16_t nPrice;          // crowns; 0 = not sold
};

constexpr int ITEM_COUNT = 34;
// Ids 200..233 in order.
extern TKF_RECORDS_API const ItemInfo ItemTable[ITEM_COUNT];

// The row of an item id 200..233, else null.
TKF_RECORDS_API const ItemInfo* GetItemInfo(int nId);

// ---- clue places ----------------------------------------------------------------

struct CluePlaceEntry {
    int16_t nLocation;
    int16_t nClue;    // 0..10
    int16_t nPerson;
    int16_t nPlace;
};

constexpr int CLUE_PLACE_COUNT = 11;
extern TKF_RECORDS_API const CluePlaceEntry CluePlaceTable[CLUE_PLACE_COUNT];

// The clue place at a location code; null elsewhere (the note then records
// clue, person and place -1).
TKF_RECORDS_API const CluePlaceEntry* FindCluePlace(int nLocation);

// ---- narrations ---------------------------------------------------------------

enum : int16_t {
    NARRATION_FIRST = 700,
    NARRATION_LAST = 839,
};
constexpr int NARRATION_COUNT = NARRATION_LAST - NARRATION_FIRST + 1;

// Wave files numbered 700..839, relative to the data tree's META directory.
// Where a narration depends on the hero, the second hero's is number + 1.
extern TKF_RECORDS_API const char* const NarrationTable[NARRATION_COUNT];

// The file of narration 700..839, else null.
TKF_RECORDS_API const char* GetNarration(int nNumber);

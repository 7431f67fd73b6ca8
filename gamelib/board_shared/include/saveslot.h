// The saved games file "TOSKFENK.SAV": six slots of 2928 bytes, each stored
// scrambled as a whole, integers little-endian. A slot is held in memory as
// SaveSlot and turned into its bytes (and back) field by field at the
// file's offsets, so the layout never depends on the compiler's.
//
// The codec and the checks work on a byte buffer alone (no files, no
// objects), so that they can be run on any bytes at all. The file calls
// and the record's side live in saveslot_file.h and saveslot_record.h.
//
// Quantities other than the crowns are not kept: a restored hero holds one
// of each kind of item he had.
#pragma once

#include <cstdint>

constexpr int SAVE_SLOT_COUNT = 6;
constexpr int SAVE_SLOT_SIZE = 2928;
constexpr long SAVE_FILE_SIZE = (long)SAVE_SLOT_COUNT * SAVE_SLOT_SIZE;  // 17,568
constexpr int SLOT_HERO_SIZE = 1154;
constexpr int SLOT_INVENTORY_SIZE = 110;
constexpr uint16_t SAVE_SLOT_MAGIC = 0x4156;  // "VA"
constexpr int16_t SAVE_SLOT_VERSION = 326;
constexpr int SLOT_TEXT_SIZE = 40;            // descriptions and inventory names
constexpr int SLOT_DESCRIPTION_TYPED = 24;    // what the save dialog keeps of a typed description
constexpr int SLOT_INVENTORY_IDS = 34;
constexpr int SLOT_NOTE_COUNT = 65;
constexpr int SLOT_EVENT_COUNT = 240;
constexpr int SLOT_LIST_LENGTH = 12;
constexpr int SLOT_RECENT_GAMES = 20;

// Offsets in a slot and in a hero block.
constexpr int SLOT_OFS_DESCRIPTION = 8;
constexpr int SLOT_OFS_HEROES = 48;
constexpr int SLOT_OFS_EVENTS = 2356;
constexpr int SLOT_OFS_GAME_LENGTH = 2836;
constexpr int SLOT_OFS_GOAL_LOCATION = 2838;
constexpr int SLOT_OFS_EFFECTS = 2920;
constexpr int SLOT_OFS_MUSIC = 2922;
constexpr int SLOT_OFS_SCROLLING = 2924;
constexpr int SLOT_OFS_GOAL_ITEMS_FREE = 2926;
constexpr int HERO_OFS_CROWNS = 170;
constexpr int HERO_OFS_NOTES = 174;
constexpr int HERO_OFS_INVENTORIES = 694;

// Codes of the shared library's error table.
constexpr int SLOT_ERR_NONE = 0;
constexpr int SLOT_ERR_DAMAGED = 9;  // "Invalid file type"

// The four inventories of a hero, in the slot's order.
enum SlotInventoryIndex { SLOT_BACKPACK = 0, SLOT_STORE = 1, SLOT_BLACK_MARKET = 2, SLOT_SPARE = 3 };

struct SlotInventory {
    char szName[SLOT_TEXT_SIZE];  // as read: not necessarily terminated
    int16_t anIds[SLOT_INVENTORY_IDS];
    int16_t nCount;
};

struct SlotNote {
    int16_t bLinked, nClue, nPlace, nPerson;
};

struct SlotHero {
    int16_t bMyTurn, bComputer, bHasGoalItems, nSector, nNode, nSkill;
    int16_t nCluesGiven, nClueCount, anClues[SLOT_LIST_LENGTH];
    int16_t nGiverCluesGiven, nGiverClueCount, anGiverClues[SLOT_LIST_LENGTH];
    int16_t nItemCount, anItems[SLOT_LIST_LENGTH];
    int16_t nCrownsNeeded, anPendingGivers[SLOT_LIST_LENGTH];
    int16_t anRecentGames[SLOT_RECENT_GAMES];
    int16_t nSpare, nTravel, nFerryTries, nMovesLeft, nTurns;
    int32_t lCrowns;  // the crowns in the backpack
    SlotNote notes[SLOT_NOTE_COUNT];
    SlotInventory inventories[4];  // SlotInventoryIndex
};

struct SaveSlot {
    uint16_t wMagic;
    int16_t nVersion, nSize, bInUse;
    char szDescription[SLOT_TEXT_SIZE];  // as read: not necessarily terminated
    SlotHero heroes[2];
    int16_t abEventDone[SLOT_EVENT_COUNT];
    int16_t nGameLength, nGoalLocation;
    int16_t bEffectsOn, bMusicOn, nMapScrolling;
    int16_t bGoalItemsFree;  // Ulvo and Zeth are still in the record
};

// An empty slot: the header words, in use 0, everything else 0.
void EmptySlot(SaveSlot* pSlot);
// The slot's bytes at the file's offsets (the zero fields written as zero).
void EncodeSlot(const SaveSlot& slot, uint8_t* pBytes);
// The fields of SAVE_SLOT_SIZE bytes, unchecked.
void DecodeSlot(const uint8_t* pBytes, SaveSlot* pSlot);

// SLOT_ERR_NONE when magic, version and size are the file's.
int CheckSlotHeader(const SaveSlot& slot);
// The whole slot before a game is taken from it: the header, game length
// 0..2, goal location 300..348, every text terminated within its 40 bytes,
// counts within their lists ("given" at most the count), at most 34 item
// ids a list each 200..233, notes within their ranges, skills 0..2, travel
// 0 or 410..419, and each backpack holding the crowns and its hero's log.
// SLOT_ERR_NONE or SLOT_ERR_DAMAGED.
int CheckSlot(const SaveSlot& slot);

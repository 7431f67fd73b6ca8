// A board game's record into a saved game's slot.
#pragma once

#include <cstdint>

#include "saveslot.h"

struct CGameRecord;

// The slot of the record's game, in use, with an empty description: the
// record's words, each hero's block, the crowns of his backpack, his 65
// notes and the names and item ids of the inventories he has (one id per
// item; at most 34 ids and 39 bytes of a name are kept). A note that is
// missing is stored as no clue, place or person.
void RecordToSaveSlot(const CGameRecord* pRecord, SaveSlot* pSlot);
// The same as the slot's bytes (SAVE_SLOT_SIZE).
void RecordToSlot(const CGameRecord* pRecord, uint8_t* pBytes);

// A board game's record into a saved game's slot.
#pragma once

#include <cstdint>
#include <cstring>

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

// The words a hero block and a slot's hero share, from one to the other
// (CHeroBlock to SlotHero when saving, back when restoring).
template <class To, class From>
void CopyHeroWords(To& to, const From& from) {
    to.bMyTurn = from.bMyTurn, to.bComputer = from.bComputer, to.bHasGoalItems = from.bHasGoalItems;
    to.nSector = from.nSector, to.nNode = from.nNode, to.nSkill = from.nSkill;
    to.nCluesGiven = from.nCluesGiven, to.nClueCount = from.nClueCount;
    to.nGiverCluesGiven = from.nGiverCluesGiven, to.nGiverClueCount = from.nGiverClueCount;
    to.nItemCount = from.nItemCount, to.nCrownsNeeded = from.nCrownsNeeded;
    to.nSpare = from.nSpare, to.nTravel = from.nTravel, to.nFerryTries = from.nFerryTries;
    to.nMovesLeft = from.nMovesLeft, to.nTurns = from.nTurns;
    static_assert(sizeof to.anClues == sizeof from.anClues && sizeof to.anRecentGames == sizeof from.anRecentGames);
    std::memcpy(to.anClues, from.anClues, sizeof to.anClues);
    std::memcpy(to.anGiverClues, from.anGiverClues, sizeof to.anGiverClues);
    std::memcpy(to.anItems, from.anItems, sizeof to.anItems);
    std::memcpy(to.anPendingGivers, from.anPendingGivers, sizeof to.anPendingGivers);
    std::memcpy(to.anRecentGames, from.anRecentGames, sizeof to.anRecentGames);
}

// The saved games file on disk: slots read and written whole (scrambled on
// disk), the slots' descriptions for the save and restore dialogs, and the
// file's creation. Codes are those of the shared library's error table.
#pragma once

#include <cstdint>
#include <cstdio>

#include "saveslot.h"

// Slot n of an open file: scrambles the bytes, seeks to n x 2928, writes and
// unscrambles the buffer again. 0; 6 when the seek fails, 5 the write.
int WriteSlot(FILE* pFile, int nSlot, uint8_t* pBytes);
// Seeks, reads and unscrambles. 0; 6 when the seek fails, 4 a short read.
int ReadSlot(FILE* pFile, int nSlot, uint8_t* pBytes);

// The descriptions of the six slots: at most 39 bytes of each slot in use;
// "" for an empty slot and for one whose magic, version or size is not the
// file's (abInUse says which are in use). Stops at the first slot that
// cannot be read and answers its error; 0 when all six were read, 2 when the
// file cannot be opened, 8 when it does not exist (then "%s not found.
// Can't restore game." with the path goes into "ERROR.LOG").
int ReadSlotDescriptions(const char* pszPath, char aszDescriptions[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE],
                         int abInUse[SAVE_SLOT_COUNT]);

// A new file of six empty slots. The first error or 0.
int CreateSaveFile(const char* pszPath);
// Makes the file ready for use: created when missing; a file shorter than
// six slots is completed with empty slots from its last whole slot on, so
// that every slot can be read and written. The first error or 0.
int PrepareSaveFile(const char* pszPath);

// Reads slot n and checks all of it (CheckSlot) before anything is taken
// from it. 0; 2 the file cannot be opened, 4 / 6 the read or seek failed,
// 9 a damaged slot. The file is only read.
int LoadSlot(const char* pszPath, int nSlot, SaveSlot* pSlot);
// Writes the bytes of one slot into the file, opened for update. 0; 2 when
// it cannot be opened, 5 / 6 the write or seek failed.
int StoreSlot(const char* pszPath, int nSlot, uint8_t* pBytes);

// TOOLHELP: walking the global heap. Nothing here lives in a 16-bit global
// heap, so the walk is empty: GlobalFirst answers FALSE and GlobalNext finds
// nothing, and code that page-locks driver blocks has nothing to lock.
#pragma once

#include "win16/kernel.h"

#define GLOBAL_ALL 0
#define GLOBAL_LRU 1
#define GLOBAL_FREE 2

#define GT_UNKNOWN 0
#define GT_DGROUP 1
#define GT_DATA 2
#define GT_CODE 3
#define GT_TASK 4
#define GT_RESOURCE 5
#define GT_MODULE 6
#define GT_FREE 7
#define GT_INTERNAL 8
#define GT_SENTINEL 9
#define GT_BURGERMASTER 10

struct GLOBALENTRY {
    DWORD dwSize;
    DWORD dwAddress;
    DWORD dwBlockSize;
    HGLOBAL hBlock;
    WORD wcLock;
    WORD wcPageLock;
    WORD wFlags;
    BOOL wHeapPresent;
    HGLOBAL hOwner;
    WORD wType;
    WORD wData;
    DWORD dwNext;
    DWORD dwNextAlt;
};
typedef GLOBALENTRY* LPGLOBALENTRY;

BOOL GlobalFirst(GLOBALENTRY* entry, WORD flags);
BOOL GlobalNext(GLOBALENTRY* entry, WORD flags);
BOOL GlobalEntryHandle(GLOBALENTRY* entry, HGLOBAL block);

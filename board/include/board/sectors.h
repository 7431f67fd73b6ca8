// The sectors of the land. Every map node names its sector (SECTOR in the
// map description); the sector events and narrations are kept per sector.
// The twenty named sectors are 361..380; a node whose SECTOR names none of
// them lies in sector 360, the Castle's own lands.
#pragma once

#include <cstdint>

enum : int16_t {
    SECTOR_DEFAULT = 360,  // the Castle's lands: a SECTOR that names no row
    SECTOR_FIRST = 361,
    SECTOR_LAST = 380,
};

constexpr int SECTOR_COUNT = 20;        // named rows, 361..380
constexpr int SECTOR_NAME_LENGTH = 11;  // longest short name

struct SectorEntry {
    int16_t nCode;
    const char* pszShortName;  // what SECTOR names in the map description
    const char* pszLongName;   // written on the map
};

// 20 rows in code order, then an all-zero end row.
extern const SectorEntry SectorTable[SECTOR_COUNT + 1];

// The code of the row whose short name equals the text without regard to
// case; SECTOR_DEFAULT when none does.
int16_t FindSectorByName(const char* pszName);
// The row of a code 361..380; null for any other code.
const SectorEntry* FindSector(int nCode);

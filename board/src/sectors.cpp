/*
 * Maps sector codes to their names through one constant table, searched from the front by code or
 * by short name until the entry with code 0 ends the search.
 */
#include "board/sectors.h"

#include <strings.h>

const SectorEntry SectorTable[SECTOR_COUNT + 1] = {
    {361, "Northwood", "Northwood"},
    {362, "Fenmarsh", "Fen Marsh"},
    {363, "Highmoor", "High Moor"},
    {364, "Goldfields", "Gold Fields"},
    {365, "Riverbend", "River Bend"},
    {366, "Stonehills", "Stone Hills"},
    {367, "Duskwood", "Duskwood"},
    {368, "Sunvale", "Sunvale"},
    {369, "Saltcoast", "Salt Coast"},
    {370, "Redrock", "Red Rock"},
    {371, "Dunesea", "Dune Sea"},
    {372, "Orchards", "The Orchards"},
    {373, "Krakpeaks", "Krak Peaks"},
    {374, "Mistlake", "Mist Lake"},
    {375, "Thornheath", "Thorn Heath"},
    {376, "Bluemeadow", "Blue Meadow"},
    {377, "Frostfell", "Frostfell"},
    {378, "Greyshore", "Grey Shore"},
    {379, "Ashbarrens", "Ash Barrens"},
    {380, "Farmstead", "Farmsteads"},
    {0, nullptr, nullptr},
};

// Case is ignored but spaces count: "fenmarsh" gives 362, while "Fen Marsh" matches no short name
// and, like null, gives SECTOR_DEFAULT.
int16_t FindSectorByName(const char* pszName) {
    if (pszName)
        for (const SectorEntry* p = SectorTable; p->nCode; ++p)
            if (strcasecmp(p->pszShortName, pszName) == 0) return p->nCode;
    return SECTOR_DEFAULT;
}

// The loop ends at code 0 before comparing it, so asking for 0 gives null and not the end entry.
const SectorEntry* FindSector(int nCode) {
    for (const SectorEntry* p = SectorTable; p->nCode; ++p)
        if (p->nCode == nCode) return p;
    return nullptr;
}

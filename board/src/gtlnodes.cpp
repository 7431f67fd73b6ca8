// Node labels with a meaning: menu nodes, locations, default hit radii;
// and finding the node of a location.
#include <strings.h>

#include "board/gtldata.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"

// Gives the loaded nodes their meaning from their labels, then finds the node that stands for a
// location code. SetUpNodes has to run before FindLocationNode, because the search compares the
// nLocation values it fills in.
void CGtlData::SetUpNodes() {
    if (!TablesOk()) return;
    for (int i = 0; i < m_nNodes; ++i) {
        CGtlNode& n = m_pNodes[i];
        if (strcasecmp(n.szLabel, "menu") == 0) n.bFlags |= NDF_MENU;
        for (const LocationEntry* p = LocationTable; p->nCode; ++p)
            if (strcasecmp(p->pszShortName, n.szLabel) == 0) {
                n.nLocation = p->nCode;
                break;
            }
        // A radius already present, or the NDF_SENSITIVE flag, wins over these defaults, so a
        // second run leaves the radii as they are.
        if (!(n.bFlags & NDF_SENSITIVE) && n.bSensitivity == 0) {
            if (n.bFlags & NDF_MENU)
                n.bSensitivity = 5;
            else if (n.bWeight > 0 && (n.bFlags & NDF_BOARD) && n.nLinks > 0)
                n.bSensitivity = 20;
        }
    }
}

CGtlNode* CGtlData::FindLocationNode(int nCode) {
    if (!TablesOk() || nCode < LOCATION_FIRST || nCode > LOCATION_NONE) return nullptr;
    // This code is answered from the first hero's record, not from a label, so the node changes as
    // the record does.
    if (nCode == LOCATION_FIRST_HERO_NODE) {
        if (!m_pGameRecord) return nullptr;
        int node = m_pGameRecord->heroes[0].nNode;
        return node >= 0 && node < m_nNodes ? &m_pNodes[node] : nullptr;
    }
    for (int i = 0; i < m_nNodes; ++i)
        if (m_pNodes[i].nLocation == nCode) return &m_pNodes[i];
    return nullptr;
}

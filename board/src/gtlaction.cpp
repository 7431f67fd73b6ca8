// The action dispatcher's first part: the heroes mirrored into the game
// record, so that the board can close at any moment and be loaded again.
#include <strings.h>

#include "board/dlgactions.h"
#include "board/gtlwnd.h"
#include "board/qjzmgr.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"
#include "records/inventory.h"

int CGtlData::DoAction(int nCode, BOOL* pClose) {
    if (pClose) *pClose = FALSE;
    CGameRecord* r = m_pGameRecord;
    if (!r || !g_meta.pFrame) return 0;
    r->bReturning = 0;
    g_meta.bReturning = 0;
    r->nNextAction = int16_t(nCode);
    r->nGoalLocation = m_nGoalLocation;
    CHero* apHero[2] = {};
    for (CHero* h = m_pHeroes; h; h = h->pNext) {
        if (strcasecmp(h->szName, "Tosk") == 0) apHero[0] = h;
        if (strcasecmp(h->szName, "Fenk") == 0) apHero[1] = h;
    }
    if (!apHero[0]) return 100;
    if (!apHero[1]) return 101;
    for (int i = 0; i < 2; ++i) {
        CHeroBlock& b = r->heroes[i];
        b.bMyTurn = apHero[i] == m_pCurrentHero ? 1 : 0;
        b.nNode = apHero[i]->nNode;
        b.nSector = apHero[i]->nNode >= 0 && apHero[i]->nNode < m_nNodes ? m_pNodes[apHero[i]->nNode].nSector : 0;
        b.bComputer = apHero[i]->bComputer ? 1 : 0;
        b.nMovesLeft = apHero[i]->nMovesLeft;
        b.nTurns = apHero[i]->nTurns;
    }
    const CHeroBlock& cur = r->heroes[r->heroes[0].bMyTurn ? 0 : 1];
    r->gameInfo.bInSeries = 1;
    r->gameInfo.bFirstHero = r->heroes[0].bMyTurn;
    r->gameInfo.lResult = 0;
    const CItem* pMoney = cur.pBackpack ? cur.pBackpack->FindItem(ITEM_MONEY) : nullptr;
    r->gameInfo.lMoney = pMoney ? pMoney->GetQuantity() : 0;
    r->gameInfo.nSkill = cur.nSkill;
    switch (nCode) {
        case ACTION_SPIN:
            SpinForCurrentHero();
            if (m_pCurrentHero && m_pCurrentHero->nNode >= 0 && m_pCurrentHero->nNode < m_nNodes) {
                int loc = m_pNodes[m_pCurrentHero->nNode].nLocation;
                if (loc < 300 || loc > 348) RunSectorEvent(1);
            }
            break;
        case ACTION_SECTOR_EVENT:
            if (CHero* h = m_pCurrentHero) {
                int res = RunSectorEvent(0);
                CHero* other = nullptr;
                for (CHero* o = m_pHeroes; o; o = o->pNext)
                    if (o != h) other = o;
                if (res >= 360 && res <= 380) {
                    JumpToSectorNode(h, res);
                } else if (res == 2) {
                    ++h->nTurns;
                    if (other) other->nTurns = 0;
                } else if (res == 1) {
                    if (--h->nTurns < 0 && other) ++other->nTurns;
                }
            }
            break;
        case 410: case 411: case 412: case 413: case 414: case 415: case 416: case 417: case 418: case 419:
            if (m_pCurrentHero) {
                CHeroBlock& b = r->heroes[m_pCurrentHero->bFirst ? 0 : 1];
                int kind = b.nTravel >= 410 && b.nTravel <= 419 ? b.nTravel : nCode;
                if (!BoardPumpFor(750)) return 0;
                int node = RideTransport(kind, m_pCurrentHero->bFirst);
                if (node >= 0) m_pCurrentHero->nNode = int16_t(node);
            }
            break;
        case ACTION_MINIMAP: case ACTION_BACKPACK: case ACTION_OPTIONS: return RunDialogAction(this, nCode, pClose);
        default: break;
    }
    return 0;
}

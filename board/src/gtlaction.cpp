// The action dispatcher's first part: the heroes mirrored into the game
// record, so that the board can close at any moment and be loaded again.
#include <strings.h>

#include "board/dlgactions.h"
#include "board/gtlwnd.h"
#include "board/qjzmgr.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"
#include "records/inventory.h"
#include "board/notices.h"
#include "gamelib/sound.h"

// Copies the heroes' place, turn and move counts into the game record first and only then acts on
// the code, so the record is current before a dialog or event can close the board. Without a
// record or frame nothing is touched and the result is 0; a missing hero gives 100 or 101. Rule
// and dialog codes return whatever their handlers return. Spins, sector events and rides are
// handled here for the current hero, rides through RideOn, and end in 0, as does an unknown code.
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
    // By now the record holds the new action and goal, but neither hero block has been written, so
    // an error leaves the last mirrored heroes as they were.
    if (!apHero[0]) return 100;
    if (!apHero[1]) return 101;
    for (int i = 0; i < 2; ++i) {
        CHeroBlock& b = r->heroes[i];
        b.bMyTurn = apHero[i] == m_pCurrentHero ? 1 : 0;
        b.nNode = apHero[i]->nNode;
        // A hero whose node lies outside the table is mirrored with sector 0, so the index is
        // never used unchecked.
        b.nSector = apHero[i]->nNode >= 0 && apHero[i]->nNode < m_nNodes ? m_pNodes[apHero[i]->nNode].nSector : 0;
        b.bComputer = apHero[i]->bComputer ? 1 : 0;
        b.nMovesLeft = apHero[i]->nMovesLeft;
        b.nTurns = apHero[i]->nTurns;
    }
    // When neither hero is the current one, both turn flags are 0 and this falls to the second
    // block.
    const CHeroBlock& cur = r->heroes[r->heroes[0].bMyTurn ? 0 : 1];
    r->gameInfo.bInSeries = 1;
    r->gameInfo.bFirstHero = r->heroes[0].bMyTurn;
    r->gameInfo.lResult = 0;
    const CItem* pMoney = cur.pBackpack ? cur.pBackpack->FindItem(ITEM_MONEY) : nullptr;
    r->gameInfo.lMoney = pMoney ? pMoney->GetQuantity() : 0;
    r->gameInfo.nSkill = cur.nSkill;
    switch (nCode) {
        case 110: case 111: case 112: case 113: case 114: case 115: case 116: case 117: case 118: case 119:
        case 120: case 121: case 122: case 123: case 124: case 125: case 126: case 127: case 128: case 129:
        case 130: case 131: case 132: case 133: case 134: case 135: case 136: return DoRulesAction(nCode, pClose);
        case 401: case 402: case 403: case 404: case 405: case 406: case 407: return DoRulesAction(nCode, pClose);
        case 551: case 558: case 559: case 560: case 562: case 563: case 564: case 565: case 566: return DoRulesAction(nCode, pClose);
        case ACTION_SPIN:
            // The theme waits while the wheels turn.
            if (m_pCurrentHero && m_pCurrentHero->pThemeSound) m_pCurrentHero->pThemeSound->Pause();
            SpinForCurrentHero();
            if (m_pCurrentHero && m_pCurrentHero->nNode >= 0 && m_pCurrentHero->nNode < m_nNodes) {
                int loc = m_pNodes[m_pCurrentHero->nNode].nLocation;
                // Locations 300 to 348 get no event straight after the spin; at 299 or 349 it
                // runs.
                if (loc < 300 || loc > 348) RunSectorEvent(1);
            }
            if (m_pCurrentHero && m_pCurrentHero->pThemeSound && !g_meta.bClosing) m_pCurrentHero->pThemeSound->Resume();
            break;
        case ACTION_SECTOR_EVENT:
            if (CHero* h = m_pCurrentHero) {
                CHeroBlock& hb = r->heroes[h->bFirst ? 0 : 1];
                // Item count and money are noted before the event, which may change the backpack,
                // so that the two states can be compared afterwards.
                const int itemsBefore = hb.pBackpack ? hb.pBackpack->GetItemCount() : 0;
                const CItem* pCrowns = hb.pBackpack ? hb.pBackpack->FindItem(ITEM_MONEY) : nullptr;
                const int32_t crownsBefore = pCrowns ? pCrowns->GetQuantity() : 0;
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
                    // With nTurns 2 the hero drops to 1 and the other gains nothing; with 0 he
                    // drops to -1 and the other hero gets a turn.
                    if (--h->nTurns < 0 && other) ++other->nTurns;
                }
                // The money is looked up again because the event may have added or removed the
                // item, leaving the earlier pointer stale.
                pCrowns = hb.pBackpack ? hb.pBackpack->FindItem(ITEM_MONEY) : nullptr;
                if ((hb.pBackpack ? hb.pBackpack->GetItemCount() : 0) != itemsBefore ||
                    (pCrowns ? pCrowns->GetQuantity() : 0) != crownsBefore)
                    h->nTarget = 0;
            }
            break;
        case 410: case 411: case 412: case 413: case 414: case 415: case 416: case 417: case 418: case 419:
            if (m_pCurrentHero) {
                CHeroBlock& b = r->heroes[m_pCurrentHero->bFirst ? 0 : 1];
                // A ride already stored in the block wins over the code: with nTravel 412 a call
                // with 410 rides 412 and asks nothing.
                int kind = b.nTravel >= 410 && b.nTravel <= 419 ? b.nTravel : nCode;
                if (kind == 410 &&
                    AskYesNo(g_meta.pFrame, m_pQjzMgr ? m_pQjzMgr->Palette() : nullptr, "&Upstream", "&Downstream",
                             " ", "Which direction?", nullptr) == 1)
                    kind = 413;
                b.nTravel = int16_t(kind);
                RideOn(kind);
            }
            break;
        case ACTION_MINIMAP: case ACTION_BACKPACK: case ACTION_OPTIONS: return RunDialogAction(this, nCode, pClose);
        default: break;
    }
    return 0;
}

void CGtlData::RideOn(int nKind) {
    // If the 750 wait reports false, no ride starts. A negative node from the ride leaves the hero
    // where he stands.
    if (!m_pCurrentHero || !BoardPumpFor(750)) return;
    int node = RideTransport(nKind, m_pCurrentHero->bFirst);
    if (node >= 0) m_pCurrentHero->nNode = int16_t(node);
}

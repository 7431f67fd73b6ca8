// The board's actions that open a dialog. Each frees the board's art down
// to 3,000,000 free bytes first and holds the scenery still while the
// dialog is up, so the pixels under it stay the ones it saved.
#include "board/dlgactions.h"

#include "board/gtlwnd.h"
#include "board/noticedlg.h"
#include "records/gamerecord.h"

namespace {

constexpr DWORD kDialogMemory = 3000000;

class HeldBoard {
public:
    explicit HeldBoard(CQjzMgr* pMgr) : m_pMgr(pMgr) {
        if (!m_pMgr) return;
        m_bWasPaused = m_pMgr->m_bPaused;
        m_pMgr->ReleaseMemory(kDialogMemory);
        m_pMgr->m_bPaused = TRUE;
    }
    ~HeldBoard() {
        if (m_pMgr && !g_meta.bClosing) m_pMgr->m_bPaused = m_bWasPaused;
    }

private:
    CQjzMgr* m_pMgr;
    BOOL m_bWasPaused = FALSE;
};

CPoint hero_point(const CGtlData* pData, BOOL bFirst) {
    for (const CHero* h = pData->m_pHeroes; h; h = h->pNext) {
        if ((h->bFirst != 0) != (bFirst != 0) || h->nNode < 0 || h->nNode >= pData->m_nNodes) continue;
        CMapPoint p = pData->NodeToPoint(&pData->m_pNodes[h->nNode]);
        return CPoint(p.x, p.y);
    }
    return CPoint(0, 0);
}

}  // namespace

int RunDialogAction(CGtlData* pData, int nCode, BOOL* pClose) {
    CGameRecord* r = pData->m_pGameRecord;
    CGtlFrame* pFrame = g_meta.pFrame;
    if (!r || !pFrame) return 0;
    CWnd* pParent = g_meta.pView ? static_cast<CWnd*>(g_meta.pView) : pFrame;
    CPalette* pPalette = pData->m_pQjzMgr ? pData->m_pQjzMgr->Palette() : nullptr;
    switch (nCode) {
        case ACTION_MINIMAP: {
            HeldBoard hold(pData->m_pQjzMgr);
            CMiniMapDialog map(pParent, pPalette, hero_point(pData, TRUE), hero_point(pData, FALSE));
            SetArrowCursor();
            break;
        }
        case ACTION_BACKPACK: {
            HeldBoard hold(pData->m_pQjzMgr);
            pFrame->RunInventoryDialog(pParent, 1, pPalette);
            break;
        }
        case ACTION_OPTIONS: {
            {
                HeldBoard hold(pData->m_pQjzMgr);
                pFrame->RunBoardMenu(pParent, pPalette);
            }
            if (pFrame->m_bClosing) {
                r->nNextAction = ACTION_MAIN_MENU;
                if (pClose) *pClose = TRUE;
                pFrame->RequestClose();
            } else {
                // The menu's audio settings: the hero's theme starts or stops.
                pData->ApplyMusicSetting();
            }
            break;
        }
        default: break;
    }
    return 0;
}

// The board view: draws the map, takes the board's keys, runs the 200 ms
// animation timer and, when it goes, tells the front end the next action.
#include "board/gtlwnd.h"
#include "boardres.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "records/gamerecord.h"

// Hosts the board's window and passes its events on to the document's CGtlData. The default update
// hint marks the game as started, posts WM_BOARD_START and sets the timer; StartBoard then sets up
// the art, takes up the record, places the heroes and begins the turn. Painting reaches PaintBoard
// from OnDraw or OnUpdate, and m_bPainting holds back nested draws and timer ticks meanwhile. Once
// g_meta.bClosing is set, keys, clicks and ticks no longer reach the board. OnDestroy reports the
// result to the front end.
IMPLEMENT_DYNCREATE(CGtlView, CView)

BEGIN_MESSAGE_MAP(CGtlView, CView)
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
    ON_MESSAGE(MM_MCINOTIFY, OnMCINotify)
    ON_MESSAGE(MM_WOM_DONE, OnWaveDone)
    ON_MESSAGE(WM_BOARD_START, OnStartWalk)
END_MESSAGE_MAP()

namespace {
// The window points the arrow keys centre on: about half a window towards
// that edge.
const POINT kArrowPoints[4] = {{10, 264}, {320, 34}, {630, 264}, {320, 470}};
}  // namespace

CGtlView::CGtlView() { g_meta.pView = this; }
CGtlView::~CGtlView() {
    // Cleared only if it still points here, so a newer view's entry survives the end of an older
    // one.
    if (g_meta.pView == this) g_meta.pView = nullptr;
}

CGtlData* CGtlView::Data() const {
    CGtlDoc* pDoc = static_cast<CGtlDoc*>(GetDocument());
    return pDoc ? pDoc->m_pData : nullptr;
}

BOOL CGtlView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CView::PreCreateWindow(cs)) return FALSE;
    cs.x = 0;
    cs.y = 0;
    // The same size as the off-screen bitmap, which PaintBoard copies one to one.
    cs.cx = 640;
    cs.cy = 480;
    // No border: it would shrink the map area.
    cs.style &= ~WS_BORDER;
    cs.dwExStyle = 0;
    // Replaces all style bits, so a view without a parent has no frame or caption of its own.
    if (!(cs.style & WS_CHILD)) cs.style = WS_POPUP | WS_VISIBLE;
    return TRUE;
}

int CGtlView::OnCreate(LPCREATESTRUCT lpcs) {
    // Climbs the parents until there is none; without a parent the view is its own top window.
    CWnd* top = this;
    while (top->GetParent()) top = top->GetParent();
    m_pTopFrame = top;
    if (CView::OnCreate(lpcs) == -1) return -1;
    return 0;
}

// The base version is left out on purpose of order: it would call OnUpdate with hint 0, and that
// starts the game.
void CGtlView::OnInitialUpdate() {
    CGtlData* pData = Data();
    m_scroller.Init(this);
    m_scroller.m_pRecord = g_meta.pRecord;
    if (pData) m_scroller.SetSizes(pData->m_nMapWidth, pData->m_nMapHeight, 0, 0, pData->m_nTopMargin, 0);
    // OnUpdate leaves the scroller's sizes alone until this is set.
    m_bScrollerReady = TRUE;
}

void CGtlView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    CGtlData* pData = Data();
    // Updates the view sent out itself are ignored.
    if (!pData || pSender == this) return;
    CBoardDepth depth;
    // A hint with anything in its high word counts as 0 and so starts the game: 0x00010002 is not
    // taken for hint 2.
    int hint = HIWORD(lHint) ? 0 : LOWORD(lHint);
    switch (hint) {
        case 1:
            if (pHint) {
                // The sender passes a CRect's address as the hint object, so it must not be used
                // as a CObject.
                CRect* pRect = reinterpret_cast<CRect*>(pHint);
                pData->PaintBoard(this, pRect, nullptr);
            }
            break;
        case 2: pData->PaintBoard(this, nullptr, nullptr); break;
        case 3: break;
        case 4: pData->m_bLayoutChanged = TRUE; break;
        default:
            pData->m_bFirstTurnPending = TRUE;
            pData->m_bGameStarted = TRUE;
            // The turn starts once RunMeta has returned to the front end.
            PostMessage(WM_BOARD_START, 1, 0);
            SetTimer(BOARD_TIMER, BOARD_TIMER_MS, nullptr);
            break;
    }
    if (pData->m_bLayoutChanged) {
        InvalidateRect(nullptr, FALSE);
        if (m_bScrollerReady) m_scroller.SetSizes(pData->m_nMapWidth, pData->m_nMapHeight, 0, 0, pData->m_nTopMargin, 0);
        pData->m_bLayoutChanged = FALSE;
    }
}

// The order matters: the set-up creates the heroes and nodes, the record then says where the
// heroes stand, and only then can the sprites be moved, the view centred and the turn begun.
void CGtlView::StartBoard() {
    CGtlData* pData = Data();
    if (!pData) return;
    pData->InitBoardSprites(this);
    pData->m_bFirstTurnPending = FALSE;
    // The record's game: a new one gets its objectives here.
    pData->TakeUpGame();
    int castle = pData->FindNodeLabel("Castle");
    for (CHero* h = pData->m_pHeroes; h; h = h->pNext) {
        int node = h->nNode;
        // A hero whose node is outside the table or not on the board goes to the castle, or to
        // node 0 if there is none.
        if (node < 0 || node >= pData->m_nNodes || !(pData->m_pNodes[node].bFlags & NDF_BOARD))
            node = castle >= 0 ? castle : 0;
        h->nNode = int16_t(node);
        if (h->pSprite && node < pData->m_nNodes) {
            int16_t size[2] = {h->pSprite->nWidth, h->pSprite->nHeight};
            CMapPoint p = pData->NodeToPoint(&pData->m_pNodes[node], size);
            pData->m_pQjzMgr->MoveQjz(h->pSprite, p.x, p.y, TRUE);
        }
    }
    pData->PlaceCharacters();
    InvalidateRect(nullptr, FALSE);
    // Back from a mini-game with his turn used up, the view shows who
    // plays next.
    CHero* pShown = pData->m_pCurrentHero;
    if (pData->m_bJustScored && pShown && pShown->nTurns <= 0)
        for (CHero* h = pData->m_pHeroes; h; h = h->pNext)
            if (h != pShown) {
                pShown = h;
                break;
            }
    // Must follow the moves above, as the centring reads the sprite's position.
    CentreOnHero(pShown);
    // Paints at once, so the player sees the board before the music and the turn begin.
    UpdateWindow();
    SyncTheme(pData->m_pCurrentHero);
    pData->WalkTo(-1);
}

LRESULT CGtlView::OnStartWalk(WPARAM, LPARAM) {
    CBoardDepth depth;
    // The message was posted, and the close may have begun before it arrived.
    if (!g_meta.bClosing) StartBoard();
    return 0;
}

void CGtlView::CentreOnHero(const CHero* pHero) {
    if (!pHero || !pHero->pSprite) return;
    m_scroller.ScrollToPoint(CPoint(pHero->pSprite->nX, pHero->pSprite->nY), TRUE);
}

void CGtlView::OnDraw(CDC* pDC) {
    CGtlData* pData = Data();
    // DrawPass dispatches messages, so a draw can be asked for inside a paint; it is turned away
    // here.
    if (!pData || pData->m_bPaintSuppressed || pData->m_bPainting) return;
    CBoardDepth depth;
    pData->PaintBoard(this, nullptr, pDC);
}

// Removes waiting keys and mouse messages of this window without acting on them, so input made
// earlier has no late effect.
void CGtlView::FlushInput() {
    MSG msg;
    while (::PeekMessage(&msg, m_hWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD)) {
    }
    while (::PeekMessage(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD)) {
    }
}

void CGtlView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CGtlData* pData = Data();
    if (pData && !g_meta.bClosing) {
        CBoardDepth depth;
        switch (nChar) {
            case VK_F1: {
                CQjzMgr* pMgr = pData->m_pQjzMgr;
                // The dialog runs its own message loop and timer ticks still arrive, so the pause
                // is set for its duration and the earlier state is put back.
                BOOL wasPaused = pMgr->m_bPaused;
                pMgr->ReleaseMemory(2000000);
                pMgr->m_bPaused = TRUE;
                CRulesScroll scroll(this, ModuleString(IDS_BOARD_RULES), pMgr->Palette(), nullptr);
                scroll.DoModal();
                SetArrowCursor();
                // If the board began to close meanwhile, the manager may already be gone and is
                // not touched.
                if (!g_meta.bClosing) pMgr->m_bPaused = wasPaused;
                break;
            }
            case VK_F2: pData->DoAction(ACTION_OPTIONS, nullptr); break;
            case 'I': pData->DoAction(ACTION_BACKPACK, nullptr); break;
            case 'M': pData->DoAction(ACTION_MINIMAP, nullptr); break;
            case VK_RETURN:
            case VK_SPACE: CentreOnHero(pData->m_pCurrentHero); break;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN: {
                const POINT& w = kArrowPoints[nChar == VK_LEFT ? 0 : nChar == VK_UP ? 1 : nChar == VK_RIGHT ? 2 : 3];
                // A window point near the edge becomes the new centre. From a centre of x 320, the
                // right arrow aims at 630, a move of 310.
                CMapPoint p = m_scroller.ViewToMap(CPoint(w.x, w.y));
                // Not the walking hero's edge rule: a key always moves the map.
                m_scroller.ScrollToPoint(CPoint(p.x, p.y), TRUE);
                break;
            }
            case 'T':
            case 'F':
                // Shows the chosen hero without making him the current one.
                for (CHero* h = pData->m_pHeroes; h; h = h->pNext)
                    if ((h->bFirst != 0) == (nChar == 'T')) CentreOnHero(h);
                break;
        }
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGtlView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        if (g_meta.pRecord) g_meta.pRecord->nNextAction = ACTION_MAIN_MENU;
        if (g_meta.pFrame) g_meta.pFrame->RequestClose();
        // Returns without the base call, which would make Windows send its own close for Alt+F4.
        return;
    }
    CView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

// Clicks go to the hit testing of the board's buttons and nodes.
void CGtlView::OnLButtonDown(UINT nFlags, CPoint point) {
    if (CGtlData* pData = Data(); pData && !g_meta.bClosing) {
        CBoardDepth depth;
        pData->OnMouse(this, 2, point.x, point.y);
    }
    // Tested again because the click itself may have started the close.
    if (!g_meta.bClosing) CView::OnLButtonDown(nFlags, point);
}
void CGtlView::OnLButtonUp(UINT nFlags, CPoint point) {
    if (CGtlData* pData = Data(); pData && !g_meta.bClosing) {
        CBoardDepth depth;
        pData->OnMouse(this, 4, point.x, point.y);
    }
    if (!g_meta.bClosing) CView::OnLButtonUp(nFlags, point);
}
void CGtlView::OnRButtonUp(UINT nFlags, CPoint point) {
    if (CGtlData* pData = Data(); pData && !g_meta.bClosing) {
        CBoardDepth depth;
        pData->OnMouse(this, 8, point.x, point.y);
    }
    CView::OnRButtonUp(nFlags, point);
}

// Reports the background as done, so the window is not cleared before each paint and does not
// flicker.
BOOL CGtlView::OnEraseBkgnd(CDC*) { return TRUE; }

void CGtlView::OnTimer(UINT nIDEvent) {
    CGtlData* pData = Data();
    // A tick during a paint would take the manager's DC away from it.
    if (nIDEvent != BOARD_TIMER || !pData || !pData->m_pQjzMgr || g_meta.bClosing || pData->m_bPainting) return;
    CBoardDepth depth;
    CQjzMgr* pMgr = pData->m_pQjzMgr;
    if (!pMgr->AnimationRuns()) return;
    pMgr->AcquireDC(this, &m_scroller);
    pMgr->AnimateTick();
    pMgr->ReleaseDC();
}

// TRUE over the view itself keeps Windows from putting the class cursor back at each mouse move.
BOOL CGtlView::OnSetCursor(CWnd* pWnd, UINT, UINT) { return pWnd == this; }

LRESULT CGtlView::OnMCINotify(WPARAM wParam, LPARAM lParam) {
    CSound::OnMciNotify(wParam, LOWORD(lParam));
    return 0;
}
LRESULT CGtlView::OnWaveDone(WPARAM wParam, LPARAM lParam) {
    CSound::OnWaveDone(wParam, lParam);
    return 0;
}

void CGtlView::OnDestroy() {
    CView::OnDestroy();
    // The result is posted once, even if this handler runs again.
    if (!m_bPosted) {
        m_bPosted = TRUE;
        CGameRecord* pRecord = g_meta.pRecord;
        int code = pRecord ? BoardResultCode(pRecord->nNextAction) : -1;
        // Posted, not sent, so the front end deals with it after this call has ended. The result
        // code travels in lParam; without a record it is -1.
        if (g_meta.hParent) ::PostMessage(g_meta.hParent, WM_PARENTNOTIFY, WM_DESTROY, (LPARAM)code);
    }
    m_pTopFrame = nullptr;
}

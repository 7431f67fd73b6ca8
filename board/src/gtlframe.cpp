// The board's frame: the 640x480 popup that holds the view and the game
// record of this load, and where the board is closed for the front end.
#include <cstdlib>
#include <cstring>
#include <new>

#include "board/boardmenu.h"
#include "board/gtlwnd.h"
#include "board/scrolldlg.h"
#include "records/gamerecord.h"
#include "records/inventory.h"

IMPLEMENT_DYNCREATE(CGtlFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CGtlFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATEAPP()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND(IDM_CLOSE_BOARD, OnCloseBoard)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CGtlFrame::CGtlFrame() {
    m_pRecord = g_meta.pRecord;
    if (!m_pRecord) {
        // No record given: a zeroed one serves the whole board for this
        // load; it is freed with the frame, after the view has posted.
        m_pOwnRecord = static_cast<CGameRecord*>(::operator new(sizeof(CGameRecord), std::nothrow));
        if (m_pOwnRecord) std::memset((void*)m_pOwnRecord, 0, sizeof(CGameRecord));
        m_pRecord = m_pOwnRecord;
        g_meta.pRecord = m_pRecord;
    }
}

CGtlFrame::~CGtlFrame() {
    if (g_meta.pFrame == this) g_meta.pFrame = nullptr;
    if (m_pOwnRecord) {
        if (g_meta.pRecord == m_pOwnRecord) g_meta.pRecord = nullptr;
        ::operator delete(m_pOwnRecord);
        m_pOwnRecord = nullptr;
    }
}

BOOL CGtlFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    CMetaApp* app = MetaApp();
    cs.x = app->m_nX;
    cs.y = app->m_nY;
    cs.cx = app->m_nWidth;
    cs.cy = app->m_nHeight;
    if (!(cs.style & WS_CHILD)) {
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.dwExStyle = 0;
    }
    return TRUE;
}

int CGtlFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    g_meta.pFrame = this;
    return 0;
}

BOOL CGtlFrame::OnEraseBkgnd(CDC*) { return TRUE; }

void CGtlFrame::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == SC_SCREENSAVE) return;
    CFrameWnd::OnSysCommand(nID, lParam);
}

void CGtlFrame::OnActivateApp(BOOL bActive, HTASK) {
    if (!bActive && CQjzMgr::Current()) CQjzMgr::Current()->ReleaseAll();
}

void CGtlFrame::OnDestroy() {
    if (m_pRecord) m_pRecord->bReturning = 1;
    if (g_meta.pFrame == this) g_meta.pFrame = nullptr;
    CFrameWnd::OnDestroy();
}

void CGtlFrame::GetDocView(CGtlDoc*& pDoc, CGtlView*& pView, CGtlView*& pDocView) {
    pView = m_pView;
    pDoc = m_pDoc;
    if (!pDoc && pView) pDoc = static_cast<CGtlDoc*>(pView->GetDocument());
    pDocView = pDoc ? pDoc->m_pFrameView : nullptr;
}

void CGtlFrame::RequestClose() {
    g_meta.bClosing = TRUE;
    m_bClosing = 1;
    if (g_meta.nDepth == 0 && !g_meta.bClosePosted && m_hWnd) {
        g_meta.bClosePosted = TRUE;
        PostMessage(WM_COMMAND, IDM_CLOSE_BOARD, 0);
    }
}

// Closed from outside (another program, the window's close box): back to
// the main menu, as Alt+F4.
void CGtlFrame::OnClose() {
    if (m_pRecord) m_pRecord->nNextAction = ACTION_MAIN_MENU;
    RequestClose();
}

void CGtlFrame::OnCloseBoard() {
    g_meta.bClosePosted = FALSE;
    g_meta.bClosing = TRUE;
    m_bClosing = 1;
    // Met by a pump inside a board handler: the handler still uses the map,
    // so the close waits until the last one has returned.
    if (g_meta.nDepth > 0) return;
    CloseBoard();
}

void CGtlFrame::CloseBoard() {
    CGtlDoc* pDoc = nullptr;
    CGtlView* pView = nullptr;
    CGtlView* pDocView = nullptr;
    GetDocView(pDoc, pView, pDocView);
    if (pView && pView->m_hWnd) pView->KillTimer(BOARD_TIMER);
    if (CQjzMgr::Current()) CQjzMgr::Current()->ReleaseAll();
    if (m_pRecord) m_pRecord->nNextAction = int16_t(BoardResultCode(m_pRecord->nNextAction));
    MetaApp()->CloseAllDocuments(FALSE);
}

// ---- the dialogs' launchers ------------------------------------------------------------

namespace {
CHeroBlock* current_block(CGameRecord* r) { return r ? &r->heroes[r->heroes[0].bMyTurn ? 0 : 1] : nullptr; }
}  // namespace

// The clue just gained: the note of that objective row of the current
// hero, shown alone.
void CGtlFrame::ShowNotebook(CWnd* pParent, CPalette* pPalette, int nRow) {
    CHeroBlock* b = current_block(m_pRecord);
    CNote* note = b && nRow >= 0 && nRow < HERO_NOTE_COUNT ? b->notes[nRow].pNote : nullptr;
    {
        CNotebook notebook(pParent, pPalette, nullptr, note);
        notebook.DoModal();
    }
    SetArrowCursor();
}

void CGtlFrame::RunBoardMenu(CWnd* pParent, CPalette* pPalette) {
    CBoardMenu menu(pParent, pPalette);
    menu.SetGameRecord(m_pRecord);
    const int result = (int)menu.DoModal();
    SetArrowCursor();
    if (result == CBoardMenu::MAIN_MENU) m_bClosing = 1;
}

void CGtlFrame::RunInventoryDialog(CWnd* pParent, int nKind, CPalette* pPalette) {
    CHeroBlock* b = current_block(m_pRecord);
    if (!b) return;
    if (nKind == 2 || nKind == 4) {
        CStore store(pParent, pPalette, nKind == 2 ? b->pStore : b->pBlackMarket, b->pBackpack);
        store.DoModal();
    } else if (nKind == 3) {
        CInventory* receiver = (std::rand() & 1) ? b->pStore : b->pBlackMarket;
        CPawnShop shop(pParent, pPalette, receiver, b->pBackpack);
        shop.DoModal();
    } else {
        CBackpack backpack(pParent, pPalette, b->pBackpack);
        backpack.DoModal();
    }
    SetArrowCursor();
}

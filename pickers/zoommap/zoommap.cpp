// The zoom map library: its application object, the exported entry and the
// map window.
#include "zoommap.h"

#include <cstdlib>
#include <ctime>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gameutil.h"
#include "gamelib/text.h"

namespace {

// PALETTERGB matches the colour against the palette selected in the device context, so frames and
// text keep close to these colours on a 256-colour display.
const COLORREF kCyan = PALETTERGB(0, 255, 255);
const COLORREF kBlack = PALETTERGB(0, 0, 0);
const char kMapPicture[] = ".\\ART\\ZOOMMAP.BMP";
const CRect rCaptionStrip = MakeRect(zoommap::kCaptionStrip);

// Does no range check: callers must pass a row index from 0 to 20, never the -1 that means no
// spot.
CRect SpotRect(int nSpot) { return MakeRect(zoommap::kSpot[nSpot].rect); }

}  // namespace

TKF_GAME_APP(CZoomMapApp, theZoomMapApp, "tkfzm");

TKF_ZOOMMAP_ENTRY(RUNZOOMMAP, CZoomMapWindow);

// PtInRect leaves out the right and bottom edges: Fletchmoor, from 24 to 63, is hit at x 62 but
// not at 63. The empty last row therefore holds no point.
int ZoomMapSpotAt(CPoint point) {
    for (int i = 0; i < zoommap::kSpots; ++i)
        if (SpotRect(i).PtInRect(point)) return i;
    return -1;
}

// ---- the window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CZoomMapWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_ACTIVATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Module data lives in the window: every showing (the launcher loads the
// library anew each time) starts from these values.
CZoomMapWindow::CZoomMapWindow(HWND hParent, WORD bWithMainMenu)
    : CGameWindow(hParent, nullptr, zoommap::kMainMenu), withMainMenu((int16_t)bWithMainMenu) {
    srand((unsigned)time(nullptr));
    m_pCaptionText = new CText;

    // On failure the object stays without a window, picture or button; the destructor still frees
    // the caption text made above.
    if (!CreateGameWindow("Varnex Games - ZOOM MAP", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS, WS_POPUP)) return;
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    CClientDC dc(this);
    // A missing picture leaves the map black without a word: the picture
    // document would report the missing file in a box of its own.
    CPalette* pMapPalette = nullptr;
    if (FileExists(kMapPicture)) m_pMapBitmap = LoadBitmapFile(&dc, &pMapPalette, kMapPicture);
    AdoptPalette(pMapPalette);
    // The caption strip's text paints in the map's palette, so it is set up
    // once the picture has brought its palette.
    CRect rStrip = rCaptionStrip;
    m_pCaptionText->SetupText(&dc, Palette(), &rStrip, JUSTIFY_CENTER);

    // The button is a child window with its own clicks, which arrive in OnCommand; the castle on
    // the map is a second way to the same result.
    if (withMainMenu) {
        m_pMainMenuButton = new CColorButton;
        m_pMainMenuButton->Create("Main Menu", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                  MakeRect(zoommap::kMainMenuButton), this, IDC_ZOOMMAP_MAINMENU);
        m_pMainMenuButton->SetPalette(Palette());
    }
}

// The map's picture, caption and button; the map lets them go when it
// closes (or, destroyed without a close, when its object goes).
CZoomMapWindow::~CZoomMapWindow() { OnGameClose(); }

// Runs on close and again from the destructor, so each pointer is set to null after its delete and
// the second run finds nothing to free. The handlers that draw test the picture and caption
// pointers for the same reason.
void CZoomMapWindow::OnGameClose() {
    delete m_pCaptionText;
    m_pCaptionText = nullptr;
    delete m_pMapBitmap;
    m_pMapBitmap = nullptr;
    if (m_pMainMenuButton) {
        // The button's window may already have gone with its parent, hence the handle test.
        if (m_pMainMenuButton->m_hWnd) m_pMainMenuButton->DestroyWindow();
        delete m_pMainMenuButton;
        m_pMainMenuButton = nullptr;
    }
}

// The result is stored before the close is queued. Posting, rather than sending, lets the calling
// handler finish while the window still exists; OnCommand goes on to use it.
void CZoomMapWindow::EndMap(int16_t nCode) {
    SetNoticeResult(nCode);
    PostMessage(WM_CLOSE);
}

int CZoomMapWindow::ActiveSpotAt(CPoint point) const {
    int nSpot = ZoomMapSpotAt(point);
    // Two meanings of -1 meet here: kMainMenu is a result code in the table, while the returned -1
    // is an index meaning no spot.
    if (nSpot >= 0 && zoommap::kSpot[nSpot].nCode == zoommap::kMainMenu && !withMainMenu) return -1;
    return nSpot;
}

// RDW_UPDATENOW paints before the call returns, so an old frame has gone before Highlight draws
// the next one.
void CZoomMapWindow::RepaintNow(const CRect& rect) {
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZoomMapWindow::OnPaint() {
    CPaintDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    if (m_pMapBitmap) DrawBitmapAt(&dc, Palette(), m_pMapBitmap, 0, 0);
}

// Reports the background as erased, so no blank fill flickers before OnPaint draws the picture.
BOOL CZoomMapWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CZoomMapWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    int nSpot = ActiveSpotAt(point);
    if (nSpot < 0) {
        CFrameWnd::OnLButtonDown(nFlags, point);
        return;
    }
    EndMap(zoommap::kSpot[nSpot].nCode);
}

void CZoomMapWindow::Highlight(int nSpot) {
    if (m_nHoverSpot >= 0) {
        CRect rOld = SpotRect(m_nHoverSpot);
        // The frame and its shadow reach up to 7 pixels outside the spot, so a margin of 10 clears
        // both. OnPaint draws only the picture, which is why repainting removes them.
        rOld.InflateRect(10, 10);
        RepaintNow(rOld);
    }
    CRect rSpot = SpotRect(nSpot);
    CClientDC dc(this);
    {
        CPaletteGuard palette(&dc, Palette());
        CBrush brBlack(kBlack);
        CBrush brCyan(kCyan);
        // This is the cyan frame's rectangle moved 2 right and 2 down. For Fletchmoor the frame is
        // (19, 238, 68, 268) and the shadow (21, 240, 70, 270); the shadow goes first so that cyan
        // lies on top.
        CRect rShadow(rSpot.left - 3, rSpot.top - 3, rSpot.right + 7, rSpot.bottom + 7);
        dc.FrameRect(&rShadow, &brBlack);
        CRect rFrame = rSpot;
        rFrame.InflateRect(5, 5);
        dc.FrameRect(&rFrame, &brCyan);
    }
    if (m_pCaptionText)
        m_pCaptionText->DisplayShadowedText(&dc, zoommap::kSpot[nSpot].pszCaption, 16, 700, kCyan, kBlack, 2, 2);
    m_nHoverSpot = (int16_t)nSpot;
}

void CZoomMapWindow::OnMouseMove(UINT nFlags, CPoint point) {
    int nSpot = ZoomMapSpotAt(point);
    if (nSpot >= 0) {
        if (zoommap::kSpot[nSpot].nCode == zoommap::kMainMenu && !withMainMenu) {
            CFrameWnd::OnMouseMove(nFlags, point);
            return;
        }
        // Mouse moves keep coming while the pointer rests within one spot; drawing only on a
        // change avoids needless repainting.
        if (nSpot != m_nHoverSpot) Highlight(nSpot);
        return;
    }
    // The pointer has just left a spot: frame and caption lie in separate areas, so each is
    // repainted, and the index is reset so the same spot can light up again.
    if (m_nHoverSpot >= 0) {
        CRect rOld = SpotRect(m_nHoverSpot);
        rOld.InflateRect(10, 10);
        RepaintNow(rOld);
        RepaintNow(rCaptionStrip);
        m_nHoverSpot = -1;
    }
    CFrameWnd::OnMouseMove(nFlags, point);
}

void CZoomMapWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE) {
        // Without the main menu choice Escape does nothing, and it is not passed on to the frame
        // either.
        if (withMainMenu == 1) EndMap(zoommap::kMainMenu);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CZoomMapWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_ZOOMMAP_MAINMENU && HIWORD(lParam) == 0) EndMap(zoommap::kMainMenu);
    BOOL bDone = CFrameWnd::OnCommand(wParam, lParam);
    // A clicked button takes the keyboard focus; taking it back lets Escape reach OnKeyDown.
    if (m_hWnd) SetFocus();
    return bDone;
}

void CZoomMapWindow::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // If part of the window is waiting to be painted on activation, the whole of it is repainted
    // instead of that part alone.
    if (nState != WA_INACTIVE && GetUpdateRect(nullptr, FALSE)) Invalidate(TRUE);
}

void CZoomMapWindow::OnTimer(UINT) {}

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

constexpr int kMapWidth = 640;
constexpr int kMapHeight = 480;
const COLORREF kCyan = PALETTERGB(0, 255, 255);
const COLORREF kBlack = PALETTERGB(0, 0, 0);
const char kMapPicture[] = ".\\ART\\ZOOMMAP.BMP";

// Module data: one copy per load of the library, so every showing (the
// launcher loads the library anew each time) starts from these values.
CZoomMapWindow* pMapWindow = nullptr;
int16_t nResultCode = ZOOMMAP_MAIN_MENU;
int16_t nHoverSpot = -1;
const CRect rCaptionStrip(0, 428, 640, 450);
CBitmap* pMapBitmap = nullptr;
CPalette* pMapPalette = nullptr;
CText* pCaptionText = nullptr;
CColorButton* pMainMenuButton = nullptr;

// The map's picture, palette, caption and button; the map lets them go when
// it closes.
void FreeMapObjects() {
    delete pCaptionText;
    pCaptionText = nullptr;
    delete pMapBitmap;
    pMapBitmap = nullptr;
    if (pMapPalette) {
        pMapPalette->DeleteObject();
        delete pMapPalette;
        pMapPalette = nullptr;
    }
    if (pMainMenuButton) {
        pMainMenuButton->DestroyWindow();
        delete pMainMenuButton;
        pMainMenuButton = nullptr;
    }
}

class CZoomMapApp : public CWinApp {
public:
    CZoomMapApp() : CWinApp("tkfzm") {}
    int ExitInstance() override {
        // A map destroyed without being closed still leaves nothing behind.
        FreeMapObjects();
        pMapWindow = nullptr;
        return CWinApp::ExitInstance();
    }
};

CZoomMapApp theZoomMapApp;

// Closes the map with a result code; the parent learns it when the window
// is destroyed.
void EndMap(CWnd* pMap, int16_t nCode) {
    nResultCode = nCode;
    pMap->PostMessage(WM_CLOSE);
}

}  // namespace

const ZoomMapSpot zoomMapSpots[ZOOMMAP_SPOTS] = {
    {CRect(24, 243, 63, 263), 111, "Click Here To Play Fletchmoor"},
    {CRect(495, 373, 529, 406), 112, "Click Here To Play Fragmory"},
    {CRect(412, 185, 432, 201), 113, "Click Here To Play Combrelle"},
    {CRect(526, 310, 597, 342), 114, "Click Here To Play Shoalwar"},
    {CRect(568, 376, 590, 417), 115, "Click Here To Play Sweepling"},
    {CRect(201, 329, 254, 357), 116, "Click Here To Play Cryptograms"},
    {CRect(375, 136, 405, 153), 117, "Click Here To Play Thwackaroo"},
    {CRect(77, 253, 114, 302), 119, "Click Here To Play Vrim"},
    {CRect(314, 181, 337, 203), 120, "Click Here To Play Tambrel"},
    {CRect(450, 6, 479, 34), 121, "Click Here To Play Life"},
    {CRect(482, 300, 505, 329), 122, "Click Here To Play Mankala"},
    {CRect(171, 75, 203, 94), 123, "Click Here To Play Grimbleward"},
    {CRect(255, 50, 271, 72), 124, "Click Here To Play Vlomarin"},
    {CRect(126, 254, 191, 278), 125, "Click Here To Play Scurv-El"},
    {CRect(467, 334, 519, 360), 126, "Click Here To Play Glemmick"},
    {CRect(510, 189, 555, 226), 128, "Click Here To Play Riddles"},
    {CRect(292, 315, 341, 335), 132, "Click Here To Play WEXOMBLE GAM"},
    {CRect(278, 70, 296, 88), 134, "Click Here To Play Poker"},
    {CRect(349, 301, 382, 338), 135, "Click Here To Play Word Search"},
    {CRect(402, 203, 433, 250), ZOOMMAP_MAIN_MENU, "Click Here To Go To Main Menu"},
    {CRect(0, 0, 0, 0), 0, nullptr},
};

int ZoomMapSpotAt(CPoint point) {
    for (int i = 0; i < ZOOMMAP_SPOTS; ++i)
        if (zoomMapSpots[i].rect.PtInRect(point)) return i;
    return -1;
}

// ---- the entry --------------------------------------------------------------------------

TKF_EXPORT HWND RUNZOOMMAP(HWND hParent, WORD withMainMenu) {
    new CZoomMapWindow(hParent, (int16_t)withMainMenu);
    // The constructor registered the object in pMapWindow; a window that
    // failed at creation may have deleted its object already, which clears
    // the pointer.
    CZoomMapWindow* pWnd = pMapWindow;
    if (!pWnd || !pWnd->m_hWnd) {
        // The launcher waits for the map's end: tell it even when there is
        // no window to show.
        delete pWnd;
        pMapWindow = nullptr;
        if (hParent) ::PostMessage(hParent, WM_PARENTNOTIFY, WM_DESTROY, (LPARAM)(int32_t)ZOOMMAP_MAIN_MENU);
        return nullptr;
    }
    pWnd->ShowWindow(SW_SHOWNORMAL);
    pWnd->UpdateWindow();
    pWnd->SetActiveWindow();
    return pWnd->m_hWnd;
}

// ---- the window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CZoomMapWindow, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CZoomMapWindow::CZoomMapWindow(HWND hParent, int16_t bWithMainMenu)
    : m_hParent(hParent), withMainMenu(bWithMainMenu) {
    pMapWindow = this;
    LPCSTR pszClass = AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS,
                                          ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    srand((unsigned)time(nullptr));

    HDC hScreen = ::GetDC(nullptr);
    int nScreenWidth = hScreen ? GetDeviceCaps(hScreen, HORZRES) : kMapWidth;
    int nScreenHeight = hScreen ? GetDeviceCaps(hScreen, VERTRES) : kMapHeight;
    if (hScreen) ::ReleaseDC(nullptr, hScreen);
    CRect rWindow((nScreenWidth - kMapWidth) / 2, (nScreenHeight - kMapHeight) / 2, 0, 0);
    rWindow.right = rWindow.left + kMapWidth;
    rWindow.bottom = rWindow.top + kMapHeight;

    pCaptionText = new CText;

    if (!Create(pszClass, "Varnex Games - ZOOM MAP", WS_POPUP, rWindow, nullptr, nullptr)) return;
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    CClientDC dc(this);
    // A missing picture leaves the map black without a word: the picture
    // document would report the missing file in a box of its own.
    if (FileExists(kMapPicture)) pMapBitmap = LoadBitmapFile(&dc, &pMapPalette, kMapPicture);
    // The caption strip's text paints in the map's palette, so it is set up
    // once the picture has brought its palette.
    CRect rStrip = rCaptionStrip;
    pCaptionText->SetupText(&dc, pMapPalette, &rStrip, JUSTIFY_CENTER);

    if (withMainMenu) {
        pMainMenuButton = new CColorButton;
        pMainMenuButton->Create("Main Menu", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(270, 450, 370, 470), this,
                                IDC_ZOOMMAP_MAINMENU);
        pMainMenuButton->SetPalette(pMapPalette);
    }
    nHoverSpot = -1;
}

CZoomMapWindow::~CZoomMapWindow() {
    if (pMapWindow == this) pMapWindow = nullptr;
}

int CZoomMapWindow::ActiveSpotAt(CPoint point) const {
    int nSpot = ZoomMapSpotAt(point);
    if (nSpot >= 0 && zoomMapSpots[nSpot].nCode == ZOOMMAP_MAIN_MENU && !withMainMenu) return -1;
    return nSpot;
}

void CZoomMapWindow::RepaintNow(const CRect& rect) {
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZoomMapWindow::OnPaint() {
    CPaintDC dc(this);
    CPalette* pOldPalette = nullptr;
    if (pMapPalette) {
        pOldPalette = dc.SelectPalette(pMapPalette, FALSE);
        dc.RealizePalette();
    }
    if (pMapBitmap) DrawBitmapAt(&dc, pMapPalette, pMapBitmap, 0, 0);
    if (pOldPalette) dc.SelectPalette(pOldPalette, FALSE);
}

BOOL CZoomMapWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CZoomMapWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    int nSpot = ActiveSpotAt(point);
    if (nSpot < 0) {
        CFrameWnd::OnLButtonDown(nFlags, point);
        return;
    }
    EndMap(this, zoomMapSpots[nSpot].nCode);
}

void CZoomMapWindow::Highlight(int nSpot) {
    if (nHoverSpot >= 0) {
        CRect rOld = zoomMapSpots[nHoverSpot].rect;
        rOld.InflateRect(10, 10);
        RepaintNow(rOld);
    }
    const ZoomMapSpot& spot = zoomMapSpots[nSpot];
    CClientDC dc(this);
    CPalette* pOldPalette = nullptr;
    if (pMapPalette) {
        pOldPalette = dc.SelectPalette(pMapPalette, FALSE);
        dc.RealizePalette();
    }
    CBrush brBlack(kBlack);
    CBrush brCyan(kCyan);
    CRect rShadow(spot.rect.left - 3, spot.rect.top - 3, spot.rect.right + 7, spot.rect.bottom + 7);
    dc.FrameRect(&rShadow, &brBlack);
    CRect rFrame = spot.rect;
    rFrame.InflateRect(5, 5);
    dc.FrameRect(&rFrame, &brCyan);
    if (pOldPalette) dc.SelectPalette(pOldPalette, FALSE);
    if (pCaptionText) pCaptionText->DisplayShadowedText(&dc, spot.pszCaption, 16, 700, kCyan, kBlack, 2, 2);
    nHoverSpot = (int16_t)nSpot;
}

void CZoomMapWindow::OnMouseMove(UINT nFlags, CPoint point) {
    int nSpot = ZoomMapSpotAt(point);
    if (nSpot >= 0) {
        if (zoomMapSpots[nSpot].nCode == ZOOMMAP_MAIN_MENU && !withMainMenu) {
            CFrameWnd::OnMouseMove(nFlags, point);
            return;
        }
        if (nSpot != nHoverSpot) Highlight(nSpot);
        return;
    }
    if (nHoverSpot >= 0) {
        CRect rOld = zoomMapSpots[nHoverSpot].rect;
        rOld.InflateRect(10, 10);
        RepaintNow(rOld);
        RepaintNow(rCaptionStrip);
        nHoverSpot = -1;
    }
    CFrameWnd::OnMouseMove(nFlags, point);
}

void CZoomMapWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE) {
        if (withMainMenu == 1) EndMap(this, ZOOMMAP_MAIN_MENU);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CZoomMapWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_ZOOMMAP_MAINMENU && HIWORD(lParam) == 0) EndMap(this, ZOOMMAP_MAIN_MENU);
    BOOL bDone = CFrameWnd::OnCommand(wParam, lParam);
    if (m_hWnd) SetFocus();
    return bDone;
}

void CZoomMapWindow::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE && GetUpdateRect(nullptr, FALSE)) Invalidate(TRUE);
}

void CZoomMapWindow::OnClose() {
    {
        CClientDC dc(this);
        dc.PatBlt(0, 0, kMapWidth, kMapHeight, BLACKNESS);
    }
    FreeMapObjects();
    CFrameWnd::OnClose();
}

void CZoomMapWindow::OnDestroy() {
    if (m_hParent) ::PostMessage(m_hParent, WM_PARENTNOTIFY, WM_DESTROY, (LPARAM)(int32_t)nResultCode);
    CFrameWnd::OnDestroy();
}

void CZoomMapWindow::OnTimer(UINT) {}

// The picture-parts library: the entry RUNFRGM, the application object and
// the game window with its three off-screen pictures (the work picture the
// parts are cut from, the puzzle as it lies, the frame around it), the
// clock, the peek at the misplaced parts, the menu, the rules and the ends
// of a game. The rules of play are in parts.cpp.
#include "frgm.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <new>

#include "frgmlayout.h"
#include "frgmres.h"
#include "gamelib/bitmaps.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/text.h"
#include "partsopts.h"

using frgm::kPictureHeight;
using frgm::kPictureWidth;

namespace {

constexpr UINT kClockTimer = 1;
constexpr UINT kPeekTimer = 2;
constexpr UINT kPeekMs = 3000;
constexpr DWORD kMusicFrom = 2300, kMusicTo = 32000;
constexpr int kFrameWidth = 608, kFrameHeight = 440;
constexpr int kFrameInset = 4;
const char kErrorLog[] = "ERROR.LOG";
// "artfiles.dat" names at most 9999 pictures of a line each: more than this
// is never read.
constexpr size_t kMaxListBytes = 1 << 20;
const COLORREF kCoverColour = PALETTERGB(128, 0, 0);

// The picture of the last game, as long as the library stays loaded (0:
// none yet), so that no picture comes twice in a row.
int g_nPreviousArt = 0;

// The window whose options the dialog changes (one game at a time).
CPartsWindow* g_pWindow = nullptr;

int GameRand() { return rand(); }

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CPartsApp, thePartsApp, "tkffrgm.dll", TRUE);

TKF_GAME_ENTRY(RUNFRGM, CPartsWindow);

BEGIN_MESSAGE_MAP(CPartsWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

CPartsWindow::CPartsWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // The background brings the palette the window has until a picture is
    // read; without it the background paints nothing and the game plays on.
    LoadBackground(GetString(IDS_BACKGROUND));
    if (!CreateGameWindow("Varnex Games -- Fragmory", CS_BYTEALIGNWINDOW | CS_OWNDC, WS_POPUP)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    g_pWindow = this;
    BOOL bMade = FALSE;
    {
        CClientDC dc(this);
        bMade = MakeOffScreen(&dc, &m_work, kPictureWidth, kPictureHeight) &&
                MakeOffScreen(&dc, &m_puzzleBits, kPictureWidth, kPictureHeight) &&
                MakeOffScreen(&dc, &m_frame, kFrameWidth, kFrameHeight);
    }
    if (!bMade) {
        FailSetup(ERR_MEMORY);
        return;
    }

    srand((unsigned)time(nullptr));
    if (InSeries()) SetGameResult(0);
    m_current = InSeries() ? frgm::SeriesSettings(pInfo->nSkill) : frgm::StandAloneSettings();
    m_next = m_current;
    m_puzzle.Setup(m_current.nColumns, m_current.nRows);
    m_clock.Reset(m_current.nTimeLimit);

    // A first picture, shown at once in a series and after the menu alone.
    m_bShown = FALSE;
    const BOOL bLoaded = LoadPicture();
    CreateOptionsButton(MakeRect(frgm::kOptionsButton), IDC_MENU_BUTTON, IDB_OPTIONS_UP, IDB_OPTIONS_DOWN);
    ShowWindow(SW_SHOWNORMAL);
    {
        CClientDC dc(this);
        PaintBackground(&dc);
        m_pLocale = LoadBitmapResourceId(&dc, nullptr, IDB_LOCALE_BMP);
        m_pBlank = LoadBitmapResourceId(&dc, nullptr, IDB_BLANK_BMP);
        CRect rClock = MakeRect(frgm::kClockRect);
        m_pClockText = new (std::nothrow) CText(&dc, Palette(), &rClock, JUSTIFY_CENTER);
    }
    SetArrowCursor();
    FlushMouse();
    if (!bLoaded) {
        // No list of pictures: nothing to play.
        PostMessage(WM_CLOSE);
        return;
    }
    if (InSeries()) m_bShown = TRUE;
    SyncMusic(m_pMusic, IDS_MUSIC, kMusicFrom, kMusicTo);
    if (!InSeries()) PostMessage(WM_COMMAND, IDC_MENU_BUTTON, 0);
    m_bFlushPending = TRUE;
    // The entry's first paint shows the game and turns the input on.
    InvalidateRect(nullptr, FALSE);
}

CPartsWindow::~CPartsWindow() {
    // OnGameClose has let everything go, unless the window never came.
    FreeOffScreen(&m_work);
    FreeOffScreen(&m_puzzleBits);
    FreeOffScreen(&m_frame);
    delete m_pPicture;
    delete m_pClockText;
    delete m_pBlank;
    delete m_pLocale;
    if (g_pWindow == this) g_pWindow = nullptr;
}

// From the menu's Options: the dialog opens on the game in play's values,
// and OK keeps its values for the next new game.
void CPartsWindow::RunOptions(CWnd* pMenu) {
    if (!g_pWindow) return;
    CPartsOptionsDialog dialog(pMenu, g_pWindow->Palette(), g_pWindow->Current());
    if (dialog.DoModal() == IDOK) g_pWindow->SetNextSettings(dialog.Result());
}

// ---- the off-screen pictures ----------------------------------------------------------------

BOOL CPartsWindow::MakeOffScreen(CDC* pScreen, OffScreen* pOff, int cx, int cy) {
    pOff->pDC = new (std::nothrow) CDC;
    pOff->pBitmap = new (std::nothrow) CBitmap;
    if (!pOff->pDC || !pOff->pBitmap || !pOff->pDC->CreateCompatibleDC(pScreen) ||
        !pOff->pBitmap->CreateCompatibleBitmap(pScreen, cx, cy)) {
        FreeOffScreen(pOff);
        return FALSE;
    }
    pOff->hOldBitmap = ::SelectObject(pOff->pDC->m_hDC, pOff->pBitmap->m_hObject);
    if (Palette()) {
        pOff->hOldPalette = ::SelectPalette(pOff->pDC->m_hDC, (HPALETTE)Palette()->m_hObject, FALSE);
        pOff->pDC->RealizePalette();
    }
    pOff->pDC->PatBlt(0, 0, cx, cy, BLACKNESS);
    return TRUE;
}

void CPartsWindow::FreeOffScreen(OffScreen* pOff) {
    if (pOff->pDC && pOff->pDC->m_hDC) {
        if (pOff->hOldPalette) ::SelectPalette(pOff->pDC->m_hDC, pOff->hOldPalette, FALSE);
        if (pOff->hOldBitmap) ::SelectObject(pOff->pDC->m_hDC, pOff->hOldBitmap);
        pOff->pDC->DeleteDC();
    }
    delete pOff->pDC;
    delete pOff->pBitmap;
    *pOff = OffScreen();
}

// A new game palette into the three contexts, realised.
void CPartsWindow::SelectGamePalette(CPalette* pPalette) {
    for (OffScreen* p : {&m_work, &m_puzzleBits, &m_frame}) {
        if (!p->pDC) continue;
        HPALETTE hOld = ::SelectPalette(p->pDC->m_hDC, (HPALETTE)pPalette->m_hObject, FALSE);
        if (!p->hOldPalette) p->hOldPalette = hOld;
        p->pDC->RealizePalette();
    }
}

// ---- the picture ----------------------------------------------------------------------------

// Chooses, reads and shuffles a picture; FALSE only when the list cannot be
// opened or is no list. A picture that cannot be read is logged and the next
// name is tried; when none can, the last picture read stays.
BOOL CPartsWindow::LoadPicture() {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(GetString(IDS_ARTLIST), "rb");
    if (!f) return FALSE;
    uint8_t buffer[4096];
    size_t n;
    while (bytes.size() < kMaxListBytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    frgm::ArtList list;
    if (!frgm::ReadArtList(bytes.data(), bytes.size(), &list)) {
        AppendToLog(kErrorLog, "%s: the first line is not a number of pictures", frgm::kArtListFile);
        return FALSE;
    }
    const int k = frgm::ChooseArt(list.nCount, g_nPreviousArt, GameRand);
    g_nPreviousArt = k;
    const int nNames = (int)list.names.size();
    if (nNames == 0) AppendToLog(kErrorLog, "%s: no picture is listed", frgm::kArtListFile);
    const int first = std::min(k, nNames) - 1;
    for (int i = 0; i < nNames; ++i) {
        const std::string& name = list.names[(size_t)((first + i) % nNames)];
        if (ReadPicture(name)) break;
        AppendToLog(kErrorLog, "%s: the picture cannot be read", frgm::ArtPath(name).c_str());
    }
    if (m_pPicture) PaintPicture(m_pPicture);
    Shuffle();
    FlushInput();
    return TRUE;
}

// The picture becomes the game's: its palette is the game palette from now.
BOOL CPartsWindow::ReadPicture(const std::string& name) {
    if (!frgm::IsSafeArtName(name)) return FALSE;
    const std::string path = frgm::ArtPath(name);
    CDibDoc* pDoc = OpenArtDibDoc(path.c_str());
    if (!pDoc) return FALSE;
    CPalette* pPalette = pDoc->DetachPalette();
    if (pPalette) {
        // The contexts let go of the old palette before it is deleted.
        SelectGamePalette(pPalette);
        AdoptPalette(pPalette);
        if (m_pClockText) m_pClockText->m_pPalette = Palette();
    }
    delete m_pPicture;
    m_pPicture = pDoc;
    return TRUE;
}

// The solved picture into the work bitmap: the middle 600 x 432 of a larger
// picture, all of a smaller one, stretched to fill; framed, through the
// frame bitmap, whose border then frames the puzzle.
void CPartsWindow::PaintPicture(CDibDoc* pDoc) {
    if (!pDoc || !pDoc->GetHDIB() || !m_work.pDC) return;
    const CSize size = pDoc->GetDocSize();
    CRect rSource;
    rSource.left = size.cx > kPictureWidth ? (size.cx - kPictureWidth) / 2 : 0;
    rSource.right = rSource.left + std::min<int>(size.cx, kPictureWidth);
    rSource.top = size.cy > kPictureHeight ? (size.cy - kPictureHeight) / 2 : 0;
    rSource.bottom = rSource.top + std::min<int>(size.cy, kPictureHeight);
    if (m_current.bFramed && m_frame.pDC) {
        CRect rDest(0, 0, kFrameWidth, kFrameHeight);
        PaintDib(m_frame.pDC->m_hDC, &rDest, pDoc->GetHDIB(), &rSource, Palette());
        m_work.pDC->BitBlt(0, 0, kPictureWidth, kPictureHeight, m_frame.pDC, kFrameInset, kFrameInset, SRCCOPY);
    } else {
        CRect rDest(0, 0, kPictureWidth, kPictureHeight);
        PaintDib(m_work.pDC->m_hDC, &rDest, pDoc->GetHDIB(), &rSource, Palette());
    }
}

void CPartsWindow::Shuffle() { CopyParts(m_puzzle.Shuffle(GameRand)); }

// Each copy reads a part of the work bitmap into a cell of the puzzle.
void CPartsWindow::CopyParts(const std::vector<frgm::PartCopy>& copies) {
    if (!m_work.pDC || !m_puzzleBits.pDC) return;
    const int w = m_puzzle.PartWidth(), h = m_puzzle.PartHeight();
    for (const frgm::PartCopy& c : copies)
        m_puzzleBits.pDC->BitBlt(c.to.c * w, c.to.r * h, w, h, m_work.pDC, c.from.c * w, c.from.r * h, SRCCOPY);
}

// ---- painting -------------------------------------------------------------------------------

void CPartsWindow::OnPaint() {
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) {
        CPaletteGuard pal(pDC, Palette());
        DrawBackground(pDC);
        if (m_bShown)
            DrawPuzzle(pDC);
        DrawPanel(pDC, m_bShown);
    }
    EndPaint(&ps);
    if (m_bFlushPending && !m_bInputOn) {
        FlushMouse();
        m_bInputOn = TRUE;
        m_bFlushPending = FALSE;
    }
    FlushInput();
}

BOOL CPartsWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CPartsWindow::DrawBackground(CDC* pDC) { PaintBackground(pDC); }

// The puzzle bitmap to the window (inside the frame when framed), then into
// the work bitmap, from which the next exchange reads.
void CPartsWindow::DrawPuzzle(CDC* pDC) {
    if (!m_puzzleBits.pDC || !m_work.pDC) return;
    CPaletteGuard pal(pDC, Palette());
    if (m_current.bFramed && m_frame.pDC) {
        m_frame.pDC->BitBlt(kFrameInset, kFrameInset, kPictureWidth, kPictureHeight, m_puzzleBits.pDC, 0, 0, SRCCOPY);
        pDC->BitBlt(frgm::kFrameRect.left, frgm::kFrameRect.top, kFrameWidth, kFrameHeight, m_frame.pDC, 0, 0, SRCCOPY);
    } else {
        pDC->BitBlt(frgm::kPuzzleRect.left, frgm::kPuzzleRect.top, kPictureWidth, kPictureHeight, m_puzzleBits.pDC, 0,
                    0, SRCCOPY);
    }
    m_work.pDC->BitBlt(0, 0, kPictureWidth, kPictureHeight, m_puzzleBits.pDC, 0, 0, SRCCOPY);
    FlushInput();
}

// The clock panel: blank with the clock over it, or the name in its place.
void CPartsWindow::DrawPanel(CDC* pDC, BOOL bClock) {
    CBitmap* pPanel = bClock ? m_pBlank : m_pLocale;
    if (pPanel) DrawBitmapAt(pDC, Palette(), pPanel, frgm::kClockRect.left, frgm::kClockRect.top);
    if (bClock) DrawClock(pDC);
}

void CPartsWindow::DrawClock(CDC* pDC) {
    if (!m_pClockText) return;
    char szText[32];
    m_clock.Text(szText);
    m_pClockText->DisplayText(pDC, szText, frgm::kClockTextSize, frgm::kClockTextWeight, PALETTERGB(0, 0, 0));
}

void CPartsWindow::CoverPuzzle(CDC* pDC) {
    CPaletteGuard pal(pDC, Palette());
    CBrush brush(kCoverColour);
    const CRect r = MakeRect(m_current.bFramed ? frgm::kFrameRect : frgm::kPuzzleRect);
    pDC->FillRect(&r, &brush);
}

// A hollow frame, 3 pixels wide inside the rectangle: inverted (drawing it
// twice leaves the pixels as they were) or white.
void CPartsWindow::DrawFrame(CDC* pDC, const LayoutRect& r, BOOL bInvert) {
    CPaletteGuard pal(pDC, Palette());
    CPen pen(PS_INSIDEFRAME, 3, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    const int nOldRop = pDC->SetROP2(bInvert ? R2_NOT : R2_COPYPEN);
    pDC->Rectangle(r.left, r.top, r.right, r.bottom);
    pDC->SetROP2(nOldRop);
    if (pOldBrush) pDC->SelectObject(static_cast<CBrush*>(pOldBrush));
    pDC->SelectObject(pOldPen);
}

// ---- the game -------------------------------------------------------------------------------

void CPartsWindow::NewGame() {
    StopClock();
    CSound::ClearWaveSounds();
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (m_puzzle.Lifted() && GetCapture() == this) ReleaseCapture();
    m_current = m_next;
    m_puzzle.Setup(m_current.nColumns, m_current.nRows);
    m_clock.Reset(m_current.nTimeLimit);
    CClientDC dc(this);
    {
        CPaletteGuard pal(&dc, Palette());
        DrawPanel(&dc, FALSE);
    }
    FlushInput();
    CoverPuzzle(&dc);
    m_bActive = TRUE;
    m_bShown = TRUE;
    if (!LoadPicture()) {
        SetArrowCursor();
        PostMessage(WM_CLOSE);
        return;
    }
    m_fScore = m_puzzle.Score();
    DrawPanel(&dc, TRUE);
    SetArrowCursor();
    InvalidateRect(nullptr, FALSE);
    m_bFlushPending = TRUE;
}

void CPartsWindow::StartClock() { m_bClockOn = SetTimer(kClockTimer, 1000, nullptr) != 0; }

void CPartsWindow::StopClock() {
    KillTimer(kClockTimer);
    m_bClockOn = FALSE;
}

BOOL CPartsWindow::TakesMouse() const { return m_bInputOn && m_bActive && !m_bPeeking && !IsBusy(); }

// What a mouse step of the rules asks, in its order.
void CPartsWindow::DoStep(const frgm::PartsStep& step) {
    CClientDC dc(this);
    for (const LayoutRect& r : step.invert) DrawFrame(&dc, r, TRUE);
    if (step.bDrawOrigin) DrawFrame(&dc, step.white, FALSE);
    if (!step.copies.empty()) CopyParts(step.copies);
    if (step.bRedraw) {
        if (m_bShown) DrawPuzzle(&dc);
        m_fScore = m_puzzle.Score();
    }
    static const UINT kSound[] = {0, IDS_PICKART, IDS_MOVEART, IDS_PUTBACK};
    if (step.sound != frgm::SOUND_NONE) PlayEffect(kSound[step.sound]);
    if (step.bRelease && GetCapture() == this) ReleaseCapture();
    if (step.bCapture) SetCapture();
}

void CPartsWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent == kPeekTimer) {
        EndPeek();
        return;
    }
    if (nIDEvent != kClockTimer) {
        CFrameWnd::OnTimer(nIDEvent);
        return;
    }
    const bool bRunOut = m_clock.Tick();
    {
        CClientDC dc(this);
        DrawClock(&dc);
    }
    if (bRunOut) TimeUp();
}

void CPartsWindow::TimeUp() {
    m_bInputOn = FALSE;
    StopClock();
    m_bActive = FALSE;
    if (m_puzzle.Lifted()) DoStep(m_puzzle.Abandon());
    PlayEffect(IDS_BUZZER);
    m_fScore = m_puzzle.Score();
    char szScore[32];
    frgm::ScoreText(szScore, m_fScore);
    FlushMouse();
    {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Game over.", szScore);
    }
    if (GetCapture() == this) ReleaseCapture();
    if (InSeries()) {
        SetGameResult(0);
        PostMessage(WM_CLOSE);
    }
}

void CPartsWindow::Complete() {
    StopClock();
    PlayEffect(IDS_COMPLETE);
    FlushMouse();
    {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Game over.", "It's complete!");
    }
    m_bActive = FALSE;
    m_bInputOn = FALSE;
    if (InSeries()) {
        SetGameResult(1);
        PostMessage(WM_CLOSE);
    }
}

// Stand-alone only: the misplaced parts framed for three seconds.
void CPartsWindow::Peek() {
    if (!m_bInputOn || m_bPeeking || InSeries() || IsBusy()) return;
    m_bPeeking = TRUE;
    CClientDC dc(this);
    for (const LayoutRect& r : m_puzzle.Misplaced()) DrawFrame(&dc, r, TRUE);
    SetTimer(kPeekTimer, kPeekMs, nullptr);
    FlushInput();
}

void CPartsWindow::EndPeek() {
    if (m_bPeeking) {
        CClientDC dc(this);
        for (const LayoutRect& r : m_puzzle.Misplaced()) DrawFrame(&dc, r, TRUE);
        m_bPeeking = FALSE;
    }
    KillTimer(kPeekTimer);
    FlushInput();
}

// ---- input ----------------------------------------------------------------------------------

void CPartsWindow::FlushMouse() {
    MSG msg;
    while (m_hWnd && ::PeekMessage(&msg, m_hWnd, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}

// Input given while the game was busy drawing is dropped.
void CPartsWindow::FlushInput() {
    MSG msg;
    while (m_hWnd && ::PeekMessage(&msg, m_hWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    FlushMouse();
}

void CPartsWindow::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_F1)
        SendMessage(WM_COMMAND, IDC_SHOW_RULES, 0);
    else if (nChar == VK_F2)
        SendMessage(WM_COMMAND, IDC_MENU_BUTTON, 0);
    else if (nChar == VK_RETURN || nChar == VK_SPACE)
        Peek();
}

void CPartsWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CPartsWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsBusy()) return;
    if (!InSeries() && !m_bPeeking && MakeRect(frgm::kNewGameStrip).PtInRect(point)) {
        NewGame();
        return;
    }
    if (!TakesMouse()) {
        CFrameWnd::OnLButtonDown(nFlags, point);
        return;
    }
    const frgm::PartsStep step = m_puzzle.LeftDown(point.x, point.y);
    if (!step.bHandled) {
        CFrameWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // The clock starts with the first selection of a game. A selection
    // within its first second leaves it running: setting the timer again
    // would put its first second off each time.
    if (step.bFirstSelect && m_clock.AtStart() && !m_bClockOn) StartClock();
    DoStep(step);
    if (!step.bDropped) return;
    FlushInput();
    if (m_puzzle.Complete()) Complete();
}

void CPartsWindow::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!TakesMouse()) {
        if (GetCapture() == this) ReleaseCapture();
        CFrameWnd::OnLButtonUp(nFlags, point);
        return;
    }
    const frgm::PartsStep step = m_puzzle.LeftUp();
    DoStep(step);
    if (step.sound == frgm::SOUND_PICK) FlushInput();
}

void CPartsWindow::OnMouseMove(UINT nFlags, CPoint point) {
    SetArrowCursor();
    if (!TakesMouse()) {
        CFrameWnd::OnMouseMove(nFlags, point);
        return;
    }
    const frgm::PartsStep step = m_puzzle.Move(point.x, point.y, (nFlags & MK_LBUTTON) != 0);
    if (step.bHandled)
        DoStep(step);
    else
        CFrameWnd::OnMouseMove(nFlags, point);
}

void CPartsWindow::OnRButtonDown(UINT nFlags, CPoint point) {
    if (!TakesMouse()) {
        CFrameWnd::OnRButtonDown(nFlags, point);
        return;
    }
    const frgm::PartsStep step = m_puzzle.RightDown(point.x, point.y);
    if (!step.bHandled) {
        CFrameWnd::OnRButtonDown(nFlags, point);
        return;
    }
    DoStep(step);
    FlushInput();
}

void CPartsWindow::OnMButtonDown(UINT, CPoint) { Peek(); }

// ---- commands, menu and rules ---------------------------------------------------------------

void CPartsWindow::SetMenuButton(BOOL bPressed) {
    if (CWnd* pButton = GetDlgItem(IDC_MENU_BUTTON)) pButton->SendMessage(BM_SETSTATE, bPressed ? 1 : 0);
}

BOOL CPartsWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    if (HIWORD(lParam) != 0 || (nID != IDC_MENU_BUTTON && nID != IDC_SHOW_RULES))
        return CFrameWnd::OnCommand(wParam, lParam);
    if (!m_bPeeking) {
        {
            CClientDC dc(this);
            DrawPanel(&dc, FALSE);
        }
        if (nID == IDC_MENU_BUTTON)
            OpenMenu();
        else
            OpenRules();
    }
    if (m_hWnd) SetFocus();
    return TRUE;
}

// The menu stops the clock and hides the puzzle under dark red, so the
// picture cannot be studied while the clock stands.
void CPartsWindow::OpenMenu() {
    StopClock();
    if (m_bMenuOpen) {
        SetMenuButton(TRUE);
        return;
    }
    m_bMenuOpen = TRUE;
    m_bShown = FALSE;
    if (m_puzzle.Lifted()) DoStep(m_puzzle.Abandon());
    m_puzzle.DropUndo();
    m_fScore = m_puzzle.Score();
    if (m_bInputOn) {
        CClientDC dc(this);
        CoverPuzzle(&dc);
    }
    CSound::ClearWaveSounds();
    GameMenu menu;
    menu.nFlags = InSeries() ? NONEWGAME | NOOPTIONS : 0;
    menu.pOptions = InSeries() ? nullptr : RunOptions;
    menu.pszRulesFile = ModuleString(IDS_RULES);
    menu.nNarrationId = IDS_NARRATION;
    const int nResult = RunGameMenu(menu);
    m_bMenuOpen = FALSE;
    if (nResult == IDC_QUIT) {
        PostMessage(WM_CLOSE);
        return;
    }
    if (nResult == IDC_NEWGAME) {
        if (!InSeries()) NewGame();
        m_bShown = TRUE;
    } else {
        m_bShown = TRUE;
        if (m_bInputOn && m_bActive && !m_clock.AtStart()) StartClock();
    }
    if (!m_hWnd) return;
    SyncMusic(m_pMusic, IDS_MUSIC, kMusicFrom, kMusicTo);
    InvalidateRect(nullptr, FALSE);
}

// The rules over the game: the clock runs on behind them.
void CPartsWindow::OpenRules() {
    m_bMenuOpen = TRUE;
    SetMenuButton(TRUE);
    ShowRules(ModuleString(IDS_RULES), IDS_NARRATION);
    m_bMenuOpen = FALSE;
    if (!m_hWnd) return;
    SetMenuButton(FALSE);
    CClientDC dc(this);
    DrawPanel(&dc, m_bShown);
}

// ---- the end --------------------------------------------------------------------------------

void CPartsWindow::OnGameClose() {
    StopClock();
    KillTimer(kPeekTimer);
    if (GetCapture() == this) ReleaseCapture();
    delete m_pMusic;
    m_pMusic = nullptr;
    CSound::ClearSounds();
    delete m_pClockText;
    m_pClockText = nullptr;
    delete m_pBlank;
    delete m_pLocale;
    m_pBlank = m_pLocale = nullptr;
    FreeOffScreen(&m_work);
    FreeOffScreen(&m_puzzleBits);
    FreeOffScreen(&m_frame);
    delete m_pPicture;
    m_pPicture = nullptr;
    if (g_pWindow == this) g_pWindow = nullptr;
}

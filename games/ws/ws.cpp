// The word search library: the entry RUNWORDSEARCH, the application object
// and the game window: the grid drawn through an off-screen picture, the
// drag that selects a line of letters, the daisy clock, the menu, the
// rules and the farmyard's animals. The rules of play are in wordgrid.cpp.
#include "ws.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gamemenu.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"
#include "wsdialogs.h"
#include "wslayout.h"
#include "wsres.h"

namespace {

constexpr UINT kClockTimer = 99;
constexpr DWORD kMusicLoopStart = 500;
constexpr DWORD kMusicLoopEnd = 31500;
// PALETTERGB asks GDI for the nearest entry of the palette selected in the device context, so on a
// palette display the colour comes out right only if the game's palette is selected there first.
const COLORREF kLineColour = PALETTERGB(0, 167, 255);
const COLORREF kOutlineColour = PALETTERGB(0, 255, 255);

const CRect rNewGameStrip = MakeRect(ws::kNewGameStrip);

// The one game window of the module, for the menu's options callback.
CWordSearchWindow* pGame = nullptr;

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// Gives the grid its random numbers as a plain function; the window's constructor seeds them.
int Rand() { return rand(); }

// The menu's Options: the dialog over the menu, with the window's settings.
void WordSearchOptions(CWnd* pMenu) {
    if (!pGame) return;
    int nResult = 0;
    {
        // DoModal runs its own message loop, in which the game window may go away. The block
        // destroys the dialog before pGame is tested again below, and the settings travel out in
        // the dialog's result code.
        CWordSearchOptionsDialog dialog(pMenu, pGame->Palette(), pGame->GameSettings());
        nResult = dialog.DoModal();
    }
    ws::Settings s{};
    if (pGame && ws::DecodeOptions(nResult, &s)) pGame->TakeOptions(s);
}

}  // namespace

TKF_GAME_APP(CWordSearchApp, theWordSearchApp, "tkfws.dll");

TKF_GAME_ENTRY(RUNWORDSEARCH, CWordSearchWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWordSearchWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWordSearchWindow::CWordSearchWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    pGame = this;
    srand((unsigned)time(nullptr));
    // Missing art draws nothing: the game runs on without it.
    LoadBackground(GetString(IDS_BACKGROUND));
    if (!CreateGameWindow("Varnex Games - Word Search", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    CreateOptionsButton(MakeRect(ws::kOptionsButton), IDC_OPTIONS_BUTTON, IDB_OPTIONS_UP, IDB_OPTIONS_UP,
                        IDB_OPTIONS_DISABLED);
    ShowWindow(SW_SHOWNORMAL);
    {
        // The window is already showing and the off-screen picture does not exist yet, so the
        // background goes straight to the window while the rest loads.
        CClientDC dc(this);
        PaintBackground(&dc);
        if (!MakeOffscreen(&dc)) {
            FailSetup(ERR_MEMORY);
            return;
        }
        m_pLetters = LoadArtBitmapFile(&dc, nullptr, GetString(IDS_LETTERS));
        CRect rWordsLeft = MakeRect(ws::kWordsLeftLine);
        m_pWordsLeft = new (std::nothrow) CText(m_pOffDC, Palette(), &rWordsLeft, JUSTIFY_CENTER);
        m_pDaisy = new (std::nothrow) CSprite;
        if (m_pDaisy && m_pDaisy->LoadCels(&dc, GetString(IDS_DAISY), ws::kDaisyCels)) {
            m_pDaisy->SharePalette(Palette());
            m_pDaisy->SetMasked(TRUE);
        }
    }
    // In a series the skill level fixes the settings; a game on its own starts from defaults that
    // the menu's options can replace through TakeOptions.
    m_settings = InSeries() ? ws::SettingsForSkill(Info()->nSkill) : ws::StandAloneSettings();
    m_bDragging = FALSE;
    m_bNewGameWanted = FALSE;
    SyncMusic(m_pMusic, IDS_MUSIC, kMusicLoopStart, kMusicLoopEnd);
    SetArrowCursor();
}

CWordSearchWindow::~CWordSearchWindow() {
    // OnGameClose has let everything go when the window was made.
    FreeOffscreen();
    delete m_pLetters;
    delete m_pWordsLeft;
    delete m_pDaisy;
    // The test keeps a window that is going away from clearing the entry of another one that has
    // taken its place.
    if (pGame == this) pGame = nullptr;
}

void CWordSearchWindow::OnStarted() {
    if (InSeries()) {
        BuildGrid();
        Repaint();
        StartClock(ws::CDaisyClock::IntervalAfterNewGrid(m_settings.nTimeLimit));
    } else {
        // The menu opens at once.
        PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
    }
}

BOOL CWordSearchWindow::MakeOffscreen(CDC* pDC) {
    m_pOffDC = new (std::nothrow) CDC;
    m_pOffBitmap = new (std::nothrow) CBitmap;
    // The bitmap is made compatible with the window's context, not with the new memory context:
    // that one starts with a monochrome bitmap and would yield another. On failure the parts
    // already made stay in their members for FreeOffscreen.
    if (!m_pOffDC || !m_pOffBitmap || !m_pOffDC->CreateCompatibleDC(pDC) ||
        !m_pOffBitmap->CreateCompatibleBitmap(pDC, kWidth, kHeight))
        return FALSE;
    m_hOldOffBitmap = ::SelectObject(m_pOffDC->m_hDC, m_pOffBitmap->GetSafeHandle());
    if (Palette()) {
        m_hOldOffPalette = ::SelectPalette(m_pOffDC->m_hDC, (HPALETTE)Palette()->GetSafeHandle(), FALSE);
        ::RealizePalette(m_pOffDC->m_hDC);
    }
    PaintBackground(m_pOffDC);
    return TRUE;
}

void CWordSearchWindow::FreeOffscreen() {
    // The old palette and bitmap go back first, because GDI does not delete a bitmap properly
    // while it is selected in a context. The pointers are cleared afterwards, as both OnGameClose
    // and the destructor call this.
    if (m_pOffDC && m_pOffDC->m_hDC) {
        if (m_hOldOffPalette) ::SelectPalette(m_pOffDC->m_hDC, m_hOldOffPalette, FALSE);
        if (m_hOldOffBitmap) ::SelectObject(m_pOffDC->m_hDC, m_hOldOffBitmap);
    }
    m_hOldOffPalette = nullptr;
    m_hOldOffBitmap = nullptr;
    delete m_pOffBitmap;
    delete m_pOffDC;
    m_pOffBitmap = nullptr;
    m_pOffDC = nullptr;
}

// Just notes the choice. The dialog runs inside the menu, and RunMenu reads the flag once the menu
// has closed and starts the new game then.
void CWordSearchWindow::TakeOptions(const ws::Settings& s) {
    m_settings = s;
    m_bNewGameWanted = TRUE;
}

// ---- painting -------------------------------------------------------------------------------

void CWordSearchWindow::OnPaint() {
    PAINTSTRUCT ps;
    // The pair only marks the window as painted, without which WM_PAINT would keep coming. The
    // drawing is left to Repaint, which uses its own context and so covers the whole window,
    // whatever part was invalid.
    BeginPaint(&ps);
    EndPaint(&ps);
    Repaint();
}

BOOL CWordSearchWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CWordSearchWindow::OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pOther, bMinimized);
    if ((nState == WA_ACTIVE || nState == WA_CLICKACTIVE) && !bMinimized) InvalidateRect(nullptr, FALSE);
}

// The daisy at its cel into the off-screen picture, then the whole picture
// to the window in one copy.
void CWordSearchWindow::Repaint() {
    if (!m_pOffDC) return;
    CClientDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    PaintDaisy(m_pOffDC);
    dc.BitBlt(0, 0, kWidth, kHeight, m_pOffDC, 0, 0, SRCCOPY);
}

// Painting moves the daisy on by one cel: set to the clock's cel it shows
// the next.
void CWordSearchWindow::PaintDaisy(CDC* pDC) {
    if (!m_pDaisy || !m_pDaisy->m_bLoaded) return;
    // Setting the cel before each paint means that painting twice on one tick shows the same cel
    // instead of moving the flower on.
    m_pDaisy->SetCel(m_clock.DaisyCel());
    m_pDaisy->PaintSprite(pDC, ws::kDaisyAt.x, ws::kDaisyAt.y);
}

void CWordSearchWindow::PaintGlyph(CDC* pDC, int nCell, BOOL bFound) {
    if (!m_pLetters) return;
    const char ch = m_grid.Cell(nCell);
    // 'C' gives 2, the third glyph of the strip. The hyphen has a place of its own, and a space
    // gives 32 - 65 = -33, which the range test below turns away.
    const int glyph = ch == '-' ? ws::kHyphenGlyph : ch - 'A';
    if (glyph < 0 || glyph >= ws::kGlyphCount) return;
    const int top = bFound ? ws::kFoundGlyphTop : 0;
    CRect rSource(glyph * ws::kGlyphPitch, top, glyph * ws::kGlyphPitch + ws::kGlyphWidth, top + ws::kGlyphHeight);
    const LayoutRect cell = ws::CellRect(nCell % ws::kColumns, nCell / ws::kColumns);
    PaintMaskedBitmapPart(pDC, Palette(), m_pLetters, &rSource, cell.left, cell.top);
}

void CWordSearchWindow::ShowWordsLeft() {
    if (!m_pWordsLeft || !m_pOffDC) return;
    char sz[32];
    std::snprintf(sz, sizeof sz, "Words Left: %i", m_grid.WordsLeft());
    // Drawn into the off-screen picture only; the caller must still bring it to the window.
    m_pWordsLeft->DisplayText(m_pOffDC, sz, 16, 700, kLineColour);
}

// A new grid in the off-screen picture: the background, every letter, the
// category and the words left.
void CWordSearchWindow::BuildGrid() {
    // The grid is built even when there is no off-screen picture, since play does not depend on
    // it.
    m_grid.Build(Rand, m_settings.bForwardOnly);
    if (!m_pOffDC) return;
    PaintBackground(m_pOffDC);
    for (int n = 0; n < ws::kCells; ++n) PaintGlyph(m_pOffDC, n, FALSE);
    CRect rCategory = MakeRect(ws::kCategoryLine);
    CText category(m_pOffDC, Palette(), &rCategory, JUSTIFY_CENTER);
    const std::string line = std::string("Category: ") + ws::kCategoryNames[m_grid.Category()];
    category.DisplayText(m_pOffDC, line.c_str(), 16, 700, kLineColour);
    ShowWordsLeft();
}

void CWordSearchWindow::RedrawGridArea() {
    CRect area = MakeRect(ws::kGridRedraw);
    // UpdateWindow makes OnPaint run at once, so the picture has replaced the old outline before
    // the caller draws a new one.
    InvalidateRect(&area, TRUE);
    UpdateWindow();
}

void CWordSearchWindow::DrawOutline() {
    // The outline goes onto the window and not into the off-screen picture, so the next repaint
    // wipes it without any undo drawing.
    const ws::Outline o = m_grid.SelectionOutline();
    if (o.kind == ws::LineKind::None) return;
    POINT pts[6];
    for (int k = 0; k < o.count; ++k) pts[k] = {o.pt[k].x, o.pt[k].y};
    HRGN hRgn = ::CreatePolygonRgn(pts, o.count, WINDING);
    if (!hRgn) return;
    CClientDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    CBrush brush;
    if (brush.CreateSolidBrush(kOutlineColour)) ::FrameRgn(dc.m_hDC, hRgn, (HBRUSH)brush.GetSafeHandle(), 1, 1);
    ::DeleteObject(hRgn);
}

// ---- the game -------------------------------------------------------------------------------

void CWordSearchWindow::StartClock(uint32_t nInterval) {
    // A limit of 0 means no clock. Setting a timer that is already running replaces it, so the
    // interval can be changed by calling this again.
    if (m_settings.nTimeLimit != 0 && !m_grid.GameOver()) SetTimer(kClockTimer, nInterval, nullptr);
}

void CWordSearchWindow::NewGame() {
    // The order matters: the old timer stops before the grid changes, the clock restarts before
    // Repaint asks it for the daisy's cel, and StartClock comes last because it tests the new grid
    // for GameOver.
    KillTimer(kClockTimer);
    m_clock.Start();
    BuildGrid();
    Repaint();
    StartClock(ws::CDaisyClock::IntervalAfterNewGrid(m_settings.nTimeLimit));
}

void CWordSearchWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kClockTimer) return;
    const ws::TickOutcome outcome = m_clock.Tick();
    if (outcome == ws::TickOutcome::Ignored) return;
    if (outcome == ws::TickOutcome::TimeUp) {
        TimeUp();
        return;
    }
    if (EffectsOn()) {
        CSound::StopWaveSound();
        PlayEffect(IDS_TICK);
    }
    CClientDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    // Just the daisy is painted on a tick, not the whole picture; the off-screen copy gets the
    // same cel.
    PaintDaisy(&dc);
    if (m_pOffDC) PaintDaisy(m_pOffDC);
}

void CWordSearchWindow::ShowResult(int nKind) {
    CWordSearchResultDialog box(this, Palette(), nKind, m_grid.WordsLeft());
    box.DoModal();
}

void CWordSearchWindow::TimeUp() {
    // The buzzer and the result box let messages through, so a close that comes meanwhile is held
    // until this is done. GridCompleted needs no guard of its own, as it runs under the one in
    // OnLButtonUp.
    CModalGuard modal(this);
    KillTimer(kClockTimer);
    {
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        PaintDaisy(&dc);
        if (m_pOffDC) PaintDaisy(m_pOffDC);
    }
    m_grid.EndGrid();
    if (EffectsOn()) {
        CSound::StopWaveSound();
        PlayEffect(IDS_BUZZER, TRUE);
    }
    ShowResult(ws::RESULT_TIMED_OUT);
    if (InSeries()) {
        PostMessage(WM_CLOSE);
    } else {
        InvalidateRect(nullptr, TRUE);
        UpdateWindow();
    }
}

void CWordSearchWindow::GridCompleted() {
    KillTimer(kClockTimer);
    m_clock.Stop();
    if (EffectsOn()) {
        CSound::StopWaveSound();
        PlayEffect(IDS_APPLAUSE, TRUE);
    }
    ShowResult(ws::RESULT_COMPLETED);
    if (InSeries()) PostMessage(WM_CLOSE);
}

// ---- input ----------------------------------------------------------------------------------

void CWordSearchWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsBusy()) return;
    // Pressing the strip starts nothing yet; the new game begins on the release, in OnLButtonUp.
    // In a series the strip is not special and the press goes on to the tests below.
    if (!InSeries() && rNewGameStrip.PtInRect(point)) {
        // A drag that began here selects nothing in the grid.
        m_grid.ClearSelection();
        SetCapture();
        m_bDragging = TRUE;
        return;
    }
    // The hot spots are tried before GameOver is tested, so the animals still answer after the
    // grid has ended.
    if (HotSpots(point) || !m_hWnd || m_grid.GameOver()) return;
    if (!m_grid.Press(ws::CWordGrid::CellAt(point.x, point.y))) return;
    // With the mouse captured, the release reaches this window even when it happens outside, and
    // the drag cannot be left open.
    SetCapture();
    m_bDragging = TRUE;
    const int cell = m_grid.Anchor();
    CRect rCell = MakeRect(ws::CellRect(cell % ws::kColumns, cell / ws::kColumns));
    CClientDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    CBrush brush;
    if (brush.CreateSolidBrush(kOutlineColour)) dc.FrameRect(&rCell, &brush);
}

void CWordSearchWindow::OnMouseMove(UINT, CPoint point) {
    SetArrowCursor();
    if (!m_bDragging || m_grid.GameOver()) return;
    if (!m_grid.DragTo(ws::CWordGrid::CellAt(point.x, point.y))) return;
    RedrawGridArea();
    DrawOutline();
}

void CWordSearchWindow::OnLButtonUp(UINT, CPoint point) {
    if (!m_bDragging) return;
    m_bDragging = FALSE;
    ReleaseCapture();
    if (!InSeries() && rNewGameStrip.PtInRect(point)) {
        NewGame();
        return;
    }
    if (m_grid.GameOver()) return;
    // The waits for the sounds below let other messages through: a close
    // that comes meanwhile waits for this handler.
    CModalGuard modal(this);
    int nWord = -1;
    const ws::MatchOutcome outcome = m_grid.Release(&nWord);
    if (outcome == ws::MatchOutcome::Found) {
        if (EffectsOn()) {
            CSound::StopWaveSound();
            PlayEffect(IDS_TINYBELL);
        }
        // The count and the found letters go into the off-screen picture first. RedrawGridArea
        // below then shows both, since OnPaint copies the whole picture, and removes the outline
        // too.
        ShowWordsLeft();
        int cells[ws::kMaxSelection];
        const int n = m_grid.FoundPath(cells);
        if (m_pOffDC)
            for (int k = 0; k < n; ++k) PaintGlyph(m_pOffDC, cells[k], TRUE);
    } else if (outcome == ws::MatchOutcome::NotFound && EffectsOn()) {
        CSound::StopWaveSound();
        PlayEffect(IDS_NOPE, TRUE);
        PlayEffect(IDS_TRYAGAIN, TRUE);
    }
    RedrawGridArea();
    // Comes after the redraw so that the last word already shows as found behind the result box.
    if (outcome == ws::MatchOutcome::Found && m_grid.WordsLeft() == 0) GridCompleted();
}

void CWordSearchWindow::OnRButtonDown(UINT, CPoint) {
    if (IsBusy() || !m_settings.bWordList) return;
    CModalGuard modal(this);
    CWordListDialog list(this, Palette(), m_grid);
    list.DoModal();
}

// The farmyard: the chicken, the cow, the pig and the daisy, the first hit
// answering. True when one did.
BOOL CWordSearchWindow::HotSpots(CPoint point) {
    auto in = [&point](const LayoutRect& r) { return r.Contains(point.x, point.y); };
    const bool chicken = in(ws::kChickenSpot);
    const bool cow = !chicken && in(ws::kCowSpot);
    // The pig and the daisy answer with sound alone, so with effects off they do not count as hit
    // and the press goes on to the grid. The chicken and the cow still have their animation.
    const bool pig = !chicken && !cow && EffectsOn() && in(ws::kPigSpot);
    const bool daisy = !chicken && !cow && !pig && EffectsOn() && in(ws::kDaisySpot);
    if (!chicken && !cow && !pig && !daisy) return FALSE;
    CModalGuard modal(this);
    CSound::WaitWaveSounds();
    CSound::StopWaveSound();
    if (chicken)
        PlayAnimation(IDS_CHICKEN, IDS_BRAWK, ws::kChickenAt, ws::kChickenCels, ws::kChickenCelMs);
    else if (cow)
        PlayAnimation(IDS_COW, IDS_SLURP, ws::kCowAt, ws::kCowCels, ws::kCowCelMs);
    else
        PlayEffect(pig ? IDS_OINK : IDS_LOVESME);
    return TRUE;
}

void CWordSearchWindow::PlayAnimation(UINT nStrip, UINT nSound, const LayoutPoint& at, int nCels, DWORD dwPause) {
    CClientDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite || !pSprite->LoadCels(&dc, GetString(nStrip), nCels)) {
        delete pSprite;
        return;
    }
    pSprite->SharePalette(Palette());
    pSprite->SetMasked(FALSE);
    // Painting moves on one cel before it shows, so starting at -1 makes the first pass show cel 0
    // and the last one cel nCels - 1.
    pSprite->SetCel(-1);
    PlayEffect(nSound);
    for (int i = 0; i < nCels; ++i) {
        pSprite->PaintSprite(&dc, at.x, at.y);
        // The handler stays here for the whole animation, about nCels times dwPause milliseconds.
        PauseMs(dwPause);
    }
    delete pSprite;
}

void CWordSearchWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        ShowRulesScroll();
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CWordSearchWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Alt is bit 13 of the key data's high word.
    if (nChar == VK_F4 && (nFlags & 0x2000)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

// ---- menu and rules -------------------------------------------------------------------------

BOOL CWordSearchWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPTIONS_BUTTON && HIWORD(lParam) == 0) {
        RunMenu();
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    if (m_hWnd) SetFocus();
    return TRUE;
}

// The clock stops while the menu runs; it goes on at a twelfth of the limit
// afterwards, unless a new grid was asked for.
void CWordSearchWindow::RunMenu() {
    if (CBmpButton* pButton = OptionsButton()) pButton->EnableWindow(FALSE);
    // Cleared before the menu opens, because OnMenuChoice and TakeOptions set it while
    // RunOptionsMenu is running.
    m_bNewGameWanted = FALSE;
    KillTimer(kClockTimer);
    RunOptionsMenu(InSeries() ? NONEWGAME | NOOPTIONS : 0, ModuleString(IDS_RULES), IDS_NARRATION,
                   InSeries() ? nullptr : WordSearchOptions);
    // The button is looked up again instead of being kept from above, as it may have gone while
    // the menu ran.
    if (CBmpButton* pButton = OptionsButton()) pButton->EnableWindow(TRUE);
    SyncMusic(m_pMusic, IDS_MUSIC, kMusicLoopStart, kMusicLoopEnd);
    if (!m_bNewGameWanted || InSeries())
        StartClock(ws::CDaisyClock::IntervalAfterMenu(m_settings.nTimeLimit));
    else
        NewGame();
}

void CWordSearchWindow::OnMenuChoice(int nResult) {
    if (nResult == IDC_QUIT)
        PostMessage(WM_CLOSE);
    else if (nResult == IDC_NEWGAME && !InSeries())
        m_bNewGameWanted = TRUE;
}

// The rules without narration; the clock runs on under the scroll.
void CWordSearchWindow::ShowRulesScroll() {
    CBmpButton* pButton = OptionsButton();
    if (pButton) pButton->ShowWindow(SW_HIDE);
    ShowRules(ModuleString(IDS_RULES), 0);
    if (m_hWnd && (pButton = OptionsButton()) != nullptr) pButton->ShowWindow(SW_SHOW);
}

// ---- the end --------------------------------------------------------------------------------

// Words found, in every mode, however the window goes.
void CWordSearchWindow::OnDestroy() {
    // Set before the base class handles the message, so the result is in place by the time the
    // window is taken down.
    SetGameResult(m_grid.WordsFound());
    CGameWindow::OnDestroy();
}

void CWordSearchWindow::OnGameClose() {
    KillTimer(kClockTimer);
    SetGameResult(m_grid.WordsFound());
    CSound::ClearSounds();
    // The pointer is dropped without a delete, after ClearSounds. The objects below are deleted
    // here and their pointers cleared, because the destructor deletes them again and must then
    // find null.
    m_pMusic = nullptr;
    if (m_pDaisy) {
        m_pDaisy->UnlinkSprite();
        delete m_pDaisy;
        m_pDaisy = nullptr;
    }
    FreeOffscreen();
    delete m_pLetters;
    m_pLetters = nullptr;
    delete m_pWordsLeft;
    m_pWordsLeft = nullptr;
    DestroyOptionsButton();
}

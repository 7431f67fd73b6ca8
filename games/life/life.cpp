// The life library: the entry RUNLIFE, the application object, the game
// window with its painting, year clock, sounds, keys, menu and rules, and
// the options dialog. The rules of play are in colony.cpp.
#include "life.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "gamelib/gamemenu.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"
#include "lifelayout.h"
#include "liferes.h"

using namespace life;

namespace {

// OnTimer compares the id with this one and hands timers with other ids to Default().
constexpr UINT kTimerId = 10001;
constexpr UINT kTickMs = 100;
constexpr DWORD kMusicLoopStart = 1500;
constexpr DWORD kMusicLoopEnd = 31000;
const char kRulesFile[] = "life.txt";
const char kIni[] = "TOSKFENK.INI";
const char kSection[] = "Life";
const COLORREF kStatusColour = PALETTERGB(255, 255, 0);
constexpr int kStatusSize = 21;

// The order matters twice: kStatusRect lists its rectangles in the same order, and CreateStatus
// left-justifies everything up to ST_SCORE and centres the rest. ST_COUNT must also match the
// seven entries of m_pText in the window class.
enum StatusText { ST_ALIVE, ST_SCORE, ST_YEARS, ST_YEARS1, ST_YEARS2, ST_LEFT, ST_LEFT_LABEL, ST_COUNT };
const LayoutRect* const kStatusRect[ST_COUNT] = {&kVillagesAliveText, &kScoreText,        &kYearsText,
                                                 &kYearsLabel1,       &kYearsLabel2,      &kVillagesLeftText,
                                                 &kVillagesLeftLabel};

// The one game window of the library (the options dialog reaches it).
CLifeWindow* g_pLifeWindow = nullptr;

// Runs in the constructor's initializer list, before there is a window. A series game ignores the
// profile; a null pInfo counts as stand-alone. Where a key is missing, the profile call returns
// the default beside it: 50 villages, 100 rounds, speed 1, nothing pre-placed.
LifeSettings InitialSettings(GameInfo* pInfo) {
    if (pInfo && pInfo->bInSeries) return SeriesSettings();
    return SettingsFromProfile((int)GetPrivateProfileInt(kSection, "Villages", 50, kIni),
                               (int)GetPrivateProfileInt(kSection, "Rounds", 100, kIni),
                               (int)GetPrivateProfileInt(kSection, "Speed", 1, kIni),
                               (int)GetPrivateProfileInt(kSection, "PrePlace", 0, kIni));
}

// The menu's Options button.
void ChooseLifeOptions(CWnd* pMenu) {
    if (!g_pLifeWindow) return;
    CLifeOptionsDialog dialog(pMenu, g_pLifeWindow->Palette(), g_pLifeWindow);
    // The result is not needed here: OnOK has already applied and saved the settings by the time
    // DoModal returns.
    dialog.DoModal();
}

// Hands back a sprite the caller must delete, or null when memory or the picture file fails. A
// null picture is not fatal: the painting code tests each pointer and leaves that picture out.
CSprite* LoadMasked(CDC* pDC, CPalette* pPalette, LPCSTR pszFile) {
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite) return nullptr;
    pSprite->SharePalette(pPalette);
    if (!pSprite->LoadSprite(pDC, pszFile)) {
        delete pSprite;
        return nullptr;
    }
    pSprite->SetMasked(TRUE);
    return pSprite;
}

}  // namespace

TKF_GAME_APP(CLifeApp, theLifeApp, "tkflife.dll");

TKF_GAME_ENTRY(RUNLIFE, CLifeWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLifeWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SYSCHAR()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CLifeWindow::CLifeWindow(HWND hParent, GameInfo* pInfo)
    : CGameWindow(hParent, pInfo), m_colony(InitialSettings(pInfo), pInfo && pInfo->bInSeries) {
    // The result is kept rather than acted on here; it is tested only once the window exists and
    // has been shown.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    // CS_DBLCLKS makes Windows report the second press of a quick pair as a double click, which
    // OnLButtonDblClk turns back into a plain press. WS_CLIPCHILDREN keeps the board painting from
    // drawing over the Evolve button.
    if (!CreateGameWindow("Varnex Games -- Life", CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    g_pLifeWindow = this;
    ShowWindow(SW_SHOWNORMAL);
    // Paints at once, before pictures and status texts have been created, so PaintBoard and
    // ShowStatus have to cope with null pointers.
    UpdateWindow();
    if (nError != ERR_NONE) {
        FailSetup(nError);
        return;
    }

    {
        CClientDC dc(this);
        LoadPictures(&dc);
        CreateStatus(&dc);
    }
    m_pEvolveButton = new (std::nothrow) CColorButton;
    if (m_pEvolveButton) {
        m_pEvolveButton->SetPalette(Palette());
        m_pEvolveButton->Create("Evolve", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MakeRect(kEvolveButton), this,
                                IDC_EVOLVE);
    }
    if (MusicOn()) {
        StartMusic();
        // StartMusic leaves the pointer null only when the allocation fails. The close is posted,
        // so it is handled after the constructor has finished.
        if (!m_pMusic) PostMessage(WM_CLOSE);
    }
    // Seeds the rand() calls that pick the village pictures and drive the pre-placing; without it
    // each start would repeat the same sequence.
    srand((unsigned)timeGetTime());
}

// The cleanup may run a second time here. Pointers that OnGameClose has set to null make the
// repeated deletes do nothing.
CLifeWindow::~CLifeWindow() {
    OnGameClose();
    if (g_pLifeWindow == this) g_pLifeWindow = nullptr;
}

void CLifeWindow::OnStarted() {
    // Stand-alone the menu comes first; in the series a game starts at once
    // with ten villages placed.
    if (InSeries())
        PostMessage(WM_COMMAND, IDC_NEWGAME, 0);
    else
        PostMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
}

void CLifeWindow::LoadPictures(CDC* pDC) {
    m_pScrollButton = LoadMasked(pDC, Palette(), GetString(IDS_SCROLLBUTTON));
    m_pCalendar = LoadMasked(pDC, Palette(), GetString(IDS_CALENDAR));
    // The string ids of the five colony pictures, and likewise those of the twelve months, must be
    // consecutive, as they are reached by adding the index to the first.
    for (int k = 0; k < 5; ++k) m_pColonyPicture[k] = LoadMasked(pDC, Palette(), GetString(IDS_COLONY1 + k));
    for (int m = 0; m < 12; ++m) m_pMonth[m] = LoadMasked(pDC, Palette(), GetString(IDS_MONTH1 + m));
    // Only the button and the calendar are painted here. The months wait for ShowMonth, which
    // CreateStatus reaches through ShowStatus, so the month comes to lie on top of the calendar.
    if (m_pScrollButton) m_pScrollButton->PaintSprite(pDC, kScrollButtonAt.x, kScrollButtonAt.y);
    if (m_pCalendar) m_pCalendar->PaintSprite(pDC, kCalendarAt.x, kCalendarAt.y);
}

void CLifeWindow::CreateStatus(CDC* pDC) {
    for (int k = 0; k < ST_COUNT; ++k) {
        CRect r = MakeRect(*kStatusRect[k]);
        m_pText[k] = new (std::nothrow) CText(pDC, Palette(), &r, k <= ST_SCORE ? JUSTIFY_LEFT : JUSTIFY_CENTER);
    }
    ShowStatus(pDC);
}

// Without the picture the rectangle is empty and PtInRect fails for every point, so no click opens
// the menu; F2 still does.
CRect CLifeWindow::ScrollButtonRect() const {
    if (m_pScrollButton) {
        CSize size = m_pScrollButton->GetSize();
        return CRect(kScrollButtonAt.x, kScrollButtonAt.y, kScrollButtonAt.x + size.cx, kScrollButtonAt.y + size.cy);
    }
    return CRect(0, 0, 0, 0);
}

// ---- painting -------------------------------------------------------------------------------

void CLifeWindow::OnPaint() {
    // BeginPaint clips drawing to the invalid region. Widening that region to the whole client
    // area first lets PaintBoard redraw everything, even when only a corner was uncovered.
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) {
        PaintBoard(pDC);
        ShowStatus(pDC);
    }
    EndPaint(&ps);
}

// Claims the erase as done, since PaintBoard covers the window with its own background; a separate
// erase would only flicker.
BOOL CLifeWindow::OnEraseBkgnd(CDC*) { return TRUE; }

// Paints from the bottom up: background, then button and calendar, then the villages. The month is
// not painted here; OnPaint calls ShowStatus next, which ends in ShowMonth.
void CLifeWindow::PaintBoard(CDC* pDC) {
    PaintBackground(pDC);
    for (CSprite* pSprite : {m_pScrollButton, m_pCalendar}) {
        if (!pSprite) continue;
        pSprite->ClearBackground();
        pSprite->PaintSprite(pDC, pSprite == m_pCalendar ? kCalendarAt.x : kScrollButtonAt.x,
                             pSprite == m_pCalendar ? kCalendarAt.y : kScrollButtonAt.y);
    }
    // AddVillageSprite links the villages into this chain. Button, calendar and months are not
    // linked by this window and so get their own handling.
    for (CSprite* p = CSprite::GetSpriteChain(); p; p = p->GetNextSprite()) {
        CPoint at = p->GetPosition();
        p->ClearBackground();
        p->PaintSprite(pDC, at.x, at.y);
    }
    // The month on show takes up the fresh calendar under it.
    for (int m = 0; m < 12; ++m)
        if (m_pMonth[m] && m_bMonthShown[m]) m_pMonth[m]->ClearBackground();
}

// All buffers start as empty strings, so a line that does not apply is displayed as empty text.
// With unlimited years the three year lines stay blank; with unlimited villages "Unlim" appears
// and the "left" label stays blank.
void CLifeWindow::ShowStatus(CDC* pDC) {
    const CLifeGrid& map = m_colony.Map();
    const LifeSettings& s = m_colony.Settings();
    char text[ST_COUNT][40] = {};
    std::snprintf(text[ST_ALIVE], sizeof text[0], "Current Villages: %d", map.LiveCount());
    std::snprintf(text[ST_SCORE], sizeof text[0], "Score: %.1f", m_colony.Score());
    if (!s.UnlimitedYears()) {
        std::snprintf(text[ST_YEARS], sizeof text[0], "%d", (int)m_colony.Generations());
        std::snprintf(text[ST_YEARS1], sizeof text[0], "years");
        std::snprintf(text[ST_YEARS2], sizeof text[0], "past");
    }
    if (s.UnlimitedVillages()) {
        std::snprintf(text[ST_LEFT], sizeof text[0], "Unlim");
    } else {
        std::snprintf(text[ST_LEFT], sizeof text[0], "%d", m_colony.VillagesLeft());
        std::snprintf(text[ST_LEFT_LABEL], sizeof text[0], "left");
    }
    for (int k = 0; k < ST_COUNT; ++k)
        if (m_pText[k]) m_pText[k]->DisplayText(pDC, text[k], kStatusSize, 700, kStatusColour);
    ShowMonth(pDC);
}

// Replaces the previous month's picture with the current one and records it in m_bMonthShown. Only
// the month directly before is looked at, so a jump of more than one month needs HideMonth first.
void CLifeWindow::ShowMonth(CDC* pDC) {
    int m = m_colony.Month();
    if (m_colony.Settings().nSpeed != 0) {
        // Adding 11 modulo 12 steps back one month without going negative: month 5 gives 16 % 12 =
        // 4, and month 0 gives 11.
        int before = (m + 11) % 12;
        if (m_bMonthShown[before] && m_pMonth[before]) m_pMonth[before]->EraseSprite(pDC);
        m_bMonthShown[before] = FALSE;
    }
    if (!m_pMonth[m]) return;
    m_pMonth[m]->PaintSprite(pDC, kMonthAt.x, kMonthAt.y);
    m_bMonthShown[m] = TRUE;
}

// Erases the first month flagged as shown and stops there, whichever month it is. Callers use it
// before the month may jump, which ShowMonth alone cannot follow.
void CLifeWindow::HideMonth(CDC* pDC) {
    for (int m = 0; m < 12; ++m) {
        if (!m_bMonthShown[m]) continue;
        if (m_pMonth[m]) m_pMonth[m]->EraseSprite(pDC);
        m_bMonthShown[m] = FALSE;
        return;
    }
}

// ---- villages -------------------------------------------------------------------------------

void CLifeWindow::AddVillageSprite(CDC* pDC, int r, int c) {
    // Each village gets a copy of one of the five pictures at random. If that picture failed to
    // load, the village still counts on the map but has no sprite.
    CSprite* pSource = m_pColonyPicture[rand() % 5];
    if (!pSource) return;
    CSprite* pVillage = pSource->DuplicateSprite(pDC);
    if (!pVillage) return;
    // Linking puts the copy in the chain, through which PaintBoard repaints it,
    // RemoveVillageSprite finds it and FlushSpriteChain clears it at a new game or at the end.
    pVillage->LinkSprite();
    pVillage->PaintSprite(pDC, CellLeft(c), CellTop(r));
}

void CLifeWindow::RemoveVillageSprite(CDC* pDC, int r, int c) {
    // There is no table from cells to sprites: the village is found by the corner point at which
    // AddVillageSprite painted it. Both methods must therefore use the same CellLeft and CellTop.
    CSprite* pVillage = CSprite::Touched(CPoint(CellLeft(c), CellTop(r)), CSprite::GetSpriteChain());
    if (!pVillage) return;
    // The order counts: erase while the sprite still exists, then unlink, then delete. A sprite
    // deleted while linked would leave a dangling pointer for the next walk along the chain.
    pVillage->EraseSprite(pDC);
    pVillage->UnlinkSprite();
    delete pVillage;
}

// The colony decides first and reports the cell through r and c; the sprite then follows its
// verdict. A click on the board can therefore found a village, take one back or be refused.
void CLifeWindow::Click(CPoint point) {
    CClientDC dc(this);
    int r = 0, c = 0;
    switch (m_colony.Place(point.x, point.y, r, c)) {
        case PLACE_REFUSED:
            PlayEffectAlways(this, IDS_SORRY, TRUE);
            return;
        case PLACE_TAKEN_BACK:
            RemoveVillageSprite(&dc, r, c);
            ShowStatus(&dc);
            return;
        case PLACE_FOUNDED:
            AddVillageSprite(&dc, r, c);
            ShowStatus(&dc);
            PlayEffectAlways(this, IDS_COLONYSOUND);
            return;
    }
}

// ---- the game -------------------------------------------------------------------------------

void CLifeWindow::NewGame() {
    StopTimer();
    m_colony.Reset();
    CClientDC dc(this);
    // The month must go before ShowStatus runs: with month 7 on show and the colony back at month
    // 0, ShowMonth would look only for month 11 and leave the old picture flagged as shown.
    HideMonth(&dc);
    // The villages are erased from the screen while still in the chain; after the flush there
    // would be nothing left to walk.
    CSprite::EraseSprites(&dc);
    CSprite::FlushSpriteChain();
    ShowStatus(&dc);
    if (m_colony.Settings().bPrePlace) {
        // PrePlace changes only the map and draws its random numbers from the function passed in.
        // The loop below then scans the whole map and gives each village its sprite.
        m_colony.PrePlace([]() { return rand(); });
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (m_colony.Map().Cell(r, c) == 1) AddVillageSprite(&dc, r, c);
        ShowStatus(&dc);
        // One founding sound for the ten: queued one behind another they
        // would hold the game for more than a second.
        if (m_colony.Map().LiveCount() > 0) PlayEffectAlways(this, IDS_COLONYSOUND);
    }
    // Undoes what starting an evolution did to the button: the caption "Suspend" when stand-alone,
    // the disabled state in the series.
    if (m_pEvolveButton) {
        m_pEvolveButton->SetWindowText("Evolve");
        m_pEvolveButton->EnableWindow(TRUE);
    }
    // Until this is set, clicks on the board and the Evolve command are ignored and the menu is
    // opened with NORETURN.
    m_bGameStarted = TRUE;
}

void CLifeWindow::StartTimer() {
    // The flag is set only when Windows granted the timer, so StopTimer does not kill one that was
    // never started.
    if (m_hWnd && SetTimer(kTimerId, kTickMs, nullptr)) m_bTimer = TRUE;
}

void CLifeWindow::StopTimer() {
    // The handle is tested because the cleanup can also run from the destructor, when the window
    // may be gone.
    if (m_bTimer && m_hWnd) KillTimer(kTimerId);
    m_bTimer = FALSE;
}

// Stops only the clock. The colony still counts as evolving, and that is how ResumeEvolution knows
// to go on; SuspendEvolving, by contrast, is the player's own stop.
void CLifeWindow::PauseEvolution() {
    if (m_colony.Evolving()) StopTimer();
}

void CLifeWindow::ResumeEvolution() {
    // The window may have been closed while the menu or the rules were open, so the handle is
    // tested before a device context is taken.
    if (!m_colony.Evolving() || !m_hWnd) return;
    CClientDC dc(this);
    ShowStatus(&dc);
    StartTimer();
}

// The villages follow the map after a generation, row by row.
void CLifeWindow::Evolve() {
    CClientDC dc(this);
    // Comes before the comparison, so score and years are refreshed even for a generation that
    // left the map unchanged.
    ShowStatus(&dc);
    const CLifeGrid& before = m_colony.Before();
    const CLifeGrid& now = m_colony.Map();
    if (before.Equals(now)) return;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Only cells that differ are touched, so a surviving village keeps the picture it was
            // given at random.
            if (before.Cell(r, c) == now.Cell(r, c)) continue;
            if (now.Cell(r, c) == 1)
                AddVillageSprite(&dc, r, c);
            else
                RemoveVillageSprite(&dc, r, c);
        }
}

void CLifeWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kTimerId) {
        Default();
        return;
    }
    // KillTimer does not remove a WM_TIMER already in the queue, so a late tick can arrive after a
    // suspend or a new game; it must not advance the colony.
    if (!m_colony.Evolving()) {
        StopTimer();
        return;
    }
    // One tick has three kinds of outcome: a month only changes the calendar, a generation redraws
    // the villages and goes on, and anything else ends the game.
    TickResult result = m_colony.Tick();
    if (result == TICK_MONTH) {
        CClientDC dc(this);
        ShowMonth(&dc);
        return;
    }
    // The clock stands still while a generation is drawn and its sound started. StartTimer then
    // begins a fresh 100 ms interval, so slow drawing does not eat into the next tick.
    StopTimer();
    if (result == TICK_GENERATION) {
        Evolve();
        if (m_colony.Settings().nSpeed != 0) PlayEffect(IDS_GENERATION);
        StartTimer();
        return;
    }
    EndGame(result);
}

// The follow-up is posted, not called, so it is handled after this method has returned and the
// modal guard is gone.
void CLifeWindow::EndGame(TickResult result) {
    CModalGuard modal(this);
    // A map without villages leads to a new game even in the series; no result is set and the
    // window stays open.
    if (result == TICK_END_EMPTY) {
        if (EffectsOn()) {
            PlayEffect(IDS_NOTHINGLEFT, TRUE);
            PlayEffect(IDS_GAMEOVER);
        }
        { CNoticeDialog notice(this, Palette(), "Game over.", "No villages left."); }
        // The notice object has already ended with its block, so a sound still playing is cut off
        // once the player has dismissed the message.
        if (EffectsOn()) CSound::StopWaveSound();
        PostMessage(WM_COMMAND, IDC_NEWGAME, 0);
        return;
    }
    char szLine[40];
    // The same whole number is shown here and passed to SetGameResult, so the notice and the
    // series agree, though the status line shows one decimal.
    std::snprintf(szLine, sizeof szLine, "Score:  %d", m_colony.TruncatedScore());
    PlayEffect(IDS_GAMEOVER, TRUE);
    { CNoticeDialog notice(this, Palette(), "Game over.", szLine); }
    if (InSeries()) {
        SetGameResult(m_colony.TruncatedScore());
        PostMessage(WM_CLOSE);
    } else {
        PostMessage(WM_COMMAND, IDC_NEWGAME, 0);
    }
}

void CLifeWindow::ApplyOptions(const LifeSettings& settings, bool bVillagesOrYearsChanged) {
    m_colony.ApplySettings(settings, bVillagesOrYearsChanged);
}

// ---- input ----------------------------------------------------------------------------------

void CLifeWindow::OnLButtonDown(UINT, CPoint point) {
    // Tests go from the scroll button to the new-game strip to the board. In the series the strip
    // has no function of its own, and a press there goes on to Click like any other.
    if (IsBusy()) return;
    if (ScrollButtonRect().PtInRect(point)) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
        return;
    }
    if (!InSeries() && MakeRect(kNewGameStrip).PtInRect(point)) {
        NewGame();
        return;
    }
    if (!m_bGameStarted) return;
    Click(point);
}

// With CS_DBLCLKS the second of two quick presses arrives only as this message; without the
// forwarding, fast clicking would lose every other village.
void CLifeWindow::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CLifeWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The clock is paused here by hand, while F2 needs no pause because OpenOptionsMenu does its
    // own.
    if (nChar == VK_F1) {
        PauseEvolution();
        ShowRules(kRulesFile, IDS_NARRATION);
        ResumeEvolution();
        return;
    }
    if (nChar == VK_F2) {
        PostMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Shared by Alt+F4, Alt+Q and the menu's quit. In the series a game broken off counts as 0, and
// the result must be set before the close is handled.
void CLifeWindow::Quit() {
    if (InSeries()) SetGameResult(0);
    PostMessage(WM_CLOSE);
}

void CLifeWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Handled here because the default treatment of Alt+F4 closes the window directly, without the
    // series result that Quit sets.
    if (nChar == VK_F4) {
        Quit();
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CLifeWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Bit 13 of nFlags is the context code, set while Alt is held down. Both letter cases are
    // accepted because Shift or Caps Lock changes the character.
    if ((nChar == 'e' || nChar == 'E') && (nFlags & 0x2000)) {
        PostMessage(WM_COMMAND, IDC_EVOLVE, 0);
        return;
    }
    if (IsAltQ(nChar, nFlags)) {
        Quit();
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

// ---- commands, menu and music ---------------------------------------------------------------

BOOL CLifeWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) != 0) return TRUE;
    switch (LOWORD(wParam)) {
        case IDC_OPTIONS_MENU:
            if (!IsBusy()) OpenOptionsMenu();
            // Takes the keyboard focus back from the menu or button so that keys reach this window
            // again; the handle is tested because the menu may have ended with the window closed.
            if (m_hWnd) SetFocus();
            return TRUE;
        case IDC_EVOLVE:
            if (IsBusy() || !m_bGameStarted) return TRUE;
            // Stand-alone the command is a toggle between evolving and suspended. In the series it
            // works once per game: the button is disabled, and Alt+E during the evolution falls
            // through both branches.
            if (!m_colony.Evolving()) {
                m_colony.StartEvolving();
                if (m_pEvolveButton) {
                    if (InSeries())
                        m_pEvolveButton->EnableWindow(FALSE);
                    else
                        m_pEvolveButton->SetWindowText("Suspend");
                }
                CClientDC dc(this);
                HideMonth(&dc);
                ShowStatus(&dc);
                StartTimer();
            } else if (!InSeries()) {
                m_colony.SuspendEvolving();
                StopTimer();
                if (m_pEvolveButton) m_pEvolveButton->SetWindowText("Evolve");
            }
            if (m_hWnd) SetFocus();
            return TRUE;
        case IDC_NEWGAME:
            if (!IsBusy()) NewGame();
            return TRUE;
        default:
            break;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

// Stops the clock, takes the scroll button off the board, runs the menu, then puts back music,
// button and clock in turn. A choice made in the menu comes back through OnMenuChoice.
void CLifeWindow::OpenOptionsMenu() {
    PauseEvolution();
    CClientDC dc(this);
    if (m_pScrollButton) m_pScrollButton->EraseSprite(&dc);
    UINT nFlags = 0;
    if (InSeries()) nFlags |= NONEWGAME | NOOPTIONS;
    if (!m_bGameStarted) nFlags |= NORETURN;
    BOOL bClosing = FALSE;
    {
        CModalGuard modal(this);
        // A true result means the window is closing, so the menu is not opened at all.
        bClosing = CSound::WaitWaveSounds();
    }
    if (!bClosing) RunOptionsMenu(nFlags, kRulesFile, IDS_NARRATION, InSeries() ? nullptr : ChooseLifeOptions);
    // The menu may have ended the window; nothing after this line may run without it.
    if (!m_hWnd) return;
    // The music switch may have changed while the menu was open.
    UpdateMusic();
    if (m_pScrollButton) m_pScrollButton->PaintSprite(&dc, kScrollButtonAt.x, kScrollButtonAt.y);
    ResumeEvolution();
}

void CLifeWindow::OnMenuChoice(int nResult) {
    if (nResult == IDC_QUIT)
        Quit();
    else if (nResult == IDC_NEWGAME)
        NewGame();
}

void CLifeWindow::StartMusic() {
    m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
    if (m_pMusic) m_pMusic->PlayLoopRange(kMusicLoopStart, kMusicLoopEnd);
}

// Brings the player object into line with the switch: m_pMusic is non-null exactly while music
// should be on. When both already agree, nothing happens and the tune plays on undisturbed.
void CLifeWindow::UpdateMusic() {
    if (!MusicOn() && m_pMusic) {
        m_pMusic->Stop();
        delete m_pMusic;
        m_pMusic = nullptr;
    } else if (MusicOn() && !m_pMusic) {
        StartMusic();
    }
}

// ---- the end --------------------------------------------------------------------------------

void CLifeWindow::OnGameClose() {
    // The clock goes first, so that no tick can try to draw with pictures that are about to be
    // deleted.
    StopTimer();
    if (m_pEvolveButton) {
        // The button's window has to be destroyed before its C++ object; the handle is null if it
        // was never created or has already gone.
        if (m_pEvolveButton->m_hWnd) m_pEvolveButton->DestroyWindow();
        delete m_pEvolveButton;
        m_pEvolveButton = nullptr;
    }
    // The villages borrow the pictures: they go first.
    CSprite::FlushSpriteChain();
    DeleteAll(m_pColonyPicture);
    for (int m = 0; m < 12; ++m) {
        delete m_pMonth[m];
        m_pMonth[m] = nullptr;
        m_bMonthShown[m] = FALSE;
    }
    delete m_pScrollButton;
    delete m_pCalendar;
    m_pScrollButton = m_pCalendar = nullptr;
    DeleteAll(m_pText);
    if (m_pMusic) {
        m_pMusic->Stop();
        delete m_pMusic;
        m_pMusic = nullptr;
    }
    CSound::ClearSounds();
}

// ---- the options dialog ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLifeOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CLifeOptionsDialog::CLifeOptionsDialog(CWnd* pParent, CPalette* pPalette, CLifeWindow* pGame)
    : CArtDialog(pParent, pPalette, IDD_LIFEOPTIONS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE), m_pGame(pGame) {}

CLifeOptionsDialog::~CLifeOptionsDialog() { FreeControls(); }

// Called by Close and again by the destructor, so the pointers are cleared for the second pass.
void CLifeOptionsDialog::FreeControls() {
    DeleteAll(m_pLine);
    DeleteAll(m_pBar);
    delete m_pCheck;
    delete m_pOK;
    delete m_pCancel;
    m_pCheck = nullptr;
    m_pOK = m_pCancel = nullptr;
}

BOOL CLifeOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    const LifeSettings& s = m_pGame->Colony().Settings();
    // The bar for speed holds the speed itself. Villages and years are held as positions on a
    // scale of values: PositionOfValue converts on the way in, OptionValue on the way out in OnOK.
    m_nSpeed = s.nSpeed;
    m_nVillages = PositionOfValue(s.nVillages, 7);
    m_nYears = PositionOfValue(s.nYears, 10);
    m_bPrePlace = s.bPrePlace;

    CDC* pDC = GetDC();
    const LayoutRect* rects[3] = {&kOptionVillagesLine, &kOptionSpeedLine, &kOptionYearsLine};
    for (int k = 0; k < 3; ++k) {
        CRect r = MakeRect(*rects[k]);
        m_pLine[k] = new CText(pDC, m_pPalette, &r, JUSTIFY_LEFT);
    }
    ReleaseDC(pDC);

    // The index order is villages, speed, years, the same as for the text lines; DrawLine and
    // OnHScroll depend on it. Both value bars share one scale, while speed runs from 0 to
    // kMaxSpeed.
    const struct {
        int id, last, pos;
    } bars[3] = {{IDC_VILLAGES_BAR, kValuePositions - 1, m_nVillages},
                 {IDC_SPEED_BAR, kMaxSpeed, m_nSpeed},
                 {IDC_YEARS_BAR, kValuePositions - 1, m_nYears}};
    for (int k = 0; k < 3; ++k) {
        m_pBar[k] = new CScrollBar;
        if (!m_pBar[k]->SubclassDlgItem((UINT)bars[k].id, this)) continue;
        m_pBar[k]->SetScrollRange(0, bars[k].last, FALSE);
        m_pBar[k]->SetScrollPos(bars[k].pos, TRUE);
    }

    m_pCheck = MakeDialogButton<CCheckButton>(this, IDC_PREPLACE, m_pPalette);
    if (m_pCheck) m_pCheck->SendMessage(BM_SETCHECK, m_bPrePlace ? 1 : 0, 0);
    m_pOK = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDCANCEL, m_pPalette);
    return TRUE;
}

BOOL CLifeOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

// The base class paints its picture first; the three lines lie on top of it and would be covered
// in the other order.
void CLifeOptionsDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    for (int k = 0; k < 3; ++k) DrawLine(pDC, k);
    ReleaseDC(pDC);
}

void CLifeOptionsDialog::DrawLine(CDC* pDC, int nLine) {
    if (!m_pLine[nLine]) return;
    std::string text = nLine == 0 ? VillagesLine(m_nVillages) : nLine == 1 ? SpeedLine(m_nSpeed) : YearsLine(m_nYears);
    m_pLine[nLine]->DisplayText(pDC, text.c_str(), 14, 700, PALETTERGB(0, 0, 0));
}

void CLifeOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar) {
        int id = pScrollBar->GetDlgCtrlID();
        int* pPos = id == IDC_SPEED_BAR ? &m_nSpeed : id == IDC_VILLAGES_BAR ? &m_nVillages : id == IDC_YEARS_BAR ? &m_nYears : nullptr;
        if (pPos) {
            bool speed = id == IDC_SPEED_BAR;
            int p = ScrollStep((int)nSBCode, *pPos, (int)nPos, speed ? 2 : 3, speed ? kMaxSpeed : kValuePositions - 1);
            // The line is redrawn only when the position really moved, so pushing against an end
            // does not flicker. A scroll bar does not keep a new thumb position by itself, hence
            // the SetScrollPos call at the end.
            if (p != *pPos) {
                *pPos = p;
                CDC* pDC = GetDC();
                DrawLine(pDC, speed ? 1 : id == IDC_VILLAGES_BAR ? 0 : 2);
                ReleaseDC(pDC);
                ::SetScrollPos(pScrollBar->m_hWnd, SB_CTL, p, TRUE);
            }
        }
    }
    CArtDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

// The check box only marks the choice; OK puts it in force (Cancel leaves
// the setting as it was).
BOOL CLifeOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_PREPLACE && HIWORD(lParam) == BN_CLICKED) {
        m_bPrePlace = !m_bPrePlace;
        if (m_pCheck) m_pCheck->SendMessage(BM_SETCHECK, m_bPrePlace ? 1 : 0, 0);
        return TRUE;
    }
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CLifeOptionsDialog::OnOK() {
    const LifeSettings& old = m_pGame->Colony().Settings();
    LifeSettings s;
    s.nSpeed = m_nSpeed;
    s.nVillages = OptionValue(m_nVillages);
    s.nYears = OptionValue(m_nYears);
    s.bPrePlace = m_bPrePlace != FALSE;
    // Must be worked out before ApplyOptions, because old refers to the colony's own settings and
    // not to a copy. Going from 50 to 100 villages gives true; a change of speed or pre-placing
    // alone gives false.
    bool changed = s.nVillages != old.nVillages || s.nYears != old.nYears;
    m_pGame->ApplyOptions(s, changed);
    // Every key is written, so the player's choice holds at the next start.
    char text[16];
    std::snprintf(text, sizeof text, "%d", s.nSpeed);
    WritePrivateProfileString(kSection, "Speed", text, kIni);
    // The years are stored under the key "Rounds", the name InitialSettings reads them by.
    std::snprintf(text, sizeof text, "%d", s.nYears);
    WritePrivateProfileString(kSection, "Rounds", text, kIni);
    std::snprintf(text, sizeof text, "%d", s.nVillages);
    WritePrivateProfileString(kSection, "Villages", text, kIni);
    WritePrivateProfileString(kSection, "PrePlace", s.bPrePlace ? "1" : "0", kIni);
    Close(changed ? 1 : 0);
}

// Nothing needs undoing: the bars and the check box changed only this dialog's own members.
void CLifeOptionsDialog::OnCancel() { Close(0); }

void CLifeOptionsDialog::Close(int nResult) {
    // The controls are freed while the dialog window still exists. ValidateRect then drops any
    // pending repaint, so the dialog is not painted again without its lines and buttons before it
    // closes.
    FreeControls();
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

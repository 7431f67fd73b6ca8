// The musical memory library: the entry RUNTAMB, the application object and
// the band's window with its painting, the musicians' animations and held
// notes, the series it plays, the player's presses, the answer clock, the
// scenery's sounds, keys, menu, rules and the end of the library. The rules
// of play are in band.cpp; the series is played through bandplay.cpp.
#include "tamb.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"
#include "tambres.h"

using namespace tamb;

namespace {

constexpr UINT kAnswerTimer = 3;   // the player's 10 seconds for each answer
constexpr UINT kAnimateTimer = 4;  // the playing musician's next cel
// At tempo 0 a note lasts 1300 ms, time for six ticks; at tempo 11 it lasts 200 ms, about one.
constexpr UINT kAnimateMs = 200;
const char kRulesFile[] = "TAMBREL.TXT";

const CRect rNewGameSpot = MakeRect(kNewGameSpot);
const CRect rSign = MakeRect(kSign);

// The menu takes a plain function for its Options button, so RunBandOptions finds the window
// through this pointer. The constructor sets it and the destructor clears it.
CBandWindow* pBandWindow = nullptr;

// The options menu's Options button: the choices count from the next game.
void RunBandOptions(CWnd* pMenu) {
    if (!pBandWindow) return;
    CBandOptionsDialog dialog(pMenu, pBandWindow->Palette());
    // The dialog works on its own copy, so leaving it without OK changes nothing in the game.
    dialog.m_options = pBandWindow->Game().DialogOptions();
    if (dialog.DoModal() == IDOK) pBandWindow->ApplyOptions(dialog.m_options);
}

int Random() { return rand(); }

BOOL In(const LayoutRect& r, CPoint p) { return r.Contains(p.x, p.y) ? TRUE : FALSE; }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CBandApp, theBandApp, "tkftamb.dll", TRUE);

TKF_GAME_ENTRY(RUNTAMB, CBandWindow);

BEGIN_MESSAGE_MAP(CBandWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

// ---- construction -----------------------------------------------------------------------------

CBandWindow::CBandWindow(HWND hParent, GameInfo* pInfo)
    : CGameWindow(hParent, pInfo), m_game(pInfo && pInfo->bInSeries, pInfo ? pInfo->nSkill : 0) {
    // The wait cursor stays through the loading of the artwork; the old one is put back before a
    // failure is reported.
    HCURSOR hOld = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    SetGameResult(0);
    // The empty stage brings the game's palette.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    // A failed background does not stop the window from being made: nError is kept, the later
    // loading steps are skipped, and FailSetup gets it further down.
    if (!CreateGameWindow("Varnex Games -- Tambrel", CS_OWNDC | CS_BYTEALIGNWINDOW, WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    pBandWindow = this;
    ShowWindow(SW_SHOWNORMAL);
    if (nError == ERR_NONE)
        nError = CreateOptionsButton(MakeRect(kOptionsButton), IDC_OPTIONS_BUTTON, IDB_OPTIONS_UP, IDB_OPTIONS_DOWN);
    if (nError == ERR_NONE) {
        CClientDC dc(this);
        nError = LoadArt(&dc);
    }
    ::SetCursor(hOld ? hOld : ::LoadCursor(nullptr, IDC_ARROW));
    if (nError != ERR_NONE) {
        FailSetup(nError);
        return;
    }

    // Seeded before the first notes are drawn; otherwise rand() would give the same series in
    // every run.
    srand((unsigned)time(nullptr));
    // The first game gets its notes here and not from NewGame, so in a series the first click can
    // start it straight away.
    AddNotes(kSeriesNotes);
    DropQueuedMouse();
    // The first paint shows the stage with its musicians and the sign.
    InvalidateRect(nullptr, FALSE);
    if (!InSeries()) {
        CClientDC dc(this);
        // Windows hands out WM_PAINT only when no posted message waits, so the menu command posted
        // below could come before the first paint. The musicians are therefore drawn directly.
        PaintMusicians(&dc, m_game.Musicians());
        // Played alone, the options menu opens at once; in a series the
        // first click starts the game.
        PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
    }
}

CBandWindow::~CBandWindow() {
    // Cleared only if it still points here, so a window going away does not cut off another that
    // has taken its place.
    if (pBandWindow == this) pBandWindow = nullptr;
}

ERROR_CODE CBandWindow::LoadArt(CDC* pDC) {
    // Loaded in a series only, as ShowsRibbon() is false elsewhere; the painting code checks for
    // null.
    if (InSeries()) m_pRibbon = LoadBitmapFile(pDC, nullptr, GetString(IDS_RIBBON));
    for (int k = 0; k < kMusicians; ++k) {
        // The resources lie in pairs, at rest and empty: musician 2 has IDB_REST0 + 4 and
        // IDB_REST0 + 5.
        m_pRest[k] = LoadBitmapResourceId(pDC, nullptr, IDB_REST0 + 2 * k);
        m_pEmpty[k] = LoadBitmapResourceId(pDC, nullptr, IDB_REST0 + 2 * k + 1);
        m_pSprite[k] = new (std::nothrow) CSprite;
        if (!m_pSprite[k]) return ERR_MEMORY;
        m_pSprite[k]->SharePalette(Palette());
        // A strip that cannot be read leaves the musician still: artwork
        // failures are silent.
        m_pSprite[k]->LoadCels(pDC, GetString(IDS_STRIP0 + k), kMusicianCels[k]);
        m_pSprite[k]->SetMasked(FALSE);
    }
    CRect r = rSign;
    m_pSeriesText = new (std::nothrow) CText(pDC, Palette(), &r, JUSTIFY_CENTER);
    return m_pSeriesText ? ERR_NONE : ERR_MEMORY;
}

void CBandWindow::AddNotes(int nCount) {
    int nLeftOut = m_game.AddNotes(nCount, Random);
    ReportLeftOutNotes(nLeftOut);
}

void CBandWindow::ReportLeftOutNotes(int nLeftOut) {
    // The message box runs its own message loop, in which the window may be closed, so the handle
    // is tested again before the next box.
    for (int i = 0; i < nLeftOut && m_hWnd; ++i) {
        CModalGuard modal(this);
        ::MessageBox(m_hWnd, "Could not create note!!", nullptr, MB_ICONEXCLAMATION | MB_OK);
    }
}

// ---- painting ---------------------------------------------------------------------------------

void CBandWindow::PaintWindow(CDC* pDC) {
    // After a failed setup the artwork may be missing, so nothing is drawn.
    if (SetupFailed()) return;
    PaintScene(pDC);
    PaintMusicians(pDC, m_game.Musicians());
}

void CBandWindow::PaintScene(CDC* pDC) {
    PaintBackground(pDC);
    if (m_game.Mode() == MODE_GAME && m_pSeriesText) {
        char sz[16];
        // The sign shows rounds completed, not the running round: while round 5 is being answered
        // it reads 4.
        std::snprintf(sz, sizeof sz, "%d", m_game.Longest());
        m_pSeriesText->DisplayText(pDC, sz, 32, 400, PALETTERGB(0, 0, 0));
    }
    // With a goal of 8 the ribbon appears when round 9 begins, that is, after eight rounds have
    // been repeated.
    if (m_game.ShowsRibbon() && m_pRibbon) PaintMaskedBitmap(pDC, Palette(), m_pRibbon, kRibbon.x, kRibbon.y);
}

void CBandWindow::PaintMusicians(CDC* pDC, int nCount) {
    CPaletteGuard palette(pDC, Palette());
    for (int k = 0; k < kMusicians; ++k) {
        // With 4 musicians in play, places 0 to 3 show them at rest, and places 4 and 5 the empty
        // stage.
        CBitmap* pBitmap = k < nCount ? m_pRest[k] : m_pEmpty[k];
        if (pBitmap) DrawBitmapAt(pDC, Palette(), pBitmap, kMusicianRect[k].left, kMusicianRect[k].top);
    }
}

void CBandWindow::ShowSeriesNumber(LPCSTR pszText) {
    if (!m_pSeriesText) return;
    CClientDC dc(this);
    m_pSeriesText->DisplayText(&dc, pszText, 32, 400, PALETTERGB(0, 0, 0));
}

void CBandWindow::ShowSeriesNumber() {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", m_game.Longest());
    ShowSeriesNumber(sz);
}

void CBandWindow::PaintRibbon() {
    // Called when a round ends, so that the ribbon appears at once without a repaint of the whole
    // stage.
    if (!m_game.ShowsRibbon() || !m_pRibbon) return;
    CClientDC dc(this);
    PaintMaskedBitmap(&dc, Palette(), m_pRibbon, kRibbon.x, kRibbon.y);
}

// ---- the musicians ----------------------------------------------------------------------------

void CBandWindow::PlayMusician(int nMusician) {
    // OnTimer, OnLButtonUp and TimeRanOut all go by m_nCurrent to know whose turn it is.
    m_nCurrent = nMusician;
    CSprite* pSprite = m_pSprite[nMusician];
    if (pSprite) pSprite->SetCel(pSprite->GetCelCount());
    SetTimer(kAnimateTimer, kAnimateMs, nullptr);
    if (EffectsOn()) {
        // The window owns one held note at a time, so the one before is deleted first. With
        // effects off, or when the allocation fails, the musician plays in silence.
        delete m_pNote;
        m_pNote = new (std::nothrow)
            CSound(this, ModuleString(IDS_NOTE0 + nMusician), SOUND_MIDI | SOUND_LOOP | SOUND_NOTIFY | SOUND_ASYNCH);
        if (m_pNote) m_pNote->StartSound();
    }
    // The first cel is painted at once; OnTimer paints the following ones at the same offset every
    // 200 ms.
    if (pSprite && pSprite->m_bLoaded) {
        CClientDC dc(this);
        const LayoutRect& r = kMusicianRect[nMusician];
        pSprite->PaintSprite(&dc, r.left - kMusicianOffset[nMusician].x, r.top - kMusicianOffset[nMusician].y);
    }
}

void CBandWindow::StopMusician(int nMusician) {
    // The timer stops first, so no further cel is painted over the musician at rest.
    KillTimer(kAnimateTimer);
    CClientDC dc(this);
    if (m_pSprite[nMusician]) m_pSprite[nMusician]->EraseSprite(&dc);
    if (m_pNote) {
        m_pNote->Stop();
        delete m_pNote;
        m_pNote = nullptr;
    }
    CSound::ClearSounds();
    // Drawn last, over whatever the erased sprite left in the musician's place.
    if (m_pRest[nMusician])
        DrawBitmapAt(&dc, Palette(), m_pRest[nMusician], kMusicianRect[nMusician].left, kMusicianRect[nMusician].top);
}

BOOL CBandWindow::PlaySeries(int nCount) {
    // While set, OnKeyDown ignores F1 and F2, so neither the rules nor the menu open in the middle
    // of a series, and OnMouseMove keeps the wait cursor.
    m_bPlaying = TRUE;
    HCURSOR hOld = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ::ShowCursor(TRUE);
    // The window is itself the player: PlayNotes calls back PlayMusician and StopMusician for each
    // note.
    BOOL bClosed = PlayNotes(m_hWnd, m_game, nCount, *this);
    ::ShowCursor(FALSE);
    ::SetCursor(hOld);
    m_bPlaying = FALSE;
    return bClosed;
}

// ---- the game ---------------------------------------------------------------------------------

void CBandWindow::NewGame() {
    PressOptionsButton(FALSE);
    m_bMenuShown = FALSE;
    // The game has already changed when lost notes are reported, so the painting below uses the
    // new mode and number of musicians.
    ReportLeftOutNotes(m_game.NewGame(Random));
    CClientDC dc(this);
    PaintMusicians(&dc, m_game.Musicians());
    if (m_game.Mode() == MODE_GAME)
        ShowSeriesNumber("0");
    else
        ShowSeriesNumber("");
}

void CBandWindow::ApplyOptions(const BandOptions& options) {
    m_game.SetSettings(options.nMode, options.nMusicians, options.nTempo);
}

void CBandWindow::StartAnswerTimer() { SetTimer(kAnswerTimer, kAnswerMs, nullptr); }

void CBandWindow::KillAnswerTimer() { KillTimer(kAnswerTimer); }

void CBandWindow::DropQueuedMouse() {
    MSG msg;
    // Removes mouse moves and button messages of this window from the queue. PlayNotes leaves
    // clicks made during a series waiting there, and without this they would be taken as answers.
    while (::PeekMessage(&msg, m_hWnd, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}

void CBandWindow::PressOptionsButton(BOOL bDown) {
    if (OptionsButton()) OptionsButton()->SendMessage(BM_SETSTATE, bDown ? 1 : 0);
}

void CBandWindow::EndSeries() {
    m_game.EndSeries();
    // Posted, so the handler that ended the series finishes before the window closes. Outside a
    // series the window stays open for another game.
    if (InSeries()) PostMessage(WM_CLOSE);
}

void CBandWindow::EndWithNotice(LPCSTR pszLine1, LPCSTR pszLine2) {
    DropQueuedMouse();
    {
        // The inner block ends the guard and the notice before the wait for the sounds and the end
        // of the series.
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), pszLine1, pszLine2);
    }
    CSound::WaitWaveSounds();
    EndSeries();
}

// A musician was pressed and let go (100 + k).
void CBandWindow::MusicianCommand(int nMusician) {
    char szLine[64];
    // Made before Press is called. A wrong answer in round 7 gives 6, as the failed round does not
    // count.
    FormatLongest(szLine, sizeof szLine, m_game.Longest());
    switch (m_game.Press(nMusician)) {
        case PRESS_IGNORED: break;
        // The clock was stopped by OnCommand, so each right answer gets the full ten seconds
        // again.
        case PRESS_MATCHED: StartAnswerTimer(); break;
        case PRESS_WON:
            ShowSeriesNumber();
            PaintRibbon();
            PlayEffect(IDS_FANFARE, FALSE, FALSE);
            EndWithNotice("Game over", "You have won!");
            break;
        case PRESS_ROUND_DONE:
            ShowSeriesNumber();
            PaintRibbon();
            if (Wait(50)) return;
            // Press has already moved the round on: after round 4 is repeated, five notes are
            // played.
            if (PlaySeries(m_game.Round())) return;
            DropQueuedMouse();
            StartAnswerTimer();
            // Until this call no answer is expected and Press ignores what comes in. An early
            // return above, on a close, leaves it so.
            m_game.ExpectFromHead();
            break;
        case PRESS_WRONG:
            PlayEffect(IDS_SOSORRY, FALSE, FALSE);
            EndWithNotice("Wrong musician!", szLine);
            break;
    }
}

// Command 106: the first click, or a replay after the menu's Continue.
void CBandWindow::StartCommand() {
    if (InSeries() && Wait(50)) return;
    // False means there is nothing to play: free play, which is now open for presses, or a game
    // whose notes are gone.
    if (!m_game.StartSeries()) return;
    if (PlaySeries(m_game.Round())) return;
    m_game.ExpectFromHead();
    StartAnswerTimer();
}

void CBandWindow::MenuCommand() {
    // The menu is already up, so a second request just shows the button pressed and opens nothing.
    if (m_bMenuShown || OptionsMenuOpen()) {
        PressOptionsButton(TRUE);
        return;
    }
    m_bMenuShown = TRUE;
    GameMenu menu;
    // A tour game offers neither a new game nor options, since the tour sets the skill and takes
    // one result.
    if (InSeries()) menu.nFlags = NONEWGAME | NOOPTIONS;
    menu.pOptions = RunBandOptions;
    menu.pszRulesFile = kRulesFile;
    menu.nNarrationId = IDS_NARRATION;
    int nResult = RunGameMenu(menu);
    // The window may have been closed while the menu ran; its members are then left alone.
    if (!m_hWnd) return;
    m_bMenuShown = FALSE;
    if (nResult == IDC_CONTINUE) {
        // Opening the menu stopped the answer clock. A game under way replays its round from the
        // start, which also sets the clock again; one not started just waits for a click.
        if (m_game.Mode() == MODE_GAME && m_game.Started()) {
            if (Wait(50)) return;
            PostMessage(WM_COMMAND, IDC_PLAY_SERIES, 0);
        }
    } else if (nResult == IDC_QUIT) {
        PostMessage(WM_CLOSE);
    } else if (nResult == IDC_NEWGAME && !InSeries()) {
        NewGame();
    }
}

void CBandWindow::RulesCommand() {
    m_bMenuShown = TRUE;
    PressOptionsButton(TRUE);
    ShowRules(kRulesFile, IDS_NARRATION);
    if (!m_hWnd) return;
    m_bMenuShown = FALSE;
    PressOptionsButton(FALSE);
}

BOOL CBandWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Any command stops the clock first, so it cannot run out during a series, a notice or the
    // menu. A right answer or a played series starts it again.
    KillAnswerTimer();
    if (HIWORD(lParam) != 0) return TRUE;
    const UINT nID = LOWORD(wParam);
    if (nID >= IDC_MUSICIAN0 && nID < IDC_MUSICIAN0 + kMusicians)
        MusicianCommand((int)(nID - IDC_MUSICIAN0));
    else if (nID == IDC_PLAY_SERIES)
        StartCommand();
    else if (nID == IDC_OPTIONS_BUTTON)
        MenuCommand();
    else if (nID == IDC_SHOW_RULES)
        RulesCommand();
    else
        return CFrameWnd::OnCommand(wParam, lParam);
    // Focus comes back from the button or a dialog so that the window gets the keys; a command may
    // also have closed the window, hence the test.
    if (m_hWnd) SetFocus();
    return TRUE;
}

// The player took too long to answer.
void CBandWindow::TimeRanOut() {
    char szLine[64];
    FormatLongest(szLine, sizeof szLine, m_game.Longest());
    StopMusician(m_nCurrent);
    // A Windows timer repeats until it is killed, and would fire again while the notice is open.
    KillAnswerTimer();
    PlayEffect(IDS_ALARM, FALSE, FALSE);
    // The series ends before the notice appears, so no answer is expected while it is up.
    // EndWithNotice ends it once more, with nothing left to free.
    m_game.TimeOut();
    EndWithNotice("Time ran out!", szLine);
}

void CBandWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent == kAnimateTimer) {
        // m_nCurrent is the musician last started by PlayMusician, which also set this timer.
        CSprite* pSprite = m_pSprite[m_nCurrent];
        if (pSprite && pSprite->m_bLoaded) {
            CClientDC dc(this);
            const LayoutRect& r = kMusicianRect[m_nCurrent];
            pSprite->PaintSprite(&dc, r.left - kMusicianOffset[m_nCurrent].x, r.top - kMusicianOffset[m_nCurrent].y);
        }
    } else if (nIDEvent == kAnswerTimer) {
        TimeRanOut();
    } else {
        // A timer with an unknown number is stopped, so that it does not keep coming.
        KillTimer(nIDEvent);
    }
}

// ---- input ------------------------------------------------------------------------------------

// The scenery answers a press with its sound, with the effects on; the
// answer clock waits for it.
BOOL CBandWindow::SceneSound(CPoint point) {
    if (!EffectsOn()) return FALSE;
    UINT nSound = 0;
    if (In(kTimberRight, point) || In(kTimberLeft, point))
        nSound = IDS_TIMBER;
    else if (In(kSign, point))
        nSound = IDS_SIGN1 + (UINT)(rand() % 5);
    else if (In(kMySeat, point))
        nSound = IDS_MYSEAT;
    if (!nSound) return FALSE;
    KillAnswerTimer();
    PlayEffect(nSound, TRUE, FALSE);
    // Only while an answer is awaited does the clock run again.
    if (m_hWnd && m_game.Mode() == MODE_GAME && m_game.Started() && m_game.Expected()) StartAnswerTimer();
    return TRUE;
}

void CBandWindow::OnLButtonDown(UINT, CPoint point) {
    if (IsBusy()) return;
    if (!InSeries() && rNewGameSpot.PtInRect(point)) {
        NewGame();
        SceneSound(point);
        return;
    }
    // Three cases: a started game that takes presses plays the musician under the pointer, one not
    // yet started begins, and anything else falls through to the scenery.
    if (m_game.Started() && m_game.Accepting()) {
        int nMusician = m_game.MusicianAt(point.x, point.y);
        if (nMusician >= 0) {
            m_bPressed = TRUE;
            // Stopped for as long as the button is held; OnLButtonUp sends the command that
            // decides whether it runs again.
            KillAnswerTimer();
            PlayMusician(nMusician);
            Wait(20);
            return;
        }
    } else if (!m_game.Started()) {
        PostMessage(WM_COMMAND, IDC_PLAY_SERIES, 0);
        return;
    }
    SceneSound(point);
}

void CBandWindow::OnLButtonUp(UINT, CPoint) {
    if (m_game.Started() && m_game.Accepting() && m_bPressed) {
        // The musician pressed is the answer, wherever the pointer is at the release.
        StopMusician(m_nCurrent);
        SendMessage(WM_COMMAND, IDC_MUSICIAN0 + m_nCurrent, 0);
    }
    // Reset on every release, so one without a press on a musician sends no answer.
    m_bPressed = FALSE;
}

void CBandWindow::OnRButtonDown(UINT, CPoint) {
    if (!IsBusy() && !m_game.Started()) PostMessage(WM_COMMAND, IDC_PLAY_SERIES, 0);
}

void CBandWindow::OnMouseMove(UINT nFlags, CPoint point) {
    ::SetCursor(::LoadCursor(nullptr, m_bPlaying ? IDC_WAIT : IDC_ARROW));
    CFrameWnd::OnMouseMove(nFlags, point);
}

void CBandWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!m_bPlaying) {
        if (nChar == VK_F1) {
            SendMessage(WM_COMMAND, IDC_SHOW_RULES, 0);
            return;
        }
        if (nChar == VK_F2) {
            SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
            return;
        }
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CBandWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        // Posted rather than sent: in the middle of a series the close stays in the queue, where
        // Wait finds it, and PlayNotes unwinds before the window goes.
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CBandWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

// ---- the end ----------------------------------------------------------------------------------

void CBandWindow::OnGameClose() {
    // Longest() depends on the round alone, which the end of a series leaves in place, so the
    // result is still right here after a wrong answer or a timeout.
    if (InSeries()) SetGameResult(m_game.Longest());
    // Both timers stop before the sprites and notes they work on are deleted.
    KillTimer(kAnimateTimer);
    KillAnswerTimer();
    m_game.EndSeries();
    delete m_pNote;
    m_pNote = nullptr;
    CSound::ClearSounds();
    delete m_pSeriesText;
    m_pSeriesText = nullptr;
    for (int k = 0; k < kMusicians; ++k) {
        delete m_pRest[k];
        delete m_pEmpty[k];
        m_pRest[k] = m_pEmpty[k] = nullptr;
    }
    delete m_pRibbon;
    m_pRibbon = nullptr;
    CClientDC dc(this);
    // Taken by reference, so the window's own pointer is cleared. Erasing needs the window's
    // device context, so this runs while the window still exists.
    for (CSprite*& pSprite : m_pSprite) {
        if (!pSprite) continue;
        pSprite->EraseSprite(&dc);
        delete pSprite;
        pSprite = nullptr;
    }
}

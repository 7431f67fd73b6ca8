// The whack-the-animal library: the entry RUNTWK, the application object
// and the game window with its clock, mallet, beavers, sounds, keys, menu
// and rules. The rules of play are in whack.cpp, the dialogs in twkdlg.cpp.
#include "twk.h"

#include <cstdlib>
#include <new>

#include "gamelib/gamemenu.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "twklayout.h"
#include "twkres.h"

namespace {

// Runs a game of mallet and beavers in one popup window. The constructor builds the window,
// sprites and sounds; after that timer ticks go to m_game.Tick and left clicks to m_game.Whack,
// and what these return decides what is painted, erased or played. The state of play is in m_game,
// so a repaint can be made from it at any moment. The clock is stopped before the menu, the rules
// or the game-over box comes up. OnGameClose lets the sprites and sounds go while there is still a
// window to draw on.
constexpr UINT kTimerId = 99;
constexpr int kWatchCels = 13;
constexpr int kMalletCels = 5;
constexpr DWORD kLoopStart = 1480;
constexpr DWORD kLoopEnd = 30700;
constexpr WORD kEffectFlags = SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH;  // 0x2A
constexpr WORD kMusicFlags = SOUND_MIDI | SOUND_LOOP | SOUND_RANGE;         // 0xD0
const char kRulesFile[] = "TWK.TXT";

const CRect rNewGameSpot = MakeRect(twk::kNewGameSpot);
const CRect rPlayArea = MakeRect(twk::kPlayArea);
const CPoint ptWatch = MakePoint(twk::kWatchAt);
// There is no range check, so n must be 0 to 6. Hole 0 gives the point (93, 190).
CPoint HoleCorner(int n) { return CPoint(twk::kHoleRect[n].left, twk::kHoleRect[n].top); }

// LoadSounds looks these up as "WAVE" resources, and a hit picks one by rand() % kHitSounds. A
// name added here needs a larger kHitSounds; a larger count without a name leaves a null entry for
// the lookup.
const char* const kHitNames[kHitSounds] = {
    "OwOneSound", "OwTwoSound",   "OwThreeSound", "OwFourSound", "OwFiveSound",  "OwSixSound",
    "OwSevenSound", "OwEightSound", "OwNineSound", "OwTenSound", "OwElevenSound",
};
// Windows matches resource names without regard to case, so the capitals of the last one do no
// harm.
const char* const kMissNames[kMissSounds] = {"MissOneSound", "MissTwoSound", "MISSTHREESOUND"};

// The window of the running game, for the options menu's callback.
CWhackWindow* g_pWhack = nullptr;

// The menu takes a plain function with no object, so the window is reached through g_pWhack. Once
// the window's destructor has run the pointer is null and the call does nothing.
void WhackOptions(CWnd* pMenu) {
    if (g_pWhack) g_pWhack->RunOptionsDialog(pMenu);
}

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// The scroll codes the rules unit knows are the scroll bar's own.
static_assert(BAR_LINEUP == SB_LINEUP && BAR_LINEDOWN == SB_LINEDOWN && BAR_PAGEUP == SB_PAGEUP &&
                  BAR_PAGEDOWN == SB_PAGEDOWN && BAR_THUMBPOSITION == SB_THUMBPOSITION &&
                  BAR_THUMBTRACK == SB_THUMBTRACK && BAR_TOP == SB_TOP && BAR_BOTTOM == SB_BOTTOM,
              "scroll codes");

}  // namespace

TKF_GAME_APP(CWhackApp, theWhackApp, "tkftwk.dll");

TKF_GAME_ENTRY(RUNTWK, CWhackWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWhackWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CWhackWindow::CWhackWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    g_pWhack = this;
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // Both the hole of each tick and the choice of hit and miss sounds come from rand(), so
    // without a seed the games would repeat.
    srand((unsigned)timeGetTime());
    SetGameResult(0);
    // The lake brings the game's palette; without it the game plays on black.
    LoadBackground(GetString(IDS_BACKGROUND));
    if (!CreateGameWindow("Varnex Games - Thwackaroo", CS_OWNDC | CS_DBLCLKS | CS_BYTEALIGNWINDOW,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        // Leaving here keeps the sprite pointers null, which the destructor can delete without
        // effect.
        FailSetup(ERR_UNKNOWN);
        return;
    }
    // ClipCursor takes screen coordinates, as GetWindowRect gives them. The cursor stays confined
    // to the window until OnGameClose lifts the limit.
    CRect rWindow;
    GetWindowRect(&rWindow);
    ::ClipCursor(&rWindow);
    CreateOptionsButton(MakeRect(twk::kOptionsButton), IDC_OPTIONS_BUTTON, IDB_OPTIONS_UP, IDB_OPTIONS_DOWN);
    ShowWindow(SW_SHOWNORMAL);
    // This paints at once, before the sprites exist. OnPaint and PaintWatch therefore have to
    // accept null sprite pointers.
    UpdateWindow();

    {
        CClientDC dc(this);
        m_pWatch = new (std::nothrow) CSprite;
        if (m_pWatch && m_pWatch->LoadCels(&dc, GetString(IDS_WATCHES), kWatchCels)) {
            m_pWatch->SharePalette(Palette());
            m_pWatch->SetMasked(TRUE);
        }
        m_pMallet = new (std::nothrow) CSprite;
        if (m_pMallet && m_pMallet->LoadCels(&dc, GetString(IDS_MALLET), kMalletCels)) {
            m_pMallet->SharePalette(Palette());
            m_pMallet->SetMasked(TRUE);
            m_pMallet->LinkSprite();
            m_pMallet->SetZOrder(0);
        }
        for (int n = 0; n < kHoleCount; ++n) {
            m_pBeaver[n] = new (std::nothrow) CSprite;
            // The names are found by counting up from IDS_BEAVER1, so the string ids must follow
            // one another in hole order. A beaver that fails to load is passed over, and the
            // drawing code tests m_bLoaded before it uses one.
            if (!m_pBeaver[n] || !m_pBeaver[n]->LoadSprite(&dc, GetString(IDS_BEAVER1 + n))) continue;
            m_pBeaver[n]->SharePalette(Palette());
            m_pBeaver[n]->SetMasked(TRUE);
            m_pBeaver[n]->LinkSprite();
            m_pBeaver[n]->SetZOrder(192);
        }
    }

    // The series skill has to reach the rules before the timer starts below. A stand-alone game
    // starts no timer here; its clock waits for the menu that OnStarted opens.
    if (InSeries()) m_game.SetupSeries(Info()->nSkill);

    LoadSounds();
    if (MusicOn()) {
        m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), kMusicFlags);
        if (m_pMusic) m_pMusic->PlayLoopRange(kLoopStart, kLoopEnd);
    }
    if (InSeries()) StartTimer();
    SetArrowCursor();
}

CWhackWindow::~CWhackWindow() {
    // The test keeps a newer window's pointer in place if one has registered itself since.
    if (g_pWhack == this) g_pWhack = nullptr;
    // OnGameClose let everything go; a window never created kept these.
    delete m_pWatch;
    delete m_pMallet;
    for (CSprite*& p : m_pBeaver) delete p;
}

void CWhackWindow::OnStarted() {
    // Posted, so the menu opens from the message loop after this call has returned. The zero
    // lParam is what OnCommand tests for.
    if (!InSeries()) PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
}

// ---- sounds ---------------------------------------------------------------------------------

void CWhackWindow::LoadSounds() {
    HINSTANCE hInst = AfxGetResourceHandle();
    BOOL bMissing = FALSE;
    // A failure at any of the three steps leaves a null image and sets bMissing. The other sounds
    // are still loaded, and one message at the end covers all the failures.
    auto load = [&](const char* pszName, HGLOBAL& hRes, LPCSTR& pImage) {
        HRSRC hFound = ::FindResource(hInst, pszName, "WAVE");
        hRes = hFound ? ::LoadResource(hInst, hFound) : nullptr;
        pImage = hRes ? (LPCSTR)::LockResource(hRes) : nullptr;
        if (!pImage) bMissing = TRUE;
    };
    for (int k = 0; k < kHitSounds; ++k) load(kHitNames[k], m_hHit[k], m_pHit[k]);
    for (int k = 0; k < kMissSounds; ++k) load(kMissNames[k], m_hMiss[k], m_pMiss[k]);
    if (bMissing) {
        CModalGuard modal(this);
        MessageBox("Could not load sound files.", "Error in Thwackaroo", MB_OK | MB_ICONINFORMATION);
    }
}

void CWhackWindow::FreeSounds() {
    // A whack may still be playing from one of them.
    ::sndPlaySound(nullptr, 0);
    // Both the handle and the image pointer are reset, so a second call finds nothing to free and
    // PlayFromMemory ignores the entry.
    auto free = [](HGLOBAL& hRes, LPCSTR& pImage) {
        if (hRes) {
            ::UnlockResource(hRes);
            ::FreeResource(hRes);
        }
        hRes = nullptr;
        pImage = nullptr;
    };
    for (int k = 0; k < kHitSounds; ++k) free(m_hHit[k], m_pHit[k]);
    for (int k = 0; k < kMissSounds; ++k) free(m_hMiss[k], m_pMiss[k]);
}

// The call returns while the sound is still playing from pImage, so the image must stay loaded
// until FreeSounds has stopped it. A null image, from a resource that was not found, is silently
// skipped.
void CWhackWindow::PlayFromMemory(LPCSTR pImage) {
    if (!pImage) return;
    CSound::ClearWaveSounds();
    ::sndPlaySound(pImage, SND_ASYNC | SND_MEMORY);
}

void CWhackWindow::PlayScenery(CPoint point) {
    UINT nID = 0;
    if (MakeRect(twk::kCuckooSpot).PtInRect(point))
        nID = IDS_CUCKOO;
    else if (MakeRect(twk::kLakeSpot).PtInRect(point))
        nID = IDS_LAKE;
    else if (MakeRect(twk::kYodelSpot).PtInRect(point))
        nID = IDS_YODEL;
    else if (MakeRect(twk::kBeeSpot).PtInRect(point))
        nID = IDS_BEE;
    // A click off the four spots returns before the sounds are cleared, so it does not cut off one
    // that is playing.
    if (!nID) return;
    CSound::ClearWaveSounds();
    ::sndPlaySound(nullptr, 0);
    CSound* pSound = new (std::nothrow) CSound(this, ModuleString(nID), kEffectFlags);
    if (!pSound) return;
    // The id is read before the start because the sound deletes itself and may be gone when
    // StartSound returns. After a failed start FindSound tells whether the object is still there,
    // and just then is it deleted here.
    WORD wID = pSound->GetID();
    if (!pSound->StartSound() && CSound::FindSound(wID) == pSound) delete pSound;
}

// Brings the music into line with the current setting: it is made on first need, restarted if
// silent, or stopped. Stopping keeps the object, so switching the music on again reuses it.
void CWhackWindow::UpdateMusic() {
    if (MusicOn()) {
        if (!m_pMusic) m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), kMusicFlags);
        if (m_pMusic && !m_pMusic->IsPlaying()) m_pMusic->PlayLoopRange(kLoopStart, kLoopEnd);
    } else if (m_pMusic && m_pMusic->IsPlaying()) {
        m_pMusic->Stop();
    }
}

// ---- painting -------------------------------------------------------------------------------

void CWhackWindow::OnPaint() {
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) {
        PaintBackground(pDC);
        PaintWatch(pDC);
        // A beaver that is up stays in sight when the lake is painted again.
        for (int n = 0; n < kHoleCount; ++n)
            if (m_game.IsUp(n) && m_pBeaver[n] && m_pBeaver[n]->m_bLoaded) {
                // The lake has just been drawn over the old beaver, so the sprite's kept
                // background is dropped before it is painted afresh.
                m_pBeaver[n]->ClearBackground();
                m_pBeaver[n]->PaintSprite(pDC, HoleCorner(n));
            }
    }
    EndPaint(&ps);
}

// TRUE tells Windows the background is dealt with. OnPaint draws the lake itself, and a separate
// erase would flicker.
BOOL CWhackWindow::OnEraseBkgnd(CDC*) { return TRUE; }

// The watch at its counter: painting shows the next cel, so -1 shows the
// first.
void CWhackWindow::PaintWatch(CDC* pDC) {
    if (!m_game.WatchShown() || !m_pWatch || !m_pWatch->m_bLoaded) return;
    m_pWatch->SetCel(m_game.WatchCounter());
    m_pWatch->PaintSprite(pDC, ptWatch);
}

void CWhackWindow::EraseBeaver(CDC* pDC, int n) {
    if (m_pBeaver[n] && m_pBeaver[n]->m_bLoaded) m_pBeaver[n]->EraseSprite(pDC);
}

void CWhackWindow::HideMallet(CDC* pDC) {
    if (m_pMallet && m_pMallet->m_bLoaded) m_pMallet->EraseSprite(pDC);
}

// The cursor is hidden once while the mallet stands in for it.
void CWhackWindow::ShowCursorOnce(BOOL bShow) {
    // Windows counts ShowCursor calls, so two hides would need two shows. With the cursor visible,
    // TRUE equals !FALSE and nothing happens, while FALSE hides it and sets the flag. Pass exactly
    // TRUE or FALSE, as another nonzero value would not compare equal.
    if (bShow == !m_bCursorHidden) return;
    ::ShowCursor(bShow);
    m_bCursorHidden = !bShow;
}

// ---- the game -------------------------------------------------------------------------------

void CWhackWindow::StartTimer() {
    // Setting a timer with an id already in use on this window replaces it, so a second call does
    // not double the ticks.
    SetTimer(kTimerId, kTickMs, nullptr);
    m_bTimer = TRUE;
}

void CWhackWindow::StopTimer() {
    if (m_bTimer) KillTimer(kTimerId);
    m_bTimer = FALSE;
}

void CWhackWindow::NewGame() {
    StopTimer();
    CClientDC dc(this);
    if (m_pWatch && m_pWatch->m_bLoaded) m_pWatch->EraseSprite(&dc);
    // The result has one bit for each hole to wipe: 5, binary 101, erases the beavers of holes 0
    // and 2. The watch is erased before the rules are reset and painted after, from the new
    // counter.
    unsigned up = m_game.NewGame();
    for (int n = 0; n < kHoleCount; ++n)
        if (up & (1u << n)) EraseBeaver(&dc, n);
    SetGameResult(0);
    PaintWatch(&dc);
    StartTimer();
}

void CWhackWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kTimerId) return;
    // The hole is drawn first, every tick.
    int k = rand() % kHoleCount;
    TickResult t = m_game.Tick(k);
    if (!t.counted) return;
    CClientDC dc(this);
    if (t.watchMoved) PaintWatch(&dc);
    // Beavers that went down are erased before the end of the game is handled, so they are gone
    // from the lake when the game-over box opens.
    for (int n = 0; n < kHoleCount; ++n)
        if (t.wentDown & (1u << n)) EraseBeaver(&dc, n);
    if (t.gameOver) {
        EndOfGame();
        return;
    }
    // A negative number means that no beaver came up on this tick, and it must not be used as an
    // index.
    if (t.popped >= 0 && m_pBeaver[t.popped] && m_pBeaver[t.popped]->m_bLoaded)
        m_pBeaver[t.popped]->PaintSprite(&dc, HoleCorner(t.popped));
}

// Takes the waiting mouse messages off the queue and discards them, hence the empty loop body.
// Otherwise clicks left over from play would be handled after the game has ended.
void CWhackWindow::DropMouseMessages() {
    MSG msg;
    while (::PeekMessage(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

void CWhackWindow::EndOfGame() {
    // The clock stops first because the box below runs its own message loop, in which ticks would
    // still arrive.
    StopTimer();
    {
        CClientDC dc(this);
        HideMallet(&dc);
    }
    DropMouseMessages();
    if (EffectsOn()) {
        CSound::ClearWaveSounds();
        ::sndPlaySound(nullptr, 0);
        CSound* pBuzzer = new (std::nothrow) CSound(this, ModuleString(IDS_BUZZER), kEffectFlags);
        if (pBuzzer) {
            WORD wID = pBuzzer->GetID();
            if (!pBuzzer->StartSound() && CSound::FindSound(wID) == pBuzzer) delete pBuzzer;
        }
    }
    SetGameResult(m_game.Score());
    ShowCursorOnce(TRUE);
    SetArrowCursor();
    DropMouseMessages();
    {
        CModalGuard modal(this);
        CWhackGameOverDialog box(this, Palette(), IDD_WHACK_GAMEOVER, m_game.Score());
        box.DoModal();
    }
    // Posted rather than sent, so OnTimer, which called this, can return before the window closes.
    if (InSeries()) PostMessage(WM_CLOSE);
}

// ---- input ----------------------------------------------------------------------------------

void CWhackWindow::OnLButtonDown(UINT, CPoint point) {
    if (IsBusy()) return;
    // The strip ends where the play area begins. PtInRect leaves out the bottom edge, so a click
    // at (100, 19) starts a new game and one at (100, 20) swings the mallet.
    if (rNewGameSpot.PtInRect(point) && !InSeries()) {
        NewGame();
        return;
    }
    if (m_game.Waiting()) {
        // The click that ends the wait is used up by it and does not count as a whack.
        m_game.EndWait();
        return;
    }
    CClientDC dc(this);
    if (rPlayArea.PtInRect(point) && m_pMallet && m_pMallet->m_bLoaded) {
        // Painting shows the cel after the one set, so 1 shows cel 2, the blow, and the -1 used on
        // release and on moves shows cel 0.
        m_pMallet->SetCel(1);
        m_pMallet->PaintSprite(&dc, point);
    }
    // The scenery goes first, so a hit or miss sound below replaces it.
    if (EffectsOn()) PlayScenery(point);
    int n = twk::HoleAt(point.x, point.y);
    WhackOutcome outcome = m_game.Whack(n);
    if (outcome == WHACK_HIT) {
        if (EffectsOn()) PlayFromMemory(m_pHit[rand() % kHitSounds]);
        // HoleAt gives -1 off the holes, so n serves as an index just after a hit.
        EraseBeaver(&dc, n);
        SetGameResult(m_game.Score());
    } else if (outcome == WHACK_MISS) {
        if (EffectsOn()) PlayFromMemory(m_pMiss[rand() % kMissSounds]);
    }
}

void CWhackWindow::OnRButtonDown(UINT, CPoint) {
    if (IsBusy()) return;
    m_game.EndWait();
}

void CWhackWindow::OnLButtonUp(UINT, CPoint point) {
    if (IsBusy() || !rPlayArea.PtInRect(point) || !m_pMallet || !m_pMallet->m_bLoaded) return;
    CClientDC dc(this);
    m_pMallet->SetCel(-1);
    m_pMallet->PaintSprite(&dc, point);
}

void CWhackWindow::OnMouseMove(UINT, CPoint point) {
    if (IsBusy()) return;
    CClientDC dc(this);
    if (!rPlayArea.PtInRect(point) || m_game.IsOver()) {
        HideMallet(&dc);
        ShowCursorOnce(TRUE);
        SetArrowCursor();
        return;
    }
    ShowCursorOnce(FALSE);
    if (m_pMallet && m_pMallet->m_bLoaded) {
        m_pMallet->SetCel(-1);
        m_pMallet->PaintSprite(&dc, point);
    }
}

void CWhackWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        StopTimer();
        CWnd* pButton = GetDlgItem(IDC_OPTIONS_BUTTON);
        if (pButton) pButton->ShowWindow(SW_HIDE);
        ShowRules(kRulesFile, IDS_NARRATION);
        // Messages are handled while the rules are shown, so the window may be gone by now. This
        // test must come before the button or the window is touched.
        if (!m_hWnd) return;
        if (pButton) pButton->ShowWindow(SW_SHOW);
        SetFocus();
        {
            CClientDC dc(this);
            PaintWatch(&dc);
        }
        StartTimer();
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CWhackWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Bit 0x2000 here is bit 29 of the message's lParam, which is set while Alt is held down.
    if (nChar == VK_F4 && (nFlags & 0x2000)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CWhackWindow::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE && !bMinimized) Invalidate(FALSE);
}

// ---- menu and options -----------------------------------------------------------------------

BOOL CWhackWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPTIONS_BUTTON && HIWORD(lParam) == 0) {
        OpenOptionsMenu();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CWhackWindow::OpenOptionsMenu() {
    StopTimer();
    {
        CClientDC dc(this);
        HideMallet(&dc);
    }
    ShowCursorOnce(TRUE);
    SetArrowCursor();
    // Cleared before the menu runs, since OnMenuChoice sets it during the call and the test below
    // reads it afterwards.
    m_bNewGameAsked = FALSE;
    RunOptionsMenu(InSeries() ? NONEWGAME | NOOPTIONS : 0, kRulesFile, IDS_NARRATION, WhackOptions);
    if (!m_hWnd) return;
    SetFocus();
    UpdateMusic();
    // Without a request for a new game the stopped one goes on from where it was. NewGame starts
    // the timer itself.
    if (InSeries() || !m_bNewGameAsked) {
        CClientDC dc(this);
        PaintWatch(&dc);
        StartTimer();
    } else {
        NewGame();
    }
}

void CWhackWindow::OnMenuChoice(int nResult) {
    if (nResult == IDC_QUIT)
        PostMessage(WM_CLOSE);
    else if (nResult == IDC_NEWGAME && !InSeries())
        m_bNewGameAsked = TRUE;
}

void CWhackWindow::RunOptionsDialog(CWnd* pMenu) {
    CWhackOptionsDialog dialog(pMenu, Palette(), IDD_WHACK_OPTIONS, m_game.GameTime(), m_game.BeaverTime());
    // The dialog's result is handed on unread, so ApplyOptionCode also receives kOptionsCancelled.
    m_game.ApplyOptionCode((int32_t)dialog.DoModal());
}

// ---- the end --------------------------------------------------------------------------------

void CWhackWindow::OnGameClose() {
    StopTimer();
    SetGameResult(m_game.Score());
    ::ClipCursor(nullptr);
    ShowCursorOnce(TRUE);
    CSound::ClearSounds();
    m_pMusic = nullptr;
    CClientDC dc(this);
    // Takes the pointer by reference and nulls it, so the destructor's later delete does nothing.
    // The sprite is unlinked before it is deleted, so that no list keeps a pointer to it.
    auto drop = [&dc](CSprite*& pSprite) {
        if (!pSprite) return;
        if (pSprite->m_bLoaded) pSprite->EraseSprite(&dc);
        pSprite->UnlinkSprite();
        delete pSprite;
        pSprite = nullptr;
    };
    drop(m_pWatch);
    drop(m_pMallet);
    for (CSprite*& p : m_pBeaver) drop(p);
    FreeSounds();
    DestroyOptionsButton();
}

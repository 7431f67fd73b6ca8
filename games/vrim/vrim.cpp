// The circular breakout library: the entry RUNVRIM, the application object
// and the game window with its ring, paddle and ball, the bounces' sounds,
// the keys, the mouse steering, the joystick, the menu and the rules. The
// rules of play are in breakout.cpp, the options dialog in options.cpp.
#include "vrim.h"

#include <cstdlib>
#include <initializer_list>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/gamemenu.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "vrimlayout.h"
#include "vrimres.h"

using namespace vrim;

namespace {

constexpr UINT kTimerId = 10;
// That is 20 ticks a second. OnTimer takes up to two steps a tick, so the ball makes at most 40
// steps a second.
constexpr UINT kTickMs = 50;
constexpr DWORD kLoopStart = 5390;
constexpr DWORD kLoopEnd = 32280;
// The long period does no harm, as the message map has no joystick messages: ReadJoystick polls
// the position on the game's timer.
constexpr UINT kJoyPeriod = 10000;
constexpr UINT kJoyThreshold = 5000;
const char kRulesFile[] = "vrim.txt";
// The order must match the kWave constants in vrim.h, which index this table in LoadWaves and the
// loaded sounds in PlayWave.
const char* const kWaveNames[4] = {"brickSound", "wallSound", "paddleSound", "NewLife"};

const CRect rNewGameSpot = MakeRect(kNewGameSpot);
const CPoint ptPaddle = MakePoint(kPaddleOrigin);

// The window of the running game, for the options menu's callback.
CBreakoutWindow* g_pVrim = nullptr;

// The menu takes a plain function, which carries no window of its own, so the running game is
// found through g_pVrim.
void VrimOptions(CWnd* pMenu) {
    if (g_pVrim) g_pVrim->RunOptionsDialog(pMenu);
}

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// Odd rand(): the first of the two sounds.
UINT EitherSound(UINT nFirst, UINT nSecond) { return (rand() & 1) ? nFirst : nSecond; }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CVrimApp, theVrimApp, "tkfvrim.dll", TRUE);

TKF_GAME_ENTRY(RUNVRIM, CBreakoutWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBreakoutWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_SYSCHAR()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CBreakoutWindow::CBreakoutWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    g_pVrim = this;
    SetGameResult(0);
    // The last level's picture brings the game's palette, which every level
    // shares.
    ERROR_CODE nError = LoadBackground(GetString(IDS_LEVEL1 + kRings - 1));
    // An error from the picture is kept until the window has been tried. If both fail, the
    // window's failure is the one reported.
    if (!CreateGameWindow("Varnex Games -- Vrim", CS_OWNDC | CS_DBLCLKS | CS_BYTEALIGNWINDOW,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    if (nError != ERR_NONE) {
        FailSetup(nError);
        return;
    }
    CRect rWindow;
    GetWindowRect(&rWindow);
    // Kept in screen coordinates, because SetCursorPos takes them. This point is the zero from
    // which OnMouseMove measures the mouse.
    m_ptScreenCentre = CPoint(rWindow.left + kWidth / 2, rWindow.top + kHeight / 2);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    ::ClipCursor(&rWindow);

    nError = CreateOptionsButton(MakeRect(kOptionsButton), IDC_VRIM_OPTIONS, IDB_OPTIONS_UP, IDB_OPTIONS_DOWN);
    if (nError == ERR_NONE) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        if (MusicOn()) SyncMusic(m_pMusic, IDS_MUSIC, kLoopStart, kLoopEnd);
        srand((unsigned)timeGetTime());
        CClientDC dc(this);
        // This loads the paddle for the size m_game holds before settings have been read. NewGame
        // calls LoadPaddle again, which reloads if the size read then differs.
        nError = LoadPaddle(&dc);
        if (nError == ERR_NONE) nError = LoadBall(&dc);
        if (nError == ERR_NONE) nError = LoadWaves();
        // A missing joystick is no setup error: CaptureJoystick returns nothing and leaves
        // m_bJoystick FALSE.
        if (nError == ERR_NONE) CaptureJoystick();
    }
    SetArrowCursor();
    if (nError != ERR_NONE) {
        FailSetup(nError);
        return;
    }
    // The command is posted, not sent, so the menu opens from the message loop after this
    // constructor has returned. In a series no menu opens here; OnStarted begins the game instead.
    if (!InSeries()) PostMessage(WM_COMMAND, IDC_VRIM_OPTIONS, 0);
}

CBreakoutWindow::~CBreakoutWindow() {
    // The test keeps a window that is going away from clearing the pointer of another one that has
    // since taken it.
    if (g_pVrim == this) g_pVrim = nullptr;
    // OnGameClose let everything go; a window never created kept these.
    delete m_pBall;
    delete m_pPaddle;
}

void CBreakoutWindow::OnStarted() {
    if (InSeries()) NewGame();
}

// ---- pictures and sounds --------------------------------------------------------------------

// The paddle's 31 cels for the paddle size, loaded again only when the size
// has changed since they were loaded.
ERROR_CODE CBreakoutWindow::LoadPaddle(CDC* pDC) {
    int nSize = m_game.Setting().nPaddle;
    if (m_pPaddle && m_nPaddleArt == nSize) return ERR_NONE;
    if (m_pPaddle) {
        // The sprite must leave the sprite chain before it is deleted, or PaintWindow would walk
        // into freed memory.
        DropSprite(pDC, m_pPaddle);
        delete m_pPaddle;
        m_pPaddle = nullptr;
    }
    // No size counts as loaded until the last step has succeeded, so after a failure the next call
    // tries again.
    m_nPaddleArt = -1;
    m_pPaddle = new (std::nothrow) CSprite;
    if (!m_pPaddle) return ERR_MEMORY;
    // The string ids of the cel files must be consecutive in order of paddle size: size 2 takes
    // IDS_PADCEL45 + 2.
    if (!m_pPaddle->LoadCels(pDC, GetString(IDS_PADCEL45 + nSize), kPaddleCels)) {
        delete m_pPaddle;
        m_pPaddle = nullptr;
        return ERR_UNKNOWN;
    }
    m_pPaddle->SharePalette(Palette());
    m_pPaddle->SetMasked(TRUE);
    m_pPaddle->SetAnimated(TRUE);
    m_pPaddle->SetZOrder(2);
    m_nPaddleArt = nSize;
    return ERR_NONE;
}

ERROR_CODE CBreakoutWindow::LoadBall(CDC* pDC) {
    m_pBall = new (std::nothrow) CSprite;
    if (!m_pBall) return ERR_MEMORY;
    // On failure the sprite object stays in m_pBall. OnGameClose or the destructor deletes it.
    if (!m_pBall->LoadResourceSprite(pDC, IDB_BALL)) return ERR_UNKNOWN;
    m_pBall->SharePalette(Palette());
    m_pBall->SetMasked(TRUE);
    m_pBall->SetZOrder(1);
    return ERR_NONE;
}

ERROR_CODE CBreakoutWindow::LoadWaves() {
    HINSTANCE hInst = AfxGetResourceHandle();
    for (int k = 0; k < kWaves; ++k) {
        HRSRC hFound = ::FindResource(hInst, kWaveNames[k], "WAVE");
        m_hWave[k] = hFound ? ::LoadResource(hInst, hFound) : nullptr;
        m_pWave[k] = m_hWave[k] ? (LPCSTR)::LockResource(m_hWave[k]) : nullptr;
        // Loading stops at the first missing sound. The handles loaded before it stay in m_hWave,
        // where FreeWaves finds them.
        if (!m_pWave[k]) return ERR_UNKNOWN;
    }
    return ERR_NONE;
}

void CBreakoutWindow::FreeWaves() {
    // A bounce may still be playing from one of them, effects on or not.
    ::sndPlaySound(nullptr, 0);
    for (int k = 0; k < kWaves; ++k) {
        if (m_hWave[k]) {
            ::UnlockResource(m_hWave[k]);
            ::FreeResource(m_hWave[k]);
        }
        m_hWave[k] = nullptr;
        m_pWave[k] = nullptr;
    }
}

// sndPlaySound plays one sound at a time, so a new one cuts off the one before. With bWait the
// call returns after the sound has ended, and the game stands still for that long. The memory
// behind m_pWave must stay loaded while a sound plays from it, which is why FreeWaves stops the
// playing first.
void CBreakoutWindow::PlayWave(int nWave, BOOL bWait) {
    if (!EffectsOn() || !m_pWave[nWave]) return;
    ::sndPlaySound(m_pWave[nWave], (bWait ? SND_SYNC : SND_ASYNC) | SND_MEMORY);
}

// ---- the joystick ---------------------------------------------------------------------------

void CBreakoutWindow::CaptureJoystick() {
    if (::joySetCapture(m_hWnd, JOYSTICKID1, kJoyPeriod, TRUE) != JOYERR_NOERROR) return;
    ::joySetThreshold(JOYSTICKID1, kJoyThreshold);
    JOYINFO info = {};
    ::joyGetPos(JOYSTICKID1, &info);
    // The stick's position at startup is taken as its rest position, so it should not be held over
    // at that moment. ReadJoystick measures deflections from here.
    m_nJoyRestX = (int32_t)info.wXpos;
    m_nJoyRestY = (int32_t)info.wYpos;
    m_bJoystick = TRUE;
}

void CBreakoutWindow::ReleaseJoystick() {
    if (m_bJoystick) ::joyReleaseCapture(JOYSTICKID1);
    m_bJoystick = FALSE;
}

void CBreakoutWindow::ReadJoystick() {
    JOYINFO info = {};
    if (::joyGetPos(JOYSTICKID1, &info) != JOYERR_NOERROR || !m_game.Running()) return;
    if ((info.wButtons & JOY_BUTTON1) && m_game.Held()) ServeBall();
    // ServeBall runs a full Step, which can show a notice, end the game or lose the window, so
    // both conditions are tested again before the paddle is touched.
    if (!m_hWnd || !m_game.Running()) return;
    // Rest minus reading: with a rest value of 32768 and a reading of 40000, dx is -7232.
    int32_t dx = m_nJoyRestX - (int32_t)info.wXpos;
    int32_t dy = m_nJoyRestY - (int32_t)info.wYpos;
    int nPos = CBreakoutGame::JoystickPosition(dx, dy);
    // A negative position means that the stick gives no direction, and the paddle stays where it
    // is.
    if (nPos >= 0) m_game.SetPaddle(nPos);
    CClientDC dc(this);
    PaintPaddle(&dc, FALSE);
}

// ---- painting -------------------------------------------------------------------------------

void CBreakoutWindow::PaintWindow(CDC* pDC) {
    // The ring comes first because it copies the level's whole picture to the window, over
    // whatever sprites were there.
    PaintRing(pDC);
    for (CSprite* p = CSprite::GetSpriteChain(); p; p = p->GetNextSprite()) {
        p->ClearBackground();
        // Painting the paddle shows its next cel: it stays at its position.
        if (p == m_pPaddle) p->SetCel(m_game.PaddlePosition() - 1);
        p->PaintSprite(pDC, p->GetPosition());
    }
}

// The level's picture with every brick that is gone filled in, composed off
// screen when memory allows. Before the first game the last level shows
// whole. Only the level's own rings are filled: the picture of a level
// holds no other bricks, and a fill where none is drawn would run over the
// whole wheel.
void CBreakoutWindow::PaintRing(CDC* pDC) {
    int nLevel = m_game.Level();
    // Level 0, before the first game, and levels above kRings both take the last picture. The
    // string ids from IDS_LEVEL1 on must be consecutive.
    int nArt = nLevel >= 1 && nLevel <= kRings ? nLevel : kRings;
    CBitmap* pArt = LoadBitmapFile(pDC, nullptr, GetString(IDS_LEVEL1 + nArt - 1));
    if (!pArt) return;
    CSize size = GetBitmapSize(pArt);
    auto fillGone = [this, nLevel](CDC* pTarget) {
        // Bricks are numbered ring by ring, so level 2 covers bricks 0 to 2 * kSectors - 1. The
        // second bound keeps n inside the brick table for levels beyond the last ring.
        for (int n = 0; n < nLevel * kSectors && n < kBricks; ++n)
            if (!m_game.Brick(n)) RemoveBrick(pTarget, n);
    };
    CBitmap work;
    CDC mem;
    // With no game there is nothing to fill, so the picture goes straight to the window. The same
    // branch serves when the bitmap or the memory DC cannot be made; the fills are then drawn in
    // view.
    if (nLevel > 0 && work.CreateCompatibleBitmap(pDC, size.cx, size.cy) && mem.CreateCompatibleDC(pDC)) {
        CBitmap* pOld = mem.SelectObject(&work);
        {
            // The inner block ends both palette guards before the work bitmap is taken out of the
            // memory DC.
            CPaletteGuard palette(&mem, Palette());
            DrawBitmapAt(&mem, Palette(), pArt, 0, 0);
            fillGone(&mem);
            CPaletteGuard target(pDC, Palette());
            pDC->BitBlt(0, 0, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
        }
        mem.SelectObject(pOld);
    } else {
        CPaletteGuard palette(pDC, Palette());
        DrawBitmapAt(pDC, Palette(), pArt, 0, 0);
        if (nLevel > 0) fillGone(pDC);
    }
    delete pArt;
}

// A gone brick takes the colour of the wheel behind the rings, up to its
// white outline.
void CBreakoutWindow::RemoveBrick(CDC* pDC, int n) {
    int x, y;
    BrickSeed(n, x, y);
    CPaletteGuard palette(pDC, Palette());
    CBrush brush(PALETTERGB(kHollow.r, kHollow.g, kHollow.b));
    CBrush* pOld = pDC->SelectObject(&brush);
    // FloodFill spreads from the seed until it meets pure white. The seed must lie inside the
    // brick, and the outline must be closed, or the colour would run into its neighbours.
    pDC->FloodFill(x, y, RGB(255, 255, 255));
    pDC->SelectObject(pOld);
}

void CBreakoutWindow::PaintBall(CDC* pDC) {
    if (!m_pBall || !m_pBall->IsLinked()) return;
    const CVector& b = m_game.BallPosition();
    // The game keeps the position in fractions, and the cast cuts them off: 100.9 is painted at
    // 100.
    m_pBall->PaintSprite(pDC, (int)b.x, (int)b.y);
}

// The paddle at its position: painting shows the next cel, so the cel
// before the position is made current first.
void CBreakoutWindow::PaintPaddle(CDC* pDC, BOOL bForced) {
    if (!m_pPaddle) return;
    int nPos = m_game.PaddlePosition();
    // When the cel shown already matches the position, painting is skipped. bForced is for a
    // paddle that has just been linked and must appear even if its cel number has not changed.
    if (bForced || m_pPaddle->GetCurrentCel() != nPos) {
        m_pPaddle->SetCel(nPos - 1);
        m_pPaddle->PaintSprite(pDC, ptPaddle);
    }
    // A held ball belongs to the paddle's place, so it is painted again after each paddle update.
    if (m_game.Held()) PaintBall(pDC);
}

void CBreakoutWindow::DropSprite(CDC* pDC, CSprite* pSprite) {
    // A null or unlinked sprite is passed over, so callers can drop the same sprite twice.
    // ResetGame followed by OnGameClose does that.
    if (!pSprite || !pSprite->IsLinked()) return;
    pSprite->EraseSprite(pDC);
    pSprite->UnlinkSprite();
}

// ---- the game -------------------------------------------------------------------------------

void CBreakoutWindow::ReadSettings() {
    m_game.ReadSettings(InSeries() ? SeriesSettings(Info()->nSkill) : ReadVrimSettings());
}

// The order matters. The settings come first because LoadPaddle needs the paddle size, ResetGame
// takes the old sprites off the screen before the paddle may be replaced, and StartGame precedes
// PaintRing, which draws from the game's level and bricks.
void CBreakoutWindow::NewGame() {
    ReadSettings();
    ResetGame();
    CClientDC dc(this);
    if (LoadPaddle(&dc) != ERR_NONE) {
        ShowFatalError(ErrorText(ERR_UNKNOWN));
        return;
    }
    m_game.StartGame();
    PaintRing(&dc);
    PlaceBall(&dc);
    HoldBall(&dc);
    SetTimer(kTimerId, kTickMs, nullptr);
    m_bTimer = TRUE;
}

void CBreakoutWindow::ResetGame() {
    if (m_bTimer) KillTimer(kTimerId);
    m_bTimer = FALSE;
    if (EffectsOn()) ::sndPlaySound(nullptr, 0);
    // The sprites can be erased only while there is a window to get a DC from; the game's state is
    // reset either way.
    if (m_hWnd) {
        CClientDC dc(this);
        DropSprite(&dc, m_pBall);
        DropSprite(&dc, m_pPaddle);
    }
    m_game.ResetGame();
    HideCursorOnce(FALSE);
}

void CBreakoutWindow::PlaceBall(CDC* pDC) {
    m_game.PlaceBall();
    if (!m_pBall) return;
    if (!m_pBall->IsLinked()) m_pBall->LinkSprite();
    PaintBall(pDC);
}

void CBreakoutWindow::HoldBall(CDC* pDC) {
    if (m_pPaddle && !m_pPaddle->IsLinked()) m_pPaddle->LinkSprite();
    m_game.HoldBall();
    // Forced, because a newly linked paddle is not on the screen yet, whatever cel it has.
    PaintPaddle(pDC, TRUE);
}

void CBreakoutWindow::ServeBall() {
    // Serving returns a result like an ordinary ball step, so its sounds, bricks and losses take
    // the same path through Step.
    Step(m_game.ServeBall());
}

void CBreakoutWindow::TurnPaddle(int d) {
    m_game.TurnPaddle(d);
    CClientDC dc(this);
    PaintPaddle(&dc, FALSE);
}

void CBreakoutWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kTimerId || !m_game.Running() || IsBusy()) return;
    if (m_bJoystick) ReadJoystick();
    // The conditions are tested before each of the two steps, since the first may lose the ball,
    // finish the game or lose the window during a notice.
    for (int k = 0; k < 2 && m_hWnd && m_game.Running() && !m_game.Paused(); ++k) Step(m_game.StepBall());
}

// What a step did: its sounds, the brick it took, the ball where it went,
// and the end of a ball or of a round.
void CBreakoutWindow::Step(const StepResult& r) {
    // The sounds start one after another and the later one wins: a step that meets both the wall
    // and a brick is heard as the brick.
    if (r.bWall) PlayWave(kWaveWall);
    if (r.bPaddle) PlayWave(kWavePaddle);
    CClientDC dc(this);
    if (r.nBrick >= 0) {
        PlayWave(kWaveBrick);
        // The ball is lifted off before the fill so that RemoveBrick works on the bare picture,
        // and is then put back at its old place. PaintBall moves it at the end of the step.
        if (m_pBall) m_pBall->EraseSprite(&dc);
        RemoveBrick(&dc, r.nBrick);
        if (m_pBall) m_pBall->PaintSprite(&dc, m_pBall->GetPosition());
        if (r.bExtraBall) PlayWave(kWaveNewLife, TRUE);
    }
    // A lost ball is dealt with before a completed round: if a result reports both, LoseBall runs
    // and CompleteRound does not.
    if (r.bLost) {
        LoseBall();
        return;
    }
    if (r.bRoundComplete) {
        CompleteRound();
        return;
    }
    if (r.bMoved) PaintBall(&dc);
}

void CBreakoutWindow::Notice(LPCSTR pszLine1, LPCSTR pszLine2) {
    CModalGuard modal(this);
    BOOL bHidden = m_bCursorHidden;
    HideCursorOnce(FALSE);
    SetArrowCursor();
    { CNoticeDialog notice(this, Palette(), pszLine1, pszLine2); }
    // The window may be gone when the box returns, so m_hWnd is tested here, and by the callers
    // after Notice. The pointer is hidden again only if it was hidden before and the mouse still
    // steers.
    if (m_hWnd && bHidden && m_game.Steering()) HideCursorOnce(TRUE);
}

void CBreakoutWindow::LoseBall() {
    {
        CClientDC dc(this);
        DropSprite(&dc, m_pBall);
    }
    PlayEffect(IDS_TOILET);
    int32_t nScore = m_game.Score();
    if (m_game.BallsLeft() > 0) {
        FormatScoreLine(m_szLine1, nScore);
        FormatBallsLeft(m_szLine2, m_game.BallsLeft());
        Notice(m_szLine1, m_szLine2);
        if (!m_hWnd) return;
        CClientDC dc(this);
        // The paddle is taken off so that HoldBall links and paints it afresh. The DC is a new
        // one, taken after the notice.
        DropSprite(&dc, m_pPaddle);
        HoldBall(&dc);
        PlaceBall(&dc);
        return;
    }
    PlayEffect(IDS_SOSORRY);
    FormatScoreLine(m_szLine2, nScore);
    Notice("Game over.", m_szLine2);
    if (!m_hWnd) return;
    if (InSeries()) {
        SetGameResult(nScore);
        PostMessage(WM_CLOSE);
    }
    // In a series the close is merely posted. Resetting now stops the timer, so no tick moves the
    // ball before WM_CLOSE arrives.
    ResetGame();
}

void CBreakoutWindow::CompleteRound() {
    PlayEffect(IDS_WINWAVE);
    FormatScoreLine(m_szLine2, m_game.Score());
    Notice("Round complete.", m_szLine2);
    if (!m_hWnd) return;
    if (EffectsOn()) {
        CSound::StopWaveSound();
        ::sndPlaySound(nullptr, 0);
    }
    if (InSeries()) {
        SetGameResult(m_game.Score());
        PostMessage(WM_CLOSE);
        return;
    }
    CClientDC dc(this);
    // Both sprites leave the screen before the next level's picture is drawn. NextRound must come
    // before PaintRing, which reads the new level and its bricks from the game. The timer runs on
    // through the change.
    DropSprite(&dc, m_pPaddle);
    DropSprite(&dc, m_pBall);
    m_game.NextRound();
    PaintRing(&dc);
    PlaceBall(&dc);
    HoldBall(&dc);
}

// ---- input ----------------------------------------------------------------------------------

// The cursor is hidden once while the mouse steers.
void CBreakoutWindow::HideCursorOnce(BOOL bHide) {
    // ShowCursor keeps a count, so two hides would need two shows. This test lets just one hide be
    // outstanding, however often callers ask.
    if (bHide == m_bCursorHidden) return;
    ::ShowCursor(!bHide);
    m_bCursorHidden = bHide;
}

void CBreakoutWindow::ToggleSteering() {
    if (m_game.ToggleSteering()) {
        // The pointer is moved to the centre as steering begins, so the first movement is measured
        // from zero, not from where the pointer happened to be.
        HideCursorOnce(TRUE);
        ::SetCursorPos(m_ptScreenCentre.x, m_ptScreenCentre.y);
    } else {
        HideCursorOnce(FALSE);
        SetArrowCursor();
    }
}

void CBreakoutWindow::OnMouseMove(UINT, CPoint point) {
    if (IsBusy() || !m_game.Running() || !m_game.Steering()) {
        SetArrowCursor();
        return;
    }
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    int d = CBreakoutGame::MouseSteps(ptScreen.x - m_ptScreenCentre.x);
    HideCursorOnce(TRUE);
    // A movement too small for a step leaves the pointer where it is, so slow movements add up
    // until they make one. After a step the pointer returns to the centre, which also keeps it
    // from running into the screen's edge.
    if (d == 0) return;
    TurnPaddle(d);
    ::SetCursorPos(m_ptScreenCentre.x, m_ptScreenCentre.y);
}

void CBreakoutWindow::OnRButtonUp(UINT, CPoint) {
    if (IsBusy() || !m_game.Running()) return;
    ToggleSteering();
}

// An id of 0 means that nothing has been hit yet. The first spot that holds the point wins, and
// the gondolas are tried last. TRUE tells OnLButtonDown that the click is used up and must not
// serve the ball.
BOOL CBreakoutWindow::SceneryClick(CPoint point) {
    UINT nID = 0;
    if (MakeRect(kStepUpSpot).PtInRect(point))
        nID = IDS_STEPUP;
    else if (MakeRect(kLawyerSpot).PtInRect(point))
        nID = IDS_LAWYER;
    else if (MakeRect(kAuntSpot).PtInRect(point))
        nID = EitherSound(IDS_AUNTEDNA, IDS_BALLOON);
    for (const LayoutRect& r : kGondolaSpot)
        if (!nID && MakeRect(r).PtInRect(point)) nID = EitherSound(IDS_FERRIS, IDS_SICK);
    if (!nID) return FALSE;
    PlayEffect(nID);
    return TRUE;
}

void CBreakoutWindow::OnLButtonDown(UINT, CPoint point) {
    if (IsBusy()) return;
    if (rNewGameSpot.PtInRect(point)) {
        // In a series the click on this spot is swallowed without effect, so the player cannot
        // restart a game that counts.
        if (!InSeries()) NewGame();
        return;
    }
    if (SceneryClick(point)) return;
    if (m_game.Running() && m_game.Held()) ServeBall();
}

void CBreakoutWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsBusy()) return;
    switch (nChar) {
    case VK_RETURN:
    case VK_SPACE:
        if (m_game.Running() && m_game.Held()) ServeBall();
        return;
    case VK_LEFT:
    case VK_DOWN:
        if (m_game.Running()) TurnPaddle(-1);
        return;
    case VK_UP:
    case VK_RIGHT:
        if (m_game.Running()) TurnPaddle(1);
        return;
    case VK_F1:
        ShowRulesScroll();
        return;
    case VK_F2:
        // F2 sends the command that the options button uses, so both reach OpenOptionsMenu through
        // OnCommand, which also gives the focus back.
        SendMessage(WM_COMMAND, IDC_VRIM_OPTIONS, 0);
        return;
    case VK_SCROLL:
        if (m_game.Running()) m_game.TogglePause();
        return;
    default:
        CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CBreakoutWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        // The close is posted so that the key handler returns before the window starts to go. The
        // key is not passed on, or the default handling would ask for a second close.
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CBreakoutWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

void CBreakoutWindow::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // The whole window is repainted on activation, without erasing, since PaintWindow covers it
    // with the picture.
    if (nState != WA_INACTIVE && !bMinimized) Invalidate(FALSE);
}

// ---- menu and rules -------------------------------------------------------------------------

BOOL CBreakoutWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_VRIM_OPTIONS && HIWORD(lParam) == 0) {
        OpenOptionsMenu();
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CBreakoutWindow::ShowRulesScroll() {
    // The game is paused before the rules open. Afterwards ResumeIfSteering decides whether play
    // goes on.
    m_game.Pause();
    BOOL bHidden = m_bCursorHidden;
    HideCursorOnce(FALSE);
    SetArrowCursor();
    ShowRules(kRulesFile, IDS_NARRATION);
    if (!m_hWnd) return;
    SetFocus();
    if (bHidden && m_game.Steering()) HideCursorOnce(TRUE);
    m_game.ResumeIfSteering();
}

void CBreakoutWindow::OpenOptionsMenu() {
    // The command can arrive again while the menu is up, from F2 or a posted message; a second
    // menu must not open over the first.
    if (OptionsMenuOpen()) return;
    m_game.Pause();
    BOOL bHidden = m_bCursorHidden;
    HideCursorOnce(FALSE);
    SetArrowCursor();
    GameMenu menu;
    // With no game running there is nothing to return to, hence NORETURN. A series also blocks new
    // games and options, as its settings come from SeriesSettings.
    menu.nFlags = m_game.Running() ? 0 : NORETURN;
    if (InSeries()) menu.nFlags |= NONEWGAME | NOOPTIONS;
    menu.pOptions = VrimOptions;
    menu.pszRulesFile = kRulesFile;
    menu.nNarrationId = IDS_NARRATION;
    menu.bWaitEffects = TRUE;
    int nResult = RunGameMenu(menu);
    if (!m_hWnd) return;
    if (nResult == IDC_QUIT) {
        PostMessage(WM_CLOSE);
        return;
    }
    // The music setting may have changed in the menu, so the music is brought into line before
    // play goes on.
    SyncMusic(m_pMusic, IDS_MUSIC, kLoopStart, kLoopEnd);
    if (nResult == IDC_NEWGAME && !InSeries()) {
        NewGame();
        // A new game starts with its own state, so the old pause and hidden pointer are not
        // restored.
        return;
    }
    if (bHidden && m_game.Steering()) HideCursorOnce(TRUE);
    m_game.ResumeIfSteering();
}

void CBreakoutWindow::RunOptionsDialog(CWnd* pMenu) { CBreakoutOptionsDialog dialog(pMenu, Palette(), IDD_VRIM_OPTIONS); }

// ---- the end --------------------------------------------------------------------------------

void CBreakoutWindow::OnGameClose() {
    ::ClipCursor(nullptr);
    // ResetGame comes first: it stops the timer and takes the sprites off while the window still
    // exists, so no tick can reach what is freed below.
    ResetGame();
    ReleaseJoystick();
    FreeWaves();
    CClientDC dc(this);
    // The loop works on the addresses of the members so that it can null them. The destructor
    // deletes both pointers again, which is harmless once they are null.
    for (CSprite** pp : {&m_pBall, &m_pPaddle}) {
        DropSprite(&dc, *pp);
        delete *pp;
        *pp = nullptr;
    }
    CSound::ClearSounds();
    m_pMusic = nullptr;
    HideCursorOnce(FALSE);
    DestroyOptionsButton();
}

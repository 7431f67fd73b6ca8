// The maze chase library: the entry RUNSCURVEL, the application object and
// the game window: its pictures and sprites, the game loop on timer 97 with
// its pumps, levels, deaths and the end, the menu, keys, mouse and joystick.
// The rules of play are in chase.cpp; the dialogs in scrvdlg.cpp.
#include "scrv.h"

#include <cstdlib>
#include <ctime>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gamemenu.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "scrvdlg.h"
#include "scrvlayout.h"
#include "scrvres.h"

using namespace scrv;

namespace {

constexpr UINT kLoopTimer = 97;
constexpr UINT kPaceTimer = 98;
constexpr UINT kLoopStartMs = 50;
constexpr DWORD kLoopFrom = 2310, kLoopTo = 29400;  // the music's loop
// A turtle that cannot move tries again with a new direction; the mazes
// always leave it a way, but a draw never runs for ever.
constexpr int kTurtleTries = 64;
constexpr int32_t kJoyReach = 10000;  // joystick travel from rest that steers

// The turtle sets: normal, edible, flashing.
enum { SET_NORMAL = 0, SET_EDIBLE = 1, SET_FLASHING = 2 };

// The hero's masters are right, left, up, down; the turtles' up, down,
// left, right.
int HeroMasterIndex(int dir) {
    switch (dir) {
        case HERO_RIGHT: return 0;
        case HERO_LEFT: return 1;
        case HERO_UP: return 2;
        default: return 3;
    }
}
int TurtleMasterIndex(int dir) {
    switch (dir) {
        case TURTLE_DOWN: return 1;
        case TURTLE_LEFT: return 2;
        case TURTLE_RIGHT: return 3;
        default: return 0;
    }
}

const CRect rNewGameSpot = MakeRect(kNewGameSpot);
const CRect rSteerArea = MakeRect(kSteerArea);

// The game whose options dialog the menu runs (one game at a time).
CMazeChaseWindow* pOptionsGame = nullptr;

void MazeChaseOptions(CWnd* pMenu) {
    CMazeChaseWindow* pGame = pOptionsGame;
    if (!pGame) return;
    CMazeChaseOptionsDialog dlg(pMenu, pGame->Palette(), pGame->OptionsLevel(), pGame->OptionsLives());
    pGame->TakeOptions(dlg.DoModal());
}

}  // namespace

TKF_GAME_APP(CMazeChaseApp, theMazeChaseApp, "tkfscrv.dll");

TKF_GAME_ENTRY(RUNSCURVEL, CMazeChaseWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMazeChaseWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_ACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMazeChaseWindow::CMazeChaseWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    srand((unsigned)time(nullptr));
    // The first maze brings the palette all four are shown in. Missing art
    // is not fatal: the game runs on without the picture.
    LoadBackground(GetString(IDS_MAZE1));
    if (!CreateGameWindow("Varnex Games -- Scurvel", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();

    // Joystick 1, when there is one: its moves steer; its rest is the middle.
    if (joySetCapture(m_hWnd, JOYSTICKID1, 5000, TRUE) == JOYERR_NOERROR) {
        m_bJoystick = TRUE;
        joySetThreshold(JOYSTICKID1, 2000);
        JOYINFO info{};
        if (joyGetPos(JOYSTICKID1, &info) == JOYERR_NOERROR) {
            m_nJoyRestX = (int32_t)info.wXpos;
            m_nJoyRestY = (int32_t)info.wYpos;
        }
    }

    CreateOptionsButton(MakeRect(kOptionsButton), IDC_OPTIONS_BUTTON, IDB_OPTIONS, IDB_OPTIONS, IDB_OPTIONS_DISABLED);
    {
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        LoadArt(&dc);
    }

    m_game.Setup(InSeries() != FALSE, Info() ? Info()->nSkill : 0);
    {
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        LoadMaze(&dc);
    }
    Redraw();
    if (MusicOn()) SyncMusic(m_pMusic, IDS_MUSIC, kLoopFrom, kLoopTo);

    if (InSeries()) {
        m_bPaused = FALSE;
        m_bStartLoop = FALSE;
        SetTimer(kLoopTimer, kLoopStartMs, nullptr);
    }
    m_bBalloonsShown = FALSE;
    SetFocus();
}

CMazeChaseWindow::~CMazeChaseWindow() {
    if (pOptionsGame == this) pOptionsGame = nullptr;
}

void CMazeChaseWindow::OnStarted() {
    if (!InSeries()) PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
}

// ---- pictures -------------------------------------------------------------------------------

void CMazeChaseWindow::LoadArt(CDC* pDC) {
    m_pDotPatch = LoadBitmapResourceId(pDC, nullptr, IDB_DOT_PATCH);
    m_pPowerPatch = LoadBitmapResourceId(pDC, nullptr, IDB_POWER_PATCH);

    auto master = [&](UINT nId, int nCels) -> CSprite* {
        CSprite* p = new (std::nothrow) CSprite;
        if (!p) return nullptr;
        if (!p->LoadCels(pDC, GetString(nId), nCels)) {
            delete p;
            return nullptr;
        }
        p->SharePalette(Palette());
        p->SetMasked(TRUE);
        p->SetAnimated(TRUE);
        return p;
    };
    if (InSeries()) {
        m_pBalloons = master(IDS_BALLOONS, 1);
        if (m_pBalloons) m_pBalloons->SetAnimated(FALSE);
    }
    UINT nHeroFirst = Info() && !Info()->bFirstHero ? IDS_FENK_RIGHT : IDS_TOSK_RIGHT;
    for (int d = 0; d < 4; ++d) m_pHeroMaster[d] = master(nHeroFirst + d, kHeroCels);
    m_pHero = NewSpriteFrom(pDC, m_pHeroMaster[HeroMasterIndex(HERO_UP)], 0, 0);
    m_nHeroShown = HERO_UP;
    for (int s = 0; s < 3; ++s)
        for (int d = 0; d < 4; ++d) m_pTurtleMaster[s][d] = master(IDS_TURTLE_NORMAL + 4 * s + d, kTurtleCels);
    for (int i = 0; i < kTurtles; ++i) {
        m_pTurtle[i] = NewSpriteFrom(pDC, m_pTurtleMaster[SET_NORMAL][0], 0, 0);
        m_nTurtleShown[i] = SET_NORMAL * 8 + TURTLE_UP;
    }
    m_pLifeMaster = master(IDS_LIFE, 1);
    if (m_pLifeMaster) {
        m_pLifeMaster->SetAnimated(FALSE);
        for (CSprite*& p : m_pLife) p = m_pLifeMaster->DuplicateSprite(pDC);
    }
}

// A duplicate of the master, linked into the chain, placed at (x, y).
CSprite* CMazeChaseWindow::NewSpriteFrom(CDC* pDC, CSprite* pMaster, int x, int y) {
    if (!pMaster) return nullptr;
    CSprite* p = pMaster->DuplicateSprite(pDC);
    if (!p) return nullptr;
    p->LinkSprite();
    p->SetPosition(x, y);
    return p;
}

// The level's maze picture becomes the backdrop, in the game's palette.
void CMazeChaseWindow::LoadMaze(CDC* pDC) {
    CBitmap* pMaze = LoadBitmapFile(pDC, nullptr, GetString(IDS_MAZE1 + m_game.Maze() - 1));
    CSprite::SetBackdrop(Palette(), pMaze);
}

void CMazeChaseWindow::ReplaceHeroSprite(CDC* pDC) {
    int dir = m_game.HeroDirection();
    if (dir == HERO_STAND || dir == m_nHeroShown) return;
    CSprite* pNew = NewSpriteFrom(pDC, m_pHeroMaster[HeroMasterIndex(dir)], m_game.HeroX(), m_game.HeroY());
    if (!pNew) return;
    pNew->ClearBackground();
    if (m_pHero) {
        m_pHero->EraseSprite(pDC);
        m_pHero->UnlinkSprite();
        delete m_pHero;
    }
    m_pHero = pNew;
    m_nHeroShown = dir;
}

// The set a turtle's sprite shows: normal, or while power mode lasts edible,
// flashing toward its end.
int CMazeChaseWindow::TurtleSet() const {
    if (!m_game.Power()) return SET_NORMAL;
    return m_game.Flashing() ? SET_FLASHING : SET_EDIBLE;
}

void CMazeChaseWindow::ReplaceTurtleSprite(CDC* pDC, int i, int nSet) {
    int dir = m_game.TurtleDirection(i);
    int shown = nSet * 8 + dir;
    CSprite* pNew =
        NewSpriteFrom(pDC, m_pTurtleMaster[nSet][TurtleMasterIndex(dir)], m_game.TurtleX(i), m_game.TurtleY(i));
    if (!pNew) return;
    if (m_pTurtle[i]) {
        m_pTurtle[i]->EraseSprite(pDC);
        m_pTurtle[i]->UnlinkSprite();
        delete m_pTurtle[i];
    }
    m_pTurtle[i] = pNew;
    m_nTurtleShown[i] = shown;
}

void CMazeChaseWindow::PaintLives(CDC* pDC) {
    for (CSprite* p : m_pLife)
        if (p) p->EraseSprite(pDC);
    int n = m_game.Lives() < kShownLives ? m_game.Lives() : kShownLives;
    for (int i = 0; i < n; ++i) {
        if (!m_pLife[i]) continue;
        m_pLife[i]->ClearBackground();
        m_pLife[i]->PaintSprite(pDC, MakePoint(LifeIcon(i)));
    }
}

void CMazeChaseWindow::PaintBalloons(CDC* pDC) {
    if (m_pBalloons) m_pBalloons->PaintSprite(pDC, MakePoint(kBalloons));
}

void CMazeChaseWindow::PaintWindow(CDC* pDC) {
    CPaletteGuard palette(pDC, Palette());
    if (!CSprite::RefreshBackdrop(pDC, Palette())) pDC->PatBlt(0, 0, kWidth, kHeight, BLACKNESS);
    if (m_pHero) {
        m_pHero->ClearBackground();
        m_pHero->PaintSprite(pDC, m_game.HeroX(), m_game.HeroY());
    }
    for (int i = 0; i < kTurtles; ++i) {
        if (!m_pTurtle[i]) continue;
        m_pTurtle[i]->ClearBackground();
        m_pTurtle[i]->PaintSprite(pDC, m_game.TurtleX(i), m_game.TurtleY(i));
    }
    // The life icons lie outside the chain: their saved places are stale.
    for (CSprite* p : m_pLife)
        if (p) p->ClearBackground();
    PaintLives(pDC);
    if (m_bBalloonsShown) PaintBalloons(pDC);
}

void CMazeChaseWindow::Redraw() {
    if (!m_hWnd) return;
    CClientDC dc(this);
    PaintWindow(&dc);
    ValidateRect(nullptr);
}

// ---- the game loop --------------------------------------------------------------------------

void CMazeChaseWindow::OnTimer(UINT nIDEvent) {
    // The pace timer only wakes the loop's wait, once: a timer left to
    // repeat would keep the queue busy.
    if (nIDEvent == kPaceTimer) KillTimer(kPaceTimer);
    if (nIDEvent == kLoopTimer) RunLoop();
}

// The loop runs inside the timer's handler until the stop flag is set: a
// close, a quit or the end of a game in the board game or tour. A close
// is never handled in here: it stays queued and ends the window once this
// handler has returned.
void CMazeChaseWindow::RunLoop() {
    KillTimer(kLoopTimer);
    if (m_bLoopRunning) return;
    m_bStop = FALSE;
    m_bLoopRunning = TRUE;
    m_dwPassDue = ::GetTickCount();
    while (!m_bStop) {
        RunPass();
        WaitForPass();
    }
    KillTimer(kPaceTimer);
    m_bLoopRunning = FALSE;
    m_bStartLoop = TRUE;
}

// One message off the queue and dispatched, unless it is a close or a quit:
// that one stays queued and stops the loop. FALSE when the queue was empty.
BOOL CMazeChaseWindow::PumpOne() {
    MSG msg;
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return FALSE;
    if (msg.message == WM_CLOSE || msg.message == WM_QUIT) {
        m_bStop = TRUE;
        return TRUE;
    }
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return FALSE;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    return TRUE;
}

// Every pass lasts kPassMs of the clock, counted from the loop's start so
// that the pace holds whatever a pass costs; meanwhile the messages are
// pumped, and with none the loop sleeps until the pass is due (the pace
// timer wakes it). A loop held up for long (a box, a menu) goes on from
// now rather than racing to catch up.
void CMazeChaseWindow::WaitForPass() {
    m_dwPassDue += (DWORD)kPassMs;
    if ((int32_t)(::GetTickCount() - m_dwPassDue) > 5 * kPassMs) m_dwPassDue = ::GetTickCount();
    while (!m_bStop) {
        int32_t left = (int32_t)(m_dwPassDue - ::GetTickCount());
        if (left <= 0) break;
        if (PumpOne()) continue;
        SetTimer(kPaceTimer, (UINT)left, nullptr);
        ::WaitMessage();
    }
}

void CMazeChaseWindow::RunPass() {
    if (m_bPaused) {
        PumpOne();
        return;
    }
    m_game.PowerTick();
    m_game.PenTick();
    if (m_bStop) return;
    if (m_game.HeroDirection() != HERO_STAND || m_game.Request() != 0 || m_bJoystick) {
        m_game.SetHeroMoved();
        HeroSubStep();
    }
    if (m_bStop || !m_hWnd) return;

    if (InSeries()) {
        if (!m_bBalloonsShown && m_game.BalloonsDue()) {
            m_bBalloonsShown = TRUE;
            CClientDC dc(this);
            CPaletteGuard palette(&dc, Palette());
            PaintBalloons(&dc);
        }
    } else if (!m_game.GameOver() && m_game.AwardExtraLife()) {
        PlayEffect(IDS_NEWLIFE);
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        PaintLives(&dc);
    }

    EraseEatenDot();
    if (!m_bStop && !m_bPaused) TurtleSubSteps();
    if (!m_bStop) PumpOne();
}

// The patch over the dot eaten in this pass, on the window and into the
// backdrop, so that later repaints show the floor.
void CMazeChaseWindow::EraseEatenDot() {
    PendingErase e = m_game.Erase();
    if (e.kind == 0) return;
    m_game.ClearErase();
    CClientDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    CDC* pBackdrop = CSprite::GetBackdropDC(&dc);
    for (CDC* pDC : {static_cast<CDC*>(&dc), pBackdrop}) {
        if (!pDC) continue;
        if (e.kind == 1) {
            LayoutPoint p = DotPatch(m_game.Maze(), e.c, e.r);
            if (m_pDotPatch) PaintMaskedBitmap(pDC, Palette(), m_pDotPatch, p.x, p.y);
        } else if (m_pPowerPatch) {
            LayoutPoint p = PowerPatch(e.c, e.r);
            CSize size = GetBitmapSize(m_pPowerPatch);
            CRect rSrc(0, 0, size.cx, size.cy), rDst(p.x, p.y, p.x + kPowerPatchSize, p.y + kPowerPatchSize);
            DrawBitmapRect(pDC, Palette(), m_pPowerPatch, &rSrc, &rDst);
        }
    }
    CSprite::ReleaseBackdropDC();
}

void CMazeChaseWindow::HeroSubStep() {
    SubStep s = m_game.HeroSubStep();
    if (!s.cellStep) {
        if (m_pHero) {
            CClientDC dc(this);
            CPaletteGuard palette(&dc, Palette());
            m_pHero->PaintSprite(&dc, s.x, s.y);
        }
        PumpOne();
        return;
    }
    if (m_game.Caught()) {
        Death();
        if (m_bStop || m_bPaused || !m_hWnd) return;
    }
    if (m_game.EatenMask() != 0) SendEatenHome();
    HeroCellStep();
}

void CMazeChaseWindow::HeroCellStep() {
    if (m_bJoystick && m_game.Request() == 0) PollJoystick();
    StepResult r = m_game.HeroCellStep();
    {
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        ReplaceHeroSprite(&dc);
        if (m_pHero) m_pHero->PaintSprite(&dc, m_game.HeroX(), m_game.HeroY());
    }
    if (r.ate >= 2) PlayEffect(IDS_POWER);
    if (r.caught) PlayEffect(IDS_SORRY);
    for (int i = 0; i < kTurtles; ++i)
        if (r.gulped & (1 << i)) PlayEffect(IDS_GULP);
    if (r.caught) return;
    PumpOne();
    if (r.levelCleared && !m_bStop) LevelCleared();
}

void CMazeChaseWindow::TurtleSubSteps() {
    for (int i = 0; i < kTurtles && !m_bStop && !m_bPaused; ++i) {
        SubStep s = m_game.TurtleSubStep(i);
        if (!s.cellStep) {
            if (m_pTurtle[i]) {
                CClientDC dc(this);
                CPaletteGuard palette(&dc, Palette());
                m_pTurtle[i]->PaintSprite(&dc, s.x, s.y);
            }
            PumpOne();
            continue;
        }
        if (m_game.Caught()) {
            Death();
            if (m_bStop || m_bPaused || !m_hWnd) return;
        }
        if (m_game.TurtleSendsHome(i)) SendEatenHome();
        TurtleCellStep(i);
    }
}

void CMazeChaseWindow::TurtleCellStep(int i) {
    StepResult r;
    for (int n = 0; n < kTurtleTries; ++n) {
        r = m_game.TurtleCellStep(i, n > 0, rand());
        if (r.moved) break;
    }
    {
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        // A new sprite when the direction or the set changed: a turtle
        // never goes on looking edible once power mode is over.
        int nSet = TurtleSet();
        if (r.moved && (r.newSprite || m_nTurtleShown[i] != nSet * 8 + m_game.TurtleDirection(i)))
            ReplaceTurtleSprite(&dc, i, nSet);
        if (m_pTurtle[i]) m_pTurtle[i]->PaintSprite(&dc, m_game.TurtleX(i), m_game.TurtleY(i));
    }
    if (r.caught) PlayEffect(IDS_SORRY);
    if (r.gulped) PlayEffect(IDS_GULP);
    if (m_game.Caught() || m_game.EatenMask() == 0) PumpOne();
}

// The eaten turtles go home to their pens (and score).
void CMazeChaseWindow::SendEatenHome() {
    int mask = m_game.EatenMask();
    CClientDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    for (int i = kTurtles - 1; i >= 0; --i)
        if ((mask & (1 << i)) && m_pTurtle[i]) m_pTurtle[i]->EraseSprite(&dc);
    m_game.SendEatenHome();
    for (int i = kTurtles - 1; i >= 0; --i)
        if ((mask & (1 << i)) && m_pTurtle[i]) m_pTurtle[i]->PaintSprite(&dc, m_game.TurtleX(i), m_game.TurtleY(i));
}

// ---- levels, deaths and the end ---------------------------------------------------------------

void CMazeChaseWindow::NewGame() {
    m_game.NewGame();
    m_bStop = FALSE;
    ShowLevel();
}

// The level that the rules have just set up: its maze as the backdrop, the
// movers in their places, the whole window drawn again.
void CMazeChaseWindow::ShowLevel() {
    {
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        LoadMaze(&dc);
    }
    Redraw();
    m_bPaused = FALSE;
}

void CMazeChaseWindow::Death() {
    m_bPaused = TRUE;
    {
        CClientDC dc(this);
        CPaletteGuard palette(&dc, Palette());
        if (m_pHero) m_pHero->EraseSprite(&dc);
        for (CSprite* p : m_pTurtle)
            if (p) p->EraseSprite(&dc);
        m_game.Death();
        for (int i = 0; i < kTurtles; ++i)
            if (m_pTurtle[i]) m_pTurtle[i]->PaintSprite(&dc, m_game.TurtleX(i), m_game.TurtleY(i));
        if (m_pHero) m_pHero->PaintSprite(&dc, m_game.HeroX(), m_game.HeroY());
    }
    EnableOptions(TRUE);
    if (m_game.Lives() <= 0) {
        PlayEffect(IDS_TAPS);
        EndMouseSteering();
        ShowMessage(kMessageGameOver, 0);
        m_game.StopHero();
        if (InSeries()) {
            PostMessage(WM_CLOSE);
            m_bStop = TRUE;
        }
        Redraw();
        return;
    }
    EndMouseSteering();
    ShowMessage(kMessageDied, m_game.Lives());
    if (EffectsOn()) CSound::StopWaveSound();
    Redraw();
    m_game.StopHero();
    m_bPaused = FALSE;
}

void CMazeChaseWindow::LevelCleared() {
    int nCleared = m_game.Level();
    ClearOutcome outcome = m_game.ClearLevel(InSeries() != FALSE);
    EnableOptions(TRUE);
    EndMouseSteering();
    if (outcome == CLEARED_IN_SERIES) {
        EraseEatenDot();
        ShowMessage(kMessageClearedInSeries, 0);
        m_game.StopHero();
        m_bPaused = TRUE;
        PostMessage(WM_CLOSE);
        m_bStop = TRUE;
        return;
    }
    if (outcome == CLEARED_ALL) {
        PlayEffect(IDS_WIN);
        ShowMessage(kMessageAllCleared, 0);
        m_game.StopHero();
        m_bPaused = TRUE;
        return;
    }
    PlayEffect(IDS_APPLAUSE);
    ShowMessage(kMessageCleared, nCleared);
    m_game.StartLevel();
    ShowLevel();
}

void CMazeChaseWindow::ShowMessage(int nKind, int nNumber) {
    if (!m_hWnd) return;
    CModalGuard modal(this);
    {
        CMazeChaseMessageDialog box(this, Palette(), nKind, m_game.Score(), nNumber);
        box.DoModal();
    }
    // The keys steer again at once.
    if (m_hWnd) SetFocus();
}

// ---- the menu and the rules -----------------------------------------------------------------

BOOL CMazeChaseWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPTIONS_BUTTON && HIWORD(lParam) == 0) {
        OpenOptionsMenu();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMazeChaseWindow::EnableOptions(BOOL bEnable) {
    if (OptionsButton() && OptionsButton()->m_hWnd) OptionsButton()->EnableWindow(bEnable);
}

void CMazeChaseWindow::TakeOptions(int nResult) {
    if (nResult == 0) return;
    m_game.ApplyOptions(nResult);
    m_bOptionsChanged = TRUE;
}

void CMazeChaseWindow::OpenOptionsMenu() {
    if (OptionsMenuOpen()) return;
    m_bPaused = TRUE;
    EnableOptions(FALSE);
    m_bOptionsChanged = FALSE;
    ::sndPlaySound(nullptr, 0);
    EndMouseSteering();

    GameMenu menu;
    menu.nFlags = InSeries() ? NONEWGAME | NOOPTIONS : 0;
    menu.pOptions = MazeChaseOptions;
    menu.pszRulesFile = ModuleString(IDS_RULES);
    menu.nNarrationId = IDS_NARRATION;
    pOptionsGame = this;
    int nResult = RunGameMenu(menu);
    if (!m_hWnd) return;

    if (nResult == IDC_QUIT) {
        PostMessage(WM_CLOSE);
        m_bStartLoop = FALSE;
        m_bStop = TRUE;
    } else if (nResult == IDC_NEWGAME && !InSeries()) {
        m_bOptionsChanged = TRUE;
    }
    SyncMusic(m_pMusic, IDS_MUSIC, kLoopFrom, kLoopTo);
    if (m_bOptionsChanged) NewGame();
    EnableOptions(TRUE);
    // Continue after the last life or the last level: the game stays over.
    if (nResult == IDC_CONTINUE && m_game.GameOver()) {
        SetFocus();
        return;
    }
    m_bPaused = FALSE;
    if (m_bStartLoop && nResult != IDC_QUIT) {
        m_bStartLoop = FALSE;
        SetTimer(kLoopTimer, kLoopStartMs, nullptr);
    }
    SetFocus();
}

void CMazeChaseWindow::ShowRulesScroll() {
    BOOL bWasPaused = m_bPaused;
    m_bPaused = TRUE;
    EnableOptions(FALSE);
    ::sndPlaySound(nullptr, 0);
    EndMouseSteering();
    ShowRules(ModuleString(IDS_RULES), IDS_NARRATION);
    if (!m_hWnd) return;
    EnableOptions(TRUE);
    m_bPaused = bWasPaused;
}

// ---- input ----------------------------------------------------------------------------------

void CMazeChaseWindow::Request(int nDir) { m_game.RequestDirection(nDir); }

void CMazeChaseWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
        case VK_LEFT: case 'H': case VK_NUMPAD4: Request(HERO_LEFT); break;
        case VK_RIGHT: case 'L': case VK_NUMPAD6: Request(HERO_RIGHT); break;
        case VK_UP: case 'K': case VK_NUMPAD8: Request(HERO_UP); break;
        case VK_DOWN: case 'J': case VK_NUMPAD2: Request(HERO_DOWN); break;
        case VK_RETURN: case VK_ESCAPE: case VK_SPACE: EndMouseSteering(); break;
        case VK_F1:
            if (m_bLoopRunning && !IsBusy()) ShowRulesScroll();
            break;
        case VK_F2:
            if (m_bLoopRunning && !IsBusy()) {
                EndMouseSteering();
                SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
            }
            break;
        default: CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags); break;
    }
    if (m_hWnd) SetFocus();
}

void CMazeChaseWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CMazeChaseWindow::ShowGameCursor(BOOL bShow) {
    if (bShow && m_bCursorHidden) {
        ::ShowCursor(TRUE);
        m_bCursorHidden = FALSE;
    } else if (!bShow && !m_bCursorHidden) {
        ::ShowCursor(FALSE);
        m_bCursorHidden = TRUE;
    }
}

void CMazeChaseWindow::OnRButtonDown(UINT, CPoint) {
    if (m_bMouseSteering) {
        EndMouseSteering();
        return;
    }
    m_bMouseSteering = TRUE;
    SetCapture();
    ShowGameCursor(FALSE);
}

void CMazeChaseWindow::EndMouseSteering() {
    if (!m_bMouseSteering) return;
    m_bMouseSteering = FALSE;
    ::ReleaseCapture();
    ShowGameCursor(TRUE);
}

// While the mouse steers, its way from the first place it was seen asks for
// a direction (the larger of the two distances, past 10 pixels).
void CMazeChaseWindow::OnMouseMove(UINT, CPoint point) {
    if (!m_bMouseSteering) return;
    ShowGameCursor(!rSteerArea.PtInRect(point));
    if (m_ptAnchor.x < 0 && m_ptAnchor.y < 0) {
        m_ptAnchor = point;
        return;
    }
    int dx = m_ptAnchor.x - point.x, dy = m_ptAnchor.y - point.y;
    if (std::abs(dy) < std::abs(dx)) {
        if (dx > 10) Request(HERO_LEFT);
        else if (std::abs(dx) > 10) Request(HERO_RIGHT);
    } else {
        if (dy > 10) Request(HERO_UP);
        else if (std::abs(dy) > 10) Request(HERO_DOWN);
    }
}

// The joystick's travel from its rest, in signed arithmetic: a rest near
// either end of the axis must not read as a push the other way.
void CMazeChaseWindow::PollJoystick() {
    JOYINFO info{};
    if (joyGetPos(JOYSTICKID1, &info) != JOYERR_NOERROR) return;
    int32_t x = (int32_t)info.wXpos, y = (int32_t)info.wYpos;
    if (x > m_nJoyRestX + kJoyReach) Request(HERO_RIGHT);
    else if (x < m_nJoyRestX - kJoyReach) Request(HERO_LEFT);
    else if (y > m_nJoyRestY + kJoyReach) Request(HERO_DOWN);
    else if (y < m_nJoyRestY - kJoyReach) Request(HERO_UP);
}

void CMazeChaseWindow::OnLButtonDown(UINT, CPoint point) {
    if (InSeries() || m_bMouseSteering || IsBusy()) return;
    if (rNewGameSpot.PtInRect(point)) NewGame();
}

void CMazeChaseWindow::OnActivate(UINT nState, CWnd*, BOOL bMinimized) {
    if (bMinimized) return;
    if (nState == WA_INACTIVE) {
        m_bPaused = TRUE;
        return;
    }
    if (!m_game.GameOver()) m_bPaused = FALSE;
    Invalidate(FALSE);
}

// ---- the end --------------------------------------------------------------------------------

void CMazeChaseWindow::OnGameClose() {
    SetGameResult(m_game.Score());
    m_bStop = TRUE;
    KillTimer(kLoopTimer);
    KillTimer(kPaceTimer);
    delete m_pBalloons;
    m_pBalloons = nullptr;
    CSound::ClearSounds();
    m_pMusic = nullptr;
    CSprite::FlushSpriteChain();
    m_pHero = nullptr;
    for (CSprite*& p : m_pTurtle) p = nullptr;
    delete m_pDotPatch;
    delete m_pPowerPatch;
    m_pDotPatch = m_pPowerPatch = nullptr;
    DeleteAll(m_pHeroMaster);
    for (auto& set : m_pTurtleMaster)
        DeleteAll(set);
    DeleteAll(m_pLife);
    delete m_pLifeMaster;
    m_pLifeMaster = nullptr;
    CSprite::ClearBackdrop();
    if (m_bJoystick) joyReleaseCapture(JOYSTICKID1);
    m_bJoystick = FALSE;
    if (m_bMouseSteering) ::ReleaseCapture();
    m_bMouseSteering = FALSE;
    ShowGameCursor(TRUE);
    if (pOptionsGame == this) pOptionsGame = nullptr;
}

void CMazeChaseWindow::OnDestroy() {
    // The score is the result in every mode, however the window ends.
    SetGameResult(m_game.Score());
    CGameWindow::OnDestroy();
}

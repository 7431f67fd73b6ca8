// The maze library: the entry RUNMAZE, the application object and the game
// window with its off-screen maze, the miner's animation, the clock, the
// menu, the rules and the dump of the maze. The rules of play are in
// mazegame.cpp.
#include "maze.h"

#include <cstdio>
#include <ctime>
#include <new>
#include <string>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gamemenu.h"
#include "gamelib/notice.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"
#include "mazelayout.h"
#include "mazeopts.h"
#include "mazeres.h"

namespace {

namespace L = mazelayout;
using maze::CMaze;

// These rectangles and the caption point are in the window's client coordinates: mouse points are
// tested against them directly and the plates are drawn at them without conversion.
const CRect rNewGameSpot = MakeRect(L::kNewGameSpot);
const CRect rMazeArea = MakeRect(L::kMazeArea);
const CRect rClock = MakeRect(L::kClock);
const CPoint ptCaption = MakePoint(L::kCaption);

constexpr UINT kClockTimer = 1;
constexpr int kClockSize = 16;
constexpr int kClockWeight = 600;
// The simple waves of the moves play to their end before the move goes on
// and pump no messages, so no move can start inside another.
constexpr WORD kMoveSound = SOUND_WAVE | SOUND_AUTODELETE;
// Unlike a move's sound, this one returns at once, so the notice can come up while it plays.
// EndGame waits for it later.
constexpr WORD kEndSound = SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH;
constexpr DWORD kMusicLoopStart = 3000, kMusicLoopEnd = 32980;

// The window whose options the dialog changes (one game at a time).
CMazeWindow* g_pWindow = nullptr;

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// NewGame takes this as its source of random numbers. The constructor seeds it once with srand,
// before the first maze is made.
int Rand() { return rand(); }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CMazeApp, theMazeApp, "tkfmaze.dll", TRUE);

TKF_GAME_ENTRY(RUNMAZE, CMazeWindow);

// The menu gets this as a plain callback with no window argument, so it finds the game through
// g_pWindow and does nothing when there is none. Only OK stores the level and limit, as pending
// values; the maze on screen is not touched here.
void MazeOptions(CWnd* pMenu) {
    if (!g_pWindow) return;
    const maze::CMazeGame& g = g_pWindow->Game();
    CMazeOptionsDialog dialog(pMenu, g_pWindow->Palette(), g.PendingLevel(), g.PendingLimit(), g.Seconds(),
                              g.Minutes());
    if (dialog.DoModal() == IDOK) g_pWindow->SetPending(dialog.Level(), dialog.Limit());
}

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMazeWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSCHAR()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CMazeWindow::CMazeWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    // Missing art shows nothing: the game runs on without it.
    LoadBackground(GetString(IDS_BACKGROUND));
    // On failure the constructor leaves before g_pWindow is set and before any picture is made, so
    // nothing below may be moved above this test without thought for that path.
    if (!CreateGameWindow("Varnex Games -- Grimbleward", CS_BYTEALIGNWINDOW | CS_OWNDC, WS_POPUP)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    g_pWindow = this;
    // Each hero has four strips, one per direction, and the second hero's follow the first's.
    // Direction 3 loads IDB_MINER_UP + 3 for the first hero and IDB_MINER_UP + 7 for the other.
    m_nHeroOffset = pInfo && !pInfo->bFirstHero ? 4 : 0;
    CreateOptionsButton(MakeRect(L::kMenuButton), IDC_MENU, IDB_MENU_UP, IDB_MENU_DOWN);

    {
        CClientDC dc(this);
        CPaletteGuard pal(&dc, Palette());
        m_pMazeDC = new (std::nothrow) CDC;
        m_pMazeBitmap = new (std::nothrow) CBitmap;
        // The bitmap is made compatible with the window's context, not the new memory context,
        // which holds a monochrome bitmap at first and would yield a one-colour maze.
        if (m_pMazeDC && m_pMazeBitmap && m_pMazeDC->CreateCompatibleDC(&dc) &&
            m_pMazeBitmap->CreateCompatibleBitmap(&dc, L::kMazeWidth, L::kMazeHeight)) {
            // The bitmap and palette that were in the context are kept, because OnGameClose must
            // put them back before it deletes the context and the maze bitmap.
            m_hOldMazeBitmap = ::SelectObject(m_pMazeDC->m_hDC, m_pMazeBitmap->m_hObject);
            if (Palette()) {
                m_hOldMazePalette = ::SelectPalette(m_pMazeDC->m_hDC, (HPALETTE)Palette()->m_hObject, FALSE);
                m_pMazeDC->RealizePalette();
            }
        } else {
            // Both pointers are dropped together, so the drawing code can test m_pMazeDC alone to
            // know whether there is an off-screen maze.
            delete m_pMazeDC;
            delete m_pMazeBitmap;
            m_pMazeDC = nullptr;
            m_pMazeBitmap = nullptr;
        }
        // The sheet is needed only while the pieces are cut from it. The pieces belong to the
        // window and are deleted in OnGameClose.
        if (CBitmap* pPieces = LoadBitmapResourceId(&dc, nullptr, IDB_PIECES)) {
            auto cut = [&](const LayoutRect& r) {
                return CutBitmap(&dc, pPieces, Palette(), r.left, r.top, r.right - r.left, r.bottom - r.top);
            };
            m_pWall = cut(L::kWallPiece);
            m_pGate = cut(L::kGatePiece);
            m_pFloor = cut(L::kFloorPiece);
            m_pEdge[0] = cut(L::kEdgeAbove);
            m_pEdge[1] = cut(L::kEdgeRight);
            m_pEdge[2] = cut(L::kEdgeBelow);
            m_pEdge[3] = cut(L::kEdgeLeft);
            // The trap pictures lie side by side along the top of the sheet: picture 2 starts at x
            // = 2 * kTrapSize, y = 0.
            for (int i = 0; i < maze::kTrapPictures; ++i)
                m_pTrap[i] = CutBitmap(&dc, pPieces, Palette(), L::kTrapSize * i, 0, L::kTrapSize, L::kTrapSize);
            delete pPieces;
        }
        m_pLocale = LoadBitmapResourceId(&dc, nullptr, IDB_LOCALE_BMP);
        m_pBlank = LoadBitmapResourceId(&dc, nullptr, IDB_BLANK_BMP);
        CRect rText = rClock;
        m_pClock = new (std::nothrow) CText(&dc, Palette(), &rText, JUSTIFY_CENTER);
        LoadMinerStrip(&dc, IDB_MINER_UP + maze::DIR_LEFT);
    }

    // The order matters: the seed and the settings must be in place before MakeMaze draws up the
    // game, and StartClock sets a timer only once the game is playing.
    srand((unsigned)time(nullptr));
    m_game.Configure(InSeries(), pInfo ? pInfo->nSkill : 0);
    MakeMaze();
    StartClock();
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    UpdateMusic();
    // Posted, not sent, so the menu opens from the message loop after the constructor has
    // returned. In a series play begins at once, without the menu.
    if (!InSeries()) PostMessage(WM_COMMAND, IDC_MENU, 0);
}

CMazeWindow::~CMazeWindow() {
    if (g_pWindow == this) g_pWindow = nullptr;
}

// ---- drawing --------------------------------------------------------------------------------

void CMazeWindow::OnPaint() {
    // This widens the update region to the whole window before BeginPaint clips to it. PaintMaze
    // redraws everything, and the miner's sprite must not be painted into a context clipped to a
    // small exposed strip.
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) PaintMaze(pDC);
    EndPaint(&ps);
}

// Reports the background as erased. PaintMaze covers the window itself, so a separate erase would
// only flicker.
BOOL CMazeWindow::OnEraseBkgnd(CDC*) { return TRUE; }

// Paints from back to front: background, maze, then miner, plate and clock. When no game is in
// play the locale plate is shown and the miner and clock are left out.
void CMazeWindow::PaintMaze(CDC* pDC) {
    PaintBackground(pDC);
    ShowMaze(pDC);
    if (m_game.Playing()) {
        // The area under the miner has just been redrawn, so the background kept by the sprite is
        // stale and must be cleared before he is painted again.
        if (m_pMiner) m_pMiner->ClearBackground();
        PaintMiner(pDC);
        ShowCaption(pDC, FALSE);
        ShowClock(pDC);
    } else {
        ShowCaption(pDC, TRUE);
    }
}

// The shown rows of the off-screen maze, in one copy.
void CMazeWindow::ShowMaze(CDC* pDC) {
    // The copy starts at off-screen row kShownTop, so an off-screen y appears in the window at y +
    // kMazeOrigin.y - kShownTop. MoveToward uses the same shift when it paints single tiles
    // straight into the window.
    if (!m_pMazeDC) return;
    CPaletteGuard pal(pDC, Palette());
    pDC->BitBlt(L::kMazeOrigin.x, L::kMazeOrigin.y, L::kMazeWidth, L::kShownHeight, m_pMazeDC, 0, L::kShownTop,
                SRCCOPY);
}

void CMazeWindow::PaintPiece(CDC* pDC, CBitmap* pPiece, int x, int y) {
    if (pPiece) DrawBitmapAt(pDC, Palette(), pPiece, x, y);
}

// A tile as it looks (dx, dy: where tile (0, 0) lies in the context).
void CMazeWindow::PaintTile(CDC* pDC, int col, int row, int dx, int dy) {
    // The hidden flag is tested before gate and trap, so a hidden trap or wall is painted as floor
    // and gives nothing away. A tile that matches no case is painted as wall. The remainder keeps
    // the trap picture inside the array: a value of kTrapPictures picks picture 0.
    const maze::Tile& t = m_game.Maze().At(col, row);
    CBitmap* pPiece = m_pWall;
    if (t.kind == maze::TILE_FLOOR || t.kind == maze::TILE_EXIT || t.hidden)
        pPiece = m_pFloor;
    else if (t.kind == maze::TILE_GATE)
        pPiece = m_pGate;
    else if (t.kind == maze::TILE_TRAP)
        pPiece = m_pTrap[t.trapPicture % maze::kTrapPictures];
    PaintPiece(pDC, pPiece, dx + maze::kTileSize * col, dy + maze::kTileSize * row);
}

// The rim of a shown wall on the tiles around it that look open.
void CMazeWindow::PaintWallEdges(CDC* pDC, int col, int row, int dx, int dy) {
    // Each edge is painted on the neighbour, not on the wall itself; the upper and left ones are
    // shifted by kEdgeOffset to lie against the wall. The border tests come first and keep the
    // neighbour inside the grid: a wall at (0, 0) can get only its right and lower edges.
    const CMaze& m = m_game.Maze();
    const int x = dx + maze::kTileSize * col, y = dy + maze::kTileSize * row, s = maze::kTileSize;
    if (row > 0 && m.TakesEdgeAboveBelow(col, row - 1)) PaintPiece(pDC, m_pEdge[0], x, y - s + L::kEdgeOffset);
    if (col < maze::kCols - 1 && m.TakesEdgeBeside(col + 1, row)) PaintPiece(pDC, m_pEdge[1], x + s, y);
    if (row < maze::kRows - 1 && m.TakesEdgeAboveBelow(col, row + 1)) PaintPiece(pDC, m_pEdge[2], x, y + s);
    if (col > 0 && m.TakesEdgeBeside(col - 1, row)) PaintPiece(pDC, m_pEdge[3], x - s + L::kEdgeOffset, y);
}

// The whole maze into the off-screen picture: the tiles column by column,
// then the edges of every shown wall.
void CMazeWindow::DrawMaze() {
    // Edges need a second pass because they lie on neighbouring tiles: in a single pass, a tile
    // painted later would cover an edge already drawn on it.
    if (!m_pMazeDC) return;
    for (int col = 0; col < maze::kCols; ++col)
        for (int row = 0; row < maze::kRows; ++row) {
            m_game.PlaceTile(col, row);
            PaintTile(m_pMazeDC, col, row, 0, 0);
        }
    for (int col = 0; col < maze::kCols; ++col)
        for (int row = 0; row < maze::kRows; ++row)
            if (m_game.Maze().ShowsWall(col, row)) PaintWallEdges(m_pMazeDC, col, row, 0, 0);
}

// The new maze is drawn only off-screen; the caller must bring it to the window, as NewGame does
// with ShowMaze and the constructor does through the first paint. The miner starts each game with
// the DIR_LEFT strip.
void CMazeWindow::MakeMaze() {
    m_game.NewGame(Rand);
    DrawMaze();
    CClientDC dc(this);
    LoadMinerStrip(&dc, IDB_MINER_UP + maze::DIR_LEFT);
}

// Keeps one strip loaded at a time and returns at once if it is the one asked for, so repeated
// moves in one direction load nothing. On failure m_pMiner stays null, and the painting code then
// skips the miner.
BOOL CMazeWindow::LoadMinerStrip(CDC* pDC, int nPicture) {
    nPicture += m_nHeroOffset;
    if (m_pMiner && m_nMinerPicture == nPicture) return TRUE;
    if (m_pMiner) {
        // The old sprite must be erased before it is deleted, or its last picture would stay on
        // the window.
        m_pMiner->EraseSprite(pDC);
        delete m_pMiner;
        m_pMiner = nullptr;
    }
    m_pMiner = new (std::nothrow) CSprite;
    if (!m_pMiner) return FALSE;
    m_pMiner->SetMasked(TRUE);
    m_pMiner->SetAnimated(TRUE);
    m_pMiner->SharePalette(Palette());
    if (!m_pMiner->LoadResourceCels(pDC, nPicture, L::kMinerCels)) {
        delete m_pMiner;
        m_pMiner = nullptr;
        return FALSE;
    }
    m_nMinerPicture = nPicture;
    return TRUE;
}

void CMazeWindow::PaintMinerAt(CDC* pDC, int x, int y) {
    if (m_pMiner) m_pMiner->PaintSprite(pDC, x, y);
}

void CMazeWindow::PaintMiner(CDC* pDC) {
    // TileLeft and TileTop give window coordinates, so this may be used only with a context of the
    // window, not with the off-screen maze.
    PaintMinerAt(pDC, CMaze::TileLeft(m_game.Maze().MinerCol()), CMaze::TileTop(m_game.Maze().MinerRow()));
}

void CMazeWindow::ShowCaption(CDC* pDC, BOOL bLocale) {
    // Both plates go to the same spot: the blank one covers the locale plate during play.
    CBitmap* pPlate = bLocale ? m_pLocale : m_pBlank;
    if (pPlate) DrawBitmapAt(pDC, Palette(), pPlate, ptCaption.x, ptCaption.y);
}

void CMazeWindow::ShowClock(CDC* pDC) {
    if (!m_pClock) return;
    std::string text = m_game.ClockText();
    m_pClock->DisplayText(pDC, text.c_str(), kClockSize, kClockWeight, PALETTERGB(0, 0, 0));
}

// ---- the game -------------------------------------------------------------------------------

void CMazeWindow::StartClock() {
    // Stopping first means the next tick comes a full second after this call, so the part of a
    // second before a pause is not counted. If no game is in play the clock simply stays off.
    KillTimer(kClockTimer);
    if (m_game.Playing()) SetTimer(kClockTimer, 1000, nullptr);
}

void CMazeWindow::NewGame() {
    CClientDC dc(this);
    // The miner is erased while the old maze is still on the window, since what the sprite puts
    // back belongs to that maze. Only then is the new one made and copied over.
    if (m_pMiner) m_pMiner->EraseSprite(&dc);
    MakeMaze();
    ShowMaze(&dc);
    PaintMiner(&dc);
    ShowCaption(&dc, FALSE);
    // Removes the old digits before the new time is drawn over the same place.
    if (m_pClock) m_pClock->RestoreBackground(&dc);
    ShowClock(&dc);
    StartClock();
}

void CMazeWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kClockTimer) {
        CFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // The game advances first, so the clock shows the new time, the last second included, before
    // EndGame puts up its notice.
    maze::TickOutcome outcome = m_game.Tick();
    {
        CClientDC dc(this);
        ShowClock(&dc);
    }
    if (outcome == maze::TICK_TIME_OUT) EndGame(IDS_BUZZER, "Time ran out!", 0);
}

void CMazeWindow::PlayWave(UINT nID, WORD wFlags) {
    if (!EffectsOn()) return;
    CSound* pSound = new (std::nothrow) CSound(this, ModuleString(nID), wFlags);
    if (!pSound) return;
    // The number is read before the start because an auto-deleting sound may be gone when
    // StartSound returns. After a failed start the object is deleted only if FindSound still lists
    // it, which prevents a second delete.
    WORD wID = pSound->GetID();
    if (!pSound->StartSound() && CSound::FindSound(wID) == pSound) delete pSound;
}

// The exit or the clock ended the game: the notice, then in a series the
// result and the close.
void CMazeWindow::EndGame(UINT nSound, LPCSTR pszLine, int nResult) {
    // The timer is stopped before anything else, so no tick can arrive while the notice is up and
    // end the game a second time.
    KillTimer(kClockTimer);
    m_game.End();
    PlayWave(nSound, kEndSound);
    MSG msg;
    // Throws away mouse input that queued up while the last move ran, so old clicks are not acted
    // on once the notice pumps messages.
    while (::PeekMessage(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Game over.", pszLine);
        CSound::WaitWaveSounds();
    }
    if (InSeries()) {
        // The result is set before the close is asked for. Posting the close lets the move or
        // timer handler that called this finish before the window goes.
        SetGameResult(nResult);
        PostMessage(WM_CLOSE);
    }
}

// Turns a window point into a tile, picks one direction toward it and steps that way until the
// miner stands on that tile or a step ends the run. With direction 1 from column 5 to column 8 in
// the same row, that is three steps if nothing is in the way.
void CMazeWindow::MoveToward(CPoint point) {
    if (!m_game.Playing()) return;
    const int col = CMaze::ColAt(point.x), row = CMaze::RowAt(point.y);
    const maze::Direction dir = m_game.Maze().DirectionToward(col, row);
    if (dir == maze::DIR_NONE) return;
    // Indexed by direction: 0 up, 1 right, 2 down, 3 left, with y growing downward. From (5, 4),
    // direction 1 leads to (6, 4).
    static const int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
    CClientDC dc(this);
    CPaletteGuard pal(&dc, Palette());
    LoadMinerStrip(&dc, IDB_MINER_UP + dir);
    PaintMiner(&dc);
    for (;;) {
        // Read before Step, which may move the miner: the slide needs the tile he left, and the
        // wall and trap cases need the tile he tried to enter.
        const int fromCol = m_game.Maze().MinerCol(), fromRow = m_game.Maze().MinerRow();
        const int nextCol = fromCol + kDx[dir], nextRow = fromRow + kDy[dir];
        maze::StepOutcome outcome = m_game.Step(dir);
        if (outcome == maze::STEP_MOVED || outcome == maze::STEP_WON) {
            // Slides the picture in steps of 6 pixels, at offsets 0, 6, 12 and so on below the
            // tile size. The loop stops short of the new tile, and PaintMiner then puts him
            // exactly on it.
            for (int d = 0; d < maze::kTileSize; d += 6)
                PaintMinerAt(&dc, CMaze::TileLeft(fromCol) + d * kDx[dir], CMaze::TileTop(fromRow) + d * kDy[dir]);
            PaintMiner(&dc);
            if (outcome == maze::STEP_WON) {
                EndGame(IDS_FANFARE, "He's free!", 1);
                return;
            }
        } else if (outcome == maze::STEP_WALL_FOUND) {
            PlayWave(IDS_THUD, kMoveSound);
            // The new wall's rim falls on the miner's own tile. He is taken off first and painted
            // again afterwards, so the sprite does not later restore a background without the rim.
            if (m_pMiner) m_pMiner->EraseSprite(&dc);
            // The wall is painted twice, into the window for now and into the off-screen maze so
            // that the next full repaint still shows it. Only the window needs the shift for the
            // maze's origin and the rows not shown.
            for (CDC* pTo : {static_cast<CDC*>(&dc), m_pMazeDC}) {
                if (!pTo) continue;
                const bool window = pTo == &dc;
                const int dx = window ? L::kMazeOrigin.x : 0, dy = window ? L::kMazeOrigin.y - L::kShownTop : 0;
                PaintTile(pTo, nextCol, nextRow, dx, dy);
                PaintWallEdges(pTo, nextCol, nextRow, dx, dy);
            }
            PaintMiner(&dc);
            break;
        } else if (outcome == maze::STEP_TRAPPED) {
            if (m_pMiner) m_pMiner->EraseSprite(&dc);
            // The trap appears before its sound, which holds up the move until it has played. The
            // miner comes back only after that.
            PaintTile(&dc, nextCol, nextRow, L::kMazeOrigin.x, L::kMazeOrigin.y - L::kShownTop);
            PlayWave(IDS_BOING, kMoveSound);
            if (m_pMazeDC) PaintTile(m_pMazeDC, nextCol, nextRow, 0, 0);
            PaintMiner(&dc);
            break;
        } else {
            break;
        }
        // Ends the run on the target tile. The position is read again because Step has changed it.
        if (m_game.Maze().MinerCol() == col && m_game.Maze().MinerRow() == row) break;
    }
    // The miner may have moved, so the right cursor for the same point can be a different one now.
    if (m_hWnd) SetDirectionCursor(point);
}

void CMazeWindow::SetDirectionCursor(CPoint point) {
    if (!m_game.Playing() || !rMazeArea.PtInRect(point)) {
        SetArrowCursor();
        return;
    }
    // The value from CursorFor serves directly as the resource number of the cursor. If it cannot
    // be loaded, the arrow takes its place.
    maze::Cursor cursor = m_game.Maze().CursorFor(CMaze::ColAt(point.x), CMaze::RowAt(point.y));
    HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(cursor));
    if (hCursor)
        ::SetCursor(hCursor);
    else
        SetArrowCursor();
}

// ---- input ----------------------------------------------------------------------------------

void CMazeWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsBusy()) return;
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_MENU, 0);
        return;
    }
    // The rules and the menu are handled before the test for play, so both keys also work when no
    // game is running.
    if (nChar == VK_F1) {
        SendMessage(WM_COMMAND, IDC_SHOW_RULES, 0);
        return;
    }
    if (!m_game.Playing()) return;
    // A key asks for the point one tile from the miner's picture.
    CPoint pt(CMaze::TileLeft(m_game.Maze().MinerCol()), CMaze::TileTop(m_game.Maze().MinerRow()));
    // The codes are virtual keys, so the letters work with or without Shift. The target is the
    // adjacent tile, so a key gives at most one step: from column 5, VK_LEFT asks for column 4 and
    // the run ends there.
    switch (nChar) {
        case VK_LEFT:
        case 'H':
        case VK_NUMPAD4: pt.x -= maze::kTileSize; break;
        case VK_UP:
        case 'K':
        case VK_NUMPAD8: pt.y -= maze::kTileSize; break;
        case VK_RIGHT:
        case 'L':
        case VK_NUMPAD6: pt.x += maze::kTileSize; break;
        case VK_DOWN:
        case 'J':
        case VK_NUMPAD2: pt.y += maze::kTileSize; break;
        default: return;
    }
    MoveToward(pt);
}

void CMazeWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Handled here rather than by the default close, so that CloseGame can record a result when
    // the game is part of a series.
    if (nChar == VK_F4) {
        CloseGame();
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CMazeWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        CloseGame();
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

// Leaving a series game counts as 0, the same result as running out of time.
void CMazeWindow::CloseGame() {
    if (InSeries()) SetGameResult(0);
    PostMessage(WM_CLOSE);
}

void CMazeWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsBusy()) return;
    if (!InSeries() && rNewGameSpot.PtInRect(point)) NewGame();
    // Play is tested after NewGame, so a click that starts a game may also move the miner if it
    // lies in the maze area.
    if (m_game.Playing() && rMazeArea.PtInRect(point)) MoveToward(point);
}

void CMazeWindow::OnMouseMove(UINT nFlags, CPoint point) {
    // The cursor is updated before the tests below, so it also turns back into the arrow outside
    // the maze or when play is over.
    SetDirectionCursor(point);
    if (IsBusy() || !m_game.Playing() || !rMazeArea.PtInRect(point)) return;
    // Dragging with the left button held leads the miner along, each mouse message asking for a
    // move of its own.
    if (nFlags & MK_LBUTTON) MoveToward(point);
}

// The maze as text, to the current folder; a file that cannot be opened is
// skipped and its number stays.
void CMazeWindow::OnRButtonDown(UINT, CPoint) {
    const std::string name = m_game.DumpFileName();
    // Mode "w" replaces a file that already has this name. DumpWritten is called only after the
    // text is written and the file closed.
    FILE* f = std::fopen(name.c_str(), "w");
    if (!f) return;
    const std::string text = m_game.Maze().DumpText();
    std::fputs(text.c_str(), f);
    std::fclose(f);
    m_game.DumpWritten();
}

// ---- menu and rules -------------------------------------------------------------------------

void CMazeWindow::SetMenuButton(BOOL bPressed) {
    // BM_SETSTATE changes only the button's look and sends no click, so it cannot open the menu
    // again.
    if (CWnd* pButton = GetDlgItem(IDC_MENU)) pButton->SendMessage(BM_SETSTATE, bPressed ? 1 : 0);
}

BOOL CMazeWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    if ((nID == IDC_MENU || nID == IDC_SHOW_RULES) && HIWORD(lParam) == 0) {
        {
            CClientDC dc(this);
            ShowCaption(&dc, TRUE);
        }
        if (nID == IDC_MENU)
            OpenMenu();
        else
            OpenRules();
        // Gives the keyboard back to the game after the dialog. The window may have gone in the
        // meantime, hence the test.
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMazeWindow::OpenMenu() {
    KillTimer(kClockTimer);
    if (m_bMenuOpen) return;
    // Set before the dialog runs its own message loop, so a second menu command arriving there
    // turns back at the test above.
    m_bMenuOpen = TRUE;
    SetMenuButton(TRUE);
    int nResult = 0;
    {
        CModalGuard modal(this);
        CSound::WaitWaveSounds();
        // In a series the menu offers neither a new game nor the options. The narration is passed
        // only while sound effects are on.
        CGameMenu menu(this, Palette(), InSeries() ? NONEWGAME | NOOPTIONS : 0, MazeOptions, ModuleString(IDS_RULES),
                       EffectsOn() ? ModuleString(IDS_NARRATION) : nullptr, Info());
        nResult = menu.DoModal();
    }
    // Quitting skips AfterMenu, so the clock is not started again while the close is waiting in
    // the queue.
    if (nResult == IDC_QUIT) {
        m_bMenuOpen = FALSE;
        CloseGame();
        return;
    }
    AfterMenu();
    if (nResult == IDC_NEWGAME && !InSeries()) NewGame();
    // The player may have switched the music in the menu, so its state is brought into line last.
    UpdateMusic();
}

void CMazeWindow::OpenRules() {
    KillTimer(kClockTimer);
    {
        CModalGuard modal(this);
        if (CSound::WaitWaveSounds()) return;
        m_bMenuOpen = TRUE;
        SetMenuButton(TRUE);
        CRulesScroll rules(this, ModuleString(IDS_RULES), Palette(), EffectsOn() ? ModuleString(IDS_NARRATION) : nullptr);
        rules.DoModal();
    }
    AfterMenu();
}

// The menu or the rules are gone: the button up, and the clock on again
// unless the game is over; its plate comes back with the next second.
void CMazeWindow::AfterMenu() {
    m_bMenuOpen = FALSE;
    SetMenuButton(FALSE);
    // After the end of a game the clock stays off and the locale plate stays up. During play the
    // blank plate covers it and the time is drawn at once.
    if (!m_game.Ended()) {
        StartClock();
        CClientDC dc(this);
        if (m_game.Playing()) {
            ShowCaption(&dc, FALSE);
            if (m_pClock) m_pClock->RestoreBackground(&dc);
            ShowClock(&dc);
        }
    }
}

// Brings the music into line with the setting and may be called at any time: music already playing
// is not restarted. The window owns this sound, which has no auto-delete flag, and deletes it here
// or in OnGameClose.
void CMazeWindow::UpdateMusic() {
    if (!MusicOn()) {
        if (m_pMusic) {
            m_pMusic->Stop();
            delete m_pMusic;
            m_pMusic = nullptr;
        }
        return;
    }
    if (!m_pMusic) {
        m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        if (m_pMusic) m_pMusic->PlayLoopRange(kMusicLoopStart, kMusicLoopEnd);
    }
}

// ---- the end --------------------------------------------------------------------------------

void CMazeWindow::OnGameClose() {
    // Stopped first, so no tick reaches the clock and pictures deleted below.
    KillTimer(kClockTimer);
    SetArrowCursor();
    delete m_pMusic;
    // The window's own music is deleted and its pointer cleared before ClearSounds deals with
    // whatever sounds are left.
    m_pMusic = nullptr;
    CSound::ClearSounds();
    DestroyOptionsButton();
    delete m_pClock;
    m_pClock = nullptr;
    delete m_pLocale;
    delete m_pBlank;
    m_pLocale = m_pBlank = nullptr;
    if (m_pMiner) {
        // Erasing needs a context of the window, so this must happen while the window still
        // exists.
        CClientDC dc(this);
        m_pMiner->EraseSprite(&dc);
        delete m_pMiner;
        m_pMiner = nullptr;
    }
    if (m_pMazeDC) {
        // GDI will not delete a bitmap that is selected in a context. The old palette and bitmap
        // go back first, then the context is deleted, and only then the maze bitmap.
        if (m_hOldMazePalette) ::SelectPalette(m_pMazeDC->m_hDC, m_hOldMazePalette, FALSE);
        if (m_hOldMazeBitmap) ::SelectObject(m_pMazeDC->m_hDC, m_hOldMazeBitmap);
        m_pMazeDC->DeleteDC();
        delete m_pMazeDC;
        m_pMazeDC = nullptr;
    }
    delete m_pMazeBitmap;
    m_pMazeBitmap = nullptr;
    // The loop goes over the addresses of the members, so that each pointer itself is set to null
    // after its delete.
    for (CBitmap** p : {&m_pWall, &m_pFloor, &m_pGate}) {
        delete *p;
        *p = nullptr;
    }
    DeleteAll(m_pEdge);
    DeleteAll(m_pTrap);
    if (g_pWindow == this) g_pWindow = nullptr;
}

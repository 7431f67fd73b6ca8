// The peg solitaire library: the entry RUNGLEMMI, the application object and
// the game window with its board of sprites, the held glass, the keys, the
// menu, the tavern's gags and the end of a game. The rules of play are in
// pegs.cpp; the menu and the options dialog in glmkdlg.cpp.
#include "glmk.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "gamelib/buttons.h"
#include "gamelib/dib.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "glmkdlg.h"
#include "glmklayout.h"
#include "glmkres.h"
#include "win16/mmsystem.h"

namespace {

const char* const kTemplateNames[3] = {"SHOTGLASS", "TABLESLOT", "INVALIDSLOT"};

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// The index puts a in the high place, so cell 0,1 gives 1 and cell 1,0 gives kSide. IndexCell
// undoes this by quotient and remainder, which holds only while b stays within 0 to kSide - 1.
int CellIndex(Cell c) { return kSide * c.a + c.b; }
Cell IndexCell(LONG n) { return Cell{int(n / kSide), int(n % kSide)}; }

}  // namespace

TKF_GAME_APP(CGlemmickApp, theGlemmickApp, "tkfglmk.dll");

TKF_GAME_ENTRY(RUNGLEMMI, CGlemmickWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGlemmickWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_SYSCHAR()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CGlemmickWindow::CGlemmickWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (!CreateGameWindow("Varnex Games -- Glemmick", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        // The pointer members are still null from their initializers here, so the destructor can
        // run on a window that got no further than this.
        FailSetup(ERR_UNKNOWN);
        return;
    }
    // The board's picture brings the game's palette; every board is drawn
    // in the same one. Missing art leaves the table unpainted.
    LoadBoardArt();

    CClientDC dc(this);
    m_pButton = new (std::nothrow) CBmpButton;
    if (m_pButton && (!m_pButton->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MakeRect(glmk::kOptionsButton), this,
                                         IDC_OPTIONS_BUTTON) ||
                      !m_pButton->LoadBitmaps("SCROLLUP", "SCROLLDOWN", "SCROLLFOCUS", "SCROLLDISABLED"))) {
        delete m_pButton;
        m_pButton = nullptr;
    }
    // The order of kTemplateNames is the order of the type codes, so k serves as both. A template
    // that cannot be made stays null and the loop goes on; PaintCell checks for that and for a
    // picture that did not load.
    for (int k = 0; k < 3; ++k) {
        m_pTemplate[k] = new (std::nothrow) CSprite;
        if (!m_pTemplate[k]) continue;
        m_pTemplate[k]->LoadResourceSprite(&dc, kTemplateNames[k]);
        if (Palette()) m_pTemplate[k]->SharePalette(Palette());
        m_pTemplate[k]->SetMasked(TRUE);
        m_pTemplate[k]->SetTypeCode(k);
    }
    // The held glass is a sprite of its own, not linked into the chain, so hit tests on the board
    // never find it and PaintBoard has to paint it separately.
    m_pHeld = new (std::nothrow) CSprite;
    if (m_pHeld) {
        m_pHeld->LoadResourceSprite(&dc, kTemplateNames[0]);
        if (Palette()) m_pHeld->SharePalette(Palette());
        m_pHeld->SetMasked(TRUE);
    }

    srand((unsigned)time(nullptr));
    // In a series the player cannot open the options, so the board is set to be drawn at random
    // while the current number is kept. This must come before NewBoard, which acts on the choice.
    if (InSeries()) m_game.ChooseBoard(m_game.Board(), true);
    NewBoard();
    if (MusicOn()) StartMusic(1000, 30000);
    // The command is posted, not sent, so the menu opens from the message loop after the
    // constructor has returned.
    if (!InSeries()) PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
    SetArrowCursor();
}

CGlemmickWindow::~CGlemmickWindow() {
    // OnGameClose has let everything go; a window never created only has
    // what its constructor made before it failed.
    FreeSprites();
    delete m_pButton;
    delete m_pBoardArt;
}

// The current board's picture; the first one loaded gives the game its
// palette.
BOOL CGlemmickWindow::LoadBoardArt() {
    // The picture is reused while the board number is unchanged. After a failed load the pointer
    // is null, so the next call tries again even for the same board.
    if (m_pBoardArt && m_nArtBoard == m_game.Board()) return TRUE;
    delete m_pBoardArt;
    m_pBoardArt = nullptr;
    // The picture names must have consecutive string ids in board order: kFirstBoard takes
    // IDS_BOARDART itself, the board after it IDS_BOARDART + 1.
    LPCSTR pszArt = GetString(IDS_BOARDART + UINT(m_game.Board() - kFirstBoard));
    if (!FileExists(pszArt)) return FALSE;
    m_pBoardArt = new (std::nothrow) CDibDoc;
    if (!m_pBoardArt || !m_pBoardArt->OpenBmpFile(pszArt)) {
        delete m_pBoardArt;
        m_pBoardArt = nullptr;
        return FALSE;
    }
    m_nArtBoard = m_game.Board();
    // Only the first picture hands over its palette. The sprites share that one, so a later
    // board's picture must not replace it.
    if (!Palette()) AdoptPalette(m_pBoardArt->DetachPalette());
    return TRUE;
}

void CGlemmickWindow::FreeSprites() {
    CSprite::FlushSpriteChain();
    DeleteAll(m_pTemplate);
    delete m_pHeld;
    m_pHeld = nullptr;
}

// ---- painting -------------------------------------------------------------------------------

void CGlemmickWindow::OnPaint() {
    // The whole client area is made invalid before BeginPaint, because PaintBoard redraws
    // everything and would otherwise be clipped to the part Windows had marked.
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) PaintBoard(pDC);
    EndPaint(&ps);
}

// TRUE tells Windows the background is dealt with. PaintBoard covers the window with the picture,
// and a separate erase would only flicker.
BOOL CGlemmickWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CGlemmickWindow::PaintBoard(CDC* pDC) {
    if (m_pBoardArt && m_pBoardArt->GetHDIB()) {
        CRect rClient(0, 0, kWidth, kHeight);
        CSize size = m_pBoardArt->GetDocSize();
        CRect rSource(0, 0, size.cx, size.cy);
        CPaletteGuard palette(pDC, Palette());
        PaintDib(pDC->m_hDC, &rClient, m_pBoardArt->GetHDIB(), &rSource, Palette());
    }
    // The chain is painted after the picture, and the held glass after the chain, so the glass
    // lies on top of every cell. Each background is cleared first because the picture beneath has
    // just been redrawn.
    for (CSprite* p = CSprite::GetSpriteChain(); p; p = p->GetNextSprite()) {
        p->ClearBackground();
        p->PaintSprite(pDC, p->GetPosition());
    }
    if (m_pHeld && m_game.Holding() && m_pHeld->IsPositioned()) {
        m_pHeld->ClearBackground();
        m_pHeld->PaintSprite(pDC, m_pHeld->GetPosition());
    }
}

// ---- the board ------------------------------------------------------------------------------

CSprite* CGlemmickWindow::CellSprite(Cell c) const {
    // The sprite is found by the index PaintCell stored in it. The answer is null for a cell whose
    // template was missing, so callers must check it.
    for (CSprite* p = CSprite::GetSpriteChain(); p; p = p->GetNextSprite())
        if (p->GetData() == CellIndex(c)) return p;
    return nullptr;
}

// The cell's sprite becomes the one for nShow (a glass, an empty slot or
// no slot), placed at the cell's point (an empty slot further left), and
// is painted there unless the whole window is to be repainted.
void CGlemmickWindow::PaintCell(CDC* pDC, Cell c, uint8_t nShow, BOOL bPaint) {
    if (CSprite* pOld = CellSprite(c)) {
        if (bPaint) pOld->EraseSprite(pDC);
        // The old sprite leaves the chain before it is deleted, or the chain would hold a dead
        // pointer. Any pointer a caller kept to this cell's sprite is invalid from here on.
        pOld->UnlinkSprite();
        delete pOld;
    }
    // The templates' type codes: 0 a glass, 1 an empty slot, 2 no slot.
    CSprite* pTemplate = m_pTemplate[nShow == CELL_GLASS ? 0 : nShow == CELL_EMPTY ? 1 : 2];
    if (!pTemplate || !pTemplate->m_bLoaded) return;
    CSprite* pSprite = pTemplate->DuplicateSprite(pDC);
    if (!pSprite) return;
    // The stored index ties the sprite to its cell; CellSprite and TouchedCell both rely on it.
    // Cells without a slot get a sprite too, so a click can touch them and the game decides what
    // that means.
    pSprite->SetData(CellIndex(c));
    LayoutPoint p = glmk::CellPoint(m_game.Board(), c.a, c.b);
    if (nShow == CELL_EMPTY) p.x -= glmk::kSlotShift;
    pSprite->SetPosition(p.x, p.y);
    pSprite->LinkSprite();
    if (bPaint) pSprite->PaintSprite(pDC, p.x, p.y);
}

// Lays out the sprites without painting them, so a caller with a window already on the screen must
// invalidate it afterwards. The old sprites are erased before the flush, while the chain still
// holds them.
void CGlemmickWindow::NewBoard() {
    CClientDC dc(this);
    CSprite::EraseSprites(&dc);
    CSprite::FlushSpriteChain();
    m_bHeldByButton = FALSE;
    m_game.NewBoard(rand());
    // The picture is chosen after the game has set up its board, since a random choice may have
    // changed the board number.
    LoadBoardArt();
    for (int b = 0; b < kSide; ++b)
        for (int a = 0; a < kSide; ++a) PaintCell(&dc, Cell{a, b}, m_game.At(a, b), FALSE);
}

// The cell is written only when a sprite was touched; on null the caller's c is left as it was and
// must not be used.
CSprite* CGlemmickWindow::TouchedCell(CPoint point, Cell& c) const {
    CSprite* p = CSprite::Touched(point, CSprite::GetSpriteChain());
    if (p) c = IndexCell(p->GetData());
    return p;
}

void CGlemmickWindow::PlayJumpSound(UINT nID) {
    if (!EffectsOn()) return;
    CSound::StopWaveSound();
    PlayEffectAlways(this, nID);
}

void CGlemmickWindow::PickUp(CPoint point) {
    Cell c;
    CSprite* pSprite = TouchedCell(point, c);
    if (!pSprite) return;
    // The position is copied now because PaintCell below deletes this very sprite and puts an
    // empty slot in its place.
    CPoint at = pSprite->GetPosition();
    if (m_game.PickUp(c) != PICK_GLASS) {
        PlayEffect(IDS_PUTBACK);
        return;
    }
    CClientDC dc(this);
    PaintCell(&dc, c, CELL_EMPTY);
    if (m_pHeld) m_pHeld->PaintSprite(&dc, at);
    // With the flag set, the release of this same press goes through Click to Drop, which makes
    // dragging work.
    m_bHeldByButton = TRUE;
}

void CGlemmickWindow::Drop(CPoint point) {
    Cell c;
    if (!TouchedCell(point, c)) {
        PutBack();
        return;
    }
    // The cell is read before the drop, since the game may no longer hold a glass once Drop has
    // answered.
    const Cell from = m_game.HeldCell();
    DropResult r = m_game.Drop(c);
    CClientDC dc(this);
    if (r == DROP_PUT_BACK) {
        m_bHeldByButton = FALSE;
        PlayJumpSound(IDS_PUTBACK);
        if (m_pHeld) m_pHeld->EraseSprite(&dc);
        PaintCell(&dc, from, CELL_GLASS);
        return;
    }
    // Any other answer leaves the glass in hand with the flag unchanged, so a later release or
    // press can try again. That lets the player carry the glass with the button up as well as drag
    // it.
    if (r != DROP_JUMPED) return;
    m_bHeldByButton = FALSE;
    // The held glass is erased before the cells are painted, so that erasing it cannot spoil their
    // new pixels. The cell the jump came from needs no painting: PickUp has already shown it as an
    // empty slot.
    if (m_pHeld) m_pHeld->EraseSprite(&dc);
    const Jump& j = m_game.LastJump();
    PaintCell(&dc, j.to, CELL_GLASS);
    PaintCell(&dc, j.over, CELL_EMPTY);
    PlayJumpSound(IDS_JUMP);
    // The check comes last, so the final jump is on the screen before the notice covers it.
    if (!m_game.HasJump()) EndOfGame();
}

void CGlemmickWindow::PutBack() {
    if (!m_game.Holding()) return;
    const Cell from = m_game.HeldCell();
    // The game state changes before the painting, and the cell was saved above because the game is
    // no longer asked for it afterwards.
    m_game.PutBack();
    m_bHeldByButton = FALSE;
    PlayJumpSound(IDS_PUTBACK);
    CClientDC dc(this);
    if (m_pHeld) m_pHeld->EraseSprite(&dc);
    PaintCell(&dc, from, CELL_GLASS);
}

void CGlemmickWindow::TakeBack() {
    if (!m_game.TakeBack()) return;
    PlayJumpSound(IDS_TAKEBACK);
    m_bHeldByButton = FALSE;
    // LastJump is read after the game has taken the jump back and must still describe that jump.
    // All three cells are repainted in reverse: from and over get their glasses again, to becomes
    // empty.
    const Jump& j = m_game.LastJump();
    CClientDC dc(this);
    PaintCell(&dc, j.from, CELL_GLASS);
    PaintCell(&dc, j.over, CELL_GLASS);
    PaintCell(&dc, j.to, CELL_EMPTY);
}

void CGlemmickWindow::EndOfGame() {
    const int nPoints = m_game.Points();
    PlayJumpSound(nPoints == 25 ? IDS_WON : IDS_GAMEOVER);
    char szScore[64];
    FormatScore(szScore, nPoints);
    {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), EndTitle(nPoints), szScore);
    }
    // The window may have been closed while the notice was up; without this test the code below
    // would work on a destroyed window.
    if (!m_hWnd) return;
    if (InSeries()) {
        // In a series the points are added to the running result: 40 so far and 25 now give 65.
        // The window then closes after this one board, while outside a series a new board follows.
        SetGameResult(Info()->lResult + nPoints);
        PostMessage(WM_CLOSE);
        return;
    }
    NewBoard();
    Invalidate(FALSE);
}

// ---- input ----------------------------------------------------------------------------------

void CGlemmickWindow::OnLButtonDown(UINT, CPoint point) {
    if (IsBusy()) return;
    Click(point);
}

void CGlemmickWindow::OnLButtonUp(UINT, CPoint point) {
    // A release counts only when a press picked a glass up and it is still in hand. If the press
    // itself dropped the glass, the flag is already off and its release does nothing.
    if (IsBusy() || !m_bHeldByButton) return;
    Click(point);
}

// The window class has CS_DBLCLKS, so the second press of a quick pair arrives here instead of in
// OnLButtonDown. The empty body keeps it from acting as another click.
void CGlemmickWindow::OnLButtonDblClk(UINT, CPoint) {}

// The first area that claims the point wins: new game, take back, the gags, the sound spots and
// last the board. The first two are closed in a series. A gag or sound spot takes the click even
// with a glass in hand, which then stays held.
void CGlemmickWindow::Click(CPoint point) {
    if (!InSeries() && MakeRect(glmk::kNewGameStrip).PtInRect(point)) {
        if (m_game.Holding())
            PutBack();
        else
            TakeBack();
        SendMessage(WM_COMMAND, IDC_CMD_NEWGAME, 0);
        return;
    }
    if (!InSeries() && MakeRect(glmk::kTakeBackArea).PtInRect(point)) {
        if (m_game.Holding())
            PutBack();
        else
            TakeBack();
        return;
    }
    {
        CClientDC dc(this);
        if (Gag(&dc, point)) return;
    }
    if (SoundSpot(point)) return;
    if (m_game.Holding())
        Drop(point);
    else
        PickUp(point);
}

void CGlemmickWindow::OnMouseMove(UINT, CPoint point) {
    SetArrowCursor();
    if (!m_pHeld || !m_game.Holding() || IsBusy()) return;
    CClientDC dc(this);
    // The hot spot is subtracted so that the same point of the glass stays under the mouse
    // wherever it is moved.
    m_pHeld->PaintSprite(&dc, point.x - glmk::kHeldHotSpot.x, point.y - glmk::kHeldHotSpot.y);
}

void CGlemmickWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar != VK_F1 && nChar != VK_F2) {
        CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    SendMessage(WM_COMMAND, nChar == VK_F1 ? IDC_CMD_RULES : IDC_OPTIONS_BUTTON, 0);
    // The command is sent, so the rules or the menu have already run, and the window may have been
    // closed meanwhile.
    if (!m_hWnd) return;
    ShowButton(FALSE);
    m_bMenuOpen = FALSE;
}

void CGlemmickWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        // With the chain flushed, a paint that arrives before the posted close draws no cell
        // sprites.
        CSprite::FlushSpriteChain();
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

void CGlemmickWindow::OnActivateApp(BOOL bActive, HTASK) { m_bActive = bActive; }

// ---- the tavern's gags ----------------------------------------------------------------------

// A strip painted cel by cel at its place, with its sound (with the effects
// on) started after paint nSoundAfter (0: before the first); the pause after
// paint i is nPause - i x nPauseStep ms. The last cel stays on the screen
// until the next repaint.
void CGlemmickWindow::PlayAnimation(CDC* pDC, const Animation& a) {
    if (CSound::WaitWaveSounds()) return;  // a close came meanwhile: it ends the game
    sndPlaySound(nullptr, 0);
    CModalGuard busy(this);
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite) return;
    if (!pSprite->LoadCels(pDC, GetString(a.nStrip), a.gag.cels)) {
        delete pSprite;
        return;
    }
    if (Palette()) pSprite->SharePalette(Palette());
    pSprite->SetMasked(FALSE);
    if (a.nFirstCel >= 0) pSprite->SetCel(a.nFirstCel);
    CSound* pSound = EffectsOn() ? new (std::nothrow) CSound(this, ModuleString(a.nSound),
                                                             SOUND_QUEUE | SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH)
                                 : nullptr;
    // Starts the sound at most once, since the pointer is cleared after the first call. The sound
    // may delete itself, so its ID is read beforehand; after a failed start it is deleted here
    // only if FindSound still knows the same object.
    auto start = [&pSound]() {
        if (!pSound) return;
        WORD wID = pSound->GetID();
        if (!pSound->StartSound() && CSound::FindSound(wID) == pSound) delete pSound;
        pSound = nullptr;
    };
    if (a.nSoundAfter == 0) start();
    for (int i = 0; i < a.gag.cels; ++i) {
        pSprite->PaintSprite(pDC, a.gag.at.x, a.gag.at.y);
        // The dart, with pause 80 and step 1, waits 80, 79, 78 ms and so on. The product i x
        // nPauseStep must not exceed nPause, because a negative result cast to DWORD would become
        // an enormous wait.
        PauseMs(DWORD(a.nPause - i * a.nPauseStep));
        if (i + 1 == a.nSoundAfter) start();
    }
    // Does nothing if the sound has been started. If the strip had fewer cels than nSoundAfter,
    // the sound starts here, so the object is not left without an owner.
    start();
    delete pSprite;
}

BOOL CGlemmickWindow::Gag(CDC* pDC, CPoint point) {
    // The dart: 80 - i ms after paint i, its sound after the first; the keg
    // from its cel 10, 115 ms; the stool 55 ms.
    const Animation anims[] = {
        {glmk::kDart, IDS_DART, IDS_DARTSOUND, -1, 1, 80, 1},
        {glmk::kKeg, IDS_KEG, IDS_KEGSOUND, glmk::kKegStartCel, 0, 115, 0},
        {glmk::kStool, IDS_STOOL, IDS_STOOLSOUND, -1, 0, 55, 0},
    };
    for (const Animation& a : anims) {
        if (!MakeRect(a.gag.spot).PtInRect(point)) continue;
        PlayAnimation(pDC, a);
        // The click is used up even if the animation could not be loaded or a close cut it short.
        return TRUE;
    }
    return FALSE;
}

BOOL CGlemmickWindow::SoundSpot(CPoint point) {
    // With the effects off the spots claim nothing, and the click goes on to the board.
    if (!EffectsOn()) return FALSE;
    const struct {
        const LayoutRect& r;
        UINT nSound;
    } spots[] = {
        {glmk::kRowboatSpot, IDS_ROWBOAT},   {glmk::kAnchorsSpot, IDS_ANCHORS},  {glmk::kTavernSpot, IDS_TAVERN},
        {glmk::kFriNightSpot, IDS_FRINIGHT}, {glmk::kStockingSpot, IDS_STNICMSG}, {glmk::kBellSpot, IDS_STNICMSG},
    };
    for (const auto& s : spots) {
        if (!MakeRect(s.r).PtInRect(point)) continue;
        if (CSound::WaitWaveSounds()) return TRUE;
        sndPlaySound(nullptr, 0);
        PlayEffectAlways(this, s.nSound);
        return TRUE;
    }
    return FALSE;
}

// ---- commands, menu and music ---------------------------------------------------------------

void CGlemmickWindow::ShowButton(BOOL bPressed) {
    // BM_SETSTATE changes only how the button looks; it sends no click, so no command comes back
    // from here.
    if (m_pButton && m_pButton->GetSafeHwnd()) m_pButton->SendMessage(BM_SETSTATE, bPressed ? 1 : 0);
}

BOOL CGlemmickWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    // In the 16-bit layout the high word of lParam is the notification code, and BN_CLICKED is 0.
    // A real click on the button and the commands sent with lParam 0 therefore pass the same test.
    if (HIWORD(lParam) != 0 || (nID != IDC_CMD_RULES && nID != IDC_OPTIONS_BUTTON && nID != IDC_CMD_NEWGAME))
        return CFrameWnd::OnCommand(wParam, lParam);
    // The glass goes back first, so that no dialog or new board starts with one still in hand.
    PutBack();
    if (nID == IDC_CMD_RULES) {
        m_bMenuOpen = TRUE;
        ShowButton(TRUE);
        ShowRules(ModuleString(IDS_RULES), IDS_NARRATION);
    } else if (nID == IDC_OPTIONS_BUTTON) {
        RunMenu();
    } else if (!InSeries()) {
        NewBoard();
        Invalidate(FALSE);
    }
    if (m_hWnd) SetFocus();
    return TRUE;
}

void CGlemmickWindow::RunMenu() {
    ShowButton(TRUE);
    // A second command while the menu is open stops here, so the menu cannot be opened on top of
    // itself.
    if (m_bMenuOpen) return;
    m_bMenuOpen = TRUE;
    int nResult;
    {
        CModalGuard modal(this);
        CGlemmickMenu menu(this, Palette(), Info(), &m_game, ModuleString(IDS_RULES),
                           EffectsOn() ? ModuleString(IDS_NARRATION) : nullptr);
        nResult = menu.DoModal();
    }
    if (!m_hWnd) return;
    if (nResult == GLMK_MENU_QUIT) {
        PostMessage(WM_CLOSE);
    } else {
        ShowButton(FALSE);
        m_bMenuOpen = FALSE;
        // A changed choice is already in m_game, so NewBoard picks it up. Continue and Escape
        // leave the board as it stands.
        if (nResult == GLMK_MENU_NEWGAME || nResult == GLMK_MENU_CHANGED) {
            NewBoard();
            Invalidate(FALSE);
        }
    }
    FollowMusicSetting();
}

void CGlemmickWindow::StartMusic(DWORD dwLoopStart, DWORD dwLoopEnd) {
    // The old pointer is overwritten, so m_pMusic must be null on entry; FollowMusicSetting makes
    // sure of it.
    m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
    if (m_pMusic) m_pMusic->PlayLoopRange(dwLoopStart, dwLoopEnd, 0);
}

void CGlemmickWindow::FollowMusicSetting() {
    if (!MusicOn() && m_pMusic) {
        m_pMusic->Stop();
        delete m_pMusic;
        m_pMusic = nullptr;
    } else if (MusicOn() && !m_pMusic) {
        StartMusic(6370, 33000);
    }
}

// ---- the end --------------------------------------------------------------------------------

void CGlemmickWindow::OnGameClose() {
    // Every sound goes, whatever the music setting: a playing effect must
    // not outlive the window and the library.
    CSound::ClearSounds();
    // The music object is taken to be gone with the other sounds, so the pointer is only cleared;
    // deleting it as well would free it twice.
    m_pMusic = nullptr;
    FreeSprites();
    if (m_pButton) {
        m_pButton->DestroyWindow();
        delete m_pButton;
        // The pointers are cleared after their objects are deleted, because the destructor deletes
        // the same members again.
        m_pButton = nullptr;
    }
    delete m_pBoardArt;
    m_pBoardArt = nullptr;
}

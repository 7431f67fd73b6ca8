// The sea-battle library: the entry RUNSHOAL, the application object and
// the game window with its painting, the dragging of the fish, the shots
// and their animations, the turns, sounds, keys, menu, rules and the end of
// the library. The rules of play are in battle.cpp.
#include "shoal.h"

#include <new>

#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"
#include "shoalres.h"
#include "win16/mmsystem.h"

using namespace shoal;

namespace {

// Runs the sea-battle window from set-up to clean-up. Input handlers turn clicks and drags into
// calls on m_battle, which decides what counts, and the window then paints and sounds the answer.
// A game goes from NewGame through placing (ended by EndPlacing) to alternating turns, with the
// computer's turn started by a WM_COMMAND the window sends to itself. A sprite linked into the
// sprite chain is drawn again by a full repaint and an unlinked one is not, so painting and
// linking go together. The window can be gone after a shot, a notice or the menu, which is why
// m_hWnd is tested before going on.
constexpr int kFishDepth = 192;  // markers (depth 0) are drawn in front of the fish
constexpr DWORD kMusicLoopStart = 2470;
constexpr DWORD kMusicLoopEnd = 32160;
const char kRulesFile[] = "shoal.txt";

BOOL In(const LayoutRect& r, CPoint p) { return r.Contains(p.x, p.y) ? TRUE : FALSE; }
// Cells are numbered row by row from 0, so nCell must lie in 0 to 63. Cell 19 gives row 19 / 8 = 2
// and column 19 % 8 = 3, which is {160, 257} on the player's grid.
LayoutPoint CellPoint(const LayoutPoint (&grid)[kGridRows][kGridCols], int nCell) { return grid[nCell / kGridCols][nCell % kGridCols]; }

// The game window, for the options callback (the dialog takes its palette).
CShoalWindow* pShoalWindow = nullptr;

// RunOptionsMenu hands this to the menu as a plain function, so the game window has to be reached
// through pShoalWindow. With no window it does nothing.
void RunShoalOptions(CWnd* pMenu) {
    if (!pShoalWindow) return;
    CShoalOptionsDialog dialog(pMenu, pShoalWindow->Palette());
    dialog.DoModal();
}

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CShoalApp, theShoalApp, "tkfshoal.dll", TRUE);

TKF_GAME_ENTRY(RUNSHOAL, CShoalWindow);

BEGIN_MESSAGE_MAP(CShoalWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSCHAR()
END_MESSAGE_MAP()

// ---- construction -----------------------------------------------------------------------------

CShoalWindow::CShoalWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    // The result stays 0 unless PlayerWins sets it to 1, so a series game that is lost or closed
    // early reports 0.
    SetGameResult(0);
    // The harbour brings the game's palette; the picture is kept, so a
    // repaint never needs the file again.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    // The window is created even when the background failed to load; that error is kept in nError
    // and reported at the end of the constructor.
    if (!CreateGameWindow("Varnex Games -- Shoalwar", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS, WS_POPUP)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    pShoalWindow = this;
    // The sprites share the palette that came with the background, so they are loaded only when
    // that load succeeded.
    if (nError == ERR_NONE) {
        CClientDC dc(this);
        nError = LoadSprites(&dc);
    }
    if (nError == ERR_NONE) {
        StartMusic();
        srand((unsigned)time(nullptr));
        // Posted, not sent, so the menu opens from the message loop after the constructor has
        // returned. In a series no menu comes up and OnStarted begins the game instead.
        if (!InSeries()) PostMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
    }
    if (nError != ERR_NONE) FailSetup(nError);
}

CShoalWindow::~CShoalWindow() {
    // Cleared only if it still points to this window, so a newer window's pointer is not lost.
    if (pShoalWindow == this) pShoalWindow = nullptr;
}

ERROR_CODE CShoalWindow::LoadSprites(CDC* pDC) {
    // A sprite of one bitmap resource, in the game's palette.
    auto make = [&](CSprite*& pSprite, int nId, BOOL bMasked, int nDepth) -> ERROR_CODE {
        // The member takes the sprite before anything can fail, so a half-loaded one is still
        // owned by the window and deleted in OnGameClose.
        pSprite = new (std::nothrow) CSprite;
        if (!pSprite) return ERR_MEMORY;
        pSprite->SharePalette(Palette());
        if (!pSprite->LoadResourceSprite(pDC, nId)) return ERR_UNKNOWN;
        pSprite->SetMasked(bMasked);
        pSprite->SetZOrder(nDepth);
        return ERR_NONE;
    };
    // The first error stops all the later loads and is the one returned. Members not reached stay
    // null, which is why other methods test them before use.
    ERROR_CODE nError = make(m_pOptionsButton, IDB_OPTIONS, TRUE, 0);
    if (nError == ERR_NONE) nError = make(m_pHitMarker, IDB_HIT_MARKER, TRUE, 0);
    if (nError == ERR_NONE) nError = make(m_pMissMarker, IDB_MISS_MARKER, TRUE, 0);
    if (nError == ERR_NONE) nError = make(m_pToken, IDB_TOKEN, TRUE, 0);
    // The turn sign is the one sprite here that is not masked. It sits at the depth of the fish,
    // behind the markers.
    if (nError == ERR_NONE) nError = make(m_pTurnSign, IDB_TURN_SIGN, FALSE, kFishDepth);
    if (nError == ERR_NONE) m_pTurnSign->SetPosition(kTurnSign.x, kTurnSign.y);
    for (int i = 0; i < kFishCount && nError == ERR_NONE; ++i) {
        // The bitmap ids of the lying, turned and computer's fish must each run in fish order
        // without gaps: fish 2 loads IDB_FISH_LYING + 2.
        nError = make(m_pFish[i][0], IDB_FISH_LYING + i, TRUE, kFishDepth);
        if (nError == ERR_NONE) nError = make(m_pFish[i][1], IDB_FISH_TURNED + i, TRUE, kFishDepth);
    }
    for (int i = 0; i < kFishCount && nError == ERR_NONE; ++i) {
        nError = make(m_pComputerFish[i], IDB_COMPUTER_FISH + i, TRUE, 0);
        if (nError == ERR_NONE) m_pComputerFish[i]->SetPosition(kSunkFish[i].x, kSunkFish[i].y);
    }
    return nError;
}

void CShoalWindow::OnStarted() {
    // A series game starts straight away; a game played alone waits for a choice in the menu or a
    // click on the new-game strip.
    if (InSeries()) NewGame();
}

// ---- painting ---------------------------------------------------------------------------------

void CShoalWindow::PaintAll(CDC* pDC) {
    if (SetupFailed()) return;
    // The harbour covers the whole scene, so it comes first; the plaque, the chained sprites and
    // the placing text then go on top of it.
    PaintBackground(pDC);
    // The plaque is not in the sprite chain and needs its own call. It is left out while the menu
    // is open, because RunOptionsMenu has taken it off.
    if (!m_bMenuOpen && m_pOptionsButton) {
        m_pOptionsButton->ClearBackground();
        m_pOptionsButton->PaintSprite(pDC, kOptionsButton.x, kOptionsButton.y);
    }
    // The chain holds what is on the board at this moment: the shown picture of each fish,
    // markers, tokens, sunk fish and the turn sign while it is up.
    for (CSprite* p = CSprite::GetSpriteChain(); p; p = p->GetNextSprite()) {
        CPoint at = p->GetPosition();
        p->ClearBackground();
        p->PaintSprite(pDC, at.x, at.y);
    }
    if (m_pPlacingText) {
        m_pPlacingText->DisplayText(pDC, "Click here when done", 12, 400, PALETTERGB(0, 0, 0));
    }
}

void CShoalWindow::PaintFish(CDC* pDC, int nFish) {
    CSprite* pShown = m_pFish[nFish][m_battle.FishTurned(nFish) ? 1 : 0];
    CSprite* pOther = m_pFish[nFish][m_battle.FishTurned(nFish) ? 0 : 1];
    // After a turn the picture of the old direction is still linked. It is taken off first, so
    // that one picture of a fish is in the chain, not two.
    if (pOther->IsLinked()) {
        pOther->EraseSprite(pDC);
        pOther->UnlinkSprite();
    }
    // The held fish is drawn in front of everything.
    int nDepth = m_battle.HeldFish() == nFish ? 0 : kFishDepth;
    // Set at every paint, so the first paint after a drop puts the fish back from depth 0 to
    // kFishDepth, behind the markers.
    pShown->SetZOrder(nDepth);
    if (!pShown->IsLinked()) pShown->LinkSprite();
    LayoutPoint at = m_battle.FishPlace(nFish);
    pShown->PaintSprite(pDC, at.x, at.y);
}

// ---- a game -----------------------------------------------------------------------------------

void CShoalWindow::ReadSettings() {
    // A series dictates the skill; otherwise the INI file decides, with the hardest level and the
    // computer first when the keys are missing. NewGame calls this each time, so changed options
    // count from the next game on.
    if (InSeries()) {
        m_battle.ApplySkill(Info()->nSkill);
    } else {
        m_battle.ApplySettings((int)GetPrivateProfileInt("ShoalWar", "DifficultyLevel", DIFFICULTY_HEFTY, "TOSKFENK.INI"),
                               (int)GetPrivateProfileInt("ShoalWar", "UserGoesFirst", 0, "TOSKFENK.INI"));
    }
}

void CShoalWindow::ResetGame() {
    // A null sound name stops the wave sound that is still playing.
    if (EffectsOn()) sndPlaySound(nullptr, 0);
    // A game can be reset in the middle of a drag, when the cursor is still hidden.
    ShowCursorAgain();
    m_bPaused = FALSE;
    m_battle.Reset();
    CClientDC dc(this);
    // The pictures are erased while they are still linked, since the erasing works on the chain
    // that is emptied below.
    CSprite::EraseSprites(&dc);
    // The fish, the computer's sunk fish and the turn sign stay the
    // window's; the markers and tokens are let go with the chain.
    for (int i = 0; i < kFishCount; ++i) {
        for (CSprite* p : {m_pFish[i][0], m_pFish[i][1], m_pComputerFish[i]})
            if (p && p->IsLinked()) p->UnlinkSprite();
    }
    if (m_pTurnSign && m_pTurnSign->IsLinked()) m_pTurnSign->UnlinkSprite();
    CSprite::FlushSpriteChain();
    // The flush has already let go of the tokens, so the pointers are only forgotten here;
    // deleting them as well would free them twice. The count must go to 0 with them, or
    // PutUpTokens would begin at a later slot in the next game.
    for (CSprite*& p : m_pTokens) p = nullptr;
    m_nTokens = 0;
}

void CShoalWindow::NewGame() {
    ReadSettings();
    // The board is cleared before the battle starts anew, because the reset also resets m_battle.
    ResetGame();
    m_battle.NewGame();
    CClientDC dc(this);
    for (int i = 0; i < kFishCount; ++i) PaintFish(&dc, i);
    // The text is still there when a new game is asked for during placing, as ResetGame does not
    // touch it.
    if (m_pPlacingText) {
        m_pPlacingText->RestoreBackground(&dc);
        delete m_pPlacingText;
    }
    CRect rText = MakeRect(kDoneText);
    m_pPlacingText = new (std::nothrow) CText(&dc, Palette(), &rText, JUSTIFY_CENTER);
    if (!m_pPlacingText) {
        ShowFatalError(ErrorText(ERR_MEMORY));
        return;
    }
    m_pPlacingText->DisplayText(&dc, "Click here when done", 12, 400, PALETTERGB(0, 0, 0));
}

// ---- input ------------------------------------------------------------------------------------

void CShoalWindow::OnLButtonDown(UINT, CPoint point) { Click(point); }

// The class asks for double clicks: a quick second click is a click too (a
// pick-up or a shot would be lost otherwise).
void CShoalWindow::OnLButtonDblClk(UINT, CPoint point) { Click(point); }

// TRUE means the click is used up. With effects off the answer is FALSE and Click goes on as if
// the scene had no hot spots.
BOOL CShoalWindow::SceneSound(CPoint point) {
    if (!EffectsOn()) return FALSE;
    const struct {
        const LayoutRect& box;
        UINT nId;
    } scenes[] = {{kSceneWindow, IDS_WINDOW}, {kSceneFoghorn, IDS_FOGHORN}, {kSceneAnchors, IDS_ANCHORS},
                  {kSceneRowboat, IDS_ROWBOAT}};
    // The four boxes do not overlap, so their order does not matter. They all end above y = 202,
    // where the computer's grid area begins, so they cannot swallow a shot.
    for (const auto& s : scenes)
        if (In(s.box, point)) {
            // Played asynchronously, so the click returns at once.
            sndPlaySound(ModuleString(s.nId), SND_ASYNC);
            return TRUE;
        }
    return FALSE;
}

// The order of the tests decides what a click means: plaque, new-game strip, scene sounds, the
// done area, then placing or shooting. Each match returns, so a click has one effect.
void CShoalWindow::Click(CPoint point) {
    if (IsBusy()) return;
    // The plaque covers x from 250 to 250 + 140 = 390 and y from 0 to 23.
    const LayoutRect plaque{kOptionsButton.x, kOptionsButton.y, kOptionsButton.x + kOptionsButtonWidth,
                            kOptionsButton.y + kOptionsButtonHeight};
    if (plaque.Contains(point.x, point.y)) {
        // While a fish is held the menu stays shut, but the click is still used up.
        if (m_battle.HeldFish() < 0) SendMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
        return;
    }
    if (In(kNewGameStrip, point)) {
        // A series allows no restart, so there the strip takes the click and does nothing.
        if (!InSeries()) NewGame();
        return;
    }
    if (SceneSound(point)) return;
    CClientDC dc(this);
    // Placing can be ended only with no fish in the hand.
    if (In(kDoneArea, point) && m_battle.Placing() && m_battle.HeldFish() < 0) {
        EndPlacing(&dc);
        return;
    }
    if (m_battle.Placing()) {
        if (m_battle.HeldFish() < 0) {
            // A negative number means that no fish lies under the point.
            int nFish = m_battle.PickUp(point.x, point.y);
            if (nFish >= 0) {
                // Taken off and put back in front of everything.
                m_pFish[nFish][m_battle.FishTurned(nFish) ? 1 : 0]->EraseSprite(&dc);
                PaintFish(&dc, nFish);
            }
        }
        return;
    }
    if (m_battle.Shooting() && !m_bPaused && m_battle.PlayerTurn()) {
        PlayerShot(&dc, point);
        // The shot may have closed the window, won the battle, which resets it, or left the player
        // with more shots. Only when none of these holds is the computer's turn run, and it is
        // over before SendMessage returns.
        if (m_hWnd && m_battle.Shooting() && !m_battle.PlayerTurn()) SendMessage(WM_COMMAND, IDC_COMPUTER_TURN, 0);
        return;
    }
    // Reached when the player may neither place nor shoot. Before a game has begun, a click
    // elsewhere than the done area stays silent.
    if (In(kDoneArea, point) || (m_battle.Shooting() && !m_bPaused)) PlayEffect(IDS_INVALID);
}

void CShoalWindow::OnLButtonUp(UINT, CPoint point) {
    if (IsBusy() || m_battle.HeldFish() < 0) return;
    // The battle chooses the resting place and lets go of the fish, so the repaint below must come
    // after it to show the new place and depth.
    PlaceResult r = m_battle.Drop(point.x, point.y);
    PlayEffect(IDS_PUTFISH);
    CClientDC dc(this);
    PaintFish(&dc, r.nFish);
    ShowCursorAgain();
}

void CShoalWindow::OnRButtonDown(UINT, CPoint point) {
    if (IsBusy() || !m_battle.Placing()) return;
    PlaceResult r = m_battle.TurnAt(point.x, point.y);
    // Nothing was turned, so there is no sound and no repaint.
    if (!r.bTurnChanged) return;
    PlayEffect(IDS_TURNFISH);
    CClientDC dc(this);
    PaintFish(&dc, r.nFish);
}

void CShoalWindow::OnMouseMove(UINT, CPoint point) {
    if (m_battle.Placing() && m_battle.HeldFish() >= 0) {
        // The cursor is hidden once for the whole drag, not at every move.
        if (!m_bCursorHidden) {
            ::ShowCursor(FALSE);
            m_bCursorHidden = TRUE;
        }
        // The battle moves the fish first; PaintFish then asks it for the new place.
        m_battle.MoveHeld(point.x, point.y);
        CClientDC dc(this);
        PaintFish(&dc, m_battle.HeldFish());
        return;
    }
    SetArrowCursor();
}

// ShowCursor keeps a count, so each hiding must be matched by exactly one showing. m_bCursorHidden
// guarantees that, however often this is called.
void CShoalWindow::ShowCursorAgain() {
    if (!m_bCursorHidden) return;
    ::ShowCursor(TRUE);
    m_bCursorHidden = FALSE;
}

void CShoalWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        ShowRules();
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CShoalWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        // Posted, so this handler finishes before the window is destroyed.
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CShoalWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Alt is bit 13 of the key data's high word.
    if ((nChar == 'q' || nChar == 'Q') && (nFlags & 0x2000)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

BOOL CShoalWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The window's own commands carry an lParam of 0 and pass this test; other messages go to the
    // frame.
    if (HIWORD(lParam) == 0) {
        // The plaque, F2 and the constructor all open the menu through this one command.
        if (LOWORD(wParam) == IDC_OPTIONS_MENU) {
            RunOptionsMenu();
            // The menu may have ended with the window closed.
            if (m_hWnd) SetFocus();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_COMPUTER_TURN) {
            ComputerTurn();
            return TRUE;
        }
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

// ---- turns ------------------------------------------------------------------------------------

void CShoalWindow::EndPlacing(CDC* pDC) {
    if (!m_battle.EndPlacing()) return;  // a fish still waits above the grid
    // The text is removed only once the battle has accepted the placing; if a fish still waits, it
    // stays up.
    if (m_pPlacingText) {
        m_pPlacingText->RestoreBackground(pDC);
        delete m_pPlacingText;
        m_pPlacingText = nullptr;
    }
    for (int i = 0; i < kFishCount; ++i) PaintFish(pDC, i);
    // The settings read in NewGame decide who begins. If it is the computer, its whole turn runs
    // inside this call and ends by starting the player's.
    if (!m_battle.PlayerTurn())
        SendMessage(WM_COMMAND, IDC_COMPUTER_TURN, 0);
    else
        StartPlayerTurn(pDC);
}

void CShoalWindow::ShowTurnSign(CDC* pDC) {
    if (!m_pTurnSign) return;
    // Linked so that a repaint during the announcement draws it again.
    if (!m_pTurnSign->IsLinked()) m_pTurnSign->LinkSprite();
    m_pTurnSign->PaintSprite(pDC, kTurnSign.x, kTurnSign.y);
}

void CShoalWindow::HideTurnSign(CDC* pDC) {
    if (!m_pTurnSign || !m_pTurnSign->IsLinked()) return;
    m_pTurnSign->EraseSprite(pDC);
    m_pTurnSign->UnlinkSprite();
}

void CShoalWindow::PutUpTokens(CDC* pDC) {
    // Only missing tokens are added. With 1 up and 3 shots left, slots 1 and 2 are filled. The
    // count grows with each token, so it stays right if a copy fails halfway.
    for (int i = m_nTokens; i < m_battle.ShotsLeft() && i < kFishCount; ++i) {
        CSprite* p = m_pToken ? m_pToken->DuplicateSprite(pDC) : nullptr;
        if (!p) {
            ShowFatalError(ErrorText(ERR_MEMORY));
            return;
        }
        p->LinkSprite();
        p->PaintSprite(pDC, kShotToken[i].x, kShotToken[i].y);
        m_pTokens[i] = p;
        m_nTokens = i + 1;
    }
}

void CShoalWindow::TakeDownToken(CDC* pDC) {
    // Tokens leave from the last slot: with 3 up, the one in slot 2 at x = 440 goes first. Each is
    // a copy of its own, so it is erased, unlinked and then deleted; deleting it while linked
    // would leave a dead sprite in the chain.
    if (m_nTokens <= 0) return;
    CSprite* p = m_pTokens[--m_nTokens];
    m_pTokens[m_nTokens] = nullptr;
    if (!p) return;
    p->EraseSprite(pDC);
    p->UnlinkSprite();
    delete p;
}

void CShoalWindow::StartPlayerTurn(CDC* pDC) {
    ShowTurnSign(pDC);
    // The low bit of rand() picks one of two announcements.
    if (m_battle.BothSidesAboveTwo()) PlayEffect((rand() & 1) ? IDS_YOUGO2 : IDS_YOUGO1, TRUE);
    if (!m_hWnd) return;
    PutUpTokens(pDC);
    HideTurnSign(pDC);
}

// Throws away keys and mouse messages that piled up for this thread's windows, so clicks made
// during the computer's salvo do not become shots in the player's turn.
void CShoalWindow::DropQueuedInput() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}

void CShoalWindow::ComputerTurn() {
    if (!m_battle.Shooting()) return;
    CClientDC dc(this);
    ShowTurnSign(&dc);
    if (m_battle.BothSidesAboveTwo()) PlayEffect((rand() & 1) ? IDS_IGO2 : IDS_IGO1, TRUE);
    BeginWaitCursor();
    // The salvo is counted now: one shot per fish the computer has afloat.
    const int nShots = m_battle.BeginComputerTurn();
    // The count is fixed, but each round checks again. If the second of 3 shots ends the battle,
    // the third is skipped.
    for (int i = 0; i < nShots && m_hWnd; ++i)
        if (m_battle.Shooting() && !m_bPaused) ComputerShot(&dc);
    if (!m_hWnd) return;
    // The turn is handed over only after the whole salvo, and the queue is emptied before the
    // player can act.
    m_battle.EndComputerTurn();
    DropQueuedInput();
    EndWaitCursor();
    // A lost battle has been reset by now, so no new turn starts.
    if (m_battle.Shooting()) StartPlayerTurn(&dc);
}

// ---- shots ------------------------------------------------------------------------------------

void CShoalWindow::Animate(CDC* pDC, BOOL bHit, LayoutPoint at) {
    // The strip is loaded for each shot and deleted afterwards; only the marker stays on the
    // board.
    CSprite* pStrip = new (std::nothrow) CSprite;
    if (!pStrip) {
        ShowFatalError(ErrorText(ERR_MEMORY));
    } else {
        pStrip->SharePalette(Palette());
        if (pStrip->LoadResourceCels(pDC, bHit ? IDB_HIT_STRIP : IDB_MISS_STRIP, bHit ? kHitCels : kMissCels)) {
            pStrip->SetMasked(TRUE);
            // One paint and one pause per cel: a hit takes about 10 x 100 ms = 1 second, a miss
            // about 1.4 seconds.
            for (int k = 0; k < pStrip->GetCelCount(); ++k) {
                pStrip->PaintSprite(pDC, at.x, at.y);
                PauseMs(kAnimationPauseMs);
            }
            // The strip is taken off before the marker is painted on the same spot.
            pStrip->EraseSprite(pDC);
        } else {
            ShowFatalError(ErrorText(ERR_UNKNOWN));
        }
        delete pStrip;
    }
    if (!m_hWnd) return;
    // The marker stays for the rest of the battle.
    CSprite* pTemplate = bHit ? m_pHitMarker : m_pMissMarker;
    // Each shot gets its own copy of the marker. The chain keeps it until ResetGame flushes the
    // chain.
    CSprite* pMarker = pTemplate ? pTemplate->DuplicateSprite(pDC) : nullptr;
    if (!pMarker) {
        ShowFatalError(ErrorText(ERR_MEMORY));
        return;
    }
    pMarker->SetZOrder(0);
    pMarker->LinkSprite();
    pMarker->PaintSprite(pDC, at.x, at.y);
}

// Either side's shot that counted: the shot's sound, then the hit or miss
// with its sound, animation and marker at the cell. TRUE when it sank a
// fish (and the window is still there).
BOOL CShoalWindow::ShotLands(CDC* pDC, const ShotResult& r, LayoutPoint at) {
    PlayEffect(IDS_SHOOT, TRUE);
    const BOOL bHit = r.kind != SHOT_MISS;
    PlayEffect(bHit ? IDS_HIT : IDS_MISS);
    Animate(pDC, bHit, at);
    // FALSE for a closed window makes both callers return without touching it.
    return m_hWnd && r.kind == SHOT_SUNK;
}

void CShoalWindow::PlayerShot(CDC* pDC, CPoint point) {
    ShotResult r = m_battle.PlayerShot(CShoalBattle::ComputerCellAt(point.x, point.y));
    // A refused shot costs nothing: no token is taken down and the turn does not move on.
    if (r.kind == SHOT_REFUSED) {
        PlayEffect(IDS_INVALID);
        return;
    }
    TakeDownToken(pDC);
    if (!ShotLands(pDC, r, CellPoint(kComputerCell, r.nCell))) return;
    // The sounds follow the fish numbers, so their string ids must be consecutive from
    // IDS_SANK_FISH0.
    PlayEffect(IDS_SANK_FISH0 + r.nFish, TRUE);
    CSprite* pSunk = m_pComputerFish[r.nFish];
    if (pSunk && !pSunk->IsLinked()) {
        // Linked so that the sunk fish is drawn again at every repaint until the reset.
        pSunk->LinkSprite();
        pSunk->PaintSprite(pDC, kSunkFish[r.nFish].x, kSunkFish[r.nFish].y);
    }
    // Comes last, so the final fish is shown and heard before the notice.
    if (r.bBattleOver) PlayerWins();
}

void CShoalWindow::ComputerShot(CDC* pDC) {
    ShotResult r = m_battle.ComputerShot();
    // A miss or a plain hit ends here; the lines below are for a sunk fish.
    if (r.kind == SHOT_REFUSED || !ShotLands(pDC, r, CellPoint(kPlayerCell, r.nCell))) return;
    PlayEffect(IDS_SINKFISH, TRUE);
    if (r.bBattleOver) PlayerLoses();
}

void CShoalWindow::PlayerWins() {
    // While the notice is up, clicks on the grid fire no shots. ResetGame clears the flag again.
    m_bPaused = TRUE;
    PlayEffect(IDS_FANFARE);
    {
        // The block ends the notice and its guard before the board is reset.
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Game over.", "You win!");
    }
    ResetGame();
    if (InSeries()) {
        // The result is set before the close message is posted, so it is in place when the window
        // ends.
        SetGameResult(1);
        PostMessage(WM_CLOSE);
    }
}

void CShoalWindow::PlayerLoses() {
    m_bPaused = TRUE;
    PlayEffect(IDS_SOSORRY, TRUE);
    {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Game over.", "You have lost!");
    }
    ResetGame();
    // The result keeps the 0 from the constructor, which stands for a loss.
    if (InSeries()) PostMessage(WM_CLOSE);
}

// ---- menu, rules and music --------------------------------------------------------------------

void CShoalWindow::RunOptionsMenu() {
    // The command can arrive again while the menu is up; a second menu must not open.
    if (m_bMenuOpen) return;
    GameMenu menu;
    // With no game being placed or fought there is nothing to return to.
    if (!m_battle.Shooting() && !m_battle.Placing()) menu.nFlags |= NORETURN;
    if (InSeries()) menu.nFlags |= NONEWGAME | NOOPTIONS;
    menu.pOptions = RunShoalOptions;
    menu.pszRulesFile = kRulesFile;
    menu.nNarrationId = IDS_NARRATION;
    menu.bWaitEffects = TRUE;
    m_bPaused = TRUE;
    // Set before the plaque is erased, so a repaint under the menu does not bring it back.
    m_bMenuOpen = TRUE;
    if (m_pOptionsButton) {
        CClientDC dc(this);
        m_pOptionsButton->EraseSprite(&dc);
    }
    int nResult = RunGameMenu(menu);
    // The window may have been closed while the menu was up, and nothing below may then touch it.
    if (!m_hWnd) return;
    if (nResult == IDC_QUIT)
        PostMessage(WM_CLOSE);
    else if (nResult == IDC_NEWGAME && !InSeries())
        NewGame();
    if (m_pOptionsButton) {
        CClientDC dc(this);
        m_pOptionsButton->PaintSprite(&dc, kOptionsButton.x, kOptionsButton.y);
    }
    m_bMenuOpen = FALSE;
    m_bPaused = FALSE;
    // Music may have been switched on or off while the menu was open.
    UpdateMusic();
}

void CShoalWindow::ShowRules() {
    m_bPaused = TRUE;
    // The class name is needed: this method hides the one of the base class.
    CGameWindow::ShowRules(kRulesFile, IDS_NARRATION);
    m_bPaused = FALSE;
}

void CShoalWindow::OnRulesOpening() {
    CClientDC dc(this);
    PaintAll(&dc);
}

void CShoalWindow::StartMusic() {
    if (!MusicOn()) return;
    // The sound object is made once and used again. If it cannot be made, the game simply runs
    // without music.
    if (!m_pMusic) m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
    if (m_pMusic) m_pMusic->PlayLoopRange(kMusicLoopStart, kMusicLoopEnd, 0);
}

void CShoalWindow::UpdateMusic() {
    if (!MusicOn()) {
        if (m_pMusic) {
            m_pMusic->Stop();
            delete m_pMusic;
            m_pMusic = nullptr;
        }
    } else if (!m_pMusic) {
        // Started only when there is no music yet, so a tune already playing is not begun afresh.
        StartMusic();
    }
}

// ---- the end ----------------------------------------------------------------------------------

void CShoalWindow::OnGameClose() {
    // Must come first: it unlinks the fish and the turn sign, so the deletes below leave no dead
    // sprites in the chain.
    ResetGame();
    delete m_pMusic;
    m_pMusic = nullptr;
    CSound::ClearSounds();
    if (m_pPlacingText) {
        delete m_pPlacingText;
        m_pPlacingText = nullptr;
    }
    for (int i = 0; i < kFishCount; ++i) {
        delete m_pFish[i][0];
        delete m_pFish[i][1];
        delete m_pComputerFish[i];
        // Pointers are nulled after deletion, as ResetGame and the painting test them for null.
        m_pFish[i][0] = m_pFish[i][1] = m_pComputerFish[i] = nullptr;
    }
    for (CSprite** pp : {&m_pHitMarker, &m_pMissMarker, &m_pToken, &m_pTurnSign, &m_pOptionsButton}) {
        delete *pp;
        *pp = nullptr;
    }
}

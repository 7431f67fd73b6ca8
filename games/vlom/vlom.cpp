// The dice-and-doors library: the entry RUNVLOM, the application object and
// the game window with its painting, sounds, keys, menu, rules and the
// hidden gags of the hall. The rules of play are in doors.cpp.
#include "vlom.h"

#include <cstdio>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "vlomlayout.h"
#include "vlomres.h"

namespace {

const CRect rNewGameStrip = MakeRect(vlom::kNewGameStrip);
const CRect rLeftDie = MakeRect(vlom::kLeftDie);
const CRect rRightDie = MakeRect(vlom::kRightDie);
// Valid for n from 1 to 9 only: the table starts at index 0, so door 1 is entry 0 and door 9 is
// entry 8.
CRect DoorRect(int n) { return MakeRect(vlom::kDoorRect[n - 1]); }

constexpr int kDoorCels = 5;
constexpr int kLeftRollCels = 12;
constexpr int kRightRollCels = 11;
const char kRulesFile[] = ".\\vloma.txt";

const CPoint ptDiceKey = MakePoint(vlom::kDiceKey);
const CPoint ptDiceKeyOneDie = MakePoint(vlom::kDiceKeyOneDie);

// The rolling dice's paths.
const POINT ptLeftPath[11] = {{442, 395}, {400, 340}, {384, 323}, {365, 323}, {346, 379}, {310, 372},
                              {264, 336}, {242, 365}, {235, 365}, {235, 347}, {236, 344}};
// One point shorter than the left path: RollDice puts the left die on its first point beforehand,
// then moves both dice once per step, so ten steps use eleven left points and ten right ones.
const POINT ptRightPath[10] = {{595, 374}, {571, 353}, {527, 324}, {480, 334}, {442, 387},
                               {398, 342}, {373, 349}, {356, 376}, {341, 357}, {337, 346}};
const POINT ptLeftRest = {234, 344};
const POINT ptRightRest = {336, 345};

BYTE ThrowDie() { return (BYTE)DieFromRand(rand()); }

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CDoorsApp, theDoorsApp, "tkfvlom.dll", TRUE);

TKF_GAME_ENTRY(RUNVLOM, CDoorsWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDoorsWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_SYSCHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CDoorsWindow::CDoorsWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // The hall's picture brings the game's palette.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    // Everything below needs a window, so a failed creation leaves at once. A background that
    // failed to load does not: its error waits in nError until the end of the constructor.
    if (!CreateGameWindow("Varnex Games -- Vlomarin", CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }

    if (nError == ERR_NONE) {
        nError = CreateOptionsButton(MakeRect(vlom::kOptionsButton), IDC_OPTIONS_BUTTON, IDB_OPTIONS_UP, IDB_OPTIONS_DOWN);
        // Posted, not sent, so the menu opens once messages are being handled and not inside the
        // constructor. A series gets no menu here; OnStarted begins its game.
        if (nError == ERR_NONE && !InSeries()) PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
    }

    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    // These sprites hold no pictures yet; LoadDoorSprite fills each one the first time it is
    // needed. A failed allocation leaves null, which LoadDoorSprite tries to make good.
    for (int n = 1; n <= kDoorCount; ++n) m_pDoorSprite[n] = new (std::nothrow) CSprite;

    if (nError == ERR_NONE) {
        srand((unsigned)timeGetTime());
        if (MusicOn()) {
            m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
            if (m_pMusic) m_pMusic->PlayLoopRange(4000, 31030);
        }
    }

    SetArrowCursor();
    if (nError != ERR_NONE) FailSetup(nError);
}

CDoorsWindow::~CDoorsWindow() {
    // OnGameClose has let everything go; a window that was never created
    // has only its door sprites.
    for (int n = 1; n <= kDoorCount; ++n) delete m_pDoorSprite[n];
}

void CDoorsWindow::OnStarted() {
    if (InSeries()) NewGame();
}

// ---- painting -------------------------------------------------------------------------------

void CDoorsWindow::PaintTable(CDC* pDC) {
    // Without a game in progress the bare hall is the whole picture. Open doors are skipped below,
    // so what shows in their place is the background itself.
    PaintBackground(pDC);
    if (!m_game.InProgress()) return;
    PaintFaces(pDC, FALSE);
    for (int n = 1; n <= kDoorCount; ++n) {
        if (m_game.Door(n) == DOOR_OPEN || !LoadDoorSprite(pDC, n)) continue;
        CSprite* pDoor = m_pDoorSprite[n];
        pDoor->SetCel(pDoor->GetCelCount() - 1);
        pDoor->PaintSprite(pDC, DoorRect(n).left, DoorRect(n).top);
    }
}

// After a throw both faces are painted (the right die's blank one while only
// one die is in play); a repaint of the table leaves the right one out then.
void CDoorsWindow::PaintFaces(CDC* pDC, BOOL bBoth) {
    if (!m_bDiceArt) return;
    if (bBoth || !m_game.OneDie()) {
        // The values 0 to 6 pass through the modulo unchanged; it only keeps the index inside the
        // array. A right die of 0 picks the blank face, which covers the face of an earlier throw.
        CBitmap* pRight = m_pRightFace[m_game.RightDie() % kFaceCount];
        if (pRight) PaintMaskedBitmap(pDC, Palette(), pRight, rRightDie.left, rRightDie.top);
    }
    CBitmap* pLeft = m_pLeftFace[m_game.LeftDie() % kFaceCount];
    if (pLeft) PaintMaskedBitmap(pDC, Palette(), pLeft, rLeftDie.left, rLeftDie.top);
}

void CDoorsWindow::PaintDiceAtRest(CDC* pDC) {
    // m_bDiceArt guards the two roll sprites as well: LoadDiceArt sets it last, so both pointers
    // are valid whenever it is TRUE.
    if (!m_bDiceArt) return;
    m_pLeftRoll->SetCel(m_pLeftRoll->GetCelCount() - 1);
    m_pLeftRoll->PaintSprite(pDC, ptLeftRest.x, ptLeftRest.y);
    if (!m_game.OneDie()) {
        m_pRightRoll->SetCel(m_pRightRoll->GetCelCount() - 1);
        m_pRightRoll->PaintSprite(pDC, ptRightRest.x, ptRightRest.y);
    }
}

// ---- pictures -------------------------------------------------------------------------------

BOOL CDoorsWindow::LoadDoorSprite(CDC* pDC, int n) {
    if (!m_pDoorSprite[n]) m_pDoorSprite[n] = new (std::nothrow) CSprite;
    CSprite* pDoor = m_pDoorSprite[n];
    if (!pDoor) return FALSE;
    // The file names of the doors are consecutive strings: door 1 is id 32 and door 9 is id 40,
    // directly before IDS_DIESTRIP.
    if (!pDoor->m_bLoaded) pDoor->LoadCels(pDC, GetString(IDS_DOOR1 + n - 1), kDoorCels);
    // A picture with any other number of cels counts as missing, so callers can rely on five cels
    // after TRUE.
    return pDoor->m_bLoaded && pDoor->GetCelCount() == kDoorCels;
}

// Every door sprite goes back to "not loaded".
void CDoorsWindow::ResetDoorSprites() {
    for (int n = 1; n <= kDoorCount; ++n) {
        delete m_pDoorSprite[n];
        m_pDoorSprite[n] = new (std::nothrow) CSprite;
    }
}

BOOL CDoorsWindow::LoadDiceArt(CDC* pDC) {
    m_pLeftRoll = new (std::nothrow) CSprite;
    m_pRightRoll = new (std::nothrow) CSprite;
    if (!m_pLeftRoll || !m_pRightRoll) return FALSE;
    m_pLeftRoll->LoadCels(pDC, GetString(IDS_LEFTROLL), kLeftRollCels);
    m_pRightRoll->LoadCels(pDC, GetString(IDS_RIGHTROLL), kRightRollCels);
    if (!m_pLeftRoll->m_bLoaded || !m_pRightRoll->m_bLoaded) return FALSE;
    for (CSprite* pRoll : {m_pLeftRoll, m_pRightRoll}) {
        pRoll->SetMasked(FALSE);
        pRoll->LinkSprite();
    }

    CBitmap* pStrip = LoadBitmapFile(pDC, nullptr, GetString(IDS_DIESTRIP));
    if (!pStrip) return FALSE;
    // The strip has the left faces in its top row and the right faces from y 62 down. Columns are
    // 60 wide above and 58 below, so face 3 is cut at x 180 for the left die and x 174 for the
    // right. The blank right face is slightly smaller than the others.
    m_pLeftFace[0] = CutBitmap(pDC, pStrip, Palette(), 0, 0, 60, 62);
    m_pRightFace[0] = CutBitmap(pDC, pStrip, Palette(), 0, 62, 57, 60);
    for (int k = 1; k < kFaceCount; ++k) {
        m_pLeftFace[k] = CutBitmap(pDC, pStrip, Palette(), 60 * k, 0, 60, 62);
        m_pRightFace[k] = CutBitmap(pDC, pStrip, Palette(), 58 * k, 62, 58, 61);
    }
    // Deleted before the faces are checked, so the strip is released whether or not a cut failed.
    delete pStrip;
    for (int k = 0; k < kFaceCount; ++k)
        if (!m_pLeftFace[k] || !m_pRightFace[k]) return FALSE;
    // Set only when sprites and faces are all there; painting and rolling test this one flag
    // instead of each pointer.
    m_bDiceArt = TRUE;
    return TRUE;
}

// ---- the game -------------------------------------------------------------------------------

void CDoorsWindow::NewGame() {
    // Clearing first means PaintTable below finds no game and wipes the old doors and dice from
    // the table.
    m_game.Clear();
    ResetDoorSprites();
    srand((unsigned)timeGetTime());

    CClientDC dc(this);
    if (!m_bDiceArt) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        BOOL bLoaded = LoadDiceArt(&dc);
        SetArrowCursor();
        if (!bLoaded) {
            // Without the dice pictures no game begins: the return comes before StartGame, so the
            // table stays out of play.
            ShowFatalError(ErrorText(ERR_MEMORY));
            return;
        }
    }

    PaintTable(&dc);
    RollDice();
    int nLeft = ThrowDie();
    int nRight = ThrowDie();
    // The first throw needs no check for being undoable. With nine open doors 2 to 9 are single
    // doors, and 10, 11 and 12 are 9 plus 1, 2 or 3.
    m_game.StartGame(nLeft, nRight);
    PaintFaces(&dc, TRUE);
}

// Shows the roll but does not choose the result: callers draw the values afterwards. It reads
// OneDie, so after a matched throw it must run after CloseThrow, which decides that.
void CDoorsWindow::RollDice() {
    if (!m_bDiceArt) return;
    CClientDC dc(this);
    m_pLeftRoll->EraseSprite(&dc);
    m_pRightRoll->EraseSprite(&dc);
    PlayEffect(IDS_SHAKE);
    m_pLeftRoll->SetCel(-1);
    if (m_game.OneDie()) {
        for (int i = 0; i < 11; ++i) {
            m_pLeftRoll->PaintSprite(&dc, ptLeftPath[i].x, ptLeftPath[i].y);
            // Ten pauses of 22 ms between eleven points, about 220 ms in all; no pause follows the
            // last point.
            if (i < 10) PauseMs(22);
        }
    } else {
        m_pRightRoll->SetCel(-1);
        m_pLeftRoll->PaintSprite(&dc, ptLeftPath[0].x, ptLeftPath[0].y);
        for (int i = 0; i < 10; ++i) {
            // The left die is one path point ahead of the right. The last step, i = 9, puts the
            // left at (236, 344) and the right at (337, 346).
            m_pLeftRoll->PaintSprite(&dc, ptLeftPath[i + 1].x, ptLeftPath[i + 1].y);
            m_pRightRoll->PaintSprite(&dc, ptRightPath[i].x, ptRightPath[i].y);
        }
    }
    if (EffectsOn()) {
        // Cuts off the shaking sound so that the rolling sound can take over.
        CSound::StopWaveSound();
        PlayEffect(IDS_ROLL);
    }
    if (!m_game.OneDie()) {
        m_pRightRoll->SetCel(9);
        m_pRightRoll->PaintSprite(&dc, 337, 346);
    }
}

void CDoorsWindow::DoorClick(CDC* pDC, int n) {
    BOOL bSprite = LoadDoorSprite(pDC, n);
    // The rules decide first and the pictures follow. A door whose sprite failed to load still
    // changes state and sounds; only its animation is skipped.
    DoorMove move = m_game.ClickDoor(n);
    if (move == DOOR_STAYS_SHUT) return;
    if (move == DOOR_REFUSED) {
        PlayEffectAlways(this, IDS_NOPE);
        return;
    }
    CSprite* pDoor = bSprite ? m_pDoorSprite[n] : nullptr;
    if (move == DOOR_CLOSES) {
        PlayEffect(IDS_DOORCLOSE);
        static const int aCels[5] = {3, 2, 1, 0, -1};
        for (int i = 0; i < 5 && pDoor; ++i) {
            // The pause comes before each cel but the first, so the door starts moving at once and
            // closing takes four pauses, 592 ms.
            if (i > 0) PauseMs(148);
            pDoor->SetCel(aCels[i]);
            pDoor->PaintSprite(pDC, DoorRect(n).left, DoorRect(n).top);
        }
    } else {
        PlayEffect(IDS_DOOROPEN);
        // The closing order reversed. Here a pause follows each cel, five in all, so opening takes
        // 810 ms.
        static const int aCels[5] = {-1, 0, 1, 2, 3};
        for (int i = 0; i < 5 && pDoor; ++i) {
            pDoor->SetCel(aCels[i]);
            pDoor->PaintSprite(pDC, DoorRect(n).left, DoorRect(n).top);
            PauseMs(162);
        }
    }
}

void CDoorsWindow::DiceClick(CDC* pDC) {
    if (!m_game.ThrowMatched()) {
        // The doors closed during this throw must add up to it exactly.
        PlayEffectAlways(this, IDS_NOPE, FALSE);
        return;
    }
    for (int n = 1; n <= kDoorCount; ++n) {
        // This loop must run before CloseThrow. That call turns the doors closed now into doors
        // closed earlier, and the test would then find none.
        if (m_game.Door(n) != DOOR_CLOSED_NOW) continue;
        delete m_pDoorSprite[n];
        m_pDoorSprite[n] = new (std::nothrow) CSprite;
    }
    m_game.CloseThrow();

    RollDice();
    int nLeft = ThrowDie();
    // OneDie already holds the answer for this throw, because CloseThrow has just worked it out.
    // The right die is 0 with one die, so Throw() is the left die alone.
    int nRight = m_game.OneDie() ? 0 : ThrowDie();
    ThrowOutcome outcome = m_game.LandThrow(nLeft, nRight);
    PaintFaces(pDC, TRUE);

    if (outcome == THROW_MAKEABLE) return;
    if (outcome == THROW_UNDOABLE) {
        CModalGuard modal(this);
        PlayEffectAlways(this, IDS_SORRY, FALSE);
        char szLine[64];
        FormatThrowsLeft(szLine, m_game.Undoable());
        CNoticeDialog notice(this, Palette(), "Undoable throw!", szLine);
        PaintDiceAtRest(pDC);
        PauseMs(200);
    } else {
        EndLost(pDC);
    }
    // The next throw follows by itself (after a loss the click finds no
    // game and does nothing).
    PostDiceClick();
}

void CDoorsWindow::EndLost(CDC* pDC) {
    CModalGuard modal(this);
    PlayEffect(IDS_SOSORRY);
    { CNoticeDialog lost(this, Palette(), "Game over.", "You have lost!"); }
    PaintDiceAtRest(pDC);
    // With doors 4, 5 and 6 still open the score is 15, and the box shows 30 points out of 45.
    int nScore = m_game.OpenDoorSum();
    SetGameResult(nScore);
    char szLine[64];
    FormatPoints(szLine, nScore);
    { CNoticeDialog score(this, Palette(), "Your score is", szLine); }
    // The game ends only after the boxes are gone: PaintTable draws dice and doors only while a
    // game is in progress, so a repaint behind a box still shows the final position.
    m_game.EndGame();
    if (InSeries()) PostMessage(WM_CLOSE);
}

void CDoorsWindow::PostDiceClick() {
    CPoint pt = m_game.OneDie() ? ptDiceKeyOneDie : ptDiceKey;
    // Posting lets the current click finish before the next throw starts, so a run of undoable
    // throws does not nest DiceClick inside itself. Both points lie inside the left die's
    // rectangle.
    PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void CDoorsWindow::CheckForWin() {
    // The progress test keeps a game that has already ended from being announced again by a later
    // click. The win is found on the click that shuts the last door, without a further dice click.
    if (!m_game.InProgress() || !m_game.IsWon()) return;
    PlayEffect(IDS_APPLAUSE);
    {
        CModalGuard modal(this);
        CNoticeDialog won(this, Palette(), "Game over.", "You have won!");
    }
    SetGameResult(0);
    m_game.EndGame();
    if (InSeries()) PostMessage(WM_CLOSE);
}

// ---- input ----------------------------------------------------------------------------------

void CDoorsWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsBusy()) return;
    CClientDC dc(this);
    BOOL bStrip = rNewGameStrip.PtInRect(point);
    // Hot spots answer before the game does, and both may react to one click. The point (300, 265)
    // lies in the cat's spot and in door 5, so the cat plays and then the door is toggled.
    if (!bStrip) Gags(&dc, point);
    if (bStrip) {
        // In a series the strip does nothing, but the click is still used up by the return below.
        if (!InSeries()) NewGame();
        return;
    }
    if (m_game.InProgress()) {
        int nDoor = 0;
        for (int n = 1; n <= kDoorCount && !nDoor; ++n)
            if (DoorRect(n).PtInRect(point)) nDoor = n;
        if (nDoor)
            DoorClick(&dc, nDoor);
        else if (rLeftDie.PtInRect(point) || (!m_game.OneDie() && rRightDie.PtInRect(point)))
            DiceClick(&dc);
    }
    CheckForWin();
}

void CDoorsWindow::OnRButtonDown(UINT nFlags, CPoint point) {
    if (IsBusy() || !m_game.InProgress()) return;
    for (int n = 1; n <= kDoorCount; ++n) {
        // Opens again all doors closed during this throw by posting a click on the middle of each.
        // The clicks arrive after the loop, so door states do not change while it reads them. The
        // door middles lie above all hot spots of Gags, so no gag is set off.
        if (m_game.Door(n) != DOOR_CLOSED_NOW) continue;
        CPoint pt = DoorRect(n).CenterPoint();
        PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
}

void CDoorsWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CPoint pt;
    if (nChar == VK_F1) {
        ShowRules(kRulesFile, IDS_NARRATION);
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
        return;
    }
    // Keys are turned into clicks and so follow the same checks as the mouse. Virtual key codes of
    // letters are the capitals, with or without Shift. The point lies in the left die, so it also
    // works with one die.
    if (nChar == 'D') {
        pt = ptDiceKey;
    } else if (nChar >= '1' && nChar <= '9') {
        // Key 5 gives x = 87 + 58 * 4 = 319 and y = 187, inside door 5, which spans x 292 to 341.
        pt = MakePoint(vlom::DoorKeyPoint((int)(nChar - '0')));
    } else if (nChar >= VK_NUMPAD1 && nChar <= VK_NUMPAD9) {
        pt = MakePoint(vlom::DoorKeyPoint((int)(nChar - VK_NUMPAD0)));
    } else {
        CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // SendMessage returns only when the click has been fully handled, boxes included, so the
    // window is checked again before the button is released.
    if (m_hWnd) SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void CDoorsWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CDoorsWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

void CDoorsWindow::OnMouseMove(UINT, CPoint) { SetArrowCursor(); }

// ---- the hall's secrets ---------------------------------------------------------------------

void CDoorsWindow::PlayGagAnimation(CDC* pDC, UINT nStrip, int x, int y, int nCels, DWORD dwPause,
                                    BOOL bFatalIfMissing) {
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (pSprite) pSprite->LoadCels(pDC, GetString(nStrip), nCels);
    if (!pSprite || !pSprite->m_bLoaded) {
        delete pSprite;
        if (bFatalIfMissing) ShowFatalError(ErrorText(ERR_MEMORY));
        return;
    }
    for (int i = 0; i < nCels; ++i) {
        pSprite->PaintSprite(pDC, x, y);
        // The loop sets no cel and leaves the stepping to PaintSprite. It holds up the caller for
        // the whole animation: 28 cels at 193 ms make the bottle last about 5.4 seconds.
        PauseMs(dwPause);
    }
    delete pSprite;
}

void CDoorsWindow::Gags(CDC* pDC, CPoint point) {
    if (!EffectsOn()) return;
    // Every hot spot that holds the point answers, one after another.
    if (CRect(40, 260, 79, 275).PtInRect(point)) PlayEffectAlways(this, IDS_EXTRA, TRUE);
    if (CRect(517, 259, 522, 270).PtInRect(point)) PlayEffectAlways(this, IDS_HICCUPS, TRUE);
    if (CRect(169, 268, 231, 279).PtInRect(point)) {
        // Any state but open counts as closed, whether the door was shut in this throw or an
        // earlier one.
        if (m_game.Door(3) != DOOR_OPEN) {
            PlayEffectAlways(this, IDS_GHOST, FALSE);
            PlayGagAnimation(pDC, IDS_BOTTLE, 168, 200, 28, 193, TRUE);
        } else {
            PlayEffectAlways(this, IDS_HICCUPS, TRUE);
        }
    }
    // The first two rectangles overlap, so a click at (125, 270) sounds the footstep for each of
    // them.
    static const CRect rFootprints[3] = {CRect(108, 259, 133, 275), CRect(122, 265, 152, 280),
                                         CRect(575, 260, 609, 270)};
    for (const CRect& r : rFootprints)
        if (r.PtInRect(point)) PlayEffectAlways(this, IDS_FOOTSTEP, TRUE);
    if (CRect(253, 259, 308, 304).PtInRect(point)) {
        PlayEffectAlways(this, IDS_MEOW, FALSE);
        PlayGagAnimation(pDC, m_game.Door(4) != DOOR_OPEN ? IDS_CATCLOSED : IDS_CATOPEN, 224, 215, 10, 202, FALSE);
    }
    if (CRect(363, 254, 389, 342).PtInRect(point)) PlayEffectAlways(this, IDS_HAT, TRUE);
    if (CRect(457, 206, 463, 272).PtInRect(point)) PlayEffectAlways(this, IDS_SINGRAIN, TRUE);
}

// ---- menu and rules -------------------------------------------------------------------------

BOOL CDoorsWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPTIONS_BUTTON && HIWORD(lParam) == 0) {
        OpenOptionsMenu();
        // The menu's choice may have led to the window being closed, so the focus is taken back
        // only if it still exists.
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CDoorsWindow::OpenOptionsMenu() {
    UINT nFlags = NOOPTIONS;
    if (!m_game.InProgress()) nFlags |= NORETURN;
    if (InSeries()) nFlags |= NONEWGAME;
    RunOptionsMenu(nFlags, kRulesFile, IDS_NARRATION);
    // The menu may have changed the music setting, so playing or stopping is brought into line
    // with it afterwards.
    UpdateMusic();
}

void CDoorsWindow::OnMenuChoice(int nResult) {
    if (nResult == IDC_QUIT)
        PostMessage(WM_CLOSE);
    else if (nResult == IDC_NEWGAME && !InSeries())
        NewGame();
}

void CDoorsWindow::UpdateMusic() {
    if (MusicOn()) {
        if (!m_pMusic)
            m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        if (m_pMusic && !m_pMusic->IsPlaying()) m_pMusic->PlayLoopRange(4000, 31030);
    } else if (m_pMusic && m_pMusic->IsPlaying()) {
        // The sound object is kept when music is switched off, so switching it on again only
        // restarts the loop.
        m_pMusic->Stop();
    }
}

// ---- the end --------------------------------------------------------------------------------

void CDoorsWindow::OnGameClose() {
    // The score must be taken before Clear, which opens every door and would make it 45. After a
    // finished game the doors are unchanged, so the same result is set again.
    if (InSeries()) SetGameResult(m_game.OpenDoorSum());

    m_game.Clear();
    CSound::ClearSounds();
    m_pMusic = nullptr;
    for (int k = 0; k < kFaceCount; ++k) {
        delete m_pLeftFace[k];
        delete m_pRightFace[k];
        m_pLeftFace[k] = m_pRightFace[k] = nullptr;
    }
    // Cleared along with the faces, so a late repaint does not reach for deleted pictures.
    m_bDiceArt = FALSE;
    DestroyOptionsButton();
    CClientDC dc(this);
    // Erases and unlinks the sprite before deleting it, then sets the caller's pointer to null
    // through the reference. The destructor deletes the door sprites again, which is harmless only
    // because of that null.
    auto drop = [&dc](CSprite*& pSprite) {
        if (!pSprite) return;
        pSprite->EraseSprite(&dc);
        pSprite->UnlinkSprite();
        delete pSprite;
        pSprite = nullptr;
    };
    for (int n = 1; n <= kDoorCount; ++n) drop(m_pDoorSprite[n]);
    drop(m_pLeftRoll);
    drop(m_pRightRoll);
}

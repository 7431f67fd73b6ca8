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
#include "vlomres.h"
#include "win16/mmsystem.h"

const CRect rNewGameStrip(15, 4, 233, 20);
const CRect rLeftDie(233, 342, 292, 403);
const CRect rRightDie(336, 345, 393, 405);
const CRect rDoor[kDoorCount + 1] = {
    CRect(0, 0, 0, 0),
    CRect(61, 116, 113, 259),  CRect(119, 116, 169, 258), CRect(174, 114, 226, 259),
    CRect(232, 116, 285, 253), CRect(292, 115, 341, 271), CRect(347, 115, 398, 251),
    CRect(404, 114, 456, 271), CRect(464, 114, 516, 270), CRect(522, 114, 573, 270),
};

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr int kDoorCels = 5;
constexpr int kLeftRollCels = 12;
constexpr int kRightRollCels = 11;
const char kRulesFile[] = ".\\vloma.txt";
const char kFatalCaption[] = "Fatal Error!";

// Where a click lands for the keys: the left die, and the middle of door n.
const CPoint ptDiceKey(262, 372);
const CPoint ptDiceKeyOneDie(243, 352);
CPoint DoorKeyPoint(int n) { return CPoint(87 + 58 * (n - 1), 187); }

// The rolling dice's paths.
const POINT ptLeftPath[11] = {{442, 395}, {400, 340}, {384, 323}, {365, 323}, {346, 379}, {310, 372},
                              {264, 336}, {242, 365}, {235, 365}, {235, 347}, {236, 344}};
const POINT ptRightPath[10] = {{595, 374}, {571, 353}, {527, 324}, {480, 334}, {442, 387},
                               {398, 342}, {373, 349}, {356, 376}, {341, 357}, {337, 346}};
const POINT ptLeftRest = {234, 344};
const POINT ptRightRest = {336, 345};

// ---- library-wide state --------------------------------------------------------------------
HWND hParentWnd = nullptr;
GameInfo* pGameInfo = nullptr;
CDoorsWindow* pDoorsWindow = nullptr;

// The one shared buffer that every string of the table is read into.
char szStringBuffer[256];

LPSTR GetString(UINT nID) {
    szStringBuffer[0] = '\0';
    ::LoadString(AfxGetInstanceHandle(), nID, szStringBuffer, sizeof szStringBuffer);
    return szStringBuffer;
}

// A sound keeps its file name by pointer while it plays, loops or waits in
// the queue, so it must not point into the shared buffer (the next string
// read would change a playing sound's name). Each sound name is copied once
// into a table of its own and stays there while the library is loaded.
constexpr UINT kMaxStringId = 66;
char aszSoundNames[kMaxStringId + 1][64];

LPCSTR SoundName(UINT nID) {
    if (nID > kMaxStringId) return "";
    char* name = aszSoundNames[nID];
    if (!name[0]) {
        std::snprintf(name, sizeof aszSoundNames[0], "%s", GetString(nID));
    }
    return name;
}

// An effect that ends its own life: queued behind the waves already
// playing, either asynchronous or waited for to its end.
void PlayEffect(CWnd* pWnd, UINT nID, BOOL bWait) {
    WORD wFlags = SOUND_QUEUE | SOUND_WAVE | SOUND_AUTODELETE | (bWait ? 0 : SOUND_ASYNCH);
    CSound* pSound = new (std::nothrow) CSound(pWnd, SoundName(nID), wFlags);
    if (!pSound) return;
    WORD wID = pSound->GetID();
    // A sound that could not start is still ours, unless the chain took it.
    if (!pSound->StartSound() && CSound::FindSound(wID) == pSound) delete pSound;
}

BYTE ThrowDie() { return (BYTE)DieFromRand(rand()); }

class CDoorsApp : public CWinApp {
public:
    CDoorsApp() : CWinApp("tkfvlom.dll") {}
    BOOL InitInstance() override {
        SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
        return TRUE;
    }
    int ExitInstance() override { return 0; }
};

CDoorsApp theDoorsApp;

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

}  // namespace

// ---- the entry ------------------------------------------------------------------------------

TKF_EXPORT HWND RUNVLOM(HWND hParent, GameInfo* pInfo) {
    hParentWnd = hParent;
    pGameInfo = pInfo;
    CDoorsWindow* pWnd = new (std::nothrow) CDoorsWindow;
    if (!pWnd || !pWnd->m_hWnd) {
        // No window to close: the front end must still hear that the game
        // is over, or it would wait for it for ever.
        delete pWnd;
        if (hParent) ::PostMessage(hParent, WM_PARENTNOTIFY, WM_DESTROY, 0);
        return nullptr;
    }
    pDoorsWindow = pWnd;
    pWnd->ShowWindow(SW_SHOWNORMAL);
    pWnd->UpdateWindow();
    pWnd->SetActiveWindow();
    // The rules scroll's keyboard hook is looked up in the game's module and
    // installed for the parent's.
    CRulesScroll::SetHookInstances(
        (HINSTANCE)(uintptr_t)::GetWindowWord(pWnd->m_hWnd, GWW_HINSTANCE),
        hParent ? (HINSTANCE)(uintptr_t)::GetWindowWord(hParent, GWW_HINSTANCE) : nullptr);
    if (pWnd->SetupFailed()) return nullptr;  // its posted close ends it
    if (pInfo && pInfo->bInSeries) pWnd->NewGame();
    return pWnd->m_hWnd;
}

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDoorsWindow, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
    ON_WM_MOUSEMOVE()
    ON_WM_SYSCHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYDOWN()
    ON_MESSAGE(MM_MCINOTIFY, OnMCINotify)
    ON_MESSAGE(MM_WOM_DONE, OnWaveDone)
END_MESSAGE_MAP()

// Runs a modal box, menu or scroll over the window: the window is busy, and
// a close that the modal loop delivers meanwhile waits until it has ended
// (the handler that opened it still uses the window afterwards).
class CDoorsWindow::CModal {
public:
    explicit CModal(CDoorsWindow* pWnd) : m_pWnd(pWnd), m_bWasBusy(pWnd->m_bBusy) {
        ++m_pWnd->m_nModal;
        m_pWnd->m_bBusy = TRUE;
    }
    ~CModal() {
        m_pWnd->m_bBusy = m_bWasBusy;
        if (--m_pWnd->m_nModal == 0 && m_pWnd->m_bClosePending) {
            m_pWnd->m_bClosePending = FALSE;
            m_pWnd->PostMessage(WM_CLOSE);
        }
    }

private:
    CDoorsWindow* m_pWnd;
    BOOL m_bWasBusy;
};

CDoorsWindow::CDoorsWindow() {
    ERROR_CODE nError = ERR_NONE;
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    m_game.Clear();
    LPCSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW,
                                          ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);

    // The hall's picture brings the game's palette.
    LPCSTR pszBackground = GetString(IDS_BACKGROUND);
    if (FileExists(pszBackground)) {
        m_pBackground = new (std::nothrow) CDibDoc;
        if (!m_pBackground) {
            nError = ERR_MEMORY;
        } else if (!m_pBackground->OpenBmpFile(pszBackground)) {
            nError = ERR_UNKNOWN;
        } else {
            m_pPalette = m_pBackground->DetachPalette();
        }
    } else {
        nError = ERR_FFIND;
    }

    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    CRect rWindow((cxScreen - kWindowWidth) / 2, (cyScreen - kWindowHeight) / 2, 0, 0);
    rWindow.right = rWindow.left + kWindowWidth;
    rWindow.bottom = rWindow.top + kWindowHeight;
    if (!Create(pszClass, "Varnex Games -- Vlomarin", WS_POPUP | WS_CLIPCHILDREN, rWindow, nullptr, nullptr)) {
        SetArrowCursor();
        m_bBusy = TRUE;
        m_bSetupFailed = TRUE;
        ::MessageBox(hParentWnd, ErrorText(ERR_UNKNOWN), kFatalCaption, MB_ICONERROR | MB_OK);
        return;
    }

    if (nError == ERR_NONE) {
        m_pOptionsButton = new (std::nothrow) CBmpButton;
        if (!m_pOptionsButton) {
            nError = ERR_MEMORY;
        } else if (!m_pOptionsButton->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(250, 0, 390, 23), this,
                                             IDC_OPTIONS_BUTTON) ||
                   !m_pOptionsButton->LoadBitmapIds(IDB_OPTIONS_UP, IDB_OPTIONS_DOWN, IDB_OPTIONS_UP,
                                                    IDB_OPTIONS_UP)) {
            nError = ERR_UNKNOWN;
        }
        if (nError == ERR_NONE && !InSeries()) PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
    }

    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    m_game.Clear();
    for (int n = 1; n <= kDoorCount; ++n) m_pDoorSprite[n] = new (std::nothrow) CSprite;

    if (nError == ERR_NONE) {
        srand((unsigned)timeGetTime());
        if (pGameInfo && pGameInfo->bMusicOn) {
            m_pMusic = new (std::nothrow) CSound(this, SoundName(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
            if (m_pMusic) m_pMusic->PlayLoopRange(4000, 31030);
        }
    }

    SetArrowCursor();
    if (nError != ERR_NONE) {
        m_bBusy = TRUE;
        m_bSetupFailed = TRUE;
        ::MessageBox(m_hWnd, ErrorText(nError), kFatalCaption, MB_ICONERROR | MB_OK);
        PostMessage(WM_CLOSE);
        ValidateRect(nullptr);
    }
}

CDoorsWindow::~CDoorsWindow() {
    if (pDoorsWindow == this) pDoorsWindow = nullptr;
    // OnClose has let everything go; a window that was never created has
    // only its picture and palette.
    delete m_pBackground;
    if (m_pPalette) {
        m_pPalette->DeleteObject();
        delete m_pPalette;
    }
    for (int n = 1; n <= kDoorCount; ++n) delete m_pDoorSprite[n];
}

void CDoorsWindow::PostNcDestroy() {
    if (pDoorsWindow == this) pDoorsWindow = nullptr;
    CFrameWnd::PostNcDestroy();
}

BOOL CDoorsWindow::EffectsOn() const { return pGameInfo && pGameInfo->bEffectsOn; }
BOOL CDoorsWindow::InSeries() const { return pGameInfo && pGameInfo->bInSeries; }

void CDoorsWindow::ShowFatalError(const char* pszText) {
    CModal modal(this);
    ::MessageBox(m_hWnd, pszText, kFatalCaption, MB_ICONERROR | MB_OK);
    PostMessage(WM_CLOSE);
}

// ---- painting -------------------------------------------------------------------------------

void CDoorsWindow::OnPaint() {
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) PaintTable(pDC);
    EndPaint(&ps);
}

BOOL CDoorsWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CDoorsWindow::PaintTable(CDC* pDC) {
    if (m_pBackground && m_pBackground->GetHDIB()) {
        CRect rClient(0, 0, kWindowWidth, kWindowHeight);
        CSize size = m_pBackground->GetDocSize();
        CRect rSource(0, 0, size.cx, size.cy);
        CPalette* pOld = nullptr;
        if (m_pPalette) {
            pOld = pDC->SelectPalette(m_pPalette, FALSE);
            pDC->RealizePalette();
        }
        PaintDib(pDC->m_hDC, &rClient, m_pBackground->GetHDIB(), &rSource, m_pPalette);
        if (pOld) pDC->SelectPalette(pOld, FALSE);
    }
    if (!m_game.bInProgress) return;
    PaintFaces(pDC, FALSE);
    for (int n = 1; n <= kDoorCount; ++n) {
        if (m_game.nDoor[n] == DOOR_OPEN || !LoadDoorSprite(pDC, n)) continue;
        CSprite* pDoor = m_pDoorSprite[n];
        pDoor->SetCel(pDoor->GetCelCount() - 1);
        pDoor->PaintSprite(pDC, rDoor[n].left, rDoor[n].top);
    }
}

// After a throw both faces are painted (the right die's blank one while only
// one die is in play); a repaint of the table leaves the right one out then.
void CDoorsWindow::PaintFaces(CDC* pDC, BOOL bBoth) {
    if (!m_bDiceArt) return;
    if (bBoth || !m_game.bOneDie) {
        CBitmap* pRight = m_pRightFace[m_game.nRightDie % kFaceCount];
        if (pRight) PaintMaskedBitmap(pDC, m_pPalette, pRight, rRightDie.left, rRightDie.top);
    }
    CBitmap* pLeft = m_pLeftFace[m_game.nLeftDie % kFaceCount];
    if (pLeft) PaintMaskedBitmap(pDC, m_pPalette, pLeft, rLeftDie.left, rLeftDie.top);
}

void CDoorsWindow::PaintDiceAtRest(CDC* pDC) {
    if (!m_bDiceArt) return;
    m_pLeftRoll->SetCel(m_pLeftRoll->GetCelCount() - 1);
    m_pLeftRoll->PaintSprite(pDC, ptLeftRest.x, ptLeftRest.y);
    if (!m_game.bOneDie) {
        m_pRightRoll->SetCel(m_pRightRoll->GetCelCount() - 1);
        m_pRightRoll->PaintSprite(pDC, ptRightRest.x, ptRightRest.y);
    }
}

// ---- pictures -------------------------------------------------------------------------------

BOOL CDoorsWindow::LoadDoorSprite(CDC* pDC, int n) {
    if (!m_pDoorSprite[n]) m_pDoorSprite[n] = new (std::nothrow) CSprite;
    CSprite* pDoor = m_pDoorSprite[n];
    if (!pDoor) return FALSE;
    if (!pDoor->m_bLoaded) pDoor->LoadCels(pDC, GetString(IDS_DOOR1 + n - 1), kDoorCels);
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
    m_pLeftFace[0] = CutBitmap(pDC, pStrip, m_pPalette, 0, 0, 60, 62);
    m_pRightFace[0] = CutBitmap(pDC, pStrip, m_pPalette, 0, 62, 57, 60);
    for (int k = 1; k < kFaceCount; ++k) {
        m_pLeftFace[k] = CutBitmap(pDC, pStrip, m_pPalette, 60 * k, 0, 60, 62);
        m_pRightFace[k] = CutBitmap(pDC, pStrip, m_pPalette, 58 * k, 62, 58, 61);
    }
    delete pStrip;
    for (int k = 0; k < kFaceCount; ++k)
        if (!m_pLeftFace[k] || !m_pRightFace[k]) return FALSE;
    m_bDiceArt = TRUE;
    return TRUE;
}

// ---- the game -------------------------------------------------------------------------------

void CDoorsWindow::NewGame() {
    m_game.bInProgress = false;
    for (int n = 1; n <= kDoorCount; ++n) m_game.nDoor[n] = DOOR_OPEN;
    ResetDoorSprites();
    m_game.nUndoable = 0;
    m_game.nSumState = 0;
    m_game.bOneDie = false;
    m_game.bNewThrow = false;
    srand((unsigned)timeGetTime());

    CClientDC dc(this);
    if (!m_bDiceArt) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        BOOL bLoaded = LoadDiceArt(&dc);
        SetArrowCursor();
        if (!bLoaded) {
            ShowFatalError(ErrorText(ERR_MEMORY));
            return;
        }
    }

    PaintTable(&dc);
    RollDice();
    m_game.nLeftDie = ThrowDie();
    m_game.nRightDie = ThrowDie();
    PaintFaces(&dc, TRUE);
    // Every throw can be made with all nine doors open.
    m_game.bNewThrow = true;
    m_game.bInProgress = true;
}

void CDoorsWindow::RollDice() {
    if (!m_bDiceArt) return;
    CClientDC dc(this);
    m_pLeftRoll->EraseSprite(&dc);
    m_pRightRoll->EraseSprite(&dc);
    if (EffectsOn()) PlayEffect(this, IDS_SHAKE, FALSE);
    m_pLeftRoll->SetCel(-1);
    if (m_game.bOneDie) {
        for (int i = 0; i < 11; ++i) {
            m_pLeftRoll->PaintSprite(&dc, ptLeftPath[i].x, ptLeftPath[i].y);
            if (i < 10) PauseMs(22);
        }
    } else {
        m_pRightRoll->SetCel(-1);
        m_pLeftRoll->PaintSprite(&dc, ptLeftPath[0].x, ptLeftPath[0].y);
        for (int i = 0; i < 10; ++i) {
            m_pLeftRoll->PaintSprite(&dc, ptLeftPath[i + 1].x, ptLeftPath[i + 1].y);
            m_pRightRoll->PaintSprite(&dc, ptRightPath[i].x, ptRightPath[i].y);
        }
    }
    if (EffectsOn()) {
        CSound::StopWaveSound();
        PlayEffect(this, IDS_ROLL, FALSE);
    }
    if (!m_game.bOneDie) {
        m_pRightRoll->SetCel(9);
        m_pRightRoll->PaintSprite(&dc, 337, 346);
    }
}

void CDoorsWindow::DoorClick(CDC* pDC, int n) {
    BOOL bSprite = LoadDoorSprite(pDC, n);
    if (m_game.nDoor[n] == DOOR_CLOSED_EARLIER) return;
    int nResult = ToggleInSum(n);
    if (nResult < 0) {
        PlayEffect(this, IDS_NOPE, FALSE);
        m_game.nSumState = m_game.nRunningSum == m_game.Throw() ? 1 : 0;
        return;
    }
    m_game.nSumState = (int16_t)nResult;
    CSprite* pDoor = bSprite ? m_pDoorSprite[n] : nullptr;
    if (m_game.nDoor[n] == DOOR_OPEN) {
        m_game.nDoor[n] = DOOR_CLOSED_NOW;
        if (EffectsOn()) PlayEffect(this, IDS_DOORCLOSE, FALSE);
        static const int aCels[5] = {3, 2, 1, 0, -1};
        for (int i = 0; i < 5 && pDoor; ++i) {
            if (i > 0) PauseMs(148);
            pDoor->SetCel(aCels[i]);
            pDoor->PaintSprite(pDC, rDoor[n].left, rDoor[n].top);
        }
    } else {
        m_game.nDoor[n] = DOOR_OPEN;
        if (EffectsOn()) PlayEffect(this, IDS_DOOROPEN, FALSE);
        static const int aCels[5] = {-1, 0, 1, 2, 3};
        for (int i = 0; i < 5 && pDoor; ++i) {
            pDoor->SetCel(aCels[i]);
            pDoor->PaintSprite(pDC, rDoor[n].left, rDoor[n].top);
            PauseMs(162);
        }
    }
}

void CDoorsWindow::DiceClick(CDC* pDC) {
    if (m_game.nSumState != 1) {
        // The doors closed during this throw must add up to it exactly.
        PlayEffect(this, IDS_NOPE, FALSE);
        return;
    }
    for (int n = 1; n <= kDoorCount; ++n) {
        if (m_game.nDoor[n] != DOOR_CLOSED_NOW) continue;
        delete m_pDoorSprite[n];
        m_pDoorSprite[n] = new (std::nothrow) CSprite;
    }
    m_game.CloseThrowForGood();
    m_game.bOneDie = m_game.OneDieRuleApplies();

    RollDice();
    m_game.nLeftDie = ThrowDie();
    m_game.nRightDie = m_game.bOneDie ? 0 : ThrowDie();
    PaintFaces(pDC, TRUE);

    ThrowOutcome outcome = m_game.ScoreThrow();
    if (outcome == THROW_MAKEABLE) return;
    if (outcome == THROW_UNDOABLE) {
        CModal modal(this);
        PlayEffect(this, IDS_SORRY, FALSE);
        char szLine[64];
        FormatThrowsLeft(szLine, m_game.nUndoable);
        CNoticeDialog notice(this, m_pPalette, "Undoable throw!", szLine);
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
    CModal modal(this);
    if (EffectsOn()) PlayEffect(this, IDS_SOSORRY, FALSE);
    { CNoticeDialog lost(this, m_pPalette, "Game over.", "You have lost!"); }
    PaintDiceAtRest(pDC);
    int nScore = m_game.OpenDoorSum();
    if (pGameInfo) pGameInfo->lResult = nScore;
    char szLine[64];
    FormatPoints(szLine, nScore);
    { CNoticeDialog score(this, m_pPalette, "Your score is", szLine); }
    m_game.bInProgress = false;
    if (InSeries()) PostMessage(WM_CLOSE);
}

void CDoorsWindow::PostDiceClick() {
    CPoint pt = m_game.bOneDie ? ptDiceKeyOneDie : ptDiceKey;
    PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void CDoorsWindow::CheckForWin() {
    if (!m_game.bInProgress || !m_game.IsWon()) return;
    if (EffectsOn()) PlayEffect(this, IDS_APPLAUSE, FALSE);
    {
        CModal modal(this);
        CNoticeDialog won(this, m_pPalette, "Game over.", "You have won!");
    }
    if (pGameInfo) pGameInfo->lResult = 0;
    m_game.nSumState = 0;
    m_game.bNewThrow = false;
    m_game.bInProgress = false;
    if (InSeries()) PostMessage(WM_CLOSE);
}

// ---- input ----------------------------------------------------------------------------------

void CDoorsWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bBusy) return;
    CClientDC dc(this);
    BOOL bStrip = rNewGameStrip.PtInRect(point);
    if (!bStrip) Gags(&dc, point);
    if (bStrip) {
        if (!InSeries()) NewGame();
        return;
    }
    if (m_game.bInProgress) {
        int nDoor = 0;
        for (int n = 1; n <= kDoorCount && !nDoor; ++n)
            if (rDoor[n].PtInRect(point)) nDoor = n;
        if (nDoor)
            DoorClick(&dc, nDoor);
        else if (rLeftDie.PtInRect(point) || (!m_game.bOneDie && rRightDie.PtInRect(point)))
            DiceClick(&dc);
    }
    CheckForWin();
}

void CDoorsWindow::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_bBusy || !m_game.bInProgress) return;
    for (int n = 1; n <= kDoorCount; ++n) {
        if (m_game.nDoor[n] != DOOR_CLOSED_NOW) continue;
        CPoint pt = rDoor[n].CenterPoint();
        PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
}

void CDoorsWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CPoint pt;
    if (nChar == VK_F1) {
        ShowRules();
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
        return;
    }
    if (nChar == 'D') {
        pt = ptDiceKey;
    } else if (nChar >= '1' && nChar <= '9') {
        pt = DoorKeyPoint((int)(nChar - '0'));
    } else if (nChar >= VK_NUMPAD1 && nChar <= VK_NUMPAD9) {
        pt = DoorKeyPoint((int)(nChar - VK_NUMPAD0));
    } else {
        CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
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
    // Alt is bit 13 of the key data's high word.
    if ((nChar == 'q' || nChar == 'Q') && (nFlags & 0x2000)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

void CDoorsWindow::OnMouseMove(UINT, CPoint) { SetArrowCursor(); }

LRESULT CDoorsWindow::OnMCINotify(WPARAM wParam, LPARAM lParam) {
    CSound::OnMciNotify(wParam, LOWORD(lParam));
    return 0;
}

LRESULT CDoorsWindow::OnWaveDone(WPARAM wParam, LPARAM lParam) {
    CSound::OnWaveDone(wParam, lParam);
    return 0;
}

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
        PauseMs(dwPause);
    }
    delete pSprite;
}

void CDoorsWindow::Gags(CDC* pDC, CPoint point) {
    if (!EffectsOn()) return;
    // Every hot spot that holds the point answers, one after another.
    if (CRect(40, 260, 79, 275).PtInRect(point)) PlayEffect(this, IDS_EXTRA, TRUE);
    if (CRect(517, 259, 522, 270).PtInRect(point)) PlayEffect(this, IDS_HICCUPS, TRUE);
    if (CRect(169, 268, 231, 279).PtInRect(point)) {
        if (m_game.nDoor[3] != DOOR_OPEN) {
            PlayEffect(this, IDS_GHOST, FALSE);
            PlayGagAnimation(pDC, IDS_BOTTLE, 168, 200, 28, 193, TRUE);
        } else {
            PlayEffect(this, IDS_HICCUPS, TRUE);
        }
    }
    static const CRect rFootprints[3] = {CRect(108, 259, 133, 275), CRect(122, 265, 152, 280),
                                         CRect(575, 260, 609, 270)};
    for (const CRect& r : rFootprints)
        if (r.PtInRect(point)) PlayEffect(this, IDS_FOOTSTEP, TRUE);
    if (CRect(253, 259, 308, 304).PtInRect(point)) {
        PlayEffect(this, IDS_MEOW, FALSE);
        PlayGagAnimation(pDC, m_game.nDoor[4] != DOOR_OPEN ? IDS_CATCLOSED : IDS_CATOPEN, 224, 215, 10, 202, FALSE);
    }
    if (CRect(363, 254, 389, 342).PtInRect(point)) PlayEffect(this, IDS_HAT, TRUE);
    if (CRect(457, 206, 463, 272).PtInRect(point)) PlayEffect(this, IDS_SINGRAIN, TRUE);
}

// ---- menu and rules -------------------------------------------------------------------------

BOOL CDoorsWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPTIONS_BUTTON && HIWORD(lParam) == 0) {
        RunOptionsMenu();
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CDoorsWindow::RunOptionsMenu() {
    if (m_pOptionsButton) m_pOptionsButton->SendMessage(BM_SETSTATE, 1);
    if (!m_bMenuOpen) {
        m_bMenuOpen = TRUE;
        int nResult = 0;
        {
            CModal modal(this);
            WORD wFlags = NOOPTIONS;
            if (!m_game.bInProgress) wFlags |= NORETURN;
            if (InSeries()) wFlags |= NONEWGAME;
            CGameMenu menu(this, m_pPalette, wFlags, nullptr, kRulesFile,
                           EffectsOn() ? SoundName(IDS_NARRATION) : nullptr, pGameInfo);
            nResult = menu.DoModal();
        }
        if (nResult == IDC_QUIT)
            PostMessage(WM_CLOSE);
        else if (nResult == IDC_NEWGAME && !InSeries())
            NewGame();
        if (m_pOptionsButton) m_pOptionsButton->SendMessage(BM_SETSTATE, 0);
        m_bMenuOpen = FALSE;
    } else if (m_pOptionsButton) {
        m_pOptionsButton->SendMessage(BM_SETSTATE, 0);
    }
    UpdateMusic();
}

void CDoorsWindow::UpdateMusic() {
    if (pGameInfo && pGameInfo->bMusicOn) {
        if (!m_pMusic)
            m_pMusic = new (std::nothrow) CSound(this, SoundName(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        if (m_pMusic && !m_pMusic->IsPlaying()) m_pMusic->PlayLoopRange(4000, 31030);
    } else if (m_pMusic && m_pMusic->IsPlaying()) {
        m_pMusic->Stop();
    }
}

void CDoorsWindow::ShowRules() {
    CModal modal(this);
    // A close met while the effects end stays queued: no scroll then.
    if (CSound::WaitWaveSounds()) return;
    CRulesScroll rules(this, kRulesFile, m_pPalette, EffectsOn() ? SoundName(IDS_NARRATION) : nullptr);
    rules.DoModal();
}

// ---- the end --------------------------------------------------------------------------------

void CDoorsWindow::OnClose() {
    if (m_nModal > 0) {
        // A modal loop inside one of our handlers delivered it: close once
        // that handler is done with the window.
        m_bClosePending = TRUE;
        return;
    }
    if (InSeries() && pGameInfo) pGameInfo->lResult = m_game.OpenDoorSum();

    m_game.Clear();
    CSound::ClearSounds();
    m_pMusic = nullptr;
    for (int k = 0; k < kFaceCount; ++k) {
        delete m_pLeftFace[k];
        delete m_pRightFace[k];
        m_pLeftFace[k] = m_pRightFace[k] = nullptr;
    }
    m_bDiceArt = FALSE;
    if (m_pOptionsButton) {
        m_pOptionsButton->DestroyWindow();
        delete m_pOptionsButton;
        m_pOptionsButton = nullptr;
    }
    {
        CClientDC dc(this);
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
        dc.PatBlt(0, 0, kWindowWidth, kWindowHeight, BLACKNESS);
    }
    if (m_pPalette) {
        m_pPalette->DeleteObject();
        delete m_pPalette;
        m_pPalette = nullptr;
    }
    delete m_pBackground;
    m_pBackground = nullptr;

    // A mini-game always tells its front end that it is over.
    if (hParentWnd) ::PostMessage(hParentWnd, WM_PARENTNOTIFY, WM_DESTROY, 0);
    CFrameWnd::OnClose();
}

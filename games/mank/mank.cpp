// The mankala library: the entry RUNMANK, the application object, the game
// window with its board pictures, the glide of every shell, the crab's sign,
// the turn loop, sounds, keys, menu, rules and the shack's hot spots, and the
// crab options dialog. The rules of play are in mnk.cpp.
#include "mank.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "gamelib/artdialog.h"
#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/dib.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"
#include "manklayout.h"
#include "mankres.h"
#include "win16/mmsystem.h"

namespace {

// A bare file name, so the Windows profile calls look for it in the Windows directory. This code
// keeps three keys in the section below: MuteCrab, StartStones and StartLevel.
const char kIni[] = "TOSKFENK.INI";
const char kSection[] = "Mankala";
// The posted click that starts a game of tour play falls on the new-game strip.
const CPoint ptTourStart(123, 10);

const CRect rNewGame = MakeRect(mank::kNewGame);
// The layout gives the scroll as a corner with a width and height, so the far edges are added here
// for PtInRect, which counts the right and bottom edges as outside.
const CRect rScroll(mank::kScroll.x, mank::kScroll.y, mank::kScroll.x + mank::kScrollW,
                    mank::kScroll.y + mank::kScrollH);

// The window while it lives: the options menu's callback reaches it here.
CMnkWindow* pMnkWindow = nullptr;

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }
void SetWaitCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }

// Where a hole's picture lies and how big it is.
CRect HoleRect(int side, int index) {
    // A store has one fixed place per side; other indexes are taken as pits and looked up in that
    // side's row. A hand has no rectangle, so callers must not pass MNK_HAND.
    if (index == MNK_STORE) {
        LayoutPoint p = side == MNK_PLAYER ? mank::kPlayerStore : mank::kCrabStore;
        return CRect(p.x, p.y, p.x + mank::kStoreW, p.y + mank::kStoreH);
    }
    LayoutPoint p = side == MNK_PLAYER ? mank::PlayerPit(index) : mank::CrabPit(index);
    return CRect(p.x, p.y, p.x + mank::kPitW, p.y + mank::kPitH);
}

// The options menu's callback.
void CallUserDialog(CWnd* pMenu) {
    // The menu calls a plain function with no window argument, so the live window is found through
    // the global pointer. Outside the window's life the pointer is null and the call does nothing.
    if (pMnkWindow) pMnkWindow->UserDialog(pMenu);
}

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CMnkApp, theMnkApp, "tkfmank.dll", TRUE);

TKF_GAME_ENTRY(RUNMANK, CMnkWindow);

// ---- the crab options dialog ----------------------------------------------------------------

namespace {

// Edits the shell count and the crab's level on two scroll bars. The two public members carry the
// start values in and the chosen values out; the caller reads them after DoModal and drops them
// unless it returned IDOK. The labels and buttons hang on file-level pointers, so two of these
// dialogs must not be open together.
class CMnkUserDialog : public CArtDialog {
public:
    CMnkUserDialog(CWnd* pParent, CPalette* pPalette, int nShells, int nLevel)
        : CArtDialog(pParent, pPalette, IDD_CRABOPTIONS, ModuleString(IDS_OPTIONSART)),
          m_nShells(nShells), m_nLevel(nLevel) {}
    ~CMnkUserDialog() override { DeleteLabels(); }

    int m_nShells;
    int m_nLevel;

    BOOL OnInitDialog() override;
    void OnOK() override { Close(IDOK); }
    void OnCancel() override { Close(IDCANCEL); }

protected:
    afx_msg void OnPaint();
    // WM_HSCROLL of either bar (code in wParam, thumb position and the bar's
    // handle in lParam).
    afx_msg LRESULT OnBarScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintLabel(CDC* pDC, int nLabel);
    // Both ways out pass through here, so the buttons are gone before the dialog closes. The
    // labels stay until the destructor.
    void Close(int nResult) {
        DeleteButtons();
        CloseDialog(nResult);
    }
    void DeleteButtons();
    void DeleteLabels();
    HWND Bar(UINT nID) const { return ::GetDlgItem(m_hWnd, (int)nID); }
};

// The labels and buttons exist once at a time.
CText* pLabels[2] = {};
// Null while no dialog has its buttons up; DeleteButtons sets both back to null, which makes a
// second call harmless.
CColorButton* pOkButton = nullptr;
CColorButton* pCancelButton = nullptr;

BEGIN_MESSAGE_MAP(CMnkUserDialog, CArtDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_HSCROLL, OnBarScroll)
END_MESSAGE_MAP()

BOOL CMnkUserDialog::OnInitDialog() {
    // The base class goes first, as the labels, bars and buttons below are set up on the dialog it
    // prepares.
    CArtDialog::OnInitDialog();
    DeleteLabels();
    CClientDC dc(this);
    CRect rShells(25, 25, 125, 40), rLevel(25, 65, 210, 80);
    // Allocation may fail and leave a null label; PaintLabel then skips it and the dialog still
    // works.
    pLabels[0] = new (std::nothrow) CText(&dc, m_pPalette, &rShells, JUSTIFY_LEFT);
    pLabels[1] = new (std::nothrow) CText(&dc, m_pPalette, &rLevel, JUSTIFY_LEFT);
    // A missing bar is tolerated: OnBarScroll then keeps the value the dialog was opened with. The
    // range is set without a redraw because setting the position redraws the bar.
    if (HWND h = Bar(IDC_SHELLSBAR)) {
        ::SetScrollRange(h, SB_CTL, kMnkMinShells, kMnkMaxShells, FALSE);
        ::SetScrollPos(h, SB_CTL, m_nShells, TRUE);
    }
    if (HWND h = Bar(IDC_LEVELBAR)) {
        ::SetScrollRange(h, SB_CTL, 1, kMnkLevels, FALSE);
        ::SetScrollPos(h, SB_CTL, m_nLevel, TRUE);
    }
    DeleteButtons();
    pOkButton = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    pCancelButton = MakeDialogButton<CColorButton>(this, IDCANCEL, m_pPalette);
    // TRUE lets Windows give the focus to the first control.
    return TRUE;
}

void CMnkUserDialog::OnPaint() {
    // The base paints the dialog's art first; in the other order it would cover the labels. They
    // are then drawn through a client DC, which is not limited to the invalid region.
    CArtDialog::OnPaint();
    CClientDC dc(this);
    PaintLabel(&dc, 0);
    PaintLabel(&dc, 1);
}

void CMnkUserDialog::PaintLabel(CDC* pDC, int nLabel) {
    // Writes one line from the current member values: 0 is the shell count, 1 the crab's level. A
    // level without a name gives an empty string instead of passing null to the format.
    if (!pLabels[nLabel]) return;
    char szText[64];
    if (nLabel == 0)
        std::snprintf(szText, sizeof szText, "Shells per Pit: %d", m_nShells);
    else
        std::snprintf(szText, sizeof szText, "Crab's Ability: %s", MnkLevelName(m_nLevel) ? MnkLevelName(m_nLevel) : "");
    pLabels[nLabel]->DisplayText(pDC, szText, 14, 700, PALETTERGB(0, 0, 0));
}

// Moves the bar that sent the message, then reads both bars back and repaints just the labels
// whose values changed, so dragging a thumb within one value does not flicker the text.
LRESULT CMnkUserDialog::OnBarScroll(WPARAM wParam, LPARAM lParam) {
    // The message is packed in the 16-bit way: the bar's handle is in the high word of lParam and
    // the thumb position in the low word.
    HWND hBar = (HWND)(uintptr_t)HIWORD(lParam);
    if (hBar) {
        int nMin = 0, nMax = 0;
        ::GetScrollRange(hBar, SB_CTL, &nMin, &nMax);
        int nNew = ::GetScrollPos(hBar, SB_CTL);
        switch ((UINT)wParam) {
        case SB_LINEUP: nNew -= 1; break;
        case SB_LINEDOWN: nNew += 1; break;
        // A page is a third of the range in whole numbers: on a bar from 3 to 7 it is (7 - 3) / 3
        // = 1, the same as a line step.
        case SB_PAGEUP: nNew -= (nMax - nMin) / 3; break;
        case SB_PAGEDOWN: nNew += (nMax - nMin) / 3; break;
        case SB_TOP: nNew = nMin; break;
        case SB_BOTTOM: nNew = nMax; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: nNew = (int)LOWORD(lParam); break;
        // Other codes, such as the end of a scroll, leave the position as it was.
        default: break;
        }
        // Steps may run past the ends, so the result is held to the range: on a bar from 3 to 7, a
        // line down at 7 gives 8 and comes back to 7.
        nNew = nNew < nMin ? nMin : nNew > nMax ? nMax : nNew;
        ::SetScrollPos(hBar, SB_CTL, nNew, TRUE);
    }
    // The bars themselves hold the truth here. Without a bar the member is read instead, so it
    // compares equal below and nothing is repainted.
    int nShells = Bar(IDC_SHELLSBAR) ? ::GetScrollPos(Bar(IDC_SHELLSBAR), SB_CTL) : m_nShells;
    int nLevel = Bar(IDC_LEVELBAR) ? ::GetScrollPos(Bar(IDC_LEVELBAR), SB_CTL) : m_nLevel;
    CClientDC dc(this);
    if (nShells != m_nShells) {
        m_nShells = nShells;
        PaintLabel(&dc, 0);
    }
    if (nLevel != m_nLevel) {
        m_nLevel = nLevel;
        PaintLabel(&dc, 1);
    }
    return 0;
}

void CMnkUserDialog::DeleteButtons() {
    delete pOkButton;
    delete pCancelButton;
    pOkButton = pCancelButton = nullptr;
}

void CMnkUserDialog::DeleteLabels() {
    DeleteAll(pLabels);
}

}  // namespace

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMnkWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnIgnoredMouse)
    AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnIgnoredMouse)
    AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnIgnoredMouse)
    AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnIgnoredMouse)
    AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnIgnoredMouse)
    AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnIgnoredMouse)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSCHAR()
END_MESSAGE_MAP()

CMnkWindow::CMnkWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    // Set before anything can fail; the destructor clears it again, also for an object whose
    // window was never made.
    pMnkWindow = this;
    SetGameResult(0);
    // Any value but zero mutes the crab; a missing key counts as 0, so it speaks by default.
    m_bMuteCrab = ::GetPrivateProfileInt(kSection, "MuteCrab", 0, kIni) != 0;
    SetWaitCursor();
    m_cxCursor = ::GetSystemMetrics(SM_CXCURSOR);
    m_cyCursor = ::GetSystemMetrics(SM_CYCURSOR);
    if (MusicOn()) m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_RANGE);
    // Held to 3..7 (see CMnk::SetShellsPerPit).
    SetShellsPerPit(::GetPrivateProfileInt(kSection, "StartStones", 3, kIni));
    // These two flags drive the loop in AcceptClick, which plays on by itself while the side to
    // move is a computer.
    SetComputer(MNK_PLAYER, false);
    SetComputer(MNK_CRAB, true);

    // The background brings the game's palette. When it or the window
    // cannot be had, no window is made: the kit's entry then still tells
    // the parent that the game is over.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    if (nError == ERR_MEMORY) {
        ::MessageBox(nullptr, "Abnormal MiniGame Termination", "Internal Error", MB_ICONSTOP | MB_OK);
        SetArrowCursor();
        return;
    }
    if (nError != ERR_NONE) {
        ::MessageBox(nullptr,
                     "Cannot Open Background Bitmap. Please Check for file path and/or system resources. "
                     "Terminating Game",
                     "Open Error", MB_ICONEXCLAMATION | MB_OK);
        SetArrowCursor();
        return;
    }
    if (!Palette()) {
        ::MessageBox(nullptr, "Cannot acquire a non NULL Palette. Game Terminated", "Palette Error",
                     MB_ICONEXCLAMATION | MB_OK);
        SetArrowCursor();
        return;
    }
    // With CS_DBLCLKS the second press of a quick pair arrives as WM_LBUTTONDBLCLK and goes to
    // OnIgnoredMouse, not to OnLButtonDown. Its release is still an ordinary button-up and can
    // make a move.
    if (!CreateGameWindow("Varnex Games -- Mankala", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        ::MessageBox(nullptr, "Cannot open window. Close some other windows to continue", "Error",
                     MB_ICONSTOP | MB_OK);
        SetArrowCursor();
        return;
    }
    ShowWindow(SW_SHOWNORMAL);
    {
        // The board is painted straight away, before the pits are set up and the music starts, so
        // the player does not look at an empty window meanwhile.
        CClientDC dc(this);
        PaintBackground(&dc);
        PaintBitmapObject(&dc, &m_scroll, MNK_PIC_SCROLL, 0);
    }

    int nShells = ShellsPerPit(), nLevel = 0;
    // In a tour the skill handed over by the parent decides shells and level, overriding the shell
    // count read from the profile above. Stand-alone, the saved level is converted from its stored
    // scale; OnGameClose converts it back.
    if (InSeries()) {
        MnkTourSkill(Info()->nSkill, &nShells, &nLevel);
        SetShellsPerPit(nShells);
    } else {
        nLevel = MnkLevelFromSetting(::GetPrivateProfileInt(kSection, "StartLevel", 3, kIni));
    }
    SetLevel(nLevel);
    AllocatePits();

    // The times are milliseconds: the tune loops between 1.004 s and 34.04 s. The data recipe
    // composes 35 s, so the end of the loop lies inside the tune. A failure is reported but the
    // game goes on without music.
    if (m_pMusic && !m_pMusic->PlayLoopRange(1004, 34040, 1004)) {
        CModalGuard modal(this);
        ::MessageBox(m_hWnd, "Unable to Play Background Music", "Internal Error", MB_OK);
    }
    SetArrowCursor();
}

CMnkWindow::~CMnkWindow() {
    // The check keeps a dying window from clearing the pointer of another one that has taken its
    // place.
    if (pMnkWindow == this) pMnkWindow = nullptr;
    // After a normal close OnGameClose has done this already; a second pass finds empty lists and
    // null pointers.
    FreePitResources(TRUE);
    delete m_pTooltip;
    // A window never made never closed: its music is still ours.
    delete m_pMusic;
}

void CMnkWindow::OnStarted() {
    // From here on shells are painted; before this, PaintBitmapObject and the glide skip their
    // sprites.
    m_bSpritesHeld = FALSE;
    if (InSeries()) {
        // The tour starts itself with a full click on the new-game strip: the press reaches
        // StartGame through OnLButtonDown, and the release goes the way of any other click.
        // Posting lets the start-up finish first.
        PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptTourStart.x, ptTourStart.y));
        PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTourStart.x, ptTourStart.y));
    } else {
        // Posted rather than called, so the menu opens from the message loop, by way of OnCommand.
        PostMessage(WM_COMMAND, IDM_OPTIONS, 0);
    }
}

// ---- holes and pictures ---------------------------------------------------------------------

void CMnkWindow::AllocatePits() {
    // Gives each hand, store and pit of both sides its identity, limit and picture kind. StartGame
    // reads the side and index from here to fetch the counts, so this must run before the first
    // game.
    for (int side = 0; side < 2; ++side)
        for (int index = MNK_HAND; index < kMnkPits; ++index) {
            MnkPit& pit = Hole(side, index);
            pit.nSide = (int16_t)side;
            pit.nIndex = (int16_t)index;
            pit.bHand = index == MNK_HAND;
            pit.nLimit = (int16_t)(pit.bHand ? kMnkHandLimit : index == MNK_STORE ? kMnkStoreLimit : kMnkPitLimit);
            pit.picture.nId = pit.bHand ? MNK_PIC_HAND
                              : index == MNK_STORE ? (side == MNK_PLAYER ? MNK_PIC_PLAYERSTORE : MNK_PIC_CRABSTORE)
                                                   : MNK_PIC_PIT;
            // The picture takes its count and its place from the owner. The pointer goes into
            // m_pits itself, so those entries must not move.
            pit.picture.pOwner = &pit;
        }
}

void CMnkWindow::DispatchOneMciNotify() {
    MSG msg;
    // Lets the music's notifications through during long stretches of painting and moving, when
    // the main loop does not run. It takes one at most and does not wait. The window check
    // matters: with a null handle PeekMessage would search the messages of all the thread's
    // windows.
    if (m_hWnd && ::PeekMessage(&msg, m_hWnd, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) ::DispatchMessage(&msg);
}

void CMnkWindow::DropQueuedMouse() {
    MSG msg;
    // The message range runs from mouse moves through the left, right and middle buttons. Keys are
    // outside it and stay queued.
    while (m_hWnd && ::PeekMessage(&msg, m_hWnd, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}

// Loads the picture that fits the object's count or frame and picks a variant at random. TRUE
// means failure, here and in the painting methods; the object then stays unloaded, and the next
// paint tries again.
BOOL CMnkWindow::InitBitmapObject(CDC* pDC, MnkBitmapObject* pObject) {
    // An owned picture follows the count on display, not the one in the rules, which may already
    // be ahead while shells still glide. Objects without an owner, such as the crab and its sign,
    // are chosen by frame.
    int nCount = pObject->pOwner ? pObject->pOwner->nDisplayed : pObject->nFrame;
    const MnkPictureRow* pRow = FindMnkPicture(pObject->nId, nCount);
    if (!pRow) return TRUE;
    pObject->bTransparent = pRow->bTransparent;
    pObject->bSprite = pObject->nId == MNK_PIC_SHELL || pObject->nId == MNK_PIC_SCROLL;
    // A kind without variants has nothing to draw. It is marked as loaded so the lookup is not
    // repeated, and painting it counts as success.
    if (pRow->nVariants <= 0) {
        pObject->bNoPicture = TRUE;
        pObject->bLoaded = TRUE;
        return FALSE;
    }
    // Variants are numbered from 1: with three of them, the remainder 0, 1 or 2 becomes 1, 2 or 3.
    pObject->nVariant = (int16_t)(1 + std::rand() % pRow->nVariants);
    char szName[40], szFile[64];
    if (!MnkPictureFile(pObject->nId, nCount, pObject->nVariant, szName, sizeof szName)) return TRUE;
    std::snprintf(szFile, sizeof szFile, "%s%s", GetString(IDS_ARTDIR), szName);
    if (pObject->bSprite) {
        CSprite* pSprite = new (std::nothrow) CSprite;
        if (!pSprite) return TRUE;
        // The sprite is given the window's palette before it loads its bitmap, so it shares the
        // background's colours.
        pSprite->SharePalette(Palette());
        if (!pSprite->LoadSprite(pDC, szFile)) {
            delete pSprite;
            return TRUE;
        }
        pSprite->SetMasked(TRUE);
        pObject->pSprite = pSprite;
        pObject->w = (int)pSprite->GetSize().cx;
        pObject->h = (int)pSprite->GetSize().cy;
    } else {
        CDibDoc* pDib = new (std::nothrow) CDibDoc;
        if (!pDib) return TRUE;
        if (!pDib->OpenBmpFile(szFile)) {
            delete pDib;
            return TRUE;
        }
        pObject->pDib = pDib;
        pObject->w = (int)pDib->GetDocSize().cx;
        pObject->h = (int)pDib->GetDocSize().cy;
    }
    pObject->bLoaded = TRUE;
    return FALSE;
}

void CMnkWindow::ClearBitmapObject(MnkBitmapObject* pObject) {
    if (pObject->pSprite) {
        // The sprite is taken out of its list before it is deleted, or the list would keep a
        // dangling pointer.
        pObject->pSprite->UnlinkSprite();
        delete pObject->pSprite;
        pObject->pSprite = nullptr;
    }
    delete pObject->pDib;
    pObject->pDib = nullptr;
    // With this flag down the next paint loads a file again, which is how a changed count or sign
    // gets its new picture.
    pObject->bLoaded = FALSE;
    pObject->bNoPicture = FALSE;
}

// Works out the place from the kind, owner, frame and slot, so these must be set before the call.
// An unknown kind or a shell without an owner keeps its old coordinates.
void CMnkWindow::SetBitmapCoordinates(MnkBitmapObject* pObject) {
    switch (pObject->nId) {
    case MNK_PIC_SCROLL:
        pObject->x = mank::kScroll.x;
        pObject->y = mank::kScroll.y;
        break;
    case MNK_PIC_PIT:
    case MNK_PIC_CRABSTORE:
    case MNK_PIC_PLAYERSTORE: {
        CRect r = HoleRect(pObject->pOwner->nSide, pObject->pOwner->nIndex);
        pObject->x = r.left;
        pObject->y = r.top;
        break;
    }
    case MNK_PIC_CRAB: {
        // The crab and its signs share one kind and differ by frame: the plain crab has its own
        // place, the crab's two short signs use the small one, and the remaining signs the wide
        // one.
        LayoutPoint p = pObject->nFrame == MNK_SIGN_CRAB ? mank::kCrab
                        : pObject->nFrame == MNK_SIGN_CRAB_MOVES || pObject->nFrame == MNK_SIGN_CRAB_WINS
                            ? mank::kSignSmall
                            : mank::kSignWide;
        pObject->x = p.x;
        pObject->y = p.y;
        break;
    }
    case MNK_PIC_SHELL: {
        const MnkPit* pOwner = pObject->pOwner;
        if (!pOwner) break;
        if (pOwner->bHand) {
            // In a hand each shell has its own slot, so several can be seen side by side.
            LayoutPoint p = pOwner->nSide == MNK_PLAYER ? mank::PlayerHand(pObject->nIndex) : mank::CrabHand(pObject->nIndex);
            pObject->x = p.x;
            pObject->y = p.y;
        } else {
            CRect r = HoleRect(pOwner->nSide, pOwner->nIndex);
            // Over a pit or store a shell aims at the middle whatever its slot, since the hole's
            // own picture shows the shells lying in it.
            pObject->x = r.left + r.Width() / 2;
            pObject->y = r.top + r.Height() / 2;
        }
        break;
    }
    default:
        break;
    }
}

// Loads the object if need be, places it and draws it by its type: sprite, masked picture or
// opaque picture. It returns TRUE on failure. A frame of 0 means the object keeps the one it has.
BOOL CMnkWindow::PaintBitmapObject(CDC* pDC, MnkBitmapObject* pObject, int nId, int nFrame) {
    DispatchOneMciNotify();
    // A fresh object takes the kind of its first paint and keeps it; a later call with another
    // kind is refused.
    if (!pObject->nId) pObject->nId = (int16_t)nId;
    if (nId > 0 && nId != pObject->nId) return TRUE;
    if (pObject->nId == MNK_PIC_CRAB && nFrame != 0 && (nFrame < MNK_SIGN_CRAB || nFrame > MNK_SIGN_PLAYER_WINS))
        return TRUE;
    pObject->bLinked = TRUE;
    if (nFrame != 0) pObject->nFrame = (int16_t)nFrame;
    BOOL bJustLoaded = FALSE;
    if (!pObject->bLoaded) {
        if (InitBitmapObject(pDC, pObject)) return TRUE;
        bJustLoaded = TRUE;
    }
    // Sprites get their place worked out at each paint, as a shell changes owner and slot. Other
    // pictures stay where they were when loaded, so a new sign must be cleared first to land in
    // its own place.
    if (bJustLoaded || pObject->bSprite) SetBitmapCoordinates(pObject);
    if (pObject->bNoPicture) return FALSE;
    if (pObject->bSprite) {
        // Until the window is shown, moving shells are not painted.
        BOOL bHeld = m_bSpritesHeld && pObject->nId == MNK_PIC_SHELL;
        if (!bHeld && pObject->pSprite && !pObject->pSprite->PaintSprite(pDC, pObject->x, pObject->y))
            return TRUE;
        return FALSE;
    }
    if (!pObject->pDib) return TRUE;
    if (pObject->bTransparent) return PaintMaskedDibDoc(pDC, Palette(), pObject->pDib, pObject->x, pObject->y) ? FALSE : TRUE;
    // The palette is selected for the length of the copy and put back when the guard goes out of
    // scope.
    CPaletteGuard palette(pDC, Palette());
    CRect rDest(pObject->x, pObject->y, pObject->x + pObject->w, pObject->y + pObject->h);
    CRect rSource(0, 0, pObject->w, pObject->h);
    return PaintDib(pDC->m_hDC, &rDest, pObject->pDib->GetHDIB(), &rSource, Palette()) ? FALSE : TRUE;
}

void CMnkWindow::AdjustPitDisplay(CDC* pDC, MnkPit& pit, BOOL bForce) {
    DispatchOneMciNotify();
    // The comparison uses the shown value, not the raw count, so two counts that map to the same
    // value keep the same picture and variant.
    int nShown = MnkShownCount(pit.nDisplayed, pit.nLimit);
    BOOL bChanged = nShown != pit.nShown;
    // A new count loads its picture again, with a new variant.
    if (bChanged) ClearBitmapObject(&pit.picture);
    if (bForce || bChanged) {
        PaintBitmapObject(pDC, &pit.picture, pit.picture.nId, 0);
        pit.nShown = (int16_t)nShown;
    }
}

// Takes one shell from a hole to another on the screen and keeps both displayed counts in step.
// The shell object comes from the source hand, else from the free list, else it is made new. From
// a pit no object is waiting, because shells lying there are part of the pit's picture.
BOOL CMnkWindow::MoveStoneDisplay(MnkPit& to, MnkPit& from) {
    CClientDC dc(this);
    MnkBitmapObject* pShell = nullptr;
    if (!from.shells.empty()) {
        // Shells leave a hand from the most recent one on.
        pShell = from.shells.back();
        from.shells.pop_back();
        if (pShell->pSprite) pShell->pSprite->EraseSprite(&dc);
    } else if (!m_freeShells.empty()) {
        pShell = m_freeShells.back();
        m_freeShells.pop_back();
    } else {
        auto made = std::unique_ptr<MnkBitmapObject>(new (std::nothrow) MnkBitmapObject);
        if (!made) return TRUE;
        made->nId = MNK_PIC_SHELL;
        pShell = made.get();
        // m_shells owns the object for good; the hands and the free list hold plain pointers to
        // it.
        m_shells.push_back(std::move(made));
    }
    pShell->pOwner = &from;
    // The slot is taken before the count drops: the last of four shells is in slot 3. At the
    // target it is the count before it rises, so a hand holding two receives the shell in slot 2.
    pShell->nIndex = (int16_t)(from.nDisplayed - 1);
    --from.nDisplayed;
    // The source is redrawn before the shell is painted; the other way round the hole's new
    // picture would cover the shell.
    AdjustPitDisplay(&dc, from, TRUE);
    if (PaintBitmapObject(&dc, pShell, MNK_PIC_SHELL, 0)) {
        // If the shell cannot be drawn, it skips the glide but the counts still change, so the
        // board on display agrees with the rules.
        m_freeShells.push_back(pShell);
        ++to.nDisplayed;
        AdjustPitDisplay(&dc, to, TRUE);
        return TRUE;
    }
    CPoint ptStart(pShell->x, pShell->y);
    pShell->pOwner = &to;
    pShell->nIndex = to.nDisplayed;
    ++to.nDisplayed;
    SetBitmapCoordinates(pShell);
    CPoint ptEnd(pShell->x, pShell->y);
    // Five steps with four pauses of 10 ms, about 40 ms besides the painting. Multiplying before
    // dividing makes the last step land exactly: a distance of 103 gives 20, 41, 61, 82 and 103.
    for (int k = 1; k <= 5; ++k) {
        int x = ptStart.x + (ptEnd.x - ptStart.x) * k / 5, y = ptStart.y + (ptEnd.y - ptStart.y) * k / 5;
        if (!m_bSpritesHeld && pShell->pSprite && !pShell->pSprite->PaintSprite(&dc, x, y)) return TRUE;
        DispatchOneMciNotify();
        if (k < 5) PauseMs(10);
    }
    if (to.bHand) {
        // Added at the end and taken from the end, so the shell in the highest slot leaves first
        // and the slots below stay filled.
        to.shells.push_back(pShell);
    } else {
        // The shell is lifted off before the hole is redrawn with its new count; afterwards, the
        // restored pixels would overwrite the new picture.
        if (pShell->pSprite) pShell->pSprite->RestoreBackground(&dc);
        m_freeShells.push_back(pShell);
        AdjustPitDisplay(&dc, to, TRUE);
    }
    return FALSE;
}

void CMnkWindow::FreePitResources(BOOL bAll) {
    // Hands give their shells back to the free list before their own lists are emptied, so a new
    // game uses the same objects and their loaded sprites again.
    for (auto& row : m_pits)
        for (MnkPit& pit : row) {
            for (MnkBitmapObject* p : pit.shells) m_freeShells.push_back(p);
            pit.shells.clear();
            ClearBitmapObject(&pit.picture);
            // No real count is -1, so the next AdjustPitDisplay sees a change and loads a picture.
            pit.nShown = -1;
        }
    if (!bAll) return;
    // Sprites are unlinked and freed while their owners still exist; then the borrowed pointers go
    // before the objects they point to.
    for (auto& p : m_shells) ClearBitmapObject(p.get());
    m_freeShells.clear();
    m_shells.clear();
    ClearBitmapObject(&m_scroll);
    ClearBitmapObject(&m_crab);
    ClearBitmapObject(&m_sign);
}

// ---- the rules' hooks ------------------------------------------------------------------------

void CMnkWindow::OnStone(int toSide, int toIndex, int fromSide, int fromIndex) {
    // The rules call this for each shell. The result is dropped on purpose of play: a shell that
    // could not be drawn does not stop the move.
    MoveStoneDisplay(Hole(toSide, toIndex), Hole(fromSide, fromIndex));
}

void CMnkWindow::PlayAsync(UINT nID) {
    // The call returns at once and the shells keep moving; a new sound started this way cuts off
    // the one before.
    if (EffectsOn()) ::sndPlaySound(ModuleString(nID), SND_ASYNC);
}

void CMnkWindow::OnSound(MnkSound sound) { PlayAsync(sound == MNK_SOUND_PICKUP ? IDS_PICKUP : IDS_ONESHELL); }

// Clicks made while the shells were moving are thrown away, or they would be taken as the next
// moves.
void CMnkWindow::OnMoveSettled() { DropQueuedMouse(); }

void CMnkWindow::OnTurnVoice(MnkSound voice) {
    if (!EffectsOn() || m_bMuteCrab) return;
    DispatchOneMciNotify();
    UINT nID = voice == MNK_SOUND_IGOAGAIN ? IDS_IGOAGAIN
               : voice == MNK_SOUND_GOAGAIN ? IDS_GOAGAIN
               : voice == MNK_SOUND_IGO3    ? IDS_IGO3
                                            : IDS_YOUGO3;
    // The effects switch was tested above, as this call is not the place that checks it.
    PlayEffectAlways(this, nID, TRUE);
}

// ---- painting -------------------------------------------------------------------------------

void CMnkWindow::PaintScreen(CDC* pDC) {
    PaintBackground(pDC);
    if (!m_bOptionsOpen) PaintBitmapObject(pDC, &m_scroll, MNK_PIC_SCROLL, 0);
    for (auto& row : m_pits)
        for (MnkPit& pit : row) {
            // The background already shows the hollows empty, so a hole without shells needs no
            // picture of its own.
            if (pit.nDisplayed <= 0) continue;
            AdjustPitDisplay(pDC, pit, TRUE);
            for (MnkBitmapObject* p : pit.shells) PaintBitmapObject(pDC, p, MNK_PIC_SHELL, 0);
        }
    // The background holds the crab without a sign: the sign goes up again.
    // A repaint while a turn is played out (the last move's sweep) only
    // paints: the end is announced once the turn is over.
    m_nSignState = -1;
    SetCrabSign(TRUE, !m_bClickBusy);
}

// Swaps one sign for another. A loaded sign with a different frame is cleared so the new one is
// read and placed afresh, and the opaque crab picture wipes off the old sign. With bPaint FALSE
// the old sign goes and no new one appears.
void CMnkWindow::PaintSign(CDC* pDC, int nOld, int nNew, BOOL bPaint) {
    if (nOld != nNew) {
        if (m_sign.bLoaded && m_sign.nFrame != nNew) ClearBitmapObject(&m_sign);
        if (nOld >= MNK_SIGN_CRAB_MOVES) PaintBitmapObject(pDC, &m_crab, MNK_PIC_CRAB, MNK_SIGN_CRAB);
    }
    if (bPaint && nNew != MNK_SIGN_NONE) PaintBitmapObject(pDC, &m_sign, MNK_PIC_CRAB, nNew);
}

// Brings the sign in line with the state of play and, when allowed to announce, handles the end:
// sound, result, score box and, in a tour, the close.
void CMnkWindow::SetCrabSign(BOOL bPaint, BOOL bAnnounce) {
    if (!m_hWnd) return;
    int nState = SignState();
    if (bAnnounce && AnnounceEnd()) {
        m_lResult = Result();
        if (nState == MNK_SIGN_TIE) {
            if (EffectsOn()) PlayEffectAlways(this, IDS_SOSORRY, FALSE);
        } else if (EffectsOn()) {
            PlayEffectAlways(this, nState == MNK_SIGN_CRAB_WINS ? IDS_SOSORRY : IDS_FANFARE, TRUE);
        }
    }
    {
        CClientDC dc(this);
        PaintSign(&dc, m_nSignState, nState, bPaint);
    }
    m_nSignState = nState;
    if (!GameOver() || !bAnnounce) return;
    if (!m_bScoresShown) {
        // Set before the box opens: a repaint while it is up can come back here through
        // PaintScreen, and would otherwise open a second box.
        m_bScoresShown = TRUE;
        char szYours[40], szMine[40];
        FormatMnkScore(szYours, sizeof szYours, true, Position().Store(MNK_PLAYER));
        FormatMnkScore(szMine, sizeof szMine, false, Position().Store(MNK_CRAB));
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), szYours, szMine);
    }
    if (InSeries()) {
        SetGameResult(m_lResult);
        // Posted, not closed on the spot, because callers up the stack still use the window.
        PostMessage(WM_CLOSE);
    }
}

// ---- the game -------------------------------------------------------------------------------

void CMnkWindow::StartGame() {
    m_nTurns = 0;
    // The shells and pictures of the last game are released while the old lists are still intact;
    // the loaded shell sprites are kept.
    FreePitResources(FALSE);
    NewGame();
    // The opening position is copied in one go, without gliding. Later the displayed counts change
    // shell by shell in MoveStoneDisplay.
    for (auto& row : m_pits)
        for (MnkPit& pit : row) pit.nDisplayed = Position().Pit(pit.nSide, pit.nIndex);
    InvalidateRect(nullptr, FALSE);
    m_bScoresShown = FALSE;
    SetCrabSign(FALSE);
    // Paints the new board now, so it is on the screen before the voice below starts.
    UpdateWindow();
    // The player moves first.
    if (!m_bMuteCrab && EffectsOn()) {
        CModalGuard modal(this);
        PlayEffectAlways(this, IDS_YOUGO3, TRUE);
    }
}

// Plays out a whole turn: the player's move, then the crab's moves until the turn comes back or
// the game ends. A click that hits no hole still runs the second part, so a waiting crab move is
// played. Returns TRUE if the player's move failed.
BOOL CMnkWindow::AcceptClick(CPoint point) {
    if (m_bClickBusy) return FALSE;
    DropQueuedMouse();
    m_bClickBusy = TRUE;
    // The moves wait for their sounds and pump messages meanwhile: a close
    // that arrives then waits until the turn is played out.
    CModalGuard modal(this);
    BOOL bError = FALSE;
    if (rScroll.PtInRect(point)) {
        if (!m_bOptionsOpen) OptionsDialog();
    } else {
        int nPit = -1;
        if (!GameOver()) {
            int side = SideToMove();
            // Pits of the side to move are tested from 0 up; stores cannot be clicked. After the
            // end of a game nPit stays -1 and no move is tried.
            for (int i = 0; i < kMnkPits && nPit < 0; ++i)
                if (HoleRect(side, i).PtInRect(point)) nPit = i;
        }
        if (nPit >= 0) {
            if (Move(SideToMove(), nPit)) {
                bError = TRUE;
            } else if (SideToMove() == MNK_CRAB && !Position().bExtraTurn) {
                // The crab speaks on its turns 1 to 4, 8 and 12 and from 15 on.
                ++m_nTurns;
                m_bMuteCrab = m_nTurns >= 5 && m_nTurns < 15 && m_nTurns % 4 != 0;
            }
        }
        if (!bError) {
            // Shows whose move it is before the crab starts, as its moves take time; the second
            // call below shows the state after them.
            SetCrabSign(TRUE);
            // An extra turn leaves the crab to move, so the loop goes round again. The window is
            // tested each time because messages are handled during a move, and a failed move ends
            // the loop rather than repeating for ever.
            while (m_hWnd && !GameOver() && IsComputer(SideToMove()))
                if (ComputerMove()) break;
            if (m_hWnd) SetCrabSign(TRUE);
        }
    }
    m_bClickBusy = FALSE;
    return bError;
}

// ---- input ----------------------------------------------------------------------------------

void CMnkWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    // The tooltip puts back the pixels it covered, so it must go before a click changes the board
    // beneath it.
    EraseTooltip();
    // A turn being played out is not interrupted by a new game or a gag.
    if (m_bClickBusy || IsBusy()) return;
    if (rNewGame.PtInRect(point)) {
        // A tour consists of one game: the first click on the strip starts it and later ones are
        // ignored.
        if (InSeries() && m_bTourStarted) return;
        m_bTourStarted = TRUE;
        StartGame();
        return;
    }
    // The hot spots are there for their sounds, so with effects off the animations do not run
    // either.
    if (!EffectsOn()) return;
    HotSpots(point);
}

void CMnkWindow::OnLButtonUp(UINT nFlags, CPoint point) {
    EraseTooltip();
    if (IsBusy()) return;  // a turn, an animation or a box of ours runs
    // A release with the right button, Shift or Ctrl held is not taken as a move.
    if (nFlags & (MK_RBUTTON | MK_SHIFT | MK_CONTROL)) return;
    AcceptClick(point);
}

void CMnkWindow::OnRButtonDown(UINT nFlags, CPoint point) {
    m_bMuteCrab = !m_bMuteCrab;
    ::WritePrivateProfileString(kSection, "MuteCrab", m_bMuteCrab ? "1" : "0", kIni);
}

void CMnkWindow::OnMouseMove(UINT nFlags, CPoint point) {
    SetArrowCursor();
    ShowTooltip(point);
}

// Shows the number of shells in the hole under the pointer, below and to the right of it. With a
// 32 by 32 cursor at (100, 100) the text box is (112, 112) to (212, 142).
void CMnkWindow::ShowTooltip(CPoint point) {
    if (m_bOptionsOpen) return;
    int nCount = 0;
    // Starting at the store leaves the hands out. An empty hole gives 0 and so no tooltip, just
    // like a point outside the holes.
    for (int side = 0; side < 2 && !nCount; ++side)
        for (int index = MNK_STORE; index < kMnkPits && !nCount; ++index)
            if (HoleRect(side, index).PtInRect(point)) nCount = Position().Pit(side, index);
    EraseTooltip();
    if (!nCount) return;
    char szText[32];
    FormatMnkCount(szText, sizeof szText, nCount);
    // Wide enough for "12 shells" in this size; a light shadow keeps the
    // black text readable over the dark hollows.
    CRect r(point.x + m_cxCursor - 20, point.y + m_cyCursor - 20, point.x + m_cxCursor + 80, point.y + m_cyCursor + 10);
    CClientDC dc(this);
    m_pTooltip = new (std::nothrow) CText(&dc, Palette(), &r, JUSTIFY_LEFT);
    if (m_pTooltip)
        m_pTooltip->DisplayShadowedText(&dc, szText, 20, 400, PALETTERGB(0, 0, 0), PALETTERGB(255, 255, 204));
}

void CMnkWindow::EraseTooltip() {
    if (!m_pTooltip) return;
    // Without a window there is nothing to restore, but the object is still freed.
    if (m_hWnd) {
        CClientDC dc(this);
        m_pTooltip->RestoreBackground(&dc);
    }
    delete m_pTooltip;
    m_pTooltip = nullptr;
}

void CMnkWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        ShowRules();
        return;
    }
    if (nChar == VK_F2) {
        if (!m_bClickBusy) OptionsDialog();
        return;
    }
    // F8 ends here and does not reach the frame window.
    if (nChar == VK_F8) return;
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMnkWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Alt is bit 13 of the key data's high word.
    if (nChar == VK_F4 && (nFlags & 0x2000)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CMnkWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

BOOL CMnkWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A zero lParam marks a menu or posted command; a message from a control carries its handle
    // there.
    if (LOWORD(wParam) == IDM_OPTIONS && lParam == 0) {
        if (!m_bOptionsOpen && !m_bClickBusy) OptionsDialog();
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

// ---- the shack's hot spots ------------------------------------------------------------------

void CMnkWindow::Animate(UINT nStrip, CPoint at, UINT nSound, int nSoundAt, DWORD dwPause, LPCSTR pszPaintFailed,
                         LPCSTR pszLoadFailed, LPCSTR pszLoadCaption) {
    // Holds off a close while the cels play, since the pauses and the sound may let messages in.
    CModalGuard modal(this);
    if (CSound::WaitWaveSounds()) return;
    ::sndPlaySound(nullptr, 0);
    SetWaitCursor();
    CClientDC dc(this);
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite || !pSprite->LoadCels(&dc, GetString(nStrip), mank::kAnimCels)) {
        delete pSprite;
        SetArrowCursor();
        ::MessageBox(m_hWnd, pszLoadFailed, pszLoadCaption, MB_OK);
        return;
    }
    pSprite->SharePalette(Palette());
    pSprite->SetCel(-1);
    pSprite->LinkSprite();
    for (int i = 0; i < mank::kAnimCels; ++i) {
        // Counted from 0: the globe's 4 is the fifth cel, where the fish comes out, and the
        // chair's 7 is the eighth, the first with the horn squeezed.
        if (i == nSoundAt) PlayEffectAlways(this, nSound, FALSE);
        if (!pSprite->PaintSprite(&dc, at.x, at.y)) {
            ::MessageBox(m_hWnd, pszPaintFailed, "Insufficient Memory", MB_OK);
            break;
        }
        // The chair waits 110 ms after each cel; the globe passes 0 and runs as fast as it can be
        // painted.
        if (dwPause) PauseMs(dwPause);
    }
    // Reached after a painting failure too, so the background is put back and the sprite unlinked
    // before it is deleted.
    pSprite->EraseSprite(&dc);
    pSprite->UnlinkSprite();
    delete pSprite;
    SetArrowCursor();
}

void CMnkWindow::HotSpots(CPoint point) {
    // The clickable box and the corner of the animation are separate layout values: the strip
    // covers more than the object itself, such as the fish above the globe.
    if (mank::kGlobe.Contains(point.x, point.y)) {
        Animate(IDS_GLOBE, CPoint(mank::kGlobeAnim.x, mank::kGlobeAnim.y), IDS_POP, 4, 0,
                "Can't Conduct Animation Anymore", "Unable to Play Animation", " Out Of Memory");
        return;
    }
    if (mank::kChair.Contains(point.x, point.y)) {
        Animate(IDS_CHAIR, CPoint(mank::kChairAnim.x, mank::kChairAnim.y), IDS_HONK, 7, 110,
                "Can't paint anymore animation", "Unable To Play Animation", "Insufficient Memory");
        return;
    }
    // These objects have a sound but no animation.
    static const struct {
        const LayoutRect* box;
        UINT nSound;
    } spots[] = {
        {&mank::kInk, IDS_INK},     {&mank::kWheel, IDS_WHEEL},       {&mank::kNetShell, IDS_NETSHELL},
        {&mank::kPails, IDS_PAILS}, {&mank::kFishHook, IDS_FISHHOOK}, {&mank::kArmchair, IDS_ARMCHAIR},
        {&mank::kBrochure, IDS_BROCHURE},
    };
    for (const auto& s : spots)
        if (s.box->Contains(point.x, point.y)) ::sndPlaySound(ModuleString(s.nSound), SND_ASYNC);
}

// ---- menu, options and rules ----------------------------------------------------------------

void CMnkWindow::OptionsDialog() {
    if (m_bOptionsOpen) return;
    // The menu, a new game's voice and the music all pump messages: a close
    // that comes meanwhile waits until this is done with the window.
    CModalGuard modal(this);
    // While this is set, PaintScreen leaves the scroll out, tooltips stay away and a second menu
    // cannot open.
    m_bOptionsOpen = TRUE;
    {
        CClientDC dc(this);
        if (m_scroll.pSprite) m_scroll.pSprite->EraseSprite(&dc);
    }
    GameMenu menu;
    if (NoGame()) menu.nFlags |= NORETURN;
    // In a tour the parent sets the skill and one game is played, so the menu offers neither a new
    // game nor the options.
    if (InSeries()) menu.nFlags |= NONEWGAME | NOOPTIONS;
    menu.pOptions = CallUserDialog;
    menu.pszRulesFile = ModuleString(IDS_RULES);
    menu.nNarrationId = IDS_NARRATION;
    int nResult = RunGameMenu(menu);
    // The result is handed over before the close is posted; the rest of this method still runs
    // with the window alive.
    if (nResult == IDC_QUIT) {
        SetGameResult(m_lResult);
        SetGameOver();
        PostMessage(WM_CLOSE);
    } else if (nResult == IDC_NEWGAME && !InSeries()) {
        StartGame();
    }
    {
        CClientDC dc(this);
        // The scroll returns after a new game has repainted the window, since that repaint skipped
        // it while the menu counted as open.
        PaintBitmapObject(&dc, &m_scroll, MNK_PIC_SCROLL, 0);
    }
    // The menu may have changed the music switch, so the tune is started or stopped to match.
    UpdateMusic();
    m_bOptionsOpen = FALSE;
}

void CMnkWindow::UserDialog(CWnd* pMenu) {
    // The dialog works on copies of the settings, so cancelling leaves the game untouched.
    CMnkUserDialog dialog(pMenu ? pMenu : this, Palette(), ShellsPerPit(), Level(MNK_PLAYER));
    if (dialog.DoModal() != IDOK) return;
    // New shells count from the next game, a new level from the crab's next move.
    SetShellsPerPit(dialog.m_nShells);
    SetLevel(dialog.m_nLevel);
}

void CMnkWindow::UpdateMusic() {
    if (!MusicOn()) {
        // The object is kept when the music stops, so switching it on again can start the same
        // tune.
        if (m_pMusic && m_pMusic->IsPlaying()) m_pMusic->Stop();
        return;
    }
    // Needed when the music was off at the start, as the constructor then made no object.
    if (!m_pMusic) m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_RANGE);
    if (m_pMusic && !m_pMusic->IsPlaying() && !m_pMusic->PlayLoopRange(1004, 34040, 1004))
        ::MessageBox(m_hWnd, "Unable to Play Background Music", "Internal Error", MB_OK);
}

void CMnkWindow::ShowRules() {
    // The box is modal too: a close it meets waits for it.
    CModalGuard modal(this);
    // A result of -1 means the text could not be opened; other results need no message.
    if (CGameWindow::ShowRules(ModuleString(IDS_RULES), IDS_NARRATION) == -1)
        ::MessageBox(m_hWnd, "The Mankala Rules Text File Can't Be Opened", "Error Opening File", MB_OK);
}

// ---- the end --------------------------------------------------------------------------------

void CMnkWindow::OnGameClose() {
    // The player's own choices are kept: tour play never writes its values.
    if (!InSeries()) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%d", ShellsPerPit());
        ::WritePrivateProfileString(kSection, "StartStones", sz, kIni);
        // Written in the profile's own scale, which the constructor turns back into a level at the
        // next start.
        std::snprintf(sz, sizeof sz, "%d", MnkSettingFromLevel(Level(MNK_CRAB)));
        ::WritePrivateProfileString(kSection, "StartLevel", sz, kIni);
    }
    EraseTooltip();
    CSound::ClearSounds();
    // ClearSounds has disposed of the music; a pointer left here would be deleted again by the
    // destructor.
    m_pMusic = nullptr;
    // Done while the window still exists; the destructor's later call then has nothing left to
    // free.
    FreePitResources(TRUE);
}

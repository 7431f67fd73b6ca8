/*
 * Puts the game's questions and results to the player in four boxes drawn on scroll pictures. Each
 * box builds its controls in OnInitDialog, and those with text of their own write it once the base
 * class has painted. The outcome goes back as the number given to CloseDialog; the game itself is
 * not changed here. A choice gives a number above 0 and a cancel gives 0, except that the hand
 * result ends with 1 either way. The boxes own their control objects through plain pointers, freed
 * partly on closing and at the latest in the destructor.
 */
#include "pkrdlg.h"

#include <cstdio>
#include <new>

#include "pkrlayout.h"
#include "pkrres.h"

namespace {

const char kSmallScroll[] = ".\\ART\\SSCROLL.BMP";
const char kPayoffScroll[] = ".\\ART\\MSCROLL.BMP";

// The caller owns the text. A failed allocation gives null instead of throwing, which is why the
// painting code tests each pointer first.
CText* MakeText(CDC* pDC, CPalette* pPalette, CRect r, int nJustify = JUSTIFY_LEFT) {
    return new (std::nothrow) CText(pDC, pPalette, &r, nJustify);
}

// Enter presses the button that has the focus (the first when none has).
void PressFocused(CWnd* pDlg, UINT nFirst) {
    HWND hFocus = ::GetFocus();
    // Only a direct child of the box counts as focused; with the focus elsewhere, nFirst is
    // pressed.
    UINT nID = hFocus && ::GetParent(hFocus) == pDlg->m_hWnd ? (UINT)::GetDlgCtrlID(hFocus) : nFirst;
    // The OnOK handlers call this, so a posted IDOK would come straight back here without end.
    // GetDlgCtrlID gives 0 when it fails.
    if (nID == IDOK || nID == 0) nID = nFirst;
    // Posted, not sent, so that the box acts on it, and perhaps closes, only after OnOK has
    // returned. With the focus on a payoff radio button, Enter therefore selects that set and the
    // box stays open.
    pDlg->PostMessage(WM_COMMAND, nID, 0);
}

}  // namespace

// ---- the hand result ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CHandResultDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHandResultDialog::CHandResultDialog(CWnd* pParent, CPalette* pPalette, int nKind)
    : CArtDialog(pParent, pPalette, IDD_PKR_HAND, kSmallScroll), m_nKind(nKind) {}

CHandResultDialog::~CHandResultDialog() { DeleteControls(); }

// Can run more than once: OnDestroy and the destructor both come here, and OnOK has deleted the
// button by then. Each delete must leave null behind.
void CHandResultDialog::DeleteControls() {
    delete m_pOk;
    m_pOk = nullptr;
    DeleteAll(m_pLine);
}

BOOL CHandResultDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pOk = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    const pkr::HandText& t = pkr::HandResultText(m_nKind);
    CClientDC dc(this);
    // The text is not centred, so each wording brings its own left edge: the full house starts at
    // x 42, the shorter flush at 62.
    m_pLine[0] = MakeText(&dc, m_pPalette, CRect(t.xFirst, 60, 210, 78));
    // Kinds with one line leave m_pLine[1] null, and OnPaint tests that pointer alone, so a null
    // second line never reaches DisplayText.
    if (t.second) m_pLine[1] = MakeText(&dc, m_pPalette, CRect(t.xSecond, 80, 210, 98));
    return TRUE;
}

void CHandResultDialog::OnPaint() {
    CArtDialog::OnPaint();
    const pkr::HandText& t = pkr::HandResultText(m_nKind);
    CClientDC dc(this);
    if (m_pLine[0]) m_pLine[0]->DisplayText(&dc, t.first, 14, 700, PALETTERGB(0, 0, 0));
    if (m_pLine[1]) m_pLine[1]->DisplayText(&dc, t.second, 14, 700, PALETTERGB(0, 0, 0));
}

// Only the button goes before the box closes; the texts stay until OnDestroy.
void CHandResultDialog::OnOK() {
    delete m_pOk;
    m_pOk = nullptr;
    CloseDialog(1);
}

void CHandResultDialog::OnCancel() { OnOK(); }

// The controls go first, while the child windows still exist: Windows destroys the children after
// their parent's WM_DESTROY.
void CHandResultDialog::OnDestroy() {
    DeleteControls();
    CArtDialog::OnDestroy();
}

// ---- the options ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPokerOptionsDialog, CArtDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPokerOptionsDialog::CPokerOptionsDialog(CWnd* pParent, CPalette* pPalette, BOOL bLocked)
    : CArtDialog(pParent, pPalette, IDD_PKR_OPTIONS, kSmallScroll), m_bLocked(bLocked) {}

CPokerOptionsDialog::~CPokerOptionsDialog() { DeleteControls(); }

// Runs on closing and again in the destructor, so DeleteAll has to leave null pointers.
void CPokerOptionsDialog::DeleteControls() { DeleteAll(m_pButton); }

BOOL CPokerOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    // The order counts: the lock below disables the first two ids and leaves Cancel alone.
    const UINT ids[3] = {IDC_PKR_SETAMOUNT, IDC_PKR_SETPAYOFFS, IDC_PKR_CANCEL};
    for (int i = 0; i < 3; ++i) m_pButton[i] = MakeDialogButton<CColorButton>(this, ids[i], m_pPalette);
    if (m_bLocked)
        for (int i = 0; i < 2; ++i)
            if (CWnd* p = GetDlgItem((int)ids[i])) p->EnableWindow(FALSE);
    return TRUE;
}

// TRUE tells Windows that the background is dealt with, so no default erasing takes place.
BOOL CPokerOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CPokerOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) == BN_CLICKED || HIWORD(lParam) == 0) {
        switch (LOWORD(wParam)) {
        case IDC_PKR_SETAMOUNT:
        case IDC_PKR_SETPAYOFFS:
            // Stands behind the disabled buttons: a command that arrives some other way, such as a
            // posted one, is swallowed too.
            if (m_bLocked) return TRUE;
            DeleteControls();
            // The command id is itself the result, which tells the two choices from each other and
            // from the 0 of Cancel.
            CloseDialog((int)LOWORD(wParam));
            return TRUE;
        case IDC_PKR_CANCEL:
            OnCancel();
            return TRUE;
        default: break;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// While locked, the default moves to Cancel, since Set Amount would be ignored and Enter would do
// nothing.
void CPokerOptionsDialog::OnOK() { PressFocused(this, m_bLocked ? IDC_PKR_CANCEL : IDC_PKR_SETAMOUNT); }

void CPokerOptionsDialog::OnCancel() {
    DeleteControls();
    CloseDialog(0);
}

// ---- the starting amount --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSetAmountDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HSCROLL, OnBarScroll)
END_MESSAGE_MAP()

CSetAmountDialog::CSetAmountDialog(CWnd* pParent, CPalette* pPalette, int32_t lCurrent)
    : CArtDialog(pParent, pPalette, IDD_PKR_AMOUNT, kSmallScroll), m_lCurrent(lCurrent) {}

CSetAmountDialog::~CSetAmountDialog() { DeleteControls(); }

void CSetAmountDialog::DeleteControls() {
    DeleteAll(m_pButton);
    DeleteAll(m_pLine);
    delete m_pAmount;
    delete m_pCurrent;
    m_pAmount = m_pCurrent = nullptr;
}

BOOL CSetAmountDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pButton[0] = MakeDialogButton<CColorButton>(this, IDC_PKR_SET, m_pPalette);
    m_pButton[1] = MakeDialogButton<CColorButton>(this, IDC_PKR_CANCEL, m_pPalette);
    CClientDC dc(this);
    m_pLine[0] = MakeText(&dc, m_pPalette, CRect(42, 35, 200, 50));
    m_pLine[1] = MakeText(&dc, m_pPalette, CRect(42, 50, 200, 65));
    m_pAmount = MakeText(&dc, m_pPalette, CRect(95, 65, 150, 80));
    // Centred across the scroll's text width: a bankroll in the billions
    // would run off the scroll from x 42.
    m_pCurrent = MakeText(&dc, m_pPalette, CRect(16, 102, 202, 117), JUSTIFY_CENTER);
    // The bar counts positions in the amount table, not money: m_nAmount starts at 1000, the
    // seventh amount, so the thumb starts at 7.
    if (HWND h = ::GetDlgItem(m_hWnd, IDC_PKR_AMOUNTBAR)) {
        ::SetScrollRange(h, SB_CTL, 1, pkr::kAmountPositions, FALSE);
        ::SetScrollPos(h, SB_CTL, pkr::PositionOfAmount(m_nAmount), TRUE);
    }
    return TRUE;
}

// Draws without wiping. After a change of amount the caller must restore the background first, as
// OnBarScroll does, or the old digits show through.
void CSetAmountDialog::PaintAmount(CDC* pDC) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%i", (int)m_nAmount);
    if (m_pAmount) m_pAmount->DisplayText(pDC, sz, 16, 700, PALETTERGB(0, 0, 0));
}

void CSetAmountDialog::OnPaint() {
    CArtDialog::OnPaint();
    CClientDC dc(this);
    if (m_pLine[0]) m_pLine[0]->DisplayText(&dc, "How much would you", 14, 700, PALETTERGB(0, 0, 0));
    if (m_pLine[1]) m_pLine[1]->DisplayText(&dc, "like (0 - 10,000)?", 14, 700, PALETTERGB(0, 0, 0));
    PaintAmount(&dc);
    char sz[48];
    std::snprintf(sz, sizeof sz, "Current Amount: %li", (long)m_lCurrent);
    if (m_pCurrent) m_pCurrent->DisplayText(&dc, sz, 14, 700, PALETTERGB(0, 0, 0));
}

LRESULT CSetAmountDialog::OnBarScroll(WPARAM wParam, LPARAM lParam) {
    HWND hBar = ::GetDlgItem(m_hWnd, IDC_PKR_AMOUNTBAR);
    if (!hBar) return 0;
    // The bar keeps the position between messages; m_nAmount is derived from it afresh after each
    // move.
    int nPos = ::GetScrollPos(hBar, SB_CTL);
    switch ((UINT)wParam) {
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
    // Line, page and end requests all move one position: from 7 to 8 the amount goes from 1000 to
    // 2500.
    case SB_BOTTOM: ++nPos; break;
    case SB_LINELEFT:
    case SB_PAGELEFT:
    case SB_TOP: --nPos; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nPos = (int)LOWORD(lParam); break;
    default: return 0;
    }
    // A step past either end leaves the thumb where it was: 11 becomes 10 again.
    nPos = nPos < 1 ? 1 : nPos > pkr::kAmountPositions ? pkr::kAmountPositions : nPos;
    ::SetScrollPos(hBar, SB_CTL, nPos, TRUE);
    m_nAmount = pkr::AmountAtPosition(nPos);
    CClientDC dc(this);
    if (m_pAmount) m_pAmount->RestoreBackground(&dc);
    PaintAmount(&dc);
    return 0;
}

BOOL CSetAmountDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PKR_SET) {
        DeleteAll(m_pButton);
        // The amount is 1000 or an entry of the amount table, so at least 10, and cannot be taken
        // for the 0 of Cancel.
        CloseDialog((int)m_nAmount);
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_PKR_CANCEL) {
        OnCancel();
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CSetAmountDialog::OnOK() { PressFocused(this, IDC_PKR_SET); }

void CSetAmountDialog::OnCancel() {
    DeleteAll(m_pButton);
    CloseDialog(0);
}

void CSetAmountDialog::OnDestroy() {
    DeleteControls();
    CArtDialog::OnDestroy();
}

// ---- the payoff sets ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPayoffDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPayoffDialog::CPayoffDialog(CWnd* pParent, CPalette* pPalette, int nSet, BOOL bDisplayOnly)
    : CArtDialog(pParent, pPalette, IDD_PKR_PAYOFF, kPayoffScroll),
      m_nSet(pkr::PayoffTable(nSet) ? nSet : pkr::kDefaultPayoffSet),
      m_bDisplayOnly(bDisplayOnly) {}

CPayoffDialog::~CPayoffDialog() { DeleteControls(); }

void CPayoffDialog::DeleteControls() {
    DeleteAll(m_pButton);
    DeleteAll(m_pRadio);
    DeleteAll(m_pNumber);
    DeleteAll(m_pName);
    delete m_pHeading;
    m_pHeading = nullptr;
}

BOOL CPayoffDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    const UINT ids[3] = {IDC_PKR_SETPAYOFFS, IDC_PKR_CANCEL, IDC_PKR_OK};
    // All three buttons are made in both modes; the show calls below decide which are seen.
    for (int i = 0; i < 3; ++i) m_pButton[i] = MakeDialogButton<CColorButton>(this, ids[i], m_pPalette);
    for (int i = 0; i < 5; ++i) {
        m_pRadio[i] = new (std::nothrow) CRadioButton;
        if (!m_pRadio[i]) continue;
        m_pRadio[i]->SetPalette(m_pPalette);
        // A radio button that cannot be tied to its control is dropped and left null, and the
        // later loops pass over it.
        if (!m_pRadio[i]->SetControl(IDC_PKR_SET304 + (UINT)i, this)) {
            delete m_pRadio[i];
            m_pRadio[i] = nullptr;
            continue;
        }
        m_pRadio[i]->SendMessage(BM_SETCHECK, pkr::kFirstPayoffSet + i == m_nSet, 0);
        if (m_bDisplayOnly) m_pRadio[i]->EnableWindow(FALSE);
    }
    CClientDC dc(this);
    m_pHeading = MakeText(&dc, m_pPalette, CRect(65, 24, 250, 40));
    for (int i = 0; i < 10; ++i) {
        // Numbers end at x 80 and names start at 85, one pixel higher: row 2 has its number at y
        // 159 and its name at 158.
        LayoutRect r = pkr::PayoffNumberRect(i);
        m_pNumber[i] = MakeText(&dc, m_pPalette, CRect(r.left, r.top, r.right, r.bottom), JUSTIFY_RIGHT);
        int y = pkr::kPayoffRowY + pkr::kPayoffRowStep * i;
        m_pName[i] = MakeText(&dc, m_pPalette, CRect(pkr::kPayoffNameX, y, pkr::kMScrollW - 10, y + 15));
    }
    auto show = [this](UINT nID, BOOL bShow) {
        if (CWnd* p = GetDlgItem((int)nID)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    };
    show(IDC_PKR_OK, m_bDisplayOnly);
    show(IDC_PKR_SETPAYOFFS, !m_bDisplayOnly);
    show(IDC_PKR_CANCEL, !m_bDisplayOnly);
    if (CWnd* p = GetDlgItem(m_bDisplayOnly ? IDC_PKR_OK : IDC_PKR_SETPAYOFFS)) p->SetFocus();
    // FALSE keeps the focus just set; TRUE would let the dialog manager place it on its own choice
    // of control.
    return FALSE;
}

void CPayoffDialog::PaintNumbers(CDC* pDC) {
    const int16_t* table = pkr::PayoffTable(m_nSet);
    for (int i = 0; i < 10; ++i) {
        if (!m_pNumber[i] || !table) continue;
        char sz[8];
        // The losing hand has no row, so row 0 is the plain pair. Row 4 reads the straight, which
        // is 4 in set 306.
        std::snprintf(sz, sizeof sz, "%d", (int)table[pkr::HAND_PAIR + i]);
        // This also runs after a change of set, so the old number has to be wiped first.
        m_pNumber[i]->RestoreBackground(pDC);
        m_pNumber[i]->DisplayText(pDC, sz, 12, 700, PALETTERGB(0, 0, 200));
    }
}

void CPayoffDialog::OnPaint() {
    CArtDialog::OnPaint();
    CClientDC dc(this);
    if (m_pHeading) m_pHeading->DisplayText(&dc, "Choose a set of payoffs.", 14, 700, PALETTERGB(0, 0, 0));
    for (int i = 0; i < 10; ++i)
        if (m_pName[i]) m_pName[i]->DisplayText(&dc, pkr::PayoffRowName(i), 12, 700, PALETTERGB(0, 0, 0));
    PaintNumbers(&dc);
}

BOOL CPayoffDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    if (nID >= IDC_PKR_SET304 && nID <= IDC_PKR_SET308) {
        if (m_bDisplayOnly) return TRUE;
        // The radio buttons' ids are the set numbers themselves; renumbering the controls would
        // break this. The choice takes effect only as the box's result, so a later Cancel drops
        // it.
        m_nSet = (int)nID;
        // Each button is set again, so that the one chosen before loses its mark.
        for (int i = 0; i < 5; ++i)
            if (m_pRadio[i]) m_pRadio[i]->SendMessage(BM_SETCHECK, pkr::kFirstPayoffSet + i == m_nSet, 0);
        CClientDC dc(this);
        PaintNumbers(&dc);
        return TRUE;
    }
    if (nID == IDC_PKR_SETPAYOFFS && !m_bDisplayOnly) {
        DeleteAll(m_pButton);
        CloseDialog(m_nSet);
        return TRUE;
    }
    // IDC_PKR_OK is the display-only button, not IDOK. It ends with 0 like Cancel, as nothing was
    // chosen.
    if (nID == IDC_PKR_CANCEL || nID == IDC_PKR_OK) {
        OnCancel();
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CPayoffDialog::OnOK() { PressFocused(this, m_bDisplayOnly ? IDC_PKR_OK : IDC_PKR_SETPAYOFFS); }

void CPayoffDialog::OnCancel() {
    DeleteAll(m_pButton);
    CloseDialog(0);
}

void CPayoffDialog::OnDestroy() {
    DeleteControls();
    CArtDialog::OnDestroy();
}

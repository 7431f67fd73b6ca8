// The whack-the-animal game's two dialogs on the small scroll: the options
// (game time and beaver time on two bars) and the game-over box.
#include <new>

#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "twk.h"
#include "twkres.h"

namespace {

// Shows the two boxes that the game window opens with DoModal, both drawn on the same scroll
// picture. In the options box a bar movement changes m_options, from which the bars and the
// printed values are then refreshed, and End hands the resulting code to the caller. The game-over
// box just paints its score and closes with 0. Both delete their buttons before closing, and their
// OnDestroy handlers delete and null what is left, so the destructors can repeat the work without
// harm.
const char kScroll[] = ".\\ART\\SSCROLL.BMP";
const COLORREF kInk = PALETTERGB(0, 0, 0);

}  // namespace

// ---- options --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWhackOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWhackOptionsDialog::CWhackOptionsDialog(CWnd* pParent, CPalette* pPalette, UINT nID, int nGameTime,
                                         int nBeaverTime)
    : CArtDialog(pParent, pPalette, nID, kScroll), m_options(nGameTime, nBeaverTime) {}

// Covers a dialog that never got as far as OnDestroy. After OnDestroy the pointers are null and
// these deletes do nothing.
CWhackOptionsDialog::~CWhackOptionsDialog() {
    DeleteButtons();
    delete m_pGameText;
    delete m_pBeaverText;
}

BOOL CWhackOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    // The beaver time is the upper row. Its value at y 35 sits below the label that OnPaint writes
    // at y 20, and the game time at y 85 below the label at y 65.
    CRect rGame(43, 85, 174, 97), rBeaver(43, 35, 174, 47);
    // The text objects need a device context, so they are made here, where the window exists, and
    // not in the constructor.
    m_pGameText = new (std::nothrow) CText(pDC, m_pPalette, &rGame, JUSTIFY_CENTER);
    m_pBeaverText = new (std::nothrow) CText(pDC, m_pPalette, &rBeaver, JUSTIFY_CENTER);
    ReleaseDC(pDC);
    m_pOk = MakeDialogButton<CColorButton>(this, IDC_WHACK_OK, m_pPalette);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDC_WHACK_CANCEL, m_pPalette);
    SetBars();
    return TRUE;
}

// Both indexes count from 1, not 0. The range is set without redrawing and the position with it,
// so a bar is drawn once.
void CWhackOptionsDialog::SetBars() {
    if (CWnd* pBar = GetDlgItem(IDC_GAMETIME_BAR)) {
        ::SetScrollRange(pBar->m_hWnd, SB_CTL, 1, kGameIndexMax, FALSE);
        ::SetScrollPos(pBar->m_hWnd, SB_CTL, m_options.GameIndex(), TRUE);
    }
    if (CWnd* pBar = GetDlgItem(IDC_BEAVERTIME_BAR)) {
        ::SetScrollRange(pBar->m_hWnd, SB_CTL, 1, kBeaverIndexMax, FALSE);
        ::SetScrollPos(pBar->m_hWnd, SB_CTL, m_options.BeaverIndex(), TRUE);
    }
}

void CWhackOptionsDialog::ShowValues(CDC* pDC) {
    if (m_pGameText) m_pGameText->DisplayText(pDC, m_options.GameTimeText(), 14, 700, kInk);
    if (m_pBeaverText) m_pBeaverText->DisplayText(pDC, m_options.BeaverTimeText(), 14, 700, kInk);
}

void CWhackOptionsDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    // The text mode and colour are put back before ShowValues draws with the same context.
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF crOld = pDC->SetTextColor(kInk);
    pDC->TextOut(43, 20, "Beaver Time (Secs) :");
    pDC->TextOut(43, 65, "Game Time (Secs) :");
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    ShowValues(pDC);
    ReleaseDC(pDC);
    SetBars();
}

// The bar is told apart by its id: its handle (the high word) names a
// window, not a scroll bar object.
LRESULT CWhackOptionsDialog::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
    UINT nSBCode = (UINT)wParam, nPos = LOWORD(lParam);
    HWND hBar = (HWND)(uintptr_t)HIWORD(lParam);
    // Without a bar the id is 0, which is meant to match neither branch, so bChanged stays false
    // and nothing is redrawn.
    int nID = hBar ? ::GetDlgCtrlID(hBar) : 0;
    bool bChanged = false;
    if (nID == IDC_GAMETIME_BAR)
        bChanged = m_options.ScrollGameTime((int)nSBCode, (int)nPos);
    else if (nID == IDC_BEAVERTIME_BAR)
        bChanged = m_options.ScrollBeaverTime((int)nSBCode, (int)nPos);
    if (!bChanged) return 0;
    // Windows does not move the thumb of a scroll bar by itself. Without this it would spring back
    // to its old place when released.
    SetBars();
    CDC* pDC = GetDC();
    ShowValues(pDC);
    ReleaseDC(pDC);
    return 0;
}

BOOL CWhackOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) == 0) {
        if (LOWORD(wParam) == IDC_WHACK_OK) {
            End((int)m_options.Code());
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_WHACK_CANCEL) {
            End((int)kOptionsCancelled);
            return TRUE;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Enter answers for the button that has the focus.
void CWhackOptionsDialog::OnOK() {
    // Bit 0x0008 of a button's state is the focus. If the OK button does not exist or lacks the
    // focus, Enter counts as Cancel.
    BOOL bOkFocused = m_pOk && m_pOk->m_hWnd && (m_pOk->GetState() & 0x0008);
    // Going through OnCommand gives Enter the same path as a click, ending in End.
    SendMessage(WM_COMMAND, bOkFocused ? IDC_WHACK_OK : IDC_WHACK_CANCEL, 0);
}

void CWhackOptionsDialog::OnCancel() { End((int)kOptionsCancelled); }

// May run up to three times for one dialog, from End, OnDestroy and the destructor, so the
// pointers must be nulled here.
void CWhackOptionsDialog::DeleteButtons() {
    delete m_pOk;
    delete m_pCancel;
    m_pOk = m_pCancel = nullptr;
}

void CWhackOptionsDialog::End(int nResult) {
    DeleteButtons();
    // Drops the pending repaint, so the box is not drawn again on its way out.
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

void CWhackOptionsDialog::OnDestroy() {
    DeleteButtons();
    delete m_pGameText;
    delete m_pBeaverText;
    m_pGameText = m_pBeaverText = nullptr;
    CArtDialog::OnDestroy();
}

// ---- game over ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWhackGameOverDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWhackGameOverDialog::CWhackGameOverDialog(CWnd* pParent, CPalette* pPalette, UINT nID, int32_t lScore)
    : CArtDialog(pParent, pPalette, nID, kScroll), m_lScore(lScore) {}

CWhackGameOverDialog::~CWhackGameOverDialog() {
    DeleteButton();
    DeleteAll(m_pLine);
}

BOOL CWhackGameOverDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pOk = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    return TRUE;
}

void CWhackGameOverDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    const CRect rLines[3] = {CRect(16, 40, 200, 50), CRect(16, 60, 200, 80), CRect(16, 84, 200, 104)};
    for (int i = 0; i < 3; ++i) {
        CRect r = rLines[i];
        // The lines are made on the first paint and reused on later ones; one that could not be
        // allocated is tried again next time. CText takes a pointer to a rectangle, so it gets the
        // copy r and not the constant table.
        if (!m_pLine[i]) m_pLine[i] = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_CENTER);
    }
    if (m_nShow == 1) {
        // The score text and its closing zero must fit in these 32 characters.
        char szScore[32];
        FormatScore(szScore, m_lScore);
        if (m_pLine[1]) m_pLine[1]->DisplayText(pDC, "Game over.", 21, 700, kInk);
        if (m_pLine[2]) m_pLine[2]->DisplayText(pDC, szScore, 21, 700, kInk);
    }
    ReleaseDC(pDC);
}

BOOL CWhackGameOverDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Handles the button's command here, so it closes through OnOK, as Enter does.
    if (LOWORD(wParam) == IDOK && HIWORD(lParam) == 0) {
        OnOK();
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CWhackGameOverDialog::OnOK() {
    DeleteButton();
    ValidateRect(nullptr);
    CloseDialog(0);
}

// Escape closes the box just as OK does, since there is nothing to cancel.
void CWhackGameOverDialog::OnCancel() { OnOK(); }

void CWhackGameOverDialog::DeleteButton() {
    delete m_pOk;
    m_pOk = nullptr;
}

void CWhackGameOverDialog::OnDestroy() {
    DeleteButton();
    // The text lines go before the base class handles the message, while the window still exists.
    DeleteAll(m_pLine);
    CArtDialog::OnDestroy();
}

// The picture-parts puzzle's options dialog.
#include "partsopts.h"

#include <new>

#include "frgmlayout.h"
#include "frgmres.h"
#include "gamelib/gamewnd.h"

using frgm::CPartsOptions;

namespace {

constexpr int kTextSize = 14;
constexpr int kTextWeight = 700;
// The index of an entry is cast straight to CPartsOptions::Bar and also picks the slot in m_pBar,
// so all three must keep the same order.
const UINT kBarId[3] = {IDC_COLUMNS_BAR, IDC_ROWS_BAR, IDC_TIME_BAR};
// Indexed by the Line enum: parts, columns, rows, time.
const LayoutRect* const kLineRect[4] = {&frgm::kOptionsPartsText, &frgm::kOptionsColumnsText,
                                        &frgm::kOptionsRowsText, &frgm::kOptionsTimeText};

}  // namespace

BEGIN_MESSAGE_MAP(CPartsOptionsDialog, CArtDialog)
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPartsOptionsDialog::CPartsOptionsDialog(CWnd* pParent, CPalette* pPalette, const frgm::PartsSettings& current)
    : CArtDialog(pParent, pPalette, IDD_PARTS_OPTIONS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE), m_options(current) {}

CPartsOptionsDialog::~CPartsOptionsDialog() {
    FreeButtons();
    DeleteAll(m_pLine);
    DeleteAll(m_pBar);
}

// Runs when the dialog closes and again from the destructor; nulling the pointers makes the second
// pass harmless, since deleting null does nothing.
void CPartsOptionsDialog::FreeButtons() {
    delete m_pOK;
    delete m_pCancel;
    delete m_pFramed;
    m_pOK = m_pCancel = nullptr;
    m_pFramed = nullptr;
}

BOOL CPartsOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    for (int i = 0; i < kLines; ++i) {
        CRect r = MakeRect(*kLineRect[i]);
        m_pLine[i] = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_LEFT);
    }
    ReleaseDC(pDC);
    for (int i = 0; i < 3; ++i) {
        const CPartsOptions::Bar bar = (CPartsOptions::Bar)i;
        m_pBar[i] = new (std::nothrow) CScrollBar;
        // A bar that can't be created or attached is skipped, and the remaining ones are still set
        // up.
        if (!m_pBar[i] || !m_pBar[i]->SubclassDlgItem(kBarId[i], this)) continue;
        // Positions count from 0, so a setting with 5 steps gets the range 0 to 4. The redraw is
        // left to SetScrollPos below.
        m_pBar[i]->SetScrollRange(0, CPartsOptions::Steps(bar) - 1, FALSE);
        m_pBar[i]->SetScrollPos(m_options.Position(bar), TRUE);
    }
    m_pOK = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDCANCEL, m_pPalette);
    m_pFramed = MakeDialogButton<CCheckButton>(this, IDC_FRAMED, m_pPalette);
    if (m_pFramed) m_pFramed->SendMessage(BM_SETCHECK, m_options.Framed() ? 1 : 0, 0);
    return TRUE;
}

// TRUE tells Windows the background is dealt with, so it isn't wiped before OnPaint draws.
BOOL CPartsOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CPartsOptionsDialog::ShowLine(CDC* pDC, Line line) {
    if (!m_pLine[line]) return;
    char szText[32];
    switch (line) {
        case LINE_PARTS: m_options.PartsText(szText); break;
        case LINE_COLUMNS: m_options.ColumnsText(szText); break;
        case LINE_ROWS: m_options.RowsText(szText); break;
        default: m_options.TimeText(szText); break;
    }
    m_pLine[line]->DisplayText(pDC, szText, kTextSize, kTextWeight, PALETTERGB(0, 0, 0));
}

void CPartsOptionsDialog::OnPaint() {
    // The base class paints first, so that the text lands on top of its picture.
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    for (int i = 0; i < kLines; ++i) ShowLine(pDC, (Line)i);
    ReleaseDC(pDC);
}

void CPartsOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!pScrollBar) return;
    const UINT nID = (UINT)pScrollBar->GetDlgCtrlID();
    int i = 0;
    while (i < 3 && kBarId[i] != nID) ++i;
    // No entry matched, so the message came from some other scroll bar.
    if (i == 3) return;
    const CPartsOptions::Bar bar = (CPartsOptions::Bar)i;
    if (!m_options.Scroll(bar, (int)nSBCode, (int)nPos)) return;
    // Windows doesn't keep the thumb where it was moved; the position has to be set from the
    // updated options.
    pScrollBar->SetScrollPos(m_options.Position(bar), TRUE);
    CDC* pDC = GetDC();
    if (bar == CPartsOptions::BAR_TIME) {
        ShowLine(pDC, LINE_TIME);
    } else {
        // Columns and rows both change the number of parts, so that line is redrawn too; the time
        // limit affects only its own.
        ShowLine(pDC, bar == CPartsOptions::BAR_COLUMNS ? LINE_COLUMNS : LINE_ROWS);
        ShowLine(pDC, LINE_PARTS);
    }
    ReleaseDC(pDC);
}

BOOL CPartsOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    if (nID == IDC_FRAMED && HIWORD(lParam) == BN_CLICKED) {
        // The setting flips first and the box is then set from it, so the mark follows m_options.
        m_options.ToggleFramed();
        if (m_pFramed) m_pFramed->SendMessage(BM_SETCHECK, m_options.Framed() ? 1 : 0, 0);
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CPartsOptionsDialog::OnOK() {
    FreeButtons();
    CloseDialog(IDOK);
}

// The changes made in m_options are not undone, so Result() is meaningful only after IDOK.
void CPartsOptionsDialog::OnCancel() {
    FreeButtons();
    CloseDialog(0);
}

// The word search game's dialogs: options, result box and word list.
#include "wsdialogs.h"

#include <new>
#include <string>

#include "gamelib/gamewnd.h"
#include "wslayout.h"
#include "wsres.h"

namespace {

// PALETTERGB makes GDI pick the nearest entry of the palette selected into the device context,
// instead of a dithered or system colour.
const COLORREF kBlack = PALETTERGB(0, 0, 0);
const COLORREF kHidden = PALETTERGB(226, 28, 21);

// Returns null when memory runs out, so each painter tests its pointer before drawing. The device
// context lives only for the constructor call; DisplayText is handed a fresh one at each painting.
CText* MakeText(CWnd* pDialog, CPalette* pPalette, const LayoutRect& r, int nJustify) {
    CClientDC dc(pDialog);
    CRect rect = MakeRect(r);
    return new (std::nothrow) CText(&dc, pPalette, &rect, nJustify);
}

}  // namespace

// ---- options --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWordSearchOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CWordSearchOptionsDialog::CWordSearchOptionsDialog(CWnd* pParent, CPalette* pPalette, const ws::Settings& settings)
    : CArtDialog(pParent, pPalette, IDD_WS_OPTIONS, ModuleString(IDS_DIALOG_ART), -1, -1, TRUE),
      m_nStep(ws::StepOfSeconds(settings.nTimeLimit)),
      m_settings(settings) {}

// After End this finds only null pointers and does nothing; it matters when the dialog is
// destroyed without passing through End.
CWordSearchOptionsDialog::~CWordSearchOptionsDialog() { FreeControls(); }

// Runs from End and again from the destructor. Clearing the pointers makes the second pass
// harmless and lets a late paint or click skip the missing controls.
void CWordSearchOptionsDialog::FreeControls() {
    delete m_pLabel;
    delete m_pOk;
    delete m_pCancel;
    delete m_pForward;
    m_pLabel = nullptr;
    m_pOk = m_pCancel = nullptr;
    m_pForward = nullptr;
}

BOOL CWordSearchOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pOk = MakeDialogButton<CColorButton>(this, IDC_WS_OK, m_pPalette);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDC_WS_CANCEL, m_pPalette);
    // The check mark is not set here: OnPaint sets it from m_settings at every painting.
    m_pForward = new (std::nothrow) CCheckButton;
    if (m_pForward) {
        m_pForward->SetPalette(m_pPalette);
        m_pForward->SetControl(IDC_WS_FORWARD, this);
    }
    m_pLabel = MakeText(this, m_pPalette, ws::kTimeLabel, JUSTIFY_LEFT);
    return TRUE;
}

void CWordSearchOptionsDialog::ShowLabel() {
    if (!m_pLabel) return;
    CClientDC dc(this);
    m_pLabel->DisplayText(&dc, ws::TimeLine(m_nStep).c_str(), 14, 700, kBlack);
}

// The base paints first, so the label lands on top of what it drew. The m_hWnd test skips a check
// button that has no window attached.
void CWordSearchOptionsDialog::OnPaint() {
    CArtDialog::OnPaint();
    if (m_pForward && m_pForward->m_hWnd) m_pForward->SetCheck(m_settings.bForwardOnly ? 1 : 0);
    ShowLabel();
    // The range call passes FALSE and the position call TRUE, so only the second asks for a
    // redraw.
    if (HWND hBar = ::GetDlgItem(m_hWnd, IDC_WS_TIMEBAR)) {
        ::SetScrollRange(hBar, SB_CTL, 1, ws::kTimeSteps, FALSE);
        ::SetScrollPos(hBar, SB_CTL, m_nStep, TRUE);
    }
}

// Windows does not move the thumb of a scroll bar control by itself, so the new step has to be
// written back. A step that stays the same, as at an end of the range, returns early and redraws
// nothing.
void CWordSearchOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    const int nStep = ws::ScrollStep(m_nStep, (int)nSBCode, (int)nPos);
    if (nStep == m_nStep) return;
    m_nStep = nStep;
    if (HWND hBar = ::GetDlgItem(m_hWnd, IDC_WS_TIMEBAR)) ::SetScrollPos(hBar, SB_CTL, m_nStep, TRUE);
    ShowLabel();
}

BOOL CWordSearchOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_WS_OK: {
                // The forward-only switch is already in m_settings, changed at each click, but the
                // bar's position lives only in m_nStep until it is turned into seconds here.
                ws::Settings s = m_settings;
                s.nTimeLimit = ws::StepSeconds(m_nStep);
                End(ws::EncodeOptions(s));
                return TRUE;
            }
            case IDC_WS_CANCEL:
                End(-1);
                return TRUE;
            case IDC_WS_FORWARD:
                // m_settings holds the state and the mark merely follows it, so the switch still
                // works if the button object could not be made.
                m_settings.bForwardOnly = !m_settings.bForwardOnly;
                if (m_pForward) m_pForward->SetCheck(m_settings.bForwardOnly ? 1 : 0);
                return TRUE;
            default:
                break;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// The dialog's own OK button has the id IDC_WS_OK, not IDOK, and does not come this way, so Enter
// discards the changes.
void CWordSearchOptionsDialog::OnOK() { End(-1); }

void CWordSearchOptionsDialog::OnCancel() { End(-1); }

void CWordSearchOptionsDialog::End(int nResult) {
    FreeControls();
    CloseDialog(nResult);
}

// ---- boxes of one button ------------------------------------------------------------------

CWordSearchBox::CWordSearchBox(CWnd* pParent, CPalette* pPalette, UINT nTemplate, LPCSTR pszArt, int x, int y,
                               int nResult)
    : CArtDialog(pParent, pPalette, nTemplate, pszArt, x, y, TRUE), m_nResult(nResult) {}

// The texts cannot be freed from here: during a base destructor a virtual call reaches only the
// empty FreeTexts. Each derived destructor therefore calls its own.
CWordSearchBox::~CWordSearchBox() {
    delete m_pOk;
    m_pOk = nullptr;
}

BOOL CWordSearchBox::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pOk = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    return TRUE;
}

BOOL CWordSearchBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && HIWORD(lParam) == BN_CLICKED) {
        End();
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Here the object is still whole, so FreeTexts reaches the derived box's version.
void CWordSearchBox::End() {
    FreeTexts();
    delete m_pOk;
    m_pOk = nullptr;
    CloseDialog(m_nResult);
}

// ---- the result box -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWordSearchResultDialog, CWordSearchBox)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CWordSearchResultDialog::CWordSearchResultDialog(CWnd* pParent, CPalette* pPalette, int nKind, int32_t lWordsLeft)
    : CWordSearchBox(pParent, pPalette, IDD_WS_RESULT, ModuleString(IDS_DIALOG_ART), -1, -1, 0),
      m_nKind(nKind),
      m_lWordsLeft(lWordsLeft) {}

// Runs from End and again from the destructor, so the second pass must find nothing left to
// delete.
void CWordSearchResultDialog::FreeTexts() {
    DeleteAll(m_pLine);
}

BOOL CWordSearchResultDialog::OnInitDialog() {
    CWordSearchBox::OnInitDialog();
    // The lines stand 24 pixels apart, with tops at 36, 60 and 84. An empty line is skipped in
    // painting and leaves its gap; the others do not move up.
    for (int i = 0; i < 3; ++i) m_pLine[i] = MakeText(this, m_pPalette, ws::kResultLine[i], JUSTIFY_CENTER);
    return TRUE;
}

void CWordSearchResultDialog::OnPaint() {
    CArtDialog::OnPaint();
    const ws::ResultLines lines = ws::ResultText(m_nKind, m_lWordsLeft);
    CClientDC dc(this);
    for (int i = 0; i < 3; ++i)
        if (m_pLine[i] && !lines.line[i].empty())
            m_pLine[i]->DisplayText(&dc, lines.line[i].c_str(), ws::kResultTextSize, 700, kBlack);
}

// ---- the word list --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWordListDialog, CWordSearchBox)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CWordListDialog::CWordListDialog(CWnd* pParent, CPalette* pPalette, const ws::CWordGrid& grid)
    : CWordSearchBox(pParent, pPalette, IDD_WS_WORDLIST, ModuleString(IDS_WORDLIST_ART), ws::kWordListAt.x,
                     ws::kWordListAt.y, 1),
      m_grid(grid) {}

void CWordListDialog::FreeTexts() {
    DeleteAll(m_pRow);
}

BOOL CWordListDialog::OnInitDialog() {
    CWordSearchBox::OnInitDialog();
    if (CWnd* pOk = GetDlgItem(IDOK)) pOk->SetWindowText("OK");
    // m_pRow is indexed by display row, not by word. The rectangles overlap: row 0 covers 30 to 50
    // and row 1 covers 42 to 62.
    for (int i = 0; i < ws::kWordsPerGrid; ++i) m_pRow[i] = MakeText(this, m_pPalette, ws::WordListRow(i), JUSTIFY_CENTER);
    return TRUE;
}

// The grid is held by reference and read at each painting, so it must outlive the dialog.
// DisplayRow turns word number w into its row for the current category.
void CWordListDialog::OnPaint() {
    CArtDialog::OnPaint();
    CClientDC dc(this);
    for (int w = 0; w < ws::kWordsPerGrid; ++w) {
        const std::string& shown = m_grid.Shown(w);
        CText* pRow = m_pRow[ws::DisplayRow(m_grid.Category(), w)];
        if (shown.empty() || !pRow) continue;
        pRow->DisplayText(&dc, shown.c_str(), 12, 700, m_grid.IsFound(w) ? kBlack : kHidden);
    }
}

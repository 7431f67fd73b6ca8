// The maze chase game's options dialog and message box.
#include "scrvdlg.h"

#include <cstdio>
#include <new>
#include <string>

#include "chase.h"
#include "gamelib/buttons.h"
#include "gamelib/gamewnd.h"
#include "gamelib/scrollstep.h"
#include "gamelib/text.h"
#include "scrvlayout.h"
#include "scrvres.h"

namespace {

// The path is relative, so it resolves against the process's current directory. Both dialogs use
// this picture.
const char kScroll[] = ".\\ART\\SSCROLL.BMP";
constexpr int kBold = 700;
const COLORREF kValueColour = PALETTERGB(0, 0, 100);
const COLORREF kBlack = PALETTERGB(0, 0, 0);
// Keep this below 10, because the dialog's result packs the lives into its ones digit.
constexpr int kMaxLives = 5;

// OnHScroll hands the raw Windows code to ScrollBarStep as an int, so these values must match. A
// mismatch stops the build instead of moving the bars wrongly.
static_assert(SB_LINELEFT == 0 && SB_LINERIGHT == 1 && SB_PAGELEFT == 2 && SB_PAGERIGHT == 3 &&
                  SB_THUMBPOSITION == 4 && SB_THUMBTRACK == 5 && SB_LEFT == 6 && SB_RIGHT == 7,
              "the scroll codes ScrollBarStep reads");

}  // namespace

// ---- the options --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMazeChaseOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMazeChaseOptionsDialog::CMazeChaseOptionsDialog(CWnd* pParent, CPalette* pPalette, int nLevel, int nLives)
    : CArtDialog(pParent, pPalette, IDD_SCRV_OPTIONS, kScroll),
      m_nLevel(nLevel < 1 ? 1 : nLevel > scrv::kLevels ? scrv::kLevels : nLevel),
      m_nLives(nLives < 1 ? 1 : nLives > kMaxLives ? kMaxLives : nLives) {}

CMazeChaseOptionsDialog::~CMazeChaseOptionsDialog() {
    // DeleteControls nulls what it deletes, so running it here after OnDestroy does nothing more.
    // It leaves the bars alone, and they are freed only below.
    DeleteControls();
    // The bars' windows went with the dialog's.
    delete m_pLevelBar;
    delete m_pLivesBar;
}

BOOL CMazeChaseOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pOK = MakeDialogButton<CColorButton>(this, IDC_SCRV_OK, m_pPalette);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDC_SCRV_CANCEL, m_pPalette);
    // Attaches a new CScrollBar to a control already in the dialog template. The result is null if
    // the allocation or the subclassing fails, and nothing leaks in either case.
    auto bar = [&](UINT nID, int nMax, int nPos) -> CScrollBar* {
        CScrollBar* p = new (std::nothrow) CScrollBar;
        if (!p) return nullptr;
        if (!p->SubclassDlgItem(nID, this)) {
            delete p;
            return nullptr;
        }
        // FALSE holds back the redraw, since SetScrollPos on the next line redraws the bar with
        // both range and position set.
        p->SetScrollRange(1, nMax, FALSE);
        p->SetScrollPos(nPos, TRUE);
        return p;
    };
    m_pLevelBar = bar(IDC_SCRV_LEVEL, scrv::kLevels, m_nLevel);
    m_pLivesBar = bar(IDC_SCRV_LIVES, kMaxLives, m_nLives);
    CDC* pDC = GetDC();
    CRect rLevel = MakeRect(scrv::kLevelValue), rLives = MakeRect(scrv::kLivesValue);
    m_pLevelText = new (std::nothrow) CText(pDC, m_pPalette, &rLevel, JUSTIFY_CENTER);
    m_pLivesText = new (std::nothrow) CText(pDC, m_pPalette, &rLives, JUSTIFY_CENTER);
    ReleaseDC(pDC);
    return TRUE;
}

// Returning TRUE tells Windows the background is dealt with, so nothing is erased before OnPaint
// draws and the dialog does not flicker.
BOOL CMazeChaseOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CMazeChaseOptionsDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    {
        // The inner block ends the guard's life while the DC is still held, before ShowValues
        // draws and ReleaseDC gives the DC back.
        CPaletteGuard palette(pDC, m_pPalette);
        pDC->SetBkMode(TRANSPARENT);
        // The last argument is the character count, so it must change along with the text.
        pDC->TextOut(scrv::kLevelName.x, scrv::kLevelName.y, "Game Level :", 12);
        pDC->TextOut(scrv::kLivesName.x, scrv::kLivesName.y, "Number of Lives :", 17);
    }
    ShowValues(pDC);
    ReleaseDC(pDC);
}

void CMazeChaseOptionsDialog::ShowValues(CDC* pDC) {
    char text[16];
    if (m_pLevelText) {
        std::snprintf(text, sizeof text, "%i", m_nLevel);
        m_pLevelText->DisplayText(pDC, text, scrv::kValueSize, kBold, kValueColour);
    }
    if (m_pLivesText) {
        std::snprintf(text, sizeof text, "%i", m_nLives);
        m_pLivesText->DisplayText(pDC, text, scrv::kValueSize, kBold, kValueColour);
    }
}

// Serves both bars: the window handle decides which value the reference names, and so which upper
// limit applies.
void CMazeChaseOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!pScrollBar || nSBCode > SB_RIGHT) return;  // the end of scrolling changes nothing
    BOOL bLevel = m_pLevelBar && pScrollBar->m_hWnd == m_pLevelBar->m_hWnd;
    int& value = bLevel ? m_nLevel : m_nLives;
    value = ScrollBarStep((int)nSBCode, value, (int)nPos, 1, 1, bLevel ? scrv::kLevels : kMaxLives);
    // Windows does not leave the thumb where it was moved, so the new position has to be set
    // explicitly.
    pScrollBar->SetScrollPos(value, TRUE);
    CDC* pDC = GetDC();
    ShowValues(pDC);
    ReleaseDC(pDC);
}

BOOL CMazeChaseOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        // Level 12 with 3 lives ends as 123. Level and lives both start at 1, so an accepted
        // result is at least 11 and cannot be mistaken for the 0 of a cancel.
        case IDC_SCRV_OK: End(m_nLevel * 10 + m_nLives); return TRUE;
        case IDC_SCRV_CANCEL: End(0); return TRUE;
        default: return CArtDialog::OnCommand(wParam, lParam);
    }
}

// Enter accepts the values only while the OK button has the focus. With the focus elsewhere, such
// as on a scroll bar, the dialog ends with 0 and the edits are dropped.
void CMazeChaseOptionsDialog::OnOK() {
    CWnd* pFocus = GetFocus();
    BOOL bOnOK = pFocus && m_pOK && pFocus->m_hWnd == m_pOK->m_hWnd;
    End(bOnOK ? m_nLevel * 10 + m_nLives : 0);
}

void CMazeChaseOptionsDialog::OnCancel() { End(0); }

void CMazeChaseOptionsDialog::End(int nResult) {
    DeleteButtons();
    CloseDialog(nResult);
}

// Runs from End, and again through DeleteControls in OnDestroy and the destructor. Nulling the
// pointers makes the later calls harmless.
void CMazeChaseOptionsDialog::DeleteButtons() {
    delete m_pOK;
    delete m_pCancel;
    m_pOK = m_pCancel = nullptr;
}

void CMazeChaseOptionsDialog::DeleteControls() {
    DeleteButtons();
    delete m_pLevelText;
    delete m_pLivesText;
    m_pLevelText = m_pLivesText = nullptr;
}

void CMazeChaseOptionsDialog::OnDestroy() {
    DeleteControls();
    CArtDialog::OnDestroy();
}

// ---- the message box ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMazeChaseMessageDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMazeChaseMessageDialog::CMazeChaseMessageDialog(CWnd* pParent, CPalette* pPalette, int nKind, int32_t lScore,
                                                 int nNumber)
    : CArtDialog(pParent, pPalette, IDD_SCRV_MESSAGE, kScroll), m_nKind(nKind), m_lScore(lScore), m_nNumber(nNumber) {}

CMazeChaseMessageDialog::~CMazeChaseMessageDialog() { DeleteControls(); }

BOOL CMazeChaseMessageDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    // This button uses the standard IDOK, so a click and the Enter key both arrive at OnOK without
    // an OnCommand override.
    m_pOK = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    CDC* pDC = GetDC();
    for (int i = 0; i < 3; ++i) {
        CRect r = MakeRect(scrv::kMessageLine[i]);
        m_pLine[i] = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_CENTER);
    }
    ReleaseDC(pDC);
    return TRUE;
}

BOOL CMazeChaseMessageDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CMazeChaseMessageDialog::OnPaint() {
    CArtDialog::OnPaint();
    std::string lines[3];
    // The lines are rebuilt on each paint from the kind, score and number given to the
    // constructor. A line left empty is skipped below.
    scrv::MessageLines(m_nKind, m_lScore, m_nNumber, lines);
    CDC* pDC = GetDC();
    for (int i = 0; i < 3; ++i)
        if (m_pLine[i] && !lines[i].empty()) {
            const LayoutRect& r = scrv::kMessageLine[i];
            // The size is fitted to the line's width with the same weight that DisplayText uses,
            // so the measurement matches what is drawn.
            int size = FitTextSize(pDC, lines[i].c_str(), scrv::kMessageSize, scrv::kMessageSmallest,
                                   r.right - r.left, kBold);
            m_pLine[i]->DisplayText(pDC, lines[i].c_str(), size, kBold, kBlack);
        }
    ReleaseDC(pDC);
}

void CMazeChaseMessageDialog::OnOK() { End(); }

void CMazeChaseMessageDialog::OnCancel() { End(); }

// OK and cancel both end with 0, as the box offers no choice. The text lines stay until OnDestroy.
void CMazeChaseMessageDialog::End() {
    delete m_pOK;
    m_pOK = nullptr;
    CloseDialog(0);
}

// Called from OnDestroy and again from the destructor, so every pointer must be null after the
// first call.
void CMazeChaseMessageDialog::DeleteControls() {
    delete m_pOK;
    m_pOK = nullptr;
    DeleteAll(m_pLine);
}

void CMazeChaseMessageDialog::OnDestroy() {
    DeleteControls();
    CArtDialog::OnDestroy();
}

// The maze game's options dialog.
#include "mazeopts.h"

#include <cstdio>
#include <new>
#include <string>

#include "gamelib/gamewnd.h"
#include "mazegame.h"
#include "mazelayout.h"
#include "mazeres.h"

namespace {

const COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr int kTextSize = 14;
constexpr int kTextWeight = 700;

// The rules unit's scroll codes are the scroll bar's own.
static_assert(SB_LINELEFT == maze::SCROLL_LINELEFT && SB_LINERIGHT == maze::SCROLL_LINERIGHT &&
                  SB_PAGELEFT == maze::SCROLL_PAGELEFT && SB_PAGERIGHT == maze::SCROLL_PAGERIGHT &&
                  SB_THUMBPOSITION == maze::SCROLL_THUMBPOSITION && SB_THUMBTRACK == maze::SCROLL_THUMBTRACK &&
                  SB_TOP == maze::SCROLL_TOP && SB_BOTTOM == maze::SCROLL_BOTTOM,
              "scroll codes");


}  // namespace

BEGIN_MESSAGE_MAP(CMazeOptionsDialog, CArtDialog)
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMazeOptionsDialog::CMazeOptionsDialog(CWnd* pParent, CPalette* pPalette, int nLevel, int nLimit, int nSeconds,
                                       int nMinutes)
    : CArtDialog(pParent, pPalette, IDD_MAZE_OPTIONS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE),
      m_nLevel(nLevel),
      m_nLimit(nLimit == 0 ? maze::kNoLimitBar : nLimit),
      m_nSeconds(nSeconds),
      m_nMinutes(nMinutes) {}

// The dialog owns its buttons, texts and both scroll bar objects. The buttons may already be gone
// through OnOK or OnCancel.
CMazeOptionsDialog::~CMazeOptionsDialog() {
    FreeButtons();
    FreeTexts();
    delete m_pLevelBar;
    delete m_pTimeBar;
}

void CMazeOptionsDialog::FreeButtons() {
    delete m_pOK;
    delete m_pCancel;
    // Clearing the pointers lets this run twice, once on closing and again in the destructor,
    // without deleting anything a second time.
    m_pOK = m_pCancel = nullptr;
}

void CMazeOptionsDialog::FreeTexts() {
    DeleteAll(m_pText);
}

BOOL CMazeOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    for (int i = 0; i < 4; ++i) {
        CRect r = MakeRect(mazelayout::kOptionsText[i]);
        // A failed allocation leaves a null pointer here, which is why each use of a text tests it
        // first.
        m_pText[i] = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_LEFT);
    }
    ReleaseDC(pDC);
    m_pLevelBar = new (std::nothrow) CScrollBar;
    // Attaches the object to the scroll bar the dialog template has already created; range and
    // position are set only when that works.
    if (m_pLevelBar && m_pLevelBar->SubclassDlgItem(IDC_LEVEL_BAR, this)) {
        // This bar's position is the level itself, 1 to 10.
        m_pLevelBar->SetScrollRange(1, maze::kLevels, FALSE);
        m_pLevelBar->SetScrollPos(m_nLevel, TRUE);
    }
    m_pTimeBar = new (std::nothrow) CScrollBar;
    if (m_pTimeBar && m_pTimeBar->SubclassDlgItem(IDC_TIME_BAR, this)) {
        // This bar's position is an index into kTimeTable, 0 to 9, and not a number of seconds.
        m_pTimeBar->SetScrollRange(0, maze::kTimeSteps - 1, FALSE);
        // A limit that is not in the table leaves the bar at its first place.
        m_pTimeBar->SetScrollPos(maze::TimeBarPos(m_nLimit), TRUE);
    }
    m_pOK = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDCANCEL, m_pPalette);
    return TRUE;
}

void CMazeOptionsDialog::ShowLevel(CDC* pDC) {
    if (!m_pText[2]) return;
    // The level comes from the caller unchecked, so it is clamped before it indexes the names;
    // level 1 is entry 0.
    const int n = m_nLevel < 1 ? 1 : m_nLevel > maze::kLevels ? maze::kLevels : m_nLevel;
    m_pText[2]->DisplayText(pDC, maze::kLevelName[n - 1], kTextSize, kTextWeight, kBlack);
}

void CMazeOptionsDialog::ShowLimit(CDC* pDC) {
    if (!m_pText[3]) return;
    std::string text = maze::TimeLimitText(m_nLimit);
    m_pText[3]->DisplayText(pDC, text.c_str(), kTextSize, kTextWeight, kBlack);
}

// TRUE tells Windows that the background is dealt with, so it is not erased before painting.
BOOL CMazeOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CMazeOptionsDialog::OnPaint() {
    // The base class paints first, so that the four texts land on top of what it draws.
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    char szTime[32];
    // The time is the one handed to the constructor; it does not run on while the dialog is open.
    std::snprintf(szTime, sizeof szTime, "Time: %02d:%02d", m_nMinutes, m_nSeconds);
    if (m_pText[0]) m_pText[0]->DisplayText(pDC, szTime, kTextSize, kTextWeight, kBlack);
    if (m_pText[1]) m_pText[1]->DisplayText(pDC, "Level:", kTextSize, kTextWeight, kBlack);
    ShowLevel(pDC);
    ShowLimit(pDC);
    ReleaseDC(pDC);
}

void CMazeOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The pointer is null when the message comes from a window's own scroll bar and not from a
    // control.
    if (!pScrollBar) return;
    int lo = 0, hi = 0;
    pScrollBar->GetScrollRange(&lo, &hi);
    const int old = pScrollBar->GetScrollPos();
    // The standard bar does not move itself, so the new position is worked out here and set below.
    // Codes such as the end of a scroll leave it unchanged.
    const int pos = maze::ScrollValue(old, (int)nSBCode, (int)nPos, lo, hi);
    if (pos != old) pScrollBar->SetScrollPos(pos, TRUE);
    CDC* pDC = GetDC();
    // Both bars are read back whichever one sent the message, and a text is redrawn only when its
    // value differs from the stored one. Moving the time bar from place 6 to 7 changes the limit
    // from 180 to 240 and leaves the level's text alone.
    if (m_pTimeBar) {
        const int limit = maze::kTimeTable[m_pTimeBar->GetScrollPos()];
        if (limit != m_nLimit) {
            m_nLimit = limit;
            ShowLimit(pDC);
        }
    }
    if (m_pLevelBar && m_pLevelBar->GetScrollPos() != m_nLevel) {
        m_nLevel = m_pLevelBar->GetScrollPos();
        ShowLevel(pDC);
    }
    ReleaseDC(pDC);
}

void CMazeOptionsDialog::OnOK() {
    // Turns the bar's 600 back into 0 for no limit, the reverse of what the constructor did.
    if (m_nLimit == maze::kNoLimitBar) m_nLimit = 0;
    FreeButtons();
    CloseDialog(IDOK);
}

void CMazeOptionsDialog::OnCancel() {
    FreeButtons();
    // Closes with 0 instead of IDCANCEL. The members keep whatever the bars last set, and a limit
    // of 600 is not turned back into 0, so they are to be read only after IDOK.
    CloseDialog(0);
}

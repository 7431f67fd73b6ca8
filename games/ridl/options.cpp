// The riddles game's options dialog.
#include "options.h"

#include <cstdio>
#include <initializer_list>
#include <new>

#include "ridlres.h"

namespace {

constexpr char kIni[] = "TOSKFENK.INI";
// Borrowed: nothing here deletes it. It is null until the setter runs, and each opening of the
// dialog takes the value current at that moment.
CPalette* g_pGamePalette = nullptr;

const COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr int kTextSize = 14;
constexpr int kTextWeight = 700;

}  // namespace

void SetRiddlesOptionsPalette(CPalette* pPalette) { g_pGamePalette = pPalette; }

void RiddlesOptions(CWnd* pMenu) {
    // The constructor returns only after the dialog has closed, so nothing is left to call on the
    // object.
    CRiddlesOptionsDialog dialog(pMenu, g_pGamePalette);
}

BEGIN_MESSAGE_MAP(CRiddlesOptionsDialog, CArtDialog)
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CRiddlesOptionsDialog::CRiddlesOptionsDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_RIDDLE_OPTIONS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE) {
    // The members already hold their initial values here, and virtual calls reach this class's
    // overrides because its own constructor body is running. A class derived from this one would
    // not get its overrides called.
    DoModal();
}

CRiddlesOptionsDialog::~CRiddlesOptionsDialog() { FreeControls(); }

void CRiddlesOptionsDialog::DoDataExchange(CDataExchange* pDX) { CArtDialog::DoDataExchange(pDX); }

// Runs from OnClose and again from the destructor. The nulled pointers let the second pass skip
// the texts and bars, and let ShowTexts and UpdateBars pass over them.
void CRiddlesOptionsDialog::FreeControls() {
    DeleteAll(m_pButton);
    for (CText** p : {&m_pTimeLabel, &m_pTimeName, &m_pDifficultyText}) {
        delete *p;
        *p = nullptr;
    }
    for (CScrollBar** p : {&m_pTimeBar, &m_pDifficultyBar}) {
        delete *p;
        *p = nullptr;
    }
}

BOOL CRiddlesOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pTimeBar = new (std::nothrow) CScrollBar;
    if (m_pTimeBar) {
        m_pTimeBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(22, 135, 122, 155), this, IDC_TIME_BAR);
        // Positions 0 to 14 are indexes into kTimeStep, so the bar's position and the step in
        // m_options are the same number.
        m_pTimeBar->SetScrollRange(0, kTimeSteps - 1, FALSE);
    }
    m_pDifficultyBar = new (std::nothrow) CScrollBar;
    if (m_pDifficultyBar) {
        m_pDifficultyBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(22, 56, 90, 76), this, IDC_DIFFICULTY_BAR);
        m_pDifficultyBar->SetScrollRange(DIFFICULTY_EASY, DIFFICULTY_RANDOM, FALSE);
    }
    CDC* pDC = GetDC();
    // "Time Limit:" is wider in our font than its place was: the time's name
    // stands after it.
    CRect rLabel(23, 116, 98, 136), rName(100, 116, 196, 136), rDifficulty(23, 40, 150, 55);
    m_pTimeLabel = new (std::nothrow) CText(pDC, m_pPalette, &rLabel, JUSTIFY_LEFT);
    m_pTimeName = new (std::nothrow) CText(pDC, m_pPalette, &rName, JUSTIFY_LEFT);
    m_pDifficultyText = new (std::nothrow) CText(pDC, m_pPalette, &rDifficulty, JUSTIFY_LEFT);
    ReleaseDC(pDC);

    const UINT ids[3] = {IDOK, IDCANCEL, IDC_DEFAULTS};
    for (int i = 0; i < 3; ++i) m_pButton[i] = MakeDialogButton<CColorButton>(this, ids[i], m_pPalette);

    // A missing time key reads as 30 here, not as the game's 60. A stored 0 shows as step 14,
    // "None"; a stored 45 is not in the table, shows as "30 seconds" and, left alone, is written
    // back as 30 on OK.
    m_options.FromKeys((int)GetPrivateProfileInt(kSettingsSection, kTimeLimitKey, kDialogDefaultTime, kIni),
                       (int)GetPrivateProfileInt(kSettingsSection, kDifficultyKey, kDefaultDifficulty, kIni));
    UpdateBars();
    return TRUE;
}

// Setting a position from code sends no WM_HSCROLL, so this does not lead back into OnHScroll.
void CRiddlesOptionsDialog::UpdateBars() {
    if (m_pTimeBar) m_pTimeBar->SetScrollPos(m_options.TimeBarPos(), TRUE);
    if (m_pDifficultyBar) m_pDifficultyBar->SetScrollPos(m_options.DifficultyBarPos(), TRUE);
}

void CRiddlesOptionsDialog::ShowTexts() {
    CDC* pDC = GetDC();
    if (m_pTimeLabel) m_pTimeLabel->DisplayText(pDC, "Time Limit:", kTextSize, kTextWeight, kBlack);
    if (m_pTimeName) m_pTimeName->DisplayText(pDC, m_options.TimeName(), kTextSize, kTextWeight, kBlack);
    char szDifficulty[32];
    m_options.DifficultyText(szDifficulty);
    if (m_pDifficultyText) m_pDifficultyText->DisplayText(pDC, szDifficulty, kTextSize, kTextWeight, kBlack);
    ReleaseDC(pDC);
}

// OK and Cancel end through OnClose, so the controls are always freed and
// the saved pixels put back.
BOOL CRiddlesOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDOK:
            m_bSave = TRUE;
            // Posted rather than sent, so the button's click is finished before OnClose frees the
            // button objects. OnClose reads m_bSave, which must be set by then.
            PostMessage(WM_CLOSE);
            return TRUE;
        case IDCANCEL:
            PostMessage(WM_CLOSE);
            return TRUE;
        case IDC_DEFAULTS:
            if (HIWORD(lParam) == BN_CLICKED) {
                // Changes only m_options; the INI file keeps its old values unless OK follows.
                m_options.Defaults();
                UpdateBars();
                ShowTexts();
            }
            return TRUE;
        default:
            return CArtDialog::OnCommand(wParam, lParam);
    }
}

// CDialog's own OnOK would end the dialog directly and skip the saving and freeing in OnClose.
void CRiddlesOptionsDialog::OnOK() { OnCommand(IDOK, 0); }

void CRiddlesOptionsDialog::OnCancel() { OnCommand(IDCANCEL, 0); }

void CRiddlesOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    const bool bTime = pScrollBar && pScrollBar == m_pTimeBar;
    const bool bChanged = bTime ? m_options.ScrollTime((int)nSBCode, (int)nPos)
                                : m_options.ScrollDifficulty((int)nSBCode, (int)nPos);
    if (!bChanged) return;
    // Windows leaves it to the program to set the thumb's position, so without this the thumb
    // would fall back after a drag.
    UpdateBars();
    ShowTexts();
}

BOOL CRiddlesOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CRiddlesOptionsDialog::OnPaint() {
    // The base paints first because the texts go on top of its picture.
    CArtDialog::OnPaint();
    ShowTexts();
}

void CRiddlesOptionsDialog::OnClose() {
    // Only IDOK sets the flag, so any other way of closing writes nothing.
    if (m_bSave) {
        char szValue[16];
        std::snprintf(szValue, sizeof szValue, "%d", m_options.TimeLimitValue());
        WritePrivateProfileString(kSettingsSection, kTimeLimitKey, szValue, kIni);
        std::snprintf(szValue, sizeof szValue, "%d", m_options.DifficultyValue());
        WritePrivateProfileString(kSettingsSection, kDifficultyKey, szValue, kIni);
    }
    FreeControls();
    ValidateRect(nullptr);
    CloseDialog(0);
}

// The archery game's options dialog: the enemy's speed, the archer level
// and the lives on three scroll bars. It reads [Fletchmoor] when it opens
// and writes the four keys (the enemies per wave as read) on OK only; the
// next new game reads them.
#include <cstdio>

#include "flmr.h"
#include "flmrres.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"

using namespace flmr;

namespace {

// A bare file name, so Windows keeps this file in its own directory, not beside the program.
constexpr char kIni[] = "TOSKFENK.INI";
constexpr char kSection[] = "Fletchmoor";
constexpr int kTextSize = 14;
constexpr int kTextWeight = 700;
const char kArt[] = ".\\ART\\SSCROLL.BMP";

const CRect rSpeedLabel = MakeRect(kOptionsSpeedLabel);
const CRect rSpeedName = MakeRect(kOptionsSpeedName);
const CRect rLevel = MakeRect(kOptionsLevel);
const CRect rLives = MakeRect(kOptionsLives);

// OnHScroll hands the Windows scroll code to ScrollValue unchanged, so both sets of numbers must
// agree; a mismatch stops the build here.
static_assert(SB_LINEUP == SCROLL_LINEUP && SB_LINEDOWN == SCROLL_LINEDOWN && SB_PAGEUP == SCROLL_PAGEUP &&
                  SB_PAGEDOWN == SCROLL_PAGEDOWN && SB_THUMBPOSITION == SCROLL_THUMBPOSITION &&
                  SB_THUMBTRACK == SCROLL_THUMBTRACK && SB_TOP == SCROLL_TOP && SB_BOTTOM == SCROLL_BOTTOM,
              "scroll codes");

// Sixteen chars hold any 32-bit int: the longest, -2147483648, takes 11 and the terminating zero.
void WriteSetting(const char* pszKey, int nValue) {
    char szText[16];
    std::snprintf(szText, sizeof szText, "%i", nValue);
    WritePrivateProfileString(kSection, pszKey, szText, kIni);
}

}  // namespace

// Static, so one set of buttons is shared by all instances of the dialog; OnInitDialog empties it
// before filling it.
CColorButton* CArcheryOptionsDialog::m_pButtons[3] = {};

BEGIN_MESSAGE_MAP(CArcheryOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CArcheryOptionsDialog::CArcheryOptionsDialog(CWnd* pParent, CPalette* pPalette, UINT nTemplate)
    : CArtDialog(pParent, pPalette, nTemplate, kArt) {
    // The whole modal run happens inside the constructor: when it returns, the window is gone and
    // m_nResult holds DoModal's result. The member initialisers have already run by then, so
    // OnInitDialog finds null pointers.
    m_nResult = DoModal();
}

// After a normal run OnDestroy has already freed the buttons and texts, and only the scroll bar
// objects are left to delete.
CArcheryOptionsDialog::~CArcheryOptionsDialog() {
    DeleteButtons();
    DeleteTexts();
    DeleteAll(m_pBars);
}

BOOL CArcheryOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_bOK = FALSE;
    // The stand-alone values of the file; what lies out of range shows as
    // its default.
    m_values = ReadArcherySettings(nullptr, true);
    // The order speed, level, lives is also that of m_pBars and of the positions in ShowValues;
    // change all of them together.
    const struct {
        UINT nId;
        OptionBar bar;
    } bars[3] = {{IDC_SPEED_BAR, kSpeedBar}, {IDC_LEVEL_BAR, kLevelBar}, {IDC_LIVES_BAR, kLivesBar}};
    for (int i = 0; i < 3; ++i) {
        m_pBars[i] = new CScrollBar;
        if (m_pBars[i]->SubclassDlgItem(bars[i].nId, this)) {
            // No redraw yet, as SetScrollPos on the next line draws the bar with its new range.
            m_pBars[i]->SetScrollRange(bars[i].bar.lo, bars[i].bar.hi, FALSE);
            m_pBars[i]->SetScrollPos(i == 0 ? m_values.nSpeed : i == 1 ? m_values.nLevel : m_values.nLives, TRUE);
        } else {
            // A bar that can't be attached leaves a null slot, which ShowValues skips.
            delete m_pBars[i];
            m_pBars[i] = nullptr;
        }
    }
    CDC* pDC = GetDC();
    CRect r[4] = {rSpeedLabel, rSpeedName, rLevel, rLives};
    m_pSpeedLabel = new CText(pDC, m_pPalette, &r[0], JUSTIFY_LEFT);
    m_pSpeedName = new CText(pDC, m_pPalette, &r[1], JUSTIFY_LEFT);
    m_pLevel = new CText(pDC, m_pPalette, &r[2], JUSTIFY_LEFT);
    m_pLives = new CText(pDC, m_pPalette, &r[3], JUSTIFY_LEFT);
    ReleaseDC(pDC);
    DeleteButtons();
    const UINT ids[3] = {IDC_ARCHERY_OK, IDC_ARCHERY_CANCEL, IDC_ARCHERY_DEFAULTS};
    for (int i = 0; i < 3; ++i) m_pButtons[i] = MakeDialogButton<CColorButton>(this, ids[i], m_pPalette);
    return TRUE;
}

// Brings the texts and the thumbs in line with m_values. Windows doesn't move a thumb by itself
// after a scroll message, so each change of a value has to end here.
void CArcheryOptionsDialog::ShowValues(CDC* pDC) {
    char szLine[32];
    if (m_pSpeedName) m_pSpeedName->DisplayText(pDC, SpeedName(m_values.nSpeed), kTextSize, kTextWeight, PALETTERGB(0, 0, 0));
    std::snprintf(szLine, sizeof szLine, "Level:  %d", m_values.nLevel);
    if (m_pLevel) m_pLevel->DisplayText(pDC, szLine, kTextSize, kTextWeight, PALETTERGB(0, 0, 0));
    std::snprintf(szLine, sizeof szLine, "Lives:  %d", m_values.nLives);
    if (m_pLives) m_pLives->DisplayText(pDC, szLine, kTextSize, kTextWeight, PALETTERGB(0, 0, 0));
    const int pos[3] = {m_values.nSpeed, m_values.nLevel, m_values.nLives};
    for (int i = 0; i < 3; ++i)
        if (m_pBars[i]) m_pBars[i]->SetScrollPos(pos[i], TRUE);
}

// The base class paints first, so that the texts land on top of its picture. The word "Speed:"
// never changes and is drawn only here, not in ShowValues.
void CArcheryOptionsDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    ShowValues(pDC);
    if (m_pSpeedLabel) m_pSpeedLabel->DisplayText(pDC, "Speed:", kTextSize, kTextWeight, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

void CArcheryOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) {
    // Null means the message came from a window's own scroll bar, not from a control.
    if (!pBar) return;
    int16_t* pValue = nullptr;
    const OptionBar* pRange = nullptr;
    switch (pBar->GetDlgCtrlID()) {
        case IDC_SPEED_BAR: pValue = &m_values.nSpeed; pRange = &kSpeedBar; break;
        case IDC_LEVEL_BAR: pValue = &m_values.nLevel; pRange = &kLevelBar; break;
        case IDC_LIVES_BAR: pValue = &m_values.nLives; pRange = &kLivesBar; break;
        default: return;
    }
    *pValue = (int16_t)ScrollValue(*pRange, (int)nSBCode, *pValue, (int)nPos);
    CDC* pDC = GetDC();
    ShowValues(pDC);
    ReleaseDC(pDC);
}

BOOL CArcheryOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) == 0) {
        switch (LOWORD(wParam)) {
            case IDC_ARCHERY_OK:
                // Set before the dialog closes, because OnDestroy reads it to decide whether to
                // save.
                m_bOK = TRUE;
                CloseDialog(1);
                return TRUE;
            case IDC_ARCHERY_CANCEL:
                CloseDialog(2);
                return TRUE;
            case IDC_ARCHERY_DEFAULTS: {
                // Replaces the whole structure, including nEnemies, which has no bar; a later OK
                // saves that default too. Cancel still leaves the file as it was.
                m_values = ArcherySettings{};
                CDC* pDC = GetDC();
                ShowValues(pDC);
                ReleaseDC(pDC);
                break;
            }
            default: break;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Enter arrives here; going through OnCommand sets m_bOK, without which the settings would not be
// saved.
void CArcheryOptionsDialog::OnOK() { OnCommand(IDC_ARCHERY_OK, 0); }

// Esc takes the same path as the Cancel button and closes with 2.
void CArcheryOptionsDialog::OnCancel() { OnCommand(IDC_ARCHERY_CANCEL, 0); }

// The buttons and texts go once, here; the settings only after OK.
void CArcheryOptionsDialog::OnDestroy() {
    // WM_DESTROY reaches the dialog before its child windows are destroyed, so the button objects
    // go while their windows still exist.
    DeleteButtons();
    DeleteTexts();
    if (m_bOK) {
        WriteSetting("GameSpeed", m_values.nSpeed);
        WriteSetting("ArcherLevel", m_values.nLevel);
        WriteSetting("NumberOfLives", m_values.nLives);
        WriteSetting("NumberOfBadGuys", m_values.nEnemies);
    }
    CArtDialog::OnDestroy();
}

// Runs at opening, at WM_DESTROY and in the destructor, so the slots must be null after each pass
// or a button would be deleted twice.
void CArcheryOptionsDialog::DeleteButtons() {
    DeleteAll(m_pButtons);
}

void CArcheryOptionsDialog::DeleteTexts() {
    delete m_pSpeedLabel;
    delete m_pSpeedName;
    delete m_pLevel;
    delete m_pLives;
    // Nulling makes the destructor's second call harmless and lets ShowValues and OnPaint skip the
    // texts.
    m_pSpeedLabel = m_pSpeedName = m_pLevel = m_pLives = nullptr;
}

// The sea-battle game's options dialog: the computer's difficulty on a
// scroll bar ("Wimpy", "Average", "Hefty") and who shoots first. It reads
// [ShoalWar] DifficultyLevel and UserGoesFirst when it opens and writes them
// on OK only; the next new game reads them.
#include <cstdio>

#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "shoal.h"
#include "shoalres.h"

using namespace shoal;

namespace {

// Edits the two settings in m_nDifficulty and m_nPlayerFirst while the dialog is open.
// OnInitDialog loads them, the bar and the buttons change them, and SetControls and ShowDifficulty
// bring the screen into line. OK and Cancel both end in OnCommand, whether they come from a button
// or a key, and only the OK branch writes the INI file. The buttons live in static arrays and are
// deleted before the dialog closes; the texts and the bar go with the window.
constexpr char kIni[] = "TOSKFENK.INI";
constexpr char kSection[] = "ShoalWar";
constexpr int kLabelSize = 14;
constexpr int kLabelWeight = 700;

// The bar's codes are the classic scroll codes the rules unit reads.
static_assert(SB_LINEUP == SCROLL_LINEUP && SB_LINEDOWN == SCROLL_LINEDOWN && SB_PAGEUP == SCROLL_PAGEUP &&
                  SB_PAGEDOWN == SCROLL_PAGEDOWN && SB_THUMBPOSITION == SCROLL_THUMBPOSITION &&
                  SB_THUMBTRACK == SCROLL_THUMBTRACK && SB_TOP == SCROLL_TOP && SB_BOTTOM == SCROLL_BOTTOM,
              "scroll codes");

}  // namespace

// Static, so shared by all objects of this class: only one such dialog can be open at a time. They
// start out null.
CColorButton* CShoalOptionsDialog::m_pButtons[3] = {};
CRadioButton* CShoalOptionsDialog::m_pChoices[2] = {};

BEGIN_MESSAGE_MAP(CShoalOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CShoalOptionsDialog::CShoalOptionsDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_SHOALOPTIONS, ".\\ART\\SSCROLL.BMP") {}

// Does the work when the window was never created. After OnDestroy the pointers are null and the
// second pass finds nothing to delete.
CShoalOptionsDialog::~CShoalOptionsDialog() { DeleteControls(); }

BOOL CShoalOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pBar = new CScrollBar;
    m_pBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(22, 135, 122, 155), this, IDC_DIFFICULTY_BAR);
    // No redraw yet; SetControls sets the position and redraws once the setting is known.
    m_pBar->SetScrollRange(DIFFICULTY_WIMPY, DIFFICULTY_HEFTY, FALSE);
    CDC* pDC = GetDC();
    // The labels' places, widened to the width of this system's font.
    CRect rLabel(25, 111, 99, 131), rName(100, 111, 160, 131), rHeading(25, 20, 150, 40);
    // The texts are made with the device context, so it is released only after all three exist.
    m_pLabel = new CText(pDC, m_pPalette, &rLabel, JUSTIFY_LEFT);
    m_pName = new CText(pDC, m_pPalette, &rName, JUSTIFY_LEFT);
    m_pHeading = new CText(pDC, m_pPalette, &rHeading, JUSTIFY_LEFT);
    ReleaseDC(pDC);
    // The arrays are static and are emptied before they are filled, so buttons of an earlier
    // dialog would not leak.
    DeleteButtons();
    const UINT buttons[3] = {IDOK, IDCANCEL, IDC_DEFAULTS};
    for (int i = 0; i < 3; ++i) m_pButtons[i] = MakeDialogButton<CColorButton>(this, buttons[i], m_pPalette);
    const UINT choices[2] = {IDC_HUMAN_FIRST, IDC_COMPUTER_FIRST};
    for (int i = 0; i < 2; ++i) m_pChoices[i] = MakeDialogButton<CRadioButton>(this, choices[i], m_pPalette);
    m_nDifficulty = DifficultyFromSetting((int)GetPrivateProfileInt(kSection, "DifficultyLevel", DIFFICULTY_HEFTY, kIni));
    // Any value but 0 counts as the player going first: 5 becomes 1.
    m_nPlayerFirst = GetPrivateProfileInt(kSection, "UserGoesFirst", 0, kIni) != 0 ? 1 : 0;
    // Needs both the controls and the loaded values, so it comes last.
    SetControls();
    return TRUE;
}

void CShoalOptionsDialog::SetControls() {
    if (m_pBar) m_pBar->SetScrollPos(m_nDifficulty, TRUE);
    // The two choices exclude each other.
    if (m_pChoices[0]) m_pChoices[0]->SendMessage(BM_SETCHECK, m_nPlayerFirst ? 1 : 0, 0);
    // Always the opposite of the first button: with m_nPlayerFirst 1, Human gets 1 and Computer 0.
    if (m_pChoices[1]) m_pChoices[1]->SendMessage(BM_SETCHECK, m_nPlayerFirst ? 0 : 1, 0);
}

void CShoalOptionsDialog::ShowDifficulty() {
    if (!m_pName) return;
    CDC* pDC = GetDC();
    m_pName->DisplayText(pDC, DifficultyName(m_nDifficulty), kLabelSize, kLabelWeight, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

// Claims the background is erased, so Windows does not clear it before OnPaint draws the art,
// which would flicker.
BOOL CShoalOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CShoalOptionsDialog::OnPaint() {
    // The art is painted first; the texts go on top of it and would be covered the other way
    // round.
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    if (m_pLabel) m_pLabel->DisplayText(pDC, "Difficulty:", kLabelSize, kLabelWeight, PALETTERGB(0, 0, 0));
    if (m_pHeading) m_pHeading->DisplayText(pDC, "Who goes first?", kLabelSize, kLabelWeight, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
    ShowDifficulty();
}

void CShoalOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    m_nDifficulty = ScrollDifficulty(m_nDifficulty, (int)nSBCode, (int)nPos);
    // Windows does not move the thumb by itself, so the new position has to be set here. Nothing
    // is saved until OK.
    if (m_pBar) m_pBar->SetScrollPos(m_nDifficulty, TRUE);
    ShowDifficulty();
}

BOOL CShoalOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) == 0) {
        switch (LOWORD(wParam)) {
            case IDOK: {
                m_bSave = TRUE;
                // The controls have the last word: both values are read back from the bar and the
                // button before they are written.
                if (m_pBar) m_nDifficulty = DifficultyFromSetting(m_pBar->GetScrollPos());
                if (m_pChoices[0]) m_nPlayerFirst = m_pChoices[0]->SendMessage(BM_GETCHECK) ? 1 : 0;
                // Enough for any 32-bit number: the longest, -2147483648, takes 11 characters and
                // the closing zero.
                char text[16];
                std::snprintf(text, sizeof text, "%i", m_nDifficulty);
                WritePrivateProfileString(kSection, "DifficultyLevel", text, kIni);
                std::snprintf(text, sizeof text, "%i", m_nPlayerFirst);
                WritePrivateProfileString(kSection, "UserGoesFirst", text, kIni);
                DeleteButtons();
                CloseDialog(IDOK);
                // Returns without calling the base class, since the dialog has already been closed
                // here.
                return TRUE;
            }
            case IDCANCEL:
                DeleteButtons();
                CloseDialog(IDCANCEL);
                return TRUE;
            // Changes only the fields and the screen; the file keeps its old values until OK, and
            // Cancel still drops the change.
            case IDC_DEFAULTS:
                m_nDifficulty = DIFFICULTY_HEFTY;
                m_nPlayerFirst = 0;
                SetControls();
                ShowDifficulty();
                break;
            case IDC_HUMAN_FIRST:
                m_nPlayerFirst = 1;
                // Sets both buttons from the field, which clears the other choice.
                SetControls();
                break;
            case IDC_COMPUTER_FIRST:
                m_nPlayerFirst = 0;
                SetControls();
                break;
            default: break;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// The Enter key arrives here in MFC, and Escape in OnCancel. Both take the same path as the
// buttons, so saving and clean-up are the same.
void CShoalOptionsDialog::OnOK() { OnCommand(IDOK, 0); }

void CShoalOptionsDialog::OnCancel() { OnCommand(IDCANCEL, 0); }

void CShoalOptionsDialog::OnDestroy() {
    // The controls go before the base class finishes with the window they belong to.
    DeleteControls();
    CArtDialog::OnDestroy();
}

void CShoalOptionsDialog::DeleteButtons() {
    DeleteAll(m_pButtons);
    DeleteAll(m_pChoices);
}

void CShoalOptionsDialog::DeleteControls() {
    DeleteButtons();
    delete m_pLabel;
    delete m_pName;
    delete m_pHeading;
    // Nulled because this runs from both OnDestroy and the destructor.
    m_pLabel = m_pName = m_pHeading = nullptr;
    if (m_pBar) {
        // The bar's window is destroyed only if it still exists; the C++ object is deleted either
        // way.
        if (m_pBar->m_hWnd) m_pBar->DestroyWindow();
        delete m_pBar;
        m_pBar = nullptr;
    }
}

// The musical memory game's options dialog: the number of musicians and the
// speed on two bars, and game or free play. It opens with the running
// game's mode and musicians and the tempo the next game takes; OK hands the
// three values to the window for the next new game, Cancel and Esc forget
// them. Nothing is written to the settings file.
#include <cstdio>

#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "tamb.h"
#include "tambres.h"

using namespace tamb;

namespace {

constexpr int kLineSize = 14;
constexpr int kLineWeight = 700;

// The bar codes are the classic scroll codes the rules read.
static_assert(SB_LINELEFT == 0 && SB_LINERIGHT == 1 && SB_PAGELEFT == 2 && SB_PAGERIGHT == 3 &&
                  SB_THUMBPOSITION == 4 && SB_THUMBTRACK == 5 && SB_TOP == 6 && SB_BOTTOM == 7,
              "scroll codes");

// Index 0 is the musicians and 1 the speed, in the same order as m_pLine, m_pBar and the tables in
// OnInitDialog.
const UINT kBarIds[2] = {IDC_MUSICIANS, IDC_SPEED};

}  // namespace

// Static, so the buttons belong to the class and not to one dialog: two open at once would share
// them.
CColorButton* CBandOptionsDialog::m_pButtons[2] = {};
CRadioButton* CBandOptionsDialog::m_pModes[2] = {};

BEGIN_MESSAGE_MAP(CBandOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CBandOptionsDialog::CBandOptionsDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_BANDOPTIONS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE) {}

CBandOptionsDialog::~CBandOptionsDialog() {
    DeleteButtons();
    DeleteAll(m_pLine);
    DeleteAll(m_pBar);
}

// m_options must be filled before DoModal, since the bars take their starting places from it here.
BOOL CBandOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    const LayoutRect* rects[2] = {&kOptionsMusiciansText, &kOptionsSpeedText};
    for (int k = 0; k < 2; ++k) {
        CRect r = MakeRect(*rects[k]);
        m_pLine[k] = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_LEFT);
    }
    ReleaseDC(pDC);

    // First, last and present value of each bar. The limits match those in BandOptions::Scroll; if
    // they differed, the thumb and the value would part at the ends.
    const int ranges[2][3] = {{kMinMusicians, kMusicians, m_options.nMusicians}, {0, kMaxTempo, m_options.nTempo}};
    for (int k = 0; k < 2; ++k) {
        m_pBar[k] = new (std::nothrow) CScrollBar;
        // A bar that could not be made or attached is passed over, and the dialog still opens.
        if (!m_pBar[k] || !m_pBar[k]->SubclassDlgItem(kBarIds[k], this)) continue;
        // No redraw yet: SetScrollPos below draws the bar once, with range and place both set.
        m_pBar[k]->SetScrollRange(ranges[k][0], ranges[k][1], FALSE);
        m_pBar[k]->SetScrollPos(ranges[k][2], TRUE);
    }
    // The arrays outlive a dialog, so buttons still held from an earlier one are deleted before
    // their pointers are overwritten.
    DeleteButtons();
    m_pButtons[0] = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    m_pButtons[1] = MakeDialogButton<CColorButton>(this, IDCANCEL, m_pPalette);
    m_pModes[0] = MakeDialogButton<CRadioButton>(this, IDC_PLAYGAME, m_pPalette);
    m_pModes[1] = MakeDialogButton<CRadioButton>(this, IDC_PLAYMUSIC, m_pPalette);
    return TRUE;
}

// TRUE tells Windows the background is done, so it is not wiped before OnPaint draws over it.
BOOL CBandOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CBandOptionsDialog::OnPaint() {
    // The base paints first; the two lines of text go on top of its picture.
    CArtDialog::OnPaint();
    ShowLine(0);
    ShowLine(1);
    CheckMode();
}

void CBandOptionsDialog::ShowLine(int nLine) {
    // Null when the text object could not be allocated; the line is then left out.
    if (!m_pLine[nLine]) return;
    // Ample room: the longest speed line, "Speed:  Way Prestissimo", takes 23 characters and the
    // null.
    char sz[64];
    if (nLine == 0)
        FormatMusiciansLine(sz, sizeof sz, m_options.nMusicians);
    else
        FormatSpeedLine(sz, sizeof sz, m_options.nTempo);
    CDC* pDC = GetDC();
    m_pLine[nLine]->DisplayText(pDC, sz, kLineSize, kLineWeight, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

// Both buttons are set from nMode in one go, so exactly one shows as checked whichever was
// pressed.
void CBandOptionsDialog::CheckMode() {
    if (m_pModes[0]) m_pModes[0]->SendMessage(BM_SETCHECK, m_options.nMode == MODE_GAME ? 1 : 0, 0);
    if (m_pModes[1]) m_pModes[1]->SendMessage(BM_SETCHECK, m_options.nMode == MODE_GAME ? 0 : 1, 0);
}

void CBandOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    for (int k = 0; k < 2; ++k) {
        // The bar is known by its window handle. A null pScrollBar, which MFC passes for a
        // window's own scroll bar, matches neither.
        if (!pScrollBar || !m_pBar[k] || pScrollBar->m_hWnd != m_pBar[k]->m_hWnd) continue;
        // A step against the end, such as one more than 6 musicians, changes nothing and skips the
        // redraw.
        if (m_options.Scroll(k == 0 ? BandOptions::BAR_MUSICIANS : BandOptions::BAR_SPEED, (int)nSBCode, (int)nPos)) {
            // Windows does not move the thumb of a scroll bar control by itself, so the new place
            // is set here.
            m_pBar[k]->SetScrollPos(k == 0 ? m_options.nMusicians : m_options.nTempo, TRUE);
            ShowLine(k);
        }
    }
    CArtDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

BOOL CBandOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Commands with a nonzero high word in lParam go to the base class; the choices below are
    // taken when it is zero.
    if (HIWORD(lParam) != 0) return CArtDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
        case IDOK: Close(IDOK); return TRUE;
        case IDCANCEL: Close(0); return TRUE;
        case IDC_PLAYGAME:
        case IDC_PLAYMUSIC:
            m_options.nMode = LOWORD(wParam) == IDC_PLAYGAME ? MODE_GAME : MODE_FREE_PLAY;
            CheckMode();
            return TRUE;
        default: break;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Overridden so that the dialog's default OK and Cancel also pass through Close and its clean-up.
void CBandOptionsDialog::OnOK() { Close(IDOK); }

void CBandOptionsDialog::OnCancel() { Close(0); }

// The result is IDOK or 0, and RunBandOptions applies the choices on IDOK alone. The buttons go
// before the dialog closes, and ValidateRect drops a pending paint that would otherwise come after
// them.
void CBandOptionsDialog::Close(int nResult) {
    DeleteButtons();
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

void CBandOptionsDialog::DeleteButtons() {
    DeleteAll(m_pButtons);
    DeleteAll(m_pModes);
}

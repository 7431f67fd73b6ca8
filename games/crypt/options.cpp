// The cryptogram game's options dialog.
#include "options.h"

#include <new>

#include "cryptres.h"
#include "gamelib/gameutil.h"

using namespace cryptogram;

namespace {

const COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr int kTextSize = 18;
constexpr int kTextWeight = 700;

}  // namespace

BEGIN_MESSAGE_MAP(CCryptogramOptionsDialog, CArtDialog)
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CCryptogramOptionsDialog::CCryptogramOptionsDialog(CWnd* pParent, CPalette* pPalette, const CryptSettings& settings)
    : CArtDialog(pParent, pPalette, IDD_CRYPT_OPTIONS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE), m_options(settings) {
    // The modal loop runs inside the constructor, so the dialog has already closed when
    // construction returns and the caller can read Saved() and Result() at once. m_options must
    // therefore be set in the initializer list, before OnInitDialog asks it for the bar positions.
    DoModal();
}

CCryptogramOptionsDialog::~CCryptogramOptionsDialog() { FreeControls(); }

void CCryptogramOptionsDialog::DoDataExchange(CDataExchange* pDX) { CArtDialog::DoDataExchange(pDX); }

void CCryptogramOptionsDialog::FreeControls() {
    DeleteAll(m_pButton);
    // The text and bar pointers are cleared after deletion because this runs from OnClose and
    // again from the destructor, and because ShowTexts and OnHScroll test them before use.
    for (CText** p : {&m_pLettersText, &m_pTimeText}) {
        delete *p;
        *p = nullptr;
    }
    for (CScrollBar** p : {&m_pLettersBar, &m_pTimeBar}) {
        delete *p;
        *p = nullptr;
    }
}

BOOL CCryptogramOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    struct {
        CScrollBar** pp;
        CRect rect;
        UINT id;
        int last, pos;
    } bars[2] = {{&m_pLettersBar, CRect(20, 42, 198, 60), IDC_LETTERS_BAR, kMaxLettersSolved, m_options.LettersPos()},
                 {&m_pTimeBar, CRect(20, 90, 198, 108), IDC_TIME_BAR, kTimeSteps - 1, m_options.TimePos()}};
    // Scroll ranges include both ends, so the time bar's last position is kTimeSteps - 1. A bar
    // that can't be allocated stays null and the dialog goes on without it.
    for (auto& b : bars) {
        *b.pp = new (std::nothrow) CScrollBar;
        if (!*b.pp) continue;
        (*b.pp)->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, b.rect, this, b.id);
        (*b.pp)->SetScrollRange(0, b.last, FALSE);
        (*b.pp)->SetScrollPos(b.pos, TRUE);
    }
    CDC* pDC = GetDC();
    CRect rLetters(14, 20, 206, 40), rTime(14, 68, 206, 88);
    m_pLettersText = new (std::nothrow) CText(pDC, m_pPalette, &rLetters, JUSTIFY_LEFT);
    m_pTimeText = new (std::nothrow) CText(pDC, m_pPalette, &rTime, JUSTIFY_LEFT);
    ReleaseDC(pDC);
    const UINT ids[2] = {IDOK, IDCANCEL};
    for (int i = 0; i < 2; ++i) m_pButton[i] = MakeDialogButton<CColorButton>(this, ids[i], m_pPalette);
    return TRUE;
}

// One buffer serves both lines, so each text must be drawn before the next is formatted. Only the
// time text depends on bAfterScroll.
void CCryptogramOptionsDialog::ShowTexts(BOOL bAfterScroll) {
    CDC* pDC = GetDC();
    char szText[32];
    m_options.LettersText(szText);
    if (m_pLettersText) m_pLettersText->DisplayText(pDC, szText, kTextSize, kTextWeight, kBlack);
    m_options.TimeText(szText, bAfterScroll);
    if (m_pTimeText) m_pTimeText->DisplayText(pDC, szText, kTextSize, kTextWeight, kBlack);
    ReleaseDC(pDC);
}

// OK and Cancel end through OnClose, so the controls are always freed and
// the saved pixels put back.
BOOL CCryptogramOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDOK:
            m_bSave = TRUE;
            // Posting lets this command finish first; closing directly would delete the clicked
            // button while its own notification is still being handled.
            PostMessage(WM_CLOSE);
            return TRUE;
        case IDCANCEL:
            PostMessage(WM_CLOSE);
            return TRUE;
        default:
            return CArtDialog::OnCommand(wParam, lParam);
    }
}

void CCryptogramOptionsDialog::OnOK() { OnCommand(IDOK, 0); }

void CCryptogramOptionsDialog::OnCancel() { OnCommand(IDCANCEL, 0); }

void CCryptogramOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Any source other than the time bar, a null pointer included, is taken as the letters bar.
    const bool bTime = pScrollBar && pScrollBar == m_pTimeBar;
    if (bTime ? !m_options.ScrollTime((int)nSBCode, (int)nPos) : !m_options.ScrollLetters((int)nSBCode, (int)nPos))
        return;
    // A Windows scroll bar does not keep a dragged thumb where it was dropped unless the program
    // sets the position.
    if (m_pLettersBar) m_pLettersBar->SetScrollPos(m_options.LettersPos(), TRUE);
    if (m_pTimeBar) m_pTimeBar->SetScrollPos(m_options.TimePos(), TRUE);
    // Remembered so that later repaints show the time text in its after-scroll form too.
    m_bScrolled = TRUE;
    ShowTexts(TRUE);
}

// TRUE tells Windows the background is done, which leaves all drawing to OnPaint.
BOOL CCryptogramOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CCryptogramOptionsDialog::OnPaint() {
    // The base class paints first, since the texts go on top of its picture.
    CArtDialog::OnPaint();
    ShowTexts(m_bScrolled);
}

void CCryptogramOptionsDialog::OnClose() {
    FreeControls();
    // Drops any pending repaint of the window before it closes. OK and Cancel both end with 0, so
    // only m_bSave tells them apart.
    ValidateRect(nullptr);
    CloseDialog(0);
}

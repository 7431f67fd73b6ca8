// The three-line message box with a caller's button caption.
#include "widenotice.h"
#include "gamelib/gameutil.h"

#define IDD_WIDENOTICE_TEMPLATE 321

BEGIN_MESSAGE_MAP(CWideNoticeDialog, CArtDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWideNoticeDialog::CWideNoticeDialog(CWnd* pParent, CPalette* pPalette, LPCSTR lpszButton, LPCSTR lpszLine1,
                                     LPCSTR lpszLine2, LPCSTR lpszLine3)
    : CArtDialog(pParent, pPalette, IDD_WIDENOTICE_TEMPLATE, ".\\ART\\MSSCROLL.BMP", -1, -1, TRUE),
      m_pGamePalette(pPalette),
      m_pszLines{lpszLine1, lpszLine2, lpszLine3},
      m_pszButton(lpszButton) {}

// Catches what is left when the dialog ends without Close or never opened; deleting null does
// nothing.
CWideNoticeDialog::~CWideNoticeDialog() {
    DeleteAll(m_pTexts);
    delete m_pButton;
    m_pButton = nullptr;
}

void CWideNoticeDialog::DoDataExchange(CDataExchange* pDX) { CArtDialog::DoDataExchange(pDX); }

BOOL CWideNoticeDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    for (int i = 0; i < 3; ++i) {
        // The lines take y 40 to 60, 64 to 84 and 88 to 108. Their width, 202 - 16 = 186, is the
        // limit OnPaint gives FitTextSize, so the two must change together.
        CRect r(16, 40 + 24 * i, 202, 60 + 24 * i);
        m_pTexts[i] = new CText(pDC, m_pGamePalette, &r, JUSTIFY_CENTER);
    }
    ReleaseDC(pDC);
    m_pButton = new CColorButton;
    m_pButton->SetPalette(m_pGamePalette);
    // A null caption leaves the text the control already has.
    if (m_pButton->SetControl(IDOK, this) && m_pszButton) m_pButton->SetWindowText(m_pszButton);
    return TRUE;
}

// TRUE tells Windows the background is dealt with, so nothing is erased before OnPaint draws.
BOOL CWideNoticeDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CWideNoticeDialog::OnPaint() {
    // The scroll must be painted before the text that lies on it.
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    for (int i = 0; i < 3; ++i)
        if (m_pszLines[i] && m_pTexts[i]) {
            // A line wider than the scroll ("Tosk challenges Fenk!") is drawn smaller, whole.
            const int size = FitTextSize(pDC, m_pszLines[i], 21, 14, 186, 700);
            m_pTexts[i]->DisplayText(pDC, m_pszLines[i], size, 700, PALETTERGB(0, 0, 0));
        }
    ReleaseDC(pDC);
}

// Both ways out end here with result 1. The button goes while its window still exists, and the
// cleared pointer keeps the destructor from deleting it twice; the texts wait for OnDestroy.
void CWideNoticeDialog::Close() {
    delete m_pButton;
    m_pButton = nullptr;
    ValidateRect(nullptr);
    CloseDialog(1);
}

void CWideNoticeDialog::OnOK() { Close(); }

void CWideNoticeDialog::OnCancel() { Close(); }

void CWideNoticeDialog::OnDestroy() {
    DeleteAll(m_pTexts);
    CArtDialog::OnDestroy();
}

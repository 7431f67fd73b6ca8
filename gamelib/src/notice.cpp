// The two-line message box.
#include "gamelib/notice.h"

#include <cstring>
#include <string>

#include "gamelib/gamelib_res.h"

CColorButton* CNoticeDialog::m_pOKButton = nullptr;

namespace {

constexpr int kLineSize = 21, kSmallestSize = 14, kLineWidth = 186;

// The line's size: 21 unless the line is wider than the box's room in it,
// then the largest smaller size that fits (down to 14).
int LineSize(CDC* pDC, LPCSTR lpszLine) { return FitTextSize(pDC, lpszLine, kLineSize, kSmallestSize, kLineWidth, 700); }

// A line as a quoted value of the debug note.
std::string Quoted(LPCSTR lpszLine) {
    std::string q = "\"";
    for (const char* p = lpszLine ? lpszLine : ""; *p; ++p) {
        if (*p == '"' || *p == '\\') q += '\\';
        q += *p;
    }
    return q + "\"";
}

}  // namespace

BEGIN_MESSAGE_MAP(CNoticeDialog, CArtDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CNoticeDialog::CNoticeDialog(CWnd* pParent, CPalette* pPalette, LPCSTR lpszLine1, LPCSTR lpszLine2, int x, int y)
    : CArtDialog(pParent, pPalette, IDD_NOTICE, ".\\ART\\SSCROLL.BMP", x, y, TRUE),
      m_pszLine1(lpszLine1),
      m_pszLine2(lpszLine2) {
    DoModal();
}

CNoticeDialog::~CNoticeDialog() {
    delete m_pText1;
    delete m_pText2;
    m_pText1 = m_pText2 = nullptr;
}

void CNoticeDialog::DoDataExchange(CDataExchange* pDX) { CArtDialog::DoDataExchange(pDX); }

BOOL CNoticeDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    // What the box says goes to the debug output (a headless run's trace).
    OutputDebugString(("notice line1=" + Quoted(m_pszLine1) + " line2=" + Quoted(m_pszLine2)).c_str());
    CDC* pDC = GetDC();
    CRect r1(16, 60, 202, 80), r2(16, 84, 202, 104);
    m_pText1 = new CText(pDC, m_pPalette, &r1, JUSTIFY_CENTER);
    m_pText2 = new CText(pDC, m_pPalette, &r2, JUSTIFY_CENTER);
    ReleaseDC(pDC);
    delete m_pOKButton;
    m_pOKButton = new CColorButton;
    m_pOKButton->SetPalette(m_pPalette);
    m_pOKButton->SetControl(IDOK, this);
    return TRUE;
}

BOOL CNoticeDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CNoticeDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    if (m_pszLine1 && m_pText1)
        m_pText1->DisplayText(pDC, m_pszLine1, LineSize(pDC, m_pszLine1), 700, PALETTERGB(0, 0, 0));
    if (m_pszLine2 && m_pText2)
        m_pText2->DisplayText(pDC, m_pszLine2, LineSize(pDC, m_pszLine2), 700, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

void CNoticeDialog::Close(int nResult) {
    delete m_pOKButton;
    m_pOKButton = nullptr;
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

void CNoticeDialog::OnOK() { Close(IDOK); }

void CNoticeDialog::OnCancel() { Close(IDCANCEL); }

void CNoticeDialog::OnDestroy() {
    delete m_pText1;
    delete m_pText2;
    m_pText1 = m_pText2 = nullptr;
    delete m_pOKButton;
    m_pOKButton = nullptr;
    CArtDialog::OnDestroy();
}

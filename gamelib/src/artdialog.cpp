// Picture dialogs over a saved copy of their parent's pixels.
#include "gamelib/artdialog.h"

#include "gamelib/bitmaps.h"

BEGIN_MESSAGE_MAP(CArtDialog, CDialog)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CArtDialog::CArtDialog(CWnd* pParent, CPalette* pPalette, UINT nIDTemplate, LPCSTR lpszArtPath, int x, int y,
                       BOOL bSaveBackground)
    : CDialog(nIDTemplate, pParent),
      m_pParent(pParent),
      m_pPalette(pPalette),
      m_pszArtPath(lpszArtPath),
      m_nX(x),
      m_nY(y),
      m_bSaveBackground(bSaveBackground) {}

CArtDialog::~CArtDialog() {
    delete m_pSavedBackground;
    m_pSavedBackground = nullptr;
    delete m_pArtDoc;
    m_pArtDoc = nullptr;
}

void CArtDialog::DoDataExchange(CDataExchange* pDX) { (void)pDX; }

int CArtDialog::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CDialog::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

BOOL CArtDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_pParent) m_pParent = GetParent();

    CRect rParent(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->GetWindowRect(&rParent);
    CRect rDialog;
    GetWindowRect(&rDialog);
    CDC* pDC = GetDC();

    // The picture is read once, here: a missing one leaves the dialog at
    // its template size and is never looked for again (every paint looking
    // for it, with a box each time, would never end).
    int w = rDialog.Width(), h = rDialog.Height();
    delete m_pArtDoc;
    m_pArtDoc = OpenArtDibDoc(m_pszArtPath);
    if (m_pArtDoc) {
        CSize size = m_pArtDoc->GetDocSize();
        w = size.cx;
        h = size.cy;
    }
    int x = (m_nX == -1 ? (rParent.Width() - w) / 2 : m_nX) + rParent.left;
    int y = (m_nY == -1 ? (rParent.Height() - h) / 2 : m_nY) + rParent.top;
    MoveWindow(x, y, w, h, FALSE);

    // Not shown yet: the dialog's context reads the pixels behind it.
    if (m_bSaveBackground && pDC) m_pSavedBackground = CopyBitmapFromDC(pDC, m_pPalette, 0, 0, w, h);
    if (pDC) ReleaseDC(pDC);
    return TRUE;
}

BOOL CArtDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CArtDialog::OnPaint() {
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (!pDC) return;
    CPalette* pOld = nullptr;
    if (m_pPalette) {
        pOld = pDC->SelectPalette(m_pPalette, FALSE);
        pDC->RealizePalette();
    }
    if (m_pSavedBackground) DrawBitmapAt(pDC, m_pPalette, m_pSavedBackground, 0, 0);
    if (m_pArtDoc) PaintMaskedDibDoc(pDC, m_pPalette, m_pArtDoc, 0, 0);
    if (m_pPalette) pDC->SelectPalette(pOld, FALSE);
    EndPaint(&ps);
}

BOOL CArtDialog::RefreshBackground(CDC* pDC) {
    if (!m_pSavedBackground) return 0;
    if (pDC) return DrawBitmapAt(pDC, m_pPalette, m_pSavedBackground, 0, 0);
    CDC* pOwn = GetDC();
    if (!pOwn) return 0;
    BOOL ok = DrawBitmapAt(pOwn, m_pPalette, m_pSavedBackground, 0, 0);
    ReleaseDC(pOwn);
    return ok;
}

void CArtDialog::CloseDialog(int nResult) {
    if (m_pSavedBackground) {
        RefreshBackground(nullptr);
        ValidateRect(nullptr);
    }
    EndDialog(nResult);
}

void CArtDialog::OnDestroy() {
    delete m_pArtDoc;
    m_pArtDoc = nullptr;
    if (m_pSavedBackground) {
        delete m_pSavedBackground;
        m_pSavedBackground = nullptr;
        // The saved pixels are back on the screen: the parent's pending
        // repaint would only paint them again.
        if (m_pParent && m_pParent->GetSafeHwnd() && ::GetUpdateRect(m_pParent->m_hWnd, nullptr, FALSE))
            ::ValidateRect(m_pParent->m_hWnd, nullptr);
    }
    CDialog::OnDestroy();
}

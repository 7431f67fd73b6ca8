// The base of the system's modal dialogs: the dialog is its picture (a
// ".BMP" file such as a parchment scroll), takes the picture's size, is
// placed on its parent window and paints the picture transparently over a
// saved copy of the parent's pixels, so that it looks cut out. It puts the
// saved pixels back itself when it closes, so the parent is not repainted.
#pragma once

#include "classlib.h"

class CDibDoc;

class CArtDialog : public CDialog {
public:
    // x, y: the top-left corner relative to the parent's window rectangle;
    // -1 centres on that axis. The art path is kept by pointer.
    CArtDialog(CWnd* pParent, CPalette* pPalette, UINT nIDTemplate, LPCSTR lpszArtPath, int x = -1, int y = -1,
               BOOL bSaveBackground = TRUE);
    ~CArtDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The way every derived dialog ends itself.
    void CloseDialog(int nResult);
    // Paints the saved background into the context (null: the dialog's own
    // client area); 0 when nothing is saved.
    BOOL RefreshBackground(CDC* pDC = nullptr);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();

    CWnd* m_pParent;
    CBitmap* m_pSavedBackground = nullptr;
    // The picture, read once when the dialog opens (null: missing).
    CDibDoc* m_pArtDoc = nullptr;
    CPalette* m_pPalette;
    LPCSTR m_pszArtPath;
    int m_nX;
    int m_nY;
    BOOL m_bSaveBackground;

protected:
    DECLARE_MESSAGE_MAP()
};

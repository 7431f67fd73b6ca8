// The small message box: two centred lines of bold text on the small scroll
// with one OK button, over a saved copy of the game window's pixels.
// Constructing it runs it: the constructor returns once the player closed it.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"

class CNoticeDialog : public CArtDialog {
public:
    // The lines are kept by pointer; either may be null.
    CNoticeDialog(CWnd* pParent, CPalette* pPalette, LPCSTR lpszLine1, LPCSTR lpszLine2, int x = -1, int y = -1);
    ~CNoticeDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    LPCSTR m_pszLine1;
    LPCSTR m_pszLine2;
    CText* m_pText1 = nullptr;
    CText* m_pText2 = nullptr;
    static CColorButton* m_pOKButton;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    void Close(int nResult);
    DECLARE_MESSAGE_MAP()
};

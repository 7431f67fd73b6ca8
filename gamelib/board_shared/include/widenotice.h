// The one-button message box of the board game (also shown by the program
// and the video poker game): up to three centred lines of bold text on the
// medium scroll, with a button whose caption the caller chooses. The caller
// runs it with DoModal; the result is 1 however it is closed.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"

class CWideNoticeDialog : public CArtDialog {
public:
    // Caption and lines are kept by pointer; any line may be null.
    CWideNoticeDialog(CWnd* pParent, CPalette* pPalette, LPCSTR lpszButton, LPCSTR lpszLine1,
                      LPCSTR lpszLine2 = nullptr, LPCSTR lpszLine3 = nullptr);
    ~CWideNoticeDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CPalette* m_pGamePalette;
    LPCSTR m_pszLines[3];
    LPCSTR m_pszButton;
    CText* m_pTexts[3] = {nullptr, nullptr, nullptr};
    CColorButton* m_pButton = nullptr;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    void Close();
    DECLARE_MESSAGE_MAP()
};

// The cryptogram game's options dialog: the letters given and the time
// limit of the next quotation, on two scroll bars.
#pragma once

#include "cryptogram.h"
#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"

class CCryptogramOptionsDialog : public CArtDialog {
public:
    // Opens on `settings` and runs; Result() answers what OK kept.
    CCryptogramOptionsDialog(CWnd* pParent, CPalette* pPalette, const cryptogram::CryptSettings& settings);
    ~CCryptogramOptionsDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL Saved() const { return m_bSave; }
    cryptogram::CryptSettings Result() const { return m_options.Result(); }

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ShowTexts(BOOL bAfterScroll);
    void FreeControls();

    cryptogram::CCryptOptions m_options;
    BOOL m_bSave = FALSE;
    BOOL m_bScrolled = FALSE;
    CScrollBar* m_pLettersBar = nullptr;
    CScrollBar* m_pTimeBar = nullptr;
    CText* m_pLettersText = nullptr;
    CText* m_pTimeText = nullptr;
    CColorButton* m_pButton[2] = {};  // OK, Cancel
};

// The front end's own dialogs: the main menu and the new-game dialog, both
// on the scroll picture ".\ART\MLSCROLL.BMP", with owner-drawn buttons in
// the shell palette.
#pragma once

#include "buttons.h"
#include "shell.h"

#if __has_include("artdlg.h")
#include "artdlg.h"
#define TKF_SHELL_HAVE_ARTDIALOG 1
#else
// Until the shared bitmap dialog base is in the game library: the same
// behaviour without the saved background (the picture is the dialog, it
// takes the picture's size and is centred on its parent).
class CArtDialog : public CDialog {
public:
    CArtDialog(CWnd* pParent, CPalette* pPalette, UINT nID, const char* pszArt, int x = -1, int y = -1,
               BOOL bSaveBackground = FALSE);
    BOOL OnInitDialog() override;
    void CloseDialog(int nResult) { EndDialog(nResult); }

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

protected:
    CWnd* m_pParentWnd;
    CPalette* m_pPalette;
    const char* m_pszArt;
    int m_x, m_y;
};
#endif

class CMainMenuDialog : public CArtDialog {
public:
    CMainMenuDialog(CWnd* pParent, CPalette* pPalette);
    ~CMainMenuDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CColorButton* m_apButtons[6] = {};
};

class CNewGameDialog : public CArtDialog {
public:
    CNewGameDialog(CWnd* pParent, CPalette* pPalette, CGameRecord* pRecord);
    ~CNewGameDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    int m_nToskSkill = 0, m_nFenkSkill = 0, m_nGameLength = 0, m_bOnePlayer = 1;

private:
    void CheckValues();
    void SetOpponentTexts();
    CGameRecord* m_pRecord;
    CColorButton* m_pPlay = nullptr;
    CColorButton* m_pMainMenu = nullptr;
    CRadioButton* m_apRadios[11] = {};
};

// The front end's own dialogs: the main menu and the new-game dialog, both
// on the scroll picture ".\ART\MLSCROLL.BMP", with owner-drawn buttons in
// the shell palette.
#pragma once

#include "gamelib/buttons.h"
#include "shell.h"

#include "gamelib/artdialog.h"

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

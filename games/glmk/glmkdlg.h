// The peg solitaire game's own menu and options dialog, on its own scroll
// (".\art\oscroll.bmp", 222 x 210, centred on the game window over a saved
// copy of the screen). Their buttons are module data: one of each at a time.
#pragma once

#include "gamelib/artdialog.h"

class CGlemmickGame;
struct GameInfo;

// The menu: Rules, New Game, Options, Audio Settings, Continue and Quit.
// DoModal answers 1002 New Game, 1003 Continue, 1004 Quit, 1005 the board
// choice changed, 454 Escape. In tour play New Game and Options are off.
class CGlemmickMenu : public CArtDialog {
public:
    // The rules file and the narration (null: none) are kept by pointer.
    CGlemmickMenu(CWnd* pParent, CPalette* pPalette, GameInfo* pInfo, CGlemmickGame* pGame, LPCSTR pszRules,
                  LPCSTR pszNarration);
    ~CGlemmickMenu() override;
    BOOL OnInitDialog() override;

protected:
    void OnOK() override {}
    void OnCancel() override { EndMenu(454); }
    afx_msg void OnRules();
    afx_msg void OnNewGame() { EndMenu(1002); }
    afx_msg void OnOptions();
    afx_msg void OnAudio();
    afx_msg void OnContinue() { EndMenu(1003); }
    afx_msg void OnQuit() { EndMenu(1004); }
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void BackToContinue();
    void EndMenu(int nResult);

    GameInfo* m_pInfo;
    CGlemmickGame* m_pGame;
    LPCSTR m_pszRules;
    LPCSTR m_pszNarration;
};

// The options: one of the four boards, or a board drawn at random for every
// new game. DoModal answers 1 when the choice changed (it is then the
// game's), else 0.
class CGlemmickOptions : public CArtDialog {
public:
    CGlemmickOptions(CWnd* pParent, CPalette* pPalette, CGlemmickGame* pGame);
    ~CGlemmickOptions() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    void OnCancel() override { End(0); }
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowBoards();
    void End(int nResult);

    CGlemmickGame* m_pGame;
};

// The in-game options menu: Rules, New Game, Options, Audio Settings,
// Continue and Quit on the options scroll. The game chooses which buttons
// are available, runs the menu with DoModal and acts on the result: 454
// continue, 455 quit, 457 new game.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/gamelib_res.h"

struct GameInfo;

#define NORULES 0x01
#define NONEWGAME 0x02
#define NOOPTIONS 0x04
#define NORETURN 0x08
#define NOQUIT 0x10
#define NOAUDIO 0x20

// The game's options dialog runs inside this callback (given the menu).
typedef void (*GAMEMENU_OPTIONS)(CWnd* pMenu);

class CGameMenu : public CArtDialog {
public:
    // The rules file name and the narration path are kept by pointer.
    CGameMenu(CWnd* pParent, CPalette* pPalette, UINT nFlags, GAMEMENU_OPTIONS pOptions, LPCSTR lpszRulesFile,
              LPCSTR lpszNarration, GameInfo* pGameInfo);
    ~CGameMenu() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    GAMEMENU_OPTIONS m_pOptions;
    LPCSTR m_pszRulesFile;
    LPCSTR m_pszNarration;
    UINT m_nFlags;
    GameInfo* m_pGameInfo;
    // Rules, New Game, Options, Audio Settings, Continue, Quit.
    static CColorButton* m_pButtons[6];

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnRules();
    afx_msg void OnNewGame();
    afx_msg void OnOptions();
    afx_msg void OnAudioSettings();
    afx_msg void OnContinue();
    afx_msg void OnQuit();
    void RestoreDefaultButton();
    void DeleteButtons();
    void EndMenu(int nResult);
    DECLARE_MESSAGE_MAP()
};

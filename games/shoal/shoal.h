// The sea-battle library "tkfshoal.dll": its entry RUNSHOAL, the
// application object, the game window and the options dialog. The rules
// live in battle.h; this window paints them, animates and sounds them and
// feeds them the player's input.
#pragma once

#include "battle.h"
#include "gamelib/artdialog.h"
#include "gamelib/gamewnd.h"

class CColorButton;
class CRadioButton;
class CSound;
class CSprite;
class CText;

class CShoalWindow : public CGameWindow {
public:
    CShoalWindow(HWND hParent, GameInfo* pInfo);
    ~CShoalWindow() override;

    void NewGame();
    void ResetGame();
    void ReadSettings();
    void PaintAll(CDC* pDC);

protected:
    void PaintWindow(CDC* pDC) override { PaintAll(pDC); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnRulesOpening() override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    ERROR_CODE LoadSprites(CDC* pDC);
    void Click(CPoint point);
    BOOL SceneSound(CPoint point);
    void EndPlacing(CDC* pDC);
    void StartPlayerTurn(CDC* pDC);
    void ComputerTurn();
    void PlayerShot(CDC* pDC, CPoint point);
    void ComputerShot(CDC* pDC);
    BOOL ShotLands(CDC* pDC, const shoal::ShotResult& r, LayoutPoint at);
    void Animate(CDC* pDC, BOOL bHit, LayoutPoint at);
    void PlayerWins();
    void PlayerLoses();
    void RunOptionsMenu();
    void ShowRules();
    void UpdateMusic();
    void StartMusic();
    void ShowTurnSign(CDC* pDC);
    void HideTurnSign(CDC* pDC);
    void PutUpTokens(CDC* pDC);
    void TakeDownToken(CDC* pDC);
    void PaintFish(CDC* pDC, int nFish);
    void ShowCursorAgain();
    void DropQueuedInput();

    shoal::CShoalBattle m_battle;
    CSprite* m_pOptionsButton = nullptr;
    CSprite* m_pHitMarker = nullptr;
    CSprite* m_pMissMarker = nullptr;
    CSprite* m_pToken = nullptr;
    CSprite* m_pTurnSign = nullptr;
    // The player's fish, lying [0] and turned [1]: the one that shows is in
    // the sprite chain.
    CSprite* m_pFish[shoal::kFishCount][2] = {};
    CSprite* m_pComputerFish[shoal::kFishCount] = {};
    CSprite* m_pTokens[shoal::kFishCount] = {};  // in the chain while up
    int m_nTokens = 0;
    CText* m_pPlacingText = nullptr;
    CSound* m_pMusic = nullptr;
    BOOL m_bPaused = FALSE;
    BOOL m_bMenuOpen = FALSE;
    BOOL m_bCursorHidden = FALSE;
};

// The options dialog: the computer's difficulty on a bar and who shoots
// first. It reads [ShoalWar] itself and writes it on OK only.
class CShoalOptionsDialog : public CArtDialog {
public:
    CShoalOptionsDialog(CWnd* pParent, CPalette* pPalette);
    ~CShoalOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDestroy();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void SetControls();
    void ShowDifficulty();
    void DeleteButtons();
    void DeleteControls();

    int m_nDifficulty = shoal::DIFFICULTY_HEFTY;
    int m_nPlayerFirst = 0;
    BOOL m_bSave = FALSE;
    CScrollBar* m_pBar = nullptr;
    CText* m_pLabel = nullptr;
    CText* m_pName = nullptr;
    CText* m_pHeading = nullptr;
    static CColorButton* m_pButtons[3];  // OK, Cancel, Defaults
    static CRadioButton* m_pChoices[2];  // Human, Computer
};

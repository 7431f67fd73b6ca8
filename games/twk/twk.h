// The whack-the-animal library "tkftwk.dll": its entry RUNTWK, the
// application object, the game window and its two dialogs. The rules
// themselves live in whack.h; this window paints them, plays their sounds
// and feeds them the clock and the mallet.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/gamewnd.h"
#include "whack.h"

class CColorButton;
class CSound;
class CSprite;
class CText;

constexpr int kHitSounds = 11;
constexpr int kMissSounds = 3;

class CWhackWindow : public CGameWindow {
public:
    CWhackWindow(HWND hParent, GameInfo* pInfo);
    ~CWhackWindow() override;

    void NewGame();
    const CWhackGame& Game() const { return m_game; }
    // The options dialog, run from the menu's Options.
    void RunOptionsDialog(CWnd* pMenu);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;
    void OnMenuChoice(int nResult) override;

    DECLARE_MESSAGE_MAP()

private:
    void LoadSounds();
    void FreeSounds();
    void PlayFromMemory(LPCSTR pImage);
    void PlayScenery(CPoint point);
    void StartTimer();
    void StopTimer();
    void PaintWatch(CDC* pDC);
    void EraseBeaver(CDC* pDC, int n);
    void EndOfGame();
    void OpenOptionsMenu();
    void UpdateMusic();
    void HideMallet(CDC* pDC);
    void ShowCursorOnce(BOOL bShow);
    void DropMouseMessages();

    CWhackGame m_game;
    CSprite* m_pWatch = nullptr;
    CSprite* m_pMallet = nullptr;
    CSprite* m_pBeaver[kHoleCount] = {};
    CSound* m_pMusic = nullptr;
    HGLOBAL m_hHit[kHitSounds] = {};
    LPCSTR m_pHit[kHitSounds] = {};
    HGLOBAL m_hMiss[kMissSounds] = {};
    LPCSTR m_pMiss[kMissSounds] = {};
    BOOL m_bTimer = FALSE;
    BOOL m_bNewGameAsked = FALSE;
    BOOL m_bCursorHidden = FALSE;
};

// The options dialog: the game time and the beaver time on two bars; ends
// with beaver index x 1000 + game time index, or -1.
class CWhackOptionsDialog : public CArtDialog {
public:
    CWhackOptionsDialog(CWnd* pParent, CPalette* pPalette, UINT nID, int nGameTime, int nBeaverTime);
    ~CWhackOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    const CWhackOptions& Options() const { return m_options; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SetBars();
    void ShowValues(CDC* pDC);
    void DeleteButtons();
    void End(int nResult);

    CWhackOptions m_options;
    CText* m_pGameText = nullptr;
    CText* m_pBeaverText = nullptr;
    CColorButton* m_pOk = nullptr;
    CColorButton* m_pCancel = nullptr;
};

// The game-over box: "Game over." and the score.
class CWhackGameOverDialog : public CArtDialog {
public:
    CWhackGameOverDialog(CWnd* pParent, CPalette* pPalette, UINT nID, int32_t lScore);
    ~CWhackGameOverDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DeleteButton();

    int16_t m_nShow = 1;
    int32_t m_lScore;
    CText* m_pLine[3] = {};
    CColorButton* m_pOk = nullptr;
};


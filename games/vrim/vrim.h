// The circular breakout library "tkfvrim.dll": its entry RUNVRIM, the
// application object, the game window and the options dialog. The rules
// live in breakout.h; this window paints them, sounds them and feeds them
// the keys, the mouse, the joystick and the clock.
#pragma once

#include <cstdint>

#include "breakout.h"
#include "gamelib/artdialog.h"
#include "gamelib/gamewnd.h"

class CCheckButton;
class CColorButton;
class CSound;
class CSprite;
class CText;

class CBreakoutWindow : public CGameWindow {
public:
    CBreakoutWindow(HWND hParent, GameInfo* pInfo);
    ~CBreakoutWindow() override;

    void NewGame();
    const vrim::CBreakoutGame& Game() const { return m_game; }
    // The options dialog, run from the menu's Options.
    void RunOptionsDialog(CWnd* pMenu);

protected:
    void PaintWindow(CDC* pDC) override;
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    enum { kWaveBrick, kWaveWall, kWavePaddle, kWaveNewLife, kWaves };

    ERROR_CODE LoadPaddle(CDC* pDC);
    ERROR_CODE LoadBall(CDC* pDC);
    ERROR_CODE LoadWaves();
    void FreeWaves();
    void PlayWave(int nWave, BOOL bWait = FALSE);
    void CaptureJoystick();
    void ReleaseJoystick();
    void ReadJoystick();
    void ReadSettings();
    void ResetGame();
    void PlaceBall(CDC* pDC);
    void HoldBall(CDC* pDC);
    void PaintPaddle(CDC* pDC, BOOL bForced);
    void PaintBall(CDC* pDC);
    void DropSprite(CDC* pDC, CSprite* pSprite);
    void PaintRing(CDC* pDC);
    void RemoveBrick(CDC* pDC, int n);
    void ServeBall();
    void Step(const vrim::StepResult& r);
    void LoseBall();
    void CompleteRound();
    void Notice(LPCSTR pszLine1, LPCSTR pszLine2);
    void TurnPaddle(int d);
    void ToggleSteering();
    void HideCursorOnce(BOOL bHide);
    void OpenOptionsMenu();
    void ShowRulesScroll();
    BOOL SceneryClick(CPoint point);

    vrim::CBreakoutGame m_game;
    CSprite* m_pBall = nullptr;
    CSprite* m_pPaddle = nullptr;
    int m_nPaddleArt = -1;  // the paddle size the paddle's art was loaded for
    CSound* m_pMusic = nullptr;
    HGLOBAL m_hWave[kWaves] = {};
    LPCSTR m_pWave[kWaves] = {};
    BOOL m_bTimer = FALSE;
    BOOL m_bJoystick = FALSE;
    int32_t m_nJoyRestX = 0, m_nJoyRestY = 0;
    BOOL m_bCursorHidden = FALSE;
    CPoint m_ptScreenCentre;
    // The score of the notice being shown: the box keeps its lines by pointer.
    char m_szLine1[64] = {};
    char m_szLine2[64] = {};
};

// The options: balls, starting level, ball speed and paddle size on four
// bars, and whether the ball may break out of the ring. It reads [Vrim]
// when it opens and writes it on OK only; the next new game reads it.
// Constructing it runs it.
class CBreakoutOptionsDialog : public CArtDialog {
public:
    CBreakoutOptionsDialog(CWnd* pParent, CPalette* pPalette, UINT nIDTemplate);
    ~CBreakoutOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnClose();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void SetControls();
    void ShowText(CDC* pDC, int nOption);
    void ShowTexts();
    void FreeControls();
    // OK and Cancel both end here: the settings are written only with bSave.
    void Finish(BOOL bSave);

    int m_nValue[vrim::kOptionBars] = {};
    int m_bBreakout = 0;
    BOOL m_bOK = FALSE;
    BOOL m_bFinished = FALSE;
    CText* m_pText[vrim::kOptionBars] = {};
    CScrollBar* m_pBar[vrim::kOptionBars] = {};
    CColorButton* m_pButton[3] = {};  // OK, Cancel, Defaults
    CCheckButton* m_pCheck = nullptr;
};

// [Vrim] of TOSKFENK.INI as the game and the dialog read it, clamped.
vrim::Settings ReadVrimSettings();

// The lighthouse beam library "tkfswpl.dll": its entries RUNSWPL and
// STEPALONGLINE, the application object, the game window and the options
// dialog. The rules themselves live in beam.h; this window paints them,
// animates the beam's palette entries and feeds them input.
#pragma once

#include "beam.h"
#include "gamelib/artdialog.h"
#include "gamelib/gamewnd.h"

class CSound;
class CText;
class CCheckButton;
class CColorButton;

// LineDDA's callback for every point of a ray; the data is the game window.
TKF_EXPORT void STEPALONGLINE(int x, int y, LPARAM lData);

class CBeamWindow : public CGameWindow {
public:
    CBeamWindow(HWND hParent, GameInfo* pInfo);
    ~CBeamWindow() override;

    const swpl::CBeamGame& Game() const { return m_game; }
    void ApplyOptions(const swpl::GameSettings& s);
    // One point of a ray (STEPALONGLINE).
    void RayPoint(int x, int y);

    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT nIDEvent);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;
    void OnMenuChoice(int nResult) override;

    DECLARE_MESSAGE_MAP()

private:
    // FALSE when no picture was ever loaded: there is nothing to play.
    BOOL NewGame();
    BOOL LoadPicture();
    void Darken();
    void Animate(int nStep);
    void BeamStep();
    void EndSweep();
    void EndGame(swpl::SweepOutcome outcome);
    void DrawTexts(CDC* pDC);
    void FrameSwatch(int nColour, BOOL bChosen);
    void FrameRect(CDC* pDC, const CRect& r, BOOL bChosen);
    void PaintLighthouse(CDC* pDC);
    void StartTimer();
    void StopTimer();
    void UpdateMusic();
    void FlagBeamEntries();

    swpl::CBeamGame m_game;
    CDC* m_pBeamDC = nullptr;
    CBitmap* m_pBeamBitmap = nullptr;
    HGDIOBJ m_hOldBeam = nullptr;
    CDC* m_pScreenDC = nullptr;
    CBitmap* m_pScreenBitmap = nullptr;
    HGDIOBJ m_hOldScreen = nullptr;
    CBitmap* m_pLighthouse = nullptr;
    CText* m_pScoreText = nullptr;
    CText* m_pSweepsText = nullptr;
    CSound* m_pMusic = nullptr;
    CDC* m_pStepDC = nullptr;
    BOOL m_bTimer = FALSE;
    BOOL m_bPictureEver = FALSE;
    BOOL m_bMenuOpen = FALSE;
};

// The options: sweeps and speed on two bars, automatic play and the change
// at midnight.
class CBeamOptionsDialog : public CArtDialog {
public:
    CBeamOptionsDialog(CWnd* pParent, CPalette* pPalette, CBeamWindow* pGame);
    ~CBeamOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawLines(CDC* pDC);
    void FreeControls();

    CBeamWindow* m_pGame;
    swpl::GameSettings m_values;
    int m_nSweepsPos = 0;
    CText* m_pLine[3] = {};
    CScrollBar* m_pBar[2] = {};
    CCheckButton* m_pCheck[2] = {};
    CColorButton* m_pOK = nullptr;
    CColorButton* m_pCancel = nullptr;
};

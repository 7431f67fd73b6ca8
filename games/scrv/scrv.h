// The maze chase library "tkfscrv.dll": its entry RUNSCURVEL, the
// application object and the game window. The rules (mazes, levels,
// movement, eating, power mode, turtles) live in chase.h; this window runs
// the game loop, paints, plays and feeds the rules their input.
#pragma once

#include "chase.h"
#include "gamelib/gamewnd.h"

class CBitmap;
class CSound;
class CSprite;

class CMazeChaseWindow : public CGameWindow {
public:
    CMazeChaseWindow(HWND hParent, GameInfo* pInfo);
    ~CMazeChaseWindow() override;

    // The options dialog's result (level x 10 + lives; 0 changes nothing).
    void TakeOptions(int nResult);
    // The level shown in the options dialog (36 after the last) and the
    // starting lives.
    int OptionsLevel() const { return m_game.Level() > scrv::kLevels ? scrv::kLevels : m_game.Level(); }
    int OptionsLives() const { return m_game.StartingLives(); }

protected:
    void PaintWindow(CDC* pDC) override;
    void OnStarted() override;
    void OnGameClose() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The loop and its pumps.
    void RunLoop();
    void RunPass();
    BOOL PumpOne();
    void WaitForPass();
    void HeroSubStep();
    void TurtleSubSteps();
    void HeroCellStep();
    void TurtleCellStep(int i);
    void SendEatenHome();
    void EraseEatenDot();

    // The game's flow.
    void NewGame();
    void ShowLevel();
    void Death();
    void LevelCleared();
    void ShowMessage(int nKind, int nNumber);
    void OpenOptionsMenu();
    void ShowRulesScroll();
    void EnableOptions(BOOL bEnable);

    // Steering.
    void Request(int nDir);
    void EndMouseSteering();
    void ShowGameCursor(BOOL bShow);
    void PollJoystick();

    // Pictures.
    void LoadArt(CDC* pDC);
    void LoadMaze(CDC* pDC);
    CSprite* NewSpriteFrom(CDC* pDC, CSprite* pMaster, int x, int y);
    void ReplaceHeroSprite(CDC* pDC);
    void ReplaceTurtleSprite(CDC* pDC, int i, int nSet);
    int TurtleSet() const;
    void PaintLives(CDC* pDC);
    void PaintBalloons(CDC* pDC);
    void Redraw();

    scrv::CMazeChase m_game;

    // The loop's flags.
    BOOL m_bPaused = TRUE;
    BOOL m_bStop = FALSE;
    BOOL m_bLoopRunning = FALSE;
    BOOL m_bStartLoop = TRUE;
    DWORD m_dwPassDue = 0;  // when the next pass starts
    BOOL m_bOptionsChanged = FALSE;
    BOOL m_bBalloonsShown = FALSE;

    // Steering.
    BOOL m_bMouseSteering = FALSE;
    BOOL m_bCursorHidden = FALSE;
    CPoint m_ptAnchor{-1, -1};
    BOOL m_bJoystick = FALSE;
    int32_t m_nJoyRestX = 0, m_nJoyRestY = 0;

    // Pictures and sounds.
    CSprite* m_pHeroMaster[4] = {};      // right, left, up, down
    CSprite* m_pHero = nullptr;
    int m_nHeroShown = scrv::HERO_UP;    // the direction the hero's sprite shows
    CSprite* m_pTurtleMaster[3][4] = {}; // normal, edible, flashing x up, down, left, right
    CSprite* m_pTurtle[scrv::kTurtles] = {};
    int m_nTurtleShown[scrv::kTurtles] = {};  // set x 8 + direction the sprite shows
    CSprite* m_pLifeMaster = nullptr;
    CSprite* m_pLife[scrv::kShownLives] = {};
    CSprite* m_pBalloons = nullptr;
    CBitmap* m_pDotPatch = nullptr;
    CBitmap* m_pPowerPatch = nullptr;
    CSound* m_pMusic = nullptr;
};

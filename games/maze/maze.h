// The maze library "tkfmaze.dll": its entry RUNMAZE, the application object
// and the game window. The rules themselves live in mazegame.h; this window
// draws the maze, animates the miner, runs the clock and feeds them input.
#pragma once

#include "gamelib/gamewnd.h"
#include "mazegame.h"

class CSound;
class CSprite;
class CText;

class CMazeWindow : public CGameWindow {
public:
    CMazeWindow(HWND hParent, GameInfo* pInfo);
    ~CMazeWindow() override;

    // The drawing routine: the mine, the maze, the miner and the clock.
    virtual void PaintMaze(CDC* pDC);

    const maze::CMazeGame& Game() const { return m_game; }
    // The options dialog's choice, for the next new game.
    void SetPending(int nLevel, int nLimit) { m_game.SetPending(nLevel, nLimit); }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    void NewGame();
    void MakeMaze();
    void DrawMaze();
    void ShowMaze(CDC* pDC);
    void PaintTile(CDC* pDC, int col, int row, int dx, int dy);
    void PaintWallEdges(CDC* pDC, int col, int row, int dx, int dy);
    void PaintPiece(CDC* pDC, CBitmap* pPiece, int x, int y);
    void PaintMiner(CDC* pDC);
    void PaintMinerAt(CDC* pDC, int x, int y);
    BOOL LoadMinerStrip(CDC* pDC, int nPicture);
    void ShowClock(CDC* pDC);
    void ShowCaption(CDC* pDC, BOOL bLocale);
    void MoveToward(CPoint point);
    void SetDirectionCursor(CPoint point);
    void EndGame(UINT nSound, LPCSTR pszLine, int nResult);
    void PlayWave(UINT nID, WORD wFlags);
    void OpenMenu();
    void OpenRules();
    void AfterMenu();
    void SetMenuButton(BOOL bPressed);
    void UpdateMusic();
    void StartClock();
    void CloseGame();

    maze::CMazeGame m_game;
    int m_nHeroOffset = 0;
    BOOL m_bMenuOpen = FALSE;
    CDC* m_pMazeDC = nullptr;
    CBitmap* m_pMazeBitmap = nullptr;
    // What the off-screen context held before, by handle (the objects the
    // selection answers are temporary).
    HGDIOBJ m_hOldMazeBitmap = nullptr;
    HPALETTE m_hOldMazePalette = nullptr;
    CBitmap* m_pWall = nullptr;
    CBitmap* m_pFloor = nullptr;
    CBitmap* m_pGate = nullptr;
    CBitmap* m_pEdge[4] = {};  // above, right of, below, left of a wall
    CBitmap* m_pTrap[maze::kTrapPictures] = {};
    CSprite* m_pMiner = nullptr;
    int m_nMinerPicture = 0;
    CBitmap* m_pLocale = nullptr;
    CBitmap* m_pBlank = nullptr;
    CText* m_pClock = nullptr;
    CSound* m_pMusic = nullptr;
};

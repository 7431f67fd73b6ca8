// The peg solitaire library "tkfglmk.dll": its entry RUNGLEMMI, the
// application object and the game window. The rules themselves live in
// pegs.h; this window paints them as sprites, plays their sounds and feeds
// them the player's presses and releases.
#pragma once

#include "gamelib/gamewnd.h"
#include "glmklayout.h"
#include "pegs.h"

class CBmpButton;
class CDibDoc;
class CSound;
class CSprite;

class CGlemmickWindow : public CGameWindow {
public:
    CGlemmickWindow(HWND hParent, GameInfo* pInfo);
    ~CGlemmickWindow() override;

    const CGlemmickGame& Game() const { return m_game; }

    // The board's operations: a new board laid out as sprites, a press and
    // a release on the board, the held glass put back, the last jump taken
    // back.
    void NewBoard();
    void PickUp(CPoint point);
    void Drop(CPoint point);
    void PutBack();
    void TakeBack();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivateApp(BOOL bActive, HTASK hTask);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    BOOL LoadBoardArt();
    void PaintBoard(CDC* pDC);
    void Click(CPoint point);
    BOOL Gag(CDC* pDC, CPoint point);
    struct Animation {
        const glmk::Gag& gag;
        UINT nStrip, nSound;
        int nFirstCel, nSoundAfter;
        int nPause, nPauseStep;
    };
    void PlayAnimation(CDC* pDC, const Animation& a);
    BOOL SoundSpot(CPoint point);
    CSprite* CellSprite(Cell c) const;
    void PaintCell(CDC* pDC, Cell c, uint8_t nShow, BOOL bPaint = TRUE);
    CSprite* TouchedCell(CPoint point, Cell& c) const;
    void PlayJumpSound(UINT nID);
    void EndOfGame();
    void RunMenu();
    void StartMusic(DWORD dwLoopStart, DWORD dwLoopEnd);
    void FollowMusicSetting();
    void ShowButton(BOOL bPressed);
    void FreeSprites();

    CGlemmickGame m_game;
    CDibDoc* m_pBoardArt = nullptr;  // the current board's picture
    int m_nArtBoard = 0;             // the board it shows
    CSound* m_pMusic = nullptr;      // only while the music is on
    CSprite* m_pTemplate[3] = {};    // glass, empty slot, no slot (type codes 0, 1, 2)
    CSprite* m_pHeld = nullptr;      // the glass that follows the mouse
    CBmpButton* m_pButton = nullptr; // the options button
    BOOL m_bMenuOpen = FALSE;
    BOOL m_bHeldByButton = FALSE;    // a press picked a glass up: its release drops it
    BOOL m_bActive = TRUE;
};

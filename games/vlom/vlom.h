// The dice-and-doors library "tkfvlom.dll": its entry RUNVLOM, the
// application object and the game window. The rules themselves live in
// doors.h; this window paints them, plays their sounds and feeds them input.
#pragma once

#include "doors.h"
#include "gamelib/gamewnd.h"

class CSound;
class CSprite;

// Faces of a die: 0 is the blank picture, 1..6 the faces.
constexpr int kFaceCount = 7;

class CDoorsWindow : public CGameWindow {
public:
    CDoorsWindow(HWND hParent, GameInfo* pInfo);
    ~CDoorsWindow() override;

    void NewGame();
    BOOL CanMakeTotal(int nTotal) const { return m_game.CanMakeTotal(nTotal) ? TRUE : FALSE; }
    void RollDice();
    void PaintTable(CDC* pDC);

    const CDoorsGame& Game() const { return m_game; }

    // Handlers of forwarded messages: virtual operations, in this order after
    // those of the frame window (the message map's entries call them).
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    void PaintWindow(CDC* pDC) override { PaintTable(pDC); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;
    void OnMenuChoice(int nResult) override;

    DECLARE_MESSAGE_MAP()

private:
    void OpenOptionsMenu();
    void UpdateMusic();
    BOOL LoadDiceArt(CDC* pDC);
    void PaintFaces(CDC* pDC, BOOL bBoth);
    void PaintDiceAtRest(CDC* pDC);
    BOOL LoadDoorSprite(CDC* pDC, int nDoor);
    void ResetDoorSprites();
    void DoorClick(CDC* pDC, int nDoor);
    void DiceClick(CDC* pDC);
    void CheckForWin();
    void EndLost(CDC* pDC);
    void Gags(CDC* pDC, CPoint point);
    void PlayGagAnimation(CDC* pDC, UINT nStrip, int x, int y, int nCels, DWORD dwPause, BOOL bFatalIfMissing);
    void PostDiceClick();

    CDoorsGame m_game;
    CSound* m_pMusic = nullptr;
    CSprite* m_pDoorSprite[kDoorCount + 1] = {};
    CSprite* m_pLeftRoll = nullptr;
    CSprite* m_pRightRoll = nullptr;
    CBitmap* m_pLeftFace[kFaceCount] = {};
    CBitmap* m_pRightFace[kFaceCount] = {};
    BOOL m_bDiceArt = FALSE;
};

// The dice-and-doors library "tkfvlom.dll": its entry RUNVLOM, the
// application object and the game window. The rules themselves live in
// doors.h; this window paints them, plays their sounds and feeds them input.
#pragma once

#include "classlib.h"
#include "doors.h"
#include "records/gameinfo.h"

class CBmpButton;
class CDibDoc;
class CSound;
class CSprite;

// The window's fixed places (client coordinates).
extern const CRect rNewGameStrip;
extern const CRect rLeftDie;
extern const CRect rRightDie;
extern const CRect rDoor[kDoorCount + 1];  // index 1..9

// Faces of a die: 0 is the blank picture, 1..6 the faces.
constexpr int kFaceCount = 7;

class CDoorsWindow : public CFrameWnd {
public:
    CDoorsWindow();
    ~CDoorsWindow() override;

    // Whether construction got as far as a window without a fatal error.
    BOOL SetupFailed() const { return m_bSetupFailed; }

    void NewGame();
    // The rules' operations, as the window offers them.
    int ToggleInSum(int nDoor) { return m_game.ToggleInSum(nDoor); }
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
    virtual LRESULT OnMCINotify(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWaveDone(WPARAM wParam, LPARAM lParam);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    class CModal;
    friend class CModal;

    void ShowFatalError(const char* pszText);
    void RunOptionsMenu();
    void ShowRules();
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
    BOOL EffectsOn() const;
    BOOL InSeries() const;

    CDoorsGame m_game;
    CPalette* m_pPalette = nullptr;
    CDibDoc* m_pBackground = nullptr;
    CBmpButton* m_pOptionsButton = nullptr;
    CSound* m_pMusic = nullptr;
    CSprite* m_pDoorSprite[kDoorCount + 1] = {};
    CSprite* m_pLeftRoll = nullptr;
    CSprite* m_pRightRoll = nullptr;
    CBitmap* m_pLeftFace[kFaceCount] = {};
    CBitmap* m_pRightFace[kFaceCount] = {};
    BOOL m_bDiceArt = FALSE;
    BOOL m_bBusy = FALSE;
    BOOL m_bMenuOpen = FALSE;
    BOOL m_bSetupFailed = FALSE;
    int m_nModal = 0;            // modal loops running inside our handlers
    BOOL m_bClosePending = FALSE;  // a close that came during one of them
};

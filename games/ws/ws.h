// The word search library "tkfws.dll": its entry RUNWORDSEARCH, the
// application object and the game window. The rules live in wordgrid.h;
// this window paints the grid through an off-screen picture, runs the daisy
// clock, takes the drags and plays the farmyard. The dialogs are in
// wsdialogs.h.
#pragma once

#include "gamelib/gamewnd.h"
#include "wordgrid.h"

class CBitmap;
class CSound;
class CSprite;
class CText;

class CWordSearchWindow : public CGameWindow {
public:
    CWordSearchWindow(HWND hParent, GameInfo* pInfo);
    ~CWordSearchWindow() override;

    const ws::CWordGrid& Grid() const { return m_grid; }
    const ws::Settings& GameSettings() const { return m_settings; }
    // The options dialog's accepted settings: a new grid follows once the
    // menu closes.
    void TakeOptions(const ws::Settings& s);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;
    void OnMenuChoice(int nResult) override;

    DECLARE_MESSAGE_MAP()

private:
    BOOL MakeOffscreen(CDC* pDC);
    void FreeOffscreen();
    void NewGame();
    void BuildGrid();
    void Repaint();
    void PaintDaisy(CDC* pDC);
    void PaintGlyph(CDC* pDC, int nCell, BOOL bFound);
    void ShowWordsLeft();
    void RedrawGridArea();
    void DrawOutline();
    void StartClock(uint32_t nInterval);
    void TimeUp();
    void GridCompleted();
    void ShowResult(int nKind);
    void RunMenu();
    void ShowRulesScroll();
    BOOL HotSpots(CPoint point);
    void PlayAnimation(UINT nStrip, UINT nSound, const LayoutPoint& at, int nCels, DWORD dwPause);

    ws::CWordGrid m_grid;
    ws::CDaisyClock m_clock;
    ws::Settings m_settings{};
    BOOL m_bDragging = FALSE;
    BOOL m_bNewGameWanted = FALSE;
    CDC* m_pOffDC = nullptr;
    CBitmap* m_pOffBitmap = nullptr;
    // What the off-screen context held before (handles: the class library's
    // temporary objects for them do not outlive a message).
    HGDIOBJ m_hOldOffBitmap = nullptr;
    HPALETTE m_hOldOffPalette = nullptr;
    CBitmap* m_pLetters = nullptr;
    CText* m_pWordsLeft = nullptr;
    CSprite* m_pDaisy = nullptr;
    CSound* m_pMusic = nullptr;
};

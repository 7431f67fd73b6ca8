// The picture-parts library "tkffrgm.dll": its entry RUNFRGM, the
// application object and the game window. The rules (the parts, the block
// moves, the clock, the options' values) live in parts.h and the pictures
// list in artlist.h; this window paints them, keeps the three off-screen
// pictures, runs the clock and feeds the rules the mouse.
#pragma once

#include "artlist.h"
#include "gamelib/gamewnd.h"
#include "parts.h"

class CDibDoc;
class CSound;
class CText;

class CPartsWindow : public CGameWindow {
public:
    CPartsWindow(HWND hParent, GameInfo* pInfo);
    ~CPartsWindow() override;

    const frgm::CPartsPuzzle& Puzzle() const { return m_puzzle; }
    // The game in play's settings, and those the next new game takes.
    const frgm::PartsSettings& Current() const { return m_current; }
    void SetNextSettings(const frgm::PartsSettings& s) { m_next = s; }

    // Its two own operations, after the frame window's: the background and
    // the puzzle (WM_PAINT calls both).
    virtual void DrawBackground(CDC* pDC);
    virtual void DrawPuzzle(CDC* pDC);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    // One off-screen picture with its own context, in the game palette.
    struct OffScreen {
        CDC* pDC = nullptr;
        CBitmap* pBitmap = nullptr;
        HGDIOBJ hOldBitmap = nullptr;
        HPALETTE hOldPalette = nullptr;
    };
    BOOL MakeOffScreen(CDC* pScreen, OffScreen* pOff, int cx, int cy);
    void FreeOffScreen(OffScreen* pOff);
    void SelectGamePalette(CPalette* pPalette);

    BOOL LoadPicture();
    BOOL ReadPicture(const std::string& name);
    void PaintPicture(CDibDoc* pDoc);
    void Shuffle();
    void NewGame();
    void CoverPuzzle(CDC* pDC);
    void DrawPanel(CDC* pDC, BOOL bClock);
    void DrawClock(CDC* pDC);
    void CopyParts(const std::vector<frgm::PartCopy>& copies);
    void DrawFrame(CDC* pDC, const LayoutRect& r, BOOL bInvert);
    void DoStep(const frgm::PartsStep& step);
    void StartClock();
    void StopClock();
    BOOL TakesMouse() const;
    void Peek();
    void EndPeek();
    void TimeUp();
    void Complete();
    void OpenMenu();
    void OpenRules();
    void SetMenuButton(BOOL bPressed);
    void FlushInput();
    void FlushMouse();
    static void RunOptions(CWnd* pMenu);

    frgm::CPartsPuzzle m_puzzle;
    frgm::CPartsClock m_clock;
    frgm::PartsSettings m_current;  // the game in play
    frgm::PartsSettings m_next;     // the next new game
    float m_fScore = 0.0f;
    BOOL m_bShown = TRUE;
    BOOL m_bActive = TRUE;
    BOOL m_bInputOn = FALSE;
    BOOL m_bFlushPending = FALSE;
    BOOL m_bPeeking = FALSE;
    BOOL m_bMenuOpen = FALSE;
    BOOL m_bClockOn = FALSE;  // timer 1 runs
    OffScreen m_work, m_puzzleBits, m_frame;
    CDibDoc* m_pPicture = nullptr;  // the last picture read, for when the next cannot be
    CBitmap* m_pBlank = nullptr;
    CBitmap* m_pLocale = nullptr;
    CText* m_pClockText = nullptr;
    CSound* m_pMusic = nullptr;
};

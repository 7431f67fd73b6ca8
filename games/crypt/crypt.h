// The cryptogram library "tkfcrypt.dll": its entry RUNCRYPT, the application
// object and the game window. The rules live in cryptogram.h; this window
// paints the board they describe, runs the hourglass and feeds them input.
#pragma once

#include "cryptogram.h"
#include "gamelib/gamewnd.h"

class CSound;

// Each click or letter goes to m_game, whose BoardOutcome tells the window whether to beep,
// repaint or end the game. Commands pass through OnCommand, which holds the clock while they run.
class CCryptogramWindow : public CGameWindow {
public:
    CCryptogramWindow(HWND hParent, GameInfo* pInfo);
    ~CCryptogramWindow() override;

    const cryptogram::CCryptogram& Game() const { return m_game; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT nIDEvent);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;
    void OnMenuChoice(int nResult) override;

    DECLARE_MESSAGE_MAP()

private:
    // FALSE when any bitmap is missing; those that did load are kept until FreeArt.
    BOOL LoadArt();
    void FreeArt();
    void PaintAll(CDC* pDC);
    void PaintBoard(CDC* pDC);
    void PaintHourglass(CDC* pDC);
    void Repaint();
    void NewGame();
    BOOL ReadNextPhrase(cryptogram::PhraseRecord* pRecord);
    // Can open the win notice, so callers must test m_hWnd afterwards.
    void BoardOutcome(cryptogram::BoardOutcome outcome);
    void Win();
    void TimeUp();
    void HotSpots(CPoint point);
    void Animate(UINT nStrip, int x, int y, int nCels, const DWORD* pPauses, int nRuns);
    void UpdateMusic();
    void FlushInput();
    static void RunOptions(CWnd* pMenu);

    cryptogram::CCryptogram m_game;
    cryptogram::CryptSettings m_settings;  // of the quotation in play
    cryptogram::CryptSettings m_next;      // for the next new game
    int m_nLastPhrase = 0;
    // 0 until the game ends, then 100 for a win or twice the right letters at time-up.
    int m_nScore = 0;
    // Ticks since the quotation appeared, used also as the index of the cel to paint.
    int m_nHourglass = 0;
    // Stays FALSE until a phrase has been read; until then painting and input leave the board out.
    BOOL m_bInGame = FALSE;
    // While it is set, OnTimer drops its ticks.
    BOOL m_bClockPaused = FALSE;
    BOOL m_bFirstMenu = TRUE;
    BOOL m_bTimerOn = FALSE;
    CBitmap* m_pGlyphs = nullptr;
    CBitmap* m_pBox = nullptr;
    CBitmap* m_pHourglass[cryptogram::kHourglassCels] = {};
    // Made by UpdateMusic on first use and let go in OnGameClose.
    CSound* m_pMusic = nullptr;
};

// The card patience library "tkfcmbr.dll": its entry RUNCMBR, the
// application object and the game window. The rules live in patience.h;
// this window shows their cards as sprites, plays their sounds, feeds them
// the mouse and runs the menu, the rules, the boxes and the table's gags.
#pragma once

#include "gamelib/gamewnd.h"
#include "patience.h"

class CSound;
class CSprite;

class CPatienceWindow : public CGameWindow {
public:
    CPatienceWindow(HWND hParent, GameInfo* pInfo);
    ~CPatienceWindow() override;

    void NewGame();
    void PaintTable(CDC* pDC);
    const CPatienceGame& Game() const { return m_game; }

    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    ERROR_CODE LoadCardImages(CDC* pDC);
    void OpenOptionsMenu();
    void UpdateMusic();
    void PaintPiles(CDC* pDC);
    void ShowChanges(CDC* pDC, BOOL bDealSounds = FALSE);
    void ApplyChosenBack(BOOL bRepaint);
    void AfterClick(CDC* pDC, const ClickResult& result, BOOL bDouble);
    void PlayEnd(EndOutcome end);
    void EndOfGameBox(LPCSTR pszFirstLine);
    void FlushInput();
    BOOL PlayGags(CDC* pDC, CPoint point);
    BOOL PlayGum(CDC* pDC, CPoint point);
    BOOL PlayUfo(CDC* pDC, CPoint point);
    void AnimateStrip(CDC* pDC, CSprite* pSprite, int nFrames, DWORD dwPause);
    CRect ScrollButtonRect() const;
    BOOL ClickButtons(CPoint point);

    CPatienceGame m_game;
    CSound* m_pMusic = nullptr;
    CSprite* m_pScrollButton = nullptr;
    CSprite* m_pImage[kImageCount] = {};
    CSprite* m_pCard[kCardCount] = {};  // by card number
    uint32_t m_nShownStamp[kCardCount] = {};
    BOOL m_bDealt = FALSE;
    BOOL m_bButtonHidden = FALSE;
    BOOL m_bMusicPlaying = FALSE;
};

// The video poker window: the table, its sixteen buttons, the five card
// pictures, the money windows, the gags, the menu and the end. The rules of
// play are in poker.cpp.
#pragma once

#include "gamelib/gamewnd.h"
#include "poker.h"

class CBmpButton;
class CSound;
class CSprite;

class CPokerWindow : public CGameWindow {
public:
    CPokerWindow(HWND hParent, GameInfo* pInfo);
    ~CPokerWindow() override;

    pkr::CPokerGame& Game() { return m_game; }
    // The hand is reset (see CPokerGame::ResetHand) and the table shows it.
    void ResetHand(int32_t nNewBankroll = -1);
    // The options callback of the menu's Options button.
    static void ChoosePokerOptions(CWnd* pMenu);

protected:
    void OnStarted() override;
    void OnMenuChoice(int nResult) override;
    void OnGameClose() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void PaintTable(CDC* pDC);
    void PaintMoney(CDC* pDC);
    void InvalidateMoney();
    void UpdateButtons();
    void CreateButtons(CDC* pDC);
    CBmpButton* MakeButton(UINT nID, const LayoutRect& r);
    void CutHoldPictures(CDC* pDC, int nPlace);
    void ShowCard(CDC* pDC, int nCard, int nPlace);
    void ClearCards(CDC* pDC);
    void Deal();
    void Draw();
    void ToggleHold(int nPlace);
    void ShowHandResult(const pkr::HandScore& score);
    void OptionsMenu();
    void ShowOptionsStrip(BOOL bShow);
    void UpdateMusic();
    BOOL Gags(CDC* pDC, CPoint point);
    void FreeResources();

    pkr::CPokerGame m_game;
    CBmpButton* m_pBet[pkr::kBetButtons] = {};
    CBmpButton* m_pClear = nullptr;
    CBmpButton* m_pHold[pkr::kPlaces] = {};
    CBmpButton* m_pDeal = nullptr;
    CBmpButton* m_pDraw = nullptr;
    CSprite* m_pCard[pkr::kPlaces] = {};
    CSound* m_pMusic = nullptr;
    BOOL m_bStripDown = FALSE;
};

// The zoom map: one picture of the land with a hot spot on each mini-game's
// place. Hovering a spot frames it and writes its caption under the map; a
// click closes the map and hands the game's code to the parent window.
#pragma once

#include <cstdint>

#include "gamelib/gamewnd.h"
#include "zoomlayout.h"

class CText;
class CColorButton;

constexpr UINT IDC_ZOOMMAP_MAINMENU = 999;

// The first row of the spot table whose rectangle holds the point, or -1.
int ZoomMapSpotAt(CPoint point);

class CZoomMapWindow : public CGameWindow {
public:
    CZoomMapWindow(HWND hParent, WORD withMainMenu);
    ~CZoomMapWindow() override;

    int16_t withMainMenu;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnGameClose() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnTimer(UINT nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    // A row that a click or the hover may act on: -1 for none, and for the
    // main-menu row while a challenge runs.
    int ActiveSpotAt(CPoint point) const;
    void Highlight(int nSpot);
    void RepaintNow(const CRect& rect);
    // Closes the map with a result code; the parent learns it when the
    // window goes.
    void EndMap(int16_t nCode);

    int16_t m_nHoverSpot = -1;
    CBitmap* m_pMapBitmap = nullptr;
    CText* m_pCaptionText = nullptr;
    CColorButton* m_pMainMenuButton = nullptr;
};

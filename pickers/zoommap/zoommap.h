// The zoom map: one picture of the land with a hot spot on each mini-game's
// place. Hovering a spot frames it and writes its caption under the map; a
// click closes the map and hands the game's code to the parent window.
#pragma once

#include <cstdint>

#include "classlib.h"

class CText;

// One row of the hot-spot table: a rectangle in window coordinates, the code
// handed to the parent (-1: the main menu) and the caption shown on hover.
struct ZoomMapSpot {
    CRect rect;
    int16_t nCode;
    const char* pszCaption;
};

constexpr int ZOOMMAP_SPOTS = 21;  // 20 places and an empty row, never hit
constexpr int16_t ZOOMMAP_MAIN_MENU = -1;
constexpr UINT IDC_ZOOMMAP_MAINMENU = 999;

extern const ZoomMapSpot zoomMapSpots[ZOOMMAP_SPOTS];

// The first row whose rectangle holds the point, or -1.
int ZoomMapSpotAt(CPoint point);

class CZoomMapWindow : public CFrameWnd {
public:
    CZoomMapWindow(HWND hParent, int16_t withMainMenu);
    ~CZoomMapWindow() override;

    HWND m_hParent;
    int16_t withMainMenu;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    // A row that a click or the hover may act on: -1 for none, and for the
    // main-menu row while a challenge runs.
    int ActiveSpotAt(CPoint point) const;
    void Highlight(int nSpot);
    void RepaintNow(const CRect& rect);
};

// Scrolling of the board view: the position of each axis, conversions
// between window and map coordinates, contexts prepared for either, and
// scrolling on request or when a walking hero nears the edge. The board has
// no scroll bars: everything scrolls by code.
#pragma once

#include "board/gtldata.h"
#include "classlib.h"

struct ScrollAxis {
    int nType = 0;  // 2 x, 3 y
    int nMin = 0, nMax = 0, nPos = 0;
    int16_t* pExternal = nullptr;  // mirrors the position when set
    int nTotal = 0, nClient = 0;
    int nMarginBefore = 0, nMarginAfter = 0;
    int Visible() const { return nClient - nMarginBefore - nMarginAfter; }
};

class CViewScroller {
public:
    CViewScroller() = default;
    ~CViewScroller() { Clear(); }
    CViewScroller(const CViewScroller&) = delete;
    CViewScroller& operator=(const CViewScroller&) = delete;

    void Init(CWnd* pWnd);
    // Map size and margins (before/after on x, before/after on y).
    void SetSizes(int nWidth, int nHeight, int nXBefore, int nXAfter, int nYBefore, int nYAfter);
    // The client extent of the view, then the limits of each axis.
    void Recalc();
    void Clear();
    BOOL Ready() const { return m_pX && m_pY; }

    void PrepareDC(CDC* pDC, BOOL bOnMap) const;
    CMapPoint ViewToMap(CPoint point) const;
    CPoint MapToView(CPoint point) const;
    // The map area in window coordinates.
    CRect MapArea() const;
    // The part of the map that the map area shows, in map coordinates.
    CRect VisibleMap() const;
    // Scrolls to the position (clamped); repaints at once when it changed.
    void ScrollTo(int x, int y);
    // With bForced, or when the point is near the edge while a hero walks
    // with moves left (nWalking), the point is centred as far as the limits
    // allow.
    void ScrollToPoint(CPoint point, BOOL bForced, int nWalking = 0);

    const ScrollAxis* Axis(int i) const { return i == 0 ? m_pX : m_pY; }
    int Pos(int i) const { return Ready() ? Axis(i)->nPos : 0; }

    // The record whose MapScrolling word reads 0 while a scroll runs.
    CGameRecord* m_pRecord = nullptr;

private:
    CWnd* m_pWnd = nullptr;
    ScrollAxis* m_pX = nullptr;
    ScrollAxis* m_pY = nullptr;
    BOOL m_bBusy = FALSE;
};

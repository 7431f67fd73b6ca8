// Scrolling of the board view by code: two axes, the map area below the
// 24-pixel strip, contexts prepared for map or window coordinates.
#include "board/viewscroller.h"

#include "records/gamerecord.h"

// Axes that exist are kept, so a second call changes the window without losing sizes or position.
void CViewScroller::Init(CWnd* pWnd) {
    if (!m_pX) {
        m_pX = new ScrollAxis;
        m_pX->nType = 2;
    }
    if (!m_pY) {
        m_pY = new ScrollAxis;
        m_pY->nType = 3;
    }
    m_pWnd = pWnd;
}

void CViewScroller::SetSizes(int nWidth, int nHeight, int nXBefore, int nXAfter, int nYBefore, int nYAfter) {
    if (!Ready()) return;
    m_pX->nTotal = nWidth;
    m_pY->nTotal = nHeight;
    m_pX->nMarginBefore = nXBefore;
    m_pX->nMarginAfter = nXAfter;
    m_pY->nMarginBefore = nYBefore;
    m_pY->nMarginAfter = nYAfter;
    Recalc();
}

// Works out how far each axis can scroll: a map 900 high with a margin of 24 in a client area of
// 480 gives 900 + 24 - 480 = 444. A map that fits gives 0. Nothing is repainted here.
void CViewScroller::Recalc() {
    if (!Ready() || m_bBusy) return;
    m_bBusy = TRUE;
    // Stands in for the client area while there is no window.
    CRect client(0, 0, 640, 480);
    if (m_pWnd && m_pWnd->m_hWnd) m_pWnd->GetClientRect(&client);
    m_pX->nClient = client.Width();
    m_pY->nClient = client.Height();
    for (ScrollAxis* a : {m_pX, m_pY}) {
        a->nMax = a->nTotal + a->nMarginBefore + a->nMarginAfter - a->nClient;
        if (a->nMax < 0) a->nMax = 0;
        a->nMin = 0;
        // A larger window or smaller map lowers nMax, and a position beyond it is pulled back.
        if (a->nPos > a->nMax) a->nPos = a->nMax;
        if (a->pExternal) *a->pExternal = int16_t(a->nPos);
    }
    m_bBusy = FALSE;
}

void CViewScroller::Clear() {
    delete m_pX;
    delete m_pY;
    // Null pointers let Init make new axes later.
    m_pX = m_pY = nullptr;
}

// In window coordinates, while VisibleMap answers in map coordinates.
CRect CViewScroller::MapArea() const {
    if (!Ready()) return CRect(0, 0, 0, 0);
    return CRect(m_pX->nMarginBefore, m_pY->nMarginBefore, m_pX->nClient - m_pX->nMarginAfter,
                 m_pY->nClient - m_pY->nMarginAfter);
}

CRect CViewScroller::VisibleMap() const {
    if (!Ready()) return CRect(0, 0, 0, 0);
    return CRect(m_pX->nPos, m_pY->nPos, m_pX->nPos + m_pX->Visible(), m_pY->nPos + m_pY->Visible());
}

void CViewScroller::PrepareDC(CDC* pDC, BOOL bOnMap) const {
    if (!pDC) return;
    // IntersectClipRect can only shrink the clip region, so an earlier one is dropped first.
    pDC->SelectClipRgn(nullptr);
    if (bOnMap && Ready()) {
        CRect area = MapArea();
        // The clip rectangle is taken in logical coordinates, so it is set while the origin is 0,
        // 0; moving the origin first would shift it.
        pDC->SetViewportOrg(0, 0);
        pDC->IntersectClipRect(area.left, area.top, area.right, area.bottom);
        // With a margin of 24 and a position of 100 the origin is -76, so map point 100 falls on
        // window point 24, as in MapToView.
        pDC->SetViewportOrg(m_pX->nMarginBefore - m_pX->nPos, m_pY->nMarginBefore - m_pY->nPos);
    } else {
        pDC->SetViewportOrg(0, 0);
    }
}

// With a margin of 24 and a position of 300, window y 124 becomes map y 400. A point outside the
// map area comes back in window coordinates without bOnMap being set, so callers must test that
// before using it as a map point.
CMapPoint CViewScroller::ViewToMap(CPoint point) const {
    CMapPoint p;
    p.x = int16_t(point.x);
    p.y = int16_t(point.y);
    if (!Ready()) return p;
    CRect area = MapArea();
    if (!area.PtInRect(point)) return p;
    p.x = int16_t(point.x - m_pX->nMarginBefore + m_pX->nPos);
    p.y = int16_t(point.y - m_pY->nMarginBefore + m_pY->nPos);
    p.bOnMap = 1;
    return p;
}

// The reverse of ViewToMap, but without its area test: the result may lie outside the window.
CPoint CViewScroller::MapToView(CPoint point) const {
    if (!Ready()) return point;
    return CPoint(point.x - m_pX->nPos + m_pX->nMarginBefore, point.y - m_pY->nPos + m_pY->nMarginBefore);
}

void CViewScroller::ScrollTo(int x, int y) {
    if (!Ready()) return;
    if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
    // Callers may pass a target outside the range, such as a negative one from ScrollToPoint; it
    // ends at the nearest limit.
    if (x < m_pX->nMin) x = m_pX->nMin;
    if (x > m_pX->nMax) x = m_pX->nMax;
    if (y < m_pY->nMin) y = m_pY->nMin;
    if (y > m_pY->nMax) y = m_pY->nMax;
    int16_t nSaved = m_pRecord ? m_pRecord->nMapScrolling : 0;
    // Held at 0 while the window repaints and put back at the end, so code run by the painting
    // sees 0.
    if (m_pRecord) m_pRecord->nMapScrolling = 0;
    if (x != m_pX->nPos || y != m_pY->nPos) {
        // A pending paint is carried out first, while the old position still holds.
        if (m_pWnd && m_pWnd->m_hWnd && ::GetUpdateRect(m_pWnd->m_hWnd, nullptr, FALSE)) m_pWnd->UpdateWindow();
        m_pX->nPos = x;
        m_pY->nPos = y;
        if (m_pX->pExternal) *m_pX->pExternal = int16_t(x);
        if (m_pY->pExternal) *m_pY->pExternal = int16_t(y);
        if (m_pWnd && m_pWnd->m_hWnd) {
            // UpdateWindow paints before it returns, so the positions and their external copies
            // are already set by now.
            m_pWnd->InvalidateRect(nullptr, FALSE);
            m_pWnd->UpdateWindow();
        }
    }
    if (m_pRecord) m_pRecord->nMapScrolling = nSaved;
    if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
}

// Centres the view on a map point if forced, or if nWalking is not 0 and the point lies in the
// outer eighth of the view on a side that can still scroll. With 640 visible from 100, that means
// below 180 or above 660; a point at 700 gives target 380.
void CViewScroller::ScrollToPoint(CPoint point, BOOL bForced, int nWalking) {
    if (!Ready()) return;
    BOOL nearEdge = FALSE;
    int target[2];
    const int coord[2] = {point.x, point.y};
    for (int i = 0; i < 2; ++i) {
        const ScrollAxis* a = Axis(i);
        int visible = a->Visible();
        if ((a->nPos > a->nMin && coord[i] < a->nPos + visible / 8) ||
            (a->nPos < a->nMax && coord[i] > a->nPos + 7 * visible / 8))
            nearEdge = TRUE;
        target[i] = coord[i] - visible / 2;
    }
    // One axis near its edge is enough to centre both.
    if (bForced || (nearEdge && nWalking != 0)) ScrollTo(target[0], target[1]);
}

// The map's layout: relative bitmaps are placed and the map's size is
// taken from every block and node on the map.
#include "board/gtldata.h"

namespace {
// The rectangle around everything added so far. The first non-empty rectangle replaces the zeros
// instead of widening them, so a map whose only block starts at x 100 gets l = 100, not 0.
struct Bounds {
    bool empty = true;
    int l = 0, t = 0, r = 0, b = 0;
    void add(int l2, int t2, int r2, int b2) {
        if (r2 <= l2 || b2 <= t2) return;  // an empty rectangle widens nothing
        if (empty) {
            l = l2, t = t2, r = r2, b = b2;
            empty = false;
            return;
        }
        if (l2 < l) l = l2;
        if (t2 < t) t = t2;
        if (r2 > r) r = r2;
        if (b2 > b) b = b2;
    }
};
}  // namespace

// The bitmaps are placed in one pass in table order, and a relative one reads its reference's
// position as it stands at that moment. A chain of relative bitmaps therefore needs each reference
// to come before the bitmap that leans on it.
void CGtlData::LayoutMap() {
    if (!TablesOk()) return;
    Bounds bounds;
    bool relative = false;
    for (int i = 0; i < m_nBitmaps; ++i) {
        CGtlBitmap& e = m_pBitmaps[i];
        CQjzObject* q = e.pBlock;
        if (!q) continue;
        if (!(e.wFlags & BMF_PLACED) && e.nRelKind) {
            if (e.nRelKind == REL_NODE) {
                // A reference outside the node table places nothing; the
                // rest of the map is still laid out.
                if (e.nRef >= 0 && e.nRef < m_nNodes) {
                    CMapPoint p = NodeToPoint(&m_pNodes[e.nRef]);
                    q->nX = p.x;
                    q->nY = p.y;
                    q->nOnMap = p.bOnMap;
                    // The flag keeps a later layout from placing the bitmap again from its
                    // reference.
                    e.wFlags |= BMF_PLACED;
                    relative = true;
                }
            } else if (e.nRef >= 0 && e.nRef < m_nBitmaps && m_pBitmaps[e.nRef].pBlock) {
                const CQjzObject& r = *m_pBitmaps[e.nRef].pBlock;
                switch (e.nRelKind) {
                // With the reference at y 100 and a block 40 high, the block goes to y 60 and its
                // lower edge touches the reference.
                case REL_ABOVE: q->nX = r.nX, q->nY = int16_t(r.nY - q->nHeight); break;
                case REL_BELOW: q->nX = r.nX, q->nY = int16_t(r.nY + r.nHeight); break;
                case REL_LEFT: q->nX = int16_t(r.nX - q->nWidth), q->nY = r.nY; break;
                case REL_RIGHT: q->nX = int16_t(r.nX + r.nWidth), q->nY = r.nY; break;
                }
                e.wFlags |= BMF_PLACED;
                relative = true;
            }
        }
        if (!(e.wFlags & BMF_OVERLAY) && q->nOnMap) bounds.add(q->nX, q->nY, q->nX + q->nWidth, q->nY + q->nHeight);
    }
    for (int i = 0; i < m_nNodes; ++i) {
        const CGtlNode& n = m_pNodes[i];
        // A node counts as a 10 by 10 square: one at (200, 100) covers 195 to 205 and 95 to 105.
        if ((n.bFlags & NDF_BOARD) && !(n.bFlags & NDF_RELATIVE)) bounds.add(n.nX - 5, n.nY - 5, n.nX + 5, n.nY + 5);
    }
    int w, h;
    // Relative placing can reach past the origin. If the topmost block lies at y -30, t is -30 and
    // subtracting it moves everything down by 30. Bitmaps with BMF_POSITION keep their place.
    if (relative && !bounds.empty && (bounds.l != 0 || bounds.t != 0)) {
        for (int i = 0; i < m_nBitmaps; ++i) {
            CGtlBitmap& e = m_pBitmaps[i];
            if (e.pBlock && e.pBlock->nOnMap && !(e.wFlags & BMF_POSITION)) {
                e.pBlock->nX = int16_t(e.pBlock->nX - bounds.l);
                e.pBlock->nY = int16_t(e.pBlock->nY - bounds.t);
            }
        }
        for (int i = 0; i < m_nNodes; ++i) {
            CGtlNode& n = m_pNodes[i];
            if ((n.bFlags & NDF_BOARD) && !(n.bFlags & NDF_RELATIVE)) {
                n.nX = int16_t(n.nX - bounds.l);
                n.nY = int16_t(n.nY - bounds.t);
            }
        }
        w = bounds.r - bounds.l;
        h = bounds.b - bounds.t;
    } else {
        // Without a shift the size counts from the origin: blocks between x 50 and 300 make a map
        // 300 wide, not 250.
        w = bounds.r;
        h = bounds.b;
        if (w < 0) w = 1;
        if (h < 0) h = 1;
    }
    if (w != m_nMapWidth || h != m_nMapHeight) {
        m_nMapWidth = int16_t(w);
        m_nMapHeight = int16_t(h);
        m_bLayoutChanged = TRUE;  // the views repaint and reset their scroll sizes
    }
    m_nTopMargin = TOP_MARGIN;
}

// A plain set of non-overlapping rectangles for visible and update regions.
#include "user/state.h"

namespace tkf::user {

namespace {
// Pieces of `a` outside `b` (up to four), appended to `out`.
void cut(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    // rect_and gives an all-zero rectangle when the two do not overlap, so a is then passed on
    // whole.
    RECT i = rect_and(a, b);
    if (rect_empty(i)) {
        out.push_back(a);
        return;
    }
    // The top and bottom strips take a's full width, and the side strips only the height of the
    // overlap, so no two pieces share a pixel. Cutting 2,3,6,7 out of 0,0,10,10 gives strips of
    // 30, 30, 8 and 16 pixels, which is 100 less the 16 removed.
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}
}  // namespace

void Rgn::subtract(const RECT& r) {
    if (rect_empty(r) || rects_.empty()) return;
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    // Each rectangle is replaced by its pieces outside r. They lie within the old rectangle, so
    // the set stays free of overlaps.
    for (const RECT& a : rects_) cut(a, r, out);
    rects_.swap(out);
}

void Rgn::subtract(const Rgn& r) {
    for (const RECT& b : r.rects_) subtract(b);
}

void Rgn::add(const RECT& r) {
    if (rect_empty(r)) return;
    // Only the parts of r not yet covered are added.
    std::vector<RECT> pieces{r};
    // The pieces are cut by each stored rectangle in turn, so what is left overlaps none of them.
    // area() depends on this, as it would count shared pixels twice.
    for (const RECT& a : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces) cut(p, a, next);
        pieces.swap(next);
        // Nothing is left to add once r is fully covered, and the stored set stays as it was.
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Rgn::add(const Rgn& r) {
    for (const RECT& a : r.rects_) add(a);
}

void Rgn::intersect(const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& a : rects_) {
        // Clipping can only shrink the rectangles, so they stay disjoint; those that fall outside
        // r are dropped.
        RECT i = rect_and(a, r);
        if (!rect_empty(i)) out.push_back(i);
    }
    rects_.swap(out);
}

void Rgn::intersect(const Rgn& r) {
    std::vector<RECT> out;
    for (const RECT& a : rects_)
        for (const RECT& b : r.rects_) {
            // Both sets are free of overlaps, so two different pairs cannot produce the same pixel
            // and the results need no merging.
            RECT i = rect_and(a, b);
            if (!rect_empty(i)) out.push_back(i);
        }
    rects_.swap(out);
}

void Rgn::offset(int dx, int dy) {
    for (RECT& a : rects_) {
        a.left += dx;
        a.right += dx;
        a.top += dy;
        a.bottom += dy;
    }
}

RECT Rgn::bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    // Starting from the first rectangle instead of zeros keeps the origin out of the bounds of a
    // region that lies away from it.
    RECT b = rects_[0];
    for (const RECT& a : rects_) {
        b.left = std::min(b.left, a.left);
        b.top = std::min(b.top, a.top);
        b.right = std::max(b.right, a.right);
        b.bottom = std::max(b.bottom, a.bottom);
    }
    return b;
}

bool Rgn::contains(int x, int y) const {
    for (const RECT& a : rects_)
        if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return true;
    return false;
}

long Rgn::area() const {
    long n = 0;
    for (const RECT& a : rects_) n += long(a.right - a.left) * (a.bottom - a.top);
    return n;
}

bool Rgn::operator==(const Rgn& o) const {
    // Two regions are equal when neither has a pixel outside the other, however each is split up.
    // One 10x10 square equals two 5x10 halves side by side, so comparing the lists would not do.
    Rgn a = *this;
    a.subtract(o);
    if (!a.empty()) return false;
    Rgn b = o;
    b.subtract(*this);
    return b.empty();
}

// ---- the classic rectangle functions -------------------------------------------------

}  // namespace tkf::user

using tkf::user::rect_and;
using tkf::user::rect_empty;

void SetRect(LPRECT rc, int left, int top, int right, int bottom) {
    if (rc) *rc = RECT{left, top, right, bottom};
}
void SetRectEmpty(LPRECT rc) {
    if (rc) *rc = RECT{0, 0, 0, 0};
}
void CopyRect(LPRECT dst, LPCRECT src) {
    if (dst && src) *dst = *src;
}
void InflateRect(LPRECT rc, int dx, int dy) {
    if (!rc) return;
    rc->left -= dx;
    rc->right += dx;
    rc->top -= dy;
    rc->bottom += dy;
}
void OffsetRect(LPRECT rc, int dx, int dy) {
    if (!rc) return;
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
}
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    *dst = rect_and(*a, *b);
    return !rect_empty(*dst);
}
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    if (rect_empty(*a)) *dst = rect_empty(*b) ? RECT{0, 0, 0, 0} : *b;
    else if (rect_empty(*b)) *dst = *a;
    else
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    return !rect_empty(*dst);
}
BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // The result is a rectangle only when b cuts off a whole side of a.
    RECT r = *a;
    // The overlap is taken before dst is written, so dst may be the same rectangle as a or b.
    RECT i = rect_and(*a, *b);
    if (!rect_empty(i)) {
        // The full-height case trims left or right, the full-width case top or bottom. When b
        // covers all of a, r.left moves to a's right edge, and the empty result is stored as
        // zeros.
        if (i.top == a->top && i.bottom == a->bottom) {
            if (i.left == a->left) r.left = i.right;
            else if (i.right == a->right) r.right = i.left;
        } else if (i.left == a->left && i.right == a->right) {
            if (i.top == a->top) r.top = i.bottom;
            else if (i.bottom == a->bottom) r.bottom = i.top;
        }
    }
    *dst = rect_empty(r) ? RECT{0, 0, 0, 0} : r;
    return !rect_empty(*dst);
}
BOOL IsRectEmpty(LPCRECT rc) { return !rc || rect_empty(*rc); }
BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL PtInRect(LPCRECT rc, POINT pt) {
    return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

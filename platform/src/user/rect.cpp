// The classic rectangle functions.
#include "user/state.h"

using tkf::user::rect_and;
using tkf::user::rect_empty;

// Implements the rectangle helpers on plain RECT values, where right and bottom are exclusive, so
// right <= left or bottom <= top means empty. Null pointers are tolerated: the void functions then
// do nothing and the BOOL ones answer FALSE, except IsRectEmpty, which counts null as empty. The
// combining functions build on rect_and and rect_empty, store their result through dst and answer
// whether it has any area.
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
    // An empty operand is left out entirely, so its stray coordinates cannot stretch the union.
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
    RECT i = rect_and(*a, *b);
    if (!rect_empty(i)) {
        // With a = 0,0,10,10 and b = 0,0,4,10 the overlap has a's full height and touches its left
        // side, so r becomes 4,0,10,10.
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

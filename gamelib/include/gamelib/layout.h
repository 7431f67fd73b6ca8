// Fixed places of a game's screen, as plain constant data: a module's
// layout header (its hot spots, doors, map spots) is included by its window,
// by its data recipe (which draws the art to fit) and by its tests, so the
// three never drift apart. No platform types here: the data tree generator
// is a host tool.
#pragma once

struct LayoutRect {
    int left, top, right, bottom;
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr int CenterX() const { return (left + right) / 2; }
    constexpr int CenterY() const { return (top + bottom) / 2; }
};

struct LayoutPoint {
    int x, y;
};

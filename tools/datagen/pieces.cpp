/*
 * Draws scrolls, a button plaque, hero figures, stars and lettering from filled rectangles,
 * ellipses, polygons and lines in palette indices. Later shapes cover earlier ones, so the order
 * of calls inside a function decides what lies in front. scroll_picture combines a parchment body
 * with two rollers, and large_scroll is the same picture at a fixed size; the other functions
 * stand alone. The functions keep no state of their own between calls: variation comes from the
 * coordinates and the seed passed in.
 */
#include "pieces.h"

#include <algorithm>
#include <cmath>

namespace dg {

void parchment_body(Image& im, int x0, int x1, int t, int b, uint64_t seed) {
    for (int y = t; y < b; ++y) {
        // The edges wander a little, the same on every strip of a scroll.
        int wob = int(std::lround(1.5 * std::sin(y * 0.21) + std::sin(y * 0.057)));
        // The wobble depends on y alone and moves both edges inward or outward together, by 3
        // pixels at most. At y = 7 it is 1.49 + 0.39, rounded to 2, so the row runs from x0 + 2 to
        // x1 - 2.
        int l = x0 + wob, r = x1 - wob;
        fill_rect(im, l, y, r, y + 1, C::Parchment());
        fill_rect(im, l, y, l + 6, y + 1, C::ParchmentDark());
        fill_rect(im, r - 6, y, r, y + 1, C::ParchmentDark());
        im.set(l, y, C::ParchmentEdge());
        im.set(l + 1, y, C::ParchmentEdge());
        im.set(r - 1, y, C::ParchmentEdge());
        im.set(r - 2, y, C::ParchmentEdge());
    }
    // The inset of 8 is the 6 pixel shaded border plus a wobble of 2. Index 242 is the master
    // palette's sand colour.
    speckle(im, x0 + 8, t, x1 - 8, b, {C::ParchmentDark(), 242}, 18, seed);
}

// The height h also serves as the width of each knob, so the rectangle should be at least 2 * h
// wide or the knobs overlap.
void roller(Image& im, int l, int t, int r, int b) {
    int h = b - t;
    // The rolled parchment: light in the middle, darker to the rims.
    for (int y = t; y < b; ++y) {
        // f runs from 0 at the top row to 1 at the bottom, and the max avoids dividing by zero for
        // a single row. With h = 30, rows 0-4 and 25-29 get the edge colour, 5-8 and 21-24 the
        // darker one, 9-20 the light one.
        double f = double(y - t) / std::max(1, h - 1);
        uint8_t c = f < 0.15 || f > 0.85 ? C::ParchmentEdge() : f < 0.3 || f > 0.7 ? C::ParchmentDark() : C::Parchment();
        // The sheet stops at the middle of each knob, and the knobs drawn afterwards hide its
        // square ends.
        fill_rect(im, l + h / 2, y, r - h / 2, y + 1, c);
    }
    fill_rect(im, l + h / 2, t, r - h / 2, t + 1, C::WoodDark());
    fill_rect(im, l + h / 2, b - 1, r - h / 2, b, C::WoodDark());
    // Wooden knobs at both ends.
    for (int side = 0; side < 2; ++side) {
        int kl = side ? r - h : l, kr = side ? r : l + h;
        fill_ellipse(im, kl, t, kr, b, C::WoodDark());
        fill_ellipse(im, kl + 2, t + 2, kr - 2, b - 2, C::Wood());
        fill_ellipse(im, kl + h / 4, t + h / 4, kl + h / 2, t + h / 2, C::WoodLight());
    }
}

Image scroll_picture(int w, int h, int roller_h, uint64_t seed) {
    Image im(w, h, C::White);
    // The body reaches to the middle of both rollers, which must be drawn after it to cover its
    // cut ends. For 502 x 395 with rollers of 30, the body takes rows 15 to 379 and shows between
    // the rollers on rows 30 to 364.
    parchment_body(im, roller_h / 2, w - roller_h / 2, roller_h / 2, h - roller_h / 2, seed);
    roller(im, 0, 0, w, roller_h);
    roller(im, 0, h - roller_h, w, h);
    return im;
}

Image large_scroll() { return scroll_picture(502, 395, 30, 0x6E7); }

Image options_button(bool pressed, int w) {
    Image im(w, 23, C::White);
    // A wooden plaque hanging from the top edge of the game window.
    fill_rect(im, 0, 0, w, 23, C::WoodDark());
    // The face starts at row 0, so the raised plaque has no rim along the top. Pressing darkens
    // the face, moves the shading from the bottom and right to the top and left, and shifts label
    // and pegs one pixel right and down.
    fill_rect(im, 2, 0, w - 2, 21, pressed ? C::Wood() : C::WoodLight());
    if (!pressed) {
        fill_rect(im, 2, 19, w - 2, 21, C::Wood());
        fill_rect(im, w - 4, 0, w - 2, 21, C::Wood());
    } else {
        fill_rect(im, 2, 0, w - 2, 2, C::WoodDark());
        fill_rect(im, 2, 0, 4, 21, C::WoodDark());
    }
    int off = pressed ? 1 : 0;
    draw_text_centered(im, off, off - 1, w + off, 22 + off, "Options", Font{15, true}, C::Text());
    for (int x : {8, w - 12}) fill_ellipse(im, x + off, 8 + off, x + 5 + off, 13 + off, C::Outline());
    return im;
}

void ornament(Image& im, int cx, int cy, int r, uint8_t c) {
    // Two crossed diamonds, the horizontal one on top. Each is r / 4 to either side of its axis,
    // so an r below 4 leaves them no thickness.
    fill_polygon(im, {{cx, cy - r}, {cx + r / 4, cy}, {cx, cy + r}, {cx - r / 4, cy}}, c);
    fill_polygon(im, {{cx - r, cy}, {cx, cy - r / 4}, {cx + r, cy}, {cx, cy + r / 4}}, c);
}

}  // namespace dg

namespace dg {

void hero(Image& im, int x, int y, int s, bool tosk, bool arms_up) {
    uint8_t coat = tosk ? pal(51, 102, 204) : C::DarkRed, hat = tosk ? C::DarkGreen : C::Red, skin = 239;
    // The proportions derive from s in whole pixels, upwards from the feet at y. With s = 120 the
    // coat spans y - 80 to y - 40 and the head is centred at y - 100; the round cap tops out at y
    // - 120, the pointed hat at y - 140.
    int head = s / 6, body_t = y - s + head * 2, body_b = y - s / 3;
    // Legs and boots.
    line(im, x - s / 12, body_b, x - s / 10, y - 2, C::WoodDark(), std::max(2, s / 14));
    line(im, x + s / 12, body_b, x + s / 10, y - 2, C::WoodDark(), std::max(2, s / 14));
    fill_rect(im, x - s / 10 - s / 12, y - s / 24 - 2, x - s / 10 + s / 16, y, C::Black);
    fill_rect(im, x + s / 10 - s / 16, y - s / 24 - 2, x + s / 10 + s / 12, y, C::Black);
    // Coat.
    fill_polygon(im, {{x - s / 8, body_t}, {x + s / 8, body_t}, {x + s / 5, body_b}, {x - s / 5, body_b}}, coat);
    fill_rect(im, x - s / 5, body_b - s / 20, x + s / 5, body_b, C::WoodDark());
    // Arms.
    int sh = body_t + s / 20, ay = arms_up ? body_t - s / 4 : body_t + s / 3;
    line(im, x - s / 8, sh, x - s / 4, ay, coat, std::max(2, s / 16));
    line(im, x + s / 8, sh, x + s / 4, ay, coat, std::max(2, s / 16));
    fill_ellipse(im, x - s / 4 - s / 24, ay - s / 24, x - s / 4 + s / 24, ay + s / 24, skin);
    fill_ellipse(im, x + s / 4 - s / 24, ay - s / 24, x + s / 4 + s / 24, ay + s / 24, skin);
    // Head, eyes, and the hat: Tosk a tall pointed one, Fenk a round cap.
    int hy = body_t - head;
    fill_ellipse(im, x - head / 2 - 1, hy - head / 2, x + head / 2 + 1, hy + head / 2 + 2, skin);
    im.set(x - head / 5, hy, C::Black);
    im.set(x + head / 5, hy, C::Black);
    if (tosk)
        fill_polygon(im, {{x - head / 2 - 3, hy - head / 3}, {x + head / 2 + 3, hy - head / 3}, {x + head / 6, hy - head * 2}}, hat);
    else
        fill_ellipse(im, x - head / 2 - 2, hy - head, x + head / 2 + 2, hy - head / 6, hat);
}

void star(Image& im, int cx, int cy, int r, uint8_t c) {
    std::vector<std::pair<int, int>> pts;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up, since y grows downwards, and steps 36 degrees, alternating outer and
        // inner points. For r = 10 the first two are (cx, cy - 10) and (cx + 2, cy - 3).
        double a = -3.14159265 / 2 + k * 3.14159265 / 5;
        double rr = k % 2 ? r * 0.42 : r;
        pts.push_back({cx + int(std::lround(rr * std::cos(a))), cy + int(std::lround(rr * std::sin(a)))});
    }
    fill_polygon(im, pts, c);
}

void outlined_text(Image& im, int cx, int y, const std::string& s, Font f, uint8_t c, uint8_t edge) {
    int x = cx - text_width(s, f) / 2;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) draw_text(im, x + dx, y + dy, s, f, edge);
    draw_text(im, x, y, s, f, c);
}

void new_game_strip(Image& im, int l, int t, int r, int b) {
    fill_rect(im, l, t, r, b, C::Face());
    frame_rect(im, l, t, r, b, C::Outline());
    draw_text_centered(im, l, t, r, b, "Click Here For A New Game", Font{12, true}, C::Text());
}

}  // namespace dg

// Pieces of art that several modules' recipes share.
#pragma once

#include "dg.h"

namespace dg {

// A parchment body with ragged, shaded edges between x0 and x1 on rows
// t..b (seamless from one strip to the next when the seed is kept).
void parchment_body(Image& im, int x0, int x1, int t, int b, uint64_t seed);
// A rolled-up parchment roller across the picture, with wooden knobs.
void roller(Image& im, int l, int t, int r, int b);
// A whole scroll picture: white (transparent) around it.
Image scroll_picture(int w, int h, int roller_h, uint64_t seed);
// The large scroll (502 x 395) of the grand tour's panel and the board's
// dialogs: rollers 30 high, the body between them free for text.
Image large_scroll();
// The in-game "Options" plaque (140 x 23 unless a width is given), up or
// pressed.
Image options_button(bool pressed, int w = 140);
// The games' "Click Here For A New Game" strip in that rectangle.
void new_game_strip(Image& im, int l, int t, int r, int b);
// A small compass-style ornament, for the scrolls' headings.
void ornament(Image& im, int cx, int cy, int r, uint8_t c);

}  // namespace dg

namespace dg {
// One of the two heroes, standing, feet at (x, y), `s` pixels tall.
// Tosk wears green, Fenk red. `arms_up` raises both arms (cheering).
void hero(Image& im, int x, int y, int s, bool tosk, bool arms_up = false);
// A five-pointed star.
void star(Image& im, int cx, int cy, int r, uint8_t c);
// Text with a one-pixel dark outline, centred on cx.
void outlined_text(Image& im, int cx, int y, const std::string& s, Font f, uint8_t c, uint8_t edge);
}  // namespace dg

// The cryptogram game's fixed places (client coordinates), shared by the
// window, the data recipe that draws the crypt and the tests.
#pragma once

#include "gamelib/layout.h"

namespace cryptogram {

// The alphabet row: letter n (A = 0) at x 185 + 11n, y 226.
constexpr LayoutRect kAlphabetRow = {185, 225, 472, 237};
constexpr int kAlphabetX = 185;
constexpr int kAlphabetY = 226;
// The quotation area; lines start 15 pixels in.
constexpr LayoutRect kQuotationArea = {143, 253, 505, 462};
constexpr int kLeftMargin = 15;
constexpr int kLinePitch = 11;
constexpr int kGlyphHeight = 9;
constexpr int kBoxSize = 10;

// The hourglass: ten cels of 40 x 61.
constexpr LayoutPoint kHourglass = {473, 123};
constexpr int kHourglassWidth = 40;
constexpr int kHourglassHeight = 61;
constexpr int kHourglassCels = 10;

constexpr LayoutRect kNewGameStrip = {15, 2, 233, 21};
constexpr LayoutRect kMenuButton = {250, 0, 390, 24};
// The box of a win or a time-out is centred across, its top at y 30.
constexpr int kNoticeTop = 30;

// The hot spots, first hit wins.
constexpr LayoutRect kSkull = {21, 257, 118, 392};
constexpr LayoutRect kUrn[3] = {{98, 28, 140, 161}, {204, 25, 298, 129}, {361, 26, 433, 129}};
constexpr LayoutRect kGryphon = {208, 130, 448, 175};
constexpr LayoutRect kStairs = {568, 198, 610, 381};
constexpr LayoutRect kHourglassSpot = {473, 123, 513, 184};
constexpr LayoutRect kTorch[4] = {{45, 25, 95, 105}, {170, 40, 220, 120}, {307, 35, 357, 115}, {450, 40, 500, 120}};
// Cels of the strips: the skull and the three urns.
constexpr int kSkullCels = 20;
constexpr int kUrnCels[3] = {25, 22, 20};

}  // namespace cryptogram

// The picture-parts puzzle's fixed places (client coordinates), shared by the
// window, the data recipe that draws the background and the tests.
#pragma once

#include "gamelib/layout.h"

namespace frgm {

// The puzzle (600 x 432) and, when framed, the frame around it.
constexpr LayoutRect kPuzzleRect = {20, 28, 620, 460};
constexpr LayoutRect kFrameRect = {16, 24, 624, 464};
// The clock panel (IDB_BLANK_BMP / IDB_LOCALE_BMP, 117 x 16) and its text.
constexpr LayoutRect kClockRect = {457, 4, 574, 20};
// The menu plaque and the strip that starts a new game.
constexpr LayoutRect kOptionsButton = {250, 0, 389, 22};
constexpr LayoutRect kNewGameStrip = {70, 5, 183, 18};

}  // namespace frgm

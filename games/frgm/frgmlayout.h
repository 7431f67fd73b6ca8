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
// The clock's text size (weight 600): "Time Used: 59:59" is wider than the
// panel at 16 in our face, so the clock is drawn a little smaller.
constexpr int kClockTextSize = 14;
constexpr int kClockTextWeight = 600;
// The menu plaque and the strip that starts a new game.
constexpr LayoutRect kOptionsButton = {250, 0, 389, 22};
constexpr LayoutRect kNewGameStrip = {70, 5, 183, 18};

// The options dialog's four lines (dialog client pixels, left-justified,
// size 14 bold): "Time Limit: 10:00" needs more than 100 pixels in our face,
// so each line runs to x 148, clear of the OK and Cancel buttons beside the
// lower lines.
constexpr LayoutRect kOptionsPartsText = {30, 45, 148, 60};
constexpr LayoutRect kOptionsColumnsText = {30, 65, 148, 80};
constexpr LayoutRect kOptionsRowsText = {30, 99, 148, 114};
constexpr LayoutRect kOptionsTimeText = {30, 132, 148, 146};

}  // namespace frgm

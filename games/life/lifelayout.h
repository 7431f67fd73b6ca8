// The life game's fixed places (client coordinates), shared by the window,
// the rules, the data recipe that draws the board and the tests.
#pragma once

#include "gamelib/layout.h"

namespace life {

// The map: cell (r, c) has its top-left corner on the grid lines at
// (kGridLeft + kCellWidth * c, kGridTop + kCellHeight * r).
constexpr int kGridLeft = 63;
constexpr int kGridTop = 58;
constexpr int kCellWidth = 28;
constexpr int kCellHeight = 27;

// The strip at the top that starts a new game (stand-alone).
constexpr LayoutRect kNewGameStrip = {15, 4, 233, 20};
// The scroll button's picture (the options menu), painted at its corner.
constexpr LayoutPoint kScrollButtonAt = {250, 0};
constexpr int kScrollButtonWidth = 140;
constexpr int kScrollButtonHeight = 23;
constexpr LayoutRect kEvolveButton = {273, 30, 367, 50};
// The calendar, and the month pictures on it.
constexpr LayoutPoint kCalendarAt = {17, 140};
constexpr int kCalendarWidth = 44;
constexpr int kCalendarHeight = 110;
constexpr LayoutPoint kMonthAt = {18, 141};
constexpr int kMonthWidth = 42;
constexpr int kMonthHeight = 108;

// The status texts (size 21 bold). The live count runs up to 300 and the
// left column's words ("years", "Unlim") are wider than 47 pixels: these
// rectangles reach to the Evolve button and from the window's edge to the
// map, and the villages-left line is 18 high for "Unlim", so every text
// fits whole.
constexpr LayoutRect kVillagesAliveText = {44, 30, 268, 52};
constexpr LayoutRect kScoreText = {459, 30, 574, 52};
constexpr LayoutRect kYearsText = {8, 315, 63, 329};
constexpr LayoutRect kYearsLabel1 = {8, 330, 63, 350};
constexpr LayoutRect kYearsLabel2 = {8, 351, 63, 371};
constexpr LayoutRect kVillagesLeftText = {8, 419, 63, 437};
constexpr LayoutRect kVillagesLeftLabel = {8, 438, 63, 459};

// The options dialog's three lines (dialog coordinates).
constexpr LayoutRect kOptionVillagesLine = {25, 25, 145, 40};
constexpr LayoutRect kOptionSpeedLine = {25, 60, 145, 75};
constexpr LayoutRect kOptionYearsLine = {25, 98, 145, 113};

}  // namespace life

// The word search game's fixed places (client coordinates) and the layout
// of its letter strip, shared by the window, the data recipe that draws the
// art to fit and the tests.
#pragma once

#include "gamelib/layout.h"

namespace ws {

// The grid: 20 columns by 14 rows of cells 20 wide and 21 high, one column
// of 21 pixels to the next (a pixel's gap between columns, none between
// rows).
constexpr int kColumns = 20;
constexpr int kRows = 14;
constexpr int kCells = kColumns * kRows;
constexpr int kGridLeft = 190;
constexpr int kGridTop = 40;
constexpr int kCellPitchX = 21;
constexpr int kCellPitchY = 21;
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 21;
constexpr LayoutRect kGridArea = {190, 40, 610, 334};
constexpr LayoutRect CellRect(int column, int row) {
    return {kGridLeft + kCellPitchX * column, kGridTop + kCellPitchY * row,
            kGridLeft + kCellPitchX * column + kCellWidth, kGridTop + kCellPitchY * row + kCellHeight};
}

// The lines under the grid, and the part of the window that a drag redraws.
constexpr LayoutRect kWordsLeftLine = {190, 340, 610, 365};
constexpr LayoutRect kCategoryLine = {190, 365, 610, 385};
constexpr LayoutRect kGridRedraw = {0, 0, 640, 385};

constexpr LayoutRect kOptionsButton = {246, 0, 392, 23};
constexpr int kOptionsButtonWidth = 146;
constexpr int kOptionsButtonHeight = 23;
// The strip at the top that starts a new game (stand-alone).
constexpr LayoutRect kNewGameStrip = {21, 3, 227, 20};

// The farmyard's hot spots and their animations.
constexpr LayoutRect kChickenSpot = {16, 165, 78, 218};
constexpr LayoutPoint kChickenAt = {16, 165};
constexpr int kChickenCels = 11;
constexpr int kChickenCelMs = 175;
constexpr int kChickenCelWidth = 62, kChickenCelHeight = 53;
constexpr LayoutRect kCowSpot = {40, 47, 172, 229};
constexpr LayoutPoint kCowAt = {40, 47};
constexpr int kCowCels = 13;
constexpr int kCowCelMs = 100;
constexpr int kCowCelWidth = 132, kCowCelHeight = 182;
constexpr LayoutRect kPigSpot = {43, 343, 196, 465};

// The daisy that loses its petals as the time runs.
constexpr LayoutRect kDaisySpot = {513, 388, 623, 463};
constexpr LayoutPoint kDaisyAt = {513, 388};
constexpr int kDaisyCels = 13;
constexpr int kDaisyCelWidth = 110, kDaisyCelHeight = 75;

// LETTERS.BMP: glyph n (A = 0, ..., Z = 25, the hyphen 26) at x 21n, 20
// wide; the normal look in rows 0-19, a found letter's in rows 22-41.
constexpr int kGlyphCount = 27;
constexpr int kHyphenGlyph = 26;
constexpr int kGlyphPitch = 21;
constexpr int kGlyphWidth = 20;
constexpr int kGlyphHeight = 20;
constexpr int kFoundGlyphTop = 22;
constexpr int kLetterStripWidth = kGlyphPitch * kGlyphCount;
constexpr int kLetterStripHeight = 42;

// The word list's scroll, placed at (16, 25) of the window; row i of its
// 25 rows is (0, 30 + 12i)-(175, 50 + 12i).
constexpr LayoutPoint kWordListAt = {16, 25};
constexpr int kWordListWidth = 175;
constexpr int kWordListHeight = 380;
constexpr LayoutRect WordListRow(int i) { return {0, 30 + 12 * i, 175, 50 + 12 * i}; }

// The options dialog's time line and the result box's three lines (dialog
// coordinates on the small scroll).
constexpr LayoutRect kTimeLabel = {35, 90, 200, 110};
constexpr LayoutRect kResultLine[3] = {{16, 36, 200, 56}, {16, 60, 200, 80}, {16, 84, 200, 104}};

}  // namespace ws

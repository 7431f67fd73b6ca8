// The maze chase game's fixed places (client coordinates), shared by the
// window, the data recipe that draws the mazes and the tests.
#pragma once

#include "gamelib/layout.h"

namespace scrv {

// The grid: 37 columns by 27 rows of 16 x 16 cells; the sprite of a thing in
// cell (c, r) is drawn at (22 + 16 c, 26 + 16 r).
constexpr int kColumns = 37;
constexpr int kRows = 27;
constexpr int kCells = kColumns * kRows;  // 999
constexpr int kCellSize = 16;
constexpr int kGridLeft = 22;
constexpr int kGridTop = 26;
constexpr int CellX(int c) { return kGridLeft + kCellSize * c; }
constexpr int CellY(int r) { return kGridTop + kCellSize * r; }

// The patch that covers an eaten dot (9 x 9, painted transparently) sits
// one pixel lower in maze 1 than in the others; an eaten power dot is
// covered by a 19 x 19 patch.
constexpr int kDotPatchSize = 9;
constexpr int kPowerPatchSize = 19;
constexpr LayoutPoint DotPatch(int maze, int c, int r) { return {16 * c + 28, 16 * r + (maze == 1 ? 33 : 32)}; }
constexpr LayoutPoint PowerPatch(int c, int r) { return {16 * c + 23, 16 * r + 27}; }

}  // namespace scrv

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

// The sprites (hero, turtles) are one cel of kSpriteSize square drawn at
// the cell's position; a wall cell's block is the 16 x 16 square from
// kWallInset, so that a dot's patch is centred in it.
constexpr int kSpriteSize = 21;
constexpr int kHeroCels = 8;
constexpr int kTurtleCels = 7;
constexpr int kWallInset = 3;

// The strip that starts a new game, the Options plaque, the life icons (at
// most five, 17 apart) and the balloons of the board game and tour.
constexpr LayoutRect kNewGameSpot = {21, 3, 227, 20};
constexpr LayoutRect kOptionsButton = {246, 0, 392, 23};
constexpr LayoutRect kSteerArea = {15, 23, 624, 464};
constexpr int kLifeWidth = 16;
constexpr LayoutPoint LifeIcon(int i) { return {15 + 17 * i, 25}; }
constexpr LayoutPoint kBalloons = {609, 25};

// The dialogs on the small scroll (dialog client coordinates). The options:
// the two names at their points, the values centred in their rectangles.
constexpr LayoutPoint kLevelName = {43, 47};
constexpr LayoutPoint kLivesName = {43, 88};
constexpr LayoutRect kLevelValue = {43, 60, 174, 72};
constexpr LayoutRect kLivesValue = {43, 101, 174, 113};
constexpr int kValueSize = 14;
// The message box: three centred lines.
constexpr LayoutRect kMessageLine[3] = {{20, 40, 200, 60}, {20, 70, 200, 90}, {20, 100, 200, 120}};
constexpr int kMessageSize = 21;
constexpr int kMessageSmallest = 14;  // a long line is drawn smaller, down to this

}  // namespace scrv

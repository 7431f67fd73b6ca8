// The maze game's fixed places (client coordinates), shared by the window,
// the data recipe that draws the mine and its pieces, and the tests.
#pragma once

#include "gamelib/layout.h"

namespace mazelayout {

// Where the maze shows: the off-screen maze's rows 12..443 at (20, 28).
constexpr LayoutPoint kMazeOrigin = {20, 28};
constexpr int kMazeWidth = 600, kMazeHeight = 456;  // the off-screen maze
constexpr int kShownTop = 12, kShownHeight = 432;   // the rows the window shows
constexpr LayoutRect kMazeFrame = {20, 28, 620, 460};
// Where the pointer steers the miner.
constexpr LayoutRect kMazeArea = {21, 29, 620, 464};
// The label that starts a new game (stand-alone), the menu button, and the
// clock over its plate.
constexpr LayoutRect kNewGameSpot = {15, 0, 232, 20};
constexpr LayoutRect kMenuButton = {250, 0, 389, 22};
constexpr LayoutRect kClock = {420, 4, 615, 19};
constexpr LayoutPoint kCaption = {420, 4};
constexpr int kCaptionWidth = 195, kCaptionHeight = 15;

// The tile pieces in bitmap resource 301 (154 x 70).
constexpr int kPiecesWidth = 154, kPiecesHeight = 70;
constexpr LayoutRect kWallPiece = {0, 22, 24, 46};
constexpr LayoutRect kGatePiece = {24, 22, 48, 46};
constexpr LayoutRect kFloorPiece = {48, 22, 72, 46};
constexpr LayoutRect kEdgeAbove = {34, 46, 58, 51};  // on a tile above a wall
constexpr LayoutRect kEdgeRight = {0, 46, 5, 70};    // on a tile right of a wall
constexpr LayoutRect kEdgeBelow = {10, 46, 34, 51};  // on a tile below a wall
constexpr LayoutRect kEdgeLeft = {5, 46, 10, 70};    // on a tile left of a wall
constexpr int kTrapSize = 22;                         // trap i at (22 i, 0)
// How far into a tile the edge above a wall and the one left of it lie.
constexpr int kEdgeOffset = 18;

// The options dialog's four lines on the small scroll: the clock, "Level:",
// the level's name, the time limit. The clock's and the limit's are wider
// than they were, for our font.
constexpr LayoutRect kOptionsText[4] = {{30, 25, 130, 40}, {30, 45, 110, 70}, {30, 65, 200, 80}, {30, 115, 150, 130}};

// The miner: strips of 8 cels of 24 x 24.
constexpr int kMinerCels = 8, kMinerSize = 24;

}  // namespace mazelayout

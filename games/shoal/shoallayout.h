// The fixed places of the sea-battle game's window (client coordinates of
// the 640 x 480 window) and the sizes of its pictures. The window, the
// rules unit, the data recipe that draws the pictures and the tests all
// read them from here, so the grid drawn in the background, the snapping of
// the fish and the hit tests can never drift apart. Plain numbers only: no
// platform header, so the data generator and the rules tests include it.
#pragma once

#include "gamelib/layout.h"

namespace shoal {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr int kGridRows = 8;
constexpr int kGridCols = 8;

// Top-left points of the cells of the player's grid (left), row by row.
constexpr LayoutPoint kPlayerCell[kGridRows][kGridCols] = {
    {{82, 203}, {110, 203}, {138, 203}, {168, 203}, {196, 203}, {224, 203}, {252, 203}, {281, 203}},
    {{77, 230}, {106, 230}, {135, 230}, {163, 230}, {193, 230}, {222, 230}, {251, 230}, {280, 230}},
    {{72, 257}, {102, 257}, {131, 257}, {160, 257}, {190, 257}, {220, 257}, {249, 257}, {279, 257}},
    {{67, 284}, {97, 284}, {127, 284}, {156, 284}, {187, 284}, {218, 284}, {248, 284}, {278, 284}},
    {{60, 315}, {91, 315}, {122, 315}, {153, 315}, {184, 315}, {215, 315}, {246, 315}, {277, 315}},
    {{52, 346}, {86, 346}, {118, 346}, {149, 346}, {181, 346}, {212, 346}, {244, 346}, {276, 346}},
    {{48, 381}, {80, 381}, {113, 381}, {145, 381}, {178, 381}, {213, 381}, {245, 381}, {278, 381}},
    {{41, 414}, {74, 414}, {108, 414}, {141, 414}, {174, 414}, {208, 414}, {241, 414}, {275, 414}},
};

// Top-left points of the cells of the computer's grid (right).
constexpr LayoutPoint kComputerCell[kGridRows][kGridCols] = {
    {{324, 203}, {353, 203}, {381, 203}, {410, 203}, {439, 203}, {467, 203}, {496, 203}, {524, 203}},
    {{325, 230}, {354, 230}, {383, 230}, {412, 230}, {442, 230}, {470, 230}, {499, 230}, {529, 230}},
    {{325, 257}, {355, 257}, {385, 257}, {414, 257}, {444, 257}, {474, 257}, {503, 257}, {533, 257}},
    {{325, 284}, {356, 284}, {386, 284}, {417, 284}, {447, 284}, {478, 284}, {507, 284}, {538, 284}},
    {{325, 314}, {357, 314}, {388, 314}, {419, 314}, {450, 314}, {480, 314}, {512, 314}, {543, 314}},
    {{326, 344}, {358, 344}, {390, 344}, {422, 344}, {453, 344}, {485, 344}, {516, 344}, {548, 344}},
    {{326, 376}, {359, 376}, {392, 376}, {424, 376}, {457, 376}, {489, 376}, {521, 376}, {553, 376}},
    {{327, 410}, {360, 410}, {394, 410}, {427, 410}, {460, 410}, {493, 410}, {525, 410}, {560, 410}},
};

// Where a click counts as a shot at the computer's grid.
constexpr LayoutRect kComputerGridArea{321, 202, 598, 442};
// The lower edge of both grids (the bottom of the last row).
constexpr int kGridBottom = 442;

// Clicks and places of the scene.
constexpr LayoutRect kNewGameStrip{15, 4, 233, 20};
constexpr LayoutRect kDoneArea{380, 157, 531, 200};
constexpr LayoutRect kDoneText{380, 180, 490, 200};  // "Click here when done"
constexpr LayoutRect kSceneWindow{70, 23, 111, 72};
constexpr LayoutRect kSceneFoghorn{156, 23, 294, 116};
constexpr LayoutRect kSceneAnchors{323, 23, 397, 94};
constexpr LayoutRect kSceneRowboat{537, 135, 624, 175};

// The options plaque.
constexpr LayoutPoint kOptionsButton{250, 0};
constexpr int kOptionsButtonWidth = 140;
constexpr int kOptionsButtonHeight = 23;

// The player's fish wait here, above the left grid, until they are placed.
constexpr int kFishCount = 4;
constexpr LayoutPoint kFishStart[kFishCount] = {{92, 166}, {140, 166}, {228, 141}, {276, 166}};
// The computer's fish appear here, top right, once sunk.
constexpr LayoutPoint kSunkFish[kFishCount] = {{430, 24}, {470, 24}, {505, 24}, {550, 24}};
constexpr LayoutPoint kSunkFishSize[kFishCount] = {{36, 18}, {33, 18}, {42, 28}, {72, 28}};

// The turn sign and the shot tokens (one per shot of the turn, put up in
// this order and taken down from the last).
constexpr LayoutPoint kTurnSign{233, 95};
constexpr int kTurnSignWidth = 88;
constexpr int kTurnSignHeight = 40;
constexpr LayoutPoint kShotToken[kFishCount] = {{460, 153}, {450, 153}, {440, 153}, {430, 153}};
constexpr int kTokenWidth = 10;
constexpr int kTokenHeight = 24;

// A fish picture covers its cells at this size per cell: lying, a fish of
// c columns and r rows is c x 24 by r x 25 pixels (turned, the other way
// round). Markers and the hit and miss cels have the size of one cell.
constexpr int kFishCellWidth = 24;
constexpr int kFishCellHeight = 25;
constexpr LayoutPoint kFishLyingSize[kFishCount] = {{48, 25}, {72, 25}, {48, 50}, {72, 50}};
constexpr int kMarkerWidth = 24;
constexpr int kMarkerHeight = 25;
constexpr int kHitCels = 10;
constexpr int kMissCels = 14;
constexpr int kAnimationPauseMs = 100;

}  // namespace shoal

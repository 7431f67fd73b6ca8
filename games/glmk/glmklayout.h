// The peg solitaire game's fixed places (client coordinates), shared by the
// window, the data recipe that draws the tavern and its boards, and the
// tests.
#pragma once

#include "gamelib/layout.h"

namespace glmk {

// The options button with its four plaques (139 x 22).
constexpr LayoutRect kOptionsButton = {250, 0, 389, 22};
constexpr int kPlaqueW = 139, kPlaqueH = 22;

// Stand-alone only: the strip that starts a new game and the sign that
// takes the last move back.
constexpr LayoutRect kNewGameStrip = {14, 3, 233, 20};
constexpr LayoutRect kTakeBackArea = {195, 84, 241, 233};

// The scene's animations: the hot spot, where the strip is painted, its
// cels and the size of one cel.
struct Gag {
    LayoutRect spot;
    LayoutPoint at;
    int cels;
    int celW, celH;
};
// A dart flies from the table's edge into the dartboard.
constexpr Gag kDart = {{487, 108, 545, 168}, {268, 106}, 21, 280, 64};
// The keg on its shelf pours a glass; its strip starts at cel 10 (the keg at
// rest), so the first paint shows cel 11.
constexpr Gag kKeg = {{15, 121, 140, 161}, {15, 121}, 17, 125, 40};
constexpr int kKegStartCel = 10;
// The stool below the shelf dances.
constexpr Gag kStool = {{14, 148, 112, 273}, {14, 148}, 25, 98, 125};

// The sound spots (with sound effects on).
constexpr LayoutRect kRowboatSpot = {20, 53, 205, 105};    // the harbour window
constexpr LayoutRect kAnchorsSpot = {205, 35, 327, 85};    // crossed anchors
constexpr LayoutRect kTavernSpot = {355, 25, 422, 61};     // the inn sign
constexpr LayoutRect kFriNightSpot = {314, 170, 436, 212}; // the chalk board
constexpr LayoutRect kStockingSpot = {595, 208, 625, 258}; // the stocking by the door
constexpr LayoutRect kBellSpot = {530, 183, 550, 203};     // the little bell

// The cell sprites. A glass stands with its top-left on its cell's point;
// an empty slot's sprite lies kSlotShift pixels further left, so the ring
// sits centred under the glass. The held glass follows the mouse with this
// point of it under the pointer.
constexpr int kGlassW = 16, kGlassH = 26;
constexpr int kSlotW = 30, kSlotH = 26;
constexpr int kSlotShift = 7;
constexpr LayoutPoint kHeldHotSpot = {7, 12};

// The top-left of the glass sprite of cell (a, b) on a board (10 cross,
// 11 cross plus, 12 triangle, 13 triangle plus): origin plus offset. The
// cross boards stand in perspective, wider towards the player.
constexpr LayoutPoint CellPoint(int nBoard, int a, int b) {
    if (nBoard == 12) return {305 + 24 * (a - b), 224 + 27 * (a + b + 1)};
    if (nBoard == 13) {
        const int d = a + b;
        if (d == 1) return {304 + 24 * (a - b), 197 + 27};
        if (d == 2 && a > 0 && b > 0) return {304, 197 + 54};
        if (d >= 3) return {304 + 24 * (a - b), 197 + 27 * d};
        return {304, 197};
    }
    return {210 + (3 * b + 32) * a - 9 * b - 1, 194 + 28 * b + 27};
}
// A point well inside the glass of cell (a, b): where a player presses.
constexpr LayoutPoint CellCentre(int nBoard, int a, int b) {
    const LayoutPoint p = CellPoint(nBoard, a, b);
    return {p.x + kHeldHotSpot.x, p.y + kHeldHotSpot.y};
}

// The game's own dialogs (menu and options) are 222 x 210 pixels.
constexpr int kDialogW = 222, kDialogH = 210;
// The options dialog's board buttons (50 x 47 pictures), in dialog pixels:
// cross, cross plus, triangle, triangle plus.
constexpr LayoutRect kBoardButton[4] = {
    {40, 27, 90, 74}, {125, 27, 175, 74}, {40, 76, 90, 123}, {125, 76, 175, 123}};
constexpr int kBoardButtonW = 50, kBoardButtonH = 47;

}  // namespace glmk

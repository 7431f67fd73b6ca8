// The archery game's fixed places and sizes (client coordinates), shared by
// the window, the rules, the data recipe that draws the field and the
// sprites, and the tests.
#pragma once

#include "gamelib/layout.h"

namespace flmr {

constexpr int kFieldWidth = 640;
constexpr int kFieldHeight = 480;

// The strip at the top that starts a new game (stand-alone), and the plaque.
constexpr LayoutRect kNewGameStrip = {15, 4, 233, 20};
constexpr LayoutRect kOptionsButton = {250, 0, 390, 23};

// Sprite strips: a cel's size and the cels of each strip.
struct SpriteStrip {
    int cel_w, cel_h, cels;
};
constexpr SpriteStrip kEnemyStrip = {59, 48, 4};        // 236 x 48
constexpr SpriteStrip kEnemyDeathStrip = {59, 48, 6};   // 354 x 48
constexpr SpriteStrip kArcherStrip = {50, 51, 4};       // 200 x 51
constexpr SpriteStrip kArcherDeathStrip = {50, 51, 6};  // 300 x 51
constexpr SpriteStrip kBurnStrip = {8, 6, 3};           // 24 x 6
constexpr SpriteStrip kShotStrip = {29, 9, 3};          // 87 x 9, bolts and arrows
constexpr SpriteStrip kLifeIcon = {15, 15, 1};
constexpr SpriteStrip kBaleImage = {40, 60, 1};

// The archer's column: it starts at (23, 100) and moves between these tops.
constexpr LayoutPoint kArcherStart = {23, 100};
constexpr int kArcherTop = 24;
constexpr int kArcherBottom = 464;  // the archer's bottom edge stays above it
constexpr int kMaxArcherStep = 16;

// Life icon of slot i (0..4) at (18, 448 - 19 i).
constexpr LayoutPoint LifeIconPos(int slot) { return {18, 372 + (4 - slot) * (kLifeIcon.cel_h + 4)}; }

// Hay bale b (0..3) stands at (100, 60 + 100 b); its straw is 5 x 10 cells
// of 8 x 6 px.
constexpr int kBales = 4;
constexpr int kStrawCols = 5;
constexpr int kStrawRows = 10;
constexpr int kStrawCells = kStrawCols * kStrawRows;
constexpr int kCellW = 8;
constexpr int kCellH = 6;
constexpr LayoutPoint BalePos(int b) { return {100, 60 + 100 * b}; }
constexpr LayoutRect BaleRect(int b) { return {100, 60 + 100 * b, 140, 120 + 100 * b}; }
// Cell c = 5 r + k of bale b.
constexpr LayoutPoint StrawCell(int b, int c) { return {100 + kCellW * (c % kStrawCols), 60 + 100 * b + kCellH * (c / kStrawCols)}; }
// Shots and enemies are tested against bales only left of this x.
constexpr int kHayZone = 140;

// Shots: an arrow leaves the archer's bow here, relative to the archer.
constexpr int kArrowDx = kArcherStrip.cel_w - 3;
constexpr int kArrowDy = 15;
constexpr int kShotSpeed = 24;
constexpr int kArrowEnd = 624;  // an arrow whose right edge reaches it is gone
constexpr int kBoltEnd = 16;    // a bolt whose left edge is not above it is gone
constexpr int kMaxArrows = 3;
constexpr int kMaxBolts = 5;

// The formation: the column step, the march thresholds, where it overruns
// the archer.
constexpr int kColumnStep = 23;
constexpr int kMarchTop = 40;      // minus the step reduction
constexpr int kMarchBottom = 400;  // plus the step reduction
constexpr int kOverrunX = 80;
constexpr int kFormations = 10;
constexpr int kFormationSize = 16;

// The options dialog's texts (dialog coordinates), size 14 bold from the
// left: the speed's label and name under the level's and the lives' lines
// (those two widened to this system's font, up to the buttons).
constexpr LayoutRect kOptionsSpeedLabel = {18, 113, 65, 132};
constexpr LayoutRect kOptionsSpeedName = {66, 113, 200, 132};
constexpr LayoutRect kOptionsLevel = {18, 25, 140, 42};
constexpr LayoutRect kOptionsLives = {18, 66, 140, 83};

constexpr int kFirstExtraLife = 400;
constexpr int kMaxLives = 5;

}  // namespace flmr

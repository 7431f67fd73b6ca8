// The musical memory game's fixed places (client coordinates), shared by the
// window, the data recipe that draws the stage and the tests.
#pragma once

#include "gamelib/layout.h"

namespace tamb {

constexpr int kMusicians = 6;

// Musician k's place on the stage: the at-rest and empty-place bitmaps are
// drawn at its top left corner, and a press inside it plays the musician.
constexpr LayoutRect kMusicianRect[kMusicians] = {
    {199, 210, 256, 306},  // violin
    {257, 206, 320, 307},  // cello
    {321, 208, 378, 300},  // drums
    {380, 208, 435, 307},  // saxophone
    {141, 194, 197, 301},  // harp
    {444, 180, 490, 307},  // clarinet
};
// The size of musician k's two bitmaps (at rest, empty place).
constexpr LayoutPoint kMusicianSize[kMusicians] = {
    {58, 97}, {64, 102}, {58, 93}, {56, 100}, {57, 108}, {47, 128},
};
// The animation strip is painted this far up and left of the place.
constexpr LayoutPoint kMusicianOffset[kMusicians] = {
    {2, 16}, {4, 5}, {0, 3}, {2, 4}, {2, 0}, {5, 4},
};
// Cels in musician k's animation strip.
constexpr int kMusicianCels[kMusicians] = {14, 16, 20, 14, 17, 18};

// The strip at the top that starts a new game (stand-alone only).
constexpr LayoutRect kNewGameSpot = {15, 0, 232, 20};
constexpr LayoutRect kOptionsButton = {250, 0, 389, 22};
// The sign that carries the series number; a press on it rings a sign sound.
constexpr LayoutRect kSign = {117, 310, 150, 340};
// The timber of the stage's two wings, and the player's seat in front.
constexpr LayoutRect kTimberRight = {460, 25, 624, 162};
constexpr LayoutRect kTimberLeft = {17, 25, 154, 173};
constexpr LayoutRect kMySeat = {17, 404, 627, 466};
// Where the series ribbon is painted once the goal is passed.
constexpr LayoutPoint kRibbon = {139, 332};

// The options dialog's two lines (dialog client coordinates): the number of
// musicians above its bar, the speed above its.
constexpr LayoutRect kOptionsMusiciansText = {26, 26, 201, 41};
constexpr LayoutRect kOptionsSpeedText = {26, 65, 201, 80};

}  // namespace tamb

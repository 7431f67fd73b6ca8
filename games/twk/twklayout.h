// The whack-the-animal game's fixed places (client coordinates), shared by
// the window, the data recipe that draws the lake and the tests.
#pragma once

#include "gamelib/layout.h"

namespace twk {

constexpr int kHoles = 7;

// A beaver is painted at its hole's top-left corner; a click inside the
// rectangle strikes that hole. The holes do not overlap.
constexpr LayoutRect kHoleRect[kHoles] = {
    {93, 190, 179, 276}, {47, 289, 133, 375}, {198, 242, 284, 328}, {331, 196, 417, 282},
    {421, 265, 507, 351}, {471, 154, 557, 240}, {558, 216, 623, 302},
};

// The strip that starts a new game (stand-alone), and where the mallet swings.
constexpr LayoutRect kNewGameSpot = {21, 3, 227, 20};
constexpr LayoutRect kPlayArea = {0, 20, 640, 460};
constexpr LayoutRect kOptionsButton = {246, 0, 392, 23};

// The pocket watch: painted at this corner; clicking it rings the cuckoo.
constexpr LayoutPoint kWatchAt = {437, 401};

// The scenery that answers a click with a sound (first match in this order).
constexpr LayoutRect kCuckooSpot = {437, 401, 507, 461};
constexpr LayoutRect kLakeSpot = {178, 152, 461, 190};
constexpr LayoutRect kYodelSpot = {40, 40, 550, 120};
constexpr LayoutRect kBeeSpot = {540, 325, 622, 461};

// The hole under a point, or -1.
constexpr int HoleAt(int x, int y) {
    for (int n = 0; n < kHoles; ++n)
        if (kHoleRect[n].Contains(x, y)) return n;
    return -1;
}

}  // namespace twk

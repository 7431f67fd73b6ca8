// The zoom map's fixed places: its hot spots with the codes they hand back
// and their captions, the caption strip and the main-menu button. Shared by
// the map window, the data recipe that draws the map and the tests.
#pragma once

#include <cstdint>

#include "gamelib/layout.h"

namespace zoommap {

// One row of the hot-spot table: a rectangle in window coordinates, the code
// handed to the parent (-1: the main menu) and the caption shown on hover.
struct Spot {
    LayoutRect rect;
    int16_t nCode;
    const char* pszCaption;
};

constexpr int kSpots = 21;  // 20 places and an empty row, never hit
constexpr int16_t kMainMenu = -1;

constexpr Spot kSpot[kSpots] = {
    {{24, 243, 63, 263}, 111, "Click Here To Play Fletchmoor"},
    {{495, 373, 529, 406}, 112, "Click Here To Play Fragmory"},
    {{412, 185, 432, 201}, 113, "Click Here To Play Combrelle"},
    {{526, 310, 597, 342}, 114, "Click Here To Play Shoalwar"},
    {{568, 376, 590, 417}, 115, "Click Here To Play Sweepling"},
    {{201, 329, 254, 357}, 116, "Click Here To Play Cryptograms"},
    {{375, 136, 405, 153}, 117, "Click Here To Play Thwackaroo"},
    {{77, 253, 114, 302}, 119, "Click Here To Play Vrim"},
    {{314, 181, 337, 203}, 120, "Click Here To Play Tambrel"},
    {{450, 6, 479, 34}, 121, "Click Here To Play Life"},
    {{482, 300, 505, 329}, 122, "Click Here To Play Mankala"},
    {{171, 75, 203, 94}, 123, "Click Here To Play Grimbleward"},
    {{255, 50, 271, 72}, 124, "Click Here To Play Vlomarin"},
    {{126, 254, 191, 278}, 125, "Click Here To Play Scurv-El"},
    {{467, 334, 519, 360}, 126, "Click Here To Play Glemmick"},
    {{510, 189, 555, 226}, 128, "Click Here To Play Riddles"},
    {{292, 315, 341, 335}, 132, "Click Here To Play WEXOMBLE GAM"},
    {{278, 70, 296, 88}, 134, "Click Here To Play Poker"},
    {{349, 301, 382, 338}, 135, "Click Here To Play Word Search"},
    {{402, 203, 433, 250}, kMainMenu, "Click Here To Go To Main Menu"},
    {{0, 0, 0, 0}, 0, nullptr},
};

constexpr LayoutRect kCaptionStrip = {0, 428, 640, 450};
constexpr LayoutRect kMainMenuButton = {270, 450, 370, 470};

}  // namespace zoommap

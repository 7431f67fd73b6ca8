// Fixed places of the phrase guessing game, shared by the window, the data
// recipe that draws the corral to fit them, and the tests. Window
// coordinates; rectangles are (left, top)-(right, bottom), right and bottom
// exclusive.
#pragma once

#include "gamelib/layout.h"

namespace wxq {

constexpr int Width(const LayoutRect& r) { return r.right - r.left; }
constexpr int Height(const LayoutRect& r) { return r.bottom - r.top; }

constexpr int kWindowW = 640, kWindowH = 480;

// The row of letters: centred between x 93 and 553, tiles' tops at y 78.
constexpr int kRowLeft = 93;
constexpr int kRowSpan = 460;
constexpr int kRowY = 78;
// The board the row is painted on in the corral picture: wide enough for
// the longest row of our phrases, whatever its letters.
constexpr LayoutRect kRowBoard{24, 66, 622, 112};
// A category picture is centred across the window with its top at this y.
constexpr int kCategoryY = 76;
constexpr int kCategoryW = 200, kCategoryH = 34;

// The menu plaque (bitmap 460) and the new-game strip.
constexpr LayoutRect kMenuSprite{250, 0, 390, 23};
constexpr LayoutRect kNewGameStrip{15, 4, 233, 20};

// The score texts: the heading, the round's score and the total.
constexpr LayoutRect kHeading{401, 145, 585, 160};
constexpr LayoutRect kRoundScore{383, 162, 493, 187};
constexpr LayoutRect kTotalScore{515, 162, 555, 187};

// The gags: where a click starts each animation, where its cels are
// painted (the box's corner), the number of cels and the pause after each.
struct Gag {
    LayoutRect spot;
    int cels;
    int ms;
};
constexpr Gag kBird{{43, 241, 137, 285}, 20, 40};
constexpr Gag kHorse1{{158, 146, 243, 272}, 16, 100};
constexpr Gag kHorse2{{240, 188, 367, 437}, 14, 100};
constexpr Gag kFlower{{578, 246, 625, 310}, 21, 200};

// The guess box: a strip just above the row, so the letters stay in view
// while the player types; its picture's size and the edit field inside it
// (pixels of the picture).
constexpr int kGuessX = 36, kGuessY = 48;
constexpr int kGuessW = 568, kGuessH = 28;
constexpr LayoutRect kGuessEdit{112, 4, 560, 24};

// The letter tiles (bitmaps 101 to 126, A to Z): each letter's own width
// and height.
constexpr int kTileW[26] = {19, 17, 17, 18, 15, 14, 19, 18, 5,  11, 18, 14, 24,
                            18, 19, 16, 19, 17, 16, 16, 18, 19, 29, 18, 18, 16};
constexpr int kTileH[26] = {24, 24, 25, 24, 24, 24, 25, 24, 24, 26, 24, 24, 24,
                            24, 25, 24, 27, 24, 25, 21, 24, 22, 22, 23, 23, 21};
constexpr int kFirstTileId = 101;

}  // namespace wxq

// The fixed places of the mankala window (window coordinates), shared by
// the window, the data recipe that draws the pictures to fit them, and the
// tests that click them. Rectangles are (left, top) inclusive, (right,
// bottom) exclusive unless told otherwise.
#pragma once

#include "gamelib/layout.h"

namespace mank {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kPitsPerRow = 6;

// A click here starts a game.
constexpr LayoutRect kNewGame{15, 0, 232, 20};

// The options scroll (picture 207) and its size.
constexpr LayoutPoint kScroll{250, 0};
constexpr int kScrollW = 118, kScrollH = 20;

// The pits: the crab's row runs left to right (pit 0 on the left), the
// player's row right to left (pit 0 on the right), so sowing goes round
// counter-clockwise. Top-left corners of the pictures.
constexpr int kPitW = 62, kPitH = 74;
constexpr LayoutPoint CrabPit(int i) { return {114 + 68 * i, 241}; }
constexpr LayoutPoint PlayerPit(int i) { return {464 - 72 * i, 323}; }
// The stores: the crab's on the left, the player's on the right.
constexpr int kStoreW = 64, kStoreH = 132;
constexpr LayoutPoint kCrabStore{38, 253};
constexpr LayoutPoint kPlayerStore{531, 278};

// Shells picked up line up above (crab) or below (player) the rows,
// 6 pixels apart: shell k of the hand.
constexpr LayoutPoint CrabHand(int k) { return {371 + 6 * k, 227}; }
constexpr LayoutPoint PlayerHand(int k) { return {496 - 6 * k, 430}; }
constexpr int kShellW = 14, kShellH = 11;

// The crab (picture 205, frame 1) and its signs: frames 2 (its move) and
// 5 (it wins) held up at one place, 3 (the player's move), 4 (a tie) and
// 6 (the player wins) at the other.
constexpr LayoutPoint kCrab{255, 148};
constexpr int kCrabW = 150, kCrabH = 78;
constexpr LayoutPoint kSignSmall{307, 152};
constexpr int kSignSmallW = 92, kSignSmallH = 44;
constexpr LayoutPoint kSignWide{255, 151};
constexpr int kSignWideW = 150, kSignWideH = 44;

// The globe and the chair: their hot spots and where their 25 cels play.
constexpr LayoutRect kGlobe{15, 104, 83, 218};
constexpr LayoutPoint kGlobeAnim{14, 30};
constexpr int kGlobeCelW = 72, kGlobeCelH = 190;
// The chair's hot spot holds a point strictly inside x 266..317, y 64..183.
constexpr LayoutRect kChair{267, 65, 317, 183};
constexpr LayoutPoint kChairAnim{202, 21};
constexpr int kChairCelW = 130, kChairCelH = 162;
constexpr int kAnimCels = 25;

// The sound spots, tested in this order.
constexpr LayoutRect kInk{534, 41, 584, 66};
constexpr LayoutRect kWheel{427, 75, 500, 146};
constexpr LayoutRect kNetShell{324, 20, 384, 58};
constexpr LayoutRect kPails{197, 81, 246, 165};
constexpr LayoutRect kFishHook{118, 34, 152, 98};
constexpr LayoutRect kArmchair{110, 116, 174, 209};
constexpr LayoutRect kBrochure{580, 58, 618, 157};

}  // namespace mank

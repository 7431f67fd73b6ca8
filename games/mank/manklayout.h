// The fixed places of the mankala window (window coordinates), shared by
// the window, the data recipe that draws the pictures to fit them, and the
// tests that click them. Rectangles are (left, top) inclusive, (right,
// bottom) exclusive unless told otherwise.
#pragma once

namespace mank {

struct Box {
    int l, t, r, b;
    constexpr int w() const { return r - l; }
    constexpr int h() const { return b - t; }
    constexpr bool Holds(int x, int y) const { return x >= l && x < r && y >= t && y < b; }
};
struct Point {
    int x, y;
};

constexpr int kWidth = 640, kHeight = 480;
constexpr int kPitsPerRow = 6;

// A click here starts a game.
constexpr Box kNewGame{15, 0, 232, 20};

// The options scroll (picture 207) and its size.
constexpr Point kScroll{250, 0};
constexpr int kScrollW = 118, kScrollH = 20;

// The pits: the crab's row runs left to right (pit 0 on the left), the
// player's row right to left (pit 0 on the right), so sowing goes round
// counter-clockwise. Top-left corners of the pictures.
constexpr int kPitW = 62, kPitH = 74;
constexpr Point CrabPit(int i) { return {114 + 68 * i, 241}; }
constexpr Point PlayerPit(int i) { return {464 - 72 * i, 323}; }
// The stores: the crab's on the left, the player's on the right.
constexpr int kStoreW = 64, kStoreH = 132;
constexpr Point kCrabStore{38, 253};
constexpr Point kPlayerStore{531, 278};

// Shells picked up line up above (crab) or below (player) the rows,
// 6 pixels apart: shell k of the hand.
constexpr Point CrabHand(int k) { return {371 + 6 * k, 227}; }
constexpr Point PlayerHand(int k) { return {496 - 6 * k, 430}; }
constexpr int kShellW = 14, kShellH = 11;

// The crab (picture 205, frame 1) and its signs: frames 2 (its move) and
// 5 (it wins) held up at one place, 3 (the player's move), 4 (a tie) and
// 6 (the player wins) at the other.
constexpr Point kCrab{255, 148};
constexpr int kCrabW = 150, kCrabH = 78;
constexpr Point kSignSmall{307, 152};
constexpr int kSignSmallW = 92, kSignSmallH = 44;
constexpr Point kSignWide{255, 151};
constexpr int kSignWideW = 150, kSignWideH = 44;

// The globe and the chair: their hot spots and where their 25 cels play.
constexpr Box kGlobe{15, 104, 83, 218};
constexpr Point kGlobeAnim{14, 30};
constexpr int kGlobeCelW = 72, kGlobeCelH = 190;
// The chair's hot spot holds a point strictly inside x 266..317, y 64..183.
constexpr Box kChair{267, 65, 317, 183};
constexpr Point kChairAnim{202, 21};
constexpr int kChairCelW = 130, kChairCelH = 162;
constexpr int kAnimCels = 25;

// The sound spots, tested in this order.
constexpr Box kInk{534, 41, 584, 66};
constexpr Box kWheel{427, 75, 500, 146};
constexpr Box kNetShell{324, 20, 384, 58};
constexpr Box kPails{197, 81, 246, 165};
constexpr Box kFishHook{118, 34, 152, 98};
constexpr Box kArmchair{110, 116, 174, 209};
constexpr Box kBrochure{580, 58, 618, 157};

}  // namespace mank

// The video poker table's fixed places (client coordinates), shared by the
// window, the data recipe that draws the table and the tests.
#pragma once

#include "gamelib/layout.h"

namespace pkr {

// The sixteen buttons, in the order of their ids 119..134.
constexpr LayoutRect kOptionsStrip = {246, 0, 392, 23};
constexpr LayoutRect kBetRect[7] = {
    {116, 263, 162, 305}, {116, 306, 162, 347}, {116, 347, 162, 389},  // 1, 5, 10
    {220, 263, 268, 305}, {220, 305, 266, 347}, {220, 347, 266, 388},  // 25, 100, 1000
    {168, 304, 216, 348},                                              // maximum
};
// The column of each bet button's pictures in the bet strip.
constexpr int BetStripX(int i) { return 48 * i; }
constexpr int kBetStripRows[3] = {0, 44, 88};  // up, down, disabled
constexpr LayoutRect kClearRect = {122, 393, 261, 420};
constexpr LayoutRect kHoldRect[5] = {
    {120, 202, 186, 264}, {206, 202, 272, 264}, {288, 202, 354, 264}, {369, 202, 435, 264}, {454, 202, 520, 264},
};
constexpr int HoldStripX(int i) { return 66 * i; }
constexpr int kHoldStripRows[4] = {0, 62, 124, 186};  // held, not held, down, disabled
constexpr LayoutRect kDealRect = {436, 270, 528, 337};
constexpr LayoutRect kDrawRect = {436, 355, 528, 423};

// The card places; a card's picture is painted one pixel inside.
constexpr int kCardW = 71, kCardH = 102;
constexpr LayoutRect CardPlace(int i) { return {111 + 85 * i, 92, 183 + 85 * i, 195}; }

// The money areas: the bet and the bankroll.
constexpr LayoutRect kBetArea = {282, 300, 417, 318};
constexpr LayoutRect kBankrollArea = {282, 375, 417, 393};
constexpr LayoutRect kMoneyInvalid = {282, 300, 419, 401};

// The strip at the top that starts a new game.
constexpr LayoutRect kNewGameStrip = {21, 4, 225, 21};

// The gags' hot spots.
constexpr LayoutRect kClockSpot = {572, 74, 624, 165};
constexpr int kClockCels = 16;
constexpr LayoutRect kBoomSpot = {569, 162, 625, 240};
constexpr int kBoomCels = 25;
constexpr LayoutRect kPencilSpot = {16, 420, 71, 441};
constexpr LayoutRect kSqueakSpot = {562, 225, 602, 361};
constexpr LayoutRect kWindowSpot = {16, 83, 71, 231};
constexpr LayoutRect kLightingSpot = {21, 24, 68, 70};

// The dialogs' scrolls: the payoff table's rows and their multipliers.
constexpr int kPayoffRowY = 130;
constexpr int kPayoffRowStep = 14;
constexpr LayoutRect PayoffNumberRect(int i) { return {10, 131 + 14 * i, 80, 146 + 14 * i}; }
constexpr int kPayoffNameX = 85;
constexpr int kMScrollW = 260, kMScrollH = 330;

}  // namespace pkr

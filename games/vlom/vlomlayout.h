// The dice-and-doors game's fixed places (client coordinates), shared by the
// window, the data recipe that draws the hall and the tests.
#pragma once

#include "gamelib/layout.h"

namespace vlom {

constexpr int kDoors = 9;

// Door n (1..9) is kDoorRect[n - 1].
constexpr LayoutRect kDoorRect[kDoors] = {
    {61, 116, 113, 259},  {119, 116, 169, 258}, {174, 114, 226, 259},
    {232, 116, 285, 253}, {292, 115, 341, 271}, {347, 115, 398, 251},
    {404, 114, 456, 271}, {464, 114, 516, 270}, {522, 114, 573, 270},
};
constexpr LayoutRect kLeftDie = {233, 342, 292, 403};
constexpr LayoutRect kRightDie = {336, 345, 393, 405};
// The strip at the top that starts a new game.
constexpr LayoutRect kNewGameStrip = {15, 4, 233, 20};
constexpr LayoutRect kOptionsButton = {250, 0, 390, 23};

// Where a key's click lands: the left die (with one die in play, its
// corner), and the middle of door n.
constexpr LayoutPoint kDiceKey = {262, 372};
constexpr LayoutPoint kDiceKeyOneDie = {243, 352};
constexpr LayoutPoint DoorKeyPoint(int n) { return {87 + 58 * (n - 1), 187}; }

}  // namespace vlom

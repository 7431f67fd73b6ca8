// The card patience game's fixed places (client coordinates), shared by the
// window, the rules (which place the cards), the data recipe that draws the
// table and the tests.
#pragma once

#include "gamelib/layout.h"

namespace cmbr {

// A card's picture, and the point of it that stays under the mouse while it
// is dragged.
constexpr int kCardWidth = 119;
constexpr int kCardHeight = 84;
constexpr LayoutPoint kGrabOffset = {62, 41};

// The piles' places: the foundation, tableau piles 1..5, the stock, the waste.
constexpr LayoutRect kFoundation = {500, 200, 619, 284};
constexpr LayoutRect TableauRect(int k) { return {60 + 110 * (k - 1), 300, 132 + 110 * (k - 1), 397}; }
constexpr LayoutRect kStock = {110, 200, 229, 284};
constexpr LayoutRect kWaste = {229, 200, 348, 284};

// The undo picture; the right button clicks its middle.
constexpr LayoutRect kUndoArea = {432, 80, 530, 174};
constexpr LayoutPoint kUndoClick = {481, 127};

// The strip at the top that deals a new game (stand-alone), and the scroll
// button that opens the options menu.
constexpr LayoutRect kNewGameStrip = {15, 4, 233, 20};
constexpr LayoutPoint kScrollButton = {250, 0};
constexpr int kScrollButtonWidth = 140;
constexpr int kScrollButtonHeight = 23;

// The background gags' hot spots and where their animations play.
constexpr LayoutRect kGumSpot = {16, 27, 112, 137};
constexpr LayoutPoint kGumAt = {16, 27};
constexpr int kGumCels = 24;
constexpr LayoutRect kUfoSpot = {136, 116, 228, 145};
constexpr LayoutPoint kUfoAt = {134, 24};
constexpr int kUfoACels = 16;
constexpr int kUfoBCels = 14;
constexpr LayoutRect kDoneYetSpot = {405, 24, 463, 62};
constexpr LayoutRect kLollipopSpot = {472, 52, 483, 59};
constexpr LayoutRect kHaircutSpot = {563, 26, 625, 178};

// The card back dialog (relative to the dialog): the caption and the two
// backs to pick from.
constexpr LayoutRect kBackCaption = {20, 25, 220, 45};
constexpr LayoutRect kBackLeft = {40, 55, 110, 125};
constexpr LayoutRect kBackRight = {120, 55, 190, 125};

}  // namespace cmbr

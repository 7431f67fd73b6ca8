// The lighthouse beam game's fixed places (client coordinates), shared by the
// window, the data recipe that draws the border and beam pictures, and the
// tests.
#pragma once

#include "gamelib/layout.h"

namespace swpl {

// The picture area: 61 x 55 cells of 8 x 8 pixels.
constexpr LayoutRect kPictureArea = {16, 24, 504, 464};
constexpr int kCellSize = 8;
constexpr int kColumns = 61;
constexpr int kRows = 55;
// The lighthouse area (inclusive bounds): never erased.
constexpr LayoutRect kLighthouseArea = {224, 216, 297, 305};
// The lighthouse picture (50 x 70), painted masked here.
constexpr LayoutPoint kLighthouse = {240, 229};
constexpr int kLighthouseWidth = 50;
constexpr int kLighthouseHeight = 70;
// The beam turns around this point.
constexpr LayoutPoint kBeamCentre = {260, 244};
constexpr int kRayLength = 330;

// The right panel with its bevelled frame, its two texts and the swatches.
constexpr LayoutRect kPanel = {504, 24, 624, 464};
constexpr LayoutRect kScoreText = {515, 29, 624, 49};
constexpr LayoutRect kSweepsText = {515, 49, 624, 69};
constexpr int kSwatches = 16;
constexpr LayoutRect Swatch(int i) {
    return {510 + 56 * (i % 2), 74 + 46 * (i / 2), 510 + 56 * (i % 2) + 50, 74 + 46 * (i / 2) + 40};
}

// The options plaque and the new-game strip at the top.
constexpr LayoutRect kOptionsButton = {250, 0, 389, 23};
constexpr LayoutRect kNewGameStrip = {15, 0, 232, 20};

// Palette indexes: the beam's 120 steps, the picture's sixteen colours and
// the two pens of the bevelled frames.
constexpr int kFirstStep = 55;
constexpr int kLastStep = 174;
constexpr int kFirstColour = 176;
constexpr int kBevelLight = 30;
constexpr int kBevelDark = 46;

// The options dialog's text lines (dialog client coordinates).
constexpr LayoutRect kOptionsSweepsText = {30, 20, 215, 35};
constexpr LayoutRect kOptionsNoteText = {30, 35, 215, 50};
constexpr LayoutRect kOptionsSpeedText = {30, 70, 145, 88};

}  // namespace swpl

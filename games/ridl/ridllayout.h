// The riddles game's fixed places and sizes, shared by the window, the data
// recipe that draws the art and writes the riddle file, and the tests.
// Plain constant data: no platform types (the data tree generator is a host
// tool).
#pragma once

#include "gamelib/layout.h"

namespace ridl {

// ---- the screen (client coordinates of the 640 x 480 window) --------------------
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr LayoutRect kOptionsButton = {250, 0, 390, 23};
constexpr LayoutRect kAnswerBox = {330, 427, 560, 447};
constexpr LayoutRect kNewGameStrip = {15, 4, 233, 20};
constexpr LayoutRect kLake = {5, 24, 216, 197};
constexpr int kColumnCount = 7;
constexpr LayoutRect kColumns[kColumnCount] = {
    {213, 25, 251, 220}, {332, 25, 382, 212}, {397, 25, 437, 222}, {451, 25, 514, 252},
    {544, 25, 597, 63},  {560, 63, 623, 122}, {584, 122, 624, 210},
};

// The clock: twelve cels of the dial, one more twelfth gone at each tick.
constexpr LayoutPoint kClockAt = {64, 395};
constexpr int kClockCels = 12;
constexpr int kClockCelWidth = 48;
constexpr int kClockCelHeight = 48;

// The lake's three animations: strip cels and where the first cel stands.
struct LakeAnimation {
    int cels;
    LayoutPoint at;
    int celWidth, celHeight;
};
constexpr int kLakeAnimations = 3;
constexpr LakeAnimation kLakeAnimation[kLakeAnimations] = {
    {25, {13, 40}, 190, 150},  // a fish leaps out of the lake
    {27, {17, 24}, 180, 160},  // the lake serpent rises and dives
    {14, {6, 98}, 205, 90},    // a jet-skier crosses the lake
};

// ---- the question in letter sprites ------------------------------------------------
constexpr int kLineChars = 25;  // characters in one line of the question
constexpr LayoutPoint kQuestionAt = {123, 291};  // first character of the first line
constexpr int kGlyphPitchX = 11;
constexpr int kLinePitchY = 11;
// The area the question can cover: a question of 159 characters breaks into
// at most 8 lines when its words are short enough; the art keeps this clear.
constexpr LayoutRect kQuestionArea = {kQuestionAt.x - 6, kQuestionAt.y - 6, kQuestionAt.x + kLineChars * kGlyphPitchX + 5,
                                kQuestionAt.y + 8 * kLinePitchY + 5};

// RIDFONT.BMP: 46 glyphs of 10 x 9 pixels side by side, glyph n at x 10n.
constexpr int kGlyphCount = 46;
constexpr int kGlyphWidth = 10;
constexpr int kGlyphHeight = 9;
// The character of each glyph; glyph 30 is not used (a blank stands there).
constexpr char kGlyphChars[kGlyphCount + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,'\" -!?;:0123456789";
constexpr int kUnusedGlyph = 30;

// The glyph of a character, -1 for a blank and for a character without one.
constexpr int GlyphOf(char c) {
    if (c == ' ') return -1;
    for (int i = 0; i < kGlyphCount; ++i)
        if (kGlyphChars[i] == c) return i;
    return -1;
}

// ---- the riddle file "RIDDLES.DAT" --------------------------------------------------
constexpr int kRiddleCount = 200;
constexpr int kRecordBytes = 474;
constexpr int kSoundBytes = 2;         // unsigned 16-bit, low byte first
constexpr int kQuestionBytes = 160;    // NUL-terminated
constexpr int kAnswerSlots = 13;
constexpr int kAnswerBytes = 24;       // each NUL-terminated
constexpr int kQuestionOffset = kSoundBytes;
constexpr int kAnswersOffset = kQuestionOffset + kQuestionBytes;
static_assert(kAnswersOffset + kAnswerSlots * kAnswerBytes == kRecordBytes);
constexpr int kMinQuestionChars = 20;
constexpr int kMaxQuestionChars = kQuestionBytes - 1;
constexpr int kMaxAnswerChars = kAnswerBytes - 1;
constexpr int kMaxSoundNumber = 201;

// Records by difficulty: Easy, Medium, Hard; Random draws from all.
struct RiddleRange {
    int first, count;
};
constexpr RiddleRange kEasyRiddles = {0, 60};
constexpr RiddleRange kMediumRiddles = {60, 70};
constexpr RiddleRange kHardRiddles = {130, 70};
constexpr RiddleRange kAllRiddles = {0, kRiddleCount};

}  // namespace ridl

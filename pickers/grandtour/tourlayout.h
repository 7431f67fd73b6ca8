// The grand tour window's fixed places: the panel's buttons and radio
// buttons, the final screen's buttons, the two text areas that repaint at
// once, and the scroll picture's place. Shared by the window, the data
// recipe and the tests.
#pragma once

#include <cstdint>

#include "gamelib/layout.h"

namespace grandtour {

enum : int16_t {
    IDC_GT_PLAY = 100,
    IDC_GT_SAVE = 101,
    IDC_GT_RESTORE = 102,
    IDC_GT_MAINMENU = 103,
    IDC_GT_RESETSCORES = 104,
    IDC_GT_AUDIO = 105,
    IDC_GT_TOPTEN = 106,
    IDC_GT_TOSK_HARD = 110,
    IDC_GT_TOSK_MEDIUM = 111,
    IDC_GT_TOSK_EASY = 112,
    IDC_GT_TOSK_OUT = 113,
    IDC_GT_FENK_HARD = 120,
    IDC_GT_FENK_MEDIUM = 121,
    IDC_GT_FENK_EASY = 122,
    IDC_GT_FENK_OUT = 123,
    IDC_GT_ALPHABETICAL = 130,
    IDC_GT_GEOGRAPHICAL = 131,
    IDC_GT_RANDOM = 132,
};

// The top-ten dialog's template and its button (tourres.h, for the script).
#include "tourres.h"

struct Control {
    int16_t nId;
    bool bRadio;
    bool bGroup;  // the first radio button of its group
    const char* pszText;
    LayoutRect rect;
};

constexpr int kPanelControls = 17;
constexpr Control kPanel[kPanelControls] = {
    {IDC_GT_PLAY, false, false, "Play", {144, 343, 254, 363}},
    {IDC_GT_SAVE, false, false, "Save", {259, 343, 369, 363}},
    {IDC_GT_RESTORE, false, false, "Restore", {374, 343, 484, 363}},
    {IDC_GT_AUDIO, false, false, "Audio Settings", {144, 368, 254, 388}},
    {IDC_GT_TOPTEN, false, false, "Top 10 List", {259, 368, 369, 388}},
    {IDC_GT_MAINMENU, false, false, "Main Menu", {374, 368, 484, 388}},
    {IDC_GT_TOSK_HARD, true, true, "Hard", {179, 93, 309, 114}},
    {IDC_GT_TOSK_MEDIUM, true, false, "Medium", {179, 116, 309, 137}},
    {IDC_GT_TOSK_EASY, true, false, "Easy", {179, 139, 309, 160}},
    {IDC_GT_TOSK_OUT, true, false, "Count Me Out", {179, 162, 309, 183}},
    {IDC_GT_FENK_HARD, true, true, "Hard", {379, 93, 509, 114}},
    {IDC_GT_FENK_MEDIUM, true, false, "Medium", {379, 116, 509, 137}},
    {IDC_GT_FENK_EASY, true, false, "Easy", {379, 139, 509, 160}},
    {IDC_GT_FENK_OUT, true, false, "Count Me Out", {379, 162, 509, 183}},
    {IDC_GT_ALPHABETICAL, true, true, "Alphabetically", {124, 228, 254, 249}},
    {IDC_GT_GEOGRAPHICAL, true, false, "Geographically", {259, 228, 389, 249}},
    {IDC_GT_RANDOM, true, false, "Randomly", {394, 228, 524, 249}},
};

constexpr Control kFinalMainMenu = {IDC_GT_MAINMENU, false, false, "Main Menu", {144, 368, 369, 388}};
constexpr Control kFinalReset = {IDC_GT_RESETSCORES, false, false, "Reset Scores", {374, 368, 484, 388}};

// The scores line and the turn's lines, repainted together on a change.
constexpr LayoutRect kScoreArea = {119, 184, 569, 207};
constexpr LayoutRect kTurnArea = {119, 251, 569, 342};
// The final screen's table.
constexpr LayoutRect kTopTenArea = {109, 93, 569, 363};

constexpr LayoutPoint kScrollAt = {69, 43};
constexpr int kScrollWidth = 502;
constexpr int kScrollHeight = 395;

// The top ten's rows on the final screen start at this y, 20 apart; the
// name being entered is drawn into a 280 x 20 text field at x 138.
constexpr int kFinalRowY = 133;
constexpr int kRowStep = 20;

}  // namespace grandtour

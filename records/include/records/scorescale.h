// The 0..100 score scale: a mini-game's raw result turned into a score that
// compares across games. The two-hero challenge and the grand tour share it;
// they differ in WEXOMBLE's factor and in video poker, which the challenge
// scores by the crowns held and the tour not at all.
#pragma once

#include <cstdint>

#include "records/api.h"

enum ScoreColumn : int16_t {
    SCORE_CHALLENGE = 0,
    SCORE_GRAND_TOUR = 1,
};

// The score of game nCode from its GameInfo's lResult (lMoney for video
// poker in the challenge, nSkill for Scurv-El), in 32-bit arithmetic. In the
// grand tour every score is held to 0..100, so that no game outweighs
// another in a tour's sum; the challenge keeps the table's values (a score
// of 0 or less is a loss there). Codes that are not scored give 0.
TKF_RECORDS_API int32_t ScaleScore(ScoreColumn column, int nCode, int32_t lResult, int32_t lMoney, int nSkill);

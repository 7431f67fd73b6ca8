/*
 * Converts a mini-game's raw result into a score, with one formula per game code and zero for
 * codes without one. Grand tour scores are then held to 0..100, while other columns are held only
 * to the 32-bit range.
 */
#include "records/scorescale.h"

namespace {

// "cap": values above 100 become 100.
int64_t Cap(int64_t s) { return s > 100 ? 100 : s; }

}  // namespace

int32_t ScaleScore(ScoreColumn column, int nCode, int32_t lResult, int32_t lMoney, int nSkill) {
    // 64-bit intermediates: a hand-made result near the 32-bit limit must not
    // wrap into a high score either.
    const int64_t x = lResult;
    int64_t s = 0;
    switch (nCode) {
    case 111: case 112: case 114: case 122: case 123: case 128: s = 100 * x; break;
    case 113: s = 100 * x / 62; break;
    case 115: s = Cap(2 * x); break;
    case 116: s = x; break;
    case 117: s = 100 * x / 60; break;
    case 119: s = 100 * x / 53; break;
    case 120: case 126: case 135: s = 4 * x; break;
    case 121: s = Cap(25 * x / 10); break;
    // A lower result is better here: 0 gives 100, 9 gives 80, and 90 gives -100, which the grand
    // tour raises to 0.
    case 124: s = 100 - 100 * x / 45; break;
    case 125:
        if (nSkill == 0) s = 100 * x / 2373;
        else if (nSkill == 1) s = 100 * x / 14280;
        else if (nSkill == 2) s = 100 * x / 28584;
        break;
    case 132: {
        // A result of 40 scores 20 in the grand tour and 60 elsewhere.
        int64_t f = column == SCORE_GRAND_TOUR ? 5 : 15;
        s = Cap(f * x / 10);
        break;
    }
    case 134: s = column == SCORE_CHALLENGE ? lMoney : 0; break;
    default: s = 0; break;
    }
    if (column == SCORE_GRAND_TOUR) {
        if (s < 0) s = 0;
        if (s > 100) s = 100;
    } else {
        if (s > INT32_MAX) s = INT32_MAX;
        if (s < INT32_MIN) s = INT32_MIN;
    }
    return (int32_t)s;
}

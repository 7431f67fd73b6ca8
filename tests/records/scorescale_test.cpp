// The 0..100 score scale of both columns, game by game.
#include <gtest/gtest.h>

#include <cstdint>

#include "records/scorescale.h"

namespace {

struct ScaleCase {
    int code;
    int32_t result, money;
    int skill;
    int32_t challenge, tour;
};

// The tour column stays within 0..100 in each row, while the challenge column may leave that range
// on either side: for game 111 a result of -5 gives -500 and 0. INT32_MAX times 100 does not fit
// in 32 bits, so the challenge score has to stop at INT32_MAX instead of wrapping.
const ScaleCase kCases[] = {
    {111, 1, 0, 0, 100, 100},
    {122, 0, 0, 0, 0, 0},
    {128, 2, 0, 0, 200, 100},  // a win-or-lose game never brings more than 100 to a tour
    {113, 31, 0, 0, 50, 50},
    {113, 400, 0, 0, 645, 100},  // past 327 a 16-bit product would wrap
    {115, 40, 0, 0, 80, 80},
    {115, 60, 0, 0, 100, 100},
    {116, 116, 0, 0, 116, 100},
    {117, 45, 0, 0, 75, 75},
    {117, 70, 0, 0, 116, 100},
    {119, 21, 0, 0, 39, 39},
    {120, 18, 0, 0, 72, 72},
    {126, 30, 0, 0, 120, 100},
    {135, 12, 0, 0, 48, 48},
    {121, 20, 0, 0, 50, 50},
    {121, 44, 0, 0, 100, 100},
    {124, 0, 0, 0, 100, 100},
    {124, 9, 0, 0, 80, 80},
    {124, 90, 0, 0, -100, 0},
    {125, 2373, 0, 0, 100, 100},
    {125, 7140, 0, 1, 50, 50},
    {125, 28584, 0, 2, 100, 100},
    {125, 9000, 0, 0, 379, 100},
    {125, 9000, 0, 3, 0, 0},
    {132, 60, 0, 0, 90, 30},
    {132, 300, 0, 0, 100, 100},
    {134, 0, 75, 0, 75, 0},
    {110, 5, 0, 0, 0, 0},
    {136, 5, 0, 0, 0, 0},
    {111, INT32_MAX, 0, 0, INT32_MAX, 100},
    {111, -5, 0, 0, -500, 0},
};

TEST(ScoreScale, BothColumnsByGame) {
    for (const ScaleCase& c : kCases) {
        // The inputs go into the trace because a failure in the loop would otherwise give only the
        // source line, which is the same for each row.
        SCOPED_TRACE(testing::Message() << "game " << c.code << " result " << c.result << " skill " << c.skill);
        EXPECT_EQ(ScaleScore(SCORE_CHALLENGE, c.code, c.result, c.money, c.skill), c.challenge);
        EXPECT_EQ(ScaleScore(SCORE_GRAND_TOUR, c.code, c.result, c.money, c.skill), c.tour);
    }
}

}  // namespace

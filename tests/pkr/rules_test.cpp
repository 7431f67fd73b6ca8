// The rules of the video poker game, apart from the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "poker.h"

using namespace pkr;

namespace {

// Card numbers by rank (1 ace .. 13 king) and suit 0..3.
int C(int rank, int suit) { return suit * 13 + (rank == 13 ? 13 : rank); }

// A random source that returns the given numbers in turn (card = r % 52 + 1).
CPokerGame::RandFn Sequence(std::vector<int> cards) {
    // The counter sits behind a shared_ptr because Deal and Draw may hold copies of the callable.
    // All copies then advance one position, and the lambda need not be mutable.
    auto pos = std::make_shared<size_t>(0);
    // One is taken off because the game adds it back: card 7 is returned as 6, and 6 % 52 + 1 is
    // 7. The list starts over at its end, so Sequence({1}) gives the same number for as long as it
    // is asked.
    return [cards, pos]() { return cards[(*pos)++ % cards.size()] - 1; };
}

// The order matters: the position of a set here is its row in kExpected.
constexpr int kSets[5] = {304, 305, 306, 307, 308};

struct HandCase {
    const char* name;
    int cards[5];
    // What the cards are worth by themselves, before a payoff set is applied. It also serves as
    // the column in kExpected, so the HandKind values have to run from 0 to 10 in the order of
    // those columns.
    HandKind kind;
};

// The ace counts low or high but does not join king and two. The "king then ace to four" case has
// the consecutive card numbers 13, 14, 15, 16, 17, yet the suit changes after 13, so a check for
// consecutive numbers alone would take it for a straight flush.
const HandCase kHands[] = {
    {"royal flush", {C(1, 2), C(10, 2), C(11, 2), C(12, 2), C(13, 2)}, HAND_ROYAL_FLUSH},
    {"royal flush in deal order", {C(12, 0), C(1, 0), C(13, 0), C(10, 0), C(11, 0)}, HAND_ROYAL_FLUSH},
    {"nine to king of one suit", {C(9, 1), C(10, 1), C(11, 1), C(12, 1), C(13, 1)}, HAND_STRAIGHT_FLUSH},
    {"ace to five of one suit", {C(1, 3), C(2, 3), C(3, 3), C(4, 3), C(5, 3)}, HAND_STRAIGHT_FLUSH},
    {"king then ace to four of the next suit", {C(13, 0), C(1, 1), C(2, 1), C(3, 1), C(4, 1)}, HAND_NOTHING},
    {"four of a kind", {C(7, 0), C(7, 1), C(7, 2), C(7, 3), C(2, 0)}, HAND_FOUR},
    {"full house", {C(3, 0), C(3, 1), C(3, 2), C(9, 0), C(9, 3)}, HAND_FULL_HOUSE},
    {"flush", {C(2, 1), C(5, 1), C(8, 1), C(11, 1), C(13, 1)}, HAND_FLUSH},
    {"ace to five mixed", {C(1, 0), C(2, 1), C(3, 2), C(4, 3), C(5, 0)}, HAND_STRAIGHT},
    {"ten to ace mixed", {C(10, 0), C(11, 1), C(12, 2), C(13, 3), C(1, 0)}, HAND_STRAIGHT},
    {"six to ten mixed", {C(6, 3), C(7, 1), C(8, 2), C(9, 0), C(10, 0)}, HAND_STRAIGHT},
    {"jack queen king ace two", {C(11, 0), C(12, 1), C(13, 2), C(1, 3), C(2, 0)}, HAND_NOTHING},
    {"three of a kind", {C(5, 0), C(5, 1), C(5, 2), C(9, 0), C(12, 3)}, HAND_THREE},
    {"two pairs", {C(4, 0), C(4, 1), C(8, 2), C(8, 0), C(1, 3)}, HAND_TWO_PAIRS},
    {"pair of queens", {C(12, 0), C(12, 3), C(2, 2), C(5, 0), C(9, 1)}, HAND_PAIR_JACKS},
    {"pair of aces", {C(1, 0), C(1, 3), C(2, 2), C(5, 0), C(9, 1)}, HAND_PAIR_JACKS},
    {"pair of kings", {C(13, 1), C(13, 2), C(2, 2), C(5, 0), C(9, 1)}, HAND_PAIR_JACKS},
    {"pair of tens", {C(10, 0), C(10, 3), C(2, 2), C(5, 0), C(9, 1)}, HAND_PAIR},
    {"nothing", {C(2, 0), C(4, 1), C(6, 2), C(8, 3), C(13, 0)}, HAND_NOTHING},
};

// Multipliers by kind for the five sets, written out from the payoff table.
const int kExpected[5][11] = {
    {0, 1, 2, 3, 5, 8, 10, 15, 50, 100, 500},
    {0, 0, 0, 1, 2, 3, 4, 5, 10, 20, 50},
    {0, 0, 1, 2, 3, 4, 6, 9, 25, 50, 250},
    {0, 2, 2, 13, 3, 89, 98, 177, 4, 23, 11},
    {0, 2, 3, 5, 10, 15, 20, 50, 100, 250, 1000},
};

// A stand-alone game with the given cards on the table after Deal, bet b.
CPokerGame DealtGame(int set, int32_t bankroll, int bet, const int cards[5]) {
    // The bankroll passed in still includes the bet; each press below moves crowns out of it, so
    // 100 with a bet of 2 leaves 98.
    CPokerGame g;
    g.SetPayoffSet(set);
    g.SetAmount(bankroll);
    // The largest step that still fits is pressed, so the bet never overshoots: 10000 takes ten
    // presses of 1000, and 10 takes ten presses of 1. The bankroll must cover the bet, because the
    // loop ends only when the bet is reached.
    while (g.Bet() < bet) {
        int step = bet - g.Bet() >= 1000 ? BET_1000 : bet - g.Bet() >= 100 ? BET_100 : BET_1;
        EXPECT_TRUE(g.PressBet(step));
    }
    // EXPECT is used since the fatal ASSERT macros need a function that returns void. The five
    // cards must differ, as a repeated one would be drawn again and shift the rest.
    EXPECT_TRUE(g.Deal(Sequence(std::vector<int>(cards, cards + 5))));
    // No card is held right after a deal, so one toggle each holds all five and Draw leaves the
    // hand as given.
    for (int p = 0; p < 5; ++p) g.ToggleHold(p);
    return g;
}

}  // namespace

// The ends of a suit are where the arithmetic can slip: 13 is still suit 0 and 14 starts suit 1,
// whereas dividing the card number itself by 13 would already put 13 in suit 1.
TEST(PkrRules, CardNumbers) {
    EXPECT_EQ(CardRank(1), 1);
    EXPECT_EQ(CardRank(13), 13);
    EXPECT_EQ(CardRank(14), 1);
    EXPECT_EQ(CardRank(52), 13);
    EXPECT_EQ(CardSuit(13), 0);
    EXPECT_EQ(CardSuit(14), 1);
    EXPECT_EQ(CardSuit(52), 3);
}

TEST(PkrRules, Evaluation) {
    for (const HandCase& h : kHands) EXPECT_EQ(EvaluateHand(h.cards), h.kind) << h.name;
}

// Every hand under every set, played through Deal, hold all, Draw: the shown
// kind, the payout and the bankroll after it.
TEST(PkrRules, EveryHandUnderEverySet) {
    for (int s = 0; s < 5; ++s) {
        for (const HandCase& h : kHands) {
            CPokerGame g = DealtGame(kSets[s], 100, 2, h.cards);
            HandScore score;
            // With everything held, the source passed to Draw has no influence on the result.
            ASSERT_EQ(g.Draw(Sequence({1}), &score), DRAW_GOES_ON);
            int mult = kExpected[s][h.kind];
            EXPECT_EQ(score.kind, h.kind) << h.name;
            // A kind that pays nothing is shown as nothing, while score.kind keeps the real one. A
            // pair of tens in set 306 has multiplier 0, so it is scored as HAND_PAIR but shown as
            // HAND_NOTHING.
            EXPECT_EQ(score.shown, mult == 0 ? HAND_NOTHING : h.kind) << h.name << " set " << kSets[s];
            EXPECT_EQ(score.payout, 2 * mult) << h.name << " set " << kSets[s];
            // The bet has already left the bankroll, so the payout is the full return: a royal
            // flush in set 308 gives 98 + 2 * 1000 = 2098.
            EXPECT_EQ(g.Bankroll(), 98 + 2 * mult) << h.name << " set " << kSets[s];
            EXPECT_EQ(g.Bet(), 0);
        }
    }
}

// Set 305 has multiplier 0 for this kind, so the 10 crowns bet are gone and 40 of the 50 remain.
TEST(PkrRules, KlingonPairOfKingsCountsAsNothing) {
    const int kings[5] = {C(13, 1), C(13, 2), C(2, 2), C(5, 0), C(9, 1)};
    CPokerGame g = DealtGame(305, 50, 10, kings);
    HandScore score;
    g.Draw(Sequence({1}), &score);
    EXPECT_EQ(score.kind, HAND_PAIR_JACKS);
    EXPECT_EQ(score.shown, HAND_NOTHING);
    EXPECT_EQ(g.Bankroll(), 40);
    EXPECT_STREQ(HandResultText(score.shown).first, "You got nothin'!");
}

TEST(PkrRules, PayoutsAtTheBankLimit) {
    const int royal[5] = {C(1, 2), C(10, 2), C(11, 2), C(12, 2), C(13, 2)};
    const int fullHouse[5] = {C(3, 0), C(3, 1), C(3, 2), C(9, 0), C(9, 3)};
    struct Case {
        int set;
        // The amount left once the bet is placed; the loop adds the bet back on to get the
        // starting bankroll.
        int32_t bankrollAfterBet;
        int bet;
        const int* cards;
        // True only when the payout would pass the limit; landing exactly on it does not count.
        // The limit is the largest signed 32-bit number, so a plain 32-bit sum would overflow in
        // the cases that are one crown over.
        bool broken;
        int32_t after;
    } cases[] = {
        // Kuwaiti royal flush on the largest bet pays 10,000,000.
        {308, 0, 10000, royal, false, 10000000},
        // One crown short of the limit, and exactly at it.
        {308, kBankLimit - 10000000, 10000, royal, false, kBankLimit},
        {308, kBankLimit - 10000000 + 1, 10000, royal, true, kBankLimit},
        // The Martian full house pays 177 bets, more than its royal flush.
        {307, kBankLimit - 1770000 + 1, 10000, fullHouse, true, kBankLimit},
        {307, kBankLimit - 1770000, 10000, fullHouse, false, kBankLimit},
    };
    for (const Case& c : cases) {
        CPokerGame g = DealtGame(c.set, c.bankrollAfterBet + c.bet, c.bet, c.cards);
        ASSERT_EQ(g.Bankroll(), c.bankrollAfterBet);
        HandScore score;
        g.Draw(Sequence({1}), &score);
        EXPECT_EQ(score.bankBroken, c.broken) << c.bankrollAfterBet;
        EXPECT_EQ(g.Bankroll(), c.after) << c.bankrollAfterBet;
    }
}

TEST(PkrRules, PayoffSetNumbersOutsideTheRangeChangeNothing) {
    CPokerGame g;
    g.SetPayoffSet(306);
    // 303 and 309 are the direct neighbours of the valid range 304 to 308, so an off-by-one in
    // either bound would replace the 306 set before.
    g.SetPayoffSet(303);
    g.SetPayoffSet(309);
    EXPECT_EQ(g.PayoffSet(), 306);
    EXPECT_EQ(g.Multiplier(HAND_PAIR_JACKS), 1);  // Vegas: a pair of aces pays one bet
    EXPECT_STREQ(PayoffSetName(306), "Vegas");
    EXPECT_EQ(PayoffTable(303), nullptr);
}

TEST(PkrRules, BetButtonsFollowTheBankroll) {
    struct Case {
        int32_t bankroll;
        // Indexed by button number, so the columns must stay in the order of the BET_ constants. A
        // fixed button needs its full amount in the bankroll, while the maximum button needs just
        // one crown.
        bool enabled[kBetButtons];  // 1, 5, 10, 25, 100, 1000, max
    } cases[] = {
        {0, {false, false, false, false, false, false, false}},
        {1, {true, false, false, false, false, false, true}},
        {7, {true, true, false, false, false, false, true}},
        {25, {true, true, true, true, false, false, true}},
        {999, {true, true, true, true, true, false, true}},
        {1000, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        CPokerGame g;
        g.ResetHand(c.bankroll);
        for (int b = 0; b < kBetButtons; ++b) EXPECT_EQ(g.BetEnabled(b), c.enabled[b]) << c.bankroll << " button " << b;
        // Without a bet there is nothing to give back and nothing to play for, however large the
        // bankroll.
        EXPECT_FALSE(g.ClearEnabled());
        EXPECT_FALSE(g.DealEnabled());
    }
}

TEST(PkrRules, BetRules) {
    CPokerGame g;
    g.ResetHand(25000);
    // The maximum is capped by the bet limit, not by the bankroll: 10000 of the 25000 crowns move.
    ASSERT_TRUE(g.PressBet(BET_MAX));
    EXPECT_EQ(g.Bet(), 10000);
    EXPECT_EQ(g.Bankroll(), 15000);
    for (int b = 0; b < kBetButtons; ++b) EXPECT_FALSE(g.BetEnabled(b)) << b;  // the bet is at its top
    EXPECT_FALSE(g.PressBet(BET_1));
    EXPECT_TRUE(g.DealEnabled());

    // A bet of 9990 and bet 25: the bet tops out at 10000 for 10 crowns.
    CPokerGame h;
    h.ResetHand(20000);
    for (int i = 0; i < 9; ++i) h.PressBet(BET_1000);
    for (int i = 0; i < 9; ++i) h.PressBet(BET_100);
    for (int i = 0; i < 9; ++i) h.PressBet(BET_10);
    ASSERT_EQ(h.Bet(), 9990);
    // The bankroll holds 10010 here, so it is the bet limit that cuts the press short. Taking the
    // full 25 would make the bet 10015.
    ASSERT_TRUE(h.PressBet(BET_25));
    EXPECT_EQ(h.Bet(), 10000);
    EXPECT_EQ(h.Bankroll(), 10000);

    // Clear bet gives the whole bet back and disarms Deal.
    ASSERT_TRUE(h.ClearEnabled());
    ASSERT_TRUE(h.ClearBet());
    EXPECT_EQ(h.Bankroll(), 20000);
    EXPECT_EQ(h.Bet(), 0);
    EXPECT_FALSE(h.DealEnabled());
    // Deal checks for a bet itself and does not rely on the caller asking DealEnabled first.
    EXPECT_FALSE(h.Deal(Sequence({1, 2, 3, 4, 5})));

    // Bet maximum with less than 10000 bets everything.
    CPokerGame k;
    k.ResetHand(7);
    ASSERT_TRUE(k.PressBet(BET_MAX));
    EXPECT_EQ(k.Bet(), 7);
    EXPECT_EQ(k.Bankroll(), 0);
    // The bet of 7 is far below the limit; it is the empty bankroll that disables the button.
    EXPECT_FALSE(k.BetEnabled(BET_MAX));
}

TEST(PkrRules, AHandLocksBettingAndOptions) {
    CPokerGame g;
    g.PressBet(BET_5);
    EXPECT_FALSE(g.OptionsLocked());
    ASSERT_TRUE(g.Deal(Sequence({1, 2, 3, 4, 5})));
    EXPECT_TRUE(g.InPlay());
    EXPECT_TRUE(g.OptionsLocked());
    EXPECT_TRUE(g.DrawEnabled());
    EXPECT_TRUE(g.HoldEnabled());
    EXPECT_FALSE(g.DealEnabled());
    EXPECT_FALSE(g.ClearEnabled());
    for (int b = 0; b < kBetButtons; ++b) EXPECT_FALSE(g.BetEnabled(b));
    // The return value is the new hold state, not success: the first toggle holds the card, the
    // second lets it go.
    EXPECT_TRUE(g.ToggleHold(2));
    EXPECT_FALSE(g.ToggleHold(2));
}

TEST(PkrRules, TenDistinctCardsAHand) {
    for (unsigned seed = 1; seed <= 500; ++seed) {
        std::srand(seed);
        CPokerGame g;
        g.PressBet(BET_1);
        // Numbers from rand() taken modulo 52 repeat within ten draws for many seeds, which
        // exercises the redrawing of cards already used.
        g.Deal([] { return std::rand(); });
        HandScore score;
        g.Draw([] { return std::rand(); }, &score);  // nothing held: ten cards
        std::set<int> seen;
        int inHand = 0;
        for (int i = 0; i < kEntries; ++i) {
            ASSERT_GE(g.EntryCard(i), 1) << seed;
            ASSERT_LE(g.EntryCard(i), 52) << seed;
            seen.insert(g.EntryCard(i));
            // The five dealt cards keep their entries after being replaced and are only marked as
            // out of the hand, so all ten can be counted while five are in play.
            inHand += g.EntryInHand(i);
        }
        EXPECT_EQ(seen.size(), 10u) << seed;
        EXPECT_EQ(inHand, 5) << seed;
        // Entries 0 to 4 are the deal and 5 to 9 the replacements. They line up with positions 0
        // to 4 only because no card was held.
        for (int i = 5; i < kEntries; ++i) EXPECT_EQ(g.CardAt(i - 5), g.EntryCard(i)) << seed;
    }
}

TEST(PkrRules, DrawReplacesOnlyTheCardsNotHeld) {
    CPokerGame g;
    g.PressBet(BET_1);
    // The source repeats cards already dealt; they are drawn again.
    g.Deal(Sequence({7, 7, 8, 9, 8, 10, 11, 12, 7, 20, 21}));
    // The second 7 and the second 8 are skipped, which leaves 7, 8, 9, 10, 11.
    for (int p = 0; p < 5; ++p) EXPECT_EQ(g.CardAt(p), 7 + p);
    g.ToggleHold(1);
    g.ToggleHold(3);
    HandScore score;
    // The 7 is refused although it is being thrown away in this very draw. Then 20, 21 and 30 fill
    // the open positions 0, 2 and 4 in turn.
    g.Draw(Sequence({7, 20, 21, 30}), &score);
    const int after[5] = {20, 8, 21, 10, 30};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(g.CardAt(p), after[p]) << p;
    EXPECT_FALSE(g.EntryInHand(0));
    EXPECT_TRUE(g.EntryInHand(1));
    // Replacements are numbered in the order drawn, not by position: 30 lands at position 4 but is
    // the third new card, hence entry 7 and not 9.
    EXPECT_EQ(g.EntryCard(7), 30);
}

// From the board game with 30 crowns: four hands, then the rounds are over;
// the crowns owned at the end are the bankroll.
TEST(PkrRules, BoardGameLastsFourHands) {
    CPokerGame g;
    g.Start(true, 30);
    const int nothing[5] = {C(2, 0), C(4, 1), C(6, 2), C(8, 3), C(13, 0)};
    for (int hand = 1; hand <= 4; ++hand) {
        ASSERT_TRUE(g.PressBet(BET_1));
        ASSERT_TRUE(g.Deal(Sequence(std::vector<int>(nothing, nothing + 5))));
        for (int p = 0; p < 5; ++p) g.ToggleHold(p);
        HandScore score;
        // Each hand loses its single crown, so 30 falls to 26. The fourth draw ends the game on
        // the count of hands, with crowns still left.
        EXPECT_EQ(g.Draw(Sequence({1}), &score), hand < 4 ? DRAW_GOES_ON : DRAW_ROUNDS_OVER);
    }
    EXPECT_EQ(g.FinalBankroll(), 26);
    EXPECT_TRUE(g.BetButtonsFrozen());
    // Betting stays closed although 26 crowns would cover the press.
    EXPECT_FALSE(g.PressBet(BET_1));
}

TEST(PkrRules, BoardGameLostAtNothingLeft) {
    CPokerGame g;
    g.Start(true, 1);
    const int nothing[5] = {C(2, 0), C(4, 1), C(6, 2), C(8, 3), C(13, 0)};
    g.PressBet(BET_1);
    g.Deal(Sequence(std::vector<int>(nothing, nothing + 5)));
    for (int p = 0; p < 5; ++p) g.ToggleHold(p);
    HandScore score;
    // The bankroll is already 0 once the bet is placed, but the game is lost only at the draw,
    // when the hand has paid nothing. This comes before the four hands are used up.
    EXPECT_EQ(g.Draw(Sequence({1}), &score), DRAW_LOST);
    EXPECT_EQ(g.FinalBankroll(), 0);
}

// A bet placed but not dealt is the player's; a bet on a hand in play is lost.
TEST(PkrRules, FinalBankrollAndResets) {
    CPokerGame g;
    g.Start(true, 30);
    g.PressBet(BET_25);
    EXPECT_EQ(g.Bankroll(), 5);
    EXPECT_EQ(g.FinalBankroll(), 30);
    g.Deal(Sequence({1, 2, 3, 4, 5}));
    EXPECT_EQ(g.FinalBankroll(), 5);

    // Set Amount with a pending bet: the new bankroll plus the bet.
    CPokerGame s;
    s.PressBet(BET_5);
    s.SetAmount(10);
    // Without an argument the pending bet is returned: 10 + 5 = 15. The starting amount stays at
    // the 10 that was set.
    s.ResetHand();
    EXPECT_EQ(s.Bankroll(), 15);
    EXPECT_EQ(s.StartingAmount(), 10);
    EXPECT_EQ(s.Bet(), 0);

    // A new game during a hand: the starting amount, back to betting.
    CPokerGame n;
    n.PressBet(BET_100);
    n.Deal(Sequence({1, 2, 3, 4, 5}));
    // With an argument the bankroll becomes exactly that amount and the bet of 100 is dropped, not
    // refunded, so the result is 1000 and not 1100.
    n.ResetHand(n.StartingAmount());
    EXPECT_FALSE(n.InPlay());
    EXPECT_EQ(n.Bankroll(), 1000);
    EXPECT_EQ(n.Bet(), 0);
    // Card number 0 marks an empty position, as real cards start at 1.
    EXPECT_EQ(n.CardAt(0), 0);
    EXPECT_TRUE(n.BetEnabled(BET_1000));
}

TEST(PkrRules, TextsAndAmounts) {
    char buf[32];
    const struct {
        // The values are 64-bit, and the minus sign must not upset the grouping into threes, so a
        // negative amount is included.
        int64_t v;
        const char* s;
    } nums[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {10000, "10,000"}, {kBankLimit, "2,147,483,647"}, {-1234, "-1,234"}};
    for (const auto& n : nums) {
        FormatCrowns(buf, n.v);
        EXPECT_STREQ(buf, n.s);
    }
    EXPECT_EQ(PositionOfAmount(1000), 7);
    EXPECT_EQ(AmountAtPosition(1), 10);
    // Positions run from 1 to 10, and those outside are pulled to the nearest end: 0 gives the
    // amount of position 1, and 11 that of position 10.
    EXPECT_EQ(AmountAtPosition(0), 10);
    EXPECT_EQ(AmountAtPosition(10), 10000);
    EXPECT_EQ(AmountAtPosition(11), 10000);
    EXPECT_STREQ(HandResultText(HAND_PAIR_JACKS).second, "of Jacks or higher!");
    EXPECT_EQ(HandResultText(HAND_PAIR_JACKS).xSecond, 57);
}

// The rules of the video poker game, apart from any window: the deck of 52
// numbered cards, the ten dealt-card entries of a hand, the hold flags, the
// evaluation of the final five cards, the five payoff sets, the bet rules and
// the bankroll. The window (pkr.cpp) keeps one CPokerGame and drives it
// through the operations below; this unit knows nothing of painting or sound,
// so it is tested on its own.
#pragma once

#include <cstdint>
#include <functional>

namespace pkr {

constexpr int kCards = 52;
constexpr int kPlaces = 5;       // cards on the table
constexpr int kEntries = 10;     // the first deal and the draw together
constexpr int32_t kMaxBet = 10000;
constexpr int32_t kBankLimit = 2147483647;
constexpr int32_t kStandAloneBankroll = 1000;
constexpr int kBoardHands = 4;

// Suit 0..3 and rank 1 (ace) .. 13 (king) of card 1..52.
inline int CardSuit(int n) { return (n - 1) / 13; }
inline int CardRank(int n) { return n % 13 == 0 ? 13 : n % 13; }

// The kinds of hand, as the result box numbers them.
enum HandKind : int {
    HAND_NOTHING = 0,
    HAND_PAIR = 1,
    HAND_PAIR_JACKS = 2,  // a pair of jacks, queens, kings or aces
    HAND_TWO_PAIRS = 3,
    HAND_THREE = 4,
    HAND_STRAIGHT = 5,
    HAND_FLUSH = 6,
    HAND_FULL_HOUSE = 7,
    HAND_FOUR = 8,
    HAND_STRAIGHT_FLUSH = 9,
    HAND_ROYAL_FLUSH = 10,
};
constexpr int kHandKinds = 11;

// The kind of five distinct cards (1..52, in any order).
HandKind EvaluateHand(const int cards[kPlaces]);

// The payoff sets, numbered as their radio buttons.
constexpr int kFirstPayoffSet = 304;  // "Po-Porrean"
constexpr int kLastPayoffSet = 308;
constexpr int kDefaultPayoffSet = 304;
// Bets paid back for each kind (index HAND_PAIR .. HAND_ROYAL_FLUSH; 0 for
// HAND_NOTHING) under set 304..308; nullptr for any other number.
const int16_t* PayoffTable(int nSet);
const char* PayoffSetName(int nSet);

// The result box's lines for a kind: the first line and its x, the second
// (nullptr when there is none) and its x.
struct HandText {
    const char* first;
    int xFirst;
    const char* second;
    int xSecond;
};
const HandText& HandResultText(int kind);
// The hand names of the payoff table, Pair first.
const char* PayoffRowName(int row);

// The amounts of the Set Amount bar, position 1..10 (clamped).
int32_t AmountAtPosition(int pos);
// The bar position of an amount: the first position whose amount is at least
// it (7, 1000, for the start).
int PositionOfAmount(int32_t amount);
constexpr int kAmountPositions = 10;

// A number with a comma between groups of three digits ("1,000",
// "-2,147,483,648"). The buffer holds at least 16 characters.
void FormatCrowns(char* buffer, int64_t value);

// The bet buttons, in the order of their ids.
enum BetButton : int {
    BET_1 = 0, BET_5, BET_10, BET_25, BET_100, BET_1000, BET_MAX,
};
constexpr int kBetButtons = 7;
int32_t BetButtonAmount(int button);  // 1, 5, 10, 25, 100, 1000; 0 for maximum

// What the end of a hand means for the game.
enum DrawEnd {
    DRAW_GOES_ON = 0,     // back to betting
    DRAW_LOST = 1,        // from the board game with nothing left: "You Lose."
    DRAW_ROUNDS_OVER = 2,  // from the board game, the last hand: "Your 4 rounds"
};

// The result of scoring a hand.
struct HandScore {
    HandKind kind;        // as evaluated
    HandKind shown;       // as the box shows it: a pair that pays nothing is nothing
    int64_t payout;       // crowns the hand is worth (bet x multiplier)
    bool bankBroken;      // the payout would pass kBankLimit: the bankroll is held there
};

class CPokerGame {
public:
    // The random source: any non-negative number; card = r % 52 + 1.
    using RandFn = std::function<int()>;

    CPokerGame() { Start(false, kStandAloneBankroll); }

    // A new game: from the board game four hands with the hero's crowns,
    // stand-alone endless hands with 1000 (nCrowns is then ignored).
    void Start(bool bBoard, int32_t nCrowns);

    // ---- the state, read only.
    int32_t Bankroll() const { return m_nBankroll; }
    int32_t StartingAmount() const { return m_nStart; }
    int32_t Bet() const { return m_nBet; }
    bool Board() const { return m_bBoard; }
    bool InPlay() const { return m_bInPlay; }
    int HandsDrawn() const { return m_nHandsDrawn; }
    int HandsAllowed() const { return m_nHandsAllowed; }
    bool Held(int place) const { return place >= 0 && place < kPlaces && m_bHeld[place]; }
    // The card at a place (0 when none is dealt).
    int CardAt(int place) const { return place >= 0 && place < kPlaces ? m_nPlaceCard[place] : 0; }
    int EntryCard(int i) const { return i >= 0 && i < kEntries ? m_nEntry[i] : 0; }
    bool EntryInHand(int i) const { return i >= 0 && i < kEntries && m_bInHand[i]; }
    int PayoffSet() const { return m_nSet; }
    int Multiplier(int kind) const;
    // Crowns the player owns at the end: the bankroll plus a bet placed but
    // not dealt (a bet on a hand in play is lost).
    int32_t FinalBankroll() const;

    // ---- which buttons may be pressed.
    bool BetEnabled(int button) const;
    // From the board game the bet buttons stay as they are once the last
    // hand is drawn.
    bool BetButtonsFrozen() const { return m_bBoard && m_nHandsDrawn >= m_nHandsAllowed; }
    bool ClearEnabled() const { return !m_bInPlay && m_nBet > 0; }
    bool DealEnabled() const { return m_bDealArmed; }
    bool DrawEnabled() const { return m_bInPlay; }
    bool HoldEnabled() const { return m_bInPlay; }
    // Set Amount and Set Payoffs are locked during a hand and in the board game.
    bool OptionsLocked() const { return m_bInPlay || m_bBoard; }

    // ---- the changes.
    // A bet button: adds its amount (the maximum: the bankroll, at most
    // 10000) up to a bet of 10000; arms Deal. False when the button is
    // disabled (nothing changes).
    bool PressBet(int button);
    // Clear bet: the bet goes back to the bankroll; Deal is disarmed.
    bool ClearBet();
    // Deal: five new cards on the five places, holds off.
    bool Deal(const RandFn& rnd);
    // Hold or release a place during a hand; returns the new hold flag.
    bool ToggleHold(int place);
    // Draw: new cards on the places not held; the hand is scored and paid,
    // the bet is spent, the holds cleared; the cards of the hand stay
    // readable until the next Deal or ResetHand. pScore receives the result.
    DrawEnd Draw(const RandFn& rnd, HandScore* pScore);
    // The hand is reset: no cards, no holds, back to betting. With a new
    // bankroll (>= 0) the bankroll becomes it and the bet is dropped;
    // without one (-1) the bet goes back to the bankroll.
    void ResetHand(int32_t nNewBankroll = -1);
    // Set Amount: the bankroll and the starting amount.
    void SetAmount(int32_t nAmount);
    // A set 304..308 becomes the current one; any other number changes nothing.
    void SetPayoffSet(int nSet);

    // The score of the five cards now on the table (no payment).
    HandScore ScoreTable() const;

private:
    int DrawCard(const RandFn& rnd);
    void AddToBet(int32_t a);

    bool m_bBoard = false;
    bool m_bInPlay = false;
    bool m_bDealArmed = false;
    int32_t m_nBankroll = 0;
    int32_t m_nStart = 0;
    int32_t m_nBet = 0;
    int m_nHandsAllowed = 0;
    int m_nHandsDrawn = 0;
    bool m_bHeld[kPlaces] = {};
    int m_nPlaceCard[kPlaces] = {};
    int m_nEntry[kEntries] = {};
    bool m_bInHand[kEntries] = {};
    int m_nSet = kDefaultPayoffSet;
};

}  // namespace pkr

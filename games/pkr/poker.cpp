/*
 * Holds the rules, tables and money of video poker, without any window calls. After Start,
 * PressBet moves money from the bankroll to the bet and arms Deal, which lays five cards;
 * ToggleHold marks those to keep, and Draw replaces the rest, scores the table and pays. The bet
 * has already left the bankroll when a hand is scored, so payouts are added whole. m_nEntry lists
 * the cards used since the last deal, so that none comes twice in a hand. The free functions serve
 * the dialogs' texts and amounts as well as the game.
 */
#include "poker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace pkr {

namespace {

// Multipliers by kind, HAND_NOTHING first (always 0).
const int16_t kPayoffs[5][kHandKinds] = {
    // nothing, pair, pair J+, two pairs, three, straight, flush, full, four, str. flush, royal
    {0, 1, 2, 3, 5, 8, 10, 15, 50, 100, 500},    // 304 "Po-Porrean"
    {0, 0, 0, 1, 2, 3, 4, 5, 10, 20, 50},        // 305 "Klingon"
    {0, 0, 1, 2, 3, 4, 6, 9, 25, 50, 250},       // 306 "Vegas"
    {0, 2, 2, 13, 3, 89, 98, 177, 4, 23, 11},    // 307 "Martian"
    {0, 2, 3, 5, 10, 15, 20, 50, 100, 250, 1000},  // 308 "Kuwaiti"
};
const char* const kSetNames[5] = {"Po-Porrean", "Klingon", "Vegas", "Martian", "Kuwaiti"};

// Indexed by hand kind, like the columns of kPayoffs. Each line is followed by its left edge in
// the result box; null means no second line.
const HandText kTexts[kHandKinds] = {
    {"You got nothin'!", 61, nullptr, 0},
    {"You got a Pair!", 62, nullptr, 0},
    {"You got a Pair", 63, "of Jacks or higher!", 57},
    {"You got Two Pairs!", 52, nullptr, 0},
    {"You got a Three", 61, "of a kind!", 83},
    {"You got a Straight!", 52, nullptr, 0},
    {"You got a Flush!", 62, nullptr, 0},
    {"You got a Full House!", 42, nullptr, 0},
    {"You got a Four", 62, "of a kind!", 83},
    {"You got a Straight Flush!", 33, nullptr, 0},
    {"You got a Royal Flush!", 38, nullptr, 0},
};

const char* const kRowNames[10] = {
    "Pair", "Pair (Jacks  or higher)", "Two Pairs", "Three of a kind", "Straight",
    "Flush", "Full House", "Four of a Kind", "Straight Flush", "Royal Flush",
};

// Must stay in rising order, as PositionOfAmount stops at the first amount that is large enough.
const int32_t kAmounts[kAmountPositions] = {10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000};
// The 0 belongs to the maximum button, whose real amount PressBet works out from the bankroll.
const int32_t kBetAmounts[kBetButtons] = {1, 5, 10, 25, 100, 1000, 0};

}  // namespace

HandKind EvaluateHand(const int cards[kPlaces]) {
    int c[kPlaces];
    std::copy(cards, cards + kPlaces, c);
    // Sorts a copy, so the cards keep their places on the table.
    std::sort(c, c + kPlaces);
    bool oneSuit = true;
    for (int i = 1; i < kPlaces; ++i)
        if (CardSuit(c[i]) != CardSuit(c[0])) oneSuit = false;
    // The ace is numbered lowest in its suit, so this hand is not five numbers in a row: from the
    // ace it is 9 up to the ten, then 3 more to the king.
    if (oneSuit && CardRank(c[0]) == 1 && CardRank(c[1]) == 10 && c[4] == c[1] + 3 && c[1] - c[0] == 9)
        return HAND_ROYAL_FLUSH;
    if (oneSuit && c[4] == c[0] + 4) return HAND_STRAIGHT_FLUSH;

    // Counts matching pairs among the ten possible: four alike match 6 times, a full house 3 + 1 =
    // 4, three alike 3 and two pairs 2.
    int pairs = 0, pairRank = 0;
    for (int i = 0; i < kPlaces; ++i)
        for (int j = i + 1; j < kPlaces; ++j)
            if (CardRank(c[i]) == CardRank(c[j])) {
                ++pairs;
                pairRank = CardRank(c[i]);
            }
    switch (pairs) {
    case 6: return HAND_FOUR;
    case 4: return HAND_FULL_HOUSE;
    case 3: return HAND_THREE;
    case 2: return HAND_TWO_PAIRS;
    // With a single match pairRank is that pair's rank. The ace is rank 1, so it needs its own
    // test.
    case 1: return pairRank >= 11 || pairRank == 1 ? HAND_PAIR_JACKS : HAND_PAIR;
    default: break;
    }
    if (oneSuit) return HAND_FLUSH;
    int r[kPlaces];
    for (int i = 0; i < kPlaces; ++i) r[i] = CardRank(c[i]);
    std::sort(r, r + kPlaces);
    // No two ranks are equal by now, so a spread of 4 means five in a row. Before the pair test, 5
    // 5 6 7 9 would pass too.
    if (r[4] - r[0] == 4) return HAND_STRAIGHT;
    if (r[0] == 1 && r[1] == 10 && r[2] == 11 && r[3] == 12 && r[4] == 13) return HAND_STRAIGHT;
    return HAND_NOTHING;
}

const int16_t* PayoffTable(int nSet) {
    if (nSet < kFirstPayoffSet || nSet > kLastPayoffSet) return nullptr;
    return kPayoffs[nSet - kFirstPayoffSet];
}

const char* PayoffSetName(int nSet) {
    if (nSet < kFirstPayoffSet || nSet > kLastPayoffSet) return nullptr;
    return kSetNames[nSet - kFirstPayoffSet];
}

const HandText& HandResultText(int kind) {
    return kTexts[kind >= 0 && kind < kHandKinds ? kind : 0];
}

const char* PayoffRowName(int row) { return row >= 0 && row < 10 ? kRowNames[row] : ""; }

int32_t AmountAtPosition(int pos) {
    pos = std::clamp(pos, 1, kAmountPositions);
    return kAmounts[pos - 1];
}

// Rounds up to the next amount in the table: 300 gives position 6, which is 500. Above 10000 the
// last position is given.
int PositionOfAmount(int32_t amount) {
    for (int i = 0; i < kAmountPositions; ++i)
        if (kAmounts[i] >= amount) return i + 1;
    return kAmountPositions;
}

// The buffer must hold up to 27 characters: sign, 19 digits, 6 commas and the closing null.
void FormatCrowns(char* buffer, int64_t value) {
    char digits[24];
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    uint64_t v = value < 0 ? (uint64_t)0 - (uint64_t)value : (uint64_t)value;
    int n = std::snprintf(digits, sizeof digits, "%llu", (unsigned long long)v);
    char* out = buffer;
    if (value < 0) *out++ = '-';
    for (int i = 0; i < n; ++i) {
        // A comma goes in where a multiple of three digits remains: 1234567 has n = 7, so before i
        // = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) *out++ = ',';
        *out++ = digits[i];
    }
    *out = '\0';
}

int32_t BetButtonAmount(int button) {
    return button >= 0 && button < kBetButtons ? kBetAmounts[button] : 0;
}

void CPokerGame::Start(bool bBoard, int32_t nCrowns) {
    m_bBoard = bBoard;
    m_nHandsAllowed = bBoard ? kBoardHands : 0;
    m_nBankroll = m_nStart = bBoard ? std::max<int32_t>(nCrowns, 0) : kStandAloneBankroll;
    m_nHandsDrawn = 0;
    m_nBet = 0;
    m_bInPlay = false;
    m_bDealArmed = false;
    m_nSet = kDefaultPayoffSet;
    std::fill(m_bHeld, m_bHeld + kPlaces, false);
    std::fill(m_nPlaceCard, m_nPlaceCard + kPlaces, 0);
    std::fill(m_nEntry, m_nEntry + kEntries, 0);
    std::fill(m_bInHand, m_bInHand + kEntries, false);
}

int CPokerGame::Multiplier(int kind) const {
    if (kind <= HAND_NOTHING || kind >= kHandKinds) return 0;
    return PayoffTable(m_nSet)[kind];
}

int32_t CPokerGame::FinalBankroll() const {
    // A bet in play is at risk and not counted; one not yet dealt still belongs to the player.
    if (m_bInPlay) return m_nBankroll;
    int64_t total = (int64_t)m_nBankroll + m_nBet;
    return (int32_t)std::min<int64_t>(total, kBankLimit);
}

bool CPokerGame::BetEnabled(int button) const {
    if (m_bInPlay || button < 0 || button >= kBetButtons) return false;
    if (m_nBet >= kMaxBet) return false;
    // The maximum button takes whatever there is, so one crown is enough.
    int32_t need = button == BET_MAX ? 1 : kBetAmounts[button];
    return m_nBankroll >= need;
}

void CPokerGame::AddToBet(int32_t a) {
    if (m_nBet + a <= kMaxBet) {
        m_nBet += a;
        m_nBankroll -= a;
    } else {
        // Only the part that still fits under kMaxBet is taken from the bankroll.
        m_nBankroll -= kMaxBet - m_nBet;
        m_nBet = kMaxBet;
    }
}

bool CPokerGame::PressBet(int button) {
    if (BetButtonsFrozen() || !BetEnabled(button)) return false;
    int32_t a = kBetAmounts[button];
    if (button == BET_MAX) a = std::min(m_nBankroll, kMaxBet);
    AddToBet(a);
    m_bDealArmed = true;
    return true;
}

bool CPokerGame::ClearBet() {
    if (!ClearEnabled()) return false;
    m_nBankroll += m_nBet;
    m_nBet = 0;
    m_bDealArmed = false;
    return true;
}

int CPokerGame::DrawCard(const RandFn& rnd) {
    int n;
    for (;;) {
        // The unsigned cast keeps the remainder from going negative, so n is 1 .. kCards. A card
        // already listed is drawn again.
        n = (int)((unsigned)rnd() % kCards) + 1;
        bool used = false;
        for (int i = 0; i < kEntries; ++i)
            if (m_nEntry[i] == n) used = true;
        if (!used) break;
    }
    for (int i = 0; i < kEntries; ++i)
        if (m_nEntry[i] == 0) {
            m_nEntry[i] = n;
            m_bInHand[i] = true;
            break;
        }
    return n;
}

bool CPokerGame::Deal(const RandFn& rnd) {
    if (!m_bDealArmed || m_bInPlay) return false;
    m_bInPlay = true;
    m_bDealArmed = false;
    // Emptying the list puts all the cards back in the deck.
    std::fill(m_nEntry, m_nEntry + kEntries, 0);
    std::fill(m_bInHand, m_bInHand + kEntries, false);
    for (int p = 0; p < kPlaces; ++p) {
        m_bHeld[p] = false;
        m_nPlaceCard[p] = DrawCard(rnd);
    }
    return true;
}

bool CPokerGame::ToggleHold(int place) {
    if (!m_bInPlay || place < 0 || place >= kPlaces) return Held(place);
    m_bHeld[place] = !m_bHeld[place];
    return m_bHeld[place];
}

HandScore CPokerGame::ScoreTable() const {
    HandScore s{HAND_NOTHING, HAND_NOTHING, 0, false};
    for (int p = 0; p < kPlaces; ++p)
        if (m_nPlaceCard[p] == 0) return s;
    s.kind = EvaluateHand(m_nPlaceCard);
    // A kind that pays nothing is shown as nothing: a plain pair in set 305 keeps its kind but not
    // its text.
    s.shown = Multiplier(s.kind) == 0 ? HAND_NOTHING : s.kind;
    s.payout = (int64_t)m_nBet * Multiplier(s.kind);
    s.bankBroken = (int64_t)m_nBankroll + s.payout > kBankLimit;
    return s;
}

DrawEnd CPokerGame::Draw(const RandFn& rnd, HandScore* pScore) {
    if (!m_bInPlay) {
        if (pScore) *pScore = HandScore{HAND_NOTHING, HAND_NOTHING, 0, false};
        return DRAW_GOES_ON;
    }
    m_bInPlay = false;
    ++m_nHandsDrawn;
    for (int p = 0; p < kPlaces; ++p) {
        // A card thrown away stays in m_nEntry and only loses its m_bInHand mark, so it cannot
        // come back in the same hand.
        if (m_bHeld[p]) continue;
        int old = m_nPlaceCard[p];
        m_nPlaceCard[p] = DrawCard(rnd);
        for (int i = 0; i < kEntries; ++i)
            if (m_nEntry[i] == old) m_bInHand[i] = false;
    }
    // Has to come before the bet is cleared, since the payout is the bet times the multiplier. Two
    // pairs in set 306 on a bet of 100 bring 200.
    HandScore s = ScoreTable();
    if (s.bankBroken)
        m_nBankroll = kBankLimit;
    else
        m_nBankroll += (int32_t)s.payout;
    if (pScore) *pScore = s;
    // The bet was on this hand: it is spent whatever follows.
    m_nBet = 0;
    m_bDealArmed = false;
    // The cards of the hand stay readable until the next deal or reset.
    std::fill(m_bHeld, m_bHeld + kPlaces, false);
    // Tested before the hand count, so going broke on the last hand is a loss.
    if (m_bBoard && m_nBankroll == 0) return DRAW_LOST;
    if (m_bBoard && m_nHandsDrawn >= m_nHandsAllowed) return DRAW_ROUNDS_OVER;
    return DRAW_GOES_ON;
}

void CPokerGame::ResetHand(int32_t nNewBankroll) {
    std::fill(m_nEntry, m_nEntry + kEntries, 0);
    std::fill(m_bInHand, m_bInHand + kEntries, false);
    std::fill(m_bHeld, m_bHeld + kPlaces, false);
    std::fill(m_nPlaceCard, m_nPlaceCard + kPlaces, 0);
    m_bDealArmed = false;
    if (nNewBankroll >= 0) {
        m_nBankroll = nNewBankroll;
        m_nBet = 0;
    } else if (!m_bInPlay) {
        // Returns an undealt bet to the bankroll, so it must run before m_nBet is cleared.
        m_nBankroll = FinalBankroll();
        m_nBet = 0;
    }
    // A hand that was in play is gone with its bet.
    if (m_bInPlay) m_nBet = 0;
    m_bInPlay = false;
}

void CPokerGame::SetAmount(int32_t nAmount) {
    // The 0 of a cancelled amount box changes nothing.
    if (nAmount <= 0) return;
    m_nBankroll = m_nStart = nAmount;
}

void CPokerGame::SetPayoffSet(int nSet) {
    // An unknown set, such as the 0 of a cancelled box, keeps the present one; Multiplier relies
    // on m_nSet having a table.
    if (PayoffTable(nSet)) m_nSet = nSet;
}

}  // namespace pkr

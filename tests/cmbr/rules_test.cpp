// The rules of the card patience game, apart from the window.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "patience.h"

namespace {

using namespace cmbr;

// The card number of a rank (0..11) in suit 0: n mod 5 == 0, n mod 12 == rank.
int CardOfRank(int rank, int suit = 0) {
    for (int n = 0; n < kWildRank; ++n)
        if (CardSuit(n) == suit && CardRank(n) == rank) return n;
    return -1;
}
constexpr int kWild1 = 60, kWild2 = 61;

// Hand-laid piles: each card is pushed face up or down in the order given.
struct Table {
    CCard cards[kCardCount];
    CPileSet piles;
    int next = 0;
    CCard* Put(int pile, int number, bool faceDown = false) {
        CCard* c = &cards[next++];
        c->SetNumber(number);
        c->bFaceDown = faceDown ? 1 : 0;
        piles.GetPile(pile)->Push(c);
        return c;
    }
    CPile* Pile(int n) { return piles.GetPile(n); }
};

TEST(CmbrRules, CardsSuitsRanksAndImages) {
    std::set<std::pair<int, int>> pairs;
    for (int n = 0; n < kWildRank; ++n) {
        EXPECT_EQ(FaceImage(n), CardSuit(n) * 12 + CardRank(n));
        pairs.insert({CardSuit(n), CardRank(n)});
    }
    EXPECT_EQ(pairs.size(), 60u);  // each suit-and-rank pair once
    for (int n : {kWild1, kWild2}) {
        EXPECT_EQ(CardSuit(n), kWildSuit);
        EXPECT_EQ(CardRank(n), kWildRank);
        EXPECT_EQ(FaceImage(n), 60);
    }
    EXPECT_EQ(CardSuit(59), 4);
    EXPECT_EQ(CardRank(59), 11);
}

TEST(CmbrRules, PushAndPopKeepTheLinks) {
    Table t;
    CPile* p = t.Pile(1);
    EXPECT_EQ(p->Pop(), nullptr);
    CCard* a = t.Put(1, 3);
    CCard* b = t.Put(1, 4);
    EXPECT_EQ(p->Count(), 2);
    EXPECT_EQ(p->Bottom(), a);
    EXPECT_EQ(p->Top(), b);
    EXPECT_EQ(a->pAbove, b);
    EXPECT_EQ(b->pBelow, a);
    EXPECT_EQ(b->pPile, p);
    EXPECT_EQ(p->Pop(), b);
    EXPECT_EQ(a->pAbove, nullptr);
    EXPECT_EQ(p->Top(), a);
    EXPECT_EQ(p->Pop(), a);
    EXPECT_EQ(p->Count(), 0);
    EXPECT_EQ(p->Top(), nullptr);
    EXPECT_EQ(p->Bottom(), nullptr);
    EXPECT_EQ(t.piles.GetPile(8), nullptr);
    EXPECT_EQ(t.piles.GetPile(-1), nullptr);
}

// The foundation: the card (rank, or -1 for a wild one) on a top (-2 for an
// empty foundation, -1 wild).
TEST(CmbrRules, FoundationChain) {
    struct Case {
        int top;
        std::vector<int> goes;
    };
    const Case cases[] = {
        {-2, {10, 11, -1}},
        {5, {4, 6, 10, 11, -1}},
        {0, {1, 10, 11, -1}},
        {9, {8, 10, 11, -1}},
        {10, {0, 10, 11, -1}},
        {11, {9, 10, 11, -1}},
        {1, {0, 2, 10, 11, -1}},
        {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}},
    };
    for (const Case& c : cases) {
        Table t;
        if (c.top != -2) t.Put(PILE_FOUNDATION, c.top == -1 ? kWild1 : CardOfRank(c.top));
        for (int r = -1; r <= 11; ++r) {
            CCard* card = t.Put(PILE_WASTE, r == -1 ? kWild2 : CardOfRank(r, 1));
            bool expected = std::find(c.goes.begin(), c.goes.end(), r) != c.goes.end();
            EXPECT_EQ(CanPlace(card, t.Pile(PILE_FOUNDATION)), expected) << "top " << c.top << " card " << r;
        }
    }
}

TEST(CmbrRules, TableauTakesEqualRanksByWhereTheCardComesFrom) {
    struct Case {
        const char* what;
        int from;            // the card's pile
        int under;           // what lies under it: 0 nothing, 1 face down, 2 face up
        int targetTop;       // rank on the target, -2 empty, -1 wild
        bool targetDown;
        int card;            // rank, -1 wild
        bool goes;
    };
    const Case cases[] = {
        {"waste card on its rank", PILE_WASTE, 2, 4, false, 4, true},
        {"waste card on another rank", PILE_WASTE, 2, 5, false, 4, false},
        {"waste card on an empty pile", PILE_WASTE, 2, -2, false, 4, true},
        {"waste card on a face-down top", PILE_WASTE, 0, 4, true, 4, false},
        {"tableau card over face down", 2, 1, 4, false, 4, true},
        {"tableau card over nothing", 2, 0, 4, false, 4, true},
        {"tableau card over face up", 2, 2, 4, false, 4, false},
        {"tableau card over face down, empty pile", 2, 1, -2, false, 4, true},
        {"tableau card over nothing, empty pile", 2, 0, -2, false, 4, false},
        {"tableau card over face up, empty pile", 2, 2, -2, false, 4, false},
        {"wild on wild over face up", 2, 2, -1, false, -1, true},
        {"wild from the waste on wild", PILE_WASTE, 2, -1, false, -1, true},
        {"wild on a rank", PILE_WASTE, 0, 4, false, -1, false},
        {"rank on a wild", PILE_WASTE, 0, -1, false, 4, false},
        {"stock card on its rank", PILE_STOCK, 1, 7, false, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        const int target = 1;
        if (c.targetTop != -2) t.Put(target, c.targetTop == -1 ? kWild1 : CardOfRank(c.targetTop), c.targetDown);
        if (c.under) t.Put(c.from, CardOfRank(9, 3), c.under == 1);
        CCard* card = t.Put(c.from, c.card == -1 ? kWild2 : CardOfRank(c.card, 2));
        EXPECT_EQ(CanPlace(card, t.Pile(target)), c.goes);
    }
}

TEST(CmbrRules, NoCardGoesOnItselfTheStockOrTheWaste) {
    Table t;
    CCard* card = t.Put(2, CardOfRank(10));
    EXPECT_FALSE(CanPlace(card, t.Pile(2)));
    EXPECT_FALSE(CanPlace(card, t.Pile(PILE_STOCK)));
    EXPECT_FALSE(CanPlace(card, t.Pile(PILE_WASTE)));
    EXPECT_TRUE(CanPlace(card, t.Pile(PILE_FOUNDATION)));
    EXPECT_FALSE(CanPlace(nullptr, t.Pile(1)));
}

// A table where nothing moves: tableau tops of ranks 1, 3, 5, 7 and an
// empty foundation... then one card added at a time that makes a move.
struct Stuck : Table {
    Stuck() {
        t(1, 1);
        t(2, 3);
        t(3, 5);
        t(4, 7);
        t(5, 2);
    }
    void t(int pile, int rank) {
        Put(pile, CardOfRank(8, 1), true);
        Put(pile, CardOfRank(rank, pile % 5));
    }
};

TEST(CmbrRules, NoMoveLeft) {
    {
        Stuck s;
        EXPECT_TRUE(NoMoveLeft(s.piles));
    }
    {
        // A face-down top is a move.
        Stuck s;
        s.Put(1, CardOfRank(4), true);
        EXPECT_FALSE(NoMoveLeft(s.piles));
    }
    {
        // Two 7s, each over a face-up card: to the foundation only.
        Table t;
        t.Put(1, CardOfRank(8), true);
        t.Put(1, CardOfRank(1));
        t.Put(1, CardOfRank(7, 1));
        t.Put(2, CardOfRank(8, 1), true);
        t.Put(2, CardOfRank(3));
        t.Put(2, CardOfRank(7, 2));
        EXPECT_TRUE(NoMoveLeft(t.piles));
        // Over a face-down card a 7 may go on the other 7.
        t.Pile(2)->Pop();
        t.Pile(2)->Pop();
        t.Put(2, CardOfRank(7, 2));
        EXPECT_FALSE(NoMoveLeft(t.piles));
    }
    {
        // A tableau top that goes on the foundation.
        Stuck s;
        s.Put(PILE_FOUNDATION, CardOfRank(6));
        EXPECT_FALSE(NoMoveLeft(s.piles));  // 5 and 7 on 6
    }
    {
        // Every card on the foundation.
        Table t;
        for (int n = 0; n < kCardCount; ++n) t.Put(PILE_FOUNDATION, n);
        EXPECT_TRUE(NoMoveLeft(t.piles));
    }
}

// The stock walked by turns of three from its top, the waste from its
// bottom: only the cards that a turn would show count. Pile contents are
// listed from the bottom; 10 is the one playable card (on the foundation).
TEST(CmbrRules, NoMoveLeftWalksStockAndWasteByThrees) {
    struct Case {
        int pile;
        std::vector<int> ranks;  // bottom first; 10 marks the playable card
        bool stuck;
    };
    const Case cases[] = {
        // Stock, from the top: the 3rd, 6th, ... and the bottom card count.
        {PILE_STOCK, {0, 0, 0, 10, 0, 0}, false},   // 3rd from the top
        {PILE_STOCK, {0, 0, 0, 10, 0}, true},       // 2nd from the top: passed by
        {PILE_STOCK, {10, 0, 0, 0, 0, 0, 0}, false},  // the bottom card
        {PILE_STOCK, {0, 10}, true},                // the top of two: a turn shows the bottom
        {PILE_STOCK, {10}, false},
        // Waste, from the bottom.
        {PILE_WASTE, {0, 0, 10, 0, 0, 0}, false},   // 3rd from the bottom
        {PILE_WASTE, {0, 10, 0, 0}, true},
        {PILE_WASTE, {0, 0, 0, 0, 0, 10}, false},   // 6th from the bottom (and the top)
        {PILE_WASTE, {0, 0, 0, 0, 10, 0, 0}, true},
        {PILE_WASTE, {0, 0, 0, 0, 0, 0, 10}, false},  // the top
    };
    for (const Case& c : cases) {
        Stuck s;
        int suit = 0;
        for (int r : c.ranks) {
            int rank = r == 10 ? 10 : 6;  // 6 goes nowhere on this table
            s.Put(c.pile, CardOfRank(rank, suit++ % 5), c.pile == PILE_STOCK);
        }
        std::string ranks;
        for (int r : c.ranks) ranks += std::to_string(r) + " ";
        EXPECT_EQ(NoMoveLeft(s.piles), c.stuck) << "pile " << c.pile << ": " << ranks;
    }
}

// ---- whole actions on a dealt table -------------------------------------------------------------

// A deal in slot order: slot n holds card number order[n].
std::vector<int> Identity() {
    std::vector<int> v(kCardCount);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

void Deal(CPatienceGame& g, const std::vector<int>& v) {
    int order[kCardCount];
    for (int n = 0; n < kCardCount; ++n) order[n] = v[size_t(n)];
    g.NewDeal(order);
}

ClickResult ClickAt(CPatienceGame& g, const LayoutRect& r) { return g.Click(r.CenterX(), r.CenterY()); }
ClickResult ClickCard(CPatienceGame& g, const CCard* c) { return g.Click(c->x + 10, c->y + 70); }

TEST(CmbrRules, TheDealAndItsPlaces) {
    CPatienceGame g;
    Deal(g, Identity());
    const CPileSet& p = g.Piles();
    for (int k = 1; k <= 5; ++k) {
        const CPile* pile = p.GetPile(k);
        ASSERT_EQ(pile->Count(), 7);
        EXPECT_EQ(pile->Bottom()->nNumber, 7 * (k - 1));
        for (int i = 0; i < 7; ++i) {
            const CCard* c = pile->At(i);
            EXPECT_EQ(c->bFaceDown, i < 6 ? 1 : 0);
            // A slant of 2 pixels left and down per card.
            EXPECT_EQ(c->x, pile->Rect().left - 2 * i);
            EXPECT_EQ(c->y, pile->Rect().top + 2 * i);
        }
    }
    const CPile* stock = p.GetPile(PILE_STOCK);
    ASSERT_EQ(stock->Count(), 27);
    EXPECT_EQ(stock->Bottom()->nNumber, 35);
    EXPECT_EQ(stock->Top()->nNumber, 61);
    EXPECT_EQ(stock->At(4)->y, 200);
    EXPECT_EQ(stock->At(5)->y, 198);  // 2 pixels up every five cards
    EXPECT_EQ(stock->Top()->y, 200 - 2 * (26 / 5));
    EXPECT_EQ(p.GetPile(PILE_FOUNDATION)->Count(), 0);
    EXPECT_EQ(p.GetPile(PILE_WASTE)->Count(), 0);
    EXPECT_EQ(g.TakeChanges().size(), size_t(kCardCount));
}

TEST(CmbrRules, ShuffleGivesEveryCardOnce) {
    CDeck d;
    unsigned seed = 7;
    d.Shuffle([&seed] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 0x7FFF);
    });
    std::set<int> seen;
    for (int n = 0; n < kCardCount; ++n) seen.insert(d.Slot(n).nNumber);
    EXPECT_EQ(seen.size(), size_t(kCardCount));
}

TEST(CmbrRules, TurnsOfThreeFanOnTheWasteAndComeBack) {
    CPatienceGame g;
    Deal(g, Identity());
    const CPile* waste = g.Piles().GetPile(PILE_WASTE);
    ClickResult r = ClickAt(g, kStock);
    EXPECT_EQ(r.what, CLICK_TURNED);
    EXPECT_EQ(r.nCards, 3);
    ASSERT_EQ(waste->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(waste->At(i)->x, kWaste.left + 20 * i);
        EXPECT_EQ(waste->At(i)->bFaceDown, 0);
    }
    EXPECT_EQ(waste->Top()->nNumber, 59);
    ClickAt(g, kStock);  // the next three cover them at the same places
    for (int i = 3; i < 6; ++i) EXPECT_EQ(waste->At(i)->x, kWaste.left + 20 * (i - 3));

    // A turn of the last cards leaves the stock empty; a click on the empty
    // stock turns the waste back, which cannot be taken back.
    for (int i = 0; i < 7; ++i) ClickAt(g, kStock);
    EXPECT_EQ(g.Piles().GetPile(PILE_STOCK)->Count(), 0);
    EXPECT_EQ(waste->Count(), 27);
    r = ClickAt(g, kStock);
    EXPECT_EQ(r.what, CLICK_WASTE_BACK);
    EXPECT_EQ(r.nCards, 27);
    const CPile* stock = g.Piles().GetPile(PILE_STOCK);
    EXPECT_EQ(stock->Count(), 27);
    EXPECT_EQ(stock->Top()->nNumber, 61);  // the stock's first order again
    EXPECT_EQ(stock->Top()->bFaceDown, 1);
    EXPECT_EQ(ClickAt(g, kUndoArea).what, CLICK_UNDO_NOTHING);
    EXPECT_EQ(stock->Count(), 27);
}

// A stock of exactly two cards: built by a deal whose stock is then turned
// down to two (27 = 8 x 3 + 3; a card taken from the waste makes 26).
TEST(CmbrRules, UndoOfATurnOfTwo) {
    CPatienceGame g;
    std::vector<int> v = Identity();
    std::swap(v[61], v[size_t(CardOfRank(10))]);  // the first turn ends on a 10
    Deal(g, v);
    ClickAt(g, kStock);
    const CPile* waste = g.Piles().GetPile(PILE_WASTE);
    const CPile* stock = g.Piles().GetPile(PILE_STOCK);
    g.Click(waste->Top()->x + 5, waste->Top()->y + 5);
    g.DragTo(kFoundation.CenterX(), kFoundation.CenterY());
    ASSERT_TRUE(g.Drop());
    for (int i = 0; i < 8; ++i) ClickAt(g, kStock);
    ASSERT_EQ(stock->Count(), 0);
    ClickAt(g, kStock);  // the waste (26) back onto the stock
    ASSERT_EQ(stock->Count(), 26);
    for (int i = 0; i < 8; ++i) ClickAt(g, kStock);
    ASSERT_EQ(stock->Count(), 2);
    int wasteBefore = waste->Count();
    std::vector<int> twoOnStock = {stock->Top()->nNumber, stock->Bottom()->nNumber};
    ClickResult r = ClickAt(g, kStock);
    EXPECT_EQ(r.nCards, 2);
    EXPECT_EQ(stock->Count(), 0);
    g.TakeChanges();
    EXPECT_EQ(ClickAt(g, kUndoArea).what, CLICK_UNDONE);
    ASSERT_EQ(stock->Count(), 2);
    EXPECT_EQ(waste->Count(), wasteBefore);
    EXPECT_EQ(stock->Top()->nNumber, twoOnStock[0]);
    EXPECT_EQ(stock->Bottom()->nNumber, twoOnStock[1]);
    EXPECT_EQ(stock->Top()->bFaceDown, 1);
    EXPECT_EQ(stock->Bottom()->bFaceDown, 1);
    EXPECT_EQ(g.TakeChanges().size(), 2u);
    EXPECT_FALSE(g.IsOver());
    EXPECT_EQ(ClickAt(g, kUndoArea).what, CLICK_UNDO_NOTHING);
}

// A card dragged from a waste of one card onto the foundation comes back to
// the waste's left edge.
TEST(CmbrRules, UndoOfAWasteCardOntoAnEmptyWaste) {
    CPatienceGame g;
    std::vector<int> v = Identity();
    // The stock's top three are 10, then two others; move both others away
    // is rank-bound, so make all three foundation cards: 10, 11 and wild.
    std::swap(v[61], v[size_t(CardOfRank(10))]);
    std::swap(v[60], v[size_t(CardOfRank(11))]);
    std::swap(v[59], v[static_cast<size_t>(std::find(v.begin(), v.end(), kWild1) - v.begin())]);
    Deal(g, v);
    ClickAt(g, kStock);
    const CPile* waste = g.Piles().GetPile(PILE_WASTE);
    ASSERT_EQ(waste->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const CCard* top = waste->Top();
        g.Click(top->x + 5, top->y + 5);
        g.DragTo(kFoundation.CenterX(), kFoundation.CenterY());
        ASSERT_TRUE(g.Drop()) << i;
    }
    EXPECT_EQ(waste->Count(), 0);
    EXPECT_EQ(g.Score(), 3);
    EXPECT_EQ(ClickAt(g, kUndoArea).what, CLICK_UNDONE);
    ASSERT_EQ(waste->Count(), 1);
    EXPECT_EQ(waste->Top()->x, kWaste.left);
    EXPECT_EQ(waste->Top()->y, kWaste.top);
    EXPECT_EQ(g.Layout().FanCounter(), 0);
    EXPECT_EQ(g.Score(), 2);
}

// Undo into a fan: the card goes back after the one under it.
TEST(CmbrRules, UndoOfAWasteCardRefansAfterTheCardUnderIt) {
    CPatienceGame g;
    std::vector<int> v = Identity();
    std::swap(v[59], v[size_t(CardOfRank(10))]);  // the third card of the first turn
    Deal(g, v);
    ClickAt(g, kStock);
    const CPile* waste = g.Piles().GetPile(PILE_WASTE);
    ASSERT_EQ(waste->Top()->nRank, 10);
    EXPECT_EQ(waste->Top()->x, kWaste.left + 40);
    g.Click(waste->Top()->x + 50, waste->Top()->y + 5);
    g.DragTo(kFoundation.CenterX(), kFoundation.CenterY());
    ASSERT_TRUE(g.Drop());
    ClickAt(g, kUndoArea);
    EXPECT_EQ(waste->Top()->nRank, 10);
    EXPECT_EQ(waste->Top()->x, kWaste.left + 40);
    EXPECT_EQ(g.Score(), 0);
}

TEST(CmbrRules, FaceUpCardsStepLeftAndDownAndFlippedCardsStayUp) {
    CPatienceGame g;
    std::vector<int> v = Identity();
    // Pile 2's top (slot 13) has the rank of pile 1's top (slot 6).
    int rank = CardRank(v[6]);
    int other = CardOfRank(rank, (CardSuit(v[6]) + 1) % 5);
    std::swap(v[13], v[size_t(other)]);
    Deal(g, v);
    const CPile* p1 = g.Piles().GetPile(1);
    const CPile* p2 = g.Piles().GetPile(2);
    ASSERT_EQ(p1->Top()->nRank, p2->Top()->nRank);
    const CCard* moving = p2->Top();
    EXPECT_EQ(ClickCard(g, moving).what, CLICK_DRAG);
    g.DragTo(p1->Top()->x + 62, p1->Top()->y + 41 + 15);
    ASSERT_TRUE(g.Drop());
    EXPECT_EQ(p1->Top(), moving);
    EXPECT_EQ(moving->x, moving->pBelow->x - 7);
    EXPECT_EQ(moving->y, moving->pBelow->y + 15);
    // Pile 2's new top is face down: a click turns it up.
    ASSERT_EQ(p2->Top()->bFaceDown, 1);
    EXPECT_EQ(ClickCard(g, p2->Top()).what, CLICK_FLIPPED);
    EXPECT_EQ(p2->Top()->bFaceDown, 0);
    // Turning up clears the undo record.
    EXPECT_EQ(ClickAt(g, kUndoArea).what, CLICK_UNDO_NOTHING);
    EXPECT_EQ(p1->Top(), moving);
}

TEST(CmbrRules, UndoOfADropPutsTheCardBackOnItsPile) {
    CPatienceGame g;
    std::vector<int> v = Identity();
    std::swap(v[6], v[size_t(CardOfRank(11))]);
    Deal(g, v);
    const CPile* p1 = g.Piles().GetPile(1);
    const CCard* eleven = p1->Top();
    LayoutPoint at = {eleven->x, eleven->y};
    ClickCard(g, eleven);
    g.DragTo(kFoundation.CenterX(), kFoundation.CenterY());
    ASSERT_TRUE(g.Drop());
    EXPECT_EQ(g.Score(), 1);
    EXPECT_EQ(ClickAt(g, kFoundation).what, CLICK_SCORE);
    EXPECT_EQ(g.Dragged(), nullptr);
    EXPECT_EQ(ClickAt(g, kUndoArea).what, CLICK_UNDONE);
    EXPECT_EQ(p1->Top(), eleven);
    EXPECT_EQ(eleven->x, at.x);
    EXPECT_EQ(eleven->y, at.y);
    EXPECT_EQ(g.Score(), 0);
}

TEST(CmbrRules, ADropThatMeetsNoPileLeavesTheCard) {
    CPatienceGame g;
    Deal(g, Identity());
    const CCard* top = g.Piles().GetPile(3)->Top();
    ClickCard(g, top);
    g.DragTo(320, 100);  // the empty middle of the table
    EXPECT_FALSE(g.Drop());
    EXPECT_EQ(g.Piles().GetPile(3)->Top(), top);
    EXPECT_EQ(g.Dragged(), nullptr);
    // A click on a face-down card of a pile selects its top.
    const CPile* p4 = g.Piles().GetPile(4);
    EXPECT_EQ(g.Click(p4->Bottom()->x + 2, p4->Bottom()->y + 1).what, CLICK_DRAG);
    EXPECT_EQ(g.Dragged(), p4->Top());
}

TEST(CmbrRules, BackChangeReachesEveryFaceDownCard) {
    CPatienceGame g;
    Deal(g, Identity());
    g.TakeChanges();
    EXPECT_FALSE(g.BackChanged(kBackA));
    EXPECT_TRUE(g.BackChanged(kBackB));
    g.SetCardBack(kBackB);
    auto changes = g.TakeChanges();
    EXPECT_EQ(changes.size(), size_t(5 * 6 + 27));
    for (const auto& c : changes) {
        EXPECT_EQ(c.pCard->bFaceDown, 1);
        EXPECT_EQ(c.pCard->Image(g.Layout().Back()), kBackB);
        EXPECT_FALSE(c.bPaint);
    }
    g.SetCardBack(kBackB);
    EXPECT_TRUE(g.TakeChanges().empty());
}

}  // namespace

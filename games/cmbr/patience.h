// The rules of the card patience game, apart from any window: 62 cards (five
// suits of twelve ranks and two wild cards), eight piles, which card goes on
// which pile, the player's actions on the table, the undo record, the test
// that no move is left, and where every card lies on the table. The window
// (cmbr.cpp) keeps one CPatienceGame, feeds it the mouse and shows the cards
// it reports changed; this unit knows nothing of painting or sound, so it is
// tested on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cmbrlayout.h"

constexpr int kCardCount = 62;
constexpr int kPileCount = 8;
constexpr int kWildRank = 60;  // the rank (and face image) of both wild cards
constexpr int kWildSuit = 5;
constexpr int kImageCount = 64;
constexpr int kBackA = 62;  // the two card backs' image numbers
constexpr int kBackB = 63;
constexpr int kTableauDepth = 7;  // cards dealt to each tableau pile

enum : int16_t {
    PILE_FOUNDATION = 0,  // 1..5 are the tableau piles
    PILE_STOCK = 6,
    PILE_WASTE = 7,
};

// The score lines of the boxes: "Score: 16", and at the end of a
// stand-alone game with every card on the foundation "You win! Score: 62".
// The buffer holds 64.
void FormatPatienceScore(char* buffer, int nScore, bool bWin = false);

// Card number n (0..61): suit n mod 5 and rank n mod 12 below 60; 60 and 61
// are the wild cards. The face image is suit x 12 + rank, 60 for a wild card.
int CardSuit(int n);
int CardRank(int n);
int FaceImage(int n);

class CPile;

struct CCard {
    int16_t nNumber = 0;
    int16_t nSuit = 0;
    int16_t nRank = 0;
    CCard* pBelow = nullptr;
    CCard* pAbove = nullptr;
    CPile* pPile = nullptr;
    int16_t bFaceDown = 0;
    int16_t x = 0, y = 0;  // where it was last placed
    // Order of the card's pictures on the table: a higher stamp is a picture
    // made later, which lies above older ones for the hit test.
    uint32_t nStamp = 0;

    void SetNumber(int n);
    bool IsWild() const { return nRank == kWildRank; }
    // The image it shows with this back.
    int Image(int nBack) const { return bFaceDown ? nBack : FaceImage(nNumber); }
    LayoutRect Rect() const { return {x, y, x + cmbr::kCardWidth, y + cmbr::kCardHeight}; }
};

class CPile {
public:
    CPile(int16_t nNumber, const LayoutRect& rect) : m_nNumber(nNumber), m_rect(rect) {}
    int16_t Number() const { return m_nNumber; }
    const LayoutRect& Rect() const { return m_rect; }
    CCard* Top() const { return m_pTop; }
    CCard* Bottom() const { return m_pBottom; }
    int Count() const { return m_nCount; }
    bool IsTableau() const { return m_nNumber >= 1 && m_nNumber <= 5; }

    void Push(CCard* pCard);
    // The former top card, or null for an empty pile.
    CCard* Pop();
    void Clear();
    // The card at a position counted from the bottom (0), or null.
    CCard* At(int nPosition) const;

private:
    int16_t m_nNumber;
    LayoutRect m_rect;
    CCard* m_pTop = nullptr;
    CCard* m_pBottom = nullptr;
    int16_t m_nCount = 0;
};

class CPileSet {
public:
    CPileSet();
    // Null for a number that is not 0..7.
    CPile* GetPile(int n);
    const CPile* GetPile(int n) const;
    void Clear();

private:
    std::vector<CPile> m_piles;
};

class CDeck {
public:
    CDeck();
    CCard& Slot(int n) { return m_cards[n]; }
    const CCard& Slot(int n) const { return m_cards[n]; }
    // The slots get the 62 card numbers in an order drawn from rnd (values
    // 0..32767): each slot draws rnd() mod 62 until it finds a free number.
    void Shuffle(const std::function<int()>& rnd);
    // The slots get these card numbers (a permutation of 0..61).
    void Arrange(const int (&order)[kCardCount]);
    // Slots 0..6 to tableau pile 1, 7..13 to pile 2, ..., 35..61 to the stock.
    void DealTo(CPileSet& piles);
    CCard* FindCard(int nNumber);

private:
    CCard m_cards[kCardCount];
};

// TRUE when the card may be put on the pile, judged from where it lies now.
bool CanPlace(const CCard* pCard, const CPile* pPile);
// TRUE when the game is over: all cards on the foundation, or no move left,
// counting the stock and the waste as they would come up, turn by turn.
bool NoMoveLeft(const CPileSet& piles);

// Where the cards lie, the order of their pictures, and the cards whose
// pictures the window must show again.
class CTableLayout {
public:
    struct Change {
        CCard* pCard;
        bool bPaint;  // paint it at its place now (else only position it)
    };

    int Back() const { return m_nBack; }
    int FanCounter() const { return m_nFan; }
    void SetFanCounter(int n) { m_nFan = (int16_t)n; }

    // Face-down cards and the tops of the tableau piles face up, placed.
    void LayOutDeal(CPileSet& piles);
    // The card's place by its pile's rule; position -1 is the top.
    void PlaceCard(CCard* pCard, int nPosition = -1);
    // Paints the card at its place as it is.
    void PaintCard(CCard* pCard) { Note(pCard, true); }
    // Turns the card over (a new picture).
    void FlipCard(CCard* pCard);
    bool BackDiffers(int nBack) const { return nBack != m_nBack; }
    // Every face-down card gets the new back (positioned, not painted).
    void ChangeBack(CPileSet& piles, int nBack);
    // The top card of the pile whose card's picture, the latest made first,
    // holds the point; null when none does.
    CCard* HitTest(const CPileSet& piles, int x, int y) const;

    // The cards changed since the last call, in the order of the changes.
    std::vector<Change> TakeChanges();

private:
    void Restamp(CCard* pCard) { pCard->nStamp = ++m_nStamp; }
    void Note(CCard* pCard, bool bPaint) { m_changes.push_back({pCard, bPaint}); }

    int16_t m_nFan = 0;
    int16_t m_nBack = kBackA;
    uint32_t m_nStamp = 0;
    std::vector<Change> m_changes;
};

// The undo record: the last drop or the last turn of the stock.
class CLastMove {
public:
    CLastMove() { Clear(); }
    void RecordMove(CPile* pSource, CCard* pCard);
    void RecordTurn(int nCount);
    void Clear();
    // Takes the last move back; TRUE when something was taken back.
    bool Undo(CPileSet& piles, CTableLayout& layout);

    CPile* Source() const { return m_pSource; }
    CCard* Card() const { return m_pCard; }
    int Turned() const { return m_nTurned; }

private:
    CPile* m_pSource;
    CCard* m_pCard;
    int16_t m_nTurned;
};

// How a game ended at its last end test.
enum EndOutcome {
    END_NONE = 0,  // not over
    END_WON = 1,   // all 62 cards on the foundation
    END_LOST = 2,  // no move left
};

// What a click on the table did (the window plays the sounds and boxes).
enum ClickOutcome {
    CLICK_NOTHING = 0,
    CLICK_UNDONE,         // the last move was taken back
    CLICK_UNDO_NOTHING,   // the undo area with nothing to take back
    CLICK_WASTE_BACK,     // the waste turned back onto the empty stock
    CLICK_DRAG,           // a card is picked up
    CLICK_SCORE,          // the foundation: the score box
    CLICK_TURNED,         // cards turned from the stock
    CLICK_FLIPPED,        // a tableau card turned face up
};

struct ClickResult {
    ClickOutcome what = CLICK_NOTHING;
    int nCards = 0;  // cards turned from the stock or back from the waste
    EndOutcome end = END_NONE;  // the end test's answer when it ran
};

class CPatienceGame {
public:
    CPatienceGame();

    // A new shuffled deal; every card is reported changed.
    void NewDeal(const std::function<int()>& rnd);
    // A deal in this order of card numbers (tests).
    void NewDeal(const int (&order)[kCardCount]);

    ClickResult Click(int x, int y);
    // The same as a click (the window waits for the undo sound).
    ClickResult DoubleClick(int x, int y) { return Click(x, y); }
    // The dragged card follows the mouse.
    void DragTo(int x, int y);
    // The left button's release while a card is dragged: TRUE when the card
    // moved. The end test runs when the stock is empty (its answer in pEnd).
    bool Drop(EndOutcome* pEnd = nullptr);
    // The game-over flag from NoMoveLeft, and the won flag.
    EndOutcome TestEnd();

    int Score() const { return m_piles.GetPile(PILE_FOUNDATION)->Count(); }
    bool IsOver() const { return m_bOver; }
    bool IsWon() const { return m_bWon; }
    CCard* Dragged() const { return m_pDragged; }
    // Where the dragged card's picture is (its top-left corner).
    LayoutPoint DragPosition() const { return m_dragAt; }

    bool BackChanged(int nBack) const { return m_layout.BackDiffers(nBack); }
    void SetCardBack(int nBack) { m_layout.ChangeBack(m_piles, nBack); }

    const CPileSet& Piles() const { return m_piles; }
    const CTableLayout& Layout() const { return m_layout; }
    const CLastMove& LastMove() const { return m_lastMove; }
    std::vector<CTableLayout::Change> TakeChanges() { return m_layout.TakeChanges(); }

private:
    void Dealt();

    CDeck m_deck;
    CPileSet m_piles;
    CLastMove m_lastMove;
    CTableLayout m_layout;
    CCard* m_pDragged = nullptr;
    LayoutPoint m_dragAt = {0, 0};
    bool m_bOver = false;
    bool m_bWon = false;
};

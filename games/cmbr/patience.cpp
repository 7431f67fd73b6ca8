// The card patience game's rules: cards, piles, placing, the player's
// actions, the undo record, the end test and the cards' places.
#include "patience.h"

#include <algorithm>
#include <cstdio>

using namespace cmbr;

// Holds the rules and the state of the card game: dealing, placing, clicks and drags, one step of
// undo and the end test. The deck holds the cards, and the piles are chains of pointers inside
// them, so a card must leave its pile by Pop() before Push() puts it on another. A drag runs from
// Click() through DragTo() to Drop(), where CanPlace() decides and the layout then sets the card's
// place. Each step that alters the piles replaces or clears the undo record. NoMoveLeft() is asked
// once the stock is empty.
void FormatPatienceScore(char* buffer, int nScore, bool bWin) {
    // At most 64 bytes are written, the closing zero included, so the caller's buffer must have
    // that size.
    std::snprintf(buffer, 64, bWin ? "You win! Score: %d" : "Score: %d", nScore);
}

// The remainders by 5 and by 12 have no common factor, so sixty numbers in a row give each pair of
// suit and rank once. Number 37 is suit 2, rank 1, and face image 2 * 12 + 1 = 25.
int CardSuit(int n) { return n >= kWildRank ? kWildSuit : n % 5; }
int CardRank(int n) { return n >= kWildRank ? kWildRank : n % 12; }
int FaceImage(int n) { return n >= kWildRank ? kWildRank : CardSuit(n) * 12 + CardRank(n); }

// Resets the whole card first, links and position included, so it must not be called on a card
// that is still part of a pile in use.
void CCard::SetNumber(int n) {
    *this = CCard();
    nNumber = (int16_t)n;
    nSuit = (int16_t)CardSuit(n);
    nRank = (int16_t)CardRank(n);
}

// ---- piles --------------------------------------------------------------------------------------

void CPile::Push(CCard* pCard) {
    // The card's old links are overwritten without a look at its former pile, which would keep
    // pointing to it if the caller had not popped it.
    pCard->pBelow = m_pTop;
    pCard->pAbove = nullptr;
    pCard->pPile = this;
    if (m_pTop) m_pTop->pAbove = pCard;
    m_pTop = pCard;
    if (!m_pBottom) m_pBottom = pCard;
    ++m_nCount;
}

// Takes off the top card, or gives null on an empty pile. The popped card keeps its old pPile and
// pBelow until the next Push().
CCard* CPile::Pop() {
    CCard* pCard = m_pTop;
    if (!pCard) return nullptr;
    m_pTop = pCard->pBelow;
    if (m_pTop) {
        m_pTop->pAbove = nullptr;
        --m_nCount;
    } else {
        // The last card is gone, so the bottom pointer has to be reset as well; Push() sets it
        // only when it is null.
        Clear();
    }
    return pCard;
}

// Forgets the cards without touching their links; DealTo() sets those anew as it pushes each card.
void CPile::Clear() {
    m_pTop = m_pBottom = nullptr;
    m_nCount = 0;
}

// Counts from the bottom, starting at 0. A negative position or one past the top gives null.
CCard* CPile::At(int nPosition) const {
    CCard* p = m_pBottom;
    for (int i = 0; p && i < nPosition; ++i) p = p->pAbove;
    return nPosition >= 0 ? p : nullptr;
}

// GetPile() uses the pile's number as an index, so the order here must match the numbers:
// foundation 0, tableau 1 to 5, then stock and waste. Cards point at their pile, so the vector
// must not grow later.
CPileSet::CPileSet() {
    m_piles.reserve(kPileCount);
    m_piles.emplace_back(PILE_FOUNDATION, kFoundation);
    for (int k = 1; k <= 5; ++k) m_piles.emplace_back((int16_t)k, TableauRect(k));
    m_piles.emplace_back(PILE_STOCK, kStock);
    m_piles.emplace_back(PILE_WASTE, kWaste);
}

CPile* CPileSet::GetPile(int n) { return n >= 0 && n < kPileCount ? &m_piles[size_t(n)] : nullptr; }
const CPile* CPileSet::GetPile(int n) const { return n >= 0 && n < kPileCount ? &m_piles[size_t(n)] : nullptr; }

void CPileSet::Clear() {
    for (CPile& p : m_piles) p.Clear();
}

// ---- the deck -----------------------------------------------------------------------------------

CDeck::CDeck() {
    for (int n = 0; n < kCardCount; ++n) m_cards[n].SetNumber(n);
}

// Draws numbers until one turns up that is not taken yet, so each number is dealt once. The source
// must be able to reach every remainder, or the loop would not end.
void CDeck::Shuffle(const std::function<int()>& rnd) {
    bool taken[kCardCount] = {};
    for (CCard& card : m_cards) {
        int r;
        do {
            r = rnd() % kCardCount;
        } while (r < 0 || taken[r]);
        taken[r] = true;
        card.SetNumber(r);
    }
}

void CDeck::Arrange(const int (&order)[kCardCount]) {
    for (int n = 0; n < kCardCount; ++n) m_cards[n].SetNumber(order[n]);
}

// Fills the tableau piles one after another, kTableauDepth cards each, and puts the rest on the
// stock. The last card pushed to a pile is its top.
void CDeck::DealTo(CPileSet& piles) {
    piles.Clear();
    for (int n = 0; n < kCardCount; ++n) {
        int nPile = n < 5 * kTableauDepth ? 1 + n / kTableauDepth : PILE_STOCK;
        piles.GetPile(nPile)->Push(&m_cards[n]);
    }
}

CCard* CDeck::FindCard(int nNumber) {
    for (CCard& card : m_cards)
        if (card.nNumber == nNumber) return &card;
    return nullptr;
}

// ---- placing ------------------------------------------------------------------------------------

namespace {

// Ranks 10, 11 and wild go on anything, even an empty foundation, which takes nothing else. A top
// of 4 also takes 3 and 5, but there is no step around the ends: on 0 goes 1, on 9 goes 8, and 10
// and 11 take 0 and 9.
bool FoundationTakes(int r, const CCard* pTop) {
    if (r == 10 || r == 11 || r == kWildRank) return true;
    if (!pTop) return false;
    int t = pTop->nRank;
    if (t == kWildRank) return true;
    if (t == 10) return r == 0;
    if (t == 11) return r == 9;
    if (t == 0) return r == 1;
    if (t == 9) return r == 8;
    return r == t - 1 || r == t + 1;
}

}  // namespace

// Judges only by rank, pile and the card beneath, and changes nothing. Null arguments give false,
// so callers may pass the top of an empty pile.
bool CanPlace(const CCard* pCard, const CPile* pPile) {
    if (!pCard || !pPile) return false;
    int nTarget = pPile->Number();
    if (nTarget == PILE_STOCK || nTarget == PILE_WASTE) return false;
    if (nTarget == PILE_FOUNDATION) return FoundationTakes(pCard->nRank, pPile->Top());

    const CPile* pFrom = pCard->pPile;
    bool bFromWaste = pFrom && pFrom->Number() == PILE_WASTE;
    const CCard* pUnder = pCard->pBelow;
    const CCard* pTop = pPile->Top();
    if (!pTop) {
        // An empty tableau pile takes any waste card. A tableau card may move there only if that
        // uncovers a face-down card; a lone card would merely swap one empty pile for another.
        if (bFromWaste) return true;
        return pFrom && pFrom->IsTableau() && pUnder && pUnder->bFaceDown;
    }
    if (pTop == pCard || pTop->bFaceDown) return false;
    if (pCard->IsWild() && pTop->IsWild()) return true;
    if (pCard->nRank != pTop->nRank) return false;
    // Between tableau piles a card moves only if nothing or a face-down card lies beneath it, so a
    // card already put on a face-up one can leave just for the foundation. Waste cards are free of
    // this.
    return bFromWaste || !pUnder || pUnder->bFaceDown;
}

namespace {

// A card that would go on the foundation or on any tableau pile.
bool HasPlace(const CCard* pCard, const CPileSet& piles) {
    for (int n = 0; n <= 5; ++n)
        if (CanPlace(pCard, piles.GetPile(n))) return true;
    return false;
}

// The cards of a pile walked by turns of three from one end: the third,
// every third after it, and the last.
template <class Next>
bool AnyTurnPlayable(const CCard* pFirst, Next next, const CPileSet& piles) {
    int i = 0;
    for (const CCard* p = pFirst; p; p = next(p), ++i) {
        bool bLast = next(p) == nullptr;
        if ((i % 3 == 2 || bLast) && HasPlace(p, piles)) return true;
    }
    return false;
}

}  // namespace

// True when the foundation is full or nothing can be played. It tries the tableau tops against
// each other, then against the foundation, then the cards that turning by threes would bring up.
bool NoMoveLeft(const CPileSet& piles) {
    if (piles.GetPile(PILE_FOUNDATION)->Count() == kCardCount) return true;
    for (int k = 1; k <= 5; ++k) {
        const CCard* pTop = piles.GetPile(k)->Top();
        if (!pTop) continue;
        // A face-down top can still be turned over, which counts as a move.
        if (pTop->bFaceDown) return false;
        for (int j = 1; j <= 5; ++j)
            if (j != k && CanPlace(pTop, piles.GetPile(j))) return false;
    }
    for (int k = 1; k <= 5; ++k)
        if (CanPlace(piles.GetPile(k)->Top(), piles.GetPile(PILE_FOUNDATION))) return false;
    if (AnyTurnPlayable(piles.GetPile(PILE_STOCK)->Top(), [](const CCard* p) { return p->pBelow; }, piles))
        return false;
    // The waste is walked from the bottom because turning it back puts its bottom card on top of
    // the stock, first to be dealt again. With 7 cards, those at positions 2, 5 and 6 come up.
    if (AnyTurnPlayable(piles.GetPile(PILE_WASTE)->Bottom(), [](const CCard* p) { return p->pAbove; }, piles))
        return false;
    return true;
}

// ---- the table ----------------------------------------------------------------------------------

void CTableLayout::LayOutDeal(CPileSet& piles) {
    // Goes row by row across the five piles, so lower cards are handled before those above them: n
    // = 7 is the second card of pile 3. Only the top card of each pile lies face up.
    for (int n = 0; n < 5 * kTableauDepth; ++n) {
        CPile* pPile = piles.GetPile(n % 5 + 1);
        CCard* pCard = pPile->At(n / 5);
        if (!pCard) continue;
        pCard->bFaceDown = pCard == pPile->Top() ? 0 : 1;
        Restamp(pCard);
        PlaceCard(pCard, n / 5);
    }
    CPile* pStock = piles.GetPile(PILE_STOCK);
    int nPosition = 0;
    for (CCard* p = pStock->Bottom(); p; p = p->pAbove) {
        p->bFaceDown = 1;
        Restamp(p);
        PlaceCard(p, nPosition++);
    }
}

// Sets a card's position from its pile, so the card must be pushed first. A negative nPosition
// stands for the top of the pile.
void CTableLayout::PlaceCard(CCard* pCard, int nPosition) {
    CPile* pPile = pCard->pPile;
    if (!pPile) return;
    if (nPosition < 0) nPosition = pPile->Count() - 1;
    const LayoutRect& r = pPile->Rect();
    if (pPile->Number() == PILE_WASTE) {
        if (pCard == pPile->Bottom()) m_nFan = 0;
        // The waste fans out in three steps of 0, 20 and 40 pixels and then starts over; its
        // bottom card restarts the count.
        pCard->x = (int16_t)(r.left + 20 * (m_nFan % 3));
        pCard->y = (int16_t)r.top;
        ++m_nFan;
    } else if (pPile->IsTableau()) {
        const CCard* pUnder = pCard->pBelow;
        // On a face-up card the new one shifts 7 left and 15 down, so the rank beneath stays
        // visible. Otherwise the steps are 2 pixels: position 2 lies 4 left and 4 down.
        if (pUnder && !pUnder->bFaceDown) {
            pCard->x = (int16_t)(pUnder->x - 7);
            pCard->y = (int16_t)(pUnder->y + 15);
        } else {
            pCard->x = (int16_t)(r.left - 2 * nPosition);
            pCard->y = (int16_t)(r.top + 2 * nPosition);
        }
    } else {
        pCard->x = (int16_t)r.left;
        // Stock and foundation rise 2 pixels for every five cards, so position 12 lies 4 pixels
        // higher.
        pCard->y = (int16_t)(r.top - 2 * (nPosition / 5));
    }
    Note(pCard, true);
}

// Turns the card but notes no change, so callers follow it with PlaceCard() or PaintCard().
void CTableLayout::FlipCard(CCard* pCard) {
    pCard->bFaceDown = pCard->bFaceDown ? 0 : 1;
    Restamp(pCard);
}

void CTableLayout::ChangeBack(CPileSet& piles, int nBack) {
    if (nBack == m_nBack) return;
    m_nBack = (int16_t)nBack;
    for (int n = 0; n < kPileCount; ++n)
        for (CCard* p = piles.GetPile(n)->Bottom(); p; p = p->pAbove) {
            if (!p->bFaceDown) continue;
            Restamp(p);
            Note(p, false);
        }
}

// The card with the highest stamp under the point decides the pile, yet the pile's top card is
// returned. A click on a covered card therefore takes hold of the one on top.
CCard* CTableLayout::HitTest(const CPileSet& piles, int x, int y) const {
    const CCard* pBest = nullptr;
    for (int n = 0; n < kPileCount; ++n)
        for (const CCard* p = piles.GetPile(n)->Bottom(); p; p = p->pAbove)
            if (p->Rect().Contains(x, y) && (!pBest || p->nStamp > pBest->nStamp)) pBest = p;
    return pBest ? pBest->pPile->Top() : nullptr;
}

std::vector<CTableLayout::Change> CTableLayout::TakeChanges() {
    std::vector<Change> out;
    // The swap leaves the list empty, so each change is handed out once.
    out.swap(m_changes);
    return out;
}

// ---- the undo record ----------------------------------------------------------------------------

void CLastMove::RecordMove(CPile* pSource, CCard* pCard) {
    m_pSource = pSource;
    m_pCard = pCard;
    // -1 marks the record as a move; zero or more is a count of turned cards.
    m_nTurned = -1;
}

void CLastMove::RecordTurn(int nCount) {
    m_pSource = nullptr;
    m_pCard = nullptr;
    m_nTurned = (int16_t)nCount;
}

void CLastMove::Clear() {
    m_pSource = nullptr;
    m_pCard = nullptr;
    m_nTurned = -1;
}

// Takes back the last move or turn and then clears the record, so it works for one step only. It
// returns false, with nothing changed, when there is no step to take back.
bool CLastMove::Undo(CPileSet& piles, CTableLayout& layout) {
    if (m_nTurned < 0) {
        if (!m_pSource || !m_pCard || !m_pCard->pPile) return false;
        // Pop() takes the top card, and that is the moved one, because any later change to the
        // piles would have replaced the record.
        m_pCard->pPile->Pop();
        m_pSource->Push(m_pCard);
        if (m_pSource->Number() == PILE_WASTE) {
            // The card goes back into the fan after the card now under it;
            // on an otherwise empty waste it lies at the waste's left edge.
            const CCard* pUnder = m_pCard->pBelow;
            int nFan = 0;
            // The slot follows from the card beneath: one at the left edge gives slot 1, one 20
            // pixels further gives slot 2, anything else slot 0.
            if (pUnder && pUnder->x == m_pSource->Rect().left) nFan = 1;
            else if (pUnder && pUnder->x == m_pSource->Rect().left + 20) nFan = 2;
            layout.SetFanCounter(nFan);
            layout.PlaceCard(m_pCard);
            // Back to 0, so that the next turn starts its fan at the left edge.
            layout.SetFanCounter(0);
        } else {
            layout.PlaceCard(m_pCard);
        }
    } else {
        CPile* pWaste = piles.GetPile(PILE_WASTE);
        CPile* pStock = piles.GetPile(PILE_STOCK);
        // Popping the waste in reverse restores the stock's order. The fan counter steps back with
        // each card, so turning again uses the same slots.
        for (int i = 0; i < m_nTurned; ++i) {
            CCard* pCard = pWaste->Pop();
            if (!pCard) break;
            pStock->Push(pCard);
            layout.FlipCard(pCard);
            layout.PlaceCard(pCard);
            layout.SetFanCounter(layout.FanCounter() - 1);
        }
    }
    Clear();
    return true;
}

// ---- the game -----------------------------------------------------------------------------------

CPatienceGame::CPatienceGame() { m_piles.Clear(); }

void CPatienceGame::NewDeal(const std::function<int()>& rnd) {
    m_deck.Shuffle(rnd);
    Dealt();
}

void CPatienceGame::NewDeal(const int (&order)[kCardCount]) {
    m_deck.Arrange(order);
    Dealt();
}

void CPatienceGame::Dealt() {
    m_deck.DealTo(m_piles);
    m_layout.LayOutDeal(m_piles);
    m_lastMove.Clear();
    m_pDragged = nullptr;
    m_bOver = false;
}

ClickResult CPatienceGame::Click(int x, int y) {
    ClickResult result;
    // Undo is tested before the end of the game, so a finished game can be taken up again with it.
    if (kUndoArea.Contains(x, y)) {
        if (m_lastMove.Undo(m_piles, m_layout)) {
            result.what = CLICK_UNDONE;
            m_bOver = false;
        } else {
            result.what = CLICK_UNDO_NOTHING;
        }
        return result;
    }
    if (m_bOver) return result;

    CCard* pCard = m_layout.HitTest(m_piles, x, y);
    m_pDragged = pCard;
    if (!pCard) {
        CPile* pStock = m_piles.GetPile(PILE_STOCK);
        if (kStock.Contains(x, y) && pStock->Count() == 0) {
            CPile* pWaste = m_piles.GetPile(PILE_WASTE);
            // Only an empty stock gets here. Popping the waste puts its first card on top of the
            // stock, so the next round comes in the same order; clearing the record means this
            // step cannot be undone.
            while (CCard* p = pWaste->Pop()) {
                pStock->Push(p);
                if (!p->bFaceDown) m_layout.FlipCard(p);
                m_layout.PlaceCard(p);
                ++result.nCards;
            }
            m_lastMove.Clear();
            result.what = CLICK_WASTE_BACK;
        }
        return result;
    }
    // The drag starts at the card's own place, so Drop() without any DragTo() tests it there.
    m_dragAt = {pCard->x, pCard->y};
    switch (pCard->pPile->Number()) {
    case PILE_WASTE:
        result.what = CLICK_DRAG;
        return result;
    case PILE_FOUNDATION:
        m_pDragged = nullptr;
        result.what = CLICK_SCORE;
        return result;
    case PILE_STOCK: {
        m_pDragged = nullptr;
        CPile* pStock = pCard->pPile;
        CPile* pWaste = m_piles.GetPile(PILE_WASTE);
        int n = 0;
        // Turns up to three cards, fewer if the stock runs out, and the last one turned lies on
        // top of the waste.
        for (; n < 3; ++n) {
            CCard* p = pStock->Pop();
            if (!p) break;
            m_layout.FlipCard(p);
            pWaste->Push(p);
            m_layout.PlaceCard(p);
        }
        result.what = CLICK_TURNED;
        result.nCards = n;
        if (pStock->Count() == 0) result.end = TestEnd();
        m_lastMove.RecordTurn(n);
        return result;
    }
    default:
        // Turning over a tableau card clears the record, so no earlier move can be undone past it.
        if (pCard->bFaceDown) {
            m_pDragged = nullptr;
            m_layout.FlipCard(pCard);
            m_layout.PaintCard(pCard);
            m_lastMove.Clear();
            result.what = CLICK_FLIPPED;
        } else {
            result.what = CLICK_DRAG;
        }
        return result;
    }
}

void CPatienceGame::DragTo(int x, int y) {
    if (m_pDragged) m_dragAt = {x - kGrabOffset.x, y - kGrabOffset.y};
}

bool CPatienceGame::Drop(EndOutcome* pEnd) {
    if (pEnd) *pEnd = END_NONE;
    CCard* pCard = m_pDragged;
    if (!pCard) return false;
    // The dragged rectangle is kept apart from the card's x and y, which stay as they were so that
    // a refused card can be painted back there.
    const LayoutRect dragged = {m_dragAt.x, m_dragAt.y, m_dragAt.x + kCardWidth, m_dragAt.y + kCardHeight};
    bool bMoved = false;
    for (int n = 0; n < kPileCount; ++n) {
        CPile* pPile = m_piles.GetPile(n);
        // In its own pile the dragged card is the top itself, so the one beneath it stands in as
        // the target. An empty pile is met by its place on the table.
        const CCard* pTarget = pPile == pCard->pPile ? pCard->pBelow : pPile->Top();
        LayoutRect r = pTarget ? pTarget->Rect() : pPile->Rect();
        r = {r.left - 5, r.top - 5, r.right + 5, r.bottom + 5};
        bool bMeets = std::max(r.left, dragged.left) < std::min(r.right, dragged.right) &&
                      std::max(r.top, dragged.top) < std::min(r.bottom, dragged.bottom);
        if (!bMeets || !CanPlace(pCard, pPile)) continue;
        // The record must be made before Push(), which overwrites the card's pPile.
        m_lastMove.RecordMove(pCard->pPile, pCard);
        pCard->pPile->Pop();
        pPile->Push(pCard);
        bMoved = true;
    }
    if (bMoved)
        m_layout.PlaceCard(pCard);
    else
        m_layout.PaintCard(pCard);
    m_pDragged = nullptr;
    if (m_piles.GetPile(PILE_STOCK)->Count() == 0) {
        EndOutcome end = TestEnd();
        if (pEnd) *pEnd = end;
    }
    return bMoved;
}

// A game without moves is won if all cards are scored, otherwise lost. The won flag is set only
// when the game is over.
EndOutcome CPatienceGame::TestEnd() {
    m_bOver = NoMoveLeft(m_piles);
    if (!m_bOver) return END_NONE;
    m_bWon = Score() == kCardCount;
    return m_bWon ? END_WON : END_LOST;
}

// A saved game's slot to bytes and back, and the checks a slot passes before
// a game is taken from it.
#include "saveslot.h"

#include <cstring>
#include <type_traits>

namespace {

// One walker for both directions, so the writer and the reader can never
// disagree on an offset.
template <bool Writing>
class Walker {
public:
    using Bytes = std::conditional_t<Writing, uint8_t*, const uint8_t*>;
    Walker(Bytes p, int at) : p_(p), at_(at) {}

    // Stores the low byte first whatever the machine's own order: 0x0102 becomes 02 01.
    void i16(int16_t& v) {
        if constexpr (Writing) {
            p_[at_] = (uint8_t)(v & 0xFF);
            p_[at_ + 1] = (uint8_t)((uint16_t)v >> 8);
        } else {
            v = (int16_t)(uint16_t)(p_[at_] | (p_[at_ + 1] << 8));
        }
        at_ += 2;
    }
    // Goes through a signed copy and back, which keeps all 16 bits; when writing, the field gets
    // its own value again.
    void u16(uint16_t& v) {
        int16_t s = (int16_t)v;
        i16(s);
        v = (uint16_t)s;
    }
    void i32(int32_t& v) {
        if constexpr (Writing) {
            uint32_t u = (uint32_t)v;
            for (int i = 0; i < 4; ++i) p_[at_ + i] = (uint8_t)(u >> (8 * i));
        } else {
            // Assembled unsigned, because shifting a high byte into the sign bit of a signed int
            // would be unreliable.
            uint32_t u = 0;
            for (int i = 0; i < 4; ++i) u |= (uint32_t)p_[at_ + i] << (8 * i);
            v = (int32_t)u;
        }
        at_ += 4;
    }
    // The length comes from the array's declaration, so resizing a field moves every offset after
    // it.
    template <int N>
    void list(int16_t (&a)[N]) {
        for (int16_t& v : a) i16(v);
    }
    void text(char (&s)[SLOT_TEXT_SIZE]) {
        if constexpr (Writing)
            std::memcpy(p_ + at_, s, SLOT_TEXT_SIZE);
        else
            std::memcpy(s, p_ + at_, SLOT_TEXT_SIZE);
        at_ += SLOT_TEXT_SIZE;
    }
    // Reserved bytes are written as zero, so the output never depends on what the buffer held
    // before; the reader steps over them unseen.
    void skip(int n) {
        if constexpr (Writing) std::memset(p_ + at_, 0, (size_t)n);
        at_ += n;
    }
    int at() const { return at_; }

private:
    Bytes p_;
    int at_;
};

// The order of these calls is the stored layout: inserting, removing or swapping one shifts or
// exchanges fields in saves already written. The comma operator guarantees left to right
// evaluation, so several fields may share a line.
template <bool W, class Hero>
void walk_hero(Walker<W>& w, Hero& h) {
    w.i16(h.bMyTurn), w.i16(h.bComputer), w.i16(h.bHasGoalItems), w.i16(h.nSector), w.i16(h.nNode), w.i16(h.nSkill);
    w.i16(h.nCluesGiven), w.i16(h.nClueCount), w.list(h.anClues);
    w.i16(h.nGiverCluesGiven), w.i16(h.nGiverClueCount), w.list(h.anGiverClues);
    w.i16(h.nItemCount), w.list(h.anItems);
    w.i16(h.nCrownsNeeded), w.list(h.anPendingGivers);
    w.list(h.anRecentGames);
    w.i16(h.nSpare), w.i16(h.nTravel), w.i16(h.nFerryTries), w.i16(h.nMovesLeft), w.i16(h.nTurns);
    w.i32(h.lCrowns);
    for (auto& n : h.notes) w.i16(n.bLinked), w.i16(n.nClue), w.i16(n.nPlace), w.i16(n.nPerson);
    for (auto& inv : h.inventories) {
        w.text(inv.szName);
        w.list(inv.anIds);
        w.i16(inv.nCount);
    }
    w.skip(20);
}

// Runs header, description, both heroes, then the game-wide fields. A new field can take its bytes
// out of a skip without moving the rest: one more i16 before the skip of 80 would make it 78.
template <bool W, class Slot>
void walk_slot(Walker<W>& w, Slot& s) {
    w.u16(s.wMagic), w.i16(s.nVersion), w.i16(s.nSize), w.i16(s.bInUse);
    w.text(s.szDescription);
    for (auto& h : s.heroes) walk_hero(w, h);
    w.list(s.abEventDone);
    w.i16(s.nGameLength), w.i16(s.nGoalLocation);
    w.skip(80);
    w.i16(s.bEffectsOn), w.i16(s.bMusicOn), w.i16(s.nMapScrolling), w.i16(s.bGoalItemsFree);
}

// The search stops at the array's end, so it is usable on text that has no terminator.
bool terminated(const char (&s)[SLOT_TEXT_SIZE]) { return std::memchr(s, 0, SLOT_TEXT_SIZE) != nullptr; }

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Relies on nCount as its loop bound, so the count must have been range checked first.
bool holds(const SlotInventory& inv, int id) {
    for (int i = 0; i < inv.nCount; ++i)
        if (inv.anIds[i] == id) return true;
    return false;
}

// Counts are checked before anything uses them as an index limit. The number given may not exceed
// the number held: with nClueCount 5, nCluesGiven may be 0 to 5.
bool hero_sound(const SlotHero& h, int hero) {
    if (!in(h.nClueCount, 0, SLOT_LIST_LENGTH) || !in(h.nCluesGiven, 0, h.nClueCount)) return false;
    if (!in(h.nGiverClueCount, 0, SLOT_LIST_LENGTH) || !in(h.nGiverCluesGiven, 0, h.nGiverClueCount)) return false;
    if (!in(h.nItemCount, 0, SLOT_LIST_LENGTH)) return false;
    if (!in(h.nSkill, 0, 2)) return false;
    // Zero is accepted beside the range, as is -1 for the person and place of a note below.
    if (h.nTravel != 0 && !in(h.nTravel, 410, 419)) return false;
    for (const SlotNote& n : h.notes) {
        if (!in(n.nClue, -1, 10)) return false;
        if (n.nPerson != -1 && !in(n.nPerson, 8, 25)) return false;
        if (n.nPlace != -1 && !in(n.nPlace, 26, 36)) return false;
    }
    for (const SlotInventory& inv : h.inventories) {
        if (!terminated(inv.szName) || !in(inv.nCount, 0, SLOT_INVENTORY_IDS)) return false;
        for (int i = 0; i < inv.nCount; ++i)
            if (!in(inv.anIds[i], 200, 233)) return false;
    }
    // The loop above has already checked this inventory's count. Both heroes must carry 206; the
    // first also needs 216 and the second 224, so an empty backpack fails the slot.
    const SlotInventory& pack = h.inventories[SLOT_BACKPACK];
    return holds(pack, 206) && holds(pack, hero == 0 ? 216 : 224);
}

}  // namespace

// The result passes CheckSlotHeader but not CheckSlot, since a goal location of 0 lies outside 300
// to 348. An empty slot can therefore be listed over but never loaded as a game.
void EmptySlot(SaveSlot* pSlot) {
    std::memset((void*)pSlot, 0, sizeof *pSlot);
    pSlot->wMagic = SAVE_SLOT_MAGIC;
    pSlot->nVersion = SAVE_SLOT_VERSION;
    pSlot->nSize = SAVE_SLOT_SIZE;
}

// The walker has no bounds check, so pBytes must have room for the whole layout.
void EncodeSlot(const SaveSlot& slot, uint8_t* pBytes) {
    Walker<true> w(pBytes, 0);
    walk_slot(w, const_cast<SaveSlot&>(slot));  // the writer only reads the fields
}

// Accepts whatever the bytes say; the caller judges the result with CheckSlotHeader or CheckSlot.
void DecodeSlot(const uint8_t* pBytes, SaveSlot* pSlot) {
    Walker<false> w(pBytes, 0);
    walk_slot(w, *pSlot);
}

int CheckSlotHeader(const SaveSlot& slot) {
    return slot.wMagic == SAVE_SLOT_MAGIC && slot.nVersion == SAVE_SLOT_VERSION && slot.nSize == SAVE_SLOT_SIZE
               ? SLOT_ERR_NONE
               : SLOT_ERR_DAMAGED;
}

// The header comes first because the other fields mean nothing under a different version or size.
// Every failure gives the same code.
int CheckSlot(const SaveSlot& slot) {
    if (CheckSlotHeader(slot) != SLOT_ERR_NONE) return SLOT_ERR_DAMAGED;
    if (!in(slot.nGameLength, 0, 2) || !in(slot.nGoalLocation, 300, 348)) return SLOT_ERR_DAMAGED;
    if (!terminated(slot.szDescription)) return SLOT_ERR_DAMAGED;
    for (int h = 0; h < 2; ++h)
        if (!hero_sound(slot.heroes[h], h)) return SLOT_ERR_DAMAGED;
    return SLOT_ERR_NONE;
}

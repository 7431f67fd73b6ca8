// The rules of the dice-and-doors game.
#include "doors.h"

#include <cstdio>

// Expects r in 0..32767: 0 to 5461 give 1, 5462 is the first to give 2, and 32767 gives 6.
int DieFromRand(int r) {
    // 32-bit product: r x 6 passes 16 bits.
    return (int)(((int32_t)r * 6) / 32768) + 1;
}

void FormatThrowsLeft(char* buffer, int nUndoable) {
    std::snprintf(buffer, 64, "Only %d throw%c left.", kUndoableLimit - nUndoable, nUndoable == 1 ? 's' : ' ');
}

void FormatPoints(char* buffer, int nScore) {
    // nScore must not exceed kAllDoorsSum, because the difference is turned into an unsigned
    // number.
    unsigned long nPoints = (unsigned long)(kAllDoorsSum - nScore);
    std::snprintf(buffer, 64, "%lu point%c out of 45.", nPoints, nPoints == 1 ? ' ' : 's');
}

void CDoorsGame::Clear() {
    for (int16_t& d : nDoor) d = DOOR_OPEN;
    nLeftDie = 0;
    nRightDie = 0;
    nRunningSum = 0;
    bNewThrow = false;
    nSumState = 0;
    nUndoable = 0;
    bOneDie = false;
    bInProgress = false;
}

CDoorsGame::CDoorsGame(const std::vector<int>& openDoors, int nLeft, int nRight) {
    Clear();
    for (int n = 1; n <= kDoorCount; ++n) nDoor[n] = DOOR_CLOSED_EARLIER;
    for (int n : openDoors)
        if (n >= 1 && n <= kDoorCount) nDoor[n] = DOOR_OPEN;
    // The rule reads the doors, so they must be set before it; when it holds, nRight is dropped
    // and the right die counts 0.
    bOneDie = OneDieRuleApplies();
    nLeftDie = (uint8_t)nLeft;
    nRightDie = bOneDie ? 0 : (uint8_t)nRight;
    bNewThrow = true;
    bInProgress = true;
}

void CDoorsGame::StartGame(int nLeft, int nRight) {
    Clear();
    nLeftDie = (uint8_t)nLeft;
    nRightDie = (uint8_t)nRight;
    // Every throw can be made with all nine doors open.
    bNewThrow = true;
    bInProgress = true;
}

// Doors closed by an earlier throw stay shut; one closed in this throw can be opened again.
// ToggleInSum works from the door's old state, so the door changes only after the sum is accepted.
DoorMove CDoorsGame::ClickDoor(int n) {
    if (n < 1 || n > kDoorCount || nDoor[n] == DOOR_CLOSED_EARLIER) return DOOR_STAYS_SHUT;
    int nResult = ToggleInSum(n);
    if (nResult < 0) {
        // The refused door leaves the sum as it was, so a throw of 7 already made with 5 and 2
        // stays complete after a click on 3.
        nSumState = nRunningSum == Throw() ? 1 : 0;
        return DOOR_REFUSED;
    }
    nSumState = (int16_t)nResult;
    if (nDoor[n] == DOOR_OPEN) {
        nDoor[n] = DOOR_CLOSED_NOW;
        return DOOR_CLOSES;
    }
    nDoor[n] = DOOR_OPEN;
    return DOOR_OPENS;
}

// The number of dice for the next throw is settled here, before LandThrow uses it.
void CDoorsGame::CloseThrow() {
    CloseThrowForGood();
    bOneDie = OneDieRuleApplies();
}

// The running sum is not touched here: the flag set by CloseThrow makes the next door click start
// it from 0.
ThrowOutcome CDoorsGame::LandThrow(int nLeft, int nRight) {
    nLeftDie = (uint8_t)nLeft;
    nRightDie = bOneDie ? 0 : (uint8_t)nRight;
    return ScoreThrow();
}

// Doors and dice stay as they are, so OpenDoorSum still gives the final position.
void CDoorsGame::EndGame() {
    nSumState = 0;
    bNewThrow = false;
    bInProgress = false;
}

int CDoorsGame::ToggleInSum(int n) {
    if (n < 1 || n > kDoorCount) return -1;
    // The first click after a new throw drops the old sum, even if that click is then refused.
    if (bNewThrow) {
        nRunningSum = 0;
        bNewThrow = false;
    }
    int sum = nRunningSum;
    if (nDoor[n] == DOOR_OPEN)
        sum += n;
    else if (nDoor[n] == DOOR_CLOSED_NOW)
        sum -= n;
    // With a throw of 7 and door 5 closed, door 4 would make 9 and is refused, while door 2 makes
    // 7 and returns 1.
    if (sum > Throw() || sum < 0) return -1;
    nRunningSum = (uint8_t)sum;
    return sum == Throw() ? 1 : 0;
}

// Only open doors count, not those closed in the current throw. With 2, 4 and 9 open, 6 is found
// as 2 + 4 but 7 is not.
bool CDoorsGame::CanMakeTotal(int total) const {
    int open[kDoorCount];
    int count = 0;
    for (int n = 1; n <= kDoorCount; ++n)
        if (nDoor[n] == DOOR_OPEN) open[count++] = n;
    if (count == 0) return false;
    // Combinations of k doors for k = 1, 2, ...: each subset is a bit mask
    // over the open doors, taken in order of their size.
    for (int k = 1; k <= count; ++k) {
        // Starting at 1 leaves out the empty subset, so a total of 0 is never makeable.
        for (unsigned mask = 1; mask < (1u << count); ++mask) {
            if (__builtin_popcount(mask) != k) continue;
            int sum = 0;
            for (int i = 0; i < count; ++i)
                if (mask & (1u << i)) sum += open[i];
            if (sum == total) return true;
        }
    }
    return false;
}

// This comes to the open doors adding up to 6 or less: a door of 7 to 9 is itself a total in the
// range, and smaller doors added one by one cannot jump over 7..12. With no door open it is true
// as well.
bool CDoorsGame::OneDieRuleApplies() const {
    for (int total = 7; total <= 12; ++total)
        if (CanMakeTotal(total)) return false;
    return true;
}

void CDoorsGame::CloseThrowForGood() {
    bNewThrow = true;
    for (int n = 1; n <= kDoorCount; ++n)
        if (nDoor[n] == DOOR_CLOSED_NOW) nDoor[n] = DOOR_CLOSED_EARLIER;
}

ThrowOutcome CDoorsGame::ScoreThrow() {
    if (CanMakeTotal(Throw())) {
        // A makeable throw clears the count, so only unmakeable throws in a row lead to
        // THROW_LOST.
        nUndoable = 0;
        nSumState = 0;
        return THROW_MAKEABLE;
    }
    // The next throw follows by itself: the dice click it takes must pass.
    nSumState = 1;
    // The count stops at the limit, so further unmakeable throws keep answering THROW_LOST.
    if (nUndoable < kUndoableLimit) ++nUndoable;
    return nUndoable >= kUndoableLimit ? THROW_LOST : THROW_UNDOABLE;
}

int CDoorsGame::OpenDoorSum() const {
    int sum = 0;
    for (int n = 1; n <= kDoorCount; ++n)
        if (nDoor[n] == DOOR_OPEN) sum += n;
    return sum;
}

bool CDoorsGame::AnyDoorOpen() const {
    for (int n = 1; n <= kDoorCount; ++n)
        if (nDoor[n] == DOOR_OPEN) return true;
    return false;
}

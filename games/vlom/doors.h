// The rules of the dice-and-doors game, apart from any window: nine doors
// numbered 1 to 9, two dice (one once the small doors are all that is left),
// the running sum of the doors closed during a throw, the undoable throws and
// the score. The window (vlom.cpp) keeps one CDoorsGame and drives it; this
// unit knows nothing of painting, sound or input, so it is tested on its own.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kDoorCount = 9;
constexpr int kAllDoorsSum = 45;  // 1 + 2 + ... + 9
constexpr int kUndoableLimit = 3;  // undoable throws in a row that lose

// State of one door.
enum : int16_t {
    DOOR_OPEN = 0,
    DOOR_CLOSED_NOW = 1,   // closed during the current throw: may be opened again
    DOOR_CLOSED_EARLIER = 2,  // closed in an earlier throw: stays shut
};

// What a throw that has just landed means for the game.
enum ThrowOutcome {
    THROW_MAKEABLE = 0,   // some set of open doors adds up to it
    THROW_UNDOABLE = 1,   // it cannot be made; throws are left
    THROW_LOST = 2,       // the third undoable throw in a row
};

// What a click on a door did.
enum DoorMove {
    DOOR_STAYS_SHUT = 0,  // closed in an earlier throw: nothing happens
    DOOR_REFUSED = 1,     // the sum would pass the throw: nothing moves
    DOOR_CLOSES = 2,
    DOOR_OPENS = 3,
};

// The second lines of the boxes: "Only 2 throws left." after the first
// undoable throw of a row, "Only 1 throw left." after the second; "30 points
// out of 45." for a score (doors left open) of 15. The buffer holds 64.
void FormatThrowsLeft(char* buffer, int nUndoable);
void FormatPoints(char* buffer, int nScore);

// A die from one value of the 15-bit generator: the high part of r x 6,
// so 1 to 6.
int DieFromRand(int r);

class CDoorsGame {
public:
    CDoorsGame() { Clear(); }
    // A game in play with only these doors open (the others closed in
    // earlier throws) and a new throw of these dice on the table; one die
    // when the rule says so.
    CDoorsGame(const std::vector<int>& openDoors, int nLeft, int nRight);

    // The state, read only: every change goes through the operations below.
    int16_t Door(int n) const { return n >= 1 && n <= kDoorCount ? nDoor[n] : (int16_t)DOOR_CLOSED_EARLIER; }
    int LeftDie() const { return nLeftDie; }
    int RightDie() const { return nRightDie; }
    int RunningSum() const { return nRunningSum; }
    bool NewThrow() const { return bNewThrow; }
    int SumState() const { return nSumState; }
    int Undoable() const { return nUndoable; }
    bool OneDie() const { return bOneDie; }
    bool InProgress() const { return bInProgress; }

    // Every door open, no dice, no game.
    void Clear();

    // ---- the changes of a game: the window makes them through these alone.
    // A new game's first throw has landed: every door open, play begins.
    void StartGame(int nLeft, int nRight);
    // A click on door n (1..9) during play: the running sum and the door's
    // state follow the rules of ToggleInSum (below).
    DoorMove ClickDoor(int n);
    // The dice click ends the throw only when the doors closed during it
    // add up to it exactly.
    bool ThrowMatched() const { return nSumState == 1; }
    // Ends the matched throw: its doors stay shut for good, and whether only
    // one die is thrown next is decided.
    void CloseThrow();
    // The next throw has landed (the right die is 0 with one die in play):
    // counts it as ScoreThrow does.
    ThrowOutcome LandThrow(int nLeft, int nRight);
    // The game is over (won or lost); the doors stay as they are.
    void EndGame();
    int Throw() const { return nLeftDie + nRightDie; }

    // TRUE when some set of open doors adds up to the total exactly.
    bool CanMakeTotal(int total) const;

    // Once no total from 7 to 12 can be made from the open doors, only one
    // die is thrown.
    bool OneDieRuleApplies() const;

    // The game's score: the sum of the doors still open, 0 (all closed, the
    // best) to 45. The player is shown 45 minus it.
    int OpenDoorSum() const;
    bool AnyDoorOpen() const;
    // Every door shut with the throw matched exactly: the game is won.
    bool IsWon() const { return nSumState == 1 && !AnyDoorOpen(); }

private:
    // The steps of ClickDoor, CloseThrow and LandThrow.
    // The running sum with door n toggled: an open door adds n, a door closed
    // during this throw takes n away. On the first door of a new throw the
    // sum starts again from 0. When the new sum would pass the throw it is
    // left as it was and the answer is -1; otherwise 1 when the sum equals
    // the throw, else 0. The door's own state is not changed.
    int ToggleInSum(int n);

    // The doors closed during this throw stay shut for good; a new throw
    // begins.
    void CloseThrowForGood();

    // Counts the throw now on the table (after the dice were thrown).
    // A makeable throw starts the count of undoable throws again.
    ThrowOutcome ScoreThrow();

    int16_t nDoor[kDoorCount + 1];  // index 1..9; [0] unused
    uint8_t nLeftDie;    // 1..6
    uint8_t nRightDie;   // 0..6, 0 while only one die is in play
    uint8_t nRunningSum;  // doors closed during the current throw
    bool bNewThrow;      // set by every throw, cleared by the first door click after it
    int16_t nSumState;   // 1 when the running sum equals the throw
    int16_t nUndoable;   // undoable throws in a row, 0..3
    bool bOneDie;
    bool bInProgress;
};

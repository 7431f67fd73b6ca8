// The rules of the musical memory game, apart from any window: the series of
// notes (one musician each), the rounds that repeat a growing head of it, the
// tempo that quickens every fifth round, the series' end and the settings the
// next game takes. The window keeps one CBandGame and drives it; this unit
// knows nothing of painting, sound or input, so it is tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "classlib/afx.h"
#include "tamblayout.h"

namespace tamb {

constexpr int kSeriesNotes = 25;   // the notes of a game, and the last round
constexpr int kMinMusicians = 3;
constexpr int kMaxTempo = 11;
constexpr int kAnswerMs = 10000;   // the player's time for each answer

// One note of the series: the musician who plays it. The game's own note
// (the records library has a note class of its own, hence the namespace).
class CNote : public CObject {
    DECLARE_DYNAMIC(CNote)
public:
    CNote() = default;
    int16_t nValue = 1;       // musician 0..5
    CNote* pNext = nullptr;   // null for the tail
    CNote* pPrev = nullptr;   // null for the head
};

// The series as a doubly linked list in playing order; it owns its notes.
class CNoteList {
public:
    CNoteList() = default;
    CNoteList(const CNoteList&) = delete;
    CNoteList& operator=(const CNoteList&) = delete;
    ~CNoteList() { FreeAll(); }

    void Append(CNote* pNote);
    // Joins the neighbours (or the head or tail) past the note and clears its
    // own links; the note is not deleted.
    void Unlink(CNote* pNote);
    // Unlinks and deletes the head until the list is empty.
    void FreeAll();
    CNote* Head() const { return pHead; }
    CNote* Tail() const { return pTail; }
    bool Empty() const { return pHead == nullptr; }
    int Count() const;

private:
    CNote* pHead = nullptr;
    CNote* pTail = nullptr;
};

// A played note and the silence after it at a tempo (0..11), in ms.
constexpr int NoteMs(int tempo) { return 10 * (130 - 10 * tempo); }
constexpr int GapMs(int tempo) { return 10 * (60 - 5 * tempo); }
// The speed's name in the options dialog ("Way Largo" .. "Way Prestissimo").
const char* SpeedName(int tempo);

// The second line of the box that ends a series: "Longest series:  %d".
void FormatLongest(char* psz, size_t nSize, int nLongest);
// The options dialog's lines: "Number of Musicians:  %d", "Speed:  %s".
void FormatMusiciansLine(char* psz, size_t nSize, int nMusicians);
void FormatSpeedLine(char* psz, size_t nSize, int nTempo);

// What the options dialog shows and changes: game or free play, the
// musicians in play (3..6) and the speed (0..11).
struct BandOptions {
    enum Bar { BAR_MUSICIANS, BAR_SPEED };
    int nMode = 1;
    int nMusicians = 6;
    int nTempo = 0;
    // A scroll code (the classic SB_ numbers 0..7) with the thumb's place on
    // one of the bars: lines and pages move one step, the thumb codes take
    // its place, the ends the range's ends. TRUE when the value changed.
    bool Scroll(Bar bar, int nCode, int nThumb);
};

// What the game starts with in a series, by the tour's skill (0..2; out of
// range is taken as the nearest).
struct SkillStart {
    int musicians, tempo, goal;
};
SkillStart SkillSettings(int nSkill);

enum : int16_t { MODE_FREE_PLAY = 0, MODE_GAME = 1 };

// What a press on musician k meant.
enum PressResult {
    PRESS_IGNORED = 0,    // free play, or no answer expected
    PRESS_MATCHED = 1,    // right; more of the round to come
    PRESS_ROUND_DONE = 2, // right, and the round is repeated: play the next
    PRESS_WON = 3,        // the whole series of 25 repeated: the series ends
    PRESS_WRONG = 4,      // another musician: the series ends
};

// A source of random numbers (rand() in the window; a fixed list in tests).
using RandomFn = int (*)();

class CBandGame {
public:
    // The game as the window is built: in a series by skill, else 6
    // musicians and tempo 8; game mode; the settings as the current values.
    // No notes yet: the window adds them (AddNotes) so it can report a note
    // that could not be made.
    CBandGame(bool bInSeries, int nSkill);

    // Appends n notes of random() mod musicians; answers how many could not
    // be made (each is left out).
    int AddNotes(int n, RandomFn random);
    // A new game takes the settings and forgets the series; game mode gets
    // 25 new notes (answers how many were left out) and round 1, free play
    // takes presses at once.
    int NewGame(RandomFn random);

    // The first click (or a replay after the menu): the series starts. TRUE
    // when there is a series for the window to play (round notes from the
    // head); after playing it, the window calls ExpectFromHead. A replay
    // counts the round again from its first note.
    bool StartSeries();
    // The series was played: the player's answer is awaited from its head.
    void ExpectFromHead();
    // A press on musician k was released (game mode with an answer awaited).
    // A finished round moves to the next, quickening every fifth round; the
    // window then plays it and calls ExpectFromHead.
    PressResult Press(int k);
    // The player took too long: the series ends.
    void TimeOut();
    // The series is over: no presses, not started, no notes.
    void EndSeries();

    // The options dialog's choices for the next game (clamped to 0..1,
    // 3..6 and 0..11).
    void SetSettings(int nMode, int nMusicians, int nTempo);
    // What the options dialog opens with: the running game's mode and
    // musicians, but the tempo the next game takes (the rounds' quickening
    // is not shown).
    BandOptions DialogOptions() const;

    // The first musician in play whose place holds the point, else -1.
    int MusicianAt(int x, int y) const;

    // The state, read only.
    bool InSeries() const { return bInSeries; }
    int16_t Mode() const { return nMode; }
    int Musicians() const { return nMusicians; }
    int Tempo() const { return nTempo; }
    int Goal() const { return nGoal; }
    int SettingMode() const { return nSettingMode; }
    int SettingMusicians() const { return nSettingMusicians; }
    int SettingTempo() const { return nSettingTempo; }
    int Round() const { return nRound; }
    int Matched() const { return nMatched; }
    const CNote* Expected() const { return pExpected; }
    bool Started() const { return bStarted; }
    bool Accepting() const { return bAccepting; }
    const CNoteList& Notes() const { return notes; }
    // The longest series repeated (the tour's result): round - 1, 25 after a win.
    int Longest() const { return nRound - 1; }
    // The ribbon shows in a series once the goal was passed.
    bool ShowsRibbon() const { return bInSeries && nGoal < nRound; }
    // A note of the running round (0 = the head), or -1 past the list's end.
    int NoteAt(int i) const;

private:
    bool bInSeries;
    int16_t nMode = MODE_GAME;
    int16_t nMusicians = kMusicians;
    int16_t nTempo = 8;
    int16_t nGoal = 0;
    int16_t nSettingMode = MODE_GAME;
    int16_t nSettingMusicians = kMusicians;
    int16_t nSettingTempo = 8;
    int16_t nRound = 1;
    int16_t nMatched = 0;
    CNote* pExpected = nullptr;
    bool bStarted = false;
    bool bAccepting = false;
    CNoteList notes;
};

}  // namespace tamb

// The rules of the riddles game, apart from any window: the riddle file's
// records and their checks, the question laid out in letter places, the test
// of a typed answer, the settings of a riddle, the clock's ticks and the
// options dialog's steps. The window (ridl.cpp) keeps one CRiddleGame and
// drives it through its methods; this unit paints nothing and plays nothing,
// so the tests take it alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gamelib/gameutil.h"
#include "ridllayout.h"

constexpr const char kErrorLog[] = "ERROR.LOG";

// The narration of a riddle, by its sound number: ".\SOUND\RD007.WAV".
constexpr size_t kNarrationNameBytes = 20;
void NarrationName(int nSound, char name[kNarrationNameBytes]);

// One record of the riddle file, unscrambled and checked: every field ends
// with its NUL inside its slot.
struct RiddleRecord {
    uint16_t nSound;  // 1..201: the narration ".\SOUND\RD%03d.WAV"
    char szQuestion[ridl::kQuestionBytes];  // 20..159 characters, upper case
    char szAnswer[ridl::kAnswerSlots][ridl::kAnswerBytes];  // an empty slot holds no answer
};

// The longest line "ERROR.LOG" receives for a record (with its NUL).
constexpr size_t kRiddleLogBytes = 64;

// Reads record `index` of the riddle file's bytes: unscrambles a copy of its
// 474 bytes, upper-cases the question's letters and checks the record.
// Answers ERR_FREAD when the file holds fewer than 474 bytes at the record
// (or the index is outside the file's 200), ERR_FTYPE when a check fails,
// with the line for "ERROR.LOG" in `log`; ERR_NONE with `log` empty
// otherwise. `out` is filled only on success. Reads nothing outside
// file[0, size).
ERROR_CODE ReadRiddleRecord(const uint8_t* file, size_t size, int index, RiddleRecord* out,
                            char log[kRiddleLogBytes]);

// The checks of one unscrambled record (`raw`, 474 bytes, question already
// upper-cased) in the order the log reports them: the sound number, the
// question's length, its characters, each answer's length. A field without
// its NUL inside its slot is too long.
ERROR_CODE CheckRiddleRecord(const uint8_t* raw, int index, char log[kRiddleLogBytes]);

// TRUE for the characters a question may hold: the letters A to Z, the
// digits, the blank and . , ' " - : ; ?
bool IsQuestionChar(char c);

// ---- the question on the screen ----------------------------------------------------
// One line of the question: `length` characters from `start`.
struct QuestionLine {
    int start, length;
};
constexpr int kMaxQuestionLines = ridl::kMaxQuestionChars;  // each line takes at least one character

// Breaks the question into lines of at most 25 characters. While more than
// 25 characters are left: a blank as the 26th ends the line after 25 and is
// dropped; otherwise the line ends before the last blank among the first 25,
// which is dropped; a run of 25 characters without a blank is broken after
// its 25th. The rest is the last line. Answers the number of lines.
int BreakQuestion(const char* question, QuestionLine lines[kMaxQuestionLines]);

// Where each character with a glyph stands on the screen (blanks leave their
// place empty): character i of line n at x 123 + 11i, y 291 + 11n.
struct PlacedGlyph {
    int glyph;
    int x, y;
};
// Answers the number of glyphs placed (at most the question's length).
int PlaceQuestion(const char* question, PlacedGlyph glyphs[ridl::kMaxQuestionChars]);

// TRUE when the typed text matches one of the record's answers (AnswersMatch
// with the stored answer first), the slots taken in order.
BOOL CheckAnswer(const RiddleRecord& record, const char* typed);

// ---- settings -------------------------------------------------------------------------
enum RiddleDifficulty : int16_t {
    DIFFICULTY_EASY = 0,
    DIFFICULTY_MEDIUM = 1,
    DIFFICULTY_HARD = 2,
    DIFFICULTY_RANDOM = 3,
};

struct RiddleSettings {
    int16_t nTimeLimit;   // seconds, 0 = no clock
    int16_t nDifficulty;  // a RiddleDifficulty
};

constexpr int kDefaultTimeLimit = 60;  // the game's default (the dialog's is 30)
constexpr int kDefaultDifficulty = DIFFICULTY_MEDIUM;
constexpr const char kSettingsSection[] = "Riddles";
constexpr const char kTimeLimitKey[] = "TimeLimit";
constexpr const char kDifficultyKey[] = "DifficultyLevel";

// Inside the board game or the tour, by the record's skill: 0 gives 90 s and
// Easy, 1 60 s and Medium, 2 20 s and Hard (any other skill plays Medium).
RiddleSettings SettingsForSkill(int nSkill);
// Stand-alone, from the two keys as read: a time of 0 or 10..301 is taken,
// anything else gives 60; a difficulty outside 0..3 gives Medium.
RiddleSettings SettingsFromKeys(int nTimeLimit, int nDifficulty);

// The records a difficulty draws from.
ridl::RiddleRange RangeOf(int nDifficulty);

// ---- the game -------------------------------------------------------------------------
enum TickOutcome {
    TICK_DROPPED = 0,  // no riddle waits, or a box is up: the clock stands still
    TICK_STEP = 1,     // one more twelfth of the time gone
    TICK_TIME_UP = 2,  // the twelfth tick: the game is paused
};

enum AnswerOutcome {
    ANSWER_IGNORED = 0,  // no riddle waits, or a box is up
    ANSWER_RIGHT = 1,    // the game is paused until the next riddle
    ANSWER_WRONG = 2,    // the game is paused until Resume
};

constexpr int kTicksPerRiddle = ridl::kClockCels;
constexpr int kTickMsPerSecond = 83;  // 12 ticks of limit x 83 ms: just under the limit

class CRiddleGame {
public:
    CRiddleGame() { Reset(); }

    // The settings of the next riddle.
    void Configure(const RiddleSettings& s) { m_settings = s; }
    const RiddleSettings& Settings() const { return m_settings; }
    bool HasClock() const { return m_settings.nTimeLimit != 0; }
    // The clock's interval: the time limit x 83 ms.
    unsigned TickIntervalMs() const { return (unsigned)m_settings.nTimeLimit * kTickMsPerSecond; }

    // No riddle in play: no ticks, not active, not paused, the record clear.
    // The last riddle's number is kept, so the next draw avoids it.
    void Reset();

    // Draws the next riddle of the difficulty's range with `rnd` (the 15-bit
    // generator), never the one played last; answers its record number.
    int DrawRiddle(int (*rnd)());
    // Reads and checks the drawn riddle from the file's bytes (see
    // ReadRiddleRecord); a failed check appends its line to "ERROR.LOG".
    ERROR_CODE LoadDrawn(const uint8_t* file, size_t size);
    // The riddle waits for its answer.
    void Start() { m_bActive = true; }

    // Boxes, the rules and the menu hold the game; Resume lets it go on.
    void Pause() { m_bPaused = true; }
    void Resume() { m_bPaused = false; }

    // Timer 10.
    TickOutcome Tick();
    // Enter in the answer box.
    AnswerOutcome Answer(const char* typed);

    int Ticks() const { return m_nTicks; }
    bool Active() const { return m_bActive; }
    bool Paused() const { return m_bPaused; }
    int Riddle() const { return m_nRiddle; }
    int LastRiddle() const { return m_nLast; }
    const RiddleRecord& Record() const { return m_record; }

private:
    RiddleSettings m_settings = {kDefaultTimeLimit, kDefaultDifficulty};
    int m_nTicks = 0;
    bool m_bActive = false;
    bool m_bPaused = false;
    int m_nRiddle = -1;
    int m_nLast = -1;
    RiddleRecord m_record = {};
};

// ---- the options dialog -------------------------------------------------------------
struct TimeStep {
    int16_t nSeconds;  // 301 stands for no limit
    const char* pszName;
};
constexpr int kTimeSteps = 15;
constexpr int kNoLimitSeconds = 301;
constexpr int kDialogDefaultTime = 30;
extern const TimeStep kTimeStep[kTimeSteps];
extern const char* const kDifficultyName[4];

// What the dialog shows and, on OK, writes.
class CRiddleOptions {
public:
    // From the keys as read (the time's default is 30): 0 means no limit,
    // another time outside 10..301 gives 30; a difficulty outside 0..3 gives
    // Medium.
    void FromKeys(int nTimeLimit, int nDifficulty);
    // 30 seconds and Medium.
    void Defaults();
    // The bars' scroll codes (SB_...), with the thumb's position for
    // SB_THUMBPOSITION and SB_THUMBTRACK. Answer TRUE when the value changed.
    bool ScrollTime(int code, int thumb);
    bool ScrollDifficulty(int code, int thumb);

    int TimeBarPos() const { return m_nStep; }
    int DifficultyBarPos() const { return m_nDifficulty; }
    int Seconds() const { return kTimeStep[m_nStep].nSeconds; }
    const char* TimeName() const { return kTimeStep[m_nStep].pszName; }
    // "Difficulty: Medium" (the buffer holds 32).
    void DifficultyText(char* buffer) const;
    // The keys' values on OK: the time "0" for none.
    int TimeLimitValue() const { return Seconds() == kNoLimitSeconds ? 0 : Seconds(); }
    int DifficultyValue() const { return m_nDifficulty; }

private:
    int m_nStep = 4;
    int m_nDifficulty = kDefaultDifficulty;
};

// The bar step of a time in seconds; a time not in the table is step 4.
int TimeStepOf(int nSeconds);

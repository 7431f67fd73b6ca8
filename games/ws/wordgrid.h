// The rules of the word search game, apart from any window: the built-in
// word data, the grid that hides the 25 words of one category, the
// selection of a straight line of letters and its matching, the daisy
// clock, the settings by skill and the options dialog's steps and result.
// The window (ws.cpp) keeps one CWordGrid and one CDaisyClock and drives
// them through their operations; nothing here paints, plays or takes input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "wslayout.h"

namespace ws {

constexpr int kCategories = 50;
constexpr int kWordsPerGrid = 25;
constexpr int kSlotBytes = 20;
// One attempt at a grid gets this many tries for all its words together;
// after this many restarts the builder moves on to the next category.
constexpr int kMaxTries = 500;
constexpr int kMaxRestarts = 500;
constexpr int kMaxSelection = 24;

// A word slot: up to 20 characters (A-Z, blanks, hyphens), NUL-padded; a
// slot of 20 characters has no NUL. An empty slot is all NUL.
struct WordSlot {
    char c[kSlotBytes];
};

extern const char* const kCategoryNames[kCategories];
const WordSlot& Slot(int category, int word);
// The row (0..24) at which the word list shows slot `word` of the category:
// alphabetical, the empty slots last.
uint16_t DisplayRow(int category, int word);
// The slot as text (at most 20 characters), with its blanks.
std::string SlotText(const WordSlot& slot);

extern const char kFillLetters[27];

// The eight directions: 0 right, 1 down-right, 2 down, 3 down-left, 4 left,
// 5 up-left, 6 up, 7 up-right. A word that runs left or up keeps one cell
// clear of the first column or row.
struct Direction {
    int dc, dr;  // the column's and the row's change per letter
};
constexpr Direction kDirections[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int Step(int d) { return kDirections[d].dr * kColumns + kDirections[d].dc; }
bool InBounds(int d, int column, int row, int len);
constexpr bool IsForward(int d) { return d == 0 || d == 1 || d == 2 || d == 7; }

// The random source the builder draws from (the window gives rand()).
using RandomSource = std::function<int()>;

// Where a word was placed (for the tests and the screenshots' solver).
struct Placement {
    int start = -1;  // cell index
    int direction = 0;
    int length = 0;
};

// The shape of the current selection.
enum class LineKind { None, Column, Row, DownRight, UpRight };
struct OutlinePoint {
    int x, y;
};
struct Outline {
    LineKind kind = LineKind::None;
    int count = 0;  // 4 for a rectangle, 6 for a diagonal's six corners
    OutlinePoint pt[6] = {};
};

// What a release did with the selection.
enum class MatchOutcome {
    Empty,     // no selection: nothing to compare
    Found,     // a hidden word, now found
    NotFound,  // no hidden word reads so, either way
};

class CWordGrid {
public:
    CWordGrid() { Clear(); }

    // No grid yet: every cell 0, no words, the grid over (presses select
    // nothing).
    void Clear();

    // ---- building ----------------------------------------------------------------
    // A new grid: the category drawn from the source, then as BuildFrom.
    void Build(const RandomSource& rnd, bool bForwardOnly);
    // A new grid of that category (passing on to the next after 500
    // restarts), its words placed by their directions and every other cell
    // filled; 25 words left, the grid in play.
    void BuildFrom(int nCategory, const RandomSource& rnd, bool bForwardOnly);

    // ---- the state, read only ------------------------------------------------------
    char Cell(int index) const { return index >= 0 && index < kCells ? m_acGrid[index] : '\0'; }
    char Cell(int column, int row) const { return Cell(row * kColumns + column); }
    int Category() const { return m_nCategory; }
    int WordsLeft() const { return m_nWordsLeft; }
    int WordsFound() const { return kWordsPerGrid - m_nWordsLeft; }
    // The letters of word i as hidden (no blanks); empty once found.
    const std::string& Word(int i) const { return m_astrWords[i]; }
    // Word i as the word list shows it, with its blanks.
    const std::string& Shown(int i) const { return m_astrShown[i]; }
    bool IsFound(int i) const { return m_bFound[i]; }
    const Placement& Placed(int i) const { return m_placed[i]; }
    // Restarts of the last build in its final category.
    int Restarts() const { return m_nRestarts; }
    bool GameOver() const { return m_bGameOver; }
    // The time ran out (or the window ends the grid otherwise).
    void EndGrid() { m_bGameOver = true; }

    // ---- selection ------------------------------------------------------------------
    // The cell under a window point, or -1.
    static int CellAt(int x, int y);
    // A press on a cell: anchor, end and last end there, the selection its
    // letter. Ignored while the grid is over or off the grid.
    bool Press(int cell);
    // The pointer is over `cell` (-1: off the grid, the end stays). True
    // when the end moved since the last step: the selection was rebuilt and
    // the outline is to be drawn again.
    bool DragTo(int cell);
    // No selection and no anchor (a press elsewhere, a new grid).
    void ClearSelection();
    const char* Selection() const { return m_szSelection; }
    int Anchor() const { return m_nAnchor; }
    int End() const { return m_nEnd; }
    // The outline of the selection's line in window coordinates.
    Outline SelectionOutline() const;

    // The release: the selection against the words not yet found, forward
    // or backward. A found word's string is emptied and the words left
    // counted down; *pWord is its index. The grid is over when it was the
    // last.
    MatchOutcome Release(int* pWord = nullptr);
    // The cells of the last found word from the anchor to the end, one step
    // at a time; their count.
    int FoundPath(int cells[kMaxSelection]) const;

private:
    bool TryPlace(int word, int column, int row, int d);

    char m_acGrid[kCells];
    std::string m_astrWords[kWordsPerGrid];
    std::string m_astrShown[kWordsPerGrid];
    bool m_bFound[kWordsPerGrid];
    Placement m_placed[kWordsPerGrid];
    int m_nCategory;
    int m_nWordsLeft;
    int m_nRestarts;
    bool m_bGameOver;
    int m_nAnchor, m_nEnd, m_nLastEnd;
    char m_szSelection[kMaxSelection + 1];
};

// ---- the daisy clock -------------------------------------------------------------------------
enum class TickOutcome {
    Petal,    // a petal falls: tick sound and the daisy's next cel
    TimeUp,   // the twelfth interval: the grid is over
    Ignored,  // the clock is not running
};

class CDaisyClock {
public:
    static constexpr int kIntervals = 12;
    CDaisyClock() { Start(); }
    // A new grid's clock: first cel, tick 1.
    void Start();
    // Stops without a time-out (the grid was completed).
    void Stop() { m_bRunning = false; }
    TickOutcome Tick();
    // The cel the daisy is set to before each paint (-1 at the start; a
    // paint moves it on by one, so the first cel shows).
    int DaisyCel() const { return m_nDaisyCel; }
    int32_t Ticks() const { return m_lTicks; }
    bool Running() const { return m_bRunning; }

    // Intervals of timer 99: an eleventh of the limit after a new grid, a
    // twelfth once the options menu closes (32-bit product).
    static uint32_t IntervalAfterNewGrid(int nSeconds) { return uint32_t(nSeconds) * 1000u / 11u; }
    static uint32_t IntervalAfterMenu(int nSeconds) { return uint32_t(nSeconds) * 1000u / 12u; }

private:
    int m_nDaisyCel;
    int32_t m_lTicks;
    bool m_bRunning;
};

// ---- settings ----------------------------------------------------------------------------------
struct Settings {
    int nTimeLimit;  // seconds; 0 no limit
    bool bForwardOnly;
    bool bWordList;
};
// Inside the board game or the tour: 75 s forward only, 60 s forward only,
// 60 s all directions (skills 0, 1, 2; below 0 plays as 0, above 2 as 2);
// never the word list.
Settings SettingsForSkill(int nSkill);
// Stand-alone: 300 s, all directions, the word list.
Settings StandAloneSettings();

// ---- the options dialog ------------------------------------------------------------------------
constexpr int kTimeSteps = 12;
// Seconds of step 1..12 (12: no limit), its label after "Time Limit:  ".
int StepSeconds(int nStep);
const char* StepLabel(int nStep);
// The step of a time limit; a limit not in the table is step 12.
int StepOfSeconds(int nSeconds);
constexpr char kTimeLabelPrefix[] = "Time Limit:  ";
// The label line of a step: "Time Limit:  2 Minutes".
std::string TimeLine(int nStep);
// The bar's scroll codes (SB_LINEUP 0 ... SB_BOTTOM 7): up, page up and top
// one step down, down, page down and bottom one step up, the thumb to its
// place; the step stays within 1..12.
int ScrollStep(int nStep, int nCode, int nThumb);
// OK's result: seconds + 1000 (word list) or 2000 + 10000 (forward only)
// or 20000.
int EncodeOptions(const Settings& s);
// A positive result decoded; false (nothing changed) for -1 or below.
bool DecodeOptions(int nResult, Settings* pOut);

// ---- the result box ------------------------------------------------------------------------------
enum ResultKind { RESULT_COMPLETED = 1, RESULT_TIMED_OUT = 2 };
// The box's lines are drawn bold in this size: "You had 25 words left."
// must fit the 184 pixels of a line in the package's font.
constexpr int kResultTextSize = 18;
// The box's three lines.
struct ResultLines {
    std::string line[3];
};
ResultLines ResultText(int nKind, int32_t lWordsLeft);

}  // namespace ws

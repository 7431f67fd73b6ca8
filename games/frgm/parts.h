// The rules of the picture-parts puzzle, apart from any window: the settings
// of a game, the clock, the table of which part lies in which cell, the
// shuffle, the mouse steps that mark, lift, carry and drop a block of parts,
// the exchange with the parts under it, the one-step undo, the misplaced
// parts and the score, and the options dialog's values. The window keeps one
// CPartsPuzzle and does what its steps answer (frames to draw, parts to copy,
// sounds to play); this unit paints nothing itself.
#pragma once

#include <cstdint>
#include <vector>

#include "gamelib/layout.h"

namespace frgm {

// The puzzle area: picture (0,0) is window (20,28).
constexpr int kPictureWidth = 600;
constexpr int kPictureHeight = 432;
constexpr int kPictureX = 20;
constexpr int kPictureY = 28;
constexpr int kMaxColumns = 30;
constexpr int kMaxRows = 24;

// ---- settings and the options' tables -------------------------------------------
constexpr int kColumnSteps = 14;
constexpr int kRowSteps = 11;
constexpr int kTimeSteps = 12;
extern const int kColumnChoice[kColumnSteps];  // each divides 600
extern const int kRowChoice[kRowSteps];        // each divides 432
extern const int kTimeChoice[kTimeSteps];      // seconds; the last stands for no limit
constexpr int kNoLimitStep = 700;

struct PartsSettings {
    int nColumns = 4;
    int nRows = 4;
    int nTimeLimit = 60;  // seconds, 0 for none
    bool bFramed = true;
};
// A game of a series by its skill: 0 gives 3 x 3 parts in 60 seconds, 1 gives
// 4 x 3 in 45, any other 4 x 4 in 45. Stand-alone: 4 x 4 in 60.
PartsSettings SeriesSettings(int nSkill);
PartsSettings StandAloneSettings();

// The options dialog's values: three bars over the tables and the framed box.
class CPartsOptions {
public:
    // Opens with a game's values: a count not in its table leaves its bar at
    // 0; a limit of 0 (none) stands at the last time step.
    explicit CPartsOptions(const PartsSettings& current);

    enum Bar { BAR_COLUMNS = 0, BAR_ROWS = 1, BAR_TIME = 2 };
    // A scroll code of a bar (SB_...: line or page right +1, left -1, thumb
    // tracking or position to `thumb`, top and bottom to the ends), clamped to
    // the bar's steps. Answers true when the bar moved.
    bool Scroll(Bar bar, int code, int thumb);
    void ToggleFramed() { m_bFramed = !m_bFramed; }

    int Position(Bar bar) const { return m_nPos[bar]; }
    static int Steps(Bar bar);
    int Columns() const { return kColumnChoice[m_nPos[BAR_COLUMNS]]; }
    int Rows() const { return kRowChoice[m_nPos[BAR_ROWS]]; }
    int Parts() const { return Columns() * Rows(); }
    int TimeStep() const { return kTimeChoice[m_nPos[BAR_TIME]]; }
    bool Framed() const { return m_bFramed; }

    // "Parts: %d", "Columns: %d", "Rows: %d", and "Time Limit: None" at the
    // last step, else "Time Limit: %02d:%02d". Each buffer holds 32.
    void PartsText(char* buffer) const;
    void ColumnsText(char* buffer) const;
    void RowsText(char* buffer) const;
    void TimeText(char* buffer) const;

    // What OK gives the next game: the last time step means no limit (0).
    PartsSettings Result() const;

private:
    int m_nPos[3];
    bool m_bFramed;
};

// ---- the clock ------------------------------------------------------------------
// Time left with a limit, time used without one.
class CPartsClock {
public:
    void Reset(int nTimeLimit);
    // One second: counts down with a limit, up without. Answers true when a
    // countdown has reached 0:00 (the time has run out).
    bool Tick();
    bool AtStart() const { return m_nMinutes * 60 + m_nSeconds == m_nLimit; }
    bool RunOut() const { return m_nLimit > 0 && m_nMinutes == 0 && m_nSeconds == 0; }
    int Minutes() const { return m_nMinutes; }
    int Seconds() const { return m_nSeconds; }
    // "Time Left: %02d:%02d" or "Time Used: %02d:%02d"; the buffer holds 32.
    void Text(char* buffer) const;

private:
    int m_nLimit = 0;
    int m_nMinutes = 0;
    int m_nSeconds = 0;
};

// "Score: %.0f%% correct"; the buffer holds 32.
void ScoreText(char* buffer, float fScore);

// ---- the puzzle -----------------------------------------------------------------
struct Cell {
    int16_t c, r;
    bool operator==(const Cell& o) const { return c == o.c && r == o.r; }
    bool operator!=(const Cell& o) const { return !(*this == o); }
};

// Copy one part's pixels from the work bitmap (cell `from`) into the puzzle
// bitmap (cell `to`).
struct PartCopy {
    Cell from, to;
};

enum PartsSound { SOUND_NONE = 0, SOUND_PICK, SOUND_MOVE, SOUND_PUT_BACK };

// What a mouse step asks of the window, in this order: invert the frames of
// `invert` (R2_NOT), draw `white` as the white origin frame, copy the parts,
// redraw the whole puzzle, play the sound, and take or release the capture.
struct PartsStep {
    bool bHandled = false;  // false: the message goes to the default handling
    std::vector<LayoutRect> invert;
    bool bDrawOrigin = false;
    LayoutRect white = {0, 0, 0, 0};
    std::vector<PartCopy> copies;
    bool bRedraw = false;
    PartsSound sound = SOUND_NONE;
    bool bCapture = false;
    bool bRelease = false;
    bool bDropped = false;     // a block was exchanged: check the score
    bool bFirstSelect = false;  // a selection began (the clock may start)
};

class CPartsPuzzle {
public:
    CPartsPuzzle() { Setup(4, 4); }

    // A new game of columns x rows parts, solved, nothing lifted, no undo.
    // Counts outside 1..30 and 1..24 are clamped.
    void Setup(int nColumns, int nRows);
    // Every cell gets a free home drawn by rnd() mod columns, then rnd() mod
    // rows, cells taken column after column. Answers the copies that cut the
    // solved picture (the work bitmap) into the puzzle bitmap.
    std::vector<PartCopy> Shuffle(int (*rnd)());
    // The arrangement given column after column (tests, and a known start).
    void Arrange(const std::vector<Cell>& homes);

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    int PartWidth() const { return kPictureWidth / m_nColumns; }
    int PartHeight() const { return kPictureHeight / m_nRows; }
    Cell Home(int c, int r) const { return m_entry[c][r]; }
    // Picture rectangle of cell (c, r).
    LayoutRect CellRect(int c, int r) const;

    float Score() const;
    bool Complete() const { return Score() == 100.0f; }
    // The window rectangles of the parts not in their place.
    std::vector<LayoutRect> Misplaced() const;

    // ---- the mouse steps (window coordinates) -----------------------------------
    PartsStep LeftDown(int x, int y);
    PartsStep Move(int x, int y, bool bLeftHeld);
    PartsStep LeftUp();
    PartsStep RightDown(int x, int y);
    // The time ran out or the game ended: nothing lifted, the frame erased.
    PartsStep Abandon();

    bool Lifted() const { return m_bLifted; }
    bool Carrying() const { return m_bLifted && m_bCarrying; }
    bool UndoAvailable() const { return m_bUndo; }
    // The options menu opened: the last drop can no longer be undone.
    void DropUndo() { m_bUndo = false; }
    LayoutRect Frame() const { return m_frame; }
    LayoutRect Selection() const { return m_sel; }
    LayoutRect OriginFrame() const { return m_originFrame; }

    // Exchanges the block at picture rectangle `o` with the block of the same
    // size at `d`; answers the part copies (all read from the work bitmap as
    // it was before).
    std::vector<PartCopy> Exchange(const LayoutRect& o, const LayoutRect& d);

    static bool InPicture(int x, int y) { return x >= 21 && x <= 619 && y >= 29 && y <= 459; }

private:
    int m_nColumns = 1, m_nRows = 1;
    Cell m_entry[kMaxColumns][kMaxRows];
    bool m_bLifted = false;
    bool m_bCarrying = false;
    bool m_bUndo = false;
    LayoutRect m_sel = {0, 0, 0, 0};
    LayoutRect m_anchor = {0, 0, 0, 0};
    LayoutRect m_frame = {0, 0, 0, 0};
    LayoutPoint m_centre = {0, 0};
    LayoutPoint m_corner = {0, 0};
    LayoutRect m_originFrame = {0, 0, 0, 0};
    LayoutRect m_origin = {0, 0, 0, 0};
    LayoutRect m_dest = {0, 0, 0, 0};
};

}  // namespace frgm

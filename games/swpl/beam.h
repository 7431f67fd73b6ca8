// The rules of the lighthouse beam game, apart from any window: the cells of
// the picture, the beam's steps and rays, the sweeps and the score, where a
// picture is placed, the picture list and the options' tables. The window
// (swpl.cpp) keeps one CBeamGame and drives it; this unit knows nothing of
// painting, sound or input, so it is tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "swpllayout.h"

namespace swpl {

constexpr int kCellCount = kColumns * kRows;  // 3355
// The cells wholly inside the lighthouse area never count.
constexpr int kErasableCells = 3256;
constexpr int kSweepStep = 144;     // a sweep ends each time the beam gets back here
constexpr int kUnlimitedSweeps = 300;
constexpr int kSpeeds = 3;
constexpr int kSweepChoices = 15;
extern const int kSweepsTable[kSweepChoices];
extern const char* const kSpeedNames[kSpeeds];

// The step (55..174) whose sector holds the angle (whole degrees, any value;
// clockwise on the screen, 0 pointing right): step s covers 3 (s - 56) up to
// 3 (s - 55), step 55 covers 357 up to 360.
int StepOfAngle(int nDegrees);
// The first angle of a step's sector (its rays are this and the next two
// degrees).
int FirstAngleOfStep(int nStep);
// The step after this one: 174 wraps to 55.
int NextStep(int nStep);
// Where a ray of this angle ends: the centre plus the truncated cosine and
// sine times the ray's length.
LayoutPoint RayEnd(int nDegrees);

// The cell (index 55 c + r) of a point of the picture area, or -1 outside.
int CellOf(int x, int y);
LayoutRect CellRect(int nCell);
bool InLighthouse(int x, int y);
// Points a ray may erase: inside the picture area's inner edge and outside
// the lighthouse area.
bool InBeamField(int x, int y);

// The timer's period for a speed, in milliseconds.
inline int TimerPeriod(int nSpeed) { return 70 - 10 * nSpeed; }

// Where a picture of this size is painted from: a side no longer than the
// area starts at 0, a longer one in its middle raised to a multiple of 5; the
// source never passes the picture's edge (so a narrow picture paints less).
struct SourceRect {
    int x, y, width, height;
};
SourceRect PlacePicture(int nWidth, int nHeight);
// How many of the picture's entries 176..191 its colour table holds.
int PictureColourCount(int nColours);

// The list of ".\SWEEPL.DAT": the count on the first line (at most four
// characters) and the names on the lines after it (at most 19 characters
// each; the rest of a longer line is dropped). bValid is false when the count
// is not a positive number or no name follows it.
struct PictureList {
    bool bValid = false;
    int nCount = 0;
    std::vector<std::string> names;
};
PictureList ParsePictureList(const char* pData, size_t nSize);
// The k-th name (1-based), or the last one when the list ends before it.
// Empty when the name is not a plain file name of the art folder (no path,
// drive or parent folder in it).
std::string PictureName(const PictureList& list, int k);
// k = rand() mod n + 1, drawn again while it equals the previous choice (only
// with more than one picture).
int ChoosePicture(int nCount, int nPrevious, int (*pRand)());

// The sweeps bar's position of a sweeps value (0 when it is not in the table).
int SweepsPosition(int nSweeps);
// A horizontal scroll code (SB_*) applied to a bar's position, clamped to its
// range; lines move 1, pages 16.
int ScrollPosition(int nCode, int nPos, int nThumb, int nMin, int nMax);

// What the end of a sweep means.
enum SweepOutcome {
    SWEEP_GOES_ON = 0,
    SWEEP_WON = 1,          // every cell erased
    SWEEP_OUT = 2,          // the sweeps ran out
    SWEEP_AUTO_NEXT = 3,    // automatic play cleared the picture: the next one
};

// What a ray does at a point.
enum RayPoint {
    RAY_NOTHING = 0,  // blocked earlier, off the field or on a dead cell
    RAY_TEST = 1,     // a live cell: compare its pixel with the beam colour
};

struct GameSettings {
    int nSweeps = 100;
    int nSpeed = 2;
    bool bAutomatic = false;
    bool bMidnight = false;
};

class CBeamGame {
public:
    CBeamGame() { ClearCells(); }

    // ---- read only: every change goes through the operations below ----
    bool Playing() const { return m_bPlaying; }
    bool Active() const { return m_bActive; }
    int BeamColour() const { return m_nBeamColour; }
    int ChosenColour() const { return m_nChosenColour; }
    int Step() const { return m_nStep; }
    int SweepsLimit() const { return m_nLimit; }
    int SweepsCounter() const { return m_nCounter; }
    int Speed() const { return m_nSpeed; }
    const GameSettings& Settings() const { return m_settings; }
    bool Automatic() const { return m_settings.bAutomatic; }
    bool Midnight() const { return m_settings.bMidnight; }
    int Erased() const { return m_nErased; }
    bool CellLive(int nCell) const { return nCell >= 0 && nCell < kCellCount && m_live[nCell] != 0; }
    double Score() const { return m_nErased / (double)kErasableCells * 100.0; }
    // The series' result: the score to the nearest whole number.
    int Result() const { return (int)(Score() + 0.5); }
    bool AllErased() const { return m_nErased >= kErasableCells; }

    // "Score: 12 %", or "Score: 99%" while cells are left above 99.
    std::string ScoreText() const;
    // "Sweeps: %d": while playing with a limit the counter minus 1, else the
    // counter; never below 0.
    std::string SweepsText() const;

    // ---- changes ----
    void SetSettings(const GameSettings& s);
    // The options dialog's OK: the settings; the speed also of this game.
    void ApplyOptions(const GameSettings& s);
    // A new game: every cell live, the beam at 144, nothing erased; the limit
    // and speed by the skill in the series (20 at 1, 18 at 2, 15 at 2), else
    // the settings. Automatic play picks 176 and starts at once (playing).
    void NewGame(bool bInSeries, int nSkill);
    // A game that is over or abandoned: not playing, not active.
    void Stop();
    // A pick of swatch index (176..191): false when picks are not taken now.
    // The first pick starts playing with that colour.
    bool Pick(int nColour);
    // The three rays of the current step: each starts with this.
    void StartRay() { m_bRayGoesOn = true; }
    RayPoint AtPoint(int x, int y) const;
    // The cell at the point was of the beam colour: it is erased.
    void EraseAt(int x, int y);
    // The cell at the point was of another colour: the rest of the ray is
    // blocked.
    void BlockRay() { m_bRayGoesOn = false; }
    // After the rays: the beam colour takes the chosen one (unless it waits
    // for midnight) and the step moves on; true when a sweep ends there.
    bool FinishStep();
    // The end of a sweep: the counter, the automatic colour change, the
    // midnight change, and what follows.
    SweepOutcome EndSweep();

private:
    void ClearCells();

    GameSettings m_settings;
    bool m_bPlaying = false;
    bool m_bActive = false;
    bool m_bRayGoesOn = true;
    int m_nBeamColour = kFirstColour;
    int m_nChosenColour = kFirstColour;
    int m_nStep = kSweepStep;
    int m_nLimit = 100;
    int m_nCounter = 100;
    int m_nSpeed = 2;
    int m_nErased = 0;
    int16_t m_live[kCellCount] = {};
};

}  // namespace swpl

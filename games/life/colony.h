// The rules of the life game, apart from any window: the map of 15 rows by
// 20 columns, founding and taking back villages, the generation step (birth
// on exactly three neighbours, survival on two or three, eight neighbours,
// nothing beyond the edges), the running average that is the score, the
// year clock and the options' tables. The window (life.cpp) keeps one
// CColony and drives it; it paints what changed and never writes the state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lifelayout.h"

namespace life {

constexpr int kRows = 15;
constexpr int kColumns = 20;
constexpr int kUnlimited = 201;   // villages or years without end
constexpr int kTicksPerSpeed = 12;  // ticks of 100 ms per unit of speed in a year
constexpr int kMaxSpeed = 8;
constexpr int kPrePlaced = 10;

// The settings of a game; they stay while the library is loaded.
struct LifeSettings {
    int nSpeed = 1;         // 0..8: a year is speed x 12 ticks
    int nVillages = 50;     // villages to found (201 = unlimited)
    int nYears = 100;       // generations a game lasts (201 = unlimited)
    bool bPrePlace = false;  // every new game starts with ten villages
    bool UnlimitedVillages() const { return nVillages == kUnlimited; }
    bool UnlimitedYears() const { return nYears == kUnlimited; }
};

// The settings in the board game or the grand tour.
LifeSettings SeriesSettings();
// The settings read from the [Life] section: a speed outside 0..8 is held
// to that range, villages or years outside 1..201 take their defaults.
LifeSettings SettingsFromProfile(int nVillages, int nRounds, int nSpeed, int nPrePlace);

class CLifeGrid {
public:
    CLifeGrid();
    int Cell(int r, int c) const { return Inside(r, c) ? m_cells[r][c] : 0; }
    int LiveCount() const { return m_nLive; }
    static bool Inside(int r, int c) { return r >= 0 && r < kRows && c >= 0 && c < kColumns; }
    void CopyTo(CLifeGrid& other) const { other = *this; }
    bool Equals(const CLifeGrid& other) const;
    // A village becomes empty, an empty cell gets one.
    void Toggle(int r, int c);
    // Villages around (r, c) in this map, not counting the cell itself.
    int Neighbours(int r, int c) const;
    // One generation, every count read from the snapshot taken before it.
    void NextGeneration(const CLifeGrid& snapshot);
    void Clear() { *this = CLifeGrid(); }

private:
    int16_t m_cells[kRows][kColumns];
    int m_nLive;
};

// The cell under a point of the window, or false for a point on or outside
// the map's outer lines.
bool CellAtPoint(int x, int y, int& r, int& c);
// The top-left corner of a cell in the window.
inline int CellLeft(int c) { return kGridLeft + kCellWidth * c; }
inline int CellTop(int r) { return kGridTop + kCellHeight * r; }

// The month (0 = January) shown with t ticks left in a year at speed s.
int MonthForTicks(int t, int s);

enum PlaceResult { PLACE_REFUSED, PLACE_FOUNDED, PLACE_TAKEN_BACK };

// What a tick of the year clock did.
enum TickResult {
    TICK_MONTH,        // the calendar moved on
    TICK_GENERATION,   // the year ended with a generation
    TICK_END_YEARS,    // the game's years are over
    TICK_END_EMPTY,    // nothing to found and nothing alive (stand-alone)
};

class CColony {
public:
    explicit CColony(const LifeSettings& settings = LifeSettings(), bool bInSeries = false);

    const CLifeGrid& Map() const { return m_map; }
    // The map before the last generation.
    const CLifeGrid& Before() const { return m_before; }
    const LifeSettings& Settings() const { return m_settings; }
    bool InSeries() const { return m_bInSeries; }
    double Score() const { return m_dScore; }
    int TruncatedScore() const { return (int)m_dScore; }
    int32_t RunningTotal() const { return m_nTotal; }
    int32_t Generations() const { return m_nGenerations; }
    int VillagesLeft() const { return m_nVillagesLeft; }
    int TicksLeft() const { return m_nTicksLeft; }
    bool Evolving() const { return m_bEvolving; }
    int Month() const { return MonthForTicks(m_nTicksLeft, m_settings.nSpeed); }

    // A new game: empty map, counters and score 0, a full year, every
    // village to found.
    void Reset();
    // A click at a point of the window; the cell is given back.
    PlaceResult Place(int x, int y, int& r, int& c);
    // Ten villages placed at random in rows 3..11, columns 5..13; draw()
    // gives the random numbers (0..32767).
    void PrePlace(const std::function<int()>& draw);
    // The point a pre-place draw clicks, inside the cell it names.
    static void PrePlacePoint(int a, int b, int& x, int& y);

    // The year clock.
    void StartEvolving();
    void SuspendEvolving() { m_bEvolving = false; }
    TickResult Tick();
    // One generation (the year's end).
    void Evolve();
    // The options' new settings, in force at once: the year starts again
    // and, with limited villages, the villages left are the new number.
    void ApplySettings(const LifeSettings& settings, bool bVillagesOrYearsChanged);
    void SetSpeed(int nSpeed);
    void SetPrePlace(bool bOn) { m_settings.bPrePlace = bOn; }

private:
    LifeSettings m_settings;
    bool m_bInSeries;
    CLifeGrid m_map;
    CLifeGrid m_before;
    double m_dScore = 0.0;
    int32_t m_nTotal = 0;
    int32_t m_nGenerations = 0;
    int m_nVillagesLeft = 0;
    int m_nTicksLeft = 0;
    bool m_bEvolving = false;
};

// The options dialog's tables and steps.
constexpr int kValuePositions = 16;
constexpr int kSpeedPositions = 9;
int OptionValue(int nPos);            // 5, 10, ... 200, 201
const char* SpeedName(int nPos);      // "Time Flies" .. "Time Crawls"
// The position of a villages or years setting; nDefault when not in the table.
int PositionOfValue(int nValue, int nDefault);
// The scroll codes of a horizontal bar (the values of SB_LINELEFT ..
// SB_RIGHT).
enum { kLineLeft = 0, kLineRight = 1, kPageLeft = 2, kPageRight = 3, kThumbPosition = 4, kThumbTrack = 5,
       kLeftEnd = 6, kRightEnd = 7 };
// The bar's new position for a scroll code, held to 0..nLast.
int ScrollStep(int nCode, int nPos, int nThumb, int nPage, int nLast);
std::string VillagesLine(int nPos);
std::string SpeedLine(int nPos);
std::string YearsLine(int nPos);

}  // namespace life

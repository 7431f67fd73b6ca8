// The life game's rules: see colony.h.
#include "colony.h"

#include <algorithm>
#include <cstdio>

#include "gamelib/scrollstep.h"

namespace life {

namespace {

constexpr int kDefaultVillages = 50;
constexpr int kDefaultRounds = 100;
// Above this the running total of an endless game is folded into one
// generation of the old average, so that it stays within a small figure.
constexpr int32_t kFoldAbove = 32767 - 299;

// The upper bound is kUnlimited itself, so 201 passes as "without end" while 0 or 202 takes the
// default.
int InRangeOr(int n, int nDefault) { return n >= 1 && n <= kUnlimited ? n : nDefault; }

}  // namespace

LifeSettings SeriesSettings() {
    LifeSettings s;
    s.nSpeed = 1;
    s.nVillages = 20;
    s.nYears = 20;
    s.bPrePlace = true;
    return s;
}

LifeSettings SettingsFromProfile(int nVillages, int nRounds, int nSpeed, int nPrePlace) {
    LifeSettings s;
    s.nVillages = InRangeOr(nVillages, kDefaultVillages);
    s.nYears = InRangeOr(nRounds, kDefaultRounds);
    s.nSpeed = std::clamp(nSpeed, 0, kMaxSpeed);
    s.bPrePlace = nPrePlace > 0;
    return s;
}

// ---- the map ----------------------------------------------------------------------------------

CLifeGrid::CLifeGrid() : m_cells{}, m_nLive(0) {}

bool CLifeGrid::Equals(const CLifeGrid& other) const {
    // Differing counts settle it without a scan; equal counts still need every cell compared.
    if (m_nLive != other.m_nLive) return false;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (m_cells[r][c] != other.m_cells[r][c]) return false;
    return true;
}

// Cell and live count change together here; a cell written any other way would put LiveCount(),
// and with it the score, out of step.
void CLifeGrid::Toggle(int r, int c) {
    if (!Inside(r, c)) return;
    if (m_cells[r][c] == 1) {
        m_cells[r][c] = 0;
        --m_nLive;
    } else {
        m_cells[r][c] = 1;
        ++m_nLive;
    }
}

int CLifeGrid::Neighbours(int r, int c) const {
    int n = 0;
    // Cell() reads 0 beyond the edges, so a corner simply finds at most three neighbours.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr || dc) && Cell(r + dr, c + dc) == 1) ++n;
    return n;
}

// This map must equal the snapshot on entry, because only the cells that change are toggled.
// Counting in the map itself would let cells already changed sway the ones after them.
void CLifeGrid::NextGeneration(const CLifeGrid& snapshot) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            int n = snapshot.Neighbours(r, c);
            bool alive = snapshot.Cell(r, c) == 1;
            if ((alive && (n < 2 || n > 3)) || (!alive && n == 3)) Toggle(r, c);
        }
}

bool CellAtPoint(int x, int y, int& r, int& c) {
    // The outer grid lines belong to no cell.
    if (x <= kGridLeft || x >= CellLeft(kColumns) || y <= kGridTop || y >= CellTop(kRows)) return false;
    // A point on an inner grid line falls to the cell on its right or below it. On a false return
    // r and c are left unset.
    c = (x - kGridLeft) / kCellWidth;
    r = (y - kGridTop) / kCellHeight;
    return true;
}

int MonthForTicks(int t, int s) {
    if (s <= 0) return 0;
    // At speed 1 a full year has t = 12, and 11 - 12 is held to 0, January; t = 11 is January too,
    // t = 0 December. Speed 0 has no months and must not reach the division.
    return std::clamp(11 - t / s, 0, 11);
}

// ---- the colony -------------------------------------------------------------------------------

CColony::CColony(const LifeSettings& settings, bool bInSeries) : m_settings(settings), m_bInSeries(bInSeries) {
    Reset();
}

void CColony::Reset() {
    m_map.Clear();
    m_before.Clear();
    m_dScore = 0.0;
    m_nTotal = 0;
    m_nGenerations = 0;
    m_bEvolving = false;
    m_nTicksLeft = m_settings.nSpeed * kTicksPerSpeed;
    // Without a limit the counter rests at 0, so Place() and Tick() have to ask
    // UnlimitedVillages() before they trust it.
    m_nVillagesLeft = m_settings.UnlimitedVillages() ? 0 : m_settings.nVillages;
}

PlaceResult CColony::Place(int x, int y, int& r, int& c) {
    if (!CellAtPoint(x, y, r, c)) return PLACE_REFUSED;
    bool unlimited = m_settings.UnlimitedVillages();
    // An occupied cell is dealt with before the supply is checked, so a village can be taken back
    // even when none are left to found.
    if (m_map.Cell(r, c) == 1) {
        if (m_bInSeries || m_bEvolving) return PLACE_REFUSED;
        m_map.Toggle(r, c);
        if (!unlimited) ++m_nVillagesLeft;
        return PLACE_TAKEN_BACK;
    }
    if (!unlimited && m_nVillagesLeft <= 0) return PLACE_REFUSED;
    m_map.Toggle(r, c);
    if (!unlimited) --m_nVillagesLeft;
    return PLACE_FOUNDED;
}

void CColony::PrePlacePoint(int a, int b, int& x, int& y) {
    x = (a % 10) * 25 + 213;
    y = (b % 10) * 24 + 154;
}

void CColony::PrePlace(const std::function<int()>& draw) {
    // A draw that lands on a village is drawn again and does not count; the
    // guard only stops a broken generator from spinning for ever.
    for (int attempt = 0, spins = 0; attempt < kPrePlaced && spins < 10000; ++spins) {
        int a = draw(), b = draw();
        // This has to name the cell that Place() finds for PrePlacePoint(), or the test would look
        // at a different square. Draws 0 and 9 give columns 150 / 28 = 5 and 375 / 28 = 13; 3 and
        // 4 both give column 8, so that column comes up twice as often.
        int c = ((a % 10) * 25 + 150) / 28, r = ((b % 10) * 24 + 96) / 27;
        if (m_map.Cell(r, c) == 1) continue;
        int x, y, pr, pc;
        PrePlacePoint(a, b, x, y);
        // The result is not looked at: once the supply of villages runs out, a refused placing
        // still counts as one of the ten.
        Place(x, y, pr, pc);
        ++attempt;
    }
}

void CColony::StartEvolving() {
    m_bEvolving = true;
    m_nTicksLeft = m_settings.nSpeed * kTicksPerSpeed;
}

TickResult CColony::Tick() {
    // Unfounded villages keep the clock running on an empty map, and a series game never ends for
    // being empty.
    bool goesOn = m_nVillagesLeft > 0 || m_settings.UnlimitedVillages() || m_map.LiveCount() > 0 || m_bInSeries;
    if (!goesOn) {
        m_bEvolving = false;
        return TICK_END_EMPTY;
    }
    // An endless game must skip the comparison, since Evolve() sets its generation count back to
    // 1. With 20 years, the tick after the twentieth generation reports the end.
    if (m_settings.UnlimitedYears() || m_nGenerations != m_settings.nYears) {
        // At speed 1 twelve ticks count down to 0 and the thirteenth evolves; at speed 0 every
        // tick is a generation.
        if (m_nTicksLeft > 0) {
            --m_nTicksLeft;
            return TICK_MONTH;
        }
        Evolve();
        m_nTicksLeft = m_settings.nSpeed * kTicksPerSpeed;
        return TICK_GENERATION;
    }
    m_bEvolving = false;
    return TICK_END_YEARS;
}

void CColony::Evolve() {
    m_map.CopyTo(m_before);
    // The population is added before the step, so the score averages the maps as each year began:
    // 10 villages, then 6, give 16 / 2 = 8.
    m_nTotal += m_map.LiveCount();
    ++m_nGenerations;
    m_dScore = (double)m_nTotal / (double)m_nGenerations;
    m_map.NextGeneration(m_before);
    // A total of 32500 after 1300 generations becomes 25 after 1. The score shown stays 25, but
    // the next year weighs as much as all the earlier ones together: 35 villages would make it 60
    // / 2 = 30.
    if (m_settings.UnlimitedYears() && m_nTotal > kFoldAbove) {
        m_nTotal = (int32_t)m_dScore;
        m_nGenerations = 1;
    }
}

void CColony::SetSpeed(int nSpeed) {
    m_settings.nSpeed = std::clamp(nSpeed, 0, kMaxSpeed);
    // The countdown restarts because ticks left from the old speed would give a wrong month at the
    // new one.
    m_nTicksLeft = m_settings.nSpeed * kTicksPerSpeed;
}

void CColony::ApplySettings(const LifeSettings& s, bool bVillagesOrYearsChanged) {
    m_settings.bPrePlace = s.bPrePlace;
    SetSpeed(s.nSpeed);
    // Without this flag a running game keeps its villages left; with it the full new number is
    // granted, whatever already stands on the map.
    if (!bVillagesOrYearsChanged) return;
    m_settings.nVillages = s.nVillages;
    m_settings.nYears = s.nYears;
    if (!s.UnlimitedVillages()) m_nVillagesLeft = s.nVillages;
}

// ---- the options' tables ------------------------------------------------------------------------

int OptionValue(int nPos) {
    static const int kValues[kValuePositions] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 125, 150, 175, 200, kUnlimited};
    // A position past either end reads as the nearest entry, so 20 gives the last one, 201.
    return kValues[std::clamp(nPos, 0, kValuePositions - 1)];
}

const char* SpeedName(int nPos) {
    static const char* const kNames[kSpeedPositions] = {"Time Flies",  "1.2 Seconds", "2.4 Seconds",
                                                        "3.6 Seconds", "4.8 Seconds", "6.0 Seconds",
                                                        "7.2 Seconds", "8.4 Seconds", "Time Crawls"};
    return kNames[std::clamp(nPos, 0, kSpeedPositions - 1)];
}

// The default is a position, not a value, and comes back unchecked: 20 is found at position 3,
// while 7 returns nDefault.
int PositionOfValue(int nValue, int nDefault) {
    for (int p = 0; p < kValuePositions; ++p)
        if (OptionValue(p) == nValue) return p;
    return nDefault;
}

int ScrollStep(int nCode, int nPos, int nThumb, int nPage, int nLast) {
    return ScrollBarStep(nCode, nPos, nThumb, nPage, 0, nLast);
}

namespace {
std::string CountLine(const char* name, int nPos) {
    // The last position holds the marker 201, which must not show as a number.
    if (nPos == kValuePositions - 1) return std::string(name) + ": Unlimited";
    return std::string(name) + ": " + std::to_string(OptionValue(nPos));
}
}  // namespace

std::string VillagesLine(int nPos) { return CountLine("Villages", nPos); }
std::string SpeedLine(int nPos) { return std::string("Speed: ") + SpeedName(nPos); }
std::string YearsLine(int nPos) { return CountLine("Years", nPos); }

}  // namespace life

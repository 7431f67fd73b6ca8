// The lighthouse beam game's rules: see beam.h.
#include "beam.h"

#include <cmath>
#include <cstdio>

#include "gamelib/scrollstep.h"

namespace swpl {

// The last entry equals kUnlimitedSweeps, so choosing 300 means no limit rather than 300 sweeps.
const int kSweepsTable[kSweepChoices] = {5, 10, 15, 20, 30, 40, 50, 60, 80, 100, 120, 150, 200, 250, 300};
const char* const kSpeedNames[kSpeeds] = {"Rowboat", "Dinghy", "Hovercraft"};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kDegreesPerStep = 3;
constexpr int kAreaWidth = kPictureArea.right - kPictureArea.left;   // 488
constexpr int kAreaHeight = kPictureArea.bottom - kPictureArea.top;  // 440
constexpr size_t kCountChars = 4;
constexpr size_t kNameChars = 19;

// A side of the picture: where the source starts and how far it spans.
void PlaceSide(int nSize, int nArea, int& nStart, int& nSpan) {
    if (nSize <= nArea) {
        nStart = 0;
        nSpan = nSize > 0 ? nSize : 0;
        return;
    }
    nStart = (nSize - nArea) / 2;
    // Rounding up can overshoot when the side is barely longer than the area, hence the clamp
    // below. For the 488 wide area, 640 gives 76, raised to 80; 490 gives 1, raised to 5, then cut
    // back to 2.
    nStart = (nStart + 4) / 5 * 5;
    if (nStart > nSize - nArea) nStart = nSize - nArea;
    nSpan = nArea;
}

// The next line of the data (without its end), at most nMax characters
// kept; false at the end of the data.
bool NextLine(const char* pData, size_t nSize, size_t& nPos, size_t nMax, std::string& line) {
    if (nPos >= nSize) return false;
    line.clear();
    while (nPos < nSize && pData[nPos] != '\n') {
        char c = pData[nPos++];
        // Characters beyond nMax are still consumed, so the next call begins at the next line and
        // not in the rest of this one.
        if (c != '\r' && line.size() < nMax) line += c;
    }
    if (nPos < nSize) ++nPos;  // the line feed
    return true;
}

}  // namespace

int StepOfAngle(int nDegrees) {
    // The remainder of a negative number is negative in C++, so 360 is added before the second
    // remainder: -1 becomes 359, which falls in step 55.
    int a = ((nDegrees % 360) + 360) % 360;
    if (a >= 360 - kDegreesPerStep) return kFirstStep;
    return a / kDegreesPerStep + kFirstStep + 1;
}

int FirstAngleOfStep(int nStep) {
    // Step 55 is the sector just before 0 degrees, so it can't follow the formula below, which
    // would give -3.
    if (nStep == kFirstStep) return 360 - kDegreesPerStep;
    return kDegreesPerStep * (nStep - kFirstStep - 1);
}

int NextStep(int nStep) { return nStep >= kLastStep ? kFirstStep : nStep + 1; }

LayoutPoint RayEnd(int nDegrees) {
    double a = nDegrees * kPi / 180.0;
    return {kBeamCentre.x + (int)(std::cos(a) * kRayLength), kBeamCentre.y + (int)(std::sin(a) * kRayLength)};
}

int CellOf(int x, int y) {
    // This test must precede the divisions: they truncate toward zero, so a point just left of the
    // area would otherwise land in column 0.
    if (!kPictureArea.Contains(x, y)) return -1;
    int c = (x - kPictureArea.left) / kCellSize;
    int r = (y - kPictureArea.top) / kCellSize;
    // Cells are numbered down each column, so with 55 rows column 1, row 1 is cell 56. CellRect
    // undoes this and must change with it.
    return kRows * c + r;
}

LayoutRect CellRect(int nCell) {
    int c = nCell / kRows;
    int r = nCell % kRows;
    int x = kPictureArea.left + kCellSize * c;
    int y = kPictureArea.top + kCellSize * r;
    return {x, y, x + kCellSize, y + kCellSize};
}

bool InLighthouse(int x, int y) { return kLighthouseArea.Contains(x, y); }

bool InBeamField(int x, int y) {
    return x >= kPictureArea.left + 1 && x <= kPictureArea.right - 1 && y >= kPictureArea.top + 1 &&
           y <= kPictureArea.bottom - 1 && !InLighthouse(x, y);
}

SourceRect PlacePicture(int nWidth, int nHeight) {
    SourceRect r{};
    PlaceSide(nWidth, kAreaWidth, r.x, r.width);
    PlaceSide(nHeight, kAreaHeight, r.y, r.height);
    return r;
}

int PictureColourCount(int nColours) {
    int n = nColours - kFirstColour;
    // A table of 180 colours reaches only entries 176 to 179, which gives 4; one of 256 is capped
    // at 16.
    if (n < 0) return 0;
    return n > kSwatches ? kSwatches : n;
}

PictureList ParsePictureList(const char* pData, size_t nSize) {
    PictureList list;
    size_t nPos = 0;
    std::string line;
    if (!pData || !NextLine(pData, nSize, nPos, kCountChars, line)) return list;
    int n = 0;
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    size_t nDigits = 0;
    // The sum can't overflow, because NextLine kept at most four characters of this line.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++nDigits) n = n * 10 + (line[i] - '0');
    if (nDigits == 0 || n <= 0) return list;
    list.nCount = n;
    // A blank line still takes a place as an empty name, so later names keep their numbers. nCount
    // stays as read even if fewer names follow.
    while ((int)list.names.size() < n && NextLine(pData, nSize, nPos, kNameChars, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        list.names.push_back(line);
    }
    list.bValid = !list.names.empty();
    return list;
}

std::string PictureName(const PictureList& list, int k) {
    if (!list.bValid || k < 1) return std::string();
    size_t n = (size_t)k <= list.names.size() ? (size_t)k : list.names.size();
    const std::string& name = list.names[n - 1];
    if (name.empty() || name.find("..") != std::string::npos) return std::string();
    // The cast keeps characters above 0x7F from counting as negative and being rejected as control
    // characters.
    for (char c : name)
        if (c == '\\' || c == '/' || c == ':' || (unsigned char)c < 0x20) return std::string();
    return name;
}

int ChoosePicture(int nCount, int nPrevious, int (*pRand)()) {
    if (nCount <= 0) return 0;
    // Choices are 1-based, leaving 0 for an empty list; PictureName turns 0 into an empty name.
    int k = pRand() % nCount + 1;
    while (nCount > 1 && k == nPrevious) k = pRand() % nCount + 1;
    return k;
}

int SweepsPosition(int nSweeps) {
    for (int i = 0; i < kSweepChoices; ++i)
        if (kSweepsTable[i] == nSweeps) return i;
    return 0;
}

int ScrollPosition(int nCode, int nPos, int nThumb, int nMin, int nMax) {
    return ScrollBarStep(nCode, nPos, nThumb, 16, nMin, nMax);
}

// ---- the game -------------------------------------------------------------------------------

std::string CBeamGame::ScoreText() const {
    char sz[32];
    double fScore = Score();
    // Rounding would show 3250 of 3256 cells (99.8) as 100 while some are left.
    if (fScore > 99.0 && !AllErased())
        std::snprintf(sz, sizeof sz, "Score: 99%%");
    else
        std::snprintf(sz, sizeof sz, "Score: %.0f %%", fScore);
    return sz;
}

std::string CBeamGame::SweepsText() const {
    int n = m_nCounter;
    // With a limit the counter includes the sweep under way, so a game of 20 shows 19 as soon as
    // play starts.
    if (m_bPlaying && m_nLimit != kUnlimitedSweeps) n -= 1;
    if (n < 0) n = 0;
    char sz[32];
    std::snprintf(sz, sizeof sz, "Sweeps: %d", n);
    return sz;
}

void CBeamGame::SetSettings(const GameSettings& s) {
    m_settings = s;
    if (m_settings.nSpeed < 0) m_settings.nSpeed = 0;
    if (m_settings.nSpeed >= kSpeeds) m_settings.nSpeed = kSpeeds - 1;
}

void CBeamGame::ApplyOptions(const GameSettings& s) {
    SetSettings(s);
    // The sweeps limit waits for the next NewGame, while the automatic and midnight flags act at
    // once because the other methods read them from m_settings.
    m_nSpeed = m_settings.nSpeed;
}

void CBeamGame::ClearCells() {
    for (int16_t& live : m_live) live = 1;
}

void CBeamGame::NewGame(bool bInSeries, int nSkill) {
    ClearCells();
    // The beam starts on the step that ends a sweep, so the first sweep is a full turn of 120
    // steps.
    m_nStep = kSweepStep;
    m_nErased = 0;
    m_bPlaying = false;
    if (bInSeries) {
        static const int kLimit[3] = {20, 18, 15};
        static const int kSpeed[3] = {1, 2, 2};
        int n = nSkill < 0 ? 0 : (nSkill > 2 ? 2 : nSkill);
        m_nLimit = kLimit[n];
        m_nSpeed = kSpeed[n];
    } else {
        m_nLimit = m_settings.nSweeps;
        m_nSpeed = m_settings.nSpeed;
    }
    // An unlimited game counts sweeps up from 0; a limited one counts down to 0.
    m_nCounter = m_nLimit == kUnlimitedSweeps ? 0 : m_nLimit;
    if (m_settings.bAutomatic) {
        m_nBeamColour = m_nChosenColour = kFirstColour;
        m_bPlaying = true;  // the beam moves by itself from the start
    }
    m_bActive = true;
}

void CBeamGame::Stop() {
    m_bPlaying = false;
    m_bActive = false;
}

bool CBeamGame::Pick(int nColour) {
    if (!m_bActive || m_settings.bAutomatic || nColour < kFirstColour || nColour >= kFirstColour + kSwatches)
        return false;
    // During play a pick only records the choice. The beam takes it in FinishStep, or in EndSweep
    // when the midnight setting is on.
    m_nChosenColour = nColour;
    if (!m_bPlaying) {
        m_bPlaying = true;
        m_nBeamColour = nColour;
    }
    return true;
}

RayPoint CBeamGame::AtPoint(int x, int y) const {
    // Erased cells also give RAY_NOTHING but don't block, so a ray passes through them to live
    // cells further out. Only BlockRay stops it, until the next StartRay.
    if (!m_bRayGoesOn || !InBeamField(x, y)) return RAY_NOTHING;
    return CellLive(CellOf(x, y)) ? RAY_TEST : RAY_NOTHING;
}

void CBeamGame::EraseAt(int x, int y) {
    int nCell = CellOf(x, y);
    // Neighbouring points of a ray share a cell, so a repeated call must not count it twice.
    // CellLive also turns down the -1 of a point outside the area.
    if (!CellLive(nCell)) return;
    m_live[nCell] = 0;
    ++m_nErased;
}

bool CBeamGame::FinishStep() {
    // The colour changes only after the step's rays are done, so all three use the same one.
    if (!m_settings.bMidnight) m_nBeamColour = m_nChosenColour;
    m_nStep = NextStep(m_nStep);
    return m_nStep == kSweepStep;
}

SweepOutcome CBeamGame::EndSweep() {
    if (m_nLimit != kUnlimitedSweeps)
        --m_nCounter;
    else
        ++m_nCounter;
    if (m_settings.bAutomatic) {
        // Automatic play tries the colours in turn, one per sweep, going from 191 back to 176.
        m_nChosenColour = m_nChosenColour >= kFirstColour + kSwatches - 1 ? kFirstColour : m_nChosenColour + 1;
        m_nBeamColour = m_nChosenColour;
    }
    if (m_settings.bMidnight) m_nBeamColour = m_nChosenColour;
    // Tested before the limit, so clearing the picture on the last sweep wins. Automatic play
    // returns without Stop, leaving the game active.
    if (AllErased()) {
        if (m_settings.bAutomatic) return SWEEP_AUTO_NEXT;
        Stop();
        return SWEEP_WON;
    }
    if (m_nLimit != kUnlimitedSweeps && m_nCounter <= 0) {
        Stop();
        return SWEEP_OUT;
    }
    return SWEEP_GOES_ON;
}

}  // namespace swpl

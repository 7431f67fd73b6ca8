// The word search game's rules: the grid builder, the selection and its
// matching, the daisy clock, the settings and the options dialog's steps.
#include "wordgrid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ws {

// Hides a category's words among random letters, turns a press and drag into a string, and
// compares that string with the words still hidden. A build opens play; Press sets the anchor,
// DragTo rebuilds the selection as the end moves, and Release does the comparing. FoundPath then
// walks between the same anchor and end, so the selection must not be cleared until it has run.
// The clock, the settings and the option helpers keep no link to the grid; their callers connect
// them.
const char kFillLetters[27] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string SlotText(const WordSlot& slot) {
    size_t n = 0;
    while (n < size_t(kSlotBytes) && slot.c[n]) ++n;
    return std::string(slot.c, n);
}

// The last letter of a leftward word lands in column c - len + 1, so these tests are one cell
// stricter than fitting needs: five letters leftward from column 4 are refused, while from column
// 5 they end in column 1. An unknown direction is refused too, which keeps TryPlace from indexing
// kDirections outside its eight entries.
bool InBounds(int d, int c, int r, int len) {
    switch (d) {
        case 0: return c + len <= kColumns;
        case 1: return c + len <= kColumns && r + len <= kRows;
        case 2: return r + len <= kRows;
        case 3: return r + len <= kRows && c - len >= 0;
        case 4: return c - len >= 0;
        case 5: return c - len >= 0 && r - len >= 0;
        case 6: return r - len >= 0;
        case 7: return c + len <= kColumns && r - len >= 0;
        default: return false;
    }
}

// ---- building -----------------------------------------------------------------------------

void CWordGrid::Clear() {
    std::memset(m_acGrid, 0, sizeof m_acGrid);
    for (int i = 0; i < kWordsPerGrid; ++i) {
        m_astrWords[i].clear();
        m_astrShown[i].clear();
        m_bFound[i] = false;
        m_placed[i] = Placement{};
    }
    m_nCategory = 0;
    m_nWordsLeft = kWordsPerGrid;
    m_nRestarts = 0;
    // Stays over until BuildFrom finishes, so Press, DragTo and Release refuse a grid without
    // letters.
    m_bGameOver = true;
    ClearSelection();
}

void CWordGrid::Build(const RandomSource& rnd, bool bForwardOnly) { BuildFrom(rnd() % kCategories, rnd, bForwardOnly); }

// Checks the whole word before writing any of it, so a refusal leaves the grid as it was. Words
// may cross where they share the same letter.
bool CWordGrid::TryPlace(int word, int c, int r, int d) {
    const std::string& w = m_astrWords[word];
    const int len = int(w.size());
    if (!InBounds(d, c, r, len)) return false;
    const int start = r * kColumns + c;
    for (int k = 0; k < len; ++k) {
        const char cell = m_acGrid[start + k * Step(d)];
        if (cell != 0 && cell != w[size_t(k)]) return false;
    }
    // A word without letters fails at every position, so BuildFrom uses up its tries on it and
    // starts the grid over.
    if (len < 1) return false;
    for (int k = 0; k < len; ++k) m_acGrid[start + k * Step(d)] = w[size_t(k)];
    m_placed[word] = Placement{start, d, len};
    return true;
}

void CWordGrid::BuildFrom(int nCategory, const RandomSource& rnd, bool bForwardOnly) {
    m_nWordsLeft = kWordsPerGrid;
    // Brings any number into range, negative ones included: with 50 categories, 53 gives 3 and -1
    // gives 49.
    m_nCategory = ((nCategory % kCategories) + kCategories) % kCategories;
    int restarts = 0, tries = 0;
    for (int i = 0; i < kWordsPerGrid; ++i) {
        // The count grows only just before i returns to 0, so the category changes only together
        // with an emptied grid, on the 501st restart.
        if (restarts > kMaxRestarts) {
            m_nCategory = (m_nCategory + 1) % kCategories;
            restarts = 0;
        }
        // Also reached after a restart. The words must be emptied here because their letters are
        // appended below; leftovers from the abandoned attempt would double them.
        if (i == 0) {
            std::memset(m_acGrid, 0, sizeof m_acGrid);
            for (int k = 0; k < kWordsPerGrid; ++k) {
                m_astrWords[k].clear();
                m_astrShown[k].clear();
                m_bFound[k] = false;
                m_placed[k] = Placement{};
            }
        }
        const WordSlot& slot = Slot(m_nCategory, i);
        m_astrShown[i] = SlotText(slot);
        for (char ch : m_astrShown[i])
            if (ch != ' ') m_astrWords[i] += ch;
        // Drawn once per word. In forward mode the range is 0 to 3, where 3 is turned into 7
        // (up-right) in the loop, and the word keeps that direction for all its tries.
        int d = bForwardOnly ? rnd() % 4 : rnd() % 8;
        for (;;) {
            // The count is not reset between words: all of them share the 500 tries of one
            // attempt.
            if (++tries > kMaxTries) {
                // Start the grid over: the loop's increment takes i to 0.
                ++restarts;
                tries = 0;
                i = -1;
                break;
            }
            // The source has to return non-negative numbers, since the remainders become cell
            // coordinates and InBounds does not test every lower edge.
            const int c = rnd() % kColumns;
            const int r = rnd() % kRows;
            if (bForwardOnly) {
                if (d == 3) d = 7;
            } else {
                // A quarter turn before each try, the first included, so a word stays either
                // straight or diagonal: a draw of 1 tries 3, 5, 7, 1 and so on.
                d = (d + 2) % 8;
            }
            if (TryPlace(i, c, r, d)) break;
        }
    }
    m_nRestarts = restarts;
    for (char& cell : m_acGrid)
        if (cell == 0) cell = kFillLetters[rnd() % 26];
    // An earlier selection would hold letters of the grid just replaced.
    ClearSelection();
    m_bGameOver = false;
}

// ---- selection ----------------------------------------------------------------------------

int CWordGrid::CellAt(int x, int y) {
    // Tested before dividing, because integer division rounds toward zero and would put a point
    // just left of the grid in column 0.
    if (x < kGridLeft || y < kGridTop) return -1;
    const int c = (x - kGridLeft) / kCellPitchX, r = (y - kGridTop) / kCellPitchY;
    if (c >= kColumns || r >= kRows) return -1;
    return CellRect(c, r).Contains(x, y) ? r * kColumns + c : -1;
}

void CWordGrid::ClearSelection() {
    m_nAnchor = m_nEnd = m_nLastEnd = -1;
    m_szSelection[0] = '\0';
}

bool CWordGrid::Press(int cell) {
    if (m_bGameOver || cell < 0 || cell >= kCells) return false;
    // With the last end set as well, DragTo reports no change until the pointer reaches another
    // cell.
    m_nAnchor = m_nEnd = m_nLastEnd = cell;
    m_szSelection[0] = m_acGrid[cell];
    m_szSelection[1] = '\0';
    return true;
}

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// Reads the line in a fixed direction whichever way the pointer went, so dragging up a column
// gives the same string as dragging down it.
bool CWordGrid::DragTo(int cell) {
    if (m_bGameOver || m_nAnchor < 0) return false;
    if (cell >= 0 && cell < kCells) m_nEnd = cell;
    if (m_nEnd == m_nLastEnd) return false;
    // A bent line matches no branch below and leaves the selection empty. The result is still
    // true, so the caller can remove the previous outline, and a release then gives Empty.
    m_szSelection[0] = '\0';
    const int ac = m_nAnchor % kColumns, ar = m_nAnchor / kColumns;
    const int ec = m_nEnd % kColumns, er = m_nEnd / kColumns;
    const int dc = ec - ac, dr = er - ar;
    int from = -1, step = 0, count = 0;
    if (dc == 0) {  // top to bottom
        from = std::min(m_nAnchor, m_nEnd);
        step = kColumns;
        count = std::abs(dr) + 1;
    } else if (dr == 0) {  // left to right
        from = std::min(m_nAnchor, m_nEnd);
        step = 1;
        count = std::abs(dc) + 1;
    } else if (dc == dr) {  // down and right, from the upper cell
        from = std::min(m_nAnchor, m_nEnd);
        step = kColumns + 1;
        count = std::abs(dc) + 1;
    } else if (dc == -dr) {  // up and right, from the lower-left cell
        // From column 2, row 5 to column 5, row 2, dc is 3 and dr is -3: the anchor is the
        // lower-left cell and four letters are read upward.
        from = dc > 0 ? m_nAnchor : m_nEnd;
        step = 1 - kColumns;
        count = std::abs(dc) + 1;
    }
    for (int k = 0; k < count && k < kMaxSelection; ++k) m_szSelection[k] = m_acGrid[from + k * step];
    m_szSelection[std::min(count, kMaxSelection)] = '\0';
    m_nLastEnd = m_nEnd;
    return true;
}

Outline CWordGrid::SelectionOutline() const {
    Outline o;
    // The empty string also stands for a bent line, which yields no outline.
    if (m_nAnchor < 0 || m_szSelection[0] == '\0') return o;
    const int ac = m_nAnchor % kColumns, ar = m_nAnchor / kColumns;
    const int ec = m_nEnd % kColumns, er = m_nEnd / kColumns;
    const int dc = ec - ac, dr = er - ar;
    auto rect = [](int cell) { return CellRect(cell % kColumns, cell / kColumns); };
    if (dc == 0 || dr == 0) {
        const LayoutRect a = rect(std::min(m_nAnchor, m_nEnd)), b = rect(std::max(m_nAnchor, m_nEnd));
        o.kind = dc == 0 ? LineKind::Column : LineKind::Row;
        o.count = 4;
        o.pt[0] = {a.left, a.top};
        o.pt[1] = {b.right, a.top};
        o.pt[2] = {b.right, b.bottom};
        o.pt[3] = {a.left, b.bottom};
    } else if (dc == dr) {
        const LayoutRect u = rect(std::min(m_nAnchor, m_nEnd)), l = rect(std::max(m_nAnchor, m_nEnd));
        o.kind = LineKind::DownRight;
        o.count = 6;
        // The six corners run clockwise around both end cells, cutting straight along the diagonal
        // between them.
        o.pt[0] = {u.left, u.top};
        o.pt[1] = {u.right, u.top};
        o.pt[2] = {l.right, l.top};
        o.pt[3] = {l.right, l.bottom};
        o.pt[4] = {l.left, l.bottom};
        o.pt[5] = {u.left, u.bottom};
    } else if (dc == -dr) {
        const LayoutRect lc = rect(dc > 0 ? m_nAnchor : m_nEnd), rc = rect(dc > 0 ? m_nEnd : m_nAnchor);
        o.kind = LineKind::UpRight;
        o.count = 6;
        o.pt[0] = {lc.left, lc.top};
        o.pt[1] = {rc.left, rc.top};
        o.pt[2] = {rc.right, rc.top};
        o.pt[3] = {rc.right, rc.bottom};
        o.pt[4] = {lc.right, lc.bottom};
        o.pt[5] = {lc.left, lc.bottom};
    }
    return o;
}

// Compares letters only, not where the word was placed, so any line that reads the same counts.
// The first matching word still hidden is taken, and the selection is left in place for FoundPath.
MatchOutcome CWordGrid::Release(int* pWord) {
    if (pWord) *pWord = -1;
    if (m_bGameOver || m_szSelection[0] == '\0') return MatchOutcome::Empty;
    const std::string sel(m_szSelection);
    // Needed for words hidden leftward, upward or down-left, which DragTo reads from their last
    // letter.
    const std::string back(sel.rbegin(), sel.rend());
    for (int i = 0; i < kWordsPerGrid; ++i) {
        if (m_bFound[i] || m_astrWords[i].empty()) continue;
        if (m_astrWords[i] != sel && m_astrWords[i] != back) continue;
        m_astrWords[i].clear();
        m_bFound[i] = true;
        if (--m_nWordsLeft == 0) m_bGameOver = true;
        if (pWord) *pWord = i;
        return MatchOutcome::Found;
    }
    return MatchOutcome::NotFound;
}

// Gives the cells in the order of the drag, not of reading. The array must hold kMaxSelection
// entries; the cap also ends the walk.
int CWordGrid::FoundPath(int cells[kMaxSelection]) const {
    if (m_nAnchor < 0) return 0;
    int c = m_nAnchor % kColumns, r = m_nAnchor / kColumns;
    const int ec = m_nEnd % kColumns, er = m_nEnd / kColumns;
    int n = 0;
    for (;;) {
        cells[n++] = r * kColumns + c;
        if ((c == ec && r == er) || n == kMaxSelection) break;
        c += Sign(ec - c);
        r += Sign(er - r);
    }
    return n;
}

// ---- the clock ----------------------------------------------------------------------------

void CDaisyClock::Start() {
    m_nDaisyCel = -1;
    m_lTicks = 1;
    m_bRunning = true;
}

// Starting from tick 1, eleven calls return Petal and the twelfth returns TimeUp, with the cel
// having gone from -1 to 11. Later calls are ignored until Start.
TickOutcome CDaisyClock::Tick() {
    if (!m_bRunning) return TickOutcome::Ignored;
    ++m_nDaisyCel;
    if (m_lTicks != kIntervals) {
        ++m_lTicks;
        return TickOutcome::Petal;
    }
    m_bRunning = false;
    return TickOutcome::TimeUp;
}

// ---- settings -----------------------------------------------------------------------------

Settings SettingsForSkill(int nSkill) {
    if (nSkill <= 0) return {75, true, false};
    if (nSkill == 1) return {60, true, false};
    return {60, false, false};
}

Settings StandAloneSettings() { return {300, false, true}; }

namespace {

struct TimeStep {
    int seconds;
    const char* label;
};
// Step n is entry n - 1. The unlimited entry has to stay last, since StepOfSeconds falls back to
// the last step.
constexpr TimeStep kSteps[kTimeSteps] = {
    {15, "15 Seconds"}, {30, "30 Seconds"},  {45, "45 Seconds"},  {60, "60 Seconds"},
    {75, "75 Seconds"}, {90, "90 Seconds"},  {120, "2 Minutes"},  {180, "3 Minutes"},
    {240, "4 Minutes"}, {300, "5 Minutes"},  {600, "10 Minutes"}, {0, "Unlimited"},
};

// The scroll bar's notification codes.
enum { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4, kThumbTrack = 5, kTop = 6, kBottom = 7 };

}  // namespace

// Steps outside the table are clamped: 0 gives 15 seconds, 13 gives 0, meaning no limit.
int StepSeconds(int nStep) { return kSteps[std::clamp(nStep, 1, kTimeSteps) - 1].seconds; }

const char* StepLabel(int nStep) { return kSteps[std::clamp(nStep, 1, kTimeSteps) - 1].label; }

int StepOfSeconds(int nSeconds) {
    for (int s = 1; s <= kTimeSteps; ++s)
        if (kSteps[s - 1].seconds == nSeconds) return s;
    return kTimeSteps;
}

std::string TimeLine(int nStep) { return std::string(kTimeLabelPrefix) + StepLabel(nStep); }

int ScrollStep(int nStep, int nCode, int nThumb) {
    switch (nCode) {
        case kLineUp:
        case kPageUp:
        case kTop: return std::max(1, nStep - 1);
        case kLineDown:
        case kPageDown:
        case kBottom: return std::min(kTimeSteps, nStep + 1);
        case kThumbPosition:
        case kThumbTrack: return std::clamp(nThumb, 1, kTimeSteps);
        default: return nStep;
    }
}

// The parts stay separable only while the limit is below 1000 seconds. The stand-alone settings
// give 300 + 1000 + 20000 = 21300.
int EncodeOptions(const Settings& s) {
    return s.nTimeLimit + (s.bWordList ? 1000 : 2000) + (s.bForwardOnly ? 10000 : 20000);
}

// Undoes EncodeOptions from the largest part down: 12075 is below 20000, so forward only, leaving
// 2075; that means no word list and 75 seconds. Expects a positive value to come from
// EncodeOptions.
bool DecodeOptions(int nResult, Settings* pOut) {
    if (nResult <= 0) return false;
    Settings s{};
    if (nResult >= 20000) {
        s.bForwardOnly = false;
        nResult -= 20000;
    } else {
        s.bForwardOnly = true;
        nResult -= 10000;
    }
    if (nResult >= 2000) {
        s.bWordList = false;
        nResult -= 2000;
    } else {
        s.bWordList = true;
        nResult -= 1000;
    }
    s.nTimeLimit = nResult;
    *pOut = s;
    return true;
}

// Any kind other than RESULT_COMPLETED gets the game-over text, with its first line left empty.
ResultLines ResultText(int nKind, int32_t lWordsLeft) {
    ResultLines r;
    if (nKind == RESULT_COMPLETED) {
        r.line[0] = "Congratulations!";
        r.line[1] = "You found every";
        r.line[2] = "word in the grid.";
        return r;
    }
    char sz[64];
    std::snprintf(sz, sizeof sz, lWordsLeft == 1 ? "You had %i word left." : "You had %i words left.", int(lWordsLeft));
    r.line[1] = "Game over.";
    r.line[2] = sz;
    return r;
}

}  // namespace ws

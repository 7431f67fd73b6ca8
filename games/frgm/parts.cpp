/*
 * Plays a picture puzzle on a grid: the table m_entry holds which part lies in which cell, and
 * each mouse call changes that state and answers what to draw, copy and play. Setup fixes the
 * grid, then Shuffle or Arrange fills it. A move runs through LeftDown, Move with the button held,
 * LeftUp, Move with the button up, and a second LeftDown that exchanges the blocks; m_bLifted and
 * m_bCarrying tell these stages apart. Selections are kept in picture coordinates and frames in
 * window coordinates, kPictureX and kPictureY apart. The options and the clock share no state with
 * the puzzle.
 */
#include "parts.h"

#include <cstdio>

#include "win16.h"

namespace frgm {

// The largest counts, 30 and 24, equal kMaxColumns and kMaxRows: a larger choice would be clamped
// by Setup, and the dialog would show a count the game does not have.
const int kColumnChoice[kColumnSteps] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 24, 25, 30};
const int kRowChoice[kRowSteps] = {1, 2, 3, 4, 6, 8, 9, 12, 16, 18, 24};
const int kTimeChoice[kTimeSteps] = {15, 30, 45, 60, 75, 90, 120, 180, 240, 300, 600, kNoLimitStep};

PartsSettings SeriesSettings(int nSkill) {
    PartsSettings s;
    if (nSkill == 0) {
        s.nColumns = 3, s.nRows = 3, s.nTimeLimit = 60;
    } else if (nSkill == 1) {
        s.nColumns = 4, s.nRows = 3, s.nTimeLimit = 45;
    } else {
        s.nColumns = 4, s.nRows = 4, s.nTimeLimit = 45;
    }
    return s;
}

PartsSettings StandAloneSettings() { return PartsSettings(); }

// ---- options ------------------------------------------------------------------------
namespace {

// A value missing from the table falls back to the first step, so a time limit of 50 seconds would
// open the bar at 15.
int StepOf(const int* table, int steps, int value) {
    for (int i = 0; i < steps; ++i)
        if (table[i] == value) return i;
    return 0;
}

}  // namespace

CPartsOptions::CPartsOptions(const PartsSettings& current) {
    m_nPos[BAR_COLUMNS] = StepOf(kColumnChoice, kColumnSteps, current.nColumns);
    m_nPos[BAR_ROWS] = StepOf(kRowChoice, kRowSteps, current.nRows);
    // No limit is 0 in the settings but kNoLimitStep in the table; without this change 0 would not
    // be found and the bar would open at 15 seconds.
    m_nPos[BAR_TIME] = StepOf(kTimeChoice, kTimeSteps, current.nTimeLimit == 0 ? kNoLimitStep : current.nTimeLimit);
    m_bFramed = current.bFramed;
}

int CPartsOptions::Steps(Bar bar) {
    return bar == BAR_COLUMNS ? kColumnSteps : bar == BAR_ROWS ? kRowSteps : kTimeSteps;
}

bool CPartsOptions::Scroll(Bar bar, int code, int thumb) {
    const int last = Steps(bar) - 1;
    int pos = m_nPos[bar];
    switch (code) {
        case SB_LINERIGHT:
        case SB_PAGERIGHT:
            ++pos;
            break;
        case SB_LINELEFT:
        case SB_PAGELEFT:
            --pos;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            pos = thumb;
            break;
        case SB_TOP:
            pos = 0;
            break;
        case SB_BOTTOM:
            pos = last;
            break;
        default:
            break;
    }
    // A thumb position from the caller is clamped too, which keeps the table lookups in Columns,
    // Rows and TimeStep within range. Other scroll codes leave pos as it was and so answer false.
    if (pos < 0) pos = 0;
    if (pos > last) pos = last;
    if (pos == m_nPos[bar]) return false;
    m_nPos[bar] = pos;
    return true;
}

void CPartsOptions::PartsText(char* buffer) const { std::snprintf(buffer, 32, "Parts: %d", Parts()); }
void CPartsOptions::ColumnsText(char* buffer) const { std::snprintf(buffer, 32, "Columns: %d", Columns()); }
void CPartsOptions::RowsText(char* buffer) const { std::snprintf(buffer, 32, "Rows: %d", Rows()); }

void CPartsOptions::TimeText(char* buffer) const {
    const int t = TimeStep();
    if (t == kNoLimitStep)
        std::snprintf(buffer, 32, "Time Limit: None");
    else
        std::snprintf(buffer, 32, "Time Limit: %02d:%02d", t / 60, t % 60);
}

PartsSettings CPartsOptions::Result() const {
    PartsSettings s;
    s.nColumns = Columns();
    s.nRows = Rows();
    // Every real limit in the table is at most 600, so only kNoLimitStep (700) turns into 0 here.
    s.nTimeLimit = TimeStep() > 600 ? 0 : TimeStep();
    s.bFramed = m_bFramed;
    return s;
}

// ---- clock --------------------------------------------------------------------------
void CPartsClock::Reset(int nTimeLimit) {
    // A negative limit counts as none, and the clock then starts at 0:00 and counts up. A limit of
    // 90 starts at 1:30.
    m_nLimit = nTimeLimit > 0 ? nTimeLimit : 0;
    m_nMinutes = m_nLimit / 60;
    m_nSeconds = m_nLimit % 60;
}

bool CPartsClock::Tick() {
    if (m_nLimit > 0) {
        // Once at 0:00 the countdown stays there and answers true on each further tick, so the
        // seconds never go below zero.
        if (RunOut()) return true;
        // Borrows a minute before the decrement: 1:00 becomes 0 minutes and 60 seconds, then 0:59.
        if (m_nSeconds == 0 && m_nMinutes > 0) {
            --m_nMinutes;
            m_nSeconds = 60;
        }
        --m_nSeconds;
        return RunOut();
    }
    if (++m_nSeconds > 59) {
        ++m_nMinutes;
        m_nSeconds = 0;
    }
    return false;
}

void CPartsClock::Text(char* buffer) const {
    std::snprintf(buffer, 32, m_nLimit > 0 ? "Time Left: %02d:%02d" : "Time Used: %02d:%02d", m_nMinutes, m_nSeconds);
}

// The figure is rounded for display only: 719 of 720 parts right is 99.86 and prints as 100%,
// while Complete still answers false.
void ScoreText(char* buffer, float fScore) { std::snprintf(buffer, 32, "Score: %.0f%% correct", (double)fScore); }

// ---- the puzzle ---------------------------------------------------------------------
namespace {

LayoutRect Offset(const LayoutRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool SameRect(const LayoutRect& a, const LayoutRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// One axis of a selection following the pointer at window position `p`
// (`offset` the picture's origin on that axis): before the anchor its near
// edge moves one part towards the pointer, over the anchor it is the anchor,
// past it the far edge moves one part towards the pointer.
void FollowAxis(int p, int offset, int anchorLo, int anchorHi, int frameLo, int frameHi, int part, int* lo, int* hi) {
    // The anchor is in picture coordinates and the frame in window coordinates, so q is compared
    // with the first and p with the second. With parts 150 wide, an anchor of 150..300 and the
    // pointer at 100, q is 80 and the frame's left edge 170 lies past the pointer, so lo drops
    // from 150 to 0. On the next call the edge is at 20, and neither test holds.
    const int q = p - offset;
    if (q < anchorLo) {
        if (frameLo > p)
            *lo -= part;
        else if (frameLo + part < p)
            *lo += part;
    } else if (q <= anchorHi) {
        *lo = anchorLo;
        *hi = anchorHi;
    } else {
        if (frameHi < p)
            *hi += part;
        else if (frameHi - part > p)
            *hi -= part;
    }
}

}  // namespace

void CPartsPuzzle::Setup(int nColumns, int nRows) {
    m_nColumns = Clamp(nColumns, 1, kMaxColumns);
    m_nRows = Clamp(nRows, 1, kMaxRows);
    // The whole table is filled, not just the cells in use, so no entry is left unset whatever the
    // counts.
    for (int c = 0; c < kMaxColumns; ++c)
        for (int r = 0; r < kMaxRows; ++r) m_entry[c][r] = {(int16_t)c, (int16_t)r};
    m_bLifted = m_bCarrying = m_bUndo = false;
}

// Draws again until a free home turns up, so each home is used exactly once. The loop ends only if
// rnd can reach every cell, and rnd must not answer negative numbers, as they would index outside
// the table. The solved order is a possible result.
std::vector<PartCopy> CPartsPuzzle::Shuffle(int (*rnd)()) {
    bool taken[kMaxColumns][kMaxRows] = {};
    std::vector<PartCopy> copies;
    for (int c = 0; c < m_nColumns; ++c)
        for (int r = 0; r < m_nRows; ++r) {
            int hc, hr;
            do {
                hc = rnd() % m_nColumns;
                hr = rnd() % m_nRows;
            } while (taken[hc][hr]);
            taken[hc][hr] = true;
            m_entry[c][r] = {(int16_t)hc, (int16_t)hr};
            copies.push_back({{(int16_t)hc, (int16_t)hr}, {(int16_t)c, (int16_t)r}});
        }
    m_bLifted = m_bCarrying = m_bUndo = false;
    return copies;
}

// A short list leaves the remaining cells as they were, and extra homes are ignored. Homes are not
// checked for duplicates, and the lift and undo state is untouched.
void CPartsPuzzle::Arrange(const std::vector<Cell>& homes) {
    size_t i = 0;
    for (int c = 0; c < m_nColumns; ++c)
        for (int r = 0; r < m_nRows; ++r)
            if (i < homes.size()) m_entry[c][r] = homes[i++];
}

LayoutRect CPartsPuzzle::CellRect(int c, int r) const {
    const int w = PartWidth(), h = PartHeight();
    return {c * w, r * h, (c + 1) * w, (r + 1) * h};
}

float CPartsPuzzle::Score() const {
    int count = 0;
    for (int c = 0; c < m_nColumns; ++c)
        for (int r = 0; r < m_nRows; ++r)
            if (m_entry[c][r] == Cell{(int16_t)c, (int16_t)r}) ++count;
    // With every part home this is exactly 100.0f, since the products stay small enough for a
    // float to hold them exactly; Complete relies on that in its equality test.
    return 100.0f * (float)count / (float)(m_nColumns * m_nRows);
}

std::vector<LayoutRect> CPartsPuzzle::Misplaced() const {
    std::vector<LayoutRect> out;
    for (int c = 0; c < m_nColumns; ++c)
        for (int r = 0; r < m_nRows; ++r)
            if (m_entry[c][r] != Cell{(int16_t)c, (int16_t)r}) out.push_back(Offset(CellRect(c, r), kPictureX, kPictureY));
    return out;
}

PartsStep CPartsPuzzle::LeftDown(int x, int y) {
    PartsStep step;
    if (m_bLifted) {
        // The drop: the block changes places with the parts under it.
        step.bHandled = true;
        step.bRelease = true;
        // The drop goes where the frame stands, not where the pointer is; x and y play no part.
        // m_origin and m_dest are kept afterwards, because RightDown needs both to undo.
        m_dest = Offset(m_frame, -kPictureX, -kPictureY);
        step.invert.push_back(m_frame);
        step.copies = Exchange(m_origin, m_dest);
        step.bRedraw = true;
        step.bDropped = true;
        m_bLifted = m_bCarrying = false;
        m_bUndo = true;
        // Exchange has already updated the table, so this tests the new arrangement: the move
        // sound is left out when the drop solves the puzzle.
        if (!Complete()) step.sound = SOUND_MOVE;
        return step;
    }
    if (!InPicture(x, y)) return step;
    const int w = PartWidth(), h = PartHeight();
    const int px = x - kPictureX, py = y - kPictureY;
    // Rounds down to the part's corner. In a 4 x 4 game a press at (200, 150) is picture point
    // (180, 122), and with parts of 150 x 108 the anchor starts at (150, 108).
    const int left = px - px % w, top = py - py % h;
    m_anchor = {left, top, left + w, top + h};
    m_sel = m_anchor;
    m_frame = Offset(m_sel, kPictureX, kPictureY);
    step.bHandled = true;
    step.bFirstSelect = true;
    step.invert.push_back(m_frame);
    step.bCapture = true;
    m_bLifted = true;
    m_bCarrying = false;
    // Starting a new selection gives up the undo of the last drop, even if this block is later put
    // back.
    m_bUndo = false;
    return step;
}

PartsStep CPartsPuzzle::Move(int x, int y, bool bLeftHeld) {
    PartsStep step;
    if (!m_bLifted) return step;
    step.bHandled = true;
    const int w = PartWidth(), h = PartHeight();
    if (bLeftHeld) {
        // Marking: the selection follows the pointer by at most one part on
        // each axis per message, never past the picture's edges.
        FollowAxis(x, kPictureX, m_anchor.left, m_anchor.right, m_frame.left, m_frame.right, w, &m_sel.left, &m_sel.right);
        FollowAxis(y, kPictureY, m_anchor.top, m_anchor.bottom, m_frame.top, m_frame.bottom, h, &m_sel.top, &m_sel.bottom);
        // Each edge is bounded by the anchor on one side and the picture on the other, so the
        // selection always contains the part first pressed.
        m_sel.left = Clamp(m_sel.left, 0, m_anchor.left);
        m_sel.top = Clamp(m_sel.top, 0, m_anchor.top);
        m_sel.right = Clamp(m_sel.right, m_anchor.right, kPictureWidth);
        m_sel.bottom = Clamp(m_sel.bottom, m_anchor.bottom, kPictureHeight);
        const LayoutRect frame = Offset(m_sel, kPictureX, kPictureY);
        if (!SameRect(frame, m_frame)) {
            // Inverting the old frame a second time restores the pixels under it. m_frame must
            // therefore always match the frame on screen, or a stray outline would remain.
            step.invert.push_back(m_frame);
            step.invert.push_back(frame);
            m_frame = frame;
        }
        return step;
    }
    if (!m_bCarrying) return step;
    // Carrying: the block moves by whole parts towards the pointer and stays
    // inside the picture with its size.
    const int fw = m_frame.right - m_frame.left, fh = m_frame.bottom - m_frame.top;
    int dx = 0, dy = 0;
    // The block moves once the pointer is more than half a part from its centre. With parts 150
    // wide and the centre at 245, a pointer at 330 passes 320, so the centre goes to 395 and the
    // block rests there.
    if (m_centre.x + w / 2 < x)
        dx = w;
    else if (m_centre.x - w / 2 > x)
        dx = -w;
    if (m_centre.y + h / 2 < y)
        dy = h;
    else if (m_centre.y - h / 2 > y)
        dy = -h;
    const int cx = Clamp(m_corner.x + dx, kPictureX, kPictureX + kPictureWidth - fw);
    const int cy = Clamp(m_corner.y + dy, kPictureY, kPictureY + kPictureHeight - fh);
    // The centre shifts by the distance really moved after clamping, not by dx, so it stays in
    // line with the corner when the block is held at an edge.
    m_centre.x += cx - m_corner.x;
    m_centre.y += cy - m_corner.y;
    m_corner = {cx, cy};
    const LayoutRect candidate = {cx, cy, cx + fw, cy + fh};
    if (!SameRect(candidate, m_frame)) {
        step.invert.push_back(m_frame);
        step.invert.push_back(candidate);
        m_frame = candidate;
        // The inverted frames may have crossed the white origin frame, so it is drawn again after
        // them.
        step.bDrawOrigin = true;
        step.white = m_originFrame;
    }
    return step;
}

PartsStep CPartsPuzzle::LeftUp() {
    PartsStep step;
    step.bHandled = true;
    step.bRelease = true;
    // The release that follows a drop ends here, since LeftDown has already cleared m_bLifted;
    // only a marked block goes on to be lifted.
    if (!m_bLifted || m_bCarrying) return step;
    // The block is lifted: its place keeps a white frame.
    m_origin = Offset(m_frame, -kPictureX, -kPictureY);
    m_originFrame = m_frame;
    step.bDrawOrigin = true;
    step.white = m_originFrame;
    step.sound = SOUND_PICK;
    const int fw = m_frame.right - m_frame.left, fh = m_frame.bottom - m_frame.top;
    m_centre = {m_sel.left + kPictureX + fw / 2, m_sel.top + kPictureY + fh / 2};
    m_corner = {m_sel.left + kPictureX, m_sel.top + kPictureY};
    // Carrying goes on with no button held, so the capture is asked for again although this step
    // also sets bRelease.
    step.bCapture = true;
    m_bCarrying = true;
    return step;
}

PartsStep CPartsPuzzle::RightDown(int x, int y) {
    PartsStep step;
    // Outside the picture nothing happens: a lifted block stays lifted and the undo stays
    // available.
    if (!InPicture(x, y)) return step;
    step.bHandled = true;
    step.sound = SOUND_PUT_BACK;
    if (m_bLifted) {
        step.invert.push_back(m_frame);
        step.bRedraw = true;
        step.bRelease = true;
    } else if (m_bUndo) {
        // Swapping the rectangles reverses the drop exactly, even for overlapping blocks, because
        // both directions pair the cells in the same column-by-column order. Clearing m_bUndo then
        // limits this to one step.
        step.copies = Exchange(m_dest, m_origin);
        step.bRedraw = true;
        m_bUndo = false;
    }
    m_bLifted = m_bCarrying = false;
    return step;
}

// The table is not touched, as a lifted block's parts stay in their cells until the drop. With
// nothing lifted the step is empty, and any undo stays available.
PartsStep CPartsPuzzle::Abandon() {
    PartsStep step;
    if (m_bLifted) {
        step.bHandled = true;
        step.invert.push_back(m_frame);
        step.bRedraw = true;
        step.bRelease = true;
    }
    m_bLifted = m_bCarrying = false;
    return step;
}

// Both rectangles must be the same size, lie on part boundaries and stay inside the grid, since
// they are turned into table indexes by plain division.
std::vector<PartCopy> CPartsPuzzle::Exchange(const LayoutRect& o, const LayoutRect& d) {
    const int w = PartWidth(), h = PartHeight();
    const int nc = (o.right - o.left) / w, nr = (o.bottom - o.top) / h;
    const int c0 = o.left / w, r0 = o.top / h, c1 = d.left / w, r1 = d.top / h;
    std::vector<PartCopy> copies;
    auto cell = [](int c, int r) { return Cell{(int16_t)c, (int16_t)r}; };
    for (int i = 0; i < nc; ++i)
        for (int j = 0; j < nr; ++j) copies.push_back({cell(c0 + i, r0 + j), cell(c1 + i, r1 + j)});
    const LayoutRect in = {o.left > d.left ? o.left : d.left, o.top > d.top ? o.top : d.top,
                           o.right < d.right ? o.right : d.right, o.bottom < d.bottom ? o.bottom : d.bottom};
    const bool overlap = in.left < in.right && in.top < in.bottom;
    // When the blocks overlap, a plain swap would move shared cells twice. Instead the block goes
    // to its new place and the parts it newly covers fill the cells it left. Moving columns 0-1,
    // holding A and B, to columns 1-2, where column 2 holds C, gives C, A, B.
    if (overlap) {
        std::vector<Cell> kept, uncovered, entries;
        for (int i = 0; i < nc; ++i)
            for (int j = 0; j < nr; ++j) kept.push_back(m_entry[c0 + i][r0 + j]);
        for (int i = 0; i < nc; ++i)
            for (int j = 0; j < nr; ++j) {
                const int c = c1 + i, r = r1 + j;
                // Tests the cell's top-left corner, which relies on Contains leaving out the right
                // and bottom edges. The cells newly covered and those vacated are then equal in
                // number.
                if (!in.Contains(c * w, r * h)) {
                    uncovered.push_back(cell(c, r));
                    entries.push_back(m_entry[c][r]);
                }
            }
        size_t next = 0;
        for (int i = 0; i < nc; ++i)
            for (int j = 0; j < nr; ++j) {
                const int c = c0 + i, r = r0 + j;
                if (in.Contains(c * w, r * h) || next >= uncovered.size()) continue;
                copies.push_back({uncovered[next], cell(c, r)});
                m_entry[c][r] = entries[next];
                ++next;
            }
        size_t k = 0;
        // Writing the block comes last: its new place includes cells whose old entries had to be
        // saved first.
        for (int i = 0; i < nc; ++i)
            for (int j = 0; j < nr; ++j) m_entry[c1 + i][r1 + j] = kept[k++];
    } else {
        for (int i = 0; i < nc; ++i)
            for (int j = 0; j < nr; ++j) {
                copies.push_back({cell(c1 + i, r1 + j), cell(c0 + i, r0 + j)});
                const Cell t = m_entry[c0 + i][r0 + j];
                m_entry[c0 + i][r0 + j] = m_entry[c1 + i][r1 + j];
                m_entry[c1 + i][r1 + j] = t;
            }
    }
    return copies;
}

}  // namespace frgm

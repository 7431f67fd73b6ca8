// The rules of the sea-battle game.
#include "battle.h"

#include <cstdlib>

namespace shoal {

// Fish 0: two in a row; fish 1: three in a row; fish 2: a 2 x 2 block;
// fish 3: two rows of three. The order of the cells matters to the
// computer's search, which tries each cell of a shape on the known hit.
const FishRecord kFishTemplates[kFishCount] = {
    {{{0, 0}, {0, 1}, {kShapeEnd, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 2},
    {{{0, 1}, {0, 0}, {0, 2}, {kShapeEnd, 0}, {0, 0}, {0, 0}, {0, 0}}, 3},
    {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {kShapeEnd, 0}, {0, 0}, {0, 0}}, 4},
    {{{0, 1}, {1, 1}, {0, 0}, {1, 0}, {0, 2}, {1, 2}, {kShapeEnd, 0}}, 6},
};

namespace {

// Upper limit on the random draws FleetTarget makes for a starting cell; after that it scans the
// grid in order, so the search always ends.
constexpr int kAnchorDraws = 1000;

// Must be asked before CellOf: with eight columns, row 0 column 8 would become cell 8, which is
// row 1 column 0, instead of being refused.
bool InGrid(int nRow, int nCol) { return nRow >= 0 && nRow < kGridRows && nCol >= 0 && nCol < kGridCols; }

// Cell k of a shape, row and column swapped when turned.
void ShapeCell(const FishRecord& rec, int k, bool bTurned, int& nRow, int& nCol) {
    // Swapping the two indices mirrors the shape along its diagonal, so a cell at (0, 2) moves to
    // (2, 0). No coordinate becomes negative, and a turned shape still starts at row 0 and column
    // 0.
    nRow = rec.cell[k][bTurned ? 1 : 0];
    nCol = rec.cell[k][bTurned ? 0 : 1];
}

// The cell whose point is exactly (x, y), or -1.
int PlayerCellAtPoint(int x, int y) {
    // An exact match is enough because Drop copies a fish's place straight from kPlayerCell. A
    // fish at any other point, such as one in the hand, normally gives -1.
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c)
            if (kPlayerCell[r][c].x == x && kPlayerCell[r][c].y == y) return CellOf(r, c);
    return -1;
}

}  // namespace

// Also works on placed records: placing rewrites only the cells before the end row, and a grid row
// (0..7) can't be mistaken for kShapeEnd.
int ShapeSize(const FishRecord& rec) {
    int n = 0;
    while (n < kShapeCells && rec.cell[n][0] != kShapeEnd) ++n;
    return n;
}

int ShapeRows(int nFish, bool bTurned) {
    const FishRecord& rec = kFishTemplates[nFish];
    // The templates start at row 0, so the highest row plus one is the span. Fish 3 has rows 0 and
    // 1 lying, which gives 2; turned, its columns 0..2 become rows, which gives 3.
    int nMax = 0;
    for (int k = 0; k < ShapeSize(rec); ++k) {
        int r, c;
        ShapeCell(rec, k, bTurned, r, c);
        if (r > nMax) nMax = r;
    }
    return nMax + 1;
}

// Turning swaps rows and columns, so the width of one orientation is the height of the other.
int ShapeCols(int nFish, bool bTurned) { return ShapeRows(nFish, !bTurned); }

LayoutPoint FishPictureSize(int nFish, bool bTurned) {
    return {ShapeCols(nFish, bTurned) * kFishCellWidth, ShapeRows(nFish, bTurned) * kFishCellHeight};
}

const char* DifficultyName(int nDifficulty) {
    switch (nDifficulty) {
        case DIFFICULTY_WIMPY: return "Wimpy";
        case DIFFICULTY_AVERAGE: return "Average";
        default: return "Hefty";
    }
}

int DifficultyFromSetting(int nValue) {
    return nValue >= DIFFICULTY_WIMPY && nValue <= DIFFICULTY_HEFTY ? nValue : DIFFICULTY_HEFTY;
}

int ScrollDifficulty(int nDifficulty, int nCode, int nPos) {
    int n = nDifficulty;
    switch (nCode) {
        case SCROLL_LINEUP:
            if (n > DIFFICULTY_WIMPY) --n;
            break;
        case SCROLL_LINEDOWN:
            if (n < DIFFICULTY_HEFTY) ++n;
            break;
        case SCROLL_PAGEUP: --n; break;
        case SCROLL_PAGEDOWN: ++n; break;
        case SCROLL_THUMBPOSITION:
        case SCROLL_THUMBTRACK: n = nPos; break;
        case SCROLL_TOP: n = DIFFICULTY_WIMPY; break;
        case SCROLL_BOTTOM: n = DIFFICULTY_HEFTY; break;
        default: break;
    }
    if (n < DIFFICULTY_WIMPY) n = DIFFICULTY_WIMPY;
    if (n > DIFFICULTY_HEFTY) n = DIFFICULTY_HEFTY;
    return n;
}

// ---- settings and a game --------------------------------------------------------------

CShoalBattle::CShoalBattle(RandFn pfnRand) : m_pfnRand(pfnRand) {
    // The places are set here because Reset clears the turns but leaves m_ptFish alone.
    for (int i = 0; i < kFishCount; ++i) {
        m_ptFish[i] = kFishStart[i];
        m_bTurned[i] = false;
    }
    Reset();
}

// Callers take remainders of the result and use them as rows and columns, so a generator passed in
// must not return negative numbers. It must also vary, since the placing and target loops draw
// until something fits.
int CShoalBattle::Rand() const { return m_pfnRand ? m_pfnRand() : std::rand(); }

void CShoalBattle::ApplySkill(int nSkill) {
    switch (nSkill) {
        case 0:
            m_nDifficulty = DIFFICULTY_AVERAGE;
            m_bPlayerFirst = true;
            break;
        case 1:
            m_nDifficulty = DIFFICULTY_AVERAGE;
            m_bPlayerFirst = false;
            break;
        case 2:
            m_nDifficulty = DIFFICULTY_HEFTY;
            m_bPlayerFirst = false;
            break;
        default: break;
    }
}

void CShoalBattle::ApplySettings(int nDifficultyLevel, int nUserGoesFirst) {
    m_nDifficulty = (int16_t)DifficultyFromSetting(nDifficultyLevel);
    m_bPlayerFirst = nUserGoesFirst != 0;
}

void CShoalBattle::Reset() {
    for (int i = 0; i < kGridCells; ++i) {
        m_playerGrid[i] = 0;
        m_computerGrid[i] = 0;
    }
    for (int i = 0; i < kFishCount; ++i) {
        m_playerFleet[i] = kFishTemplates[i];
        m_computerFleet[i] = kFishTemplates[i];
        m_bTurned[i] = false;
    }
    // The afloat counts must agree with the fleets just copied: each sinking takes one off, and
    // the battle ends when a count reaches 0.
    m_nPlayerAfloat = kFishCount;
    m_nComputerAfloat = kFishCount;
    m_nShotsLeft = 1;
    m_bHunting = false;
    m_nLastHitRow = 0;
    m_nLastHitCol = 0;
    m_bPlacing = false;
    m_bShooting = false;
    m_bPlayerTurn = false;
    m_bWon = false;
    m_bLost = false;
    m_nHeld = -1;
    m_ptPickUp = {0, 0};
    m_bTurnedAtPickUp = false;
}

void CShoalBattle::NewGame() {
    // Reset has to come first: PlaceComputerFish accepts only empty cells, and Reset also clears
    // the placing flag that is set at the end.
    Reset();
    for (int i = 0; i < kFishCount; ++i) m_ptFish[i] = kFishStart[i];
    PlaceComputerFish();
    m_bPlacing = true;
}

// Expects cells relative to (0, 0) and adds the shift itself. The grid test comes before the
// lookup, so a shape hanging over the edge is refused without reading outside the array.
bool CShoalBattle::ShapeFitsComputerGrid(const FishRecord& shape, int nRow, int nCol) const {
    for (int k = 0; k < ShapeSize(shape); ++k) {
        int r = shape.cell[k][0] + nRow, c = shape.cell[k][1] + nCol;
        if (!InGrid(r, c) || m_computerGrid[CellOf(r, c)] != 0) return false;
    }
    return true;
}

// Fish are placed one after another, each avoiding the marks of those before it. The four cover 2
// + 3 + 4 + 6 = 15 of the 64 cells, so there is ample room for the draws to succeed.
void CShoalBattle::PlaceComputerFish() {
    for (int i = 0; i < kFishCount; ++i) {
        for (;;) {
            int r = Rand() % kGridRows;
            int c = Rand() % kGridCols;
            FishRecord shape = kFishTemplates[i];
            bool bTurned = (Rand() & 1) != 0;
            // The template turned; on a failure the other orientation is
            // tried at the same shift before new numbers are drawn.
            bool bFits = false;
            // Example: fish 3 shifted to row 5, column 6 would need columns 6..8 lying and fails;
            // turned, it takes rows 5..7 and columns 6..7 and can fit.
            for (int pass = 0; pass < 2 && !bFits; ++pass) {
                bool bTurn = pass == 0 ? bTurned : !bTurned;
                // Each pass rebuilds the cells from the template, not from the shape of the pass
                // before, so the second pass isn't a turn of a turn.
                for (int k = 0; k < ShapeSize(kFishTemplates[i]); ++k) {
                    int kr, kc;
                    ShapeCell(kFishTemplates[i], k, bTurn, kr, kc);
                    shape.cell[k][0] = int16_t(kr);
                    shape.cell[k][1] = int16_t(kc);
                }
                bFits = ShapeFitsComputerGrid(shape, r, c);
            }
            if (!bFits) continue;
            // Marks are written only after the whole shape has passed, so a rejected try leaves
            // nothing behind on the grid. The record changes here from relative to absolute cells.
            for (int k = 0; k < ShapeSize(shape); ++k) {
                shape.cell[k][0] = int16_t(shape.cell[k][0] + r);
                shape.cell[k][1] = int16_t(shape.cell[k][1] + c);
                m_computerGrid[CellOf(shape.cell[k][0], shape.cell[k][1])] = FishMark(i);
            }
            m_computerFleet[i] = shape;
            break;
        }
    }
}

// ---- placing ---------------------------------------------------------------------------

LayoutRect CShoalBattle::FishBox(int nFish) const {
    LayoutPoint size = FishPictureSize(nFish, m_bTurned[nFish]);
    LayoutPoint at = m_ptFish[nFish];
    return {at.x, at.y, at.x + size.x, at.y + size.y};
}

int CShoalBattle::FishAt(int x, int y) const {
    // Where pictures overlap, the fish with the lowest index is found.
    for (int i = 0; i < kFishCount; ++i)
        if (FishBox(i).Contains(x, y)) return i;
    return -1;
}

bool CShoalBattle::FishAtStart(int nFish) const {
    // A held fish doesn't count as being at its start, even before it has moved; EndPlacing
    // therefore tests for a held fish separately.
    return nFish != m_nHeld && m_ptFish[nFish].x == kFishStart[nFish].x && m_ptFish[nFish].y == kFishStart[nFish].y;
}

bool CShoalBattle::AnyFishAtStart() const {
    for (int i = 0; i < kFishCount; ++i)
        if (FishAtStart(i)) return true;
    return false;
}

int CShoalBattle::PickUp(int x, int y) {
    if (!m_bPlacing || m_nHeld >= 0) return -1;
    int nFish = FishAt(x, y);
    if (nFish < 0) return -1;
    // The fish's marks stay on the player's grid while it is held. FishFits ignores a fish's own
    // marks, and a failed drop returns the fish to the cells that are still marked.
    m_nHeld = nFish;
    m_ptPickUp = m_ptFish[nFish];
    m_bTurnedAtPickUp = m_bTurned[nFish];
    return nFish;
}

void CShoalBattle::MoveHeld(int x, int y) {
    if (m_nHeld < 0) return;
    LayoutPoint size = FishPictureSize(m_nHeld, m_bTurned[m_nHeld]);
    // Drop subtracts the same halves, so the point it snaps is the top-left corner of the picture
    // as last shown.
    m_ptFish[m_nHeld] = {x - size.x / 2, y - size.y / 2};
}

int CShoalBattle::SnapCell(int x, int y) {
    // Any point gives a cell, however far from the grid it lies; whether the fish may lie there is
    // left to FishFits.
    int nRow = 0;
    for (int r = 1; r < kGridRows; ++r)
        if (std::abs(y - kPlayerCell[r][0].y) < std::abs(y - kPlayerCell[nRow][0].y)) nRow = r;
    int nCol = 0;
    for (int c = 1; c < kGridCols; ++c)
        if (std::abs(x - kPlayerCell[nRow][c].x) < std::abs(x - kPlayerCell[nRow][nCol].x)) nCol = c;
    return CellOf(nRow, nCol);
}

PlaceResult CShoalBattle::Drop(int x, int y) {
    PlaceResult result;
    if (m_nHeld < 0) return result;
    int nFish = m_nHeld;
    result.nFish = nFish;
    LayoutPoint size = FishPictureSize(nFish, m_bTurned[nFish]);
    int nCell = SnapCell(x - size.x / 2, y - size.y / 2);
    LayoutPoint at = kPlayerCell[nCell / kGridCols][nCell % kGridCols];
    // The turn made in the hand is already in m_bTurned, so the test and MarkFish both use the
    // shape as the player sees it.
    if (FishFits(nFish, at.x, at.y, m_bTurned[nFish])) {
        MarkFish(nFish, at.x, at.y);
        m_ptFish[nFish] = at;
        result.bFits = true;
    } else {
        m_ptFish[nFish] = m_ptPickUp;
        // Compared before the next line restores the old orientation; afterwards the two would
        // always be equal and the caller wouldn't learn that the picture changed.
        result.bTurnChanged = m_bTurned[nFish] != m_bTurnedAtPickUp;
        m_bTurned[nFish] = m_bTurnedAtPickUp;
    }
    m_nHeld = -1;
    return result;
}

PlaceResult CShoalBattle::TurnAt(int x, int y) {
    PlaceResult result;
    if (!m_bPlacing) return result;
    if (m_nHeld >= 0) {
        // Turned in the hand: the new picture keeps the old one's centre.
        int nFish = m_nHeld;
        // The box must be taken before the flip, because FishBox works out its size from the
        // current orientation.
        LayoutRect old = FishBox(nFish);
        m_bTurned[nFish] = !m_bTurned[nFish];
        LayoutPoint size = FishPictureSize(nFish, m_bTurned[nFish]);
        m_ptFish[nFish] = {old.CenterX() - size.x / 2, old.CenterY() - size.y / 2};
        result.nFish = nFish;
        result.bTurnChanged = true;
        return result;
    }
    int nFish = FishAt(x, y);
    // A fish still at its starting place can be turned only while it is held.
    if (nFish < 0 || FishAtStart(nFish)) return result;
    LayoutPoint at = m_ptFish[nFish];
    if (!FishFits(nFish, at.x, at.y, !m_bTurned[nFish])) return result;
    // Flipped before marking, because MarkFish reads the orientation from m_bTurned, whereas
    // FishFits is given the new one as an argument.
    m_bTurned[nFish] = !m_bTurned[nFish];
    MarkFish(nFish, at.x, at.y);
    result.nFish = nFish;
    result.bFits = true;
    result.bTurnChanged = true;
    return result;
}

bool CShoalBattle::FishFits(int nFish, int x, int y, bool bTurned) const {
    int nCell = PlayerCellAtPoint(x, y);
    if (nCell < 0 || nFish < 0 || nFish >= kFishCount) return false;
    const FishRecord& rec = kFishTemplates[nFish];
    for (int k = 0; k < ShapeSize(rec); ++k) {
        int r, c;
        ShapeCell(rec, k, bTurned, r, c);
        r += nCell / kGridCols;
        c += nCell % kGridCols;
        if (!InGrid(r, c)) return false;
        uint8_t v = m_playerGrid[CellOf(r, c)];
        // Its own mark is allowed, so a fish can be moved by one cell or turned on the spot
        // although the new cells overlap the old ones.
        if (v != 0 && v != FishMark(nFish)) return false;
    }
    return true;
}

void CShoalBattle::MarkFish(int nFish, int x, int y) {
    int nCell = PlayerCellAtPoint(x, y);
    // Returns before anything is cleared, so a point that is no cell point leaves the old marks in
    // place.
    if (nCell < 0 || nFish < 0 || nFish >= kFishCount) return;
    uint8_t mark = FishMark(nFish);
    // Whole values are compared, which works because no cell carries the shot bit while fish are
    // being placed.
    for (uint8_t& v : m_playerGrid)
        if (v == mark) v = 0;
    const FishRecord& rec = kFishTemplates[nFish];
    for (int k = 0; k < ShapeSize(rec); ++k) {
        int r, c;
        ShapeCell(rec, k, m_bTurned[nFish], r, c);
        r += nCell / kGridCols;
        c += nCell % kGridCols;
        if (InGrid(r, c)) m_playerGrid[CellOf(r, c)] = mark;
    }
}

bool CShoalBattle::EndPlacing() {
    if (!m_bPlacing || m_nHeld >= 0 || AnyFishAtStart()) return false;
    for (int i = 0; i < kFishCount; ++i) {
        // Every fish lies on a cell point here: it is not at its start and
        // not held, and a drop only ever leaves a fish on a cell point or
        // where it was picked up.
        MarkFish(i, m_ptFish[i].x, m_ptFish[i].y);
        int nCell = PlayerCellAtPoint(m_ptFish[i].x, m_ptFish[i].y);
        // The copy also brings the full hit count and the end row. The loop reads the shape from
        // the template and writes only the absolute cells here.
        FishRecord rec = kFishTemplates[i];
        for (int k = 0; k < ShapeSize(rec); ++k) {
            int r, c;
            ShapeCell(kFishTemplates[i], k, m_bTurned[i], r, c);
            rec.cell[k][0] = int16_t(r + nCell / kGridCols);
            rec.cell[k][1] = int16_t(c + nCell % kGridCols);
        }
        m_playerFleet[i] = rec;
    }
    m_bPlacing = false;
    m_bShooting = true;
    // Set whichever side begins; EndComputerTurn counts again before a later turn of the player.
    m_nShotsLeft = m_nPlayerAfloat;
    m_bPlayerTurn = m_bPlayerFirst;
    return true;
}

// ---- shots -------------------------------------------------------------------------------

int CShoalBattle::ComputerCellAt(int x, int y) {
    if (!kComputerGridArea.Contains(x, y)) return -1;
    // Keeps the last row whose top is at or above the point, and then the last column in the same
    // way. This relies on the points ascending; a point in a gap between cells belongs to the cell
    // before it.
    int nRow = -1;
    for (int r = 0; r < kGridRows; ++r)
        if (kComputerCell[r][0].y <= y) nRow = r;
    if (nRow < 0) return -1;
    int nCol = -1;
    for (int c = 0; c < kGridCols; ++c)
        if (kComputerCell[nRow][c].x <= x) nCol = c;
    if (nCol < 0) return -1;
    return CellOf(nRow, nCol);
}

int CShoalBattle::FishInCell(uint8_t value) const {
    // Testing the bit rather than the whole value makes the shot bit harmless: 9 is mark 8 plus
    // the shot bit and gives fish 2, while 0 and 1 are water and give -1.
    for (int i = 0; i < kFishCount; ++i)
        if (value & FishMark(i)) return i;
    return -1;
}

ShotResult CShoalBattle::PlayerShot(int nCell) {
    ShotResult result;
    result.nCell = nCell;
    if (!m_bShooting || !m_bPlayerTurn || m_nShotsLeft <= 0) return result;
    if (nCell < 0 || nCell >= kGridCells || (m_computerGrid[nCell] & kShotBit)) return result;
    // Taken off only after every refusal, so a click outside the grid or on a cell already shot at
    // costs nothing.
    --m_nShotsLeft;
    uint8_t v = m_computerGrid[nCell];
    m_computerGrid[nCell] = uint8_t(v | kShotBit);
    int nFish = FishInCell(v);
    if (nFish < 0) {
        result.kind = SHOT_MISS;
    } else {
        result.kind = SHOT_HIT;
        result.nFish = nFish;
        FishRecord& rec = m_computerFleet[nFish];
        // A sunk computer fish keeps its marks on the grid, unlike a sunk player fish, whose cells
        // are rewritten by SinkPlayerFish.
        if (rec.nHitsLeft > 0 && --rec.nHitsLeft == 0) {
            result.kind = SHOT_SUNK;
            if (--m_nComputerAfloat == 0) {
                result.bBattleOver = true;
                m_bWon = true;
                m_bShooting = false;
            }
        }
    }
    // A win ends the turn even when shots are left.
    if (m_nShotsLeft == 0 || !m_bShooting) m_bPlayerTurn = false;
    return result;
}

int CShoalBattle::BeginComputerTurn() {
    m_bPlayerTurn = false;
    // The caller has to count these shots down itself: ComputerShot doesn't touch m_nShotsLeft,
    // which belongs to the player.
    return m_bShooting ? m_nComputerAfloat : 0;
}

void CShoalBattle::EndComputerTurn() {
    // Counted after the computer's shots, so fish lost in that turn already reduce the player's
    // next salvo. After a lost battle m_bShooting is false and the turn isn't given back.
    m_nShotsLeft = m_nPlayerAfloat;
    m_bPlayerTurn = m_bShooting;
}

ShotResult CShoalBattle::ComputerShot() {
    // Checked before a target is chosen, so no random numbers are drawn once the battle is over.
    if (!m_bShooting) return ShotResult();
    return ComputerShotAt(ChooseTarget());
}

void CShoalBattle::SinkPlayerFish(int nFish) {
    // Turns the fish's cells into plain shot water: fish 1 has mark 4, so its hit cells hold 5 and
    // become 1. From then on FindAnchor, NeighbourScore and the placement tests no longer treat
    // them as a hit worth following.
    uint8_t mark = FishMark(nFish);
    for (uint8_t& v : m_playerGrid)
        if ((v & ~kShotBit) == mark) v = kOpenWaterShot;
}

ShotResult CShoalBattle::ComputerShotAt(int nCell) {
    ShotResult result;
    result.nCell = nCell;
    // A cell is never shot twice: a fish hit again would lose a second
    // life for one hole.
    if (!m_bShooting || nCell < 0 || nCell >= kGridCells || (m_playerGrid[nCell] & kShotBit)) return result;
    uint8_t v = m_playerGrid[nCell];
    m_playerGrid[nCell] = uint8_t(v | kShotBit);
    int nFish = FishInCell(v);
    if (nFish < 0) {
        result.kind = SHOT_MISS;
        return result;
    }
    result.kind = SHOT_HIT;
    result.nFish = nFish;
    // At Average the centre of the hunt moves to each new hit. At the other levels the first hit
    // stays the anchor until a fish is sunk.
    if (!m_bHunting || m_nDifficulty == DIFFICULTY_AVERAGE) {
        m_bHunting = true;
        m_nLastHitRow = int16_t(nCell / kGridCols);
        m_nLastHitCol = int16_t(nCell % kGridCols);
    }
    FishRecord& rec = m_playerFleet[nFish];
    if (rec.nHitsLeft > 0 && --rec.nHitsLeft == 0) {
        result.kind = SHOT_SUNK;
        // Must follow the block above, which switches hunting on: a hit that sinks a fish ends the
        // hunt. Hits on other fish still afloat keep their marks, and FindAnchor can pick them up
        // again.
        m_bHunting = false;
        SinkPlayerFish(nFish);
        if (--m_nPlayerAfloat == 0) {
            result.bBattleOver = true;
            m_bLost = true;
            m_bShooting = false;
            m_bPlayerTurn = false;
        }
    }
    return result;
}

// ---- the computer's choice -------------------------------------------------------------

int CShoalBattle::NeighbourScore(int nCell) const {
    const int nRow = nCell / kGridCols, nCol = nCell % kGridCols;
    const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // below, above, right, left
    // The sum runs from 0 to 8. It is 0 only when all four neighbours are in the grid and are
    // spent water; no fish afloat can lie in such a cell, as each covers at least two adjoining
    // cells.
    int nScore = 0;
    for (const auto& s : step) {
        int r = nRow + s[0], c = nCol + s[1];
        if (!InGrid(r, c)) {
            nScore += 1;
            continue;
        }
        // An unshot neighbour scores 1 whether or not a fish lies there, so the score doesn't give
        // away hidden fish. Only hits on fish still afloat raise it to 2.
        uint8_t v = m_playerGrid[CellOf(r, c)];
        if (v == kOpenWaterShot)
            nScore += 0;
        else if (v & kShotBit)
            nScore += 2;
        else
            nScore += 1;
    }
    return nScore;
}

int CShoalBattle::ChooseTarget() {
    switch (m_nDifficulty) {
        case DIFFICULTY_WIMPY: return RandomTarget();
        case DIFFICULTY_AVERAGE: return m_bHunting ? HuntTarget(m_nLastHitRow, m_nLastHitCol) : RandomTarget();
        default: return FleetTarget();
    }
}

int CShoalBattle::RandomTarget() {
    // Drawn until a cell fits; when none can (only a finished battle gets
    // there), the first cell not shot at, so the draw always ends.
    bool bAny = false;
    int nFirstOpen = -1;
    // Uses the same two conditions as the draw below, which proves that at least one cell can be
    // drawn before the endless loop starts. With every cell shot at, the result is -1, which
    // ComputerShotAt refuses.
    for (int i = 0; i < kGridCells; ++i) {
        if (m_playerGrid[i] & kShotBit) continue;
        if (nFirstOpen < 0) nFirstOpen = i;
        if (NeighbourScore(i) > 0) bAny = true;
    }
    if (!bAny) return nFirstOpen;
    for (;;) {
        int r = Rand() % kGridRows;
        int c = Rand() % kGridCols;
        int nCell = CellOf(r, c);
        if (!(m_playerGrid[nCell] & kShotBit) && NeighbourScore(nCell) > 0) return nCell;
    }
}

int CShoalBattle::HuntTarget(int nRow, int nCol) {
    for (int d = 1; d <= 2; ++d) {
        // The four straight neighbours come before the diagonals, and the whole ring at distance 1
        // before distance 2. The first cell not shot at is taken, without any random choice.
        const int step[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d, d}, {-d, -d}, {-d, d}, {d, -d}};
        for (const auto& s : step) {
            int r = nRow + s[0], c = nCol + s[1];
            // A coordinate off the grid falls back to that of the starting cell. From (0, 3) the
            // step (-1, -1) gives (0, 2); the step (-1, 0) gives the starting cell itself, which
            // is skipped because it has been shot at.
            if (r < 0 || r >= kGridRows) r = nRow;
            if (c < 0 || c >= kGridCols) c = nCol;
            if (!InGrid(r, c)) continue;
            if (!(m_playerGrid[CellOf(r, c)] & kShotBit)) return CellOf(r, c);
        }
    }
    return RandomTarget();
}

int CShoalBattle::FindAnchor() const {
    // Finds the first hit, row by row, on a fish that isn't sunk yet; sunk fish hold
    // kOpenWaterShot and are passed over.
    for (int i = 0; i < kGridCells; ++i)
        if ((m_playerGrid[i] & kShotBit) && m_playerGrid[i] != kOpenWaterShot) return i;
    return -1;
}

bool CShoalBattle::FleetFishFits(int nFish, int nCell) const {
    const FishRecord& rec = kFishTemplates[nFish];
    const int nRow = nCell / kGridCols, nCol = nCell % kGridCols;
    for (int t = 0; t < 2; ++t) {
        // Each cell k of the shape is laid on the given cell in turn, and the rest follow by the
        // same shift. Example: fish 3 lying with its cell (1, 0) on (4, 3) puts its cell (0, 2) on
        // (3, 5).
        for (int k = 0; k < ShapeSize(rec); ++k) {
            int kr, kc;
            ShapeCell(rec, k, t == 1, kr, kc);
            bool bFits = true;
            for (int j = 0; j < ShapeSize(rec) && bFits; ++j) {
                int r, c;
                ShapeCell(rec, j, t == 1, r, c);
                r += nRow - kr;
                c += nCol - kc;
                bFits = InGrid(r, c) && m_playerGrid[CellOf(r, c)] != kOpenWaterShot;
            }
            if (bFits) return true;
        }
    }
    return false;
}

int CShoalBattle::FallbackTarget() { return RandomTarget(); }

int CShoalBattle::FleetTarget() {
    // The anchor is a cell that every placement tried below must cover: the hit being hunted or,
    // after a sinking, an older hit on another fish.
    int nAnchor = m_bHunting ? CellOf(m_nLastHitRow, m_nLastHitCol) : FindAnchor();
    if (nAnchor < 0) {
        // No hit to work from: somewhere the largest fish afloat could lie.
        int nLargest = -1;
        // Fish sizes grow with the index, so the first one afloat from the top is the largest.
        for (int i = kFishCount - 1; i >= 0 && nLargest < 0; --i)
            if (m_playerFleet[i].nHitsLeft > 0) nLargest = i;
        if (nLargest < 0) return FallbackTarget();
        for (int n = 0; n < kAnchorDraws && nAnchor < 0; ++n) {
            int nCell = RandomTarget();
            if (nCell < 0) break;
            if (FleetFishFits(nLargest, nCell)) nAnchor = nCell;
        }
        // When the draws find nothing, the first cell in order that could hold the fish is taken,
        // so a possible place isn't missed by bad luck.
        for (int i = 0; i < kGridCells && nAnchor < 0; ++i)
            if (FleetFishFits(nLargest, i)) nAnchor = i;
        if (nAnchor < 0) return FallbackTarget();
    }
    const int nAnchorRow = nAnchor / kGridCols, nAnchorCol = nAnchor % kGridCols;

    int nTarget = -1;
    // Starts below 0 so that a placement without hits can still be chosen, as is needed when the
    // anchor is an open cell.
    int nBestHits = -1;
    // Larger fish come first and only a strictly higher hit count replaces the choice, so on equal
    // hits the larger fish wins.
    for (int i = kFishCount - 1; i >= 0; --i) {
        if (m_playerFleet[i].nHitsLeft == 0) continue;
        const FishRecord& rec = kFishTemplates[i];
        const int nSize = ShapeSize(rec);
        // On equal hits the first placement found is kept; drawing which orientation comes first
        // stops lying from winning every tie.
        const bool bTurnedFirst = (Rand() & 1) != 0;
        for (int pass = 0; pass < 2; ++pass) {
            const bool bTurned = pass == 0 ? bTurnedFirst : !bTurnedFirst;
            for (int k = 0; k < nSize; ++k) {
                int kr, kc;
                ShapeCell(rec, k, bTurned, kr, kc);
                int nHits = 0, nBest = -1, nBestScore = -1;
                bool bValid = true;
                for (int j = 0; j < nSize && bValid; ++j) {
                    int r, c;
                    ShapeCell(rec, j, bTurned, r, c);
                    r += nAnchorRow - kr;
                    c += nAnchorCol - kc;
                    if (!InGrid(r, c) || m_playerGrid[CellOf(r, c)] == kOpenWaterShot) {
                        bValid = false;
                        break;
                    }
                    uint8_t v = m_playerGrid[CellOf(r, c)];
                    if (v & kShotBit) {
                        // Only hits on this same fish count. A hit on another fish neither adds to
                        // the count nor rules the placement out.
                        if (v & FishMark(i)) ++nHits;
                    } else {
                        int nScore = NeighbourScore(CellOf(r, c));
                        // Among the placement's open cells the best neighbour score wins, which
                        // favours cells next to hits; on equal scores the earlier cell in the
                        // template's order stays.
                        if (nScore > nBestScore) {
                            nBestScore = nScore;
                            nBest = CellOf(r, c);
                        }
                    }
                }
                // A placement with no open cell offers nothing to shoot at. A fish still afloat
                // has at least one cell not yet hit, so its true position isn't lost here.
                if (!bValid || nBest < 0) continue;
                // Example: with fish 1 hit at (3, 3) and (3, 4), placements of fish 3 count 0
                // hits, and fish 1 lying over columns 3..5 counts 2 and takes over, with (3, 5) as
                // the target.
                if (nHits > nBestHits) {
                    nBestHits = nHits;
                    nTarget = nBest;
                }
            }
        }
    }
    // With every placement counted out, a random cell not shot at: never a
    // cell shot before.
    return nTarget >= 0 ? nTarget : FallbackTarget();
}

}  // namespace shoal

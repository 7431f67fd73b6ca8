// The rules of the peg solitaire game.
#include "pegs.h"

#include <cstdio>

namespace {

// Jump steps: (da, db) from the start to the landing cell.
const Cell kSteps[] = {{0, 2}, {0, -2}, {2, 0}, {-2, 0}, {-2, 2}, {2, -2}};
// kSteps lists the moves along one index first, so cutting the scan after four leaves out the
// slanting pair on the cross boards; that pair has to stay last.
constexpr int kOrthogonalSteps = 4;

bool Inside(Cell c) { return c.a >= 0 && c.a < kSide && c.b >= 0 && c.b < kSide; }

}  // namespace

int PointsFor(int nLeft, bool bOnFinalCell) {
    if (nLeft == 1) return bOnFinalCell ? 25 : 10;
    if (nLeft >= 2 && nLeft <= 5) return 7 - nLeft;  // 5, 4, 3, 2
    if (nLeft >= 6 && nLeft <= 10) return 1;
    return 0;
}

const char* EndTitle(int nPoints) { return nPoints == 25 ? "You have won!" : "Game over."; }

void FormatScore(char* buffer, int nPoints) {
    std::snprintf(buffer, 64, nPoints == 1 ? "Score:  %d point." : "Score:  %d points.", nPoints);
}

CGlemmickGame::CGlemmickGame() { NewBoard(0); }

void CGlemmickGame::ChooseBoard(int nBoard, bool bRandom) {
    // Cells and moves stay as they are until NewBoard(), though GlassesLeft() and the jump steps
    // go by the new number at once.
    if (IsBoard(nBoard)) m_nBoard = nBoard;
    m_bRandom = bRandom;
}

void CGlemmickGame::NewBoard(int nRand) {
    // With the random choice on, nRand 7 gives 10 + 7 % 4 = 13.
    if (m_bRandom) m_nBoard = kFirstBoard + (nRand < 0 ? -nRand : nRand) % kBoardCount;
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b) m_cells[kSide * a + b] = StartCell(m_nBoard, a, b);
    m_nStack = 0;
    m_lastJump = Jump{};
}

// Jumps() looks up to two cells past the edge and relies on getting CELL_NONE there, which is
// neither a glass nor an empty slot.
uint8_t CGlemmickGame::At(Cell c) const { return Inside(c) ? m_cells[kSide * c.a + c.b] : uint8_t(CELL_NONE); }

Cell CGlemmickGame::HeldCell() const { return Holding() ? m_stack[m_nStack - 1] : Cell{}; }

void CGlemmickGame::Push(Cell c) {
    if (m_nStack < kStackSize) m_stack[m_nStack++] = c;
}

Cell CGlemmickGame::Pop() { return m_nStack > 0 ? m_stack[--m_nStack] : Cell{}; }

PickResult CGlemmickGame::PickUp(Cell c) {
    if (Holding() || At(c) != CELL_GLASS) return PICK_NOTHING;
    // The array is left alone: the odd stack count alone marks the glass as held, so PutBack()
    // needs just a pop.
    Push(c);
    return PICK_GLASS;
}

bool CGlemmickGame::IsJumpStep(Cell from, Cell to) const {
    int nSteps = IsTriangle(m_nBoard) ? int(sizeof kSteps / sizeof kSteps[0]) : kOrthogonalSteps;
    for (int i = 0; i < nSteps; ++i)
        if (to.a - from.a == kSteps[i].a && to.b - from.b == kSteps[i].b) return true;
    return false;
}

DropResult CGlemmickGame::Drop(Cell c) {
    if (!Holding()) return DROP_NOT_HELD;
    Cell from = HeldCell();
    // A real step changes an index by 0 or 2, so the halves are exact: (0, 2) to (2, 0) gives (1,
    // 1). Other pairs may round, but IsJumpStep() refuses them.
    Cell over{(from.a + c.a) / 2, (from.b + c.b) / 2};
    if (At(c) != CELL_EMPTY || !IsJumpStep(from, c) || At(over) != CELL_GLASS) {
        PutBack();
        return DROP_PUT_BACK;
    }
    m_cells[kSide * from.a + from.b] = CELL_EMPTY;
    m_cells[kSide * over.a + over.b] = CELL_EMPTY;
    m_cells[kSide * c.a + c.b] = CELL_GLASS;
    // Start and landing cell now form a pair, the count is even again and Moves() rises by one.
    Push(c);
    m_lastJump = Jump{from, over, c};
    return DROP_JUMPED;
}

bool CGlemmickGame::PutBack() {
    if (!Holding()) return false;
    Pop();
    return true;
}

bool CGlemmickGame::TakeBack() {
    // With a glass held the top entry is a lone start cell, and popping two would mix two moves.
    if (Holding() || m_nStack < 2) return false;
    Cell to = Pop();
    Cell from = Pop();
    Cell over{(from.a + to.a) / 2, (from.b + to.b) / 2};
    m_cells[kSide * from.a + from.b] = CELL_GLASS;
    m_cells[kSide * over.a + over.b] = CELL_GLASS;
    m_cells[kSide * to.a + to.b] = CELL_EMPTY;
    m_lastJump = Jump{from, over, to};
    return true;
}

int CGlemmickGame::Jumps(Jump* pOut, int nMax) const {
    int nSteps = IsTriangle(m_nBoard) ? int(sizeof kSteps / sizeof kSteps[0]) : kOrthogonalSteps;
    int n = 0;
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b) {
            if (At(a, b) != CELL_GLASS) continue;
            for (int i = 0; i < nSteps; ++i) {
                Cell to{a + kSteps[i].a, b + kSteps[i].b};
                Cell over{a + kSteps[i].a / 2, b + kSteps[i].b / 2};
                if (At(over) != CELL_GLASS || At(to) != CELL_EMPTY) continue;
                // The count runs on past nMax, so the result can exceed the number of entries
                // written; HasJump() passes no array and uses the count alone.
                if (pOut && n < nMax) pOut[n] = Jump{{a, b}, over, to};
                ++n;
            }
        }
    return n;
}

bool CGlemmickGame::HasJump() const { return Jumps(nullptr, 0) > 0; }

int CGlemmickGame::Points() const {
    int nLeft = GlassesLeft();
    // A held glass still counts as standing on its cell.
    return PointsFor(nLeft, nLeft == 1 && At(FinalCell(m_nBoard)) == CELL_GLASS);
}

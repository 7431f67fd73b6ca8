// The rules of the peg solitaire game, apart from any window: the four
// boards of shot glasses, picking a glass up and dropping it in a jump, the
// move stack that takes moves back, the test for a jump left and the points.
// The window (glmk.cpp) keeps one CGlemmickGame and changes it only through
// its operations; this unit knows nothing of painting, sound or input, so it
// is tested on its own.
#pragma once

#include <cstdint>

constexpr int kSide = 7;  // the cells form a 7 x 7 array, a and b 0..6

// What a cell holds.
enum : uint8_t {
    CELL_EMPTY = 0,  // an empty slot
    CELL_GLASS = 1,
    CELL_NONE = 2,   // no slot: not part of the board
};

// The boards, by their numbers.
enum : int {
    BOARD_CROSS = 10,
    BOARD_CROSS_PLUS = 11,
    BOARD_TRIANGLE = 12,
    BOARD_TRIANGLE_PLUS = 13,
};
constexpr int kFirstBoard = BOARD_CROSS;
constexpr int kBoardCount = 4;

constexpr bool IsBoard(int nBoard) { return nBoard >= kFirstBoard && nBoard < kFirstBoard + kBoardCount; }
// The two triangles also jump along their third line, (a - 2, b + 2) and
// (a + 2, b - 2).
constexpr bool IsTriangle(int nBoard) { return nBoard == BOARD_TRIANGLE || nBoard == BOARD_TRIANGLE_PLUS; }

struct Cell {
    int a = 0, b = 0;
    bool operator==(const Cell&) const = default;
};

// A jump from one cell over the middle one onto the landing cell.
struct Jump {
    Cell from, over, to;
};

// The boards as they start: rows a = 0..6, columns b = 0..6; G a glass,
// . the empty slot, # no slot. (Inline, so that the data recipe draws the
// slots from the same table.)
inline constexpr const char* kBoardRows[kBoardCount][kSide] = {
    // cross
    {"##GGG##", "##GGG##", "GGGGGGG", "GGG.GGG", "GGGGGGG", "##GGG##", "##GGG##"},
    // cross plus
    {"##GGG##", "#GGGGG#", "GGGGGGG", "GGG.GGG", "GGGGGGG", "#GGGGG#", "##GGG##"},
    // triangle
    {"GGGGG##", "G.GG###", "GGG####", "GG#####", "G######", "#######", "#######"},
    // triangle plus
    {"#G####G", "GGGGGGG", "#G.GG##", "#GGG###", "#GG####", "#G#####", "GG#####"},
};
// The final cell of each board: the one that starts empty, where the last
// glass standing wins.
inline constexpr Cell kFinalCell[kBoardCount] = {{3, 3}, {3, 3}, {1, 1}, {2, 2}};

// The cells of a board as it starts (CELL_NONE outside the array); a number
// that is no board reads as the cross.
constexpr uint8_t StartCell(int nBoard, int a, int b) {
    if (a < 0 || a >= kSide || b < 0 || b >= kSide) return CELL_NONE;
    const char c = kBoardRows[IsBoard(nBoard) ? nBoard - kFirstBoard : 0][a][b];
    return c == 'G' ? CELL_GLASS : c == '.' ? CELL_EMPTY : CELL_NONE;
}
constexpr Cell FinalCell(int nBoard) { return kFinalCell[IsBoard(nBoard) ? nBoard - kFirstBoard : 0]; }
constexpr int StartGlasses(int nBoard) {  // 32, 36, 14, 20
    int n = 0;
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b) n += StartCell(nBoard, a, b) == CELL_GLASS;
    return n;
}

// Points for n glasses left: one glass on the final cell 25, elsewhere 10;
// 2: 5, 3: 4, 4: 3, 5: 2, 6 to 10: 1, more: 0.
int PointsFor(int nLeft, bool bOnFinalCell);

// The lines of the final box: "You have won!" for 25 points, else
// "Game over."; "Score:  1 point." or "Score:  %d points.". The buffer
// holds 64.
const char* EndTitle(int nPoints);
void FormatScore(char* buffer, int nPoints);

// What a press on a cell did.
enum PickResult {
    PICK_NOTHING = 0,  // no glass there (or one is held already)
    PICK_GLASS = 1,    // the glass is held; its cell still counts as a glass
};

// What a release on a cell did with the held glass.
enum DropResult {
    DROP_NOT_HELD = 0,  // no glass was held
    DROP_PUT_BACK = 1,  // not a jump: the glass went back where it was
    DROP_JUMPED = 2,    // the jump was made (LastJump tells which)
};

class CGlemmickGame {
public:
    CGlemmickGame();

    // ---- the changes of a game: the window makes them through these alone.
    // The board chosen in the options (a board number, or drawn at random
    // for every new board). A number that is no board keeps the one there.
    void ChooseBoard(int nBoard, bool bRandom);
    // Lays out a new board: with the random choice the board is
    // 10 + nRand mod 4 (nRand a value of the 15-bit generator), the cells as
    // the board starts, no moves.
    void NewBoard(int nRand);
    // A press on cell c with no glass held picks up the glass there.
    PickResult PickUp(Cell c);
    // A release on cell c: a jump from the held glass's cell over a glass
    // onto an empty slot is made; anything else puts the glass back.
    DropResult Drop(Cell c);
    // The held glass goes back; FALSE when none was held.
    bool PutBack();
    // Takes the last jump back (the start and middle cells hold glasses
    // again, the landing cell is empty); FALSE with no jump made or with a
    // glass held.
    bool TakeBack();

    // ---- what the window and the tests read.
    int Board() const { return m_nBoard; }
    bool RandomBoard() const { return m_bRandom; }
    uint8_t At(Cell c) const;  // CELL_NONE outside the array
    uint8_t At(int a, int b) const { return At(Cell{a, b}); }
    bool Holding() const { return (m_nStack & 1) != 0; }
    Cell HeldCell() const;  // the cell the held glass came from
    int Moves() const { return m_nStack / 2; }
    const Jump& LastJump() const { return m_lastJump; }  // the last jump made or taken back
    // TRUE when some glass can jump over a neighbour onto an empty slot.
    bool HasJump() const;
    // Every jump there is now (at most nMax), in order of the start cell.
    int Jumps(Jump* pOut, int nMax) const;
    int GlassesLeft() const { return StartGlasses(m_nBoard) - Moves(); }
    int Points() const;

private:
    bool IsJumpStep(Cell from, Cell to) const;
    void Push(Cell c);
    Cell Pop();

    int m_nBoard = BOARD_CROSS;
    bool m_bRandom = false;
    uint8_t m_cells[kSide * kSide];  // index 7 x a + b
    // Picking up pushes the glass's cell, a jump pushes its landing cell:
    // an odd count means a glass is held. A board has at most 36 glasses,
    // so 35 jumps and one glass held.
    static constexpr int kStackSize = 2 * 36;
    Cell m_stack[kStackSize];
    int m_nStack = 0;
    Jump m_lastJump{};
};

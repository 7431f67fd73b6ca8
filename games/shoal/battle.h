// The rules of the sea-battle game, apart from any window: the two 8 x 8
// grids, the four fish of each side, the computer's hidden placement, the
// player's placing by picking up, dropping and turning, the shots, sinking,
// the salvo rule (one shot per fish afloat, counted at the start of a turn),
// the end of the battle and the computer's three ways of choosing a target.
// The window (shoal.cpp) keeps one CShoalBattle, feeds it input and paints,
// sounds and animates what the answers say; this unit knows nothing of
// painting, sound or input and is tested on its own.
#pragma once

#include <cstdint>

#include "shoallayout.h"

namespace shoal {

constexpr int kGridCells = kGridRows * kGridCols;
constexpr int kShapeCells = 7;     // room in a fish record
constexpr int16_t kShapeEnd = 80;  // row that ends a fish's cells
constexpr uint8_t kShotBit = 1;    // set in a cell once it has been shot at
constexpr uint8_t kOpenWaterShot = kShotBit;  // open water shot at, or a sunk fish

// Fish i lies in its cells as the mark 2 << i (2, 4, 8, 16).
constexpr uint8_t FishMark(int nFish) { return uint8_t(2 << nFish); }

// One fish: its cells (row, column), ended by a row of kShapeEnd, and its
// hits left (the fish's size at a reset). The templates hold the shapes
// relative to (0, 0); a fleet's records hold absolute cells once placed.
struct FishRecord {
    int16_t cell[kShapeCells][2];
    uint8_t nHitsLeft;
};
extern const FishRecord kFishTemplates[kFishCount];

// Number of cells of a fish record.
int ShapeSize(const FishRecord& rec);
// Rows and columns a fish spans, lying or turned (row and column swapped).
int ShapeRows(int nFish, bool bTurned);
int ShapeCols(int nFish, bool bTurned);
// The size of a fish's picture, lying or turned.
LayoutPoint FishPictureSize(int nFish, bool bTurned);

enum Difficulty : int16_t {
    DIFFICULTY_WIMPY = 0,    // random shots
    DIFFICULTY_AVERAGE = 1,  // shots around the last hit
    DIFFICULTY_HEFTY = 2,    // shots where a fish can still lie
};
// "Wimpy", "Average", "Hefty"; any other value reads as "Hefty".
const char* DifficultyName(int nDifficulty);
// A stored DifficultyLevel: outside 0..2 counts as 2.
int DifficultyFromSetting(int nValue);

// The scroll bar of the options dialog: the classic scroll codes, and the
// difficulty that a code gives (held within 0..2).
enum ScrollCode {
    SCROLL_LINEUP = 0,
    SCROLL_LINEDOWN = 1,
    SCROLL_PAGEUP = 2,
    SCROLL_PAGEDOWN = 3,
    SCROLL_THUMBPOSITION = 4,
    SCROLL_THUMBTRACK = 5,
    SCROLL_TOP = 6,
    SCROLL_BOTTOM = 7,
};
int ScrollDifficulty(int nDifficulty, int nCode, int nPos);

// Cell numbers are row x 8 + column; -1 is no cell.
constexpr int CellOf(int nRow, int nCol) { return nRow * kGridCols + nCol; }

// What a shot did.
enum ShotKind {
    SHOT_REFUSED = 0,  // no cell, a cell shot at before, or not this side's turn: no shot used
    SHOT_MISS = 1,
    SHOT_HIT = 2,
    SHOT_SUNK = 3,     // a hit that sank the fish
};
struct ShotResult {
    ShotKind kind = SHOT_REFUSED;
    int nCell = -1;
    int nFish = -1;            // the fish hit
    bool bBattleOver = false;  // the shot sank the other side's last fish
};

// What a drop or a turn did to a fish the player places.
struct PlaceResult {
    int nFish = -1;           // -1: nothing happened
    bool bFits = false;       // dropped: it lies where it was dropped
    bool bTurnChanged = false;  // its orientation (and so its picture) changed
};

class CShoalBattle {
public:
    // rand() of the module by default; tests give their own generator.
    using RandFn = int (*)();
    explicit CShoalBattle(RandFn pfnRand = nullptr);

    // ---- settings ----------------------------------------------------------------------
    // In a series the skill decides: 0: Average, the player first; 1:
    // Average, the computer first; 2: Hefty, the computer first; other
    // values leave both as they were.
    void ApplySkill(int nSkill);
    // Stand-alone: the stored DifficultyLevel and UserGoesFirst.
    void ApplySettings(int nDifficultyLevel, int nUserGoesFirst);
    int Difficulty() const { return m_nDifficulty; }
    bool PlayerFirst() const { return m_bPlayerFirst; }

    // ---- a game ------------------------------------------------------------------------
    // Clears the grids, copies the templates into both fleets, 4 fish afloat
    // each, 1 shot, no hunting, no phase; every player fish lies (not
    // turned) where it is.
    void Reset();
    // A new game: reset, the player's fish at their starting places, the
    // computer's fish hidden on its grid, placing begins.
    void NewGame();
    void PlaceComputerFish();

    bool Placing() const { return m_bPlacing; }
    bool Shooting() const { return m_bShooting; }
    bool PlayerTurn() const { return m_bPlayerTurn; }
    bool BattleWon() const { return m_bWon; }
    bool BattleLost() const { return m_bLost; }

    // ---- the player places the fish ----------------------------------------------------
    // The first fish 0..3 whose picture holds the point, or -1.
    int FishAt(int x, int y) const;
    // Picks up the fish under the point (placing, nothing held): its index or -1.
    int PickUp(int x, int y);
    int HeldFish() const { return m_nHeld; }
    // The held fish follows the cursor: its picture centred on the point.
    void MoveHeld(int x, int y);
    // Drops the held fish: its top-left point, the cursor minus half its
    // size, snaps to a cell of the player's grid; it stays there when it
    // fits, else goes back to where and how it was picked up.
    PlaceResult Drop(int x, int y);
    // The right button: the held fish always turns (its picture keeps its
    // centre); else the fish under the point turns when it lies on the grid
    // and its turned shape fits at its cell.
    PlaceResult TurnAt(int x, int y);
    // The cell of the player's grid nearest to a fish's top-left point:
    // the row whose column-0 point is nearest in y (the first of equal
    // distances), then the column of that row nearest in x.
    static int SnapCell(int x, int y);
    // The point must be one of the 64 cell points exactly; then every cell
    // of the shape from there must lie in the grid and hold 0 or this fish.
    bool FishFits(int nFish, int x, int y, bool bTurned) const;
    // Clears the fish's mark from the player's grid and writes it into the
    // shape's cells from the cell of the point (which must be a cell point).
    void MarkFish(int nFish, int x, int y);
    LayoutPoint FishPlace(int nFish) const { return m_ptFish[nFish]; }
    bool FishTurned(int nFish) const { return m_bTurned[nFish]; }
    // The rectangle of the fish's picture where it lies (or is held).
    LayoutRect FishBox(int nFish) const;
    bool FishAtStart(int nFish) const;
    bool AnyFishAtStart() const;
    // The end of placing (no fish at its starting place, nothing held):
    // the fish are marked again, the fleet takes their absolute cells, the
    // battle begins with the player's shots counted; the player's turn when
    // the player shoots first. FALSE when placing cannot end yet.
    bool EndPlacing();

    // ---- shots -----------------------------------------------------------------------------
    // The cell of the computer's grid under a point, or -1.
    static int ComputerCellAt(int x, int y);
    // The player's shot during the player's turn. A shot that counts uses
    // one of the turn's shots; the last one ends the player's turn.
    ShotResult PlayerShot(int nCell);
    int ShotsLeft() const { return m_nShotsLeft; }
    // The computer's turn: its shots are the fish it has afloat now.
    int BeginComputerTurn();
    // One of the computer's shots: the target of its difficulty, resolved
    // (refused once the battle is over).
    ShotResult ComputerShot();
    // A computer shot at a given cell (the second half of ComputerShot).
    ShotResult ComputerShotAt(int nCell);
    // The player's turn again, with one shot per player fish afloat.
    void EndComputerTurn();
    int PlayerAfloat() const { return m_nPlayerAfloat; }
    int ComputerAfloat() const { return m_nComputerAfloat; }
    // The turn sounds are only for a battle where both sides hold more than
    // two fish.
    bool BothSidesAboveTwo() const { return m_nPlayerAfloat > 2 && m_nComputerAfloat > 2; }

    // ---- the computer's choice -------------------------------------------------------------
    int ChooseTarget();
    int RandomTarget();
    int HuntTarget(int nRow, int nCol);
    int FleetTarget();
    int FindAnchor() const;
    int NeighbourScore(int nCell) const;
    // Some placement of the fish, lying or turned, with one of its cells on
    // the cell, lies wholly in the grid and covers no cell that holds 1.
    bool FleetFishFits(int nFish, int nCell) const;
    bool Hunting() const { return m_bHunting; }
    int LastHitRow() const { return m_nLastHitRow; }
    int LastHitCol() const { return m_nLastHitCol; }

    // ---- what the window paints ------------------------------------------------------------
    uint8_t PlayerCell(int nCell) const { return m_playerGrid[nCell]; }
    uint8_t ComputerCell(int nCell) const { return m_computerGrid[nCell]; }
    const FishRecord& PlayerFleet(int nFish) const { return m_playerFleet[nFish]; }
    const FishRecord& ComputerFleet(int nFish) const { return m_computerFleet[nFish]; }

private:
    int Rand() const;
    bool ShapeFitsComputerGrid(const FishRecord& shape, int nRow, int nCol) const;
    int FishInCell(uint8_t value) const;
    void SinkPlayerFish(int nFish);
    int FallbackTarget();

    RandFn m_pfnRand;
    uint8_t m_playerGrid[kGridCells];
    uint8_t m_computerGrid[kGridCells];
    FishRecord m_playerFleet[kFishCount];
    FishRecord m_computerFleet[kFishCount];
    int16_t m_nPlayerAfloat;
    int16_t m_nComputerAfloat;
    int16_t m_nShotsLeft;
    bool m_bHunting;
    int16_t m_nLastHitRow;
    int16_t m_nLastHitCol;
    int16_t m_nDifficulty = DIFFICULTY_HEFTY;
    bool m_bPlayerFirst = false;

    bool m_bPlacing;
    bool m_bShooting;
    bool m_bPlayerTurn;
    bool m_bWon;
    bool m_bLost;

    // The player's fish while placing: top-left point and orientation, and
    // the held fish with where and how it was picked up.
    LayoutPoint m_ptFish[kFishCount];
    bool m_bTurned[kFishCount];
    int m_nHeld;
    LayoutPoint m_ptPickUp;
    bool m_bTurnedAtPickUp;
};

}  // namespace shoal

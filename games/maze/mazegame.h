// The maze game's rules, without a window: the maze generator (a randomized
// depth-first search on 12 x 9 cells, expanded to 25 x 19 tiles), hidden
// walls and traps by level, the miner's steps, the direction cursor, the
// clock, the options' tables and the maze's text dump. The window paints
// what these say and feeds them input; it never writes their fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace maze {

// The search's grid: 12 columns by 9 rows, stored column by column.
constexpr int kCellCols = 12;
constexpr int kCellRows = 9;
constexpr int kCells = kCellCols * kCellRows;  // also the stack's depth

// Bits of a cell.
enum : uint16_t {
    CELL_BLOCK_N = 0x8000,
    CELL_BLOCK_E = 0x4000,
    CELL_BLOCK_S = 0x2000,
    CELL_BLOCK_W = 0x1000,
    CELL_FROM_N = 0x0800,
    CELL_FROM_E = 0x0400,
    CELL_FROM_S = 0x0200,
    CELL_FROM_W = 0x0100,
    CELL_CARVED_N = 0x0080,
    CELL_CARVED_E = 0x0040,
    CELL_CARVED_S = 0x0020,
    CELL_CARVED_W = 0x0010,
    CELL_VISITED = 0x0F00,
};

// The tiles: 25 columns by 19 rows, stored column by column, 24 pixels each.
constexpr int kCols = 25;
constexpr int kRows = 19;
constexpr int kTileSize = 24;
constexpr int kTrapPictures = 7;
constexpr int kMaxTraps = 10 / 2 + 4;

enum TileKind : int16_t { TILE_FLOOR = 0, TILE_WALL = 1, TILE_TRAP = 2, TILE_GATE = 3, TILE_EXIT = 4 };

struct Tile {
    int16_t x = 0, y = 0;  // place in the off-screen maze, set when it is drawn
    int16_t kind = TILE_WALL;
    int16_t trapPicture = 0;
    int16_t targetCol = 0, targetRow = 0;  // where a trap throws the miner
    int16_t hidden = 0;                     // 1: shown as floor
};

// A step's direction, with the miner picture that faces it (330 + n).
enum Direction { DIR_UP = 0, DIR_RIGHT = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_NONE = -1 };

// What one step met.
enum StepOutcome {
    STEP_MOVED,        // onto floor or a triggered trap
    STEP_WON,          // onto the exit
    STEP_WALL_FOUND,   // a hidden wall, now shown; the miner stays
    STEP_TRAPPED,      // a hidden trap, now shown; the miner is on its target
    STEP_BLOCKED,      // a wall or the gate
};

// The cursors over the maze.
enum Cursor { CURSOR_DOWN = 116, CURSOR_UP = 117, CURSOR_LEFT = 118, CURSOR_RIGHT = 119, CURSOR_MINER = 120 };

// The random source: the classic rand() (0..32767) in the game.
using RandFn = std::function<int()>;

class CMaze {
public:
    // A new maze at level 1..10: set-up, search, expansion, fix-up, gate
    // and exit, hidden walls, traps. The miner stands at his start.
    void Generate(int level, const RandFn& rnd);

    const Tile& At(int col, int row) const { return m_tiles[col * kRows + row]; }
    uint16_t Cell(int col, int row) const { return m_cells[col * kCellRows + row]; }
    int MinerCol() const { return m_minerCol; }
    int MinerRow() const { return m_minerRow; }
    int TrapCount() const { return m_traps; }
    int Level() const { return m_level; }

    // Records where the tile lies in the off-screen picture (drawing).
    void PlaceTile(int col, int row);

    // The tile under a window point (the window shows tile (c, r) at
    // (24 c + 20, 24 r + 16)).
    static int ColAt(int x) { return FloorDiv(x - 20, kTileSize); }
    static int RowAt(int y) { return FloorDiv(y - 16, kTileSize); }
    static int TileLeft(int col) { return kTileSize * col + 20; }
    static int TileTop(int row) { return kTileSize * row + 16; }

    // The direction of a move toward a tile: along the axis of the larger
    // distance; none on a tie (a diagonal or the miner's own tile).
    Direction DirectionToward(int col, int row) const;
    // One step: what the next tile holds, and its state change.
    StepOutcome Step(Direction dir);
    // The cursor over a tile.
    Cursor CursorFor(int col, int row) const;

    // Whether a visible wall is drawn: a wall not hidden.
    bool ShowsWall(int col, int row) const {
        const Tile& t = At(col, row);
        return t.kind == TILE_WALL && !t.hidden;
    }
    // Whether the edges of a wall fall on the tile: floor, exit, gate or a
    // hidden tile above and below; floor or hidden beside.
    bool TakesEdgeAboveBelow(int col, int row) const;
    bool TakesEdgeBeside(int col, int row) const;

    // The text dump: 19 lines of "{ " + 25 x "%u, " + "}, \n", 1 for a wall.
    std::string DumpText() const;

    // Tests build positions with these.
    Tile& MutableTile(int col, int row) { return m_tiles[col * kRows + row]; }
    void PutMiner(int col, int row) {
        m_minerCol = col;
        m_minerRow = row;
    }

private:
    static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
    uint16_t& CellRef(int col, int row) { return m_cells[col * kCellRows + row]; }
    bool IsWall(int col, int row) const;  // outside the grid counts as a wall
    void SetUpCells(const RandFn& rnd, int& startRow, int& exitRow);
    void Search(int startRow, const RandFn& rnd);
    void Expand();
    void FixUp();
    void PlaceGateAndExit(int startRow, int exitRow);
    void HideWalls(const RandFn& rnd);
    void PlaceTraps(const RandFn& rnd);
    bool FindFreeTile(int col, int row, int& outCol, int& outRow) const;

    uint16_t m_cells[kCells] = {};
    Tile m_tiles[kCols * kRows];
    int m_minerCol = 0, m_minerRow = 0;
    int m_traps = 0;
    int m_level = 1;
};

// ---- the options' tables ---------------------------------------------------------------------

constexpr int kLevels = 10;
constexpr int kTimeSteps = 10;
constexpr int kNoLimitBar = 600;  // the last time step stands for no limit
extern const char* const kLevelName[kLevels];  // level 1..10 is [level - 1]
extern const int kTimeTable[kTimeSteps];
// The bar position whose entry equals the limit (0 counts as 600); the
// first when the limit is not in the table.
int TimeBarPos(int limit);
// "Time Limit: None" for 600, else "Time Limit: %02d:%02d".
std::string TimeLimitText(int barValue);
// A bar's scroll code with the thumb's position: the new value, clamped to
// the range. The codes are the scroll bar's (line/page left and right,
// thumb position and tracking, top, bottom).
enum ScrollCode { SCROLL_LINELEFT = 0, SCROLL_LINERIGHT = 1, SCROLL_PAGELEFT = 2, SCROLL_PAGERIGHT = 3,
                  SCROLL_THUMBPOSITION = 4, SCROLL_THUMBTRACK = 5, SCROLL_TOP = 6, SCROLL_BOTTOM = 7 };
int ScrollValue(int value, int code, int thumb, int lo, int hi);

// ---- the game --------------------------------------------------------------------------------

// What a second of the clock did.
enum TickOutcome { TICK_RUNS, TICK_TIME_OUT };

class CMazeGame {
public:
    // In a series the level follows the skill (0, 1, 2: level 1, 2, 4) with
    // 60 seconds; alone level 6 with 180. The pending values equal these.
    void Configure(bool inSeries, int skill);

    // The pending values become current, the clock is set and a new maze
    // made; playing.
    void NewGame(const RandFn& rnd);
    // The options dialog's choice, for the next new game (0: no limit).
    void SetPending(int level, int limit);

    // One second: down with a limit (0:00 ends the game), up without.
    TickOutcome Tick();
    // A step of the miner while playing; the exit ends the game.
    StepOutcome Step(Direction dir);
    // The game is over (exit or time): no more moves or seconds.
    void End();

    // The clock's text: "Time Left: %02d:%02d" or "Time Used: %02d:%02d".
    std::string ClockText() const;

    // The dump's file name for the counter, and the count of files written.
    std::string DumpFileName() const;
    void DumpWritten() { ++m_dumpCounter; }

    const CMaze& Maze() const { return m_maze; }
    // Records where a tile lies in the off-screen picture (drawing).
    void PlaceTile(int col, int row) { m_maze.PlaceTile(col, row); }
    int Level() const { return m_level; }
    int Limit() const { return m_limit; }
    int PendingLevel() const { return m_pendingLevel; }
    int PendingLimit() const { return m_pendingLimit; }
    int Minutes() const { return m_minutes; }
    int Seconds() const { return m_seconds; }
    bool Playing() const { return m_playing; }
    bool Ended() const { return m_ended; }
    int DumpCounter() const { return m_dumpCounter; }

private:
    CMaze m_maze;
    int m_level = 6, m_limit = 180;
    int m_pendingLevel = 6, m_pendingLimit = 180;
    int m_minutes = 3, m_seconds = 0;
    bool m_playing = false;
    bool m_ended = false;
    int m_dumpCounter = 0;
};

}  // namespace maze

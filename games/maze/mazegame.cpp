// The maze game's rules: making a maze, the miner's steps, the clock and
// the options' tables.
#include "mazegame.h"

#include <cstdio>
#include <cstdlib>

namespace maze {

namespace {

// Per direction (up, right, down, left): the cell bits and the offsets.
constexpr uint16_t kBlock[4] = {CELL_BLOCK_N, CELL_BLOCK_E, CELL_BLOCK_S, CELL_BLOCK_W};
// A FROM bit marks the side the search entered a cell by, a CARVED bit the side it left by.
// CELL_VISITED is the mask of the four FROM bits, so a cell counts as visited as soon as one of
// them is set.
constexpr uint16_t kFrom[4] = {CELL_FROM_N, CELL_FROM_E, CELL_FROM_S, CELL_FROM_W};
constexpr uint16_t kCarved[4] = {CELL_CARVED_N, CELL_CARVED_E, CELL_CARVED_S, CELL_CARVED_W};
constexpr int kDc[4] = {0, 1, 0, -1};
constexpr int kDr[4] = {-1, 0, 1, 0};
// Directions run clockwise, so two steps on is the facing side: right (1) gives 3, left, and left
// (3) gives 5 % 4 = 1, right.
constexpr int Opposite(int d) { return (d + 2) % 4; }

struct StackEntry {
    uint8_t col, row, dir;
};

}  // namespace

// ---- making a maze ---------------------------------------------------------------------------

void CMaze::SetUpCells(const RandFn& rnd, int& startRow, int& exitRow) {
    // Old bits must go first: a FROM bit left over from the last maze would make the search take
    // that cell for visited.
    for (uint16_t& c : m_cells) c = 0;
    // The outer sides are blocked before the search because Search reads the neighbour of any side
    // without bits and does no range check of its own.
    for (int col = 0; col < kCellCols; ++col) {
        CellRef(col, 0) |= CELL_BLOCK_N;
        CellRef(col, kCellRows - 1) |= CELL_BLOCK_S;
    }
    for (int row = 0; row < kCellRows; ++row) {
        CellRef(kCellCols - 1, row) |= CELL_BLOCK_E;
        CellRef(0, row) |= CELL_BLOCK_W;
    }
    startRow = rnd() % kCellRows;
    uint16_t& start = CellRef(kCellCols - 1, startRow);
    // The start cell loses its east wall but gets FROM_E. That bit marks it visited and also keeps
    // the search from stepping east out of the grid.
    start = uint16_t((start | CELL_FROM_E) & ~CELL_BLOCK_E);
    exitRow = rnd() % kCellRows;
    uint16_t& exit = CellRef(0, exitRow);
    // CARVED_W does the same for the exit cell: the side is open, yet Search skips it. The cell is
    // not marked visited, so it is still reached from inside.
    exit = uint16_t((exit | CELL_CARVED_W) & ~CELL_BLOCK_W);
}

// Depth-first search with its own stack instead of recursion. It goes on from the current cell to
// a random unvisited neighbour, backs up when there is none, and ends when it backs out of the
// start cell. By then each side of each cell is entered, carved or blocked, which is what Expand
// relies on.
void CMaze::Search(int startRow, const RandFn& rnd) {
    StackEntry stack[kCells] = {};
    int depth = 0;
    int col = kCellCols - 1, row = startRow, dir = DIR_RIGHT;
    for (;;) {
        stack[depth] = {uint8_t(col), uint8_t(row), uint8_t(dir)};
        int candidates[4];
        int count = 0;
        for (;;) {
            count = 0;
            uint16_t& cell = CellRef(col, row);
            for (int d = 0; d < 4; ++d) {
                if (cell & (kFrom[d] | kCarved[d] | kBlock[d])) continue;
                int nc = col + kDc[d], nr = row + kDr[d];
                uint16_t& next = CellRef(nc, nr);
                if (next & CELL_VISITED) {
                    // An uncarved side toward a visited cell becomes a wall, set in both cells so
                    // that either one gives the same answer. This keeps loops out of the cell
                    // maze.
                    cell |= kBlock[d];
                    next |= kBlock[Opposite(d)];
                } else {
                    candidates[count++] = d;
                }
            }
            if (count > 0) break;
            // A dead end: drop this cell and look again from the one before it. Its sides are
            // tested afresh, since neighbours may have been visited in the meantime.
            if (--depth < 0) return;
            col = stack[depth].col;
            row = stack[depth].row;
            dir = stack[depth].dir;
        }
        // With a single candidate no random number is drawn, so the number of rnd calls depends on
        // the maze's shape.
        int d = count == 1 ? candidates[0] : candidates[rnd() % count];
        CellRef(col, row) |= kCarved[d];
        col += kDc[d];
        row += kDr[d];
        dir = d;
        // The stack holds every cell at most once: the depth stays inside it.
        if (++depth >= kCells) return;
        CellRef(col, row) |= kFrom[Opposite(d)];
    }
}

// Cell (gc, gr) becomes the 2 x 2 tiles whose lower right one, (2gc + 1, 2gr + 1), is its floor.
// Cell (3, 2) has its floor at (7, 5), its north side at (7, 4), its west side at (6, 5) and the
// corner at (6, 4). South and east sides are the north and west sides of the next cells; only the
// last column and row have no such cell and are walled beforehand.
void CMaze::Expand() {
    for (Tile& t : m_tiles) t = Tile();
    for (int row = 0; row < kRows; ++row) MutableTile(kCols - 1, row).kind = TILE_WALL;
    for (int col = 0; col < kCols; ++col) MutableTile(col, kRows - 1).kind = TILE_WALL;
    for (int gc = 0; gc < kCellCols; ++gc)
        for (int gr = 0; gr < kCellRows; ++gr) {
            uint16_t c = Cell(gc, gr);
            bool north = c & CELL_BLOCK_N, west = c & CELL_BLOCK_W;
            MutableTile(2 * gc + 1, 2 * gr + 1).kind = TILE_FLOOR;
            MutableTile(2 * gc + 1, 2 * gr).kind = north ? TILE_WALL : TILE_FLOOR;
            MutableTile(2 * gc, 2 * gr + 1).kind = west ? TILE_WALL : TILE_FLOOR;
            MutableTile(2 * gc, 2 * gr).kind = north || west ? TILE_WALL : TILE_FLOOR;
        }
}

// The range test lets FixUp ask for neighbours of border tiles without reading outside the array.
bool CMaze::IsWall(int col, int row) const {
    if (col < 0 || row < 0 || col >= kCols || row >= kRows) return true;
    return At(col, row).kind == TILE_WALL;
}

// Fills floor tiles that match one of three open patterns. In each the neighbours that are floor
// stay joined around the filled tile, so no path is cut. The scan changes the grid in place, so
// later tiles see earlier fills. Each pattern needs floor on the right, and column 24 is still all
// wall here, so the miner's start in column 23 is left alone; a gate placed earlier would count as
// floor.
void CMaze::FixUp() {
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row) {
            Tile& t = MutableTile(col, row);
            if (t.kind != TILE_FLOOR) continue;
            auto floor = [&](int dc, int dr) { return !IsWall(col + dc, row + dr); };
            bool others = floor(-1, -1) && floor(1, -1) && floor(-1, 1) && floor(0, 1) && floor(1, 1);
            // Walls to the left and above, floor to the right, below and diagonally between them:
            // the way round goes through that diagonal tile.
            bool corner = IsWall(col - 1, row) && IsWall(col, row - 1) && floor(1, 0) && floor(0, 1) && floor(1, 1);
            bool openBelow = others && floor(-1, 0) && floor(1, 0);  // all but the upper one
            bool openRight = others && floor(0, -1) && floor(1, 0);  // all but the left one
            if (corner || openBelow || openRight) t.kind = TILE_WALL;
        }
    for (Tile& t : m_tiles) t.hidden = 0;
}

void CMaze::PlaceGateAndExit(int startRow, int exitRow) {
    const int d = startRow, e = exitRow;
    // The miner starts on the floor tile of the start cell, in column 23, next to the border
    // column that holds the gate.
    PutMiner(kCols - 2, 2 * d + 1);
    if (At(kCols - 2, 2 * d + 1).kind == TILE_WALL) {
        MutableTile(kCols - 1, 2 * d + 1).kind = TILE_WALL;
        MutableTile(kCols - 1, 2 * d + 2).kind = TILE_GATE;
    } else {
        MutableTile(kCols - 1, 2 * d + 1).kind = TILE_GATE;
        MutableTile(kCols - 1, 2 * d + 2).kind = TILE_WALL;
    }
    // The exit goes beside the upper tile of the exit cell if that is open, else beside the cell's
    // floor. With e = 3 it is (0, 6) when (1, 6) is open and (0, 7) when (1, 6) is wall. The other
    // of the two tiles is walled, so the opening is one tile high.
    if (At(1, 2 * e).kind == TILE_WALL) {
        MutableTile(0, 2 * e).kind = TILE_WALL;
        MutableTile(0, 2 * e + 1).kind = TILE_EXIT;
    } else {
        MutableTile(0, 2 * e + 1).kind = TILE_WALL;
        MutableTile(0, 2 * e).kind = TILE_EXIT;
    }
}

// Hides all inner walls above level 1, then for levels 2 to 9 reveals random 3 x 3 patches until
// enough are shown. Level 1 hides nothing and level 10 reveals nothing. The border is left out of
// the count and stays visible.
void CMaze::HideWalls(const RandFn& rnd) {
    int n = 0;
    // Hidden walls that a try can start from (columns 2..22, rows 2..16):
    // with none left no try can reveal anything more.
    int centres = 0;
    auto isCentre = [](int col, int row) { return col >= 2 && col <= 22 && row >= 2 && row <= 16; };
    for (int col = 1; col <= kCols - 2; ++col)
        for (int row = 1; row <= kRows - 2; ++row) {
            Tile& t = MutableTile(col, row);
            if (t.kind != TILE_WALL) continue;
            t.hidden = m_level > 1 ? 1 : 0;
            ++n;
            if (t.hidden && isCentre(col, row)) ++centres;
        }
    if (m_level < 2 || m_level > 9) return;
    // The division comes first and drops the remainder: 205 walls at level 6 give 205 - 6 * 20 =
    // 85 to reveal, leaving about 120 hidden. A patch is finished once begun, so up to eight more
    // may be shown.
    const int target = n - m_level * (n / 10);
    if (target <= 0) return;
    int revealed = 0;
    int f = rnd() % 21 + 2, g = rnd() % 15 + 2;
    while (revealed < target && centres > 0) {
        if (At(f, g).kind == TILE_WALL && At(f, g).hidden) {
            // A centre in columns 2..22 and rows 2..16 keeps the patch within the inner tiles,
            // 1..23 by 1..17.
            for (int col = f - 1; col <= f + 1; ++col)
                for (int row = g - 1; row <= g + 1; ++row) {
                    Tile& t = MutableTile(col, row);
                    if (t.kind != TILE_WALL || !t.hidden) continue;
                    t.hidden = 0;
                    ++revealed;
                    if (isCentre(col, row)) --centres;
                }
        }
        // The next try moves on by 0 to 8 in each axis; a coordinate past its range is drawn anew.
        f += rnd() % 9;
        g += rnd() % 9;
        if (f >= 23) f = rnd() % 21 + 2;
        if (g >= 17) g = rnd() % 15 + 2;
    }
}

// From (col, row) along the diagonal (25 wraps to 1, 19 to 1) to the first
// floor tile. The walk repeats after 72 tiles; a maze with no floor on it
// takes the first floor tile of the grid, and one with none fails.
bool CMaze::FindFreeTile(int col, int row, int& outCol, int& outRow) const {
    // Only TILE_FLOOR is accepted, so walls, hidden ones included, the gate, the exit and traps
    // already placed are passed over.
    for (int i = 0; i < kCols * kRows; ++i) {
        if (At(col, row).kind == TILE_FLOOR) {
            outCol = col;
            outRow = row;
            return true;
        }
        if (++col >= kCols) col = 1;
        if (++row >= kRows) row = 1;
    }
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            if (At(c, r).kind == TILE_FLOOR) {
                outCol = c;
                outRow = r;
                return true;
            }
    return false;
}

// Level 1 gets 4 traps and level 10 gets 9, unless the floor tiles run out first. It must follow
// HideWalls and PlaceGateAndExit, as it takes what floor they leave.
void CMaze::PlaceTraps(const RandFn& rnd) {
    m_traps = 0;
    const int count = m_level / 2 + 4;
    for (int i = 0; i < count; ++i) {
        int c = rnd() % 16, r = rnd() % kRows;
        int col, row;
        if (!FindFreeTile(c, r, col, row)) return;
        Tile& trap = MutableTile(col, row);
        trap.kind = TILE_TRAP;
        trap.hidden = 1;
        // There are seven pictures, so the eighth and ninth traps use pictures 0 and 1 again.
        trap.trapPicture = int16_t(i % kTrapPictures);
        ++m_traps;
        int tc = rnd() % 16 + 8, tr = rnd() % kRows;
        // The trap's own tile is the fallback target if no floor is left. Otherwise the search
        // cannot return it, because its kind has already changed to TILE_TRAP.
        int targetCol = col, targetRow = row;
        FindFreeTile(tc, tr, targetCol, targetRow);
        trap.targetCol = int16_t(targetCol);
        trap.targetRow = int16_t(targetRow);
    }
}

// The steps depend on each other's results and must keep this order. All cells and tiles are reset
// on the way, so the same level and the same random numbers give the same maze.
void CMaze::Generate(int level, const RandFn& rnd) {
    m_level = level < 1 ? 1 : level > kLevels ? kLevels : level;
    int startRow = 0, exitRow = 0;
    SetUpCells(rnd, startRow, exitRow);
    Search(startRow, rnd);
    Expand();
    FixUp();
    PlaceGateAndExit(startRow, exitRow);
    HideWalls(rnd);
    PlaceTraps(rnd);
}

void CMaze::PlaceTile(int col, int row) {
    Tile& t = MutableTile(col, row);
    // These are pixels within the off-screen maze, without the window's offset that TileLeft and
    // TileTop add: column 3 gives 72 here and 92 there.
    t.x = int16_t(kTileSize * col);
    t.y = int16_t(kTileSize * row);
}

bool CMaze::TakesEdgeAboveBelow(int col, int row) const {
    const Tile& t = At(col, row);
    // A hidden wall or trap looks like floor and so takes the edge too; a trap already shown does
    // not.
    return t.kind == TILE_FLOOR || t.kind == TILE_EXIT || t.kind == TILE_GATE || t.hidden;
}

bool CMaze::TakesEdgeBeside(int col, int row) const {
    const Tile& t = At(col, row);
    return t.kind == TILE_FLOOR || t.hidden;
}

// ---- the miner -------------------------------------------------------------------------------

Direction CMaze::DirectionToward(int col, int row) const {
    // Differences are miner minus target, so a negative dc means the target lies to the right.
    // From (10, 5) toward (13, 4), dc is -3 and dr is 1, which gives DIR_RIGHT.
    int dc = m_minerCol - col, dr = m_minerRow - row;
    int adc = std::abs(dc), adr = std::abs(dr);
    if (adr < adc) return dc < 0 ? DIR_RIGHT : DIR_LEFT;
    if (adc < adr) return dr > 0 ? DIR_UP : DIR_DOWN;
    return DIR_NONE;
}

StepOutcome CMaze::Step(Direction dir) {
    // DIR_NONE is -1 and must be turned away before it indexes the offset tables.
    if (dir == DIR_NONE) return STEP_BLOCKED;
    int col = m_minerCol + kDc[dir], row = m_minerRow + kDr[dir];
    if (col < 0 || row < 0 || col >= kCols || row >= kRows) return STEP_BLOCKED;
    Tile& next = MutableTile(col, row);
    // A trap already shown is plain ground: the miner walks over it and is not thrown again.
    if (next.kind == TILE_FLOOR || (next.kind == TILE_TRAP && !next.hidden) || next.kind == TILE_EXIT) {
        PutMiner(col, row);
        return next.kind == TILE_EXIT ? STEP_WON : STEP_MOVED;
    }
    // Finding a hidden wall uses up the step; the next try in that direction is blocked.
    if (next.kind == TILE_WALL && next.hidden) {
        next.hidden = 0;
        return STEP_WALL_FOUND;
    }
    if (next.kind == TILE_TRAP) {
        next.hidden = 0;
        // The target is not examined on arrival, so a trap placed there later does not go off in a
        // chain.
        PutMiner(next.targetCol, next.targetRow);
        return STEP_TRAPPED;
    }
    return STEP_BLOCKED;
}

Cursor CMaze::CursorFor(int col, int row) const {
    int dc = m_minerCol - col, dr = m_minerRow - row;
    if (dc == 0 && dr == 0) return CURSOR_MINER;
    // A tie goes to the horizontal arrow, unlike DirectionToward: for a tile two left and two up
    // the cursor points left, but no move results.
    if (std::abs(dr) <= std::abs(dc)) return dc > 0 ? CURSOR_LEFT : CURSOR_RIGHT;
    return dr > 0 ? CURSOR_UP : CURSOR_DOWN;
}

std::string CMaze::DumpText() const {
    std::string text;
    char value[16];
    for (int row = 0; row < kRows; ++row) {
        text += "{ ";
        for (int col = 0; col < kCols; ++col) {
            // The kind alone decides, so hidden walls are written as 1 as well, while traps, gate
            // and exit come out as 0.
            std::snprintf(value, sizeof value, "%u, ", At(col, row).kind == TILE_WALL ? 1u : 0u);
            text += value;
        }
        text += "}, \n";
    }
    return text;
}

// ---- the options' tables ---------------------------------------------------------------------

const char* const kLevelName[kLevels] = {
    "Total Wussy", "Big Sissy",   "Major Wimp",  "Minor Wimp",         "Majorly Minor Miner",
    "Minor Miner", "Miner",       "Major Miner", "Enchantemite Miner", "Studly Enchantemite Miner",
};

// Limits in seconds, one for each bar position. The last entry must equal kNoLimitBar, as it
// stands for no limit and not for ten minutes.
const int kTimeTable[kTimeSteps] = {30, 45, 60, 75, 90, 120, 180, 240, 300, 600};

int TimeBarPos(int limit) {
    // 0 is looked up as 600 and gives position 9; 180 gives position 6, and 100, which is not in
    // the table, gives 0.
    if (limit == 0) limit = kNoLimitBar;
    for (int i = 0; i < kTimeSteps; ++i)
        if (kTimeTable[i] == limit) return i;
    return 0;
}

std::string TimeLimitText(int barValue) {
    if (barValue == kNoLimitBar) return "Time Limit: None";
    char text[40];
    std::snprintf(text, sizeof text, "Time Limit: %02d:%02d", barValue / 60, barValue % 60);
    return text;
}

int ScrollValue(int value, int code, int thumb, int lo, int hi) {
    switch (code) {
        case SCROLL_LINERIGHT:
        // A page moves by one like a line does, since the ranges are only ten places long.
        case SCROLL_PAGERIGHT: ++value; break;
        case SCROLL_LINELEFT:
        case SCROLL_PAGELEFT: --value; break;
        case SCROLL_THUMBPOSITION:
        case SCROLL_THUMBTRACK: value = thumb; break;
        case SCROLL_TOP: value = lo; break;
        case SCROLL_BOTTOM: value = hi; break;
        default: break;
    }
    // The clamp covers stepping past an end as well as a thumb position out of range. An unknown
    // code leaves the value as it was, apart from this clamp.
    return value < lo ? lo : value > hi ? hi : value;
}

// ---- the game --------------------------------------------------------------------------------

void CMazeGame::Configure(bool inSeries, int skill) {
    if (inSeries) {
        m_level = skill <= 0 ? 1 : skill == 1 ? 2 : 4;
        m_limit = 60;
    } else {
        m_level = 6;
        m_limit = 180;
    }
    // NewGame copies the pending values over the current ones, so without these two lines it would
    // undo the configuration.
    m_pendingLevel = m_level;
    m_pendingLimit = m_limit;
}

void CMazeGame::NewGame(const RandFn& rnd) {
    // A choice made during play takes effect here and not before. A limit of 90 starts the clock
    // at 1:30, and 0 starts it at 0:00, counting up.
    m_level = m_pendingLevel;
    m_limit = m_pendingLimit;
    m_minutes = m_limit / 60;
    m_seconds = m_limit % 60;
    m_maze.Generate(m_level, rnd);
    m_playing = true;
    m_ended = false;
}

void CMazeGame::SetPending(int level, int limit) {
    // The level is held to 1..10 and a negative limit becomes 0, no limit. The running game keeps
    // its own values.
    m_pendingLevel = level < 1 ? 1 : level > kLevels ? kLevels : level;
    m_pendingLimit = limit < 0 ? 0 : limit;
}

TickOutcome CMazeGame::Tick() {
    if (!m_playing) return TICK_RUNS;
    if (m_limit > 0) {
        // Borrow a minute before taking the second: 3:00 becomes 2:60 and then 2:59 within the
        // same tick.
        if (m_seconds == 0 && m_minutes > 0) {
            --m_minutes;
            m_seconds = 60;
        }
        if (m_seconds > 0) --m_seconds;
        // Tested after the subtraction, so the tick from 0:01 to 0:00 is the one that ends the
        // game. Later ticks stop at the m_playing test, so time out is reported once.
        if (m_minutes == 0 && m_seconds == 0) {
            End();
            return TICK_TIME_OUT;
        }
    } else if (++m_seconds >= 60) {
        ++m_minutes;
        m_seconds = 0;
    }
    return TICK_RUNS;
}

StepOutcome CMazeGame::Step(Direction dir) {
    if (!m_playing) return STEP_BLOCKED;
    StepOutcome outcome = m_maze.Step(dir);
    // Only the exit ends the game here; a trap or a found wall leaves it running.
    if (outcome == STEP_WON) End();
    return outcome;
}

void CMazeGame::End() {
    m_playing = false;
    // m_ended tells a finished game from one not yet started, as m_playing is false in both.
    m_ended = true;
}

std::string CMazeGame::ClockText() const {
    char text[40];
    std::snprintf(text, sizeof text, m_limit > 0 ? "Time Left: %02d:%02d" : "Time Used: %02d:%02d", m_minutes,
                  m_seconds);
    return text;
}

std::string CMazeGame::DumpFileName() const {
    char name[32];
    // The name stays the same until DumpWritten raises the counter; a counter of 7 gives
    // MAZE007.OUT in the current directory.
    std::snprintf(name, sizeof name, ".\\MAZE%03d.OUT", m_dumpCounter);
    return name;
}

}  // namespace maze

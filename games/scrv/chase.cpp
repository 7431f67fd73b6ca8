// The maze chase game's rules: see chase.h.
#include "chase.h"

#include "scrvmazes.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace scrv {

namespace {

// Cells are written column first, then row. The entry for maze m is at index m - 1.
constexpr Cell kHeroStart[kMazes] = {{18, 14}, {18, 15}, {18, 13}, {18, 13}};
constexpr Cell kPen[kTurtles] = {{2, 2}, {34, 2}, {2, 25}, {34, 25}};
// A turtle does not walk out of its pen: PenTick puts it straight from its pen cell onto the cell
// with the same index here.
constexpr Cell kRelease[kTurtles] = {{1, 4}, {35, 4}, {1, 22}, {35, 22}};

// The mazes as cell codes, decoded once from the text above.
struct MazeTables {
    // Row by row, cell (c, r) at kColumns * r + c. nCell uses the same order, so StartLevel can
    // copy a maze whole.
    int16_t cells[kMazes][kCells];
    MazeTables() {
        for (int m = 0; m < kMazes; ++m)
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    char ch = kMazeText[m][r][c];
                    // A digit in the text becomes its own number; these are the power dots 2 to 5
                    // that Eat tells apart. The three signs below replace the value.
                    int16_t v = (int16_t)(ch - '0');
                    if (ch == '#') v = CELL_WALL;
                    else if (ch == '_') v = CELL_FLOOR;
                    else if (ch == '.') v = CELL_DOT;
                    cells[m][kColumns * r + c] = v;
                }
    }
};

// Built at the first call and kept until the program ends, so pointers from MazeCells stay valid.
// The tables are const; play eats from the copy in nCell.
const MazeTables& Tables() {
    static const MazeTables tables;
    return tables;
}

// One cell in a hero direction (1 left, 2 right, 3 up, 4 down).
Cell HeroNext(Cell p, int dir) {
    // The edges are not checked here, so the answer can lie off the grid. The cell steps try Wrap
    // first for that reason.
    switch (dir) {
        case HERO_LEFT: return {p.c - 1, p.r};
        case HERO_RIGHT: return {p.c + 1, p.r};
        case HERO_UP: return {p.c, p.r - 1};
        case HERO_DOWN: return {p.c, p.r + 1};
        default: return p;
    }
}

// The same in a turtle direction (1 up, 2 right, 3 down, 4 left).
int TurtleToHero(int dir) {
    // Turtle directions run clockwise, so opposite ones differ by 2, which TurtleCellStep relies
    // on. A number outside 0 to 4 stands still.
    static const int map[5] = {HERO_STAND, HERO_UP, HERO_RIGHT, HERO_DOWN, HERO_LEFT};
    return dir >= 0 && dir <= 4 ? map[dir] : HERO_STAND;
}

// A step off the grid in a hero direction comes in at the opposite edge;
// answers FALSE when the step stays inside.
bool Wrap(Cell& p, int dir, int& x, int& y) {
    // Only the coordinate along the move is changed. The cell on the far side is not tested for a
    // wall, so a maze's edge openings must face each other.
    if (dir == HERO_LEFT && p.c == 0) {
        p.c = kColumns - 1;
        x = CellX(p.c);
    } else if (dir == HERO_RIGHT && p.c == kColumns - 1) {
        p.c = 0;
        x = CellX(0);
    } else if (dir == HERO_UP && p.r == 0) {
        p.r = kRows - 1;
        y = CellY(p.r);
    } else if (dir == HERO_DOWN && p.r == kRows - 1) {
        p.r = 0;
        y = CellY(0);
    } else {
        return false;
    }
    return true;
}

// The sprite between the old and the new cell (c, r) of a mover going in a
// hero direction, at sub-step s of period p.
void Between(Cell p, int heroDir, int s, int period, int& x, int& y) {
    x = CellX(p.c);
    y = CellY(p.r);
    // p is the cell being entered, and d grows from near 0 to 16 as s reaches the period. Going
    // right into column 5 with period 8, step 2 gives d = 4 and x = 90, and step 8 gives 102.
    // Going left ends on the same 102.
    int d = (16 * s) / period;
    switch (heroDir) {
        case HERO_LEFT: x = 16 * p.c + 38 - d; break;
        case HERO_RIGHT: x = 16 * p.c + 6 + d; break;
        case HERO_UP: y = 16 * p.r + 42 - d; break;
        case HERO_DOWN: y = 16 * p.r + 10 + d; break;
        default: break;
    }
}

}  // namespace

const int16_t* MazeCells(int maze) {
    // A number outside the range gives maze 1 rather than a read past the table.
    if (maze < 1 || maze > kMazes)
        maze = 1;
    return Tables().cells[maze - 1];
}

Cell HeroStart(int maze) { return kHeroStart[(maze >= 1 && maze <= kMazes ? maze : 1) - 1]; }
// The mask keeps the index within 0 to 3, so turtle 5 would get pen 1.
Cell PenCell(int turtle) { return kPen[turtle & 3]; }
Cell ReleaseCell(int turtle) { return kRelease[turtle & 3]; }

LevelEntry LevelTable(int level) {
    if (level < 1)
        level = 1;
    if (level > kLevels)
        level = kLevels;
    // Four levels share a speed, one for each maze, and then both periods drop by one. Level 6 has
    // k = 1: maze 2 with periods 8 and 7. A shorter period means faster movement.
    int k = (level - 1) / 4;
    LevelEntry e{(level - 1) % 4 + 1, 9 - k, 8 - k};
    // By the formula level 33 would reach a period of 0, and Between divides by the period.
    if (level >= 33)
        e.turtlePeriod = e.heroPeriod = 1;
    return e;
}

// nNumber is the cleared level for kind 1 and the lives left for kind 3; the other kinds ignore
// it. Lines a kind does not use, and those of an unknown kind, come back empty.
void MessageLines(int nKind, int32_t lScore, int nNumber, std::string lines[3]) {
    char buf[64];
    auto score = [&](const char* fmt) {
        std::snprintf(buf, sizeof buf, fmt, (long)lScore);
        return std::string(buf);
    };
    lines[0] = lines[1] = lines[2] = "";
    switch (nKind) {
        case 1:
            std::snprintf(buf, sizeof buf, "Level %i Cleared!", nNumber);
            lines[0] = buf;
            lines[2] = score("Current Score: %li");
            break;
        case 2:
            lines[0] = "Congratulations!";
            lines[1] = "All Levels Cleared.";
            lines[2] = score("Final Score: %li");
            break;
        case 3:
            std::snprintf(buf, sizeof buf, nNumber == 1 ? "You have %i life left." : "You have %i lives left.", nNumber);
            lines[0] = "You Died!";
            lines[1] = buf;
            lines[2] = score("Current Score: %li");
            break;
        case 4:
            lines[0] = "Game over.";
            lines[2] = score("Final Score: %li");
            break;
        case 5:
            lines[0] = "Level Cleared!";
            lines[2] = score("Final Score: %li");
            break;
        default: break;
    }
}

CMazeChase::CMazeChase() {
    std::memset(nCell, 0, sizeof nCell);
    hero = {0, 0};
    nHeroDir = nRequest = 0;
    nHeroSub = 8;
    for (int i = 0; i < kTurtles; ++i) {
        turtle[i] = {0, 0};
        nTurtleSub[i] = 8;
        nPenTimer[i] = 0;
        nTurtleX[i] = nTurtleY[i] = 0;
    }
    // The turtles' directions are set here and not by SendHome, so after a death or a new level a
    // turtle goes on with the direction it last had.
    nTurtleDir[0] = TURTLE_UP;
    nTurtleDir[1] = TURTLE_DOWN;
    nTurtleDir[2] = TURTLE_RIGHT;
    nTurtleDir[3] = TURTLE_LEFT;
    nWanderCounter = 0;
    nWanderMode = 1;
    nLevel = 1;
    nLives = nStartLives = 3;
    Setup(false, 0);
}

CMazeChase::CMazeChase(int level, int lives, int32_t score) : CMazeChase() {
    // Packs the level with one life in the form ApplyOptions unpacks. The real lives and score are
    // set after NewGame, which would overwrite them.
    ApplyOptions(level * 10 + 1);
    NewGame();
    nLives = lives;
    lScore = score;
}

void CMazeChase::Setup(bool bInSeries, int nSkill) {
    static const int seriesLevel[3] = {1, 6, 12};
    if (nSkill < 0)
        nSkill = 0;
    if (nSkill > 2)
        nSkill = 2;
    // In a series the skill picks level 1, 6 or 12 and there is a single life. Otherwise play
    // starts at level 1 with three lives.
    nLevel = bInSeries ? seriesLevel[nSkill] : 1;
    nStartLives = bInSeries ? 1 : 3;
    NewGame();
}

void CMazeChase::ApplyOptions(int nResult) {
    if (nResult <= 0)
        return;
    // The last digit is the lives and the rest the level: 123 is level 12 with 3 lives. Both are
    // clamped, so a last digit of 0 gives 1 life and 8 gives 5. A result of 0 or less changes
    // nothing.
    int level = nResult / 10, lives = nResult % 10;
    nLevel = level < 1 ? 1 : level > kLevels ? kLevels : level;
    nStartLives = lives < 1 ? 1 : lives > 5 ? 5 : lives;
}

void CMazeChase::NewGame() {
    // ClearLevel steps past the last level when the game is won, so a new game after that starts
    // on the last one.
    if (nLevel > kLevels)
        nLevel = kLevels;
    nLives = nStartLives;
    lScore = 0;
    nExtraLives = 4;
    bHeroMoved = false;
    StartLevel();
}

void CMazeChase::StartLevel() {
    LevelEntry e = LevelTable(nLevel);
    nMaze = e.maze;
    nTurtlePeriod = nSavedTurtlePeriod = e.turtlePeriod;
    nHeroPeriod = e.heroPeriod;
    std::memcpy(nCell, MazeCells(nMaze), sizeof nCell);
    nDotsLeft = 0;
    // Plain and power dots are counted together, since Eat takes one off for either kind.
    for (int16_t v : nCell)
        if (v > 0)
            ++nDotsLeft;
    for (bool& b : bPowerEaten)
        b = false;
    nEatenCount = 0;
    bPower = bFlashing = false;
    nPowerCounter = 0;
    bCaught = false;
    erase = {0, 0, 0};
    ResetPositions();
}

void CMazeChase::ResetPositions() {
    // The mask 0xF stands for all four turtles, sent to their pens without points.
    SendHome(0xF, false);
    hero = HeroStart(nMaze);
    nHeroDir = HERO_STAND;
    nHeroX = CellX(hero.c);
    nHeroY = CellY(hero.r);
}

int16_t CMazeChase::At(int c, int r) const {
    if (c < 0 || c >= kColumns || r < 0 || r >= kRows)
        return CELL_WALL;
    return nCell[kColumns * r + c];
}

void CMazeChase::PowerTick() {
    if (!bPower)
        return;
    // Eat starts the counter at 1. On level 1 it runs up to 497, flashing from 457 on, and the
    // next tick ends the power. Both limits fall by 4 with each level.
    if (nPowerCounter <= (125 - nLevel) * 4) {
        ++nPowerCounter;
        bFlashing = nPowerCounter > (115 - nLevel) * 4;
        return;
    }
    bPower = bFlashing = false;
    nPowerCounter = 0;
    // The doubling of points starts over with the next power period, and the turtles get back the
    // speed Eat saved.
    nEatenCount = 0;
    nTurtlePeriod = nSavedTurtlePeriod;
}

void CMazeChase::PenTick() {
    for (int i = 0; i < kTurtles; ++i) {
        // A timer of 0 means the turtle is free; 1 to 100 means it is penned. Timers stand still
        // until the hero has moved, then a turtle sent home at 1 is released on the 100th tick.
        if (nPenTimer[i] < 1 || nPenTimer[i] > 100 || !bHeroMoved)
            continue;
        if (++nPenTimer[i] > 100) {
            nPenTimer[i] = 0;
            turtle[i] = ReleaseCell(i);
        }
    }
}

SubStep CMazeChase::HeroSubStep() {
    // With period 8 the calls at sub-steps 1 to 8 give places between two cells, and the ninth
    // answers true: the next cell step is due.
    if (nHeroSub > nHeroPeriod) {
        nHeroSub = 1;
        return {true, nHeroX, nHeroY};
    }
    int x, y;
    Between(hero, nHeroDir, nHeroSub, nHeroPeriod, x, y);
    // A standing hero takes his next cell step at the next sub-step, so
    // that a request is answered at once.
    nHeroSub = nHeroDir == HERO_STAND ? nHeroPeriod + 1 : nHeroSub + 1;
    return {false, x, y};
}

SubStep CMazeChase::TurtleSubStep(int i) {
    // The test is "greater", not "equal", because the period can shrink in mid-step. At sub-step
    // 14 of 18, a power period that ends brings the period to 9, and the cell step falls due at
    // once.
    if (nTurtleSub[i] > nTurtlePeriod) {
        nTurtleSub[i] = 1;
        return {true, nTurtleX[i], nTurtleY[i]};
    }
    int x = nTurtleX[i], y = nTurtleY[i];
    if (nTurtleDir[i] != TURTLE_NONE)
        Between(turtle[i], TurtleToHero(nTurtleDir[i]), nTurtleSub[i], nTurtlePeriod, x, y);
    ++nTurtleSub[i];
    return {false, x, y};
}

void CMazeChase::Eat() {
    int16_t& cell = nCell[kColumns * hero.r + hero.c];
    int code = cell % 10;
    // Walls and bare floor have no positive code, so nothing is eaten or counted on them.
    if (code <= 0)
        return;
    cell = CELL_FLOOR;
    --nDotsLeft;
    if (code == CELL_DOT) {
        lScore += nLevel;
        erase = {1, hero.c, hero.r};
        return;
    }
    lScore += 5 * nLevel;
    nPowerCounter = 1;
    // A second power dot restarts the counter only. Doubling again would slow the turtles further
    // and save the doubled period as the normal one.
    if (!bPower) {
        nSavedTurtlePeriod = nTurtlePeriod;
        nTurtlePeriod *= 2;
        bPower = true;
    }
    bPowerEaten[code - 2] = true;
    // The bonus needs dot 5 to be eaten after the other three: 1500 points on level 3. In another
    // order there is none.
    if (code == 5 && bPowerEaten[0] && bPowerEaten[1] && bPowerEaten[2])
        lScore += 500 * nLevel;
    erase = {2, hero.c, hero.r};
}

StepResult CMazeChase::HeroCellStep() {
    StepResult res;
    int startDir = nHeroDir;
    // A turn into a wall is not thrown away: the request stays and is tried again at the next cell
    // step, so the player can ask for a turn early.
    if (nRequest != 0) {
        Cell n = HeroNext(hero, nRequest);
        if (!IsWall(n.c, n.r)) {
            nHeroDir = nRequest;
            nRequest = 0;
        }
    }
    if (nHeroDir != HERO_STAND) {
        if (Wrap(hero, nHeroDir, nHeroX, nHeroY)) {
            res.moved = res.wrapped = true;
        } else {
            Cell n = HeroNext(hero, nHeroDir);
            if (IsWall(n.c, n.r)) {
                // He stands on his cell, and is drawn there.
                nHeroDir = HERO_STAND;
                nHeroX = CellX(hero.c);
                nHeroY = CellY(hero.r);
            } else {
                // The sprite's place is set to the cell being left, and then the hero takes the
                // new cell. Between draws the way from one to the other.
                nHeroX = CellX(hero.c);
                nHeroY = CellY(hero.r);
                hero = n;
                res.moved = true;
                int before = nDotsLeft;
                // Read before Eat, which turns the cell into floor. The dot count then shows
                // whether something was eaten.
                int16_t code = (int16_t)(At(n.c, n.r) % 10);
                Eat();
                if (nDotsLeft != before)
                    res.ate = code;
            }
        }
    }
    res.newSprite = nHeroDir != HERO_STAND && nHeroDir != startDir;
    for (int i = 0; i < kTurtles; ++i) {
        if (turtle[i].c != hero.c || turtle[i].r != hero.r)
            continue;
        // Without power the first turtle met ends the search. With power every turtle on the cell
        // is marked, and SendEatenHome later scores them.
        if (!bPower) {
            bCaught = res.caught = true;
            break;
        }
        nEatenMask |= 1 << i;
        res.gulped |= 1 << i;
    }
    if (!bCaught) {
        // The clearing is reported one cell step late: the step that eats the last dot turns 0
        // into -1, and the next one sees it. Being caught in between holds it back.
        if (nDotsLeft < 0)
            res.levelCleared = true;
        else if (nDotsLeft == 0)
            nDotsLeft = -1;
    }
    return res;
}

bool CMazeChase::TurtleWallToward(int i, int dir) const {
    Cell n = HeroNext(turtle[i], TurtleToHero(dir));
    return IsWall(n.c, n.r);
}

StepResult CMazeChase::TurtleCellStep(int i, bool bRepeat, int nRand) {
    StepResult res;
    Cell t = turtle[i];
    int dx = std::abs(t.c - hero.c), dy = std::abs(t.r - hero.r);
    bool sees = false;
    int cand = TURTLE_NONE;
    if (t.c == hero.c) {
        int lo = t.r < hero.r ? t.r : hero.r, hi = t.r < hero.r ? hero.r : t.r;
        sees = true;
        // The far end is left out: one end is the turtle's cell and the other the hero's, so the
        // cells between them decide.
        for (int r = lo; r < hi; ++r)
            if (IsWall(t.c, r))
                sees = false;
        if (sees)
            cand = hero.r < t.r ? TURTLE_UP : TURTLE_DOWN;
    } else if (t.r == hero.r) {
        int lo = t.c < hero.c ? t.c : hero.c, hi = t.c < hero.c ? hero.c : t.c;
        sees = true;
        for (int c = lo; c < hi; ++c)
            if (IsWall(c, t.r))
                sees = false;
        if (sees)
            cand = hero.c < t.c ? TURTLE_LEFT : TURTLE_RIGHT;
    }
    if (!sees && dx < 10 && dy < 10) {
        int d = nTurtleDir[i];
        int across = t.c > hero.c ? TURTLE_LEFT : TURTLE_RIGHT;
        int along = t.r > hero.r ? TURTLE_UP : TURTLE_DOWN;
        // A direction is refused if it runs into a wall or turns the turtle straight back: up 1
        // and down 3, or right 2 and left 4, differ by 2.
        auto ok = [&](int c) { return !TurtleWallToward(i, c) && std::abs(d - c) != 2; };
        // Across first when the hero is at least as far in rows as in
        // columns, else along first.
        int first = dy >= dx ? across : along, second = dy >= dx ? along : across;
        if (ok(first))
            cand = first;
        else if (ok(second))
            cand = second;
    }
    // The turtles share this counter, and each cell step of one of them adds to it. With four on
    // the move the mode changes after about 25 steps apiece.
    if (nWanderCounter > 100) {
        nWanderCounter = 0;
        nWanderMode = nWanderMode == 1 ? 2 : 1;
    } else {
        ++nWanderCounter;
    }
    // bRepeat makes the old direction count as none, so a completed step asks for a new sprite
    // even when the turtle goes straight on.
    int startDir = bRepeat ? TURTLE_NONE : nTurtleDir[i];
    int& dir = nTurtleDir[i];
    if (dir == TURTLE_NONE)
        dir = TURTLE_UP;
    if (nWanderMode == 1) {
        // The next direction clockwise, with 4 going round to 1. Taking it whenever it is open
        // makes the turtle follow the wall on its right; the other mode mirrors this, 1 going to
        // 4.
        int right = dir % 4 + 1;
        if (!TurtleWallToward(i, right))
            dir = right;
    } else {
        int left = (dir + 2) % 4 + 1;
        if (!TurtleWallToward(i, left))
            dir = left;
    }
    // Chasing overrides wandering, but not while the hero has power: then the turtles only wander.
    if (cand != TURTLE_NONE && !bPower)
        dir = cand;
    int hd = TurtleToHero(dir);
    if (Wrap(turtle[i], hd, nTurtleX[i], nTurtleY[i])) {
        res.moved = res.wrapped = true;
    } else {
        Cell n = HeroNext(turtle[i], hd);
        if (IsWall(n.c, n.r)) {
            dir = (nRand < 0 ? -nRand : nRand) % 4;
            return res;
        }
        nTurtleX[i] = CellX(turtle[i].c);
        nTurtleY[i] = CellY(turtle[i].r);
        turtle[i] = n;
        res.moved = true;
        res.newSprite = dir != startDir || bPower;
    }
    // HeroCellStep makes the same test after his step. Both are needed, since either mover can
    // enter the other's cell.
    if (turtle[i].c == hero.c && turtle[i].r == hero.r) {
        if (!bPower) {
            bCaught = res.caught = true;
        } else {
            nEatenMask |= 1 << i;
            res.gulped = 1 << i;
        }
    }
    return res;
}

void CMazeChase::SendHome(int mask, bool bScore) {
    // Callers may pass nEatenMask itself: the mask is taken by value, so clearing the member does
    // not lose it.
    nEatenMask = 0;
    for (int i = kTurtles - 1; i >= 0; --i) {
        if (!(mask & (1 << i)))
            continue;
        turtle[i] = PenCell(i);
        nTurtleX[i] = CellX(turtle[i].c);
        nTurtleY[i] = CellY(turtle[i].r);
        nPenTimer[i] = 1;
        if (bScore) {
            ++nEatenCount;
            // The points double with every turtle of the power period; a
            // long period's doubling must not overflow the 32-bit score,
            // which stops at its largest value.
            int shift = nEatenCount - 1 < 30 ? nEatenCount - 1 : 30;
            // The first turtle is worth 25 times the level: on level 2 the third one brings 4 * 2
            // * 25 = 200. The 64-bit product has room even at the largest shift.
            int64_t points = ((int64_t)1 << shift) * nLevel * 25;
            int64_t total = (int64_t)lScore + points;
            lScore = total > INT32_MAX ? INT32_MAX : (int32_t)total;
        }
    }
}

int32_t CMazeChase::SendEatenHome() {
    int32_t before = lScore;
    SendHome(nEatenMask, true);
    return lScore - before;
}

// The dots eaten and the score stay as they are; only the positions start over. The answer is the
// number of lives left, 0 when the game is over.
int CMazeChase::Death() {
    bCaught = false;
    ResetPositions();
    StopHero();
    if (nLives > 0)
        --nLives;
    return nLives;
}

bool CMazeChase::AwardExtraLife() {
    // Read from the end: with 4 awards left the score must pass 5000, then 10000, 20000 and 40000.
    // A call gives at most one life, and with full lives the award is kept for later.
    static const int32_t threshold[5] = {0, 40000, 20000, 10000, 5000};
    if (nExtraLives < 1 || nExtraLives > 4 || lScore <= threshold[nExtraLives] || nLives >= kMaxLives)
        return false;
    --nExtraLives;
    ++nLives;
    return true;
}

ClearOutcome CMazeChase::ClearLevel(bool bInSeries) {
    if (bInSeries)
        return CLEARED_IN_SERIES;
    // The new level is not set up here; that takes a call of StartLevel. After the last level
    // nLevel stands one past kLevels.
    ++nLevel;
    return nLevel > kLevels ? CLEARED_ALL : CLEARED_NEXT;
}

}  // namespace scrv

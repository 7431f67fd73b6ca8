// The rules of the maze chase game, apart from any window: the four mazes,
// the level table, the hero's and the turtles' cell steps and sub-steps,
// dots, power dots and power mode, turtles sent to their pens, deaths,
// lives, extra lives and what follows a cleared level. The window (scrv.cpp)
// keeps one CMazeChase and drives it pass by pass; it paints, plays and
// pumps what the results below tell it to, and never writes the fields.
#pragma once

#include <cstdint>
#include <string>

#include "scrvlayout.h"

namespace scrv {

constexpr int kMazes = 4;
constexpr int kLevels = 36;
constexpr int kTurtles = 4;
constexpr int kMaxLives = 10;  // no extra life while this many are held
constexpr int kShownLives = 5;  // life icons drawn at most
// One pass of the game loop lasts this many milliseconds of the platform's
// clock: at level 1 (nine passes a cell) the hero walks about ten cells a
// second.
constexpr int kPassMs = 11;

// Cell codes of a maze.
enum : int16_t { CELL_WALL = -1, CELL_FLOOR = 0, CELL_DOT = 1 };  // 2..5: power dots

// The hero's directions.
enum : int { HERO_STAND = 0, HERO_LEFT = 1, HERO_RIGHT = 2, HERO_UP = 3, HERO_DOWN = 4 };
// A turtle's directions, clockwise: turning right is +1, left -1.
enum : int { TURTLE_NONE = 0, TURTLE_UP = 1, TURTLE_RIGHT = 2, TURTLE_DOWN = 3, TURTLE_LEFT = 4 };

struct Cell {
    int c, r;
};

// One constant maze: its cells (37 r + c), the hero's start cell.
const int16_t* MazeCells(int maze);  // maze 1..4
Cell HeroStart(int maze);
Cell PenCell(int turtle);
Cell ReleaseCell(int turtle);

// The level table: maze ((level - 1) mod 4) + 1; periods in passes per cell.
struct LevelEntry {
    int maze, turtlePeriod, heroPeriod;
};
LevelEntry LevelTable(int level);  // 1..36

// What a level cleared leads to.
enum ClearOutcome {
    CLEARED_IN_SERIES = 5,  // one level in the board game or tour: the window closes
    CLEARED_ALL = 2,        // level 36 stand-alone: the game is over
    CLEARED_NEXT = 1,       // the next level follows
};

// What a cell step of the hero or a turtle did, for the window to show.
struct StepResult {
    bool moved = false;        // the mover changed cell (a wrap counts)
    bool wrapped = false;      // through a tunnel: nothing eaten
    bool newSprite = false;    // the direction changed (turtle: or power mode)
    int ate = 0;               // 0 nothing, 1 a dot, 2..5 that power dot
    bool caught = false;       // a turtle caught the hero (SORRY2)
    int gulped = 0;            // mask of the turtles eaten in this step (GULP each)
    bool levelCleared = false; // the hero: the step after the last dot
};

// One sub-step of a mover: either a cell step is due, or the sprite is drawn
// between its old and its new cell at (x, y).
struct SubStep {
    bool cellStep;
    int x, y;
};

// The patch to paint over a dot eaten in this pass.
struct PendingErase {
    int kind;  // 0 none, 1 dot, 2 power dot
    int c, r;
};

// The three lines of the message box of that kind (1 level cleared, 2 all
// levels cleared, 3 death, 4 game over, 5 the level cleared in the board
// game or tour); nNumber is the cleared level or the lives left.
void MessageLines(int nKind, int32_t lScore, int nNumber, std::string lines[3]);

class CMazeChase {
public:
    CMazeChase();
    // A stand-alone game in play at this level (its start), with these lives
    // and this score: a game part-way through, for the tests of what the
    // score and lives lead to.
    CMazeChase(int nLevel, int nLives, int32_t lScore);

    // ---- reading the state
    int Level() const { return nLevel; }
    int Lives() const { return nLives; }
    int StartingLives() const { return nStartLives; }
    int32_t Score() const { return lScore; }
    int Maze() const { return nMaze; }
    int TurtlePeriod() const { return nTurtlePeriod; }
    int HeroPeriod() const { return nHeroPeriod; }
    int16_t At(int c, int r) const;  // outside the grid: a wall
    bool IsWall(int c, int r) const { return At(c, r) == CELL_WALL; }
    int DotsLeft() const { return nDotsLeft; }
    Cell Hero() const { return hero; }
    int HeroDirection() const { return nHeroDir; }
    int Request() const { return nRequest; }
    int HeroX() const { return nHeroX; }
    int HeroY() const { return nHeroY; }
    Cell Turtle(int i) const { return turtle[i]; }
    int TurtleDirection(int i) const { return nTurtleDir[i]; }
    int TurtleX(int i) const { return nTurtleX[i]; }
    int TurtleY(int i) const { return nTurtleY[i]; }
    int PenTimer(int i) const { return nPenTimer[i]; }
    int WanderMode() const { return nWanderMode; }
    int WanderCounter() const { return nWanderCounter; }
    bool Power() const { return bPower; }
    int PowerCounter() const { return nPowerCounter; }
    bool Flashing() const { return bFlashing; }
    int EatenMask() const { return nEatenMask; }
    int EatenCount() const { return nEatenCount; }
    bool Caught() const { return bCaught; }
    bool HeroMoved() const { return bHeroMoved; }
    int ExtraLivesToAward() const { return nExtraLives; }
    PendingErase Erase() const { return erase; }
    // No lives left, or every level cleared: the game stays paused until a
    // new game.
    bool GameOver() const { return nLives <= 0 || nLevel > kLevels; }
    // In the board game or tour the balloons show once the score passes
    // level x 350.
    bool BalloonsDue() const { return lScore > nLevel * 350; }

    // ---- the changes
    // The level and starting lives of a game: the board game or tour plays
    // one life at level 1, 6 or 12 by skill; stand-alone three lives, level 1.
    void Setup(bool bInSeries, int nSkill);
    // The options dialog's result (level x 10 + lives); 0 changes nothing.
    void ApplyOptions(int nResult);
    // Level clamped to 36, the starting lives, score 0, four extra lives to
    // award, then the level start.
    void NewGame();
    // The level's maze and periods, its dots, marks and power reset, the
    // turtles in their pens and the hero standing on the start cell.
    void StartLevel();
    // A direction asked for by a key, the mouse or the joystick.
    void RequestDirection(int dir) { nRequest = dir; }
    void SetHeroMoved() { bHeroMoved = true; }

    // Once a pass (not paused): power mode runs its time; pen timers count.
    void PowerTick();
    void PenTick();
    // Once the pass has painted the patch.
    void ClearErase() { erase = {0, 0, 0}; }

    // The sub-steps of a pass: the counter of the hero (or turtle i) up to
    // its period draws the sprite between cells; past it, a cell step is
    // due (the caller handles a catch, sends eaten turtles home and runs it).
    SubStep HeroSubStep();
    SubStep TurtleSubStep(int i);
    // Eaten turtles go home before the hero's cell step when any are eaten,
    // before turtle i's when the mask is at least 2 to the power i.
    bool TurtleSendsHome(int i) const { return nEatenMask >= (1 << i); }

    StepResult HeroCellStep();
    // One cell step of turtle i (the caller repeats it, bRepeat set, until it
    // moves); nRand is a value of the game's generator, used when it hits a
    // wall.
    StepResult TurtleCellStep(int i, bool bRepeat, int nRand);

    // The turtles of the eaten mask go home, scoring 25, 50, 100, 200 x
    // level for the first four of a power period; answers the points.
    int32_t SendEatenHome();
    // A catch is handled: every turtle home (no points), the hero standing
    // on the start cell, one life less. Answers the lives left.
    int Death();
    // Stand-alone: an extra life past 5000, 10000, 20000 and 40000 while
    // below 10 lives; TRUE when one was given (NEWLIFE).
    bool AwardExtraLife();
    // The level is cleared; stand-alone the level goes up by one (above 36
    // the game is over). The caller starts the next level after its box.
    ClearOutcome ClearLevel(bool bInSeries);
    // The hero stops and forgets the request (after a box, at game over).
    void StopHero() { nHeroDir = HERO_STAND; nRequest = 0; }

private:
    void SendHome(int mask, bool bScore);
    void ResetPositions();
    bool TurtleWallToward(int i, int dir) const;
    void Eat();

    int nLevel, nLives, nStartLives;
    int32_t lScore;
    int nMaze, nTurtlePeriod, nHeroPeriod, nSavedTurtlePeriod;
    int16_t nCell[kCells];
    int nDotsLeft;
    Cell hero;
    int nHeroDir, nRequest, nHeroX, nHeroY, nHeroSub;
    Cell turtle[kTurtles];
    int nTurtleDir[kTurtles], nTurtleX[kTurtles], nTurtleY[kTurtles], nTurtleSub[kTurtles];
    int nPenTimer[kTurtles];
    int nWanderCounter, nWanderMode;
    bool bPower, bFlashing;
    int nPowerCounter;
    bool bPowerEaten[4];  // power dots 2..5
    int nEatenMask, nEatenCount;
    bool bCaught, bHeroMoved;
    int nExtraLives;
    PendingErase erase;
};

}  // namespace scrv

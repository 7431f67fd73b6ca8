// The rules of the circular breakout game, apart from any window: the ball's
// step around the ring centre, the paddle arc and its bounce, the six rings
// of sixteen bricks with their outlines, rectangles and normals, scoring,
// balls, rounds and levels, the settings and the options' scroll steps. The
// window (vrim.cpp) keeps one CBreakoutGame and drives it: every change goes
// through the operations below, and each step tells the window what to
// paint and sound.
#pragma once

#include <cstdint>

#include "vector.h"
#include "vrimlayout.h"

namespace vrim {

constexpr int kBricks = kRings * kSectors;

// The ring centre.
CVector Centre();

// Paddle arc by paddle size 0..2 (45, 60, 90 degrees).
double PaddleArc(int nSize);

// Brick n's screen rectangle, 0..95.
BrickBox BrickRect(int n);
// The point a flood fill removes brick n from: the rectangle's centre.
void BrickSeed(int n, int& x, int& y);
// Brick n's 21 outline points on the screen: points 0..9 along the outer
// arc, 10 the middle of the end edge, 11 its inner corner, 12..19 back along
// the inner arc, 20 the middle of the start edge. Corners: 0, 9, 11, 19.
void BrickOutline(int n, CVector pts[kOutlinePoints]);
bool IsCornerPoint(int i);
// The outward normals of sector s's two radial edges.
CVector StartEdgeNormal(int s);
CVector EndEdgeNormal(int s);

// The outline point a ball bounces off, from its 21 distances to the
// outline: the nearest, or the second nearest when the nearest is a corner
// (ties keep the lower index); -1 when both are corners.
int BouncePoint(const double d[kOutlinePoints]);
// The bounce normal of brick n at that point: outward at the outer arc,
// inward at the inner arc, the sector's edge normals at the edge middles.
// With no point (-1, both nearest corners) the ball bounces along the
// radius through its centre b, as a corner has no normal of its own.
CVector BrickNormal(int n, int nPoint, const CVector& b);

// Sector (0..15) of a point seen from the centre, as the brick test counts.
int SectorOf(const CVector& b);
// Candidate bricks by the distance of the ball's far edge from the centre
// and the ball's sector f: written to out in order, the count returned
// (2, 4 or 6).
int BrickCandidates(double dist, int f, int out[6]);

// The settings a game is played with.
struct Settings {
    int nBalls = 5;       // 1..5
    int nLevel = 6;       // starting level 1..6
    int nSpeed = 6;       // ball speed 1..10
    int nPaddle = 2;      // paddle size 0..2
    int bBreakout = 0;    // 1: the ball may leave the ring
    int nGravity = 0;     // 0..20
};
// A game in a series, by skill 0..2.
Settings SeriesSettings(int nSkill);
// Values as read from the settings file: each outside its range becomes its
// default; a break-out value other than 0 becomes 1.
Settings ClampSettings(const Settings& raw);

// The options dialog's four scroll bars, in this order.
enum OptionValue { OPT_BALLS = 0, OPT_LEVEL, OPT_SPEED, OPT_PADDLE, kOptionBars };
struct OptionRange {
    int nMin, nMax, nDefault;
};
OptionRange OptionRangeOf(int nOption);
// Scroll codes, numbered as the platform's SB_ codes.
enum ScrollCode {
    SCROLL_LINEUP = 0, SCROLL_LINEDOWN = 1, SCROLL_PAGEUP = 2, SCROLL_PAGEDOWN = 3,
    SCROLL_THUMBPOSITION = 4, SCROLL_THUMBTRACK = 5, SCROLL_TOP = 6, SCROLL_BOTTOM = 7,
};
// The options' text over bar nOption: "Number of Balls: 5", "Starting
// Level: 6", "Ball Speed: 6", "Paddle Size: 2". The buffer holds 64.
void FormatOptionText(char* buffer, int nOption, int nValue);
// The boxes' lines: "Score:  12" and "Balls Left:  3". The buffer holds 64.
void FormatScoreLine(char* buffer, int32_t nScore);
void FormatBallsLeft(char* buffer, int nBalls);

// A scroll bar's new value for a scroll code, within the option's range.
int ScrollOption(int nOption, int nValue, int nCode, int nPos);

// What one step did, for the window to paint and sound.
struct StepResult {
    bool bMoved = false;      // the ball's integer position changed
    bool bWall = false;       // "wallSound"
    bool bPaddle = false;     // "paddleSound"
    int nBrick = -1;          // the brick hit and removed, or -1
    bool bExtraBall = false;  // "NewLife": a ball more
    bool bRoundComplete = false;  // the last brick: the round is over (already counted)
    bool bLost = false;       // the ball fell into the hole (already counted)
};

class CBreakoutGame {
public:
    // The random generator used for the serve and the window-edge bounce;
    // std::rand unless a test gives its own.
    using RandFn = int (*)();
    explicit CBreakoutGame(RandFn pfnRand = nullptr);

    // ---- read only
    const Settings& Setting() const { return set; }
    int16_t Brick(int n) const { return n >= 0 && n < kBricks ? nBrick[n] : (int16_t)0; }
    int32_t Score() const { return nScore; }
    int32_t NextExtraScore() const { return nNextExtra; }
    int BricksLeft() const { return nBricksLeft; }
    int BallsLeft() const { return nBallsLeft; }
    int SpeedBase() const { return nSpeedBase; }
    int Level() const { return nLevel; }
    int PaddlePosition() const { return nPaddlePos; }
    bool Running() const { return bRunning; }
    bool Paused() const { return bPaused; }
    bool Held() const { return bHeld; }
    bool InContact() const { return bContact; }
    bool Steering() const { return bSteering; }
    const CVector& BallPosition() const { return ball; }
    const CVector& Direction() const { return dir; }
    double Boost() const { return dBoost; }
    // The ball's top left on the paddle at its position.
    CVector StartPosition() const;

    // ---- the changes of a game
    void ReadSettings(const Settings& s) { set = ClampSettings(s); }
    // No game: bricks gone, counts from the settings, nothing held.
    void ResetGame();
    // The first level x 16 bricks that are gone come back.
    void SetupBricks();
    void PlaceBall() { ball = StartPosition(); }
    void HoldBall() { bHeld = true; PlaceBall(); }
    // NewGame's rules part: reset, bricks, the ball held, paused and running.
    void StartGame();
    // The paddle by d positions (wrapping 0..30); a held ball goes with it.
    void TurnPaddle(int d);
    // The paddle to position p (0..30); a held ball goes with it.
    void SetPaddle(int p);
    // Serve the held ball toward the centre, turned by -1, 0 or +1 degree
    // from two rand() calls, and take one step at once.
    StepResult ServeBall();
    // One physics step.
    StepResult StepBall();
    void Pause() { bPaused = true; }
    // Play goes on only with no ball held and mouse steering on.
    void ResumeIfSteering() { if (!bHeld && bSteering) bPaused = false; }
    // Scroll Lock: pause, or go on as ResumeIfSteering allows.
    void TogglePause();
    // The right button: mouse steering on (then ResumeIfSteering) or off
    // (then paused). Answers the new state.
    bool ToggleSteering();
    // Mouse steering: the paddle step for a cursor dx from the screen
    // centre ((dx / 32) truncated, one more away from the centre).
    static int MouseSteps(int dx);
    // The joystick: the paddle position for a stick offset from its rest
    // (dx, dy = rest - position), or -1 for no change.
    static int JoystickPosition(int32_t dx, int32_t dy);
    // After a lost ball (when balls remain): the ball on the paddle, paused.
    void NextBall() { PlaceBall(); bHeld = true; }
    // A stand-alone game after a round: the next level's bricks, the ball
    // held on the paddle.
    void NextRound();

    // ---- for tests and the benchmark: a ball in flight at a given place
    void SetBall(const CVector& position, const CVector& direction);
    void SetBrick(int n, bool present);
    void SetScore(int32_t score) { nScore = score; }

private:
    void LoseBall(StepResult& r);
    void CompleteRound();
    void BouncePaddle(StepResult& r);
    void HitBricks(double dist, StepResult& r);
    void Walls(double dist, const CVector& rr, StepResult& r);
    int Rand();

    RandFn pfnRand;
    Settings set;
    int16_t nBrick[kBricks];
    int32_t nScore = 0;
    int32_t nNextExtra = 100;
    int nBricksLeft = 0, nBallsLeft = 0, nSpeedBase = 0, nLevel = 0;
    int nPaddlePos = 29;
    bool bRunning = false, bPaused = false, bHeld = false, bContact = false, bSteering = false;
    CVector ball, dir;
    double dBoost = 0;
};

}  // namespace vrim

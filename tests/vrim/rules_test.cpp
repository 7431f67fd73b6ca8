// The rules of the circular breakout game, apart from the window.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "breakout.h"

using namespace vrim;

namespace {

// Checks the game's arithmetic and play with no window: vectors first, then the ring of bricks,
// the settings, and whole games stepped by hand. The play tests get a game from StartedGame, put
// the ball where they want it with SetBall or AimAtBrick, and step it until a StepResult reports
// the event they wait for. The games draw their random numbers from the shared gRand, so runs
// repeat exactly. Coordinates are screen pixels with y growing downward. BallPosition is the
// corner of the ball's 20 px box, hence the + 10 wherever its centre is meant.
constexpr double kPi = 3.14159265358979323846;

// Compares x and y only; a test that cares about z checks it itself. A tolerance of 0 asks for
// equal values.
void ExpectNear(const CVector& v, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

// ---------------------------------------------------------------- CVector

TEST(VrimVector, RotateTurnsClockwiseOnScreen) {
    // With y growing downward, (x cos a - y sin a, x sin a + y cos a) turns clockwise to the eye:
    // up, (0, -1), by a quarter turn gives x = 0 + 1 and y = 0.
    struct Case { CVector v; double a; double x, y; };
    const Case cases[] = {
        {{0, -1, 0}, kPi / 2, 1, 0},     // up turns to the right
        {{1, 0, 0}, kPi / 2, 0, 1},      // right turns down
        {{0, -1, 0}, -kPi / 2, -1, 0},
        {{3, 4, 7}, kPi, -3, -4},
    };
    for (const Case& c : cases) {
        CVector v = c.v;
        v.Rotate(c.a);
        ExpectNear(v, c.x, c.y);
        EXPECT_EQ(v.z, c.v.z);  // z rides along
    }
}

// The angle runs clockwise from the argument to the vector and stays within one positive turn, so
// left is 3/4 of a turn and not minus a quarter. Lengths do not matter: (0, -5) still gives 0.
TEST(VrimVector, OrientedAngleAgainstUp) {
    struct Case { CVector v; double angle; };
    const CVector up(0, -1, 0);
    const Case cases[] = {
        {{1, 0, 0}, kPi / 2},
        {{-1, 0, 0}, 3 * kPi / 2},
        {{0, 1, 0}, kPi},
        {{0, -5, 0}, 0},
        {{1, -1, 0}, kPi / 4},
        {{-1, -1, 0}, 7 * kPi / 4},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.v.OrientedAngle(up), c.angle, 1e-6) << c.v.x << "," << c.v.y;
}

TEST(VrimVector, AngleToClampsRoundOff) {
    // Parallel and opposite vectors whose cosine rounds past +-1.
    CVector a(0.1, 0.7), b(0.3, 2.1);
    // The arc cosine of a value even slightly above 1 is NaN, which would spread into every later
    // position.
    EXPECT_FALSE(std::isnan(a.AngleTo(b)));
    // Near 1 the arc cosine magnifies rounding: an error of 1e-16 in the cosine is already about
    // 1.5e-8 in the angle, so the usual 1e-9 would be too strict.
    EXPECT_NEAR(a.AngleTo(b), 0, 1e-7);
    EXPECT_NEAR(a.AngleTo(b * -1), kPi, 1e-7);
}

// The vector passed in points back where the ball came from, and the result is the new direction,
// 2(n.v)n - v for a unit n. Third case: v = (-1, 1), n = (0, 1), n.v = 1, so (0, 2) - (-1, 1) =
// (1, 1).
TEST(VrimVector, ReflectBouncesNegatedDirection) {
    struct Case { CVector negated; CVector normal; double x, y; };
    const Case cases[] = {
        {{-1, 0, 0}, {-1, 0, 0}, -1, 0},   // moving right into a wall facing left
        {{0, 2, 0}, {0, 5, 0}, 0, 2},      // length kept, normal's length ignored
        {{-1, 1, 0}, {0, 1, 0}, 1, 1},     // 45 degrees in, 45 out
    };
    for (const Case& c : cases) {
        CVector v = c.negated;
        v.Reflect(c.normal);
        ExpectNear(v, c.x, c.y);
    }
}

TEST(VrimVector, NormalizeAndDistance) {
    CVector v(3, -4, 0);
    EXPECT_DOUBLE_EQ(v.Length(), 5);
    v.Normalize();
    ExpectNear(v, 0.6, -0.8);
    CVector zero;
    zero.Normalize();  // no direction: stays, no NaN
    ExpectNear(zero, 0, 0);
    // Distance leaves z out: 3 across and 4 down make 5, although the z values differ by 9.
    EXPECT_DOUBLE_EQ(CVector::Distance({1, 1, 9}, {4, 5, 0}), 5);
    // Adding a plain number shifts x and y alike; the play tests rely on this to get from the
    // ball's corner to its centre.
    ExpectNear(CVector(1, 2, 3) + 1.0, 2, 3);
}

// ---------------------------------------------------------------- the ring

TEST(VrimRing, OutlinesLieInTheirRectangles) {
    // The turned outlines overhang their boxes by up to 4 px on some slanted
    // bricks; a slip in either table puts a point tens of pixels off.
    const double slack = 5.0;
    for (int n = 0; n < kBricks; ++n) {
        CVector pts[kOutlinePoints];
        BrickOutline(n, pts);
        BrickBox b = BrickRect(n);
        for (int i = 0; i < kOutlinePoints; ++i) {
            EXPECT_GE(pts[i].x, b.left - slack) << n << " " << i;
            EXPECT_LE(pts[i].x, b.left + b.width + slack) << n << " " << i;
            EXPECT_GE(pts[i].y, b.top - slack) << n << " " << i;
            EXPECT_LE(pts[i].y, b.top + b.height + slack) << n << " " << i;
        }
    }
    // The outline is turned once, however often it is asked for.
    CVector a[kOutlinePoints], b[kOutlinePoints];
    BrickOutline(37, a);
    BrickOutline(37, b);
    ExpectNear(a[5], b[5].x, b[5].y, 0);
}

// A point at radius r and the angle alpha (radians from up, clockwise).
CVector AtAngle(double alpha, double r) {
    // Angle 0 gives (0, -r), straight up, and a quarter turn gives (r, 0), to the right.
    return Centre() + CVector(r * std::sin(alpha), -r * std::cos(alpha), 0);
}

TEST(VrimRing, SectorsFollowTheBricks) {
    // Sector f lies between the middles of bricks f and f + 1.
    for (int f = 0; f < kSectors; ++f) {
        // Brick f's middle is at -33.75 + 22.5 f degrees; half a brick further is the middle of
        // the sector, as far as possible from both borders. Sector 0 is thus probed at -22.5
        // degrees, where a negative angle must not upset the numbering.
        double alpha = (-33.75 + 22.5 * f + 11.25) * kPi / 180;
        EXPECT_EQ(SectorOf(AtAngle(alpha, 150)), f) << f;
    }
}

TEST(VrimRing, CandidatesByRingBand) {
    // Ring 5 is the innermost and ring 0 the outermost. The pairs 114/115 and 129/130 sit on
    // either side of a band's edge, where one more ring comes within reach.
    struct Case { double dist; std::vector<int> rings; };
    const Case cases[] = {
        {102, {5}}, {114, {5}}, {115, {5, 4}}, {129, {5, 4}}, {130, {5, 4, 3}},
        {135, {5, 4, 3}}, {140, {4, 3, 2}}, {150, {4, 3, 2}}, {160, {3, 2, 1}}, {166, {2, 1, 0}}, {210, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        int out[6];
        int k = BrickCandidates(c.dist, 15, out);
        // Entries past k are not filled in, so a wrong count has to stop the test before the loop
        // reads them. Each ring gives two bricks, inner rings first: at 130 the list is 80, 95,
        // 64, 79, 48, 63.
        ASSERT_EQ(k, int(c.rings.size()) * 2) << c.dist;
        for (size_t i = 0; i < c.rings.size(); ++i) {
            EXPECT_EQ(out[2 * i], c.rings[i] * 16 + 0) << c.dist;   // sector e = (15 + 1) mod 16
            EXPECT_EQ(out[2 * i + 1], c.rings[i] * 16 + 15) << c.dist;
        }
    }
}

TEST(VrimRing, CornerHitUsesSecondNearestPoint) {
    auto dist = [](int nearest, int second) {
        std::vector<double> d(kOutlinePoints, 50.0);
        d[size_t(nearest)] = 11.0;
        d[size_t(second)] = 12.0;
        return d;
    };
    // Points 0, 9, 11 and 19 count as corners here. A corner has no usable edge of its own, so the
    // second nearest point decides; when that is a corner too the answer is -1, which BrickNormal
    // accepts below.
    struct Case { int nearest, second, used; };
    const Case cases[] = {
        {4, 5, 4},     // an arc point: itself
        {0, 1, 1},     // corner: the second nearest
        {9, 10, 10},
        {19, 20, 20},
        {11, 19, -1},  // both corners: no point
    };
    for (const Case& c : cases) {
        std::vector<double> d = dist(c.nearest, c.second);
        EXPECT_EQ(BouncePoint(d.data()), c.used) << c.nearest;
    }
    // Ties keep the lower index.
    std::vector<double> d(kOutlinePoints, 50.0);
    d[6] = d[3] = 11.0;
    EXPECT_EQ(BouncePoint(d.data()), 3);

    // Normals: the edges' own, outward at the outer arc, radial at a lone corner.
    CVector b = AtAngle(0.3, 150);
    // The normals at points 10 and 20 belong to the brick's straight sides and are not of unit
    // length; Reflect ignores a normal's length, so they need not be.
    ExpectNear(BrickNormal(3, 10, b), 1, 1);
    ExpectNear(BrickNormal(3, 20, b), -5, -2);
    CVector pts[kOutlinePoints];
    BrickOutline(3, pts);
    CVector out = BrickNormal(3, 4, b);
    EXPECT_GT(out.Dot(pts[4] - Centre()), 0);
    CVector in = BrickNormal(3, 15, b);
    EXPECT_LT(in.Dot(pts[15] - Centre()), 0);
    CVector radial = BrickNormal(3, -1, b);
    // With no point to go by, the normal is simply the ball's offset from the ring's centre at
    // (319, 239).
    ExpectNear(radial, b.x - 319, b.y - 239);
    EXPECT_GT(radial.Length(), 0);
}

// ---------------------------------------------------------------- settings

TEST(VrimSettings, SeriesBySkillAndClamping) {
    EXPECT_EQ(SeriesSettings(0).nSpeed, 4);
    EXPECT_EQ(SeriesSettings(1).nSpeed, 6);
    EXPECT_EQ(SeriesSettings(2).nSpeed, 8);
    Settings s = SeriesSettings(1);
    EXPECT_EQ(s.nBalls, 1);
    EXPECT_EQ(s.nLevel, 3);
    EXPECT_EQ(s.nPaddle, 2);
    EXPECT_EQ(s.bBreakout, 0);
    EXPECT_EQ(s.nGravity, 0);

    // A value out of range is replaced by that setting's default, not by the nearer limit: 0 balls
    // become 5, and a speed of 11 becomes 6, not 10. The last two rows hold values at the limits,
    // which must pass unchanged.
    struct Case { Settings raw, want; };
    const Case cases[] = {
        {{0, 0, 0, -1, 7, 21}, {5, 6, 6, 2, 1, 0}},
        {{6, 7, 11, 3, -1, -1}, {5, 6, 6, 2, 1, 0}},
        {{1, 1, 1, 0, 0, 20}, {1, 1, 1, 0, 0, 20}},
        {{5, 6, 10, 2, 1, 0}, {5, 6, 10, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        Settings g = ClampSettings(c.raw);
        EXPECT_EQ(g.nBalls, c.want.nBalls);
        EXPECT_EQ(g.nLevel, c.want.nLevel);
        EXPECT_EQ(g.nSpeed, c.want.nSpeed);
        EXPECT_EQ(g.nPaddle, c.want.nPaddle);
        EXPECT_EQ(g.bBreakout, c.want.bBreakout);
        EXPECT_EQ(g.nGravity, c.want.nGravity);
    }
}

TEST(VrimSettings, ScrollSteps) {
    // A page moves the speed by 2 and a line moves the balls by 1, both held to the option's
    // range: speed 9 paged down would be 11 and stops at 10. Only the thumb codes use pos, and
    // they are held to the range as well.
    struct Case { int option, value, code, pos, want; };
    const Case cases[] = {
        {OPT_SPEED, 6, SCROLL_PAGEUP, 0, 4},
        {OPT_SPEED, 6, SCROLL_PAGEDOWN, 0, 8},
        {OPT_SPEED, 2, SCROLL_PAGEUP, 0, 1},     // stops at the minimum
        {OPT_SPEED, 9, SCROLL_PAGEDOWN, 0, 10},  // and the maximum
        {OPT_PADDLE, 1, SCROLL_PAGEUP, 0, 0},
        {OPT_BALLS, 1, SCROLL_LINEUP, 0, 1},
        {OPT_BALLS, 5, SCROLL_LINEDOWN, 0, 5},
        {OPT_BALLS, 3, SCROLL_LINEDOWN, 0, 4},
        {OPT_LEVEL, 3, SCROLL_TOP, 0, 1},
        {OPT_LEVEL, 3, SCROLL_BOTTOM, 0, 6},
        {OPT_LEVEL, 3, SCROLL_THUMBTRACK, 5, 5},
        {OPT_LEVEL, 3, SCROLL_THUMBPOSITION, 9, 6},
        {OPT_LEVEL, 3, 8 /* end scroll */, 0, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrollOption(c.option, c.value, c.code, c.pos), c.want) << c.option << " " << c.code;
}

TEST(VrimSettings, Texts) {
    char buf[64];
    struct Case { int option, value; const char* text; };
    for (Case c : {Case{OPT_BALLS, 5, "Number of Balls: 5"}, Case{OPT_LEVEL, 1, "Starting Level: 1"},
                   Case{OPT_SPEED, 10, "Ball Speed: 10"}, Case{OPT_PADDLE, 0, "Paddle Size: 0"}}) {
        FormatOptionText(buf, c.option, c.value);
        EXPECT_STREQ(buf, c.text);
    }
    FormatScoreLine(buf, 2147483647);  // a 32-bit score, whatever long is
    EXPECT_STREQ(buf, "Score:  2147483647");
    FormatBallsLeft(buf, 3);
    EXPECT_STREQ(buf, "Balls Left:  3");
}

// ---------------------------------------------------------------- play

int gRand = 0;
int FixedRand() { return gRand; }

// The settings go in before StartGame, so the round is built from them. The game comes back paused
// with the ball held on the paddle.
CBreakoutGame StartedGame(Settings s) {
    CBreakoutGame g(FixedRand);
    g.ReadSettings(s);
    g.StartGame();
    return g;
}

TEST(VrimPlay, ServedBallLeavesThePaddleOutward) {
    for (int paddle = 0; paddle <= 2; ++paddle)
        for (int pos : {0, 12, 29}) {
            Settings s;
            s.nPaddle = paddle;
            CBreakoutGame g = StartedGame(s);
            g.SetPaddle(pos);
            ASSERT_TRUE(g.Held());
            gRand = 0;  // no turn
            StepResult r = g.ServeBall();
            // ServeBall returns a StepResult of its own, so the bounce off the paddle may already
            // be in it; otherwise it has five more steps to happen.
            bool hit = r.bPaddle;
            for (int i = 0; i < 5 && !hit; ++i) hit = g.StepBall().bPaddle;
            EXPECT_TRUE(hit) << paddle << " " << pos;
            // The line from the ring's centre to the ball's; a positive dot product with the
            // direction means the ball is moving outward.
            CVector out = g.BallPosition() + 10 - Centre();
            EXPECT_GT(g.Direction().Dot(out), 0) << paddle << " " << pos;
            for (int i = 0; i < 8; ++i) EXPECT_FALSE(g.StepBall().bLost);
            EXPECT_GT((g.BallPosition() + 10 - Centre()).Length(), 54) << paddle << " " << pos;
        }
}

TEST(VrimPlay, PaddleWrapsAndCarriesTheHeldBall) {
    CBreakoutGame g = StartedGame(Settings{});
    g.SetPaddle(0);
    g.TurnPaddle(-1);
    // Positions run from 0 to 30, so one step back from 0 lands on 30.
    EXPECT_EQ(g.PaddlePosition(), 30);
    g.TurnPaddle(1);
    EXPECT_EQ(g.PaddlePosition(), 0);
    EXPECT_NEAR(CVector::Distance(g.BallPosition() + 10, Centre()), 44, 1e-9);
    CVector before = g.BallPosition();
    g.TurnPaddle(3);
    EXPECT_GT(CVector::Distance(before, g.BallPosition()), 1);

    // A movement gives dx / 32 steps, truncated, and one more in the same direction: 31 gives 0 +
    // 1, 32 gives 1 + 1, -70 gives -2 - 1. No movement gives none.
    struct Case { int dx, steps; };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{31, 1}, Case{32, 2}, Case{-1, -1}, Case{-70, -3}})
        EXPECT_EQ(CBreakoutGame::MouseSteps(c.dx), c.steps) << c.dx;
    // Eight directions map to fixed paddle positions, opposite ones 15 or 16 of the 31 steps
    // apart. A small deflection, such as 5000 both ways, gives -1 for no position.
    struct Joy { int dx, dy, pos; };
    for (Joy j : {Joy{6000, 6000, 25}, Joy{-6000, 6000, 2}, Joy{0, 6000, 29}, Joy{6000, -6000, 17}, Joy{-6000, -6000, 9},
                  Joy{0, -6000, 13}, Joy{6000, 0, 21}, Joy{-6000, 0, 5}, Joy{5000, 5000, -1}})
        EXPECT_EQ(CBreakoutGame::JoystickPosition(j.dx, j.dy), j.pos) << j.dx << "," << j.dy;
}

// A ball in flight at radius r toward brick n's seed, heading outward.
void AimAtBrick(CBreakoutGame& g, int n, double r) {
    // r is the distance of the ball's centre, while SetBall takes the corner of its box, so 10 px
    // come off each way. Choose r short of the brick's ring, with nothing standing in between, or
    // another brick is hit first.
    int x, y;
    BrickSeed(n, x, y);
    CVector d = CVector(x, y) - Centre();
    d.Normalize();
    g.SetBall(Centre() + d * r - CVector(10, 10), d);
}

// Leaves the step that hit in r, so callers can also check what else it reported. The limit of 60
// steps turns a miss into -1 instead of an endless loop.
int StepUntilBrick(CBreakoutGame& g, StepResult& r) {
    for (int i = 0; i < 60; ++i) {
        r = g.StepBall();
        if (r.nBrick >= 0) return r.nBrick;
    }
    return -1;
}

TEST(VrimPlay, BrickHitScoresAndBouncesInward) {
    Settings s;
    s.nLevel = 1;
    CBreakoutGame g = StartedGame(s);
    AimAtBrick(g, 5, 110);  // the inner rings are empty at level 1
    StepResult r;
    EXPECT_EQ(StepUntilBrick(g, r), 5);
    EXPECT_EQ(g.Brick(5), 0);
    EXPECT_EQ(g.Score(), 1);
    EXPECT_EQ(g.BricksLeft(), 15);
    EXPECT_FALSE(r.bRoundComplete);
    EXPECT_LT(g.Direction().Dot(g.BallPosition() + 10 - Centre()), 0);
}

TEST(VrimPlay, ExtraBallWhenTheRoundBonusJumpsTheMark) {
    Settings s;
    s.nLevel = 1;
    s.nBalls = 2;
    CBreakoutGame g = StartedGame(s);
    // With only brick 0 standing, a single hit finishes the round.
    for (int n = 1; n < 16; ++n) g.SetBrick(n, false);
    g.SetScore(97);
    AimAtBrick(g, 0, 110);
    StepResult r;
    ASSERT_EQ(StepUntilBrick(g, r), 0);
    EXPECT_TRUE(r.bRoundComplete);
    // The bonus carries the score over the mark, but the extra ball is not granted in this step;
    // it comes with the next brick hit. A test for exactly 100 would miss it.
    EXPECT_FALSE(r.bExtraBall);
    EXPECT_EQ(g.Score(), 103);  // 98 + the round's 5: past 100 without touching it
    EXPECT_EQ(g.Level(), 2);
    EXPECT_EQ(g.BricksLeft(), 32);
    EXPECT_TRUE(g.Paused());

    g.NextRound();
    EXPECT_TRUE(g.Held());
    EXPECT_EQ(g.Brick(31), 1);
    AimAtBrick(g, 4, 110);
    // Brick 20 is 16 + 4, the same place one ring further in than the brick aimed at.
    ASSERT_EQ(StepUntilBrick(g, r), 20);  // ring 1 lies in front of ring 0
    EXPECT_TRUE(r.bExtraBall);
    EXPECT_EQ(g.BallsLeft(), 3);
    EXPECT_EQ(g.NextExtraScore(), 200);
}

TEST(VrimPlay, LevelSixWrapsWithFasterBalls) {
    Settings s;
    s.nLevel = 6;
    s.nSpeed = 3;
    CBreakoutGame g = StartedGame(s);
    for (int n = 1; n < kBricks; ++n) g.SetBrick(n, false);
    // From 80 the ball starts inside the innermost ring and crosses the five emptied ones to reach
    // brick 0.
    AimAtBrick(g, 0, 80);
    StepResult r;
    ASSERT_EQ(StepUntilBrick(g, r), 0);
    ASSERT_TRUE(r.bRoundComplete);
    EXPECT_EQ(g.Level(), 1);
    EXPECT_EQ(g.SpeedBase(), 4);
    EXPECT_EQ(g.BricksLeft(), 16);
}

TEST(VrimPlay, BallIntoTheHoleIsLost) {
    Settings s;
    s.nBalls = 2;
    CBreakoutGame g = StartedGame(s);
    g.SetPaddle(0);
    // Opposite the paddle, falling straight in.
    CVector d(0, -1);
    // The ball's centre starts 60 px below the ring's centre and moves up into the hole, past the
    // side the paddle leaves open.
    g.SetBall(Centre() + CVector(0, 60) - CVector(10, 10), d);
    bool lost = false;
    for (int i = 0; i < 30 && !lost; ++i) lost = g.StepBall().bLost;
    EXPECT_TRUE(lost);
    EXPECT_EQ(g.BallsLeft(), 1);
    EXPECT_TRUE(g.Paused());
    EXPECT_FALSE(g.InContact());
    g.NextBall();
    EXPECT_TRUE(g.Held());
    g.ResumeIfSteering();
    EXPECT_TRUE(g.Paused());  // waits for the serve, steering or not
}

TEST(VrimPlay, WallsOfTheRingAndOfTheWindow) {
    Settings s;
    s.nLevel = 1;
    CBreakoutGame g = StartedGame(s);
    for (int n = 0; n < 16; ++n) g.SetBrick(n, false);
    g.SetBrick(15, true);  // keep the round going
    AimAtBrick(g, 4, 150);
    bool wall = false;
    for (int i = 0; i < 20 && !wall; ++i) wall = g.StepBall().bWall;
    EXPECT_TRUE(wall);
    EXPECT_LT(g.Direction().Dot(g.BallPosition() + 10 - Centre()), 0);  // back inward
    // The centre's distance plus the ball's 10 px radius: its outer edge may not pass 191.
    EXPECT_LE((g.BallPosition() + 10 - Centre()).Length() + 10, 191);

    s.bBreakout = 1;
    s.nSpeed = 5;
    CBreakoutGame w = StartedGame(s);
    for (int n = 0; n < 16; ++n) w.SetBrick(n, false);
    w.SetBrick(15, true);
    // The ball's centre is at (570, 239), level with the ring's centre and 251 px to its right, so
    // it is already outside the ring and flies straight at the window's edge.
    w.SetBall(CVector(560, 229), CVector(1, 0));
    gRand = 0;
    bool edge = false;
    for (int i = 0; i < 20 && !edge; ++i) edge = w.StepBall().bWall;
    ASSERT_TRUE(edge);
    EXPECT_EQ(w.BallPosition().x, 604);
    EXPECT_LT(w.Direction().x, 0);
    // The speed of 5 plus a boost of 7 makes 12; each later step takes 0.05 off the boost again.
    EXPECT_DOUBLE_EQ(w.Boost(), 7);  // up to 12 px a step
    w.StepBall();
    EXPECT_DOUBLE_EQ(w.Boost(), 6.95);
}

TEST(VrimPlay, PauseAndSteering) {
    CBreakoutGame g = StartedGame(Settings{});
    EXPECT_TRUE(g.Paused());
    g.TogglePause();
    EXPECT_TRUE(g.Paused());  // held: Scroll Lock never serves
    gRand = 0;
    g.ServeBall();
    g.Pause();
    g.TogglePause();
    EXPECT_TRUE(g.Paused());  // no mouse steering: stays paused
    // ToggleSteering returns the new state. Switching steering on also resumes a served ball, and
    // switching it off pauses the game; only in between can TogglePause resume.
    EXPECT_TRUE(g.ToggleSteering());
    EXPECT_FALSE(g.Paused());
    g.TogglePause();
    EXPECT_TRUE(g.Paused());
    g.TogglePause();
    EXPECT_FALSE(g.Paused());
    EXPECT_FALSE(g.ToggleSteering());
    EXPECT_TRUE(g.Paused());
}

}  // namespace

/*
 * Runs a ball game in which bricks stand in rings around a centre and a paddle circles that
 * centre, without painting or sound of its own. StartGame lays the bricks and holds the ball on
 * the paddle, ServeBall frees it, and each StepBall then moves it once and reports what happened
 * in a StepResult. The ball's distance from the centre decides whether a step can lose the ball,
 * meet the paddle, hit bricks or reach the walls. The stored ball position is the corner of its
 * 20-pixel box, so ball + 10 is its middle. After a finished round NextRound must lay the new
 * bricks.
 */
#include "breakout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "gamelib/scrollstep.h"

namespace vrim {

namespace {

// The outline table turned once by -45 degrees: a copy is turned, the
// constant stays as it is, however often this is asked for.
struct TurnedOutline {
    CVector pt[kRings][kOutlinePoints];
    TurnedOutline() {
        for (int r = 0; r < kRings; ++r)
            for (int i = 0; i < kOutlinePoints; ++i) {
                pt[r][i] = CVector(vrim::kOutline[r][i][0], vrim::kOutline[r][i][1], 0);
                pt[r][i].Rotate(kOutlineTurn);
            }
    }
};
const TurnedOutline& Turned() {
    // Built on the first call and shared from then on, so the rotation is done once per outline
    // point.
    static const TurnedOutline t;
    return t;
}

// Entry k is the angle where sector k + 1 begins, in steps of 22.5 degrees. Sector 0 lies below
// the first entry, and SectorOf tests the start of sector 15 separately.
const double kSectorStart[14] = {0.392699, 0.785398, 1.178097, 1.570796, 1.963495, 2.356194, 2.748894,
                                 3.141593, 3.534291, 3.92699,  4.31969,  4.712389, 5.105088, 5.497787};

constexpr double kTenDegrees = 0.17453292516666666;
constexpr double kQuarterTurn = 1.5707963265;

}  // namespace

CVector Centre() { return CVector(kCentre.x, kCentre.y, 0); }

// The paddle's width as an angle: 45, 60 or 90 degrees. Any other size gets the widest.
double PaddleArc(int nSize) {
    switch (nSize) {
    case 0: return 0.78539816325;
    case 1: return 1.047197551;
    default: return 1.5707963265;
    }
}

// Bricks are numbered ring by ring with 16 sectors each: brick 37 is ring 2, sector 5. The number
// must not be negative.
BrickBox BrickRect(int n) { return vrim::kBrickRect[(n / kSectors) % kRings][n % kSectors]; }

void BrickSeed(int n, int& x, int& y) {
    BrickBox b = BrickRect(n);
    x = b.left + b.width / 2;
    y = b.top + b.height / 2;
}

void BrickOutline(int n, CVector pts[kOutlinePoints]) {
    const TurnedOutline& t = Turned();
    int ring = (n / kSectors) % kRings;
    double a = (n % kSectors) * kSectorAngle;
    CVector c = Centre();
    for (int i = 0; i < kOutlinePoints; ++i) {
        CVector p = t.pt[ring][i];
        // The outline is stored around the origin, so it must be turned to its sector before the
        // centre is added; the other way round it would swing away from its ring.
        p.Rotate(a);
        pts[i] = p + c;
    }
}

bool IsCornerPoint(int i) { return i == 0 || i == 9 || i == 11 || i == 19; }

CVector StartEdgeNormal(int s) { return CVector(vrim::kEdgeNormal[s & 15][0][0], vrim::kEdgeNormal[s & 15][0][1], 0); }
CVector EndEdgeNormal(int s) { return CVector(vrim::kEdgeNormal[s & 15][1][0], vrim::kEdgeNormal[s & 15][1][1], 0); }

int SectorOf(const CVector& b) {
    // The zero direction points up and to the left, turned by 11.25 degrees, half a sector. An
    // angle of 1.0 has passed 0.785398 but not 1.178097, which makes it sector 2.
    CVector s(-1, -1, 0);
    s.Rotate(0.1963495408125);
    double theta = (b - Centre()).OrientedAngle(s);
    if (theta >= 5.890486) return 15;
    int f = 0;
    for (int k = 0; k < 14; ++k)
        if (theta >= kSectorStart[k]) f = k + 1;
    return f;
}

// Lists the bricks worth testing, inner rings first, since HitBricks takes the first one that is
// hit. Ring 5 is the innermost. For distance 140 and sector 15 the neighbour wraps to 0, giving
// bricks 64, 79, 48, 63, 32 and 47.
int BrickCandidates(double dist, int f, int out[6]) {
    int rings[3];
    int nRings;
    if (dist <= 114) { rings[0] = 5; nRings = 1; }
    else if (dist <= 129) { rings[0] = 5; rings[1] = 4; nRings = 2; }
    else if (dist <= 135) { rings[0] = 5; rings[1] = 4; rings[2] = 3; nRings = 3; }
    else if (dist <= 150) { rings[0] = 4; rings[1] = 3; rings[2] = 2; nRings = 3; }
    else if (dist <= 165) { rings[0] = 3; rings[1] = 2; rings[2] = 1; nRings = 3; }
    else { rings[0] = 2; rings[1] = 1; rings[2] = 0; nRings = 3; }
    int e = (f + 1) % kSectors;
    int k = 0;
    for (int i = 0; i < nRings; ++i) {
        out[k++] = rings[i] * kSectors + e;
        out[k++] = rings[i] * kSectors + f;
    }
    return k;
}

Settings SeriesSettings(int nSkill) {
    Settings s;
    s.nBalls = 1;
    s.nLevel = 3;
    s.nGravity = 0;
    s.nPaddle = 2;
    s.bBreakout = 0;
    s.nSpeed = nSkill <= 0 ? 4 : nSkill == 1 ? 6 : 8;
    return s;
}

// A value out of range is replaced by a fixed default, not by the nearest limit: a level of 0
// becomes 6, and a speed of 0 becomes 6.
Settings ClampSettings(const Settings& raw) {
    Settings s = raw;
    if (s.nBalls < 1 || s.nBalls > 5) s.nBalls = 5;
    if (s.nLevel < 1 || s.nLevel > 6) s.nLevel = 6;
    if (s.nSpeed < 1 || s.nSpeed > 10) s.nSpeed = 6;
    if (s.nPaddle < 0 || s.nPaddle > 2) s.nPaddle = 2;
    s.bBreakout = s.bBreakout != 0 ? 1 : 0;
    if (s.nGravity < 0 || s.nGravity > 20) s.nGravity = 0;
    return s;
}

OptionRange OptionRangeOf(int nOption) {
    switch (nOption) {
    case OPT_BALLS: return {1, 5, 5};
    case OPT_LEVEL: return {1, 6, 6};
    case OPT_SPEED: return {1, 10, 6};
    default: return {0, 2, 2};
    }
}

void FormatOptionText(char* buffer, int nOption, int nValue) {
    static const char* const kFormat[kOptionBars] = {"Number of Balls: %d", "Starting Level: %d", "Ball Speed: %d",
                                                     "Paddle Size: %d"};
    // An unknown option falls back on the first text. The caller's buffer must hold 64 characters.
    std::snprintf(buffer, 64, kFormat[nOption >= 0 && nOption < kOptionBars ? nOption : 0], nValue);
}

void FormatScoreLine(char* buffer, int32_t nScore) { std::snprintf(buffer, 64, "Score:  %ld", (long)nScore); }

void FormatBallsLeft(char* buffer, int nBalls) { std::snprintf(buffer, 64, "Balls Left:  %d", nBalls); }

int ScrollOption(int nOption, int nValue, int nCode, int nPos) {
    OptionRange r = OptionRangeOf(nOption);
    return ScrollBarStep(nCode, nValue, nPos, 2, r.nMin, r.nMax);
}

// Picks the outline point nearest to the ball. A corner has no clear direction, so the second
// nearest is taken instead; if that is a corner too, the answer is -1 and BrickNormal uses the
// line from the centre.
int BouncePoint(const double d[kOutlinePoints]) {
    int i1 = 0;
    for (int j = 1; j < kOutlinePoints; ++j)
        if (d[j] < d[i1]) i1 = j;
    if (!IsCornerPoint(i1)) return i1;
    // The search must not start from i1: nothing is smaller than the minimum, so the second
    // nearest would never be found.
    int i2 = i1 == 0 ? 1 : 0;
    for (int j = 0; j < kOutlinePoints; ++j)
        if (j != i1 && d[j] < d[i2]) i2 = j;
    return IsCornerPoint(i2) ? -1 : i2;
}

CVector BrickNormal(int n, int nPoint, const CVector& b) {
    CVector c = Centre();
    int s = n % kSectors;
    // Points 10 and 20 are on the brick's two side edges, whose normals come from a table. Points
    // 1 to 8 give a normal away from the centre, and the remaining ones towards it.
    if (nPoint == 10) return EndEdgeNormal(s);
    if (nPoint == 20) return StartEdgeNormal(s);
    if (nPoint < 0 || nPoint >= kOutlinePoints || IsCornerPoint(nPoint)) return b - c;
    CVector pts[kOutlinePoints];
    BrickOutline(n, pts);
    if (nPoint <= 8) return pts[nPoint] - c;
    return c - pts[nPoint];
}

// ------------------------------------------------------------ the game

CBreakoutGame::CBreakoutGame(RandFn pfn) : pfnRand(pfn) {
    for (auto& b : nBrick) b = 0;
}

int CBreakoutGame::Rand() { return pfnRand ? pfnRand() : std::rand(); }

CVector CBreakoutGame::StartPosition() const {
    // 44 is the paddle's outer radius of 34 plus the ball's radius of 10, so the ball rests on the
    // paddle. Half the arc moves it to the paddle's middle, and the last subtraction turns its
    // middle into its corner.
    CVector p(0, -44, 0);
    p.Rotate(PaddleArc(set.nPaddle) / 2);
    p.Rotate(nPaddlePos * kPaddleStep);
    return Centre() + p - CVector(10, 10, 0);
}

void CBreakoutGame::ResetGame() {
    for (auto& b : nBrick) b = 0;
    dBoost = 0;
    nNextExtra = 100;
    bRunning = bPaused = bHeld = bSteering = false;
    nBallsLeft = set.nBalls;
    nSpeedBase = set.nSpeed;
    nLevel = set.nLevel;
    // Counted ahead of the bricks themselves: level 3 gives 48. SetupBricks lays them without
    // counting, so the two must agree on nLevel.
    nBricksLeft = nLevel * kSectors;
    nScore = 0;
    bContact = false;
}

void CBreakoutGame::SetupBricks() {
    for (int n = 0; n < nLevel * kSectors && n < kBricks; ++n)
        if (nBrick[n] == 0) nBrick[n] = 1;
}

void CBreakoutGame::StartGame() {
    ResetGame();
    SetupBricks();
    PlaceBall();
    HoldBall();
    bPaused = true;
    bRunning = true;
}

void CBreakoutGame::SetPaddle(int p) {
    nPaddlePos = p;
    // Wraps by one turn only, so p may be at most one turn out of range. A held ball is placed
    // anew below and travels with the paddle.
    if (nPaddlePos > kPaddleCels - 1) nPaddlePos -= kPaddleCels;
    if (nPaddlePos < 0) nPaddlePos += kPaddleCels;
    if (bHeld) PlaceBall();
}

void CBreakoutGame::TurnPaddle(int d) { SetPaddle(nPaddlePos + d); }

StepResult CBreakoutGame::ServeBall() {
    bPaused = false;
    bHeld = false;
    int s = (Rand() & 1) ? -1 : 1;
    // Gives -1, 0 or 1 degree, with 0 in half the cases. The ball sets off towards the centre, and
    // so onto the paddle first.
    int k = s * (Rand() % 2);
    dir = Centre() - (ball + 10);
    dir.Rotate(k * 3.141592653589793 / 180);
    dir.Normalize();
    return StepBall();
}

void CBreakoutGame::TogglePause() {
    if (bPaused) ResumeIfSteering();
    else Pause();
}

bool CBreakoutGame::ToggleSteering() {
    bSteering = !bSteering;
    if (bSteering) ResumeIfSteering();
    else Pause();
    return bSteering;
}

int CBreakoutGame::MouseSteps(int dx) {
    // Division drops the remainder, and one step is added in the direction of movement, so even a
    // small move counts: 5 gives 1, 40 gives 2, -40 gives -2 and 0 stays 0.
    int d = dx / 32;
    if (dx > 0) ++d;
    else if (dx < 0) --d;
    return d;
}

int CBreakoutGame::JoystickPosition(int32_t dx, int32_t dy) {
    if (dy > 5000) return dx > 5000 ? 25 : dx < -5000 ? 2 : 29;
    if (dy < -5000) return dx > 5000 ? 17 : dx < -5000 ? 9 : 13;
    // Within 5000 of the middle on both axes the stick counts as released, and -1 stands for no
    // position.
    return dx > 5000 ? 21 : dx < -5000 ? 5 : -1;
}

void CBreakoutGame::NextRound() {
    SetupBricks();
    PlaceBall();
    HoldBall();
    ResumeIfSteering();
}

void CBreakoutGame::SetBall(const CVector& position, const CVector& direction) {
    ball = position;
    dir = direction;
    bRunning = true;
    bPaused = false;
    bHeld = false;
}

void CBreakoutGame::SetBrick(int n, bool present) {
    if (n < 0 || n >= kBricks) return;
    // The count changes only when the brick does, so setting the same state twice is counted once.
    if (nBrick[n] && !present) --nBricksLeft;
    if (!nBrick[n] && present) ++nBricksLeft;
    nBrick[n] = present ? 1 : 0;
}

void CBreakoutGame::LoseBall(StepResult& r) {
    Pause();
    dBoost = 0;
    --nBallsLeft;
    r.bLost = true;
}

void CBreakoutGame::CompleteRound() {
    Pause();
    dBoost = 0;
    nScore += 5;
    ++nLevel;
    // After the fullest level the rings start again from one with a faster ball. Only the counters
    // change here; the bricks are laid by NextRound.
    if (nLevel > kRings) {
        nLevel = 1;
        ++nSpeedBase;
    }
    nBricksLeft = nLevel * kSectors;
}

StepResult CBreakoutGame::StepBall() {
    StepResult r;
    if (!bRunning || bPaused || bHeld) return r;
    int ox = (int)ball.x, oy = (int)ball.y;
    CVector c = Centre();
    CVector u = c - (ball + 10);
    u.Normalize();
    double speed = nSpeedBase + dBoost;
    if (set.nGravity > 0) {
        // With gravity the pull goes into dir and builds up from step to step. Without it a pull
        // of 0.09, the same as gravity 10, shifts only this one step and leaves dir alone.
        dir += u * (set.nGravity * 0.009);
        ball += dir * speed;
    } else {
        ball += (dir + u * 0.09) * speed;
    }
    dBoost -= 0.05;
    if (dBoost < 0) dBoost = 0;
    dir.Normalize();
    CVector rr = (ball + 10) - c;
    // Measured to the far edge of the ball, its middle plus 10, and the limits below are meant for
    // that value. The free band between paddle and bricks leaves bContact as it is, so it is still
    // set if the ball falls back before reaching a brick.
    double dist = rr.Length() + 10;
    double limit = set.bBreakout ? 211 : 191;
    if (dist <= 34) {
        LoseBall(r);
        bContact = false;
    } else if (dist <= 54) {
        BouncePaddle(r);
    } else if (dist < 102) {
    } else if (dist < limit) {
        HitBricks(dist, r);
        bContact = false;
    } else {
        Walls(dist, rr, r);
        bContact = false;
    }
    // Compares whole pixels, so a step that stays within the same pixel is reported as no
    // movement.
    r.bMoved = (int)ball.x != ox || (int)ball.y != oy;
    return r;
}

void CBreakoutGame::Walls(double dist, const CVector& rr, StepResult& r) {
    if (!set.bBreakout) {
        r.bWall = true;
        // dir has length 1 here, so this moves the ball back by exactly the overshoot: 3 pixels at
        // distance 193.
        ball -= dir * (dist - 190);
        dir.x = -dir.x;
        dir.y = -dir.y;
        dir.Reflect(rr);
        return;
    }
    bool bounced = true;
    if (ball.x >= 604) { ball.x = 604; dir.x = -dir.x; }
    else if (ball.x <= 16) { ball.x = 16; dir.x = -dir.x; }
    else if (ball.y >= 444) { ball.y = 444; dir.y = -dir.y; }
    else if (ball.y <= 24) { ball.y = 24; dir.y = -dir.y; }
    else bounced = false;
    if (!bounced) return;
    dir.Rotate((Rand() & 1) ? 0.125 : 0);
    // Lifts the next step to speed 12 whatever the base speed. From base 4 the boost is 8, and at
    // 0.05 a step it wears off in about 160 steps.
    dBoost = 12 - nSpeedBase;
    r.bWall = true;
}

void CBreakoutGame::BouncePaddle(StepResult& r) {
    CVector c = Centre();
    double a = PaddleArc(set.nPaddle);
    CVector d(0, -34, 0);
    d.Rotate(nPaddlePos * kPaddleStep);
    CVector v1 = c + d;
    CVector t = d;
    t.Rotate(a / 2);
    CVector v0 = c + t;
    t = d;
    t.Rotate(a);
    CVector v2 = c + t;
    CVector dn = d;
    dn.Normalize();
    CVector v3 = c + dn * 25;
    t = dn * 25;
    t.Rotate(a);
    CVector v4 = t + c;
    CVector v5 = v1, v6 = v2;
    if (set.nPaddle != 0) {
        CVector m = v0 - v1;
        m.Normalize();
        v5 = v1 + m * 9;
        m = v0 - v2;
        m.Normalize();
        v6 = v2 - m * 9;
    }
    CVector b = ball + 10;

    const CVector* seg[6][2] = {{&v0, &v5}, {&v0, &v6}, {&v1, &v5}, {&v2, &v6}, {&v1, &v3}, {&v2, &v4}};
    bool hit = false;
    int depth = 0;
    for (auto& sg : seg) {
        double h = CVector::Distance(*sg[0], *sg[1]) / 2;
        // The points whose distances to both ends add up to at most e form an ellipse that reaches
        // 10, the ball's radius, beside the segment's middle. For a segment 48 long h is 24 and e
        // is 52; a ball 10 from the middle is 26 from each end, just touching.
        double e = 2 * std::sqrt(h * h + 100);
        double d1 = CVector::Distance(b, *sg[0]), d2 = CVector::Distance(b, *sg[1]);
        if (d1 <= 10) { hit = true; depth = (int)(10 - d1); }
        else if (d2 <= 10) { hit = true; depth = (int)(10 - d2); }
        else if (d1 + d2 <= e) { hit = true; depth = (int)(e - (d1 + d2)) + 2; }
        if (hit) break;
    }
    if (!hit) return;
    int n = set.nSpeed < depth ? set.nSpeed : depth;
    r.bPaddle = true;
    // The ball has bounced already and has not been clear since, so it is pushed straight outwards
    // instead of being reflected again. The length 2 doubles the next step; StepBall then
    // normalizes it.
    if (bContact) {
        dir = b - c;
        dir.Normalize();
        dir *= 2;
        return;
    }
    ball -= dir * n;
    b = ball + 10;
    auto dd = [&](const CVector& p) { return CVector::Distance(b, p); };
    double s1 = dd(v0) + dd(v1), s2 = dd(v0) + dd(v2), s3 = dd(v3) + dd(v1), s4 = dd(v4) + dd(v2);
    double s5 = s1, s6 = s2;
    if (set.nPaddle != 0) {
        s5 = dd(v1) + dd(v5);
        s6 = dd(v2) + dd(v6);
    }
    double m = s1;
    for (double s : {s2, s3, s4, s5, s6})
        if (s < m) m = s;
    CVector p = dir;
    dir.x = -dir.x;
    dir.y = -dir.y;
    CVector nmid = v0 - c;
    CVector nrm;
    if (m == s1 || m == s5 || m == s2 || m == s6) {
        // With the smallest paddle s5 and s6 equal s1 and s2, so its outer face takes these tilted
        // normals and nmid serves only the larger sizes.
        if (m == s5) { nrm = b - c; nrm.Rotate(-kTenDegrees); }
        else if (m == s6) { nrm = b - c; nrm.Rotate(kTenDegrees); }
        else nrm = nmid;
        // Out of the paddle band, back along the way the ball came.
        for (int i = 0; i < 200 && CVector::Distance(b, c) < 44; ++i) {
            ball -= p;
            b = ball + 10;
        }
    } else {
        CVector ne;
        if (m == s3) { ne = v3 - c; ne.Rotate(-kQuarterTurn); }
        else { ne = v4 - c; ne.Rotate(kQuarterTurn); }
        nrm = nmid.AngleTo(dir) < ne.AngleTo(dir) ? nmid : ne;
    }
    dir.Reflect(nrm);
    // A bounce that would still head within 15 degrees of the centre is turned right round, so the
    // ball does not go through the paddle.
    if (dir.AngleTo(c - b) <= 0.26179938775) dir.Rotate(3.141592653);
    bContact = true;
}

void CBreakoutGame::HitBricks(double dist, StepResult& r) {
    int x = (int)ball.x, y = (int)ball.y;
    CVector b = ball + 10;
    int f = SectorOf(b);
    int cand[6];
    int nc = BrickCandidates(dist, f, cand);
    for (int k = 0; k < nc; ++k) {
        int n = cand[k];
        if (!nBrick[n]) continue;
        BrickBox bx = BrickRect(n);
        // The ball's box (x, y)-(x + 20, y + 20) against the brick's.
        if (x >= bx.left + bx.width || bx.left >= x + kBallSize || y >= bx.top + bx.height || bx.top >= y + kBallSize) continue;
        CVector pts[kOutlinePoints];
        BrickOutline(n, pts);
        bool near = false;
        // The overlap of the boxes is only a quick first test. The ball must also come within 11
        // pixels of an outline point, its radius plus one.
        for (auto& pt : pts)
            if (CVector::Distance(pt, b) < 11.0) { near = true; break; }
        if (!near) continue;

        r.nBrick = n;
        nBrick[n] = 0;
        --nBricksLeft;
        ++nScore;
        // At or past the mark: a round's bonus may have jumped over it.
        if (nScore >= nNextExtra) {
            r.bExtraBall = true;
            // The marks double: 100, 200, 400, 800 and so on.
            nNextExtra *= 2;
            ++nBallsLeft;
        }
        if (nBricksLeft <= 0) {
            r.bRoundComplete = true;
            CompleteRound();
            // Leaves without a bounce, because the round is paused and NextRound puts the ball
            // back on the paddle.
            return;
        }
        double dd[kOutlinePoints];
        for (int i = 0; i < 200; ++i) {
            // Backs out one unit at a time until no outline point is within 11, with 200 tries as
            // the limit. The first pass always runs, so dd is filled, and it ends with the
            // distances at the final position, which BouncePoint needs.
            ball -= dir;
            b = ball + 10;
            bool close = false;
            for (int j = 0; j < kOutlinePoints; ++j) {
                dd[j] = CVector::Distance(b, pts[j]);
                if (dd[j] < 11.0) close = true;
            }
            if (!close) break;
        }
        CVector nrm = BrickNormal(n, BouncePoint(dd), b);
        dir.x = -dir.x;
        dir.y = -dir.y;
        dir.Reflect(nrm);
        return;
    }
}

}  // namespace vrim

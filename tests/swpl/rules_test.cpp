// The rules of the lighthouse beam game, apart from the window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "beam.h"

using namespace swpl;

namespace {

TEST(SwplRules, RayEndPointsOfAStep) {
    // Straight from the geometry, a few exact angles.
    struct AngleCase {
        int degrees;
        LayoutPoint end;
    };
    const AngleCase angles[] = {
        {0, {590, 244}},  {1, {589, 249}},  {2, {589, 255}},   {90, {260, 574}},
        {180, {-70, 244}}, {270, {260, -86}}, {357, {589, 227}}, {45, {493, 477}},
    };
    for (const AngleCase& c : angles) {
        LayoutPoint p = RayEnd(c.degrees);
        EXPECT_EQ(p.x, c.end.x) << c.degrees;
        EXPECT_EQ(p.y, c.end.y) << c.degrees;
    }
    // A step's three rays are its first angle and the next two degrees.
    EXPECT_EQ(FirstAngleOfStep(56), 0);
    EXPECT_EQ(FirstAngleOfStep(55), 357);
    EXPECT_EQ(FirstAngleOfStep(174), 354);
    EXPECT_EQ(FirstAngleOfStep(144), 264);
}

TEST(SwplRules, SectorOfAnAngle) {
    const int cases[][2] = {
        {0, 56}, {2, 56}, {3, 57}, {90, 86}, {264, 144}, {266, 144}, {354, 174}, {356, 174},
        {357, 55}, {359, 55}, {360, 56}, {-1, 55},
    };
    for (const auto& c : cases) EXPECT_EQ(StepOfAngle(c[0]), c[1]) << c[0];
    for (int s = kFirstStep; s <= kLastStep; ++s) {
        for (int d = 0; d < 3; ++d) EXPECT_EQ(StepOfAngle(FirstAngleOfStep(s) + d), s) << s;
    }
    EXPECT_EQ(NextStep(174), 55);
    EXPECT_EQ(NextStep(55), 56);
}

TEST(SwplRules, CellsAndTheLighthouse) {
    EXPECT_EQ(CellOf(16, 24), 0);
    EXPECT_EQ(CellOf(24, 24), 55);
    EXPECT_EQ(CellOf(16, 32), 1);
    EXPECT_EQ(CellOf(503, 463), kCellCount - 1);
    EXPECT_EQ(CellOf(504, 100), -1);
    EXPECT_EQ(CellOf(15, 100), -1);
    LayoutRect r = CellRect(55 * 3 + 2);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 40);
    // The cells wholly inside the lighthouse area are the 99 that never count.
    int nInside = 0;
    for (int n = 0; n < kCellCount; ++n) {
        LayoutRect c = CellRect(n);
        bool bAny = false;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) bAny = bAny || InBeamField(x, y);
        if (!bAny) ++nInside;
    }
    EXPECT_EQ(nInside, kCellCount - kErasableCells);
}

// A ray walked along the given points over a picture whose cells have the
// colours colourOf gives: the cells it erased, in order.
template <class ColourOf>
std::vector<int> Walk(CBeamGame& g, const std::vector<LayoutPoint>& points, ColourOf colourOf) {
    std::vector<int> erased;
    g.StartRay();
    for (const LayoutPoint& p : points) {
        if (g.AtPoint(p.x, p.y) != RAY_TEST) continue;
        if (colourOf(CellOf(p.x, p.y)) == g.BeamColour()) {
            erased.push_back(CellOf(p.x, p.y));
            g.EraseAt(p.x, p.y);
        } else {
            g.BlockRay();
        }
    }
    return erased;
}

std::vector<LayoutPoint> RightFrom(int x0, int x1, int y) {
    std::vector<LayoutPoint> v;
    for (int x = x0; x <= x1; ++x) v.push_back({x, y});
    return v;
}

TEST(SwplRules, RayPassesDeadCellsAndTheLighthouseAndStopsAtAnotherColour) {
    CBeamGame g;
    g.NewGame(true, 0);
    ASSERT_TRUE(g.Pick(177));
    // Row of y 244 from the lighthouse's left edge to the right: everything is
    // 177 except column 45 (x 376..383), which is 180; column 50 behind it is
    // 177 as well.
    auto colourOf = [](int nCell) { return nCell / kRows == 45 ? 180 : 177; };
    // A first ray leftwards erases the cells left of the lighthouse.
    std::vector<LayoutPoint> left;
    for (int x = 260; x >= 17; --x) left.push_back({x, 244});
    std::vector<int> first = Walk(g, left, colourOf);
    EXPECT_EQ(first.size(), 26u);  // columns 25 down to 0
    EXPECT_FALSE(g.CellLive(CellOf(100, 244)));
    // A ray from x 17 to the right passes the dead cells and the lighthouse,
    // erases columns 35..44 and stops at column 45.
    std::vector<int> second = Walk(g, RightFrom(17, 503, 244), colourOf);
    ASSERT_EQ(second.size(), 10u);
    EXPECT_EQ(second.front() / kRows, 35);
    EXPECT_EQ(second.back() / kRows, 44);
    EXPECT_TRUE(g.CellLive(CellOf(376, 244)));
    EXPECT_TRUE(g.CellLive(CellOf(16 + 8 * 50, 244)));  // behind the blocking cell
    EXPECT_EQ(g.Erased(), 36);
}

TEST(SwplRules, PicturePlacement) {
    struct Case {
        int w, h;
        SourceRect r;
    };
    const Case cases[] = {
        {488, 440, {0, 0, 488, 440}},
        {600, 500, {60, 30, 488, 440}},  // 56 raised to 60; 30 stays
        {300, 200, {0, 0, 300, 200}},    // narrow: only what the picture has
        {490, 441, {2, 0, 488, 440}},    // raised past the edge: clamped
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SourceRect r = PlacePicture(c.w, c.h);
        EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.r.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.r.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.r.height) << c.w << "x" << c.h;
    }
    EXPECT_EQ(PictureColourCount(256), 16);
    EXPECT_EQ(PictureColourCount(180), 4);
    EXPECT_EQ(PictureColourCount(16), 0);
}

TEST(SwplRules, SweepsTextCountsDownAndTheGameEndsAtTheLast) {
    CBeamGame g;
    g.SetSettings({5, 2, false, false});
    g.NewGame(false, 0);
    EXPECT_EQ(g.SweepsText(), "Sweeps: 5");
    ASSERT_TRUE(g.Pick(176));
    EXPECT_EQ(g.SweepsText(), "Sweeps: 4");
    const char* after[] = {"Sweeps: 3", "Sweeps: 2", "Sweeps: 1", "Sweeps: 0", "Sweeps: 0"};
    for (int i = 0; i < 5; ++i) {
        SweepOutcome o = g.EndSweep();
        if (i == 4) {
            EXPECT_EQ(o, SWEEP_OUT);
            EXPECT_EQ(g.SweepsCounter(), 0);
        } else {
            EXPECT_EQ(o, SWEEP_GOES_ON) << i;
            EXPECT_EQ(g.SweepsText(), after[i]) << i;
        }
    }
    EXPECT_EQ(g.SweepsText(), "Sweeps: 0");
    EXPECT_FALSE(g.Playing());
    EXPECT_FALSE(g.Pick(177));  // after the end nothing is picked
}

TEST(SwplRules, UnlimitedSweepsCountUpAndEndOnlyWhenCleared) {
    CBeamGame g;
    g.SetSettings({kUnlimitedSweeps, 0, false, false});
    g.NewGame(false, 0);
    ASSERT_TRUE(g.Pick(176));
    for (int i = 1; i <= 400; ++i) ASSERT_EQ(g.EndSweep(), SWEEP_GOES_ON);
    EXPECT_EQ(g.SweepsText(), "Sweeps: 400");
}

// Erases cells until n are gone.
void EraseCells(CBeamGame& g, int n) {
    for (int c = 0; c < kCellCount && g.Erased() < n; ++c) {
        LayoutRect r = CellRect(c);
        for (int y = r.top; y < r.bottom && g.CellLive(c); ++y)
            for (int x = r.left; x < r.right && g.CellLive(c); ++x)
                if (InBeamField(x, y)) g.EraseAt(x, y);
    }
}

TEST(SwplRules, ScoreNeverShowsAHundredWithCellsLeft) {
    CBeamGame g;
    g.NewGame(true, 2);
    ASSERT_TRUE(g.Pick(176));
    EXPECT_EQ(g.ScoreText(), "Score: 0 %");
    EraseCells(g, 1628);
    EXPECT_EQ(g.ScoreText(), "Score: 50 %");
    EraseCells(g, 3255);
    EXPECT_EQ(g.ScoreText(), "Score: 99%");
    EXPECT_EQ(g.Result(), 100);  // rounded: the series takes it as it is
    EXPECT_EQ(g.EndSweep(), SWEEP_GOES_ON);
    EraseCells(g, kErasableCells);
    EXPECT_EQ(g.Erased(), kErasableCells);
    EXPECT_EQ(g.ScoreText(), "Score: 100 %");
    EXPECT_EQ(g.EndSweep(), SWEEP_WON);
    EXPECT_FALSE(g.Active());
}

TEST(SwplRules, SeriesSkillSetsSweepsAndSpeed) {
    const int cases[][3] = {{0, 20, 1}, {1, 18, 2}, {2, 15, 2}};
    for (const auto& c : cases) {
        CBeamGame g;
        g.SetSettings({300, 0, false, false});
        g.NewGame(true, c[0]);
        EXPECT_EQ(g.SweepsLimit(), c[1]);
        EXPECT_EQ(g.Speed(), c[2]);
        EXPECT_EQ(TimerPeriod(g.Speed()), 70 - 10 * c[2]);
    }
}

TEST(SwplRules, PicksOnlyWhileActiveAndNotAutomatic) {
    CBeamGame g;
    EXPECT_FALSE(g.Pick(176));  // before any game
    g.NewGame(false, 0);
    ASSERT_TRUE(g.Pick(180));
    EXPECT_EQ(g.BeamColour(), 180);
    ASSERT_TRUE(g.Pick(181));
    EXPECT_EQ(g.BeamColour(), 180);  // until the step ends
    g.FinishStep();
    EXPECT_EQ(g.BeamColour(), 181);
    EXPECT_FALSE(g.Pick(175));
    EXPECT_FALSE(g.Pick(192));

    CBeamGame a;
    a.SetSettings({100, 2, true, false});
    a.NewGame(false, 0);
    EXPECT_TRUE(a.Playing());  // automatic play moves the beam at once
    EXPECT_EQ(a.BeamColour(), 176);
    EXPECT_FALSE(a.Pick(180));
}

TEST(SwplRules, MidnightAndAutomaticColourChanges) {
    CBeamGame g;
    g.SetSettings({100, 2, false, true});
    g.NewGame(false, 0);
    ASSERT_TRUE(g.Pick(176));
    ASSERT_TRUE(g.Pick(185));
    g.FinishStep();
    EXPECT_EQ(g.BeamColour(), 176);  // waits for the sweep's end
    g.EndSweep();
    EXPECT_EQ(g.BeamColour(), 185);

    CBeamGame a;
    a.SetSettings({100, 2, true, false});
    a.NewGame(false, 0);
    int nSweeps = 0;
    while (a.Step() != kSweepStep || nSweeps == 0) {
        if (a.FinishStep()) ++nSweeps;
    }
    EXPECT_EQ(nSweeps, 1);
    a.EndSweep();
    EXPECT_EQ(a.ChosenColour(), 177);
    for (int i = 0; i < 15; ++i) a.EndSweep();
    EXPECT_EQ(a.ChosenColour(), 176);  // 191 wraps
    EraseCells(a, kErasableCells);
    EXPECT_EQ(a.EndSweep(), SWEEP_AUTO_NEXT);
}

TEST(SwplRules, ASweepIsAHundredAndTwentySteps) {
    CBeamGame g;
    g.NewGame(false, 0);
    ASSERT_TRUE(g.Pick(176));
    int nSteps = 0;
    do ++nSteps;
    while (!g.FinishStep());
    EXPECT_EQ(nSteps, 120);
}

PictureList Parse(const std::string& s) { return ParsePictureList(s.data(), s.size()); }

TEST(SwplRules, PictureList) {
    struct Case {
        const char* text;
        bool valid;
        int k;
        const char* name;
    };
    const Case cases[] = {
        {"3\r\nA.BMP\r\nB.BMP\r\nC.BMP\r\n", true, 2, "B.BMP"},
        {"3\nA.BMP\nB.BMP\nC.BMP", true, 3, "C.BMP"},
        {"5\nA.BMP\nB.BMP\n", true, 4, "B.BMP"},  // ends early: the last read
        {"1\nONLY.BMP\n", true, 1, "ONLY.BMP"},
        {"", false, 1, ""},
        {"0\nA.BMP\n", false, 1, ""},
        {"-2\nA.BMP\n", false, 1, ""},
        {"x\nA.BMP\n", false, 1, ""},
        {"2\n", false, 1, ""},
        {"12345\nA.BMP\n", true, 1, "A.BMP"},  // four characters of the count
        {"1\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n", true, 1, "ABCDEFGHIJKLMNOPQRS"},
        {"1\n..\\..\\SECRET.BMP\n", true, 1, ""},  // no way out of the art folder
        {"1\nC:X.BMP\n", true, 1, ""},
        {"1\nSUB/X.BMP\n", true, 1, ""},
    };
    for (const Case& c : cases) {
        PictureList list = Parse(c.text);
        EXPECT_EQ(list.bValid, c.valid) << c.text;
        EXPECT_EQ(PictureName(list, c.k), c.name) << c.text;
    }
    EXPECT_EQ(Parse("12345\nA\n").nCount, 1234);
}

int g_aRolls[8];
int g_nRoll;
int ScriptedRand() { return g_aRolls[g_nRoll++ % 8]; }

TEST(SwplRules, ChoiceIsNeverTheSameTwiceInARow) {
    const int rolls[8] = {1, 1, 3, 0, 0, 0, 0, 0};
    std::memcpy(g_aRolls, rolls, sizeof rolls);
    g_nRoll = 0;
    EXPECT_EQ(ChoosePicture(3, 2, ScriptedRand), 1);  // 2, 2 drawn again, then 3 mod 3 + 1
    g_nRoll = 0;
    EXPECT_EQ(ChoosePicture(3, 0, ScriptedRand), 2);
    g_nRoll = 0;
    EXPECT_EQ(ChoosePicture(1, 1, ScriptedRand), 1);  // one picture: every game
}

TEST(SwplRules, OptionsBars) {
    EXPECT_EQ(SweepsPosition(100), 9);
    EXPECT_EQ(SweepsPosition(300), 14);
    EXPECT_EQ(SweepsPosition(7), 0);
    // line, page, thumb, top and bottom on the speed bar (0..2)
    const int cases[][3] = {{0, 1, 0}, {1, 1, 2}, {1, 2, 2}, {2, 1, 0}, {3, 0, 2}, {4, 1, 2}, {6, 2, 0}, {7, 0, 2}};
    for (const auto& c : cases) EXPECT_EQ(ScrollPosition(c[0], c[1], 2, 0, 2), c[2]) << c[0] << " " << c[1];
}

}  // namespace

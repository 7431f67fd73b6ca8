// The board's drawing manager and scroller without the library's windows:
// the scenery's frame timing, when the animation runs at all, the scroll
// limits and the front end's result codes.
#include <gtest/gtest.h>

#include <vector>

#include "board/gtlwnd.h"
#include "board/qjzmgr.h"
#include "board/viewscroller.h"
#include "records/gamerecord.h"

namespace {

CQjzObject Scenery(int cels, int pause, int repeats) {
    CQjzObject q{};
    q.nKind = QJZ_SPRITE;
    q.bAnimFlags = QJA_ANIMATED | QJA_POSITIONED;
    q.nCels = int16_t(cels);
    q.nPause = int16_t(pause);
    q.nRepeats = int16_t(repeats);
    return q;
}

// The ticks (1-based, counted from registration) on which a frame is due.
std::vector<int> DueTicks(CQjzObject& q, int ticks) {
    std::vector<int> due;
    for (int t = 1; t <= ticks; ++t)
        if (StepAnimationTick(q)) due.push_back(t);
    return due;
}

TEST(BoardAnimation, FramesComeInRunsOfRepeatsTimesCelsThenRestForThePause) {
    struct Case {
        int cels, pause, repeats;
        std::vector<int> due;
    };
    const Case cases[] = {
        // ANIMATED(4) FREQ(10, 2): 8 frames in 1.6 s, then 10 ticks (2 s) of rest.
        {4, 10, 2, {1, 2, 3, 4, 5, 6, 7, 8, 19, 20, 21, 22, 23, 24, 25, 26}},
        // ANIMATED(2) FREQ(3, 1): 2 frames, 3 ticks of rest.
        {2, 3, 1, {1, 2, 6, 7, 11, 12, 16, 17, 21, 22, 26}},
    };
    for (const Case& c : cases) {
        CQjzMgr mgr;
        CQjzObject q = Scenery(c.cels, c.pause, c.repeats);
        mgr.RegisterQjz(&q, "none.bmp");
        EXPECT_EQ(DueTicks(q, 26), c.due) << c.cels << " cels, FREQ(" << c.pause << ", " << c.repeats << ")";
        mgr.ForgetQjz(&q);
    }
}

TEST(BoardAnimation, RunsOnlyWithAnimationsOnAndAnimatedScenery) {
    CGameRecord record{};
    record.bAnimations = 1;
    {
        // A map whose only sprite is a hero (not positioned) never animates.
        CQjzMgr mgr;
        mgr.m_pRecord = &record;
        CQjzObject hero = Scenery(4, 0, 1);
        hero.bAnimFlags = QJA_ANIMATED;
        mgr.RegisterQjz(&hero, "none.bmp");
        EXPECT_TRUE(hero.bAnimFlags & QJA_LOCKED);
        EXPECT_FALSE(mgr.AnimationRuns());
    }
    {
        CQjzMgr mgr;
        mgr.m_pRecord = &record;
        CQjzObject flag = Scenery(4, 10, 2);
        mgr.RegisterQjz(&flag, "none.bmp");
        EXPECT_TRUE(mgr.AnimationRuns());
        record.bAnimations = 0;
        EXPECT_FALSE(mgr.AnimationRuns());
    }
}

TEST(BoardResult, CodesTheFrontEndHears) {
    const struct {
        int next, posted;
    } cases[] = {{0, -1}, {-5, -1}, {550, -1}, {110, 110}, {135, 135}, {136, 136}};
    for (const auto& c : cases) EXPECT_EQ(BoardResultCode(c.next), c.posted) << c.next;
}

TEST(BoardScroller, LimitsCentringAndTheEdgeRule) {
    CGameRecord record{};
    record.nMapScrolling = 3;
    CViewScroller s;
    s.Init(nullptr);  // no window: the client is 640 x 480
    s.m_pRecord = &record;
    s.SetSizes(1925, 1415, 0, 0, 24, 0);
    EXPECT_EQ(s.Axis(0)->nMax, 1925 - 640);
    EXPECT_EQ(s.Axis(1)->nMax, 1415 + 24 - 480);
    // Window points in the map area map below the 24-pixel strip; the strip itself is no map.
    EXPECT_EQ(s.ViewToMap(CPoint(10, 24)).bOnMap, 1);
    EXPECT_EQ(s.ViewToMap(CPoint(10, 24)).y, 0);
    EXPECT_EQ(s.ViewToMap(CPoint(10, 23)).bOnMap, 0);
    s.ScrollToPoint(CPoint(1000, 700), TRUE);
    EXPECT_EQ(s.Pos(0), 1000 - 320);
    EXPECT_EQ(s.Pos(1), 700 - 228);
    // Near the bottom-right corner the limits win: the point is not centred.
    s.ScrollToPoint(CPoint(1920, 1410), TRUE);
    EXPECT_EQ(s.Pos(0), s.Axis(0)->nMax);
    EXPECT_EQ(s.Pos(1), s.Axis(1)->nMax);
    EXPECT_EQ(record.nMapScrolling, 3);
    // Near the edge, but the walking hero has no moves left: no scroll.
    s.ScrollTo(0, 0);
    s.ScrollToPoint(CPoint(630, 100), FALSE, 0);
    EXPECT_EQ(s.Pos(0), 0);
    s.ScrollToPoint(CPoint(630, 100), FALSE, 2);
    EXPECT_EQ(s.Pos(0), 630 - 320);
    // A map smaller than the map area never scrolls.
    s.SetSizes(300, 200, 0, 0, 24, 0);
    s.ScrollToPoint(CPoint(290, 190), TRUE);
    EXPECT_EQ(s.Pos(0), 0);
    EXPECT_EQ(s.Pos(1), 0);
}

}  // namespace

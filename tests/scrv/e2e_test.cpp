// The maze chase library end to end: the test front end game_host loads
// "tkfscrv.dll", a script plays headless with a fixed seed (the same script
// gives the same run), and the trace and screenshots show the boxes, the
// sounds, the result and where the hero walked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chase.h"
#include "run.h"
#include "screenshot.h"
#include "scrvlayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;
namespace L = scrv;

RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkfscrv.dll", "RunScurvel", "D:\\TOSKFENK\\scurvel", args, script);
}

// The one result game_host wrote; null (and a failure) when there is not
// exactly one.
const tkftest::Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Tosk's coat: the hero's colour in the maze and on the life icons.
constexpr uint32_t kCoat = 0x3366CC;

// The pixels of the coat's colour in a rectangle of the screen.
int coat_pixels(const Image& im, int l, int t, int r, int b) {
    int n = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if (im.At(x, y) == kCoat) ++n;
    return n;
}

// The life icons drawn: those whose place holds some of the coat.
int life_icons(const Image& im) {
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        LayoutPoint p = L::LifeIcon(i);
        if (coat_pixels(im, p.x, p.y, p.x + L::kLifeWidth, p.y + 20) > 4) ++n;
    }
    return n;
}

// Where the hero is: the middle of his coat's pixels in the maze (the life
// icons' corner left out); x -1 when he is not to be seen.
struct Spot {
    double x = -1, y = -1;
};
Spot find_hero(const Image& im) {
    long sx = 0, sy = 0, n = 0;
    for (int y = L::kGridTop; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            if (y < 50 && x < 110) continue;
            if (im.At(x, y) != kCoat) continue;
            sx += x;
            sy += y;
            ++n;
        }
    if (n < 5) return {};
    return {double(sx) / n, double(sy) / n};
}

// Which maze a screenshot shows: cell (7, 0) is floor only in maze 4.
bool shows_maze4(const Image& im, const Image& maze1) {
    int x = L::CellX(7) + L::kWallInset + 8, y = L::CellY(0) + L::kWallInset + 8;
    return im.At(x, y) != maze1.At(x, y);
}

struct ScrvEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

// In the board game at skill 2: level 12 (maze 4), one life, the loop at
// once. The hero walks left and waits; the turtles catch him: one box (the
// game over), and the window closes itself with the score as the result.
TEST_F(ScrvEndToEnd, SeriesAtSkillTwoEndsWhenTheOneLifeIsLost) {
    const std::string script = "wait 300\nshot start.png\nkey Left\n" + repeat("wait 2000\nkey Enter\n", 40);
    RunResult r = run_game(base / "series", "series=1 skill=2", script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);  // no menu
    EXPECT_EQ(t.Count("dialog.show", {{"id", "333"}}), 1u) << t.Text();
    EXPECT_EQ(t.SoundStarts("SORRY2.WAV"), 1);
    EXPECT_EQ(t.SoundStarts("TAPS.WAV"), 1);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    if (const tkftest::Event* e = only_result(t)) {
        // Each dot at level 12 is worth 12, a power dot 60, a turtle 300 and up.
        EXPECT_GT(e->Int("lResult"), 0);
        EXPECT_EQ(e->Int("lResult") % 12, 0);
    }
    Image start = tkftest::ReadPng(r.dir / "start.png");
    RunResult sa = run_game(base / "sa", "series=0", "wait 300\nshot maze1.png\nkey Alt+F4\nwait 300\n");
    Image maze1 = tkftest::ReadPng(sa.dir / "maze1.png");
    ASSERT_EQ(start.width, 640);
    ASSERT_EQ(maze1.width, 640);
    EXPECT_TRUE(shows_maze4(start, maze1));
    EXPECT_FALSE(shows_maze4(maze1, maze1));
    EXPECT_EQ(life_icons(start), 1);
    EXPECT_EQ(life_icons(maze1), 3);
}

// Alt+F4 while the loop runs: the loop stops, and the close comes after the
// timer's handler has returned: one notice, a clean exit, the score kept.
TEST_F(ScrvEndToEnd, AltF4WhileTheLoopRunsClosesOnceAfterIt) {
    RunResult r = run_game(base / "altf4", "series=1", "wait 500\nkey Left\nwait 700\nkey Alt+F4\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("dialog.show"), 0u);
    EXPECT_EQ(t.Count("window.destroy", {{"title", "Varnex Games -- Scurvel"}}), 1u);
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_GT(e->Int("lResult"), 0);  // dots eaten on the way
    }
}

// Level 1 (hero period 8: nine passes a cell) for ten and a half virtual
// seconds of walking: seven walks of 1.5 s, each in a new game (the strip
// at the top) from the start cell down to row 16 and right along it, done
// before the turtles, which leave their pens 100 passes after the hero's
// first move, come near. Each walk turns once and never back, so the
// distance between its two shots is the way walked.
TEST_F(ScrvEndToEnd, AtLevelOneTheHeroWalksTheCellsThePaceGives) {
    constexpr int kWalks = 7, kWalkMs = 1500;
    std::string script = "wait 800\nkey C\nwait 300\n";
    for (int k = 0; k < kWalks; ++k) {
        script += "shot s" + std::to_string(k) + ".png\nkey Down\nwait 50\nkey Right\nwait " +
                  std::to_string(kWalkMs - 50) + "\nshot e" + std::to_string(k) + ".png\n";
        const LayoutRect& n = L::kNewGameSpot;
        script += "click " + std::to_string(n.CenterX()) + " " + std::to_string(n.CenterY()) + "\nwait 100\n";
    }
    script += "key Alt+F4\nwait 300\n";
    RunResult r = run_game(base / "pace", "series=0", script);
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("dialog.show", {{"id", "333"}}), 0u) << "the hero died on the way";
    double walked = 0;
    for (int k = 0; k < kWalks; ++k) {
        Spot a = find_hero(tkftest::ReadPng(r.dir / ("s" + std::to_string(k) + ".png")));
        Spot b = find_hero(tkftest::ReadPng(r.dir / ("e" + std::to_string(k) + ".png")));
        ASSERT_GE(a.x, 0) << "walk " << k;
        ASSERT_GE(b.x, 0) << "walk " << k;
        EXPECT_GT(b.x - a.x, 0) << "walk " << k;
        EXPECT_GT(b.y - a.y, 0) << "walk " << k;
        walked += std::abs(b.x - a.x) + std::abs(b.y - a.y);
    }
    const double cells = walked / L::kCellSize;
    const double seconds = kWalks * kWalkMs / 1000.0;
    const double expected = seconds * 1000 / (L::kPassMs * (L::LevelTable(1).heroPeriod + 1));  // 106
    EXPECT_NEAR(cells, expected, 2.0);
    EXPECT_NEAR(cells / seconds, 10.0, 0.5);  // about ten cells a second
}

// Stand-alone: the menu at once; Options, level 36 and five lives, OK: a new
// game in maze 4 with five life icons. The turtles then take all five lives
// (a box each, the last the game over); Continue in the menu afterwards
// leaves the game paused, and so does switching away and back.
TEST_F(ScrvEndToEnd, StandAloneOptionsThenContinueAfterTheLastLifeStaysPaused) {
    const std::string options = "wait 800\nkey O\nwait 500\nkey End\nkey Tab\nkey End\nkey Tab\nkey Enter\nwait 500\n";
    const std::string script = options + "key C\nwait 300\nshot new.png\nkey Left\n" +
                               repeat("wait 2000\nkey Enter\n", 60) +
                               "key F2\nwait 500\nkey C\nwait 500\nshot a.png\nwait 1000\nshot b.png\n"
                               "key Alt+F4\nwait 300\n";
    RunResult r = run_game(base / "standalone", "series=0", script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"dialog.show", {{"id", "453"}}},
                          {"dialog.show", {{"id", "500"}}},
                          {"dialog.end", {{"id", "500"}, {"result", "365"}}},
                          {"dialog.end", {{"id", "453"}, {"result", "454"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << i << "\n" << t.Text();
    EXPECT_EQ(t.Find("sound.start"), t.Find("sound.start", {}, at[0]));  // nothing before the menu
    EXPECT_EQ(t.Count("dialog.show", {{"id", "333"}}), 5u) << t.Text();
    EXPECT_EQ(t.SoundStarts("SORRY2.WAV"), 5);
    EXPECT_EQ(t.SoundStarts("TAPS.WAV"), 1);
    EXPECT_EQ(t.Count("dialog.end", {{"id", "453"}, {"result", "454"}}), 2u);

    Image fresh = tkftest::ReadPng(r.dir / "new.png");
    RunResult sa = run_game(base / "sa", "series=0", "wait 300\nshot maze1.png\nkey Alt+F4\nwait 300\n");
    Image maze1 = tkftest::ReadPng(sa.dir / "maze1.png");
    ASSERT_EQ(fresh.width, 640);
    EXPECT_TRUE(shows_maze4(fresh, maze1));
    EXPECT_EQ(life_icons(fresh), 5);
    // Paused: a second later the screen is the same.
    EXPECT_EQ(r.File("a.png"), r.File("b.png"));
    EXPECT_FALSE(r.File("a.png").empty());
    ASSERT_EQ(t.Results().size(), 1u);
}

// Enter in the options dialog is OK only while the OK button has the focus:
// on the level's bar it cancels, and Continue plays on in maze 1.
TEST_F(ScrvEndToEnd, EnterOnABarCancelsTheOptions) {
    RunResult r = run_game(base / "enter", "series=0",
                           "wait 800\nkey O\nwait 500\nkey End\nkey Enter\nwait 500\nkey C\nwait 300\n"
                           "shot after.png\nkey Alt+F4\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_TRUE(r.trace.Contains("dialog.end", {{"id", "500"}, {"result", "0"}})) << r.trace.Text();
    RunResult sa = run_game(base / "sa", "series=0", "wait 300\nshot maze1.png\nkey Alt+F4\nwait 300\n");
    Image after = tkftest::ReadPng(r.dir / "after.png"), maze1 = tkftest::ReadPng(sa.dir / "maze1.png");
    ASSERT_EQ(after.width, 640);
    EXPECT_FALSE(shows_maze4(after, maze1));
    EXPECT_EQ(life_icons(after), 3);
}

// A close that comes while a modal loop runs (the menu before the game, the
// rules scroll inside the game loop) waits until that loop is over: the
// game ends once and leaves no window (game_host shows it twice).
TEST_F(ScrvEndToEnd, CloseDuringAModalLoopEndsTheGameOnceAfterIt) {
    const tkftest::CloseDuringModal cases[] = {
        {"menu_posted", "series=0 close=500", "453", "wait 1500\n", "wait 1500\n"},
        {"rules_posted", "series=1 close=1000", "900", "wait 500\nkey F1\nwait 1500\n", "wait 1500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, tkftest::CloseDuringModalArgs(c), tkftest::CloseDuringModalScript(c));
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(tkftest::CheckClosedOnceAfterModal(r.trace, c, "TKFSCRV", "Varnex Games -- Scurvel"), "")
            << r.trace.Text();
    }
}

// From TOSKFENK's main menu through the zoom map's Scurv-El spot into the
// game (its menu at once), Quit, and the map again.
TEST_F(ScrvEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {158, 266};  // the zoom map's Scurv-El
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key C\nwait 1500\n"
                                                                              "key F2\nwait 500\n"
                                                                              "key Q\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 125, "TKFSCRV", "RunScurvel", "Varnex Games -- Scurvel",
                                             {{"dialog.show", {{"id", "453"}}}, {"dialog.end", {{"id", "453"}, {"result", "455"}}}}),
              "")
        << t.Text();
}

}  // namespace

namespace {

// A joystick whose rest is at the end of its axes (0, 0, read when the game
// captures it) steers only when pushed: its travel is read in signed
// arithmetic (unsigned, rest - 10000 wraps and "left" would be asked for
// all the time). At rest the hero stays on his start cell (18, 14); pushed
// down he walks to the wall below row 16.
TEST_F(ScrvEndToEnd, AJoystickRestingAtTheEndOfItsAxesSteersOnlyWhenPushed) {
    const std::string script =
        "joy 0 0 0\nwait 1000\nshot rest.png\njoy 0 30000 0\nwait 1000\nshot down.png\nkey Alt+F4\nwait 300\n";
    RunResult r = run_game(base / "joy", "series=1 skill=0", script);
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    Spot rest = find_hero(tkftest::ReadPng(r.dir / "rest.png"));
    Spot down = find_hero(tkftest::ReadPng(r.dir / "down.png"));
    ASSERT_GE(rest.x, 0);
    ASSERT_GE(down.x, 0);
    // (The sprites facing up and down hold their coats a pixel apart.)
    EXPECT_NEAR(down.y - rest.y, L::CellY(16) - L::CellY(14), 2.0) << rest.y << " " << down.y;
    EXPECT_NEAR(rest.x, down.x, 2.0);
}

}  // namespace

// The circular breakout library end to end: the test front end game_host
// loads "tkfvrim.dll", the script plays headless on the virtual clock, and
// the trace shows the boxes, the sounds, the settings written and the
// result.
//
// The bounces are played from memory, so the trace names them by their
// length: the brick's is the only 120 ms wave.
//
// To keep a ball up the test plays like a player: it runs the script so far
// with a screenshot at its end, finds the ball on the picture, turns the
// paddle under it, and runs again with those keys added. The same script
// gives the same run, so each run replays the game so far exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "breakout.h"
#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "vrimlayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

constexpr double kPi = 3.14159265358979323846;
const char kBrickWave[] = "120";  // ms
const char kGameDir[] = "D:\\TOSKFENK\\vrim";
const char kTitle[] = "Varnex Games -- Vrim";

RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script, const std::string& ini = "") {
    return tkftest::RunGameHost(dir, "tkfvrim.dll", "RunVrim", kGameDir, args, script, ini);
}

size_t brick_hits(const Trace& t) { return t.Count("sound.start", {{"length", kBrickWave}}); }

const tkftest::Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

// The ball's fill colour: where the held ball lies at the start of a
// series game (the paddle at 29), inside its body, off its highlight.
uint32_t ball_colour(const Image& im) {
    vrim::CBreakoutGame g;
    g.ReadSettings(vrim::SeriesSettings(1));
    g.StartGame();
    CVector b = g.BallPosition();
    return im.At(int(b.x) + 14, int(b.y) + 14);
}

// The ball's centre inside the ring, from the pixels of its colour; false
// when it is not in sight.
bool find_ball(const Image& im, uint32_t colour, double& x, double& y) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int py = 239 - 190; py <= 239 + 190; ++py)
        for (int px = 319 - 190; px <= 319 + 190; ++px)
            if (std::hypot(px - 319, py - 239) < 190 && im.At(px, py) == colour) {
                sx += px;
                sy += py;
                ++n;
            }
    if (n < 20) return false;
    x = sx / n;
    y = sy / n;
    return true;
}

// The keys that turn the paddle from `from` to `to` the short way round.
std::string turn_keys(int from, int to) {
    int d = ((to - from) % vrim::kPaddleCels + vrim::kPaddleCels) % vrim::kPaddleCels;
    if (d > vrim::kPaddleCels / 2) d -= vrim::kPaddleCels;
    std::string keys;
    for (int i = 0; i < std::abs(d); ++i) keys += d > 0 ? "key Right\n" : "key Left\n";
    return keys;
}

// The paddle position whose middle lies at the angle (radians clockwise
// from up) of a series game's 90 degree paddle.
int paddle_under(double angle) {
    double p = (angle - vrim::PaddleArc(2) / 2) / vrim::kPaddleStep;
    return ((int)std::lround(p) % vrim::kPaddleCels + vrim::kPaddleCels) % vrim::kPaddleCels;
}

struct Played {
    std::string script;
    size_t bricks = 0;  // brick hits by the last probe
    bool lost = false;
};

// A series game served at once, the paddle kept under the ball until
// `bricks` bricks have broken, then turned away from it until it is lost.
Played keep_up(const fs::path& dir, size_t bricks) {
    Played p;
    p.script = "wait 500\nkey Space\n";
    int paddle = 29;
    uint32_t colour = 0;
    for (int step = 0; step < 400; ++step) {
        RunResult probe = run_game(dir, "series=1", p.script + "shot probe.png\nkey Alt+Q\nwait 300\n");
        if (probe.trace.SoundStarts("TOILET.WAV") > 0) {
            p.lost = true;
            return p;
        }
        p.bricks = brick_hits(probe.trace);
        Image im = tkftest::ReadPng(probe.dir / "probe.png");
        if (im.width < 640) {
            ADD_FAILURE() << "no screenshot\n" << probe.trace.Text();
            return p;
        }
        if (step == 0) {
            RunResult start = run_game(dir / "start", "series=1", "wait 400\nshot start.png\nkey Alt+Q\nwait 300\n");
            colour = ball_colour(tkftest::ReadPng(start.dir / "start.png"));
        }
        double x, y;
        if (find_ball(im, colour, x, y)) {
            double angle = std::atan2(x - 319, -(y - 239));
            if (p.bricks >= bricks) angle += kPi;  // away from it now
            int want = paddle_under(angle);
            p.script += turn_keys(paddle, want);
            paddle = want;
        }
        p.script += "wait 250\n";
    }
    return p;
}

struct VrimEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

// A served ball left alone in the board game: after three clicks on the
// aunt (each draws from the generator the serve draws from too) its path
// soon leads into the hole. One ball: the flush, then "so sorry", the box,
// and the game closes itself with the score.
TEST_F(VrimEndToEnd, SeriesServeLeftAloneIsLostAndPostsTheScore) {
    RunResult r = run_game(base / "alone", "series=1",
                           "wait 500\nclick 60 400\nwait 100\nclick 60 400\nwait 100\nclick 60 400\nwait 100\n"
                           "key Space\nwait 20000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"sound.start", {{"file", ".\\SOUND\\TOILET.WAV"}}},
                          {"dialog.show", {{"id", "201"}}},
                          {"dialog.end", {{"id", "201"}}},
                          {"parentnotify", {{"result", "0"}}}});
    EXPECT_NE(at[3], Trace::npos) << t.Text();
    EXPECT_EQ(t.SoundStarts("SOSORRY.WAV"), 1);
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);  // "Game over."
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    size_t hits = brick_hits(t);
    EXPECT_GT(hits, 0u);
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lResult"), int(hits));
    }
}

// A ball kept up with the arrow keys breaks brick after brick; each hit
// scores one, and the score is what the game hands back when the ball is
// finally let go.
TEST_F(VrimEndToEnd, SeriesBallKeptUpWithTheKeysScoresEachBrick) {
    Played p = keep_up(base / "probe", 12);
    ASSERT_TRUE(p.lost) << p.script;
    ASSERT_GE(p.bricks, 12u);
    RunResult r = run_game(base / "kept", "series=1", p.script + "wait 3000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    size_t hits = brick_hits(t);
    EXPECT_GE(hits, 12u);
    EXPECT_GE(t.Count("sound.start", {{"length", "100"}}), 3u) << "the paddle's bounce";
    EXPECT_EQ(t.SoundStarts("TOILET.WAV"), 1);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lResult"), int(hits));
    }
}

// Stand-alone the menu opens at once. Its Options: the balls' bar paged
// down by a click left of its thumb, "Breakout" marked, then OK or Cancel.
// OK writes the five keys and leaves Gravity alone; Cancel writes nothing.
TEST_F(VrimEndToEnd, StandAloneOptionsWriteOnOkOnly) {
    const std::string ini = "[Vrim]\nGravity=7\nNumberOfBalls=5\n";
    struct Case {
        const char* name;
        const char* button;  // OK or Cancel, on the scroll
        bool written;
    };
    for (const Case& c : {Case{"ok", "click 380 195\n", true}, Case{"cancel", "click 390 222\n", false}}) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, "series=0",
                               std::string("wait 500\nkey O\nwait 500\nclick 262 199\nwait 200\nclick 370 280\nwait 200\n") +
                                   c.button + "wait 500\nkey Alt+Q\nwait 500\n",
                               ini);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        auto at = t.Sequence({{"dialog.show", {{"id", "453"}}}, {"dialog.show", {{"id", "100"}}}, {"dialog.end", {{"id", "100"}}}});
        EXPECT_NE(at[2], Trace::npos) << t.Text();
        EXPECT_EQ(t.Contains("file.write"), c.written) << t.Text();
        std::string written = r.File("TOSKFENK.INI");
        if (c.written) {
            for (const char* line : {"NumberOfBalls=3", "StartingLevel=6", "BallSpeed=6", "PaddleSize=2", "OutterWall=1", "Gravity=7"})
                EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
        } else {
            EXPECT_EQ(written, ini);
        }
        EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
        if (const tkftest::Event* e = only_result(t)) {
            EXPECT_EQ(e->Int("lResult"), 0);
        }
    }
}

// The paddle turned from 29 to position 13 four ways: by the keys, by the
// mouse (steering on, the cursor moved right of the centre three times:
// 100 / 32 and one more, again, then 200 / 32 and one more), by the
// joystick pulled down (the script's stick rests at 0, 0 when the game
// captures it). The ball is held on the paddle, so every way ends on the
// same screen.
TEST_F(VrimEndToEnd, MouseJoystickAndRepaintLeaveThePaddleWhereTheKeysPutIt) {
    const std::string start = "wait 500\nkey N\nwait 800\n";
    std::string keys;
    for (int i = 0; i < 15; ++i) keys += "key Right\n";
    keys += "wait 300\n";
    struct Case {
        const char* name;
        std::string moves;
    };
    const Case cases[] = {
        {"keys", keys},
        {"mouse", "rclick 320 240\nwait 100\nmove 420 240\nwait 100\nmove 420 240\nwait 100\nmove 520 240\nwait 300\n"},
        {"joystick", "joy 0 65535 0\nwait 300\njoy 0 0 0\nwait 300\n"},
    };
    std::string first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, "series=0 music=0", start + c.moves + "shot paddle.png\nkey Alt+Q\nwait 300\n");
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(r.trace.Count("sound.start", {{"length", "100"}}), 0u) << "served";
        std::string shot = r.File("paddle.png");
        ASSERT_FALSE(shot.empty());
        if (first.empty())
            first = shot;
        else
            EXPECT_TRUE(shot == first) << "the screen differs from the keys' one";
    }
    // The joystick's button serves the held ball, which meets the paddle.
    RunResult r = run_game(base / "button", "series=0 music=0", start + "joy 0 0 1\nwait 500\nkey Alt+Q\nwait 300\n");
    EXPECT_GE(r.trace.Count("sound.start", {{"length", "100"}}), 1u) << r.trace.Text();
}

// Without the last level's picture (it brings the palette) the game cannot
// start: "Fatal Error!", and the parent still hears the end, once; in the
// board game no game was started.
TEST_F(VrimEndToEnd, MissingLevelArtIsFatalAndTheParentStillHearsTheEnd) {
    for (const char* args : {"series=1", "series=0"}) {
        SCOPED_TRACE(args);
        std::string name = std::string("fatal_") + args[7];
        tkftest::DiscCopy disc(base / (name + "_disc"), {"TOSKFENK/vrim"});
        disc.Remove("TOSKFENK/vrim/ART/VRIM6.BMP");
        tkftest::Run run = tkftest::GameHostRun("C:\\BIN\\tkfvrim.dll", "RunVrim", "E:\\TOSKFENK\\vrim", args);
        run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'E', disc.Root()}};
        run.script = "wait 500\nkey Space\nwait 500\n";
        RunResult r = tkftest::RunHeadless(base / name, run);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        auto at = t.Sequence({{"msgbox", {{"caption", "Fatal Error!"}}}, {"parentnotify", {{"result", "0"}}}});
        EXPECT_NE(at[1], Trace::npos) << t.Text();
        EXPECT_EQ(t.Count("parentnotify"), 1u);
        EXPECT_EQ(t.Count("dialog.show"), 0u) << t.Text();
        EXPECT_EQ(t.Count("sound.start"), 0u) << t.Text();
    }
}

// A close while the menu or the rules scroll is up waits until it is over:
// the game ends once, after it, and game_host goes on to a second showing.
TEST_F(VrimEndToEnd, CloseDuringAModalLoopEndsTheGameOnceAfterIt) {
    const tkftest::CloseDuringModal cases[] = {
        {"menu_posted", "series=0 close=500", "453", "wait 1500\n", "wait 1500\n"},
        {"rules_posted", "series=1 close=1000", "900", "wait 500\nkey F1\nwait 1500\n", "wait 1500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, tkftest::CloseDuringModalArgs(c), tkftest::CloseDuringModalScript(c));
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(tkftest::CheckClosedOnceAfterModal(r.trace, c, "TKFVRIM", kTitle), "") << r.trace.Text();
    }
}

// From TOSKFENK's main menu through the zoom map's spot into the game, New
// Game from its menu, and Alt+F4 back to the map.
TEST_F(VrimEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {95, 277};  // the zoom map's Vrim
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"
                                                                              "wait 1500\n"
                                                                              "key Space\n"
                                                                              "wait 500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 119, "TKFVRIM", "RunVrim", kTitle,
                                             {{"dialog.show", {{"id", "453"}}},
                                              {"dialog.end", {{"id", "453"}, {"result", "457"}}}}),
              "")
        << t.Text();
}

}  // namespace

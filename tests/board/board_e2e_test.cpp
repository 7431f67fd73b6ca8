// The board game's window end to end: game_host loads "tkfmeta.dll" from
// the data tree's META folder with META current, as the launcher does, hands
// it a new game's record, and the script strikes the board's keys; the
// tests read the trace and the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

struct BoardRun {
    int status = -1;
    tkftest::Trace trace;
    fs::path dir;
    tkftest::Image shot(const std::string& name) const { return tkftest::ReadPng(dir / name); }
};

class Board : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;

    BoardRun run(const std::string& name, const std::string& script, std::vector<std::string> extra = {},
                 std::map<std::string, std::string> env = {}) {
        fs::path dir = scratch.Path() / name;
        tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META"});
        tkftest::Run r;
        r.program = tkftest::TestBinDir() / "game_host";
        r.args = {"lib=tkfmeta.dll", "entry=RunMeta", "kind=board", "dir=D:\\TOSKFENK\\META", "record=new"};
        for (auto& a : extra) r.args.push_back(a);
        r.script = script;
        r.safetyStop = 5;
        r.drives = {{'C', dir}, {'D', dir / "disc"}};
        r.env = env;
        tkftest::RunResult res = tkftest::RunHeadless(dir, r);
        BoardRun b;
        b.status = res.status;
        b.trace = res.trace;
        b.dir = dir;
        return b;
    }
};

// The share of the map area's pixels (below the 24-pixel strip) at which
// `b` shows what `a` shows moved by (dx, dy): 1 when b is a scrolled by that.
double MatchShifted(const tkftest::Image& a, const tkftest::Image& b, int dx, int dy) {
    long same = 0, all = 0;
    for (int y = 24; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int ax = x + dx, ay = y + dy;
            if (ax < 0 || ax >= 640 || ay < 24 || ay >= 480) continue;
            ++all;
            same += a.At(ax, ay) == b.At(x, y);
        }
    return all ? double(same) / double(all) : 0.0;
}

using tkftest::DifferentPixels;

constexpr int kVisibleHeight = 480 - 24;

TEST_F(Board, ANewGameOpensCentredOnToskAtTheCastle) {
    BoardRun r = run("start", "wait 1000\nshot start.png\nkey Alt+F4\nwait 500\n", {"animations=0"});
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    size_t frame = r.trace.Find("window.create", {{"title", "Tosk 'n' Fenk"}});
    ASSERT_NE(frame, tkftest::Trace::npos) << r.trace.Text();
    EXPECT_EQ(r.trace[frame].Get("rect"), "0,0,640,480");
    tkftest::Image shot = r.shot("start.png");
    ASSERT_FALSE(shot.Empty());
    // Centred on Tosk: his 28 x 40 figure stands with its top-left corner in
    // the middle of the map area (the pixels left of him are the wall's).
    long figure = 0;
    for (int y = 24 + kVisibleHeight / 2; y < 24 + kVisibleHeight / 2 + 40; ++y)
        for (int x = 320; x < 348; ++x) figure += shot.At(x, y) != shot.At(300, y);
    EXPECT_GT(figure, 200) << "no hero in the middle of the map area";
}

TEST_F(Board, ArrowsScrollHalfAWindowAndTheHeroKeysCentreAgain) {
    BoardRun r = run("scroll",
                     "wait 1000\nshot start.png\nkey Right\nwait 300\nshot right.png\nkey Down\nwait 300\n"
                     "shot down.png\nkey T\nwait 300\nshot tosk.png\nkey Left\nwait 300\nkey F\nwait 300\n"
                     "shot fenk.png\nkey Alt+F4\nwait 500\n",
                     {"animations=0"});
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    tkftest::Image start = r.shot("start.png"), right = r.shot("right.png"), down = r.shot("down.png");
    // Right centres the window point (630, 264): 310 to the right, 12 down.
    EXPECT_GT(MatchShifted(start, right, 310, 12), 0.97);
    // Down centres (320, 470): 218 down.
    EXPECT_GT(MatchShifted(right, down, 0, 470 - 24 - kVisibleHeight / 2), 0.97);
    // Both heroes stand side by side at the Castle, the head of the hero list
    // (Fenk) on the left: T brings back the first picture, F centres
    // 2 x (14 + 1) pixels further left.
    EXPECT_EQ(DifferentPixels(start, r.shot("tosk.png")), 0);
    EXPECT_GT(MatchShifted(start, r.shot("fenk.png"), -30, 0), 0.97);
}

TEST_F(Board, AltF4EndsTheBoardOnceAndTheLibraryIsFreed) {
    BoardRun r = run("altf4", "wait 1000\nkey Alt+F4\nwait 500\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u) << r.trace.Text();
    std::vector<size_t> steps = r.trace.Sequence({{"parentnotify", {{"result", "-1"}}}, {"module.free", {}}});
    EXPECT_NE(steps.back(), tkftest::Trace::npos) << r.trace.Text();
}

TEST_F(Board, TheRulesStopTheSceneryUntilTheyClose) {
    BoardRun r = run("rules",
                     "wait 1000\nshot a.png\nwait 400\nshot b.png\nkey F1\nwait 3000\nshot c.png\nwait 1000\n"
                     "shot d.png\nkey Enter\nwait 1000\nshot e.png\nwait 400\nshot f.png\nkey Alt+F4\nwait 500\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_TRUE(r.trace.Contains("dialog.show", {{"id", "900"}})) << r.trace.Text();
    EXPECT_GT(DifferentPixels(r.shot("a.png"), r.shot("b.png")), 0) << "the scenery does not move";
    EXPECT_EQ(DifferentPixels(r.shot("c.png"), r.shot("d.png")), 0) << "the scenery moves behind the rules";
    EXPECT_GT(DifferentPixels(r.shot("e.png"), r.shot("f.png")), 0) << "the scenery stays still after the rules";
}

TEST_F(Board, WithLittleMemoryTheBoardDrawsTheSame) {
    const char* script = "wait 1000\nshot start.png\nkey Alt+F4\nwait 500\n";
    BoardRun normal = run("normal", script, {"animations=0"});
    BoardRun low = run("low", script, {"animations=0"}, {{"TKF_LOWMEM", "1"}});
    ASSERT_EQ(low.status, 0) << low.trace.Text();
    EXPECT_EQ(DifferentPixels(normal.shot("start.png"), low.shot("start.png")), 0);
}

TEST_F(Board, LoadedAgainTheBoardOpensAsTheFirstTime) {
    BoardRun r = run("twice", "wait 1000\nshot one.png\nkey Alt+F4\nwait 1500\nshot two.png\nkey Alt+F4\nwait 500\n",
                     {"animations=0", "showings=2"});
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "-1"}}), 2u) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("module.free"), 2u);
    EXPECT_EQ(DifferentPixels(r.shot("one.png"), r.shot("two.png")), 0);
}

TEST_F(Board, WithoutItsMapTheBoardClosesItself) {
    fs::path dir = scratch.Path() / "nomap";
    tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META"});
    disc.Remove("TOSKFENK/META/META.GTL");
    tkftest::Run r;
    r.program = tkftest::TestBinDir() / "game_host";
    r.args = {"lib=tkfmeta.dll", "entry=RunMeta", "kind=board", "dir=D:\\TOSKFENK\\META", "record=new"};
    r.script = "wait 1000\nkey Enter\nwait 1000\n";
    r.safetyStop = 5;
    r.drives = {{'C', dir}, {'D', dir / "disc"}};
    tkftest::RunResult res = tkftest::RunHeadless(dir, r);
    ASSERT_EQ(res.status, 0) << res.trace.Text();
    EXPECT_TRUE(res.trace.Contains("msgbox")) << res.trace.Text();
    EXPECT_EQ(res.trace.Count("parentnotify", {{"result", "-1"}}), 1u) << res.trace.Text();
}

}  // namespace

// The first click of Tosk's turn spins; a click on the road stop below left
// of the Castle then walks him there, his moves go down and the view holds.
TEST_F(Board, TheFirstClickSpinsAndAClickOnANodeWalksThere) {
    BoardRun r = run("walk",
                     "wait 1000\nshot start.png\nclick 500 400\nwait 6000\nshot spun.png\nclick 279 327\n"
                     "wait 3000\nshot walked.png\nkey Alt+F4\nwait 500\n",
                     {"animations=0"});
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.SoundStarts("spinner.wav"), 1) << r.trace.Text();
    EXPECT_TRUE(r.trace.Contains("sound.stop", {{"reason", "stop"}})) << r.trace.Text();
    tkftest::Image start = r.shot("start.png"), spun = r.shot("spun.png"), walked = r.shot("walked.png");
    auto strip = [](const tkftest::Image& a, const tkftest::Image& b) {
        long n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 100; x < 150; ++x) n += a.At(x, y) != b.At(x, y);
        return n;
    };
    EXPECT_GT(strip(start, spun), 0) << "the moves left did not change";
    EXPECT_GT(strip(spun, walked), 0) << "the moves left did not drop";
    EXPECT_GT(DifferentPixels(spun, walked), 0);
}

// A close that comes while the wheels turn ends the spin and then the board,
// once: the spinner's sound stops and the front end gets its result.
TEST_F(Board, ACloseDuringTheSpinEndsItAndTheBoardOnce) {
    BoardRun r = run("spinclose", "wait 1000\nclick 500 400\nwait 5000\n", {"animations=0", "close=2000"});
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.SoundStarts("spinner.wav"), 1) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u) << r.trace.Text();
    std::vector<size_t> steps = r.trace.Sequence({{"sound.stop", {{"reason", "stop"}}}, {"parentnotify", {}}});
    EXPECT_NE(steps.back(), tkftest::Trace::npos) << r.trace.Text();
}

// The archery library end to end: the test front end game_host loads
// "tkfflmr.dll", a script plays headless on the virtual clock with a fixed
// seed, and the trace shows the boxes, the sounds, the settings written and
// the result.
//
// The player of these scripts sweeps the archer up and down the column with
// the arrow keys; the one who wins also shoots at every step. The same
// script and seed give the same game; which pace of sweep wins with one
// life depends on the game's timing, so the winner tries a few paces.
#include <gtest/gtest.h>

#include <string>

#include "disc.h"
#include "flmrlayout.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

const char kTitle[] = "Varnex Games -- Fletchmoor";
const char kGameDir[] = "D:\\TOSKFENK\\flmr";

RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script,
                   const std::string& ini = "") {
    return tkftest::RunGameHost(dir, "tkfflmr.dll", "RunFlmr", kGameDir, args, script, ini);
}

// The archer walks the column in 8 px steps, turning at its ends, one step
// every stepMs for totalMs; with `fire` it shoots before every step. Escape
// now and then closes a box that comes meanwhile (it does nothing in play).
std::string sweep(int stepMs, int totalMs, bool fire) {
    std::string s = "wait 500\n";
    int y = flmr::kArcherStart.y, dir = 1;
    for (int t = 0; t < totalMs; t += stepMs) {
        if (fire) s += "key Space\n";
        s += dir > 0 ? "key Down\n" : "key Up\n";
        y += 8 * dir;
        if (y >= 400 || y <= 30) dir = -dir;
        if (!fire && t % 2000 < stepMs) s += "key Escape\n";
        s += "wait " + std::to_string(stepMs) + "\n";
    }
    return s;
}

// The one result game_host wrote; null (and a failure) when there is not
// exactly one.
const tkftest::Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

struct FlmrEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(FlmrEndToEnd, SeriesGameClearedWaveEndsWithResultOne) {
    // One life: a sweep at some pace clears the wave before a bolt finds the
    // archer. The first pace of these that wins is the game looked at.
    RunResult r;
    for (int pace = 80; pace <= 200; pace += 10) {
        r = run_game(base / ("won" + std::to_string(pace)), "series=1 skill=0", sweep(pace, 200000, true));
        if (r.trace.SoundStarts("WINWAVE.WAV") > 0) break;
    }
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    // No menu in the series: the formation stands until the first key.
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);
    auto at = t.Sequence({{"sound.start", {{"file", ".\\SOUND\\WINWAVE.WAV"}}},
                          {"dialog.show", {{"id", "201"}}},
                          {"dialog.end", {{"id", "201"}}},
                          {"parentnotify", {{"result", "0"}}}});
    EXPECT_NE(at[3], Trace::npos) << t.Text();
    EXPECT_EQ(t.SoundStarts("GAMEOVER.WAV"), 0);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lResult"), 1);
    }
    // The effects from memory: arrows, bolts and falls at least.
    EXPECT_GE(t.Count("sound.start", {{"flags", "0x5"}}), 16u);
    // The tune loops inside its own length.
    EXPECT_TRUE(t.Contains("mci.play", {{"from", "0"}, {"to", "37680"}})) << t.Text();
}

TEST_F(FlmrEndToEnd, SeriesGameNeverShootingIsLostWithResultZero) {
    RunResult r = run_game(base / "lost", "series=1 skill=1", sweep(120, 120000, false));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"sound.start", {{"file", ".\\SOUND\\GAMEOVER.WAV"}}},
                          {"dialog.show", {{"id", "201"}}},
                          {"dialog.end", {{"id", "201"}}},
                          {"parentnotify", {{"result", "0"}}}});
    EXPECT_NE(at[3], Trace::npos) << t.Text();
    EXPECT_EQ(t.SoundStarts("WINWAVE.WAV"), 0);
    // One life in the series: one box, the last.
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);
    }
}

TEST_F(FlmrEndToEnd, StandAloneOpensTheMenuAtOnceAndAltQEnds) {
    const std::string script =
        "wait 500\nkey N\nwait 500\nkey Space\nwait 1500\nclick 20 10\nwait 500\nkey Up\nwait 1000\n"
        "key Space\nkey Alt+Q\nwait 500\n";  // closed while the arrow's effect plays
    RunResult r = run_game(base / "alone", "series=0", script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    ASSERT_TRUE(t.Contains("dialog.show", {{"id", "453"}})) << t.Text();
    EXPECT_LT(t[t.Find("dialog.show", {{"id", "453"}})].time, 100);
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "457"}}));
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("result"), 0);
        EXPECT_EQ(e->Int("lResult"), 0);
    }
    EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
    // The effect playing from the library's memory is stopped before the
    // library lets its resources go.
    auto at = t.Sequence({{"sound.start", {{"flags", "0x5"}}},
                          {"sound.stop", {{"reason", "stop"}}},
                          {"parentnotify", {}},
                          {"module.free", {{"name", "TKFFLMR"}}}});
    EXPECT_NE(at[3], Trace::npos) << t.Text();
}

// The front end's own close, met by the frame loop's pump, is kept for it:
// the front end ends (before it has heard the game's end, which game_host
// reports with its status 13), and the game's window closes with it, once.
TEST_F(FlmrEndToEnd, TheFrontEndsCloseDuringPlayIsKeptForIt) {
    RunResult r = run_game(base / "quit", "series=1 skill=1", "wait 500\nkey Space\nwait 700\nquit\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 13) << t.Text();
    EXPECT_TRUE(t.Contains("window.destroy", {{"title", "Game host"}})) << t.Text();
    EXPECT_TRUE(t.Contains("window.destroy", {{"title", kTitle}})) << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_TRUE(t.Contains("module.free", {{"name", "TKFFLMR"}}));
}

// Without the field the game cannot start: "Fatal Error!", then the parent
// hears the end once, and no game is started in the series.
TEST_F(FlmrEndToEnd, MissingFieldIsFatalAndTheParentHearsTheEndOnce) {
    for (const char* series : {"series=1", "series=0"}) {
        SCOPED_TRACE(series);
        RunResult r = run_game(base / (std::string("fatal_") + series[7]), std::string(series) + " dir=D:\\TOSKFENK",
                               "wait 500\n");
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        auto at = t.Sequence({{"msgbox", {{"caption", "Fatal Error!"}, {"text", "Could not find file"}}},
                              {"parentnotify", {{"result", "0"}}}});
        EXPECT_NE(at[1], Trace::npos) << t.Text();
        EXPECT_EQ(t.Count("parentnotify"), 1u);
        EXPECT_EQ(t.Count("msgbox"), 1u);
        EXPECT_EQ(t.Count("dialog.show"), 0u);
        EXPECT_EQ(t.Count("sound.start"), 0u);
    }
}

// The options dialog from the menu: a click on each bar's arrows changes its
// value; OK writes the four keys, the enemies per wave as read and a value
// out of range as its default; Defaults then Cancel writes nothing.
TEST_F(FlmrEndToEnd, OptionsWriteTheFourKeysOnOkOnly) {
    const std::string ini = "[Fletchmoor]\nGameSpeed=42\nArcherLevel=2\nNumberOfLives=3\nNumberOfBadGuys=7\n";
    // The dialog's bars on the screen: level, lives, speed (their right
    // and left arrows).
    const std::string clicks =
        "click 415 298\nwait 200\n"  // speed 4 -> 5
        "click 342 207\nwait 200\n"  // level 2 -> 3
        "click 238 249\nwait 200\n";  // lives 3 -> 2
    RunResult ok = run_game(base / "ok", "series=0", "wait 500\nkey O\nwait 500\n" + clicks +
                                                         "click 393 191\nwait 500\nkey Q\nwait 500\n",
                            ini);
    EXPECT_EQ(ok.status, 0) << ok.trace.Text();
    EXPECT_TRUE(ok.trace.Contains("dialog.end", {{"id", "100"}, {"result", "1"}})) << ok.trace.Text();
    const std::string written = ok.File("TOSKFENK.INI");
    EXPECT_NE(written.find("GameSpeed=5"), std::string::npos) << written;
    EXPECT_NE(written.find("ArcherLevel=3"), std::string::npos) << written;
    EXPECT_NE(written.find("NumberOfLives=2"), std::string::npos) << written;
    EXPECT_NE(written.find("NumberOfBadGuys=7"), std::string::npos) << written;

    RunResult cancel = run_game(base / "cancel", "series=0",
                                "wait 500\nkey O\nwait 500\n" + clicks +
                                    "click 393 250\nwait 300\nclick 393 220\nwait 500\n"  // Defaults, Cancel
                                    "key Q\nwait 500\n",
                                ini);
    EXPECT_EQ(cancel.status, 0) << cancel.trace.Text();
    EXPECT_TRUE(cancel.trace.Contains("dialog.end", {{"id", "100"}, {"result", "2"}})) << cancel.trace.Text();
    EXPECT_EQ(cancel.File("TOSKFENK.INI"), ini);
    EXPECT_EQ(cancel.trace.Count("file.write"), 0u) << cancel.trace.Text();
}

// A close that comes while one of the game's modal loops runs waits until
// the loop is over: the game ends once and the front end goes on.
TEST_F(FlmrEndToEnd, CloseDuringAModalLoopEndsTheGameOnceAfterIt) {
    const tkftest::CloseDuringModal cases[] = {
        {"menu_posted", "series=0 close=500", "453", "wait 1500\n", "wait 1500\n"},
        {"rules_posted", "series=1 close=1000", "900", "wait 500\nkey F1\nwait 1500\n", "wait 1500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, tkftest::CloseDuringModalArgs(c), tkftest::CloseDuringModalScript(c));
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(tkftest::CheckClosedOnceAfterModal(r.trace, c, "TKFFLMR", kTitle), "") << r.trace.Text();
    }
}

// The game-over box comes from inside a frame of the frame loop: a close
// posted while it is up waits for it, and the window closes once the frame
// has unwound.
TEST_F(FlmrEndToEnd, CloseDuringTheBoxInsideAFrameWaitsForIt) {
    const std::string moves = sweep(120, 120000, false);
    RunResult first = run_game(base / "first", "series=1 skill=1", moves);
    size_t started = first.trace.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
    size_t box = first.trace.Find("dialog.show", {{"id", "201"}});
    ASSERT_NE(started, Trace::npos) << first.trace.Text();
    ASSERT_NE(box, Trace::npos) << first.trace.Text();
    long when = first.trace[box].time - first.trace[started].time + 50;
    RunResult r = run_game(base / "boxed", "series=1 skill=1 close=" + std::to_string(when), moves);
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(tkftest::CheckCloseWaitedForDialog(r.trace, "201"), "") << r.trace.Text();
}

// Pixels of one colour of the screen inside a rectangle.
int count(const tkftest::Image& im, const LayoutRect& r, uint32_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += im.At(x, y) == colour;
    return n;
}

// What the player sees: at the start the archer in his column, the four
// bales and the whole first formation; a few seconds of shooting later,
// straw burnt out of the bales and archers fallen. (docs/flmr-start.png and
// docs/flmr-play.png are this run's pictures.)
TEST_F(FlmrEndToEnd, TheFieldShowsTheArcherTheBalesAndTheFormation) {
    const std::string play = sweep(120, 8400, true);
    RunResult r = run_game(base / "look", "series=1 skill=0 music=0",
                           "wait 500\nshot start.png\n" + play + "shot play.png\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Image start = tkftest::ReadPng(r.dir / "start.png");
    const tkftest::Image later = tkftest::ReadPng(r.dir / "play.png");
    ASSERT_EQ(start.width, 640);
    ASSERT_EQ(later.width, 640);
    // The figures' coats and the straw, as the field's palette shows them.
    const uint32_t kPlayerCoat = 0x339933, kEnemyCoat = 0x993333, kStraw = 0xFFCC66;
    const LayoutPoint a = flmr::kArcherStart;
    EXPECT_GT(count(start, {a.x, a.y, a.x + flmr::kArcherStrip.cel_w, a.y + flmr::kArcherStrip.cel_h}, kPlayerCoat), 200);
    int straw_start = 0, straw_later = 0;
    for (int b = 0; b < flmr::kBales; ++b) {
        SCOPED_TRACE(b);
        EXPECT_GT(count(start, flmr::BaleRect(b), kStraw), 1200);
        straw_start += count(start, flmr::BaleRect(b), kStraw);
        straw_later += count(later, flmr::BaleRect(b), kStraw);
    }
    EXPECT_LT(straw_later, straw_start - 200);
    const LayoutRect formation = {300, 40, 640, 464};
    const int coats_start = count(start, formation, kEnemyCoat);
    EXPECT_GT(coats_start, 16 * 300);
    EXPECT_LT(count(later, formation, kEnemyCoat), coats_start - 300);
}

// The joystick steers from where it rested when the game took it (the
// scripted one rests at 0, 0 until its first line): pushed down the archer
// walks down the column to its foot, and the first button shoots.
TEST_F(FlmrEndToEnd, TheJoystickMovesTheArcherAndItsButtonShoots) {
    RunResult r = run_game(base / "joy", "series=1 skill=0 music=0",
                           "wait 500\njoy 0 40000 0\nwait 600\njoy 0 0 0\nwait 100\njoy 0 0 1\nwait 100\n"
                           "joy 0 0 0\nshot joy.png\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Image im = tkftest::ReadPng(r.dir / "joy.png");
    ASSERT_EQ(im.width, 640);
    const int foot = flmr::kArcherBottom - flmr::kArcherStrip.cel_h;
    const LayoutPoint a = flmr::kArcherStart;
    EXPECT_GT(count(im, {a.x, foot, a.x + flmr::kArcherStrip.cel_w, flmr::kArcherBottom}, 0x339933), 200);
    EXPECT_EQ(count(im, {a.x, a.y, a.x + flmr::kArcherStrip.cel_w, a.y + flmr::kArcherStrip.cel_h}, 0x339933), 0);
    // The arrow's effect (a quarter of a second), from the library's memory
    // (held down, the button shoots again once the arrow is clear).
    EXPECT_GE(r.trace.Count("sound.start", {{"flags", "0x5"}, {"length", "250"}}), 1u) << r.trace.Text();
}

// From TOSKFENK's main menu through the zoom map's spot into the game, New
// Game, Alt+F4, and the map comes back.
TEST_F(FlmrEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {43, 253};  // the zoom map's Fletchmoor
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"  // New Game from the menu
                                                                              "wait 1500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 111, "TKFFLMR", "RunFlmr", kTitle,
                                             {{"dialog.show", {{"id", "453"}}},
                                              {"dialog.end", {{"id", "453"}, {"result", "457"}}}}),
              "")
        << t.Text();
}

}  // namespace

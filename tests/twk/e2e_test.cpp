// The whack-the-animal library end to end: the test front end game_host
// loads "tkftwk.dll", the script plays whole games headless with a fixed
// seed, and the trace shows the boxes, the sounds and the result.
//
// The script cannot know where the beavers will come up, so the test plays
// like a player: it runs the script so far with a screenshot at its end,
// sees which holes have a beaver up (the hole no longer looks as the lake
// picture has it), strikes those, and runs again a second later with those
// strikes added. The same script gives the same run, so each run replays the
// game so far exactly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "disc.h"
#include "discbmp.h"
#include "run.h"
#include "screenshot.h"
#include "twklayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

const fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "twk";
const char kTitle[] = "Varnex Games - Thwackaroo";
// Where the mouse waits while a screenshot is taken: below the play area,
// so the mallet is put away.
const char kPark[] = "move 320 470\n";

RunResult run_game(const fs::path& dir, std::vector<std::string> args, const std::string& script) {
    fs::remove_all(dir);
    tkftest::Run run;
    run.program = tkftest::TestBinDir() / "game_host";
    run.args = {"lib=C:\\BIN\\tkftwk.dll", "entry=RunTWK", "dir=D:\\TOSKFENK\\twk"};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.script = script;
    return tkftest::RunHeadless(dir, run);
}

// The sizes of the wave resources the library embeds: a whack played from
// memory is traced with its size, so the sizes tell hits from misses.
std::set<std::string> resource_sizes(const std::vector<const char*>& names) {
    std::set<std::string> sizes;
    const fs::path dir = tkftest::ProgramDir().parent_path() / "resart" / "tkftwk";
    for (const char* n : names) sizes.insert(std::to_string(fs::file_size(dir / (std::string(n) + ".wav"))));
    return sizes;
}
const std::set<std::string>& hit_sizes() {
    static const std::set<std::string> s = resource_sizes({"owone", "owtwo", "owthree", "owfour", "owfive", "owsix",
                                                           "owseven", "oweight", "ownine", "owten", "oweleven"});
    return s;
}
const std::set<std::string>& miss_sizes() {
    static const std::set<std::string> s = resource_sizes({"missone", "misstwo", "missthree"});
    return s;
}

int memory_sounds(const Trace& t, const std::set<std::string>& sizes) {
    int n = 0;
    for (const tkftest::Event* e : t.All("sound.start"))
        if (e->Has("memory") && sizes.count(e->Get("memory"))) ++n;
    return n;
}

// The lake picture in screen colours.
const dg::DecodedBmp& lake() {
    static const dg::DecodedBmp bmp = tkftest::DiscBmp(kGameDir, ".\\ART\\TWK.BMP");
    return bmp;
}

// A hole whose pixels differ from the lake in more than a fifth of its
// rectangle has a beaver up.
bool beaver_up(const Image& im, int n) {
    const LayoutRect& r = twk::kHoleRect[n];
    int differ = 0, all = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const dg::Rgb& c = lake().palette[lake().image.at(x, y)];
            uint32_t want = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
            differ += im.At(x, y) != want;
            ++all;
        }
    return differ * 5 > all;
}

struct Played {
    std::string script;  // the whole game up to the game-over box
    int strikes = 0;
    bool over = false;
};

// From `start` (the game under way), every second: look, strike every
// raised beaver, until the game-over box is up.
Played play(const fs::path& dir, const std::vector<std::string>& args, const std::string& start) {
    Played p;
    p.script = start;
    for (int step = 0; step < 80; ++step) {
        p.script += "wait 1000\n" + std::string(kPark) + "shot probe.png\n";
        RunResult probe = run_game(dir, args, p.script + "key Alt+F4\nwait 300\n");
        if (probe.trace.Contains("dialog.show", {{"id", "333"}})) {
            p.over = true;
            return p;
        }
        Image im = tkftest::ReadPng(probe.dir / "probe.png");
        if (im.width < 640) {
            ADD_FAILURE() << "no screenshot\n" << probe.trace.Text();
            return p;
        }
        for (int n = 0; n < twk::kHoles; ++n) {
            if (!beaver_up(im, n)) continue;
            const LayoutRect& r = twk::kHoleRect[n];
            p.script += "click " + std::to_string(r.CenterX()) + " " + std::to_string(r.CenterY()) + "\n";
            ++p.strikes;
        }
    }
    return p;
}

const tkftest::Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

struct TwkEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(TwkEndToEnd, TheWhacksAndMissesAreToldApartBySize) {
    ASSERT_EQ(hit_sizes().size(), 11u);
    ASSERT_EQ(miss_sizes().size(), 3u);
    for (const std::string& s : miss_sizes()) EXPECT_EQ(hit_sizes().count(s), 0u) << s;
}

// In the board game at skill 0 the beavers wait for the first click; then
// every beaver seen is struck, and after 30 seconds the buzzer and the box
// end the game, whose window closes by itself with the hits as the result.
TEST_F(TwkEndToEnd, SeriesGameScoresTheHitsAndClosesAfterTheBox) {
    const std::vector<std::string> args = {"series=1", "skill=0"};
    // Before the first click nothing comes up.
    RunResult idle = run_game(base / "idle", args, "wait 4000\n" + std::string(kPark) + "shot idle.png\nkey Alt+F4\nwait 300\n");
    Image still = tkftest::ReadPng(idle.dir / "idle.png");
    ASSERT_EQ(still.width, 640);
    for (int n = 0; n < twk::kHoles; ++n) EXPECT_FALSE(beaver_up(still, n)) << n;
    EXPECT_EQ(idle.trace.Count("dialog.show", {{"id", "453"}}), 0u);  // no menu in the series
    // F2 opens it; New Game and Options are not offered there.
    RunResult menu = run_game(base / "menu", args, "wait 500\nkey F2\nwait 300\nkey N\nkey O\nwait 300\nkey C\nwait 300\nkey Alt+F4\nwait 300\n");
    EXPECT_TRUE(menu.trace.Contains("dialog.end", {{"id", "453"}, {"result", "454"}})) << menu.trace.Text();
    EXPECT_EQ(menu.trace.Count("dialog.show", {{"id", "500"}}), 0u);

    Played p = play(base / "play", args, "wait 300\nclick 320 440\n");
    ASSERT_TRUE(p.over) << p.script;
    RunResult end = run_game(base / "end", args, p.script + "key Enter\nwait 500\n");
    const Trace& t = end.trace;
    EXPECT_EQ(end.status, 0) << t.Text();
    int hits = memory_sounds(t, hit_sizes());
    EXPECT_GE(hits, 5) << p.script;
    // Each strike was on a raised beaver; one that went down just before
    // the click is a miss.
    EXPECT_EQ(hits + memory_sounds(t, miss_sizes()), p.strikes);
    auto at = t.Sequence({{"sound.start", {{"file", ".\\SOUND\\BUZZER.WAV"}}},
                          {"dialog.show", {{"id", "333"}}},
                          {"dialog.end", {{"id", "333"}, {"result", "0"}}},
                          {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* r = only_result(t)) {
        EXPECT_EQ(r->Int("lResult"), hits);
    }
    EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
    // The tune runs past its loop's end and comes round to the loop's start.
    size_t tune = t.Find("mci.open", {{"type", "sequencer"}, {"element", ".\\SOUND\\TWAKKO.MID"}});
    ASSERT_NE(tune, Trace::npos) << t.Text();
    EXPECT_GE(t[tune].Int("length"), 30700);
    EXPECT_TRUE(t.Contains("mci.play", {{"from", "1480"}, {"to", "30700"}})) << t.Text();
}

// A right click also starts the beavers in the series.
TEST_F(TwkEndToEnd, ARightClickEndsTheWait) {
    const std::vector<std::string> args = {"series=1", "skill=2"};
    std::string script = "wait 300\nrclick 320 440\n";
    bool seen = false;
    for (int step = 0; step < 6 && !seen; ++step) {
        script += "wait 500\n" + std::string(kPark) + "shot probe.png\n";
        RunResult r = run_game(base / "r", args, script + "key Alt+F4\nwait 300\n");
        Image im = tkftest::ReadPng(r.dir / "probe.png");
        ASSERT_EQ(im.width, 640);
        for (int n = 0; n < twk::kHoles; ++n) seen = seen || beaver_up(im, n);
    }
    EXPECT_TRUE(seen);
}

// Stand-alone: the menu at once; its Options set a 15 s game (the game
// time's bar one step down), New Game plays it to the box, the game stays
// on the field, and Alt+F4 hands back the hits.
TEST_F(TwkEndToEnd, StandAloneFromTheMenuToAltF4) {
    const std::vector<std::string> args = {"series=0"};
    // The game time's bar: its left arrow lowers it one step.
    const std::string options = "wait 500\nkey O\nwait 500\nclick 258 261\nwait 300\nkey Enter\nwait 300\nkey N\nwait 300\n";
    Played p = play(base / "play", args, options);
    ASSERT_TRUE(p.over) << p.script;
    RunResult end = run_game(base / "end", args, p.script + "key Enter\nwait 2000\nkey Alt+F4\nwait 500\n");
    const Trace& t = end.trace;
    EXPECT_EQ(end.status, 0) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "500"}, {"result", "3001"}})) << t.Text();  // 1.5 s, 15 s
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "457"}}));
    // The game took 15 seconds (30 ticks) from New Game to the buzzer.
    size_t start = t.Find("dialog.end", {{"id", "453"}, {"result", "457"}});
    size_t buzz = t.Find("sound.start", {{"file", ".\\SOUND\\BUZZER.WAV"}});
    ASSERT_NE(buzz, Trace::npos);
    long secs = (t[buzz].time - t[start].time + 250) / 1000;
    EXPECT_EQ(secs, 15);
    int hits = memory_sounds(t, hit_sizes());
    EXPECT_GE(hits, 3) << p.script;
    // The box ended; the window stayed until Alt+F4.
    size_t box = t.Find("dialog.end", {{"id", "333"}});
    size_t notice = t.Find("parentnotify");
    ASSERT_NE(box, Trace::npos);
    ASSERT_NE(notice, Trace::npos);
    EXPECT_GE(t[notice].time - t[box].time, 2000);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    if (const tkftest::Event* r = only_result(t)) {
        EXPECT_EQ(r->Int("lResult"), hits);
    }
}

// The game time's bar three steps up from 30 s is "Unlimited": the game
// never ends by itself and the watch stays hidden; Enter with the focus on
// Cancel keeps what was set.
TEST_F(TwkEndToEnd, AnUnlimitedGameNeverEndsAndHidesTheWatch) {
    const std::string script =
        "wait 500\nkey O\nwait 500\nclick 383 261\nclick 383 261\nclick 383 261\nwait 300\nkey Enter\nwait 300\n"
        "key O\nwait 500\nkey Tab\nkey Enter\nwait 300\n"  // Cancel has the focus: nothing changes
        "key N\nwait 70000\n" + std::string(kPark) + "shot unlimited.png\nkey Alt+F4\nwait 500\n";
    RunResult r = run_game(base / "unlimited", {"series=0", "music=0"}, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "500"}, {"result", "3005"}})) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "500"}, {"result", "-1"}})) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "333"}}), 0u);
    EXPECT_EQ(t.Count("sound.start", {{"file", ".\\SOUND\\BUZZER.WAV"}}), 0u);
    Image im = tkftest::ReadPng(r.dir / "unlimited.png");
    ASSERT_EQ(im.width, 640);
    const LayoutPoint w = twk::kWatchAt;
    int differ = 0;
    for (int y = w.y; y < w.y + 55; ++y)
        for (int x = w.x; x < w.x + 70; ++x) {
            const dg::Rgb& c = lake().palette[lake().image.at(x, y)];
            differ += im.At(x, y) != ((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
        }
    EXPECT_EQ(differ, 0) << "the watch shows";
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);
    }
}

// The scenery answers a click with its sound, with the effects on only.
TEST_F(TwkEndToEnd, TheSceneryAnswersWithTheEffectsOn) {
    const std::string clicks =
        "wait 300\nclick 320 440\nclick 470 430\nwait 1500\nclick 300 170\nwait 2000\nclick 300 80\nwait 2000\n"
        "click 580 420\nwait 1500\nkey Alt+F4\nwait 300\n";
    RunResult on = run_game(base / "on", {"series=1", "music=0"}, clicks);
    RunResult off = run_game(base / "off", {"series=1", "music=0", "effects=0"}, clicks);
    for (const char* f : {".\\SOUND\\CUCKOO.WAV", ".\\SOUND\\LAKE.WAV", ".\\SOUND\\YODEL.WAV", ".\\SOUND\\BEE.WAV"}) {
        EXPECT_EQ(on.trace.Count("sound.start", {{"file", f}}), 1u) << f << "\n" << on.trace.Text();
        EXPECT_EQ(off.trace.Count("sound.start", {{"file", f}}), 0u) << f;
    }
    EXPECT_EQ(off.trace.Count("sound.start"), 0u) << off.trace.Text();
}

// F1 shows the rules with the clock stopped: 40 seconds of reading do not
// end a 30 s game, which ends 30 s of play after New Game. Alt+Q does
// nothing here; the menu's Quit closes the game, telling the parent once.
TEST_F(TwkEndToEnd, RulesStopTheClockAndQuitCloses) {
    RunResult r = run_game(base / "rules", {"series=0", "music=0"},
                           "wait 500\nkey N\nwait 1000\nkey F1\nwait 40000\nkey Escape\nwait 500\nkey Alt+Q\n"
                           "wait 31000\nkey Enter\nwait 500\nkey F2\nwait 500\nkey Q\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"dialog.end", {{"id", "453"}, {"result", "457"}}},
                          {"dialog.show", {{"id", "900"}}},
                          {"dialog.end", {{"id", "900"}}},
                          {"dialog.show", {{"id", "333"}}},
                          {"dialog.end", {{"id", "453"}, {"result", "455"}}},
                          {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < at.size(); ++i) ASSERT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "333"}}), 1u);
    long played = (t[at[3]].time - t[at[0]].time) - (t[at[2]].time - t[at[1]].time);
    EXPECT_NEAR(played, 30500, 600);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("window.destroy", {{"title", kTitle}}), 1u);
}

// Missing art stops nothing: without the lake (silently) or a beaver, the
// mallet or the watch (the sprite loader's own notice) the game still plays
// its whole series game and ends as always.
TEST_F(TwkEndToEnd, MissingArtStopsNothing) {
    struct Case {
        const char* file;
        size_t boxes;
    } cases[] = {{"TWK.BMP", 0}, {"BEAVER3.BMP", 1}, {"MALLET.BMP", 1}, {"WATCHES.BMP", 1}};
    for (const auto& [file, boxes] : cases) {
        SCOPED_TRACE(file);
        tkftest::DiscCopy disc(base / (std::string("data_") + file), {"TOSKFENK/twk"});
        disc.Remove(std::string("TOSKFENK/twk/ART/") + file);
        tkftest::Run run;
        run.program = tkftest::TestBinDir() / "game_host";
        run.args = {"lib=C:\\BIN\\tkftwk.dll", "entry=RunTWK", "dir=E:\\TOSKFENK\\twk", "series=1"};
        run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'E', disc.Root()}};
        run.script = "wait 300\nclick 320 440\nwait 2000\nclick 136 233\nmove 300 300\nwait 29000\nkey Enter\nwait 500\n";
        RunResult r = tkftest::RunHeadless(base / (std::string("run_") + file), run);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        EXPECT_EQ(t.Count("msgbox"), boxes) << t.Text();
        EXPECT_EQ(t.Count("msgbox", {{"caption", "Fatal Error!"}}), 0u);
        EXPECT_EQ(t.Count("dialog.end", {{"id", "333"}, {"result", "0"}}), 1u) << t.Text();
        EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    }
}

// From TOSKFENK's main menu through the zoom map into the game, New Game,
// and Alt+F4 back to the map.
TEST_F(TwkEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutRect spot = {375, 136, 405, 153};  // the zoom map's Thwackaroo
    RunResult r = tkftest::RunFrontEnd(
        base / "shell", tkftest::ZoomMapRoundTrip(spot.CenterX(), spot.CenterY(), "key N\nwait 3000\nkey Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 117, "TKFTWK", "RunTWK", kTitle,
                                             {{"dialog.show", {{"id", "453"}}},
                                              {"dialog.end", {{"id", "453"}, {"result", "457"}}}}),
              "")
        << t.Text();
}

}  // namespace

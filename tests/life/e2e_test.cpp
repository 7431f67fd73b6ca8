// The life library end to end: game_host loads "tkflife.dll", the script
// plays headless on the virtual clock, and the trace shows the boxes, the
// sounds, the settings written and the result.
#include <gtest/gtest.h>

#include <string>

#include "colony.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;

namespace {

using namespace life;
using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script,
                   const std::string& ini = "") {
    return tkftest::RunGameHost(dir, "tkflife.dll", "RunLife", "D:\\TOSKFENK\\life", args, script, ini);
}

const tkftest::Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

std::string centre_of(int r, int c) {
    return std::to_string(CellLeft(c) + kCellWidth / 2) + " " + std::to_string(CellTop(r) + kCellHeight / 2);
}

// A village on the screen: the grass and its lines are green, a village's
// earth, walls and roof are not.
bool village_at(const Image& im, int r, int c) {
    int other = 0;
    for (int y = CellTop(r) + 1; y < CellTop(r) + kCellHeight; ++y)
        for (int x = CellLeft(c) + 1; x < CellLeft(c) + kCellWidth; ++x) {
            uint32_t p = im.At(x, y);
            int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            if (!(green > red + 20 && green > blue + 20)) ++other;
        }
    return other > 30;
}

CLifeGrid villages_on(const Image& im) {
    CLifeGrid g;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (village_at(im, r, c)) g.Toggle(r, c);
    return g;
}

// The time of the event at index i, or -1.
long time_at(const Trace& t, size_t i) { return i == Trace::npos ? -1 : t[i].time; }

// The first script line from event `from` on that plays this text.
size_t script_line(const Trace& t, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < t.Size(); ++i)
        if (t[i].name == "script" && t[i].line.find("\"" + text + "\"") != std::string::npos) return i;
    return Trace::npos;
}

struct LifeEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(LifeEndToEnd, InTheSeriesTwentyYearsScoreTheAverage) {
    for (int skill : {1, 2, 3}) {
        SCOPED_TRACE("skill " + std::to_string(skill));
        std::string dir = "series" + std::to_string(skill);
        RunResult r = run_game(base / dir, "series=1 music=0 skill=" + std::to_string(skill),
                               "wait 1000\nshot start.png\nkey Alt+E\nwait 32000\nkey Enter\nwait 1000\n");
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        Image im = tkftest::ReadPng(r.dir / "start.png");
        ASSERT_EQ(im.width, 640);
        CLifeGrid start = villages_on(im);
        EXPECT_EQ(start.LiveCount(), kPrePlaced);
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < kColumns; ++c)
                if (start.Cell(row, c)) {
                    EXPECT_TRUE(row >= 3 && row <= 11 && c >= 5 && c <= 13) << row << "," << c;
                }
        EXPECT_EQ(t.SoundStarts("colony.wav"), 1u);
        // The rules unit plays the same start to the end.
        CColony model(SeriesSettings(), true);
        int pr, pc;
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < kColumns; ++c)
                if (start.Cell(row, c)) model.Place(CellLeft(c) + 1, CellTop(row) + 1, pr, pc);
        EXPECT_EQ(model.VillagesLeft(), 10);
        model.StartEvolving();
        TickResult tick = TICK_MONTH;
        for (int k = 0; k < 1000 && tick != TICK_END_YEARS; ++k) tick = model.Tick();
        ASSERT_EQ(tick, TICK_END_YEARS);

        EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u) << t.Text();
        EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);
        EXPECT_EQ(t.SoundStarts("sound178.wav"), 20u);
        EXPECT_EQ(t.SoundStarts("sound283.wav"), 1u);
        EXPECT_EQ(t.Count("parentnotify"), 1u);
        EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
        if (const tkftest::Event* e = only_result(t)) {
            EXPECT_EQ(e->Int("lResult"), model.TruncatedScore());
        }
    }
}

TEST_F(LifeEndToEnd, QuittingInTheSeriesScoresNothing) {
    for (const char* key : {"Alt+Q", "Alt+F4"}) {
        SCOPED_TRACE(key);
        RunResult r = run_game(base / (std::string("quit_") + (key[4] == 'Q' ? "q" : "f4")), "series=1 music=0",
                               std::string("wait 500\nkey Alt+E\nwait 5000\nkey ") + key + "\nwait 500\n");
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_GE(r.trace.SoundStarts("sound178.wav"), 3u);  // years had passed
        EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 1u);
        if (const tkftest::Event* e = only_result(r.trace)) {
            EXPECT_EQ(e->Int("lResult"), 0);
        }
    }
}

TEST_F(LifeEndToEnd, StandAloneFoundTakeBackEvolveAndSuspend) {
    const std::string cell = centre_of(7, 9);
    RunResult r = run_game(base / "alone", "series=0 music=0",
                           "wait 500\nkey N\nwait 500\nshot empty.png\nclick " + cell +
                               "\nwait 500\nshot founded.png\nclick " + cell +
                               "\nwait 500\nshot taken.png\nclick 63 200\nwait 500\n"
                               "key Alt+E\nwait 3000\nkey Alt+E\nwait 5000\nkey Alt+Q\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    // The menu at once, with Continue not offered; New Game.
    auto at = t.Sequence({{"dialog.show", {{"id", "453"}}}, {"dialog.end", {{"id", "453"}, {"result", "457"}}}});
    EXPECT_NE(at[1], Trace::npos) << t.Text();
    EXPECT_EQ(t.Count("window.create", {{"title", "Varnex Games -- Life"}}), 1u);

    Image empty = tkftest::ReadPng(r.dir / "empty.png"), founded = tkftest::ReadPng(r.dir / "founded.png"),
          taken = tkftest::ReadPng(r.dir / "taken.png");
    ASSERT_EQ(empty.width, 640);
    EXPECT_EQ(villages_on(empty).LiveCount(), 0);
    CLifeGrid one = villages_on(founded);
    EXPECT_EQ(one.LiveCount(), 1);
    EXPECT_EQ(one.Cell(7, 9), 1);
    EXPECT_EQ(villages_on(taken).LiveCount(), 0);
    EXPECT_EQ(t.SoundStarts("colony.wav"), 1u);
    EXPECT_EQ(t.SoundStarts("sorry.wav"), 1u);  // the click on the grid line

    // Two years at speed 1 (1.3 s each), then nothing while suspended.
    size_t evolve = script_line(t, "key Alt+E");
    ASSERT_NE(evolve, Trace::npos);
    size_t suspend = script_line(t, "key Alt+E", evolve + 1);
    ASSERT_NE(suspend, Trace::npos);
    EXPECT_EQ(t.SoundStarts("sound178.wav", evolve) - t.SoundStarts("sound178.wav", suspend), 2u);
    EXPECT_EQ(t.SoundStarts("sound178.wav", suspend), 0u) << t.Text();
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("result"), 0);
    }
}

TEST_F(LifeEndToEnd, AYearAtSpeedZeroIsOneTick) {
    // Five years, no villages to found and nothing to wait for: the score
    // box comes six ticks after Evolve.
    RunResult r = run_game(base / "speed0", "series=0 music=0 effects=0",
                           "wait 500\nkey N\nwait 500\nkey Alt+E\nwait 2000\nkey Enter\nwait 500\nkey Alt+Q\nwait 500\n",
                           "[Life]\nSpeed=0\nRounds=5\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    long evolve = time_at(t, script_line(t, "key Alt+E"));
    long box = time_at(t, t.Find("dialog.show", {{"id", "201"}}));
    ASSERT_GE(evolve, 0);
    ASSERT_GE(box, 0) << t.Text();
    EXPECT_GE(box - evolve, 600);
    EXPECT_LT(box - evolve, 700);
    // A new game follows the box (its menu does not come back).
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 1u);
}

TEST_F(LifeEndToEnd, AStandAloneGameEndsWhenNoVillageIsLeft) {
    // One village to found: it dies at the first year's end, and the next
    // tick ends the game; a new game follows the box.
    RunResult r = run_game(base / "none_left", "series=0 music=0",
                           "wait 500\nkey N\nwait 500\nclick " + centre_of(5, 5) +
                               "\nwait 500\nkey Alt+E\nwait 4000\nkey Enter\nwait 1000\nshot after.png\nkey Alt+Q\nwait 500\n",
                           "[Life]\nVillages=1\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"dialog.show", {{"id", "201"}}}, {"dialog.end", {{"id", "201"}}}});
    EXPECT_NE(at[1], Trace::npos) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);
    EXPECT_EQ(t.SoundStarts("sound259.wav"), 1u);
    EXPECT_EQ(t.SoundStarts("sound283.wav"), 1u);
    EXPECT_EQ(t.SoundStarts("sound178.wav"), 1u);
    EXPECT_EQ(villages_on(tkftest::ReadPng(r.dir / "after.png")).LiveCount(), 0);
}

TEST_F(LifeEndToEnd, MissingArtIsFatalAndTheParentStillHearsTheEnd) {
    for (const char* series : {"series=0", "series=1"}) {
        SCOPED_TRACE(series);
        RunResult r = run_game(base / (std::string("fatal_") + series[7]), std::string(series) + " dir=D:\\TOSKFENK",
                               "wait 500\n");
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        auto at = r.trace.Sequence({{"msgbox", {{"caption", "Fatal Error!"}}}, {"parentnotify", {{"result", "0"}}}});
        EXPECT_NE(at[1], Trace::npos) << r.trace.Text();
        EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
        EXPECT_EQ(r.trace.Count("dialog.show"), 0u);
    }
}

// The options dialog on the small scroll, centred: the speed bar's right
// arrow, the pre-place check box and OK (screen coordinates).
const char kSpeedRight[] = "click 343 239\n";
const char kPrePlaceBox[] = "click 246 303\n";
const char kOK[] = "click 386 207\n";

size_t ini_writes(const Trace& t) { return t.Count("file.write", {{"path", "WINDIR\\TOSKFENK.INI"}}); }

TEST_F(LifeEndToEnd, OptionsAreStoredAndReadBack) {
    // First showing: speed up twice and OK; second: OK as it opens.
    RunResult r = run_game(base / "ok", "series=0 music=0 showings=2",
                           std::string("wait 500\nkey O\nwait 500\n") + kSpeedRight + "wait 200\n" + kSpeedRight +
                               "wait 200\n" + kOK + "wait 500\nkey Q\nwait 1000\n" + "key O\nwait 500\n" + kOK +
                               "wait 500\nkey Q\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "110"}}), 2u) << t.Text();
    EXPECT_GE(ini_writes(t), 2u);
    std::string ini = r.File("TOSKFENK.INI");
    for (const char* line : {"Speed=3", "Rounds=100", "Villages=50", "PrePlace=0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

TEST_F(LifeEndToEnd, CancelWritesNothingAndKeepsPrePlace) {
    RunResult r = run_game(base / "cancel", "series=0 music=0",
                           std::string("wait 500\nkey O\nwait 500\n") + kPrePlaceBox + "wait 200\nkey Escape\n" +
                               "wait 500\nkey N\nwait 1000\nshot board.png\nkey Alt+Q\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "110"}, {"result", "0"}}), 1u) << t.Text();
    EXPECT_EQ(ini_writes(t), 0u);
    EXPECT_EQ(t.SoundStarts("colony.wav"), 0u);  // no villages were placed
    EXPECT_EQ(villages_on(tkftest::ReadPng(r.dir / "board.png")).LiveCount(), 0);
}

TEST_F(LifeEndToEnd, HandEditedSettingsAreHeldInRange) {
    // Speed 50 opens at the slowest speed, "Time Crawls"; villages and
    // years off the table open at 50 and 100. The pre-place box ticked and
    // OK: every new game then starts with ten villages.
    RunResult r = run_game(base / "edited", "series=0 music=0",
                           std::string("wait 500\nkey O\nwait 500\n") + kPrePlaceBox + "wait 200\n" + kOK +
                               "wait 500\nkey N\nwait 2000\nshot board.png\nkey Alt+Q\nwait 500\n",
                           "[Life]\nSpeed=50\nVillages=0\nRounds=33\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    std::string ini = r.File("TOSKFENK.INI");
    for (const char* line : {"Speed=8", "Rounds=100", "Villages=50", "PrePlace=1"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
    EXPECT_EQ(villages_on(tkftest::ReadPng(r.dir / "board.png")).LiveCount(), kPrePlaced);
}

// A close that comes while the menu or the rules scroll runs waits until it
// is over: the game ends once and game_host shows it a second time.
TEST_F(LifeEndToEnd, CloseDuringAModalLoopEndsTheGameOnceAfterIt) {
    struct Case {
        const char* name;
        const char* args;
        const char* dialog;
        const char* script;
    };
    const Case cases[] = {
        {"menu", "series=0 music=0 close=500 showings=2", "453", "wait 1500\nwait 1500\n"},
        {"rules", "series=1 music=0 close=1000 showings=2", "900", "wait 500\nkey F1\nwait 1500\nwait 1500\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, c.args, c.script);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        auto at = t.Sequence({{"dialog.show", {{"id", c.dialog}}},
                              {"dialog.end", {{"id", c.dialog}}},
                              {"parentnotify", {{"result", "0"}}},
                              {"module.free", {{"name", "TKFLIFE"}}},
                              {"module.entry", {{"name", "TKFLIFE"}}},
                              {"parentnotify", {{"result", "0"}}}});
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
        EXPECT_EQ(t.Count("parentnotify"), 2u);
        EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
    }
}

TEST_F(LifeEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    // The zoom map's Life, then Quit from the game's menu.
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(464, 20, "key Q\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    auto at = t.Sequence({
        {"module.entry", {{"name", "TKFZM"}, {"proc", "RunZoomMap"}}},
        {"parentnotify", {{"result", "121"}}},
        {"module.entry", {{"name", "TKFLIFE"}, {"proc", "RunLife"}}},
        {"window.create", {{"title", "Varnex Games -- Life"}}},
        {"dialog.show", {{"id", "453"}}},
        {"dialog.end", {{"id", "453"}, {"result", "455"}}},
        {"parentnotify", {{"result", "0"}}},
        {"module.free", {{"name", "TKFLIFE"}}},
        {"module.entry", {{"name", "TKFZM"}, {"proc", "RunZoomMap"}}},
        {"window.create", {{"title", "Varnex Games - ZOOM MAP"}}},
    });
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
}

}  // namespace

// The riddles library end to end: the test front end game_host loads
// "tkfridl.dll", the script plays headless with a fixed seed, and the trace
// shows the narrations, the boxes, the sounds, the settings written and the
// result.
//
// The script cannot know the riddle in advance, so the test plays like a
// player who listens: a first run shows which narration starts (its number
// is the riddle's sound number), the test looks that riddle up in the
// game's own file and runs again, typing its answer. The same script gives
// the same run, so the second run draws the same riddle.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "disc.h"
#include "riddle.h"
#include "ridllayout.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

// The game through game_host; args are more of game_host's words
// ("series=1 skill=2").
RunResult RunGame(const fs::path& dir, const std::string& args, const std::string& script,
                  std::map<char, fs::path> drives = {}) {
    fs::remove_all(dir);
    tkftest::Run run = tkftest::GameHostRun("C:\\BIN\\tkfridl.dll", "RunRidl", "D:\\TOSKFENK\\riddles", args);
    run.script = script;
    run.drives = std::move(drives);
    return tkftest::RunHeadless(dir, run);
}

// The file's base name of a sound start, in capitals (the game names some
// files in small letters).
std::string SoundName(const tkftest::Event* e) {
    std::string file = e->Get("file");
    size_t slash = file.find_last_of('\\');
    std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    for (char& c : name) c = (char)std::toupper((unsigned char)c);
    return name;
}

std::vector<const tkftest::Event*> Starts(const Trace& t, const std::string& name) {
    std::vector<const tkftest::Event*> found;
    for (const tkftest::Event* e : t.All("sound.start"))
        if (SoundName(e) == name) found.push_back(e);
    return found;
}

// The narration that started first: its sound number, or -1.
int NarratedRiddle(const Trace& t) {
    for (const tkftest::Event* e : t.All("sound.start")) {
        const std::string name = SoundName(e);
        if (name.size() == 9 && name.rfind("RD", 0) == 0) return std::stoi(name.substr(2, 3));
    }
    return -1;
}

// The record of a sound number in the game's own file on the disc: its
// index, or -1.
int FindRiddle(int nSound, RiddleRecord* out) {
    const std::string file = tkftest::ReadFile(tkftest::DiscDir() / "TOSKFENK" / "riddles" / "RIDDLES.DAT");
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    for (int n = 0; n < ridl::kRiddleCount; ++n) {
        char log[kRiddleLogBytes];
        if (ReadRiddleRecord(bytes, file.size(), n, out, log) == ERR_NONE && out->nSound == nSound) return n;
    }
    return -1;
}

std::string Upper(std::string s) {
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

// The one result game_host wrote; null (and a failure) when there is not
// exactly one.
const tkftest::Event* OnlyResult(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

long StartTime(const Trace& t) {
    size_t at = t.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
    return at == Trace::npos ? -1 : t[at].time;
}

struct RidlEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(RidlEndToEnd, HardRiddleInSeriesAnsweredRight) {
    // Listen first: which riddle is read aloud?
    RunResult listen = RunGame(base / "listen", "series=1 skill=2", "wait 500\nkey Alt+Q\nwait 300\n");
    const int nSound = NarratedRiddle(listen.trace);
    RiddleRecord riddle;
    const int index = FindRiddle(nSound, &riddle);
    ASSERT_NE(index, -1) << listen.trace.Text();
    const std::string answer = Upper(riddle.szAnswer[0]);

    RunResult r = RunGame(base / "answer", "series=1 skill=2",
                          "wait 500\ntype " + answer + "\nkey Enter\nwait 1000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(NarratedRiddle(t), nSound);
    // The hard riddles are the file's last 70.
    EXPECT_GE(index, ridl::kHardRiddles.first);
    EXPECT_EQ(Starts(t, "CONGRATS.WAV").size(), 1u);
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);  // "You are correct!"
    EXPECT_TRUE(Starts(t, "TICK.WAV").size() <= 1u);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("lResult"), 1);
    }
}

TEST_F(RidlEndToEnd, EasyRiddleInSeriesWrongThenTimeUp) {
    // A wrong answer early (no tick falls in its two waits), then the clock
    // runs out: twelve ticks of 90 x 83 ms.
    RunResult r = RunGame(base / "timeup", "series=1 skill=0",
                          "wait 1000\ntype XQZ\nkey Enter\nwait 95000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto nope = Starts(t, "NOPE.WAV"), again = Starts(t, "TRYAGAIN.WAV");
    ASSERT_EQ(nope.size(), 1u) << t.Text();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_LT(nope[0]->time, again[0]->time);
    auto ticks = Starts(t, "TICK.WAV");
    EXPECT_EQ(ticks.size(), 12u);
    EXPECT_EQ(Starts(t, "TIMEOUT.WAV").size(), 1u);
    size_t box = t.Find("dialog.show", {{"id", "201"}});  // "Time's up."
    ASSERT_NE(box, Trace::npos) << t.Text();
    const long start = StartTime(t);
    EXPECT_NEAR(t[box].time - start, 12 * 90 * 83, 250);
    EXPECT_LT(ticks.back()->time, t[box].time);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);
    }
}

// Stand-alone the menu comes first; its Options open the game's dialog over
// it. The time bar's right arrow takes the time from 30 seconds (no settings
// yet) to "None" in ten steps; OK writes both keys, and the next riddle
// starts no clock. Cancel writes nothing.
TEST_F(RidlEndToEnd, OptionsNoneWritesZeroAndTheNextRiddleHasNoClock) {
    std::string toNone;
    for (int i = 0; i < 10; ++i) toNone += "click 328 300\nwait 50\n";
    RunResult ok = RunGame(base / "ok", "series=0",
                           "wait 500\nkey O\nwait 500\n" + toNone + "shot options.png\nclick 330 249\nwait 500\n"
                           "key N\nwait 20000\nkey Alt+Q\nwait 500\n");
    const Trace& t = ok.trace;
    EXPECT_EQ(ok.status, 0) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.show", {{"id", "100"}})) << t.Text();
    EXPECT_EQ(t.Count("file.write", {{"path", "WINDIR\\TOSKFENK.INI"}}), 2u) << t.Text();
    const std::string ini = ok.File("TOSKFENK.INI");
    EXPECT_NE(ini.find("[Riddles]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TimeLimit=0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DifficultyLevel=1"), std::string::npos) << ini;
    EXPECT_NE(NarratedRiddle(t), -1);  // the new riddle is there
    EXPECT_EQ(Starts(t, "TICK.WAV").size(), 0u);  // and waits without a clock

    // Without settings the dialog opens at 30 seconds (the game's own
    // default is 60): one step on is 40.
    RunResult one = RunGame(base / "one", "series=0", "wait 500\nkey O\nwait 500\nclick 328 300\nwait 50\n"
                                                       "click 330 249\nwait 500\nkey Q\nwait 500\n");
    EXPECT_NE(one.File("TOSKFENK.INI").find("TimeLimit=40"), std::string::npos) << one.File("TOSKFENK.INI");

    RunResult cancel = RunGame(base / "cancel", "series=0",
                               "wait 500\nkey O\nwait 500\n" + toNone + "click 382 249\nwait 500\nkey Q\nwait 500\n");
    EXPECT_EQ(cancel.status, 0) << cancel.trace.Text();
    EXPECT_TRUE(cancel.trace.Contains("dialog.show", {{"id", "100"}}));
    EXPECT_EQ(cancel.trace.Count("file.write"), 0u) << cancel.trace.Text();
    EXPECT_EQ(cancel.trace.Count("parentnotify"), 1u);
}

// A close that comes while one of the game's modal loops runs (the menu,
// the rules scroll, the "You are correct!" box) waits until the loop is
// over: the game then ends once, leaves no window behind, and the front end
// goes on (game_host shows the game a second time).
TEST_F(RidlEndToEnd, CloseDuringAModalLoopEndsTheGameOnceAfterIt) {
    RunResult listen = RunGame(base / "listen", "series=1 skill=2", "wait 500\nkey Alt+Q\nwait 300\n");
    RiddleRecord riddle;
    ASSERT_NE(FindRiddle(NarratedRiddle(listen.trace), &riddle), -1) << listen.trace.Text();
    const std::string answer = Upper(riddle.szAnswer[0]);
    const tkftest::CloseDuringModal cases[] = {
        {"menu", "series=0 close=500", "453", "wait 1500\n"},
        // The scroll waits for the narration: a wrong answer ends it first.
        {"rules", "series=1 skill=2 close=5000", "900", "wait 500\ntype XQZ\nkey Enter\nwait 700\nkey F1\nwait 3000\n"},
        {"box", "series=1 skill=2 close=900", "201", "wait 500\ntype " + answer + "\nkey Enter\nwait 1000\nkey Enter\nwait 500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = RunGame(base / c.name, tkftest::CloseDuringModalArgs(c), tkftest::CloseDuringModalScript(c));
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(tkftest::CheckClosedOnceAfterModal(r.trace, c, "TKFRIDL", "Varnex Games -- Riddles"), "")
            << r.trace.Text();
    }
}

// The lake plays one of its three animations with its sound, each column
// answers with its own; with sound effects off the animation plays silent.
TEST_F(RidlEndToEnd, TheLakeAndTheColumnsAnswerClicks) {
    std::string clicks = "wait 500\nclick 100 100\nwait 500\n";
    for (const LayoutRect& c : ridl::kColumns)
        clicks += "click " + std::to_string(c.CenterX()) + " " + std::to_string(c.CenterY()) + "\nwait 300\n";
    clicks += "wait 2000\nkey Alt+Q\nwait 300\n";
    RunResult on = RunGame(base / "on", "series=1 music=0 effects=1", clicks);
    RunResult off = RunGame(base / "off", "series=1 music=0 effects=0", clicks);
    EXPECT_EQ(on.status, 0) << on.trace.Text();
    EXPECT_EQ(off.status, 0) << off.trace.Text();
    const size_t lake = Starts(on.trace, "LAKEFISH.WAV").size() + Starts(on.trace, "SERPENT.WAV").size() +
                        Starts(on.trace, "JETSKI.WAV").size();
    EXPECT_EQ(lake, 1u) << on.trace.Text();
    EXPECT_EQ(Starts(on.trace, "COLUMN.WAV").size(), (size_t)ridl::kColumnCount);
    EXPECT_EQ(off.trace.Count("sound.start"), 0u) << off.trace.Text();
    EXPECT_EQ(off.trace.Count("parentnotify"), 1u);
}

TEST_F(RidlEndToEnd, MissingArtIsFatalAndTheParentStillHearsTheEnd) {
    RunResult r = RunGame(base / "fatal", "series=1 dir=D:\\TOSKFENK", "wait 500\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    auto at = r.trace.Sequence({{"msgbox", {{"caption", "Fatal Error!"}, {"text", "Could not find file"}}},
                                {"parentnotify", {{"result", "0"}}}});
    EXPECT_NE(at[0], Trace::npos) << r.trace.Text();
    EXPECT_NE(at[1], Trace::npos) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
}

// A riddle file whose records all fail their check: the riddle drawn is
// logged, and the game closes with "Invalid file type".
TEST_F(RidlEndToEnd, BadRecordIsLoggedAndFatal) {
    std::string bad;
    for (int n = 0; n < ridl::kRiddleCount; ++n) {
        std::string rec(ridl::kRecordBytes, '\0');
        std::memcpy(&rec[ridl::kQuestionOffset], "WHAT HAS NO SOUND AT ALL?", 25);
        ScrambleBuffer(rec.data(), (long)rec.size());  // sound number 0
        bad += rec;
    }
    tkftest::DiscCopy disc(base / "disc", {"TOSKFENK/riddles"});
    disc.Replace("TOSKFENK/riddles/RIDDLES.DAT", bad);
    RunResult r = RunGame(base / "bad", "series=1 skill=1", "wait 500\n",
                          {{'C', tkftest::ProgramDir().parent_path()}, {'D', disc.Root()}});
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_TRUE(r.trace.Contains("msgbox", {{"caption", "Fatal Error!"}, {"text", "Invalid file type"}}))
        << r.trace.Text();
    const std::string log = tkftest::ReadFile(disc / "TOSKFENK/riddles/ERROR.LOG");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], '\n');
    const int index = std::stoi(log.substr(1));
    EXPECT_GE(index, ridl::kMediumRiddles.first);  // skill 1 draws a medium riddle
    EXPECT_LT(index, ridl::kMediumRiddles.first + ridl::kMediumRiddles.count);
    EXPECT_EQ(log, "\n" + std::to_string(index) + " has bad Sound ID");
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
}

// From TOSKFENK's main menu through the zoom map into the game and back:
// the map comes back once the game is over. (The main menu appears after the
// two opening videos, 12 s; the install code 2 takes the pickers from the
// program directory.)
TEST_F(RidlEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    fs::path dir = base / "shell";
    tkftest::WriteFile(dir / "TOSKFENK.INI", "[Meta]\nInstallCode=2\n");
    tkftest::Run run;
    run.program = tkftest::ProgramDir() / "toskfenk";
    run.script =
        "wait 15000\n"
        "click 320 240\n"  // Play Mini-Games Stand-Alone
        "wait 2000\n"
        "click 532 207\n"  // the zoom map's Riddles
        "wait 2000\n"
        "key N\n"  // New Game from the game's menu
        "wait 1500\n"
        "key Alt+Q\n"
        "wait 2000\n"
        "key Escape\n"  // the map's way back to the main menu
        "wait 2000\n"
        "click 320 360\n"  // Quit
        "wait 2000\n";
    RunResult r = tkftest::RunHeadless(dir, run);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    auto at = t.Sequence({
        {"module.entry", {{"name", "TKFZM"}, {"proc", "RunZoomMap"}}},
        {"parentnotify", {{"result", "128"}}},
        {"module.entry", {{"name", "TKFRIDL"}, {"proc", "RunRidl"}}},
        {"window.create", {{"title", "Varnex Games -- Riddles"}}},
        {"dialog.show", {{"id", "453"}}},
        {"parentnotify", {{"result", "0"}}},
        {"module.free", {{"name", "TKFRIDL"}}},
        {"module.entry", {{"name", "TKFZM"}, {"proc", "RunZoomMap"}}},
        {"window.create", {{"title", "Varnex Games - ZOOM MAP"}}},
    });
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
}

}  // namespace

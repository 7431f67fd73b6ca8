// The dice-and-doors library end to end: the test front end game_host
// loads "tkfvlom.dll", the script plays a whole game headless with a fixed
// seed, and the trace shows the boxes, the sounds and the result.
//
// The script cannot know the throws in advance, so the test plays like a
// player: it runs the script so far with a screenshot at its end, reads the
// dice from the picture (the pips are the only black blobs on a face),
// decides which doors to close, and runs again with those moves added. The
// same script gives the same run, so each run replays the game so far
// exactly.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "disc.h"
#include "doors.h"
#include "run.h"
#include "screenshot.h"
#include "vlomlayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

// Dark enough to be a pip.
bool dark(const Image& im, int x, int y) {
    uint32_t c = im.At(x, y);
    return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 40;
}

// Black blobs of a few pixels or more inside the rectangle: the pips.
int count_pips(const Image& im, int l, int t, int r, int b) {
    std::vector<char> seen(size_t(im.width) * im.height, 0);
    int pips = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) {
            if (seen[size_t(y) * im.width + x] || !dark(im, x, y)) continue;
            int size = 0;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[size_t(y) * im.width + x] = 1;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                ++size;
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& o : d) {
                    int nx = px + o[0], ny = py + o[1];
                    if (nx < l || nx >= r || ny < t || ny >= b) continue;
                    size_t i = size_t(ny) * im.width + nx;
                    if (seen[i] || !dark(im, nx, ny)) continue;
                    seen[i] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (size >= 15) ++pips;
        }
    return pips;
}

// The game through game_host, from the data disc's game folder; args are
// more of game_host's words ("series=1 music=0").
RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkfvlom.dll", "RunVlom", "D:\\TOSKFENK\\vloma", args, script);
}

// The one result game_host wrote; null (and a failure) when there is not
// exactly one.
const tkftest::Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

// The doors to close for a throw: the fewest doors, and among those the set
// with the largest door (small doors are worth keeping for later throws).
std::vector<int> choose_doors(const CDoorsGame& g, int total) {
    std::vector<int> open;
    for (int n = 1; n <= kDoorCount; ++n)
        if (g.Door(n) == DOOR_OPEN) open.push_back(n);
    std::vector<int> best;
    for (unsigned mask = 1; mask < (1u << open.size()); ++mask) {
        std::vector<int> set;
        int sum = 0;
        for (size_t i = 0; i < open.size(); ++i)
            if (mask & (1u << i)) {
                set.push_back(open[i]);
                sum += open[i];
            }
        if (sum != total) continue;
        if (best.empty() || set.size() < best.size() || (set.size() == best.size() && set.back() > best.back()))
            best = set;
    }
    return best;
}

std::string door_center(int n) {
    const LayoutRect& r = vlom::kDoorRect[n - 1];
    return std::to_string(r.CenterX()) + " " + std::to_string(r.CenterY());
}

struct Played {
    std::string script;   // the whole game, without the way out
    CDoorsGame model;     // the doors as the player left them
    bool won = false;
    bool lost = false;
    int throws = 0;
    int undoable_boxes = 0;  // "Undoable throw!" boxes seen
    int doors_reopened = 0;
};

// Plays from `start` until the game is over or `max_throws` throws have been
// made, closing doors with the digit keys on odd throws and with clicks on
// even ones, throwing with D and with a click on the dice in turn.
Played play(const fs::path& dir, const std::string& args, const std::string& start, int max_throws) {
    Played p;
    p.script = start;
    p.model.StartGame(0, 0);  // the dice are read from each probe
    for (int step = 0; step < 40 && p.throws < max_throws; ++step) {
        RunResult probe = run_game(dir, args, p.script + "shot probe.png\nkey Alt+Q\nwait 300\n");
        Image im = tkftest::ReadPng(probe.dir / "probe.png");
        if (im.width < 640) {
            ADD_FAILURE() << "no screenshot\n" << probe.trace.Text();
            return p;
        }
        int left = count_pips(im, 237, 346, 290, 400);
        int right = count_pips(im, 340, 349, 391, 402);
        if (left < 1 || left > 6 || right > 6) {
            ADD_FAILURE() << "dice not readable: " << left << " " << right;
            return p;
        }
        EXPECT_EQ(right == 0, p.model.OneDieRuleApplies()) << "dice " << left << " " << right;
        ThrowOutcome outcome = p.model.LandThrow(left, right);
        if (outcome == THROW_LOST) {
            // "Game over." / "You have lost!", then the score box.
            p.script += "key Enter\nwait 300\nkey Enter\nwait 300\n";
            p.lost = true;
            return p;
        }
        if (outcome == THROW_UNDOABLE) {
            // The box, then the next throw comes by itself.
            ++p.undoable_boxes;
            p.script += "key Enter\nwait 500\n";
            continue;
        }
        if (p.throws == 0) p.script += "key D\nwait 300\n";  // nothing closed yet: refused
        std::vector<int> doors = choose_doors(p.model, left + right);
        bool keys = p.throws % 2 == 0;
        if (p.throws == 1) {
            // Close one door and take it back with the right button.
            p.script += "click " + door_center(doors[0]) + "\nwait 300\nrclick 320 300\nwait 1500\n";
            ++p.doors_reopened;
        }
        for (int n : doors) {
            p.script += keys ? "key " + std::to_string(n) + "\n" : "click " + door_center(n) + "\n";
            p.script += "wait 300\n";
            EXPECT_EQ(p.model.ClickDoor(n), DOOR_CLOSES) << "door " << n;
        }
        ++p.throws;
        EXPECT_TRUE(p.model.ThrowMatched());
        if (!p.model.AnyDoorOpen()) {
            p.script += "key Enter\nwait 300\n";  // "You have won!"
            p.won = true;
            return p;
        }
        p.model.CloseThrow();
        p.script += p.throws % 2 ? "key D\n" : "click 262 372\n";
        p.script += "wait 600\n";
    }
    return p;
}

// Each test's runs go into a folder of its own (kept when the test fails,
// or with TKF_KEEP_RUNS=1).
struct VlomEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(VlomEndToEnd, StandAloneGameFromTheMenuToAltQ) {
    // The menu opens at once; N is its New Game.
    Played p = play(base / "sa", "series=0", "wait 500\nkey N\nwait 800\n", 100);
    ASSERT_TRUE(p.won || p.lost) << p.script;
    RunResult end = run_game(base / "sa", "series=0", p.script + "key Alt+Q\nwait 300\n");
    EXPECT_EQ(end.status, 0) << end.trace.Text();
    const Trace& t = end.trace;

    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 1u);
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "457"}}));  // New Game
    // The boxes: one per undoable throw, then either the win or the loss
    // with its score.
    size_t boxes = size_t(p.undoable_boxes + (p.won ? 1 : 2));
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), boxes) << p.script;
    EXPECT_EQ(t.SoundStarts("sorry.wav"), p.undoable_boxes);
    EXPECT_EQ(t.SoundStarts("sosorry.wav"), p.lost ? 1 : 0);
    EXPECT_EQ(t.SoundStarts("applause.wav"), p.won ? 1 : 0);
    EXPECT_GE(t.SoundStarts("nope.wav"), 1);  // D before any door was closed
    EXPECT_EQ(t.SoundStarts("dooropen.wav"), p.doors_reopened);
    EXPECT_GE(t.SoundStarts("doorclos.wav"), 2);

    int expected = p.won ? 0 : p.model.OpenDoorSum();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    if (const tkftest::Event* r = only_result(t)) {
        EXPECT_EQ(r->Int("result"), 0);
        EXPECT_EQ(r->Int("lResult"), expected);
    }
}

TEST_F(VlomEndToEnd, BoardGameModeStartsAtOnceAndPostsTheOpenDoors) {
    // No menu: the first throw is on the table at once. F2 opens the menu,
    // whose New Game is disabled here: N does nothing, C continues.
    Played p = play(base / "bg", "series=1", "wait 500\nkey F2\nwait 300\nkey N\nwait 300\nkey C\nwait 300\n", 2);
    ASSERT_GE(p.throws + (p.lost ? 1 : 0), 1) << p.script;
    RunResult end = run_game(base / "bg", "series=1", p.script + "key Alt+Q\nwait 300\n");
    EXPECT_EQ(end.status, 0) << end.trace.Text();
    const Trace& t = end.trace;
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 1u);
    EXPECT_EQ(t.Count("dialog.end", {{"id", "453"}, {"result", "454"}}), 1u);
    // The doors of the last throw were closed: they count as closed.
    int expected = p.won ? 0 : p.model.OpenDoorSum();
    EXPECT_LT(expected, kAllDoorsSum);
    if (const tkftest::Event* r = only_result(t)) {
        EXPECT_EQ(r->Int("result"), 0);
        EXPECT_EQ(r->Int("lResult"), expected);
    }
    EXPECT_EQ(t.Count("parentnotify"), 1u);
}

TEST_F(VlomEndToEnd, MissingArtIsFatalAndTheParentStillHearsTheEnd) {
    RunResult r = run_game(base / "fatal", "series=1 dir=D:\\TOSKFENK", "wait 500\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    auto at = r.trace.Sequence({{"msgbox", {{"caption", "Fatal Error!"}, {"text", "Could not find file"}}},
                                {"parentnotify", {{"result", "0"}}}});
    EXPECT_NE(at[0], Trace::npos) << r.trace.Text();
    EXPECT_NE(at[1], Trace::npos) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = only_result(r.trace)) {
        EXPECT_EQ(e->Int("result"), 0);
    }
}

// The pictures of the game's dialogs, each taken away alone from a copy of
// the game's folder: the options menu, the audio settings (the message
// box's scroll too) and the rules scroll are drawn without them, silently,
// and the game goes on to its end.
TEST_F(VlomEndToEnd, EachMissingDialogPictureIsSilent) {
    const std::string script =
        "wait 500\nkey R\nwait 1500\nkey Escape\nwait 500\nkey A\nwait 500\nkey Enter\nwait 500\n"
        "key N\nwait 800\nkey Alt+Q\nwait 300\n";
    for (const char* file : {"OSCROLL.BMP", "SSCROLL.BMP", "lscrollm.bmp"}) {
        SCOPED_TRACE(file);
        tkftest::DiscCopy disc(base / (std::string("data_") + file), {"TOSKFENK/vloma"});
        disc.Remove(std::string("TOSKFENK/vloma/ART/") + file);
        tkftest::Run run = tkftest::GameHostRun("C:\\BIN\\tkfvlom.dll", "RunVlom", "E:\\TOSKFENK\\vloma", "series=0");
        run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'E', disc.Root()}};
        run.script = script;
        RunResult r = tkftest::RunHeadless(base / (std::string("run_") + file), run);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        EXPECT_EQ(t.Count("msgbox"), 0u) << t.Text();
        EXPECT_EQ(t.Count("dialog.end", {{"id", "900"}}), 1u) << t.Text();  // the rules scroll
        EXPECT_EQ(t.Count("dialog.end", {{"id", "463"}}), 1u) << t.Text();  // the audio settings
        EXPECT_EQ(t.Count("dialog.end", {{"id", "453"}, {"result", "457"}}), 1u) << t.Text();
        ASSERT_EQ(t.Results().size(), 1u) << t.Text();
        EXPECT_EQ(t.Results()[0]->Int("result"), 0);
    }
}

// The hall's secrets answer only with sound effects on.
TEST_F(VlomEndToEnd, TheGagsAnswerOnlyWithSoundEffectsOn) {
    const std::string clicks =
        "wait 500\nclick 60 268\nclick 200 272\nclick 280 285\nclick 375 300\nclick 460 240\n"
        "click 519 262\nclick 590 265\nwait 3000\n";
    const char* answers[] = {"extra.wav", "hiccups.wav", "meow.wav", "hat.wav", "singrain.wav", "footstep.wav"};
    RunResult on = run_game(base / "on", "series=1 music=0 effects=1", clicks + "key Alt+Q\nwait 300\n");
    RunResult off = run_game(base / "off", "series=1 music=0 effects=0", clicks + "key Alt+F4\nwait 300\n");
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(off.status, 0);  // Alt+F4 closes the game as Alt+Q does
    if (const tkftest::Event* r = only_result(off.trace)) {
        EXPECT_EQ(r->Int("result"), 0);
        EXPECT_EQ(r->Int("lResult"), 45);
    }
    for (const char* a : answers) EXPECT_GE(on.trace.SoundStarts(a), 1) << a;
    EXPECT_EQ(on.trace.SoundStarts("hiccups.wav"), 2);  // the bottle while door 3 is open, and the keyhole
    EXPECT_EQ(off.trace.Count("sound.start"), 0u) << off.trace.Text();
}

// The music is switched off and on again in the audio settings: it starts
// again under its own name, though the game has read many other names from
// its string table since it first started.
TEST_F(VlomEndToEnd, MusicComesBackUnderItsOwnName) {
    const std::string toggle = "key F2\nwait 500\nkey A\nwait 500\nkey M\nwait 300\nkey Enter\nwait 500\nkey C\nwait 500\n";
    RunResult r = run_game(base / "music", "series=1", "wait 500\n" + toggle + toggle + "key Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Match music = {{"type", "sequencer"}, {"element", ".\\sound\\janglep.mid"}};
    EXPECT_EQ(r.trace.Count("mci.open"), 2u) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("mci.open", music), 2u) << r.trace.Text();
    auto at = r.trace.Sequence({{"dialog.show", {{"id", "453"}}}, {"dialog.show", {{"id", "453"}}}});
    ASSERT_NE(at[1], Trace::npos);
    EXPECT_NE(r.trace.Find("mci.open", music, at[1]), Trace::npos) << r.trace.Text();
}

// A close that comes while one of the game's modal loops runs (the options
// menu, the rules scroll) waits until the loop is over: the game then ends
// once, leaves no window behind, and the front end goes on (game_host
// shows the game a second time). Alt+F4 goes to the loop's own window: it
// closes the scroll, and the game only with the next one.
TEST_F(VlomEndToEnd, CloseDuringAModalLoopEndsTheGameOnceAfterIt) {
    const tkftest::CloseDuringModal cases[] = {
        {"menu_posted", "series=0 close=500", "453", "wait 1500\n", "wait 1500\n"},
        {"rules_posted", "series=1 close=1000", "900", "wait 500\nkey F1\nwait 1500\n", "wait 1500\n"},
        // Alt+F4 closes the scroll; the next one the game.
        {"rules_altf4", "series=1", "900", "wait 500\nkey F1\nwait 500\nkey Alt+F4\nwait 500\nkey Alt+F4\nwait 500\n",
         "wait 500\nkey Alt+F4\nwait 500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, tkftest::CloseDuringModalArgs(c), tkftest::CloseDuringModalScript(c));
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(tkftest::CheckClosedOnceAfterModal(r.trace, c, "TKFVLOM", "Varnex Games -- Vlomarin"), "")
            << r.trace.Text();
    }
}

// The same for a box: a close posted while the game-over box is up waits
// for it. The run is replayed with the close timed from the first run.
TEST_F(VlomEndToEnd, CloseDuringTheGameOverBoxEndsTheGameOnceAfterIt) {
    Played p = play(base / "play", "series=0", "wait 500\nkey N\nwait 800\n", 100);
    ASSERT_TRUE(p.won || p.lost) << p.script;
    RunResult first = run_game(base / "first", "series=0", p.script);
    size_t started = first.trace.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
    std::vector<const tkftest::Event*> boxes = first.trace.All("dialog.show", {{"id", "201"}});
    ASSERT_FALSE(boxes.empty()) << first.trace.Text();
    ASSERT_NE(started, Trace::npos);
    long when = boxes.back()->time - first.trace[started].time + 50;
    // Up to the box, then nothing: the posted close alone ends the game.
    std::string script = p.script.substr(0, p.script.rfind("key Enter"));
    RunResult r = run_game(base / "boxed", "series=0 close=" + std::to_string(when), script + "wait 3000\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(tkftest::CheckCloseWaitedForDialog(r.trace, "201"), "") << r.trace.Text();
}

// From TOSKFENK's main menu through the zoom map into the game and back:
// the map comes back once the game is over. (The main menu appears after the
// two opening videos, 12 s; the install code 2 takes the pickers from the
// program directory.)
TEST_F(VlomEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {263, 61};  // the zoom map's Vlomarin
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"  // New Game from the game's menu
                                                                              "wait 1500\n"
                                                                              "key Alt+Q\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 124, "TKFVLOM", "RunVlom", "Varnex Games -- Vlomarin",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

// The stand-alone way with three throws of the dice (each New Game throws),
// played twice, the second time with another behaviour of the memory
// allocator: what the program does and shows must not depend on where its
// memory lies, so trace and screen are the same byte for byte. Each roll
// plays to its end: the shake's late notice cuts nothing.
TEST_F(VlomEndToEnd, TheStandAloneWayReplaysBitForBit) {
    const std::string script =
        "wait 15000\nclick 320 240\nwait 2000\nclick 263 61\nwait 2000\n"  // the main menu, the map, the game
        "key N\nwait 1500\nkey F2\nwait 500\nkey N\nwait 1500\nclick 262 372\nwait 700\n"
        "key F2\nwait 500\nkey N\nwait 1500\nshot probe.png\n"
        "key Alt+Q\nwait 2000\nkey Escape\nwait 2000\nclick 320 360\nwait 2000\n";
    RunResult first = tkftest::RunFrontEnd(base / "replay1", script);
    RunResult second = tkftest::RunFrontEnd(base / "replay2", script, {{"GLIBC_TUNABLES", "glibc.malloc.tcache_count=0"}});
    EXPECT_EQ(first.status, 0) << first.trace.Text();
    EXPECT_EQ(second.status, 0) << second.trace.Text();
    ASSERT_EQ(first.trace.SoundStarts("ROLL.WAV"), 3) << first.trace.Text();
    EXPECT_EQ(first.trace.Text(), second.trace.Text());
    EXPECT_FALSE(first.File("probe.png").empty());
    EXPECT_TRUE(first.File("probe.png") == second.File("probe.png")) << "the screens differ";

    // Every roll's device ends by itself.
    int rolls = 0;
    for (const tkftest::Event* e : first.trace.All("sound.start")) {
        if (e->Get("file").find("ROLL.WAV") == std::string::npos) continue;
        ++rolls;
        EXPECT_TRUE(first.trace.Contains("sound.stop", {{"handle", e->Get("handle")}, {"reason", "end"}}))
            << e->line << "\n" << first.trace.Text();
    }
    EXPECT_EQ(rolls, 3);
}

}  // namespace

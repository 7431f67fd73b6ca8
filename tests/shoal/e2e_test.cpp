// The sea-battle library end to end: the test front end game_host loads
// "tkfshoal.dll", the script plays as a player would (dragging the fish,
// clicking the done board, shooting), headless on the virtual clock with a
// fixed seed, and the trace shows the boxes, the sounds, the settings
// written and the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle.h"
#include "disc.h"
#include "run.h"
#include "shoallayout.h"

namespace fs = std::filesystem;
using namespace shoal;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

RunResult RunGame(const fs::path& dir, std::vector<std::string> args, const std::string& script) {
    fs::remove_all(dir);
    bool haveDir = false;
    for (const std::string& a : args) haveDir = haveDir || a.rfind("dir=", 0) == 0;
    tkftest::Run run = tkftest::GameHostRun("C:\\BIN\\tkfshoal.dll", "RunShoal", haveDir ? "" : "D:\\TOSKFENK\\shoal");
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.script = script;
    run.safetyStop = 30;
    return tkftest::RunHeadless(dir, run);
}

// Sounds started from the game's SOUND folder under that name (the game
// names each the same way every time).
size_t StartsOf(const Trace& t, const std::string& name) {
    return t.Count("sound.start", {{"file", ".\\SOUND\\" + name}});
}

std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Drags fish n from where it waits so that it lands with its top-left
// point on the cell (row, col) of the player's grid.
std::string DragFish(int n, int row, int col) {
    const LayoutPoint start = kFishStart[n], size = kFishLyingSize[n], at = kPlayerCell[row][col];
    return "drag " + Point(start.x + size.x / 2, start.y + size.y / 2) + " " +
           Point(at.x + size.x / 2, at.y + size.y / 2) + "\nwait 300\n";
}

// The four fish on free cells (the 2 x 3 fish turned on the way: right
// button while it is held), then the done board.
std::string PlaceFleet() {
    const LayoutPoint s3 = kFishStart[3], size3 = kFishLyingSize[3];
    const LayoutPoint turnedSize = FishPictureSize(3, true);
    const LayoutPoint at3 = kPlayerCell[4][5];
    // (A picture of the placing half way, for the documentation.)
    std::string s = DragFish(0, 0, 0) + DragFish(1, 2, 0) + "shot placing.png\n" + DragFish(2, 4, 0);
    s += "down " + Point(s3.x + size3.x / 2, s3.y + size3.y / 2) + "\nwait 100\n";
    s += "rclick " + Point(s3.x + size3.x / 2, s3.y + size3.y / 2) + "\nwait 200\n";
    s += "move " + Point(at3.x + turnedSize.x / 2, at3.y + turnedSize.y / 2) + "\nwait 100\n";
    s += "up " + Point(at3.x + turnedSize.x / 2, at3.y + turnedSize.y / 2) + "\nwait 300\n";
    return s + "click " + Point(kDoneArea.CenterX(), kDoneArea.CenterY()) + "\nwait 4000\n";
}

// A shot at each cell of the computer's grid in order, each followed by
// time enough for a whole turn of the computer should it come (its shots
// and sounds take some 15 s at most; input that comes meanwhile is thrown
// away, as a player's would be).
// The first is a double click: its second click is a shot at the same cell,
// refused.
std::string ShootEverything() {
    std::string s;
    for (int cell = 0; cell < kGridCells; ++cell) {
        const LayoutPoint p = kComputerCell[cell / kGridCols][cell % kGridCols];
        s += (cell == 0 ? "dblclick " : "click ") + Point(p.x + 8, p.y + 8) + "\nwait 20000\n";
        if (cell == 40) s += "shot battle.png\n";  // for the documentation
    }
    return s;
}

const char* const kSinkSounds[kFishCount] = {"SANK8.WAV", "SANK4.WAV", "SANK7.WAV", "SANK1.WAV"};

struct ShoalEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(ShoalEndToEnd, ASeriesGamePlayedToTheEnd) {
    // Skill 0: the player shoots first against the Average computer. The
    // game closes itself after the last box.
    std::string script = "wait 800\n" + PlaceFleet() + ShootEverything();
    RunResult r = RunGame(base / "series", {"series=1", "skill=0", "music=0"}, script + "key Enter\nwait 500\n");
    const Trace& t = r.trace;
    ASSERT_EQ(r.status, 0) << t.Text();

    size_t sunkByPlayer = 0;
    for (const char* s : kSinkSounds) {
        EXPECT_LE(StartsOf(t, s), 1u) << s;
        sunkByPlayer += StartsOf(t, s);
    }
    const size_t sunkByComputer = StartsOf(t, "SINKFISH.WAV");
    const bool won = StartsOf(t, "FANFARE2.WAV") == 1;
    const bool lost = StartsOf(t, "SOSORRY.WAV") == 1;
    ASSERT_NE(won, lost) << t.Text();
    EXPECT_EQ(won ? sunkByPlayer : sunkByComputer, 4u);
    EXPECT_LT(won ? sunkByComputer : sunkByPlayer, 4u);
    // The placing fish: one put-down sound per drop, one turn.
    EXPECT_EQ(StartsOf(t, "PUTFISH.WAV"), 4u);
    EXPECT_EQ(StartsOf(t, "TURNFISH.WAV"), 1u);
    // Turns open with their sounds while both sides hold more than two fish.
    EXPECT_GE(StartsOf(t, "YOUGO1.WAV") + StartsOf(t, "YOUGO2.WAV"), 1u);
    EXPECT_GE(StartsOf(t, "IGO1.WAV") + StartsOf(t, "IGO2.WAV"), 1u);
    EXPECT_GE(StartsOf(t, "HIT.WAV"), 4u);
    EXPECT_GE(StartsOf(t, "MISS.WAV"), 1u);
    EXPECT_EQ(StartsOf(t, "INVALID.WAV"), 1u);  // the double click's second click

    // One box, and the series result: 1 for a win, 0 for a loss.
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);  // no menu in a series
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    ASSERT_EQ(t.Results().size(), 1u) << t.Text();
    EXPECT_EQ(t.Results()[0]->Int("lResult"), won ? 1 : 0);
}

TEST_F(ShoalEndToEnd, StandAloneOptionsAreWrittenOnOkOnly) {
    // The menu opens at once; O its Options. Human goes first, the bar one
    // step left (Average), OK: written. Then Options again, Defaults and
    // Cancel: nothing more is written. Q quits from the menu.
    const std::string human = "click 290 218\nwait 200\n", barLeft = "click 238 300\nwait 200\n";
    const std::string ok = "click 386 201\nwait 300\n", cancel = "click 386 233\nwait 300\n",
                      defaults = "click 386 265\nwait 200\n";
    std::string script = "wait 800\nkey O\nwait 800\n" + human + barLeft + ok + "key O\nwait 800\n" + defaults + cancel +
                         "key Q\nwait 500\n";
    RunResult r = RunGame(base / "options", {"series=0", "music=0"}, script);
    const Trace& t = r.trace;
    ASSERT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 1u);
    EXPECT_EQ(t.Count("dialog.show", {{"id", "100"}}), 2u);
    auto at = t.Sequence({{"dialog.end", {{"id", "100"}, {"result", "1"}}},
                          {"dialog.end", {{"id", "100"}, {"result", "2"}}},
                          {"dialog.end", {{"id", "453"}, {"result", "455"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("file.write", {{"path", "WINDIR\\TOSKFENK.INI"}}), 2u) << t.Text();  // two keys on OK
    const std::string ini = r.File("TOSKFENK.INI");
    EXPECT_NE(ini.find("[ShoalWar]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DifficultyLevel=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("UserGoesFirst=1"), std::string::npos) << ini;
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
}

TEST_F(ShoalEndToEnd, StandAloneNewGameAndAltQ) {
    // New Game from the menu: the fish wait to be placed; a click on the
    // options plaque while a fish is held opens no menu (its letting go
    // drops the fish); the new-game strip starts again at once; Alt+Q leaves.
    const LayoutPoint s1 = kFishStart[1];
    std::string script = "wait 800\nkey N\nwait 800\n" + DragFish(0, 3, 3) + "down " + Point(s1.x + 5, s1.y + 5) +
                         "\nwait 100\nmove 300 60\nwait 100\nclick 320 12\nwait 500\n" + "click 100 12\nwait 500\n" +
                         DragFish(1, 0, 0) + "key Alt+Q\nwait 500\n";
    RunResult r = RunGame(base / "newgame", {"series=0", "music=0"}, script);
    const Trace& t = r.trace;
    ASSERT_EQ(r.status, 0) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "457"}}));
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 1u);
    EXPECT_EQ(StartsOf(t, "PUTFISH.WAV"), 3u);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    ASSERT_EQ(t.Results().size(), 1u) << t.Text();
    EXPECT_EQ(t.Results()[0]->Int("lResult"), 0);
}

TEST_F(ShoalEndToEnd, MissingHarbourIsOneFatalBoxAndOneNotice) {
    // A folder without ART\SHOAL.BMP: one box, one notice, no game, in a
    // series (which would start a game at once) and stand-alone.
    for (const char* series : {"series=1", "series=0"}) {
        SCOPED_TRACE(series);
        RunResult r = RunGame(base / (std::string("fatal") + series[7]), {series, "dir=D:\\TOSKFENK"}, "wait 1500\n");
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        EXPECT_EQ(t.Count("msgbox"), 1u) << t.Text();
        auto at = t.Sequence({{"msgbox", {{"caption", "Fatal Error!"}, {"text", "Could not find file"}}},
                              {"parentnotify", {{"result", "0"}}}});
        EXPECT_NE(at[0], Trace::npos) << t.Text();
        EXPECT_NE(at[1], Trace::npos) << t.Text();
        EXPECT_EQ(t.Count("parentnotify"), 1u);
        EXPECT_EQ(t.Count("dialog.show"), 0u);
        EXPECT_EQ(t.Count("window.create", {{"title", "Varnex Games -- Shoalwar"}}),
                  t.Count("window.destroy", {{"title", "Varnex Games -- Shoalwar"}}));
    }
}

// From TOSKFENK's main menu through the zoom map's Shoalwar spot into the
// game, New Game, Alt+F4 back to the map.
TEST_F(ShoalEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(561, 326,  // the map's Shoalwar
                                                                              "key N\n"  // New Game from the game's menu
                                                                              "wait 1500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 114, "TKFSHOAL", "RunShoal", "Varnex Games -- Shoalwar",
                                             {{"dialog.end", {{"id", "453"}, {"result", "457"}}}}),
              "")
        << t.Text();
}

}  // namespace

// The maze library end to end: the test front end game_host loads
// "tkfmaze.dll" from a copy of the game's folder on a drive of its own (the
// dumps land there, never in the data tree), the script plays headless
// with a fixed seed, and the trace and the screen show what happened.
//
// The test plays as a player who reads the map: a right click writes the
// maze to MAZE000.OUT, the test plans the way out from it and walks it with
// the arrow keys, reading the miner's tile from a screenshot after a few
// legs and planning again when a trap threw him elsewhere. The same script
// gives the same run, so each run replays the game so far exactly.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "disc.h"
#include "mazegame.h"
#include "mazelayout.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

constexpr char kFolder[] = "TOSKFENK/mazekruv";

struct MazeEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
    tkftest::DiscCopy disc{base / "disc", {kFolder}};

    // The game through game_host on drive E; args are more of game_host's
    // words ("series=1 skill=0").
    RunResult Play(const std::string& name, const std::string& args, const std::string& script) {
        fs::remove_all(base / name);
        tkftest::Run run;
        run.program = tkftest::TestBinDir() / "game_host";
        run.args = {"lib=C:\\BIN\\tkfmaze.dll", "entry=RunMaze", "dir=E:\\TOSKFENK\\mazekruv"};
        std::istringstream words(args);
        for (std::string w; words >> w;) run.args.push_back(w);
        run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'E', disc.Root()}};
        run.script = script;
        return tkftest::RunHeadless(base / name, run);
    }

    // The dump the last run wrote: 19 rows of 25 values.
    std::vector<std::vector<int>> Dump(const std::string& file = "MAZE000.OUT") {
        std::string text = tkftest::ReadFile(tkftest::ResolveDos(disc / kFolder, file));
        std::vector<std::vector<int>> rows;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::vector<int> row;
            for (char c : line)
                if (c == '0' || c == '1') row.push_back(c - '0');
            rows.push_back(row);
        }
        return rows;
    }
};

// The miner's tile on the screen: his coat is the only pure green there.
bool FindMiner(const Image& im, int& col, int& row) {
    long sx = 0, sy = 0, n = 0;
    for (int y = mazelayout::kMazeFrame.top; y < mazelayout::kMazeFrame.bottom; ++y)
        for (int x = mazelayout::kMazeFrame.left; x < mazelayout::kMazeFrame.right; ++x)
            if (im.At(x, y) == 0x00FF00) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n < 20) return false;
    col = maze::CMaze::ColAt(int(sx / n));
    row = maze::CMaze::RowAt(int(sy / n));
    return true;
}

// The way from (col, row) to the exit over the dump's open tiles (not the
// gate's column), as directions.
std::vector<maze::Direction> PlanWay(const std::vector<std::vector<int>>& dump, int col, int row) {
    const int dc[4] = {0, 1, 0, -1}, dr[4] = {-1, 0, 1, 0};
    std::map<std::pair<int, int>, std::pair<std::pair<int, int>, int>> from;
    std::deque<std::pair<int, int>> queue{{col, row}};
    from[{col, row}] = {{-1, -1}, -1};
    while (!queue.empty()) {
        auto at = queue.front();
        queue.pop_front();
        if (at.first == 0) {
            std::vector<maze::Direction> way;
            for (auto p = at; from[p].second >= 0; p = from[p].first) way.insert(way.begin(), maze::Direction(from[p].second));
            return way;
        }
        for (int d = 0; d < 4; ++d) {
            int c = at.first + dc[d], r = at.second + dr[d];
            if (c < 0 || r < 0 || c >= maze::kCols - 1 || r >= maze::kRows || dump[r][c] != 0 || from.count({c, r})) continue;
            from[{c, r}] = {at, d};
            queue.push_back({c, r});
        }
    }
    return {};
}

const char* KeyOf(maze::Direction d) {
    static const char* const keys[4] = {"Up", "Right", "Down", "Left"};
    return keys[d];
}

TEST_F(MazeEndToEnd, InSeriesThePlayerWalksTheDumpedMazeToFreedom) {
    std::string script = "wait 300\nrclick 300 300\nwait 100\n";
    bool free = false;
    int traps = 0;
    for (int probe = 0; probe < 40 && !free; ++probe) {
        RunResult r = Play("probe", "series=1 skill=0", script + "shot probe.png\nkey Alt+Q\nwait 300\n");
        ASSERT_EQ(r.trace.Count("dialog.show", {{"id", "201"}}), 0u) << r.trace.Text();
        ASSERT_TRUE(r.trace.Contains("file.write")) << r.trace.Text();
        auto dump = Dump();
        ASSERT_EQ(dump.size(), size_t(maze::kRows));
        for (const auto& row : dump) ASSERT_EQ(row.size(), size_t(maze::kCols));
        Image im = tkftest::ReadPng(r.dir / "probe.png");
        int col = 0, row = 0;
        ASSERT_TRUE(FindMiner(im, col, row)) << script;
        std::vector<maze::Direction> way = PlanWay(dump, col, row);
        ASSERT_FALSE(way.empty()) << col << "," << row;
        // Two legs at a time, then look again.
        int legs = 0;
        size_t i = 0;
        for (; i < way.size() && legs < 2; ++i) {
            if (i > 0 && way[i] != way[i - 1]) ++legs;
            if (legs == 2) break;
            script += std::string("key ") + KeyOf(way[i]) + "\nwait 40\n";
        }
        if (i == way.size()) {
            // The last step is onto the exit: "He's free!".
            script += "wait 500\nkey Enter\nwait 1000\n";
            free = true;
        }
        traps = int(r.trace.SoundStarts("boing.wav"));
    }
    ASSERT_TRUE(free) << script;
    RunResult end = Play("end", "series=1 skill=0", script);
    const Trace& t = end.trace;
    EXPECT_EQ(end.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u) << t.Text();
    EXPECT_EQ(t.SoundStarts("fanfare2.wav"), 1);
    EXPECT_EQ(t.SoundStarts("buzzer.wav"), 0);
    EXPECT_EQ(t.SoundStarts("thud.wav"), 0);  // level 1 shows every wall
    EXPECT_GE(t.SoundStarts("boing.wav"), traps);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    ASSERT_EQ(t.Results().size(), 1u) << t.Text();
    EXPECT_EQ(t.Results()[0]->Int("lResult"), 1);
    EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
}

// A click runs the miner along his row until a wall stops him; a click on
// a diagonal at equal distance does nothing.
TEST_F(MazeEndToEnd, AClickRunsTheMinerUntilAWallStopsHim) {
    const std::string start = "wait 300\nrclick 300 300\nwait 100\n";
    RunResult first = Play("first", "series=1 skill=0", start + "shot a.png\nkey Alt+Q\nwait 300\n");
    auto dump = Dump();
    ASSERT_EQ(dump.size(), size_t(maze::kRows));
    int col = 0, row = 0;
    ASSERT_TRUE(FindMiner(tkftest::ReadPng(first.dir / "a.png"), col, row));
    // The longest open run from the start, up, down or left.
    const int dc[4] = {0, 1, 0, -1}, dr[4] = {-1, 0, 1, 0};
    int best = -1, bestLen = 0;
    for (int d : {0, 2, 3}) {
        int n = 0;
        while (true) {
            int c = col + dc[d] * (n + 1), r = row + dr[d] * (n + 1);
            if (c < 0 || r < 0 || r >= maze::kRows || dump[r][c] != 0) break;
            ++n;
        }
        if (n > bestLen) best = d, bestLen = n;
    }
    ASSERT_GE(bestLen, 2) << "the seed's start is shut in";
    const int stopCol = col + dc[best] * bestLen, stopRow = row + dr[best] * bestLen;
    // A point far beyond the run's end, on his row or column.
    const int px = best == 3 ? 30 : maze::CMaze::TileLeft(col) + 12;
    const int py = best == 0 ? 30 : best == 2 ? 455 : maze::CMaze::TileTop(row) + 12;
    const int dx = maze::CMaze::TileLeft(col - 2) + 12, dy = maze::CMaze::TileTop(row < 3 ? row + 2 : row - 2) + 12;
    RunResult r = Play("run", "series=1 skill=0",
                       start + "click " + std::to_string(dx) + " " + std::to_string(dy) + "\nwait 300\nshot b.png\n" +
                           "click " + std::to_string(px) + " " + std::to_string(py) +
                           "\nwait 500\nshot c.png\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    int c = 0, rr = 0;
    ASSERT_TRUE(FindMiner(tkftest::ReadPng(r.dir / "b.png"), c, rr));
    EXPECT_EQ(c, col);
    EXPECT_EQ(rr, row);
    ASSERT_TRUE(FindMiner(tkftest::ReadPng(r.dir / "c.png"), c, rr));
    EXPECT_EQ(c, stopCol);
    EXPECT_EQ(rr, stopRow);
}

// The second hero walks the maze in his own red coat.
TEST_F(MazeEndToEnd, TheSecondHeroHasHisOwnMiner) {
    RunResult r = Play("fenk", "series=1 hero=0", "wait 300\nshot a.png\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    Image im = tkftest::ReadPng(r.dir / "a.png");
    ASSERT_EQ(im.width, 640);
    int col = 0, row = 0;
    EXPECT_FALSE(FindMiner(im, col, row));
    int red = 0;
    for (int y = mazelayout::kMazeFrame.top; y < mazelayout::kMazeFrame.bottom; ++y)
        for (int x = mazelayout::kMazeFrame.left; x < mazelayout::kMazeFrame.right; ++x) red += im.At(x, y) == 0xFF0000;
    EXPECT_GT(red, 20);
}

TEST_F(MazeEndToEnd, InSeriesTheClockRunsOutAfterAMinute) {
    RunResult r = Play("timeout", "series=1 skill=2", "wait 61000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"sound.start", {}}, {"dialog.show", {{"id", "201"}}}, {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << i << "\n" << t.Text();
    EXPECT_EQ(t.SoundStarts("buzzer.wav"), 1);
    const tkftest::Event* box = t.All("dialog.show", {{"id", "201"}}).at(0);
    size_t started = t.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
    ASSERT_NE(started, Trace::npos);
    EXPECT_GE(box->time - t[started].time, 60000);
    EXPECT_LT(box->time - t[started].time, 61000);
    ASSERT_EQ(t.Results().size(), 1u);
    EXPECT_EQ(t.Results()[0]->Int("lResult"), 0);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
}

TEST_F(MazeEndToEnd, AltF4MidGameEndsTheSeriesGameWithNothing) {
    RunResult r = Play("altf4", "series=1 skill=1", "wait 2000\nkey Left\nwait 200\nkey Alt+F4\nwait 500\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("dialog.show", {{"id", "201"}}), 0u);
    ASSERT_EQ(r.trace.Results().size(), 1u);
    EXPECT_EQ(r.trace.Results()[0]->Int("lResult"), 0);
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 1u);
}

// Alone the menu comes at once and the clock waits under it: five seconds
// with the menu up show the same clock as none.
TEST_F(MazeEndToEnd, AloneTheMenuComesAtOnceAndStopsTheClock) {
    const std::string after = "key C\nwait 1500\nshot s.png\nkey Alt+Q\nwait 300\n";
    RunResult quick = Play("quick", "series=0", "wait 300\n" + after);
    RunResult waited = Play("waited", "series=0", "wait 5300\n" + after);
    RunResult later = Play("later", "series=0", "wait 300\nkey C\nwait 3500\nshot s.png\nkey Alt+Q\nwait 300\n");
    for (const RunResult* r : {&quick, &waited, &later}) {
        EXPECT_EQ(r->status, 0) << r->trace.Text();
        EXPECT_EQ(r->trace.Count("dialog.show", {{"id", "453"}}), 1u);
        EXPECT_EQ(r->trace.Count("dialog.end", {{"id", "453"}, {"result", "454"}}), 1u);
        ASSERT_EQ(r->trace.Results().size(), 1u);
    }
    size_t menu = quick.trace.Find("dialog.show", {{"id", "453"}});
    ASSERT_NE(menu, Trace::npos);
    EXPECT_LT(quick.trace[menu].time, 100);
    Image a = tkftest::ReadPng(quick.dir / "s.png"), b = tkftest::ReadPng(waited.dir / "s.png"),
          c = tkftest::ReadPng(later.dir / "s.png");
    ASSERT_EQ(a.width, 640);
    EXPECT_EQ(a.Pixels(mazelayout::kClock), b.Pixels(mazelayout::kClock));
    EXPECT_NE(a.Pixels(mazelayout::kClock), c.Pixels(mazelayout::kClock));
}

// Options: the easiest level and no time limit, then a new game: every
// wall of the maze shows, and the clock counts the time used.
TEST_F(MazeEndToEnd, OptionsTakeEffectAtTheNextNewGame) {
    // The options dialog lies centred on the menu: the level bar's left
    // arrow and the time bar's right arrow.
    std::string options = "wait 300\nkey O\nwait 500\n";
    for (int i = 0; i < 5; ++i) options += "click 249 247\nwait 100\n";
    for (int i = 0; i < 3; ++i) options += "click 358 293\nwait 100\n";
    options += "shot options.png\nkey Enter\nwait 300\nkey N\nwait 300\nrclick 300 300\nwait 100\n";
    RunResult r = Play("opts", "series=0", options + "wait 1100\nshot a.png\nwait 1000\nshot b.png\nkey Alt+Q\nwait 300\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "115"}, {"result", "1"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "453"}, {"result", "457"}}), 1u) << t.Text();
    auto dump = Dump();
    ASSERT_EQ(dump.size(), size_t(maze::kRows));
    Image a = tkftest::ReadPng(r.dir / "a.png"), b = tkftest::ReadPng(r.dir / "b.png");
    ASSERT_EQ(a.width, 640);
    int col = -1, row = -1;
    FindMiner(a, col, row);
    // Walls are grey stone, floor is sand: a tile's middle tells them apart.
    int wrong = 0;
    for (int r2 = 1; r2 < maze::kRows - 1; ++r2)
        for (int c = 1; c < maze::kCols - 1; ++c) {
            if (c == col && r2 == row) continue;
            uint32_t px = a.At(maze::CMaze::TileLeft(c) + 12, maze::CMaze::TileTop(r2) + 12);
            int red = int(px >> 16), blue = int(px & 0xFF);
            bool sandy = red - blue > 40;
            wrong += sandy == (dump[r2][c] == 1);
        }
    EXPECT_EQ(wrong, 0);
    // The clock runs; "Time Used" stands where a limited game shows "Time Left".
    EXPECT_NE(a.Pixels(mazelayout::kClock), b.Pixels(mazelayout::kClock));
    RunResult limited = Play("limited", "series=0", "wait 300\nkey N\nwait 1400\nshot a.png\nkey Alt+Q\nwait 300\n");
    Image l = tkftest::ReadPng(limited.dir / "a.png");
    const LayoutRect words = {mazelayout::kClock.left, mazelayout::kClock.top, mazelayout::kClock.left + 110,
                              mazelayout::kClock.bottom};
    EXPECT_NE(a.Pixels(words), l.Pixels(words));
}

// A close posted while the menu, the rules or the end box is up waits for
// it: the game ends once, after the box.
TEST_F(MazeEndToEnd, ACloseDuringAMenuTheRulesOrABoxEndsTheGameOnceAfterIt) {
    struct Case {
        const char* name;
        const char* args;
        const char* dialog;
        const char* script;
        int close;  // ms after the start
    } cases[] = {
        {"menu", "series=0", "453", "wait 3000\nkey C\nwait 500\n", 1000},
        {"rules", "series=1", "900", "wait 300\nkey F1\nwait 3000\nkey Escape\nwait 500\n", 1500},
        {"box", "series=1", "201", "wait 62000\nkey Enter\nwait 500\n", 61000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = Play(c.name, std::string(c.args) + " close=" + std::to_string(c.close), c.script);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        size_t close = t.Find("trace.note", {{"text", "game_host close posted"}});
        ASSERT_NE(close, Trace::npos) << t.Text();
        size_t shown = t.Find("dialog.show", {{"id", c.dialog}});
        size_t ended = t.Find("dialog.end", {{"id", c.dialog}}, close);
        size_t notice = t.Find("parentnotify", {{"result", "0"}});
        ASSERT_NE(shown, Trace::npos) << t.Text();
        EXPECT_LT(shown, close);
        ASSERT_NE(ended, Trace::npos) << t.Text();
        EXPECT_LT(ended, notice);
        EXPECT_EQ(t.Count("parentnotify"), 1u);
        EXPECT_EQ(t.Results().size(), 1u);
        EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
    }
}

// Without its picture the mine is black around the maze, and the game plays
// on; a dump that cannot be written is skipped and its number stays.
TEST_F(MazeEndToEnd, MissingArtAndAnUnwritableDumpAreSilent) {
    disc.Remove(std::string(kFolder) + "/ART/KRUV2.BMP");
    fs::create_directories(disc / (std::string(kFolder) + "/MAZE000.OUT"));
    RunResult r = Play("silent", "series=1", "wait 300\nrclick 300 300\nwait 100\nrclick 300 300\nwait 100\nkey Left\nwait 300\nkey Alt+Q\nwait 300\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("msgbox"), 0u) << t.Text();
    EXPECT_EQ(t.Count("file.write"), 0u) << t.Text();
    EXPECT_TRUE(tkftest::ResolveDos(disc / kFolder, "MAZE001.OUT").empty());
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    ASSERT_EQ(t.Results().size(), 1u);
    EXPECT_EQ(t.Results()[0]->Int("lResult"), 0);
}

// From TOSKFENK's main menu through the zoom map into the game and back.
TEST_F(MazeEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {187, 84};  // the zoom map's Grimbleward
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key C\n"  // Continue the menu
                                                                              "wait 1500\n"
                                                                              "key Alt+Q\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 123, "TKFMAZE", "RunMaze", "Varnex Games -- Grimbleward",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

}  // namespace

// The picture-parts library end to end: the test front end game_host loads
// "tkffrgm.dll" from a copy of the game's folder on a drive of its own, the
// script plays headless with a fixed seed, and the trace and the screen show
// what happened.
//
// The solving test plays as a player who looks at the puzzle: the folder's
// list names one picture of nine plain-coloured parts, a first run shows the
// shuffled puzzle, the test reads which part lies in which cell from the
// screenshot and replays the same start with the moves that put them home.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dg.h"
#include "disc.h"
#include "frgmlayout.h"
#include "parts.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

constexpr char kFolder[] = "TOSKFENK/fragmory";

// The nine parts' colours, home (c, r) at index c * 3 + r.
const uint8_t kNineColours[9] = {dg::C::Red,    dg::C::Green,   dg::C::Blue,     dg::C::Yellow,  dg::C::Magenta,
                                 dg::C::Cream,  dg::C::DarkRed, dg::C::DarkBlue, dg::C::DarkGreen};

uint32_t Rgb(uint8_t index) {
    const dg::Rgb& c = dg::master_palette()[index];
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// The window point at the middle of cell (c, r) of a puzzle of n x m parts.
std::string CellPoint(int c, int r, int columns, int rows) {
    const int w = frgm::kPictureWidth / columns, h = frgm::kPictureHeight / rows;
    return std::to_string(frgm::kPictureX + c * w + w / 2) + " " + std::to_string(frgm::kPictureY + r * h + h / 2);
}

// Lifts the single part at `from` and drops it on `to`, carried there by a
// pointer move for each part it travels.
std::string MovePart(int fc, int fr, int tc, int tr, int columns, int rows) {
    const std::string from = CellPoint(fc, fr, columns, rows), to = CellPoint(tc, tr, columns, rows);
    std::string s = "down " + from + "\nwait 50\nup " + from + "\nwait 100\n";
    const int steps = std::max(std::abs(tc - fc), std::abs(tr - fr)) + 1;
    for (int i = 0; i < steps; ++i) s += "move " + to + "\nwait 50\n";
    return s + "click " + to + "\nwait 200\n";
}

// A selection started and put back: the clock starts, nothing moves.
std::string StartClock() { return "click " + CellPoint(0, 0, 4, 4) + "\nwait 200\nrclick " + CellPoint(0, 0, 4, 4) + "\nwait 400\n"; }

struct FrgmEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
    tkftest::DiscCopy disc{base / "disc", {kFolder}};

    // The game through game_host on drive E; args are more of game_host's
    // words ("series=1 skill=0").
    RunResult Play(const std::string& name, const std::string& args, const std::string& script) {
        tkftest::Run run;
        run.program = tkftest::TestBinDir() / "game_host";
        run.args = {"lib=C:\\BIN\\tkffrgm.dll", "entry=RunFrgm", "dir=E:\\TOSKFENK\\fragmory"};
        std::istringstream words(args);
        for (std::string w; words >> w;) run.args.push_back(w);
        run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'E', disc.Root()}};
        run.script = script;
        return tkftest::RunHeadless(base / name, run);
    }

    // The folder's list names one picture of nine plain parts, 3 x 3, half
    // the puzzle's size: the game stretches it to fill the puzzle.
    void UseNinePartPicture() {
        dg::Image im(frgm::kPictureWidth / 2, frgm::kPictureHeight / 2, dg::C::Black);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) dg::fill_rect(im, c * 100, r * 72, (c + 1) * 100, (r + 1) * 72, kNineColours[c * 3 + r]);
        const dg::Bytes bmp = dg::bmp8(im);
        tkftest::WriteFile(disc / (std::string(kFolder) + "/ART/NINE.BMP"), std::string(bmp.begin(), bmp.end()));
        disc.Replace(std::string(kFolder) + "/artfiles.dat", "1\r\nNINE.BMP\r\n");
    }
};

const tkftest::Event* OnlyResult(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

// In a series (skill 0: 3 x 3 parts, a minute) the player reads the cells
// off the screen and solves the picture by drag and drop: "It's complete!",
// lResult 1, and the parent hears the end once.
TEST_F(FrgmEndToEnd, InSeriesThePlayerSolvesThePictureByDragAndDrop) {
    UseNinePartPicture();
    const std::string start = "wait 500\n";
    RunResult probe = Play("probe", "series=1 skill=0", start + "shot probe.png\nkey Alt+F4\nwait 300\n");
    Image im = tkftest::ReadPng(probe.dir / "probe.png");
    ASSERT_EQ(im.width, 640) << probe.trace.Text();
    int home[3][3];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            const uint32_t px = im.At(frgm::kPictureX + c * 200 + 100, frgm::kPictureY + r * 144 + 72);
            home[c][r] = -1;
            for (int k = 0; k < 9; ++k)
                if (Rgb(kNineColours[k]) == px) home[c][r] = k;
            ASSERT_GE(home[c][r], 0) << "cell " << c << "," << r << " shows " << std::hex << px;
        }
    // Each move puts the part that belongs in a cell there.
    std::string script = start;
    int moves = 0;
    for (int t = 0; t < 9; ++t) {
        const int tc = t / 3, tr = t % 3;
        if (home[tc][tr] == t) continue;
        int s = 0;
        while (home[s / 3][s % 3] != t) ++s;
        script += MovePart(s / 3, s % 3, tc, tr, 3, 3);
        std::swap(home[s / 3][s % 3], home[tc][tr]);
        ++moves;
    }
    ASSERT_GT(moves, 0) << "the shuffle left the picture solved";
    RunResult r = Play("solve", "series=1 skill=0", script + "wait 500\nkey Enter\nwait 1000\n");
    const Trace& tr = r.trace;
    EXPECT_EQ(r.status, 0) << tr.Text();
    EXPECT_EQ(tr.SoundStarts("pickart.wav"), moves);
    EXPECT_EQ(tr.SoundStarts("moveart.wav"), moves - 1);  // the last drop completes instead
    EXPECT_EQ(tr.SoundStarts("sound146.wav"), 1);
    auto at = tr.Sequence({{"dialog.show", {{"id", "201"}}}, {"dialog.end", {{"id", "201"}}}, {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << i << "\n" << tr.Text();
    EXPECT_EQ(tr.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = OnlyResult(tr)) {
        EXPECT_EQ(e->Int("lResult"), 1);
    }
}

// Left alone after the first selection, the series game times out after its
// minute: the buzzer, "Game over." with the score, lResult 0.
TEST_F(FrgmEndToEnd, InSeriesTheTimeRunsOut) {
    RunResult r = Play("timeout", "series=1 skill=2", "wait 500\n" + StartClock() + "wait 60000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.SoundStarts("buzzer.wav"), 1);
    EXPECT_EQ(t.SoundStarts("sound146.wav"), 0);
    const size_t box = t.Find("dialog.show", {{"id", "201"}});
    const size_t started = t.Find("sound.start", {});
    ASSERT_NE(box, Trace::npos) << t.Text();
    ASSERT_NE(started, Trace::npos);
    // The clock started with the selection (its pick sound) and ran 45 s.
    EXPECT_GE(t[box].time - t[started].time, 44900);
    EXPECT_LT(t[box].time - t[started].time, 46000);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);
    }
}

// The clock runs on behind the rules, and its limit can run out there: the
// box comes over the scroll, and the window closes only once both are gone.
TEST_F(FrgmEndToEnd, TheTimeRunsOutBehindTheRulesAndTheCloseWaitsForThem) {
    RunResult r = Play("rules", "series=1 skill=0",
                       "wait 500\n" + StartClock() + "key F1\nwait 61000\nkey Enter\nwait 1000\nkey Escape\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"dialog.show", {{"id", "900"}}},
                          {"dialog.show", {{"id", "201"}}},
                          {"dialog.end", {{"id", "201"}}},
                          {"dialog.end", {{"id", "900"}}},
                          {"parentnotify", {{"result", "0"}}},
                          {"window.destroy", {{"title", "Varnex Games -- Fragmory"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.SoundStarts("buzzer.wav"), 1);
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);
    }
}

// The menu stops the clock and hides the puzzle; Continue starts the clock
// again where it stood: three seconds under the menu are not counted.
TEST_F(FrgmEndToEnd, TheMenuStopsTheClockAndHidesThePuzzle) {
    const std::string start = "wait 500\n" + StartClock() + "wait 1900\n";
    RunResult menu = Play("menu", "series=1 skill=0",
                          start + "key F2\nwait 500\nshot covered.png\nwait 2500\nkey C\nwait 1200\nshot clock.png\nkey Alt+F4\nwait 300\n");
    RunResult plain = Play("plain", "series=1 skill=0", start + "wait 1200\nshot clock.png\nkey Alt+F4\nwait 300\n");
    RunResult later = Play("later", "series=1 skill=0", start + "wait 4200\nshot clock.png\nkey Alt+F4\nwait 300\n");
    for (const RunResult* r : {&menu, &plain, &later}) {
        EXPECT_EQ(r->status, 0) << r->trace.Text();
        EXPECT_EQ(r->trace.Count("parentnotify"), 1u);
    }
    EXPECT_EQ(menu.trace.Count("dialog.end", {{"id", "453"}, {"result", "454"}}), 1u) << menu.trace.Text();
    Image covered = tkftest::ReadPng(menu.dir / "covered.png");
    ASSERT_EQ(covered.width, 640);
    EXPECT_EQ(covered.At(frgm::kPuzzleRect.left + 5, frgm::kPuzzleRect.top + 5), 0x800000u);
    Image a = tkftest::ReadPng(menu.dir / "clock.png"), b = tkftest::ReadPng(plain.dir / "clock.png"),
          c = tkftest::ReadPng(later.dir / "clock.png");
    ASSERT_EQ(a.width, 640);
    ASSERT_EQ(b.width, 640);
    ASSERT_EQ(c.width, 640);
    EXPECT_EQ(a.Pixels(frgm::kClockRect), b.Pixels(frgm::kClockRect));
    EXPECT_NE(a.Pixels(frgm::kClockRect), c.Pixels(frgm::kClockRect));
    // The puzzle is back after Continue.
    EXPECT_NE(a.At(frgm::kPuzzleRect.left + 5, frgm::kPuzzleRect.top + 5), 0x800000u);
}

// Space frames the misplaced parts for three seconds alone, and the
// new-game spot waits for the peek to end; in a series both do nothing.
TEST_F(FrgmEndToEnd, ThePeekAndTheNewGameSpotAreForPlayAlone) {
    const std::string probe = "shot a.png\nkey Space\nwait 300\nclick 126 11\nwait 300\nshot b.png\nwait 3000\nshot c.png\nkey Alt+F4\nwait 300\n";
    RunResult series = Play("series", "series=1", "wait 500\n" + probe);
    RunResult alone = Play("alone", "series=0", "wait 300\nkey C\nwait 500\n" + probe);
    for (const RunResult* r : {&series, &alone}) {
        EXPECT_EQ(r->status, 0) << r->trace.Text();
        EXPECT_EQ(r->trace.Count("parentnotify"), 1u);
    }
    Image sa = tkftest::ReadPng(series.dir / "a.png"), sb = tkftest::ReadPng(series.dir / "b.png");
    Image aa = tkftest::ReadPng(alone.dir / "a.png"), ab = tkftest::ReadPng(alone.dir / "b.png"),
          ac = tkftest::ReadPng(alone.dir / "c.png");
    for (const Image* im : {&sa, &sb, &aa, &ab, &ac}) ASSERT_EQ(im->width, 640);
    EXPECT_EQ(sa.Pixels(frgm::kFrameRect), sb.Pixels(frgm::kFrameRect));
    // Alone: the marks, gone after three seconds, over the same picture.
    EXPECT_NE(aa.Pixels(frgm::kFrameRect), ab.Pixels(frgm::kFrameRect));
    EXPECT_EQ(aa.Pixels(frgm::kFrameRect), ac.Pixels(frgm::kFrameRect));
}

// The clock starts with the first selection and keeps its pace: quick
// selections in its first seconds do not hold it back, and the limit runs
// out 45 seconds after the first.
TEST_F(FrgmEndToEnd, QuickSelectionsDoNotHoldTheClockBack) {
    std::string quick = "wait 500\n";
    for (int i = 0; i < 8; ++i) quick += "click " + CellPoint(0, 0, 3, 3) + "\nwait 150\nrclick " + CellPoint(0, 0, 3, 3) + "\nwait 150\n";
    RunResult r = Play("quick", "series=1 skill=2", quick + "wait 50000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    const size_t first = t.Find("sound.start", {});
    const size_t box = t.Find("dialog.show", {{"id", "201"}});
    ASSERT_NE(first, Trace::npos) << t.Text();
    ASSERT_NE(box, Trace::npos) << t.Text();
    EXPECT_EQ(t.SoundStarts("pickart.wav"), 8);
    EXPECT_GE(t[box].time - t[first].time, 44900);
    EXPECT_LT(t[box].time - t[first].time, 45500);
}

// Alone the menu comes at once; Continue shows the puzzle with the clock at
// its start and leaves it there; the new-game spot deals another picture;
// Alt+F4 ends the game.
TEST_F(FrgmEndToEnd, AloneTheMenuComesFirstAndContinueLeavesTheClockAtItsStart) {
    RunResult r = Play("alone", "series=0",
                       "wait 300\nkey C\nwait 500\nshot a.png\nwait 3000\nshot b.png\nclick 126 11\nwait 800\nshot c.png\n"
                       "key Alt+F4\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    const size_t menu = t.Find("dialog.show", {{"id", "453"}});
    ASSERT_NE(menu, Trace::npos) << t.Text();
    EXPECT_LT(t[menu].time, 100);
    EXPECT_EQ(t.Count("dialog.end", {{"id", "453"}, {"result", "454"}}), 1u);
    Image a = tkftest::ReadPng(r.dir / "a.png"), b = tkftest::ReadPng(r.dir / "b.png"), c = tkftest::ReadPng(r.dir / "c.png");
    ASSERT_EQ(a.width, 640);
    ASSERT_EQ(b.width, 640);
    ASSERT_EQ(c.width, 640);
    EXPECT_EQ(a.Pixels(frgm::kClockRect), b.Pixels(frgm::kClockRect));
    // Another picture (never the same twice in a row).
    EXPECT_NE(b.Pixels(frgm::kPuzzleRect), c.Pixels(frgm::kPuzzleRect));
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
}

// The options serve the next new game: one column and one row make a single
// part, which the first drop completes; Cancel keeps the four by four.
TEST_F(FrgmEndToEnd, OptionsServeTheNextGameAndCancelKeepsTheSettings) {
    // The dialog on the menu: the columns and rows bars' left arrows, and
    // its OK button.
    std::string one = "wait 300\nkey O\nwait 500\n";
    for (int i = 0; i < 4; ++i) one += "click 245 244\nwait 50\nclick 245 277\nwait 50\n";
    const std::string play = "key N\nwait 800\nclick 320 244\nwait 300\nclick 320 244\nwait 500\n";
    // After the end, clicks on the puzzle do nothing until the next new game.
    RunResult ok = Play("ok", "series=0",
                        one + "click 386 262\nwait 300\n" + play + "key Enter\nwait 300\nclick 320 244\nwait 300\nkey Alt+F4\nwait 300\n");
    RunResult cancel = Play("cancel", "series=0", one + "key Escape\nwait 300\n" + play + "key Alt+F4\nwait 300\n");
    EXPECT_EQ(ok.status, 0) << ok.trace.Text();
    EXPECT_EQ(cancel.status, 0) << cancel.trace.Text();
    EXPECT_EQ(ok.trace.Count("dialog.end", {{"id", "115"}, {"result", "1"}}), 1u) << ok.trace.Text();
    EXPECT_EQ(cancel.trace.Count("dialog.end", {{"id", "115"}, {"result", "0"}}), 1u) << cancel.trace.Text();
    EXPECT_EQ(ok.trace.SoundStarts("sound146.wav"), 1) << ok.trace.Text();
    EXPECT_EQ(ok.trace.Count("dialog.show", {{"id", "201"}}), 1u);
    EXPECT_EQ(ok.trace.SoundStarts("pickart.wav"), 1);
    EXPECT_EQ(cancel.trace.SoundStarts("sound146.wav"), 0);
    EXPECT_EQ(cancel.trace.SoundStarts("moveart.wav"), 1);
    EXPECT_EQ(cancel.trace.Count("dialog.show", {{"id", "201"}}), 0u);
}

// The last time step means no limit: thirty columns by twenty-four rows
// and no time limit, and a minute and more passes with no end.
TEST_F(FrgmEndToEnd, TheLastTimeStepMeansNoLimit) {
    std::string options = "wait 300\nkey O\nwait 500\n";
    for (int i = 0; i < 13; ++i) options += "click 343 244\nwait 30\nclick 343 277\nwait 30\nclick 343 309\nwait 30\n";
    RunResult r = Play("none", "series=0",
                       options + "shot options.png\nkey Enter\nwait 300\nkey N\nwait 800\n" + StartClock() +
                           "wait 65000\nshot a.png\nwait 2000\nshot b.png\nkey Alt+F4\nwait 300\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "115"}, {"result", "1"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 0u) << t.Text();
    EXPECT_EQ(t.SoundStarts("buzzer.wav"), 0);
    Image a = tkftest::ReadPng(r.dir / "a.png"), b = tkftest::ReadPng(r.dir / "b.png");
    ASSERT_EQ(a.width, 640);
    ASSERT_EQ(b.width, 640);
    EXPECT_NE(a.Pixels(frgm::kClockRect), b.Pixels(frgm::kClockRect));  // the time used counts on
}

// A list whose first line is no number closes the window at once: the
// parent hears the end, and the log says why.
TEST_F(FrgmEndToEnd, AListWithoutACountClosesTheGame) {
    disc.Replace(std::string(kFolder) + "/artfiles.dat", "none\r\nLAKE.BMP\r\n");
    RunResult r = Play("nocount", "series=1", "wait 1000\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 1u) << r.trace.Text();
    if (const tkftest::Event* e = OnlyResult(r.trace)) {
        EXPECT_EQ(e->Int("lResult"), 0);
    }
    const std::string log = tkftest::ReadFile(tkftest::ResolveDos(disc / kFolder, "ERROR.LOG"));
    EXPECT_NE(log.find("artfiles.dat"), std::string::npos) << log;
}

// A listed picture that cannot be read is logged and the next one taken.
TEST_F(FrgmEndToEnd, APictureThatCannotBeReadIsLoggedAndTheNextTaken) {
    UseNinePartPicture();
    disc.Replace(std::string(kFolder) + "/artfiles.dat", "2\r\nGONE.BMP\r\nNINE.BMP\r\n");
    // Both choices come up over a few games.
    RunResult r = Play("gone", "series=0",
                       "wait 300\nkey C\nwait 500\nshot a.png\nclick 126 11\nwait 800\nshot b.png\nkey Alt+F4\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("msgbox"), 0u) << r.trace.Text();
    const std::string log = tkftest::ReadFile(tkftest::ResolveDos(disc / kFolder, "ERROR.LOG"));
    EXPECT_NE(log.find("GONE.BMP"), std::string::npos) << log;
    for (const char* shot : {"a.png", "b.png"}) {
        Image im = tkftest::ReadPng(r.dir / shot);
        ASSERT_EQ(im.width, 640);
        int plain = 0;
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 9; ++k)
                if (im.At(frgm::kPictureX + c * 150 + 75, frgm::kPictureY + 54) == Rgb(kNineColours[k])) ++plain;
        EXPECT_EQ(plain, 4) << shot;  // the nine-part picture each time
    }
}

// From TOSKFENK's main menu through the zoom map into the game and back.
TEST_F(FrgmEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {512, 389};  // the zoom map's Fragmory
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"  // New Game from the menu
                                                                              "wait 1500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 112, "TKFFRGM", "RunFrgm", "Varnex Games -- Fragmory",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

}  // namespace

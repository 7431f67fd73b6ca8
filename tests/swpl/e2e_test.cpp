// The lighthouse beam library end to end: the test front end game_host loads
// "tkfswpl.dll", the script picks colours headless on the virtual clock, and
// the trace and screenshots show the beam's work, the boxes and the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beam.h"
#include "disc.h"
#include "discbmp.h"
#include "run.h"
#include "screenshot.h"
#include "swpllayout.h"
#include "win16/gdi.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;
using namespace swpl;

const char kTitle[] = "Varnex Games -- Sweepling";
constexpr uint32_t kRed = 0xC80000, kGreen = 0x00A000;

class SwplEndToEnd : public ::testing::Test {
protected:
    tkftest::ScratchDir base;
};

std::string ClickSwatch(int i) {
    LayoutRect r = Swatch(i);
    return "click " + std::to_string(r.CenterX()) + " " + std::to_string(r.CenterY()) + "\n";
}

// The fixture's picture, cell by cell: red (176) everywhere but green (177)
// right of column 44 and in a block above the lighthouse (all red when
// g_bAllRed).
bool g_bAllRed = false;
int FixtureColour(int nCell) {
    if (g_bAllRed) return kFirstColour;
    int c = nCell / kRows, r = nCell % kRows;
    bool green = c >= 45 || (c >= 28 && c <= 32 && r >= 5 && r <= 10);
    return green ? kFirstColour + 1 : kFirstColour;
}

std::string Le16(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32(int v) { return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF); }

// An 8-bit picture of the picture area's size from FixtureColour, with only
// entries 176 and 177 in use.
std::string FixtureBmp() {
    const int w = 488, h = 440, table = 256 * 4, off = 14 + 40 + table, size = off + w * h;
    std::string b = "BM" + Le32(size) + Le32(0) + Le32(off);
    b += Le32(40) + Le32(w) + Le32(h) + Le16(1) + Le16(8) + Le32(0) + Le32(w * h) + Le32(2835) + Le32(2835) +
         Le32(256) + Le32(0);
    for (int i = 0; i < 256; ++i) {
        uint32_t c = i == 176 ? kRed : i == 177 ? kGreen : 0x404040;
        b += {char(c & 0xFF), char((c >> 8) & 0xFF), char(c >> 16), 0};
    }
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) b += char(FixtureColour(CellOf(16 + x, 24 + y)));
    return b;
}

// The game as the rules predict it with the platform's own line walk: the
// given colour picked in a series game of that skill, to its end.
struct Predicted {
    CBeamGame game;
    int nColour;
};

void PredictPoint(int x, int y, LPARAM lData) {
    Predicted* p = reinterpret_cast<Predicted*>(lData);
    if (p->game.AtPoint(x, y) != RAY_TEST) return;
    if (FixtureColour(CellOf(x, y)) == p->game.BeamColour())
        p->game.EraseAt(x, y);
    else
        p->game.BlockRay();
}

void Predict(Predicted& p, int nSkill, int nSweeps) {
    p.game.NewGame(true, nSkill);
    p.game.Pick(p.nColour);
    for (int n = 0; n < nSweeps;) {
        int nFirst = FirstAngleOfStep(p.game.Step());
        for (int a = nFirst; a < nFirst + 3; ++a) {
            p.game.StartRay();
            LayoutPoint end = RayEnd(a);
            LineDDA(kBeamCentre.x, kBeamCentre.y, end.x, end.y, PredictPoint, reinterpret_cast<LPARAM>(&p));
        }
        if (p.game.FinishStep()) {
            ++n;
            if (p.game.EndSweep() != SWEEP_GOES_ON) break;
        }
    }
}

// A fixture disc folder whose list names only the two-colour picture.
struct Fixture {
    tkftest::DiscCopy disc;
    explicit Fixture(const fs::path& root) : disc(root, {"TOSKFENK/sweepl"}) {
        disc.Replace("TOSKFENK/sweepl/SWEEPL.DAT", "1\r\nSUNSET.BMP\r\n");
        disc.Replace("TOSKFENK/sweepl/ART/SUNSET.BMP", FixtureBmp());
    }
};

RunResult RunOn(const fs::path& dir, const fs::path& disc, std::vector<std::string> args, const std::string& script) {
    tkftest::Run run;
    run.program = tkftest::TestBinDir() / "game_host";
    run.args = {"lib=C:\\BIN\\tkfswpl.dll", "entry=RunSwpl", "dir=E:\\TOSKFENK\\sweepl", "music=0"};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'E', disc}};
    run.script = script;
    run.safetyStop = 5;
    return tkftest::RunHeadless(dir, run);
}

// Every cell whose middle is on the beam's field and outside `box`: a live
// cell shows its picture colour, an erased one `erased` (the colour of its
// beam entry there).
template <class ErasedColour>
std::string CompareCells(const Image& im, const CBeamGame& g, const LayoutRect& box, ErasedColour erased) {
    const uint32_t kColours[2] = {kRed, kGreen};
    for (int n = 0; n < kCellCount; ++n) {
        LayoutRect r = CellRect(n);
        int x = r.left + 4, y = r.top + 4;
        if (!InBeamField(x, y) || box.Contains(x, y)) continue;
        uint32_t want = g.CellLive(n) ? kColours[FixtureColour(n) - kFirstColour] : erased(x, y);
        if (im.At(x, y) != want)
            return "cell " + std::to_string(n / kRows) + "," + std::to_string(n % kRows) + " shows " +
                   std::to_string(im.At(x, y)) + (g.CellLive(n) ? ", live" : ", erased");
    }
    return "";
}

TEST_F(SwplEndToEnd, ASeriesGameErasesWhatTheRulesPredictAndScoresIt) {
    Fixture fixture(base / "disc");
    Predicted one{CBeamGame(), kFirstColour};
    Predict(one, 2, 1);
    Predicted all{CBeamGame(), kFirstColour};
    Predict(all, 2, 15);
    ASSERT_GT(one.game.Erased(), 100);
    ASSERT_GE(all.game.Erased(), one.game.Erased());
    ASSERT_FALSE(all.game.Active());  // out of sweeps

    // The first step comes 50 ms after the pick, the 120th (the end of the
    // first sweep) 6 s after it. The beam leaves its colour on the sectors it
    // passed, and the last step's sector is lit.
    RunResult r = RunOn(base / "run", fixture.disc.Root(), {"series=1", "skill=2"},
                        "wait 800\n" + ClickSwatch(0) + "wait 6020\nshot sweep.png\n"
                        "wait 90000\nshot end.png\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    Image sweep = tkftest::ReadPng(r.dir / "sweep.png");
    ASSERT_GT(sweep.width, 0) << t.Text();
    dg::DecodedBmp beams = tkftest::DiscBmp(fixture.disc.Root() / "TOSKFENK/sweepl", "ART\\BEAMS3.BMP");
    ASSERT_TRUE(beams.ok);
    auto lit = [&](int x, int y) { return beams.image.at(x, y) == 143 ? 0xFFFFFEu : kRed; };
    EXPECT_EQ(CompareCells(sweep, one.game, {0, 0, 0, 0}, lit), "");
    EXPECT_EQ(t.SoundStarts("bong.wav"), 15) << t.Text();
    EXPECT_EQ(t.SoundStarts("buzzer.wav"), 1);
    EXPECT_EQ(t.Count("msgbox"), 0u);

    // At the end box: the whole game's cells (outside the box). The beam
    // leaves its colour on the sectors it passed and the last step's sector
    // is lit.
    Image end = tkftest::ReadPng(r.dir / "end.png");
    ASSERT_GT(end.width, 0);
    const LayoutRect box = {211, 155, 429, 325};
    EXPECT_EQ(CompareCells(end, all.game, box, lit), "");
    int nLit = 0;
    for (int y = kPictureArea.top; y < kPictureArea.bottom; ++y)
        for (int x = kPictureArea.left; x < kPictureArea.right; ++x) {
            int nCell = CellOf(x, y);
            if (box.Contains(x, y) || InLighthouse(x, y) || all.game.CellLive(nCell) || beams.image.at(x, y) != 143)
                continue;
            ++nLit;
            ASSERT_EQ(end.At(x, y), 0xFFFFFEu) << x << "," << y;
        }
    EXPECT_GT(nLit, 50);

    auto results = t.Results();
    ASSERT_EQ(results.size(), 1u) << t.Text();
    EXPECT_EQ(results[0]->Int("lResult"), all.game.Result());
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
}

// Back from the menu the beam's sectors go dark, the erased cells with them:
// each sector keeps its own palette entry although all of them share one
// colour while the menu's palette holds the screen.
TEST_F(SwplEndToEnd, TheErasedCellsGoDarkAfterTheMenu) {
    Fixture fixture(base / "disc");
    Predicted one{CBeamGame(), kFirstColour};
    Predict(one, 2, 1);
    RunResult r = RunOn(base / "run", fixture.disc.Root(), {"series=1", "skill=2"},
                        "wait 800\n" + ClickSwatch(0) + "wait 6020\nkey F2\nwait 500\nkey Escape\nshot back.png\n"
                        "key Alt+F4\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 1u) << t.Text();
    Image back = tkftest::ReadPng(r.dir / "back.png");
    ASSERT_GT(back.width, 0) << t.Text();
    EXPECT_EQ(CompareCells(back, one.game, {0, 0, 0, 0}, [](int, int) { return 0x000001u; }), "");
}

// A picture of one colour is erased in one sweep: the won box with its
// sound, a result of 100 and the close.
TEST_F(SwplEndToEnd, ErasingEverythingWinsTheSeriesGame) {
    g_bAllRed = true;
    Fixture fixture(base / "disc");
    g_bAllRed = false;
    RunResult r = RunOn(base / "run", fixture.disc.Root(), {"series=1", "skill=0"},
                        "wait 800\n" + ClickSwatch(0) + "wait 9000\nshot won.png\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.SoundStarts("SOUNDWON.WAV"), 1) << t.Text();
    EXPECT_EQ(t.SoundStarts("buzzer.wav"), 0);
    EXPECT_EQ(t.SoundStarts("bong.wav"), 1);
    auto results = t.Results();
    ASSERT_EQ(results.size(), 1u) << t.Text();
    EXPECT_EQ(results[0]->Int("lResult"), 100);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
}

TEST_F(SwplEndToEnd, StandAloneOpensTheMenuAndPlaysAutomaticallyThenAltF4) {
    // The menu at once; Options, Automatic, OK; New Game starts the beam.
    RunResult r = RunOn(base / "run", tkftest::DiscDir(), {"series=0"},
                        "wait 800\nkey O\nwait 500\nclick 300 279\nwait 300\nclick 386 218\nwait 500\nkey N\n"
                        "wait 14000\nshot auto.png\nkey Alt+F4\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    std::vector<size_t> steps = t.Sequence({{"dialog.show", {{"id", "453"}}},
                                            {"dialog.show", {{"id", "115"}}},
                                            {"dialog.end", {{"id", "115"}, {"result", "1"}}},
                                            {"dialog.end", {{"id", "453"}, {"result", "457"}}}});
    EXPECT_NE(steps.back(), std::string::npos) << t.Text();
    // Two sweeps ended by themselves, without a pick.
    EXPECT_EQ(t.SoundStarts("bong.wav"), 2) << t.Text();
    EXPECT_EQ(t.SoundStarts("pick.wav"), 0);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
}

TEST_F(SwplEndToEnd, AnEmptyPictureListIsFatal) {
    for (const char* list : {"", "0\r\nSUNSET.BMP\r\n"}) {
        SCOPED_TRACE(list);
        tkftest::DiscCopy disc(base / (std::string("disc") + std::to_string(*list)), {"TOSKFENK/sweepl"});
        disc.Replace("TOSKFENK/sweepl/SWEEPL.DAT", list);
        RunResult r = RunOn(base / (std::string("run") + std::to_string(*list)), disc.Root(), {"series=1"},
                            "wait 800\nkey Enter\nwait 1000\n");
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        EXPECT_EQ(t.Count("msgbox", {{"caption", "Fatal Error!"}}), 1u) << t.Text();
        EXPECT_EQ(t.Count("parentnotify"), 1u);
    }
}

// From TOSKFENK's main menu through the zoom map into the game, New Game,
// and Alt+F4 back to the map.
TEST_F(SwplEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {579, 396};  // the zoom map's lighthouse
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"  // New Game from the menu
                                                                              "wait 1500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 115, "TKFSWPL", "RunSwpl", kTitle, {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

}  // namespace

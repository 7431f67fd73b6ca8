// The grand tour end to end: the test front end game_host loads "tkfgt.dll"
// from a data tree's META directory and shows it again after each end with
// the same record, as the launcher does between games; the script clicks
// the panel and types names, and the tests read the codes handed back, the
// settings file and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "tour.h"
#include "tourlayout.h"
#include "trace.h"

namespace fs = std::filesystem;
using namespace grandtour;

namespace {

std::string Click(const LayoutRect& r) {
    return "click " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) +
           "\nwait 200\n";
}
std::string Click(int id) {
    for (const Control& c : kPanel)
        if (c.nId == id) return Click(c.rect);
    return "";
}
std::string Plays(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Click(IDC_GT_PLAY) + "wait 200\n";
    return s;
}

struct TourRun {
    tkftest::RunResult res;
    std::vector<int> codes() const {
        std::vector<int> r;
        for (const tkftest::Event* e : res.trace.Results()) r.push_back(e->Int("result"));
        return r;
    }
    std::string ini() const { return res.File("TOSKFENK.INI"); }
    // A whole line of the settings file.
    bool has(const std::string& line) const {
        std::string text = ini();
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            if ((at == 0 || text[at - 1] == '\n') && (at + line.size() == text.size() || text[at + line.size()] == '\r' ||
                                                     text[at + line.size()] == '\n'))
                return true;
        return false;
    }
};

class GrandTour : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;

    // game_host shows the tour `showings` times in the folder `name`, whose
    // settings file stays from one run to the next.
    TourRun run(const std::string& name, int showings, const std::string& script) {
        fs::path dir = scratch / name;
        if (!fs::exists(dir / "disc")) {
            tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META/ART"});
            disc.Link(tkftest::ProgramDir() / "tkfgt.so", "TOSKFENK/META/tkfgt.so");
        }
        tkftest::Run run;
        run.program = tkftest::TestBinDir() / "game_host";
        run.args = {"lib=tkfgt.dll", "entry=RunGrandTour", "kind=tour", "showings=" + std::to_string(showings),
                    "dir=D:\\TOSKFENK\\META"};
        run.script = "wait 300\n" + script;
        run.safetyStop = 5;
        run.drives = {{'C', dir}, {'D', dir / "disc"}};
        TourRun r;
        r.res = tkftest::RunHeadless(dir, run);
        return r;
    }
    void put_ini(const std::string& name, const std::string& text) {
        fs::create_directories(scratch / name);
        std::ofstream(scratch / name / "TOSKFENK.INI", std::ios::binary) << text;
    }
};

// The game score the stand-in front end brings back: game_host leaves the
// result at 0, which only Vlomarin (fewest rolls) scores, with 100.
constexpr int kZeroResultSum = 100;

// The name entry starts with the hero's name: four Backspaces take it back.
const std::string kEraseHero = "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n";

TEST_F(GrandTour, ToskAloneAlphabeticallyToTheTopTen) {
    TourRun r = run("alone", 19,
                    "shot panel.png\n" + Plays(18) + "wait 300\nshot final.png\n" + kEraseHero + "type ab 1\nkey Enter\nwait 200\n" +
                        "shot named.png\n" + Click(kFinalMainMenu.rect) + "wait 300\n");
    ASSERT_EQ(r.res.status, 0) << r.res.trace.Text();
    std::vector<int> want;
    for (const TourGame& g : kTourGames) want.push_back(g.nCode);
    want.push_back(-1);
    EXPECT_EQ(r.codes(), want) << "one notice per window, with the game's code";
    EXPECT_TRUE(r.has("acName0=AB 1")) << r.ini();
    EXPECT_TRUE(r.has("nScore0=" + std::to_string(kZeroResultSum))) << r.ini();
    EXPECT_TRUE(r.has("acName1=:")) << r.ini();

    // The panel: the scroll with Tosk's name in blue and the purple labels.
    tkftest::Image panel = tkftest::ReadPng(r.res.dir / "panel.png");
    EXPECT_EQ(panel.At(5, 5), 0x000000u) << "black around the scroll";
    auto has_colour = [](const tkftest::Image& im, int l, int t, int rr, int b, uint32_t c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < rr; ++x)
                if (im.At(x, y) == c) return true;
        return false;
    };
    EXPECT_TRUE(has_colour(panel, 139, 93, 175, 110, 0x0000FF)) << "Tosk";
    EXPECT_TRUE(has_colour(panel, 200, 252, 309, 340, 0x800080)) << "the labels";
    tkftest::Image named = tkftest::ReadPng(r.res.dir / "named.png");
    EXPECT_TRUE(has_colour(named, 139, 133, 200, 150, 0x800080)) << "the entered name in the table";
}

TEST_F(GrandTour, BothHeroesRandomlyPlayEachGameOneAfterTheOther) {
    TourRun r = run("both", 37,
                    Click(IDC_GT_FENK_EASY) + Click(IDC_GT_RANDOM) + Plays(36) + "wait 300\n" +
                        "type 7\nkey Enter\nwait 200\nkey Backspace\ntype 8\nkey Enter\nwait 200\n" +
                        Click(kFinalMainMenu.rect) + "wait 300\n");
    ASSERT_EQ(r.res.status, 0) << r.res.trace.Text();
    std::vector<int> codes = r.codes();
    ASSERT_EQ(codes.size(), 37u) << r.res.trace.Text();
    std::set<int> games;
    for (size_t i = 0; i + 1 < codes.size(); i += 2) {
        EXPECT_EQ(codes[i], codes[i + 1]) << "Fenk plays the game Tosk just played";
        games.insert(codes[i]);
    }
    EXPECT_EQ(games.size(), 18u);
    EXPECT_EQ(codes.back(), -1);
    // Both equal totals entered the empty table: Tosk's name first, then
    // Fenk's below it.
    EXPECT_TRUE(r.has("acName0=TOSK7")) << r.ini();
    EXPECT_TRUE(r.has("acName1=FEN8")) << r.ini();
    EXPECT_TRUE(r.has("nScore0=" + std::to_string(kZeroResultSum))) << r.ini();
    EXPECT_TRUE(r.has("nScore1=" + std::to_string(kZeroResultSum))) << r.ini();
    EXPECT_TRUE(r.has("nSkillLevel1=0")) << r.ini();
}

TEST_F(GrandTour, OneHeroMustPlay) {
    TourRun r = run("refuse", 1,
                    Click(IDC_GT_TOSK_OUT) + Click(IDC_GT_SAVE) + Click(IDC_GT_FENK_EASY) + Click(IDC_GT_TOSK_OUT) +
                        Click(IDC_GT_FENK_OUT) + Click(IDC_GT_SAVE) + Click(IDC_GT_MAINMENU));
    ASSERT_EQ(r.res.status, 0) << r.res.trace.Text();
    EXPECT_EQ(r.codes(), std::vector<int>{-1});
    // Tosk could not leave while Fenk was out; once Fenk played Tosk left,
    // and then Fenk could not.
    EXPECT_TRUE(r.has("nToskSkillLevel=-1")) << r.ini();
    EXPECT_TRUE(r.has("nFenkSkillLevel=0")) << r.ini();
    EXPECT_TRUE(r.has("bPlayingTosk=0")) << r.ini();
}

TEST_F(GrandTour, RestoredTourKeepsItsTurnAndItsRadiosOff) {
    // Half-way: Tosk has played his first game, it is Fenk's turn; saved.
    TourRun first = run("restore", 3, Click(IDC_GT_FENK_MEDIUM) + Plays(1) + Click(IDC_GT_SAVE) + Click(IDC_GT_MAINMENU));
    ASSERT_EQ(first.codes(), (std::vector<int>{111, -1})) << first.res.trace.Text();
    EXPECT_TRUE(first.has("bPlayingTosk=0")) << first.ini();
    // A new tour (a new record): Restore; Fenk's "Count Me Out" is off now;
    // Play is Fenk's, then the turn passes back to Tosk.
    TourRun second = run("restore", 3,
                         Click(IDC_GT_RESTORE) + Click(IDC_GT_FENK_OUT) + Plays(1) + "wait 200\n" + Plays(1) +
                             Click(IDC_GT_MAINMENU));
    EXPECT_EQ(second.codes(), (std::vector<int>{111, 112, -1})) << second.res.trace.Text();
    EXPECT_TRUE(second.ini().find("abFGamePlayed[0]=1") == std::string::npos) << "nothing was saved again";
}

TEST_F(GrandTour, ResetScoresBlanksEveryRow) {
    std::string ini = "[GRAND TOUR]\nbMidGrandTour=1\nnToskSkillLevel=2\nnFenkSkillLevel=-1\nnToskScore=500\n";
    for (int i = 0; i < 18; ++i) ini += "abTGamePlayed[" + std::to_string(i) + "]=1\n";
    ini += "[GRAND TOUR TOP TEN]\nacName0=ZED\nnSkillLevel0=2\nnScore0=900\n";
    put_ini("reset", ini);
    // Restore a finished tour; Play finds nothing left and goes to the main
    // menu; the next showing is the final screen, where Tosk's 500 enters
    // under ZED's 900.
    TourRun r = run("reset", 2,
                    Click(IDC_GT_RESTORE) + Plays(1) + "wait 300\ntype q\nkey Enter\nwait 200\n" +
                        "shot entered.png\n" + Click(kFinalReset.rect) + "shot reset.png\n" +
                        Click(kFinalMainMenu.rect) + "wait 300\n");
    ASSERT_EQ(r.res.status, 0) << r.res.trace.Text();
    EXPECT_EQ(r.codes(), (std::vector<int>{-1, -1}));
    for (int i = 0; i < kTopTenRows; ++i) {
        std::string n = std::to_string(i);
        EXPECT_TRUE(r.has("acName" + n + "=:")) << r.ini();
        EXPECT_TRUE(r.has("nSkillLevel" + n + "=0")) << r.ini();
        EXPECT_TRUE(r.has("nScore" + n + "=0")) << r.ini();
    }
}

// The panel's "Top 10 List" shows the table read from the settings on the
// scroll, and OK brings the panel back.
TEST_F(GrandTour, TopTenDialogShowsTheStoredRows) {
    put_ini("dialog", "[GRAND TOUR TOP TEN]\nacName0=ZED\nnSkillLevel0=2\nnScore0=900\n");
    TourRun r = run("dialog", 1,
                    Click(IDC_GT_TOPTEN) + "wait 300\nshot dialog.png\nclick 319 374\nwait 300\nshot back.png\n" +
                        Click(IDC_GT_MAINMENU));
    ASSERT_EQ(r.res.status, 0) << r.res.trace.Text();
    EXPECT_EQ(r.codes(), std::vector<int>{-1});
    auto purple_in = [](const tkftest::Image& im, int l, int t, int rr, int b) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < rr; ++x)
                if (im.At(x, y) == 0x800080) return true;
        return false;
    };
    // The dialog's first row: "ZED" from x 70 and "900" from x 425 of the
    // scroll, 90 down; the panel has no purple there.
    tkftest::Image dialog = tkftest::ReadPng(r.res.dir / "dialog.png");
    EXPECT_TRUE(purple_in(dialog, 69 + 70, 42 + 90, 69 + 110, 42 + 106)) << "the name";
    EXPECT_TRUE(purple_in(dialog, 69 + 425, 42 + 90, 69 + 460, 42 + 106)) << "the score";
    tkftest::Image back = tkftest::ReadPng(r.res.dir / "back.png");
    EXPECT_FALSE(purple_in(back, 69 + 425, 42 + 90, 69 + 460, 42 + 106)) << "the dialog has gone";
}

}  // namespace

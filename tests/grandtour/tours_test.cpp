// Whole grand tours inside TOSKFENK: the real tour library from the data
// tree's META folder, and stand-ins under the real library names of the
// eighteen tour games, each ending at once with a fixed result. The tour
// posts each game's code once, the launcher runs the game and shows the
// tour again, and the totals are the score table's sums.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "disc.h"
#include "records/gameinfo.h"
#include "records/scorescale.h"
#include "run.h"
#include "tour.h"
#include "tourlayout.h"
#include "trace.h"

namespace fs = std::filesystem;
using namespace grandtour;

namespace {

// The stand-ins' results (as their build gives them), by tour index.
const int32_t kResults[GRAND_TOUR_GAMES] = {1, 0, 31, 1, 20, 70, 45, 21, 10, 20, 0, 1, 9, 2373, 5, 1, 60, 12};
const char* const kLibraries[GRAND_TOUR_GAMES] = {"tkfflmr", "tkffrgm", "tkfcmbr", "tkfshoal", "tkfswpl", "tkfcrypt",
                                                   "tkftwk",  "tkfvrim", "tkftamb", "tkflife",  "tkfmank", "tkfmaze",
                                                   "tkfvlom", "tkfscrv", "tkfglmk", "tkfridl",  "tkfwxq",  "tkfws"};

int TableSum(int skill) {
    int sum = 0;
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i)
        sum += ScaleScore(SCORE_GRAND_TOUR, kTourGames[i].nCode, kResults[i], 0, skill);
    return sum;
}

std::string Click(const LayoutRect& r) {
    return "click " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) + "\n";
}
std::string Click(int id) {
    for (const Control& c : kPanel)
        if (c.nId == id) return Click(c.rect);
    return "";
}

// The program finds its own folder from its real path: its files are linked
// hard (or copied), never by symbolic link.
void PlaceFile(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A program folder with TOSKFENK alone (no game beside it), the data tree
// with the tour in META and a stand-in in each tour game's folder.
tkftest::RunResult RunTour(const fs::path& dir, const std::string& script) {
    fs::path bin = dir / "c" / "BIN";
    fs::create_directories(bin);
    for (const char* f : {"toskfenk", "libtkfplatform.so", "libtkfrecords.so"}) PlaceFile(tkftest::ProgramDir() / f, bin / f);
    for (const char* d : {"ART", "SOUND"})
        for (const auto& e : fs::recursive_directory_iterator(tkftest::ProgramDir() / d))
            if (!e.is_directory()) PlaceFile(e.path(), bin / d / fs::relative(e.path(), tkftest::ProgramDir() / d));
    tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META/ART"});
    fs::create_directories(dir / "disc" / "TOSKFENK" / "VIDEO");  // how the program knows its disc
    disc.Link(tkftest::ProgramDir() / "tkfgt.so", "TOSKFENK/META/tkfgt.so");
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i) {
        std::string folder = GetMiniGame(kTourGames[i].nCode)->pszDirectory + 3;  // "..\flmr"
        disc.Link(fs::path(TKF_TOURPLUG_DIR) / (std::string(kLibraries[i]) + ".so"),
                  "TOSKFENK/" + folder + "/" + kLibraries[i] + ".so");
    }
    tkftest::WriteFile(dir / "TOSKFENK.INI", "[Meta]\nInstallCode=0\n");
    tkftest::Run run;
    run.program = bin / "toskfenk";
    run.args = {"-n"};
    run.script = "wait 1000\nclick 320 280\nwait 1500\n" + script + "wait 1500\nclick 320 360\nwait 1500\n";
    run.drives = {{'C', dir / "c"}, {'D', dir / "disc"}};
    run.safetyStop = 10;
    return tkftest::RunHeadless(dir, run);
}

std::string Plays(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Click(IDC_GT_PLAY) + "wait 1500\n";
    return s;
}

const std::string kName = "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype ab 1\nkey Enter\nwait 300\n";

bool HasLine(const std::string& text, const std::string& line) {
    return text.find(line + "\r\n") != std::string::npos || text.find(line + "\n") != std::string::npos;
}

TEST(GrandTourTours, ToskAloneAlphabetically) {
    tkftest::ScratchDir scratch;
    tkftest::RunResult r = RunTour(scratch / "alone", Plays(18) + kName + Click(kFinalMainMenu.rect));
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    std::vector<int> codes;
    for (const tkftest::Event* e : r.trace.All("parentnotify"))
        if (e->Int("result") >= 110) codes.push_back(e->Int("result"));
    std::vector<int> want;
    for (const TourGame& g : kTourGames) want.push_back(g.nCode);
    EXPECT_EQ(codes, want) << "each tour window posts its game's code once, in list order";
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 18u) << "every game ran and ended";
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "-1"}}), 1u);
    std::string ini = r.File("TOSKFENK.INI");
    EXPECT_TRUE(HasLine(ini, "acName0=AB 1")) << ini;
    EXPECT_TRUE(HasLine(ini, "nScore0=" + std::to_string(TableSum(0)))) << ini;
}

TEST(GrandTourTours, BothHeroesRandomly) {
    tkftest::ScratchDir scratch;
    tkftest::RunResult r = RunTour(scratch / "both", Click(IDC_GT_FENK_HARD) + "wait 200\n" + Click(IDC_GT_RANDOM) +
                                                         "wait 200\n" + Plays(36) + "key Enter\nwait 300\n" + kName +
                                                         Click(kFinalMainMenu.rect));
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    std::vector<int> codes;
    for (const tkftest::Event* e : r.trace.All("parentnotify"))
        if (e->Int("result") >= 110) codes.push_back(e->Int("result"));
    ASSERT_EQ(codes.size(), 36u) << r.trace.Text();
    std::set<int> games;
    for (size_t i = 0; i < codes.size(); i += 2) {
        EXPECT_EQ(codes[i], codes[i + 1]) << "Fenk plays the game Tosk just played";
        games.insert(codes[i]);
    }
    EXPECT_EQ(games.size(), 18u);
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 36u);
    // Tosk (easy) first, "TOSK" kept; then Fenk (hard, Scurv-El scored on
    // its hard divisor) typed his name.
    std::string ini = r.File("TOSKFENK.INI");
    int tosk = TableSum(0), fenk = TableSum(2);
    ASSERT_GT(tosk, fenk);
    EXPECT_TRUE(HasLine(ini, "acName0=TOSK")) << ini;
    EXPECT_TRUE(HasLine(ini, "nScore0=" + std::to_string(tosk))) << ini;
    EXPECT_TRUE(HasLine(ini, "acName1=AB 1")) << ini;
    EXPECT_TRUE(HasLine(ini, "nScore1=" + std::to_string(fenk))) << ini;
    EXPECT_TRUE(HasLine(ini, "nSkillLevel1=2")) << ini;
}

}  // namespace

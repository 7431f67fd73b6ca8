// The zoom map inside the real program: from the main menu, the stand-alone
// entry loads the map from the data tree's META directory; a click on a
// place hands its code to the launcher, which runs the game (a stand-in
// mini-game here) or, for a game whose library is missing, shows its boxes,
// and brings the map back; Escape and the Main Menu button bring the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run.h"
#include "disc.h"

namespace fs = std::filesystem;

namespace {

fs::path env_path(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

struct ShellRun {
    int status = -1;
    std::string trace, calls;
    size_t count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1)) ++n;
        return n;
    }
    // The messages of the boxes shown, in order.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find(" msgbox ") != std::string::npos) out.push_back(line);
        return out;
    }
    // The parent's result codes, in order.
    std::vector<int> results() const {
        std::vector<int> out;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);) {
            size_t at = line.find(" parentnotify ");
            if (at == std::string::npos) continue;
            size_t r = line.find("result=", at);
            if (r != std::string::npos) out.push_back(std::stoi(line.substr(r + 7)));
        }
        return out;
    }
};

// The program directory C:\TKF (the program, its libraries, a stand-in
// Sweepling library) and the data disc E: with the map library and its
// picture in META, as an install with InstallCode 0 lays them out.
class ShellWorld {
public:
    explicit ShellWorld(const std::string& name) {
        const fs::path bin = env_path("TKF_TEST_BIN"), disc = env_path("TKF_TEST_DISC");
        root_ = bin.parent_path() / "zoommaptest" / (name + "_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "win");
        fs::path prog = root_ / "c" / "TKF";
        for (const char* f : {"toskfenk", "libtkfplatform.so", "libtkfrecords.so"}) tkftest::LinkFile(bin / f, prog / f);
        for (const char* d : {"ART", "SOUND"}) tkftest::LinkTree(bin / d, prog / d);
        tkftest::LinkFile(TKF_SWPL_STANDIN, prog / "tkfswpl.so");
        fs::path meta = root_ / "e" / "TOSKFENK" / "META";
        tkftest::LinkFile(bin / "tkfzm.so", meta / "tkfzm.so");
        tkftest::LinkFile(TKF_META_STANDIN, meta / "tkfmeta.so");
        tkftest::LinkTree(disc / "TOSKFENK" / "META" / "ART", meta / "ART");
        fs::create_directories(root_ / "e" / "TOSKFENK" / "VIDEO");
        fs::create_directories(root_ / "e" / "TOSKFENK" / "sweepl");
        fs::create_directories(root_ / "e" / "TOSKFENK" / "vloma");
    }
    ~ShellWorld() {
        if (!::testing::Test::HasFailure()) fs::remove_all(root_);
    }

    // A library cut to its first `size` bytes, in place of the link (the
    // build tree's file stays whole).
    void cut(const fs::path& from, const std::string& rel, size_t size) {
        fs::path to = root_ / rel;
        fs::remove(to);
        fs::create_directories(to.parent_path());
        std::string bytes = tkftest::ReadFile(from);
        std::ofstream(to, std::ios::binary).write(bytes.data(), std::streamsize(std::min(size, bytes.size())));
    }
    fs::path bin() const { return env_path("TKF_TEST_BIN"); }

    // The codes the stand-in board game posts, one a line.
    void board_codes(const std::string& lines) { std::ofstream(root_ / "c" / "tkfmeta.TXT") << lines; }

    ShellRun run(const std::string& script) {
        std::ofstream(root_ / "script.txt") << script;
        std::string cmd = "cd '" + root_.string() +
                          "' && env TKF_BACKEND=headless TKF_SEED=3 TKF_SCRIPT=script.txt TKF_TRACE=trace.txt"
                          " TKF_SAFETY_STOP=60 TKF_WINDIR='" +
                          (root_ / "win").string() + "' 'TKF_DRIVES=C=" + (root_ / "c").string() +
                          ";E=" + (root_ / "e").string() + "' '" + (root_ / "c" / "TKF" / "toskfenk").string() +
                          "' -n > out.txt 2>&1";
        int rc = std::system(cmd.c_str());
        ShellRun r;
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.trace = tkftest::ReadFile(root_ / "trace.txt");
        r.calls = tkftest::ReadFile(root_ / "c" / "CALLS.TXT");
        return r;
    }

private:
    fs::path root_;
};

// The main menu's entries on a 640x480 screen, and places on the map.
const char* kMenuNewGame = "click 320 160\n";
const char* kMenuZoomMap = "click 320 240\n";
const char* kMenuQuit = "click 320 360\n";
const char* kSweepling = "click 579 396\n";  // code 115, its stand-in library is there
const char* kCombrelle = "click 422 193\n";  // code 113, no library
const char* kVlomarin = "click 263 61\n";    // code 124
const char* kMainMenuButton = "click 320 460\n";
const char* kMainMenuSpot = "click 417 226\n";
const char* kMapTitle = "title=\"Varnex Games - ZOOM MAP\"";

}  // namespace

TEST(ZoomMapInShell, GameFromTheMapRunsAndTheMapComesBack) {
    ShellWorld w("game");
    ShellRun r = w.run(std::string("wait 100\n") + kMenuZoomMap + "wait 300\n" + kSweepling + "wait 1000\n" +
                       "key Escape\nwait 300\n" + kMenuQuit);
    ASSERT_EQ(r.status, 0) << r.trace;
    // The map (with the way back offered), the game stand-alone in its own
    // directory, the map again, then the main menu.
    EXPECT_EQ(r.calls, "tkfswpl arg=1 cwd=E:\\TOSKFENK\\SWEEPL money=1000 series=0\n") << r.trace;
    EXPECT_EQ(r.results(), (std::vector<int>{115, 0, -1})) << r.trace;
    EXPECT_EQ(r.count("window.create hwnd="), r.count("window.destroy hwnd=")) << r.trace;
    EXPECT_EQ(r.count("module.load name=TKFZM"), 2u) << r.trace;
    EXPECT_EQ(r.count("module.free name=TKFZM"), 2u);
    EXPECT_EQ(r.count(kMapTitle), 4u);  // two maps, each created and destroyed
    EXPECT_EQ(r.count("dialog.show id=250"), 2u);
    EXPECT_TRUE(r.boxes().empty()) << r.trace;
}

TEST(ZoomMapInShell, GameWithoutItsLibraryShowsTheBoxesAndTheMapAgain) {
    ShellWorld w("missing");
    ShellRun r = w.run(std::string("wait 100\n") + kMenuZoomMap + "wait 300\n" + kCombrelle + "wait 200\nkey Enter\nwait 200\nkey Enter\nwait 300\n" +
                       kMainMenuButton + "wait 300\n" + kMenuQuit);
    ASSERT_EQ(r.status, 0) << r.trace;
    auto boxes = r.boxes();
    ASSERT_EQ(boxes.size(), 2u) << r.trace;
    EXPECT_NE(boxes[0].find("Unable to find or load the Combrelle game!!!"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("Verify proper game installation and try again."), std::string::npos) << boxes[1];
    EXPECT_EQ(r.results(), (std::vector<int>{113, -1})) << r.trace;
    EXPECT_EQ(r.count("module.load name=TKFZM"), 2u) << r.trace;
    EXPECT_EQ(r.count("dialog.show id=250"), 2u);
    EXPECT_TRUE(r.calls.empty());
}

// The board game asks for a challenge: the map comes without the way back
// (no button; Escape and the Main Menu spot do nothing) and the place
// clicked names the challenge's game.
TEST(ZoomMapInShell, ChallengeMapOffersNoWayBack) {
    ShellWorld w("challenge");
    w.board_codes("136\n-1\n");
    // Two players, so that Fenk picks the game on the map; Enter closes the
    // challenge's first notice.
    ShellRun r = w.run(std::string("wait 100\n") + kMenuNewGame +
                       "wait 200\nclick 222 190\nwait 100\nclick 255 369\nwait 500\nkey Enter\nwait 1000\nkey Escape\n" +
                       kMainMenuSpot + kMainMenuButton + "wait 200\n" + kSweepling + "wait 3000\n" + kMenuQuit);
    size_t map = r.trace.find(kMapTitle);
    ASSERT_NE(map, std::string::npos) << r.trace;
    EXPECT_EQ(r.trace.find("title=\"Main Menu\""), std::string::npos) << r.trace;
    std::vector<int> results = r.results();
    ASSERT_GE(results.size(), 2u) << r.trace;
    EXPECT_EQ(results[0], 136);
    EXPECT_EQ(results[1], 115);  // the map's own result: nothing before the click closed it
}

// A library cut short (1 KB, 128 KB, half its size) fails to load as a
// missing one does: the front end's boxes (answered at once), then the main menu again (the
// map's library) or the map again (a game's library).
TEST(ZoomMapInShell, TruncatedLibrariesGiveTheBoxesAndTheProgramGoesOn) {
    const fs::path bin = env_path("TKF_TEST_BIN");
    for (std::string lib : {"tkfzm.so", "tkfvlom.so"}) {
        size_t whole = fs::file_size(bin / lib);
        for (size_t size : {size_t(1024), size_t(128 * 1024), whole / 2}) {
            SCOPED_TRACE(lib + " cut to " + std::to_string(size));
            ShellWorld w("cut_" + lib.substr(0, lib.find('.')) + "_" + std::to_string(size));
            ShellRun r;
            std::vector<std::string> texts;
            if (lib == "tkfzm.so") {
                w.cut(bin / lib, "e/TOSKFENK/META/tkfzm.so", size);
                r = w.run(std::string("wait 100\n") + kMenuZoomMap + "wait 300\n" + kMenuQuit);
                texts = {"Unable to load the game selection map!!!", "Verify proper game installation and try again."};
                EXPECT_EQ(r.count("module.load name=TKFZM"), 0u);
                EXPECT_EQ(r.count("dialog.show id=250"), 2u) << r.trace;  // the main menu again
            } else {
                w.cut(bin / lib, "c/TKF/tkfvlom.so", size);
                r = w.run(std::string("wait 100\n") + kMenuZoomMap + "wait 300\n" + kVlomarin + "wait 300\n" +
                          kMainMenuButton + "wait 300\n" +
                          kMenuQuit);
                texts = {"Unable to find or load the Vlomarin game!!!", "Verify proper game installation and try again."};
                EXPECT_EQ(r.results(), (std::vector<int>{124, -1})) << r.trace;
                EXPECT_EQ(r.count("module.load name=TKFZM"), 2u) << r.trace;
            }
            ASSERT_EQ(r.status, 0) << r.trace;
            EXPECT_EQ(r.count("module.bad name=" + std::string(lib == "tkfzm.so" ? "TKFZM" : "TKFVLOM")), 1u) << r.trace;
            auto boxes = r.boxes();
            ASSERT_EQ(boxes.size(), texts.size()) << r.trace;
            for (size_t i = 0; i < texts.size(); ++i) EXPECT_NE(boxes[i].find(texts[i]), std::string::npos) << boxes[i];
        }
    }
}

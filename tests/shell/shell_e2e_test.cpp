// The real program, run headless with a script against temporary drives:
// the program directory is C:\TKF (hard links of the built program and its
// libraries), data discs are built per case, the settings file lies in a
// temporary Windows directory. Each case checks the trace, the settings
// file, the stand-in libraries' call log and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

#include "trace.h"
#include "run.h"
#include "disc.h"
#include "screenshot.h"

namespace {

// The value of a key of the settings file ("" with found=false when absent).
std::string ini_value(const std::string& ini, const std::string& key, bool* found = nullptr) {
    std::istringstream in(ini);
    std::string line;
    if (found) *found = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, key.size() + 1, key + "=") == 0) {
            if (found) *found = true;
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

const fs::path kBin = std::getenv("TKF_TEST_BIN") ? std::getenv("TKF_TEST_BIN") : "";
const fs::path kDisc = std::getenv("TKF_TEST_DISC") ? std::getenv("TKF_TEST_DISC") : "";

struct ProgramRun {
    int status = -1;
    std::string trace, ini, calls;
    // Lines of the trace with the given event, in order, without the time.
    std::vector<std::string> events(const std::string& prefix) const {
        std::vector<std::string> out;
        std::istringstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            size_t sp = line.find(' ');
            if (sp != std::string::npos && line.compare(sp + 1, prefix.size(), prefix) == 0)
                out.push_back(line.substr(sp + 1));
        }
        return out;
    }
    tkftest::Trace parsed;
    // Index of the first event with these fields at or after `from`; a
    // missing event is a failure (npos).
    size_t index_of(const std::string& name, tkftest::Match match = {}, size_t from = 0) const {
        size_t at = parsed.Find(name, match, from);
        if (at == tkftest::Trace::npos) ADD_FAILURE() << "no " << name << " event in the trace\n" << trace;
        return at;
    }
    // Its virtual time (-1 after the failure).
    long time_of(const std::string& name, tkftest::Match match = {}, size_t from = 0) const {
        size_t at = index_of(name, match, from);
        return at == tkftest::Trace::npos ? -1 : parsed[at].time;
    }
    size_t count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1)) ++n;
        return n;
    }
};

// One run's world: the program directory and any number of discs.
class World {
public:
    explicit World(const std::string& name) {
        root_ = kBin.parent_path() / "shelltest" / (name + "_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "win");
        prog_ = root_ / "c" / "TKF";
        for (const char* f : {"toskfenk", "libtkfplatform.so", "libtkfrecords.so"}) tkftest::LinkFile(kBin / f, prog_ / f);
        for (const char* d : {"ART", "SOUND"})
            if (fs::exists(kBin / d)) tkftest::LinkTree(kBin / d, prog_ / d);
        drives_["C"] = root_ / "c";
    }
    ~World() {
        if (!::testing::Test::HasFailure()) fs::remove_all(root_);
    }
    const fs::path& program_dir() const { return prog_; }
    // The program directory becomes the root of drive C.
    void program_at_root() { drives_["C"] = prog_; }
    fs::path c() const { return root_ / "c"; }

    // A data disc (the data tree at <dir>/TOSKFENK) mapped to the letter.
    fs::path disc(const std::string& letter, bool with_video = true, bool with_meta = true) {
        fs::path d = root_ / ("disc_" + letter);
        if (with_meta) disc_meta(d);
        if (with_video) tkftest::LinkTree(kDisc / "TOSKFENK" / "VIDEO", d / "TOSKFENK" / "VIDEO");
        drives_[letter] = d;
        return d;
    }
    static void disc_meta(const fs::path& d) {
        tkftest::LinkFile(kDisc / "TOSKFENK" / "META" / "ART" / "KZQLOGO.BMP", d / "TOSKFENK" / "META" / "ART" / "KZQLOGO.BMP");
        for (const char* g : {"sweepl", "crypt", "cmbr"}) fs::create_directories(d / "TOSKFENK" / g);
    }
    void plugin(const std::string& name, const fs::path& where) { tkftest::LinkFile(fs::path(TKF_SHELLPLUG_DIR) / (name + ".so"), where / (name + ".so")); }
    void ini(const std::string& text) { tkftest::WriteFile(root_ / "win" / "TOSKFENK.INI", text); }
    // A list of result codes for a stand-in library (one a line).
    void codes(const std::string& tag, const std::string& lines) { tkftest::WriteFile(c() / (tag + ".TXT"), lines); }

    void seed(int value) { seed_ = value; }
    fs::path root() const { return root_; }

    ProgramRun run(const std::string& script, const std::string& args = "-n", const std::string& backend = "headless") {
        tkftest::WriteFile(root_ / "script.txt", script);
        std::string drives;
        for (auto& [k, v] : drives_) drives += (drives.empty() ? "" : ";") + k + "=" + v.string();
        std::string cmd = "cd '" + root_.string() + "' && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TKF_BACKEND=" + backend + " TKF_SEED=" + std::to_string(seed_) + " TKF_SCRIPT=script.txt" +
                          " TKF_TRACE=trace.txt TKF_SAFETY_STOP=60 TKF_WINDIR='" + (root_ / "win").string() +
                          "' TKF_DRIVES='" + drives + "' '" + (prog_ / "toskfenk").string() + "' " + args +
                          " > out.txt 2>&1";
        int rc = std::system(cmd.c_str());
        ProgramRun r;
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.trace = tkftest::ReadFile(root_ / "trace.txt");
        r.parsed = tkftest::Trace(r.trace);
        r.ini = tkftest::ReadFile(root_ / "win" / "TOSKFENK.INI");
        r.calls = tkftest::ReadFile(c() / "CALLS.TXT");
        return r;
    }

private:
    fs::path root_, prog_;
    std::map<std::string, fs::path> drives_;
    int seed_ = 3;
};

// The main menu's buttons on a 640x480 screen (the scroll is centred).
const char* kClickNewGame = "click 320 160\n";
const char* kClickZoomMap = "click 320 240\n";
const char* kClickGrandTour = "click 320 280\n";
const char* kClickQuit = "click 320 360\n";

// ---- start and quit -------------------------------------------------------------------------

TEST(ShellStart, WithDashNTheMainMenuComesFirstAndEachWayOutEndsCleanly) {
    struct Case {
        const char* name;
        const char* script;
        size_t menus;
    } cases[] = {
        {"quit", "wait 100\nclick 320 360\n", 1},
        {"escape_then_quit", "wait 100\nkey Escape\nwait 100\nclick 320 360\n", 2},
        {"altf4", "wait 100\nkey Alt+F4\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(std::string("start_") + c.name);
        w.disc("D");
        ProgramRun r = w.run(c.script);
        EXPECT_EQ(r.status, 0) << r.trace;
        auto shows = r.events("dialog.show");
        ASSERT_FALSE(shows.empty()) << r.trace;
        EXPECT_EQ(shows.front(), "dialog.show id=250");
        EXPECT_EQ(r.count("dialog.show id=250"), c.menus);
        EXPECT_EQ(r.count("video.open"), 0u);
        EXPECT_EQ(ini_value(r.ini, "Animations"), "1") << r.ini;
        EXPECT_EQ(ini_value(r.ini, "MapScrolling"), "0") << r.ini;
        EXPECT_NE(r.trace.find("MAINTITL.MID"), std::string::npos);
    }
}

// The real SDL back end (offscreen driver) shows its first frame and the menu.
TEST(ShellStart, StartsOnTheSdlBackEnd) {
    World w("sdl");
    w.disc("D");
    ProgramRun r = w.run("wait 1500\nclick 320 360\n", "-n", "sdl");
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.trace.find("trace.note text=\"sdl frame 640x480"), std::string::npos) << r.trace;
    EXPECT_EQ(r.count("dialog.show id=250"), 1u);
}

TEST(ShellStart, SlashNInsideAWordSkipsTheVideosToo) {
    World w("slash_n");
    w.disc("D");
    ProgramRun r = w.run("wait 100\nclick 320 360\n", "x/nothing");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.count("video.open"), 0u);
    EXPECT_EQ(r.count("dialog.show id=250"), 1u);
}

TEST(ShellStart, WithoutDashNLogoThenTitleThenMenu) {
    World w("videos");
    w.disc("D");
    ProgramRun r = w.run("wait 60000\nclick 320 360\n", "");
    EXPECT_EQ(r.status, 0) << r.trace;
    long logo = r.time_of("video.open", {{"file", "..\\VIDEO\\LOGO.AVI"}});
    long title = r.time_of("video.open", {{"file", "..\\VIDEO\\TITLE.AVI"}});
    long music = r.time_of("mci.open", {{"element", ".\\SOUND\\MAINTITL.MID"}});
    long menu = r.time_of("dialog.show", {{"id", "250"}});
    ASSERT_GE(logo, 0) << r.trace;
    ASSERT_GE(title, 0) << r.trace;
    EXPECT_LT(logo, title);
    long logo_end = r.time_of("video.end", {{"file", "..\\VIDEO\\LOGO.AVI"}});
    EXPECT_LE(logo_end, music);  // the title music starts when the logo video is over
    EXPECT_LE(music, title);
    EXPECT_LT(title, menu);
    EXPECT_EQ(r.count("video.end"), 2u);
}

TEST(ShellStart, EscapeSkipsAVideo) {
    World w("video_escape");
    w.disc("D");
    ProgramRun plain = w.run("wait 60000\nclick 320 360\n", "");
    World w2("video_escape2");
    w2.disc("D");
    ProgramRun skipped = w2.run("wait 300\nkey Escape\nwait 300\nkey Escape\nwait 300\nclick 320 360\n", "");
    EXPECT_EQ(skipped.status, 0) << skipped.trace;
    long full = plain.time_of("dialog.show", {{"id", "250"}}), quick = skipped.time_of("dialog.show", {{"id", "250"}});
    ASSERT_GT(full, 0);
    ASSERT_GT(quick, 0) << skipped.trace;
    EXPECT_LT(quick, full - 2000) << skipped.trace;
    EXPECT_LT(quick, 2000 + 1500);  // the 2 s logo pause, then two short stretches
}

TEST(ShellStart, FairyTaleStopsOnEscapeOrAltF4AndTheMenuComesBack) {
    for (const char* key : {"Escape", "Alt+F4"}) {
        SCOPED_TRACE(key);
        World w(std::string("fairy_") + (key[0] == 'E' ? "escape" : "altf4"));
        w.disc("D");
        ProgramRun r = w.run(std::string("wait 100\nclick 320 320\nwait 2000\nkey ") + key + "\nwait 300\n" + kClickQuit);
        EXPECT_EQ(r.status, 0) << r.trace;
        size_t intro = r.index_of("video.open", {{"file", "..\\VIDEO\\INTRO.AVI"}});
        long open = r.time_of("video.open", {{"file", "..\\VIDEO\\INTRO.AVI"}});
        ASSERT_GE(open, 0) << r.trace;
        EXPECT_EQ(r.count("video.end"), 0u);  // stopped long before its end
        EXPECT_EQ(r.count("dialog.show id=250"), 2u) << r.trace;
        long menu = r.time_of("dialog.show", {{"id", "250"}}, intro);
        EXPECT_GE(menu, 0);
        EXPECT_LT(menu, open + 3000);
    }
}

// Artwork that is missing is drawn without, silently: the logo, the main
// menu's and the new-game dialog's scroll, the fairy tale's frame. Each is
// taken away alone; the program shows no box and goes on through the menu,
// the new-game dialog and the fairy tale to its end.
TEST(ShellStart, EachMissingPictureIsSilentAndTheProgramGoesOn) {
    const std::string script = std::string("wait 100\nkey S\nwait 300\nkey Escape\nwait 300\n") +
                               "key V\nwait 2000\nkey Escape\nwait 300\nkey Alt+F4\n";
    struct Case {
        const char* name;
        const char* where;  // "prog" or "disc"
        const char* file;
    } cases[] = {
        {"logo", "disc", "TOSKFENK/META/ART/KZQLOGO.BMP"},
        {"scroll", "prog", "ART/MLSCROLL.BMP"},
        {"frame", "disc", "TOSKFENK/VIDEO/vscroll.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(std::string("missing_") + c.name);
        fs::path d = w.disc("D");
        fs::path gone = (std::string(c.where) == "prog" ? w.program_dir() : d) / c.file;
        ASSERT_TRUE(fs::remove(gone)) << gone;
        ProgramRun r = w.run(script);
        EXPECT_EQ(r.status, 0) << r.trace;
        EXPECT_EQ(r.count("msgbox"), 0u) << r.trace;
        EXPECT_EQ(r.count("dialog.show id=250"), 3u) << r.trace;  // before and after the dialog and the video
        EXPECT_EQ(r.count("dialog.end id=251 result=0"), 1u) << r.trace;
        EXPECT_GE(r.time_of("video.open", {{"file", "..\\VIDEO\\INTRO.AVI"}}), 0) << r.trace;
    }
}

// ---- data location --------------------------------------------------------------------------

TEST(ShellDataLocation, FindsTheDataTreeAndRemembersItsDrive) {
    struct Case {
        const char* name;
        const char* ini;         // settings before the run
        const char* expect;      // CDROMDrive after the run ("" = no key)
        bool video_plays;        // the logo video was found on the data tree
    } cases[] = {
        {"scan_finds_e", "", "E", true},
        {"stale_drive_rescans", "[Meta]\nCDROMDrive=G\n", "E", true},
        {"meta_without_video_skipped", "", "E", true},
        {"letter_with_colon_counts_first_char", "[Meta]\nCDROMDrive=E:\n", "E:", true},
        {"not_a_letter_ignored", "[Meta]\nCDROMDrive=?\n", "E", true},
        {"no_disc_anywhere", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(std::string("data_") + c.name);
        std::string name = c.name;
        if (name == "meta_without_video_skipped") w.disc("D", /*with_video=*/false);
        if (name == "letter_with_colon_counts_first_char") w.disc("D");  // would win a scan
        if (name != "no_disc_anywhere") w.disc("E");
        w.ini(c.ini);
        ProgramRun r = w.run("wait 100\nkey Escape\nwait 100\nkey Escape\nwait 200\nclick 320 360\n", "");
        EXPECT_EQ(r.status, 0) << r.trace;
        bool found = false;
        std::string drive = ini_value(r.ini, "CDROMDrive", &found);
        EXPECT_EQ(found, *c.expect != 0) << r.ini;
        EXPECT_EQ(drive, c.expect) << r.ini;
        EXPECT_EQ(r.count("video.open file=\"..\\\\VIDEO\\\\LOGO.AVI\"") == 1, c.video_plays) << r.trace;
        EXPECT_GE(r.count("dialog.show id=250"), 1u);
    }
}

TEST(ShellDataLocation, ReadOnlyProgramDirectoryUsesItsOwnDrive) {
    World w("data_readonly");
    // The write test cannot create TOSKFENK.TST: a folder of that name is there.
    fs::create_directories(w.program_dir() / "TOSKFENK.TST");
    World::disc_meta(w.c());  // the data tree on the program's own drive
    tkftest::LinkTree(kDisc / "TOSKFENK" / "VIDEO", w.c() / "TOSKFENK" / "VIDEO");
    w.disc("A");  // a scan would take this one first
    ProgramRun r = w.run("wait 100\nkey Escape\nwait 100\nkey Escape\nwait 200\nclick 320 360\n", "");
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.ini.find("CDROMDrive"), std::string::npos) << r.ini;
    EXPECT_EQ(r.count("video.open file=\"..\\\\VIDEO\\\\LOGO.AVI\""), 1u) << r.trace;
}

TEST(ShellDataLocation, ProgramInADrivesRootKeepsTheRoot) {
    World w("data_root");
    w.program_at_root();
    w.disc("E");
    ProgramRun r = w.run("wait 100\nclick 320 360\n");
    EXPECT_EQ(r.status, 0) << r.trace;
    // The write test ran in the root itself.
    EXPECT_NE(r.trace.find("file.write path=\"C:\\\\TOSKFENK.TST\""), std::string::npos) << r.trace;
    EXPECT_EQ(ini_value(r.ini, "CDROMDrive"), "E");
}

// ---- launcher -------------------------------------------------------------------------------

struct LaunchCase {
    const char* name;
    const char* zm_codes;       // what the stand-in zoom map posts, call by call
    const char* expect_calls;   // the libraries' call log
    std::vector<std::string> boxes;  // message box texts, in order
};

TEST(ShellLauncher, ZoomMapResultCodes) {
    const LaunchCase cases[] = {
        {"back_to_menu", "-1\n", "tkfzm arg=1 cwd=C:\\TKF\n", {}},
        {"game_then_zoom_map", "115\n-1\n",
         "tkfzm arg=1 cwd=C:\\TKF\n"
         "tkfswpl arg=1 cwd=E:\\TOSKFENK\\SWEEPL money=1000 series=0\n"
         "tkfzm arg=1 cwd=C:\\TKF\n",
         {}},
        {"row_without_library", "110\n", "tkfzm arg=1 cwd=C:\\TKF\n", {}},
        {"code_137_like_no_library", "137\n", "tkfzm arg=1 cwd=C:\\TKF\n", {}},
        {"missing_entry", "116\n-1\n",
         "tkfzm arg=1 cwd=C:\\TKF\ntkfzm arg=1 cwd=C:\\TKF\n",
         {"Unable to find or load the Cryptograms game!!!", "Verify proper game installation and try again."}},
        {"game_directory_missing", "111\n-1\n",
         "tkfzm arg=1 cwd=C:\\TKF\ntkfzm arg=1 cwd=C:\\TKF\n",
         {"Unable to find or load the Fletchmoor game!!!", "Verify proper game installation and try again."}},
        {"missing_library", "113\n-1\n",
         "tkfzm arg=1 cwd=C:\\TKF\ntkfzm arg=1 cwd=C:\\TKF\n",
         {"Unable to find or load the Combrelle game!!!", "Verify proper game installation and try again."}},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w(std::string("launch_") + c.name);
        w.disc("E");
        w.ini("[Meta]\nInstallCode=2\n");
        for (const char* p : {"tkfzm", "tkfswpl", "tkfcrypt", "tkfflmr"}) w.plugin(p, w.program_dir());
        w.codes("tkfzm", c.zm_codes);
        // Headless, a message box answers OK by itself when no input is due.
        ProgramRun r = w.run(std::string("wait 100\n") + kClickZoomMap + "wait 3000\n" + kClickQuit);
        EXPECT_EQ(r.status, 0) << r.trace;
        EXPECT_EQ(r.calls, c.expect_calls) << r.trace;
        auto boxes = r.events("msgbox");
        ASSERT_EQ(boxes.size(), c.boxes.size()) << r.trace;
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_NE(boxes[i].find(c.boxes[i]), std::string::npos) << boxes[i];
        if (!c.boxes.empty()) {
            EXPECT_NE(boxes[0].find("caption=\"Game Launch Error\""), std::string::npos);
        }
        EXPECT_EQ(r.count("dialog.show id=250"), 2u) << r.trace;  // the menu came back once
        EXPECT_EQ(r.count("module.load"), r.count("module.free")) << r.trace;
    }
}

TEST(ShellLauncher, FrontEndsTakeTheirGamesBack) {
    struct Case {
        const char* name;
        const char* click;
        const char* tag;
        const char* expect_calls;
    } cases[] = {
        {"board", kClickNewGame, "tkfmeta",
         "tkfmeta arg=1 cwd=C:\\TKF returning=0 length=0 fenkcomputer=1 toskskill=0\n"
         "tkfswpl arg=1 cwd=E:\\TOSKFENK\\SWEEPL money=20 series=1\n"
         "tkfmeta arg=1 cwd=C:\\TKF returning=1 length=0 fenkcomputer=1 toskskill=0\n"},
        {"tour", kClickGrandTour, "tkfgt",
         "tkfgt arg=1 cwd=C:\\TKF\n"
         "tkfswpl arg=1 cwd=E:\\TOSKFENK\\SWEEPL money=0 series=1\n"
         "tkfgt arg=1 cwd=C:\\TKF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(std::string("front_") + c.name);
        w.disc("E");
        w.ini("[Meta]\nInstallCode=2\n");
        for (const char* p : {"tkfmeta", "tkfgt", "tkfswpl"}) w.plugin(p, w.program_dir());
        w.codes(c.tag, "115\n-1\n");
        // The board game starts from the new-game dialog's Play button.
        std::string play = std::string(c.tag) == "tkfmeta" ? "wait 200\nkey Enter\n" : "";
        ProgramRun r = w.run(std::string("wait 100\n") + c.click + play + "wait 3000\n" + kClickQuit);
        EXPECT_EQ(r.status, 0) << r.trace;
        EXPECT_EQ(r.calls, c.expect_calls) << r.trace;
        EXPECT_EQ(r.count("msgbox"), 0u) << r.trace;
        EXPECT_EQ(r.count("dialog.show id=250"), 2u) << r.trace;
    }
}

// Install code 4: most games lie beside the program directory, the
// picture-parts, lighthouse and riddles games on the data tree.
TEST(ShellLauncher, InstallCodeFourTakesMostGamesFromBesideTheProgram) {
    World w("launch_install4");
    w.disc("E");
    fs::create_directories(w.c() / "flmr");
    w.ini("[Meta]\nInstallCode=4\n");
    for (const char* p : {"tkfzm", "tkfswpl", "tkfflmr"}) w.plugin(p, w.program_dir());
    w.codes("tkfzm", "111\n115\n-1\n");
    ProgramRun r = w.run(std::string("wait 100\n") + kClickZoomMap + "wait 3000\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.calls,
              "tkfzm arg=1 cwd=C:\\TKF\n"
              "tkfflmr arg=1 cwd=C:\\FLMR money=1000 series=0\n"
              "tkfzm arg=1 cwd=C:\\TKF\n"
              "tkfswpl arg=1 cwd=E:\\TOSKFENK\\SWEEPL money=1000 series=0\n"
              "tkfzm arg=1 cwd=C:\\TKF\n")
        << r.trace;
    EXPECT_EQ(r.count("msgbox"), 0u);
}

// A challenge asks the zoom map for its game without the way back to the
// menu; leaving it for the main menu ends the challenge, so the next
// stand-alone zoom map offers the way back again.
TEST(ShellLauncher, ChallengeEndsWithTheReturnToTheMenu) {
    World w("launch_challenge");
    w.disc("E");
    w.ini("[Meta]\nInstallCode=2\n");
    for (const char* p : {"tkfzm", "tkfmeta"}) w.plugin(p, w.program_dir());
    w.codes("tkfmeta", "136\n");
    w.codes("tkfzm", "-1\n-1\n");
    // Two players: Fenk picks the game on the map (after the challenge's first notice).
    ProgramRun r = w.run(std::string("wait 100\n") + kClickNewGame + "wait 200\nclick 222 190\nwait 100\nclick 255 369\n" +
                         "wait 500\nkey Enter\nwait 2000\n" + kClickZoomMap + "wait 2000\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.calls,
              "tkfmeta arg=1 cwd=C:\\TKF returning=0 length=0 fenkcomputer=0 toskskill=0\n"
              "tkfzm arg=0 cwd=C:\\TKF\n"
              "tkfzm arg=1 cwd=C:\\TKF\n")
        << r.trace;
}

TEST(ShellLauncher, MissingFrontEndShowsItsBoxesAndTheMenu) {
    World w("front_missing");
    w.disc("E");
    w.ini("[Meta]\nInstallCode=2\n");
    ProgramRun r = w.run(std::string("wait 100\n") + kClickZoomMap + "wait 600\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    auto boxes = r.events("msgbox");
    ASSERT_EQ(boxes.size(), 2u) << r.trace;
    EXPECT_NE(boxes[0].find("Unable to load the game selection map!!!"), std::string::npos);
    EXPECT_NE(boxes[1].find("Verify proper game installation and try again."), std::string::npos);
    EXPECT_EQ(r.count("dialog.show id=250"), 2u);
}

TEST(ShellLauncher, InstallCodeZeroLoadsFrontEndsFromMeta) {
    World w("front_meta");
    fs::path d = w.disc("E");
    w.plugin("tkfzm", d / "TOSKFENK" / "META");
    w.codes("tkfzm", "-1\n");
    ProgramRun r = w.run(std::string("wait 100\n") + kClickZoomMap + "wait 1000\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.calls, "tkfzm arg=1 cwd=E:\\TOSKFENK\\META\n") << r.trace;
}

// ---- new game -------------------------------------------------------------------------------

TEST(ShellNewGame, DialogValuesReachTheRecordAndCancelReturnsToTheMenu) {
    World w("newgame");
    w.disc("E");
    w.ini("[Meta]\nInstallCode=2\n");
    w.plugin("tkfmeta", w.program_dir());
    w.codes("tkfmeta", "-1\n");
    // Escape cancels; then Two Players, Long Game, Tosk Hard and Play.
    std::string script = std::string("wait 100\n") + kClickNewGame + "wait 200\nkey Escape\nwait 200\n" +
                         kClickNewGame + "wait 200\nshot newgame.png\nclick 222 190\nclick 354 212\n" +
                         "click 222 289\nwait 100\nclick 255 369\nwait 1000\n" + kClickQuit;
    ProgramRun r = w.run(script);
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.count("dialog.show id=251"), 2u);
    EXPECT_EQ(r.count("dialog.end id=251 result=0"), 1u);
    EXPECT_EQ(r.count("dialog.end id=251 result=1"), 1u) << r.trace;
    EXPECT_EQ(r.calls, "tkfmeta arg=1 cwd=C:\\TKF returning=0 length=2 fenkcomputer=0 toskskill=2\n") << r.trace;
    EXPECT_EQ(r.count("dialog.show id=250"), 3u);
}

// ---- winners' videos and credits ---------------------------------------------------------------

TEST(ShellCredits, WinnerVideoThenCreditsOnTheirTimes) {
    struct Case {
        const char* name;
        const char* keys;
        long min_ms, max_ms;  // from the end of the video to the main menu
    } cases[] = {
        {"untouched", "", 122000, 125000},
        {"escape_stops", "wait 10000\nkey Escape\n", 5000, 20000},
        {"keys_advance", "wait 1000\nkey Space\nwait 1000\nkey Space\nwait 1000\nkey Space\n", 80000, 108000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(std::string("credits_") + c.name);
        w.disc("E");
        w.ini("[Meta]\nInstallCode=2\n");
        w.plugin("tkfmeta", w.program_dir());
        w.codes("tkfmeta", "559\n");
        // New game, Play (Enter on the focused Play button), then the board posts 559.
        std::string script = std::string("wait 100\n") + kClickNewGame + "wait 200\nkey Enter\nwait 9000\n" +
                             c.keys + "wait 130000\n" + kClickQuit;
        ProgramRun r = w.run(script);
        EXPECT_EQ(r.status, 0) << r.trace;
        long video = r.time_of("video.end", {{"file", "..\\VIDEO\\TOSK.AVI"}});
        ASSERT_GT(video, 0) << r.trace;
        size_t tosk = r.index_of("video.open", {{"file", "..\\VIDEO\\TOSK.AVI"}});
        long menu = r.time_of("dialog.show", {{"id", "250"}}, tosk);
        ASSERT_GT(menu, 0) << r.trace;
        EXPECT_GE(menu - video, c.min_ms);
        EXPECT_LE(menu - video, c.max_ms);
        EXPECT_EQ(r.count("dialog.show id=250"), 2u);
    }
}

TEST(ShellCredits, AltF4DuringTheCreditsClosesOnce) {
    World w("credits_altf4");
    w.disc("E");
    w.ini("[Meta]\nInstallCode=2\n");
    w.plugin("tkfmeta", w.program_dir());
    w.codes("tkfmeta", "560\n");
    ProgramRun r = w.run(std::string("wait 100\n") + kClickNewGame + "wait 200\nkey Enter\nwait 12000\nkey Alt+F4\n");
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.trace.find("FENK.AVI"), std::string::npos);
    EXPECT_EQ(r.count("dialog.show id=250"), 1u) << r.trace;
    long exit = r.time_of("exit", {{"status", "0"}});
    EXPECT_GE(exit, 0);
    EXPECT_LT(exit, r.time_of("video.end") + 20000);
}

// ---- restoring a saved game -----------------------------------------------------------------

// A sound slot of a game in progress (unscrambled): Tosk on node 100 with
// his log and 20 crowns, Fenk played by the computer on node 101.
std::vector<uint8_t> sound_slot() {
    std::string bytes = tkftest::ReadFile(fs::path(std::getenv("TKF_SOURCE_DIR")) / "tests/fuzz/corpus/saveslot/valid_slot");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
void put16(std::vector<uint8_t>& b, int at, int v) {
    b[at] = (uint8_t)(v & 0xFF);
    b[at + 1] = (uint8_t)((v >> 8) & 0xFF);
}
// Six slots, scrambled as the file keeps them; a missing one is empty.
void write_save_file(const fs::path& path, std::vector<std::vector<uint8_t>> slots) {
    std::string file;
    for (int n = 0; n < 6; ++n) {
        std::vector<uint8_t> b(2928, 0);
        if (n < (int)slots.size() && !slots[n].empty()) {
            b = slots[n];
        } else {
            put16(b, 0, 0x4156), put16(b, 2, 326), put16(b, 4, 2928);
        }
        for (size_t i = 0; i < b.size(); ++i) b[i] ^= (uint8_t)((long)b.size() - (long)i + 3);
        file.append(b.begin(), b.end());
    }
    tkftest::WriteFile(path, file);
}

const char* kClickRestore = "click 320 200\n";
// The restore dialog's slot buttons (the 460 x 330 scroll centred).
std::string click_slot(int n) { return "click 320 " + std::to_string(180 + 30 * n) + "\n"; }

TEST(ShellRestore, TheBoardTakesUpTheSavedGame) {
    World w("restore_slot");
    w.disc("E");
    w.ini("[Meta]\nInstallCode=2\n");
    w.plugin("tkfmeta", w.program_dir());
    w.codes("tkfmeta", "-1\n");
    std::vector<uint8_t> slot = sound_slot();
    // Tosk: two clues, note 3 linked, 75 crowns; Fenk on node 140.
    put16(slot, 48 + 14, 2);
    put16(slot, 48 + 174 + 8 * 3, 1), put16(slot, 48 + 174 + 8 * 3 + 2, 2);
    put16(slot, 48 + 170, 75);
    put16(slot, 1202 + 8, 140);
    write_save_file(w.program_dir() / "TOSKFENK.SAV", {{}, slot});
    ProgramRun r = w.run(std::string("wait 100\n") + kClickRestore + "wait 300\n" + click_slot(1) + "wait 1000\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.count("dialog.show id=252"), 1u) << r.trace;
    EXPECT_EQ(r.count("dialog.end id=252 result=1"), 1u) << r.trace;
    EXPECT_EQ(r.calls, "tkfmeta arg=1 cwd=C:\\TKF returning=1 length=1 fenkcomputer=1 toskskill=1\n") << r.trace;
    std::string rec = tkftest::ReadFile(w.c() / "RECORD.TXT");
    EXPECT_NE(rec.find("returning=1"), std::string::npos) << rec;
    EXPECT_NE(rec.find("| tosk node=100 turn=1 goal=0 moves=0 crowns=75 clues=2 linked=1 items=216,206 |"), std::string::npos) << rec;
    EXPECT_NE(rec.find("| fenk node=140 turn=0 goal=0 moves=0 crowns=20 clues=0 linked=0 items=224,206\n"), std::string::npos) << rec;
    EXPECT_EQ(r.count("msgbox"), 0u) << r.trace;
}

TEST(ShellRestore, ADamagedSlotShowsItsErrorAndTheMenuComesBack) {
    World w("restore_damaged");
    w.disc("E");
    w.ini("[Meta]\nInstallCode=2\n");
    w.plugin("tkfmeta", w.program_dir());
    std::vector<uint8_t> far_goal = sound_slot(), bad_header = sound_slot();
    put16(far_goal, 2838, 400);
    put16(bad_header, 2, 325);
    write_save_file(w.program_dir() / "TOSKFENK.SAV", {far_goal, bad_header});
    std::string before = tkftest::ReadFile(w.program_dir() / "TOSKFENK.SAV");
    // The slot with the bad header is "empty" and cannot be chosen; then
    // the slot whose goal lies off the map.
    ProgramRun r = w.run(std::string("wait 100\n") + kClickRestore + "wait 300\n" + click_slot(1) + "wait 300\n" +
                         click_slot(0) + "wait 1000\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.calls, "") << r.trace;
    EXPECT_EQ(r.count("dialog.end id=252 result=0"), 1u) << r.trace;
    auto boxes = r.events("msgbox");
    ASSERT_EQ(boxes.size(), 1u) << r.trace;
    EXPECT_NE(boxes[0].find("Fatal Error!"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Invalid file type"), std::string::npos) << boxes[0];
    EXPECT_EQ(r.count("dialog.show id=250"), 2u) << r.trace;
    EXPECT_EQ(tkftest::ReadFile(w.program_dir() / "TOSKFENK.SAV"), before);
}

// ---- the two-hero challenge -----------------------------------------------------------------

// Every mini-game's stand-in in the program directory, its folder on disc E.
void challenge_world(World& w) {
    fs::path d = w.disc("E");
    for (const char* g : {"flmr", "fragmory", "cmbr", "shoal", "sweepl", "crypt", "twk", "vrim", "tamb", "life", "mankala",
                          "mazekruv", "vloma", "scurvel", "glemmi", "riddles", "qzv", "poker", "wordsrch"})
        fs::create_directories(d / "TOSKFENK" / g);
    w.ini("[Meta]\nInstallCode=2\n");
    for (const char* p : {"tkfflmr", "tkffrgm", "tkfcmbr", "tkfshoal", "tkfswpl", "tkfcrypt", "tkftwk", "tkfvrim", "tkftamb",
                          "tkflife", "tkfmank", "tkfmaze", "tkfvlom", "tkfscrv", "tkfglmk", "tkfridl", "tkfwxq", "tkfpkr", "tkfws"})
        tkftest::LinkFile(fs::path(TKF_SHELLGAMES_DIR) / (std::string(p) + ".so"), w.program_dir() / (std::string(p) + ".so"));
    for (const char* p : {"tkfzm", "tkfmeta"}) w.plugin(p, w.program_dir());
    w.codes("tkfmeta", "136\n-1\n");
}

std::string enters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "wait 500\nkey Enter\n";
    return s;
}

const char* kOnePlayer = "wait 200\nkey Enter\n";
const char* kTwoPlayers = "wait 200\nclick 222 190\nwait 100\nclick 255 369\n";

TEST(ShellChallenge, TheHigherScoreTakesTheGoalItems) {
    struct Case {
        const char* name;
        const char* goal;     // holder, whose turn (1 Tosk)
        const char* results;  // the two plays: lResult lMoney
        int notices;
        const char* tosk;     // Tosk and Fenk as the board sees them next
        const char* fenk;
        int games;
    } cases[] = {
        {"tosk_scores_zero", "1 1", "0 0\n", 4, "tosk node=0 turn=1 goal=0 moves=0 crowns=20 clues=0 linked=0 items=216,206",
         "fenk node=0 turn=0 goal=1 moves=0 crowns=20 clues=0 linked=0 items=224,206,220,221", 1},
        {"equal_scores", "1 1", "30 0\n30 0\n", 6, "tosk node=0 turn=1 goal=0 moves=0 crowns=20 clues=0 linked=0 items=216,206",
         "fenk node=0 turn=0 goal=1 moves=0 crowns=20 clues=0 linked=0 items=224,206,220,221", 2},
        {"tosk_wins", "1 1", "40 0\n20 0\n", 6, "tosk node=0 turn=0 goal=1 moves=0 crowns=20 clues=0 linked=0 items=216,206,220,221",
         "fenk node=0 turn=1 goal=0 moves=0 crowns=20 clues=0 linked=0 items=224,206", 2},
        {"fenk_wins", "0 0", "40 0\n20 0\n", 6, "tosk node=0 turn=1 goal=0 moves=0 crowns=20 clues=0 linked=0 items=216,206",
         "fenk node=0 turn=0 goal=1 moves=0 crowns=20 clues=0 linked=0 items=224,206,220,221", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(std::string("challenge_") + c.name);
        challenge_world(w);
        tkftest::WriteFile(w.c() / "GOAL.TXT", c.goal);
        tkftest::WriteFile(w.c() / "RESULTS.TXT", c.results);
        w.codes("tkfzm", "115\n");
        ProgramRun r = w.run(std::string("wait 100\n") + kClickNewGame + kTwoPlayers + enters(c.notices) + "wait 1500\n" + kClickQuit);
        EXPECT_EQ(r.status, 0) << r.trace;
        EXPECT_EQ(r.count("dialog.show id=321"), (size_t)c.notices) << r.trace;
        size_t games = 0;
        for (size_t at = r.calls.find("tkfswpl arg=1 cwd=E:\\TOSKFENK\\SWEEPL money=50 series=1"); at != std::string::npos;
             at = r.calls.find("tkfswpl", at + 1))
            ++games;
        EXPECT_EQ(games, (size_t)c.games) << r.calls;
        EXPECT_NE(r.calls.find("tkfzm arg=0"), std::string::npos) << r.calls;
        std::string rec = tkftest::ReadFile(w.c() / "RECORD.TXT");
        size_t second = rec.find('\n');
        ASSERT_NE(second, std::string::npos) << rec;
        std::string next = rec.substr(second + 1);
        EXPECT_NE(next.find(c.tosk), std::string::npos) << next;
        EXPECT_NE(next.find(c.fenk), std::string::npos) << next;
        EXPECT_EQ(r.count("dialog.show id=250"), 2u) << r.trace;
    }
}

// Fenk played by the computer picks the game himself when Tosk challenges.
TEST(ShellChallenge, TheComputerChoosesAGameThatIsThere) {
    World w("challenge_computer_choice");
    challenge_world(w);
    tkftest::WriteFile(w.c() / "GOAL.TXT", "1 1");
    tkftest::WriteFile(w.c() / "RESULTS.TXT", "0 0\n");
    ProgramRun r = w.run(std::string("wait 100\n") + kClickNewGame + kOnePlayer + enters(5) + "wait 1500\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.count("dialog.show id=321"), 5u) << r.trace;
    EXPECT_EQ(r.calls.find("tkfzm"), std::string::npos) << r.calls;
    EXPECT_EQ(r.count("msgbox"), 0u) << r.trace;
    // The board, one mini-game, the board again.
    std::istringstream in(r.calls);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << r.calls;
    EXPECT_NE(lines[1].find(" money=50 series=1"), std::string::npos) << lines[1];
}

// A computer's video poker result is the crowns he ends with, drawn anew
// with every seed: his score notice differs from run to run.
TEST(ShellChallenge, AComputersVideoPokerScoreVariesWithTheSeed) {
    std::vector<std::vector<uint32_t>> lines;
    for (int seed : {3, 11, 29}) {
        SCOPED_TRACE(seed);
        World w("challenge_poker_" + std::to_string(seed));
        challenge_world(w);
        w.seed(seed);
        tkftest::WriteFile(w.c() / "GOAL.TXT", "0 0");  // Tosk holds them; Fenk, the computer, challenges
        tkftest::WriteFile(w.c() / "RESULTS.TXT", "0 60\n");
        w.codes("tkfzm", "134\n");
        ProgramRun r = w.run(std::string("wait 100\n") + kClickNewGame + kOnePlayer + enters(2) + "wait 200\nshot score.png\n" +
                             "wait 300\nkey Enter\n" + enters(3) + "wait 1500\n" + kClickQuit);
        EXPECT_EQ(r.status, 0) << r.trace;
        EXPECT_EQ(r.count("dialog.show id=321"), 6u) << r.trace;
        // Only Tosk's game is played: the computer's is drawn.
        EXPECT_NE(r.calls.find("tkfpkr arg=1 cwd=E:\\TOSKFENK\\POKER money=50 series=1"), std::string::npos) << r.calls;
        auto png = tkftest::ReadPng((w.root() / "score.png").string());
        std::vector<uint32_t> line;
        for (int y = 233; y < 253; ++y)
            for (int x = 227; x < 413; ++x) line.push_back(png.At(x, y));
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0] != lines[1] || lines[1] != lines[2]);
}

// Music and effects turned off in the board's audio settings reach the next
// mini-game and the board after it.
TEST(ShellLauncher, TheBoardsAudioSettingsReachTheNextGame) {
    World w("launch_board_audio");
    challenge_world(w);
    w.codes("tkfmeta", "115\n-1\n");
    tkftest::WriteFile(w.c() / "MUTE.TXT", "");
    ProgramRun r = w.run(std::string("wait 100\n") + kClickNewGame + kOnePlayer + "wait 2000\n" + kClickQuit);
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.calls.find("tkfswpl arg=1"), std::string::npos) << r.calls;
    std::string rec = tkftest::ReadFile(w.c() / "RECORD.TXT");
    EXPECT_EQ(rec.find("returning=0 first=1 music=1 effects=1"), 0u) << rec;
    EXPECT_NE(rec.find("\nreturning=1 first=1 music=0 effects=0"), std::string::npos) << rec;
}

}  // namespace

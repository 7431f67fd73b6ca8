// The dice-and-doors library end to end: the small front end vlom_parent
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
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "doors.h"

namespace fs = std::filesystem;

namespace {

fs::path test_bin() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    buf[n > 0 ? n : 0] = '\0';
    return fs::path(buf).parent_path();
}

std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool dark(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return p[0] + p[1] + p[2] < 40;
    }
};

Image decode(const std::string& png_bytes) {
    Image im;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png_bytes.data(), png_bytes.size())) return im;
    img.format = PNG_FORMAT_RGB;
    im.rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, im.rgb.data(), 0, nullptr)) return Image{};
    im.width = (int)img.width;
    im.height = (int)img.height;
    return im;
}

// Black blobs of a few pixels or more inside the rectangle: the pips.
int count_pips(const Image& im, int l, int t, int r, int b) {
    std::vector<char> seen(size_t(im.width) * im.height, 0);
    int pips = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) {
            if (seen[size_t(y) * im.width + x] || !im.dark(x, y)) continue;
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
                    if (seen[i] || !im.dark(nx, ny)) continue;
                    seen[i] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (size >= 15) ++pips;
        }
    return pips;
}

struct ProgramRun {
    int status = -1;
    std::string trace;
    std::string png;
};

// `env`: more settings in front of the program ("NAME=value ...").
ProgramRun run_parent(const fs::path& dir, const std::string& args, const std::string& script,
                      const std::string& env = "") {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = "cd '" + dir.string() +
                      "' && env TKF_BACKEND=headless TKF_SEED=7 TKF_SCRIPT=script.txt TKF_TRACE=trace.txt"
                      " TKF_WINDIR=. TKF_SAFETY_STOP=20 " + env + " '" +
                      (test_bin() / "vlom_parent").string() + "' " + args + " > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.trace = read_file(dir / "trace.txt");
    r.png = read_file(dir / "probe.png");
    return r;
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Sounds started with that file name.
int starts_of(const std::string& trace, const std::string& name) {
    int n = 0;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find(" sound.start ") != std::string::npos && line.find(name + "\"") != std::string::npos) ++n;
    return n;
}

// The doors to close for a throw: the fewest doors, and among those the set
// with the largest door (small doors are worth keeping for later throws).
std::vector<int> choose_doors(const CDoorsGame& g, int total) {
    std::vector<int> open;
    for (int n = 1; n <= kDoorCount; ++n)
        if (g.nDoor[n] == DOOR_OPEN) open.push_back(n);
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
    static const int rects[9][4] = {{61, 116, 113, 259},  {119, 116, 169, 258}, {174, 114, 226, 259},
                                    {232, 116, 285, 253}, {292, 115, 341, 271}, {347, 115, 398, 251},
                                    {404, 114, 456, 271}, {464, 114, 516, 270}, {522, 114, 573, 270}};
    const int* r = rects[n - 1];
    return std::to_string((r[0] + r[2]) / 2) + " " + std::to_string((r[1] + r[3]) / 2);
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
    p.model.bNewThrow = true;
    for (int step = 0; step < 40 && p.throws < max_throws; ++step) {
        ProgramRun probe = run_parent(dir, args, p.script + "shot probe.png\nkey Alt+Q\nwait 300\n");
        Image im = decode(probe.png);
        if (im.width < 640) {
            ADD_FAILURE() << "no screenshot\n" << probe.trace;
            return p;
        }
        int left = count_pips(im, 237, 346, 290, 400);
        int right = count_pips(im, 340, 349, 391, 402);
        if (left < 1 || left > 6 || right > 6) {
            ADD_FAILURE() << "dice not readable: " << left << " " << right;
            return p;
        }
        p.model.nLeftDie = (uint8_t)left;
        p.model.nRightDie = (uint8_t)right;
        EXPECT_EQ(right == 0, p.model.OneDieRuleApplies()) << "dice " << left << " " << right;

        ThrowOutcome outcome = p.model.ScoreThrow();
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
            p.model.nDoor[n] = DOOR_CLOSED_NOW;
        }
        ++p.throws;
        p.model.nSumState = 1;
        if (!p.model.AnyDoorOpen()) {
            p.script += "key Enter\nwait 300\n";  // "You have won!"
            p.won = true;
            return p;
        }
        p.model.CloseThrowForGood();
        p.script += p.throws % 2 ? "key D\n" : "click 262 372\n";
        p.script += "wait 600\n";
    }
    return p;
}

struct VlomEndToEnd : ::testing::Test {
    fs::path base = fs::temp_directory_path() / ("tkf_vlom_e2e_" + std::to_string(getpid()));
    // TKF_VLOM_KEEP=1 keeps the runs' folders (script, trace, screenshot).
    void TearDown() override {
        if (!std::getenv("TKF_VLOM_KEEP")) fs::remove_all(base);
    }
};

TEST_F(VlomEndToEnd, StandAloneGameFromTheMenuToAltQ) {
    // The menu opens at once; N is its New Game.
    Played p = play(base / "sa", "series=0", "wait 500\nkey N\nwait 800\n", 100);
    ASSERT_TRUE(p.won || p.lost) << p.script;
    ProgramRun end = run_parent(base / "sa", "series=0", p.script + "key Alt+Q\nwait 300\n");
    EXPECT_EQ(end.status, 0) << end.trace;
    const std::string& t = end.trace;

    size_t menu = t.find("dialog.show id=453");
    ASSERT_NE(menu, std::string::npos);
    EXPECT_NE(t.find("dialog.end id=453 result=457"), std::string::npos);  // New Game
    EXPECT_EQ(count_of(t, "dialog.show id=453"), 1);
    // The boxes: one per undoable throw, then either the win or the loss
    // with its score.
    int boxes = p.undoable_boxes + (p.won ? 1 : 2);
    EXPECT_EQ(count_of(t, "dialog.show id=201"), boxes) << p.script;
    EXPECT_EQ(starts_of(t, "\\sorry.wav"), p.undoable_boxes);
    EXPECT_EQ(starts_of(t, "sosorry.wav"), p.lost ? 1 : 0);
    EXPECT_EQ(starts_of(t, "applause.wav"), p.won ? 1 : 0);
    EXPECT_GE(starts_of(t, "nope.wav"), 1);  // D before any door was closed
    EXPECT_EQ(starts_of(t, "dooropen.wav"), p.doors_reopened);
    EXPECT_GE(starts_of(t, "doorclos.wav"), 2);

    int expected = p.won ? 0 : p.model.OpenDoorSum();
    EXPECT_NE(t.find("parentnotify"), std::string::npos);
    EXPECT_NE(t.find("result=0"), std::string::npos);
    EXPECT_NE(t.find("vlom_parent result=0 lResult=" + std::to_string(expected) + "\""), std::string::npos)
        << "expected lResult " << expected << "\n"
        << t.substr(t.size() > 2000 ? t.size() - 2000 : 0);
}

TEST_F(VlomEndToEnd, BoardGameModeStartsAtOnceAndPostsTheOpenDoors) {
    // No menu: the first throw is on the table at once. F2 opens the menu,
    // whose New Game is disabled here: N does nothing, C continues.
    Played p = play(base / "bg", "series=1", "wait 500\nkey F2\nwait 300\nkey N\nwait 300\nkey C\nwait 300\n", 2);
    ASSERT_GE(p.throws + (p.lost ? 1 : 0), 1) << p.script;
    ProgramRun end = run_parent(base / "bg", "series=1", p.script + "key Alt+Q\nwait 300\n");
    EXPECT_EQ(end.status, 0) << end.trace;
    const std::string& t = end.trace;
    EXPECT_EQ(count_of(t, "dialog.show id=453"), 1);
    EXPECT_EQ(count_of(t, "dialog.end id=453 result=454"), 1);
    // The doors of the last throw were closed: they count as closed.
    int expected = p.won ? 0 : p.model.OpenDoorSum();
    EXPECT_LT(expected, kAllDoorsSum);
    EXPECT_NE(t.find("vlom_parent result=0 lResult=" + std::to_string(expected) + "\""), std::string::npos)
        << "expected lResult " << expected << "\n"
        << t.substr(t.size() > 2000 ? t.size() - 2000 : 0);
    EXPECT_EQ(count_of(t, "parentnotify"), 1);
}

TEST_F(VlomEndToEnd, MissingArtIsFatalAndTheParentStillHearsTheEnd) {
    ProgramRun r = run_parent(base / "fatal", "series=1 dir=D:\\TOSKFENK", "wait 500\n");
    EXPECT_EQ(r.status, 0) << r.trace;
    size_t box = r.trace.find("msgbox caption=\"Fatal Error!\" text=\"Could not find file\"");
    size_t notify = r.trace.find("parentnotify");
    ASSERT_NE(box, std::string::npos) << r.trace;
    ASSERT_NE(notify, std::string::npos) << r.trace;
    EXPECT_LT(box, notify);
    EXPECT_NE(r.trace.find("vlom_parent result=0"), std::string::npos);
}

// The pictures of the game's dialogs, each taken away alone from a copy of
// the game's folder: the options menu, the audio settings (the message
// box's scroll too) and the rules scroll are drawn without them, silently,
// and the game goes on to its end.
TEST_F(VlomEndToEnd, EachMissingDialogPictureIsSilent) {
    const fs::path build = test_bin().parent_path();
    const std::string script =
        "wait 500\nkey R\nwait 1500\nkey Escape\nwait 500\nkey A\nwait 500\nkey Enter\nwait 500\n"
        "key N\nwait 800\nkey Alt+Q\nwait 300\n";
    for (const char* file : {"OSCROLL.BMP", "SSCROLL.BMP", "lscrollm.bmp"}) {
        SCOPED_TRACE(file);
        fs::path data = base / (std::string("data_") + file);
        fs::create_directories(data);
        fs::copy(build / "disc" / "TOSKFENK" / "vloma", data / "vloma",
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
        ASSERT_TRUE(fs::remove(data / "vloma" / "ART" / file));
        ProgramRun r = run_parent(base / (std::string("run_") + file), "series=0 dir=E:\\vloma", script,
                                  "TKF_DRIVES='C=" + build.string() + ";E=" + data.string() + "'");
        EXPECT_EQ(r.status, 0) << r.trace;
        EXPECT_EQ(count_of(r.trace, "msgbox"), 0) << r.trace;
        EXPECT_EQ(count_of(r.trace, "dialog.end id=900"), 1) << r.trace;  // the rules scroll
        EXPECT_EQ(count_of(r.trace, "dialog.end id=463"), 1) << r.trace;  // the audio settings
        EXPECT_EQ(count_of(r.trace, "dialog.end id=453 result=457"), 1) << r.trace;
        EXPECT_NE(r.trace.find("vlom_parent result=0"), std::string::npos) << r.trace;
    }
}

// The hall's secrets answer only with sound effects on.
TEST_F(VlomEndToEnd, TheGagsAnswerOnlyWithSoundEffectsOn) {
    const std::string clicks =
        "wait 500\nclick 60 268\nclick 200 272\nclick 280 285\nclick 375 300\nclick 460 240\n"
        "click 519 262\nclick 590 265\nwait 3000\n";
    const char* answers[] = {"extra.wav", "hiccups.wav", "meow.wav", "hat.wav", "singrain.wav", "footstep.wav"};
    ProgramRun on = run_parent(base / "on", "series=1 music=0 effects=1", clicks + "key Alt+Q\nwait 300\n");
    ProgramRun off = run_parent(base / "off", "series=1 music=0 effects=0", clicks + "key Alt+F4\nwait 300\n");
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(off.status, 0);  // Alt+F4 closes the game as Alt+Q does
    EXPECT_NE(off.trace.find("vlom_parent result=0 lResult=45"), std::string::npos);
    for (const char* a : answers) EXPECT_GE(starts_of(on.trace, a), 1) << a;
    EXPECT_EQ(starts_of(on.trace, "hiccups.wav"), 2);  // the bottle while door 3 is open, and the keyhole
    EXPECT_EQ(count_of(off.trace, "sound.start"), 0) << off.trace;
}

// The music is switched off and on again in the audio settings: it starts
// again under its own name, though the game has read many other names from
// its string table since it first started.
TEST_F(VlomEndToEnd, MusicComesBackUnderItsOwnName) {
    const std::string toggle = "key F2\nwait 500\nkey A\nwait 500\nkey M\nwait 300\nkey Enter\nwait 500\nkey C\nwait 500\n";
    ProgramRun r = run_parent(base / "music", "series=1", "wait 500\n" + toggle + toggle + "key Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace;
    const std::string music = "mci.open type=sequencer element=\".\\\\sound\\\\janglep.mid\"";
    EXPECT_EQ(count_of(r.trace, "mci.open"), 2) << r.trace;
    EXPECT_EQ(count_of(r.trace, music), 2) << r.trace;
    size_t second_menu = r.trace.find("dialog.show id=453", r.trace.find("dialog.show id=453") + 1);
    ASSERT_NE(second_menu, std::string::npos);
    EXPECT_NE(r.trace.find(music, second_menu), std::string::npos) << r.trace;
}

// From TOSKFENK's main menu through the zoom map into the game and back:
// the map comes back once the game is over. (The main menu appears after the
// two opening videos, 12 s; the install code 2 takes the pickers from the
// program directory.)
// TOSKFENK itself in a fresh folder with install code 2 (the pickers from
// the program directory); `env` as for run_parent. The trace of the run.
ProgramRun run_front_end(const fs::path& dir, const std::string& script, const std::string& env = "") {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "TOSKFENK.INI") << "[Meta]\nInstallCode=2\n";
    std::ofstream(dir / "script.txt") << script;
    const char* bin = std::getenv("TKF_TEST_BIN");
    ProgramRun r;
    if (!bin) return r;
    std::string cmd = "cd '" + dir.string() + "' && env " + env +
                      " TKF_BACKEND=headless TKF_SEED=7 TKF_SCRIPT=script.txt TKF_TRACE=trace.txt"
                      " TKF_WINDIR=. TKF_SAFETY_STOP=20 '" +
                      (fs::path(bin) / "toskfenk").string() + "' > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.trace = read_file(dir / "trace.txt");
    r.png = read_file(dir / "probe.png");
    return r;
}

TEST_F(VlomEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    ASSERT_NE(std::getenv("TKF_TEST_BIN"), nullptr);
    ProgramRun run = run_front_end(base / "shell",
                                         "wait 15000\n"
                                         "click 320 240\n"    // Play Mini-Games Stand-Alone
                                         "wait 2000\n"
                                         "click 263 61\n"     // the zoom map's Vlomarin
                                         "wait 2000\n"
                                         "key N\n"            // New Game from the game's menu
                                         "wait 1500\n"
                                         "key Alt+Q\n"
                                         "wait 2000\n"
                                         "key Escape\n"       // the map's way back to the main menu
                                         "wait 2000\n"
                                         "click 320 360\n"    // Quit
                                         "wait 2000\n");
    const std::string& t = run.trace;
    EXPECT_EQ(run.status, 0) << t.substr(t.size() > 3000 ? t.size() - 3000 : 0);

    size_t map1 = t.find("module.entry name=TKFZM proc=RunZoomMap");
    size_t pick = t.find("result=124", map1);
    size_t game = t.find("module.entry name=TKFVLOM proc=RunVlom", pick);
    size_t menu = t.find("dialog.show id=453", game);
    size_t over = t.find("result=0", menu);
    size_t map2 = t.find("module.entry name=TKFZM proc=RunZoomMap", over);
    size_t title = t.find("title=\"Varnex Games - ZOOM MAP\"", map2);
    size_t freed = t.find("module.free name=TKFVLOM", over);
    ASSERT_NE(map1, std::string::npos) << t;
    ASSERT_NE(pick, std::string::npos) << t;
    ASSERT_NE(game, std::string::npos) << t;
    ASSERT_NE(menu, std::string::npos) << t;
    ASSERT_NE(over, std::string::npos) << t;
    ASSERT_NE(map2, std::string::npos) << t;
    EXPECT_NE(title, std::string::npos);
    EXPECT_NE(freed, std::string::npos);
    EXPECT_NE(t.find("title=\"Varnex Games -- Vlomarin\"", game), std::string::npos);
}

// The stand-alone way with three throws of the dice (each New Game throws),
// played twice, the second time with another behaviour of the memory
// allocator: what the program does and shows must not depend on where its
// memory lies, so trace and screen are the same byte for byte. Each roll
// plays to its end: the shake's late notice cuts nothing.
TEST_F(VlomEndToEnd, TheStandAloneWayReplaysBitForBit) {
    ASSERT_NE(std::getenv("TKF_TEST_BIN"), nullptr);
    const std::string script =
        "wait 15000\nclick 320 240\nwait 2000\nclick 263 61\nwait 2000\n"  // the main menu, the map, the game
        "key N\nwait 1500\nkey F2\nwait 500\nkey N\nwait 1500\nclick 262 372\nwait 700\n"
        "key F2\nwait 500\nkey N\nwait 1500\nshot probe.png\n"
        "key Alt+Q\nwait 2000\nkey Escape\nwait 2000\nclick 320 360\nwait 2000\n";
    ProgramRun first = run_front_end(base / "replay1", script);
    ProgramRun second = run_front_end(base / "replay2", script, "GLIBC_TUNABLES=glibc.malloc.tcache_count=0");
    EXPECT_EQ(first.status, 0) << first.trace;
    EXPECT_EQ(second.status, 0) << second.trace;
    ASSERT_EQ(starts_of(first.trace, "ROLL.WAV"), 3) << first.trace;
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_FALSE(first.png.empty());
    EXPECT_TRUE(first.png == second.png) << "the screens differ";

    // Every roll's device ends by itself.
    std::istringstream in(first.trace);
    std::vector<std::string> rolls;
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find(" sound.start handle=");
        if (at != std::string::npos && line.find("ROLL.WAV") != std::string::npos)
            rolls.push_back(line.substr(at + 13, line.find(' ', at + 13) - at - 13));
    }
    ASSERT_EQ(rolls.size(), 3u);
    for (const std::string& h : rolls)
        EXPECT_NE(first.trace.find("sound.stop " + h + " reason=end"), std::string::npos) << h << "\n" << first.trace;
}

}  // namespace

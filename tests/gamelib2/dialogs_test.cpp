// The library's dialogs end to end: a small game program runs one dialog
// over its striped window, the script plays keys and clicks, and the trace,
// the program's result file, the settings file and the screenshots show
// what happened.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run.h"

namespace fs = std::filesystem;

namespace {

// ---- fixtures: small 8-bit pictures, a rules text and a narration ---------------------------

struct Rgb {
    uint8_t r, g, b;
};
const Rgb kWhite{255, 255, 255}, kParchment{199, 167, 139}, kBrown{120, 80, 40}, kBlack{0, 0, 0},
    kGreen{30, 160, 40};
// The pixel functions below return positions in this table as bare numbers, so the order is fixed:
// 0 white, 1 parchment, 2 brown, 3 black, 4 green.
const std::vector<Rgb> kTable = {kWhite, kParchment, kBrown, kBlack, kGreen};

// Low byte first, as BMP and WAV files want it, whatever the byte order of the machine that runs
// the test.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// pixel(x, y) answers an index into kTable.
template <class F>
void write_bmp(const fs::path& path, int w, int h, F pixel) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 218 takes 220, and 501 takes 504.
    // The file size, the picture size and the padding loop below all depend on it.
    uint32_t row = (uint32_t)((w + 3) & ~3);
    uint32_t table = 256 * 4;
    std::string s = "BM";
    // File header, info header, colour table, pixels. For 218 x 170 that is 14 + 40 + 1024 + 220 *
    // 170 = 38478 bytes, with the pixels starting at 1078.
    put32(s, 14 + 40 + table + row * h);
    put32(s, 0);
    put32(s, 14 + 40 + table);
    put32(s, 40);
    put32(s, (uint32_t)w);
    // A positive height means that the bottom row is stored first, which is why the pixel loop
    // runs y downwards.
    put32(s, (uint32_t)h);
    put16(s, 1);
    put16(s, 8);
    put32(s, 0);
    put32(s, row * h);
    put32(s, 2835);
    put32(s, 2835);
    put32(s, 256);
    put32(s, 0);
    for (int i = 0; i < 256; ++i) {
        // The header promises 256 colours, so all are written; entries past kTable are filled with
        // white.
        Rgb c = i < (int)kTable.size() ? kTable[i] : kWhite;
        // Table entries are stored blue, green, red and a zero byte, not in the order of Rgb.
        s += char(c.b);
        s += char(c.g);
        s += char(c.r);
        s += char(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) s += char(pixel(x, y));
        for (uint32_t x = w; x < row; ++x) s += char(0);
    }
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program is started.
    std::ofstream(path, std::ios::binary) << s;
}

// A parchment with a brown frame inside a white (transparent) margin.
void write_scroll(const fs::path& path, int w, int h) {
    write_bmp(path, w, h, [&](int x, int y) {
        // From the edge inwards: 6 white pixels, 3 brown ones, then parchment. The tests rely on
        // this when they look for the window at a box's corner and for parchment inside.
        if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6) return 0;
        if (x < 9 || y < 9 || x >= w - 9 || y >= h - 9) return 2;
        return 1;
    });
}

std::string wave_file(int ms) {
    const int rate = 11025;
    // One byte per sample, so n counts both: 500 ms give 5512. RIFF pads chunks of odd length, and
    // this even one needs no padding.
    int n = rate * ms / 1000;
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then n.
    put32(s, 36 + n);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, rate);
    put32(s, rate);
    put16(s, 1);
    put16(s, 8);
    s += "data";
    put32(s, n);
    // Samples of 8 bits are unsigned with silence at 128, so this sine stays between 68 and 188.
    for (int i = 0; i < n; ++i) s += char(128 + (int)(60 * std::sin(i * 0.25)));
    return s;
}

// Three pages of 18 lines: 40 forced lines.
std::string rules_text() {
    std::string t = "\r\n";
    // Forty lines fill pages of 18, 18 and 4, which the scroll test knows as pages 0, 1 and 2.
    for (int i = 1; i <= 40; ++i) t += "Rule number " + std::to_string(i) + " of the game.\\\r\n";
    return t;
}

// The positions in the tests follow from these sizes, since the dialogs are centred in 640 x 480:
// a width of 218 gives x = (640 - 218) / 2 = 211 and a height of 170 gives y = 155. Changing a
// size here moves the clicks and probes.
void write_fixtures(const fs::path& dir) {
    fs::path art = dir / "ART";
    write_scroll(art / "SSCROLL.BMP", 218, 170);
    write_scroll(art / "OSCROLL.BMP", 200, 300);
    write_scroll(art / "MSSCROLL.BMP", 218, 190);
    write_bmp(art / "lscrollt.bmp", 501, 48, [](int, int y) { return y >= 6 && y < 42 ? 2 : 0; });
    // Six of these strips between the rollers make 48 + 300 + 47 = 395 rows, the height of the
    // simple scroll, so both kinds share one set of coordinates.
    write_bmp(art / "lscrollm.bmp", 501, 50, [](int x, int) { return x >= 40 && x <= 461 ? 1 : 0; });
    write_bmp(art / "lscrollb.bmp", 501, 47, [](int, int y) { return y >= 10 && y < 42 ? 2 : 0; });
    // The simple scroll is told apart by its green edge.
    write_bmp(art / "lscroll.bmp", 501, 395, [](int x, int) { return x < 30 ? 4 : 1; });
    std::ofstream(dir / "RULES.TXT", std::ios::binary) << rules_text();
    std::ofstream(dir / "NARRATE.WAV", std::ios::binary) << wave_file(500);
    // More pages than the scroll keeps: 120 of 18 lines.
    std::string big;
    for (int i = 0; i < 120 * 18; ++i) big += "Line " + std::to_string(i) + "\\\n";
    std::ofstream(dir / "BIG.TXT", std::ios::binary) << big;
}

// ---- running the program --------------------------------------------------------------------

struct ProgramRun {
    int status = -1;
    std::string trace;
    std::string result;
    fs::path dir;
    // Screenshots and settings are read when asked for, so the directory must stay until the last
    // such call. The trace and result are already in memory.
    std::string shot(const std::string& name) const { return tkftest::ReadFile(dir / name); }
    std::string ini() const { return tkftest::ReadFile(dir / "TOSKFENK.INI"); }
};

fs::path scratch(const std::string& name) {
    // The name keeps the runs of one process apart, and the process id keeps test programs running
    // side by side out of each other's files.
    return fs::temp_directory_path() / ("tkf_g2_" + name + "_" + std::to_string(getpid()));
}

// Prepares a fresh directory with the fixtures, an optional settings file and the script, runs the
// program in it to its end, and collects what it wrote. Setting G2_KEEP leaves the directory for a
// look at the screenshots.
ProgramRun run(const std::string& name, const std::string& command, const std::string& script,
        const std::string& ini = "", const std::string& env = "") {
    ProgramRun r;
    r.dir = scratch(name);
    if (!std::getenv("G2_KEEP")) fs::remove_all(r.dir);
    fs::create_directories(r.dir);
    write_fixtures(r.dir);
    if (!ini.empty()) std::ofstream(r.dir / "TOSKFENK.INI", std::ios::binary) << ini;
    std::ofstream(r.dir / "script.txt") << script;
    // The command changes into the directory first, so the script, trace and settings paths can be
    // relative. TKF_WINDIR=. puts TOSKFENK.INI beside them, and the caller's env comes last, so it
    // can override the settings before it.
    std::string cmd = "cd '" + r.dir.string() + "' && env TKF_BACKEND=headless TKF_SEED=7 TKF_SCRIPT=script.txt" +
                      " TKF_TRACE=trace.txt TKF_WINDIR=. TKF_DRIVES='C=" + r.dir.string() + "' " + env + " '" +
                      (tkftest::TestBinDir() / "g2_dialogs").string() + "' " + command + " > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    // system returns a wait status and not the exit code. If the shell did not exit normally the
    // status becomes -1, which the tests' check for 0 rejects.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.trace = tkftest::ReadFile(r.dir / "trace.txt");
    r.result = tkftest::ReadFile(r.dir / "result.txt");
    return r;
}

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const {
        // Three bytes per pixel without row padding. The point must lie inside a decoded picture,
        // as nothing is checked here.
        const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    // Pixels of that colour in the rectangle.
    int count(int l, int t, int r, int b, uint32_t colour) const {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) n += at(x, y) == colour;
        return n;
    }
};

// A missing or broken file gives an empty picture with w = 0 instead of an error, so callers can
// assert on the width.
Image decode(const std::string& png) {
    Image im;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (png.empty() || !png_image_begin_read_from_memory(&img, png.data(), png.size())) return im;
    img.format = PNG_FORMAT_RGB;
    // The size follows from the format, so the format has to be set first. Reading the header
    // alone does not settle it.
    im.rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, im.rgb.data(), 0, nullptr)) return Image{};
    im.w = (int)img.width;
    im.h = (int)img.height;
    return im;
}

constexpr uint32_t kText = 0x331F13, kTextDisabled = 0x9B8B7B, kParchmentRgb = 0xC7A78B, kBlackRgb = 0x000000,
                   kGreenRgb = 0x1EA028;

// The program runs its dialog 500 ms after it starts.
const char* kBefore = "wait 300\nshot before.png\nwait 500\n";

// ---- message boxes ----------------------------------------------------------------------------

TEST(Gamelib2Dialogs, NoticeClosesWithEscapeAndLeavesTheScreenAsItWas) {
    // kBefore takes its first picture at 300 ms, before the dialog opens at 500, and the next
    // comes at 800 with the box up. Escape ends the notice with 2, the usual code for Cancel.
    ProgramRun r = run("notice", "notice", std::string(kBefore) + "shot box.png\nkey Escape\nwait 200\nshot after.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.trace.find("dialog.end id=201 result=2"), std::string::npos) << r.trace;
    Image before = decode(r.shot("before.png")), box = decode(r.shot("box.png")), after = decode(r.shot("after.png"));
    // Two pictures that failed to decode would compare equal, so the first must hold something
    // before the comparison below means anything.
    ASSERT_GT(before.w, 0);
    ASSERT_EQ(after.w, before.w);
    EXPECT_TRUE(before.rgb == after.rgb);
    // The box is centred: 218 x 170 at (211, 155); white corners show the window.
    EXPECT_EQ(box.at(211, 155), before.at(211, 155));
    EXPECT_EQ(box.at(211 + 100, 155 + 30), kParchmentRgb);
    // Bold black text on both lines, and the OK button's text.
    EXPECT_GT(box.count(211 + 16, 155 + 60, 211 + 202, 155 + 80, kBlackRgb), 20);
    EXPECT_GT(box.count(211 + 16, 155 + 84, 211 + 202, 155 + 104, kBlackRgb), 20);
    EXPECT_GT(box.count(211 + 80, 155 + 120, 211 + 140, 155 + 144, kText), 5);
    if (!std::getenv("G2_KEEP")) fs::remove_all(r.dir);
}

TEST(Gamelib2Dialogs, NoticeWithOneLineAndTheWideBoxEndWithTheirResults) {
    ProgramRun one = run("notice1", "notice1", std::string(kBefore) + "shot box.png\nkey Enter\nwait 200\nquit\n");
    ASSERT_EQ(one.status, 0) << one.trace;
    EXPECT_NE(one.trace.find("dialog.end id=201 result=1"), std::string::npos) << one.trace;
    Image box = decode(one.shot("box.png"));
    EXPECT_GT(box.count(211 + 16, 155 + 60, 211 + 202, 155 + 80, kBlackRgb), 20);
    // The band of the second line must be free of black, which shows that a missing line leaves no
    // text behind.
    EXPECT_EQ(box.count(211 + 16, 155 + 84, 211 + 202, 155 + 104, kBlackRgb), 0);
    if (!std::getenv("G2_KEEP")) fs::remove_all(one.dir);

    ProgramRun wide = run("wide", "wide", std::string(kBefore) + "shot box.png\nkey Escape\nwait 200\nshot after.png\nquit\n");
    ASSERT_EQ(wide.status, 0) << wide.trace;
    // Escape gives 1 here and not 2 as in the notice: the wide box ends with the same result as
    // its button.
    EXPECT_NE(wide.trace.find("dialog.end id=321 result=1"), std::string::npos) << wide.trace;
    EXPECT_NE(wide.result.find("wide result=1"), std::string::npos) << wide.result;
    Image wb = decode(wide.shot("box.png"));
    // 218 x 190 at (211, 145): line 1 only, and the caller's caption.
    EXPECT_GT(wb.count(211 + 16, 145 + 40, 211 + 202, 145 + 60, kBlackRgb), 20);
    EXPECT_EQ(wb.count(211 + 16, 145 + 64, 211 + 202, 145 + 108, kBlackRgb), 0);
    EXPECT_GT(wb.count(211 + 70, 145 + 128, 211 + 150, 145 + 152, kText), 5);
    EXPECT_TRUE(decode(wide.shot("before.png")).rgb == decode(wide.shot("after.png")).rgb);
    if (!std::getenv("G2_KEEP")) fs::remove_all(wide.dir);
}

// ---- options menu -------------------------------------------------------------------------------
// The menu (200 x 300) is centred at (220, 90); its buttons are 120 x 28 at
// x 260, from y 140 down in steps of 36: Rules, New Game, Options, Audio
// Settings, Continue, Quit.
int button_y(int i) { return 90 + 50 + 36 * i; }

// Each case ends in a result that its last input alone can give, so inputs that should do nothing
// are proved by what follows them. In "quit", Enter must leave the menu open for the click to
// reach Quit, and in "noreturn" 457 shows that Esc, Enter and Quit were ignored. The click on Quit
// is at y = 140 + 5 * 36 + 14 = 334, the middle of the button.
TEST(Gamelib2Dialogs, MenuAnswersEscapeEnterAndClicks) {
    struct Case {
        const char* name;
        const char* flags;
        std::string keys;
        const char* want;
    } cases[] = {
        {"esc", "0", "key Escape\n", "menu result=454"},
        {"quit", "0", "key Enter\nwait 100\nclick 320 " + std::to_string(button_y(5) + 14) + "\n", "menu result=455"},
        {"new", "0", "click 320 " + std::to_string(button_y(1) + 14) + "\n", "menu result=457"},
        // Continue and Quit off: Esc, Enter and a click on Quit do nothing.
        {"noreturn", "0x18",
         "key Escape\nwait 100\nkey Enter\nwait 100\nclick 320 " + std::to_string(button_y(5) + 14) +
             "\nwait 100\nclick 320 " + std::to_string(button_y(1) + 14) + "\n",
         "menu result=457"},
    };
    for (const Case& c : cases) {
        ProgramRun r = run(std::string("menu_") + c.name, std::string("menu") + c.flags,
                    std::string(kBefore) + "shot menu.png\n" + c.keys + "wait 200\nshot after.png\nquit\n");
        ASSERT_EQ(r.status, 0) << c.name << r.trace;
        EXPECT_NE(r.result.find(c.want), std::string::npos) << c.name << ": " << r.result;
        EXPECT_TRUE(decode(r.shot("before.png")).rgb == decode(r.shot("after.png")).rgb) << c.name;
        fs::remove_all(r.dir);
    }
}

TEST(Gamelib2Dialogs, MenuFlagsGreyTheirButtons) {
    // 0x25 sets bits 0, 2 and 5, while 0x18 above sets bits 3 and 4 for Continue and Quit. The
    // bits therefore do not follow the order of the buttons on the screen.
    ProgramRun r = run("menu_flags", "menu0x25", std::string(kBefore) + "shot menu.png\nkey Escape\nwait 200\nquit\n");
    ASSERT_EQ(r.status, 0) << r.trace;
    Image m = decode(r.shot("menu.png"));
    ASSERT_GT(m.w, 0);
    // 0x25: Rules, Options and Audio Settings grey; the others in the text colour.
    const bool grey[6] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) {
        int t = button_y(i), b = t + 28;
        // Enabled and greyed captions use different colours, so counting both over the whole
        // button tells its state without knowing where the letters fall.
        int normal = m.count(260, t, 380, b, kText), greyed = m.count(260, t, 380, b, kTextDisabled);
        if (grey[i]) {
            EXPECT_EQ(normal, 0) << i;
            EXPECT_GT(greyed, 10) << i;
        } else {
            EXPECT_GT(normal, 10) << i;
        }
    }
    EXPECT_NE(r.result.find("menu result=454"), std::string::npos) << r.result;
}

TEST(Gamelib2Dialogs, MenuOptionsCallbackAndAudioRefreshTheGameInfo) {
    // Options runs the callback; Audio Settings cancelled still reloads the
    // two switches from the settings file.
    const std::string ini = "[Meta]\r\nMusic=0\r\nSoundEffects=1\r\n";
    // The clicks are Options at y 226, Audio Settings at y 262, and Cancel in the dialog that
    // opens over the menu. Escape then closes the menu, which must still be there.
    std::string script = std::string(kBefore) + "click 320 " + std::to_string(button_y(2) + 14) +
                         "\nwait 100\nclick 320 " + std::to_string(button_y(3) + 14) +
                         "\nwait 300\nclick 364 293\nwait 200\nkey Escape\nwait 200\nquit\n";
    ProgramRun r = run("menu_audio", "menu0", script, ini);
    ASSERT_EQ(r.status, 0) << r.trace;
    // The two switches differ in the settings file, so a result with them swapped would not match.
    EXPECT_NE(r.result.find("menu result=454 music=0 effects=1"), std::string::npos) << r.result;
    EXPECT_NE(r.result.find("options calls=1"), std::string::npos) << r.result;
    EXPECT_NE(r.trace.find("dialog.end id=463 result=0"), std::string::npos) << r.trace;
    EXPECT_EQ(r.ini(), ini);
    if (!std::getenv("G2_KEEP")) fs::remove_all(r.dir);
}

// ---- audio settings -----------------------------------------------------------------------------
// The dialog (218 x 170) at (211, 155): Music at (323, 195), OK at
// (276, 293), Cancel at (364, 293).

TEST(Gamelib2Dialogs, AudioWritesItsSettingsOnOkAndNothingOnCancel) {
    const std::string ini = "[Meta]\r\nMusic=1\r\nSoundEffects=1\r\nMidiVolume=3\r\nWaveVolume=9\r\n";
    ProgramRun ok = run("audio_ok", "audio", std::string(kBefore) + "shot audio.png\nclick 323 195\nwait 100\nclick 276 293\nwait 200\nquit\n", ini);
    ASSERT_EQ(ok.status, 0) << ok.trace;
    // The dialog ends with 0 for OK and for Cancel alike, so the settings file has to tell the two
    // apart.
    EXPECT_NE(ok.trace.find("dialog.end id=463 result=0"), std::string::npos) << ok.trace;
    std::string after = ok.ini();
    EXPECT_NE(after.find("Music=0"), std::string::npos) << after;
    EXPECT_NE(after.find("SoundEffects=1"), std::string::npos) << after;
    // The levels start at 3 and 9, and OK writes one volume to both, the larger.
    EXPECT_NE(after.find("MidiVolume=9"), std::string::npos) << after;
    EXPECT_NE(after.find("WaveVolume=9"), std::string::npos) << after;
    // The volume text shows the larger of the two levels.
    Image a = decode(ok.shot("audio.png"));
    EXPECT_GT(a.count(211 + 54, 155 + 85, 211 + 168, 155 + 98, kBlackRgb), 10);
    if (!std::getenv("G2_KEEP")) fs::remove_all(ok.dir);

    // Music is switched here too, so that Cancel has a change to throw away.
    ProgramRun cancel = run("audio_cancel", "audio", std::string(kBefore) + "click 323 195\nwait 100\nclick 364 293\nwait 200\nshot after.png\nquit\n", ini);
    ASSERT_EQ(cancel.status, 0) << cancel.trace;
    EXPECT_NE(cancel.trace.find("dialog.end id=463 result=0"), std::string::npos) << cancel.trace;
    EXPECT_EQ(cancel.ini(), ini);
    // Stricter than comparing the contents, which a rewrite of the same values would pass: the
    // trace must not name the file at all.
    EXPECT_EQ(cancel.trace.find("TOSKFENK.INI"), std::string::npos) << cancel.trace;
    EXPECT_TRUE(decode(cancel.shot("before.png")).rgb == decode(cancel.shot("after.png")).rgb);
    if (!std::getenv("G2_KEEP")) fs::remove_all(cancel.dir);
}

// ---- rules scroll -------------------------------------------------------------------------------
// The scroll (501 x 395) at (69, 42): top roller y 42..90, bottom roller
// y 390..437; "[ More ]" at x 450, y 65 (top) and 395 (bottom).

int mark_pixels(const Image& im, bool top) {
    // The two marks share their columns and differ in height, y 65 or 395, and 16 rows are
    // searched from there.
    int y = top ? 42 + 23 : 42 + 353;
    return im.count(450, y, 520, y + 16, kBlackRgb);
}

TEST(Gamelib2Dialogs, RulesScrollPagesWithKeysAndRollers) {
    // The pages visited are 0, 1, 2, 2 again, 0, then 1 by the bottom roller and 0 by the top one.
    // The wait of 1000 ms gives the narration of 500 ms time to end by itself before Escape.
    std::string script = std::string(kBefore) +
                         "shot p0.png\nkey PageDown\nwait 100\nshot p1.png\nkey End\nwait 100\nshot p2.png\n"
                         "key Down\nwait 100\nshot p2b.png\nkey Home\nwait 100\nshot h.png\n"
                         "click 120 410\nwait 100\nshot c1.png\nclick 120 60\nwait 100\nshot c0.png\n"
                         "wait 1000\nkey Escape\nwait 200\nshot after.png\nquit\n";
    ProgramRun r = run("rules", "rules", script);
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.trace.find("dialog.end id=900 result=2"), std::string::npos) << r.trace;
    EXPECT_NE(r.result.find("rules result=2 page=0 simple=0"), std::string::npos) << r.result;
    Image p0 = decode(r.shot("p0.png")), p1 = decode(r.shot("p1.png")), p2 = decode(r.shot("p2.png"));
    Image p2b = decode(r.shot("p2b.png")), h = decode(r.shot("h.png")), c1 = decode(r.shot("c1.png"));
    Image c0 = decode(r.shot("c0.png"));
    ASSERT_GT(p0.w, 0);
    // Fully unrolled: parchment of the middle strips from the top roller to
    // the bottom one, text on it.
    EXPECT_EQ(p0.at(69 + 45, 42 + 48 + 2), kParchmentRgb);
    // At 45 the point is on the parchment, which starts at 40, and left of the text at 55. Row 340
    // is near the end of the strips, which stop at 48 + 300 = 348, so the scroll must be open to
    // the bottom.
    EXPECT_EQ(p0.at(69 + 45, 42 + 340), kParchmentRgb);
    EXPECT_GT(p0.count(69 + 55, 42 + 53, 69 + 435, 42 + 340, kBlackRgb), 200);
    // The marks: below on pages 0 and 1, above on pages 1 and 2.
    EXPECT_EQ(mark_pixels(p0, true), 0);
    EXPECT_GT(mark_pixels(p0, false), 10);
    EXPECT_GT(mark_pixels(p1, true), 10);
    EXPECT_GT(mark_pixels(p1, false), 10);
    EXPECT_GT(mark_pixels(p2, true), 10);
    EXPECT_EQ(mark_pixels(p2, false), 0);
    // Three different pages; Down on the last changes nothing; Home and the
    // rollers come back to the same pictures.
    EXPECT_FALSE(p0.rgb == p1.rgb);
    EXPECT_FALSE(p1.rgb == p2.rgb);
    EXPECT_TRUE(p2.rgb == p2b.rgb);
    EXPECT_TRUE(h.rgb == p0.rgb);
    EXPECT_TRUE(c1.rgb == p1.rgb);
    EXPECT_TRUE(c0.rgb == p0.rgb);
    // The narration started with the unrolling and ended by itself before
    // the scroll closed.
    size_t start = r.trace.find("NARRATE.WAV"), end = r.trace.find("reason=end"),
           close = r.trace.find("dialog.end id=900");
    ASSERT_NE(start, std::string::npos) << r.trace;
    EXPECT_LT(start, end) << r.trace;
    // A missing "reason=end" gives npos, the largest value, so this comparison fails then as well.
    EXPECT_LT(end, close) << r.trace;
    EXPECT_TRUE(decode(r.shot("before.png")).rgb == decode(r.shot("after.png")).rgb);
    if (!std::getenv("G2_KEEP")) fs::remove_all(r.dir);
}

TEST(Gamelib2Dialogs, RulesScrollFallsBackToItsSimplePictureWhenMemoryIsLow) {
    ProgramRun r = run("rules_low", "rules", std::string(kBefore) + "shot p0.png\nkey PageDown\nwait 100\nshot p1.png\nkey Enter\nwait 200\nquit\n",
                "", "TKF_LOWMEM=1");
    ASSERT_EQ(r.status, 0) << r.trace;
    // Enter ends the scroll with 900, where Escape gave 2. The page number shows that the simple
    // scroll turns pages too.
    EXPECT_NE(r.result.find("rules result=900 page=1 simple=1"), std::string::npos) << r.result;
    Image p0 = decode(r.shot("p0.png")), p1 = decode(r.shot("p1.png"));
    ASSERT_GT(p0.w, 0);
    // Ten pixels in lies on the green edge of lscroll.bmp, which is 30 wide. The rolled scroll is
    // white there, so the colour proves which picture was used.
    EXPECT_EQ(p0.at(69 + 10, 42 + 200), kGreenRgb);
    EXPECT_GT(p0.count(69 + 55, 42 + 53, 69 + 435, 42 + 340, kBlackRgb), 200);
    EXPECT_FALSE(p0.rgb == p1.rgb);
    EXPECT_GT(mark_pixels(p1, true), 10);
    if (!std::getenv("G2_KEEP")) fs::remove_all(r.dir);
}

TEST(Gamelib2Dialogs, RulesScrollEndsALongTextOnItsHundredthPage) {
    ProgramRun r = run("rules_big", "rulesbig", std::string(kBefore) + "key End\nwait 100\nshot end.png\nkey Down\nwait 100\nkey Enter\nwait 200\nquit\n");
    ASSERT_EQ(r.status, 0) << r.trace;
    // Pages count from 0, so the hundredth is 99. The text has 120, yet End and a further Down
    // stop here, and the page counts as the last one, without a mark for more.
    EXPECT_NE(r.result.find("rules result=900 page=99 last=1"), std::string::npos) << r.result;
    EXPECT_EQ(mark_pixels(decode(r.shot("end.png")), false), 0);
    if (!std::getenv("G2_KEEP")) fs::remove_all(r.dir);
}

TEST(Gamelib2Dialogs, RulesScrollWithoutItsFileDoesNotAppear) {
    // No pictures are needed, so kBefore is left out; 1000 ms is well past the moment when the
    // scroll would have opened.
    ProgramRun r = run("rules_missing", "rulesnone", "wait 1000\nquit\n");
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.result.find("rules result=-1"), std::string::npos) << r.result;
    EXPECT_EQ(r.trace.find("dialog.show id=900"), std::string::npos) << r.trace;
    if (!std::getenv("G2_KEEP")) fs::remove_all(r.dir);
}

}  // namespace

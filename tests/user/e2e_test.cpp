// End-to-end runs of a small program: the script drives it, the trace and the
// screenshot show what happened, and a run is repeatable bit for bit.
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

#include "run.h"

namespace fs = std::filesystem;

namespace {

struct DemoRun {
    int status = -1;
    std::string trace;
};

// Runs the demo with a script; `env` adds settings.
DemoRun run_demo(const fs::path& dir, const std::string& script, const std::string& env = "TKF_BACKEND=headless") {
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    fs::path trace = dir / "trace.txt";
    std::string cmd = "cd '" + dir.string() + "' && env " + env + " TKF_SCRIPT='" + (dir / "script.txt").string() +
                      "' TKF_TRACE='" + trace.string() + "' TKF_WINDIR='" + dir.string() + "' '" +
                      (tkftest::TestBinDir() / "user_demo").string() + "' > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    DemoRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.trace = tkftest::ReadFile(trace);
    return r;
}

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

bool read_png(const fs::path& path, Png& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    out.width = (int)img.width;
    out.height = (int)img.height;
    out.rgb.resize(PNG_IMAGE_SIZE(img));
    return png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

size_t find_line(const std::string& trace, const std::string& needle, size_t from = 0) {
    return trace.find(needle, from);
}

const char* kScript =
    "wait 100\n"
    "click 50 60\n"
    "key Space\n"
    "click 100 60\n"
    "dblclick 200 60\n"
    "click 450 100\n"
    "wait 700\n"
    "shot out.png\n"
    "type hi\n"
    "key Escape\n";

}  // namespace

TEST(UserEndToEnd, ScriptDrivesTheProgramAndRunsRepeat) {
    fs::path base = fs::temp_directory_path() / ("user_e2e_" + std::to_string(getpid()));
    fs::remove_all(base);
    DemoRun a = run_demo(base / "a", kScript);
    DemoRun b = run_demo(base / "b", kScript);
    ASSERT_EQ(a.status, 0) << a.trace;
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.trace, b.trace);
    std::string png_a = tkftest::ReadFile(base / "a" / "out.png");
    ASSERT_FALSE(png_a.empty());
    EXPECT_EQ(png_a, tkftest::ReadFile(base / "b" / "out.png"));

    // What the trace says: both windows made, the click on the panel
    // destroyed it, typing renamed the window, Escape ended the program.
    const std::string& t = a.trace;
    EXPECT_NE(find_line(t, "window.create hwnd="), std::string::npos);
    EXPECT_NE(find_line(t, "class=\"UserDemoPanel\" title=\"Panel\" rect=400,40,600,200"), std::string::npos);
    size_t click = find_line(t, "script line=6 \"click 450 100\"");
    ASSERT_NE(click, std::string::npos);
    size_t panel_gone = find_line(t, "window.destroy", click);
    ASSERT_NE(panel_gone, std::string::npos);
    EXPECT_NE(t.find("class=\"UserDemoPanel\"", panel_gone), std::string::npos);
    EXPECT_NE(find_line(t, "window.destroy hwnd=", find_line(t, "key Escape")), std::string::npos);
    EXPECT_NE(find_line(t, "title=\"hi\""), std::string::npos);
    EXPECT_NE(find_line(t, "exit status=0"), std::string::npos);

    // What the screen showed: a red mark, then (after Space) green ones, the
    // big double-click mark, the panel's place repainted in the background,
    // and the timer's white square.
    Png png;
    ASSERT_TRUE(read_png(base / "a" / "out.png", png));
    ASSERT_EQ(png.width, 640);
    EXPECT_EQ(png.at(50, 60), 0xFF0000u);
    EXPECT_EQ(png.at(100, 60), 0x00FF00u);
    EXPECT_EQ(png.at(200 + 12, 60 + 12), 0x00FF00u);  // inside the 30x30 mark only
    EXPECT_EQ(png.at(450, 100), 0x000080u);
    EXPECT_EQ(png.at(15, 15), 0xFFFFFFu);
    EXPECT_EQ(png.at(300, 300), 0x000080u);
    fs::remove_all(base);
}

TEST(UserEndToEnd, UsedUpScriptStopsWithStatus3) {
    fs::path dir = fs::temp_directory_path() / ("user_stop_" + std::to_string(getpid()));
    fs::remove_all(dir);
    DemoRun r = run_demo(dir, "wait 10\nmove 5 5\n");
    EXPECT_EQ(r.status, 3);
    // The stop comes 600 virtual seconds after the last line played.
    size_t at = r.trace.find(" exit status=3");
    ASSERT_NE(at, std::string::npos) << r.trace;
    EXPECT_NE(r.trace.find("reason=\"", at), std::string::npos);
    EXPECT_EQ(r.trace.find(" exit ", at + 1), std::string::npos);  // said once
    size_t line_start = r.trace.rfind('\n', at);
    long when = std::atol(r.trace.c_str() + (line_start == std::string::npos ? 0 : line_start + 1));
    EXPECT_GE(when, 600010);
    EXPECT_LT(when, 601000);
    fs::remove_all(dir);
}

TEST(UserEndToEnd, SdlBackendShowsAFrameAndQuits) {
    fs::path dir = fs::temp_directory_path() / ("user_sdl_" + std::to_string(getpid()));
    fs::remove_all(dir);
    DemoRun r = run_demo(dir, "wait 300\nquit\n",
                     "TKF_BACKEND=sdl SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TKF_SCALE=2");
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.trace.find("sdl frame 640x480 scale 2"), std::string::npos) << r.trace;
    EXPECT_NE(r.trace.find("script line=2 \"quit\""), std::string::npos);
    EXPECT_NE(r.trace.find("exit status=0"), std::string::npos);
    fs::remove_all(dir);
}

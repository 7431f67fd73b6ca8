// End to end: a class-library program runs a modal dialog from its resource
// script; the script clicks the owner-drawn button; the trace and the
// screenshot show it, and the same script gives the same bytes twice.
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

// Runs the dialog program as a child process in a fresh directory and judges it from outside, by
// its exit status, trace text and screenshot pixels. The runner writes the script, waits for the
// program to end and gathers its files; the pixel reader then decodes single points of the PNG.
struct ProgramRun {
    int status = -1;
    std::string trace;
    std::string png;
};

ProgramRun run(const fs::path& dir, const std::string& script) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the program starts.
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = "cd '" + dir.string() + "' && env TKF_BACKEND=headless TKF_SEED=7 TKF_SCRIPT=script.txt" +
                      " TKF_TRACE=trace.txt TKF_WINDIR=. '" + (tkftest::TestBinDir() / "e2e_dialog").string() +
                      "' > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.trace = tkftest::ReadFile(dir / "trace.txt");
    r.png = tkftest::ReadFile(dir / "shot.png");
    return r;
}

uint32_t pixel(const std::string& png_bytes, int x, int y) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    // 0xFFFFFFFF marks a failed decode; no real colour equals it, since those fill only the low 24
    // bits.
    if (!png_image_begin_read_from_memory(&img, png_bytes.data(), png_bytes.size())) return 0xFFFFFFFF;
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return 0xFFFFFFFF;
    // Rows are packed, three bytes a pixel: in an image 640 wide, (10, 10) starts at byte (10 *
    // 640 + 10) * 3 = 19230. The point must lie inside the image.
    const uint8_t* p = &rgb[(size_t(y) * img.width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// The shot comes before the click, so it shows the button unpressed. The click hits its centre:
// 100 + 20 + 80 / 2 = 160 and 100 + 20 + 40 / 2 = 140.
const char* kClickScript =
    "wait 200\n"
    "shot shot.png\n"
    "click 160 140\n"
    "wait 200\n";

TEST(DialogEndToEnd, ClickOnOwnerDrawnButtonEndsTheDialogWithItsId) {
    fs::path base = fs::temp_directory_path() / ("tkf_dialog_e2e_" + std::to_string(getpid()));
    ProgramRun a = run(base / "a", kClickScript);
    ASSERT_EQ(a.status, 0) << a.trace;
    size_t show = a.trace.find("dialog.show id=300");
    size_t end = a.trace.find("dialog.end id=300 result=204");
    ASSERT_NE(show, std::string::npos) << a.trace;
    ASSERT_NE(end, std::string::npos) << a.trace;
    EXPECT_LT(show, end);
    ASSERT_FALSE(a.png.empty());
    // Dialog at (100, 100), the button at (20, 20)-(100, 60) inside it.
    EXPECT_EQ(pixel(a.png, 160, 140), 0xFF0000u);
    EXPECT_EQ(pixel(a.png, 120, 120), 0xFF0000u);
    // Right and bottom edges are exclusive: the button ends at 200 and 160, so this is its last
    // pixel.
    EXPECT_EQ(pixel(a.png, 199, 159), 0xFF0000u);
    EXPECT_EQ(pixel(a.png, 119, 119), 0xFFFFFFu);  // the dialog's own background
    EXPECT_EQ(pixel(a.png, 10, 10), 0x000080u);    // the window behind

    ProgramRun b = run(base / "b", kClickScript);
    EXPECT_EQ(a.trace, b.trace);
    // Compared as a plain bool, so a mismatch does not print the binary PNG data.
    EXPECT_TRUE(a.png == b.png);
    fs::remove_all(base);
}

TEST(DialogEndToEnd, MnemonicPressesTheOtherButton) {
    fs::path base = fs::temp_directory_path() / ("tkf_dialog_e2e_m_" + std::to_string(getpid()));
    // No click here: the key alone must press the other button, whose handler ends the dialog with
    // 205.
    ProgramRun a = run(base, "wait 100\nkey O\nwait 100\n");
    EXPECT_EQ(a.status, 0);
    EXPECT_NE(a.trace.find("dialog.end id=300 result=205"), std::string::npos) << a.trace;
    fs::remove_all(base);
}

}  // namespace

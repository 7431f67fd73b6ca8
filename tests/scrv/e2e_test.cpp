// The maze chase library end to end through game_host.
#include <gtest/gtest.h>

#include "chase.h"
#include "run.h"
#include "screenshot.h"
#include "scrvlayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkfscrv.dll", "RunScurvel", "D:\\TOSKFENK\\scurvel", args, script);
}

struct ScrvEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(ScrvEndToEnd, Probe) {
    RunResult r = run_game(base / "probe", "series=0",
                           "wait 800\nshot menu.png\nkey C\nwait 1500\nshot start.png\nkey Down\nwait 300\nkey Right\n"
                           "wait 1500\nshot play.png\nkey Alt+F4\nwait 500\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    std::cout << r.dir << "\n" << r.trace.Text().substr(0, 6000);
}

}  // namespace

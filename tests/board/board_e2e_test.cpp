// The board game's window end to end: game_host loads "tkfmeta.dll" from
// the data tree's META folder with META current, as the launcher does, hands
// it a new game's record, and the script strikes the board's keys; the
// tests read the trace and the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

struct BoardRun {
    int status = -1;
    tkftest::Trace trace;
    fs::path dir;
    tkftest::Image shot(const std::string& name) const { return tkftest::ReadPng(dir / name); }
};

class Board : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;

    BoardRun run(const std::string& name, const std::string& script, std::vector<std::string> extra = {},
                 std::map<std::string, std::string> env = {}) {
        fs::path dir = scratch.Path() / name;
        tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META"});
        tkftest::Run r;
        r.program = tkftest::TestBinDir() / "game_host";
        r.args = {"lib=tkfmeta.dll", "entry=RunMeta", "kind=board", "dir=D:\\TOSKFENK\\META", "record=new"};
        for (auto& a : extra) r.args.push_back(a);
        r.script = script;
        r.safetyStop = 5;
        r.drives = {{'C', dir}, {'D', dir / "disc"}};
        r.env = env;
        tkftest::RunResult res = tkftest::RunHeadless(dir, r);
        BoardRun b;
        b.status = res.status;
        b.trace = res.trace;
        b.dir = dir;
        return b;
    }
};

TEST_F(Board, OpensAndClosesWithAltF4) {
    BoardRun r = run("start", "wait 1000\nshot start.png\nkey Alt+F4\nwait 500\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_TRUE(r.trace.Contains("window.create", {{"title", "Tosk 'n' Fenk"}})) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "-1"}}), 1u) << r.trace.Text();
}

}  // namespace

// The board inside the real program: "Start a New Board Game", then "Play",
// loads "tkfmeta.dll" from the data tree's META folder with the new game's
// record; Alt+F4 brings the main menu back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

TEST(BoardInTheProgram, ANewGameOpensTheBoardAndAltF4ReturnsToTheMenu) {
    tkftest::ScratchDir scratch;
    fs::path dir = scratch.Path();
    tkftest::DiscCopy disc(dir / "e", {"TOSKFENK/META", "TOSKFENK/VIDEO"});
    fs::path prog = dir / "c" / "TKF";
    tkftest::DiscCopy bin(prog, {});
    for (const char* f : {"toskfenk", "libtkfplatform.so", "libtkfrecords.so", "ART", "SOUND"})
        if (fs::exists(tkftest::ProgramDir() / f)) bin.Link(tkftest::ProgramDir() / f, f);
    tkftest::Run r;
    r.program = prog / "toskfenk";
    r.args = {"-n"};
    // The main menu and the new-game dialog: their default buttons, New Game and Play.
    r.script = "wait 100\nkey Enter\nwait 200\nkey Enter\nwait 2000\nshot board.png\nkey Alt+F4\nwait 1000\n"
               "shot menu.png\n";
    r.safetyStop = 5;
    r.drives = {{'C', dir / "c"}, {'E', dir / "e"}};
    tkftest::RunResult res = tkftest::RunHeadless(dir, r);
    EXPECT_TRUE(res.trace.Contains("window.create", {{"title", "Tosk 'n' Fenk"}})) << res.trace.Text();
    EXPECT_EQ(res.trace.Count("parentnotify", {{"result", "-1"}}), 1u) << res.trace.Text();
    EXPECT_TRUE(res.trace.Contains("module.free", {{"name", "TKFMETA"}})) << res.trace.Text();
    tkftest::Image board = tkftest::ReadPng(dir / "board.png");
    ASSERT_FALSE(board.Empty());
    // The board's top strip, not the black screen behind it.
    long lit = 0;
    for (int x = 0; x < 640; ++x) lit += board.At(x, 12) != 0;
    EXPECT_GT(lit, 600);
    // Back at the main menu after the board.
    std::vector<size_t> steps = res.trace.Sequence({{"module.free", {{"name", "TKFMETA"}}}, {"dialog.show", {{"id", "250"}}}});
    EXPECT_NE(steps.back(), tkftest::Trace::npos) << res.trace.Text();
}

}  // namespace

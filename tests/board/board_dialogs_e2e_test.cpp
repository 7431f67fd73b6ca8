// The board's dialogs over the real board: game_host runs "tkfmeta.dll"
// with a new game's record; the board's keys open the backpack, the
// mini-map and the options menu, and the board looks as before when each
// has closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

// Each run works in a folder of its own below the scratch directory, so the screenshots of one
// case cannot replace those of another within a test.
class BoardWithDialogs : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;

    // The name becomes the run's folder, which serves as drive C, with the copied META data below
    // it as drive D. A second call with the same name in one test would land in the same folder.
    tkftest::RunResult run(const std::string& name, const std::string& words, const std::string& script) {
        fs::path dir = scratch.Path() / name;
        fs::create_directories(dir);
        tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META"});
        tkftest::Run r;
        r.program = tkftest::TestBinDir() / "game_host";
        // The fixed words end in a blank so that the extra words stay separate from animations=0.
        // With the scenery still, two shots of an unchanged board can be compared pixel for pixel.
        r.args = tkftest::Words("lib=tkfmeta.dll entry=RunMeta kind=board dir=D:\\TOSKFENK\\META record=new animations=0 " +
                                words);
        r.script = script;
        r.safetyStop = 5;
        r.drives = {{'C', dir}, {'D', dir / "disc"}};
        return tkftest::RunHeadless(dir, r);
    }
};


TEST_F(BoardWithDialogs, EachDialogLeavesTheBoardAsItWas) {
    struct Case {
        const char* key;
        const char* dialog;
        const char* close;
    } cases[] = {{"I", "910", "Enter"}, {"M", "204", "Enter"}, {"F2", "110", "Escape"}};
    for (const Case& c : cases) {
        // The dialog's id doubles as the folder name, so the ids in the table must differ. Alt+F4
        // comes only after the last shot.
        tkftest::RunResult r = run(c.dialog, "",
                                   "wait 1500\nshot before.png\nkey " + std::string(c.key) + "\nwait 1000\nshot open.png\nkey " +
                                       c.close + "\nwait 1000\nshot after.png\nkey Alt+F4\nwait 800\n");
        ASSERT_EQ(r.status, 0) << c.key << r.trace.Text();
        EXPECT_TRUE(r.trace.Contains("dialog.show", {{"id", c.dialog}})) << c.key << r.trace.Text();
        const tkftest::Image before = tkftest::ReadPng(r.dir / "before.png"), open = tkftest::ReadPng(r.dir / "open.png"),
                             after = tkftest::ReadPng(r.dir / "after.png");
        // The screen has 640 x 480 = 307200 pixels, so the dialog must change more than about 6.5
        // percent of them; a key that merely scrolled or redrew a little would not prove much.
        EXPECT_GT(tkftest::DifferentPixels(before, open), 20000) << c.key;
        EXPECT_EQ(tkftest::DifferentPixels(before, after), 0) << c.key;
        EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "-1"}}), 1u) << c.key;
    }
}

TEST_F(BoardWithDialogs, LeavingForTheMainMenuAsksFirst) {
    // F2, then "&Back to Main Menu": the question over the menu.
    const std::string ask = "wait 1500\nkey F2\nwait 800\nclick 319 270\nwait 800\n";
    // The first Escape answers the question (208) and the second closes the menu (110), both with
    // result 0. The script then runs out with the board still open, hence status 3 and no
    // parentnotify.
    tkftest::RunResult stay = run("stay", "changed=1", ask + "key Escape\nwait 500\nkey Escape\nwait 1500\n");
    ASSERT_EQ(stay.status, 3) << stay.trace.Text();
    EXPECT_TRUE(stay.trace.Contains("dialog.end", {{"id", "208"}, {"result", "0"}})) << stay.trace.Text();
    EXPECT_TRUE(stay.trace.Contains("dialog.end", {{"id", "110"}, {"result", "0"}}));
    EXPECT_EQ(stay.trace.Count("parentnotify"), 0u);

    // There is no Alt+F4 in this script, so the one parentnotify must come from the answer to the
    // question.
    tkftest::RunResult leave = run("leave", "changed=1", ask + "click 365 282\nwait 1500\n");
    ASSERT_EQ(leave.status, 0) << leave.trace.Text();
    EXPECT_TRUE(leave.trace.Contains("dialog.end", {{"id", "208"}, {"result", "2"}})) << leave.trace.Text();
    // Counted with and without the result: one in total and one with -1 leaves no room for a
    // second notice with another result.
    EXPECT_EQ(leave.trace.Count("parentnotify"), 1u);
    EXPECT_EQ(leave.trace.Count("parentnotify", {{"result", "-1"}}), 1u);
}

}  // namespace

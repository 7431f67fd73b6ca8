// The board game's save: the save dialog played as a player would, through
// a small program that saves a new game's record, and what lands in the
// saved games file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "disc.h"
#include "run.h"
#include "trace.h"

namespace {

namespace fs = std::filesystem;

// The dialog is centred on the 640 x 480 window; its six slots are stacked,
// "&Save" and "&Don't Save" below them.
std::string click_slot(int n) { return "click 320 " + std::to_string(143 + 32 * n) + "\n"; }
const char kClickSave[] = "click 250 344\n";
const char kClickDontSave[] = "click 390 344\n";
constexpr size_t kSlot = 2928;

struct SaveRun {
    tkftest::RunResult result;
    fs::path c;
};

SaveRun RunSave(const tkftest::ScratchDir& dir, const std::string& progdir, const std::string& script,
                const std::string& existing = "") {
    tkftest::DiscCopy disc(dir / "d", {"TOSKFENK/META"});
    fs::path c = dir / "c";
    fs::create_directories(c / "PROG");
    if (!existing.empty()) tkftest::WriteFile(c / "PROG" / "TOSKFENK.SAV", existing);
    tkftest::Run run;
    run.program = tkftest::TestBinDir() / "save_host";
    run.args = {"progdir=" + progdir, "dir=D:\\TOSKFENK\\META"};
    run.script = script;
    run.drives = {{'C', c}, {'D', disc.Root()}};
    return {tkftest::RunHeadless(dir / "run", run), c};
}

std::string unscrambled(const std::string& file, int n) {
    std::string b = file.substr(kSlot * n, kSlot);
    for (size_t i = 0; i < b.size(); ++i) b[i] = (char)(b[i] ^ (uint8_t)((long)b.size() - (long)i + 3));
    return b;
}

TEST(BoardSave, ASlotChosenAndSavedHoldsTheGameAndItsDescription) {
    tkftest::ScratchDir dir;
    const std::string typed = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
    SaveRun r = RunSave(dir, "C:\\PROG", "wait 300\n" + click_slot(3) + "wait 100\ntype " + typed + "\nwait 100\n" +
                                             kClickSave + "wait 3000\nkey Enter\nwait 500\n");
    const tkftest::Trace& t = r.result.trace;
    EXPECT_EQ(r.result.status, 0) << t.Text();
    EXPECT_TRUE(t.Contains("trace.note", {{"saved", "1"}, {"changed", "0"}})) << t.Text();
    size_t end = t.Find("dialog.end", {{"id", "2000"}, {"result", "3"}});
    ASSERT_NE(end, tkftest::Trace::npos) << t.Text();
    size_t write = t.Find("file.write", {{"path", "C:\\PROG\\TOSKFENK.SAV"}}, end);
    ASSERT_NE(write, tkftest::Trace::npos) << t.Text();
    EXPECT_GE(t[write].time - t[end].time, 2000);  // the wait cursor's two seconds

    std::string file = tkftest::ReadFile(r.c / "PROG" / "TOSKFENK.SAV");
    ASSERT_EQ(file.size(), 6 * kSlot);
    std::string slot = unscrambled(file, 3);
    EXPECT_EQ(slot.substr(0, 2), "VA");
    EXPECT_EQ(slot[6], 1);  // in use
    EXPECT_EQ(std::string(slot.c_str() + 8), typed.substr(0, 24));
    EXPECT_EQ((uint8_t)slot[2838] | (uint8_t)slot[2839] << 8, 310);  // the game's goal location
    for (int n : {0, 1, 2, 4, 5}) EXPECT_EQ(unscrambled(file, n)[6], 0) << n;
}

TEST(BoardSave, CancellingWritesNothing) {
    std::string existing(6 * kSlot, '\x5A');
    for (const std::string& way : {std::string("wait 300\nkey Escape\nwait 300\n"), "wait 300\n" + click_slot(3) + "wait 100\n" + kClickDontSave + "wait 300\n"}) {
        SCOPED_TRACE(way);
        tkftest::ScratchDir dir;
        SaveRun r = RunSave(dir, "C:\\PROG", way, existing);
        const tkftest::Trace& t = r.result.trace;
        EXPECT_EQ(r.result.status, 0) << t.Text();
        EXPECT_TRUE(t.Contains("trace.note", {{"saved", "0"}, {"changed", "1"}})) << t.Text();
        EXPECT_TRUE(t.Contains("dialog.end", {{"id", "2000"}, {"result", "-1"}})) << t.Text();
        EXPECT_EQ(tkftest::ReadFile(r.c / "PROG" / "TOSKFENK.SAV"), existing);
        EXPECT_FALSE(t.Contains("file.write", {{"path", "C:\\PROG\\TOSKFENK.SAV"}})) << t.Text();
    }
}

// A program directory that cannot be written (it is not there: the tests run
// as root): the player is told, the log says where, the game stays unsaved.
TEST(BoardSave, AFailedSaveIsToldAndLogged) {
    tkftest::ScratchDir dir;
    SaveRun r = RunSave(dir, "C:\\NOPE", "wait 500\nkey Enter\nwait 500\n");
    const tkftest::Trace& t = r.result.trace;
    EXPECT_EQ(r.result.status, 0) << t.Text();
    EXPECT_TRUE(t.Contains("trace.note", {{"saved", "0"}, {"changed", "1"}})) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "321"}}), 1u) << t.Text();
    EXPECT_FALSE(t.Contains("dialog.show", {{"id", "2000"}}));
    std::string log = tkftest::ReadFile(dir / "d" / "TOSKFENK" / "META" / "ERROR.LOG");
    EXPECT_NE(log.find("errCode = 2 in savegame at line 184"), std::string::npos) << log;
}

}  // namespace

// The board inside the real program: "Start a New Board Game", then "Play",
// loads "tkfmeta.dll" from the data tree's META folder with the new game's
// record; Alt+F4 brings the main menu back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "disc.h"
#include "gamelib/gameutil.h"
#include "saveslot.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

// The real program with the real board on drive E, the program in C:\TKF.
tkftest::RunResult RunProgram(const fs::path& dir, const std::string& script, int safetyStop = 5) {
    tkftest::DiscCopy disc(dir / "e", {"TOSKFENK/META", "TOSKFENK/VIDEO"});
    // The program itself linked hard: it finds its own folder from its path.
    fs::path prog = dir / "c" / "TKF";
    for (const char* f : {"toskfenk", "libtkfplatform.so", "libtkfrecords.so"}) tkftest::LinkFile(tkftest::ProgramDir() / f, prog / f);
    for (const char* d : {"ART", "SOUND"})
        if (fs::exists(tkftest::ProgramDir() / d)) fs::create_directory_symlink(tkftest::ProgramDir() / d, prog / d);
    tkftest::Run r;
    r.program = prog / "toskfenk";
    r.args = {"-n"};
    r.script = script;
    r.safetyStop = safetyStop;
    r.drives = {{'C', dir / "c"}, {'E', dir / "e"}};
    return tkftest::RunHeadless(dir, r);
}

TEST(BoardInTheProgram, ANewGameOpensTheBoardAndAltF4ReturnsToTheMenu) {
    tkftest::ScratchDir scratch;
    fs::path dir = scratch.Path();
    // The main menu and the new-game dialog: their default buttons, New Game and Play.
    tkftest::RunResult res = RunProgram(dir, "wait 100\nkey Enter\nwait 200\nkey Enter\nwait 2000\nshot board.png\n"
                                             "key Alt+F4\nwait 1000\nshot menu.png\n");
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

// The options menu's buttons (F2), the save dialog's slots and the main
// menu's restore button with its slots, on the 640 x 480 screen.
const char* kSaveCurrentGame = "click 319 226\n";
const char* kBackToMainMenu = "click 319 270\n";
std::string SaveSlotButton(int n) { return "click 320 " + std::to_string(146 + 30 * n) + "\n"; }
const char* kRestoreOldGame = "click 320 200\n";
std::string RestoreSlotButton(int n) { return "click 320 " + std::to_string(180 + 30 * n) + "\n"; }

std::string SaveInto(int slot, const std::string& description) {
    return std::string("key F2\nwait 800\n") + kSaveCurrentGame + "wait 800\n" + SaveSlotButton(slot) + "wait 300\ntype " +
           description + "\nkey Enter\nwait 1500\n";
}

std::vector<SaveSlot> ReadSaveFile(const fs::path& path) {
    std::string file = tkftest::ReadFile(path);
    std::vector<SaveSlot> slots;
    for (size_t at = 0; at + SAVE_SLOT_SIZE <= file.size(); at += SAVE_SLOT_SIZE) {
        std::vector<uint8_t> bytes(file.begin() + long(at), file.begin() + long(at + SAVE_SLOT_SIZE));
        UnscrambleBuffer(bytes.data(), SAVE_SLOT_SIZE);
        slots.emplace_back();
        DecodeSlot(bytes.data(), &slots.back());
    }
    return slots;
}

// A game saved from the board's options menu and restored from the main
// menu comes back as it was: saved again at once into the next slot, it is
// the same game, byte for byte but for the description.
TEST(BoardInTheProgram, ASavedGameRestoredFromTheMainMenuIsTheSameGame) {
    tkftest::ScratchDir scratch;
    fs::path dir = scratch.Path();
    // Tosk spins and walks one stop, then the game is saved and left.
    const std::string script = std::string("wait 100\nkey Enter\nwait 200\nkey Enter\nwait 2000\n") +
                               "click 500 400\nwait 6000\nclick 279 327\nwait 3000\n" + SaveInto(0, "Before") +
                               "key F2\nwait 800\n" + kBackToMainMenu + "wait 2000\n" + kRestoreOldGame + "wait 800\n" +
                               RestoreSlotButton(0) + "wait 3000\nshot restored.png\n" + SaveInto(1, "After") +
                               "key F2\nwait 800\n" + kBackToMainMenu + "wait 2000\nclick 320 360\nwait 1000\n";
    tkftest::RunResult res = RunProgram(dir, script);
    ASSERT_EQ(res.status, 0) << res.trace.Text();
    EXPECT_EQ(res.trace.Count("module.load", {{"name", "TKFMETA"}}), 2u) << res.trace.Text();
    EXPECT_TRUE(res.trace.Contains("dialog.end", {{"id", "252"}, {"result", "0"}})) << res.trace.Text();
    EXPECT_EQ(res.trace.Count("msgbox"), 0u) << res.trace.Text();

    std::vector<SaveSlot> slots = ReadSaveFile(dir / "c" / "TKF" / "TOSKFENK.SAV");
    ASSERT_EQ(slots.size(), size_t(SAVE_SLOT_COUNT));
    const SaveSlot &before = slots[0], &after = slots[1];
    ASSERT_TRUE(before.bInUse && after.bInUse);
    EXPECT_STREQ(before.szDescription, "Before");
    EXPECT_STREQ(after.szDescription, "After");
    // The game in hand when it was saved: Tosk's turn, moves left after
    // his walk, off the Castle, with his clue list.
    const SlotHero& tosk = before.heroes[0];
    EXPECT_TRUE(tosk.bMyTurn);
    EXPECT_FALSE(tosk.bComputer);
    EXPECT_TRUE(before.heroes[1].bComputer);
    EXPECT_GT(tosk.nMovesLeft, 0);
    EXPECT_NE(tosk.nNode, before.heroes[1].nNode);
    EXPECT_GE(tosk.nClueCount, 2);
    for (int h = 0; h < 2; ++h) {
        SCOPED_TRACE(h ? "Fenk" : "Tosk");
        const SlotHero &a = before.heroes[h], &b = after.heroes[h];
        EXPECT_EQ(a.bMyTurn, b.bMyTurn);
        EXPECT_EQ(a.nNode, b.nNode);
        EXPECT_EQ(a.nMovesLeft, b.nMovesLeft);
        EXPECT_EQ(a.nTurns, b.nTurns);
        EXPECT_EQ(a.lCrowns, b.lCrowns);
        EXPECT_EQ(a.nClueCount, b.nClueCount);
        EXPECT_EQ(std::vector<int16_t>(a.anClues, a.anClues + SLOT_LIST_LENGTH),
                  std::vector<int16_t>(b.anClues, b.anClues + SLOT_LIST_LENGTH));
        EXPECT_EQ(a.nCluesGiven, b.nCluesGiven);
    }
    EXPECT_EQ(before.nGoalLocation, after.nGoalLocation);
    // Everything else too.
    std::string file = tkftest::ReadFile(dir / "c" / "TKF" / "TOSKFENK.SAV");
    std::vector<uint8_t> a(file.begin(), file.begin() + SAVE_SLOT_SIZE),
        b(file.begin() + SAVE_SLOT_SIZE, file.begin() + 2 * SAVE_SLOT_SIZE);
    UnscrambleBuffer(a.data(), SAVE_SLOT_SIZE);
    UnscrambleBuffer(b.data(), SAVE_SLOT_SIZE);
    std::fill(a.begin() + SLOT_OFS_DESCRIPTION, a.begin() + SLOT_OFS_HEROES, 0);
    std::fill(b.begin() + SLOT_OFS_DESCRIPTION, b.begin() + SLOT_OFS_HEROES, 0);
    EXPECT_TRUE(a == b) << "the restored game saved again differs";
}

}  // namespace

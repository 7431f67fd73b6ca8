// The peg solitaire library end to end: game_host loads "tkfglmk.dll", the
// script drags glasses headless with a fixed seed, and the trace shows the
// boxes, the sounds and the result.
//
// A board drawn at random is read from a screenshot (which cell points show
// a glass); the rules unit then finds a line of play for it, and the run is
// made again with that line dragged cell to cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "glmklayout.h"
#include "lines.h"
#include "pegs.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;
using glmk_test::J;

RunResult run_game(const fs::path& dir, std::vector<std::string> args, const std::string& script) {
    fs::remove_all(dir);
    tkftest::Run run;
    run.program = tkftest::TestBinDir() / "game_host";
    run.args = {"lib=C:\\BIN\\tkfglmk.dll", "entry=RunGlemmi", "dir=D:\\TOSKFENK\\glemmi"};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.script = script;
    return tkftest::RunHeadless(dir, run);
}

// What game_host wrote at the one end of the game.
int result_of(const Trace& t, const char* field) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0]->Int(field) : -1;
}

std::string xy(const LayoutPoint& p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A jump as a player drags it: down on the glass, up on the landing cell.
std::string drag(int board, const Jump& j) {
    return "down " + xy(glmk::CellCentre(board, j.from.a, j.from.b)) + "\nwait 200\nup " +
           xy(glmk::CellCentre(board, j.to.a, j.to.b)) + "\nwait 600\n";
}

// The amber of a glass where it stands at a cell's point.
bool glass_at(const Image& im, const LayoutPoint& p) {
    uint32_t c = im.At(p.x + 7, p.y + 16);
    int r = int(c >> 16) & 0xFF, g = int(c >> 8) & 0xFF, b = int(c) & 0xFF;
    return r > 170 && g > 110 && g < 200 && b < 100;
}

// The board whose start the screenshot shows: a glass at each of its
// glasses' points, none on its final cell, and none at the points of the
// other boards' cells that lie clear of its own. 0 when no board fits.
int board_in(const Image& im) {
    int found = 0;
    for (int board = kFirstBoard; board < kFirstBoard + kBoardCount; ++board) {
        bool fits = true;
        auto clear_of_own = [&](const LayoutPoint& q) {
            for (int a = 0; a < kSide; ++a)
                for (int b = 0; b < kSide; ++b) {
                    LayoutPoint p = glmk::CellPoint(board, a, b);
                    if (StartCell(board, a, b) != CELL_NONE && std::abs(p.x - q.x) < glmk::kSlotW &&
                        std::abs(p.y - q.y) < glmk::kGlassH)
                        return false;
                }
            return true;
        };
        for (int other = kFirstBoard; other < kFirstBoard + kBoardCount; ++other)
            for (int a = 0; a < kSide; ++a)
                for (int b = 0; b < kSide; ++b) {
                    if (StartCell(other, a, b) == CELL_NONE) continue;
                    LayoutPoint p = glmk::CellPoint(other, a, b);
                    if (other == board)
                        fits = fits && glass_at(im, p) == (StartCell(board, a, b) == CELL_GLASS);
                    else if (clear_of_own(p))
                        fits = fits && !glass_at(im, p);
                }
        if (fits) found = found ? -1 : board;
    }
    return found > 0 ? found : 0;
}

struct GlmkEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

// Stand-alone: the menu opens at once; its Options choose the triangle plus,
// whose winning line is dragged cell to cell. The last glass on the final
// cell wins, and a fresh board follows.
TEST_F(GlmkEndToEnd, StandAloneWinOnTheTrianglePlus) {
    CGlemmickGame g;
    g.ChooseBoard(BOARD_TRIANGLE_PLUS, false);
    g.NewBoard(0);
    std::vector<Jump> line;
    ASSERT_TRUE(glmk_test::FindLine(
        g, [](const CGlemmickGame& s) { return s.Points() == 25; }, line));

    // The options dialog lies where the menu lies, centred on the window.
    const int dx = (640 - glmk::kDialogW) / 2, dy = (480 - glmk::kDialogH) / 2;
    const LayoutRect& plus = glmk::kBoardButton[3];
    std::string script = "wait 800\nkey O\nwait 500\nclick " + std::to_string(dx + plus.CenterX()) + " " +
                         std::to_string(dy + plus.CenterY()) + "\nwait 300\nkey Enter\nwait 800\nshot start.png\n";
    for (size_t i = 0; i < line.size(); ++i) {
        script += drag(BOARD_TRIANGLE_PLUS, line[i]);
        g.PickUp(line[i].from);
        g.Drop(line[i].to);
    }
    script += "wait 500\nkey Enter\nwait 800\nshot fresh.png\nkey Alt+Q\nwait 300\n";
    RunResult r = run_game(base / "win", {"series=0"}, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();

    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "115"}, {"result", "1"}})) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "452"}, {"result", "1005"}}));
    Image start = tkftest::ReadPng(r.dir / "start.png");
    ASSERT_EQ(start.width, 640);
    EXPECT_EQ(board_in(start), BOARD_TRIANGLE_PLUS);
    EXPECT_EQ(t.SoundStarts("SOUND169.WAV"), int(line.size()));
    EXPECT_EQ(t.SoundStarts("SOUNDWON.WAV"), 1);
    EXPECT_EQ(t.SoundStarts("SOUND216.WAV"), 0);
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);
    // The win box came after the last jump's sound.
    auto at = t.Sequence({{"sound.start", {{"file", ".\\SOUND\\SOUNDWON.WAV"}}}, {"dialog.show", {{"id", "201"}}}});
    EXPECT_NE(at[1], Trace::npos);
    Image fresh = tkftest::ReadPng(r.dir / "fresh.png");
    ASSERT_EQ(fresh.width, 640);
    EXPECT_EQ(board_in(fresh), BOARD_TRIANGLE_PLUS) << "a fresh board after the win";

    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(result_of(t, "lResult"), 0);
}

// A press on a glass and a release on its own cell, or off every cell, puts
// it back with no move used; a release on a cell that is no jump does too.
// The take-back sign takes the last jump back; the new-game strip lays a
// new board. (Stand-alone on the cross.)
TEST_F(GlmkEndToEnd, PutBackTakeBackAndNewGame) {
    const int B = BOARD_CROSS;
    auto c = [&](int a, int b) { return xy(glmk::CellCentre(B, a, b)); };
    const LayoutRect& sign = glmk::kTakeBackArea;
    const std::string sign_xy = std::to_string(sign.CenterX()) + " " + std::to_string(sign.CenterY());
    std::string script = "wait 800\nkey C\nwait 500\n";
    script += "down " + c(3, 5) + "\nwait 200\nup " + c(3, 5) + "\nwait 600\n";  // its own cell
    script += "down " + c(3, 1) + "\nwait 200\nup 620 460\nwait 600\n";           // off every cell
    script += "down " + c(1, 3) + "\nwait 200\nup " + c(3, 5) + "\nwait 600\n";  // no jump
    script += drag(B, J(3, 5, 3, 3));
    script += "shot jumped.png\nclick " + sign_xy + "\nwait 600\nshot takenback.png\n";
    script += drag(B, J(3, 1, 3, 3));
    script += "click 100 10\nwait 800\nshot newgame.png\nkey Alt+Q\nwait 300\n";
    RunResult r = run_game(base / "moves", {"series=0"}, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.SoundStarts("OLD169.WAV"), 3) << t.Text();
    EXPECT_EQ(t.SoundStarts("SOUND169.WAV"), 2);
    // The sign once, the strip once (it takes the last jump back first).
    EXPECT_EQ(t.SoundStarts("SOUND208.WAV"), 2);

    Image jumped = tkftest::ReadPng(r.dir / "jumped.png"), back = tkftest::ReadPng(r.dir / "takenback.png"),
          fresh = tkftest::ReadPng(r.dir / "newgame.png");
    ASSERT_EQ(jumped.width, 640);
    ASSERT_EQ(back.width, 640);
    ASSERT_EQ(fresh.width, 640);
    const struct {
        int a, b;
        bool after_jump;
    } cells[] = {{3, 5, false}, {3, 4, false}, {3, 3, true}, {3, 1, true}, {0, 2, true}};
    for (const auto& k : cells) {
        LayoutPoint p = glmk::CellPoint(B, k.a, k.b);
        EXPECT_EQ(glass_at(jumped, p), k.after_jump) << k.a << "," << k.b;
        EXPECT_EQ(glass_at(back, p), StartCell(B, k.a, k.b) == CELL_GLASS) << k.a << "," << k.b;
    }
    EXPECT_EQ(board_in(back), B);
    EXPECT_EQ(board_in(fresh), B);
}

// The menu's Options: OK with nothing changed answers 0 and the menu stays;
// a board chosen answers 1 and the menu closes with a new board of it. The
// music follows the audio settings once the menu closes, back with its
// later loop. In tour play New Game and Options are off.
TEST_F(GlmkEndToEnd, MenuOptionsAndMusic) {
    // Where the options dialog puts its random check (its template is in
    // dialog units, which follow the font).
    RunResult probe = run_game(base / "probe", {"series=0", "music=0"}, "wait 800\nkey O\nwait 500\n");
    const size_t made = probe.trace.Find("window.create", {{"title", "Randomly Choose a Board"}});
    ASSERT_NE(made, Trace::npos) << probe.trace.Text();
    int l = 0, top = 0, rgt = 0, bot = 0;
    ASSERT_EQ(std::sscanf(probe.trace[made].Get("rect").c_str(), "%d,%d,%d,%d", &l, &top, &rgt, &bot), 4);
    const std::string random_check = std::to_string(l + 20) + " " + std::to_string((top + bot) / 2) + "\n";

    const int dx = (640 - glmk::kDialogW) / 2, dy = (480 - glmk::kDialogH) / 2;
    const LayoutRect& cross_plus = glmk::kBoardButton[1];
    const std::string music = "key F2\nwait 500\nkey A\nwait 500\nkey M\nwait 300\nkey Enter\nwait 500\nkey C\nwait 500\n";
    std::string script = "wait 800\nkey O\nwait 500\nkey Enter\nwait 500\n";
    // The random check on, then the cross plus, which takes it off again:
    // the next new boards stay the cross plus.
    script += "key O\nwait 500\nclick " + random_check + "wait 300\nclick " + std::to_string(dx + cross_plus.CenterX()) +
              " " + std::to_string(dy + cross_plus.CenterY()) + "\nwait 300\nkey Enter\nwait 800\nshot board.png\n";
    for (int k = 1; k <= 3; ++k) script += "click 100 10\nwait 600\nshot board" + std::to_string(k) + ".png\n";
    script += music + music + "key Alt+Q\nwait 300\n";
    RunResult r = run_game(base / "menu", {"series=0"}, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"dialog.end", {{"id", "115"}, {"result", "0"}}},
                          {"dialog.end", {{"id", "115"}, {"result", "1"}}},
                          {"dialog.end", {{"id", "452"}, {"result", "1005"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Find("dialog.end", {{"id", "452"}}), at[2]) << "the menu stayed open after OK with no change";
    for (const char* shot : {"board.png", "board1.png", "board2.png", "board3.png"}) {
        Image board = tkftest::ReadPng(r.dir / shot);
        ASSERT_EQ(board.width, 640) << shot;
        EXPECT_EQ(board_in(board), BOARD_CROSS_PLUS) << shot;
    }
    // The music: off with the first visit to the settings, on with the
    // second, from its later loop.
    EXPECT_EQ(t.Count("mci.open", {{"type", "sequencer"}}), 2u) << t.Text();
    EXPECT_EQ(t.Count("mci.close"), 2u);
    EXPECT_TRUE(t.Contains("mci.play", {{"to", "30000"}}));
    EXPECT_TRUE(t.Contains("mci.play", {{"to", "33000"}}));

    RunResult tour = run_game(base / "tourmenu", {"series=1", "music=0"},
                              "wait 800\nkey F2\nwait 500\nkey N\nwait 300\nkey O\nwait 300\nkey C\nwait 500\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(tour.trace.Count("dialog.show", {{"id", "115"}}), 0u);
    EXPECT_TRUE(tour.trace.Contains("dialog.end", {{"id", "452"}, {"result", "1003"}})) << tour.trace.Text();
}

// In tour play the board is drawn at random and no menu opens: the test
// reads the board from the screen, and a scoring line the rules find for it
// is played until no jump is left. Its points are the result, and the window
// closes itself; Alt+Q in mid-game leaves the caller's 0.
TEST_F(GlmkEndToEnd, TourPlayAddsThePointsOfTheLineAndCloses) {
    RunResult probe = run_game(base / "probe", {"series=1", "music=0"}, "wait 800\nshot board.png\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(probe.trace.Count("dialog.show", {{"id", "452"}}), 0u) << "no menu in tour play";
    EXPECT_EQ(result_of(probe.trace, "lResult"), 0);
    Image im = tkftest::ReadPng(probe.dir / "board.png");
    ASSERT_EQ(im.width, 640) << probe.trace.Text();
    const int board = board_in(im);
    ASSERT_NE(board, 0) << "the board on the screen is none of the four";

    CGlemmickGame g;
    g.ChooseBoard(board, false);
    g.NewBoard(0);
    // A line that scores, so that losing the points would show.
    std::vector<Jump> line;
    ASSERT_TRUE(glmk_test::FindLine(
        g, [](const CGlemmickGame& s) { return s.Points() > 0; }, line));
    std::string script = "wait 800\n";
    // The new-game strip and the take-back sign do nothing in tour play.
    script += "click 100 10\nwait 300\nclick 218 150\nwait 300\n";
    for (const Jump& j : line) {
        script += drag(board, j);
        glmk_test::Play(g, j);
    }
    ASSERT_FALSE(g.HasJump());
    script += "wait 500\nkey Enter\nwait 1000\n";
    RunResult r = run_game(base / "tour", {"series=1", "music=0"}, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.SoundStarts("SOUND169.WAV"), int(line.size()));
    EXPECT_EQ(t.SoundStarts("SOUND208.WAV"), 0);
    EXPECT_EQ(t.SoundStarts(g.Points() == 25 ? "SOUNDWON.WAV" : "SOUND216.WAV"), 1);
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    EXPECT_EQ(result_of(t, "lResult"), g.Points()) << "board " << board;

    // The same game with a close posted while the end box is up: the box
    // ends first, the points still count, and the parent hears the end once.
    size_t started = t.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
    size_t box = t.Find("dialog.show", {{"id", "201"}});
    ASSERT_NE(started, Trace::npos);
    ASSERT_NE(box, Trace::npos);
    const long when = t[box].time - t[started].time + 50;
    const std::string upto_box = script.substr(0, script.rfind("key Enter"));
    RunResult boxed = run_game(base / "boxed", {"series=1", "music=0", "close=" + std::to_string(when)}, upto_box + "wait 3000\n");
    const Trace& bt = boxed.trace;
    EXPECT_EQ(boxed.status, 0) << bt.Text();
    size_t close = bt.Find("trace.note", {{"text", "game_host close posted"}});
    ASSERT_NE(close, Trace::npos) << bt.Text();
    auto after = bt.Sequence({{"dialog.show", {{"id", "201"}}}, {"dialog.end", {{"id", "201"}}}, {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], Trace::npos) << "step " << i << "\n" << bt.Text();
    EXPECT_LT(after[0], close);
    EXPECT_EQ(bt.Count("parentnotify"), 1u);
    EXPECT_EQ(result_of(bt, "lResult"), g.Points());
    EXPECT_EQ(bt.Count("window.create"), bt.Count("window.destroy"));
}

// With the music off, a close while the keg's sound plays still stops that
// sound before the library is freed.
TEST_F(GlmkEndToEnd, CloseStopsAPlayingGagSoundWithTheMusicOff) {
    const LayoutRect& keg = glmk::kKeg.spot;
    RunResult r = run_game(base / "keg", {"series=1", "music=0", "effects=1"},
                           "wait 800\nclick " + std::to_string(keg.CenterX()) + " " + std::to_string(keg.top + 5) +
                               "\nkey Alt+Q\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto keg_sound = t.All("sound.start", {{"file", ".\\sound\\barglass.wav"}});
    ASSERT_EQ(keg_sound.size(), 1u) << t.Text();
    const std::string handle = keg_sound[0]->Get("handle");
    auto at = t.Sequence({{"sound.start", {{"handle", handle}}},
                          {"sound.stop", {{"handle", handle}, {"reason", "reset"}}},
                          {"parentnotify", {{"result", "0"}}},
                          {"module.free", {{"name", "TKFGLMK"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("mci.open"), 0u) << "no music";
}

// The gags and the sound spots answer only with the effects on; the
// animations run whatever the setting.
TEST_F(GlmkEndToEnd, SoundSpotsAnswerOnlyWithEffectsOn) {
    std::string clicks = "wait 800\n";
    for (const LayoutRect* s : {&glmk::kRowboatSpot, &glmk::kAnchorsSpot, &glmk::kTavernSpot, &glmk::kFriNightSpot,
                                &glmk::kStockingSpot, &glmk::kBellSpot, &glmk::kDart.spot, &glmk::kStool.spot})
        clicks += "click " + std::to_string(s->CenterX()) + " " + std::to_string(s->CenterY()) + "\nwait 3500\n";
    RunResult on = run_game(base / "on", {"series=1", "music=0", "effects=1"}, clicks + "key Alt+Q\nwait 300\n");
    RunResult off = run_game(base / "off", {"series=1", "music=0", "effects=0"}, clicks + "key Alt+F4\nwait 300\n");
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(off.status, 0);
    for (const char* w : {"ROWBOAT.WAV", "ANCHORS.WAV", "TAVERN.WAV", "FRINIGHT.WAV", "darts.wav", "chrdance.wav"})
        EXPECT_EQ(on.trace.SoundStarts(w), 1) << w;
    EXPECT_EQ(on.trace.SoundStarts("STNICMSG.WAV"), 2);
    EXPECT_EQ(off.trace.Count("sound.start"), 0u) << off.trace.Text();
    EXPECT_EQ(off.trace.Count("parentnotify", {{"result", "0"}}), 1u) << "Alt+F4 closes the game";
}

// A close that comes while the game's menu or the rules scroll runs waits
// until the loop is over: the game then ends once and the front end goes on
// (game_host shows the game a second time).
TEST_F(GlmkEndToEnd, CloseDuringTheMenuOrTheRulesEndsTheGameOnce) {
    struct Case {
        const char* name;
        const char* series;
        const char* close;
        const char* dialog;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"menu_posted", "series=0", "close=500", "452", "wait 1500\n", "wait 1500\n"},
        {"rules_posted", "series=1", "close=1000", "900", "wait 500\nkey F1\nwait 1500\n", "wait 1500\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, {c.series, c.close, "showings=2"}, std::string(c.first) + c.second);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        auto at = t.Sequence({{"dialog.show", {{"id", c.dialog}}},
                              {"dialog.end", {{"id", c.dialog}}},
                              {"parentnotify", {{"result", "0"}}},
                              {"module.free", {{"name", "TKFGLMK"}}},
                              {"module.entry", {{"name", "TKFGLMK"}}},
                              {"parentnotify", {{"result", "0"}}}});
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
        EXPECT_EQ(t.Count("parentnotify"), 2u);
        EXPECT_EQ(t.Count("window.create", {{"title", "Varnex Games -- Glemmick"}}), 2u);
        EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
    }
}

// From TOSKFENK's main menu through the zoom map into the game and back.
TEST_F(GlmkEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {493, 347};  // the zoom map's Glemmick
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key C\n"  // Continue from the game's menu
                                                                              "wait 1000\n"
                                                                              "key Alt+Q\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 126, "TKFGLMK", "RunGlemmi", "Varnex Games -- Glemmick",
                                             {{"dialog.show", {{"id", "452"}}}}),
              "")
        << t.Text();
}

}  // namespace

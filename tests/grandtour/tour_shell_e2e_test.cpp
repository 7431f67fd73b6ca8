// The grand tour inside TOSKFENK: from the main menu into the tour, a
// restored tour whose last game is the real Vlomarin, the game and back to
// the tour's final screen, a name typed into the top ten, and back to the
// main menu.
#include <gtest/gtest.h>

#include <string>

#include "run.h"
#include "trace.h"

namespace {

TEST(GrandTourInShell, LastGameOfARestoredTourThenTheTopTen) {
    tkftest::ScratchDir scratch;
    std::string ini = "[Meta]\nInstallCode=2\n[GRAND TOUR]\nbMidGrandTour=1\nnToskSkillLevel=1\nnFenkSkillLevel=-1\n"
                      "nToskScore=850\n";
    for (int i = 0; i < 18; ++i)
        if (i != 12) ini += "abTGamePlayed[" + std::to_string(i) + "]=1\n";  // all but Vlomarin
    tkftest::WriteFile(scratch / "run" / "TOSKFENK.INI", ini);
    tkftest::Run run;
    run.program = tkftest::ProgramDir() / "toskfenk";
    run.script = "wait 15000\n"
                 "click 320 280\n"  // Take the Grand Tour
                 "wait 2000\n"
                 "click 429 353\n"  // Restore
                 "wait 300\n"
                 "click 199 353\n"  // Play
                 "wait 3000\n"
                 "key Alt+Q\n"
                 "wait 3000\n"
                 "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                 "type ab 1\n"
                 "key Enter\n"
                 "wait 300\n"
                 "click 256 378\n"  // the final screen's Main Menu
                 "wait 2000\n"
                 "click 320 360\n"  // Quit
                 "wait 2000\n";
    tkftest::RunResult r = tkftest::RunHeadless(scratch / "run", run);
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    auto at = r.trace.Sequence({
        {"module.entry", {{"name", "TKFGT"}, {"proc", "RunGrandTour"}}},
        {"parentnotify", {{"result", "124"}}},
        {"module.entry", {{"name", "TKFVLOM"}, {"proc", "RunVlom"}}},
        {"parentnotify", {{"result", "0"}}},
        {"module.entry", {{"name", "TKFGT"}, {"proc", "RunGrandTour"}}},
        {"window.create", {{"title", "Varnex Games - Grand Tour"}}},
        {"parentnotify", {{"result", "-1"}}},
    });
    EXPECT_NE(at.back(), tkftest::Trace::npos) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "124"}}), 1u);
    std::string saved = r.File("TOSKFENK.INI");
    EXPECT_NE(saved.find("acName0=AB 1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("nSkillLevel0=1"), std::string::npos) << saved;
}

}  // namespace

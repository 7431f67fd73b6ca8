// The mankala library end to end: the test front end game_host loads
// "tkfmank.dll", the script plays whole games headless, and the trace shows
// the boxes, the sounds, the settings written and the result.
//
// The test plays the same game in CMnk beside the run: the model chooses
// the player's clicks, makes the crab's moves as the window does, and so
// knows how every game ends before the run is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manklayout.h"
#include "mnk.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

// Long enough for a move, the crab's answer and their voices to play out:
// a click that came meanwhile would be dropped, as a player's would.
constexpr int kTurnWait = 15000;

// The game through game_host, from the data disc's game folder; `words`
// are more of game_host's words, `ini` the settings file to start from.
RunResult RunGame(const fs::path& dir, const std::vector<std::string>& words, const std::string& script,
                  const std::string& ini = "") {
    fs::remove_all(dir);
    if (!ini.empty()) tkftest::WriteFile(dir / "TOSKFENK.INI", ini);
    tkftest::Run run = tkftest::GameHostRun("C:\\BIN\\tkfmank.dll", "RunMank", "D:\\TOSKFENK\\mankala", "music=0");
    run.args.insert(run.args.end(), words.begin(), words.end());
    run.script = script;
    return tkftest::RunHeadless(dir, run);
}

bool WroteSettings(const Trace& t) {
    for (const tkftest::Event* e : t.All("file.write"))
        if (e->Get("path").find("TOSKFENK.INI") != std::string::npos) return true;
    return false;
}

std::string Click(LayoutPoint p) { return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }
LayoutPoint PitCentre(int i) { return {mank::PlayerPit(i).x + mank::kPitW / 2, mank::PlayerPit(i).y + mank::kPitH / 2}; }

// The model of the run: counts the sounds a move asks for, as the window
// plays them.
struct Model : CMnk {
    int pickups = 0, shells = 0;
    void OnSound(MnkSound s) override { ++(s == MNK_SOUND_PICKUP ? pickups : shells); }
};

// Plays a whole game in the model: the player takes the choice of a crab of
// `advice` for its own row, the crab answers as the window's does. The
// script clicks the player's pits; `moves` limits the player's moves.
std::string PlayModel(Model& m, int advice, int moves = 1000) {
    std::string script;
    CMnk advisor;
    advisor.SetLevel(advice);
    while (!m.GameOver() && moves > 0) {
        if (m.SideToMove() == MNK_PLAYER) {
            MnkPosition p = m.Position();
            int16_t pit = -1;
            if (advisor.SearchMove(&p, &pit) != 0) break;
            script += Click(PitCentre(pit)) + "wait " + std::to_string(kTurnWait) + "\n";
            EXPECT_FALSE(m.Move(MNK_PLAYER, pit));
            --moves;
        } else {
            EXPECT_FALSE(m.ComputerMove());
        }
    }
    return script;
}

struct MankEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

// Tour play: the game starts at once with the skill's shells and level, the
// scores are shown once, the result is handed back and the window closes
// itself; the player's settings are never written.
TEST_F(MankEndToEnd, TourPlayAtEachSkill) {
    for (int skill = 0; skill <= 2; ++skill) {
        SCOPED_TRACE("skill " + std::to_string(skill));
        int shells = 0, level = 0;
        MnkTourSkill(skill, &shells, &level);
        Model m;
        m.SetShellsPerPit(shells);
        m.SetLevel(level);
        m.NewGame();
        std::string script = "wait 2000\n" + PlayModel(m, 1 + skill) + "key Enter\nwait 3000\n";
        ASSERT_TRUE(m.GameOver());
        RunResult r = RunGame(base / ("skill" + std::to_string(skill)),
                              {"series=1", "skill=" + std::to_string(skill), "effects=1"}, script);
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u);
        EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);  // no menu in tour play
        // Every shell sown and every pick-up sounded: the run played the
        // model's game, from the skill's shells per pit.
        EXPECT_EQ(t.SoundStarts("oneshell.wav"), m.shells);
        EXPECT_EQ(t.SoundStarts("pickup.wav"), m.pickups);
        EXPECT_EQ(t.SoundStarts(m.Result() ? "fanfare2.wav" : "sosorry.wav"), 1);
        EXPECT_EQ(t.Count("parentnotify"), 1u);
        EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
        auto results = t.Results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]->Int("lResult"), m.Result());
        EXPECT_FALSE(WroteSettings(t));
    }
}

TEST_F(MankEndToEnd, AltF4MidGameLeavesNoWin) {
    Model m;
    m.SetShellsPerPit(3);
    m.SetLevel(2);
    m.NewGame();
    std::string script = "wait 2000\n" + PlayModel(m, 4, 3) + "key Alt+F4\nwait 2000\n";
    RunResult r = RunGame(base / "altf4", {"series=1", "skill=0", "effects=0"}, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 0u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    auto results = t.Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->Int("lResult"), 0);
    EXPECT_FALSE(WroteSettings(t));
}

// The shack's objects answer a click with sound effects on: the globe and
// the chair with their animations and sounds, seven others with a sound
// each; with the effects off nothing sounds at all.
TEST_F(MankEndToEnd, TheShackAnswersOnlyWithSoundEffectsOn) {
    const LayoutRect* spots[] = {&mank::kGlobe, &mank::kChair, &mank::kInk, &mank::kWheel, &mank::kNetShell,
                                 &mank::kPails, &mank::kFishHook, &mank::kArmchair, &mank::kBrochure};
    const char* sounds[] = {"pop.wav", "honk.wav", "ink.wav", "wheel.wav", "netshell.wav",
                            "pails.wav", "fishhook.wav", "armchair.wav", "brochure.wav"};
    std::string script = "wait 2000\n";
    for (const LayoutRect* r : spots) script += Click({r->CenterX(), r->CenterY()}) + "wait 5000\n";
    script += "key Alt+Q\nwait 2000\n";
    RunResult on = RunGame(base / "on", {"series=1", "effects=1"}, script);
    RunResult off = RunGame(base / "off", {"series=1", "effects=0"}, script);
    EXPECT_EQ(on.status, 0) << on.trace.Text();
    EXPECT_EQ(off.status, 0) << off.trace.Text();
    for (const char* s : sounds) EXPECT_EQ(on.trace.SoundStarts(s), 1) << s << "\n" << on.trace.Text();
    EXPECT_EQ(on.trace.Count("msgbox"), 0u) << on.trace.Text();  // the animations found their cels
    EXPECT_EQ(off.trace.Count("sound.start"), 0u) << off.trace.Text();
}

// A right button press hushes the crab's voice or wakes it, and is written
// at once, also in tour play (which writes nothing else). Presses far enough
// apart not to make a double click, which does nothing.
TEST_F(MankEndToEnd, RightButtonWritesMuteCrabAtOnce) {
    const std::string rclick = "rclick 600 460\nwait 1000\n";
    RunResult r = RunGame(base / "mute", {"series=1", "skill=0", "effects=1"},
                          "wait 2000\n" + rclick + rclick + rclick + "key Alt+F4\nwait 2000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("file.write"), 3u) << t.Text();
    std::string ini = r.File("TOSKFENK.INI");
    EXPECT_NE(ini.find("MuteCrab=1"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("StartStones"), std::string::npos) << ini;
}

// The shells sown by the player's moves from `pits` and the crab's answers
// at a level, with the given shells per pit; -1 when a pit cannot be played.
int SownAfter(int shells, const std::vector<int>& pits, int level) {
    Model m;
    m.SetShellsPerPit(shells);
    m.SetLevel(level);
    m.NewGame();
    for (int pit : pits) {
        if (m.GameOver() || m.SideToMove() != MNK_PLAYER || m.Move(MNK_PLAYER, pit)) return -1;
        while (!m.GameOver() && m.SideToMove() == MNK_CRAB) EXPECT_FALSE(m.ComputerMove());
    }
    return m.shells;
}

// Shells per pit and two moves of the player's after which the crab's
// answers at levels 1 and 4 have sown different numbers of shells, so the
// run's sounds tell the levels apart.
bool FindTellingOpening(int* pShells, std::vector<int>* pPits) {
    for (int shells = kMnkMinShells; shells <= kMnkMaxShells; ++shells)
        for (int first = 0; first < kMnkPits; ++first)
            for (int second = 0; second < kMnkPits; ++second) {
                std::vector<int> pits = {first, second};
                int at1 = SownAfter(shells, pits, 1), at4 = SownAfter(shells, pits, 4);
                if (at1 >= 0 && at4 >= 0 && at1 != at4) {
                    *pShells = shells;
                    *pPits = pits;
                    return true;
                }
            }
    return false;
}

// Stand-alone: the menu at once (its Continue off: C does nothing); the
// crab options on the menu's Options; starting from CrabCakes, the next crab
// move plays at King Crab when it is chosen with OK, at CrabCakes still after
// Cancel; Quit writes the shells and the level.
TEST_F(MankEndToEnd, StandAloneOptionsAndQuit) {
    int shells = 0;
    std::vector<int> pits;
    ASSERT_TRUE(FindTellingOpening(&shells, &pits));
    // The options scroll is centred on the window: its bars' right arrows
    // and its buttons, in window coordinates.
    const int dlgX = (640 - 218) / 2, dlgY = (480 - 170) / 2;
    auto at = [&](int x, int y) { return "click " + std::to_string(dlgX + x) + " " + std::to_string(dlgY + y) + "\nwait 300\n"; };
    std::string moreShells;
    for (int k = kMnkMinShells; k < shells; ++k) moreShells += at(195, 54);
    const std::string kingCrab = at(195, 94) + at(195, 94) + at(195, 94);
    struct Case {
        const char* name;
        std::string buttons;
        int sown;
        int startStones, startLevel;
    };
    const Case cases[] = {
        {"ok", moreShells + kingCrab + at(65, 138), SownAfter(shells, pits, 4), shells, 3},
        {"cancel", moreShells + kingCrab + at(152, 138), SownAfter(3, pits, 1), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = "wait 1500\nkey C\nwait 300\nkey O\nwait 800\n" + c.buttons + "key N\nwait 1500\n";
        for (int pit : pits) script += Click(PitCentre(pit)) + "wait " + std::to_string(kTurnWait) + "\n";
        script += "key F2\nwait 800\nkey Q\nwait 2000\n";
        RunResult r = RunGame(base / c.name, {"series=0", "effects=1"}, script, "[Mankala]\nStartLevel=0\n");
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        auto at = t.Sequence({{"dialog.show", {{"id", "453"}}},
                              {"dialog.show", {{"id", "102"}}},
                              {"dialog.end", {{"id", "102"}}},
                              {"dialog.end", {{"id", "453"}, {"result", "457"}}},
                              {"dialog.show", {{"id", "453"}}},
                              {"dialog.end", {{"id", "453"}, {"result", "455"}}},
                              {"parentnotify", {{"result", "0"}}}});
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
        EXPECT_EQ(t.SoundStarts("oneshell.wav"), c.sown);
        std::string ini = r.File("TOSKFENK.INI");
        EXPECT_NE(ini.find("StartStones=" + std::to_string(c.startStones)), std::string::npos) << ini;
        EXPECT_NE(ini.find("StartLevel=" + std::to_string(c.startLevel)), std::string::npos) << ini;
    }
}

// Without its background the game shows the box, makes no window and the
// front end still hears that it is over.
TEST_F(MankEndToEnd, MissingBackgroundEndsTheGameAndTellsTheParent) {
    RunResult r = RunGame(base / "nobg", {"series=1", "dir=D:\\TOSKFENK"}, "wait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"msgbox", {{"caption", "Open Error"}}},
                          {"parentnotify", {{"result", "0"}}},
                          {"trace.note", {{"note", "game_host"}, {"window", "no"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("window.create", {{"title", "Varnex Games -- Mankala"}}), 0u);
}

// From TOSKFENK's main menu through the zoom map into the game and back.
TEST_F(MankEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {493, 314};  // the zoom map's Mankala
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "wait 1000\n"
                                                                              "key Q\n"));  // Quit from the game's menu
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 122, "TKFMANK", "RunMank", "Varnex Games -- Mankala",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

}  // namespace

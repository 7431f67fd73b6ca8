// Whole board games headless: game_host loads the board as the launcher
// does and loads it again after each mini-game or challenge it asks for,
// until a hero has won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "board/gtldata.h"
#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

tkftest::RunResult PlayBoard(const fs::path& dir, const std::vector<std::string>& words, const std::string& script,
                             int seed = 7) {
    tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META"});
    tkftest::Run r;
    r.program = tkftest::TestBinDir() / "game_host";
    r.args = {"lib=tkfmeta.dll", "entry=RunMeta", "kind=board", "dir=D:\\TOSKFENK\\META", "record=new",
              "animations=0", "scrolling=1"};
    for (const auto& w : words) r.args.push_back(w);
    r.script = script;
    r.seed = seed;
    r.safetyStop = 3000;
    r.drives = {{'C', dir}, {'D', dir / "disc"}};
    return tkftest::RunHeadless(dir, r);
}

// Nobody plays, but someone reads the notices the computer heroes get
// ("Tosk gets a clue!") and closes them; Enter on the board itself only
// centres the view on the current hero.
std::string NoticeReader(int seconds) {
    std::string s;
    for (int i = 0; i < seconds; ++i) s += "wait 1000\nkey Enter\n";
    return s;
}

// A seed at which the first try at each dock boards (a failed try would
// ask "Would you like to try taking the ferry again?" first).
constexpr int kBoatSeed = 1;

// A person's first click spins; the wheels have stopped 6 s later.
const std::string kSpin = "wait 1000\nclick 320 200\nwait 6000\n";

class BoardGame : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;
};

// Each load ends once: with the challenge, or with the winner.
void CheckWholeGame(const tkftest::RunResult& r) {
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    const auto results = r.trace.Results();
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(r.trace.Count("module.load", {{"name", "TKFMETA"}}), results.size());
    EXPECT_EQ(r.trace.Count("parentnotify"), results.size());
    const int last = results.back()->Int("result");
    EXPECT_TRUE(last == 559 || last == 560) << last;
    for (size_t i = 0; i + 1 < results.size(); ++i) EXPECT_EQ(results[i]->Int("result"), 136);
    // The goal items' fanfare, and a call before each challenge.
    EXPECT_GE(r.trace.SoundStarts("rsc1.wav"), 1);
    EXPECT_EQ(r.trace.SoundStarts("rsc3.wav"), r.trace.SoundStarts("rsc1.wav"));
    EXPECT_EQ(size_t(r.trace.SoundStarts("msc18.wav") + r.trace.SoundStarts("msc19.wav")), results.size() - 1);
}

TEST_F(BoardGame, TwoComputerHeroesPlayToTheEndTheSameWayEachTime) {
    for (int length : {0, 2}) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::vector<std::string> words = {"computer=3", "length=" + std::to_string(length), "untilend=1",
                                                "showings=50"};
        tkftest::RunResult a = PlayBoard(scratch.Path() / ("a" + std::to_string(length)), words, NoticeReader(5000));
        CheckWholeGame(a);
        tkftest::RunResult b = PlayBoard(scratch.Path() / ("b" + std::to_string(length)), words, NoticeReader(5000));
        EXPECT_EQ(a.trace.Text(), b.trace.Text());
    }
}

// Our land, compiled from the disc, for the places the tests click.
class Land {
public:
    Land() {
        const std::string text = tkftest::ReadFile(tkftest::DiscDir() / "TOSKFENK" / "META" / "META.GTL");
        d.CompileText(text.data(), text.size());
        d.LayoutMap();
        d.SetUpNodes();
    }
    // A plain road stop next to the place (-1 none).
    int Beside(const char* label) const {
        const int place = d.FindNodeLabel(label);
        if (place < 0) return -1;
        // A link is written at either end.
        auto linked = [&](int a, int b) {
            for (int l = 0; l < d.m_pNodes[a].nLinks; ++l)
                if (d.m_pNodes[a].anLinks[l] == b) return true;
            return false;
        };
        for (int k = 0; k < d.m_nNodes; ++k) {
            const CGtlNode& n = d.m_pNodes[k];
            if ((linked(place, k) || linked(k, place)) && n.nLocation == 0 && n.bWeight > 0 && n.bWeight < 99 &&
                (n.bFlags & NDF_BOARD))
                return k;
        }
        return -1;
    }
    // A plain stop `steps` stops along the roads from the node (bends
    // between them pass), none of them a place (-1 none).
    int StepsAway(int from, int steps) const {
        std::vector<int> seen = {from};
        std::vector<std::pair<int, int>> todo = {{from, 0}};  // node, stops so far
        while (!todo.empty()) {
            auto [at, count] = todo.back();
            todo.pop_back();
            for (int l = 0; l < d.m_pNodes[at].nLinks; ++l) {
                const int c = d.m_pNodes[at].anLinks[l];
                const CGtlNode& n = d.m_pNodes[c];
                if (std::find(seen.begin(), seen.end(), c) != seen.end() || n.nLocation != 0 || n.bWeight >= 99 ||
                    !(n.bFlags & NDF_BOARD))
                    continue;
                seen.push_back(c);
                const int k = count + (n.bWeight > 0 ? 1 : 0);
                if (k == steps && n.bWeight > 0) return c;
                if (k < steps) todo.push_back({c, k});
            }
        }
        return -1;
    }
    std::string ClickNode(int node, int at) const { return Click(d.m_pNodes[node].szLabel, at); }
    // The script line that clicks the place with the view centred on a
    // hero standing on node `at`.
    std::string Click(const char* label, int at) const {
        const int16_t size[2] = {28, 40};
        const CMapPoint hero = d.NodeToPoint(&d.m_pNodes[at], size);
        const CMapPoint place = d.NodeToPoint(&d.m_pNodes[d.FindNodeLabel(label)]);
        auto clamp = [](int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; };
        const int sx = clamp(hero.x - 320, d.m_nMapWidth - 640), sy = clamp(hero.y - 228, d.m_nMapHeight - 456);
        return "click " + std::to_string(place.x - sx) + " " + std::to_string(place.y - sy + 24) + "\n";
    }
    CGtlData d;
};

// Tosk, a person, one stop from the Boarding House: his first click spins,
// a click on the Boarding House walks him there and asks for its game, once.
// Loaded again with the game's result (3 is a win), the board narrates it
// and hands him his clue.
TEST_F(BoardGame, APersonsStopAtAGameAndItsResult) {
    Land land;
    const int next = land.Beside("Boarding");
    ASSERT_GE(next, 0);
    tkftest::RunResult r = PlayBoard(scratch.Path() / "stop", {"node=" + std::to_string(next), "showings=2", "result=3"},
                                     kSpin + land.Click("Boarding", next) +
                                         "wait 4000\nkey Enter\nwait 500\nkey Alt+F4\nwait 1000\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "124"}}), 1u) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "-1"}}), 1u);
    const size_t back = r.trace.Find("parentnotify", {{"result", "124"}});
    ASSERT_NE(back, tkftest::Trace::npos);
    // The theme waits while the wheels turn.
    EXPECT_NE(r.trace.Sequence({{"mci.pause", {}}, {"sound.start", {{"file", ".\\sound\\spinner.wav"}}},
                                {"sound.stop", {{"file", ".\\sound\\spinner.wav"}}}, {"mci.play", {}}})
                  .back(),
              tkftest::Trace::npos)
        << r.trace.Text();
    EXPECT_EQ(r.trace.SoundStarts("VM3.WAV"), 1) << "narration 764, the game won";
    const size_t narrated = r.trace.Find("sound.start", {{"file", ".\\SOUND\\VM3.WAV"}});
    ASSERT_NE(narrated, tkftest::Trace::npos);
    EXPECT_GT(narrated, back);
    // The notebook opens on the new clue, and Enter closes it.
    const size_t notebook = r.trace.Find("dialog.show", {{"id", "920"}});
    ASSERT_NE(notebook, tkftest::Trace::npos) << r.trace.Text();
    EXPECT_GT(notebook, back);
}

// Tosk walks three stops north of the Castle, and the view follows him
// once he nears its edge: most of the map area shows other land.
TEST_F(BoardGame, TheViewFollowsAWalkNearItsEdge) {
    Land land;
    const int castle = land.d.FindNodeLabel("Castle");
    const int there = land.StepsAway(castle, 3);
    ASSERT_GE(there, 0);
    tkftest::RunResult r =
        PlayBoard(scratch.Path() / "walk", {"computer=2"},
                  kSpin + "shot spun.png\n" + land.ClickNode(there, castle) +
                      "wait 5000\nshot walked.png\nkey Alt+F4\nwait 1000\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Image spun = tkftest::ReadPng(r.dir / "spun.png"), walked = tkftest::ReadPng(r.dir / "walked.png");
    EXPECT_GT(tkftest::DifferentPixels(spun, walked, 24), 640L * 456 / 2) << "the view stayed";
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
}

// A person steps onto the mine car or the secret passage and rides it: the
// ride's sound is his (796 / 797, 800 / 801).
TEST_F(BoardGame, RidesWithEachHerosSound) {
    Land land;
    struct Case {
        const char* place;
        int turn;
        const char* sound;
    };
    const Case cases[] = {{"st22", 1, "TRN1.WAV"}, {"st22", 2, "TRN2.WAV"}, {"Secret1", 1, "TRN5.WAV"},
                          {"Secret1", 2, "TRN6.WAV"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " hero " + std::to_string(c.turn));
        const int next = land.Beside(c.place);
        ASSERT_GE(next, 0);
        tkftest::RunResult r =
            PlayBoard(scratch.Path() / (std::string(c.place) + std::to_string(c.turn)),
                      {"computer=0", "turn=" + std::to_string(c.turn), "node=" + std::to_string(next)},
                      kSpin + land.Click(c.place, next) +
                          "wait 8000\nkey Alt+F4\nwait 1000\n");
        ASSERT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(r.trace.SoundStarts(c.sound), 1) << r.trace.Text();
        EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
    }
}


// A person takes the boat. Stopping at dock 1 he is asked which way
// ("&Upstream" rides to dock 3, Esc gives "&Downstream", to dock 2);
// coming down from dock 3 to dock 1 he is asked "Continue Downstream?"
// (Yes rides on to dock 2, Esc leaves him at dock 1). The record handed
// back tells where he ended.
TEST_F(BoardGame, TheBoatGoesTheWayThePersonAnswers) {
    Land land;
    struct Case {
        const char* dock;
        const char* answer;
        const char* first;  // the question's first answer
        const char* end;
    };
    const Case cases[] = {{"Boat1", "Enter", "&Upstream", "Boat3"},
                          {"Boat1", "Escape", "&Upstream", "Boat2"},
                          {"Boat3", "Enter", "&Yes", "Boat2"},
                          {"Boat3", "Escape", "&Yes", "Boat1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dock) + " " + c.answer);
        const int next = land.Beside(c.dock);
        ASSERT_GE(next, 0);
        tkftest::RunResult r =
            PlayBoard(scratch.Path() / (std::string(c.dock) + c.answer), {"computer=0", "node=" + std::to_string(next)},
                      kSpin + land.Click(c.dock, next) + "wait 8000\nshot asked.png\nkey " +
                          c.answer + "\nwait 12000\nkey Alt+F4\nwait 1000\n",
                      kBoatSeed);
        ASSERT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(r.trace.Count("dialog.show", {{"id", "208"}}), 1u) << r.trace.Text();
        EXPECT_TRUE(r.trace.Contains("window.destroy", {{"class", "BUTTON"}, {"title", c.first}})) << r.trace.Text();
        const auto results = r.trace.Results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]->Int("tosk"), land.d.FindNodeLabel(c.end)) << r.trace.Text();
    }
}

// Clicks made while a hero walks are dropped. The script's lines wait until
// the program is idle, so the click that comes during the walk is game_host's
// (click=), as a player's would: a click on the Castle while Tosk walks to
// the road stop below left of it does not bring him back; the board after
// the walk looks as it does without that click.
TEST_F(BoardGame, AClickDuringTheWalkIsDropped) {
    Land land;
    const int castle = land.d.FindNodeLabel("Castle");
    ASSERT_GE(castle, 0);
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(land.Click("Castle", castle).c_str(), "click %d %d", &x, &y), 2);
    const std::string click = "11900," + std::to_string(x) + "," + std::to_string(y);
    const std::string script = kSpin + "click 279 327\nshot walked.png\nwait 3000\nkey Alt+F4\nwait 1000\n";
    tkftest::RunResult r = PlayBoard(scratch.Path() / "clicked", {"computer=2", "scrolling=0", "click=" + click}, script);
    tkftest::RunResult plain = PlayBoard(scratch.Path() / "plain", {"computer=2", "scrolling=0"}, script);
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    // The click came while the walk ran: after the script's click, before
    // the program was idle again for the next line.
    const size_t walk = r.trace.Find("script", {{"line", "4"}}), idle = r.trace.Find("script", {{"line", "5"}}),
                 note = r.trace.Find("trace.note", {{"note", "game_host"}, {"click", click}});
    ASSERT_NE(note, tkftest::Trace::npos) << r.trace.Text();
    ASSERT_NE(walk, tkftest::Trace::npos);
    ASSERT_NE(idle, tkftest::Trace::npos);
    EXPECT_GT(note, walk) << r.trace.Text();
    EXPECT_LT(note, idle) << r.trace.Text();
    const tkftest::Image a = tkftest::ReadPng(r.dir / "walked.png"), b = tkftest::ReadPng(plain.dir / "walked.png");
    ASSERT_FALSE(a.Empty());
    EXPECT_EQ(tkftest::DifferentPixels(a, b), 0) << "the click during the walk was handled";
}

// A hero who walks onto the other hero's node stands beside him at once:
// centred on Fenk the view differs from the view centred on Tosk (one over
// the other, the two would be the same picture).
TEST_F(BoardGame, AHeroArrivingOnTheOthersNodeStandsBesideHim) {
    Land land;
    const int castle = land.d.FindNodeLabel("Castle");
    const int start = land.StepsAway(castle, 2);
    ASSERT_GE(start, 0);
    tkftest::RunResult r =
        PlayBoard(scratch.Path() / "beside", {"computer=2", "scrolling=0", "node=" + std::to_string(start)},
                  kSpin + land.Click("Castle", start) +
                      "wait 4000\nkey Enter\nwait 1000\nkey T\nwait 300\nshot tosk.png\nkey F\nwait 300\nshot fenk.png\n"
                      "key Alt+F4\nwait 1000\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Image tosk = tkftest::ReadPng(r.dir / "tosk.png"), fenk = tkftest::ReadPng(r.dir / "fenk.png");
    ASSERT_FALSE(tosk.Empty());
    EXPECT_GT(tkftest::DifferentPixels(tosk, fenk, 24), 1000) << "the heroes stand one over the other";
}

// With the view following the walk (MapScrolling 1) in a corner of the map,
// where the view cannot move, the hero and his moves are still
// drawn as he walks: the board after the walk looks as it does once the
// arrow keys have scrolled away and back.
TEST_F(BoardGame, AFollowingViewInTheCornerStillShowsTheWalk) {
    Land land;
    auto inCorner = [&](int k) {
        const CMapPoint p = land.d.NodeToPoint(&land.d.m_pNodes[k]);
        return (p.x <= 300 || p.x >= land.d.m_nMapWidth - 300) && (p.y <= 200 || p.y >= land.d.m_nMapHeight - 200);
    };
    int target = -1, start = -1;
    for (int k = 0; k < land.d.m_nNodes && start < 0; ++k) {
        const CGtlNode& n = land.d.m_pNodes[k];
        if (n.nLocation != 0 || n.bWeight != 1 || !(n.bFlags & NDF_BOARD) || !inCorner(k)) continue;
        for (int steps : {2, 1}) {
            const int from = land.StepsAway(k, steps);
            if (start < 0 && from >= 0 && inCorner(from)) target = k, start = from;
        }
    }
    ASSERT_GE(start, 0);
    // Away from the map's edge and back.
    const bool top = land.d.NodeToPoint(&land.d.m_pNodes[target]).y <= 200;
    const std::string away = top ? "key Down\nwait 300\nkey Up\n" : "key Up\nwait 300\nkey Down\n";
    tkftest::RunResult r =
        PlayBoard(scratch.Path() / "corner", {"computer=2", "node=" + std::to_string(start)},
                  kSpin + land.ClickNode(target, start) + "wait 3000\nshot walked.png\n" +
                      away + "wait 300\nshot repainted.png\nkey Alt+F4\nwait 1000\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Image walked = tkftest::ReadPng(r.dir / "walked.png"), again = tkftest::ReadPng(r.dir / "repainted.png");
    ASSERT_FALSE(walked.Empty());
    EXPECT_EQ(tkftest::DifferentPixels(walked, again), 0) << "the walk left the hero or his moves behind";
}

}  // namespace

// Whole board games headless: game_host loads the board as the launcher
// does and loads it again after each mini-game or challenge it asks for,
// until a hero has won.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disc.h"
#include "run.h"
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

}  // namespace

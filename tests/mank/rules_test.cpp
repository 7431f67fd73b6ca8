// The rules of mankala and the crab's choice of move, apart from the window.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "mnk.h"

namespace {

using Row = std::array<int16_t, kMnkPits>;

// Index 0 of a row is the pit next to its owner's store. Sowing runs down the indexes into that
// store, then through the other row from pit 5 to pit 0, then back in at the own pit 5. The other
// store is skipped, so a full circle is 13 steps. Side 0 is the player, side 1 the crab.
MnkPosition Pos(Row player, Row crab, int playerStore, int crabStore, int side) {
    return MakeMnkPosition(player.data(), crab.data(), playerStore, crabStore, side);
}

// Reads the six pits alone; the store and the hand have indexes of their own and are checked
// apart.
Row Pits(const MnkPosition& p, int side) {
    Row r;
    for (int i = 0; i < kMnkPits; ++i) r[size_t(i)] = p.Pit(side, i);
    return r;
}

std::string Show(const Row& r) {
    std::string s;
    for (int16_t n : r) s += std::to_string(n) + " ";
    return s;
}

// ------------------------------------------------------------ a move

struct MoveCase {
    const char* what;
    // Rows are written from pit 0 up, so pit i faces pit 5 - i of the other row.
    Row player, crab;
    int playerStore, crabStore, side, pit;
    // After the move.
    Row playerAfter, crabAfter;
    // A game that ends still has a side to move: after an extra turn it stays with the mover,
    // otherwise it passes on, as the two sweeping cases show.
    int playerStoreAfter, crabStoreAfter, sideAfter;
    bool extra, capture;
    // Index in the opponent's row, 5 minus the landing pit: a last shell in pit 4 gives 1.
    int captured;  // -1 when there is no capture
};

TEST(MankRules, MoveTable) {
    // In the first case pit 2 sows 13: pits 1 and 0, the store, six crab pits, then 5, 4, 3 and 2.
    // The facing crab pit 3 has grown from 2 to 3, so the store ends at 1 + 3 = 4. In the last
    // case the shell in pit 0 captures 4, and sweeping the remaining 3 + 1 brings the store to 8.
    const MoveCase cases[] = {
        {"13 shells land in the emptied pit and capture the opposite one (grown by the sowing)",
         {1, 1, 13, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, 0, 0, 0, 2,
         {2, 2, 1, 2, 2, 2}, {3, 3, 3, 0, 3, 3}, 4, 0, 1, false, true, 3},
        {"10 shells from pit 1 pass the crab's row and land in the empty pit 4: capture",
         {0, 10, 1, 1, 0, 1}, {1, 4, 1, 1, 1, 1}, 0, 0, 0, 1,
         {1, 0, 1, 1, 1, 2}, {2, 0, 2, 2, 2, 2}, 6, 0, 1, false, true, 1},
        {"the same sowing ending in a pit that held shells takes nothing",
         {0, 10, 1, 1, 2, 1}, {1, 4, 1, 1, 1, 1}, 0, 0, 0, 1,
         {1, 0, 1, 1, 3, 2}, {2, 5, 2, 2, 2, 2}, 1, 0, 1, false, false, -1},
        {"the crab's sowing skips the player's store",
         {1, 1, 1, 1, 1, 1}, {9, 1, 1, 1, 1, 1}, 0, 0, 1, 0,
         {2, 2, 2, 2, 2, 2}, {0, 1, 1, 1, 2, 2}, 0, 1, 0, false, false, -1},
        {"the last shell in the own store: the player moves again",
         {1, 1, 3, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, 0, 0, 0, 2,
         {2, 2, 0, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, 1, 0, 0, true, false, -1},
        {"the crab's extra turn",
         {2, 2, 2, 2, 2, 2}, {1, 2, 1, 1, 1, 1}, 0, 0, 1, 1,
         {2, 2, 2, 2, 2, 2}, {2, 0, 1, 1, 1, 1}, 0, 1, 1, true, false, -1},
        {"an empty opposite pit is still a capture; the capturing shell stays",
         {1, 1, 0, 1, 1, 1}, {2, 2, 2, 0, 2, 2}, 0, 0, 0, 3,
         {1, 1, 1, 0, 1, 1}, {2, 2, 2, 0, 2, 2}, 0, 0, 1, false, true, 3},
        {"the player's row empties on an extra turn: the crab sweeps its pits",
         {1, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 3}, 0, 5, 0, 0,
         {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 1, 11, 0, true, false, -1},
        {"a capture of the crab's last shells: the player sweeps the rest",
         {0, 2, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 4}, 0, 3, 0, 2,
         {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 8, 3, 1, false, true, 5},
    };
    CMnk mnk;
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        MnkPosition p = Pos(c.player, c.crab, c.playerStore, c.crabStore, c.side);
        // Taken before the move, because Move changes the position in place. Sowing, capturing and
        // sweeping only shift shells, so the sum must be the same afterwards.
        const int total = p.TotalShells();
        // Move returns false when the move was made and true when it was refused.
        ASSERT_FALSE(mnk.Move(c.side, c.pit, &p));
        EXPECT_EQ(Pits(p, 0), c.playerAfter) << Show(Pits(p, 0));
        EXPECT_EQ(Pits(p, 1), c.crabAfter) << Show(Pits(p, 1));
        EXPECT_EQ(p.Store(0), c.playerStoreAfter);
        EXPECT_EQ(p.Store(1), c.crabStoreAfter);
        EXPECT_EQ(p.nSideToMove, c.sideAfter);
        EXPECT_EQ(p.bExtraTurn != 0, c.extra);
        EXPECT_EQ(p.bCapture != 0, c.capture);
        // The captured pit is compared only after a capture; the -1 in the table is a filler, not
        // an expected value.
        if (c.capture) {
            EXPECT_EQ(p.nCapturedPit, c.captured);
        }
        EXPECT_EQ(p.nLastSide, c.side);
        EXPECT_EQ(p.nLastPit, c.pit);
        // The hand holds the shells only while they are being sown, so both hands must be empty
        // once Move returns.
        EXPECT_EQ(p.Pit(0, MNK_HAND), 0);
        EXPECT_EQ(p.Pit(1, MNK_HAND), 0);
        EXPECT_EQ(p.TotalShells(), total);
    }
    // A move on a position of its own leaves the live game alone.
    EXPECT_FALSE(mnk.GameOver());
}

TEST(MankRules, RefusedMovesChangeNothing) {
    CMnk mnk;
    // Each refusal has a single cause: the crab's pit 0 holds 3 shells, so Move(1, 0) can fail
    // only because it is the player's turn.
    MnkPosition p = Pos({0, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 0}, 2, 1, 0);
    const MnkPosition before = p;
    EXPECT_TRUE(mnk.Move(0, 0, &p));   // empty
    EXPECT_TRUE(mnk.Move(1, 0, &p));   // not the crab's turn
    EXPECT_TRUE(mnk.Move(0, 6, &p));   // no such pit
    EXPECT_TRUE(mnk.Move(0, -1, &p));  // the store
    // Comparing the whole structure also catches a changed flag, turn or last move, which a look
    // at the pits would miss.
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
    // No game yet: the live board is empty, every pit is refused.
    EXPECT_TRUE(mnk.NoGame());
    // Without a position argument Move plays on the live board.
    EXPECT_TRUE(mnk.Move(0, 2));
}

// A window stand-in that writes down what a move asks it to show and play.
struct Recorder : CMnk {
    std::vector<std::string> log;
    // The destination comes first in the arguments, but the log writes source>destination. Index
    // -2 is the hand and -1 the store.
    void OnStone(int toSide, int toIndex, int fromSide, int fromIndex) override {
        log.push_back("stone " + std::to_string(fromSide) + ":" + std::to_string(fromIndex) + ">" +
                      std::to_string(toSide) + ":" + std::to_string(toIndex));
    }
    void OnSound(MnkSound s) override { log.push_back(s == MNK_SOUND_PICKUP ? "pickup" : "oneshell"); }
    void OnMoveSettled() override { log.push_back("settled"); }
    void OnTurnVoice(MnkSound v) override {
        // Indexed by the sound's own value. The voices begin at 2, so the first two entries are
        // blanks that keep the names in step, and v must lie between 0 and 5.
        const char* names[] = {"", "", "igoagain", "goagain", "igo3", "yougo3"};
        log.push_back(names[v]);
    }
};

TEST(MankRules, TheLiveGameShowsEveryShellAndSpeaksTheTurn) {
    Recorder r;
    r.SetShellsPerPit(3);
    r.NewGame();
    EXPECT_FALSE(r.NoGame());
    // The sign's number tells the state: 2 the crab moves, 3 the player moves, 4 a tie, 5 the crab
    // has won, 6 the player has won.
    EXPECT_EQ(r.SignState(), 3);  // the player moves first
    ASSERT_FALSE(r.Move(0, 2));   // 3 shells: pits 1, 0, the store
    // The order matters as much as the content: one pick-up sound, every shell into the hand, then
    // a sound before each shell sown, and the voice only after the move has settled.
    const std::vector<std::string> extra = {
        "pickup",   "stone 0:2>0:-2", "stone 0:2>0:-2", "stone 0:2>0:-2", "oneshell", "stone 0:-2>0:1",
        "oneshell", "stone 0:-2>0:0", "oneshell",       "stone 0:-2>0:-1", "settled", "goagain"};
    EXPECT_EQ(r.log, extra);
    r.log.clear();
    // Pit 2 was emptied by the first move, so the last shell lands in an empty pit and takes the 3
    // shells facing it. With the one already in the store that makes 4.
    ASSERT_FALSE(r.Move(0, 5));  // 3 shells: pits 4, 3, 2 (emptied): a capture of the crab's pit 3
    EXPECT_EQ(r.log.back(), "igo3");
    EXPECT_EQ(r.Position().Store(0), 1 + 3);
    EXPECT_EQ(r.SignState(), 2);
    // A move on a position that is not shown stays quiet.
    r.log.clear();
    MnkPosition p = r.Position();
    // The copy comes from the live game, so its animation flag has to be cleared by hand; that
    // flag is what separates a shown move from a silent trial.
    p.bAnimate = 0;
    ASSERT_FALSE(r.Move(1, 0, &p));
    EXPECT_TRUE(r.log.empty());
}

TEST(MankRules, ShellsPerPitAreHeldToThreeToSeven) {
    // Pairs of the number asked for and the number kept. Values outside the range move to the
    // nearer end, so 8 becomes 7 and the twelve pits then hold 84 shells.
    const int cases[][2] = {{0, 3}, {-5, 3}, {3, 3}, {5, 5}, {7, 7}, {8, 7}, {32000, 7}};
    for (const auto& c : cases) {
        CMnk mnk;
        mnk.SetShellsPerPit(c[0]);
        EXPECT_EQ(mnk.ShellsPerPit(), c[1]) << c[0];
        mnk.NewGame();
        EXPECT_EQ(mnk.Position().TotalShells(), 12 * c[1]);
    }
}

// ------------------------------------------------------------ the crab

TEST(MankRules, StudyOfAPit) {
    // The expected landing is the pit minus its shells, plus 13 for each circle: 11 shells from
    // pit 2 give 2 - 11 + 13 = 4, and 16 give -1, the store. A result of 6 or more lies on the
    // opponent's row.
    struct Case {
        Row crab;
        int pit;
        int landing;  // own pit, MNK_STORE or kMnkNoLanding
        // The store flag holds for any sowing that ends there, the direct one only without a
        // circle first: from pit 2, 3 shells set both, 16 only the first.
        bool store, direct, capture;
    };
    const Row player = {1, 1, 1, 1, 1, 1};
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 3, kMnkNoLanding, false, false, false},  // empty: no landing at all
        {{0, 0, 0, 2, 0, 0}, 3, 1, false, false, true},
        {{0, 4, 0, 0, 0, 0}, 1, kMnkNoLanding, false, false, false},  // on the opponent's row
        {{7, 0, 0, 0, 0, 0}, 0, kMnkNoLanding, false, false, false},  // 7 more than the index: opponent's pit 0
        {{0, 0, 11, 0, 3, 0}, 2, 4, false, false, false},              // round the board into a pit with shells
        {{0, 0, 11, 0, 0, 0}, 2, 4, false, false, true},               // ... into an empty one
        {{0, 0, 13, 0, 0, 0}, 2, 2, false, false, true},              // back into the emptied pit
        {{0, 0, 3, 0, 0, 0}, 2, MNK_STORE, true, true, false},
        {{0, 0, 16, 0, 0, 0}, 2, kMnkNoLanding, true, false, false},  // the store after a circle
    };
    for (const Case& c : cases) {
        MnkPosition p = Pos(player, c.crab, 0, 0, 1);
        MnkPitStudy s = StudyMnkPit(p, 1, c.pit);
        SCOPED_TRACE(Show(c.crab) + "pit " + std::to_string(c.pit));
        EXPECT_EQ(s.nLanding, c.landing);
        EXPECT_EQ(s.bEndsInStore, c.store);
        EXPECT_EQ(s.bDirectStore, c.direct);
        EXPECT_EQ(s.bCaptureShape, c.capture);
        if (c.capture) {
            EXPECT_EQ(s.nCapturePit, 5 - c.landing);
            // The amount is what the facing pit holds before the sowing. The 11 and 13 shell cases
            // would drop one more there on their way, yet the study still says 1.
            EXPECT_EQ(s.nCaptureAmount, 1);
        }
    }
}

struct SearchCase {
    const char* what;
    Row player, crab;
    int crabStore;
    // The level 1 choice is in each case the pit with the greatest index minus shells. In the
    // threatened pit case pits 4 and 5 both give -2, and the lower one is expected.
    int pit[4];  // the choice at levels 1..4
};

TEST(MankRules, SearchMovePerLevel) {
    // In the third case pit 5 sows 4 and ends in the empty pit 1, facing 5 shells. Playing pit 2
    // first would earn an extra turn but drop a shell into pit 1 and lose that capture. The last
    // two cases share one board: pit 1 can capture 2, while the player's pit 3 threatens the 6 in
    // the crab's pit 4. Only the crab's store differs, and only level 4 changes its answer.
    const SearchCase cases[] = {
        {"pits 2 (1 shell) and 5 (6): index minus shells 1 and -1; a store end beats a capture of 3",
         {3, 3, 3, 3, 3, 3}, {0, 0, 1, 0, 0, 6}, 0, {2, 5, 5, 2}},
        {"a direct extra turn before a capture worth 3",
         {7, 7, 3, 7, 7, 7}, {0, 2, 0, 0, 1, 0}, 0, {4, 1, 1, 1}},
        {"a capture of 5 that the extra turn would spoil",
         {7, 7, 7, 7, 5, 7}, {0, 0, 3, 0, 0, 4}, 0, {5, 5, 5, 5}},
        {"nothing to gain: index minus shells decides",
         {7, 7, 7, 7, 7, 7}, {7, 7, 7, 8, 7, 12}, 0, {4, 5, 4, 4}},
        {"the endgame: a move into the store scores -999, one inside the row is kept",
         {0, 0, 0, 2, 0, 0}, {0, 2, 0, 3, 0, 0}, 0, {3, 3, 1, 3}},
        {"a threatened pit with no capture at hand runs",
         {7, 0, 7, 2, 7, 7}, {7, 7, 7, 7, 6, 7}, 0, {4, 5, 4, 4}},
        {"a capture that takes the threatening pit",
         {7, 0, 0, 7, 3, 7}, {7, 0, 7, 2, 6, 7}, 0, {3, 3, 3, 3}},
        {"a pit threatened twice runs",
         {7, 0, 0, 2, 3, 7}, {7, 0, 7, 2, 6, 7}, 0, {3, 3, 3, 4}},
        {"threat worth more than the capture, the test on c holds (store 5 > 1): capture",
         {7, 0, 7, 2, 7, 2}, {0, 1, 7, 7, 6, 7}, 5, {1, 5, 1, 1}},
        {"... the test fails (store 0) and the capture takes no threat: run",
         {7, 0, 7, 2, 7, 2}, {0, 1, 7, 7, 6, 7}, 0, {1, 5, 1, 4}},
    };
    for (const SearchCase& c : cases) {
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE(std::string(c.what) + ", level " + std::to_string(level));
            CMnk mnk;
            mnk.SetLevel(level);
            MnkPosition p = Pos(c.player, c.crab, 0, c.crabStore, 1);
            int16_t pit = -1;
            // SearchMove returns 0 when it has found a move, and only then is the pit meaningful.
            ASSERT_EQ(mnk.SearchMove(&p, &pit), 0);
            EXPECT_EQ(pit, c.pit[level - 1]);
        }
    }
}

TEST(MankRules, TheCrabNeverChoosesAnEmptyPit) {
    // Empty pits facing full ones look like captures of everything opposite.
    const Row crabs[] = {{0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 9}, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {2, 0, 0, 0, 0, 0}};
    const Row players[] = {{9, 9, 9, 9, 9, 9}, {0, 0, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}};
    for (const Row& crab : crabs)
        for (const Row& player : players)
            for (int level = 1; level <= 4; ++level) {
                CMnk mnk;
                mnk.SetLevel(level);
                MnkPosition p = Pos(player, crab, 0, 0, 1);
                int16_t pit = -1;
                // Has to stop the test on failure, since the pit would still be -1 and is used as
                // an index below.
                ASSERT_EQ(mnk.SearchMove(&p, &pit), 0) << Show(crab) << "level " << level;
                EXPECT_GT(crab[size_t(pit)], 0) << Show(crab) << "/ " << Show(player) << "level " << level;
            }
}

TEST(MankRules, SearchFailsWithoutAMoveOrALevel) {
    CMnk mnk;
    MnkPosition p = Pos({1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, 0, 0, 1);
    // 7 is no pit of the board, so the check at the end shows that none of the failed searches
    // wrote to it.
    int16_t pit = 7;
    for (int level = 1; level <= 4; ++level) {
        mnk.SetLevel(level);
        EXPECT_EQ(mnk.SearchMove(&p, &pit), 1) << level;
    }
    // Now the crab has moves everywhere, so only the level can make the search fail.
    p = Pos({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 0, 0, 1);
    for (int level : {0, 5, -1}) {
        mnk.SetLevel(level);
        EXPECT_EQ(mnk.SearchMove(&p, &pit), 1) << level;
        EXPECT_TRUE(mnk.ComputerMove(&p));
    }
    EXPECT_EQ(pit, 7);
}

// The crab against itself from seeded openings: every game ends, no shell is
// lost or made.
TEST(MankRules, TheCrabAgainstItselfAlwaysFinishes) {
    for (int level = 1; level <= 4; ++level) {
        // A fixed seed for each level repeats the same games on every run, so a failure's level
        // and game number are enough to find it again.
        std::mt19937 rng(1000u + unsigned(level));
        int longest = 0;
        for (int game = 0; game < 1000; ++game) {
            CMnk mnk;
            // Makes the player's side a computer side too, as ComputerMove is called below for
            // whichever side is to move.
            mnk.SetComputer(0, true);
            mnk.SetLevel(level);
            // Gives 3 to 7, the range SetShellsPerPit keeps, so nothing is clamped.
            mnk.SetShellsPerPit(3 + int(rng() % 5));
            mnk.NewGame();
            const int total = 12 * mnk.ShellsPerPit();
            int moves = 0;
            // A few random moves first, so that the games differ.
            for (int k = int(rng() % 6); k > 0 && !mnk.GameOver(); --k) {
                // An empty pit would be refused, so the choice steps on to the next full one, from
                // pit 5 round to 0. This ends because a side whose row is empty has already ended
                // the game.
                int side = mnk.SideToMove(), pit = int(rng() % kMnkPits);
                while (mnk.Position().Pit(side, pit) == 0) pit = (pit + 1) % kMnkPits;
                ASSERT_FALSE(mnk.Move(side, pit));
                ++moves;
            }
            // The limit stops a game that would never finish: it leaves the loop with 501 moves
            // and fails the checks below instead of hanging.
            while (!mnk.GameOver() && moves <= 500) {
                int16_t pit = -1;
                // Read before the move, since the turn may have passed to the other side
                // afterwards.
                int side = mnk.SideToMove();
                ASSERT_FALSE(mnk.ComputerMove(nullptr, &pit)) << "level " << level << " game " << game;
                ASSERT_GT(mnk.Position().nLastPit, -1);
                ASSERT_EQ(mnk.Position().nLastSide, side);
                ASSERT_EQ(mnk.Position().TotalShells(), total);
                ++moves;
            }
            ASSERT_TRUE(mnk.GameOver()) << "level " << level << " game " << game;
            ASSERT_LE(moves, 500);
            longest = std::max(longest, moves);
            const MnkPosition& p = mnk.Position();
            // When a row runs empty the other side sweeps its own pits, so at the end every shell
            // is in one of the stores.
            EXPECT_EQ(p.Store(0) + p.Store(1), total);
            int sign = mnk.SignState();
            EXPECT_EQ(sign, p.Store(0) == p.Store(1) ? 4 : p.Store(1) > p.Store(0) ? 5 : 6);
            // Only the player's win counts as 1; a tie gives 0 just as a loss does.
            EXPECT_EQ(mnk.Result(), sign == 6 ? 1 : 0);
            // The end is announced once: the first call says yes, later ones no.
            EXPECT_TRUE(mnk.AnnounceEnd());
            EXPECT_FALSE(mnk.AnnounceEnd());
            EXPECT_TRUE(mnk.Move(p.nSideToMove, 0));  // over: nothing more
        }
        // Guards against the test passing on games that all stop after a few moves.
        EXPECT_GT(longest, 10);
    }
}

// ------------------------------------------------------------ settings, texts, pictures

TEST(MankRules, SettingsAndTourSkill) {
    // Each row is the stored setting, the level it gives and the setting written back. Settings
    // count from 0 and levels from 1; a setting out of range becomes level 4 and is written back
    // as 3.
    const int levels[][3] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {-1, 4, 3}, {9, 4, 3}};
    for (const auto& l : levels) {
        EXPECT_EQ(MnkLevelFromSetting(l[0]), l[1]) << l[0];
        EXPECT_EQ(MnkSettingFromLevel(l[1]), l[2]) << l[1];
    }
    // Each row is the skill, the shells per pit and the level. Skills 0 to 2 give 3 + skill and 2
    // + skill; any other value here gives 3 shells at level 4.
    const int skills[][3] = {{0, 3, 2}, {1, 4, 3}, {2, 5, 4}, {3, 3, 4}, {-1, 3, 4}};
    for (const auto& s : skills) {
        int shells = 0, level = 0;
        MnkTourSkill(s[0], &shells, &level);
        EXPECT_EQ(shells, s[1]) << s[0];
        EXPECT_EQ(level, s[2]) << s[0];
    }
    EXPECT_STREQ(MnkLevelName(1), "CrabCakes");
    EXPECT_STREQ(MnkLevelName(3), "Tough'n'Chewy");
    EXPECT_STREQ(MnkLevelName(4), "King Crab");
    EXPECT_EQ(MnkLevelName(0), nullptr);
}

TEST(MankRules, Texts) {
    char text[64];
    // Zero takes the singular like one, and the count is padded to two places, so 2 has a leading
    // blank and 36 has none.
    const struct {
        bool player;
        int n;
        const char* score;
        const char* count;
    } cases[] = {
        {true, 0, "Your Score: 0 shell", " 0 shell"},
        {false, 1, "My Score: 1 shell", " 1 shell"},
        {true, 2, "Your Score: 2 shells", " 2 shells"},
        {false, 36, "My Score: 36 shells", "36 shells"},
    };
    for (const auto& c : cases) {
        FormatMnkScore(text, sizeof text, c.player, c.n);
        EXPECT_STREQ(text, c.score);
        FormatMnkCount(text, sizeof text, c.n);
        EXPECT_STREQ(text, c.count);
    }
}

TEST(MankRules, PictureFiles) {
    const struct {
        int id, count, variant;
        const char* file;  // null: no picture
    } cases[] = {
        {MNK_PIC_BACKGROUND, 0, 1, "mankala.bmp"},
        {MNK_PIC_SCROLL, 0, 1, "scrollup.bmp"},
        {MNK_PIC_SHELL, 0, 3, "mans3.bmp"},
        {MNK_PIC_PIT, 0, 1, "manp01.bmp"},
        {MNK_PIC_PIT, 3, 8, "manp38.bmp"},
        {MNK_PIC_PIT, 8, 4, "manp84.bmp"},
        {MNK_PIC_PIT, MnkShownCount(9, kMnkPitLimit), 2, "manpm2.bmp"},
        {MNK_PIC_PIT, MnkShownCount(40, kMnkPitLimit), 1, "manpm1.bmp"},
        {MNK_PIC_CRABSTORE, 0, 1, "manl00.bmp"},
        {MNK_PIC_CRABSTORE, 22, 1, "manl22.bmp"},
        {MNK_PIC_CRABSTORE, MnkShownCount(23, kMnkStoreLimit), 1, "manlm.bmp"},
        {MNK_PIC_PLAYERSTORE, 7, 1, "manr07.bmp"},
        {MNK_PIC_PLAYERSTORE, 60, 1, "manrm.bmp"},
        {MNK_PIC_CRAB, 1, 1, "mancrab.bmp"},
        {MNK_PIC_CRAB, 2, 1, "mancm.bmp"},
        {MNK_PIC_CRAB, 4, 1, "manctie.bmp"},
        {MNK_PIC_CRAB, 6, 1, "mancuwin.bmp"},
        {MNK_PIC_CRAB, 7, 1, nullptr},
        {MNK_PIC_HAND, 5, 1, nullptr},
        {199, 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        // Starts non-empty so that a refused request has to clear the buffer to pass; leaving it
        // alone would still show x.
        char file[32] = "x";
        bool ok = MnkPictureFile(c.id, c.count, c.variant, file, sizeof file);
        EXPECT_EQ(ok, c.file != nullptr) << c.id << " " << c.count;
        EXPECT_STREQ(file, c.file ? c.file : "") << c.id << " " << c.count;
    }
    // The pits' variants: 46 pictures in all.
    int pits = 0;
    // Runs one past the limit to include the row for more shells than are drawn one by one.
    for (int n = 0; n <= kMnkPitLimit + 1; ++n) pits += FindMnkPicture(MNK_PIC_PIT, n)->nVariants;
    EXPECT_EQ(pits, 46);
    EXPECT_FALSE(FindMnkPicture(MNK_PIC_CRAB, 1)->bTransparent);
    EXPECT_TRUE(FindMnkPicture(MNK_PIC_CRAB, 2)->bTransparent);
}

}  // namespace

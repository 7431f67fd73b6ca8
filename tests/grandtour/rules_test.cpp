// The grand tour's rules: the next game in the three orders, scores credited
// to the right hero, the tour's settings held to their bounds, the top-ten
// list and the name entry of the final screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tour.h"
#include "win16/kernel.h"

using namespace grandtour;

namespace {

// The numbers that FakeRand hands out in turn. A test that sets them must also set g_drawn back to
// 0, or it goes on from where the last one stopped.
std::vector<int> g_draws;
size_t g_drawn = 0;
// Past the end of the list it answers 0 and never reads outside it, so a choice that needs more
// draws than its case lists keeps getting 0.
int FakeRand() { return g_drawn < g_draws.size() ? g_draws[g_drawn++] : 0; }

GrandTourRecord NewRecord() {
    GrandTourRecord r;
    InitGrandTourRecord(&r, TRUE, TRUE);
    return r;
}

// One state of the tour and the game code it must lead to. A skill of -1 means that the hero is
// not playing. The played lists hold indices from 0 to 17, while currCode and expected are game
// codes: index 0 is 111 and index 17 is 135.
struct NextCase {
    const char* name;
    int16_t order, toskSkill, fenkSkill, playingTosk;
    std::vector<int> toskPlayed, fenkPlayed;
    int16_t currCode;
    std::vector<int> draws;
    int16_t expected;
};

// Codes do not run on without gaps: index 6 is 117 and index 7 is 119. A random draw is reduced by
// the 18 games, so 21 gives index 3, which is already played, and the next draw 5 gives 116. In
// the two-hero case with code 119 the listed draw 4 would give 115, so the answer 119 shows that
// it was not used.
const NextCase kNext[] = {
    {"alphabetical, new tour", ORDER_ALPHABETICAL, 0, -1, 1, {}, {}, 0, {}, 111},
    {"alphabetical, three played", ORDER_ALPHABETICAL, 0, -1, 1, {0, 1, 2}, {}, 0, {}, 114},
    {"alphabetical, a gap is filled first", ORDER_ALPHABETICAL, 0, -1, 1, {0, 2}, {}, 0, {}, 112},
    {"geographical, new tour", ORDER_GEOGRAPHICAL, 2, -1, 1, {}, {}, 0, {}, 121},
    {"geographical, two played", ORDER_GEOGRAPHICAL, 2, -1, 1, {9, 12}, {}, 0, {}, 123},
    {"alphabetical, second hero takes his own next", ORDER_ALPHABETICAL, 0, 1, 0, {0, 1}, {0}, 112, {}, 112},
    {"geographical, second hero alone", ORDER_GEOGRAPHICAL, -1, 1, 0, {}, {9}, 0, {}, 124},
    {"random, first hero draws until unplayed", ORDER_RANDOM, 0, -1, 1, {3}, {}, 0, {21, 5}, 116},
    {"random, second hero gets the first hero's game", ORDER_RANDOM, 0, 0, 0, {7}, {}, 119, {4}, 119},
    {"random, first hero's turn in a two-hero tour draws", ORDER_RANDOM, 1, 0, 1, {}, {}, 119, {4}, 115},
    {"random, second hero alone draws", ORDER_RANDOM, -1, 0, 0, {}, {}, 119, {4}, 115},
    {"random, a code of no tour game falls to a draw", ORDER_RANDOM, 0, 0, 0, {}, {}, 999, {17}, 135},
    {"alphabetical, nothing left", ORDER_ALPHABETICAL, 0, -1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, {}, 0, {}, -1},
    {"random, nothing left", ORDER_RANDOM, -1, 0, 0, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 0, {}, -1},
};

TEST(ChooseNextGame, OrdersHeroesAndCommit) {
    for (const NextCase& c : kNext) {
        // Both runs must name the same game; they differ in whether the choice is written into the
        // record.
        for (bool commit : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (commit ? ", commit" : ", look only"));
            GrandTourRecord r = NewRecord();
            r.nGameSelection = c.order;
            r.nToskSkillLevel = c.toskSkill;
            r.nFenkSkillLevel = c.fenkSkill;
            r.bPlayingTosk = c.playingTosk;
            r.nCurrGameCode = c.currCode;
            // Neither hero has a last game, so a write to the wrong hero's field shows up in the
            // comparison.
            r.nToskLastGame = r.nFenkLastGame = -1;
            for (int i : c.toskPlayed) r.abTGamePlayed[i] = 1;
            for (int i : c.fenkPlayed) r.abFGamePlayed[i] = 1;
            const GrandTourRecord before = r;
            g_draws = c.draws;
            g_drawn = 0;
            EXPECT_EQ(ChooseNextGame(&r, commit, FakeRand), c.expected);
            // The expected record is built from the state before the call, so any other field that
            // ChooseNextGame touched would fail the comparison. The current game code is one of
            // these: storing it is left to the caller.
            GrandTourRecord want = before;
            // With nothing left the answer is -1, which has no index, and even a committing call
            // must leave the record as it was.
            if (commit && c.expected != -1) {
                int i = TourIndex(c.expected);
                (c.playingTosk ? want.abTGamePlayed : want.abFGamePlayed)[i] = 1;
                (c.playingTosk ? want.nToskLastGame : want.nFenkLastGame) = c.expected;
            }
            EXPECT_EQ(std::memcmp(&r, &want, sizeof r), 0) << "only the hero's played flag and last game change";
        }
    }
}

// In random order the two heroes play one game after the other, and the
// next draw is again the first hero's.
TEST(ChooseNextGame, RandomRoundOfTwoHeroes) {
    GrandTourRecord r = NewRecord();
    r.nFenkSkillLevel = 1;
    r.nGameSelection = ORDER_RANDOM;
    g_draws = {6, 6, 10};
    g_drawn = 0;
    // The code is stored before the turn passes, because in random order the second hero's game is
    // read from it.
    r.nCurrGameCode = ChooseNextGame(&r, true, FakeRand);  // Play
    EXPECT_EQ(r.nCurrGameCode, 117);
    PassTurn(&r);
    EXPECT_EQ(r.bPlayingTosk, 0);
    EXPECT_EQ(ChooseNextGame(&r, true, FakeRand), 117);
    EXPECT_EQ(r.abFGamePlayed[6], 1);
    PassTurn(&r);
    EXPECT_EQ(r.bPlayingTosk, 1);
    // After the second hero's turn the code is cleared, so the first hero does not meet the old
    // game again but draws a new one.
    EXPECT_EQ(r.nCurrGameCode, 0);
    EXPECT_EQ(ChooseNextGame(&r, true, FakeRand), 122);  // 6 is played: the next draw
}

TEST(TakeTourScore, CreditsTheHeroOfTheTurn) {
    GrandTourRecord r = NewRecord();
    // No game has been played yet and the code is still 0, so the call has nothing to credit.
    TakeTourScore(&r);  // the first window of a tour
    EXPECT_EQ(r.nToskLastScore, 0);
    EXPECT_EQ(r.nToskScore, 0);

    r.nToskScore = 40;
    r.nCurrGameCode = 117;
    // Multiplied by 100 for the scale, 328 already gives 32800, more than a 16-bit integer holds.
    // The score must come out as exactly 100, which takes the total from 40 to 140.
    r.gameInfo.lResult = 700;  // past 100 on the scale, past 327 for 16 bits
    TakeTourScore(&r);
    EXPECT_EQ(r.nToskLastScore, 100);
    EXPECT_EQ(r.nToskScore, 140);

    // From here the second hero has the turn, and the first hero's total must stay at 140 whatever
    // is credited.
    r.bPlayingTosk = 0;
    r.nFenkScore = 10;
    r.nCurrGameCode = 125;
    r.gameInfo.nSkill = 1;
    r.gameInfo.lResult = 7140;
    TakeTourScore(&r);
    EXPECT_EQ(r.nFenkLastScore, 50);
    EXPECT_EQ(r.nFenkScore, 60);
    EXPECT_EQ(r.nToskScore, 140);

    // The result of 7140 is still in the record, so the score of 0 comes from the game code. The
    // last score is overwritten even then, while the total keeps its 60.
    r.nCurrGameCode = 134;  // video poker is no tour game
    r.gameInfo.lMoney = 90;
    TakeTourScore(&r);
    EXPECT_EQ(r.nFenkLastScore, 0);
    EXPECT_EQ(r.nFenkScore, 60);
}

TEST(TourState, FinishedCountAndGameInfo) {
    GrandTourRecord r = NewRecord();
    r.nFenkSkillLevel = 2;
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i) r.abTGamePlayed[i] = 1;
    // The first hero has played all 18 games, but the second is in the tour with none played, and
    // that keeps it open.
    EXPECT_TRUE(TourUnfinished(r));
    EXPECT_EQ(GamesPlayed(r), 18);
    r.bPlayingTosk = 0;
    r.abFGamePlayed[4] = r.abFGamePlayed[17] = 1;
    // The count follows the hero whose turn it is: 18 before the switch, 2 after it.
    EXPECT_EQ(GamesPlayed(r), 2);
    PrepareGameInfo(&r);
    // The skill handed to the game is that of the hero on turn, here the second hero's 2.
    EXPECT_EQ(r.gameInfo.nSkill, 2);
    EXPECT_EQ(r.gameInfo.bFirstHero, 0);
    EXPECT_EQ(r.gameInfo.bInSeries, 1);
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i) r.abFGamePlayed[i] = 1;
    EXPECT_FALSE(TourUnfinished(r));
    r.nFenkSkillLevel = -1;
    r.abFGamePlayed[3] = 0;  // a hero who is out does not hold the tour open
    EXPECT_FALSE(TourUnfinished(r));
}

// ---- settings -----------------------------------------------------------------------------

// Each test has its own settings file: tests run side by side.
class TourSettings : public testing::Test {
protected:
    void SetUp() override {
        file = std::string("GT") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".INI";
        // A null key removes the whole section, so values left by an earlier run of the same test
        // cannot leak into this one.
        WritePrivateProfileString(kTourSection, nullptr, nullptr, file.c_str());
        WritePrivateProfileString(kTopTenSection, nullptr, nullptr, file.c_str());
    }
    void Put(const char* section, const char* key, const char* value) {
        WritePrivateProfileString(section, key, value, file.c_str());
    }
    std::string file;
};

TEST_F(TourSettings, SaveAndRestoreRoundTrip) {
    // The two heroes get different scores, last games and played flags, so a value saved under the
    // other hero's key would not survive the comparison.
    GrandTourRecord r = NewRecord();
    r.nFenkSkillLevel = 2;
    r.nGameSelection = ORDER_GEOGRAPHICAL;
    r.nCurrGameCode = 124;
    r.nToskScore = 1234;
    r.nFenkScore = 77;
    r.nToskLastGame = 124;
    r.nFenkLastGame = 121;
    r.nToskLastScore = 88;
    r.bMidGrandTour = 1;
    r.bPlayMusic = 0;
    r.abTGamePlayed[9] = r.abTGamePlayed[12] = r.abFGamePlayed[9] = 1;
    SaveTour(r, file.c_str());
    char buf[16];
    // Each played flag has a key of its own with the index in brackets, and this reads one
    // straight from the file. A round trip alone would not notice a changed key name.
    GetPrivateProfileString(kTourSection, "abTGamePlayed[12]", "", buf, sizeof buf, file.c_str());
    EXPECT_STREQ(buf, "1");
    GrandTourRecord back = NewRecord();
    RestoreTour(&back, file.c_str());
    // The game info is not part of what is saved, so it is copied across before the two records
    // are compared byte for byte.
    back.gameInfo = r.gameInfo;
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST_F(TourSettings, MissingSectionGivesDefaults) {
    GrandTourRecord r = NewRecord();
    // Old values are put in first, to show that restoring writes the defaults over them and does
    // not merely leave missing keys alone.
    r.nToskScore = 5;
    r.abTGamePlayed[0] = 1;
    RestoreTour(&r, file.c_str());
    EXPECT_EQ(r.bPlayingTosk, 1);
    EXPECT_EQ(r.bMidGrandTour, 0);
    EXPECT_EQ(r.nToskSkillLevel, 0);
    // With no settings at all, both heroes are in the tour at level 0.
    EXPECT_EQ(r.nFenkSkillLevel, 0);
    EXPECT_EQ(r.nToskScore, 0);
    EXPECT_EQ(r.nToskLastGame, -1);
    EXPECT_EQ(r.abTGamePlayed[0], 0);
}

TEST_F(TourSettings, ValuesOutOfBoundsGiveDefaults) {
    struct Bad {
        const char *key, *value;
        int16_t GrandTourRecord::*field;
        int16_t expected;
    };
    // The codes 134 and 118 lie among the tour's codes but belong to no tour game. 40000 does not
    // fit the 16-bit field and must not be stored wrapped round. A code of 0 is the default for
    // the current game, but for a last game it is refused and becomes -1.
    const Bad kBad[] = {
        {"nGameSelection", "3", &GrandTourRecord::nGameSelection, 0},
        {"nGameSelection", "-1", &GrandTourRecord::nGameSelection, 0},
        {"nToskSkillLevel", "7", &GrandTourRecord::nToskSkillLevel, 0},
        {"nFenkSkillLevel", "-2", &GrandTourRecord::nFenkSkillLevel, 0},
        {"nCurrGameCode", "134", &GrandTourRecord::nCurrGameCode, 0},
        {"nCurrGameCode", "40000", &GrandTourRecord::nCurrGameCode, 0},
        {"nToskLastGame", "118", &GrandTourRecord::nToskLastGame, -1},
        {"nFenkLastGame", "0", &GrandTourRecord::nFenkLastGame, -1},
    };
    for (const Bad& b : kBad) {
        SCOPED_TRACE(std::string(b.key) + "=" + b.value);
        // The section is emptied for every row, so just one bad value is in the file at a time.
        WritePrivateProfileString(kTourSection, nullptr, nullptr, file.c_str());
        Put(kTourSection, b.key, b.value);
        GrandTourRecord r = NewRecord();
        RestoreTour(&r, file.c_str());
        EXPECT_EQ(r.*b.field, b.expected);
    }
    WritePrivateProfileString(kTourSection, nullptr, nullptr, file.c_str());
    // A level of -1 is allowed for one hero but not for both: the first hero is then brought back
    // at level 0 and the second stays out.
    Put(kTourSection, "nToskSkillLevel", "-1");
    Put(kTourSection, "nFenkSkillLevel", "-1");
    Put(kTourSection, "abTGamePlayed[3]", "2");
    Put(kTourSection, "abFGamePlayed[4]", "1");
    GrandTourRecord r = NewRecord();
    RestoreTour(&r, file.c_str());
    EXPECT_EQ(r.nToskSkillLevel, 0) << "one hero must play";
    EXPECT_EQ(r.nFenkSkillLevel, -1);
    EXPECT_EQ(r.abTGamePlayed[3], 0);
    EXPECT_EQ(r.abFGamePlayed[4], 1);
}

// ---- the top-ten list ---------------------------------------------------------------------

void SetRow(TopTenRow& row, const char* name, int16_t skill, int16_t score) {
    // The size limit cuts a name that is too long and still leaves room for the closing zero.
    std::snprintf(row.acName, sizeof row.acName, "%s", name);
    row.nSkill = skill;
    row.nScore = score;
}

TEST_F(TourSettings, TopTenResetSaveAndLoad) {
    ResetTopTen(file.c_str());
    TopTenTable rows;
    LoadTopTen(rows, file.c_str());
    for (const TopTenRow& row : rows) {
        // A row without a name holds a single space and not an empty string, and it keeps that
        // form through saving and loading.
        EXPECT_STREQ(row.acName, " ");
        EXPECT_STREQ(SkillWord(row.nSkill), "Easy");
        EXPECT_EQ(row.nScore, 0);
    }
    SetRow(rows[0], "ABCDEFGHIJKLMNOPQRSTUVWXYZ012", 2, 1800);  // 29 characters, the most entry takes
    SetRow(rows[1], "AB 1", 1, 900);
    SaveTopTen(rows, file.c_str());
    TopTenTable back;
    LoadTopTen(back, file.c_str());
    EXPECT_STREQ(back[0].acName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    EXPECT_EQ(back[0].nScore, 1800);
    EXPECT_STREQ(SkillWord(back[0].nSkill), "Hard");
    EXPECT_STREQ(back[1].acName, "AB 1");
    EXPECT_STREQ(SkillWord(back[1].nSkill), "Medium");
    EXPECT_STREQ(back[2].acName, " ");
    // A longer hand-edited name comes back cut to what entry takes.
    Put(kTopTenSection, "acName3", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    LoadTopTen(back, file.c_str());
    // The written name has 36 characters, of which the first 29 are kept.
    EXPECT_EQ(std::strlen(back[3].acName), 29u);
}

TEST(TopTen, InsertionBelowEqualScores) {
    TopTenTable rows;
    // The scores run from 1000 down to 100 in steps of 100, so row 2 has 800 and row 9 has 100.
    for (int i = 0; i < kTopTenRows; ++i) SetRow(rows[i], "X", 0, (int16_t)(1000 - 100 * i));
    EXPECT_EQ(InsertTopTen(rows, "TOSK", 1, 800), 3);  // below the row of 800
    // The new name arrives with the caret mark at its end, ready to be edited in place.
    EXPECT_STREQ(rows[3].acName, "TOSK|");
    EXPECT_EQ(rows[3].nSkill, 1);
    EXPECT_EQ(rows[2].nScore, 800);
    EXPECT_EQ(rows[4].nScore, 700);
    EXPECT_EQ(rows[9].nScore, 200) << "the last row drops off";
    // After the first insertion the last row holds 200, and an equal score does not push it out.
    EXPECT_EQ(InsertTopTen(rows, "FENK", 0, 200), -1);

    TopTenTable blank;
    for (TopTenRow& row : blank) SetRow(row, " ", 0, 0);
    EXPECT_EQ(InsertTopTen(blank, "TOSK", 0, 0), -1) << "a total of 0 never enters a reset table";
}

TEST(TopTen, NameEntryKeys) {
    TopTenTable rows;
    for (TopTenRow& row : rows) SetRow(row, " ", 0, 0);
    NameEntry e;
    ASSERT_TRUE(StartEntry(rows, &e, "TOSK", 0, 500, false));
    EXPECT_EQ(e.nRow, 0);
    // The caret position counts the mark itself: four letters and the mark make 5.
    EXPECT_EQ(e.nCaret, 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(EntryChar(rows, &e, '\b'), EntryKey::Changed);
    EXPECT_EQ(EntryChar(rows, &e, '\b'), EntryKey::Ignored) << "the caret alone";
    EXPECT_STREQ(rows[0].acName, "|");
    // A small letter is stored as a capital, while a typed capital is ignored. Were the 'B' taken
    // as well, the name would read "ABB 1|" and not "AB 1|".
    const struct {
        unsigned ch;
        EntryKey result;
    } keys[] = {{'a', EntryKey::Changed}, {'B', EntryKey::Ignored}, {'b', EntryKey::Changed},
                {' ', EntryKey::Changed}, {'1', EntryKey::Changed}, {'-', EntryKey::Ignored},
                {0xE9, EntryKey::Ignored}};
    for (const auto& k : keys) EXPECT_EQ(EntryChar(rows, &e, k.ch), k.result) << k.ch;
    EXPECT_STREQ(rows[0].acName, "AB 1|");
    // Four characters are in already, so 25 of these fit and the other 15 must change nothing.
    for (int i = 0; i < 40; ++i) EntryChar(rows, &e, 'z');
    EXPECT_EQ(std::strlen(rows[0].acName), 30u) << "29 characters and the caret";
    EXPECT_EQ(EntryChar(rows, &e, '\r'), EntryKey::Done);
    // Enter takes the caret mark out of the name, so the finished row holds only what was typed.
    EXPECT_EQ(std::strlen(rows[0].acName), 29u);
    // A row of -1 means that no entry is open, which is why the next key is ignored.
    EXPECT_EQ(e.nRow, -1);
    EXPECT_EQ(EntryChar(rows, &e, 'a'), EntryKey::Ignored) << "no row is edited";
}

}  // namespace

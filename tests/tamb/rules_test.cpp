// The rules of the musical memory game, apart from the window.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "band.h"

using namespace tamb;

namespace {

// A generator that counts up, so the notes are 0, 1, 2, ... mod musicians.
int g_next = 0;
// Stands in for the random source that NewGame and AddNotes draw from. The counter is shared by
// the tests and runs on from one to the next, so a test that relies on particular notes sets
// g_next to 0 before it draws.
int Counting() { return g_next++; }

// The values of a list from its head, checking the back links on the way.
std::vector<int> Values(const CNoteList& list) {
    std::vector<int> v;
    // For an empty list the loop never runs and prev stays null, so the check after it also
    // requires a null tail.
    const CNote* prev = nullptr;
    for (const CNote* p = list.Head(); p; p = p->pNext) {
        EXPECT_EQ(p->pPrev, prev);
        v.push_back(p->nValue);
        prev = p;
    }
    EXPECT_EQ(list.Tail(), prev);
    return v;
}

// A list of notes 0..n-1, and the notes themselves.
std::vector<CNote*> Fill(CNoteList& list, int n) {
    // The returned pointers let a test pick a note by its index; the notes themselves are linked
    // into the list.
    std::vector<CNote*> notes;
    for (int i = 0; i < n; ++i) {
        CNote* p = new CNote;
        p->nValue = (int16_t)i;
        list.Append(p);
        notes.push_back(p);
    }
    return notes;
}

// A game that has just started its series, with the notes counting up.
void Begin(CBandGame& g) {
    // The order matters: the counter is reset before NewGame draws the notes, and the series is
    // started before the first note is expected. ExpectFromHead takes the place of playing the
    // series, after which presses count.
    g_next = 0;
    EXPECT_EQ(g.NewGame(Counting), 0);
    EXPECT_TRUE(g.StartSeries());
    g.ExpectFromHead();
}

// Repeats the running round correctly; answers the last press's result.
PressResult RepeatRound(CBandGame& g) {
    PressResult r = PRESS_IGNORED;
    // The last press of a round raises Round(), so the count alone would let the loop run on. In
    // round 1 the press at i = 0 makes Round() 2, and 1 < 2 holds; it is the null Expected() that
    // stops it. If no note is expected at the start, the answer stays PRESS_IGNORED.
    for (int i = 0; i < g.Round() && g.Expected(); ++i)
        r = g.Press(g.NoteAt(i));
    return r;
}

}  // namespace

TEST(TambRules, NoteIsItsOwnRuntimeClass) {
    CNote note;
    // A class without runtime information of its own would answer with its base's name here.
    // IsKindOf then follows the chain of base classes up to CObject.
    EXPECT_STREQ(note.GetRuntimeClass()->m_lpszClassName, "CNote");
    EXPECT_TRUE(note.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(note.nValue, 1);
}

TEST(TambRules, ListAppendsInPlayingOrder) {
    CNoteList list;
    EXPECT_TRUE(list.Empty());
    Fill(list, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.Count(), 3);
}

TEST(TambRules, UnlinkJoinsTheNeighbours) {
    struct Case {
        int n, unlink;
        std::vector<int> left;
    };
    const Case cases[] = {
        {3, 0, {1, 2}},  // the head
        {3, 1, {0, 2}},  // the middle
        {3, 2, {0, 1}},  // the tail
        {1, 0, {}},      // the only note
    };
    for (const Case& c : cases) {
        CNoteList list;
        std::vector<CNote*> notes = Fill(list, c.n);
        // The pointer is kept because the list no longer leads to the note once it is unlinked.
        CNote* gone = notes[c.unlink];
        list.Unlink(gone);
        EXPECT_EQ(Values(list), c.left) << "unlink " << c.unlink << " of " << c.n;
        // The note must not keep links into the list it has left.
        EXPECT_EQ(gone->pNext, nullptr);
        EXPECT_EQ(gone->pPrev, nullptr);
        EXPECT_EQ(list.Empty(), c.left.empty());
        // An unlinked note belongs to the caller, so the test deletes it; those still linked are
        // left to the list.
        delete gone;
    }
}

TEST(TambRules, FreeAllEmptiesTheListAndItTakesNewNotes) {
    CNoteList list;
    Fill(list, 4);
    list.FreeAll();
    EXPECT_TRUE(list.Empty());
    // The tail has to be cleared along with the head. After the refill, Values checks that the new
    // first note has no back link to an old one.
    EXPECT_EQ(list.Tail(), nullptr);
    Fill(list, 2);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1}));
}

TEST(TambRules, NoteAndGapLengthsByTempo) {
    // Each row is tempo, note and gap in milliseconds. The rows lie on straight lines, 1300 - 100
    // * tempo for the note and 600 - 50 * tempo for the gap: tempo 8 gives 500 and 200.
    const int cases[][3] = {{0, 1300, 600}, {6, 700, 300}, {8, 500, 200}, {10, 300, 100}, {11, 200, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(NoteMs(c[0]), c[1]) << "tempo " << c[0];
        EXPECT_EQ(GapMs(c[0]), c[2]) << "tempo " << c[0];
    }
    EXPECT_STREQ(SpeedName(0), "Way Largo");
    EXPECT_STREQ(SpeedName(6), "Allegretto");
    EXPECT_STREQ(SpeedName(11), "Way Prestissimo");
}

TEST(TambRules, StartBySkillAndStandAlone) {
    struct Case {
        bool inSeries;
        int skill, musicians, tempo, goal;
    };
    // In a series each skill level adds one musician, two steps of tempo and two to the goal, from
    // 4, 6 and 8 at skill 0. Stand-alone the skill changes nothing, and the goal is 0.
    const Case cases[] = {
        {true, 0, 4, 6, 8}, {true, 1, 5, 8, 10}, {true, 2, 6, 10, 12}, {false, 0, 6, 8, 0}, {false, 2, 6, 8, 0},
    };
    for (const Case& c : cases) {
        CBandGame g(c.inSeries, c.skill);
        EXPECT_EQ(g.Musicians(), c.musicians);
        EXPECT_EQ(g.Tempo(), c.tempo);
        EXPECT_EQ(g.Goal(), c.goal);
        // With no SetSettings call yet, the settings for the next game equal the values in play.
        EXPECT_EQ(g.SettingMusicians(), c.musicians);
        EXPECT_EQ(g.SettingTempo(), c.tempo);
        EXPECT_EQ(g.Mode(), MODE_GAME);
        EXPECT_EQ(g.Round(), 1);
        EXPECT_FALSE(g.Started());
        EXPECT_FALSE(g.Accepting());
    }
}

TEST(TambRules, NotesAreRandomModMusicians) {
    CBandGame g(true, 0);  // 4 musicians
    g_next = 0;
    EXPECT_EQ(g.AddNotes(kSeriesNotes, Counting), 0);
    ASSERT_EQ(g.Notes().Count(), kSeriesNotes);
    for (int i = 0; i < kSeriesNotes; ++i)
        EXPECT_EQ(g.NoteAt(i), i % 4);
    // Valid indexes end at kSeriesNotes - 1; one past the end answers -1 instead of a musician.
    EXPECT_EQ(g.NoteAt(kSeriesNotes), -1);
}

TEST(TambRules, ARoundNeedsExactlyRoundPressesFromTheHead) {
    CBandGame g(false, 0);
    Begin(g);
    for (int round = 1; round <= 4; ++round) {
        ASSERT_EQ(g.Round(), round);
        // The presses before the last only match. In round 3 notes 0 and 1 give PRESS_MATCHED, and
        // note 2 ends the round, which also moves Round() on to 4 for the next pass.
        for (int i = 0; i < round - 1; ++i) {
            EXPECT_EQ(g.Press(g.NoteAt(i)), PRESS_MATCHED) << "round " << round << " press " << i;
            EXPECT_EQ(g.Matched(), i + 1);
        }
        EXPECT_EQ(g.Press(g.NoteAt(round - 1)), PRESS_ROUND_DONE) << "round " << round;
        EXPECT_EQ(g.Longest(), round);
        EXPECT_EQ(g.Expected(), nullptr);  // nothing until the next series has played
        EXPECT_EQ(g.Press(0), PRESS_IGNORED);
        g.ExpectFromHead();
    }
}

TEST(TambRules, AWrongMusicianEndsTheSeries) {
    CBandGame g(true, 0);
    Begin(g);
    ASSERT_EQ(RepeatRound(g), PRESS_ROUND_DONE);
    g.ExpectFromHead();
    ASSERT_EQ(g.Press(g.NoteAt(0)), PRESS_MATCHED);
    // The remainder keeps the wrong answer a musician in play: note 1 is expected and 2 is
    // pressed. At the highest musician it would wrap round to 0.
    EXPECT_EQ(g.Press((g.NoteAt(1) + 1) % g.Musicians()), PRESS_WRONG);
    // Only whole rounds count, so the one note matched in round 2 adds nothing to the longest
    // series.
    EXPECT_EQ(g.Longest(), 1);
    EXPECT_FALSE(g.Started());
    EXPECT_FALSE(g.Accepting());
    EXPECT_TRUE(g.Notes().Empty());
    EXPECT_EQ(g.Press(0), PRESS_IGNORED);
}

TEST(TambRules, AWrongFirstPressLeavesZero) {
    CBandGame g(true, 1);
    Begin(g);
    EXPECT_EQ(g.Press((g.NoteAt(0) + 1) % g.Musicians()), PRESS_WRONG);
    EXPECT_EQ(g.Longest(), 0);
}

TEST(TambRules, TheTempoQuickensEveryFifthRoundUpToEleven) {
    struct Case {
        bool inSeries;
        int skill;
        // Pairs of round and the tempo expected in it, in rising order because one game is played
        // on through them. The tempo is the starting one plus round / 5, at most 11: stand-alone,
        // round 9 gives 8 + 1 = 9, and round 20 would give 12 but stays at 11.
        std::vector<std::pair<int, int>> tempoAtRound;
    };
    const Case cases[] = {
        {false, 0, {{1, 8}, {4, 8}, {5, 9}, {9, 9}, {10, 10}, {15, 11}, {20, 11}, {25, 11}}},
        {true, 0, {{1, 6}, {5, 7}, {10, 8}, {15, 9}, {20, 10}, {25, 11}}},
    };
    for (const Case& c : cases) {
        CBandGame g(c.inSeries, c.skill);
    Begin(g);
        for (auto [round, tempo] : c.tempoAtRound) {
            while (g.Round() < round) {
                ASSERT_EQ(RepeatRound(g), PRESS_ROUND_DONE);
                g.ExpectFromHead();
            }
            EXPECT_EQ(g.Tempo(), tempo) << "round " << round << (c.inSeries ? " in a series" : "");
        }
    }
}

TEST(TambRules, TwentyFiveNotesRepeatedWin) {
    CBandGame g(true, 0);
    Begin(g);
    for (int round = 1; round < kSeriesNotes; ++round) {
        ASSERT_EQ(RepeatRound(g), PRESS_ROUND_DONE);
        // The goal at skill 0 in a series is 8, so the ribbon shows from the eighth completed
        // round on.
        EXPECT_EQ(g.ShowsRibbon(), round >= 8) << "after " << round;
        g.ExpectFromHead();
    }
    EXPECT_EQ(RepeatRound(g), PRESS_WON);
    // Winning still moves the round on, one past the number of notes, while Longest() stops at
    // that number.
    EXPECT_EQ(g.Round(), kSeriesNotes + 1);
    EXPECT_EQ(g.Longest(), kSeriesNotes);
    EXPECT_FALSE(g.Started());
    EXPECT_TRUE(g.Notes().Empty());
}

TEST(TambRules, AReplayCountsTheRoundAgainFromTheHead) {
    CBandGame g(false, 0);
    Begin(g);
    ASSERT_EQ(RepeatRound(g), PRESS_ROUND_DONE);
    g.ExpectFromHead();
    ASSERT_EQ(g.Press(g.NoteAt(0)), PRESS_MATCHED);  // one of two, then the menu
    // Starting the series again in the middle of a round is allowed and drops the presses made so
    // far. The round stays 2, so both notes must be pressed again; a kept count would make the
    // next press answer for the second note.
    ASSERT_TRUE(g.StartSeries());
    g.ExpectFromHead();
    EXPECT_EQ(g.Matched(), 0);
    EXPECT_EQ(g.Press(g.NoteAt(0)), PRESS_MATCHED);
    EXPECT_EQ(g.Press(g.NoteAt(1)), PRESS_ROUND_DONE);
}

TEST(TambRules, SettingsWaitForTheNextGame) {
    CBandGame g(false, 0);
    Begin(g);
    g.SetSettings(MODE_GAME, 3, 11);
    EXPECT_EQ(g.Musicians(), 6);
    EXPECT_EQ(g.Tempo(), 8);
    // Begin has already moved the counter on. Without this reset the new notes would not start at
    // 0, and the check of note 3 below would not hold.
    g_next = 0;
    g.NewGame(Counting);
    EXPECT_EQ(g.Musicians(), 3);
    EXPECT_EQ(g.Tempo(), 11);
    EXPECT_EQ(g.Notes().Count(), kSeriesNotes);
    EXPECT_EQ(g.NoteAt(3), 0);  // 3 mod 3
    EXPECT_EQ(g.Round(), 1);
    // Out of range is clamped.
    g.SetSettings(7, 9, -2);
    EXPECT_EQ(g.SettingMode(), MODE_GAME);
    EXPECT_EQ(g.SettingMusicians(), 6);
    EXPECT_EQ(g.SettingTempo(), 0);
}

TEST(TambRules, FreePlayTakesPressesButScoresNone) {
    CBandGame g(false, 0);
    g.SetSettings(MODE_FREE_PLAY, 6, 8);
    g.NewGame(Counting);
    EXPECT_TRUE(g.Accepting());
    EXPECT_TRUE(g.Notes().Empty());
    EXPECT_FALSE(g.StartSeries());  // no series: only marks the game started
    EXPECT_TRUE(g.Started());
    EXPECT_TRUE(g.Accepting());
    // Free play answers PRESS_IGNORED too, so this result does not show whether presses are taken;
    // Accepting() does.
    EXPECT_EQ(g.Press(2), PRESS_IGNORED);
}

TEST(TambRules, AnEndedGameTakesNoPressesUntilANewGame) {
    CBandGame g(false, 0);
    Begin(g);
    g.TimeOut();
    // False here and in free play alike means that no series is to be played. What differs is
    // Accepting(), which is false once the game has ended.
    EXPECT_FALSE(g.StartSeries());  // a click after the end: nothing to play
    EXPECT_FALSE(g.Accepting());
    EXPECT_EQ(g.Press(0), PRESS_IGNORED);
}

TEST(TambRules, OnlyTheMusiciansInPlayArePressed) {
    CBandGame three(false, 0);
    three.SetSettings(MODE_GAME, 3, 8);
    // The three musicians come into play only with a new game, since settings wait for it.
    three.NewGame(Counting);
    const int cases[][3] = {
        // x, y, musician with 3 in play (-1: none), then with 6
        {200, 250, 0},  // violin
        {300, 250, 1},  // cello
        {350, 250, 2},  // drums
        {400, 250, -1}, // saxophone: not in play with 3
        {150, 250, -1}, // harp
        {460, 250, -1}, // clarinet
        {100, 100, -1}, // the stage's wing
    };
    CBandGame six(false, 0);
    // Runs row for row with the cases above. The game of six needs no NewGame, as a stand-alone
    // game starts with six musicians.
    const int withSix[] = {0, 1, 2, 3, 4, 5, -1};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(three.MusicianAt(cases[i][0], cases[i][1]), cases[i][2]) << i;
        EXPECT_EQ(six.MusicianAt(cases[i][0], cases[i][1]), withSix[i]) << i;
    }
}

TEST(TambRules, TheBoxAndDialogLines) {
    char sz[64];
    FormatLongest(sz, sizeof sz, 3);
    EXPECT_STREQ(sz, "Longest series:  3");
    FormatMusiciansLine(sz, sizeof sz, 4);
    EXPECT_STREQ(sz, "Number of Musicians:  4");
    FormatSpeedLine(sz, sizeof sz, 11);
    EXPECT_STREQ(sz, "Speed:  Way Prestissimo");
}

TEST(TambRules, TheOptionsBarsStepOnceAndStayInTheirRanges) {
    // Classic scroll codes: 0 line left, 1 line right, 2 page left, 3 page
    // right, 4 thumb position, 5 thumb track, 6 left end, 7 right end, 8 end.
    struct Case {
        BandOptions::Bar bar;
        // The thumb counts only for codes 4 and 5; the other rows pass 0, which must not leak into
        // the value. Speed runs from 0 to 11 and musicians from 3 to 6.
        int from, code, thumb, to;
        bool changed;
    };
    const Case cases[] = {
        {BandOptions::BAR_SPEED, 8, 3, 0, 9, true},     // a page is one step
        {BandOptions::BAR_SPEED, 8, 2, 0, 7, true},
        {BandOptions::BAR_SPEED, 3, 5, 11, 11, true},   // the thumb dragged to the right end
        {BandOptions::BAR_SPEED, 11, 1, 0, 11, false},  // no further
        {BandOptions::BAR_SPEED, 0, 0, 0, 0, false},
        {BandOptions::BAR_SPEED, 5, 6, 0, 0, true},
        {BandOptions::BAR_SPEED, 5, 8, 0, 5, false},
        {BandOptions::BAR_MUSICIANS, 6, 1, 0, 6, false},
        {BandOptions::BAR_MUSICIANS, 4, 0, 0, 3, true},
        {BandOptions::BAR_MUSICIANS, 3, 2, 0, 3, false},
        {BandOptions::BAR_MUSICIANS, 3, 4, 9, 6, true},  // a thumb past the end is the end
        {BandOptions::BAR_MUSICIANS, 5, 7, 0, 6, true},
    };
    for (const Case& c : cases) {
        BandOptions o;
        // A reference to the field the bar drives, so that the same name sets the start and reads
        // the result after Scroll.
        int& value = c.bar == BandOptions::BAR_SPEED ? o.nTempo : o.nMusicians;
        value = c.from;
        // Scroll answers whether the value moved, so a step against the end of the range gives
        // false.
        EXPECT_EQ(o.Scroll(c.bar, c.code, c.thumb), c.changed) << c.from << " code " << c.code;
        EXPECT_EQ(value, c.to) << c.from << " code " << c.code;
    }
}

TEST(TambRules, TheDialogOpensWithTheTempoSettingNotTheRaisedTempo) {
    CBandGame g(false, 0);
    Begin(g);
    while (g.Round() < 5) {
        ASSERT_EQ(RepeatRound(g), PRESS_ROUND_DONE);
        g.ExpectFromHead();
    }
    ASSERT_EQ(g.Tempo(), 9);
    g.SetSettings(MODE_FREE_PLAY, 4, 2);  // chosen, for the next game
    // The options mix two sources: mode and musicians come from the running game, but the tempo is
    // the setting. So 2 is expected, neither the 9 reached in round 5 nor the 8 the game began
    // with.
    BandOptions o = g.DialogOptions();
    EXPECT_EQ(o.nMode, MODE_GAME);  // the running game's
    EXPECT_EQ(o.nMusicians, 6);
    EXPECT_EQ(o.nTempo, 2);
}

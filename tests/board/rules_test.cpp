// The board's rules on small lands, without windows: a new game's
// objectives, mini-game scoring and rewards, and the location rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "randhelp.h"
#include "rules_fixture.h"

namespace {

// Drives CBoardRules on the small worlds of RulesWorld and reads the outcome from the game record,
// the map's flags and the recording hooks. The tests place a hero, set his lists, crowns and
// stocks, make one call and check what changed. Rules calls write to the record and the hooks keep
// growing, so most table cases start from a new world. Set-up takes its own generator, while
// scoring and locations draw from the one behind RulesRandom, which outlives each world; srand is
// called before the draws that are to be repeatable.
const std::vector<std::string> kGoalLand = {"Castle",     "BearCave",   "HermitTent", "MermaidRock", "PirateCove",
                                            "WarlockLair", "WitchHovel", "Aerie",      "Farmhouse",   "Inn"};

TEST(BoardSetUp, ListsPerGameLength) {
    struct Case {
        int length, items, clues, givers;
    };
    // Both lists together hold one row for each item, one for the goal and one for each giver:
    // 1+1+0 = 2+0, 2+1+2 = 3+2, and 3+1+4 = 4+4.
    const Case cases[] = {{0, 1, 2, 0}, {1, 2, 3, 2}, {2, 3, 4, 4}};
    const std::set<int> candidates = {307, 318, 322, 327, 335, 337};
    for (const Case& c : cases) {
        std::set<int> goals;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("length " + std::to_string(c.length) + " seed " + std::to_string(seed));
            RulesWorld w(kGoalLand);
            w.record->nGameLength = int16_t(c.length);
            // Set in the record, not on the CHero: set-up has to carry it over to the hero, as the
            // checks below show.
            w.block(w.fenk()).bComputer = 1;
            std::srand(seed);
            CRandom random;
            random.m_bSeeded = 1;
            ASSERT_EQ(w.rules->SetUpNewGame(random), 0);
            const int goal = w.map->m_nGoalLocation;
            EXPECT_EQ(w.record->nGoalLocation, goal);
            EXPECT_TRUE(candidates.count(goal)) << goal;
            goals.insert(goal);
            EXPECT_TRUE(w.fenk().bComputer);
            EXPECT_FALSE(w.tosk().bComputer);
            for (int h = 0; h < 2; ++h) {
                const CHeroBlock& b = w.record->heroes[h];
                // The counts are asserted because the loops below use them as bounds into the
                // record's arrays.
                ASSERT_EQ(b.nItemCount, c.items);
                ASSERT_EQ(b.nClueCount, c.clues);
                ASSERT_EQ(b.nGiverClueCount, c.givers);
                EXPECT_EQ(b.nCluesGiven, 0);
                EXPECT_EQ(b.nGiverCluesGiven, 0);
                EXPECT_EQ(b.anPendingGivers[0], 0);
                // Every item and the goal reach him once, through one list
                // or the other; the clue list holds givers only beyond them.
                std::multiset<int> itemIds, goalRows, giverRows;
                // Sorts a row by its type into the three sets and refuses red herrings and empty
                // locations. A failed ASSERT leaves only this lambda, so the remaining rows are
                // still taken.
                auto take = [&](int16_t row) {
                    const ObjectiveEntry* o = GetObjective(h, row);
                    ASSERT_NE(o, nullptr);
                    ASSERT_NE(o->nType, OBJ_RED_HERRING);
                    ASSERT_NE(o->nValue, ITEM_RED_HERRING);
                    ASSERT_NE(o->nValue, LOCATION_NONE);
                    if (o->nType == OBJ_ITEM) itemIds.insert(o->nValue);
                    if (o->nType == OBJ_LOCATION) goalRows.insert(o->nValue);
                    if (o->nType == OBJ_CLUE_GIVER) giverRows.insert(o->nValue);
                };
                for (int i = 0; i < b.nClueCount; ++i) take(b.anClues[i]);
                for (int i = 0; i < b.nGiverClueCount; ++i) take(b.anGiverClues[i]);
                // A multiset keeps duplicates, so a goal told in both lists would show up as two
                // rows and fail.
                EXPECT_EQ(goalRows, std::multiset<int>{goal});
                EXPECT_EQ(itemIds, std::multiset<int>(b.anItems, b.anItems + b.nItemCount));
                EXPECT_EQ(int(giverRows.size()), c.givers);
                // Turning the rows into a set drops repeats; equal sizes mean that no giver is
                // named twice.
                EXPECT_EQ(std::set<int>(giverRows.begin(), giverRows.end()).size(), giverRows.size());
                // What a giver tells is an item or the goal, so no giver sends the hero on to
                // another giver.
                for (int i = 0; i < b.nGiverClueCount; ++i)
                    EXPECT_NE(GetObjective(h, b.anGiverClues[i])->nType, OBJ_CLUE_GIVER);
                // In the longest game the four clues are all givers, and the items and the goal
                // are heard from them alone.
                if (c.length == 2) {
                    for (int i = 0; i < b.nClueCount; ++i)
                        EXPECT_EQ(GetObjective(h, b.anClues[i])->nType, OBJ_CLUE_GIVER);
                }
            }
        }
        EXPECT_GE(goals.size(), 4u) << "the goal is drawn among the candidates";
    }
}

TEST(BoardSetUp, GoalOnlyWhereANodeBearsIt) {
    // Only the Bear Cave of the six is on this land.
    RulesWorld w({"Castle", "BearCave", "Aerie"});
    // The draw has one candidate left on this land, so the goal is 307 for each seed. The same
    // world is set up ten times over, which must work on a record already filled.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::srand(seed);
        CRandom random;
        random.m_bSeeded = 1;
        ASSERT_EQ(w.rules->SetUpNewGame(random), 0);
        EXPECT_EQ(w.map->m_nGoalLocation, 307);
    }
    RulesWorld none({"Castle", "Aerie"});
    CRandom random;
    random.m_bSeeded = 1;
    // With no candidate on the land set-up fails with 100 and does not choose a goal without a
    // node.
    EXPECT_EQ(none.rules->SetUpNewGame(random), 100);
}

// Each case is one finished game of a person. The mark and skill decide between nothing, crowns,
// an item and a clue: for code 132 a mark of 72 pays 9 crowns and 80 pays 10, an eighth, so 7 pays
// none.
TEST(BoardScoring, MarksRewardsAndNarrations) {
    struct Case {
        int code, skill;
        int32_t x;
        bool first;
        int crowns;  // gained
        bool item, clue;
        int narration;  // 0 none
        bool notice;  // the items-gained notice
    };
    const Case cases[] = {
        {111, 0, 1, true, 0, false, true, 761, false},     {111, 0, 0, true, 0, false, false, 760, false},
        {112, 1, 1, false, 0, false, true, 766, false},    {113, 0, 56, true, 0, true, false, 757, true},
        {113, 1, 57, true, 0, false, false, 756, false},   {113, 3, 100, true, 0, false, false, 756, false},
        {114, 0, 1, false, 0, true, false, 743, true},     {114, 0, 0, false, 0, false, false, 741, false},
        {115, 0, 0, true, 0, false, false, 732, false},    {115, 0, 7, false, 7, false, false, 735, true},
        {115, 0, 12, true, 12, false, false, 736, true},   {116, 0, 23, true, 0, false, false, 727, false},
        {116, 0, 60, true, 12, false, false, 729, true},   {116, 0, 150, false, 42, false, false, 731, true},
        {117, 0, -3, true, 0, false, false, 719, false},   {117, 0, 11, false, 3, false, false, 721, true},
        {117, 0, 30, true, 10, false, false, 722, true},   {119, 0, 4, true, 0, false, false, 708, false},
        {119, 0, 5, false, 1, false, false, 710, true},    {119, 0, 53, true, 25, false, false, 711, true},
        {120, 2, 12, true, 0, false, true, 726, false},    {120, 2, 11, false, 0, false, false, 725, false},
        {121, 1, 19, true, 0, false, true, 768, false},    {122, 0, 1, true, 0, false, true, 759, false},
        {123, 0, 1, false, 0, true, false, 751, true},     {124, 0, 8, true, 0, false, true, 764, false},
        {124, 2, 5, false, 0, false, false, 763, false},   {125, 2, 4199, true, 0, false, false, 744, false},
        {125, 0, 350, true, 0, true, false, 746, true},    {126, 0, 5, true, 18, false, false, 704, true},
        {126, 1, 25, false, 25, false, false, 705, true},  {126, 2, 7, true, 0, false, false, 704, false},
        {126, 0, 1, true, 0, false, false, 702, false},    {128, 0, 1, true, 0, true, false, 739, true},
        {132, 0, 7, true, 0, false, false, 713, false},    {132, 0, 72, true, 9, false, false, 715, true},
        {132, 0, 80, false, 10, false, false, 718, true},  {135, 0, 5, true, 0, true, false, 754, true},
        {135, 0, 4, false, 0, false, false, 753, false},   {110, 0, 1, true, 0, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " skill " + std::to_string(c.skill) + " x " +
                     std::to_string(c.x) + (c.first ? " Tosk" : " Fenk"));
        // Crowns, clues and hooks are checked as exact amounts, so each case needs a world of its
        // own.
        RulesWorld w({"Castle", "Inn"});
        CHero& h = c.first ? w.tosk() : w.fenk();
        w.put(h, "Castle");
        // Two clues still to give, so a win that earns a clue has one to hand out.
        w.setLists(h, {1, 7}, {}, 0, 0);
        // One item in the store and none in the black market, so an item won can only be 200.
        w.stock(w.block(h).pStore, 200);
        GameInfo info{};
        info.lResult = c.x;
        info.nSkill = int16_t(c.skill);
        ASSERT_EQ(w.rules->ScoreMiniGame(&h, c.code, &info), 0);
        // A new world's hero starts with 20 crowns; what is above that is the gain.
        EXPECT_EQ(w.crowns(h) - 20, c.crowns);
        EXPECT_EQ(w.rules->HeroItemCount(&h, 200), c.item ? 1 : 0);
        EXPECT_EQ(w.block(h).nCluesGiven, c.clue ? 1 : 0);
        EXPECT_EQ(w.hooks.narrations, c.narration ? std::vector<int>{c.narration} : std::vector<int>{});
        // Crowns and items are shown by the items notice, while a clue opens the notebook instead,
        // so no case expects both.
        EXPECT_EQ(w.hooks.items.size(), c.notice ? 1u : 0u);
        EXPECT_EQ(w.hooks.clues.size(), c.clue ? 1u : 0u);
        // Both flags are set after a lost game too, and after code 110, which gives and narrates
        // nothing.
        EXPECT_TRUE(w.map->m_bJustScored);
        EXPECT_TRUE(h.bReplan);
    }
}

TEST(BoardScoring, VideoPokerBankrollAndCodesOutsideTheTable) {
    RulesWorld w({"Castle"});
    GameInfo info{};
    info.lMoney = 7;
    EXPECT_EQ(w.rules->ScoreMiniGame(&w.fenk(), 134, &info), 0);
    // The money brought back replaces the purse: 20 becomes 7, not 27.
    EXPECT_EQ(w.crowns(w.fenk()), 7);
    EXPECT_EQ(w.hooks.narrations, std::vector<int>{701});
    // A code outside the table returns 1 and leaves the purse at its 20 crowns.
    EXPECT_EQ(w.rules->ScoreMiniGame(&w.tosk(), 109, &info), 1);
    EXPECT_EQ(w.rules->ScoreMiniGame(&w.tosk(), 137, &info), 1);
    EXPECT_EQ(w.crowns(w.tosk()), 20);
}

TEST(BoardScoring, AComputerHerosChancesBySkill) {
    RulesRandom().m_bSeeded = 1;
    // Seeded once before the loops, so the runs follow each other in one sequence and do not
    // repeat a single draw.
    std::srand(7);
    for (int skill = 0; skill < 3; ++skill) {
        RulesWorld w({"Castle"});
        CHero& h = w.fenk();
        h.bComputer = TRUE;
        w.block(h).nSkill = int16_t(skill);
        int wins = 0;
        const int kRuns = 3000;
        for (int i = 0; i < kRuns; ++i) {
            const int32_t before = w.crowns(h);
            // No result is passed for a computer hero; the rules draw win or loss themselves.
            ASSERT_EQ(w.rules->ScoreMiniGame(&h, 115, nullptr), 0);
            // Winnings pile up in the same world, so the gain is taken against the purse before
            // the call.
            const int32_t gain = w.crowns(h) - before;
            // A win pays at least 1 crown, so a gain of 0 can be counted as a loss below.
            ASSERT_TRUE(gain == 0 || (gain >= 1 && gain <= 20)) << gain;
            wins += gain > 0;
        }
        // The chance is 0.4, 0.6 or 0.8 by skill. Over 3000 runs the spread is about 0.009, so
        // 0.04 leaves room for chance but not for a neighbouring skill.
        EXPECT_NEAR(double(wins) / kRuns, 0.4 + 0.2 * skill, 0.04) << "skill " << skill;
        EXPECT_FALSE(w.map->m_bJustScored) << "no result was brought back";
        EXPECT_TRUE(w.hooks.narrations.empty()) << "a computer hero's game is not narrated";
    }
}

TEST(BoardScoring, AComputerAtVideoPoker) {
    RulesRandom().m_bSeeded = 1;
    std::srand(3);
    RulesWorld w({"Castle"});
    CHero& h = w.fenk();
    h.bComputer = TRUE;
    for (int i = 0; i < 200; ++i) {
        // Put back to 10 each time, because the bounds below, 10 less or more 9, hold for that
        // stake.
        w.setCrowns(h, 10);
        ASSERT_EQ(w.rules->ScoreMiniGame(&h, 134, nullptr), 0);
        EXPECT_GE(w.crowns(h), 1);
        EXPECT_LE(w.crowns(h), 19);
    }
    // With nothing to stake he keeps nothing.
    w.setCrowns(h, 0);
    EXPECT_EQ(w.rules->ScoreMiniGame(&h, 134, nullptr), 0);
    EXPECT_EQ(w.crowns(h), 0);
    EXPECT_TRUE(w.hooks.items.empty());
}

TEST(BoardRewards, ClueNotesPlacesAndPendingGivers) {
    RulesWorld w({"Castle", "Inn"});
    CHero& t = w.tosk();
    const int16_t giverRow = ObjectiveRow(0, OBJ_CLUE_GIVER, 313);
    const int16_t itemRow = 0;
    // Clues are given in list order: the item row first, at the Inn, then the giver row at the
    // Castle.
    w.setLists(t, {itemRow, giverRow}, {}, 0, 0);
    // At the Inn: clue place (0, 8, 26).
    w.put(t, "Inn");
    // The second argument picks the list: 0 for the clue list, 1 for the list of the clue givers.
    ASSERT_EQ(w.rules->AwardClue(&t, 0), 0);
    CNote* note = w.block(t).notes[itemRow].pNote;
    EXPECT_EQ(note->m_nClue, 0);
    EXPECT_EQ(note->m_nPerson, 8);
    EXPECT_EQ(note->m_nPlace, 26);
    EXPECT_EQ(w.block(t).notes[itemRow].bLinked, 1);
    // The note is also hung on the hero's log, so it can be reached from the item as well as from
    // the record.
    EXPECT_EQ(w.block(t).pBackpack->FindItem(ITEM_TOSK_LOG)->GetFirstNote(), note);
    EXPECT_EQ(w.hooks.clues, std::vector<int>{itemRow});
    // Off the clue places: -1 each; a giver row names the giver. An empty
    // note slot is passed over, and the clue still counts.
    w.put(t, "Castle");
    delete w.block(t).notes[giverRow].pNote;
    // Cleared after the delete, so that neither AwardClue nor the release of the record meets the
    // freed note.
    w.block(t).notes[giverRow].pNote = nullptr;
    w.block(t).anPendingGivers[0] = 321;
    ASSERT_EQ(w.rules->AwardClue(&t, 0), 0);
    EXPECT_EQ(w.block(t).nCluesGiven, 2);
    // The new giver goes in front and 321, who was waiting, moves back one place.
    EXPECT_EQ(w.block(t).anPendingGivers[0], 313);
    EXPECT_EQ(w.block(t).anPendingGivers[1], 321);
    // A list with nothing left to give is an error of its own: 100 for the clue list, 101 for the
    // givers' list, which is empty here.
    EXPECT_EQ(w.rules->AwardClue(&t, 0), 100);
    EXPECT_EQ(w.rules->AwardClue(&t, 1), 101);
    // Elsewhere than a clue place a note records -1.
    w.setLists(t, {5}, {}, 0, 0);
    ASSERT_EQ(w.rules->AwardClue(&t, 0), 0);
    EXPECT_EQ(w.block(t).notes[5].pNote->m_nClue, -1);
    EXPECT_EQ(w.block(t).notes[5].pNote->m_nPlace, -1);
    // A computer hero hears of it in a notice.
    w.fenk().bComputer = TRUE;
    w.setLists(w.fenk(), {3}, {}, 0, 0);
    ASSERT_EQ(w.rules->AwardClue(&w.fenk(), 0), 0);
    // The whole list is compared, so this also shows that Tosk's clues above raised no notice.
    EXPECT_EQ(w.hooks.notices, std::vector<std::string>{" |Fenk gets a clue!"});
}

// Ulvo and Zeth each exist once in the record. The first to take them gets both; a later call, by
// the other hero or by the same one, adds nothing.
TEST(BoardRewards, GoalItemsThatAreGoneAreNotTaken) {
    RulesWorld w({"Castle"});
    w.rules->TakeGoalItems(&w.tosk());
    EXPECT_EQ(w.rules->HeroItemCount(&w.tosk(), ITEM_ULVO), 1);
    EXPECT_EQ(w.rules->HeroItemCount(&w.tosk(), ITEM_ZETH), 1);
    const int count = w.block(w.tosk()).pBackpack->GetItemCount();
    w.rules->TakeGoalItems(&w.fenk());
    w.rules->TakeGoalItems(&w.tosk());
    // Only the log and the money he started with.
    EXPECT_EQ(w.block(w.fenk()).pBackpack->GetItemCount(), 2);
    EXPECT_EQ(w.block(w.tosk()).pBackpack->GetItemCount(), count);
}

TEST(BoardRewards, AnItemFromEitherStock) {
    RulesRandom().m_bSeeded = 1;
    std::srand(11);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        RulesWorld w({"Castle"});
        w.stock(w.block(w.tosk()).pStore, 200);
        w.stock(w.block(w.tosk()).pBlackMarket, 201);
        w.rules->AwardItem(&w.tosk());
        const int got = w.rules->HeroItemCount(&w.tosk(), 200) ? 200 : 201;
        // Two items were in stock and one is left, so the item is moved out of its shop and not
        // copied.
        EXPECT_EQ(w.block(w.tosk()).pStore->GetItemCount() + w.block(w.tosk()).pBlackMarket->GetItemCount(), 1);
        seen.insert(got);
    }
    // Both shops must have served within the 40 draws.
    EXPECT_EQ(seen.size(), 2u);
    RulesWorld empty({"Castle"});
    empty.rules->AwardItem(&empty.tosk());
    EXPECT_TRUE(empty.hooks.items.empty());
}

const std::vector<std::string> kPlaces = {"Castle", "Boat1", "Sky1", "st22", "Oasis", "Secret1", "Inn",
                                          "Sheriff", "Farmhouse", "PostOffice", "BearCave", "GeneralStr",
                                          "BanditHide", "PawnShop", "Lighthouse", "Amphi"};

// Each refused try raises the chance by 0.33, so the fourth is certain. A refusal adds one to the
// count, and boarding sets it back to 0.
TEST(BoardLocations, TheFerryTakesMoreTriesLess) {
    RulesRandom().m_bSeeded = 1;
    std::srand(5);
    const int kRuns = 3000;
    const double expected[4] = {0.33, 0.66, 0.99, 1.0};
    for (int tries = 0; tries < 4; ++tries) {
        RulesWorld w(kPlaces);
        CHero& t = w.tosk();
        int ok = 0;
        for (int i = 0; i < kRuns; ++i) {
            // Set again for each run, since the call before changed it.
            w.block(t).nFerryTries = int16_t(tries);
            // Starts at -1 to show that the call writes the action on a refusal as well, as 0.
            int action = -1;
            const BOOL allowed = w.rules->CanUseLocation(&t, 339, &action, TRUE);
            EXPECT_EQ(action, allowed ? 410 : 0);
            EXPECT_EQ(w.block(t).nFerryTries, allowed ? 0 : tries + 1);
            if (allowed) {
                EXPECT_EQ(w.block(t).nTravel, 410);
            }
            ok += allowed;
        }
        EXPECT_NEAR(double(ok) / kRuns, expected[tries], 0.03) << "tries " << tries;
        // Not committing never boards and counts no try.
        w.block(t).nFerryTries = 1;
        // Asking without committing is refused even though a try might succeed, and null is
        // accepted for the action.
        EXPECT_FALSE(w.rules->CanUseLocation(&t, 339, nullptr, FALSE));
        EXPECT_EQ(w.block(t).nFerryTries, 1);
    }
}

TEST(BoardLocations, TravelIsForPersonsButTheOasis) {
    struct Case {
        int location;
        // The answer expected for a person and for a computer hero; 325 is the one place here that
        // takes both.
        bool person, computer;
        int crownsAfter;  // the person's, from 20
        int narration;    // the person's (Tosk)
    };
    const Case cases[] = {
        {342, true, false, 15, 804}, {344, true, false, 20, 806}, {325, true, true, 20, 798}, {345, true, false, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        RulesWorld w(kPlaces);
        w.fenk().bComputer = TRUE;
        int action = 0;
        EXPECT_EQ(bool(w.rules->CanUseLocation(&w.tosk(), c.location, &action, TRUE)), c.person);
        EXPECT_EQ(action, FindLocation(c.location)->nKind);
        EXPECT_EQ(w.block(w.tosk()).nTravel, action);
        // The person's crowns and narrations are checked before Fenk's call, which works on the
        // same record and hooks.
        EXPECT_EQ(w.crowns(w.tosk()), c.crownsAfter);
        EXPECT_EQ(w.hooks.narrations, c.narration ? std::vector<int>{c.narration} : std::vector<int>{});
        EXPECT_EQ(bool(w.rules->CanUseLocation(&w.fenk(), c.location, &action, TRUE)), c.computer);
        EXPECT_FALSE(w.rules->CanUseLocation(&w.tosk(), c.location, &action, FALSE)) << "only a real stop travels";
    }
    // The sky port wants its 5 crowns.
    RulesWorld w(kPlaces);
    w.setCrowns(w.tosk(), 4);
    // One crown short: refused, and the 4 crowns are not touched. With exactly 5 he travels and is
    // left with 0.
    EXPECT_FALSE(w.rules->CanUseLocation(&w.tosk(), 342, nullptr, TRUE));
    EXPECT_EQ(w.crowns(w.tosk()), 4);
    w.setCrowns(w.tosk(), 5);
    EXPECT_TRUE(w.rules->CanUseLocation(&w.tosk(), 342, nullptr, TRUE));
    EXPECT_EQ(w.crowns(w.tosk()), 0);
}

// A committed game goes to the front of the recent list, and one found among its first three is
// refused. After 122, 115 and 120 the Inn is still barred; 134 pushes 122 to fourth place and
// frees it.
TEST(BoardLocations, AGameAgainOnlyAfterThreeOthers) {
    RulesWorld w(kPlaces);
    CHero& t = w.tosk();
    w.setLists(t, {0, 1}, {}, 0, 0);
    w.stock(w.block(t).pStore, 200);
    // 319 Inn (122, a clue), 320 Lighthouse (115, crowns), 301 Amphi (120), 329 Sheriff (134).
    const int16_t* recent = w.block(t).anRecentGames;
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 319, nullptr, TRUE));
    EXPECT_FALSE(w.rules->CanUseLocation(&t, 319, nullptr, TRUE));
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 320, nullptr, TRUE));
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 301, nullptr, TRUE));
    EXPECT_FALSE(w.rules->CanUseLocation(&t, 319, nullptr, TRUE));
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 329, nullptr, TRUE));
    EXPECT_EQ(std::vector<int>(recent, recent + 5), (std::vector<int>{134, 120, 115, 122, 0}));
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 319, nullptr, FALSE)) << "asking commits nothing";
    EXPECT_EQ(recent[0], 134);
    int action = 0;
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 319, &action, TRUE));
    EXPECT_EQ(action, 122);
    // Only the newest four are kept: the old 122 drops off the end and the fifth slot stays 0.
    EXPECT_EQ(std::vector<int>(recent, recent + 5), (std::vector<int>{122, 134, 120, 115, 0}));
    // A clue game with the clue list complete is refused, yet entered.
    w.block(t).nCluesGiven = 2;
    // The refusal comes after the game was entered, so a committed call can change the list even
    // when it returns false.
    EXPECT_FALSE(w.rules->CanPlayGame(&t, 112, TRUE));
    EXPECT_EQ(recent[0], 112);
    // Video poker wants crowns; Sweepling a palette (for a person).
    CHero& f = w.fenk();
    w.setCrowns(f, 0);
    EXPECT_FALSE(w.rules->CanPlayGame(&f, 134, FALSE));
    w.setCrowns(f, 1);
    EXPECT_TRUE(w.rules->CanPlayGame(&f, 134, FALSE));
    w.hooks.bPalette = FALSE;
    f.bComputer = TRUE;
    EXPECT_TRUE(w.rules->CanPlayGame(&f, 115, FALSE));
    // 115 has been pushed out of the recent list by now, so the palette alone is the reason for
    // this refusal.
    EXPECT_FALSE(w.rules->CanPlayGame(&t, 115, FALSE));
    // One notice in all: the computer hero was let in without the palette and caused none.
    EXPECT_EQ(w.hooks.notices, std::vector<std::string>{"To play Sweepling,|your display must be|set to 256 colors."});
    // An item game wants something in his stocks.
    EXPECT_TRUE(w.rules->CanPlayGame(&t, 113, FALSE));
    // Takes the last item from his store while the black market is empty too, so there is nothing
    // to win.
    w.block(t).pStore->DiscardItem(w.block(t).pStore->FindItem(200));
    EXPECT_FALSE(w.rules->CanPlayGame(&t, 113, FALSE));
}

TEST(BoardLocations, ClueGiversOnlyWhenNamedAndPaid) {
    RulesWorld w(kPlaces);
    CHero& t = w.tosk();
    // His own clues are all given and the givers still have two to tell, so neither list is the
    // reason for the refusals below.
    w.setLists(t, {0, 1}, {2, 3}, 2, 0);
    // Not named by a clue: refused, whatever he holds.
    w.setCrowns(t, 500);
    EXPECT_FALSE(w.rules->CanUseLocation(&t, 313, nullptr, TRUE));
    // The flag separates the two refusals: clear when no clue named the giver, set when only
    // crowns are lacking. ExplainRefusal then picks another narration for the same place.
    EXPECT_FALSE(w.map->m_bNeedsMoreCrowns);
    w.rules->ExplainRefusal(&t, 403, 313);
    EXPECT_EQ(w.hooks.narrations.back(), 819);
    // Named, but the Farmhouse asks 23 crowns.
    w.block(t).anPendingGivers[0] = 328;
    w.block(t).anPendingGivers[1] = 313;
    w.setCrowns(t, 20);
    EXPECT_FALSE(w.rules->CanUseLocation(&t, 313, nullptr, TRUE));
    EXPECT_TRUE(w.map->m_bNeedsMoreCrowns);
    w.rules->ExplainRefusal(&t, 403, 313);
    EXPECT_EQ(w.hooks.narrations.back(), 794);
    // The Farmhouse asks 23 and he holds 20, so 3 are missing.
    EXPECT_EQ(w.hooks.notices.back(), "Tosk needs 3 more|crowns for the clue.");
    w.setCrowns(t, 23);
    int action = 0;
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 313, &action, TRUE));
    EXPECT_EQ(action, 403);
    EXPECT_FALSE(w.map->m_bNeedsMoreCrowns);
    // Only the giver visited leaves the waiting list; 328 in front of him stays.
    EXPECT_EQ(w.block(t).anPendingGivers[0], 328);
    EXPECT_EQ(w.block(t).anPendingGivers[1], 0);
}

TEST(BoardLocations, TheGoalItemsAndTheCastle) {
    RulesWorld w(kPlaces);
    CHero& t = w.tosk();
    CHero& f = w.fenk();
    w.map->m_nGoalLocation = 307;
    // Both clues given and no givers' list, so the item is the one thing he still lacks.
    w.setLists(t, {0, 1}, {}, 2, 0);
    w.block(t).nItemCount = 1;
    w.block(t).anItems[0] = 222;
    int action = 0;
    EXPECT_FALSE(w.rules->CanUseLocation(&t, 307, &action, TRUE)) << "without the item";
    w.give(t, 222);
    EXPECT_FALSE(w.rules->CanUseLocation(&t, 327, &action, TRUE)) << "at another goal candidate";
    EXPECT_TRUE(w.rules->CanUseLocation(&t, 307, &action, TRUE));
    EXPECT_EQ(action, 401);
    // Taken back by one to show that holding the item is not enough while a clue is still to come.
    w.block(t).nCluesGiven = 1;
    EXPECT_FALSE(w.rules->ReadyForGoal(&t, 307)) << "a clue still to come";
    w.block(t).nCluesGiven = 2;
    EXPECT_FALSE(w.rules->CanUseLocation(&t, 310, &action, TRUE)) << "the Castle without Ulvo";
    // Fenk now holds the goal items, which bars Tosk from the goal though his clues and item are
    // complete, and opens the Castle to Fenk.
    w.rules->TakeGoalItems(&f);
    EXPECT_FALSE(w.rules->ReadyForGoal(&t, 307)) << "while the other holds Ulvo";
    w.rules->ExplainRefusal(&t, 401, 307);
    EXPECT_EQ(w.hooks.narrations.back(), 777);
    EXPECT_TRUE(w.rules->CanUseLocation(&f, 310, &action, TRUE));
    EXPECT_EQ(action, 402);
}

TEST(BoardLocations, RefusalNarrationsAndNotices) {
    struct Case {
        int kind, location;
        bool first;
        // How many of the two rows on each list have been given. With 2 and 2 he has all the
        // clues; with 2 and 0 he is told to review them, since the givers still have something to
        // tell.
        int given, givers;  // of 2 and 2
        int narration;
        const char* notice;  // null: none
    };
    const Case cases[] = {
        {120, 301, true, 2, 2, 777, "Tosk has all the|clues he needs!"},
        {122, 319, false, 2, 0, 772, "Review Fenk's clues|for what to do next."},
        {132, 311, true, 0, 0, 779, nullptr},
        {123, 323, false, 0, 0, 776, nullptr},
        {401, 327, false, 0, 0, 836, nullptr},
        {401, 335, true, 0, 0, 829, nullptr},
        {403, 338, true, 2, 2, 823, "Tosk has all the|clues he needs!"},
        {406, 304, false, 0, 0, 772, nullptr},
        {415, 343, true, 0, 0, 802, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        RulesWorld w(kPlaces);
        CHero& h = c.first ? w.tosk() : w.fenk();
        w.setLists(h, {0, 1}, {2, 3}, c.given, c.givers);
        w.rules->ExplainRefusal(&h, c.kind, c.location);
        // Compared as a whole list, so exactly one narration is expected and a second one would
        // fail.
        EXPECT_EQ(w.hooks.narrations, std::vector<int>{c.narration});
        EXPECT_EQ(w.hooks.notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
    // A refused boat ends his moves with one of its narrations.
    RulesRandom().m_bSeeded = 1;
    std::srand(2);
    std::set<int> heard;
    for (int i = 0; i < 60; ++i) {
        RulesWorld w(kPlaces);
        w.tosk().nMovesLeft = 4;
        w.rules->ExplainRefusal(&w.tosk(), 411, 340);
        EXPECT_EQ(w.tosk().nMovesLeft, 0);
        // at(0) throws if nothing was narrated, where [0] would read an empty vector.
        heard.insert(w.hooks.narrations.at(0));
    }
    // All six boat narrations have to turn up in the 60 runs, and no other.
    EXPECT_EQ(heard, (std::set<int>{808, 809, 810, 811, 812, 813}));
}

TEST(BoardLocations, ShopsAndThePawnShop) {
    RulesWorld w(kPlaces);
    CHero& f = w.fenk();
    f.bComputer = TRUE;
    w.stock(w.block(f).pStore, 201);
    // A computer hero shops only for an item a clue named.
    EXPECT_FALSE(w.rules->CanUseLocation(&f, 316, nullptr, TRUE));
    // The row comes from Fenk's own table (index 1) and counts as given, so the clue has already
    // named item 201 to him.
    w.setLists(f, {ObjectiveRow(1, OBJ_ITEM, 201)}, {}, 1, 0);
    // A row of -1 would mean the item is not in his table, and the shop check below would then
    // prove nothing.
    ASSERT_NE(w.block(f).anClues[0], -1);
    EXPECT_TRUE(w.rules->CanUseLocation(&f, 316, nullptr, TRUE));
    EXPECT_FALSE(w.rules->CanUseLocation(&f, 304, nullptr, TRUE)) << "an empty Black Market";
    EXPECT_TRUE(w.rules->CanUseLocation(&w.tosk(), 326, nullptr, TRUE));
    // The stocks belong to each hero: Fenk's store still holds 201, yet Tosk finds nothing in his.
    EXPECT_FALSE(w.rules->CanUseLocation(&w.tosk(), 316, nullptr, TRUE)) << "his own store is empty";
}

}  // namespace

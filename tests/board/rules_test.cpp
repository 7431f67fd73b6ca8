// The board's rules on small lands, without windows: a new game's
// objectives, mini-game scoring and rewards, and the location rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "randhelp.h"
#include "rules_fixture.h"

namespace {

const std::vector<std::string> kGoalLand = {"Castle",     "BearCave",   "HermitTent", "MermaidRock", "PirateCove",
                                            "WarlockLair", "WitchHovel", "Aerie",      "Farmhouse",   "Inn"};

TEST(BoardSetUp, ListsPerGameLength) {
    struct Case {
        int length, items, clues, givers;
    };
    const Case cases[] = {{0, 1, 2, 0}, {1, 2, 3, 2}, {2, 3, 4, 4}};
    const std::set<int> candidates = {307, 318, 322, 327, 335, 337};
    for (const Case& c : cases) {
        std::set<int> goals;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("length " + std::to_string(c.length) + " seed " + std::to_string(seed));
            RulesWorld w(kGoalLand);
            w.record->nGameLength = int16_t(c.length);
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
                ASSERT_EQ(b.nItemCount, c.items);
                ASSERT_EQ(b.nClueCount, c.clues);
                ASSERT_EQ(b.nGiverClueCount, c.givers);
                EXPECT_EQ(b.nCluesGiven, 0);
                EXPECT_EQ(b.nGiverCluesGiven, 0);
                EXPECT_EQ(b.anPendingGivers[0], 0);
                // Every item and the goal reach him once, through one list
                // or the other; the clue list holds givers only beyond them.
                std::multiset<int> itemIds, goalRows, giverRows;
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
                EXPECT_EQ(goalRows, std::multiset<int>{goal});
                EXPECT_EQ(itemIds, std::multiset<int>(b.anItems, b.anItems + b.nItemCount));
                EXPECT_EQ(int(giverRows.size()), c.givers);
                EXPECT_EQ(std::set<int>(giverRows.begin(), giverRows.end()).size(), giverRows.size());
                for (int i = 0; i < b.nGiverClueCount; ++i)
                    EXPECT_NE(GetObjective(h, b.anGiverClues[i])->nType, OBJ_CLUE_GIVER);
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
    EXPECT_EQ(none.rules->SetUpNewGame(random), 100);
}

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
        RulesWorld w({"Castle", "Inn"});
        CHero& h = c.first ? w.tosk() : w.fenk();
        w.put(h, "Castle");
        w.setLists(h, {1, 7}, {}, 0, 0);
        w.stock(w.block(h).pStore, 200);
        GameInfo info{};
        info.lResult = c.x;
        info.nSkill = int16_t(c.skill);
        ASSERT_EQ(w.rules->ScoreMiniGame(&h, c.code, &info), 0);
        EXPECT_EQ(w.crowns(h) - 20, c.crowns);
        EXPECT_EQ(w.rules->HeroItemCount(&h, 200), c.item ? 1 : 0);
        EXPECT_EQ(w.block(h).nCluesGiven, c.clue ? 1 : 0);
        EXPECT_EQ(w.hooks.narrations, c.narration ? std::vector<int>{c.narration} : std::vector<int>{});
        EXPECT_EQ(w.hooks.items.size(), c.notice ? 1u : 0u);
        EXPECT_EQ(w.hooks.clues.size(), c.clue ? 1u : 0u);
        EXPECT_TRUE(w.map->m_bJustScored);
        EXPECT_TRUE(h.bReplan);
    }
}

TEST(BoardScoring, VideoPokerBankrollAndCodesOutsideTheTable) {
    RulesWorld w({"Castle"});
    GameInfo info{};
    info.lMoney = 7;
    EXPECT_EQ(w.rules->ScoreMiniGame(&w.fenk(), 134, &info), 0);
    EXPECT_EQ(w.crowns(w.fenk()), 7);
    EXPECT_EQ(w.hooks.narrations, std::vector<int>{701});
    EXPECT_EQ(w.rules->ScoreMiniGame(&w.tosk(), 109, &info), 1);
    EXPECT_EQ(w.rules->ScoreMiniGame(&w.tosk(), 137, &info), 1);
    EXPECT_EQ(w.crowns(w.tosk()), 20);
}

TEST(BoardScoring, AComputerHerosChancesBySkill) {
    RulesRandom().m_bSeeded = 1;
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
            ASSERT_EQ(w.rules->ScoreMiniGame(&h, 115, nullptr), 0);
            const int32_t gain = w.crowns(h) - before;
            ASSERT_TRUE(gain == 0 || (gain >= 1 && gain <= 20)) << gain;
            wins += gain > 0;
        }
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
    w.setLists(t, {itemRow, giverRow}, {}, 0, 0);
    // At the Inn: clue place (0, 8, 26).
    w.put(t, "Inn");
    ASSERT_EQ(w.rules->AwardClue(&t, 0), 0);
    CNote* note = w.block(t).notes[itemRow].pNote;
    EXPECT_EQ(note->m_nClue, 0);
    EXPECT_EQ(note->m_nPerson, 8);
    EXPECT_EQ(note->m_nPlace, 26);
    EXPECT_EQ(w.block(t).notes[itemRow].bLinked, 1);
    EXPECT_EQ(w.block(t).pBackpack->FindItem(ITEM_TOSK_LOG)->GetFirstNote(), note);
    EXPECT_EQ(w.hooks.clues, std::vector<int>{itemRow});
    // Off the clue places: -1 each; a giver row names the giver. An empty
    // note slot is passed over, and the clue still counts.
    w.put(t, "Castle");
    delete w.block(t).notes[giverRow].pNote;
    w.block(t).notes[giverRow].pNote = nullptr;
    w.block(t).anPendingGivers[0] = 321;
    ASSERT_EQ(w.rules->AwardClue(&t, 0), 0);
    EXPECT_EQ(w.block(t).nCluesGiven, 2);
    EXPECT_EQ(w.block(t).anPendingGivers[0], 313);
    EXPECT_EQ(w.block(t).anPendingGivers[1], 321);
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
    EXPECT_EQ(w.hooks.notices, std::vector<std::string>{" |Fenk gets a clue!"});
}

TEST(BoardRewards, GoalItemsThatAreGoneAreNotTaken) {
    RulesWorld w({"Castle"});
    w.rules->TakeGoalItems(&w.tosk());
    EXPECT_EQ(w.rules->HeroItemCount(&w.tosk(), ITEM_ULVO), 1);
    EXPECT_EQ(w.rules->HeroItemCount(&w.tosk(), ITEM_ZETH), 1);
    const int count = w.block(w.tosk()).pBackpack->GetItemCount();
    w.rules->TakeGoalItems(&w.fenk());
    w.rules->TakeGoalItems(&w.tosk());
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
        EXPECT_EQ(w.block(w.tosk()).pStore->GetItemCount() + w.block(w.tosk()).pBlackMarket->GetItemCount(), 1);
        seen.insert(got);
    }
    EXPECT_EQ(seen.size(), 2u);
    RulesWorld empty({"Castle"});
    empty.rules->AwardItem(&empty.tosk());
    EXPECT_TRUE(empty.hooks.items.empty());
}

}  // namespace

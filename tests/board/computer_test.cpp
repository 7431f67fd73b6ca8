// The computer player's choice on small lands: the places lie on one road,
// 100 pixels apart, so the n-th place from the hero is n * n away.
#include <gtest/gtest.h>

#include <cstdlib>

#include "randhelp.h"
#include "rules_fixture.h"

namespace {

// Fenk, played by the computer, standing on the first place.
struct ComputerWorld : RulesWorld {
    // Both heroes start on places[0], so Fenk's distance to the n-th following place is n * n and
    // Tosk takes up no other place. The tests that draw on chance call std::srand themselves.
    explicit ComputerWorld(const std::vector<std::string>& places) : RulesWorld(places) {
        fenk().bComputer = TRUE;
        put(fenk(), places[0].c_str());
        put(tosk(), places[0].c_str());
        RulesRandom().m_bSeeded = 1;
    }
    // The plan's entries are indexed by place code less 300, and anCandidates[0] is the index of
    // the leading one. It reads what the last planning left, so choose() must run first.
    int best() { return fenk().pPlan->entries[fenk().pPlan->anCandidates[0]].nCode; }
    // bReplan is set on each call, so a loop over seeds plans afresh every time instead of reading
    // back an old target.
    int choose() {
        fenk().bReplan = TRUE;
        EXPECT_EQ(rules->ChooseBestMove(&fenk()), 0);
        return fenk().nTarget;
    }
};

// The first row of the hero's objectives that asks for a real item; red herrings are passed over,
// and -1 means there is none.
int FirstItemRow(int hero) {
    for (int k = 0; k < OBJECTIVE_ROWS; ++k) {
        const ObjectiveEntry* o = GetObjective(hero, k);
        if (o && o->nType == OBJ_ITEM && o->nValue != ITEM_RED_HERRING) return k;
    }
    return -1;
}

TEST(BoardComputer, ReadyForTheGoalHeAlwaysGoesThere) {
    ComputerWorld w({"Castle", "Inn", "Farmhouse", "BearCave"});
    w.map->m_nGoalLocation = 307;
    w.setLists(w.fenk(), {0}, {}, 1, 0);
    w.block(w.fenk()).nItemCount = 1;
    w.block(w.fenk()).anItems[0] = 210;
    w.give(w.fenk(), 210);
    // The choice may draw on chance, so one seed would prove little; the goal has to win with all
    // fifty.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::srand(seed);
        EXPECT_EQ(w.choose(), 307);
    }
    // Once the goal items are his, he heads for the Castle; the first hero
    // holding them, the second goes for him.
    w.block(w.fenk()).bHasGoalItems = 1;
    EXPECT_EQ(w.rules->ComputerTarget(&w.fenk()), 310);
    // Fenk's own flag is cleared before Tosk's is set, so the answer turns on Tosk's flag alone.
    w.block(w.fenk()).bHasGoalItems = 0;
    w.block(w.tosk()).bHasGoalItems = 1;
    EXPECT_EQ(w.rules->ComputerTarget(&w.fenk()), LOCATION_FIRST_HERO_NODE);
}

TEST(BoardComputer, OfTwoHundredsTheNearer) {
    // A clue game (the Inn) and a clue giver he may visit (the Farmhouse).
    for (bool innNear : {true, false}) {
        SCOPED_TRACE(innNear ? "inn near" : "farmhouse near");
        ComputerWorld w(innNear ? std::vector<std::string>{"Castle", "Inn", "Aerie", "Farmhouse"}
                                : std::vector<std::string>{"Castle", "Farmhouse", "Aerie", "Inn"});
        w.setLists(w.fenk(), {0, 1}, {2, 3}, 1, 0);
        w.block(w.fenk()).anPendingGivers[0] = 313;
        w.setCrowns(w.fenk(), 30);
        std::srand(1);
        w.choose();
        EXPECT_EQ(w.best(), innNear ? 319 : 313);
        const CPlanEntry& inn = w.fenk().pPlan->entries[319 - 300];
        const CPlanEntry& farm = w.fenk().pPlan->entries[313 - 300];
        EXPECT_EQ(inn.nWeight, 100);
        EXPECT_EQ(farm.nWeight, 100);
        // The score is the weight less the distance. The near place is one step away, 100 - 1 * 1
        // = 99, and the far one three steps, 100 - 3 * 3 = 91; the Aerie only fills the gap
        // between them.
        EXPECT_EQ(inn.nScore, innNear ? 99 : 91);
        EXPECT_EQ(farm.nScore, innNear ? 91 : 99);
    }
}

TEST(BoardComputer, NeverTheShopHeStandsOn) {
    ComputerWorld w({"GeneralStr", "BanditHide", "Inn", "Castle"});
    const int row = FirstItemRow(1);
    const int wish = GetObjective(1, row)->nValue;
    w.setLists(w.fenk(), {int16_t(row)}, {}, 1, 0);
    w.stock(w.block(w.fenk()).pStore, wish);
    // The black market gets anything but the wish: 201 if the wish is 200, otherwise 200.
    w.stock(w.block(w.fenk()).pBlackMarket, wish == 200 ? 201 : 200);
    w.setCrowns(w.fenk(), 100);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::srand(seed);
        // 316 is the store under his feet. It stocks the wish and he can pay, yet 304, the other
        // shop, must lead the candidates.
        EXPECT_NE(w.choose(), 316);
        EXPECT_EQ(w.best(), 304);
    }
    // Having shopped, the shop without his wish no longer draws him.
    w.record->bComputerShopped = 1;
    w.choose();
    EXPECT_EQ(w.fenk().pPlan->entries[304 - 300].nWeight, 0);
}

TEST(BoardComputer, AWishFromAClueGiverPricedAtHisCrowns) {
    ComputerWorld w({"Castle", "Aerie", "GeneralStr"});
    CHero& f = w.fenk();
    const int row = FirstItemRow(1);
    const int wish = GetObjective(1, row)->nValue;
    const int price = ItemPrice(wish);
    // With a price of 0 the checks on his crowns below would prove nothing.
    ASSERT_GT(price, 0);
    w.setLists(f, {ObjectiveRow(1, OBJ_CLUE_GIVER, 313)}, {int16_t(row)}, 1, 1);
    w.stock(w.block(f).pStore, wish);
    // A second item on the shelf, so that ComputerShop has to pick the wish and not just whatever
    // is there.
    w.stock(w.block(f).pStore, wish == 200 ? 201 : 200);
    // Exactly the price, the least he can buy with; the purchase must leave him 0.
    w.setCrowns(f, price);
    std::srand(4);
    w.choose();
    EXPECT_EQ(w.best(), 316);
    // The store is two steps away, so 2 * 2 = 4 comes off the weight of 80.
    EXPECT_EQ(w.fenk().pPlan->entries[316 - 300].nScore, 80 - 4);
    int action = 0;
    w.put(f, "GeneralStr");
    ASSERT_TRUE(w.rules->CanUseLocation(&f, 316, &action, TRUE));
    w.rules->ComputerShop(&f, w.block(f).pStore);
    EXPECT_EQ(w.rules->HeroItemCount(&f, wish), 1);
    EXPECT_EQ(w.crowns(f), 0);
    // Once the item is in his pack nothing is left to wish for.
    EXPECT_EQ(w.rules->Wish(&f), 0);
}

TEST(BoardComputer, ThePawnShopWhenHeNeedsCrowns) {
    ComputerWorld w({"Castle", "PawnShop", "GeneralStr"});
    CHero& f = w.fenk();
    const int row = FirstItemRow(1);
    const int wish = GetObjective(1, row)->nValue;
    w.setLists(f, {int16_t(row)}, {}, 1, 0);
    w.stock(w.block(f).pStore, wish);
    w.setCrowns(f, 1);
    w.give(f, 230);
    w.choose();
    EXPECT_EQ(f.pPlan->entries[326 - 300].nWeight, 70);
    EXPECT_EQ(f.pPlan->entries[316 - 300].nWeight, 0) << "not affordable";
    // At the pawn shop he sells what he need not bring.
    w.block(f).nItemCount = 1;
    // 231 is one of his goal items and 230 is not, so the sale must take 230 and leave 231 and the
    // log.
    w.block(f).anItems[0] = 231;
    w.give(f, 231);
    w.rules->ComputerPawn(&f);
    EXPECT_EQ(w.rules->HeroItemCount(&f, 230), 0);
    EXPECT_EQ(w.rules->HeroItemCount(&f, 231), 1);
    EXPECT_EQ(w.crowns(f), 1 + ItemPrice(230));
    EXPECT_EQ(w.rules->HeroItemCount(&f, ITEM_FENK_LOG), 1);
    // The sold item goes back on sale in one of the two shops; either will do.
    EXPECT_TRUE(w.block(f).pStore->FindItem(230) || w.block(f).pBlackMarket->FindItem(230));
}

}  // namespace

// The computer player: every location rated by what it would give the hero
// now and by how far it is; one of the three best becomes his target, the
// best most often.
#include <cstdlib>
#include <new>

#include "board/gtlpath.h"
#include "board/rules.h"
#include "records/boardtables.h"

// Gives a computer hero his next destination. ComputerTarget settles the goal-item cases itself
// and leaves the rest to ChooseBestMove, which works on a plan owned by the hero and freed with
// him. Its two steps run apart: SurveyPlan sets actions and weights only when bReplan asks for it,
// while ScorePlan measures distances afresh whenever nTarget is 0.
CHero::~CHero() { delete pPlan; }

namespace {

// Lower than the smallest score of a usable entry: weight 40 at distance 32767 gives -32727.
constexpr int kNoScore = -32766;
constexpr int kEntry330 = 330 - LOCATION_FIRST;

// Id 0 means no wish and counts as not held, as does a missing inventory.
BOOL Holds(const CInventory* p, int nId) { return p && nId && p->FindItem(nId); }

}  // namespace

// Crowns are needed when a shop holds the wish at a price above the hero's purse, or while
// nGiverCluesGiven is still below nGiverClueCount.
BOOL CBoardRules::NeedsCrowns(const CHero* h, int nWish) const {
    const CHeroBlock* b = Block(h);
    if (!b) return FALSE;
    const BOOL inShop = Holds(b->pStore, nWish) || Holds(b->pBlackMarket, nWish);
    return (inShop && Crowns(h) < ItemPrice(nWish)) || b->nGiverCluesGiven < b->nGiverClueCount;
}

// The hero must have a block, which is used here unchecked; ChooseBestMove makes sure of it.
void CBoardRules::SurveyPlan(CHero* h, CHeroPlan& plan) {
    CHeroBlock& b = *Block(h);
    CHero* first = FindHero(TRUE);
    plan.nMissing = 0;
    for (int i = 0; i < b.nItemCount && i < HERO_LIST_LENGTH; ++i)
        if (HeroItemCount(h, b.anItems[i]) == 0) plan.anMissing[plan.nMissing++] = b.anItems[i];
    const int wish = Wish(h);
    const BOOL affordable = wish && Crowns(h) >= ItemPrice(wish);
    const BOOL needsCrowns = NeedsCrowns(h, wish);
    const int here = LocationOf(h);
    BOOL sellable = FALSE;
    if (b.pBackpack)
        for (CItem* item = b.pBackpack->GetFirstItem(); item; item = item->GetNext())
            if (Sellable(b, item->GetId())) sellable = TRUE;

    for (int i = 0; i < PLAN_ENTRIES; ++i) {
        CPlanEntry& e = plan.entries[i];
        // The reset keeps values of an earlier survey out of entries that are skipped below for
        // want of a node.
        e = CPlanEntry();
        e.nCode = int16_t(LOCATION_FIRST + i);
        if (e.nCode <= LOCATION_FIRST_HERO_NODE) {
            if (e.nCode == LOCATION_FIRST_HERO_NODE) {
                e.nNode = first ? first->nNode : -1;
            } else if (CGtlNode* n = m_map.FindLocationNode(e.nCode)) {
                e.nNode = int16_t(n - m_map.m_pNodes);
            }
        }
        if (e.nNode < 0) continue;
        int action = 0;
        CanUseLocation(h, e.nCode, &action, FALSE);
        // A mini game is weighed by what it pays, so its reward kind takes the place of the game's
        // own code.
        if (action >= LOCKIND_GAME_FIRST && action <= LOCKIND_GAME_LAST) {
            const MiniGameEntry* game = GetMiniGame(action);
            action = game ? game->nRewardKind : 0;
        }
        e.nAction = int16_t(action);
        switch (action) {
            case LOCKIND_GOAL:
            case LOCKIND_CASTLE: e.nWeight = 32767; break;
            case LOCKIND_CLUE_GIVER: e.nWeight = b.nGiverCluesGiven < b.nGiverClueCount ? 100 : 0; break;
            case LOCKIND_GENERAL_STORE:
            case LOCKIND_BLACK_MARKET: {
                const BOOL store = action == LOCKIND_GENERAL_STORE;
                const BOOL holds = Holds(store ? b.pStore : b.pBlackMarket, wish);
                const BOOL inOther = Holds(store ? b.pBlackMarket : b.pStore, wish);
                const BOOL standing = here == (store ? 316 : 304);
                // The wish may also be in the other shop, as long as bComputerShopped is not set.
                // A hero standing at 316 with the wish in the store thus gives the store 0 and the
                // black market 80.
                const BOOL qualifies = holds || (inOther && !(Record() && Record()->bComputerShopped));
                e.nWeight = affordable && qualifies && !standing ? 80 : 0;
                break;
            }
            case LOCKIND_PAWN_SHOP:
                e.nWeight = needsCrowns && b.pBackpack && b.pBackpack->GetItemCount() > 2 && sellable && here != 326 ? 70 : 0;
                break;
            case REWARD_CROWNS: e.nWeight = needsCrowns ? 60 : 0; break;
            case REWARD_ITEM: e.nWeight = wish ? 40 : 0; break;
            case REWARD_CLUE: e.nWeight = b.nCluesGiven < b.nClueCount ? 100 : 0; break;
            default: e.nWeight = 0; break;
        }
    }
}

void CBoardRules::ScorePlan(CHero* h, CHeroPlan& plan) {
    int* c = plan.anCandidates;
    c[0] = c[1] = c[2] = kEntry330;
    for (int i = 0; i < PLAN_ENTRIES; ++i) {
        CPlanEntry& e = plan.entries[i];
        // Distance 0 keeps the full 32767, so these entries outrank the ordinary weights, which
        // end at 100.
        if (e.nAction == LOCKIND_GOAL || e.nAction == LOCKIND_CASTLE)
            e.nDistance = 0;
        else
            e.nDistance = int16_t(e.nNode >= 0 ? NodeDistance(m_map, h->nNode, e.nNode) : 32767);
        // One step of distance costs one point: weight 100 at distance 35 scores 65 and loses to
        // weight 80 at distance 10, which scores 70.
        e.nScore = int16_t(e.nAction && e.nWeight > 0 ? e.nWeight - e.nDistance : kNoScore);
    }
    for (int i = 0; i < PLAN_ENTRIES; ++i) {
        const CPlanEntry& e = plan.entries[i];
        if (!e.nAction) continue;
        if (e.nScore > plan.entries[c[0]].nScore) {
            c[2] = c[1];
            c[1] = c[0];
            c[0] = i;
        } else if (e.nScore > plan.entries[c[1]].nScore) {
            c[2] = c[1];
            c[1] = i;
        } else if (e.nScore > plan.entries[c[2]].nScore) {
            c[2] = i;
        }
    }
    // A goal in first place is taken without a draw. Otherwise 3..9 takes the best (7 in 10), 1
    // and 2 the second, 0 the third.
    const int r = plan.entries[c[0]].nAction == LOCKIND_GOAL ? 9 : std::rand() % 10;
    plan.nChosen = r >= 3 ? c[0] : r >= 1 ? c[1] : c[2];
}

int CBoardRules::ChooseBestMove(CHero* h) {
    if (!h || !Block(h)) return 100;
    if (!h->pPlan) {
        h->pPlan = new (std::nothrow) CHeroPlan;
        if (!h->pPlan) {
            h->nTarget = 0;
            return 100;
        }
        // A new plan holds no ratings yet, so a hero without a target has to survey before
        // ScorePlan reads them.
        if (!h->nTarget) h->bReplan = TRUE;
    }
    CHeroPlan& plan = *h->pPlan;
    if (h->bReplan) {
        h->bReplan = FALSE;
        h->nTarget = 0;
        plan.nChosen = -1;
        SurveyPlan(h, plan);
    }
    if (!h->nTarget) {
        ScorePlan(h, plan);
        h->nTarget = plan.entries[plan.nChosen].nCode;
    }
    return 0;
}

int CBoardRules::ComputerTarget(CHero* h) {
    if (!h) return 0;
    const CHeroBlock* b = Block(h);
    CHero* first = FindHero(TRUE);
    const CHeroBlock* fb = Block(first);
    if (b && b->bHasGoalItems) return 310;
    if (!h->bFirst && fb && fb->bHasGoalItems) return LOCATION_FIRST_HERO_NODE;
    if (ChooseBestMove(h)) return 0;
    return h->nTarget;
}

// Taking up the record, judging mini-game results and their rewards, and
// what each location gives the hero who stops there.
#include <cstdio>
#include <cstdlib>

#include "board/rules.h"
#include "gamelib/gameutil.h"
#include "randhelp.h"
#include "records/boardtables.h"

namespace {

// The first hero's number of a pair, or the second's (number + 1 where the
// pair is written as one number).
int Pair(const CHero* h, int nFirst, int nSecond) { return h && !h->bFirst && nSecond ? nSecond : nFirst; }

const char* HeroName(const CHero* h) { return h && h->bFirst ? "Tosk" : "Fenk"; }

// An empty list, 0 of 0, counts as complete.
BOOL ListComplete(int nGiven, int nCount) { return nGiven >= nCount; }

// Won, crowns and narration of a person's mini-game by its marks.
struct Judgement {
    // The defaults describe a loss without crowns or narration, which is also what an unknown code
    // gets.
    BOOL bWon = FALSE;
    int32_t lCrowns = 0;
    int nNarration = 0;
};

// Works only from its arguments and changes nothing; ScoreMiniGame does the narrating and
// rewarding. Here x is the game's result and s the skill level.
Judgement Judge(const CHero* h, int code, int32_t x, int s) {
    Judgement j;
    // With a skill outside 0 to 2 the games judged by skill marks count as lost, and code 126 pays
    // no crowns.
    const BOOL skill = s >= 0 && s <= 2;
    // The mark to reach depends on the skill: for code 113 a result of 57 wins at skill 0, where
    // 56 is enough, but loses at skill 1, which asks for 58.
    auto mark = [&](int m0, int m1, int m2) { return skill && x >= (s == 0 ? m0 : s == 1 ? m1 : m2); };
    // A second number of 0 makes Pair use the first number for both heroes.
    auto pick = [&](BOOL won, int w1, int w2, int l1, int l2) {
        j.bWon = won;
        j.nNarration = won ? Pair(h, w1, w2) : Pair(h, l1, l2);
    };
    switch (code) {
        case 111: pick(x == 1, 761, 0, 760, 0); break;
        case 112: pick(x == 1, 766, 0, 765, 0); break;
        case 113: pick(mark(56, 58, 60), 757, 0, 756, 0); break;
        case 114: pick(x == 1, 742, 743, 741, 0); break;
        // The result is itself the number of crowns, so the game always counts as won; 7 crowns
        // select narration 734 or 735.
        case 115:
            j.bWon = TRUE;
            j.lCrowns = x;
            j.nNarration = x < 5 ? Pair(h, 732, 733) : x < 10 ? Pair(h, 734, 735) : 736;
            break;
        // The first 24 points pay nothing and every three after that pay one crown: 30 gives 2,
        // while 26 still gives 0.
        case 116:
            j.bWon = TRUE;
            j.lCrowns = x >= 24 ? (x - 24) / 3 : 0;
            j.nNarration = j.lCrowns == 0 ? Pair(h, 727, 728) : x < 100 ? 729 : Pair(h, 730, 731);
            break;
        // The narration follows the points and not the crowns: 2 points pay 0 crowns but already
        // get the text for a positive result.
        case 117:
            j.bWon = TRUE;
            j.lCrowns = x / 3;
            j.nNarration = x <= 0 ? 719 : x < 12 ? Pair(h, 720, 721) : Pair(h, 722, 723);
            break;
        // Winning takes at least 5 points: 5 gives (5 - 3) / 2 = 1 crown, while 4 rounds down to 0
        // and loses. A negative sum is set back to 0.
        case 119:
            j.lCrowns = (x - 3) / 2;
            j.bWon = j.lCrowns > 0;
            j.nNarration = !j.bWon ? 708 : j.lCrowns <= 24 ? Pair(h, 709, 710) : Pair(h, 711, 712);
            if (!j.bWon) j.lCrowns = 0;
            break;
        case 120: pick(mark(8, 10, 12), 726, 0, 724, 725); break;
        case 121: pick(mark(15, 19, 23), 768, 0, 767, 0); break;
        case 122: pick(x == 1, 759, 0, 758, 0); break;
        case 123: pick(x == 1, 750, 751, 748, 749); break;
        // Here a low result is the good one, with at most 8, 6 or 4 allowed as the skill rises.
        case 124: pick(skill && x <= (s == 0 ? 8 : s == 1 ? 6 : 4), 764, 0, 762, 763); break;
        case 125: pick(mark(350, 2100, 4200), 746, 747, 744, 745); break;
        case 126: {
            pick(x >= 2, 704, 705, 702, 703);
            static const int kX[6] = {2, 3, 4, 5, 10, 25};
            // One row per skill, one column per result in kX: a result of 5 at skill 1 pays 15
            // crowns. A result between the listed ones adds no crowns.
            static const int kCrowns[3][6] = {{4, 8, 12, 18, 24, 30}, {3, 6, 10, 15, 20, 25}, {2, 4, 8, 12, 16, 20}};
            for (int i = 0; i < 6 && skill; ++i)
                if (x == kX[i]) j.lCrowns = kCrowns[s][i];
            break;
        }
        case 128: pick(x == 1, 739, 740, 737, 738); break;
        // One crown for each full eight points: 72 gives 9 and the middle text, 80 gives 10 and
        // the top one.
        case 132:
            j.bWon = TRUE;
            j.lCrowns = x / 8;
            j.nNarration = j.lCrowns == 0 ? Pair(h, 713, 714) : j.lCrowns <= 9 ? Pair(h, 715, 716) : Pair(h, 717, 718);
            break;
        // Never marked as won, because ScoreMiniGame sets the hero's money directly and no further
        // reward is due.
        case 134: j.nNarration = Pair(h, 700, 701); break;
        case 135: pick(x >= 5, 754, 755, 752, 753); break;
        default: break;
    }
    return j;
}

}  // namespace

// Money, the logs, the two goal items and whatever stands in the hero's own item list may not be
// sold. ReadyForGoal asks for that same list, so selling from it would block the goal.
BOOL Sellable(const CHeroBlock& b, int nId) {
    if (nId == ITEM_MONEY || nId == ITEM_TOSK_LOG || nId == ITEM_FENK_LOG || nId == ITEM_ULVO || nId == ITEM_ZETH)
        return FALSE;
    for (int i = 0; i < b.nItemCount && i < HERO_LIST_LENGTH; ++i)
        if (b.anItems[i] == nId) return FALSE;
    return TRUE;
}

int ItemPrice(int nId) {
    const ItemInfo* info = GetItemInfo(nId);
    return info ? info->nPrice : 0;
}

// A missing block, backpack or item all count as 0, so callers need no checks of their own.
int32_t CBoardRules::HeroItemCount(const CHero* h, int nId) const {
    const CHeroBlock* b = Block(h);
    const CItem* item = b && b->pBackpack ? b->pBackpack->FindItem(nId) : nullptr;
    return item ? item->GetQuantity() : 0;
}

BOOL CBoardRules::AllClues(const CHeroBlock& b) const {
    return ListComplete(b.nCluesGiven, b.nClueCount) && ListComplete(b.nGiverCluesGiven, b.nGiverClueCount);
}

// ---- the record ----------------------------------------------------------------------

int CBoardRules::TakeUpRecord() {
    CGameRecord* r = Record();
    if (!r) return 1;
    // Nothing to take up is a success and returns 0; only a missing record or hero returns 1.
    if (!r->bReturning && !r->bTakeUp) return 0;
    CHero* heroes[2] = {FindHero(TRUE), FindHero(FALSE)};
    // Both heroes are required before anything is changed, so after a failure the flags still
    // stand and the call can be repeated.
    if (!heroes[0] || !heroes[1]) return 1;
    for (CHero* h : heroes) {
        const CHeroBlock& b = *Block(h);
        h->nMovesLeft = b.nMovesLeft;
        h->nTurns = b.nTurns;
        // Moves and turns come back in either case; whose turn it is, who plays the hero and where
        // he stands are restored only on a return.
        if (r->bReturning) {
            if (b.bMyTurn) m_map.m_pCurrentHero = h;
            h->bComputer = b.bComputer != 0;
            // A node outside the map is ignored and the hero stays where he is.
            if (b.nNode >= 0 && b.nNode < m_map.m_nNodes) h->nNode = b.nNode;
        }
    }
    if (r->bReturning) {
        m_map.m_nGoalLocation = r->nGoalLocation;
        const int code = r->nNextAction;
        // Relies on the loop above having set the current hero, since he is the one who gets the
        // result of the mini-game.
        if (CHero* h = m_map.m_pCurrentHero) {
            if (code >= GAME_CODE_FIRST && code <= GAME_CODE_LAST) {
                ScoreMiniGame(h, code, &r->gameInfo);
                h->bReplan = TRUE;
            } else if (code == 404 || code == 407 || code == 562 || code == 565) {
                h->bReplan = TRUE;
            }
        }
    }
    // Cleared last; a second call then finds nothing to do and cannot reward the same game twice.
    r->bTakeUp = 0;
    r->bReturning = 0;
    return 0;
}

// ---- results and rewards ----------------------------------------------------------------

int CBoardRules::ScoreMiniGame(CHero* h, int nCode, const GameInfo* pInfo) {
    // With pInfo the result of a played game is judged; without it the outcome is drawn by chance.
    // Both ways end in the same reward switch, except that a drawn code 134 returns early.
    const MiniGameEntry* game = GetMiniGame(nCode);
    CHeroBlock* b = Block(h);
    if (!game || !b) return 1;
    h->bReplan = TRUE;
    if (pInfo) m_map.m_bJustScored = TRUE;
    BOOL won = FALSE;
    int32_t crowns = 0;
    if (pInfo) {
        Judgement j = Judge(h, nCode, pInfo->lResult, pInfo->nSkill);
        won = j.bWon;
        crowns = j.lCrowns;
        // This game reports the whole sum the hero holds afterwards, so his money is set to it and
        // not increased by it.
        if (nCode == 134 && b->pBackpack) {
            CItem* money = b->pBackpack->FindItem(ITEM_MONEY);
            if (money)
                money->SetQuantity(pInfo->lMoney);
            else
                b->pBackpack->AddItemQuantity(ITEM_MONEY, pInfo->lMoney);
        }
        // The narration is for a person only, and a number without an entry is passed over.
        if (j.nNarration && !h->bComputer && GetNarration(j.nNarration)) Hooks().Narrate(j.nNarration);
    } else {
        // The chance of winning rises with the skill: 40, 60, and 80 for every other value.
        const int chance = b->nSkill == 0 ? 40 : b->nSkill == 1 ? 60 : 80;
        won = RandomChance(chance);
        if (nCode == 134) {
            // The bankroll changes by up to what he brought; with nothing he
            // keeps nothing (no division by zero).
            CItem* money = b->pBackpack ? b->pBackpack->FindItem(ITEM_MONEY) : nullptr;
            const int32_t c = money ? money->GetQuantity() : 0;
            // With 50 crowns the random part is 0 to 49, so a win leaves 50 to 99 and a loss 1 to
            // 50.
            if (money && c > 0) money->SetQuantity(won ? c + std::rand() % c : c - std::rand() % c);
            return 0;
        }
        if (won && game->nRewardKind == REWARD_CROWNS) {
            // No result exists to count crowns from, so 1 to 20 are drawn.
            crowns = RulesRandom().RandomInRange(1, 20);
        }
    }
    if (!won) return 0;
    switch (game->nRewardKind) {
        case REWARD_CROWNS:
            if (crowns > 0) AwardCrowns(h, crowns);
            break;
        case REWARD_ITEM: AwardItem(h); break;
        case REWARD_CLUE: AwardClue(h, 0); break;
        default: break;
    }
    return 0;
}

void CBoardRules::AwardCrowns(CHero* h, int32_t lCrowns) {
    CHeroBlock* b = Block(h);
    if (!b || !b->pBackpack) return;
    b->pBackpack->AddItemQuantity(ITEM_MONEY, lCrowns);
    // The notice shows only the crowns just won, so it needs an item of its own; the one in the
    // backpack holds the total.
    CItem shown(ITEM_MONEY);
    shown.SetQuantity(lCrowns);
    Hooks().ItemNotice(&shown, h->bFirst, lCrowns);
}

void CBoardRules::AwardItem(CHero* h) {
    CHeroBlock* b = Block(h);
    if (!b || !b->pBackpack) return;
    const int inStore = b->pStore ? b->pStore->GetItemCount() : 0;
    const int inMarket = b->pBlackMarket ? b->pBlackMarket->GetItemCount() : 0;
    if (inStore + inMarket == 0) return;
    // One draw over both shops gives each item the same chance. With 3 in the store and 2 on the
    // black market, 3 takes store index 2 and 4 takes market index 0.
    const int k = RulesRandom().RandomInRange(1, inStore + inMarket);
    CInventory* from = k <= inStore ? b->pStore : b->pBlackMarket;
    CItem* item = from->FetchItem(k <= inStore ? k - 1 : k - inStore - 1);
    if (!item) return;
    from->RemoveItem(item);
    // The id is read before AddItem, because after a merge the old pointer may no longer be valid;
    // the held item is then looked up by id.
    const int id = item->GetId();
    b->pBackpack->AddItem(item);  // may merge into an item he holds
    CItem* held = b->pBackpack->FindItem(id);
    Hooks().ItemNotice(held, h->bFirst, 1);
}

// List 0 is the hero's own clues, any other value those of the clue givers. Returns 0 when a clue
// was given, 100 or 101 when that list is used up, and 102 when the block or the objective is
// missing.
int CBoardRules::AwardClue(CHero* h, int nList) {
    CHeroBlock* b = Block(h);
    if (!b) return 102;
    // A reference, so the increment below advances the counter in the hero's block.
    int16_t& given = nList == 0 ? b->nCluesGiven : b->nGiverCluesGiven;
    const int16_t count = nList == 0 ? b->nClueCount : b->nGiverClueCount;
    const int16_t* rows = nList == 0 ? b->anClues : b->anGiverClues;
    if (given >= count || given < 0 || given >= HERO_LIST_LENGTH) return nList == 0 ? 100 : 101;
    const int row = rows[given];
    ++given;
    const ObjectiveEntry* o = GetObjective(h->bFirst ? 0 : 1, row);
    if (!o || o->nSet == 0) return 102;
    if (o->nType == OBJ_CLUE_GIVER) {
        // The new giver goes to the front and the rest move back one place; in a full list the
        // last one drops out.
        for (int i = HERO_LIST_LENGTH - 1; i > 0; --i) b->anPendingGivers[i] = b->anPendingGivers[i - 1];
        b->anPendingGivers[0] = o->nValue;
    }
    const CluePlaceEntry* place = FindCluePlace(LocationOf(h));
    // A note slot that is empty is passed over; the clue still counts.
    if (row >= 0 && row < HERO_NOTE_COUNT && b->notes[row].pNote) {
        CNote* note = b->notes[row].pNote;
        // The note records where the clue was heard; -1 stands in all three fields when the
        // location has no clue place.
        note->m_nClue = place ? place->nClue : -1;
        note->m_nPerson = place ? place->nPerson : -1;
        note->m_nPlace = place ? place->nPlace : -1;
        CItem* log = b->pBackpack ? b->pBackpack->FindItem(h->bFirst ? ITEM_TOSK_LOG : ITEM_FENK_LOG) : nullptr;
        if (log && log->AddNote(note)) b->notes[row].bLinked = 1;
    }
    // For a computer hero the players learn only that he got a clue, not what it says.
    if (h->bComputer) {
        char line[40];
        std::snprintf(line, sizeof line, "%s gets a clue!", HeroName(h));
        Hooks().Notice(" ", line, nullptr);
    } else {
        Hooks().ShowClue(h, row);
    }
    return 0;
}

void CBoardRules::TakeGoalItems(CHero* h) {
    CHeroBlock* b = Block(h);
    CGameRecord* r = Record();
    if (!b || !b->pBackpack || !r) return;
    // A goal item already taken (or never made) is not there to take.
    if (r->pUlvo) b->pBackpack->AddItem(r->pUlvo);
    // The item now belongs to the backpack, and clearing the pointer keeps a second call from
    // adding it again.
    r->pUlvo = nullptr;
    if (r->pZeth) b->pBackpack->AddItem(r->pZeth);
    r->pZeth = nullptr;
}

// ---- locations ----------------------------------------------------------------------

BOOL CBoardRules::ReadyForGoal(const CHero* h, int nLocation) const {
    const CHeroBlock* b = Block(h);
    // Location 0 never counts as the goal, even if no goal has been set and both values are 0.
    if (!b || !AllClues(*b) || nLocation != m_map.m_nGoalLocation || nLocation == 0) return FALSE;
    for (int i = 0; i < b->nItemCount && i < HERO_LIST_LENGTH; ++i)
        if (HeroItemCount(h, b->anItems[i]) == 0) return FALSE;
    // The goal is open only while neither hero holds ITEM_ULVO.
    return HeroItemCount(h, ITEM_ULVO) == 0 && HeroItemCount(Other(h), ITEM_ULVO) == 0;
}

// With bCommit FALSE this only asks; with TRUE the game is also entered among the recent ones. A
// game found in the first three entries is refused, and a 0 ends the list.
BOOL CBoardRules::CanPlayGame(CHero* h, int nCode, BOOL bCommit) {
    CHeroBlock* b = Block(h);
    const MiniGameEntry* game = GetMiniGame(nCode);
    if (!b || !game || nCode < GAME_CODE_FIRST || nCode > GAME_CODE_LAST) return FALSE;
    for (int i = 0; i < 3 && i < HERO_RECENT_GAMES && b->anRecentGames[i]; ++i)
        if (b->anRecentGames[i] == nCode) return FALSE;
    if (bCommit) {
        // The last place first: an entry further back moves to the front.
        int at = HERO_RECENT_GAMES - 1;
        for (int i = 0; i < HERO_RECENT_GAMES && b->anRecentGames[i]; ++i)
            if (b->anRecentGames[i] == nCode) at = i;
        // Moves the entries before the found place back by one. With 111, 112, 113, 114 in the
        // list, playing 114 gives 114, 111, 112, 113; a new code in a full list pushes out the
        // last.
        for (int i = at; i > 0; --i) b->anRecentGames[i] = b->anRecentGames[i - 1];
        b->anRecentGames[0] = int16_t(nCode);
    }
    if (game->nRewardKind == REWARD_ITEM) {
        // The prize comes from the two shops, so with both empty there is nothing to win.
        const int n = (b->pStore ? b->pStore->GetItemCount() : 0) + (b->pBlackMarket ? b->pBlackMarket->GetItemCount() : 0);
        if (n == 0) return FALSE;
    }
    // Only the first clue list matters here, because ScoreMiniGame awards clues from list 0.
    if (game->nRewardKind == REWARD_CLUE && ListComplete(b->nCluesGiven, b->nClueCount)) return FALSE;
    if (nCode == 134 && Crowns(h) <= 0) return FALSE;
    // Asked only for a person; a computer hero may take this game on any display.
    if (nCode == 115 && !h->bComputer && !Hooks().HasPalette()) {
        Hooks().Notice("To play Sweepling,", "your display must be", "set to 256 colors.");
        return FALSE;
    }
    return TRUE;
}

BOOL CBoardRules::CanUseClueGiver(CHero* h, int nLocation, BOOL bCommit) {
    const LocationEntry* loc = FindLocation(nLocation);
    CHeroBlock* b = Block(h);
    if (!loc || !b || loc->nKind != LOCKIND_CLUE_GIVER) return FALSE;
    // ExplainRefusal reads this flag afterwards. Clearing it before the search keeps a giver who
    // is not on the list from being explained as a lack of crowns.
    m_map.m_bNeedsMoreCrowns = FALSE;
    int at = -1;
    for (int i = 0; i < HERO_LIST_LENGTH && b->anPendingGivers[i] && at < 0; ++i)
        if (b->anPendingGivers[i] == nLocation) at = i;
    if (at < 0) return FALSE;
    // The price is only compared here; no crowns are taken.
    if (Crowns(h) < loc->nArgument) {
        m_map.m_bNeedsMoreCrowns = TRUE;
        return FALSE;
    }
    if (bCommit) {
        // Closes the gap and puts a 0 in the last place, since the search above stops at the first
        // 0.
        for (int i = at; i + 1 < HERO_LIST_LENGTH; ++i) b->anPendingGivers[i] = b->anPendingGivers[i + 1];
        b->anPendingGivers[HERO_LIST_LENGTH - 1] = 0;
    }
    return TRUE;
}

// Tells whether the location can be used and, through pAction, as what; pAction is 0 on every
// refusal. Without bCommit nothing is paid or used up, and the travel places below answer FALSE.
BOOL CBoardRules::CanUseLocation(CHero* h, int nLocation, int* pAction, BOOL bCommit) {
    const LocationEntry* loc = FindLocation(nLocation);
    CHeroBlock* b = Block(h);
    if (pAction) *pAction = 0;
    if (!loc || !b) return FALSE;
    int action = loc->nKind;
    BOOL ok = FALSE;
    int narration = 0;
    const BOOL person = !h->bComputer;
    // The goal comes before the location's usual kind, so a hero who is ready is not sent into the
    // game or shop there.
    if (ReadyForGoal(h, nLocation)) {
        action = LOCKIND_GOAL;
        ok = TRUE;
    } else if (action >= LOCKIND_GAME_FIRST && action <= LOCKIND_GAME_LAST) {
        ok = CanPlayGame(h, action, bCommit);
    } else {
        switch (action) {
            case LOCKIND_CASTLE: ok = HeroItemCount(h, ITEM_ULVO) > 0; break;
            case LOCKIND_CLUE_GIVER: ok = CanUseClueGiver(h, nLocation, bCommit); break;
            case LOCKIND_GENERAL_STORE:
            case LOCKIND_BLACK_MARKET: {
                CInventory* shop = action == LOCKIND_GENERAL_STORE ? b->pStore : b->pBlackMarket;
                ok = shop && shop->GetItemCount() > 0;
                // A computer hero enters a shop only when his clues name an item he still lacks.
                if (ok && h->bComputer) ok = Wish(h) != 0;
                break;
            }
            case LOCKIND_PAWN_SHOP: ok = TRUE; break;
            case LOCKIND_BOAT1:
            case LOCKIND_BOAT2:
            case LOCKIND_BOAT3:
                if (person && bCommit) {
                    // The count is read before it goes up, so the chance grows from 33 to 66 to 99
                    // over failed tries; a success sets it back to 0.
                    const int tries = b->nFerryTries;
                    ++b->nFerryTries;
                    ok = RandomChance(tries * 33 + 33);
                    if (ok) {
                        b->nTravel = int16_t(action);
                        b->nFerryTries = 0;
                        narration = 815 + std::rand() % 4;
                    }
                }
                break;
            case LOCKIND_SKY1:
            case LOCKIND_SKY2:
                // The fare is taken at once on commit, so the crowns are checked in the same
                // condition.
                if (person && bCommit && Crowns(h) >= loc->nArgument) {
                    ok = TRUE;
                    if (b->pBackpack) b->pBackpack->DiscardItemQuantity(ITEM_MONEY, loc->nArgument);
                    b->nTravel = int16_t(action);
                    narration = Pair(h, 804, 805);
                }
                break;
            case LOCKIND_MINING_CAR:
                if (person && bCommit) {
                    ok = TRUE;
                    b->nTravel = int16_t(action);
                    narration = Pair(h, 806, 807);
                }
                break;
            case LOCKIND_OASIS:
                // Unlike the other travel places, this one also works for a computer hero.
                if (bCommit) {
                    ok = TRUE;
                    b->nTravel = int16_t(action);
                    narration = Pair(h, 798, 799);
                }
                break;
            case LOCKIND_SECRET1:
            case LOCKIND_SECRET2:
                if (person && bCommit) {
                    ok = TRUE;
                    b->nTravel = int16_t(action);
                }
                break;
            default: break;
        }
    }
    if (narration) Hooks().Narrate(narration);
    if (pAction) *pAction = ok ? action : 0;
    return ok;
}

// Speaks a narration chosen by kind and location, then may add a notice about clues or crowns. For
// a clue giver it depends on the flag left by CanUseClueGiver, so it should follow that call
// directly.
void CBoardRules::ExplainRefusal(CHero* h, int nKind, int nLocation) {
    CHeroBlock* b = Block(h);
    if (!b) return;
    int n = 0;
    if (nKind >= LOCKIND_GAME_FIRST && nKind <= LOCKIND_GAME_LAST) {
        switch (nLocation) {
            case 301: case 302: case 306: case 308: case 312: case 320: n = Pair(h, 777, 778); break;
            case 303: case 305: case 309: case 315: case 319: case 329: case 331: case 332: n = Pair(h, 771, 772); break;
            case 311: n = 779; break;
            case 314: case 317: case 333: n = Pair(h, 773, 774); break;
            case 323: n = Pair(h, 775, 776); break;
            default: break;
        }
    } else if (nKind == LOCKIND_GOAL) {
        // Once either hero holds ITEM_ULVO the location no longer matters and one common text is
        // used.
        if (HeroItemCount(h, ITEM_ULVO) > 0 || HeroItemCount(Other(h), ITEM_ULVO) > 0) {
            n = Pair(h, 777, 778);
        } else {
            switch (nLocation) {
                case 307: n = 831; break;
                case 318: n = 838; break;
                case 322: n = 833; break;
                case 327: n = Pair(h, 835, 836); break;
                case 335: n = 829; break;
                case 337: n = 827; break;
                default: break;
            }
        }
    } else if (nKind == LOCKIND_CLUE_GIVER) {
        // Decides between two texts for each giver: too few crowns, or no clue waiting here.
        const BOOL more = m_map.m_bNeedsMoreCrowns;
        switch (nLocation) {
            case 313: n = more ? Pair(h, 794, 795) : 819; break;
            case 321: n = more ? Pair(h, 792, 793) : 825; break;
            case 328: n = more ? Pair(h, 790, 791) : 821; break;
            case 338: n = more ? Pair(h, 788, 789) : 823; break;
            default: break;
        }
    } else if (nKind >= LOCKIND_GENERAL_STORE && nKind <= LOCKIND_PAWN_SHOP) {
        n = Pair(h, 771, 772);
    } else if (nKind >= LOCKIND_BOAT1 && nKind <= LOCKIND_BOAT1_UPSTREAM) {
        // Being refused by the boat costs the hero the rest of his moves.
        h->nMovesLeft = 0;
        const int r = std::rand() % 6;
        // A draw of 0 takes the pair 813 and 814, while 1 to 5 give 808 to 812.
        n = r == 0 ? Pair(h, 813, 814) : 807 + r;
    } else if (nKind == LOCKIND_SKY1 || nKind == LOCKIND_SKY2) {
        n = Pair(h, 802, 803);
    }
    if (n) Hooks().Narrate(n);

    char line[40];
    const MiniGameEntry* game = nKind >= LOCKIND_GAME_FIRST && nKind <= LOCKIND_GAME_LAST ? GetMiniGame(nKind) : nullptr;
    if (game && game->nRewardKind == REWARD_CLUE) {
        // Tested before the single list, because AllClues includes it and the second message would
        // otherwise hide the first.
        if (AllClues(*b)) {
            std::snprintf(line, sizeof line, "%s has all the", HeroName(h));
            Hooks().Notice(line, "clues he needs!", nullptr);
        } else if (ListComplete(b->nCluesGiven, b->nClueCount)) {
            std::snprintf(line, sizeof line, "Review %s's clues", HeroName(h));
            Hooks().Notice(line, "for what to do next.", nullptr);
        }
    } else if (nKind == LOCKIND_CLUE_GIVER) {
        const LocationEntry* loc = FindLocation(nLocation);
        if (m_map.m_bNeedsMoreCrowns && loc) {
            // Names the shortfall: a price of 30 with 12 crowns in hand reads as 18 more.
            std::snprintf(line, sizeof line, "%s needs %d more", HeroName(h), int(loc->nArgument - Crowns(h)));
            Hooks().Notice(line, "crowns for the clue.", nullptr);
        } else if (AllClues(*b)) {
            std::snprintf(line, sizeof line, "%s has all the", HeroName(h));
            Hooks().Notice(line, "clues he needs!", nullptr);
        }
    }
}

// ---- the computer hero's shopping -------------------------------------------------------

int CBoardRules::Wish(const CHero* h) const {
    // Goes through the clues already given, the hero's own list before the givers' list, and
    // returns the first item he does not hold. Clues still to come are not looked at; 0 means
    // there is nothing to buy.
    const CHeroBlock* b = Block(h);
    if (!b) return 0;
    const int hero = h->bFirst ? 0 : 1;
    for (int list = 0; list < 2; ++list) {
        const int given = list == 0 ? b->nCluesGiven : b->nGiverCluesGiven;
        const int16_t* rows = list == 0 ? b->anClues : b->anGiverClues;
        for (int i = 0; i < given && i < HERO_LIST_LENGTH; ++i) {
            const ObjectiveEntry* o = GetObjective(hero, rows[i]);
            // The item must have an entry, since ItemPrice would otherwise report it as costing 0.
            if (o && o->nType == OBJ_ITEM && GetItemInfo(o->nValue) && HeroItemCount(h, o->nValue) == 0)
                return o->nValue;
        }
    }
    return 0;
}

void CBoardRules::ComputerShop(CHero* h, CInventory* pShop) {
    CHeroBlock* b = Block(h);
    if (!b || !pShop || !b->pBackpack) return;
    // The wish he buys when his crowns cover it, the exact sum included: the
    // plan that sent him here counted it affordable so. Anything else only
    // when he keeps some crowns.
    auto buy = [&](CItem* item, BOOL bWish) {
        const int price = ItemPrice(item->GetId());
        // At a price of 20 a wish is bought with exactly 20 crowns, but any other item needs at
        // least 21.
        if (bWish ? Crowns(h) < price : Crowns(h) <= price) return FALSE;
        b->pBackpack->DiscardItemQuantity(ITEM_MONEY, price);
        // Taken out of the shop before it enters the backpack, so the item never stands in two
        // inventories.
        pShop->RemoveItem(item);
        b->pBackpack->AddItem(item);
        return TRUE;
    };
    // A wish bought ends the visit. If the shop lacks it or it costs too much, control falls
    // through to the chance purchase below.
    if (const int wish = Wish(h))
        if (CItem* item = pShop->FindItem(wish))
            if (buy(item, TRUE)) return;
    // About every second time he also considers the first item on the shelf.
    if (std::rand() & 1)
        if (CItem* first = pShop->GetFirstItem()) buy(first, FALSE);
}

void CBoardRules::ComputerPawn(CHero* h) {
    CHeroBlock* b = Block(h);
    if (!b || !b->pBackpack) return;
    for (CItem* item = b->pBackpack->GetFirstItem(); item;) {
        // Read before the item is moved or deleted, as its link no longer leads through the
        // backpack after that.
        CItem* next = item->GetNext();
        if (Sellable(*b, item->GetId())) {
            // Must be read before the item is handed over, because it may be deleted below.
            const int price = ItemPrice(item->GetId());
            b->pBackpack->RemoveItem(item);
            CInventory* to = RandomChance(50) ? b->pStore : b->pBlackMarket;
            // When the drawn shop does not exist the other one takes the item; with neither, the
            // item is deleted, since no inventory owns it any more.
            if (!to) to = b->pStore ? b->pStore : b->pBlackMarket;
            if (to)
                to->AddItem(item);
            else
                delete item;
            // He receives the full list price, the same sum ComputerShop would pay for the item.
            b->pBackpack->AddItemQuantity(ITEM_MONEY, price);
        }
        item = next;
    }
}

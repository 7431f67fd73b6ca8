// The board game's rules: a new game's objectives, taking up the record
// when the board is loaded again, judging mini-game results and handing out
// the rewards, what each location gives a hero, and the computer player's
// choice of where to go.
//
// They work on the map data, its hero list and its game record, and reach
// the player only through CRulesHooks (narrations, notices, the notebook),
// so the tests drive them without windows.
#pragma once

#include <cstdint>

#include "board/gtldata.h"
#include "board/hero.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"

class CRandom;

// What the rules show and play. The defaults do nothing (a test may
// record the calls).
class CRulesHooks {
public:
    virtual ~CRulesHooks() = default;
    // Narration 700..839 from the data tree, queued behind the waves playing.
    virtual void Narrate(int nNumber) { (void)nNumber; }
    // Another wave of the data tree (".\\sound\\rsc1.wav" ...), queued.
    virtual void PlayWave(const char* pszFile) { (void)pszFile; }
    // The wide notice with "&OK"; any line may be null.
    virtual void Notice(const char* pszLine1, const char* pszLine2, const char* pszLine3) {
        (void)pszLine1, (void)pszLine2, (void)pszLine3;
    }
    // The items-gained notice.
    virtual void ItemNotice(const CItem* pItem, BOOL bFirstHero, int32_t lQuantity) {
        (void)pItem, (void)bFirstHero, (void)lQuantity;
    }
    // A person's notebook, opened on the note of objective row nRow.
    virtual void ShowClue(CHero* pHero, int nRow) { (void)pHero, (void)nRow; }
    // The display has a palette (256 colours).
    virtual BOOL HasPalette() { return TRUE; }
};

// The rules' random source, seeded from the time at its first use (a test
// marks it seeded and calls srand).
CRandom& RulesRandom();

// An item a hero may pawn: anything but the crowns, the logs, the goal
// items and what he must bring.
BOOL Sellable(const CHeroBlock& block, int nId);
// The item's price in crowns, 0 when it is not sold.
int ItemPrice(int nId);

// One entry of the planning buffer: a location code 300..348.
struct CPlanEntry {
    int16_t nCode = 0;
    int16_t nNode = -1;   // -1: no node bears it
    int16_t nAction = 0;  // what the location gives now (a game: its reward kind); 0 none
    int16_t nWeight = 0;
    int16_t nDistance = 0;
    int16_t nScore = 0;
};

constexpr int PLAN_ENTRIES = LOCATION_NONE - LOCATION_FIRST + 1;

struct CHeroPlan {
    int nChosen = -1;  // index of the chosen entry, -1 none
    int anCandidates[3] = {};  // the three best entries, best first
    int nMissing = 0;
    int16_t anMissing[HERO_LIST_LENGTH] = {};
    CPlanEntry entries[PLAN_ENTRIES];
};

class CBoardRules {
public:
    explicit CBoardRules(CGtlData& map, CRulesHooks* pHooks = nullptr);

    CGameRecord* Record() const { return m_map.m_pGameRecord; }
    // The hero's block in the record (null without a record).
    CHeroBlock* Block(const CHero* pHero) const;
    // The hero named "Tosk" (first) or "Fenk".
    CHero* FindHero(BOOL bFirst) const;
    CHero* Other(const CHero* pHero) const;
    // The location code of the hero's node, 0 when none.
    int LocationOf(const CHero* pHero) const;
    int32_t Crowns(const CHero* pHero) const { return HeroItemCount(pHero, ITEM_MONEY); }

    // ---- a new game
    // Each hero's objectives and the common goal: 0, 100 when a table cannot
    // supply them, 101 when the second hero lacks the first's goal.
    int SetUpNewGame(CRandom& random);

    // ---- the record at every load
    // 0, or 1 without a record or the pair of heroes.
    int TakeUpRecord();

    // ---- results and rewards
    // 0, or 1 for a code outside the game table. Without info the result is
    // drawn (a computer hero's game).
    int ScoreMiniGame(CHero* pHero, int nCode, const GameInfo* pInfo);
    void AwardCrowns(CHero* pHero, int32_t lCrowns);
    void AwardItem(CHero* pHero);
    // 0; 100 / 101 when the clue / clue-giver list is given out; 102 when
    // the row is missing.
    int AwardClue(CHero* pHero, int nList);
    void TakeGoalItems(CHero* pHero);

    // ---- locations
    BOOL CanUseLocation(CHero* pHero, int nLocation, int* pAction, BOOL bCommit);
    BOOL CanPlayGame(CHero* pHero, int nCode, BOOL bCommit);
    BOOL CanUseClueGiver(CHero* pHero, int nLocation, BOOL bCommit);
    BOOL ReadyForGoal(const CHero* pHero, int nLocation) const;
    int32_t HeroItemCount(const CHero* pHero, int nId) const;
    // The narration and notices after a refusal.
    void ExplainRefusal(CHero* pHero, int nKind, int nLocation);

    // ---- the computer hero at a shop or the pawn shop
    void ComputerShop(CHero* pHero, CInventory* pShop);
    void ComputerPawn(CHero* pHero);

    // ---- the computer player
    // Sets the hero's target; 0, or 100 when the buffer cannot be made.
    int ChooseBestMove(CHero* pHero);
    // Where a computer hero heads now: the Castle with the goal items, the
    // first hero's node (347) to challenge him when he holds them and this
    // is the second hero, else the choice above; 0 none.
    int ComputerTarget(CHero* pHero);
    // The first item a given clue names that his backpack lacks (the clue
    // list, then the clue-giver list); 0 none.
    int Wish(const CHero* pHero) const;

private:
    // Both lists complete.
    BOOL AllClues(const CHeroBlock& b) const;
    BOOL NeedsCrowns(const CHero* pHero, int nWish) const;
    void SurveyPlan(CHero* pHero, CHeroPlan& plan);
    void ScorePlan(CHero* pHero, CHeroPlan& plan);
    CRulesHooks& Hooks() { return m_pHooks ? *m_pHooks : m_none; }

    CGtlData& m_map;
    CRulesHooks* m_pHooks;
    CRulesHooks m_none;
};

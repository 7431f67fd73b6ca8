// A new game's objectives: each hero's clue list, clue-giver list and the
// items he must bring, and the goal location both heroes share.
#include <strings.h>

#include "board/rules.h"
#include "randhelp.h"
#include "records/boardtables.h"

CRandom& RulesRandom() {
    static CRandom random;
    return random;
}

CBoardRules::CBoardRules(CGtlData& map, CRulesHooks* pHooks) : m_map(map), m_pHooks(pHooks) {}

// Null without a record or a hero, so the result of FindHero can be passed in untested.
CHeroBlock* CBoardRules::Block(const CHero* h) const {
    CGameRecord* r = Record();
    return r && h ? &r->heroes[h->bFirst ? 0 : 1] : nullptr;
}

// The hero is found by name, but Block picks his block by bFirst, so name and flag must agree.
CHero* CBoardRules::FindHero(BOOL bFirst) const {
    for (CHero* h = m_map.m_pHeroes; h; h = h->pNext)
        if (strcasecmp(h->szName, bFirst ? "Tosk" : "Fenk") == 0) return h;
    return nullptr;
}

CHero* CBoardRules::Other(const CHero* h) const {
    for (CHero* o = m_map.m_pHeroes; o; o = o->pNext)
        if (o != h) return o;
    return nullptr;
}

// 0 stands for a missing hero, a map without nodes and a node index out of range.
int CBoardRules::LocationOf(const CHero* h) const {
    if (!h || !m_map.m_pNodes || h->nNode < 0 || h->nNode >= m_map.m_nNodes) return 0;
    return m_map.m_pNodes[h->nNode].nLocation;
}

// Draws each hero's items, the shared goal and the clue lists into his block. 0 on success; 100
// when the game length, the objectives or the work memory do not suffice; 101 when the second hero
// has no row for the goal.
int CBoardRules::SetUpNewGame(CRandom& random) {
    CGameRecord* r = Record();
    int length = GAMELENGTH_LONG;
    if (r) length = r->nGameLength == 0 ? GAMELENGTH_SHORT : r->nGameLength == 1 ? GAMELENGTH_MEDIUM : GAMELENGTH_LONG;
    const GameLengthEntry* row = GameLengthTable;
    while (row->nCode && row->nCode != length) ++row;
    if (!row->nCode) return 100;
    const int a = row->nItems, b = row->nClues;
    // Items and goal take a + 1 clues; the rest of b come from clue-givers. With a = 3 and b = 6
    // that leaves 2 givers.
    const int givers = b - a - 1 > 0 ? b - a - 1 : 0;
    if (a + 1 > HERO_LIST_LENGTH || givers > HERO_LIST_LENGTH) return 100;

    int goal = 0;
    // The first hero must come first: his pass draws the goal that the second hero's pass looks
    // up.
    for (int first = 1; first >= 0; --first) {
        CHero* h = FindHero(first);
        CHeroBlock* pb = Block(h);
        if (!h || !pb) continue;
        CHeroBlock& hb = *pb;
        hb.nCluesGiven = 0;
        hb.nClueCount = int16_t(a + 1);
        hb.nGiverCluesGiven = 0;
        hb.nGiverClueCount = int16_t(givers);
        hb.nItemCount = int16_t(a);
        hb.nCrownsNeeded = 0;
        if (r && r->bTakeUp) {
            h->nMovesLeft = hb.nMovesLeft;
            h->nTurns = hb.nTurns;
        }
        h->bComputer = hb.bComputer != 0;

        const int hero = first ? 0 : 1;
        int16_t items[OBJECTIVE_ROWS], locations[OBJECTIVE_ROWS], giverRows[OBJECTIVE_ROWS];
        int nItems = 0, nLocations = 0, nHerrings = 0, nGivers = 0;
        // The arrays collect row numbers, not values. A row adds at most one entry to each, so
        // OBJECTIVE_ROWS entries are enough.
        for (int k = 0; k < OBJECTIVE_ROWS; ++k) {
            const ObjectiveEntry* o = GetObjective(hero, k);
            if (!o) break;
            if (o->nType == OBJ_ITEM && o->nValue != ITEM_RED_HERRING) items[nItems++] = int16_t(k);
            if (o->nType == OBJ_RED_HERRING) ++nHerrings;
            // A location without a node on this map cannot become the goal.
            if (o->nType == OBJ_LOCATION && o->nValue != LOCATION_NONE && m_map.FindLocationNode(o->nValue))
                locations[nLocations++] = int16_t(k);
            if (o->nType == OBJ_CLUE_GIVER && o->nValue != LOCATION_NONE) giverRows[nGivers++] = int16_t(k);
        }
        if (nItems < a || nLocations < 1 || nHerrings < 1 || nGivers < givers) return 100;

        // Only the first a entries are drawn and used from here on; the others stay as they were.
        if (random.ShuffleArray(items, nItems, a)) return 100;
        // anItems takes the objectives' values, whereas anClues and anGiverClues below take row
        // numbers.
        for (int i = 0; i < a; ++i) hb.anItems[i] = GetObjective(hero, items[i])->nValue;

        int goalRow = -1;
        if (first) {
            goalRow = locations[random.RandomInRange(0, nLocations - 1)];
            goal = GetObjective(hero, goalRow)->nValue;
            m_map.m_nGoalLocation = int16_t(goal);
            if (r) r->nGoalLocation = int16_t(goal);
        } else {
            // The same goal may stand in another row of this hero's objectives, so it is searched
            // by value.
            for (int i = 0; i < nLocations && goalRow < 0; ++i)
                if (GetObjective(hero, locations[i])->nValue == goal) goalRow = locations[i];
            if (goalRow < 0) return 101;
        }

        int16_t work[HERO_LIST_LENGTH];
        for (int i = 0; i < a; ++i) work[i] = items[i];
        work[a] = int16_t(goalRow);
        if (random.ShuffleArray(work, a + 1, a + 1)) return 100;
        if (givers > 0) {
            if (random.ShuffleArray(giverRows, nGivers, givers)) return 100;
            // Each giver's row takes the place of a clue, which moves to the giver list. With a =
            // 3 and 2 givers, the hero keeps 2 of his 4 clues, gets 2 giver rows, and the other 2
            // clues wait in anGiverClues.
            for (int i = 0; i < givers; ++i) {
                hb.anGiverClues[i] = work[i];
                work[i] = giverRows[i];
            }
        }
        // The giver rows now stand at the front; without a second shuffle they would always be the
        // first clues.
        if (random.ShuffleArray(work, a + 1, a + 1)) return 100;
        for (int i = 0; i <= a; ++i) hb.anClues[i] = work[i];
        hb.anPendingGivers[0] = 0;
    }
    return 0;
}

// The two-hero challenge: the board game posts 136 when a hero reaches the
// other one holding Ulvo and Zeth, and every result code after that passes
// through here until the challenge is over. One hero picks a mini-game, both
// play it (a computer hero's result is drawn), and the challenger takes the
// goal items and a turn only by scoring higher.
#include <cstdio>
#include <cstdlib>

#include "gamelib/gameutil.h"
#include "records/scorescale.h"
#include "shell.h"
#include "widenotice.h"

namespace {

constexpr int kFinished = 11;  // any step from 5 on ends the challenge with the next code
constexpr int kGoalItems[2] = {220, 221};
constexpr int kVideoPoker = 134;

CGameRecord* record() { return g_shell.pGameRecord; }
GameInfo& info() { return g_shell.pGameRecord->gameInfo; }

// The heroes by their index: 0 Tosk, 1 Fenk.
int challenger() { return g_shell.nChallengeChallenger; }
int defender() { return 1 - challenger(); }
const char* name(int hero) { return hero == 0 ? "Tosk" : "Fenk"; }
bool computer(int hero) { return record()->heroes[hero].bComputer != 0; }

void notice(const char* a, const char* b, const char* c) {
    CWideNoticeDialog dialog(ShellMainWindow(), g_shell.pPalette, "&OK", a, b, c);
    dialog.DoModal();
}

// "Tosk Challenges;" and its like.
const char* challenges(bool semicolon) {
    static char text[32];
    std::snprintf(text, sizeof text, "%s Challenges%s", name(challenger()), semicolon ? ";" : "");
    return text;
}

// A game the computer picks: a table row that has a library.
int computer_choice() {
    for (int tries = 0; tries < 1000; ++tries) {
        const MiniGameEntry& row = MiniGameTable[std::rand() % 26];
        if (row.pszLibrary) return row.nCode;
    }
    for (int r = 0; r < 26; ++r)
        if (MiniGameTable[r].pszLibrary) return MiniGameTable[r].nCode;
    return 0;
}

// The weight of a drawn result: 1..19, 10 the likeliest (1 once, 2 twice,
// ... 10 ten times, then 11 nine times down to 19 once).
int weight_of(int r) {
    static int table[100];
    if (table[0] == 0) {
        int k = 0;
        for (int w = 1; w <= 19; ++w)
            for (int i = 0; i < (w <= 10 ? w : 20 - w); ++i) table[k++] = w;
    }
    return table[r];
}

int32_t between(int32_t lo, int32_t hi, int w) { return lo + ((hi - lo) * 10 / 19 * w) / 10; }

// Plays the game the player can't: its raw result drawn by the game's rule.
void simulate_result() {
    GameInfo& gi = info();
    const int s = gi.nSkill;
    const bool skilled = s >= 0 && s <= 2;
    const int w = weight_of(std::rand() % 100);
    struct Range {
        int code;
        int32_t lo[3], hi[3];
    };
    static const Range kRanges[] = {
        {113, {56, 52, 48}, {62, 62, 62}},       {115, {8, 6, 4}, {40, 30, 20}},
        {116, {24, 20, 16}, {48, 48, 48}},       {117, {30, 30, 30}, {45, 45, 45}},
        {120, {6, 5, 4}, {18, 16, 14}},          {121, {24, 20, 16}, {44, 40, 36}},
        {124, {0, 0, 0}, {10, 12, 14}},          {125, {300, 600, 900}, {3000, 6000, 9000}},
        {132, {10, 10, 10}, {60, 50, 40}},       {134, {0, 0, 0}, {150, 150, 150}},
        {135, {6, 5, 4}, {12, 11, 10}},
    };
    const int game = g_shell.nChallengeGame;
    switch (game) {
    case 111: case 112: case 114: case 122: case 123: case 128: {
        static const int kChance[3] = {80, 60, 40};
        if (skilled) gi.lResult = RandomChance(kChance[s]) ? 1 : 0;
        return;
    }
    case 119: {
        static const int kChance[3] = {20, 15, 10}, kScore[3] = {21, 37, 53};
        if (skilled && RandomChance(kChance[s])) gi.lResult = kScore[s];
        return;
    }
    case 126: {
        int r = std::rand() % 100;
        gi.lResult = r < 5 ? 25 : r < 13 ? 10 : r < 25 ? 5 : r < 40 ? 4 : 1;
        return;
    }
    case 116: {
        static const int kChance[3] = {30, 25, 20};
        if (skilled && RandomChance(kChance[s])) {
            gi.lResult = 100;
            return;
        }
        break;
    }
    default: break;
    }
    for (const Range& r : kRanges) {
        if (r.code != game) continue;
        // Two games play alike at every skill.
        const bool any_skill = game == 117 || game == kVideoPoker;
        if (!skilled && !any_skill) return;
        const int k = skilled ? s : 0;
        gi.lResult = between(r.lo[k], r.hi[k], w);
        // Video poker is scored by the crowns held at the end.
        if (game == kVideoPoker) gi.lMoney = gi.lResult;
        return;
    }
}

// The scaled score of the game just played, shown to the player.
int32_t challenge_score() {
    const GameInfo& gi = info();
    int32_t score = ScaleScore(SCORE_CHALLENGE, g_shell.nChallengeGame, gi.lResult, gi.lMoney, gi.nSkill);
    char line[32];
    std::snprintf(line, sizeof line, g_shell.nChallengeGame == kVideoPoker ? "%li" : "%li / 100", (long)score);
    notice(gi.bFirstHero ? "Tosk's Score :" : "Fenk's Score :", " ", line);
    return score;
}

void no_moves_left() {
    for (CHeroBlock& h : record()->heroes) h.nMovesLeft = 0;
}

// The defender's goal items go to the challenger, with the turn after this one.
void hand_over_goal_items() {
    CHeroBlock& from = record()->heroes[defender()];
    CHeroBlock& to = record()->heroes[challenger()];
    for (int id : kGoalItems) {
        CItem* item = from.pBackpack ? from.pBackpack->FindItem(id) : nullptr;
        if (!item) continue;
        from.pBackpack->RemoveItem(item);
        if (to.pBackpack)
            to.pBackpack->AddItem(item);
        else
            delete item;
    }
    to.bHasGoalItems = 1;
    from.bHasGoalItems = 0;
    from.bMyTurn = 1;
    to.bMyTurn = 0;
}

int step_two(int nCode);
int step_three(int nCode);
int step_four(int nCode);

int step_one(int nCode) {
    const int chooser = defender();
    char line[32];
    std::snprintf(line, sizeof line, "%s chooses", name(chooser));
    notice(challenges(true), line, "the game.");
    g_shell.nChallengeState = 2;
    if (computer(chooser)) {
        int game = computer_choice();
        const MiniGameEntry* row = GetMiniGame(game);
        std::snprintf(line, sizeof line, "%s chooses :", name(chooser));
        notice(line, " ", row && row->pszTitle ? row->pszTitle : "");
        return step_two(game);
    }
    return nCode;  // the zoom map picks the game
}

int step_two(int nCode) {
    // Only a game that can be played is the challenge's game; anything else
    // ends the challenge and goes on as it would without one.
    const MiniGameEntry* game = GetMiniGame(nCode);
    if (nCode == GAME_CODE_CHALLENGE || !game || !game->pszLibrary) {
        g_shell.nChallengeState = 0;
        g_shell.nChallengeGame = 0;
        return nCode;
    }
    info().lMoney = 50;
    char line[32];
    std::snprintf(line, sizeof line, "%s goes first.", name(challenger()));
    notice(challenges(true), " ", line);
    g_shell.nChallengeGame = (int16_t)nCode;
    g_shell.nChallengeState = 3;
    if (!computer(challenger())) return nCode;
    simulate_result();
    return step_three(nCode);
}

int step_three(int /*nCode*/) {
    int32_t score = challenge_score();
    if (score <= 0) {
        g_shell.lFirstScore = 0;
        char line[32];
        std::snprintf(line, sizeof line, "%s keeps", name(defender()));
        notice(challenges(false), line, "Ulvo and Zeth.");
        no_moves_left();
        g_shell.nChallengeState = kFinished;
        return 0;
    }
    g_shell.lFirstScore = score;
    char line[32];
    std::snprintf(line, sizeof line, "%s's turn.", name(defender()));
    notice(challenges(true), " ", line);
    GameInfo& gi = info();
    gi.bFirstHero = (int16_t)(gi.bFirstHero ? 0 : 1);
    gi.nSkill = record()->heroes[defender()].nSkill;
    gi.lMoney = 50;
    gi.lResult = 0;
    g_shell.nChallengeState = 4;
    if (!computer(defender())) return g_shell.nChallengeGame;
    simulate_result();
    return step_four(g_shell.nChallengeGame);
}

int step_four(int /*nCode*/) {
    int32_t score = challenge_score();
    char line[32];
    if (score >= g_shell.lFirstScore) {
        std::snprintf(line, sizeof line, "%s keeps", name(defender()));
        notice(challenges(true), line, "Ulvo and Zeth.");
    } else {
        std::snprintf(line, sizeof line, "%s has won Ulvo,", name(challenger()));
        notice(challenges(true), line, "Zeth and a turn.");
        hand_over_goal_items();
    }
    no_moves_left();
    g_shell.nChallengeState = 5;
    return 0;
}

}  // namespace

int ChallengeStep(int nCode) {
    if (g_shell.nChallengeState <= 0 || g_shell.nChallengeState >= 5 || !g_shell.pGameRecord) {
        g_shell.nChallengeState = 0;
        g_shell.nChallengeGame = 0;
        return nCode;
    }
    switch (g_shell.nChallengeState) {
    case 1:
        g_shell.nChallengeChallenger = (int16_t)(info().bFirstHero ? 0 : 1);
        return step_one(nCode);
    case 2: return step_two(nCode);
    case 3: return step_three(nCode);
    default: return step_four(nCode);
    }
}

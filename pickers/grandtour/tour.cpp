/*
 * Holds the rules of the tour apart from any window: scoring, turns, the choice of games, and the
 * tour and top-ten list as text in settings files. The state is in the caller's GrandTourRecord,
 * where bPlayingTosk decides whose flags, score and skill the functions work on. Between games the
 * order matters: TakeTourScore credits the hero who played, PassTurn changes the turn,
 * ChooseNextGame picks and PrepareGameInfo fills the game's record. For the list, StartEntry
 * inserts a row in the caller's table and EntryChar edits its name in place until Enter.
 */
#include "tour.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/scorescale.h"
#include "win16/kernel.h"

namespace grandtour {

namespace {

// Selects the flags of the hero whose turn it is, so a change of bPlayingTosk also changes what
// counts as played. The flags are indexed like kTourGames.
int16_t* PlayedFlags(GrandTourRecord* p) { return p->bPlayingTosk ? p->abTGamePlayed : p->abFGamePlayed; }
const int16_t* PlayedFlags(const GrandTourRecord& r) { return r.bPlayingTosk ? r.abTGamePlayed : r.abFGamePlayed; }

// Turns a table index into a game code. With bCommit the game counts as played from this moment,
// before it has been started; without it the record is left alone, which lets the panel preview
// the next game.
int16_t Pick(GrandTourRecord* p, int nIndex, bool bCommit) {
    int16_t nCode = kTourGames[nIndex].nCode;
    if (bCommit) {
        PlayedFlags(p)[nIndex] = 1;
        (p->bPlayingTosk ? p->nToskLastGame : p->nFenkLastGame) = nCode;
    }
    return nCode;
}

void WriteInt(const char* pszKey, int nValue, const char* pszSection, const char* pszFile) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%i", nValue);
    WritePrivateProfileString(pszSection, pszKey, buf, pszFile);
}

int ReadInt(const char* pszKey, int nDefault, const char* pszSection, const char* pszFile) {
    // The cast to 16 bits brings back the sign of a value that the call returns as unsigned: a
    // stored -1 comes back as -1 and not as a large positive number.
    return (int)(int16_t)GetPrivateProfileInt(pszSection, pszKey, nDefault, pszFile);
}

// A value out of range becomes the default, not the nearest limit: Bounded(7, -1, 2, 0) is 0, not
// 2.
int Bounded(int nValue, int nLow, int nHigh, int nDefault) {
    return nValue < nLow || nValue > nHigh ? nDefault : nValue;
}

}  // namespace

int TourIndex(int nCode) {
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i)
        if (kTourGames[i].nCode == nCode) return i;
    return -1;
}

const char* TourTitle(int nCode) {
    int i = TourIndex(nCode);
    return i < 0 ? nullptr : kTourGames[i].pszTitle;
}

void TakeTourScore(GrandTourRecord* p) {
    const GameInfo& gi = p->gameInfo;
    // A code outside the table, such as the 0 of a tour with no game played yet, scores nothing.
    // The last score is replaced and the total grows: with a total of 120 and a result worth 35,
    // they become 35 and 155.
    int32_t s = TourIndex(p->nCurrGameCode) < 0
                    ? 0
                    : ScaleScore(SCORE_GRAND_TOUR, p->nCurrGameCode, gi.lResult, gi.lMoney, gi.nSkill);
    if (p->bPlayingTosk) {
        p->nToskLastScore = (int16_t)s;
        p->nToskScore = (int16_t)(p->nToskScore + s);
    } else {
        p->nFenkLastScore = (int16_t)s;
        p->nFenkScore = (int16_t)(p->nFenkScore + s);
    }
}

// A hero with skill -1 is left out and his flags are ignored. One unplayed game of either playing
// hero is enough to keep the tour going.
bool TourUnfinished(const GrandTourRecord& r) {
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i)
        if ((r.nToskSkillLevel != -1 && r.abTGamePlayed[i] == 0) || (r.nFenkSkillLevel != -1 && r.abFGamePlayed[i] == 0))
            return true;
    return false;
}

int GamesPlayed(const GrandTourRecord& r) {
    const int16_t* played = PlayedFlags(r);
    int n = 0;
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i)
        if (played[i]) ++n;
    return n;
}

// Returns the code of the next game for the hero in turn, or -1 if none is left or the order is
// unknown. A null pfnRand means rand.
int16_t ChooseNextGame(GrandTourRecord* p, bool bCommit, int (*pfnRand)()) {
    if (!pfnRand) pfnRand = rand;
    const int16_t* played = PlayedFlags(p);
    switch (p->nGameSelection) {
    case ORDER_ALPHABETICAL:
        for (int i = 0; i < GRAND_TOUR_GAMES; ++i)
            if (!played[i]) return Pick(p, i, bCommit);
        return -1;
    case ORDER_GEOGRAPHICAL:
        // The entries are indices into kTourGames, not game codes, so they can be used on the
        // flags directly.
        for (int16_t i : kGeographicOrder)
            if (!played[i]) return Pick(p, i, bCommit);
        return -1;
    case ORDER_RANDOM: {
        // The second hero plays the game the first hero has just played. A
        // code that names no tour game (a hand-edited settings file) falls
        // through to a draw of his own.
        if (!p->bPlayingTosk && p->nToskSkillLevel != -1) {
            // The code is still that of Tosk's game, because PassTurn clears it only when the turn
            // is Tosk's.
            int i = TourIndex(p->nCurrGameCode);
            if (i >= 0) return Pick(p, i, bCommit);
        }
        bool bLeft = false;
        for (int i = 0; i < GRAND_TOUR_GAMES; ++i)
            if (!played[i]) bLeft = true;
        // The loop below ends only on an unplayed game, so without this check it would run for
        // ever once all were played.
        if (!bLeft) return -1;
        for (;;) {
            // Draws again until an unplayed game comes up. With eighteen games a draw of 40 gives
            // index 4; if that one has been played, the next draw decides.
            int i = pfnRand() % GRAND_TOUR_GAMES;
            if (!played[i]) return Pick(p, i, bCommit);
        }
    }
    default:
        return -1;
    }
}

// Hands the turn over only if the other hero is playing; a hero on his own keeps it.
void PassTurn(GrandTourRecord* p) {
    if (p->bPlayingTosk && p->nFenkSkillLevel != -1)
        p->bPlayingTosk = 0;
    else if (!p->bPlayingTosk && p->nToskSkillLevel != -1)
        p->bPlayingTosk = 1;
    // The code is kept when Fenk is next, since in random order he is given the game it names.
    if (p->bPlayingTosk) p->nCurrGameCode = 0;
}

namespace {

// The record's fields in the order of the section, with their defaults.
struct TourKey {
    const char* pszKey;
    int16_t GrandTourRecord::*pField;
    int16_t nDefault;
};

// SaveTour and RestoreTour both walk this table, so a field added here is written and read back
// with no other change. The strings are the keys in the file: renaming one makes older saves fall
// back to its default.
const TourKey kTourKeys[] = {
    {"bPlayingTosk", &GrandTourRecord::bPlayingTosk, 1},
    {"bPlayMusic", &GrandTourRecord::bPlayMusic, 1},
    {"bPlayFX", &GrandTourRecord::bPlayFX, 1},
    {"bMidGrandTour", &GrandTourRecord::bMidGrandTour, 0},
    {"nToskSkillLevel", &GrandTourRecord::nToskSkillLevel, 0},
    {"nFenkSkillLevel", &GrandTourRecord::nFenkSkillLevel, 0},
    {"nGameSelection", &GrandTourRecord::nGameSelection, 0},
    {"nCurrGameCode", &GrandTourRecord::nCurrGameCode, 0},
    {"nToskScore", &GrandTourRecord::nToskScore, 0},
    {"nFenkScore", &GrandTourRecord::nFenkScore, 0},
    {"nToskLastGame", &GrandTourRecord::nToskLastGame, -1},
    {"nFenkLastGame", &GrandTourRecord::nFenkLastGame, -1},
    {"nToskLastScore", &GrandTourRecord::nToskLastScore, 0},
    {"nFenkLastScore", &GrandTourRecord::nFenkLastScore, 0},
};

}  // namespace

void SaveTour(const GrandTourRecord& r, const char* pszFile) {
    for (const TourKey& k : kTourKeys) WriteInt(k.pszKey, r.*k.pField, kTourSection, pszFile);
    char key[32];
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i) {
        std::snprintf(key, sizeof key, "abTGamePlayed[%i]", i);
        // Flags are written as 1 or 0 whatever non-zero value they hold, which matches the range
        // RestoreTour accepts.
        WritePrivateProfileString(kTourSection, key, r.abTGamePlayed[i] ? "1" : "0", pszFile);
        std::snprintf(key, sizeof key, "abFGamePlayed[%i]", i);
        WritePrivateProfileString(kTourSection, key, r.abFGamePlayed[i] ? "1" : "0", pszFile);
    }
}

void RestoreTour(GrandTourRecord* p, const char* pszFile) {
    // Missing keys take the table's defaults, so an absent file gives a new tour: Tosk to play,
    // both heroes on Easy, no game played.
    for (const TourKey& k : kTourKeys) p->*k.pField = (int16_t)ReadInt(k.pszKey, k.nDefault, kTourSection, pszFile);
    char key[32];
    for (int i = 0; i < GRAND_TOUR_GAMES; ++i) {
        std::snprintf(key, sizeof key, "abTGamePlayed[%i]", i);
        p->abTGamePlayed[i] = (int16_t)Bounded(ReadInt(key, 0, kTourSection, pszFile), 0, 1, 0);
        std::snprintf(key, sizeof key, "abFGamePlayed[%i]", i);
        p->abFGamePlayed[i] = (int16_t)Bounded(ReadInt(key, 0, kTourSection, pszFile), 0, 1, 0);
    }
    // A hand-edited file must not leave the tour in a state it cannot be in.
    p->nGameSelection = (int16_t)Bounded(p->nGameSelection, 0, 2, 0);
    p->nToskSkillLevel = (int16_t)Bounded(p->nToskSkillLevel, -1, 2, 0);
    p->nFenkSkillLevel = (int16_t)Bounded(p->nFenkSkillLevel, -1, 2, 0);
    // Checked after the two skills are bounded. With both heroes out TourUnfinished would be false
    // at once, so Tosk is put back on Easy.
    if (p->nToskSkillLevel == -1 && p->nFenkSkillLevel == -1) p->nToskSkillLevel = 0;
    // Here 0 stands for no current game, while the two last-game fields below use -1 for none; any
    // other code must be in the table.
    if (p->nCurrGameCode != 0 && TourIndex(p->nCurrGameCode) < 0) p->nCurrGameCode = 0;
    if (p->nToskLastGame != -1 && TourIndex(p->nToskLastGame) < 0) p->nToskLastGame = -1;
    if (p->nFenkLastGame != -1 && TourIndex(p->nFenkLastGame) < 0) p->nFenkLastGame = -1;
}

void PrepareGameInfo(GrandTourRecord* p) {
    GameInfo& gi = p->gameInfo;
    // The old result is wiped so that it cannot be taken for the next game's.
    gi.lMoney = 0;
    gi.lResult = 0;
    gi.bInSeries = 1;
    gi.bFirstHero = p->bPlayingTosk;
    gi.bEffectsOn = p->bPlayFX;
    gi.bMusicOn = p->bPlayMusic;
    gi.nSkill = p->bPlayingTosk ? p->nToskSkillLevel : p->nFenkSkillLevel;
}

// ---- the top-ten list ------------------------------------------------------------------

void LoadTopTen(TopTenTable rows, const char* pszFile) {
    char key[32];
    for (int i = 0; i < kTopTenRows; ++i) {
        TopTenRow& row = rows[i];
        std::memset(row.acName, 0, sizeof row.acName);
        std::snprintf(key, sizeof key, "acName%i", i);
        // Up to the 29 characters that name entry takes.
        GetPrivateProfileString(kTopTenSection, key, ":", row.acName, kMaxNameLength + 1, pszFile);
        // A colon marks a blank or missing name. It cannot clash with a typed one, as EntryChar
        // stores only digits, spaces and capitals.
        if (row.acName[0] == ':') std::strcpy(row.acName, " ");
        std::snprintf(key, sizeof key, "nSkillLevel%i", i);
        row.nSkill = (int16_t)ReadInt(key, 0, kTopTenSection, pszFile);
        std::snprintf(key, sizeof key, "nScore%i", i);
        row.nScore = (int16_t)ReadInt(key, 0, kTopTenSection, pszFile);
    }
}

void SaveTopTen(const TopTenTable rows, const char* pszFile) {
    char key[32];
    for (int i = 0; i < kTopTenRows; ++i) {
        std::snprintf(key, sizeof key, "acName%i", i);
        // A blank name is stored as ":", which reads back as blank (the file
        // would drop the spaces of the name itself).
        const char* pszName = rows[i].acName;
        // strspn skips the leading spaces; if the end of the string follows, the name is empty or
        // all spaces.
        if (pszName[std::strspn(pszName, " ")] == '\0') pszName = ":";
        WritePrivateProfileString(kTopTenSection, key, pszName, pszFile);
        std::snprintf(key, sizeof key, "nSkillLevel%i", i);
        WriteInt(key, rows[i].nSkill, kTopTenSection, pszFile);
        std::snprintf(key, sizeof key, "nScore%i", i);
        WriteInt(key, rows[i].nScore, kTopTenSection, pszFile);
    }
}

// Changes only the file; a table already in memory keeps its old rows until LoadTopTen is called
// again.
void ResetTopTen(const char* pszFile) {
    char key[32];
    for (int i = 0; i < kTopTenRows; ++i) {
        std::snprintf(key, sizeof key, "acName%i", i);
        WritePrivateProfileString(kTopTenSection, key, ":", pszFile);
        std::snprintf(key, sizeof key, "nSkillLevel%i", i);
        WritePrivateProfileString(kTopTenSection, key, "0", pszFile);
        std::snprintf(key, sizeof key, "nScore%i", i);
        WritePrivateProfileString(kTopTenSection, key, "0", pszFile);
    }
}

const char* SkillWord(int nSkill) {
    if (nSkill == 0) return "Easy";
    if (nSkill == 1) return "Medium";
    return "Hard";
}

// Expects the rows in falling order of score and returns the new row's index, or -1 if the score
// beats none. A tie stays below the older entry: 70 against 90, 70, 50 lands in row 2.
int InsertTopTen(TopTenTable rows, const char* pszName, int16_t nSkill, int16_t nScore) {
    for (int j = 0; j < kTopTenRows; ++j) {
        if (rows[j].nScore >= nScore) continue;
        // Copies from the bottom up so that no row is overwritten before it has moved; the last
        // one drops off.
        for (int k = kTopTenRows - 1; k > j; --k) rows[k] = rows[k - 1];
        std::snprintf(rows[j].acName, sizeof rows[j].acName, "%s|", pszName);
        rows[j].nSkill = nSkill;
        rows[j].nScore = nScore;
        return j;
    }
    return -1;
}

bool StartEntry(TopTenTable rows, NameEntry* e, const char* pszHero, int16_t nSkill, int16_t nScore,
                bool bSecondHero) {
    int j = InsertTopTen(rows, pszHero, nSkill, nScore);
    if (j < 0) return false;
    e->nRow = j;
    // The caret counts from 1 and the bar stands at nCaret - 1: "TOSK|" has caret 5 and its bar at
    // index 4. EntryChar keeps this true after every key.
    e->nCaret = (int)std::strlen(pszHero) + 1;
    e->bSecondHero = bSecondHero;
    return true;
}

EntryKey EntryChar(TopTenTable rows, NameEntry* e, unsigned nChar) {
    if (e->nRow < 0 || e->nRow >= kTopTenRows || e->nCaret < 1) return EntryKey::Ignored;
    char* name = rows[e->nRow].acName;
    if (nChar == '\r') {
        // The end of the string replaces the bar, so the caret is not saved with the name.
        name[e->nCaret - 1] = '\0';
        e->nRow = -1;
        e->nCaret = -1;
        return EntryKey::Done;
    }
    if (nChar == '\b') {
        // Caret 1 means that only the bar is left, with nothing to delete.
        if (e->nCaret <= 1) return EntryKey::Ignored;
        --e->nCaret;
        // The bar moves onto the deleted character: "TOSK|" with caret 5 becomes "TOS|" with caret
        // 4.
        name[e->nCaret - 1] = '|';
        name[e->nCaret] = '\0';
        return EntryKey::Changed;
    }
    char c;
    if ((nChar >= '0' && nChar <= '9') || nChar == ' ')
        c = (char)nChar;
    else if (nChar >= 'a' && nChar <= 'z')
        c = (char)(nChar - 'a' + 'A');
    else
        return EntryKey::Ignored;
    // A full name has its caret at kMaxNameLength + 1. The last character accepted puts the
    // terminator at index kMaxNameLength + 1, so acName needs two bytes more than the longest
    // name.
    if (e->nCaret >= kMaxNameLength + 1) return EntryKey::Ignored;
    // The character takes the bar's place and the bar moves right: "TOS|" and a typed k give
    // "TOSK|".
    name[e->nCaret - 1] = c;
    name[e->nCaret] = '|';
    name[e->nCaret + 1] = '\0';
    ++e->nCaret;
    return EntryKey::Changed;
}

}  // namespace grandtour

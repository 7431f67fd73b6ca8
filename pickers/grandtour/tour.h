// The grand tour's rules, apart from its window: the tour list and its two
// fixed orders, the score a game's result brings, the choice of the next
// game, the tour's and the top-ten list's settings, and the name entry of
// the final screen.
#pragma once

#include <cstdint>

#include "records/gameinfo.h"

namespace grandtour {

constexpr char kSettingsFile[] = "TOSKFENK.INI";
constexpr char kTourSection[] = "GRAND TOUR";
constexpr char kTopTenSection[] = "GRAND TOUR TOP TEN";

struct TourGame {
    int16_t nCode;
    const char* pszTitle;
};

// The tour list: its index is the position in abTGamePlayed/abFGamePlayed,
// and its order is the alphabetical order of the panel.
constexpr TourGame kTourGames[GRAND_TOUR_GAMES] = {
    {111, "Fletchmoor"}, {112, "Fragmory"},  {113, "Combrelle"},    {114, "Shoalwar"},    {115, "Sweepling"},
    {116, "Cryptograms"}, {117, "Thwackaroo"}, {119, "Vrim"},        {120, "Tambrel"},     {121, "Life"},
    {122, "Mankala"},     {123, "Grimbleward"}, {124, "Vlomarin"},   {125, "Scurv-El"},    {126, "Glemmick"},
    {128, "Riddles"},     {132, "WEXOMBLE GAM"}, {135, "Word Search"},
};

// The geographic order: indexes into the tour list, Life first.
constexpr int16_t kGeographicOrder[GRAND_TOUR_GAMES] = {9, 12, 11, 0, 7, 13, 5, 16, 17, 1, 4, 14, 3, 10, 15, 2, 6, 8};

enum : int16_t { ORDER_ALPHABETICAL = 0, ORDER_GEOGRAPHICAL = 1, ORDER_RANDOM = 2 };

// The index of a tour game's code in the list, or -1.
int TourIndex(int nCode);
// The title of a tour game, or null.
const char* TourTitle(int nCode);

// Credits the game just played (nCurrGameCode, with the result in the
// record's GameInfo) to the hero of bPlayingTosk: his last score and his sum.
void TakeTourScore(GrandTourRecord* pRecord);

// Whether a playing hero still has a game left.
bool TourUnfinished(const GrandTourRecord& record);

// How many games the playing hero has played.
int GamesPlayed(const GrandTourRecord& record);

// The playing hero's next game, or -1 when he has none. With bCommit the game
// is marked played and becomes his last game. pfnRand draws the random order.
int16_t ChooseNextGame(GrandTourRecord* pRecord, bool bCommit, int (*pfnRand)() = nullptr);

// When a tour under way is built again: the turn passes to the other hero
// when he plays; the first hero's turn starts a new round (nCurrGameCode 0).
void PassTurn(GrandTourRecord* pRecord);

// [GRAND TOUR] of the settings file. RestoreTour holds what it reads to the
// values a tour can take; a value out of bounds gives its default.
void SaveTour(const GrandTourRecord& record, const char* pszFile = kSettingsFile);
void RestoreTour(GrandTourRecord* pRecord, const char* pszFile = kSettingsFile);

// Fills the GameInfo for the next game before the tour window goes.
void PrepareGameInfo(GrandTourRecord* pRecord);

// ---- the top-ten list ------------------------------------------------------------------

constexpr int kTopTenRows = 10;
constexpr int kNameField = 64;
// Name entry stops at 29 characters; the caret takes the 30th place.
constexpr int kMaxNameLength = 29;

struct TopTenRow {
    char acName[kNameField];
    int16_t nSkill;  // 0 easy, 1 medium, 2 hard
    int16_t nScore;
};

using TopTenTable = TopTenRow[kTopTenRows];

void LoadTopTen(TopTenTable rows, const char* pszFile = kSettingsFile);
void SaveTopTen(const TopTenTable rows, const char* pszFile = kSettingsFile);
// Every row a blank name, easy, 0, in the file (the caller reads it back).
void ResetTopTen(const char* pszFile = kSettingsFile);
// "Easy", "Medium" or "Hard" (any other value).
const char* SkillWord(int nSkill);

// Puts a total into the table: the first row whose score is less takes it
// (equal scores stay above), the rows below move down and the last drops
// off. The new row holds the name and the caret; answers its index or -1.
int InsertTopTen(TopTenTable rows, const char* pszName, int16_t nSkill, int16_t nScore);

// One name being entered: the row and the caret position (the index of the
// caret '|' plus one), -1 when no row is edited.
struct NameEntry {
    int nRow = -1;
    int nCaret = -1;
    bool bSecondHero = false;
};

enum class EntryKey { Ignored, Changed, Done };

// A typed character: digits, the space and lower-case letters (stored upper
// case) go in place of the caret while the name is below 29 characters;
// Backspace takes back the last one; Enter removes the caret and ends the
// entry. Everything else, upper-case letters too, is ignored.
EntryKey EntryChar(TopTenTable rows, NameEntry* pEntry, unsigned nChar);

// Starts entry of a hero's total when it enters the table; false when not.
bool StartEntry(TopTenTable rows, NameEntry* pEntry, const char* pszHero, int16_t nSkill, int16_t nScore,
                bool bSecondHero);

}  // namespace grandtour

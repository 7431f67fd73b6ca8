// The plain records that the program and its libraries hand each other, the
// table of mini-games, the grand tour's record, the library entries and the
// result codes a library posts when it ends.
#pragma once

#include <cstdint>

#include "records/api.h"
#include "win16/types.h"

// The record every mini-game entry receives by pointer. The game reads every
// field, writes lResult (video poker also lMoney) in place, may write the two
// sound flags through its options menu, and never frees the record.
struct GameInfo {
    int32_t lMoney;      // crowns the player brings (video poker: bankroll)
    int32_t lResult;     // the game's score or result
    int16_t nSkill;      // 0 easy, 1 medium, 2 hard
    int16_t bEffectsOn;  // 1 = sound effects on
    int16_t bMusicOn;    // 1 = music on
    int16_t bInSeries;   // 1 = inside the board game or the grand tour
    int16_t bFirstHero;  // 1 = Tosk plays, 0 = Fenk
};

// Reward kinds of a mini-game row.
enum : int16_t {
    REWARD_NONE = 0,
    REWARD_CROWNS = 600,
    REWARD_ITEM = 601,
    REWARD_CLUE = 602,
    REWARD_CHALLENGE = 603,
};

// Game codes: row n of the game table holds code GAME_CODE_FIRST + n.
enum : int16_t {
    GAME_CODE_FIRST = 110,
    GAME_CODE_CHALLENGE = 136,
    GAME_CODE_LAST = 136,
};

// One row of the game table. String columns are null where empty.
struct MiniGameEntry {
    int16_t nCode;
    int16_t nRewardKind;
    const char* pszTitle;
    const char* pszDirectory;
    const char* pszLibrary;
    const char* pszEntry;
    int16_t bPresent;  // 0 in the stored table; the program sets it at start-up
};

constexpr int MINIGAME_TABLE_ROWS = 28;  // 27 games and the all-zero end row

// The game table. The program launches from it (and sets bPresent once it
// has looked for each library); the board game reads the code, reward kind
// and title columns of the same rows.
extern TKF_RECORDS_API MiniGameEntry MiniGameTable[MINIGAME_TABLE_ROWS];

// The row of a game code 110..136; null for any other code.
TKF_RECORDS_API MiniGameEntry* GetMiniGame(int nCode);

constexpr int GRAND_TOUR_GAMES = 18;

// The grand tour's record: created by the program, used by the tour library.
// The field names are the tour's settings keys.
struct GrandTourRecord {
    int16_t nToskSkillLevel;  // 0..2, -1 = Tosk does not play
    int16_t nFenkSkillLevel;  // same for Fenk
    int16_t nGameSelection;   // 0 alphabetical, 1 geographical, 2 random
    int16_t nCurrGameCode;
    int16_t nToskScore;
    int16_t nFenkScore;
    int16_t nToskLastGame;
    int16_t nFenkLastGame;
    int16_t nToskLastScore;
    int16_t nFenkLastScore;
    int16_t bPlayingTosk;
    int16_t bPlayMusic;
    int16_t bPlayFX;
    int16_t bMidGrandTour;
    int16_t abTGamePlayed[GRAND_TOUR_GAMES];
    int16_t abFGamePlayed[GRAND_TOUR_GAMES];
    GameInfo gameInfo;
};

// Puts in the values the program gives a new tour record: Tosk at skill 0,
// Fenk not playing, alphabetical order, nothing played, Tosk first, the
// current music and effects settings (also in its GameInfo, which is in the
// series and has the first hero playing).
TKF_RECORDS_API void InitGrandTourRecord(GrandTourRecord* pRecord, BOOL bMusic, BOOL bSoundEffects);

// Result codes a library posts as lParam of WM_PARENTNOTIFY(WM_DESTROY).
// 110..135 ask for the mini-game of that code, 136 for a challenge; any
// negative value (the libraries post -1) means back to the main menu.
enum : int32_t {
    RESULT_GAME_OVER = 0,        // a mini-game ended: back to its front end
    RESULT_MAIN_MENU = -1,
    RESULT_CHALLENGE = 136,
    RESULT_FIRST_HERO_WON = 559,
    RESULT_SECOND_HERO_WON = 560,
};

struct CGameRecord;

// Library entries, looked up by name with GetProcAddress (the libraries
// export them in capitals: RUNMETA, RUNZOOMMAP, RUNGRANDTOUR, RUNFLMR...).
typedef HWND (*RUNMETAPROC)(HWND hParent, CGameRecord* pRecord, WORD wReserved);
typedef HWND (*RUNZOOMMAPPROC)(HWND hParent, WORD bWithMainMenu);
typedef HWND (*RUNGRANDTOURPROC)(HWND hParent, GrandTourRecord* pRecord);
typedef HWND (*RUNGAMEPROC)(HWND hParent, GameInfo* pGameInfo);

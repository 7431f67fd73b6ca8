// The rules of the whack-the-animal game, apart from any window: the seven
// holes and their beavers, the half-second ticks, the pocket watch, the end
// of a game, the score, and the options dialog's two bars with the code it
// hands back. The window (twk.cpp) keeps one CWhackGame and drives it; this
// unit knows nothing of painting, sound or input, so it is tested alone.
#pragma once

#include <cstdint>

#include "twklayout.h"

constexpr int kHoleCount = twk::kHoles;
constexpr int kTickMs = 500;
constexpr int kDefaultGameTime = 30;    // seconds
constexpr int kDefaultBeaverTime = 3;   // ticks
constexpr int kUnlimitedGameTime = 0;

// The game-over box's score line, "Score:  12", for a 32-bit score (the
// buffer holds 32).
void FormatScore(char* pszBuffer, int32_t lScore);

// Beaver time in the board game and the tour, by skill 0, 1, 2.
int SeriesBeaverTime(int nSkill);

// What a tick did, for the window to paint.
struct TickResult {
    bool counted = false;     // the tick was played (not waiting, not over)
    bool watchMoved = false;  // the watch shows its next cel
    int watchCounter = -1;    // the cel the watch is set to
    bool gameOver = false;    // this tick ended the game
    int popped = -1;          // the hole whose beaver came up, or -1
    unsigned wentDown = 0;    // bit n: beaver n went down (time up, or the end)
};

// A strike of the mallet on a hole.
enum WhackOutcome {
    WHACK_NONE = 0,  // no hole there, or the game is over
    WHACK_HIT = 1,   // a raised beaver: it goes down and scores
    WHACK_MISS = 2,  // an empty hole
};

class CWhackGame {
public:
    CWhackGame() = default;

    // ---- settings (kept while the library is loaded, never stored)
    int GameTime() const { return nGameTime; }      // seconds, 0 unlimited
    int BeaverTime() const { return nBeaverTime; }  // ticks, 1..4
    // Played from the board game or the tour: 30 s, the skill's beaver
    // time, and nothing comes up before the first click.
    void SetupSeries(int nSkill);
    // The options dialog's answer: -1 (or any value not above 0) changes
    // nothing; otherwise beaver time = r / 1000 and the game time from
    // r mod 1000 (1 15 s, 2 30 s, 3 45 s, 4 60 s, anything else unlimited).
    // The watch starts again.
    void ApplyOptionCode(int32_t r);

    // ---- the state, read only
    int16_t Beaver(int n) const { return n >= 0 && n < kHoleCount ? nBeaver[n] : (int16_t)0; }
    bool IsUp(int n) const { return Beaver(n) > 0; }
    int Ticks() const { return nTicks; }
    int WatchCounter() const { return nWatch; }
    bool WatchShown() const { return nGameTime != kUnlimitedGameTime; }
    bool Waiting() const { return bWaiting; }
    bool IsOver() const { return bOver; }
    int16_t Hits() const { return nHits; }
    // The score handed back: the hits as a 32-bit number.
    int32_t Score() const { return nHits; }

    // ---- the changes of a game
    // A new game: every beaver down, no ticks, no hits, the watch at its
    // start. The beavers that were up are in the answer (bit n).
    unsigned NewGame();
    // The first click (or a right click) lets the beavers come.
    void EndWait() { bWaiting = false; }
    // One tick of 500 ms; k is the hole picked by this tick's draw (0..6),
    // drawn before anything else so the draws keep their order.
    TickResult Tick(int k);
    // A strike at hole n (0..6).
    WhackOutcome Whack(int n);

private:
    int nGameTime = kDefaultGameTime;
    int nBeaverTime = kDefaultBeaverTime;
    int16_t nBeaver[kHoleCount] = {};  // 0 down, n > 0 up for n - 1 ticks
    int nTicks = 0;
    int nWatch = -1;
    bool bWaiting = false;
    bool bOver = false;
    int16_t nHits = 0;
};

// ---- the options dialog's bars
// Scroll codes as the scroll bar sends them.
enum : int {
    BAR_LINEUP = 0, BAR_LINEDOWN = 1, BAR_PAGEUP = 2, BAR_PAGEDOWN = 3, BAR_THUMBPOSITION = 4,
    BAR_THUMBTRACK = 5, BAR_TOP = 6, BAR_BOTTOM = 7, BAR_ENDSCROLL = 8,
};

constexpr int kGameIndexMax = 5;    // 1 15 s .. 4 60 s, 5 unlimited
constexpr int kBeaverIndexMax = 4;  // 1 .5 s .. 4 2 s
constexpr int32_t kOptionsCancelled = -1;

class CWhackOptions {
public:
    // From the game's settings: the game time index is the seconds / 15,
    // and an unlimited game takes index 5, where its bar stands.
    CWhackOptions(int nGameTime, int nBeaverTime);

    int GameIndex() const { return nGameIndex; }
    int BeaverIndex() const { return nBeaverIndex; }
    // One step of a bar (a scroll code and the thumb's position): down
    // codes add one up to the bar's top, up codes (SB_TOP too) take one
    // away down to 1, the thumb sets the position. The answer is whether
    // the code was one of these.
    bool ScrollGameTime(int nCode, int nPos) { return Scroll(nGameIndex, kGameIndexMax, nCode, nPos); }
    bool ScrollBeaverTime(int nCode, int nPos) { return Scroll(nBeaverIndex, kBeaverIndexMax, nCode, nPos); }
    // The code OK hands back: beaver index x 1000 + game time index.
    int32_t Code() const { return (int32_t)nBeaverIndex * 1000 + nGameIndex; }
    // "15", "30", "45", "60", else "Unlimited"; ".5", "1", "1.5", else "2".
    const char* GameTimeText() const;
    const char* BeaverTimeText() const;

private:
    static bool Scroll(int& nIndex, int nMax, int nCode, int nPos);
    int nGameIndex;
    int nBeaverIndex;
};

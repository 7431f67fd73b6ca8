// The rules of the whack-the-animal game.
#include "whack.h"

#include <cstdio>

// The longest line fits the 32 bytes: 8 characters of label, up to 11 for the number and the
// closing zero make 20.
void FormatScore(char* pszBuffer, int32_t lScore) {
    // The box's format is "%li": a long is wider than the score here.
    std::snprintf(pszBuffer, 32, "Score:  %li", (long)lScore);
}

// At 500 ms a tick, skill 0 or below leaves a beaver up for 2 s, skill 1 for 1.5 s and anything
// higher for 1 s.
int SeriesBeaverTime(int nSkill) {
    if (nSkill <= 0) return 4;
    return nSkill == 1 ? 3 : 2;
}

// Ticks, hits and beavers are not reset here but in NewGame, which in turn leaves bWaiting alone,
// so the wait lasts until EndWait.
void CWhackGame::SetupSeries(int nSkill) {
    nGameTime = kDefaultGameTime;
    nBeaverTime = SeriesBeaverTime(nSkill);
    bWaiting = true;
    nWatch = -1;
}

// For example, 3002 gives 3 ticks and 30 s, and 4005 gives 4 ticks and an unlimited game.
void CWhackGame::ApplyOptionCode(int32_t r) {
    if (r <= 0) return;
    nBeaverTime = (int)(r / 1000);
    switch (r % 1000) {
        case 1: nGameTime = 15; break;
        case 2: nGameTime = 30; break;
        case 3: nGameTime = 45; break;
        case 4: nGameTime = 60; break;
        default: nGameTime = kUnlimitedGameTime; break;
    }
    nWatch = -1;
}

unsigned CWhackGame::NewGame() {
    unsigned up = 0;
    for (int n = 0; n < kHoleCount; ++n) {
        // The bit is taken before the hole is cleared: beavers 0 and 3 up give 9.
        if (nBeaver[n] > 0) up |= 1u << n;
        nBeaver[n] = 0;
    }
    nTicks = 0;
    bOver = false;
    nHits = 0;
    nWatch = -1;
    return up;
}

TickResult CWhackGame::Tick(int k) {
    TickResult t;
    if (bWaiting || bOver) return t;
    t.counted = true;
    if (nGameTime != kUnlimitedGameTime) {
        ++nTicks;
        // Ten ticks are 5 s. The watch starts at -1, so tick 10 sets it to cel 0.
        if (nTicks % 10 == 0) {
            ++nWatch;
            t.watchMoved = true;
        }
    }
    t.watchCounter = nWatch;
    // An unlimited game keeps its tick count at 0, so it never ends.
    if (nTicks > 2 * nGameTime) {
        // A 30 s game allows 60 ticks, so tick 61 ends it, before its draw can raise a beaver.
        bOver = true;
        t.gameOver = true;
        for (int n = 0; n < kHoleCount; ++n) {
            if (nBeaver[n] > 0) t.wentDown |= 1u << n;
            nBeaver[n] = 0;
        }
        return t;
    }
    // A draw on a raised beaver is ignored and does not renew its time.
    if (k >= 0 && k < kHoleCount && nBeaver[k] == 0) {
        nBeaver[k] = 1;
        t.popped = k;
    }
    for (int n = 0; n < kHoleCount; ++n) {
        // A beaver ages in the tick that raises it: with a time of 3 it stands at 2, 3 and 4 after
        // three ticks and goes down in the fourth, 1.5 s after it came up.
        if (nBeaver[n] > nBeaverTime) {
            nBeaver[n] = 0;
            t.wentDown |= 1u << n;
        } else if (nBeaver[n] > 0) {
            ++nBeaver[n];
        }
    }
    return t;
}

WhackOutcome CWhackGame::Whack(int n) {
    if (bOver || n < 0 || n >= kHoleCount) return WHACK_NONE;
    if (nBeaver[n] == 0) return WHACK_MISS;
    // Clearing the hole at once makes a second strike a miss until a later tick raises the beaver
    // again.
    nBeaver[n] = 0;
    ++nHits;
    return WHACK_HIT;
}

// ---- the options dialog -------------------------------------------------------------------

CWhackOptions::CWhackOptions(int nGameTime, int nBeaverTime) {
    nGameIndex = nGameTime / 15;
    // 30 s gives index 2; an unlimited game's 0, or a time of 75 s or more, lands on the last
    // index.
    if (nGameIndex <= 0 || nGameIndex > kGameIndexMax) nGameIndex = kGameIndexMax;
    nBeaverIndex = nBeaverTime < 1 ? 1 : nBeaverTime > kBeaverIndexMax ? kBeaverIndexMax : nBeaverTime;
}

bool CWhackOptions::Scroll(int& nIndex, int nMax, int nCode, int nPos) {
    switch (nCode) {
        case BAR_LINEDOWN:
        case BAR_PAGEDOWN:
        case BAR_BOTTOM:
            if (nIndex < nMax) ++nIndex;
            return true;
        case BAR_THUMBPOSITION:
        case BAR_THUMBTRACK:
            // The position is stored without a clamp, so the bar's own range has to keep it within
            // 1..nMax.
            nIndex = nPos;
            return true;
        case BAR_LINEUP:
        case BAR_PAGEUP:
        case BAR_TOP:
            if (nIndex > 1) --nIndex;
            return true;
        default:
            return false;
    }
}

const char* CWhackOptions::GameTimeText() const {
    switch (nGameIndex) {
        case 1: return "15";
        case 2: return "30";
        case 3: return "45";
        case 4: return "60";
        default: return "Unlimited";
    }
}

const char* CWhackOptions::BeaverTimeText() const {
    switch (nBeaverIndex) {
        case 1: return ".5";
        case 2: return "1";
        case 3: return "1.5";
        default: return "2";
    }
}

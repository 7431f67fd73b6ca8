// The board's hero: his sprite and place on the map, his turn's counters
// and what the computer player keeps for him. What is saved lives in the
// game record's block of the hero.
#pragma once

#include <cstdint>

#include "board/gtldata.h"

class CSound;
struct CHeroPlan;

struct CHero {
    CHero() = default;
    CHero(const CHero&) = delete;
    CHero& operator=(const CHero&) = delete;
    ~CHero();

    char szName[LABEL_LENGTH + 1] = {};
    CQjzObject* pSprite = nullptr;
    int16_t nNode = 0;
    BOOL bFirst = FALSE;
    int16_t nMovesLeft = 0;
    int16_t nTurns = 0;
    BOOL bComputer = FALSE;
    const char* pszTheme = nullptr;
    DWORD dwLoopStart = 0, dwLoopEnd = 0;
    CSound* pThemeSound = nullptr;  // his theme while it plays
    const char* pszStar = nullptr;
    CHero* pNext = nullptr;
    // The computer player: the location he heads for (0 none), whether his
    // situation changed so that he plans anew, and his planning buffer.
    int16_t nTarget = 0;
    BOOL bReplan = FALSE;
    CHeroPlan* pPlan = nullptr;
};

// The board's actions that open a dialog: the mini-map, the backpack and
// the options menu (the shops come with the location rules).
#pragma once

#include "classlib.h"

class CGtlData;

// Carries out one of those actions for the current hero; *pClose becomes
// TRUE when the player chose to leave for the main menu. Returns 0.
int RunDialogAction(CGtlData* pData, int nCode, BOOL* pClose);

// Saving the board game into one of the six slots of a saved-games file.
#pragma once

#include "classlib.h"

struct CGameRecord;

// Asks for a slot and a description and writes the record there. TRUE when
// the game was saved; FALSE when the player cancelled or the write failed
// (the player has then been told).
BOOL SaveGame(const char* pszFileName, CGameRecord* pRecord, CPalette* pPalette, CWnd* pParent);

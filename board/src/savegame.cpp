#include "board/savegame.h"

// Not yet written: nothing is saved.
BOOL SaveGame(const char* /*pszFileName*/, CGameRecord* /*pRecord*/, CPalette* /*pPalette*/, CWnd* /*pParent*/) {
    return FALSE;
}

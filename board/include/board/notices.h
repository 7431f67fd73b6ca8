// The board's small notices on the medium scroll: an item or crowns gained
// or lost, a turn or the game won or lost, and a question with two buttons.
// Each runs modally over the parent and returns when the player closed it.
#pragma once

#include <cstdint>

#include "classlib.h"

class CItem;

void ShowItemNotice(CWnd* pParent, CPalette* pPalette, const CItem* pItem, BOOL bFirstHero, BOOL bGains,
                    int32_t lQuantity);
// bTurn: a turn gained or lost; otherwise the game won or lost.
void ShowTurnNotice(CWnd* pParent, CPalette* pPalette, BOOL bFirstHero, BOOL bGains, BOOL bTurn);
// 1 for the first button, 2 for the second and for Esc. Any line may be null.
int AskYesNo(CWnd* pParent, CPalette* pPalette, const char* pszFirst, const char* pszSecond, const char* pszLine1,
             const char* pszLine2, const char* pszLine3);

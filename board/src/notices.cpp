#include "board/notices.h"

// Not yet written: the notices show nothing and a question is answered as
// Esc would.
void ShowItemNotice(CWnd*, CPalette*, const CItem*, BOOL, BOOL, int32_t) {}
void ShowTurnNotice(CWnd*, CPalette*, BOOL, BOOL, BOOL) {}
int AskYesNo(CWnd*, CPalette*, const char*, const char*, const char*, const char*, const char*) { return 2; }

// The message pump of waits that keep windows alive. Apart from the rest of
// gameutil, which the parsers' fuzzers link without the window manager.
#include "gamelib/gameutil.h"

BOOL PumpMessageRanges(HWND hWnd, const UINT (*pRanges)[2], int nRanges) {
    for (int i = 0; i < nRanges; ++i) {
        const UINT first = pRanges[i][0], last = pRanges[i][1];
        MSG msg;
        if (!PeekMessage(&msg, hWnd, first, last, PM_NOREMOVE)) continue;
        // A close or quit ends the wait and stays on the queue, so the outer
        // loop still closes (it is never lost, never handled in here).
        if (msg.message == WM_CLOSE || msg.message == WM_QUIT) return TRUE;
        if (!PeekMessage(&msg, hWnd, first, last, PM_REMOVE)) continue;
        if (msg.message == WM_CLOSE || msg.message == WM_QUIT) {
            if (msg.message == WM_QUIT)
                PostQuitMessage((int)msg.wParam);
            else
                PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            return TRUE;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return FALSE;
}

// The skeleton of the small programs that run one dialog for an end-to-end
// test (gamelib's g2_dialogs, the board's board_dialogs): a 640 x 480 popup
// of the program's own window procedure, attached to `main`, whose timer 1
// fires half a second in (so the script can take the window's picture
// before the dialog comes up), and the message loop until it quits.
// Header only: the programs run on the platform, not on this library.
#pragma once

#include "classlib.h"

namespace tkftest {

inline int RunDialogHost(HINSTANCE hInstance, int nCmdShow, WNDPROC proc, const char* className, const char* title,
                         CWnd& main) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClass(&wc);
    HWND hwnd = CreateWindow(className, title, WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, hInstance, nullptr);
    main.Attach(hwnd);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    SetTimer(hwnd, 1, 500, nullptr);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    main.Detach();
    return (int)msg.wParam;
}

}  // namespace tkftest

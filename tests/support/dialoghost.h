// The skeleton of the small programs that run one dialog for an end-to-end
// test (gamelib's g2_dialogs, the board's board_dialogs): a 640 x 480 popup
// attached to `main`, painted in the program's palette by its own paint
// function, whose command function runs half a second in (so the script can
// take the window's picture before the dialog comes up); the window hands
// the sound messages to the sound chain, and its end ends the program.
// Header only: the programs run on the platform, not on this library.
#pragma once

#include "classlib.h"
#include "gamelib/sound.h"

namespace tkftest {

struct DialogHost {
    CPalette* palette = nullptr;
    void (*paint)(HDC dc) = nullptr;
    void (*command)() = nullptr;
};

inline DialogHost& TheDialogHost() {
    static DialogHost host;
    return host;
}

inline LRESULT CALLBACK DialogHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogHost& host = TheDialogHost();
    switch (msg) {
        case WM_ERASEBKGND: return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HPALETTE old = host.palette ? SelectPalette(dc, (HPALETTE)host.palette->m_hObject, FALSE) : nullptr;
            if (host.palette) RealizePalette(dc);
            if (host.paint) host.paint(dc);
            if (host.palette) SelectPalette(dc, old, FALSE);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER:
            KillTimer(hwnd, 1);
            if (host.command) host.command();
            return 0;
        case MM_WOM_DONE: CSound::OnWaveDone(wParam, lParam); return 0;
        case MM_MCINOTIFY: CSound::OnMciNotify(wParam, LOWORD(lParam)); return 0;
        case WM_DESTROY:
            CSound::ClearSounds();
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Runs the program's window until it is closed; the exit status.
inline int RunDialogHost(HINSTANCE hInstance, int nCmdShow, const char* className, const char* title, CWnd& main,
                         const DialogHost& host) {
    TheDialogHost() = host;
    WNDCLASS wc{};
    wc.lpfnWndProc = DialogHostProc;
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

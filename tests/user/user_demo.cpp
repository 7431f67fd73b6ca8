// A small program for the window manager's end-to-end tests: a full-screen
// window that paints marks where it is clicked, a child panel that closes
// itself when clicked, a timer, and Escape to end.
#include <string>
#include <vector>

#include "win16.h"

namespace {

// One clicked square, in client coordinates. Marks are kept for the life of the program because
// WM_PAINT redraws the whole list in the order of the clicks, so a later mark covers an earlier
// one.
struct Mark {
    RECT rc;
    COLORREF colour;
};

std::vector<Mark> g_marks;
const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0)};
// Index into kColours, kept at 0 to 2 by the modulo in WM_KEYDOWN. A mark copies its colour when
// made, so Space changes later marks only.
int g_colour = 0;
int g_ticks = 0;
std::string g_typed;
HWND g_panel = nullptr;

// Centres the square on the point: size 10 at (50, 60) gives 45, 55, 55, 65, with right and bottom
// exclusive. It draws nothing itself; the invalidated rectangle brings a WM_PAINT.
void add_mark(HWND hwnd, int x, int y, int size) {
    Mark m{{x - size / 2, y - size / 2, x + size / 2, y + size / 2}, kColours[g_colour]};
    g_marks.push_back(m);
    InvalidateRect(hwnd, &m.rc, FALSE);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: SetTimer(hwnd, 1, 200, nullptr); return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            for (const Mark& m : g_marks) {
                HBRUSH b = CreateSolidBrush(m.colour);
                FillRect(dc, &m.rc, b);
                DeleteObject(b);
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER:
            // At 200 ms a tick, the square is drawn once, about 600 ms after creation. It goes
            // straight to the screen and is not in g_marks, so a later WM_PAINT does not draw it
            // again.
            if (++g_ticks == 3) {
                HDC dc = GetDC(hwnd);
                RECT rc{10, 10, 20, 20};
                HBRUSH b = CreateSolidBrush(RGB(255, 255, 255));
                FillRect(dc, &rc, b);
                DeleteObject(b);
                ReleaseDC(hwnd, dc);
            }
            return 0;
        case WM_LBUTTONDOWN: add_mark(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 10); return 0;
        // The first press of the pair has already come as WM_LBUTTONDOWN, so a double click leaves
        // a 10-pixel mark under a 30-pixel one.
        case WM_LBUTTONDBLCLK: add_mark(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 30); return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) g_colour = (g_colour + 1) % 3;
            // Destroying the window sends WM_DESTROY, which posts the quit message that ends the
            // loop in WinMain.
            if (wParam == VK_ESCAPE) DestroyWindow(hwnd);
            return 0;
        case WM_CHAR:
            if (wParam >= 'a' && wParam <= 'z') {
                g_typed += (char)wParam;
                SetWindowText(hwnd, g_typed.c_str());
            }
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) {
        DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 128));
    wc.lpszClassName = "UserDemo";
    if (!RegisterClass(&wc)) return 1;
    // The same structure is registered twice, so fields not set again carry over. The panel drops
    // CS_DBLCLKS.
    wc.style = 0;
    wc.lpfnWndProc = PanelProc;
    wc.hbrBackground = CreateSolidBrush(RGB(128, 0, 0));
    wc.lpszClassName = "UserDemoPanel";
    if (!RegisterClass(&wc)) return 1;
    // Made without WS_VISIBLE so that the panel exists before the first paint.
    HWND main = CreateWindow("UserDemo", "User Demo", WS_POPUP | WS_CLIPCHILDREN, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
    if (!main) return 2;
    g_panel = CreateWindow("UserDemoPanel", "Panel", WS_CHILD | WS_VISIBLE, 400, 40, 200, 160, main, (HMENU)7,
                           instance, nullptr);
    ShowWindow(main, show);
    UpdateWindow(main);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

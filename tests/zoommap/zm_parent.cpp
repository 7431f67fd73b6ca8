// A small front end for the zoom map's end-to-end tests. It makes the META
// directory current, loads "tkfzm.dll", calls RunZoomMap with the flag from
// the command line and writes every result code the map hands back to
// C:\RESULTS.TXT (one "result=N" a line). After each end it frees the
// library from its own message loop and, while showings remain, loads it
// again, as the launcher does.
//
// Command line: FLAG SHOWINGS [META-DIRECTORY]   (default D:\TOSKFENK\META)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/gameinfo.h"
#include "win16.h"

namespace {

constexpr UINT WM_NEXT_SHOWING = WM_USER + 1;

HINSTANCE g_hLib = nullptr;
WORD g_flag = 1;
int g_showings = 1;

void Log(const char* text) {
    if (FILE* f = fopen("C:\\RESULTS.TXT", "a")) {
        fputs(text, f);
        fputs("\n", f);
        fclose(f);
    }
}

bool StartMap(HWND hParent) {
    g_hLib = LoadLibrary("tkfzm.dll");
    if ((uintptr_t)g_hLib <= 32) {
        g_hLib = nullptr;
        Log("load failed");
        return false;
    }
    auto run = (RUNZOOMMAPPROC)(void*)GetProcAddress(g_hLib, "RunZoomMap");
    if (!run) {
        Log("no entry");
        return false;
    }
    HWND hMap = run(hParent, g_flag);
    char line[64];
    std::snprintf(line, sizeof line, "started map=%s", hMap ? "yes" : "no");
    Log(line);
    return true;
}

LRESULT CALLBACK ParentProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PARENTNOTIFY:
            if (wParam == WM_DESTROY) {
                char line[64];
                std::snprintf(line, sizeof line, "result=%d", (int)(int32_t)lParam);
                Log(line);
                PostMessage(hWnd, WM_NEXT_SHOWING, 0, 0);
                return 0;
            }
            break;
        case WM_NEXT_SHOWING:
            if (g_hLib) {
                FreeLibrary(g_hLib);
                g_hLib = nullptr;
            }
            if (--g_showings > 0 && StartMap(hWnd)) return 0;
            DestroyWindow(hWnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    char meta[128] = "D:\\TOSKFENK\\META";
    int flag = 1;
    std::sscanf(lpCmdLine ? lpCmdLine : "", "%d %d %127s", &flag, &g_showings, meta);
    g_flag = (WORD)flag;

    if (meta[1] == ':') _chdrive(std::toupper((unsigned char)meta[0]) - 'A' + 1);
    if (chdir(meta) != 0) {
        Log("no META directory");
        return 2;
    }

    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "ZoomMapParent";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("ZoomMapParent", "Zoom map parent", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                             hInstance, nullptr);
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    if (!StartMap(hWnd)) {
        DestroyWindow(hWnd);
        return 1;
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

// A small front end for the dice-and-doors library, as the launcher would
// run it: a black main window, the library loaded from the program
// directory, the game's folder current, the entry called with a GameInfo,
// and the message loop until the game says it is over.
//
// Command line: words "series=0|1", "effects=0|1", "music=0|1" and
// "dir=<DOS path of the game's folder>" (default D:\TOSKFENK\vloma).
// The end goes to the trace: "vlom_parent result=<WM_PARENTNOTIFY lParam>
// lResult=<GameInfo lResult>".
#include <cstdio>
#include <cstring>
#include <string>

#include "records/gameinfo.h"
#include "win16.h"

namespace {

bool g_notified = false;
LPARAM g_result = -999;

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PARENTNOTIFY && LOWORD(wParam) == WM_DESTROY) {
        g_notified = true;
        g_result = lParam;
        PostQuitMessage(0);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::string Word(const std::string& line, const char* key, const char* fallback) {
    std::string k = std::string(key) + "=";
    size_t at = line.find(k);
    if (at == std::string::npos) return fallback;
    size_t end = line.find(' ', at);
    return line.substr(at + k.size(), end == std::string::npos ? std::string::npos : end - at - k.size());
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    std::string args = lpCmdLine ? lpCmdLine : "";
    GameInfo info{1000, 0, 1, 1, 1, 0, 1};
    info.bInSeries = (int16_t)std::stoi(Word(args, "series", "0"));
    info.bEffectsOn = (int16_t)std::stoi(Word(args, "effects", "1"));
    info.bMusicOn = (int16_t)std::stoi(Word(args, "music", "1"));
    std::string dir = Word(args, "dir", "D:\\TOSKFENK\\vloma");

    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "VlomParent";
    RegisterClass(&wc);
    HWND hMain = CreateWindow("VlomParent", "Vlom Parent", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, hInstance,
                              nullptr);
    ShowWindow(hMain, nCmdShow);
    UpdateWindow(hMain);

    // The library comes from the program directory, then the game's folder
    // becomes current while it runs.
    HINSTANCE hLib = LoadLibrary("C:\\BIN\\tkfvlom.dll");
    if ((uintptr_t)hLib <= 32) return 2;
    auto entry = reinterpret_cast<RUNGAMEPROC>(reinterpret_cast<void*>(GetProcAddress(hLib, "RunVlom")));
    if (!entry) return 3;
    if (dir.size() > 1 && dir[1] == ':') _chdrive(std::toupper((unsigned char)dir[0]) - 'A' + 1);
    if (chdir(dir.c_str()) != 0) return 4;

    entry(hMain, &info);
    MSG msg;
    while (!g_notified && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    char line[128];
    std::snprintf(line, sizeof line, "vlom_parent result=%d lResult=%d", (int)g_result, (int)info.lResult);
    OutputDebugString(line);
    FreeLibrary(hLib);
    DestroyWindow(hMain);
    return g_notified ? 0 : 5;
}

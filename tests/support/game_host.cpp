// game_host: a test front end that loads any game library the way the
// launcher does and writes what it hands back to the trace.
//
// Command line, words key=value (all optional but lib and entry):
//   lib=<DOS path or name>   the library ("C:\BIN\tkfvlom.dll", "tkfzm.dll")
//   entry=<name>             its entry ("RunVlom", "RunZoomMap")
//   kind=game|zoommap|tour|board   the entry's type (default game)
//   dir=<DOS path>           made current before the library is loaded
//   series= effects= music= skill= money= hero=   GameInfo fields
//                            (defaults 0 1 1 1 1000 1)
//   flag=<n>                 the zoom map's argument (default 1)
//   showings=<n>             loads and runs the library n times (default 1),
//                            freeing it after each end, as the launcher does
//   close=<ms>               posts WM_CLOSE to the library's window that
//                            long after each start, as another program might
//   click=<ms>,<x>,<y>       posts a left click at that screen point that
//                            long after each start, even while the library
//                            runs a loop of its own (the script's clicks
//                            wait until the program is idle)
//   record=new               the board game gets a new game's record, as
//                            "Start a New Board Game" builds it (default:
//                            none); animations= scrolling= set its words,
//                            changed=1 marks it changed since it was saved
//   computer=<mask> length=<n> node=<n>   the new record's heroes played by
//                            the computer (1 Tosk, 2 Fenk), its game length,
//                            the node of the hero whose turn it is (a game
//                            going on: returning)
//   turn=1|2                 whose turn it is (default 1, Tosk)
//   untilend=1               with showings: the board is loaded again only
//                            while it asks for a mini-game or a challenge
//                            (not after -1, 559 or 560), as the launcher does
//   result=<n>               lResult in the record before each reload
// Trace notes: "game_host started window=yes|no" after each entry call and
// "game_host result=<WM_PARENTNOTIFY lParam> lResult=<n> lMoney=<n>" (with a
// board record also "tosk=<node> fenk=<node>") at each
// end. Exit status 0; 10 the library or 11 its entry was not found, 12 the
// directory is missing, 13 the library never said it ended.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "records/gameinfo.h"
#include "records/gamerecord.h"
#include "shell.h"
#include "win16.h"

namespace {

constexpr UINT WM_NEXT_SHOWING = WM_USER + 1;
constexpr UINT kCloseTimer = 1, kClickTimer = 2;

std::map<std::string, std::string> g_args;
GameInfo g_info{1000, 0, 1, 1, 1, 0, 1};
GrandTourRecord g_tour{};
CGameRecord* g_pRecord = nullptr;
HINSTANCE g_hLib = nullptr;
HWND g_hGameWnd = nullptr;
int g_showings = 1;
int g_ends = 0;
int g_exit = 0;

std::string Arg(const char* key, const char* fallback) {
    auto it = g_args.find(key);
    return it == g_args.end() ? fallback : it->second;
}
int IntArg(const char* key, int fallback) { return std::atoi(Arg(key, std::to_string(fallback).c_str()).c_str()); }

void Note(const std::string& text) { OutputDebugString(("game_host " + text).c_str()); }

bool Start(HWND hParent) {
    g_hLib = LoadLibrary(Arg("lib", "").c_str());
    if ((uintptr_t)g_hLib <= 32) {
        g_hLib = nullptr;
        Note("load failed");
        g_exit = 10;
        return false;
    }
    FARPROC entry = GetProcAddress(g_hLib, Arg("entry", "").c_str());
    if (!entry) {
        Note("no entry");
        g_exit = 11;
        return false;
    }
    std::string kind = Arg("kind", "game");
    HWND hWnd = nullptr;
    if (kind == "zoommap")
        hWnd = ((RUNZOOMMAPPROC)(void*)entry)(hParent, (WORD)IntArg("flag", 1));
    else if (kind == "tour")
        hWnd = ((RUNGRANDTOURPROC)(void*)entry)(hParent, &g_tour);
    else if (kind == "board")
        hWnd = ((RUNMETAPROC)(void*)entry)(hParent, g_pRecord, 0);
    else
        hWnd = ((RUNGAMEPROC)(void*)entry)(hParent, &g_info);
    Note(std::string("started window=") + (hWnd ? "yes" : "no"));
    g_hGameWnd = hWnd;
    if (hWnd && IntArg("close", 0) > 0) SetTimer(hParent, kCloseTimer, (UINT)IntArg("close", 0), nullptr);
    if (hWnd && IntArg("click", 0) > 0) SetTimer(hParent, kClickTimer, (UINT)IntArg("click", 0), nullptr);
    return true;
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PARENTNOTIFY:
            if (LOWORD(wParam) == WM_DESTROY) {
                ++g_ends;
                char line[160];
                int n = std::snprintf(line, sizeof line, "result=%d lResult=%d lMoney=%d", (int)(int32_t)lParam,
                                      (int)g_info.lResult, (int)g_info.lMoney);
                // The board's record: where the heroes stand as it ended.
                if (g_pRecord && n > 0 && n < (int)sizeof line)
                    std::snprintf(line + n, sizeof line - n, " tosk=%d fenk=%d", (int)g_pRecord->heroes[0].nNode,
                                  (int)g_pRecord->heroes[1].nNode);
                Note(line);
                const int32_t code = (int32_t)lParam;
                if (g_pRecord && IntArg("untilend", 0) && (code < 0 || code == 559 || code == 560)) g_showings = 1;
                if (g_pRecord && g_args.count("result")) g_pRecord->gameInfo.lResult = IntArg("result", 0);
                PostMessage(hWnd, WM_NEXT_SHOWING, 0, 0);
                return 0;
            }
            break;
        case WM_TIMER:
            if (wParam == kClickTimer) {
                KillTimer(hWnd, kClickTimer);
                int ms = 0, x = 0, y = 0;
                if (std::sscanf(Arg("click", "").c_str(), "%d,%d,%d", &ms, &x, &y) == 3) {
                    POINT at{x, y};
                    if (HWND target = WindowFromPoint(at)) {
                        ScreenToClient(target, &at);
                        const LPARAM where = MAKELPARAM(at.x, at.y);
                        PostMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
                        PostMessage(target, WM_LBUTTONUP, 0, where);
                        Note("click=" + Arg("click", ""));
                    }
                }
                return 0;
            }
            if (wParam == kCloseTimer) {
                KillTimer(hWnd, kCloseTimer);
                if (g_hGameWnd && IsWindow(g_hGameWnd)) {
                    Note("close posted");
                    PostMessage(g_hGameWnd, WM_CLOSE, 0, 0);
                }
                return 0;
            }
            break;
        case WM_NEXT_SHOWING:
            g_hGameWnd = nullptr;
            if (g_hLib) {
                FreeLibrary(g_hLib);
                g_hLib = nullptr;
            }
            if (--g_showings > 0 && Start(hWnd)) return 0;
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
    std::string line = lpCmdLine ? lpCmdLine : "";
    for (size_t p = 0; p < line.size();) {
        size_t end = line.find(' ', p);
        std::string word = line.substr(p, end == std::string::npos ? std::string::npos : end - p);
        size_t eq = word.find('=');
        if (eq != std::string::npos) g_args[word.substr(0, eq)] = word.substr(eq + 1);
        p = end == std::string::npos ? line.size() : end + 1;
    }
    g_info.bInSeries = (int16_t)IntArg("series", 0);
    g_info.bEffectsOn = (int16_t)IntArg("effects", 1);
    g_info.bMusicOn = (int16_t)IntArg("music", 1);
    g_info.nSkill = (int16_t)IntArg("skill", 1);
    g_info.lMoney = IntArg("money", 1000);
    g_info.bFirstHero = (int16_t)IntArg("hero", 1);
    g_showings = IntArg("showings", 1);
    InitGrandTourRecord(&g_tour, g_info.bMusicOn, g_info.bEffectsOn);
    static CGameRecord record{};
    if (Arg("record", "") == "new") {
        NewGameSettings settings;
        settings.nAnimations = IntArg("animations", 1);
        settings.nMapScrolling = IntArg("scrolling", 0);
        settings.nMusic = g_info.bMusicOn;
        settings.nSoundEffects = g_info.bEffectsOn;
        BuildNewGame(&record, settings);
        const int computer = IntArg("computer", 2);
        for (int h = 0; h < 2; ++h) record.heroes[h].bComputer = (int16_t)((computer >> h) & 1);
        record.nGameLength = (int16_t)IntArg("length", 0);
        if (IntArg("turn", 1) == 2) {
            record.heroes[0].bMyTurn = 0;
            record.heroes[0].nTurns = 0;
            record.heroes[1].bMyTurn = 1;
            record.heroes[1].nTurns = 1;
        }
        if (g_args.count("node")) {
            // A game going on: the board takes the heroes' places up.
            record.heroes[IntArg("turn", 1) == 2 ? 1 : 0].nNode = (int16_t)IntArg("node", 0);
            record.bReturning = 1;
        }
        record.bChanged = (int16_t)IntArg("changed", 0);
        g_pRecord = &record;
    }

    std::string dir = Arg("dir", "");
    if (!dir.empty()) {
        if (dir.size() > 1 && dir[1] == ':') _chdrive(std::toupper((unsigned char)dir[0]) - 'A' + 1);
        if (chdir(dir.c_str()) != 0) {
            Note("no directory " + dir);
            return 12;
        }
    }

    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "GameHost";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("GameHost", "Game host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, hInstance, nullptr);
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    if (!Start(hWnd)) {
        DestroyWindow(hWnd);
        return g_exit;
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (g_hLib) FreeLibrary(g_hLib);
    return g_ends > 0 ? 0 : 13;
}

// A stand-in library for the launcher's tests, built under the real
// library names. Its entry writes one line to C:\CALLS.TXT (its tag, its
// argument and the current directory), opens a small window and, a moment
// later, destroys it, posting the parent the next result code listed in
// C:\<TAG>.TXT (one code a line; when the list is used up: -1 for a front
// end, 0 for a mini-game). Built with SHELLPLUG_RESULT, a mini-game writes
// that value into its GameInfo's lResult.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/records.h"
#include "win16.h"
#include "win16/dos.h"

#ifndef SHELLPLUG_TAG
#error SHELLPLUG_TAG must name the library
#endif

namespace {

HWND g_hParent = nullptr;
long g_lCode = 0;
constexpr UINT kTimer = 1;

int count_calls(const char* tag) {
    FILE* f = fopen("C:\\CALLS.TXT", "r");
    if (!f) return 0;
    char line[512];
    int n = 0;
    size_t len = std::strlen(tag);
    while (fgets(line, sizeof line, f))
        if (std::strncmp(line, tag, len) == 0 && line[len] == ' ') ++n;
    fclose(f);
    return n;
}

long next_code(const char* tag, int call, long fallback) {
    char path[64];
    std::snprintf(path, sizeof path, "C:\\%s.TXT", tag);
    FILE* f = fopen(path, "r");
    if (!f) return fallback;
    char line[64];
    long code = fallback;
    for (int i = 0; fgets(line, sizeof line, f); ++i)
        if (i == call) {
            code = std::strtol(line, nullptr, 10);
            break;
        }
    fclose(f);
    return code;
}

LRESULT CALLBACK PlugWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TIMER:
        KillTimer(hwnd, kTimer);
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostMessage(g_hParent, WM_PARENTNOTIFY, WM_DESTROY, (LPARAM)g_lCode);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

[[maybe_unused]] HWND start(HWND hParent, const char* tag, long arg, long fallback, const char* extra) {
    int call = count_calls(tag);
    char cwd[256] = {};
    _getdcwd(0, cwd, sizeof cwd);
    if (FILE* f = fopen("C:\\CALLS.TXT", "a")) {
        fprintf(f, "%s arg=%ld cwd=%s%s\n", tag, arg, cwd, extra);
        fclose(f);
    }
    g_hParent = hParent;
    g_lCode = next_code(tag, call, fallback);
    WNDCLASS wc{};
    wc.lpfnWndProc = PlugWndProc;
    wc.hInstance = tkf_module_instance();
    wc.lpszClassName = "ShellPlugWnd";
    RegisterClass(&wc);
    HWND w = CreateWindow("ShellPlugWnd", tag, WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, hParent, nullptr,
                          tkf_module_instance(), nullptr);
    SetTimer(w, kTimer, 200, nullptr);
    return w;
}

}  // namespace

#define STR2(x) #x
#define STR(x) STR2(x)

#if defined(SHELLPLUG_ZOOMMAP)
TKF_EXPORT HWND RUNZOOMMAP(HWND hParent, WORD bWithMainMenu) {
    return start(hParent, STR(SHELLPLUG_TAG), bWithMainMenu, -1, "");
}
#elif defined(SHELLPLUG_META)
TKF_EXPORT HWND RUNMETA(HWND hParent, CGameRecord* pRecord, WORD) {
    char extra[128];
    std::snprintf(extra, sizeof extra, " returning=%d length=%d fenkcomputer=%d toskskill=%d",
                  pRecord ? pRecord->bReturning : -1, pRecord ? pRecord->nGameLength : -1,
                  pRecord ? pRecord->heroes[1].bComputer : -1, pRecord ? pRecord->heroes[0].nSkill : -1);
    return start(hParent, STR(SHELLPLUG_TAG), pRecord ? 1 : 0, -1, extra);
}
#elif defined(SHELLPLUG_TOUR)
TKF_EXPORT HWND RUNGRANDTOUR(HWND hParent, GrandTourRecord* pRecord) {
    return start(hParent, STR(SHELLPLUG_TAG), pRecord ? 1 : 0, -1, "");
}
#elif defined(SHELLPLUG_GAME_ENTRY)
TKF_EXPORT HWND SHELLPLUG_GAME_ENTRY(HWND hParent, GameInfo* pInfo) {
    char extra[96];
    std::snprintf(extra, sizeof extra, " money=%d series=%d", pInfo ? (int)pInfo->lMoney : -1,
                  pInfo ? pInfo->bInSeries : -1);
#ifdef SHELLPLUG_RESULT
    // A game's fixed result, as the game would write it before it ends.
    if (pInfo) pInfo->lResult = SHELLPLUG_RESULT;
#endif
    return start(hParent, STR(SHELLPLUG_TAG), pInfo ? 1 : 0, 0, extra);
}
#else
// A library without the entry the launcher asks for.
TKF_EXPORT int NOTTHEENTRY() { return 0; }
#endif

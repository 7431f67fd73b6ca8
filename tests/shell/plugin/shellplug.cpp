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

// C:\RECORD.TXT: one line a call of the board with what it receives of
// each hero: node, turn, goal items, moves, crowns, item kinds, clues and
// linked notes.
[[maybe_unused]] void log_record(const CGameRecord* r) {
    FILE* f = fopen("C:\\RECORD.TXT", "a");
    if (!f) return;
    fprintf(f, "returning=%d first=%d music=%d effects=%d", r->bReturning, r->gameInfo.bFirstHero, r->gameInfo.bMusicOn,
            r->gameInfo.bEffectsOn);
    for (int h = 0; h < 2; ++h) {
        const CHeroBlock& b = r->heroes[h];
        const CItem* crowns = b.pBackpack ? b.pBackpack->FindItem(206) : nullptr;
        int linked = 0;
        for (const HeroNote& n : b.notes) linked += n.bLinked ? 1 : 0;
        fprintf(f, " | %s node=%d turn=%d goal=%d moves=%d crowns=%d clues=%d linked=%d items=", h ? "fenk" : "tosk",
                b.nNode, b.bMyTurn, b.bHasGoalItems, b.nMovesLeft, crowns ? (int)crowns->GetQuantity() : -1,
                b.nClueCount, linked);
        for (const CItem* i = b.pBackpack ? b.pBackpack->GetFirstItem() : nullptr; i; i = i->GetNext())
            fprintf(f, "%d%s", i->GetId(), i->GetNext() ? "," : "");
    }
    fprintf(f, "\n");
    fclose(f);
}

// C:\GOAL.TXT ("holder firsthero"): on its first call the board hands Ulvo
// and Zeth to the holder, as a hero who fetched them would have them, gives
// both heroes moves and says whose turn it is.
[[maybe_unused]] void give_goal_items(CGameRecord* r) {
    FILE* f = fopen("C:\\GOAL.TXT", "r");
    if (!f) return;
    int holder = 1, first = 1;
    if (fscanf(f, "%d %d", &holder, &first) != 2) holder = 1, first = 1;
    fclose(f);
    CHeroBlock& b = r->heroes[holder & 1];
    if (b.pBackpack && r->pUlvo && r->pZeth) {
        b.pBackpack->AddItem(r->pUlvo);
        b.pBackpack->AddItem(r->pZeth);
        r->pUlvo = r->pZeth = nullptr;
    }
    b.bHasGoalItems = 1;
    for (CHeroBlock& h : r->heroes) h.nMovesLeft = 5;
    r->gameInfo.bFirstHero = (int16_t)first;
}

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
    if (pRecord) {
        if (count_calls(STR(SHELLPLUG_TAG)) == 0) give_goal_items(pRecord);
        // C:\\MUTE.TXT: the player turns music and effects off in the
        // board's audio settings, which write them to the settings file.
        if (FILE* mute = fopen("C:\\MUTE.TXT", "r")) {
            fclose(mute);
            WritePrivateProfileString("Meta", "Music", "0", "TOSKFENK.INI");
            WritePrivateProfileString("Meta", "SoundEffects", "0", "TOSKFENK.INI");
        }
        log_record(pRecord);
    }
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
    // C:\RESULTS.TXT: "lResult lMoney" a line, one line a game played (by
    // any of the stand-in games).
    if (FILE* f = pInfo ? fopen("C:\\RESULTS.TXT", "r") : nullptr) {
        int played = 0;
        if (FILE* c = fopen("C:\\CALLS.TXT", "r")) {
            char line[512];
            while (fgets(line, sizeof line, c)) played += std::strstr(line, " money=") ? 1 : 0;
            fclose(c);
        }
        long result = 0, money = 0;
        for (int i = 0; i <= played && fscanf(f, "%ld %ld", &result, &money) == 2; ++i)
            if (i == played) pInfo->lResult = (int32_t)result, pInfo->lMoney = (int32_t)money;
        fclose(f);
    }
    return start(hParent, STR(SHELLPLUG_TAG), pInfo ? 1 : 0, 0, extra);
}
#else
// A library without the entry the launcher asks for.
TKF_EXPORT int NOTTHEENTRY() { return 0; }
#endif

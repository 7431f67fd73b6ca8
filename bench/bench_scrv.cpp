// The maze chase game's loop: the library loaded and started as in the board
// game (level 1, one life, the loop at once), steered by keys that a timer
// posts until a turtle catches the hero and the game closes itself. On the
// virtual clock the loop's waits cost nothing, so the real time of the run
// over the passes the clock counted is the work of one pass (hero, four
// turtles, painting, the pumps). Against one bare 640x480 copy between two
// off-screen pictures in the same run ("x_copy"), and in microseconds per pass against
// the 0.5 ms goal ("us_per_pass", "share_of_0_5ms").
#include <benchmark/benchmark.h>

#include <chrono>

#include "records/gameinfo.h"
#include "win16.h"

namespace {

constexpr int kPassMs = 11;  // the game's pass, as its rules unit sets it

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

HWND g_game = nullptr;
bool g_over = false;
int g_turn = 0;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PARENTNOTIFY && wParam == WM_DESTROY) g_over = true;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Every 300 ms the next of four directions, so the hero keeps walking; a box
// that is up is answered.
void CALLBACK Steer(HWND, UINT, UINT, DWORD) {
    if (!g_game || !IsWindow(g_game)) return;
    HWND active = GetActiveWindow();
    if (active && active != g_game) {
        PostMessage(active, WM_COMMAND, IDOK, 0);
        return;
    }
    static const WPARAM keys[4] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
    PostMessage(g_game, WM_KEYDOWN, keys[g_turn++ % 4], 0);
}

void BM_MazeChasePass(benchmark::State& state) {
    _chdrive(4);
    if (tkf_chdir("D:\\TOSKFENK\\scurvel") != 0) {
        state.SkipWithError("no data tree beside the program directory");
        return;
    }
    HINSTANCE lib = LoadLibrary("tkfscrv.dll");
    FARPROC entry = reinterpret_cast<uintptr_t>(lib) > 32 ? GetProcAddress(lib, "RunScurvel") : nullptr;
    if (!entry) {
        state.SkipWithError("tkfscrv.dll does not load");
        return;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "BenchScrvParent";
    RegisterClass(&wc);
    HWND parent = CreateWindow("BenchScrvParent", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);

    double t_run = 0, t_copy = 0;
    long passes = 0, copies = 0;
    for (auto _ : state) {
        GameInfo info{};
        info.bInSeries = 1;
        info.nSkill = 0;
        info.bFirstHero = 1;
        g_over = false;
        g_turn = 0;
        UINT steer = SetTimer(nullptr, 0, 300, Steer);
        DWORD v0 = GetTickCount();
        auto t0 = std::chrono::steady_clock::now();
        g_game = ((RUNGAMEPROC)(void*)entry)(parent, &info);
        MSG msg;
        while (g_game && !g_over && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        auto t1 = std::chrono::steady_clock::now();
        DWORD v1 = GetTickCount();
        KillTimer(nullptr, steer);
        t_run += seconds(t1 - t0);
        passes += long(v1 - v0) / kPassMs;

        // The baseline: whole-window copies between two off-screen pictures.
        HDC screen = GetDC(nullptr);
        HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
        HBITMAP bmFrom = CreateCompatibleBitmap(screen, 640, 480), bmTo = CreateCompatibleBitmap(screen, 640, 480);
        HGDIOBJ oldFrom = SelectObject(from, bmFrom), oldTo = SelectObject(to, bmTo);
        auto c0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i) BitBlt(to, 0, 0, 640, 480, from, 0, 0, SRCCOPY);
        t_copy += seconds(std::chrono::steady_clock::now() - c0);
        copies += 100;
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
        DeleteObject(bmFrom);
        DeleteObject(bmTo);
        DeleteDC(from);
        DeleteDC(to);
        ReleaseDC(nullptr, screen);
    }
    DestroyWindow(parent);
    FreeLibrary(lib);
    double us = passes ? t_run / passes * 1e6 : 0;
    double copy_us = copies ? t_copy / copies * 1e6 : 0;
    state.counters["passes"] = double(passes);
    state.counters["us_per_pass"] = us;
    state.counters["share_of_0_5ms"] = us / 500.0;
    state.counters["x_copy"] = copy_us > 0 ? us / copy_us : 0;
}

}  // namespace

BENCHMARK(BM_MazeChasePass)->Unit(benchmark::kMillisecond)->Iterations(3);

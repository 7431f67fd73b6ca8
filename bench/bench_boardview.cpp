// A full repaint of the board view, as the board does after every scroll:
// the board library loaded and started the way the front end does it, then
// the view invalidated and painted (both passes off screen and one copy).
// Against one bare 640x480 copy to the same view in the same run
// ("x_copy"), and in milliseconds per repaint against the 2 ms goal
// ("ms_per_repaint", "x_2ms").
#include <benchmark/benchmark.h>

#include <chrono>

#include "records/gameinfo.h"
#include "win16.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void BM_RepaintBoardView(benchmark::State& state) {
    // The data tree's META folder made current first (D: is the data disc).
    _chdrive(4);
    if (tkf_chdir("D:\\TOSKFENK\\META") != 0) {
        state.SkipWithError("no data tree beside the program directory");
        return;
    }
    HINSTANCE lib = LoadLibrary("tkfmeta.dll");
    FARPROC entry = reinterpret_cast<uintptr_t>(lib) > 32 ? GetProcAddress(lib, "RunMeta") : nullptr;
    if (!entry) {
        state.SkipWithError("tkfmeta.dll does not load");
        return;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BenchBoardParent";
    RegisterClass(&wc);
    HWND parent = CreateWindow("BenchBoardParent", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    HWND frame = ((RUNMETAPROC)(void*)entry)(parent, nullptr, 0);
    pump();
    HWND view = frame ? GetWindow(frame, GW_CHILD) : nullptr;
    if (!view) {
        state.SkipWithError(frame ? "the board has no view" : "the board did not open");
        return;
    }
    HDC screen = GetDC(view);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 640, 480);
    HGDIOBJ old = SelectObject(mem, bm);
    double t_paint = 0, t_copy = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        InvalidateRect(view, nullptr, FALSE);
        UpdateWindow(view);
        auto t1 = std::chrono::steady_clock::now();
        BitBlt(screen, 0, 0, 640, 480, mem, 0, 0, SRCCOPY);
        auto t2 = std::chrono::steady_clock::now();
        t_paint += seconds(t1 - t0);
        t_copy += seconds(t2 - t1);
        ++n;
    }
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(view, screen);
    PostMessage(view, WM_SYSKEYDOWN, VK_F4, 0x20000000);
    pump();
    DestroyWindow(parent);
    FreeLibrary(lib);
    double ms = n ? t_paint / n * 1e3 : 0;
    state.counters["ms_per_repaint"] = ms;
    state.counters["x_2ms"] = ms / 2.0;
    state.counters["x_copy"] = t_copy > 0 ? t_paint / t_copy : 0;
}

}  // namespace

BENCHMARK(BM_RepaintBoardView)->Unit(benchmark::kMillisecond);

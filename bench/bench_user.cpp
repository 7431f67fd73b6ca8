#include <algorithm>
// The window manager's speed: dispatching posted messages through the loop,
// and presenting a frame through SDL (palette conversion and upload). Each
// figure is also given as a ratio against a baseline measured in this run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "gdi/internal.h"
#include "user/internal.h"
#include "user/state.h"
#include "win16.h"

namespace tkf::user {
bool sdl_present_frame(Backend* b);
bool sdl_update_only(Backend* b);
}

namespace {

const bool g_env = [] {
    setenv("TKF_BACKEND", "headless", 0);
    return true;
}();

volatile long g_count = 0;
LRESULT CALLBACK CountProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        g_count = g_count + 1;
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

HWND bench_window() {
    static HWND h = [] {
        tkf::user::init();
        tkf::user::set_safety_stop_ms(0);
        WNDCLASS wc{};
        wc.lpfnWndProc = CountProc;
        wc.lpszClassName = "BenchCount";
        RegisterClass(&wc);
        return CreateWindow("BenchCount", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }();
    return h;
}

template <class F>
double ns_per_call(F f, int reps) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) f();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / reps;
}

constexpr int kMessages = 100000;

// Baseline: the same messages through a plain deque and a direct call.
double baseline_ns_per_message() {
    static double ns = [] {
        std::deque<MSG> q;
        HWND h = bench_window();
        return ns_per_call(
                   [&] {
                       for (int i = 0; i < kMessages; ++i) q.push_back(MSG{h, WM_USER, (WPARAM)i, 0, 0, {0, 0}});
                       while (!q.empty()) {
                           MSG m = q.front();
                           q.pop_front();
                           CountProc(m.hwnd, m.message, m.wParam, m.lParam);
                       }
                   },
                   5) /
               kMessages;
    }();
    return ns;
}

void BM_DispatchPostedMessages(benchmark::State& state) {
    HWND h = bench_window();
    double base = baseline_ns_per_message();
    MSG m;
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) PostMessage(h, WM_USER, (WPARAM)i, 0);
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    }
    state.SetItemsProcessed(int64_t(kMessages) * state.iterations());
    // Measured again outside the timing loop for the ratio.
    double ns = ns_per_call(
                    [&] {
                        for (int i = 0; i < kMessages; ++i) PostMessage(h, WM_USER, (WPARAM)i, 0);
                        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
                    },
                    3) /
                kMessages;
    state.counters["ns_per_msg"] = ns;
    state.counters["ms_per_100k"] = ns * kMessages / 1e6;
    state.counters["x_deque_baseline"] = ns / base;
}
BENCHMARK(BM_DispatchPostedMessages)->Unit(benchmark::kMillisecond);

// Baseline: copying the 32-bit frame once.
double memcpy_frame_ns(size_t bytes) {
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    return ns_per_call(
        [&] {
            std::memcpy(b.data(), a.data(), bytes);
            benchmark::DoNotOptimize(b.data());
        },
        200);
}

void BM_PresentFrameSdlOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static std::unique_ptr<tkf::user::Backend> sdl = tkf::user::make_sdl_backend();
    if (!sdl) {
        state.SkipWithError("SDL offscreen video could not start");
        return;
    }
    size_t bytes = size_t(tkf::gdi::screen_width()) * tkf::gdi::screen_height() * 4;
    double base = memcpy_frame_ns(bytes);
    for (auto _ : state) tkf::user::sdl_present_frame(sdl.get());
    double ns = ns_per_call([&] { tkf::user::sdl_present_frame(sdl.get()); }, 50);
    // The video driver's own part (handing the surface over), and ours:
    // converting the screen through the palette into the surface.
    double sdl_ns = ns_per_call([&] { tkf::user::sdl_update_only(sdl.get()); }, 50);
    state.counters["us_per_frame"] = ns / 1000;
    state.counters["x_memcpy_frame"] = ns / base;
    state.counters["us_driver_update"] = sdl_ns / 1000;
    state.counters["x_memcpy_own_part"] = std::max(0.0, ns - sdl_ns) / base;
}
BENCHMARK(BM_PresentFrameSdlOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

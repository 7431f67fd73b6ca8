// The window manager's speed: dispatching posted messages through the loop,
// and presenting a frame through SDL (palette conversion and upload). Each
// figure is also given as a ratio against a baseline measured in this run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "backend/sdl_probe.h"
#include "gdi/internal.h"
#include "user/internal.h"
#include "user/state.h"
#include "win16.h"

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

// The best of a few batches: what the work itself costs, with as little
// as can be of what other processes on the machine cost it.
template <class F>
double best_ns_per_call(F f, int reps, int batches = 7) {
    double best = ns_per_call(f, reps);
    for (int i = 1; i < batches; ++i) best = std::min(best, ns_per_call(f, reps));
    return best;
}

// Baseline: copying the frame as shown (32 bits a pixel, at the scale) once.
double memcpy_frame_ns(size_t bytes) {
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    return best_ns_per_call(
        [&] {
            std::memcpy(b.data(), a.data(), bytes);
            benchmark::DoNotOptimize(b.data());
        },
        20);
}

// A present at each whole scale: the window is resized as a player would,
// and the picture fits it at that scale. Our part (the screen converted
// through the palette into the window surface) is timed on its own; the
// video driver's part (the surface handed over) apart from it.
void BM_PresentFrameSdlOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("TKF_SCALE");
    unsetenv("TKF_FULLSCREEN");
    static std::unique_ptr<tkf::user::Backend> sdl = tkf::user::make_sdl_backend();
    if (!sdl) {
        state.SkipWithError("SDL offscreen video could not start");
        return;
    }
    const int scale = (int)state.range(0);
    const int w = tkf::gdi::screen_width() * scale, h = tkf::gdi::screen_height() * scale;
    tkf::user::sdl_resize(sdl.get(), w, h);
    tkf::user::sdl_present_frame(sdl.get());
    if (tkf::user::sdl_fit(sdl.get()).scale != scale) {
        state.SkipWithError("the window did not take the scale");
        return;
    }
    double base = memcpy_frame_ns(size_t(w) * h * 4);
    for (auto _ : state) tkf::user::sdl_present_frame(sdl.get());
    double frame_ns = best_ns_per_call([&] { tkf::user::sdl_present_frame(sdl.get()); }, 10);
    double own_ns = best_ns_per_call([&] { tkf::user::sdl_convert_only(sdl.get()); }, 10);
    double driver_ns = best_ns_per_call([&] { tkf::user::sdl_update_only(sdl.get()); }, 10);
    state.counters["us_per_frame"] = frame_ns / 1000;
    state.counters["x_memcpy_frame"] = frame_ns / base;
    state.counters["us_own_part"] = own_ns / 1000;
    state.counters["x_memcpy_own_part"] = own_ns / base;
    state.counters["us_driver_update"] = driver_ns / 1000;
}
BENCHMARK(BM_PresentFrameSdlOffscreen)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->ArgName("scale")->Unit(benchmark::kMicrosecond);

}  // namespace

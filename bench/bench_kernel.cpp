// Launching a plug-in the way the front end does: LoadLibrary, the entries
// looked up as the callers spell them ("RunVlom" for the exported
// "RUNVLOM"), one call, FreeLibrary. Against a bare dlopen/dlclose of the
// same file in the same run (counter "x_dlopen"), and in milliseconds per
// launch against the 2 ms goal ("ms_per_launch", "x_2ms").
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>

#include "win16/kernel.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The game library beside the benchmark, in the program directory.
std::string beside_program(const char* file) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe(buf, n > 0 ? size_t(n) : 0);
    return exe.substr(0, exe.find_last_of('/') + 1) + file;
}

void BM_LaunchGameLibrary(benchmark::State& state) {
    const std::string file = beside_program("tkfvlom.so");
    using HookFn = LRESULT (*)(int, WPARAM, LPARAM);
    double t_launch = 0, t_dl = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        HINSTANCE lib = LoadLibrary("tkfvlom.dll");
        if (reinterpret_cast<uintptr_t>(lib) <= 32) {
            state.SkipWithError("tkfvlom.dll does not load");
            return;
        }
        benchmark::DoNotOptimize(GetProcAddress(lib, "RunVlom"));
        auto hook = reinterpret_cast<HookFn>(reinterpret_cast<void*>(GetProcAddress(lib, "KeyboardHookProc")));
        benchmark::DoNotOptimize(hook ? hook(0, 0, 0) : 0);
        FreeLibrary(lib);
        auto t1 = std::chrono::steady_clock::now();
        void* dl = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (dl) ::dlclose(dl);
        auto t2 = std::chrono::steady_clock::now();
        t_launch += seconds(t1 - t0);
        t_dl += seconds(t2 - t1);
        ++n;
    }
    double ms = n ? t_launch / n * 1e3 : 0;
    state.counters["ms_per_launch"] = ms;
    state.counters["x_2ms"] = ms / 2.0;
    state.counters["x_dlopen"] = t_dl > 0 ? t_launch / t_dl : 0;
}

}  // namespace

BENCHMARK(BM_LaunchGameLibrary)->Unit(benchmark::kMillisecond);

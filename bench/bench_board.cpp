// Compiling the land's description from memory, as the board does every time
// it opens: against reading the same bytes (a copy and a scan for line ends)
// in the same run, and as a share of a 5 ms budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/gtldata.h"

namespace {

std::string land_description() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    buf[n > 0 ? n : 0] = '\0';
    std::filesystem::path p = std::filesystem::path(buf).parent_path().parent_path() / "disc" / "TOSKFENK" / "META" / "META.GTL";
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CompileLandDescription(benchmark::State& state) {
    const std::string text = land_description();
    if (text.empty()) {
        state.SkipWithError("META.GTL not found beside the program directory");
        return;
    }
    std::vector<char> copy(text.size());
    double t_compile = 0, t_read = 0;
    int nodes = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            CGtlData d;
            d.CompileText(text.data(), text.size());
            d.LayoutMap();
            d.SetUpNodes();
            nodes = d.m_nNodes;
            benchmark::DoNotOptimize(d.m_pNodes);
        }
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), text.data(), text.size());
        size_t lines = 0;
        for (char c : copy) lines += c == '\n';
        benchmark::DoNotOptimize(lines);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        t_compile += seconds(t1 - t0);
        t_read += seconds(t2 - t1);
    }
    double per = t_compile / double(state.iterations());
    state.counters["ms_per_compile"] = per * 1e3;
    state.counters["share_of_5ms"] = per / 0.005;
    state.counters["x_read"] = t_read > 0 ? t_compile / t_read : 0;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_CompileLandDescription)->Unit(benchmark::kMicrosecond);

}  // namespace

// The mankala crab's choice of move at its best level: a level-4 choice on
// positions of real games, against copying the same positions in the same
// run, and as a share of a 1 ms budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "mnk.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The positions a crab met in games against itself, each with the crab to move.
std::vector<MnkPosition> crab_positions() {
    std::vector<MnkPosition> out;
    for (int shells = kMnkMinShells; shells <= kMnkMaxShells; ++shells)
        for (int level = 1; level <= kMnkLevels; ++level) {
            CMnk m;
            m.SetComputer(MNK_PLAYER, true);
            m.SetShellsPerPit(shells);
            m.SetLevel(level);
            m.NewGame();
            for (int moves = 0; !m.GameOver() && moves < 500; ++moves) {
                if (m.SideToMove() == MNK_CRAB) out.push_back(m.Position());
                if (m.ComputerMove()) break;
            }
        }
    return out;
}

void BM_CrabChoiceAtKingCrab(benchmark::State& state) {
    const std::vector<MnkPosition> positions = crab_positions();
    CMnk crab;
    crab.SetLevel(4);
    std::vector<MnkPosition> work(positions.size());
    double t_choose = 0, t_copy = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (size_t i = 0; i < positions.size(); ++i) {
            MnkPosition p = positions[i];
            int16_t pit = -1;
            benchmark::DoNotOptimize(crab.SearchMove(&p, &pit));
            benchmark::DoNotOptimize(pit);
        }
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(work.data(), positions.data(), positions.size() * sizeof(MnkPosition));
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        t_choose += seconds(t1 - t0);
        t_copy += seconds(t2 - t1);
    }
    double per = t_choose / double(state.iterations()) / double(positions.size());
    state.counters["us_per_choice"] = per * 1e6;
    state.counters["share_of_1ms"] = per / 0.001;
    state.counters["x_copy"] = t_copy > 0 ? t_choose / t_copy : 0;
    state.counters["positions"] = double(positions.size());
}
BENCHMARK(BM_CrabChoiceAtKingCrab)->Unit(benchmark::kMicrosecond);

}  // namespace

// One physics step of the circular breakout ball with its brick test: a
// ball kept flying through a full level-6 ring (bricks put back as they
// break), against copying the game state in the same run, and as a share of
// a 20 microsecond budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "breakout.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int FixedRand() { return 0; }

void BM_VrimStepWithBrickTest(benchmark::State& state) {
    vrim::CBreakoutGame game(FixedRand);
    vrim::Settings s;
    s.nLevel = 6;
    game.ReadSettings(s);
    game.StartGame();
    // A ball in the brick band, heading out through the rings.
    CVector out(0.3, -1);
    out.Normalize();
    const CVector start = vrim::Centre() + CVector(0, -120) - CVector(10, 10);
    game.SetBall(start, out);
    constexpr int kSteps = 1000;
    double t_step = 0, t_copy = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            vrim::StepResult r = game.StepBall();
            if (r.nBrick >= 0) game.SetBrick(r.nBrick, true);
            if (r.bLost || r.bRoundComplete || game.Paused()) game.SetBall(start, out);
            benchmark::DoNotOptimize(r);
        }
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            vrim::CBreakoutGame copy = game;
            benchmark::DoNotOptimize(copy);
        }
        auto t2 = std::chrono::steady_clock::now();
        t_step += seconds(t1 - t0);
        t_copy += seconds(t2 - t1);
    }
    double per = t_step / double(state.iterations()) / kSteps;
    state.counters["us_per_step"] = per * 1e6;
    state.counters["share_of_20us"] = per / 20e-6;
    state.counters["x_state_copy"] = t_copy > 0 ? t_step / t_copy : 0;
}
BENCHMARK(BM_VrimStepWithBrickTest);

}  // namespace

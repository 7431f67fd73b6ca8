#include <benchmark/benchmark.h>

#include "core/core.h"

// Reading the virtual clock happens on every busy-wait step and every
// timestamp; it must stay cheap.
static void BM_ClockRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tkf::core::peek_ms());
}
BENCHMARK(BM_ClockRead);

// The clock calls and the classic C run-time generator.
#include <mutex>

#include "core/core.h"
#include "win16/crt.h"
#include "win16/kernel.h"

DWORD GetTickCount() { return tkf::core::now_ms(); }
DWORD GetCurrentTime() { return tkf::core::now_ms(); }
DWORD timeGetTime() { return tkf::core::now_ms(); }

namespace {
std::mutex g_rand_mutex;
// Filled before any tkf_srand call. A TKF_SEED of zero or more is used as it stands; a negative
// result falls back to 1.
uint32_t g_next = tkf_crt_initial_seed();
}  // namespace

extern "C" unsigned int tkf_crt_initial_seed() {
    long seed = tkf::core::setting_int("TKF_SEED", -1);
    return seed >= 0 ? (unsigned int)seed : 1u;
}

int tkf_rand() {
    std::lock_guard<std::mutex> lock(g_rand_mutex);
    // Unsigned arithmetic wraps modulo 2^32. From state 1 the new state is 2745024, and 2745024 >>
    // 16 gives 41.
    g_next = g_next * 214013u + 2531011u;
    return (int)((g_next >> 16) & 0x7FFF);
}

void tkf_srand(unsigned int seed) {
    std::lock_guard<std::mutex> lock(g_rand_mutex);
    g_next = seed;
}

time_t tkf_time(time_t* out) {
    time_t t = (time_t)tkf::core::wall_seconds();
    if (out) *out = t;
    return t;
}

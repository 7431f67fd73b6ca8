/*
 * Holds the process-wide state behind the platform's settings, trace, clock and callback lists.
 * The environment picks a backend once, and that choice decides whether the clock is real or a
 * counter moved by its readers. Trace lines are stamped from that clock without moving it. A
 * waiting loop pumps the time sources, takes the earliest due time from them and can pass it to
 * advance_to(). The trace and the virtual counter each have a mutex; the callback lists have none.
 */
#include "core/core.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <mutex>
#include <vector>

namespace tkf::core {

// An empty variable counts as unset, and a null fallback becomes an empty string, so the result
// can be used without a check.
std::string setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return fallback ? fallback : "";
    return v;
}

// Trailing text is ignored: "12ab" gives 12, while "ab" leaves end at the start of the string and
// gives the fallback.
long setting_int(const char* name, long fallback) {
    std::string v = setting(name);
    if (v.empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    return end == v.c_str() ? fallback : n;
}

Backend backend() {
    // Decided on the first call and kept, so later changes to the environment have no effect. An
    // unrecognised TKF_BACKEND value falls through to the display test.
    static const Backend chosen = [] {
        std::string b = setting("TKF_BACKEND");
        if (b == "headless") return Backend::Headless;
        if (b == "sdl") return Backend::Sdl;
        bool display = !setting("DISPLAY").empty() || !setting("WAYLAND_DISPLAY").empty() ||
                       !setting("SDL_VIDEODRIVER").empty();
        return display ? Backend::Sdl : Backend::Headless;
    }();
    return chosen;
}

bool headless() { return backend() == Backend::Headless; }

// ---- trace ------------------------------------------------------------------

namespace {
std::mutex g_trace_mutex;
FILE* g_trace = nullptr;
// Set before the open is tried, so a failed fopen is not repeated. It also stays set after
// trace_close(), which makes later trace calls do nothing instead of truncating the file again.
bool g_trace_opened = false;

// The caller must hold g_trace_mutex.
FILE* trace_file() {
    if (!g_trace_opened) {
        g_trace_opened = true;
        std::string path = setting("TKF_TRACE");
        if (path == "-")
            g_trace = stderr;
        else if (!path.empty())
            g_trace = std::fopen(path.c_str(), "w");
    }
    return g_trace;
}
}  // namespace

bool tracing() {
    std::lock_guard<std::mutex> lock(g_trace_mutex);
    return trace_file() != nullptr;
}

void vtrace(const char* fmt, va_list ap) {
    std::lock_guard<std::mutex> lock(g_trace_mutex);
    FILE* f = trace_file();
    if (!f) return;
    // peek_ms() takes the clock mutex while the trace mutex is held, so code holding the clock
    // mutex must not trace. now_ms() here would make tracing change the virtual time.
    std::fprintf(f, "%u ", peek_ms());
    std::vfprintf(f, fmt, ap);
    std::fputc('\n', f);
    std::fflush(f);
}

void trace(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vtrace(fmt, ap);
    va_end(ap);
}

void trace_close() {
    std::lock_guard<std::mutex> lock(g_trace_mutex);
    // stderr is not owned here, so it is flushed but left open.
    if (g_trace && g_trace != stderr) std::fclose(g_trace);
    if (g_trace == stderr) std::fflush(stderr);
    g_trace = nullptr;
}

std::string quoted(const char* s) {
    std::string out = "\"";
    for (const char* p = s ? s : ""; *p; ++p) {
        switch (*p) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += *p;
        }
    }
    out += '"';
    return out;
}

// ---- clock ------------------------------------------------------------------

namespace {
std::mutex g_clock_mutex;
uint32_t g_virtual_ms = 0;

std::chrono::steady_clock::time_point start_point() {
    // Zero is the first call, not process start.
    static const auto t0 = std::chrono::steady_clock::now();
    return t0;
}

uint32_t real_ms() {
    auto d = std::chrono::steady_clock::now() - start_point();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}
}  // namespace

bool virtual_clock() { return headless(); }

uint32_t now_ms() {
    if (!virtual_clock()) return real_ms();
    std::lock_guard<std::mutex> lock(g_clock_mutex);
    // Steps before returning, so the first headless read with no earlier jump gives kReadStepMs,
    // not 0.
    g_virtual_ms += kReadStepMs;
    return g_virtual_ms;
}

uint32_t peek_ms() {
    if (!virtual_clock()) return real_ms();
    std::lock_guard<std::mutex> lock(g_clock_mutex);
    return g_virtual_ms;
}

void advance_to(uint32_t ms) {
    if (!virtual_clock()) return;
    std::lock_guard<std::mutex> lock(g_clock_mutex);
    if (ms > g_virtual_ms) g_virtual_ms = ms;
}

int64_t wall_seconds() {
    static const int64_t start = [] {
        long seed = setting_int("TKF_SEED", -1);
        if (virtual_clock()) {
            // A fixed date for reproducible runs; the seed moves it by whole days.
            const int64_t base = 946728000;  // 2000-01-01 12:00:00 UTC
            // Seed 3 adds 259200 seconds, three days. The remainder keeps the shift below 10000
            // days, and a zero, negative or unset seed leaves the base date.
            return base + (seed > 0 ? (seed % 10000) * 86400 : 0);
        }
        return static_cast<int64_t>(std::time(nullptr));
    }();
    return start + peek_ms() / 1000;
}

// ---- listeners ----------------------------------------------------------------

namespace {
std::vector<UnloadListener>& unload_listeners() {
    static std::vector<UnloadListener> v;
    return v;
}
std::vector<std::function<void()>>& shutdown_hooks() {
    static std::vector<std::function<void()>> v;
    return v;
}
}  // namespace

void add_unload_listener(UnloadListener fn) { unload_listeners().push_back(std::move(fn)); }

void notify_module_unloading(HINSTANCE module) {
    for (auto& fn : unload_listeners()) fn(module);
}

namespace {
std::vector<UnloadListener>& load_listeners() {
    static std::vector<UnloadListener> v;
    return v;
}
struct SourceSlot {
    int id;
    TimeSource src;
};
std::vector<SourceSlot>& time_sources() {
    static std::vector<SourceSlot> v;
    return v;
}
int g_next_source_id = 1;
}  // namespace

void add_load_listener(UnloadListener fn) { load_listeners().push_back(std::move(fn)); }

void notify_module_loaded(HINSTANCE module) {
    for (auto& fn : load_listeners()) fn(module);
}

int add_time_source(TimeSource src) {
    int id = g_next_source_id++;
    // Ids are handed out in rising order and not reused on removal, so an old id cannot reach a
    // newer source.
    time_sources().push_back({id, std::move(src)});
    return id;
}

void remove_time_source(int id) {
    auto& v = time_sources();
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->id == id) {
            v.erase(it);
            return;
        }
    }
}

uint32_t pump_time_sources(uint32_t now) {
    // A pump may add or remove sources; walk a snapshot of the ids.
    std::vector<int> ids;
    for (auto& s : time_sources()) ids.push_back(s.id);
    // Each id is looked up again: a source removed by an earlier pump is skipped, and one added
    // meanwhile waits for the next round but still counts towards the due time below.
    for (int id : ids) {
        for (auto& s : time_sources()) {
            if (s.id == id) {
                // The function is copied because a pump may remove its own source, which would
                // destroy the function while it runs. The break matters too, as the vector may
                // have changed under the loop.
                auto pump = s.src.pump;
                if (pump) pump(now);
                break;
            }
        }
    }
    uint32_t due = UINT32_MAX;
    for (auto& s : time_sources()) {
        if (s.src.next_due) due = std::min(due, s.src.next_due());
    }
    return due;
}

void add_shutdown_hook(std::function<void()> fn) { shutdown_hooks().push_back(std::move(fn)); }

void run_shutdown_hooks() {
    auto& v = shutdown_hooks();
    while (!v.empty()) {
        // Taken off the list before it runs, so a nested call cannot run it twice, and a hook
        // added by a hook still gets its turn.
        auto fn = std::move(v.back());
        v.pop_back();
        fn();
    }
}

}  // namespace tkf::core

// Process-wide services that every area of the platform shares: the
// platform's own settings (environment), the trace, the clock and the
// module-unload listeners. Internal to the platform; modules never include it.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>

#include "win16/types.h"

namespace tkf::core {

// ---- settings ---------------------------------------------------------------
// Value of a platform setting (an environment variable such as "TKF_SEED");
// `fallback` when it is unset or empty.
std::string setting(const char* name, const char* fallback = "");
long setting_int(const char* name, long fallback);

enum class Backend { Headless, Sdl };
// TKF_BACKEND, defaulting to sdl when a display is there, else headless.
Backend backend();
bool headless();

// ---- trace ------------------------------------------------------------------
// One line per event: "<virtual ms> <event> <details>". The clock is read
// without advancing it. Event names in use (keep them stable, scripts and
// checks outside the test suite read them):
//   module.load module.bad module.free module.entry window.create window.destroy
//   dialog.show dialog.end msgbox parentnotify sound.start sound.loop
//   sound.stop sound.pause sound.resume sound.device sound.soundfont
//   sound.notify mci.open mci.play mci.pause mci.resume mci.stop mci.close
//   mci.notify video.open video.end file.write script trace.note beep exit
bool tracing();
void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void vtrace(const char* fmt, va_list ap);
// Flushes and closes the trace (at exit).
void trace_close();
// Quotes a string for a trace line: "text" with \" \\ \n escaped.
std::string quoted(const char* s);

// ---- clock ------------------------------------------------------------------
// Milliseconds since the platform started. Headless, the clock is virtual:
// it stands still while the program computes, moves `kReadStepMs` on every
// now_ms() so busy waits end, and jumps ahead through advance_to() when the
// program waits for input or a timer. With SDL it is the monotonic clock.
constexpr uint32_t kReadStepMs = 1;
uint32_t now_ms();
// Reads the clock without moving it (trace, bookkeeping).
uint32_t peek_ms();
// Headless: moves the clock forward to `ms` (never backwards). SDL: no-op.
void advance_to(uint32_t ms);
bool virtual_clock();
// Seconds since 1970 for time(): the start date (fixed by TKF_SEED headless,
// the host's date otherwise) plus the platform clock.
int64_t wall_seconds();

// ---- module unload listeners -------------------------------------------------
// Each area that keeps per-module state (window classes, timers, hooks,
// queued messages, sounds, resources) registers a listener; the module loader
// calls every listener just before it unloads a module.
using UnloadListener = std::function<void(HINSTANCE)>;
void add_unload_listener(UnloadListener fn);
void notify_module_unloading(HINSTANCE module);

// Called after a module has been loaded and registered (its instance handle
// valid), before LoadLibrary returns.
void add_load_listener(UnloadListener fn);
void notify_module_loaded(HINSTANCE module);

// ---- time sources -------------------------------------------------------------
// Anything that makes things happen at a time (sound ends, MCI notifications,
// video frames, the headless script) registers a source. The message loop,
// before it waits, calls pump(now) of every source (which may post messages)
// and then waits until the earliest next_due() or a timer; headless, it jumps
// the virtual clock there. next_due() answers UINT32_MAX when nothing is due.
struct TimeSource {
    std::function<uint32_t()> next_due;
    std::function<void(uint32_t now)> pump;
};
// Returns an id for remove_time_source.
int add_time_source(TimeSource src);
void remove_time_source(int id);
// Pumps every source; answers the earliest next_due() after pumping.
uint32_t pump_time_sources(uint32_t now);

// ---- shutdown ---------------------------------------------------------------
// Functions run once when the process ends through the platform (exit or
// end of WinMain), in reverse order of registration.
void add_shutdown_hook(std::function<void()> fn);
void run_shutdown_hooks();

}  // namespace tkf::core

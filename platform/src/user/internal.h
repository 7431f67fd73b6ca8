// What the window manager offers the other areas of the platform (and the
// platform's own tests). Modules never include this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "win16/user.h"

namespace tkf::user {

// ---- start-up and shutdown -----------------------------------------------------
// Sets up the back end (TKF_BACKEND), loads the script (TKF_SCRIPT) and
// registers the unload listener and the gdi geometry provider. Called by
// main(); every entry point of the window manager also calls it lazily, so a
// test that links only the platform works without it. Safe to call twice.
void init();
// Ends the process the way the platform ends it: trace line
// "exit status=N" (with reason="..." when one is given), shutdown hooks,
// trace closed, exit(status).
[[noreturn]] void exit_process(int status, const char* reason = nullptr);

// ---- script (headless input) -------------------------------------------------------
// Adds script lines (same format as a TKF_SCRIPT file, '\n'-separated) to the
// end of what is still to be played; times are relative to the moment the
// previous line was played (or now, when nothing is pending). Tests use it
// to feed input.
void script_feed(std::string_view text);
// True while script lines remain to be played.
bool script_pending();
// Virtual time at which the next script line is due (UINT32_MAX: none); a
// headless message box answers from the script when a line is due.
uint32_t script_next_due();
// The safety stop: virtual milliseconds after the script is used up before
// the program is stopped with exit status 3 (600000 by default; tests may
// lower it). 0 disables it.
void set_safety_stop_ms(uint32_t ms);

// The joystick as the script last set it (`joy X Y BUTTONS`). `present` is
// true when the script has a `joy` line anywhere, so a game that checks for
// a joystick before the first line plays still finds it. Read by mm.
struct ScriptedJoystick {
    bool present = false;
    int x = 0;
    int y = 0;
    unsigned buttons = 0;
};
ScriptedJoystick scripted_joystick();

// ---- input from a back end -----------------------------------------------------------
// A back end (SDL, or the script) hands raw input over with these; the
// window manager turns it into messages for the right window (capture,
// hit testing, focus, hooks, double clicks, key state).
void input_mouse_move(int x, int y);
// button: 0 left, 1 right, 2 middle.
void input_mouse_button(int button, bool down, int x, int y);
// vkey: a VK_ code; `alt` marks a key struck with Alt held (system key).
void input_key(int vkey, bool down);
// A character typed (WM_CHAR without a key): used by `type TEXT` for
// characters that have no key of their own.
void input_char(unsigned char ch);

// ---- helpers for the other areas --------------------------------------------------------
// The class name a window was created with ("" for an invalid window).
std::string class_name(HWND hwnd);
// The window's procedure caller, guarded for the module the window belongs to.
LRESULT call_window_proc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Number of messages in the posted queue (tests, bench).
size_t queued_count();
// Drops every posted message, timer and pending paint (tests).
void reset_queue_for_tests();

}  // namespace tkf::user

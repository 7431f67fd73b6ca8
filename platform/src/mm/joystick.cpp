// The joystick: SDL's first joysticks with the SDL back end, the script's
// position headless. A joystick that is not there is reported as unplugged.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "mm/engine.h"
#include "mm/internal.h"
#include "user/internal.h"
#include "win16/mmsystem.h"
#include "win16/user.h"

namespace tkf::mm {
namespace {

// Answers the joystick calls and turns captured joysticks into window messages. Readings come from
// `read`, which for joystick 0 prefers a scripted position and otherwise asks SDL, opened on first
// use. joySetCapture fills a capture slot and registers next_due and pump as a time source; pump
// then polls the slots that are due and posts button and move messages by comparing with the last
// reported state. joyReleaseCapture merely switches the slot off, and the source stays registered.
constexpr UINT kMaxJoysticks = 2;

struct Scripted {
    bool set = false;
    int x = 32767, y = 32767;
    unsigned buttons = 0;
};
Scripted g_script;

// `last` is the state at the start of the capture or last reported to the window, not the last one
// read; `next` is the clock time of the next poll.
struct Capture {
    bool on = false;
    HWND window = nullptr;
    UINT period = 10;
    BOOL changed_only = FALSE;
    uint32_t next = 0;
    JOYINFO last{};
};
UINT g_threshold[kMaxJoysticks] = {0, 0};
Capture g_capture[kMaxJoysticks];
int g_source = 0;

SDL_Joystick* g_sdl[kMaxJoysticks] = {nullptr, nullptr};
bool g_sdl_tried = false;

// Tried at most once outside headless mode, so a joystick plugged in later is not opened.
void sdl_open() {
    if (g_sdl_tried || core::headless()) return;
    g_sdl_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    int n = std::min<int>(SDL_NumJoysticks(), int(kMaxJoysticks));
    for (int i = 0; i < n; ++i) g_sdl[i] = SDL_JoystickOpen(i);
}

// The scripted joystick: what set_scripted_joystick gave, else the script's.
bool scripted(int& x, int& y, unsigned& buttons) {
    if (g_script.set) {
        x = g_script.x;
        y = g_script.y;
        buttons = g_script.buttons;
        return true;
    }
    user::ScriptedJoystick s = user::scripted_joystick();
    if (!s.present) return false;
    x = s.x;
    y = s.y;
    buttons = s.buttons;
    return true;
}

bool present(UINT id) {
    if (id >= kMaxJoysticks) return false;
    int x, y;
    unsigned b;
    if (id == 0 && scripted(x, y, b)) return true;
    sdl_open();
    return g_sdl[id] != nullptr;
}

bool read(UINT id, JOYINFO& info) {
    int x, y;
    unsigned b;
    if (id == 0 && scripted(x, y, b)) {
        info.wXpos = UINT(std::clamp(x, 0, 65535));
        info.wYpos = UINT(std::clamp(y, 0, 65535));
        info.wZpos = 0;
        info.wButtons = b & 0x0F;
        return true;
    }
    sdl_open();
    SDL_Joystick* j = id < kMaxJoysticks ? g_sdl[id] : nullptr;
    if (!j || !SDL_JoystickGetAttached(j)) return false;
    SDL_JoystickUpdate();
    auto axis = [&](int a) -> UINT {
        if (a >= SDL_JoystickNumAxes(j)) return 32767;
        // Shifts SDL's -32768..32767 to 0..65535, so a centred axis at 0 reads 32768.
        return UINT(int(SDL_JoystickGetAxis(j, a)) + 32768);
    };
    info.wXpos = axis(0);
    info.wYpos = axis(1);
    info.wZpos = SDL_JoystickNumAxes(j) > 2 ? axis(2) : 0;
    info.wButtons = 0;
    for (int k = 0; k < 4 && k < SDL_JoystickNumButtons(j); ++k)
        if (SDL_JoystickGetButton(j, k)) info.wButtons |= 1u << k;
    return true;
}

void pump(uint32_t now) {
    for (UINT id = 0; id < kMaxJoysticks; ++id) {
        Capture& c = g_capture[id];
        // The signed difference survives clock wrap-around: now 5 and next 0xFFFFFFFB give 10, so
        // the poll is due.
        if (!c.on || int32_t(now - c.next) < 0) continue;
        c.next = now + c.period;
        // A capture ends by itself once its window is gone.
        if (!IsWindow(c.window)) {
            c.on = false;
            continue;
        }
        JOYINFO j{};
        if (!read(id, j)) continue;
        UINT t = g_threshold[id];
        auto moved = [&](UINT a, UINT b) { return (a > b ? a - b : b - a) > t; };
        bool move = !c.changed_only || moved(j.wXpos, c.last.wXpos) || moved(j.wYpos, c.last.wYpos);
        UINT changed = (j.wButtons ^ c.last.wButtons) & 0x0F;
        if (changed) {
            // With button 1 held and button 2 newly pressed, changed and down are 2 and wParam
            // becomes 0x0203: the changed buttons in the high byte, the held ones in the low.
            UINT down = changed & j.wButtons, up = changed & ~j.wButtons;
            LPARAM pos = MAKELPARAM(j.wXpos, j.wYpos);
            if (down) PostMessage(c.window, id ? MM_JOY2BUTTONDOWN : MM_JOY1BUTTONDOWN, (down << 8) | j.wButtons, pos);
            if (up) PostMessage(c.window, id ? MM_JOY2BUTTONUP : MM_JOY1BUTTONUP, (up << 8) | j.wButtons, pos);
        }
        if (move) PostMessage(c.window, id ? MM_JOY2MOVE : MM_JOY1MOVE, j.wButtons, MAKELPARAM(j.wXpos, j.wYpos));
        // The old baseline is kept when nothing is reported, so that slow drift adds up until it
        // passes the threshold.
        if (move || changed) c.last = j;
    }
}

uint32_t next_due() {
    uint32_t due = UINT32_MAX;
    for (auto& c : g_capture)
        if (c.on) due = std::min(due, c.next);
    return due;
}

}  // namespace

void set_scripted_joystick(int x, int y, unsigned buttons) {
    g_script.set = true;
    g_script.x = x;
    g_script.y = y;
    g_script.buttons = buttons;
}

}  // namespace tkf::mm

using namespace tkf;
using namespace tkf::mm;

// Highest present number plus one, so a lone second joystick gives 2 and a loop over the ids still
// reaches it.
UINT joyGetNumDevs() {
    UINT n = 0;
    for (UINT id = 0; id < kMaxJoysticks; ++id)
        if (present(id)) n = id + 1;
    return n;
}

UINT joyGetDevCaps(UINT id, LPJOYCAPS caps, UINT size) {
    if (id >= kMaxJoysticks || !caps) return JOYERR_PARMS;
    if (!present(id)) return JOYERR_UNPLUGGED;
    JOYCAPS c{};
    std::snprintf(c.szPname, sizeof c.szPname, "%s", "Joystick");
    c.wXmax = c.wYmax = c.wZmax = 65535;
    c.wNumButtons = 4;
    c.wPeriodMin = 10;
    c.wPeriodMax = 1000;
    // A caller with a shorter structure gets just its first `size` bytes.
    std::memcpy(caps, &c, std::min<size_t>(size, sizeof c));
    return JOYERR_NOERROR;
}

UINT joyGetPos(UINT id, LPJOYINFO info) {
    if (id >= kMaxJoysticks || !info) return JOYERR_PARMS;
    JOYINFO j{};
    if (!read(id, j)) return JOYERR_UNPLUGGED;
    *info = j;
    return JOYERR_NOERROR;
}

UINT joyGetThreshold(UINT id, LPUINT threshold) {
    if (id >= kMaxJoysticks || !threshold) return JOYERR_PARMS;
    *threshold = g_threshold[id];
    return JOYERR_NOERROR;
}

UINT joySetThreshold(UINT id, UINT threshold) {
    if (id >= kMaxJoysticks) return JOYERR_PARMS;
    g_threshold[id] = threshold;
    return JOYERR_NOERROR;
}

UINT joySetCapture(HWND hwnd, UINT id, UINT period, BOOL changed) {
    if (id >= kMaxJoysticks || !IsWindow(hwnd)) return JOYERR_PARMS;
    if (!present(id)) return JOYERR_UNPLUGGED;
    Capture& c = g_capture[id];
    // A live capture is not replaced, but one whose window is gone may be.
    if (c.on && IsWindow(c.window)) return JOYERR_NOCANDO;
    c.on = true;
    c.window = hwnd;
    c.period = std::clamp<UINT>(period, 10, 1000);
    c.changed_only = changed;
    c.next = clock_now() + c.period;
    // The present state becomes the baseline, so buttons already held are not reported as new
    // presses.
    read(id, c.last);
    if (!g_source) g_source = core::add_time_source({next_due, pump});
    return JOYERR_NOERROR;
}

UINT joyReleaseCapture(UINT id) {
    if (id >= kMaxJoysticks) return JOYERR_PARMS;
    g_capture[id].on = false;
    return JOYERR_NOERROR;
}

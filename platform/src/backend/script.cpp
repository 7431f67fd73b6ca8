// The script of a headless run: lines played when the program is idle and
// their time has come, each traced as it plays; the safety stop once the
// script is used up.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "core/core.h"
#include "gdi/internal.h"
#include "kernel/internal.h"
#include "user/state.h"

namespace tkf::user {

// Answers false when no key types `ch`; otherwise sets the key and whether Shift goes with it.
bool char_key(unsigned char ch, int& vk, bool& shift);

namespace {

// A queued script line. `number` counts blank lines and `#` lines too, and runs on across texts
// added later, so traces point at the right source line.
struct Line {
    int number;
    std::string text;
};

// The queue and its timing. A `safety_ms` of 0 turns the stop off.
struct Script {
    std::deque<Line> lines;
    int numbered = 0;
    uint32_t due = 0;           // the next line plays at or after this time
    uint32_t used_up_at = 0;    // when the last line played (or the start)
    uint32_t safety_ms = 600000;
    ScriptedJoystick joy;
};

// Built on first use and never deleted, so it stays usable while other static objects are being
// destroyed.
Script& St() {
    static Script* s = new Script;
    return *s;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Appends the text's lines to the queue, trimmed, leaving out blank lines and comments.
void add_lines(std::string_view text) {
    Script& s = St();
    bool was_empty = s.lines.empty();
    std::string all(text);
    std::istringstream in(all);
    std::string line;
    while (std::getline(in, line)) {
        ++s.numbered;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        s.lines.push_back(Line{s.numbered, t});
        // A joystick counts as present as soon as a `joy` line is queued, so a program that looks
        // for one before that line plays still finds it.
        if (t.rfind("joy", 0) == 0 && (t.size() == 3 || t[3] == ' ')) s.joy.present = true;
    }
    // Text added to an empty queue starts from the present, yet a wait still running is kept.
    // After a `wait 500` played at 1000, lines added at 1200 play from 1500, and lines added at
    // 2000 from 2000. A stale `due` would also bring the safety stop forward.
    if (was_empty && !s.lines.empty()) s.due = std::max(s.due, core::peek_ms());
}

// "Alt+F4", "Escape", "q", "Up", "Ctrl+Shift+S".
bool parse_key(std::string name, int& vk, bool& alt, bool& ctrl, bool& shift) {
    alt = ctrl = shift = false;
    for (;;) {
        size_t plus = name.find('+');
        // A plus sign at the start or end belongs to the key name. "Ctrl++" takes off "Ctrl" and
        // leaves "+", which ends the loop as the key itself.
        if (plus == std::string::npos || plus == 0 || plus + 1 >= name.size()) break;
        std::string mod = name.substr(0, plus);
        if (strcasecmp(mod.c_str(), "alt") == 0) alt = true;
        else if (strcasecmp(mod.c_str(), "ctrl") == 0 || strcasecmp(mod.c_str(), "control") == 0) ctrl = true;
        else if (strcasecmp(mod.c_str(), "shift") == 0) shift = true;
        else return false;
        name = name.substr(plus + 1);
    }
    struct Named {
        const char* name;
        int vk;
    };
    static const Named names[] = {
        {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},     {"enter", VK_RETURN},   {"return", VK_RETURN},
        {"space", VK_SPACE},   {"tab", VK_TAB},        {"backspace", VK_BACK}, {"back", VK_BACK},
        {"up", VK_UP},         {"down", VK_DOWN},      {"left", VK_LEFT},      {"right", VK_RIGHT},
        {"home", VK_HOME},     {"end", VK_END},        {"pageup", VK_PRIOR},   {"pgup", VK_PRIOR},
        {"pagedown", VK_NEXT}, {"pgdn", VK_NEXT},      {"insert", VK_INSERT},  {"ins", VK_INSERT},
        {"delete", VK_DELETE}, {"del", VK_DELETE},     {"shift", VK_SHIFT},    {"ctrl", VK_CONTROL},
        {"alt", VK_MENU},      {"pause", VK_PAUSE},    {"add", VK_ADD},        {"subtract", VK_SUBTRACT},
        {"multiply", VK_MULTIPLY}, {"divide", VK_DIVIDE}, {"decimal", VK_DECIMAL},
    };
    for (auto& n : names)
        if (strcasecmp(name.c_str(), n.name) == 0) return vk = n.vk, true;
    // A lone "F" is too short for this test and falls through to the letter keys; "F13" is refused
    // here.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() >= 2 && name.size() <= 3 &&
        std::all_of(name.begin() + 1, name.end(), ::isdigit)) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return vk = VK_F1 + n - 1, true;
        return false;
    }
    if (strncasecmp(name.c_str(), "numpad", 6) == 0 && name.size() == 7 && std::isdigit((unsigned char)name[6]))
        return vk = VK_NUMPAD0 + (name[6] - '0'), true;
    if (name.size() == 1) {
        unsigned char c = (unsigned char)name[0];
        if (std::isalpha(c)) return vk = std::toupper(c), true;  // a letter key; Shift+ for capitals
        bool sh = false;
        if (!char_key(c, vk, sh)) return false;
        // Joined with a Shift written out in the name, so neither source of Shift cancels the
        // other.
        shift = shift || sh;
        return true;
    }
    return false;
}

// Modifiers go down before the key and come up after it in reverse order, so the key arrives while
// they are held and none stays down for the next line.
void strike(int vk, bool alt, bool ctrl, bool shift) {
    if (ctrl) input_key(VK_CONTROL, true);
    if (shift) input_key(VK_SHIFT, true);
    if (alt) input_key(VK_MENU, true);
    input_key(vk, true);
    input_key(vk, false);
    if (alt) input_key(VK_MENU, false);
    if (shift) input_key(VK_SHIFT, false);
    if (ctrl) input_key(VK_CONTROL, false);
}

// Prefers an unowned top-level window of the program's own instance, then falls back to the first
// top-level window found, or null if there is none.
HWND main_window() {
    HINSTANCE prog = kernel::program_instance();
    HWND first = nullptr;
    for (uint16_t h : all_windows()) {
        Window* w = win(h);
        if (!w || w->parent != kDesktop || w->destroying) continue;
        if (!first) first = hwnd_of(h);
        if (w->owner == 0 && w->instance == prog) return hwnd_of(h);
    }
    return first;
}

// False at the first missing or malformed number; in `play` such a command then matches no later
// branch and ends as not understood.
bool ints(std::istringstream& in, int* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> v[i])) return false;
    return true;
}

// Plays one line; answers whether it handed input over (the program then
// gets to handle it before the next line plays).
bool play(const Line& line, uint32_t now, bool& bad) {
    Script& s = St();
    std::istringstream in(line.text);
    std::string cmd;
    in >> cmd;
    for (auto& c : cmd) c = (char)std::tolower((unsigned char)c);
    int v[4];
    bad = false;
    if (cmd == "wait") {
        if (!ints(in, v, 1) || v[0] < 0) return bad = true, false;
        // Counted from when the line plays, not from when it was due: due at 100 but played at
        // 130, `wait 50` holds the next line until 180.
        s.due = now + (uint32_t)v[0];
        return false;
    }
    if (cmd == "move" && ints(in, v, 2)) {
        input_mouse_move(v[0], v[1]);
        return true;
    }
    if ((cmd == "click" || cmd == "rclick") && ints(in, v, 2)) {
        int b = cmd == "click" ? 0 : 1;
        input_mouse_move(v[0], v[1]);
        input_mouse_button(b, true, v[0], v[1]);
        input_mouse_button(b, false, v[0], v[1]);
        return true;
    }
    if (cmd == "dblclick" && ints(in, v, 2)) {
        input_mouse_move(v[0], v[1]);
        for (int i = 0; i < 2; ++i) {
            input_mouse_button(0, true, v[0], v[1]);
            input_mouse_button(0, false, v[0], v[1]);
        }
        return true;
    }
    if ((cmd == "down" || cmd == "up") && ints(in, v, 2)) {
        input_mouse_move(v[0], v[1]);
        input_mouse_button(0, cmd == "down", v[0], v[1]);
        return true;
    }
    if (cmd == "drag" && ints(in, v, 4)) {
        input_mouse_move(v[0], v[1]);
        input_mouse_button(0, true, v[0], v[1]);
        // Multiplying before dividing makes the last step land exactly on the end point. From
        // 10,20 to 50,100 the first step is 15,30 and the eighth 50,100.
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            input_mouse_move(v[0] + (v[2] - v[0]) * i / steps, v[1] + (v[3] - v[1]) * i / steps);
        input_mouse_button(0, false, v[2], v[3]);
        return true;
    }
    if (cmd == "key") {
        std::string name;
        in >> name;
        int vk;
        bool alt, ctrl, shift;
        if (name.empty() || !parse_key(name, vk, alt, ctrl, shift)) return bad = true, false;
        strike(vk, alt, ctrl, shift);
        return true;
    }
    if (cmd == "type") {
        // Skips the command and one separator, so further leading spaces are typed; trailing ones
        // were already trimmed when the line was queued.
        std::string text = line.text.size() > 5 ? line.text.substr(5) : "";
        for (unsigned char c : text) {
            int vk;
            bool shift;
            if (char_key(c, vk, shift)) strike(vk, false, false, shift);
            else input_char(c);
        }
        return !text.empty();
    }
    // Changes the state that `scripted_joystick` reports and queues no input, so the next line may
    // play at once.
    if (cmd == "joy" && ints(in, v, 3)) {
        s.joy.present = true;
        s.joy.x = v[0];
        s.joy.y = v[1];
        s.joy.buttons = (unsigned)v[2];
        return false;
    }
    if (cmd == "shot") {
        // Takes the whole rest of the line, so a file name may contain spaces. A failed write is
        // reported like a malformed line.
        std::string file = trim(line.text.substr(4));
        if (file.empty() || !gdi::write_screen_png(file)) return bad = true, false;
        return false;
    }
    if (cmd == "quit") {
        // Posting the close request lets the program run its own closing code; without a window,
        // the quit message ends its message loop.
        if (HWND m = main_window()) PostMessage(m, WM_CLOSE, 0, 0);
        else PostQuitMessage(0);
        return true;
    }
    bad = true;
    return false;
}

}  // namespace

void script_init() {
    Script& s = St();
    long stop = core::setting_int("TKF_SAFETY_STOP", -1);
    // The setting is in seconds: 30 gives 30000 ms, 0 turns the stop off, and a negative value
    // keeps the default.
    if (stop >= 0) s.safety_ms = (uint32_t)stop * 1000u;
    std::string path = core::setting("TKF_SCRIPT");
    if (path.empty()) return;
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        core::trace("script error=%s", core::quoted(("cannot read " + path).c_str()).c_str());
        return;
    }
    std::stringstream buf;
    buf << f.rdbuf();
    add_lines(buf.str());
}

void script_feed(std::string_view text) {
    init();
    add_lines(text);
}

bool script_pending() { return !St().lines.empty(); }

void set_safety_stop_ms(uint32_t ms) { St().safety_ms = ms; }

ScriptedJoystick scripted_joystick() {
    init();
    return St().joy;
}

// With nothing queued this gives the value that the headless `wait_until` treats as no deadline.
uint32_t script_next_due() { return St().lines.empty() ? UINT32_MAX : St().due; }

bool script_play_due(uint32_t now) {
    Script& s = St();
    bool handed = false;
    // The signed difference keeps the order right when the 32-bit clock wraps: `now` 5 against
    // `due` 0xFFFFFFFB gives 10, so the line is due. Lines that hand over no input play on in the
    // same call until a wait moves `due` past `now`.
    while (!s.lines.empty() && (int32_t)(now - s.due) >= 0 && !handed) {
        Line line = s.lines.front();
        s.lines.pop_front();
        core::trace("script line=%d %s", line.number, core::quoted(line.text.c_str()).c_str());
        bool bad = false;
        handed = play(line, now, bad);
        if (bad) core::trace("script line=%d error=%s", line.number, core::quoted("not understood").c_str());
        // A closing wait counts as part of the script: `wait 5000` played last at 1000 sets this
        // to 6000, and the safety time runs from there.
        if (s.lines.empty()) s.used_up_at = std::max(now, s.due);
    }
    return handed;
}

uint32_t safety_stop_at() {
    Script& s = St();
    // On a real clock there is no stop, whatever `safety_ms` says.
    if (!core::virtual_clock() || s.safety_ms == 0) return UINT32_MAX;
    // A line that never gets its turn (the program is never idle) ends the
    // run the same way, so no scripted run can hang.
    if (!s.lines.empty()) return s.due + s.safety_ms;
    return s.used_up_at + s.safety_ms;
}

}  // namespace tkf::user

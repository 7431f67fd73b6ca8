// Raw input to messages (mouse, keys, characters), the key state, cursors,
// system metrics and colours, and the small system calls.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "kernel/internal.h"
#include "user/state.h"

namespace tkf::user {

HWND hit_test(POINT pt, int* hit, bool ask = true);
uint16_t capture_window();
uint16_t focus_window();
uint16_t active_window();
HWND activate_by_click(HWND h);

namespace {

// Two key tables that differ while input waits in the queue: async changes as raw input arrives,
// keys when key_state_seen gets the message. In both, bit 7 means down. In keys, bit 0 is the
// toggle, flipped at each new press.
struct InputState {
    BYTE keys[256] = {};   // as the retrieved messages left it
    BYTE async[256] = {};  // now; bit 0: pressed since the last GetAsyncKeyState
    POINT pos{0, 0};
    RECT clip{0, 0, 0, 0};
    bool clipped = false;
    // Last button press, for double clicks.
    int last_button = -1;
    // The time, place and window of the last press count only while last_button is not -1.
    uint32_t last_time = 0;
    POINT last_pos{0, 0};
    uint16_t last_hwnd = 0;
    UINT dblclk_ms = 500;
    bool swap = false;
};

InputState& I() {
    static InputState s;
    return s;
}

bool down(BYTE b) { return (b & 0x80) != 0; }

// Reads the async table, so callers must update it first. A button-up message therefore no longer
// carries the flag of its own button.
WPARAM mk_flags() {
    InputState& s = I();
    WPARAM f = 0;
    if (down(s.async[VK_LBUTTON])) f |= MK_LBUTTON;
    if (down(s.async[VK_RBUTTON])) f |= MK_RBUTTON;
    if (down(s.async[VK_MBUTTON])) f |= MK_MBUTTON;
    if (down(s.async[VK_SHIFT])) f |= MK_SHIFT;
    if (down(s.async[VK_CONTROL])) f |= MK_CONTROL;
    return f;
}

// p is a copy, so the caller's screen point stays intact for the message's pt field. The SHORT
// casts keep negative positions, which occur under capture left of or above the window.
LPARAM client_point(HWND h, POINT p) {
    ScreenToClient(h, &p);
    return MAKELPARAM((SHORT)p.x, (SHORT)p.y);
}

// Scan codes of the classic keyboard for the lParam of key messages.
int scan_code(int vk) {
    static const char* row1 = "QWERTYUIOP";
    static const char* row2 = "ASDFGHJKL";
    static const char* row3 = "ZXCVBNM";
    if (vk >= 'A' && vk <= 'Z') {
        // A letter's place in its row is added to the row's first code: E is third in the top row,
        // so 0x10 + 2 = 0x12.
        if (const char* p = std::strchr(row1, vk)) return 0x10 + int(p - row1);
        if (const char* p = std::strchr(row2, vk)) return 0x1E + int(p - row2);
        if (const char* p = std::strchr(row3, vk)) return 0x2C + int(p - row3);
    }
    if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
    // 0 sits to the right of 9 on the keyboard, so its code follows the 0x0A of 9 and needs its
    // own line.
    if (vk == '0') return 0x0B;
    if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
    switch (vk) {
        case VK_ESCAPE: return 0x01;
        case VK_BACK: return 0x0E;
        case VK_TAB: return 0x0F;
        case VK_RETURN: return 0x1C;
        case VK_CONTROL: return 0x1D;
        case VK_SHIFT: return 0x2A;
        case VK_MENU: return 0x38;
        case VK_SPACE: return 0x39;
        case VK_F11: return 0x57;
        case VK_F12: return 0x58;
        // Navigation keys share their codes with the number pad; the bit from extended_key tells
        // the two apart in lParam.
        case VK_HOME: case VK_NUMPAD7: return 0x47;
        case VK_UP: case VK_NUMPAD8: return 0x48;
        case VK_PRIOR: case VK_NUMPAD9: return 0x49;
        case VK_LEFT: case VK_NUMPAD4: return 0x4B;
        case VK_NUMPAD5: return 0x4C;
        case VK_RIGHT: case VK_NUMPAD6: return 0x4D;
        case VK_END: case VK_NUMPAD1: return 0x4F;
        case VK_DOWN: case VK_NUMPAD2: return 0x50;
        case VK_NEXT: case VK_NUMPAD3: return 0x51;
        case VK_INSERT: case VK_NUMPAD0: return 0x52;
        case VK_DELETE: case VK_DECIMAL: return 0x53;
        default: return 0;
    }
}

bool extended_key(int vk) {
    switch (vk) {
        case VK_HOME: case VK_UP: case VK_PRIOR: case VK_LEFT: case VK_RIGHT: case VK_END:
        case VK_DOWN: case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_DIVIDE: return true;
        default: return false;
    }
}

struct CharKey {
    int vk;
    char plain;
    char shifted;
};
// Used in both directions, by key_char and char_key, so one entry here keeps the two in agreement.
const CharKey kPunct[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                          {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                          {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
// Indexed by digit, so the character for 0 comes first.
const char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

// The character a key makes (0: none), as TranslateMessage sees it.
int key_char(int vk, bool shift, bool ctrl, bool caps) {
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives control codes 1 to 26, whatever Shift and Caps Lock say: Ctrl+C
        // is 3.
        if (ctrl) return vk - 'A' + 1;
        // Shift and Caps Lock cancel each other: both on gives a small letter.
        bool upper = shift != caps;
        return upper ? vk : vk - 'A' + 'a';
    }
    // With Ctrl down, any key that is not a letter makes no character, Enter and Tab included.
    if (ctrl) return 0;
    if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return '\t';
        case VK_MULTIPLY: return '*';
        case VK_ADD: return '+';
        case VK_SUBTRACT: return '-';
        case VK_DECIMAL: return '.';
        case VK_DIVIDE: return '/';
        default: break;
    }
    for (auto& p : kPunct)
        if (p.vk == vk) return shift ? p.shifted : p.plain;
    return 0;
}

// The key (and shift) that types a character; false when none does.
bool char_key(unsigned char ch, int& vk, bool& shift) {
    // Cleared first, so only the shifted cases below need to set it. When the result is false, vk
    // is left as the caller had it.
    shift = false;
    if (ch >= 'a' && ch <= 'z') {
        vk = ch - 'a' + 'A';
        return true;
    }
    if (ch >= 'A' && ch <= 'Z') {
        vk = ch;
        shift = true;
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        vk = ch;
        return true;
    }
    if (ch == ' ') return vk = VK_SPACE, true;
    if (ch == '\n' || ch == '\r') return vk = VK_RETURN, true;
    if (ch == '\t') return vk = VK_TAB, true;
    // '%' is at index 5, so it needs key 5 with Shift. The loop stops before the terminator, so
    // character 0 matches nothing.
    for (int d = 0; d < 10; ++d)
        if (kShiftedDigits[d] == ch) {
            vk = '0' + d;
            shift = true;
            return true;
        }
    for (auto& p : kPunct) {
        if (p.plain == (char)ch) return vk = p.vk, true;
        if (p.shifted == (char)ch) {
            vk = p.vk;
            shift = true;
            return true;
        }
    }
    return false;
}

bool key_message(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP; }

// The key state follows the messages as the program takes them.
void key_state_seen(const MSG& m) {
    InputState& s = I();
    auto press = [&](int vk, bool d) {
        if (d) {
            // The toggle flips only when the key was up, so auto-repeat leaves it alone. Pressing
            // Caps Lock from 0x00 gives 0x81 and releasing it 0x01; TranslateMessage reads that
            // low bit as Caps Lock on.
            if (!down(s.keys[vk])) s.keys[vk] ^= 0x01;
            s.keys[vk] |= 0x80;
        } else {
            s.keys[vk] &= ~0x80;
        }
    };
    switch (m.message) {
        case WM_KEYDOWN: case WM_SYSKEYDOWN: press((int)(m.wParam & 0xFF), true); break;
        case WM_KEYUP: case WM_SYSKEYUP: press((int)(m.wParam & 0xFF), false); break;
        // A double-click message replaces the second button-down, so it must count as a press too.
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: press(VK_LBUTTON, true); break;
        case WM_LBUTTONUP: press(VK_LBUTTON, false); break;
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: press(VK_RBUTTON, true); break;
        case WM_RBUTTONUP: press(VK_RBUTTON, false); break;
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: press(VK_MBUTTON, true); break;
        case WM_MBUTTONUP: press(VK_MBUTTON, false); break;
        default: break;
    }
}

// Gives write access without any limit; callers pass their point through clip_point first.
POINT& cursor_pos() { return I().pos; }

void clip_point(POINT& p) {
    InputState& s = I();
    int w = (int)screen_width(), h = (int)screen_height();
    // The max keeps the upper bound from falling below the lower one when the screen size is 0,
    // which std::clamp does not allow.
    p.x = std::clamp(p.x, 0, std::max(w - 1, 0));
    p.y = std::clamp(p.y, 0, std::max(h - 1, 0));
    if (s.clipped) {
        // Right and bottom are exclusive: left 10 and right 20 allow 10 to 19. This comes after
        // the screen limit, so the clip rectangle has the last word.
        p.x = std::clamp(p.x, s.clip.left, std::max(s.clip.left, s.clip.right - 1));
        p.y = std::clamp(p.y, s.clip.top, std::max(s.clip.top, s.clip.bottom - 1));
    }
}

void input_mouse_move(int x, int y) {
    init();
    POINT p{x, y};
    clip_point(p);
    // Stored before any message is sent, so a window procedure that calls GetCursorPos sees the
    // new position.
    cursor_pos() = p;
    uint16_t cap = capture_window();
    // Under capture the move goes straight to the capturing window, with no hit test and no
    // WM_SETCURSOR.
    if (cap) {
        post_input(MSG{hwnd_of(cap), WM_MOUSEMOVE, mk_flags(), client_point(hwnd_of(cap), p), core::peek_ms(), p});
        return;
    }
    int hit = HTNOWHERE;
    HWND target = hit_test(p, &hit);
    if (!target) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    send(target, WM_SETCURSOR, (WPARAM)target, MAKELPARAM(hit, WM_MOUSEMOVE));
    // The send above ran the window procedure, which may have destroyed the window, so it is
    // looked up again. Moves outside the client area post nothing.
    if (hit == HTCLIENT && win(target))
        post_input(MSG{target, WM_MOUSEMOVE, mk_flags(), client_point(target, p), core::peek_ms(), p});
}

// button is 0 for left, 1 for right and 2 for middle. The press passes through state, target,
// activation and double-click test before it is posted.
void input_mouse_button(int button, bool is_down, int x, int y) {
    init();
    InputState& s = I();
    POINT p{x, y};
    clip_point(p);
    // A click at a new place first becomes a move, so the window gets its move and cursor messages
    // before the button.
    if (p.x != cursor_pos().x || p.y != cursor_pos().y) input_mouse_move(p.x, p.y);
    // Read back, because a handler run during the move may have moved the cursor again.
    p = cursor_pos();
    // 1 - button exchanges left and right; the middle button is left out because 1 - 2 would be
    // -1.
    if (s.swap && button != 2) button = 1 - button;
    static const int vks[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    static const UINT downs[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT ups[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const UINT dbls[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    button = std::clamp(button, 0, 2);
    int vk = vks[button];
    // 0x81 sets both "down" and "pressed since last asked". A release clears only the first, so
    // GetAsyncKeyState can still report a short click. This precedes the early returns, so the
    // state follows even when no window takes the click.
    if (is_down) s.async[vk] |= 0x81;
    else s.async[vk] &= ~0x80;
    UINT msg = is_down ? downs[button] : ups[button];
    HWND target = nullptr;
    uint16_t cap = capture_window();
    if (cap) {
        target = hwnd_of(cap);
    } else {
        int hit = HTNOWHERE;
        target = hit_test(p, &hit);
        if (!target) return;
        send(target, WM_SETCURSOR, (WPARAM)target, MAKELPARAM(hit, msg));
        if (hit != HTCLIENT || !win(target)) return;
        if (is_down) {
            HWND top = top_level_of(target);
            if (hval(top) != active_window()) {
                // The window decides: MA_NOACTIVATE keeps the activation as it is but lets the
                // click through, MA_ACTIVATEANDEAT activates and drops the click, and 4 does
                // neither.
                LRESULT r = send(target, WM_MOUSEACTIVATE, (WPARAM)top, MAKELPARAM(HTCLIENT, msg));
                if (r != MA_NOACTIVATE && r != 4 /* MA_NOACTIVATEANDEAT */) activate_by_click(top);
                if (r == MA_ACTIVATEANDEAT || r == 4) return;
                // The window procedure has run by now and may have destroyed the target.
                if (!win(target)) return;
            }
        }
    }
    if (is_down) {
        uint32_t now = core::peek_ms();
        Window* w = win(target);
        // The class must ask for double clicks, and the second press must match in button and
        // window, in time and within 2 pixels each way. The unsigned subtraction survives a wrap
        // of the clock: 5 - 0xFFFFFFFB is 10.
        bool dbl = w && w->cls && (w->cls->style & CS_DBLCLKS) && s.last_button == button &&
                   s.last_hwnd == hval(target) && now - s.last_time <= s.dblclk_ms &&
                   std::abs(p.x - s.last_pos.x) <= 2 && std::abs(p.y - s.last_pos.y) <= 2;
        if (dbl) {
            msg = dbls[button];
            // -1 matches no button, so a third quick press starts a new pair: down, double, down.
            s.last_button = -1;
        } else {
            s.last_button = button;
            s.last_time = now;
            s.last_pos = p;
            s.last_hwnd = hval(target);
        }
    }
    post_input(MSG{target, msg, mk_flags(), client_point(target, p), core::peek_ms(), p});
}

void input_key(int vk, bool is_down) {
    init();
    InputState& s = I();
    // Keeps the index inside the 256-entry tables.
    vk &= 0xFF;
    // Taken before the update below; it becomes bit 30, which marks a repeat on a key-down.
    bool was_down = down(s.async[vk]);
    if (is_down) s.async[vk] |= 0x81;
    else s.async[vk] &= ~0x80;
    // Read after the update, so releasing Alt clears bit 29 in its own message. The VK_MENU test
    // below still makes that a system key.
    bool alt = down(s.async[VK_MENU]);
    bool ctrl = down(s.async[VK_CONTROL]);
    // Alt together with Ctrl does not count as Alt, so those keys arrive as ordinary key messages.
    bool sys = (alt && !ctrl) || vk == VK_F10 || vk == VK_MENU;
    // Repeat count 1, scan code from bit 16, then flags for extended (24), Alt (29), was down (30)
    // and release (31). Releasing A gives 0xC01E0001.
    LPARAM lp = 1 | (scan_code(vk) << 16) | (extended_key(vk) ? (1 << 24) : 0) | ((alt && !ctrl) ? (1 << 29) : 0) |
                (was_down ? (1 << 30) : 0) | (is_down ? 0 : (1u << 31));
    // Leaves the upper half zero where LPARAM is wider than 32 bits, even with bit 31 set.
    lp = (LPARAM)(uint32_t)lp;
    HWND target = hwnd_of(focus_window());
    if (!target) {
        target = hwnd_of(active_window());
        sys = true;  // with no focus, keys go to the active window as system keys
    }
    UINT msg = is_down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    MSG m{target, msg, (WPARAM)vk, lp, core::peek_ms(), cursor_pos()};
    if (!target) {
        key_state_seen(m);  // nobody to tell; the state still follows
        return;
    }
    post_input(m);
}

// Posts the character directly: no key message goes with it and neither key table changes. The
// lParam of 1 is the repeat count.
void input_char(unsigned char ch) {
    init();
    HWND target = hwnd_of(focus_window());
    if (!target) target = hwnd_of(active_window());
    if (!target) return;
    post_input(MSG{target, WM_CHAR, ch, 1, core::peek_ms(), cursor_pos()});
}

// 0 brings back the default of 500.
void set_double_click_ms(UINT ms) { I().dblclk_ms = ms ? ms : 500; }
UINT double_click_ms() { return I().dblclk_ms; }
// The live table of 256 bytes, not a copy; the callers below mask their index with 0xFF.
BYTE* sync_keys() { return I().keys; }
BYTE* async_keys() { return I().async; }
bool& mouse_swapped() { return I().swap; }
RECT& cursor_clip() { return I().clip; }
bool& cursor_clipped() { return I().clipped; }

}  // namespace tkf::user

using namespace tkf::user;

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // Uses the state as of the messages taken so far, so a Shift released while this key was still
    // queued counts as held.
    BYTE* k = sync_keys();
    bool shift = (k[VK_SHIFT] & 0x80) != 0;
    bool ctrl = (k[VK_CONTROL] & 0x80) != 0;
    bool caps = (k[VK_CAPITAL] & 0x01) != 0;
    int ch = key_char((int)(msg->wParam & 0xFF), shift, ctrl, caps);
    // TRUE although nothing is posted: the message was a key press, even if the key has no
    // character.
    if (ch == 0) return TRUE;
    // Bit 29 of lParam, which input_key sets for Alt without Ctrl. A key sent as a system key only
    // for lack of focus does not have it and becomes WM_CHAR.
    bool alt_context = (HIWORD(msg->lParam) & 0x2000) != 0;
    UINT m = (msg->message == WM_SYSKEYDOWN && alt_context) ? WM_SYSCHAR : WM_CHAR;
    // Alt with a letter and no Shift gives the small letter even when Caps Lock is on.
    if (msg->message == WM_SYSKEYDOWN && alt_context && ch >= 'A' && ch <= 'Z' && !shift) ch = ch - 'A' + 'a';
    MSG c = *msg;
    c.message = m;
    c.wParam = (WPARAM)(unsigned char)ch;
    c.time = tkf::core::peek_ms();
    // The character comes next, before any later input.
    push_input_front(c);
    return TRUE;
}

SHORT GetKeyState(int vk) {
    BYTE b = sync_keys()[vk & 0xFF];
    // 0xFF80 makes the result negative while the key is down; the low bit carries the toggle.
    return (SHORT)(((b & 0x80) ? 0xFF80 : 0) | (b & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
    BYTE& b = async_keys()[vk & 0xFF];
    SHORT r = (SHORT)(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
    // Asking uses up the bit: a key pressed and released between two calls returns 1 once, then 0.
    b &= ~0x01;
    return r;
}

void GetKeyboardState(BYTE* keys) {
    if (keys) std::memcpy(keys, sync_keys(), 256);
}
void SetKeyboardState(BYTE* keys) {
    // Changes only the message-side table; GetAsyncKeyState does not see it. Both this and
    // GetKeyboardState need a buffer of 256 bytes.
    if (keys) std::memcpy(sync_keys(), keys, 256);
}

void GetCursorPos(LPPOINT pt) {
    if (pt) *pt = cursor_pos();
}

void SetCursorPos(int x, int y) {
    POINT p{x, y};
    clip_point(p);
    // Moving the cursor is a mouse move for the window beneath it.
    input_mouse_move(p.x, p.y);
    // The backend gets the limited point, not the one the caller asked for.
    backend().warp_mouse(p.x, p.y);
}

void ClipCursor(LPCRECT rc) {
    // A null or empty rectangle ends the clipping; the old rectangle stays stored but is not used
    // while the flag is off.
    if (rc && !IsRectEmpty(rc)) {
        cursor_clip() = *rc;
        cursor_clipped() = true;
        POINT p = cursor_pos();
        // Pulls the stored position into the new rectangle at once, without posting a mouse move.
        // The rectangle and flag must be set before this, since clip_point reads them.
        clip_point(p);
        cursor_pos() = p;
    } else {
        cursor_clipped() = false;
    }
}

void GetClipCursor(LPRECT rc) {
    if (!rc) return;
    if (cursor_clipped()) *rc = cursor_clip();
    else *rc = RECT{0, 0, (int)screen_width(), (int)screen_height()};
}

BOOL SwapMouseButton(BOOL swap) {
    bool old = mouse_swapped();
    // input_mouse_button reads this for presses and releases alike, so the exchange applies from
    // the next button event.
    mouse_swapped() = swap != 0;
    return old;
}
UINT GetDoubleClickTime() { return double_click_ms(); }
void SetDoubleClickTime(UINT ms) { set_double_click_ms(ms); }

// ---- system metrics, colours, parameters -------------------------------------------------
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: case SM_CXFULLSCREEN: return (int)screen_width();
        case SM_CYSCREEN: return (int)screen_height();
        // The screen without one caption, the same 20 that SM_CYCAPTION reports.
        case SM_CYFULLSCREEN: return (int)screen_height() - 20;
        case SM_CXVSCROLL: case SM_CXHSCROLL: case SM_CXHTHUMB: return 17;
        case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CYVTHUMB: return 17;
        case SM_CYCAPTION: return 20;
        case SM_CXBORDER: case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 4;
        case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 18;
        case SM_MOUSEPRESENT: return 1;
        case SM_SWAPBUTTON: return mouse_swapped() ? 1 : 0;
        case SM_CXMIN: return 100;
        case SM_CYMIN: return 27;
        case SM_CXSIZE: case SM_CYSIZE: return 18;
        case SM_CXFRAME: case SM_CYFRAME: return 4;
        case SM_CXMINTRACK: return 100;
        case SM_CYMINTRACK: return 27;
        case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
        case SM_CXICONSPACING: case SM_CYICONSPACING: return 64;
        default: return 0;
    }
}

namespace {
// The classic default colours of the desktop scheme.
COLORREF g_sys_colors[21] = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255)};
bool g_screen_saver = true;
}  // namespace

// An index out of range gives 0, which looks the same as black.
DWORD GetSysColor(int index) { return (index >= 0 && index < 21) ? g_sys_colors[index] : 0; }

void SetSysColors(int count, const int* indexes, const COLORREF* colours) {
    // A missing array makes the loop do nothing. A bad index is skipped and the remaining pairs
    // still apply.
    for (int i = 0; i < count && indexes && colours; ++i)
        if (indexes[i] >= 0 && indexes[i] < 21) g_sys_colors[indexes[i]] = colours[i];
}

BOOL SystemParametersInfo(UINT action, UINT uParam, LPVOID pv, UINT) {
    init();
    switch (action) {
        case SPI_GETSCREENSAVEACTIVE:
            if (pv) *(BOOL*)pv = g_screen_saver ? TRUE : FALSE;
            return TRUE;
        case SPI_SETSCREENSAVEACTIVE:
            // Kept here as well as passed to the backend, so that SPI_GETSCREENSAVEACTIVE can
            // answer without asking it.
            g_screen_saver = uParam != 0;
            backend().set_screen_saver(g_screen_saver);
            return TRUE;
        case SPI_GETBEEP:
            if (pv) *(BOOL*)pv = TRUE;
            return TRUE;
        case SPI_GETSCREENSAVETIMEOUT:
            if (pv) *(int*)pv = 600;
            return TRUE;
        // An action not listed returns FALSE and leaves pv untouched.
        default: return FALSE;
    }
}

// Only writes a trace line; no sound is played.
void MessageBeep(UINT type) { tkf::core::trace("beep type=%u", type); }

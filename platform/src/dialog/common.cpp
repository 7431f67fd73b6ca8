// Helpers the standard controls share: fonts, colours, notifications.
#include <unordered_map>

#include "dialog/internal.h"

namespace tkf::dialog {

namespace {
// Fonts keyed by the numeric value of the window handle. The map is a function-local static, so it
// exists from the first call on.
std::unordered_map<uintptr_t, HFONT>& fonts() {
    static std::unordered_map<uintptr_t, HFONT> m;
    return m;
}
}  // namespace

// Looks up with find so that asking never adds an entry. A control that was given no font gets the
// system font, never null.
HFONT control_font(HWND hwnd) {
    auto it = fonts().find(tkf_handle_value(hwnd));
    if (it != fonts().end() && it->second) return it->second;
    return (HFONT)GetStockObject(SYSTEM_FONT);
}

// A null font removes the entry, which puts the control back on the system font.
void set_control_font(HWND hwnd, HFONT font) {
    if (font) fonts()[tkf_handle_value(hwnd)] = font;
    else fonts().erase(tkf_handle_value(hwnd));
}

// Returns true when the message is dealt with and *result holds the answer. On false *result is
// untouched and the control must handle the message itself.
bool common_control_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_SETFONT:
            set_control_font(hwnd, (HFONT)wParam);
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            *result = 0;
            return true;
        case WM_GETFONT:
            *result = (LRESULT)(uintptr_t)tkf_handle_value(control_font(hwnd));
            return true;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            *result = 0;
            return true;
        default: return false;
    }
}

// The parent gets the first say and may set the colours of dc itself. Only without a parent, or
// when it returns no brush, do the default colours and the white brush apply.
HBRUSH ctl_color(HWND control, HDC dc, int type) {
    HWND parent = GetParent(control);
    HBRUSH b = nullptr;
    if (parent) {
        b = (HBRUSH)SendMessage(parent, WM_CTLCOLOR, (WPARAM)(uintptr_t)tkf_handle_value(dc),
                                MAKELPARAM(tkf_handle_value(control), type));
    }
    if (!b) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        b = (HBRUSH)GetStockObject(WHITE_BRUSH);
    }
    return b;
}

void notify_parent(HWND control, UINT code) {
    HWND parent = GetParent(control);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, (WPARAM)(WORD)GetDlgCtrlID(control),
                MAKELPARAM(tkf_handle_value(control), code));
}

// "&Save" gives 'S', "A && &B" skips the doubled ampersand and gives 'B', and a lone '&' at the
// end gives 0. Case is kept, so callers must fold it.
char mnemonic_of(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; p++) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            p++;
            continue;
        }
        return p[1];
    }
    return 0;
}

int draw_prefixed_text(HDC dc, const char* text, RECT* rc, UINT format) {
    return DrawText(dc, text ? text : "", -1, rc, format);
}

// One brush per colour, kept in the cache from then on. Callers must not delete it, since later
// calls for the same colour return the same handle.
HBRUSH solid_brush(COLORREF c) {
    static std::unordered_map<COLORREF, HBRUSH> cache;
    auto it = cache.find(c);
    if (it != cache.end()) return it->second;
    HBRUSH b = CreateSolidBrush(c);
    cache[c] = b;
    return b;
}

}  // namespace tkf::dialog

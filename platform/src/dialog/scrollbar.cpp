// The SCROLLBAR class and the scroll bar calls (SetScrollPos and friends)
// for scroll bar controls and for the window's own bars.
#include <algorithm>
#include <unordered_map>

#include "dialog/internal.h"

namespace tkf::dialog {

namespace {

// Keeps a position, a range and the state of a press for scroll bars, in one map for bar controls
// and another for the bars of windows. scrollbar_proc turns mouse, timer and key messages into
// WM_HSCROLL or WM_VSCROLL for the parent. It does not change pos itself: the parent has to answer
// with SetScrollPos, or the thumb falls back when a drag ends. Painting and hit testing share
// geometry, so what is drawn and what is clicked agree. WM_NCCREATE registers a control, and the
// public calls with SB_CTL work only on a registered one; for window bars they just store state.
struct BarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    UINT disabled = 0;  // ESB_ flags
    bool shown = true;
    // Tracking a press.
    int part = -1;  // 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb
    // Distance from the start of the thumb to the pressed point, kept so that the thumb does not
    // jump to the cursor when a drag begins.
    int drag_offset = 0;
    // Position under the dragged thumb. It is separate from pos, which keeps the last value set
    // through the API until the parent accepts the new one.
    int track_pos = 0;
    // True while an arrow or a page area is held, false in a thumb drag. paint_bar reads it to
    // draw a held arrow as pressed.
    bool repeating = false;
};

enum Part { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumb = 4 };
constexpr UINT kRepeatTimer = 0x7FF1;

// References to elements of an unordered_map survive a rehash, so a BarState& stays valid while
// other bars are added. It dies when its own entry is erased in WM_NCDESTROY.
std::unordered_map<uintptr_t, BarState>& bars() {
    static std::unordered_map<uintptr_t, BarState> m;
    return m;
}
// The window bars: key (hwnd << 1) | vertical.
std::unordered_map<uintptr_t, BarState>& window_bars() {
    static std::unordered_map<uintptr_t, BarState> m;
    return m;
}

// Inserts a default entry for an unknown handle, so a test for existence has to use
// is_bar_control, which does not insert.
BarState& bar(HWND h) { return bars()[tkf_handle_value(h)]; }
bool vertical(HWND h) { return (GetWindowLong(h, GWL_STYLE) & SBS_VERT) != 0; }

struct Geometry {
    int length;   // along the bar
    int across;   // thickness
    int arrow;    // arrow button size along the bar
    int thumb_at; // start of the thumb along the bar
    int thumb;    // thumb size (0: none)
};

// Lays out the bar for a given position. With a thickness of 16, a length of 100 and the range 0
// to 100, the arrows are 16, the track 68 and the thumb 16; position 50 then puts the thumb at 16
// + 50 * 52 / 100 = 42.
Geometry geometry(HWND h, const BarState& s, int pos) {
    RECT rc;
    GetClientRect(h, &rc);
    Geometry g{};
    bool v = vertical(h);
    g.length = v ? rc.bottom - rc.top : rc.right - rc.left;
    g.across = v ? rc.right - rc.left : rc.bottom - rc.top;
    // Arrows are square until the bar is shorter than two of them. Then each takes half the
    // length, which keeps the track from going negative.
    g.arrow = std::min(g.across, g.length / 2);
    int track = g.length - 2 * g.arrow;
    // An empty or reversed range gives no thumb, and so does a track shorter than an arrow. The
    // range test also keeps the division below away from zero.
    g.thumb = (s.max > s.min && track >= g.arrow) ? std::min(g.arrow, track) : 0;
    if (g.thumb) {
        int span = track - g.thumb;
        // The product is taken in 64 bits because a wide range times the span can exceed an int.
        g.thumb_at = g.arrow + (int)((long long)(pos - s.min) * span / (s.max - s.min));
    } else {
        g.thumb_at = g.arrow;
    }
    return g;
}

RECT part_rect(HWND h, const Geometry& g, int from, int to) {
    return vertical(h) ? RECT{0, from, g.across, to} : RECT{from, 0, to, g.across};
}

void draw_arrow(HDC dc, RECT r, bool pointing_back, bool v, bool enabled, bool pressed) {
    FillRect(dc, &r, solid_brush(GetSysColor(COLOR_BTNFACE)));
    FrameRect(dc, &r, solid_brush(RGB(0, 0, 0)));
    RECT in = r;
    InflateRect(&in, -1, -1);
    if (!pressed) {
        RECT t{in.left, in.top, in.right, in.top + 1};
        FillRect(dc, &t, solid_brush(GetSysColor(COLOR_BTNHIGHLIGHT)));
        RECT l{in.left, in.top, in.left + 1, in.bottom};
        FillRect(dc, &l, solid_brush(GetSysColor(COLOR_BTNHIGHLIGHT)));
        RECT b{in.left, in.bottom - 1, in.right, in.bottom};
        FillRect(dc, &b, solid_brush(GetSysColor(COLOR_BTNSHADOW)));
        RECT rr{in.right - 1, in.top, in.right, in.bottom};
        FillRect(dc, &rr, solid_brush(GetSysColor(COLOR_BTNSHADOW)));
    }
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    // The arrow scales with the shorter side. In a 16 by 16 button at the origin s is 4, so an
    // unpressed up arrow has its tip at (8, 5) and its base from (4, 10) to (12, 10); pressed, all
    // of it shifts by one pixel.
    int s = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
    POINT p[3];
    if (v) {
        if (pointing_back) {
            p[0] = {cx, cy - s / 2 - 1}; p[1] = {cx - s, cy + s / 2}; p[2] = {cx + s, cy + s / 2};
        } else {
            p[0] = {cx, cy + s / 2 + 1}; p[1] = {cx - s, cy - s / 2}; p[2] = {cx + s, cy - s / 2};
        }
    } else {
        if (pointing_back) {
            p[0] = {cx - s / 2 - 1, cy}; p[1] = {cx + s / 2, cy - s}; p[2] = {cx + s / 2, cy + s};
        } else {
            p[0] = {cx + s / 2 + 1, cy}; p[1] = {cx - s / 2, cy - s}; p[2] = {cx - s / 2, cy + s};
        }
    }
    COLORREF c = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HPEN op = SelectObject(dc, pen);
    HBRUSH ob = SelectObject(dc, solid_brush(c));
    Polygon(dc, p, 3);
    // The old brush and pen go back first, because a pen must not be deleted while it is selected
    // in a DC.
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(pen);
}

void paint_bar(HWND h, HDC dc) {
    BarState& s = bar(h);
    // During a drag the thumb follows the mouse through track_pos, even if the parent has not
    // moved pos.
    int pos = s.part == kThumb ? s.track_pos : s.pos;
    Geometry g = geometry(h, s, pos);
    bool v = vertical(h);
    bool enabled = IsWindowEnabled(h) != 0;
    HBRUSH track = ctl_color(h, dc, CTLCOLOR_SCROLLBAR);
    (void)track;
    RECT all = part_rect(h, g, 0, g.length);
    FillRect(dc, &all, solid_brush(GetSysColor(COLOR_SCROLLBAR)));
    FrameRect(dc, &all, solid_brush(RGB(0, 0, 0)));
    draw_arrow(dc, part_rect(h, g, 0, g.arrow), true, v, enabled && !(s.disabled & ESB_DISABLE_LTUP),
               s.part == kLineUp && s.repeating);
    draw_arrow(dc, part_rect(h, g, g.length - g.arrow, g.length), false, v,
               enabled && !(s.disabled & ESB_DISABLE_RTDN), s.part == kLineDown && s.repeating);
    if (g.thumb && enabled && (s.disabled & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH) {
        RECT t = part_rect(h, g, g.thumb_at, g.thumb_at + g.thumb);
        FillRect(dc, &t, solid_brush(GetSysColor(COLOR_BTNFACE)));
        FrameRect(dc, &t, solid_brush(RGB(0, 0, 0)));
        RECT in = t;
        InflateRect(&in, -1, -1);
        RECT tt{in.left, in.top, in.right, in.top + 1};
        FillRect(dc, &tt, solid_brush(GetSysColor(COLOR_BTNHIGHLIGHT)));
        RECT tl{in.left, in.top, in.left + 1, in.bottom};
        FillRect(dc, &tl, solid_brush(GetSysColor(COLOR_BTNHIGHLIGHT)));
        RECT tb{in.left, in.bottom - 1, in.right, in.bottom};
        FillRect(dc, &tb, solid_brush(GetSysColor(COLOR_BTNSHADOW)));
        RECT tr{in.right - 1, in.top, in.right, in.bottom};
        FillRect(dc, &tr, solid_brush(GetSysColor(COLOR_BTNSHADOW)));
    }
}

void redraw(HWND h) {
    if (!IsWindowVisible(h)) return;
    HDC dc = GetDC(h);
    paint_bar(h, dc);
    ReleaseDC(h, dc);
}

// The scroll code travels in wParam, the position in the low word of lParam and the control's
// handle in the high word. The parent may destroy the bar while it handles the message, so callers
// check IsWindow before they go on.
void send_scroll(HWND h, UINT code, int pos) {
    HWND parent = GetParent(h);
    if (!parent) return;
    SendMessage(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(pos, tkf_handle_value(h)));
}

// Returns the part at an offset along the bar, or -1 between the arrows when there is no thumb.
// The arrows are tested first; the space before and after the thumb counts as page areas.
int hit_part(HWND h, const BarState& s, int along) {
    Geometry g = geometry(h, s, s.pos);
    if (along < g.arrow) return kLineUp;
    if (along >= g.length - g.arrow) return kLineDown;
    if (!g.thumb) return -1;
    if (along < g.thumb_at) return kPageUp;
    if (along >= g.thumb_at + g.thumb) return kPageDown;
    return kThumb;
}

UINT code_of_part(int part) {
    switch (part) {
        case kLineUp: return SB_LINEUP;
        case kLineDown: return SB_LINEDOWN;
        case kPageUp: return SB_PAGEUP;
        case kPageDown: return SB_PAGEDOWN;
        default: return SB_ENDSCROLL;
    }
}

int along_of(HWND h, LPARAM lp) { return vertical(h) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp); }

// Inverse of the thumb placement in geometry. With the 100-long bar above and a drag_offset of 3,
// a cursor at 58 gives at = 58 - 3 - 16 = 39 of 52, and (39 * 100 + 26) / 52 = 75.
int pos_from_drag(HWND h, const BarState& s, int along) {
    Geometry g = geometry(h, s, s.pos);
    int track = g.length - 2 * g.arrow - g.thumb;
    if (track <= 0 || s.max <= s.min) return s.pos;
    // Clamping lets the cursor run past either end of the bar while the thumb stops at min or max.
    int at = std::clamp(along - s.drag_offset - g.arrow, 0, track);
    return s.min + (int)(((long long)at * (s.max - s.min) + track / 2) / track);
}

// Handle value 5 gives key 10 for the horizontal bar and 11 for the vertical one. The first access
// creates the entry with the default range 0 to 100.
BarState* window_bar(HWND hwnd, int which) {
    uintptr_t key = (tkf_handle_value(hwnd) << 1) | (which == SB_VERT ? 1 : 0);
    return &window_bars()[key];
}

}  // namespace

// Erases both keys that window_bar can build for this window, so a later window with the same
// handle value starts from defaults.
void forget_window_scrollbars(HWND hwnd) {
    window_bars().erase(tkf_handle_value(hwnd) << 1);
    window_bars().erase((tkf_handle_value(hwnd) << 1) | 1);
}

LRESULT scrollbar_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCREATE:
            // Assigning a fresh state registers the control and clears anything left under a
            // reused handle value.
            bars()[tkf_handle_value(h)] = BarState{};
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_CREATE: {
            // Aligned bars take the standard thickness at the given edge.
            auto* cs = (CREATESTRUCT*)lParam;
            DWORD st = (DWORD)cs->style;
            if (st & SBS_SIZEBOX) return 0;
            RECT r{cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy};
            if (st & SBS_VERT) {
                int w = GetSystemMetrics(SM_CXVSCROLL);
                // The left and top alignment styles share one bit, as do right and bottom, so they
                // can be told apart only after SBS_VERT has been tested. A right-aligned bar at x
                // 10 with width 50 and a standard thickness of 16 ends up with its left edge at
                // 44.
                if (st & SBS_LEFTALIGN) r.right = r.left + w;
                else if (st & SBS_RIGHTALIGN) r.left = r.right - w;
            } else {
                int hh = GetSystemMetrics(SM_CYHSCROLL);
                if (st & SBS_TOPALIGN) r.bottom = r.top + hh;
                else if (st & SBS_BOTTOMALIGN) r.top = r.bottom - hh;
            }
            if (r.left != cs->x || r.top != cs->y || r.right - r.left != cs->cx || r.bottom - r.top != cs->cy)
                MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
            return 0;
        }
        case WM_NCDESTROY:
            bars().erase(tkf_handle_value(h));
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            paint_bar(h, dc);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_ENABLE:
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            BarState& s = bar(h);
            // Compares with the full mask because a single disabled arrow also leaves a bit set,
            // and then the rest of the bar still works.
            if ((s.disabled & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) return 0;
            int along = along_of(h, lParam);
            int part = hit_part(h, s, along);
            if (part < 0) return 0;
            if (part == kLineUp && (s.disabled & ESB_DISABLE_LTUP)) return 0;
            if (part == kLineDown && (s.disabled & ESB_DISABLE_RTDN)) return 0;
            s.part = part;
            // Capture brings the button release here even when the cursor has left the bar;
            // without it the press would not end.
            SetCapture(h);
            if (part == kThumb) {
                Geometry g = geometry(h, s, s.pos);
                s.drag_offset = along - g.thumb_at;
                s.track_pos = s.pos;
                return 0;
            }
            s.repeating = true;
            redraw(h);
            send_scroll(h, code_of_part(part), 0);
            // The first repeat waits 400 ms. WM_TIMER then sets the same timer id again with 50
            // ms, which replaces the longer interval.
            if (IsWindow(h)) SetTimer(h, kRepeatTimer, 400, nullptr);
            return 0;
        }
        case WM_TIMER: {
            if (wParam != kRepeatTimer) return 0;
            BarState& s = bar(h);
            // Also catches a release that happened while the parent was handling a scroll message:
            // the timer may have been set again after WM_LBUTTONUP killed it, and this tick stops
            // it.
            if (s.part < 0 || s.part == kThumb) {
                KillTimer(h, kRepeatTimer);
                return 0;
            }
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(h, &p);
            int along = vertical(h) ? p.y : p.x;
            // The hit test runs again at each tick, so paging stops once the thumb reaches the
            // cursor. Leaving the held part only pauses the repeat, since the timer keeps running.
            if (hit_part(h, s, along) == s.part) send_scroll(h, code_of_part(s.part), 0);
            if (IsWindow(h)) SetTimer(h, kRepeatTimer, 50, nullptr);
            return 0;
        }
        case WM_MOUSEMOVE: {
            BarState& s = bar(h);
            if (s.part != kThumb) return 0;
            int np = pos_from_drag(h, s, along_of(h, lParam));
            if (np != s.track_pos) {
                s.track_pos = np;
                redraw(h);
                send_scroll(h, SB_THUMBTRACK, np);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            BarState& s = bar(h);
            if (s.part < 0) return 0;
            // The press is copied out and cleared before any message goes to the parent, which may
            // change or destroy the bar's state.
            int part = s.part;
            int tp = s.track_pos;
            s.part = -1;
            s.repeating = false;
            KillTimer(h, kRepeatTimer);
            if (GetCapture() == h) ReleaseCapture();
            redraw(h);
            if (part == kThumb) send_scroll(h, SB_THUMBPOSITION, tp);
            if (IsWindow(h)) send_scroll(h, SB_ENDSCROLL, 0);
            return 0;
        }
        case WM_KEYDOWN: {
            UINT code;
            bool v = vertical(h);
            // Arrow keys across the bar's direction are swallowed, while page, home and end keys
            // work for both directions.
            switch (wParam) {
                case VK_LEFT: if (v) return 0; code = SB_LINEUP; break;
                case VK_UP: if (!v) return 0; code = SB_LINEUP; break;
                case VK_RIGHT: if (v) return 0; code = SB_LINEDOWN; break;
                case VK_DOWN: if (!v) return 0; code = SB_LINEDOWN; break;
                case VK_PRIOR: code = SB_PAGEUP; break;
                case VK_NEXT: code = SB_PAGEDOWN; break;
                case VK_HOME: code = SB_TOP; break;
                case VK_END: code = SB_BOTTOM; break;
                default: return DefWindowProc(h, msg, wParam, lParam);
            }
            send_scroll(h, code, 0);
            if (IsWindow(h)) send_scroll(h, SB_ENDSCROLL, 0);
            return 0;
        }
        default:
            return DefWindowProc(h, msg, wParam, lParam);
    }
}

}  // namespace tkf::dialog

using namespace tkf::dialog;

namespace {
bool is_bar_control(HWND hwnd) { return bars().count(tkf_handle_value(hwnd)) != 0; }

// Returns null for a dead window, for SB_CTL on a window that is no registered bar, and for
// SB_BOTH, which callers have to split into two calls.
BarState* bar_for(HWND hwnd, int which) {
    if (!IsWindow(hwnd)) return nullptr;
    if (which == SB_CTL) return is_bar_control(hwnd) ? &bar(hwnd) : nullptr;
    if (which == SB_HORZ || which == SB_VERT) return window_bar(hwnd, which);
    return nullptr;
}
}  // namespace

int SetScrollPos(HWND hwnd, int which, int pos, BOOL redraw_now) {
    BarState* s = bar_for(hwnd, which);
    if (!s) return 0;
    int old = s->pos;
    // std::clamp needs its bounds in order, and SetScrollRange accepts a minimum above the
    // maximum, so they are sorted here.
    s->pos = std::clamp(pos, std::min(s->min, s->max), std::max(s->min, s->max));
    if (which == SB_CTL && redraw_now && s->pos != old) redraw(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int which) {
    BarState* s = bar_for(hwnd, which);
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int which, int min_pos, int max_pos, BOOL redraw_now) {
    BarState* s = bar_for(hwnd, which);
    if (!s) return;
    s->min = min_pos;
    s->max = max_pos;
    s->pos = std::clamp(s->pos, std::min(min_pos, max_pos), std::max(min_pos, max_pos));
    if (which == SB_CTL && redraw_now) redraw(hwnd);
}

void GetScrollRange(HWND hwnd, int which, LPINT min_pos, LPINT max_pos) {
    BarState* s = bar_for(hwnd, which);
    if (min_pos) *min_pos = s ? s->min : 0;
    if (max_pos) *max_pos = s ? s->max : 0;
}

void ShowScrollBar(HWND hwnd, int which, BOOL show) {
    if (which == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return;
    }
    if (which == SB_BOTH) {
        ShowScrollBar(hwnd, SB_HORZ, show);
        ShowScrollBar(hwnd, SB_VERT, show);
        return;
    }
    if (BarState* s = bar_for(hwnd, which)) s->shown = show != 0;
}

BOOL EnableScrollBar(HWND hwnd, int which, UINT arrows) {
    if (which == SB_BOTH) {
        // Both calls finish before the results are combined; written as one || expression, a
        // success on the first bar would skip the second.
        BOOL a = EnableScrollBar(hwnd, SB_HORZ, arrows);
        BOOL b = EnableScrollBar(hwnd, SB_VERT, arrows);
        return a || b;
    }
    BarState* s = bar_for(hwnd, which);
    if (!s) return FALSE;
    if (s->disabled == arrows) return FALSE;
    s->disabled = arrows;
    if (which == SB_CTL) redraw(hwnd);
    return TRUE;
}

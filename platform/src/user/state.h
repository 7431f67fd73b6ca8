// The window manager's own state, shared by the files of the user area only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gdi/internal.h"
#include "user/internal.h"
#include "win16/user.h"

namespace tkf::user {

// ---- a set of rectangles ----------------------------------------------------------
// Visible and update regions are the drawing area's regions, with the
// mutating shorthands the window manager uses.
class Rgn : public tkf::gdi::Region {
public:
    Rgn() = default;
    explicit Rgn(const RECT& r) : Region(r) {}
    Rgn(const Region& r) : Region(r) {}
    void add(const RECT& r) { unite(Region(r)); }
    void add(const Region& r) { unite(r); }
    void subtract(const RECT& r) { Region::subtract(Region(r)); }
    void subtract(const Region& r) { Region::subtract(r); }
    void intersect(const RECT& r) { Region::intersect(Region(r)); }
    void intersect(const Region& r) { Region::intersect(r); }
    RECT bounds() const { return bbox(); }
    long area() const {
        long n = 0;
        for (const RECT& a : rects()) n += long(a.right - a.left) * (a.bottom - a.top);
        return n;
    }
};

inline bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT rect_and(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (rect_empty(r)) r = RECT{0, 0, 0, 0};
    return r;
}

// ---- classes and windows -----------------------------------------------------------
struct WndClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cls_extra = 0;
    int wnd_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH brush = nullptr;
    std::string menu;
    std::vector<uint8_t> extra;
    ATOM atom = 0;
    bool global = false;
    bool system = false;  // registered by the platform (never purged)
    HDC class_dc = nullptr;
};

struct Window {
    uint16_t handle = 0;
    std::shared_ptr<WndClass> cls;
    std::string title;
    DWORD style = 0;
    DWORD ex_style = 0;
    HINSTANCE instance = nullptr;
    WNDPROC proc = nullptr;
    uint16_t parent = 0;  // the desktop (1) for top-level windows
    uint16_t owner = 0;
    uintptr_t id = 0;     // child id (the menu argument of CreateWindow)
    RECT rect{};          // in the parent's client coordinates (no frames: client == window)
    std::vector<uint16_t> children;  // z-order, front first
    std::vector<uint8_t> extra;
    Rgn update;           // client coordinates
    bool erase = false;   // WM_ERASEBKGND due with the next BeginPaint
    bool internal_paint = false;
    bool destroying = false;
    bool created = false; // WM_CREATE answered
    HDC own_dc = nullptr;
    LPARAM user_ptrs[4] = {};  // pointer-wide extra values (GetWindowLongPtr on extra offsets)
};

constexpr uint16_t kDesktop = 1;

Window* win(HWND h);
Window* win(uint16_t h);
inline HWND hwnd_of(uint16_t v) { return tkf_handle<HWND>(v); }
inline uint16_t hval(HWND h) { return static_cast<uint16_t>(tkf_handle_value(h)); }

// Screen position of a window's client origin.
POINT screen_origin(const Window* w);
RECT screen_rect(const Window* w);
// Visible, with every ancestor visible.
bool really_visible(const Window* w);
// Moves the geometry generation on (anything moved, shown, hid, restacked).
void geometry_changed();
uint32_t geometry_generation();
// The region a window may draw in (screen coordinates).
Rgn draw_region(const Window* w, bool clip_children_always = false);
// The pixels each window owns on screen now (screen coordinates), by handle.
std::vector<std::pair<uint16_t, Rgn>> ownership();
// Invalidates the pixels that windows gained since `before` (exposure).
void expose_since(const std::vector<std::pair<uint16_t, Rgn>>& before, uint16_t moved = 0);
// Adds a region (client coordinates) to a window's update region.
void add_update(Window* w, const Rgn& client_rgn, bool erase, bool children);

// Activation and focus after a window vanished (hidden or destroyed).
void window_vanishing(Window* w);
// The host window lost (false) or regained (true) the input focus.
void set_app_active(bool active);
// Every window (handles) in tree order, pre-order, front first.
std::vector<uint16_t> all_windows();
HWND top_level_of(HWND h);

// ---- messages --------------------------------------------------------------------
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void drop_messages_for(uint16_t hwnd);
void kill_timers_for(uint16_t hwnd);
// Input queue (keys and mouse), separate from posted messages.
void post_input(const MSG& m);
void push_input_front(const MSG& m);
// The window that has a pending paint, searching from `root` (0: all).
uint16_t find_paint_window(uint16_t root);
void wake();  // something happened that a waiting loop must see

// ---- painting bridge to gdi --------------------------------------------------------
void paint_bridge_init();
HDC acquire_dc(Window* w, bool whole_window);
void release_dc(Window* w, HDC dc);
void set_dc_paint_clip(HDC dc, const Rgn& client_rgn);
void fill_background(HDC dc, Window* w, const RECT& client_rc);
LRESULT ctlcolor_default(HDC dc);
void forget_window_dcs(Window* w);
bool region_from_hrgn(HRGN rgn, Rgn& out);
void region_to_hrgn(const Rgn& in, HRGN rgn);
uint32_t screen_width();
uint32_t screen_height();

// ---- back ends ---------------------------------------------------------------------
struct Backend {
    virtual ~Backend() = default;
    // Turns pending host events into input; answers whether there was any.
    virtual bool poll() = 0;
    // Waits until `deadline_ms` (platform clock) or an event; headless jumps.
    virtual void wait_until(uint32_t deadline_ms) = 0;
    virtual void present() {}
    virtual void set_screen_saver(bool) {}
    virtual void cursor_changed() {}
    // SetCursorPos: the host pointer follows (screen-surface coordinates).
    virtual void warp_mouse(int, int) {}
};
Backend& backend();
std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_sdl_backend();  // null when SDL cannot start

// Script playing (headless input), driven from the message loop.
void script_init();
// Earliest time a script line wants to play (UINT32_MAX when none).
// Plays what is due; answers whether it handed over anything.
bool script_play_due(uint32_t now);
// Virtual time at which the safety stop fires (UINT32_MAX: none).
uint32_t safety_stop_at();

// Cursor and mouse state shared between input and the cursor functions.
POINT& cursor_pos();
void clip_point(POINT& p);
HCURSOR current_cursor();
int cursor_show_count();
// A cursor's picture: 32-bit ARGB (alpha 0 or 255), with its hot spot.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    std::vector<uint32_t> argb;
    int standard = 0;  // IDC_ number of a standard cursor (0: from a resource)
};
// Null for an unknown handle.
const CursorImage* cursor_image(HCURSOR c);
// Decodes the first image of a .cur file's bytes; false when they are not one.
bool decode_cur(const uint8_t* data, size_t size, CursorImage& out);

}  // namespace tkf::user

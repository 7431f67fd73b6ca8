// Update regions, WM_PAINT, BeginPaint/EndPaint and window DCs, through the
// drawing area's window-DC hooks.
#include <algorithm>

#include "core/core.h"
#include "gdi/internal.h"
#include "user/state.h"

namespace tkf::user {

namespace {

// The two region types trade rectangles by copying, so later changes to one side do not show in
// the other.
gdi::Region to_gdi(const Rgn& r) { return gdi::Region::from_rects(r.rects()); }

Rgn from_gdi(const gdi::Region& r) {
    Rgn out;
    for (const RECT& rc : r.rects()) out.add(rc);
    return out;
}

void provide_geometry(HWND hwnd, bool whole, gdi::WindowGeometry& g) {
    Window* w = win(hwnd);
    g = gdi::WindowGeometry{};
    // Set even when the window is gone; the answer then carries the current generation and no
    // geometry.
    g.generation = geometry_generation();
    if (!w) return;
    g.exists = true;
    g.origin = screen_origin(w);
    g.size = SIZE{w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    if (w->handle == kDesktop) g.size = SIZE{(int)screen_width(), (int)screen_height()};
    // Borderless windows: the whole window is the client area.
    g.visible = to_gdi(draw_region(w));
    (void)whole;
}

// In the window's own coordinates: a rect of (10,20)-(110,70) gives (0,0)-(100,50).
Rgn client_area(Window* w) { return Rgn(RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}); }

// The area a call names: a rectangle, a region, or the whole client area.
Rgn named_area(Window* w, LPCRECT rc, HRGN rgn) {
    Rgn r;
    if (rgn) {
        // A region takes precedence over a rectangle. A handle that is no region leaves the area
        // empty, not the whole window.
        if (const gdi::Region* g = gdi::region_of(rgn)) r = from_gdi(*g);
    } else if (rc) {
        r.add(*rc);
    } else {
        r = client_area(w);
    }
    // Parts outside the window are cut off: (-5,-5)-(20,20) in a window of 100 by 50 becomes
    // (0,0)-(20,20).
    r.intersect(client_area(w));
    return r;
}

void validate(Window* w, const Rgn& r, bool children) {
    w->update.subtract(r);
    // With nothing left to paint, an old erase request must not carry over to the next
    // invalidation, which may ask for none.
    if (w->update.empty()) w->erase = false;
    if (!children) return;
    for (uint16_t c : w->children) {
        Window* cw = win(c);
        if (!cw) continue;
        Rgn part = r;
        // Child rects are in the parent's client coordinates. For r (0,0)-(50,50) and a child at
        // (30,10)-(80,40) the overlap is (30,10)-(50,40), which the offset turns into
        // (0,0)-(20,30) in the child.
        part.intersect(cw->rect);
        part.offset(-cw->rect.left, -cw->rect.top);
        // A child with WS_CLIPCHILDREN is validated itself, but its own children are not.
        if (!part.empty()) validate(cw, part, !(cw->style & WS_CLIPCHILDREN));
    }
}

void update_now(uint16_t h, bool children) {
    Window* w = win(h);
    if (!w) return;
    // A window that cannot be seen keeps its update region for later.
    if ((!w->update.empty() || w->internal_paint) && really_visible(w)) {
        w->internal_paint = false;
        send(hwnd_of(h), WM_PAINT, 0, 0);
    }
    // The paint handler may have destroyed the window, so it is looked up again.
    if (!children || !(w = win(h))) return;
    // A copy, since the children's handlers may create or destroy siblings during the loop.
    std::vector<uint16_t> kids = w->children;
    for (uint16_t c : kids) update_now(c, true);
}

}  // namespace

void paint_bridge_init() {
    gdi::set_window_geometry_provider(provide_geometry, [] { return geometry_generation(); });
}

uint32_t screen_width() { return (uint32_t)gdi::screen_width(); }
uint32_t screen_height() { return (uint32_t)gdi::screen_height(); }

HDC acquire_dc(Window* w, bool whole_window) {
    if (!w || w->handle == kDesktop) return gdi::create_window_dc(nullptr, false);
    HWND h = hwnd_of(w->handle);
    // A whole-window DC is never a kept one. If a class has both styles, CS_OWNDC wins over
    // CS_CLASSDC.
    if (!whole_window && w->cls) {
        if (w->cls->style & CS_OWNDC) {
            // Made on first use and kept until forget_window_dcs, so its settings last from one
            // paint to the next.
            if (!w->own_dc) w->own_dc = gdi::create_window_dc(h, false);
            return w->own_dc;
        }
        if (w->cls->style & CS_CLASSDC) {
            // One DC for the class, drawing on whichever window took it last.
            if (w->cls->class_dc && gdi::window_of_dc(w->cls->class_dc) != h) {
                gdi::release_window_dc(w->cls->class_dc);
                w->cls->class_dc = nullptr;
            }
            if (!w->cls->class_dc) w->cls->class_dc = gdi::create_window_dc(h, false);
            return w->cls->class_dc;
        }
    }
    // An ordinary DC belongs to the caller, who must hand it back through release_dc, EndPaint or
    // ReleaseDC.
    return gdi::create_window_dc(h, whole_window);
}

namespace {
// Callers rule out a null dc first, because it would match a window that has no DC of its own yet.
bool kept_dc(Window* w, HDC dc) { return w && (dc == w->own_dc || (w->cls && dc == w->cls->class_dc)); }
}  // namespace

void release_dc(Window* w, HDC dc) {
    if (!dc) return;
    if (kept_dc(w, dc)) return;
    gdi::release_window_dc(dc);
}

void set_dc_paint_clip(HDC dc, const Rgn& client_rgn) {
    Window* w = win(gdi::window_of_dc(dc));
    Rgn r = client_rgn;
    if (w) {
        // The region arrives in client coordinates and the paint clip is kept in screen
        // coordinates.
        POINT o = screen_origin(w);
        r.offset(o.x, o.y);
    }
    gdi::set_paint_clip(dc, to_gdi(r));
}

void fill_background(HDC dc, Window* w, const RECT& rc) {
    if (!dc || !w || !w->cls) return;
    HBRUSH b = w->cls->brush;
    uintptr_t v = tkf_handle_value(b);
    // A class brush may be a system colour number plus one instead of a handle: COLOR_WINDOW + 1
    // is 6 and gives GetSysColor(5). Such a brush is made for this one fill and deleted again.
    if (v >= 1 && v <= COLOR_BTNHIGHLIGHT + 1) {
        HBRUSH sys = CreateSolidBrush(GetSysColor((int)v - 1));
        FillRect(dc, &rc, sys);
        DeleteObject(sys);
    } else {
        FillRect(dc, &rc, b);
    }
}

LRESULT ctlcolor_default(HDC dc) {
    if (dc) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    }
    // A stock brush, so the receiver has nothing to delete.
    return (LRESULT)GetStockObject(WHITE_BRUSH);
}

// Must run while the window and its class still exist, since both are read here.
void forget_window_dcs(Window* w) {
    HWND h = hwnd_of(w->handle);
    gdi::window_destroyed(h);
    if (w->own_dc) {
        gdi::release_window_dc(w->own_dc);
        w->own_dc = nullptr;
    }
    // The class DC goes only if it is on this window; otherwise another window of the class is
    // using it.
    if (w->cls && w->cls->class_dc && gdi::window_of_dc(w->cls->class_dc) == h) {
        gdi::release_window_dc(w->cls->class_dc);
        w->cls->class_dc = nullptr;
    }
}

}  // namespace tkf::user

using namespace tkf::user;
namespace gdi = tkf::gdi;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = win(hwnd);
    if (!w || !ps) return nullptr;
    *ps = PAINTSTRUCT{};
    uint16_t h = w->handle;
    HDC dc = acquire_dc(w, false);
    // Copied before the fields are cleared, because the clip, rcPaint and the erase decision all
    // need the old state.
    Rgn clip = w->update;
    bool erase = w->erase;
    // Cleared before WM_ERASEBKGND and the program's drawing, so whatever is invalidated meanwhile
    // survives and brings another WM_PAINT.
    w->update.clear();
    w->erase = false;
    w->internal_paint = false;
    set_dc_paint_clip(dc, clip);
    ps->hdc = dc;
    ps->rcPaint = clip.bounds();
    // fErase: the background still needs erasing (nobody erased it).
    ps->fErase = FALSE;
    if (erase && !clip.empty()) ps->fErase = send(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0) ? FALSE : TRUE;
    (void)h;
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return;
    Window* w = win(hwnd);
    // A kept DC outlives the paint, and with the clip still set, later drawing through GetDC would
    // stay confined to the old update region.
    gdi::clear_paint_clip(ps->hdc);
    release_dc(w, ps->hdc);
}

HDC GetDC(HWND hwnd) {
    init();
    if (!hwnd) return gdi::create_window_dc(nullptr, false);
    Window* w = win(hwnd);
    if (!w) return nullptr;
    return acquire_dc(w, false);
}

HDC GetWindowDC(HWND hwnd) {
    init();
    if (!hwnd) return gdi::create_window_dc(nullptr, true);
    Window* w = win(hwnd);
    if (!w) return nullptr;
    // Always a fresh DC, even for a CS_OWNDC class, so it must be released.
    return gdi::create_window_dc(hwnd, true);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (!hdc) return 0;
    Window* w = win(hwnd);
    // Kept DCs stay alive, and the call still reports success.
    if (kept_dc(w, hdc)) return 1;
    gdi::release_window_dc(hdc);
    return 1;
}

void InvalidateRect(HWND hwnd, LPCRECT rc, BOOL erase) {
    init();
    if (!hwnd) {
        // No window means all top-level windows, each as a whole; the rectangle is ignored.
        for (uint16_t h : all_windows())
            if (Window* w = win(h); w && w->parent == kDesktop) InvalidateRect(hwnd_of(h), nullptr, erase);
        return;
    }
    Window* w = win(hwnd);
    if (!w || w->handle == kDesktop) return;
    // Children are invalidated along with the window unless it has WS_CLIPCHILDREN.
    add_update(w, named_area(w, rc, nullptr), erase != 0, !(w->style & WS_CLIPCHILDREN));
}

void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = win(hwnd);
    if (!w || w->handle == kDesktop) return;
    // With a null region named_area takes the whole client area.
    add_update(w, named_area(w, nullptr, rgn), erase != 0, !(w->style & WS_CLIPCHILDREN));
}

void ValidateRect(HWND hwnd, LPCRECT rc) {
    Window* w = win(hwnd);
    if (!w) return;
    // Only this window is validated; the update regions of its children stay.
    validate(w, named_area(w, rc, nullptr), false);
}

void ValidateRgn(HWND hwnd, HRGN rgn) {
    Window* w = win(hwnd);
    if (!w) return;
    validate(w, named_area(w, nullptr, rgn), false);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL erase) {
    Window* w = win(hwnd);
    if (!w) {
        if (rc) *rc = RECT{0, 0, 0, 0};
        return FALSE;
    }
    RECT b = w->update.bounds();
    if (rc) *rc = b;
    bool any = !w->update.empty();
    if (any && erase && w->erase) {
        HDC dc = acquire_dc(w, false);
        set_dc_paint_clip(dc, w->update);
        // Cleared before the message goes out, so the next BeginPaint does not erase a second
        // time. The update region itself stays.
        w->erase = false;
        send(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0);
        gdi::clear_paint_clip(dc);
        // The window is looked up again, as the erase handler may have destroyed it.
        release_dc(win(hwnd), dc);
    }
    return any;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = win(hwnd);
    if (!w || !rgn) return ERROR;
    Rgn u = w->update;
    if (!gdi::set_region(rgn, to_gdi(u))) return ERROR;
    // Erases only after the region was copied out, so the caller gets it as it was before the
    // handler ran.
    GetUpdateRect(hwnd, nullptr, erase);
    const gdi::Region* g = gdi::region_of(rgn);
    if (!g || g->empty()) return NULLREGION;
    return g->is_rect() ? SIMPLEREGION : COMPLEXREGION;
}

// WM_PAINT goes straight to the procedures, parent before children, and is done when this returns.
void UpdateWindow(HWND hwnd) { update_now(hval(hwnd), true); }

BOOL RedrawWindow(HWND hwnd, LPCRECT rc, HRGN rgn, UINT flags) {
    init();
    if (!hwnd) {
        // The handles are collected first, because RDW_UPDATENOW runs paint handlers that can
        // create or destroy windows.
        std::vector<uint16_t> tops;
        for (uint16_t h : all_windows())
            if (Window* w = win(h); w && w->parent == kDesktop) tops.push_back(h);
        for (uint16_t h : tops) RedrawWindow(hwnd_of(h), nullptr, nullptr, flags);
        return TRUE;
    }
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool children = (flags & RDW_ALLCHILDREN) ? true
                    : (flags & RDW_NOCHILDREN) ? false
                                               : !(w->style & WS_CLIPCHILDREN);
    Rgn area = named_area(w, rc, rgn);
    // The flags are applied in a fixed order: invalidating comes before validating, so giving both
    // leaves the area valid, and the steps that call window procedures come last, when all the
    // state is settled.
    if (flags & RDW_INVALIDATE) add_update(w, area, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_INTERNALPAINT) w->internal_paint = true;
    if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
    if (flags & RDW_VALIDATE) validate(w, area, children);
    if (flags & RDW_NOERASE) w->erase = false;
    if (flags & RDW_ERASENOW) GetUpdateRect(hwnd, nullptr, TRUE);
    if (flags & RDW_UPDATENOW) update_now(hval(hwnd), children);
    return TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

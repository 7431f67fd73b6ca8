// Window classes, the window tree, z-order, geometry, exposure, activation,
// focus and capture.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "core/core.h"
#include "kernel/internal.h"
#include "user/state.h"

namespace tkf::user {

namespace {

// Keeps the window tree and the class list in one shared State and carries out the window calls on
// it. Windows sit in a table indexed by 16-bit handle and name each other by handle; win() turns a
// handle into a pointer, or null once the window is gone. Sent messages run window procedures that
// may destroy windows or move the activation, so code that goes on using a window looks it up
// again. Showing, hiding, moving or restacking on screen takes ownership() first, then makes the
// change, calls geometry_changed() and lets expose_since() invalidate the pixels gained.
struct State {
    // The index is the handle, and the table covers the whole uint16_t range, so slots[h] needs no
    // bounds check. The slot owns the window; clearing it frees the window.
    std::vector<std::unique_ptr<Window>> slots = std::vector<std::unique_ptr<Window>>(65536);
    // Shared with the windows, so a class dropped from this list lives on until its last window is
    // gone.
    std::vector<std::shared_ptr<WndClass>> classes;
    // Handle 0 means no window and 1 is the desktop, so allocation starts at 2.
    uint16_t next_handle = 2;
    ATOM next_atom = 0xC000;
    // The active, focus and capture windows are held as handles, with 0 for none, so they can be
    // checked with win() after a message.
    uint16_t active = 0;
    uint16_t focus = 0;
    uint16_t capture = 0;
    // Raised by geometry_changed(), so a value derived from the window layout can be recognised as
    // outdated by comparing numbers.
    uint32_t generation = 1;
    // Tells whether the application counts as active, so that WM_ACTIVATEAPP goes out only when
    // this changes.
    bool app_active = false;
};

State& S() {
    // Built on first use and never deleted. The initialiser must not call win() or desktop(),
    // since they would enter S() again before the static is ready.
    static State* s = [] {
        auto* st = new State;
        auto d = std::make_unique<Window>();
        d->handle = kDesktop;
        // really_visible() climbs as far as the desktop, so without WS_VISIBLE here no window
        // would count as visible.
        d->style = WS_VISIBLE | WS_CLIPCHILDREN;
        d->proc = DefWindowProc;
        d->parent = 0;
        d->title = "";
        d->created = true;
        auto cls = std::make_shared<WndClass>();
        cls->name = "#32769";
        cls->system = true;
        cls->proc = DefWindowProc;
        d->cls = cls;
        st->slots[kDesktop] = std::move(d);
        return st;
    }();
    return *s;
}

Window* desktop() {
    Window* d = S().slots[kDesktop].get();
    // The size is refreshed at each lookup, so whoever reaches the desktop through win() or
    // desktop() sees the current screen size.
    d->rect = RECT{0, 0, (int)screen_width(), (int)screen_height()};
    return d;
}

bool same_name(const std::string& a, const char* b) { return b && strcasecmp(a.c_str(), b) == 0; }

std::string class_key(LPCSTR name) {
    if (name == nullptr) return "";
    if (IS_INTRESOURCE(name)) {
        // An atom: find the class that has it.
        WORD atom = (WORD)(uintptr_t)name;
        for (auto& c : S().classes)
            if (c->atom == atom) return c->name;
        // An atom that no class has turns into text, so 5 becomes "#5" and can still match a class
        // registered under that very name.
        return "#" + std::to_string(atom);
    }
    return name;
}

// The order of the passes matters because RegisterClass refuses a duplicate name only within one
// instance. Two modules may each have a class of the same name, and each must get its own before a
// shared or foreign one is considered.
std::shared_ptr<WndClass> find_class(LPCSTR name, HINSTANCE inst) {
    std::string key = class_key(name);
    // A null name and an empty one both end here, as class_key() gives an empty key for either.
    if (key.empty()) return nullptr;
    // The module's own classes first, then global ones (CS_GLOBALCLASS and
    // the platform's own).
    for (auto& c : S().classes)
        if (c->instance == inst && inst != nullptr && same_name(c->name, key.c_str())) return c;
    for (auto& c : S().classes)
        if ((c->global || c->system || c->instance == nullptr) && same_name(c->name, key.c_str())) return c;
    // A module's class is found from another module too (one task here).
    for (auto& c : S().classes)
        if (same_name(c->name, key.c_str())) return c;
    return nullptr;
}

uint16_t alloc_handle() {
    State& s = S();
    // Tries each 16-bit value at most once, so a full table ends in 0 instead of an endless loop.
    for (int tries = 0; tries < 65536; ++tries) {
        // The counter moves on even after a window is freed, so an old handle is not given out
        // again until the counter has come round.
        uint16_t h = s.next_handle++;
        // After 65535 the counter overflows to 0 and restarts at 2, past the two reserved values.
        if (s.next_handle == 0) s.next_handle = 2;
        if (h >= 2 && !s.slots[h]) return h;
    }
    return 0;
}

bool is_descendant(uint16_t h, uint16_t ancestor) {
    // A window counts as its own descendant, which callers use to cover a window and its subtree
    // with one test. The climb stops before the desktop, so asking for the desktop as ancestor
    // gives false.
    for (Window* w = win(h); w && w->handle != kDesktop; w = win(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

void unlink(Window* w) {
    Window* p = win(w->parent);
    if (!p) return;
    auto& c = p->children;
    // Only the parent's list changes; w->parent still names the old parent, and restack() relies
    // on that to find where to insert.
    c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
}

// Puts w in its parent's child list at the place `after` says.
void restack(Window* w, HWND after) {
    Window* p = win(w->parent);
    if (!p) return;
    unlink(w);
    auto& c = p->children;
    bool top_level = p->handle == kDesktop;
    intptr_t a = (intptr_t)tkf_handle_value(after);
    // The topmost bit must be settled before the insertion point is sought, because the band
    // helpers read it from w.
    if (top_level && a == -1) w->ex_style |= WS_EX_TOPMOST;
    if (top_level && a == -2) w->ex_style &= ~WS_EX_TOPMOST;
    // Front of the band of windows with the same topmost state.
    auto band_front = [&]() {
        // Topmost windows form a prefix of the desktop's list. With T1, T2, A, B in the list, an
        // ordinary window goes to index 2, just behind T2, and a topmost one to index 0. Child
        // lists have no bands.
        size_t i = 0;
        if (top_level && !(w->ex_style & WS_EX_TOPMOST))
            while (i < c.size() && win(c[i]) && (win(c[i])->ex_style & WS_EX_TOPMOST)) ++i;
        return c.begin() + i;
    };
    auto band_back = [&]() {
        // For a topmost window the back is the end of the topmost prefix, not the end of the list,
        // or it would land behind ordinary windows.
        if (top_level && (w->ex_style & WS_EX_TOPMOST)) {
            size_t i = 0;
            while (i < c.size() && win(c[i]) && (win(c[i])->ex_style & WS_EX_TOPMOST)) ++i;
            return c.begin() + i;
        }
        return c.end();
    };
    if (a == 0 || a == -1 || a == -2) {
        c.insert(band_front(), w->handle);
    } else if (a == 1) {
        c.insert(band_back(), w->handle);
    } else {
        // The window goes directly behind the named sibling. A handle that is not in this list
        // falls back to the front of the band.
        auto it = std::find(c.begin(), c.end(), (uint16_t)a);
        if (it == c.end()) c.insert(band_front(), w->handle);
        else c.insert(it + 1, w->handle);
    }
    // Owned windows stay above their owner.
    if (top_level) {
        // The owned windows are collected first because the loop below reorders the list they are
        // found in.
        std::vector<uint16_t> owned;
        for (uint16_t h : c)
            if (h != w->handle && win(h) && win(h)->owner == w->handle) owned.push_back(h);
        for (auto it = owned.begin(); it != owned.end(); ++it) {
            Window* o = win(*it);
            auto pos = std::find(c.begin(), c.end(), w->handle);
            auto opos = std::find(c.begin(), c.end(), o->handle);
            if (opos > pos) {
                // Erasing shifts the elements and invalidates pos, so w is searched for again.
                // Starting from w, o1, o2 the list becomes o1, w, o2 and then o1, o2, w, which
                // keeps the owned windows in their order.
                c.erase(opos);
                pos = std::find(c.begin(), c.end(), w->handle);
                c.insert(pos, o->handle);
            }
        }
    }
}

// Hands out pixels from front to back: w takes what is still free of its rectangle, its children
// take their share of that, and avail shrinks for the windows behind.
void assign(Window* w, Rgn& avail, std::vector<std::pair<uint16_t, Rgn>>& out) {
    // Returning before the children are visited leaves out the whole subtree of a hidden window.
    if (!(w->style & WS_VISIBLE)) return;
    Rgn area(screen_rect(w));
    area.intersect(avail);
    if (area.empty()) return;
    // The children eat into area, so a copy keeps the full extent. For a 100x100 window with a
    // 40x40 child inside, the child owns 1600 pixels and the window 8400, yet avail must lose all
    // 10000.
    Rgn covered = area;
    for (uint16_t c : w->children)
        if (Window* cw = win(c)) assign(cw, area, out);
    out.emplace_back(w->handle, std::move(area));
    avail.subtract(covered);
}

void trace_window(const char* event, Window* w) {
    // Leaves early so that the rectangle and the quoted strings are not worked out when nobody is
    // tracing.
    if (!core::tracing()) return;
    RECT r = screen_rect(w);
    core::trace("%s hwnd=%u class=%s title=%s rect=%d,%d,%d,%d", event, w->handle,
                core::quoted(w->cls ? w->cls->name.c_str() : "").c_str(), core::quoted(w->title.c_str()).c_str(),
                r.left, r.top, r.right, r.bottom);
}

// Declared ahead because set_focus() and set_active() call each other.
HWND set_active(HWND h, int how);

// Passes the activation on when the window that vanishes held it; otherwise it does nothing. With
// no candidate left, set_active() gets null and the application becomes inactive.
void activate_next(Window* gone) {
    State& s = S();
    if (s.active != gone->handle) return;
    // The owner first, else the frontmost visible, enabled top-level window.
    Window* next = nullptr;
    Window* o = win(gone->owner);
    if (o && !o->destroying && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) next = o;
    if (!next)
        for (uint16_t h : desktop()->children) {
            Window* t = win(h);
            if (t && t != gone && !t->destroying && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) {
                next = t;
                break;
            }
        }
    set_active(next ? hwnd_of(next->handle) : nullptr, WA_ACTIVE);
}

// Moves the focus and answers the previous holder. Focusing a window outside the active top-level
// window first activates the one it belongs to.
HWND set_focus(HWND h) {
    State& s = S();
    uint16_t old = s.focus;
    uint16_t nh = hval(h);
    if (nh == old) return hwnd_of(old);
    if (nh) {
        Window* w = win(nh);
        if (!w || w->destroying) return nullptr;
        HWND top = top_level_of(h);
        if (hval(top) != s.active) {
            set_active(top, WA_ACTIVE);
            // Handlers that ran during the activation may already have put the focus on this
            // window, and then the messages below must not be sent twice.
            if (s.focus == nh) return hwnd_of(old);
            // The activation may have changed the focus, so the window to be told WM_KILLFOCUS is
            // read again.
            old = s.focus;
            if (!win(nh)) return nullptr;
        }
    }
    // The new focus is stored before any message goes out, so a handler that asks for the focus
    // sees the new state.
    s.focus = nh;
    if (old && win(old)) send(hwnd_of(old), WM_KILLFOCUS, (WPARAM)nh, 0);
    // WM_SETFOCUS is skipped when the WM_KILLFOCUS handler moved the focus elsewhere or destroyed
    // the window.
    if (nh && s.focus == nh && win(nh)) send(hwnd_of(nh), WM_SETFOCUS, (WPARAM)old, 0);
    return hwnd_of(old);
}

void send_activate_app(BOOL active) {
    // Works on a copy, since a handler may create, destroy or restack top-level windows and so
    // change the desktop's list during the loop.
    std::vector<uint16_t> tops = desktop()->children;
    for (uint16_t t : tops)
        if (Window* w = win(t); w && !w->destroying) send(hwnd_of(t), WM_ACTIVATEAPP, active, 0);
}

// Switches the active window and answers the previous one. The order is: WM_ACTIVATE to the old
// window, raise the new one, WM_ACTIVATEAPP if the application was inactive, WM_ACTIVATE to the
// new one, and last a check that the focus still fits.
HWND set_active(HWND h, int how) {
    State& s = S();
    uint16_t old = s.active;
    uint16_t nh = hval(h);
    if (nh) {
        Window* w = win(nh);
        if (!w || w->destroying) return hwnd_of(old);
        // Only top-level windows are active, so a child stands for the window that contains it.
        nh = hval(top_level_of(h));
    }
    if (nh == old) return hwnd_of(old);
    // Stored before the first message, so that a nested call from a handler works on the new state
    // and the check after the send can notice it.
    s.active = nh;
    if (old && win(old)) send(hwnd_of(old), WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(nh, 0));
    if (s.active != nh) return hwnd_of(old);  // the handler activated something else
    if (!nh) {
        // Moving between two windows of the application does not pass here; the application goes
        // inactive only when no window is active.
        if (s.app_active) {
            s.app_active = false;
            send_activate_app(FALSE);
        }
    } else {
        if (Window* w = win(nh); w && (w->style & WS_VISIBLE)) {
            // Raising the window can uncover parts of it, so the pixel ownership from before the
            // restack is kept for comparison.
            auto before = ownership();
            restack(w, HWND_TOP);
            geometry_changed();
            expose_since(before);
        }
        if (!s.app_active) {
            s.app_active = true;
            send_activate_app(TRUE);
        }
        if (win(nh)) send(hwnd_of(nh), WM_ACTIVATE, how, MAKELPARAM(old, 0));
    }
    // The focus always lies in the active window (or nowhere).
    if (s.focus && (s.active == 0 || !is_descendant(s.focus, s.active))) set_focus(nullptr);
    return hwnd_of(old);
}

// Sends WM_DESTROY to a window before its children and WM_NCDESTROY after them, then frees it.
// Each send can end with the window already gone, hence the repeated lookups.
void destroy_tree(uint16_t h) {
    Window* w = win(h);
    if (!w) return;
    send(hwnd_of(h), WM_DESTROY, 0, 0);
    if (!(w = win(h))) return;
    // A copy, because each destroyed child unlinks itself from w->children.
    std::vector<uint16_t> kids = w->children;
    for (uint16_t c : kids) {
        Window* cw = win(c);
        // A child already marked is being destroyed by a call further up the stack, which will
        // finish it.
        if (!cw || cw->destroying) continue;
        cw->destroying = true;
        destroy_tree(c);
    }
    send(hwnd_of(h), WM_NCDESTROY, 0, 0);
    if (!(w = win(h))) return;
    State& s = S();
    // Timers and queued messages are keyed by handle, so they go before the slot is freed; a later
    // window with the same number must not receive them.
    kill_timers_for(h);
    drop_messages_for(h);
    if (s.focus == h) s.focus = 0;
    if (s.capture == h) s.capture = 0;
    if (s.active == h) {
        // Cleared directly and without messages, because this window can no longer be told
        // anything.
        s.active = 0;
        s.app_active = false;
    }
    // Owners are stored as handles, so a leftover value would tie those windows to whichever
    // window gets this number next.
    for (auto& slot : s.slots)
        if (slot && slot->owner == h) slot->owner = 0;
    forget_window_dcs(w);
    trace_window("window.destroy", w);
    // Must come after the trace, which works out the screen rectangle, and before the slot is
    // cleared, as it reads w->parent.
    unlink(w);
    // Frees the window; w dangles from here on.
    s.slots[h].reset();
    geometry_changed();
}

void set_visible(Window* w, bool show, bool notify) {
    uint16_t h = w->handle;
    if (notify) {
        // WM_SHOWWINDOW goes out while the style still has its old value. The handler may destroy
        // the window, so it is looked up again.
        send(hwnd_of(h), WM_SHOWWINDOW, show, 0);
        if (!(w = win(h))) return;
    }
    auto before = ownership();
    if (show) w->style |= WS_VISIBLE;
    else w->style &= ~WS_VISIBLE;
    geometry_changed();
    expose_since(before);
    // Runs after the visible bit is cleared, so the search for a new active window sees the final
    // state.
    if (!show) window_vanishing(w);
}

}  // namespace

// ---- lookups -----------------------------------------------------------------------
Window* win(uint16_t h) {
    if (h == 0) return nullptr;
    // Goes through desktop() instead of the slot, so that the rectangle is up to date.
    if (h == kDesktop) return desktop();
    return S().slots[h].get();
}
Window* win(HWND h) {
    // The range is checked before narrowing, or a value such as 0x10002 would be cut down to 2 and
    // name some other window.
    uintptr_t v = tkf_handle_value(h);
    if (v == 0 || v > 0xFFFF) return nullptr;
    return win((uint16_t)v);
}

POINT screen_origin(const Window* w) {
    POINT p{0, 0};
    // Adds up the offsets of w and its ancestors. A child at 10,20 in a top-level window at 100,50
    // has its origin at 110,70.
    for (const Window* a = w; a && a->handle != kDesktop; a = win(a->parent)) {
        p.x += a->rect.left;
        p.y += a->rect.top;
    }
    return p;
}

RECT screen_rect(const Window* w) {
    POINT o = screen_origin(w);
    return RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
}

bool really_visible(const Window* w) {
    // The desktop is tested as well and then ends the loop. A null window gives false.
    for (const Window* a = w; a; a = (a->handle == kDesktop) ? nullptr : win(a->parent))
        if (!(a->style & WS_VISIBLE)) return false;
    return w != nullptr;
}

void geometry_changed() { ++S().generation; }
uint32_t geometry_generation() { return S().generation; }

// Works in screen coordinates: starts from the window's rectangle, clips it to each ancestor and
// takes away what lies in front. A hidden window, or one with a hidden ancestor, gets an empty
// region.
Rgn draw_region(const Window* w, bool clip_children_always) {
    Rgn r;
    if (!w || !really_visible(w)) return r;
    if (w->handle == kDesktop) return Rgn(desktop()->rect);
    r.add(screen_rect(w));
    for (const Window* a = w; a && a->handle != kDesktop; a = win(a->parent)) {
        Window* p = win(a->parent);
        if (!p) break;
        if (p->handle != kDesktop) r.intersect(screen_rect(p));
        else r.intersect(desktop()->rect);
        // Top-level windows always give way to those in front of them, while child windows do so
        // only with WS_CLIPSIBLINGS. The test applies at each level of the climb, so siblings of
        // an ancestor can cover w too.
        if (p->handle == kDesktop || (a->style & WS_CLIPSIBLINGS)) {
            for (uint16_t sib : p->children) {
                // The list runs front to back, so the siblings before this one are the ones that
                // cover it and the rest do not matter.
                if (sib == a->handle) break;
                Window* sw = win(sib);
                if (sw && (sw->style & WS_VISIBLE)) r.subtract(screen_rect(sw));
            }
        }
    }
    if (clip_children_always || (w->style & WS_CLIPCHILDREN))
        for (uint16_t c : w->children)
            if (Window* cw = win(c); cw && (cw->style & WS_VISIBLE)) r.subtract(screen_rect(cw));
    return r;
}

std::vector<std::pair<uint16_t, Rgn>> ownership() {
    std::vector<std::pair<uint16_t, Rgn>> out;
    // One shared pool passes through the top-level windows from the front, so each pixel goes to
    // the first window that claims it. Pixels nobody claims belong to the desktop, which gets no
    // entry.
    Rgn avail(desktop()->rect);
    for (uint16_t t : desktop()->children)
        if (Window* w = win(t)) assign(w, avail, out);
    return out;
}

// Compares the present ownership with an earlier one and marks what each window gained for
// repainting, with erasing. The earlier list must have been taken before the change, or nothing
// would appear gained.
void expose_since(const std::vector<std::pair<uint16_t, Rgn>>& before, uint16_t moved) {
    auto after = ownership();
    for (auto& [h, now] : after) {
        Window* w = win(h);
        if (!w) continue;
        Rgn gained = now;
        // A window that moved took its pixels along, so it and its descendants are repainted in
        // full. For the others only the difference counts: if a window in front shifts 10 pixels
        // to the right, the one behind may gain a strip 10 pixels wide. A window missing from the
        // old list gains all it owns.
        if (!(moved && (h == moved || is_descendant(h, moved)))) {
            for (auto& [bh, old] : before)
                if (bh == h) {
                    gained.subtract(old);
                    break;
                }
        }
        if (gained.empty()) continue;
        POINT o = screen_origin(w);
        // Ownership is in screen coordinates, while update regions are relative to the client
        // origin.
        gained.offset(-o.x, -o.y);
        // The children are left out because each has an entry of its own in the list.
        add_update(w, gained, true, false);
    }
}

void add_update(Window* w, const Rgn& client_rgn, bool erase, bool children) {
    if (!w || w->handle == kDesktop) return;
    Rgn r = client_rgn;
    // Parts outside the client area are cut off; if nothing remains, no update is recorded and the
    // loop is not woken.
    r.intersect(RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
    if (r.empty()) return;
    w->update.add(r);
    // The flag is only raised here, so a later update without erasing does not cancel an erase
    // that is still due.
    if (erase) w->erase = true;
    if (children)
        for (uint16_t c : w->children) {
            Window* cw = win(c);
            if (!cw || !(cw->style & WS_VISIBLE)) continue;
            Rgn part = r;
            // cw->rect and r both use w's client coordinates, so they can be intersected directly.
            // The offset then makes the part relative to the child: x from 30 to 50 in a child
            // whose left is 20 becomes 10 to 30.
            part.intersect(cw->rect);
            if (part.empty()) continue;
            part.offset(-cw->rect.left, -cw->rect.top);
            // The walk goes below this child only if it lacks WS_CLIPCHILDREN.
            add_update(cw, part, erase, !(cw->style & WS_CLIPCHILDREN));
        }
    wake();
}

void window_vanishing(Window* w) {
    State& s = S();
    uint16_t h = w->handle;
    // Capture held anywhere in the vanishing subtree is dropped, so mouse input is not tied to a
    // window that cannot be seen.
    if (s.capture && is_descendant(s.capture, h)) s.capture = 0;
    // Passing on the activation also settles the focus, because set_active() removes it from a
    // window outside the new active one. Only when another window is active must the focus be
    // cleared here.
    if (s.active == h) {
        activate_next(w);
    } else if (s.focus && is_descendant(s.focus, h)) {
        set_focus(nullptr);
    }
}

std::vector<uint16_t> all_windows() {
    std::vector<uint16_t> out;
    std::vector<uint16_t> stack;
    auto& tops = desktop()->children;
    // Pushed in reverse because the stack gives back the last entry first: for A, B it receives B
    // and then A, and A comes out first.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        uint16_t h = stack.back();
        stack.pop_back();
        Window* w = win(h);
        if (!w) continue;
        out.push_back(h);
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

HWND top_level_of(HWND h) {
    // Climbs until the parent is the desktop. The desktop answers itself, and an unknown handle
    // gives null.
    Window* w = win(h);
    while (w && w->parent != kDesktop && w->handle != kDesktop) w = win(w->parent);
    return w ? hwnd_of(w->handle) : nullptr;
}

// Answers the first window in tree order that has something to paint, so a parent comes before its
// children and draws beneath them. Hidden windows keep their update region but are passed over.
uint16_t find_paint_window(uint16_t root) {
    std::vector<uint16_t> order;
    if (root) {
        Window* r = win(root);
        if (!r) return 0;
        order.push_back(root);
        std::vector<uint16_t> stack(r->children.rbegin(), r->children.rend());
        while (!stack.empty()) {
            uint16_t h = stack.back();
            stack.pop_back();
            Window* w = win(h);
            if (!w) continue;
            order.push_back(h);
            for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
        }
    } else {
        order = all_windows();
    }
    for (uint16_t h : order) {
        Window* w = win(h);
        if (w && !w->destroying && (!w->update.empty() || w->internal_paint) && really_visible(w)) return h;
    }
    return 0;
}

std::string class_name(HWND hwnd) {
    Window* w = win(hwnd);
    return (w && w->cls) ? w->cls->name : std::string();
}

void purge_module_classes(HINSTANCE module) {
    auto& c = S().classes;
    // Only the list lets go of the classes. Windows that still exist hold their own reference, so
    // their cls pointer stays valid.
    c.erase(std::remove_if(c.begin(), c.end(), [&](auto& k) { return !k->system && k->instance == module; }),
            c.end());
}

bool is_capture(uint16_t h) { return S().capture == h; }
uint16_t capture_window() { return S().capture; }
uint16_t focus_window() { return S().focus; }
uint16_t active_window() { return S().active; }
HWND activate_by_click(HWND h) { return set_active(h, WA_CLICKACTIVE); }

void set_app_active(bool active) {
    // Remembers which window was active when the host window lost the focus, so that the same one
    // can be activated on return. It is kept between calls and is 0 when there is nothing to
    // restore.
    static uint16_t saved = 0;
    if (!active) {
        saved = S().active;
        if (saved) set_active(nullptr, WA_INACTIVE);
    } else if (saved && win(saved) && (win(saved)->style & WS_VISIBLE)) {
        set_active(hwnd_of(saved), WA_ACTIVE);
        saved = 0;
    }
}

}  // namespace tkf::user

using namespace tkf::user;

// ---- classes --------------------------------------------------------------------------
ATOM RegisterClass(const WNDCLASS* wc) {
    init();
    // The class must have a real name, not an atom, and a window procedure; 0 reports the failure.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return 0;
    auto& classes = S().classes;
    // Names must be unique, regardless of case, within one instance only; find_class() sorts out
    // equal names from different modules.
    for (auto& c : classes)
        if (c->instance == wc->hInstance && same_name(c->name, wc->lpszClassName)) return 0;
    auto c = std::make_shared<WndClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    // Both sizes are forced into 0 to 1024: -5 becomes 0 and 5000 becomes 1024. They size byte
    // vectors, where a negative count would turn into a huge one.
    c->cls_extra = std::clamp(wc->cbClsExtra, 0, 1024);
    c->wnd_extra = std::clamp(wc->cbWndExtra, 0, 1024);
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->brush = wc->hbrBackground;
    // Only a menu given by name is kept; a numeric resource id leaves the string empty.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menu = wc->lpszMenuName;
    c->extra.assign(c->cls_extra, 0);
    c->global = (wc->style & CS_GLOBALCLASS) != 0 || wc->hInstance == nullptr;
    // A class without an instance whose procedure lies in no loaded module counts as the
    // platform's own, and purge_module_classes() then leaves it alone.
    c->system = tkf::kernel::module_of_address((const void*)wc->lpfnWndProc) == nullptr &&
                wc->hInstance == nullptr;
    c->atom = S().next_atom++;
    // The 16-bit counter overflows to 0 after 0xFFFF and goes back to the start of its range, so
    // no class gets atom 0.
    if (S().next_atom == 0) S().next_atom = 0xC000;
    classes.push_back(c);
    return c->atom;
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE instance) {
    std::string key = class_key(class_name);
    auto& classes = S().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        // Unlike find_class(), this needs the exact instance, so a module cannot remove another
        // module's class of the same name.
        if ((*it)->instance != instance || !same_name((*it)->name, key.c_str())) continue;
        // A class still in use by a window stays.
        for (auto& slot : S().slots)
            if (slot && slot->cls == *it) return FALSE;
        // The iterator is invalid after the erase, so the function returns without going on with
        // the loop.
        classes.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR class_name, LPWNDCLASS wc) {
    init();
    auto c = find_class(class_name, instance);
    if (!c || !wc) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->cls_extra;
    wc->cbWndExtra = c->wnd_extra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->brush;
    wc->lpszMenuName = nullptr;
    // Hands back the caller's own pointer, not the stored name, so it lives only as long as the
    // caller's string and may be an atom.
    wc->lpszClassName = class_name;
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = win(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    // One byte is kept for the terminator: "Button" with size 5 is copied as "Butt" and the answer
    // is 4.
    int n = std::min<int>((int)w->cls->name.size(), size - 1);
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = '\0';
    return n;
}

namespace {
// Reads and, if set, replaces one class value and answers the old one. An index from 0 up is a
// byte offset into the class's extra bytes; a negative one names a field. The change reaches all
// windows of the class, because they share it.
LONG class_value(WndClass& c, int index, bool set, LONG value) {
    LONG old = 0;
    if (index >= 0) {
        size_t bytes = 4;
        // The whole value must fit: with 8 extra bytes, index 4 works and index 5 would reach byte
        // 9, so it gives 0.
        if (index + bytes > c.extra.size()) return 0;
        std::memcpy(&old, &c.extra[index], bytes);
        if (set) std::memcpy(&c.extra[index], &value, bytes);
        return old;
    }
    switch (index) {
        case GCW_HBRBACKGROUND:
            old = (LONG)tkf_handle_value(c.brush);
            // Going through uint32_t first keeps a value with the top bit set from being
            // sign-extended into a different handle.
            if (set) c.brush = tkf_handle<HBRUSH>((uintptr_t)(uint32_t)value);
            break;
        case GCW_HCURSOR:
            old = (LONG)tkf_handle_value(c.cursor);
            if (set) c.cursor = tkf_handle<HCURSOR>((uintptr_t)(uint32_t)value);
            break;
        case GCW_HICON:
            old = (LONG)tkf_handle_value(c.icon);
            if (set) c.icon = tkf_handle<HICON>((uintptr_t)(uint32_t)value);
            break;
        // The module, the extra sizes and the atom can only be read; an attempt to set them just
        // answers the present value.
        case GCW_HMODULE: old = (LONG)tkf_handle_value(c.instance); break;
        case GCW_CBWNDEXTRA: old = c.wnd_extra; break;
        case GCW_CBCLSEXTRA: old = c.cls_extra; break;
        case GCW_STYLE:
            old = (LONG)c.style;
            if (set) c.style = (UINT)value;
            break;
        case GCW_ATOM: old = c.atom; break;
        default: break;
    }
    return old;
}
}  // namespace

WORD GetClassWord(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (index >= 0) {
        // Extra bytes are handled here and not by class_value(), which moves four bytes at a time
        // and would refuse the last word or overwrite its neighbour.
        if ((size_t)index + 2 > w->cls->extra.size()) return 0;
        WORD v;
        std::memcpy(&v, &w->cls->extra[index], 2);
        return v;
    }
    return (WORD)class_value(*w->cls, index, false, 0);
}
WORD SetClassWord(HWND hwnd, int index, WORD value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (index >= 0) {
        if ((size_t)index + 2 > w->cls->extra.size()) return 0;
        WORD v;
        std::memcpy(&v, &w->cls->extra[index], 2);
        std::memcpy(&w->cls->extra[index], &value, 2);
        return v;
    }
    return (WORD)class_value(*w->cls, index, true, value);
}
LONG GetClassLong(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (index == GCL_WNDPROC) return (LONG)(intptr_t)w->cls->proc;
    return class_value(*w->cls, index, false, 0);
}
LONG SetClassLong(HWND hwnd, int index, LONG value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (index == GCL_WNDPROC) return 0;  // a pointer does not fit; not used
    return class_value(*w->cls, index, true, value);
}

// ---- creation and destruction --------------------------------------------------------------
HWND CreateWindow(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int cx, int cy, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, class_name, title, style, x, y, cx, cy, parent, menu, instance, param);
}

// Builds the window hidden, links it into the tree, runs the creation messages and shows it last.
// A handler may destroy the window at any of these steps, so each send is followed by a lookup,
// and null is the answer if it is gone.
HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    init();
    auto cls = find_class(class_name, instance);
    if (!cls) return nullptr;
    Window* pw = nullptr;
    Window* ow = nullptr;
    if (style & WS_CHILD) {
        pw = win(parent);
        // A child needs a living parent; one that is being destroyed has already copied its child
        // list and would leave a new child behind.
        if (!pw || pw->destroying) return nullptr;
    } else {
        pw = desktop();
        if (parent) {
            // For other windows the parent argument names the owner, and a child given there is
            // replaced by its top-level window.
            ow = win(top_level_of(parent));
            if (!ow) return nullptr;
        }
    }
    uint16_t h = alloc_handle();
    if (!h) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    // CW_USEDEFAULT in x sets both coordinates, whatever y holds.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) {
        // Only a window that is neither child nor popup gets the full screen by default; the
        // others start with no size.
        if (!child && !(style & WS_POPUP)) {
            cx = (int)screen_width();
            cy = (int)screen_height();
        } else {
            cx = cy = 0;
        }
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    auto w = std::make_unique<Window>();
    w->handle = h;
    w->cls = cls;
    w->title = title ? title : "";
    // The visible bit is held back so that nothing is drawn or exposed before WM_CREATE has run;
    // ShowWindow() sets it at the end.
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = instance ? instance : cls->instance;
    w->proc = cls->proc;
    w->parent = pw->handle;
    w->owner = ow ? ow->handle : 0;
    // The menu argument doubles as the child id; for a top-level window the id stays 0.
    w->id = child ? (uintptr_t)tkf_handle_value(menu) : 0;
    w->rect = RECT{x, y, x + cx, y + cy};
    w->extra.assign(cls->wnd_extra, 0);
    // The raw pointer stays valid when ownership moves into the slot, until the first message is
    // sent.
    Window* wp = w.get();
    S().slots[h] = std::move(w);
    restack(wp, HWND_TOP);
    geometry_changed();
    trace_window("window.create", wp);

    HWND hwnd = hwnd_of(h);
    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = wp->instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.style = (LONG)style;
    cs.lpszName = title;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;
    // A zero answer to WM_NCCREATE, or -1 to WM_CREATE below, refuses the window, which is then
    // destroyed in the ordinary way.
    if (!send(hwnd, WM_NCCREATE, 0, (LPARAM)&cs)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!win(h)) return nullptr;
    if (send(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!(wp = win(h))) return nullptr;
    wp->created = true;
    send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
    if (!(wp = win(h))) return nullptr;
    send(hwnd, WM_MOVE, 0, MAKELPARAM(wp->rect.left, wp->rect.top));
    if (!(wp = win(h))) return nullptr;
    if (child && !(ex_style & WS_EX_NOPARENTNOTIFY))
        send(hwnd_of(wp->parent), WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(h, wp->id));
    if (!win(h)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return win(h) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || w->handle == kDesktop || w->destroying) return FALSE;
    uint16_t h = w->handle;
    // Marked before anything else, so a handler that calls DestroyWindow() again gets FALSE
    // instead of starting a second pass.
    w->destroying = true;
    // Owned windows go first.
    if (w->parent == kDesktop) {
        // Collected before the first one is destroyed, because each destruction changes the
        // desktop's list.
        std::vector<uint16_t> owned;
        for (uint16_t t : desktop()->children)
            if (win(t) && win(t)->owner == h) owned.push_back(t);
        for (uint16_t o : owned) DestroyWindow(hwnd_of(o));
    }
    if (!(w = win(h))) return TRUE;
    // The window is hidden first, while it still exists, so that the windows behind it are exposed
    // and the activation and focus can move on with ordinary messages.
    if (w->style & WS_VISIBLE) {
        auto before = ownership();
        w->style &= ~WS_VISIBLE;
        geometry_changed();
        expose_since(before);
        window_vanishing(w);
        if (!(w = win(h))) return TRUE;
    }
    // The parent is told while the child is still in the tree and can be asked about.
    if (w->parent != kDesktop && !(w->ex_style & WS_EX_NOPARENTNOTIFY) && win(w->parent))
        send(hwnd_of(w->parent), WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(h, w->id));
    destroy_tree(h);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    Window* w = win(hwnd);
    return w != nullptr && w->handle != kDesktop ? TRUE : (w != nullptr);
}
BOOL IsWindowVisible(HWND hwnd) { return really_visible(win(hwnd)); }
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = win(hwnd);
    return w && !(w->style & WS_DISABLED);
}
BOOL IsIconic(HWND hwnd) {
    Window* w = win(hwnd);
    return w && (w->style & WS_MINIMIZE);
}
BOOL IsZoomed(HWND hwnd) {
    Window* w = win(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) != 0;
    // Compares the wanted state with the present one. Enabling a window that is already enabled
    // changes nothing, sends no WM_ENABLE and answers FALSE.
    if (!!enable == !was_disabled) return was_disabled;
    uint16_t h = w->handle;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        State& s = S();
        // A disabled window takes no input, so capture and focus are withdrawn from it and all its
        // descendants.
        if (s.capture && is_descendant(s.capture, h)) s.capture = 0;
        if (s.focus && is_descendant(s.focus, h)) set_focus(nullptr);
    }
    if (win(h)) send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

// Answers whether the window's own visible bit was set before the call, not whether the command
// succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = win(hwnd);
    if (!w || w->handle == kDesktop) return FALSE;
    uint16_t h = w->handle;
    BOOL was = (w->style & WS_VISIBLE) != 0;
    bool show = cmd != SW_HIDE;
    bool top_level = w->parent == kDesktop;
    if (cmd == SW_SHOWMAXIMIZED && top_level) {
        w->style |= WS_MAXIMIZE;
        // A hidden window has no pixels to expose, so its rectangle is simply replaced; a visible
        // one goes through SetWindowPos() for repainting and messages.
        if (!was) w->rect = desktop()->rect;
        else SetWindowPos(hwnd, nullptr, 0, 0, screen_width(), screen_height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (!(w = win(h))) return was;
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
        w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    } else if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) {
        // Minimizing only sets the style bit; the rectangle stays as it is, and the window is
        // shown like any other.
        w->style |= WS_MINIMIZE;
    }
    // No WM_SHOWWINDOW is sent when the visibility does not change, but the activation below can
    // still take place.
    if (show != (bool)was) set_visible(w, show, true);
    if (!(w = win(h))) return was;
    bool activate = show && top_level && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWNA &&
                    cmd != SW_SHOWMINNOACTIVE && cmd != SW_MINIMIZE && !(w->style & WS_DISABLED);
    if (activate) set_active(hwnd, WA_ACTIVE);
    return was;
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = win(hwnd);
    if (!w || w->handle == kDesktop) return FALSE;
    uint16_t h = w->handle;
    WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
    // The handler may alter the proposal, so from here on position, size, order and flags are
    // taken from wp and not from the arguments.
    send(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
    if (!(w = win(h))) return FALSE;
    flags = wp.flags;
    RECT old = w->rect;
    RECT r = old;
    if (!(flags & SWP_NOMOVE)) {
        // Right and bottom must be worked out before left and top are overwritten, as the size
        // comes from the old edges. Moving 10,10,60,40 to 100,0 gives 100,0,150,30.
        r.right = wp.x + (r.right - r.left);
        r.bottom = wp.y + (r.bottom - r.top);
        r.left = wp.x;
        r.top = wp.y;
    }
    if (!(flags & SWP_NOSIZE)) {
        // Measured from the left and top set just above, so a move and a resize combine. A
        // negative size becomes 0.
        r.right = r.left + std::max(wp.cx, 0);
        r.bottom = r.top + std::max(wp.cy, 0);
    }
    bool moved = r.left != old.left || r.top != old.top;
    bool sized = (r.right - r.left) != (old.right - old.left) || (r.bottom - r.top) != (old.bottom - old.top);
    bool was_visible = (w->style & WS_VISIBLE) != 0;
    auto before = ownership();
    w->rect = r;
    if (!(flags & SWP_NOZORDER)) restack(w, wp.hwndInsertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    geometry_changed();
    // Either redraw style makes any change of size repaint the whole window; width and height are
    // not told apart.
    bool redraw_all = sized && (w->cls->style & (CS_HREDRAW | CS_VREDRAW));
    // Passing h marks the window as moved, which repaints it and its descendants in full instead
    // of only the newly gained pixels.
    if (!(flags & SWP_NOREDRAW)) expose_since(before, (moved || redraw_all) ? h : 0);
    bool now_visible = (w->style & WS_VISIBLE) != 0;
    if (was_visible && !now_visible) window_vanishing(w);
    if (!(w = win(h))) return TRUE;
    if (now_visible && w->parent == kDesktop && !(flags & SWP_NOACTIVATE) && !(w->style & WS_DISABLED))
        set_active(hwnd, WA_ACTIVE);
    if (!(w = win(h))) return TRUE;
    // The activation handlers may have moved the window again, so the final message reports the
    // rectangle as it is now.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    // The flags tell what really happened: a move to the same place is reported with SWP_NOMOVE
    // even if the caller asked for one.
    wp.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
    send(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    if (w->parent == kDesktop && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) {
        // Activation already raises the window. The call below also covers children, hidden and
        // disabled windows, which are not activated.
        set_active(hwnd, WA_ACTIVE);
        if (!(w = win(hwnd))) return TRUE;
    }
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CloseWindow(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    w->style |= WS_MINIMIZE;
    return TRUE;
}

// ---- the tree ---------------------------------------------------------------------------
HWND GetParent(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || w->handle == kDesktop) return nullptr;
    // WS_CHILD decides what is meant: a child answers its parent, any other window its owner.
    if (w->style & WS_CHILD) return w->parent == kDesktop ? nullptr : hwnd_of(w->parent);
    return w->owner ? hwnd_of(w->owner) : nullptr;
}

HWND SetParent(HWND child, HWND new_parent) {
    Window* w = win(child);
    if (!w || w->handle == kDesktop) return nullptr;
    Window* np = new_parent ? win(new_parent) : desktop();
    // A window cannot be put under itself or one of its descendants; the tree would then contain a
    // ring, and the loops that climb to the desktop would not end.
    if (!np || np == w || is_descendant(np->handle, w->handle)) return nullptr;
    HWND old = GetParent(child);
    auto before = ownership();
    unlink(w);
    w->parent = np->handle;
    if (np->handle == kDesktop) w->style &= ~WS_CHILD;
    restack(w, HWND_TOP);
    geometry_changed();
    // The rectangle now counts from another parent's origin, so the window is treated as moved and
    // repainted in full.
    expose_since(before, w->handle);
    return old;
}

HWND GetWindow(HWND hwnd, UINT rel) {
    Window* w = win(hwnd);
    if (!w) return nullptr;
    if (rel == GW_CHILD) return w->children.empty() ? nullptr : hwnd_of(w->children.front());
    if (rel == GW_OWNER) return w->owner ? hwnd_of(w->owner) : nullptr;
    Window* p = win(w->parent);
    if (!p) return nullptr;
    auto& c = p->children;
    // Siblings are listed front first, so GW_HWNDNEXT steps towards the back and GW_HWNDPREV
    // towards the front.
    auto it = std::find(c.begin(), c.end(), w->handle);
    if (it == c.end()) return nullptr;
    switch (rel) {
        case GW_HWNDFIRST: return hwnd_of(c.front());
        case GW_HWNDLAST: return hwnd_of(c.back());
        case GW_HWNDNEXT: return (it + 1 == c.end()) ? nullptr : hwnd_of(*(it + 1));
        case GW_HWNDPREV: return (it == c.begin()) ? nullptr : hwnd_of(*(it - 1));
        default: return nullptr;
    }
}

HWND GetNextWindow(HWND hwnd, UINT rel) { return GetWindow(hwnd, rel); }

HWND GetTopWindow(HWND hwnd) {
    init();
    Window* w = hwnd ? win(hwnd) : desktop();
    if (!w || w->children.empty()) return nullptr;
    return hwnd_of(w->children.front());
}

HWND GetDesktopWindow() {
    init();
    return hwnd_of(kDesktop);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !parent) return FALSE;
    // The climb ends at the first window without WS_CHILD, so ownership does not count as being a
    // child.
    for (Window* a = w; a && (a->style & WS_CHILD); a = win(a->parent))
        if (a->parent == hval(parent)) return TRUE;
    return FALSE;
}

HWND FindWindow(LPCSTR class_name, LPCSTR title) {
    for (uint16_t t : desktop()->children) {
        Window* w = win(t);
        if (!w) continue;
        // class_key() turns an atom into its class name first, so both forms are compared as text,
        // ignoring case; the title must match exactly.
        if (class_name && !same_name(w->cls->name, class_key(class_name).c_str())) continue;
        if (title && w->title != title) continue;
        return hwnd_of(t);
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    // The list is fixed before the first callback. Windows created meanwhile are not visited, and
    // destroyed ones are skipped.
    std::vector<uint16_t> tops = desktop()->children;
    for (uint16_t t : tops) {
        if (!win(t)) continue;
        tkf::kernel::ModuleCall guard(tkf::kernel::module_of_address((const void*)proc));
        if (!proc(hwnd_of(t), lParam)) return FALSE;
    }
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = win(parent);
    if (!p || !proc) return FALSE;
    // The whole subtree is collected in tree order before any callback runs, so the callback can
    // change the tree without disturbing the walk.
    std::vector<uint16_t> list;
    std::vector<uint16_t> stack(p->children.rbegin(), p->children.rend());
    while (!stack.empty()) {
        uint16_t h = stack.back();
        stack.pop_back();
        Window* w = win(h);
        if (!w) continue;
        list.push_back(h);
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
    }
    tkf::kernel::ModuleCall guard(tkf::kernel::module_of_address((const void*)proc));
    for (uint16_t h : list)
        if (win(h) && !proc(hwnd_of(h), lParam)) return FALSE;
    return TRUE;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = win(hwnd);
    return w ? (int)w->id : 0;
}

// ---- geometry ---------------------------------------------------------------------------
void GetWindowRect(HWND hwnd, LPRECT rc) {
    Window* w = win(hwnd);
    if (!rc) return;
    *rc = w ? screen_rect(w) : RECT{0, 0, 0, 0};
}

void GetClientRect(HWND hwnd, LPRECT rc) {
    Window* w = win(hwnd);
    if (!rc) return;
    *rc = w ? RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top} : RECT{0, 0, 0, 0};
}

void ClientToScreen(HWND hwnd, LPPOINT pt) {
    Window* w = win(hwnd);
    if (!w || !pt) return;
    POINT o = screen_origin(w);
    pt->x += o.x;
    pt->y += o.y;
}

void ScreenToClient(HWND hwnd, LPPOINT pt) {
    Window* w = win(hwnd);
    if (!w || !pt) return;
    POINT o = screen_origin(w);
    pt->x -= o.x;
    pt->y -= o.y;
}

void MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
    // A null or unknown window stands for the screen with origin 0,0. From a window at 100,50 to
    // one at 30,20 the shift is 70,30, so the point 5,5 becomes 75,35.
    POINT a{0, 0}, b{0, 0};
    if (Window* f = win(from)) a = screen_origin(f);
    if (Window* t = win(to)) b = screen_origin(t);
    for (UINT i = 0; pts && i < count; ++i) {
        pts[i].x += a.x - b.x;
        pts[i].y += a.y - b.y;
    }
}

namespace tkf::user {
// The deepest visible window under a screen point; disabled children pass the
// point to their parent. `hit` answers HTCLIENT, or HTERROR for a disabled
// top-level window, HTNOWHERE for the desktop.
HWND hit_test(POINT pt, int* hit, bool ask) {
    if (hit) *hit = HTNOWHERE;
    Window* found = nullptr;
    // The list is front first, so the first visible window that contains the point is the one on
    // top.
    for (uint16_t t : desktop()->children) {
        Window* w = win(t);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        RECT r = screen_rect(w);
        if (PtInRect(&r, pt)) {
            found = w;
            break;
        }
    }
    if (!found) return nullptr;
    if (found->style & WS_DISABLED) {
        if (hit) *hit = HTERROR;
        return hwnd_of(found->handle);
    }
    // Each round goes one level deeper, and the search ends when no child of the window found so
    // far takes the point.
    for (bool descended = true; descended;) {
        descended = false;
        // A copy, because the WM_NCHITTEST handler called below may change the child list.
        std::vector<uint16_t> kids = found->children;
        for (uint16_t c : kids) {
            Window* cw = win(c);
            if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
            RECT r = screen_rect(cw);
            if (!PtInRect(&r, pt)) continue;
            // A child that calls itself transparent lets the point through
            // to what lies beneath it.
            if (ask && send(hwnd_of(c), WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTTRANSPARENT) continue;
            if (!(cw = win(c))) continue;
            found = cw;
            descended = true;
            break;
        }
    }
    if (hit) *hit = HTCLIENT;
    return hwnd_of(found->handle);
}
}  // namespace tkf::user

HWND WindowFromPoint(POINT pt) {
    int hit;
    // No window is asked for WM_NCHITTEST here, and a point on a disabled top-level window or on
    // the bare desktop gives null.
    HWND h = hit_test(pt, &hit, false);
    return hit == HTCLIENT ? h : nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* p = win(parent);
    if (!p) return nullptr;
    RECT client{0, 0, p->rect.right - p->rect.left, p->rect.bottom - p->rect.top};
    if (p->handle == kDesktop) client = desktop()->rect;
    if (!PtInRect(&client, pt)) return nullptr;
    for (uint16_t c : p->children) {
        Window* cw = win(c);
        // The point and cw->rect are both in the parent's client coordinates. Only direct children
        // are tried, and hidden or disabled ones count as well.
        if (cw && PtInRect(&cw->rect, pt)) return hwnd_of(c);
    }
    return parent;
}

// ---- window words -------------------------------------------------------------------------
namespace {
// Serves all the window word and long functions: width is 2, 4 or 8 bytes and applies to the extra
// bytes, while negative indexes name fields of the window. The old value is returned.
LPARAM window_value(Window* w, int index, bool set, LPARAM value, size_t width) {
    LPARAM old = 0;
    if (index >= 0) {
        // A value that would reach past the extra bytes is neither read nor written, and the
        // answer is 0.
        if ((size_t)index + width > w->extra.size()) return 0;
        if (width == 8) {
            int64_t v;
            // The offset may be unaligned for the type, so the bytes are copied instead of read
            // through a cast pointer.
            std::memcpy(&v, &w->extra[index], 8);
            old = (LPARAM)v;
            if (set) {
                v = value;
                std::memcpy(&w->extra[index], &v, 8);
            }
        } else if (width == 4) {
            int32_t v;
            std::memcpy(&v, &w->extra[index], 4);
            // Four-byte values are sign-extended into LPARAM, while the two-byte case below is
            // unsigned.
            old = v;
            if (set) {
                v = (int32_t)value;
                std::memcpy(&w->extra[index], &v, 4);
            }
        } else {
            uint16_t v;
            std::memcpy(&v, &w->extra[index], 2);
            old = v;
            if (set) {
                v = (uint16_t)value;
                std::memcpy(&w->extra[index], &v, 2);
            }
        }
        return old;
    }
    switch (index) {
        case GWL_WNDPROC:
            old = (LPARAM)w->proc;
            // A null procedure is ignored, so the window always keeps one that can be called.
            if (set && value) w->proc = (WNDPROC)value;
            break;
        case GWW_HINSTANCE:
            old = (LPARAM)tkf_handle_value(w->instance);
            if (set) w->instance = tkf_handle<HINSTANCE>((uintptr_t)value);
            break;
        case GWW_HWNDPARENT: old = (LPARAM)tkf_handle_value(GetParent(hwnd_of(w->handle))); break;
        case GWW_ID:
            old = (LPARAM)w->id;
            if (set) w->id = (uintptr_t)value;
            break;
        case GWL_STYLE:
            old = (LPARAM)(LONG)w->style;
            if (set) {
                // Visibility changes through ShowWindow only.
                DWORD keep = w->style & WS_VISIBLE;
                w->style = ((DWORD)value & ~WS_VISIBLE) | keep;
                // The clipping styles decide what draw_region() gives, so a style change counts as
                // a change of geometry.
                geometry_changed();
            }
            break;
        case GWL_EXSTYLE:
            old = (LPARAM)(LONG)w->ex_style;
            if (set) w->ex_style = (DWORD)value;
            break;
        default: break;
    }
    return old;
}
}  // namespace

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = win(hwnd);
    return w ? (WORD)window_value(w, index, false, 0, 2) : 0;
}
WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = win(hwnd);
    return w ? (WORD)window_value(w, index, true, value, 2) : 0;
}
LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = win(hwnd);
    return w ? (LONG)window_value(w, index, false, 0, 4) : 0;
}
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (index == GWL_WNDPROC) return 0;  // 32 bits cannot hold a procedure here: SetWindowProc
    return (LONG)window_value(w, index, true, value, 4);
}
WNDPROC GetWindowProc(HWND hwnd) {
    Window* w = win(hwnd);
    return w ? w->proc : nullptr;
}
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    Window* w = win(hwnd);
    if (!w || !proc) return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}
LPARAM GetWindowLongPtr(HWND hwnd, int index) {
    Window* w = win(hwnd);
    return w ? window_value(w, index, false, 0, 8) : 0;
}
LPARAM SetWindowLongPtr(HWND hwnd, int index, LPARAM value) {
    Window* w = win(hwnd);
    return w ? window_value(w, index, true, value, 8) : 0;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    if (win(hwnd)) send(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}
int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Terminated before anything else, so the caller finds a valid empty string even when the
    // window does not exist.
    buffer[0] = '\0';
    if (!win(hwnd)) return 0;
    return (int)send(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}
int GetWindowTextLength(HWND hwnd) { return win(hwnd) ? (int)send(hwnd, WM_GETTEXTLENGTH, 0, 0) : 0; }

// ---- activation, focus, capture ---------------------------------------------------------------
HWND SetActiveWindow(HWND hwnd) {
    Window* w = win(hwnd);
    // Children are refused here, although set_active() itself would accept one and use its
    // top-level window.
    if (!w || w->handle == kDesktop || (w->style & WS_CHILD)) return nullptr;
    return set_active(hwnd, WA_ACTIVE);
}
HWND GetActiveWindow() { return hwnd_of(S().active); }
HWND SetFocus(HWND hwnd) {
    // Null is a valid request that takes the focus away from every window; only a handle without a
    // window is refused.
    if (hwnd && !win(hwnd)) return nullptr;
    return set_focus(hwnd);
}
HWND GetFocus() { return hwnd_of(S().focus); }
HWND SetCapture(HWND hwnd) {
    uint16_t old = S().capture;
    Window* w = win(hwnd);
    // An unknown window or the desktop releases the capture instead of leaving it where it was. No
    // message is sent to the window that loses it.
    S().capture = (w && w->handle != kDesktop) ? w->handle : 0;
    return hwnd_of(old);
}
void ReleaseCapture() { S().capture = 0; }
HWND GetCapture() { return hwnd_of(S().capture); }

// What the drawing area offers the other areas of the platform (and the
// platform's own tests): regions, the screen surface and its system palette,
// and the hooks the window manager needs to make window DCs.
// Modules never include this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace tkf::gdi {

// ---- regions -------------------------------------------------------------------------
// A set of pixels as y-banded, non-overlapping rectangles: rectangles are
// sorted by top, then left; rectangles of one band share top and bottom and
// do not touch; equal neighbouring bands are merged, so two regions holding
// the same pixels hold the same rectangles (operator== compares pixels).
class Region {
public:
    Region() = default;
    explicit Region(const RECT& rc);
    Region(int left, int top, int right, int bottom);

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    RECT bbox() const;  // {0,0,0,0} when empty
    bool contains(int x, int y) const;
    bool intersects(const RECT& rc) const;
    bool is_rect() const { return rects_.size() == 1; }

    Region united(const Region& o) const;
    Region intersected(const Region& o) const;
    Region subtracted(const Region& o) const;
    Region xored(const Region& o) const;
    Region& unite(const Region& o) { return *this = united(o); }
    Region& intersect(const Region& o) { return *this = intersected(o); }
    Region& subtract(const Region& o) { return *this = subtracted(o); }
    Region& xor_with(const Region& o) { return *this = xored(o); }
    Region& offset(int dx, int dy);
    void clear() { rects_.clear(); }

    bool operator==(const Region& o) const;
    bool operator!=(const Region& o) const { return !(*this == o); }

    // Builds a region from spans already in band order (internal use by the
    // shape builders): each entry is y-range and x-range.
    static Region from_rects(std::vector<RECT> rects);  // any rectangles, overlap allowed

private:
    std::vector<RECT> rects_;
};

// ---- the screen -------------------------------------------------------------------------
// One 8-bit indexed surface, TKF_SCREEN (WxH, 640x480 by default), made on
// first use. Row y starts at screen_pixels() + y * screen_pitch().
uint8_t* screen_pixels();
int screen_width();
int screen_height();
int screen_pitch();

struct Rgb {
    uint8_t r, g, b;
};
// The 256 colours the screen's indexes show now.
const std::array<Rgb, 256>& system_palette();
// Moves whenever pixels of the screen or the system palette change (the back
// ends present when it moved since they last looked).
uint64_t screen_change_counter();
// Marks the screen as changed (a back end that draws on it, e.g. a cursor).
void note_screen_changed();

// Writes the screen through the system palette as an RGB PNG.
bool write_screen_png(const std::string& path);

// Back to a black screen, the static colours only and no realised palette;
// for tests. Handles stay valid.
void reset_screen_for_tests();

// ---- window DCs ---------------------------------------------------------------------------
struct WindowGeometry {
    bool exists = false;
    POINT origin{0, 0};  // screen position of the client area (or of the window)
    Region visible;      // screen coordinates; empty while hidden
    SIZE size{0, 0};     // of the client area (or of the window)
    uint32_t generation = 0;
};
// fn answers the geometry of the client area (whole_window false) or of the
// whole window. `generation`, when given, answers the window manager's
// current geometry generation cheaply; a window DC asks fn again only when
// it moved (without it, every drawing call asks fn).
using WindowGeometryProvider = std::function<void(HWND, bool whole_window, WindowGeometry&)>;
void set_window_geometry_provider(WindowGeometryProvider fn,
                                  std::function<uint32_t()> generation = {});

// A DC drawing on the window's client area (or whole window). hwnd NULL:
// the whole screen, unclipped by windows (GetDC(NULL)).
HDC create_window_dc(HWND hwnd, bool whole_window);
// Frees a DC made by create_window_dc (ReleaseDC of a common DC).
void release_window_dc(HDC hdc);
// Puts a kept DC (CS_OWNDC) back in its default state: objects, colours,
// origins, clip. Not needed for DCs made fresh each time.
void reset_window_dc(HDC hdc);
// The window a window DC draws on (NULL for others).
HWND window_of_dc(HDC hdc);
// An extra clip (screen coordinates) on top of the visible region while a
// paint runs (BeginPaint's update region); cleared by clear_paint_clip.
void set_paint_clip(HDC hdc, const Region& screen_region);
void clear_paint_clip(HDC hdc);
// Every window DC of hwnd stops drawing (the window is gone); the handles
// stay valid until released.
void window_destroyed(HWND hwnd);

// ---- regions behind handles ----------------------------------------------------------------
// The region an HRGN holds (nullptr for an invalid handle).
const Region* region_of(HRGN rgn);
// Sets an HRGN to a region; FALSE for an invalid handle.
bool set_region(HRGN rgn, const Region& r);
// A new HRGN holding r.
HRGN make_region(const Region& r);

// ---- bookkeeping ------------------------------------------------------------------------------
// Live GDI objects and DCs, stock objects included (tests look for leaks).
size_t live_object_count();

// ---- colours --------------------------------------------------------------------------------
// The system palette index a colour reference draws with on this DC.
uint8_t color_index(HDC hdc, COLORREF c);

}  // namespace tkf::gdi

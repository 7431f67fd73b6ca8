// Shared insides of the drawing area: surfaces, the object table, DC state,
// palettes and the raster-operation engine. Only gdi/*.cpp include this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gdi/dibparse.h"
#include "gdi/internal.h"

namespace tkf::gdi {

// ---- surfaces ------------------------------------------------------------------------------
// Pixels one byte each. An 8-bit surface holds system palette indexes; a
// monochrome one holds 0x00 (black, bit 0) or 0xFF (white, bit 1), so that
// raster operations work on both alike.
struct Surface {
    int w = 0;
    int h = 0;
    int pitch = 0;
    bool mono = false;
    std::vector<uint8_t> own;
    uint8_t* px = nullptr;
    uint8_t* row(int y) { return px + static_cast<ptrdiff_t>(y) * pitch; }
    const uint8_t* row(int y) const { return px + static_cast<ptrdiff_t>(y) * pitch; }
    bool is_screen = false;
};
std::shared_ptr<Surface> make_surface(int w, int h, bool mono);  // nullptr when too large
Surface& screen_surface();
void screen_touched();

// ---- objects -------------------------------------------------------------------------------
enum class Kind : uint8_t { Pen = 1, Brush, Font, Palette, Bitmap, Region, DC };

struct Obj {
    Kind kind;
    bool stock = false;
    explicit Obj(Kind k) : kind(k) {}
    virtual ~Obj() = default;
};

struct PenObj : Obj {
    PenObj() : Obj(Kind::Pen) {}
    LOGPEN lp{};
};

struct BrushObj : Obj {
    BrushObj() : Obj(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    // BS_PATTERN: 8x8 pixels of the bitmap (indexes, or 0x00/0xFF when mono).
    bool pattern_mono = false;
    std::array<uint8_t, 64> pattern{};
    intptr_t pattern_bitmap = 0;
};

struct FontObj : Obj {
    FontObj() : Obj(Kind::Font) {}
    LOGFONT lf{};
};

// What one realisation made of the system palette it met: the inputs it
// read (the palette's entries, the system colours, the static-colour use,
// and for a background realisation the slots in use) and what it left.
// Realising again from the same inputs gives the same result.
struct Realisation {
    bool valid = false;
    bool no_static = false;
    std::vector<PALETTEENTRY> entries;
    std::array<Rgb, 256> colors_in{};
    std::array<bool, 256> claimed_in{};  // background only
    std::array<Rgb, 256> colors_out{};   // foreground only
    std::array<bool, 256> claimed_out{};
    std::vector<uint8_t> map;
    UINT placed = 0;
    bool changed = false;
};

struct PaletteObj : Obj {
    PaletteObj() : Obj(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    std::vector<uint8_t> map;  // logical index -> system index, from the last realisation
    uint32_t version = 0;      // moves when entries change
    Realisation foreground, background;  // the last realisation in each mode
};

struct BitmapObj : Obj {
    BitmapObj() : Obj(Kind::Bitmap) {}
    std::shared_ptr<Surface> surf;
};

struct RegionObj : Obj {
    RegionObj() : Obj(Kind::Region) {}
    Region rgn;
};

struct DcState {
    HPEN pen{};
    HBRUSH brush{};
    HFONT font{};
    HPALETTE palette{};
    HBITMAP bitmap{};
    bool palette_background = false;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretch_mode = BLACKONWHITE;
    int poly_fill = ALTERNATE;
    int map_mode = MM_TEXT;
    UINT align = 0;
    int char_extra = 0;
    POINT win_org{0, 0};
    POINT vp_org{0, 0};
    POINT cp{0, 0};
    POINT brush_org{0, 0};
    bool has_clip = false;
    Region clip;  // device coordinates of the DC
};

enum class DcType : uint8_t { Screen, Window, Memory, Info };

struct DcObj : Obj {
    DcObj() : Obj(Kind::DC) {}
    DcType type = DcType::Memory;
    HWND hwnd{};
    bool whole_window = false;
    bool window_gone = false;
    DcState st;
    std::vector<DcState> saved;
    // Window DCs: the last geometry asked and its generation.
    WindowGeometry geo;
    bool geo_valid = false;
    bool has_paint_clip = false;
    Region paint_clip;  // screen coordinates
    // The effective clip in surface coordinates, rebuilt when stale.
    Region eff;
    bool eff_valid = false;
    std::shared_ptr<Surface> mem;  // memory DCs: the selected bitmap's surface
};

// The object behind a handle, checked for its kind (nullptr otherwise).
Obj* lookup(uintptr_t handle);
template <class T>
T* get(uintptr_t handle, Kind k) {
    Obj* o = lookup(handle);
    return o && o->kind == k ? static_cast<T*>(o) : nullptr;
}
template <class H>
DcObj* dc_of(H h) {
    return get<DcObj>(tkf_handle_value(h), Kind::DC);
}
inline PenObj* pen_of(HPEN h) { return get<PenObj>(tkf_handle_value(h), Kind::Pen); }
inline BrushObj* brush_of(HBRUSH h) { return get<BrushObj>(tkf_handle_value(h), Kind::Brush); }
inline FontObj* font_of(HFONT h) { return get<FontObj>(tkf_handle_value(h), Kind::Font); }
inline PaletteObj* palette_of(HPALETTE h) {
    return get<PaletteObj>(tkf_handle_value(h), Kind::Palette);
}
inline BitmapObj* bitmap_of(HBITMAP h) { return get<BitmapObj>(tkf_handle_value(h), Kind::Bitmap); }
inline RegionObj* rgnobj_of(HRGN h) { return get<RegionObj>(tkf_handle_value(h), Kind::Region); }

// Adds an object to the table and answers its handle value (0 when full).
uintptr_t add_object(std::unique_ptr<Obj> o);
void remove_object(uintptr_t handle);
template <class H, class T>
H add(std::unique_ptr<T> o) {
    return tkf_handle<H>(add_object(std::move(o)));
}
// Visits every DC (to drop deleted objects from them).
void for_each_dc(const std::function<void(DcObj*)>& f);

HGDIOBJ stock(int index);
HBITMAP stock_bitmap();  // the 1x1 monochrome bitmap of a new memory DC

// ---- DC geometry ------------------------------------------------------------------------------
// Brings a window DC's geometry up to date; the surface a DC draws on.
Surface* dc_surface(DcObj* dc);
// Device origin of the DC on its surface (window DCs: the window's place).
POINT dc_origin(DcObj* dc);
// The clip in surface coordinates (drawing).
const Region& dc_clip(DcObj* dc);
// Readable area in surface coordinates (window DCs: the window's rectangle).
RECT dc_read_bounds(DcObj* dc);
// Logical to surface coordinates.
inline POINT to_surface(DcObj* dc, int x, int y) {
    POINT o = dc_origin(dc);
    return POINT{x - dc->st.win_org.x + dc->st.vp_org.x + o.x, y - dc->st.win_org.y + dc->st.vp_org.y + o.y};
}
// Logical to device coordinates (what clip regions use).
inline POINT to_device(DcObj* dc, int x, int y) {
    return POINT{x - dc->st.win_org.x + dc->st.vp_org.x, y - dc->st.win_org.y + dc->st.vp_org.y};
}
void invalidate_clip(DcObj* dc);

// ---- colours ---------------------------------------------------------------------------------
PaletteObj* dc_palette(DcObj* dc);
Rgb rgb_of(DcObj* dc, COLORREF c);  // the colour a reference stands for
uint8_t dc_color(DcObj* dc, COLORREF c);  // index (or 0x00/0xFF on mono surfaces)
uint8_t nearest_in(const PaletteObj* pal, Rgb c);  // logical index
uint8_t nearest_static(Rgb c);                      // system index of a static colour
uint8_t nearest_system(Rgb c);                      // among statics and claimed slots
bool is_static_index(int i);
// The static entries and the foreground palette's slots, in index order.
std::vector<int> system_indices_in_use();
void palette_created(PaletteObj* pal);

// ---- raster engine ------------------------------------------------------------------------------
// An 8x8 pattern in the destination's format, or one value everywhere.
struct Pattern {
    bool solid = true;
    uint8_t value = 0;
    std::array<uint8_t, 64> px{};
    int org_x = 0;  // surface position of pattern pixel (0, 0)
    int org_y = 0;
};
Pattern dc_brush_pattern(DcObj* dc, HBRUSH brush);
Pattern solid_pattern(uint8_t v);
// dst[i] = rop(pattern, src[i], dst[i]) over n pixels; src may be null when the
// operation does not read it. `pat8` is the pattern row's 8 pixels, the first
// at dst[0], repeating (or null for a solid value `pv`).
void rop_row(uint8_t* dst, const uint8_t* src, const uint8_t* pat8, uint8_t pv, size_t n, uint8_t rop);
// The same over `rows` rows, dpitch and spitch bytes apart; row k takes the
// pattern row pat[(k & 7) * 8].
void rop_block(uint8_t* dst, ptrdiff_t dpitch, const uint8_t* src, ptrdiff_t spitch, const uint8_t* pat, uint8_t pv,
               size_t n, int rows, uint8_t rop);
constexpr bool rop_uses_src(uint8_t rop) { return ((rop >> 2) ^ rop) & 0x33; }
constexpr bool rop_uses_pat(uint8_t rop) { return ((rop >> 4) ^ rop) & 0x0F; }
constexpr bool rop_uses_dst(uint8_t rop) { return ((rop >> 1) ^ rop) & 0x55; }
// The ternary code of a binary raster operation (R2_ mode, pen as pattern).
uint8_t rop3_of_rop2(int rop2);
// Paints a region (surface coordinates), clipped to the DC, with a pattern.
void paint_region(DcObj* dc, const Region& r, const Pattern& p, uint8_t rop);
void paint_rect(DcObj* dc, RECT r, const Pattern& p, uint8_t rop);

// ---- fonts (text.cpp) ---------------------------------------------------------------------------
HFONT default_font_for_stock(int index);
void init_stock_fonts();

}  // namespace tkf::gdi

// The GDI object table, stock objects, device contexts and their attributes.
#include <algorithm>
#include <cstring>
#include <deque>

#include "gdi/gdi_private.h"

namespace tkf::gdi {

namespace {

// Handle values stay below 0x10000 (they travel in 16-bit message fields) and
// are reused oldest-freed first, so a stale handle rarely hits a new object.
constexpr uintptr_t kFirstHandle = 0x20;
// Table size stops at kLastHandle - kFirstHandle slots (0xFFDF), so the highest handle value given
// out is 0x20 + 0xFFDF - 1 = 0xFFFE.
constexpr uintptr_t kLastHandle = 0xFFFF;

// A freed slot stays in the vector as a null pointer, and its handle value waits in free_list. The
// vector does not shrink, so the index behind a live handle stays fixed.
struct Table {
    std::vector<std::unique_ptr<Obj>> slots;  // index = handle - kFirstHandle
    std::deque<uintptr_t> free_list;
};

// Allocated on first use and not deleted, so handles can still be looked up while other static
// objects are torn down at exit.
Table& table() {
    static Table* t = new Table;
    return *t;
}

// Indexed by the stock constants. An index init_stock does not fill stays null, and stock()
// answers null for it.
std::array<HGDIOBJ, 18> g_stock{};
HBITMAP g_stock_bitmap{};

// While this is empty, refresh_geometry leaves a window DC with exists == false, which gives it an
// empty clip.
WindowGeometryProvider g_provider;
std::function<uint32_t()> g_generation;

// Builds the stock objects on the first call. The flag is set before the work starts, so a nested
// call returns at once instead of building a second set, and would see the slots filled so far.
void init_stock() {
    static bool done = false;
    if (done) return;
    done = true;
    // The stock flag makes DeleteObject answer TRUE and leave the object alone, so these handles
    // stay valid.
    auto brush = [](COLORREF c, UINT style) {
        auto b = std::make_unique<BrushObj>();
        b->stock = true;
        b->style = style;
        b->color = c;
        return reinterpret_cast<HGDIOBJ>(add_object(std::move(b)));
    };
    auto pen = [](COLORREF c, UINT style) {
        auto p = std::make_unique<PenObj>();
        p->stock = true;
        p->lp.lopnStyle = style;
        p->lp.lopnWidth = POINT{1, 0};
        p->lp.lopnColor = c;
        return reinterpret_cast<HGDIOBJ>(add_object(std::move(p)));
    };
    g_stock[WHITE_BRUSH] = brush(RGB(255, 255, 255), BS_SOLID);
    g_stock[LTGRAY_BRUSH] = brush(RGB(192, 192, 192), BS_SOLID);
    g_stock[GRAY_BRUSH] = brush(RGB(128, 128, 128), BS_SOLID);
    g_stock[DKGRAY_BRUSH] = brush(RGB(64, 64, 64), BS_SOLID);
    g_stock[BLACK_BRUSH] = brush(RGB(0, 0, 0), BS_SOLID);
    g_stock[NULL_BRUSH] = brush(0, BS_NULL);
    g_stock[WHITE_PEN] = pen(RGB(255, 255, 255), PS_SOLID);
    g_stock[BLACK_PEN] = pen(RGB(0, 0, 0), PS_SOLID);
    g_stock[NULL_PEN] = pen(0, PS_NULL);
    {
        // The default palette copies the 20 static colours, system indexes 0-9 and 246-255, as the
        // system palette shows them when init_stock first runs.
        auto p = std::make_unique<PaletteObj>();
        p->stock = true;
        const auto& sp = system_palette();
        for (int i = 0; i < 256; ++i) {
            if (i >= 10 && i < 246) continue;
            p->entries.push_back(PALETTEENTRY{sp[i].r, sp[i].g, sp[i].b, 0});
        }
        // This palette needs no realisation, its map is fixed here: logical 0-9 go to the same
        // system index, logical 10-19 to 236 + i, so 10 becomes 246 and 19 becomes 255. The order
        // must match the push_back loop above.
        p->map.resize(20);
        for (int i = 0; i < 20; ++i) p->map[i] = static_cast<uint8_t>(i < 10 ? i : 236 + i);
        g_stock[DEFAULT_PALETTE] = reinterpret_cast<HGDIOBJ>(add_object(std::move(p)));
    }
    {
        auto b = std::make_unique<BitmapObj>();
        b->stock = true;
        b->surf = make_surface(1, 1, true);
        // Monochrome surfaces hold 0x00 or 0xFF per pixel, so this single pixel is white (bit 1).
        b->surf->px[0] = 0xFF;
        g_stock_bitmap = tkf_handle<HBITMAP>(add_object(std::move(b)));
    }
    for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                  SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT})
        g_stock[i] = reinterpret_cast<HGDIOBJ>(default_font_for_stock(i));
}

// Needs dc->type to be set already, because only a memory DC gets a bitmap and a surface of its
// own; other types keep a null bitmap handle. Paint clip and cached geometry are not part of
// DcState and stay as they are; reset_window_dc clears those itself.
void default_state(DcObj* dc) {
    dc->st = DcState{};
    dc->st.pen = reinterpret_cast<HPEN>(stock(BLACK_PEN));
    dc->st.brush = reinterpret_cast<HBRUSH>(stock(WHITE_BRUSH));
    dc->st.font = reinterpret_cast<HFONT>(stock(SYSTEM_FONT));
    dc->st.palette = reinterpret_cast<HPALETTE>(stock(DEFAULT_PALETTE));
    if (dc->type == DcType::Memory) {
        dc->st.bitmap = g_stock_bitmap;
        dc->mem = bitmap_of(g_stock_bitmap)->surf;
    }
    dc->saved.clear();
    dc->eff_valid = false;
}

// The raw pointer is taken before ownership moves into the table and stays valid after it, since
// the object itself does not move. A full table gives a null HDC.
HDC new_dc(DcType type) {
    init_stock();
    auto dc = std::make_unique<DcObj>();
    dc->type = type;
    DcObj* raw = dc.get();
    uintptr_t h = add_object(std::move(dc));
    if (!h) return nullptr;
    default_state(raw);
    return tkf_handle<HDC>(h);
}

// Asks the window manager for the window's place and visible region, at most once per generation
// when a generation function is set. The number compared is the one the provider wrote into the
// geometry on the last call. Without that function each call asks the provider again.
void refresh_geometry(DcObj* dc) {
    if (dc->type != DcType::Window) return;
    if (dc->geo_valid && g_generation && g_generation() == dc->geo.generation) return;
    WindowGeometry g;
    // For a destroyed window the provider is not asked; g keeps its defaults, so exists is false
    // and the visible region is empty.
    if (g_provider && !dc->window_gone) g_provider(dc->hwnd, dc->whole_window, g);
    // The effective clip is thrown away only if something it is built from differs. The size is
    // left out of the comparison because dc_clip does not use it; current_clip and dc_read_bounds
    // read it straight from geo.
    bool same = dc->geo_valid && g.exists == dc->geo.exists && g.origin.x == dc->geo.origin.x &&
                g.origin.y == dc->geo.origin.y && g.visible == dc->geo.visible;
    dc->geo = std::move(g);
    dc->geo_valid = true;
    if (!same) dc->eff_valid = false;
}

}  // namespace

// Answers null for values below kFirstHandle (a null handle among them), for values past the end
// of the table and for freed slots, so callers can pass any handle value they were given.
Obj* lookup(uintptr_t h) {
    Table& t = table();
    if (h < kFirstHandle || h - kFirstHandle >= t.slots.size()) return nullptr;
    return t.slots[h - kFirstHandle].get();
}

uintptr_t add_object(std::unique_ptr<Obj> o) {
    Table& t = table();
    // Keep a reserve of freed handles before reusing one.
    if (t.free_list.size() > 256 || (!t.free_list.empty() && t.slots.size() >= kLastHandle - kFirstHandle)) {
        // While the table can still grow, reuse needs 257 freed handles in the queue. The one at
        // the front has then seen at least 256 others freed after it. Once the table is full, any
        // freed handle is taken.
        uintptr_t h = t.free_list.front();
        t.free_list.pop_front();
        t.slots[h - kFirstHandle] = std::move(o);
        return h;
    }
    // A full table gets here only with an empty free list, so there is no handle left to give; o
    // is destroyed on return.
    if (t.slots.size() >= kLastHandle - kFirstHandle) return 0;
    t.slots.push_back(std::move(o));
    return kFirstHandle + t.slots.size() - 1;
}

// Removing a handle twice must do nothing the second time: a value queued twice in free_list would
// later be given to two objects. The stock flag is not looked at here; DeleteObject does that
// before calling.
void remove_object(uintptr_t h) {
    Table& t = table();
    if (!lookup(h)) return;
    t.slots[h - kFirstHandle].reset();
    t.free_list.push_back(h);
}

size_t live_object_count() {
    size_t n = 0;
    for (auto& o : table().slots) n += o ? 1 : 0;
    return n;
}

// Walks the slot vector directly, so f must not add objects: a push_back could move the vector's
// storage under the loop.
void for_each_dc(const std::function<void(DcObj*)>& f) {
    for (auto& o : table().slots)
        if (o && o->kind == Kind::DC) f(static_cast<DcObj*>(o.get()));
}

// Makes the stock objects on demand. An index outside the array answers null.
HGDIOBJ stock(int index) {
    init_stock();
    if (index < 0 || index >= static_cast<int>(g_stock.size())) return nullptr;
    return g_stock[index];
}

HBITMAP stock_bitmap() {
    init_stock();
    return g_stock_bitmap;
}

// Window, screen and info DCs share the one screen surface; a memory DC draws on its selected
// bitmap. For a window DC the call also refreshes the geometry, and dc_clip, dc_read_bounds and
// current_clip rely on that before they read dc->geo.
Surface* dc_surface(DcObj* dc) {
    if (dc->type == DcType::Memory) return dc->mem.get();
    refresh_geometry(dc);
    return &screen_surface();
}

// Screen coordinates and surface coordinates are the same for a window DC, so the window's screen
// position serves as the origin. Other DC types start at (0, 0).
POINT dc_origin(DcObj* dc) {
    if (dc->type != DcType::Window) return POINT{0, 0};
    refresh_geometry(dc);
    return dc->geo.exists ? dc->geo.origin : POINT{0, 0};
}

void invalidate_clip(DcObj* dc) { dc->eff_valid = false; }

// Starts from the area the DC type may draw on, cuts it by the paint clip and then by the
// application's clip, and caches the result until eff_valid is cleared. The reference points into
// the DC and changes with the next rebuild.
const Region& dc_clip(DcObj* dc) {
    // Must come before the eff_valid test: the refresh clears that flag when the window moved or
    // its visible region changed.
    Surface* s = dc_surface(dc);  // refreshes the geometry
    if (dc->eff_valid) return dc->eff;
    Region r;
    // An information DC gets an empty clip, so nothing can be drawn through it.
    if (dc->type == DcType::Info) {
        r = Region();
    } else if (dc->type == DcType::Window) {
        // window_gone is tested here as well, because geometry cached under an unchanged
        // generation can still say the window exists.
        if (dc->geo.exists && !dc->window_gone) {
            r = dc->geo.visible.intersected(Region(0, 0, s->w, s->h));
            if (dc->has_paint_clip) r.intersect(dc->paint_clip);
        }
    } else {
        r = Region(0, 0, s->w, s->h);
    }
    // The application's clip is kept in device coordinates and has to move by the DC's origin.
    // With a window at (100, 50), a clip of (0, 0, 20, 10) covers (100, 50, 120, 60) on the
    // surface. The shift is done on a copy, so the stored clip is still right after the window
    // moves.
    if (dc->st.has_clip) {
        POINT o = dc_origin(dc);
        Region c = dc->st.clip;
        c.offset(o.x, o.y);
        r.intersect(c);
    }
    dc->eff = std::move(r);
    dc->eff_valid = true;
    return dc->eff;
}

// Uses the window's full rectangle, not its visible region, so pixels under overlapping windows
// count as readable. A window wholly off the screen gives crossed edges: at x = 700 on a 640 wide
// screen, left is 700 and right 640. Callers have to take that as empty.
RECT dc_read_bounds(DcObj* dc) {
    Surface* s = dc_surface(dc);
    RECT b{0, 0, s->w, s->h};
    if (dc->type == DcType::Window) {
        if (!dc->geo.exists || dc->window_gone) return RECT{0, 0, 0, 0};
        RECT w{dc->geo.origin.x, dc->geo.origin.y, dc->geo.origin.x + dc->geo.size.cx,
               dc->geo.origin.y + dc->geo.size.cy};
        b.left = std::max(b.left, w.left);
        b.top = std::max(b.top, w.top);
        b.right = std::min(b.right, w.right);
        b.bottom = std::min(b.bottom, w.bottom);
    }
    return b;
}

// Forgets the geometry of each DC, since a generation number from the old provider could happen to
// equal one from the new.
void set_window_geometry_provider(WindowGeometryProvider fn, std::function<uint32_t()> generation) {
    g_provider = std::move(fn);
    g_generation = std::move(generation);
    for_each_dc([](DcObj* dc) {
        dc->geo_valid = false;
        dc->eff_valid = false;
    });
}

// A null hwnd makes a screen DC, whose clip is the whole surface. For a window, only hwnd and
// whole_window are noted here; the provider is first asked when the DC's surface, origin or clip
// is needed.
HDC create_window_dc(HWND hwnd, bool whole_window) {
    if (!hwnd) return new_dc(DcType::Screen);
    HDC h = new_dc(DcType::Window);
    if (DcObj* dc = dc_of(h)) {
        dc->hwnd = hwnd;
        dc->whole_window = whole_window;
    }
    return h;
}

// Memory and information DCs are ignored here; DeleteDC frees those.
void release_window_dc(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    if (!dc || (dc->type != DcType::Window && dc->type != DcType::Screen)) return;
    remove_object(tkf_handle_value(hdc));
}

// The DC keeps its type, window and handle. Clearing geo_valid makes the next use ask the provider
// even if the generation has not moved.
void reset_window_dc(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return;
    default_state(dc);
    dc->has_paint_clip = false;
    dc->geo_valid = false;
}

HWND window_of_dc(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    return dc && dc->type == DcType::Window ? dc->hwnd : nullptr;
}

// The paint clip lives outside DcState, so SaveDC, RestoreDC and SelectClipRgn leave it in force.
// A second call replaces the first region rather than cutting it further.
void set_paint_clip(HDC hdc, const Region& r) {
    if (DcObj* dc = dc_of(hdc)) {
        dc->has_paint_clip = true;
        dc->paint_clip = r;
        dc->eff_valid = false;
    }
}

void clear_paint_clip(HDC hdc) {
    if (DcObj* dc = dc_of(hdc)) {
        dc->has_paint_clip = false;
        dc->paint_clip.clear();
        dc->eff_valid = false;
    }
}

// Marks the DCs instead of freeing them, as their holders still have to release the handles. A
// marked DC gets an empty clip from dc_clip.
void window_destroyed(HWND hwnd) {
    for_each_dc([hwnd](DcObj* dc) {
        if (dc->type == DcType::Window && dc->hwnd == hwnd) {
            dc->window_gone = true;
            dc->eff_valid = false;
        }
    });
}

// The pointer leads into the table's object: it ends with the HRGN, and set_region changes what it
// shows.
const Region* region_of(HRGN rgn) {
    RegionObj* r = rgnobj_of(rgn);
    return r ? &r->rgn : nullptr;
}

bool set_region(HRGN rgn, const Region& reg) {
    RegionObj* r = rgnobj_of(rgn);
    if (!r) return false;
    r->rgn = reg;
    return true;
}

// Holds a copy of the region. The handle is null when the table is full.
HRGN make_region(const Region& reg) {
    auto r = std::make_unique<RegionObj>();
    r->rgn = reg;
    return add<HRGN>(std::move(r));
}

}  // namespace tkf::gdi

using namespace tkf::gdi;

namespace {

// Ignores case. The cast to unsigned char is needed because toupper is undefined for negative char
// values.
bool is_display(LPCSTR s) {
    if (!s) return false;
    std::string v(s);
    for (auto& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return v == "DISPLAY";
}

// x goes in the low word and y in the high word, each cut to 16 bits: (-1, 2) becomes 0x0002FFFF.
DWORD pack(POINT p) { return static_cast<DWORD>(MAKELONG(p.x, p.y)); }

int region_type(const Region& r) {
    return r.empty() ? NULLREGION : (r.is_rect() ? SIMPLEREGION : COMPLEXREGION);
}

}  // namespace

// Either the driver or the device name may say DISPLAY; other names get a null DC.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
    if (!is_display(driver) && !is_display(device)) return nullptr;
    return create_window_dc(nullptr, false);
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
    if (!is_display(driver) && !is_display(device)) return nullptr;
    return new_dc(DcType::Info);
}

// hdc is only checked, nothing is copied from it. Null is accepted, a stale or wrong handle is
// not. The new DC starts with the 1x1 monochrome stock bitmap, so a bitmap must be selected before
// useful drawing.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !dc_of(hdc)) return nullptr;
    return new_dc(DcType::Memory);
}

BOOL DeleteDC(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    remove_object(tkf_handle_value(hdc));
    return TRUE;
}

// The saved states form a stack and the result is the new depth: the first save answers 1, the
// level RestoreDC takes to get back to it.
int SaveDC(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    int n = static_cast<int>(dc->saved.size());
    // Negative levels count back from the newest save. With three saves, -1 gives 3 and -3 gives
    // 1. Level 0 gives target 0 and is refused below.
    int target = level < 0 ? n + level + 1 : level;  // the level to restore
    if (target < 1 || target > n) return FALSE;
    // Copied out first, because the resize drops the target state together with the newer ones
    // above it.
    DcState s = dc->saved[target - 1];
    dc->saved.resize(target - 1);
    // Objects deleted since the save fall back to stock ones.
    if (!pen_of(s.pen)) s.pen = reinterpret_cast<HPEN>(stock(BLACK_PEN));
    if (!brush_of(s.brush)) s.brush = reinterpret_cast<HBRUSH>(stock(WHITE_BRUSH));
    if (!font_of(s.font)) s.font = reinterpret_cast<HFONT>(stock(SYSTEM_FONT));
    if (!palette_of(s.palette)) s.palette = reinterpret_cast<HPALETTE>(stock(DEFAULT_PALETTE));
    // The surface pointer is kept outside DcState, so it has to be set again to match the restored
    // bitmap handle.
    if (dc->type == DcType::Memory) {
        BitmapObj* b = bitmap_of(s.bitmap);
        if (!b) {
            s.bitmap = stock_bitmap();
            b = bitmap_of(s.bitmap);
        }
        dc->mem = b->surf;
    }
    dc->st = std::move(s);
    // The restored state may bring another clip or a bitmap of another size.
    dc->eff_valid = false;
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    // A memory DC answers for the device it is compatible with (the
    // display), whatever bitmap it holds.
    if (hdc && !dc_of(hdc)) return 0;
    switch (index) {
    case DRIVERVERSION: return 0x300;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres at 96 pixels per inch: 254 / 960 is 25.4 / 96 in whole numbers. A width of 640
    // gives 169, a height of 480 gives 127.
    case HORZSIZE: return screen_width() * 254 / 960;
    case VERTSIZE: return screen_height() * 254 / 960;
    case HORZRES: return screen_width();
    case VERTRES: return screen_height();
    case BITSPIXEL: return 8;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return 100;
    case NUMFONTS: return 0;
    case NUMCOLORS: return 20;
    case ASPECTX: case ASPECTY: return 10;
    // The diagonal of a 10 by 10 pixel, 14.14, rounded down.
    case ASPECTXY: return 14;
    case CLIPCAPS: return 1;
    case TEXTCAPS: return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_PALETTE | RC_DIBTODEV |
               RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 256;
    case NUMRESERVED: return 20;
    case COLORRES: return 18;
    default: return 0;
    }
}

int GetObjectType(HGDIOBJ obj) {
    Obj* o = lookup(tkf_handle_value(obj));
    if (!o) return 0;
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::DC: return static_cast<DcObj*>(o)->type == DcType::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

HGDIOBJ GetStockObject(int index) { return stock(index); }

// Finds the kind in the table and passes the handle to the overload for that kind, which checks
// the DC. A DC handle as obj gets null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    Obj* o = lookup(tkf_handle_value(obj));
    if (!o) return nullptr;
    switch (o->kind) {
    case Kind::Pen: return reinterpret_cast<HGDIOBJ>(SelectObject(hdc, reinterpret_cast<HPEN>(obj)));
    case Kind::Brush: return reinterpret_cast<HGDIOBJ>(SelectObject(hdc, reinterpret_cast<HBRUSH>(obj)));
    case Kind::Font: return reinterpret_cast<HGDIOBJ>(SelectObject(hdc, reinterpret_cast<HFONT>(obj)));
    case Kind::Bitmap: return reinterpret_cast<HGDIOBJ>(SelectObject(hdc, reinterpret_cast<HBITMAP>(obj)));
    case Kind::Region:
        // For a region the result is no previous handle but the region type from SelectClipRgn,
        // carried in a handle value.
        return tkf_handle<HGDIOBJ>(static_cast<uintptr_t>(SelectObject(hdc, reinterpret_cast<HRGN>(obj))));
    case Kind::Palette: return reinterpret_cast<HGDIOBJ>(SelectPalette(hdc, reinterpret_cast<HPALETTE>(obj), FALSE));
    default: return nullptr;
    }
}

// Works on memory DCs only. The surface changes with the handle, and the clip must be rebuilt
// because the new bitmap may have another size.
HBITMAP SelectObject(HDC hdc, HBITMAP obj) {
    DcObj* dc = dc_of(hdc);
    BitmapObj* b = bitmap_of(obj);
    if (!dc || !b || dc->type != DcType::Memory) return nullptr;
    HBITMAP old = dc->st.bitmap;
    dc->st.bitmap = obj;
    dc->mem = b->surf;
    dc->eff_valid = false;
    return old;
}

// The DC stores just the handle, not the object. That is why DeleteObject goes through the DCs and
// replaces handles it is about to free.
HPEN SelectObject(HDC hdc, HPEN obj) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !pen_of(obj)) return nullptr;
    HPEN old = dc->st.pen;
    dc->st.pen = obj;
    return old;
}

HBRUSH SelectObject(HDC hdc, HBRUSH obj) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !brush_of(obj)) return nullptr;
    HBRUSH old = dc->st.brush;
    dc->st.brush = obj;
    return old;
}

HFONT SelectObject(HDC hdc, HFONT obj) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !font_of(obj)) return nullptr;
    HFONT old = dc->st.font;
    dc->st.font = obj;
    return old;
}

int SelectObject(HDC hdc, HRGN rgn) { return SelectClipRgn(hdc, rgn); }

// A DC that is not a memory DC holds no bitmap and answers null for OBJ_BITMAP. Regions are not
// answered here; GetClipRgn copies the clip out.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(dc->st.pen);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(dc->st.brush);
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(dc->st.font);
    case OBJ_PAL: return reinterpret_cast<HGDIOBJ>(dc->st.palette);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(dc->st.bitmap);
    default: return nullptr;
    }
}

// DCs are refused, they go through DeleteDC or release_window_dc. Stock objects report success but
// stay, so programs may delete whatever SelectObject handed back.
BOOL DeleteObject(HGDIOBJ obj) {
    uintptr_t h = tkf_handle_value(obj);
    Obj* o = lookup(h);
    if (!o || o->kind == Kind::DC) return FALSE;
    if (o->stock) return TRUE;
    // A DC that still holds the object falls back to the stock one, so it
    // never draws with a freed object.
    Kind k = o->kind;
    // The stock() calls inside the loop add nothing to the table being walked, since new_dc has
    // already made the stock objects before any of its DCs exists.
    for_each_dc([&](DcObj* dc) {
        auto fix = [&](DcState& s) {
            if (k == Kind::Pen && tkf_handle_value(s.pen) == h) s.pen = reinterpret_cast<HPEN>(stock(BLACK_PEN));
            if (k == Kind::Brush && tkf_handle_value(s.brush) == h)
                s.brush = reinterpret_cast<HBRUSH>(stock(WHITE_BRUSH));
            if (k == Kind::Font && tkf_handle_value(s.font) == h)
                s.font = reinterpret_cast<HFONT>(stock(SYSTEM_FONT));
            if (k == Kind::Palette && tkf_handle_value(s.palette) == h)
                s.palette = reinterpret_cast<HPALETTE>(stock(DEFAULT_PALETTE));
            if (k == Kind::Bitmap && tkf_handle_value(s.bitmap) == h) s.bitmap = stock_bitmap();
        };
        fix(dc->st);
        // Saved states are patched too: the freed handle value may later go to a new object of the
        // same kind, and RestoreDC would then take that one for the saved object.
        for (DcState& s : dc->saved) fix(s);
        if (k == Kind::Bitmap && dc->type == DcType::Memory && tkf_handle_value(dc->st.bitmap) != h)
            dc->mem = bitmap_of(dc->st.bitmap) ? bitmap_of(dc->st.bitmap)->surf : dc->mem;
        if (k == Kind::Bitmap && dc->type == DcType::Memory && dc->st.bitmap == stock_bitmap())
            dc->mem = bitmap_of(stock_bitmap())->surf;
    });
    remove_object(h);
    return TRUE;
}

BOOL DeleteObject(HBITMAP obj) { return DeleteObject(reinterpret_cast<HGDIOBJ>(obj)); }
BOOL DeleteObject(HPEN obj) { return DeleteObject(reinterpret_cast<HGDIOBJ>(obj)); }
BOOL DeleteObject(HBRUSH obj) { return DeleteObject(reinterpret_cast<HGDIOBJ>(obj)); }
BOOL DeleteObject(HFONT obj) { return DeleteObject(reinterpret_cast<HGDIOBJ>(obj)); }
BOOL DeleteObject(HPALETTE obj) { return DeleteObject(reinterpret_cast<HGDIOBJ>(obj)); }
BOOL DeleteObject(HRGN obj) { return DeleteObject(reinterpret_cast<HGDIOBJ>(obj)); }

namespace {
// With no buffer it answers the size needed. Otherwise it copies as much as fits and answers that
// count, so a short buffer gets the first part of the structure; a size of zero or less copies
// nothing.
int copy_out(const void* src, int n, int size, void* out) {
    if (!out) return n;
    int c = std::min(n, size);
    if (c <= 0) return 0;
    std::memcpy(out, src, c);
    return c;
}
}  // namespace

int GetObject(HGDIOBJ obj, int size, LPVOID out) {
    Obj* o = lookup(tkf_handle_value(obj));
    if (!o) return 0;
    switch (o->kind) {
    case Kind::Pen: return copy_out(&static_cast<PenObj*>(o)->lp, sizeof(LOGPEN), size, out);
    case Kind::Brush: {
        auto* b = static_cast<BrushObj*>(o);
        // The last field has two uses: the source bitmap's handle value for a pattern brush, the
        // hatch number for other styles.
        LOGBRUSH lb{b->style, b->color, b->style == BS_PATTERN ? b->pattern_bitmap : b->hatch};
        return copy_out(&lb, sizeof lb, size, out);
    }
    case Kind::Font: return copy_out(&static_cast<FontObj*>(o)->lf, sizeof(LOGFONT), size, out);
    case Kind::Palette: {
        // A palette answers just its number of entries, as one WORD; the default palette gives 20.
        WORD n = static_cast<WORD>(static_cast<PaletteObj*>(o)->entries.size());
        return copy_out(&n, sizeof n, size, out);
    }
    case Kind::Bitmap: {
        const Surface& s = *static_cast<BitmapObj*>(o)->surf;
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = s.w;
        bm.bmHeight = s.h;
        // The row size of a packed bitmap rounded up to whole 16-bit words, not the surface's
        // pitch, as surfaces spend a byte per pixel even when monochrome. A monochrome width of 17
        // gives 4 bytes, an 8-bit width of 5 gives 6.
        bm.bmWidthBytes = s.mono ? ((s.w + 15) / 16) * 2 : ((s.w + 1) / 2) * 2;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = s.mono ? 1 : 8;
        bm.bmBits = nullptr;
        return copy_out(&bm, sizeof bm, size, out);
    }
    default: return 0;
    }
}

int GetObject(HBITMAP obj, int size, LPVOID out) { return GetObject(reinterpret_cast<HGDIOBJ>(obj), size, out); }
int GetObject(HPEN obj, int size, LPVOID out) { return GetObject(reinterpret_cast<HGDIOBJ>(obj), size, out); }
int GetObject(HBRUSH obj, int size, LPVOID out) { return GetObject(reinterpret_cast<HGDIOBJ>(obj), size, out); }
int GetObject(HFONT obj, int size, LPVOID out) { return GetObject(reinterpret_cast<HGDIOBJ>(obj), size, out); }
int GetObject(HPALETTE obj, int size, LPVOID out) { return GetObject(reinterpret_cast<HGDIOBJ>(obj), size, out); }

BOOL UnrealizeObject(HGDIOBJ obj) {
    Obj* o = lookup(tkf_handle_value(obj));
    if (!o) return FALSE;
    if (o->kind == Kind::Palette) return UnrealizeObject(reinterpret_cast<HPALETTE>(obj));
    return TRUE;  // brushes: the origin is taken at each use anyway
}
BOOL UnrealizeObject(HBRUSH obj) { return brush_of(obj) ? TRUE : FALSE; }

// ---- coordinates --------------------------------------------------------------------------
int SetMapMode(HDC hdc, int mode) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return 0;
    int old = dc->st.map_mode;
    // A mode other than MM_TEXT is dropped and the current one stays, while the call still answers
    // the old mode. The conversions in to_surface and to_device only shift and do not scale.
    dc->st.map_mode = mode == MM_TEXT ? MM_TEXT : dc->st.map_mode;
    return old;
}
int GetMapMode(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    return dc ? dc->st.map_mode : 0;
}

namespace {
// Shared by the origin setters; the member pointer picks which POINT of the state changes. The old
// value is written out before the change. The cached clip can stay, because it is built from
// device coordinates, which the window, viewport and brush origins do not enter.
BOOL set_point(HDC hdc, POINT DcState::*field, int x, int y, bool relative, LPPOINT old) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    POINT& p = dc->st.*field;
    if (old) *old = p;
    if (relative) {
        p.x += x;
        p.y += y;
    } else {
        p = POINT{x, y};
    }
    return TRUE;
}
// A bad handle answers 0, which looks the same as an old origin of (0, 0); the Ex forms tell the
// two apart.
DWORD set_point_packed(HDC hdc, POINT DcState::*field, int x, int y, bool relative) {
    POINT old{0, 0};
    if (!set_point(hdc, field, x, y, relative, &old)) return 0;
    return pack(old);
}
// Leaves *out untouched on failure, so the packed getters preset their point to (0, 0).
BOOL get_point(HDC hdc, POINT DcState::*field, LPPOINT out) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->st.*field;
    return TRUE;
}
}  // namespace

DWORD SetWindowOrg(HDC hdc, int x, int y) { return set_point_packed(hdc, &DcState::win_org, x, y, false); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) { return set_point(hdc, &DcState::win_org, x, y, false, old); }
DWORD GetWindowOrg(HDC hdc) {
    POINT p{0, 0};
    get_point(hdc, &DcState::win_org, &p);
    return pack(p);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt) { return get_point(hdc, &DcState::win_org, pt); }
DWORD SetViewportOrg(HDC hdc, int x, int y) { return set_point_packed(hdc, &DcState::vp_org, x, y, false); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) { return set_point(hdc, &DcState::vp_org, x, y, false, old); }
DWORD GetViewportOrg(HDC hdc) {
    POINT p{0, 0};
    get_point(hdc, &DcState::vp_org, &p);
    return pack(p);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt) { return get_point(hdc, &DcState::vp_org, pt); }
DWORD OffsetViewportOrg(HDC hdc, int dx, int dy) { return set_point_packed(hdc, &DcState::vp_org, dx, dy, true); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
    return set_point(hdc, &DcState::vp_org, dx, dy, true, old);
}
DWORD OffsetWindowOrg(HDC hdc, int dx, int dy) { return set_point_packed(hdc, &DcState::win_org, dx, dy, true); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
    return set_point(hdc, &DcState::win_org, dx, dy, true, old);
}
DWORD SetBrushOrg(HDC hdc, int x, int y) { return set_point_packed(hdc, &DcState::brush_org, x, y, false); }
DWORD GetBrushOrg(HDC hdc) {
    POINT p{0, 0};
    get_point(hdc, &DcState::brush_org, &p);
    return pack(p);
}

BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) {
    DcObj* dc = dc_of(hdc);
    if (!dc || (!pts && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) {
        // The inverse of to_device. With win_org.x = 10 and vp_org.x = 30, logical 15 is device
        // 35, and 35 + 10 - 30 is 15 again.
        pts[i].x += dc->st.win_org.x - dc->st.vp_org.x;
        pts[i].y += dc->st.win_org.y - dc->st.vp_org.y;
    }
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) {
    DcObj* dc = dc_of(hdc);
    if (!dc || (!pts && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) pts[i] = to_device(dc, pts[i].x, pts[i].y);
    return TRUE;
}

// For a window DC this is the window's place on the screen. Other DCs answer 0, as a bad handle
// does.
DWORD GetDCOrg(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return 0;
    return pack(dc_origin(dc));
}

// ---- clipping ---------------------------------------------------------------------------------
namespace {
// The application clip, or (when none) the whole drawable area in device coordinates.
Region current_clip(DcObj* dc) {
    if (dc->st.has_clip) return dc->st.clip;
    // Called for both cases below: it also refreshes dc->geo, whose size the next line reads.
    Surface* s = dc_surface(dc);
    // Takes the full window size, not the visible part. dc_clip cuts by the visible region at each
    // rebuild, so an area uncovered later can still be drawn on.
    if (dc->type == DcType::Window) return Region(0, 0, dc->geo.size.cx, dc->geo.size.cy);
    return Region(0, 0, s->w, s->h);
}
// The answer describes the effective clip, after the visible region and paint clip have cut it, so
// it can be NULLREGION for a region that is not empty. An empty r still counts as a clip and stops
// drawing, unlike has_clip == false.
int set_clip(DcObj* dc, Region r) {
    dc->st.has_clip = true;
    dc->st.clip = std::move(r);
    dc->eff_valid = false;
    return region_type(dc_clip(dc));
}
// Sorts the corners after conversion, so a rectangle given as (10, 10, 0, 0) works like (0, 0, 10,
// 10).
RECT device_rect(DcObj* dc, int l, int t, int r, int b) {
    POINT a = to_device(dc, l, t), c = to_device(dc, r, b);
    return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}
}  // namespace

int SelectClipRgn(HDC hdc, HRGN rgn) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return ERROR;
    // A null region removes the application's clip; the visible region and paint clip still hold.
    if (!rgn) {
        dc->st.has_clip = false;
        dc->st.clip.clear();
        dc->eff_valid = false;
        return region_type(dc_clip(dc));
    }
    const Region* r = region_of(rgn);
    if (!r) return ERROR;
    // The region is copied, so the caller may change or delete the HRGN afterwards. Its
    // coordinates are taken as device coordinates, without the origin shifts that the rectangle
    // calls apply.
    return set_clip(dc, *r);
}

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return ERROR;
    return set_clip(dc, current_clip(dc).intersected(Region(device_rect(dc, l, t, r, b))));
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return ERROR;
    // A hole makes several rectangles: taking (40, 40, 60, 60) out of a 100 by 100 area leaves one
    // above, one on each side and one below, so the type is COMPLEXREGION.
    return set_clip(dc, current_clip(dc).subtracted(Region(device_rect(dc, l, t, r, b))));
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return ERROR;
    // Without an application clip there is nothing to move, and the call only reports the
    // effective clip's type.
    if (!dc->st.has_clip) return region_type(dc_clip(dc));
    Region r = dc->st.clip;
    r.offset(dx, dy);
    return set_clip(dc, r);
}

int GetClipBox(HDC hdc, LPRECT rc) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rc) return ERROR;
    const Region& c = dc_clip(dc);
    RECT b = c.bbox();
    if (c.empty()) {
        *rc = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    POINT o = dc_origin(dc);
    // The whole shift that to_surface adds, taken off again to get logical coordinates. With the
    // window at x = 100 and vp_org.x = 20, a surface edge at 130 is logical 10.
    int dx = o.x - dc->st.win_org.x + dc->st.vp_org.x;
    int dy = o.y - dc->st.win_org.y + dc->st.vp_org.y;
    *rc = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
    return region_type(c);
}

// Copies the application's clip alone, without visible region or paint clip. 0 means there is none
// and leaves rgn as it was; -1 means a bad handle.
int GetClipRgn(HDC hdc, HRGN rgn) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rgnobj_of(rgn)) return -1;
    if (!dc->st.has_clip) return 0;
    set_region(rgn, dc->st.clip);
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    POINT p = to_surface(dc, x, y);
    return dc_clip(dc).contains(p.x, p.y);
}

// True as soon as part of the rectangle meets the effective clip.
BOOL RectVisible(HDC hdc, LPCRECT rc) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rc) return FALSE;
    POINT a = to_surface(dc, rc->left, rc->top), b = to_surface(dc, rc->right, rc->bottom);
    return dc_clip(dc).intersects(RECT{a.x, a.y, b.x, b.y});
}

// ---- attributes -------------------------------------------------------------------------------
#define TKF_ATTR(Set, Get, Type, field)          \
    Type Set(HDC hdc, Type v) {                  \
        DcObj* dc = dc_of(hdc);                  \
        if (!dc) return 0;                       \
        Type old = static_cast<Type>(dc->st.field); \
        dc->st.field = v;                        \
        return old;                              \
    }                                            \
    Type Get(HDC hdc) {                          \
        DcObj* dc = dc_of(hdc);                  \
        return dc ? static_cast<Type>(dc->st.field) : 0; \
    }

// The reference is stored as given and not turned into a palette index here. Errors answer
// CLR_INVALID because 0 is a real colour, black.
COLORREF SetTextColor(HDC hdc, COLORREF c) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->st.text;
    dc->st.text = c;
    return old;
}
COLORREF GetTextColor(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    return dc ? dc->st.text : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->st.bk;
    dc->st.bk = c;
    return old;
}
COLORREF GetBkColor(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    return dc ? dc->st.bk : CLR_INVALID;
}
// Each line makes a setter that answers the old value and a getter, both 0 for a bad handle. The
// fields sit in DcState, so SaveDC and RestoreDC carry them along.
TKF_ATTR(SetBkMode, GetBkMode, int, bk_mode)
TKF_ATTR(SetROP2, GetROP2, int, rop2)
TKF_ATTR(SetStretchBltMode, GetStretchBltMode, int, stretch_mode)
TKF_ATTR(SetPolyFillMode, GetPolyFillMode, int, poly_fill)
TKF_ATTR(SetTextAlign, GetTextAlign, UINT, align)
TKF_ATTR(SetTextCharacterExtra, GetTextCharacterExtra, int, char_extra)

// The system palette and logical palettes.
//
// Entries 0-9 and 246-255 hold the static colours. Realising a logical
// palette in the foreground makes it the owner of the free slots (10-245):
// each entry first looks for an exact match among the static colours and
// the slots this realisation has already claimed, then takes back the slot
// it held when this palette was last realised (when that slot is free),
// then a free slot that holds its colour from an earlier realisation (so
// realising the same palette again changes nothing on the screen); the
// rest take the lowest free slots
// in entry order; PC_RESERVED entries always get a slot of their own (they
// are animated in place). A background realisation maps every entry to the
// nearest colour in use (the statics and the foreground owner's slots).
// Plain RGB colours draw with the nearest static colour; PALETTERGB and
// PALETTEINDEX go through the DC's selected palette.
#include <algorithm>
#include <climits>
#include <cstring>

#include "gdi/gdi_private.h"

namespace tkf::gdi {

namespace {

const Rgb kStatics[20] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

struct SystemPalette {
    std::array<Rgb, 256> colors{};
    std::array<bool, 256> claimed{};  // held by the foreground owner
    uintptr_t owner = 0;              // the foreground palette's handle value
    uint32_t owner_version = 0;
    bool no_static = false;
};

SystemPalette& sys() {
    static SystemPalette* s = [] {
        auto* p = new SystemPalette;
        for (int i = 0; i < 10; ++i) p->colors[i] = kStatics[i];
        for (int i = 0; i < 10; ++i) p->colors[246 + i] = kStatics[10 + i];
        return p;
    }();
    return *s;
}

int dist(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

Rgb entry_rgb(const PALETTEENTRY& e) { return Rgb{e.peRed, e.peGreen, e.peBlue}; }

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool same_colors(const std::array<Rgb, 256>& a, const std::array<Rgb, 256>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(Rgb) * 256) == 0;
}

bool same_entries(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PALETTEENTRY)) == 0;
}

// The last realisation in this mode read the same inputs: its result holds.
bool still_holds(const Realisation& c, const PaletteObj* pal, const SystemPalette& s, bool background) {
    return c.valid && c.no_static == s.no_static && same_entries(c.entries, pal->entries) &&
           same_colors(c.colors_in, s.colors) && (!background || c.claimed_in == s.claimed);
}

void remember_inputs(Realisation& c, const PaletteObj* pal, const SystemPalette& s) {
    c.valid = false;
    c.no_static = s.no_static;
    c.entries = pal->entries;
    c.colors_in = s.colors;
    c.claimed_in = s.claimed;
}

}  // namespace

bool is_static_index(int i) {
    if (sys().no_static) return i == 0 || i == 255;
    return i < 10 || i >= 246;
}

const std::array<Rgb, 256>& system_palette() { return sys().colors; }

uint8_t nearest_static(Rgb c) {
    int best = 0, bd = INT_MAX;
    for (int k = 0; k < 20; ++k) {
        int d = dist(c, kStatics[k]);
        if (d < bd) {
            bd = d;
            best = k;
        }
    }
    return static_cast<uint8_t>(best < 10 ? best : 236 + best);
}

uint8_t nearest_system(Rgb c) {
    SystemPalette& s = sys();
    int best = 0, bd = INT_MAX;
    for (int i = 0; i < 256; ++i) {
        if (!is_static_index(i) && !s.claimed[i]) continue;
        int d = dist(c, s.colors[i]);
        if (d < bd) {
            bd = d;
            best = i;
            if (d == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

std::vector<int> system_indices_in_use() {
    std::vector<int> v;
    for (int i = 0; i < 256; ++i)
        if (is_static_index(i) || sys().claimed[i]) v.push_back(i);
    return v;
}

uint8_t nearest_in(const PaletteObj* pal, Rgb c) {
    int best = 0, bd = INT_MAX;
    for (size_t i = 0; i < pal->entries.size(); ++i) {
        int d = dist(c, entry_rgb(pal->entries[i]));
        if (d < bd) {
            bd = d;
            best = static_cast<int>(i);
            if (d == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

void palette_created(PaletteObj* pal) {
    // Until it is realised, a palette draws with the nearest colours in use.
    pal->map.resize(pal->entries.size());
    for (size_t i = 0; i < pal->entries.size(); ++i) {
        const PALETTEENTRY& e = pal->entries[i];
        pal->map[i] = (e.peFlags & PC_EXPLICIT) ? e.peRed : nearest_system(entry_rgb(e));
    }
}

void reset_screen_for_tests() {
    Surface& s = screen_surface();
    std::fill(s.own.begin(), s.own.end(), 0);
    SystemPalette& p = sys();
    p.claimed.fill(false);
    p.owner = 0;
    p.no_static = false;
    for (int i = 10; i < 246; ++i) p.colors[i] = Rgb{0, 0, 0};
    for (int i = 0; i < 10; ++i) p.colors[i] = kStatics[i];
    for (int i = 0; i < 10; ++i) p.colors[246 + i] = kStatics[10 + i];
    screen_touched();
}

PaletteObj* dc_palette(DcObj* dc) {
    PaletteObj* p = palette_of(dc->st.palette);
    return p ? p : palette_of(reinterpret_cast<HPALETTE>(stock(DEFAULT_PALETTE)));
}

Rgb rgb_of(DcObj* dc, COLORREF c) {
    uint32_t kind = c >> 24;
    if (kind == 1) {
        PaletteObj* p = dc ? dc_palette(dc) : nullptr;
        unsigned i = c & 0xFFFF;
        if (p && i < p->entries.size()) return entry_rgb(p->entries[i]);
        return Rgb{0, 0, 0};
    }
    return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
}

static uint8_t index_for(DcObj* dc, COLORREF c) {
    uint32_t kind = c >> 24;
    PaletteObj* p = dc_palette(dc);
    if (kind == 1) {
        unsigned i = c & 0xFFFF;
        return p && i < p->map.size() ? p->map[i] : 0;
    }
    Rgb rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
    if (kind == 2 && p && !p->entries.empty()) return p->map[nearest_in(p, rgb)];
    return nearest_static(rgb);
}

uint8_t dc_color(DcObj* dc, COLORREF c) {
    Surface* s = dc_surface(dc);
    if (s && s->mono) {
        // A monochrome surface has black and white only: the nearer by brightness.
        Rgb rgb = rgb_of(dc, c);
        int lum = rgb.r * 30 + rgb.g * 59 + rgb.b * 11;
        return lum >= 12800 ? 0xFF : 0x00;
    }
    return index_for(dc, c);
}

uint8_t color_index(HDC hdc, COLORREF c) {
    DcObj* dc = dc_of(hdc);
    return dc ? dc_color(dc, c) : 0;
}

}  // namespace tkf::gdi

using namespace tkf::gdi;

HPALETTE CreatePalette(const LOGPALETTE* lp) {
    if (!lp || lp->palNumEntries == 0 || lp->palNumEntries > 1024) return nullptr;
    auto p = std::make_unique<PaletteObj>();
    p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    palette_created(p.get());
    return add<HPALETTE>(std::move(p));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL force_background) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !palette_of(pal)) return nullptr;
    HPALETTE old = dc->st.palette;
    dc->st.palette = pal;
    dc->st.palette_background = force_background != 0;
    return old;
}

UINT RealizePalette(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return GDI_ERROR;
    PaletteObj* pal = dc_palette(dc);
    if (pal->stock) return 0;
    SystemPalette& s = sys();
    uintptr_t handle = tkf_handle_value(dc->st.palette);
    size_t n = pal->entries.size();
    pal->map.resize(n);
    if (dc->st.palette_background) {
        Realisation& c = pal->background;
        if (still_holds(c, pal, s, true)) {
            pal->map = c.map;
            return 0;
        }
        remember_inputs(c, pal, s);
        for (size_t i = 0; i < n; ++i) {
            const PALETTEENTRY& e = pal->entries[i];
            pal->map[i] = (e.peFlags & PC_EXPLICIT) ? e.peRed : nearest_system(entry_rgb(e));
        }
        c.map = pal->map;
        c.valid = true;
        return 0;
    }
    // Still the owner: the slots are as this palette left them, though a
    // background realisation in another DC may have remapped the entries.
    if (s.owner == handle && s.owner_version == pal->version && pal->foreground.valid) {
        pal->map = pal->foreground.map;
        return 0;
    }

    // Another palette took the slots since, and gave them back as this one
    // left them: the same layout again, without the search.
    Realisation& c = pal->foreground;
    if (still_holds(c, pal, s, false)) {
        s.claimed = c.claimed_out;
        s.colors = c.colors_out;
        s.owner = handle;
        s.owner_version = pal->version;
        pal->map = c.map;
        if (c.changed) screen_touched();
        return c.placed;
    }
    // Where each entry sat the last time this palette was realised in the
    // foreground: pixels drawn then (and bitmaps made from them) still hold
    // those slots.
    std::vector<uint8_t> previous = c.map;
    remember_inputs(c, pal, s);

    s.claimed.fill(false);
    s.owner = handle;
    s.owner_version = pal->version;
    std::vector<int> pending;
    auto find_exact = [&](Rgb c, bool statics, bool claimed, bool free_slots) -> int {
        for (int i = 0; i < 256; ++i) {
            bool st = is_static_index(i);
            if (st ? !statics : (s.claimed[i] ? !claimed : !free_slots)) continue;
            if (same(s.colors[i], c)) return i;
        }
        return -1;
    };
    for (size_t i = 0; i < n; ++i) {
        const PALETTEENTRY& e = pal->entries[i];
        if (e.peFlags & PC_EXPLICIT) {
            pal->map[i] = e.peRed;
            continue;
        }
        if (!(e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE))) {
            int k = find_exact(entry_rgb(e), true, true, false);
            if (k >= 0) {
                pal->map[i] = static_cast<uint8_t>(k);
                continue;
            }
        }
        pending.push_back(static_cast<int>(i));
    }
    // An entry first takes back its own slot when the slot is free: another
    // palette may have used it meanwhile, but what this palette drew keeps
    // its meaning. Otherwise two entries of one colour could swap slots (the
    // colour alone decides below), and animating one would change the
    // pixels of the other.
    bool changed = false;
    UINT placed = 0;
    std::vector<int> unplaced;
    for (int i : pending) {
        int k = previous.size() == n ? previous[i] : -1;
        if (k < 0 || is_static_index(k) || s.claimed[k]) {
            unplaced.push_back(i);
            continue;
        }
        Rgb want = entry_rgb(pal->entries[i]);
        if (!same(s.colors[k], want)) {
            s.colors[k] = want;
            changed = true;
        }
        s.claimed[k] = true;
        pal->map[i] = static_cast<uint8_t>(k);
        ++placed;
    }
    pending.swap(unplaced);
    // Free slots still holding the colour keep it: nothing on screen changes.
    std::vector<int> rest;
    for (int i : pending) {
        const PALETTEENTRY& e = pal->entries[i];
        int k = find_exact(entry_rgb(e), false, false, true);
        if (k >= 0) {
            s.claimed[k] = true;
            pal->map[i] = static_cast<uint8_t>(k);
        } else {
            rest.push_back(i);
        }
    }
    placed += static_cast<UINT>(pending.size() - rest.size());
    int next = 0;
    for (int i : rest) {
        const PALETTEENTRY& e = pal->entries[i];
        if (!(e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE))) {
            int k = find_exact(entry_rgb(e), false, true, false);  // a duplicate placed just now
            if (k >= 0) {
                pal->map[i] = static_cast<uint8_t>(k);
                continue;
            }
        }
        while (next < 256 && (is_static_index(next) || s.claimed[next])) ++next;
        if (next < 256) {
            s.claimed[next] = true;
            s.colors[next] = entry_rgb(e);
            pal->map[i] = static_cast<uint8_t>(next);
            changed = true;
            ++placed;
        } else {
            pal->map[i] = nearest_system(entry_rgb(e));
        }
    }
    c.colors_out = s.colors;
    c.claimed_out = s.claimed;
    c.map = pal->map;
    c.placed = placed;
    c.changed = changed;
    c.valid = true;
    if (changed) screen_touched();
    return placed;
}

UINT GetPaletteEntries(HPALETTE hpal, UINT start, UINT count, LPPALETTEENTRY entries) {
    PaletteObj* pal = palette_of(hpal);
    if (!pal) return 0;
    size_t n = pal->entries.size();
    if (!entries) return static_cast<UINT>(n);
    if (start >= n) return 0;
    UINT c = static_cast<UINT>(std::min<size_t>(count, n - start));
    std::memcpy(entries, pal->entries.data() + start, c * sizeof(PALETTEENTRY));
    return c;
}

UINT SetPaletteEntries(HPALETTE hpal, UINT start, UINT count, const PALETTEENTRY* entries) {
    PaletteObj* pal = palette_of(hpal);
    if (!pal || pal->stock || !entries) return 0;
    size_t n = pal->entries.size();
    if (start >= n) return 0;
    UINT c = static_cast<UINT>(std::min<size_t>(count, n - start));
    std::memcpy(pal->entries.data() + start, entries, c * sizeof(PALETTEENTRY));
    ++pal->version;
    return c;
}

void AnimatePalette(HPALETTE hpal, UINT start, UINT count, const PALETTEENTRY* entries) {
    PaletteObj* pal = palette_of(hpal);
    if (!pal || pal->stock || !entries) return;
    SystemPalette& s = sys();
    size_t n = pal->entries.size();
    bool owner = s.owner == tkf_handle_value(hpal);
    bool changed = false;
    for (UINT k = 0; k < count && start + k < n; ++k) {
        PALETTEENTRY& e = pal->entries[start + k];
        if (!(e.peFlags & PC_RESERVED)) continue;
        e.peRed = entries[k].peRed;
        e.peGreen = entries[k].peGreen;
        e.peBlue = entries[k].peBlue;
        // The slots the palette owns: pal->map may hold a background
        // realisation's nearest colours, which other entries share.
        if (owner && start + k < pal->foreground.map.size()) {
            uint8_t slot = pal->foreground.map[start + k];
            if (!is_static_index(slot) && s.claimed[slot]) {
                s.colors[slot] = entry_rgb(e);
                changed = true;
            }
        }
    }
    // The animated colours are already in their slots: no realisation needed.
    if (owner) s.owner_version = pal->version;
    if (changed) screen_touched();
}

BOOL ResizePalette(HPALETTE hpal, UINT count) {
    PaletteObj* pal = palette_of(hpal);
    if (!pal || pal->stock || count == 0 || count > 1024) return FALSE;
    pal->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
    pal->map.resize(count, 0);
    ++pal->version;
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE hpal, COLORREF c) {
    PaletteObj* pal = palette_of(hpal);
    if (!pal || pal->entries.empty()) return CLR_INVALID;
    if ((c >> 24) == 1) return std::min<UINT>(c & 0xFFFF, static_cast<UINT>(pal->entries.size() - 1));
    return nearest_in(pal, Rgb{GetRValue(c), GetGValue(c), GetBValue(c)});
}

COLORREF GetNearestColor(HDC hdc, COLORREF c) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return CLR_INVALID;
    uint8_t i = dc_color(dc, c);
    Surface* s = dc_surface(dc);
    if (s && s->mono) return i ? RGB(255, 255, 255) : RGB(0, 0, 0);
    Rgb rgb = sys().colors[i];
    return RGB(rgb.r, rgb.g, rgb.b);
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, LPPALETTEENTRY entries) {
    if (!entries) return 256;
    if (start >= 256) return 0;
    UINT c = std::min<UINT>(count, 256 - start);
    for (UINT i = 0; i < c; ++i) {
        const Rgb& rgb = sys().colors[start + i];
        entries[i] = PALETTEENTRY{rgb.r, rgb.g, rgb.b, 0};
    }
    return c;
}

UINT SetSystemPaletteUse(HDC, UINT use) {
    SystemPalette& s = sys();
    UINT old = s.no_static ? SYSPAL_NOSTATIC : SYSPAL_STATIC;
    if (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC) return SYSPAL_ERROR;
    bool ns = use == SYSPAL_NOSTATIC;
    if (ns != s.no_static) {
        s.no_static = ns;
        if (!ns) {
            for (int i = 0; i < 10; ++i) s.colors[i] = kStatics[i];
            for (int i = 0; i < 10; ++i) s.colors[246 + i] = kStatics[10 + i];
            for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255})
                s.claimed[i] = false;
        }
        s.owner = 0;  // the next foreground realisation lays the slots out again
        screen_touched();
    }
    return old;
}

UINT GetSystemPaletteUse(HDC) { return sys().no_static ? SYSPAL_NOSTATIC : SYSPAL_STATIC; }

int UpdateColors(HDC) { return 1; }

BOOL UnrealizeObject(HPALETTE hpal) {
    PaletteObj* pal = palette_of(hpal);
    if (!pal) return FALSE;
    if (sys().owner == tkf_handle_value(hpal)) sys().owner = 0;
    return TRUE;
}

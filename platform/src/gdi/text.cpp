// Fonts and text. Every face asked for is served from the DejaVu fonts
// (regular or bold by weight, the mono face for fixed-pitch requests),
// rendered by FreeType in monochrome, as a 256-colour display shows text.
// The classic screen faces ("MS Sans Serif", the system font) were much
// narrower than DejaVu Sans; texts laid out for them in fixed rectangles
// (message lines of 186 pixels, buttons, captions) only fit whole in the
// condensed face, which measures within a few per cent of them at the
// same cell height, so those requests get DejaVu Sans Condensed.
// Metrics come from the font at the chosen pixel size, so layout is the same
// on every run; glyphs are cached per size.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include "core/core.h"
#include "gdi/gdi_private.h"

namespace tkf::gdi {

namespace {

// Turns font requests and strings into pixels on a device context's surface. A LOGFONT is mapped
// to a font file and a pixel size, opened once as a cached face whose glyphs are rendered on first
// use as one byte per pixel. The measuring calls and the drawing calls share those glyph advances,
// so a measured width matches what is drawn. The output calls meet in one routine that applies
// alignment, background and clipping before glyphs are written, and DrawText adds line breaking,
// tabs and '&' underlines on top of it.
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

struct Glyph {
    // Set on the first request even if rendering fails, so a bad character is tried once and then
    // stays blank.
    bool loaded = false;
    int adv = 0;
    // Offsets of the bitmap from the pen and the baseline; top counts upward, so the first row is
    // drawn at baseline minus top.
    int left = 0, top = 0, w = 0, h = 0;
    std::vector<uint8_t> bits;  // w * h, 1 = ink
};

struct Face {
    // Null when FreeType or the font data could not be had; text is then measured with estimated
    // metrics and draws no ink.
    FT_Face face = nullptr;
    int ascent = 0, descent = 0, height = 0, ppem = 0;
    // Filled by GetTextMetrics on its first call for this face; zero until then.
    int ave = 0, maxw = 0;
    std::array<Glyph, 256> glyphs;
};

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        // A failed start is remembered as null, and open_face then takes its estimated metrics.
        if (FT_Init_FreeType(&l)) l = nullptr;
        return l;
    }();
    return lib;
}

// Font files are read once and kept in memory for every size made from them.
const std::vector<uint8_t>* font_file(const std::string& name) {
    static std::map<std::string, std::vector<uint8_t>> files;
    auto it = files.find(name);
    // An empty entry records a file that could not be read, so it is not tried again on later
    // calls.
    if (it != files.end()) return it->second.empty() ? nullptr : &it->second;
    std::vector<uint8_t> data;
    std::ifstream f(std::string(kFontDir) + name, std::ios::binary);
    if (f) data.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // FreeType reads a memory face from this buffer without copying it, so an entry must never be
    // erased or changed while faces exist. Map nodes do not move on insertion, which keeps the
    // returned pointers valid.
    auto& slot = files[name] = std::move(data);
    return slot.empty() ? nullptr : &slot;
}

// The ANSI code page's characters for bytes 0x80-0x9F; the rest are Latin-1.
const uint16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned codepoint(uint8_t c) { return (c >= 0x80 && c < 0xA0) ? kCp1252[c - 0x80] : c; }

struct FontKey {
    std::string file;
    int ppem;
    // Horizontal size; it differs from ppem only when the request names a character width. It has
    // to be part of the key, since a stretched face has other advances.
    int ppem_x;
    bool italic;
    bool operator<(const FontKey& o) const {
        return std::tie(file, ppem, ppem_x, italic) < std::tie(o.file, o.ppem, o.ppem_x, o.italic);
    }
};

// Returns the cached face for a key, or builds it. The result is never null: without a usable font
// it carries estimated metrics and a null FT_Face. The cache owns the faces through unique_ptr, so
// the raw pointers stay good as the map grows.
Face* open_face(const FontKey& key) {
    static std::map<FontKey, std::unique_ptr<Face>> faces;
    auto it = faces.find(key);
    if (it != faces.end()) return it->second.get();
    auto f = std::make_unique<Face>();
    const std::vector<uint8_t>* data = font_file(key.file);
    if (!data) data = font_file("DejaVuSans.ttf");
    FT_Library lib = library();
    if (lib && data &&
        FT_New_Memory_Face(lib, data->data(), static_cast<FT_Long>(data->size()), 0, &f->face) == 0) {
        FT_Set_Pixel_Sizes(f->face, static_cast<FT_UInt>(key.ppem_x), static_cast<FT_UInt>(key.ppem));
        if (key.italic) {
            // 16.16 fixed-point shear: 0x3800 / 0x10000 is 0.21875, so a point 16 pixels above the
            // baseline moves 3.5 pixels right. The transform stays on this FT_Face, which is why
            // italic has its own cache entry.
            FT_Matrix m{0x10000, 0x3800, 0, 0x10000};
            FT_Set_Transform(f->face, &m, nullptr);
        }
        int upem = f->face->units_per_EM ? f->face->units_per_EM : 2048;
        // Scales font units to pixels with rounding. The descender is negative in FreeType, so it
        // is negated to give a positive depth below the baseline.
        f->ascent = static_cast<int>(std::lround(double(f->face->ascender) * key.ppem / upem));
        f->descent = static_cast<int>(std::lround(double(-f->face->descender) * key.ppem / upem));
    } else {
        f->face = nullptr;
        // Estimated cell for a missing font: 13 pixels gives an ascent of 12 and a descent of 3,
        // both rounded down.
        f->ascent = key.ppem * 93 / 100;
        f->descent = key.ppem * 24 / 100;
    }
    f->ppem = key.ppem;
    f->height = f->ascent + f->descent;
    Face* raw = f.get();
    faces[key] = std::move(f);
    return raw;
}

// Renders a character on first use and answers the cached copy afterwards. The reference points
// into the face's fixed array, so it stays valid while other glyphs load.
const Glyph& glyph(Face* f, uint8_t c) {
    Glyph& g = f->glyphs[c];
    if (g.loaded) return g;
    g.loaded = true;
    if (!f->face) {
        // Half the pixel size stands in for the advance, so layout still works without a font; w
        // and h stay 0 and the drawing loop skips the glyph.
        g.adv = f->ppem / 2;
        return g;
    }
    if (FT_Load_Char(f->face, codepoint(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return g;
    FT_GlyphSlot s = f->face->glyph;
    // Advances come in 1/64 pixel; adding 32 rounds to nearest, so 480 (7.5 pixels) becomes 512 >>
    // 6 = 8.
    g.adv = static_cast<int>((s->advance.x + 32) >> 6);
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.w = static_cast<int>(s->bitmap.width);
    g.h = static_cast<int>(s->bitmap.rows);
    g.bits.assign(static_cast<size_t>(g.w) * g.h, 0);
    for (int y = 0; y < g.h; ++y) {
        // The slot belongs to the face and is overwritten by the next load, so its pixels are
        // copied out here. Rows are stepped by the bitmap's own pitch because they may be padded.
        const uint8_t* row = s->bitmap.buffer + static_cast<ptrdiff_t>(y) * s->bitmap.pitch;
        for (int x = 0; x < g.w; ++x) {
            // Monochrome rows hold eight pixels a byte, leftmost in the high bit: x = 10 reads
            // byte 1, shifted right by 5. Other modes are cut at half intensity.
            bool on = s->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1)
                                                                 : row[x] >= 128;
            g.bits[static_cast<size_t>(y) * g.w + x] = on ? 1 : 0;
        }
    }
    return g;
}

bool iequal(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop stops at the shorter string's end, so this is true only when both ended together;
    // "Courier" does not match "Courier New".
    return *a == *b;
}

struct Realized {
    Face* face;
    const LOGFONT* lf;
};

// The font file that serves a request: the mono face for fixed pitch, the
// condensed face for the classic screen faces, DejaVu Sans for the rest;
// a face that is not installed falls back to DejaVu Sans.
std::string font_file_for(const LOGFONT& lf) {
    bool bold = lf.lfWeight >= 600;
    // Pitch, family or name can each ask for the mono face, and this test wins over the classic
    // names when both hold.
    bool fixed = (lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN ||
                 iequal(lf.lfFaceName, "Courier") || iequal(lf.lfFaceName, "Courier New") ||
                 iequal(lf.lfFaceName, "Fixedsys") || iequal(lf.lfFaceName, "Terminal");
    // An empty name counts as classic, so a font created without a face name gets the condensed
    // file.
    bool classic = lf.lfFaceName[0] == '\0' || iequal(lf.lfFaceName, "MS Sans Serif") ||
                   iequal(lf.lfFaceName, "Helv") || iequal(lf.lfFaceName, "System");
    std::string plain = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::string file = fixed     ? (bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf")
                       : classic ? (bold ? "DejaVuSansCondensed-Bold.ttf" : "DejaVuSansCondensed.ttf")
                                 : plain;
    // The fallback keeps the weight: a missing condensed bold becomes DejaVuSans-Bold.ttf. That
    // name is returned unchecked, and open_face deals with its absence.
    return font_file(file) ? file : plain;
}

// Chooses the pixel size for a request. A negative height names the em size directly, a positive
// one the whole cell to fit, and zero means a cell of 16.
Face* face_for(const LOGFONT& lf) {
    std::string file = font_file_for(lf);
    int h = lf.lfHeight;
    int ppem;
    if (h < 0) {
        ppem = std::min(-h, 400);
    } else {
        // Starts from an estimate, then steps down while too tall and up while the next size still
        // fits. With the estimated metrics, a cell of 16 starts at 13 (height 15), passes 14 and
        // 15 (both 16) and stops there, since 16 would be 17 high. Each size tried stays in the
        // face cache.
        int cell = h == 0 ? 16 : std::min(h, 500);
        // The largest size whose cell (ascent + descent) fits the height asked.
        ppem = std::max(1, cell * 86 / 100);
        while (ppem > 1 && open_face(FontKey{file, ppem, ppem, false})->height > cell) --ppem;
        while (open_face(FontKey{file, ppem + 1, ppem + 1, false})->height <= cell) ++ppem;
    }
    int ppem_x = ppem;
    if (lf.lfWidth > 0) {
        Face* natural = open_face(FontKey{file, ppem, ppem, false});
        int ave = glyph(natural, 'x').adv;
        // Stretches the face so that 'x' comes near the width asked: at size 14 with an 'x' of 8,
        // a width of 4 gives 14 * 4 / 8 = 7. The height keeps ppem.
        if (ave > 0) ppem_x = std::clamp(ppem * std::min(lf.lfWidth, 400) / ave, 1, 800);
    }
    return open_face(FontKey{file, ppem, ppem_x, lf.lfItalic != 0});
}

Face* dc_face(DcObj* dc, const LOGFONT** lf_out = nullptr) {
    // A DC whose font handle does not resolve falls back to the system stock font, so callers need
    // no null check. The LOGFONT handed back points into the font object and is good only while
    // that object lives.
    FontObj* f = font_of(dc->st.font);
    if (!f) f = font_of(reinterpret_cast<HFONT>(stock(SYSTEM_FONT)));
    if (lf_out) *lf_out = &f->lf;
    return face_for(f->lf);
}

int text_width(Face* f, const char* s, int n, int extra) {
    int w = 0;
    // The extra spacing follows every character, the last one included, just as the pen moves in
    // draw_glyphs.
    for (int i = 0; i < n; ++i) w += glyph(f, static_cast<uint8_t>(s[i])).adv + extra;
    return w;
}

// Draws the glyphs of a string with their cell's top-left at surface (x, y),
// clipped to `clip`. `dx`: per-character advances, or null.
void draw_glyphs(DcObj* dc, Face* f, const LOGFONT* lf, int x, int y, const char* s, int n, const int* dx,
                 const Region& clip, uint8_t color) {
    Surface* surf = dc_surface(dc);
    RECT cb = clip.bbox();
    int pen = x;
    int base = y + f->ascent;
    for (int i = 0; i < n; ++i) {
        const Glyph& g = glyph(f, static_cast<uint8_t>(s[i]));
        int gx = pen + g.left, gy = base - g.top;
        // Glyphs without ink, such as the blank, and glyphs wholly outside the clip's bounding box
        // are skipped, but the pen still advances below.
        if (g.w > 0 && gx < cb.right && gx + g.w > cb.left && gy < cb.bottom && gy + g.h > cb.top) {
            RECT gr{gx, gy, gx + g.w, gy + g.h};
            for (const RECT& c : clip.rects()) {
                // Stopping here relies on the clip's rectangles being ordered by top edge; with
                // another order, parts of a glyph would be lost.
                if (c.top >= gr.bottom) break;
                int l = std::max(c.left, gr.left), t = std::max(c.top, gr.top);
                int r = std::min(c.right, gr.right), b = std::min(c.bottom, gr.bottom);
                for (int yy = t; yy < b; ++yy) {
                    // The limits were cut to both glyph and clip, so subtracting gy and gx always
                    // lands inside the bitmap.
                    const uint8_t* src = &g.bits[static_cast<size_t>(yy - gy) * g.w];
                    uint8_t* d = surf->row(yy);
                    for (int xx = l; xx < r; ++xx)
                        if (src[xx - gx]) d[xx] = color;
                }
            }
        }
        // Given advances replace the glyph's own advance and the DC's extra spacing together,
        // matching the width text_out sums.
        pen += dx ? dx[i] : g.adv + dc->st.char_extra;
    }
    int width = pen - x;
    if (lf && (lf->lfUnderline || lf->lfStrikeOut)) {
        // Line thickness grows with the size but is at least one pixel: sizes below 28 give 1, and
        // 28 gives 2.
        int th = std::max(1, f->ppem / 14);
        Region lines;
        if (lf->lfUnderline) lines.unite(Region(x, base + 1, x + width, base + 1 + th));
        if (lf->lfStrikeOut) {
            int sy = base - f->ascent / 3;
            lines.unite(Region(x, sy, x + width, sy + th));
        }
        // The lines are written straight to the surface below, so they must be cut to the clip
        // first.
        lines.intersect(clip);
        for (const RECT& r : lines.rects())
            for (int yy = r.top; yy < r.bottom; ++yy) std::memset(surf->row(yy) + r.left, color, r.right - r.left);
    }
    // Pixels were stored directly, so the change counter has to be raised here; one step covers
    // the whole string.
    if (surf->is_screen) screen_touched();
}

void make_stock_font(HFONT& out, int height, int weight, const char* face, BYTE pitch) {
    auto f = std::make_unique<FontObj>();
    f->stock = true;
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfCharSet = ANSI_CHARSET;
    f->lf.lfPitchAndFamily = pitch;
    std::snprintf(f->lf.lfFaceName, LF_FACESIZE, "%s", face);
    out = add<HFONT>(std::move(f));
}

// Writes text through the DC's alignment and background mode; answers the
// text's width. (x, y) are logical.
int text_out(DcObj* dc, int x, int y, UINT options, const RECT* rc, const char* s, int n, const int* dx) {
    // The order matters: the width comes first, since alignment needs it, then the position, the
    // rectangle fill, the text background and last the glyphs, so that ink lies on top.
    const LOGFONT* lf = nullptr;
    Face* f = dc_face(dc, &lf);
    int w = 0;
    if (dx)
        for (int i = 0; i < n; ++i) w += dx[i];
    else
        w = text_width(f, s, n, dc->st.char_extra);
    UINT align = dc->st.align;
    // With this flag the caller's coordinates are ignored and the DC's current position is used.
    if (align & TA_UPDATECP) {
        x = dc->st.cp.x;
        y = dc->st.cp.y;
    }
    int left = x;
    // TA_CENTER contains the TA_RIGHT bit, so the masked value is compared as a whole; testing
    // single bits would take centred text for right-aligned. TA_BASELINE and TA_BOTTOM overlap in
    // the same way below.
    switch (align & TA_CENTER) {
    case TA_CENTER: left = x - w / 2; break;
    case TA_RIGHT: left = x - w; break;
    default: break;
    }
    int top = y;
    switch (align & TA_BASELINE) {
    case TA_BASELINE: top = y - f->ascent; break;
    case TA_BOTTOM: top = y - f->height; break;
    default: break;
    }
    if (align & TA_UPDATECP) {
        // Moves the current position past the text: from 100 with a width of 30 it goes to 130 for
        // left alignment, to 70 for right, and stays at 100 for centred. Only x changes.
        int nx = (align & TA_CENTER) == TA_RIGHT ? x - w : ((align & TA_CENTER) == TA_CENTER ? x : x + w);
        dc->st.cp.x = nx;
    }
    POINT p = to_surface(dc, left, top);
    Region clip = dc_clip(dc);
    if (rc && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        POINT a = to_surface(dc, rc->left, rc->top), b = to_surface(dc, rc->right, rc->bottom);
        // Mapped corners are put in order, since the rectangle may arrive, or be mapped, with its
        // edges swapped.
        RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (options & ETO_OPAQUE) paint_region(dc, Region(r), solid_pattern(dc_color(dc, dc->st.bk)), 0xF0);
        if (options & ETO_CLIPPED) clip.intersect(Region(r));
    }
    if (dc->st.bk_mode == OPAQUE) {
        // The background covers just the text cell, cut to the clip that ETO_CLIPPED may have
        // narrowed above.
        Region cell(p.x, p.y, p.x + w, p.y + f->height);
        cell.intersect(clip);
        Surface* surf = dc_surface(dc);
        uint8_t bk = dc_color(dc, dc->st.bk);
        for (const RECT& r : cell.rects())
            for (int yy = r.top; yy < r.bottom; ++yy) std::memset(surf->row(yy) + r.left, bk, r.right - r.left);
    }
    if (n > 0) draw_glyphs(dc, f, lf, p.x, p.y, s, n, dx, clip, dc_color(dc, dc->st.text));
    return w;
}

int tab_next(int pos, int origin, int ntabs, const int* tabs, int def) {
    // The next tab stop after pos (positions relative to origin).
    int rel = pos - origin;
    // Default stops repeat every def units, and a position on a stop moves to the next one: with
    // def 64, both 64 and 70 go to 128. def must be above zero, which the callers ensure with
    // max(1, ...).
    if (ntabs <= 0 || !tabs) return origin + (rel / def + 1) * def;
    // A single stop is a repeating step, not one position; zero or less falls back to def.
    if (ntabs == 1) {
        int step = tabs[0] > 0 ? tabs[0] : def;
        return origin + (rel / step + 1) * step;
    }
    for (int i = 0; i < ntabs; ++i)
        if (tabs[i] > rel) return origin + tabs[i];
    // Past the last listed stop the position is unchanged, so the tab takes no room.
    return pos;
}

// Width of a string with tabs expanded (tab stops relative to x 0).
int tabbed_width(Face* f, const char* s, int n, int extra, int ntabs, const int* tabs, int def) {
    int pos = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] == '\t')
            pos = tab_next(pos, 0, ntabs, tabs, def);
        else
            pos += glyph(f, static_cast<uint8_t>(s[i])).adv + extra;
    }
    return pos;
}

}  // namespace

HFONT default_font_for_stock(int index) {
    static HFONT system{}, ansi_var{}, fixed{}, gui{};
    // The first call creates all four fonts, and later calls hand out the same handles. An index
    // without a case of its own gets the system font.
    if (!system) {
        make_stock_font(system, 16, FW_BOLD, "System", VARIABLE_PITCH | FF_SWISS);
        make_stock_font(ansi_var, 13, FW_NORMAL, "MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
        make_stock_font(fixed, 13, FW_NORMAL, "Courier", FIXED_PITCH | FF_MODERN);
        make_stock_font(gui, 13, FW_NORMAL, "MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
    }
    switch (index) {
    case ANSI_VAR_FONT: return ansi_var;
    case DEFAULT_GUI_FONT: return gui;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return fixed;
    default: return system;
    }
}

}  // namespace tkf::gdi

using namespace tkf::gdi;

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision, BYTE clip_precision,
                 BYTE quality, BYTE pitch_and_family, LPCSTR face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strike_out;
    lf.lfCharSet = charset;
    lf.lfOutPrecision = out_precision;
    lf.lfClipPrecision = clip_precision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitch_and_family;
    // Without a name the field stays empty; a long name is cut to fit with its terminator.
    if (face) std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return nullptr;
    auto f = std::make_unique<FontObj>();
    f->lf = *lf;
    // Names are read as C strings later, so the last byte is forced to zero in case the caller
    // filled the array.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    if (f->lf.lfWeight == FW_DONTCARE) f->lf.lfWeight = FW_NORMAL;
    return add<HFONT>(std::move(f));
}

// Nothing is loaded or recorded: any non-null name reports success, and the faces still come from
// the installed DejaVu files.
int AddFontResource(LPCSTR file) { return file ? 1 : 0; }
BOOL RemoveFontResource(LPCSTR file) { return file ? TRUE : FALSE; }

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DcObj* dc = dc_of(hdc);
    // Null text is accepted with a count of zero, which draws nothing and still succeeds.
    if (!dc || (!text && count > 0) || count < 0) return FALSE;
    text_out(dc, x, y, 0, nullptr, text, count, nullptr);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rc, LPCSTR text, UINT count, const int* dx) {
    DcObj* dc = dc_of(hdc);
    // The upper limit also keeps the unsigned count within int for the cast below.
    if (!dc || (!text && count > 0) || count > 0x100000) return FALSE;
    text_out(dc, x, y, options, rc, text, static_cast<int>(count), dx);
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    SIZE s{0, 0};
    if (!GetTextExtentPoint(hdc, text, count, &s)) return 0;
    // Width goes in the low 16 bits and height in the high 16: 300 by 16 gives 16 * 65536 + 300 =
    // 1048876. Zero means failure.
    return static_cast<DWORD>(MAKELONG(s.cx, s.cy));
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
    Face* f = dc_face(dc);
    size->cx = text_width(f, text, count, dc->st.char_extra);
    // The height is that of the font's cell, so even an empty string measures one line high.
    size->cy = f->height;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint(hdc, text, count, size);
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !tm) return FALSE;
    const LOGFONT* lf = nullptr;
    Face* f = dc_face(dc, &lf);
    // The widest advance needs all the glyphs from 32 to 255, so the result is kept on the face
    // for later calls.
    if (!f->ave) {
        f->ave = glyph(f, 'x').adv;
        for (int c = 32; c < 256; ++c) f->maxw = std::max(f->maxw, glyph(f, static_cast<uint8_t>(c)).adv);
    }
    *tm = TEXTMETRIC{};
    tm->tmHeight = f->height;
    tm->tmAscent = f->ascent;
    tm->tmDescent = f->descent;
    tm->tmInternalLeading = std::max(0, f->height - f->ppem);
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = f->ave;
    tm->tmMaxCharWidth = f->maxw;
    tm->tmWeight = lf->lfWeight ? lf->lfWeight : FW_NORMAL;
    tm->tmItalic = lf->lfItalic;
    tm->tmUnderlined = lf->lfUnderline;
    tm->tmStruckOut = lf->lfStrikeOut;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    // In the metrics, the low bit set means variable pitch, the reverse of what its name suggests,
    // so a fixed request gives 0. A request without a family reports FF_SWISS.
    tm->tmPitchAndFamily = static_cast<BYTE>(((lf->lfPitchAndFamily & 3) == FIXED_PITCH ? 0 : 1) |
                                             (lf->lfPitchAndFamily & 0xF0 ? lf->lfPitchAndFamily & 0xF0 : FF_SWISS));
    tm->tmCharSet = lf->lfCharSet;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

int GetTextFace(HDC hdc, int count, LPSTR face) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return 0;
    const LOGFONT* lf = nullptr;
    dc_face(dc, &lf);
    const char* name = lf->lfFaceName[0] ? lf->lfFaceName : "System";
    int n = static_cast<int>(std::strlen(name));
    // Without a buffer the answer is the size needed, terminator included: 7 for "System". With
    // one it is the characters copied, without the terminator: a count of 5 stores "Syst" and
    // gives 4.
    if (!face || count <= 0) return n + 1;
    int c = std::min(n, count - 1);
    std::memcpy(face, name, c);
    face[c] = 0;
    return c;
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths) {
    DcObj* dc = dc_of(hdc);
    // The limit of 255 keeps the cast to a byte from wrapping. The caller's array needs last -
    // first + 1 entries.
    if (!dc || !widths || first > last || last > 255) return FALSE;
    Face* f = dc_face(dc);
    for (UINT c = first; c <= last; ++c) widths[c - first] = glyph(f, static_cast<uint8_t>(c)).adv;
    return TRUE;
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int ntabs, const int* tabs, int origin) {
    DcObj* dc = dc_of(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return 0;
    Face* f = dc_face(dc);
    int def = std::max(1, glyph(f, 'x').adv * 8);
    int pos = x;
    int start = 0;
    UINT saved_align = dc->st.align;
    // Each run is placed by its left edge at pos, so horizontal alignment and current-position
    // updates are switched off until the end; vertical alignment is kept.
    dc->st.align = saved_align & ~(TA_CENTER | TA_UPDATECP);
    // Runs one step past the text so that the piece after the last tab is drawn too.
    for (int i = 0; i <= count; ++i) {
        if (i == count || text[i] == '\t') {
            pos += text_out(dc, pos, y, 0, nullptr, text + start, i - start, nullptr);
            if (i < count) {
                int next = tab_next(pos, origin, ntabs, tabs, def);
                // text_out paints the background only under characters, so in opaque mode the gap
                // left by a tab is filled here.
                if (dc->st.bk_mode == OPAQUE && next > pos) {
                    RECT r{pos, y, next, y + f->height};
                    POINT a = to_surface(dc, r.left, r.top), b = to_surface(dc, r.right, r.bottom);
                    paint_region(dc, Region(a.x, a.y, b.x, b.y), solid_pattern(dc_color(dc, dc->st.bk)), 0xF0);
                }
                pos = next;
            }
            start = i + 1;
        }
    }
    dc->st.align = saved_align;
    return MAKELONG(pos - x, f->height);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int ntabs, const int* tabs) {
    DcObj* dc = dc_of(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return 0;
    Face* f = dc_face(dc);
    int def = std::max(1, glyph(f, 'x').adv * 8);
    // Stops count from 0 here, as no drawing origin is given; the default stop is eight 'x'
    // widths, as in TabbedTextOut.
    return static_cast<DWORD>(MAKELONG(tabbed_width(f, text, count, dc->st.char_extra, ntabs, tabs, def), f->height));
}

// ---- DrawText --------------------------------------------------------------------------------------
namespace {

struct Line {
    std::string text;
    int underline = -1;  // index in text of the character the '&' marks
};

// Strips '&' prefixes: "&&" is a literal '&', "&x" underlines x.
Line strip_prefix(const std::string& s, bool prefix) {
    Line l;
    if (!prefix) {
        l.text = s;
        return l;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            // The index is taken before the character is appended, so "Sa&ve" gives "Save" with
            // index 2. With several marks the last one wins.
            if (s[i] != '&') l.underline = static_cast<int>(l.text.size());
        } else if (s[i] == '&') {
            // A lone '&' at the very end marks nothing and is dropped.
            continue;
        }
        l.text += s[i];
    }
    return l;
}

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT format) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rc || !text) return 0;
    size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    // A given count is an upper bound: the text also ends at an earlier zero byte.
    if (count >= 0) n = strnlen(text, n);
    const LOGFONT* lf = nullptr;
    Face* f = dc_face(dc, &lf);
    int extra = dc->st.char_extra;
    // With DT_TABSTOP, bits 8 to 15 of the format hold the tab width in characters, and 0 is
    // raised to 1. For an 'x' of 7, a value of 4 gives stops every 28 pixels; without the flag
    // they come every 56.
    int tabw = std::max(1, glyph(f, 'x').adv * ((format & DT_TABSTOP) ? static_cast<int>(std::max(1u, (format >> 8) & 0xFFu)) : 8));
    int ntabs = 1;
    const int* tabs = &tabw;
    bool expand = (format & DT_EXPANDTABS) != 0;
    bool prefix = !(format & DT_NOPREFIX);
    int line_h = f->height + ((format & DT_EXTERNALLEADING) ? 0 : 0);
    int width = rc->right - rc->left;
    auto measure = [&](const std::string& s) {
        // Prefix marks are stripped before measuring, since they take no room when drawn.
        std::string vis = strip_prefix(s, prefix).text;
        if (expand) return tabbed_width(f, vis.data(), static_cast<int>(vis.size()), extra, ntabs, tabs, tabw);
        return text_width(f, vis.data(), static_cast<int>(vis.size()), extra);
    };

    // Paragraphs, then lines.
    std::vector<std::string> paras;
    std::string all(text, n);
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : all)
            if (c != '\r' && c != '\n') one += c;
        paras.push_back(one);
    } else {
        std::string cur;
        for (size_t i = 0; i < all.size(); ++i) {
            char c = all[i];
            if (c == '\r' || c == '\n') {
                paras.push_back(cur);
                cur.clear();
                // A CR and LF pair is one break, so the LF is skipped.
                if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
            } else {
                cur += c;
            }
        }
        // The last piece is added even when empty, so empty text still counts as one line, and a
        // trailing break adds an empty one.
        paras.push_back(cur);
    }
    std::vector<std::string> lines;
    for (const std::string& p : paras) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE) || measure(p) <= width) {
            lines.push_back(p);
            continue;
        }
        // Break at the last blank that keeps the line inside the rectangle; a
        // word wider than the rectangle stands on a line of its own.
        size_t pos = 0;
        // Grows the line word by word while it fits. At 7 pixels a character and a width of 60,
        // "one two three" breaks after "one two" (49), as the whole takes 91. Blanks at the break
        // are then skipped, which also moves pos on when the piece before it was empty.
        while (pos < p.size()) {
            size_t best = std::string::npos;
            size_t i = pos;
            for (;;) {
                size_t sp = p.find(' ', i);
                size_t end = sp == std::string::npos ? p.size() : sp;
                if (measure(p.substr(pos, end - pos)) <= width) {
                    best = end;
                    if (end == p.size()) break;
                    i = end + 1;
                } else {
                    if (best == std::string::npos) best = end;
                    break;
                }
            }
            lines.push_back(p.substr(pos, best - pos));
            pos = best;
            while (pos < p.size() && p[pos] == ' ') ++pos;
        }
    }
    int total = static_cast<int>(lines.size()) * line_h;
    // Nothing is drawn: the rectangle is resized to the widest line and the total height, after
    // wrapping to the width it came with.
    if (format & DT_CALCRECT) {
        int maxw = 0;
        for (const auto& l : lines) maxw = std::max(maxw, measure(l));
        rc->right = rc->left + maxw;
        rc->bottom = rc->top + total;
        return total;
    }
    int y = rc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rc->top + ((rc->bottom - rc->top) - line_h) / 2;
        else if (format & DT_BOTTOM)
            y = rc->bottom - line_h;
    }
    // Clip to the rectangle unless DT_NOCLIP.
    bool had_clip = dc->st.has_clip;
    // The clip is narrowed for the drawing only; both clip fields are saved so they can be put
    // back at the end.
    Region old_clip = dc->st.clip;
    if (!(format & DT_NOCLIP)) IntersectClipRect(hdc, rc->left, rc->top, rc->right, rc->bottom);
    UINT saved_align = dc->st.align;
    // Lines are placed by their top-left corner here, so the DC's own alignment must not shift
    // them again.
    dc->st.align = 0;
    for (const auto& raw : lines) {
        Line l = strip_prefix(raw, prefix);
        int lw = measure(raw);
        int x = rc->left;
        if (format & DT_CENTER)
            x = rc->left + (width - lw) / 2;
        else if (format & DT_RIGHT)
            x = rc->right - lw;
        if (expand) {
            // Passing x as the tab origin makes stops count from the line's left edge, which is
            // how measure counted them.
            TabbedTextOut(hdc, x, y, l.text.data(), static_cast<int>(l.text.size()), ntabs, tabs, x);
        } else {
            text_out(dc, x, y, 0, nullptr, l.text.data(), static_cast<int>(l.text.size()), nullptr);
        }
        if (l.underline >= 0 && l.underline < static_cast<int>(l.text.size())) {
            // The underline starts after the width of the characters before the marked one, with
            // tabs expanded the same way as for the drawn line.
            int ux = x + (expand ? tabbed_width(f, l.text.data(), l.underline, extra, ntabs, tabs, tabw)
                                 : text_width(f, l.text.data(), l.underline, extra));
            int uw = glyph(f, static_cast<uint8_t>(l.text[l.underline])).adv;
            POINT a = to_surface(dc, ux, y + f->ascent + 1);
            paint_region(dc, Region(a.x, a.y, a.x + uw, a.y + 1), solid_pattern(dc_color(dc, dc->st.text)), 0xF0);
        }
        y += line_h;
    }
    dc->st.align = saved_align;
    dc->st.has_clip = had_clip;
    dc->st.clip = old_clip;
    // Has to follow the two assignments above, which write the clip fields directly.
    invalidate_clip(dc);
    (void)lf;
    return total;
}

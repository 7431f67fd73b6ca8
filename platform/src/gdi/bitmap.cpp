// Device-dependent bitmaps (8-bit system indexes or monochrome), DIBs and
// their conversions, bitmap resources.
//
// Every size, offset and colour count that comes from a caller or a file is
// checked before use: widths and heights are bounded (kMaxBitmapSide,
// kMaxBitmapPixels) so row and image sizes never overflow, colour counts are
// bounded by the bit depth, and a packed DIB whose bits would run past its
// block is refused.
#include <algorithm>
#include <climits>
#include <cstring>

#include "gdi/blit.h"
#include "gdi/dibparse.h"
#include "gdi/gdi_private.h"
#include "kernel/internal.h"

namespace tkf::gdi {

namespace {

// Creates bitmaps and moves pixels between them, DIBs and DCs. A Surface holds one byte per pixel,
// a system colour index or 0 and 0xFF for monochrome, while the bit calls use packed rows padded
// to 16 bits: a monochrome width of 17 takes 4 bytes. DIB input has its colours mapped by
// table_lut or, above 8 bits, by true_colour_lut, and decode_row then writes the pixels. SetDIBits
// writes them straight into a bitmap, while draw_dib decodes into a buffer and blits that.
// LoadBitmap goes through CreateDIBitmap, which in turn uses SetDIBits.
int ddb_row_bytes(const Surface& s) { return s.mono ? ((s.w + 15) / 16) * 2 : ((s.w + 1) / 2) * 2; }

// A zero width or height gives a 1 by 1 monochrome bitmap whatever was asked. Callers reject
// negative sizes; null means that no surface could be made.
HBITMAP new_bitmap(int w, int h, bool mono) {
    if (w == 0 || h == 0) {
        w = h = 1;
        mono = true;
    }
    auto surf = make_surface(w, h, mono);
    if (!surf) return nullptr;
    auto b = std::make_unique<BitmapObj>();
    b->surf = std::move(surf);
    return add<HBITMAP>(std::move(b));
}

// Fills the bitmap from packed rows and stops when count runs out, leaving later pixels as they
// were. With 4-byte rows and a count of 6, the second row gets 2 bytes.
void set_bits(Surface& s, const uint8_t* bits, size_t count) {
    int rb = ddb_row_bytes(s);
    for (int y = 0; y < s.h; ++y) {
        size_t off = static_cast<size_t>(y) * rb;
        if (off >= count) break;
        const uint8_t* src = bits + off;
        size_t avail = std::min<size_t>(rb, count - off);
        uint8_t* d = s.row(y);
        if (s.mono) {
            // The highest bit is the leftmost pixel: a source byte of 0xA0 begins FF 00 FF 00.
            for (int x = 0; x < s.w && static_cast<size_t>(x / 8) < avail; ++x)
                d[x] = ((src[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFF : 0x00;
        } else {
            std::memcpy(d, src, std::min<size_t>(s.w, avail));
        }
    }
}

// Packs rows the way set_bits reads them and returns the bytes written. The last row may be cut
// short by count.
size_t get_bits(const Surface& s, uint8_t* bits, size_t count) {
    int rb = ddb_row_bytes(s);
    size_t total = std::min<size_t>(count, static_cast<size_t>(rb) * s.h);
    std::vector<uint8_t> row(rb);
    size_t done = 0;
    for (int y = 0; y < s.h && done < total; ++y) {
        // Clearing the row for each pass keeps padding at zero and drops the bits of the row
        // before, which the monochrome branch would otherwise OR into.
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* src = s.row(y);
        if (s.mono) {
            for (int x = 0; x < s.w; ++x)
                if (src[x]) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        } else {
            std::memcpy(row.data(), src, s.w);
        }
        size_t n = std::min<size_t>(rb, total - done);
        std::memcpy(bits + done, row.data(), n);
        done += n;
    }
    return done;
}

// True only for a memory DC with a monochrome surface; a null DC counts as colour.
bool dc_is_mono(DcObj* dc) {
    Surface* s = dc ? dc_surface(dc) : nullptr;
    return dc && dc->type == DcType::Memory && s && s->mono;
}

// System index (or mono value) for each colour-table entry, for drawing on dc.
std::array<uint8_t, 256> table_lut(const Dib& dib, UINT usage, DcObj* dc, bool mono) {
    std::array<uint8_t, 256> lut{};
    PaletteObj* pal = dc ? dc_palette(dc) : nullptr;
    for (int i = 0; i < dib.colors && i < 256; ++i) {
        // With DIB_PAL_COLORS the table holds 16-bit indexes into the DC's palette instead of
        // colours. An index past the palette's end becomes black on a monochrome target and 0 on a
        // colour one.
        if (usage == DIB_PAL_COLORS && !dib.core) {
            WORD idx;
            std::memcpy(&idx, dib.table + i * 2, 2);
            if (mono) {
                Rgb c = pal && idx < pal->entries.size()
                            ? Rgb{pal->entries[idx].peRed, pal->entries[idx].peGreen, pal->entries[idx].peBlue}
                            : Rgb{0, 0, 0};
                lut[i] = (c.r * 30 + c.g * 59 + c.b * 11) >= 12800 ? 0xFF : 0x00;
            } else {
                lut[i] = pal && idx < pal->map.size() ? pal->map[idx] : 0;
            }
            continue;
        }
        // Core headers have 3-byte entries and the others 4-byte ones, both with blue first.
        const uint8_t* e = dib.table + i * (dib.core ? 3 : 4);
        Rgb c{e[2], e[1], e[0]};
        // The weights add up to 100, so 12800 is a brightness of 128. Pure green scores 15045 and
        // turns white, pure red scores 7650 and turns black.
        if (mono)
            lut[i] = (c.r * 30 + c.g * 59 + c.b * 11) >= 12800 ? 0xFF : 0x00;
        else if (pal && !pal->entries.empty())
            lut[i] = pal->map[nearest_in(pal, c)];
        else
            lut[i] = nearest_static(c);
    }
    return lut;
}

// Nearest-colour table over 15-bit colours for true-colour DIBs, kept for the
// last palette it was built for.
struct TrueColourLut {
    std::vector<PALETTEENTRY> entries;
    std::vector<uint8_t> map;
    bool mono = false;
    std::vector<uint8_t> lut;
};

// Returns a reference to the one cached table. A later call with another palette or mono flag
// overwrites its contents, so finish with one table before asking for the next.
const std::vector<uint8_t>& true_colour_lut(DcObj* dc, bool mono) {
    static TrueColourLut cache;
    PaletteObj* pal = dc ? dc_palette(dc) : nullptr;
    std::vector<PALETTEENTRY> entries = pal ? pal->entries : std::vector<PALETTEENTRY>{};
    std::vector<uint8_t> map = pal ? pal->map : std::vector<uint8_t>{};
    // The table depends on the palette's colours and on their mapping to system indexes, so both
    // have to match. The sizes are compared before memcmp reads the entries.
    bool same = !cache.lut.empty() && cache.mono == mono && cache.map == map &&
                cache.entries.size() == entries.size() &&
                std::memcmp(cache.entries.data(), entries.data(), entries.size() * sizeof(PALETTEENTRY)) == 0;
    if (same) return cache.lut;
    cache.entries = entries;
    cache.map = map;
    cache.mono = mono;
    cache.lut.assign(32768, 0);
    for (int v = 0; v < 32768; ++v) {
        // Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. Repeating the top bits
        // below widens 5 bits to the full 8-bit range: 31 becomes 255 and 16 becomes 132.
        int r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
        Rgb c{static_cast<uint8_t>((r5 << 3) | (r5 >> 2)), static_cast<uint8_t>((g5 << 3) | (g5 >> 2)),
              static_cast<uint8_t>((b5 << 3) | (b5 >> 2))};
        if (mono)
            cache.lut[v] = (c.r * 30 + c.g * 59 + c.b * 11) >= 12800 ? 0xFF : 0x00;
        else if (pal && !pal->entries.empty())
            cache.lut[v] = pal->map[nearest_in(pal, c)];
        else
            cache.lut[v] = nearest_static(c);
    }
    return cache.lut;
}

// The DIB's pixels as device pixels for rows [r0, r1) counted from the top,
// given the scan lines [first_scan, first_scan + scans) that `bits` holds.
// Rows outside the scan band stay unset (`present` tells).
struct Decoded {
    std::vector<uint8_t> px;
    int r0 = 0, r1 = 0;
};

// In a bottom-up DIB of height 10, row 0 is scan 9 and row 9 is scan 0.
int row_to_scan(const Dib& dib, int row) { return dib.top_down ? row : dib.h - 1 - row; }

void decode(const Dib& dib, const uint8_t* bits, UINT usage, DcObj* dc, bool mono, int r0, int r1,
            int first_scan, int scans, Decoded& out) {
    auto lut = table_lut(dib, usage, dc, mono);
    const uint8_t* tc = dib.bpp > 8 ? true_colour_lut(dc, mono).data() : nullptr;
    out.r0 = r0;
    out.r1 = r1;
    out.px.assign(static_cast<size_t>(std::max(0, r1 - r0)) * dib.w, 0);
    for (int row = r0; row < r1; ++row) {
        int scan = row_to_scan(dib, row);
        if (scan < first_scan || scan >= first_scan + scans) continue;
        // bits begins at first_scan and not at scan 0: with first_scan 20, scan 23 lies three
        // strides in.
        const uint8_t* src = bits + static_cast<size_t>(scan - first_scan) * dib.stride;
        decode_row(dib, src, &out.px[static_cast<size_t>(row - r0) * dib.w], 0, dib.w, lut, tc);
    }
}

// Encodes a bitmap row into a DIB scan line of the asked depth.
const Rgb kVga16[16] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                        {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                        {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                        {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

}  // namespace

// Draws DIB pixels on a DC: the core of StretchDIBits and SetDIBitsToDevice.
// (sx, sy, sw, sh) is in DIB coordinates: y measured from the bottom row of a
// bottom-up DIB, from the top row of a top-down one.
static int draw_dib(DcObj* d, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                    const void* bits, const BITMAPINFO* info, UINT usage, uint8_t rop, bool stretch,
                    int first_scan, int scans) {
    Dib dib;
    if (!bits || !parse_dib(info, SIZE_MAX, usage, dib)) return 0;
    if (sw == 0 || sh == 0 || w == 0 || h == 0) return 0;
    // Source rectangle in rows from the top.
    int sx0 = std::min(sx, sx + sw), sx1 = std::max(sx, sx + sw);
    int ys0 = std::min(sy, sy + sh), ys1 = std::max(sy, sy + sh);
    // Turns the rectangle into rows from the top. For a bottom-up DIB of height 10, sy 2 and sh 3
    // cover rows 5 up to but not including 8.
    int top = dib.top_down ? ys0 : dib.h - ys1;
    int bottom = dib.top_down ? ys1 : dib.h - ys0;
    int r0 = std::max(0, top), r1 = std::min(dib.h, bottom);
    int c0 = std::max(0, sx0), c1 = std::min(dib.w, sx1);
    if (r0 >= r1 || c0 >= c1) return 0;
    if (scans <= 0) return 0;
    // Only rows the scan band holds can be read.
    int band_top = dib.top_down ? first_scan : dib.h - (first_scan + scans);
    // The band is flipped the same way: at height 10, first_scan 2 with 4 scans covers rows 4 to
    // 7.
    int band_bottom = dib.top_down ? first_scan + scans : dib.h - first_scan;
    r0 = std::max(r0, band_top);
    r1 = std::min(r1, band_bottom);
    if (r0 >= r1) return 0;
    Surface* ds = dc_surface(d);
    Decoded dec;
    decode(dib, static_cast<const uint8_t*>(bits), usage, d, ds->mono, r0, r1, first_scan, scans, dec);
    Source src;
    src.base = dec.px.data();
    src.pitch = dib.w;
    src.ox = 0;
    // The decoded buffer starts at row r0, so this origin lets blit go on using whole-DIB row
    // numbers. The bounds limit it to the rows and columns that were decoded.
    src.oy = r0;
    src.bounds = RECT{c0, r0, c1, r1};
    // Source in rows from the top. A bottom-up DIB measures its rectangle
    // upwards from the bottom row; a negative height mirrors either way.
    int src_top = dib.top_down ? sy : dib.h - sy - sh;
    // Keeps its sign for mirroring. In a bottom-up DIB of height 10, sy 5 with sh -3 starts at row
    // 8 and runs upwards.
    int ssh = sh;
    if (!stretch) {
        sw = w;
        ssh = h;
    }
    blit(d, x, y, w, h, &src, sx, src_top, sw, ssh, rop, true, nullptr);
    // Reports the scan lines supplied, not the rows left after clipping.
    return scans;
}

}  // namespace tkf::gdi

using namespace tkf::gdi;

HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
    if (w < 0 || h < 0) return nullptr;
    // Only the product of planes and bits counts. Depth 1 makes a monochrome bitmap and the other
    // accepted depths an 8-bit one; initial bits are copied just for depths 1 and 8, whose layout
    // set_bits can read.
    UINT depth = planes * bpp;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return nullptr;
    HBITMAP hb = new_bitmap(w, h, depth == 1);
    if (hb && bits && (depth == 1 || depth == 8)) {
        Surface& s = *bitmap_of(hb)->surf;
        set_bits(s, static_cast<const uint8_t*>(bits), static_cast<size_t>(ddb_row_bytes(s)) * s.h);
    }
    return hb;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
    if (!bm) return nullptr;
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h) {
    DcObj* dc = dc_of(hdc);
    // A null DC is allowed, but a handle that resolves to no DC fails.
    if ((hdc && !dc) || w < 0 || h < 0) return nullptr;
    return new_bitmap(w, h, dc && dc_is_mono(dc));  // no DC: like the screen
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int w, int h) { return CreateCompatibleBitmap(hdc, w, h); }

LONG GetBitmapBits(HBITMAP hb, LONG count, LPVOID bits) {
    BitmapObj* b = bitmap_of(hb);
    if (!b || count <= 0 || !bits) return 0;
    return static_cast<LONG>(get_bits(*b->surf, static_cast<uint8_t*>(bits), static_cast<size_t>(count)));
}

LONG SetBitmapBits(HBITMAP hb, DWORD count, const void* bits) {
    BitmapObj* b = bitmap_of(hb);
    if (!b || b->stock || !bits) return 0;
    Surface& s = *b->surf;
    // Limits the count to the bitmap's own size; the result is the number of bytes used, even if
    // the caller offered more. Stock bitmaps are refused above.
    size_t total = std::min<size_t>(count, static_cast<size_t>(ddb_row_bytes(s)) * s.h);
    set_bits(s, static_cast<const uint8_t*>(bits), total);
    return static_cast<LONG>(total);
}

DWORD GetBitmapDimension(HBITMAP) { return 0; }

// header gives the size of the new bitmap, while info describes the layout of bits. The pixels are
// filled in only with CBM_INIT and both pointers present.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    DcObj* dc = dc_of(hdc);
    if (!header) return nullptr;
    Dib dib;
    if (!parse_dib(header, SIZE_MAX, DIB_RGB_COLORS, dib)) {
        // The header alone may be a fresh 40-byte one with a depth we only
        // check for size; a bad one fails.
        return nullptr;
    }
    bool mono = dc ? dc_is_mono(dc) : false;
    HBITMAP hb = new_bitmap(dib.w, dib.h, mono);
    if (!hb) return nullptr;
    if ((init & CBM_INIT) && bits && info) {
        // A result of 0 means nothing was converted, so the new bitmap is deleted here instead of
        // being returned unfilled.
        if (!SetDIBits(hdc, hb, 0, dib.h, bits, info, usage)) {
            DeleteObject(hb);
            return nullptr;
        }
    }
    return hb;
}

int SetDIBits(HDC hdc, HBITMAP hb, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    BitmapObj* b = bitmap_of(hb);
    DcObj* dc = dc_of(hdc);
    Dib dib;
    if (!b || b->stock || !bits || !parse_dib(info, SIZE_MAX, usage, dib)) return 0;
    Surface& s = *b->surf;
    // This has to come before the subtraction below, which is unsigned and would wrap for a start
    // past the height.
    if (start >= static_cast<UINT>(dib.h)) return 0;
    int scans = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(dib.h) - start));
    auto lut = table_lut(dib, usage, dc, s.mono);
    const uint8_t* tc = dib.bpp > 8 ? true_colour_lut(dc, s.mono).data() : nullptr;
    // Nothing is scaled: extra columns on either side are left out, and a wider bitmap keeps its
    // old pixels there.
    int n = std::min(dib.w, s.w);
    for (int k = 0; k < scans; ++k) {
        int scan = static_cast<int>(start) + k;
        int row = row_to_scan(dib, scan);  // the mapping is its own inverse
        // Rows are aligned at the top. A bottom-up DIB of height 10 put into a bitmap of height 8
        // loses scans 0 and 1, which are rows 9 and 8, yet they still count in the result.
        if (row >= s.h) continue;
        decode_row(dib, static_cast<const uint8_t*>(bits) + static_cast<size_t>(k) * dib.stride, s.row(row),
                   0, n, lut, tc);
    }
    return scans;
}

int GetDIBits(HDC hdc, HBITMAP hb, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
    BitmapObj* b = bitmap_of(hb);
    DcObj* dc = dc_of(hdc);
    if (!b || !info) return 0;
    Surface& s = *b->surf;
    BITMAPINFOHEADER& bh = info->bmiHeader;
    if (bh.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    if (bh.biBitCount == 0 || !bits) {
        // Fill in the header (and, when a depth was asked, the colour table).
        bool header_only = bh.biBitCount == 0;
        // A bit count of 0 asks only for a description: the header is filled in and the colour
        // table is left alone.
        if (header_only) {
            bh.biWidth = s.w;
            bh.biHeight = s.h;
            bh.biPlanes = 1;
            bh.biBitCount = s.mono ? 1 : 8;
            bh.biCompression = BI_RGB;
            bh.biSizeImage = static_cast<DWORD>(((static_cast<size_t>(s.w) * bh.biBitCount + 31) / 32) * 4 * s.h);
            bh.biClrUsed = 0;
            bh.biClrImportant = 0;
            return s.h;
        }
    }
    int bpp = bh.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return 0;
    if (bh.biCompression != BI_RGB) return 0;
    // The sign has to be read before biHeight is overwritten, since it chooses the row order of
    // the output.
    bool top_down = bh.biHeight < 0;
    bh.biWidth = s.w;
    bh.biHeight = top_down ? -s.h : s.h;
    bh.biPlanes = 1;
    // DIB rows are padded to 32 bits: 10 pixels at 8 bits give (80 + 31) / 32 * 4 = 12 bytes.
    size_t stride = ((static_cast<size_t>(s.w) * bpp + 31) / 32) * 4;
    bh.biSizeImage = static_cast<DWORD>(stride * s.h);
    int colors = bpp <= 8 ? (1 << bpp) : 0;
    bh.biClrUsed = 0;
    // Colour table.
    const auto& sp = system_palette();
    std::vector<Rgb> table(colors);
    if (bpp == 1) {
        table[0] = Rgb{0, 0, 0};
        table[1] = Rgb{255, 255, 255};
    } else if (bpp == 4) {
        std::copy(std::begin(kVga16), std::end(kVga16), table.begin());
    } else if (bpp == 8) {
        for (int i = 0; i < 256; ++i) table[i] = sp[i];
    }
    PaletteObj* pal = dc ? dc_palette(dc) : nullptr;
    for (int i = 0; i < colors; ++i) {
        if (usage == DIB_PAL_COLORS) {
            WORD idx = 0;
            if (pal) {
                idx = nearest_in(pal, table[i]);
                // Pixels at 8 bits are written as system indexes, so the table entry for i should
                // name a palette entry that maps to exactly i. The nearest colour is the fallback
                // when there is none.
                for (size_t k = 0; k < pal->map.size(); ++k)
                    if (bpp == 8 && pal->map[k] == i) {
                        idx = static_cast<WORD>(k);
                        break;
                    }
            }
            // Packs the indexes as consecutive 16-bit values, two in the space of each RGBQUAD.
            std::memcpy(reinterpret_cast<uint8_t*>(info->bmiColors) + i * 2, &idx, 2);
        } else {
            info->bmiColors[i] = RGBQUAD{table[i].b, table[i].g, table[i].r, 0};
        }
    }
    // Without a buffer the call ends here, with the header and colour table filled in.
    if (!bits) return s.h;
    if (start >= static_cast<UINT>(s.h)) return 0;
    int scans = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(s.h) - start));
    // Per system index: its 4-bit and 1-bit codes.
    std::array<uint8_t, 256> code4{}, code1{};
    // Works out the reduced codes once per pixel value, so the loop over pixels needs only a
    // lookup. Equal distances keep the lower colour number because the comparison is strict.
    for (int i = 0; i < 256; ++i) {
        Rgb c = s.mono ? (i ? Rgb{255, 255, 255} : Rgb{0, 0, 0}) : sp[i];
        int best = 0, bd = INT_MAX;
        for (int k = 0; k < 16; ++k) {
            int dr = c.r - kVga16[k].r, dg = c.g - kVga16[k].g, db = c.b - kVga16[k].b;
            int d = dr * dr + dg * dg + db * db;
            if (d < bd) {
                bd = d;
                best = k;
            }
        }
        code4[i] = static_cast<uint8_t>(best);
        code1[i] = (c.r * 30 + c.g * 59 + c.b * 11) >= 12800 ? 1 : 0;
    }
    auto* out = static_cast<uint8_t*>(bits);
    for (int k = 0; k < scans; ++k) {
        int scan = static_cast<int>(start) + k;
        int row = top_down ? scan : s.h - 1 - scan;
        const uint8_t* src = s.row(row);
        uint8_t* dst = out + static_cast<size_t>(k) * stride;
        // The 1-bit and 4-bit cases OR into the row, so it has to start at zero; this also clears
        // the padding.
        std::memset(dst, 0, stride);
        for (int x = 0; x < s.w; ++x) {
            uint8_t v = src[x];
            switch (bpp) {
            case 1:
                if (code1[v]) dst[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
                break;
            // Two pixels share a byte, the even one in the high half: codes 3 and 10 give 0x3A.
            case 4: dst[x >> 1] |= static_cast<uint8_t>((x & 1) ? code4[v] : code4[v] << 4); break;
            case 8: dst[x] = s.mono ? (v ? 255 : 0) : v; break;
            default: {
                Rgb c = s.mono ? (v ? Rgb{255, 255, 255} : Rgb{0, 0, 0}) : sp[v];
                uint8_t* p = dst + static_cast<size_t>(x) * (bpp / 8);
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
                if (bpp == 32) p[3] = 0;
                break;
            }
            }
        }
    }
    return scans;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, int w, int h, int sx, int sy, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
    DcObj* d = dc_of(hdc);
    if (!d || w <= 0 || h <= 0) return 0;
    // These limits let both values fit an int and keep first_scan + scans in draw_dib from
    // overflowing.
    if (lines > static_cast<UINT>(kMaxBitmapSide) || start > static_cast<UINT>(kMaxBitmapSide)) return 0;
    // 0xCC is the operation byte of SRCCOPY, the same byte that StretchDIBits takes from bits 16
    // to 23 of its rop.
    return draw_dib(d, x, y, w, h, sx, sy, w, h, bits, info, usage, 0xCC, false, static_cast<int>(start),
                    static_cast<int>(lines));
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
    DcObj* d = dc_of(hdc);
    if (!d) return 0;
    Dib dib;
    // Parsed here as well because the height is needed as the scan count: the caller's bits hold
    // the whole image, from scan 0.
    if (!parse_dib(info, SIZE_MAX, usage, dib)) return 0;
    int r = draw_dib(d, x, y, w, h, sx, sy, sw, sh, bits, info, usage, static_cast<uint8_t>(rop >> 16), true, 0,
                     dib.h);
    return r ? std::abs(sh) : 0;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    std::span<const uint8_t> res = tkf::kernel::find_resource(instance, RT_BITMAP, name);
    if (!res.data() || res.empty()) return nullptr;
    Dib dib;
    if (!parse_packed_dib(res.data(), res.size(), dib)) return nullptr;
    // The picture's colours go to the nearest colours the screen shows now
    // (the static ones and the foreground palette's).
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // A temporary palette of just the system colours in use, each mapped to its own index.
    // Selected into the screen DC, it makes table_lut and true_colour_lut choose among these
    // colours and return system indexes.
    auto in_use = std::make_unique<PaletteObj>();
    const auto& sp = system_palette();
    for (int i : system_indices_in_use()) {
        in_use->entries.push_back(PALETTEENTRY{sp[i].r, sp[i].g, sp[i].b, 0});
        in_use->map.push_back(static_cast<uint8_t>(i));
    }
    HPALETTE tmp = add<HPALETTE>(std::move(in_use));
    HPALETTE old = SelectPalette(screen, tmp, TRUE);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(res.data());
    // The pixel data follows the header and colour table, header_bytes into the resource.
    HBITMAP hb = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, res.data() + dib.header_bytes, info,
                                DIB_RGB_COLORS);
    // The old palette goes back before the temporary one is deleted, so the DC does not keep a
    // deleted object selected.
    SelectPalette(screen, old, FALSE);
    DeleteObject(tmp);
    DeleteDC(screen);
    return hb;
}

// The raster-operation engine and the block transfers: BitBlt, StretchBlt,
// PatBlt, and the painting of regions and rectangles with a pattern.
//
// Every ternary raster operation is evaluated bit by bit on the pixel bytes
// (palette indexes, or 0x00/0xFF on monochrome surfaces), from its truth
// table: bit ((p << 2) | (s << 1) | d) of the operation's index byte is the
// result for pattern bit p, source bit s, destination bit d.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "gdi/blit.h"
#include "gdi/gdi_private.h"

namespace tkf::gdi {

namespace {

// 16 bytes at a time through the compiler's vector types (SSE2 on x86-64),
// two vectors an iteration, the tail byte by byte.
typedef uint8_t V __attribute__((vector_size(16)));

// Copying through memcpy makes the load valid at every address; rows start at arbitrary columns,
// so alignment to 16 bytes can't be assumed.
inline V loadv(const uint8_t* p) {
    V v;
    std::memcpy(&v, p, 16);
    return v;
}
inline void storev(uint8_t* p, V v) { std::memcpy(p, &v, 16); }
inline V splat(uint8_t b) {
    V v;
    std::memset(&v, b, 16);
    return v;
}

// A function of source and destination by its 4-bit truth table (bit
// (s << 1) | d), in its shortest form.
template <int F, class T>
inline T fn2(T s, T d) {
    // The casts to T below matter for the byte version: uint8_t operands are promoted to int, so
    // ~s would otherwise carry set high bits.
    constexpr int f = F & 15;
    // d ^ d yields zero for both a byte and a vector, so no separate constant is needed for each
    // type.
    if constexpr (f == 0x0) return T(d ^ d);
    else if constexpr (f == 0x1) return T(~(s | d));
    else if constexpr (f == 0x2) return T(~s & d);
    else if constexpr (f == 0x3) return T(~s);
    else if constexpr (f == 0x4) return T(s & ~d);
    else if constexpr (f == 0x5) return T(~d);
    else if constexpr (f == 0x6) return T(s ^ d);
    else if constexpr (f == 0x7) return T(~(s & d));
    else if constexpr (f == 0x8) return T(s & d);
    else if constexpr (f == 0x9) return T(~(s ^ d));
    else if constexpr (f == 0xA) return d;
    else if constexpr (f == 0xB) return T(~s | d);
    else if constexpr (f == 0xC) return s;
    else if constexpr (f == 0xD) return T(s | ~d);
    else if constexpr (f == 0xE) return T(s | d);
    else return T(~(d ^ d));
}

// The whole code: the pattern selects between its two halves (bits 4-7
// where the pattern bit is 1, bits 0-3 where it is 0).
template <int R, class T>
inline T f8(T p, T s, T d) {
    // 0xCC has hi = lo = 0xC, so the pattern drops out and the result is s. 0x5A has hi = 5 (~d)
    // and lo = 0xA (d), which are complements, so it becomes d ^ p. 0xB8 has hi = 0xB and lo = 8
    // and needs the general form.
    constexpr int hi = (R >> 4) & 15, lo = R & 15;
    if constexpr (hi == lo) {
        return fn2<hi, T>(s, d);
    } else if constexpr (hi == (~lo & 15)) {
        // Where p is 1 the XOR inverts the low half, which is exactly the high half; where p is 0
        // it leaves the low half alone.
        return T(fn2<lo, T>(s, d) ^ p);
    } else {
        T a = fn2<hi, T>(s, d), b = fn2<lo, T>(s, d);
        // A bitwise select without branches: p = 1 gives b ^ a ^ b = a, and p = 0 gives b.
        return T(b ^ ((a ^ b) & p));
    }
}

// Rows of n pixels, `dp` and `sp` bytes apart. Row k takes the pattern row
// pat[(k & 7) * 8] (8 pixels, the first at the row's first pixel,
// repeating), or the solid value pv when pat is null.
template <int R>
void rop_t(uint8_t* __restrict d, ptrdiff_t dp, const uint8_t* __restrict s, ptrdiff_t sp, const uint8_t* pat,
           uint8_t pv, size_t n, int rows) {
    // These are compile-time constants, so each instantiation loads only the operands its
    // operation reads. When use_s is false, s is never dereferenced.
    constexpr bool use_s = rop_uses_src(R), use_d = rop_uses_dst(R), use_p = rop_uses_pat(R);
    // A pattern repeats every 8 pixels: one vector holds it at every
    // multiple of 16.
    alignas(16) uint8_t pw[8][16];
    // Only the pattern rows that will be used are expanded. With fewer than 8 rows, row & 7 stays
    // below kinds, so no unfilled row of pw is read.
    int kinds = pat && use_p ? std::min(rows, 8) : 1;
    for (int k = 0; k < kinds; ++k)
        for (int x = 0; x < 16; ++x) pw[k][x] = pat && use_p ? pat[k * 8 + (x & 7)] : pv;
    // Stands in for operands the operation doesn't read; the truth table gives the same result
    // whatever their value.
    const V zero = splat(0);
    for (int row = 0; row < rows; ++row, d += dp, s += sp) {
        const uint8_t* pr = pw[kinds == 1 ? 0 : (row & 7)];
        const V p = loadv(pr);
        size_t i = 0;
        // i stays a multiple of 16, so the one pattern vector is in phase for both halves of the
        // iteration and for the 16-byte loop after it.
        for (; i + 32 <= n; i += 32) {
            V s0 = zero, s1 = zero, d0 = zero, d1 = zero;
            if constexpr (use_s) s0 = loadv(s + i), s1 = loadv(s + i + 16);
            if constexpr (use_d) d0 = loadv(d + i), d1 = loadv(d + i + 16);
            storev(d + i, f8<R, V>(p, s0, d0));
            storev(d + i + 16, f8<R, V>(p, s1, d1));
        }
        for (; i + 16 <= n; i += 16) {
            V s0 = zero, d0 = zero;
            if constexpr (use_s) s0 = loadv(s + i);
            if constexpr (use_d) d0 = loadv(d + i);
            storev(d + i, f8<R, V>(p, s0, d0));
        }
        // At most 15 pixels remain. i carries on from the vector loops, so pr[i & 15] keeps the
        // pattern phase.
        for (; i < n; ++i) {
            uint8_t ss = 0;
            if constexpr (use_s) ss = s[i];
            d[i] = f8<R, uint8_t>(pr[i & 15], ss, d[i]);
        }
    }
}

using BlockFn = void (*)(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, const uint8_t*, uint8_t, size_t, int);

template <size_t... I>
constexpr std::array<BlockFn, 256> make_table(std::index_sequence<I...>) {
    return {&rop_t<static_cast<int>(I)>...};
}
constexpr std::array<BlockFn, 256> kBlockFns = make_table(std::make_index_sequence<256>{});

}  // namespace

void rop_block(uint8_t* d, ptrdiff_t dpitch, const uint8_t* s, ptrdiff_t spitch, const uint8_t* pat, uint8_t pv,
               size_t n, int rows, uint8_t rop) {
    // This must come before the merging of rows below, which converts rows to size_t and would
    // turn a negative count into a huge one.
    if (n == 0 || rows <= 0) return;
    // Whatever the caller passed is discarded when the operation ignores it, so an irrelevant
    // source can't prevent the merging of rows.
    if (!rop_uses_src(rop)) s = nullptr, spitch = 0;
    // Rows that follow each other in memory, with one pattern: one run.
    if (rows > 1 && dpitch == static_cast<ptrdiff_t>(n) && (!s || spitch == dpitch) && (!pat || !rop_uses_pat(rop))) {
        // For example, 100 rows of 64 pixels at a pitch of 64 become one row of 6400, leaving one
        // tail at most instead of one for each row. A pattern brush rules this out because its
        // rows differ.
        n *= static_cast<size_t>(rows);
        rows = 1;
    }
    // Operations that are plain fills or copies skip the table. For 0x00 and 0xFF the operation
    // byte is also the byte to store, and 0xAA leaves the destination as it is.
    switch (rop) {
    case 0x00:
    case 0xFF:
        for (int r = 0; r < rows; ++r) std::memset(d + r * dpitch, rop, n);
        return;
    case 0xAA: return;
    case 0xCC:
        // memmove allows the source and destination of a row to overlap, which the __restrict
        // pointers of rop_t do not.
        for (int r = 0; r < rows; ++r) std::memmove(d + r * dpitch, s + r * spitch, n);
        return;
    case 0xF0:
        if (!pat) {
            for (int r = 0; r < rows; ++r) std::memset(d + r * dpitch, pv, n);
            return;
        }
        // A solid brush has been handled by now; a patterned one still has to go through the
        // table.
        break;
    default: break;
    }
    // Without a source, d is passed with a pitch of 0, so the row loop steps a valid pointer that
    // it never reads through.
    kBlockFns[rop](d, dpitch, s ? s : d, spitch, pat, pv, n, rows);
}

// With a single row the pitches are never applied, so 0 will do. pat8 needs only 8 pixels because
// just pattern row 0 is read.
void rop_row(uint8_t* d, const uint8_t* s, const uint8_t* pat8, uint8_t pv, size_t n, uint8_t rop) {
    rop_block(d, 0, s, 0, pat8, pv, n, 1, rop);
}

// Widens a two-operand code to a ternary one that ignores the source bit. A value outside 1 to 16
// is treated as R2_COPYPEN.
uint8_t rop3_of_rop2(int rop2) {
    if (rop2 < 1 || rop2 > 16) rop2 = R2_COPYPEN;
    unsigned t = static_cast<unsigned>(rop2 - 1);  // bit (p << 1 | d)
    uint8_t r = 0;
    for (int k = 0; k < 8; ++k) {
        int p = (k >> 2) & 1, d = k & 1;
        // R2_XORPEN is 7, so t = 6 with bits 1 and 2 set: p and d differ. That sets k = 1, 3, 4
        // and 6, giving 0x5A. R2_COPYPEN is 13, so t = 12 and the result is 0xF0.
        if ((t >> ((p << 1) | d)) & 1) r |= static_cast<uint8_t>(1 << k);
    }
    return r;
}

Pattern solid_pattern(uint8_t v) {
    Pattern p;
    p.solid = true;
    p.value = v;
    return p;
}

namespace {

// Indexed by the brush's hatch number. Each byte is one row from the top down, with its highest
// bit as the leftmost pixel.
const uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

}  // namespace

// Turns a brush into surface pixel values using the DC's current colours, so the result holds only
// until those colours, the brush or the origins change.
Pattern dc_brush_pattern(DcObj* dc, HBRUSH hbrush) {
    BrushObj* b = brush_of(hbrush);
    // A handle that yields no brush falls back to the one selected in the DC; if that fails too,
    // the result is solid 0xFF.
    if (!b) b = brush_of(dc->st.brush);
    Pattern p;
    POINT o = dc_origin(dc);
    // The origin is in surface coordinates, so pattern_row can work out the phase from surface
    // positions alone.
    p.org_x = o.x + dc->st.brush_org.x;
    p.org_y = o.y + dc->st.brush_org.y;
    if (!b) return solid_pattern(0xFF);
    Surface* s = dc_surface(dc);
    switch (b->style) {
    case BS_PATTERN:
        p.solid = false;
        if (b->pattern_mono && !s->mono) {
            // Nonzero pattern pixels take the background colour and zero ones the text colour, the
            // same rule convert_row applies to a monochrome source.
            uint8_t fg = dc_color(dc, dc->st.text), bg = dc_color(dc, dc->st.bk);
            for (int i = 0; i < 64; ++i) p.px[i] = b->pattern[i] ? bg : fg;
        } else if (!b->pattern_mono && s->mono) {
            uint8_t bg = dc_color(dc, dc->st.bk);
            (void)bg;
            const auto& sp = system_palette();
            for (int i = 0; i < 64; ++i) {
                const Rgb& c = sp[b->pattern[i]];
                // The weights add up to 100, so 12800 is a brightness of 128. Full green gives 255
                // * 59 = 15045 and turns white; full red gives 7650 and turns black.
                p.px[i] = (c.r * 30 + c.g * 59 + c.b * 11) >= 12800 ? 0xFF : 0x00;
            }
        } else {
            p.px = b->pattern;
        }
        return p;
    case BS_HATCHED: {
        p.solid = false;
        uint8_t fg = dc_color(dc, b->color), bg = dc_color(dc, dc->st.bk);
        // The clamp keeps an out-of-range hatch number inside the six rows of the table.
        const uint8_t* h = kHatch[std::clamp(b->hatch, 0, 5)];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) p.px[y * 8 + x] = ((h[y] >> (7 - x)) & 1) ? fg : bg;
        return p;
    }
    default: return solid_pattern(dc_color(dc, b->color));
    }
}

namespace {

// The 8 pattern pixels of surface row y, rotated so that the first is the
// one at surface x.
void pattern_row(const Pattern& p, int x, int y, uint8_t* out8) {
    // Masking with 7 also wraps negative distances: one row above the origin is -1, and -1 & 7 is
    // 7, so the pattern continues unbroken above and to the left of the origin.
    const uint8_t* row = &p.px[((y - p.org_y) & 7) * 8];
    // With org_x = 3 and x = 10 the phase is 7, so the output starts with row[7] and goes on with
    // row[0].
    int ph = (x - p.org_x) & 7;
    for (int k = 0; k < 8; ++k) out8[k] = row[(ph + k) & 7];
}

// The pattern rows of a block whose first pixel is at surface (x, y): row
// k of the block at out[(k & 7) * 8].
void pattern_block(const Pattern& p, int x, int y, uint8_t* out64) {
    // Starting from y + k puts the vertical phase into the output, so rop_t can count its rows
    // from 0.
    for (int k = 0; k < 8; ++k) pattern_row(p, x, y + k, out64 + k * 8);
}

// The rectangle is half open and must be clipped and non-empty, since r - l is converted to an
// unsigned length. No source is passed, so rop must not read one.
void paint_block(Surface* s, int l, int t, int r, int b, const Pattern& p, uint8_t rop) {
    uint8_t pat[64];
    if (!p.solid) pattern_block(p, l, t, pat);
    rop_block(s->row(t) + l, s->pitch, nullptr, 0, p.solid ? nullptr : pat, p.value, static_cast<size_t>(r - l), b - t,
              rop);
}

}  // namespace

// r is in surface coordinates. Clip rectangles that miss it are skipped, and the screen is
// notified once at the end, only if something was painted.
void paint_rect(DcObj* dc, RECT r, const Pattern& p, uint8_t rop) {
    Surface* s = dc_surface(dc);
    if (!s) return;
    const Region& clip = dc_clip(dc);
    bool touched = false;
    for (const RECT& c : clip.rects()) {
        // Stopping here relies on the clip rectangles being ordered by their top edge.
        if (c.top >= r.bottom) break;
        int l = std::max(c.left, r.left), t = std::max(c.top, r.top);
        int rr = std::min(c.right, r.right), b = std::min(c.bottom, r.bottom);
        if (l >= rr || t >= b) continue;
        paint_block(s, l, t, rr, b, p, rop);
        touched = true;
    }
    if (touched && s->is_screen) screen_touched();
}

// The region is in surface coordinates. It is intersected with the clip first, so each resulting
// rectangle can be painted without further tests.
void paint_region(DcObj* dc, const Region& r, const Pattern& p, uint8_t rop) {
    if (r.empty()) return;
    Region clipped = r.intersected(dc_clip(dc));
    Surface* s = dc_surface(dc);
    for (const RECT& c : clipped.rects()) paint_block(s, c.left, c.top, c.right, c.bottom, p, rop);
    if (!clipped.empty() && s->is_screen) screen_touched();
}

// ---- block transfers ---------------------------------------------------------------------------

namespace {

// Translates pixels between colour and monochrome form. Each output byte depends only on the input
// byte at the same index, so a run may span several rows.
void convert_row(uint8_t* out, const uint8_t* in, size_t n, const Conv& c) {
    size_t i = 0;
    switch (c.kind) {
    case Conv::None: std::memcpy(out, in, n); return;
    case Conv::ToMono: {
        // Pixels equal to the background become white and others black. A vector comparison yields
        // 0xFF or 0x00 for each byte, which is already the monochrome form.
        V bk = splat(c.bk);
        for (; i + 32 <= n; i += 32) {
            V a = loadv(in + i), b = loadv(in + i + 16);
            storev(out + i, reinterpret_cast<V>(a == bk));
            storev(out + i + 16, reinterpret_cast<V>(b == bk));
        }
        for (; i + 16 <= n; i += 16) storev(out + i, reinterpret_cast<V>(loadv(in + i) == bk));
        for (; i < n; ++i) out[i] = in[i] == c.bk ? 0xFF : 0x00;
        return;
    }
    case Conv::ToColour: {
        // The comparison mask picks the background colour for nonzero pixels and the text colour
        // for zero ones.
        V t = splat(c.text), b = splat(c.bk), zero = splat(0);
        for (; i + 32 <= n; i += 32) {
            V m0 = reinterpret_cast<V>(loadv(in + i) != zero), m1 = reinterpret_cast<V>(loadv(in + i + 16) != zero);
            storev(out + i, (m0 & b) | (~m0 & t));
            storev(out + i + 16, (m1 & b) | (~m1 & t));
        }
        for (; i + 16 <= n; i += 16) {
            V m = reinterpret_cast<V>(loadv(in + i) != zero);
            storev(out + i, (m & b) | (~m & t));
        }
        for (; i < n; ++i) out[i] = in[i] ? c.bk : c.text;
        return;
    }
    }
}

// Maps one direction of a stretch. Unscaled transfers fill in only first and last; lo and hi are
// filled only when spans are asked for.
struct Axis {
    std::vector<int> map;      // source coordinate for each destination one
    std::vector<int> lo, hi;   // source span [lo, hi) for shrinking modes
    int first = 0, last = 0;   // valid destination range [first, last)
};

// Destination pixel i (0 <= i < n) takes source pixel
// floor((2i + 1) * sn / (2n)) from the start of the source span (mirrored
// when `mirror`): the source pixel under the centre of the destination one.
Axis make_axis(int n, int s0, int sn, bool mirror, int bound_lo, int bound_hi, bool spans) {
    Axis a;
    a.map.resize(n);
    if (spans) {
        a.lo.resize(n);
        a.hi.resize(n);
    }
    for (int i = 0; i < n; ++i) {
        // Shrinking 5 source pixels to 2 gives 5 / 4 = 1 and 15 / 4 = 3. Enlarging 2 to 4 gives 0,
        // 0, 1, 1. The products are formed in 64 bits to avoid overflow.
        int64_t j = ((2 * static_cast<int64_t>(i) + 1) * sn) / (2 * static_cast<int64_t>(n));
        if (mirror) j = sn - 1 - j;
        a.map[i] = s0 + static_cast<int>(j);
        if (spans) {
            // Neighbouring spans meet without gaps: 5 source pixels over 2 destination ones give
            // [0, 2) and [2, 5).
            int64_t j0 = (static_cast<int64_t>(i) * sn) / n;
            int64_t j1 = (static_cast<int64_t>(i + 1) * sn) / n;
            if (j1 <= j0) j1 = j0 + 1;
            if (mirror) {
                // Mirroring a half-open span swaps its ends: of 5 pixels, [0, 2) becomes [3, 5).
                int64_t m0 = sn - j1, m1 = sn - j0;
                j0 = m0;
                j1 = m1;
            }
            // Clipping to the readable bounds can leave lo >= hi, so users of a span have to cope
            // with an empty one.
            a.lo[i] = std::max<int>(s0 + static_cast<int>(j0), bound_lo);
            a.hi[i] = std::min<int>(s0 + static_cast<int>(j1), bound_hi);
        }
    }
    // Starts out as an empty range. The map runs steadily in one direction, so the in-bounds
    // entries are contiguous and first and last describe them fully.
    a.first = n;
    a.last = 0;
    for (int i = 0; i < n; ++i) {
        if (a.map[i] >= bound_lo && a.map[i] < bound_hi) {
            a.first = std::min(a.first, i);
            a.last = i + 1;
        }
    }
    if (a.first >= a.last) a.first = a.last = 0;
    return a;
}

}  // namespace

// x and y are in the destination DC's coordinates, while sx and sy are already source surface
// coordinates. Returns true when there is simply nothing to draw, and false for an unusable DC, a
// missing source or an oversized destination. A null brush means the DC's own.
bool blit(DcObj* d, int x, int y, int w, int h, const Source* src, int sx, int sy, int sw, int sh,
          uint8_t rop, bool stretch, HBRUSH brush) {
    Surface* ds = dc_surface(d);
    if (!ds || d->type == DcType::Info) return false;
    bool need_src = rop_uses_src(rop);
    if (need_src && !src) return false;
    if (!stretch) {
        // The signs are copied too, so a negative size toggles each mirror flag twice below and an
        // unstretched transfer is never mirrored.
        sw = w;
        sh = h;
    }
    bool mirror_x = false, mirror_y = false;
    if (w < 0) {
        // A negative width extends leftwards and includes x itself: x = 10 with w = -3 becomes x =
        // 8 with w = 3, covering 8, 9 and 10.
        x += w + 1;
        w = -w;
        mirror_x = !mirror_x;
    }
    if (h < 0) {
        y += h + 1;
        h = -h;
        mirror_y = !mirror_y;
    }
    if (sw < 0) {
        sx += sw + 1;
        sw = -sw;
        mirror_x = !mirror_x;
    }
    if (sh < 0) {
        sy += sh + 1;
        sh = -sh;
        mirror_y = !mirror_y;
    }
    if (w == 0 || h == 0) return true;
    if (need_src && (sw == 0 || sh == 0)) return true;
    if (w > kMaxBitmapSide * 2 || h > kMaxBitmapSide * 2) return false;

    // Only the corner is mapped; w and h are taken as surface pixels.
    POINT p0 = to_surface(d, x, y);
    RECT dr{p0.x, p0.y, p0.x + w, p0.y + h};
    const Region& clip = dc_clip(d);
    RECT cb = clip.bbox();
    RECT area{std::max(dr.left, cb.left), std::max(dr.top, cb.top), std::min(dr.right, cb.right),
              std::min(dr.bottom, cb.bottom)};
    if (area.left >= area.right || area.top >= area.bottom) return true;

    Pattern pat;
    bool need_pat = rop_uses_pat(rop);
    if (need_pat) pat = dc_brush_pattern(d, brush ? brush : d->st.brush);

    if (!need_src) {
        // paint_rect does its own clipping, and mirroring has no meaning without a source.
        paint_rect(d, dr, pat, rop);
        return true;
    }

    // Source geometry, in source surface coordinates.
    RECT sb = src->bounds;
    bool shrink_x = false, shrink_y = false;
    int smode = d->st.stretch_mode;
    // ANDing or ORing the dropped pixels keeps thin black or white lines of
    // monochrome pictures; on colour-to-colour copies it would mix palette
    // indexes into colours of no meaning, so there they are dropped as with
    // COLORONCOLOR.
    bool combine = stretch && (smode == BLACKONWHITE || smode == WHITEONBLACK) && (ds->mono || src->mono);
    if (combine) {
        // Each direction is decided separately, so a picture can be combined across columns while
        // its rows are enlarged.
        shrink_x = sw > w;
        shrink_y = sh > h;
    }
    bool identity = !stretch || (sw == w && sh == h && !mirror_x && !mirror_y);
    Axis ax, ay;
    if (identity) {
        // dest column i takes source column sx + i
        int fx = std::max(0, sb.left - sx), lx = std::min(w, sb.right - sx);
        int fy = std::max(0, sb.top - sy), ly = std::min(h, sb.bottom - sy);
        if (fx >= lx || fy >= ly) return true;
        // With sx = -2 and sb.left = 0 the range starts at column 2: the first two destination
        // columns have no source pixel and keep their contents.
        ax.first = fx;
        ax.last = lx;
        ay.first = fy;
        ay.last = ly;
    } else {
        ax = make_axis(w, sx, sw, mirror_x, sb.left, sb.right, shrink_x);
        ay = make_axis(h, sy, sh, mirror_y, sb.top, sb.bottom, shrink_y);
        if (ax.first >= ax.last || ay.first >= ay.last) return true;
    }
    // Clipping uses this rectangle rather than dr, but positions are still measured from dr, which
    // is where source coordinate sx or index 0 belongs.
    RECT valid{dr.left + ax.first, dr.top + ay.first, dr.left + ax.last, dr.top + ay.last};

    // Reading and writing one surface over overlapping areas: read from a copy.
    Source snap_src;
    std::vector<uint8_t> snap;
    const Source* s = src;
    if (src->surf == ds) {
        // Everything the transfer could read, limited to the readable bounds. Comparing it with
        // the clipped destination box may copy when not strictly needed, but never misses an
        // overlap.
        RECT need{std::max(sb.left, sx), std::max(sb.top, sy), std::min(sb.right, sx + sw),
                  std::min(sb.bottom, sy + sh)};
        bool overlap = need.left < area.right && area.left < need.right && need.top < area.bottom &&
                       area.top < need.bottom;
        if (overlap && need.left < need.right && need.top < need.bottom) {
            int nw = need.right - need.left, nh = need.bottom - need.top;
            snap.resize(static_cast<size_t>(nw) * nh);
            for (int r = 0; r < nh; ++r)
                std::memcpy(&snap[static_cast<size_t>(r) * nw], src->surf->row(need.top + r) + need.left, nw);
            // The bounds and colour conversion are kept. ox and oy record where the copy came
            // from, so the code below goes on using surface coordinates, and the null surf sends
            // src_row to the copy. snap must outlive the loop.
            snap_src = *src;
            snap_src.base = snap.data();
            snap_src.pitch = nw;
            snap_src.ox = need.left;
            snap_src.oy = need.top;
            snap_src.surf = nullptr;
            s = &snap_src;
        }
    }
    auto src_row = [&](int r) -> const uint8_t* {
        if (s->surf) return s->surf->row(r);
        // Taking off ox lets callers add an absolute source column, just as they do with a surface
        // row.
        return s->base + static_cast<ptrdiff_t>(r - s->oy) * s->pitch - s->ox;
    };

    // Pixels can be used in place, so whole clip rectangles go to rop_block instead of single rows
    // through a buffer.
    bool direct = identity && s->conv.kind == Conv::None;
    bool pat_rows = need_pat && !pat.solid;
    const ptrdiff_t spitch = s->surf ? s->surf->pitch : s->pitch;
    std::vector<uint8_t> buf, tmp;
    uint8_t pat8[8], pat64[64];
    bool touched = false;
    for (const RECT& c : clip.rects()) {
        if (c.top >= valid.bottom) break;
        int l = std::max(c.left, valid.left), t = std::max(c.top, valid.top);
        int r = std::min(c.right, valid.right), b = std::min(c.bottom, valid.bottom);
        if (l >= r || t >= b) continue;
        size_t n = static_cast<size_t>(r - l);
        touched = true;
        if (!direct) buf.resize(n);
        if (direct) {
            // The phase depends on the corner of the clip rectangle, so the block is rebuilt for
            // each one; this keeps the pattern seamless across them.
            if (pat_rows) pattern_block(pat, l, t, pat64);
            rop_block(ds->row(t) + l, ds->pitch, src_row(sy + (t - dr.top)) + sx + (l - dr.left), spitch,
                      pat_rows ? pat64 : nullptr, pat.value, n, b - t, rop);
            continue;
        }
        // Whole rows of two unpadded surfaces: one run.
        if (identity && rop == 0xCC && static_cast<ptrdiff_t>(n) == ds->pitch && static_cast<ptrdiff_t>(n) == spitch) {
            convert_row(ds->row(t) + l, src_row(sy + (t - dr.top)) + sx + (l - dr.left), n * (b - t), s->conv);
            continue;
        }
        for (int yy = t; yy < b; ++yy) {
            int i = yy - dr.top;
            const uint8_t* sp;
            if (identity && rop == 0xCC) {
                // A plain copy converts straight into the destination; other operations need the
                // converted row in buf to combine with what is there.
                convert_row(ds->row(yy) + l, src_row(sy + i) + sx + (l - dr.left), n, s->conv);
                continue;
            } else if (identity) {
                convert_row(buf.data(), src_row(sy + i) + sx + (l - dr.left), n, s->conv);
                sp = buf.data();
            } else {
                // Gather the source row (AND/OR of the rows a shrink drops).
                int r0 = shrink_y ? ay.lo[i] : ay.map[i];
                int r1 = shrink_y ? ay.hi[i] : r0 + 1;
                // The whole readable width of the source is converted once, so tmp[0] is source
                // column c0 and later column lookups subtract c0.
                int c0 = std::max(sx, sb.left);
                int c1 = std::min(sx + sw, sb.right);
                int cn = std::max(0, c1 - c0);
                tmp.resize(cn);
                if (r0 < r1 && cn > 0) {
                    convert_row(tmp.data(), src_row(r0) + c0, cn, s->conv);
                    if (r1 - r0 > 1) {
                        std::vector<uint8_t> more(cn);
                        for (int rr = r0 + 1; rr < r1; ++rr) {
                            convert_row(more.data(), src_row(rr) + c0, cn, s->conv);
                            // On 0x00 and 0xFF pixels AND lets a single black one win and OR a
                            // single white one. Only these two modes set shrink_y, so the else
                            // branch is WHITEONBLACK.
                            if (smode == BLACKONWHITE)
                                for (int k = 0; k < cn; ++k) tmp[k] &= more[k];
                            else
                                for (int k = 0; k < cn; ++k) tmp[k] |= more[k];
                        }
                    }
                }
                for (size_t k = 0; k < n; ++k) {
                    int di = l - dr.left + static_cast<int>(k);
                    if (shrink_x) {
                        int a = ax.lo[di], e = ax.hi[di];
                        // The starting value is neutral for the operation: 0xFF for AND, 0x00 for
                        // OR.
                        uint8_t v = smode == BLACKONWHITE ? 0xFF : 0x00;
                        // A clipped span can be empty although the centre pixel is readable.
                        // Shrinking 11 to 10, pixel 5 has span [5, 6) but centre 6; if the bounds
                        // start at 6 the span vanishes, and the centre column is used alone.
                        if (a >= e) {
                            a = std::clamp(ax.map[di], c0, c1 - 1);
                            e = a + 1;
                        }
                        for (int q = a; q < e; ++q) {
                            uint8_t pv = tmp[std::clamp(q - c0, 0, cn - 1)];
                            v = smode == BLACKONWHITE ? (v & pv) : (v | pv);
                        }
                        buf[k] = v;
                    } else {
                        buf[k] = tmp[std::clamp(ax.map[di] - c0, 0, cn - 1)];
                    }
                }
                sp = buf.data();
            }
            // Phase is taken at the surface position of the row, matching buf, whose first pixel
            // also belongs to column l.
            if (pat_rows) pattern_row(pat, l, yy, pat8);
            rop_row(ds->row(yy) + l, sp, pat_rows ? pat8 : nullptr, pat.value, n, rop);
        }
    }
    if (touched && ds->is_screen) screen_touched();
    return true;
}

// Describes a DC's surface as a source for dst. The conversion is fixed here from the current
// colours, and is set only when one surface is monochrome and the other is not.
Source source_of(DcObj* srcdc, DcObj* dst) {
    Source s;
    s.surf = dc_surface(srcdc);
    s.bounds = dc_read_bounds(srcdc);
    s.mono = s.surf->mono;
    Surface* ds = dc_surface(dst);
    if (s.surf->mono && !ds->mono) {
        s.conv.kind = Conv::ToColour;
        // Going to colour, both colours come from the destination DC; going to monochrome, the
        // source DC's background decides what turns white.
        s.conv.text = dc_color(dst, dst->st.text);
        s.conv.bk = dc_color(dst, dst->st.bk);
    } else if (!s.surf->mono && ds->mono) {
        s.conv.kind = Conv::ToMono;
        s.conv.bk = dc_color(srcdc, srcdc->st.bk);
    }
    return s;
}

}  // namespace tkf::gdi

using namespace tkf::gdi;

BOOL BitBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, DWORD rop) {
    DcObj* d = dc_of(hdst);
    if (!d) return FALSE;
    // The table index is in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    DcObj* s = hsrc ? dc_of(hsrc) : nullptr;
    // The source DC is checked only if the operation reads it, so a null hsrc is accepted for
    // fills such as BLACKNESS.
    if (rop_uses_src(code)) {
        if (!s || s->type == DcType::Info) return FALSE;
        Source src = source_of(s, d);
        POINT sp = to_surface(s, sx, sy);
        return blit(d, x, y, w, h, &src, sp.x, sp.y, w, h, code, false, nullptr);
    }
    return blit(d, x, y, w, h, nullptr, 0, 0, 0, 0, code, false, nullptr);
}

BOOL StretchBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh,
                DWORD rop) {
    DcObj* d = dc_of(hdst);
    if (!d) return FALSE;
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    DcObj* s = hsrc ? dc_of(hsrc) : nullptr;
    if (rop_uses_src(code)) {
        if (!s || s->type == DcType::Info) return FALSE;
        Source src = source_of(s, d);
        POINT sp = to_surface(s, sx, sy);
        return blit(d, x, y, w, h, &src, sp.x, sp.y, sw, sh, code, true, nullptr);
    }
    // Without a source there is nothing to scale, so this is the same call as an unstretched fill.
    return blit(d, x, y, w, h, nullptr, 0, 0, 0, 0, code, false, nullptr);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    DcObj* d = dc_of(hdc);
    if (!d) return FALSE;
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    // There is no source DC here, so an operation that reads one, such as 0xCC, is refused.
    if (rop_uses_src(code)) return FALSE;
    return blit(d, x, y, w, h, nullptr, 0, 0, 0, 0, code, false, nullptr);
}

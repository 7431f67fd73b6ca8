// Drawing through the platform's GDI: every picture is an 8-bit bitmap,
// selected in a memory DC for the drawing calls, and the art is drawn with
// the same pens, brushes, shapes, blits and fonts the game draws with.
//
// The DCs' palette is 256 PC_EXPLICIT entries, entry i naming pixel value i,
// so PALETTEINDEX(i) writes exactly index i of the master palette whatever
// the system palette holds: the writers never quantise and two runs give the
// same bytes.
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>

#include "dg.h"
#include "win16.h"

namespace dg {

// The GDI side of the pictures: the drawing DC (the picture drawn on), the
// source DC (the picture blitted from), a monochrome DC for masks, and the
// pens, brushes and fonts, made once and kept for the run.
struct Surface {
    HDC dst = nullptr, src = nullptr, mono = nullptr;
    HBITMAP idle_dst = nullptr, idle_src = nullptr;  // selected while no picture is
    HBITMAP in_dst = nullptr, in_src = nullptr;
    HPALETTE palette = nullptr;
    HBRUSH brushes[256] = {};
    std::map<std::tuple<int, int, int>, HPEN> pens;  // colour, width, style
    std::map<std::tuple<int, int, int>, HBRUSH> dithers;  // lo, hi, m
    std::map<int, HFONT> fonts;
    std::map<int, int> heights;

    static Surface& get() {
        // Never destroyed: pictures may outlive main's locals at exit.
        static Surface* s = new Surface();
        return *s;
    }

    Surface() {
        std::vector<uint8_t> buf(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = 256;
        for (int i = 0; i < 256; ++i) lp->palPalEntry[i] = PALETTEENTRY{uint8_t(i), 0, 0, PC_EXPLICIT};
        palette = CreatePalette(lp);
        dst = CreateCompatibleDC(nullptr);
        src = CreateCompatibleDC(nullptr);
        mono = CreateCompatibleDC(nullptr);
        if (!palette || !dst || !src || !mono) throw std::runtime_error("the GDI gives no memory DC");
        for (HDC dc : {dst, src}) {
            SelectPalette(dc, palette, FALSE);
            RealizePalette(dc);
        }
        SetBkMode(dst, TRANSPARENT);
        idle_dst = CreateBitmap(1, 1, 1, 8, nullptr);
        idle_src = CreateBitmap(1, 1, 1, 8, nullptr);
        SelectObject(dst, idle_dst);
        SelectObject(src, idle_src);
    }

    static int row_bytes(int w) { return (w + 1) & ~1; }  // rows of an 8-bit bitmap: even

    // Makes the picture's bitmap, or hands it the index buffer written
    // through edit().
    static void ensure(const Image& im) {
        const int stride = row_bytes(im.w);
        std::vector<uint8_t> packed;
        const uint8_t* bits = im.px_.data();
        if (!im.bm_ || !im.bm_ok_) {
            if (stride != im.w) {
                packed.assign(size_t(stride) * im.h, 0);
                for (int y = 0; y < im.h; ++y)
                    std::memcpy(&packed[size_t(y) * stride], &im.px_[size_t(y) * im.w], size_t(im.w));
                bits = packed.data();
            }
        }
        if (!im.bm_) {
            HBITMAP bm = CreateBitmap(im.w, im.h, 1, 8, bits);
            if (!bm) throw std::runtime_error("the GDI cannot make a bitmap");
            im.bm_ = bm;
        } else if (!im.bm_ok_) {
            SetBitmapBits(static_cast<HBITMAP>(im.bm_), DWORD(stride) * DWORD(im.h), bits);
        }
        im.bm_ok_ = true;
    }

    // The DC to draw on `im` with; its index buffer is stale from now on.
    HDC target(Image& im) {
        if (im.w <= 0 || im.h <= 0) return nullptr;
        ensure(im);
        HBITMAP bm = static_cast<HBITMAP>(im.bm_);
        if (in_dst != bm) {
            SelectObject(dst, bm);
            in_dst = bm;
        }
        im.px_ok_ = false;
        return dst;
    }

    // The DC to copy from `im` with.
    HDC source(const Image& im) {
        if (im.w <= 0 || im.h <= 0) return nullptr;
        ensure(im);
        HBITMAP bm = static_cast<HBITMAP>(im.bm_);
        if (in_src != bm) {
            SelectObject(src, bm);
            in_src = bm;
        }
        return src;
    }

    void forget(HBITMAP bm) {
        if (in_dst == bm) {
            SelectObject(dst, idle_dst);
            in_dst = nullptr;
        }
        if (in_src == bm) {
            SelectObject(src, idle_src);
            in_src = nullptr;
        }
    }

    HBRUSH brush(uint8_t c) {
        if (!brushes[c]) brushes[c] = CreateSolidBrush(PALETTEINDEX(c));
        return brushes[c];
    }

    HPEN pen(uint8_t c, int width, int style = PS_SOLID) {
        auto key = std::make_tuple(int(c), width, style);
        auto it = pens.find(key);
        if (it != pens.end()) return it->second;
        HPEN p = CreatePen(style, width, PALETTEINDEX(c));
        pens[key] = p;
        return p;
    }

    // The 8x8 pattern brush of an ordered dither: `hi` where the 4x4 Bayer
    // threshold is below m (of 16), else `lo`. Kept for the run: the
    // animations paint the same ramps frame after frame.
    HBRUSH dither(uint8_t lo, uint8_t hi, int m) {
        static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        auto key = std::make_tuple(int(lo), int(hi), m);
        auto it = dithers.find(key);
        if (it != dithers.end()) return it->second;
        if (dithers.size() >= 4096) {  // far more than the art uses; stay well inside the handle table
            for (auto& [k, b] : dithers) DeleteObject(b);
            dithers.clear();
        }
        uint8_t pat[64];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) pat[y * 8 + x] = bayer[y & 3][x & 3] < m ? hi : lo;
        HBITMAP bm = CreateBitmap(8, 8, 1, 8, pat);
        HBRUSH br = bm ? CreatePatternBrush(bm) : nullptr;
        if (bm) DeleteObject(bm);
        if (!br) throw std::runtime_error("the GDI cannot make a pattern brush");
        dithers[key] = br;
        return br;
    }

    HFONT font(Font f) {
        int key = f.px * 2 + (f.bold ? 1 : 0);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        HFONT h = CreateFont(-f.px, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
        if (!h) throw std::runtime_error("the GDI has no \"MS Sans Serif\"");
        fonts[key] = h;
        return h;
    }
};

namespace {
Surface& S() { return Surface::get(); }
}  // namespace

// ---------------------------------------------------------------- Image
Image::Image(int w_, int h_, uint8_t fill) : w(std::max(w_, 0)), h(std::max(h_, 0)), px_(size_t(w) * h, fill) {}

Image::Image(const Image& o) : w(o.w), h(o.h), px_(o.pixels()) {}

Image::Image(Image&& o) noexcept
    : w(o.w), h(o.h), px_(std::move(o.px_)), px_ok_(o.px_ok_), bm_ok_(o.bm_ok_), bm_(o.bm_) {
    o.bm_ = nullptr;
    o.w = o.h = 0;
    o.px_.clear();
    o.px_ok_ = o.bm_ok_ = true;
}

Image& Image::operator=(const Image& o) {
    if (this != &o) *this = Image(o);
    return *this;
}

Image& Image::operator=(Image&& o) noexcept {
    if (this == &o) return *this;
    release();
    w = o.w, h = o.h;
    px_ = std::move(o.px_);
    px_ok_ = o.px_ok_, bm_ok_ = o.bm_ok_, bm_ = o.bm_;
    o.bm_ = nullptr;
    o.w = o.h = 0;
    o.px_.clear();
    o.px_ok_ = o.bm_ok_ = true;
    return *this;
}

Image::~Image() { release(); }

void Image::release() {
    if (!bm_) return;
    HBITMAP bm = static_cast<HBITMAP>(bm_);
    S().forget(bm);
    DeleteObject(bm);
    bm_ = nullptr;
}

void Image::read_back() const {
    const int stride = Surface::row_bytes(w);
    px_.resize(size_t(w) * h);
    if (stride == w) {
        GetBitmapBits(static_cast<HBITMAP>(bm_), LONG(px_.size()), px_.data());
    } else {
        std::vector<uint8_t> rows(size_t(stride) * h);
        GetBitmapBits(static_cast<HBITMAP>(bm_), LONG(rows.size()), rows.data());
        for (int y = 0; y < h; ++y) std::memcpy(&px_[size_t(y) * w], &rows[size_t(y) * stride], size_t(w));
    }
    px_ok_ = true;
}

std::vector<uint8_t>& Image::edit() {
    pixels();
    bm_ok_ = false;
    return px_;
}

void Image::set(int x, int y, uint8_t c) {
    if (HDC dc = S().target(*this)) SetPixel(dc, x, y, PALETTEINDEX(c));
}

Image Image::crop(int x, int y, int cw, int ch) const {
    Image out(cw, ch, C::White);
    int l = std::max(x, 0), t = std::max(y, 0), r = std::min(x + cw, w), b = std::min(y + ch, h);
    if (r <= l || b <= t) return out;
    HDC from = S().source(*this);
    HDC to = S().target(out);
    if (from && to) BitBlt(to, l - x, t - y, r - l, b - t, from, l, t, SRCCOPY);
    return out;
}

void Image::blit(const Image& src, int x, int y, bool white_transparent) {
    if (src.w <= 0 || src.h <= 0) return;
    if (&src == this) {
        Image copy(src);
        blit(copy, x, y, white_transparent);
        return;
    }
    Surface& s = S();
    HDC from = s.source(src);
    HDC to = s.target(*this);
    if (!from || !to) return;
    if (!white_transparent) {
        BitBlt(to, x, y, src.w, src.h, from, 0, 0, SRCCOPY);
        return;
    }
    // The classic masked copy: a monochrome mask, white where the source is
    // white; then destination ^= source, &= the mask (its white the
    // all-ones index, its black index 0), ^= source again, which leaves the
    // destination under the white and the source everywhere else.
    HBITMAP mask = CreateBitmap(src.w, src.h, 1, 1, nullptr);
    if (!mask) throw std::runtime_error("the GDI cannot make a mask");
    HGDIOBJ old = SelectObject(s.mono, mask);
    SetBkColor(from, PALETTEINDEX(C::White));
    BitBlt(s.mono, 0, 0, src.w, src.h, from, 0, 0, SRCCOPY);
    SetTextColor(to, PALETTEINDEX(0));
    SetBkColor(to, PALETTEINDEX(0xFF));
    BitBlt(to, x, y, src.w, src.h, from, 0, 0, SRCINVERT);
    BitBlt(to, x, y, src.w, src.h, s.mono, 0, 0, SRCAND);
    BitBlt(to, x, y, src.w, src.h, from, 0, 0, SRCINVERT);
    SelectObject(s.mono, static_cast<HBITMAP>(old));
    DeleteObject(mask);
}

// ---------------------------------------------------------------- shapes
void fill_rect(Image& im, int l, int t, int r, int b, uint8_t c) {
    if (r <= l || b <= t) return;
    if (HDC dc = S().target(im)) {
        RECT rc{l, t, r, b};
        FillRect(dc, &rc, S().brush(c));
    }
}

void frame_rect(Image& im, int l, int t, int r, int b, uint8_t c, int thick) {
    HDC dc = S().target(im);
    if (!dc) return;
    for (int k = 0; k < thick; ++k) {
        RECT rc{l + k, t + k, r - k, b - k};
        if (rc.right <= rc.left || rc.bottom <= rc.top) break;
        FrameRect(dc, &rc, S().brush(c));
    }
}

void line(Image& im, int x0, int y0, int x1, int y1, uint8_t c, int thick) {
    HDC dc = S().target(im);
    if (!dc) return;
    HPEN old = SelectObject(dc, S().pen(c, std::max(thick, 1)));
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    // LineTo leaves the end point out; these lines include it.
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x1 + 1, y1);
    SelectObject(dc, old);
}

void fill_ellipse(Image& im, int l, int t, int r, int b, uint8_t c) {
    if (r <= l || b <= t) return;
    HDC dc = S().target(im);
    if (!dc) return;
    HPEN op = SelectObject(dc, S().pen(c, 1));
    HBRUSH ob = SelectObject(dc, S().brush(c));
    Ellipse(dc, l, t, r, b);
    SelectObject(dc, op);
    SelectObject(dc, ob);
}

void frame_ellipse(Image& im, int l, int t, int r, int b, uint8_t c, int thick) {
    if (r <= l || b <= t) return;
    HDC dc = S().target(im);
    if (!dc) return;
    HPEN op = SelectObject(dc, S().pen(c, std::max(thick, 1), PS_INSIDEFRAME));
    HBRUSH ob = SelectObject(dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Ellipse(dc, l, t, r, b);
    SelectObject(dc, op);
    SelectObject(dc, ob);
}

void fill_polygon(Image& im, const std::vector<std::pair<int, int>>& pts, uint8_t c) {
    if (pts.size() < 3) return;
    HDC dc = S().target(im);
    if (!dc) return;
    std::vector<POINT> p;
    p.reserve(pts.size());
    for (auto& [x, y] : pts) p.push_back(POINT{x, y});
    // No pen: the fill alone covers the pixels whose centres are inside.
    HPEN op = SelectObject(dc, static_cast<HPEN>(GetStockObject(NULL_PEN)));
    HBRUSH ob = SelectObject(dc, S().brush(c));
    SetPolyFillMode(dc, ALTERNATE);
    Polygon(dc, p.data(), int(p.size()));
    SelectObject(dc, op);
    SelectObject(dc, ob);
}

void gradient_rect(Image& im, int l, int t, int r, int b, Rgb top, Rgb bottom, uint64_t seed) {
    // Nine stops along the ramp, each the nearest palette colour, and an
    // ordered (4x4) dither between neighbouring stops: smooth enough on 256
    // colours, and the same every run. A row's dither is one of 17 mixes of
    // its two stops, painted with an 8x8 pattern brush of that mix, so rows
    // of the same mix go in one FillRect.
    (void)seed;
    if (r <= l || b <= t) return;
    HDC dc = S().target(im);
    if (!dc) return;
    uint8_t stops[9];
    for (int k = 0; k <= 8; ++k) {
        double g = k / 8.0;
        stops[k] = nearest({uint8_t(top.r + (bottom.r - top.r) * g), uint8_t(top.g + (bottom.g - top.g) * g),
                            uint8_t(top.b + (bottom.b - top.b) * g)});
    }
    auto brush = [&](int k, int m) {
        if (m == 0 || stops[k] == stops[k + 1]) return S().brush(stops[k]);
        if (m == 16) return S().brush(stops[k + 1]);
        return S().dither(stops[k], stops[k + 1], m);
    };
    int span = std::max(1, b - t - 1);
    int y0 = std::max(t, 0), y1 = std::min(b, im.h);
    SetBrushOrg(dc, 0, 0);
    int run_start = y0, run_k = -1, run_m = -1;
    auto flush = [&](int end) {
        if (run_k < 0 || end <= run_start) return;
        RECT rc{l, run_start, r, end};
        FillRect(dc, &rc, brush(run_k, run_m));
    };
    for (int y = y0; y < y1; ++y) {
        double f = double(y - t) / span * 8.0;
        int k = std::clamp(int(f), 0, 7);
        double frac = f - k;
        int m = 0;  // how many of the 16 thresholds this row's mix passes
        while (m < 16 && frac > (m + 0.5) / 16.0) ++m;
        if (k != run_k || m != run_m) {
            flush(y);
            run_start = y, run_k = k, run_m = m;
        }
    }
    flush(y1);
}

void speckle(Image& im, int l, int t, int r, int b, const std::vector<uint8_t>& cols, int per_mille, uint64_t seed) {
    if (cols.empty()) return;
    HDC dc = S().target(im);
    if (!dc) return;
    Rng rng(seed);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if (rng.range(0, 999) < per_mille) SetPixel(dc, x, y, PALETTEINDEX(cols[rng.next() % cols.size()]));
}

// ---------------------------------------------------------------- text
int text_height(Font f) {
    Surface& s = S();
    int key = f.px * 2 + (f.bold ? 1 : 0);
    auto it = s.heights.find(key);
    if (it != s.heights.end()) return it->second;
    TEXTMETRIC tm{};
    HFONT old = SelectObject(s.dst, s.font(f));
    GetTextMetrics(s.dst, &tm);
    SelectObject(s.dst, old);
    s.heights[key] = tm.tmHeight;
    return tm.tmHeight;
}

int text_width(const std::string& str, Font f) {
    Surface& s = S();
    SIZE sz{};
    HFONT old = SelectObject(s.dst, s.font(f));
    GetTextExtentPoint(s.dst, str.c_str(), int(str.size()), &sz);
    SelectObject(s.dst, old);
    return sz.cx;
}

void draw_text(Image& im, int x, int y, const std::string& str, Font f, uint8_t c) {
    if (str.empty()) return;
    HDC dc = S().target(im);
    if (!dc) return;
    HFONT old = SelectObject(dc, S().font(f));
    SetTextColor(dc, PALETTEINDEX(c));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOut(dc, x, y, str.c_str(), int(str.size()));
    SelectObject(dc, old);
}

void draw_text_centered(Image& im, int l, int t, int r, int b, const std::string& str, Font f, uint8_t c,
                        int shadow_dx, uint8_t shadow) {
    if (str.empty()) return;
    HDC dc = S().target(im);
    if (!dc) return;
    HFONT old = SelectObject(dc, S().font(f));
    const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
    if (shadow_dx) {
        RECT rc{l + shadow_dx, t + shadow_dx, r + shadow_dx, b + shadow_dx};
        SetTextColor(dc, PALETTEINDEX(shadow));
        DrawText(dc, str.c_str(), int(str.size()), &rc, fmt);
    }
    RECT rc{l, t, r, b};
    SetTextColor(dc, PALETTEINDEX(c));
    DrawText(dc, str.c_str(), int(str.size()), &rc, fmt);
    SelectObject(dc, old);
}

void draw_button(Image& im, int l, int t, int r, int b, const std::string& label, bool pressed, int font_px) {
    // The look of the owner-drawn text buttons: a 3-pixel border, a bevel
    // along the bottom and right edges and an outline.
    uint8_t border = pressed ? C::Shadow() : C::Highlight();
    uint8_t bevel = pressed ? C::Highlight() : C::Shadow();
    fill_rect(im, l, t, r, b, C::Face());
    frame_rect(im, l, t, r, b, border, 3);
    for (int i = 1; i <= 3; ++i) {
        line(im, l + i, b - 1 - i, r - 1 - i, b - 1 - i, bevel);
        line(im, r - 1 - i, b - 1 - i, r - 1 - i, t + i - 1, bevel);
    }
    frame_rect(im, l, t, r, b, C::Outline());
    int off = pressed ? 1 : 0;
    draw_text_centered(im, l + off, t + off, r + off, b + off, label, Font{font_px, true}, C::Text());
}

}  // namespace dg

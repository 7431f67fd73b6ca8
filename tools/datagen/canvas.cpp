// Drawing in palette indices: rectangles, lines, ellipses, polygons,
// dithered gradients and monochrome text from the DejaVu faces.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "dg.h"

namespace dg {

Image Image::crop(int x, int y, int cw, int ch) const {
    Image out(cw, ch, C::White);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) {
            int sx = x + i, sy = y + j;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) out.px[size_t(j) * cw + i] = at(sx, sy);
        }
    return out;
}

void Image::blit(const Image& src, int x, int y, bool white_transparent) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) {
            uint8_t c = src.at(i, j);
            if (white_transparent && c == C::White) continue;
            set(x + i, y + j, c);
        }
}

void fill_rect(Image& im, int l, int t, int r, int b, uint8_t c) {
    l = std::max(l, 0), t = std::max(t, 0), r = std::min(r, im.w), b = std::min(b, im.h);
    if (r <= l || b <= t) return;
    for (int y = t; y < b; ++y) std::fill(im.px.begin() + size_t(y) * im.w + l, im.px.begin() + size_t(y) * im.w + r, c);
}

void frame_rect(Image& im, int l, int t, int r, int b, uint8_t c, int thick) {
    for (int k = 0; k < thick; ++k) {
        int L = l + k, T = t + k, R = r - k, B = b - k;
        if (R <= L || B <= T) break;
        fill_rect(im, L, T, R, T + 1, c);
        fill_rect(im, L, B - 1, R, B, c);
        fill_rect(im, L, T, L + 1, B, c);
        fill_rect(im, R - 1, T, R, B, c);
    }
}

void line(Image& im, int x0, int y0, int x1, int y1, uint8_t c, int thick) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int h0 = (thick - 1) / 2;
    for (;;) {
        if (thick <= 1)
            im.set(x0, y0, c);
        else
            fill_rect(im, x0 - h0, y0 - h0, x0 - h0 + thick, y0 - h0 + thick, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

namespace {
// Horizontal extent of the ellipse inscribed in (l,t)-(r,b) on row y.
bool ellipse_span(int l, int t, int r, int b, int y, double& x0, double& x1) {
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, bb = (b - t) / 2.0;
    if (a <= 0 || bb <= 0) return false;
    double dy = (y + 0.5 - cy) / bb;
    if (dy * dy > 1) return false;
    double half = a * std::sqrt(1 - dy * dy);
    x0 = cx - half;
    x1 = cx + half;
    return true;
}
}  // namespace

void fill_ellipse(Image& im, int l, int t, int r, int b, uint8_t c) {
    for (int y = t; y < b; ++y) {
        double x0, x1;
        if (!ellipse_span(l, t, r, b, y, x0, x1)) continue;
        fill_rect(im, int(std::lround(x0)), y, int(std::lround(x1)), y + 1, c);
    }
}

void frame_ellipse(Image& im, int l, int t, int r, int b, uint8_t c, int thick) {
    for (int y = t; y < b; ++y) {
        double x0, x1, i0 = 0, i1 = 0;
        if (!ellipse_span(l, t, r, b, y, x0, x1)) continue;
        bool inner = ellipse_span(l + thick, t + thick, r - thick, b - thick, y, i0, i1);
        int a0 = int(std::lround(x0)), a1 = int(std::lround(x1));
        if (!inner) {
            fill_rect(im, a0, y, a1, y + 1, c);
        } else {
            fill_rect(im, a0, y, std::max(a0 + 1, int(std::lround(i0))), y + 1, c);
            fill_rect(im, std::min(a1 - 1, int(std::lround(i1))), y, a1, y + 1, c);
        }
    }
}

void fill_polygon(Image& im, const std::vector<std::pair<int, int>>& pts, uint8_t c) {
    if (pts.size() < 3) return;
    int ymin = pts[0].second, ymax = ymin;
    for (auto& p : pts) ymin = std::min(ymin, p.second), ymax = std::max(ymax, p.second);
    std::vector<double> xs;
    for (int y = ymin; y < ymax; ++y) {
        xs.clear();
        double yc = y + 0.5;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto [xa, ya] = pts[i];
            auto [xb, yb] = pts[(i + 1) % pts.size()];
            if ((ya <= yc && yb > yc) || (yb <= yc && ya > yc)) xs.push_back(xa + (yc - ya) * (xb - xa) / double(yb - ya));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            fill_rect(im, int(std::lround(xs[i])), y, int(std::lround(xs[i + 1])), y + 1, c);
    }
}

void gradient_rect(Image& im, int l, int t, int r, int b, Rgb top, Rgb bottom, uint64_t seed) {
    // Nine stops along the ramp, each the nearest palette colour, and an
    // ordered dither between neighbouring stops: smooth enough on 256
    // colours, and the same every run.
    (void)seed;
    uint8_t stops[9];
    for (int k = 0; k <= 8; ++k) {
        double g = k / 8.0;
        stops[k] = nearest({uint8_t(top.r + (bottom.r - top.r) * g), uint8_t(top.g + (bottom.g - top.g) * g),
                            uint8_t(top.b + (bottom.b - top.b) * g)});
    }
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    int h = std::max(1, b - t - 1);
    for (int y = std::max(t, 0); y < std::min(b, im.h); ++y) {
        double f = double(y - t) / h * 8.0;
        int k = std::clamp(int(f), 0, 7);
        double frac = f - k;
        for (int x = std::max(l, 0); x < std::min(r, im.w); ++x) {
            double th = (bayer[y & 3][x & 3] + 0.5) / 16.0;
            im.px[size_t(y) * im.w + x] = frac > th ? stops[k + 1] : stops[k];
        }
    }
}

void speckle(Image& im, int l, int t, int r, int b, const std::vector<uint8_t>& cols, int per_mille, uint64_t seed) {
    Rng rng(seed);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if (rng.range(0, 999) < per_mille) im.set(x, y, cols[rng.next() % cols.size()]);
}

// ---------------------------------------------------------------- text
namespace {

struct Faces {
    FT_Library lib = nullptr;
    FT_Face regular = nullptr, bold = nullptr;
    Faces() {
        if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType init failed");
        const char* dir = "/usr/share/fonts/truetype/dejavu/";
        if (FT_New_Face(lib, (std::string(dir) + "DejaVuSans.ttf").c_str(), 0, &regular) ||
            FT_New_Face(lib, (std::string(dir) + "DejaVuSans-Bold.ttf").c_str(), 0, &bold))
            throw std::runtime_error("DejaVu fonts missing");
    }
    FT_Face get(Font f) {
        FT_Face face = f.bold ? bold : regular;
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(f.px));
        return face;
    }
};

Faces& faces() {
    static Faces f;
    return f;
}

TextBackend* g_backend = nullptr;

}  // namespace

void set_text_backend(TextBackend* b) { g_backend = b && b->ok() ? b : nullptr; }

int text_height(Font f) {
    if (g_backend) return g_backend->height(f);
    FT_Face face = faces().get(f);
    return int((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
}

int text_width(const std::string& s, Font f) {
    if (g_backend) return g_backend->width(s, f);
    FT_Face face = faces().get(f);
    long w = 0;
    for (unsigned char ch : s) {
        if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO)) continue;
        w += face->glyph->advance.x;
    }
    return int(w >> 6);
}

void draw_text(Image& im, int x, int y, const std::string& s, Font f, uint8_t c) {
    if (g_backend) {
        g_backend->render(s, f, [&](int px, int py) { im.set(x + px, y + py, c); });
        return;
    }
    FT_Face face = faces().get(f);
    int base = y + int(face->size->metrics.ascender >> 6);
    long pen = long(x) << 6;
    for (unsigned char ch : s) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) continue;
        FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        int gx = int(pen >> 6) + g->bitmap_left, gy = base - g->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const unsigned char* line_ = bm.buffer + long(row) * bm.pitch;
                bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (line_[col >> 3] >> (7 - (col & 7))) & 1 : line_[col] > 127;
                if (on) im.set(gx + int(col), gy + int(row), c);
            }
        pen += g->advance.x;
    }
}

void draw_text_centered(Image& im, int l, int t, int r, int b, const std::string& s, Font f, uint8_t c, int shadow_dx,
                        uint8_t shadow) {
    int w = text_width(s, f), h = text_height(f);
    int x = l + (r - l - w) / 2, y = t + (b - t - h) / 2;
    if (shadow_dx) draw_text(im, x + shadow_dx, y + shadow_dx, s, f, shadow);
    draw_text(im, x, y, s, f, c);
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

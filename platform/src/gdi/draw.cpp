// Pens, brushes, lines, filled shapes, regions, pixels.
//
// Every figure is first turned into a region in surface coordinates (the
// pen's outline and the brush's interior separately) and then painted once
// through the DC's clip with its binary raster operation, so joints of a
// polyline or the edge of an ellipse are never painted twice (which would
// undo an R2_XORPEN or R2_NOT drawing).
#include <algorithm>
#include <cmath>

#include "gdi/gdi_private.h"

namespace tkf::gdi {

namespace {

// Points of the line from a to b, the end point excluded (Bresenham).
template <class F>
void line_points(int x0, int y0, int x1, int y1, F&& f) {
    // Steps along the major axis; the minor one moves when the error passes
    // half a pixel, so a line and its reverse visit mirrored points.
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int x = x0, y = y0;
    // From (0,0) to (5,2), err starts at 2 and the points are (0,0), (1,0), (2,1), (3,1), (4,2).
    // The loop runs once per major step, so a line whose ends coincide visits nothing.
    if (dx >= dy) {
        int err = dx / 2;
        for (int i = 0; i < dx; ++i) {
            f(x, y);
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
            x += sx;
        }
    } else {
        int err = dy / 2;
        for (int i = 0; i < dy; ++i) {
            f(x, y);
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
            y += sy;
        }
    }
}

// On and off runs of the styled pens (one pixel wide; wider pens are solid).
const int kDash[] = {18, 6};
const int kDot[] = {3, 3};
const int kDashDot[] = {9, 6, 3, 6};
const int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

// Collects the pixels of one whole figure as rectangles, so that they can be painted in a single
// pass. Set width, keep and then the style before the first line() call; region() empties rects
// and so comes last.
struct Stroke {
    std::vector<RECT> rects;
    std::vector<RECT> gaps;  // the off runs of a styled pen
    int width = 1;
    const int* style = nullptr;
    int style_len = 0;
    int step = 0;  // position along the style, over the whole figure
    // Reads width, so width has to be set first: any width other than 1 leaves style null and the
    // pen solid.
    void set_style(int pen_style) {
        if (width != 1) return;
        switch (pen_style) {
        case PS_DASH: style = kDash; style_len = 2; break;
        case PS_DOT: style = kDot; style_len = 2; break;
        case PS_DASHDOT: style = kDashDot; style_len = 4; break;
        case PS_DASHDOTDOT: style = kDashDotDot; style_len = 6; break;
        default: break;
        }
    }
    // Each call on a styled pen consumes one position of the pattern, so it must be called exactly
    // once per point. With kDashDot the period is 24; step 16 loses 9 and 6, leaving 1 inside the
    // third run, which is even-numbered from zero and therefore on.
    bool on() {
        if (!style) return true;
        int period = 0;
        for (int i = 0; i < style_len; ++i) period += style[i];
        int p = step++ % period;
        for (int i = 0; i < style_len; ++i) {
            if (p < style[i]) return i % 2 == 0;
            p -= style[i];
        }
        return true;
    }
    RECT keep{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};  // points outside are dropped
    void point(int x, int y) {
        if (x < keep.left || x >= keep.right || y < keep.top || y >= keep.bottom) {
            // A dropped point still advances the pattern, otherwise the dashes inside the clip
            // would shift whenever the clip changed.
            on();
            return;
        }
        if (!on()) {
            gaps.push_back(RECT{x, y, x + 1, y + 1});
            return;
        }
        // The pen is a square around the point: at x = 10 a width of 3 covers 9 to 11, and a width
        // of 4 covers 9 to 12, the extra pixel going to the right and below.
        int o = (width - 1) / 2;
        RECT r{x - o, y - o, x - o + width, y - o + width};
        // Merge runs along a row (1-pixel pens): most lines are long runs.
        if (!rects.empty()) {
            RECT& b = rects.back();
            // Only rectangles that touch exactly are merged. The squares of a wider pen overlap
            // from one point to the next and are stored one by one.
            if (b.top == r.top && b.bottom == r.bottom && b.right == r.left) {
                b.right = r.right;
                return;
            }
            // The same merge for lines walked from right to left.
            if (b.top == r.top && b.bottom == r.bottom && r.right == b.left) {
                b.left = r.left;
                return;
            }
        }
        rects.push_back(r);
    }
    void line(POINT a, POINT b) {
        // A line far longer than any surface is first cut to the area that
        // can show (its pixels may then shift by one, which cannot be seen
        // at that length); normal lines are walked whole, exactly.
        int64_t len = std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y));
        // cut() returns false when no part of the line can reach keep, and the line is then
        // skipped.
        if (len > 16384 && !cut(a, b)) return;
        line_points(a.x, a.y, b.x, b.y, [this](int x, int y) { point(x, y); });
    }
    // Liang-Barsky against `keep` widened by a margin.
    bool cut(POINT& a, POINT& b) {
        // The line is a + t * (dx, dy) with t from 0 to 1, and each side of the box narrows the
        // range lo to hi. With keep from 0 to 100 across and width 1, the box is -3 to 103; a
        // level line from x = -20000 to 20000 gets lo = 0.499925 and hi = 0.502575, so it now runs
        // from -3 to 103.
        double x0 = a.x, y0 = a.y, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        double lo = 0, hi = 1;
        double m = width + 2;
        double box[4] = {double(keep.left) - m, double(keep.right) + m, double(keep.top) - m, double(keep.bottom) + m};
        double p[4] = {-dx, dx, -dy, dy};
        double q[4] = {x0 - box[0], box[1] - x0, y0 - box[2], box[3] - y0};
        for (int i = 0; i < 4; ++i) {
            // The line runs parallel to this side: it is either wholly outside, or the side sets
            // no limit. This also avoids a division by zero.
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            double t = q[i] / p[i];
            // A negative p means the line enters across this side, so it raises the start; a
            // positive one means it leaves, so it lowers the end.
            if (p[i] < 0) lo = std::max(lo, t);
            else hi = std::min(hi, t);
        }
        if (lo > hi) return false;
        POINT na{static_cast<int>(std::lround(x0 + lo * dx)), static_cast<int>(std::lround(y0 + lo * dy))};
        POINT nb{static_cast<int>(std::lround(x0 + hi * dx)), static_cast<int>(std::lround(y0 + hi * dy))};
        a = na;
        b = nb;
        return true;
    }
    Region region() { return Region::from_rects(std::move(rects)); }
};

// Falls back to the stock black pen when the DC's pen handle does not resolve, so the helpers
// below can use the result without a check.
PenObj* dc_pen(DcObj* dc) {
    PenObj* p = pen_of(dc->st.pen);
    return p ? p : pen_of(reinterpret_cast<HPEN>(stock(BLACK_PEN)));
}

bool pen_null(DcObj* dc) { return dc_pen(dc)->lp.lopnStyle == PS_NULL; }
// A pen of width 0 draws one pixel wide.
int pen_width(DcObj* dc) { return std::max(1, dc_pen(dc)->lp.lopnWidth.x); }

// A null b stands for the DC's own brush. A handle that does not resolve counts as a null brush,
// so nothing is painted with it.
bool brush_null(DcObj* dc, HBRUSH b = nullptr) {
    BrushObj* o = brush_of(b ? b : dc->st.brush);
    return !o || o->style == BS_NULL;
}

void paint_pen(DcObj* dc, const Region& r) {
    if (pen_null(dc)) return;
    paint_region(dc, r, solid_pattern(dc_color(dc, dc_pen(dc)->lp.lopnColor)), rop3_of_rop2(dc->st.rop2));
}

Stroke make_stroke(DcObj* dc) {
    Stroke s;
    s.width = pen_width(dc);
    RECT cb = dc_clip(dc).bbox();
    // keep is the clip's box widened by the pen width, because a wide pen's square can reach into
    // the clip from a centre outside it.
    s.keep = RECT{cb.left - s.width, cb.top - s.width, cb.right + s.width, cb.bottom + s.width};
    s.set_style(static_cast<int>(dc_pen(dc)->lp.lopnStyle));
    return s;
}

// A styled pen's line, and its gaps in the background colour when OPAQUE.
void paint_stroke(DcObj* dc, Stroke& s) {
    if (pen_null(dc)) return;
    // The gaps go first, so the pen's own pixels are painted after them where a figure crosses
    // itself. Moving the rectangles out leaves the stroke usable only once.
    if (!s.gaps.empty() && dc->st.bk_mode == OPAQUE)
        paint_region(dc, Region::from_rects(std::move(s.gaps)), solid_pattern(dc_color(dc, dc->st.bk)),
                     rop3_of_rop2(dc->st.rop2));
    paint_pen(dc, s.region());
}

void paint_brush(DcObj* dc, const Region& r) {
    if (brush_null(dc)) return;
    paint_region(dc, r, dc_brush_pattern(dc, dc->st.brush), rop3_of_rop2(dc->st.rop2));
}

// Sorts the corners after the move to surface coordinates, so callers may pass them in either
// order. The right and bottom edges are exclusive.
RECT norm(DcObj* dc, int l, int t, int r, int b) {
    POINT a = to_surface(dc, l, t), c = to_surface(dc, r, b);
    return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

}  // namespace

// Shapes are built only for rows [ylo, yhi): a figure far larger than the
// surface costs no more than the part that can show.
constexpr int kRowLimit = 32768;

Region ellipse_region(RECT bb, int ylo = -kRowLimit, int yhi = kRowLimit) {
    std::vector<RECT> rows;
    double cx = (bb.left + bb.right) / 2.0, cy = (bb.top + bb.bottom) / 2.0;
    double rx = (bb.right - bb.left) / 2.0, ry = (bb.bottom - bb.top) / 2.0;
    if (rx <= 0 || ry <= 0) return Region();
    // Each row is tested at its centre, and a pixel belongs when its centre is inside the curve.
    // For a 4 by 4 box, row 0 has a half width of about 1.32 around 2, giving x0 = 1 and x1 = 3;
    // row 1 has about 1.94 and covers all four pixels.
    for (int y = std::max(bb.top, ylo); y < std::min(bb.bottom, yhi); ++y) {
        double dy = (y + 0.5 - cy) / ry;
        double v = 1 - dy * dy;
        if (v < 0) continue;
        double hw = rx * std::sqrt(v);
        int x0 = static_cast<int>(std::ceil(cx - hw - 0.5));
        int x1 = static_cast<int>(std::floor(cx + hw - 0.5)) + 1;
        x0 = std::max(x0, bb.left);
        x1 = std::min(x1, bb.right);
        if (x0 < x1) rows.push_back(RECT{x0, y, x1, y + 1});
    }
    return Region::from_rects(std::move(rows));
}

Region round_rect_region(RECT bb, int ew, int eh, int ylo = -kRowLimit, int yhi = kRowLimit) {
    double a = std::min(std::abs(ew), bb.right - bb.left) / 2.0;
    double b = std::min(std::abs(eh), bb.bottom - bb.top) / 2.0;
    // A corner without width or height leaves a plain rectangle, returned whole without regard to
    // ylo and yhi.
    if (a <= 0 || b <= 0) return Region(bb);
    std::vector<RECT> rows;
    for (int y = std::max(bb.top, ylo); y < std::min(bb.bottom, yhi); ++y) {
        double yc = y + 0.5, d = 0;
        if (yc < bb.top + b)
            d = (bb.top + b) - yc;
        else if (yc > bb.bottom - b)
            d = yc - (bb.bottom - b);
        double inset = 0;
        if (d > 0) {
            // d is how far the row's centre lies inside the corner zone. In a 10 by 10 box with
            // corners 4 by 4, a = b = 2; row 0 has d = 1.5 and an inset of about 0.68, so it
            // covers 1 to 8, while row 1 has an inset of about 0.06 and is full.
            double v = 1 - (d / b) * (d / b);
            inset = a - a * std::sqrt(std::max(0.0, v));
        }
        int x0 = static_cast<int>(std::ceil(bb.left + inset - 0.5));
        int x1 = static_cast<int>(std::floor(bb.right - inset - 0.5)) + 1;
        x0 = std::max(x0, bb.left);
        x1 = std::min(x1, bb.right);
        if (x0 < x1) rows.push_back(RECT{x0, y, x1, y + 1});
    }
    return Region::from_rects(std::move(rows));
}

// Scanline fill of polygons: a pixel is inside when its centre is, by the
// even-odd rule (ALTERNATE) or the non-zero winding rule (WINDING).
Region polygon_region(const POINT* pts, const int* counts, int polys, int mode, int ylo = -kRowLimit,
                      int yhi = kRowLimit) {
    // Edges are stored with y0 above y1, which keeps the crossing test simple; dir remembers the
    // original direction for the winding count.
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    int ymin = INT32_MAX, ymax = INT32_MIN;
    const POINT* p = pts;
    for (int k = 0; k < polys; ++k) {
        int n = counts[k];
        for (int i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so callers need not repeat the
            // starting point.
            POINT a = p[i], b = p[(i + 1) % n];
            ymin = std::min(ymin, a.y);
            ymax = std::max(ymax, a.y);
            // A horizontal edge never crosses a row's centre, and it would divide by zero in the
            // crossing formula.
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back(Edge{double(a.x), double(a.y), double(b.x), double(b.y), 1});
            else
                edges.push_back(Edge{double(b.x), double(b.y), double(a.x), double(a.y), -1});
        }
        p += n;
    }
    std::vector<RECT> rows;
    if (edges.empty()) return Region();
    ymin = std::max(ymin, ylo);
    ymax = std::min(ymax, yhi);
    std::vector<std::pair<double, int>> xs;
    for (int y = ymin; y < ymax; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (const Edge& e : edges) {
            // Vertices have whole coordinates and yc ends in one half, so a row never passes
            // exactly through a vertex and no crossing is counted twice.
            if (yc < e.y0 || yc >= e.y1) continue;
            double x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            xs.emplace_back(x, e.dir);
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += xs[i].second;
            // For two nested squares drawn in the same direction the crossings carry 1, 1, -1, -1.
            // The running sums 1, 2, 1 fill all three spans under WINDING, while the even-odd rule
            // takes spans 0 and 2 and leaves a hole.
            bool inside = mode == WINDING ? wind != 0 : (i % 2) == 0;
            if (!inside) continue;
            // Rounding both ends the same way makes neighbouring spans meet without overlap: at a
            // crossing of x = 2.5 the left span ends before pixel 2 and the right one starts with
            // it.
            int x0 = static_cast<int>(std::ceil(xs[i].first - 0.5));
            int x1 = static_cast<int>(std::ceil(xs[i + 1].first - 0.5));
            if (x0 < x1) rows.push_back(RECT{x0, y, x1, y + 1});
        }
    }
    return Region::from_rects(std::move(rows));
}

}  // namespace tkf::gdi

using namespace tkf::gdi;

// ---- pens and brushes -------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF c) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    auto p = std::make_unique<PenObj>();
    p->lp.lopnStyle = static_cast<UINT>(style);
    // A negative width becomes 0, which pen_width later turns into one pixel.
    p->lp.lopnWidth = POINT{std::clamp(width, 0, 1000), 0};
    p->lp.lopnColor = c;
    return add<HPEN>(std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
    if (!lp) return nullptr;
    return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF c) {
    auto b = std::make_unique<BrushObj>();
    b->style = BS_SOLID;
    b->color = c;
    return add<HBRUSH>(std::move(b));
}

HBRUSH CreateHatchBrush(int style, COLORREF c) {
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return nullptr;
    auto b = std::make_unique<BrushObj>();
    b->style = BS_HATCHED;
    b->color = c;
    b->hatch = style;
    return add<HBRUSH>(std::move(b));
}

// Takes the pixel values of the bitmap's top left 8 by 8 block. The modulo repeats a smaller
// bitmap, so a 4 by 4 one appears twice in each direction; anything beyond the first 8 rows and
// columns of a larger one is ignored.
HBRUSH CreatePatternBrush(HBITMAP hb) {
    BitmapObj* bm = bitmap_of(hb);
    if (!bm) return nullptr;
    auto b = std::make_unique<BrushObj>();
    b->style = BS_PATTERN;
    b->pattern_mono = bm->surf->mono;
    b->pattern_bitmap = static_cast<intptr_t>(tkf_handle_value(hb));
    const Surface& s = *bm->surf;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) b->pattern[y * 8 + x] = s.row(y % s.h)[x % s.w];
    return add<HBRUSH>(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: {
        auto b = std::make_unique<BrushObj>();
        b->style = BS_NULL;
        return add<HBRUSH>(std::move(b));
    }
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    // For a pattern brush, lbHatch carries the bitmap handle instead of a hatch style.
    case BS_PATTERN: return CreatePatternBrush(tkf_handle<HBITMAP>(static_cast<uintptr_t>(lb->lbHatch)));
    default: return nullptr;
    }
}

// ---- lines ------------------------------------------------------------------------------------
DWORD MoveTo(HDC hdc, int x, int y) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return 0;
    POINT old = dc->st.cp;
    dc->st.cp = POINT{x, y};
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->st.cp;
    dc->st.cp = POINT{x, y};
    return TRUE;
}

DWORD GetCurrentPosition(HDC hdc) {
    DcObj* dc = dc_of(hdc);
    return dc ? static_cast<DWORD>(MAKELONG(dc->st.cp.x, dc->st.cp.y)) : 0;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !pt) return FALSE;
    *pt = dc->st.cp;
    return TRUE;
}

// The end point itself is not drawn but becomes the current position, so a following LineTo starts
// with it and no joint is painted twice. Each call makes a new Stroke, so the dash pattern starts
// afresh.
BOOL LineTo(HDC hdc, int x, int y) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    Stroke s = make_stroke(dc);
    s.line(to_surface(dc, dc->st.cp.x, dc->st.cp.y), to_surface(dc, x, y));
    paint_stroke(dc, s);
    dc->st.cp = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !pts || count < 2) return FALSE;
    // One Stroke serves all segments, so the dash pattern runs on across the joints. The last
    // point is not drawn, and the current position stays as it was.
    Stroke s = make_stroke(dc);
    for (int i = 0; i + 1 < count; ++i)
        s.line(to_surface(dc, pts[i].x, pts[i].y), to_surface(dc, pts[i + 1].x, pts[i + 1].y));
    paint_stroke(dc, s);
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* pts, const int* counts, int polys) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !pts || !counts || polys <= 0) return FALSE;
    int total = 0;
    for (int k = 0; k < polys; ++k) {
        // All counts are checked before anything is drawn, so one bad polygon makes the whole call
        // fail without a partial picture.
        if (counts[k] < 2 || counts[k] > 1000000) return FALSE;
        total += counts[k];
    }
    std::vector<POINT> sp(total);
    for (int i = 0; i < total; ++i) sp[i] = to_surface(dc, pts[i].x, pts[i].y);
    RECT cb = dc_clip(dc).bbox();
    // The interior is painted before the outline, so the pen's pixels end up on top along the
    // edge. Only the rows of the clip's box are built.
    paint_brush(dc, polygon_region(sp.data(), counts, polys, dc->st.poly_fill, cb.top, cb.bottom));
    Stroke s = make_stroke(dc);
    int base = 0;
    for (int k = 0; k < polys; ++k) {
        // The modulo closes each polygon separately. As line() leaves out its end point, each
        // corner is drawn by the edge that starts there.
        for (int i = 0; i < counts[k]; ++i) s.line(sp[base + i], sp[base + (i + 1) % counts[k]]);
        base += counts[k];
    }
    paint_stroke(dc, s);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count) { return PolyPolygon(hdc, pts, &count, 1); }

// ---- shapes -----------------------------------------------------------------------------------
namespace {

// Outer edge of a figure drawn with the pen: a wide solid pen straddles the
// bounding box, PS_INSIDEFRAME stays inside it.
RECT pen_outer(DcObj* dc, RECT r) {
    PenObj* p = dc_pen(dc);
    int w = pen_width(dc);
    if (p->lp.lopnStyle == PS_INSIDEFRAME || w == 1) return r;
    int o = w / 2;
    return RECT{r.left - o, r.top - o, r.right + w - o - 1, r.bottom + w - o - 1};
}

RECT deflate(RECT r, int d) { return RECT{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

// Shared frame of the shape calls. shape(box, inset, clip) returns the region of the figure in
// box, limited to the clip where it can be; inset is the distance from the outer edge. The pen
// gets the outer shape minus the inner one and the brush the inner one, so no pixel is painted by
// both. With a one-pixel pen on a box from 0 to 10, the brush gets 1 to 9.
template <class MakeShape>
BOOL figure(HDC hdc, int l, int t, int r, int b, MakeShape&& shape) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    RECT box = norm(dc, l, t, r, b);
    RECT cb = dc_clip(dc).bbox();
    // Nothing can show through an empty clip, and that counts as success.
    if (cb.top >= cb.bottom) return TRUE;
    if (pen_null(dc)) {
        // Without a pen the figure is one pixel smaller to the right and bottom.
        paint_brush(dc, shape(RECT{box.left, box.top, box.right - 1, box.bottom - 1}, 0, cb));
        return TRUE;
    }
    int w = pen_width(dc);
    RECT outer = pen_outer(dc, box);
    Region out = shape(outer, 0, cb);
    Region in = shape(deflate(outer, w), w, cb);
    paint_brush(dc, in);
    paint_pen(dc, out.subtracted(in));
    return TRUE;
}

}  // namespace

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
    return figure(hdc, l, t, r, b, [](RECT rc, int, RECT cb) {
        return Region(rc).intersected(Region(cb));
    });
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int ew, int eh) {
    return figure(hdc, l, t, r, b, [ew, eh](RECT rc, int inset, RECT cb) {
        // The inner corners shrink with the box so that the border keeps its thickness: with a
        // 3-pixel pen, a corner 20 wide becomes 14 inside. At zero they turn square.
        return round_rect_region(rc, std::max(0, ew - 2 * inset), std::max(0, eh - 2 * inset), cb.top, cb.bottom);
    });
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
    return figure(hdc, l, t, r, b, [](RECT rc, int, RECT cb) { return ellipse_region(rc, cb.top, cb.bottom); });
}

int FillRect(HDC hdc, LPCRECT rc, HBRUSH brush) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rc) return 0;
    // An explicit null brush paints nothing, yet the call reports success.
    if (brush_null(dc, brush ? brush : nullptr) && brush) return 1;
    RECT r = norm(dc, rc->left, rc->top, rc->right, rc->bottom);
    // Tested on the caller's own rectangle, because norm sorts the corners and would turn a
    // reversed rectangle into one that paints.
    if (rc->right <= rc->left || rc->bottom <= rc->top) return 1;
    paint_rect(dc, r, dc_brush_pattern(dc, brush), 0xF0);
    return 1;
}

int FrameRect(HDC hdc, LPCRECT rc, HBRUSH brush) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rc) return 0;
    if (rc->right <= rc->left || rc->bottom <= rc->top) return 1;
    RECT r = norm(dc, rc->left, rc->top, rc->right, rc->bottom);
    // The frame is the rectangle minus itself shrunk by one, so it is one pixel thick and lies
    // inside the rectangle whatever the DC's pen.
    Region f = Region(r).subtracted(Region(deflate(r, 1)));
    paint_region(dc, f, dc_brush_pattern(dc, brush), 0xF0);
    return 1;
}

void InvertRect(HDC hdc, LPCRECT rc) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rc || rc->right <= rc->left || rc->bottom <= rc->top) return;
    paint_rect(dc, norm(dc, rc->left, rc->top, rc->right, rc->bottom), solid_pattern(0), 0x55);
}

// Collects all dots in one region before inverting, so no pixel is inverted twice. Calling it
// again with the same rectangle removes the frame.
void DrawFocusRect(HDC hdc, LPCRECT rc) {
    DcObj* dc = dc_of(hdc);
    if (!dc || !rc || rc->right <= rc->left || rc->bottom <= rc->top) return;
    RECT r = norm(dc, rc->left, rc->top, rc->right, rc->bottom);
    // A dotted frame drawn by inverting every other pixel.
    std::vector<RECT> dots;
    for (int x = r.left; x < r.right; ++x) {
        if ((x - r.left) % 2) continue;
        dots.push_back(RECT{x, r.top, x + 1, r.top + 1});
        dots.push_back(RECT{x, r.bottom - 1, x + 1, r.bottom});
    }
    // Starts one row down and stops one row early, since the loop above has already handled the
    // corner rows. For a rectangle 5 wide and 4 high, the dots are at x = 0, 2, 4 in rows 0 and 3,
    // and at y = 2 in columns 0 and 4.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        if ((y - r.top) % 2) continue;
        dots.push_back(RECT{r.left, y, r.left + 1, y + 1});
        dots.push_back(RECT{r.right - 1, y, r.right, y + 1});
    }
    paint_region(dc, Region::from_rects(std::move(dots)), solid_pattern(0), 0x55);
}

// ---- pixels ----------------------------------------------------------------------------------------
COLORREF GetPixel(HDC hdc, int x, int y) {
    DcObj* dc = dc_of(hdc);
    if (!dc || dc->type == DcType::Info) return CLR_INVALID;
    Surface* s = dc_surface(dc);
    POINT p = to_surface(dc, x, y);
    RECT b = dc_read_bounds(dc);
    // Has to come before the row is read, as the point may lie anywhere, even at negative
    // coordinates.
    if (p.x < b.left || p.x >= b.right || p.y < b.top || p.y >= b.bottom) return CLR_INVALID;
    uint8_t v = s->row(p.y)[p.x];
    if (s->mono) return v ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const Rgb& c = system_palette()[v];
    return RGB(c.r, c.g, c.b);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c) {
    DcObj* dc = dc_of(hdc);
    if (!dc || dc->type == DcType::Info) return CLR_INVALID;
    Surface* s = dc_surface(dc);
    POINT p = to_surface(dc, x, y);
    if (!dc_clip(dc).contains(p.x, p.y)) return CLR_INVALID;
    // The colour is first mapped to a value the surface can hold, and the returned colour is that
    // of the stored value, which may differ from the one asked for.
    uint8_t v = dc_color(dc, c);
    s->row(p.y)[p.x] = v;
    // The pixel is written straight to the surface, without the paint functions and the DC's
    // raster operation, so the screen has to be told here.
    if (s->is_screen) screen_touched();
    if (s->mono) return v ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const Rgb& rgb = system_palette()[v];
    return RGB(rgb.r, rgb.g, rgb.b);
}

// Calls proc for each point except the end point; no DC or clip is involved.
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
    if (!proc) return;
    line_points(x1, y1, x2, y2, [&](int x, int y) { proc(x, y, data); });
}

// Gathers the pixels reachable from the start without crossing the border colour and paints them
// at the end. Until then the surface is unchanged, so the border test sees only the original
// pixels. An explicit stack replaces recursion, whose depth would grow with the area.
BOOL FloodFill(HDC hdc, int x, int y, COLORREF border) {
    DcObj* dc = dc_of(hdc);
    if (!dc) return FALSE;
    Surface* s = dc_surface(dc);
    POINT p = to_surface(dc, x, y);
    const Region& clip = dc_clip(dc);
    if (!clip.contains(p.x, p.y)) return FALSE;
    uint8_t stop = dc_color(dc, border);
    if (s->row(p.y)[p.x] == stop) return FALSE;
    RECT cb = clip.bbox();
    int w = cb.right - cb.left, h = cb.bottom - cb.top;
    std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
    std::vector<POINT> stack{p};
    std::vector<RECT> rects;
    while (!stack.empty()) {
        POINT q = stack.back();
        stack.pop_back();
        // Must precede the computation of k, since neighbours are pushed unchecked and may lie
        // outside the area that seen covers.
        if (q.x < cb.left || q.y < cb.top || q.x >= cb.right || q.y >= cb.bottom) continue;
        size_t k = static_cast<size_t>(q.y - cb.top) * w + (q.x - cb.left);
        // A pixel can be on the stack several times, once for each neighbour that reached it; seen
        // lets only the first one through.
        if (seen[k] || !clip.contains(q.x, q.y) || s->row(q.y)[q.x] == stop) continue;
        seen[k] = 1;
        rects.push_back(RECT{q.x, q.y, q.x + 1, q.y + 1});
        // Only the four direct neighbours are followed, so the fill does not slip through a border
        // whose pixels touch at their corners.
        stack.push_back(POINT{q.x + 1, q.y});
        stack.push_back(POINT{q.x - 1, q.y});
        stack.push_back(POINT{q.x, q.y + 1});
        stack.push_back(POINT{q.x, q.y - 1});
    }
    paint_region(dc, Region::from_rects(std::move(rects)), dc_brush_pattern(dc, dc->st.brush), 0xF0);
    return TRUE;
}

// ---- regions ---------------------------------------------------------------------------------------
namespace {
int rtype(const Region& r) { return r.empty() ? NULLREGION : (r.is_rect() ? SIMPLEREGION : COMPLEXREGION); }
RECT ordered(int l, int t, int r, int b) {
    return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}
}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return make_region(Region(ordered(l, t, r, b))); }
HRGN CreateRectRgnIndirect(LPCRECT rc) {
    if (!rc) return nullptr;
    return CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom);
}
// Without a clip to go by, the default row limits apply: rows below -32768 or from 32768 on are
// left out.
HRGN CreateEllipticRgn(int l, int t, int r, int b) { return make_region(ellipse_region(ordered(l, t, r, b))); }
HRGN CreateEllipticRgnIndirect(LPCRECT rc) {
    if (!rc) return nullptr;
    return CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom);
}
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int ew, int eh) {
    return make_region(round_rect_region(ordered(l, t, r, b), ew, eh));
}
// pts must hold as many points as all counts together. The counts have the same limits as in
// PolyPolygon, and one bad count gives a null handle.
HRGN CreatePolyPolygonRgn(const POINT* pts, const int* counts, int polys, int mode) {
    if (!pts || !counts || polys <= 0) return nullptr;
    for (int k = 0; k < polys; ++k)
        if (counts[k] < 2 || counts[k] > 1000000) return nullptr;
    return make_region(polygon_region(pts, counts, polys, mode));
}
HRGN CreatePolygonRgn(const POINT* pts, int count, int mode) {
    return CreatePolyPolygonRgn(pts, &count, 1, mode);
}

// The result is built in out and stored last, so dst may also be a or b, and an ERROR return
// leaves it unchanged. For RGN_COPY b is not looked at and may be null.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    const Region* ra = region_of(a);
    if (!rgnobj_of(dst) || !ra) return ERROR;
    Region out;
    if (mode == RGN_COPY) {
        out = *ra;
    } else {
        const Region* rb = region_of(b);
        if (!rb) return ERROR;
        switch (mode) {
        case RGN_AND: out = ra->intersected(*rb); break;
        case RGN_OR: out = ra->united(*rb); break;
        case RGN_XOR: out = ra->xored(*rb); break;
        case RGN_DIFF: out = ra->subtracted(*rb); break;
        default: return ERROR;
        }
    }
    set_region(dst, out);
    return rtype(out);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    RegionObj* r = rgnobj_of(rgn);
    if (!r) return ERROR;
    r->rgn.offset(dx, dy);
    return rtype(r->rgn);
}

void SetRectRgn(HRGN rgn, int l, int t, int r, int b) { set_region(rgn, Region(ordered(l, t, r, b))); }

int GetRgnBox(HRGN rgn, LPRECT rc) {
    const Region* r = region_of(rgn);
    if (!r || !rc) return ERROR;
    *rc = r->bbox();
    return rtype(*r);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    const Region* r = region_of(rgn);
    return r && r->contains(x, y);
}

BOOL RectInRegion(HRGN rgn, LPCRECT rc) {
    const Region* r = region_of(rgn);
    return r && rc && r->intersects(ordered(rc->left, rc->top, rc->right, rc->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const Region* ra = region_of(a);
    const Region* rb = region_of(b);
    return ra && rb && *ra == *rb;
}

namespace {
// The region in surface coordinates of a DC (regions are given in logical ones).
Region to_surface_region(DcObj* dc, const Region& r) {
    // Works on a copy, because the offset is applied in place and the caller's region must keep
    // its logical coordinates.
    Region s = r;
    POINT o = to_surface(dc, 0, 0);
    s.offset(o.x, o.y);
    return s;
}
}  // namespace

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    DcObj* dc = dc_of(hdc);
    const Region* r = region_of(rgn);
    if (!dc || !r || !brush_of(brush)) return FALSE;
    // Uses a fixed raster code, so the DC's drawing mode has no effect here, unlike in PaintRgn.
    paint_region(dc, to_surface_region(dc, *r), dc_brush_pattern(dc, brush), 0xF0);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
    DcObj* dc = dc_of(hdc);
    const Region* r = region_of(rgn);
    if (!dc || !r) return FALSE;
    // With a null brush there is nothing to paint, and the call still succeeds.
    if (!brush_null(dc))
        paint_region(dc, to_surface_region(dc, *r), dc_brush_pattern(dc, dc->st.brush), rop3_of_rop2(dc->st.rop2));
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
    DcObj* dc = dc_of(hdc);
    const Region* r = region_of(rgn);
    if (!dc || !r) return FALSE;
    paint_region(dc, to_surface_region(dc, *r), solid_pattern(0), 0x55);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int w, int h) {
    DcObj* dc = dc_of(hdc);
    const Region* r = region_of(rgn);
    if (!dc || !r || !brush_of(brush) || w < 0 || h < 0) return FALSE;
    RECT rb = r->bbox();
    // Limiting w and h to the region's box also bounds the number of rounds in the loop below. If
    // both are zero, the loop does not run, inner stays the whole region and the frame is empty.
    w = std::min(w, rb.right - rb.left);
    h = std::min(h, rb.bottom - rb.top);
    // The frame is the part of the region within w (h) pixels of its edge.
    Region inner = *r;
    // A pixel stays in inner only if the region also covers the pixels up to w to its sides and h
    // above and below. Each distance is tried, since testing the largest alone could step over a
    // narrow hole. For a 10 by 10 square with w = 2 and h = 1, inner shrinks to 1 to 9 both ways,
    // then to 2 to 8 across.
    for (int k = 1; k <= std::max(w, h); ++k) {
        int dx = std::min(k, w), dy = std::min(k, h);
        // Fresh copies are needed in each round, because offset moves a region in place.
        Region a = *r, b = *r, c = *r, d = *r;
        inner.intersect(a.offset(dx, 0)).intersect(b.offset(-dx, 0)).intersect(c.offset(0, dy)).intersect(d.offset(0, -dy));
    }
    paint_region(dc, to_surface_region(dc, r->subtracted(inner)), dc_brush_pattern(dc, brush), 0xF0);
    return TRUE;
}

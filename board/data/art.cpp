// Files of the board game: META.GTL and its art (the land in 35 ground
// tiles, the mini-map, the heroes, the top strip with its buttons, badges
// and numbers, the scenery sprites and the mini-map figures). Everything is
// drawn from the land's table (land.h), the same table that writes the
// nodes, so the pictures and the map description agree.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/gtldata.h"
#include "board/sectorevent.h"
#include "board/sectors.h"
#include "dialogs_art.h"
#include "land.h"
#include "pieces.h"
#include "rulesounds.h"
#include "synth.h"

namespace {

using namespace dg;
using land::Icon;
using land::Ground;
using land::hash3;

// Ends in a slash, so file names are appended to it directly.
const std::string kArt = kMeta + "/ART/";


// ------------------------------------------------------------ ground looks
struct Look {
    // Three shades of one ground: base covers most pixels, dark and light make the flecks, stripes
    // and decorations. They are true colours, and users turn them into palette indices with
    // nearest().
    Rgb base, dark, light;
};

// The one place that ties a ground to its colours. The ground texture, the decorations and the
// sector names all ask here, so a change to a row shows in all three.
Look look(Ground g) {
    switch (g) {
    case Ground::Lawn: return {{110, 190, 80}, {80, 160, 60}, {150, 215, 110}};
    case Ground::Forest: return {{50, 130, 50}, {20, 90, 30}, {80, 150, 60}};
    case Ground::Marsh: return {{110, 130, 70}, {70, 100, 60}, {90, 140, 130}};
    case Ground::Moor: return {{150, 110, 130}, {110, 80, 100}, {180, 140, 150}};
    case Ground::Fields: return {{220, 190, 90}, {190, 150, 60}, {240, 215, 120}};
    case Ground::Meadow: return {{130, 200, 90}, {100, 170, 70}, {170, 220, 120}};
    case Ground::Hills: return {{150, 150, 90}, {110, 110, 60}, {180, 175, 120}};
    case Ground::DarkForest: return {{30, 80, 40}, {10, 50, 25}, {50, 100, 50}};
    case Ground::Vale: return {{160, 210, 110}, {120, 180, 80}, {190, 230, 140}};
    case Ground::Coast: return {{220, 205, 150}, {190, 170, 120}, {240, 225, 180}};
    case Ground::RedRock: return {{190, 100, 60}, {150, 70, 40}, {215, 140, 90}};
    case Ground::Desert: return {{235, 210, 130}, {210, 180, 100}, {250, 230, 170}};
    case Ground::Orchard: return {{120, 180, 70}, {90, 150, 50}, {160, 200, 90}};
    case Ground::Peaks: return {{140, 135, 130}, {100, 95, 95}, {190, 190, 195}};
    case Ground::Lakeland: return {{90, 160, 120}, {60, 130, 100}, {130, 190, 150}};
    case Ground::Heath: return {{160, 130, 80}, {120, 95, 60}, {190, 160, 100}};
    case Ground::Flowers: return {{100, 190, 110}, {70, 160, 90}, {150, 160, 230}};
    case Ground::Snow: return {{225, 230, 240}, {180, 190, 210}, {245, 248, 250}};
    case Ground::Shore: return {{190, 185, 170}, {150, 145, 135}, {215, 210, 200}};
    case Ground::Ash: return {{120, 115, 115}, {85, 80, 85}, {150, 145, 140}};
    case Ground::Farm: return {{170, 200, 90}, {140, 160, 60}, {200, 190, 100}};
    }
    // A ground without a case above gets this plain green instead of failing.
    return {{100, 180, 80}, {70, 150, 60}, {140, 200, 100}};
}

// Picks one palette index for a map point: c[0] is the base, c[1] the dark and c[2] the light
// shade. A case may return its own pattern; one that breaks falls through to the common flecks at
// the end. The choice rests on the coordinates alone and not on a running generator, so the order
// in which pixels are painted does not matter.
uint8_t ground_pixel(Ground g, int x, int y, const uint8_t (&c)[3]) {
    // Masked to 0..1023, so the limits below read as parts of 1024.
    uint32_t h = hash3(x, y, 7) & 1023;
    switch (g) {
    case Ground::Fields:  // furrows
        // Dark bands 5 pixels wide, repeating every 20: at y = 0 they cover x = 0..4, 20..24 and
        // so on. The y / 3 slants them, one pixel to the left for three rows down.
        if (((x + y / 3) / 5) % 4 == 0) return c[1];
        break;
    case Ground::Farm:  // patchwork of fields
        // Patches of 90 x 70 alternate like a chessboard. The even ones get diagonal stripes, dark
        // where (x - y) / 4 is a multiple of three and light elsewhere; the odd ones fall through
        // to the plain flecked base.
        if (((x / 90 + y / 70) & 1) == 0) return (((x - y) / 4) % 3 == 0) ? c[1] : c[2];
        break;
    case Ground::Desert:  // ripples
        // One dark line in 14 rows, bent up and down by as much as 6 pixels by the sine.
        if (int(y + 6 * std::sin(x / 23.0)) % 14 == 0) return c[1];
        break;
    case Ground::Lawn:  // mown stripes
        // Stripes 24 pixels wide: the even ones are light with about 6% dark flecks (60 of 1024),
        // the odd ones take the common flecks below.
        if ((x / 24) % 2 == 0) return h < 60 ? c[1] : c[2];
        break;
    case Ground::Marsh:
        // Takes the lowest hash values for the light shade before the common test sees them, so
        // marsh has more light flecks and fewer dark ones (40..69 is left for dark).
        if (h < 40) return c[2];
        break;
    case Ground::Snow:
        // Returns in both cases, so snow has a few dark flecks and no light ones.
        if (h < 30) return c[1];
        return c[0];
    default: break;
    }
    // The common flecks: 70 of 1024 pixels dark, the next 40 light, and the rest base.
    if (h < 70) return c[1];
    if (h < 110) return c[2];
    return c[0];
}

// ------------------------------------------------------------ a painter at a scale
// The land is drawn at full size for the map and at a third of it for the
// mini-map, from the same table.
struct Painter {
    // A reference: the painter draws into the caller's image, which must outlive it.
    Image& im;
    // Picture pixels per map pixel. Callers give map coordinates to the helpers below and these do
    // the scaling; code that draws on im directly must call X, Y and S itself.
    double sx, sy;
    bool mini;
    int X(double x) const { return int(std::lround(x * sx)); }
    int Y(double y) const { return int(std::lround(y * sy)); }
    // Sizes never fall below one pixel, or thin lines would vanish on the mini-map: a width of 1
    // at a third is 0.33, which rounds to 0 and is raised to 1. Widths follow the horizontal
    // scale.
    int S(double v) const { return std::max(1, int(std::lround(v * sx))); }
    void ln(double x0, double y0, double x1, double y1, uint8_t c, double thick) {
        line(im, X(x0), Y(y0), X(x1), Y(y1), c, S(thick));
    }
    void dot(double x, double y, double r, uint8_t c) {
        // The radius uses one scale for both directions, so a dot stays round even if sx and sy
        // differ.
        int rr = std::max(1, int(std::lround(r * sx)));
        fill_ellipse(im, X(x) - rr, Y(y) - rr, X(x) + rr + 1, Y(y) + rr + 1, c);
    }
    // The four edges are scaled one by one, not as a position and a size, so shapes that share an
    // edge in map pixels still meet after rounding.
    void rect(double l, double t, double r, double b, uint8_t c) { fill_rect(im, X(l), Y(t), X(r), Y(b), c); }
    void ellipse(double l, double t, double r, double b, uint8_t c) { fill_ellipse(im, X(l), Y(t), X(r), Y(b), c); }
    // Takes the points by value because it overwrites them with their scaled positions.
    void poly(std::vector<std::pair<int, int>> pts, uint8_t c) {
        for (auto& p : pts) p = {X(p.first), Y(p.second)};
        fill_polygon(im, pts, c);
    }
};

// ------------------------------------------------------------ water
struct Water {
    // The sea's shore line at x (map pixels): the sea lies below it.
    static double shore(double x) { return 1372 + 14 * std::sin(x / 85.0) + 8 * std::sin(x / 31.0 + 1.0); }
    // Inside an ellipse centred on (1420, 185) with half axes 125 and 62; the boundary itself
    // counts as outside. The rim drawn in paint_ground uses the same box, 1295..1545 by 123..247,
    // so the two must be changed together.
    static bool lake(double x, double y) {
        double dx = (x - 1420) / 125.0, dy = (y - 185) / 62.0;
        return dx * dx + dy * dy < 1.0;
    }
};

// The table's river with a source put before it and two points after it. The last, at y = 1415,
// lies below the lowest shore line (1372 + 14 + 8 = 1394), so the river reaches the sea. The
// ground and the bridges both use this line, which keeps the bridges on the water.
std::vector<land::Pt> river_line() {
    std::vector<land::Pt> p{{660, 250}};
    for (const auto& w : land::river()) p.push_back({w.x, w.y});
    p.push_back({470, 1320});
    p.push_back({466, 1415});
    return p;
}

// ------------------------------------------------------------ ground and water
void paint_ground(Painter& p) {
    const int W = p.im.w, H = p.im.h;
    // The sector code of each pixel, filled in full before any painting, because the border test
    // looks at the neighbours to the right and below.
    std::vector<int16_t> region(size_t(W) * H);
    // The sector map, evaluated on a coarse grid at full size (every 2
    // pixels) and at every pixel on the mini-map.
    const int step = p.mini ? 1 : 2;
    for (int y = 0; y < H; y += step)
        for (int x = 0; x < W; x += step) {
            int16_t s = land::sector_at(int(x / p.sx), int(y / p.sy));
            // Spreads one lookup over its step x step block; the bounds matter when the width or
            // height is odd.
            for (int dy = 0; dy < step && y + dy < H; ++dy)
                for (int dx = 0; dx < step && x + dx < W; ++dx) region[size_t(y + dy) * W + x + dx] = s;
        }
    std::vector<uint8_t>& px = p.im.edit();
    // Palette indices of the three shades for sector codes 360..380, looked up once per sector and
    // not once per pixel.
    uint8_t cols[21][3];
    for (int s = 0; s < 21; ++s) {
        Look l = look(land::sector(int16_t(360 + s)).ground);
        cols[s][0] = nearest(l.base);
        cols[s][1] = nearest(l.dark);
        cols[s][2] = nearest(l.light);
    }
    const uint8_t sea = pal(40, 90, 170), sea_light = pal(70, 130, 200), foam = pal(200, 230, 240), sand = pal(225, 210, 160);
    const uint8_t border = pal(60, 50, 40);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Back to map coordinates, so textures and water lines fall in the same places at both
            // scales.
            double mx = x / p.sx, my = y / p.sy;
            // Used as an index into cols without a check, so sector_at must give 360..380 for each
            // point of the map.
            int s = region[size_t(y) * W + x] - 360;
            uint8_t c = ground_pixel(land::sector(int16_t(360 + s)).ground, int(mx), int(my), cols[s]);
            // Sector borders: a dotted dark line.
            bool edge = (x + 1 < W && region[size_t(y) * W + x + 1] != region[size_t(y) * W + x]) ||
                        (y + 1 < H && region[size_t(y + 1) * W + x] != region[size_t(y) * W + x]);
            // Two dark pixels, then two plain ones along the diagonal count, or one and one on the
            // mini-map. It comes before the water tests so that beach, sea and lake cover the
            // borders.
            if (edge && ((x + y) % (p.mini ? 2 : 4)) < (p.mini ? 1 : 2)) c = border;
            double sh = Water::shore(mx);
            // With the shore at 1372, rows 1363..1372 are sand, 1373..1375 foam, and those from
            // 1376 on sea with about one light pixel in ten (6 of 64).
            if (my > sh) {
                c = ((hash3(int(mx), int(my), 3) & 63) < 6) ? sea_light : sea;
                if (my < sh + 4) c = foam;
            } else if (my > sh - 10) {
                c = sand;  // a beach along the shore
            }
            // Tested last, so the lake covers ground and borders alike.
            if (Water::lake(mx, my)) c = ((hash3(int(mx), int(my), 4) & 63) < 5) ? sea_light : sea;
            px[size_t(y) * W + x] = c;
        }
    // The river, widening towards the sea.
    const auto rv = river_line();
    // All the dark banks go down before any water. In a single pass, the bank of one piece would
    // cut across the water of the piece before it at each bend.
    for (size_t k = 0; k + 1 < rv.size(); ++k) {
        // Grows from 12 towards 26 along the line without reaching it: with 8 points, the last
        // piece has k = 6 and a width of 12 + 14 * 6 / 8 = 22.5.
        double w = 12 + 14.0 * k / rv.size();
        p.ln(rv[k].first, rv[k].second, rv[k + 1].first, rv[k + 1].second, pal(30, 70, 140), w + 4);
    }
    for (size_t k = 0; k + 1 < rv.size(); ++k) {
        double w = 12 + 14.0 * k / rv.size();
        p.ln(rv[k].first, rv[k].second, rv[k + 1].first, rv[k + 1].second, sea, w);
    }
    // The spring the river rises from.
    p.ellipse(rv[0].first - 16, rv[0].second - 10, rv[0].first + 16, rv[0].second + 10, sea);
    // The lake's rim.
    frame_ellipse(p.im, p.X(1295), p.Y(123), p.X(1545), p.Y(247), pal(30, 70, 140), p.S(3));
}

// Trees, rocks, dunes and flowers on the ground of each sector, kept clear
// of the places and roads drawn over them afterwards.
void paint_decor(Painter& p) {
    // A fixed seed, so the decorations come out alike on each build. The generator is used for x
    // and y alone, before any test can skip the round, so changing how one ground is decorated
    // does not move the others.
    Rng r("board-decor");
    const uint8_t trunk = C::WoodDark();
    // Tests a square around the node, not a circle: both distances must be under d.
    auto near_node = [](int x, int y, int d) {
        for (const auto& n : land::nodes())
            if (std::abs(n.x - x) < d && std::abs(n.y - y) < d) return true;
        return false;
    };
    auto hill = [&p](int x, int y, uint8_t c) {
        p.ln(x - 14, y + 4, x, y - 6, c, 2);
        p.ln(x, y - 6, x + 14, y + 4, c, 2);
    };
    // 5200 tries, not 5200 decorations: many are turned down below, and each ground then keeps a
    // fraction of its own by the try's number (half in a forest, a fifth among peaks).
    for (int i = 0; i < 5200; ++i) {
        int x = r.range(10, land::kMapW - 10), y = r.range(10, land::kMapH - 10);
        // The 14 keeps decorations off the 10-pixel beach as well as the sea, and 34 leaves room
        // around a node for its stop and roads.
        if (y > Water::shore(x) - 14 || Water::lake(x, y) || near_node(x, y, 34)) continue;
        Ground g = land::sector(land::sector_at(x, y)).ground;
        Look l = look(g);
        switch (g) {
        case Ground::Forest:
        case Ground::DarkForest:
            if (i % 2) break;
            p.ln(x, y, x, y + 8, trunk, 2);
            p.ellipse(x - 8, y - 12, x + 8, y + 4, nearest(l.dark));
            p.ellipse(x - 5, y - 10, x + 3, y - 2, nearest(l.light));
            break;
        case Ground::Orchard:
            if (i % 4) break;
            // Rounds down to a 40-pixel grid, so (173, 95) becomes (160, 80). Tries that fall in
            // the same square draw the same tree again, which does not show.
            x = x / 40 * 40, y = y / 40 * 40;  // trees in rows
            p.ln(x, y, x, y + 6, trunk, 2);
            p.ellipse(x - 7, y - 10, x + 7, y + 2, nearest(l.dark));
            p.dot(x - 2, y - 5, 1.5, C::Red);
            p.dot(x + 3, y - 3, 1.5, C::Red);
            break;
        case Ground::Peaks:
        case Ground::Snow:
            if (i % 5) break;
            p.poly({{x - 22, y + 10}, {x, y - 22}, {x + 22, y + 10}}, nearest(l.dark));
            // The snow cap follows the mountain's slopes: 12 pixels below the top, a mountain 32
            // high and 22 to each side is 22 * 12 / 32 = 8.25 wide to each side.
            p.poly({{x - 8, y - 10}, {x, y - 22}, {x + 8, y - 10}}, pal(245, 248, 250));
            break;
        case Ground::Hills:
        case Ground::Moor:
            if (i % 5 == 0) hill(x, y, nearest(l.dark));
            break;
        case Ground::Desert:
            if (i % 4) break;
            p.ln(x - 16, y, x, y - 5, nearest(l.dark), 2);
            p.ln(x, y - 5, x + 12, y + 2, nearest(l.light), 2);
            break;
        case Ground::Marsh:
            if (i % 3) break;
            p.ellipse(x - 10, y - 3, x + 10, y + 4, pal(70, 120, 150));
            p.ln(x - 6, y - 2, x - 7, y - 10, pal(60, 90, 40), 1);
            p.ln(x + 4, y - 1, x + 5, y - 9, pal(60, 90, 40), 1);
            break;
        case Ground::Flowers:
        case Ground::Vale:
        case Ground::Meadow:
            if (i % 3) break;
            // Rounds that get here have i divisible by three, so i % 2 alternates from one such
            // round to the next (0, 3, 6, 9) and the two colours mix evenly.
            p.dot(x, y, 2, i % 2 ? C::Yellow : pal(200, 120, 220));
            break;
        case Ground::RedRock:
        case Ground::Ash:
            if (i % 4) break;
            p.ellipse(x - 8, y - 6, x + 8, y + 5, nearest(l.dark));
            p.ellipse(x - 5, y - 5, x + 3, y, nearest(l.light));
            break;
        case Ground::Heath:
            if (i % 3) break;
            p.dot(x, y, 2.5, pal(120, 60, 90));
            break;
        case Ground::Lakeland:
            if (i % 6 == 0) hill(x, y, nearest(l.dark));
            break;
        default: break;
        }
    }
}

// ------------------------------------------------------------ the routes
const land::Node& node(const std::string& label) {
    int i = land::find_node(label);
    // A label missing from the table stops the build here with its name, before the -1 could be
    // used as an index.
    if (i < 0) throw std::runtime_error("board art: no node " + label);
    return land::nodes()[size_t(i)];
}

// Finds where segment a-b meets segment c-d by solving a + t * r1 = c + u * r2 with cross
// products. For (0,0)-(10,0) and (5,-5)-(5,5), den is 100, t and u are both 0.5, and the point is
// (5, 0). x and y are set only when it returns true.
bool crossing(land::Pt a, land::Pt b, land::Pt c, land::Pt d, double& x, double& y) {
    double r1x = b.first - a.first, r1y = b.second - a.second, r2x = d.first - c.first, r2y = d.second - c.second;
    double den = r1x * r2y - r1y * r2x;
    // Parallel lines, or a segment of no length, have no single meeting point, and dividing by den
    // would fail.
    if (std::fabs(den) < 1e-9) return false;
    double t = ((c.first - a.first) * r2y - (c.second - a.second) * r2x) / den;
    double u = ((c.first - a.first) * r1y - (c.second - a.second) * r1x) / den;
    // Both ends count as part of a segment, so a mere touch is a crossing.
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    x = a.first + t * r1x, y = a.second + t * r1y;
    return true;
}

// Draws from the bottom up: secret way, roads, bridges, rail, sky route and clouds, stops. Each
// layer may cover those before it, so the order decides what shows where they meet.
void paint_routes(Painter& p) {
    const auto& nodes = land::nodes();
    // The secret passage underground: a dotted line between its hatches.
    {
        const auto &a = node("Secret1"), &b = node("Secret2");
        double len = std::hypot(b.x - a.x, b.y - a.y);
        // A dot each 18 map pixels. When both hatches share a place, len is 0 and the loop does
        // not run, so there is no division by zero.
        for (double t = 0; t < len; t += 18) {
            double x = a.x + (b.x - a.x) * t / len, y = a.y + (b.y - a.y) * t / len;
            p.dot(x, y, 3, pal(90, 40, 120));
        }
    }
    // Roads along every link.
    const uint8_t road_edge = pal(110, 80, 50), road = pal(205, 170, 115);
    // First the dark edges of all roads, then all the surfaces. Drawing road by road would leave
    // edge lines across the junctions.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < nodes.size(); ++i)
            for (int l : nodes[i].links)
                if (l > int(i)) {
                    // A link is taken from its lower-numbered node, so a road listed at both ends
                    // is drawn once. A link listed at the higher one alone would not be drawn.
                    const auto &a = nodes[i], &b = nodes[size_t(l)];
                    // Widths are in map pixels and still get scaled: at a third, 5 and 3 become 2
                    // and 1, which leaves the edge visible on the mini-map.
                    p.ln(a.x, a.y, b.x, b.y, pass ? road : road_edge, pass ? (p.mini ? 3 : 5) : (p.mini ? 5 : 8));
                }
    // Bridges where roads cross the river.
    const auto rv = river_line();
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int l : nodes[i].links)
            if (l > int(i)) {
                const auto &a = nodes[i], &b = nodes[size_t(l)];
                // All pieces of the river are tried without stopping at the first hit, so a road
                // that crosses it twice gets two bridges.
                for (size_t k = 0; k + 1 < rv.size(); ++k) {
                    double x, y;
                    if (!crossing({a.x, a.y}, {b.x, b.y}, rv[k], rv[k + 1], x, y)) continue;
                    // The unit vector along the road. len can't be 0 here, because crossing()
                    // turns down a road of no length.
                    double len = std::hypot(b.x - a.x, b.y - a.y), ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
                    // The bridge reaches 22 pixels to either side of the crossing, in the road's
                    // direction. The lighter deck on top is 9 wide against 14, which leaves a dark
                    // rail on both sides.
                    p.ln(x - ux * 22, y - uy * 22, x + ux * 22, y + uy * 22, C::WoodDark(), 14);
                    p.ln(x - ux * 22, y - uy * 22, x + ux * 22, y + uy * 22, C::WoodLight(), 9);
                }
            }
    // The mine rail, with its sleepers.
    const auto& rail = land::rail();
    for (size_t k = 0; k + 1 < rail.size(); ++k) {
        double x0 = rail[k].x, y0 = rail[k].y, x1 = rail[k + 1].x, y1 = rail[k + 1].y;
        // (ux, uy) points along the track and (-uy, ux) across it. The sleepers reach 6 pixels to
        // each side of the middle and the two rails lie 3 from it.
        double len = std::hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / len, uy = (y1 - y0) / len;
        // Sleepers are set wider on the mini-map, where a gap of 7 would shrink to about 2 pixels
        // and the track would become a solid bar.
        for (double t = 0; t < len; t += p.mini ? 12 : 7) {
            double x = x0 + ux * t, y = y0 + uy * t;
            p.ln(x - uy * 6, y + ux * 6, x + uy * 6, y - ux * 6, C::WoodDark(), 2);
        }
        p.ln(x0 - uy * 3, y0 + ux * 3, x1 - uy * 3, y1 + ux * 3, C::DarkGrey, 2);
        p.ln(x0 + uy * 3, y0 - ux * 3, x1 + uy * 3, y1 - ux * 3, C::DarkGrey, 2);
    }
    // The sky route: a dashed line through the clouds.
    const auto& sky = land::sky();
    for (size_t k = 0; k + 1 < sky.size(); ++k) {
        double x0 = sky[k].x, y0 = sky[k].y, x1 = sky[k + 1].x, y1 = sky[k + 1].y;
        double len = std::hypot(x1 - x0, y1 - y0);
        // Dashes of 14 with gaps of 16. A dash that would pass the end is left out: a piece 100
        // long gets dashes at 0, 30 and 60, but not at 90.
        for (double t = 0; t + 14 < len; t += 30)
            p.ln(x0 + (x1 - x0) * t / len, y0 + (y1 - y0) * t / len, x0 + (x1 - x0) * (t + 14) / len,
                 y0 + (y1 - y0) * (t + 14) / len, pal(240, 240, 232), 3);
    }
    // Clouds stand at the inner points of the route and not at its two ends; a route of fewer than
    // three points gets none.
    for (size_t k = 1; k + 1 < sky.size(); ++k) {
        int x = sky[k].x, y = sky[k].y;
        p.ellipse(x - 30, y - 12, x + 10, y + 10, pal(240, 240, 232));
        p.ellipse(x - 10, y - 20, x + 26, y + 8, pal(240, 240, 232));
        p.ellipse(x - 22, y - 4, x + 30, y + 12, pal(220, 225, 235));
    }
    // Stops: a stone for each node a hero can stop on, coloured by what
    // entering it costs (1 pale, 2 yellow, 3 red).
    if (!p.mini)
        for (const auto& n : nodes) {
            // No stone for nodes on a special route, for those merely passed through, or for those
            // whose site has a picture of its own. The site index is tested for being negative
            // before it is used.
            if (n.route || n.passthru || (n.site >= 0 && land::sites()[size_t(n.site)].icon != Icon::None)) continue;
            // Any weight other than 1 or 2 comes out red. paint_legend repeats these colours and
            // must stay in step.
            uint8_t c = n.weight == 1 ? C::Cream : n.weight == 2 ? pal(240, 200, 40) : pal(220, 60, 40);
            p.ellipse(n.x - 6, n.y - 5, n.x + 7, n.y + 6, C::Black);
            p.ellipse(n.x - 5, n.y - 4, n.x + 6, n.y + 5, c);
        }
}

// ------------------------------------------------------------ the places
void house(Painter& p, int x, int y, uint8_t wall, uint8_t roof, int w = 30, int h = 18) {
    // (x, y) is the middle of the foot and the house is built upwards from it, since y grows
    // downwards. Door and windows have fixed sizes, so w and h must leave room for them; the
    // defaults do.
    p.rect(x - w / 2, y - h, x + w / 2, y, wall);
    p.poly({{x - w / 2 - 4, y - h}, {x, y - h - 14}, {x + w / 2 + 4, y - h}}, roof);
    p.rect(x - 3, y - 10, x + 3, y, C::WoodDark());
    p.rect(x - w / 2 + 3, y - h + 4, x - w / 2 + 8, y - h + 9, pal(60, 60, 100));
    p.rect(x + w / 2 - 8, y - h + 4, x + w / 2 - 3, y - h + 9, pal(60, 60, 100));
}

// Draws a site's picture around its point in map pixels, for most places with the foot near y.
// Later shapes cover earlier ones, so the order inside a case matters. land_picture() calls this
// for the full-size land; the mini-map has its own markers.
void icon(Painter& p, const land::Site& s) {
    const int x = s.x, y = s.y;
    const uint8_t stone = pal(170, 165, 155), dark = pal(70, 60, 60);
    switch (s.icon) {
    case Icon::Castle:
        p.rect(x - 50, y - 50, x + 50, y, stone);
        // Left edges of three towers, each 16 wide. The middle one and its roof stand 10 pixels
        // higher, which is what the repeated test on -10 adds.
        for (int tx : {-58, -10, 42}) {
            p.rect(x + tx, y - 80 + (tx == -10 ? -10 : 0), x + tx + 16, y, pal(190, 185, 175));
            p.poly({{x + tx - 3, y - 80 + (tx == -10 ? -10 : 0)}, {x + tx + 8, y - 100 + (tx == -10 ? -10 : 0)},
                    {x + tx + 19, y - 80 + (tx == -10 ? -10 : 0)}},
                   pal(150, 40, 40));
        }
        // Battlements 6 wide with gaps of 6, standing on the wall's top edge at y - 50.
        for (int bx = x - 46; bx < x + 46; bx += 12) p.rect(bx, y - 56, bx + 6, y - 50, stone);
        p.ellipse(x - 12, y - 28, x + 12, y - 4, dark);
        p.rect(x - 12, y - 16, x + 12, y, dark);
        p.ln(x + 6, y - 126, x + 6, y - 100, C::Black, 2);  // the flag's pole
        break;
    case Icon::House: house(p, x, y - 2, pal(230, 210, 170), pal(160, 60, 40)); break;
    case Icon::Shop:
        house(p, x, y - 2, pal(220, 220, 200), pal(60, 90, 160), 36);
        p.rect(x - 14, y - 30, x + 14, y - 24, C::Yellow);  // the sign board
        break;
    case Icon::Inn:
        house(p, x, y - 2, pal(230, 200, 150), pal(120, 70, 30), 40, 22);
        p.ln(x + 22, y - 22, x + 30, y - 22, C::WoodDark(), 2);
        p.ellipse(x + 26, y - 22, x + 34, y - 12, C::Yellow);  // a hanging lantern sign
        break;
    case Icon::Mansion:
        house(p, x - 16, y - 2, pal(240, 225, 200), pal(90, 90, 110), 30, 24);
        house(p, x + 16, y - 2, pal(240, 225, 200), pal(90, 90, 110), 30, 24);
        // The middle block is drawn last and covers the gap between the two houses, whose walls
        // end at x - 1 and begin at x + 1.
        p.rect(x - 6, y - 34, x + 6, y - 2, pal(240, 225, 200));
        break;
    case Icon::Barn:
        p.rect(x - 20, y - 22, x + 20, y, pal(170, 40, 30));
        p.poly({{x - 24, y - 22}, {x, y - 40}, {x + 24, y - 22}}, pal(120, 30, 20));
        p.ln(x - 8, y - 14, x + 8, y, C::Cream, 2);
        p.ln(x + 8, y - 14, x - 8, y, C::Cream, 2);
        break;
    case Icon::Tent:
        p.poly({{x - 22, y}, {x, y - 30}, {x + 22, y}}, pal(200, 170, 110));
        p.poly({{x - 5, y}, {x, y - 14}, {x + 5, y}}, dark);
        break;
    case Icon::Cave:
        p.ellipse(x - 28, y - 30, x + 28, y + 8, pal(120, 110, 100));
        p.ellipse(x - 12, y - 16, x + 12, y + 6, C::Black);
        p.rect(x - 28, y + 2, x + 28, y + 8, pal(120, 110, 100));
        break;
    case Icon::Hovel:
        p.poly({{x - 16, y}, {x - 14, y - 18}, {x + 14, y - 16}, {x + 16, y}}, pal(110, 90, 60));
        p.poly({{x - 20, y - 16}, {x - 2, y - 36}, {x + 20, y - 14}}, pal(60, 40, 60));
        p.ln(x + 8, y - 26, x + 10, y - 36, C::Black, 3);  // a crooked chimney
        p.rect(x - 4, y - 9, x + 3, y, C::Black);
        break;
    case Icon::Tower:
        p.rect(x - 10, y - 50, x + 10, y, pal(70, 50, 90));
        p.poly({{x - 14, y - 50}, {x, y - 74}, {x + 14, y - 50}}, pal(40, 20, 60));
        p.rect(x - 3, y - 40, x + 3, y - 32, C::Yellow);
        break;
    case Icon::Lighthouse:
        p.poly({{x - 9, y}, {x - 6, y - 50}, {x + 6, y - 50}, {x + 9, y}}, C::Cream);
        // Three red bands of 6 rows, 14 apart, from y - 12 up to y - 40, over the cream tower.
        for (int k = 0; k < 3; ++k) p.rect(x - 8, y - 12 - 14 * k, x + 8, y - 6 - 14 * k, C::Red);
        p.rect(x - 7, y - 58, x + 7, y - 50, C::Yellow);
        p.poly({{x - 8, y - 58}, {x, y - 66}, {x + 8, y - 58}}, C::DarkRed);
        p.poly({{x + 7, y - 56}, {x + 44, y - 66}, {x + 44, y - 46}}, pal(255, 240, 150));
        break;
    case Icon::Rock:
        p.ellipse(x - 24, y - 14, x + 24, y + 10, pal(120, 115, 110));
        p.ellipse(x - 4, y - 26, x + 8, y - 14, pal(230, 190, 160));  // the mermaid
        p.poly({{x + 4, y - 14}, {x + 20, y - 6}, {x + 8, y - 2}}, pal(40, 160, 140));
        p.ln(x - 2, y - 26, x - 6, y - 16, C::Yellow, 2);
        break;
    case Icon::Cove:
        p.poly({{x - 24, y - 6}, {x + 24, y - 6}, {x + 16, y + 4}, {x - 16, y + 4}}, C::WoodDark());
        p.ln(x, y - 6, x, y - 40, C::WoodDark(), 2);
        p.poly({{x + 2, y - 38}, {x + 20, y - 24}, {x + 2, y - 12}}, pal(40, 40, 40));
        p.ellipse(x + 7, y - 30, x + 13, y - 24, C::Cream);  // skull on the black sail
        break;
    case Icon::Mine:
        p.poly({{x - 26, y + 4}, {x - 10, y - 26}, {x + 12, y - 30}, {x + 28, y + 4}}, pal(130, 120, 100));
        p.rect(x - 10, y - 16, x + 10, y + 4, C::Black);
        p.rect(x - 12, y - 18, x + 12, y - 14, C::WoodDark());
        p.rect(x - 12, y - 18, x - 8, y + 4, C::WoodDark());
        p.rect(x + 8, y - 18, x + 12, y + 4, C::WoodDark());
        break;
    case Icon::Peak:
        p.poly({{x - 50, y + 14}, {x, y - 44}, {x + 50, y + 14}}, pal(110, 100, 100));
        p.poly({{x - 18, y - 22}, {x, y - 44}, {x + 18, y - 22}, {x + 6, y - 18}, {x - 6, y - 24}}, pal(245, 248, 250));
        break;
    case Icon::Nest:
        p.poly({{x - 26, y + 12}, {x - 6, y - 10}, {x + 10, y - 6}, {x + 26, y + 12}}, pal(120, 110, 100));
        p.ellipse(x - 16, y - 16, x + 16, y - 2, C::WoodDark());
        p.ellipse(x - 10, y - 16, x + 10, y - 8, C::WoodLight());
        p.poly({{x - 18, y - 26}, {x, y - 18}, {x + 18, y - 26}, {x, y - 22}}, C::Black);  // the eagle
        break;
    case Icon::Oasis:
        p.ellipse(x - 26, y - 8, x + 26, y + 10, pal(40, 110, 190));
        for (int tx : {-22, 18}) {
            p.ln(x + tx, y, x + tx + 4, y - 30, C::WoodDark(), 3);
            p.poly({{x + tx - 12, y - 26}, {x + tx + 4, y - 36}, {x + tx + 18, y - 26}, {x + tx + 4, y - 30}}, C::DarkGreen);
        }
        break;
    case Icon::Ruin:
        p.rect(x - 32, y - 2, x + 30, y + 4, pal(110, 90, 70));
        for (int k = 0; k < 4; ++k) {
            // A dark shape one pixel larger goes first, and the stone column over it leaves an
            // outline. Odd columns are 12 pixels shorter, so the row looks broken.
            p.rect(x - 27 + 14 * k, y - 31 + (k % 2) * 12, x - 17 + 14 * k, y, pal(110, 90, 70));
            p.rect(x - 26 + 14 * k, y - 30 + (k % 2) * 12, x - 18 + 14 * k, y, pal(170, 150, 120));
        }
        p.rect(x - 31, y - 35, x - 3, y - 27, pal(110, 90, 70));
        p.rect(x - 30, y - 34, x - 4, y - 28, pal(170, 150, 120));
        p.ellipse(x + 8, y - 4, x + 24, y + 4, pal(140, 120, 90));
        break;
    case Icon::Temple:
        p.poly({{x - 30, y - 34}, {x, y - 50}, {x + 30, y - 34}}, C::Cream);
        for (int k = 0; k < 5; ++k) p.rect(x - 26 + 12 * k, y - 34, x - 20 + 12 * k, y - 4, pal(230, 225, 210));
        p.rect(x - 32, y - 4, x + 32, y + 2, C::Cream);
        break;
    case Icon::Crypt:
        p.rect(x - 22, y - 22, x + 22, y, pal(110, 110, 120));
        p.poly({{x - 26, y - 22}, {x, y - 36}, {x + 26, y - 22}}, pal(80, 80, 90));
        p.rect(x - 7, y - 14, x + 7, y, C::Black);
        p.rect(x - 1, y - 34, x + 1, y - 24, C::Cream);
        p.rect(x - 4, y - 31, x + 4, y - 29, C::Cream);
        break;
    case Icon::Wheel: {
        // frame_ellipse draws on the image and not through the painter, so the scaling is done by
        // hand. The box puts the hub at y - 34 with a radius of 28.
        frame_ellipse(p.im, p.X(x - 28), p.Y(y - 62), p.X(x + 28), p.Y(y - 6), C::DarkRed, p.S(3));
        // Eight spokes, 45 degrees apart and 26 long, so the cabins at their ends sit on the rim.
        for (int k = 0; k < 8; ++k) {
            double a = k * 3.14159265 / 4;
            int ex = x + int(26 * std::cos(a)), ey = y - 34 + int(26 * std::sin(a));
            p.ln(x, y - 34, ex, ey, C::DarkGrey, 1);
            p.rect(ex - 4, ey - 3, ex + 4, ey + 4, k % 2 ? C::Yellow : C::Blue);
        }
        p.ln(x, y - 34, x - 16, y, C::DarkGrey, 3);
        p.ln(x, y - 34, x + 16, y, C::DarkGrey, 3);
        break;
    }
    case Icon::Maze:
        p.rect(x - 30, y - 30, x + 30, y + 6, pal(20, 90, 30));
        for (int k = 0; k < 3; ++k) frame_rect(p.im, p.X(x - 26 + 8 * k), p.Y(y - 26 + 7 * k), p.X(x + 26 - 8 * k),
                                                p.Y(y + 2 - 7 * k), pal(190, 170, 110), p.S(2));
        p.rect(x - 2, y - 2, x + 2, y + 6, pal(190, 170, 110));
        break;
    case Icon::Amphi:
        p.ellipse(x - 34, y - 30, x + 34, y + 10, pal(200, 190, 170));
        p.ellipse(x - 26, y - 24, x + 26, y + 4, pal(170, 160, 140));
        p.ellipse(x - 16, y - 16, x + 16, y, pal(210, 180, 120));
        // Covers the lower part of the three rings in the outer ring's colour, so that the bowl
        // looks cut open at the front.
        p.rect(x - 34, y - 4, x + 34, y + 10, pal(200, 190, 170));
        break;
    case Icon::Tourney:
        frame_rect(p.im, p.X(x - 34), p.Y(y - 20), p.X(x + 34), p.Y(y + 6), C::WoodDark(), p.S(2));
        p.ln(x - 30, y - 7, x + 30, y - 7, C::Cream, 2);
        for (int tx : {-40, 40}) {
            p.poly({{x + tx - 10, y - 20}, {x + tx, y - 38}, {x + tx + 10, y - 20}}, tx < 0 ? C::Red : C::Blue);
            p.rect(x + tx - 10, y - 20, x + tx + 10, y - 8, tx < 0 ? C::Red : C::Blue);
        }
        break;
    case Icon::Corral:
        frame_rect(p.im, p.X(x - 30), p.Y(y - 24), p.X(x + 30), p.Y(y + 6), C::WoodDark(), p.S(2));
        p.ln(x - 30, y - 10, x + 30, y - 10, C::WoodDark(), 1);
        p.ellipse(x - 14, y - 18, x + 6, y - 8, pal(140, 90, 50));  // a horse
        p.ellipse(x + 2, y - 24, x + 10, y - 16, pal(140, 90, 50));
        break;
    case Icon::Dam:
        for (int k = 0; k < 6; ++k) p.ln(x - 24 + 8 * k, y + 4, x - 18 + 8 * k, y - 14, C::WoodDark(), 3);
        p.ellipse(x + 12, y - 8, x + 28, y + 4, pal(120, 80, 40));  // the beaver
        p.ellipse(x + 24, y - 2, x + 34, y + 4, pal(90, 60, 30));
        break;
    case Icon::Dock:
        p.rect(x - 18, y - 4, x + 18, y + 4, C::WoodLight());
        for (int k = 0; k < 4; ++k) p.ln(x - 16 + 10 * k, y - 4, x - 16 + 10 * k, y + 4, C::WoodDark(), 1);
        p.poly({{x - 14, y - 12}, {x + 14, y - 12}, {x + 8, y - 4}, {x - 8, y - 4}}, C::WoodDark());  // the boat
        p.ln(x, y - 12, x, y - 30, C::WoodDark(), 2);
        p.poly({{x + 1, y - 30}, {x + 12, y - 14}, {x + 1, y - 14}}, C::Cream);
        break;
    case Icon::SkyPort:
        p.ln(x - 12, y, x, y - 30, C::WoodDark(), 3);
        p.ln(x + 12, y, x, y - 30, C::WoodDark(), 3);
        p.ellipse(x - 16, y - 70, x + 16, y - 36, C::Red);
        p.ellipse(x - 8, y - 70, x + 8, y - 36, C::Yellow);
        p.rect(x - 6, y - 34, x + 6, y - 28, C::WoodDark());  // the basket
        p.ln(x - 14, y - 46, x - 6, y - 34, C::Black, 1);
        p.ln(x + 14, y - 46, x + 6, y - 34, C::Black, 1);
        break;
    case Icon::MineCar:
        p.poly({{x - 16, y - 18}, {x + 16, y - 18}, {x + 12, y - 4}, {x - 12, y - 4}}, pal(90, 90, 100));
        p.ellipse(x - 10, y - 8, x - 2, y, C::Black);
        p.ellipse(x + 2, y - 8, x + 10, y, C::Black);
        p.ellipse(x - 10, y - 24, x + 10, y - 16, pal(60, 60, 60));  // ore
        break;
    case Icon::Hatch:
        p.rect(x - 14, y - 10, x + 14, y + 8, C::WoodDark());
        frame_rect(p.im, p.X(x - 14), p.Y(y - 10), p.X(x + 14), p.Y(y + 8), C::Black, p.S(2));
        p.ln(x - 10, y - 1, x + 10, y - 1, C::WoodLight(), 2);
        p.ellipse(x + 6, y + 1, x + 11, y + 6, C::Yellow);  // the ring
        break;
    case Icon::Rockfall:
        for (int k = 0; k < 5; ++k)
            p.ellipse(x - 20 + 8 * k, y - 12 + (k % 2) * 6, x - 6 + 8 * k, y + 2 + (k % 2) * 6, pal(90 + 20 * (k % 2), 85, 80));
        break;
    case Icon::None: break;
    }
}

// Where a sector's name goes: near the middle of its ground, on its own
// ground, as far from every node (and its name below it) as can be.
land::Pt sector_label_place(const land::Sector& s, int half_w) {
    // The sector's own point is the answer when no candidate passes the tests below.
    land::Pt best{s.x, s.y};
    double best_score = -1e9;
    // Tries 21 x 21 places around the sector's point, 20 pixels apart across and 16 down.
    for (int dy = -160; dy <= 160; dy += 16)
        for (int dx = -200; dx <= 200; dx += 20) {
            int x = s.x + dx, y = s.y + dy;
            // The whole width of the name has to stay 10 pixels inside the map, and its line well
            // above the shore.
            if (x - half_w < 10 || x + half_w > land::kMapW - 10 || y < 20 || y > Water::shore(x) - 30) continue;
            // Checks both ends and the middle of the name. The stretches between them are not
            // looked at.
            if (land::sector_at(x - half_w, y) != s.code || land::sector_at(x + half_w, y) != s.code ||
                land::sector_at(x, y) != s.code)
                continue;
            double score = 1e9;
            for (const auto& n : land::nodes()) {
                // The gaps between the name and a box around the node and its own label, across
                // and down; a negative value means overlap in that direction. The larger one
                // counts, as being clear in one direction is enough. With half_w = 60 and a node
                // 100 to the right at the same height, ex is 40, ey is -16 and the gap 40.
                double ex = std::fabs(n.x - x) - half_w, ey = std::fabs(n.y + 12 - y) - 28;
                // The nearest node decides how good the place is.
                score = std::min(score, std::max(ex, ey));
            }
            // A small price: a place 100 pixels off must gain more than 5 pixels of clearance to
            // win.
            score -= std::hypot(dx, dy) * 0.05;  // keep close to the middle
            if (score > best_score) best_score = score, best = {x, y};
        }
    return best;
}

// Names of the places, and of the sectors in large faint letters.
void paint_names(Painter& p) {
    for (const auto& s : land::sectors()) {
        // A sector without an entry in the game's table gives null and takes the fixed name on the
        // next line.
        const SectorEntry* e = FindSector(s.code);
        std::string name = e ? e->pszLongName : "Castle Lands";
        Look l = look(s.ground);
        Font f{p.mini ? 11 : 20, true};
        // Text has a fixed size in picture pixels while the search works in map pixels, so the
        // half width is divided by the scale: 44 picture pixels on the mini-map count as about 132
        // on the land.
        land::Pt at = sector_label_place(s, int((text_width(name, f) / 2 + 4) / p.sx));
        // Half the text height is taken off after scaling, because the font does not shrink with
        // the map.
        outlined_text(p.im, p.X(at.first), p.Y(at.second) - text_height(f) / 2, name, f, nearest(l.dark), nearest(l.light));
    }
    if (p.mini) {
        // The places' names, small, beside their markers.
        for (const auto& s : land::sites()) {
            // Skips the same sites as the marker loop in land_picture(), so no name stands without
            // its marker.
            if (s.icon == Icon::None || s.icon == Icon::Rockfall) continue;
            int y = p.Y(s.y) + (s.icon == Icon::Castle ? 2 : 4);
            // Close to the map's lower edge the name goes above the marker instead of below it.
            if (s.y > 1330) y = p.Y(s.y) - 16;
            std::string name = land::long_name(s.label);
            Font f{9, false};
            int half = text_width(name, f) / 2;
            // x is the middle of the text, kept so that the whole name stays in the picture. This
            // needs a name narrower than the picture, since std::clamp requires its lower limit
            // not to exceed the upper.
            int x = std::clamp(p.X(s.x), half + 1, p.im.w - half - 1);
            outlined_text(p.im, x, y, name, f, C::Cream, C::Black);
        }
        return;
    }
    for (const auto& s : land::sites()) {
        if (s.icon == Icon::None) continue;
        std::string name = s.icon == Icon::Rockfall ? std::string("Rockfall") : land::long_name(s.label);
        // These pictures reach below their point (the peak to y + 14, the nest to y + 12, the rock
        // to y + 10), so their names start lower.
        int below = (s.icon == Icon::Rock || s.icon == Icon::Peak || s.icon == Icon::Nest || s.icon == Icon::Rockfall) ? 14 : 8;
        if (s.icon == Icon::Castle) below = 10;
        int ty = s.y + below;
        if (s.y > 1360) ty = s.y - 58;  // out at sea: the name goes above the rock
        // Coordinates go in unscaled: past the return above, the picture is the full-size land,
        // where one map pixel is one picture pixel.
        outlined_text(p.im, s.x, ty, name, Font{13, true}, C::Cream, C::Black);
    }
}

// Drawn straight in picture pixels for the full-size land. The samples copy colours and widths by
// hand from paint_routes() and paint_ground(), so a change there must be repeated here.
void paint_legend(Image& im) {
    const int l = 1645, t = 1290, r = 1915, b = 1405;
    fill_rect(im, l, t, r, b, C::Parchment());
    frame_rect(im, l, t, r, b, C::ParchmentEdge(), 3);
    Font f{12, true};
    const int c1 = l + 12, t1 = l + 50, c2 = l + 136, t2 = l + 172;
    draw_text(im, c1, t + 8, "Moves per stop", f, C::Text());
    // The stop colours for weights 1, 2 and 3, in the order paint_routes() gives them.
    const uint8_t c[3] = {C::Cream, pal(240, 200, 40), pal(220, 60, 40)};
    for (int k = 0; k < 3; ++k) {
        int x = l + 124 + 44 * k;
        fill_ellipse(im, x - 6, t + 10, x + 7, t + 23, C::Black);
        fill_ellipse(im, x - 5, t + 11, x + 6, t + 22, c[k]);
        draw_text(im, x + 10, t + 8, std::to_string(k + 1), f, C::Text());
    }
    int y = t + 40;
    line(im, c1, y, c1 + 32, y, pal(110, 80, 50), 8);
    line(im, c1, y, c1 + 32, y, pal(205, 170, 115), 5);
    draw_text(im, t1, y - 8, "Road", f, C::Text());
    for (int x = c2; x < c2 + 32; x += 7) line(im, x, y - 6, x, y + 6, C::WoodDark(), 2);
    line(im, c2 - 2, y - 3, c2 + 34, y - 3, C::DarkGrey, 2);
    line(im, c2 - 2, y + 3, c2 + 34, y + 3, C::DarkGrey, 2);
    draw_text(im, t2, y - 8, "Mine rail", f, C::Text());
    y = t + 66;
    // The sample is grey, unlike the near-white dashes on the map.
    for (int x = c1; x < c1 + 32; x += 16) line(im, x, y, x + 9, y, pal(120, 120, 130), 3);
    draw_text(im, t1, y - 8, "Sky route", f, C::Text());
    for (int x = c2 + 3; x < c2 + 34; x += 10) fill_ellipse(im, x - 3, y - 3, x + 4, y + 4, pal(90, 40, 120));
    draw_text(im, t2, y - 8, "Secret way", f, C::Text());
    y = t + 92;
    line(im, c1, y, c1 + 32, y, pal(40, 90, 170), 10);
    draw_text(im, t1, y - 8, "Boats", f, C::Text());
    for (int x = c2; x < c2 + 34; x += 4) fill_rect(im, x, y - 1, x + 2, y + 1, pal(60, 50, 40));
    draw_text(im, t2, y - 8, "Sector edge", f, C::Text());
}

// Builds the whole land at one of two sizes. Ground comes first, then decorations, routes, places
// and names, each laid over the last; the legend covers whatever lies in its corner. The mini-map
// leaves out decorations and legend and shows markers in place of the pictures.
Image land_picture(bool mini) {
    Image im(mini ? 640 : land::kMapW, mini ? 480 : land::kMapH, C::Black);
    // The painter holds a reference to im, so all that it draws lands in the image returned below.
    Painter p{im, mini ? 640.0 / land::kMapW : 1.0, mini ? 480.0 / land::kMapH : 1.0, mini};
    paint_ground(p);
    if (!mini) paint_decor(p);
    paint_routes(p);
    if (mini) {
        // Places as small markers; the Castle larger.
        for (const auto& s : land::sites()) {
            if (s.icon == Icon::None || s.icon == Icon::Rockfall) continue;
            if (s.icon == Icon::Castle) {
                p.rect(s.x - 26, s.y - 40, s.x + 26, s.y, pal(190, 185, 175));
                p.rect(s.x - 34, s.y - 60, s.x - 18, s.y, pal(190, 185, 175));
                p.rect(s.x + 18, s.y - 60, s.x + 34, s.y, pal(190, 185, 175));
                p.poly({{s.x - 38, s.y - 60}, {s.x - 26, s.y - 84}, {s.x - 14, s.y - 60}}, pal(150, 40, 40));
                p.poly({{s.x + 14, s.y - 60}, {s.x + 26, s.y - 84}, {s.x + 38, s.y - 60}}, pal(150, 40, 40));
                continue;
            }
            // At a third, the radii 12 and 8 become 4 and 3, so a pale dot with a one-pixel black
            // rim remains.
            p.dot(s.x, s.y, 12, C::Black);
            p.dot(s.x, s.y, 8, C::Cream);
        }
    } else {
        for (const auto& s : land::sites()) icon(p, s);
    }
    paint_names(p);
    if (!mini) paint_legend(im);
    return im;
}

// ------------------------------------------------------------ sprites and the strip
// A hero walking: dir 0 up, then clockwise in steps of 45 degrees; phase
// 0..3 of the stride. Feet at the bottom of a 28 x 40 cel.
void walker(Image& im, int ox, bool tosk, int dir, int phase) {
    const double a = dir * 3.14159265 / 4;
    // Minus the cosine, because y grows downwards: dir 0 gives (0, -1), dir 2 gives (1, 0) and dir
    // 4 gives (0, 1).
    const double dx = std::sin(a), dy = -std::cos(a);
    const int x = ox + 14, foot = 39;
    const uint8_t coat = tosk ? pal(51, 102, 204) : C::DarkRed, hat = tosk ? C::DarkGreen : C::Red, skin = 239;
    // Phases 0 and 2 throw the legs opposite ways and 1 and 3 bring them together, so the four
    // cels loop as a full stride.
    int swing = (phase == 0 ? 4 : phase == 2 ? -4 : 0);
    // The full swing of 4 shows from the side and on the diagonals; walking straight up or down
    // (dirs 0 and 4) it is 2.
    int sx = int(std::lround(swing * (std::fabs(dx) > 0.3 ? 1 : 0.5)));
    line(im, x - 3, 26, x - 3 + sx, foot - 2, C::WoodDark(), 3);
    line(im, x + 3, 26, x + 3 - sx, foot - 2, C::WoodDark(), 3);
    fill_rect(im, x - 6 + sx, foot - 3, x - 1 + sx, foot, C::Black);
    fill_rect(im, x + 1 - sx, foot - 3, x + 6 - sx, foot, C::Black);
    fill_polygon(im, {{x - 6, 12}, {x + 6, 12}, {x + 8, 28}, {x - 8, 28}}, coat);
    // The arms take the opposite sign to the leg on the same side, as in a natural walk.
    line(im, x - 6, 14, x - 9 - sx, 24, coat, 3);
    line(im, x + 6, 14, x + 9 + sx, 24, coat, 3);
    // True for dirs 7, 0 and 1: the diagonals have dy = -0.71. The face is then left out and hair
    // fills the head.
    const bool back = dy < -0.5;  // walking away: the back of his head
    fill_ellipse(im, x - 6, 2, x + 7, 14, back ? (tosk ? C::WoodDark() : pal(200, 120, 40)) : skin);
    if (!back) {
        // Shifts eyes and mouth towards the way he looks: 3 pixels sideways, 2 on a diagonal (0.71
        // * 3 = 2.1), none when he comes straight down.
        int ex = int(std::lround(dx * 3));
        im.set(x - 2 + ex, 7, C::Black);
        im.set(x + 2 + ex, 7, C::Black);
        // The nose, one pixel wide on the side he faces. The two comparisons add the pixel to the
        // left or to the right edge.
        if (std::fabs(dx) > 0.6) fill_rect(im, x + int(dx * 7) - (dx < 0), 8, x + int(dx * 7) + (dx > 0), 10, skin);
        fill_rect(im, x - 1 + ex, 11, x + 2 + ex, 12, C::DarkRed);  // the mouth
    }
    if (tosk)
        fill_polygon(im, {{x - 9, 5}, {x + 10, 5}, {x + 2 + int(dx * 4), 0}}, hat);
    else
        fill_ellipse(im, x - 7, 0, x + 8, 6, hat);
}

Image hero_strip(bool tosk, int dir) {
    // Four cels of 28 side by side, one for each phase, on white. The other strips for a hero keep
    // this layout.
    Image im(28 * 4, 40, C::White);
    for (int c = 0; c < 4; ++c) walker(im, 28 * c, tosk, dir, c);
    return im;
}

// The rides: the hero in a boat, a balloon basket or the mine car, or on
// foot (the oasis and the secret passages); 4 cels like his own sprite, one
// file per direction ("T0BOAT.BMP" ... "F7WALK.BMP").
enum class Ride { Boat, Sky, Car, Walk };

Image ride_strip(bool tosk, Ride ride, int dir) {
    Image im(28 * 4, 40, C::White);
    for (int c = 0; c < 4; ++c) {
        const int ox = 28 * c, x = ox + 14;
        // On foot, the stride follows the cel. In a vehicle he stands in phase 1, legs together,
        // because the vehicle covers or replaces his lower half.
        walker(im, ox, tosk, dir, ride == Ride::Walk ? c : 1);
        switch (ride) {
        case Ride::Boat: {
            // Wipes the legs from row 24 down before the hull is drawn; otherwise they would show
            // below it.
            fill_rect(im, ox, 24, ox + 28, 40, C::White);
            int bob = c % 2;
            fill_polygon(im, {{ox + 1, 24 + bob}, {ox + 27, 24 + bob}, {ox + 22, 34 + bob}, {ox + 6, 34 + bob}}, C::WoodDark());
            line(im, ox + 2, 25 + bob, ox + 26, 25 + bob, C::WoodLight(), 2);
            // The ripples move one pixel right per cel while the hull bobs every other cel.
            for (int k = 0; k < 3; ++k) line(im, ox + 3 + 8 * k + c, 37, ox + 7 + 8 * k + c, 37, pal(70, 130, 200), 2);
            break;
        }
        // Clears the whole cel and draws a smaller head that looks straight ahead, so dir has no
        // effect and a hero's eight files for this ride are alike.
        case Ride::Sky: {
            // Balloon, ropes, and the hero's head over the basket's rim.
            fill_rect(im, ox, 0, ox + 28, 40, C::White);
            fill_ellipse(im, ox + 3, 0, ox + 25, 14, tosk ? C::Green : C::Red);
            fill_ellipse(im, ox + 9, 0, ox + 19, 14, C::Yellow);
            line(im, ox + 5, 11, ox + 7, 24, C::Black, 1);
            line(im, ox + 22, 11, ox + 20, 24, C::Black, 1);
            fill_ellipse(im, x - 5, 15, x + 6, 26, 239);
            im.set(x - 2, 20, C::Black);
            im.set(x + 2, 20, C::Black);
            if (tosk)
                fill_polygon(im, {{x - 8, 18}, {x + 9, 18}, {x + 1, 13}}, C::DarkGreen);
            else
                fill_ellipse(im, x - 6, 13, x + 7, 19, C::Red);
            fill_rect(im, ox + 6, 24, ox + 22, 34, C::WoodLight());
            frame_rect(im, ox + 6, 24, ox + 22, 34, C::WoodDark());
            fill_rect(im, ox + 9 + c % 2, 37, ox + 19 + c % 2, 39, C::LightGrey);  // a wisp of cloud below
            break;
        }
        case Ride::Car:
            fill_rect(im, ox, 22, ox + 28, 40, C::White);
            fill_polygon(im, {{ox + 2, 22}, {ox + 26, 22}, {ox + 23, 34}, {ox + 5, 34}}, pal(90, 90, 100));
            // The wheels shake by one pixel between even and odd cels; the car body stays still.
            fill_ellipse(im, ox + 5 + c % 2, 32, ox + 11 + c % 2, 38, C::Black);
            fill_ellipse(im, ox + 17 + c % 2, 32, ox + 23 + c % 2, 38, C::Black);
            line(im, ox, 39, ox + 28, 39, C::DarkGrey, 1);
            break;
        case Ride::Walk: break;
        }
        (void)x;
    }
    return im;
}

// The star a hero turns into when a ride or an event sets him down
// somewhere at random: it twinkles in his colour.
Image star_strip(bool tosk) {
    Image im(28 * 4, 40, C::White);
    for (int c = 0; c < 4; ++c) {
        // With the limit of 13 used below, the radii run 8, 12, 10, 13, so the star swells and
        // shrinks unevenly. The yellow heart is half as large: 4, 6, 5, 6.
        int r = 8 + 3 * (c % 2) + c;
        star(im, 28 * c + 14, 20, std::min(r, 13), tosk ? C::Green : C::Red);
        star(im, 28 * c + 14, 20, std::min(r, 13) / 2, C::Yellow);
    }
    return im;
}

Image strip_picture() {
    Image im(640, 24, C::WoodDark());
    fill_rect(im, 0, 0, 640, 2, C::WoodLight());
    fill_rect(im, 0, 22, 640, 24, C::Black);
    draw_text(im, 154, 4, "moves left", Font{13, true}, C::Cream);
    draw_text_centered(im, 236, 2, 380, 22, "Tosk 'n' Fenk", Font{15, true}, 245);
    return im;
}

Image badge(bool tosk) {
    Image im(96, 20, C::Face());
    frame_rect(im, 0, 0, 96, 20, C::Outline());
    // Drawn on the badge's own face colour, so the pasted figure shows no box around it.
    Image fig(18, 28, C::Face());
    hero(fig, 9, 27, 26, tosk);
    // Keeps the top 19 of 28 rows, as the whole figure is taller than the 20-pixel badge.
    im.blit(fig.crop(0, 0, 18, 19), 3, 1);
    const std::string text = tosk ? "Tosk's turn" : "Fenk's turn";
    // The text starts at 23, and the font shrinks from 12 until it fits in 70 pixels or reaches 8,
    // where it stops whatever the width.
    int px = 12;
    while (px > 8 && text_width(text, Font{px, true}) > 96 - 26) --px;
    draw_text(im, 23, 3, text, Font{px, true}, tosk ? C::DarkGreen : C::DarkRed);
    return im;
}

Image number(int n) {
    Image im(44, 20, C::Black);
    frame_rect(im, 0, 0, 44, 20, 245);
    draw_text_centered(im, 0, 0, 44, 20, std::to_string(n), Font{16, true}, 245);
    return im;
}

Image button(const char* label, bool pressed) {
    Image im(80, 20, C::WoodDark());
    draw_button(im, 0, 0, 80, 20, label, pressed, 12);
    return im;
}

Image figure(bool tosk) {
    Image im(18, 28, C::White);
    hero(im, 9, 27, 26, tosk);
    return im;
}

Image flag_strip() {
    Image im(24 * 4, 18, C::White);
    for (int c = 0; c < 4; ++c)
        for (int x = 0; x < 20; ++x) {
            // The wave moves 5 columns per cel. Its length is about 19 columns (2 * pi * 3), so
            // four cels make roughly one full wave and the loop joins well. The offset stays
            // within -2..2, which keeps the cloth in rows 0..13 of 18.
            int off = int(std::lround(2 * std::sin((x + c * 5) / 3.0)));
            fill_rect(im, 24 * c + x, 2 + off, 24 * c + x + 1, 12 + off, x < 10 ? C::Blue : C::Yellow);
        }
    return im;
}

Image smoke_strip() {
    Image im(20 * 6, 34, C::White);
    for (int c = 0; c < 6; ++c)
        for (int k = 0; k < 3; ++k) {
            // Each puff rises 5 rows per cel and starts again after 30, so six cels close the
            // loop; the 11 spaces the three puffs apart. The radius grows with height, from 3 at
            // the bottom to 7 at the top.
            int y = 30 - ((c * 5 + k * 11) % 30), r = 3 + (30 - y) / 7;
            int x = 20 * c + 10 + int(std::lround(3 * std::sin((c + k) * 1.3)));
            fill_ellipse(im, x - r, y - r, x + r, y + r, k % 2 ? C::LightGrey : C::MidGrey);
        }
    return im;
}

Image waves_strip() {
    Image im(40 * 4, 14, C::White);
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 3; ++k) {
            // Each crest drifts 2 pixels per cel and steps through three heights, with
            // neighbouring crests one step apart.
            int x = 40 * c + 4 + k * 12 + c * 2, y = 6 + (k + c) % 3;
            line(im, x, y + 3, x + 4, y, pal(200, 230, 240), 2);
            line(im, x + 4, y, x + 8, y + 3, pal(200, 230, 240), 2);
        }
    return im;
}

// The description must compile cleanly: a mistake in the table stops the
// build here rather than showing boxes in the game.
// The spinner: a wooden case with two white digit windows at
// (23,14)-(53,61) and (66,14)-(96,61).
Image spinner_case() {
    Image im(120, 75, C::WoodDark());
    frame_rect(im, 0, 0, 120, 75, C::Black);
    fill_rect(im, 3, 3, 117, 72, C::WoodLight());
    frame_rect(im, 20, 11, 99, 64, C::WoodDark());
    // Each window is 30 x 47, the size of one digit in spinner_digits(), so the two must change
    // together.
    fill_rect(im, 23, 14, 53, 61, C::Cream);
    fill_rect(im, 66, 14, 96, 61, C::Cream);
    fill_rect(im, 56, 36, 63, 39, C::WoodDark());
    return im;
}

// Ten digits 0..9 of 30 x 47 side by side, in the hero's colour.
Image spinner_digits(bool first) {
    // The digit d starts at 30 * d, so a digit's value gives its place in the strip.
    Image im(300, 47, C::Cream);
    for (int d = 0; d < 10; ++d) {
        frame_rect(im, 30 * d, 0, 30 * d + 30, 47, C::WoodDark());
        draw_text_centered(im, 30 * d, 4, 30 * d + 30, 44, std::to_string(d), Font{32, true},
                           first ? pal(30, 60, 200) : C::DarkRed);
    }
    return im;
}

// The spinner's ratchet: clicks 20 a second, looped while the wheels turn.
Bytes spinner_sound() {
    const int rate = 11025;
    synth::Wave w = synth::silence(rate, 0.5);
    // Ten clicks 551 samples apart fill the half second. The last starts at 0.45 s and lasts 0.02
    // s, so the pause before the loop starts over matches the others. The seed changes with k, so
    // the clicks are not copies.
    for (int k = 0; k < 10; ++k) synth::mix(w, synth::noise(rate, 0.02, 0.5f, 0.3, 40, 7 + k), size_t(k * rate / 20));
    return wav(w, rate, 8);
}

// The rides' sounds: the mine car's rumble and the passage's echoing steps,
// lower for the first hero.
Bytes ride_sound(bool car, bool first) {
    // car picks the noise with a hum beneath it, otherwise four separate steps on silence; first
    // picks the lower pitches. Both end at the same loudness.
    const int rate = 11025;
    synth::Wave w;
    if (car) {
        w = synth::noise(rate, 1.6, 0.5f, 0.85, 0.8, first ? 11 : 12);
        synth::mix(w, synth::tone(rate, 1.6, first ? 70 : 90, first ? 55 : 75, 0.3f), 0);
    } else {
        w = synth::silence(rate, 1.2);
        // Steps at 0, 0.3, 0.6 and 0.9 s, so the last one ends inside the 1.2 s wave.
        for (int k = 0; k < 4; ++k)
            synth::mix(w, synth::tone(rate, 0.12, first ? 140 : 200, first ? 110 : 160, 0.5f), size_t(k * rate * 3 / 10));
    }
    synth::normalise(w, 0.8f);
    return wav(w, rate, 8);
}

// A narration as short babble: the first hero's voice lower, the second's
// higher, the narrator's between.
Bytes narration(double pitch, uint64_t seed) {
    const int rate = 11025;
    // The seed sets the length as well as the babble: seed % 5 gives 1.2 to 2.0 seconds, for
    // example 1.6 for seed 7.
    synth::Wave w = synth::babble(rate, 1.2 + double(seed % 5) * 0.2, pitch, seed);
    synth::normalise(w, 0.8f);
    return wav(w, rate, 8);
}

// Runs the text through the game's own CGtlData and throws if it reports anything, so a bad table
// fails the build. All reports are gathered first and shown together.
void check_description(const std::string& text) {
    CGtlData d;
    std::string errors;
    d.m_fnReport = [&errors](const char* t, const char* c) { errors += std::string(c) + " " + t + "\n"; };
    d.CompileText(text.data(), text.size());
    d.LayoutMap();
    if (!errors.empty()) throw std::runtime_error("META.GTL does not compile:\n" + errors);
    // The tiles are cut from a picture of kMapW x kMapH, so a description that lays out to another
    // size would not match the art.
    if (d.m_nMapWidth != land::kMapW || d.m_nMapHeight != land::kMapH)
        throw std::runtime_error("META.GTL: the map is " + std::to_string(d.m_nMapWidth) + " x " +
                                 std::to_string(d.m_nMapHeight));
}

// Writes all of the board game's files into the tree. The description is checked before the first
// put, so a faulty table throws with nothing written by this recipe.
void run(Tree& t, const Context&) {
    const std::string gtl = land::gtl_text();
    check_description(gtl);
    t.put(Root::Disc, kMeta + "/META.GTL", Bytes(gtl.begin(), gtl.end()));
    // Painted once and then cut up, so that roads and names run on across the tile edges.
    const Image map = land_picture(false);
    for (int r = 0; r < land::kTilesY; ++r)
        for (int c = 0; c < land::kTilesX; ++c)
            t.put_bmp(Root::Disc, kArt + "LAND" + std::to_string(r) + std::to_string(c) + ".BMP",
                      map.crop(c * land::kTileW, r * land::kTileH, land::kTileW, land::kTileH));
    // A second painting at the small scale, not a shrunken copy of the land, which keeps its lines
    // and names readable.
    t.put_bmp(Root::Disc, kArt + "minimap.bmp", land_picture(true));
    for (int d = 0; d < 8; ++d) {
        t.put_bmp(Root::Disc, kArt + "T" + std::to_string(d) + "HERO.BMP", hero_strip(true, d));
        t.put_bmp(Root::Disc, kArt + "F" + std::to_string(d) + "HERO.BMP", hero_strip(false, d));
    }
    const struct {
        Ride ride;
        const char* name;
    } rides[] = {{Ride::Boat, "BOAT"}, {Ride::Sky, "SKY"}, {Ride::Car, "CAR"}, {Ride::Walk, "WALK"}};
    // Four rides, eight directions and two heroes make 64 files.
    for (const auto& r : rides)
        for (int d = 0; d < 8; ++d)
            for (bool tosk : {true, false})
                t.put_bmp(Root::Disc, kArt + (tosk ? "T" : "F") + std::to_string(d) + r.name + ".BMP", ride_strip(tosk, r.ride, d));
    t.put_bmp(Root::Disc, kArt + "TSTAR.BMP", star_strip(true));
    t.put_bmp(Root::Disc, kArt + "FSTAR.BMP", star_strip(false));
    t.put_bmp(Root::Disc, kArt + "tosk.bmp", figure(true));
    t.put_bmp(Root::Disc, kArt + "fenk.bmp", figure(false));
    t.put_bmp(Root::Disc, kArt + "STRIP.BMP", strip_picture());
    t.put_bmp(Root::Disc, kArt + "TOSKB1.BMP", badge(true));
    t.put_bmp(Root::Disc, kArt + "FENKB1.BMP", badge(false));
    // One picture for each number from 0 to 24, with two digits in the name: F00.BMP to F24.BMP.
    for (int k = 0; k < 25; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "F%02d.BMP", k);
        t.put_bmp(Root::Disc, kArt + name, number(k));
    }
    const struct {
        const char* stem;
        const char* label;
    } buttons[] = {{"MINIB", "Map"}, {"INVB", "Backpack"}, {"SCROB", "Options"}};
    // For each button, the file ending in 1 is the raised picture and the one ending in 2 the
    // pressed one.
    for (const auto& b : buttons) {
        t.put_bmp(Root::Disc, kArt + b.stem + "1.BMP", button(b.label, false));
        t.put_bmp(Root::Disc, kArt + b.stem + "2.BMP", button(b.label, true));
    }
    t.put_bmp(Root::Disc, kArt + "spinner.bmp", spinner_case());
    t.put_bmp(Root::Disc, kArt + "spinblue.bmp", spinner_digits(true));
    t.put_bmp(Root::Disc, kArt + "spinred.bmp", spinner_digits(false));
    t.put(Root::Disc, kMeta + "/SOUND/spinner.wav", spinner_sound());
    // TRN1/TRN2: the mine car for the first / second hero; TRN5/TRN6: the
    // secret passage.
    t.put(Root::Disc, kMeta + "/SOUND/TRN1.WAV", ride_sound(true, true));
    t.put(Root::Disc, kMeta + "/SOUND/TRN2.WAV", ride_sound(true, false));
    t.put(Root::Disc, kMeta + "/SOUND/TRN5.WAV", ride_sound(false, true));
    t.put(Root::Disc, kMeta + "/SOUND/TRN6.WAV", ride_sound(false, false));
    // The remaining numbers: odd ones get the first hero's car sound, even ones the second hero's
    // steps.
    for (int k : {3, 4, 7, 8, 9, 10, 11, 12})
        t.put(Root::Disc, kMeta + "/SOUND/TRN" + std::to_string(k) + ".WAV", ride_sound(k % 2 == 1, k % 2 == 1));
    // The sector table's narrations, by the hero they are for; the events'
    // (BB01..BB60) and the rest up to BB71 in the narrator's voice.
    const CSectorEntry* table = SectorEventTable();
    for (int e = 0; e < SECTOR_ENTRIES; ++e) {
        const CSectorEntry& x = table[e];
        // The first operation of an entry tells whose it is: 105 for the first hero, 190 for the
        // second, and 140, between them, for anything else.
        double pitch = x.anOps[0] == SOP_FIRST_HERO ? 105 : x.anOps[0] == SOP_SECOND_HERO ? 190 : 140;
        // Relies on each narration path starting with those 8 characters; a shorter or differently
        // built path would give a wrong name.
        std::string name = std::string(x.pszNarration + 8);  // after ".\SOUND\"
        // The entry's number is the seed, so narrations differ from one another but stay the same
        // from build to build.
        t.put(Root::Disc, kMeta + "/SOUND/" + name, narration(pitch, uint64_t(e + 1)));
    }
    for (int k = 61; k <= 71; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "BB%02d.WAV", k);
        t.put(Root::Disc, kMeta + "/SOUND/" + name, narration(140, uint64_t(300 + k)));
    }
    t.put_bmp(Root::Disc, kArt + "FLAG.BMP", flag_strip());
    t.put_bmp(Root::Disc, kArt + "SMOKE.BMP", smoke_strip());
    t.put_bmp(Root::Disc, kArt + "WAVES.BMP", waves_strip());
    // The heroes' themes loop inside 2000..63000 and 1000..64000 ms.
    t.put(Root::Disc, kMeta + "/SOUND/TOSKST.MID", smf(synth::compose("TOSKST.MID", 64.5, 112, 72, 32)));
    // The two tunes last 64.5 and 65.5 seconds, so each runs 1.5 seconds past the end of its loop.
    // Shortening one below its loop's end would break the loop.
    t.put(Root::Disc, kMeta + "/SOUND/FENKST.MID", smf(synth::compose("FENKST.MID", 65.5, 104, 11, 33)));
    // Copied from the source tree as it stands, unlike the pictures and sounds made above.
    t.put(Root::Disc, kMeta + "/metarule.txt", t.source("board/data/metarule.txt"));
    PutRulesSounds(t);
    boarddlg::write(t);
}

// Constructing this object registers the recipe during static initialisation. Nothing in this unit
// calls run() directly; it is handed over here as a function.
const RecipeAdder add({"board", 30, {{Root::Disc, kMeta}}, {"tkfmeta"}, run});

}  // namespace

// Files of the sea-battle game: the harbour with its two grids in
// perspective, the fish (lying and turned), the computer's sunk fish, the
// markers, the hit and miss animations, the shot token, the turn sign, the
// sounds, the tune and the rules text with its narration. The grids and
// every fixed place come from the game's layout header, so the cells drawn
// here are the cells the game snaps to and shoots at.
#include <array>
#include <cmath>

#include "../shoallayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
namespace L = shoal;

const std::string kDir = game_dir("shoal");
const std::string kRes = "tkfshoal/";

uint8_t sea_far() { return pal(40, 100, 160); }
uint8_t sea_dark() { return pal(20, 60, 120); }
uint8_t foam() { return pal(210, 235, 250); }
uint8_t brass() { return pal(200, 160, 50); }
uint8_t brass_dark() { return pal(130, 90, 20); }
uint8_t iron() { return pal(70, 70, 80); }
uint8_t stone() { return pal(150, 140, 120); }
uint8_t stone_dark() { return pal(100, 90, 80); }

// The colour of the grid lines, which cross exactly at the cell points.
uint8_t grid_line() { return foam(); }

// ------------------------------------------------------------ the grids
// The corners of a grid's cells: the 8 x 8 cell points and one more row
// and column, extended from the last two.
struct Corners {
    std::array<std::array<std::pair<int, int>, 9>, 9> p;
};

Corners corners(const LayoutPoint (&cell)[L::kGridRows][L::kGridCols]) {
    Corners g;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) g.p[r][c] = {cell[r][c].x, cell[r][c].y};
        g.p[r][8] = {2 * cell[r][7].x - cell[r][6].x, cell[r][7].y};
    }
    for (int c = 0; c <= 8; ++c) {
        auto [x7, y7] = g.p[7][c];
        auto [x6, y6] = g.p[6][c];
        g.p[8][c] = {x7 + (x7 - x6) * (L::kGridBottom - y7) / (y7 - y6), L::kGridBottom};
    }
    return g;
}

void draw_grid(Image& im, const Corners& g, Rgb light, Rgb dark) {
    const uint8_t a = pal(light.r, light.g, light.b), b = pal(dark.r, dark.g, dark.b);
    // A dark rim outside the grid, then the cells in two shades.
    std::vector<std::pair<int, int>> rim;
    for (int c = 0; c <= 8; ++c) rim.push_back({g.p[0][c].first, g.p[0][c].second - 3});
    for (int r = 0; r <= 8; ++r) rim.push_back({g.p[r][8].first + 3, g.p[r][8].second});
    for (int c = 8; c >= 0; --c) rim.push_back({g.p[8][c].first, g.p[8][c].second + 3});
    for (int r = 8; r >= 0; --r) rim.push_back({g.p[r][0].first - 3, g.p[r][0].second});
    fill_polygon(im, rim, sea_dark());
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            fill_polygon(im, {g.p[r][c], g.p[r][c + 1], g.p[r + 1][c + 1], g.p[r + 1][c]}, (r + c) % 2 ? b : a);
    for (int r = 0; r <= 8; ++r)
        for (int c = 0; c < 8; ++c)
            line(im, g.p[r][c].first, g.p[r][c].second, g.p[r][c + 1].first, g.p[r][c + 1].second, grid_line());
    for (int c = 0; c <= 8; ++c)
        for (int r = 0; r < 8; ++r)
            line(im, g.p[r][c].first, g.p[r][c].second, g.p[r + 1][c].first, g.p[r + 1][c].second, grid_line());
}

// ------------------------------------------------------------ the fish
// Each fish has its own colours and build, drawn lying (head to the
// right) over its cells; the turned picture is the lying one turned a
// quarter round, head down.
struct FishLook {
    Rgb body, belly, fin;
};
const std::array<FishLook, 4> kLooks = {{
    {{240, 130, 30}, {250, 200, 120}, {200, 60, 20}},    // a small orange fish
    {{60, 160, 80}, {170, 220, 140}, {20, 100, 40}},     // a long green fish
    {{230, 200, 40}, {250, 240, 160}, {180, 120, 20}},   // a round yellow puffer
    {{120, 80, 170}, {190, 160, 220}, {70, 40, 120}},    // the big purple grouper
}};

void fish_body(Image& im, int l, int t, int w, int h, const FishLook& look, int kind, bool sunk) {
    const uint8_t body = pal(look.body.r, look.body.g, look.body.b);
    const uint8_t belly = pal(look.belly.r, look.belly.g, look.belly.b);
    const uint8_t fin = pal(look.fin.r, look.fin.g, look.fin.b);
    const int tail = std::max(6, w / 5);
    const int bl = l + tail - 2, br = l + w - 1, bt = t + 1, bb = t + h - 1;
    // Tail on the left, body, belly, fins.
    fill_polygon(im, {{l, t + 1}, {bl + 4, t + h / 2}, {l, t + h - 2}}, fin);
    fill_polygon(im, {{l + 2, t + 3}, {bl + 2, t + h / 2}, {l + 2, t + h - 4}}, body);
    if (kind == 2) {
        // The puffer: round, with spines.
        for (int k = 0; k < 12; ++k) {
            double a = k * 3.14159265 / 6;
            int cx = (bl + br) / 2, cy = (bt + bb) / 2;
            line(im, cx, cy, cx + int((br - bl) / 2.0 * 1.05 * std::cos(a)), cy + int((bb - bt) / 2.0 * 1.05 * std::sin(a)), fin);
        }
        fill_ellipse(im, bl + 1, bt + 1, br - 1, bb - 1, body);
    } else {
        fill_ellipse(im, bl, bt, br, bb, body);
    }
    fill_ellipse(im, bl + (br - bl) / 6, t + h / 2, br - (br - bl) / 6, bb - 1, belly);
    // A dorsal fin and stripes.
    fill_polygon(im, {{bl + (br - bl) / 3, bt + 2}, {bl + (br - bl) / 2, std::max(t, bt - 1)}, {bl + 2 * (br - bl) / 3, bt + 2}}, fin);
    if (kind == 1 || kind == 3)
        for (int x = bl + (br - bl) / 4; x < br - (br - bl) / 4; x += std::max(6, w / 8))
            line(im, x, bt + h / 6, x - 2, bb - h / 6, fin, 2);
    frame_ellipse(im, bl, bt, br, bb, C::Black);
    // The eye, near the head; a sunk fish has a cross for an eye.
    const int er = std::max(2, h / 8);
    const int ex = br - std::max(6, (br - bl) / 6), ey = t + h / 2 - h / 7;
    if (sunk) {
        line(im, ex - er, ey - er, ex + er, ey + er, C::Black);
        line(im, ex - er, ey + er, ex + er, ey - er, C::Black);
    } else {
        fill_ellipse(im, ex - er, ey - er, ex + er + 1, ey + er + 1, C::Cream);
        fill_ellipse(im, ex - er / 2, ey - er / 2, ex + er / 2 + 1, ey + er / 2 + 1, C::Black);
    }
    // A smiling mouth.
    line(im, br - 3, t + h / 2 + h / 8, br - std::max(5, w / 10), t + h / 2 + h / 5, C::Black);
}

Image fish_picture(int n, bool sunk, int w, int h) {
    Image im(w, h, C::White);
    fish_body(im, 0, 0, w, h, kLooks[size_t(n)], n, sunk);
    if (sunk) {
        // Belly up.
        Image flipped(w, h, C::White);
        auto& dst = flipped.edit();
        const auto& src = im.pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) dst[size_t(y) * w + x] = src[size_t(h - 1 - y) * w + x];
        return flipped;
    }
    return im;
}

// A quarter turn clockwise: the head (right) points down.
Image turned(const Image& lying) {
    Image out(lying.h, lying.w, C::White);
    auto& dst = out.edit();
    const auto& src = lying.pixels();
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) dst[size_t(y) * out.w + x] = src[size_t(lying.h - 1 - x) * lying.w + y];
    return out;
}

// ------------------------------------------------------------ markers and strips
void burst(Image& im, int cx, int cy, double r, int points, uint8_t c, double inner = 0.45) {
    std::vector<std::pair<int, int>> pts;
    for (int k = 0; k < points * 2; ++k) {
        double a = k * 3.14159265 / points - 3.14159265 / 2;
        double rr = k % 2 ? r * inner : r;
        pts.push_back({cx + int(std::lround(rr * std::cos(a))), cy + int(std::lround(rr * std::sin(a)))});
    }
    fill_polygon(im, pts, c);
}

// A hit: a scorched hole in a red and orange burst.
Image hit_marker() {
    Image im(L::kMarkerWidth, L::kMarkerHeight, C::White);
    burst(im, 12, 12, 11.5, 8, C::DarkRed);
    burst(im, 12, 12, 9, 8, C::Red);
    fill_ellipse(im, 6, 6, 19, 19, pal(255, 140, 0));
    fill_ellipse(im, 9, 9, 16, 16, C::Black);
    return im;
}

// A miss: rings of ripples on the water.
Image miss_marker() {
    Image im(L::kMarkerWidth, L::kMarkerHeight, C::White);
    frame_ellipse(im, 1, 5, 23, 21, foam(), 2);
    frame_ellipse(im, 6, 9, 18, 17, C::LightGrey, 2);
    fill_ellipse(im, 10, 11, 14, 15, foam());
    return im;
}

Image hit_strip() {
    Image im(L::kMarkerWidth * L::kHitCels, L::kMarkerHeight, C::White);
    for (int k = 0; k < L::kHitCels; ++k) {
        int x = k * L::kMarkerWidth + 12;
        double f = (k + 1) / double(L::kHitCels);
        if (k < 3) {
            // The shell drops in, a dark dot growing.
            fill_ellipse(im, x - 2 - k, 10 - k, x + 3 + k, 15 + k, C::Black);
            continue;
        }
        double r = 3 + 8.5 * std::sin(std::min(1.0, f * 1.4) * 3.14159265 / 2);
        burst(im, x, 12, r, 8, k < 7 ? C::Yellow : C::Red);
        burst(im, x, 12, r * 0.6, 8, k < 6 ? C::Cream : pal(255, 140, 0));
        if (k >= 8) fill_ellipse(im, x - 3, 9, x + 4, 16, C::Black);
    }
    return im;
}

Image miss_strip() {
    Image im(L::kMarkerWidth * L::kMissCels, L::kMarkerHeight, C::White);
    for (int k = 0; k < L::kMissCels; ++k) {
        int x = k * L::kMarkerWidth + 12;
        // A column of water rises, falls back and leaves rings.
        int up = k < 7 ? k * 3 : std::max(0, (13 - k) * 3);
        if (up > 0) {
            fill_rect(im, x - 2, 20 - up, x + 3, 20, foam());
            fill_ellipse(im, x - 4, 18 - up, x + 5, 24 - up, foam());
        }
        int ring = 2 + k;
        if (k >= 3) frame_ellipse(im, std::max(k * L::kMarkerWidth, x - ring), 16 - ring / 3,
                                  std::min((k + 1) * L::kMarkerWidth, x + ring + 1), 22 + ring / 4, C::LightGrey);
    }
    return im;
}

// A shot: a little harpoon standing on end.
Image shot_token() {
    Image im(L::kTokenWidth, L::kTokenHeight, C::White);
    fill_rect(im, 4, 6, 6, 22, C::WoodDark());
    fill_polygon(im, {{1, 8}, {5, 0}, {8, 8}}, iron());
    fill_polygon(im, {{2, 24}, {5, 19}, {8, 24}}, C::Red);
    return im;
}

// The sign put up while the turn changes hands.
Image turn_sign() {
    Image im(L::kTurnSignWidth, L::kTurnSignHeight, C::WoodDark());
    fill_rect(im, 2, 2, L::kTurnSignWidth - 2, L::kTurnSignHeight - 2, C::Parchment());
    frame_rect(im, 4, 4, L::kTurnSignWidth - 4, L::kTurnSignHeight - 4, C::ParchmentDark());
    // A ship's bell.
    fill_polygon(im, {{10, 27}, {13, 12}, {21, 12}, {24, 27}}, brass());
    fill_rect(im, 15, 8, 19, 12, brass_dark());
    fill_ellipse(im, 15, 26, 20, 31, brass_dark());
    draw_text_centered(im, 26, 5, 86, 21, "Turn", Font{14, true}, C::Black);
    draw_text_centered(im, 26, 19, 86, 35, "changes", Font{12, true}, C::DarkRed);
    return im;
}

// ------------------------------------------------------------ the harbour
void boathouse(Image& im) {
    // A stone boathouse on the quay, its window, and the foghorn on a post.
    fill_rect(im, 20, 60, 150, 132, stone());
    speckle(im, 20, 60, 150, 132, {stone_dark()}, 40, 0xB0A7);
    for (int y = 72; y < 132; y += 12) line(im, 20, y, 149, y, stone_dark());
    fill_polygon(im, {{12, 62}, {85, 26}, {158, 62}}, C::DarkRed);
    line(im, 12, 62, 85, 26, C::Black);
    line(im, 85, 26, 158, 62, C::Black);
    const LayoutRect& w = L::kSceneWindow;
    fill_rect(im, w.left, w.top + 8, w.right, w.bottom, C::WoodDark());
    fill_rect(im, w.left + 4, w.top + 12, w.right - 4, w.bottom - 4, pal(255, 230, 140));
    line(im, (w.left + w.right) / 2, w.top + 12, (w.left + w.right) / 2, w.bottom - 4, C::WoodDark(), 2);
    line(im, w.left + 4, (w.top + w.bottom) / 2 + 4, w.right - 4, (w.top + w.bottom) / 2 + 4, C::WoodDark(), 2);
    fill_rect(im, 36, 96, 60, 132, C::WoodDark());  // the door
    fill_ellipse(im, 53, 112, 57, 116, brass());
    // The foghorn: a brass horn on a post, its mouth to the right.
    const LayoutRect& f = L::kSceneFoghorn;
    fill_rect(im, f.left + 34, f.top + 58, f.left + 42, f.bottom, C::WoodDark());
    fill_polygon(im, {{f.left + 4, f.top + 44}, {f.right - 18, f.top + 8}, {f.right - 18, f.top + 84}, {f.left + 4, f.top + 56}}, brass());
    fill_ellipse(im, f.right - 30, f.top + 6, f.right - 4, f.top + 86, brass_dark());
    fill_ellipse(im, f.right - 26, f.top + 14, f.right - 10, f.top + 78, C::Black);
    fill_ellipse(im, f.left, f.top + 42, f.left + 12, f.top + 58, brass_dark());
    draw_text_centered(im, f.left + 20, f.top + 50, f.right - 40, f.top + 66, "FOGHORN", Font{10, true}, brass_dark());
}

void anchors(Image& im) {
    // Two anchors hanging from a beam on a post, a chain between them.
    const LayoutRect& a = L::kSceneAnchors;
    fill_rect(im, a.left + 33, a.top, a.left + 41, a.bottom, C::WoodDark());
    fill_rect(im, a.left, a.top + 2, a.right, a.top + 7, C::WoodDark());
    for (int side = 0; side < 2; ++side) {
        const int cx = side ? a.left + 58 : a.left + 16, top = a.top + 8, bottom = a.bottom - 6;
        frame_ellipse(im, cx - 4, top, cx + 5, top + 9, iron(), 2);
        line(im, cx, top + 8, cx, bottom, iron(), 4);
        line(im, cx - 9, top + 16, cx + 9, top + 16, iron(), 3);
        // The crown: an arc below the shank, flukes at both ends.
        const int r = 14;
        int px = cx - r, py = bottom - r;
        for (int k = 1; k <= 12; ++k) {
            double t = 3.14159265 * k / 12;
            int x = cx - int(std::lround(r * std::cos(t))), y = bottom - r + int(std::lround(r * std::sin(t)));
            line(im, px, py, x, y, iron(), 3);
            px = x;
            py = y;
        }
        fill_polygon(im, {{cx - r - 4, bottom - r + 2}, {cx - r + 1, bottom - r - 7}, {cx - r + 4, bottom - r + 3}}, iron());
        fill_polygon(im, {{cx + r + 4, bottom - r + 2}, {cx + r - 1, bottom - r - 7}, {cx + r - 4, bottom - r + 3}}, iron());
    }
    for (int x = a.left + 20; x < a.left + 54; x += 6) frame_ellipse(im, x, a.top + 10, x + 7, a.top + 15, iron());
}

void rowboat(Image& im) {
    const LayoutRect& b = L::kSceneRowboat;
    fill_polygon(im, {{b.left, b.top + 14}, {b.right, b.top + 14}, {b.right - 12, b.bottom - 4}, {b.left + 10, b.bottom - 4}}, C::Wood());
    line(im, b.left + 3, b.top + 20, b.right - 4, b.top + 20, C::WoodDark(), 2);
    fill_rect(im, b.left, b.top + 12, b.right, b.top + 15, C::WoodDark());
    line(im, b.left + 20, b.top + 16, b.left - 2, b.bottom + 2, C::WoodLight(), 3);  // the oars
    line(im, b.right - 24, b.top + 16, b.right + 2, b.bottom + 2, C::WoodLight(), 3);
    for (int x = b.left - 4; x < b.right + 4; x += 12) line(im, x, b.bottom - 2, x + 8, b.bottom - 2, foam());
}

// The rack where the computer's sunk fish are hung up.
void sunk_rack(Image& im) {
    fill_rect(im, 424, 22, 630, 58, pal(60, 50, 40));
    for (int x = 424; x < 630; x += 8) line(im, x, 22, x + 8, 57, pal(110, 90, 60));
    for (int x = 432; x < 638; x += 8) line(im, x, 22, x - 8, 57, pal(110, 90, 60));
    frame_rect(im, 424, 22, 630, 58, C::WoodDark(), 2);
    for (int n = 0; n < 4; ++n) {
        const LayoutPoint& at = L::kSunkFish[n];
        const LayoutPoint& size = L::kSunkFishSize[n];
        frame_ellipse(im, at.x + 3, at.y + 1, at.x + size.x - 1, at.y + size.y - 1, C::DarkGrey);
    }
    draw_text_centered(im, 424, 59, 630, 73, "Enemy fish you have sunk", Font{11, true}, C::Black);
}

void done_board(Image& im) {
    const LayoutRect& d = L::kDoneArea;
    fill_rect(im, d.left, d.top, d.right, d.bottom, C::WoodDark());
    fill_rect(im, d.left + 2, d.top + 2, d.right - 2, d.bottom - 2, C::Parchment());
    frame_rect(im, d.left + 4, d.top + 4, d.right - 4, d.bottom - 4, C::ParchmentDark());
    draw_text(im, d.left + 6, d.top + 5, "Shots:", Font{11, true}, C::Black);
    // The tokens stand here during a turn.
    for (const LayoutPoint& p : L::kShotToken) fill_rect(im, p.x + 3, d.top + 17, p.x + 8, d.top + 19, C::ParchmentDark());
    // The placing text goes in the lower line, beside a tick.
    line(im, d.right - 32, d.bottom - 14, d.right - 25, d.bottom - 7, C::DarkGreen, 3);
    line(im, d.right - 25, d.bottom - 7, d.right - 12, d.bottom - 24, C::DarkGreen, 3);
}

Image harbour() {
    Image im(L::kWindowWidth, L::kWindowHeight, sea_far());
    gradient_rect(im, 0, 0, 640, 132, {150, 200, 240}, {200, 225, 245}, 0x5C1);
    gradient_rect(im, 0, 132, 640, 480, {50, 110, 170}, {20, 70, 130}, 0x5EA);
    for (int k = 0; k < 70; ++k) {
        Rng r(uint64_t(0xC0A5 + k));
        int x = r.range(0, 630), y = r.range(140, 470);
        line(im, x, y, x + r.range(6, 14), y, pal(90, 150, 200));
    }
    // The quay along the top, and the shallow pool where the fish wait.
    fill_rect(im, 0, 124, 640, 134, stone_dark());
    fill_rect(im, 0, 120, 640, 125, stone());
    fill_rect(im, 84, 136, 358, 200, pal(70, 150, 190));
    frame_rect(im, 84, 136, 358, 200, stone_dark(), 2);
    // The top bar: the new-game strip, the plaque's place and the title.
    fill_rect(im, 0, 0, 640, 23, C::WoodDark());
    fill_rect(im, 0, 22, 640, 23, C::Black);
    const LayoutRect& n = L::kNewGameStrip;
    new_game_strip(im, n.left, n.top, n.right, n.bottom);
    draw_text_centered(im, 400, 2, 636, 21, "Shoalwar", Font{16, true}, 245);
    boathouse(im);
    anchors(im);
    sunk_rack(im);
    rowboat(im);
    done_board(im);
    // What to do, on a slate beside the pool.
    fill_rect(im, 4, 136, 82, 200, C::DarkGrey);
    frame_rect(im, 4, 136, 82, 200, C::WoodDark(), 2);
    int y = 139;
    for (const char* s : {"Drag your", "fish onto", "your grid.", "Right-click", "to turn."}) {
        draw_text_centered(im, 6, y, 80, y + 12, s, Font{11, true}, C::Cream);
        y += 12;
    }
    // The two grids and their names.
    draw_grid(im, corners(L::kPlayerCell), {90, 170, 200}, {70, 150, 185});
    draw_grid(im, corners(L::kComputerCell), {60, 110, 170}, {45, 95, 155});
    fill_rect(im, 0, 450, 640, 480, sea_dark());
    draw_text_centered(im, 20, 450, 310, 465, "YOUR WATERS", Font{13, true}, C::Cream);
    draw_text_centered(im, 20, 464, 310, 479, "the enemy shoots here", Font{11, false}, foam());
    draw_text_centered(im, 320, 450, 620, 465, "ENEMY WATERS", Font{13, true}, C::Cream);
    draw_text_centered(im, 320, 464, 620, 479, "click a square to shoot", Font{11, false}, foam());
    return im;
}

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::w16;
using synth::Wave;

Wave clank(double secs, int hits, uint64_t seed) {
    return synth::strikes(secs, hits, 0.15, seed, [](Wave& w, size_t at, Rng& r) {
        synth::mix(w, synth::bell(kRate, 0.12, 900 + r.unit() * 700, 0.35f), at);
        synth::mix(w, synth::noise(kRate, 0.04, 0.4f, 0.3, 70, r.next()), at);
    });
}

Wave splash(double secs, uint64_t seed) {
    Wave w = synth::noise(kRate, secs, 0.9f, 0.6, 6, seed);
    synth::mix(w, synth::tone(kRate, 0.12, 500, 150, 0.4f, 0.002, 0.08, 2), 0);
    synth::normalise(w, 0.8f);
    return w;
}

using synth::speech;

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    {
        Wave w;
        for (int k = 0; k < 3; ++k) synth::mix(w, synth::tone(kRate, 0.05, 2200, 1900, 0.6f, 0.001, 0.04, 2), size_t(k * 0.14 * kRate));
        synth::mix(w, synth::tone(kRate, 0.5, 300, 420, 0.3f, 0.05, 0.2, 6), size_t(0.45 * kRate));
        t.put(Root::Disc, s + "WINDOW.WAV", w16(w));
    }
    {
        Wave w = synth::tone(kRate, 2.2, 98, 92, 0.7f, 0.15, 0.6, 8);
        synth::mix(w, synth::tone(kRate, 2.2, 147, 140, 0.3f, 0.15, 0.6, 4), 0);
        synth::normalise(w, 0.85f);
        t.put(Root::Disc, s + "FOGHORN.WAV", w16(w));
    }
    t.put(Root::Disc, s + "ANCHORS.WAV", w16(clank(1.0, 14, 0xA4C)));
    {
        Wave w;
        for (int k = 0; k < 3; ++k) {
            synth::mix(w, splash(0.35, 0x0A5 + uint64_t(k)), size_t(k * 0.55 * kRate), 0.7f);
            synth::mix(w, synth::tone(kRate, 0.2, 180, 230, 0.25f, 0.05, 0.1, 5), size_t((k * 0.55 + 0.3) * kRate));
        }
        t.put(Root::Disc, s + "ROWBOAT.WAV", w16(w));
    }
    t.put(Root::Disc, s + "INVALID.WAV", w16(synth::buzz(kRate, 0.3, 110, 0.6f)));
    {
        Wave w = speech(0.9, 180, 0x7061);
        synth::mix(w, synth::bell(kRate, 0.6, 880, 0.4f), 0);
        t.put(Root::Disc, s + "YOUGO1.WAV", w16(w));
    }
    t.put(Root::Disc, s + "YOUGO2.WAV", w16(speech(1.1, 190, 0x7062)));
    {
        Wave w = speech(0.9, 110, 0x1601);
        synth::mix(w, synth::bell(kRate, 0.6, 660, 0.4f), 0);
        t.put(Root::Disc, s + "IGO1.WAV", w16(w));
    }
    t.put(Root::Disc, s + "IGO2.WAV", w16(speech(1.0, 100, 0x1602)));
    {
        Wave w = synth::tone(kRate, 0.18, 700, 180, 0.6f, 0.002, 0.1, 2);
        synth::mix(w, synth::noise(kRate, 0.15, 0.3f, 0.7, 30, 0x9F15), size_t(0.05 * kRate));
        t.put(Root::Disc, s + "PUTFISH.WAV", w16(w));
    }
    {
        Wave w = synth::noise(kRate, 0.25, 0.5f, 0.4, 10, 0x7F15);
        synth::mix(w, synth::tone(kRate, 0.2, 300, 900, 0.3f, 0.02, 0.1, 2), 0);
        synth::normalise(w, 0.7f);
        t.put(Root::Disc, s + "TURNFISH.WAV", w16(w));
    }
    {
        Wave w = synth::tone(kRate, 0.6, 1400, 350, 0.45f, 0.01, 0.15, 2);
        synth::mix(w, synth::noise(kRate, 0.2, 0.6f, 0.5, 18, 0x5400), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "SHOOT.WAV", w16(w));
    }
    {
        Wave w = synth::noise(kRate, 0.9, 1.0f, 0.8, 5, 0x417);
        synth::mix(w, synth::tone(kRate, 0.5, 80, 40, 0.8f, 0.002, 0.3, 3), 0);
        synth::normalise(w, 0.9f);
        t.put(Root::Disc, s + "HIT.WAV", w16(w));
    }
    t.put(Root::Disc, s + "MISS.WAV", w16(splash(0.6, 0x4155)));
    // The computer groans about each of its fish as it sinks.
    t.put(Root::Disc, s + "SANK8.WAV", w16(speech(1.2, 150, 0x5A8)));
    t.put(Root::Disc, s + "SANK4.WAV", w16(speech(1.4, 135, 0x5A4)));
    t.put(Root::Disc, s + "SANK7.WAV", w16(speech(1.3, 160, 0x5A7)));
    t.put(Root::Disc, s + "SANK1.WAV", w16(speech(1.6, 120, 0x5A1)));
    {
        Wave w = synth::tone(kRate, 1.2, 400, 90, 0.4f, 0.02, 0.4, 3);
        Rng r("SINKFISH");
        for (int k = 0; k < 16; ++k) {
            double f = 500 + r.unit() * 900;
            synth::mix(w, synth::tone(kRate, 0.06, f, f * 1.6, 0.3f, 0.005, 0.03, 1), size_t((0.1 + k * 0.08) * kRate));
        }
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "SINKFISH.WAV", w16(w));
    }
    t.put(Root::Disc, s + "FANFARE2.WAV", w16(synth::melody(kRate, {67, 72, 76, 79, 0, 76, 79, 84, 84}, 0.16, 0.5f)));
    {
        Wave w = speech(1.2, 105, 0x5055);
        synth::mix(w, synth::melody(kRate, {67, 66, 65, 64}, 0.3, 0.3f), size_t(0.2 * kRate));
        t.put(Root::Disc, s + "SOSORRY.WAV", w16(w));
    }
    // The narration of the rules.
    t.put(Root::Disc, s + "SHOAL.WAV", w16(speech(4.5, 150, 0x5A0A1)));
    // The tune loops from 2.47 s to 32.16 s: it runs a little longer.
    t.put(Root::Disc, s + "SHOAL.MID", smf(synth::compose("SHOAL.MID", 34.0, 112, 73, 32)));
}

void run(Tree& t, const Context&) {
    t.put_bmp(Root::Disc, kDir + "/ART/SHOAL.BMP", harbour());
    for (int n = 0; n < L::kFishCount; ++n) {
        const Image lying = fish_picture(n, false, L::kFishLyingSize[n].x, L::kFishLyingSize[n].y);
        t.put_bmp(Root::ResArt, kRes + std::to_string(200 + n) + ".bmp", lying);
        // Turned, the fish spans its rows across and its columns down; it is
        // drawn lying at that size turned back, then turned.
        const int cols = L::kFishLyingSize[n].x / L::kFishCellWidth, rows = L::kFishLyingSize[n].y / L::kFishCellHeight;
        t.put_bmp(Root::ResArt, kRes + std::to_string(207 + n) + ".bmp",
                  turned(fish_picture(n, false, cols * L::kFishCellHeight, rows * L::kFishCellWidth)));
        t.put_bmp(Root::ResArt, kRes + std::to_string(213 + n) + ".bmp",
                  fish_picture(n, true, L::kSunkFishSize[n].x, L::kSunkFishSize[n].y));
    }
    t.put_bmp(Root::ResArt, kRes + "204.bmp", shot_token());
    t.put_bmp(Root::ResArt, kRes + "205.bmp", hit_marker());
    t.put_bmp(Root::ResArt, kRes + "206.bmp", miss_marker());
    t.put_bmp(Root::ResArt, kRes + "211.bmp", miss_strip());
    t.put_bmp(Root::ResArt, kRes + "212.bmp", hit_strip());
    t.put_bmp(Root::ResArt, kRes + "217.bmp", turn_sign());
    t.put_bmp(Root::ResArt, kRes + "460.bmp", options_button(false));
    sounds(t);
    t.put(Root::Disc, kDir + "/shoal.txt", t.source("games/shoal/data/shoal.txt"));
}

const RecipeAdder add({"shoal", 50, {{Root::Disc, kDir}}, {"tkfshoal"}, run});

}  // namespace

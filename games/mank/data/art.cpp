// Files of the mankala game: the crab's shack with the board, the pictures
// of every pit and store for its count, the shells, the crab and its signs,
// the globe and rocking-chair animations, the sounds, the tune and the rules.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../manklayout.h"
#include "../mnkpictures.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
using Point = LayoutPoint;

// A rectangle of the layout with its size.
struct Box {
    int l, t, r, b;
    constexpr int w() const { return r - l; }
    constexpr int h() const { return b - t; }
};
constexpr Box Of(const LayoutRect& x) { return {x.left, x.top, x.right, x.bottom}; }

const std::string kDir = game_dir("mankala");
constexpr double kPi = 3.14159265358979;

uint8_t plank() { return pal(153, 110, 70); }
uint8_t plank_dark() { return pal(110, 75, 45); }
uint8_t board() { return pal(120, 72, 30); }
uint8_t board_light() { return pal(165, 105, 50); }
uint8_t hollow() { return pal(70, 40, 20); }
uint8_t hollow_deep() { return pal(45, 25, 10); }
uint8_t sand() { return pal(220, 195, 140); }
uint8_t crab_red() { return pal(210, 60, 30); }
uint8_t crab_dark() { return pal(140, 30, 15); }
uint8_t sea() { return pal(40, 110, 170); }

// ------------------------------------------------------------ holes and shells

// A shell about w x h with its ridges; colour chosen by `kind` 0..3.
void shell(Image& im, int x, int y, int w, int h, int kind) {
    static const Rgb body[4] = {{240, 225, 190}, {235, 160, 150}, {200, 150, 95}, {170, 185, 210}};
    static const Rgb edge[4] = {{150, 120, 80}, {150, 70, 70}, {110, 70, 35}, {80, 95, 130}};
    uint8_t b = nearest(body[kind & 3]), e = nearest(edge[kind & 3]);
    fill_ellipse(im, x, y, x + w, y + h, e);
    fill_ellipse(im, x + 1, y + 1, x + w - 1, y + h - 1, b);
    // Ridges fanning out from the hinge at the bottom.
    int hx = x + w / 2, hy = y + h - 2;
    for (int k = -1; k <= 1; ++k) line(im, hx, hy, hx + k * (w / 3), y + 2, e);
    fill_rect(im, hx - 2, hy - 1, hx + 2, hy + 1, e);
}

// The dark hollow of a pit or store, as carved into the board.
void carve(Image& im, int l, int t, int r, int b) {
    fill_ellipse(im, l, t, r, b, board_light());
    fill_ellipse(im, l + 2, t + 1, r - 1, b - 2, hollow_deep());
    fill_ellipse(im, l + 4, t + 5, r - 3, b - 3, hollow());
}

// Places n shells in the hollow (l, t)-(r, b) without piling them more than
// needed: a loose grid, jittered by the picture's own seed.
void scatter(Image& im, int l, int t, int r, int b, int n, uint64_t seed) {
    Rng rng(seed);
    const int sw = 14, sh = 11;
    int cols = std::max(1, (r - l - 8) / (sw + 1)), rows = std::max(1, (b - t - 8) / (sh + 1));
    std::vector<int> cells(size_t(cols * rows));
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = int(i);
    for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[size_t(rng.range(0, int(i) - 1))]);
    for (int k = 0; k < n; ++k) {
        int cell = cells[size_t(k) % cells.size()];
        int layer = k / int(cells.size());
        int cx = l + 5 + (cell % cols) * (r - l - 10 - sw) / std::max(1, cols - 1);
        int cy = t + 5 + (cell / cols) * (b - t - 10 - sh) / std::max(1, rows - 1);
        if (cols == 1) cx = (l + r - sw) / 2;
        if (rows == 1) cy = (t + b - sh) / 2;
        cx += rng.range(-2, 2) + layer * 4;
        cy += rng.range(-2, 2) - layer * 3;
        shell(im, cx, cy, sw, sh, rng.range(0, 3));
    }
}

Image pit_picture(int n, uint64_t seed) {
    Image im(mank::kPitW, mank::kPitH, C::White);
    carve(im, 0, 0, mank::kPitW, mank::kPitH);
    scatter(im, 6, 8, mank::kPitW - 6, mank::kPitH - 8, n, seed);
    return im;
}

Image store_picture(int n, uint64_t seed) {
    Image im(mank::kStoreW, mank::kStoreH, C::White);
    carve(im, 0, 0, mank::kStoreW, mank::kStoreH);
    scatter(im, 6, 12, mank::kStoreW - 6, mank::kStoreH - 12, n, seed);
    return im;
}

Image shell_sprite(int kind) {
    Image im(mank::kShellW, mank::kShellH, C::White);
    shell(im, 0, 0, mank::kShellW, mank::kShellH, kind);
    return im;
}

// ------------------------------------------------------------ the crab

// The crab, body centred on (cx, cy); its claws raised when it holds a sign.
void crab(Image& im, int cx, int cy, bool claws_up) {
    uint8_t red = crab_red(), dark = crab_dark();
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) line(im, cx + side * 14, cy + 2 + k * 4, cx + side * (30 + k * 3), cy + 10 + k * 5, dark, 3);
        int ax = cx + side * 24, ay = claws_up ? cy - 26 : cy - 4;
        line(im, cx + side * 16, cy - 4, ax, ay + 8, red, 4);
        fill_ellipse(im, ax - 9, ay - 8, ax + 9, ay + 8, red);
        line(im, ax, ay - 8, ax, ay, dark, 2);  // the pincer's notch
        frame_ellipse(im, ax - 9, ay - 8, ax + 9, ay + 8, dark);
    }
    fill_ellipse(im, cx - 22, cy - 12, cx + 22, cy + 14, dark);
    fill_ellipse(im, cx - 21, cy - 11, cx + 21, cy + 12, red);
    // Eyes on stalks, looking at the board.
    for (int side = -1; side <= 1; side += 2) {
        line(im, cx + side * 6, cy - 10, cx + side * 9, cy - 20, dark, 2);
        fill_ellipse(im, cx + side * 9 - 4, cy - 25, cx + side * 9 + 5, cy - 16, C::Cream);
        fill_ellipse(im, cx + side * 9 - 1, cy - 21, cx + side * 9 + 3, cy - 17, C::Black);
    }
    line(im, cx - 6, cy + 3, cx + 6, cy + 3, dark, 2);
}

// A sign held up: a board with the text, on two sticks.
Image sign(int w, int h, const std::string& text, uint8_t colour) {
    Image im(w, h, C::White);
    line(im, 8, h - 12, 8, h, C::WoodDark(), 3);
    line(im, w - 9, h - 12, w - 9, h, C::WoodDark(), 3);
    fill_rect(im, 0, 0, w, h - 10, C::WoodDark());
    fill_rect(im, 2, 2, w - 2, h - 12, C::Parchment());
    draw_text_centered(im, 2, 2, w - 2, h - 12, text, Font{16, true}, colour);
    return im;
}

// ------------------------------------------------------------ the shack

void globe(Image& im, int cx, int cy, int r, double turn) {
    line(im, cx, cy + r, cx, 214, C::WoodDark(), 4);
    fill_rect(im, cx - 16, 210, cx + 16, 216, C::WoodDark());
    frame_ellipse(im, cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4, 245, 2);
    fill_ellipse(im, cx - r, cy - r, cx + r, cy + r, sea());
    // Two continents and the meridians turn with the globe.
    for (int k = 0; k < 2; ++k) {
        double a = turn + k * kPi;
        double s = std::sin(a);
        if (std::cos(a) < 0) continue;
        int x = cx + int(std::lround(s * r * 0.6));
        fill_ellipse(im, x - 9, cy - 14 + k * 12, x + 8, cy + 4 + k * 12, C::DarkGreen);
        fill_ellipse(im, x - 5, cy - 18 + k * 12, x + 4, cy - 8 + k * 12, pal(80, 140, 60));
    }
    for (int k = 0; k < 4; ++k) {
        double s = std::sin(turn + k * kPi / 4 * 2);
        int x = cx + int(std::lround(s * r));
        line(im, x, cy - r + 6, x, cy + r - 6, pal(20, 70, 130));
    }
    line(im, cx - r, cy, cx + r, cy, pal(20, 70, 130));
}

// The rocking chair, tilted by `a` radians about the middle of its rockers.
void rocking_chair(Image& im, double a, bool horn_squeezed) {
    const double px = 291, py = 180;
    auto at = [&](double x, double y) {
        double dx = x - px, dy = y - py;
        return std::pair<int, int>{int(std::lround(px + dx * std::cos(a) - dy * std::sin(a))),
                                   int(std::lround(py + dx * std::sin(a) + dy * std::cos(a)))};
    };
    auto seg = [&](double x0, double y0, double x1, double y1, uint8_t c, int t) {
        auto p = at(x0, y0), q = at(x1, y1);
        line(im, p.first, p.second, q.first, q.second, c, t);
    };
    uint8_t wood = C::WoodDark(), light = C::Wood();
    // Rockers: a shallow arc.
    for (int k = 0; k < 8; ++k) {
        double x0 = 268 + k * 6, x1 = x0 + 6;
        seg(x0, 178 + std::pow((x0 - 292) / 24.0, 2) * 3, x1, 178 + std::pow((x1 - 292) / 24.0, 2) * 3, wood, 3);
    }
    seg(276, 178, 278, 140, wood, 3);  // legs
    seg(308, 178, 306, 140, wood, 3);
    seg(272, 140, 314, 140, light, 5);  // seat
    seg(276, 140, 274, 68, wood, 4);   // back posts
    seg(308, 140, 306, 68, wood, 4);
    for (int y = 80; y <= 124; y += 11) seg(276, y, 306, y, light, 3);
    seg(272, 66, 310, 66, wood, 5);
    seg(308, 118, 316, 118, wood, 3);  // arm
    // A bulb horn tied to the arm.
    auto h = at(318, 112);
    int bulb = horn_squeezed ? 4 : 7;
    fill_ellipse(im, h.first - bulb, h.second - 6, h.first + bulb, h.second + 6, C::Red);
    auto m = at(316, 104);
    fill_polygon(im, {{m.first - 2, m.second}, {m.first + 2, m.second}, {m.first + 6, m.second - 10}, {m.first - 6, m.second - 10}}, 245);
}

void armchair(Image& im) {
    const Box b = Of(mank::kArmchair);
    uint8_t cloth = pal(110, 40, 90), fold = pal(80, 25, 65);
    fill_ellipse(im, b.l + 6, b.t, b.r - 6, b.t + 50, cloth);  // back
    fill_rect(im, b.l + 4, b.t + 40, b.r - 4, b.b - 18, cloth);
    fill_ellipse(im, b.l, b.t + 44, b.l + 18, b.b - 12, fold);  // arms
    fill_ellipse(im, b.r - 18, b.t + 44, b.r, b.b - 12, fold);
    fill_rect(im, b.l + 14, b.t + 60, b.r - 14, b.t + 70, fold);  // seat edge
    fill_rect(im, b.l + 6, b.b - 18, b.l + 12, b.b, C::WoodDark());
    fill_rect(im, b.r - 12, b.b - 18, b.r - 6, b.b, C::WoodDark());
}

void pails(Image& im) {
    const Box b = Of(mank::kPails);
    uint8_t tin = pal(150, 160, 170), rim = pal(90, 100, 110);
    // Two pails stacked, a third beside them.
    for (int k = 0; k < 2; ++k) {
        int t = b.t + 4 + k * 40, l = b.l + 2 + k * 3;
        fill_polygon(im, {{l, t}, {l + 36, t}, {l + 31, t + 38}, {l + 5, t + 38}}, tin);
        fill_rect(im, l, t, l + 36, t + 4, rim);
        frame_ellipse(im, l + 4, t - 10, l + 32, t + 8, rim, 2);
    }
    fill_polygon(im, {{b.l + 30, b.t + 50}, {b.r, b.t + 50}, {b.r - 4, b.b}, {b.l + 34, b.b}}, pal(180, 70, 60));
    fill_rect(im, b.l + 30, b.t + 50, b.r, b.t + 54, pal(120, 40, 35));
}

void wheel(Image& im) {
    const Box b = Of(mank::kWheel);
    int cx = (b.l + b.r) / 2, cy = (b.t + b.b) / 2, r = std::min(b.w(), b.h()) / 2 - 8;
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
        int x0 = cx + int(std::lround((r + 8) * std::cos(a))), y0 = cy + int(std::lround((r + 8) * std::sin(a)));
        line(im, cx, cy, x0, y0, C::WoodDark(), 4);
        fill_ellipse(im, x0 - 3, y0 - 3, x0 + 4, y0 + 4, C::Wood());
    }
    frame_ellipse(im, cx - r, cy - r, cx + r, cy + r, C::WoodDark(), 5);
    fill_ellipse(im, cx - 6, cy - 6, cx + 6, cy + 6, 245);
}

void ink(Image& im) {
    const Box b = Of(mank::kInk);
    fill_rect(im, b.l - 6, b.b - 4, b.r + 6, b.b, C::WoodDark());  // shelf
    fill_ellipse(im, b.l + 6, b.t + 6, b.l + 28, b.b - 2, pal(30, 30, 80));
    fill_rect(im, b.l + 12, b.t + 2, b.l + 22, b.t + 8, C::Black);
    line(im, b.l + 18, b.t + 4, b.r - 6, b.t - 10, C::Cream, 2);  // quill
    fill_polygon(im, {{b.r - 6, b.t - 10}, {b.r - 2, b.t - 2}, {b.r - 16, b.t + 2}}, C::Cream);
    fill_rect(im, b.l + 32, b.t + 12, b.r - 2, b.b - 4, C::Parchment());  // a note
}

void brochure(Image& im) {
    const Box b = Of(mank::kBrochure);
    fill_rect(im, b.l, b.t, b.r, b.b, C::Cream);
    frame_rect(im, b.l, b.t, b.r, b.b, C::MidGrey);
    fill_rect(im, b.l + 3, b.t + 3, b.r - 3, b.t + 34, sea());
    fill_ellipse(im, b.l + 6, b.t + 8, b.l + 16, b.t + 18, C::Yellow);  // the sun
    fill_rect(im, b.l + 3, b.t + 26, b.r - 3, b.t + 34, sand());
    draw_text_centered(im, b.l, b.t + 38, b.r, b.t + 52, "SUNNY", Font{9, true}, C::DarkRed);
    draw_text_centered(im, b.l, b.t + 52, b.r, b.t + 66, "SHORES", Font{9, true}, C::DarkRed);
    for (int y = b.t + 72; y < b.b - 6; y += 8) line(im, b.l + 5, y, b.r - 5, y, C::MidGrey);
    fill_ellipse(im, (b.l + b.r) / 2 - 2, b.t - 2, (b.l + b.r) / 2 + 3, b.t + 3, C::Red);  // pin
}

void fish_hook(Image& im) {
    const Box b = Of(mank::kFishHook);
    int x = (b.l + b.r) / 2;
    line(im, x, 0, x, b.b - 22, C::MidGrey);
    fill_ellipse(im, x - 6, b.t + 8, x + 6, b.t + 20, C::Red);  // float
    fill_rect(im, x - 6, b.t + 14, x + 6, b.t + 20, C::Cream);
    frame_ellipse(im, x - 12, b.b - 26, x + 4, b.b - 4, 245, 3);  // hook
    fill_rect(im, x - 12, b.b - 26, x - 4, b.b - 14, plank());
    line(im, x - 12, b.b - 16, x - 8, b.b - 21, 245, 2);
}

void net_with_shells(Image& im) {
    const Box b = Of(mank::kNetShell);
    uint8_t cord = pal(200, 190, 150);
    for (int k = 0; k <= 6; ++k) {
        line(im, b.l + k * 10, b.t, b.l + 5 + k * 8, b.b, cord);
        line(im, b.l + k * 10, b.t, b.l - 5 + k * 10, b.b, cord);
    }
    for (int y = b.t + 8; y < b.b; y += 9) line(im, b.l, y, b.r, y + 2, cord);
    Rng rng("netshell");
    for (int k = 0; k < 6; ++k) shell(im, b.l + 4 + k * 9, b.t + 10 + rng.range(0, 20), 12, 10, k);
}

void porthole(Image& im, int cx, int cy, int r) {
    fill_ellipse(im, cx - r - 5, cy - r - 5, cx + r + 5, cy + r + 5, 245);
    fill_ellipse(im, cx - r, cy - r, cx + r, cy + r, pal(140, 190, 230));
    fill_rect(im, cx - r + 2, cy + 4, cx + r - 2, cy + r - 4, sea());
    line(im, cx - r + 4, cy + 4, cx + r - 4, cy + 4, pal(20, 70, 130));
}

// The shack: the wall with its clutter, the board with its empty hollows and
// the labels that tell a new player what to do. The globe and the chair are
// left out for the pictures their animations start from.
Image shack(bool with_globe = true, bool with_chair = true) {
    Image im(mank::kWidth, mank::kHeight, plank());
    // Wall planks.
    for (int y = 0; y < 226; y += 22) line(im, 0, y, 640, y, plank_dark());
    speckle(im, 0, 0, 640, 226, {plank_dark()}, 10, 0x5AC4);
    // Sand floor below the board.
    fill_rect(im, 0, 446, 640, 480, sand());
    speckle(im, 0, 446, 640, 480, {pal(190, 165, 110)}, 60, 0x5A4D);
    porthole(im, 470, 185, 22);
    porthole(im, 180, 44, 18);

    fish_hook(im);
    armchair(im);
    pails(im);
    wheel(im);
    ink(im);
    brochure(im);
    net_with_shells(im);
    if (with_globe) globe(im, 49, 136, 30, 0.6);
    if (with_chair) rocking_chair(im, 0.0, false);

    // The new-game strip and the title.
    const Box ng = Of(mank::kNewGame);
    new_game_strip(im, ng.l, ng.t, ng.r, ng.b);
    outlined_text(im, 460, 2, "Mankala", Font{20, true}, C::Yellow, C::WoodDark());

    // The board.
    fill_rect(im, 16, 222, 624, 448, C::Black);
    fill_rect(im, 18, 224, 622, 446, board());
    speckle(im, 20, 226, 620, 444, {board_light(), pal(100, 60, 25)}, 30, 0xB0A2D);
    fill_rect(im, 18, 224, 622, 226, board_light());
    for (int i = 0; i < mank::kPitsPerRow; ++i) {
        Point c = mank::CrabPit(i), p = mank::PlayerPit(i);
        carve(im, c.x, c.y, c.x + mank::kPitW, c.y + mank::kPitH);
        carve(im, p.x, p.y, p.x + mank::kPitW, p.y + mank::kPitH);
    }
    carve(im, mank::kCrabStore.x, mank::kCrabStore.y, mank::kCrabStore.x + mank::kStoreW, mank::kCrabStore.y + mank::kStoreH);
    carve(im, mank::kPlayerStore.x, mank::kPlayerStore.y, mank::kPlayerStore.x + mank::kStoreW,
          mank::kPlayerStore.y + mank::kStoreH);
    // What is whose, and which way the shells go round.
    const Font small{11, true};
    draw_text_centered(im, 20, 388, 120, 402, "Crab's store", small, C::Cream);
    draw_text_centered(im, 520, 262, 620, 276, "Your store", small, C::Cream);
    draw_text_centered(im, 114, 226, 370, 240, "<<  the crab's pits  <<", small, C::Cream);
    draw_text_centered(im, 104, 400, 526, 428, "Your pits: click one to sow its shells  >>", Font{13, true}, C::Yellow);
    // The crab sits behind the board, under the place of its signs.
    crab(im, mank::kCrab.x + mank::kCrabW / 2, mank::kCrab.y + mank::kCrabH - 20, false);
    return im;
}

// The crab's picture (frame 1): the crab as the background shows it,
// opaque, so painting it takes any sign away.
Image crab_picture(const Image& bg) { return bg.crop(mank::kCrab.x, mank::kCrab.y, mank::kCrabW, mank::kCrabH); }

// ------------------------------------------------------------ animations

// The globe spins; at the fifth cel a little fish pops out of the top and
// falls back.
Image globe_strip(const Image& base) {
    const Point at = mank::kGlobeAnim;
    const int w = mank::kGlobeCelW, h = mank::kGlobeCelH;
    Image strip(w * mank::kAnimCels, h);
    for (int c = 0; c < mank::kAnimCels; ++c) {
        Image scene = base;
        globe(scene, 49, 136, 30, 0.6 + c * 2 * kPi / 12);
        Image cel = scene.crop(at.x, at.y, w, h);
        if (c >= 4 && c <= 20) {
            double f = (c - 4) / 16.0;
            int fy = 100 - int(std::lround(std::sin(f * kPi) * 62)) - at.y, fx = 36;
            fill_ellipse(cel, fx - 9, fy - 4, fx + 7, fy + 5, C::Yellow);
            fill_polygon(cel, {{fx + 6, fy}, {fx + 13, fy - 6}, {fx + 13, fy + 6}}, C::Yellow);
            cel.set(fx - 5, fy - 1, C::Black);
        }
        strip.blit(cel, c * w, 0);
    }
    return strip;
}

// The chair rocks back and forth; at the eighth cel its horn is squeezed.
Image chair_strip(const Image& base) {
    const Point at = mank::kChairAnim;
    const int w = mank::kChairCelW, h = mank::kChairCelH;
    Image strip(w * mank::kAnimCels, h);
    for (int c = 0; c < mank::kAnimCels; ++c) {
        Image scene = base;
        double a = 0.14 * std::sin(c * 2 * kPi / 8) * (1.0 - c / 30.0);
        rocking_chair(scene, a, c >= 7 && c <= 9);
        strip.blit(scene.crop(at.x, at.y, w, h), c * w, 0);
    }
    return strip;
}

// The options scroll at the top of the window.
Image options_scroll() {
    Image im(mank::kScrollW, mank::kScrollH, C::White);
    roller(im, 0, 0, mank::kScrollW, mank::kScrollH);
    draw_text_centered(im, 0, 0, mank::kScrollW, mank::kScrollH, "Options", Font{13, true}, C::WoodDark());
    return im;
}

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::w16;
using synth::Wave;

// Shells knocking together: `clicks` short bright ticks spread over secs.
Wave shells_knock(double secs, int clicks, const char* seed) {
    Rng r(seed);
    Wave w = synth::silence(kRate, secs);
    for (int i = 0; i < clicks; ++i) {
        double f = 2500 + r.unit() * 1500;
        synth::mix(w, synth::tone(kRate, 0.03, f, f * 0.8, 0.4f, 0.001, 0.025, 2), size_t(r.unit() * (secs - 0.04) * kRate));
    }
    synth::normalise(w, 0.8f);
    return w;
}

void sounds(Tree& t) {
    const std::string s = kDir + "/sound/";
    t.put(Root::Disc, s + "mankala.wav", w16(synth::speech(5.0, 150, 0x3A4C)));
    t.put(Root::Disc, s + "pickup.wav", w16(shells_knock(0.3, 7, "pickup")));
    t.put(Root::Disc, s + "oneshell.wav", w16(shells_knock(0.06, 1, "oneshell")));
    // The crab's voice is low; the turns are short so play keeps moving.
    t.put(Root::Disc, s + "igoagain.wav", w16(synth::speech(0.8, 105, 0x1601)));
    t.put(Root::Disc, s + "goagain.wav", w16(synth::speech(0.8, 118, 0x1602)));
    t.put(Root::Disc, s + "igo3.wav", w16(synth::speech(0.6, 100, 0x1603)));
    t.put(Root::Disc, s + "yougo3.wav", w16(synth::speech(0.6, 125, 0x1604)));
    {
        Wave w = synth::babble(kRate, 1.0, 95, 0x5055, 0.6f);
        synth::mix(w, synth::tone(kRate, 0.8, 330, 160, 0.4f, 0.02, 0.3, 3), size_t(0.9 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "sosorry.wav", w16(w));
    }
    t.put(Root::Disc, s + "fanfare2.wav", w16(synth::melody(kRate, {67, 72, 76, 79, 0, 76, 84}, 0.16, 0.5f, false)));
    t.put(Root::Disc, s + "pop.wav", w16(synth::tone(kRate, 0.15, 300, 1400, 0.7f, 0.002, 0.05, 1)));
    t.put(Root::Disc, s + "honk.wav", w16(synth::buzz(kRate, 0.45, 233, 0.5f)));
    {
        Wave w = synth::tone(kRate, 0.12, 1800, 900, 0.5f, 0.002, 0.08, 1);
        synth::mix(w, synth::tone(kRate, 0.12, 1500, 700, 0.4f, 0.002, 0.08, 1), size_t(0.25 * kRate));
        t.put(Root::Disc, s + "ink.wav", w16(w));
    }
    {
        Wave w = synth::tone(kRate, 0.9, 180, 120, 0.4f, 0.05, 0.2, 6);
        synth::mix(w, synth::noise(kRate, 0.9, 0.3f, 0.5, 3, 0x3EE1), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "wheel.wav", w16(w));
    }
    t.put(Root::Disc, s + "netshell.wav", w16(shells_knock(0.7, 16, "netshell")));
    {
        Wave w = synth::bell(kRate, 0.8, 520, 0.6f);
        synth::mix(w, synth::bell(kRate, 0.6, 610, 0.5f), size_t(0.15 * kRate));
        t.put(Root::Disc, s + "pails.wav", w16(w));
    }
    {
        Wave w = synth::tone(kRate, 0.3, 900, 300, 0.3f, 0.01, 0.1, 1);
        synth::mix(w, synth::noise(kRate, 0.6, 0.7f, 0.6, 6, 0xF15), size_t(0.25 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "fishhook.wav", w16(w));
    }
    {
        Wave w = synth::noise(kRate, 0.25, 0.8f, 0.95, 12, 0xA1C);
        synth::mix(w, synth::tone(kRate, 0.3, 700, 950, 0.3f, 0.05, 0.1, 4), size_t(0.2 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "armchair.wav", w16(w));
    }
    t.put(Root::Disc, s + "brochure.wav", w16(synth::noise(kRate, 0.5, 0.6f, 0.2, 5, 0xB20)));
    // The tune loops from 1.004 s to 34.04 s: it runs a little longer.
    t.put(Root::Disc, s + "mankala.mid", smf(synth::compose("mankala.mid", 35.0, 112, 12, 32)));
}

// ------------------------------------------------------------ the recipe

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    const Image bg = shack();
    t.put_bmp(Root::Disc, a + "mankala.bmp", bg);
    t.put_bmp(Root::Disc, a + "scrollup.bmp", options_scroll());
    // Every pit, store and shell picture the table names, for each variant:
    // a row with a limit covers the counts up to it (a store row starts at 0),
    // a row for any count shows a heap.
    char name[32];
    for (size_t r = 0; r < kMnkPictureRows; ++r) {
        const MnkPictureRow& row = kMnkPictures[r];
        const bool store = row.nId == MNK_PIC_CRABSTORE || row.nId == MNK_PIC_PLAYERSTORE;
        if (row.nId != MNK_PIC_PIT && !store && row.nId != MNK_PIC_SHELL) continue;
        const int limit = row.nId == MNK_PIC_PIT ? kMnkPitLimit : kMnkStoreLimit;
        const int last = row.nLimit < 0 ? limit + 1 : row.nLimit;
        const int first = store && row.nLimit >= 0 ? 0 : last;
        for (int n = first; n <= last; ++n)
            for (int v = 1; v <= row.nVariants; ++v) {
                if (!MnkPictureFile(row.nId, n, v, name, sizeof name)) continue;
                const uint64_t seed = uint64_t(row.nId) * 10007u + uint64_t(n) * 101u + uint64_t(v);
                const int shells = row.nLimit < 0 ? (store ? 34 : 15) : n;
                if (row.nId == MNK_PIC_SHELL)
                    t.put_bmp(Root::Disc, a + name, shell_sprite(v - 1));
                else if (store)
                    t.put_bmp(Root::Disc, a + name, store_picture(shells, seed));
                else
                    t.put_bmp(Root::Disc, a + name, pit_picture(shells, seed));
            }
    }
    t.put_bmp(Root::Disc, a + "mancrab.bmp", crab_picture(bg));
    t.put_bmp(Root::Disc, a + "mancm.bmp", sign(mank::kSignSmallW, mank::kSignSmallH, "My Move", C::DarkRed));
    t.put_bmp(Root::Disc, a + "manciwin.bmp", sign(mank::kSignSmallW, mank::kSignSmallH, "I Win!", C::DarkRed));
    t.put_bmp(Root::Disc, a + "mancy.bmp", sign(mank::kSignWideW, mank::kSignWideH, "Your Move", C::DarkBlue));
    t.put_bmp(Root::Disc, a + "manctie.bmp", sign(mank::kSignWideW, mank::kSignWideH, "A Tie!", C::Black));
    t.put_bmp(Root::Disc, a + "mancuwin.bmp", sign(mank::kSignWideW, mank::kSignWideH, "You Win!", C::DarkGreen));
    t.put_bmp(Root::Disc, a + "globe2.bmp", globe_strip(shack(false, true)));
    t.put_bmp(Root::Disc, a + "chair.bmp", chair_strip(shack(true, false)));
    sounds(t);
    t.put(Root::Disc, kDir + "/mankala.txt", t.source("games/mank/data/mankala.txt"));
}

// The shared dialog art (the options dialog's scroll) comes with the shared
// library's recipe, into the game's ART folder.
const RecipeAdder add({"mank", 50, {{Root::Disc, kDir}}, {"tkfmank"}, run});

}  // namespace

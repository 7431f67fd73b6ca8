// The zoom map: one 640 x 480 picture of the land with a place drawn on
// each hot spot of the map window, a caption strip and room for the Main
// Menu button at the bottom.
#include <array>
#include <cmath>

#include "../zoomlayout.h"
#include "pieces.h"

namespace {

using namespace dg;

// Each value picks one branch of place(). Ship also makes roads() leave the spot out, since its
// place lies in the water.
enum class Look { House, Tower, Tent, Ship, Lighthouse, Castle, Mill, Garden };

// A hot spot's rectangle from the window's table joined with its drawing. Pixel work uses the
// edges as they stand, so a drawn place covers the area that reacts to the mouse.
struct Spot {
    int l, t, r, b;
    const char* label;
    Look look;
    // A palette index that place() uses differently by look: a roof for House and Tower, the
    // canvas of a Tent, a Lighthouse's bands, the Castle's flag, the strip under a Mill. A Garden
    // only compares it to choose its flowers' colour, and a Ship ignores it.
    uint8_t roof;
};

// How each of the map window's hot spots is drawn, in its table's order.
struct Drawn {
    const char* label;
    Look look;
    uint8_t roof;
};

// Pairs drawn[i] with zoommap::kSpot[i] purely by index, so a row added or moved in one table must
// be added or moved in the other. The array stops at 20 and so leaves out the window table's empty
// last row. It is built once, on the first call.
const std::array<Spot, 20>& spots() {
    static const Drawn drawn[20] = {
        {"Fletchmoor", Look::Tent, C::Red},
        {"Fragmory", Look::House, C::Magenta},
        {"Combrelle", Look::House, C::Blue},
        {"Shoalwar", Look::Ship, C::DarkRed},
        {"Sweepling", Look::Lighthouse, C::Red},
        {"Cryptograms", Look::House, C::DarkBlue},
        {"Thwackaroo", Look::Tent, C::Yellow},
        {"Vrim", Look::Tower, C::DarkMagenta},
        {"Tambrel", Look::House, C::DarkCyan},
        {"Life", Look::Garden, C::Green},
        {"Mankala", Look::House, C::DarkYellow},
        {"Grimbleward", Look::Garden, C::DarkGreen},
        {"Vlomarin", Look::Tower, C::DarkRed},
        {"Scur-Vel", Look::Mill, C::Cyan},
        {"Glemmick", Look::House, C::Red},
        {"Riddles", Look::Tower, C::Blue},
        {"Wexomble", Look::Tent, C::Magenta},
        {"Poker", Look::House, C::Green},
        {"Word Search", Look::House, C::DarkBlue},
        {"Main Menu", Look::Castle, 245},
    };
    static const std::array<Spot, 20> s = [] {
        std::array<Spot, 20> a{};
        for (size_t i = 0; i < a.size(); ++i) {
            const LayoutRect& r = zoommap::kSpot[i].rect;
            a[i] = {r.left, r.top, r.right, r.bottom, drawn[i].label, drawn[i].look, drawn[i].roof};
        }
        return a;
    }();
    return s;
}

constexpr int kCaptionTop = zoommap::kCaptionStrip.top;

// These flat palette indexes also serve as markers: land() reads pixels back and compares them
// with grass() to find free ground, so grass must stay one plain colour.
uint8_t sea() { return 241; }
uint8_t grass() { return 240; }
uint8_t sand() { return 242; }

void land(Image& im) {
    gradient_rect(im, 0, 0, 640, kCaptionTop, {40, 90, 170}, {30, 70, 150}, 0x5EA);
    // The land: a broad island, open sea to the south-east.
    std::vector<std::pair<int, int>> coast;
    // The coast is traced in 5-degree steps around (285, 205), with sines making the radii uneven.
    // At k = 0, rx is 330 + 0 + 12 = 342, which gives the point (627, 205). At the bottom ry
    // reaches about 278, so the land runs below the caption strip's top at 428; zoom_map()
    // blackens that part later.
    for (int k = 0; k <= 72; ++k) {
        double a = k * 2 * 3.14159265 / 72;
        double rx = 330 + 22 * std::sin(a * 5) + 12 * std::cos(a * 11);
        double ry = 250 + 18 * std::cos(a * 4) + 10 * std::sin(a * 9);
        coast.push_back({int(285 + rx * std::cos(a)), int(205 + ry * std::sin(a))});
    }
    std::vector<std::pair<int, int>> beach = coast;
    // Pushes each point outward by a fortieth of its distance from the centre: x 627 becomes 627 +
    // 342 / 40 = 635. The beach has to be filled before the grass, which then leaves only this rim
    // showing.
    for (auto& p : beach) p = {p.first + (p.first - 285) / 40, p.second + (p.second - 205) / 40};
    fill_polygon(im, beach, sand());
    fill_polygon(im, coast, grass());
    // The lighthouse's rocky point and a bay for the ships.
    fill_ellipse(im, 552, 366, 606, 426, 243);
    fill_ellipse(im, 556, 370, 602, 420, sand());
    fill_ellipse(im, 515, 300, 610, 352, sea());
    // Forests, hills and a river.
    Rng r("ZOOMMAP");
    // These are 160 attempts, not 160 trees: a position off the grass or close to a place is
    // dropped. Both coordinates are drawn before either test, so a dropped attempt does not shift
    // the later positions.
    for (int i = 0; i < 160; ++i) {
        int x = r.range(10, 620), y = r.range(10, 410);
        if (im.at(x, y) != grass()) continue;
        bool near = false;
        // The margin is 24 below a place but 16 on the other sides, because label() tries the
        // space underneath first.
        for (auto& s : spots()) near = near || (x > s.l - 16 && x < s.r + 16 && y > s.t - 16 && y < s.b + 24);
        if (near) continue;
        fill_ellipse(im, x - 5, y - 6, x + 5, y + 4, C::DarkGreen);
        fill_rect(im, x - 1, y + 3, x + 1, y + 7, C::WoodDark());
    }
    // The river is a row of 3 x 3 blocks along a wavy line; at x = 40, y is 182. Only blocks whose
    // top-left pixel is grass or tree crown are painted, so the river ends at the beach. It must
    // follow the trees to cut through them.
    for (int x = 40; x < 600; x += 3) {
        int y = int(150 + 40 * std::sin(x * 0.013) + 14 * std::sin(x * 0.05));
        if (im.at(x, y) == grass() || im.at(x, y) == C::DarkGreen) fill_rect(im, x, y, x + 3, y + 3, sea());
    }
}

// Runs after land() and before place(), so paths cross woods and river while the buildings cover
// whatever path passes behind them.
void roads(Image& im) {
    // Every place is joined to the castle of the main menu by a path.
    const Spot& home = spots()[19];
    int hx = (home.l + home.r) / 2, hy = home.b;
    for (size_t i = 0; i < 19; ++i) {
        const Spot& s = spots()[i];
        if (s.look == Look::Ship) continue;
        int x = (s.l + s.r) / 2, y = s.b;
        // Each path has two legs: a slanted one covering half the height difference, then a
        // vertical one. From the castle's foot (417, 250) to Fletchmoor's (43, 263) the bend lies
        // at (43, 256).
        line(im, hx, hy, x, hy + (y - hy) / 2, sand(), 2);
        line(im, x, hy + (y - hy) / 2, x, y, sand(), 2);
    }
}

// Draws from proportions of the rectangle in integer division, so small spots keep their shape. A
// tent's pole rises 5 pixels above its rectangle.
void place(Image& im, const Spot& s) {
    int l = s.l, t = s.t, r = s.r, b = s.b, w = r - l, h = b - t, cx = (l + r) / 2;
    switch (s.look) {
    case Look::House:
        fill_rect(im, l + 2, t + h / 3, r - 2, b, C::Cream);
        frame_rect(im, l + 2, t + h / 3, r - 2, b, C::WoodDark());
        // The extra pixel laps the roof over the top of the wall, so no gap shows between them.
        fill_polygon(im, {{l, t + h / 3 + 1}, {r, t + h / 3 + 1}, {cx, t}}, s.roof);
        // The door's half-width is a tenth of the house but at least 2: Cryptograms, 53 wide, gets
        // 5, while Combrelle, 20 wide, gets the minimum.
        fill_rect(im, cx - std::max(2, w / 10), b - h / 3, cx + std::max(2, w / 10), b, C::WoodDark());
        break;
    case Look::Tower:
        fill_rect(im, l + w / 4, t + h / 4, r - w / 4, b, 243);
        frame_rect(im, l + w / 4, t + h / 4, r - w / 4, b, C::DarkGrey);
        fill_polygon(im, {{l + w / 6, t + h / 4 + 1}, {r - w / 6, t + h / 4 + 1}, {cx, t}}, s.roof);
        fill_rect(im, cx - 2, t + h / 2, cx + 2, t + h / 2 + 4, C::Black);
        break;
    case Look::Tent:
        fill_polygon(im, {{l, b}, {r, b}, {cx, t}}, s.roof);
        fill_polygon(im, {{cx - w / 8, b}, {cx + w / 8, b}, {cx, t + h / 2}}, C::Black);
        line(im, cx, t, cx, t - 5, C::WoodDark());
        break;
    case Look::Ship:
        fill_polygon(im, {{l, t + h / 2}, {r, t + h / 2}, {r - w / 6, b}, {l + w / 6, b}}, C::WoodDark());
        fill_rect(im, cx - 1, t, cx + 1, t + h / 2, C::WoodDark());
        fill_polygon(im, {{cx + 2, t + 2}, {cx + 2, t + h / 2 - 2}, {cx + w / 3, t + h / 2 - 2}}, C::Cream);
        fill_polygon(im, {{cx - 2, t + 4}, {cx - 2, t + h / 2 - 2}, {cx - w / 4, t + h / 2 - 2}}, C::Cream);
        break;
    case Look::Lighthouse:
        fill_polygon(im, {{cx - w / 4, t + 8}, {cx + w / 4, t + 8}, {r - 3, b}, {l + 3, b}}, C::Cream);
        // Bands 4 high, 10 apart: with top 376 and bottom 417 they start at 390, 400 and 410.
        for (int y = t + 14; y < b; y += 10) fill_rect(im, l + 4, y, r - 4, y + 4, s.roof);
        fill_rect(im, cx - w / 4, t + 2, cx + w / 4, t + 8, C::Yellow);
        fill_rect(im, cx - w / 4 - 1, t, cx + w / 4 + 1, t + 2, C::Black);
        break;
    case Look::Castle:
        fill_rect(im, l + 3, t + h / 3, r - 3, b, 243);
        // Battlements 5 wide with gaps of 3; the minimum keeps the last one inside the right edge.
        for (int x = l; x < r; x += 8) fill_rect(im, x, t + h / 4, std::min(r, x + 5), t + h / 3 + 2, 243);
        fill_rect(im, l, t + 4, l + 8, b, C::MidGrey);
        fill_rect(im, r - 8, t + 4, r, b, C::MidGrey);
        fill_rect(im, cx - 4, b - 12, cx + 4, b, C::WoodDark());
        line(im, cx, t + h / 4, cx, t, C::Black);
        fill_rect(im, cx, t, cx + 8, t + 5, s.roof);
        break;
    case Look::Mill:
        fill_rect(im, l + w / 3, t + h / 3, r - w / 3, b, C::Cream);
        frame_rect(im, l + w / 3, t + h / 3, r - w / 3, b, C::WoodDark());
        line(im, l + 4, t + 2, r - 4, b - 6, C::WoodDark(), 2);
        line(im, l + 4, b - 6, r - 4, t + 2, C::WoodDark(), 2);
        fill_rect(im, l, b - 4, r, b, s.roof);
        break;
    case Look::Garden:
        fill_rect(im, l, t, r, b, C::Green);
        frame_rect(im, l, t, r, b, C::DarkGreen, 2);
        for (int y = t + 4; y < b - 2; y += 5)
            for (int x = l + 4; x < r - 2; x += 6) fill_ellipse(im, x - 1, y - 1, x + 2, y + 2, s.roof == C::Green ? C::Red : C::Yellow);
        break;
    }
}

// Takes the first of six positions that is clear and records it, so earlier rows of the table get
// first choice. When all six clash the place stays without a label.
void label(Image& im, const Spot& s, std::vector<std::array<int, 4>>& taken) {
    // Under the place, else above it, else beside it: wherever no other
    // place or label is in the way.
    Font f{10, true};
    int w = text_width(s.label, f), h = text_height(f), cx = (s.l + s.r) / 2, cy = (s.t + s.b) / 2;
    const std::pair<int, int> tries[] = {{cx - w / 2, s.b + 1},     {cx - w / 2, s.t - h - 1}, {s.r + 3, cy - h / 2},
                                         {s.l - w - 3, cy - h / 2}, {cx - w / 2, s.b + 1 + h}, {s.r + 3, s.b - h}};
    for (auto [x0, y] : tries) {
        // Keeps the text 2 pixels from the sides, leaving room for its outline. A position moved
        // back over its own place is rejected by the clash test, as that place is in the list too.
        int x = std::clamp(x0, 2, 638 - w);
        bool clash = y < 1 || y + h > kCaptionTop - 1;
        for (auto& q : taken) clash = clash || (x < q[2] && x + w > q[0] && y < q[3] && y + h > q[1]);
        if (!clash) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) draw_text(im, x + dx, y + dy, s.label, f, C::Cream);
            draw_text(im, x, y, s.label, f, C::Black);
            taken.push_back({x - 1, y - 1, x + w + 1, y + h + 1});
            return;
        }
    }
}

Image zoom_map() {
    Image im(640, 480, C::Black);
    land(im);
    roads(im);
    for (auto& s : spots()) place(im, s);
    std::vector<std::array<int, 4>> taken;
    // All places are entered before the first label is set, so no label can cover a place whose
    // own turn comes later.
    for (auto& s : spots()) taken.push_back({s.l, s.t, s.r, s.b});
    for (auto& s : spots()) label(im, s, taken);
    outlined_text(im, 120, 8, "The Land of Tosk 'n' Fenk", Font{16, true}, C::Yellow, C::Black);
    // Caption strip and the button row below it: plain dark, so the
    // hovered place's caption and the Main Menu button stand out.
    fill_rect(im, 0, kCaptionTop, 640, 480, C::Black);
    line(im, 0, kCaptionTop, 640, kCaptionTop, 245);
    // Centred in the space left of the Main Menu button, which starts at x 270, and below the
    // caption strip, which ends at y 450.
    draw_text_centered(im, 0, 452, 260, 470, "Pick a place to play", Font{11, false}, C::MidGrey);
    return im;
}

void run(Tree& t, const Context&) { t.put_bmp(Root::Disc, kMeta + "/ART/ZOOMMAP.BMP", zoom_map()); }

const RecipeAdder add({"zoommap", 40, {{Root::Disc, kMeta}}, {"tkfzm"}, run});

}  // namespace

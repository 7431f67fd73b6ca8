// Files of the circular breakout game: the fairground at night with its big
// wheel, whose rim is the ring of bricks (one picture per level, every brick
// outlined in pure white so that a flood fill from its box's centre takes
// exactly that brick), the paddle's cels for the three sizes, the ball, the
// sounds, the tune and the rules text.
#include <cmath>
#include <string>
#include <vector>

#include "../vrimlayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

const std::string kDir = game_dir("vrim");
constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 640, kH = 480;

// Brick n's outline on the screen: its ring's points turned once by the
// table's turn, then by its sector.
std::vector<std::pair<double, double>> Outline(int n) {
    int ring = n / vrim::kSectors, sector = n % vrim::kSectors;
    double a = vrim::kOutlineTurn + sector * vrim::kSectorAngle;
    double c = std::cos(a), s = std::sin(a);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < vrim::kOutlinePoints; ++i) {
        double x = vrim::kOutline[ring][i][0], y = vrim::kOutline[ring][i][1];
        pts.push_back({vrim::kCentre.x + x * c - y * s, vrim::kCentre.y + x * s + y * c});
    }
    return pts;
}

bool Inside(const std::vector<std::pair<double, double>>& p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
            in = !in;
    }
    return in;
}

// The rings' colours, outermost first, with a lighter shade for the top.
uint8_t RingColour(int ring, bool light) {
    static const Rgb kCol[vrim::kRings] = {{200, 40, 40}, {230, 130, 20}, {220, 200, 30}, {40, 170, 60}, {40, 110, 210}, {150, 60, 190}};
    Rgb c = kCol[ring];
    if (light) c = {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)), uint8_t(std::min(250, c.b + 40))};
    return pal(c.r, c.g, c.b);
}

// One brick: its outline polygon within its box, filled; the pixels on its
// edge (any of the eight neighbours outside) pure white, so the edge closes
// the brick for a fill that walks four ways or eight.
void Brick(Image& im, int n) {
    const vrim::BrickBox& b = vrim::kBrickRect[n / vrim::kSectors][n % vrim::kSectors];
    auto pts = Outline(n);
    int w = b.width, h = b.height;
    std::vector<uint8_t> in(size_t(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) in[size_t(y * w + x)] = Inside(pts, b.left + x + 0.5, b.top + y + 0.5);
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && in[size_t(y * w + x)]; };
    std::vector<uint8_t>& px = im.edit();
    int ring = n / vrim::kSectors;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!at(x, y)) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (!at(x + dx, y + dy)) edge = true;
            int sx = b.left + x, sy = b.top + y;
            double r = std::hypot(sx + 0.5 - vrim::kCentre.x, sy + 0.5 - vrim::kCentre.y);
            double outer = std::hypot(vrim::kOutline[ring][0][0], vrim::kOutline[ring][0][1]);
            px[size_t(sy * kW + sx)] = edge ? C::White : RingColour(ring, outer - r < 4);
        }
}

void Gondola(Image& im, const LayoutRect& r, int k) {
    int cx = r.CenterX();
    line(im, cx, r.top, cx, r.top + 10, C::LightGrey, 2);
    fill_rect(im, r.left + 4, r.top + 10, r.right - 4, r.top + 14, pal(120, 60, 30));
    uint8_t body = k % 2 ? pal(60, 140, 200) : pal(220, 90, 120);
    fill_polygon(im, {{r.left + 2, r.top + 14}, {r.right - 2, r.top + 14}, {r.right - 6, r.bottom - 2}, {r.left + 6, r.bottom - 2}}, body);
    fill_rect(im, r.left + 8, r.top + 18, r.right - 8, r.top + 28, pal(250, 230, 150));
    fill_ellipse(im, cx - 5, r.top + 19, cx + 5, r.top + 29, pal(240, 190, 150));
}

void Figure(Image& im, int x, int y, int h, uint8_t coat, uint8_t hat) {
    fill_ellipse(im, x - h / 8, y, x + h / 8, y + h / 4, pal(240, 190, 150));
    fill_rect(im, x - h / 8, y - 3, x + h / 8, y + 2, hat);
    fill_polygon(im, {{x - h / 5, y + h / 4}, {x + h / 5, y + h / 4}, {x + h / 4, y + h * 3 / 4}, {x - h / 4, y + h * 3 / 4}}, coat);
    line(im, x - h / 10, y + h * 3 / 4, x - h / 10, y + h, C::Black, 3);
    line(im, x + h / 10, y + h * 3 / 4, x + h / 10, y + h, C::Black, 3);
}

Image Scene(int level) {
    Image im(kW, kH, C::Black);
    gradient_rect(im, 0, 0, kW, kH, {10, 10, 50}, {40, 20, 70}, 0x5EA + uint64_t(level));
    speckle(im, 0, 24, kW, 300, {C::Yellow, C::LightGrey}, 2, 0x57A5);
    // The ground of the fair.
    gradient_rect(im, 0, 372, kW, kH, {40, 60, 30}, {20, 35, 15}, 0x6A55);
    // The wheel's stand and rim; the rim is the ring's outer wall.
    fill_polygon(im, {{319, 239}, {250, 470}, {262, 470}, {319, 260}}, pal(110, 110, 130));
    fill_polygon(im, {{319, 239}, {388, 470}, {376, 470}, {319, 260}}, pal(110, 110, 130));
    fill_ellipse(im, 319 - 201, 239 - 201, 319 + 201, 239 + 201, pal(150, 150, 170));
    fill_ellipse(im, 319 - 195, 239 - 195, 319 + 195, 239 + 195, pal(vrim::kHollow.r, vrim::kHollow.g, vrim::kHollow.b));
    for (int k = 0; k < 16; ++k) {
        double a = k * kPi / 8 + kPi / 16;
        line(im, 319 + int(40 * std::sin(a)), 239 - int(40 * std::cos(a)), 319 + int(190 * std::sin(a)),
             239 - int(190 * std::cos(a)), pal(70, 70, 100), 1);
    }
    // The hole at the hub, where a missed ball falls.
    fill_ellipse(im, 319 - 24, 239 - 24, 319 + 24, 239 + 24, C::Black);
    frame_ellipse(im, 319 - 24, 239 - 24, 319 + 24, 239 + 24, pal(90, 90, 120), 2);
    for (int k = 0; k < vrim::kGondolas; ++k) Gondola(im, vrim::kGondolaSpot[k], k);
    // The step-up stall, the lawyer, the aunt with her balloon.
    const LayoutRect& st = vrim::kStepUpSpot;
    for (int s = 0; s < 4; ++s)
        fill_rect(im, st.left + s * 22, st.bottom - (s + 1) * 13, st.right, st.bottom - s * 13, s % 2 ? pal(200, 60, 60) : pal(230, 220, 200));
    draw_text(im, st.left + 2, st.top, "STEP UP!", Font{12, true}, C::Yellow);
    Figure(im, vrim::kLawyerSpot.CenterX(), vrim::kLawyerSpot.top + 2, 44, pal(40, 40, 50), C::Black);
    fill_rect(im, vrim::kLawyerSpot.CenterX() + 10, vrim::kLawyerSpot.top + 28, vrim::kLawyerSpot.CenterX() + 26,
              vrim::kLawyerSpot.top + 38, pal(110, 70, 30));
    const LayoutRect& au = vrim::kAuntSpot;
    Figure(im, au.left + 30, au.top + 8, 52, pal(170, 60, 140), pal(220, 180, 60));
    line(im, au.left + 44, au.top + 30, au.left + 80, au.top + 14, C::LightGrey, 1);
    fill_ellipse(im, au.left + 70, au.top, au.left + 96, au.top + 26, pal(230, 40, 60));
    // The bricks of the level's rings.
    for (int n = 0; n < level * vrim::kSectors; ++n) Brick(im, n);
    // What to do, in the corners the ring leaves free.
    new_game_strip(im, vrim::kNewGameSpot.left, vrim::kNewGameSpot.top, vrim::kNewGameSpot.right, vrim::kNewGameSpot.bottom);
    draw_text(im, 440, 2, "VRIM  -  Level " + std::to_string(level), Font{16, true}, C::Yellow);
    draw_text(im, 8, 442, "Arrow keys or the mouse (right button) turn the paddle.", Font{13, false}, pal(240, 240, 200));
    draw_text(im, 8, 458, "Space or a click serves. Keep the ball out of the hole!", Font{13, false}, pal(240, 240, 200));
    return im;
}

// 31 cels of the paddle arc (size 0..2) side by side: cel k shows the arc
// from position k, clockwise from up, between the paddle's radii.
Image PaddleCels(int size) {
    static const double kArc[3] = {0.78539816325, 1.047197551, 1.5707963265};
    const int s = vrim::kPaddleCelSize;
    Image im(s * vrim::kPaddleCels, s, C::White);
    std::vector<uint8_t>& px = im.edit();
    const double cx = vrim::kCentre.x - vrim::kPaddleOrigin.x, cy = vrim::kCentre.y - vrim::kPaddleOrigin.y;
    for (int k = 0; k < vrim::kPaddleCels; ++k)
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                double r = std::hypot(dx, dy);
                if (r < vrim::kPaddleInner || r > vrim::kPaddleOuter) continue;
                double a = std::atan2(dx, -dy) - k * vrim::kPaddleStep;
                while (a < 0) a += 2 * kPi;
                while (a >= 2 * kPi) a -= 2 * kPi;
                if (a > kArc[size]) continue;
                bool rim = r < vrim::kPaddleInner + 1.5 || r > vrim::kPaddleOuter - 1.5 || a < 0.05 || a > kArc[size] - 0.05;
                px[size_t(y * s * vrim::kPaddleCels + k * s + x)] = rim ? pal(120, 60, 0) : (r > 31 ? pal(255, 200, 60) : pal(240, 150, 30));
            }
    return im;
}

Image Ball() {
    Image im(vrim::kBallSize, vrim::kBallSize, C::White);
    fill_ellipse(im, 1, 1, 19, 19, pal(180, 180, 200));
    frame_ellipse(im, 1, 1, 19, 19, pal(60, 60, 80));
    fill_ellipse(im, 5, 4, 10, 9, pal(240, 240, 250));
    return im;
}

void run(Tree& t, const Context&) {
    using synth::kRate;
    using synth::w16;
    const std::string a = kDir + "/ART/", s = kDir + "/SOUND/";
    for (int level = 1; level <= vrim::kRings; ++level)
        t.put_bmp(Root::Disc, a + "VRIM" + std::to_string(level) + ".BMP", Scene(level));
    t.put_bmp(Root::Disc, a + "PADCEL45.BMP", PaddleCels(0));
    t.put_bmp(Root::Disc, a + "PADCEL60.BMP", PaddleCels(1));
    t.put_bmp(Root::Disc, a + "PADCEL90.BMP", PaddleCels(2));

    {
        // A flush: rushing water that drains away with a gurgle.
        synth::Wave w = synth::noise(kRate, 1.4, 0.7f, 0.6, 2.0, 0x70E1);
        synth::mix(w, synth::tone(kRate, 0.9, 300, 80, 0.4f, 0.01, 0.3), size_t(kRate * 0.4));
        t.put(Root::Disc, s + "TOILET.WAV", w16(w));
    }
    t.put(Root::Disc, s + "SOSORRY.WAV", w16(synth::speech(1.3, 120, 0x5055)));
    t.put(Root::Disc, s + "WINWAVE.WAV", w16(synth::melody(kRate, {72, 76, 79, 84, 0, 79, 84}, 0.15, 0.5f, true)));
    t.put(Root::Disc, s + "STEPUP.WAV", w16(synth::speech(1.6, 150, 0x57E9)));
    t.put(Root::Disc, s + "LAWYER.WAV", w16(synth::speech(1.8, 105, 0x1A3)));
    t.put(Root::Disc, s + "AUNTEDNA.WAV", w16(synth::speech(1.5, 230, 0xED7A)));
    t.put(Root::Disc, s + "BALLOON.WAV", w16(synth::noise(kRate, 0.3, 0.9f, 0.1, 30.0, 0xB00)));
    t.put(Root::Disc, s + "FERRIS.WAV", w16(synth::melody(kRate, {67, 72, 76, 72, 67, 72, 76, 79}, 0.18, 0.45f, false)));
    t.put(Root::Disc, s + "SICK.WAV", w16(synth::speech(1.2, 90, 0x51C)));
    t.put(Root::Disc, s + "VRIM.WAV", w16(synth::speech(3.5, 140, 0x7219)));
    t.put(Root::Disc, s + "VRIM.MID", smf(synth::compose("VRIM.MID", 36.0, 120, 11, 33)));
    t.put(Root::Disc, kDir + "/vrim.txt", t.source("games/vrim/data/vrim.txt"));

    // Resource art of the library: the ball and the bounces.
    t.put_bmp(Root::ResArt, "tkfvrim/ball.bmp", Ball());
    t.put(Root::ResArt, "tkfvrim/brick.wav", w16(synth::tone(kRate, 0.12, 900, 700, 0.6f, 0.002, 0.06)));
    t.put(Root::ResArt, "tkfvrim/wall.wav", w16(synth::tone(kRate, 0.08, 300, 260, 0.5f, 0.002, 0.05)));
    t.put(Root::ResArt, "tkfvrim/paddle.wav", w16(synth::tone(kRate, 0.1, 520, 600, 0.6f, 0.002, 0.04)));
    t.put(Root::ResArt, "tkfvrim/newlife.wav", w16(synth::melody(kRate, {76, 79, 84, 88}, 0.1, 0.5f, true)));
}

const RecipeAdder add({"vrim", 50, {{Root::Disc, kDir}}, {"tkfvrim"}, run});

}  // namespace

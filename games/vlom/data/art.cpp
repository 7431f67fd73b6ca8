// Files of the dice-and-doors game: the hall with its nine doorways, the
// door and dice cel strips, the gag animations, the sounds, the music and
// the rules text with its narration.
#include <array>
#include <cmath>

#include "../vlomlayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

const std::string kDir = game_dir("vloma");

struct R {
    int l, t, r, b;
    constexpr int w() const { return r - l; }
    constexpr int h() const { return b - t; }
};

// Where the game's window places things (window coordinates).
constexpr R FromLayout(const LayoutRect& x) { return {x.left, x.top, x.right, x.bottom}; }
constexpr std::array<R, 9> kDoors = {{FromLayout(vlom::kDoorRect[0]), FromLayout(vlom::kDoorRect[1]),
                                      FromLayout(vlom::kDoorRect[2]), FromLayout(vlom::kDoorRect[3]),
                                      FromLayout(vlom::kDoorRect[4]), FromLayout(vlom::kDoorRect[5]),
                                      FromLayout(vlom::kDoorRect[6]), FromLayout(vlom::kDoorRect[7]),
                                      FromLayout(vlom::kDoorRect[8])}};

constexpr R kNewGame = FromLayout(vlom::kNewGameStrip);
constexpr R kLeftDie = FromLayout(vlom::kLeftDie), kRightDie = FromLayout(vlom::kRightDie);
constexpr int kFloorTop = 272;
// Cel sizes of the animations.
constexpr int kLeftCelW = 58, kRightCelW = 57, kDieCelH = 60;
constexpr int kBottleX = 168, kBottleY = 200, kBottleW = 64, kBottleH = 80, kBottleCels = 28;
constexpr int kCatX = 224, kCatY = 215, kCatW = 68, kCatH = 90, kCatCels = 10;

uint8_t carpet() { return pal(51, 102, 51); }
uint8_t carpet_dark() { return pal(0, 51, 0); }
uint8_t carpet_fleck() { return pal(0, 102, 51); }
uint8_t wall() { return pal(150, 120, 90); }
uint8_t wall_dark() { return pal(120, 90, 60); }

// ------------------------------------------------------------ the hall
void doorway(Image& im, int n) {
    const R& d = kDoors[size_t(n)];
    // Stone frame outside the opening, the dark room inside.
    fill_rect(im, d.l - 5, d.t - 6, d.r + 5, d.b, 243);
    frame_rect(im, d.l - 5, d.t - 6, d.r + 5, d.b, C::DarkGrey);
    gradient_rect(im, d.l, d.t, d.r, d.b, {10, 10, 40}, {50, 40, 70}, 0xD00 + uint64_t(n));
    // A far wall with a little lamp, so an open doorway reads as open.
    fill_rect(im, d.l + 6, d.b - 18, d.r - 6, d.b - 16, C::DarkGrey);
    fill_ellipse(im, d.l + d.w() / 2 - 3, d.t + 30, d.l + d.w() / 2 + 3, d.t + 36, C::DarkYellow);
    // Number plaque on the lintel, visible whether the door is open or shut.
    int cx = d.l + d.w() / 2;
    fill_ellipse(im, cx - 12, d.t - 30, cx + 12, d.t - 7, 245);
    frame_ellipse(im, cx - 12, d.t - 30, cx + 12, d.t - 7, C::WoodDark());
    draw_text_centered(im, cx - 12, d.t - 30, cx + 12, d.t - 7, std::to_string(n + 1), Font{17, true}, C::Black);
}

void cat_at_rest(Image& im) {
    // A cat sitting on the carpet below door 4 (the meowing gag).
    uint8_t fur = pal(90, 90, 90);
    fill_ellipse(im, 252, 276, 286, 302, fur);
    fill_ellipse(im, 260, 262, 280, 282, fur);
    fill_polygon(im, {{261, 268}, {264, 258}, {268, 265}}, fur);
    fill_polygon(im, {{272, 265}, {276, 258}, {279, 268}}, fur);
    im.set(266, 271, C::Yellow);
    im.set(274, 271, C::Yellow);
    line(im, 284, 296, 291, 286, fur, 3);
}

Image hall(bool doors_closed_picture = false);

void draw_closed_door(Image& im, int n, int x, int y, int w, int h) {
    fill_rect(im, x, y, x + w, y + h, C::Wood());
    for (int px = x + w / 4; px < x + w; px += w / 4) line(im, px, y + 2, px, y + h - 2, C::WoodDark());
    frame_rect(im, x, y, x + w, y + h, C::WoodDark(), 2);
    fill_rect(im, x + 4, y + h / 3, x + w - 4, y + h / 3 + 3, C::WoodDark());
    fill_rect(im, x + 4, y + 2 * h / 3, x + w - 4, y + 2 * h / 3 + 3, C::WoodDark());
    // Brass number plate and knob.
    int cx = x + w / 2;
    fill_rect(im, cx - 11, y + 14, cx + 11, y + 38, 245);
    frame_rect(im, cx - 11, y + 14, cx + 11, y + 38, C::WoodDark());
    draw_text_centered(im, cx - 11, y + 14, cx + 11, y + 38, std::to_string(n + 1), Font{18, true}, C::Black);
    fill_ellipse(im, x + w - 12, y + h / 2, x + w - 5, y + h / 2 + 7, 245);
}

Image hall(bool doors_closed_picture) {
    Image im(640, 480, wall());
    // Panelled wall, a skirting board and the carpet where the dice roll.
    fill_rect(im, 0, 24, 640, kFloorTop, wall());
    speckle(im, 0, 24, 640, kFloorTop, {wall_dark()}, 15, 0xA11);
    for (int x = 20; x < 640; x += 40) line(im, x, 24, x, kFloorTop - 10, wall_dark());
    fill_rect(im, 0, 0, 640, 24, C::WoodDark());
    fill_rect(im, 0, 22, 640, 24, C::Black);
    fill_rect(im, 0, kFloorTop - 10, 640, kFloorTop, C::WoodDark());
    fill_rect(im, 0, kFloorTop, 640, 480, carpet());
    speckle(im, 0, kFloorTop, 640, 480, {carpet_fleck()}, 25, 0xCA9);
    frame_rect(im, 8, kFloorTop + 8, 632, 472, carpet_dark(), 3);
    for (int n = 0; n < 9; ++n) doorway(im, n);
    // The new-game strip along the top.
    new_game_strip(im, kNewGame.l, kNewGame.t, kNewGame.r, kNewGame.b);
    draw_text_centered(im, 400, 3, 636, 21, "Vlomarin", Font{16, true}, 245);
    // Where the dice come to rest.
    fill_ellipse(im, kLeftDie.l - 4, kLeftDie.t + 4, kLeftDie.r + 4, kLeftDie.b + 6, carpet_fleck());
    fill_ellipse(im, kRightDie.l - 4, kRightDie.t + 4, kRightDie.r + 4, kRightDie.b + 6, carpet_fleck());
    draw_text_centered(im, 232, 412, 394, 430, "Click the dice to throw", Font{11, true}, C::Cream);
    draw_text_centered(im, 20, 440, 620, 460, "Close doors that add up to the throw", Font{12, true}, C::Cream);
    // The hidden gags: a mouse hole, footprints, a bottle, a cat, a hat
    // stand, a drainpipe and a tiny keyhole.
    fill_ellipse(im, 44, 260, 76, 282, C::Black);
    fill_rect(im, 44, 271, 76, kFloorTop, C::Black);
    for (auto [x, y] : std::array<std::pair<int, int>, 5>{{{110, 262}, {124, 268}, {138, 273}, {578, 262}, {594, 264}}}) {
        fill_ellipse(im, x, y, x + 10, y + 6, carpet_dark());
        fill_ellipse(im, x + 2, y + 1, x + 8, y + 5, C::WoodDark());
    }
    fill_rect(im, 190, 268, 214, 278, C::DarkGreen);  // bottle lying below door 3
    fill_rect(im, 214, 271, 222, 275, C::DarkGreen);
    fill_rect(im, 222, 271, 225, 275, C::WoodLight());
    cat_at_rest(im);
    fill_rect(im, 374, 262, 378, 342, C::WoodDark());  // hat stand
    fill_rect(im, 366, 338, 386, 342, C::WoodDark());
    fill_rect(im, 368, 254, 384, 264, C::Black);
    fill_rect(im, 364, 262, 388, 265, C::Black);
    fill_rect(im, 458, 40, 462, 272, C::MidGrey);  // drainpipe between doors 7 and 8
    fill_rect(im, 456, 266, 464, 272, C::DarkGrey);
    fill_ellipse(im, 517, 259, 522, 265, C::Black);  // keyhole
    fill_rect(im, 518, 264, 521, 270, C::Black);
    if (doors_closed_picture)
        for (int n = 0; n < 9; ++n) draw_closed_door(im, n, kDoors[size_t(n)].l, kDoors[size_t(n)].t, kDoors[size_t(n)].w(), kDoors[size_t(n)].h());
    return im;
}

// Door n: five cels of its rectangle. Cel 0 shows it shut, 1-3 swing it
// open over the doorway and 4 is the open doorway itself. Painting a sprite
// advances its cel, so a closing (cels set 3, 2, 1, 0, -1) shows 4 down to 0
// and an opening shows 0 up to 4.
Image door_strip(const Image& bg, int n) {
    const R& d = kDoors[size_t(n)];
    Image strip(d.w() * 5, d.h());
    for (int c = 0; c < 5; ++c) {
        Image cel = bg.crop(d.l, d.t, d.w(), d.h());
        if (c == 0) {
            draw_closed_door(cel, n, 0, 0, d.w(), d.h());
        } else if (c < 4) {
            int w = d.w() * (4 - c) / 4;
            fill_polygon(cel, {{0, 0}, {w, c * 4}, {w, d.h() - c * 4}, {0, d.h()}}, C::Wood());
            line(cel, w, c * 4, w, d.h() - c * 4, C::WoodDark(), 2);
            line(cel, 0, 0, 0, d.h(), C::WoodDark(), 2);
        }
        strip.blit(cel, c * d.w(), 0);
    }
    return strip;
}

// ------------------------------------------------------------ dice
const int kPips[7][9] = {{0}, {0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1},
                         {1, 0, 1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 1, 1, 0, 1}};

void die_face(Image& im, int l, int t, int size, int value, uint8_t pip = C::Black) {
    fill_rect(im, l + 3, t, l + size - 3, t + size, C::Cream);
    fill_rect(im, l, t + 3, l + size, t + size - 3, C::Cream);
    fill_ellipse(im, l, t, l + 7, t + 7, C::Cream);
    fill_ellipse(im, l + size - 7, t, l + size, t + 7, C::Cream);
    fill_ellipse(im, l, t + size - 7, l + 7, t + size, C::Cream);
    fill_ellipse(im, l + size - 7, t + size - 7, l + size, t + size, C::Cream);
    frame_rect(im, l + 1, t + 1, l + size - 1, t + size - 1, C::MidGrey);
    int p = size / 4, r = std::max(3, size / 10);
    for (int k = 0; k < 9; ++k)
        if (kPips[value][k]) {
            int cx = l + p + (k % 3) * p, cy = t + p + (k / 3) * p;
            fill_ellipse(im, cx - r, cy - r, cx + r + 1, cy + r + 1, pip);
        }
}

// The face strip: the left die's faces 60 x 62, the right die's 58 x 61.
// Around each die is white, so the face is painted cut out; the blank
// faces are the carpet itself, so painting one clears a face away.
Image die_strip(const Image& bg) {
    Image im(420, 123, C::White);
    im.blit(bg.crop(kLeftDie.l, kLeftDie.t, 60, 62), 0, 0);
    im.blit(bg.crop(kRightDie.l, kRightDie.t, 57, 60), 0, 62);
    for (int k = 1; k <= 6; ++k) {
        die_face(im, 60 * k + 3, 3, 54, k);
        die_face(im, 58 * k + 3, 64, 52, k);
    }
    return im;
}

// Where the game paints the rolling dice: at rest (the game's at-rest
// repaint advances the sprite from its last cel round to cel 0), and where
// each throw lands (the left die's last step, the right die's repaint),
// with the top-left corner of the die face painted there after the throw and
// the die's body inside that face picture.
struct RollPlaces {
    int rest_x, rest_y, land_x, land_y;
    int body_x, body_y, body_size;  // on the screen
};
constexpr RollPlaces kLeftRoll{234, 344, 236, 344, kLeftDie.l + 3, kLeftDie.t + 3, 54};
constexpr RollPlaces kRightRoll{336, 345, 337, 346, kRightDie.l + 3, kRightDie.t + 2, 52};

// A rolling die's strip. Cel 0 is the table at rest, the carpet under the
// rest place: the at-rest repaint takes the dice off the table, and a throw
// starts with nothing in the hand. The landing cel (the last) is the die
// lying flat exactly under the face picture that the game paints over it,
// so nothing of it shows beside the face. The cels between tumble: the
// square turns through a quarter turn, small enough that every turn stays
// inside its own cel.
Image rolling_strip(const Image& bg, int cels, int celw, const RollPlaces& at, uint64_t seed) {
    Image im(celw * cels, kDieCelH, carpet());
    im.blit(bg.crop(at.rest_x, at.rest_y, celw, kDieCelH), 0, 0);
    Image land = bg.crop(at.land_x, at.land_y, celw, kDieCelH);
    die_face(land, at.body_x - at.land_x, at.body_y - at.land_y, at.body_size, 0);
    im.blit(land, celw * (cels - 1), 0);
    Rng r(seed);
    const int reach = std::min(celw, kDieCelH) / 2 - 2;  // centre to corner
    for (int c = 1; c < cels - 1; ++c) {
        double a = c * 3.14159265 / 2 / 3.0 + r.unit() * 0.2;
        int cx = c * celw + celw / 2, cy = kDieCelH / 2;
        std::vector<std::pair<int, int>> pts;
        for (int k = 0; k < 4; ++k) {
            double ak = a + k * 3.14159265 / 2;
            pts.push_back({cx + int(std::lround(reach * std::cos(ak))), cy + int(std::lround(reach * std::sin(ak)))});
        }
        fill_polygon(im, pts, C::Cream);
        int v = 1 + c % 6;
        for (int k = 0; k < 9; ++k)
            if (kPips[v][k]) {
                double px = ((k % 3) - 1) * 9.0, py = ((k / 3) - 1) * 9.0;
                int x = cx + int(px * std::cos(a) - py * std::sin(a)), y = cy + int(px * std::sin(a) + py * std::cos(a));
                fill_ellipse(im, x - 3, y - 3, x + 4, y + 4, C::Black);
            }
    }
    return im;
}

// ------------------------------------------------------------ gags
Image bottle_strip(const Image& bg) {
    // A ghost curls out of the bottle in front of the shut door 3 and back.
    Image base = bg;
    const R& d3 = kDoors[2];
    draw_closed_door(base, 2, d3.l, d3.t, d3.w(), d3.h());
    Image strip(kBottleW * kBottleCels, kBottleH);
    for (int c = 0; c < kBottleCels; ++c) {
        Image cel = base.crop(kBottleX, kBottleY, kBottleW, kBottleH);
        double f = c < 14 ? c / 13.0 : (27 - c) / 13.0;
        int top = 72 - int(f * 66), sway = int(6 * std::sin(c * 0.7));
        for (int y = top; y < 70; ++y) {
            int half = 2 + int((70 - y) * 0.25 * f);
            int x = 50 - (70 - y) / 3 + sway * (70 - y) / 60;
            fill_rect(cel, x - half, y, x + half, y + 1, y < top + 14 ? C::LightGrey : C::Cream);
        }
        if (f > 0.5) {
            int hx = 50 - (70 - top) / 3 + sway, hy = top + 6;
            fill_rect(cel, hx - 5, hy - 2, hx - 2, hy + 1, C::Black);
            fill_rect(cel, hx + 2, hy - 2, hx + 5, hy + 1, C::Black);
            fill_ellipse(cel, hx - 3, hy + 4, hx + 4, hy + 9, C::Black);
        }
        strip.blit(cel, c * kBottleW, 0);
    }
    return strip;
}

Image cat_strip(const Image& bg, bool door_open) {
    Image base = bg;
    if (!door_open) {
        const R& d4 = kDoors[3];
        draw_closed_door(base, 3, d4.l, d4.t, d4.w(), d4.h());
    }
    // Take the resting cat away: the cels show it moving.
    fill_rect(base, 248, kFloorTop, 292, 305, carpet());
    Image strip(kCatW * kCatCels, kCatH);
    uint8_t fur = pal(90, 90, 90);
    for (int c = 0; c < kCatCels; ++c) {
        Image cel = base.crop(kCatX, kCatY, kCatW, kCatH);
        // Stretch up, meow (mouth open in the middle cels), sit down again.
        int lift = int(10 * std::sin(c * 3.14159265 / 9));
        int hx = 46, hy = 56 - lift;
        fill_ellipse(cel, 28, 61, 62, 87, fur);
        fill_ellipse(cel, hx - 10, hy - 10, hx + 10, hy + 10, fur);
        fill_polygon(cel, {{hx - 9, hy - 4}, {hx - 6, hy - 16}, {hx - 2, hy - 8}}, fur);
        fill_polygon(cel, {{hx + 2, hy - 8}, {hx + 6, hy - 16}, {hx + 9, hy - 4}}, fur);
        cel.set(hx - 4, hy - 1, C::Yellow);
        cel.set(hx + 4, hy - 1, C::Yellow);
        if (c >= 3 && c <= 6) fill_ellipse(cel, hx - 3, hy + 3, hx + 4, hy + 8, C::DarkRed);
        line(cel, 60, 81, 66, 70 - (c % 3) * 3, fur, 3);
        strip.blit(cel, c * kCatW, 0);
    }
    return strip;
}

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::w16;
using synth::Wave;

Wave clatter(double secs, int hits, uint64_t seed) {
    return synth::strikes(secs, hits, 0.08, seed, [](Wave& w, size_t at, Rng& r) {
        synth::mix(w, synth::noise(kRate, 0.05, 0.7f, 0.2, 60, r.next()), at);
        synth::mix(w, synth::tone(kRate, 0.04, 1800 + r.unit() * 900, 1500, 0.3f, 0.001, 0.03, 1), at);
    });
}

void sounds(Tree& t) {
    const std::string s = kDir + "/sound/";
    t.put(Root::Disc, s + "rlvm.wav", w16(synth::speech(3.5, 140, 0x71F)));
    {
        Wave w = synth::noise(kRate, 0.35, 0.9f, 0.85, 14, 0xD0C);
        synth::mix(w, synth::tone(kRate, 0.3, 90, 60, 0.6f, 0.002, 0.2, 2), 0);
        synth::normalise(w, 0.85f);
        t.put(Root::Disc, s + "doorclos.wav", w16(w));
    }
    {
        Wave w;
        for (int k = 0; k < 6; ++k) synth::mix(w, synth::tone(kRate, 0.09, 380 + k * 40, 520 + k * 35, 0.5f, 0.01, 0.03, 5), size_t(k * 0.08 * kRate));
        t.put(Root::Disc, s + "dooropen.wav", w16(w));
    }
    t.put(Root::Disc, s + "dice2.wav", w16(clatter(0.6, 9, 0xD1CE)));
    t.put(Root::Disc, s + "SHAKE.WAV", w16(clatter(0.5, 14, 0x5AE)));
    t.put(Root::Disc, s + "ROLL.WAV", w16(clatter(0.45, 6, 0x2011)));
    t.put(Root::Disc, s + "sorry.wav", w16(synth::speech(0.8, 170, 0x5022)));
    t.put(Root::Disc, s + "sosorry.wav", w16(synth::speech(1.3, 120, 0x5055)));
    t.put(Root::Disc, s + "nope.wav", w16(synth::buzz(kRate, 0.3, 110, 0.6f)));
    {
        Wave w = synth::silence(kRate, 2.5);
        Rng r("applause");
        for (int i = 0; i < 90; ++i)
            synth::mix(w, synth::noise(kRate, 0.03, 0.5f, 0.3, 80, r.next()), size_t(r.unit() * 2.4 * kRate),
                       float(0.4 + 0.6 * r.unit()));
        synth::mix(w, synth::melody(kRate, {72, 76, 79, 84}, 0.15, 0.3f, true), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "applause.wav", w16(w));
    }
    t.put(Root::Disc, s + "extra.wav", w16(synth::tone(kRate, 0.5, 2400, 3200, 0.5f, 0.01, 0.1, 1)));
    {
        Wave w = synth::tone(kRate, 1.8, 330, 250, 0.5f, 0.3, 0.6, 2);
        for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.7 + 0.3 * std::sin(i * 2 * 3.14159 * 5 / kRate));
        t.put(Root::Disc, s + "ghost.wav", w16(w));
    }
    t.put(Root::Disc, s + "hat.wav", w16(synth::tone(kRate, 0.5, 600, 150, 0.6f, 0.005, 0.2, 3)));
    {
        Wave w = synth::tone(kRate, 0.35, 500, 800, 0.5f, 0.05, 0.05, 6);
        synth::mix(w, synth::tone(kRate, 0.35, 800, 420, 0.5f, 0.02, 0.2, 6), size_t(0.3 * kRate));
        t.put(Root::Disc, s + "meow.wav", w16(w));
    }
    {
        Wave w;
        for (int k = 0; k < 3; ++k) synth::mix(w, synth::tone(kRate, 0.12, 700, 300, 0.7f, 0.005, 0.05, 4), size_t(k * 0.4 * kRate));
        t.put(Root::Disc, s + "hiccups.wav", w16(w));
    }
    {
        Wave w;
        for (int k = 0; k < 4; ++k) synth::mix(w, synth::noise(kRate, 0.15, 0.8f, 0.9, 25, 0xF00 + uint64_t(k)), size_t(k * 0.3 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "footstep.wav", w16(w));
    }
    t.put(Root::Disc, s + "singrain.wav", w16(synth::melody(kRate, {79, 76, 74, 72, 74, 76, 72, 0}, 0.25, 0.45f, true)));
    // The game's tune loops from 4.0 s to 31.03 s: it runs a little longer.
    t.put(Root::Disc, s + "janglep.mid", smf(synth::compose("janglep.mid", 34.0, 126, 8, 33)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    const Image bg = hall();
    t.put_bmp(Root::Disc, a + "VLOMASY3.BMP", bg);
    t.put_bmp(Root::Disc, a + "ALLDOORS.BMP", hall(true));
    for (int n = 0; n < 9; ++n) t.put_bmp(Root::Disc, a + "DO" + std::to_string(n + 1) + ".BMP", door_strip(bg, n));
    const Image faces = die_strip(bg);
    t.put_bmp(Root::Disc, a + "DIESTRP2.BMP", faces);
    t.put_bmp(Root::Disc, a + "lspot.bmp", faces.crop(0, 0, 60, 62));
    t.put_bmp(Root::Disc, a + "rspot.bmp", faces.crop(0, 62, 57, 60));
    for (int k = 1; k <= 6; ++k) {
        t.put_bmp(Root::Disc, a + "l" + std::to_string(k) + ".BMP", faces.crop(60 * k, 0, 60, 62));
        t.put_bmp(Root::Disc, a + "r" + std::to_string(k) + ".BMP", faces.crop(58 * k, 62, 58, 61));
    }
    t.put_bmp(Root::Disc, a + "ld.bmp", rolling_strip(bg, 12, kLeftCelW, kLeftRoll, 0x1D));
    t.put_bmp(Root::Disc, a + "rd.bmp", rolling_strip(bg, 11, kRightCelW, kRightRoll, 0x2D));
    t.put_bmp(Root::Disc, a + "bottle1.bmp", bottle_strip(bg));
    t.put_bmp(Root::Disc, a + "cat_clsd.bmp", cat_strip(bg, false));
    t.put_bmp(Root::Disc, a + "cat_open.bmp", cat_strip(bg, true));
    sounds(t);
    t.put(Root::Disc, kDir + "/vloma.txt", t.source("games/vlom/data/vloma.txt"));
}

// The options plaque (bitmaps 461, 462) and the paging cursors come with
// the shared library's resources.
const RecipeAdder add({"vlom", 50, {{Root::Disc, kDir}}, {"tkfvlom"}, run});

}  // namespace

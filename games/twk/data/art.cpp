// Files of the whack-the-animal game: the lake with its seven holes, the
// beavers that pop out of them, the mallet and the pocket watch, the
// scenery's sounds, the whacks and misses the library embeds, the tune and
// the rules text with its narration.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../twklayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

const std::string kDir = game_dir("twk");

// Colours of the scene. The beavers' fur is theirs alone, so a picture of
// the lake shows at a glance which holes have a beaver up.
uint8_t grass() { return pal(80, 150, 60); }
uint8_t grass_dark() { return pal(40, 110, 40); }
uint8_t mud() { return pal(110, 80, 50); }
uint8_t hole_dark() { return pal(40, 25, 10); }
uint8_t water() { return pal(60, 120, 200); }
uint8_t water_light() { return pal(140, 190, 240); }
uint8_t fur() { return pal(153, 102, 51); }
uint8_t fur_dark() { return pal(102, 51, 0); }
uint8_t gold() { return pal(220, 180, 60); }

constexpr int kWatchW = 70, kWatchH = 60, kWatchCels = 13;
constexpr int kMalletW = 64, kMalletH = 64, kMalletCels = 5;

// The hole's mound and opening, in the lower part of its rectangle.
void hole(Image& im, const LayoutRect& r) {
    int w = r.right - r.left;
    fill_ellipse(im, r.left + 2, r.bottom - 30, r.right - 2, r.bottom - 2, mud());
    fill_ellipse(im, r.left + w / 6, r.bottom - 24, r.right - w / 6, r.bottom - 8, hole_dark());
}

// A beaver popping out of its hole, drawn in a picture of the hole's size:
// white around it (transparent), the hole's front rim over its belly.
Image beaver(int w, int h) {
    Image im(w, h, C::White);
    int cx = w / 2;
    // Body and head.
    fill_ellipse(im, cx - w / 3, 28, cx + w / 3, h - 12, fur());
    fill_ellipse(im, cx - 20, 6, cx + 20, 44, fur());
    // Ears, eyes, nose and the two big front teeth.
    fill_ellipse(im, cx - 20, 4, cx - 10, 14, fur_dark());
    fill_ellipse(im, cx + 10, 4, cx + 20, 14, fur_dark());
    fill_ellipse(im, cx - 12, 16, cx - 4, 24, C::Cream);
    fill_ellipse(im, cx + 4, 16, cx + 12, 24, C::Cream);
    fill_ellipse(im, cx - 10, 18, cx - 6, 22, C::Black);
    fill_ellipse(im, cx + 6, 18, cx + 10, 22, C::Black);
    fill_ellipse(im, cx - 5, 26, cx + 5, 32, C::Black);
    fill_rect(im, cx - 5, 34, cx + 5, 42, C::Cream);
    line(im, cx, 34, cx, 41, C::MidGrey);
    // Paws on the rim.
    fill_ellipse(im, cx - w / 3 - 4, h - 34, cx - w / 3 + 12, h - 22, fur_dark());
    fill_ellipse(im, cx + w / 3 - 12, h - 34, cx + w / 3 + 4, h - 22, fur_dark());
    // The rim of the hole in front.
    fill_rect(im, 2, h - 16, w - 2, h - 10, mud());
    return im;
}

void tree(Image& im, int x, int y, int s) {
    fill_rect(im, x - s / 10, y - s / 2, x + s / 10, y, C::WoodDark());
    fill_polygon(im, {{x, y - s * 2}, {x - s / 2, y - s / 2}, {x + s / 2, y - s / 2}}, grass_dark());
}

Image lake() {
    Image im(640, 480, grass());
    // The top strip: the new-game spot at its left, the options plaque's
    // place in the middle.
    fill_rect(im, 0, 0, 640, 22, C::WoodDark());
    const LayoutRect& ng = twk::kNewGameSpot;
    fill_rect(im, ng.left, ng.top, ng.right, ng.bottom, C::Face());
    frame_rect(im, ng.left, ng.top, ng.right, ng.bottom, C::Outline());
    draw_text_centered(im, ng.left, ng.top, ng.right, ng.bottom, "Click Here For A New Game", Font{12, true},
                       C::Text());
    draw_text_centered(im, 400, 2, 636, 21, "Thwackaroo", Font{16, true}, gold());
    // Sky and the mountains where the yodeller's echo lives.
    gradient_rect(im, 0, 22, 640, 150, {120, 170, 230}, {190, 220, 250}, 0x7C1);
    fill_polygon(im, {{30, 130}, {140, 48}, {240, 130}}, C::MidGrey);
    fill_polygon(im, {{180, 130}, {320, 40}, {460, 130}}, C::DarkGrey);
    fill_polygon(im, {{380, 130}, {480, 56}, {580, 130}}, C::MidGrey);
    for (auto [x, y] : {std::pair<int, int>{140, 48}, {320, 40}, {480, 56}})
        fill_polygon(im, {{x, y}, {x - 22, y + 18}, {x + 22, y + 18}}, C::Cream);
    fill_rect(im, 0, 126, 640, 152, grass_dark());
    for (int x = 10; x < 640; x += 34) tree(im, x, 152, 18);
    // The lake behind the holes.
    const LayoutRect& lk = twk::kLakeSpot;
    fill_ellipse(im, lk.left - 20, lk.top - 4, lk.right + 20, lk.bottom + 6, water());
    for (int k = 0; k < 6; ++k) {
        int x = lk.left + 20 + k * 45;
        line(im, x, lk.top + 12 + (k % 2) * 10, x + 18, lk.top + 12 + (k % 2) * 10, water_light(), 2);
    }
    speckle(im, 0, 190, 640, 460, {grass_dark()}, 20, 0x6A55);
    for (int n = 0; n < twk::kHoles; ++n) hole(im, twk::kHoleRect[n]);
    // The stump the pocket watch lies on, and the beehive by the flowers.
    const LayoutRect& ck = twk::kCuckooSpot;
    fill_ellipse(im, ck.left - 4, ck.bottom - 24, ck.right + 4, ck.bottom - 2, C::WoodDark());
    fill_rect(im, ck.left, ck.bottom - 16, ck.right, ck.bottom - 2, C::WoodDark());
    const LayoutRect& be = twk::kBeeSpot;
    fill_rect(im, be.left + 36, be.top + 10, be.left + 40, be.top + 60, C::WoodDark());
    for (int k = 0; k < 4; ++k)
        fill_ellipse(im, be.left + 18 + k * 3, be.top + 60 + k * 14, be.right - 18 - k * 3, be.top + 78 + k * 14,
                     k % 2 ? C::DarkYellow : C::Yellow);
    for (auto [x, y] : {std::pair<int, int>{550, 440}, {600, 430}, {580, 452}}) {
        fill_ellipse(im, x - 5, y - 5, x + 6, y + 6, C::Magenta);
        fill_ellipse(im, x - 2, y - 2, x + 3, y + 3, C::Yellow);
    }
    // The bottom line tells a new player what to do.
    fill_rect(im, 0, 460, 640, 480, grass_dark());
    draw_text_centered(im, 0, 462, 640, 479, "Whack the beavers with the mallet when they pop up!", Font{13, true},
                       C::Cream, 1, C::Black);
    return im;
}

// The pocket watch: 13 cels, the hand a twelfth of a turn further in each;
// the last cel shows the hand round to the top again in red: time is up.
Image watches() {
    Image im(kWatchW * kWatchCels, kWatchH, C::White);
    for (int c = 0; c < kWatchCels; ++c) {
        int x0 = c * kWatchW, cx = x0 + kWatchW / 2, cy = kWatchH / 2 + 4;
        fill_rect(im, cx - 4, 0, cx + 4, 8, gold());
        fill_ellipse(im, cx - 27, cy - 27, cx + 28, cy + 28, gold());
        fill_ellipse(im, cx - 23, cy - 23, cx + 24, cy + 24, C::Cream);
        for (int k = 0; k < 12; ++k) {
            double a = k * 3.14159265 / 6;
            int x = cx + int(std::lround(19 * std::sin(a))), y = cy - int(std::lround(19 * std::cos(a)));
            fill_rect(im, x - 1, y - 1, x + 2, y + 2, C::Black);
        }
        // The time gone, shaded, and the hand.
        double a = c * 3.14159265 * 2 / 12;
        for (int s = 0; s < c * 8; ++s) {
            double b = s * (3.14159265 * 2 / 96);
            line(im, cx, cy, cx + int(std::lround(16 * std::sin(b))), cy - int(std::lround(16 * std::cos(b))),
                 c == kWatchCels - 1 ? C::Red : pal(240, 200, 160));
        }
        line(im, cx, cy, cx + int(std::lround(20 * std::sin(a))), cy - int(std::lround(20 * std::cos(a))),
             C::Black, 2);
        fill_ellipse(im, cx - 2, cy - 2, cx + 3, cy + 3, C::Black);
    }
    return im;
}

// The mallet, painted with its cel's top-left corner at the mouse: the
// head's striking face is at that corner. Cel 0 is raised (the head tilted
// up), cel 2 the swing (the head flat down with a burst); the others lie
// between.
Image mallet() {
    Image im(kMalletW * kMalletCels, kMalletH, C::White);
    using Poly = std::vector<std::pair<int, int>>;
    for (int c = 0; c < kMalletCels; ++c) {
        // Each cel drawn alone, so nothing of it reaches its neighbours; a
        // tilted mallet is moved back inside its cel.
        Image cel(kMalletW, kMalletH, C::White);
        double tilt = c == 2 ? 0.0 : c == 0 ? -0.25 : -0.12;
        auto rot = [&](double x, double y) {
            double px = x - 56, py = y - 56;
            double rx = px * std::cos(tilt) - py * std::sin(tilt), ry = px * std::sin(tilt) + py * std::cos(tilt);
            return std::pair<int, int>{int(std::lround(rx + 56)), int(std::lround(ry + 56))};
        };
        std::vector<std::pair<Poly, uint8_t>> parts;
        auto quad = [&](double l, double t, double r, double b, uint8_t col) {
            parts.push_back({{rot(l, t), rot(r, t), rot(r, b), rot(l, b)}, col});
        };
        // Handle from the head down towards the corner, then the head: a
        // wooden barrel with iron bands.
        for (int k = 0; k < 32; ++k) quad(16 + k, 18 + k, 22 + k, 24 + k, C::WoodLight());
        quad(2, 2, 32, 26, C::Wood());
        quad(2, 2, 6, 26, C::DarkGrey);
        quad(28, 2, 32, 26, C::DarkGrey);
        int minx = 1, miny = 1;
        for (auto& [poly, col] : parts)
            for (auto [x, y] : poly) {
                minx = std::min(minx, x);
                miny = std::min(miny, y);
            }
        for (auto& [poly, col] : parts) {
            for (auto& [x, y] : poly) {
                x += 1 - minx;
                y += 1 - miny;
            }
            fill_polygon(cel, poly, col);
        }
        if (c == 2)
            for (auto [x, y] : {std::pair<int, int>{1, 30}, {12, 34}, {36, 30}}) line(cel, x, y, x + 4, y + 8, C::Yellow, 2);
        im.blit(cel, c * kMalletW, 0);
    }
    return im;
}

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;

Bytes w16(Wave w) { return wav(w, kRate, 16); }

// "Ow!": a voice sliding down; each of the eleven its own pitch and length
// (0.30 s to 0.50 s), all longer than any miss.
Wave ow(int k) {
    double secs = 0.30 + 0.02 * k, f = 260 + 37 * k;
    Wave w = synth::tone(kRate, secs, f * 1.6, f, 0.6f, 0.01, 0.08, 6);
    synth::mix(w, synth::babble(kRate, secs, f / 2, 0x0E0 + uint64_t(k), 0.3f), 0);
    synth::normalise(w, 0.8f);
    return w;
}

// A swish and a thud on the grass (0.18 s to 0.24 s).
Wave miss(int k) {
    double secs = 0.18 + 0.03 * k;
    Wave w = synth::noise(kRate, secs, 0.6f, 0.4 + 0.1 * k, 10, 0x3155 + uint64_t(k));
    synth::mix(w, synth::tone(kRate, 0.1, 120 - 10 * k, 60, 0.7f, 0.002, 0.06, 2), size_t((secs - 0.1) * kRate));
    synth::normalise(w, 0.8f);
    return w;
}

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    t.put(Root::Disc, s + "TWAKKO.WAV", w16(synth::babble(kRate, 3.0, 150, 0x7A4, 0.7f)));
    t.put(Root::Disc, s + "BUZZER.WAV", w16(synth::buzz(kRate, 1.0, 90, 0.6f)));
    t.put(Root::Disc, s + "CUCKOO.WAV", w16(synth::melody(kRate, {79, 75, 0, 79, 75}, 0.22, 0.5f)));
    {
        Wave w = synth::noise(kRate, 1.6, 0.5f, 0.93, 1.2, 0x1A4E);
        synth::mix(w, synth::tone(kRate, 0.2, 600, 900, 0.3f, 0.01, 0.1, 1), size_t(0.5 * kRate));
        synth::normalise(w, 0.7f);
        t.put(Root::Disc, s + "LAKE.WAV", w16(w));
    }
    {
        Wave w;
        const double notes[] = {392, 523, 392, 659, 523, 784};
        for (int k = 0; k < 6; ++k)
            synth::mix(w, synth::tone(kRate, 0.3, notes[k] * (k % 2 ? 1.0 : 0.98), notes[k], 0.5f, 0.02, 0.06, 4),
                       size_t(k * 0.27 * kRate));
        t.put(Root::Disc, s + "YODEL.WAV", w16(w));
    }
    {
        Wave w = synth::buzz(kRate, 1.2, 220, 0.3f);
        for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.6 + 0.4 * std::sin(i * 2 * 3.14159 * 7 / kRate));
        t.put(Root::Disc, s + "BEE.WAV", w16(w));
    }
    // The game's tune loops from 1.48 s to 30.7 s: it runs a little longer.
    t.put(Root::Disc, s + "TWAKKO.MID", smf(synth::compose("twakko.mid", 33.0, 132, 72, 32)));

    // The whacks and misses are the module's own resources.
    static const char* const kOw[11] = {"owone", "owtwo", "owthree", "owfour", "owfive", "owsix",
                                        "owseven", "oweight", "ownine", "owten", "oweleven"};
    static const char* const kMiss[3] = {"missone", "misstwo", "missthree"};
    for (int k = 0; k < 11; ++k) t.put(Root::ResArt, std::string("tkftwk/") + kOw[k] + ".wav", w16(ow(k)));
    for (int k = 0; k < 3; ++k) t.put(Root::ResArt, std::string("tkftwk/") + kMiss[k] + ".wav", w16(miss(k)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    t.put_bmp(Root::Disc, a + "TWK.BMP", lake());
    for (int n = 0; n < twk::kHoles; ++n) {
        const LayoutRect& r = twk::kHoleRect[n];
        t.put_bmp(Root::Disc, a + "BEAVER" + std::to_string(n + 1) + ".BMP", beaver(r.right - r.left, r.bottom - r.top));
    }
    t.put_bmp(Root::Disc, a + "WATCHES.BMP", watches());
    t.put_bmp(Root::Disc, a + "MALLET.BMP", mallet());
    sounds(t);
    t.put(Root::Disc, kDir + "/TWK.TXT", t.source("games/twk/data/twk.txt"));
    // The game's options plaque is wider than the shared one.
    const LayoutRect& b = twk::kOptionsButton;
    t.put_bmp(Root::ResArt, "tkftwk/twkopt_up.bmp", options_button(false, b.right - b.left));
    t.put_bmp(Root::ResArt, "tkftwk/twkopt_dn.bmp", options_button(true, b.right - b.left));
}

// The paging cursors come with the shared library's resources.
const RecipeAdder add({"twk", 110, {{Root::Disc, kDir}}, {"tkftwk"}, run});

}  // namespace

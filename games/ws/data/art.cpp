// Files of the word search game: the farmyard with the letter board, the
// letter strip, the daisy clock, the chicken's and the cow's animations,
// the word list's scroll, the options plaque, the sounds, the tune and the
// rules text with its narration.
#include <cmath>
#include <stdexcept>

#include "../wslayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

const std::string kDir = game_dir("wordsrch");
const std::string kRes = "tkfws/";
constexpr double kPi = 3.14159265358979323846;

uint8_t sky() { return pal(150, 200, 240); }
uint8_t grass() { return pal(90, 160, 60); }
uint8_t grass_dark() { return pal(50, 110, 40); }
uint8_t board() { return pal(60, 40, 25); }
uint8_t pink() { return pal(240, 160, 170); }
uint8_t pink_dark() { return pal(200, 110, 130); }
uint8_t hen() { return pal(240, 230, 210); }

void fill(Image& im, const LayoutRect& r, uint8_t c) { fill_rect(im, r.left, r.top, r.right, r.bottom, c); }

// ------------------------------------------------------------ the farmyard
// The scene without its animals: sky, a fence, the grass, the letter board
// with its two sign lines, the strip that starts a new game, the pot the
// daisy grows in and a few words of help.
Image scene() {
    Image im(640, 480, grass());
    fill_rect(im, 0, 0, 640, 150, sky());
    speckle(im, 0, 150, 640, 480, {grass_dark()}, 40, 0x5EED);
    // A fence behind the yard.
    for (int x = 4; x < 190; x += 22) fill_rect(im, x, 120, x + 8, 176, C::WoodLight());
    fill_rect(im, 0, 130, 190, 136, C::Wood());
    fill_rect(im, 0, 156, 190, 162, C::Wood());
    // The bar along the top: the new-game strip, the plaque's place, the title.
    fill_rect(im, 0, 0, 640, 24, C::WoodDark());
    fill_rect(im, 0, 22, 640, 24, C::Black);
    fill(im, ws::kNewGameStrip, C::Face());
    frame_rect(im, ws::kNewGameStrip.left, ws::kNewGameStrip.top, ws::kNewGameStrip.right, ws::kNewGameStrip.bottom,
               C::Outline());
    draw_text_centered(im, ws::kNewGameStrip.left, ws::kNewGameStrip.top, ws::kNewGameStrip.right,
                       ws::kNewGameStrip.bottom, "Click Here For A New Game", Font{12, true}, C::Text());
    draw_text_centered(im, 400, 3, 636, 21, "Word Search", Font{16, true}, 245);
    // The letter board: parchment in a wooden frame, and the dark sign
    // under it for the words left and the category.
    const LayoutRect& g = ws::kGridArea;
    fill_rect(im, g.left - 6, g.top - 6, g.right + 6, g.bottom + 4, C::WoodDark());
    fill_rect(im, g.left - 3, g.top - 3, g.right + 3, g.bottom + 1, C::Wood());
    fill(im, g, C::Parchment());
    fill_rect(im, g.left - 6, ws::kWordsLeftLine.top - 2, g.right + 6, ws::kCategoryLine.bottom + 3, board());
    frame_rect(im, g.left - 6, ws::kWordsLeftLine.top - 2, g.right + 6, ws::kCategoryLine.bottom + 3, C::WoodDark(), 2);
    // Help for a new player.
    draw_text_centered(im, 205, 396, 500, 414, "Drag across each hidden word to find it", Font{13, true}, C::Black);
    draw_text_centered(im, 205, 416, 500, 434, "Words run across, down and slantwise", Font{12, true}, C::Black);
    draw_text_centered(im, 205, 436, 500, 454, "Right click in free play: the word list", Font{12, true}, C::Black);
    draw_text_centered(im, 205, 456, 500, 474, "The daisy loses a petal as time runs", Font{12, true}, C::Black);
    // The daisy's flowerpot.
    fill_polygon(im, {{550, 462}, {586, 462}, {581, 480}, {555, 480}}, pal(190, 90, 50));
    fill_rect(im, 546, 458, 590, 464, pal(160, 70, 40));
    return im;
}

// The cow, standing, its head low at the left; `phase` moves its jaw and
// swings its tail (0 is at rest).
void cow(Image& im, int x0, int y0, int phase) {
    auto X = [x0](int x) { return x0 + x; };
    auto Y = [y0](int y) { return y0 + y; };
    const uint8_t white = C::Cream, black = C::Black;
    // Tail.
    const double a = std::sin(phase * kPi / 6.0) * 0.6;
    const int tx = X(124) + int(std::lround(std::sin(a) * 30)), ty = Y(74) + int(std::lround(std::cos(a) * 30));
    line(im, X(124), Y(74), tx, ty, black, 2);
    fill_ellipse(im, tx - 3, ty - 2, tx + 4, ty + 6, black);
    // Legs and hooves.
    for (int lx : {34, 52, 98, 114}) {
        fill_rect(im, X(lx), Y(112), X(lx + 11), Y(170), white);
        frame_rect(im, X(lx), Y(112), X(lx + 11), Y(170), black);
        fill_rect(im, X(lx), Y(166), X(lx + 11), Y(176), black);
    }
    // Body with patches and an udder.
    fill_ellipse(im, X(24), Y(56), X(130), Y(130), white);
    frame_ellipse(im, X(24), Y(56), X(130), Y(130), black);
    fill_ellipse(im, X(50), Y(66), X(80), Y(96), black);
    fill_ellipse(im, X(92), Y(76), X(118), Y(112), black);
    fill_ellipse(im, X(76), Y(120), X(98), Y(136), pink());
    // Head, lowered to the grass, chewing.
    const int jaw = (phase % 2) * 4;
    fill_ellipse(im, X(2), Y(52), X(40), Y(96 + jaw), white);
    frame_ellipse(im, X(2), Y(52), X(40), Y(96 + jaw), black);
    fill_ellipse(im, X(4), Y(78), X(34), Y(100 + jaw), pink());
    fill_ellipse(im, X(12), Y(86 + jaw), X(17), Y(91 + jaw), pink_dark());
    fill_ellipse(im, X(22), Y(86 + jaw), X(27), Y(91 + jaw), pink_dark());
    fill_ellipse(im, X(10), Y(64), X(16), Y(70), black);
    fill_ellipse(im, X(26), Y(64), X(32), Y(70), black);
    fill_polygon(im, {{X(4), Y(56)}, {X(-2), Y(44)}, {X(10), Y(52)}}, C::WoodLight());
    fill_polygon(im, {{X(34), Y(52)}, {X(42), Y(42)}, {X(38), Y(56)}}, C::WoodLight());
    // A tuft of grass in its mouth.
    for (int k = 0; k < 4; ++k) line(im, X(10 + 5 * k), Y(98 + jaw), X(8 + 6 * k + (phase % 3)), Y(108 + jaw), grass_dark(), 2);
}

// The hen; `phase` pecks and flaps (0 is at rest).
void chicken(Image& im, int x0, int y0, int phase) {
    auto X = [x0](int x) { return x0 + x; };
    auto Y = [y0](int y) { return y0 + y; };
    const bool peck = phase % 4 == 1 || phase % 4 == 2;
    const int flap = (phase % 3) * 5;
    // Legs.
    line(im, X(26), Y(40), X(24), Y(52), C::DarkYellow, 2);
    line(im, X(36), Y(40), X(38), Y(52), C::DarkYellow, 2);
    // Body, wing and tail.
    fill_ellipse(im, X(14), Y(18), X(54), Y(44), hen());
    frame_ellipse(im, X(14), Y(18), X(54), Y(44), C::MidGrey);
    fill_polygon(im, {{X(48), Y(22)}, {X(60), Y(8)}, {X(58), Y(30)}}, hen());
    fill_ellipse(im, X(24), Y(24 - flap), X(48), Y(38 - flap / 2), C::LightGrey);
    // Head: up, or down to the ground when it pecks.
    const int hx = peck ? 4 : 8, hy = peck ? 30 : 4;
    fill_ellipse(im, X(hx), Y(hy), X(hx + 18), Y(hy + 18), hen());
    frame_ellipse(im, X(hx), Y(hy), X(hx + 18), Y(hy + 18), C::MidGrey);
    fill_polygon(im, {{X(hx + 4), Y(hy + 1)}, {X(hx + 8), Y(hy - 5)}, {X(hx + 12), Y(hy + 1)}}, C::Red);
    fill_polygon(im, {{X(hx), Y(hy + 8)}, {X(hx - 7), Y(hy + 11)}, {X(hx), Y(hy + 13)}}, C::Yellow);
    fill_ellipse(im, X(hx + 5), Y(hy + 6), X(hx + 9), Y(hy + 10), C::Black);
}

void pig(Image& im) {
    const LayoutRect& p = ws::kPigSpot;
    fill_ellipse(im, p.left + 30, p.top + 30, p.right - 6, p.bottom - 24, pink());
    frame_ellipse(im, p.left + 30, p.top + 30, p.right - 6, p.bottom - 24, pink_dark());
    for (int lx : {50, 70, 110, 130}) fill_rect(im, p.left + lx, p.bottom - 34, p.left + lx + 10, p.bottom - 6, pink_dark());
    fill_ellipse(im, p.left + 4, p.top + 28, p.left + 60, p.top + 84, pink());
    frame_ellipse(im, p.left + 4, p.top + 28, p.left + 60, p.top + 84, pink_dark());
    fill_ellipse(im, p.left, p.top + 50, p.left + 24, p.top + 70, pink_dark());
    fill_ellipse(im, p.left + 6, p.top + 56, p.left + 10, p.top + 62, C::Black);
    fill_ellipse(im, p.left + 14, p.top + 56, p.left + 18, p.top + 62, C::Black);
    fill_ellipse(im, p.left + 26, p.top + 40, p.left + 32, p.top + 46, C::Black);
    fill_polygon(im, {{p.left + 30, p.top + 30}, {p.left + 38, p.top + 14}, {p.left + 44, p.top + 32}}, pink_dark());
    line(im, p.right - 6, p.top + 56, p.right + 2, p.top + 48, pink_dark(), 2);
}

Image farmyard(const Image& bare) {
    Image im = bare;
    cow(im, ws::kCowAt.x, ws::kCowAt.y, 0);
    chicken(im, ws::kChickenAt.x, ws::kChickenAt.y, 0);
    pig(im);
    return im;
}

// The cow's cels: the scene with the hen in front, the cow in each phase.
Image cow_strip(const Image& bare) {
    Image strip(ws::kCowCelWidth * ws::kCowCels, ws::kCowCelHeight);
    for (int c = 0; c < ws::kCowCels; ++c) {
        Image yard = bare;
        cow(yard, ws::kCowAt.x, ws::kCowAt.y, c == ws::kCowCels - 1 ? 0 : c + 1);
        chicken(yard, ws::kChickenAt.x, ws::kChickenAt.y, 0);
        pig(yard);
        strip.blit(yard.crop(ws::kCowAt.x, ws::kCowAt.y, ws::kCowCelWidth, ws::kCowCelHeight), c * ws::kCowCelWidth, 0);
    }
    return strip;
}

// The hen's cels, in front of the resting cow; the last is at rest again.
Image chicken_strip(const Image& bare) {
    Image strip(ws::kChickenCelWidth * ws::kChickenCels, ws::kChickenCelHeight);
    for (int c = 0; c < ws::kChickenCels; ++c) {
        Image yard = bare;
        cow(yard, ws::kCowAt.x, ws::kCowAt.y, 0);
        chicken(yard, ws::kChickenAt.x, ws::kChickenAt.y, c == ws::kChickenCels - 1 ? 0 : c + 1);
        strip.blit(yard.crop(ws::kChickenAt.x, ws::kChickenAt.y, ws::kChickenCelWidth, ws::kChickenCelHeight),
                   c * ws::kChickenCelWidth, 0);
    }
    return strip;
}

// ------------------------------------------------------------ the daisy
// Cel k has 12 - k petals: a full daisy at the start, a bare head when the
// time is up. White around it is transparent.
Image daisy_strip() {
    const int w = ws::kDaisyCelWidth, h = ws::kDaisyCelHeight;
    Image strip(w * ws::kDaisyCels, h, C::White);
    for (int c = 0; c < ws::kDaisyCels; ++c) {
        const int x0 = c * w, cx = x0 + w / 2, cy = 28;
        line(strip, cx, cy + 10, cx, h - 1, C::DarkGreen, 3);
        fill_ellipse(strip, cx + 2, 50, cx + 22, 60, C::DarkGreen);
        fill_ellipse(strip, cx - 22, 58, cx - 2, 68, C::DarkGreen);
        const int petals = 12 - c;
        for (int p = 0; p < petals; ++p) {
            const double a = -kPi / 2 + p * 2 * kPi / 12;
            const int px = cx + int(std::lround(std::cos(a) * 16)), py = cy + int(std::lround(std::sin(a) * 16));
            fill_ellipse(strip, px - 7, py - 7, px + 8, py + 8, C::Cream);
            frame_ellipse(strip, px - 7, py - 7, px + 8, py + 8, C::MidGrey);
        }
        fill_ellipse(strip, cx - 9, cy - 9, cx + 10, cy + 10, C::Yellow);
        frame_ellipse(strip, cx - 9, cy - 9, cx + 10, cy + 10, C::DarkYellow);
    }
    return strip;
}

// ------------------------------------------------------------ letters
// 26 letters and the hyphen, each 20 x 20 at x 21n: dark on white
// (transparent) in the normal row; the found look, in rows 22 to 41, a red
// letter on a yellow marker that covers the normal one.
Image letter_strip() {
    Image im(ws::kLetterStripWidth, ws::kLetterStripHeight, C::White);
    for (int n = 0; n < ws::kGlyphCount; ++n) {
        const int x = n * ws::kGlyphPitch;
        const std::string s(1, n == ws::kHyphenGlyph ? '-' : char('A' + n));
        const int top = ws::kFoundGlyphTop;
        fill_rect(im, x, top, x + ws::kGlyphWidth, top + ws::kGlyphHeight, C::Yellow);
        frame_rect(im, x, top, x + ws::kGlyphWidth, top + ws::kGlyphHeight, C::DarkYellow);
        if (n == ws::kHyphenGlyph) {
            fill_rect(im, x + 5, 9, x + 15, 12, C::Black);
            fill_rect(im, x + 5, top + 9, x + 15, top + 12, C::Red);
            continue;
        }
        draw_text_centered(im, x, 0, x + ws::kGlyphWidth, ws::kGlyphHeight, s, Font{17, true}, C::Black);
        draw_text_centered(im, x, top, x + ws::kGlyphWidth, top + ws::kGlyphHeight, s, Font{17, true}, C::Red);
    }
    return im;
}

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;

Bytes w16(const Wave& w) { return wav(w, kRate, 16); }

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    t.put(Root::Disc, s + "TICK.WAV", w16(synth::tone(kRate, 0.12, 2000, 1700, 0.5f, 0.001, 0.1, 2)));
    t.put(Root::Disc, s + "BUZZER.WAV", w16(synth::buzz(kRate, 0.9, 90, 0.6f)));
    {
        // A hen's squawk: rising and falling honks.
        Wave w;
        for (int k = 0; k < 3; ++k)
            synth::mix(w, synth::tone(kRate, 0.22, 700 + 150 * k, 1100, 0.5f, 0.01, 0.08, 6), size_t(k * 0.25 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "BRAWK.WAV", w16(w));
    }
    {
        Wave w = synth::noise(kRate, 0.6, 0.7f, 0.8, 4, 0x51C);
        synth::mix(w, synth::tone(kRate, 0.6, 300, 180, 0.4f, 0.05, 0.2, 4), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "SLURP2.WAV", w16(w));
    }
    {
        Wave w;
        for (int k = 0; k < 2; ++k)
            synth::mix(w, synth::tone(kRate, 0.3, 220, 160, 0.6f, 0.01, 0.1, 8), size_t(k * 0.35 * kRate));
        synth::mix(w, synth::noise(kRate, 0.6, 0.2f, 0.7, 6, 0x01C), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "OINK.WAV", w16(w));
    }
    t.put(Root::Disc, s + "LOVESME.WAV", w16(synth::babble(kRate, 1.4, 210, 0x10E5, 0.7f)));
    t.put(Root::Disc, s + "TINYBELL.WAV", w16(synth::bell(kRate, 0.6, 1568, 0.6f)));
    t.put(Root::Disc, s + "NOPE.WAV", w16(synth::buzz(kRate, 0.3, 110, 0.6f)));
    t.put(Root::Disc, s + "TRYAGAIN.WAV", w16(synth::babble(kRate, 0.9, 150, 0x7A9, 0.7f)));
    {
        Wave w = synth::silence(kRate, 2.5);
        Rng r("APPLAUSE.WAV");
        for (int i = 0; i < 90; ++i)
            synth::mix(w, synth::noise(kRate, 0.03, 0.5f, 0.3, 80, r.next()), size_t(r.unit() * 2.4 * kRate),
                       float(0.4 + 0.6 * r.unit()));
        synth::mix(w, synth::melody(kRate, {72, 76, 79, 84}, 0.15, 0.3f, true), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "APPLAUSE.WAV", w16(w));
    }
    // The narration of the rules.
    t.put(Root::Disc, s + "WORDSRCH.WAV", w16(synth::babble(kRate, 3.5, 130, 0x3D5, 0.7f)));
    // The tune loops from 0.5 s to 31.5 s: it runs a little longer.
    const MidiSong tune = synth::compose("WORDSRCH.MID", 34.0, 108, 11, 32);
    if (tune.seconds() <= 31.5) throw std::runtime_error("WORDSRCH.MID: shorter than its loop");
    t.put(Root::Disc, s + "WORDSRCH.MID", smf(tune));
}

// The plaque while it is disabled: its lettering in the disabled colour.
Image greyed(const Image& plaque) {
    Image im = plaque;
    for (uint8_t& px : im.edit())
        if (px == C::Text()) px = C::DisabledText();
    return im;
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    const Image bare = scene();
    t.put_bmp(Root::Disc, a + "WORDSRCH.BMP", farmyard(bare));
    t.put_bmp(Root::Disc, a + "LETTERS.BMP", letter_strip());
    t.put_bmp(Root::Disc, a + "DASYTIMR.BMP", daisy_strip());
    t.put_bmp(Root::Disc, a + "CHICKEN.BMP", chicken_strip(bare));
    t.put_bmp(Root::Disc, a + "COW.BMP", cow_strip(bare));
    t.put_bmp(Root::Disc, a + "WLSTSCRL.BMP", scroll_picture(ws::kWordListWidth, ws::kWordListHeight, 24, 0x3157));
    // The module's own plaque, wider than the shared one: up, and greyed
    // while the menu runs.
    const Image plaque = options_button(false, ws::kOptionsButtonWidth);
    t.put_bmp(Root::ResArt, kRes + "ws461.bmp", plaque);
    t.put_bmp(Root::ResArt, kRes + "ws462.bmp", greyed(plaque));
    sounds(t);
    t.put(Root::Disc, kDir + "/WORDSRCH.TXT", t.source("games/ws/data/wordsrch.txt"));
}

const RecipeAdder add({"ws", 50, {{Root::Disc, kDir}}, {"tkfws"}, run});

}  // namespace

// Files of the lighthouse beam game: the border with its panel and swatch
// places, the beam picture (one palette entry per beam step), the pictures to
// erase and their list, the lighthouse, the sounds, the tune and the rules.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "../swpllayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
using namespace swpl;

const std::string kDir = game_dir("sweepl");
constexpr int kW = 640, kH = 480;
constexpr double kPi = 3.14159265358979323846;

// ------------------------------------------------------------ the palette
// The game's palette is the master palette with the beam entries, the
// picture entries and the two bevel pens of its own. The art is drawn only
// in the static colours (0-9, 246-255) and these entries, so nothing else of
// the master palette shows.
Rgb BeamEntry(int s) {
    // Shades of sea blue, every one distinct.
    int i = s - kFirstStep;
    return Rgb{uint8_t(i / 4), uint8_t(40 + i), uint8_t(90 + i)};
}

// Sixteen colours of a picture set: bright, well apart, none the dark or
// lit beam colour.
using Colours = std::array<Rgb, kSwatches>;
const Colours kBaseColours = {{{200, 30, 30},   {240, 130, 20}, {240, 220, 40}, {120, 200, 40},
                               {30, 140, 50},   {40, 200, 190}, {40, 110, 220}, {30, 40, 150},
                               {150, 60, 200},  {230, 100, 190}, {140, 80, 40},  {220, 190, 140},
                               {120, 120, 120}, {200, 200, 200}, {60, 60, 60},   {250, 250, 240}}};

constexpr uint8_t kLight = kBevelLight, kDark = kBevelDark;
const Rgb kLightRgb{230, 230, 210}, kDarkRgb{70, 70, 90};

Bytes WithPalette(const Image& im, const Colours& colours) {
    Bytes b = bmp8(im);
    auto set = [&](int i, Rgb c) {
        const size_t at = 54 + 4 * size_t(i);
        b[at] = c.b;
        b[at + 1] = c.g;
        b[at + 2] = c.r;
    };
    for (int s = kFirstStep; s <= kLastStep; ++s) set(s, BeamEntry(s));
    for (int i = 0; i < kSwatches; ++i) set(kFirstColour + i, colours[size_t(i)]);
    set(kLight, kLightRgb);
    set(kDark, kDarkRgb);
    return b;
}

uint8_t Pic(int i) { return uint8_t(kFirstColour + i); }

// The two-pen bevelled frame the window draws too (light top and left).
void Bevel(Image& im, const LayoutRect& r, bool bPressed) {
    uint8_t a = bPressed ? kDark : kLight, b = bPressed ? kLight : kDark;
    fill_rect(im, r.left, r.top, r.right, r.top + 4, a);
    fill_rect(im, r.left, r.top, r.left + 4, r.bottom, a);
    fill_rect(im, r.right - 4, r.top, r.right, r.bottom, b);
    fill_rect(im, r.left, r.bottom - 4, r.right, r.bottom, b);
}

// ------------------------------------------------------------ the border
Image Border() {
    Image im(kW, kH, C::DarkBlue);
    // Waves on the frame around the picture area.
    for (int y = 0; y < kH; y += 12)
        for (int x = (y / 12 % 2) * 10; x < kW; x += 20) line(im, x, y + 6, x + 8, y + 3, C::DarkCyan, 2);
    fill_rect(im, kPictureArea.left - 3, kPictureArea.top - 3, kPictureArea.right + 3, kPictureArea.bottom + 3, C::Black);
    fill_rect(im, kPictureArea.left, kPictureArea.top, kPictureArea.right, kPictureArea.bottom, C::Black);
    // The new-game strip.
    fill_rect(im, kNewGameStrip.left, kNewGameStrip.top + 2, kNewGameStrip.right, kNewGameStrip.bottom, C::DarkGrey);
    frame_rect(im, kNewGameStrip.left, kNewGameStrip.top + 2, kNewGameStrip.right, kNewGameStrip.bottom, C::Cream);
    draw_text_centered(im, kNewGameStrip.left, kNewGameStrip.top + 2, kNewGameStrip.right, kNewGameStrip.bottom,
                       "Click here for a New Game", Font{13, true}, C::Yellow);
    // The title at the bottom.
    draw_text_centered(im, 16, 464, 504, 480, "Sweepling: pick a colour, the beam erases it", Font{13, true},
                       C::Cream);
    // The panel: a light grey face, the texts' place white.
    fill_rect(im, kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, C::LightGrey);
    fill_rect(im, kScoreText.left - 4, kScoreText.top - 1, kPanel.right - 6, kSweepsText.bottom, C::Cream);
    Bevel(im, kPanel, false);
    for (int i = 0; i < kSwatches; ++i) {
        LayoutRect r = Swatch(i);
        fill_rect(im, r.left, r.top, r.right, r.bottom, Pic(i));
        Bevel(im, r, false);
    }
    draw_text_centered(im, kPanel.left, 440, kPanel.right, 460, "Pick a colour", Font{13, true}, C::Black);
    return im;
}

// The sector (beam step) of a pixel around the lighthouse.
int StepAt(int x, int y) {
    double a = std::atan2(double(y - kBeamCentre.y), double(x - kBeamCentre.x)) * 180.0 / kPi;
    if (a < 0) a += 360.0;
    int d = int(a);
    if (d >= 357) return kFirstStep;
    return d / 3 + kFirstStep + 1;
}

// The rock the lighthouse stands on, as the lighthouse area shows it.
void Rock(Image& im) {
    fill_rect(im, kLighthouseArea.left, kLighthouseArea.top, kLighthouseArea.right, kLighthouseArea.bottom, C::DarkBlue);
    fill_ellipse(im, kLighthouseArea.left + 2, kLighthouseArea.bottom - 30, kLighthouseArea.right - 2,
                 kLighthouseArea.bottom - 2, C::DarkGrey);
    fill_ellipse(im, kLighthouseArea.left + 12, kLighthouseArea.bottom - 26, kLighthouseArea.right - 12,
                 kLighthouseArea.bottom - 10, C::MidGrey);
}

Image Beams() {
    Image im(kW, kH, C::Black);
    auto& px = im.edit();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) px[size_t(y) * kW + x] = uint8_t(StepAt(x, y));
    Rock(im);
    return im;
}

Image Lighthouse() {
    Image im(kLighthouseWidth, kLighthouseHeight, C::White);
    // Tower: red and cream bands, narrowing upwards; lamp house on top.
    for (int y = 22; y < 68; ++y) {
        int half = 9 + (y - 22) / 6;
        uint8_t c = ((y - 22) / 9) % 2 ? C::Cream : C::Red;
        fill_rect(im, 25 - half, y, 25 + half, y + 1, c);
    }
    fill_rect(im, 14, 18, 36, 22, C::Black);
    fill_rect(im, 17, 7, 33, 18, C::Yellow);
    frame_rect(im, 17, 7, 33, 18, C::Black);
    fill_polygon(im, {{15, 7}, {25, 0}, {35, 7}}, C::DarkRed);
    fill_rect(im, 22, 52, 28, 67, C::Black);  // the door
    return im;
}

// ------------------------------------------------------------ pictures
// A picture is drawn on the cell grid (61 x 55) and blown up to 8 x 8 cells.
using Grid = std::vector<uint8_t>;  // colour 0..15 per cell, row by row

Image FromGrid(const Grid& g) {
    Image im(kColumns * kCellSize, kRows * kCellSize, Pic(0));
    auto& px = im.edit();
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) px[size_t(y) * im.w + x] = Pic(g[size_t(y / 8) * kColumns + x / 8]);
    return im;
}

struct Painter {
    Grid g = Grid(size_t(kColumns * kRows), 0);
    void Set(int c, int r, int v) {
        if (c >= 0 && c < kColumns && r >= 0 && r < kRows) g[size_t(r) * kColumns + c] = uint8_t(v);
    }
    void Box(int c0, int r0, int c1, int r1, int v) {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) Set(c, r, v);
    }
    void Disc(int cx, int cy, int rad, int v) {
        for (int r = cy - rad; r <= cy + rad; ++r)
            for (int c = cx - rad; c <= cx + rad; ++c)
                if ((c - cx) * (c - cx) + (r - cy) * (r - cy) <= rad * rad) Set(c, r, v);
    }
};

// Eight scenes of our own, each in sixteen colours.
Grid Scene(int n, Rng& rng) {
    Painter p;
    switch (n) {
        case 0:  // sunset over the sea
            p.Box(0, 0, 61, 30, 1);
            p.Box(0, 12, 61, 22, 2);
            p.Disc(45, 22, 7, 0);
            p.Box(0, 30, 61, 55, 6);
            for (int r = 32; r < 55; r += 4) p.Box((r * 7) % 20, r, (r * 7) % 20 + 14, r + 1, 5);
            break;
        case 1:  // stripes of every colour
            for (int c = 0; c < 61; ++c) p.Box(c, 0, c + 1, 55, (c / 4) % 16);
            break;
        case 2:  // chequer
            for (int r = 0; r < 55; ++r)
                for (int c = 0; c < 61; ++c) p.Set(c, r, ((c / 6 + r / 6) % 2) ? 7 : 13);
            break;
        case 3:  // rings around the lighthouse
            for (int r = 0; r < 55; ++r)
                for (int c = 0; c < 61; ++c) {
                    double d = std::hypot(c - 30.5, r - 27.5);
                    p.Set(c, r, int(d / 4) % 6 + 2);
                }
            break;
        case 4:  // meadow with flowers
            p.Box(0, 0, 61, 20, 5);
            p.Box(0, 20, 61, 55, 3);
            for (int k = 0; k < 40; ++k) p.Set(rng.range(0, 60), rng.range(22, 54), rng.range(0, 1) ? 0 : 9);
            p.Disc(10, 6, 4, 2);
            break;
        case 5:  // sailing boats on the bay
            p.Box(0, 0, 61, 55, 6);
            p.Box(0, 0, 61, 15, 13);
            for (int k = 0; k < 4; ++k) {
                int c = 6 + k * 14, r = 34 + (k % 2) * 10;
                p.Box(c, r, c + 10, r + 3, 10);
                for (int h = 0; h < 8; ++h) p.Box(c + 4 - h / 2, r - 1 - h, c + 5, r - h, 15);
            }
            break;
        case 6:  // night sky with stars and moon
            p.Box(0, 0, 61, 55, 7);
            for (int k = 0; k < 70; ++k) p.Set(rng.range(0, 60), rng.range(0, 54), rng.range(0, 3) ? 15 : 2);
            p.Disc(50, 8, 5, 11);
            p.Box(0, 46, 61, 55, 14);
            break;
        default:  // a patchwork of all sixteen
            for (int r = 0; r < 55; r += 5)
                for (int c = 0; c < 61; c += 5) p.Box(c, r, c + 5, r + 5, rng.range(0, 15));
            break;
    }
    return p.g;
}

const char* const kPictureNames[] = {"SUNSET.BMP", "STRIPES.BMP", "CHEQUER.BMP", "RINGS.BMP",
                                     "MEADOW.BMP", "BOATS.BMP",   "NIGHT.BMP",   "PATCHES.BMP"};

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;
Bytes w16(Wave w) { return wav(w, kRate, 16); }

void Sounds(Tree& t) {
    const std::string s = kDir + "/sound/";
    t.put(Root::Disc, s + "pick.wav", w16(synth::tone(kRate, 0.12, 900, 1300, 0.5f, 0.003, 0.05, 1)));
    t.put(Root::Disc, s + "bong.wav", w16(synth::bell(kRate, 1.0, 196, 0.6f)));
    t.put(Root::Disc, s + "buzzer.wav", w16(synth::buzz(kRate, 0.8, 90, 0.6f)));
    t.put(Root::Disc, s + "SOUNDWON.WAV", w16(synth::melody(kRate, {72, 76, 79, 84, 79, 84}, 0.16, 0.45f, true)));
    t.put(Root::Disc, s + "SWEEPL.WAV", w16(synth::babble(kRate, 3.5, 150, 0x5EE9, 0.7f)));
    t.put(Root::Disc, s + "sweepl.mid", smf(synth::compose("sweepl.mid", 38.0, 96, 11, 32)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    t.put(Root::Disc, a + "SWPLBRDR.BMP", WithPalette(Border(), kBaseColours));
    t.put(Root::Disc, a + "BEAMS3.BMP", WithPalette(Beams(), kBaseColours));
    std::string list = std::to_string(std::size(kPictureNames)) + "\r\n";
    for (int n = 0; n < int(std::size(kPictureNames)); ++n) {
        Rng rng{std::string(kPictureNames[n])};
        // Each picture has its own shade of the sixteen colours.
        Colours c = kBaseColours;
        for (Rgb& x : c) {
            x.r = uint8_t(std::clamp(int(x.r) + rng.range(-12, 12), 10, 245));
            x.g = uint8_t(std::clamp(int(x.g) + rng.range(-12, 12), 10, 245));
            x.b = uint8_t(std::clamp(int(x.b) + rng.range(-12, 12), 10, 245));
        }
        t.put(Root::Disc, a + kPictureNames[n], WithPalette(FromGrid(Scene(n, rng)), c));
        list += std::string(kPictureNames[n]) + "\r\n";
    }
    t.put(Root::Disc, kDir + "/SWEEPL.DAT", Bytes(list.begin(), list.end()));
    t.put_bmp(Root::ResArt, "tkfswpl/301.bmp", Lighthouse());
    Sounds(t);
    t.put(Root::Disc, kDir + "/SWEEPL.TXT", t.source("games/swpl/data/sweepl.txt"));
}

// The options plaque (bitmaps 461, 462) and the paging cursors come with
// the shared library's resources.
const RecipeAdder add({"swpl", 50, {{Root::Disc, kDir}}, {"tkfswpl"}, run});

}  // namespace

// Files of the riddles game: the temple by the lake with its stone tablet,
// the clock's dial, the letter glyphs, the lake's three animations, the
// riddle file with a narration for each riddle, the sounds, the tune and the
// rules text.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "../ridllayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

// Every path written to the disc starts with this. It has to stay above the recipe object at the
// end, whose initialiser reads it: objects of one source file are initialised from top to bottom.
const std::string kDir = game_dir("riddles");
constexpr double kPi = 3.14159265358979323846;

// The answer box's colours: the game takes its text colour from entry 5 of
// the background's palette and its brush from entry 11, so those two entries
// of RIDDLES.BMP are set apart for them and no picture of the game uses them.
constexpr uint8_t kInkEntry = 5;
constexpr uint8_t kBoxEntry = 11;
// These two colours go only into the colour table of RIDDLES.BMP, through background_file. The
// master palette keeps its own colours at both entries, and nearest_other measures from those.
constexpr Rgb kInk = {60, 28, 8};
constexpr Rgb kBox = {250, 240, 205};

// Finds the entry closest to the given one by squared distance, with green weighted 4, red 3 and
// blue 2. Both set-apart entries are skipped, so a substitute is never one of them. The loop ends
// at 254, so entry 255 is never chosen either, and the strict comparison lets the lowest index win
// a tie.
uint8_t nearest_other(uint8_t index) {
    const Rgb c = master_palette()[index];
    int best = 0, bestd = 1 << 30;
    for (int i = 0; i < 255; ++i) {
        if (i == kInkEntry || i == kBoxEntry) continue;
        const Rgb p = master_palette()[size_t(i)];
        const int d = 3 * (p.r - c.r) * (p.r - c.r) + 4 * (p.g - c.g) * (p.g - c.g) + 2 * (p.b - c.b) * (p.b - c.b);
        if (d < bestd) bestd = d, best = i;
    }
    return uint8_t(best);
}

// Moves each pixel on entry 5 or 11 to its nearest substitute. Both substitutes are found once,
// before the loop, and neither can be 5 or 11, so one pass is enough. Call it before painting
// anything that is meant to use those entries, or that paint is moved away as well.
void keep_box_entries_free(Image& im) {
    const uint8_t ink = nearest_other(kInkEntry), box = nearest_other(kBoxEntry);
    for (uint8_t& p : im.edit()) {
        if (p == kInkEntry) p = ink;
        else if (p == kBoxEntry) p = box;
    }
}

// Encodes the picture and then overwrites two entries of the colour table in the finished bytes.
// The pixel data is left alone, so a pixel holding 5 or 11 takes the new colour simply by its
// index.
Bytes background_file(const Image& im) {
    Bytes b = bmp8(im);
    // The colour table follows the 14-byte file header and the 40-byte info
    // header, four bytes (blue, green, red, 0) an entry.
    auto set = [&](uint8_t i, Rgb c) {
        // Entry 5 starts at byte 54 + 20 = 74 and entry 11 at byte 54 + 44 = 98.
        const size_t at = 54 + 4 * size_t(i);
        b[at] = c.b;
        b[at + 1] = c.g;
        b[at + 2] = c.r;
    };
    set(kInkEntry, kInk);
    set(kBoxEntry, kBox);
    return b;
}

// The image is taken by value, so clearing the two entries here leaves the caller's picture as it
// was.
void put_art(Tree& t, const std::string& name, Image im) {
    keep_box_entries_free(im);
    t.put_bmp(Root::Disc, kDir + "/ART/" + name, im);
}

uint8_t water_light() { return pal(120, 170, 220); }
uint8_t stone() { return pal(200, 190, 165); }
uint8_t stone_light() { return pal(230, 222, 200); }
uint8_t stone_dark() { return pal(140, 128, 105); }
uint8_t grass() { return pal(90, 140, 60); }
uint8_t grass_dark() { return pal(50, 100, 40); }
uint8_t ink() { return pal(50, 25, 10); }

// ------------------------------------------------------------ the temple
void lake(Image& im) {
    const LayoutRect& l = ridl::kLake;
    gradient_rect(im, l.left, l.top, l.right, l.bottom, {70, 130, 200}, {25, 80, 150}, 0x1A4E);
    // Gentle ripples, a little island with a reed bed, the far shore.
    Rng r("lake ripples");
    // A ripple starts at least 8 pixels inside the left edge and about 30 short of the right one.
    // As it is 8 to 22 pixels long, it ends inside the lake.
    for (int i = 0; i < 40; ++i) {
        int x = r.range(l.left + 8, l.right - 30), y = r.range(l.top + 20, l.bottom - 10);
        line(im, x, y, x + r.range(8, 22), y, water_light());
    }
    fill_rect(im, l.left, l.top, l.right, l.top + 8, grass_dark());
    // The ellipse reaches past the lake on the left, the right and the bottom. The frame is drawn
    // last so that the lake's edge shows over it.
    fill_ellipse(im, l.left - 20, l.bottom - 14, l.right + 10, l.bottom + 20, grass());
    // Ten reeds, at x = 150 to 195. The term x % 3 varies their height: at 150, 155 and 160 the
    // remainders are 0, 2 and 1, so the tips are at y = 168, 160 and 164, and then the pattern
    // repeats.
    for (int x = 150; x < 200; x += 5) line(im, x, 184, x + 2, 168 - (x % 3) * 4, grass_dark());
    frame_rect(im, l.left, l.top, l.right, l.bottom, grass_dark(), 2);
}

// The shaft is inset by 3 pixels on both sides, so a capital or a base, 8 pixels high and the full
// width of the rectangle, juts out beyond it. The speckle comes last and covers the shaft's width
// from top to bottom, slabs included; the seed gives a column its own marks.
void column(Image& im, const LayoutRect& c, bool capital, bool base, uint64_t seed) {
    fill_rect(im, c.left + 3, c.top, c.right - 3, c.bottom, stone());
    // Flutes, light from the left.
    for (int x = c.left + 7; x < c.right - 6; x += 6) line(im, x, c.top + 6, x, c.bottom - 6, stone_dark());
    fill_rect(im, c.left + 3, c.top, c.left + 6, c.bottom, stone_light());
    fill_rect(im, c.right - 6, c.top, c.right - 3, c.bottom, stone_dark());
    if (capital) {
        fill_rect(im, c.left, c.top, c.right, c.top + 8, stone_light());
        frame_rect(im, c.left, c.top, c.right, c.top + 8, stone_dark());
    }
    if (base) {
        fill_rect(im, c.left, c.bottom - 8, c.right, c.bottom, stone_light());
        frame_rect(im, c.left, c.bottom - 8, c.right, c.bottom, stone_dark());
    }
    speckle(im, c.left + 3, c.top, c.right - 3, c.bottom, {stone_dark(), stone_light()}, 20, seed);
}

// The riddler: a stone head with a headdress between the columns, whose
// mouth is the tablet's voice.
void riddler(Image& im) {
    // Horizontal positions hang on cx, so the figure can be shifted sideways by changing it alone.
    // The heights are fixed numbers, with the foot ending at y = 212, just above the temple steps
    // that begin at 218.
    const int cx = 291;
    fill_polygon(im, {{cx - 34, 200}, {cx - 30, 90}, {cx, 62}, {cx + 30, 90}, {cx + 34, 200}}, pal(205, 175, 95));
    for (int y = 96; y < 198; y += 9) line(im, cx - 32, y, cx + 32, y, pal(150, 120, 60));
    // The face goes over the stripes, which therefore show only at the sides of the headdress. The
    // eyes, nose and mouth must follow it.
    fill_ellipse(im, cx - 20, 88, cx + 20, 150, stone());
    fill_rect(im, cx - 13, 106, cx - 5, 110, ink());
    fill_rect(im, cx + 5, 106, cx + 13, 110, ink());
    line(im, cx, 112, cx - 3, 126, stone_dark());
    line(im, cx - 8, 136, cx + 8, 136, ink(), 2);
    fill_rect(im, cx - 40, 198, cx + 40, 212, stone_dark());
    draw_text_centered(im, cx - 40, 198, cx + 40, 212, "?", Font{12, true}, stone_light());
}

void tablet(Image& im) {
    const LayoutRect& q = ridl::kQuestionArea;
    // The tablet grows outwards from the question area: a dark rim from 10 to 6 pixels out, then a
    // band of speckled stone.
    fill_rect(im, q.left - 10, q.top - 10, q.right + 10, q.bottom + 10, stone_dark());
    fill_rect(im, q.left - 6, q.top - 6, q.right + 6, q.bottom + 6, stone());
    speckle(im, q.left - 6, q.top - 6, q.right + 6, q.bottom + 6, {stone_light()}, 12, 0x7AB);
    // Painted after the speckle on purpose: it wipes the marks inside the question area and leaves
    // one flat colour there.
    fill_rect(im, q.left, q.top, q.right, q.bottom, stone_light());
    frame_rect(im, q.left - 10, q.top - 10, q.right + 10, q.bottom + 10, C::Black);
    frame_rect(im, q.left, q.top, q.right, q.bottom, stone_dark());
}

// The plinth is sized from the clock's cel, 10 pixels wider on both sides, so it follows a change
// of the cel size or position. The label's box is 30 pixels wider on both sides because the words
// need more room than the dial.
void clock_plinth(Image& im) {
    const LayoutPoint at = ridl::kClockAt;
    const int w = ridl::kClockCelWidth, h = ridl::kClockCelHeight;
    fill_rect(im, at.x - 10, at.y - 6, at.x + w + 10, at.y + h + 8, stone_dark());
    fill_rect(im, at.x - 6, at.y - 2, at.x + w + 6, at.y + h + 4, stone());
    frame_rect(im, at.x - 10, at.y - 6, at.x + w + 10, at.y + h + 8, C::Black);
    draw_text_centered(im, at.x - 30, at.y + h + 10, at.x + w + 30, at.y + h + 26, "Time left", Font{12, true},
                       C::Cream, 1, C::Black);
}

void answer_box(Image& im) {
    const LayoutRect& a = ridl::kAnswerBox;
    // This lays wood under the whole box, not just the 4-pixel border. The inside gets its own
    // colour later, in run, since it must be entry 11 and would be remapped if it were painted
    // here.
    fill_rect(im, a.left - 4, a.top - 4, a.right + 4, a.bottom + 4, C::WoodDark());
    // The text is measured first so that the label can end 12 pixels left of the box, whatever its
    // width in this font.
    const int lw = text_width("Your answer:", Font{14, true});
    draw_text(im, a.left - 12 - lw, a.top + 2, "Your answer:", Font{14, true}, C::Cream);
    draw_text_centered(im, a.left - 40, a.bottom + 6, a.right + 40, a.bottom + 24, "Type it and press Enter",
                       Font{12, true}, C::Cream, 1, C::Black);
}

// Painted from back to front, each step covering what lies beneath it. The sky gradient runs down
// to 230 and the lawn then covers it from 210, so no gap can open between them. The lawn is
// speckled before the lake, the steps and the stonework, which therefore stay free of its marks.
Image temple() {
    Image im(ridl::kWindowWidth, ridl::kWindowHeight, C::Black);
    // A top bar of dark stone, the sky behind the temple, the lawn in front.
    gradient_rect(im, 0, 24, 640, 230, {130, 180, 230}, {220, 230, 240}, 0x5C1);
    for (auto [x, y, w] : {std::tuple{260, 40, 60}, std::tuple{470, 30, 80}, std::tuple{600, 220, 40}})
        fill_ellipse(im, x, y, x + w, y + w / 3, C::Cream);
    fill_rect(im, 0, 210, 640, 480, grass());
    speckle(im, 0, 210, 640, 480, {grass_dark()}, 30, 0x6A55);
    fill_rect(im, 0, 0, 640, 24, pal(70, 55, 40));
    fill_rect(im, 0, 22, 640, 24, C::Black);
    lake(im);
    // Steps of the temple floor under the columns.
    fill_rect(im, 205, 218, 640, 228, stone_light());
    fill_rect(im, 200, 228, 640, 238, stone());
    fill_rect(im, 195, 238, 640, 252, stone_dark());
    riddler(im);
    // The two flags choose the ends: column 4 is drawn without a base, columns 5 and 6 without a
    // capital, and the rest with both. The index is also added to the seed, so no two columns have
    // the same seed for their speckle.
    for (int i = 0; i < ridl::kColumnCount; ++i) {
        const LayoutRect& c = ridl::kColumns[i];
        // The last three are a fallen column: its capital, a drum and a stump.
        column(im, c, i != 5 && i != 6, i != 4, 0xC01 + uint64_t(i));
    }
    tablet(im);
    clock_plinth(im);
    answer_box(im);
    // The new-game strip and the game's name.
    const LayoutRect& n = ridl::kNewGameStrip;
    fill_rect(im, n.left, n.top, n.right, n.bottom, C::Face());
    frame_rect(im, n.left, n.top, n.right, n.bottom, C::Outline());
    draw_text_centered(im, n.left, n.top, n.right, n.bottom, "Click Here For A New Riddle", Font{12, true}, C::Text());
    draw_text_centered(im, 400, 3, 636, 21, "Riddles", Font{16, true}, 245);
    draw_text_centered(im, 430, 400, 636, 418, "F1 Rules   F2 Menu", Font{11, true}, C::Cream, 1, C::Black);
    return im;
}

// ------------------------------------------------------------ the clock
// Cel k shows k twelfths of the time gone, in red, and the hand at k.
Image dial_strip() {
    // The cels lie side by side in one strip, with cel k starting at x = k * w. Within a cel the
    // order matters: the face, the red sector, the hour marks, the hand, and the hub over the
    // hand's inner end.
    const int w = ridl::kClockCelWidth, h = ridl::kClockCelHeight;
    Image strip(w * ridl::kClockCels, h, C::White);
    for (int k = 0; k < ridl::kClockCels; ++k) {
        const int l = k * w, cx = l + w / 2, cy = h / 2, r = w / 2 - 2;
        fill_ellipse(strip, l + 1, 1, l + w - 1, h - 1, 245);
        fill_ellipse(strip, l + 4, 4, l + w - 4, h - 4, C::Cream);
        // At k = 0 the sector would be only the centre and one rim point, which is no area, so it
        // is skipped.
        if (k > 0) {
            std::vector<std::pair<int, int>> pts{{cx, cy}};
            // The rim is stepped eight times per twelfth, 3.75 degrees a step, so the polygon
            // looks round. The angle starts at -90 degrees, the top of the dial, and grows
            // clockwise because y runs downwards. For k = 3 the last step is s = 24, which gives
            // angle 0, three o'clock.
            for (int s = 0; s <= k * 8; ++s) {
                const double a = -kPi / 2 + 2 * kPi * s / (12.0 * 8);
                pts.push_back({cx + int(std::lround((r - 3) * std::cos(a))), cy + int(std::lround((r - 3) * std::sin(a)))});
            }
            fill_polygon(strip, pts, C::Red);
        }
        // The marks are drawn after the sector so that the red does not cover them.
        for (int m = 0; m < 12; ++m) {
            const double a = -kPi / 2 + 2 * kPi * m / 12.0;
            line(strip, cx + int(std::lround((r - 7) * std::cos(a))), cy + int(std::lround((r - 7) * std::sin(a))),
                 cx + int(std::lround((r - 3) * std::cos(a))), cy + int(std::lround((r - 3) * std::sin(a))), C::Black);
        }
        const double a = -kPi / 2 + 2 * kPi * k / 12.0;
        line(strip, cx, cy, cx + int(std::lround((r - 6) * std::cos(a))), cy + int(std::lround((r - 6) * std::sin(a))),
             C::Black, 2);
        fill_ellipse(strip, cx - 3, cy - 3, cx + 4, cy + 4, C::Black);
    }
    return strip;
}

// ------------------------------------------------------------ the letters
// Glyphs of five by seven dots, drawn in ink with a lighter dot below and to
// the right of each, as if cut into the tablet.
const char* const kDots[ridl::kGlyphCount][7] = {
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},
    {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"},
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},
    {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "},
    {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},
    {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
    {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "},
    {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},
    {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"},
    {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},
    {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"},
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},
    {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},
    {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},
    {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},
    {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},
    {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"},
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},
    {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
    {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "},  // .
    {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "},  // ,
    {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "},  // '
    {" # # ", " # # ", "     ", "     ", "     ", "     ", "     "},  // "
    {"     ", "     ", "     ", "     ", "     ", "     ", "     "},  // (not used)
    {"     ", "     ", "     ", " ### ", "     ", "     ", "     "},  // -
    {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "},  // !
    {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "},  // ?
    {"     ", " ##  ", " ##  ", "     ", " ##  ", "  #  ", " #   "},  // ;
    {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "},  // :
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
    {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},  // 9
};

// The five columns of dots are 2, 1, 2, 1 and 2 pixels wide, so upright
// strokes are bold and a glyph fills eight of the ten pixels of its cel.
Image font_strip() {
    Image strip(ridl::kGlyphWidth * ridl::kGlyphCount, ridl::kGlyphHeight, C::White);
    const uint8_t shade = stone_dark();
    // Each offset is the sum of the widths before it: 0, 2, 2 + 1 = 3, 3 + 2 = 5, 5 + 1 = 6. The
    // last column ends at 6 + 2 = 8. Change both arrays together, or the columns overlap or leave
    // gaps.
    const int colX[5] = {0, 2, 3, 5, 6}, colW[5] = {2, 1, 2, 1, 2};
    for (int g = 0; g < ridl::kGlyphCount; ++g) {
        // One pixel is left free at the left of the cel. The ink then takes pixels 1 to 8, and the
        // shade, shifted by one, reaches pixel 9, the last of ten, without entering the next
        // glyph.
        const int l = g * ridl::kGlyphWidth + 1;
        // Pass 0 lays the shade of the whole glyph one pixel right and down, and pass 1 lays the
        // ink over it. Where the shade of one dot falls on another dot, the ink therefore wins.
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 5; ++x) {
                    if (kDots[g][y][x] != '#') continue;
                    for (int dx = 0; dx < colW[x]; ++dx) {
                        const int px = l + colX[x] + dx + (pass == 0 ? 1 : 0), py = 1 + y + (pass == 0 ? 1 : 0);
                        if (pass == 1) strip.set(px, py, ink());
                        else if (strip.at(px, py) == C::White) strip.set(px, py, shade);
                    }
                }
    }
    return strip;
}

// ------------------------------------------------------------ the lake
Image lake_cel(const Image& bg, const ridl::LakeAnimation& a) {
    // Cuts out the piece of the background that the animation covers, so a cel carries its own
    // surroundings and has no visible border when shown at a.at. The three strips draw on such a
    // copy and leave their last cel untouched, which makes it the still lake.
    return bg.crop(a.at.x, a.at.y, a.celWidth, a.celHeight);
}

// A ring three times as wide as it is high, as a circle on water looks from the side. A second
// ring at half the size appears from size 7 up; a size of zero or less draws nothing.
void splash(Image& cel, int x, int y, int size) {
    if (size <= 0) return;
    frame_ellipse(cel, x - size, y - size / 3, x + size, y + size / 3, C::Cream);
    if (size > 6) frame_ellipse(cel, x - size / 2, y - size / 6, x + size / 2, y + size / 6, water_light());
}

// The body is a 16-point ellipse, 14 by 6 in half-axes, turned by the angle around (x, y). As y
// runs downwards, a negative angle points the nose up.
void fish(Image& cel, int x, int y, double angle, uint8_t body) {
    std::vector<std::pair<int, int>> pts;
    for (int k = 0; k < 16; ++k) {
        const double t = 2 * kPi * k / 16;
        const double px = 14 * std::cos(t), py = 6 * std::sin(t);
        pts.push_back({x + int(px * std::cos(angle) - py * std::sin(angle)), y + int(px * std::sin(angle) + py * std::cos(angle))});
    }
    fill_polygon(cel, pts, body);
    // The tail starts at the end opposite the nose, 14 pixels from the centre, and widens to 6
    // pixels on both sides at 1.6 times that distance. The vector (-sin, cos) is the one at right
    // angles to the body.
    const double tx = -14 * std::cos(angle), ty = -14 * std::sin(angle);
    fill_polygon(cel, {{x + int(tx), y + int(ty)}, {x + int(tx * 1.6 - 6 * std::sin(angle)), y + int(ty * 1.6 + 6 * std::cos(angle))},
                       {x + int(tx * 1.6 + 6 * std::sin(angle)), y + int(ty * 1.6 - 6 * std::cos(angle))}}, body);
    cel.set(x + int(9 * std::cos(angle)), y + int(9 * std::sin(angle)) - 2, C::Black);
}

Image fish_strip(const Image& bg) {
    const ridl::LakeAnimation& a = ridl::kLakeAnimation[0];
    Image strip(a.celWidth * a.cels, a.celHeight, C::White);
    const int x0 = 30, x1 = 160, base = 110;
    for (int c = 0; c < a.cels; ++c) {
        Image cel = lake_cel(bg, a);
        if (c < a.cels - 1) {
            // The divisor is cels - 2 because the last cel is the still lake: f runs from 0 in the
            // first cel to exactly 1 in the last but one. The strip needs at least three cels, or
            // this divides by zero.
            const double f = double(c) / (a.cels - 2);
            // The term 4 * f * (1 - f) is 0 at both ends and 1 in the middle, so the leap starts
            // and ends at y = 110 and peaks at 110 - 90 = 20.
            const int x = x0 + int((x1 - x0) * f), y = base - int(90 * 4 * f * (1 - f));
            // The slope of that curve: y changes by -360 * (1 - 2f) while x changes by 130. The
            // fish leaves the water at about -70 degrees, lies level at f = 0.5 and enters at
            // about +70. If the 90 in the height is changed, the 360 must follow.
            const double angle = std::atan2(-360.0 * (1 - 2 * f), double(x1 - x0));
            // The rings belong to the first and last quarter. The one at the start shrinks from
            // size 24 towards 4, and the one at the landing grows from about 4 to 24.
            if (f < 0.25) splash(cel, x0, base, int(20 * (1 - f * 4)) + 4);
            if (f > 0.75) splash(cel, x1, base, int(20 * (f - 0.75) * 4) + 4);
            // At f = 0 and f = 1 the height is 110 and neither condition holds, so those cels show
            // the ring without the fish.
            if (y < base - 4 || (f > 0.05 && f < 0.95)) fish(cel, x, y, angle, pal(230, 140, 40));
        }
        strip.blit(cel, c * a.celWidth, 0);
    }
    return strip;
}

Image serpent_strip(const Image& bg) {
    const ridl::LakeAnimation& a = ridl::kLakeAnimation[1];
    Image strip(a.celWidth * a.cels, a.celHeight, C::White);
    const uint8_t body = pal(60, 130, 70), belly = pal(150, 190, 90);
    for (int c = 0; c < a.cels; ++c) {
        Image cel = lake_cel(bg, a);
        if (c < a.cels - 1) {
            // Rises over the first half, dives in the second; below the
            // water line the lake is laid back over the body.
            const Image still = cel;
            // Half a sine wave over the cels: 0 in the first, 1 in the middle. It would be 0 again
            // in the last cel, which is the plain lake, so the dive ends without a jump.
            const double f = std::sin(kPi * c / (a.cels - 1));
            const int water_y = 120;
            for (int k = 0; k < 3; ++k) {
                const int hx = 30 + k * 36, hr = 14;
                // At the full rise a hump's top is at 120 - 22 = 98 and the neck's at 120 - 95 =
                // 25.
                const int top = water_y - int(hr * 1.6 * f);
                fill_ellipse(cel, hx - hr, top, hx + hr, water_y + hr, body);
            }
            const int nx = 140, ntop = water_y - int(95 * f);
            fill_rect(cel, nx - 8, ntop + 8, nx + 8, water_y + 4, body);
            fill_rect(cel, nx - 5, ntop + 10, nx - 1, water_y + 4, belly);
            // Just above this limit the neck has risen 14 pixels, to y = 106, and the head spans
            // 102 to 122, mostly above the water line. Lower down it would be largely covered by
            // the water, so it is left out.
            if (f > 0.15) {
                fill_ellipse(cel, nx - 14, ntop - 4, nx + 16, ntop + 16, body);
                cel.set(nx + 6, ntop + 2, C::Black);
                cel.set(nx + 7, ntop + 2, C::Black);
                line(cel, nx + 4, ntop + 11, nx + 14, ntop + 10, C::Black);
            }
            cel.blit(still.crop(0, water_y, a.celWidth, a.celHeight - water_y), 0, water_y);
            // The water lines and the ring at the neck must come after the lake is laid back,
            // which would wipe them.
            for (int k = 0; k < 3; ++k) line(cel, 30 + k * 36 - 18, water_y, 30 + k * 36 + 18, water_y, water_light());
            splash(cel, nx, water_y + 1, 14);
        }
        strip.blit(cel, c * a.celWidth, 0);
    }
    return strip;
}

Image skier_strip(const Image& bg) {
    const ridl::LakeAnimation& a = ridl::kLakeAnimation[2];
    Image strip(a.celWidth * a.cels, a.celHeight, C::White);
    for (int c = 0; c < a.cels; ++c) {
        Image cel = lake_cel(bg, a);
        if (c < a.cels - 1) {
            // The craft moves from x = -20 in the first cel to celWidth in the last but one. The
            // product is formed before the division, so the steps do not lose their fractions
            // early. Three cels are the least here too, and parts of the picture lie outside the
            // cel at both ends, so the drawing calls have to clip.
            const int x = -20 + (a.celWidth + 20) * c / (a.cels - 2), y = 55;
            // The wake behind, the craft, and its rider.
            for (int k = 1; k < 5; ++k) line(cel, x - 12 - k * 14, y + 6 + k, x - 4 - k * 14, y + 6 + k, C::Cream);
            fill_polygon(cel, {{x - 16, y}, {x + 16, y}, {x + 24, y + 8}, {x - 16, y + 8}}, C::Red);
            fill_rect(cel, x - 4, y - 20, x + 4, y, pal(250, 200, 40));
            fill_ellipse(cel, x - 4, y - 28, x + 5, y - 19, 239);
            line(cel, x + 2, y - 14, x + 12, y - 6, pal(250, 200, 40), 2);
        }
        strip.blit(cel, c * a.celWidth, 0);
    }
    return strip;
}

// ------------------------------------------------------------ the riddles
struct Riddle {
    // Kept as written in the book; the capitals made in read_book serve its checks only.
    std::string question;
    std::vector<std::string> answers;
};

// The riddle book: one riddle a line, "question | answer | answer ...", in
// three sections of 60, 70 and 70.
std::vector<Riddle> read_book(const Bytes& text) {
    std::istringstream in(std::string(text.begin(), text.end()));
    std::vector<Riddle> book;
    // One counter for each section header met so far; the last one belongs to the section being
    // read.
    std::vector<int> sections;
    std::string ln;
    while (std::getline(in, ln)) {
        if (ln.empty() || ln[0] == '#') continue;
        // The words of a header are not looked at. A section is known by its place alone, so their
        // order in the book matters.
        if (ln[0] == '[') {
            sections.push_back(0);
            continue;
        }
        if (sections.empty()) throw std::runtime_error("riddle book: a riddle before the first section");
        Riddle r;
        size_t at = 0;
        for (;;) {
            // The separator includes its two spaces, hence the step of 3; a bar without them stays
            // part of the text. In "Q | a | b" the first bar is found at 1 and the next part
            // starts at 4. A line that ends in a separator yields an empty answer, which is
            // refused below.
            const size_t bar = ln.find(" | ", at);
            const std::string part = ln.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
            if (r.question.empty()) r.question = part;
            else r.answers.push_back(part);
            if (bar == std::string::npos) break;
            at = bar + 3;
        }
        std::string upper = r.question;
        // The glyphs exist for capitals only, so the check runs on a capital copy. The cast keeps
        // a negative char from reaching toupper, where it would be undefined.
        for (char& ch : upper) ch = char(std::toupper((unsigned char)ch));
        if (upper.size() < size_t(ridl::kMinQuestionChars) || upper.size() > size_t(ridl::kMaxQuestionChars))
            throw std::runtime_error("riddle book: question length: " + r.question);
        // A space needs no glyph. An exclamation mark is refused although the font has one.
        for (char ch : upper)
            if (ch != ' ' && (ridl::GlyphOf(ch) < 0 || ch == '!'))
                throw std::runtime_error("riddle book: character '" + std::string(1, ch) + "' in: " + r.question);
        if (r.answers.empty() || r.answers.size() > size_t(ridl::kAnswerSlots))
            throw std::runtime_error("riddle book: 1 to 13 answers: " + r.question);
        for (const std::string& a : r.answers)
            if (a.empty() || a.size() > size_t(ridl::kMaxAnswerChars))
                throw std::runtime_error("riddle book: answer length: " + a);
        ++sections.back();
        book.push_back(r);
    }
    // The whole list is compared, so a missing or extra section fails as well as a wrong count.
    // The error then stops the build of the data.
    if (sections != std::vector<int>{ridl::kEasyRiddles.count, ridl::kMediumRiddles.count, ridl::kHardRiddles.count})
        throw std::runtime_error("riddle book: the sections must hold 60, 70 and 70 riddles");
    return book;
}

// The sound numbers: 1 to 201 shuffled, one for each record, so a record's
// narration is found by its number and never by its place.
std::vector<int> sound_numbers() {
    // Shuffles from the end, swapping each place with one no later than itself, so every number
    // stays in the list exactly once. Cutting the list afterwards therefore cannot create
    // duplicates. The seed text is fixed.
    std::vector<int> n;
    for (int i = 1; i <= ridl::kMaxSoundNumber; ++i) n.push_back(i);
    Rng r("RIDDLES.DAT");
    for (size_t i = n.size() - 1; i > 0; --i) std::swap(n[i], n[size_t(r.range(0, int(i)))]);
    n.resize(size_t(ridl::kRiddleCount));
    return n;
}

// Each record is stored scrambled as a whole: byte i of the 474 is XORed
// with the low byte of (474 - i - K), K being the shared library's scramble
// key (-3), which this generator may not link; the game's tests read the
// file back through the library's own routine.
constexpr int kScrambleKey = -3;

Bytes riddle_file(const std::vector<Riddle>& book, const std::vector<int>& sounds) {
    Bytes file;
    for (size_t k = 0; k < book.size(); ++k) {
        // Starts as zeros, so a short text is followed by zeros and an unused answer slot is all
        // zeros. The copies below do not check lengths: they rely on the limits read_book has
        // enforced, and sounds must hold a number for every riddle.
        Bytes rec(size_t(ridl::kRecordBytes), 0);
        // The number is stored low byte first: 201 becomes C9 00 in hex.
        rec[0] = uint8_t(sounds[k] & 0xFF);
        rec[1] = uint8_t(sounds[k] >> 8);
        std::copy(book[k].question.begin(), book[k].question.end(), rec.begin() + ridl::kQuestionOffset);
        for (size_t a = 0; a < book[k].answers.size(); ++a)
            std::copy(book[k].answers[a].begin(), book[k].answers[a].end(),
                      rec.begin() + ridl::kAnswersOffset + long(a) * ridl::kAnswerBytes);
        const int n = ridl::kRecordBytes;
        // This must come last, once all fields are in place, since it covers the padding too. For
        // the 474 bytes, byte 0 is XORed with the low byte of 474 + 3 = 477, which is 221, and the
        // last with 1 + 3 = 4. Applying the same XOR again restores the record.
        for (int i = 0; i < n; ++i) rec[size_t(i)] ^= uint8_t((n - i - kScrambleKey) & 0xFF);
        file.insert(file.end(), rec.begin(), rec.end());
    }
    return file;
}

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::w16;
constexpr int kVoiceRate = 11025;  // the narrations: speech needs no more
using synth::Wave;

void sounds(Tree& t, const std::vector<Riddle>& book, const std::vector<int>& numbers) {
    const std::string s = kDir + "/SOUND/";
    t.put(Root::Disc, s + "TICK.WAV", w16(synth::tone(kRate, 0.12, 2200, 1800, 0.5f, 0.001, 0.1, 2)));
    {
        Wave w = synth::bell(kRate, 1.6, 196, 0.7f);
        // The second bell enters after 0.35 s and lasts 1.2 s, so it ends at 1.55 s, within the
        // 1.6 s of the first.
        synth::mix(w, synth::bell(kRate, 1.2, 147, 0.5f), size_t(0.35 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "TIMEOUT.WAV", w16(w));
    }
    {
        Wave w = synth::melody(kRate, {67, 72, 76, 79, 0, 76, 79, 84}, 0.13, 0.5f, true);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "CONGRATS.WAV", w16(w));
    }
    t.put(Root::Disc, s + "NOPE.WAV", w16(synth::buzz(kRate, 0.35, 98, 0.55f)));
    t.put(Root::Disc, s + "TRYAGAIN.WAV", w16(synth::speech(0.9, 150, 0x7A9)));
    t.put(Root::Disc, s + "RIDD.WAV", w16(synth::speech(6.0, 120, 0x41DD)));
    {
        Wave w = synth::noise(kRate, 0.25, 0.9f, 0.9, 18, 0xC01);
        synth::mix(w, synth::tone(kRate, 0.2, 140, 90, 0.5f, 0.002, 0.15, 3), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "COLUMN.WAV", w16(w));
    }
    {
        Wave w = synth::noise(kRate, 0.4, 0.8f, 0.5, 8, 0xF15);
        // The three parts follow the leap: a splash, a rising tone, and a second splash at 1.9 s.
        // Both later parts run past the 0.4 s of the first wave, so this depends on mix
        // lengthening it.
        synth::mix(w, synth::tone(kRate, 0.6, 500, 900, 0.2f, 0.05, 0.2, 1), size_t(0.3 * kRate));
        synth::mix(w, synth::noise(kRate, 0.5, 0.8f, 0.5, 7, 0xF16), size_t(1.9 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "LAKEFISH.WAV", w16(w));
    }
    {
        Wave w = synth::tone(kRate, 2.4, 70, 55, 0.6f, 0.4, 0.8, 5);
        synth::mix(w, synth::noise(kRate, 0.8, 0.7f, 0.7, 4, 0x5E2), size_t(1.8 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "SERPENT.WAV", w16(w));
    }
    {
        Wave w = synth::buzz(kRate, 1.6, 120, 0.4f);
        // Fades the motor in and out with half a sine wave, loudest in the middle. The noise is
        // mixed in after this and so keeps its own level.
        for (size_t i = 0; i < w.size(); ++i) {
            const double f = double(i) / double(w.size());
            w[i] *= float(std::sin(kPi * f));
        }
        synth::mix(w, synth::noise(kRate, 1.5, 0.25f, 0.6, 1, 0x1E7), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "JETSKI.WAV", w16(w));
    }
    // The game's tune loops from 1.93 s to 32.87 s: it runs a little longer.
    const MidiSong tune = synth::compose("riddles.mid", 35.0, 96, 12, 33);
    // Checks the length the composed tune really has, not the 35 seconds asked for: a tune ending
    // before the loop's end would leave the loop without its last part.
    if (tune.seconds() <= 32.87) throw std::runtime_error("riddles.mid: shorter than its loop");
    t.put(Root::Disc, s + "RIDDLES.MID", smf(tune));
    // Each riddle read aloud: as long as the question takes to say.
    for (size_t k = 0; k < book.size(); ++k) {
        // At 0.06 s a character, 25 characters or fewer give the least time of 1.5 s, 100 give 6
        // s, and from 134 on the limit of 8 s holds.
        const double secs = std::clamp(0.06 * double(book[k].question.size()), 1.5, 8.0);
        char name[16];
        // The name comes from the riddle's number in its record, not from k: number 7 gives
        // RD007.WAV. With three digits it takes 10 bytes including the final zero.
        std::snprintf(name, sizeof name, "RD%03d.WAV", numbers[k]);
        t.put(Root::Disc, s + name, w16(synth::babble(kVoiceRate, secs, 110, 0xD000 + uint64_t(numbers[k]), 0.7f), kVoiceRate));
    }
}

void run(Tree& t, const Context&) {
    const Image bg = temple();
    Image shown = bg;
    // The order of these two steps matters: first the picture is cleared of entries 5 and 11, then
    // the answer box is filled with 11. The other way round the box would be remapped to a
    // neighbouring colour and lose its link to the brush.
    keep_box_entries_free(shown);
    fill_rect(shown, ridl::kAnswerBox.left, ridl::kAnswerBox.top, ridl::kAnswerBox.right, ridl::kAnswerBox.bottom,
              kBoxEntry);
    t.put(Root::Disc, kDir + "/ART/RIDDLES.BMP", background_file(shown));
    put_art(t, "DIALCEL.BMP", dial_strip());
    put_art(t, "RIDFONT.BMP", font_strip());
    // The lake cels are cut from shown, the same pixels that go into RIDDLES.BMP, so they match
    // the picture around them. What is drawn on top of them is remapped by put_art.
    put_art(t, "RIDFISH.BMP", fish_strip(shown));
    put_art(t, "NESSIE.BMP", serpent_strip(shown));
    put_art(t, "SKIER.BMP", skier_strip(shown));

    const std::vector<Riddle> book = read_book(t.source("games/ridl/data/riddlebook.txt"));
    // One list serves both the records and the names of the narrations. Drawing it up separately
    // for each would risk a riddle being read with another's voice.
    const std::vector<int> numbers = sound_numbers();
    t.put(Root::Disc, kDir + "/RIDDLES.DAT", riddle_file(book, numbers));
    sounds(t, book, numbers);
    t.put(Root::Disc, kDir + "/riddles.txt", t.source("games/ridl/data/riddles.txt"));
}

// The options plaque (bitmaps 461, 462) and the paging cursors come with
// the shared library's resources.
const RecipeAdder add({"ridl", 50, {{Root::Disc, kDir}}, {"tkfridl"}, run});

}  // namespace

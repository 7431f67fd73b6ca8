// Files of the life game: the board (a green land of 20 x 15 squares with
// the status panels), the options button, the calendar and its twelve
// month pages, five village pictures, the sounds, the tune and the rules.
#include <array>
#include <cmath>

#include "../lifelayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
using namespace life;

const std::string kDir = game_dir("life");

uint8_t grass() { return pal(80, 140, 60); }
uint8_t grass_dark() { return pal(50, 105, 40); }
uint8_t grid_line() { return pal(30, 70, 25); }
uint8_t panel() { return pal(70, 45, 30); }
uint8_t panel_edge() { return pal(40, 25, 15); }
uint8_t roof_colour(int k) {
    static const Rgb roofs[5] = {{220, 40, 30}, {230, 120, 20}, {50, 90, 230}, {200, 40, 170}, {240, 200, 40}};
    return nearest(roofs[k]);
}

void panel_box(Image& im, const LayoutRect& r) {
    // The left column's panels end at the map's first line.
    int edge_right = r.right <= kGridLeft ? kGridLeft : r.right + 2;
    fill_rect(im, r.left - 2, r.top - 2, edge_right, r.bottom + 2, panel_edge());
    fill_rect(im, r.left, r.top, r.right, r.bottom, panel());
}

// ------------------------------------------------------------ the board
Image board() {
    Image im(640, 480, panel());
    speckle(im, 0, 0, 640, 480, {panel_edge()}, 20, 0x11FE);
    // The land and its squares.
    const int right = kGridLeft + kCellWidth * 20, bottom = kGridTop + kCellHeight * 15;
    fill_rect(im, kGridLeft, kGridTop, right + 1, bottom + 1, grass());
    speckle(im, kGridLeft, kGridTop, right, bottom, {grass_dark()}, 40, 0x6A55);
    for (int c = 0; c <= 20; ++c) line(im, kGridLeft + kCellWidth * c, kGridTop, kGridLeft + kCellWidth * c, bottom, grid_line());
    for (int r = 0; r <= 15; ++r) line(im, kGridLeft, kGridTop + kCellHeight * r, right, kGridTop + kCellHeight * r, grid_line());
    // The new-game strip.
    const LayoutRect& ng = kNewGameStrip;
    fill_rect(im, ng.left, ng.top, ng.right, ng.bottom, C::Face());
    frame_rect(im, ng.left, ng.top, ng.right, ng.bottom, C::Outline());
    draw_text_centered(im, ng.left, ng.top, ng.right, ng.bottom, "Click Here For A New Game", Font{12, true}, C::Text());
    draw_text_centered(im, 400, 2, 636, 24, "Life", Font{20, true}, C::Yellow, 1, C::Black);
    // Plain panels under the status texts (the window writes on them).
    for (const LayoutRect* r : {&kVillagesAliveText, &kScoreText}) panel_box(im, *r);
    panel_box(im, {kYearsText.left, kYearsText.top, kYearsLabel2.right, kYearsLabel2.bottom});
    panel_box(im, {kVillagesLeftText.left, kVillagesLeftText.top, kVillagesLeftLabel.right, kVillagesLeftLabel.bottom});
    // The Evolve button's place.
    const LayoutRect& ev = kEvolveButton;
    fill_rect(im, ev.left - 2, ev.top - 2, ev.right + 2, ev.bottom + 2, panel_edge());
    // Hints for a new player, clear of every text and picture.
    draw_text_centered(im, 0, 464, 640, 480,
                       "Click squares to found villages (click again to take one back), then press Evolve",
                       Font{12, true}, C::Cream);
    return im;
}

// ------------------------------------------------------------ pictures
// A village: a house with a bright roof and a small hut beside it on a
// patch of trodden earth; white around it lets the grass show.
Image village(int k) {
    Image im(kCellWidth, kCellHeight, C::White);
    fill_ellipse(im, 1, 15, 27, 26, pal(160, 125, 75));
    const uint8_t wall = pal(240, 220, 170), roof = roof_colour(k);
    auto house = [&](int x, int y, int w, int h, int rise) {
        fill_rect(im, x, y, x + w, y + h, wall);
        frame_rect(im, x, y, x + w, y + h, C::Black);
        fill_polygon(im, {{x - 2, y}, {x + w / 2, y - rise}, {x + w + 1, y}}, roof);
        line(im, x - 2, y, x + w / 2, y - rise, C::Black);
        line(im, x + w / 2, y - rise, x + w + 1, y, C::Black);
        fill_rect(im, x + w / 2 - 1, y + h - 5, x + w / 2 + 2, y + h, C::Black);
    };
    house(4, 11, 13, 11, 8 + k % 2);
    house(19, 16, 7, 7, 5);
    if (k % 2 == 0) fill_rect(im, 6, 14, 9, 17, C::Yellow);  // a lit window
    return im;
}

// The calendar: a wooden board with two rings; the month pages sit on it.
Image calendar() {
    Image im(kCalendarWidth, kCalendarHeight, C::White);
    fill_rect(im, 0, 0, kCalendarWidth, kCalendarHeight, C::WoodDark());
    fill_rect(im, 1, 1, kCalendarWidth - 1, kCalendarHeight - 1, C::Cream);
    return im;
}

const std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                             "jul", "aug", "sep", "oct", "nov", "dec"};
const std::array<const char*, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// One month's page: its name on a red band and a small grid of days.
Image month_page(int m) {
    Image im(kMonthWidth, kMonthHeight, C::Cream);
    fill_rect(im, 0, 0, kMonthWidth, 22, C::DarkRed);
    for (int x : {10, 30}) fill_ellipse(im, x - 3, 2, x + 3, 8, C::MidGrey);
    draw_text_centered(im, 0, 8, kMonthWidth, 22, kMonthNames[size_t(m)], Font{12, true}, C::Yellow);
    // A season picture: snow, blossom, sun or leaves.
    uint8_t season = m < 2 || m == 11 ? C::LightGrey : m < 5 ? pal(230, 140, 180) : m < 8 ? C::Yellow : pal(200, 110, 30);
    fill_ellipse(im, 11, 28, 31, 48, season);
    frame_ellipse(im, 11, 28, 31, 48, C::DarkGrey);
    // The days: seven columns.
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int d = 0; d < kDays[m]; ++d) {
        int col = (d + m * 3) % 7, row = (d + m * 3) / 7;
        int x = 3 + col * 5 + 1, y = 56 + row * 9;
        fill_rect(im, x, y, x + 3, y + 3, d % 7 == 6 - (m * 3) % 7 ? C::DarkRed : C::DarkGrey);
    }
    frame_rect(im, 0, 0, kMonthWidth, kMonthHeight, C::DarkGrey);
    return im;
}

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;
Bytes w16(Wave w) { return wav(w, kRate, 16); }

void sounds(Tree& t) {
    const std::string s = kDir + "/sound/";
    t.put(Root::Disc, s + "rllf.wav", w16(synth::babble(kRate, 4.0, 150, 0x11F, 0.7f)));
    // The year's end: a soft double chime.
    t.put(Root::Disc, s + "sound178.wav", w16(synth::melody(kRate, {76, 83}, 0.12, 0.4f, true)));
    // Nothing left: a falling phrase; then the game-over fanfare.
    t.put(Root::Disc, s + "sound259.wav", w16(synth::melody(kRate, {67, 64, 60, 55}, 0.22, 0.5f)));
    t.put(Root::Disc, s + "sound283.wav", w16(synth::melody(kRate, {60, 64, 67, 72, 0, 72}, 0.16, 0.5f, true)));
    t.put(Root::Disc, s + "sorry.wav", w16(synth::buzz(kRate, 0.25, 120, 0.5f)));
    {
        Wave w = synth::tone(kRate, 0.12, 520, 780, 0.5f, 0.005, 0.05, 3);
        synth::mix(w, synth::noise(kRate, 0.1, 0.4f, 0.8, 40, 0xC01), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "colony.wav", w16(w));
    }
    // The tune loops from 1.5 s to 31 s: it runs a little longer.
    t.put(Root::Disc, s + "life.mid", smf(synth::compose("life.mid", 34.0, 100, 0, 32)));
}

void run(Tree& t, const Context&) {
    // One ART folder (the shared dialog pictures go there too); the game
    // names it in either case.
    const std::string a = kDir + "/ART/";
    t.put_bmp(Root::Disc, a + "backgrnd.BMP", board());
    t.put_bmp(Root::Disc, a + "SCROLBTN.BMP", options_button(false));
    t.put_bmp(Root::Disc, a + "CALENDAR.BMP", calendar());
    for (int m = 0; m < 12; ++m) t.put_bmp(Root::Disc, a + kMonths[size_t(m)] + ".BMP", month_page(m));
    for (int k = 0; k < 5; ++k) t.put_bmp(Root::Disc, a + "Colony" + std::to_string(k + 1) + ".BMP", village(k));
    sounds(t);
    t.put(Root::Disc, kDir + "/life.txt", t.source("games/life/data/life.txt"));
}

const RecipeAdder add({"life", 50, {{Root::Disc, kDir}}, {"tkflife"}, run});

}  // namespace

// Files of the archery game: the field with the archer's column and the
// places of the four hay bales, the sprite strips the library embeds (enemy
// and player archers, their falls, shots, burning straw, the life icon, the
// bale), the effects it plays from memory, the sounds of a cleared wave, a
// lost life and the end, the tune and the rules text with its narration.
#include <algorithm>
#include <cmath>
#include <string>

#include "../flmrlayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
using namespace flmr;

const std::string kDir = game_dir("flmr");
const std::string kRes = "tkfflmr/";

uint8_t moor() { return pal(96, 140, 64); }
uint8_t moor_dark() { return pal(64, 104, 48); }
uint8_t path() { return pal(170, 140, 96); }
uint8_t path_dark() { return pal(130, 100, 70); }
uint8_t straw() { return pal(230, 200, 90); }
uint8_t straw_dark() { return pal(180, 140, 50); }
uint8_t skin() { return pal(240, 200, 160); }
uint8_t enemy_coat() { return pal(170, 30, 30); }
uint8_t player_coat() { return pal(30, 130, 40); }

// ------------------------------------------------------------ the field
Image field() {
    Image im(kFieldWidth, kFieldHeight, moor());
    speckle(im, 0, 24, kFieldWidth, kFieldHeight, {moor_dark(), pal(120, 160, 80)}, 60, 0xF1E1D);
    // The top row: the new-game strip at its left, plain wood under the
    // plaque and the name at the right.
    fill_rect(im, 0, 0, kFieldWidth, 24, C::WoodDark());
    const LayoutRect& ng = kNewGameStrip;
    new_game_strip(im, ng.left, ng.top, ng.right, ng.bottom);
    draw_text_centered(im, 400, 2, 636, 22, "Fletchmoor", Font{16, true}, C::Yellow, 1, C::Black);
    // The archer's column: a trodden path along the left edge.
    fill_rect(im, 14, 24, kArcherStart.x + kArcherStrip.cel_w + 8, kArcherBottom, path());
    speckle(im, 14, 24, kArcherStart.x + kArcherStrip.cel_w + 8, kArcherBottom, {path_dark()}, 80, 0x9A7);
    line(im, kArcherStart.x + kArcherStrip.cel_w + 8, 24, kArcherStart.x + kArcherStrip.cel_w + 8, kArcherBottom,
         path_dark(), 2);
    // Where the bales stand: a dark patch of flattened grass under each.
    for (int b = 0; b < kBales; ++b) {
        LayoutRect r = BaleRect(b);
        fill_ellipse(im, r.left - 6, r.bottom - 10, r.right + 6, r.bottom + 6, moor_dark());
    }
    // The moor's far edge where the enemy comes from.
    for (int y = 40; y < 460; y += 38)
        fill_ellipse(im, 612, y, 638, y + 22, moor_dark());
    // The bottom line tells a new player what to do.
    fill_rect(im, 90, kArcherBottom, kFieldWidth, kFieldHeight, moor_dark());
    draw_text_centered(im, 90, kArcherBottom + 1, kFieldWidth, kFieldHeight - 1,
                       "Up/Down or the mouse (right button) to move - Space or a click to shoot!", Font{12, true},
                       C::Cream, 1, C::Black);
    return im;
}

// ------------------------------------------------------------ figures
// An archer in a cel whose top left corner is x0: head, coat, legs and the
// bow held out to the facing side; `draw` 0..3 pulls the string further
// back (the animation of a walking, aiming archer).
void archer(Image& im, int x0, int w, int h, uint8_t coat, bool faceRight, int draw) {
    const int cx = x0 + w / 2;
    const int dir = faceRight ? 1 : -1;
    // Legs, striding by the cel.
    const int stride = (draw % 2) ? 4 : 1;
    line(im, cx - 2, h - 16, cx - 2 - stride, h - 2, C::WoodDark(), 3);
    line(im, cx + 2, h - 16, cx + 2 + stride, h - 2, C::WoodDark(), 3);
    // Coat and belt, the hood and face.
    fill_polygon(im, {{cx - 8, 14}, {cx + 8, 14}, {cx + 10, h - 14}, {cx - 10, h - 14}}, coat);
    fill_rect(im, cx - 9, h / 2 + 2, cx + 10, h / 2 + 5, C::WoodDark());
    fill_ellipse(im, cx - 7, 1, cx + 8, 16, coat);
    fill_ellipse(im, cx - 4 + dir * 2, 4, cx + 5 + dir * 2, 14, skin());
    im.set(cx + dir * 4, 8, C::Black);
    // The bow: an arc in front, the string pulled back by `draw`.
    const int bx = cx + dir * (w / 2 - 5);
    const int top = 8, bottom = h - 18, mid = (top + bottom) / 2;
    line(im, bx - dir * 6, top, bx, mid - 8, C::Wood(), 2);
    line(im, bx, mid - 8, bx, mid + 8, C::Wood(), 2);
    line(im, bx, mid + 8, bx - dir * 6, bottom, C::Wood(), 2);
    const int pull = bx - dir * (6 + 3 * draw);
    line(im, bx - dir * 6, top, pull, mid, C::Cream);
    line(im, pull, mid, bx - dir * 6, bottom, C::Cream);
    // The arm holding the bow, and the one drawing the string.
    line(im, cx + dir * 4, 20, bx, mid, coat, 3);
    line(im, cx, 22, pull, mid, coat, 3);
}

Image archers(const SpriteStrip& s, uint8_t coat, bool faceRight) {
    Image im(s.cel_w * s.cels, s.cel_h, C::White);
    for (int c = 0; c < s.cels; ++c) archer(im, c * s.cel_w, s.cel_w, s.cel_h, coat, faceRight, c);
    return im;
}

// A fall in six cels: the archer topples and lies still, a star of the hit
// over it in the first cels.
Image falls(const SpriteStrip& s, uint8_t coat, bool faceRight) {
    Image im(s.cel_w * s.cels, s.cel_h, C::White);
    for (int c = 0; c < s.cels; ++c) {
        Image cel(s.cel_w, s.cel_h, C::White);
        const int x0 = 0, h = s.cel_h, w = s.cel_w;
        const int lie = std::min(c, 4);  // 0 upright .. 4 flat
        const int top = 4 + lie * (h - 16) / 4;
        // The body as a slanted coat that sinks lower cel by cel.
        const int dx = (faceRight ? -1 : 1) * lie * 5;
        fill_polygon(cel, {{x0 + w / 2 - 8 + dx, top}, {x0 + w / 2 + 8 + dx, top}, {x0 + w / 2 + 10, h - 4},
                           {x0 + w / 2 - 10, h - 4}},
                     coat);
        fill_ellipse(cel, x0 + w / 2 - 6 + dx * 2, top - 8 + lie, x0 + w / 2 + 6 + dx * 2, top + 4 + lie, skin());
        // The dropped bow.
        line(cel, x0 + 4, h - 3, x0 + w - 4, h - 6, C::Wood(), 2);
        if (c < 3) star(cel, w / 2, 14 + c * 4, 8 - c * 2, C::Yellow);
        im.blit(cel, c * w, 0);
    }
    return im;
}

// A shot 29 x 9 in three cels: the shaft, its head on the flying side and
// its feathers behind, the feathers fluttering by the cel. Arrows fly to the
// right, bolts to the left (short and dark, red vanes).
Image shots(bool arrow) {
    const SpriteStrip& s = kShotStrip;
    Image im(s.cel_w * s.cels, s.cel_h, C::White);
    for (int c = 0; c < s.cels; ++c) {
        const int x0 = c * s.cel_w, mid = s.cel_h / 2;
        const uint8_t shaft = arrow ? C::WoodLight() : C::DarkGrey;
        const uint8_t vane = arrow ? C::Cream : C::Red;
        line(im, x0 + 3, mid, x0 + s.cel_w - 4, mid, shaft, 2);
        const int tip = arrow ? x0 + s.cel_w - 1 : x0;
        const int back = arrow ? x0 + s.cel_w - 7 : x0 + 6;
        fill_polygon(im, {{tip, mid}, {back, mid - 4}, {back, mid + 4}}, arrow ? C::MidGrey : C::Black);
        const int tail = arrow ? x0 + 1 : x0 + s.cel_w - 8;
        const int flap = c;  // 0..2
        fill_polygon(im, {{tail, mid - 3 - flap % 2}, {tail + 7, mid}, {tail, mid}}, vane);
        fill_polygon(im, {{tail, mid + 3 + flap / 2}, {tail + 7, mid}, {tail, mid}}, vane);
    }
    return im;
}

// Burning straw: a flame on one cell, three flickers.
Image burn() {
    const SpriteStrip& s = kBurnStrip;
    Image im(s.cel_w * s.cels, s.cel_h, C::White);
    for (int c = 0; c < s.cels; ++c) {
        const int x0 = c * s.cel_w;
        fill_rect(im, x0, s.cel_h - 2, x0 + s.cel_w, s.cel_h, C::Red);
        fill_polygon(im, {{x0 + 1, s.cel_h - 1}, {x0 + 3 + c % 2, 0}, {x0 + 7, s.cel_h - 1}}, C::Red);
        fill_polygon(im, {{x0 + 2, s.cel_h - 1}, {x0 + 4, 2 + c / 2}, {x0 + 6, s.cel_h - 1}}, C::Yellow);
    }
    return im;
}

// The life icon: a small green-hooded archer's head.
Image life_icon() {
    Image im(kLifeIcon.cel_w, kLifeIcon.cel_h, C::White);
    fill_ellipse(im, 0, 0, 15, 15, player_coat());
    fill_ellipse(im, 3, 4, 12, 14, skin());
    im.set(5, 8, C::Black);
    im.set(9, 8, C::Black);
    line(im, 6, 11, 9, 11, C::DarkRed);
    return im;
}

// The bale: straw on the 8 x 6 cell grid (each cell a tuft with a dark
// edge, so a lost cell shows as a hole), the bale's twine across it.
Image bale() {
    Image im(kBaleImage.cel_w, kBaleImage.cel_h, C::White);
    for (int c = 0; c < kStrawCells; ++c) {
        LayoutPoint p = StrawCell(0, c);
        const int x = p.x - BalePos(0).x, y = p.y - BalePos(0).y;
        fill_rect(im, x, y, x + kCellW, y + kCellH, straw());
        line(im, x, y + kCellH - 1, x + kCellW - 1, y + kCellH - 1, straw_dark());
        line(im, x + 2 + (c % 3), y + 1, x + 4 + (c % 3), y + 3, straw_dark());
    }
    for (int y : {14, 44}) fill_rect(im, 0, y, kBaleImage.cel_w, y + 2, C::WoodDark());
    frame_rect(im, 0, 0, kBaleImage.cel_w, kBaleImage.cel_h, straw_dark());
    return im;
}

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::Wave;

Wave twang(double f, double secs, uint64_t seed) {
    Wave w = synth::tone(kRate, secs, f * 1.5, f, 0.6f, 0.002, secs * 0.7, 5);
    synth::mix(w, synth::noise(kRate, secs * 0.6, 0.4f, 0.3, 12, seed), 0);
    synth::normalise(w, 0.8f);
    return w;
}

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    // The rules' narration and the tune (looped from 6.4 s to 37.68 s: it
    // runs a little longer).
    t.put(Root::Disc, s + "FLMR.WAV", synth::w16(synth::speech(4.0, 140, 0xF1A)));
    t.put(Root::Disc, s + "FLMR.MID", smf(synth::compose("flmr.mid", 40.0, 120, 72, 33)));
    t.put(Root::Disc, s + "WINWAVE.WAV", synth::w16(synth::melody(kRate, {67, 72, 76, 79, 0, 76, 79}, 0.16, 0.6f)));
    {
        Wave w = synth::tone(kRate, 1.0, 330, 110, 0.6f, 0.01, 0.3, 4);
        synth::mix(w, synth::noise(kRate, 0.3, 0.4f, 0.6, 6, 0xDEA7), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "DEATH.WAV", synth::w16(w));
    }
    t.put(Root::Disc, s + "GAMEOVER.WAV", synth::w16(synth::melody(kRate, {67, 66, 65, 64, 0, 60}, 0.3, 0.6f)));

    // The effects the library plays from its own resources.
    t.put(Root::ResArt, kRes + "arrow.wav", synth::w16(twang(420, 0.25, 0xA770)));
    t.put(Root::ResArt, kRes + "bolt.wav", synth::w16(twang(200, 0.3, 0xB017)));
    {
        Wave w = synth::tone(kRate, 0.5, 260, 120, 0.6f, 0.01, 0.2, 3);
        synth::mix(w, synth::babble(kRate, 0.5, 130, 0xBAD, 0.4f), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::ResArt, kRes + "baddie.wav", synth::w16(w));
    }
    t.put(Root::ResArt, kRes + "burnhay.wav", synth::w16(synth::noise(kRate, 0.5, 0.7f, 0.2, 5, 0xB0A7)));
    t.put(Root::ResArt, kRes + "newlife.wav", synth::w16(synth::melody(kRate, {72, 76, 79, 84}, 0.1, 0.5f, true)));
}

void run(Tree& t, const Context&) {
    t.put_bmp(Root::Disc, kDir + "/ART/FIELD.BMP", field());
    t.put(Root::Disc, kDir + "/flmr.txt", t.source("games/flmr/data/flmr.txt"));
    t.put_bmp(Root::ResArt, kRes + "107.bmp", archers(kEnemyStrip, enemy_coat(), false));
    t.put_bmp(Root::ResArt, kRes + "114.bmp", falls(kEnemyDeathStrip, enemy_coat(), false));
    t.put_bmp(Root::ResArt, kRes + "110.bmp", archers(kArcherStrip, player_coat(), true));
    t.put_bmp(Root::ResArt, kRes + "115.bmp", falls(kArcherDeathStrip, player_coat(), true));
    t.put_bmp(Root::ResArt, kRes + "113.bmp", burn());
    t.put_bmp(Root::ResArt, kRes + "111.bmp", shots(false));
    t.put_bmp(Root::ResArt, kRes + "112.bmp", shots(true));
    t.put_bmp(Root::ResArt, kRes + "116.bmp", life_icon());
    t.put_bmp(Root::ResArt, kRes + "103.bmp", bale());
    t.put_bmp(Root::ResArt, kRes + "460.bmp", options_button(false));
    sounds(t);
}

const RecipeAdder add({"flmr", 50, {{Root::Disc, kDir}}, {"tkfflmr"}, run});

}  // namespace

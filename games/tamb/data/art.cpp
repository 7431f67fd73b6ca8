// Files of the musical memory game: the stage with its six places, the
// musicians at rest and playing, the ribbon, the held notes, the scenery
// sounds and the rules text with its narration.
#include <cmath>
#include <string>

#include "../tamblayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

const std::string kDir = game_dir("tamb");

uint8_t curtain() { return pal(130, 20, 30); }
uint8_t curtain_dark() { return pal(80, 10, 20); }
uint8_t boards() { return pal(150, 100, 50); }
uint8_t boards_dark() { return pal(110, 70, 35); }
uint8_t spot() { return pal(240, 220, 150); }
uint8_t skin() { return pal(235, 190, 150); }
uint8_t gold() { return pal(220, 180, 40); }

// Each musician's coat, so the six are told apart at a glance.
uint8_t coat(int k) {
    static const Rgb kCoats[tamb::kMusicians] = {{40, 60, 160}, {30, 120, 60}, {160, 60, 20},
                                                 {110, 40, 130}, {20, 120, 140}, {90, 90, 90}};
    return pal(kCoats[k].r, kCoats[k].g, kCoats[k].b);
}

// An empty place: a lit patch of floor and a stool.
void place(Image& im, int l, int t, int w, int h) {
    fill_ellipse(im, l + 2, t + h - 20, l + w - 2, t + h - 2, spot());
    int cx = l + w / 2;
    fill_rect(im, cx - 12, t + h - 42, cx + 12, t + h - 36, C::WoodDark());
    fill_rect(im, cx - 10, t + h - 36, cx - 7, t + h - 10, C::WoodDark());
    fill_rect(im, cx + 7, t + h - 36, cx + 10, t + h - 10, C::WoodDark());
}

// Musician k seated in the box (l, t, w, h); `phase` (0..1) moves the
// playing hand and the instrument, `playing` adds the rising notes.
void musician(Image& im, int k, int l, int t, int w, int h, double phase, bool playing) {
    int cx = l + w / 2 + (playing ? int(2 * std::sin(phase * 6.283)) : 0);
    int top = t + 8;
    int bob = playing ? int(2 * std::sin(phase * 12.566)) : 0;
    // Body on the stool.
    fill_rect(im, cx - 11, top + 22 + bob, cx + 11, t + h - 36, coat(k));
    fill_rect(im, cx - 11, t + h - 38, cx + 14, t + h - 30, coat(k));
    fill_rect(im, cx + 8, t + h - 30, cx + 13, t + h - 8, C::Black);
    fill_ellipse(im, cx - 9, top + 2 + bob, cx + 9, top + 22 + bob, skin());
    fill_rect(im, cx - 9, top + bob, cx + 9, top + 6 + bob, C::Black);  // hair
    im.set(cx - 4, top + 11 + bob, C::Black);
    im.set(cx + 4, top + 11 + bob, C::Black);
    const int hand = playing ? int(6 * std::sin(phase * 12.566)) : 0;
    const int mid = top + 40;
    switch (k) {
    case 0:  // violin under the chin, the bow across
        fill_ellipse(im, cx - 20, mid - 14, cx - 2, mid - 2, C::WoodDark());
        line(im, cx - 24 + hand, mid - 22, cx + 10 + hand, mid + 4, C::Cream, 2);
        break;
    case 1:  // cello between the knees
        fill_ellipse(im, cx - 14, mid, cx + 14, t + h - 14, C::WoodDark());
        line(im, cx, mid - 26, cx, mid, C::Black, 2);
        line(im, cx - 22 + hand, mid + 16, cx + 18 + hand, mid + 22, C::Cream, 2);
        break;
    case 2:  // a drum and two sticks
        fill_ellipse(im, cx - 26, mid + 8, cx + 26, mid + 22, C::LightGrey);
        fill_rect(im, cx - 26, mid + 15, cx + 26, mid + 36, C::Red);
        frame_rect(im, cx - 26, mid + 15, cx + 26, mid + 36, C::Black);
        line(im, cx - 12, mid - 6 - hand, cx - 4, mid + 12, C::WoodDark(), 2);
        line(im, cx + 12, mid - 6 + hand, cx + 4, mid + 12, C::WoodDark(), 2);
        break;
    case 3:  // a golden saxophone
        line(im, cx - 2, mid - 14, cx + 4, mid + 20, gold(), 5);
        fill_ellipse(im, cx - 4 + hand / 2, mid + 14, cx + 18 + hand / 2, mid + 30, gold());
        break;
    case 4:  // a harp beside the player
        fill_polygon(im, {{cx - 26, t + h - 12}, {cx - 26, top + 4}, {cx - 4, t + h - 12}}, gold());
        for (int s = 0; s < 5; ++s) line(im, cx - 22 + s * 3, top + 14 + s * 10, cx - 22 + s * 3, t + h - 14, C::Cream);
        line(im, cx - 12, mid + hand, cx - 4, mid + 4, skin(), 3);
        break;
    default:  // a black clarinet held down in front
        line(im, cx, top + 20, cx + 8 + hand / 2, mid + 40, C::Black, 4);
        fill_ellipse(im, cx + 3 + hand / 2, mid + 36, cx + 14 + hand / 2, mid + 46, C::Black);
        break;
    }
    if (playing) {
        // Notes float up from the instrument while it plays.
        for (int n = 0; n < 2; ++n) {
            double f = std::fmod(phase + n * 0.5, 1.0);
            int nx = l + w - 10 - n * 8, ny = top + 30 - int(f * 30);
            fill_ellipse(im, nx - 3, ny, nx + 3, ny + 5, C::Yellow);
            line(im, nx + 2, ny + 2, nx + 2, ny - 10, C::Yellow, 1);
        }
    }
}

Image stage() {
    Image im(640, 480, curtain());
    // Curtains with folds.
    for (int x = 0; x < 640; x += 24) fill_rect(im, x, 22, x + 8, 200, curtain_dark());
    gradient_rect(im, 0, 0, 640, 22, {60, 10, 20}, {90, 15, 25}, 0x7A3);
    new_game_strip(im, tamb::kNewGameSpot.left, tamb::kNewGameSpot.top, tamb::kNewGameSpot.right, tamb::kNewGameSpot.bottom);
    // The stage's timber wings, left and right.
    for (const LayoutRect& r : {tamb::kTimberLeft, tamb::kTimberRight}) {
        fill_rect(im, r.left, r.top, r.right, r.bottom, boards());
        for (int y = r.top; y < r.bottom; y += 14) line(im, r.left, y, r.right - 1, y, boards_dark());
        frame_rect(im, r.left, r.top, r.right, r.bottom, boards_dark(), 2);
    }
    // The boards of the stage.
    fill_rect(im, 0, 176, 640, 380, boards());
    for (int y = 190; y < 380; y += 16) line(im, 0, y, 639, y, boards_dark());
    fill_rect(im, 0, 380, 640, 396, boards_dark());
    // The sign with the series number, on a post.
    const LayoutRect& s = tamb::kSign;
    fill_rect(im, s.CenterX() - 2, s.bottom, s.CenterX() + 2, 380, C::WoodDark());
    fill_rect(im, s.left, s.top, s.right, s.bottom, C::Cream);
    frame_rect(im, s.left, s.top, s.right, s.bottom, C::WoodDark(), 2);
    // The player's seat: a row of red seats in front of the stage.
    fill_rect(im, 0, 396, 640, 480, pal(30, 20, 20));
    const LayoutRect& m = tamb::kMySeat;
    for (int x = m.left + 4; x + 40 <= m.right; x += 50) {
        fill_ellipse(im, x, m.top + 4, x + 40, m.top + 30, curtain());
        fill_rect(im, x + 2, m.top + 20, x + 38, m.bottom - 4, curtain_dark());
    }
    draw_text_centered(im, 20, 446, 620, 468, "Click the stage to start the band, then click the musicians in the order they played",
                       Font{14, true}, C::Cream);
    for (int k = 0; k < tamb::kMusicians; ++k) {
        const LayoutRect& r = tamb::kMusicianRect[k];
        place(im, r.left, r.top, tamb::kMusicianSize[k].x, tamb::kMusicianSize[k].y);
    }
    return im;
}

Image rest(const Image& bg, int k) {
    const LayoutRect& r = tamb::kMusicianRect[k];
    const LayoutPoint sz = tamb::kMusicianSize[k];
    Image im = bg.crop(r.left, r.top, sz.x, sz.y);
    musician(im, k, 0, 0, sz.x, sz.y, 0, false);
    return im;
}

Image empty_place(const Image& bg, int k) {
    const LayoutRect& r = tamb::kMusicianRect[k];
    return bg.crop(r.left, r.top, tamb::kMusicianSize[k].x, tamb::kMusicianSize[k].y);
}

// The playing strip: cels side by side, each the place and its paint offset
// around it, lit by a spotlight so the player sees who plays.
Image strip(const Image& bg, int k) {
    const LayoutRect& r = tamb::kMusicianRect[k];
    const LayoutPoint sz = tamb::kMusicianSize[k], off = tamb::kMusicianOffset[k];
    const int cw = sz.x + 2 * off.x, ch = sz.y + off.y, cels = tamb::kMusicianCels[k];
    Image out(cw * cels, ch);
    for (int c = 0; c < cels; ++c) {
        Image cel = bg.crop(r.left - off.x, r.top - off.y, cw, ch);
        fill_ellipse(cel, 0, ch - 24, cw, ch, C::Yellow);
        musician(cel, k, off.x, off.y, sz.x, sz.y, double(c) / cels, true);
        frame_rect(cel, 0, 0, cw, ch, C::Yellow, 2);
        out.blit(cel, c * cw, 0);
    }
    return out;
}

Image ribbon() {
    Image im(40, 56, C::White);  // white is transparent
    fill_polygon(im, {{8, 24}, {2, 55}, {12, 48}, {18, 55}, {16, 24}}, C::Blue);
    fill_polygon(im, {{24, 24}, {22, 55}, {28, 48}, {38, 55}, {32, 24}}, C::Blue);
    fill_ellipse(im, 4, 0, 36, 32, gold());
    frame_ellipse(im, 4, 0, 36, 32, C::DarkYellow, 2);
    star(im, 20, 16, 10, C::Red);
    return im;
}

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::w16;
using synth::Wave;

// One held note that loops: at least 1.3 s, so the longest note of the
// slowest tempo is heard whole.
Bytes held_note(int program, int key) {
    MidiSong song;
    song.programs = {{0, program}};
    song.notes = {{0, 480 * 3, 0, key, 100}};  // three beats at 120 a minute: 1.5 s
    song.end_ticks = 480 * 3;
    return smf(song);
}

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    // Violin, cello, timpani, alto sax, harp, clarinet.
    t.put(Root::Disc, s + "viol2.mid", held_note(40, 76));
    t.put(Root::Disc, s + "cello2.mid", held_note(42, 48));
    t.put(Root::Disc, s + "DRUM2.MID", held_note(47, 45));
    t.put(Root::Disc, s + "sax2.mid", held_note(65, 67));
    t.put(Root::Disc, s + "harp2.mid", held_note(46, 72));
    t.put(Root::Disc, s + "clar2.mid", held_note(71, 62));
    t.put(Root::Disc, s + "TAMBREL.WAV", w16(synth::speech(3.6, 150, 0x7A4B)));
    {
        Wave w = synth::noise(kRate, 0.3, 0.9f, 0.85, 16, 0x71B);
        synth::mix(w, synth::tone(kRate, 0.25, 120, 80, 0.5f, 0.002, 0.15, 2), 0);
        synth::normalise(w, 0.85f);
        t.put(Root::Disc, s + "TIMBER.WAV", w16(w));
    }
    for (int n = 1; n <= 5; ++n)
        t.put(Root::Disc, s + "SIGN" + std::to_string(n) + ".WAV", w16(synth::speech(0.7 + 0.1 * n, 130 + 20 * n, 0x5160 + uint64_t(n))));
    t.put(Root::Disc, s + "MYSEAT.WAV", w16(synth::speech(1.0, 110, 0x5EA7)));
    t.put(Root::Disc, s + "FANFARE1.WAV", w16(synth::melody(kRate, {67, 72, 76, 79, 0, 76, 79, 84}, 0.18, 0.5f, true)));
    t.put(Root::Disc, s + "SOSORRY.WAV", w16(synth::speech(1.3, 120, 0x5055)));
    {
        Wave w;
        for (int k = 0; k < 4; ++k) synth::mix(w, synth::buzz(kRate, 0.15, 880, 0.4f), size_t(k * 0.25 * kRate));
        t.put(Root::Disc, s + "ALARM.WAV", w16(w));
    }
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    const Image bg = stage();
    t.put_bmp(Root::Disc, a + "TAMBEMPT.BMP", bg);
    t.put_bmp(Root::Disc, a + "RIBBON.BMP", ribbon());
    const char* const strips[tamb::kMusicians] = {"violin2.bmp", "cello2.bmp", "drums2.bmp",
                                                  "sax2.bmp",    "harp2.bmp",  "clari2.bmp"};
    for (int k = 0; k < tamb::kMusicians; ++k) {
        t.put_bmp(Root::Disc, a + strips[k], strip(bg, k));
        t.put_bmp(Root::ResArt, "tkftamb/" + std::to_string(100 + 2 * k) + ".bmp", rest(bg, k));
        t.put_bmp(Root::ResArt, "tkftamb/" + std::to_string(101 + 2 * k) + ".bmp", empty_place(bg, k));
    }
    sounds(t);
    t.put(Root::Disc, kDir + "/TAMBREL.TXT", t.source("games/tamb/data/TAMBREL.TXT"));
}

// The options plaque (bitmaps 461, 462), the dialog scroll and the paging
// cursors come with the shared library's recipe.
const RecipeAdder add({"tamb", 50, {{Root::Disc, kDir}}, {"tkftamb"}, run});

}  // namespace

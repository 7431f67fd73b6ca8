// Files of the picture-parts puzzle: the background around the puzzle, the
// list of pictures and the pictures themselves, the clock panel, the sounds,
// the music and the rules text with its narration.
#include <cmath>
#include <string>
#include <vector>

#include "../frgmlayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

// Draws and synthesises the puzzle's data and puts it into the output tree. The run function does
// the work: it stores the background, draws each entry of kPictures, builds the list from the same
// entries, then adds the sounds, the rules text and the two clock panels. The background and
// panels take their places from the layout rectangles that the game window also uses, so both move
// together. The registration at the end reads kDir during static initialisation, so kDir has to
// stay defined above it.
const std::string kDir = game_dir("fragmory");

// ------------------------------------------------------------ the background
Image background() {
    Image im(640, 480, C::Black);
    // Shapes are painted back to front, so the gradient must come before everything else.
    gradient_rect(im, 0, 0, 640, 480, {40, 30, 70}, {20, 15, 40}, 0xF7A);
    // The puzzle's place, with a bevel around where the frame goes.
    const LayoutRect& fr = frgm::kFrameRect;
    // In a framed game CoverPuzzle fills kFrameRect; the bevel starts three pixels outside it, so
    // that fill does not reach the bevel's outer edge.
    frame_rect(im, fr.left - 3, fr.top - 3, fr.right + 3, fr.bottom + 3, C::WoodLight(), 3);
    fill_rect(im, fr.left, fr.top, fr.right, fr.bottom, C::Black);
    const LayoutRect& pz = frgm::kPuzzleRect;
    // This name shows while m_bShown is false, because OnPaint then draws the background without
    // the puzzle over it.
    draw_text_centered(im, pz.left, pz.top, pz.right, pz.bottom, "Fragmory", Font{40, true}, C::DarkGrey);
    // The top bar: the new-game strip, the plain place under the plaque, the
    // clock panel.
    fill_rect(im, 0, 0, 640, 23, C::WoodDark());
    // Starts one row above the bar's lower limit of 23, so it has to be drawn after the bar.
    fill_rect(im, 0, 22, 640, 24, C::Black);
    const LayoutRect& ng = frgm::kNewGameStrip;
    // The spot is small: a plaque of its own with a short label.
    fill_rect(im, ng.left - 2, ng.top - 3, ng.right + 2, ng.bottom + 3, C::Wood());
    frame_rect(im, ng.left - 2, ng.top - 3, ng.right + 2, ng.bottom + 3, C::WoodLight());
    draw_text_centered(im, ng.left, ng.top - 2, ng.right, ng.bottom + 2, "New Game", Font{12, true}, C::Cream);
    const LayoutRect& ob = frgm::kOptionsButton;
    fill_rect(im, ob.left, ob.top, ob.right + 1, ob.bottom + 1, C::WoodDark());
    const LayoutRect& ck = frgm::kClockRect;
    // DrawPanel puts its bitmap at the corner of kClockRect and clock_panel makes it the same
    // size, so a black rim two pixels wide stays visible around it.
    fill_rect(im, ck.left - 2, ck.top - 2, ck.right + 2, ck.bottom + 2, C::Black);
    draw_text_centered(im, 580, 3, 640, 21, "Fragmory", Font{12, true}, 245);
    draw_text_centered(im, 0, 464, 640, 480, "Drag over parts, let go, carry the block and click where it belongs",
                       Font{11, true}, C::Cream);
    return im;
}

// The clock panel: blank under the running clock, and the game's name in its
// place while the puzzle is hidden.
Image clock_panel(bool blank) {
    // The size follows kClockRect, so a change to the layout resizes both panels without an edit
    // here.
    const LayoutRect& ck = frgm::kClockRect;
    Image im(ck.right - ck.left, ck.bottom - ck.top, C::Cream);
    frame_rect(im, 0, 0, im.w, im.h, C::WoodDark());
    if (!blank) draw_text_centered(im, 0, 0, im.w, im.h, "Fragmory", Font{12, true}, C::WoodDark());
    return im;
}

// ------------------------------------------------------------ the pictures
// Each picture is a scene with big, distinct shapes and colours, so every part
// shows something that tells where it belongs. Each is at least the
// puzzle's size; some are larger (the game takes their middle).
Image sky(int w, int h, Rgb top, Rgb low, uint64_t seed) {
    // The gradient spans the whole image, so the black is only a starting value. Callers paint
    // their scene over the result.
    Image im(w, h, C::Black);
    gradient_rect(im, 0, 0, w, h, top, low, seed);
    return im;
}

// At 600 x 432 the picture is exactly the puzzle's size, so PaintPicture uses all of it.
Image lake() {
    Image im = sky(600, 432, {90, 150, 230}, {200, 225, 250}, 1);
    fill_ellipse(im, 460, 40, 540, 120, C::Yellow);
    fill_polygon(im, {{0, 260}, {140, 120}, {260, 250}, {380, 140}, {600, 260}}, pal(90, 110, 130));
    fill_polygon(im, {{110, 150}, {140, 120}, {170, 150}}, C::Cream);
    // The water begins at y 260, where the mountains have their base, and is drawn after them.
    fill_rect(im, 0, 260, 600, 432, pal(30, 90, 160));
    // The rows shift by y % 48, which alternates: y 280 gives 40 and a line from x 60 to 240, y
    // 304 gives 16 and a line from 36 to 216. The rows at 400 and 424 disappear under the green
    // strip drawn last.
    for (int y = 280; y < 432; y += 24) line(im, 20 + (y % 48), y, 200 + (y % 48), y, pal(120, 170, 220), 2);
    fill_polygon(im, {{200, 330}, {320, 330}, {300, 355}, {220, 355}}, C::Red);
    line(im, 260, 250, 260, 330, C::WoodDark(), 3);
    fill_polygon(im, {{262, 255}, {262, 325}, {310, 325}}, C::Cream);
    fill_rect(im, 0, 400, 600, 432, C::DarkGreen);
    return im;
}

Image hills() {
    // PaintPicture shows only the middle of this size: x 20 to 620 and y 24 to 456. Anything that
    // matters has to lie inside that area.
    Image im = sky(640, 480, {120, 190, 250}, {230, 240, 255}, 2);
    // Both hills reach beyond the image, so the drawing relies on fill_ellipse clipping to it.
    fill_ellipse(im, -200, 250, 400, 700, pal(60, 160, 60));
    fill_ellipse(im, 250, 280, 900, 760, pal(30, 120, 40));
    fill_rect(im, 420, 220, 520, 300, C::Red);
    fill_polygon(im, {{410, 222}, {470, 170}, {530, 222}}, C::DarkRed);
    fill_rect(im, 455, 260, 480, 300, C::WoodDark());
    fill_rect(im, 430, 235, 450, 252, C::Cyan);
    fill_ellipse(im, 60, 60, 130, 130, C::Yellow);
    fill_ellipse(im, 200, 70, 300, 110, C::Cream);
    fill_ellipse(im, 240, 55, 330, 100, C::Cream);
    for (int i = 0; i < 6; ++i) fill_ellipse(im, 80 + i * 40, 380 + (i % 2) * 20, 100 + i * 40, 400 + (i % 2) * 20, C::Magenta);
    return im;
}

Image balloons() {
    Image im = sky(600, 432, {40, 90, 200}, {250, 180, 120}, 3);
    const uint8_t colours[] = {C::Red, C::Yellow, C::Green, C::Magenta, C::Cyan};
    for (int i = 0; i < 5; ++i) {
        // The heights repeat every three balloons: 90, 180, 270, 90, 180. The lowest basket ends
        // at 270 + 92 = 362, clear of the ground at 400, and the last balloon ends at x 575.
        const int cx = 70 + i * 115, cy = 90 + (i % 3) * 90;
        fill_ellipse(im, cx - 45, cy - 55, cx + 45, cy + 45, colours[i]);
        line(im, cx - 30, cy + 30, cx - 10, cy + 75, C::Black);
        line(im, cx + 30, cy + 30, cx + 10, cy + 75, C::Black);
        fill_rect(im, cx - 12, cy + 75, cx + 12, cy + 92, C::WoodDark());
    }
    fill_rect(im, 0, 400, 600, 432, C::DarkGreen);
    return im;
}

Image lighthouse() {
    Image im = sky(600, 432, {10, 20, 70}, {60, 60, 140}, 4);
    // Each coordinate comes from a fresh generator with a fixed seed, so the stars are the same on
    // every run. The seeds are 40 to 79 for x and 90 to 129 for y, so the two never share one. The
    // beam and tower come later and cover the stars behind them.
    for (int i = 0; i < 40; ++i) im.set(int(Rng(uint64_t(i) + 40).range(0, 599)), int(Rng(uint64_t(i) + 90).range(0, 200)), C::Cream);
    fill_polygon(im, {{300, 140}, {600, 60}, {600, 160}}, C::Yellow);
    fill_polygon(im, {{250, 400}, {270, 150}, {330, 150}, {350, 400}}, C::Cream);
    // The bands start at 190, 250, 310 and 370. The sea from y 380 and the rock are drawn
    // afterwards and hide part of the last one.
    for (int y = 190; y < 400; y += 60) fill_rect(im, 262, y, 338, y + 25, C::Red);
    fill_rect(im, 270, 120, 330, 150, C::Yellow);
    fill_polygon(im, {{262, 120}, {300, 90}, {338, 120}}, C::DarkRed);
    fill_rect(im, 0, 380, 600, 432, pal(20, 60, 120));
    fill_ellipse(im, 180, 360, 420, 440, C::DarkGrey);
    return im;
}

Image garden() {
    // The game keeps x 50 to 650 and y 34 to 466 of this size, so only six rows of the soil at 460
    // remain. The last flower's outer petal reaches x 661 and loses its edge.
    Image im = sky(700, 500, {150, 210, 250}, {200, 240, 200}, 5);
    fill_rect(im, 0, 300, 700, 500, pal(70, 170, 70));
    const uint8_t petals[] = {C::Red, C::Yellow, C::Magenta, C::Blue, C::Cream, C::Red};
    for (int i = 0; i < 6; ++i) {
        const int cx = 90 + i * 105, cy = 230 + (i % 2) * 60;
        line(im, cx, cy, cx, 480, C::DarkGreen, 4);
        for (int k = 0; k < 6; ++k) {
            const double a = k * 3.14159 / 3;
            // The petals sit 60 degrees apart with centres about 28 pixels from the middle: k = 1
            // gives an offset of 14 across and 24 down.
            const int px = cx + int(28 * std::cos(a)), py = cy + int(28 * std::sin(a));
            fill_ellipse(im, px - 18, py - 18, px + 18, py + 18, petals[i]);
        }
        // Drawn after the petals, so it covers their inner ends and the top of the stem.
        fill_ellipse(im, cx - 14, cy - 14, cx + 14, cy + 14, C::DarkYellow);
    }
    fill_rect(im, 0, 460, 700, 500, C::WoodDark());
    return im;
}

Image fishbowl() {
    Image im = sky(600, 432, {0, 80, 140}, {0, 30, 70}, 6);
    const uint8_t fins[] = {C::Yellow, C::Red, C::Magenta, C::Green, C::Cyan, C::Cream};
    for (int i = 0; i < 6; ++i) {
        // Three fish to a row: x is 60, 250 or 440 and y is 70 or 220. The tail ends at x + 150,
        // so the rightmost reaches 590 and stays inside the picture.
        const int x = 60 + (i % 3) * 190, y = 70 + (i / 3) * 150;
        fill_ellipse(im, x, y, x + 110, y + 60, fins[i]);
        fill_polygon(im, {{x + 100, y + 30}, {x + 150, y}, {x + 150, y + 60}}, fins[i]);
        fill_ellipse(im, x + 18, y + 18, x + 32, y + 32, C::Black);
    }
    fill_rect(im, 0, 390, 600, 432, C::DarkYellow);
    // The last plant starts at x 580 and ends at 604, so fill_polygon has to clip it at the edge.
    for (int x = 20; x < 600; x += 70) fill_polygon(im, {{x, 390}, {x + 12, 300}, {x + 24, 390}}, C::DarkGreen);
    return im;
}

Image castle() {
    Image im = sky(600, 432, {250, 160, 90}, {250, 230, 170}, 7);
    fill_rect(im, 0, 360, 600, 432, pal(80, 140, 60));
    fill_rect(im, 150, 180, 450, 370, C::MidGrey);
    // Eight battlements, from x 150 to x 430. The first and last fall within the towers, which are
    // drawn next and cover them.
    for (int x = 150; x < 450; x += 40) fill_rect(im, x, 160, x + 20, 180, C::MidGrey);
    fill_rect(im, 100, 120, 170, 370, C::LightGrey);
    fill_rect(im, 430, 120, 500, 370, C::LightGrey);
    fill_polygon(im, {{95, 122}, {135, 50}, {175, 122}}, C::Blue);
    fill_polygon(im, {{425, 122}, {465, 50}, {505, 122}}, C::Blue);
    fill_ellipse(im, 260, 260, 340, 340, C::WoodDark());
    // The ellipse's middle is at y 300, so starting the rectangle there leaves its upper half as
    // the arch of the gate.
    fill_rect(im, 260, 300, 340, 370, C::WoodDark());
    line(im, 465, 50, 465, 20, C::Black, 2);
    fill_polygon(im, {{467, 20}, {500, 28}, {467, 36}}, C::Red);
    return im;
}

Image train() {
    // Drawn on a 480 x 320 grid scaled to the puzzle's size.
    auto X = [](int x) { return x * 5 / 4; };
    // Multiplying first keeps the integer division useful: Y(320) is 8640 / 20 = 432, and Y(250)
    // is 6750 / 20 = 337, rounded down. Dividing 27 by 20 first would give 1 and no scaling.
    auto Y = [](int y) { return y * 27 / 20; };
    Image im = sky(600, 432, {170, 220, 250}, {240, 250, 255}, 8);
    fill_rect(im, 0, Y(250), 600, 432, C::DarkYellow);
    line(im, 0, Y(262), 600, Y(262), C::DarkGrey, 5);
    fill_rect(im, X(60), Y(150), X(220), Y(240), C::Green);
    fill_rect(im, X(180), Y(110), X(230), Y(240), C::DarkGreen);
    fill_rect(im, X(80), Y(120), X(105), Y(150), C::Black);
    fill_rect(im, X(250), Y(160), X(360), Y(240), C::Red);
    fill_rect(im, X(370), Y(160), X(470), Y(240), C::Blue);
    // The wheels end at Y(261) = 352, just above the middle of the rail at Y(262) = 353.
    for (int x : {90, 170, 280, 330, 400, 450}) fill_ellipse(im, X(x - 18), Y(225), X(x + 18), Y(261), C::Black);
    fill_ellipse(im, X(60), Y(60), X(120), Y(100), C::Cream);
    fill_ellipse(im, X(40), Y(80), X(100), Y(115), C::Cream);
    return im;
}

struct Picture {
    // Needs to stay within kNameChars, as ReadArtList cuts longer names, and without folder
    // separators, which IsSafeArtName refuses.
    const char* name;
    Image (*draw)();
};
// The order here is the order of the list, so ChooseArt's 1 means LAKE.BMP. A new entry reaches
// both the disc and the list with no other edit.
const Picture kPictures[] = {
    {"LAKE.BMP", lake},         {"HILLS.BMP", hills},   {"BALLOONS.BMP", balloons}, {"LIGHTHSE.BMP", lighthouse},
    {"GARDEN.BMP", garden},     {"FISHBOWL.BMP", fishbowl}, {"CASTLE.BMP", castle}, {"TRAIN.BMP", train},
};

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::w16;
using synth::Wave;

void sounds(Tree& t) {
    const std::string s = kDir + "/sound/";
    t.put(Root::Disc, s + "fragmory.wav", w16(synth::speech(4.0, 150, 0xF3A)));
    t.put(Root::Disc, s + "pickart.wav", w16(synth::tone(kRate, 0.12, 500, 900, 0.5f, 0.005, 0.04, 2)));
    {
        Wave w = synth::tone(kRate, 0.16, 700, 350, 0.6f, 0.002, 0.05, 3);
        // The noise is mixed into w itself, so this has to come before w is stored.
        synth::mix(w, synth::noise(kRate, 0.08, 0.4f, 0.6, 40, 0xF3B), 0);
        t.put(Root::Disc, s + "moveart.wav", w16(w));
    }
    t.put(Root::Disc, s + "sound355.wav", w16(synth::tone(kRate, 0.25, 600, 250, 0.5f, 0.005, 0.1, 2)));
    t.put(Root::Disc, s + "sound146.wav", w16(synth::melody(kRate, {72, 76, 79, 84, 79, 84}, 0.16, 0.45f, true)));
    t.put(Root::Disc, s + "buzzer.wav", w16(synth::buzz(kRate, 0.7, 95, 0.6f)));
    // The tune loops from 2.3 s to 32 s: it runs a little longer.
    t.put(Root::Disc, s + "fragmory.mid", smf(synth::compose("fragmory.mid", 34.0, 104, 11, 33)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    // Shares the folder with the pictures but is not entered in the list, so the game does not
    // choose it as a puzzle.
    t.put_bmp(Root::Disc, a + "ARTTEMP.BMP", background());
    // The count comes from the table and must be the first line, since ReadArtList rejects a list
    // that does not open with a positive number.
    std::string list = std::to_string(sizeof kPictures / sizeof kPictures[0]) + "\r\n";
    for (const Picture& p : kPictures) {
        t.put_bmp(Root::Disc, a + p.name, p.draw());  // ".\art\" names the same folder
        list += std::string(p.name) + "\r\n";
    }
    // Written after the loop, which adds the names one by one.
    t.put(Root::Disc, kDir + "/artfiles.dat", Bytes(list.begin(), list.end()));
    sounds(t);
    t.put(Root::Disc, kDir + "/fragmory.txt", t.source("games/frgm/data/fragmory.txt"));
    const std::string r = "tkffrgm/";
    t.put_bmp(Root::ResArt, r + "blank.bmp", clock_panel(true));
    t.put_bmp(Root::ResArt, r + "locale.bmp", clock_panel(false));
}

// The options plaque (bitmaps 461, 462) and the paging cursors come with
// the shared library's resources.
const RecipeAdder add({"frgm", 50, {{Root::Disc, kDir}}, {"tkffrgm"}, run});

}  // namespace

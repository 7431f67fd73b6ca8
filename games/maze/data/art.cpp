// Files of the maze game: the mine's picture around the maze, the tile
// pieces and traps, the miner's walking strips for both heroes, the clock's
// plates, the direction cursors, the sounds, the tune and the rules.
#include <cmath>
#include <string>
#include <vector>

#include "../mazelayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
namespace L = mazelayout;

const std::string kDir = game_dir("mazekruv");
const std::string kRes = "tkfmaze/";

uint8_t rock() { return pal(128, 128, 128); }
uint8_t rock_dark() { return pal(72, 72, 80); }
uint8_t rock_light() { return pal(176, 176, 176); }
uint8_t sand() { return pal(214, 186, 132); }
uint8_t sand_dark() { return pal(184, 152, 100); }
uint8_t timber() { return pal(140, 90, 40); }
uint8_t timber_dark() { return pal(90, 55, 25); }
uint8_t plate() { return pal(236, 220, 170); }
uint8_t helmet() { return pal(240, 200, 40); }
uint8_t skin() { return pal(235, 185, 140); }

// ------------------------------------------------------------ tiles

void wall_block(Image& im, int x, int y) {
    fill_rect(im, x, y, x + 24, y + 24, rock());
    speckle(im, x, y, x + 24, y + 24, {rock_dark(), rock_light()}, 160, uint64_t(x * 31 + y));
    line(im, x, y + 23, x + 23, y + 23, rock_dark());
    line(im, x + 23, y, x + 23, y + 23, rock_dark());
    line(im, x, y, x + 23, y, rock_light());
    line(im, x, y, x, y + 23, rock_light());
}

void floor_tile(Image& im, int x, int y, int w = 24, int h = 24) {
    fill_rect(im, x, y, x + w, y + h, sand());
    speckle(im, x, y, x + w, y + h, {sand_dark()}, 60, uint64_t(x * 7 + y * 13 + 5));
}

// The trap pictures: what a sprung trap leaves on the floor.
void trap_picture(Image& im, int x, int y, int kind) {
    floor_tile(im, x, y, L::kTrapSize, L::kTrapSize);
    const int cx = x + 11, cy = y + 11;
    switch (kind) {
        case 0:  // a spring
            for (int k = 0; k < 5; ++k) line(im, x + 4, y + 4 + 3 * k, x + 17, y + 5 + 3 * k, C::DarkGrey, 2);
            break;
        case 1:  // a pit
            fill_ellipse(im, x + 2, y + 3, x + 20, y + 19, C::Black);
            frame_ellipse(im, x + 2, y + 3, x + 20, y + 19, rock_dark(), 2);
            break;
        case 2:  // a whirl
            for (int a = 0; a < 60; ++a) {
                double t = a * 0.25, r = 1 + a * 0.16;
                im.set(cx + int(r * std::cos(t)), cy + int(r * std::sin(t)), C::Blue);
                im.set(cx + int(r * std::cos(t)) + 1, cy + int(r * std::sin(t)), C::Blue);
            }
            break;
        case 3:  // a trapdoor
            fill_rect(im, x + 2, y + 2, x + 20, y + 20, timber());
            for (int k = 0; k < 3; ++k) line(im, x + 2 + 6 * k, y + 2, x + 2 + 6 * k, y + 19, timber_dark());
            frame_rect(im, x + 2, y + 2, x + 20, y + 20, timber_dark());
            break;
        case 4:  // a burst star
            star(im, cx, cy, 9, C::Red);
            break;
        case 5:  // a catapult's spoon
            line(im, x + 3, y + 18, x + 17, y + 5, timber_dark(), 3);
            fill_ellipse(im, x + 13, y + 2, x + 21, y + 9, C::DarkGrey);
            break;
        default:  // a magic ring
            frame_ellipse(im, x + 2, y + 2, x + 20, y + 20, C::Magenta, 2);
            star(im, cx, cy, 5, C::Magenta);
            break;
    }
}

// Resource 301: traps on the top row, then wall, gate and floor, then the
// four edge pieces that round a shown wall off into the floor around it.
Image pieces() {
    Image im(L::kPiecesWidth, L::kPiecesHeight, C::Black);
    for (int i = 0; i < 7; ++i) trap_picture(im, L::kTrapSize * i, 0, i);
    wall_block(im, L::kWallPiece.left, L::kWallPiece.top);
    // The gate: timber posts and bars, shut behind the miner.
    {
        int x = L::kGatePiece.left, y = L::kGatePiece.top;
        fill_rect(im, x, y, x + 24, y + 24, rock_dark());
        for (int k = 0; k < 4; ++k) fill_rect(im, x + 2 + 6 * k, y, x + 5 + 6 * k, y + 24, timber());
        fill_rect(im, x, y + 5, x + 24, y + 8, timber_dark());
        fill_rect(im, x, y + 16, x + 24, y + 19, timber_dark());
    }
    floor_tile(im, L::kFloorPiece.left, L::kFloorPiece.top);
    // Edges: the rock's rim where it meets the floor, darkest at the wall.
    auto strip = [&](const LayoutRect& r, bool across, bool wall_first) {
        floor_tile(im, r.left, r.top, r.right - r.left, r.bottom - r.top);
        const int n = across ? r.bottom - r.top : r.right - r.left;
        const uint8_t shades[5] = {rock_dark(), rock(), rock_light(), sand_dark(), sand_dark()};
        for (int k = 0; k < n && k < 3; ++k) {
            int i = wall_first ? k : n - 1 - k;
            if (across)
                line(im, r.left, r.top + i, r.right - 1, r.top + i, shades[k]);
            else
                line(im, r.left + i, r.top, r.left + i, r.bottom - 1, shades[k]);
        }
    };
    strip(L::kEdgeAbove, true, false);   // the wall lies below: its rim at the bottom
    strip(L::kEdgeBelow, true, true);    // the wall lies above
    strip(L::kEdgeRight, false, true);   // the wall lies to the left
    strip(L::kEdgeLeft, false, false);   // the wall lies to the right
    return im;
}

// ------------------------------------------------------------ the miner

// One cel: the miner seen from above and a little in front, with his
// helmet lamp shining the way he goes; the legs swing with the cel.
void miner_cel(Image& im, int ox, int dir, int cel, bool tosk) {
    const uint8_t coat = tosk ? C::Green : C::Red, coat_dark = tosk ? C::DarkGreen : C::DarkRed;
    const int cx = ox + 12, swing = (cel % 4 < 2 ? 1 : -1) * (cel % 2 ? 1 : 2);
    const bool side = dir == 1 || dir == 3;
    const int face = dir == 1 ? 1 : dir == 3 ? -1 : 0;
    // Legs.
    if (side) {
        line(im, cx - 1, 17, cx - 1 + swing, 22, C::DarkGrey, 2);
        line(im, cx + 1, 17, cx + 1 - swing, 22, C::Black, 2);
    } else {
        fill_rect(im, cx - 4, 17, cx - 1, 21 + (swing > 0 ? 1 : 0), C::DarkGrey);
        fill_rect(im, cx + 1, 17, cx + 4, 21 + (swing < 0 ? 1 : 0), C::DarkGrey);
    }
    // Body and arms.
    fill_ellipse(im, cx - 6, 9, cx + 6, 19, coat_dark);
    fill_ellipse(im, cx - 5, 9, cx + 5, 18, coat);
    if (side) {
        // The pick on his shoulder.
        line(im, cx - 3 * face, 12, cx - 9 * face, 4, timber_dark(), 2);
        line(im, cx - 12 * face, 6, cx - 6 * face, 2, C::DarkGrey, 2);
    } else {
        line(im, cx - 6, 11, cx - 8, 16 + swing, coat_dark, 2);
        line(im, cx + 6, 11, cx + 8, 16 - swing, coat_dark, 2);
    }
    // Head and helmet.
    fill_ellipse(im, cx - 4 + face, 2, cx + 4 + face, 10, dir == 0 ? helmet() : skin());
    fill_ellipse(im, cx - 5 + face, 1, cx + 5 + face, 6, helmet());
    // The lamp: on the front of the helmet, toward where he walks.
    if (dir == 2) {
        fill_rect(im, cx - 1, 3, cx + 2, 6, C::Yellow);
        fill_rect(im, cx - 2, 6, cx - 1, 8, C::Black);
        fill_rect(im, cx + 2, 6, cx + 3, 8, C::Black);
    } else if (side) {
        fill_rect(im, cx + 4 * face + (face > 0 ? 0 : -1), 2, cx + 4 * face + (face > 0 ? 2 : 1), 5, C::Yellow);
        fill_rect(im, cx + 2 * face, 6, cx + 2 * face + 1, 8, C::Black);
    }
}

Image miner_strip(int dir, bool tosk) {
    Image im(L::kMinerCels * L::kMinerSize, L::kMinerSize, C::White);
    for (int c = 0; c < L::kMinerCels; ++c) miner_cel(im, c * L::kMinerSize, dir, c, tosk);
    return im;
}

// ------------------------------------------------------------ the mine

Image plate_picture(bool title) {
    Image im(L::kCaptionWidth, L::kCaptionHeight, plate());
    frame_rect(im, 0, 0, im.w, im.h, timber_dark());
    if (title) draw_text_centered(im, 0, 0, im.w, im.h, "GRIMBLEWARD", Font{13, true}, timber_dark());
    return im;
}

Image mine() {
    Image im(640, 480, rock_dark());
    gradient_rect(im, 0, 0, 640, 480, {92, 68, 48}, {46, 32, 22}, 0x6B17);
    speckle(im, 0, 0, 640, 480, {rock(), C::Black}, 40, 0x6B18);
    // The timber beam along the top that holds the labels.
    fill_rect(im, 0, 0, 640, 24, timber());
    line(im, 0, 23, 639, 23, timber_dark(), 2);
    for (int x = 8; x < 640; x += 90) fill_ellipse(im, x, 9, x + 5, 14, timber_dark());
    // The new-game label.
    {
        const LayoutRect& r = L::kNewGameSpot;
        fill_rect(im, r.left, r.top + 2, r.right, r.bottom, plate());
        frame_rect(im, r.left, r.top + 2, r.right, r.bottom, timber_dark());
        draw_text_centered(im, r.left, r.top + 2, r.right, r.bottom, "Click Here For A New Game", Font{13, true},
                           timber_dark());
    }
    // The clock's place (its plates cover it).
    {
        const LayoutRect& r = L::kClock;
        fill_rect(im, r.left, r.top, r.right, r.bottom, plate());
    }
    // The maze's frame, and a pit-prop on each side.
    frame_rect(im, L::kMazeFrame.left - 3, L::kMazeFrame.top - 3, L::kMazeFrame.right + 3, L::kMazeFrame.bottom + 3,
               timber_dark(), 3);
    fill_rect(im, L::kMazeFrame.left, L::kMazeFrame.top, L::kMazeFrame.right, L::kMazeFrame.bottom, rock());
    // Where to go, along the bottom.
    draw_text_centered(im, 0, 462, 640, 480, "Steer the miner with the arrow keys or the mouse: find the way out on the left!",
                       Font{13, true}, plate());
    // Arrows in the margins: in on the right, out on the left.
    auto arrow = [&](int x, int y, uint8_t c) {
        fill_polygon(im, {{x + 14, y}, {x, y + 8}, {x + 14, y + 16}}, c);
        fill_rect(im, x + 10, y + 5, x + 18, y + 11, c);
    };
    for (int y = 80; y < 440; y += 60) {
        arrow(1, y, C::Yellow);
        arrow(622, y, rock_light());
    }
    return im;
}

// ------------------------------------------------------------ cursors

// An arrow pointing one way (0 up, 1 right, 2 down, 3 left), tip at the
// hot spot.
std::vector<std::string> arrow_rows(int dir, int& hx, int& hy) {
    std::vector<std::string> up(32, std::string(32, '.'));
    for (int y = 0; y < 26; ++y) {
        int half = y < 11 ? y : 3;
        for (int x = 15 - half - 1; x <= 16 + half + 1; ++x) up[y][x] = 'X';
        for (int x = 15 - half; x <= 16 + half; ++x) up[y][x] = y == 0 || y == 25 ? 'X' : 'o';
    }
    std::vector<std::string> rows(32, std::string(32, '.'));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int sx = x, sy = y;
            if (dir == 1) sx = y, sy = 31 - x;
            if (dir == 2) sx = x, sy = 31 - y;
            if (dir == 3) sx = y, sy = x;
            rows[y][x] = up[sy][sx];
        }
    const int tips[4][2] = {{16, 0}, {31, 16}, {16, 31}, {0, 16}};
    hx = tips[dir][0];
    hy = tips[dir][1];
    return rows;
}

// A ring with a dot: the miner himself.
std::vector<std::string> miner_rows() {
    std::vector<std::string> rows(32, std::string(32, '.'));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double d = std::hypot(x - 15.5, y - 15.5);
            if (d >= 8 && d <= 12) rows[y][x] = d < 9 || d > 11 ? 'X' : 'o';
            if (d <= 3) rows[y][x] = d > 2 ? 'X' : 'o';
        }
    return rows;
}

// ------------------------------------------------------------ sounds

constexpr int kRate = 22050;
using synth::Wave;
Bytes w16(Wave w) { return wav(w, kRate, 16); }

void sounds(Tree& t) {
    const std::string s = kDir + "/sound/";
    {
        Wave w = synth::noise(kRate, 0.25, 0.9f, 0.9, 18, 0x7D0);
        synth::mix(w, synth::tone(kRate, 0.2, 110, 55, 0.7f, 0.002, 0.15, 2), 0);
        synth::normalise(w, 0.9f);
        t.put(Root::Disc, s + "thud.wav", w16(w));
    }
    {
        Wave w = synth::tone(kRate, 0.25, 180, 900, 0.6f, 0.003, 0.05, 2);
        synth::mix(w, synth::tone(kRate, 0.35, 900, 300, 0.5f, 0.003, 0.2, 2), size_t(0.22 * kRate));
        synth::normalise(w, 0.85f);
        t.put(Root::Disc, s + "boing.wav", w16(w));
    }
    t.put(Root::Disc, s + "buzzer.wav", w16(synth::buzz(kRate, 1.0, 98, 0.5f)));
    t.put(Root::Disc, s + "fanfare2.wav", w16(synth::melody(kRate, {60, 64, 67, 72, 0, 67, 72, 76, 76}, 0.15, 0.5f)));
    t.put(Root::Disc, s + "GRIMBL.WAV", w16(synth::babble(kRate, 3.5, 130, 0x6B1B, 0.7f)));
    // The tune loops from 3 s to 32.98 s: it runs a little longer.
    t.put(Root::Disc, s + "grimbl.mid", smf(synth::compose("grimbl.mid", 34.5, 104, 13, 33)));
}

void run(Tree& t, const Context&) {
    t.put_bmp(Root::Disc, kDir + "/ART/KRUV2.BMP", mine());
    t.put_bmp(Root::ResArt, kRes + "301.bmp", pieces());
    t.put_bmp(Root::ResArt, kRes + "302.bmp", plate_picture(true));
    t.put_bmp(Root::ResArt, kRes + "303.bmp", plate_picture(false));
    for (int dir = 0; dir < 4; ++dir) {
        t.put_bmp(Root::ResArt, kRes + std::to_string(330 + dir) + ".bmp", miner_strip(dir, true));
        t.put_bmp(Root::ResArt, kRes + std::to_string(334 + dir) + ".bmp", miner_strip(dir, false));
    }
    // 116 down, 117 up, 118 left, 119 right.
    const int dirs[4] = {2, 0, 3, 1};
    for (int k = 0; k < 4; ++k) {
        int hx = 0, hy = 0;
        std::vector<std::string> rows = arrow_rows(dirs[k], hx, hy);
        t.put(Root::ResArt, kRes + std::to_string(116 + k) + ".cur", cursor_file(rows, hx, hy));
    }
    t.put(Root::ResArt, kRes + "120.cur", cursor_file(miner_rows(), 16, 16));
    sounds(t);
    t.put(Root::Disc, kDir + "/GRIMBL.TXT", t.source("games/maze/data/grimbl.txt"));
}

const RecipeAdder add({"maze", 50, {{Root::Disc, kDir}}, {"tkfmaze"}, run});

}  // namespace

// Files of the maze chase game: the four maze pictures drawn from the mazes
// the rules play on, the hero's and the turtles' cel strips, the life icon,
// the balloons, the dot patches and the Options plaque, the sounds, the
// tune and the rules text with its narration.
#include <string>

#include "../scrvlayout.h"
#include "../scrvmazes.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
namespace L = scrv;

const std::string kDir = game_dir("scurvel");
const std::string kRes = "tkfscrv/";

uint8_t floor_colour() { return pal(10, 10, 40); }
uint8_t wall_colour() { return pal(40, 70, 200); }
uint8_t wall_light() { return pal(120, 160, 255); }
uint8_t dot_colour() { return pal(255, 220, 120); }
uint8_t power_colour() { return pal(255, 90, 40); }

char MazeAt(int maze, int c, int r) {
    if (c < 0 || c >= L::kColumns || r < 0 || r >= L::kRows) return '#';
    return L::kMazeText[maze - 1][r][c];
}

// ------------------------------------------------------------ the mazes
// Each wall cell is a 16 x 16 block, with light edges where it meets the
// floor, so the corridors read at a glance; dots sit where the patches of
// eaten dots will cover them.
Image maze_picture(int maze) {
    Image im(640, 480, floor_colour());
    for (int r = 0; r < L::kRows; ++r)
        for (int c = 0; c < L::kColumns; ++c) {
            int x = L::CellX(c) + L::kWallInset, y = L::CellY(r) + L::kWallInset;
            char ch = MazeAt(maze, c, r);
            if (ch == '#') {
                fill_rect(im, x, y, x + 16, y + 16, wall_colour());
                if (MazeAt(maze, c, r - 1) != '#') fill_rect(im, x, y, x + 16, y + 2, wall_light());
                if (MazeAt(maze, c, r + 1) != '#') fill_rect(im, x, y + 14, x + 16, y + 16, wall_light());
                if (MazeAt(maze, c - 1, r) != '#') fill_rect(im, x, y, x + 2, y + 16, wall_light());
                if (MazeAt(maze, c + 1, r) != '#') fill_rect(im, x + 14, y, x + 16, y + 16, wall_light());
            } else if (ch == '.') {
                LayoutPoint p = L::DotPatch(maze, c, r);
                fill_ellipse(im, p.x + 2, p.y + 2, p.x + 7, p.y + 7, dot_colour());
            }
        }
    // The power dots after every wall, as their nooks reach a little into
    // the walls around them.
    for (int r = 0; r < L::kRows; ++r)
        for (int c = 0; c < L::kColumns; ++c) {
            char ch = MazeAt(maze, c, r);
            if (ch < '2' || ch > '5') continue;
            // The floor under a power dot is the patch that covers it once
            // eaten (a little larger than the cell): the nook looks the same
            // before and after.
            LayoutPoint p = L::PowerPatch(c, r);
            fill_rect(im, p.x, p.y, p.x + L::kPowerPatchSize, p.y + L::kPowerPatchSize, floor_colour());
            fill_ellipse(im, p.x + 3, p.y + 3, p.x + 16, p.y + 16, power_colour());
            fill_ellipse(im, p.x + 6, p.y + 6, p.x + 10, p.y + 10, dot_colour());
        }
    // The pens' floors a shade lighter: the turtles wait there.
    for (int t = 0; t < 4; ++t) {
        int c = t % 2 ? 34 : 1, r = t < 2 ? 1 : 24;
        fill_rect(im, L::CellX(c) + 3, L::CellY(r) + 3, L::CellX(c + 2) + 3, L::CellY(r + 2) + 3, pal(30, 50, 30));
    }
    const LayoutRect& n = L::kNewGameSpot;
    new_game_strip(im, n.left, n.top, n.right, n.bottom);
    draw_text(im, 420, 4, "SCURVEL  -  Maze " + std::to_string(maze), Font{14, true}, C::Yellow);
    return im;
}

// ------------------------------------------------------------ the hero
// Right, left, up, down; the hero looks the way he walks (an arrow at his
// side) and his legs swing over the eight cels.
const int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, -1, 1};

Image hero_strip(int dir, bool tosk) {
    const int s = L::kSpriteSize;
    Image im(s * L::kHeroCels, s, C::White);
    for (int k = 0; k < L::kHeroCels; ++k) {
        int ox = k * s, bob = (k % 4 == 1 || k % 4 == 2) ? 1 : 0;
        hero(im, ox + s / 2, s - 1 - bob, s - 3, tosk);
        int cx = ox + s / 2 + kDx[dir] * 8, cy = s / 2 + kDy[dir] * 8;
        fill_polygon(im, {{cx + kDx[dir] * 3, cy + kDy[dir] * 3},
                          {cx - kDy[dir] * 3, cy - kDx[dir] * 3},
                          {cx + kDy[dir] * 3, cy + kDx[dir] * 3}},
                     C::Yellow);
    }
    return im;
}

// ------------------------------------------------------------ the turtles
// Up, down, left, right; a shell and a head toward the way it goes. Normal
// turtles are dark green and dangerous, edible ones pale blue, flashing ones
// white: a new player sees at once which may be eaten.
const int kTurtleDx[4] = {0, 0, -1, 1}, kTurtleDy[4] = {-1, 1, 0, 0};

Image turtle_strip(int dir, char kind) {
    const int s = L::kSpriteSize;
    Image im(s * L::kTurtleCels, s, C::White);
    uint8_t shell = kind == 'B' ? pal(20, 110, 30) : kind == 'G' ? pal(120, 170, 255) : pal(250, 250, 240);
    uint8_t skin = kind == 'B' ? pal(150, 200, 60) : kind == 'G' ? pal(60, 90, 200) : pal(200, 60, 60);
    for (int k = 0; k < L::kTurtleCels; ++k) {
        int cx = k * s + s / 2, cy = s / 2, leg = (k % 2) ? 1 : -1;
        int dx = kTurtleDx[dir], dy = kTurtleDy[dir];
        // Four legs, swinging, then the head and the shell over them.
        for (int q = 0; q < 4; ++q) {
            int lx = cx + (q % 2 ? 6 : -6) + dx * leg * (q < 2 ? 1 : -1);
            int ly = cy + (q < 2 ? -6 : 6) + dy * leg * (q < 2 ? 1 : -1);
            fill_ellipse(im, lx - 2, ly - 2, lx + 3, ly + 3, skin);
        }
        int hx = cx + dx * 8, hy = cy + dy * 8;
        fill_ellipse(im, hx - 3, hy - 3, hx + 4, hy + 4, skin);
        fill_ellipse(im, cx - 7, cy - 7, cx + 8, cy + 8, shell);
        frame_ellipse(im, cx - 7, cy - 7, cx + 8, cy + 8, C::Black);
        frame_ellipse(im, cx - 3, cy - 3, cx + 4, cy + 4, C::Black);
        if (kind != 'B') {
            im.set(hx - 1 + dy, hy - 1 + dx, C::Black);
            im.set(hx + 1 - dy, hy + 1 - dx, C::Black);
        }
    }
    return im;
}

// ------------------------------------------------------------ small pieces
Image life_icon() {
    Image im(L::kLifeWidth, 20, C::White);
    hero(im, 8, 19, 18, true);
    return im;
}

Image balloons() {
    Image im(28, 44, C::White);
    const uint8_t cols[3] = {C::Red, C::Yellow, C::Blue};
    const int bx[3] = {2, 14, 8};
    for (int i = 0; i < 3; ++i) {
        line(im, bx[i] + 6, 14 + (i == 2 ? 8 : 0), 14, 43, C::DarkGrey);
        fill_ellipse(im, bx[i], i == 2 ? 8 : 0, bx[i] + 12, (i == 2 ? 8 : 0) + 15, cols[i]);
    }
    return im;
}

// The floor over an eaten dot (white around it is transparent) and over an
// eaten power dot: the floor's own colour.
Image dot_patch() { return Image(L::kDotPatchSize, L::kDotPatchSize, floor_colour()); }
Image power_patch() { return Image(17, 17, floor_colour()); }

Image disabled_options() {
    Image im = options_button(false, 146);
    for (int y = 0; y < im.h; ++y)
        for (int x = (y % 2); x < im.w; x += 2) im.set(x, y, C::DarkGrey);
    return im;
}

// ------------------------------------------------------------ sounds
using synth::Wave;
using synth::kRate;

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    t.put(Root::Disc, s + "NEWLIFE.WAV", synth::w16(synth::melody(kRate, {72, 76, 79, 84}, 0.09, 0.5f, true)));
    t.put(Root::Disc, s + "WIN45.WAV", synth::w16(synth::melody(kRate, {60, 64, 67, 72, 0, 67, 72, 76, 79, 84, 84}, 0.14, 0.5f)));
    {
        Wave w = synth::silence(kRate, 2.5);
        Rng r("scrv applause");
        for (int i = 0; i < 90; ++i)
            synth::mix(w, synth::noise(kRate, 0.03, 0.5f, 0.3, 80, r.next()), size_t(r.unit() * 2.4 * kRate), float(0.4 + 0.6 * r.unit()));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "APPLAUSE.WAV", synth::w16(w));
    }
    t.put(Root::Disc, s + "TAPS.WAV", synth::w16(synth::melody(kRate, {55, 55, 60, 0, 55, 60, 64, 0, 55, 60, 64, 55, 60, 64}, 0.25, 0.5f)));
    t.put(Root::Disc, s + "SORRY2.WAV", synth::w16(synth::tone(kRate, 0.7, 440, 110, 0.6f, 0.005, 0.2, 2)));
    {
        Wave w = synth::tone(kRate, 0.12, 300, 120, 0.6f, 0.003, 0.04, 2);
        synth::mix(w, synth::noise(kRate, 0.1, 0.4f, 0.6, 40, 0x6017), size_t(0.05 * kRate));
        synth::normalise(w, 0.85f);
        t.put(Root::Disc, s + "GULP.WAV", synth::w16(w));
    }
    t.put(Root::Disc, s + "POWER.WAV", synth::w16(synth::tone(kRate, 0.35, 200, 1200, 0.5f, 0.005, 0.08, 2)));
    t.put(Root::Disc, s + "SCURVEL.WAV", synth::w16(synth::speech(5.0, 140, 0x5C5E)));
    // The tune loops from 2.31 s to 29.4 s: it runs a little longer.
    t.put(Root::Disc, s + "SCURVL.MID", smf(synth::compose("SCURVL.MID", 31.0, 132, 81, 38)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    for (int m = 1; m <= 4; ++m) t.put_bmp(Root::Disc, a + "SCRV" + std::to_string(m) + ".BMP", maze_picture(m));
    const char* dirs = "RLUD";
    for (int d = 0; d < 4; ++d) {
        t.put_bmp(Root::Disc, a + "TOSK" + dirs[d] + ".BMP", hero_strip(d, true));
        t.put_bmp(Root::Disc, a + "FENK" + dirs[d] + ".BMP", hero_strip(d, false));
    }
    const char* tdirs = "UDLR";
    for (char kind : {'B', 'G', 'F'})
        for (int d = 0; d < 4; ++d)
            t.put_bmp(Root::Disc, a + "TURTLE" + kind + tdirs[d] + ".BMP", turtle_strip(d, kind));
    t.put_bmp(Root::Disc, a + "LIVE.BMP", life_icon());
    t.put_bmp(Root::Disc, a + "BALLOONS.BMP", balloons());
    t.put_bmp(Root::ResArt, kRes + "338.bmp", power_patch());
    t.put_bmp(Root::ResArt, kRes + "340.bmp", disabled_options());
    t.put_bmp(Root::ResArt, kRes + "341.bmp", options_button(false, 146));
    t.put_bmp(Root::ResArt, kRes + "346.bmp", dot_patch());
    sounds(t);
    t.put(Root::Disc, kDir + "/SCURVEL.TXT", t.source("games/scrv/data/scurvel.txt"));
}

const RecipeAdder add({"scrv", 50, {{Root::Disc, kDir}}, {"tkfscrv"}, run});

}  // namespace

// Files of the peg solitaire game: the tavern with its table laid for each
// of the four boards, the animation strips of the dart, the keg and the
// stool, the game's own dialog scroll, the sounds, the tune and the rules
// text with its narration; and the resource art of the library (the cell
// sprites, the options plaques, the board buttons of the options dialog).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../glmklayout.h"
#include "../pegs.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
using namespace glmk;

const std::string kDir = game_dir("glemmi");

// The table: its far edge under the chalk board, its near edge close to the
// player; the top is a trapezoid in perspective.
constexpr int kTableTop = 214, kTableBottom = 432, kTableEdge = 446;
constexpr int kTableFarL = 140, kTableFarR = 500, kTableNearL = 36, kTableNearR = 604;
// The floor line of the room (the stool stands on it).
constexpr int kFloor = 273;

uint8_t wall() { return pal(120, 80, 45); }
uint8_t wall_dark() { return pal(90, 55, 30); }
uint8_t plank() { return pal(150, 100, 55); }
uint8_t table_top() { return pal(165, 110, 60); }
uint8_t table_dark() { return pal(110, 70, 35); }
uint8_t felt() { return pal(30, 100, 50); }
uint8_t felt_dark() { return pal(20, 70, 35); }
uint8_t brass() { return 245; }
uint8_t beer() { return pal(220, 160, 40); }
uint8_t foam() { return C::Cream; }
uint8_t glass_tint() { return pal(190, 220, 230); }

int lerp(int a, int b, int t, int n) { return a + (b - a) * t / n; }

// ------------------------------------------------------------ the sprites
// A shot glass standing in its slot: a little tumbler of amber spirit.
Image shot_glass() {
    Image im(kGlassW, kGlassH, C::White);
    fill_polygon(im, {{0, 3}, {15, 3}, {12, 24}, {3, 24}}, glass_tint());
    fill_polygon(im, {{2, 10}, {13, 10}, {11, 22}, {4, 22}}, beer());
    fill_rect(im, 2, 9, 14, 11, foam());
    line(im, 0, 3, 3, 24, C::DarkGrey);
    line(im, 15, 3, 12, 24, C::DarkGrey);
    fill_ellipse(im, 0, 0, 16, 6, glass_tint());
    frame_ellipse(im, 0, 0, 16, 6, C::DarkGrey);
    fill_rect(im, 3, 23, 13, 26, C::DarkGrey);  // the heavy base
    line(im, 3, 5, 5, 20, C::Cream);            // the shine
    return im;
}

// The ring a glass leaves on the table: the slot where a glass may stand.
Image table_slot() {
    Image im(kSlotW, kSlotH, C::White);
    fill_ellipse(im, 0, 13, kSlotW, kSlotH, table_dark());
    fill_ellipse(im, 4, 15, kSlotW - 4, kSlotH - 2, felt_dark());
    fill_ellipse(im, 7, 17, kSlotW - 7, kSlotH - 4, C::Black);
    return im;
}

// ------------------------------------------------------------ the room
void harbour_window(Image& im) {
    const LayoutRect& r = kRowboatSpot;
    fill_rect(im, r.left, r.top, r.right, r.bottom, C::WoodDark());
    gradient_rect(im, r.left + 5, r.top + 5, r.right - 5, r.top + 30, {110, 160, 210}, {170, 200, 230}, 0x61A55);
    gradient_rect(im, r.left + 5, r.top + 30, r.right - 5, r.bottom - 5, {30, 80, 140}, {20, 50, 100}, 0x5EA);
    line(im, r.CenterX(), r.top + 5, r.CenterX(), r.bottom - 5, C::WoodDark(), 3);
    line(im, r.left + 5, r.top + 26, r.right - 5, r.top + 26, C::WoodDark(), 3);
    // The rowboat with its oars out, on the left pane.
    int bx = r.left + 28, by = r.top + 34;
    fill_polygon(im, {{bx, by}, {bx + 44, by}, {bx + 38, by + 8}, {bx + 6, by + 8}}, C::DarkRed);
    line(im, bx + 12, by + 2, bx - 2, by + 12, C::Wood(), 2);
    line(im, bx + 30, by + 2, bx + 46, by + 12, C::Wood(), 2);
    fill_ellipse(im, bx + 18, by - 9, bx + 26, by - 1, C::Cream);
    // A lighthouse far off on the right pane.
    int lx = r.right - 40;
    fill_rect(im, lx, r.top + 14, lx + 6, r.top + 30, C::Cream);
    fill_rect(im, lx, r.top + 18, lx + 6, r.top + 21, C::Red);
    fill_rect(im, lx - 1, r.top + 11, lx + 7, r.top + 14, C::Yellow);
}

void anchors(Image& im) {
    const LayoutRect& r = kAnchorsSpot;
    auto anchor = [&](int cx, int top, int lean) {
        int bottom = r.bottom - 8;
        line(im, cx - lean, top + 8, cx + lean, bottom, C::DarkGrey, 4);
        frame_ellipse(im, cx - lean - 5, top, cx - lean + 6, top + 10, C::DarkGrey, 2);
        line(im, cx - lean - 12 + lean / 3, top + 16, cx - lean + 12 + lean / 3, top + 16, C::DarkGrey, 3);
        line(im, cx + lean - 16, bottom - 10, cx + lean, bottom, C::DarkGrey, 3);
        line(im, cx + lean + 16, bottom - 10, cx + lean, bottom, C::DarkGrey, 3);
    };
    anchor(r.left + 44, r.top + 6, -12);
    anchor(r.right - 44, r.top + 6, 12);
    // The chain that hangs between them.
    for (int x = r.left + 34; x < r.right - 34; x += 7) {
        int y = r.top + 22 + int(10 * std::sin((x - r.left - 34) * 3.14159 / (r.right - r.left - 68)));
        frame_ellipse(im, x, y, x + 8, y + 5, C::MidGrey);
    }
}

void inn_sign(Image& im) {
    const LayoutRect& r = kTavernSpot;
    line(im, r.left + 10, r.top, r.left + 10, r.top + 6, C::DarkGrey);
    line(im, r.right - 10, r.top, r.right - 10, r.top + 6, C::DarkGrey);
    fill_rect(im, r.left, r.top + 6, r.right, r.bottom, C::WoodLight());
    frame_rect(im, r.left, r.top + 6, r.right, r.bottom, C::WoodDark(), 2);
    draw_text_centered(im, r.left, r.top + 7, r.right, r.top + 22, "THE", Font{10, true}, C::WoodDark());
    draw_text_centered(im, r.left, r.top + 18, r.right, r.bottom - 1, "TAVERN", Font{11, true}, C::WoodDark());
}

void dartboard(Image& im) {
    const LayoutRect& r = kDart.spot;
    int cx = r.CenterX(), cy = r.CenterY();
    fill_ellipse(im, r.left, r.top, r.right, r.bottom, C::Black);
    const uint8_t rings[] = {C::Cream, C::DarkRed, C::Cream, C::DarkGreen, C::Red};
    for (int k = 0; k < 5; ++k) {
        int rad = 26 - k * 5;
        fill_ellipse(im, cx - rad, cy - rad, cx + rad + 1, cy + rad + 1, rings[k]);
    }
    for (int k = 0; k < 8; ++k) {
        double a = k * 3.14159265 / 4;
        line(im, cx, cy, cx + int(27 * std::cos(a)), cy + int(27 * std::sin(a)), C::Black);
    }
    fill_ellipse(im, cx - 2, cy - 2, cx + 3, cy + 3, C::Black);
}

void chalk_board(Image& im) {
    const LayoutRect& r = kFriNightSpot;
    fill_rect(im, r.left, r.top, r.right, r.bottom, C::WoodDark());
    fill_rect(im, r.left + 4, r.top + 4, r.right - 4, r.bottom - 4, pal(30, 45, 35));
    draw_text_centered(im, r.left, r.top + 5, r.right, r.top + 22, "FRIDAY NIGHT", Font{11, true}, C::Cream);
    draw_text_centered(im, r.left, r.top + 21, r.right, r.bottom - 4, "fiddle & song", Font{11, false}, C::Cream);
}

void stocking_and_bell(Image& im) {
    const LayoutRect& s = kStockingSpot;
    line(im, s.left + 12, s.top, s.left + 12, s.top + 6, C::DarkGrey);
    fill_rect(im, s.left + 4, s.top + 6, s.right - 4, s.top + 14, C::Cream);
    fill_rect(im, s.left + 6, s.top + 14, s.right - 6, s.bottom - 14, C::Red);
    fill_ellipse(im, s.left, s.bottom - 20, s.right - 4, s.bottom, C::Red);
    const LayoutRect& b = kBellSpot;
    line(im, b.CenterX(), b.top - 12, b.CenterX(), b.top + 3, C::DarkGrey);
    fill_polygon(im, {{b.CenterX(), b.top + 2}, {b.right - 2, b.bottom - 4}, {b.left + 2, b.bottom - 4}}, brass());
    fill_rect(im, b.left, b.bottom - 5, b.right, b.bottom - 2, brass());
    fill_ellipse(im, b.CenterX() - 2, b.bottom - 4, b.CenterX() + 3, b.bottom + 1, C::WoodDark());
}

// The keg on its shelf with a full glass under the tap (frame 16, at rest).
// Frames 0..2 the glass empties as if someone drank it, 3..13 the tap is
// open and fills it again, then the tap shuts.
void keg(Image& im, int ox, int oy, int frame) {
    // ox, oy: where the keg's hot spot (its top-left) lies in `im`.
    fill_rect(im, ox, oy + 34, ox + kKeg.celW, oy + 40, C::WoodDark());  // the shelf
    // The barrel lies on its side: a bulging body with two iron hoops and
    // its round end towards the tap.
    fill_ellipse(im, ox + 6, oy + 1, ox + 40, oy + 34, C::Wood());
    fill_ellipse(im, ox + 50, oy + 1, ox + 84, oy + 34, C::Wood());
    fill_rect(im, ox + 22, oy + 1, ox + 68, oy + 34, C::Wood());
    for (int x : {ox + 26, ox + 62}) fill_rect(im, x, oy + 2, x + 4, oy + 33, C::DarkGrey);
    for (int y : {oy + 10, oy + 18, oy + 26}) line(im, ox + 12, y, ox + 78, y, C::WoodDark());
    fill_ellipse(im, ox + 72, oy + 2, ox + 90, oy + 33, C::WoodLight());
    frame_ellipse(im, ox + 72, oy + 2, ox + 90, oy + 33, C::WoodDark(), 2);
    // The tap with its handle, up while it pours.
    const bool open = frame >= 3 && frame <= 13;
    fill_rect(im, ox + 86, oy + 14, ox + 104, oy + 19, brass());
    fill_rect(im, ox + 100, oy + 19, ox + 104, oy + 23, brass());
    if (open)
        line(im, ox + 96, oy + 14, ox + 106, oy + 4, C::Black, 3);
    else
        line(im, ox + 96, oy + 14, ox + 96, oy + 2, C::Black, 3);
    // The glass under the tap fills as it pours.
    const int level = frame >= 14 ? 14 : frame < 3 ? 10 - 5 * frame : std::min(1 + (frame - 3) * 13 / 10, 14);
    const int gx = ox + 95, gy = oy + 19, gh = 15;
    fill_rect(im, gx, gy, gx + 14, gy + gh, glass_tint());
    fill_rect(im, gx + 1, gy + gh - level, gx + 13, gy + gh, beer());
    if (level > 3) fill_rect(im, gx + 1, gy + gh - level, gx + 13, gy + gh - level + 2, foam());
    frame_rect(im, gx, gy, gx + 14, gy + gh, C::DarkGrey);
    if (open) line(im, ox + 102, oy + 23, ox + 102, gy + gh - level, beer(), 2);
}

// The bar stool under the shelf; dx, dy and lean move it as it dances.
// (ox, oy): where the window's top-left corner lies in `im`.
void stool(Image& im, int ox, int oy, int dx, int dy, int lean) {
    int cx = ox + kStool.at.x + 48 + dx, seat = oy + 196 + dy;
    fill_ellipse(im, cx - 30 + lean, seat - 6, cx + 30 + lean, seat + 8, C::DarkRed);
    frame_ellipse(im, cx - 30 + lean, seat - 6, cx + 30 + lean, seat + 8, C::WoodDark());
    int foot = oy + kFloor - 1 + (dy < 0 ? dy : 0);
    line(im, cx - 20 + lean, seat + 6, cx - 30, foot, C::WoodDark(), 4);
    line(im, cx + 20 + lean, seat + 6, cx + 30, foot, C::WoodDark(), 4);
    line(im, cx - 4 + lean, seat + 8, cx - 8, foot, C::WoodDark(), 3);
    line(im, cx - 26 + lean / 2, seat + 40, cx + 26 + lean / 2, seat + 40, C::WoodDark(), 2);
}

// The sign standing at the table's far edge: a click on it takes the last
// move back.
void take_back_sign(Image& im) {
    const LayoutRect& r = kTakeBackArea;
    fill_rect(im, r.left + 4, r.top, r.right - 4, r.bottom - 10, C::WoodLight());
    frame_rect(im, r.left + 4, r.top, r.right - 4, r.bottom - 10, C::WoodDark(), 2);
    line(im, r.left + 10, r.bottom - 10, r.left + 6, r.bottom - 1, C::WoodDark(), 3);
    line(im, r.right - 10, r.bottom - 10, r.right - 6, r.bottom - 1, C::WoodDark(), 3);
    int y = r.top + 8;
    for (const char* w : {"TAKE", "BACK", "A", "MOVE"}) {
        draw_text_centered(im, r.left + 4, y, r.right - 4, y + 16, w, Font{11, true}, C::WoodDark());
        y += 17;
    }
    // A curved arrow pointing back.
    int cx = r.CenterX(), cy = y + 26;
    for (int k = 0; k <= 12; ++k) {
        double a = 3.14159 * (0.1 + k / 12.0 * 1.3);
        int x = cx + int(13 * std::cos(a)), yy = cy - int(13 * std::sin(a));
        fill_rect(im, x - 1, yy - 1, x + 2, yy + 2, C::DarkRed);
    }
    int ax = cx + int(13 * std::cos(3.14159 * 1.4)), ay = cy - int(13 * std::sin(3.14159 * 1.4));
    fill_polygon(im, {{ax - 7, ay - 2}, {ax + 5, ay - 5}, {ax + 1, ay + 7}}, C::DarkRed);
}

// Everything but the table's slots. The gags' objects can be left out, so
// that their animation cels can show them moving over what lies behind.
struct Leave {
    bool keg = false, stool = false;
};

Image room(Leave leave = {}) {
    Image im(640, 480, wall());
    // Panelled wall with a dado rail, the floor boards below.
    for (int x = 0; x < 640; x += 46) line(im, x, 24, x, kFloor, wall_dark());
    speckle(im, 0, 24, 640, kFloor, {wall_dark()}, 12, 0x61E);
    fill_rect(im, 0, 0, 640, 24, C::WoodDark());
    fill_rect(im, 0, 22, 640, 24, C::Black);
    fill_rect(im, 0, kFloor - 6, 640, kFloor, C::WoodDark());
    fill_rect(im, 0, kFloor, 640, 480, plank());
    for (int y = kFloor + 14; y < 480; y += 16) line(im, 0, y, 640, y, C::WoodDark());
    speckle(im, 0, kFloor, 640, 480, {C::Wood()}, 20, 0xF100);
    // The strip that starts a new game and the game's name.
    const LayoutRect& n = kNewGameStrip;
    fill_rect(im, n.left, n.top, n.right, n.bottom, C::Face());
    frame_rect(im, n.left, n.top, n.right, n.bottom, C::Outline());
    draw_text_centered(im, n.left, n.top, n.right, n.bottom, "Click Here For A New Game", Font{12, true}, C::Text());
    draw_text_centered(im, 400, 2, 636, 22, "Glemmick", Font{16, true}, brass());
    harbour_window(im);
    anchors(im);
    inn_sign(im);
    dartboard(im);
    chalk_board(im);
    stocking_and_bell(im);
    if (!leave.keg) keg(im, kKeg.at.x, kKeg.at.y, 16);
    if (!leave.stool) stool(im, 0, 0, 0, 0, 0);
    // The table in perspective, its near edge and legs.
    fill_polygon(im, {{kTableFarL, kTableTop}, {kTableFarR, kTableTop}, {kTableNearR, kTableBottom}, {kTableNearL, kTableBottom}},
                 table_top());
    // The grain only on the table top, row by row within its edges.
    for (int y = kTableTop; y < kTableBottom; ++y)
        speckle(im, lerp(kTableFarL, kTableNearL, y - kTableTop, kTableBottom - kTableTop), y,
                lerp(kTableFarR, kTableNearR, y - kTableTop, kTableBottom - kTableTop), y + 1, {table_dark()}, 6,
                0x7AB1E + uint64_t(y));
    fill_rect(im, kTableNearL, kTableBottom, kTableNearR, kTableEdge, table_dark());
    line(im, kTableNearL, kTableBottom, kTableNearR, kTableBottom, C::WoodDark(), 2);
    for (int x : {kTableNearL + 20, kTableNearR - 36}) fill_rect(im, x, kTableEdge, x + 16, 480, table_dark());
    take_back_sign(im);
    draw_text_centered(im, 70, 452, 570, 474, "Jump a glass over its neighbour into an empty slot", Font{13, true}, C::Cream, 1,
                       C::Black);
    return im;
}

// The felt cloth under a board's slots and the slots themselves. Each
// cell of the board (a glass or the empty slot) has its ring under its
// point, where the game's slot sprite repaints it.
void lay_board(Image& im, int nBoard) {
    const Image slot = table_slot();
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b)
            if (StartCell(nBoard, a, b) != CELL_NONE) {
                LayoutPoint p = CellPoint(nBoard, a, b);
                fill_ellipse(im, p.x - 14, p.y + 5, p.x + kGlassW + 14, p.y + kSlotH + 8, felt());
            }
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b)
            if (StartCell(nBoard, a, b) != CELL_NONE) {
                LayoutPoint p = CellPoint(nBoard, a, b);
                im.blit(slot, p.x - kSlotShift, p.y, true);
            }
    // The final cell's ring is marked: the last glass standing there wins.
    Cell f = FinalCell(nBoard);
    LayoutPoint p = CellPoint(nBoard, f.a, f.b);
    frame_ellipse(im, p.x - kSlotShift - 2, p.y + 11, p.x - kSlotShift + kSlotW + 2, p.y + kSlotH + 2, brass());
}

Image board_picture(int nBoard) {
    Image im = room();
    lay_board(im, nBoard);
    return im;
}

// ------------------------------------------------------------ the gags
// A gag's strip: each cel is the scene cut at the gag's place with the
// moving object drawn over it, so the last cel can stay on the screen.
template <class Draw>
Image gag_strip(const Gag& g, const Image& scene, Draw draw) {
    Image strip(g.celW * g.cels, g.celH);
    for (int c = 0; c < g.cels; ++c) {
        Image cel = scene.crop(g.at.x, g.at.y, g.celW, g.celH);
        draw(cel, c);
        strip.blit(cel, c * g.celW, 0);
    }
    return strip;
}

// The dart: from the table's edge it flies into the board; cel 20 shows it
// stuck there.
Image dart_strip(const Image& bg) {
    const Gag& g = kDart;
    const int tx = g.spot.CenterX() - g.at.x + 3, ty = g.spot.CenterY() - g.at.y - 2;
    return gag_strip(g, bg, [&](Image& cel, int c) {
        int n = std::min(c, 16);
        int x = lerp(4, tx, n, 16), y = lerp(g.celH - 10, ty, n, 16) - int(14 * std::sin(n * 3.14159 / 16));
        if (c >= 17) x = tx + (c == 17 ? 1 : 0);  // a little shudder as it lands
        line(cel, x - 30, y, x - 8, y, C::DarkGrey, 2);
        fill_rect(cel, x - 14, y - 2, x - 2, y + 2, brass());
        fill_polygon(cel, {{x - 26, y}, {x - 36, y - 8}, {x - 32, y}, {x - 36, y + 8}}, C::Red);
        line(cel, x - 2, y, x + 5, y, C::LightGrey);
    });
}

// The keg: cel 10 is the keg at rest; the paints run 11..16, 0..10.
Image keg_strip() {
    const Gag& g = kKeg;
    return gag_strip(g, room(Leave{true, false}),
                     [&](Image& cel, int c) { keg(cel, 0, 0, (c - kKegStartCel - 1 + g.cels) % g.cels); });
}

// The stool hops and rocks to the tune, and stands still again at the end.
Image stool_strip() {
    const Gag& g = kStool;
    return gag_strip(g, room(Leave{false, true}), [&](Image& cel, int c) {
        const bool rest = c == 0 || c == g.cels - 1;
        const double t = c / double(g.cels - 1);
        int hop = rest ? 0 : -int(std::abs(8 * std::sin(c * 3.14159 / 3)));
        int lean = rest ? 0 : int(std::lround(8 * std::sin(t * 3.14159 * 6)));
        stool(cel, -g.at.x, -g.at.y, lean / 2, hop, lean);
    });
}

// ------------------------------------------------------------ dialogs
// The game's own dialog scroll (the menu and the options): 222 x 210.
Image dialog_scroll() {
    Image im = scroll_picture(kDialogW, kDialogH, 20, 0x61E3);
    draw_text_centered(im, 0, 8, kDialogW, 26, "Glemmick", Font{14, true}, C::Text());
    return im;
}

// A plaque of the options button: a small rolled scroll with "Options".
enum class Plaque { Up, Down, Focus, Disabled };
Image plaque(Plaque state) {
    Image im(kPlaqueW, kPlaqueH, C::WoodDark());
    bool down = state == Plaque::Down;
    fill_rect(im, 2, 0, kPlaqueW - 2, kPlaqueH - 2, down ? C::Parchment() : C::ParchmentEdge());
    fill_rect(im, 4, down ? 2 : 0, kPlaqueW - 4, kPlaqueH - 4, C::Parchment());
    for (int x : {2, kPlaqueW - 10}) {
        fill_rect(im, x, 0, x + 8, kPlaqueH - 2, C::Wood());
        frame_rect(im, x, 0, x + 8, kPlaqueH - 2, C::WoodDark());
    }
    int off = down ? 1 : 0;
    uint8_t ink = state == Plaque::Disabled ? C::DisabledText() : C::Text();
    draw_text_centered(im, 10 + off, off - 1, kPlaqueW - 10 + off, kPlaqueH - 1 + off, "Options", Font{14, true}, ink);
    if (state == Plaque::Focus) frame_rect(im, 13, 2, kPlaqueW - 13, kPlaqueH - 4, C::Mark());
    return im;
}

// A board button of the options dialog: the board in small on green cloth.
Image board_button(int nBoard, bool down) {
    Image im(kBoardButtonW, kBoardButtonH, C::Face());
    fill_rect(im, 3, 3, kBoardButtonW - 3, kBoardButtonH - 3, down ? felt_dark() : felt());
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b) {
            uint8_t v = StartCell(nBoard, a, b);
            if (v == CELL_NONE) continue;
            // Screen rows are b on the crosses; on the triangles the row is
            // a + b and the place along it a - b, as on the table.
            int x, y;
            if (IsTriangle(nBoard)) {
                x = 25 + 3 * (a - b);
                y = 6 + 5 * (a + b + (nBoard == BOARD_TRIANGLE ? 1 : 0));
            } else {
                x = 7 + 6 * a;
                y = 6 + 5 * b;
            }
            x += down ? 1 : 0;
            y += down ? 1 : 0;
            fill_ellipse(im, x - 2, y - 2, x + 3, y + 3, v == CELL_GLASS ? beer() : C::Black);
        }
    if (down) {
        frame_rect(im, 0, 0, kBoardButtonW, kBoardButtonH, C::Shadow(), 3);
    } else {
        fill_rect(im, 0, 0, kBoardButtonW, 2, C::Highlight());
        fill_rect(im, 0, 0, 2, kBoardButtonH, C::Highlight());
        fill_rect(im, 0, kBoardButtonH - 2, kBoardButtonW, kBoardButtonH, C::Shadow());
        fill_rect(im, kBoardButtonW - 2, 0, kBoardButtonW, kBoardButtonH, C::Shadow());
    }
    return im;
}

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;

Bytes w16(Wave w) { return wav(w, kRate, 16); }

Wave clink(double f, uint64_t seed) {
    Wave w = synth::bell(kRate, 0.5, f, 0.6f);
    synth::mix(w, synth::noise(kRate, 0.03, 0.4f, 0.1, 90, seed), 0);
    synth::normalise(w, 0.8f);
    return w;
}

Wave pour(double secs, uint64_t seed) {
    Wave w = synth::noise(kRate, secs, 0.5f, 0.6, 0.4, seed);
    for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.6 + 0.4 * std::sin(i * 2 * 3.14159 * 9 / kRate));
    return w;
}

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    t.put(Root::Disc, s + "GLEM.WAV", w16(synth::babble(kRate, 4.0, 130, 0x61E4, 0.7f)));
    {
        // A glass set down again: a dull knock on wood.
        Wave w = synth::tone(kRate, 0.18, 220, 160, 0.6f, 0.002, 0.12, 2);
        synth::mix(w, synth::noise(kRate, 0.05, 0.5f, 0.8, 60, 0x01D), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "OLD169.WAV", w16(w));
    }
    {
        // The jump: the glass clinks on the one it jumps, then lands.
        Wave w = clink(1900, 0x169);
        synth::mix(w, clink(1500, 0x170), size_t(0.14 * kRate), 0.7f);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "SOUND169.WAV", w16(w));
    }
    {
        // Taking back: a quick slide and the two glasses set down.
        Wave w = synth::tone(kRate, 0.25, 300, 700, 0.4f, 0.01, 0.05, 2);
        synth::mix(w, clink(1300, 0x208), size_t(0.22 * kRate), 0.6f);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "SOUND208.WAV", w16(w));
    }
    {
        Wave w = synth::melody(kRate, {72, 76, 79, 84, 0, 79, 84}, 0.16, 0.45f, true);
        Rng r("cheers");
        for (int i = 0; i < 60; ++i)
            synth::mix(w, synth::noise(kRate, 0.04, 0.4f, 0.3, 70, r.next()), size_t(r.unit() * 1.0 * kRate), 0.5f);
        synth::normalise(w, 0.85f);
        t.put(Root::Disc, s + "SOUNDWON.WAV", w16(w));
    }
    t.put(Root::Disc, s + "SOUND216.WAV", w16(synth::melody(kRate, {67, 64, 60, 55}, 0.22, 0.45f)));
    {
        // The dart: a whoosh and the thud in the board.
        Wave w = synth::noise(kRate, 0.5, 0.35f, 0.2, 3, 0xDA27);
        synth::mix(w, synth::tone(kRate, 0.15, 140, 90, 0.8f, 0.001, 0.1, 2), size_t(0.9 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "darts.wav", w16(w));
    }
    {
        // The keg pours, the glass is set down, and the drinker is pleased
        // with it: a little longer than the animation.
        Wave w = pour(1.4, 0xBA2);
        synth::mix(w, clink(1700, 0xBA3), size_t(1.5 * kRate));
        synth::mix(w, synth::babble(kRate, 0.9, 110, 0xBA4, 0.5f), size_t(2.1 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "barglass.wav", w16(w));
    }
    t.put(Root::Disc, s + "chrdance.wav", w16(synth::melody(kRate, {74, 78, 81, 78, 74, 78, 81, 86, 85, 81, 78, 74}, 0.115, 0.45f)));
    {
        Wave w;
        for (int k = 0; k < 4; ++k) synth::mix(w, pour(0.4, 0x20B0 + uint64_t(k)), size_t(k * 0.7 * kRate));
        synth::normalise(w, 0.7f);
        t.put(Root::Disc, s + "ROWBOAT.WAV", w16(w));
    }
    {
        Wave w;
        Rng r("chain");
        for (int k = 0; k < 14; ++k) synth::mix(w, clink(700 + r.unit() * 500, r.next()), size_t(k * 0.07 * kRate), 0.6f);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "ANCHORS.WAV", w16(w));
    }
    {
        Wave w = synth::babble(kRate, 2.5, 150, 0x7A1, 0.5f);
        synth::mix(w, synth::babble(kRate, 2.2, 200, 0x7A2, 0.5f), size_t(0.3 * kRate));
        synth::mix(w, synth::babble(kRate, 2.0, 110, 0x7A3, 0.5f), size_t(0.5 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "TAVERN.WAV", w16(w));
    }
    t.put(Root::Disc, s + "FRINIGHT.WAV", w16(synth::melody(kRate, {69, 71, 73, 74, 76, 74, 73, 71, 69, 0, 69}, 0.18, 0.45f)));
    {
        Wave w = synth::melody(kRate, {76, 76, 76, 0, 76, 76, 76}, 0.18, 0.4f, true);
        synth::mix(w, synth::babble(kRate, 1.5, 100, 0x57C, 0.6f), size_t(1.3 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "STNICMSG.WAV", w16(w));
    }
    // The tune loops from 1 s to 30 s at the start and from 6.37 s to 33 s
    // after the menu: it runs a little longer than 33 s.
    t.put(Root::Disc, s + "GLEMMIKO.MID", smf(synth::compose("GLEMMIKO.MID", 35.0, 132, 21, 32)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    const char* const names[kBoardCount] = {"CROSS.BMP", "CROSSX.BMP", "TRIANGLE.BMP", "TRIANGLX.BMP"};
    for (int k = 0; k < kBoardCount; ++k) t.put_bmp(Root::Disc, a + names[k], board_picture(kFirstBoard + k));
    const Image bg = room();
    t.put_bmp(Root::Disc, a + "dart.bmp", dart_strip(bg));
    t.put_bmp(Root::Disc, a + "keg.bmp", keg_strip());
    t.put_bmp(Root::Disc, a + "stool.bmp", stool_strip());
    t.put_bmp(Root::Disc, a + "oscroll.bmp", dialog_scroll());
    sounds(t);
    t.put(Root::Disc, kDir + "/GLEMMI.TXT", t.source("games/glmk/data/GLEMMI.TXT"));

    // The library's resources: the cell sprites (the no-slot sprite is all
    // white, so nothing shows), the options plaques and the board buttons.
    const std::string r = "tkfglmk/";
    t.put_bmp(Root::ResArt, r + "SHOTGLASS.bmp", shot_glass());
    t.put_bmp(Root::ResArt, r + "TABLESLOT.bmp", table_slot());
    t.put_bmp(Root::ResArt, r + "INVALIDSLOT.bmp", Image(kGlassW, kGlassH, C::White));
    t.put_bmp(Root::ResArt, r + "SCROLLUP.bmp", plaque(Plaque::Up));
    t.put_bmp(Root::ResArt, r + "SCROLLDOWN.bmp", plaque(Plaque::Down));
    t.put_bmp(Root::ResArt, r + "SCROLLFOCUS.bmp", plaque(Plaque::Focus));
    t.put_bmp(Root::ResArt, r + "SCROLLDISABLED.bmp", plaque(Plaque::Disabled));
    const char* const buttons[kBoardCount][2] = {
        {"CROUP", "CRODOWN"}, {"CROPUP", "CROPDOWN"}, {"TRIUP", "TRIDOWN"}, {"TRIPUP", "TRIPDOWN"}};
    for (int k = 0; k < kBoardCount; ++k)
        for (int d = 0; d < 2; ++d)
            t.put_bmp(Root::ResArt, r + buttons[k][d] + std::string(".bmp"), board_button(kFirstBoard + k, d == 1));
}

// The game draws its own dialog scroll: the shared OSCROLL.BMP would be
// the same file to the game's case-blind file names.
const RecipeAdder add({"glmk", 50, {{Root::Disc, kDir, true}}, {"tkfglmk"}, run});

}  // namespace

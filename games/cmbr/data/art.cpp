// Files of the card patience game: the table with the piles' places, the
// undo picture and the gags' objects; the eight deck strips (faces of five
// suits, the wild card and the two backs); the scroll button; the card back
// dialog's pictures; the gag animations; the sounds, the tune and the rules.
#include <cmath>
#include <string>

#include "../cmbrlayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

// Paints and synthesises the card game's resources in code and puts them into a Tree under the
// game's directory. The last line registers run(), which draws the table picture first and hands
// it to the gum and saucer strips, because those crop their cel backgrounds from it. The deck
// strips and the dialog's pictures share one card drawing, and its split into suit and rank
// matches FaceImage() in the rules. The piles and the gags' objects take their places from the
// layout header, which the rules read too.
const std::string kDir = game_dir("cmbr");
// The card size is the layout's, the same one Drop() uses for a dragged card, so a cell of a deck
// strip fits a card on the table.
constexpr int kW = cmbr::kCardWidth, kH = cmbr::kCardHeight;

uint8_t felt() { return pal(20, 110, 50); }
uint8_t felt_dark() { return pal(10, 80, 35); }
uint8_t felt_light() { return pal(40, 140, 70); }

void rect_of(Image& im, const LayoutRect& r, uint8_t c, int thick = 1) { frame_rect(im, r.left, r.top, r.right, r.bottom, c, thick); }

// ------------------------------------------------------------ suits
uint8_t SuitColour(int s) {
    // Suits 0 to 3 have their own cases; suit 4, and any number out of range, falls to the orange
    // default.
    switch (s) {
    case 0: return C::Red;
    case 1: return C::Blue;
    case 2: return pal(0, 130, 0);
    case 3: return C::DarkMagenta;
    default: return pal(220, 120, 0);
    }
}

// A suit's sign centred on (cx, cy), about 2r across: heart, diamond,
// leaf, moon, sun.
void suit_sign(Image& im, int s, int cx, int cy, int r) {
    uint8_t c = SuitColour(s);
    switch (s) {
    case 0:
        // Two discs side by side make the heart's lobes, and the triangle starts above their lower
        // edge so that no gap shows. With r = 9 the lobes reach cy + 3 and the triangle begins at
        // cy - 2.
        fill_ellipse(im, cx - r, cy - r, cx + 1, cy + r / 3, c);
        fill_ellipse(im, cx, cy - r, cx + r + 1, cy + r / 3, c);
        fill_polygon(im, {{cx - r, cy - r / 4}, {cx + r, cy - r / 4}, {cx, cy + r}}, c);
        break;
    case 1:
        // The diamond is narrower than it is high: with r = 9 it reaches 9 pixels up and down but
        // 27 / 4 = 6 to each side.
        fill_polygon(im, {{cx, cy - r}, {cx + r * 3 / 4, cy}, {cx, cy + r}, {cx - r * 3 / 4, cy}}, c);
        break;
    case 2:
        fill_ellipse(im, cx - r / 2, cy - r, cx + r / 2 + 1, cy + r, c);
        // The vein runs 2 pixels past the leaf's lower tip and so doubles as its stem.
        line(im, cx, cy - r + 2, cx, cy + r + 2, pal(0, 70, 0));
        break;
    case 3:
        fill_ellipse(im, cx - r, cy - r, cx + r + 1, cy + r + 1, c);
        // The crescent is what a second disc, shifted right and up, leaves of the first. That disc
        // is painted in the card's cream, so the moon only looks right on a cream ground.
        fill_ellipse(im, cx - r / 3, cy - r - 1, cx + r + 4, cy + r - 2, C::Cream);
        break;
    default:
        for (int k = 0; k < 8; ++k) {
            double a = k * 3.14159265 / 4;
            // Eight rays, 45 degrees apart. Rounding matters at small sizes: with r = 5 a diagonal
            // ray's offset of 3.54 becomes 4, where plain truncation would give 3.
            line(im, cx, cy, cx + int(std::lround(r * std::cos(a))), cy + int(std::lround(r * std::sin(a))), c, 2);
        }
        fill_ellipse(im, cx - r / 2, cy - r / 2, cx + r / 2 + 1, cy + r / 2 + 1, c);
        break;
    }
}

// A card's outline: white (transparent) corners, a thin dark edge.
void card_body(Image& im, int x, uint8_t inside) {
    // Two crossing rectangles leave a 3 pixel square open at each corner, and the four 7 pixel
    // discs round those corners off. The fills stop before their right and bottom edges, so the
    // body covers columns x to x + kW - 1 and stays within its cell of a strip.
    fill_rect(im, x + 3, 0, x + kW - 3, kH, inside);
    fill_rect(im, x, 3, x + kW, kH - 3, inside);
    fill_ellipse(im, x, 0, x + 7, 7, inside);
    fill_ellipse(im, x + kW - 7, 0, x + kW, 7, inside);
    fill_ellipse(im, x, kH - 7, x + 7, kH, inside);
    fill_ellipse(im, x + kW - 7, kH - 7, x + kW, kH, inside);
    // The edge lines are given their last pixel, hence kW - 4 here against kW - 3 in the fill
    // above. They leave the rounded corners without an edge.
    line(im, x + 3, 0, x + kW - 4, 0, C::DarkGrey);
    line(im, x + 3, kH - 1, x + kW - 4, kH - 1, C::DarkGrey);
    line(im, x, 3, x, kH - 4, C::DarkGrey);
    line(im, x + kW - 1, 3, x + kW - 1, kH - 4, C::DarkGrey);
}

// The face's image number in six small marks along the top-left edge
// (black for a set bit, from the highest), where fanned and stacked cards
// still show it: the tests read the table from the screen with it.
void id_marks(Image& im, int x, int image) {
    for (int b = 0; b < 6; ++b) {
        // Image 25 is 011001 in binary, so its second, third and sixth marks are black. Six bits
        // are enough for images 0 to 63.
        bool set = (image >> (5 - b)) & 1;
        fill_rect(im, x + 2 + 3 * b, 2, x + 4 + 3 * b, 4, set ? C::Black : C::LightGrey);
    }
}

// Draws one face into the cell that starts at column x. The marks go on last in both branches, so
// no other part of the drawing can cover them.
void face(Image& im, int x, int image) {
    card_body(im, x, C::Cream);
    // The wild card is dealt with before the division below, which would give it suit 5, a suit
    // that does not exist.
    if (image == 60) {
        // The wild card: a rainbow star that goes anywhere.
        const uint8_t rainbow[5] = {SuitColour(0), SuitColour(4), SuitColour(2), SuitColour(1), SuitColour(3)};
        // The radii shrink from 30 to 10 in steps of 5. The largest star is drawn first, so each
        // smaller one leaves a band of the one before it visible.
        for (int k = 0; k < 5; ++k) {
            int r = 30 - 5 * k;
            star(im, x + kW / 2, kH / 2 + 4, r, rainbow[k]);
        }
        draw_text(im, x + 4, 6, "W", Font{13, true}, C::Black);
        draw_text_centered(im, x, kH - 16, x + kW, kH - 2, "WILD", Font{11, true}, C::Black);
        id_marks(im, x, image);
        return;
    }
    // Each suit takes twelve images in a row: image 25 gives 25 / 12 = 2, the leaf, and 25 % 12 =
    // 1, the rank.
    int s = image / 12, r = image % 12;
    uint8_t c = SuitColour(s);
    frame_rect(im, x + 4, 5, x + kW - 4, kH - 4, c);
    std::string label = std::to_string(r);
    draw_text(im, x + 4, 6, label, Font{15, true}, c);
    // The small sign moves along with the label's width. The label starts at x + 4 and the sign's
    // centre is 10 past its width, so with radius 5 the sign also clears the two-digit ranks 10
    // and 11.
    suit_sign(im, s, x + 10 + text_width(label, Font{15, true}), 13, 5);
    draw_text_centered(im, x + 20, 14, x + kW - 10, kH - 10, label, Font{32, true}, c);
    suit_sign(im, s, x + kW - 20, kH - 20, 9);
    id_marks(im, x, image);
}

// Draws a back into the cell at column x: 0 is the blue lattice, any other value the red one with
// dots.
void back(Image& im, int x, int which) {
    card_body(im, x, C::Cream);
    uint8_t a = which == 0 ? pal(30, 60, 160) : pal(170, 30, 30);
    uint8_t b = which == 0 ? pal(90, 130, 220) : pal(230, 150, 60);
    fill_rect(im, x + 5, 5, x + kW - 5, kH - 5, a);
    if (which == 0) {
        // Lines falling to the right: a positive d starts that many pixels along the top edge, a
        // negative one that many down the left edge. So d = 20 begins at (20, 0) and d = -20 at
        // (0, 20), counted from the field's corner.
        for (int d = -kH; d < kW; d += 10) {
            line(im, x + 5 + std::max(0, d), 5 + std::max(0, -d), x + 5 + std::min(kW - 10, d + kH - 10),
                 5 + std::min(kH - 10, kW - 10 - d), b);
        }
        for (int d = 0; d < kW + kH; d += 10) {
            // Lines falling to the left: on each of them the column and the row add up to d. Each
            // end is held to the last column or row and the other coordinate follows from the sum.
            int x0 = std::min(d, kW - 11), y0 = d - x0;
            int y1 = std::min(d, kH - 11), x1 = d - y1;
            // Once d is past the field's far corner, the computed row or column lies outside the
            // field, and such a line is left out.
            if (y0 <= kH - 11 && x1 <= kW - 11) line(im, x + 5 + x0, 5 + y0, x + 5 + x1, 5 + y1, b);
        }
    } else {
        for (int yy = 12; yy < kH - 8; yy += 14)
            for (int xx = 14; xx < kW - 8; xx += 16) fill_ellipse(im, x + xx - 4, yy - 4, x + xx + 5, yy + 5, b);
    }
    // The cream frame comes last, so it covers the ragged ends of the pattern at the field's edge.
    frame_rect(im, x + 5, 5, x + kW - 5, kH - 5, C::Cream, 2);
}

// Strip k: images 8k .. 8k + 7.
Image deck_strip(int k) {
    Image im(8 * kW, kH, C::White);
    for (int c = 0; c < 8; ++c) {
        int image = 8 * k + c;
        // Image 61 matches none of the branches, so its cell stays white. Strip 7 therefore holds
        // faces 56 to 60, one blank cell and the two backs, 62 and 63.
        if (image < 61) face(im, c * kW, image);
        else if (image == 62) back(im, c * kW, 0);
        else if (image == 63) back(im, c * kW, 1);
    }
    return im;
}

// A card back picture of the dialog (70 x 70), picked (a gold frame) or not.
Image back_choice(int which, bool picked) {
    Image im(70, 70, C::White);
    // back() draws at full size only, so the card is made on an image of its own and then sampled
    // down into the dialog's picture.
    Image card(kW, kH, C::White);
    back(card, 0, which);
    // The card scaled down into 50 x 60 by nearest pixels.
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 44; ++x) im.set(13 + x, 7 + y, card.at(x * kW / 44, y * kH / 56));
    // The dialog paints a pair over the other pair: the frame's place is
    // parchment where it is not picked, so the gold one goes away.
    frame_rect(im, 4, 0, 66, 70, picked ? C::Yellow : C::Parchment(), 4);
    // The thin grey outline goes on after the parchment frame, since the frame's top band would
    // otherwise paint over its upper edge.
    if (!picked) frame_rect(im, 9, 3, 61, 67, C::MidGrey, 1);
    return im;
}

// ------------------------------------------------------------ the table
void pile_place(Image& im, const LayoutRect& r, const std::string& label) {
    fill_rect(im, r.left, r.top, r.right, r.bottom, felt_dark());
    rect_of(im, r, felt_light(), 2);
    // An empty label, as the tableau piles have, leaves just the dark field and its frame.
    draw_text_centered(im, r.left, r.top, r.right, r.bottom, label, Font{12, true}, felt_light());
}

void gumball_machine(Image& im) {
    // Gum: a gumball machine on the shelf.
    const LayoutRect& g = cmbr::kGumSpot;
    // The glass is painted first, the balls on top of it and the outline last, so the outline
    // stays whole where a ball touches the rim.
    fill_ellipse(im, g.left + 14, g.top + 6, g.right - 14, g.top + 74, C::Cyan);
    // The generator is local and seeded with a fixed text, so the balls' places do not depend on
    // what other pictures draw.
    Rng r("gumballs");
    for (int i = 0; i < 18; ++i) {
        int x = r.range(g.left + 26, g.right - 30), y = r.range(g.top + 20, g.top + 60);
        fill_ellipse(im, x, y, x + 9, y + 9, SuitColour(i % 5));
    }
    frame_ellipse(im, g.left + 14, g.top + 6, g.left + g.right - g.left - 14, g.top + 74, C::DarkGrey);
    fill_rect(im, g.left + 28, g.top + 72, g.right - 28, g.bottom - 6, C::Red);
    fill_rect(im, g.left + 20, g.bottom - 8, g.right - 20, g.bottom, C::DarkRed);
    fill_ellipse(im, g.left + 42, g.top + 82, g.left + 54, g.top + 94, C::LightGrey);
}

// All parts scale with w and h, so the same drawing serves for the toy on the shelf and for the
// shrinking saucer in ufo_strip(). The hull is painted after the dome and hides its lower part.
void toy_saucer(Image& im, int x, int y, int w, int h) {
    fill_ellipse(im, x + w / 4, y, x + 3 * w / 4, y + h * 2 / 3, C::Cyan);
    fill_ellipse(im, x, y + h / 3, x + w, y + h, C::MidGrey);
    // The four lamps sit at fifths of the width: with w = 92 they are 18, 36, 55 and 73 pixels
    // from the left.
    for (int k = 1; k < 5; ++k) fill_ellipse(im, x + k * w / 5 - 3, y + 2 * h / 3 - 2, x + k * w / 5 + 3, y + 2 * h / 3 + 4, C::Yellow);
}

void clock_face(Image& im) {
    const LayoutRect& d = cmbr::kDoneYetSpot;
    int cx = d.CenterX(), cy = d.CenterY();
    fill_ellipse(im, cx - 18, cy - 18, cx + 19, cy + 19, C::Cream);
    frame_ellipse(im, cx - 18, cy - 18, cx + 19, cy + 19, C::WoodDark(), 2);
    // The long hand points straight up and the shorter one a little below the right, so the clock
    // shows nearly four.
    line(im, cx, cy, cx, cy - 13, C::Black, 2);
    line(im, cx, cy, cx + 9, cy + 4, C::Black, 2);
}

void lollipop_jar(Image& im) {
    const LayoutRect& l = cmbr::kLollipopSpot;
    // The stick goes first: the jar, drawn last, starts 10 pixels below the spot and hides the
    // stick's lower end.
    line(im, l.CenterX(), l.bottom, l.CenterX(), l.bottom + 12, C::Cream, 2);
    fill_ellipse(im, l.left, l.top - 2, l.right, l.bottom + 2, C::Magenta);
    fill_rect(im, l.left - 4, l.bottom + 10, l.right + 4, l.bottom + 20, C::LightGrey);
}

void barber(Image& im) {
    // Haircut: a customer with wild hair in the barber's chair.
    const LayoutRect& h = cmbr::kHaircutSpot;
    int cx = h.CenterX();
    fill_rect(im, h.left + 6, h.top + 90, h.right - 6, h.bottom, C::DarkRed);
    fill_rect(im, cx - 18, h.top + 50, cx + 18, h.top + 110, C::LightGrey);
    fill_ellipse(im, cx - 14, h.top + 22, cx + 15, h.top + 54, pal(240, 200, 160));
    Rng r("hair");
    for (int i = 0; i < 40; ++i) {
        int x = cx - 22 + r.range(0, 44), y = h.top + r.range(0, 26);
        // Every hair starts at one point on the head and ends somewhere in a box above it. No end
        // lies lower than h.top + 26, so the eyes at h.top + 36 stay clear.
        line(im, cx, h.top + 28, x, y, C::WoodDark());
    }
    im.set(cx - 5, h.top + 36, C::Black);
    im.set(cx + 5, h.top + 36, C::Black);
}

void undo_picture(Image& im) {
    const LayoutRect& u = cmbr::kUndoArea;
    fill_rect(im, u.left, u.top, u.right, u.bottom, C::Wood());
    frame_rect(im, u.left, u.top, u.right, u.bottom, C::WoodDark(), 3);
    // The ring's centre is raised by 8 pixels to leave room for the word below it.
    int cx = u.CenterX(), cy = u.CenterY() - 8;
    frame_ellipse(im, cx - 26, cy - 26, cx + 27, cy + 27, C::Cream, 6);
    // The ring becomes an arrow by painting its upper left quarter over with the wood colour. The
    // triangle then sits on the open end at the left, pointing down, so it must be drawn after
    // this step.
    fill_rect(im, cx - 30, cy - 30, cx, cy, C::Wood());
    fill_polygon(im, {{cx - 36, cy + 2}, {cx - 12, cy + 2}, {cx - 24, cy + 18}}, C::Cream);
    draw_text_centered(im, u.left, u.bottom - 22, u.right, u.bottom - 4, "Undo", Font{14, true}, C::Cream);
}

// Paints from back to front: felt, shelf, objects, then the piles' places. The speckles come
// before the objects, so none fall on them, and the finished picture is also the background for
// the animation strips.
Image table() {
    Image im(640, 480, felt());
    speckle(im, 0, 0, 640, 480, {felt_dark(), felt_light()}, 20, 0xFE17);
    // A shelf along the top with the gags' objects.
    fill_rect(im, 0, 0, 640, 190, C::WoodLight());
    speckle(im, 0, 24, 640, 190, {C::Wood()}, 30, 0x5E1F);
    fill_rect(im, 0, 180, 640, 190, C::WoodDark());
    fill_rect(im, 0, 0, 640, 24, C::WoodDark());
    const LayoutRect& n = cmbr::kNewGameStrip;
    fill_rect(im, n.left, n.top, n.right, n.bottom, C::Face());
    frame_rect(im, n.left, n.top, n.right, n.bottom, C::Outline());
    draw_text_centered(im, n.left, n.top, n.right, n.bottom, "Click Here For A New Game", Font{12, true}, C::Text());
    draw_text_centered(im, 400, 3, 636, 21, "Combrelle", Font{16, true}, C::Cream);
    gumball_machine(im);
    toy_saucer(im, cmbr::kUfoSpot.left, cmbr::kUfoSpot.top, cmbr::kUfoSpot.right - cmbr::kUfoSpot.left,
               cmbr::kUfoSpot.bottom - cmbr::kUfoSpot.top);
    clock_face(im);
    lollipop_jar(im);
    barber(im);
    undo_picture(im);
    // These lines tell the player the foundation's rules, so they have to change together with
    // FoundationTakes().
    draw_text_centered(im, 240, 40, 400, 60, "Play every card onto", Font{12, true}, C::WoodDark());
    draw_text_centered(im, 240, 58, 400, 78, "the foundation:", Font{12, true}, C::WoodDark());
    draw_text_centered(im, 240, 80, 400, 100, "one rank up or down,", Font{12, true}, C::WoodDark());
    draw_text_centered(im, 240, 98, 400, 118, "10 goes on 0, 11 on 9,", Font{12, true}, C::WoodDark());
    draw_text_centered(im, 240, 116, 400, 136, "10, 11 and wild anywhere.", Font{12, true}, C::WoodDark());
    draw_text_centered(im, 240, 140, 420, 158, "Right button: undo", Font{12, true}, C::WoodDark());

    // The places are the same rectangles CPileSet gives its piles, so a drawn place and the cards
    // laid on it coincide.
    pile_place(im, cmbr::kFoundation, "Foundation");
    pile_place(im, cmbr::kStock, "Click to turn");
    pile_place(im, cmbr::kWaste, "Waste");
    for (int k = 1; k <= 5; ++k) pile_place(im, cmbr::TableauRect(k), "");
    draw_text_centered(im, 110, 286, 229, 298, "Stock", Font{11, true}, C::Cream);
    draw_text_centered(im, 0, 455, 640, 474, "Put a card on a card of its rank; drag cards to play them",
                       Font{12, true}, C::Cream);
    return im;
}

// The gum: 24 cels over the machine's rectangle, a bubble growing and
// popping in front of it.
Image gum_strip(const Image& bg) {
    const LayoutRect& g = cmbr::kGumSpot;
    int w = g.right - g.left, h = g.bottom - g.top;
    Image strip(w * cmbr::kGumCels, h);
    for (int c = 0; c < cmbr::kGumCels; ++c) {
        // Each cel starts as a cut from the finished table, so it is a full picture with its own
        // background and needs no mask.
        Image cel = bg.crop(g.left, g.top, w, h);
        // The radius grows from 4 in cel 0 to 42 in cel 19. From cel 20 on it is 0, which selects
        // the burst below.
        int r = c < 20 ? 4 + c * 2 : 0;
        if (r) {
            fill_ellipse(cel, w / 2 - r, h - 20 - r, w / 2 + r, h - 20 + r, C::Magenta);
            fill_ellipse(cel, w / 2 - r / 2, h - 20 - r + 3, w / 2 - r / 4, h - 20 - r / 2, C::Cream);
        } else {
            // The burst is eight drops on an oval of 30 by 24 pixels. Steps of 0.8 radian end at
            // 5.6, short of a full turn of about 6.28, so the last drop does not land on the
            // first.
            for (int k = 0; k < 8; ++k)
                fill_ellipse(cel, w / 2 + int(30 * std::cos(k * 0.8)) - 3, h - 20 + int(24 * std::sin(k * 0.8)) - 3,
                             w / 2 + int(30 * std::cos(k * 0.8)) + 3, h - 20 + int(24 * std::sin(k * 0.8)) + 3, C::Magenta);
        }
        strip.blit(cel, c * w, 0);
    }
    return strip;
}

// The saucer: it rises off the shelf (first strip) and flies away (second).
constexpr int kUfoW = 100, kUfoH = 124;
// Makes one strip of the flight: away false is the rise, true the flight into the distance. The
// rise's last cel and the departure's first both have the saucer at (4, 4) with width 92, so it
// does not jump between the strips.
Image ufo_strip(const Image& bg, int cels, bool away) {
    Image strip(kUfoW * cels, kUfoH);
    // A copy, because the toy is wiped from it while the caller's table picture must keep it.
    Image base = bg;
    if (!away || true) {
        // The toy is lifted: its place shows the empty shelf.
        fill_rect(base, cmbr::kUfoSpot.left, cmbr::kUfoSpot.top, cmbr::kUfoSpot.right, cmbr::kUfoSpot.bottom, C::WoodLight());
    }
    for (int c = 0; c < cels; ++c) {
        Image cel = base.crop(cmbr::kUfoAt.x, cmbr::kUfoAt.y, kUfoW, kUfoH);
        // f runs from 0 in the first cel to exactly 1 in the last, which needs a strip of at least
        // two cels.
        double f = double(c) / (cels - 1);
        // Rising, the top goes from 92 up to 4; with a height of 29 the saucer begins just inside
        // the 124 pixel cel. Flying away, it sinks from 4 to 24 while it moves right.
        int y = away ? int(4 + f * 20) : int(92 - f * 88);
        int x = away ? int(4 + f * 60) : 4;
        int sw = away ? int(92 - f * 80) : 92;
        // The height keeps the proportion 29 to 92 but never drops below 6: at the final width of
        // 12 it would be 3.
        if (sw > 6) toy_saucer(cel, x, y, sw, std::max(6, sw * 29 / 92));
        // The beam shows from cel 8 of the rise. It is 12 pixels wide at the saucer and 48 at the
        // cel's lower edge.
        if (!away && c > 7) fill_polygon(cel, {{x + 40, y + 28}, {x + 52, y + 28}, {x + 70, kUfoH}, {x + 22, kUfoH}}, C::Yellow);
        strip.blit(cel, c * kUfoW, 0);
    }
    return strip;
}

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;
// The rate written to the file must be the one the wave was made with, or pitch and length would
// change; hence kRate in both places.
Bytes w16(Wave w) { return wav(w, kRate, 16); }

void sounds(Tree& t) {
    const std::string s = kDir + "/sound/";
    t.put(Root::Disc, s + "rlkm.wav", w16(synth::babble(kRate, 3.0, 150, 0xC3B, 0.7f)));
    {
        Wave w = synth::tone(kRate, 0.25, 900, 500, 0.5f, 0.005, 0.08, 2);
        // The second, lower tone enters at 0.12 s, while the first still sounds until 0.25 s.
        synth::mix(w, synth::tone(kRate, 0.2, 600, 350, 0.4f, 0.005, 0.08, 2), size_t(0.12 * kRate));
        t.put(Root::Disc, s + "sound355.wav", w16(w));
    }
    {
        Wave w;
        // Three bursts of 0.07 s start 0.09 s apart, which leaves a gap of 0.02 s between them.
        // Each has its own seed, so they are not copies of one noise.
        for (int k = 0; k < 3; ++k) synth::mix(w, synth::noise(kRate, 0.07, 0.7f, 0.4, 50, 0xCA0 + uint64_t(k)), size_t(k * 0.09 * kRate));
        // The level is set after mixing, since the peak of the sum is not known before.
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "carddeal.wav", w16(w));
    }
    {
        // The silence fixes the length first: the claps start before 2.4 s and last 0.03 s, so all
        // of them end within the 2.5 s.
        Wave w = synth::silence(kRate, 2.5);
        Rng r("cmbr applause");
        for (int i = 0; i < 90; ++i)
            synth::mix(w, synth::noise(kRate, 0.03, 0.5f, 0.3, 80, r.next()), size_t(r.unit() * 2.4 * kRate), float(0.4 + 0.6 * r.unit()));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "applause.wav", w16(w));
    }
    t.put(Root::Disc, s + "sosorry.wav", w16(synth::babble(kRate, 1.3, 120, 0x5055, 0.7f)));
    t.put(Root::Disc, s + "horns.wav", w16(synth::melody(kRate, {60, 64, 67, 72}, 0.2, 0.5f)));
    {
        Wave w = synth::tone(kRate, 1.2, 300, 900, 0.4f, 0.05, 0.2, 3);
        // A slow wobble of 7 swings a second: the factor moves between 0.2 and 1.0, so it lowers
        // the tone but never raises it.
        for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.6 + 0.4 * std::sin(i * 2 * 3.14159 * 7 / kRate));
        t.put(Root::Disc, s + "spaceshp.wav", w16(w));
    }
    t.put(Root::Disc, s + "spaceray.wav", w16(synth::tone(kRate, 0.5, 2000, 200, 0.5f, 0.005, 0.05, 1)));
    t.put(Root::Disc, s + "doneyet.wav", w16(synth::babble(kRate, 1.0, 200, 0xD0E, 0.7f)));
    t.put(Root::Disc, s + "hairpop.wav", w16(synth::tone(kRate, 0.15, 1200, 300, 0.7f, 0.002, 0.05, 2)));
    t.put(Root::Disc, s + "lollipop.wav", w16(synth::melody(kRate, {76, 79}, 0.15, 0.5f, true)));
    {
        Wave w;
        // Six snips of 0.06 s, one every 0.12 s, so sound and silence take equal turns.
        for (int k = 0; k < 6; ++k) synth::mix(w, synth::noise(kRate, 0.06, 0.7f, 0.2, 60, 0xC07 + uint64_t(k)), size_t(k * 0.12 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "haircut.wav", w16(w));
    }
    // The tune loops from 2.0 s to 33.56 s: it runs a little longer.
    t.put(Root::Disc, s + "combrer.mid", smf(synth::compose("combrer.mid", 35.0, 112, 0, 32)));
}

// The whole recipe. The table has to be drawn before the gum and saucer strips, and they must get
// this same picture, or their cels would not match the screen around them.
void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    const Image bg = table();
    t.put_bmp(Root::Disc, a + "cmbr.BMP", bg);
    t.put_bmp(Root::Disc, a + "SCROLBTN.BMP", options_button(false));
    for (int k = 0; k < 8; ++k) t.put_bmp(Root::Disc, a + "deck" + std::to_string(k) + ".bmp", deck_strip(k));
    // Pictures 1 and 2 are the two backs unpicked, 3 and 4 the same backs picked.
    t.put_bmp(Root::Disc, a + "card-bk1.bmp", back_choice(0, false));
    t.put_bmp(Root::Disc, a + "card-bk2.bmp", back_choice(1, false));
    t.put_bmp(Root::Disc, a + "card-bk3.bmp", back_choice(0, true));
    t.put_bmp(Root::Disc, a + "card-bk4.bmp", back_choice(1, true));
    t.put_bmp(Root::Disc, a + "gum.bmp", gum_strip(bg));
    // The cel counts come from the layout header, so a strip's width follows when a count is
    // changed there.
    t.put_bmp(Root::Disc, a + "ufo1a.bmp", ufo_strip(bg, cmbr::kUfoACels, false));
    t.put_bmp(Root::Disc, a + "ufo1b.bmp", ufo_strip(bg, cmbr::kUfoBCels, true));
    sounds(t);
    // The rules text is taken from the source tree as it is, not generated.
    t.put(Root::Disc, kDir + "/cmbr.txt", t.source("games/cmbr/data/cmbr.txt"));
}

// The constructor registers the recipe when the program starts. kDir is defined earlier in the
// same file and is therefore already set when this line uses it.
const RecipeAdder add({"cmbr", 50, {{Root::Disc, kDir}}, {"tkfcmbr"}, run});

}  // namespace

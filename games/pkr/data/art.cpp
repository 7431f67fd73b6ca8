// Files of the video poker game: the card table with its card places, money
// windows and gag objects, the 52 cards, the coin, hold, deal, draw and
// clear-bet button pictures, the clock and explosion strips, the payoff
// scroll, the sounds, the tune and the rules text with its narration.
#include <array>
#include <cmath>

#include "../pkrlayout.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

// Draws the pictures from plain shapes, computes the sounds as waves, and stores both in the Tree
// under the poker folder when run is called through the registration object at the end. The
// picture functions each return an Image; table has to come before boom_strip, whose cels are
// copied out of the finished table. Many places, strip rows and button sizes come from
// pkrlayout.h, which the table window also uses to cut strips and test clicks, so the art and the
// window agree. The coins and push buttons share one state number, 0 up, 1 pressed and 2 grey,
// while the hold strip has four rows of its own.
const std::string kDir = game_dir("poker");

// The table colours are functions, so pal runs at each use. Button backgrounds and explosion cels
// call the same felt as the table, so a change here reaches them too.
uint8_t felt() { return pal(0, 110, 60); }
uint8_t felt_dark() { return pal(0, 70, 40); }
uint8_t rail() { return pal(120, 60, 30); }

// ------------------------------------------------------------ cards
const char* const kRankText[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// A suit symbol centred on (cx, cy), about 2r wide.
void suit_symbol(Image& im, int suit, int cx, int cy, int r) {
    // Suits count from 0 as clubs, diamonds, hearts and spades, so 1 and 2 are the red ones. Any
    // number outside 0 to 2 is drawn as a spade.
    uint8_t c = suit == 1 || suit == 2 ? C::Red : C::Black;
    switch (suit) {
    case 0:  // clubs: three balls and a stem
        fill_ellipse(im, cx - r / 2, cy - r, cx + r / 2 + 1, cy, c);
        fill_ellipse(im, cx - r, cy - r / 3, cx, cy + r * 2 / 3, c);
        fill_ellipse(im, cx, cy - r / 3, cx + r, cy + r * 2 / 3, c);
        fill_polygon(im, {{cx, cy}, {cx - r / 3, cy + r}, {cx + r / 3, cy + r}}, c);
        break;
    case 1:  // diamonds
        // The diamond is narrower than it is tall. Multiplying before dividing keeps precision: r
        // = 6 gives a half width of 18 / 4 = 4, where r / 4 * 3 would give 3.
        fill_polygon(im, {{cx, cy - r}, {cx + r * 3 / 4, cy}, {cx, cy + r}, {cx - r * 3 / 4, cy}}, c);
        break;
    case 2:  // hearts
        fill_ellipse(im, cx - r, cy - r, cx + 1, cy + r / 6, c);
        fill_ellipse(im, cx, cy - r, cx + r + 1, cy + r / 6, c);
        // The triangle starts a third of r above the centre, inside the two lobes, so no gap shows
        // between them.
        fill_polygon(im, {{cx - r, cy - r / 3}, {cx + r, cy - r / 3}, {cx, cy + r}}, c);
        break;
    default:  // spades
        // A spade is built like a heart turned over, with the lobes below the point. The stem
        // starts at the centre, so it joins them.
        fill_ellipse(im, cx - r, cy - r / 3, cx + 1, cy + r / 2, c);
        fill_ellipse(im, cx, cy - r / 3, cx + r + 1, cy + r / 2, c);
        fill_polygon(im, {{cx - r, cy}, {cx + r, cy}, {cx, cy - r}}, c);
        fill_polygon(im, {{cx, cy}, {cx - r / 3, cy + r}, {cx + r / 3, cy + r}}, c);
        break;
    }
}

// Draws card n, from 1 to 52, thirteen to a suit from ace to king. The window picks its card
// pictures by the same number. Card 27 gives suit 26 / 13 = 2 and rank 27 % 13 = 1, the ace of
// hearts.
Image card(int n) {
    // A king's number is a multiple of 13 and leaves no remainder, so that case is set to 13.
    // Taking 1 off before dividing keeps the king in its own suit: card 26 gives suit 25 / 13 = 1,
    // the king of diamonds.
    const int suit = (n - 1) / 13, rank = n % 13 == 0 ? 13 : n % 13;
    Image im(pkr::kCardW, pkr::kCardH, C::Cream);
    frame_rect(im, 0, 0, im.w, im.h, C::Black);
    frame_rect(im, 2, 2, im.w - 2, im.h - 2, C::LightGrey);
    const uint8_t ink = suit == 1 || suit == 2 ? C::Red : C::Black;
    const std::string r = kRankText[rank];
    // Rank and a small suit in the top-left and bottom-right corners.
    draw_text(im, 5, 4, r, Font{16, true}, ink);
    suit_symbol(im, suit, 12, 30, 6);
    // The lower rank is set flush right by its measured width, as "10" is wider than a single
    // letter. It stands upright like the upper one, with its suit above it instead of below.
    int rw = text_width(r, Font{16, true});
    draw_text(im, im.w - 5 - rw, im.h - 22, r, Font{16, true}, ink);
    suit_symbol(im, suit, im.w - 13, im.h - 31, 6);
    // The middle: a large suit, with the rank letter on a face card.
    if (rank >= 11) {
        // The panel of a jack, queen or king is tinted warm for red suits and blue for black ones.
        // It is filled before the letter and the suit, which it would otherwise cover.
        fill_rect(im, 20, 22, im.w - 20, im.h - 22, suit == 1 || suit == 2 ? pal(255, 220, 200) : pal(210, 220, 255));
        frame_rect(im, 20, 22, im.w - 20, im.h - 22, ink);
        draw_text_centered(im, 20, 30, im.w - 20, 62, r, Font{28, true}, ink);
        suit_symbol(im, suit, im.w / 2, 70, 9);
    } else {
        // Ace to ten carry a single suit symbol and no count of pips, so the corner rank tells
        // them apart. The ace's symbol is merely larger.
        suit_symbol(im, suit, im.w / 2, im.h / 2, rank == 1 ? 16 : 13);
    }
    return im;
}

// ------------------------------------------------------------ buttons
// One coin of the bet strip, drawn into a 48 x 44 cell: up, pressed or grey.
void coin(Image& im, int x, int y, const std::string& label, int state) {
    const uint8_t gold = state == 2 ? C::LightGrey : state == 1 ? pal(200, 150, 0) : pal(240, 200, 40);
    const uint8_t edge = state == 2 ? C::MidGrey : pal(150, 100, 0);
    const uint8_t ink = state == 2 ? C::MidGrey : pal(90, 40, 0);
    fill_rect(im, x, y, x + 48, y + 44, felt());
    // A pressed coin moves one pixel right and down. Its outer ellipse then reaches x + 46 and y +
    // 42, still inside the cell, so it does not run into its neighbour.
    int d = state == 1 ? 1 : 0;
    fill_ellipse(im, x + 2 + d, y + 2 + d, x + 45 + d, y + 41 + d, edge);
    fill_ellipse(im, x + 5 + d, y + 5 + d, x + 42 + d, y + 38 + d, gold);
    frame_ellipse(im, x + 9 + d, y + 9 + d, x + 38 + d, y + 34 + d, edge);
    // Only "1000" is longer than three characters and gets the smaller type; "MAX" keeps 15.
    draw_text_centered(im, x + d, y + d, x + 47 + d, y + 43 + d, label, Font{label.size() > 3 ? 12 : 15, true}, ink);
}

// Seven columns of 48 make the 336, three rows of 44 the 132. A column belongs to one bet button,
// so the labels must stay in the order of the buttons.
Image bet_strip() {
    Image im(336, 132, felt());
    const char* const labels[7] = {"1", "5", "10", "25", "100", "1000", "MAX"};
    for (int i = 0; i < 7; ++i)
        for (int s = 0; s < 3; ++s) coin(im, pkr::BetStripX(i), pkr::kBetStripRows[s], labels[i], s);
    return im;
}

// The hold strip: five columns of 66 x 62, rows held, not held, down, grey.
Image hold_strip() {
    // Five columns of 66 make the 330, four rows of 62 the 248. The columns look alike, but the
    // window cuts each button from its own.
    Image im(330, 248, felt());
    for (int i = 0; i < 5; ++i)
        for (int s = 0; s < 4; ++s) {
            int x = pkr::HoldStripX(i), y = pkr::kHoldStripRows[s];
            // Only row 0 says HELD. The pressed and grey rows are shared by held and unheld
            // buttons, so they say HOLD in both cases.
            const bool held = s == 0, down = s == 2, grey = s == 3;
            uint8_t face = grey ? C::LightGrey : held ? C::Yellow : down ? pal(200, 40, 40) : pal(230, 60, 60);
            int d = down ? 2 : 0;
            // The black rectangle is a shadow two pixels right of and below the face. The pressed
            // face moves by the same two pixels and covers it exactly, so the button seems to
            // sink.
            fill_rect(im, x + 6, y + 10, x + 62, y + 56, C::Black);
            fill_rect(im, x + 4 + d, y + 8 + d, x + 60 + d, y + 54 + d, face);
            frame_rect(im, x + 4 + d, y + 8 + d, x + 60 + d, y + 54 + d, grey ? C::MidGrey : C::Black, 2);
            uint8_t ink = grey ? C::MidGrey : held ? C::Black : C::Cream;
            draw_text_centered(im, x + 4 + d, y + 10 + d, x + 60 + d, y + 32 + d, held ? "HELD" : "HOLD", Font{16, true}, ink);
            draw_text_centered(im, x + 4 + d, y + 32 + d, x + 60 + d, y + 50 + d, held ? "keep" : "click", Font{11, true}, ink);
        }
    return im;
}

// A big push button: up, down or grey.
Image push(int w, int h, const std::string& label, int state, uint8_t face) {
    Image im(w, h, felt());
    // Pressed, the face runs from 3 to w - 1 and from 3 to h - 1, which is just where the shadow
    // lies. The grey state ignores the face colour it is given.
    int d = state == 1 ? 2 : 0;
    uint8_t f = state == 2 ? C::LightGrey : face;
    fill_rect(im, 3, 3, w - 1, h - 1, C::Black);
    fill_rect(im, 1 + d, 1 + d, w - 3 + d, h - 3 + d, f);
    frame_rect(im, 1 + d, 1 + d, w - 3 + d, h - 3 + d, state == 2 ? C::MidGrey : C::Black, 2);
    draw_text_centered(im, 1 + d, 1 + d, w - 3 + d, h - 3 + d, label, Font{h > 40 ? 22 : 15, true},
                       state == 2 ? C::MidGrey : C::Black);
    return im;
}

// ------------------------------------------------------------ the table
void clock_face(Image& im, int l, int t, int hand) {
    // A tall case clock on the wall: the face, a pendulum window below.
    fill_rect(im, l, t, l + 52, t + 91, C::WoodDark());
    frame_rect(im, l, t, l + 52, t + 91, C::Black);
    fill_ellipse(im, l + 4, t + 4, l + 48, t + 48, C::Cream);
    frame_ellipse(im, l + 4, t + 4, l + 48, t + 48, C::Black, 2);
    for (int k = 0; k < 12; ++k) {
        // Hour dots every 30 degrees, clockwise from the top. The cosine is subtracted because y
        // grows downwards: k = 3 puts the dot 18 pixels right of the centre.
        double a = k * 3.14159265 / 6;
        im.set(l + 26 + int(18 * std::sin(a)), t + 26 - int(18 * std::cos(a)), C::Black);
    }
    // hand counts sixteenths of a turn, so 4 points the long hand to the right. The short hand
    // moves at a twelfth of that rate from a fixed start of 2 radians.
    double a = hand * 3.14159265 * 2 / 16;
    line(im, l + 26, t + 26, l + 26 + int(16 * std::sin(a)), t + 26 - int(16 * std::cos(a)), C::Black, 2);
    line(im, l + 26, t + 26, l + 26 + int(10 * std::sin(a / 12 + 2)), t + 26 - int(10 * std::cos(a / 12 + 2)), C::Black, 2);
    fill_rect(im, l + 14, t + 54, l + 38, t + 86, C::Black);
    // The pendulum needs eight steps of hand for a full swing. At 0 it hangs straight; at 1 it
    // stands int(8 * 0.707) = 5 pixels to the right.
    int sway = int(8 * std::sin(hand * 3.14159265 / 4));
    line(im, l + 26, t + 54, l + 26 + sway, t + 78, C::Yellow);
    fill_ellipse(im, l + 22 + sway, t + 75, l + 31 + sway, t + 84, C::Yellow);
}

// Only the table draws the keg; the explosion cels copy it from there. The fuse and its spark must
// stay in the top 20 rows, which those cels wipe and redraw.
void dynamite(Image& im, int l, int t) {
    // A keg of powder with a fuse (the explosion gag).
    fill_ellipse(im, l + 6, t + 20, l + 50, t + 76, C::Wood());
    frame_ellipse(im, l + 6, t + 20, l + 50, t + 76, C::WoodDark(), 2);
    line(im, l + 8, t + 36, l + 48, t + 36, C::DarkGrey, 2);
    line(im, l + 8, t + 60, l + 48, t + 60, C::DarkGrey, 2);
    draw_text_centered(im, l + 6, t + 40, l + 50, t + 56, "TNT", Font{12, true}, C::DarkRed);
    line(im, l + 28, t + 20, l + 36, t + 6, C::Black, 2);
    fill_ellipse(im, l + 34, t + 2, l + 40, t + 8, C::Yellow);
}

// Builds the background in layers, later shapes over earlier ones. Cards, buttons and amounts are
// not part of it, as the window puts them on top.
Image table() {
    Image im(640, 480, felt());
    // The wood rail round the felt and a darker band behind the cards.
    frame_rect(im, 0, 0, 640, 480, rail(), 12);
    // The rail is widened from 12 to 24 rows at the top to make room for the title, and the last
    // two rows become a black line.
    fill_rect(im, 0, 0, 640, 24, rail());
    fill_rect(im, 0, 22, 640, 24, C::Black);
    // The speckles come before the card band, which then covers those beneath it. Their limits
    // keep them off the rail.
    speckle(im, 12, 24, 628, 468, {felt_dark()}, 20, 0x9E17);
    fill_rect(im, 100, 84, 540, 272, felt_dark());
    frame_rect(im, 100, 84, 540, 272, C::Yellow);
    draw_text_centered(im, 100, 66, 540, 84, "Bet, then Deal.  HOLD the cards to keep, then Draw.", Font{13, true}, C::Cream);
    for (int i = 0; i < 5; ++i) {
        // The window asks the same CardPlace where to paint a card and goes one pixel in from this
        // corner. The number is seen while the place is empty.
        LayoutRect p = pkr::CardPlace(i);
        fill_rect(im, p.left, p.top, p.right, p.bottom, felt());
        frame_rect(im, p.left, p.top, p.right, p.bottom, C::Cream);
        draw_text_centered(im, p.left, p.top, p.right, p.bottom, std::to_string(i + 1), Font{24, true}, felt_dark());
    }
    // The new-game strip and the title.
    const LayoutRect& ng = pkr::kNewGameStrip;
    // The strip is just a picture here, not a button; the window tests clicks against the same
    // rectangle.
    fill_rect(im, ng.left, ng.top, ng.right, ng.bottom, C::Face());
    frame_rect(im, ng.left, ng.top, ng.right, ng.bottom, C::Outline());
    draw_text_centered(im, ng.left, ng.top, ng.right, ng.bottom, "Click Here For A New Game", Font{12, true}, C::Text());
    draw_text_centered(im, 400, 3, 636, 21, "Video Poker", Font{16, true}, C::Yellow);
    // The money windows, with their labels.
    for (const LayoutRect* r : {&pkr::kBetArea, &pkr::kBankrollArea}) {
        // The black border lies three pixels outside the area, so the cream keeps the full size in
        // which the window centres the amount.
        fill_rect(im, r->left - 3, r->top - 3, r->right + 3, r->bottom + 3, C::Black);
        fill_rect(im, r->left, r->top, r->right, r->bottom, C::Cream);
    }
    // Left and right follow the layout, but the heights are plain numbers, so a money window that
    // moves up or down needs its label moved here by hand.
    draw_text_centered(im, pkr::kBetArea.left, 280, pkr::kBetArea.right, 298, "YOUR BET", Font{14, true}, C::Yellow);
    draw_text_centered(im, pkr::kBankrollArea.left, 355, pkr::kBankrollArea.right, 373, "YOUR CROWNS", Font{14, true}, C::Yellow);
    draw_text_centered(im, 270, 410, 430, 426, "Right-click: payoffs", Font{11, true}, C::Cream);
    draw_text_centered(im, 110, 424, 272, 440, "Click coins to bet", Font{11, true}, C::Cream);
    // The gags' objects on their hot spots.
    clock_face(im, pkr::kClockSpot.left, pkr::kClockSpot.top, 0);
    dynamite(im, pkr::kBoomSpot.left, pkr::kBoomSpot.top);
    // A pencil.
    fill_polygon(im, {{18, 436}, {60, 424}, {62, 430}, {20, 441}}, C::Yellow);
    // The pencil, the mouse hole and the window stand at fixed coordinates, while clicks on them
    // are tested against rectangles from pkrlayout.h. Move one and the other must follow.
    fill_polygon(im, {{60, 424}, {70, 424}, {62, 430}}, C::WoodLight());
    // A mouse hole in the rail (squeak).
    fill_ellipse(im, 566, 300, 600, 360, C::Black);
    // The rectangle squares off the lower half of the ellipse from its middle at 330, which leaves
    // an arch with a flat foot.
    fill_rect(im, 566, 330, 600, 361, C::Black);
    // A window with a night sky.
    fill_rect(im, 16, 83, 71, 231, C::WoodDark());
    fill_rect(im, 20, 87, 67, 227, C::DarkBlue);
    line(im, 43, 87, 43, 227, C::WoodDark(), 3);
    line(im, 20, 157, 67, 157, C::WoodDark(), 3);
    for (auto [x, y] : std::array<std::pair<int, int>, 5>{{{26, 95}, {55, 110}, {33, 170}, {60, 200}, {50, 140}}})
        im.set(x, y, C::Cream);
    // A hanging lamp.
    line(im, 44, 24, 44, 40, C::Black);
    fill_polygon(im, {{28, 62}, {60, 62}, {50, 40}, {38, 40}}, C::DarkGreen);
    fill_ellipse(im, 38, 60, 50, 70, C::Yellow);
    return im;
}

// Each cel is a whole clock, so it covers the one on the table completely. Cel c shows hand c + 1,
// because the table's own clock already stands at 0.
Image clock_strip() {
    Image im(52 * pkr::kClockCels, 91, C::White);
    for (int c = 0; c < pkr::kClockCels; ++c) clock_face(im, 52 * c, 0, c + 1);
    return im;
}

// Needs the finished table, as each cel starts as a copy of the keg's place on it. Cels 0 to 7
// burn the fuse, 8 to 12 grow the flash, and from 13 the smoke thins.
Image boom_strip(const Image& bg) {
    const int w = pkr::kBoomSpot.right - pkr::kBoomSpot.left, h = pkr::kBoomSpot.bottom - pkr::kBoomSpot.top;
    Image im(w * pkr::kBoomCels, h, C::White);
    // One generator serves the whole strip, so the puffs are scattered anew in each cel instead of
    // standing still.
    Rng r("BOOM.BMP");
    for (int c = 0; c < pkr::kBoomCels; ++c) {
        Image cel = bg.crop(pkr::kBoomSpot.left, pkr::kBoomSpot.top, w, h);
        if (c < 13) {
            // The fuse burns down, then the flash grows.
            int k = c < 8 ? c : 8;
            // Wiping the top 20 rows removes the table's fuse before a shorter one is drawn from
            // its foot at (28, 20). It reaches (36, 4) in cel 0 and (30, 16) in cel 6, and has no
            // length from cel 8.
            fill_rect(cel, 0, 0, w, 20, felt());
            line(cel, 28, 20, 28 + (8 - k), 20 - 2 * (8 - k), C::Black, 2);
            fill_ellipse(cel, 25 + (8 - k), 16 - 2 * (8 - k), 33 + (8 - k), 24 - 2 * (8 - k), C::Yellow);
            if (c >= 8) {
                // The half width of the flash grows by 6 a cel, from 6 in cel 8 to 30 in cel 12,
                // round a core half as wide.
                int s = (c - 7) * 6;
                fill_ellipse(cel, w / 2 - s, h / 2 - s, w / 2 + s, h / 2 + s, C::Yellow);
                fill_ellipse(cel, w / 2 - s / 2, h / 2 - s / 2, w / 2 + s / 2, h / 2 + s / 2, C::Cream);
            }
        } else {
            // Smoke clears, and the keg stands again at the end.
            fill_rect(cel, 0, 0, w, h, felt());
            // Cel 13 gets 12 puffs and each later one a puff fewer.
            int puffs = 25 - c;
            for (int p = 0; p < puffs; ++p) {
                int x = r.range(0, w - 12), y = r.range(0, h - 12);
                fill_ellipse(cel, x, y, x + 12, y + 12, p % 2 ? C::LightGrey : C::MidGrey);
            }
            // The last cel is replaced by an untouched copy, so the strip ends on the picture the
            // table holds.
            if (c == pkr::kBoomCels - 1) cel = bg.crop(pkr::kBoomSpot.left, pkr::kBoomSpot.top, w, h);
        }
        im.blit(cel, c * w, 0);
    }
    return im;
}

// The payoff scroll: a heading, five set buttons, ten rows and three buttons.
Image payoff_scroll() { return scroll_picture(pkr::kMScrollW, pkr::kMScrollH, 22, 0x9A70); }

// This picture goes to the resource art, not to the disc files, since the window names it by a
// bitmap id.
Image options_strip() {
    Image im(146, 23, C::Face());
    draw_button(im, 0, 0, 146, 23, "Options", false, 14);
    return im;
}

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;

// The waves must have been made at kRate too, or pitch and length would change.
Bytes w16(Wave w) { return wav(w, kRate, 16); }

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    t.put(Root::Disc, s + "POKER.WAV", w16(synth::babble(kRate, 3.5, 130, 0x90C, 0.7f)));
    t.put(Root::Disc, s + "COIN.WAV", w16(synth::bell(kRate, 0.3, 2100, 0.6f)));
    {
        Wave w;
        // Five bells, 150 Hz apart from 1900 to 2500, start 0.05 s after one another, the last
        // near sample 4410. Up to four sound at once and may add up past full level, hence the
        // normalising.
        for (int k = 0; k < 5; ++k) synth::mix(w, synth::bell(kRate, 0.2, 1900 + 150 * k, 0.4f), size_t(k * 0.05 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "CEARBET.WAV", w16(w));
    }
    t.put(Root::Disc, s + "CARDDEAL.WAV", w16(synth::noise(kRate, 0.12, 0.7f, 0.3, 40, 0xCA4D)));
    t.put(Root::Disc, s + "CLICK.WAV", w16(synth::tone(kRate, 0.12, 1500, 900, 0.6f, 0.001, 0.09, 1)));
    t.put(Root::Disc, s + "PAYOFF.WAV", w16(synth::melody(kRate, {72, 76, 79, 84, 79, 84}, 0.12, 0.5f, true)));
    t.put(Root::Disc, s + "BUZZER2.WAV", w16(synth::buzz(kRate, 0.5, 95, 0.6f)));
    t.put(Root::Disc, s + "BIGBEN.WAV", w16(synth::melody(kRate, {64, 60, 62, 55, 0, 55, 62, 64, 60}, 0.35, 0.5f, true)));
    {
        Wave w = synth::noise(kRate, 1.4, 0.95f, 0.9, 4, 0xB00);
        // The low tone is laid under the noise from the very start. Both are loud, so their sum is
        // brought back to 0.9.
        synth::mix(w, synth::tone(kRate, 1.0, 70, 30, 0.7f, 0.002, 0.7, 2), 0);
        synth::normalise(w, 0.9f);
        t.put(Root::Disc, s + "EXPLODE.WAV", w16(w));
    }
    {
        // Each stroke lasts 0.18 s and the next starts after 0.2 s, so they do not overlap and
        // need no normalising.
        Wave w;
        for (int k = 0; k < 8; ++k)
            synth::mix(w, synth::tone(kRate, 0.18, k % 2 ? 110 : 150, 80, 0.7f, 0.002, 0.12, 2), size_t(k * 0.2 * kRate));
        t.put(Root::Disc, s + "TOMTOMS.WAV", w16(w));
    }
    t.put(Root::Disc, s + "PENCIL.WAV", w16(synth::noise(kRate, 0.8, 0.5f, 0.2, 3, 0x9E1)));
    t.put(Root::Disc, s + "SQUEAK.WAV", w16(synth::tone(kRate, 0.35, 2600, 3400, 0.5f, 0.01, 0.1, 1)));
    t.put(Root::Disc, s + "WINDOW.WAV", w16(synth::noise(kRate, 1.5, 0.5f, 0.97, 1.5, 0x3177)));
    {
        Wave w = synth::noise(kRate, 0.15, 0.9f, 0.1, 30, 0x117);
        // The rumble enters at 0.1 s, while the crack of 0.15 s still sounds, so no gap is heard
        // between them.
        synth::mix(w, synth::noise(kRate, 1.6, 0.8f, 0.95, 2, 0x118), size_t(0.1 * kRate));
        synth::normalise(w, 0.85f);
        t.put(Root::Disc, s + "LIGHTING.WAV", w16(w));
    }
    // The tune loops from 6.37 s to 33 s: it runs a little longer.
    t.put(Root::Disc, s + "VIDEOPO.MID", smf(synth::compose("VIDEOPO.MID", 35.0, 132, 1, 33)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    // Drawn once and used twice, so the explosion cels are cut from the very picture saved as
    // POKER.BMP.
    const Image bg = table();
    t.put_bmp(Root::Disc, a + "POKER.BMP", bg);
    for (int n = 1; n <= 52; ++n) t.put_bmp(Root::Disc, a + "PKR" + std::to_string(n) + ".BMP", card(n));
    t.put_bmp(Root::Disc, a + "BETBTNS.BMP", bet_strip());
    t.put_bmp(Root::Disc, a + "HOLDBTNS.BMP", hold_strip());
    // The letters stand in the order of push's state numbers, so s picks both the file name and
    // the look.
    const char* const states[3] = {"U", "D", "G"};
    const LayoutRect& cl = pkr::kClearRect;
    const LayoutRect& de = pkr::kDealRect;
    const LayoutRect& dr = pkr::kDrawRect;
    for (int s = 0; s < 3; ++s) {
        t.put_bmp(Root::Disc, a + "CLRBET" + states[s] + ".BMP", push(cl.right - cl.left, cl.bottom - cl.top, "Clear Bet", s, C::Face()));
        t.put_bmp(Root::Disc, a + "DEAL" + states[s] + ".BMP", push(de.right - de.left, de.bottom - de.top, "DEAL", s, pal(80, 200, 80)));
        t.put_bmp(Root::Disc, a + "DRAW" + states[s] + ".BMP", push(dr.right - dr.left, dr.bottom - dr.top, "DRAW", s, pal(90, 160, 240)));
    }
    t.put_bmp(Root::Disc, a + "CLOCK.BMP", clock_strip());
    t.put_bmp(Root::Disc, a + "BOOM.BMP", boom_strip(bg));
    t.put_bmp(Root::Disc, a + "MSCROLL.BMP", payoff_scroll());
    t.put_bmp(Root::ResArt, "tkfpkr/296.bmp", options_strip());
    sounds(t);
    t.put(Root::Disc, kDir + "/POKER.TXT", t.source("games/pkr/data/poker.txt"));
}

// Creating this object hands run to the recipes; nothing else here calls it. It reads kDir, which
// must stay above it, because globals of one file are set up in the order they are defined.
const RecipeAdder add({"pkr", 50, {{Root::Disc, kDir}}, {"tkfpkr"}, run});

}  // namespace

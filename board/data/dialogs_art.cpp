// The board's dialogs: the large scroll, the 34 item pictures and their
// sounds, the shops' purchase and sale sounds, the turn notices' pictures,
// the notebook's people, places and clue-set creatures with their voices,
// and the dialogs' cursors.
#include "dialogs_art.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "pieces.h"
#include "records/boardtables.h"
#include "synth.h"

namespace boarddlg {
namespace {

using namespace dg;

const std::string kArt = kMeta + "/ART/";
const std::string kSound = kMeta + "/SOUND/";

// ".\art\anvil.bmp" -> "anvil.bmp"
std::string file_of(const char* path) {
    // Only a backslash splits the path, and the name keeps the case the table gives it. The path
    // must not be null, since a std::string cannot be built from one; write() therefore tests
    // pszSound before it calls this.
    std::string s(path);
    size_t k = s.find_last_of('\\');
    return k == std::string::npos ? s : s.substr(k + 1);
}

std::string upper(std::string s) {
    // The cast matters: toupper() is undefined for a negative char, which any byte above 127 would
    // be where char is signed.
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

// A framed plate with a label under the picture's drawing area.
void label(Image& im, const std::string& text, uint8_t c) {
    // The size drops a pixel at a time until the text fits with a pixel to spare on each side, but
    // stops at 7 even if it is still too wide. The text gets the bottom 13 rows, from y 46 in a
    // 59-pixel picture, so the drawings keep above that.
    Font f{10, true};
    while (f.px > 7 && text_width(text, f) > im.w - 2) --f.px;
    draw_text_centered(im, 0, im.h - 13, im.w, im.h, text, f, c);
}

// ---- the items ------------------------------------------------------------------------------

void crown(Image& im, int cx, int cy, int r) {
    const uint8_t gold = pal(230, 180, 30), dark = pal(150, 100, 10);
    fill_ellipse(im, cx - r, cy - r, cx + r, cy + r, gold);
    frame_ellipse(im, cx - r, cy - r, cx + r, cy + r, dark, 2);
    // The points use integer division, so small radii lose their shape. With the money picture's
    // centre (29, 24) and radius 20 they run (19,30), (19,18), (24,24), (29,14), (34,24), (39,18),
    // (39,30): three spikes inside the rim.
    fill_polygon(im, {{cx - r / 2, cy + r / 3}, {cx - r / 2, cy - r / 3}, {cx - r / 4, cy},
                      {cx, cy - r / 2}, {cx + r / 4, cy}, {cx + r / 2, cy - r / 3}, {cx + r / 2, cy + r / 3}},
                 dark);
}

void book(Image& im, uint8_t cover) {
    fill_rect(im, 12, 8, 47, 44, cover);
    fill_rect(im, 15, 10, 45, 42, pal(245, 235, 200));
    // The spine goes on after the page because it overlaps the page's left edge; drawn earlier,
    // the page would cut into it.
    fill_rect(im, 12, 8, 16, 44, C::Black);
    for (int y = 16; y < 40; y += 5) line(im, 19, y, 42, y, C::MidGrey);
}

void figure_of(Image& im, bool first) { hero(im, 29, 45, 40, first); }

void herring(Image& im) {
    const uint8_t red = pal(200, 40, 40);
    fill_ellipse(im, 8, 18, 44, 34, red);
    fill_polygon(im, {{42, 26}, {54, 16}, {54, 36}}, red);
    fill_ellipse(im, 13, 22, 17, 26, C::Black);
}

// Any other item: a coloured object with a highlight, its hue from its id.
void object(Image& im, int id) {
    // A hue wheel in six sectors: k picks the row of v and f is the way through it. Id 201 gives
    // 201 * 47 % 360 = 87, so h is 1.45, k is 1 and f is 0.45. The row {0.55, 1, 0} then makes the
    // colour (153, 230, 60). Ids must not be negative, or k could index before the table.
    const double h = (id * 47 % 360) / 60.0;
    const int k = int(h);
    const double f = h - k;
    const double v[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
    // Each channel lies between 60 and 230, so the body stays apart from the white ground and the
    // black label. The edge halves each channel to give a darker shade of the same hue.
    const Rgb rgb{uint8_t(60 + 170 * v[k][0]), uint8_t(60 + 170 * v[k][1]), uint8_t(60 + 170 * v[k][2])};
    const uint8_t body = nearest(rgb), edge = nearest({uint8_t(rgb.r / 2), uint8_t(rgb.g / 2), uint8_t(rgb.b / 2)});
    // Neighbouring ids differ in shape as well as in hue, so items next to each other in the table
    // are easy to tell apart.
    switch (id % 4) {
        case 0:  // a round thing
            fill_ellipse(im, 12, 6, 47, 41, body);
            frame_ellipse(im, 12, 6, 47, 41, edge, 2);
            break;
        case 1:  // a long tool
            // The 7-wide edge line must come first; the 4-wide body line over it leaves the darker
            // colour showing as an outline.
            line(im, 14, 40, 44, 8, edge, 7);
            line(im, 14, 40, 44, 8, body, 4);
            fill_ellipse(im, 38, 4, 50, 16, body);
            break;
        case 2:  // a box
            fill_rect(im, 12, 12, 47, 42, body);
            frame_rect(im, 12, 12, 47, 42, edge, 2);
            line(im, 12, 20, 47, 20, edge, 2);
            break;
        default:  // a gem
            fill_polygon(im, {{29, 4}, {48, 20}, {29, 44}, {10, 20}}, body);
            line(im, 10, 20, 48, 20, edge, 2);
            line(im, 29, 4, 29, 44, edge);
            break;
    }
    fill_ellipse(im, 18, 12, 24, 18, C::White);
}

// The short names under the pictures, ids 200..233.
const char* const kItemLabels[ITEM_COUNT] = {
    "Anvil",    "Beret",   "Broom",    "Candles", "Chestnut", "Chisel",  "Crowns",   "Book",   "Eggs",
    "Eggbeater", "Eyepatch", "Fishhook", "Flashlight", "Grapnel", "Hacksaw", "Herring", "Log",  "Honey",
    "Kumquat",  "Mirror",  "Ulvo",     "Zeth",    "Paddle",   "Bundt Pan", "Log",    "Jump Rope", "Scarab",
    "Sharpener", "Scallop", "Shoelace", "Staff",  "Swab",     "Swatter", "Ticket",
};

Image item_picture(const ItemInfo& info) {
    Image im(59, 59, C::White);
    switch (info.nId) {
        case ITEM_MONEY: crown(im, 29, 24, 20); break;
        case ITEM_TOSK_LOG: book(im, pal(40, 120, 50)); break;
        case ITEM_FENK_LOG: book(im, pal(170, 30, 30)); break;
        case ITEM_ULVO: figure_of(im, true); break;
        case ITEM_ZETH: figure_of(im, false); break;
        case ITEM_RED_HERRING: herring(im); break;
        default: object(im, info.nId); break;
    }
    // The label is found by position, so the id must lie within ITEM_COUNT of ITEM_FIRST and
    // kItemLabels must stay in id order. Nothing checks the index.
    label(im, kItemLabels[info.nId - ITEM_FIRST], C::Black);
    return im;
}

Bytes item_sound(int k) {
    // The three remainders repeat together only after 252 values of k, so two-digit numbers each
    // get their own notes. For k = 10 the notes are 70, 65 and 70, and the last argument is true
    // because k is even.
    synth::Wave w = synth::melody(synth::kRate, {60 + k % 12, 64 + k % 9, 67 + k % 7}, 0.12, 0.6f, k % 2 == 0);
    synth::normalise(w, 0.8f);
    return synth::w16(w);
}

// The shops: coins for a purchase (odd: first hero, even: second), a
// grumble when the crowns are short, a cheerful chime for a sale.
Bytes shop_sound(int n) {
    const bool first = n % 2 == 1;
    synth::Wave w;
    // n runs from 1 to 8 and the ranges choose the kind: 1 to 4 the coins, 5 and 6 the grumble, 7
    // and 8 the chime. Within each kind the odd number is the first hero's.
    if (n <= 4) {
        w = synth::silence(synth::kRate, 0.8);
        // Four bells start an eighth of a second apart, each 120 higher than the last: 1490, 1610,
        // 1730 and 1850 for n = 1. The last starts at 0.375 s and lasts 0.35 s, so it ends inside
        // the 0.8 s of silence made above.
        for (int k = 0; k < 4; ++k)
            synth::mix(w, synth::bell(synth::kRate, 0.35, (first ? 1400 : 1700) + 120 * k + 90 * n, 0.5f),
                       size_t(k * synth::kRate / 8));
    } else if (n <= 6) {
        w = synth::tone(synth::kRate, 0.6, first ? 220 : 300, first ? 140 : 190, 0.6f);
    } else {
        // The second hero hears the same tune with each note raised by two.
        w = synth::melody(synth::kRate, first ? std::vector<int>{72, 76, 79, 84} : std::vector<int>{74, 78, 81, 86},
                          0.1, 0.6f, true);
    }
    synth::normalise(w, 0.8f);
    return synth::w16(w);
}

// ---- the turn notices -----------------------------------------------------------------------

Image turn_picture(bool turn, bool gains) {
    Image im(60, 60, C::White);
    if (turn) {
        // An hourglass, green with a plus for a turn gained, red with a
        // cross for one lost.
        const uint8_t c = gains ? pal(40, 150, 60) : pal(190, 40, 40);
        fill_rect(im, 14, 6, 46, 10, C::WoodDark());
        fill_rect(im, 14, 50, 46, 54, C::WoodDark());
        fill_polygon(im, {{17, 10}, {43, 10}, {30, 30}}, pal(240, 220, 150));
        fill_polygon(im, {{30, 30}, {43, 50}, {17, 50}}, pal(240, 220, 150));
        // The sand is a smaller triangle inside the lower glass, so it must be drawn after it. Its
        // tip at y 40 leaves the lower half partly filled.
        fill_polygon(im, {{22, 50}, {38, 50}, {30, 40}}, pal(210, 170, 80));
        if (gains) {
            fill_rect(im, 42, 24, 58, 30, c);
            fill_rect(im, 47, 19, 53, 35, c);
        } else {
            line(im, 42, 20, 56, 34, c, 4);
            line(im, 56, 20, 42, 34, c, 4);
        }
    } else if (gains) {
        // A golden cup.
        const uint8_t gold = pal(230, 180, 30);
        fill_ellipse(im, 14, 6, 46, 38, gold);
        // The rectangle squares off the top of the ellipse, which leaves a flat brim above a round
        // bowl.
        fill_rect(im, 14, 6, 46, 20, gold);
        frame_ellipse(im, 6, 10, 20, 26, gold, 3);
        frame_ellipse(im, 40, 10, 54, 26, gold, 3);
        fill_rect(im, 26, 36, 34, 48, gold);
        fill_rect(im, 18, 48, 42, 54, C::WoodDark());
        star(im, 30, 20, 7, C::White);
    } else {
        // A broken sword.
        line(im, 14, 46, 28, 32, C::DarkGrey, 5);
        // The blade's two pieces stop at (28, 32) and start again at (33, 27); that gap is what
        // shows the break.
        line(im, 33, 27, 46, 14, C::MidGrey, 5);
        line(im, 8, 40, 20, 52, C::WoodDark(), 4);
        fill_ellipse(im, 6, 48, 12, 54, C::WoodDark());
    }
    return im;
}

// ---- the notebook ---------------------------------------------------------------------------

struct Entry {
    const char* picture;
    // Null where an entry has no voice, so both writes_sound() and write() test it before calling
    // upper(). The name is stored in lower case here but written and compared in upper case.
    const char* sound;
    const char* label;
};
// People 8..25 and places 26..36; 0..7 the clue sets' creatures.
const Entry kNotebook[37] = {
    {"bat.bmp", nullptr, "Bat"},           {"buterfly.bmp", nullptr, "Butterfly"},
    {"turtle.bmp", nullptr, "Turtle"},     {"snail.bmp", nullptr, "Snail"},
    {"owl.bmp", nullptr, "Owl"},           {"jelyfish.bmp", nullptr, "Jellyfish"},
    {"fish.bmp", nullptr, "Fish"},         {"ant.bmp", nullptr, "Ant"},
    {"crab.bmp", "mk6.wav", "Innkeeper"},  {"archer.bmp", "fl2.wav", "Archer"},
    {"innkeep.bmp", "vm3.wav", "Landlady"}, {"artist.bmp", "fr2.wav", "Artist"},
    {"priest.bmp", "lf2.wav", "Priest"},   {"bandit.bmp", nullptr, "Bandit"},
    {"farmer.bmp", "fm2.wav", "Farmer"},   {"aristoc.bmp", "ac2.wav", "Countess"},
    {"woodcut.bmp", "wc2.wav", "Woodcutter"}, {"postmast.bmp", "pm2.wav", "Postmaster"},
    {"leopold.bmp", "tb3b.wav", "Actor"},  {"witch.bmp", "wt2.wav", "Witch"},
    {"mermaid.bmp", "mm2.wav", "Mermaid"}, {"bear.bmp", "br2.wav", "Bear"},
    {"pirate.bmp", "pi3.wav", "Pirate"},   {"warlock.bmp", "wr2.wav", "Warlock"},
    {"hermit.bmp", "hm2.wav", "Hermit"},   {"ulvozeth.bmp", "rsc1.wav", "Ulvo+Zeth"},
    {"inn.bmp", "inn.wav", "Inn"},         {"tfield.bmp", "tfield.wav", "Tourney"},
    {"bhouse.bmp", "bhouse.wav", "Lodgings"}, {"acottage.bmp", "acottage.wav", "Studio"},
    {"temple.bmp", "temple.wav", "Temple"}, {"hideout.bmp", nullptr, "Hideout"},
    {"farmhous.bmp", "farmhous.wav", "Farm"}, {"mansion.bmp", "mansion.wav", "Mansion"},
    {"wcottage.bmp", "wcottage.wav", "Cottage"}, {"postoff.bmp", "postoff.wav", "Post"},
    {"theatre.bmp", "theatre.wav", "Theatre"},
};

uint8_t hue(int k, int spread = 53) {
    static const Rgb base[] = {{200, 60, 60}, {60, 140, 200}, {80, 170, 80},  {200, 160, 40},
                               {150, 80, 170}, {60, 160, 160}, {210, 110, 50}, {120, 120, 120}};
    (void)spread;
    // The colours repeat every eight entries, so people 8, 16 and 24 wear the same coat. k must
    // not be negative.
    return nearest(base[k % 8]);
}

void creature(Image& im, int k) {
    const uint8_t c = hue(k);
    switch (k) {
        case 0:  // bat
            fill_polygon(im, {{29, 22}, {4, 10}, {12, 30}, {29, 34}, {46, 30}, {54, 10}}, c);
            fill_ellipse(im, 24, 18, 34, 34, C::Black);
            break;
        case 1:  // butterfly
            fill_ellipse(im, 6, 6, 28, 26, c);
            fill_ellipse(im, 30, 6, 52, 26, c);
            // The lower wings take the colour three places further on in the table, so they differ
            // from the upper pair.
            fill_ellipse(im, 10, 24, 27, 42, hue(k + 3));
            fill_ellipse(im, 31, 24, 48, 42, hue(k + 3));
            line(im, 29, 8, 29, 42, C::Black, 3);
            break;
        case 2:  // turtle
            fill_ellipse(im, 10, 12, 48, 40, c);
            fill_ellipse(im, 44, 20, 56, 30, pal(150, 180, 90));
            for (int x : {14, 40}) fill_ellipse(im, x, 34, x + 8, 44, pal(150, 180, 90));
            break;
        case 3:  // snail
            fill_ellipse(im, 20, 8, 48, 36, c);
            frame_ellipse(im, 27, 15, 41, 29, C::Black, 2);
            fill_rect(im, 6, 34, 50, 42, pal(190, 170, 120));
            line(im, 10, 34, 6, 22, C::Black, 2);
            break;
        case 4:  // owl
            fill_ellipse(im, 14, 6, 44, 44, c);
            for (int x : {18, 31}) {
                fill_ellipse(im, x, 12, x + 10, 22, C::White);
                fill_ellipse(im, x + 3, 15, x + 7, 19, C::Black);
            }
            fill_polygon(im, {{27, 24}, {31, 24}, {29, 29}}, pal(230, 180, 30));
            break;
        case 5:  // jellyfish
            fill_ellipse(im, 12, 4, 46, 30, c);
            for (int x = 16; x <= 42; x += 6) line(im, x, 24, x + (x % 12 ? 3 : -3), 44, c, 2);
            break;
        case 6:  // fish
            fill_ellipse(im, 6, 14, 42, 34, c);
            fill_polygon(im, {{40, 24}, {54, 12}, {54, 36}}, c);
            fill_ellipse(im, 11, 20, 15, 24, C::Black);
            break;
        default:  // ant
            for (int i = 0; i < 3; ++i) fill_ellipse(im, 8 + i * 14, 18, 22 + i * 14, 32, c);
            for (int x : {20, 28, 36}) line(im, x, 30, x - 4, 42, C::Black, 2);
            break;
    }
}

void person(Image& im, int k) {
    // The hat uses hue(k + 4), half the table away from the coat, so the two never take the same
    // table entry.
    const uint8_t coat = hue(k), skin = pal(240, 200, 160);
    fill_polygon(im, {{14, 46}, {18, 28}, {40, 28}, {44, 46}}, coat);
    fill_ellipse(im, 20, 6, 38, 26, skin);
    fill_ellipse(im, 24, 13, 27, 16, C::Black);
    fill_ellipse(im, 31, 13, 34, 16, C::Black);
    line(im, 25, 21, 33, 21, C::DarkRed, 1);
    // A hat of the trade's colour.
    fill_rect(im, 18, 3, 40, 8, hue(k + 4));
}

void place(Image& im, int k) {
    const uint8_t wall = pal(225, 205, 165), roof = hue(k);
    fill_rect(im, 10, 22, 48, 46, wall);
    frame_rect(im, 10, 22, 48, 46, C::WoodDark());
    // The roof is drawn after the wall and reaches one row below the wall's top, which leaves no
    // gap between them. Its eaves stand out four pixels on each side.
    fill_polygon(im, {{6, 23}, {29, 4}, {52, 23}}, roof);
    fill_rect(im, 25, 32, 33, 46, C::WoodDark());
    fill_rect(im, 14, 27, 21, 33, pal(120, 170, 220));
    fill_rect(im, 37, 27, 44, 33, pal(120, 170, 220));
}

Image notebook_picture(int k) {
    Image im(59, 59, C::White);
    // The order of these tests matters: 25, the two heroes together, also satisfies k < 26 and
    // would be drawn as an ordinary person if that test came first.
    if (k < 8)
        creature(im, k);
    else if (k == 25) {
        hero(im, 18, 46, 36, true);
        hero(im, 40, 46, 36, false);
    } else if (k < 26)
        person(im, k);
    else
        place(im, k);
    label(im, kNotebook[k].label, C::Black);
    return im;
}

// ---- cursors ----------------------------------------------------------------------------------

std::vector<std::string> blank() { return std::vector<std::string>(32, std::string(32, '.')); }

void box(std::vector<std::string>& r, int l, int t, int rr, int b, char fill) {
    // Both corners are inclusive and the indexes go unchecked, so all four edges must lie in
    // 0..31. The border is 'X' and only the inside takes the fill.
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= rr; ++x) r[y][x] = (y == t || y == b || x == l || x == rr) ? 'X' : fill;
}

// An open book: the log opens in the notebook.
std::vector<std::string> book_cursor() {
    std::vector<std::string> r = blank();
    box(r, 3, 8, 15, 24, 'o');
    // The pages touch at columns 15 and 16, so their two borders together form a spine two pixels
    // wide.
    box(r, 16, 8, 28, 24, 'o');
    for (int y = 12; y <= 20; y += 4) {
        for (int x = 5; x <= 13; ++x) r[y][x] = 'X';
        for (int x = 18; x <= 26; ++x) r[y][x] = 'X';
    }
    return r;
}

// A loudspeaker with sound waves: a click plays it.
std::vector<std::string> speaker_cursor() {
    std::vector<std::string> r = blank();
    box(r, 4, 12, 9, 19, 'o');
    for (int x = 10; x <= 16; ++x) {
        // The horn widens by one row above and below per column. At x = 10 it spans rows 12 to 19,
        // the height of the box it joins; at x = 16 it spans 6 to 25.
        int half = 3 + (x - 10);
        for (int y = 15 - half; y <= 16 + half; ++y) r[y][x] = (x == 16 || y == 15 - half || y == 16 + half) ? 'X' : 'o';
    }
    for (int a = 0; a < 2; ++a) {
        const int rad = 5 + 4 * a;
        for (int y = 16 - rad; y <= 16 + rad; ++y) {
            // Each row gets the right-hand point of a circle of radius 5 or 9. The row never
            // leaves the circle, so the root's argument is never negative, and x is at most 26.
            int x = 17 + int(std::sqrt(double(rad * rad - (y - 16) * (y - 16))));
            if (x < 32) r[y][x] = 'X';
        }
    }
    return r;
}

// A coin with a plus (buy) or a minus (sell).
std::vector<std::string> coin_cursor(bool buy) {
    std::vector<std::string> r = blank();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre is 15.5 because the middle of a 32-pixel grid falls between pixels 15 and
            // 16. The bars below are two pixels thick for the same reason, which keeps the sign
            // symmetrical.
            double d = std::hypot(x - 15.5, y - 15.5);
            if (d <= 12) r[y][x] = d >= 10.5 ? 'X' : 'o';
        }
    for (int x = 9; x <= 22; ++x) r[15][x] = r[16][x] = 'X';
    if (buy)
        for (int y = 9; y <= 22; ++y) r[y][15] = r[y][16] = 'X';
    return r;
}

}  // namespace

bool writes_sound(const std::string& name) {
    // The loops and the test for 25 must match those in write(): a name reported here but not laid
    // there would be left to nobody. The comparison is exact, so the name must come in upper case.
    for (int n = 1; n <= 8; ++n)
        if (name == "GSPS" + std::to_string(n) + ".WAV") return true;
    for (int k = 0; k < 37; ++k)
        if (kNotebook[k].sound && k != 25 && name == upper(kNotebook[k].sound)) return true;
    return false;
}

void write(Tree& t) {
    t.put_bmp(Root::Disc, kArt + "MLSCROLL.BMP", large_scroll());
    for (const ItemInfo& info : ItemTable) {
        t.put_bmp(Root::Disc, kArt + file_of(info.pszPicture), item_picture(info));
        if (info.pszSound) {
            // The sound's number is read from the fourth and fifth characters of its file name. A
            // name with no number there makes std::stoi throw, and one shorter than three
            // characters makes substr throw, which stops the whole write.
            const std::string s = file_of(info.pszSound);
            t.put(Root::Disc, kSound + s, item_sound(std::stoi(s.substr(3, 2))));
        }
    }
    // Spelled as the narration table spells them; the rules' narrations
    // leave these names to us (writes_sound).
    for (int n = 1; n <= 8; ++n) t.put(Root::Disc, kSound + "GSPS" + std::to_string(n) + ".WAV", shop_sound(n));
    t.put_bmp(Root::Disc, kArt + "freeturn.bmp", turn_picture(true, true));
    t.put_bmp(Root::Disc, kArt + "loseturn.bmp", turn_picture(true, false));
    t.put_bmp(Root::Disc, kArt + "wingame.bmp", turn_picture(false, true));
    t.put_bmp(Root::Disc, kArt + "losegame.bmp", turn_picture(false, false));
    // For the people the speech call's second argument runs from 110 to 182 in steps of 9: entry 9
    // gets 110 and entry 17 gets 182. The places all get 150. The last argument, 900 + k, differs
    // for every entry.
    for (int k = 0; k < 37; ++k) {
        t.put_bmp(Root::Disc, kArt + kNotebook[k].picture, notebook_picture(k));
        // Ulvo and Zeth's sound is the goal's fanfare, which the rules write.
        if (kNotebook[k].sound && k != 25)
            t.put(Root::Disc, kSound + upper(kNotebook[k].sound),
                  synth::w16(synth::speech(1.4, k < 26 ? 110 + 9 * (k % 9) : 150, uint64_t(900 + k))));
    }
    t.put(Root::ResArt, "tkfmeta/921.cur", cursor_file(book_cursor(), 16, 16));
    t.put(Root::ResArt, "tkfmeta/922.cur", cursor_file(speaker_cursor(), 10, 16));
    t.put(Root::ResArt, "tkfmeta/931.cur", cursor_file(coin_cursor(true), 16, 16));
    t.put(Root::ResArt, "tkfmeta/941.cur", cursor_file(coin_cursor(false), 16, 16));
}

}  // namespace boarddlg

// Files of the phrase guessing game: the corral with its letter board, the
// letter tiles (resources 101-126) and the menu plaque (460), the category
// plaques, the guess strip, the gag animations, the sounds, the tune, the
// phrase file and the rules text.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "pieces.h"
#include "synth.h"
#include "../wxqlayout.h"

namespace {

using namespace dg;

const std::string kDir = game_dir("qzv");

uint8_t grass() { return pal(60, 140, 50); }
uint8_t grass_dark() { return pal(30, 100, 30); }
uint8_t rail() { return pal(150, 100, 50); }
uint8_t rail_dark() { return pal(100, 60, 30); }
uint8_t coat() { return pal(140, 80, 40); }
uint8_t coat_dark() { return pal(90, 50, 20); }
uint8_t grey_coat() { return pal(170, 170, 170); }
uint8_t letter_ink() { return pal(170, 30, 30); }

// ------------------------------------------------------------ the gags
// Each object is drawn at a phase: 0 is at rest (as the corral shows it),
// other phases move it. The strips' last cel is the resting one, so the
// corral looks as before once an animation is over.

void bird(Image& im, int ox, int oy, int phase) {
    // A small blue bird on the top rail; it hops and flaps.
    int hop = (phase % 4 == 1 || phase % 4 == 2) ? -6 : 0;
    if (phase == 0) hop = 0;
    int cx = ox + 47, cy = oy + 22 + hop;
    uint8_t body = pal(40, 90, 200);
    fill_ellipse(im, cx - 12, cy - 6, cx + 10, cy + 8, body);
    fill_ellipse(im, cx + 4, cy - 13, cx + 16, cy - 1, body);
    fill_polygon(im, {{cx + 15, cy - 8}, {cx + 22, cy - 6}, {cx + 15, cy - 4}}, C::Yellow);
    im.set(cx + 11, cy - 9, C::Black);
    im.set(cx + 12, cy - 9, C::Black);
    fill_polygon(im, {{cx - 12, cy}, {cx - 22, cy - 4}, {cx - 20, cy + 4}}, body);
    // The wing: folded at rest, up and down while flapping.
    int wing = phase == 0 ? 0 : (phase % 2 ? -12 : 8);
    fill_polygon(im, {{cx - 6, cy}, {cx + 4, cy}, {cx - 4, cy + wing - 2}}, pal(20, 50, 140));
    line(im, cx - 2, cy + 8, cx - 2, cy + 12 - hop, C::DarkYellow);
    line(im, cx + 3, cy + 8, cx + 3, cy + 12 - hop, C::DarkYellow);
}

void horse_head(Image& im, int ox, int oy, int phase) {
    // A brown horse leaning over the fence; it nods.
    int nod = phase == 0 ? 0 : int(std::lround(8 * std::sin(phase * 3.14159265 / 4)));
    fill_polygon(im, {{ox + 20, oy + 126}, {ox + 34, oy + 40 + nod}, {ox + 62, oy + 40 + nod}, {ox + 70, oy + 126}}, coat());
    // Head, muzzle, ear, eye, mane.
    fill_ellipse(im, ox + 26, oy + 20 + nod, ox + 66, oy + 60 + nod, coat());
    fill_ellipse(im, ox + 8, oy + 40 + nod, ox + 38, oy + 68 + nod, coat());
    fill_ellipse(im, ox + 10, oy + 50 + nod, ox + 18, oy + 56 + nod, C::Black);
    fill_polygon(im, {{ox + 52, oy + 24 + nod}, {ox + 58, oy + 6 + nod}, {ox + 62, oy + 26 + nod}}, coat_dark());
    fill_ellipse(im, ox + 38, oy + 30 + nod, ox + 44, oy + 36 + nod, C::Black);
    for (int k = 0; k < 6; ++k) line(im, ox + 62 + k % 2 * 4, oy + 28 + nod + k * 14, ox + 70, oy + 40 + nod + k * 14, coat_dark(), 3);
}

void horse_standing(Image& im, int ox, int oy, int phase) {
    // A grey horse standing in the corral, side on and facing right; it
    // swishes its tail, tosses its head and lifts a hoof.
    uint8_t c = grey_coat(), d = pal(110, 110, 110);
    int lift = (phase > 0 && phase < 13) ? int(std::lround(10 * std::sin(phase * 3.14159265 / 6))) : 0;
    int swish = phase == 0 ? 0 : int(std::lround(14 * std::sin(phase * 3.14159265 / 3)));
    int toss = phase == 0 ? 0 : int(std::lround(5 * std::sin(phase * 3.14159265 / 7)));
    auto P = [ox, oy](int x, int y) { return std::pair{ox + x, oy + y}; };
    // Tail behind the body.
    fill_polygon(im, {P(14, 116), P(2 + swish, 196), P(14 + swish, 200), P(24, 120)}, d);
    // Legs: the far pair darker, the near front one lifting.
    const int legs[4] = {20, 34, 78, 92};
    for (int k = 0; k < 4; ++k) {
        int up = k == 3 ? lift : 0;
        uint8_t col = k % 2 ? c : d;
        fill_rect(im, ox + legs[k], oy + 150, ox + legs[k] + 10, oy + 232 - up, col);
        fill_rect(im, ox + legs[k] - 1, oy + 232 - up, ox + legs[k] + 11, oy + 240 - up, C::Black);
    }
    fill_ellipse(im, ox + 10, oy + 108, ox + 108, oy + 168, c);  // body
    // Neck rising to the front, the long head pointing down and forwards.
    fill_polygon(im, {P(72, 128), P(84, 58 + toss), P(104, 52 + toss), P(106, 132)}, c);
    fill_polygon(im, {P(84, 50 + toss), P(100, 38 + toss), P(124, 74 + toss), P(126, 86 + toss), P(114, 92 + toss),
                      P(92, 70 + toss)}, c);
    fill_ellipse(im, ox + 110, oy + 78 + toss, ox + 127, oy + 93 + toss, d);  // muzzle
    fill_ellipse(im, ox + 118, oy + 82 + toss, ox + 122, oy + 86 + toss, C::Black);
    fill_ellipse(im, ox + 100, oy + 52 + toss, ox + 106, oy + 58 + toss, C::Black);  // eye
    fill_polygon(im, {P(88, 46 + toss), P(90, 28 + toss), P(97, 42 + toss)}, d);      // ear
    for (int k = 0; k < 5; ++k) line(im, ox + 84 - k * 3, oy + 56 + toss + k * 15, ox + 76 - k * 3, oy + 68 + toss + k * 15, d, 4);
}

void flower(Image& im, int ox, int oy, int phase) {
    // A tall flower by the fence post; when clicked it opens wide, grows a
    // face and winks.
    int sway = phase == 0 ? 0 : int(std::lround(5 * std::sin(phase * 3.14159265 / 5)));
    line(im, ox + 23, oy + 63, ox + 23 + sway, oy + 24, grass_dark(), 3);
    fill_ellipse(im, ox + 10, oy + 40, ox + 23, oy + 48, grass_dark());
    double open = phase == 0 ? 0.0 : std::sin(phase * 3.14159265 / 20);
    int cx = ox + 23 + sway, cy = oy + 20;
    int r = 10 + int(open * 8);
    for (int k = 0; k < 8; ++k) {
        double a = k * 3.14159265 / 4 + phase * 0.2;
        int px = cx + int(std::lround(r * std::cos(a))), py = cy + int(std::lround(r * std::sin(a)));
        fill_ellipse(im, px - 6, py - 6, px + 6, py + 6, C::Magenta);
    }
    fill_ellipse(im, cx - 7, cy - 7, cx + 7, cy + 7, C::Yellow);
    if (open > 0.3) {
        im.set(cx - 3, cy - 2, C::Black);
        if (phase % 4 != 2) im.set(cx + 3, cy - 2, C::Black);
        line(im, cx - 3, cy + 3, cx + 3, cy + 3, C::Black);
    }
}

using Painter = void (*)(Image&, int, int, int);

// The cels of a gag: the corral under the hot spot with the object at each
// phase, the last one at rest.
Image gag_strip(const Image& bare, const wxq::Gag& g, Painter paint) {
    const LayoutRect& s = g.spot;
    Image strip(wxq::Width(s) * g.cels, wxq::Height(s));
    for (int c = 0; c < g.cels; ++c) {
        Image cel = bare.crop(s.left, s.top, wxq::Width(s), wxq::Height(s));
        paint(cel, 0, 0, c + 1 == g.cels ? 0 : c + 1);
        strip.blit(cel, c * wxq::Width(s), 0);
    }
    return strip;
}

// ------------------------------------------------------------ the corral
void fence(Image& im) {
    // Rails at two heights along the whole field, posts between them.
    for (int x = 10; x < 640; x += 96) {
        fill_rect(im, x, 226, x + 12, 310, rail_dark());
        fill_rect(im, x + 2, 226, x + 10, 308, rail());
    }
    for (int y : {244, 280}) {
        fill_rect(im, 0, y, 640, y + 10, rail());
        line(im, 0, y + 9, 639, y + 9, rail_dark());
    }
}

void board(Image& im) {
    const LayoutRect& b = wxq::kRowBoard;
    fill_rect(im, b.left + 30, b.bottom, b.left + 42, 226, C::WoodDark());  // posts down to the fence
    fill_rect(im, b.right - 42, b.bottom, b.right - 30, 226, C::WoodDark());
    fill_rect(im, b.left - 4, b.top - 4, b.right + 4, b.bottom + 4, C::WoodDark());
    fill_rect(im, b.left, b.top, b.right, b.bottom, C::Cream);
    frame_rect(im, b.left, b.top, b.right, b.bottom, C::WoodLight());
    for (auto [x, y] : {std::pair{b.left + 4, b.top + 4}, {b.right - 8, b.top + 4}, {b.left + 4, b.bottom - 8}, {b.right - 8, b.bottom - 8}})
        fill_ellipse(im, x, y, x + 4, y + 4, C::DarkGrey);
}

// The corral without the gags' objects (what their cels are cut from).
Image bare_corral() {
    Image im(640, 480, C::White);
    gradient_rect(im, 0, 24, 640, 230, {90, 150, 230}, {200, 225, 250}, 0x5C1);
    // Far hills and the grass of the corral.
    fill_ellipse(im, -120, 170, 300, 300, pal(80, 160, 70));
    fill_ellipse(im, 220, 180, 760, 320, pal(70, 150, 60));
    fill_rect(im, 0, 236, 640, 480, grass());
    speckle(im, 0, 236, 640, 480, {grass_dark(), pal(90, 170, 60)}, 30, 0x6A55);
    fill_ellipse(im, 520, 40, 580, 100, C::Yellow);  // the sun behind the score plaque's corner
    fence(im);
    board(im);
    // The top bar: the new-game strip, the plaque's place, the title.
    fill_rect(im, 0, 0, 640, 24, C::WoodDark());
    fill_rect(im, 0, 22, 640, 24, C::Black);
    const LayoutRect& n = wxq::kNewGameStrip;
    new_game_strip(im, n.left, n.top, n.right, n.bottom);
    draw_text_centered(im, 400, 3, 636, 21, "Wexomble", Font{16, true}, C::Yellow);
    // Under the row: what to do.
    draw_text_centered(im, 24, 116, 360, 134, "Name it before every letter shows!", Font{13, true}, C::Black);
    // The score plaque: the heading and the two scores are the window's.
    fill_rect(im, 372, 139, 596, 194, C::WoodDark());
    fill_rect(im, 376, 143, 592, 190, C::Parchment());
    frame_rect(im, 376, 143, 592, 190, C::ParchmentEdge());
    // How to play, on a sign in the grass.
    const LayoutRect help{384, 330, 630, 466};
    fill_rect(im, help.left + 110, help.bottom, help.left + 122, 480, C::WoodDark());
    fill_rect(im, help.left - 3, help.top - 3, help.right + 3, help.bottom + 3, C::WoodDark());
    fill_rect(im, help.left, help.top, help.right, help.bottom, C::Parchment());
    const char* lines[] = {"HOW TO PLAY", "Letters of a hidden title, person,", "phrase or place appear one by one.",
                           "Press Enter or type a letter", "and name it: the fewer letters", "shown, the more you score.",
                           "F1 Rules      F2 Menu"};
    int y = help.top + 6;
    for (int i = 0; i < 7; ++i) {
        Font f{i == 0 || i == 6 ? 13 : 11, true};
        draw_text_centered(im, help.left, y, help.right, y + 17, lines[i], f, i == 0 ? C::DarkRed : C::Black);
        y += i == 0 ? 20 : i == 5 ? 22 : 17;
    }
    return im;
}

Image corral(const Image& bare) {
    Image im = bare;
    bird(im, wxq::kBird.spot.left, wxq::kBird.spot.top, 0);
    horse_head(im, wxq::kHorse1.spot.left, wxq::kHorse1.spot.top, 0);
    horse_standing(im, wxq::kHorse2.spot.left, wxq::kHorse2.spot.top, 0);
    flower(im, wxq::kFlower.spot.left, wxq::kFlower.spot.top, 0);
    return im;
}

// ------------------------------------------------------------ small pictures
// A letter tile: the letter in bold, scaled to its tile and outlined, on
// white (transparent: the tiles are painted masked on the board).
Image letter_tile(char c) {
    const int w = wxq::kTileW[c - 'A'], h = wxq::kTileH[c - 'A'];
    Image glyph(80, 80, C::White);
    draw_text(glyph, 8, 4, std::string(1, c), Font{56, true}, C::Black);
    int x0 = 80, y0 = 80, x1 = -1, y1 = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (glyph.at(x, y) != C::White) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    Image tile(w, h, C::White);
    if (x1 < 0) return tile;
    const int iw = w - 2, ih = h - 2, gw = x1 - x0 + 1, gh = y1 - y0 + 1;
    std::vector<uint8_t>& px = tile.edit();
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x) {
            int gx = x0 + (x * gw + gw / 2) / iw, gy = y0 + (y * gh + gh / 2) / ih;
            if (glyph.at(std::min(gx, x1), std::min(gy, y1)) != C::White) px[size_t(y + 1) * w + x + 1] = letter_ink();
        }
    // A black edge around the ink, so letters stand out on any board.
    std::vector<uint8_t> inked = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (inked[size_t(y) * w + x] != C::White) continue;
            bool near = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && inked[size_t(ny) * w + nx] == letter_ink()) near = true;
            }
            if (near) px[size_t(y) * w + x] = C::Black;
        }
    return tile;
}

Image category_plaque(const std::string& text) {
    Image im(wxq::kCategoryW, wxq::kCategoryH, C::White);
    fill_ellipse(im, 0, 0, 34, 34, C::WoodDark());
    fill_ellipse(im, wxq::kCategoryW - 34, 0, wxq::kCategoryW, 34, C::WoodDark());
    fill_rect(im, 17, 0, wxq::kCategoryW - 17, 34, C::WoodDark());
    fill_ellipse(im, 3, 3, 31, 31, C::Yellow);
    fill_ellipse(im, wxq::kCategoryW - 31, 3, wxq::kCategoryW - 3, 31, C::Yellow);
    fill_rect(im, 17, 3, wxq::kCategoryW - 17, 31, C::Yellow);
    draw_text_centered(im, 0, 0, wxq::kCategoryW, wxq::kCategoryH, text, Font{20, true}, C::Black);
    return im;
}

Image guess_strip() {
    Image im(wxq::kGuessW, wxq::kGuessH, C::WoodDark());
    frame_rect(im, 0, 0, wxq::kGuessW, wxq::kGuessH, C::Black);
    frame_rect(im, 1, 1, wxq::kGuessW - 1, wxq::kGuessH - 1, C::WoodLight());
    draw_text(im, 10, 6, "Your guess:", Font{14, true}, C::Cream);
    const LayoutRect& e = wxq::kGuessEdit;
    fill_rect(im, e.left - 2, e.top - 2, e.right + 2, e.bottom + 2, C::Black);
    fill_rect(im, e.left, e.top, e.right, e.bottom, C::Cream);
    return im;
}

// ------------------------------------------------------------ the phrases
struct Phrases {
    std::vector<std::string> lines;
    std::vector<int> groupSizes;
};

Phrases read_phrases(const Bytes& text) {
    Phrases p;
    std::string line;
    auto take = [&p](std::string l) {
        if (l.empty() || l[0] == '#') return;
        if (l.rfind("= ", 0) == 0) {
            p.groupSizes.push_back(0);
            return;
        }
        if (p.groupSizes.empty()) throw std::runtime_error("phrases.txt: a phrase before its group");
        p.lines.push_back(l);
        ++p.groupSizes.back();
    };
    for (uint8_t b : text) {
        if (b == '\n') {
            take(line);
            line.clear();
        } else if (b != '\r') {
            line += char(b);
        }
    }
    take(line);
    return p;
}

// PHRASES.DAT: 56-byte records, the phrase and a reveal order of its own
// (seeded by the phrase). The groups must match what the record numbers
// mean to the game.
Bytes phrase_file(const Phrases& p) {
    const std::vector<int> sizes{103, 69, 25};
    if (p.groupSizes.size() != 4 || !std::equal(sizes.begin(), sizes.end(), p.groupSizes.begin()) || p.groupSizes[3] < 1)
        throw std::runtime_error("phrases.txt: the groups need 103 titles, 69 persons, 25 phrases and some places");
    Bytes out;
    for (const std::string& s : p.lines) {
        int k = 0;
        for (char c : s) {
            if (c >= 'A' && c <= 'Z')
                ++k;
            else if (c != ' ')
                throw std::runtime_error("phrases.txt: only capitals and blanks: " + s);
        }
        if (s.size() > 30 || k < 10 || k > 25) throw std::runtime_error("phrases.txt: 10 to 25 letters, 30 characters: " + s);
        uint8_t rec[56] = {};
        std::copy(s.begin(), s.end(), rec);
        std::vector<int> order;
        for (int n = 1; n <= k; ++n) order.push_back(n);
        Rng r(s);
        for (int i = k - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(r.range(0, i))]);
        for (int i = 0; i < k; ++i) rec[31 + i] = uint8_t(order[size_t(i)]);
        out.insert(out.end(), rec, rec + 56);
    }
    return out;
}

// ------------------------------------------------------------ sounds
using synth::kRate;
using synth::w16;
using synth::Wave;

Wave neigh(double pitch, uint64_t seed) {
    Wave w = synth::tone(kRate, 0.9, pitch * 2.2, pitch, 0.5f, 0.03, 0.3, 5);
    for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.6 + 0.4 * std::sin(i * 2 * 3.14159 * 11 / kRate));
    synth::mix(w, synth::noise(kRate, 0.9, 0.15f, 0.5, 3, seed), 0);
    synth::mix(w, synth::noise(kRate, 0.25, 0.5f, 0.8, 12, seed + 1), size_t(0.95 * kRate));  // a snort
    synth::normalise(w, 0.8f);
    return w;
}

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    t.put(Root::Disc, s + "WXQ.WAV", w16(synth::speech(3.5, 150, 0x3A9)));
    // The categories announced: person, place, phrase, title.
    for (int c = 0; c < 4; ++c)
        t.put(Root::Disc, s + "WXQ" + std::to_string(5 + c) + ".WAV",
              w16(synth::babble(kRate, 0.9, 160 + 10 * c, 0x500 + uint64_t(c), 0.7f)));
    t.put(Root::Disc, s + "REVEAL.WAV", w16(synth::bell(kRate, 0.5, 1320, 0.6f)));
    t.put(Root::Disc, s + "GAMEOVER.WAV", w16(synth::melody(kRate, {67, 64, 60, 55}, 0.22, 0.5f)));
    {
        Wave w = synth::melody(kRate, {60, 64, 67, 72, 0, 67, 72}, 0.14, 0.45f, true);
        t.put(Root::Disc, s + "YOUWIN.WAV", w16(w));
    }
    t.put(Root::Disc, s + "BADGUESS.WAV", w16(synth::buzz(kRate, 0.4, 120, 0.5f)));
    {
        Wave w;
        for (int k = 0; k < 5; ++k)
            synth::mix(w, synth::tone(kRate, 0.08, 3000 + k % 2 * 600, 3800, 0.5f, 0.005, 0.03, 1), size_t(k * 0.12 * kRate));
        t.put(Root::Disc, s + "BIRD.WAV", w16(w));
    }
    t.put(Root::Disc, s + "HORSE1.WAV", w16(neigh(420, 0x4051)));
    t.put(Root::Disc, s + "HORSE2.WAV", w16(neigh(330, 0x4052)));
    {
        Wave w = synth::tone(kRate, 1.6, 300, 1400, 0.5f, 0.05, 0.4, 2);
        for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.5 + 0.5 * std::sin(i * 2 * 3.14159 * 7 / kRate));
        t.put(Root::Disc, s + "WEIRD.WAV", w16(w));
    }
    // The tune loops from 1.58 s to 32.6 s: it runs a little longer.
    t.put(Root::Disc, s + "WEXOMBL.MID", smf(synth::compose("wexombl.mid", 35.0, 116, 25, 33)));
}

void run(Tree& t, const Context&) {
    const std::string a = kDir + "/ART/";
    const Image bare = bare_corral();
    t.put_bmp(Root::Disc, a + "CORRAL.BMP", corral(bare));
    t.put_bmp(Root::Disc, a + "BIRD.BMP", gag_strip(bare, wxq::kBird, bird));
    t.put_bmp(Root::Disc, a + "HORSE1.BMP", gag_strip(bare, wxq::kHorse1, horse_head));
    t.put_bmp(Root::Disc, a + "HORSE2.BMP", gag_strip(bare, wxq::kHorse2, horse_standing));
    t.put_bmp(Root::Disc, a + "FLOWER.BMP", gag_strip(bare, wxq::kFlower, flower));
    t.put_bmp(Root::Disc, a + "PERSON.BMP", category_plaque("A PERSON"));
    t.put_bmp(Root::Disc, a + "PLACE.BMP", category_plaque("A PLACE"));
    t.put_bmp(Root::Disc, a + "PHRASE.BMP", category_plaque("A PHRASE"));
    t.put_bmp(Root::Disc, a + "TITLE.BMP", category_plaque("A TITLE"));
    t.put_bmp(Root::Disc, a + "GUESS.BMP", guess_strip());
    for (char c = 'A'; c <= 'Z'; ++c)
        t.put_bmp(Root::ResArt, "tkfwxq/" + std::to_string(wxq::kFirstTileId + (c - 'A')) + ".bmp", letter_tile(c));
    t.put_bmp(Root::ResArt, "tkfwxq/460.bmp", options_button(false));
    sounds(t);
    t.put(Root::Disc, kDir + "/PHRASES.DAT", phrase_file(read_phrases(t.source("games/wxq/data/phrases.txt"))));
    t.put(Root::Disc, kDir + "/wxqrules.txt", t.source("games/wxq/data/wxqrules.txt"));
}

// The shared dialog art (SSCROLL.BMP and the rest) comes into the game's
// ART folder with the shared library's recipe.
const RecipeAdder add({"wxq", 50, {{Root::Disc, kDir}}, {"tkfwxq"}, run});

}  // namespace

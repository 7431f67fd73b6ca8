// Files of the cryptogram game: the crypt with its parchment for the
// quotation and its strip of letters, the skull and the three urns that come
// alive, the phrase file (compressed), the sounds, the tune and the rules
// text; and the library's own bitmaps: the glyph sheet, the selection box,
// and the hourglass cels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

#include "../cryptogram.h"
#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;
namespace cg = cryptogram;

// The disc paths below start here, and the recipe at the end names the same directory as its
// output. It must stay above that registration: both are set up at program start, in order of
// definition.
const std::string kDir = game_dir("crypt");
constexpr double kPi = 3.14159265358979323846;

// These are functions, so pal() runs while a picture is drawn and not at program start.
uint8_t stone() { return pal(92, 88, 96); }
uint8_t stone_dark() { return pal(52, 48, 60); }
uint8_t stone_light() { return pal(130, 126, 134); }
uint8_t flame() { return pal(255, 160, 30); }
uint8_t ink_placed() { return pal(20, 60, 200); }
uint8_t ink_given() { return pal(0, 120, 40); }

void fill_layout(Image& im, const LayoutRect& r, uint8_t c) { fill_rect(im, r.left, r.top, r.right, r.bottom, c); }

// ------------------------------------------------------------ the crypt
void torch(Image& im, const LayoutRect& r) {
    const int cx = r.CenterX();
    // An iron bracket on the wall and a flame above it.
    fill_rect(im, cx - 3, r.top + 42, cx + 3, r.bottom - 4, C::DarkGrey);
    fill_rect(im, cx - 10, r.top + 38, cx + 10, r.top + 46, C::DarkGrey);
    fill_polygon(im, {{cx - 12, r.top + 38}, {cx, r.top + 4}, {cx + 12, r.top + 38}}, flame());
    fill_polygon(im, {{cx - 6, r.top + 38}, {cx, r.top + 16}, {cx + 6, r.top + 38}}, C::Yellow);
}

// The body hangs from a neck a third of the way down the rectangle, so the upper third is left for
// smoke. The room paints its urns with smoke 0, and the animation repaints them with more.
void urn(Image& im, const LayoutRect& r, uint8_t body, int smoke) {
    const int cx = r.CenterX(), w = r.right - r.left;
    const int neck = r.top + (r.bottom - r.top) / 3;
    fill_ellipse(im, r.left + 2, neck, r.right - 2, r.bottom - 10, body);
    frame_ellipse(im, r.left + 2, neck, r.right - 2, r.bottom - 10, C::Black);
    fill_rect(im, cx - w / 5, neck - 12, cx + w / 5, neck + 6, body);
    fill_rect(im, cx - w / 4, neck - 16, cx + w / 4, neck - 10, C::DarkYellow);
    fill_rect(im, cx - w / 4, r.bottom - 12, cx + w / 4, r.bottom, C::DarkGrey);
    // A little smoke (more with every cel of the animation).
    for (int k = 0; k < smoke; ++k) {
        // Puffs climb 4 pixels apart, sway sideways and widen by a pixel on each side every third
        // one. The break keeps their centres inside the rectangle: at a height of 90 the centres
        // lie 10, 6 and 2 below the top, and a fourth puff is dropped however large smoke is.
        const int y = neck - 20 - k * 4;
        const int dx = int(6 * std::sin(k * 0.9));
        if (y < r.top + 2) break;
        fill_ellipse(im, cx + dx - 5 - k / 3, y - 4, cx + dx + 5 + k / 3, y + 4, C::LightGrey);
    }
}

// x and y are the top left corner of the whole figure, so the same code draws into the room and
// into a cel at 0, 0. Just the jaw and its teeth move with jaw; the dome, eyes, nose and pedestal
// keep their places.
void skull(Image& im, int x, int y, int jaw) {
    // On a stone pedestal: the skull's dome, eyes, nose and a jaw that drops.
    fill_rect(im, x + 18, y + 96, x + 80, y + 135, stone_light());
    frame_rect(im, x + 18, y + 96, x + 80, y + 135, C::Black);
    const uint8_t bone = pal(235, 228, 200);
    fill_ellipse(im, x + 14, y + 10, x + 84, y + 72, bone);
    fill_rect(im, x + 28, y + 60 + jaw, x + 70, y + 86 + jaw, bone);
    frame_rect(im, x + 28, y + 60 + jaw, x + 70, y + 86 + jaw, C::DarkGrey);
    for (int t = 0; t < 5; ++t) line(im, x + 33 + 8 * t, y + 60 + jaw, x + 33 + 8 * t, y + 70 + jaw, C::DarkGrey);
    fill_ellipse(im, x + 26, y + 32, x + 44, y + 50, C::Black);
    fill_ellipse(im, x + 54, y + 32, x + 72, y + 50, C::Black);
    // The red pupils appear only with the mouth open, so a cel with jaw 0 has the same dark eyes
    // as the skull painted in the room.
    if (jaw > 0) {
        im.set(x + 35, y + 41, C::Red);
        im.set(x + 63, y + 41, C::Red);
    }
    fill_polygon(im, {{x + 49, y + 50}, {x + 44, y + 60}, {x + 54, y + 60}}, C::Black);
}

// Each step starts 3 pixels further left than the one above, from 24 at the top to 0 at the
// bottom. The height is divided in whole pixels, so up to 8 rows under the last step may keep the
// wall behind them.
void stairs(Image& im, const LayoutRect& r) {
    const int steps = 9, h = (r.bottom - r.top) / steps;
    for (int k = 0; k < steps; ++k) {
        const int t = r.top + k * h;
        const int l = r.left + (steps - 1 - k) * 3;
        fill_rect(im, l, t, r.right, t + h, k % 2 ? stone() : stone_light());
        line(im, l, t, r.right, t, C::Black);
    }
    frame_rect(im, r.left, r.top, r.right, r.bottom, C::Black);
}

// The beast has a fixed size around the centre of the rectangle: it needs a little over 70 pixels
// to the left, 56 to the right and about 20 above and below to stay inside the frame.
void gryphon(Image& im, const LayoutRect& r) {
    // A carved stone frieze with a winged beast.
    fill_layout(im, r, stone_light());
    frame_rect(im, r.left, r.top, r.right, r.bottom, C::Black, 2);
    const int cx = r.CenterX(), cy = r.CenterY();
    fill_ellipse(im, cx - 40, cy - 8, cx + 30, cy + 14, stone_dark());
    fill_ellipse(im, cx + 22, cy - 16, cx + 44, cy + 2, stone_dark());
    fill_polygon(im, {{cx + 42, cy - 10}, {cx + 56, cy - 6}, {cx + 42, cy - 2}}, C::DarkYellow);
    fill_polygon(im, {{cx - 20, cy - 6}, {cx - 60, cy - 20}, {cx - 10, cy - 2}}, stone_dark());
    fill_polygon(im, {{cx - 10, cy - 8}, {cx - 30, cy - 20}, {cx + 4, cy - 6}}, stone());
    for (int k = 0; k < 4; ++k) line(im, cx - 30 + 18 * k, cy + 12, cx - 30 + 18 * k, cy + 20, stone_dark(), 3);
    line(im, cx - 40, cy + 2, cx - 70, cy + 12, stone_dark(), 3);
}

// Just the shelf belongs to the room picture. The glass that stands on it comes from the separate
// hourglass cels, so its place here is left as bare wall.
void hourglass_shelf(Image& im) {
    const LayoutPoint p = cg::kHourglass;
    fill_rect(im, p.x - 6, p.y + cg::kHourglassHeight, p.x + cg::kHourglassWidth + 6, p.y + cg::kHourglassHeight + 6,
              C::WoodDark());
}

// Painted from back to front: wall, bar, figures, then the panels for text. The skull and urn
// strips are cropped from the result, so both must be painted here at rest, with jaw 0 and smoke
// 0.
Image crypt_room() {
    Image im(640, 480, stone());
    // Block walls.
    speckle(im, 0, 24, 640, 480, {stone_dark(), stone_light()}, 40, 0xC41);
    for (int y = 24; y < 480; y += 24) line(im, 0, y, 640, y, stone_dark());
    // Odd rows shift by 24, half a block, so the joints alternate: 0, 48, 96 in the first row and
    // 24, 72, 120 in the next.
    for (int y = 24, row = 0; y < 480; y += 24, ++row)
        for (int x = (row % 2) * 24; x < 640; x += 48) line(im, x, y, x, y + 24, stone_dark());
    // The top bar with the new-game strip; the menu button lies on it.
    fill_rect(im, 0, 0, 640, 24, C::Black);
    fill_layout(im, cg::kNewGameStrip, C::Face());
    frame_rect(im, cg::kNewGameStrip.left, cg::kNewGameStrip.top, cg::kNewGameStrip.right, cg::kNewGameStrip.bottom,
               C::Outline());
    draw_text_centered(im, cg::kNewGameStrip.left, cg::kNewGameStrip.top, cg::kNewGameStrip.right,
                       cg::kNewGameStrip.bottom, "Click Here For A New Game", Font{12, true}, C::Text());
    draw_text_centered(im, 400, 2, 636, 22, "Cryptograms", Font{16, true}, C::Yellow);
    for (const LayoutRect& r : cg::kTorch) torch(im, r);
    // The three body colours are repeated in run() for the animation strips. Change them in both
    // places, or an urn changes colour when it starts to smoke.
    urn(im, cg::kUrn[0], pal(150, 70, 40), 0);
    urn(im, cg::kUrn[1], pal(60, 90, 130), 0);
    urn(im, cg::kUrn[2], pal(70, 120, 70), 0);
    gryphon(im, cg::kGryphon);
    stairs(im, cg::kStairs);
    hourglass_shelf(im);
    skull(im, cg::kSkull.left, cg::kSkull.top, 0);
    // The alphabet row's strip and the parchment for the quotation.
    const LayoutRect& a = cg::kAlphabetRow;
    // The strip reaches 4 pixels past the letter row at the sides and 3 above and below, so the
    // frame does not touch the glyphs.
    fill_rect(im, a.left - 4, a.top - 3, a.right + 4, a.bottom + 3, C::Parchment());
    frame_rect(im, a.left - 4, a.top - 3, a.right + 4, a.bottom + 3, C::WoodDark(), 2);
    draw_text_centered(im, a.left, a.top - 18, a.right, a.top - 4, "The letters they stand for", Font{11, true}, C::Cream);
    const LayoutRect& q = cg::kQuotationArea;
    parchment_body(im, q.left, q.right, q.top, q.bottom, 0xC47);
    frame_rect(im, q.left, q.top, q.right, q.bottom, C::WoodDark(), 2);
    draw_text_centered(im, 120, 463, 530, 479, "Click a letter of the quotation, then the letter it stands for",
                       Font{11, true}, C::Cream);
    return im;
}

// The skull laughs: its jaw drops and shuts again over 20 cels.
Image skull_strip(const Image& bg) {
    const LayoutRect& r = cg::kSkull;
    const int w = r.right - r.left, h = r.bottom - r.top;
    Image strip(w * cg::kSkullCels, h);
    for (int c = 0; c < cg::kSkullCels; ++c) {
        Image cel = bg.crop(r.left, r.top, w, h);
        // The crop already holds the skull with its mouth shut. It is wiped first, or the shut jaw
        // would show above the dropped one.
        fill_rect(cel, 10, 0, w - 10, 95, stone());
        // The absolute sine repeats every 5 cels: the jaw stands at 0, 5, 9, 9, 5 and is back at 0
        // in cel 5.
        const int jaw = int(10 * std::fabs(std::sin(c * kPi / 5)));
        skull(cel, 0, 0, jaw);
        strip.blit(cel, c * w, 0);
    }
    return strip;
}

// Smoke rises from the urn and sinks back.
Image urn_strip(const Image& bg, int n, uint8_t body) {
    const LayoutRect& r = cg::kUrn[n];
    const int w = r.right - r.left, h = r.bottom - r.top, cels = cg::kUrnCels[n];
    Image strip(w * cels, h);
    for (int c = 0; c < cels; ++c) {
        Image cel = bg.crop(r.left, r.top, w, h);
        // The count rises to the middle and falls again: ten cels give 0, 1, 2, 3, 4, 5, 4, 3, 2,
        // 1, so a repeat from cel 0 goes on without a jump. Each cel starts from a fresh crop, so
        // no puff of the cel before remains.
        const int smoke = c < cels / 2 ? c : cels - c;
        urn(cel, {0, 0, w, h}, body, smoke);
        strip.blit(cel, c * w, 0);
    }
    return strip;
}

// ------------------------------------------------------------ the library's bitmaps
// The glyph sheet: the letters and symbols in three inks, one row of 9
// pixels each: as drawn, just placed, given.
Image glyph_sheet() {
    Image sheet(cg::kSheetWidth, cg::kSheetHeight, C::White);
    // The order of the inks is the order of GlyphLook: the value of a look is the row of the sheet
    // it is taken from.
    const uint8_t inks[3] = {C::Black, ink_placed(), ink_given()};
    std::string chars;
    for (char c = 'A'; c <= 'Z'; ++c) chars += c;
    chars += cg::kSymbolChars;
    for (int row = 0; row < 3; ++row)
        for (char c : chars) {
            // Symbols are not part of the cipher and so are not placed or given; their cells in
            // rows 1 and 2 stay white.
            if (row > 0 && !cg::IsLetter(c)) continue;
            cg::GlyphCell cell = {0, 0};
            // The result needs no check, as chars holds just the letters and kSymbolChars, which
            // GlyphOf knows. Taking the cells from it keeps the sheet in step with the board: C
            // lies at 22, the comma at 297 with width 10, the apostrophe after it at 307.
            cg::GlyphOf(c, &cell);
            draw_text_centered(sheet, cell.x, row * 9 - 2, cell.x + cell.width, row * 9 + 10, std::string(1, c),
                               Font{11, true}, inks[row]);
        }
    // Nothing of one row may run into the next.
    return sheet;
}

Image selection_box() {
    Image box(cg::kBoxSize, cg::kBoxSize, C::White);
    frame_rect(box, 0, 0, cg::kBoxSize, cg::kBoxSize, C::Red);
    return box;
}

// Cel k of ten: the sand runs from the top bulb to the bottom one.
Image hourglass_cel(int k) {
    Image im(cg::kHourglassWidth, cg::kHourglassHeight, C::White);
    const int w = cg::kHourglassWidth, h = cg::kHourglassHeight, mid = h / 2;
    fill_rect(im, 0, 0, w, 5, C::WoodDark());
    fill_rect(im, 0, h - 5, w, h, C::WoodDark());
    const uint8_t glass = pal(200, 225, 235), sand = pal(220, 180, 90);
    fill_polygon(im, {{4, 5}, {w - 4, 5}, {w / 2 + 2, mid}, {w / 2 - 2, mid}}, glass);
    fill_polygon(im, {{w / 2 - 2, mid}, {w / 2 + 2, mid}, {w - 4, h - 5}, {4, h - 5}}, glass);
    // The top bulb empties from the top, the bottom one fills from below.
    const int top = 6 + (mid - 8) * k / 9;
    for (int y = top; y < mid; ++y) {
        // The half width shrinks in proportion to the distance from the neck, as the glass does,
        // so the sand follows its slanted sides. The lower bulb uses the same rule mirrored.
        const int half = (w / 2 - 4) * (mid - y) / (mid - 5);
        line(im, w / 2 - half, y, w / 2 + half, y, sand);
    }
    const int fill = (mid - 8) * k / 9;
    for (int y = h - 6; y > h - 6 - fill; --y) {
        const int half = (w / 2 - 4) * (y - mid) / (h - 5 - mid);
        line(im, w / 2 - half, y, w / 2 + half, y, sand);
    }
    // The falling stream ends on the surface of the heap. The first and last cels have none, as
    // nothing is running there.
    if (k > 0 && k < 9) line(im, w / 2, mid, w / 2, h - 6 - fill, sand);
    frame_rect(im, 0, 0, w, h, C::Black);
    return im;
}

// ------------------------------------------------------------ the phrase file
struct Quotation {
    // Both fields keep the case of the source text; ParsePhraseRecord turns them into capitals
    // when the game reads them.
    std::string text, author;
};

std::string upper(std::string s) {
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

// One quotation a line, then " | " and the author; blank lines and those starting with # are
// skipped. A line that breaks a rule throws and stops the build. Lines must end in a bare line
// feed, since a carriage return has no glyph and is refused.
std::vector<Quotation> read_quotations(const Bytes& file) {
    std::istringstream in(std::string(file.begin(), file.end()));
    std::vector<Quotation> out;
    for (std::string ln; std::getline(in, ln);) {
        if (ln.empty() || ln[0] == '#') continue;
        // The first bar divides the line. A second one would land in the author and be refused
        // below, as the bar has no glyph.
        const size_t bar = ln.find(" | ");
        if (bar == std::string::npos) throw std::runtime_error("quotations: no author: " + ln);
        Quotation q{ln.substr(0, bar), ln.substr(bar + 3)};
        std::set<char> letters;
        // The test runs on capitals because the glyph sheet has no small letters. The game skips a
        // character without a glyph, so it would vanish from the board unnoticed.
        for (char c : upper(q.text + q.author)) {
            if (c != ' ' && cg::AdvanceOf(c) == 0) throw std::runtime_error("quotations: character '" + std::string(1, c) + "' in: " + ln);
        }
        for (char c : upper(q.text))
            if (cg::IsLetter(c)) letters.insert(c);
        // SettingsFor gives up to 12 letters solved, so 13 distinct ones leave at least one to
        // find. The author is not counted, as just the quotation is enciphered.
        if (letters.size() <= 12 || letters.size() >= 26)
            throw std::runtime_error("quotations: between 13 and 25 distinct letters: " + ln);
        out.push_back(q);
    }
    // The game draws an index from 0 to 199, so each must have a record. The index is the position
    // in this list, so reordering the source changes which quotation a saved Record key means.
    if (out.size() != size_t(cg::kPhraseCount)) throw std::runtime_error("quotations: there must be 200");
    return out;
}

// The parser takes the byte after a backslash literally; a bare quote would end the field early. A
// "B" grows from 5 characters to 7.
std::string escaped(const std::string& s) {
    std::string e;
    for (char c : s) {
        if (c == '"' || c == '\\') e += '\\';
        e += c;
    }
    return e;
}

// 200 records of 392 bytes: "quotation","author", padded with blanks.
Bytes phrase_file(const std::vector<Quotation>& book) {
    Bytes file;
    for (const Quotation& q : book) {
        const std::string rec = "\"" + escaped(q.text) + "\",\"" + escaped(q.author) + "\"";
        // Measured after escaping and with the five framing characters, so the two escaped fields
        // share at most 387 bytes.
        if (rec.size() > cg::kRecordBytes) throw std::runtime_error("quotations: record too long: " + q.text);
        Bytes r(rec.begin(), rec.end());
        // Equal sizes let a record be found from its index alone: record 3 starts at byte 1176.
        // The blanks follow the author's closing quote, where the parser has already stopped.
        r.resize(cg::kRecordBytes, ' ');
        file.insert(file.end(), r.begin(), r.end());
    }
    return file;
}

// ------------------------------------------------------------ sounds
constexpr int kRate = 22050;
using synth::Wave;
Bytes w16(const Wave& w) { return wav(w, kRate, 16); }

void sounds(Tree& t) {
    const std::string s = kDir + "/SOUND/";
    // Six laughs of the skull, each a different voice.
    const double pitch[6] = {140, 180, 110, 220, 90, 260};
    // The laughs last from 1.2 to 2.2 seconds. The string ids from IDS_JOKE1 up to IDS_OUTTHERE
    // leave room for these six.
    for (int k = 0; k < 6; ++k) {
        Wave w = synth::babble(kRate, 1.2 + 0.2 * k, pitch[k], 0x70C + uint64_t(k), 0.7f);
        synth::normalise(w, 0.8f);
        char name[16];
        std::snprintf(name, sizeof name, "JOKE%d.WAV", k + 1);
        t.put(Root::Disc, s + name, w16(w));
    }
    {
        Wave w = synth::tone(kRate, 2.5, 300, 600, 0.4f, 0.5, 0.8, 1);
        // The offset counts samples: this tone enters at 11025, half a second in, and ends
        // together with the first. Normalising comes after the mix, since adding waves changes the
        // peak.
        synth::mix(w, synth::tone(kRate, 2.0, 620, 310, 0.3f, 0.4, 0.8, 1), size_t(0.5 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "OUTTHERE.WAV", w16(w));
    }
    t.put(Root::Disc, s + "SPOOKMUS.WAV", w16(synth::melody(kRate, {57, 60, 63, 62, 0, 57, 56, 57}, 0.3, 0.5f, true)));
    t.put(Root::Disc, s + "BUTFLIES.WAV", w16(synth::melody(kRate, {76, 79, 83, 88, 83, 79, 76}, 0.12, 0.4f, true)));
    {
        Wave w = synth::buzz(kRate, 1.2, 70, 0.6f);
        synth::mix(w, synth::noise(kRate, 1.0, 0.5f, 0.6, 3, 0x6A1), 0);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "GRYPHON.WAV", w16(w));
    }
    {
        Wave w;
        // Five footsteps of 0.15 seconds start 0.35 apart, the last at 1.4 seconds. The wave
        // starts empty, so this relies on mix to lengthen it.
        for (int k = 0; k < 5; ++k) synth::mix(w, synth::noise(kRate, 0.15, 0.8f, 0.8, 25, 0x5A0 + uint64_t(k)), size_t(k * 0.35 * kRate));
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "STAIRS.WAV", w16(w));
    }
    t.put(Root::Disc, s + "SANDTIME.WAV", w16(synth::noise(kRate, 1.4, 0.4f, 0.2, 1, 0x5A7)));
    {
        Wave w = synth::noise(kRate, 1.5, 0.6f, 0.7, 2, 0xF1E);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, s + "FIREENG.WAV", w16(w));
    }
    t.put(Root::Disc, s + "CRYPT.WAV", w16(synth::babble(kRate, 6.0, 120, 0xC97, 0.7f)));
    // The tune loops from 1.08 s to 32.5 s: it runs a little longer.
    const MidiSong tune = synth::compose("crypt.mid", 35.0, 84, 19, 33);
    // A tune that ended before the loop point would leave a gap at each repeat, so the build stops
    // instead.
    if (tune.seconds() <= 32.5) throw std::runtime_error("crypt.mid: shorter than its loop");
    t.put(Root::Disc, s + "crypt.mid", smf(tune));
}

// The room is painted once and handed to the strips, so their cels match the background they are
// shown on. Quotations are checked before the phrase file is written.
void run(Tree& t, const Context&) {
    const Image bg = crypt_room();
    const std::string a = kDir + "/ART/";
    t.put_bmp(Root::Disc, a + "crypt.BMP", bg);
    t.put_bmp(Root::Disc, a + "skull.bmp", skull_strip(bg));
    const uint8_t bodies[3] = {pal(150, 70, 40), pal(60, 90, 130), pal(70, 120, 70)};
    for (int n = 0; n < 3; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "urn%02d.bmp", n + 1);
        t.put_bmp(Root::Disc, a + name, urn_strip(bg, n, bodies[n]));
    }
    const std::vector<Quotation> book = read_quotations(t.source("games/crypt/data/quotations.txt"));
    // The name must stay that of kPhraseFile, which the game opens.
    t.put(Root::Disc, kDir + "/Crypt.lz", szdd_compress(phrase_file(book), 'z'));
    sounds(t);
    t.put(Root::Disc, kDir + "/CRYPTRUL.TXT", t.source("games/crypt/data/CRYPTRUL.TXT"));

    const std::string r = "tkfcrypt/";
    // The file names are the bitmap ids of cryptres.h: 100 for IDB_GLYPHS, 300 for IDB_BOX, and
    // the hourglass cels counting up from 301, IDB_HOURGLASS1.
    t.put_bmp(Root::ResArt, r + "100.bmp", glyph_sheet());
    t.put_bmp(Root::ResArt, r + "300.bmp", selection_box());
    for (int k = 0; k < cg::kHourglassCels; ++k) t.put_bmp(Root::ResArt, r + std::to_string(301 + k) + ".bmp", hourglass_cel(k));
}

// Constructing this object at program start registers the recipe; nothing here calls run()
// directly. The name tkfcrypt must match the folder run() writes the bitmaps to.
const RecipeAdder add({"crypt", 50, {{Root::Disc, kDir}}, {"tkfcrypt"}, run});

}  // namespace

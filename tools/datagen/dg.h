// The data tree generator: shared types for the writers and the recipes.
//
// Every picture is drawn in palette indices of one master palette, so the
// writers never quantise and two runs give the same bytes. Randomness comes
// from Rng seeded by the file's own name, never from the clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

using Bytes = std::vector<uint8_t>;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// ---------------------------------------------------------------- palette
// The master palette: 0-9 and 246-255 hold the 20 static colours (black at
// 0, pure white at 255 = transparent), the rest a colour cube and the
// button and parchment colours. No entry but 255 is pure white.
const std::vector<Rgb>& master_palette();
uint8_t nearest(Rgb c);  // best index of the master palette (never 255 unless white)
inline uint8_t pal(uint8_t r, uint8_t g, uint8_t b) { return nearest({r, g, b}); }

// Named indices used by many recipes.
namespace C {
inline constexpr uint8_t Black = 0;
inline constexpr uint8_t DarkRed = 1;
inline constexpr uint8_t DarkGreen = 2;
inline constexpr uint8_t DarkYellow = 3;
inline constexpr uint8_t DarkBlue = 4;
inline constexpr uint8_t DarkMagenta = 5;
inline constexpr uint8_t DarkCyan = 6;
inline constexpr uint8_t LightGrey = 7;
inline constexpr uint8_t Cream = 246;
inline constexpr uint8_t MidGrey = 247;
inline constexpr uint8_t DarkGrey = 248;
inline constexpr uint8_t Red = 249;
inline constexpr uint8_t Green = 250;
inline constexpr uint8_t Yellow = 251;
inline constexpr uint8_t Blue = 252;
inline constexpr uint8_t Magenta = 253;
inline constexpr uint8_t Cyan = 254;
inline constexpr uint8_t White = 255;  // transparent in masked pictures
// Button colours of the owner-drawn buttons, and parchment tones.
uint8_t Face();
uint8_t Highlight();
uint8_t Shadow();
uint8_t Text();
uint8_t DisabledText();
uint8_t Outline();
uint8_t Mark();
uint8_t Parchment();
uint8_t ParchmentDark();
uint8_t ParchmentEdge();
uint8_t Wood();
uint8_t WoodDark();
uint8_t WoodLight();
}  // namespace C

// ---------------------------------------------------------------- random
// Small deterministic generator (splitmix64).
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed) {}
    explicit Rng(std::string_view name);
    uint64_t next();
    int range(int lo, int hi);  // inclusive
    double unit();              // [0, 1)
};

// ---------------------------------------------------------------- pictures
// A picture in palette indices. The drawing calls below draw it through
// the platform's GDI: an 8-bit bitmap selected in a memory DC whose palette
// maps PALETTEINDEX(i) to pixel value i, so every pixel is exactly the
// master palette index asked for. The index buffer (pixels(), at()) is read
// back from the bitmap when it is next asked for after drawing; edit() hands
// it out for writing and the bitmap takes it up before the next drawing.
class Image {
public:
    int w = 0, h = 0;
    Image() = default;
    Image(int w_, int h_, uint8_t fill = C::White);
    Image(const Image& o);
    Image(Image&& o) noexcept;
    Image& operator=(const Image& o);
    Image& operator=(Image&& o) noexcept;
    ~Image();

    // Top-down rows of palette indices, w * h.
    const std::vector<uint8_t>& pixels() const {
        if (!px_ok_) read_back();
        return px_;
    }
    std::vector<uint8_t>& edit();
    uint8_t at(int x, int y) const { return pixels()[size_t(y) * w + x]; }
    void set(int x, int y, uint8_t c);  // SetPixel; outside the picture: nothing
    // Outside the picture reads as white.
    Image crop(int x, int y, int cw, int ch) const;
    void blit(const Image& src, int x, int y, bool white_transparent = false);

private:
    friend struct Surface;
    void read_back() const;
    void release();
    mutable std::vector<uint8_t> px_;
    mutable bool px_ok_ = true;  // px_ holds the picture
    mutable bool bm_ok_ = true;  // the bitmap (when there is one) holds it
    mutable void* bm_ = nullptr; // HBITMAP, made on the first drawing
};

// Drawing in palette indices. Coordinates follow the classic rectangle
// rule: (left, top) inclusive, (right, bottom) exclusive.
void fill_rect(Image& im, int l, int t, int r, int b, uint8_t c);
void frame_rect(Image& im, int l, int t, int r, int b, uint8_t c, int thick = 1);
void line(Image& im, int x0, int y0, int x1, int y1, uint8_t c, int thick = 1);
void fill_ellipse(Image& im, int l, int t, int r, int b, uint8_t c);
void frame_ellipse(Image& im, int l, int t, int r, int b, uint8_t c, int thick = 1);
void fill_polygon(Image& im, const std::vector<std::pair<int, int>>& pts, uint8_t c);
// Vertical blend between two colours, dithered with the master palette.
void gradient_rect(Image& im, int l, int t, int r, int b, Rgb top, Rgb bottom, uint64_t seed);
// Sprinkles specks of the given colours over a rectangle (texture).
void speckle(Image& im, int l, int t, int r, int b, const std::vector<uint8_t>& cols, int per_mille, uint64_t seed);

// Text in the platform's "MS Sans Serif" (regular or bold), monochrome as
// on a 256-colour display.
struct Font {
    int px = 16;
    bool bold = false;
};
int text_width(const std::string& s, Font f);
int text_height(Font f);  // ascent + descent
void draw_text(Image& im, int x, int y, const std::string& s, Font f, uint8_t c);
// Centred in the rectangle, optional one-pixel shadow offset.
void draw_text_centered(Image& im, int l, int t, int r, int b, const std::string& s, Font f, uint8_t c,
                        int shadow_dx = 0, uint8_t shadow = C::Black);

// A picture of a raised owner-drawn button, in the colours buttons use.
void draw_button(Image& im, int l, int t, int r, int b, const std::string& label, bool pressed, int font_px = 14);

// ---------------------------------------------------------------- formats
Bytes bmp8(const Image& im);  // BMP file, 8 bits, master palette
struct DecodedBmp {
    Image image;
    std::vector<Rgb> palette;
    bool ok = false;
};
DecodedBmp read_bmp8(const Bytes& file);  // our own reader (8-bit, uncompressed)

// PCM wave: mono, 16-bit samples in [-1, 1] stored as 8 or 16 bits.
Bytes wav(const std::vector<float>& samples, int rate, int bits);

// Standard MIDI file, format 1 with one track per part.
struct MidiNote {
    int start_ticks, len_ticks, channel, key, velocity;
};
struct MidiSong {
    int ticks_per_quarter = 480;
    int us_per_quarter = 500000;
    std::vector<std::pair<int, int>> programs;  // channel, GM program
    std::vector<MidiNote> notes;
    int end_ticks = 0;
    double seconds() const { return double(end_ticks) / ticks_per_quarter * us_per_quarter / 1e6; }
};
Bytes smf(const MidiSong& song);

// AVI: RLE8 palettized frames in the master palette, optional PCM track.
struct Video {
    int w = 320, h = 240, fps = 10;
    std::vector<Image> frames;
    std::vector<float> audio;  // mono, rate below; empty = silent
    int audio_rate = 11025;
};
Bytes avi(const Video& v);

// Cursor file (32x32 monochrome). Pixels: 0 black, 1 white, 2 transparent,
// 3 inverted.
Bytes cursor_file(const std::vector<std::string>& rows32, int hot_x, int hot_y);

// The classic "SZDD" compressed file (LZSS over a 4096-byte window).
Bytes szdd_compress(const Bytes& plain, char last_char);
bool szdd_expand(const Bytes& file, Bytes& out);  // for checks

// PNG of a picture (for the documentation screenshots).
bool write_png(const std::string& path, const Image& im);

// ---------------------------------------------------------------- the tree
// Where a file goes. Bin is the program directory, Disc the data disc root
// (holding TOSKFENK\...), ResArt the resource art of the modules.
enum class Root { Bin, Disc, ResArt };

class Tree {
public:
    Tree(std::string bin, std::string disc, std::string resart, std::string src);
    // rel uses forward slashes; directories are made as needed. A file
    // whose bytes did not change is left alone (its time stays).
    void put(Root root, const std::string& rel, const Bytes& data);
    void put_bmp(Root root, const std::string& rel, const Image& im) { put(root, rel, bmp8(im)); }
    // Reads a hand-written file from the source tree (rel to the source root).
    Bytes source(const std::string& rel) const;
    const std::string& source_root() const { return src_; }
    size_t files() const { return files_; }
    size_t bytes() const { return bytes_; }
    std::string path(Root root, const std::string& rel) const;

private:
    std::string bin_, disc_, resart_, src_;
    size_t files_ = 0, bytes_ = 0;
};

// Folders of the data disc, relative to its root.
inline const std::string kMeta = "TOSKFENK/META";
inline const std::string kVideo = "TOSKFENK/VIDEO";
inline std::string game_dir(const std::string& dir) { return "TOSKFENK/" + dir; }

// A place where a module runs with its current directory: the shared
// library's dialog art is laid into every one (ART beside it).
struct Place {
    Root root;
    std::string dir;  // "" for the root itself
    // The module draws its own options scroll (OSCROLL.BMP) for this place:
    // the shared one is not laid there.
    bool own_options_scroll = false;
};

// ---------------------------------------------------------------- registry
// What every recipe declared, gathered before any recipe runs: the places
// modules run in, and the module targets that embed the shared library's
// resources (the paging cursors, the options plaque).
struct Context {
    std::vector<Place> places;
    std::vector<std::string> modules;
};

// Each module's data folder holds a recipe registered here. Recipes run in
// order of `order`, then name.
struct Recipe {
    const char* name;
    int order;
    std::vector<Place> places;
    std::vector<std::string> modules;
    std::function<void(Tree&, const Context&)> run;
};
std::vector<Recipe>& recipes();
struct RecipeAdder {
    explicit RecipeAdder(Recipe r) { recipes().push_back(std::move(r)); }
};

}  // namespace dg

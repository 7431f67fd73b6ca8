// The master palette and the small shared helpers (random numbers, tree).
#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "dg.h"

namespace dg {

namespace {

// Named colours beyond the cube, at 226..245 (see the C:: accessors).
constexpr Rgb kExtra[20] = {
    {199, 167, 139},  // 226 button face
    {223, 199, 175},  // 227 button highlight
    {155, 123, 95},   // 228 button shadow
    {51, 31, 19},     // 229 button text
    {155, 139, 123},  // 230 disabled text
    {83, 59, 51},     // 231 outline
    {99, 15, 7},      // 232 check mark
    {238, 222, 178},  // 233 parchment
    {214, 190, 140},  // 234 parchment, darker
    {150, 110, 60},   // 235 parchment edge
    {140, 90, 50},    // 236 wood
    {90, 55, 30},     // 237 wood, dark
    {180, 130, 80},   // 238 wood, light
    {230, 190, 150},  // 239 skin
    {70, 140, 60},    // 240 grass
    {40, 90, 170},    // 241 sea
    {220, 200, 140},  // 242 sand
    {150, 150, 140},  // 243 stone
    {20, 20, 60},     // 244 night
    {220, 180, 40},   // 245 gold
};

std::vector<Rgb> build_palette() {
    std::vector<Rgb> p(256);
    const Rgb low[10] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                         {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
    const Rgb high[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                          {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 10; ++i) {
        p[i] = low[i];
        p[246 + i] = high[i];
    }
    int i = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p[i++] = Rgb{uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)};
    // The cube's black and white corners would duplicate the static colours
    // (and white must stay unique: it is the transparent colour).
    p[10] = {64, 32, 16};
    p[225] = {240, 240, 232};
    for (int k = 0; k < 20; ++k) p[226 + k] = kExtra[k];
    return p;
}

}  // namespace

const std::vector<Rgb>& master_palette() {
    static const std::vector<Rgb> p = build_palette();
    return p;
}

uint8_t nearest(Rgb c) {
    const auto& p = master_palette();
    if (c == Rgb{255, 255, 255}) return 255;
    int best = 0, bestd = INT_MAX;
    for (int i = 0; i < 255; ++i) {
        int dr = p[i].r - c.r, dg_ = p[i].g - c.g, db = p[i].b - c.b;
        int d = 3 * dr * dr + 4 * dg_ * dg_ + 2 * db * db;
        if (d < bestd) {
            bestd = d;
            best = i;
            if (d == 0) break;
        }
    }
    return uint8_t(best);
}

namespace C {
uint8_t Face() { return 226; }
uint8_t Highlight() { return 227; }
uint8_t Shadow() { return 228; }
uint8_t Text() { return 229; }
uint8_t DisabledText() { return 230; }
uint8_t Outline() { return 231; }
uint8_t Mark() { return 232; }
uint8_t Parchment() { return 233; }
uint8_t ParchmentDark() { return 234; }
uint8_t ParchmentEdge() { return 235; }
uint8_t Wood() { return 236; }
uint8_t WoodDark() { return 237; }
uint8_t WoodLight() { return 238; }
}  // namespace C

Rng::Rng(std::string_view name) : s(1469598103934665603ull) {
    for (unsigned char ch : name) s = (s ^ ch) * 1099511628211ull;
}

uint64_t Rng::next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }
double Rng::unit() { return double(next() >> 11) / double(1ull << 53); }

std::vector<Recipe>& recipes() {
    static std::vector<Recipe> r;
    return r;
}

Tree::Tree(std::string bin, std::string disc, std::string resart, std::string src)
    : bin_(std::move(bin)), disc_(std::move(disc)), resart_(std::move(resart)), src_(std::move(src)) {}

std::string Tree::path(Root root, const std::string& rel) const {
    const std::string& base = root == Root::Bin ? bin_ : root == Root::Disc ? disc_ : resart_;
    return base + "/" + rel;
}

void Tree::put(Root root, const std::string& rel, const Bytes& data) {
    namespace fs = std::filesystem;
    fs::path p = path(root, rel);
    fs::create_directories(p.parent_path());
    ++files_;
    bytes_ += data.size();
    std::error_code ec;
    if (fs::exists(p, ec) && fs::file_size(p, ec) == data.size()) {
        std::ifstream in(p, std::ios::binary);
        Bytes old(data.size());
        in.read(reinterpret_cast<char*>(old.data()), std::streamsize(old.size()));
        if (in && old == data) return;
    }
    // A name no other run shares (process id and a counter), so two
    // generators over one tree never rename each other's half-written file.
    static unsigned long serial = 0;
    fs::path tmp = p;
    tmp += ".tmp." + std::to_string((long)::getpid()) + "." + std::to_string(++serial);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, p);
}

Bytes Tree::source(const std::string& rel) const {
    std::ifstream in(src_ + "/" + rel, std::ios::binary);
    if (!in) throw std::runtime_error("missing source file " + rel);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace dg

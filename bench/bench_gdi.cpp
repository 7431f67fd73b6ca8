// Drawing speed on a 640x480 8-bit surface, as ratios against memcpy of the
// same bytes measured in the same run (counter "x_memcpy"), the time of
// one 40-character line of 16-pixel text once its glyphs are cached
// (counter "us_per_line", and "x_50us" against a 50 microsecond budget),
// and a sprite painted with its palette realised against the same blits
// without the realisation (counter "x_blit").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/internal.h"
#include "win16/gdi.h"

namespace {

constexpr int W = 640, H = 480;

struct Surfaces {
    HDC screen, src, dst;
    HBITMAP sbm, dbm, osrc, odst;
    explicit Surfaces(bool mono_dst = false) {
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        src = CreateCompatibleDC(screen);
        dst = CreateCompatibleDC(screen);
        sbm = CreateCompatibleBitmap(screen, W, H);
        dbm = mono_dst ? CreateBitmap(W, H, 1, 1, nullptr) : CreateCompatibleBitmap(screen, W, H);
        osrc = SelectObject(src, sbm);
        odst = SelectObject(dst, dbm);
        std::vector<uint8_t> bits(static_cast<size_t>(W) * H);
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
        SetBitmapBits(sbm, static_cast<DWORD>(bits.size()), bits.data());
    }
    ~Surfaces() {
        SelectObject(src, osrc);
        SelectObject(dst, odst);
        DeleteObject(sbm);
        DeleteObject(dbm);
        DeleteDC(src);
        DeleteDC(dst);
        DeleteDC(screen);
    }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times `op` and a memcpy of one screen's bytes alternately; reports op/memcpy.
template <class Op>
void ratio_vs_memcpy(benchmark::State& state, Op&& op) {
    std::vector<uint8_t> a(static_cast<size_t>(W) * H, 1), b(static_cast<size_t>(W) * H, 2);
    double t_op = 0, t_copy = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        op();
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        t_op += seconds(t1 - t0);
        t_copy += seconds(t2 - t1);
        a[0] ^= 1;
    }
    state.counters["x_memcpy"] = t_copy > 0 ? t_op / t_copy : 0;
}

void rop_bench(benchmark::State& state, DWORD rop) {
    Surfaces s;
    HBITMAP pat = CreateCompatibleBitmap(s.screen, 8, 8);
    std::vector<uint8_t> bits(64);
    for (int i = 0; i < 64; ++i) bits[i] = static_cast<uint8_t>(i * 13);
    SetBitmapBits(pat, 64, bits.data());
    HBRUSH brush = CreatePatternBrush(pat);
    HBRUSH old = SelectObject(s.dst, brush);
    ratio_vs_memcpy(state, [&] { BitBlt(s.dst, 0, 0, W, H, s.src, 0, 0, rop); });
    SelectObject(s.dst, old);
    DeleteObject(brush);
    DeleteObject(pat);
}

void BM_BitBltSrcCopy(benchmark::State& state) { rop_bench(state, SRCCOPY); }
void BM_BitBltSrcAnd(benchmark::State& state) { rop_bench(state, SRCAND); }
void BM_BitBltSrcPaint(benchmark::State& state) { rop_bench(state, SRCPAINT); }
void BM_BitBltSrcInvert(benchmark::State& state) { rop_bench(state, SRCINVERT); }
// PSDPxax (0xB8): pattern, source and destination through the generic path.
void BM_BitBltGenericRop(benchmark::State& state) { rop_bench(state, 0x00B8074Au); }

void BM_ColourToMono(benchmark::State& state) {
    Surfaces s(true);
    SetBkColor(s.src, RGB(255, 255, 255));
    ratio_vs_memcpy(state, [&] { BitBlt(s.dst, 0, 0, W, H, s.src, 0, 0, SRCCOPY); });
}

void BM_TextLine40(benchmark::State& state) {
    Surfaces s;
    HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HFONT old = SelectObject(s.dst, font);
    SetBkMode(s.dst, TRANSPARENT);
    const char* line = "The quick brown fox jumps over a lazy do";  // 40 characters
    TextOut(s.dst, 4, 4, line, 40);                                   // caches the glyphs
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        TextOut(s.dst, 4, 4, line, 40);
        total += seconds(std::chrono::steady_clock::now() - t0);
        ++n;
    }
    state.counters["us_per_line"] = n ? total / n * 1e6 : 0;
    state.counters["x_50us"] = n ? total / n * 1e6 / 50.0 : 0;
    SelectObject(s.dst, old);
    DeleteObject(font);
}

// A 64x64 sprite drawn as the game kit draws one: its own copy of the
// game's palette selected into the screen DC and realised, mask and image
// blitted, the old palette back. Between paints the window realises the
// game's palette again, so each paint takes the system palette over.
void BM_SpritePaintRealised(benchmark::State& state) {
    constexpr int S = 64;
    Surfaces s;
    LOGPALETTE* lp = static_cast<LOGPALETTE*>(std::malloc(sizeof(LOGPALETTE) + 236 * sizeof(PALETTEENTRY)));
    lp->palVersion = 0x300;
    lp->palNumEntries = 236;
    for (int i = 0; i < 236; ++i)
        lp->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
    HPALETTE game = CreatePalette(lp), sprite = CreatePalette(lp);
    std::free(lp);
    HBITMAP mask = CreateBitmap(S, S, 1, 1, nullptr);
    HDC mdc = CreateCompatibleDC(s.screen);
    HBITMAP omask = SelectObject(mdc, mask);
    PatBlt(mdc, 0, 0, S, S, WHITENESS);
    PatBlt(mdc, 8, 8, S - 16, S - 16, BLACKNESS);
    auto blits = [&] {
        BitBlt(s.screen, 100, 100, S, S, mdc, 0, 0, SRCAND);
        BitBlt(s.screen, 100, 100, S, S, s.src, 0, 0, SRCPAINT);
    };
    double t_paint = 0, t_blit = 0;
    for (auto _ : state) {
        HPALETTE o = SelectPalette(s.screen, game, FALSE);
        RealizePalette(s.screen);
        SelectPalette(s.screen, o, FALSE);
        auto t0 = std::chrono::steady_clock::now();
        HPALETTE old = SelectPalette(s.screen, sprite, FALSE);
        RealizePalette(s.screen);
        blits();
        SelectPalette(s.screen, old, FALSE);
        auto t1 = std::chrono::steady_clock::now();
        blits();
        auto t2 = std::chrono::steady_clock::now();
        t_paint += seconds(t1 - t0);
        t_blit += seconds(t2 - t1);
    }
    state.counters["x_blit"] = t_blit > 0 ? t_paint / t_blit : 0;
    SelectObject(mdc, omask);
    DeleteDC(mdc);
    DeleteObject(mask);
    DeleteObject(game);
    DeleteObject(sprite);
}

}  // namespace

BENCHMARK(BM_SpritePaintRealised);
BENCHMARK(BM_BitBltSrcCopy);
BENCHMARK(BM_BitBltSrcAnd);
BENCHMARK(BM_BitBltSrcPaint);
BENCHMARK(BM_BitBltSrcInvert);
BENCHMARK(BM_BitBltGenericRop);
BENCHMARK(BM_ColourToMono);
BENCHMARK(BM_TextLine40);

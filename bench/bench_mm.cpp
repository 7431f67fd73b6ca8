// Multimedia costs, as shares of their real-time budgets:
//  - mixing eight simultaneous 22 kHz waves: share of one core while the
//    audio plays (counter share_of_realtime; the budget is under 0.02);
//  - decoding and showing one 320x240 AVI frame: share of a 2 ms budget
//    (counter share_of_2ms; under 1 means within budget).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "../tests/mm/fixtures.h"
#include "mm/mixer.h"
#include "mm/palette_map.h"
#include "mm/video.h"
#include "win16/gdi.h"
#include "win16/user.h"

using namespace tkf::mm;

static void BM_MixEightWaves22k(benchmark::State& state) {
    Mixer m;
    auto w = mmfix::wave(2000, 22050, 1, 8);
    for (int i = 0; i < 8; ++i) {
        auto pcm = Pcm::from_bytes(w.data() + 44, w.size() - 44, 22050, 1, 8);
        m.play(pcm, size_t(i) * 100, pcm->frames(), 0);
    }
    constexpr int kChunk = 1024;  // the audio device's buffer
    std::vector<int16_t> out(2 * kChunk);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        m.mix(out.data(), kChunk);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio produced per second of mixing, inverted: the share of
    // one core that mixing takes while the sound plays in real time.
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double audio_seconds = double(state.iterations()) * kChunk / kMixRate;
    state.counters["share_of_realtime"] = spent / audio_seconds;
}
BENCHMARK(BM_MixEightWaves22k);

static void BM_VideoFrame320x240(benchmark::State& state) {
    auto path = std::filesystem::temp_directory_path() / ("bench_mm_" + std::to_string(::getpid()) + ".avi");
    auto bytes = mmfix::avi(320, 240, 30, 15, [](int i) {
        return mmfix::Rgb{uint8_t(i * 8), uint8_t(255 - i * 8), uint8_t(i * 3)};
    });
    mmfix::write_file(path.string(), bytes);
    std::string why;
    auto video = VideoFile::open(path.string(), false, why);
    if (!video) {
        state.SkipWithError(("cannot open the benchmark video: " + why).c_str());
        std::filesystem::remove(path);
        return;
    }
    HDC screen = GetDC(nullptr);
    PaletteMap map;
    uint8_t pal[256][3];
    PALETTEENTRY pe[256];
    GetSystemPaletteEntries(screen, 0, 256, pe);
    for (int i = 0; i < 256; ++i) {
        pal[i][0] = pe[i].peRed;
        pal[i][1] = pe[i].peGreen;
        pal[i][2] = pe[i].peBlue;
    }
    map.set_palette(pal);
    std::vector<uint8_t> bgr(size_t(320 * 3) * 240), idx(size_t(320) * 240);
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } bmi{};
    bmi.h.biSize = sizeof(BITMAPINFOHEADER);
    bmi.h.biWidth = 320;
    bmi.h.biHeight = -240;
    bmi.h.biPlanes = 1;
    bmi.h.biBitCount = 8;
    bmi.h.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) bmi.colors[i] = RGBQUAD{pal[i][2], pal[i][1], pal[i][0], 0};
    uint32_t frame = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        uint32_t ms = (frame++ % 30) * 1000 / 15;
        video->show_at(ms);
        video->render_bgr(320, 240, bgr.data(), 320 * 3);
        map.set_palette(pal);  // the per-frame palette check
        map.convert(bgr.data(), 320, 240, 320 * 3, idx.data(), 320);
        SetDIBitsToDevice(screen, 0, 0, 320, 240, 0, 0, 0, 240, idx.data(),
                          reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS);
    }
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ReleaseDC(nullptr, screen);
    state.counters["share_of_2ms"] = spent / (double(state.iterations()) * 0.002);
    video.reset();
    std::filesystem::remove(path);
}
BENCHMARK(BM_VideoFrame320x240);

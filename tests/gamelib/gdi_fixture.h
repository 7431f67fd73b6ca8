// Helpers of the painting tests: the whole screen as a context, a small
// palette of distinct colours, pictures built as DIBs and as ".BMP" files,
// and reading back what reached the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamelib/bitmaps.h"
#include "gamelib/dib.h"
#include "gdi/internal.h"

namespace fixture {

namespace fs = std::filesystem;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// Palette order of the test pictures: index i of a picture is kColors[i].
inline const std::vector<COLORREF> kColors = {kWhite, kRed, kGreen, kBlue, kBlack, kYellow, kGrey, kCyan};

// A scratch folder mapped as drive X before the platform reads its map.
inline fs::path scratch_dir() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tkf_gamelib_gdi_" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::string map = "X=" + d.string();
        ::setenv("TKF_DRIVES", map.c_str(), 1);
        return d;
    }();
    return dir;
}

inline void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = (uint8_t)x;
    v[at + 1] = (uint8_t)(x >> 8);
}
inline void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = (uint8_t)(x >> (8 * i));
}

// A packed DIB: 40-byte header, table of `table` colours, rows bottom-up.
// `pixels` are colour indexes (or, at 24 bits, indexes into kColors),
// top row first.
inline std::vector<uint8_t> packed_dib(int w, int h, int bits, const std::vector<int>& pixels,
                                       const std::vector<COLORREF>& table, uint32_t used = 0) {
    uint32_t row = (uint32_t)((w * bits + 31) / 32 * 4);
    std::vector<uint8_t> v(40 + table.size() * 4 + row * h, 0);
    put32(v, 0, 40);
    put32(v, 4, (uint32_t)w);
    put32(v, 8, (uint32_t)h);
    put16(v, 12, 1);
    put16(v, 14, (uint32_t)bits);
    put32(v, 20, row * h);
    put32(v, 32, used);
    for (size_t i = 0; i < table.size(); ++i) {
        v[40 + i * 4] = GetBValue(table[i]);
        v[40 + i * 4 + 1] = GetGValue(table[i]);
        v[40 + i * 4 + 2] = GetRValue(table[i]);
    }
    uint8_t* rows = v.data() + 40 + table.size() * 4;
    for (int y = 0; y < h; ++y) {
        uint8_t* r = rows + (size_t)(h - 1 - y) * row;
        for (int x = 0; x < w; ++x) {
            int p = pixels.empty() ? 0 : pixels[(size_t)y * w + x];
            switch (bits) {
                case 1: r[x / 8] |= (uint8_t)((p & 1) << (7 - x % 8)); break;
                case 4: r[x / 2] |= (uint8_t)((p & 15) << (x % 2 ? 0 : 4)); break;
                case 8: r[x] = (uint8_t)p; break;
                case 24: {
                    COLORREF c = kColors[(size_t)p];
                    r[x * 3] = GetBValue(c);
                    r[x * 3 + 1] = GetGValue(c);
                    r[x * 3 + 2] = GetRValue(c);
                    break;
                }
            }
        }
    }
    return v;
}

// The same picture as a ".BMP" file.
inline std::vector<uint8_t> bmp_file(const std::vector<uint8_t>& dib) {
    std::vector<uint8_t> f(14 + dib.size(), 0);
    f[0] = 'B';
    f[1] = 'M';
    put32(f, 2, (uint32_t)(14 + dib.size()));
    uint32_t used = dib[32] | (dib[33] << 8);
    uint32_t bits = dib[14];
    uint32_t colors = used ? used : (bits <= 8 ? 1u << bits : 0);
    put32(f, 10, 14 + 40 + colors * 4);
    std::copy(dib.begin(), dib.end(), f.begin() + 14);
    return f;
}

inline void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(scratch_dir() / name, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

inline HDIB to_global(const std::vector<uint8_t>& bytes) {
    HGLOBAL h = GlobalAlloc(GHND, (DWORD)bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// A picture of kColors indexes (top row first) as a 8-bit DIB.
inline HDIB picture(int w, int h, const std::vector<int>& pixels) {
    return to_global(packed_dib(w, h, 8, pixels, kColors, (uint32_t)kColors.size()));
}

// The whole screen as a class-library context, with the test palette
// realised in it.
class GamelibScreen : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_dir();
        tkf::gdi::reset_screen_for_tests();
        hdc_ = tkf::gdi::create_window_dc(nullptr, false);
        ASSERT_NE(hdc_, nullptr);
        dc_.Attach(hdc_);
        std::vector<uint8_t> lp(sizeof(LOGPALETTE) + kColors.size() * sizeof(PALETTEENTRY));
        LOGPALETTE* log = (LOGPALETTE*)lp.data();
        log->palVersion = 0x300;
        log->palNumEntries = (WORD)kColors.size();
        for (size_t i = 0; i < kColors.size(); ++i)
            log->palPalEntry[i] = PALETTEENTRY{GetRValue(kColors[i]), GetGValue(kColors[i]), GetBValue(kColors[i]), 0};
        ASSERT_TRUE(palette_.CreatePalette(log));
        old_ = SelectPalette(hdc_, (HPALETTE)palette_.GetSafeHandle(), FALSE);
        RealizePalette(hdc_);
    }
    void TearDown() override {
        if (old_) SelectPalette(hdc_, old_, FALSE);
        dc_.Detach();
        if (hdc_) tkf::gdi::release_window_dc(hdc_);
    }

    CDC* dc() { return &dc_; }
    CPalette* pal() { return &palette_; }

    COLORREF at(int x, int y) { return GetPixel(hdc_, x, y) & 0xFFFFFF; }
    // The screen's colours in a rectangle, row by row.
    std::vector<COLORREF> grab(int x, int y, int w, int h) {
        std::vector<COLORREF> v;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) v.push_back(at(x + i, y + j));
        return v;
    }
    void fill(int x, int y, int w, int h, COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        RECT r{x, y, x + w, y + h};
        FillRect(hdc_, &r, b);
        DeleteObject(b);
    }
    // A checkerboard of two colours: a background whose every pixel shows.
    void checker(int x, int y, int w, int h, COLORREF a, COLORREF b) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) SetPixel(hdc_, x + i, y + j, ((i + j) & 1) ? a : b);
    }
    // A new DDB of the picture.
    CBitmap* bitmap(int w, int h, const std::vector<int>& pixels) {
        HDIB dib = picture(w, h, pixels);
        CBitmap* b = DibToBitmap(dc(), dib, pal());
        GlobalFree(dib);
        return b;
    }
    uint64_t screen_writes() const { return tkf::gdi::screen_change_counter(); }

    HDC hdc_ = nullptr;
    CDC dc_;
    CPalette palette_;
    HPALETTE old_ = nullptr;
};

}  // namespace fixture

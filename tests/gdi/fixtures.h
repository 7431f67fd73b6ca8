// Small helpers for the drawing tests: memory DCs over 8-bit or monochrome
// bitmaps whose pixels the tests set and read as raw indexes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi/internal.h"
#include "win16/gdi.h"
#include "win16/kernel.h"

// Gives a drawing test an off-screen bitmap with its own DC, and sets or reads its pixels as one
// byte each. The bitmap stays selected from construction to destruction, when the old one goes
// back before the bitmap and DC are deleted. set and get convert between the flat pixel list and
// the padded rows of the bitmap. Copying a MemDc would free its handles twice.
struct MemDc {
    HDC dc{};
    HBITMAP bm{};
    HBITMAP old{};
    int w = 0, h = 0;
    bool mono = false;

    MemDc(int width, int height, bool monochrome = false) : w(width), h(height), mono(monochrome) {
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        // The screen DC is needed here: a new memory DC holds a monochrome bitmap, so a bitmap
        // made to match it would be monochrome too.
        bm = monochrome ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(screen, w, h);
        old = SelectObject(dc, bm);
        DeleteDC(screen);
    }
    ~MemDc() {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    // Rows are padded to 16 bits: a width of 9 takes 10 bytes in colour and 2 in mono.
    int row_bytes() const { return mono ? ((w + 15) / 16) * 2 : ((w + 1) / 2) * 2; }
    // Pixels as one byte each (mono: 0 or 1).
    void set(const std::vector<uint8_t>& px) {
        std::vector<uint8_t> bits(static_cast<size_t>(row_bytes()) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t v = px[y * w + x];
                if (mono) {
                    // The leftmost pixel is the top bit of its byte.
                    if (v) bits[y * row_bytes() + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                } else {
                    bits[y * row_bytes() + x] = v;
                }
            }
        SetBitmapBits(bm, static_cast<DWORD>(bits.size()), bits.data());
    }
    std::vector<uint8_t> get() const {
        std::vector<uint8_t> bits(static_cast<size_t>(row_bytes()) * h, 0);
        GetBitmapBits(bm, static_cast<LONG>(bits.size()), bits.data());
        std::vector<uint8_t> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * w + x] = mono ? ((bits[y * row_bytes() + x / 8] >> (7 - x % 8)) & 1)
                                     : bits[y * row_bytes() + x];
        return px;
    }
    void fill(uint8_t v) { set(std::vector<uint8_t>(static_cast<size_t>(w) * h, v)); }
};

// Answers the palette index, not a colour; the coordinates are not checked.
inline uint8_t screen_at(int x, int y) {
    return tkf::gdi::screen_pixels()[y * tkf::gdi::screen_pitch() + x];
}

// Screenshots (PNG) decoded to RGB for pixel checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gamelib/layout.h"

namespace tkftest {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top-down

    bool Empty() const { return width == 0 || height == 0; }
    // 0xRRGGBB of the pixel.
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    // The pixels of a rectangle inside the image, row by row, to compare
    // one screen's place with another's.
    std::vector<uint32_t> Pixels(const LayoutRect& r) const {
        std::vector<uint32_t> px;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) px.push_back(At(x, y));
        return px;
    }
};

// How many pixels differ between two screenshots, from row `top` down
// (over the part both cover); 0 when they show the same.
long DifferentPixels(const Image& a, const Image& b, int top = 0);

// An empty image when the bytes or the file are not a PNG.
Image DecodePng(const std::string& bytes);
Image ReadPng(const std::filesystem::path& file);

}  // namespace tkftest

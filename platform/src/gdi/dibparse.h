// Reading DIB headers and pixel rows: every size, depth and colour count
// from a caller or a file is checked here before anything is allocated or
// read. Self-contained (no other part of the platform), so it can be fuzzed
// on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "win16/gdi.h"

namespace tkf::gdi {

// Largest bitmap we make: keeps every size product well inside 32 bits.
constexpr int64_t kMaxBitmapPixels = 64ll * 1024 * 1024;
constexpr int kMaxBitmapSide = 32767;

struct Dib {
    int w = 0;
    int h = 0;  // rows
    bool top_down = false;
    int bpp = 0;
    int colors = 0;                  // entries in the colour table
    const uint8_t* table = nullptr;  // RGBQUADs, WORDs (DIB_PAL_COLORS) or RGBTRIPLEs (core header)
    bool core = false;               // BITMAPCOREHEADER: RGBTRIPLE table
    size_t header_bytes = 0;         // header + colour table
    size_t stride = 0;               // bytes per scan line
};

// Reads and checks a DIB header (BITMAPINFOHEADER or BITMAPCOREHEADER,
// uncompressed, 1/4/8/24/32 bits). `avail` bounds the header and colour table
// when known (SIZE_MAX otherwise).
bool parse_dib(const void* info, size_t avail, UINT usage, Dib& out);

// A packed DIB (header, colour table, bits) of `size` bytes whose bits all
// lie inside the block.
bool parse_packed_dib(const uint8_t* data, size_t size, Dib& out);

// Decodes n pixels from x0 of one scan line: colour-table entries through
// `lut`, true colours through `tc` (32768 entries, 5 bits per channel).
void decode_row(const Dib& dib, const uint8_t* src, uint8_t* out, int x0, int n,
                const std::array<uint8_t, 256>& lut, const uint8_t* tc);

}  // namespace tkf::gdi

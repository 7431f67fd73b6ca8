// Maps 24-bit colours to the nearest entry of a 256-colour palette through
// a 15-bit lookup table, rebuilt only when the palette changes.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace tkf::mm {

class PaletteMap {
public:
    // rgb: 256 entries of r, g, b. Returns true when the table was rebuilt.
    bool set_palette(const uint8_t (&rgb)[256][3]) {
        if (built_ && std::memcmp(rgb, pal_, sizeof pal_) == 0) return false;
        std::memcpy(pal_, rgb, sizeof pal_);
        for (int i = 0; i < 32768; ++i) {
            int r = ((i >> 10) & 31) << 3 | 4, g = ((i >> 5) & 31) << 3 | 4, b = (i & 31) << 3 | 4;
            int best = 0, bestd = 1 << 30;
            for (int k = 0; k < 256; ++k) {
                int dr = r - pal_[k][0], dg = g - pal_[k][1], db = b - pal_[k][2];
                int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < bestd) {
                    bestd = d;
                    best = k;
                }
            }
            lut_[size_t(i)] = uint8_t(best);
        }
        built_ = true;
        return true;
    }
    uint8_t map(uint8_t r, uint8_t g, uint8_t b) const {
        return lut_[size_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))];
    }
    // BGR rows to index rows.
    void convert(const uint8_t* bgr, int w, int h, int pitch, uint8_t* out, int out_pitch) const {
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = bgr + size_t(y) * size_t(pitch);
            uint8_t* d = out + size_t(y) * size_t(out_pitch);
            for (int x = 0; x < w; ++x, s += 3) d[x] = map(s[2], s[1], s[0]);
        }
    }
    const uint8_t (&palette() const)[256][3] { return pal_; }

private:
    bool built_ = false;
    uint8_t pal_[256][3] = {};
    std::array<uint8_t, 32768> lut_{};
};

}  // namespace tkf::mm

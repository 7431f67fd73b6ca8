// Packed DIBs (bitmap resources) from outside: the header checks must refuse
// whatever would read past the block, and decoding what they accept must
// stay inside it.
#include <cstdint>
#include <vector>

#include "gdi/dibparse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tkf::gdi::Dib dib;
    if (!tkf::gdi::parse_packed_dib(data, size, dib)) return 0;
    // Keep each run small: decode at most a few rows of a big picture.
    std::array<uint8_t, 256> lut{};
    for (int i = 0; i < 256; ++i) lut[i] = static_cast<uint8_t>(i);
    static std::vector<uint8_t> tc(32768, 1);
    std::vector<uint8_t> row(static_cast<size_t>(dib.w));
    const uint8_t* bits = data + dib.header_bytes;
    for (int y = 0; y < dib.h && y < 64; ++y)
        tkf::gdi::decode_row(dib, bits + static_cast<size_t>(y) * dib.stride, row.data(), 0, dib.w, lut, tc.data());
    return 0;
}

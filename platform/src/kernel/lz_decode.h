// Decoder of "SZDD" compressed files: a 14-byte header ("SZDD" 0x88 0xF0
// 0x27 0x33, the method 'A', the file name's missing character, the
// expanded length as u32 little endian) and LZSS data: a 4096-byte window
// filled with spaces, writing from position 4096 - 16; each flag byte covers
// eight items, least significant bit first: 1 = a literal byte, 0 = a
// two-byte match of offset b0 | ((b1 & 0xF0) << 4) and length (b1 & 0x0F) + 3.
// Self-contained (standard library only) so that it can be fuzzed alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tkf::lz {

enum class Result {
    Plain,       // not compressed: `out` holds the input as it is
    Ok,          // expanded completely
    Truncated,   // the data ended before the expanded length was reached
    BadMethod,   // compressed with a method other than 'A'
    BadHeader,   // shorter than the header
};

struct Expanded {
    Result result = Result::Plain;
    std::vector<uint8_t> out;   // what could be expanded
    uint32_t declared = 0;      // expanded length the header gives
};

bool is_compressed(const uint8_t* data, size_t size);
// Expands `data`; never reads past `size` and never produces more than the
// declared length (nor more than `max_out` bytes).
Expanded expand(const uint8_t* data, size_t size, size_t max_out = 64u * 1024 * 1024);

}  // namespace tkf::lz

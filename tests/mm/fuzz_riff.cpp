// Wave and RIFF parsing of untrusted bytes: every chunk walk stays inside.
#include <cstddef>
#include <cstdint>
#include <span>

#include "mm/riff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tkf::mm::riff;
    std::span<const uint8_t> bytes(data, size);
    WaveInfo info;
    if (parse_wave(bytes, info) == WaveError::None) {
        uint8_t sum = 0;
        for (uint8_t b : info.data) sum = uint8_t(sum ^ b);
        volatile uint8_t sink = sum;
        (void)sink;
        (void)info.length_ms();
    }
    // Walk every chunk at the top level and one level down.
    Chunk c;
    uint64_t pos = 0, next = 0;
    while (find_chunk(bytes, pos, size, Find::Any, 0, 0, c, next)) {
        if (c.id == kRiff || c.id == kList) {
            Chunk sub;
            uint64_t p2 = next, n2 = 0;
            while (find_chunk(bytes, p2, c.end(), Find::Any, 0, 0, sub, n2)) p2 = sub.padded_end();
            find_chunk(bytes, next, c.end(), Find::Chunk, fourcc('d', 'a', 't', 'a'), 0, sub, n2);
        }
        pos = c.padded_end();
    }
    return 0;
}

/*
 * Expands an SZDD image held in memory in one pass and hands anything without the signature back
 * unchanged as Plain. The header is checked first, then flag bytes steer a loop that emits
 * literals or copies from a ring of the last 4096 output bytes. Input that ends early is no hard
 * failure: the bytes produced so far are returned with Truncated.
 */
#include "kernel/lz_decode.h"

#include <cstring>

namespace tkf::lz {
namespace {
const uint8_t kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr size_t kHeader = 14;
constexpr size_t kWindow = 4096;
}  // namespace

bool is_compressed(const uint8_t* data, size_t size) {
    return data != nullptr && size >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

Expanded expand(const uint8_t* data, size_t size, size_t max_out) {
    Expanded e;
    if (!is_compressed(data, size)) {
        e.result = Result::Plain;
        if (data && size) e.out.assign(data, data + size);
        e.declared = (uint32_t)size;
        return e;
    }
    if (size < kHeader) {
        e.result = Result::BadHeader;
        return e;
    }
    if (data[8] != 'A') {
        e.result = Result::BadMethod;
        return e;
    }
    e.declared = (uint32_t)data[10] | ((uint32_t)data[11] << 8) | ((uint32_t)data[12] << 16) | ((uint32_t)data[13] << 24);
    // `want` stops both loops below, even in the middle of a match.
    size_t want = e.declared < max_out ? e.declared : max_out;
    // Each input byte gives at most 18 output bytes; do not trust the header
    // for the allocation.
    size_t bound = (size - kHeader) * 18;
    e.out.reserve(want < bound ? want : bound);
    uint8_t window[kWindow];
    std::memset(window, ' ', sizeof window);
    size_t wpos = kWindow - 16;
    size_t in = kHeader;
    bool short_input = false;
    while (e.out.size() < want) {
        if (in >= size) {
            short_input = true;
            break;
        }
        uint8_t flags = data[in++];
        for (int bit = 0; bit < 8 && e.out.size() < want; ++bit) {
            if (flags & (1u << bit)) {
                if (in >= size) {
                    short_input = true;
                    break;
                }
                uint8_t b = data[in++];
                e.out.push_back(b);
                // Each output byte also goes into the window, as later matches read from there.
                window[wpos] = b;
                wpos = (wpos + 1) & (kWindow - 1);
            } else {
                if (in + 1 >= size) {
                    short_input = true;
                    break;
                }
                uint8_t b0 = data[in], b1 = data[in + 1];
                in += 2;
                // Bytes F0 F2 give offset 0xFF0 (4080) and length 5.
                size_t off = (size_t)b0 | ((size_t)(b1 & 0xF0) << 4);
                size_t len = (size_t)(b1 & 0x0F) + 3;
                for (size_t i = 0; i < len && e.out.size() < want; ++i) {
                    // Copying byte by byte matters because a match may overlap its own output:
                    // after a first literal 'a' at 4080, the match F0 F2 reads what it has just
                    // written and adds five more.
                    uint8_t b = window[(off + i) & (kWindow - 1)];
                    e.out.push_back(b);
                    window[wpos] = b;
                    wpos = (wpos + 1) & (kWindow - 1);
                }
            }
        }
        if (short_input) break;
    }
    // The comparison is with the declared length, so output cut by `max_out` counts as Truncated
    // too.
    e.result = (e.out.size() < e.declared) ? Result::Truncated : Result::Ok;
    (void)short_input;
    return e;
}

}  // namespace tkf::lz

// Encoder of "SZDD" compressed files, the format the platform's LZEXPAND
// reads: a 14-byte header ("SZDD" 0x88 0xF0 0x27 0x33, 'A', the missing last
// character of the file name, the length as u32 little endian), then LZSS
// over a 4096-byte window of spaces written from 4096 - 16: flag bytes
// least significant bit first (1 literal, 0 match), a match being two bytes
// b0 = offset & 0xFF, b1 = ((offset >> 4) & 0xF0) | (length - 3), length
// 3..18. Header-only so that tests can use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tkf::lzcomp {

inline std::vector<uint8_t> compress(const uint8_t* data, size_t size, uint8_t missing_char = 0) {
    constexpr size_t kWindow = 4096, kStart = kWindow - 16, kMin = 3, kMax = 18;
    // A source at most this far back has not been overwritten in the window
    // while a match of up to kMax bytes is copied.
    constexpr size_t kReach = kWindow - kMax;
    constexpr size_t kHashSize = 1 << 14;
    constexpr int kChain = 256;
    std::vector<uint8_t> out = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', missing_char};
    uint32_t len = (uint32_t)size;
    for (int i = 0; i < 4; ++i) out.push_back((uint8_t)(len >> (8 * i)));
    std::vector<long> head(kHashSize, -1), prev(size, -1);
    auto hash = [&](size_t p) { return ((data[p] << 8) ^ (data[p + 1] << 4) ^ data[p + 2]) & (kHashSize - 1); };
    auto insert = [&](size_t p) {
        if (p + 2 >= size) return;
        size_t h = hash(p);
        prev[p] = head[h];
        head[h] = (long)p;
    };
    size_t pos = 0, flag_at = 0;
    int bit = 8;
    while (pos < size) {
        if (bit == 8) {
            flag_at = out.size();
            out.push_back(0);
            bit = 0;
        }
        size_t best_len = 0, best_src = 0;
        if (pos + kMin <= size) {
            long cand = head[hash(pos)];
            for (int steps = 0; cand >= 0 && steps < kChain; ++steps, cand = prev[cand]) {
                size_t src = (size_t)cand;
                if (pos - src > kReach) break;
                size_t n = 0;
                while (n < kMax && pos + n < size && data[src + n] == data[pos + n]) ++n;
                if (n > best_len) {
                    best_len = n;
                    best_src = src;
                    if (n == kMax) break;
                }
            }
        }
        if (best_len >= kMin) {
            size_t off = (best_src + kStart) & (kWindow - 1);
            out.push_back((uint8_t)(off & 0xFF));
            out.push_back((uint8_t)(((off >> 4) & 0xF0) | (best_len - kMin)));
            for (size_t i = 0; i < best_len; ++i) insert(pos + i);
            pos += best_len;
        } else {
            out[flag_at] |= (uint8_t)(1u << bit);
            out.push_back(data[pos]);
            insert(pos);
            ++pos;
        }
        ++bit;
    }
    return out;
}

}  // namespace tkf::lzcomp

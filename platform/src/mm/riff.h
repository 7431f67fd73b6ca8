// RIFF chunk navigation and wave-file parsing over bytes in memory.
// Self-contained (no other platform code), so the fuzzer builds it alone.
// Every size read from the data is checked against the bytes there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tkf::mm::riff {

constexpr uint32_t fourcc(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}
constexpr uint32_t kRiff = fourcc('R', 'I', 'F', 'F');
constexpr uint32_t kList = fourcc('L', 'I', 'S', 'T');

uint16_t rd16(const uint8_t* p);
uint32_t rd32(const uint8_t* p);

struct Chunk {
    uint32_t id = 0;
    uint32_t size = 0;         // bytes of data (for RIFF/LIST including the form type)
    uint32_t form = 0;         // RIFF/LIST form type
    uint64_t data_offset = 0;  // offset of the data (for RIFF/LIST: of the form type)
    uint64_t end() const { return data_offset + size; }
    // End including the pad byte of an odd-sized chunk.
    uint64_t padded_end() const { return data_offset + size + (size & 1); }
};

enum class Find { Any, Chunk, Riff, List };

// Looks for a chunk starting at `pos`, within [pos, limit) (limit is clipped
// to the data). With Find::Any the chunk at `pos` is taken; otherwise chunks
// are skipped until one has the id `id` (Chunk) or is a RIFF/LIST with form
// `form`. A chunk whose header or data does not fit below the limit ends the
// search. On success `out` holds it and `next` the offset of the first byte
// after its header (after the form type for RIFF/LIST).
bool find_chunk(std::span<const uint8_t> data, uint64_t pos, uint64_t limit, Find how,
                uint32_t id, uint32_t form, Chunk& out, uint64_t& next);

// ---- wave files -------------------------------------------------------------------
enum class WaveError {
    None = 0,
    NotRiff,     // no RIFF "WAVE" form (or it claims more bytes than the file has)
    NoFormat,    // no "fmt " chunk, or one too short
    NotPcm,      // a format other than PCM
    BadFormat,   // PCM with channels, bits, rate or block size we cannot play
    NoData,      // no "data" chunk
    Truncated,   // a "data" chunk that claims more bytes than the file has
};
const char* wave_error_name(WaveError e);

struct WaveInfo {
    uint16_t format_tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t avg_bytes = 0;
    uint16_t block_align = 0;
    uint16_t bits = 0;
    std::span<const uint8_t> data;  // whole sample frames only
    // Playing time in milliseconds (rounded to nearest).
    uint32_t length_ms() const;
    uint32_t frames() const { return block_align ? uint32_t(data.size() / block_align) : 0; }
};

// Checks a PCM format as the wave output device accepts it.
bool pcm_format_playable(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t block_align,
                         uint16_t bits);

WaveError parse_wave(std::span<const uint8_t> file, WaveInfo& out);

// The length of a RIFF image that starts at `p` as its header gives it
// (8 + size), or 0 when `p` does not start with "RIFF".
size_t riff_image_size(const uint8_t* p);

}  // namespace tkf::mm::riff

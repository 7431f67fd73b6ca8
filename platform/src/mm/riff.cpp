/*
 * Walks RIFF chunks in memory and uses that walk to check and describe PCM wave files. find_chunk
 * steps through sibling chunks and does not enter containers; parse_wave calls it once for the
 * outer form, then twice inside it for the format and the data. No bytes are copied: WaveInfo's
 * data is a view into the caller's file, which must outlive it.
 */
#include "mm/riff.h"

#include <algorithm>

namespace tkf::mm::riff {

// Built byte by byte, so p needs no alignment and the host's byte order doesn't matter.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t rd32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool find_chunk(std::span<const uint8_t> data, uint64_t pos, uint64_t limit, Find how,
                uint32_t id, uint32_t form, Chunk& out, uint64_t& next) {
    limit = std::min<uint64_t>(limit, data.size());
    // The 8 bytes are the id and size, so a shorter tail ends the search.
    while (pos + 8 <= limit) {
        Chunk c;
        c.id = rd32(data.data() + pos);
        c.size = rd32(data.data() + pos + 4);
        c.data_offset = pos + 8;
        if (c.end() > limit) return false;  // claims more than there is
        bool container = c.id == kRiff || c.id == kList;
        if (container) {
            // The form type takes the first 4 data bytes, so a smaller container has none to read.
            if (c.size < 4) return false;
            c.form = rd32(data.data() + c.data_offset);
        }
        bool match = false;
        switch (how) {
        case Find::Any: match = true; break;
        case Find::Chunk: match = c.id == id; break;
        case Find::Riff: match = c.id == kRiff && c.form == form; break;
        case Find::List: match = c.id == kList && c.form == form; break;
        }
        if (match) {
            out = c;
            // For a container this is the first child, so a later search from `next` looks inside
            // it.
            next = c.data_offset + (container ? 4 : 0);
            return true;
        }
        if (how == Find::Any) return false;
        // Moves on by at least the 8 header bytes, even for an empty chunk, so the loop must end.
        pos = c.padded_end();
    }
    return false;
}

const char* wave_error_name(WaveError e) {
    switch (e) {
    case WaveError::None: return "none";
    case WaveError::NotRiff: return "not-riff-wave";
    case WaveError::NoFormat: return "no-format";
    case WaveError::NotPcm: return "not-pcm";
    case WaveError::BadFormat: return "bad-format";
    case WaveError::NoData: return "no-data";
    case WaveError::Truncated: return "truncated";
    }
    // Reached only for a value outside the enum.
    return "?";
}

uint32_t WaveInfo::length_ms() const {
    if (rate == 0) return 0;
    uint64_t f = frames();
    // Half the rate is added to round to nearest: 20 frames at 11025 Hz last 1.81 ms and give 2.
    // The product is 64-bit because frames * 1000 can exceed 32 bits.
    return uint32_t((f * 1000 + rate / 2) / rate);
}

bool pcm_format_playable(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t block_align,
                         uint16_t bits) {
    if (tag != 1) return false;
    if (channels < 1 || channels > 2) return false;
    if (bits != 8 && bits != 16) return false;
    if (rate < 1000 || rate > 192000) return false;
    // A frame must be packed without padding: 2 channels of 16 bits need 4. With the checks above
    // this leaves 1, 2 or 4, never zero, so parse_wave can divide by it.
    return block_align == channels * bits / 8;
}

// Fields are filled in as they are read, so after NotPcm or BadFormat `out` still shows the format
// that was refused, with empty data.
WaveError parse_wave(std::span<const uint8_t> file, WaveInfo& out) {
    out = WaveInfo{};
    Chunk riff;
    uint64_t pos = 0;
    if (file.size() < 12 || rd32(file.data()) != kRiff ||
        rd32(file.data() + 8) != fourcc('W', 'A', 'V', 'E'))
        return WaveError::NotRiff;
    if (!find_chunk(file, 0, file.size(), Find::Any, 0, 0, riff, pos))
        return WaveError::Truncated;  // the form claims more bytes than the file has
    Chunk fmt;
    uint64_t fmt_pos = 0;
    if (!find_chunk(file, pos, riff.end(), Find::Chunk, fourcc('f', 'm', 't', ' '), 0, fmt, fmt_pos) ||
        fmt.size < 14)
        return WaveError::NoFormat;
    const uint8_t* f = file.data() + fmt.data_offset;
    out.format_tag = rd16(f);
    out.channels = rd16(f + 2);
    out.rate = rd32(f + 4);
    out.avg_bytes = rd32(f + 8);
    out.block_align = rd16(f + 12);
    // A 14-byte format chunk has no bits field; the 0 then fails the playable test and PCM ends as
    // BadFormat.
    out.bits = fmt.size >= 16 ? rd16(f + 14) : 0;
    if (out.format_tag != 1) return WaveError::NotPcm;
    if (!pcm_format_playable(out.format_tag, out.channels, out.rate, out.block_align, out.bits))
        return WaveError::BadFormat;
    // The data chunk may come before or after the format; search the form.
    Chunk data;
    uint64_t data_pos = 0;
    if (!find_chunk(file, pos, riff.end(), Find::Chunk, fourcc('d', 'a', 't', 'a'), 0, data, data_pos)) {
        // Tell a data chunk that runs past the end from a missing one.
        uint64_t p = pos;
        while (p + 8 <= riff.end()) {
            uint32_t id = rd32(file.data() + p);
            uint32_t size = rd32(file.data() + p + 4);
            if (id == fourcc('d', 'a', 't', 'a')) return WaveError::Truncated;
            // Added in 64 bits, so a huge size carries p past the end and stops the loop instead
            // of wrapping back.
            p += 8 + uint64_t(size) + (size & 1);
        }
        return WaveError::NoData;
    }
    // Cuts a partial last frame: 10 bytes with 4-byte frames leave 8.
    size_t whole = data.size - data.size % out.block_align;
    out.data = file.subspan(data.data_offset, whole);
    return WaveError::None;
}

// Takes no length, so the caller must have 4 readable bytes at p, and 8 if they spell "RIFF".
size_t riff_image_size(const uint8_t* p) {
    if (p == nullptr || rd32(p) != kRiff) return 0;
    return size_t(rd32(p + 4)) + 8;
}

}  // namespace tkf::mm::riff

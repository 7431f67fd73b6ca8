// Checks of the headers of ".BMP" files and packed DIBs against the data
// that holds them, and the canonical packed DIB that the library keeps in
// memory: a 40-byte info header, the colour table, then the pixel rows.
// Self-contained (no platform headers), so it can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dibcheck {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kMaxInfoHeaderBytes = 124;
constexpr uint32_t kMaxColors = 256;
// Enough of a file's start to hold any header we accept and its table.
constexpr uint32_t kMaxHeadBytes = kFileHeaderBytes + kMaxInfoHeaderBytes + kMaxColors * 4;

struct Layout {
    uint32_t header_bytes = 0;  // size of the source's info header
    uint32_t colors = 0;        // entries of the colour table
    uint32_t table_bytes = 0;   // colors * 4
    uint32_t bits_offset = 0;   // where the pixel rows start in the source
    uint32_t image_bytes = 0;   // padded rows times the height
    int32_t width = 0;
    int32_t height = 0;  // negative: rows top-down
    uint16_t bit_count = 0;

    // Size of the canonical packed DIB.
    uint32_t packed_bytes() const { return kInfoHeaderBytes + table_bytes + image_bytes; }
};

// Bytes of one padded row.
uint64_t row_bytes(int64_t width, int bit_count);

// An info header at `info` with `avail` readable bytes from there on, inside
// a source in which `total` bytes follow the header's start. Accepts
// uncompressed 1, 4, 8 and 24-bit pictures with a 40-byte (or longer,
// compatible) header, a positive width, a nonzero height and at most 256
// colours, whose header and table fit in `avail` and whose rows fit in
// `total`. The bits are taken to follow the colour table.
bool check_info(const uint8_t* info, size_t avail, uint64_t total, Layout* out);

// A ".BMP" file: `head` is its first `head_size` bytes (the whole file, or at
// least kMaxHeadBytes of it), `file_size` its length. The file type must be
// "BM"; the offset of the bits must lie behind the colour table, with the
// rows inside the file. `bits_offset` counts from the file's start.
bool check_file(const uint8_t* head, size_t head_size, uint64_t file_size, Layout* out);

// A packed DIB of `size` bytes (a bitmap resource): bits follow the table.
bool check_packed(const uint8_t* dib, size_t size, Layout* out);

// Writes the canonical header and the colour table into `out`
// (kInfoHeaderBytes + table_bytes bytes) from the source's info header at
// `info` (header_bytes + table_bytes readable). The rows go to
// out + kInfoHeaderBytes + table_bytes.
void write_header_and_table(const uint8_t* info, const Layout& layout, uint8_t* out);

}  // namespace dibcheck

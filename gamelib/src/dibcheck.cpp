#include "dibcheck.h"

#include <cstring>

namespace dibcheck {

namespace {

uint16_t u16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
void put32(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

// Header sizes whose first 40 bytes have the layout of the 40-byte header
// and after which the colour table follows. The 12-byte core header has
// another layout and is refused.
bool known_header_size(uint32_t n) {
    return n == 40 || n == 52 || n == 56 || n == 108 || n == 124;
}

}  // namespace

uint64_t row_bytes(int64_t width, int bit_count) {
    return ((uint64_t)width * (uint64_t)bit_count + 31) / 32 * 4;
}

bool check_info(const uint8_t* info, size_t avail, uint64_t total, Layout* out) {
    if (!info || avail < 4 || total < avail) return false;
    uint32_t header = u32(info);
    if (!known_header_size(header) || header > avail) return false;
    int32_t width = (int32_t)u32(info + 4);
    int32_t height = (int32_t)u32(info + 8);
    uint16_t planes = u16(info + 12);
    uint16_t bits = u16(info + 14);
    uint32_t compression = u32(info + 16);
    uint32_t used = u32(info + 32);
    if (planes != 1) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    if (compression != 0) return false;
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    uint32_t colors = used ? used : (bits <= 8 ? (1u << bits) : 0u);
    if (colors > kMaxColors) return false;
    uint32_t table = colors * 4;
    if ((uint64_t)header + table > avail) return false;
    uint64_t rows = (uint64_t)(height < 0 ? -(int64_t)height : height);
    uint64_t image = row_bytes(width, bits) * rows;
    uint64_t bits_at = (uint64_t)header + table;
    if (image > total || bits_at + image > total) return false;
    // The canonical copy must fit a 32-bit size.
    if (kInfoHeaderBytes + table + image > 0x7FFFFFFFull) return false;
    Layout l;
    l.header_bytes = header;
    l.colors = colors;
    l.table_bytes = table;
    l.bits_offset = (uint32_t)bits_at;
    l.image_bytes = (uint32_t)image;
    l.width = width;
    l.height = height;
    l.bit_count = bits;
    if (out) *out = l;
    return true;
}

bool check_file(const uint8_t* head, size_t head_size, uint64_t file_size, Layout* out) {
    if (!head || head_size < kFileHeaderBytes || file_size < head_size) return false;
    if (head[0] != 'B' || head[1] != 'M') return false;
    uint32_t off_bits = u32(head + 10);
    Layout l;
    if (!check_info(head + kFileHeaderBytes, head_size - kFileHeaderBytes, file_size - kFileHeaderBytes, &l))
        return false;
    // The rows start where the file header says, never inside the header or
    // the colour table, and end inside the file.
    uint64_t earliest = (uint64_t)kFileHeaderBytes + l.bits_offset;
    if (off_bits < earliest || (uint64_t)off_bits + l.image_bytes > file_size) return false;
    l.bits_offset = off_bits;
    if (out) *out = l;
    return true;
}

bool check_packed(const uint8_t* dib, size_t size, Layout* out) {
    return check_info(dib, size, size, out);
}

void write_header_and_table(const uint8_t* info, const Layout& layout, uint8_t* out) {
    std::memcpy(out, info, kInfoHeaderBytes);
    put32(out, kInfoHeaderBytes);
    put32(out + 20, layout.image_bytes);  // the size of the rows as they are
    uint32_t important = u32(out + 36);
    if (important > layout.colors) put32(out + 36, 0);
    std::memcpy(out + kInfoHeaderBytes, info + layout.header_bytes, layout.table_bytes);
}

}  // namespace dibcheck

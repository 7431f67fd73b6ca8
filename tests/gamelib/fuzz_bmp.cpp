// Feeds arbitrary bytes to the checks of ".BMP" files and packed DIBs, and
// copies whatever they accept the way the loaders do, so a header that lies
// about its sizes shows up as an out-of-bounds access.
#include <cstdint>
#include <cstring>
#include <vector>

#include "dibcheck.h"

static void copy_accepted(const uint8_t* src, size_t size, const uint8_t* info, const dibcheck::Layout& l) {
    std::vector<uint8_t> out(l.packed_bytes());
    dibcheck::write_header_and_table(info, l, out.data());
    if ((uint64_t)l.bits_offset + l.image_bytes > size) __builtin_trap();
    std::memcpy(out.data() + dibcheck::kInfoHeaderBytes + l.table_bytes, src + l.bits_offset, l.image_bytes);
    // The copy must pass the packed check itself, with the same picture.
    dibcheck::Layout again;
    if (!dibcheck::check_packed(out.data(), out.size(), &again)) __builtin_trap();
    if (again.width != l.width || again.height != l.height || again.image_bytes != l.image_bytes ||
        again.colors != l.colors)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dibcheck::Layout l;
    size_t head = size < dibcheck::kMaxHeadBytes ? size : dibcheck::kMaxHeadBytes;
    if (dibcheck::check_file(data, head, size, &l)) copy_accepted(data, size, data + dibcheck::kFileHeaderBytes, l);
    if (dibcheck::check_packed(data, size, &l)) copy_accepted(data, size, data, l);
    return 0;
}

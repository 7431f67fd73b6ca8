// Fuzzes the check a library file passes before the system loader maps it:
// it must stay inside the bytes on any input, and the export reader too.
#include <cstddef>
#include <cstdint>
#include <span>

#include "kernel/elf_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    bool ok = tkf::kernel::elf::check_image(bytes);
    size_t total = 0;
    for (const auto& name : tkf::kernel::elf::exports(bytes)) total += name.size();
    // A file that passes is no larger than the file itself in names.
    if (ok && total > size) __builtin_trap();
    return 0;
}

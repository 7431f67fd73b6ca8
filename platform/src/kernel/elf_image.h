// Checks of a plug-in file against its own ELF headers, before the system
// loader maps it, and the names it exports. Self-contained (no other
// platform code), so the fuzzer builds it alone. Nothing read from the
// file is trusted: every offset, size and count is checked against the
// bytes there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tkf::kernel::elf {

// True when `file` is a whole shared object for this machine: sane header
// sizes and counts, every loaded segment inside the file and in address
// order, every other segment inside a loaded one, and a dynamic section
// whose tables lie inside loaded segments. Otherwise false, with a short
// reason in `why` (for the log).
bool check_image(std::span<const uint8_t> file, std::string* why = nullptr);

// The global and weak functions and objects the image defines, from its
// dynamic symbol table, in table order; empty when there is none.
std::vector<std::string> exports(std::span<const uint8_t> file);

}  // namespace tkf::kernel::elf

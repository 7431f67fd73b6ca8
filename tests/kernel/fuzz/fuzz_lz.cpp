// Fuzzes the "SZDD" decoder on any bytes: it must stay inside the input and
// the declared length, and never loop.
#include <cstddef>
#include <cstdint>

#include "kernel/lz_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tkf::lz::Expanded e = tkf::lz::expand(data, size, 1u << 20);
    if (e.result == tkf::lz::Result::Ok && e.out.size() != e.declared) __builtin_trap();
    if (e.out.size() > e.declared && e.result != tkf::lz::Result::Plain) __builtin_trap();
    return 0;
}

// Standard MIDI file parsing of untrusted bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "mm/midifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tkf::mm::midi::Song song;
    if (tkf::mm::midi::parse(std::span<const uint8_t>(data, size), song) == tkf::mm::midi::Error::None) {
        uint64_t last = 0;
        for (const auto& e : song.events) {
            if (e.us < last || e.us > song.length_us) __builtin_trap();  // order and bounds hold
            last = e.us;
        }
    }
    return 0;
}

// Shared pieces of the multimedia area: the clock model every device uses,
// file loading through the DOS layer, posting, and the process's MIDI
// output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mm/midifile.h"
#include "win16/types.h"

namespace tkf::mm {

// Play time of a device, on the platform clock: runs while started, stands
// still while paused.
struct Playhead {
    uint32_t started = 0;
    uint64_t base = 0;
    bool running = false;
    uint64_t elapsed(uint32_t now) const { return base + (running ? uint32_t(now - started) : 0u); }
    void start(uint32_t now) {
        started = now;
        running = true;
    }
    void pause(uint32_t now) {
        base = elapsed(now);
        running = false;
    }
    void reset() {
        base = 0;
        running = false;
    }
    // Clock time at which `elapsed` reaches `target` (when running).
    uint32_t when(uint64_t target, uint32_t now) const {
        uint64_t e = elapsed(now);
        if (e >= target) return now;
        uint64_t d = target - e;
        return d >= UINT32_MAX - now ? UINT32_MAX - 1 : uint32_t(now + d);
    }
};

// The clock as the devices stamp it (not stepping the virtual clock).
uint32_t clock_now();
// Lets `ms` pass: headless the virtual clock jumps, otherwise the thread sleeps.
void wait_ms(uint32_t ms);

enum class LoadResult { Ok, NotFound, TooLarge, ReadError };
// Reads a whole file named by a DOS path (at most 256 MB).
LoadResult load_file(const char* dos_path, std::vector<uint8_t>& out, std::string* host_path = nullptr);

// PostMessage to a window given as a callback value (0: nobody).
void post(uintptr_t hwnd, UINT msg, WPARAM wp, LPARAM lp);

std::string quote(const char* s);

// ---- MIDI output (one synthesiser for the process) --------------------------------
// Starts the song on the synthesiser (when sound goes out); `owner` names the
// device so that a later stop by another device leaves it alone.
void midi_play(const void* owner, std::shared_ptr<const midi::Song> song, uint32_t from_ms, uint32_t to_ms);
void midi_stop(const void* owner);
bool midi_font_available();


}  // namespace tkf::mm

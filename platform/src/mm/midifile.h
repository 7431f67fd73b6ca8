// Standard MIDI files (types 0 and 1, also wrapped in a RIFF "RMID" form):
// a bounded parser that turns the tracks into one time-ordered list of
// channel events with their times in microseconds (tempo changes applied).
// Self-contained (no other platform code), so the fuzzer builds it alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tkf::mm::midi {

struct Event {
    uint64_t us = 0;     // time from the start of the song
    uint8_t status = 0;  // 0x80..0xEF (channel messages only)
    uint8_t d1 = 0;
    uint8_t d2 = 0;
};

struct Song {
    int format = 0;
    int tracks = 0;
    std::vector<Event> events;  // ordered by time (stable across tracks)
    uint64_t length_us = 0;     // time of the last event or end of track
    uint32_t length_ms() const { return uint32_t((length_us + 500) / 1000); }
};

enum class Error {
    None = 0,
    NotMidi,      // no "MThd" header
    BadHeader,    // header too short, a format other than 0/1, no tracks, zero division
    BadTrack,     // a track chunk that runs past the end of the file
    BadEvent,     // an event cut short or a data byte without a running status
    TooLong,      // a song longer than a day (nonsense times)
};
const char* error_name(Error e);

// Songs longer than this are refused as nonsense.
constexpr uint64_t kMaxLengthUs = 24ull * 3600 * 1000000;

Error parse(std::span<const uint8_t> file, Song& out);

// Bytes of data that follow a channel status (1 or 2).
inline int data_bytes(uint8_t status) {
    uint8_t hi = status & 0xF0;
    return (hi == 0xC0 || hi == 0xD0) ? 1 : 2;
}

}  // namespace tkf::mm::midi

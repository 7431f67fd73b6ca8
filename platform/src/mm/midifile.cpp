/*
 * Turns the bytes of a standard MIDI file, bare or wrapped in RIFF, into one list of events timed
 * in microseconds. The parser checks the header, then walks the track chunks and gathers events
 * and tempo changes from all of them, stamped with absolute ticks. Both lists are sorted by tick,
 * and a single forward pass over them converts ticks to time. The conversion has to come last
 * because a tempo change in one track governs the events of every track.
 */
#include "mm/midifile.h"

#include <algorithm>

#include "mm/riff.h"

namespace tkf::mm::midi {

// A value outside the listed cases gives "?", so the result is never null.
const char* error_name(Error e) {
    switch (e) {
    case Error::None: return "none";
    case Error::NotMidi: return "not-midi";
    case Error::BadHeader: return "bad-header";
    case Error::BadTrack: return "bad-track";
    case Error::BadEvent: return "bad-event";
    case Error::TooLong: return "too-long";
    }
    return "?";
}

namespace {

// Assembles the value byte by byte, so host byte order doesn't matter. The caller must have
// checked that four bytes are there.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

struct Pending {
    uint64_t tick;
    uint32_t order;  // track-major order, keeps simultaneous events stable
    uint8_t status, d1, d2;
};
struct Tempo {
    uint64_t tick;
    uint32_t order;
    uint32_t us_per_quarter;
};

// One track's bytes.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool done() const { return i_ >= n_; }
    bool byte(uint8_t& b) {
        if (i_ >= n_) return false;
        b = p_[i_++];
        return true;
    }
    bool peek(uint8_t& b) const {
        if (i_ >= n_) return false;
        b = p_[i_];
        return true;
    }
    // A variable-length quantity: at most four bytes.
    bool vlq(uint32_t& v) {
        v = 0;
        for (int k = 0; k < 4; ++k) {
            uint8_t b;
            if (!byte(b)) return false;
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool skip(uint32_t len) {
        // Compares with what is left instead of adding to i_, so a huge length can't overflow the
        // check.
        if (len > n_ - i_) return false;
        i_ += len;
        return true;
    }
    const uint8_t* here() const { return p_ + i_; }

private:
    const uint8_t* p_;
    size_t n_;
    size_t i_ = 0;
};

// Appends to lists shared by all tracks, and only ever raises end_tick, so it ends up as the
// longest track's end.
Error parse_track(const uint8_t* p, size_t n, uint32_t& order, std::vector<Pending>& events,
                  std::vector<Tempo>& tempos, uint64_t& end_tick) {
    Reader r(p, n);
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!r.done()) {
        uint32_t delta;
        if (!r.vlq(delta)) return Error::BadEvent;
        tick += delta;
        uint8_t b;
        // Only peeks, because under running status this byte is already the first data byte and
        // must stay for the read of d1.
        if (!r.peek(b)) return Error::BadEvent;
        uint8_t status;
        if (b & 0x80) {
            r.byte(status);
        } else {
            if (running == 0) return Error::BadEvent;
            status = running;
        }
        if (status == 0xFF) {
            uint8_t type;
            uint32_t len;
            if (!r.byte(type) || !r.vlq(len)) return Error::BadEvent;
            const uint8_t* data = r.here();
            if (!r.skip(len)) return Error::BadEvent;
            running = 0;
            // Bytes 07 A1 20 give 500000 microseconds per quarter. A zero tempo is dropped, so the
            // one before it stays in force.
            if (type == 0x51 && len >= 3) {
                uint32_t t = uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | data[2];
                if (t > 0) tempos.push_back({tick, order++, t});
            } else if (type == 0x2F) {
                end_tick = std::max(end_tick, tick);
                // Whatever follows the end marker within the chunk is ignored.
                return Error::None;
            }
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            uint32_t len;
            if (!r.vlq(len) || !r.skip(len)) return Error::BadEvent;
            running = 0;
            continue;
        }
        if (status >= 0xF0) return Error::BadEvent;  // no system messages in a file
        running = status;
        Pending e{tick, order++, status, 0, 0};
        if (!r.byte(e.d1)) return Error::BadEvent;
        // For messages with one data byte, d2 keeps its initial 0.
        if (data_bytes(status) == 2 && !r.byte(e.d2)) return Error::BadEvent;
        e.d1 &= 0x7F;
        e.d2 &= 0x7F;
        events.push_back(e);
        end_tick = std::max(end_tick, tick);
    }
    // A track without its end marker ends with its last event.
    end_tick = std::max(end_tick, tick);
    return Error::None;
}

}  // namespace

Error parse(std::span<const uint8_t> file, Song& out) {
    out = Song{};
    // A RIFF "RMID" form holds the file in its "data" chunk.
    if (file.size() >= 12 && riff::rd32(file.data()) == riff::kRiff) {
        riff::Chunk form, data;
        uint64_t pos = 0, dpos = 0;
        if (!riff::find_chunk(file, 0, file.size(), riff::Find::Riff, 0,
                              riff::fourcc('R', 'M', 'I', 'D'), form, pos) ||
            !riff::find_chunk(file, pos, form.end(), riff::Find::Chunk,
                              riff::fourcc('d', 'a', 't', 'a'), 0, data, dpos))
            return Error::NotMidi;
        // From here on, offsets and sizes refer to the embedded file, so both forms share the code
        // below.
        file = file.subspan(data.data_offset, data.size);
    }
    if (file.size() < 8 || be32(file.data()) != 0x4D546864)  // "MThd"
        return Error::NotMidi;
    uint32_t hlen = be32(file.data() + 4);
    if (hlen < 6 || hlen > file.size() - 8) return Error::BadHeader;
    const uint8_t* h = file.data() + 8;
    int format = be16(h);
    int ntracks = be16(h + 2);
    uint16_t division = be16(h + 4);
    if (format > 1 || ntracks == 0 || division == 0) return Error::BadHeader;
    double us_per_tick_smpte = 0;
    if (division & 0x8000) {
        // The high byte is a negative frame rate: 0xE728 gives 25 frames of 40 ticks, so 1000
        // microseconds per tick.
        int fps = -int8_t(division >> 8);
        int tpf = division & 0xFF;
        if (fps <= 0 || tpf == 0) return Error::BadHeader;
        us_per_tick_smpte = 1e6 / (double(fps) * tpf);
    }

    std::vector<Pending> events;
    std::vector<Tempo> tempos;
    uint64_t end_tick = 0;
    uint32_t order = 0;
    int found = 0;
    size_t pos = 8 + size_t(hlen);
    // pos never exceeds the file size, since hlen and each len are checked before being added, so
    // the subtraction can't wrap. Chunks of other kinds are skipped without counting, and fewer
    // tracks than announced are accepted as long as there is one.
    while (found < ntracks && file.size() - pos >= 8) {
        uint32_t id = be32(file.data() + pos);
        uint32_t len = be32(file.data() + pos + 4);
        pos += 8;
        if (len > file.size() - pos) return Error::BadTrack;
        if (id == 0x4D54726B) {  // "MTrk"
            Error e = parse_track(file.data() + pos, len, order, events, tempos, end_tick);
            if (e != Error::None) return e;
            ++found;
        }
        pos += len;
    }
    if (found == 0) return Error::BadTrack;

    // Stability matters: events on the same tick stay in track order, and in file order within a
    // track.
    std::stable_sort(events.begin(), events.end(),
                     [](const Pending& a, const Pending& b) { return a.tick < b.tick; });
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });

    // Ticks to microseconds through the tempo map.
    size_t ti = 0;
    double seg_us = 0;
    uint64_t seg_tick = 0;
    // Without a tempo event, 500000 microseconds per quarter applies, which is 120 beats per
    // minute.
    double us_per_tick = us_per_tick_smpte ? us_per_tick_smpte : 500000.0 / division;
    // Keeps its place in the tempo map between calls, so ticks must never decrease. With division
    // 480 and a change to 250000 at tick 960, tick 1440 gives 1000000 + 480 * 520.83, about
    // 1250000. Frame-based files skip the map and use one fixed tick length.
    auto time_of = [&](uint64_t tick) {
        if (!us_per_tick_smpte) {
            while (ti < tempos.size() && tempos[ti].tick <= tick) {
                seg_us += double(tempos[ti].tick - seg_tick) * us_per_tick;
                seg_tick = tempos[ti].tick;
                us_per_tick = double(tempos[ti].us_per_quarter) / division;
                ++ti;
            }
        }
        return seg_us + double(tick - seg_tick) * us_per_tick;
    };
    out.events.reserve(events.size());
    for (const Pending& p : events) {
        double us = time_of(p.tick);
        // Checked before the conversion to an integer. Events already stored remain in out, so
        // callers must go by the returned error.
        if (us > double(kMaxLengthUs)) return Error::TooLong;
        out.events.push_back({uint64_t(us), p.status, p.d1, p.d2});
    }
    // end_tick is at least as late as any event, which keeps the calls in order; it also counts
    // silence before an end marker.
    double end_us = time_of(end_tick);
    if (end_us > double(kMaxLengthUs)) return Error::TooLong;
    out.length_us = uint64_t(end_us);
    out.format = format;
    out.tracks = found;
    return Error::None;
}

}  // namespace tkf::mm::midi

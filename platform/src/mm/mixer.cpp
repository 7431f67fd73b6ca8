/*
 * Sums voices and streams into blocks of 16-bit stereo. A voice is a queue of PCM segments that
 * mix_voice resamples to kMixRate and drains; mix runs the voices, drops those whose queue has run
 * empty, then adds the output of the streams, applying the group gains on the way. Voices,
 * streams, gains and scratch buffers share one recursive mutex, which mix holds for the whole
 * block, so a change from another thread lands between blocks.
 */
#include "mm/mixer.h"

#include <algorithm>
#include <cstring>

namespace tkf::mm {

// Both depths end up as signed 16-bit. 8-bit samples are centred on 128, so 128 becomes 0, 0
// becomes -32768 and 255 becomes 32512. An odd last byte of 16-bit data is dropped.
std::shared_ptr<Pcm> Pcm::from_bytes(const uint8_t* data, size_t bytes, uint32_t rate,
                                     int channels, int bits) {
    auto p = std::make_shared<Pcm>();
    p->rate = rate;
    p->channels = channels;
    if (bits == 8) {
        p->samples.resize(bytes);
        for (size_t i = 0; i < bytes; ++i) p->samples[i] = int16_t((int(data[i]) - 128) << 8);
    } else {
        size_t n = bytes / 2;
        p->samples.resize(n);
        for (size_t i = 0; i < n; ++i) p->samples[i] = int16_t(data[2 * i] | data[2 * i + 1] << 8);
    }
    // Whole frames only.
    p->samples.resize(p->samples.size() - p->samples.size() % size_t(std::max(channels, 1)));
    return p;
}

Mixer::Mixer() {
    for (auto& g : gain_) g[0] = g[1] = 1.0f;
}

Mixer::VoiceId Mixer::play(std::shared_ptr<const Pcm> pcm, size_t begin, size_t end,
                           uint32_t loops, Group group) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Voice v;
    v.id = next_id_++;
    // Skips 0 when the counter wraps, as an id must never be 0.
    if (next_id_ == 0) next_id_ = 1;
    v.group = group;
    // end is clamped first and begin then to end, so the segment stays inside the samples:
    // 100..500 asked of 300 frames becomes 100..300, and a begin past the end gives an empty
    // segment.
    end = std::min(end, pcm ? pcm->frames() : 0);
    begin = std::min(begin, end);
    v.queue.push_back({std::move(pcm), begin, end, loops});
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// Reaches a voice only while it exists: mix erases a voice once its queue runs dry, and an append
// after that is silently ignored.
void Mixer::append(VoiceId id, std::shared_ptr<const Pcm> pcm, size_t begin, size_t end,
                   uint32_t loops) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (auto& v : voices_) {
        if (v.id != id) continue;
        end = std::min(end, pcm ? pcm->frames() : 0);
        begin = std::min(begin, end);
        v.queue.push_back({std::move(pcm), begin, end, loops});
        return;
    }
}

void Mixer::stop(VoiceId id) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void Mixer::pause(VoiceId id, bool paused) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (auto& v : voices_)
        if (v.id == id) v.paused = paused;
}

bool Mixer::active(VoiceId id) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (auto& v : voices_)
        if (v.id == id) return !v.queue.empty();
    return false;
}

size_t Mixer::voice_count() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return voices_.size();
}

void Mixer::set_volume(Group g, uint32_t lr) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // 0xFFFF maps to exactly 1.0, so 0x8000FFFF gives full volume left and about half right.
    gain_[int(g)][0] = float(lr & 0xFFFF) / 65535.0f;
    gain_[int(g)][1] = float(lr >> 16) / 65535.0f;
}

int Mixer::add_stream(Group g, Stream s) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int id = next_stream_++;
    streams_.push_back({id, g, std::move(s)});
    return id;
}

// Waits for a mix running on another thread to finish, so after the return that thread no longer
// calls the stream's function.
void Mixer::remove_stream(int id) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    streams_.erase(std::remove_if(streams_.begin(), streams_.end(),
                                  [id](const StreamSlot& s) { return s.id == id; }),
                   streams_.end());
}

// The mutex is recursive, so fn may itself call the mixer's methods without a deadlock.
void Mixer::locked(const std::function<void()>& fn) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    fn();
}

// Adds up to `frames` frames to acc and expects mutex_ to be held. i runs on across segments, so
// the next one starts in the very frame after the last and leaves no gap.
void Mixer::mix_voice(Voice& v, float* acc, int frames, float gl, float gr) {
    constexpr float k = 1.0f / 32768.0f;
    constexpr float kFrac = 1.0f / 4294967296.0f;
    int i = 0;
    while (i < frames && !v.queue.empty()) {
        Segment& s = v.queue.front();
        const Pcm& p = *s.pcm;
        size_t len = s.end - s.begin;
        if (len == 0 || p.rate == 0) {
            v.queue.pop_front();
            v.pos = 0;
            continue;
        }
        // Source frames per output frame in 32.32 fixed point: a rate of 22050 gives 0.5, so each
        // source frame is followed by a value halfway to the next.
        const uint64_t step = (uint64_t(p.rate) << 32) / kMixRate;
        const uint64_t limit = uint64_t(len) << 32;
        const int16_t* base = p.samples.data() + s.begin * size_t(p.channels);
        if (p.channels == 1) {
            for (; i < frames && v.pos < limit; ++i) {
                size_t idx = size_t(v.pos >> 32);
                float f = float(v.pos & 0xFFFFFFFFu) * kFrac;
                float a = base[idx];
                // The last frame has no successor inside the segment and is held, so nothing past
                // the segment's end is read.
                float b = idx + 1 < len ? base[idx + 1] : a;
                float x = (a + (b - a) * f) * k;
                acc[2 * i] += x * gl;
                acc[2 * i + 1] += x * gr;
                v.pos += step;
            }
        } else {
            for (; i < frames && v.pos < limit; ++i) {
                size_t idx = size_t(v.pos >> 32);
                float f = float(v.pos & 0xFFFFFFFFu) * kFrac;
                const int16_t* a = base + 2 * idx;
                const int16_t* b = idx + 1 < len ? a + 2 : a;
                acc[2 * i] += (a[0] + (b[0] - a[0]) * f) * k * gl;
                acc[2 * i + 1] += (a[1] + (b[1] - a[1]) * f) * k * gr;
                v.pos += step;
            }
        }
        if (v.pos >= limit) {
            // The overshoot carries into the next pass to keep the loop's pitch steady: 4 frames
            // at step 1.5 reach 4.5, and the next pass starts at 0.5. With loops at 0 neither
            // branch below runs and the segment repeats.
            v.pos -= limit;
            if (s.loops == 1) {
                v.queue.pop_front();
                v.pos = 0;
            } else if (s.loops > 1) {
                --s.loops;
            }
        }
    }
}

void Mixer::mix(int16_t* out, int frames) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    acc_.assign(size_t(frames) * 2, 0.0f);
    for (auto& v : voices_) {
        // A skipped voice keeps its position and its queue, so it resumes where it was and
        // survives the erase below.
        if (v.paused) continue;
        const float* g = gain_[int(v.group)];
        mix_voice(v, acc_.data(), frames, g[0], g[1]);
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.queue.empty(); }),
                  voices_.end());
    for (auto& s : streams_) {
        // Cleared for each stream, because a stream expects a zeroed buffer and must not see the
        // output of the one before.
        tmp_.assign(size_t(frames) * 2, 0.0f);
        s.fn(tmp_.data(), frames);
        const float* g = gain_[int(s.group)];
        for (int i = 0; i < frames; ++i) {
            acc_[2 * i] += tmp_[2 * i] * g[0];
            acc_[2 * i + 1] += tmp_[2 * i + 1] * g[1];
        }
    }
    for (int i = 0; i < 2 * frames; ++i) {
        float x = acc_[i] * 32767.0f;
        // Several loud sources can add up beyond full scale; clamping clips them, where a bare
        // conversion could not represent the value.
        out[i] = int16_t(std::clamp(x, -32768.0f, 32767.0f));
    }
}

}  // namespace tkf::mm

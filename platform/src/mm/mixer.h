// The process's mixer: every playing wave, the MIDI synthesiser and video
// sound are summed into one 16-bit stereo stream for the audio device. The
// audio thread only calls mix(); everything else is called from the main
// thread. Timing (ends, loops, notifications) is not decided here but by the
// clock model of each device, so the mixer never posts anything.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tkf::mm {

constexpr int kMixRate = 44100;

// 16-bit samples, interleaved, 1 or 2 channels.
struct Pcm {
    uint32_t rate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    // From raw PCM bytes (8-bit unsigned or 16-bit signed little endian).
    static std::shared_ptr<Pcm> from_bytes(const uint8_t* data, size_t bytes, uint32_t rate,
                                           int channels, int bits);
};

enum class Group { Wave = 0, Midi = 1, Video = 2 };

class Mixer {
public:
    using VoiceId = uint32_t;
    // Renders `frames` stereo frames of float samples (-1..1) into `out`
    // (already zeroed); called under the mixer's lock.
    using Stream = std::function<void(float* out, int frames)>;

    Mixer();
    // Starts a voice playing frames [begin, end) of `pcm`, `loops` times
    // (0: until stopped). Returns its id (never 0).
    VoiceId play(std::shared_ptr<const Pcm> pcm, size_t begin, size_t end, uint32_t loops,
                 Group group = Group::Wave);
    // Appends a segment to a voice's queue (a wave device's next buffer).
    void append(VoiceId v, std::shared_ptr<const Pcm> pcm, size_t begin, size_t end, uint32_t loops);
    void stop(VoiceId v);
    void pause(VoiceId v, bool paused);
    bool active(VoiceId v) const;
    size_t voice_count() const;

    // Volume of a group: low word left, high word right (0..0xFFFF).
    void set_volume(Group g, uint32_t left_right);

    int add_stream(Group g, Stream s);
    void remove_stream(int id);
    // Runs `fn` under the mixer's lock (to change what a stream renders).
    void locked(const std::function<void()>& fn);

    // Mixes `frames` stereo frames at kMixRate into `out` (2 * frames values).
    void mix(int16_t* out, int frames);

private:
    struct Segment {
        std::shared_ptr<const Pcm> pcm;
        size_t begin = 0, end = 0;
        uint32_t loops = 1;  // 0: forever
    };
    struct Voice {
        VoiceId id = 0;
        Group group = Group::Wave;
        std::deque<Segment> queue;
        uint64_t pos = 0;  // 32.32 fixed point frames from the segment's begin
        bool paused = false;
    };
    struct StreamSlot {
        int id;
        Group group;
        Stream fn;
    };
    void mix_voice(Voice& v, float* acc, int frames, float gl, float gr);

    mutable std::recursive_mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<StreamSlot> streams_;
    float gain_[3][2];
    VoiceId next_id_ = 1;
    int next_stream_ = 1;
    std::vector<float> acc_, tmp_;
};

// The process's mixer and its audio device. The device is opened on first
// use with the SDL back end (never headless); `audio_active()` answers
// whether sound really goes out (voices are only added then).
Mixer& mixer();
bool audio_active();

}  // namespace tkf::mm

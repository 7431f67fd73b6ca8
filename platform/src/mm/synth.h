// The General MIDI synthesiser (FluidSynth with a sound font) and a player
// that feeds it a parsed song with sample-exact event times.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mm/midifile.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace tkf::mm {

// The sound font: TKF_SOUNDFONT, then the usual system paths. Empty when
// there is none.
std::string find_soundfont();

class Synth {
public:
    // nullptr when the sound font cannot be loaded.
    static std::unique_ptr<Synth> create(const std::string& soundfont, int rate);
    ~Synth();
    void send(uint8_t status, uint8_t d1, uint8_t d2);
    // Silences every note and resets controllers and programs.
    void reset();
    void notes_off();
    // Writes `frames` interleaved stereo float frames.
    void render(float* stereo, int frames);

private:
    Synth() = default;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
};

// Plays a range of a song. Not thread-safe by itself: the mixer's lock
// guards it when the audio thread renders.
class SongPlayer {
public:
    explicit SongPlayer(int rate) : rate_(rate) {}
    // Starts at `from_us` (controllers and programs before it are chased)
    // and stops at `to_us`.
    void start(Synth& synth, std::shared_ptr<const midi::Song> song, uint64_t from_us, uint64_t to_us);
    void stop(Synth& synth);
    bool playing() const { return song_ != nullptr; }
    const void* song_id() const { return song_.get(); }
    // Renders `frames` frames; the synth keeps sounding release tails after
    // the end.
    void render(Synth& synth, float* stereo, int frames);

private:
    int rate_;
    std::shared_ptr<const midi::Song> song_;
    size_t next_ = 0;
    uint64_t pos_ = 0;   // samples from the song's start
    uint64_t end_ = 0;   // samples
    uint64_t sample_of(uint64_t us) const { return us * uint64_t(rate_) / 1000000; }
};

}  // namespace tkf::mm

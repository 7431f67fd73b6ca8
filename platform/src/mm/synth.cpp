/*
 * Plays MIDI events through FluidSynth and renders them as interleaved float stereo. Synth wraps
 * one FluidSynth instance and turns raw channel messages into its calls; SongPlayer walks a parsed
 * song and feeds it to a Synth passed in on each call. start must come before a song can sound;
 * render then advances the position, sends the events that fall due and stops the song by itself
 * at its end. The player's times are counted in samples, converted from microseconds by sample_of.
 */
#include "mm/synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace tkf::mm {

namespace {
bool file_exists(const std::string& p) {
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

// A TKF_SOUNDFONT that names no regular file is passed over and the system paths are tried. The
// empty string means none was found, and create answers it with null.
std::string find_soundfont() {
    const char* env = std::getenv("TKF_SOUNDFONT");
    if (env && *env && file_exists(env)) return env;
    for (const char* p : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
        if (file_exists(p)) return p;
    return "";
}

std::unique_ptr<Synth> Synth::create(const std::string& soundfont, int rate) {
    // The static initialiser runs once per process; null log functions silence the library at
    // every level.
    static bool quiet = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        return true;
    }();
    (void)quiet;
    if (soundfont.empty()) return nullptr;
    std::unique_ptr<Synth> s(new Synth);
    s->settings_ = new_fluid_settings();
    if (!s->settings_) return nullptr;
    fluid_settings_setnum(s->settings_, "synth.sample-rate", rate);
    fluid_settings_setnum(s->settings_, "synth.gain", 1.0);
    fluid_settings_setint(s->settings_, "synth.cpu-cores", 1);
    s->synth_ = new_fluid_synth(s->settings_);
    if (!s->synth_) return nullptr;
    // An early return here needs no cleanup, as the unique_ptr runs the destructor, which frees
    // what was made so far.
    if (fluid_synth_sfload(s->synth_, soundfont.c_str(), 1) == FLUID_FAILED) return nullptr;
    return s;
}

Synth::~Synth() {
    // The synth goes first because it still uses the settings it was made from.
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

void Synth::send(uint8_t status, uint8_t d1, uint8_t d2) {
    int ch = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, ch, d1); break;
    case 0x90:
        // By MIDI convention a note-on with velocity 0 is a note-off.
        if (d2 == 0)
            fluid_synth_noteoff(synth_, ch, d1);
        else
            fluid_synth_noteon(synth_, ch, d1, d2);
        break;
    case 0xA0: fluid_synth_key_pressure(synth_, ch, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth_, ch, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth_, ch, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, ch, d1); break;
    // Two 7-bit halves, low one first: 0x00 and 0x40 give 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth_, ch, d1 | d2 << 7); break;
    default: break;
    }
}

void Synth::reset() { fluid_synth_system_reset(synth_); }

// Releases the notes, which may still fade out, so later renders are not silent at once.
void Synth::notes_off() {
    for (int ch = 0; ch < 16; ++ch) fluid_synth_all_notes_off(synth_, ch);
}

void Synth::render(float* stereo, int frames) {
    // Left starts at offset 0 and right at 1, both stepping by 2, which interleaves them. The
    // buffer is overwritten, not added to.
    fluid_synth_write_float(synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

// song must not be null. Notes from before from_us are not replayed, so one held across the start
// point stays unheard; events exactly at from_us are left for render.
void SongPlayer::start(Synth& synth, std::shared_ptr<const midi::Song> song, uint64_t from_us,
                       uint64_t to_us) {
    synth.reset();
    song_ = std::move(song);
    next_ = 0;
    // Chase the state (programs, controllers, bends) up to the start point.
    const auto& ev = song_->events;
    while (next_ < ev.size() && ev[next_].us < from_us) {
        uint8_t hi = ev[next_].status & 0xF0;
        if (hi == 0xB0 || hi == 0xC0 || hi == 0xE0) synth.send(ev[next_].status, ev[next_].d1, ev[next_].d2);
        ++next_;
    }
    pos_ = sample_of(from_us);
    // A to_us beyond the song is cut to its length. If the end is not after the start, the first
    // render stops the song.
    end_ = sample_of(std::min(to_us, song_->length_us));
}

void SongPlayer::stop(Synth& synth) {
    if (song_) synth.notes_off();
    song_.reset();
}

// Splits the block at event times so each event takes effect on its own sample: with the next
// event 100 samples ahead, a block of 512 renders 100, sends the event, then goes on.
void SongPlayer::render(Synth& synth, float* stereo, int frames) {
    int done = 0;
    while (done < frames) {
        int chunk = frames - done;
        if (song_) {
            const auto& ev = song_->events;
            while (next_ < ev.size() && sample_of(ev[next_].us) <= pos_ && pos_ < end_) {
                synth.send(ev[next_].status, ev[next_].d1, ev[next_].d2);
                ++next_;
            }
            if (pos_ >= end_) {
                // Events at or after the end are not sent; stop releases what still sounds. chunk
                // keeps the rest of the block, so the synth goes on rendering the fading notes.
                stop(synth);
            } else {
                uint64_t until = end_;
                if (next_ < ev.size()) until = std::min(until, sample_of(ev[next_].us));
                // At least one frame is rendered per pass, so the loop always advances.
                chunk = int(std::min<uint64_t>(uint64_t(chunk), std::max<uint64_t>(until - pos_, 1)));
            }
        }
        synth.render(stereo + 2 * done, chunk);
        done += chunk;
        if (song_) pos_ += uint64_t(chunk);
    }
}

}  // namespace tkf::mm

// Small synthesiser for the sound effects, narrations and tunes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dg.h"

namespace dg::synth {

using Wave = std::vector<float>;

// The rate of the games' effects and voices.
constexpr int kRate = 22050;
// A wave as a 16-bit RIFF file.
Bytes w16(const Wave& w, int rate = kRate);

// Adds src into dst at sample offset `at` (dst grows as needed).
void mix(Wave& dst, const Wave& src, size_t at, float gain = 1.0f);
Wave silence(int rate, double secs);
// A tone with optional glide from f0 to f1, attack/decay envelope.
Wave tone(int rate, double secs, double f0, double f1, float amp, double attack = 0.005, double release = 0.05,
          int harmonics = 3);
// A bell: inharmonic partials with exponential decay.
Wave bell(int rate, double secs, double f, float amp);
// Filtered noise burst (lowpass smoothing 0..1), exponential decay.
Wave noise(int rate, double secs, float amp, double smooth, double decay, uint64_t seed);
// A buzzer: square wave.
Wave buzz(int rate, double secs, double f, float amp);
// Speech-like babble: voiced syllables with moving formants, seeded.
Wave babble(int rate, double secs, double pitch, uint64_t seed, float amp = 0.6f);
// A short melody of notes (MIDI keys, 0 = rest), each `beat` seconds.
Wave melody(int rate, const std::vector<int>& keys, double beat, float amp, bool bells = false);
void normalise(Wave& w, float peak);

// A voice of the games: babble at kRate and the voices' loudness.
Wave speech(double secs, double pitch, uint64_t seed);
// `hits` strikes at random places in secs (each starting at least `tail`
// seconds before the end): for each, the place is drawn from the seed's
// Rng, then strike(w, at, rng) mixes it in; the whole is normalised to 0.8.
Wave strikes(double secs, int hits, double tail, uint64_t seed,
             const std::function<void(Wave& w, size_t at, Rng& r)>& strike);

// A tune as a MIDI song: a seeded original melody over a chord loop,
// at least `min_secs` long.
MidiSong compose(const std::string& seed, double min_secs, int bpm, int lead_program, int bass_program);

}  // namespace dg::synth

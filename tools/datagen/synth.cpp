// The synthesiser: every sound of the tree is computed here from seeds.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace dg::synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Key 69 is 440 Hz and each 12 keys double the frequency, so key 57 gives 220 Hz.
double key_hz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }
}  // namespace

void mix(Wave& dst, const Wave& src, size_t at, float gain) {
    // Samples added by growth start at zero, so src can begin past the end of dst and leaves
    // silence between. Overlaps are summed without clipping; callers that need a bounded peak run
    // normalise afterwards.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

Wave silence(int rate, double secs) { return Wave(size_t(rate * secs), 0.0f); }

Wave tone(int rate, double secs, double f0, double f1, float amp, double attack, double release, int harmonics) {
    size_t n = size_t(rate * secs);
    Wave w(n);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double f = f0 + (f1 - f0) * (t / secs);
        // The phase is accumulated sample by sample so that a glide stays continuous; computing it
        // as f times t with a changing f would sweep past f1.
        ph += 2 * kPi * f / rate;
        double v = 0, norm = 0;
        for (int h = 1; h <= harmonics; ++h) {
            v += std::sin(ph * h) / h;
            // Dividing by the sum of the harmonic weights (1 + 1/2 + 1/3 for three) keeps the wave
            // within amp. It needs harmonics of at least 1, or the division is 0/0.
            norm += 1.0 / h;
        }
        // The lowest of full level, rising ramp and falling ramp wins, so a note shorter than
        // attack plus release never reaches full level. The 1e-4 floor allows a zero attack or
        // release.
        double env = std::min({1.0, t / std::max(attack, 1e-4), (secs - t) / std::max(release, 1e-4)});
        w[i] = float(v / norm * env * amp);
    }
    return w;
}

Wave bell(int rate, double secs, double f, float amp) {
    size_t n = size_t(rate * secs);
    Wave w(n);
    const double ratios[4] = {1.0, 2.76, 5.4, 8.93};
    const double gains[4] = {1.0, 0.5, 0.25, 0.12};
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate, v = 0;
        // Decay is relative to secs: at the end the lowest partial has fallen to e^-3, about 5%,
        // and the highest to e^-9, so high partials fade first.
        for (int k = 0; k < 4; ++k) v += gains[k] * std::sin(2 * kPi * f * ratios[k] * t) * std::exp(-t * (3 + 2 * k) / secs);
        double att = std::min(1.0, t / 0.002);
        // 1.87 is the sum of the four gains, which bounds the peak by amp.
        w[i] = float(v / 1.87 * amp * att);
    }
    return w;
}

Wave noise(int rate, double secs, float amp, double smooth, double decay, uint64_t seed) {
    Rng rng(seed);
    size_t n = size_t(rate * secs);
    Wave w(n);
    double y = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double x = rng.unit() * 2 - 1;
        // A one-pole lowpass: smooth 0 passes the raw noise, and values near 1 follow it slowly
        // and lose level, which the factor of 3 below partly restores.
        y = y * smooth + x * (1 - smooth);
        w[i] = float(y * amp * std::exp(-t * decay) * std::min(1.0, t / 0.001) * (smooth > 0.5 ? 3.0 : 1.0));
    }
    return w;
}

Wave buzz(int rate, double secs, double f, float amp) {
    size_t n = size_t(rate * secs);
    Wave w(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double s = std::fmod(t * f, 1.0) < 0.5 ? 1 : -1;
        double env = std::min({1.0, t / 0.01, (secs - t) / 0.03});
        w[i] = float(s * amp * 0.6 * env);
    }
    return w;
}

Wave babble(int rate, double secs, double pitch, uint64_t seed, float amp) {
    // Voiced pulses through two resonators whose frequencies jump per
    // syllable: it sounds like someone talking, with no words in it.
    Rng rng(seed);
    const double vowels[5][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};
    size_t n = size_t(rate * secs);
    Wave w(n, 0.0f);
    size_t i = 0;
    while (i < n) {
        double syl = 0.12 + rng.unit() * 0.14;
        // A pause keeps the zeros w was filled with. Vowel and pitch are still drawn for it, so
        // every syllable takes the same draws from rng.
        bool pause = rng.range(0, 9) == 0;
        size_t len = std::min(n - i, size_t(syl * rate));
        const double* v = vowels[rng.range(0, 4)];
        double p0 = pitch * (0.9 + rng.unit() * 0.25);
        double y1a = 0, y2a = 0, y1b = 0, y2b = 0, ph = 0;
        auto coef = [&](double f, double bw, double& a1, double& a2) {
            // The pole radius r stays below 1, so the ringing dies out, faster for a wider
            // bandwidth: 90 Hz at rate 22050 gives about 0.987.
            double r = std::exp(-kPi * bw / rate);
            a1 = 2 * r * std::cos(2 * kPi * f / rate);
            a2 = -r * r;
        };
        double a1, a2, b1, b2;
        coef(v[0], 90, a1, a2);
        coef(v[1], 120, b1, b2);
        for (size_t k = 0; k < len && !pause; ++k) {
            double t = double(k) / rate;
            double f = p0 * (1.0 - 0.15 * t / syl);
            // ph counts pitch periods; each time it reaches 1 a single unit pulse excites both
            // resonators.
            ph += f / rate;
            double src = 0;
            if (ph >= 1) {
                ph -= 1;
                src = 1;
            }
            double ya = src + a1 * y1a + a2 * y2a;
            // The older output must be saved before the newer one is overwritten.
            y2a = y1a, y1a = ya;
            double yb = src + b1 * y1b + b2 * y2b;
            y2b = y1b, y1b = yb;
            double env = std::sin(kPi * t / syl);
            w[i + k] = float((ya * 0.05 + yb * 0.03) * env * amp);
        }
        i += len;
        // Voiced syllables are followed by a 30 ms gap; the min keeps i from passing n.
        if (!pause && i < n) i += std::min(n - i, size_t(0.03 * rate));
    }
    // This sets the final loudness, so above only the 0.05 to 0.03 balance of the resonators
    // matters.
    normalise(w, amp);
    return w;
}

Wave melody(int rate, const std::vector<int>& keys, double beat, float amp, bool bells) {
    Wave w;
    for (size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] <= 0) continue;
        Wave n = bells ? bell(rate, beat * 2, key_hz(keys[k]), amp) : tone(rate, beat * 0.95, key_hz(keys[k]), key_hz(keys[k]), amp, 0.01, 0.06, 4);
        // The start comes from the index, so a skipped rest still takes its beat, though trailing
        // rests do not lengthen the wave. Bells last two beats and ring into the next note.
        mix(w, n, size_t(k * beat * rate));
    }
    return w;
}

void normalise(Wave& w, float peak) {
    float m = 0;
    for (float v : w) m = std::max(m, std::fabs(v));
    // An empty or silent wave is left as it is, which avoids dividing by zero.
    if (m <= 0) return;
    for (float& v : w) v = v / m * peak;
}

MidiSong compose(const std::string& seed, double min_secs, int bpm, int lead_program, int bass_program) {
    Rng rng(seed);
    MidiSong s;
    s.us_per_quarter = 60000000 / bpm;
    s.programs = {{0, lead_program}, {1, bass_program}, {2, 48}};
    const int q = s.ticks_per_quarter;
    // A chord loop in a major or minor key; four bars per phrase.
    bool minor = rng.range(0, 1) == 1;
    int tonic = 57 + rng.range(0, 7);
    const int major_loop[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}};
    const int minor_loop[4][3] = {{0, 3, 7}, {5, 8, 12}, {7, 10, 14}, {3, 7, 10}};
    const int major_scale[7] = {0, 2, 4, 5, 7, 9, 11};
    const int minor_scale[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = minor ? minor_scale : major_scale;
    // Two themes, A and B, each four bars of eighth and quarter notes.
    auto make_theme = [&](int seedoff) {
        // Each theme takes one draw from the song's rng, so the order A then B is part of what a
        // seed produces.
        Rng r(rng.next() + uint64_t(seedoff));
        std::vector<std::pair<int, int>> notes;  // scale degree, length in eighths
        int deg = r.range(0, 4), used = 0;
        while (used < 32) {
            int len = r.range(0, 3) == 0 ? 4 : r.range(0, 1) ? 2 : 1;
            // The last note is cut so that a theme fills exactly 32 eighths, four bars: with 31
            // used, a 4 becomes 1.
            if (used + len > 32) len = 32 - used;
            notes.push_back({deg, len});
            used += len;
            deg = std::clamp(deg + r.range(-2, 2), -2, 9);
        }
        return notes;
    };
    auto A = make_theme(1), B = make_theme(2);
    const double bar_secs = 4.0 * 60.0 / bpm;
    int bars = int(std::ceil(min_secs / bar_secs)) + 1;
    // Rounds up to whole four-bar phrases: at 120 bpm a bar lasts 2 s, so 31 s needs 16 + 1 = 17
    // bars and becomes 20.
    bars = (bars + 3) / 4 * 4;
    for (int bar = 0; bar < bars; ++bar) {
        int t0 = bar * 4 * q;
        const int* chord = minor ? minor_loop[bar % 4] : major_loop[bar % 4];
        // Bass on beats 1 and 3, a pad chord for the bar.
        s.notes.push_back({t0, 2 * q - 10, 1, tonic - 24 + chord[0], 90});
        // Odd bars move to the chord's fifth here, even bars repeat the root. The 10 ticks taken
        // off the length separate the notes.
        s.notes.push_back({t0 + 2 * q, 2 * q - 10, 1, tonic - 24 + chord[bar % 2 ? 2 : 0], 80});
        for (int k = 0; k < 3; ++k) s.notes.push_back({t0, 4 * q - 20, 2, tonic - 12 + chord[k], 45});
    }
    for (int phrase = 0; phrase * 4 < bars; ++phrase) {
        // Phrases run A, A, B and repeat.
        const auto& th = (phrase % 3 == 2) ? B : A;
        int t = phrase * 16 * q;
        for (auto [deg, len] : th) {
            int oct = deg < 0 ? -12 : deg >= 7 ? 12 : 0;
            // Wraps a degree into the scale, also when negative: -1 becomes 6 an octave down, 8
            // becomes 1 an octave up.
            int d = ((deg % 7) + 7) % 7;
            int key = tonic + oct + scale[d] + (phrase % 2 ? 0 : 0);
            s.notes.push_back({t, len * q / 2 - 15, 0, key, 100});
            // t advances by the full length, not the shortened one sounded, so the melody stays
            // aligned with the bars.
            t += len * q / 2;
        }
    }
    s.end_ticks = bars * 4 * q;
    return s;
}

Bytes w16(const Wave& w, int rate) { return wav(w, rate, 16); }

Wave speech(double secs, double pitch, uint64_t seed) { return babble(kRate, secs, pitch, seed, 0.7f); }

Wave strikes(double secs, int hits, double tail, uint64_t seed,
             const std::function<void(Wave& w, size_t at, Rng& r)>& strike) {
    Rng r(seed);
    Wave w = silence(kRate, secs);
    for (int i = 0; i < hits; ++i) {
        // tail must not exceed secs, or the offset turns negative before the cast. A strike longer
        // than tail may lengthen w through mix.
        size_t at = size_t(r.unit() * (secs - tail) * kRate);
        strike(w, at, r);
    }
    normalise(w, 0.8f);
    return w;
}

}  // namespace dg::synth

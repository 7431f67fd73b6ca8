// Small media files made on the fly for the multimedia tests and benchmark:
// PCM waves, a standard MIDI file with a tempo change and an uncompressed
// AVI of solid-coloured frames.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace mmfix {

// Builds complete media files in memory as byte vectors, field by field. The put helpers append
// little-endian values for the RIFF formats, while the MIDI side uses big-endian sizes and
// variable-length times. A RIFF or LIST size not yet known is written as 0 and its position kept;
// the real value is patched in once the contents are appended, so nothing may be inserted ahead of
// a remembered position. The finished vector goes straight to a parser or through write_file to
// disk.
inline void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
inline void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
// s must supply four characters, so shorter codes carry trailing spaces, as in "fmt " and "AVI ".
inline void put4cc(std::vector<uint8_t>& v, const char* s) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(s[i]));
}
// The four bytes from at must already exist; builders reserve them with put32(v, 0) and come back
// here.
inline void set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

// A PCM wave of `ms` milliseconds: a sine of `freq` Hz at `amp` (0..1).
inline std::vector<uint8_t> wave(uint32_t ms, uint32_t rate = 22050, int channels = 1, int bits = 8,
                                 double freq = 440, double amp = 0.5, uint16_t tag = 1) {
    // The product needs 64 bits: at 44100 Hz it passes 32 bits after about 97 s. The division
    // rounds down, so 250 ms at 22050 Hz gives 5512 frames.
    uint32_t frames = uint32_t(uint64_t(ms) * rate / 1000);
    int block = channels * bits / 8;
    std::vector<uint8_t> v;
    put4cc(v, "RIFF");
    put32(v, 0);
    put4cc(v, "WAVE");
    put4cc(v, "fmt ");
    put32(v, 16);
    // The tag only labels the file: the samples below are plain PCM whatever it says.
    put16(v, tag);
    put16(v, channels);
    put32(v, rate);
    put32(v, rate * block);
    put16(v, block);
    put16(v, bits);
    put4cc(v, "data");
    put32(v, frames * block);
    for (uint32_t i = 0; i < frames; ++i) {
        double s = amp * std::sin(2 * M_PI * freq * i / rate);
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned around 128, so an amp of 1 stays within 1..255; 16-bit
            // samples are signed around 0.
            if (bits == 8)
                v.push_back(uint8_t(128 + std::lround(s * 127)));
            else
                put16(v, uint16_t(int16_t(std::lround(s * 32767))));
        }
    }
    // The RIFF size leaves out its own 8-byte header: 5512 data bytes after 44 header bytes give
    // 5548.
    set32(v, 4, uint32_t(v.size() - 8));
    return v;
}

// Collects 7-bit groups from the lowest up, then writes them in reverse so the highest comes
// first. Every byte but the last has its top bit set: 480 becomes 0x83 0x60. The buffer holds four
// groups, so x must stay below 2^28; zero still gives one byte.
inline void vlq(std::vector<uint8_t>& v, uint32_t x) {
    uint8_t b[4];
    int n = 0;
    b[n++] = x & 0x7F;
    while (x >>= 7) b[n++] = uint8_t(0x80 | (x & 0x7F));
    while (n) v.push_back(b[--n]);
}

inline void be32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 3; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
}

// The body must be finished, because its length is written ahead of it. Its events are copied as
// they are, so tests can wrap malformed ones too.
inline void track(std::vector<uint8_t>& file, const std::vector<uint8_t>& body) {
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    be32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
}

// Two seconds: 960 ticks at 120 bpm (1 s), a tempo change to 60 bpm, then
// 480 ticks (1 s). Format 1: a tempo track and a note track.
inline std::vector<uint8_t> midi_2s() {
    std::vector<uint8_t> f = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0};  // 480 ppqn
    std::vector<uint8_t> t0;
    vlq(t0, 0);
    t0.insert(t0.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 500000 us per quarter
    vlq(t0, 960);
    t0.insert(t0.end(), {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40});  // 1000000 us per quarter
    vlq(t0, 480);
    t0.insert(t0.end(), {0xFF, 0x2F, 0x00});
    track(f, t0);
    std::vector<uint8_t> t1;
    vlq(t1, 0);
    t1.insert(t1.end(), {0xC0, 0x00});  // piano
    vlq(t1, 0);
    t1.insert(t1.end(), {0x90, 60, 100});
    vlq(t1, 0);
    t1.insert(t1.end(), {64, 100});  // running status: a second note
    // This track has no tempo events of its own. Its 960 and 480 ticks last one second each only
    // if the reader applies the tempo changes of the first track to it.
    vlq(t1, 960);
    t1.insert(t1.end(), {0x80, 60, 64});
    vlq(t1, 0);
    t1.insert(t1.end(), {0x80, 64, 64});
    vlq(t1, 0);
    t1.insert(t1.end(), {0x90, 67, 100});
    vlq(t1, 480);
    t1.insert(t1.end(), {0x80, 67, 64});
    vlq(t1, 0);
    t1.insert(t1.end(), {0xFF, 0x2F, 0x00});
    track(f, t1);
    return f;
}

struct Rgb {
    uint8_t r, g, b;
};

// An uncompressed 24-bit AVI: `frames` frames at `fps`, frame i filled with
// colour(i); with `audio_rate`, also an 8-bit mono PCM tone interleaved.
template <class ColourOf>
std::vector<uint8_t> avi(int w, int h, int frames, int fps, ColourOf colour, uint32_t audio_rate = 0) {
    // Whole samples for each video frame, rounded down: 11025 Hz at 10 fps gives 1102. fps must
    // not be 0.
    uint32_t per_frame = audio_rate / uint32_t(fps);
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16. Frame
    // chunks therefore have an even size and need no pad byte.
    uint32_t stride = uint32_t((w * 3 + 3) & ~3);
    uint32_t fsize = stride * uint32_t(h);
    std::vector<uint8_t> v;
    put4cc(v, "RIFF");
    put32(v, 0);
    put4cc(v, "AVI ");
    put4cc(v, "LIST");
    size_t hdrl = v.size();
    put32(v, 0);
    put4cc(v, "hdrl");
    put4cc(v, "avih");
    put32(v, 56);
    put32(v, 1000000 / fps);
    put32(v, fsize * fps);
    put32(v, 0);
    put32(v, 0x10);  // has index
    put32(v, frames);
    put32(v, 0);
    put32(v, audio_rate ? 2 : 1);
    put32(v, fsize);
    put32(v, w);
    put32(v, h);
    for (int i = 0; i < 4; ++i) put32(v, 0);
    put4cc(v, "LIST");
    size_t strl = v.size();
    put32(v, 0);
    put4cc(v, "strl");
    put4cc(v, "strh");
    put32(v, 56);
    put4cc(v, "vids");
    put4cc(v, "DIB ");
    put32(v, 0);
    put16(v, 0);
    put16(v, 0);
    put32(v, 0);
    put32(v, 1);    // scale
    put32(v, fps);  // rate
    put32(v, 0);
    put32(v, frames);
    put32(v, fsize);
    put32(v, 0xFFFFFFFF);
    put32(v, 0);
    put16(v, 0);
    put16(v, 0);
    put16(v, w);
    put16(v, h);
    put4cc(v, "strf");
    put32(v, 40);
    put32(v, 40);
    put32(v, w);
    put32(v, h);
    put16(v, 1);
    put16(v, 24);
    put32(v, 0);
    put32(v, fsize);
    put32(v, 0);
    put32(v, 0);
    put32(v, 0);
    put32(v, 0);
    // The size counts from just after its own field, hence the 4. It has to be set before the
    // audio LIST starts, or that would be counted inside the video stream.
    set32(v, strl, uint32_t(v.size() - strl - 4));
    if (audio_rate) {
        put4cc(v, "LIST");
        size_t astrl = v.size();
        put32(v, 0);
        put4cc(v, "strl");
        put4cc(v, "strh");
        put32(v, 56);
        put4cc(v, "auds");
        put32(v, 0);
        put32(v, 0);
        put16(v, 0);
        put16(v, 0);
        put32(v, 0);
        put32(v, 1);           // scale: the block size
        put32(v, audio_rate);  // rate: bytes per second
        put32(v, 0);
        put32(v, per_frame * uint32_t(frames));
        put32(v, per_frame);
        put32(v, 0xFFFFFFFF);
        put32(v, 1);  // sample size
        for (int i = 0; i < 4; ++i) put16(v, 0);
        put4cc(v, "strf");
        put32(v, 16);
        put16(v, 1);
        put16(v, 1);
        put32(v, audio_rate);
        put32(v, audio_rate);
        put16(v, 1);
        put16(v, 8);
        set32(v, astrl, uint32_t(v.size() - astrl - 4));
    }
    // Patched after both stream lists, since hdrl encloses them.
    set32(v, hdrl, uint32_t(v.size() - hdrl - 4));
    put4cc(v, "LIST");
    size_t movi = v.size();
    put32(v, 0);
    put4cc(v, "movi");
    std::vector<uint32_t> offsets, aoffsets;
    for (int i = 0; i < frames; ++i) {
        if (audio_rate) {
            // Index offsets count from the "movi" code, which sits just after the size field, so
            // the first chunk has offset 4.
            aoffsets.push_back(uint32_t(v.size() - (movi + 4)));
            put4cc(v, "01wb");
            put32(v, per_frame);
            for (uint32_t k = 0; k < per_frame; ++k) {
                // Time runs on from the start of the stream, not of the chunk, so the sine has no
                // jump between chunks.
                double t = double(uint32_t(i) * per_frame + k) / audio_rate;
                v.push_back(uint8_t(128 + std::lround(100 * std::sin(2 * M_PI * 440 * t))));
            }
            // RIFF chunks start on even offsets; the pad byte is not part of the size written
            // above.
            if (per_frame & 1) v.push_back(0);
        }
        offsets.push_back(uint32_t(v.size() - (movi + 4)));
        put4cc(v, "00db");
        put32(v, fsize);
        Rgb c = colour(i);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                v.push_back(c.b);
                v.push_back(c.g);
                v.push_back(c.r);
            }
            for (uint32_t p = uint32_t(w) * 3; p < stride; ++p) v.push_back(0);
        }
    }
    set32(v, movi, uint32_t(v.size() - movi - 4));
    put4cc(v, "idx1");
    put32(v, uint32_t(16 * frames * (audio_rate ? 2 : 1)));
    // Entries follow the order of the chunks in movi: the sound of a frame, then its picture.
    for (int i = 0; i < frames; ++i) {
        if (audio_rate) {
            put4cc(v, "01wb");
            put32(v, 0x10);
            put32(v, aoffsets[size_t(i)]);
            put32(v, per_frame);
        }
        put4cc(v, "00db");
        put32(v, 0x10);
        put32(v, offsets[size_t(i)]);
        put32(v, fsize);
    }
    set32(v, 4, uint32_t(v.size() - 8));
    return v;
}

inline bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and its own result
    // counts because buffered bytes may fail only at that point.
    return std::fclose(f) == 0 && ok;
}

}  // namespace mmfix

// File formats of the data tree: BMP, WAV, standard MIDI, AVI (RLE8 with an
// optional PCM track), cursors, SZDD and PNG. No format carries a time stamp.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dg.h"
#if __has_include("lz_encode.h")
#include "lz_encode.h"
// Defined only when the build can find the header; it makes szdd_compress call that compressor
// instead of the encoder written out below.
#define DG_HAVE_LZCOMP 1
#endif

namespace dg {

namespace {

void u8(Bytes& b, unsigned v) { b.push_back(uint8_t(v)); }
// The u helpers append low byte first and the be helpers high byte first, by shifts, so the output
// does not depend on the machine's own byte order.
void u16(Bytes& b, unsigned v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void u32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void be16(Bytes& b, unsigned v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
void be32(Bytes& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}
void fourcc(Bytes& b, const char* s) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(s[i]));
}
// Overwrites four bytes already in the buffer, for sizes known only once the contents are written;
// at + 3 must lie inside it.
void patch32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Does no bounds check of its own: callers compare the file size with the offsets they read first.
uint32_t rd32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t rd16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Entries go out as blue, green, red and a zero byte, the order BMP and AVI headers expect. The
// 256 entries make the 1024 bytes that bmp8 counts in its pixel offset.
void palette_quads(Bytes& b) {
    for (const Rgb& c : master_palette()) {
        u8(b, c.b);
        u8(b, c.g);
        u8(b, c.r);
        u8(b, 0);
    }
}

// The 40-byte BITMAPINFOHEADER shared by pictures, video frames and cursors. A positive height
// means the rows follow bottom-up, so callers must write them in that order.
void info_header(Bytes& b, int w, int h, int bits, uint32_t compression, uint32_t image_size, int colours) {
    u32(b, 40);
    u32(b, uint32_t(w));
    u32(b, uint32_t(h));
    u16(b, 1);
    u16(b, unsigned(bits));
    u32(b, compression);
    u32(b, image_size);
    u32(b, 0);
    u32(b, 0);
    u32(b, uint32_t(colours));
    u32(b, 0);
}

}  // namespace

// ---------------------------------------------------------------- BMP
Bytes bmp8(const Image& im) {
    // Rows are padded to a multiple of four bytes: a width of 5 gives (5 + 3) & ~3 = 8, so three
    // zero bytes follow each row.
    const uint32_t stride = (uint32_t(im.w) + 3) & ~3u;
    const uint32_t image = stride * uint32_t(im.h);
    const uint32_t off = 14 + 40 + 1024;
    Bytes b;
    b.reserve(off + image);
    b.push_back('B');
    b.push_back('M');
    u32(b, off + image);
    u32(b, 0);
    u32(b, off);
    info_header(b, im.w, im.h, 8, 0, image, 256);
    palette_quads(b);
    const auto& px = im.pixels();
    for (int y = im.h - 1; y >= 0; --y) {
        b.insert(b.end(), px.begin() + size_t(y) * im.w, px.begin() + size_t(y + 1) * im.w);
        for (uint32_t p = uint32_t(im.w); p < stride; ++p) b.push_back(0);
    }
    return b;
}

// Returns with ok false at the first check that fails. The palette may already be filled by then,
// so callers must test ok before using the rest.
DecodedBmp read_bmp8(const Bytes& f) {
    DecodedBmp d;
    // 54 bytes are the file header and the smallest info header, which covers each fixed field
    // read below.
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') return d;
    uint32_t off = rd32(f, 10), hsize = rd32(f, 14);
    // The sum is made in 64 bits so that a huge header size cannot wrap round and pass.
    if (hsize < 40 || 14 + uint64_t(hsize) > f.size()) return d;
    int32_t w = int32_t(rd32(f, 18)), h = int32_t(rd32(f, 22));
    // A negative height is legal and marks top-down rows. The limits on both sides also keep -h
    // and the pixel count within range.
    if (rd16(f, 28) != 8 || rd32(f, 30) != 0 || w <= 0 || h == 0 || w > 8192 || h > 8192 || h < -8192) return d;
    uint32_t used = rd32(f, 46);
    // Zero colours used means the full 256 in this format; larger counts are cut to what 8-bit
    // pixels can name.
    if (used == 0 || used > 256) used = 256;
    size_t pal_at = 14 + hsize;
    if (pal_at + used * 4 > f.size()) return d;
    for (uint32_t i = 0; i < used; ++i)
        d.palette.push_back(Rgb{f[pal_at + i * 4 + 2], f[pal_at + i * 4 + 1], f[pal_at + i * 4]});
    bool top_down = h < 0;
    int hh = top_down ? -h : h;
    uint64_t stride = (uint64_t(w) + 3) & ~3ull;
    if (off + stride * uint64_t(hh) > f.size()) return d;
    d.image = Image(w, hh);
    auto& px = d.image.edit();
    // r counts rows as stored and y rows of the picture: in a bottom-up file of 3 rows, r = 0
    // lands on y = 2. Only w bytes are copied, which leaves the padding behind.
    for (int r = 0; r < hh; ++r) {
        int y = top_down ? r : hh - 1 - r;
        std::memcpy(&px[size_t(y) * w], &f[off + stride * r], size_t(w));
    }
    d.ok = true;
    return d;
}

// ---------------------------------------------------------------- WAV
Bytes wav(const std::vector<float>& s, int rate, int bits) {
    const uint32_t bytes = uint32_t(s.size()) * uint32_t(bits / 8);
    Bytes b;
    fourcc(b, "RIFF");
    // 36 is the WAVE tag (4), the fmt chunk (8 + 16) and the data chunk's header (8). An odd data
    // length adds a pad byte, counted here but not in the data chunk's own size.
    u32(b, 36 + bytes + (bytes & 1));
    fourcc(b, "WAVE");
    fourcc(b, "fmt ");
    u32(b, 16);
    u16(b, 1);
    u16(b, 1);
    u32(b, uint32_t(rate));
    u32(b, uint32_t(rate * bits / 8));
    u16(b, unsigned(bits / 8));
    u16(b, unsigned(bits));
    fourcc(b, "data");
    u32(b, bytes);
    for (float v : s) {
        // Clamping keeps loud samples from wrapping. 8-bit samples are unsigned around 128 and
        // span 1 to 255; 16-bit ones are signed and span -32767 to 32767.
        float c = std::clamp(v, -1.0f, 1.0f);
        if (bits == 8)
            u8(b, unsigned(std::lround(128 + c * 127)));
        else
            u16(b, uint16_t(int16_t(std::lround(c * 32767))));
    }
    if (bytes & 1) u8(b, 0);
    return b;
}

// ---------------------------------------------------------------- MIDI
namespace {
// MIDI's variable-length number: seven bits a byte, highest group first, the top bit set on all
// but the last. The groups are collected lowest first and then written backwards: 480 gives 0x60,
// then 0x83, and goes out as 83 60. Five bytes hold any 32-bit value.
void vlq(Bytes& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) b.push_back(tmp[--n]);
}
void track(Bytes& out, const Bytes& body) {
    fourcc(out, "MTrk");
    be32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}
}  // namespace

// Writes the conductor track and then one track for each channel that has notes; a program given
// for a channel without notes is not written.
Bytes smf(const MidiSong& song) {
    std::vector<int> channels;
    for (auto& n : song.notes)
        if (std::find(channels.begin(), channels.end(), n.channel) == channels.end()) channels.push_back(n.channel);
    // Sorting makes the track order independent of the order in which the notes were listed.
    std::sort(channels.begin(), channels.end());
    Bytes out;
    fourcc(out, "MThd");
    be32(out, 6);
    be16(out, 1);
    be16(out, unsigned(1 + channels.size()));
    be16(out, unsigned(song.ticks_per_quarter));
    // Conductor track: tempo, 4/4 and the song's end.
    Bytes t0;
    vlq(t0, 0);
    t0.insert(t0.end(), {0xFF, 0x51, 0x03});
    // The tempo takes three bytes, high first: 500000 is 0x07A120 and goes out as 07 A1 20.
    t0.push_back(uint8_t(song.us_per_quarter >> 16));
    t0.push_back(uint8_t(song.us_per_quarter >> 8));
    t0.push_back(uint8_t(song.us_per_quarter));
    vlq(t0, 0);
    // The time signature stores its denominator as a power of two, so 4, 2 means 4/4; then come 24
    // clocks per click and 8 thirty-second notes per quarter.
    t0.insert(t0.end(), {0xFF, 0x58, 0x04, 4, 2, 24, 8});
    vlq(t0, uint32_t(song.end_ticks));
    t0.insert(t0.end(), {0xFF, 0x2F, 0x00});
    track(out, t0);
    for (int ch : channels) {
        // One channel message at absolute tick t. order settles ties on the same tick, and c is -1
        // for messages with a single data byte.
        struct Ev {
            int t, order, a, b, c;
        };
        std::vector<Ev> ev;
        for (auto& [pc, prog] : song.programs)
            if (pc == ch) ev.push_back({0, 0, 0xC0 | ch, prog, -1});
        for (auto& n : song.notes) {
            if (n.channel != ch) continue;
            ev.push_back({n.start_ticks, 2, 0x90 | ch, n.key, n.velocity});
            // Offs rank before ons at the same tick. When a key sounds from 0 to 480 and is struck
            // again at 480, the old note must be released first, or its off would silence the new
            // one.
            ev.push_back({n.start_ticks + n.len_ticks, 1, 0x80 | ch, n.key, 0});
        }
        std::stable_sort(ev.begin(), ev.end(), [](const Ev& x, const Ev& y) {
            return x.t != y.t ? x.t < y.t : x.order < y.order;
        });
        Bytes body;
        int now = 0;
        for (auto& e : ev) {
            // Events carry the time since the previous one, so the list must already be sorted: a
            // negative difference would become a huge delay.
            vlq(body, uint32_t(e.t - now));
            now = e.t;
            body.push_back(uint8_t(e.a));
            body.push_back(uint8_t(e.b));
            if (e.c >= 0) body.push_back(uint8_t(e.c));
        }
        // When the last event falls at or after end_ticks the track ends right there, with a delay
        // of 0.
        vlq(body, uint32_t(std::max(0, song.end_ticks - now)));
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        track(out, body);
    }
    return out;
}

// ---------------------------------------------------------------- AVI
namespace {
// One frame in RLE8, bottom-up: runs only, end of line after each row but
// the last, end of bitmap after it.
Bytes rle8(const Image& im) {
    Bytes b;
    const auto& px = im.pixels();
    for (int y = im.h - 1; y >= 0; --y) {
        const uint8_t* row = &px[size_t(y) * im.w];
        int x = 0;
        while (x < im.w) {
            // A count fits one byte and runs never cross a row. A row of 320 equal pixels becomes
            // 255 c, 65 c and then the 0 0 that ends the line; a count of 0 is the escape, so n
            // starts at 1.
            int n = 1;
            while (x + n < im.w && n < 255 && row[x + n] == row[x]) ++n;
            b.push_back(uint8_t(n));
            b.push_back(row[x]);
            x += n;
        }
        b.push_back(0);
        b.push_back(y == 0 ? 1 : 0);
    }
    return b;
}

// Writes a zero size and returns its position, which end_list needs to fill it in once the
// contents are there.
size_t begin_list(Bytes& b, const char* type) {
    fourcc(b, "LIST");
    size_t at = b.size();
    u32(b, 0);
    fourcc(b, type);
    return at;
}
// The size covers the type code and the contents but not the size field itself, hence the 4.
void end_list(Bytes& b, size_t at) { patch32(b, at, uint32_t(b.size() - at - 4)); }
// The pad byte keeps the next chunk on an even offset and is left out of the stored size.
void chunk(Bytes& b, const char* id, const Bytes& data) {
    fourcc(b, id);
    u32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() & 1) b.push_back(0);
}
}  // namespace

Bytes avi(const Video& v) {
    const int nframes = int(v.frames.size());
    const bool sound = !v.audio.empty();
    // Frames are encoded before anything is written because the headers need the size of the
    // largest one.
    std::vector<Bytes> enc;
    uint32_t maxv = 0;
    for (auto& f : v.frames) {
        enc.push_back(rle8(f));
        maxv = std::max<uint32_t>(maxv, uint32_t(enc.back().size()));
    }
    // Shares the samples out in proportion. Each range starts where the last one ended, so none is
    // lost or doubled: 11025 samples over 10 frames give 0 to 1102, then 1102 to 2205. The product
    // is made in 64 bits to avoid overflow.
    auto audio_range = [&](int i) {
        size_t a = size_t(int64_t(v.audio.size()) * i / std::max(1, nframes));
        size_t e = size_t(int64_t(v.audio.size()) * (i + 1) / std::max(1, nframes));
        return std::pair<size_t, size_t>(a, e);
    };
    // An upper bound on one frame's sound in bytes, as each sample takes one byte; the 2 covers
    // the rounding.
    uint32_t maxa = sound ? uint32_t(v.audio.size() / std::max(1, nframes) + 2) : 0;

    Bytes b;
    fourcc(b, "RIFF");
    u32(b, 0);
    fourcc(b, "AVI ");
    size_t hdrl = begin_list(b, "hdrl");
    {
        Bytes h;
        // Microseconds per frame, 100000 at 10 frames a second; fps must not be zero.
        u32(h, uint32_t(1000000 / v.fps));
        u32(h, (maxv + maxa) * uint32_t(v.fps));
        u32(h, 0);
        u32(h, 0x10 | 0x100);  // has index, interleaved
        u32(h, uint32_t(nframes));
        u32(h, 0);
        u32(h, sound ? 2 : 1);
        // The largest frame and its sound, plus two 8-byte chunk headers.
        u32(h, maxv + maxa + 16);
        u32(h, uint32_t(v.w));
        u32(h, uint32_t(v.h));
        for (int i = 0; i < 4; ++i) u32(h, 0);
        chunk(b, "avih", h);
    }
    {
        size_t strl = begin_list(b, "strl");
        Bytes h;
        fourcc(h, "vids");
        fourcc(h, "mrle");
        u32(h, 0);
        u16(h, 0);
        u16(h, 0);
        u32(h, 0);
        // Scale 1 and rate fps: players divide the rate by the scale to get frames per second.
        u32(h, 1);
        u32(h, uint32_t(v.fps));
        u32(h, 0);
        u32(h, uint32_t(nframes));
        u32(h, maxv);
        u32(h, 0xFFFFFFFFu);
        u32(h, 0);
        u16(h, 0);
        u16(h, 0);
        u16(h, unsigned(v.w));
        u16(h, unsigned(v.h));
        chunk(b, "strh", h);
        Bytes f;
        info_header(f, v.w, v.h, 8, 1 /* BI_RLE8 */, uint32_t(v.w * v.h), 256);
        palette_quads(f);
        chunk(b, "strf", f);
        end_list(b, strl);
    }
    if (sound) {
        size_t strl = begin_list(b, "strl");
        Bytes h;
        fourcc(h, "auds");
        u32(h, 0);
        u32(h, 0);
        u16(h, 0);
        u16(h, 0);
        u32(h, 0);
        u32(h, 1);
        u32(h, uint32_t(v.audio_rate));
        u32(h, 0);
        u32(h, uint32_t(v.audio.size()));
        u32(h, maxa);
        u32(h, 0xFFFFFFFFu);
        // A sample size of one byte, so the stream length above counts samples.
        u32(h, 1);
        for (int i = 0; i < 4; ++i) u16(h, 0);
        chunk(b, "strh", h);
        Bytes f;
        u16(f, 1);
        u16(f, 1);
        u32(f, uint32_t(v.audio_rate));
        // Bytes per second equal the sample rate, since the sound is 8-bit mono.
        u32(f, uint32_t(v.audio_rate));
        u16(f, 1);
        u16(f, 8);
        u16(f, 0);
        chunk(b, "strf", f);
        end_list(b, strl);
    }
    end_list(b, hdrl);

    struct Idx {
        const char* id;
        uint32_t flags, off, size;
    };
    std::vector<Idx> idx;
    size_t movi = begin_list(b, "movi");
    // Index offsets count from the movi type code, which follows the size field, so the first
    // chunk is at offset 4.
    size_t movi_fcc = movi + 4;
    for (int i = 0; i < nframes; ++i) {
        if (sound) {
            auto [a, e] = audio_range(i);
            Bytes pcm;
            for (size_t k = a; k < e; ++k) u8(pcm, unsigned(std::lround(128 + std::clamp(v.audio[k], -1.0f, 1.0f) * 127)));
            // The entry must be made before the chunk is appended, while b.size() is still where
            // its header will start. The sound goes ahead of its frame, and 01 is its stream
            // number because its header list comes second.
            idx.push_back({"01wb", 0x10, uint32_t(b.size() - movi_fcc), uint32_t(pcm.size())});
            chunk(b, "01wb", pcm);
        }
        // Flag 0x10 marks a key frame: every frame is coded whole, without reference to earlier
        // ones.
        idx.push_back({"00dc", 0x10, uint32_t(b.size() - movi_fcc), uint32_t(enc[i].size())});
        chunk(b, "00dc", enc[i]);
    }
    end_list(b, movi);
    Bytes ix;
    for (auto& e : idx) {
        fourcc(ix, e.id);
        u32(ix, e.flags);
        u32(ix, e.off);
        u32(ix, e.size);
    }
    chunk(b, "idx1", ix);
    // The RIFF size leaves out the tag and the size field, 8 bytes in all.
    patch32(b, 4, uint32_t(b.size() - 8));
    return b;
}

// ---------------------------------------------------------------- cursors
Bytes cursor_file(const std::vector<std::string>& rows, int hot_x, int hot_y) {
    Bytes xorm, andm;
    for (int y = 31; y >= 0; --y) {
        uint32_t xr = 0, ar = 0;
        for (int x = 0; x < 32; ++x) {
            // Missing rows and short rows read as transparent.
            char c = y < int(rows.size()) && x < int(rows[y].size()) ? rows[y][x] : '.';
            // The screen is ANDed with one mask and XORed with the other: '.' keeps it, '~'
            // inverts it, 'o' gives white and any other character black.
            bool a = c == '.' || c == '~', xo = c == 'o' || c == '~';
            // The leftmost pixel is the top bit, and be32 then puts it in the first byte of the
            // row.
            if (a) ar |= 1u << (31 - x);
            if (xo) xr |= 1u << (31 - x);
        }
        be32(xorm, xr);
        be32(andm, ar);
    }
    Bytes b;
    u16(b, 0);
    u16(b, 2);
    u16(b, 1);
    u8(b, 32);
    u8(b, 32);
    u8(b, 2);
    u8(b, 0);
    // A cursor keeps its hot spot in the two directory fields that an icon uses for planes and bit
    // depth.
    u16(b, unsigned(hot_x));
    u16(b, unsigned(hot_y));
    // The header, two palette entries and two masks of 32 rows by 4 bytes; the image starts at 22,
    // after the 6-byte header and one 16-byte entry.
    u32(b, 40 + 8 + 256);
    u32(b, 22);
    // The height is 64 because the XOR and AND masks are stacked in one image.
    info_header(b, 32, 64, 1, 0, 256, 2);
    u32(b, 0x00000000);
    u32(b, 0x00FFFFFF);
    b.insert(b.end(), xorm.begin(), xorm.end());
    b.insert(b.end(), andm.begin(), andm.end());
    return b;
}

// ---------------------------------------------------------------- SZDD
Bytes szdd_compress(const Bytes& in, char last_char) {
#ifdef DG_HAVE_LZCOMP
    // The build's own compressor, so the tree and tools/lzcomp agree.
    return tkf::lzcomp::compress(in.data(), in.size(), uint8_t(last_char));
#else
    Bytes out = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', uint8_t(last_char)};
    u32(out, uint32_t(in.size()));
    uint8_t win[4096];
    std::memset(win, ' ', sizeof win);
    // The window starts full of spaces with writing at 4080. szdd_expand starts the same way, and
    // both must agree or early matches would copy the wrong bytes.
    unsigned pos = 4096 - 16;
    size_t i = 0;
    while (i < in.size()) {
        // Reserves the flag byte for the next eight items; a set bit, lowest first, marks a
        // literal and a clear bit a match.
        size_t flag_at = out.size();
        out.push_back(0);
        for (int bit = 0; bit < 8 && i < in.size(); ++bit) {
            // Longest match in the window as the expander will see it: bytes
            // that this very copy writes are the input's own.
            int best_len = 0;
            unsigned best_p = 0;
            // A match length is stored less 3 in four bits, so it runs from 3 to 18.
            int maxlen = int(std::min<size_t>(18, in.size() - i));
            if (maxlen >= 3) {
                for (unsigned p = 0; p < 4096; ++p) {
                    int k = 0;
                    while (k < maxlen) {
                        unsigned wp = (p + unsigned(k)) & 4095;
                        // How far this cell lies past the write position. If that is under k, the
                        // copy has already overwritten it, so the input byte is compared instead
                        // of the stale window. After one 'a' written at 4080, a match from 4080
                        // can thus run on through a whole row of them.
                        unsigned ahead = (wp - pos) & 4095;
                        uint8_t c = ahead < unsigned(k) ? in[i + ahead] : win[wp];
                        if (c != in[i + k]) break;
                        ++k;
                    }
                    if (k > best_len) {
                        best_len = k;
                        best_p = p;
                        if (k == maxlen) break;
                    }
                }
            }
            if (best_len >= 3) {
                out.push_back(uint8_t(best_p & 0xFF));
                // The high four bits of the position share a byte with the length: position 0xFF0
                // with length 18 goes out as F0 FF.
                out.push_back(uint8_t(((best_p >> 4) & 0xF0) | unsigned(best_len - 3)));
                for (int k = 0; k < best_len; ++k) {
                    // Matched bytes enter the window just as literals do, which keeps it in step
                    // with the expander's.
                    win[pos] = in[i++];
                    pos = (pos + 1) & 4095;
                }
            } else {
                out[flag_at] |= uint8_t(1u << bit);
                out.push_back(in[i]);
                win[pos] = in[i++];
                pos = (pos + 1) & 4095;
            }
        }
    }
    return out;
#endif
}

// Returns false for a wrong header or input that ends early, when out may hold part of the data.
// out must not be the input buffer, as it is cleared before the items are read.
bool szdd_expand(const Bytes& f, Bytes& out) {
    static const uint8_t magic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    if (f.size() < 14 || std::memcmp(f.data(), magic, 8) != 0 || f[8] != 'A') return false;
    uint32_t len = rd32(f, 10);
    uint8_t win[4096];
    std::memset(win, ' ', sizeof win);
    unsigned pos = 4096 - 16;
    out.clear();
    size_t i = 14;
    while (out.size() < len && i < f.size()) {
        uint8_t flags = f[i++];
        for (int bit = 0; bit < 8 && out.size() < len; ++bit) {
            if (flags & (1u << bit)) {
                if (i >= f.size()) return false;
                out.push_back(win[pos] = f[i++]);
                pos = (pos + 1) & 4095;
            } else {
                if (i + 1 >= f.size()) return false;
                unsigned p = f[i] | ((f[i + 1] & 0xF0u) << 4);
                int n = (f[i + 1] & 0x0F) + 3;
                i += 2;
                // Copies byte by byte because a match may read cells it has just written; the
                // length test stops it at the size given in the header.
                for (int k = 0; k < n && out.size() < len; ++k) {
                    uint8_t c = win[(p + unsigned(k)) & 4095];
                    out.push_back(win[pos] = c);
                    pos = (pos + 1) & 4095;
                }
            }
        }
    }
    return out.size() == len;
}

// ---------------------------------------------------------------- PNG
bool write_png(const std::string& path, const Image& im) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero, so one
    // branch cleans up after failures at creation and during writing. The order matters: png must
    // be known to exist before its jump buffer is used.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, png_uint_32(im.w), png_uint_32(im.h), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[256];
    const auto& mp = master_palette();
    for (int i = 0; i < 256; ++i) pal[i] = {mp[i].r, mp[i].g, mp[i].b};
    png_set_PLTE(png, info, pal, 256);
    png_write_info(png, info);
    const auto& px = im.pixels();
    for (int y = 0; y < im.h; ++y) png_write_row(png, const_cast<png_bytep>(&px[size_t(y) * im.w]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return true;
}

}  // namespace dg

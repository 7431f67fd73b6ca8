// Sounds, tunes and rules texts of the generated data disc read back for
// tests of a module's files: every module checks its own with these, so a
// game never ships a wave that will not play, a tune shorter than its loop
// or a rules text the scroll cannot page. Header only; the test links
// tkfdatagen (for the scroll's font metrics).
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dg.h"
#include "run.h"

namespace tkftest {

inline dg::Bytes DiscBytes(const fs::path& dir, const std::string& dos) {
    fs::path p = ResolveDos(dir, dos);
    if (p.empty()) return {};
    std::ifstream in(p, std::ios::binary);
    return dg::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline uint32_t Le32(const dg::Bytes& b, size_t at) {
    return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
}

struct WaveInfo {
    bool ok = false;
    int rate = 0, bits = 0, channels = 0;
    double secs = 0;
};

// A RIFF WAVE file's PCM format and length; ok false when it is not one or
// its data runs past the file.
inline WaveInfo ReadWave(const dg::Bytes& b) {
    WaveInfo w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    size_t at = 12;
    uint32_t data = 0;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        uint32_t len = Le32(b, at + 4);
        if (id == "fmt " && len >= 16 && at + 24 <= b.size() && b[at + 8] == 1) {
            w.channels = b[at + 10];
            w.rate = int(Le32(b, at + 12));
            w.bits = b[at + 22];
        } else if (id == "data") {
            data = len;
            if (at + 8 + len > b.size()) return w;
        }
        at += 8 + size_t(len) + (len & 1);
    }
    if (!w.rate || !w.bits) return w;
    w.secs = double(data) / (double(w.rate) * w.bits / 8 * std::max(1, w.channels));
    w.ok = true;
    return w;
}

// The effects every module plays: mono PCM at 11025 or 22050 Hz, 8 or 16
// bits, between 0.1 and 4 seconds long. Empty when it is one; else why not.
inline std::string CheckEffect(const fs::path& dir, const std::string& dos) {
    WaveInfo w = ReadWave(DiscBytes(dir, dos));
    if (!w.ok) return "not a playable wave";
    if (w.channels != 1) return "not mono";
    if (w.rate != 11025 && w.rate != 22050) return "rate " + std::to_string(w.rate);
    if (w.bits != 8 && w.bits != 16) return "bits " + std::to_string(w.bits);
    if (w.secs <= 0.1 || w.secs >= 4.0) return "length " + std::to_string(w.secs) + " s";
    return "";
}

// Length of a standard MIDI file in seconds (tempo changes honoured); -1
// when it is not one.
inline double MidiSeconds(const dg::Bytes& b) {
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return -1;
    int ntracks = b[10] << 8 | b[11], division = b[12] << 8 | b[13];
    if (division <= 0) return -1;
    std::vector<std::pair<long, long>> tempos;  // tick, us per quarter
    long last_tick = 0;
    size_t at = 14;
    for (int t = 0; t < ntracks && at + 8 <= b.size(); ++t) {
        if (std::string(b.begin() + long(at), b.begin() + long(at) + 4) != "MTrk") return -1;
        size_t len = size_t(b[at + 4]) << 24 | size_t(b[at + 5]) << 16 | size_t(b[at + 6]) << 8 | b[at + 7];
        size_t p = at + 8, end = p + len;
        if (end > b.size()) return -1;
        long tick = 0;
        uint8_t status = 0;
        while (p < end) {
            long delta = 0;
            do delta = (delta << 7) | (b[p] & 0x7F);
            while (b[p++] & 0x80 && p < end);
            tick += delta;
            if (p >= end) break;
            uint8_t s = b[p] & 0x80 ? b[p++] : status;
            if (s == 0xFF) {
                uint8_t type = b[p++];
                size_t l = b[p++];
                if (type == 0x51 && l == 3) tempos.push_back({tick, long(b[p]) << 16 | long(b[p + 1]) << 8 | b[p + 2]});
                p += l;
            } else if (s == 0xF0 || s == 0xF7) {
                p += b[p] + 1;
            } else {
                status = s;
                p += (s & 0xF0) == 0xC0 || (s & 0xF0) == 0xD0 ? 1 : 2;
            }
        }
        last_tick = std::max(last_tick, tick);
        at = end;
    }
    std::sort(tempos.begin(), tempos.end());
    double secs = 0;
    long t0 = 0, us = 500000;
    for (auto [tick, v] : tempos) {
        secs += double(tick - t0) / division * us / 1e6;
        t0 = tick;
        us = v;
    }
    return secs + double(last_tick - t0) / division * us / 1e6;
}

inline double DiscMidiSeconds(const fs::path& dir, const std::string& dos) { return MidiSeconds(DiscBytes(dir, dos)); }

// A rules text as the rules scroll pages it: plain printable text, every
// run without a place to break the line (" \t,;:-") within the scroll's 380
// pixels in the bold 16-pixel font, lines broken as the scroll breaks them
// and a backslash ending a page's line. The number of pages of 17 lines;
// -1 with `why` set when the scroll could not show it.
inline int RulesTextPages(const dg::Bytes& b, std::string* why = nullptr) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return -1;
    };
    if (b.empty()) return fail("empty or missing");
    for (uint8_t c : b)
        if (!(c == '\n' || c == '\r' || c == '\t' || (c >= 32 && c < 127))) return fail("character " + std::to_string(c));
    const dg::Font font{16, true};
    std::string word, line;
    int lines = 0;
    for (size_t i = 0; i <= b.size(); ++i) {
        char c = i < b.size() ? char(b[i]) : '\\';
        if (c == '\r') continue;
        if (c == '\n') c = ' ';
        if (c == '\\' || std::string(" \t,;:-").find(c) != std::string::npos) {
            if (dg::text_width(word, font) > 380) return fail("word too wide: " + word);
            std::string next = line + word + (c == '\\' ? "" : std::string(1, c));
            if (dg::text_width(next, font) > 380) {
                ++lines;
                next = word + (c == '\\' ? "" : std::string(1, c));
            }
            line = next;
            word.clear();
            if (c == '\\') {
                ++lines;
                line.clear();
            }
        } else {
            word += c;
        }
    }
    return (lines + 16) / 17;
}

}  // namespace tkftest

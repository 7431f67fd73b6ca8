// Simple sounds (sndPlaySound), the wave output device and MIDI output
// volume. Each playing sound runs for its length on the platform clock; the
// end, loops and completion messages come from a time source pumped by the
// message loop on the main thread.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "core/core.h"
#include "mm/engine.h"
#include "mm/mixer.h"
#include "mm/riff.h"
#include "win16/mmsystem.h"

namespace tkf::mm {
// Files whose bytes were read through mmioRead recently, so the trace can
// name the file a wave device plays (mmio.cpp fills it).
std::string file_of_buffer(const void* data);

namespace {

// 0xFFFF is -1 in a 16-bit UINT, so both widths of the mapper id are accepted.
bool is_mapper(UINT id) { return id == WAVE_MAPPER || id == 0xFFFF; }

// ---- the simple sound -----------------------------------------------------------------
struct SimpleSound {
    bool active = false;
    std::string name;  // for the trace
    UINT flags = 0;
    // Clock time in milliseconds; length is in the same unit. The sound's end is worked out from
    // these two, not from the mixer.
    uint32_t start = 0;
    uint32_t length = 0;
    bool loop = false;
    // Passes already reported, so that each one is traced once.
    uint64_t loops_traced = 0;
    // 0 when the mixer plays nothing for this sound.
    Mixer::VoiceId voice = 0;
};
SimpleSound g_simple;
int g_simple_source = 0;

// Resetting the whole struct clears active and voice, so a second call does nothing and cannot
// stop a voice twice.
void simple_end(const char* reason) {
    if (!g_simple.active) return;
    if (g_simple.voice) mixer().stop(g_simple.voice);
    core::trace("sound.stop %s reason=%s", g_simple.name.c_str(), reason);
    g_simple = SimpleSound{};
}

void simple_pump(uint32_t now) {
    if (!g_simple.active) return;
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    uint32_t e = now - g_simple.start;
    if (g_simple.loop && g_simple.length > 0) {
        uint64_t n = e / g_simple.length;
        // Catches up when the pump runs late. With a length of 400 ms and 1000 ms gone, n is 2 and
        // both passes get their own line. A looping sound never ends here; it takes a stop or
        // another sound.
        while (g_simple.loops_traced < n) {
            ++g_simple.loops_traced;
            core::trace("sound.loop %s count=%llu", g_simple.name.c_str(),
                        (unsigned long long)g_simple.loops_traced);
        }
        return;
    }
    if (e >= g_simple.length) simple_end("end");
}

// The clock time at which simple_pump next has work: the end of the sound, or of the current pass
// when looping. UINT32_MAX means nothing is pending.
uint32_t simple_due() {
    if (!g_simple.active) return UINT32_MAX;
    if (g_simple.loop && g_simple.length > 0)
        return g_simple.start + uint32_t((g_simple.loops_traced + 1) * g_simple.length);
    return g_simple.start + g_simple.length;
}

// The id doubles as the mark that the source is registered, so repeated calls add it once.
void ensure_simple_source() {
    if (g_simple_source) return;
    g_simple_source = core::add_time_source({simple_due, simple_pump});
}

}  // namespace
}  // namespace tkf::mm

using namespace tkf;
using namespace tkf::mm;

BOOL sndPlaySound(LPCSTR name, UINT flags) {
    ensure_simple_source();
    // Ends a sound whose time has run out but which the message loop has not pumped yet; otherwise
    // SND_NOSTOP below would refuse because of it.
    simple_pump(clock_now());
    // A null name only stops the current sound, and succeeds even when nothing plays.
    if (name == nullptr) {
        simple_end("stop");
        return TRUE;
    }
    if ((flags & SND_NOSTOP) && g_simple.active) return FALSE;

    std::vector<uint8_t> bytes;
    std::string label;
    char flagtxt[32];
    std::snprintf(flagtxt, sizeof flagtxt, "0x%X", flags);
    if (flags & SND_MEMORY) {
        // A wave image in memory (a resource): its RIFF header gives its size.
        size_t n = riff::riff_image_size(reinterpret_cast<const uint8_t*>(name));
        // 0 means no usable RIFF header. The upper limit is 64 MiB, so a wrong size field cannot
        // ask for a huge copy.
        if (n == 0 || n > (64u << 20)) {
            core::trace("sound.start memory=1 flags=%s error=not-riff-wave", flagtxt);
            return FALSE;
        }
        bytes.assign(reinterpret_cast<const uint8_t*>(name), reinterpret_cast<const uint8_t*>(name) + n);
        label = "memory=" + std::to_string(n);
    } else {
        label = "file=" + quote(name);
        LoadResult r = load_file(name, bytes);
        if (r != LoadResult::Ok) {
            core::trace("sound.start %s flags=%s error=%s", label.c_str(), flagtxt,
                        r == LoadResult::NotFound ? "not-found" : "unreadable");
            return FALSE;
        }
    }
    riff::WaveInfo info;
    riff::WaveError err = riff::parse_wave(bytes, info);
    if (err != riff::WaveError::None) {
        core::trace("sound.start %s flags=%s error=%s", label.c_str(), flagtxt, riff::wave_error_name(err));
        return FALSE;
    }
    // The old sound is cut only now, after the new one has loaded and parsed, so a failed call
    // leaves it playing.
    simple_end("cut");
    uint32_t len = info.length_ms();
    core::trace("sound.start %s flags=%s length=%u", label.c_str(), flagtxt, len);
    Mixer::VoiceId voice = 0;
    // SND_LOOP counts only together with SND_ASYNC. A synchronous call plays once, since it has to
    // return.
    bool loop = (flags & SND_LOOP) && (flags & SND_ASYNC);
    // Without audio output the voice stays 0, but the length still runs on the clock, so waits,
    // traces and the end come out the same.
    if (audio_active() && !info.data.empty()) {
        auto pcm = Pcm::from_bytes(info.data.data(), info.data.size(), info.rate, info.channels, info.bits);
        voice = mixer().play(pcm, 0, pcm->frames(), loop ? 0 : 1);
    }
    // A synchronous sound never enters g_simple: the call waits for its length and ends it here,
    // so simple_pump has nothing to do for it.
    if (!(flags & SND_ASYNC)) {
        wait_ms(len);
        if (voice) mixer().stop(voice);
        core::trace("sound.stop %s reason=end", label.c_str());
        return TRUE;
    }
    g_simple.active = true;
    g_simple.name = label;
    g_simple.flags = flags;
    g_simple.start = clock_now();
    g_simple.length = len;
    // A looping sound of zero length would have no passes to count, so it is treated as a plain
    // one and ends at the next pump.
    g_simple.loop = loop && len > 0;
    g_simple.voice = voice;
    return TRUE;
}

// ---- wave output -----------------------------------------------------------------------
namespace tkf::mm {
namespace {

// Headers that play as one unit. once_ms is the length of one pass: at 500 ms and 3 loops, total()
// is 1500. While closed is false the block may still take headers; only the last block of a queue
// can be open. The headers belong to the program and must stay valid until they are marked done.
struct Block {
    std::vector<WAVEHDR*> hdrs;
    uint64_t once_ms = 0;
    uint64_t loops = 1;
    bool closed = false;
    uint64_t total() const { return once_ms * std::max<uint64_t>(loops, 1); }
};

// One open output. The front block of queue is the one playing, and head measures time inside it,
// not since the device was opened. Everything but voice works without audio output.
struct WaveDevice {
    uintptr_t handle = 0;
    uint16_t channels = 1, bits = 8, block_align = 1;
    uint32_t rate = 22050;
    uintptr_t window = 0;
    std::deque<Block> queue;
    Playhead head;  // play time within the front block
    bool paused = false;
    uint64_t loops_traced = 0;
    uint64_t played_ms = 0;  // of finished blocks, for waveOutGetPosition
    Mixer::VoiceId voice = 0;
    std::string label;  // "handle=N" plus the file when known
};

std::map<uintptr_t, WaveDevice> g_devices;
// Handles are never given twice: a completion notice still queued for a
// closed device then names no later device.
uintptr_t g_next_handle = 1;
int g_wave_source = 0;
// Both 16-bit halves, one for each stereo channel, start at their maximum. The values are kept for
// the program to read back and are not tied to an open device.
DWORD g_wave_volume = 0xFFFFFFFF;
DWORD g_midi_volume = 0xFFFFFFFF;

// Null for a handle that was never given out or is closed. The pointer stays good while other
// devices come and go, as map nodes do not move, but not past the erase in waveOutClose.
WaveDevice* find(HWAVEOUT h) {
    auto it = g_devices.find(tkf_handle_value(h));
    return it == g_devices.end() ? nullptr : &it->second;
}

// Rounds to the nearest millisecond: 100 frames at 22050 Hz last 4.54 ms and count as 5. Both
// divisors must be nonzero; waveOutOpen stores them after its format check.
uint64_t header_ms(const WaveDevice& d, const WAVEHDR* h) {
    uint64_t frames = h->dwBufferLength / d.block_align;
    return (frames * 1000 + d.rate / 2) / d.rate;
}

// Hands a closed block's samples to the mixer.
void queue_audio(WaveDevice& d, const Block& b) {
    // Without audio output nothing goes to the mixer, while device_pump still times the block and
    // sends its messages.
    if (!audio_active()) return;
    std::vector<uint8_t> bytes;
    for (WAVEHDR* h : b.hdrs)
        if (h->lpData) bytes.insert(bytes.end(), h->lpData, h->lpData + h->dwBufferLength);
    auto pcm = Pcm::from_bytes(bytes.data(), bytes.size(), d.rate, d.channels, d.bits);
    // Counts from 0x7FFFFFFF up are passed as 0, the value sndPlaySound also uses for endless
    // looping.
    uint32_t loops = b.loops >= 0x7FFFFFFF ? 0 : uint32_t(std::max<uint64_t>(b.loops, 1));
    // Blocks follow one another on a single voice while it is active; a new voice is started only
    // when there is none or it has run out.
    if (d.voice && mixer().active(d.voice))
        mixer().append(d.voice, pcm, 0, pcm->frames(), loops);
    else
        d.voice = mixer().play(pcm, 0, pcm->frames(), loops);
    // A voice just started would play at once, so the pause of the device is applied to it again.
    if (d.paused) mixer().pause(d.voice, true);
}

// Gives the headers back to the program. The flags change before the message is posted, so whoever
// handles MM_WOM_DONE finds the header free to use again. Callers take the block off the queue
// first.
void finish_block(WaveDevice& d, Block& b, const char* reason) {
    for (size_t i = 0; i < b.hdrs.size(); ++i) {
        WAVEHDR* h = b.hdrs[i];
        h->dwFlags = (h->dwFlags | WHDR_DONE) & ~DWORD(WHDR_INQUEUE);
        if (d.window) {
            // The buffer by its place in the block, never by its address:
            // the trace of a run must not depend on the heap.
            core::trace("sound.notify %s buffer=%zu", d.label.c_str(), i);
            post(d.window, MM_WOM_DONE, WPARAM(d.handle), LPARAM(h));
        }
    }
    core::trace("sound.stop %s reason=%s", d.label.c_str(), reason);
}

// Brings a device up to the time now: reports loop passes, finishes every block whose time is over
// and goes on to the next. The waveOut calls that depend on the queue run it first, so their
// answers do not wait for the message loop.
void device_pump(WaveDevice& d, uint32_t now) {
    while (!d.queue.empty()) {
        Block& b = d.queue.front();
        if (!b.closed) {
            // A loop that was never closed plays its buffers once.
            b.closed = true;
            b.loops = 1;
            queue_audio(d, b);
        }
        uint64_t e = d.head.elapsed(now);
        if (b.loops > 1 && b.once_ms > 0) {
            // The cap at total() - 1 keeps the end of the last pass from counting as a loop. With
            // 500 ms and 3 loops, even at 1600 ms this gives 1499 / 500 = 2.
            uint64_t n = std::min(e, b.total() - 1) / b.once_ms;
            while (d.loops_traced < n) {
                ++d.loops_traced;
                core::trace("sound.loop %s count=%llu", d.label.c_str(), (unsigned long long)d.loops_traced);
            }
        }
        if (e < b.total()) return;
        // Only the block's own length is taken off, so a late pump loses no time: 1600 ms into a
        // block of 1500 leaves the next block at 100 ms, and the loop may finish that one too.
        d.head.base -= b.total();
        d.played_ms += b.total();
        d.loops_traced = 0;
        // b refers to the front element, so its contents are moved out before pop_front destroys
        // it.
        Block done = std::move(b);
        d.queue.pop_front();
        finish_block(d, done, "end");
        if (!d.queue.empty()) {
            // The next block starts where this one ended.
            std::string file = file_of_buffer(d.queue.front().hdrs.front()->lpData);
            core::trace("sound.start %s%s bytes=%u", d.label.c_str(), file.c_str(),
                        d.queue.front().hdrs.front()->dwBufferLength);
        }
    }
    // Idle: the play time starts again with the next buffer.
    d.head.base = 0;
    d.head.started = now;
}

// The ids are gathered first and looked up again one by one, so the walk does not depend on the
// map staying unchanged while a device is pumped.
void wave_pump(uint32_t now) {
    std::vector<uintptr_t> ids;
    for (auto& [id, d] : g_devices) ids.push_back(id);
    for (uintptr_t id : ids) {
        auto it = g_devices.find(id);
        if (it != g_devices.end()) device_pump(it->second, now);
    }
}

// The earliest moment at which any device has a block ending or a loop pass to report. Idle and
// paused devices have none, as their play time stands still.
uint32_t wave_due() {
    uint32_t due = UINT32_MAX;
    uint32_t now = clock_now();
    for (auto& [id, d] : g_devices) {
        if (d.queue.empty() || d.paused) continue;
        const Block& b = d.queue.front();
        uint64_t target = b.total();
        // With 500 ms a pass, 3 loops and one pass traced, the next stop is at 1000 ms, not at the
        // block's end at 1500.
        if (b.loops > 1 && b.once_ms > 0) target = std::min(target, (d.loops_traced + 1) * b.once_ms);
        due = std::min(due, d.head.when(target, now));
    }
    return due;
}

void ensure_wave_source() {
    if (g_wave_source) return;
    g_wave_source = core::add_time_source({wave_due, wave_pump});
}

}  // namespace
}  // namespace tkf::mm

UINT waveOutGetNumDevs() { return 1; }

UINT waveOutGetDevCaps(UINT id, LPWAVEOUTCAPS caps, UINT size) {
    if (!is_mapper(id) && id != 0) {
        // A handle may stand for its device.
        if (!g_devices.count(uintptr_t(id))) return MMSYSERR_BADDEVICEID;
    }
    if (caps == nullptr) return MMSYSERR_INVALPARAM;
    WAVEOUTCAPS c{};
    c.wMid = 1;
    c.wPid = 1;
    c.vDriverVersion = 0x0100;
    std::snprintf(c.szPname, sizeof c.szPname, "%s", "Wave Output");
    c.dwFormats = 0xFFF;
    c.wChannels = 2;
    c.dwSupport = WAVECAPS_VOLUME | WAVECAPS_LRVOLUME;
    // Copies no more than the caller's size, so a program with a shorter structure gets the
    // leading fields and nothing is written past its end.
    std::memcpy(caps, &c, std::min<size_t>(size, sizeof c));
    return MMSYSERR_NOERROR;
}

UINT waveOutGetVolume(UINT id, LPDWORD volume) {
    if (!is_mapper(id) && id != 0 && !g_devices.count(uintptr_t(id))) return MMSYSERR_BADDEVICEID;
    if (!volume) return MMSYSERR_INVALPARAM;
    *volume = g_wave_volume;
    return MMSYSERR_NOERROR;
}

// One volume serves all wave devices, whichever id is given. Video sound follows it too, as it has
// a mixer group of its own.
UINT waveOutSetVolume(UINT id, DWORD volume) {
    if (!is_mapper(id) && id != 0 && !g_devices.count(uintptr_t(id))) return MMSYSERR_BADDEVICEID;
    g_wave_volume = volume;
    mixer().set_volume(Group::Wave, volume);
    mixer().set_volume(Group::Video, volume);
    return MMSYSERR_NOERROR;
}

namespace tkf::mm {
namespace {
// Null marks an unknown code, which error_text turns into an empty string and MMSYSERR_BADERRNUM.
const char* mm_error_text(UINT e) {
    switch (e) {
    case MMSYSERR_NOERROR: return "The command completed.";
    case MMSYSERR_ERROR: return "An unspecified error occurred.";
    case MMSYSERR_BADDEVICEID: return "The device number is out of range.";
    case MMSYSERR_NOTENABLED: return "The driver is not enabled.";
    case MMSYSERR_ALLOCATED: return "The device is already in use.";
    case MMSYSERR_INVALHANDLE: return "The device handle is not valid.";
    case MMSYSERR_NODRIVER: return "No driver is installed.";
    case MMSYSERR_NOMEM: return "There is not enough memory.";
    case MMSYSERR_NOTSUPPORTED: return "The function is not supported.";
    case MMSYSERR_BADERRNUM: return "The error number is not known.";
    case MMSYSERR_INVALFLAG: return "A flag is not valid.";
    case MMSYSERR_INVALPARAM: return "A parameter is not valid.";
    case WAVERR_BADFORMAT: return "The wave format is not supported.";
    case WAVERR_STILLPLAYING: return "The device is still playing.";
    case WAVERR_UNPREPARED: return "The header is not prepared.";
    case WAVERR_SYNC: return "The device is synchronous.";
    case MIDIERR_UNPREPARED: return "The header is not prepared.";
    case MIDIERR_STILLPLAYING: return "The device is still playing.";
    case MIDIERR_NOMAP: return "There is no MIDI map.";
    case MIDIERR_NOTREADY: return "The MIDI port is busy.";
    case MIDIERR_NODEVICE: return "The MIDI device is not present.";
    case MIDIERR_INVALIDSETUP: return "The MIDI setup is not valid.";
    }
    return nullptr;
}
// Shared by the wave and MIDI calls. A text longer than size is cut, and the result is still
// terminated.
UINT error_text(UINT e, LPSTR text, UINT size) {
    if (text == nullptr || size == 0) return MMSYSERR_INVALPARAM;
    const char* t = mm_error_text(e);
    std::snprintf(text, size, "%s", t ? t : "");
    return t ? MMSYSERR_NOERROR : MMSYSERR_BADERRNUM;
}
}  // namespace
}  // namespace tkf::mm

UINT waveOutGetErrorText(UINT e, LPSTR text, UINT size) { return error_text(e, text, size); }
UINT midiOutGetErrorText(UINT e, LPSTR text, UINT size) { return error_text(e, text, size); }

UINT waveOutOpen(LPHWAVEOUT out, UINT id, const WAVEFORMAT* fmt, DWORD_PTR callback,
                 DWORD_PTR instance, DWORD flags) {
    if (!is_mapper(id) && id != 0) return MMSYSERR_BADDEVICEID;
    if (fmt == nullptr) return MMSYSERR_INVALPARAM;
    uint16_t bits = 0;
    // wBitsPerSample exists only in the longer PCM structure, so it is read only after the tag
    // says PCM; for other tags bits stays 0.
    if (fmt->wFormatTag == WAVE_FORMAT_PCM) bits = reinterpret_cast<const PCMWAVEFORMAT*>(fmt)->wBitsPerSample;
    if (!riff::pcm_format_playable(fmt->wFormatTag, fmt->nChannels, fmt->nSamplesPerSec, fmt->nBlockAlign, bits))
        return WAVERR_BADFORMAT;
    // A query ends here, before out is tested, so it may pass a null out and opens nothing.
    if (flags & WAVE_FORMAT_QUERY) return MMSYSERR_NOERROR;
    DWORD kind = flags & CALLBACK_TYPEMASK;
    // Only window messages or no notice at all are supported; function and other callbacks are
    // refused.
    if (kind != CALLBACK_NULL && kind != CALLBACK_WINDOW) return MMSYSERR_NOTSUPPORTED;
    if (out == nullptr) return MMSYSERR_INVALPARAM;
    ensure_wave_source();
    WaveDevice d;
    d.handle = g_next_handle++;
    d.channels = fmt->nChannels;
    d.bits = bits;
    d.rate = fmt->nSamplesPerSec;
    d.block_align = fmt->nBlockAlign;
    d.window = kind == CALLBACK_WINDOW ? callback : 0;
    d.label = "handle=" + std::to_string(d.handle);
    // The play time is not started here; the first waveOutWrite does that.
    d.head.started = clock_now();
    g_devices[d.handle] = d;
    *out = tkf_handle<HWAVEOUT>(d.handle);
    post(d.window, MM_WOM_OPEN, WPARAM(d.handle), 0);
    (void)instance;
    return MMSYSERR_NOERROR;
}

UINT waveOutClose(HWAVEOUT h) {
    WaveDevice* d = find(h);
    if (!d) return MMSYSERR_INVALHANDLE;
    // Finishes blocks whose time is over, so a program that waited long enough can close without
    // having handled messages. If anything is still queued the close is refused, and waveOutReset
    // has to come first.
    device_pump(*d, clock_now());
    if (!d->queue.empty()) return WAVERR_STILLPLAYING;
    if (d->voice) mixer().stop(d->voice);
    // Copied out because the erase destroys the device that d points to, and the message needs
    // both values.
    uintptr_t window = d->window, handle = d->handle;
    g_devices.erase(handle);
    post(window, MM_WOM_CLOSE, WPARAM(handle), 0);
    return MMSYSERR_NOERROR;
}

UINT waveOutPrepareHeader(HWAVEOUT h, LPWAVEHDR hdr, UINT size) {
    if (!find(h)) return MMSYSERR_INVALHANDLE;
    // Accepts a header without its last two fields, a DWORD_PTR and a pointer, which this code
    // does not use.
    if (!hdr || size < sizeof(WAVEHDR) - sizeof(DWORD_PTR) - sizeof(WAVEHDR*)) return MMSYSERR_INVALPARAM;
    hdr->dwFlags |= WHDR_PREPARED;
    hdr->dwFlags &= ~DWORD(WHDR_DONE);
    return MMSYSERR_NOERROR;
}

UINT waveOutUnprepareHeader(HWAVEOUT h, LPWAVEHDR hdr, UINT size) {
    WaveDevice* d = find(h);
    if (!d) return MMSYSERR_INVALHANDLE;
    if (!hdr) return MMSYSERR_INVALPARAM;
    // A buffer that has finished playing is marked done here even if no pump has run since, so it
    // can be released at once.
    device_pump(*d, clock_now());
    if (hdr->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    hdr->dwFlags &= ~DWORD(WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

// Takes a header that is prepared and not already queued, and puts it into a block. The samples go
// to the mixer only once the block is closed, since a loop repeats the block as a whole.
UINT waveOutWrite(HWAVEOUT h, LPWAVEHDR hdr, UINT size) {
    WaveDevice* d = find(h);
    if (!d) return MMSYSERR_INVALHANDLE;
    if (!hdr) return MMSYSERR_INVALPARAM;
    if (!(hdr->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    if (hdr->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    uint32_t now = clock_now();
    // Must come before was_idle is read: a block that is over but still queued would make an idle
    // device look busy, and the play time would not start afresh.
    device_pump(*d, now);
    hdr->dwFlags = (hdr->dwFlags | WHDR_INQUEUE) & ~DWORD(WHDR_DONE);
    bool was_idle = d->queue.empty();
    bool joins = !d->queue.empty() && !d->queue.back().closed;
    if (!joins) {
        Block b;
        if (hdr->dwFlags & WHDR_BEGINLOOP) {
            // A loop count of 0 is taken as 1, so the buffer plays at least once.
            b.loops = std::max<DWORD>(hdr->dwLoops, 1);
        } else {
            b.closed = true;
        }
        d->queue.push_back(std::move(b));
    }
    Block& b = d->queue.back();
    b.hdrs.push_back(hdr);
    b.once_ms += header_ms(*d, hdr);
    if (!b.closed && (hdr->dwFlags & WHDR_ENDLOOP)) b.closed = true;
    if (b.closed) queue_audio(*d, b);
    if (was_idle) {
        d->head.base = 0;
        d->loops_traced = 0;
        // On a paused device the time stays at 0 until waveOutRestart starts it.
        if (!d->paused) d->head.start(now);
        std::string file = file_of_buffer(hdr->lpData);
        core::trace("sound.start %s%s bytes=%u loops=%llu", d->label.c_str(), file.c_str(),
                    hdr->dwBufferLength, (unsigned long long)b.loops);
    }
    return MMSYSERR_NOERROR;
}

UINT waveOutPause(HWAVEOUT h) {
    WaveDevice* d = find(h);
    if (!d) return MMSYSERR_INVALHANDLE;
    uint32_t now = clock_now();
    // Blocks that ended before this moment are finished first; once paused, the device has no due
    // time. A second pause changes nothing.
    device_pump(*d, now);
    if (!d->paused) {
        d->paused = true;
        d->head.pause(now);
        if (d->voice) mixer().pause(d->voice, true);
        core::trace("sound.pause %s", d->label.c_str());
    }
    return MMSYSERR_NOERROR;
}

UINT waveOutRestart(HWAVEOUT h) {
    WaveDevice* d = find(h);
    if (!d) return MMSYSERR_INVALHANDLE;
    if (d->paused) {
        d->paused = false;
        // The base is left alone, unlike in waveOutWrite, so play goes on from where it was
        // paused.
        d->head.start(clock_now());
        if (d->voice) mixer().pause(d->voice, false);
        core::trace("sound.resume %s", d->label.c_str());
    }
    return MMSYSERR_NOERROR;
}

UINT waveOutReset(HWAVEOUT h) {
    WaveDevice* d = find(h);
    if (!d) return MMSYSERR_INVALHANDLE;
    uint32_t now = clock_now();
    // Blocks that were already over end with reason=end; only those left are returned with
    // reason=reset.
    device_pump(*d, now);
    if (d->voice) mixer().stop(d->voice);
    // With the voice forgotten, the next block starts a new one instead of being appended to a
    // stopped one.
    d->voice = 0;
    while (!d->queue.empty()) {
        Block b = std::move(d->queue.front());
        d->queue.pop_front();
        finish_block(*d, b, "reset");
    }
    // A reset also lifts a pause, so the next write plays at once.
    d->paused = false;
    d->head = Playhead{};
    d->head.started = now;
    d->loops_traced = 0;
    return MMSYSERR_NOERROR;
}

UINT waveOutGetPosition(HWAVEOUT h, LPMMTIME info, UINT size) {
    WaveDevice* d = find(h);
    if (!d) return MMSYSERR_INVALHANDLE;
    if (!info || size < sizeof(MMTIME)) return MMSYSERR_INVALPARAM;
    uint32_t now = clock_now();
    device_pump(*d, now);
    // Finished blocks plus the time inside the front one. At 22050 Hz, 1500 ms are 33075 samples,
    // or 132300 bytes in 16-bit stereo.
    uint64_t ms = d->played_ms + (d->queue.empty() ? 0 : d->head.elapsed(now));
    uint64_t samples = ms * d->rate / 1000;
    if (info->wType == TIME_SAMPLES) {
        info->u.sample = DWORD(samples);
    } else if (info->wType == TIME_MS) {
        info->u.ms = DWORD(ms);
    } else {
        // Formats other than samples and milliseconds are answered in bytes, and wType is changed
        // so the caller can tell.
        info->wType = TIME_BYTES;
        info->u.cb = DWORD(samples * d->block_align);
    }
    return MMSYSERR_NOERROR;
}

// ---- MIDI output ---------------------------------------------------------------------------
UINT midiOutGetNumDevs() { return 1; }

UINT midiOutGetDevCaps(UINT id, LPMIDIOUTCAPS caps, UINT size) {
    if (!is_mapper(id) && id != 0) return MMSYSERR_BADDEVICEID;
    if (!caps) return MMSYSERR_INVALPARAM;
    MIDIOUTCAPS c{};
    c.wMid = 1;
    c.wPid = 2;
    c.vDriverVersion = 0x0100;
    // The mapper and device 0 differ only in name and technology. Unlike the wave calls, the MIDI
    // ones accept no handle as id.
    std::snprintf(c.szPname, sizeof c.szPname, "%s", is_mapper(id) ? "MIDI Mapper" : "General MIDI Synth");
    c.wTechnology = is_mapper(id) ? MOD_MAPPER : MOD_SYNTH;
    c.wVoices = 64;
    c.wNotes = 64;
    c.wChannelMask = 0xFFFF;
    c.dwSupport = MIDICAPS_VOLUME | MIDICAPS_LRVOLUME;
    std::memcpy(caps, &c, std::min<size_t>(size, sizeof c));
    return MMSYSERR_NOERROR;
}

UINT midiOutGetVolume(UINT id, LPDWORD volume) {
    if (!is_mapper(id) && id != 0) return MMSYSERR_BADDEVICEID;
    if (!volume) return MMSYSERR_INVALPARAM;
    *volume = g_midi_volume;
    return MMSYSERR_NOERROR;
}

UINT midiOutSetVolume(UINT id, DWORD volume) {
    if (!is_mapper(id) && id != 0) return MMSYSERR_BADDEVICEID;
    // Kept exactly as given, so midiOutGetVolume returns the same value. It is one volume for the
    // mapper and device 0 alike.
    g_midi_volume = volume;
    mixer().set_volume(Group::Midi, volume);
    return MMSYSERR_NOERROR;
}


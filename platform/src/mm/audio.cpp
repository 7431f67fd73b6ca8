// The audio device (SDL), the process's mixer and MIDI synthesiser, and the
// small helpers every device shares.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "core/core.h"
#include "kernel/internal.h"
#include "mm/engine.h"
#include "mm/mixer.h"
#include "mm/synth.h"
#include "win16/user.h"

namespace tkf::mm {

// Opens the sound output once, on first need, and lets the process-wide mixer fill SDL's buffers
// from the audio thread. Other devices get the clock, waiting, file loading and message posting
// from here. MIDI adds one synthesiser as a stream of the same mixer: midi_play and midi_stop
// change its player under the mixer's lock, since the stream's callback renders from it on the
// audio thread. Without an audio device or a sound font MIDI stays silent.
Mixer& mixer() {
    // Never destroyed: the audio thread may still call it while the process ends.
    static Mixer* m = new Mixer;
    return *m;
}

namespace {
SDL_AudioDeviceID g_device = 0;
bool g_audio_tried = false;
bool g_audio_ok = false;

// A frame is two 16-bit samples, 4 bytes, so a 4096-byte buffer asks the mixer for 1024 frames.
void audio_callback(void*, Uint8* stream, int len) {
    mixer().mix(reinterpret_cast<int16_t*>(stream), len / 4);
}
}  // namespace

// The first call decides for the whole run; later calls return the stored answer, so a device that
// failed to open is not tried again.
bool audio_active() {
    if (g_audio_tried) return g_audio_ok;
    g_audio_tried = true;
    if (core::headless()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        core::trace("sound.device status=unavailable reason=%s", quote(SDL_GetError()).c_str());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audio_callback;
    // With no changes allowed (the last 0), SDL converts to the hardware's format itself, so the
    // callback can rely on `want`.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) {
        core::trace("sound.device status=unavailable reason=%s", quote(SDL_GetError()).c_str());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    g_audio_ok = true;
    core::add_shutdown_hook([] {
        if (g_device) SDL_CloseAudioDevice(g_device);
        g_device = 0;
        g_audio_ok = false;
    });
    return true;
}

uint32_t clock_now() { return core::peek_ms(); }

void wait_ms(uint32_t ms) {
    if (ms == 0) return;
    if (core::virtual_clock()) {
        core::advance_to(core::peek_ms() + ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

// `out` holds the whole file on Ok and is empty otherwise; an empty file is Ok. `host_path` is
// filled as soon as the path resolves, even if opening then fails.
LoadResult load_file(const char* dos_path, std::vector<uint8_t>& out, std::string* host_path) {
    out.clear();
    if (dos_path == nullptr || *dos_path == '\0') return LoadResult::NotFound;
    auto host = dos::resolve(dos_path, false);
    if (!host) return LoadResult::NotFound;
    if (host_path) *host_path = *host;
    FILE* f = std::fopen(host->c_str(), "rb");
    if (!f) return LoadResult::NotFound;
    constexpr long kMax = 256L << 20;
    if (std::fseek(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return LoadResult::ReadError;
    }
    long size = std::ftell(f);
    if (size < 0 || size > kMax) {
        std::fclose(f);
        return size < 0 ? LoadResult::ReadError : LoadResult::TooLarge;
    }
    std::fseek(f, 0, SEEK_SET);
    out.resize(size_t(size));
    size_t got = size ? std::fread(out.data(), 1, out.size(), f) : 0;
    std::fclose(f);
    if (got != out.size()) {
        out.clear();
        return LoadResult::ReadError;
    }
    return LoadResult::Ok;
}

void post(uintptr_t hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (hwnd == 0) return;
    PostMessage(tkf_handle<HWND>(hwnd), msg, wp, lp);
}

std::string quote(const char* s) { return core::quoted(s ? s : ""); }

// ---- MIDI ----------------------------------------------------------------------------------
namespace {
struct MidiOut {
    std::unique_ptr<Synth> synth;
    SongPlayer player{kMixRate};
    const void* owner = nullptr;
    int stream = 0;
    bool tried = false;
};
MidiOut& midi_out() {
    static MidiOut* m = new MidiOut;
    return *m;
}

// Sets up the synthesiser once and remembers the outcome. The synth is stored before the stream is
// added, so the callback finds it.
bool midi_ready() {
    MidiOut& m = midi_out();
    if (m.tried) return m.synth != nullptr;
    m.tried = true;
    if (!audio_active()) return false;
    std::string font = find_soundfont();
    if (font.empty()) {
        core::trace(
            "sound.soundfont status=missing tried=\"TKF_SOUNDFONT, /usr/share/sounds/sf2/TimGM6mb.sf2, "
            "/usr/share/sounds/sf2/default-GM.sf2\"");
        return false;
    }
    m.synth = Synth::create(font, kMixRate);
    if (!m.synth) {
        core::trace("sound.soundfont status=unloadable file=%s", quote(font.c_str()).c_str());
        return false;
    }
    m.stream = mixer().add_stream(Group::Midi, [](float* out, int frames) {
        MidiOut& mo = midi_out();
        if (mo.synth) mo.player.render(*mo.synth, out, frames);
    });
    return true;
}
}  // namespace

bool midi_font_available() { return !find_soundfont().empty(); }

void midi_play(const void* owner, std::shared_ptr<const midi::Song> song, uint32_t from_ms,
               uint32_t to_ms) {
    if (!midi_ready()) return;
    MidiOut& m = midi_out();
    mixer().locked([&] {
        m.owner = owner;
        // Widened to 64 bits before the multiplication, as 32 bits would overflow past 4294967 ms,
        // about 71 minutes.
        m.player.start(*m.synth, std::move(song), uint64_t(from_ms) * 1000, uint64_t(to_ms) * 1000);
    });
}

void midi_stop(const void* owner) {
    MidiOut& m = midi_out();
    if (!m.synth) return;
    mixer().locked([&] {
        // Another device may have taken the player over since; its song must go on.
        if (m.owner != owner) return;
        m.player.stop(*m.synth);
        m.owner = nullptr;
    });
}

}  // namespace tkf::mm

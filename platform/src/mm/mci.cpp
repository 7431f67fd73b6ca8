// The media control interface: the "waveaudio", "sequencer" and "avivideo"
// devices. Each device plays on the platform clock (headless: the virtual
// one) for the length of its file; ends and MM_MCINOTIFY messages come from
// a time source pumped by the message loop, never from the audio thread.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <strings.h>

#include "core/core.h"
#include "kernel/internal.h"
#include "mm/engine.h"
#include "mm/midifile.h"
#include "mm/mixer.h"
#include "mm/palette_map.h"
#include "mm/riff.h"
#include "mm/video.h"
#include "win16/gdi.h"
#include "win16/mmsystem.h"
#include "win16/user.h"

namespace tkf::mm {
namespace {

// Carries out MCI commands on open devices. mciSendCommand opens and closes devices itself and
// hands other commands to dispatch. Positions are computed from the platform clock, not from the
// sound: a play stores its range and starts the device's head, and pump later calls update to show
// frames and, at the end, end_play. Pause, stop, seek and status call update first, so a play that
// has run out ends before they act. A play's notification waits in the device until the play ends
// or is interrupted; other commands notify at once. The devices live in g_devices, keyed by id.
enum class Kind { Wave, Sequencer, Video };
enum class Mode { Stopped, Playing, Paused };

const char* kind_name(Kind k) {
    switch (k) {
    case Kind::Wave: return "waveaudio";
    case Kind::Sequencer: return "sequencer";
    case Kind::Video: return "avivideo";
    }
    return "?";
}

// One open device. cmd_open builds and fills it before it enters g_devices. Its destruction closes
// neither the window nor the mixer stream, so whoever drops a device must release those two as
// well.
struct Device {
    UINT id = 0;
    Kind kind = Kind::Wave;
    std::string element;  // as given (DOS path); empty for the bare driver
    std::string alias;
    // False for a device opened without a file; play, pause and seek then refuse with
    // MCIERR_NONAPPLICABLE_FUNCTION.
    bool has_media = false;
    uint32_t length_ms = 0;
    DWORD time_format = MCI_FORMAT_MILLISECONDS;

    // wave
    riff::WaveInfo wave;  // format only (data points into `bytes`)
    std::vector<uint8_t> bytes;
    // Stays null when no sound goes out; the play then runs on the clock alone.
    std::shared_ptr<Pcm> pcm;
    Mixer::VoiceId voice = 0;
    // sequencer
    std::shared_ptr<const midi::Song> song;
    // video
    std::unique_ptr<VideoFile> video;
    HWND own_window = nullptr;  // created by the device
    HWND target = nullptr;      // where frames go (own_window unless MCI_WINDOW changed it)
    // Set once the program has chosen a show state itself; cmd_play then no longer shows the
    // window on its own.
    bool window_state_set = false;
    bool have_dest = false;
    RECT dest{};  // x, y, width, height inside the target's client area
    int sound_stream = 0;

    Mode mode = Mode::Stopped;
    uint32_t pos_ms = 0;  // position while not playing
    // Range of the current play; `head` counts from from_ms, so the position is from_ms plus the
    // elapsed time.
    uint32_t from_ms = 0, to_ms = 0;
    Playhead head;
    // True between a play with MCI_NOTIFY and the one message that answers it; notify clears it.
    bool notify_pending = false;
    uintptr_t notify_window = 0;

    // While playing or paused the position is held at to_ms: a play from 1000 to 3000 read after
    // 2500 ms gives 3000, not 3500, even if the pump has not ended it yet.
    uint32_t position(uint32_t now) const {
        if (mode == Mode::Stopped) return pos_ms;
        uint64_t p = from_ms + head.elapsed(now);
        return uint32_t(std::min<uint64_t>(p, to_ms));
    }
};

std::map<UINT, std::unique_ptr<Device>> g_devices;
UINT g_next_id = 1;
int g_source = 0;
const char* const kVideoClass = "MMVideoWindow";
bool g_class_registered = false;
PaletteMap g_palette;

Device* find(UINT id) {
    auto it = g_devices.find(id);
    return it == g_devices.end() ? nullptr : it->second.get();
}

Device* find_by_window(HWND w) {
    for (auto& [id, d] : g_devices)
        if (d->own_window == w || d->target == w) return d.get();
    return nullptr;
}

UINT new_id() {
    // Ids are handed out in turn and not reused soon, so a notification
    // still queued for a closed device never matches a newer one.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        // Runs through 1 to 0xFFFE and back to 1: after 0xFFFE the counter reaches 0xFFFF and
        // wraps. 0 stays free as the failure value and as mciGetDeviceID's "not found".
        UINT id = g_next_id++;
        if (g_next_id >= 0xFFFF) g_next_id = 1;
        if (!g_devices.count(id)) return id;
    }
    return 0;
}

void post_notify(UINT id, uintptr_t window, WPARAM code) {
    core::trace("mci.notify id=%u code=%u", id, unsigned(code));
    post(window, MM_MCINOTIFY, code, LPARAM(id));
}

// Answers the pending play notification at most once: the flag is cleared before posting, so a
// later stop, seek or end finds nothing to report.
void notify(Device& d, WPARAM code) {
    if (!d.notify_pending) return;
    d.notify_pending = false;
    post_notify(d.id, d.notify_window, code);
}

// A command interrupts what the pending notification waits for.
void supersede(Device& d, DWORD flags) {
    // The interrupting command's own MCI_NOTIFY decides the code: superseded if a new notification
    // follows, aborted if none does.
    notify(d, (flags & MCI_NOTIFY) ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
}

// ---- video frames ----------------------------------------------------------------------
void paint_frame(Device& d, HDC hdc) {
    HWND w = d.target;
    if (!d.video || !w) return;
    RECT rc;
    GetClientRect(w, &rc);
    int x = 0, y = 0, cw = rc.right, ch = rc.bottom;
    if (d.have_dest) {
        x = d.dest.left;
        y = d.dest.top;
        cw = d.dest.right;
        ch = d.dest.bottom;
    }
    // Empty areas draw nothing; the upper bound also caps the two buffers, at 4096 x 4096 pixels
    // about 50 MB for the 24-bit one.
    if (cw <= 0 || ch <= 0 || cw > 4096 || ch > 4096) return;
    // Rows are padded to a multiple of 4 bytes, as DIBs demand: a width of 5 gives 15 bytes,
    // rounded up to 16.
    int pitch = (cw * 3 + 3) & ~3;
    // Static so that the memory is reused from frame to frame; each call overwrites the contents,
    // so nothing may be kept in them.
    static std::vector<uint8_t> bgr, idx;
    bgr.resize(size_t(pitch) * size_t(ch));
    if (!d.video->render_bgr(cw, ch, bgr.data(), pitch)) {
        FillRect(hdc, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
        return;
    }
    PALETTEENTRY pe[256] = {};
    // Read anew for every frame, because the system palette can change between frames.
    GetSystemPaletteEntries(hdc, 0, 256, pe);
    uint8_t rgb[256][3];
    for (int i = 0; i < 256; ++i) {
        rgb[i][0] = pe[i].peRed;
        rgb[i][1] = pe[i].peGreen;
        rgb[i][2] = pe[i].peBlue;
    }
    g_palette.set_palette(rgb);
    int ipitch = (cw + 3) & ~3;
    idx.resize(size_t(ipitch) * size_t(ch));
    g_palette.convert(bgr.data(), cw, ch, pitch, idx.data(), ipitch);
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } bmi{};
    bmi.h.biSize = sizeof(BITMAPINFOHEADER);
    bmi.h.biWidth = cw;
    bmi.h.biHeight = -ch;  // top-down
    bmi.h.biPlanes = 1;
    bmi.h.biBitCount = 8;
    bmi.h.biCompression = BI_RGB;
    bmi.h.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) bmi.colors[i] = RGBQUAD{rgb[i][2], rgb[i][1], rgb[i][0], 0};
    SetDIBitsToDevice(hdc, x, y, cw, ch, 0, 0, 0, ch, idx.data(), reinterpret_cast<BITMAPINFO*>(&bmi),
                      DIB_RGB_COLORS);
}

void show_frame_now(Device& d) {
    // A window lent by the program can vanish without notice, since only windows of kVideoClass
    // reach the WM_DESTROY case below.
    if (!d.target || !IsWindow(d.target)) return;
    HDC hdc = GetDC(d.target);
    if (!hdc) return;
    paint_frame(d, hdc);
    ReleaseDC(d.target, hdc);
}

LRESULT video_wndproc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Device* d = find_by_window(hwnd);
        RECT rc;
        GetClientRect(hwnd, &rc);
        // Black while current_index is negative, and also when the window no longer belongs to a
        // device.
        if (d && d->video && d->video->current_index() >= 0)
            paint_frame(*d, hdc);
        else
            FillRect(hdc, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        // Both handles must be dropped or later frames would go to a dead window. own_window is
        // cleared first, so a target equal to it falls to null, while another device that was lent
        // this window goes back to its own.
        for (auto& [id, d] : g_devices) {
            if (d->own_window == hwnd) d->own_window = nullptr;
            if (d->target == hwnd) d->target = d->own_window;
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

bool register_video_class() {
    if (g_class_registered) return true;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = video_wndproc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kVideoClass;
    g_class_registered = RegisterClass(&wc) != 0;
    return g_class_registered;
}

// ---- playing ---------------------------------------------------------------------------
void audio_stop(Device& d) {
    if (d.voice) mixer().stop(d.voice);
    d.voice = 0;
    if (d.kind == Kind::Sequencer) midi_stop(&d);
    if (d.video) d.video->sound_stop();
}

// Starts the sound for a range in milliseconds. Without an audio device it returns early and the
// play goes on in silence, since its end depends on the clock.
void audio_start(Device& d, uint32_t from, uint32_t to) {
    audio_stop(d);
    if (!audio_active()) return;
    if (d.kind == Kind::Wave && d.pcm) {
        size_t a = size_t(uint64_t(from) * d.wave.rate / 1000);
        size_t b = size_t(uint64_t(to) * d.wave.rate / 1000);
        // A play to the end takes all frames rather than the rounded product: at 22050 Hz 45 ms
        // converts to frame 992, so a 1000-frame file counted as 45 ms long would lose its last 8.
        if (to >= d.length_ms) b = d.pcm->frames();
        d.voice = mixer().play(d.pcm, a, b, 1);
    } else if (d.kind == Kind::Sequencer && d.song) {
        midi_play(&d, d.song, from, to);
    } else if (d.kind == Kind::Video && d.video) {
        d.video->sound_from(from);
        // The sound is filled in advance here and topped up on each update.
        d.video->fill_sound(400);
    }
}

// Ends a play at its full range, whether the clock ran out or MCI_WAIT waited for it. The state is
// settled before the notification is sent, so the program finds a stopped device at to_ms when it
// reacts. A wave voice is not stopped, as audio_start gave it its own end frame.
void end_play(Device& d) {
    d.pos_ms = d.to_ms;
    d.mode = Mode::Stopped;
    d.head.reset();
    if (d.kind == Kind::Sequencer) midi_stop(&d);
    if (d.kind == Kind::Video && d.video) {
        if (d.video->show_at(d.to_ms)) show_frame_now(d);
        d.video->sound_stop();
        core::trace("video.end file=%s id=%u", quote(d.element.c_str()).c_str(), d.id);
    }
    notify(d, MCI_NOTIFY_SUCCESSFUL);
}

// Brings a device up to `now`: frames, and the end of its play.
void update(Device& d, uint32_t now) {
    if (d.mode != Mode::Playing) return;
    uint64_t span = d.to_ms - d.from_ms;
    uint64_t e = d.head.elapsed(now);
    if (d.kind == Kind::Video && d.video) {
        // Capped at to_ms, so a late pump does not show a frame past the range.
        uint32_t p = uint32_t(std::min<uint64_t>(d.from_ms + e, d.to_ms));
        if (d.video->show_at(p)) show_frame_now(d);
        if (audio_active()) d.video->fill_sound(400);
        // A file that breaks off ends its play with a failure once its last
        // good frame has had its time.
        if (e < span && d.video->broken() && p >= d.video->current_ms() + uint32_t(1000 / d.video->fps()) + 1) {
            // At 15 fps a last good frame at 2000 ms stays until 2000 + 66 + 1 = 2067 ms; then the
            // play stops where it is and reports failure instead of success.
            d.pos_ms = p;
            d.mode = Mode::Stopped;
            d.head.reset();
            d.video->sound_stop();
            core::trace("video.end file=%s id=%u error=broken-stream", quote(d.element.c_str()).c_str(), d.id);
            notify(d, MCI_NOTIFY_FAILURE);
            return;
        }
    }
    if (e >= span) end_play(d);
}

void pump(uint32_t now) {
    // The ids are copied first and each is looked up again, so a device closed during an update
    // neither breaks the loop nor is touched after its end.
    std::vector<UINT> ids;
    for (auto& [id, d] : g_devices) ids.push_back(id);
    for (UINT id : ids)
        if (Device* d = find(id)) update(*d, now);
}

// Earliest clock time at which pump has work: the end of a play, the next frame, or the moment a
// broken file fails. Paused and stopped devices ask for nothing, and UINT32_MAX means that no
// wake-up is needed.
uint32_t next_due() {
    uint32_t due = UINT32_MAX;
    uint32_t now = clock_now();
    for (auto& [id, d] : g_devices) {
        if (d->mode != Mode::Playing) continue;
        due = std::min(due, d->head.when(d->to_ms - d->from_ms, now));
        if (d->video && d->video->broken()) {
            // Must be the same sum as in update; a smaller one would wake the pump before the
            // failure test holds, again and again.
            uint32_t fail_at = d->video->current_ms() + uint32_t(1000 / d->video->fps()) + 1;
            if (fail_at > d->from_ms) due = std::min(due, d->head.when(fail_at - d->from_ms, now));
        } else if (d->video) {
            uint32_t nf = d->video->next_frame_ms();
            // Frames at or before from_ms are left out, as the unsigned subtraction below would
            // wrap for earlier ones; from to_ms on, the end of the play is already counted.
            if (nf != UINT32_MAX && nf > d->from_ms && nf < d->to_ms)
                due = std::min(due, d->head.when(nf - d->from_ms, now));
        }
    }
    return due;
}

void ensure_source() {
    if (g_source) return;
    g_source = core::add_time_source({next_due, pump});
}

// ---- time formats -------------------------------------------------------------------------
bool format_ok(const Device& d, DWORD f) {
    if (f == MCI_FORMAT_MILLISECONDS) return true;
    if (d.kind == Kind::Wave) return f == MCI_FORMAT_BYTES || f == MCI_FORMAT_SAMPLES;
    if (d.kind == Kind::Video) return f == MCI_FORMAT_FRAMES;
    return false;
}

DWORD to_units(const Device& d, uint32_t ms) {
    switch (d.time_format) {
    case MCI_FORMAT_BYTES:
        // Divided before the last multiplication so that the result falls on a whole sample block:
        // 5 ms at 22050 Hz with 4-byte blocks is 110 samples, 440 bytes, not 441.
        return DWORD(uint64_t(ms) * d.wave.rate / 1000 * d.wave.block_align);
    case MCI_FORMAT_SAMPLES: return DWORD(uint64_t(ms) * d.wave.rate / 1000);
    case MCI_FORMAT_FRAMES:
        if (d.video) {
            // The end maps to the frame count exactly, whatever the rounding; to_ms does the same
            // the other way.
            if (ms >= d.length_ms) return d.video->frame_count();
            // Rounds down to the frame on show; the small addend keeps a product just under a
            // whole number from losing a frame. At 15 fps 100 ms gives 1.5, so frame 1.
            return DWORD(double(ms) * d.video->fps() / 1000.0 + 1e-6);
        }
        return ms;
    default: return ms;
    }
}

// Turns a number from the program into milliseconds, with wave results held to 32 bits. A wave
// without a rate gives 0 rather than a division by zero, and a frame number past the end gives the
// length, so callers must check the range in units before they rely on the result.
uint32_t to_ms(const Device& d, DWORD units) {
    switch (d.time_format) {
    case MCI_FORMAT_BYTES:
        if (!d.wave.avg_bytes) return 0;
        return uint32_t(std::min<uint64_t>(uint64_t(units) * 1000 / d.wave.avg_bytes, UINT32_MAX));
    case MCI_FORMAT_SAMPLES:
        if (!d.wave.rate) return 0;
        return uint32_t(std::min<uint64_t>(uint64_t(units) * 1000 / d.wave.rate, UINT32_MAX));
    case MCI_FORMAT_FRAMES:
        if (d.video) {
            if (units >= d.video->frame_count()) return d.length_ms;
            return uint32_t(double(units) * 1000.0 / d.video->fps() + 0.5);
        }
        return units;
    default: return units;
    }
}

// ---- commands -------------------------------------------------------------------------------
template <class T>
T* parms(DWORD_PTR p) {
    return reinterpret_cast<T*>(p);
}

// MCI parameter blocks start with dwCallback, so the generic block reads it from whichever one `p`
// points to.
uintptr_t callback_of(DWORD_PTR p) { return p ? parms<MCI_GENERIC_PARMS>(p)->dwCallback : 0; }

// A command that completes at once notifies at once when asked.
DWORD done(UINT id, DWORD flags, DWORD_PTR p, DWORD err = 0) {
    // An error does not notify, and a play's pending notification is left alone.
    if (err == 0 && (flags & MCI_NOTIFY) && p) post_notify(id, callback_of(p), MCI_NOTIFY_SUCCESSFUL);
    return err;
}

bool kind_from_name(const char* name, Kind& k) {
    if (!name) return false;
    if (strcasecmp(name, "waveaudio") == 0) k = Kind::Wave;
    else if (strcasecmp(name, "sequencer") == 0) k = Kind::Sequencer;
    else if (strcasecmp(name, "avivideo") == 0) k = Kind::Video;
    else return false;
    return true;
}

// A dot counts just in the last path part: in C:\MY.DIR\SONG it stands before the last separator,
// so the name has no extension.
bool kind_from_extension(const std::string& file, Kind& k) {
    size_t dot = file.find_last_of('.');
    size_t sep = file.find_last_of("\\/:");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return false;
    std::string ext = file.substr(dot + 1);
    if (strcasecmp(ext.c_str(), "wav") == 0) k = Kind::Wave;
    else if (strcasecmp(ext.c_str(), "mid") == 0 || strcasecmp(ext.c_str(), "rmi") == 0) k = Kind::Sequencer;
    else if (strcasecmp(ext.c_str(), "avi") == 0) k = Kind::Video;
    else return false;
    return true;
}

// Loads the element and sets what depends on its kind; `why` gets a short reason for the trace on
// failure. What was created before a failure, a window or a stream, stays in the device for
// cmd_open to release.
DWORD open_media(Device& d, DWORD flags, DWORD_PTR p, std::string& why) {
    if (d.kind == Kind::Video) {
        auto host = dos::resolve(d.element.c_str(), false);
        if (!host) {
            why = "not-found";
            return MCIERR_FILE_NOT_FOUND;
        }
        d.video = VideoFile::open(*host, audio_active(), why);
        if (!d.video) return MCIERR_INVALID_FILE;
        d.length_ms = d.video->length_ms();
        d.time_format = MCI_FORMAT_FRAMES;
        if (!register_video_class()) {
            why = "no-window-class";
            return MCIERR_CREATEWINDOW;
        }
        auto* a = parms<MCI_ANIM_OPEN_PARMS>(p);
        HWND parent = (flags & MCI_ANIM_OPEN_PARENT) ? a->hWndParent : nullptr;
        DWORD style = (flags & MCI_ANIM_OPEN_WS) ? a->dwStyle
                                                 : (parent ? WS_CHILD : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU));
        std::string title = d.element;
        size_t sep = title.find_last_of("\\/:");
        if (sep != std::string::npos) title = title.substr(sep + 1);
        d.own_window = CreateWindow(kVideoClass, title.c_str(), style, 0, 0, d.video->width(),
                                    d.video->height(), parent, nullptr, nullptr, nullptr);
        if (!d.own_window) {
            why = "no-window";
            return MCIERR_CREATEWINDOW;
        }
        d.target = d.own_window;
        if (audio_active()) {
            // The stream holds a bare pointer to the VideoFile, so it must be removed from the
            // mixer before the device is freed.
            VideoFile* vf = d.video.get();
            d.sound_stream = mixer().add_stream(Group::Video, [vf](float* out, int frames) { vf->pull_sound(out, frames); });
        }
        return 0;
    }
    LoadResult r = load_file(d.element.c_str(), d.bytes);
    if (r != LoadResult::Ok) {
        why = r == LoadResult::NotFound ? "not-found" : "unreadable";
        return r == LoadResult::NotFound ? MCIERR_FILE_NOT_FOUND : MCIERR_FILE_READ;
    }
    if (d.kind == Kind::Wave) {
        riff::WaveError e = riff::parse_wave(d.bytes, d.wave);
        if (e != riff::WaveError::None) {
            why = riff::wave_error_name(e);
            return MCIERR_INVALID_FILE;
        }
        d.length_ms = d.wave.length_ms();
        // Converted just when sound goes out; either way the file's bytes are dropped afterwards,
        // since length and format suffice for the clock and the status queries.
        if (audio_active())
            d.pcm = Pcm::from_bytes(d.wave.data.data(), d.wave.data.size(), d.wave.rate, d.wave.channels, d.wave.bits);
        d.bytes.clear();
        d.bytes.shrink_to_fit();
        d.wave.data = {};
        return 0;
    }
    // Shared, because the MIDI player is handed the song as well and may hold it beside the
    // device.
    auto song = std::make_shared<midi::Song>();
    midi::Error e = midi::parse(d.bytes, *song);
    d.bytes.clear();
    d.bytes.shrink_to_fit();
    if (e != midi::Error::None) {
        why = midi::error_name(e);
        return MCIERR_INVALID_FILE;
    }
    d.length_ms = song->length_ms();
    d.song = std::move(song);
    return 0;
}

// Works out the kind from the type id, the type name or, when no type is given, the file's
// extension. The device enters g_devices as the last step, so a failed open leaves no half-built
// entry.
DWORD cmd_open(DWORD flags, DWORD_PTR p) {
    auto* o = parms<MCI_OPEN_PARMS>(p);
    if (!o) return MCIERR_NULL_PARAMETER_BLOCK;
    auto d = std::make_unique<Device>();
    bool have_kind = false;
    std::string type_text;
    if (flags & MCI_OPEN_TYPE) {
        if (flags & MCI_OPEN_TYPE_ID) {
            // With MCI_OPEN_TYPE_ID the pointer field carries a number, whose low word is the
            // device type.
            WORD t = LOWORD(o->lpstrDeviceType);
            have_kind = true;
            if (t == MCI_DEVTYPE_WAVEFORM_AUDIO) d->kind = Kind::Wave;
            else if (t == MCI_DEVTYPE_SEQUENCER) d->kind = Kind::Sequencer;
            else if (t == MCI_DEVTYPE_DIGITAL_VIDEO || t == MCI_DEVTYPE_ANIMATION) d->kind = Kind::Video;
            else have_kind = false;
            type_text = std::to_string(t);
        } else {
            type_text = o->lpstrDeviceType ? o->lpstrDeviceType : "";
            have_kind = kind_from_name(o->lpstrDeviceType, d->kind);
        }
        if (!have_kind) {
            core::trace("mci.open type=%s error=%d", quote(type_text.c_str()).c_str(), MCIERR_INVALID_DEVICE_NAME);
            return MCIERR_INVALID_DEVICE_NAME;
        }
    }
    if (flags & MCI_OPEN_ELEMENT) {
        if ((flags & MCI_OPEN_ELEMENT_ID) || !o->lpstrElementName || !*o->lpstrElementName)
            return MCIERR_FILENAME_REQUIRED;
        d->element = o->lpstrElementName;
        if (!have_kind) {
            if (!kind_from_extension(d->element, d->kind)) {
                core::trace("mci.open element=%s error=%d", quote(d->element.c_str()).c_str(),
                            MCIERR_EXTENSION_NOT_FOUND);
                return MCIERR_EXTENSION_NOT_FOUND;
            }
            have_kind = true;
        }
    }
    if (!have_kind) return MCIERR_DEVICE_TYPE_REQUIRED;
    if ((flags & MCI_OPEN_ALIAS) && o->lpstrAlias) d->alias = o->lpstrAlias;
    ensure_source();
    if (!d->element.empty()) {
        std::string why;
        DWORD err = open_media(*d, flags, p, why);
        if (err) {
            core::trace("mci.open type=%s element=%s error=%u reason=%s", kind_name(d->kind),
                        quote(d->element.c_str()).c_str(), unsigned(err), why.c_str());
            // Neither the window nor the stream goes away with the Device, and the stream still
            // points to its VideoFile.
            if (d->own_window && IsWindow(d->own_window)) DestroyWindow(d->own_window);
            if (d->sound_stream) mixer().remove_stream(d->sound_stream);
            return err;
        }
        d->has_media = true;
    }
    d->id = new_id();
    if (d->id == 0) {
        if (d->own_window && IsWindow(d->own_window)) DestroyWindow(d->own_window);
        if (d->sound_stream) mixer().remove_stream(d->sound_stream);
        return MCIERR_OUT_OF_MEMORY;
    }
    o->wDeviceID = d->id;
    core::trace("mci.open type=%s element=%s id=%u length=%u", kind_name(d->kind),
                quote(d->element.c_str()).c_str(), d->id, d->length_ms);
    if (d->kind == Kind::Video && d->video)
        core::trace("video.open file=%s id=%u size=%dx%d frames=%u length=%u", quote(d->element.c_str()).c_str(),
                    d->id, d->video->width(), d->video->height(), d->video->frame_count(), d->length_ms);
    UINT id = d->id;
    g_devices[id] = std::move(d);
    return done(id, flags, p);
}

// The order matters: the stream goes first, while the VideoFile it reads still exists. Then the
// device leaves the map, so the WM_DESTROY handler run by DestroyWindow no longer finds it; `keep`
// holds it alive until the function returns.
void close_device(UINT id) {
    Device* d = find(id);
    if (!d) return;
    audio_stop(*d);
    if (d->sound_stream) mixer().remove_stream(d->sound_stream);
    d->sound_stream = 0;
    // A close drops the pending notification: the window that asked for it
    // closes the device itself and must not hear of it again.
    d->notify_pending = false;
    HWND own = d->own_window;
    core::trace("mci.close id=%u", id);
    std::unique_ptr<Device> keep = std::move(g_devices[id]);
    g_devices.erase(id);
    if (own && IsWindow(own)) DestroyWindow(own);
}

// Checks its parameters before it changes anything, so a refused command leaves a running play as
// it was. Without MCI_FROM the play starts at the present position; after a play to the end that
// is the end itself, so the new one has an empty range and ends at once.
DWORD cmd_play(Device& d, DWORD flags, DWORD_PTR p) {
    if (!d.has_media) return MCIERR_NONAPPLICABLE_FUNCTION;
    auto* pp = parms<MCI_PLAY_PARMS>(p);
    if ((flags & (MCI_FROM | MCI_TO | MCI_NOTIFY)) && !pp) return MCIERR_NULL_PARAMETER_BLOCK;
    uint32_t now = clock_now();
    uint32_t cur = d.position(now);
    uint32_t from = (flags & MCI_FROM) ? to_ms(d, pp->dwFrom) : cur;
    uint32_t to = (flags & MCI_TO) ? to_ms(d, pp->dwTo) : d.length_ms;
    // Compared in the device's units, because to_ms hides an overshoot: for a 100-frame video
    // frame 150 converts to length_ms, which would pass.
    if ((flags & MCI_FROM) && pp->dwFrom > to_units(d, d.length_ms)) return MCIERR_OUTOFRANGE;
    if ((flags & MCI_TO) && pp->dwTo > to_units(d, d.length_ms)) return MCIERR_OUTOFRANGE;
    from = std::min(from, d.length_ms);
    to = std::min(to, d.length_ms);
    if (from > to) return MCIERR_OUTOFRANGE;
    supersede(d, flags);
    d.mode = Mode::Playing;
    d.from_ms = from;
    d.to_ms = to;
    d.head.reset();
    d.head.start(now);
    core::trace("mci.play id=%u from=%u to=%u flags=0x%X", d.id, from, to, unsigned(flags));
    if (d.kind == Kind::Video) {
        // Shows the device's own window at a play, unless the program has set its state or shows
        // the video elsewhere.
        if (d.own_window && d.target == d.own_window && !d.window_state_set && !IsWindowVisible(d.own_window))
            ShowWindow(d.own_window, SW_SHOW);
        if (d.video->show_at(from)) show_frame_now(d);
    }
    audio_start(d, from, to);
    // Stored before the play can end below, since end_play is what sends it.
    if (flags & MCI_NOTIFY) {
        d.notify_pending = true;
        d.notify_window = pp->dwCallback;
    }
    if (flags & MCI_WAIT) {
        wait_ms(to - from);
        end_play(d);
    } else if (to == from) {
        update(d, now);
    }
    return 0;
}

DWORD cmd_pause(Device& d, DWORD flags, DWORD_PTR p) {
    if (!d.has_media) return MCIERR_NONAPPLICABLE_FUNCTION;
    uint32_t now = clock_now();
    // A play that has already run out ends here, with its success message, and is then not paused.
    update(d, now);
    if (d.mode == Mode::Playing) {
        d.pos_ms = d.position(now);
        // Folds the elapsed time into the head's base; resume starts the head again without a
        // reset and goes on from there.
        d.head.pause(now);
        d.mode = Mode::Paused;
        if (d.voice) mixer().pause(d.voice, true);
        if (d.kind == Kind::Sequencer) midi_stop(&d);
        // The video's sound is stopped, not held like a voice; resume fills it anew from the
        // position.
        if (d.video) d.video->sound_stop();
        core::trace("mci.pause id=%u position=%u", d.id, d.pos_ms);
        // The sequencer stops its play on a pause (it cannot resume); the
        // other devices hold the play and its notification.
        if (d.kind == Kind::Sequencer) {
            notify(d, MCI_NOTIFY_ABORTED);
        } else if (flags & MCI_NOTIFY) {
            notify(d, MCI_NOTIFY_SUPERSEDED);
        }
    }
    return done(d.id, flags, p);
}

DWORD cmd_resume(Device& d, DWORD flags, DWORD_PTR p) {
    if (d.kind == Kind::Sequencer) return MCIERR_UNSUPPORTED_FUNCTION;
    if (!d.has_media) return MCIERR_NONAPPLICABLE_FUNCTION;
    if (d.mode == Mode::Paused) {
        uint32_t now = clock_now();
        d.head.start(now);
        d.mode = Mode::Playing;
        if (d.voice) mixer().pause(d.voice, false);
        if (d.video && audio_active()) {
            d.video->sound_from(d.position(now));
            d.video->fill_sound(400);
        }
        core::trace("mci.resume id=%u position=%u", d.id, d.position(now));
        if (flags & MCI_NOTIFY) notify(d, MCI_NOTIFY_SUPERSEDED);
    }
    return done(d.id, flags, p);
}

DWORD cmd_stop(Device& d, DWORD flags, DWORD_PTR p) {
    uint32_t now = clock_now();
    // Lets an expired play report success; otherwise the notify below would call it aborted.
    update(d, now);
    if (d.mode != Mode::Stopped) {
        // Read before the reset, which sets the elapsed time to 0.
        d.pos_ms = d.position(now);
        d.mode = Mode::Stopped;
        d.head.reset();
        audio_stop(d);
        core::trace("mci.stop id=%u position=%u", d.id, d.pos_ms);
    }
    notify(d, MCI_NOTIFY_ABORTED);
    return done(d.id, flags, p);
}

// The target is worked out before the play is touched, so a bad parameter leaves it running. A
// valid seek stops the play at once, and its notification is answered as superseded or aborted.
DWORD cmd_seek(Device& d, DWORD flags, DWORD_PTR p) {
    if (!d.has_media) return MCIERR_NONAPPLICABLE_FUNCTION;
    auto* sp = parms<MCI_SEEK_PARMS>(p);
    uint32_t target;
    if (flags & MCI_SEEK_TO_START) target = 0;
    else if (flags & MCI_SEEK_TO_END) target = d.length_ms;
    else if (flags & MCI_TO) {
        if (!sp) return MCIERR_NULL_PARAMETER_BLOCK;
        if (sp->dwTo > to_units(d, d.length_ms)) return MCIERR_OUTOFRANGE;
        target = std::min(to_ms(d, sp->dwTo), d.length_ms);
    } else {
        return MCIERR_MISSING_PARAMETER;
    }
    update(d, clock_now());
    if (d.mode != Mode::Stopped) audio_stop(d);
    d.mode = Mode::Stopped;
    d.head.reset();
    d.pos_ms = target;
    supersede(d, flags);
    if (d.video && d.video->show_at(target)) show_frame_now(d);
    return done(d.id, flags, p);
}

// Positions and lengths come back in the device's present time format, so a video file answers in
// frames until the program sets another.
DWORD cmd_status(Device& d, DWORD flags, DWORD_PTR p) {
    auto* sp = parms<MCI_STATUS_PARMS>(p);
    if (!sp) return MCIERR_NULL_PARAMETER_BLOCK;
    if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
    // Reading the clock here lets a loop that polls the mode see the end.
    uint32_t now = core::now_ms();
    update(d, now);
    DWORD r = 0;
    switch (sp->dwItem) {
    case MCI_STATUS_LENGTH: r = to_units(d, d.length_ms); break;
    case MCI_STATUS_POSITION: r = (flags & MCI_STATUS_START) ? 0 : to_units(d, d.position(now)); break;
    case MCI_STATUS_MODE:
        r = !d.has_media ? MCI_MODE_NOT_READY
            : d.mode == Mode::Playing ? MCI_MODE_PLAY
            : d.mode == Mode::Paused ? MCI_MODE_PAUSE
                                     : MCI_MODE_STOP;
        break;
    case MCI_STATUS_READY: r = TRUE; break;
    case MCI_STATUS_MEDIA_PRESENT: r = d.has_media; break;
    case MCI_STATUS_TIME_FORMAT: r = d.time_format; break;
    case MCI_STATUS_NUMBER_OF_TRACKS: r = 1; break;
    case MCI_STATUS_CURRENT_TRACK: r = 1; break;
    default:
        // Device-specific item numbers overlap between the kinds, so the kind must be tested
        // first.
        if (d.kind == Kind::Sequencer) {
            if (sp->dwItem == MCI_SEQ_STATUS_PORT) r = MCI_SEQ_MAPPER;
            else if (sp->dwItem == MCI_SEQ_STATUS_TEMPO) r = 120;
            else if (sp->dwItem == MCI_SEQ_STATUS_DIVTYPE) r = MCI_SEQ_DIV_PPQN;
            else if (sp->dwItem == MCI_SEQ_STATUS_OFFSET) r = 0;
            else return MCIERR_UNSUPPORTED_FUNCTION;
        } else if (d.kind == Kind::Video) {
            if (sp->dwItem == MCI_ANIM_STATUS_HWND) r = DWORD(tkf_handle_value(d.target));
            else if (sp->dwItem == MCI_ANIM_STATUS_SPEED) r = 1000;
            else if (sp->dwItem == MCI_ANIM_STATUS_FORWARD) r = TRUE;
            else if (sp->dwItem == MCI_ANIM_STATUS_HPAL) r = 0;
            else if (sp->dwItem == MCI_ANIM_STATUS_STRETCH) r = TRUE;
            else return MCIERR_UNSUPPORTED_FUNCTION;
        } else {
            switch (sp->dwItem) {
            case MCI_WAVE_STATUS_FORMATTAG: r = d.wave.format_tag; break;
            case MCI_WAVE_STATUS_CHANNELS: r = d.wave.channels; break;
            case MCI_WAVE_STATUS_SAMPLESPERSEC: r = d.wave.rate; break;
            case MCI_WAVE_STATUS_AVGBYTESPERSEC: r = d.wave.avg_bytes; break;
            case MCI_WAVE_STATUS_BLOCKALIGN: r = d.wave.block_align; break;
            case MCI_WAVE_STATUS_BITSPERSAMPLE: r = d.wave.bits; break;
            case MCI_WAVE_STATUS_LEVEL: r = 0; break;
            default: return MCIERR_UNSUPPORTED_FUNCTION;
            }
        }
    }
    sp->dwReturn = r;
    return done(d.id, flags, p);
}

DWORD cmd_set(Device& d, DWORD flags, DWORD_PTR p) {
    auto* sp = parms<MCI_SET_PARMS>(p);
    if (!sp) return MCIERR_NULL_PARAMETER_BLOCK;
    if (flags & (MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED)) return MCIERR_UNSUPPORTED_FUNCTION;
    if (flags & MCI_SET_TIME_FORMAT) {
        if (!format_ok(d, sp->dwTimeFormat)) return MCIERR_BAD_TIME_FORMAT;
        // Alters just how later numbers are read and given; positions are kept in milliseconds, so
        // a running play is not disturbed.
        d.time_format = sp->dwTimeFormat;
    }
    if (d.kind == Kind::Sequencer && (flags & MCI_SEQ_SET_PORT)) {
        DWORD port = parms<MCI_SEQ_SET_PARMS>(p)->dwPort;
        // The port is checked but not stored: the process has one synthesiser, whatever the
        // choice.
        if (port != MCI_SEQ_MAPPER && port != 0xFFFF && port != 0) return MCIERR_SEQ_PORT_NONEXISTENT;
    }
    return done(d.id, flags, p);
}

// The target is changed first, so a state or text in the same command applies to the new window. A
// null hWnd returns to the device's own window.
DWORD cmd_window(Device& d, DWORD flags, DWORD_PTR p) {
    if (d.kind != Kind::Video) return MCIERR_UNSUPPORTED_FUNCTION;
    auto* wp = parms<MCI_ANIM_WINDOW_PARMS>(p);
    if (!wp) return MCIERR_NULL_PARAMETER_BLOCK;
    if (flags & MCI_ANIM_WINDOW_HWND) {
        if (wp->hWnd && !IsWindow(wp->hWnd)) return MCIERR_NO_WINDOW;
        d.target = wp->hWnd ? wp->hWnd : d.own_window;
        if (d.target) InvalidateRect(d.target, nullptr, FALSE);
    }
    if (flags & MCI_ANIM_WINDOW_STATE) {
        if (!d.target) return MCIERR_NO_WINDOW;
        ShowWindow(d.target, int(wp->nCmdShow));
        d.window_state_set = true;
    }
    if ((flags & MCI_ANIM_WINDOW_TEXT) && d.target) SetWindowText(d.target, wp->lpstrText ? wp->lpstrText : "");
    return done(d.id, flags, p);
}

// MCI_PUT with a rectangle sets the destination, without one restores the whole client area; the
// rectangle's right and bottom are a width and a height. MCI_WHERE gives the same form back, for
// the source the video's size at 0, 0.
DWORD cmd_put_where(Device& d, UINT msg, DWORD flags, DWORD_PTR p) {
    if (d.kind != Kind::Video) return MCIERR_UNSUPPORTED_FUNCTION;
    auto* rp = parms<MCI_ANIM_RECT_PARMS>(p);
    if (!rp) return MCIERR_NULL_PARAMETER_BLOCK;
    if (msg == MCI_PUT) {
        if ((flags & MCI_ANIM_PUT_DESTINATION) && (flags & MCI_ANIM_RECT)) {
            d.dest = rp->rc;
            d.have_dest = true;
        } else if (flags & MCI_ANIM_PUT_DESTINATION) {
            d.have_dest = false;
        }
        if (d.target) InvalidateRect(d.target, nullptr, FALSE);
    } else {
        if (flags & MCI_ANIM_WHERE_SOURCE) {
            rp->rc = RECT{0, 0, d.video ? d.video->width() : 0, d.video ? d.video->height() : 0};
        } else if (d.have_dest) {
            rp->rc = d.dest;
        } else {
            RECT rc{0, 0, 0, 0};
            if (d.target) GetClientRect(d.target, &rc);
            rp->rc = rc;
        }
    }
    return done(d.id, flags, p);
}

DWORD cmd_info(Device& d, DWORD flags, DWORD_PTR p) {
    auto* ip = parms<MCI_INFO_PARMS>(p);
    if (!ip || !ip->lpstrReturn || ip->dwRetSize == 0) return MCIERR_NULL_PARAMETER_BLOCK;
    std::string text;
    if (flags & MCI_INFO_FILE) text = d.element;
    else if (flags & MCI_INFO_PRODUCT)
        text = d.kind == Kind::Wave ? "Wave Audio" : d.kind == Kind::Sequencer ? "MIDI Sequencer" : "Video Player";
    else return MCIERR_MISSING_PARAMETER;
    // The test leaves room for the closing zero: "Wave Audio" has 10 characters and needs 11
    // bytes. A shorter buffer gets the cut text along with the error.
    if (text.size() >= ip->dwRetSize) {
        std::snprintf(ip->lpstrReturn, ip->dwRetSize, "%s", text.c_str());
        return MCIERR_PARAM_OVERFLOW;
    }
    std::snprintf(ip->lpstrReturn, ip->dwRetSize, "%s", text.c_str());
    return done(d.id, flags, p);
}

DWORD cmd_caps(Device& d, DWORD flags, DWORD_PTR p) {
    auto* cp = parms<MCI_GETDEVCAPS_PARMS>(p);
    if (!cp) return MCIERR_NULL_PARAMETER_BLOCK;
    if (!(flags & MCI_GETDEVCAPS_ITEM)) return MCIERR_MISSING_PARAMETER;
    switch (cp->dwItem) {
    case MCI_GETDEVCAPS_CAN_RECORD: cp->dwReturn = FALSE; break;
    case MCI_GETDEVCAPS_HAS_AUDIO: cp->dwReturn = TRUE; break;
    case MCI_GETDEVCAPS_HAS_VIDEO: cp->dwReturn = d.kind == Kind::Video; break;
    case MCI_GETDEVCAPS_DEVICE_TYPE:
        cp->dwReturn = d.kind == Kind::Wave ? MCI_DEVTYPE_WAVEFORM_AUDIO
                       : d.kind == Kind::Sequencer ? MCI_DEVTYPE_SEQUENCER
                                                   : MCI_DEVTYPE_DIGITAL_VIDEO;
        break;
    case MCI_GETDEVCAPS_USES_FILES: cp->dwReturn = TRUE; break;
    case MCI_GETDEVCAPS_COMPOUND_DEVICE: cp->dwReturn = TRUE; break;
    case MCI_GETDEVCAPS_CAN_EJECT: cp->dwReturn = FALSE; break;
    case MCI_GETDEVCAPS_CAN_PLAY: cp->dwReturn = TRUE; break;
    case MCI_GETDEVCAPS_CAN_SAVE: cp->dwReturn = FALSE; break;
    default: return MCIERR_UNSUPPORTED_FUNCTION;
    }
    return done(d.id, flags, p);
}

DWORD dispatch(Device& d, UINT msg, DWORD flags, DWORD_PTR p) {
    switch (msg) {
    case MCI_PLAY: return cmd_play(d, flags, p);
    case MCI_PAUSE: return cmd_pause(d, flags, p);
    case MCI_RESUME: return cmd_resume(d, flags, p);
    case MCI_STOP: return cmd_stop(d, flags, p);
    case MCI_SEEK: return cmd_seek(d, flags, p);
    case MCI_STATUS: return cmd_status(d, flags, p);
    case MCI_SET: return cmd_set(d, flags, p);
    case MCI_WINDOW: return cmd_window(d, flags, p);
    case MCI_PUT:
    case MCI_WHERE: return cmd_put_where(d, msg, flags, p);
    case MCI_INFO: return cmd_info(d, flags, p);
    case MCI_GETDEVCAPS: return cmd_caps(d, flags, p);
    case MCI_REALIZE:
    case MCI_CUE: return done(d.id, flags, p);
    case MCI_UPDATE:
        if (d.kind != Kind::Video) return MCIERR_UNSUPPORTED_FUNCTION;
        // Paints the current frame into the caller's device context; without the flag the command
        // succeeds and draws nothing.
        if (flags & MCI_ANIM_UPDATE_HDC) {
            struct UpdateParms {
                DWORD dwCallback;
                RECT rc;
                HDC hDC;
            };
            auto* up = parms<UpdateParms>(p);
            if (up && up->hDC) paint_frame(d, up->hDC);
        }
        return done(d.id, flags, p);
    // Listed by name so that they are told apart from unknown commands, which get
    // MCIERR_UNRECOGNIZED_COMMAND.
    case MCI_RECORD:
    case MCI_SAVE:
    case MCI_LOAD:
    case MCI_CUT:
    case MCI_COPY:
    case MCI_PASTE:
    case MCI_DELETE:
    case MCI_STEP:
    case MCI_FREEZE:
    case MCI_UNFREEZE:
    case MCI_SPIN:
    case MCI_ESCAPE:
    case MCI_SOUND:
    case MCI_SYSINFO:
    case MCI_BREAK: return MCIERR_UNSUPPORTED_FUNCTION;
    default: return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

struct ErrorText {
    DWORD code;
    const char* text;
};
// Searched from the top by mciGetErrorString; the rows need no order. A code missing here gives
// the caller FALSE and an empty text.
const ErrorText kErrors[] = {
    {MCIERR_INVALID_DEVICE_ID, "No device is open with this id."},
    {MCIERR_UNRECOGNIZED_KEYWORD, "The device does not know one of the command's parameters."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The device does not know this command."},
    {MCIERR_HARDWARE, "The media device reported a hardware problem."},
    {MCIERR_INVALID_DEVICE_NAME, "No device of this name is installed or open."},
    {MCIERR_OUT_OF_MEMORY, "Not enough memory to carry out the command."},
    {MCIERR_DEVICE_OPEN, "This name is already in use for an open device."},
    {MCIERR_CANNOT_LOAD_DRIVER, "The device's driver could not be loaded."},
    {MCIERR_MISSING_COMMAND_STRING, "No command was given."},
    {MCIERR_PARAM_OVERFLOW, "The answer does not fit in the buffer given."},
    {MCIERR_MISSING_STRING_ARGUMENT, "The command needs a text parameter."},
    {MCIERR_BAD_INTEGER, "A number given with the command is not valid."},
    {MCIERR_PARSER_INTERNAL, "The driver gave an answer of an unknown type."},
    {MCIERR_DRIVER_INTERNAL, "The device's driver failed."},
    {MCIERR_MISSING_PARAMETER, "The command needs a parameter that was not given."},
    {MCIERR_UNSUPPORTED_FUNCTION, "This device cannot carry out the command."},
    {MCIERR_FILE_NOT_FOUND, "The file was not found. Check its path and name."},
    {MCIERR_DEVICE_NOT_READY, "The device is not ready."},
    {MCIERR_INTERNAL, "The device could not be set up."},
    {MCIERR_DRIVER, "The device failed with an error it could not name."},
    {MCIERR_CANNOT_USE_ALL, "This command cannot be sent to all devices at once."},
    {MCIERR_MULTIPLE, "Several devices reported errors."},
    {MCIERR_EXTENSION_NOT_FOUND, "No device plays files with this extension."},
    {MCIERR_OUTOFRANGE, "A position or value is outside what the device allows."},
    {MCIERR_FLAGS_NOT_COMPATIBLE, "These parameters cannot be given together."},
    {MCIERR_FILE_NOT_SAVED, "The file could not be saved."},
    {MCIERR_DEVICE_TYPE_REQUIRED, "The device type could not be found; name a type or a file."},
    {MCIERR_DEVICE_LOCKED, "The device is being closed. Try again shortly."},
    {MCIERR_DUPLICATE_ALIAS, "This alias is already in use."},
    {MCIERR_BAD_CONSTANT, "A parameter value is not valid for this command."},
    {MCIERR_MUST_USE_SHAREABLE, "The device is already in use."},
    {MCIERR_MISSING_DEVICE_NAME, "The command needs a device, file or alias name."},
    {MCIERR_BAD_TIME_FORMAT, "The device does not support this time format."},
    {MCIERR_NO_CLOSING_QUOTE, "A closing quotation mark is missing."},
    {MCIERR_DUPLICATE_FLAGS, "A parameter was given twice."},
    {MCIERR_INVALID_FILE, "The device cannot play this file; it may be damaged or of an unsupported kind."},
    {MCIERR_NULL_PARAMETER_BLOCK, "The command needs a parameter block."},
    {MCIERR_UNNAMED_RESOURCE, "A file without a name cannot be saved."},
    {MCIERR_NEW_REQUIRES_ALIAS, "A new device needs an alias."},
    {MCIERR_NOTIFY_ON_AUTO_OPEN, "A device opened automatically cannot notify."},
    {MCIERR_NO_ELEMENT_ALLOWED, "This device does not take a file."},
    {MCIERR_NONAPPLICABLE_FUNCTION, "The command does not apply to the device in its present state."},
    {MCIERR_ILLEGAL_FOR_AUTO_OPEN, "This command cannot be sent to a device opened automatically."},
    {MCIERR_FILENAME_REQUIRED, "The command needs a valid file name."},
    {MCIERR_EXTRA_CHARACTERS, "There are characters after a quoted text."},
    {MCIERR_DEVICE_NOT_INSTALLED, "This device is not installed."},
    {MCIERR_DEVICE_LENGTH, "The device or driver name is too long."},
    {MCIERR_DEVICE_ORD_LENGTH, "The device or driver name is too long."},
    {MCIERR_NO_INTEGER, "The command needs a number."},
    {MCIERR_WAVE_OUTPUTSINUSE, "Every wave output that can play this format is busy."},
    {MCIERR_WAVE_OUTPUTSUNSUITABLE, "No wave output can play this format."},
    {MCIERR_SEQ_DIV_INCOMPATIBLE, "The song's timing cannot be shown in this time format."},
    {MCIERR_SEQ_PORT_INUSE, "The MIDI output is busy."},
    {MCIERR_SEQ_PORT_NONEXISTENT, "This MIDI output is not installed."},
    {MCIERR_SEQ_PORT_MAPNODEVICE, "The MIDI setup names an output that is not installed."},
    {MCIERR_SEQ_PORT_MISCERROR, "The MIDI output failed."},
    {MCIERR_SEQ_TIMER, "No timer is free for the sequencer."},
    {MCIERR_SEQ_PORTUNSPECIFIED, "No MIDI output is chosen."},
    {MCIERR_SEQ_NOMIDIPRESENT, "No MIDI output is installed."},
    {MCIERR_NO_WINDOW, "There is no window to show the video in."},
    {MCIERR_CREATEWINDOW, "The video window could not be made or used."},
    {MCIERR_FILE_READ, "The file could not be read."},
    {MCIERR_FILE_WRITE, "The file could not be written."},
};

}  // namespace
}  // namespace tkf::mm

using namespace tkf;
using namespace tkf::mm;

MCIERROR mciSendCommand(UINT id, UINT msg, DWORD flags, DWORD_PTR p) {
    if (msg == MCI_OPEN) return cmd_open(flags, p);
    if (id == MCI_ALL_DEVICE_ID || id == 0xFFFFFFFFu) {
        if (msg != MCI_CLOSE && msg != MCI_STOP && msg != MCI_PAUSE) return MCIERR_CANNOT_USE_ALL;
        // A copy of the ids, since close_device erases from the map during the loop.
        std::vector<UINT> ids;
        for (auto& [i, d] : g_devices) ids.push_back(i);
        for (UINT i : ids) {
            if (msg == MCI_CLOSE) close_device(i);
            else if (Device* d = find(i)) dispatch(*d, msg, flags & ~DWORD(MCI_NOTIFY), 0);
        }
        // The devices got neither the flag nor the parameter block, so the program hears once, not
        // once per device.
        if ((flags & MCI_NOTIFY) && p) post_notify(MCI_ALL_DEVICE_ID, callback_of(p), MCI_NOTIFY_SUCCESSFUL);
        return 0;
    }
    Device* d = find(id);
    if (!d) return MCIERR_INVALID_DEVICE_ID;
    if (msg == MCI_CLOSE) {
        uintptr_t cb = (flags & MCI_NOTIFY) ? callback_of(p) : 0;
        close_device(id);
        // This answers the close itself; a pending play notification was dropped by close_device.
        if (cb) post_notify(id, cb, MCI_NOTIFY_SUCCESSFUL);
        return 0;
    }
    return dispatch(*d, msg, flags, p);
}

BOOL mciGetErrorString(DWORD err, LPSTR buffer, UINT length) {
    if (!buffer || length == 0) return FALSE;
    for (const auto& e : kErrors) {
        if (e.code == err) {
            std::snprintf(buffer, length, "%s", e.text);
            return TRUE;
        }
    }
    buffer[0] = '\0';
    return FALSE;
}

// Looks for an alias first, then a file name as given at open, then the type name of a device
// without a file. Case does not count, and among equal names the lowest id wins, as the map is
// ordered.
UINT mciGetDeviceID(LPCSTR name) {
    if (!name) return 0;
    for (auto& [id, d] : g_devices)
        if (!d->alias.empty() && strcasecmp(d->alias.c_str(), name) == 0) return id;
    for (auto& [id, d] : g_devices)
        if (!d->element.empty() && strcasecmp(d->element.c_str(), name) == 0) return id;
    for (auto& [id, d] : g_devices)
        if (d->element.empty() && strcasecmp(kind_name(d->kind), name) == 0) return id;
    return 0;
}

// Sounds on the virtual clock: the three ways of playing, self-deletion,
// loops over a range, the volume, the waits and the completion messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "kernel/internal.h"
#include "gamelib/sound.h"

namespace core = tkf::core;
namespace fs = std::filesystem;

namespace {

// Plays small generated WAVE and MIDI files through CSound and checks the result against a clock
// that the tests move themselves. The fixture writes the files to a temporary folder seen as drive
// C:, run_until dispatches messages and steps the clock, and SoundWndProc passes completion
// messages on to CSound. Results are read from three places: the sound objects, the messages seen
// by the window procedure, and the trace file named here. The trace file is shared by the tests of
// one process, so the fixture notes where its own part begins.
const std::string g_trace_path = [] {
    // Runs during static initialisation, so the variable is set before main and before the first
    // SetUp. The process id keeps parallel runs apart.
    std::string p = (fs::temp_directory_path() / ("g2_sound_trace_" + std::to_string(::getpid()))).string();
    ::setenv("TKF_TRACE", p.c_str(), 1);
    return p;
}();

// Low byte first, as RIFF files store their numbers.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// Builds 8-bit mono PCM, where one sample is one byte: 200 ms gives 11025 * 200 / 1000 = 2205
// bytes.
std::string wave(int ms, uint16_t tag = 1) {
    const int rate = 11025;
    int n = rate * ms / 1000;
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header, then n.
    put32(s, 36 + n);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, tag);
    put16(s, 1);
    put32(s, rate);
    // Bytes per second equal the sample rate here, because a sample frame is one byte.
    put32(s, rate);
    put16(s, 1);
    put16(s, 8);
    s += "data";
    put32(s, n);
    // Unsigned 8-bit samples rest at 128; the sine stays within 50 of that, so the cast cannot
    // wrap.
    for (int i = 0; i < n; ++i) s += char(128 + (int)(50 * std::sin(i * 0.3)));
    return s;
}

// Collects seven bits at a time from the low end, then writes them in reverse, with the top bit
// set on all but the last byte. 960 becomes 87 40 in hex. Five bytes are enough for 32 bits.
void vlq(std::string& s, uint32_t x) {
    uint8_t b[5];
    int n = 0;
    b[n++] = x & 0x7F;
    while (x >>= 7) b[n++] = uint8_t(0x80 | (x & 0x7F));
    while (n) s += char(b[--n]);
}

// One note held for `ms` at 120 beats a minute (960 ticks a second).
std::string midi(int ms) {
    std::string t;
    vlq(t, 0);
    t += "\x90\x3C\x50";
    vlq(t, (uint32_t)(ms * 960 / 1000));
    // The explicit length keeps the zero byte, where a plain literal would end.
    t += std::string("\x80\x3C\x00", 3);
    vlq(t, 0);
    t += std::string("\xFF\x2F\x00", 3);
    // The last two bytes, 01 E0, are 480 ticks per quarter note, which at 120 beats a minute makes
    // 960 ticks a second.
    std::string f = std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14);
    f += "MTrk";
    // MIDI lengths are stored high byte first, unlike those of the RIFF file above.
    f += char(t.size() >> 24);
    f += char(t.size() >> 16);
    f += char(t.size() >> 8);
    f += char(t.size());
    return f + t;
}

// Messages that reached the window procedure, in order. Tests count them to tell a dispatched
// message from one left in the queue.
std::vector<UINT> g_dispatched;

// Records the message before routing it, so completion messages are counted as well.
LRESULT CALLBACK SoundWndProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_dispatched.push_back(msg);
    if (msg == MM_WOM_DONE) {
        CSound::OnWaveDone(wParam, lParam);
        return 0;
    }
    if (msg == MM_MCINOTIFY) {
        CSound::OnMciNotify(wParam, LOWORD(lParam));
        return 0;
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("g2_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // D: holds the test program, so it has a module file name (and with
        // it a settings file of its own).
        std::string exe = fs::read_symlink("/proc/self/exe").parent_path().string();
        ::setenv("TKF_DRIVES", ("C=" + dir_.string() + ";D=" + exe).c_str(), 1);
        tkf::dos::reset();
        // A class name can be registered once per process, so the static keeps the result for the
        // later tests.
        static bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = SoundWndProc;
            wc.lpszClassName = "G2SoundWindow";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        HWND h = CreateWindow("G2SoundWindow", "s", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
        ASSERT_NE(h, nullptr);
        wnd_.Attach(h);
        CSound::InitDevices(&wnd_);
        // Creating the window has already sent it messages; from here on the list and the trace
        // hold only what the test causes.
        g_dispatched.clear();
        mark_ = trace_text().size();
    }
    void TearDown() override {
        // Sounds go first, while the window they were given still exists. The static window
        // pointer outlives the fixture, so it is cleared before wnd_ goes away.
        CSound::ClearSounds();
        CSound::m_pDefaultWnd = nullptr;
        HWND h = wnd_.Detach();
        DestroyWindow(h);
        fs::remove_all(dir_);
    }

    // Answers the name as the sound code sees it, on drive C:. The temporary stream closes at the
    // end of its statement, so the file is complete on return.
    std::string put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return "C:\\" + name;
    }

    // Runs the message loop until the virtual clock reaches `until`.
    void run_until(uint32_t until) {
        // The guard bounds the loop, so a clock that stands still cannot hang the test; the time
        // may then not have been reached.
        for (int guard = 0; guard < 200000; ++guard) {
            MSG m;
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
            uint32_t now = core::peek_ms();
            if (now >= until) return;
            uint32_t due = core::pump_time_sources(now);
            // A time source may just have posted a message; it is handled at the present time
            // before the clock moves on.
            if (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) continue;
            // Jumps to the next due time but not past `until`, and by at least 1 ms so that the
            // loop gets on: at 100 with 350 due and until 300, the clock goes to 300.
            core::advance_to(std::max(now + 1, std::min(due, until)));
        }
    }

    // Reads the whole file again at each call; a file that does not exist yet gives an empty text.
    static std::string trace_text() {
        std::ifstream f(g_trace_path);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string new_trace() const { return trace_text().substr(mark_); }
    // The search goes on one character after the last hit, so overlapping matches count too.
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }

    fs::path dir_;
    CWnd wnd_;
    size_t mark_ = 0;
};

TEST_F(SoundTest, SelfDeletingSoundsEndTheirOwnLife) {
    // 0x28: the simple call, synchronously; gone before StartSound returns.
    std::string beep = put("BEEP.WAV", wave(200));
    CSound* sync = new CSound(&wnd_, beep.c_str(), SOUND_WAVE | SOUND_AUTODELETE);
    // The id is taken before the start, because the object deletes itself and the pointer must not
    // be used afterwards.
    WORD id = sync->GetID();
    uint32_t t0 = core::peek_ms();
    ASSERT_TRUE(sync->StartSound(0));
    EXPECT_EQ(CSound::FindSound(id), nullptr);
    EXPECT_GE(core::peek_ms() - t0, 200u);

    // 0x2A: streamed; plays on, and deletes itself at MM_WOM_DONE.
    std::string narr = put("NARR.WAV", wave(400));
    CSound* async = new CSound(&wnd_, narr.c_str(), SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
    id = async->GetID();
    t0 = core::peek_ms();
    ASSERT_TRUE(async->StartSound(0));
    ASSERT_EQ(CSound::FindSound(id), async);
    EXPECT_EQ(async->m_nKind, SOUND_KIND_STREAM);
    EXPECT_TRUE(async->IsPlaying());
    // The wave lasts 400 ms: at 300 it is still in the chain, at 500 it has gone.
    run_until(t0 + 300);
    EXPECT_EQ(CSound::FindSound(id), async);
    run_until(t0 + 500);
    EXPECT_EQ(CSound::FindSound(id), nullptr);
    std::string t = new_trace();
    EXPECT_EQ(count(t, "file=\"C:\\\\NARR.WAV\""), 1) << t;
    EXPECT_EQ(count(t, "reason=end"), 2) << t;  // both ended by themselves
}

// The board's spinner: a looping wave played the simple way runs until it is
// stopped, and a stop must cut it.
TEST_F(SoundTest, ALoopingSimpleWavePlaysUntilItIsStopped) {
    std::string whirr = put("WHIRR.WAV", wave(200));
    CSound s(&wnd_, whirr.c_str(), SOUND_WAVE | SOUND_ASYNCH | SOUND_LOOP);
    const uint32_t t0 = core::peek_ms();
    ASSERT_TRUE(s.StartSound(0));
    ASSERT_EQ(s.m_nKind, SOUND_KIND_SIMPLE);
    EXPECT_TRUE(s.IsPlaying());
    // A wave of 200 ms wraps at 200, 400 and 600 ms, which makes the three loop lines expected
    // below. Running on to 1500 would add more if the stop had not cut it.
    run_until(t0 + 700);
    EXPECT_TRUE(s.IsPlaying());
    ASSERT_TRUE(s.Stop());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.m_bFailed);
    run_until(t0 + 1500);
    std::string t = new_trace();
    EXPECT_EQ(count(t, "sound.loop file=\"C:\\\\WHIRR.WAV\""), 3) << t;  // no loop after the stop
    EXPECT_EQ(count(t, "sound.stop file=\"C:\\\\WHIRR.WAV\" reason=stop"), 1) << t;
}

TEST_F(SoundTest, MusicLoopsOverItsRange) {
    if (!CSound::MidiAvailable()) GTEST_SKIP() << "no MIDI output";
    std::string song = put("SONG.MID", midi(40000));
    CSound music(&wnd_, song.c_str(), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
    uint32_t t0 = core::peek_ms();
    ASSERT_TRUE(music.PlayLoopRange(1930, 32870, 0));
    const std::string id = std::to_string(music.m_wDeviceID);
    // The first pass plays from 0, the replays from 1930. Ends fall at 32870, 63810 and 94750 ms,
    // and this runs to 95250, so three replays have begun. The song of 40000 ms is longer than the
    // range.
    run_until(t0 + 32870 + 2 * (32870 - 1930) + 500);
    EXPECT_TRUE(music.IsPlaying());
    std::string t = new_trace();
    EXPECT_EQ(count(t, "mci.play id=" + id + " from=0 to=32870"), 1) << t;
    EXPECT_EQ(count(t, "mci.play id=" + id + " from=1930 to=32870"), 3) << t;
    // The replays follow each end: 32870 ms after the start, then every
    // 30940 ms.
    std::vector<long> plays, notifies;
    std::istringstream lines(t);
    for (std::string line; std::getline(lines, line);) {
        // A trace line starts with its time, which stol reads up to the first character that is
        // not a digit.
        if (line.find(" mci.play id=" + id + " ") != std::string::npos) plays.push_back(std::stol(line));
        if (line.find(" mci.notify id=" + id + " ") != std::string::npos) notifies.push_back(std::stol(line));
    }
    // These guard the indexing below.
    ASSERT_GE(plays.size(), 3u);
    ASSERT_GE(notifies.size(), 2u);
    EXPECT_EQ(notifies[0] - plays[0], 32870);
    EXPECT_EQ(notifies[1] - notifies[0], 30940);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SoundTest, VolumeLevelsAreClampedAndRecordedUnchanged) {
    // Level 1 gives 0x6FFF and a step adds 0x1000, so 7 gives 0xCFFF and 10 gives 0xFFFF. Level 0
    // counts as 1, while -3 and 11 come out as full volume. Both channels get the same word.
    struct Case {
        int midi, wave;
        DWORD wantMidi, wantWave;
    } cases[] = {{0, 11, 0x6FFF6FFF, 0xFFFFFFFF}, {-3, 7, 0xFFFFFFFF, 0xCFFFCFFF}, {10, 1, 0xFFFFFFFF, 0x6FFF6FFF}};
    char module[260] = "";
    GetModuleFileName(tkf_module_instance(), module, sizeof module);
    std::string ini = module;
    // The settings file is named after the module: the folder and everything from the first dot
    // are dropped and .INI is added.
    ini = ini.substr(ini.find_last_of("\\/:") + 1);
    ini = ini.substr(0, ini.find('.')) + ".INI";
    for (const Case& c : cases) {
        CSound::SetVolume(c.midi, c.wave);
        DWORD v = 0;
        if (CSound::WaveAvailable()) {
            ASSERT_EQ(waveOutGetVolume(WAVE_MAPPER, &v), 0u);
            EXPECT_EQ(v, c.wantWave) << c.wave;
            EXPECT_TRUE(CSound::m_bWaveVolumeSet);
        }
        if (CSound::MidiAvailable()) {
            ASSERT_EQ(midiOutGetVolume(MIDI_MAPPER, &v), 0u);
            EXPECT_EQ(v, c.wantMidi) << c.midi;
        }
        // The file keeps the level as it was passed, -3 or 11 included. The default 99 would show
        // a missing key.
        EXPECT_EQ((int)GetPrivateProfileInt("Meta", "MidiVolume", 99, ini.c_str()), c.midi) << ini;
        EXPECT_EQ((int)GetPrivateProfileInt("Meta", "WaveVolume", 99, ini.c_str()), c.wave) << ini;
    }
}

TEST_F(SoundTest, WaitsEndAtCloseOrQuitAndLeaveTheMessageQueued) {
    std::string song = put("LONG.WAV", wave(3000));
    struct Case {
        UINT message;
    } cases[] = {{WM_QUIT}, {WM_CLOSE}};
    for (const Case& c : cases) {
        CSound* s = new CSound(&wnd_, song.c_str(), SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
        ASSERT_TRUE(s->StartSound(0));
        if (c.message == WM_QUIT)
            PostQuitMessage(3);
        else
            PostMessage(wnd_.m_hWnd, WM_CLOSE, 0, 0);
        // Cleared after the message is posted, so the count below covers the wait alone.
        g_dispatched.clear();
        uint32_t t0 = core::peek_ms();
        // True means that a message ended the wait. The wave lasts 3000 ms, so less than 100 ms on
        // the clock shows that it was not played out.
        EXPECT_TRUE(CSound::WaitWaveSounds());
        EXPECT_LT(core::peek_ms() - t0, 100u);
        EXPECT_EQ(std::count(g_dispatched.begin(), g_dispatched.end(), c.message), 0);
        MSG m;
        ASSERT_TRUE(PeekMessage(&m, nullptr, c.message, c.message, PM_REMOVE));
        EXPECT_EQ(m.message, c.message);
        if (c.message == WM_QUIT) {
            // The exit code given to PostQuitMessage must survive the wait, since the main loop
            // still has to read it.
            EXPECT_EQ(m.wParam, 3u);
        }
        // Ends the long wave so that the next case starts with no sound playing.
        CSound::ClearSounds();
    }
}

TEST_F(SoundTest, KeyboardAndMouseButtonsStayQueuedWhileAWaitDispatchesTheRest) {
    std::string blip = put("BLIP.WAV", wave(300));
    CSound* s = new CSound(&wnd_, blip.c_str(), SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
    ASSERT_TRUE(s->StartSound(0));
    PostMessage(wnd_.m_hWnd, WM_KEYDOWN, 'A', 0);
    PostMessage(wnd_.m_hWnd, WM_LBUTTONDOWN, 0, 0);
    PostMessage(wnd_.m_hWnd, WM_USER + 5, 0, 0);
    uint32_t t0 = core::peek_ms();
    EXPECT_FALSE(CSound::WaitWaveSounds());  // the sound ended
    EXPECT_GE(core::peek_ms() - t0, 300u);
    EXPECT_EQ(std::count(g_dispatched.begin(), g_dispatched.end(), (UINT)(WM_USER + 5)), 1);
    EXPECT_EQ(std::count(g_dispatched.begin(), g_dispatched.end(), (UINT)WM_KEYDOWN), 0);
    EXPECT_EQ(std::count(g_dispatched.begin(), g_dispatched.end(), (UINT)WM_LBUTTONDOWN), 0);
    MSG m;
    // The two held messages come out in the order they were posted.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_KEYDOWN);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_LBUTTONDOWN);
}

TEST_F(SoundTest, StrangeCompletionMessagesChangeNothing) {
    std::string blip = put("BLIP.WAV", wave(300));
    CSound s(&wnd_, blip.c_str(), SOUND_WAVE | SOUND_NOTIFY | SOUND_ASYNCH);
    ASSERT_TRUE(s.StartSound(0));
    // No sound has the device id 999, so there is none to hand back.
    EXPECT_EQ(CSound::OnMciNotify(MCI_NOTIFY_SUCCESSFUL, 999), nullptr);
    WAVEHDR foreign{};
    foreign.dwUser = s.GetID();  // the right id, but not its header
    EXPECT_EQ(CSound::OnWaveDone(0, (LPARAM)&foreign), nullptr);
    EXPECT_TRUE(s.IsPlaying());
    // Its own header hands the finished notify sound back.
    EXPECT_EQ(CSound::OnWaveDone((WPARAM)tkf_handle_value(s.m_hWaveOut), (LPARAM)s.m_lpWaveHdr), &s);
    // The clock has not moved since the start; the completion call alone ended the sound.
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SoundTest, PauseAndResumeShiftTheEnd) {
    struct Case {
        const char* name;
        std::string file;
        WORD flags;
        WORD kind;
    } cases[] = {
        {"stream", "P.WAV", SOUND_WAVE | SOUND_NOTIFY | SOUND_ASYNCH, SOUND_KIND_STREAM},
        {"mci", "P.MID", SOUND_MIDI | SOUND_NOTIFY | SOUND_ASYNCH, SOUND_KIND_MCI},
    };
    for (const Case& c : cases) {
        if (c.kind == SOUND_KIND_MCI && !CSound::MidiAvailable()) continue;
        std::string path = put(c.file, c.kind == SOUND_KIND_MCI ? midi(1000) : wave(1000));
        CSound s(&wnd_, path.c_str(), c.flags);
        ASSERT_TRUE(s.StartSound(0)) << c.name;
        EXPECT_EQ(s.m_nKind, c.kind) << c.name;
        uint32_t t0 = core::peek_ms();
        // 400 ms of the 1000 are played, then the pause lasts until 1400. The remaining 600 ms put
        // the end at 2000, so the sound plays at 1900 and is over at 2200.
        run_until(t0 + 400);
        ASSERT_TRUE(s.Pause()) << c.name;
        EXPECT_FALSE(s.Pause()) << c.name;  // already paused
        run_until(t0 + 1400);
        EXPECT_TRUE(s.IsPlaying()) << c.name;
        ASSERT_TRUE(s.Resume()) << c.name;
        EXPECT_FALSE(s.Resume()) << c.name;
        run_until(t0 + 1900);
        EXPECT_TRUE(s.IsPlaying()) << c.name;
        run_until(t0 + 2200);
        EXPECT_FALSE(s.IsPlaying()) << c.name;
    }
}

TEST_F(SoundTest, ALoopingSelfDeletingSoundGoesOnAfterItsRestart) {
    std::string loop = put("LOOP.WAV", wave(200));
    CSound* s = new CSound(&wnd_, loop.c_str(), SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH | SOUND_LOOP);
    WORD id = s->GetID();
    ASSERT_TRUE(s->StartSound(0));
    ASSERT_EQ(s->m_nKind, SOUND_KIND_STREAM);
    // Its completion message restarts it: it is neither deleted nor handed back.
    EXPECT_EQ(CSound::OnWaveDone((WPARAM)tkf_handle_value(s->m_hWaveOut), (LPARAM)s->m_lpWaveHdr), nullptr);
    ASSERT_EQ(CSound::FindSound(id), s);
    EXPECT_TRUE(s->IsPlaying());
    CSound::StopWaveSound();  // a stop by the chain does delete it
    EXPECT_EQ(CSound::FindSound(id), nullptr);
}

// The dice throw: the shake is cut by the roll, and the shake's notice is
// still queued when the roll plays, perhaps in the header memory the shake
// just gave back. The notice must not end the roll.
TEST_F(SoundTest, ALateNoticeOfACutStreamLeavesTheNextSoundPlaying) {
    std::string shake = put("SHAKE.WAV", wave(1000)), roll = put("ROLL.WAV", wave(600));
    CSound* first = new CSound(&wnd_, shake.c_str(), SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
    ASSERT_TRUE(first->StartSound(0));
    // Read now, because starting the second sound cuts and deletes the first, and `first` is then
    // a dangling pointer.
    const WPARAM cut_device = (WPARAM)tkf_handle_value(first->m_hWaveOut);
    CSound* second = new CSound(&wnd_, roll.c_str(), SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
    const WORD id = second->GetID();
    ASSERT_TRUE(second->StartSound(0));
    MSG m;
    // The filter takes the shake's notice out of the queue without dispatching it, so the test can
    // deliver it by hand.
    ASSERT_TRUE(PeekMessage(&m, wnd_.m_hWnd, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE));
    EXPECT_EQ(m.wParam, cut_device);
    // As it came, and as it comes when the heap hands the freed header to the roll.
    EXPECT_EQ(CSound::OnWaveDone(m.wParam, m.lParam), nullptr);
    // The header belongs to the roll but the device to the shake, so the header address alone must
    // not decide.
    EXPECT_EQ(CSound::OnWaveDone(m.wParam, (LPARAM)second->m_lpWaveHdr), nullptr);
    ASSERT_EQ(CSound::FindSound(id), second);
    EXPECT_TRUE(second->IsPlaying());

    const uint32_t t0 = core::peek_ms();
    run_until(t0 + 500);
    ASSERT_EQ(CSound::FindSound(id), second);  // the roll plays its full length
    EXPECT_TRUE(second->IsPlaying());
    run_until(t0 + 800);
    EXPECT_EQ(CSound::FindSound(id), nullptr);  // and takes itself away at its own end
}

TEST_F(SoundTest, ANewWaveStopsEveryPlayingWaveAndAQueuedOneWaits) {
    std::string a = put("A.WAV", wave(1000)), b = put("B.WAV", wave(300));
    CSound first(&wnd_, a.c_str(), SOUND_WAVE | SOUND_NOTIFY | SOUND_ASYNCH);
    ASSERT_TRUE(first.StartSound(0));
    CSound idle(&wnd_, b.c_str(), SOUND_WAVE);  // the head of the chain, not playing
    CSound* effect = new CSound(&wnd_, b.c_str(), SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
    ASSERT_TRUE(effect->StartSound(0));
    // The first sound has no self-delete flag, so it can still be asked after it was stopped.
    EXPECT_FALSE(first.IsPlaying());

    // A queued effect waits for the one that plays.
    uint32_t t0 = core::peek_ms();
    CSound* queued = new CSound(&wnd_, b.c_str(), SOUND_QUEUE | SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
    ASSERT_TRUE(queued->StartSound(0));
    // The playing effect lasts 300 ms, and StartSound returns after the wait for it.
    EXPECT_GE(core::peek_ms() - t0, 250u);
}

TEST_F(SoundTest, PathPrefixAndFailures) {
    fs::create_directories(dir_ / "DATA" / "SOUND");
    std::ofstream(dir_ / "DATA" / "SOUND" / "GSPS5.WAV", std::ios::binary) << wave(100);
    CSound s(&wnd_, ".\\sound\\gsps5.wav", SOUND_WAVE | SOUND_NOTIFY | SOUND_ASYNCH);
    // The prefix takes the place of the current folder, so ".\sound\gsps5.wav" is found as
    // C:\DATA\SOUND\GSPS5.WAV; letter case does not matter.
    std::snprintf(s.m_szPathPrefix, sizeof s.m_szPathPrefix, "C:\\DATA");
    ASSERT_TRUE(s.StartSound(0));
    EXPECT_EQ(s.m_nKind, SOUND_KIND_STREAM);
    s.Stop();

    // A missing file fails both ways and keeps the error.
    CSound missing(&wnd_, "C:\\NONE.WAV", SOUND_WAVE | SOUND_NOTIFY | SOUND_ASYNCH);
    EXPECT_FALSE(missing.StartSound(0));
    EXPECT_TRUE(missing.m_bFailed);
    EXPECT_NE(missing.m_dwLastError, 0u);
    // A playing sound is not started again.
    const std::string t = put("T.WAV", wave(500));
    CSound twice(&wnd_, t.c_str(), SOUND_WAVE | SOUND_NOTIFY | SOUND_ASYNCH);
    ASSERT_TRUE(twice.StartSound(0));
    EXPECT_FALSE(twice.StartSound(0));
}

}  // namespace

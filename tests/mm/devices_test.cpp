// Wave output, simple sounds, the MCI devices, video and the joystick
// through the message queue, headless on the virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/core.h"
#include "fixtures.h"
#include "gdi/internal.h"
#include "kernel/internal.h"
#include "mm/internal.h"
#include "user/internal.h"
#include "win16/gdi.h"
#include "win16/mmsystem.h"
#include "win16/user.h"

namespace core = tkf::core;

namespace {

// Set up during static initialisation, so the variable is in place before any test body runs. The
// process id keeps parallel runs from writing to the same file.
const std::string g_trace_path = [] {
    std::string p = (std::filesystem::temp_directory_path() / ("mm_devices_trace_" + std::to_string(::getpid()))).string();
    ::setenv("TKF_TRACE", p.c_str(), 1);
    return p;
}();

// One multimedia message as taken from the queue, with the virtual time at which run_until saw it.
struct Got {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint32_t at;
};

// Gives each test an empty drive C, a visible window to receive notifications and a mark in the
// trace. The virtual clock is not set back between tests, so they measure from a time they read
// themselves.
class MmDevices : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("mm_devices_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ::setenv("TKF_DRIVES", ("C=" + dir_.string()).c_str(), 1);
        tkf::dos::reset();
        // A window class can be registered only once under its name, so this happens for the first
        // test alone; the stored result makes every later test fail too if it went wrong.
        static bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "MmTestWindow";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd_ = CreateWindow("MmTestWindow", "mm", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                             nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        // All tests of the process write to one trace file. Its length now, after the window is
        // made, lets new_trace leave out earlier tests and this setup.
        trace_mark_ = trace_text().size();
    }
    void TearDown() override {
        // Devices and sounds are stopped while their window still exists. The drain then removes
        // leftover messages so that the next test does not count them, and the files go last.
        mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
        sndPlaySound(nullptr, 0);
        DestroyWindow(hwnd_);
        drain(core::peek_ms() + 1);
        std::filesystem::remove_all(dir_);
    }

    // Writes the file into the test's directory and returns the path under which the emulated
    // drive knows it. A failed write is reported, but the path is returned all the same.
    std::string put(const char* name, const std::vector<uint8_t>& bytes) {
        EXPECT_TRUE(mmfix::write_file((dir_ / name).string(), bytes));
        return std::string("C:\\") + name;
    }

    // Runs the message loop until the virtual clock reaches `deadline` (or
    // `stop` says so), keeping the multimedia messages with their times.
    std::vector<Got> run_until(uint32_t deadline, std::function<bool(const Got&)> stop = {}) {
        std::vector<Got> got;
        // The count bounds the loop should the clock or the queue never settle.
        for (int guard = 0; guard < 100000; ++guard) {
            MSG m;
            // The queue is emptied before the clock moves, so a message gets the time at which it
            // became available, not a later one.
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                // This range takes in the joystick, MCI and wave output messages. They are kept
                // and not dispatched; everything else goes to its window as usual.
                if (m.message >= MM_JOY1MOVE && m.message <= MM_MOM_DONE) {
                    got.push_back({m.message, m.wParam, m.lParam, core::peek_ms()});
                    // Returns with the clock still at this message's time. Messages behind it stay
                    // in the queue for the next call.
                    if (stop && stop(got.back())) return got;
                } else {
                    DispatchMessage(&m);
                }
            }
            uint32_t now = core::peek_ms();
            if (now >= deadline) break;
            // Lets the devices do what is due at this time and tells when they next need
            // attention.
            uint32_t due = core::pump_time_sources(now);
            // Pumping may have queued a message; it is handled at the present time, before any
            // jump.
            if (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) continue;
            // Jumps straight to the next due time but not past the deadline, and by at least 1 ms
            // so that the loop gets on. At 100 with a deadline of 1100, a due time of 350 leads to
            // 350, and one of 90 leads to 101.
            core::advance_to(std::max(now + 1, std::min(due, deadline)));
        }
        return got;
    }
    void drain(uint32_t deadline) { run_until(deadline); }

    // Reads the whole file afresh on each call, so a string taken earlier does not grow; a missing
    // file gives an empty string.
    static std::string trace_text() {
        std::ifstream f(g_trace_path);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Relies on the trace only growing: substr throws if the text is shorter than the mark.
    std::string new_trace() const { return trace_text().substr(trace_mark_); }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }

    // The window handle as a number in two widths: waveOutOpen takes the pointer-sized one, the
    // MCI parameter blocks a DWORD.
    DWORD_PTR cb() const { return DWORD_PTR(tkf_handle_value(hwnd_)); }
    DWORD cb32() const { return DWORD(tkf_handle_value(hwnd_)); }

    // Opens an MCI device and returns its id, or 0 on an error, whose code goes to err if given.
    // The flags name only the fields that are filled: a null type leaves the choice to the file's
    // extension, and an empty element opens the driver without a file.
    UINT open(const char* type, const std::string& element, DWORD* err = nullptr) {
        MCI_OPEN_PARMS o{};
        o.lpstrDeviceType = type;
        o.lpstrElementName = element.c_str();
        DWORD flags = (type ? MCI_OPEN_TYPE : 0) | (element.empty() ? 0 : MCI_OPEN_ELEMENT);
        DWORD e = mciSendCommand(0, MCI_OPEN, flags, DWORD_PTR(&o));
        if (err) *err = e;
        return e ? 0 : o.wDeviceID;
    }
    // from and to are always filled in but count only when flags holds MCI_FROM or MCI_TO. The
    // callback window likewise matters only with MCI_NOTIFY.
    DWORD play(UINT id, DWORD flags, DWORD from = 0, DWORD to = 0) {
        MCI_PLAY_PARMS p{};
        p.dwCallback = cb32();
        p.dwFrom = from;
        p.dwTo = to;
        return mciSendCommand(id, MCI_PLAY, flags, DWORD_PTR(&p));
    }
    // A failed query is reported without ending the test, and the caller then normally sees the 0
    // the block was cleared to.
    DWORD status(UINT id, DWORD item) {
        MCI_STATUS_PARMS s{};
        s.dwItem = item;
        EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&s)), 0u);
        return s.dwReturn;
    }
    // For commands that need no more than the callback window, such as stop, pause, resume and
    // close.
    DWORD simple(UINT id, UINT msg, DWORD flags = 0) {
        MCI_GENERIC_PARMS g{cb32()};
        return mciSendCommand(id, msg, flags, DWORD_PTR(&g));
    }

    std::filesystem::path dir_;
    HWND hwnd_ = nullptr;
    size_t trace_mark_ = 0;
};

// One channel of 8 bits makes a block of one byte, so the bytes per second equal the sample rate.
PCMWAVEFORMAT pcm8(uint32_t rate) {
    PCMWAVEFORMAT f{};
    f.wf.wFormatTag = WAVE_FORMAT_PCM;
    f.wf.nChannels = 1;
    f.wf.nSamplesPerSec = rate;
    f.wf.nAvgBytesPerSec = rate;
    f.wf.nBlockAlign = 1;
    f.wBitsPerSample = 8;
    return f;
}

TEST_F(MmDevices, StreamedWavePostsDoneAfterItsLength) {
    auto w = mmfix::wave(250);
    // Wave output takes bare samples, so the 44 bytes of file header are left off.
    std::vector<char> data(w.begin() + 44, w.end());
    PCMWAVEFORMAT fmt = pcm8(22050);
    // A query only asks whether the format would be accepted and opens nothing, which is why no
    // handle is passed.
    EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &fmt.wf, 0, 0, WAVE_FORMAT_QUERY), 0u);
    PCMWAVEFORMAT bad = fmt;
    bad.wf.wFormatTag = 2;
    EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &bad.wf, 0, 0, WAVE_FORMAT_QUERY), UINT(WAVERR_BADFORMAT));

    HWAVEOUT h = nullptr;
    ASSERT_EQ(waveOutOpen(&h, WAVE_MAPPER, &fmt.wf, cb(), 0, CALLBACK_WINDOW), 0u);
    WAVEHDR hdr{};
    hdr.lpData = data.data();
    hdr.dwBufferLength = DWORD(data.size());
    // A header has to be prepared before it can be written; until then the write is refused and
    // nothing is queued.
    EXPECT_EQ(waveOutWrite(h, &hdr, sizeof hdr), UINT(WAVERR_UNPREPARED));
    ASSERT_EQ(waveOutPrepareHeader(h, &hdr, sizeof hdr), 0u);
    uint32_t t0 = core::peek_ms();
    ASSERT_EQ(waveOutWrite(h, &hdr, sizeof hdr), 0u);
    // The buffer belongs to the device until its done message, so it cannot be unprepared yet. The
    // same call succeeds further down.
    EXPECT_EQ(waveOutUnprepareHeader(h, &hdr, sizeof hdr), UINT(WAVERR_STILLPLAYING));
    auto got = run_until(t0 + 1000, [](const Got& g) { return g.message == MM_WOM_DONE; });
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().message, UINT(MM_WOM_DONE));
    EXPECT_EQ(got.back().at, t0 + 250);
    // The message carries the device handle in wParam and the header's address in lParam, by which
    // a program with several buffers knows which one came back.
    EXPECT_EQ(got.back().wParam, WPARAM(tkf_handle_value(h)));
    EXPECT_EQ(got.back().lParam, LPARAM(&hdr));
    EXPECT_TRUE(hdr.dwFlags & WHDR_DONE);
    EXPECT_EQ(waveOutUnprepareHeader(h, &hdr, sizeof hdr), 0u);
    EXPECT_EQ(waveOutClose(h), 0u);
}

TEST_F(MmDevices, TheMessageLoopWaitsForTheNotification) {
    // GetMessage itself pumps the devices and jumps the virtual clock.
    UINT id = open("waveaudio", put("short.wav", mmfix::wave(250)));
    ASSERT_NE(id, 0u);
    // Read before the play starts, so that the 250 ms are measured from there.
    uint32_t t0 = core::peek_ms();
    ASSERT_EQ(play(id, MCI_NOTIFY), 0u);
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0) && m.message != MM_MCINOTIFY) DispatchMessage(&m);
    EXPECT_EQ(m.message, UINT(MM_MCINOTIFY));
    EXPECT_EQ(m.wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(m.hwnd, hwnd_);
    EXPECT_GE(core::peek_ms(), t0 + 250);
    // The end is given 10 ms of room because the loop's own clock reads may move the time on by a
    // few steps.
    EXPECT_LE(core::peek_ms(), t0 + 260);
}

TEST_F(MmDevices, HeaderLoopsAndPauseShiftTheEnd) {
    auto w = mmfix::wave(250);
    std::vector<char> data(w.begin() + 44, w.end());
    PCMWAVEFORMAT fmt = pcm8(22050);
    HWAVEOUT h = nullptr;
    ASSERT_EQ(waveOutOpen(&h, WAVE_MAPPER, &fmt.wf, cb(), 0, CALLBACK_WINDOW), 0u);
    WAVEHDR hdr{};
    hdr.lpData = data.data();
    hdr.dwBufferLength = DWORD(data.size());
    // Both marks on one header make this single buffer the whole loop. The count is the number of
    // plays in all, so 3 plays of 250 ms take 750 ms.
    hdr.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    hdr.dwLoops = 3;
    waveOutPrepareHeader(h, &hdr, sizeof hdr);
    uint32_t t0 = core::peek_ms();
    ASSERT_EQ(waveOutWrite(h, &hdr, sizeof hdr), 0u);
    run_until(t0 + 100);
    // Paused from t0 + 100 to t0 + 600, which moves the end back by exactly 500 ms.
    waveOutPause(h);
    run_until(t0 + 600);
    waveOutRestart(h);
    auto got = run_until(t0 + 5000, [](const Got& g) { return g.message == MM_WOM_DONE; });
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().at, t0 + 750 + 500);  // three loops plus the pause
    // Three plays make two repeats; the first run through the buffer is not traced as a loop.
    EXPECT_EQ(count(new_trace(), "sound.loop handle="), 2);
    EXPECT_EQ(count(new_trace(), "sound.pause handle="), 1);

    // "Forever" loops end only with a reset, which hands the buffer back.
    hdr.dwLoops = 0x7FFFFFFF;
    // Assigning the flags wipes the old ones, so WHDR_PREPARED has to be put back or the write
    // would be refused. The done flag of the first play is cleared by the same stroke.
    hdr.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP | WHDR_PREPARED;
    ASSERT_EQ(waveOutWrite(h, &hdr, sizeof hdr), 0u);
    got = run_until(core::peek_ms() + 5000);
    EXPECT_TRUE(got.empty());
    // Closing with a buffer still queued is refused and leaves the handle usable, so the reset
    // below can free it.
    EXPECT_EQ(waveOutClose(h), UINT(WAVERR_STILLPLAYING));
    uint32_t t1 = core::peek_ms();
    waveOutReset(h);
    got = run_until(t1 + 10);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, UINT(MM_WOM_DONE));
    // The reset returns the buffer at once, not at the end of the current round.
    EXPECT_EQ(got[0].at, t1);
    EXPECT_EQ(waveOutClose(h), 0u);
}

TEST_F(MmDevices, LoopingSimpleSoundLoopsUntilStopped) {
    std::string f = put("loop.wav", mmfix::wave(250));
    uint32_t t0 = core::peek_ms();
    ASSERT_TRUE(sndPlaySound(f.c_str(), SND_ASYNC | SND_LOOP));
    // Rounds of 250 ms end at 250, 500, 750 and 1000, so 1100 ms hold four repeats and stop well
    // short of the fifth.
    run_until(t0 + 1100);
    std::string t = new_trace();
    // 0x9 is SND_ASYNC (1) plus SND_LOOP (8). The trace doubles each backslash, hence four in the
    // source for one in the path.
    EXPECT_EQ(count(t, "sound.start file=\"C:\\\\loop.wav\" flags=0x9"), 1) << t;
    EXPECT_EQ(count(t, "sound.loop file="), 4);
    EXPECT_EQ(count(t, "sound.stop"), 0);
    // The fourth repeat falls on exactly four lengths, so no delay adds up from round to round.
    EXPECT_NE(t.find(std::to_string(t0 + 1000) + " sound.loop"), std::string::npos) << t;
    // With SND_NOSTOP the call gives way to the sound already playing. That one goes on and is
    // ended by the null call below.
    EXPECT_FALSE(sndPlaySound(f.c_str(), SND_ASYNC | SND_NOSTOP));
    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    EXPECT_EQ(count(new_trace(), "sound.stop file=\"C:\\\\loop.wav\" reason=stop"), 1);
}

TEST_F(MmDevices, WaitingPlaysAdvanceTheClockByTheirLength) {
    std::string f = put("sync.wav", mmfix::wave(250));
    uint32_t t0 = core::peek_ms();
    ASSERT_TRUE(sndPlaySound(f.c_str(), SND_SYNC));
    // No message loop runs in between: the waiting call itself moves the clock by the sound's
    // length.
    EXPECT_EQ(core::peek_ms() - t0, 250u);
    UINT id = open("waveaudio", f);
    ASSERT_NE(id, 0u);
    uint32_t t1 = core::peek_ms();
    ASSERT_EQ(play(id, MCI_WAIT | MCI_NOTIFY), 0u);
    EXPECT_EQ(core::peek_ms() - t1, 250u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD(MCI_MODE_STOP));
    // The play is over when the call returns, yet its notification still arrives through the
    // queue, so a few milliseconds are enough to collect it.
    auto got = run_until(core::peek_ms() + 5);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
}

TEST_F(MmDevices, SequencerRangeNotifiesSuccessAfterItsSpan) {
    UINT id = open("sequencer", put("song.mid", mmfix::midi_2s()));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(status(id, MCI_SEQ_STATUS_PORT), DWORD(MIDI_MAPPER));
    MCI_SET_PARMS s{};
    s.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    // Lengths, positions and play ranges are all given in the current time format, so it has to be
    // set before any of them is used.
    ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, DWORD_PTR(&s)), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 2000u);
    uint32_t t0 = core::peek_ms();
    // From 500 to 1500 in a song of 2000 ms: the success message is due 1000 ms later, and the
    // position then rests at 1500, not at the song's end.
    ASSERT_EQ(play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, 500, 1500), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD(MCI_MODE_PLAY));
    auto got = run_until(t0 + 3000, [](const Got& g) { return g.message == MM_MCINOTIFY; });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(LOWORD(got[0].lParam), id);
    EXPECT_EQ(got[0].at, t0 + 1000);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 1500u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD(MCI_MODE_STOP));
    std::string t = new_trace();
    EXPECT_NE(t.find("mci.open type=sequencer element=\"C:\\\\song.mid\" id=" + std::to_string(id)), std::string::npos);
    EXPECT_NE(t.find("mci.play id=" + std::to_string(id) + " from=500 to=1500"), std::string::npos);
    // Code 1 is MCI_NOTIFY_SUCCESSFUL; the trace line has to carry the same time as the message.
    EXPECT_NE(t.find(std::to_string(t0 + 1000) + " mci.notify id=" + std::to_string(id) + " code=1"), std::string::npos);
    // The start lies beyond the song's 2000 ms, so the play is refused outright.
    EXPECT_EQ(play(id, MCI_FROM, 2500), DWORD(MCIERR_OUTOFRANGE));
}

TEST_F(MmDevices, NewPlaySupersedesOrAbortsThePendingNotification) {
    UINT id = open(nullptr, put("song.mid", mmfix::midi_2s()));  // type from the extension
    ASSERT_NE(id, 0u);
    uint32_t t0 = core::peek_ms();
    ASSERT_EQ(play(id, MCI_NOTIFY | MCI_FROM, 0), 0u);
    run_until(t0 + 300);
    uint32_t t1 = core::peek_ms();  // the loop's own clock reads moved it a step or two
    ASSERT_EQ(play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, 0, 500), 0u);
    auto got = run_until(t0 + 3000);
    // One message for each play: the first is superseded at the moment the second begins, the
    // second succeeds after its own 500 ms.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_SUPERSEDED));
    EXPECT_EQ(got[0].at, t1);
    EXPECT_EQ(got[1].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(got[1].at, t1 + 500);
    // A play without notification, or a stop, aborts the pending one.
    ASSERT_EQ(play(id, MCI_NOTIFY | MCI_FROM, 0), 0u);
    ASSERT_EQ(play(id, MCI_FROM, 0), 0u);
    ASSERT_EQ(play(id, MCI_NOTIFY | MCI_FROM, 0), 0u);
    ASSERT_EQ(simple(id, MCI_STOP), 0u);
    // Three plays were started but only two asked for a message. Both were cut short, the first by
    // the silent play and the last by the stop, so no success may follow although the wait
    // outlasts the song.
    got = run_until(core::peek_ms() + 3000);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_ABORTED));
    EXPECT_EQ(got[1].wParam, WPARAM(MCI_NOTIFY_ABORTED));
    // Closing drops a pending notification, and ids are not handed out again.
    ASSERT_EQ(play(id, MCI_NOTIFY), 0u);
    ASSERT_EQ(simple(id, MCI_CLOSE), 0u);
    // Waits longer than the song lasts, so a notification that outlived the close would show up.
    EXPECT_TRUE(run_until(core::peek_ms() + 3000).empty());
    UINT again = open("sequencer", "C:\\song.mid");
    EXPECT_NE(again, id);
    // Because ids are not reused, a stale one is refused and cannot reach the newly opened device.
    EXPECT_EQ(simple(id, MCI_STOP), DWORD(MCIERR_INVALID_DEVICE_ID));
}

TEST_F(MmDevices, PausedPlayNotifiesOnlyAfterResume) {
    UINT id = open("waveaudio", put("long.wav", mmfix::wave(1000)));
    ASSERT_NE(id, 0u);
    uint32_t t0 = core::peek_ms();
    ASSERT_EQ(play(id, MCI_NOTIFY), 0u);
    run_until(t0 + 400);
    // The time played is measured, not taken to be 400, since the clock may stand slightly past
    // the requested deadline.
    uint32_t played = core::peek_ms() - t0;
    ASSERT_EQ(simple(id, MCI_PAUSE), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD(MCI_MODE_PAUSE));
    // The file lasts 1000 ms, so without the pause its end would fall inside this wait.
    EXPECT_TRUE(run_until(t0 + 2000).empty());
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), played);
    uint32_t t1 = core::peek_ms();
    ASSERT_EQ(simple(id, MCI_RESUME), 0u);
    auto got = run_until(t1 + 2000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    // Only the remainder is played after the resume: with 400 ms played, the end comes 600 ms
    // after t1.
    EXPECT_EQ(got[0].at, t1 + 1000 - played);

    // The sequencer cannot resume: a pause ends its play (aborted) and a
    // play from the current position finishes the rest.
    UINT seq = open("sequencer", put("song.mid", mmfix::midi_2s()));
    uint32_t t2 = core::peek_ms();
    ASSERT_EQ(play(seq, MCI_NOTIFY | MCI_FROM, 0), 0u);
    run_until(t2 + 500);
    uint32_t tp = core::peek_ms();
    ASSERT_EQ(simple(seq, MCI_PAUSE), 0u);
    got = run_until(t2 + 1500);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_ABORTED));
    EXPECT_EQ(got[0].at, tp);
    EXPECT_EQ(status(seq, MCI_STATUS_MODE), DWORD(MCI_MODE_PAUSE));
    EXPECT_EQ(simple(seq, MCI_RESUME), DWORD(MCIERR_UNSUPPORTED_FUNCTION));
    uint32_t t3 = core::peek_ms();
    ASSERT_EQ(play(seq, MCI_NOTIFY), 0u);
    got = run_until(t3 + 5000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    // A play without MCI_FROM goes on from where the pause left it. If 500 of the 2000 ms were
    // played, 1500 remain from t3.
    EXPECT_EQ(got[0].at, t3 + 2000 - (tp - t2));
    char text[MAXERRORLENGTH];
    EXPECT_TRUE(mciGetErrorString(MCIERR_UNSUPPORTED_FUNCTION, text, sizeof text));
    EXPECT_GT(std::strlen(text), 10u);
}

// The screen holds one palette index per pixel, so the index is looked up in the system palette
// before colours are compared. Coordinates are screen coordinates and are not checked, so they
// must lie on the screen.
bool is_colour(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t i = tkf::gdi::screen_pixels()[y * tkf::gdi::screen_pitch() + x];
    auto c = tkf::gdi::system_palette()[i];
    return c.r == r && c.g == g && c.b == b;
}

TEST_F(MmDevices, VideoShowsItsLastFrameWhenItNotifies) {
    // Ten frames at 10 per second: blue, the last one red.
    auto bytes = mmfix::avi(64, 48, 10, 10, [](int i) {
        return i == 9 ? mmfix::Rgb{255, 0, 0} : mmfix::Rgb{0, 0, 255};
    });
    std::string f = put("clip.avi", bytes);
    // Opens the driver by type alone, without a file. It has an id of its own and is closed
    // separately at the end.
    UINT driver = open("avivideo", "");
    ASSERT_NE(driver, 0u);
    MCI_ANIM_OPEN_PARMS o{};
    o.lpstrElementName = f.c_str();
    o.dwStyle = WS_CHILD;
    o.hWndParent = hwnd_;
    // The style and parent in the block count only because their flags are given here. No type is
    // named, so it follows from the file's extension.
    ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_ANIM_OPEN_WS | MCI_ANIM_OPEN_PARENT, DWORD_PTR(&o)), 0u);
    UINT id = o.wDeviceID;
    MCI_ANIM_WINDOW_PARMS w{};
    w.nCmdShow = SW_SHOW;
    ASSERT_EQ(mciSendCommand(id, MCI_WINDOW, MCI_ANIM_WINDOW_STATE, DWORD_PTR(&w)), 0u);
    HWND video = tkf_handle<HWND>(status(id, MCI_ANIM_STATUS_HWND));
    ASSERT_TRUE(IsWindow(video));
    EXPECT_EQ(GetParent(video), hwnd_);
    // The window gets the clip's own size, so its corners are the corners of the picture.
    MoveWindow(video, 100, 80, 64, 48, TRUE);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 10u);  // frames by default
    uint32_t t0 = core::peek_ms();
    ASSERT_EQ(play(id, MCI_NOTIFY), 0u);
    run_until(t0 + 500);
    RECT rc;
    GetWindowRect(video, &rc);
    // Half-way through the 1000 ms a blue frame is on show; the centre of the 64 by 48 picture is
    // at (32, 24).
    EXPECT_TRUE(is_colour(rc.left + 32, rc.top + 24, 0, 0, 255));
    auto got = run_until(t0 + 3000, [](const Got& g) { return g.message == MM_MCINOTIFY; });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    // Ten frames at ten per second last 1000 ms, so the last frame has its full time on the screen
    // before the message.
    EXPECT_EQ(got[0].at, t0 + 1000);
    EXPECT_TRUE(is_colour(rc.left + 32, rc.top + 24, 255, 0, 0));
    EXPECT_TRUE(is_colour(rc.left, rc.top, 255, 0, 0));
    // The right and bottom edges of a RECT lie just outside it, so the last pixel is one less.
    // Centre and opposite corners together show that the red frame fills the window.
    EXPECT_TRUE(is_colour(rc.right - 1, rc.bottom - 1, 255, 0, 0));
    std::string t = new_trace();
    EXPECT_NE(t.find("video.open file=\"C:\\\\clip.avi\""), std::string::npos) << t;
    EXPECT_NE(t.find(std::to_string(t0 + 1000) + " video.end file=\"C:\\\\clip.avi\""), std::string::npos) << t;
    ASSERT_EQ(simple(id, MCI_CLOSE), 0u);
    // The clip's window goes with the clip, without a DestroyWindow from the program.
    EXPECT_FALSE(IsWindow(video));
    EXPECT_EQ(mciSendCommand(driver, MCI_CLOSE, MCI_WAIT, 0), 0u);
}

TEST_F(MmDevices, VideoThatBreaksOffNotifiesFailure) {
    auto bytes = mmfix::avi(32, 32, 10, 10, [](int) { return mmfix::Rgb{0, 255, 0}; });
    bytes.resize(bytes.size() / 2);  // cut inside the frames, the index lost
    UINT id = open("avivideo", put("cut.avi", bytes));
    // A file cut within its frames can still be opened; the damage shows only when the play
    // reaches it.
    ASSERT_NE(id, 0u);
    uint32_t t0 = core::peek_ms();
    ASSERT_EQ(play(id, MCI_NOTIFY), 0u);
    auto got = run_until(t0 + 3000, [](const Got& g) { return g.message == MM_MCINOTIFY; });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM(MCI_NOTIFY_FAILURE));
    // The failure is reported when the frames run out, before the full 1000 ms have passed.
    EXPECT_LT(got[0].at, t0 + 1000);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD(MCI_MODE_STOP));
    EXPECT_NE(new_trace().find("error=broken-stream"), std::string::npos);
}

TEST_F(MmDevices, BadFilesFailWithAnErrorAndATraceLine) {
    auto w = mmfix::wave(250);
    auto cut = w;
    // Leaves the 44 header bytes and 56 bytes of samples, fewer than the header promises.
    cut.resize(100);
    auto adpcm = mmfix::wave(250, 22050, 1, 8, 440, 0.5, 2);
    auto midi = mmfix::midi_2s();
    // Takes away the tail of the file, where a MIDI track has its end event.
    midi.resize(midi.size() - 7);
    auto avi = mmfix::avi(16, 16, 2, 10, [](int) { return mmfix::Rgb{1, 2, 3}; });
    // Sixty bytes end inside the AVI headers, before any frame.
    std::vector<uint8_t> bad_avi(avi.begin(), avi.begin() + 60);
    std::vector<uint8_t> junk_avi(4000, 0x5A);
    struct Case {
        const char* type;
        const char* file;
        std::vector<uint8_t> bytes;
        DWORD want;
    } cases[] = {
        {"waveaudio", "cut.wav", cut, MCIERR_INVALID_FILE},
        {"waveaudio", "adpcm.wav", adpcm, MCIERR_INVALID_FILE},
        {"sequencer", "bad.mid", midi, MCIERR_INVALID_FILE},
        {"avivideo", "bad.avi", bad_avi, MCIERR_INVALID_FILE},
        {"avivideo", "junk.avi", junk_avi, MCIERR_INVALID_FILE},
        {"waveaudio", "missing.wav", {}, MCIERR_FILE_NOT_FOUND},
        {"opera", "x.wav", w, MCIERR_INVALID_DEVICE_NAME},
    };
    for (auto& c : cases) {
        std::string path = std::string("C:\\") + c.file;
        // An empty byte list means that no file is written, which makes the missing.wav case.
        if (!c.bytes.empty()) put(c.file, c.bytes);
        DWORD err = 0;
        EXPECT_EQ(open(c.type, path, &err), 0u) << c.file;
        EXPECT_EQ(err, c.want) << c.file;
        EXPECT_NE(new_trace().find("error=" + std::to_string(c.want)), std::string::npos) << c.file;
    }
    // The simple sound calls reuse the files the loop has written. They only return FALSE, so the
    // reason is looked for in the trace.
    EXPECT_FALSE(sndPlaySound("C:\\cut.wav", SND_SYNC));
    EXPECT_FALSE(sndPlaySound("C:\\adpcm.wav", SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(sndPlaySound("C:\\missing.wav", SND_ASYNC));
    std::string t = new_trace();
    // SND_SYNC has the value 0, hence flags=0x0.
    EXPECT_NE(t.find("sound.start file=\"C:\\\\cut.wav\" flags=0x0 error=truncated"), std::string::npos) << t;
    EXPECT_NE(t.find("error=not-pcm"), std::string::npos);
    EXPECT_NE(t.find("error=not-found"), std::string::npos);
}

TEST_F(MmDevices, SoundFromMemoryIsCopied) {
    auto w = mmfix::wave(250);
    uint32_t t0 = core::peek_ms();
    // With SND_MEMORY the argument points to a complete wave file in memory, header included, and
    // not to a name.
    ASSERT_TRUE(sndPlaySound(reinterpret_cast<LPCSTR>(w.data()), SND_MEMORY | SND_ASYNC));
    std::fill(w.begin(), w.end(), 0);  // the caller may reuse its block at once
    run_until(t0 + 300);
    std::string t = new_trace();
    EXPECT_NE(t.find("sound.start memory="), std::string::npos) << t;
    // The sound still ends after its full 250 ms although header and samples were overwritten
    // right after the start.
    EXPECT_NE(t.find(std::to_string(t0 + 250) + " sound.stop memory="), std::string::npos) << t;
}

TEST_F(MmDevices, JoystickIsMissingUntilTheScriptSetsIt) {
    JOYINFO j{};
    // A joystick may already be set by the script; the unplugged answers are checked only when
    // there is none.
    if (!tkf::user::scripted_joystick().present) {
        EXPECT_EQ(joyGetNumDevs(), 0u);
        EXPECT_EQ(joyGetPos(JOYSTICKID1, &j), UINT(JOYERR_UNPLUGGED));
        EXPECT_EQ(joySetCapture(hwnd_, JOYSTICKID1, 100, TRUE), UINT(JOYERR_UNPLUGGED));
    }
    tkf::mm::set_scripted_joystick(1000, 60000, JOY_BUTTON1);
    EXPECT_EQ(joyGetNumDevs(), 1u);
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &j), 0u);
    EXPECT_EQ(j.wXpos, 1000u);
    EXPECT_EQ(j.wYpos, 60000u);
    EXPECT_EQ(j.wButtons, UINT(JOY_BUTTON1));
    EXPECT_EQ(joyGetPos(JOYSTICKID2, &j), UINT(JOYERR_UNPLUGGED));
    ASSERT_EQ(joySetCapture(hwnd_, JOYSTICKID1, 100, TRUE), 0u);
    // A stick that is already captured cannot be captured again, not even for the same window.
    EXPECT_EQ(joySetCapture(hwnd_, JOYSTICKID1, 100, TRUE), UINT(JOYERR_NOCANDO));
    ASSERT_EQ(joySetThreshold(JOYSTICKID1, 5000), 0u);
    // Y moves by 2000, less than the 5000 of the threshold, so the released button is the only
    // thing to report.
    tkf::mm::set_scripted_joystick(1000, 62000, 0);  // below the threshold, button up
    // The capture polls every 100 ms, so 150 ms hold a poll that sees the change.
    auto got = run_until(core::peek_ms() + 150);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, UINT(MM_JOY1BUTTONUP));
    // X jumps by 39000, far over the threshold, and this time the move is reported, with the new x
    // in the low word of lParam.
    tkf::mm::set_scripted_joystick(40000, 62000, 0);
    got = run_until(core::peek_ms() + 150);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, UINT(MM_JOY1MOVE));
    EXPECT_EQ(LOWORD(got[0].lParam), 40000);
    EXPECT_EQ(joyReleaseCapture(JOYSTICKID1), 0u);
    // Waits five polling periods to show that nothing more arrives after the release.
    EXPECT_TRUE(run_until(core::peek_ms() + 500).empty());
}

}  // namespace

// Wave, RIFF and MIDI parsing, the mixer and the synthesiser, tested
// directly (no windows or messages).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "fixtures.h"
#include "kernel/internal.h"
#include "mm/midifile.h"
#include "mm/mixer.h"
#include "mm/riff.h"
#include "mm/synth.h"
#include "mm/video.h"
#include "win16/mmsystem.h"

using namespace tkf::mm;

namespace {

// Checks the wave and MIDI parsers, the mmio calls, the mixer, the synthesiser and the video
// reader against generated files whose contents are known exactly. Good files must give the
// computed lengths, formats and event times. Bad ones are made from a good file by changing a few
// bytes or cutting it short, or are built by hand, so that each case leads to one expected error.
// Tests that need real files put them in the temporary directory under names with the process id,
// which keeps parallel runs apart.
std::vector<uint8_t> with_format_tag(std::vector<uint8_t> w, uint16_t tag) {
    w[20] = uint8_t(tag);
    w[21] = uint8_t(tag >> 8);
    return w;
}

TEST(Wave, ParsesLengthAndFormat) {
    auto w = mmfix::wave(250, 22050, 1, 8);
    riff::WaveInfo info;
    ASSERT_EQ(riff::parse_wave(w, info), riff::WaveError::None);
    // The file holds 5512 frames, which is 249.98 ms, so the length must be rounded and not cut to
    // 249.
    EXPECT_EQ(info.length_ms(), 250u);
    EXPECT_EQ(info.rate, 22050u);
    EXPECT_EQ(info.frames(), 22050u / 4);
    auto s = mmfix::wave(100, 44100, 2, 16);
    ASSERT_EQ(riff::parse_wave(s, info), riff::WaveError::None);
    EXPECT_EQ(info.length_ms(), 100u);
    // Two channels of two bytes each.
    EXPECT_EQ(info.block_align, 4);
}

TEST(Wave, BadFilesGiveTheirError) {
    auto good = mmfix::wave(250);
    auto truncated = good;
    // The RIFF size still gives the full length, so the outer size is already wrong here.
    truncated.resize(truncated.size() / 2);
    auto data_past_end = good;  // RIFF size fixed up, data chunk still too long
    // The data chunk still claims 5512 bytes where 5412 remain. With the RIFF size corrected, only
    // the check on the chunk itself can find this.
    data_past_end.resize(data_past_end.size() - 100);
    mmfix::set32(data_past_end, 4, uint32_t(data_past_end.size() - 8));
    auto three_channels = good;
    // Byte 22 is the low byte of the channel count in the 44-byte header that wave() writes.
    three_channels[22] = 3;
    // The first 36 bytes end just after the fmt chunk; the RIFF size becomes 36 - 8 = 28, so the
    // file is whole but has no data chunk.
    std::vector<uint8_t> no_data(good.begin(), good.begin() + 36);
    mmfix::set32(no_data, 4, 28);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        riff::WaveError want;
    } cases[] = {
        {"empty", {}, riff::WaveError::NotRiff},
        {"not riff", std::vector<uint8_t>(64, 'x'), riff::WaveError::NotRiff},
        {"truncated", truncated, riff::WaveError::Truncated},
        {"data past end", data_past_end, riff::WaveError::Truncated},
        {"adpcm", with_format_tag(good, 2), riff::WaveError::NotPcm},
        {"three channels", three_channels, riff::WaveError::BadFormat},
        {"no data", no_data, riff::WaveError::NoData},
    };
    for (auto& c : cases) {
        riff::WaveInfo info;
        EXPECT_EQ(riff::parse_wave(c.bytes, info), c.want) << c.name;
    }
}

TEST(Midi, TempoChangeGivesTwoSeconds) {
    auto f = mmfix::midi_2s();
    midi::Song song;
    ASSERT_EQ(midi::parse(f, song), midi::Error::None);
    EXPECT_EQ(song.format, 1);
    EXPECT_EQ(song.tracks, 2);
    EXPECT_EQ(song.length_ms(), 2000u);
    // Program, two notes on (the second by running status), then offs at 1 s,
    // the third note at 1 s and its end at 2 s.
    ASSERT_EQ(song.events.size(), 7u);
    // Event 2 has no status byte in the file, so 0x90 here shows that the parser filled it in from
    // the note before.
    EXPECT_EQ(song.events[2].status, 0x90);
    EXPECT_EQ(song.events[2].d1, 64);
    // 960 ticks at 480 per quarter are two quarters of 500000 us. The last 480 ticks take one
    // quarter at the new tempo, another 1000000 us.
    EXPECT_EQ(song.events[3].us, 1000000u);
    EXPECT_EQ(song.events.back().us, 2000000u);
    // Several events share a time, so the order only has to be non-decreasing.
    EXPECT_TRUE(std::is_sorted(song.events.begin(), song.events.end(),
                               [](auto& a, auto& b) { return a.us < b.us; }));
}

TEST(Midi, MalformedFilesAreRefused) {
    auto good = mmfix::midi_2s();
    auto cut = good;
    cut.resize(cut.size() - 10);  // last track claims more than there is
    auto format2 = good;
    // Byte 9 is the low byte of the big-endian format number, and bytes 12 and 13 are the
    // division.
    format2[9] = 2;
    auto zero_div = good;
    zero_div[12] = zero_div[13] = 0;
    // A data byte first in a track: no running status to use.
    std::vector<uint8_t> no_status = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    // The delta time 0 is followed by 0x40, whose top bit is clear.
    mmfix::track(no_status, {0x00, 0x40, 0x40});
    // A delta time of five bytes.
    std::vector<uint8_t> long_vlq = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    // Four bytes with the continuation bit set, then a fifth. The note on after it is well formed,
    // so the delta time is the only thing to refuse.
    mmfix::track(long_vlq, {0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100});
    // A meta event whose length runs past its track.
    std::vector<uint8_t> long_meta = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    // The length byte 0x7F claims 127 bytes where one is left.
    mmfix::track(long_meta, {0x00, 0xFF, 0x01, 0x7F, 'a'});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        midi::Error want;
    } cases[] = {
        {"empty", {}, midi::Error::NotMidi},
        {"wave", mmfix::wave(10), midi::Error::NotMidi},
        {"cut", cut, midi::Error::BadTrack},
        {"format 2", format2, midi::Error::BadHeader},
        {"zero division", zero_div, midi::Error::BadHeader},
        {"no status", no_status, midi::Error::BadEvent},
        {"long vlq", long_vlq, midi::Error::BadEvent},
        {"long meta", long_meta, midi::Error::BadEvent},
    };
    for (auto& c : cases) {
        midi::Song s;
        EXPECT_EQ(midi::parse(c.bytes, s), c.want) << c.name;
    }
}

// ---- RIFF navigation through mmio, on a file in a mapped drive ---------------------------
class Mmio : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("mm_mmio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ::setenv("TKF_DRIVES", ("C=" + dir_.string()).c_str(), 1);
        // Follows the change of TKF_DRIVES so that the drive mapping set here is the one the test
        // uses.
        tkf::dos::reset();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(Mmio, DescendsIntoWaveChunks) {
    auto w = mmfix::wave(250);
    ASSERT_TRUE(mmfix::write_file((dir_ / "Ding.wav").string(), w));
    // The case differs from the "Ding.wav" on disk, so opening it also tests that names are
    // matched without regard to case.
    char name[] = "C:\\DING.WAV";
    HMMIO h = mmioOpen(name, nullptr, MMIO_READ | MMIO_ALLOCBUF);
    ASSERT_NE(h, nullptr);
    MMCKINFO riffck{}, ck{};
    riffck.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    // Fills riffck, which the later descends take as the parent that limits their search.
    ASSERT_EQ(mmioDescend(h, &riffck, nullptr, MMIO_FINDRIFF), 0u);
    ck.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ASSERT_EQ(mmioDescend(h, &ck, &riffck, MMIO_FINDCHUNK), 0u);
    PCMWAVEFORMAT fmt{};
    // The fmt chunk is 16 bytes, the size of PCMWAVEFORMAT, so the read fills the structure
    // exactly.
    ASSERT_EQ(mmioRead(h, reinterpret_cast<HPSTR>(&fmt), LONG(ck.cksize)), LONG(sizeof fmt));
    EXPECT_EQ(fmt.wf.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(fmt.wf.nSamplesPerSec, 22050u);
    EXPECT_EQ(fmt.wBitsPerSample, 8);
    // Leaves the fmt chunk, so the next search starts at the chunk after it.
    ASSERT_EQ(mmioAscend(h, &ck, 0), 0u);
    ck.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(h, &ck, &riffck, MMIO_FINDCHUNK), 0u);
    EXPECT_EQ(ck.cksize, 22050u / 4);
    // Asks for 100 bytes more than there are: data is the last chunk, so the read must stop at the
    // end of the file and return 5512.
    std::vector<char> data(ck.cksize + 100);
    EXPECT_EQ(mmioRead(h, data.data(), LONG(data.size())), LONG(ck.cksize));
    ck.ckid = mmioFOURCC('L', 'I', 'S', 'T');
    // Offset 12 is the first chunk after "WAVE". Starting from there, the search passes both fmt
    // and data before it gives up.
    mmioSeek(h, 12, SEEK_SET);
    EXPECT_EQ(mmioDescend(h, &ck, &riffck, MMIO_FINDCHUNK), UINT(MMIOERR_CHUNKNOTFOUND));
    EXPECT_EQ(mmioClose(h, 0), 0u);
}

TEST_F(Mmio, ChunkLargerThanTheFileIsNotFound) {
    auto w = mmfix::wave(250);
    w.resize(w.size() - 500);  // data chunk runs past the end
    // The RIFF size now fits the shortened file, so the first descend succeeds and the failure is
    // left to the data chunk, which claims 5512 bytes with 5012 present.
    mmfix::set32(w, 4, uint32_t(w.size() - 8));
    ASSERT_TRUE(mmfix::write_file((dir_ / "cut.wav").string(), w));
    char name[] = "C:\\cut.wav";
    HMMIO h = mmioOpen(name, nullptr, MMIO_READ);
    ASSERT_NE(h, nullptr);
    MMCKINFO riffck{}, ck{};
    riffck.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(h, &riffck, nullptr, MMIO_FINDRIFF), 0u);
    ck.ckid = mmioFOURCC('d', 'a', 't', 'a');
    EXPECT_EQ(mmioDescend(h, &ck, &riffck, MMIO_FINDCHUNK), UINT(MMIOERR_CHUNKNOTFOUND));
    mmioClose(h, 0);
    // With no handle to ask, the reason for a failed open comes back through this structure.
    MMIOINFO info{};
    char missing[] = "C:\\nothere.wav";
    EXPECT_EQ(mmioOpen(missing, &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, UINT(MMIOERR_FILENOTFOUND));
}

// ---- the mixer ---------------------------------------------------------------------------------
std::shared_ptr<Pcm> constant(int16_t value, size_t frames, uint32_t rate = kMixRate) {
    auto p = std::make_shared<Pcm>();
    p->rate = rate;
    p->channels = 1;
    p->samples.assign(frames, value);
    return p;
}

TEST(Mixer, TwoWavesAtOnceAreSummed) {
    Mixer m;
    m.play(constant(4000, 100), 0, 100, 1);
    m.play(constant(-1000, 50), 0, 50, 1);
    // Output is interleaved stereo, so frame n has its left sample at 2 * n and its right at 2 * n
    // + 1.
    std::vector<int16_t> out(2 * 200);
    m.mix(out.data(), 200);
    EXPECT_NEAR(out[0], 3000, 2);       // both, left
    EXPECT_NEAR(out[1], 3000, 2);       // both, right
    EXPECT_NEAR(out[2 * 60], 4000, 2);  // the short one has ended
    EXPECT_EQ(out[2 * 150], 0);         // both ended
    // Voices that have played to their end are dropped during the mix, with no call to stop.
    EXPECT_EQ(m.voice_count(), 0u);
}

TEST(Mixer, ClipsInsteadOfWrapping) {
    Mixer m;
    m.play(constant(30000, 10), 0, 10, 1);
    m.play(constant(30000, 10), 0, 10, 1);
    int16_t out[20];
    m.mix(out, 10);
    // The sum is 60000; wrapped to 16 bits it would be -5536.
    EXPECT_EQ(out[0], 32767);
}

TEST(Mixer, LoopsPausesAndResamples) {
    Mixer m;
    auto v = m.play(constant(1000, 10), 0, 10, 0);  // forever
    std::vector<int16_t> out(2 * 1000);
    m.mix(out.data(), 1000);
    // Frame 999 is far beyond the ten source frames, so it has a value only if the sound repeats.
    EXPECT_NEAR(out[2 * 999], 1000, 2);
    m.pause(v, true);
    m.mix(out.data(), 10);
    // The buffer still held 1000 from the mix before, so a 0 shows that mix writes silence over
    // old contents.
    EXPECT_EQ(out[0], 0);
    // Resumed before the stop, so that the silence below comes from the stop and not from the
    // pause.
    m.pause(v, false);
    m.stop(v);
    m.mix(out.data(), 10);
    EXPECT_EQ(out[0], 0);
    // 22050 Hz: 100 source frames last 200 output frames.
    m.play(constant(1000, 100, 22050), 0, 100, 1);
    m.mix(out.data(), 1000);
    // The two checks keep clear of frame 200 itself, leaving room for interpolation at the end of
    // the sound.
    EXPECT_NE(out[2 * 198], 0);
    EXPECT_EQ(out[2 * 201], 0);
}

TEST(Mixer, VolumeScalesEachSide) {
    Mixer m;
    // The low word is the left volume and the high word the right: 0x8000 of 0xFFFF turns 10000
    // into about 5000.
    m.set_volume(Group::Wave, 0x00008000);  // left half, right silent
    m.play(constant(10000, 10), 0, 10, 1);
    int16_t out[20];
    m.mix(out, 10);
    EXPECT_NEAR(out[0], 5000, 10);
    EXPECT_EQ(out[1], 0);
}

// ---- the synthesiser -----------------------------------------------------------------------------
TEST(Synth, RendersTheMidiFixtureAudibly) {
    std::string font = find_soundfont();
    // The test needs a sound font from the machine, so it is skipped where none is found.
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    auto synth = Synth::create(font, kMixRate);
    ASSERT_NE(synth, nullptr);
    auto f = mmfix::midi_2s();
    auto song = std::make_shared<midi::Song>();
    ASSERT_EQ(midi::parse(f, *song), midi::Error::None);
    SongPlayer player(kMixRate);
    player.start(*synth, song, 0, song->length_us);
    // Two floats for each frame, left and right, for kMixRate / 2 frames.
    std::vector<float> buf(2 * kMixRate / 2);  // half a second
    player.render(*synth, buf.data(), kMixRate / 2);
    float peak = 0;
    for (float x : buf) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.01f);
    // From 1500 ms only the third note sounds, and it stops at the end.
    player.start(*synth, song, 1500000, song->length_us);
    // This half second runs from 1.5 s to exactly the end of the song; the short render after it
    // steps past the end, where the player must have stopped.
    player.render(*synth, buf.data(), kMixRate / 2);
    std::vector<float> more(2 * 4410);
    player.render(*synth, more.data(), 4410);
    EXPECT_FALSE(player.playing());
}

// ---- video decoding ---------------------------------------------------------------------------------
TEST(Video, DecodesFramesInTimeAndItsSound) {
    auto path = std::filesystem::temp_directory_path() / ("mm_video_" + std::to_string(::getpid()) + ".avi");
    // The red value is 20 times the frame number, up to 180, so a pixel tells which frame was
    // decoded.
    auto bytes = mmfix::avi(32, 16, 10, 10, [](int i) { return mmfix::Rgb{uint8_t(i * 20), 0, 0}; }, 11025);
    ASSERT_TRUE(mmfix::write_file(path.string(), bytes));
    std::string why;
    auto v = VideoFile::open(path.string(), true, why);
    ASSERT_NE(v, nullptr) << why;
    EXPECT_EQ(v->width(), 32);
    EXPECT_EQ(v->height(), 16);
    EXPECT_EQ(v->length_ms(), 1000u);
    EXPECT_EQ(v->frame_count(), 10u);
    std::vector<uint8_t> px(32 * 3 * 16);
    struct Case {
        uint32_t ms;
        int frame;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {550, 5}, {1000, 9}, {250, 2}};  // the last one seeks back
    for (auto c : cases) {
        v->show_at(c.ms);
        EXPECT_EQ(v->current_index(), c.frame) << c.ms;
        ASSERT_TRUE(v->render_bgr(32, 16, px.data(), 32 * 3));
        // Pixels come out as blue, green, red, so red is byte 2. One step of difference is allowed
        // for colour conversion.
        EXPECT_NEAR(px[2], c.frame * 20, 1) << c.ms;  // red of the first pixel
    }
    v->show_at(0);
    // The sound has to be started at a position and decoded ahead by fill_sound before pull_sound
    // has anything to return.
    v->sound_from(0);
    v->fill_sound(500);
    std::vector<float> pcm(2 * 4410);
    v->pull_sound(pcm.data(), 4410);
    float peak = 0;
    for (float x : pcm) peak = std::max(peak, std::fabs(x));
    // The tone swings 100 either side of 128, a peak near 0.78, so 0.3 leaves a wide margin.
    EXPECT_GT(peak, 0.3f);
    // The file is closed before it is removed.
    v.reset();
    std::filesystem::remove(path);
    // The same bytes from memory give the same video.
    auto m = VideoFile::open_memory(bytes, false, why);
    ASSERT_NE(m, nullptr) << why;
    EXPECT_EQ(m->frame_count(), 10u);
    m->show_at(550);
    EXPECT_EQ(m->current_index(), 5);
}

// Only an AVI file is read as a video: other formats the decoder library
// knows, playlists that name other files among them, are refused.
TEST(Video, OnlyAviFilesOpen) {
    auto path = std::filesystem::temp_directory_path() / ("mm_notavi_" + std::to_string(::getpid()) + ".avi");
    auto target = std::filesystem::temp_directory_path() / ("mm_target_" + std::to_string(::getpid()) + ".avi");
    // The file the lists point to is a valid AVI, so a refusal cannot be put down to a bad target.
    auto good = mmfix::avi(16, 16, 4, 10, [](int) { return mmfix::Rgb{9, 9, 9}; });
    ASSERT_TRUE(mmfix::write_file(target.string(), good));
    const std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:" + target.string() + "\n#EXT-X-ENDLIST\n";
    const std::string concat = "ffconcat version 1.0\nfile '" + target.string() + "'\n";
    for (const std::string& text : {playlist, concat}) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        // The list is saved under a name ending in .avi, so the contents have to decide and not
        // the extension.
        ASSERT_TRUE(mmfix::write_file(path.string(), bytes));
        std::string why;
        EXPECT_EQ(VideoFile::open(path.string(), false, why), nullptr) << text;
        // From memory there is no file name at all, and the answer must be the same.
        EXPECT_EQ(VideoFile::open_memory(bytes, false, why), nullptr) << text;
    }
    std::filesystem::remove(path);
    std::filesystem::remove(target);
}

}  // namespace

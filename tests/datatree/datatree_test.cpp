// The generated data tree holds every file the first-wave modules open,
// under the names they use (matched without regard to case, as the DOS
// layer does), with the sizes and cel counts the modules rely on.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <unistd.h>

#include "dg.h"

#include "run.h"

namespace fs = std::filesystem;

namespace {

// The test environment names the tree; the build's own paths stand in when
// it does not.
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Resolves a DOS-style relative path ("..\VIDEO\LOGO.AVI") against a host
// directory, component by component without regard to case.
std::optional<fs::path> resolve(const fs::path& dir, const std::string& dos) {
    fs::path p = tkftest::ResolveDos(dir, dos);
    if (p.empty()) return std::nullopt;
    return p;
}

dg::Bytes slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return dg::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t le32(const dg::Bytes& b, size_t at) {
    return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
}

struct Dirs {
    fs::path bin = env("TKF_TEST_BIN", TKF_BIN_DIR_BUILT), disc = env("TKF_TEST_DISC", TKF_DISC_DIR_BUILT);
    fs::path meta = disc / "TOSKFENK" / "META", vloma = disc / "TOSKFENK" / "vloma";
    fs::path resart = TKF_RESART_DIR;
};

dg::DecodedBmp bmp_at(const fs::path& dir, const std::string& dos) {
    auto p = resolve(dir, dos);
    if (!p) return {};
    return dg::read_bmp8(slurp(*p));
}

// ------------------------------------------------------------ pictures
struct Pic {
    const char* where;  // bin, meta, vloma, resart
    const char* name;   // as the module writes it
    int w, h;           // 0: any size
    int cels;           // 0: a single picture
};

const Pic kPictures[] = {
    {"bin", ".\\ART\\MLSCROLL.BMP", 0, 0, 0},
    {"meta", ".\\ART\\KZQLOGO.BMP", 640, 480, 0},
    {"meta", ".\\ART\\ZOOMMAP.BMP", 640, 480, 0},
    {"meta", "..\\video\\vscroll.bmp", 640, 480, 0},
    {"vloma", ".\\ART\\VLOMASY3.BMP", 640, 480, 0},
    {"vloma", ".\\ART\\ALLDOORS.BMP", 640, 480, 0},
    {"vloma", ".\\art\\ld.bmp", 0, 60, 12},
    {"vloma", ".\\art\\rd.bmp", 0, 60, 11},
    {"vloma", ".\\art\\bottle1.bmp", 0, 0, 28},
    {"vloma", ".\\art\\cat_open.bmp", 0, 0, 10},
    {"vloma", ".\\art\\cat_clsd.bmp", 0, 0, 10},
    {"vloma", ".\\ART\\DIESTRP2.BMP", 0, 0, 0},
    {"vloma", ".\\ART\\lspot.bmp", 60, 62, 0},
    {"vloma", ".\\ART\\rspot.bmp", 57, 60, 0},
    {"resart", "tkfvlom\\461.bmp", 140, 23, 0},
    {"resart", "tkfgame\\461.bmp", 140, 23, 0},
    {"resart", "tkfvlom\\462.bmp", 140, 23, 0},
};

fs::path base_of(const Dirs& d, const std::string& where) {
    return where == "bin" ? d.bin : where == "meta" ? d.meta : where == "vloma" ? d.vloma : d.resart;
}

TEST(DataTree, PicturesHaveTheirSizesAndCels) {
    Dirs d;
    std::vector<Pic> pics(std::begin(kPictures), std::end(kPictures));
    for (const Pic& p : pics) {
        auto b = bmp_at(base_of(d, p.where), p.name);
        ASSERT_TRUE(b.ok) << p.where << " " << p.name;
        if (p.w) {
            EXPECT_EQ(b.image.w, p.w) << p.name;
        }
        if (p.h) {
            EXPECT_EQ(b.image.h, p.h) << p.name;
        }
        if (p.cels) {
            EXPECT_EQ(b.image.w % p.cels, 0) << p.name;
        }
        EXPECT_EQ(b.palette, dg::master_palette()) << p.name;
    }
    for (int k = 1; k <= 12; ++k) {
        auto b = bmp_at(d.bin, ".\\ART\\CREDIT" + std::to_string(k) + ".BMP");
        ASSERT_TRUE(b.ok) << k;
        EXPECT_EQ(b.image.w, 640);
        EXPECT_EQ(b.image.h, 480);
    }
    // The door strips: five cels, each the size of its doorway.
    const int doors[9][4] = {{61, 116, 113, 259}, {119, 116, 169, 258}, {174, 114, 226, 259},
                             {232, 116, 285, 253}, {292, 115, 341, 271}, {347, 115, 398, 251},
                             {404, 114, 456, 271}, {464, 114, 516, 270}, {522, 114, 573, 270}};
    for (int n = 0; n < 9; ++n) {
        auto b = bmp_at(d.vloma, ".\\ART\\DO" + std::to_string(n + 1) + ".BMP");
        ASSERT_TRUE(b.ok) << n + 1;
        EXPECT_EQ(b.image.w, 5 * (doors[n][2] - doors[n][0])) << n + 1;
        EXPECT_EQ(b.image.h, doors[n][3] - doors[n][1]) << n + 1;
    }
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(bmp_at(d.vloma, ".\\ART\\l" + std::to_string(k) + ".BMP").ok) << k;
        EXPECT_TRUE(bmp_at(d.vloma, ".\\ART\\r" + std::to_string(k) + ".BMP").ok) << k;
    }
}

TEST(DataTree, SharedDialogArtLiesWhereEachModuleRuns) {
    Dirs d;
    const std::pair<const char*, int> shared[] = {{".\\ART\\SSCROLL.BMP", 0},  {".\\ART\\OSCROLL.BMP", 0},
                                                  {".\\ART\\MSSCROLL.BMP", 0}, {".\\art\\lscrollt.bmp", 48},
                                                  {".\\art\\lscrollm.bmp", 50}, {".\\art\\lscrollb.bmp", 47},
                                                  {".\\art\\lscroll.bmp", 395}};
    for (const fs::path& dir : {d.bin, d.meta, d.vloma})
        for (auto [name, h] : shared) {
            auto b = bmp_at(dir, name);
            ASSERT_TRUE(b.ok) << dir << " " << name;
            if (h) {
                EXPECT_EQ(b.image.w, 501) << name;
                EXPECT_EQ(b.image.h, h) << name;
            }
            // Cut out: white corners, a solid middle.
            EXPECT_EQ(b.image.at(0, 0), dg::C::White) << name;
            EXPECT_NE(b.image.at(b.image.w / 2, b.image.h / 2), dg::C::White) << name;
        }
    // Where the dialogs write their lines, the picture is solid parchment.
    struct Area {
        const char* name;
        int l, t, r, b;
    };
    const Area areas[] = {{".\\ART\\SSCROLL.BMP", 16, 60, 202, 104},  // message lines
                          {".\\ART\\SSCROLL.BMP", 54, 85, 168, 118},  // volume text and bar
                          {".\\ART\\MSSCROLL.BMP", 16, 24, 202, 134}};
    for (const Area& a : areas) {
        auto b = bmp_at(d.vloma, a.name);
        ASSERT_TRUE(b.ok);
        for (int y = a.t; y < a.b; ++y)
            for (int x = a.l; x < a.r; ++x) ASSERT_NE(b.image.at(x, y), dg::C::White) << a.name << " " << x << "," << y;
    }
    // The rules text (x 55 to 435) always lies on parchment.
    auto m = bmp_at(d.vloma, ".\\art\\lscrollm.bmp");
    ASSERT_TRUE(m.ok);
    for (int y = 0; y < m.image.h; ++y)
        for (int x = 55; x < 435; ++x) ASSERT_NE(m.image.at(x, y), dg::C::White) << x << "," << y;
}

// ------------------------------------------------------------ sounds
struct WaveInfo {
    bool ok = false;
    int rate = 0, bits = 0, channels = 0;
    double secs = 0;
};

WaveInfo wave_info(const dg::Bytes& b) {
    WaveInfo w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    size_t at = 12;
    uint32_t data = 0;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        uint32_t len = le32(b, at + 4);
        if (id == "fmt " && len >= 16 && b[at + 8] == 1) {
            w.channels = b[at + 10];
            w.rate = int(le32(b, at + 12));
            w.bits = b[at + 22];
        } else if (id == "data") {
            data = len;
            if (at + 8 + len > b.size()) return w;
        }
        at += 8 + len + (len & 1);
    }
    if (!w.rate || !w.bits) return w;
    w.secs = double(data) / (w.rate * w.bits / 8 * std::max(1, w.channels));
    w.ok = true;
    return w;
}

TEST(DataTree, SoundEffectsArePlayableShortWaves) {
    Dirs d;
    const char* names[] = {".\\sound\\rlvm.wav",     ".\\sound\\doorclos.wav", ".\\sound\\dooropen.wav",
                           ".\\sound\\dice2.wav",    ".\\sound\\sorry.wav",    ".\\sound\\sosorry.wav",
                           ".\\sound\\nope.wav",     ".\\sound\\applause.wav", ".\\sound\\extra.wav",
                           ".\\sound\\ghost.wav",    ".\\sound\\hat.wav",      ".\\sound\\meow.wav",
                           ".\\sound\\hiccups.wav",  ".\\sound\\footstep.wav", ".\\sound\\singrain.wav",
                           ".\\SOUND\\SHAKE.WAV",    ".\\SOUND\\ROLL.WAV"};
    for (const char* n : names) {
        auto p = resolve(d.vloma, n);
        ASSERT_TRUE(p) << n;
        WaveInfo w = wave_info(slurp(*p));
        ASSERT_TRUE(w.ok) << n;
        EXPECT_EQ(w.channels, 1) << n;
        EXPECT_TRUE(w.rate == 11025 || w.rate == 22050) << n;
        EXPECT_TRUE(w.bits == 8 || w.bits == 16) << n;
        EXPECT_GT(w.secs, 0.1) << n;
        EXPECT_LT(w.secs, 4.0) << n;
    }
}

// Length of a standard MIDI file in seconds (tempo changes honoured).
double midi_seconds(const dg::Bytes& b) {
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return -1;
    int ntracks = b[10] << 8 | b[11], division = b[12] << 8 | b[13];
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

TEST(DataTree, TunesRunPastTheirLoopEnds) {
    Dirs d;
    auto jangle = resolve(d.vloma, ".\\sound\\janglep.mid");
    ASSERT_TRUE(jangle);
    EXPECT_GT(midi_seconds(slurp(*jangle)), 31.03);  // looped from 4 s to 31.03 s
    auto title = resolve(d.bin, ".\\SOUND\\MAINTITL.MID");
    ASSERT_TRUE(title);
    EXPECT_GT(midi_seconds(slurp(*title)), 20.0);
}

TEST(DataTree, RulesTextFitsTheScroll) {
    Dirs d;
    auto p = resolve(d.vloma, ".\\vloma.txt");
    ASSERT_TRUE(p);
    auto b = slurp(*p);
    for (uint8_t c : b) ASSERT_TRUE(c == '\n' || c == '\r' || c == '\t' || (c >= 32 && c < 127));
    // Every run without a place to break the line (" \t,;:-") fits the
    // scroll's 380 pixels in the bold 16-pixel font, and the text fills a
    // few pages of 17 lines but stays far below the scroll's 100.
    const dg::Font font{16, true};
    std::string word, line;
    int lines = 0;
    auto flush_line = [&] {
        ++lines;
        line.clear();
    };
    for (size_t i = 0; i <= b.size(); ++i) {
        char c = i < b.size() ? char(b[i]) : '\\';
        if (c == '\r') continue;
        if (c == '\n') c = ' ';
        if (c == '\\' || std::string(" \t,;:-").find(c) != std::string::npos) {
            ASSERT_LE(dg::text_width(word, font), 380) << word;
            std::string next = line + word + (c == '\\' ? "" : std::string(1, c));
            if (dg::text_width(next, font) > 380) {
                flush_line();
                next = word + (c == '\\' ? "" : std::string(1, c));
            }
            line = next;
            word.clear();
            if (c == '\\') flush_line();
        } else {
            word += c;
        }
    }
    int pages = (lines + 16) / 17;
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 10);
}

// ------------------------------------------------------------ videos
TEST(DataTree, VideosDecodeAtTheirSize) {
    Dirs d;
    for (const char* n : {"..\\VIDEO\\LOGO.AVI", "..\\VIDEO\\TITLE.AVI", "..\\VIDEO\\INTRO.AVI", "..\\VIDEO\\TOSK.AVI",
                          "..\\VIDEO\\FENK.AVI"}) {
        auto p = resolve(d.meta, n);
        ASSERT_TRUE(p) << n;
        AVFormatContext* fmt = nullptr;
        ASSERT_EQ(avformat_open_input(&fmt, p->c_str(), nullptr, nullptr), 0) << n;
        ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0);
        int vs = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        ASSERT_GE(vs, 0) << n;
        const AVCodec* codec = avcodec_find_decoder(fmt->streams[vs]->codecpar->codec_id);
        ASSERT_NE(codec, nullptr);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, fmt->streams[vs]->codecpar);
        ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int frames = 0, errors = 0;
        bool has_audio = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        while (av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == vs) {
                if (avcodec_send_packet(ctx, pkt) < 0) ++errors;
                while (avcodec_receive_frame(ctx, frame) == 0) {
                    ++frames;
                    EXPECT_EQ(frame->width, 320);
                    EXPECT_EQ(frame->height, 240);
                }
            }
            av_packet_unref(pkt);
        }
        EXPECT_EQ(errors, 0) << n;
        EXPECT_EQ(frames, int(fmt->streams[vs]->nb_frames)) << n;
        EXPECT_GE(frames, 30) << n;
        EXPECT_TRUE(has_audio) << n;
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&ctx);
        avformat_close_input(&fmt);
    }
}

// ------------------------------------------------------------ cursors
TEST(DataTree, PagingCursorsAreCursorFiles) {
    Dirs d;
    for (const char* n : {"tkfgame\\901.cur", "tkfgame\\902.cur", "tkfgame\\903.cur", "tkfvlom\\901.cur"}) {
        auto p = resolve(d.resart, n);
        ASSERT_TRUE(p) << n;
        auto b = slurp(*p);
        ASSERT_EQ(b.size(), 22u + 40 + 8 + 256) << n;
        EXPECT_EQ(b[2], 2);                 // a cursor, not an icon
        EXPECT_EQ(le32(b, 18), 22u);        // image offset
        EXPECT_EQ(le32(b, 22 + 8), 64u);    // XOR and AND masks, 32 rows each
    }
}

// ------------------------------------------------------------ determinism
TEST(DataTree, GeneratingAgainGivesTheSameBytes) {
    Dirs d;
    fs::path tmp = fs::temp_directory_path() / ("tkf_datatree_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    std::string cmd = std::string(TKF_DATAGEN_EXE) + " --bin " + (tmp / "bin").string() + " --disc " +
                      (tmp / "disc").string() + " --resart " + (tmp / "resart").string() + " --src " +
                      env("TKF_SOURCE_DIR", TKF_SOURCE_DIR_BUILT) + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(tmp)) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), tmp);
        auto it = rel.begin();
        fs::path root = *it == "bin" ? d.bin : *it == "disc" ? d.disc : d.resart;
        fs::path built = root / fs::relative(e.path(), tmp / *it);
        ASSERT_TRUE(fs::exists(built)) << built;
        EXPECT_EQ(slurp(e.path()), slurp(built)) << rel;
        ++files;
    }
    EXPECT_GT(files, 90);
    fs::remove_all(tmp);
}

}  // namespace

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

#include "discmedia.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

// The test environment names the tree; the build's own paths stand in when
// it does not.
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset, so exporting a name with no value still gives the
    // fallback path. The null test has to come before the look at the first character.
    return v && *v ? v : fallback;
}

// Resolves a DOS-style relative path ("..\VIDEO\LOGO.AVI") against a host
// directory, component by component without regard to case.
std::optional<fs::path> resolve(const fs::path& dir, const std::string& dos) {
    // ResolveDos reports a name it cannot find as an empty path; turning that into nullopt lets
    // callers test the result directly before they dereference it.
    fs::path p = tkftest::ResolveDos(dir, dos);
    if (p.empty()) return std::nullopt;
    return p;
}

// A file that cannot be opened yields an empty buffer instead of an error, so callers have to
// check that the path exists or that the size is right.
dg::Bytes slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return dg::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Needs four readable bytes from at onwards. The top byte is widened to unsigned before the shift,
// because a byte of 128 or more shifted by 24 would overflow a signed int. The bytes 22, 0, 0, 0
// give 22.
uint32_t le32(const dg::Bytes& b, size_t at) {
    return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
}

// Members are initialised in the order they are declared, and meta and vloma are built from disc,
// so disc has to stay above them.
struct Dirs {
    fs::path bin = env("TKF_TEST_BIN", TKF_BIN_DIR_BUILT), disc = env("TKF_TEST_DISC", TKF_DISC_DIR_BUILT);
    fs::path meta = disc / "TOSKFENK" / "META", vloma = disc / "TOSKFENK" / "vloma";
    fs::path resart = TKF_RESART_DIR;
};

// An unresolved name gives a default result and no test failure of its own, so callers assert ok
// before they touch the image.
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
    {"meta", "..\\video\\vscroll.bmp", 640, 480, 0},
    {"resart", "tkfgame\\461.bmp", 140, 23, 0},
};

// Any name other than the first three falls through to resart, so a misspelt folder in a row shows
// up as a picture missing from there.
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
        // The cels share the width equally, so it has to divide without remainder: 96 pixels hold
        // 4 cels of 24, while 98 would leave 2 over.
        if (p.cels) {
            EXPECT_EQ(b.image.w % p.cels, 0) << p.name;
        }
        // One palette for all these pictures means that a pixel index such as dg::C::White stands
        // for the same colour in each of them.
        EXPECT_EQ(b.palette, dg::master_palette()) << p.name;
    }
    // The numbers carry no leading zero: the names run from CREDIT1.BMP to CREDIT12.BMP.
    for (int k = 1; k <= 12; ++k) {
        auto b = bmp_at(d.bin, ".\\ART\\CREDIT" + std::to_string(k) + ".BMP");
        ASSERT_TRUE(b.ok) << k;
        EXPECT_EQ(b.image.w, 640);
        EXPECT_EQ(b.image.h, 480);
    }
}

TEST(DataTree, SharedDialogArtLiesWhereEachModuleRuns) {
    Dirs d;
    const std::pair<const char*, int> shared[] = {{".\\ART\\SSCROLL.BMP", 0},  {".\\ART\\OSCROLL.BMP", 0},
                                                  {".\\ART\\MSSCROLL.BMP", 0}, {".\\art\\lscrollt.bmp", 48},
                                                  {".\\art\\lscrollm.bmp", 50}, {".\\art\\lscrollb.bmp", 47},
                                                  {".\\art\\lscroll.bmp", 395}};
    // The names start with ".\", so they depend on the folder a module runs in; the same set
    // therefore has to resolve from all three folders.
    for (const fs::path& dir : {d.bin, d.meta, d.vloma})
        for (auto [name, h] : shared) {
            auto b = bmp_at(dir, name);
            ASSERT_TRUE(b.ok) << dir << " " << name;
            // A height of 0 leaves the size unchecked. A given height also fixes the width at 501.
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
        // Right and bottom are exclusive: the first area covers x 16 to 201 and y 60 to 103.
        int l, t, r, b;
    };
    const Area areas[] = {{".\\ART\\SSCROLL.BMP", 16, 60, 202, 104},  // message lines
                          {".\\ART\\SSCROLL.BMP", 54, 85, 168, 118},  // volume text and bar
                          {".\\ART\\MSSCROLL.BMP", 16, 24, 202, 134}};
    for (const Area& a : areas) {
        auto b = bmp_at(d.vloma, a.name);
        ASSERT_TRUE(b.ok);
        // The assertion ends the test at the first white pixel; the first area alone has 186 x 44
        // = 8184 pixels that could each report a failure.
        for (int y = a.t; y < a.b; ++y)
            for (int x = a.l; x < a.r; ++x) ASSERT_NE(b.image.at(x, y), dg::C::White) << a.name << " " << x << "," << y;
    }
    // The rules text (x 55 to 435) always lies on parchment.
    auto m = bmp_at(d.vloma, ".\\art\\lscrollm.bmp");
    ASSERT_TRUE(m.ok);
    for (int y = 0; y < m.image.h; ++y)
        for (int x = 55; x < 435; ++x) ASSERT_NE(m.image.at(x, y), dg::C::White) << x << "," << y;
}

// ------------------------------------------------------------ tunes
TEST(DataTree, TheTitleTuneRunsPastItsLoop) {
    Dirs d;
    EXPECT_GT(tkftest::DiscMidiSeconds(d.bin, ".\\SOUND\\MAINTITL.MID"), 20.0);
}

// ------------------------------------------------------------ videos
TEST(DataTree, VideosDecodeAtTheirSize) {
    Dirs d;
    for (const char* n : {"..\\VIDEO\\LOGO.AVI", "..\\VIDEO\\TITLE.AVI", "..\\VIDEO\\INTRO.AVI", "..\\VIDEO\\TOSK.AVI",
                          "..\\VIDEO\\FENK.AVI"}) {
        auto p = resolve(d.meta, n);
        ASSERT_TRUE(p) << n;
        // Has to start as null, which tells avformat_open_input to allocate the context itself.
        AVFormatContext* fmt = nullptr;
        ASSERT_EQ(avformat_open_input(&fmt, p->c_str(), nullptr, nullptr), 0) << n;
        ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0);
        int vs = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        ASSERT_GE(vs, 0) << n;
        const AVCodec* codec = avcodec_find_decoder(fmt->streams[vs]->codecpar->codec_id);
        ASSERT_NE(codec, nullptr);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        // The decoder takes its frame size and setup data from the stream, so this copy has to
        // come before avcodec_open2.
        avcodec_parameters_to_context(ctx, fmt->streams[vs]->codecpar);
        ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int frames = 0, errors = 0;
        bool has_audio = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        while (av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == vs) {
                if (avcodec_send_packet(ctx, pkt) < 0) ++errors;
                // A packet can yield no frame, one or several, so the decoder is drained until it
                // has nothing more to give before the next packet goes in.
                while (avcodec_receive_frame(ctx, frame) == 0) {
                    ++frames;
                    EXPECT_EQ(frame->width, 320);
                    EXPECT_EQ(frame->height, 240);
                }
            }
            // Audio packets are released here too; av_read_frame hands out a new reference each
            // time, and skipping this would leak the old one.
            av_packet_unref(pkt);
        }
        EXPECT_EQ(errors, 0) << n;
        // The file's own frame count is compared with what came out. No closing null packet is
        // sent, so this holds for codecs that return each frame without delay.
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
        // The size is 22 bytes of file header and directory entry, 40 of bitmap header, 8 for two
        // colours and 256 for the masks: 64 rows of 32 pixels at 4 bytes a row, 326 in all. It is
        // asserted first because the reads below index into the buffer.
        ASSERT_EQ(b.size(), 22u + 40 + 8 + 256) << n;
        EXPECT_EQ(b[2], 2);                 // a cursor, not an icon
        EXPECT_EQ(le32(b, 18), 22u);        // image offset
        EXPECT_EQ(le32(b, 22 + 8), 64u);    // XOR and AND masks, 32 rows each
    }
}

// ------------------------------------------------------------ determinism
TEST(DataTree, GeneratingAgainGivesTheSameBytes) {
    Dirs d;
    // The process id keeps runs at the same time apart, and the removal clears what an earlier run
    // with the same id may have left.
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
        // The first component picks the built tree and the rest is looked up below it:
        // disc/TOSKFENK/x in the fresh output is compared with TOSKFENK/x under d.disc.
        fs::path built = root / fs::relative(e.path(), tmp / *it);
        ASSERT_TRUE(fs::exists(built)) << built;
        EXPECT_EQ(slurp(e.path()), slurp(built)) << rel;
        ++files;
    }
    // Without a lower bound, a generator that succeeded but wrote nothing would pass, since the
    // loop would have nothing to compare.
    EXPECT_GT(files, 90);
    fs::remove_all(tmp);
}

}  // namespace

// The maze game's own files on the generated disc and its resource art:
// the sizes the window cuts and paints, pieces a player can tell apart, the
// miner facing his four ways for both heroes, the sounds, the tune and the
// rules text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "discbmp.h"
#include "discmedia.h"
#include "mazelayout.h"

namespace {

namespace L = mazelayout;
const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "mazekruv";
const tkftest::fs::path kResArt = tkftest::ProgramDir().parent_path() / "resart";

TEST(MazeData, PicturesHaveTheSizesTheWindowCuts) {
    struct Pic {
        tkftest::fs::path dir;
        const char* name;
        int w, h;
    } pics[] = {
        {kGameDir, ".\\ART\\KRUV2.BMP", 640, 480},
        {kResArt, "tkfmaze\\301.bmp", L::kPiecesWidth, L::kPiecesHeight},
        {kResArt, "tkfmaze\\302.bmp", L::kCaptionWidth, L::kCaptionHeight},
        {kResArt, "tkfmaze\\303.bmp", L::kCaptionWidth, L::kCaptionHeight},
        {kResArt, "tkfmaze\\461.bmp", 140, 23},
    };
    for (const Pic& p : pics) {
        auto b = tkftest::DiscBmp(p.dir, p.name);
        ASSERT_TRUE(b.ok) << p.name;
        EXPECT_EQ(b.image.w, p.w) << p.name;
        EXPECT_EQ(b.image.h, p.h) << p.name;
        EXPECT_EQ(b.palette, dg::master_palette()) << p.name;
    }
    for (int n = 330; n <= 337; ++n) {
        auto b = tkftest::DiscBmp(kResArt, "tkfmaze\\" + std::to_string(n) + ".bmp");
        ASSERT_TRUE(b.ok) << n;
        EXPECT_EQ(b.image.w, L::kMinerCels * L::kMinerSize) << n;
        EXPECT_EQ(b.image.h, L::kMinerSize) << n;
        // Cut out: the corners are transparent, and a miner stands in every cel.
        for (int c = 0; c < L::kMinerCels; ++c) {
            dg::Image cel = b.image.crop(c * L::kMinerSize, 0, L::kMinerSize, L::kMinerSize);
            EXPECT_EQ(cel.at(0, 0), dg::C::White);
            int body = 0;
            for (uint8_t px : cel.pixels()) body += px != dg::C::White;
            EXPECT_GT(body, 100) << n << " cel " << c;
        }
    }
}

// Wall, gate and floor look different, and so do the seven traps; the
// four ways of the miner are four different pictures, and the heroes'
// coats differ.
TEST(MazeData, PiecesAndMinersCanBeToldApart) {
    auto p = tkftest::DiscBmp(kResArt, "tkfmaze\\301.bmp");
    ASSERT_TRUE(p.ok);
    auto piece = [&](const LayoutRect& r) { return p.image.crop(r.left, r.top, r.right - r.left, r.bottom - r.top).pixels(); };
    std::set<std::vector<uint8_t>> tiles = {piece(L::kWallPiece), piece(L::kGatePiece), piece(L::kFloorPiece)};
    EXPECT_EQ(tiles.size(), 3u);
    std::set<std::vector<uint8_t>> traps;
    for (int i = 0; i < 7; ++i) traps.insert(p.image.crop(L::kTrapSize * i, 0, L::kTrapSize, L::kTrapSize).pixels());
    EXPECT_EQ(traps.size(), 7u);
    std::set<std::vector<uint8_t>> miners;
    for (int n = 330; n <= 337; ++n) miners.insert(tkftest::DiscBmp(kResArt, "tkfmaze\\" + std::to_string(n) + ".bmp").image.pixels());
    EXPECT_EQ(miners.size(), 8u);
}

TEST(MazeData, SoundsPlayAndTheTuneRunsPastItsLoop) {
    for (const char* n : {".\\sound\\thud.wav", ".\\sound\\boing.wav", ".\\sound\\buzzer.wav", ".\\sound\\fanfare2.wav",
                          ".\\SOUND\\GRIMBL.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, n), "") << n;
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\sound\\grimbl.mid"), 32.98);  // looped from 3 s to 32.98 s
}

TEST(MazeData, RulesTextPagesInTheScroll) {
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "GRIMBL.TXT"), &why);
    EXPECT_GE(pages, 2) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

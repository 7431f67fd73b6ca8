// The video poker game's own files on the generated disc: the pictures have
// the sizes the window cuts them at, the 52 cards differ, the effects and
// the tune play, and the rules text pages in the scroll.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "discbmp.h"
#include "discmedia.h"
#include "pkrlayout.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "poker";

TEST(PkrData, PicturesHaveTheSizesTheWindowCuts) {
    struct Size {
        const char* file;
        int minW, minH;
    } sizes[] = {
        {"ART\\POKER.BMP", 640, 480},   {"ART\\BETBTNS.BMP", 336, 132}, {"ART\\HOLDBTNS.BMP", 330, 248},
        {"ART\\CLRBETU.BMP", 139, 27},  {"ART\\DEALU.BMP", 92, 67},     {"ART\\DRAWG.BMP", 92, 68},
        {".\\ART\\CLOCK.BMP", 52 * pkr::kClockCels, 91},
        {".\\ART\\BOOM.BMP", 56 * pkr::kBoomCels, 78},
        {".\\ART\\MSCROLL.BMP", pkr::kMScrollW, pkr::kMScrollH},
    };
    for (const Size& s : sizes) {
        dg::DecodedBmp b = tkftest::DiscBmp(kGameDir, s.file);
        ASSERT_TRUE(b.ok) << s.file;
        EXPECT_GE(b.image.w, s.minW) << s.file;
        EXPECT_GE(b.image.h, s.minH) << s.file;
    }
}

TEST(PkrData, FiftyTwoDifferentCards) {
    std::set<std::vector<uint8_t>> seen;
    for (int n = 1; n <= 52; ++n) {
        dg::DecodedBmp b = tkftest::DiscBmp(kGameDir, "ART\\PKR" + std::to_string(n) + ".BMP");
        ASSERT_TRUE(b.ok) << n;
        EXPECT_EQ(b.image.w, pkr::kCardW);
        EXPECT_EQ(b.image.h, pkr::kCardH);
        seen.insert(b.image.pixels());
    }
    EXPECT_EQ(seen.size(), 52u);
}

TEST(PkrData, EffectsTuneAndRules) {
    for (const char* n : {"COIN", "CEARBET", "CARDDEAL", "CLICK", "PAYOFF", "BUZZER2", "BIGBEN", "EXPLODE", "TOMTOMS",
                          "PENCIL", "SQUEAK", "WINDOW", "LIGHTING", "POKER"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, std::string(".\\SOUND\\") + n + ".WAV"), "") << n;
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\VIDEOPO.MID"), 33.0);  // looped from 6.37 s to 33 s
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "POKER.TXT"), &why);
    EXPECT_GT(pages, 0) << why;
}

}  // namespace

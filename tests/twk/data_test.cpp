// The whack-the-animal game's own files on the generated disc: the beavers
// fit their holes and stand out from the lake, the cel strips cut evenly,
// and the options plaque fills its button.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "discbmp.h"
#include "twklayout.h"

namespace {

// The art names below are relative to this folder and use backslashes, some with a leading dot;
// DiscBmp finds the file on the disc from them.
const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "twk";

TEST(TwkData, EachBeaverFitsItsHoleAndStandsOutFromTheLake) {
    auto lake = tkftest::DiscBmp(kGameDir, ".\\ART\\TWK.BMP");
    ASSERT_TRUE(lake.ok);
    // The hole rectangles are cut out of this picture below, so its size is settled first.
    ASSERT_EQ(lake.image.w, 640);
    ASSERT_EQ(lake.image.h, 480);
    for (int n = 0; n < twk::kHoles; ++n) {
        SCOPED_TRACE(n);
        const LayoutRect& r = twk::kHoleRect[n];
        // Right and bottom lie just outside the rectangle, so the plain difference is the size.
        // Holes count from 0 but the files from 1: hole 0 has BEAVER1.BMP.
        const int w = r.right - r.left, h = r.bottom - r.top;
        auto b = tkftest::DiscBmp(kGameDir, "ART\\BEAVER" + std::to_string(n + 1) + ".BMP");
        ASSERT_TRUE(b.ok);
        EXPECT_EQ(b.image.w, w);
        EXPECT_EQ(b.image.h, h);
        EXPECT_EQ(b.image.at(0, 0), dg::C::White);  // cut out
        EXPECT_EQ(b.image.at(w - 1, 0), dg::C::White);
        // Painted masked at the hole, the beaver covers much of it.
        dg::Image under = lake.image.crop(r.left, r.top, w, h), up = under;
        // Since up starts as a copy of under, a pixel that differs afterwards can only come from
        // the beaver.
        up.blit(b.image, 0, 0, true);
        int differ = 0;
        for (size_t i = 0; i < up.pixels().size(); ++i) differ += up.pixels()[i] != under.pixels()[i];
        // More than a quarter of the rectangle must change, which is stricter than the fifth by
        // which beaver_up in the end-to-end test recognises a raised beaver. For 80 by 60 pixels
        // that means over 1200.
        EXPECT_GT(differ * 4, w * h) << "the beaver hardly shows";
    }
}

TEST(TwkData, CelStripsCutEvenlyAndStayOnScreen) {
    struct Case {
        const char* file;
        int cels, min_w, max_w;
    } cases[] = {{".\\ART\\WATCHES.BMP", 13, 60, 80}, {".\\ART\\MALLET.BMP", 5, 40, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto s = tkftest::DiscBmp(kGameDir, c.file);
        ASSERT_TRUE(s.ok);
        // Cels are cut at multiples of the width, so a remainder would leave columns at the right
        // that belong to no cel.
        EXPECT_EQ(s.image.w % c.cels, 0);
        const int w = s.image.w / c.cels;
        EXPECT_GE(w, c.min_w);
        EXPECT_LE(w, c.max_w);
        // Every cel shows something.
        for (int cel = 0; cel < c.cels; ++cel) {
            dg::Image im = s.image.crop(cel * w, 0, w, s.image.h);
            int ink = 0;
            for (uint8_t p : im.pixels()) ink += p != dg::C::White;
            EXPECT_GT(ink, 100) << cel;
        }
    }
    auto watch = tkftest::DiscBmp(kGameDir, ".\\ART\\WATCHES.BMP");
    ASSERT_TRUE(watch.ok);
    // One cel is shown at a time, so a thirteenth of the strip's width has to fit, but its full
    // height.
    EXPECT_LE(twk::kWatchAt.x + watch.image.w / 13, 640);
    EXPECT_LE(twk::kWatchAt.y + watch.image.h, 480);
}

TEST(TwkData, ThePlaqueFillsTheOptionsButton) {
    // The plaque is not read from the disc but from the resource art kept beside the program's
    // folder.
    const auto dir = tkftest::ProgramDir().parent_path() / "resart" / "tkftwk";
    for (const char* f : {"twkopt_up.bmp", "twkopt_dn.bmp"}) {
        std::ifstream in(dir / f, std::ios::binary);
        auto bmp = dg::read_bmp8(dg::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        ASSERT_TRUE(bmp.ok) << f;
        // Both states must match the button exactly, or changing between them would leave an edge
        // uncovered or spill over.
        EXPECT_EQ(bmp.image.w, twk::kOptionsButton.right - twk::kOptionsButton.left) << f;
        EXPECT_EQ(bmp.image.h, twk::kOptionsButton.bottom - twk::kOptionsButton.top) << f;
    }
}

}  // namespace

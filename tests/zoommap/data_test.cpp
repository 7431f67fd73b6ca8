// The zoom map's picture on the generated disc: a place drawn on every hot
// spot, a plain caption strip.
#include <gtest/gtest.h>

#include <set>

#include "discbmp.h"
#include "zoomlayout.h"

namespace {

TEST(ZoomMapData, ThePictureDrawsEveryHotSpot) {
    auto b = tkftest::DiscBmp(tkftest::DiscDir() / "TOSKFENK" / "META", ".\\ART\\ZOOMMAP.BMP");
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.image.w, 640);
    EXPECT_EQ(b.image.h, 480);
    EXPECT_EQ(b.palette, dg::master_palette());
    // The land around the places is grass, sea and sand; a place is drawn
    // over at least a third of its rectangle.
    const std::set<uint8_t> ground = {240, 241, 242, dg::C::DarkGreen};
    for (int i = 0; i < 20; ++i) {
        int drawn = 0, total = 0;
        const LayoutRect& r = zoommap::kSpot[i].rect;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x, ++total) drawn += !ground.count(b.image.at(x, y));
        EXPECT_GT(drawn * 3, total) << "hot spot " << i;
    }
    // The caption strip is plain, so captions written there stay legible.
    const int y = (zoommap::kCaptionStrip.top + zoommap::kCaptionStrip.bottom) / 2 + 1;
    for (int x = 0; x < 640; x += 7) EXPECT_EQ(b.image.at(x, y), dg::C::Black);
}

}  // namespace

// The dice-and-doors game's own files on the generated disc: the doors fit
// their doorways and the dice faces show their pips.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "discbmp.h"
#include "vlomlayout.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "vloma";

// Fraction of a rectangle's pixels that differ between two pictures (or
// from a set of colours).
double differing(const dg::Image& a, const dg::Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
    return double(n) / double(a.pixels().size());
}

TEST(VlomData, DoorsOpenAndShutOverTheirDoorways) {
    auto bg = tkftest::DiscBmp(kGameDir, ".\\ART\\VLOMASY3.BMP");
    ASSERT_TRUE(bg.ok);
    for (int n = 0; n < 9; ++n) {
        const LayoutRect& door = vlom::kDoorRect[n];
        int w = door.right - door.left, h = door.bottom - door.top;
        auto s = tkftest::DiscBmp(kGameDir, ".\\ART\\DO" + std::to_string(n + 1) + ".BMP");
        ASSERT_TRUE(s.ok);
        dg::Image open = bg.image.crop(door.left, door.top, w, h);
        // The first cel covers the doorway, the swing opens it and the last
        // cel is the open doorway itself (a reopened door must look open).
        EXPECT_GT(differing(s.image.crop(0, 0, w, h), open), 0.8) << n + 1;
        EXPECT_EQ(s.image.crop(4 * w, 0, w, h).pixels(), open.pixels()) << n + 1;
        EXPECT_LT(differing(s.image.crop(3 * w, 0, w, h), open), 0.5) << n + 1;
    }
}

// Number of 4-connected blobs of a colour in a picture.
int blobs(const dg::Image& im, uint8_t c) {
    std::vector<char> seen(im.pixels().size(), 0);
    int n = 0;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (im.at(x, y) != c || seen[size_t(y) * im.w + x]) continue;
            ++n;
            std::vector<std::pair<int, int>> st{{x, y}};
            seen[size_t(y) * im.w + x] = 1;
            while (!st.empty()) {
                auto [px, py] = st.back();
                st.pop_back();
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int qx = px + dx[k], qy = py + dy[k];
                    if (qx < 0 || qy < 0 || qx >= im.w || qy >= im.h) continue;
                    size_t q = size_t(qy) * im.w + qx;
                    if (seen[q] || im.pixels()[q] != c) continue;
                    seen[q] = 1;
                    st.push_back({qx, qy});
                }
            }
        }
    return n;
}

TEST(VlomData, DieFacesShowTheirPips) {
    auto s = tkftest::DiscBmp(kGameDir, ".\\ART\\DIESTRP2.BMP");
    ASSERT_TRUE(s.ok);
    ASSERT_GE(s.image.w, 420);
    ASSERT_GE(s.image.h, 123);
    for (int k = 1; k <= 6; ++k) {
        dg::Image left = s.image.crop(60 * k, 0, 60, 62), right = s.image.crop(58 * k, 62, 58, 61);
        EXPECT_EQ(blobs(left, dg::C::Black), k) << "left face " << k;
        EXPECT_EQ(blobs(right, dg::C::Black), k) << "right face " << k;
        // Cut out: the corners are transparent.
        EXPECT_EQ(left.at(0, 0), dg::C::White);
        EXPECT_EQ(right.at(57, 60), dg::C::White);
    }
    // The blank faces are opaque, so painting one clears the face away.
    dg::Image blank = s.image.crop(0, 0, 60, 62);
    for (uint8_t p : blank.pixels()) ASSERT_NE(p, dg::C::White);
}

}  // namespace

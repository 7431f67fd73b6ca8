// The drawing calls go through the platform's GDI: every pixel they touch
// must come out as exactly the palette index asked for, and the index
// buffer and the bitmap must never lose each other's changes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "dg.h"

namespace {

using Draw = std::function<void(dg::Image&, uint8_t)>;

// Pixels of `im` that are not `ground`; fails on any that is not `c`.
int drawn(const dg::Image& im, uint8_t ground, uint8_t c, const std::string& what) {
    int n = 0;
    for (uint8_t p : im.pixels()) {
        if (p == ground) continue;
        ++n;
        if (p != c) {
            ADD_FAILURE() << what << ": pixel " << int(p) << " drawn for index " << int(c);
            break;
        }
    }
    return n;
}

TEST(DataCanvas, EveryPrimitiveDrawsTheExactIndex) {
    const std::pair<const char*, Draw> prims[] = {
        {"fill_rect", [](dg::Image& im, uint8_t c) { dg::fill_rect(im, 2, 3, 20, 15, c); }},
        {"frame_rect", [](dg::Image& im, uint8_t c) { dg::frame_rect(im, 1, 1, 30, 20, c, 2); }},
        {"line", [](dg::Image& im, uint8_t c) { dg::line(im, 0, 0, 31, 17, c, 3); }},
        {"fill_ellipse", [](dg::Image& im, uint8_t c) { dg::fill_ellipse(im, 3, 2, 29, 22, c); }},
        {"frame_ellipse", [](dg::Image& im, uint8_t c) { dg::frame_ellipse(im, 3, 2, 29, 22, c, 2); }},
        {"fill_polygon", [](dg::Image& im, uint8_t c) { dg::fill_polygon(im, {{1, 1}, {30, 4}, {12, 22}}, c); }},
        {"set", [](dg::Image& im, uint8_t c) { im.set(5, 5, c); }},
        {"speckle", [](dg::Image& im, uint8_t c) { dg::speckle(im, 0, 0, 32, 24, {c}, 100, 3); }},
        {"draw_text", [](dg::Image& im, uint8_t c) { dg::draw_text(im, 1, 1, "Mg", dg::Font{14, true}, c); }},
        {"draw_text_centered",
         [](dg::Image& im, uint8_t c) { dg::draw_text_centered(im, 0, 0, 32, 24, "Ab", dg::Font{12, false}, c); }},
    };
    // The static colours, the free slots between them, and both ends.
    for (int c : {0, 1, 7, 9, 10, 100, 137, 226, 245, 246, 252, 254, 255}) {
        uint8_t ground = c == 3 ? 4 : 3;
        for (auto& [name, draw] : prims) {
            dg::Image im(32, 24, ground);
            draw(im, uint8_t(c));
            EXPECT_GT(drawn(im, ground, uint8_t(c), name), 0) << name << " drew nothing in index " << c;
        }
    }
}

TEST(DataCanvas, LinesIncludeBothEndsAndShapesStayInTheirBox) {
    dg::Image im(16, 16, 3);
    dg::line(im, 2, 5, 12, 9, 40);
    EXPECT_EQ(im.at(2, 5), 40);
    EXPECT_EQ(im.at(12, 9), 40);
    dg::Image pt(4, 4, 3);
    dg::line(pt, 1, 2, 1, 2, 40);  // a line of one point is that point
    EXPECT_EQ(drawn(pt, 3, 40, "point"), 1);
    // Right and bottom edges are exclusive, as for every rectangle here.
    for (auto fill : {dg::fill_rect, dg::fill_ellipse}) {
        dg::Image box(16, 16, 3);
        fill(box, 4, 4, 10, 12, 50);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (box.at(x, y) == 50) {
                    EXPECT_TRUE(x >= 4 && x < 10 && y >= 4 && y < 12) << x << "," << y;
                }
        EXPECT_EQ(box.at(7, 4), 50);
        EXPECT_EQ(box.at(7, 11), 50);
    }
}

TEST(DataCanvas, GradientDithersBetweenNeighbouringStops) {
    dg::Image im(8, 64, 3);
    dg::gradient_rect(im, 0, 0, 8, 64, {0, 0, 0}, {255, 0, 0}, 0);
    EXPECT_EQ(im.at(0, 0), dg::nearest({0, 0, 0}));
    EXPECT_EQ(im.at(5, 63), dg::nearest({255, 0, 0}));
    // Within a row at most the two stops of its part of the ramp.
    for (int y = 0; y < 64; ++y) {
        std::set<uint8_t> row;
        for (int x = 0; x < 8; ++x) row.insert(im.at(x, y));
        EXPECT_LE(row.size(), 2u) << y;
    }
}

TEST(DataCanvas, MaskedBlitKeepsTheGroundUnderWhite) {
    // Every index over every other: XOR and AND of indexes must give the
    // source back exactly wherever it is not white.
    dg::Image src(16, 16), dst(20, 20);
    dg::Rng r(5);
    auto& sp = src.edit();
    for (size_t i = 0; i < sp.size(); ++i) sp[i] = i % 3 ? uint8_t(r.next()) : dg::C::White;
    sp[17] = 0;
    for (auto& p : dst.edit()) p = uint8_t(r.next());
    const dg::Image before = dst;
    dst.blit(src, 3, 2, true);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool in = x >= 3 && y >= 2 && x < 19 && y < 18;
            uint8_t s = in ? src.at(x - 3, y - 2) : dg::C::White;
            ASSERT_EQ(dst.at(x, y), s == dg::C::White ? before.at(x, y) : s) << x << "," << y;
        }
    // A plain blit copies white too; it may hang over the edge.
    dst.blit(src, 10, 10);
    EXPECT_EQ(dst.at(10, 10), dg::C::White);
    EXPECT_EQ(dst.at(19, 19), src.at(9, 9));
}

TEST(DataCanvas, CropReadsWhiteOutsideAndEditsSurviveDrawing) {
    dg::Image im(10, 10, 7);
    im.edit()[0] = 99;  // written by hand, then drawn over elsewhere
    dg::fill_rect(im, 5, 5, 10, 10, 60);
    EXPECT_EQ(im.at(0, 0), 99);
    EXPECT_EQ(im.at(9, 9), 60);
    im.edit()[1] = 98;  // and written again after drawing
    dg::fill_rect(im, 0, 9, 1, 10, 61);
    EXPECT_EQ(im.at(1, 0), 98);
    EXPECT_EQ(im.at(0, 9), 61);
    dg::Image c = im.crop(-2, 7, 5, 5);
    ASSERT_EQ(c.w, 5);
    EXPECT_EQ(c.at(0, 0), dg::C::White);  // left of the picture
    EXPECT_EQ(c.at(2, 2), 61);            // (0, 9)
    EXPECT_EQ(c.at(3, 0), 7);             // (1, 7)
    EXPECT_EQ(c.at(2, 4), dg::C::White);  // below it
    // Copies are separate pictures.
    dg::Image copy = im;
    dg::fill_rect(copy, 0, 0, 10, 10, 1);
    EXPECT_EQ(im.at(0, 0), 99);
    EXPECT_EQ(copy.at(0, 0), 1);
}

}  // namespace

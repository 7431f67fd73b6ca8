// The writers read back: BMP pixels and palette, SZDD round trips, cursor
// and wave headers.
#include <gtest/gtest.h>

#include "dg.h"

namespace {

TEST(DataFormats, BmpRoundTripKeepsPixelsAndPalette) {
    // Odd widths exercise the row padding; 1-pixel images the edges.
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {5, 7}, {640, 3}}) {
        dg::Image im(w, h);
        // The seed comes from the size, 5007 for 5 x 7, so a failing case shows the same pixels on
        // the next run.
        dg::Rng r(uint64_t(w * 1000 + h));
        for (auto& p : im.edit()) p = uint8_t(r.next());
        auto d = dg::read_bmp8(dg::bmp8(im));
        ASSERT_TRUE(d.ok) << w << "x" << h;
        EXPECT_EQ(d.image.w, w);
        EXPECT_EQ(d.image.h, h);
        EXPECT_EQ(d.image.pixels(), im.pixels()) << w << "x" << h;
        EXPECT_EQ(d.palette, dg::master_palette());
    }
}

TEST(DataFormats, BmpReaderRefusesTruncatedFiles) {
    dg::Image im(9, 9, 4);
    auto b = dg::bmp8(im);
    // A row of 9 pixels is padded to 12 bytes, so losing 10 bytes leaves the last stored row
    // incomplete.
    b.resize(b.size() - 10);
    EXPECT_FALSE(dg::read_bmp8(b).ok);
    // Twenty bytes are fewer than the BMP headers need, and the second letter is not the M of the
    // signature.
    EXPECT_FALSE(dg::read_bmp8(dg::Bytes(20, 'B')).ok);
}

TEST(DataFormats, MasterPaletteHasStaticColoursAndOneWhite) {
    const auto& p = dg::master_palette();
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(p[0], (dg::Rgb{0, 0, 0}));
    EXPECT_EQ(p[7], (dg::Rgb{192, 192, 192}));
    EXPECT_EQ(p[249], (dg::Rgb{255, 0, 0}));
    EXPECT_EQ(p[254], (dg::Rgb{0, 255, 255}));
    // With white at index 255 alone, comparing a pixel's index is enough to tell white from any
    // other colour.
    for (int i = 0; i < 255; ++i) EXPECT_NE(p[i], (dg::Rgb{255, 255, 255})) << i;
    EXPECT_EQ(p[255], (dg::Rgb{255, 255, 255}));
    // The owner-drawn buttons' colours are exact entries.
    for (dg::Rgb c : {dg::Rgb{199, 167, 139}, {223, 199, 175}, {155, 123, 95}, {51, 31, 19}, {155, 139, 123},
                      {83, 59, 51}, {99, 15, 7}})
        EXPECT_EQ(p[dg::nearest(c)], c);
}

TEST(DataFormats, SzddRoundTrips) {
    std::string text;
    for (int i = 0; i < 700; ++i) text += "The phrase " + std::to_string(i % 37) + " repeats, ";
    dg::Bytes rnd(5000);
    dg::Rng r(7);
    // Five different values give many short repeats, where the text above gives long ones.
    for (auto& c : rnd) c = uint8_t(r.next() % 5);
    for (const dg::Bytes& in : {dg::Bytes{}, dg::Bytes{'a'}, dg::Bytes(40, ' '), dg::Bytes(text.begin(), text.end()), rnd}) {
        auto z = dg::szdd_compress(in, 'z');
        // The SZDD header takes 14 bytes: 8 of signature, the mode, the missing character at index
        // 9 and a 4-byte length. Even empty input has it.
        ASSERT_GE(z.size(), 14u);
        EXPECT_EQ(std::string(z.begin(), z.begin() + 4), "SZDD");
        EXPECT_EQ(z[9], 'z');
        dg::Bytes out;
        ASSERT_TRUE(dg::szdd_expand(z, out)) << in.size();
        EXPECT_EQ(out, in);
        // Short inputs may grow because of the header, so a gain is asked of the long text and the
        // 5000 bytes alone.
        if (in.size() > 1000) {
            EXPECT_LT(z.size(), in.size());
        }
    }
}

TEST(DataFormats, WaveHeaderMatchesSamples) {
    std::vector<float> s(1001, 0.5f);
    for (int bits : {8, 16}) {
        auto b = dg::wav(s, 11025, bits);
        ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
        uint32_t data = uint32_t(b[40] | b[41] << 8 | b[42] << 16 | b[43] << 24);
        // The size field leaves out the pad byte. At 8 bits the 1001 data bytes are odd in number,
        // so one more byte is needed to make the file length even.
        EXPECT_EQ(data, 1001u * uint32_t(bits / 8));
        EXPECT_EQ(b.size() % 2, 0u);
    }
}

}  // namespace

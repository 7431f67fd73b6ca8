// Raster operations on indexes, colour/monochrome conversion, masking and
// the stretch rule.
#include "fixtures.h"

namespace {

// The reference: bit k of the code is the result for pattern bit p, source
// bit s and destination bit d where k = p*4 + s*2 + d, bit by bit.
uint8_t reference(uint8_t code, uint8_t p, uint8_t s, uint8_t d) {
    uint8_t r = 0;
    for (int bit = 0; bit < 8; ++bit) {
        int k = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        if ((code >> k) & 1) r |= static_cast<uint8_t>(1 << bit);
    }
    return r;
}

// The classic ROP codes (high word = index, low word = the classic encoding);
// only the index byte matters to us.
DWORD rop_of(int index) { return static_cast<DWORD>(index) << 16; }

}  // namespace

TEST(RasterOps, EveryCodeMatchesItsTruthTable) {
    GetStockObject(WHITE_BRUSH);  // stock objects are made on first use
    size_t live = tkf::gdi::live_object_count();
    // 19 pixels wide: the vector path and its tail, row by row; 72 wide:
    // whole rows that follow each other in memory, one run; 2 and 9 rows:
    // the pattern's rows. A pattern brush, and a solid one (the static
    // colour at index 0xF6); the last `keep` columns lie outside the blit.
    const struct {
        int w, h;
        bool solid;
        int keep;
    } shapes[] = {{19, 2, false, 0}, {72, 9, false, 0}, {19, 2, true, 1}, {72, 9, true, 0}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + (shape.solid ? " solid" : " pattern"));
        const int W = shape.w, H = shape.h;
        std::vector<uint8_t> pat(64), src(W * H), dst(W * H);
        for (int i = 0; i < 64; ++i) pat[i] = shape.solid ? 0xF6 : static_cast<uint8_t>(i * 37 + 11);
        if (!shape.solid) pat[0] = 0xF0;  // with S = 0xCC and D = 0xAA the result is the code itself
        for (int i = 0; i < W * H; ++i) {
            src[i] = static_cast<uint8_t>(i * 53 + 7);
            dst[i] = static_cast<uint8_t>(i * 91 + 3);
        }
        src[0] = 0xCC;
        dst[0] = 0xAA;
        MemDc patbm(8, 8), s(W, H), d(W, H);
        patbm.set(pat);
        HBRUSH brush = shape.solid ? CreateSolidBrush(RGB(255, 251, 240)) : CreatePatternBrush(patbm.bm);
        ASSERT_NE(brush, nullptr);
        s.set(src);
        for (int code = 0; code < 256; ++code) {
            d.set(dst);
            HBRUSH old = SelectObject(d.dc, brush);
            ASSERT_TRUE(BitBlt(d.dc, 0, 0, W - shape.keep, H, s.dc, 0, 0, rop_of(code)));
            SelectObject(d.dc, old);
            auto got = d.get();
            if (!shape.solid) {
                EXPECT_EQ(got[0], code) << "code " << code;
            }
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    uint8_t p = pat[(y % 8) * 8 + (x % 8)];
                    uint8_t want = x < W - shape.keep
                                       ? reference(static_cast<uint8_t>(code), p, src[y * W + x], dst[y * W + x])
                                       : dst[y * W + x];
                    ASSERT_EQ(got[y * W + x], want)
                        << "code " << code << " at " << x << "," << y;
                }
        }
        DeleteObject(brush);
    }
    EXPECT_EQ(tkf::gdi::live_object_count(), live);
}

TEST(RasterOps, PatBltAndNamedCodesOnSolidBrush) {
    MemDc d(5, 1);
    struct Case {
        DWORD rop;
        uint8_t before, expect;
    } cases[] = {
        {BLACKNESS, 77, 0}, {WHITENESS, 77, 255}, {DSTINVERT, 0x0F, 0xF0}, {PATCOPY, 77, 249},
        {PATINVERT, 0x0F, 0x0F ^ 249},
    };
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));  // static colour 249
    SelectObject(d.dc, red);
    for (const Case& c : cases) {
        d.fill(c.before);
        EXPECT_TRUE(PatBlt(d.dc, 0, 0, 5, 1, c.rop));
        EXPECT_EQ(d.get()[2], c.expect) << std::hex << c.rop;
    }
    SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Conversion, ColourToMonoUsesSourceBackground) {
    MemDc colour(4, 1), mono(4, 1, true);
    colour.set({0, 249, 7, 249});
    SetBkColor(colour.dc, RGB(255, 0, 0));  // index 249 becomes white
    SetTextColor(mono.dc, RGB(0, 0, 255));  // ignored for this direction
    ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 4, 1, colour.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(mono.get(), (std::vector<uint8_t>{0, 1, 0, 1}));
}

TEST(Conversion, MonoToColourTakesDestinationTextAndBackground) {
    MemDc colour(4, 1), mono(4, 1, true);
    mono.set({0, 1, 1, 0});
    SetTextColor(colour.dc, RGB(0, 0, 255));  // 252 for black bits
    SetBkColor(colour.dc, RGB(0, 255, 0));    // 250 for white bits
    SetTextColor(mono.dc, RGB(255, 0, 0));    // the source's colours play no part
    SetBkColor(mono.dc, RGB(255, 255, 0));
    ASSERT_TRUE(BitBlt(colour.dc, 0, 0, 4, 1, mono.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(colour.get(), (std::vector<uint8_t>{252, 250, 250, 252}));
}

// Pure white is transparent: copy to mono, SRCAND, DSTINVERT, SRCAND, SRCPAINT.
TEST(Masking, WhiteIsTransparent) {
    const int N = 4;
    std::vector<uint8_t> picture = {255, 3, 3, 255,  //
                                    3, 255, 40, 3,   //
                                    255, 255, 255, 255,
                                    9, 10, 246, 255};
    std::vector<uint8_t> background(16);
    for (int i = 0; i < 16; ++i) background[i] = static_cast<uint8_t>(100 + i);
    MemDc image(N, N), mask(N, N, true), work(N, N);
    image.set(picture);
    work.set(background);
    // The image DC keeps its default background, white.
    ASSERT_TRUE(BitBlt(mask.dc, 0, 0, N, N, image.dc, 0, 0, NOTSRCCOPY));
    ASSERT_TRUE(BitBlt(image.dc, 0, 0, N, N, mask.dc, 0, 0, SRCAND));
    ASSERT_TRUE(BitBlt(mask.dc, 0, 0, N, N, nullptr, 0, 0, DSTINVERT));
    ASSERT_TRUE(BitBlt(work.dc, 0, 0, N, N, mask.dc, 0, 0, SRCAND));
    ASSERT_TRUE(BitBlt(work.dc, 0, 0, N, N, image.dc, 0, 0, SRCPAINT));
    std::vector<uint8_t> expect(16);
    for (int i = 0; i < 16; ++i) expect[i] = picture[i] == 255 ? background[i] : picture[i];
    EXPECT_EQ(work.get(), expect);
}

TEST(Stretch, EachDestinationPixelTakesTheSourcePixelUnderItsCentre) {
    MemDc src(4, 1);
    src.set({10, 20, 30, 40});
    SetStretchBltMode(src.dc, COLORONCOLOR);
    struct Case {
        int w;
        std::vector<uint8_t> expect;
    } cases[] = {
        {8, {10, 10, 20, 20, 30, 30, 40, 40}},
        {6, {10, 20, 20, 30, 40, 40}},
        {2, {20, 40}},
        {3, {10, 30, 40}},
    };
    for (const Case& c : cases) {
        MemDc d(c.w, 1);
        SetStretchBltMode(d.dc, COLORONCOLOR);
        ASSERT_TRUE(StretchBlt(d.dc, 0, 0, c.w, 1, src.dc, 0, 0, 4, 1, SRCCOPY));
        EXPECT_EQ(d.get(), c.expect) << "width " << c.w;
    }
    // A negative width mirrors.
    MemDc m(4, 1);
    ASSERT_TRUE(StretchBlt(m.dc, 3, 0, -4, 1, src.dc, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(m.get(), (std::vector<uint8_t>{40, 30, 20, 10}));
}

TEST(Stretch, ShrinkModesKeepBlackOrWhite) {
    MemDc src(4, 1, true), d(2, 1, true);
    src.set({1, 0, 1, 1});
    SetStretchBltMode(d.dc, BLACKONWHITE);  // AND: a black pixel survives
    StretchBlt(d.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(d.get(), (std::vector<uint8_t>{0, 1}));
    SetStretchBltMode(d.dc, WHITEONBLACK);  // OR
    src.set({0, 1, 0, 0});
    StretchBlt(d.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(d.get(), (std::vector<uint8_t>{1, 0}));
    // Colour to colour, the default mode mixes no indexes.
    MemDc c(4, 1), cd(2, 1);
    c.set({0x0F, 0xF0, 0x33, 0xCC});
    StretchBlt(cd.dc, 0, 0, 2, 1, c.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(cd.get(), (std::vector<uint8_t>{0xF0, 0xCC}));
}

TEST(Blt, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
    MemDc d(6, 1);
    d.set({1, 2, 3, 4, 5, 6});
    BitBlt(d.dc, 2, 0, 4, 1, d.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(d.get(), (std::vector<uint8_t>{1, 2, 1, 2, 3, 4}));
    d.set({1, 2, 3, 4, 5, 6});
    BitBlt(d.dc, 0, 0, 4, 1, d.dc, 2, 0, SRCINVERT);
    EXPECT_EQ(d.get(), (std::vector<uint8_t>{1 ^ 3, 2 ^ 4, 3 ^ 5, 4 ^ 6, 5, 6}));
}

TEST(RasterOps, EveryBinaryModeMatchesItsTruthTable) {
    // Bit (p * 2 + d) of (mode - 1) is the result for pen bit p and destination bit d.
    const uint8_t pen = 252, before = 0x5A;  // RGB(0, 0, 255) is static index 252
    MemDc d(4, 1);
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HPEN old = SelectObject(d.dc, blue);
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        d.fill(before);
        SetROP2(d.dc, mode);
        MoveTo(d.dc, 0, 0);
        LineTo(d.dc, 3, 0);
        uint8_t expect = 0;
        for (int bit = 0; bit < 8; ++bit) {
            int k = (((pen >> bit) & 1) << 1) | ((before >> bit) & 1);
            if (((mode - 1) >> k) & 1) expect |= static_cast<uint8_t>(1 << bit);
        }
        auto px = d.get();
        EXPECT_EQ(px[1], expect) << "mode " << mode;
        EXPECT_EQ(px[3], before) << "mode " << mode << ": the end point stays";
    }
    SelectObject(d.dc, old);
    DeleteObject(blue);
}

// StretchBlt against the documented rule, pixel by pixel, for random
// rectangles that may hang over either bitmap's edges or mirror.
TEST(Stretch, AgreesWithTheRuleOverRandomRectangles) {
    const int SW = 7, SH = 5, DW = 11, DH = 9;
    MemDc src(SW, SH), dst(DW, DH);
    std::vector<uint8_t> sp(SW * SH);
    for (int i = 0; i < SW * SH; ++i) sp[i] = static_cast<uint8_t>(i + 1);
    src.set(sp);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    uint32_t seed = 7;
    auto rnd = [&](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    // One axis of the rule: destination start and size (either sign), source likewise.
    auto axis = [](int d0, int dn, int s0, int sn, int i, int& src_coord) {
        bool mirror = false;
        if (dn < 0) { d0 += dn + 1; dn = -dn; mirror = !mirror; }
        if (sn < 0) { s0 += sn + 1; sn = -sn; mirror = !mirror; }
        int k = i - d0;
        if (k < 0 || k >= dn) return false;
        int j = static_cast<int>(((2LL * k + 1) * sn) / (2LL * dn));
        if (mirror) j = sn - 1 - j;
        src_coord = s0 + j;
        return true;
    };
    for (int round = 0; round < 300; ++round) {
        dst.fill(0);
        int x = rnd(-4, 10), y = rnd(-4, 8), w = rnd(-14, 14), h = rnd(-12, 12);
        int sx = rnd(-3, 7), sy = rnd(-3, 5), sw = rnd(-9, 9), sh = rnd(-7, 7);
        if (!w || !h || !sw || !sh) continue;
        StretchBlt(dst.dc, x, y, w, h, src.dc, sx, sy, sw, sh, SRCCOPY);
        auto got = dst.get();
        for (int j = 0; j < DH; ++j)
            for (int i = 0; i < DW; ++i) {
                int cx, cy;
                uint8_t want = 0;
                if (axis(x, w, sx, sw, i, cx) && axis(y, h, sy, sh, j, cy) && cx >= 0 && cx < SW && cy >= 0 && cy < SH)
                    want = sp[cy * SW + cx];
                ASSERT_EQ(got[j * DW + i], want) << "round " << round << " at " << i << "," << j << " dst " << x << ","
                                                 << y << " " << w << "x" << h << " src " << sx << "," << sy << " "
                                                 << sw << "x" << sh;
            }
    }
}

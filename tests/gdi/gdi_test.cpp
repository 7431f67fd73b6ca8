// Regions, palettes, DIBs, window DCs, figures and input checks.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fixtures.h"

using tkf::gdi::Region;

namespace {

// Draws through the GDI calls and compares raw pixel indexes, colours and return values with
// worked-out answers. Tests that depend on screen pixels or system palette slots start with a
// Screen, which resets that shared state and opens a display DC; others use a MemDc. make_palette
// and make_dib build the input, while sys_entry, png_pixel and drawn_indexes read back what was
// shown. Handles are freed by the test that made them, with palettes deselected first.
struct Screen {
    HDC dc;
    Screen() {
        // Tests below count on a fresh screen: unpainted pixels read as 0, and the first new
        // palette colour goes to slot 10.
        tkf::gdi::reset_screen_for_tests();
        dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    ~Screen() { DeleteDC(dc); }
};

// Keeps the order and the flags of the entries, so PC_RESERVED can be given per entry. The caller
// deletes the palette.
HPALETTE make_palette(std::initializer_list<PALETTEENTRY> entries) {
    std::vector<uint8_t> buf(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries.size());
    int i = 0;
    for (const auto& e : entries) lp->palPalEntry[i++] = e;
    return CreatePalette(lp);
}

PALETTEENTRY sys_entry(int i) {
    // Starts as zeros, so a failed read shows as black and not as stray memory.
    PALETTEENTRY e{};
    GetSystemPaletteEntries(nullptr, i, 1, &e);
    return e;
}

// Reads a PNG written by write_screen_png; answers RGB at (x, y).
std::array<uint8_t, 3> png_pixel(const std::string& path, int x, int y) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    // The format is set between the two calls: the first has read the header, and the second
    // converts the pixels to this format.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    EXPECT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    // Three bytes per pixel, rows without padding: in a picture 640 wide, (25, 25) starts at (25 *
    // 640 + 25) * 3 = 48075.
    size_t o = (static_cast<size_t>(y) * img.width + x) * 3;
    return {px[o], px[o + 1], px[o + 2]};
}

}  // namespace

// ---- regions ---------------------------------------------------------------------------------
TEST(RegionOps, CombineAndCompareByPixels) {
    // Right and bottom edges lie outside a region. The two squares share the pixels 5 to 9 both
    // ways, so (9, 9) is in the intersection and (10, 10) is not.
    Region a(0, 0, 10, 10), b(5, 5, 15, 15);
    struct Case {
        const char* name;
        Region r;
        RECT bbox;
        std::vector<POINT> in, out;
    } cases[] = {
        {"union", a.united(b), {0, 0, 15, 15}, {{1, 1}, {14, 14}, {7, 7}}, {{12, 2}, {2, 12}}},
        {"intersect", a.intersected(b), {5, 5, 10, 10}, {{5, 5}, {9, 9}}, {{4, 4}, {10, 10}}},
        {"subtract", a.subtracted(b), {0, 0, 10, 10}, {{1, 1}, {9, 4}}, {{7, 7}, {12, 12}}},
        {"xor", a.xored(b), {0, 0, 15, 15}, {{1, 1}, {14, 14}}, {{7, 7}, {12, 2}}},
    };
    for (const Case& c : cases) {
        RECT bb = c.r.bbox();
        EXPECT_TRUE(bb.left == c.bbox.left && bb.top == c.bbox.top && bb.right == c.bbox.right &&
                    bb.bottom == c.bbox.bottom)
            << c.name;
        for (POINT p : c.in) EXPECT_TRUE(c.r.contains(p.x, p.y)) << c.name << " " << p.x << "," << p.y;
        for (POINT p : c.out) EXPECT_FALSE(c.r.contains(p.x, p.y)) << c.name << " " << p.x << "," << p.y;
        // Bands never overlap.
        const auto& rs = c.r.rects();
        // Compares each pair of rectangles once; two that merely share an edge do not count as
        // overlapping.
        for (size_t i = 0; i < rs.size(); ++i)
            for (size_t j = i + 1; j < rs.size(); ++j)
                EXPECT_FALSE(rs[i].left < rs[j].right && rs[j].left < rs[i].right && rs[i].top < rs[j].bottom &&
                             rs[j].top < rs[i].bottom)
                    << c.name;
    }
    // The same pixels built two ways are the same region.
    EXPECT_EQ(Region(0, 0, 5, 10).united(Region(5, 0, 10, 10)), a);
    // Taking away what b has beyond a leaves a again, after a detour through shapes of several
    // rectangles.
    EXPECT_EQ(a.united(b).subtracted(b.subtracted(a)), a);
    EXPECT_TRUE(a.subtracted(a).empty());
}

// Every operation against a pixel-by-pixel model, on random rectangle sets.
TEST(RegionOps, AgreeWithAPixelModel) {
    const int N = 24;
    // A fixed seed makes a failure repeatable: the round number in the message leads to the same
    // regions again.
    uint32_t seed = 12345;
    auto rnd = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits, since the low bits of such a generator repeat after a short cycle.
        // n must be at least 1.
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    // Fills the region and a grid of flags from the same one to five rectangles, which may
    // overlap.
    auto random_region = [&](std::vector<bool>& model) {
        std::vector<RECT> rs;
        model.assign(N * N, false);
        for (int k = rnd(5) + 1; k > 0; --k) {
            int l = rnd(N), t = rnd(N);
            // The sides are at least 1 and end at N at the latest: with l = 23 the width can only
            // be 1.
            RECT r{l, t, l + rnd(N - l) + 1, t + rnd(N - t) + 1};
            rs.push_back(r);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) model[y * N + x] = true;
        }
        return Region::from_rects(rs);
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<bool> ma, mb;
        Region a = random_region(ma), b = random_region(mb);
        struct {
            Region r;
            int op;
        } results[] = {{a.united(b), 0}, {a.intersected(b), 1}, {a.subtracted(b), 2}, {a.xored(b), 3}};
        for (auto& res : results) {
            // Building a region again from its own rectangles must give an equal one;
            // EqualRgn-style comparison relies on one fixed way of cutting up a shape.
            Region rebuilt = Region::from_rects(res.r.rects());
            EXPECT_EQ(rebuilt, res.r);  // one pixel set, one representation
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    bool pa = ma[y * N + x], pb = mb[y * N + x];
                    // The operation numbers follow the table above: 0 union, 1 intersection, 2
                    // subtraction, 3 xor.
                    bool want = res.op == 0 ? (pa || pb) : res.op == 1 ? (pa && pb) : res.op == 2 ? (pa && !pb) : (pa != pb);
                    ASSERT_EQ(res.r.contains(x, y), want) << "round " << round << " op " << res.op << " at " << x << "," << y;
                }
        }
    }
}

TEST(RegionHandles, PolygonFillModesAndApi) {
    // A five-pointed star drawn in one stroke: its centre is inside by the
    // winding rule and outside by the alternate rule.
    POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
    HRGN w = CreatePolygonRgn(star, 5, WINDING);
    HRGN a = CreatePolygonRgn(star, 5, ALTERNATE);
    EXPECT_TRUE(PtInRegion(w, 50, 50));
    EXPECT_FALSE(PtInRegion(a, 50, 50));
    // A point in the upper tip is crossed by the outline once, so the alternate rule takes it as
    // inside too.
    EXPECT_TRUE(PtInRegion(a, 50, 10));
    HRGN e = CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(PtInRegion(e, 10, 5));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    RECT box;
    EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 20);
    // The last region is an empty one made to receive the result, because CombineRgn fills an
    // existing region.
    HRGN r1 = CreateRectRgn(0, 0, 10, 10), r2 = CreateRectRgn(10, 0, 20, 10), both = CreateRectRgn(0, 0, 0, 0);
    // The two squares meet at x = 10 without a gap and must join into one rectangle, or the answer
    // would be COMPLEXREGION.
    EXPECT_EQ(CombineRgn(both, r1, r2, RGN_OR), SIMPLEREGION);
    HRGN whole = CreateRectRgn(0, 0, 20, 10);
    EXPECT_TRUE(EqualRgn(both, whole));
    EXPECT_EQ(OffsetRgn(both, 5, 5), SIMPLEREGION);
    EXPECT_FALSE(EqualRgn(both, whole));
    // After the shift the region is (5, 5) to (25, 15), so it shares just the pixel (24, 14) with
    // this rectangle.
    RECT probe{24, 14, 30, 20};
    EXPECT_TRUE(RectInRegion(both, &probe));
    SetRectRgn(both, 0, 0, 0, 0);
    EXPECT_EQ(GetRgnBox(both, &box), NULLREGION);
    for (HRGN h : {w, a, e, r1, r2, both, whole}) EXPECT_TRUE(DeleteObject(h));
}

// ---- palettes -----------------------------------------------------------------------------------
TEST(Palette, ForegroundTakesFreeSlotsAfterExactMatches) {
    Screen s;
    HPALETTE pal = make_palette({{0, 0, 0, 0}, {10, 20, 30, 0}, {255, 255, 255, 0}, {10, 20, 30, 0},
                                 {1, 2, 3, PC_RESERVED}});
    HPALETTE old = SelectPalette(s.dc, pal, FALSE);
    EXPECT_EQ(RealizePalette(s.dc), 2u);  // one new colour and the reserved entry
    // Slots 0 to 9 hold static colours, so 10 is the first one free.
    PALETTEENTRY e = sys_entry(10);
    EXPECT_EQ(e.peRed, 10);
    EXPECT_EQ(e.peBlue, 30);
    // Black and white use the static slots 0 and 255. Entry 3 repeats the colour of entry 1 and
    // shares its slot 10, while the reserved entry 4 gets slot 11 to itself.
    struct {
        int entry;
        uint8_t index;
    } cases[] = {{0, 0}, {1, 10}, {2, 255}, {3, 10}, {4, 11}};
    for (auto c : cases) {
        RECT r{c.entry, 0, c.entry + 1, 1};
        HBRUSH b = CreateSolidBrush(PALETTEINDEX(c.entry));
        FillRect(s.dc, &r, b);
        DeleteObject(b);
        EXPECT_EQ(screen_at(c.entry, 0), c.index) << "entry " << c.entry;
    }
    // Realising it again changes nothing.
    EXPECT_EQ(RealizePalette(s.dc), 0u);

    // Another foreground palette reuses the free slot that already holds its
    // colour before it takes new ones.
    HPALETTE other = make_palette({{50, 60, 70, 0}, {10, 20, 30, 0}});
    // Selecting the other palette also takes `pal` out of the DC, so that it can be deleted at the
    // end.
    SelectPalette(s.dc, other, FALSE);
    RealizePalette(s.dc);
    EXPECT_EQ(GetNearestColor(s.dc, PALETTEINDEX(1)), RGB(10, 20, 30));
    HBRUSH b = CreateSolidBrush(PALETTEINDEX(1));
    RECT r{0, 1, 1, 2};
    FillRect(s.dc, &r, b);
    DeleteObject(b);
    EXPECT_EQ(screen_at(0, 1), 10);
    SelectPalette(s.dc, old, FALSE);
    DeleteObject(pal);
    DeleteObject(other);
}

TEST(Palette, BackgroundMapsToNearestInUse) {
    Screen s;
    HPALETTE fg = make_palette({{10, 20, 30, 0}});
    SelectPalette(s.dc, fg, FALSE);
    RealizePalette(s.dc);
    HPALETTE bg = make_palette({{12, 21, 29, 0}, {250, 5, 5, 0}});
    // TRUE asks for a background realisation, which must make do with the colours already in the
    // system palette.
    SelectPalette(s.dc, bg, TRUE);
    EXPECT_EQ(RealizePalette(s.dc), 0u);
    // The entry (12, 21, 29) is shown as its nearest neighbour, the foreground colour (10, 20,
    // 30).
    EXPECT_EQ(GetNearestColor(s.dc, PALETTEINDEX(0)), RGB(10, 20, 30));
    EXPECT_EQ(GetNearestColor(s.dc, PALETTEINDEX(1)), RGB(255, 0, 0));  // static red
    EXPECT_EQ(sys_entry(11).peRed, 0);                                  // nothing was added
    // This search runs over the logical palette itself, where (250, 5, 5) is entry 1, whatever the
    // screen shows for it.
    EXPECT_EQ(GetNearestPaletteIndex(bg, RGB(240, 0, 0)), 1u);
    // PALETTERGB goes through the selected palette; a plain RGB takes the
    // nearest static colour.
    EXPECT_EQ(GetNearestColor(s.dc, PALETTERGB(12, 21, 29)), RGB(10, 20, 30));
    // The foreground colour would be nearer, but a plain RGB may use static colours alone and so
    // becomes black.
    EXPECT_EQ(GetNearestColor(s.dc, RGB(12, 21, 29)), RGB(0, 0, 0));
    EXPECT_EQ(GetNearestColor(s.dc, RGB(190, 190, 190)), RGB(192, 192, 192));
    SelectPalette(s.dc, reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(fg);
    DeleteObject(bg);
}

// The system indexes a DC's realised palette draws its entries with.
std::vector<uint8_t> drawn_indexes(HDC dc, int count) {
    // Paints entry i as a single pixel at x = i on the row 479 and reads the pixel back at once.
    // What stood there is overwritten, so the other checks keep away from that row.
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) {
        RECT r{i, 479, i + 1, 480};
        HBRUSH b = CreateSolidBrush(PALETTEINDEX(i));
        FillRect(dc, &r, b);
        DeleteObject(b);
        out.push_back(screen_at(i, 479));
    }
    return out;
}

// Realisations remembered from before must never outlive a change: after
// every step of a mixed run of realisations in both modes, entry changes,
// animation, unrealising and static-colour switches, a foreground
// realisation shows every entry in its own colour and a background one
// maps as a fresh palette with the same entries does.
TEST(Palette, RealisationsFollowEveryChange) {
    Screen s;
    constexpr int N = 40;
    // A fixed seed, so the step number in a failure message finds the same run of changes again.
    uint32_t seed = 12345;
    auto next = [&](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    auto colour = [&] {  // a small set, so that palettes share colours
        uint32_t k = next(60);
        // k runs from 0 to 59, which keeps each part within a byte: the red reaches 236, the green
        // goes down to 23, and the blue stays below 251.
        return PALETTEENTRY{static_cast<BYTE>(k * 4), static_cast<BYTE>(200 - k * 3), static_cast<BYTE>(k * 17 % 251), 0};
    };
    HPALETTE pals[3];
    for (HPALETTE& p : pals) {
        std::vector<uint8_t> buf(sizeof(LOGPALETTE) + N * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = N;
        for (int i = 0; i < N; ++i) lp->palPalEntry[i] = colour();
        // Only the first palette gets reserved entries, numbers 0 to 3; these are the ones that
        // the animation step below changes.
        if (&p == &pals[0])
            for (int i = 0; i < 4; ++i) lp->palPalEntry[i].peFlags = PC_RESERVED;
        p = CreatePalette(lp);
    }
    HPALETTE old = SelectPalette(s.dc, pals[0], FALSE);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        HPALETTE p = pals[next(3)];
        PALETTEENTRY e[N];
        switch (next(6)) {
        case 0: {
            SelectPalette(s.dc, p, FALSE);
            RealizePalette(s.dc);
            // Read at this point, since earlier steps may have changed or animated the entries
            // since the palette was made.
            GetPaletteEntries(p, 0, N, e);
            std::vector<uint8_t> idx = drawn_indexes(s.dc, N);
            for (int i = 0; i < N; ++i) {
                PALETTEENTRY got = sys_entry(idx[i]);
                // 40 entries fit easily into the slots that static colours leave free, so the
                // foreground palette must show its exact colours. The flags are left out of the
                // comparison.
                ASSERT_EQ(RGB(got.peRed, got.peGreen, got.peBlue), RGB(e[i].peRed, e[i].peGreen, e[i].peBlue)) << "entry " << i;
            }
            break;
        }
        case 1: {
            // A copy of the present entries has no earlier realisation to remember, so the indexes
            // it draws with are the right answer for `p` as well.
            GetPaletteEntries(p, 0, N, e);
            std::vector<uint8_t> buf(sizeof(LOGPALETTE) + N * sizeof(PALETTEENTRY));
            auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
            lp->palVersion = 0x300;
            lp->palNumEntries = N;
            std::memcpy(lp->palPalEntry, e, sizeof e);
            HPALETTE fresh = CreatePalette(lp);
            SelectPalette(s.dc, fresh, TRUE);
            RealizePalette(s.dc);
            std::vector<uint8_t> want = drawn_indexes(s.dc, N);
            SelectPalette(s.dc, p, TRUE);
            RealizePalette(s.dc);
            // Both were realised against the same system palette, and a background realisation
            // does not change it, so the indexes must agree.
            ASSERT_EQ(drawn_indexes(s.dc, N), want);
            // Leaves the first palette selected in the foreground again; it is realised when a
            // later step asks for that.
            SelectPalette(s.dc, pals[0], FALSE);
            DeleteObject(fresh);
            break;
        }
        case 2: {
            PALETTEENTRY c = colour();
            UINT at = next(N);
            // A new entry would otherwise lose the flag, and AnimatePalette leaves entries without
            // PC_RESERVED alone.
            if (p == pals[0] && at < 4) c.peFlags = PC_RESERVED;
            SetPaletteEntries(p, at, 1, &c);
            break;
        }
        case 3: {
            PALETTEENTRY c = colour();
            AnimatePalette(pals[0], next(4), 1, &c);
            break;
        }
        // Makes the palette forget its mapping, so its next realisation has to start afresh.
        case 4: UnrealizeObject(p); break;
        default: SetSystemPaletteUse(s.dc, next(2) ? SYSPAL_NOSTATIC : SYSPAL_STATIC); break;
        }
    }
    // The switch belongs to the system palette and not to the DC, so it goes back to the static
    // colours that other tests count on.
    SetSystemPaletteUse(s.dc, SYSPAL_STATIC);
    SelectPalette(s.dc, old, FALSE);
    for (HPALETTE p : pals) DeleteObject(p);
}

TEST(Palette, AnimateChangesTheScreenWithoutRepaint) {
    Screen s;
    HPALETTE pal = make_palette({{0, 0, 1, PC_RESERVED}, {0, 0, 1, PC_RESERVED}});
    SelectPalette(s.dc, pal, FALSE);
    RealizePalette(s.dc);
    HBRUSH b = CreateSolidBrush(PALETTEINDEX(1));
    RECT r{20, 20, 30, 30};
    FillRect(s.dc, &r, b);
    DeleteObject(b);
    // The slot behind entry 1, kept to show later that the pixels themselves were not touched.
    uint8_t index = screen_at(25, 25);
    auto dir = std::filesystem::temp_directory_path();
    std::string before = (dir / "gdi_anim_before.png").string(), after = (dir / "gdi_anim_after.png").string();
    ASSERT_TRUE(tkf::gdi::write_screen_png(before));
    // Animation changes no pixel, so the counter has to move for a colour change too, or whoever
    // watches it would keep showing the old picture.
    uint64_t changes = tkf::gdi::screen_change_counter();
    PALETTEENTRY lit{255, 255, 254, PC_RESERVED};
    AnimatePalette(pal, 1, 1, &lit);
    EXPECT_NE(tkf::gdi::screen_change_counter(), changes);
    ASSERT_TRUE(tkf::gdi::write_screen_png(after));
    EXPECT_EQ(screen_at(25, 25), index);  // the pixels did not change, their colour did
    EXPECT_EQ(png_pixel(before, 25, 25), (std::array<uint8_t, 3>{0, 0, 1}));
    EXPECT_EQ(png_pixel(after, 25, 25), (std::array<uint8_t, 3>{255, 255, 254}));
    // GetPixel turns the stored index into the colour its slot has now.
    EXPECT_EQ(GetPixel(s.dc, 25, 25), RGB(255, 255, 254));
    // Entries without PC_RESERVED are left alone.
    HPALETTE plain = make_palette({{5, 5, 5, 0}});
    SelectPalette(s.dc, plain, FALSE);
    RealizePalette(s.dc);
    PALETTEENTRY red{255, 0, 0, 0}, got{};
    // The entry has no flag, so the call must leave it at (5, 5, 5).
    AnimatePalette(plain, 0, 1, &red);
    GetPaletteEntries(plain, 0, 1, &got);
    EXPECT_EQ(got.peRed, 5);
    std::filesystem::remove(before);
    std::filesystem::remove(after);
    // Puts a stock palette in the DC, so neither of the two is still selected when it is deleted.
    SelectPalette(s.dc, reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
    DeleteObject(plain);
}

// A palette whose reserved entries share one colour, realised again after
// another palette held the screen, keeps each entry in its own slot: the
// pixels drawn with one entry follow that entry's animation alone.
TEST(Palette, ReservedEntriesKeepTheirSlotsAcrossAnotherRealisation) {
    Screen s;
    const PALETTEENTRY dark{0, 0, 1, PC_RESERVED}, lit{250, 250, 0, PC_RESERVED};
    // Four equal reserved entries: a search by colour could not tell them apart, so their slots
    // must be remembered by entry.
    HPALETTE pal = make_palette({dark, dark, dark, dark});
    SelectPalette(s.dc, pal, FALSE);
    RealizePalette(s.dc);
    HBRUSH b = CreateSolidBrush(PALETTEINDEX(2));
    RECT r{20, 20, 30, 30};
    FillRect(s.dc, &r, b);
    DeleteObject(b);
    // The slot that entry 2 got at the first realisation.
    uint8_t slot = screen_at(25, 25);
    AnimatePalette(pal, 1, 1, &lit);  // one entry lit, the others dark
    // Takes the foreground, so that `pal` has to be realised a second time below.
    HPALETTE other = make_palette({{90, 10, 10, 0}});
    SelectPalette(s.dc, other, FALSE);
    RealizePalette(s.dc);
    SelectPalette(s.dc, pal, FALSE);
    RealizePalette(s.dc);
    AnimatePalette(pal, 2, 1, &lit);
    // The pixels were painted once and not again. They light up only if entry 2 still has the slot
    // they were painted with.
    EXPECT_EQ(screen_at(25, 25), slot);
    EXPECT_EQ(GetPixel(s.dc, 25, 25), RGB(250, 250, 0));
    // Entry 2 goes dark and entry 0 lights up. If the two shared a slot, the square would show
    // (250, 250, 0).
    AnimatePalette(pal, 2, 1, &dark);
    AnimatePalette(pal, 0, 1, &lit);  // another entry of the same colour
    EXPECT_EQ(GetPixel(s.dc, 25, 25), RGB(0, 0, 1));
    SelectPalette(s.dc, reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
    DeleteObject(other);
}

// The foreground owner's palette selected into another DC in the background
// (an off-screen copy, a dialog) gets a nearest-colour map there, where two
// entries of one colour share a slot. Its animation and its next foreground
// drawing still go through the slots it owns.
TEST(Palette, ABackgroundRealisationLeavesTheOwnersSlotsAlone) {
    Screen s;
    const PALETTEENTRY dark{0, 0, 1, PC_RESERVED}, lit{250, 250, 0, PC_RESERVED};
    HPALETTE pal = make_palette({dark, dark});
    SelectPalette(s.dc, pal, FALSE);
    RealizePalette(s.dc);
    HDC mem = CreateCompatibleDC(s.dc);
    // The same palette is now selected in two DCs, in the foreground on the screen and in the
    // background here.
    HPALETTE oldMem = SelectPalette(mem, pal, TRUE);
    RealizePalette(mem);
    // Must reach the slot that entry 1 owns on the screen, not the shared one that the memory DC
    // maps it to.
    AnimatePalette(pal, 1, 1, &lit);
    RealizePalette(s.dc);
    HBRUSH b0 = CreateSolidBrush(PALETTEINDEX(0)), b1 = CreateSolidBrush(PALETTEINDEX(1));
    RECT r0{0, 0, 10, 10}, r1{10, 0, 20, 10};
    FillRect(s.dc, &r0, b0);
    FillRect(s.dc, &r1, b1);
    // Both entries began with one colour; different indexes show that they still have a slot each.
    EXPECT_NE(screen_at(5, 5), screen_at(15, 5));
    EXPECT_EQ(GetPixel(s.dc, 5, 5), RGB(0, 0, 1));
    EXPECT_EQ(GetPixel(s.dc, 15, 5), RGB(250, 250, 0));
    DeleteObject(b0);
    DeleteObject(b1);
    // The palette leaves the memory DC before that DC is deleted, and the screen DC before the
    // palette itself is.
    SelectPalette(mem, oldMem, TRUE);
    DeleteDC(mem);
    SelectPalette(s.dc, reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
}

// ---- DIBs ---------------------------------------------------------------------------------------
namespace {

struct DibBuf {
    std::vector<uint8_t> info;  // header + colour table
    std::vector<uint8_t> bits;
    // Points into `info`, so it is valid until that vector is resized or destroyed.
    const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// RGBQUAD stores blue first, so the four colours are red, green, blue and white.
const RGBQUAD kColours[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};

// A DIB of `bpp` bits of the picture `px` (colour numbers 0..3 of kColours),
// w x h, bottom-up or top-down.
DibBuf make_dib(int bpp, int w, int h, bool top_down, const std::vector<int>& px) {
    DibBuf d;
    // The colour table has 2 entries at 1 bit, 4 at 4 and 8 bits, and none at 24 bits, where
    // pixels hold the colour itself.
    int colours = bpp <= 8 ? std::min(4, 1 << bpp) : 0;
    d.info.resize(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
    BITMAPINFOHEADER bh{};
    bh.biSize = sizeof bh;
    bh.biWidth = w;
    // A negative height marks a DIB whose first stored row is the top one.
    bh.biHeight = top_down ? -h : h;
    bh.biPlanes = 1;
    bh.biBitCount = static_cast<WORD>(bpp);
    bh.biClrUsed = static_cast<DWORD>(colours);
    std::memcpy(d.info.data(), &bh, sizeof bh);
    if (colours) std::memcpy(d.info.data() + sizeof bh, kColours, colours * sizeof(RGBQUAD));
    // Rows are padded to 32 bits: 5 pixels take 4 bytes at 1 bit, 8 bytes at 8 bits and 16 bytes
    // at 24 bits.
    size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    d.bits.assign(stride * h, 0);
    for (int y = 0; y < h; ++y) {
        int scan = top_down ? y : h - 1 - y;
        uint8_t* row = &d.bits[scan * stride];
        for (int x = 0; x < w; ++x) {
            int c = px[y * w + x];
            switch (bpp) {
            case 1: if (c) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8)); break;
            // The left pixel of a pair sits in the high half of the byte. Bits are or-ed in, which
            // works because the buffer starts as zeros.
            case 4: row[x / 2] |= static_cast<uint8_t>((x % 2) ? c : c << 4); break;
            case 8: row[x] = static_cast<uint8_t>(c); break;
            default:
                // 24-bit pixels are stored blue, green, red.
                row[x * 3] = kColours[c].rgbBlue;
                row[x * 3 + 1] = kColours[c].rgbGreen;
                row[x * 3 + 2] = kColours[c].rgbRed;
            }
        }
    }
    return d;
}

}  // namespace

TEST(Dib, BottomUpAndTopDownPaintTheSameAtEveryDepth) {
    const int W = 5, H = 3;
    std::vector<int> pic = {0, 1, 2, 3, 0,  //
                            3, 2, 1, 0, 3,  //
                            1, 1, 0, 0, 2};
    // Static colours: blue 252, green 250, red 249, white 255.
    const uint8_t idx[4] = {249, 250, 252, 255};
    for (int bpp : {1, 4, 8, 24}) {
        std::vector<int> p = pic;
        if (bpp == 1)
            for (int& v : p) v &= 1;
        std::vector<uint8_t> expect(W * H);
        for (int i = 0; i < W * H; ++i) expect[i] = idx[p[i]];
        for (bool top_down : {false, true}) {
            DibBuf dib = make_dib(bpp, W, H, top_down, p);
            MemDc a(W, H), b(W, H);
            // The answer is the number of scan lines handled, here the whole height.
            EXPECT_EQ(SetDIBitsToDevice(a.dc, 0, 0, W, H, 0, 0, 0, H, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), H);
            EXPECT_EQ(StretchDIBits(b.dc, 0, 0, W, H, 0, 0, W, H, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY), H);
            EXPECT_EQ(a.get(), expect) << bpp << " bits, top-down " << top_down;
            EXPECT_EQ(b.get(), expect) << bpp << " bits, top-down " << top_down;
            HBITMAP ddb = CreateDIBitmap(a.dc, &dib.bmi()->bmiHeader, CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS);
            ASSERT_NE(ddb, nullptr);
            // Rows of a device bitmap are padded to 16 bits, so 5 pixels take 6 bytes.
            std::vector<uint8_t> bits(6 * H);
            GetBitmapBits(ddb, static_cast<LONG>(bits.size()), bits.data());
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) EXPECT_EQ(bits[y * 6 + x], expect[y * W + x]);
            DeleteObject(ddb);
        }
    }
}

TEST(Dib, PartialSourceOfBottomUpIsMeasuredFromTheBottom) {
    // Rows from the top: colour 0, 1, 2, 3.
    std::vector<int> pic;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) pic.push_back(y);
    const uint8_t idx[4] = {249, 250, 252, 255};
    for (bool top_down : {false, true}) {
        DibBuf dib = make_dib(8, 2, 4, top_down, pic);
        MemDc d(2, 1);
        // Copies one source row, number 1, which means a different picture row in each of the two
        // storage orders.
        StretchDIBits(d.dc, 0, 0, 2, 1, 0, 1, 2, 1, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY);
        // Source row 1: second from the bottom (top row 2) bottom-up, top row 1 top-down.
        uint8_t want = top_down ? idx[1] : idx[2];
        EXPECT_EQ(d.get(), (std::vector<uint8_t>{want, want})) << "top-down " << top_down;
    }
}

TEST(Dib, GetDIBitsRoundTrip) {
    MemDc a(3, 2), b(3, 2);
    // These indexes are static colours, so they survive the way through RGB values and back.
    a.set({0, 7, 249, 250, 255, 248});
    // GetDIBits writes the colour table behind the header, so there is room for the 256 entries of
    // an 8-bit picture.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // A bit count of 0 with no buffer asks for the bitmap's own format; the header that comes back
    // serves the next call.
    bmi->bmiHeader.biBitCount = 0;
    EXPECT_EQ(GetDIBits(a.dc, a.bm, 0, 2, nullptr, bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bmi->bmiHeader.biWidth, 3);
    EXPECT_EQ(bmi->bmiHeader.biBitCount, 8);
    // Rows of 3 pixels are padded to 4 bytes, so two rows need 8.
    std::vector<uint8_t> bits(bmi->bmiHeader.biSizeImage);
    SelectObject(a.dc, a.old);  // a bitmap is read while no DC holds it, as classic code does
    EXPECT_EQ(GetDIBits(a.dc, a.bm, 0, 2, bits.data(), bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(SetDIBits(b.dc, b.bm, 0, 2, bits.data(), bmi, DIB_RGB_COLORS), 2);
    // Selected again because get and the destructor of MemDc expect the state that its constructor
    // left.
    SelectObject(a.dc, a.bm);
    EXPECT_EQ(b.get(), a.get());
}

// ---- bad input -----------------------------------------------------------------------------------
TEST(BadInput, AbsurdSizesAndCountsFailCleanly) {
    Screen s;
    // One byte for each of 2^40 pixels: a size worked out in 32 bits would wrap to 0 and look
    // harmless.
    EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-5, 10, 1, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(10, 10, 1, 7, nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(s.dc, 70000, 70000), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(s.dc, 40000, 40000), nullptr);  // over the pixel budget
    // The product of these sides does not fit in 32 bits either, this time arriving through the
    // structure.
    BITMAP bm{0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 1, 8, nullptr};
    EXPECT_EQ(CreateBitmapIndirect(&bm), nullptr);

    std::vector<int> px(4, 1);
    struct Case {
        const char* what;
        LONG w, h;
        WORD bpp;
        DWORD clr_used;
        DWORD compression;
    } cases[] = {
        {"huge width", 0x40000000, 2, 8, 4, BI_RGB},
        {"huge negative height", 2, -0x40000000, 8, 4, BI_RGB},
        {"minimum int height", 2, INT32_MIN, 8, 4, BI_RGB},
        {"zero width", 0, 2, 8, 4, BI_RGB},
        {"colour count past the depth", 2, 2, 8, 300, BI_RGB},
        {"colour count past 1 bit", 2, 2, 1, 3, BI_RGB},
        {"odd depth", 2, 2, 7, 4, BI_RGB},
        {"compressed", 2, 2, 8, 4, BI_RLE8},
    };
    for (const Case& c : cases) {
        // Starts from a valid 2 x 2 DIB and replaces header fields, so its 8 bytes of bits are far
        // less than some of the headers claim.
        DibBuf dib = make_dib(8, 2, 2, false, px);
        auto* bh = reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data());
        bh->biWidth = c.w;
        // INT32_MIN has no positive counterpart, so simply negating it to get the row count would
        // overflow.
        bh->biHeight = c.h;
        bh->biBitCount = c.bpp;
        bh->biClrUsed = c.clr_used;
        bh->biCompression = c.compression;
        // The three calls take the same header by different ways and must each refuse it, one with
        // a null handle and two with 0 lines.
        EXPECT_EQ(CreateDIBitmap(s.dc, bh, CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), nullptr) << c.what;
        EXPECT_EQ(StretchDIBits(s.dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0)
            << c.what;
        EXPECT_EQ(SetDIBitsToDevice(s.dc, 0, 0, 2, 2, 0, 0, 0, 2, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), 0)
            << c.what;
    }
    // A palette must have at least one entry.
    LOGPALETTE empty{0x300, 0, {}};
    EXPECT_EQ(CreatePalette(&empty), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, "ANYTHING"), nullptr);
    // Calls on handles that are not what they should be answer failure.
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, s.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(s.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    // A valid handle of the wrong kind: a brush passed off as a DC.
    EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(GetStockObject(WHITE_BRUSH)), 0, 0), CLR_INVALID);
    EXPECT_EQ(GetObject(reinterpret_cast<HGDIOBJ>(uintptr_t{0x7777}), 0, nullptr), 0);
}

// ---- DCs ---------------------------------------------------------------------------------------------
TEST(Dc, NewMemoryDcHoldsOneMonoPixelAndCompatibleBitmapsFollowIt) {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP cur = reinterpret_cast<HBITMAP>(GetCurrentObject(mem, OBJ_BITMAP));
    BITMAP bm{};
    ASSERT_EQ(GetObject(cur, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // The new bitmap matches what the DC holds now, which is still the one-pixel monochrome
    // bitmap.
    HBITMAP mono = CreateCompatibleBitmap(mem, 10, 10);
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 640, 480);
    GetObject(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    EXPECT_EQ(bm.bmWidth, 640);
    EXPECT_EQ(bm.bmHeight, 480);
    SelectObject(mem, colour);
    // The same call as before, but with a colour bitmap selected it must give 8 bits.
    HBITMAP colour2 = CreateCompatibleBitmap(mem, 4, 4);
    GetObject(colour2, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & (RC_PALETTE | RC_STRETCHBLT | RC_STRETCHDIB),
              RC_PALETTE | RC_STRETCHBLT | RC_STRETCHDIB);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
    // The 20 static colours, which leaves 236 slots for palettes.
    EXPECT_EQ(GetDeviceCaps(screen, NUMRESERVED), 20);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), tkf::gdi::screen_width());
    // The DC goes first, because it still holds one of the bitmaps deleted below.
    DeleteDC(mem);
    DeleteDC(screen);
    DeleteObject(mono);
    DeleteObject(colour);
    DeleteObject(colour2);
}

TEST(Dc, OriginsClipsAndSaveRestore) {
    MemDc d(10, 10);
    d.fill(0);
    SaveDC(d.dc);
    SetViewportOrg(d.dc, 2, 3);
    SetWindowOrg(d.dc, 1, 1);  // logical (1, 1) lands on device (2, 3)
    // Given in logical units: on the device this is x 2 to 4 and y 3 to 4, as 1 is added across
    // and 2 down.
    IntersectClipRect(d.dc, 1, 1, 4, 3);
    RECT box;
    EXPECT_EQ(GetClipBox(d.dc, &box), SIMPLEREGION);
    // The box comes back in logical units too, with the right edge outside.
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 4);
    // Cuts out logical column 2, which is device column 3, and so splits the clip in two.
    ExcludeClipRect(d.dc, 2, 1, 3, 3);
    RECT all{0, 0, 10, 10};
    FillRect(d.dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    auto px = d.get();
    EXPECT_EQ(px[3 * 10 + 2], 255);
    EXPECT_EQ(px[3 * 10 + 3], 0);  // excluded
    EXPECT_EQ(px[4 * 10 + 4], 255);
    EXPECT_EQ(px[5 * 10 + 2], 0);  // outside the clip
    // -1 goes back to the latest SaveDC, which undoes both origins and the clip together.
    EXPECT_TRUE(RestoreDC(d.dc, -1));
    EXPECT_EQ(GetViewportOrg(d.dc), 0u);
    d.fill(0);
    FillRect(d.dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Device pixel (0, 0) lay outside the old clip, so painting it shows that the clip has gone.
    EXPECT_EQ(d.get()[0], 255);
}

TEST(Dc, WindowDcFollowsGeometryAndReadsUnderneath) {
    Screen s;
    using tkf::gdi::WindowGeometry;
    // Stands in for a window manager: the test changes these fields and raises `gen` to announce
    // it.
    struct Win {
        POINT origin{100, 50};
        bool shown = true;
        uint32_t gen = 1;
    } win;
    // A made-up handle, which works because the provider below is what decides that the window
    // exists.
    HWND hwnd = reinterpret_cast<HWND>(uintptr_t{0x42});
    // The first function describes a window and the second gives the current generation, by which
    // a DC can tell that its copy is out of date. Both refer to locals of this test. A hidden
    // window gets no visible region.
    tkf::gdi::set_window_geometry_provider(
        [&](HWND h, bool, WindowGeometry& g) {
            g.exists = h == hwnd;
            g.origin = win.origin;
            g.size = SIZE{40, 30};
            g.generation = win.gen;
            if (win.shown) {
                // A window above covers the top-left 10x10 of the client area.
                g.visible = Region(win.origin.x, win.origin.y, win.origin.x + 40, win.origin.y + 30)
                                .subtracted(Region(win.origin.x, win.origin.y, win.origin.x + 10, win.origin.y + 10));
            }
        },
        [&] { return win.gen; });
    HDC dc = tkf::gdi::create_window_dc(hwnd, false);
    RECT r{0, 0, 40, 30};
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(screen_at(100 + 20, 50 + 20), 255);
    EXPECT_EQ(screen_at(100 + 5, 50 + 5), 0);    // covered
    EXPECT_EQ(screen_at(100 + 45, 50 + 20), 0);  // outside
    // Reading sees the screen under the whole window, covered part included.
    HDC screen = s.dc;
    // Painted through the screen DC, just where the window DC may not draw.
    RECT cover{100, 50, 110, 60};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(screen, &cover, red);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));

    // The window moves and hides: the kept DC asks again.
    win.origin = POINT{200, 100};
    win.shown = false;
    // Raised after the fields have changed; with the old number the DC could go on using its old
    // geometry.
    ++win.gen;
    FillRect(dc, &r, red);
    EXPECT_EQ(screen_at(200 + 20, 100 + 20), 0);  // hidden: nothing drawn
    EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 0));  // but the pixels beneath read
    win.shown = true;
    ++win.gen;
    // In screen coordinates: it allows the left 20 columns of the window, so window column 15 is
    // painted and column 30 is not.
    tkf::gdi::set_paint_clip(dc, Region(200, 100, 220, 130));
    FillRect(dc, &r, red);
    EXPECT_EQ(screen_at(200 + 15, 100 + 15), 249);
    EXPECT_EQ(screen_at(200 + 30, 100 + 15), 0);  // outside the update region
    tkf::gdi::clear_paint_clip(dc);
    DeleteObject(red);
    // The DC goes first and the provider after it. The provider must be gone before the test
    // returns, because its functions refer to locals.
    tkf::gdi::release_window_dc(dc);
    tkf::gdi::set_window_geometry_provider(nullptr);
}

// ---- figures --------------------------------------------------------------------------------------------
TEST(Figures, InsideFramePenAndHollowBrush) {
    MemDc d(12, 12);
    d.fill(0);
    // An inside-frame pen keeps its whole width within the box: with 4 pixels, the frame covers 1
    // to 4 and 7 to 10.
    HPEN pen = CreatePen(PS_INSIDEFRAME, 4, RGB(255, 255, 255));
    HPEN op = SelectObject(d.dc, pen);
    // The hollow brush paints nothing, so the middle keeps its 0.
    HBRUSH ob = SelectObject(d.dc, reinterpret_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)));
    Rectangle(d.dc, 1, 1, 11, 11);
    auto px = d.get();
    EXPECT_EQ(px[1 * 12 + 1], 255);
    EXPECT_EQ(px[4 * 12 + 4], 255);   // fourth pixel of the frame
    EXPECT_EQ(px[5 * 12 + 5], 0);     // inside, left alone
    EXPECT_EQ(px[0], 0);              // outside the box
    // The last pixel of the box is 10, as the right and bottom edge at 11 is left out.
    EXPECT_EQ(px[10 * 12 + 10], 255);
    EXPECT_EQ(px[11 * 12 + 11], 0);
    // The old pen goes back first, so the new one is not selected when it is deleted.
    SelectObject(d.dc, op);
    SelectObject(d.dc, ob);
    DeleteObject(pen);
}

TEST(Figures, XorPolylinePaintsEachPixelOnceAndTwiceRestores) {
    MemDc d(10, 10);
    d.fill(0x0F);
    // White is index 0xFF, so a pixel hit once goes from 0x0F to 0xF0 and a second hit brings it
    // back.
    SetROP2(d.dc, R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN op = SelectObject(d.dc, pen);
    POINT pts[] = {{1, 1}, {8, 1}, {8, 8}};
    Polyline(d.dc, pts, 3);
    auto px = d.get();
    // Both segments meet here. If each painted the joint, it would read 0x0F again.
    EXPECT_EQ(px[1 * 10 + 8], 0xF0);  // the joint, inverted once
    EXPECT_EQ(px[8 * 10 + 8], 0x0F);  // the end point is not drawn
    Polyline(d.dc, pts, 3);
    EXPECT_EQ(d.get(), std::vector<uint8_t>(100, 0x0F));
    SelectObject(d.dc, op);
    DeleteObject(pen);
}

TEST(Figures, LineDdaVisitsEachPointButTheLast) {
    std::vector<POINT> got;
    // The last argument carries the address of the vector to the callback, which cannot capture
    // it.
    LineDDA(0, 0, 4, 2, [](int x, int y, LPARAM p) { reinterpret_cast<std::vector<POINT>*>(p)->push_back({x, y}); },
            reinterpret_cast<LPARAM>(&got));
    // Points at x = 0 to 3; the end point (4, 2) is left out, so the last one is (3, 1).
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].x, 0);
    EXPECT_EQ(got[3].x, 3);
    EXPECT_EQ(got[3].y, 1);
}

TEST(Figures, DeletingASelectedObjectFallsBackToStock) {
    MemDc d(4, 4);
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(d.dc, b);
    // The brush is still selected, yet deleting it must succeed and leave the DC with a brush it
    // can use.
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(GetCurrentObject(d.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    d.fill(0);
    PatBlt(d.dc, 0, 0, 4, 4, PATCOPY);
    EXPECT_EQ(d.get()[0], 255);
}

TEST(Dib, PaletteIndexTableAndScanBands) {
    Screen s;
    HPALETTE pal = make_palette({{10, 20, 30, 0}, {40, 50, 60, 0}});
    MemDc d(2, 4);
    HPALETTE old = SelectPalette(d.dc, pal, FALSE);
    RealizePalette(d.dc);  // entries go to slots 10 and 11
    // An 8-bit DIB whose colour table holds palette indexes (DIB_PAL_COLORS).
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 2 * sizeof(WORD));
    BITMAPINFOHEADER bh{sizeof(BITMAPINFOHEADER), 2, 4, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    std::memcpy(info.data(), &bh, sizeof bh);
    // The two entries are crossed over, so a call that used the pixel values directly as palette
    // entries would swap the rows.
    WORD table[2] = {1, 0};
    std::memcpy(info.data() + sizeof bh, table, sizeof table);
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    // Bits for scan lines 1 and 2 only (counted from the bottom).
    std::vector<uint8_t> band = {0, 0, 0, 0,   // scan 1: colour 0 -> palette entry 1
                                 1, 1, 0, 0};  // scan 2: colour 1 -> palette entry 0
    d.fill(7);
    EXPECT_EQ(SetDIBitsToDevice(d.dc, 0, 0, 2, 4, 0, 0, 1, 2, band.data(), bmi, DIB_PAL_COLORS), 2);
    // From the top: scan 3 untouched, scan 2 in slot 10, scan 1 in slot 11, scan 0 untouched.
    EXPECT_EQ(d.get(), (std::vector<uint8_t>{7, 7, 10, 10, 11, 11, 7, 7}));
    SelectPalette(d.dc, old, FALSE);
    DeleteObject(pal);
}

TEST(Bitmap, LoadBitmapFromTheModuleTableChecksTheBlock) {
    Screen s;
    std::vector<int> pic = {0, 1, 2, 3, 3, 2};
    DibBuf dib = make_dib(8, 3, 2, false, pic);
    // The loader keeps the table for the life of the process.
    static std::vector<uint8_t> packed, cut;
    // A bitmap resource is one block: the header, the colour table and then the bits.
    packed = dib.info;
    packed.insert(packed.end(), dib.bits.begin(), dib.bits.end());
    cut.assign(packed.begin(), packed.end() - 2);  // bits run past the block
    static TkfResourceEntry entries[2];
    // Type 2 is RT_BITMAP. The full picture is found by name and the cut one by number 7.
    entries[0] = {nullptr, 2, "PIC", 0, packed.data(), static_cast<uint32_t>(packed.size())};
    entries[1] = {nullptr, 2, nullptr, 7, cut.data(), static_cast<uint32_t>(cut.size())};
    static const TkfResourceTable table{entries, 2};
    static const char here = 0;
    HINSTANCE inst = tkf_kernel_register_module(&table, &here);
    ASSERT_NE(inst, nullptr);
    // Resource names match without regard to case.
    HBITMAP bm = LoadBitmap(inst, "pic");
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    std::vector<uint8_t> bits(4 * 2);
    GetBitmapBits(bm, static_cast<LONG>(bits.size()), bits.data());
    EXPECT_EQ(bits[0], 249);  // red, a static colour
    EXPECT_EQ(bits[1], 250);
    // Rows of 3 pixels take 4 bytes, so this is the third pixel of the lower row, colour 2, blue.
    EXPECT_EQ(bits[4 + 2], 252);
    DeleteObject(bm);
    // The header promises two bytes more than the block holds, so the load must fail instead of
    // reading past it.
    EXPECT_EQ(LoadBitmap(inst, MAKEINTRESOURCE(7)), nullptr);
    EXPECT_EQ(LoadBitmap(inst, "MISSING"), nullptr);
}

TEST(Figures, StyledPenRunsAndOpaqueGaps) {
    MemDc d(8, 1);
    HPEN dot = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    HPEN op = SelectObject(d.dc, dot);
    SetBkColor(d.dc, RGB(255, 0, 0));
    for (int mode : {TRANSPARENT, OPAQUE}) {
        d.fill(0);
        SetBkMode(d.dc, mode);
        MoveTo(d.dc, 0, 0);
        // The end point is not drawn, so the line covers x = 0 to 7, the full width.
        LineTo(d.dc, 8, 0);
        // The gaps of a dotted pen take the background colour in opaque mode, static red here, and
        // are left alone in transparent mode.
        uint8_t gap = mode == OPAQUE ? 249 : 0;
        // Three pixels on, three off, and then the pattern starts again.
        EXPECT_EQ(d.get(), (std::vector<uint8_t>{255, 255, 255, gap, gap, gap, 255, 255})) << mode;
    }
    SelectObject(d.dc, op);
    DeleteObject(dot);
}

// Wild coordinates and sizes clip; they never reach outside a bitmap (the
// sanitizer build checks the memory side of this).
TEST(BadInput, WildCoordinatesClip) {
    MemDc a(16, 12), b(9, 7), m(10, 10, true);
    a.fill(1);
    b.fill(2);
    uint32_t seed = 99;
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        int v = static_cast<int>(seed >> 8) % 140000 - 70000;
        // Three numbers out of four are cut to the range -39 to 39; the rest reach up to 70000
        // either way.
        return (seed & 0x300) ? v % 40 : v;  // mostly small, sometimes huge
    };
    // One single colour, number 2, which is painted as index 252 and is therefore easy to
    // recognise at the end.
    DibBuf dib = make_dib(8, 5, 4, false, std::vector<int>(20, 2));
    for (int i = 0; i < 3000; ++i) {
        // Eight numbers are drawn whichever call is made, so the sequence does not depend on the
        // branch.
        int x = rnd(), y = rnd(), w = rnd(), h = rnd(), sx = rnd(), sy = rnd(), sw = rnd(), sh = rnd();
        switch (i % 5) {
        case 0: BitBlt(a.dc, x, y, w, h, b.dc, sx, sy, SRCCOPY); break;
        // The remainder keeps its sign, so the target is at most 299 pixels wide or high and may
        // also be mirrored.
        case 1: StretchBlt(a.dc, x, y, w % 300, h % 300, b.dc, sx, sy, sw, sh, SRCINVERT); break;
        case 2: StretchBlt(m.dc, x, y, w % 300, h % 300, a.dc, sx, sy, sw, sh, SRCCOPY); break;
        case 3: StretchDIBits(a.dc, x, y, w % 300, h % 300, sx, sy, sw, sh, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY); break;
        // Start line and count run from 0 to 7, so they often lie beyond the 4 lines that the DIB
        // has.
        default: SetDIBitsToDevice(b.dc, x, y, w, h, sx, sy, static_cast<UINT>(sw) % 8, static_cast<UINT>(sh) % 8, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS); break;
        }
    }
    // Figures far larger than the bitmap cost only what can show.
    Ellipse(a.dc, -1000000000, -1000000000, 1000000000, 1000000000);
    RoundRect(a.dc, -1000000000, -5, 1000000000, 5, 1000000, 1000000);
    // The ends are about 2^31 apart, so distances worked out in 32 bits are at or near overflow.
    MoveTo(a.dc, -1000000000, -999999999);
    LineTo(a.dc, 1000000000, 1000000001);
    POINT giant[] = {{-1000000000, 0}, {1000000000, -1000000000}, {5, 1000000000}};
    Polygon(a.dc, giant, 3);
    EXPECT_EQ(CombineRgn(nullptr, nullptr, nullptr, RGN_OR), ERROR);
    HRGN big = CreateEllipticRgn(-1000000000, -1000000000, 1000000000, 1000000000);
    EXPECT_NE(big, nullptr);
    DeleteObject(big);
    // Placed at (-2, -1), the 5 x 4 picture shows 3 columns and 3 rows, which makes sure of at
    // least 9 painted pixels.
    SetDIBitsToDevice(b.dc, -2, -1, 5, 4, 0, 0, 0, 4, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS);
    int painted = 0;
    for (uint8_t v : b.get()) {
        // This bitmap was filled with 2, and only the DIB was painted on it, so another value
        // could not have come from a correct copy.
        EXPECT_TRUE(v == 2 || v == 252);
        painted += v == 252;
    }
    EXPECT_GE(painted, 3 * 3);
}

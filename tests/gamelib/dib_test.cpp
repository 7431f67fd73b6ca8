// DIBs, ".BMP" files, the picture document and the bitmap painters.
#include <memory>

#include "gamelib/dibdoc.h"
#include "gdi_fixture.h"

using namespace fixture;

namespace {

// Initialised before main runs, so the scratch directory is set up before a test writes or opens a
// file.
const auto g_scratch = scratch_dir();

struct Rgb3 {
    BYTE r, g, b;
};

// What a read DIB holds: its header and, at 8 bits, its pixel indexes.
struct Read {
    HDIB dib = nullptr;
    // Frees the handle at the end of the scope, also when a failed ASSERT leaves the test early.
    ~Read() {
        if (dib) GlobalFree(dib);
    }
    const BITMAPINFOHEADER* header() { return (const BITMAPINFOHEADER*)GlobalLock(dib); }
};

// Gives null both when the file does not open and when ReadBmpFile refuses its contents. Otherwise
// the caller owns the returned memory and must free it with GlobalFree.
HDIB read_file(const std::string& name) {
    CFile file;
    std::string path = "X:\\" + name;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return nullptr;
    HDIB dib = ReadBmpFile(file);
    file.Close();
    return dib;
}

}  // namespace

TEST(GamelibDibHeader, FillAndCounts) {
    struct Case {
        DWORD w, h;
        int bits, want_bits;
        DWORD image;
    };
    // Depths round up to the next of 1, 4, 8 and 24, and rows are padded to 4 bytes. A row of 3
    // pixels asked for at 16 bits becomes 24 bits, so 9 bytes padded to 12. A row of 33 pixels at
    // 1 bit needs 5 bytes, padded to 8.
    for (Case c : {Case{3, 2, 8, 8, 8}, Case{33, 1, 1, 1, 8}, Case{5, 3, 3, 4, 12}, Case{4, 4, 0, 1, 16},
                   Case{2, 2, 7, 8, 8}, Case{3, 1, 16, 24, 12}}) {
        BITMAPINFOHEADER bi;
        // Filled with junk so that a field which FillDibHeader leaves unset does not pass for
        // zero.
        std::memset(&bi, 0xAB, sizeof(bi));
        FillDibHeader(&bi, c.w, c.h, c.bits);
        EXPECT_EQ(bi.biSize, 40u);
        EXPECT_EQ(bi.biBitCount, c.want_bits) << c.bits;
        EXPECT_EQ(bi.biSizeImage, c.image) << c.w << "x" << c.h << " at " << c.bits;
        EXPECT_EQ(bi.biPlanes, 1);
        EXPECT_EQ(bi.biClrUsed, 0u);
        EXPECT_EQ(bi.biCompression, 0u);
    }
    auto d24 = packed_dib(2, 2, 24, {}, {});
    auto d8 = packed_dib(2, 2, 8, {}, std::vector<COLORREF>(256, kBlack));
    // The header declares 17 colours, more than the 16 that 4 bits can index, and the declared
    // count is the one used: 17 entries of 4 bytes make 68, so the pixels start at 40 + 68 = 108.
    auto d17 = packed_dib(2, 2, 4, {}, std::vector<COLORREF>(17, kBlack), 17);
    EXPECT_EQ(DibColorCount(d24.data()), 0);
    EXPECT_EQ(DibColorCount(d8.data()), 256);
    EXPECT_EQ(DibColorCount(d17.data()), 17);
    EXPECT_EQ(DibColorTableBytes(d17.data()), 68);
    EXPECT_EQ(DibPixels(d17.data()) - (char*)d17.data(), 40 + 68);
    EXPECT_EQ(DibPixelWidth(d17.data()), 2u);
}

TEST(GamelibDibPalette, MakeAndDuplicate) {
    // A 24-bit DIB has no colour table, so there is nothing to build a palette from and the
    // CPalette must stay without a handle.
    HDIB d24 = to_global(packed_dib(2, 2, 24, {}, {}));
    CPalette none;
    EXPECT_FALSE(MakeDibPalette(d24, &none));
    EXPECT_EQ(none.GetSafeHandle(), nullptr);
    EXPECT_FALSE(MakeDibPalette(nullptr, &none));
    GlobalFree(d24);

    std::vector<COLORREF> table;
    // The three channels run differently, so swapped channels show up: entry 10 is red 10, green
    // 245, blue 5.
    for (int i = 0; i < 256; ++i) table.push_back(RGB(i, 255 - i, i / 2));
    HDIB d8 = to_global(packed_dib(2, 2, 8, {}, table));
    CPalette pal;
    ASSERT_TRUE(MakeDibPalette(d8, &pal));
    // Freed before the palette is read, because the palette must not depend on the DIB it came
    // from.
    GlobalFree(d8);
    // The copy is a new object that the caller has to delete.
    std::unique_ptr<CPalette> copy(DuplicatePalette(&pal));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetEntryCount(), 256);
    PALETTEENTRY a[256], b[256];
    pal.GetPaletteEntries(0, 256, a);
    copy->GetPaletteEntries(0, 256, b);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(b[i].peRed, (BYTE)i);
        EXPECT_EQ(b[i].peGreen, (BYTE)(255 - i));
        EXPECT_EQ(b[i].peBlue, (BYTE)(i / 2));
        // Compares the flags byte too, which the three checks above do not cover.
        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(a[i])), 0) << i;
    }
    EXPECT_EQ(DuplicatePalette(nullptr), nullptr);
}

// Good files of every depth load with their sizes and pixels; files that
// lie about themselves fail cleanly.
TEST(GamelibBmpFile, GoodAndBadFiles) {
    const std::vector<int> px = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4};  // 4 x 3
    struct Good {
        const char* name;
        int bits;
    };
    for (Good g : {Good{"GOOD1.BMP", 1}, Good{"GOOD4.BMP", 4}, Good{"GOOD8.BMP", 8}, Good{"GOOD24.BMP", 24}}) {
        std::vector<int> p = px;
        // One bit holds 0 or 1, so the indexes keep their lowest bit: 7 becomes 1 and 6 becomes 0.
        if (g.bits == 1)
            for (int& v : p) v &= 1;
        std::vector<COLORREF> table = kColors;
        // At 24 bits the pixels carry their own colours and no table is stored.
        if (g.bits == 24) table.clear();
        if (g.bits == 1) table.resize(2);
        auto dib = packed_dib(4, 3, g.bits, p, table, (uint32_t)table.size());
        write_file(g.name, bmp_file(dib));
        Read r{read_file(g.name)};
        ASSERT_NE(r.dib, nullptr) << g.name;
        // GlobalAlloc may round a block up, so the size is a lower bound and the comparison below
        // covers just the DIB's own bytes.
        EXPECT_EQ(GlobalSize(r.dib) >= dib.size(), true);
        EXPECT_EQ(std::memcmp(GlobalLock(r.dib), dib.data(), dib.size()), 0) << g.name;
        GlobalUnlock(r.dib);
    }

    // The base for the damaged files: 14 bytes of file header, 40 of info header, 32 of colours
    // and 3 rows of 4 bytes, 98 in all. Each patched variant is a copy with one field changed, so
    // a refusal can be traced to that field.
    auto good = bmp_file(packed_dib(4, 3, 8, px, kColors, 8));
    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Bad> bad;
    // Five bytes short: the headers and colours are whole, but the last row and one byte of the
    // row stored before it are gone.
    bad.push_back({"TRUNC.BMP", std::vector<uint8_t>(good.begin(), good.end() - 5)});
    // Ten bytes do not fill the 14-byte file header; the 30 bytes of the next case fill it but
    // stop 16 bytes into the info header.
    bad.push_back({"SHORT.BMP", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
    bad.push_back({"HEADONLY.BMP", std::vector<uint8_t>(good.begin(), good.begin() + 30)});
    auto zero_width = good;
    // Offsets count from the start of the file, so they are 14 more than in the info header: width
    // 18, height 22, bit count 28, compression 30, colours used 46.
    put32(zero_width, 18, 0);
    bad.push_back({"ZEROW.BMP", zero_width});
    auto zero_height = good;
    put32(zero_height, 22, 0);
    bad.push_back({"ZEROH.BMP", zero_height});
    auto many_colors = good;
    put32(many_colors, 46, 200);  // a table of 200 colours in a file of 112 bytes
    bad.push_back({"COLORS.BMP", many_colors});
    auto huge_colors = good;
    // Times 4 bytes per entry this is 2 to the 32nd, which wraps to 0 in 32 bits; a size check
    // done in 32 bits would see an empty table.
    put32(huge_colors, 46, 0x40000000);
    bad.push_back({"COLORS2.BMP", huge_colors});
    auto not_bm = good;
    not_bm[0] = 'M';
    bad.push_back({"NOTBM.BMP", not_bm});
    auto wide = good;
    // At 8 bits per pixel the row length in bits no longer fits in 32 bits, so a wrapped row size
    // could look small enough.
    put32(wide, 18, 0x7FFFFFFF);  // rows far longer than the file
    bad.push_back({"WIDE.BMP", wide});
    auto bad_offset = good;
    put32(bad_offset, 10, 0x00FFFFF0);
    bad.push_back({"OFFSET.BMP", bad_offset});
    auto inside_table = good;
    put32(inside_table, 10, 20);  // rows said to start inside the header
    bad.push_back({"OFFSET2.BMP", inside_table});
    auto header_size = good;
    // The info header claims 65536 bytes, more than the whole file.
    put32(header_size, 14, 0x10000);
    bad.push_back({"HDRSIZE.BMP", header_size});
    auto compressed = good;
    // Compression 1 is BI_RLE8; the loader takes uncompressed rows.
    put32(compressed, 30, 1);
    bad.push_back({"RLE.BMP", compressed});
    auto bits16 = good;
    // The reader refuses 16 bits, whereas FillDibHeader turns the same request into 24.
    put16(bits16, 28, 16);
    bad.push_back({"BITS16.BMP", bits16});
    // The 12-byte core header is refused, not misread.
    std::vector<uint8_t> core(14 + 12 + 3 * 2 + 4 * 2, 0);
    core[0] = 'B';
    core[1] = 'M';
    put32(core, 10, 14 + 12 + 6);
    // A header size of 12 marks the core header, whose width, height, planes and bit count are
    // 16-bit fields at 18, 20, 22 and 24. Read as the 40-byte layout, width and height would merge
    // into one number.
    put32(core, 14, 12);
    put16(core, 18, 2);
    put16(core, 20, 2);
    put16(core, 22, 1);
    put16(core, 24, 1);
    bad.push_back({"CORE.BMP", core});
    for (auto& b : bad) {
        write_file(b.name, b.bytes);
        HDIB dib = read_file(b.name);
        EXPECT_EQ(dib, nullptr) << b.name;
        // Reached with a handle when the expectation above failed; frees it so the loop can go on.
        if (dib) GlobalFree(dib);
    }

    // Rows that start after a gap are found where the file header says.
    auto gap = good;
    uint32_t off = 14 + 40 + 8 * 4;
    // Moves the rows from 86 to 92. The junk value would show up in the comparison if the reader
    // took the rows straight after the colour table.
    gap.insert(gap.begin() + off, 6, 0xEE);
    put32(gap, 10, off + 6);
    write_file("GAP.BMP", gap);
    Read r{read_file("GAP.BMP")};
    ASSERT_NE(r.dib, nullptr);
    // The gap must not reach memory: the loaded DIB equals the file without the gap, less its
    // 14-byte file header.
    EXPECT_EQ(std::memcmp(GlobalLock(r.dib), good.data() + 14, good.size() - 14), 0);
    GlobalUnlock(r.dib);
}

TEST(GamelibDibDocument, OpenFiles) {
    {
        CDibDoc doc;
        // A failed open leaves the document empty with a size of 1 x 1, not 0 x 0.
        EXPECT_FALSE(doc.OpenBmpFile("X:\\MISSING.BMP"));
        EXPECT_EQ(doc.m_hDIB, nullptr);
        EXPECT_EQ(doc.m_sizeDoc.cx, 1);
        EXPECT_EQ(doc.m_sizeDoc.cy, 1);
    }
    {
        write_file("DOC24.BMP", bmp_file(packed_dib(5, 3, 24, std::vector<int>(15, 1), {})));
        CDibDoc doc;
        EXPECT_TRUE(doc.OpenBmpFile("X:\\DOC24.BMP"));
        EXPECT_NE(doc.m_hDIB, nullptr);
        // No colour table means no palette, and the open still counts as a success.
        EXPECT_EQ(doc.m_palDIB, nullptr);
        EXPECT_EQ(doc.m_sizeDoc.cx, 5);
        EXPECT_EQ(doc.m_sizeDoc.cy, 3);
    }
    // Declared outside the block so that it outlives the document it is taken from.
    std::unique_ptr<CPalette> kept;
    {
        write_file("DOC8.BMP", bmp_file(packed_dib(4, 2, 8, {}, kColors, 8)));
        CDibDoc doc;
        ASSERT_TRUE(doc.OpenBmpFile("X:\\DOC8.BMP"));
        ASSERT_NE(doc.m_palDIB, nullptr);
        // DetachPalette hands ownership to the caller and clears the member, so the document's
        // destructor does not delete the palette and a second call yields null.
        kept.reset(doc.DetachPalette());
        EXPECT_EQ(doc.m_palDIB, nullptr);
        EXPECT_EQ(doc.DetachPalette(), nullptr);
    }
    EXPECT_EQ(kept->GetEntryCount(), 8);  // survives the document
    {
        // 40000 pixels wide at 1 bit: a small file, but too wide to keep.
        write_file("WIDE.BMP", bmp_file(packed_dib(40000, 1, 1, {}, {kBlack, kWhite}, 2)));
        // One row is 40000 / 8 = 5000 bytes, so the refusal comes from the width and not from the
        // amount of data. It must leave neither a DIB nor a palette behind.
        CDibDoc doc;
        EXPECT_FALSE(doc.OpenBmpFile("X:\\WIDE.BMP"));
        EXPECT_EQ(doc.m_hDIB, nullptr);
        EXPECT_EQ(doc.m_palDIB, nullptr);
    }
    // The class needs a creation function for MFC to make documents from its runtime class.
    EXPECT_TRUE(RUNTIME_CLASS(CDibDoc)->m_pfnCreateObject != nullptr);
    EXPECT_STREQ(RUNTIME_CLASS(CDibDoc)->m_lpszClassName, "CDibDoc");
}

TEST_F(GamelibScreen, LoadBitmapFileAndSize) {
    // A marker address that is compared but not dereferenced: a failed load must leave the
    // caller's palette pointer as it was.
    CPalette* untouched = (CPalette*)0x1234;
    EXPECT_EQ(LoadBitmapFile(dc(), &untouched, "X:\\NOSUCH.BMP"), nullptr);
    EXPECT_EQ(untouched, (CPalette*)0x1234);

    write_file("RED.BMP", bmp_file(packed_dib(3, 2, 8, {1, 1, 1, 3, 3, 3}, kColors, 8)));
    CPalette* own = nullptr;
    std::unique_ptr<CBitmap> bm(LoadBitmapFile(dc(), &own, "X:\\RED.BMP"));
    // The palette made for the file belongs to the caller, just like the bitmap.
    std::unique_ptr<CPalette> owned(own);
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(own, nullptr);
    CSize size = GetBitmapSize(bm.get());
    EXPECT_EQ(size.cx, 3);
    EXPECT_EQ(size.cy, 2);
    ASSERT_TRUE(DrawBitmapAt(dc(), own, bm.get(), 10, 10));
    EXPECT_EQ(at(10, 10), kRed);
    // The last pixel, column 2 of row 1, has index 3. With the red top row it shows that the rows
    // are not upside down.
    EXPECT_EQ(at(12, 11), kBlue);

    CBitmap big;
    // The CBitmap takes over the handle and deletes it when it goes out of scope.
    big.Attach(CreateCompatibleBitmap(hdc_, 640, 480));
    size = GetBitmapSize(&big);
    EXPECT_EQ(size.cx, 640);
    EXPECT_EQ(size.cy, 480);
}

TEST_F(GamelibScreen, PaintDibRowsAndDepths) {
    // Row 0 of the picture is its top row on the screen, at every depth.
    for (int bits : {1, 4, 8, 24}) {
        // Repainted for each depth so that colours left by the previous pass cannot satisfy the
        // checks.
        fill(0, 0, 20, 20, kGrey);
        std::vector<int> px = {1, 2, 3, 0, 4, 1};  // 3 x 2
        if (bits == 1) px = {1, 0, 1, 0, 0, 1};
        std::vector<COLORREF> table = bits == 24 ? std::vector<COLORREF>{} : kColors;
        if (bits == 1) table = {kBlack, kRed};
        HDIB dib = to_global(packed_dib(3, 2, bits, px, table, bits == 24 ? 0 : (uint32_t)table.size()));
        // Right and bottom are exclusive: 5 to 8 by 5 to 7 is 3 x 2 pixels, the picture's own
        // size.
        RECT dst{5, 5, 8, 7}, src{0, 0, 3, 2};
        ASSERT_TRUE(PaintDib(hdc_, &dst, dib, &src, pal())) << bits;
        for (int i = 0; i < 6; ++i) {
            // Pixel i sits at column i % 3 and row i / 3, so i = 4 is read at (6, 6). The 24-bit
            // case has an empty table, so its expected colour comes from kColors.
            COLORREF want = bits == 1 ? table[(size_t)px[(size_t)i]] : kColors[(size_t)px[(size_t)i]];
            EXPECT_EQ(at(5 + i % 3, 5 + i / 3), want) << bits << " bits, pixel " << i;
        }
        // The first column past the destination must keep the background.
        EXPECT_EQ(at(8, 5), kGrey);
        GlobalFree(dib);
    }
    RECT r{0, 0, 1, 1};
    EXPECT_FALSE(PaintDib(hdc_, &r, nullptr, &r, nullptr));
}

TEST_F(GamelibScreen, BitmapToDibRoundTrip) {
    std::unique_ptr<CBitmap> bm(bitmap(4, 2, {1, 2, 3, 4, 5, 6, 7, 0}));
    ASSERT_NE(bm, nullptr);
    // The new DIB is the caller's to free; the palette supplies the colours for the conversion.
    HDIB dib = BitmapToDib((HBITMAP)bm->GetSafeHandle(), (HPALETTE)pal()->GetSafeHandle());
    ASSERT_NE(dib, nullptr);
    fill(0, 0, 10, 10, kBlack);
    RECT dst{1, 1, 5, 3}, src{0, 0, 4, 2};
    ASSERT_TRUE(PaintDib(hdc_, &dst, dib, &src, pal()));
    EXPECT_EQ(at(1, 1), kRed);
    EXPECT_EQ(at(4, 1), kBlack);
    // Index 5 is the fifth pixel and so starts the second row, which is painted at y = 2; the last
    // pixel, index 0, ends that row at (4, 2).
    EXPECT_EQ(at(1, 2), kYellow);
    EXPECT_EQ(at(4, 2), kWhite);
    GlobalFree(dib);
}

// Copies: a rectangle of the screen and of a bitmap.
TEST_F(GamelibScreen, CopyAndCut) {
    checker(0, 0, 8, 8, kRed, kBlue);
    std::unique_ptr<CBitmap> copy(CopyBitmapFromDC(dc(), pal(), 2, 2, 4, 3));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetBitmapSize(copy.get()).cx, 4);
    // Coordinates count inside the copy, so its (1, 0) is the screen's (3, 2).
    std::unique_ptr<CBitmap> cut(CutBitmap(dc(), copy.get(), pal(), 1, 0, 2, 2));
    ASSERT_NE(cut, nullptr);
    // Wipes the checkerboard, so the colours read below can come from the cut piece alone.
    fill(0, 0, 20, 20, kGrey);
    ASSERT_TRUE(DrawBitmapAt(dc(), pal(), cut.get(), 10, 10));
    // Pixel (3, 2) of the checkerboard is odd: red.
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(11, 10), kBlue);
    EXPECT_EQ(at(12, 10), kGrey);
}

TEST_F(GamelibScreen, DrawBitmapSizes) {
    std::unique_ptr<CBitmap> bm(bitmap(4, 4, std::vector<int>(16, 1)));
    ASSERT_NE(bm, nullptr);
    fill(0, 0, 60, 60, kGrey);
    // Width 0: the bitmap's own size, whatever the height says.
    ASSERT_TRUE(DrawBitmapAt(dc(), pal(), bm.get(), 5, 5, 0, 40));
    // Four pixels from 5 end at 8, so 9 is the first one outside; a height of 40 taken literally
    // would have coloured (5, 9).
    EXPECT_EQ(at(8, 8), kRed);
    EXPECT_EQ(at(9, 5), kGrey);
    EXPECT_EQ(at(5, 9), kGrey);
    // Stretched.
    ASSERT_TRUE(DrawBitmapAt(dc(), pal(), bm.get(), 20, 20, 8, 6));
    // The stretched picture covers x from 20 to 27 and y from 20 to 25, so these three points are
    // its last corner and the pixels just right of it and below it.
    EXPECT_EQ(at(27, 25), kRed);
    EXPECT_EQ(at(28, 25), kGrey);
    EXPECT_EQ(at(27, 26), kGrey);
    // A part, stretched, through the caller's operation.
    RECT src{0, 0, 2, 2}, dst{40, 40, 44, 44};
    // Doubles a 2 x 2 corner of the bitmap to 4 x 4, which ends at (43, 43).
    ASSERT_TRUE(DrawBitmapRect(dc(), pal(), bm.get(), &src, &dst, SRCCOPY));
    EXPECT_EQ(at(43, 43), kRed);
    EXPECT_EQ(at(44, 43), kGrey);
}

TEST_F(GamelibScreen, MaskedPaint) {
    const int X = 20, Y = 20;
    // The pattern starts two pixels before the target and is 12 wide, leaving a margin of two
    // around even the 8 x 8 picture. The comparisons of the whole area therefore also catch paint
    // that spills outside.
    checker(X - 2, Y - 2, 12, 12, kGreen, kBlue);
    auto before = grab(X - 2, Y - 2, 12, 12);

    // White everywhere: nothing changes.
    std::unique_ptr<CBitmap> white(bitmap(4, 4, std::vector<int>(16, 0)));
    // Index 0 is white, the colour the masked painters treat as transparent.
    ASSERT_TRUE(PaintMaskedBitmap(dc(), pal(), white.get(), X, Y));
    EXPECT_EQ(grab(X - 2, Y - 2, 12, 12), before);

    // No white: the whole rectangle is covered, nothing else.
    std::vector<int> solid = {1, 3, 4, 5, 1, 3, 4, 5, 6, 7, 1, 3, 4, 5, 6, 7};
    std::unique_ptr<CBitmap> opaque(bitmap(4, 4, solid));
    ASSERT_TRUE(PaintMaskedBitmap(dc(), pal(), opaque.get(), X, Y));
    auto after = grab(X - 2, Y - 2, 12, 12);
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) {
            // Takes off the margin of two to get picture coordinates: i = 2, j = 3 is px = 0, py =
            // 1, which is solid[4].
            int px = i - 2, py = j - 2;
            bool inside = px >= 0 && px < 4 && py >= 0 && py < 4;
            COLORREF want = inside ? kColors[(size_t)solid[(size_t)py * 4 + px]] : before[(size_t)j * 12 + i];
            EXPECT_EQ(after[(size_t)j * 12 + i], want) << i << "," << j;
        }

    // Stretched to 8 x 8: the mask follows the stretched picture, so the
    // white left half stays transparent over all eight rows.
    checker(X - 2, Y - 2, 12, 12, kGreen, kBlue);
    // Taken afresh, since the opaque picture has just covered part of the old pattern.
    before = grab(X - 2, Y - 2, 12, 12);
    std::vector<int> half = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    std::unique_ptr<CBitmap> halves(bitmap(4, 4, half));
    ASSERT_TRUE(PaintMaskedBitmap(dc(), pal(), halves.get(), X, Y, 8, 8));
    after = grab(X - 2, Y - 2, 12, 12);
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) {
            int px = i - 2, py = j - 2;
            // Columns 2 and 3 of the picture are red; doubled, they cover 4 to 7.
            bool red = px >= 4 && px < 8 && py >= 0 && py < 8;
            EXPECT_EQ(after[(size_t)j * 12 + i], red ? kRed : before[(size_t)j * 12 + i]) << i << "," << j;
        }

    // A part of the picture at its own size.
    checker(X - 2, Y - 2, 12, 12, kGreen, kBlue);
    before = grab(X - 2, Y - 2, 12, 12);
    // Columns 1 and 2 of the top two rows, right and bottom exclusive.
    RECT part{1, 0, 3, 2};  // white, red / white, red
    ASSERT_TRUE(PaintMaskedBitmapPart(dc(), pal(), halves.get(), &part, X, Y));
    after = grab(X - 2, Y - 2, 12, 12);
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) {
            // In the part the red column is the second, so it lands at X + 1, which is i = 3 in
            // the grabbed area, for two rows.
            bool red = i - 2 == 1 && j - 2 >= 0 && j - 2 < 2;
            EXPECT_EQ(after[(size_t)j * 12 + i], red ? kRed : before[(size_t)j * 12 + i]) << i << "," << j;
        }
}

TEST_F(GamelibScreen, MaskedPaintFromFile) {
    write_file("MASKED.BMP", bmp_file(packed_dib(2, 1, 8, {0, 1}, kColors, 8)));
    fill(0, 0, 10, 10, kBlue);
    ASSERT_TRUE(PaintMaskedBitmapFile(dc(), pal(), "X:\\MASKED.BMP", 3, 3));
    // The left pixel is white and lets the blue through; the right one is red and is painted.
    EXPECT_EQ(at(3, 3), kBlue);
    EXPECT_EQ(at(4, 3), kRed);
    EXPECT_FALSE(PaintMaskedBitmapFile(dc(), pal(), "X:\\NOSUCH.BMP", 3, 3));
}

// Bitmap resources of the module, by name and by number; a resource whose
// header lies is refused.
TEST_F(GamelibScreen, BitmapResources) {
    HDIB dib = ReadBitmapResource("TILE");
    ASSERT_NE(dib, nullptr);
    // A bitmap resource has no file header, so what comes back is compared with the packed DIB
    // from its first byte.
    auto want = packed_dib(4, 2, 8, {1, 2, 3, 4, 5, 6, 7, 0}, kColors, 8);
    EXPECT_EQ(std::memcmp(GlobalLock(dib), want.data(), want.size()), 0);
    GlobalUnlock(dib);
    GlobalFree(dib);
    EXPECT_EQ(ReadBitmapResource("LYING"), nullptr);
    EXPECT_EQ(ReadBitmapResource("NOSUCH"), nullptr);

    CDibDoc doc;
    // A name of the form "#12" is how Windows spells resource number 12 as a string.
    EXPECT_TRUE(doc.OpenResource("#12"));
    EXPECT_EQ(doc.m_sizeDoc.cx, 4);
    EXPECT_NE(doc.m_palDIB, nullptr);
    CDibDoc missing;
    EXPECT_FALSE(missing.OpenResource("#13"));

    // Passing null for the palette pointer is accepted when the caller does not want the palette.
    std::unique_ptr<CBitmap> bm(LoadBitmapResourceId(dc(), nullptr, 12));
    ASSERT_NE(bm, nullptr);
    fill(0, 0, 10, 10, kGrey);
    ASSERT_TRUE(PaintMaskedBitmapResourceId(dc(), pal(), 12, 2, 2));
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(5, 3), kGrey);  // the white pixel is transparent
    // Index 7 is column 2 of row 1; painted from (2, 2) it lands at (4, 3), next to the
    // transparent last pixel.
    EXPECT_EQ(at(4, 3), kCyan);
}

namespace {

// A file in memory whose reads of the rows fail with a file exception.
class FailingFile : public CFile {
public:
    explicit FailingFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    DWORD GetLength() const override { return (DWORD)bytes_.size(); }
    // Ignores the origin and takes the offset from the start of the file, so it suits absolute
    // seeks.
    LONG Seek(LONG off, UINT) override { return pos_ = (size_t)off; }
    UINT Read(void* buf, UINT n) override {
        // The test looks at where a read starts: one that starts at 100 or before succeeds even if
        // it runs past 100.
        if (pos_ > 100) AfxThrowFileException(CFileException::hardIO);
        // The inner min keeps the subtraction from wrapping when the position lies past the end;
        // such a read would give 0 bytes.
        UINT k = (UINT)std::min<size_t>(n, bytes_.size() - std::min(pos_, bytes_.size()));
        std::memcpy(buf, bytes_.data() + pos_, k);
        pos_ += k;
        return k;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

TEST(GamelibBmpFile, ReadErrorPassesOnAndKeepsNothing) {
    std::vector<int> px(64, 2);
    auto file = bmp_file(packed_dib(8, 8, 8, px, kColors, 8));  // rows start at 86
    // Headers and colours end at 86, and the gap of 40 moves the rows to 126. The headers can then
    // be read normally, while a read that starts at the rows throws.
    std::vector<uint8_t> padded(file.begin(), file.begin() + 86);
    padded.insert(padded.end(), 40, 0);  // a gap: the rows now start past 100
    padded.insert(padded.end(), file.begin() + 86, file.end());
    put32(padded, 10, 126);
    FailingFile f(padded);
    bool thrown = false;
    try {
        ReadBmpFile(f);
    } catch (CFileException* e) {
        thrown = true;
        // MFC exceptions are caught by pointer and have to be released with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

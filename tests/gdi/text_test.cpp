// Fonts and text: widths from the glyphs, word breaking, stable rendering.
#include <numeric>
#include <string>

#include "fixtures.h"

namespace {

// A memory bitmap and its DC with a freshly made font selected for as long as the object lives.
// Measuring and drawing calls go through mem.dc, so they see this font without further set-up. The
// previous font is kept because it has to go back into the DC at the end.
struct FontDc {
    MemDc mem;
    HFONT font;
    HFONT old;
    // A positive height asks for a cell height, a negative one for a character height, which
    // leaves out the internal leading.
    FontDc(int w, int h, int height = -16, int weight = FW_NORMAL) : mem(w, h) {
        font = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY,
                          FF_ROMAN, "MS Sans Serif");
        old = SelectObject(mem.dc, font);
    }
    // The old font goes back first, because a font must not be deleted while a DC has it selected.
    // This body runs before the member mem is destroyed, so the DC still exists here.
    ~FontDc() {
        SelectObject(mem.dc, old);
        DeleteObject(font);
    }
    int height() {
        TEXTMETRIC tm;
        GetTextMetrics(mem.dc, &tm);
        return tm.tmHeight;
    }
};

}  // namespace

TEST(Text, WidthIsTheSumOfGlyphAdvances) {
    for (int weight : {FW_NORMAL, FW_BOLD}) {
        FontDc f(10, 10, -16, weight);
        std::string s = "Varnex Games -- Word Search!";
        int sum = 0;
        // Unsigned, so that a character above 127 would not reach GetCharWidth as a negative code.
        for (unsigned char c : s) {
            int w = 0;
            ASSERT_TRUE(GetCharWidth(f.mem.dc, c, c, &w));
            EXPECT_GT(w, 0) << c;
            sum += w;
        }
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint(f.mem.dc, s.c_str(), static_cast<int>(s.size()), &size));
        EXPECT_EQ(size.cx, sum);
        EXPECT_EQ(size.cy, f.height());
        DWORD packed = GetTextExtent(f.mem.dc, s.c_str(), static_cast<int>(s.size()));
        EXPECT_EQ(LOWORD(packed), sum);
        EXPECT_EQ(HIWORD(packed), f.height());
        SetTextCharacterExtra(f.mem.dc, 2);
        GetTextExtentPoint(f.mem.dc, s.c_str(), static_cast<int>(s.size()), &size);
        EXPECT_EQ(size.cx, sum + 2 * static_cast<int>(s.size()));
    }
}

TEST(Text, HeightsFollowTheRequest) {
    // For 16 the cell must come out at 14 to 16 pixels; for -16 it must be at least 16, since the
    // leading comes on top of the characters.
    for (int h : {12, 16, 20, 28}) {
        FontDc cell(4, 4, h);
        EXPECT_LE(cell.height(), h);
        EXPECT_GE(cell.height(), h - 2);
        FontDc chars(4, 4, -h);
        EXPECT_GE(chars.height(), h);
    }
    FontDc f(4, 4);
    char face[LF_FACESIZE];
    GetTextFace(f.mem.dc, sizeof face, face);
    EXPECT_STREQ(face, "MS Sans Serif");
    EXPECT_EQ(AddFontResource("msserif.fon"), 1);
}

TEST(Text, WordBreakBreaksAtBlanksWithinTheRectangle) {
    FontDc f(200, 100);
    SIZE two;
    GetTextExtentPoint(f.mem.dc, "alpha beta", 10, &two);
    const char* text = "alpha beta gamma";
    // The bottom starts at 0 because DT_CALCRECT only measures and writes the size back into the
    // rectangle.
    RECT rc{0, 0, two.cx + 1, 0};
    int h = DrawText(f.mem.dc, text, -1, &rc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(h, 2 * f.height());
    EXPECT_EQ(rc.bottom, 2 * f.height());
    // The right edge shrinks from two.cx + 1 to the text's own width, so the blank at the break is
    // not counted.
    EXPECT_EQ(rc.right, two.cx);  // the widest line
    // One pixel narrower and "beta" moves down too.
    RECT narrow{0, 0, two.cx - 1, 0};
    EXPECT_EQ(DrawText(f.mem.dc, text, -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 3 * f.height());
    // A word wider than the rectangle stands alone on its line.
    RECT tiny{0, 0, 5, 0};
    EXPECT_EQ(DrawText(f.mem.dc, "a b", -1, &tiny, DT_WORDBREAK | DT_CALCRECT), 2 * f.height());
    // Without DT_WORDBREAK, one line; the prefix character takes no room.
    RECT one{0, 0, 10, 0};
    EXPECT_EQ(DrawText(f.mem.dc, text, -1, &one, DT_CALCRECT), f.height());
    RECT pre{0, 0, 0, 0}, plain{0, 0, 0, 0};
    DrawText(f.mem.dc, "&File", -1, &pre, DT_CALCRECT | DT_SINGLELINE);
    DrawText(f.mem.dc, "File", -1, &plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(pre.right, plain.right);
}

TEST(Text, SameStringRendersTheSamePixelsAndStaysInItsRectangle) {
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        FontDc f(160, 40);
        f.mem.fill(0);
        SetTextColor(f.mem.dc, RGB(255, 255, 255));
        // Without a painted background every nonzero pixel is ink, which the count below relies
        // on.
        SetBkMode(f.mem.dc, TRANSPARENT);
        RECT rc{10, 5, 150, 35};
        DrawText(f.mem.dc, "Hello, Word Search", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        auto px = f.mem.get();
        int ink = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x)
                if (px[y * 160 + x]) {
                    ++ink;
                    EXPECT_TRUE(x >= 10 && x < 150 && y >= 5 && y < 35) << x << "," << y;
                }
        // Guards against a blank picture, which would pass all the other checks.
        EXPECT_GT(ink, 50);
        // Every ink pixel is the text colour: no anti-aliasing.
        for (uint8_t v : px) EXPECT_TRUE(v == 0 || v == 255);
        if (run == 0)
            first = px;
        else
            EXPECT_EQ(px, first);
    }
}

TEST(Text, OpaqueBackgroundAndAlignment) {
    FontDc f(100, 30);
    f.mem.fill(0);
    SetBkColor(f.mem.dc, RGB(255, 0, 0));
    SetBkMode(f.mem.dc, OPAQUE);
    SIZE sz;
    GetTextExtentPoint(f.mem.dc, "Hi", 2, &sz);
    // The x given to TextOut becomes the cell's right edge: with x = 90 the text covers columns 90
    // - sz.cx to 89.
    SetTextAlign(f.mem.dc, TA_RIGHT | TA_TOP);
    TextOut(f.mem.dc, 90, 2, "Hi", 2);
    auto px = f.mem.get();
    // Row 2 is the cell's top row; 249 is the static index of the red background.
    EXPECT_EQ(px[2 * 100 + 90 - sz.cx], 249);  // the cell's left edge
    EXPECT_EQ(px[2 * 100 + 90], 0);            // right of the text
    EXPECT_EQ(px[2 * 100 + 89 - sz.cx], 0);
}

namespace {
// Leftmost and topmost ink pixel.
std::pair<int, int> ink_origin(const std::vector<uint8_t>& px, int w, int h) {
    // Starting at the size means that a picture without ink gives {w, h}, a point outside it.
    int minx = w, miny = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * w + x]) {
                minx = std::min(minx, x);
                miny = std::min(miny, y);
            }
    return {minx, miny};
}
}  // namespace

TEST(Text, DrawTextAlignmentShiftsTheSamePixels) {
    const int W = 120, H = 60;
    const char* s = "Mankala";
    SIZE sz;
    std::pair<int, int> base;
    struct Case {
        UINT format;
        int dx, dy;  // shift against DT_LEFT | DT_TOP, in units of the free room
    } cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, 0, 0},
        {DT_RIGHT | DT_SINGLELINE, 2, 0},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 1, 1},
        {DT_CENTER | DT_BOTTOM | DT_SINGLELINE, 1, 2},
    };
    // The unshifted case has to stay first, since it sets the base that the later ones are
    // compared with.
    for (const Case& c : cases) {
        FontDc f(W, H);
        f.mem.fill(0);
        SetTextColor(f.mem.dc, RGB(255, 255, 255));
        SetBkMode(f.mem.dc, TRANSPARENT);
        GetTextExtentPoint(f.mem.dc, s, 7, &sz);
        RECT rc{0, 0, W, H};
        DrawText(f.mem.dc, s, -1, &rc, c.format);
        auto o = ink_origin(f.mem.get(), W, H);
        if (c.dx == 0 && c.dy == 0) base = o;
        int room_x = W - sz.cx, room_y = H - sz.cy;
        // The glyphs sit at the same place within their cell each time, so the ink moves exactly
        // as far as the cell. Centring takes half the free room, rounded down: 31 spare pixels
        // shift by 15.
        EXPECT_EQ(o.first - base.first, c.dx == 2 ? room_x : c.dx == 1 ? room_x / 2 : 0) << c.format;
        EXPECT_EQ(o.second - base.second, c.dy == 2 ? room_y : c.dy == 1 ? room_y / 2 : 0) << c.format;
    }
}

TEST(Text, TabStops) {
    FontDc f(200, 30);
    int b = 0;
    GetCharWidth(f.mem.dc, 'b', 'b', &b);
    int stops[] = {50};
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(f.mem.dc, "a\tb", 3, 1, stops)), 50 + b);
    int two[] = {30, 70};
    // The first tab leads to 30 and the second to 70, so only the last "b" adds to the final stop.
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(f.mem.dc, "a\tb\tb", 5, 2, two)), 70 + b);
    SetBkMode(f.mem.dc, TRANSPARENT);
    // The tab origin equals the starting x, so the stop lies at 60 on the bitmap while the
    // returned width stays 50 + b.
    LONG drawn = TabbedTextOut(f.mem.dc, 10, 0, "a\tb", 3, 1, stops, 10);
    EXPECT_EQ(LOWORD(drawn), 50 + b);
}

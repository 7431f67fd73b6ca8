// Text over saved backgrounds: the background comes back before every
// drawing, and the three justifications place the text as they should.
#include "gdi_fixture.h"
#include "gamelib/text.h"

using namespace fixture;

namespace {

const auto g_scratch = scratch_dir();

class GamelibTexts : public GamelibScreen {
protected:
    // Width and height of the text in the face the texts use.
    SIZE measure(const char* text, int size, int weight) {
        HDC mem = CreateCompatibleDC(hdc_);
        HFONT font = CreateFont(size, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY,
                                0x10, "MS Sans Serif");
        HFONT old = SelectObject(mem, font);
        DWORD e = GetTextExtent(mem, text, (int)std::strlen(text));
        SelectObject(mem, old);
        DeleteObject(font);
        DeleteDC(mem);
        return SIZE{LOWORD(e), HIWORD(e)};
    }
    // Columns of the rectangle that hold a pixel of colour c.
    std::pair<int, int> ink_columns(const CRect& r, COLORREF c) {
        int first = INT32_MAX, last = -1;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) == c) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
};

}  // namespace

TEST_F(GamelibTexts, RedrawRestoresTheSavedBackground) {
    CRect rect(10, 10, 130, 40);
    checker(0, 0, 150, 60, kGreen, kYellow);
    auto scene = grab(rect.left, rect.top, rect.Width(), rect.Height());
    CText text(dc(), pal(), &rect, JUSTIFY_LEFT);
    ASSERT_TRUE(text.DisplayText(dc(), "WWWWWW", 20, 700, kRed));
    auto [first, last] = ink_columns(rect, kRed);
    ASSERT_LT(first, last);

    // The picture under the rectangle changes; the next drawing still goes
    // over the pixels saved at the first one.
    fill(rect.left, rect.top, rect.Width(), rect.Height(), kGrey);
    ASSERT_TRUE(text.DisplayText(dc(), "", 20, 700, kRed));
    EXPECT_EQ(grab(rect.left, rect.top, rect.Width(), rect.Height()), scene);

    ASSERT_TRUE(text.DisplayText(dc(), "WWWWWW", 20, 700, kRed));
    ASSERT_TRUE(text.DisplayText(dc(), "i", 20, 400, kBlue));
    auto now = grab(rect.left, rect.top, rect.Width(), rect.Height());
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_NE(now[i], kRed);  // nothing of the old text is left
        if (now[i] != kBlue) {
            EXPECT_EQ(now[i], scene[i]);
        }
    }
    ASSERT_TRUE(text.RestoreBackground(dc()));
    EXPECT_EQ(grab(rect.left, rect.top, rect.Width(), rect.Height()), scene);
}

TEST_F(GamelibTexts, Justification) {
    const char* sample = "Score 120";
    SIZE ext = measure(sample, 16, 400);
    ASSERT_GT(ext.cx, 0);
    struct Case {
        int justify;
        int rect_width;
        int want_x;
    };
    const int odd = 201;  // odd spare width when the text is even, and so on
    auto floor_half = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    for (Case c : {Case{JUSTIFY_LEFT, odd, 0}, Case{JUSTIFY_CENTER, odd, floor_half(odd - ext.cx)},
                   Case{JUSTIFY_CENTER, odd + 1, floor_half(odd + 1 - ext.cx)},
                   Case{JUSTIFY_RIGHT, odd, odd - ext.cx}, Case{JUSTIFY_CENTER, ext.cx - 9, floor_half(-9)}}) {
        CRect rect(20, 100, 20 + c.rect_width, 130);
        fill(0, 90, 640, 50, kGrey);
        CText text(dc(), pal(), &rect, c.justify);
        ASSERT_TRUE(text.DisplayText(dc(), sample, 16, 400, kBlue));
        EXPECT_EQ(text.GetTextPosition().x, c.want_x) << c.justify << " in " << c.rect_width;
        EXPECT_EQ(text.GetTextPosition().y, floor_half(30 - ext.cy));
        // The ink lies inside the text's own extent, and inside the rectangle.
        auto [first, last] = ink_columns(CRect(0, 90, 640, 140), kBlue);
        EXPECT_GE(first, std::max(rect.left, rect.left + c.want_x));
        EXPECT_LT(last, std::min(rect.right, rect.left + c.want_x + (int)ext.cx));
        if (c.justify == JUSTIFY_RIGHT) {
            EXPECT_GE(last, rect.right - 4);
        }
        if (c.justify == JUSTIFY_LEFT) {
            EXPECT_LE(first, rect.left + 3);
        }
    }
}

TEST_F(GamelibTexts, ShadowAndTabs) {
    CRect rect(10, 200, 210, 230);
    fill(0, 190, 300, 50, kGrey);
    CText text(dc(), pal(), &rect, JUSTIFY_LEFT);
    ASSERT_TRUE(text.DisplayShadowedText(dc(), "XO", 16, 700, kRed, kBlack, 2, 2));
    auto red = ink_columns(rect, kRed);
    auto black = ink_columns(rect, kBlack);
    EXPECT_EQ(black.second, red.second + 2);  // the shadow shows right of the text
    // After a tab the text goes on at the next multiple of 20 pixels from the
    // rectangle's left edge.
    CRect left(10, 250, 210, 280);
    fill(0, 240, 300, 50, kGrey);
    CText tabbed(dc(), pal(), &left, JUSTIFY_LEFT);
    ASSERT_TRUE(tabbed.DisplayText(dc(), "i\tX", 16, 400, kBlue));
    CRect plain_rect(10, 290, 210, 320);
    fill(0, 285, 300, 40, kGrey);
    CText plain(dc(), pal(), &plain_rect, JUSTIFY_LEFT);
    ASSERT_TRUE(plain.DisplayText(dc(), "X", 16, 400, kBlue));
    int x_after_tab = ink_columns(CRect(left.left + 20, left.top, left.right, left.bottom), kBlue).first;
    int x_alone = ink_columns(plain_rect, kBlue).first;
    EXPECT_EQ(x_after_tab - left.left, 20 + (x_alone - plain_rect.left));
}

namespace {

// A line is drawn at the asked size when it fits its width, else at the
// largest smaller size that does, and never below the floor.
TEST_F(GamelibTexts, FitTextSizeShrinksOnlyWhatIsTooWide) {
    const char* line = "Current Score: 1234567";
    const int wide = measure(line, 21, 700).cx;
    EXPECT_EQ(FitTextSize(dc(), line, 21, 14, wide, 700), 21);
    int size = FitTextSize(dc(), line, 21, 14, wide - 20, 700);
    EXPECT_LT(size, 21);
    EXPECT_GT(size, 14);
    EXPECT_LE(measure(line, size, 700).cx, wide - 20);
    EXPECT_GT(measure(line, size + 1, 700).cx, wide - 20);
    EXPECT_EQ(FitTextSize(dc(), line, 21, 14, 10, 700), 14);
    EXPECT_EQ(FitTextSize(dc(), "", 21, 14, 10, 700), 21);
}

}  // namespace

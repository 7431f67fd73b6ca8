// Owner-drawn buttons read back from the screen, the radio group walk, and
// the rules scroll's device-free parts: page layout and unrolling frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamelib/buttons.h"
#include "gdi/internal.h"
#include "gamelib/rules.h"

namespace {

// The screen holds one palette index per pixel, so a colour goes through two tables: the index at
// y * pitch + x, then the system palette's entry for it. The answer is packed as 0xRRGGBB, the
// reverse of a COLORREF: entry {199, 167, 139} reads as 0xC7A78B.
uint32_t screen_rgb(int x, int y) {
    uint8_t i = tkf::gdi::screen_pixels()[y * tkf::gdi::screen_pitch() + x];
    auto c = tkf::gdi::system_palette()[i];
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

int count_rgb(const CRect& r, uint32_t rgb) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += screen_rgb(x, y) == rgb;
    return n;
}

// These are the first six palette entries of SetUp, in the same order. Comparisons are exact, so a
// colour changed here must change there too.
constexpr uint32_t kFace = 0xC7A78B, kHighlight = 0xDFC7AF, kShadow = 0x9B7B5F, kText = 0x331F13,
                   kTextDisabled = 0x9B8B7B, kOutline = 0x533B33;

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture is built anew for each test, but a window class name can be registered once
        // in a process. The static keeps the first answer, so later tests do not register again
        // and fail.
        static bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "G2ButtonParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        ASSERT_TRUE(parent_.CreateEx(0, "G2ButtonParent", "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                     nullptr));
        const PALETTEENTRY colours[] = {{199, 167, 139, 0}, {223, 199, 175, 0}, {155, 123, 95, 0}, {51, 31, 19, 0},
                                        {155, 139, 123, 0}, {83, 59, 51, 0},   {99, 15, 7, 0}};
        // LOGPALETTE ends in an array of one entry and the real entries run on past it, so the
        // block is sized by hand. That one entry plus all seven leaves room for one spare.
        std::string buf(sizeof(LOGPALETTE) + sizeof colours, '\0');
        LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = 7;
        for (int i = 0; i < 7; ++i) lp->palPalEntry[i] = colours[i];
        ASSERT_TRUE(palette_.CreatePalette(lp));
        // In the foreground once, so the buttons' background realisation
        // finds the exact colours.
        HDC dc = ::GetDC(parent_.m_hWnd);
        HPALETTE old = ::SelectPalette(dc, (HPALETTE)palette_.m_hObject, FALSE);
        ::RealizePalette(dc);
        ::SelectPalette(dc, old, FALSE);
        ::ReleaseDC(parent_.m_hWnd, dc);
    }
    void TearDown() override {
        // This destroys the child windows as well, including the plain push button that the radio
        // test makes without a C++ object around it.
        parent_.DestroyWindow();
        // No application idles here: free the class library's temporaries.
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }

    // Painting is driven by hand: a state change reaches the screen when the queued messages are
    // dispatched, among them the WM_PAINT that PeekMessage makes up for the children. The limit of
    // 50 keeps a window that goes on asking for paint from hanging the test.
    void pump() {
        parent_.UpdateWindow();
        MSG m;
        for (int i = 0; i < 50 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
    }

    CWnd parent_;
    CPalette palette_;
};

TEST_F(ButtonTest, ColorButtonDrawsEachState) {
    CColorButton b;
    b.SetPalette(&palette_);
    const CRect r(10, 10, 110, 40);
    ASSERT_TRUE(b.Create("&Quit", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, &parent_, 100));
    CRect inner(r.left + 4, r.top + 4, r.right - 4, r.bottom - 4);
    struct Probe {
        const char* state;
        uint32_t top, bottom;  // the border at the top, the bevel near the bottom
        bool text, disabledText, focus;
    };
    // With r from (10, 10) to (110, 40) the probes are the outline at (10, 10), the upper border
    // at (50, 11), the lower bevel at (50, 38) and bare face at (30, 16). The last needs a caption
    // short enough to leave that point free.
    auto look = [&](const Probe& p) {
        pump();
        EXPECT_EQ(screen_rgb(r.left, r.top), kOutline) << p.state;
        EXPECT_EQ(screen_rgb(50, r.top + 1), p.top) << p.state;
        EXPECT_EQ(screen_rgb(50, r.bottom - 2), p.bottom) << p.state;
        EXPECT_EQ(screen_rgb(r.left + 20, r.top + 6), kFace) << p.state;
        EXPECT_EQ(count_rgb(inner, kText) > 0, p.text) << p.state;
        EXPECT_EQ(count_rgb(inner, kTextDisabled) > 0, p.disabledText) << p.state;
        // The focus frame is the only colour that is none of the button's.
        int other = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                uint32_t c = screen_rgb(x, y);
                other += c != kFace && c != kHighlight && c != kShadow && c != kText && c != kTextDisabled &&
                         c != kOutline;
            }
        EXPECT_EQ(other > 0, p.focus) << p.state << " " << other;
    };
    look({"up", kHighlight, kShadow, true, false, false});
    b.SetState(TRUE);
    look({"pressed", kShadow, kHighlight, true, false, false});
    b.SetState(FALSE);
    parent_.SetActiveWindow();
    b.SetFocus();
    look({"focused", kHighlight, kShadow, true, false, true});
    // The focus moves away before the button is disabled, because the disabled picture is expected
    // without a focus frame.
    parent_.SetFocus();
    b.EnableWindow(FALSE);
    look({"disabled", kHighlight, kShadow, false, true, false});

    // The pressed text is one pixel right and down of the up text.
    b.EnableWindow(TRUE);
    pump();
    // Rows are searched from the top and each from the left, so the same letters give the same
    // pixel of their shape wherever they stand. If no text is drawn both searches give (-1, -1),
    // and the comparison with up + 1 fails rather than passing on a blank button.
    auto first_text = [&] {
        for (int y = inner.top; y < inner.bottom; ++y)
            for (int x = inner.left; x < inner.right; ++x)
                if (screen_rgb(x, y) == kText) return CPoint(x, y);
        return CPoint(-1, -1);
    };
    CPoint up = first_text();
    b.SetState(TRUE);
    pump();
    CPoint down = first_text();
    EXPECT_EQ(down.x, up.x + 1);
    EXPECT_EQ(down.y, up.y + 1);
    b.SetState(FALSE);

    // The mnemonic adds the underline: "&Quit" shows more text pixels than "Quit".
    pump();
    int with = count_rgb(inner, kText);
    b.SetWindowText("Quit");
    // The new caption must be painted before the second count. The letters are the same, so the
    // underline is what makes the difference.
    b.Invalidate();
    pump();
    EXPECT_GT(with, count_rgb(inner, kText));
}

// Each bitmap is one flat colour, so the single pixel (30, 30) inside the button tells which was
// chosen. The later steps add states without undoing the earlier ones, which brings out the
// precedence: disabled, pressed, focused, then up.
TEST_F(ButtonTest, BmpButtonPicksItsBitmapByState) {
    // Four solid bitmaps: up, down, focus, disabled.
    const COLORREF colours[4] = {PALETTERGB(199, 167, 139), PALETTERGB(51, 31, 19), PALETTERGB(99, 15, 7),
                                 PALETTERGB(155, 139, 123)};
    const uint32_t rgb[4] = {kFace, kText, 0x630F07, kTextDisabled};
    CBitmap* bitmaps[4];
    CClientDC screen(&parent_);
    screen.SelectPalette(&palette_, FALSE);
    screen.RealizePalette();
    for (int i = 0; i < 4; ++i) {
        bitmaps[i] = new CBitmap;
        // The bitmap is made to match the window's DC: a new memory DC holds a monochrome bitmap,
        // and one made to match that would have no colours.
        ASSERT_TRUE(bitmaps[i]->CreateCompatibleBitmap(&screen, 40, 20));
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap* old = mem.SelectObject(bitmaps[i]);
        mem.SelectPalette(&palette_, FALSE);
        mem.RealizePalette();
        // PALETTERGB looks the colour up in the palette of the DC being drawn on, so the palette
        // has to be in mem before FillRect for the fill to be an exact entry.
        CBrush brush(colours[i]);
        CRect all(0, 0, 40, 20);
        mem.FillRect(&all, &brush);
        // A bitmap can be selected into one DC at a time, so it is taken out of mem before the
        // button has to draw it.
        mem.SelectObject(old);
    }
    CBmpButton b;
    ASSERT_TRUE(b.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 60, 40), &parent_, 300));
    EXPECT_FALSE(b.SetBitmaps(&palette_, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(b.SetBitmaps(&palette_, bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3]));
    ASSERT_NE(b.m_pPalette, nullptr);
    EXPECT_NE(b.m_pPalette, &palette_);  // its own copy
    pump();
    EXPECT_EQ(screen_rgb(30, 30), rgb[0]);
    parent_.SetActiveWindow();
    b.SetFocus();
    pump();
    EXPECT_EQ(screen_rgb(30, 30), rgb[2]);
    b.SetState(TRUE);  // selected and focused: down
    pump();
    EXPECT_EQ(screen_rgb(30, 30), rgb[1]);
    b.EnableWindow(FALSE);  // disabled wins over selected
    pump();
    EXPECT_EQ(screen_rgb(30, 30), rgb[3]);
}

TEST_F(ButtonTest, RadioGroupKeepsExactlyOneChecked) {
    // Plain controls, in a dialog's order (the newest child is on top, so
    // they are made last first).
    ASSERT_NE(::CreateWindow("BUTTON", "Other", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_GROUP, 10, 110, 140, 20,
                             parent_.m_hWnd, (HMENU)(uintptr_t)210, nullptr, nullptr),
              nullptr);
    // WS_GROUP on the first radio button opens the group and the one on "Other" closes it, so the
    // group is 201 to 203. Counting down makes 201 the newest child and so the first in the walk.
    for (int i = 2; i >= 0; --i)
        ASSERT_NE(::CreateWindow("BUTTON", "Choice", WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                                 10, 10 + 30 * i, 140, 20, parent_.m_hWnd, (HMENU)(uintptr_t)(201 + i), nullptr,
                                 nullptr),
                  nullptr);
    ASSERT_EQ(::GetWindow(parent_.m_hWnd, GW_CHILD), ::GetDlgItem(parent_.m_hWnd, 201));
    CRadioButton radio[3];
    for (int i = 0; i < 3; ++i) {
        radio[i].SetPalette(&palette_);
        ASSERT_TRUE(radio[i].SetControl(201 + i, &parent_));
        // The low four bits of a button's style are its type. SetControl took over an existing
        // BS_RADIOBUTTON window, and this shows that its type was changed so that the class draws
        // it.
        EXPECT_EQ(radio[i].GetStyle() & 0x0F, (DWORD)BS_OWNERDRAW);
    }
    // All checked indexes are collected, so comparing with a list of one catches both a group with
    // nothing checked and one with two.
    auto checked = [&] {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (radio[i].SendMessage(BM_GETCHECK)) on.push_back(i);
        return on;
    };
    radio[0].SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(checked(), std::vector<int>{0});
    // The last button has to clear the first, so the walk must get round the end of the group and
    // not just go forward.
    radio[2].SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(checked(), std::vector<int>{2});
    // A disabled or hidden button: the walk never comes back to it, and
    // still ends.
    radio[1].EnableWindow(FALSE);
    radio[1].SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(checked(), std::vector<int>{1});
    radio[1].EnableWindow(TRUE);
    radio[0].ShowWindow(SW_HIDE);
    radio[0].SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(checked(), std::vector<int>{0});
    // The check box repaints only its box: the mark shows in the box.
    radio[0].ShowWindow(SW_SHOW);
    pump();
    // Box (14, 13)-(27, 26); the dot fills it less 2 pixels a side.
    EXPECT_EQ(count_rgb(CRect(18, 17, 23, 22), 0x630F07), 25);
    // The count above takes 5 x 5 pixels from the middle of the dot, hence 25. The same square 30
    // pixels lower lies in the second button, whose mark must be gone.
    EXPECT_EQ(count_rgb(CRect(18, 47, 23, 52), 0x630F07), 0);
}

// A 20-pixel check box or radio button whose caption fills its height (the
// new-game and audio settings dialogs): the outline stays whole with the
// focus frame drawn and with it erased again.
TEST_F(ButtonTest, MarkButtonsKeepTheirWholeOutlineAroundTheFocusFrame) {
    // Declared before the buttons, the font is destroyed after them, so they do not outlive the
    // font they were given.
    CFont tall;
    ASSERT_TRUE(tall.CreateFont(19, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif"));
    CCheckButton check;
    CRadioButton radio;
    const CRect r(10, 10, 150, 30);
    ASSERT_TRUE(check.Create("&Two Players", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, &parent_, 101));
    ASSERT_TRUE(radio.Create("&Long Game", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r + CPoint(0, 40), &parent_, 102));
    struct Case {
        const char* name;
        CWnd* button;
        CRect rect;
    } cases[] = {{"check", &check, r}, {"radio", &radio, r + CPoint(0, 40)}};
    // Counts wrong pixels along the four edges. Corners are looked at twice, once in a row and
    // once in a column, so a result other than 0 is not an exact number of bad pixels.
    auto outline_whole = [&](const CRect& rc) {
        int wrong = 0;
        for (int x = rc.left; x < rc.right; ++x)
            wrong += (screen_rgb(x, rc.top) != kOutline) + (screen_rgb(x, rc.bottom - 1) != kOutline);
        for (int y = rc.top; y < rc.bottom; ++y)
            wrong += (screen_rgb(rc.left, y) != kOutline) + (screen_rgb(rc.right - 1, y) != kOutline);
        return wrong;
    };
    check.SetPalette(&palette_);
    radio.SetPalette(&palette_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.button->SetFont(&tall);
        c.button->Invalidate();
        pump();
        EXPECT_EQ(outline_whole(c.rect), 0);
        parent_.SetActiveWindow();
        c.button->SetFocus();
        c.button->Invalidate();
        pump();
        EXPECT_EQ(outline_whole(c.rect), 0) << "focused";
        int frame = 0;  // the focus frame is in none of the button's colours
        for (int y = c.rect.top; y < c.rect.bottom; ++y)
            for (int x = c.rect.left; x < c.rect.right; ++x) {
                uint32_t px = screen_rgb(x, y);
                frame += px != kFace && px != kText && px != kOutline && px != 0x630F07;
            }
        EXPECT_GT(frame, 0) << "the focus frame shows";
        parent_.SetFocus();
        c.button->Invalidate();
        pump();
        EXPECT_EQ(outline_whole(c.rect), 0) << "focus gone";
    }
}

// ---- rules layout ---------------------------------------------------------------------------------

RulesReader reader_of(const std::string& text) {
    // The lambda keeps its own copy of the text, so the reader outlives the argument. The cast
    // keeps bytes from 0x80 up positive, apart from the -1 that marks the end.
    return [text](DWORD at) { return at < text.size() ? (int)(unsigned char)text[at] : -1; };
}
// Every character is 10 pixels wide: 38 fit on a line.
const RulesMeasure kTen = [](const char*, int n) { return 10 * n; };

// Starts at offset 0 with TRUE for "the text before this ended in a forced break", the same flag
// that a page hands on in bNextForced.
RulesPageLayout lay(const std::string& text, int lines = 18) {
    return LayoutRulesPage(reader_of(text), kTen, 0, TRUE, lines);
}

TEST(RulesLayout, LineBreaksJoinsAndWraps) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> want;
    } cases[] = {
        {"forced break", "\r\n\nFirst line\\\nSecond paragraph", {"First line", "Second paragraph"}},
        {"hyphen joins", "wrap-\nped words\nhere", {"wrap-ped words here"}},
        {"space joins", "two \nwords", {"two words"}},
        {"cut after the last space",
         "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii",
         {"aaaa bbbb cccc dddd eeee ffff gggg ", "hhhh iiii"}},
        {"cut after a comma", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,bbbbbbbb", {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,", "bbbbbbbb"}},
        {"space that overflows ends the line", std::string(38, 'x') + "   next", {std::string(38, 'x'), "next"}},
        {"word wider than a line", std::string(50, 'w'), {std::string(38, 'w'), std::string(12, 'w')}},
        {"tabs stay for drawing", "a\tb", {"a\tb"}},
    };
    // Two cases traced: seven words of four letters with their spaces take 35 characters, and the
    // eighth would need 39, so it moves down and the last space stays on the first line. Fifty
    // letters without a break are cut at 38, leaving 12.
    for (const Case& c : cases) {
        RulesPageLayout p = lay(c.text);
        EXPECT_EQ(p.lines, c.want) << c.name;
        EXPECT_TRUE(p.bLast) << c.name;
    }
    // Tab stops every 75 pixels from the scroll's edge (text starts at 55).
    EXPECT_EQ(RulesLineWidth("a\tb", kTen), 75 + 10 - 55);
    // Both widths are 30. In "a\tb" the a ends at 65, the tab moves to the stop at 75 and b ends
    // at 85, less the start at 55.
    EXPECT_EQ(RulesLineWidth("abc", kTen), 30);
}

TEST(RulesLayout, PagesContinueWhereTheyStopped) {
    std::string text;
    // Each line is 9 characters with its backslash and line end, so a first page of two lines must
    // hand on offset 18.
    for (int i = 0; i < 5; ++i) text += "Line " + std::to_string(i) + "\\\r\n";
    RulesPageLayout a = lay(text, 2);
    EXPECT_EQ(a.lines, (std::vector<std::string>{"Line 0", "Line 1"}));
    EXPECT_FALSE(a.bLast);
    EXPECT_TRUE(a.bNextForced);
    EXPECT_EQ(text.substr(a.dwNextOffset, 6), "Line 2");
    RulesPageLayout b = LayoutRulesPage(reader_of(text), kTen, a.dwNextOffset, a.bNextForced, 2);
    EXPECT_EQ(b.lines, (std::vector<std::string>{"Line 2", "Line 3"}));
    RulesPageLayout c = LayoutRulesPage(reader_of(text), kTen, b.dwNextOffset, b.bNextForced, 2);
    EXPECT_EQ(c.lines, (std::vector<std::string>{"Line 4"}));
    EXPECT_TRUE(c.bLast);

    // A page that ends in a wrap: the next page starts with the word moved
    // down, without the spaces before it.
    std::string words;
    // A word and its space are 6 characters. Six words make 36, and the seventh would end at 41,
    // past the 38 that fit, so the second page starts with "word6".
    for (int i = 0; i < 20; ++i) words += "word" + std::to_string(i % 10) + " ";
    RulesPageLayout w = lay(words, 1);
    EXPECT_FALSE(w.bNextForced);
    RulesPageLayout w2 = LayoutRulesPage(reader_of(words), kTen, w.dwNextOffset, FALSE, 1);
    ASSERT_EQ(w2.lines.size(), 1u);
    EXPECT_EQ(w2.lines[0].substr(0, 4), "word");
}

TEST(RulesLayout, UnrollsFromTheMiddleInSixteenFrames) {
    // The closed rollers start touching, the upper one at 150 and 48 high, so the lower one at
    // 198. Fifteen steps of 10 each way open 300 rows, six strips of 50.
    std::vector<RulesUnrollFrame> f = RulesUnrollFrames(48, 50, 47);
    ASSERT_EQ(f.size(), 16u);
    EXPECT_EQ(f.front().yTop, 150);
    EXPECT_EQ(f.front().yBottom, 198);
    for (size_t k = 1; k < f.size(); ++k) {
        EXPECT_EQ(f[k - 1].yTop - f[k].yTop, 10) << k;
        EXPECT_EQ(f[k].yBottom - f[k - 1].yBottom, 10) << k;
    }
    EXPECT_EQ(f.back().yTop, 0);
    EXPECT_EQ(f.back().yBottom, 48 + 300);
    // A middle strip whose rows do not make whole steps still ends unrolled.
    std::vector<RulesUnrollFrame> g = RulesUnrollFrames(40, 47, 40);
    // Six strips of 47 are 282 rows, 141 each way, which is no multiple of 10. The last frame has
    // to land on the end exactly, and just that is checked.
    EXPECT_EQ(g.back().yTop, 0);
    EXPECT_EQ(g.back().yBottom, 40 + 6 * 47);
}

}  // namespace

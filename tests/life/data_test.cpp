// The life game's own files on the generated disc: the board's lines lie
// where the game's map is, the status panels are plain, and the pictures
// have the sizes the window places them by.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "colony.h"
#include "discbmp.h"

namespace {

using namespace life;

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "life";

TEST(LifeData, TheBoardsLinesAreTheMapsCells) {
    auto bg = tkftest::DiscBmp(kGameDir, ".\\art\\backgrnd.BMP");
    ASSERT_TRUE(bg.ok);
    ASSERT_EQ(bg.image.w, 640);
    ASSERT_EQ(bg.image.h, 480);
    const uint8_t line = bg.image.at(kGridLeft, kGridTop);
    for (int c = 0; c <= kColumns; ++c)
        for (int y = CellTop(0); y <= CellTop(kRows); y += 7) EXPECT_EQ(bg.image.at(CellLeft(c), y), line) << c << "," << y;
    for (int r = 0; r <= kRows; ++r)
        for (int x = CellLeft(0); x <= CellLeft(kColumns); x += 7) EXPECT_EQ(bg.image.at(x, CellTop(r)), line) << x << "," << r;
    // Inside a cell there is no line.
    for (int k = 1; k < kCellWidth - 1; ++k) EXPECT_NE(bg.image.at(CellLeft(3) + k, CellTop(4) + 13), line);
}

TEST(LifeData, TheStatusPanelsArePlain) {
    auto bg = tkftest::DiscBmp(kGameDir, ".\\art\\backgrnd.BMP");
    ASSERT_TRUE(bg.ok);
    for (const LayoutRect* r : {&kVillagesAliveText, &kScoreText, &kYearsText, &kYearsLabel1, &kYearsLabel2,
                                &kVillagesLeftText, &kVillagesLeftLabel}) {
        std::set<uint8_t> colours;
        for (int y = r->top; y < r->bottom; ++y)
            for (int x = r->left; x < r->right; ++x) colours.insert(bg.image.at(x, y));
        EXPECT_EQ(colours.size(), 1u) << r->left << "," << r->top;
    }
}

TEST(LifeData, PicturesHaveTheirPlacesSizes) {
    struct Case {
        std::string file;
        int w, h;
        bool masked;  // white corners show what lies under it
    };
    std::vector<Case> cases = {{".\\art\\SCROLBTN.BMP", kScrollButtonWidth, kScrollButtonHeight, false},
                               {".\\ART\\CALENDAR.BMP", kCalendarWidth, kCalendarHeight, false}};
    for (int k = 1; k <= 5; ++k) cases.push_back({".\\art\\Colony" + std::to_string(k) + ".BMP", kCellWidth, kCellHeight, true});
    for (const char* m : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
        cases.push_back({std::string(".\\art\\") + m + ".BMP", kMonthWidth, kMonthHeight, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto bmp = tkftest::DiscBmp(kGameDir, c.file);
        ASSERT_TRUE(bmp.ok);
        EXPECT_EQ(bmp.image.w, c.w);
        EXPECT_EQ(bmp.image.h, c.h);
        int white = 0;
        for (uint8_t p : bmp.image.pixels()) white += p == dg::C::White;
        EXPECT_LT(white, c.w * c.h * 3 / 4);  // something to see
        if (c.masked) {
            EXPECT_EQ(bmp.image.at(0, 0), dg::C::White);
            EXPECT_EQ(bmp.image.at(c.w - 1, 0), dg::C::White);
        }
    }
    // The month pages lie inside the calendar.
    EXPECT_LE(kMonthAt.x + kMonthWidth, kCalendarAt.x + kCalendarWidth);
    EXPECT_LE(kMonthAt.y + kMonthHeight, kCalendarAt.y + kCalendarHeight);
}

}  // namespace

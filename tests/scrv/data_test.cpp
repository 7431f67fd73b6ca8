// The maze chase game's own files on the generated disc: the mazes drawn on
// the grid the rules play on, with the dots where the patches cover them;
// the cel strips, icons and plaques at their sizes; sounds, tune and rules.
#include <gtest/gtest.h>

#include <string>

#include "chase.h"
#include "discbmp.h"
#include "discmedia.h"
#include "scrvlayout.h"

namespace {

namespace L = scrv;

// The mazes, sprites and sounds are looked up here on the generated disc, while the dot patches
// and plaques come from a resart folder beside the program's own directory.
const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "scurvel";
const tkftest::fs::path kResArt = tkftest::ProgramDir().parent_path() / "resart";

TEST(ScrvData, MazesLineUpWithTheRulesAndThePatchesCoverEveryDot) {
    auto dot = tkftest::DiscBmp(kResArt, "tkfscrv\\346.bmp");
    auto power = tkftest::DiscBmp(kResArt, "tkfscrv\\338.bmp");
    ASSERT_TRUE(dot.ok && power.ok);
    EXPECT_EQ(dot.image.w, 9);
    EXPECT_EQ(power.image.w, 17);
    for (int maze = 1; maze <= 4; ++maze) {
        auto pic = tkftest::DiscBmp(kGameDir, "ART\\SCRV" + std::to_string(maze) + ".BMP");
        ASSERT_TRUE(pic.ok) << maze;
        ASSERT_EQ(pic.image.w, 640);
        ASSERT_EQ(pic.image.h, 480);
        // A working copy that the first pass paints as if the hero ate each dot. The second pass
        // reads the result, so the two passes must stay in this order.
        dg::Image im = pic.image;
        const int16_t* cells = L::MazeCells(maze);
        // The floor: the start cell's middle.
        L::Cell s = L::HeroStart(maze);
        // Sampled before any patch is painted. Pixels are compared as 8-bit values, so the dot
        // patch must use the same value for floor as all four maze pictures.
        const uint8_t floor = im.at(L::CellX(s.c) + 4, L::CellY(s.r) + 4);
        EXPECT_EQ(dot.image.at(4, 4), floor);
        for (int r = 0; r < L::kRows; ++r)
            for (int c = 0; c < L::kColumns; ++c) {
                // Cells are stored row by row. Plain floor, value 0, matches no branch below and
                // is not checked in this pass.
                int16_t v = cells[r * L::kColumns + c];
                int mx = L::CellX(c) + L::kWallInset + 8, my = L::CellY(r) + L::kWallInset + 8;
                if (v == L::CELL_WALL) {
                    EXPECT_NE(im.at(mx, my), floor) << maze << ": wall " << c << "," << r;
                } else if (v == L::CELL_DOT) {
                    // The patch is 9 wide, so +4 is its middle. The pixel there must differ from
                    // floor before the patch goes on, which shows that the patch lies over a drawn
                    // dot.
                    LayoutPoint p = L::DotPatch(maze, c, r);
                    EXPECT_NE(im.at(p.x + 4, p.y + 4), floor) << maze << ": dot " << c << "," << r;
                    im.blit(dot.image, p.x, p.y, true);
                } else if (v > 1) {
                    // Values above 1 are the numbered power dots. Offset 9 is the middle of the 19
                    // x 19 area, which runs from 0 to 18.
                    LayoutPoint p = L::PowerPatch(c, r);
                    EXPECT_NE(im.at(p.x + 9, p.y + 9), floor) << maze << ": power dot " << c << "," << r;
                    // Stretched to 19 x 19 by the window: the plain floor.
                    for (int y = 0; y < L::kPowerPatchSize; ++y)
                        for (int x = 0; x < L::kPowerPatchSize; ++x) im.set(p.x + x, p.y + y, floor);
                }
            }
        // With every dot eaten, the cells that held them show bare floor.
        for (int r = 0; r < L::kRows; ++r)
            for (int c = 0; c < L::kColumns; ++c) {
                // Skips walls and cells that never held a dot.
                if (cells[r * L::kColumns + c] <= 0) continue;
                int x0 = L::CellX(c) + L::kWallInset, y0 = L::CellY(r) + L::kWallInset;
                // Checks the 12 x 12 pixels inside the cell: with y0 at 100, rows 102 to 113. The
                // first leftover pixel ends the test.
                for (int y = y0 + 2; y < y0 + 14; ++y)
                    for (int x = x0 + 2; x < x0 + 14; ++x)
                        ASSERT_EQ(im.at(x, y), floor) << maze << ": left over at " << c << "," << r;
            }
    }
}

TEST(ScrvData, StripsIconsAndPlaques) {
    struct Case {
        tkftest::fs::path dir;
        std::string name;
        int w, h;
    };
    std::vector<Case> cases;
    // A strip is one cel high and as wide as all its cels side by side. Two heroes in four
    // directions give 8 strips, and the turtles' three kinds give 12 more.
    for (const char* who : {"TOSK", "FENK"})
        for (const char* d : {"R", "L", "U", "D"})
            cases.push_back({kGameDir, std::string("ART\\") + who + d + ".BMP", L::kSpriteSize * L::kHeroCels, L::kSpriteSize});
    for (const char* k : {"B", "G", "F"})
        for (const char* d : {"U", "D", "L", "R"})
            cases.push_back({kGameDir, std::string("ART\\TURTLE") + k + d + ".BMP", L::kSpriteSize * L::kTurtleCels, L::kSpriteSize});
    cases.push_back({kResArt, "tkfscrv\\340.bmp", 146, 23});
    cases.push_back({kResArt, "tkfscrv\\341.bmp", 146, 23});
    for (const Case& k : cases) {
        auto b = tkftest::DiscBmp(k.dir, k.name);
        // An unreadable file ends the test, since its size would mean nothing; a wrong size is
        // only recorded and the remaining files are still checked.
        ASSERT_TRUE(b.ok) << k.name;
        EXPECT_EQ(b.image.w, k.w) << k.name;
        EXPECT_EQ(b.image.h, k.h) << k.name;
    }
    auto life = tkftest::DiscBmp(kGameDir, "ART\\LIVE.BMP");
    ASSERT_TRUE(life.ok);
    EXPECT_LE(life.image.w, 17);  // five of them 17 apart
    // Only loading is required here; no size is fixed.
    EXPECT_TRUE(tkftest::DiscBmp(kGameDir, "ART\\BALLOONS.BMP").ok);
}

TEST(ScrvData, SoundsPlayAndTheTuneRunsPastItsLoop) {
    // CheckEffect answers an empty string for a good sound, and otherwise the text that the
    // failure shows.
    for (const char* n : {".\\SOUND\\NEWLIFE.WAV", ".\\SOUND\\WIN45.WAV", ".\\SOUND\\APPLAUSE.WAV", ".\\SOUND\\TAPS.WAV",
                          ".\\SOUND\\SORRY2.WAV", ".\\SOUND\\GULP.WAV", ".\\SOUND\\POWER.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, n), "") << n;
    EXPECT_TRUE(tkftest::ReadWave(tkftest::DiscBytes(kGameDir, ".\\SOUND\\SCURVEL.WAV")).ok);
    // A tune shorter than this would end before the loop's end point is reached.
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\SCURVL.MID"), 29.4);  // looped from 2.31 s to 29.4 s
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "SCURVEL.TXT"), &why);
    EXPECT_GE(pages, 1) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

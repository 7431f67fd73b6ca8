// The sea-battle game's own files on the generated disc and its resource
// art: the grid lines of the harbour cross on exactly the cell points that
// the game snaps to and shoots at, every picture has the size the window
// relies on, the sounds play, the tune runs past its loop and the rules
// text pages in the scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle.h"
#include "discbmp.h"
#include "discmedia.h"
#include "shoallayout.h"

using namespace shoal;

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "shoal";

TEST(ShoalData, GridLinesCrossOnTheCellPoints) {
    auto bg = tkftest::DiscBmp(kGameDir, ".\\ART\\SHOAL.BMP");
    ASSERT_TRUE(bg.ok);
    ASSERT_EQ(bg.image.w, kWindowWidth);
    ASSERT_EQ(bg.image.h, kWindowHeight);
    EXPECT_EQ(bg.palette, dg::master_palette());
    const dg::Image& im = bg.image;
    const uint8_t lineColour = im.at(kPlayerCell[0][0].x, kPlayerCell[0][0].y);
    for (const auto* grid : {&kPlayerCell, &kComputerCell})
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c) {
                const LayoutPoint p = (*grid)[r][c];
                // The corner, the lines leaving it to the right and down,
                // and the cell's inside just beyond.
                EXPECT_EQ(im.at(p.x, p.y), lineColour) << p.x << "," << p.y;
                EXPECT_EQ(im.at(p.x + 1, p.y), lineColour) << p.x << "," << p.y;
                EXPECT_EQ(im.at(p.x, p.y + 1), lineColour) << p.x << "," << p.y;
                EXPECT_NE(im.at(p.x + 1, p.y + 1), lineColour) << p.x << "," << p.y;
            }
}

TEST(ShoalData, ResourcePicturesHaveTheirSizes) {
    struct Case {
        int id, w, h;
    };
    std::vector<Case> cases = {
        {204, kTokenWidth, kTokenHeight},
        {205, kMarkerWidth, kMarkerHeight},
        {206, kMarkerWidth, kMarkerHeight},
        {211, kMarkerWidth * kMissCels, kMarkerHeight},
        {212, kMarkerWidth * kHitCels, kMarkerHeight},
        {217, kTurnSignWidth, kTurnSignHeight},
        {460, kOptionsButtonWidth, kOptionsButtonHeight},
    };
    for (int i = 0; i < kFishCount; ++i) {
        cases.push_back({200 + i, FishPictureSize(i, false).x, FishPictureSize(i, false).y});
        cases.push_back({207 + i, FishPictureSize(i, true).x, FishPictureSize(i, true).y});
        cases.push_back({213 + i, kSunkFishSize[i].x, kSunkFishSize[i].y});
    }
    const tkftest::fs::path resart = tkftest::ProgramDir().parent_path() / "resart";
    for (const Case& c : cases) {
        auto b = tkftest::DiscBmp(resart, "tkfshoal\\" + std::to_string(c.id) + ".bmp");
        ASSERT_TRUE(b.ok) << "bitmap " << c.id;
        EXPECT_EQ(b.image.w, c.w) << "bitmap " << c.id;
        EXPECT_EQ(b.image.h, c.h) << "bitmap " << c.id;
        // The fish, markers, strips and token are cut out: white
        // (transparent) in a corner. The turn sign and the plaque fill theirs.
        if (c.id != 217 && c.id != 460) {
            EXPECT_EQ(b.image.at(0, 0), dg::C::White) << "bitmap " << c.id;
        }
    }
}

TEST(ShoalData, SoundsPlayAndTheTuneRunsPastItsLoop) {
    for (const char* n : {"WINDOW", "FOGHORN", "ANCHORS", "ROWBOAT", "INVALID", "YOUGO1", "YOUGO2", "IGO1", "IGO2",
                          "PUTFISH", "TURNFISH", "SHOOT", "HIT", "MISS", "SANK1", "SANK4", "SANK7", "SANK8", "SINKFISH",
                          "FANFARE2", "SOSORRY"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, std::string(".\\SOUND\\") + n + ".WAV"), "") << n;
    EXPECT_TRUE(tkftest::ReadWave(tkftest::DiscBytes(kGameDir, ".\\SOUND\\SHOAL.WAV")).ok);  // the narration
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\SHOAL.MID"), 32.16);  // looped from 2.47 s to 32.16 s
}

TEST(ShoalData, RulesTextPagesInTheScroll) {
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "shoal.txt"), &why);
    EXPECT_GE(pages, 2) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

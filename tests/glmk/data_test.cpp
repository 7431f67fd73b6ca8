// The peg solitaire game's own files on the generated disc: every board
// picture has a ring under each of its cells, the gags' strips can be cut
// into their cels and end on the room as the board shows it, and the
// sounds, the tune and the rules text are what the game can play and page.
#include <gtest/gtest.h>

#include <string>

#include "discbmp.h"
#include "discmedia.h"
#include "glmklayout.h"
#include "pegs.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "glemmi";
const char* const kBoardArt[kBoardCount] = {".\\ART\\CROSS.BMP", ".\\ART\\CROSSX.BMP", ".\\ART\\TRIANGLE.BMP",
                                            ".\\ART\\TRIANGLX.BMP"};

TEST(GlmkData, EveryCellOfABoardHasItsRing) {
    for (int k = 0; k < kBoardCount; ++k) {
        const int board = kFirstBoard + k;
        auto art = tkftest::DiscBmp(kGameDir, kBoardArt[k]);
        ASSERT_TRUE(art.ok) << kBoardArt[k];
        ASSERT_EQ(art.image.w, 640);
        ASSERT_EQ(art.image.h, 480);
        for (int a = 0; a < kSide; ++a)
            for (int b = 0; b < kSide; ++b) {
                // The dark hollow of the ring lies under the middle of the
                // glass, where the slot sprite repaints it.
                const LayoutPoint p = glmk::CellPoint(board, a, b);
                const int x = p.x - glmk::kSlotShift + glmk::kSlotW / 2, y = p.y + 19;
                if (x < 3 || x >= art.image.w || y < 0 || y >= art.image.h) {
                    // Only cells that are no slot lie off the picture.
                    EXPECT_EQ(StartCell(board, a, b), CELL_NONE) << kBoardArt[k] << " cell " << a << "," << b;
                    continue;
                }
                const bool hollow = art.image.at(x, y) == dg::C::Black && art.image.at(x - 3, y) == dg::C::Black;
                EXPECT_EQ(hollow, StartCell(board, a, b) != CELL_NONE) << kBoardArt[k] << " cell " << a << "," << b;
            }
    }
}

TEST(GlmkData, GagStripsEndOnTheRoom) {
    auto room = tkftest::DiscBmp(kGameDir, kBoardArt[0]);
    ASSERT_TRUE(room.ok);
    const struct {
        const char* file;
        const glmk::Gag& gag;
        int rest_cel;  // the cel that matches the room; -1: none
    } strips[] = {
        {".\\art\\dart.bmp", glmk::kDart, -1},
        {".\\art\\keg.bmp", glmk::kKeg, glmk::kKegStartCel},  // the last of the paints 11..16, 0..10
        {".\\art\\stool.bmp", glmk::kStool, glmk::kStool.cels - 1},
    };
    for (const auto& s : strips) {
        auto strip = tkftest::DiscBmp(kGameDir, s.file);
        ASSERT_TRUE(strip.ok) << s.file;
        EXPECT_EQ(strip.image.w, s.gag.cels * s.gag.celW) << s.file;
        EXPECT_EQ(strip.image.h, s.gag.celH) << s.file;
        const dg::Image place = room.image.crop(s.gag.at.x, s.gag.at.y, s.gag.celW, s.gag.celH);
        // Outside the table the four boards show the same room.
        for (int k = 1; k < kBoardCount; ++k) {
            auto other = tkftest::DiscBmp(kGameDir, kBoardArt[k]);
            ASSERT_TRUE(other.ok);
            EXPECT_EQ(other.image.crop(s.gag.at.x, s.gag.at.y, s.gag.celW, s.gag.celH).pixels(), place.pixels())
                << s.file << " on " << kBoardArt[k];
        }
        int moving = 0;
        for (int c = 0; c < s.gag.cels; ++c) {
            const bool same = strip.image.crop(c * s.gag.celW, 0, s.gag.celW, s.gag.celH).pixels() == place.pixels();
            if (c == s.rest_cel) {
                EXPECT_TRUE(same) << s.file << " cel " << c;
            }
            moving += !same;
        }
        EXPECT_GE(moving, s.gag.cels / 2) << s.file << ": the strip hardly moves";
    }
    auto scroll = tkftest::DiscBmp(kGameDir, ".\\art\\oscroll.bmp");
    ASSERT_TRUE(scroll.ok);
    EXPECT_EQ(scroll.image.w, glmk::kDialogW);
    EXPECT_EQ(scroll.image.h, glmk::kDialogH);
}

TEST(GlmkData, SoundsTuneAndRules) {
    for (const char* n : {"OLD169.WAV", "SOUND169.WAV", "SOUND208.WAV", "SOUNDWON.WAV", "SOUND216.WAV", "darts.wav",
                          "barglass.wav", "chrdance.wav", "ROWBOAT.WAV", "ANCHORS.WAV", "TAVERN.WAV", "FRINIGHT.WAV",
                          "STNICMSG.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, std::string(".\\SOUND\\") + n), "") << n;
    // The keg's sound outlasts its animation (17 cels of 115 ms).
    EXPECT_GT(tkftest::ReadWave(tkftest::DiscBytes(kGameDir, ".\\sound\\barglass.wav")).secs, 17 * 0.115 + 0.5);
    EXPECT_TRUE(tkftest::ReadWave(tkftest::DiscBytes(kGameDir, ".\\SOUND\\GLEM.WAV")).ok);
    // Looped from 1 s to 30 s, and after the menu from 6.37 s to 33 s.
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\GLEMMIKO.MID"), 33.0);
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "GLEMMI.TXT"), &why);
    EXPECT_GE(pages, 2) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

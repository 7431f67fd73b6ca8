// The lighthouse beam game's own files on the generated disc: the border's
// palette, the beam picture's sectors, the pictures and their list, the
// sounds, the tune and the rules text.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "beam.h"
#include "discbmp.h"
#include "discmedia.h"
#include "swpllayout.h"

namespace {

using namespace swpl;

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "sweepl";

// Packs a palette entry as 0xRRGGBB, so the low byte is blue.
uint32_t Key(const dg::Rgb& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

TEST(SwplData, BorderAndBeamsShareDistinctBeamEntries) {
    auto border = tkftest::DiscBmp(kGameDir, ".\\ART\\SWPLBRDR.BMP");
    auto beams = tkftest::DiscBmp(kGameDir, ".\\ART\\BEAMS3.BMP");
    ASSERT_TRUE(border.ok);
    ASSERT_TRUE(beams.ok);
    EXPECT_EQ(border.image.w, 640);
    EXPECT_EQ(border.image.h, 480);
    EXPECT_EQ(beams.image.w, 640);
    EXPECT_EQ(beams.image.h, 480);
    std::set<uint32_t> colours;
    for (int i = kFirstStep; i <= kLastStep; ++i) {
        colours.insert(Key(border.palette[size_t(i)]));
        EXPECT_EQ(Key(border.palette[size_t(i)]), Key(beams.palette[size_t(i)])) << i;
    }
    // The set drops duplicates, so this count holds only when no two steps share a colour: 120
    // steps of three degrees fill the circle.
    EXPECT_EQ(colours.size(), 120u);
    // The bevel pens are light and dark.
    EXPECT_GT(Key(border.palette[kBevelLight]) & 0xFF, Key(border.palette[kBevelDark]) & 0xFF);
}

TEST(SwplData, EveryBeamPixelBelongsToTheSectorOfItsAngle) {
    auto beams = tkftest::DiscBmp(kGameDir, ".\\ART\\BEAMS3.BMP");
    ASSERT_TRUE(beams.ok);
    // The middle of every sector, outward from the centre (clockwise on the
    // screen), is in its step's entry, outside the lighthouse's rock.
    for (int s = kFirstStep; s <= kLastStep; ++s) {
        // A step covers three degrees from its first angle, so adding 1.5 aims at the middle of
        // the sector, away from its edges, where rounding to whole pixels could land in a
        // neighbour.
        double a = (FirstAngleOfStep(s) + 1.5) * 3.14159265358979323846 / 180.0;
        // Samples every 15 pixels from radius 60 to 315; points that leave the picture area are
        // skipped below, since the area is not a circle.
        for (int k = 60; k < 330; k += 15) {
            int x = kBeamCentre.x + (int)std::lround(std::cos(a) * k);
            int y = kBeamCentre.y + (int)std::lround(std::sin(a) * k);
            if (!kPictureArea.Contains(x, y) || InLighthouse(x, y)) continue;
            EXPECT_EQ(beams.image.at(x, y), s) << x << "," << y;
        }
    }
}

TEST(SwplData, PicturesAreSixteenColoursInWholeCells) {
    dg::Bytes list = tkftest::DiscBytes(kGameDir, ".\\SWEEPL.DAT");
    PictureList pictures = ParsePictureList(reinterpret_cast<const char*>(list.data()), list.size());
    ASSERT_TRUE(pictures.bValid);
    EXPECT_GE(pictures.nCount, 8);
    // A declared count that differs from the names read stops the test before the pictures are
    // opened.
    ASSERT_EQ((int)pictures.names.size(), pictures.nCount);
    for (const std::string& name : pictures.names) {
        SCOPED_TRACE(name);
        auto pic = tkftest::DiscBmp(kGameDir, ".\\ART\\" + name);
        ASSERT_TRUE(pic.ok);
        EXPECT_EQ(pic.image.w, 488);
        EXPECT_EQ(pic.image.h, 440);
        std::set<uint32_t> colours;
        for (int i = kFirstColour; i < kFirstColour + kSwatches; ++i) {
            uint32_t c = Key(pic.palette[size_t(i)]);
            // The beam shows a dark sector as 0x000001 and a lit one as 0xFFFFFE, so a picture
            // using either could not be told from the beam on screen.
            EXPECT_NE(c, 0x000001u);
            EXPECT_NE(c, 0xFFFFFEu);
            colours.insert(c);
        }
        EXPECT_EQ(colours.size(), 16u);
        // Ends both loops at the first bad pixel, so a broken picture reports one position instead
        // of thousands.
        bool bOk = true;
        for (int y = 0; y < pic.image.h && bOk; ++y)
            for (int x = 0; x < pic.image.w && bOk; ++x) {
                uint8_t p = pic.image.at(x, y);
                // Dividing and multiplying by 8 rounds down to the cell's top left pixel: (13, 21)
                // is compared with (8, 16). Every pixel equal to that corner means the cell has
                // one colour, and 488 by 440 makes 61 by 55 whole cells.
                bOk = p >= kFirstColour && p < kFirstColour + kSwatches && p == pic.image.at(x / 8 * 8, y / 8 * 8);
                EXPECT_TRUE(bOk) << x << "," << y;
            }
    }
}

TEST(SwplData, SoundsPlayAndTheTuneRunsPastItsLoop) {
    // CheckEffect returns an empty string for a sound that passes, so a failure prints its text
    // next to the file name.
    for (const char* n : {".\\sound\\pick.wav", ".\\sound\\bong.wav", ".\\sound\\buzzer.wav", ".\\SOUND\\SOUNDWON.WAV",
                          ".\\SOUND\\SWEEPL.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, n), "") << n;
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\sound\\sweepl.mid"), 36.5);  // looped from 1.3 s to 36.5 s
}

TEST(SwplData, RulesTextPagesInTheScroll) {
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "SWEEPL.TXT"), &why);
    EXPECT_GE(pages, 1) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

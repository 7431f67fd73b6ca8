// The card patience game's own files on the generated disc: the deck strips
// hold every card face where the game cuts it, with its marks; the table,
// the scroll button and the dialog pictures have the sizes the window
// relies on; the gag strips fit their cels; the sounds play, the tune runs
// past its loop and the rules text pages in the scroll.
#include <gtest/gtest.h>

#include <string>

#include "cmbrlayout.h"
#include "discbmp.h"
#include "discmedia.h"
#include "patience.h"

using namespace cmbr;

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "cmbr";

// The image number in the six marks along a card's top edge.
int ReadMarks(const dg::Image& im, int x) {
    int n = 0;
    for (int b = 0; b < 6; ++b) n = n * 2 + (im.at(x + 3 + 3 * b, 3) == dg::C::Black ? 1 : 0);
    return n;
}

TEST(CmbrData, DeckStripsHoldEveryImageWithItsMarks) {
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        auto strip = tkftest::DiscBmp(kGameDir, "art\\deck" + std::to_string(k) + ".bmp");
        ASSERT_TRUE(strip.ok);
        EXPECT_EQ(strip.image.w, 8 * kCardWidth);
        EXPECT_EQ(strip.image.h, kCardHeight);
        for (int c = 0; c < 8; ++c) {
            int image = 8 * k + c, x = c * kCardWidth;
            if (image == 61) continue;
            // Cut out by white corners; no white inside the card.
            EXPECT_EQ(strip.image.at(x, 0), dg::C::White) << image;
            EXPECT_NE(strip.image.at(x + kCardWidth / 2, kCardHeight / 2), dg::C::White) << image;
            if (image <= 60) {
                EXPECT_EQ(ReadMarks(strip.image, x), image);
            }
        }
    }
}

TEST(CmbrData, PicturesHaveTheirSizes) {
    struct Case {
        const char* file;
        int w, h;
    };
    const LayoutRect& g = kGumSpot;
    const Case cases[] = {
        {".\\ART\\cmbr.BMP", 640, 480},
        {".\\ART\\SCROLBTN.BMP", kScrollButtonWidth, kScrollButtonHeight},
        {"art\\card-bk1.bmp", 70, 70},
        {"art\\card-bk2.bmp", 70, 70},
        {"art\\card-bk3.bmp", 70, 70},
        {"art\\card-bk4.bmp", 70, 70},
        {".\\art\\gum.bmp", (g.right - g.left) * kGumCels, g.bottom - g.top},
    };
    for (const Case& c : cases) {
        auto b = tkftest::DiscBmp(kGameDir, c.file);
        ASSERT_TRUE(b.ok) << c.file;
        EXPECT_EQ(b.image.w, c.w) << c.file;
        EXPECT_EQ(b.image.h, c.h) << c.file;
    }
    for (auto [file, cels] : {std::pair{".\\art\\ufo1a.bmp", kUfoACels}, std::pair{".\\art\\ufo1b.bmp", kUfoBCels}}) {
        auto b = tkftest::DiscBmp(kGameDir, file);
        ASSERT_TRUE(b.ok) << file;
        EXPECT_EQ(b.image.w % cels, 0) << file;
    }
}

// The dialog paints one pair over the other, transparently: an unpicked
// picture covers every pixel of the picked one at its place.
TEST(CmbrData, UnpickedBacksCoverThePickedOnes) {
    for (auto [unpicked, picked] : {std::pair{"art\\card-bk1.bmp", "art\\card-bk3.bmp"},
                                    std::pair{"art\\card-bk2.bmp", "art\\card-bk4.bmp"}}) {
        auto u = tkftest::DiscBmp(kGameDir, unpicked), p = tkftest::DiscBmp(kGameDir, picked);
        ASSERT_TRUE(u.ok && p.ok) << unpicked;
        int uncovered = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 70; ++x)
                uncovered += p.image.at(x, y) != dg::C::White && u.image.at(x, y) == dg::C::White;
        EXPECT_EQ(uncovered, 0) << unpicked;
    }
}

TEST(CmbrData, SoundsPlayAndTheTuneRunsPastItsLoop) {
    for (const char* n : {"sound355", "carddeal", "applause", "sosorry", "horns", "spaceshp", "spaceray", "doneyet",
                          "hairpop", "lollipop", "haircut"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, std::string(".\\sound\\") + n + ".wav"), "") << n;
    EXPECT_TRUE(tkftest::ReadWave(tkftest::DiscBytes(kGameDir, ".\\sound\\rlkm.wav")).ok);  // the narration
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\combrer.mid"), 34.0);  // looped up to 33.56 s
}

TEST(CmbrData, RulesTextPagesInTheScroll) {
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "cmbr.txt"), &why);
    EXPECT_GE(pages, 2) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

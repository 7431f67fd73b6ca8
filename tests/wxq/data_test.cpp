// The phrase guessing game's own files on the generated disc: the pictures
// have the sizes and cels the window paints them with, the gags end on the
// corral as it was, the letter tiles are the letters' own sizes, and the
// sounds, the tune and the rules text are usable.
#include <gtest/gtest.h>

#include <string>

#include "discbmp.h"
#include "discmedia.h"
#include "wxqlayout.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "qzv";

struct GagCase {
    const char* file;
    wxq::Gag gag;
};

// Painted unmasked over the corral: every cel is the size of the hot spot,
// and the last one, which stays on the screen, is the corral itself.
TEST(WxqData, GagsFitTheirSpotsAndEndOnTheCorral) {
    auto corral = tkftest::DiscBmp(kGameDir, ".\\ART\\CORRAL.BMP");
    ASSERT_TRUE(corral.ok);
    EXPECT_EQ(corral.image.w, 640);
    EXPECT_EQ(corral.image.h, 480);
    EXPECT_EQ(corral.palette, dg::master_palette());
    const GagCase cases[] = {{".\\ART\\BIRD.BMP", wxq::kBird},
                             {".\\ART\\HORSE1.BMP", wxq::kHorse1},
                             {".\\ART\\HORSE2.BMP", wxq::kHorse2},
                             {".\\ART\\FLOWER.BMP", wxq::kFlower}};
    for (const GagCase& c : cases) {
        SCOPED_TRACE(c.file);
        auto strip = tkftest::DiscBmp(kGameDir, c.file);
        ASSERT_TRUE(strip.ok);
        const int w = wxq::Width(c.gag.spot), h = wxq::Height(c.gag.spot);
        EXPECT_EQ(strip.image.w, w * c.gag.cels);
        EXPECT_EQ(strip.image.h, h);
        dg::Image under = corral.image.crop(c.gag.spot.left, c.gag.spot.top, w, h);
        EXPECT_TRUE(strip.image.crop(w * (c.gag.cels - 1), 0, w, h).pixels() == under.pixels());
        EXPECT_FALSE(strip.image.crop(w * (c.gag.cels / 2), 0, w, h).pixels() == under.pixels()) << "it moves";
    }
}

TEST(WxqData, TilesCategoriesGuessStripAndPlaque) {
    const tkftest::fs::path resart = tkftest::ProgramDir().parent_path() / "resart" / "tkfwxq";
    for (int c = 0; c < 26; ++c) {
        auto tile = tkftest::DiscBmp(resart, std::to_string(wxq::kFirstTileId + c) + ".bmp");
        ASSERT_TRUE(tile.ok) << char('A' + c);
        EXPECT_EQ(tile.image.w, wxq::kTileW[c]) << char('A' + c);
        EXPECT_EQ(tile.image.h, wxq::kTileH[c]) << char('A' + c);
        EXPECT_EQ(tile.image.at(0, 0), dg::C::White) << "masked: the corners are transparent";
    }
    auto plaque = tkftest::DiscBmp(resart, "460.bmp");
    ASSERT_TRUE(plaque.ok);
    EXPECT_EQ(plaque.image.w, wxq::Width(wxq::kMenuSprite));
    EXPECT_EQ(plaque.image.h, wxq::Height(wxq::kMenuSprite));
    for (const char* name : {".\\ART\\PERSON.BMP", ".\\ART\\PLACE.BMP", ".\\ART\\PHRASE.BMP", ".\\ART\\TITLE.BMP"}) {
        auto b = tkftest::DiscBmp(kGameDir, name);
        ASSERT_TRUE(b.ok) << name;
        EXPECT_EQ(b.image.w, wxq::kCategoryW) << name;
        EXPECT_EQ(b.image.h, wxq::kCategoryH) << name;
    }
    auto guess = tkftest::DiscBmp(kGameDir, ".\\ART\\GUESS.BMP");
    ASSERT_TRUE(guess.ok);
    EXPECT_EQ(guess.image.w, wxq::kGuessW);
    EXPECT_EQ(guess.image.h, wxq::kGuessH);
    // The strip lies above the row, so the letters stay in view.
    EXPECT_LE(wxq::kGuessY + wxq::kGuessH, wxq::kRowY);
}

TEST(WxqData, SoundsPlayAndTheTuneRunsPastItsLoop) {
    for (const char* n : {".\\SOUND\\WXQ.WAV", ".\\SOUND\\WXQ5.WAV", ".\\SOUND\\WXQ6.WAV", ".\\SOUND\\WXQ7.WAV",
                          ".\\SOUND\\WXQ8.WAV", ".\\SOUND\\REVEAL.WAV", ".\\SOUND\\GAMEOVER.WAV", ".\\SOUND\\YOUWIN.WAV",
                          ".\\SOUND\\BADGUESS.WAV", ".\\SOUND\\BIRD.WAV", ".\\SOUND\\HORSE1.WAV", ".\\SOUND\\HORSE2.WAV",
                          ".\\SOUND\\WEIRD.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, n), "") << n;
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\WEXOMBL.MID"), 32.6);  // looped from 1.58 s to 32.6 s
}

TEST(WxqData, RulesTextPagesInTheScroll) {
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "wxqrules.txt"), &why);
    EXPECT_GE(pages, 2) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

// The word search game's own files on the generated disc: the pictures
// sized and laid out as the window paints them, the sounds, the tune past
// its loop and the rules text.
#include <gtest/gtest.h>

#include <string>

#include "discbmp.h"
#include "discmedia.h"
#include "wslayout.h"

namespace {

std::filesystem::path Folder() { return tkftest::DiscDir() / "TOSKFENK" / "wordsrch"; }

dg::DecodedBmp Art(const std::string& name) { return tkftest::DiscBmp(Folder(), ".\\ART\\" + name); }

bool IsWhite(const dg::DecodedBmp& b, int x, int y) {
    const dg::Rgb c = b.palette[b.image.at(x, y)];
    return c.r == 255 && c.g == 255 && c.b == 255;
}

TEST(WsData, PicturesHaveTheSizesTheWindowCutsThem) {
    struct Case {
        const char* name;
        int w, h;
    };
    const Case cases[] = {
        {"WORDSRCH.BMP", 640, 480},
        {"LETTERS.BMP", ws::kLetterStripWidth, ws::kLetterStripHeight},
        {"DASYTIMR.BMP", ws::kDaisyCels * ws::kDaisyCelWidth, ws::kDaisyCelHeight},
        {"CHICKEN.BMP", ws::kChickenCels * ws::kChickenCelWidth, ws::kChickenCelHeight},
        {"COW.BMP", ws::kCowCels * ws::kCowCelWidth, ws::kCowCelHeight},
        {"WLSTSCRL.BMP", ws::kWordListWidth, ws::kWordListHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const dg::DecodedBmp b = Art(c.name);
        ASSERT_TRUE(b.ok);
        EXPECT_EQ(b.image.w, c.w);
        EXPECT_EQ(b.image.h, c.h);
    }
}

// The letters stand on one plain colour, so every glyph reads; the normal
// glyphs are inked on white, the found ones cover the whole glyph.
TEST(WsData, TheBoardIsPlainAndTheGlyphsReadInBothLooks) {
    const dg::DecodedBmp bg = Art("WORDSRCH.BMP");
    ASSERT_TRUE(bg.ok);
    const LayoutRect& g = ws::kGridArea;
    const uint8_t board = bg.image.at(g.left, g.top);
    for (int y = g.top; y < g.bottom; ++y)
        for (int x = g.left; x < g.right; ++x) ASSERT_EQ(bg.image.at(x, y), board) << x << "," << y;

    const dg::DecodedBmp strip = Art("LETTERS.BMP");
    ASSERT_TRUE(strip.ok);
    for (int n = 0; n < ws::kGlyphCount; ++n) {
        SCOPED_TRACE(n);
        const int x0 = n * ws::kGlyphPitch;
        int ink = 0, clear = 0;
        for (int y = 0; y < ws::kGlyphHeight; ++y)
            for (int x = x0; x < x0 + ws::kGlyphWidth; ++x) {
                (IsWhite(strip, x, y) ? clear : ink) += 1;
                EXPECT_FALSE(IsWhite(strip, x, ws::kFoundGlyphTop + y));
            }
        EXPECT_GT(ink, 10);
        EXPECT_GT(clear, 200);
    }
}

TEST(WsData, SoundsTuneAndRules) {
    for (const char* wave : {"TICK.WAV", "BUZZER.WAV", "BRAWK.WAV", "SLURP2.WAV", "OINK.WAV", "LOVESME.WAV",
                             "TINYBELL.WAV", "NOPE.WAV", "TRYAGAIN.WAV", "APPLAUSE.WAV", "WORDSRCH.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(Folder(), std::string(".\\SOUND\\") + wave), "") << wave;
    // The tune loops from 0.5 s to 31.5 s.
    EXPECT_GT(tkftest::DiscMidiSeconds(Folder(), ".\\SOUND\\WORDSRCH.MID"), 31.5);
    std::string why;
    EXPECT_GT(tkftest::RulesTextPages(tkftest::DiscBytes(Folder(), "WORDSRCH.TXT"), &why), 0) << why;
}

}  // namespace

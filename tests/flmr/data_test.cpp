// The archery game's own files on the generated disc and in its resource
// art: the strips have the sizes the window cuts them by, white around the
// figures, the bale's straw fills its cell grid, the field leaves the plaque
// a plain row, and the sounds, tune and rules text can be played and shown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "archery.h"
#include "discbmp.h"
#include "discmedia.h"
#include "flmrlayout.h"

namespace {

using namespace flmr;

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "flmr";
const tkftest::fs::path kResArt = tkftest::ProgramDir().parent_path() / "resart";

TEST(FlmrData, StripsHaveTheirSizesAndAreMaskedByWhite) {
    const struct {
        int id;
        SpriteStrip strip;
    } cases[] = {
        {107, kEnemyStrip},  {114, kEnemyDeathStrip}, {110, kArcherStrip}, {115, kArcherDeathStrip},
        {113, kBurnStrip},   {111, kShotStrip},       {112, kShotStrip},   {116, kLifeIcon},
        {103, kBaleImage},
    };
    for (const auto& c : cases) {
        auto b = tkftest::DiscBmp(kResArt, "tkfflmr\\" + std::to_string(c.id) + ".bmp");
        ASSERT_TRUE(b.ok) << c.id;
        EXPECT_EQ(b.image.w, c.strip.cel_w * c.strip.cels) << c.id;
        EXPECT_EQ(b.image.h, c.strip.cel_h) << c.id;
        // Every cel shows something, and the figures (not the bale) stand
        // on white, so the mask leaves the field around them.
        for (int cel = 0; cel < c.strip.cels; ++cel) {
            dg::Image im = b.image.crop(cel * c.strip.cel_w, 0, c.strip.cel_w, c.strip.cel_h);
            int white = 0;
            for (uint8_t p : im.pixels()) white += p == dg::C::White;
            EXPECT_LT(white, int(im.pixels().size())) << c.id << " cel " << cel;
            if (c.id != 103 && c.id != 116) {
                EXPECT_EQ(im.at(0, 0), dg::C::White) << c.id << " cel " << cel;
            }
        }
    }
    auto plaque = tkftest::DiscBmp(kResArt, "tkfflmr\\460.bmp");
    ASSERT_TRUE(plaque.ok);
    EXPECT_EQ(plaque.image.w, kOptionsButton.right - kOptionsButton.left);
    EXPECT_EQ(plaque.image.h, kOptionsButton.bottom - kOptionsButton.top);
}

TEST(FlmrData, EveryStrawCellOfTheBaleIsStraw) {
    auto b = tkftest::DiscBmp(kResArt, "tkfflmr\\103.bmp");
    ASSERT_TRUE(b.ok);
    for (int c = 0; c < kStrawCells; ++c) {
        LayoutPoint p = StrawCell(0, c);
        const int x = p.x - BalePos(0).x, y = p.y - BalePos(0).y;
        int white = 0;
        for (int dy = 0; dy < kCellH; ++dy)
            for (int dx = 0; dx < kCellW; ++dx) white += b.image.at(x + dx, y + dy) == dg::C::White;
        EXPECT_EQ(white, 0) << "cell " << c;
    }
}

TEST(FlmrData, FieldLeavesThePlaqueAPlainRow) {
    auto f = tkftest::DiscBmp(kGameDir, ".\\ART\\FIELD.BMP");
    ASSERT_TRUE(f.ok);
    ASSERT_EQ(f.image.w, kFieldWidth);
    ASSERT_EQ(f.image.h, kFieldHeight);
    const LayoutRect& o = kOptionsButton;
    std::set<uint8_t> under;
    for (int y = o.top; y < o.bottom; ++y)
        for (int x = o.left; x < o.right; ++x) under.insert(f.image.at(x, y));
    EXPECT_EQ(under.size(), 1u);
    // The new-game strip is drawn on its rectangle: it differs from the row.
    EXPECT_NE(f.image.at(kNewGameStrip.CenterX(), kNewGameStrip.CenterY()), *under.begin());
}

TEST(FlmrData, SoundsTuneAndRules) {
    for (const char* s : {".\\SOUND\\WINWAVE.WAV", ".\\SOUND\\DEATH.WAV", ".\\SOUND\\GAMEOVER.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, s), "") << s;
    for (const char* s : {"arrow.wav", "bolt.wav", "baddie.wav", "burnhay.wav", "newlife.wav"})
        EXPECT_EQ(tkftest::CheckEffect(kResArt, std::string("tkfflmr\\") + s), "") << s;
    EXPECT_TRUE(tkftest::ReadWave(tkftest::DiscBytes(kGameDir, ".\\SOUND\\FLMR.WAV")).ok);
    // The tune loops up to 37.68 s.
    EXPECT_GE(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\FLMR.MID"), 38.0);
    std::string why;
    EXPECT_GT(tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "flmr.txt"), &why), 0) << why;
}

}  // namespace

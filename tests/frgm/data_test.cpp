// The picture-parts puzzle's own files on the generated disc: the list names
// pictures that are there and big enough, the background leaves the puzzle's
// place to the puzzle, and the sounds, tune and rules text play and page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "artlist.h"
#include "discbmp.h"
#include "discmedia.h"
#include "frgmlayout.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "fragmory";

TEST(FrgmData, ListNamesEightDifferentPicturesThatAreThere) {
    const dg::Bytes bytes = tkftest::DiscBytes(kGameDir, frgm::kArtListFile);
    frgm::ArtList list;
    ASSERT_TRUE(frgm::ReadArtList(bytes.data(), bytes.size(), &list));
    EXPECT_GE(list.nCount, 8);
    ASSERT_EQ(list.names.size(), (size_t)list.nCount);
    std::set<std::string> seen;
    bool larger = false;
    for (const std::string& name : list.names) {
        EXPECT_TRUE(frgm::IsSafeArtName(name)) << name;
        EXPECT_TRUE(seen.insert(name).second) << name;
        auto bmp = tkftest::DiscBmp(kGameDir, frgm::ArtPath(name));
        ASSERT_TRUE(bmp.ok) << name;
        EXPECT_GE(bmp.image.w, 600) << name;
        EXPECT_GE(bmp.image.h, 432) << name;
        larger |= bmp.image.w > 600 || bmp.image.h > 432;
        // A picture of one colour could not be solved by eye.
        EXPECT_GT(std::set<uint8_t>(bmp.image.pixels().begin(), bmp.image.pixels().end()).size(), 6u) << name;
    }
    // The cut to the middle comes up in play.
    EXPECT_TRUE(larger);
}

TEST(FrgmData, BackgroundAroundThePuzzle) {
    auto bg = tkftest::DiscBmp(kGameDir, ".\\ART\\ARTTEMP.BMP");
    ASSERT_TRUE(bg.ok);
    EXPECT_EQ(bg.image.w, 640);
    EXPECT_EQ(bg.image.h, 480);
    // The strip under the plaque is plain, so the plaque's corners show no
    // stray art.
    const LayoutRect& ob = frgm::kOptionsButton;
    const uint8_t plain = bg.image.at(ob.left, ob.top);
    for (int y = ob.top; y <= ob.bottom; ++y)
        for (int x = ob.left; x <= ob.right; ++x) ASSERT_EQ(bg.image.at(x, y), plain) << x << "," << y;
}

TEST(FrgmData, SoundsTuneAndRules) {
    for (const char* n : {".\\sound\\pickart.wav", ".\\sound\\moveart.wav", ".\\sound\\sound355.wav",
                          ".\\sound\\sound146.wav", ".\\sound\\buzzer.wav"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, n), "") << n;
    EXPECT_TRUE(tkftest::ReadWave(tkftest::DiscBytes(kGameDir, ".\\sound\\fragmory.wav")).ok);
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\sound\\fragmory.mid"), 33.0);  // looped from 2.3 s to 32 s
    std::string why;
    EXPECT_GT(tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "fragmory.txt"), &why), 0) << why;
}

}  // namespace

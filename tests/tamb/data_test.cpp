// The musical memory game's own files on the generated disc: the musicians
// fit their places, each note lasts the slowest tempo's note, the sounds
// play and the rules page in the scroll.
#include <gtest/gtest.h>

#include <string>

#include "discbmp.h"
#include "discmedia.h"
#include "tamblayout.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "tamb";

double differing(const dg::Image& a, const dg::Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
    return double(n) / double(a.pixels().size());
}

const char* const kStrips[tamb::kMusicians] = {".\\ART\\violin2.bmp", ".\\ART\\cello2.bmp", ".\\ART\\drums2.bmp",
                                               ".\\ART\\sax2.bmp",    ".\\ART\\harp2.bmp",  ".\\ART\\clari2.bmp"};

TEST(TambData, MusiciansFitTheirPlacesOnTheStage) {
    auto bg = tkftest::DiscBmp(kGameDir, ".\\ART\\TAMBEMPT.BMP");
    ASSERT_TRUE(bg.ok);
    EXPECT_EQ(bg.image.w, 640);
    EXPECT_EQ(bg.image.h, 480);
    const tkftest::fs::path resart = tkftest::ProgramDir().parent_path() / "resart";
    for (int k = 0; k < tamb::kMusicians; ++k) {
        const LayoutRect& r = tamb::kMusicianRect[k];
        const LayoutPoint sz = tamb::kMusicianSize[k], off = tamb::kMusicianOffset[k];
        auto rest = tkftest::DiscBmp(resart, "tkftamb\\" + std::to_string(100 + 2 * k) + ".bmp");
        auto empty = tkftest::DiscBmp(resart, "tkftamb\\" + std::to_string(101 + 2 * k) + ".bmp");
        ASSERT_TRUE(rest.ok && empty.ok) << k;
        EXPECT_EQ(rest.image.w, sz.x) << k;
        EXPECT_EQ(rest.image.h, sz.y) << k;
        EXPECT_EQ(empty.image.w, sz.x) << k;
        EXPECT_EQ(empty.image.h, sz.y) << k;
        // The empty place is the stage itself; the seated musician shows on it.
        EXPECT_EQ(empty.image.pixels(), bg.image.crop(r.left, r.top, sz.x, sz.y).pixels()) << k;
        EXPECT_GT(differing(rest.image, empty.image), 0.15) << k;
        // The strip: its cels side by side, each covering the place.
        auto s = tkftest::DiscBmp(kGameDir, kStrips[k]);
        ASSERT_TRUE(s.ok) << k;
        const int cw = s.image.w / tamb::kMusicianCels[k];
        EXPECT_EQ(s.image.w % tamb::kMusicianCels[k], 0) << k;
        EXPECT_GE(cw, sz.x + off.x) << k;
        EXPECT_GE(s.image.h, sz.y + off.y) << k;
        // A playing musician looks unlike one at rest.
        EXPECT_GT(differing(s.image.crop(off.x, off.y, sz.x, sz.y), rest.image), 0.15) << k;
    }
    EXPECT_TRUE(tkftest::DiscBmp(kGameDir, ".\\ART\\RIBBON.BMP").ok);
}

TEST(TambData, NotesLastTheSlowestNoteAndTheSoundsPlay) {
    for (const char* n : {".\\SOUND\\viol2.mid", ".\\SOUND\\cello2.mid", ".\\SOUND\\DRUM2.MID", ".\\SOUND\\sax2.mid",
                          ".\\SOUND\\harp2.mid", ".\\SOUND\\clar2.mid"})
        EXPECT_GE(tkftest::DiscMidiSeconds(kGameDir, n), 1.3) << n;
    for (const char* n : {".\\SOUND\\TAMBREL.WAV", ".\\SOUND\\TIMBER.WAV", ".\\SOUND\\SIGN1.WAV", ".\\SOUND\\SIGN2.WAV",
                          ".\\SOUND\\SIGN3.WAV", ".\\SOUND\\SIGN4.WAV", ".\\SOUND\\SIGN5.WAV", ".\\SOUND\\MYSEAT.WAV",
                          ".\\SOUND\\FANFARE1.WAV", ".\\SOUND\\SOSORRY.WAV", ".\\SOUND\\ALARM.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, n), "") << n;
}

TEST(TambData, RulesTextPagesInTheScroll) {
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "TAMBREL.TXT"), &why);
    EXPECT_GE(pages, 1) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

// The generated pictures of the mankala game: every picture its table asks
// for lies in the game's folder on the data disc, with the size the window's
// layout places it at. (The files of its string table are checked with every
// module's in tests/datatree.)
#include <gtest/gtest.h>

#include <string>

#include "discbmp.h"
#include "manklayout.h"
#include "mnkpictures.h"

namespace fs = std::filesystem;

namespace {

// The game's folder of the generated disc.
struct Folder {
    fs::path root = tkftest::DiscDir() / "TOSKFENK" / "mankala";
    dg::DecodedBmp Bmp(const std::string& dos) const { return tkftest::DiscBmp(root, dos); }
};

TEST(MankData, PicturesFitTheirPlaces) {
    Folder f;
    struct Want {
        int id, w, h;
    };
    const Want sizes[] = {
        {MNK_PIC_BACKGROUND, mank::kWidth, mank::kHeight},
        {MNK_PIC_SCROLL, mank::kScrollW, mank::kScrollH},
        {MNK_PIC_SHELL, mank::kShellW, mank::kShellH},
        {MNK_PIC_PIT, mank::kPitW, mank::kPitH},
        {MNK_PIC_CRABSTORE, mank::kStoreW, mank::kStoreH},
        {MNK_PIC_PLAYERSTORE, mank::kStoreW, mank::kStoreH},
    };
    for (const Want& want : sizes) {
        const int last = want.id == MNK_PIC_PIT ? kMnkPitLimit + 1 : kMnkStoreLimit + 1;
        for (int n = 0; n <= last; ++n) {
            const MnkPictureRow* row = FindMnkPicture(want.id, n);
            ASSERT_NE(row, nullptr);
            for (int v = 1; v <= row->nVariants; ++v) {
                char name[32];
                ASSERT_TRUE(MnkPictureFile(want.id, n, v, name, sizeof name));
                auto b = f.Bmp(std::string("art\\") + name);
                ASSERT_TRUE(b.ok) << name;
                EXPECT_EQ(b.image.w, want.w) << name;
                EXPECT_EQ(b.image.h, want.h) << name;
                // Cut out with white, but never white inside the hole.
                if (row->bTransparent) {
                    EXPECT_EQ(b.image.at(0, 0), dg::C::White) << name;
                }
                if (want.id != MNK_PIC_BACKGROUND) {
                    EXPECT_NE(b.image.at(want.w / 2, want.h / 2), dg::C::White) << name;
                }
            }
        }
    }
    // The crab (opaque: painting it clears a sign) and the signs inside it.
    const struct {
        int frame, x, y, w, h;
    } signs[] = {
        {MNK_SIGN_CRAB, mank::kCrab.x, mank::kCrab.y, mank::kCrabW, mank::kCrabH},
        {MNK_SIGN_CRAB_MOVES, mank::kSignSmall.x, mank::kSignSmall.y, mank::kSignSmallW, mank::kSignSmallH},
        {MNK_SIGN_CRAB_WINS, mank::kSignSmall.x, mank::kSignSmall.y, mank::kSignSmallW, mank::kSignSmallH},
        {MNK_SIGN_PLAYER_MOVES, mank::kSignWide.x, mank::kSignWide.y, mank::kSignWideW, mank::kSignWideH},
        {MNK_SIGN_TIE, mank::kSignWide.x, mank::kSignWide.y, mank::kSignWideW, mank::kSignWideH},
        {MNK_SIGN_PLAYER_WINS, mank::kSignWide.x, mank::kSignWide.y, mank::kSignWideW, mank::kSignWideH},
    };
    for (const auto& s : signs) {
        char name[32];
        ASSERT_TRUE(MnkPictureFile(MNK_PIC_CRAB, s.frame, 1, name, sizeof name));
        auto b = f.Bmp(std::string("art\\") + name);
        ASSERT_TRUE(b.ok) << name;
        EXPECT_EQ(b.image.w, s.w) << name;
        EXPECT_EQ(b.image.h, s.h) << name;
        EXPECT_GE(s.x, mank::kCrab.x);
        EXPECT_LE(s.x + s.w, mank::kCrab.x + mank::kCrabW) << name;
        EXPECT_LE(s.y + s.h, mank::kCrab.y + mank::kCrabH) << name;
    }
    // The crab is part of the background: its picture is the background's
    // pixels there, so painting it over a sign restores the scene.
    auto crab = f.Bmp("art\\mancrab.bmp"), bg = f.Bmp(".\\ART\\MANKALA.BMP");
    ASSERT_TRUE(crab.ok && bg.ok);
    int differ = 0;
    for (int y = 0; y < crab.image.h; ++y)
        for (int x = 0; x < crab.image.w; ++x)
            differ += crab.image.at(x, y) != bg.image.at(mank::kCrab.x + x, mank::kCrab.y + y);
    EXPECT_EQ(differ, 0);
    // The animations: 25 cels each.
    auto globe = f.Bmp(".\\art\\globe2.bmp"), chair = f.Bmp(".\\art\\chair.bmp");
    ASSERT_TRUE(globe.ok && chair.ok);
    EXPECT_EQ(globe.image.w, mank::kGlobeCelW * mank::kAnimCels);
    EXPECT_EQ(globe.image.h, mank::kGlobeCelH);
    EXPECT_EQ(chair.image.w, mank::kChairCelW * mank::kAnimCels);
    EXPECT_EQ(chair.image.h, mank::kChairCelH);
    // The options dialog's scroll and the rules.
    EXPECT_TRUE(f.Bmp(".\\ART\\SSCROLL.BMP").ok);
}

// The board's pictures must agree with the background: an empty hole is
// not painted, so the background shows the same empty hollow there.
TEST(MankData, AnEmptyPitLooksLikeTheBackground) {
    Folder f;
    auto bg = f.Bmp(".\\ART\\MANKALA.BMP"), pit = f.Bmp("art\\manp01.bmp");
    ASSERT_TRUE(bg.ok && pit.ok);
    for (int i = 0; i < mank::kPitsPerRow; ++i) {
        for (LayoutPoint at : {mank::CrabPit(i), mank::PlayerPit(i)}) {
            int differ = 0;
            for (int y = 0; y < pit.image.h; ++y)
                for (int x = 0; x < pit.image.w; ++x) {
                    uint8_t p = pit.image.at(x, y);
                    if (p != dg::C::White && p != bg.image.at(at.x + x, at.y + y)) ++differ;
                }
            EXPECT_EQ(differ, 0) << "pit " << i << " at " << at.x << "," << at.y;
        }
    }
}

}  // namespace

// Sprites: loading, cels, the chain, duplicates, hit tests, and painting
// with saved backgrounds, region repaints and the shared backdrop.
#include "gdi_fixture.h"
#include "gamelib/sprite.h"

using namespace fixture;

namespace {

const auto g_scratch = scratch_dir();

class GamelibSprites : public GamelibScreen {
protected:
    void TearDown() override {
        CSprite::FlushSpriteChain();
        CSprite::ClearBackdrop();
        GamelibScreen::TearDown();
    }
    // A sprite of a solid w x h picture of colour index c (0 is white).
    CSprite* solid(int w, int h, int c, bool masked = false) {
        return make(w, h, std::vector<int>((size_t)w * h, c), masked);
    }
    CSprite* make(int w, int h, const std::vector<int>& px, bool masked = false) {
        CSprite* s = new CSprite;
        EXPECT_TRUE(s->LoadSprite(bitmap(w, h, px), pal()));
        s->SetMasked(masked);
        return s;
    }
    // Every pixel of the rectangle has that colour.
    bool all(int x, int y, int w, int h, COLORREF c) {
        for (COLORREF p : grab(x, y, w, h))
            if (p != c) return false;
        return true;
    }
};

}  // namespace

TEST_F(GamelibSprites, CelsAndLoading) {
    CSprite s;
    ASSERT_TRUE(s.LoadSprite(bitmap(120, 2, {}), pal()));
    EXPECT_TRUE(s.SetupCels(4));
    EXPECT_EQ(s.GetSize().cx, 30);
    s.SetCel(9);
    EXPECT_EQ(s.GetCurrentCel(), 1);
    EXPECT_EQ(s.m_rectCel.left, 30);
    EXPECT_EQ(s.m_rectCel.right, 60);
    EXPECT_FALSE(s.SetupCels(7));
    EXPECT_FALSE(s.SetupCels(0));  // no division by zero
    EXPECT_FALSE(s.SetupCels(-2));

    write_file("CELS.BMP", bmp_file(packed_dib(120, 2, 8, {}, kColors, 8)));
    CSprite c;
    EXPECT_TRUE(c.LoadCels(dc(), "X:\\CELS.BMP", 4));
    EXPECT_TRUE(c.m_bAnimated);
    EXPECT_EQ(c.GetCelCount(), 4);
    EXPECT_NE(c.GetPalette(), nullptr);  // the picture's own
    CSprite bad;
    EXPECT_FALSE(bad.LoadCels(dc(), "X:\\CELS.BMP", 7));
    EXPECT_FALSE(bad.LoadCels(dc(), "X:\\NOSUCH.BMP", 4));
    EXPECT_FALSE(bad.m_bLoaded);

    EXPECT_STREQ(RUNTIME_CLASS(CSprite)->m_lpszClassName, "CSprite");
    CSprite a, b;
    EXPECT_NE(a.GetId(), b.GetId());
}

TEST_F(GamelibSprites, ChainAndHitTests) {
    CSprite* a = solid(10, 10, 1);
    CSprite* b = solid(10, 10, 3);
    a->SetPosition(0, 0);
    b->SetPosition(5, 5);
    a->LinkSprite();
    b->LinkSprite();
    b->LinkSprite();  // twice: still once
    int n = 0;
    for (CSprite* s = CSprite::GetSpriteChain(); s; s = s->GetNextSprite()) ++n;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(CSprite::Touched(CPoint(6, 6), CSprite::GetSpriteChain()), b);  // linked last
    EXPECT_EQ(CSprite::Touched(CPoint(10, 10), CSprite::GetSpriteChain()), b);
    EXPECT_EQ(CSprite::Touched(CPoint(15, 15), CSprite::GetSpriteChain()), nullptr);  // right edge excluded
    EXPECT_EQ(a->Touching(CRect(8, 8, 9, 9), CSprite::GetSpriteChain()), b);
    b->SetTestable(FALSE);
    EXPECT_EQ(CSprite::Touched(CPoint(6, 6), CSprite::GetSpriteChain()), a);
    EXPECT_FALSE(a->TestInterception(dc(), b));
    b->SetTestable(TRUE);
    EXPECT_TRUE(a->TestInterception(dc(), b));
    b->UnlinkSprite();
    EXPECT_EQ(CSprite::GetSpriteChain(), a);
    delete b;
}

TEST_F(GamelibSprites, MaskedInterception) {
    // Left halves opaque, right halves white.
    std::vector<int> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) px.push_back(x < 4 ? 1 : 0);
    std::unique_ptr<CSprite> a(make(8, 4, px, true)), b(make(8, 4, px, true));
    a->SetPosition(0, 0);
    b->SetPosition(6, 0);  // a's white right half over b's opaque left: no
    EXPECT_FALSE(a->TestInterception(dc(), b.get()));
    b->SetPosition(-4, 1);  // b's white right half over a's opaque left: no
    EXPECT_FALSE(a->TestInterception(dc(), b.get()));
    b->SetPosition(2, 1);  // opaque parts meet at columns 2..3, rows 1..3
    POINT pt{-1, -1};
    EXPECT_TRUE(a->TestInterception(dc(), b.get(), &pt));
    EXPECT_EQ(pt.y, 3);  // the last row with an overlap
    EXPECT_EQ(pt.x, 0);  // at its first nonzero byte
}

TEST_F(GamelibSprites, DuplicatesAndFlushInEitherOrder) {
    for (bool originalFirst : {true, false}) {
        CSprite* original = solid(6, 6, 3, true);
        original->SetOptimizeDC(TRUE);
        CSprite* dup = original->DuplicateSprite(dc());
        ASSERT_NE(dup, nullptr);
        EXPECT_TRUE(dup->m_bDuplicate);
        EXPECT_EQ(dup->GetImage(), original->GetImage());
        EXPECT_TRUE(dup->m_bMasked);
        if (originalFirst) {
            dup->LinkSprite();
            original->LinkSprite();  // head: deleted first
        } else {
            original->LinkSprite();
            dup->LinkSprite();
        }
        fill(0, 0, 40, 40, kGrey);
        ASSERT_TRUE(dup->PaintSprite(dc(), 20, 20));
        EXPECT_TRUE(all(20, 20, 6, 6, kBlue));
        CSprite::FlushSpriteChain();
        EXPECT_EQ(CSprite::GetSpriteChain(), nullptr);
    }
    // Deleting a duplicate leaves the source's picture whole.
    CSprite* original = solid(4, 4, 1);
    CSprite* dup = original->DuplicateSprite(dc());
    delete dup;
    fill(0, 0, 20, 20, kGrey);
    ASSERT_TRUE(original->PaintSprite(dc(), 2, 2));
    EXPECT_TRUE(all(2, 2, 4, 4, kRed));
    delete original;
}

TEST_F(GamelibSprites, ShortMoveIsOneCopyOfTheUnion) {
    for (bool masked : {false, true}) {
        checker(0, 0, 60, 60, kGreen, kYellow);
        auto scene = grab(0, 0, 60, 60);
        // A red square with a white hole in its middle.
        std::vector<int> px(36, 1);
        for (int y = 2; y < 4; ++y)
            for (int x = 2; x < 4; ++x) px[(size_t)y * 6 + x] = 0;
        std::unique_ptr<CSprite> s(make(6, 6, px, masked));
        ASSERT_TRUE(s->PaintSprite(dc(), 10, 10));
        uint64_t before = screen_writes();
        ASSERT_TRUE(s->PaintSprite(dc(), 12, 10));
        EXPECT_EQ(screen_writes() - before, 1u) << "masked " << masked;
        auto now = grab(0, 0, 60, 60);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                int px_ = x - 12, py = y - 10;
                bool inside = px_ >= 0 && px_ < 6 && py >= 0 && py < 6;
                bool hole = inside && px_ >= 2 && px_ < 4 && py >= 2 && py < 4;
                COLORREF want = !inside ? scene[(size_t)y * 60 + x]
                                : hole  ? (masked ? scene[(size_t)y * 60 + x] : kWhite)
                                        : kRed;
                ASSERT_EQ(now[(size_t)y * 60 + x], want) << "masked " << masked << " at " << x << "," << y;
            }
        // A far move: erased at the old place, drawn at the new one.
        ASSERT_TRUE(s->PaintSprite(dc(), 40, 40));
        EXPECT_EQ(grab(12, 10, 6, 6), [&] {
            std::vector<COLORREF> v;
            for (int y = 10; y < 16; ++y)
                for (int x = 12; x < 18; ++x) v.push_back(scene[(size_t)y * 60 + x]);
            return v;
        }());
        EXPECT_EQ(at(40, 40), kRed);
        ASSERT_TRUE(s->EraseSprite(dc()));
        EXPECT_EQ(grab(0, 0, 60, 60), scene);
    }
}

TEST_F(GamelibSprites, OverlappingSpritesRepaintInDepthOrder) {
    checker(0, 0, 80, 80, kGreen, kYellow);
    auto scene = grab(0, 0, 80, 80);
    CSprite* back = solid(10, 10, 1);   // red
    CSprite* front = solid(10, 10, 3);  // blue
    back->SetZOrder(1);
    front->SetZOrder(0);
    back->LinkSprite();
    front->LinkSprite();
    ASSERT_TRUE(back->PaintSprite(dc(), 20, 20));
    ASSERT_TRUE(front->PaintSprite(dc(), 25, 25));
    EXPECT_EQ(at(27, 27), kBlue);
    // Moving the one behind keeps it behind.
    uint64_t before = screen_writes();
    ASSERT_TRUE(back->PaintSprite(dc(), 22, 22));
    EXPECT_EQ(screen_writes() - before, 1u);
    EXPECT_EQ(at(27, 27), kBlue);
    EXPECT_EQ(at(23, 23), kRed);
    EXPECT_EQ(at(20, 20), scene[20 * 80 + 20]);  // no trail
    EXPECT_EQ(at(21, 31), scene[31 * 80 + 21]);

    // Erasing a grouped sprite repaints what it covered without drawing it.
    ASSERT_TRUE(front->EraseSprite(dc()));
    EXPECT_EQ(at(27, 27), kRed);
    EXPECT_EQ(at(33, 33), scene[33 * 80 + 33]);
    ASSERT_TRUE(back->EraseSprite(dc()));
    EXPECT_EQ(grab(0, 0, 80, 80), scene);
}

TEST_F(GamelibSprites, LevelZeroComesToTheFront) {
    checker(0, 0, 80, 80, kGreen, kYellow);
    CSprite* a = solid(10, 10, 1);  // red
    CSprite* b = solid(10, 10, 3);  // blue
    a->LinkSprite();
    b->LinkSprite();
    ASSERT_TRUE(a->PaintSprite(dc(), 20, 20));
    ASSERT_TRUE(b->PaintSprite(dc(), 25, 25));
    EXPECT_EQ(at(27, 27), kBlue);
    ASSERT_TRUE(a->PaintSprite(dc(), 21, 21));
    EXPECT_EQ(at(27, 27), kRed);
    EXPECT_EQ(at(33, 33), kBlue);
}

TEST_F(GamelibSprites, BackdropErases) {
    checker(0, 0, 640, 480, kGreen, kYellow);
    auto scene = grab(40, 40, 30, 30);
    ASSERT_TRUE(CSprite::SetBackdrop(pal(), CopyBitmapFromDC(dc(), pal(), 0, 0, 640, 480)));
    fill(0, 0, 640, 480, kGrey);  // the screen no longer shows the scene
    std::unique_ptr<CSprite> s(solid(6, 6, 1));
    EXPECT_FALSE(s->SaveBackground(dc()));
    ASSERT_TRUE(s->PaintSprite(dc(), 50, 50));
    ASSERT_TRUE(s->PaintSprite(dc(), 52, 51));  // overlapping move over the backdrop
    EXPECT_EQ(at(50, 50), scene[10 * 30 + 10]);
    EXPECT_EQ(at(53, 52), kRed);
    ASSERT_TRUE(s->EraseSprite(dc()));
    EXPECT_EQ(grab(52, 51, 6, 6), [&] {
        std::vector<COLORREF> v;
        for (int y = 11; y < 17; ++y)
            for (int x = 12; x < 18; ++x) v.push_back(scene[(size_t)y * 30 + x]);
        return v;
    }());
    ASSERT_TRUE(CSprite::RefreshBackdrop(dc(), pal()));
    EXPECT_EQ(grab(40, 40, 30, 30), scene);
}

TEST_F(GamelibSprites, CropMakesTransparentForGood) {
    checker(0, 0, 40, 40, kGreen, kYellow);
    auto scene = grab(0, 0, 40, 40);
    std::unique_ptr<CSprite> masked(solid(6, 6, 1, true));
    ASSERT_TRUE(masked->PaintSprite(dc(), 10, 10));
    ASSERT_TRUE(masked->CropImage(dc(), CRect(0, 0, 6, 6)));
    EXPECT_EQ(grab(0, 0, 40, 40), scene);
    ASSERT_TRUE(masked->PaintSprite(dc(), 20, 20));
    EXPECT_EQ(grab(0, 0, 40, 40), scene);

    std::unique_ptr<CSprite> plain(solid(6, 6, 1));
    ASSERT_TRUE(plain->PaintSprite(dc(), 2, 2));
    ASSERT_TRUE(plain->CropImage(dc(), CRect(0, 0, 2, 6)));
    ASSERT_TRUE(plain->PaintSprite(dc(), 2, 2));
    EXPECT_EQ(at(2, 2), kBlack);
    EXPECT_EQ(at(4, 2), kRed);
}

// Sprites that overlap (masked, and plain), moved one after the other: after every paint
// the screen is the scene with each sprite's opaque pixels laid over it,
// deepest first.
TEST_F(GamelibSprites, GroupStaysExact) {
    for (bool masked : {true, false}) {
        const int W = 90;
        checker(0, 0, W, W, kGreen, kYellow);
        const auto scene = grab(0, 0, W, W);
        // A 10 x 10 square of colour c with a white 4 x 4 hole.
        auto holed = [](int c) {
            std::vector<int> px(100, c);
            for (int y = 3; y < 7; ++y)
                for (int x = 3; x < 7; ++x) px[(size_t)y * 10 + x] = 0;
            return px;
        };
        struct Placed {
            CSprite* sprite;
            std::vector<int> px;
            int x = 0, y = 0;
            bool shown = false;
        };
        Placed back{make(10, 10, holed(1), masked), holed(1)};   // red, depth 1
        Placed front{make(10, 10, holed(3), masked), holed(3)};  // blue, depth 0
        back.sprite->SetZOrder(1);
        back.sprite->LinkSprite();
        front.sprite->LinkSprite();
        auto expect_composite = [&](const char* step) {
            std::vector<COLORREF> want = scene;
            for (Placed* p : {&back, &front}) {
                if (!p->shown) continue;
                for (int j = 0; j < 10; ++j)
                    for (int i = 0; i < 10; ++i) {
                        int c = p->px[(size_t)j * 10 + i];
                        if (c != 0 || !masked) want[(size_t)(p->y + j) * W + p->x + i] = kColors[(size_t)c];
                    }
            }
            auto now = grab(0, 0, W, W);
            int wrong = 0;
            for (size_t k = 0; k < now.size(); ++k) wrong += now[k] != want[k];
            EXPECT_EQ(wrong, 0) << step << (masked ? " (masked)" : " (plain)");
        };
        auto move = [&](Placed& p, int x, int y, const char* step) {
            ASSERT_TRUE(p.sprite->PaintSprite(dc(), x, y)) << step;
            p.x = x;
            p.y = y;
            p.shown = true;
            expect_composite(step);
        };
        move(back, 20, 20, "back placed");
        move(front, 25, 25, "front placed over it");
        move(front, 26, 27, "front moved by a little");
        move(back, 22, 21, "back moved behind front");
        move(back, 27, 24, "back moved further under front");
        move(front, 60, 60, "front moved away");
        move(front, 30, 22, "front back over the other");
        ASSERT_TRUE(front.sprite->EraseSprite(dc()));
        front.shown = false;
        expect_composite("front erased");
        ASSERT_TRUE(back.sprite->EraseSprite(dc()));
        back.shown = false;
        expect_composite("back erased");
        CSprite::FlushSpriteChain();
    }
}

// A sprite taken off the screen keeps no claim on the pixels it saved
// there: painted again, it saves what lies under its new place.
TEST_F(GamelibSprites, RestoredSpriteSavesAfresh) {
    checker(0, 0, 60, 60, kGreen, kYellow);
    std::unique_ptr<CSprite> s(solid(6, 6, 1));
    ASSERT_TRUE(s->PaintSprite(dc(), 10, 10));
    ASSERT_TRUE(s->RestoreBackground(dc()));
    EXPECT_FALSE(s->IsPositioned());
    ASSERT_TRUE(s->RestoreBackground(dc()));  // nothing more to put back
    fill(12, 10, 6, 6, kBlue);                // the scene changes under the next place
    ASSERT_TRUE(s->PaintSprite(dc(), 12, 10));
    EXPECT_TRUE(all(12, 10, 6, 6, kRed));
    ASSERT_TRUE(s->PaintSprite(dc(), 40, 40));
    EXPECT_TRUE(all(12, 10, 6, 6, kBlue));
}

// The dice-and-doors game's own files on the generated disc: the doors fit
// their doorways and the dice faces show their pips.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "discbmp.h"
#include "discmedia.h"
#include "vlomlayout.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "vloma";

// Fraction of a rectangle's pixels that differ between two pictures (or
// from a set of colours).
double differing(const dg::Image& a, const dg::Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
    return double(n) / double(a.pixels().size());
}

TEST(VlomData, DoorsOpenAndShutOverTheirDoorways) {
    auto bg = tkftest::DiscBmp(kGameDir, ".\\ART\\VLOMASY3.BMP");
    ASSERT_TRUE(bg.ok);
    for (int n = 0; n < 9; ++n) {
        const LayoutRect& door = vlom::kDoorRect[n];
        int w = door.right - door.left, h = door.bottom - door.top;
        auto s = tkftest::DiscBmp(kGameDir, ".\\ART\\DO" + std::to_string(n + 1) + ".BMP");
        ASSERT_TRUE(s.ok);
        dg::Image open = bg.image.crop(door.left, door.top, w, h);
        // The first cel covers the doorway, the swing opens it and the last
        // cel is the open doorway itself (a reopened door must look open).
        EXPECT_GT(differing(s.image.crop(0, 0, w, h), open), 0.8) << n + 1;
        EXPECT_EQ(s.image.crop(4 * w, 0, w, h).pixels(), open.pixels()) << n + 1;
        EXPECT_LT(differing(s.image.crop(3 * w, 0, w, h), open), 0.5) << n + 1;
    }
}

// Number of 4-connected blobs of a colour in a picture.
int blobs(const dg::Image& im, uint8_t c) {
    std::vector<char> seen(im.pixels().size(), 0);
    int n = 0;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (im.at(x, y) != c || seen[size_t(y) * im.w + x]) continue;
            ++n;
            std::vector<std::pair<int, int>> st{{x, y}};
            seen[size_t(y) * im.w + x] = 1;
            while (!st.empty()) {
                auto [px, py] = st.back();
                st.pop_back();
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int qx = px + dx[k], qy = py + dy[k];
                    if (qx < 0 || qy < 0 || qx >= im.w || qy >= im.h) continue;
                    size_t q = size_t(qy) * im.w + qx;
                    if (seen[q] || im.pixels()[q] != c) continue;
                    seen[q] = 1;
                    st.push_back({qx, qy});
                }
            }
        }
    return n;
}

TEST(VlomData, DieFacesShowTheirPips) {
    auto s = tkftest::DiscBmp(kGameDir, ".\\ART\\DIESTRP2.BMP");
    ASSERT_TRUE(s.ok);
    ASSERT_GE(s.image.w, 420);
    ASSERT_GE(s.image.h, 123);
    for (int k = 1; k <= 6; ++k) {
        dg::Image left = s.image.crop(60 * k, 0, 60, 62), right = s.image.crop(58 * k, 62, 58, 61);
        EXPECT_EQ(blobs(left, dg::C::Black), k) << "left face " << k;
        EXPECT_EQ(blobs(right, dg::C::Black), k) << "right face " << k;
        // Cut out: the corners are transparent.
        EXPECT_EQ(left.at(0, 0), dg::C::White);
        EXPECT_EQ(right.at(57, 60), dg::C::White);
    }
    // The blank faces are opaque, so painting one clears the face away.
    dg::Image blank = s.image.crop(0, 0, 60, 62);
    for (uint8_t p : blank.pixels()) ASSERT_NE(p, dg::C::White);
}

// The rolling dice as the game paints them: cel 0 at the rest place (the
// at-rest repaint wraps round to it) is the table there, so no die shows;
// the last cel, painted where a throw lands, lies wholly under the face
// picture painted over it; every cel in between keeps the die inside its
// own cel.
TEST(VlomData, RollingDiceFitWhereTheGamePaintsThem) {
    auto hall = tkftest::DiscBmp(kGameDir, ".\\ART\\VLOMASY3.BMP");
    auto faces = tkftest::DiscBmp(kGameDir, ".\\ART\\DIESTRP2.BMP");
    ASSERT_TRUE(hall.ok);
    ASSERT_TRUE(faces.ok);
    struct Case {
        const char* file;
        int cels, rest_x, rest_y, land_x, land_y;
        int face_sx, face_sy, face_w, face_h, face_x, face_y;  // face 1 in the strip, and where it is painted
    } cases[] = {
        {".\\ART\\ld.bmp", 12, 234, 344, 236, 344, 60, 0, 60, 62, 233, 342},
        {".\\ART\\rd.bmp", 11, 336, 345, 337, 346, 58, 62, 58, 61, 336, 345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto strip = tkftest::DiscBmp(kGameDir, c.file);
        ASSERT_TRUE(strip.ok);
        ASSERT_EQ(strip.image.w % c.cels, 0);
        const int w = strip.image.w / c.cels, h = strip.image.h;
        dg::Image face = faces.image.crop(c.face_sx, c.face_sy, c.face_w, c.face_h);
        for (int cel = 0; cel < c.cels; ++cel) {
            SCOPED_TRACE(cel);
            dg::Image im = strip.image.crop(cel * w, 0, w, h);
            if (cel == 0) {
                EXPECT_TRUE(im.pixels() == hall.image.crop(c.rest_x, c.rest_y, w, h).pixels());
                continue;
            }
            if (cel == c.cels - 1) {
                dg::Image under = hall.image.crop(c.land_x, c.land_y, w, h);
                int shows = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        if (im.at(x, y) == under.at(x, y)) continue;
                        int fx = c.land_x + x - c.face_x, fy = c.land_y + y - c.face_y;
                        bool covered = fx >= 0 && fy >= 0 && fx < face.w && fy < face.h && face.at(fx, fy) != dg::C::White;
                        shows += !covered;
                    }
                EXPECT_EQ(shows, 0) << "pixels of the landed die beside its face";
                continue;
            }
            int cream = 0, edge = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (im.at(x, y) != dg::C::Cream) continue;
                    ++cream;
                    edge += x == 0 || y == 0 || x == w - 1 || y == h - 1;
                }
            EXPECT_GT(cream, 300) << "a die tumbles in every cel between";
            EXPECT_EQ(edge, 0) << "the die reaches the edge of its cel";
        }
    }
}

// Every picture the game opens has the size and cels the window relies on,
// in the master palette.
TEST(VlomData, PicturesHaveTheirSizesAndCels) {
    struct Pic {
        const char* name;
        int w, h;   // 0: any size
        int cels;   // 0: a single picture
    } pics[] = {
        {".\\ART\\VLOMASY3.BMP", 640, 480, 0}, {".\\ART\\ALLDOORS.BMP", 640, 480, 0}, {".\\art\\ld.bmp", 0, 60, 12},
        {".\\art\\rd.bmp", 0, 60, 11},         {".\\art\\bottle1.bmp", 0, 0, 28},     {".\\art\\cat_open.bmp", 0, 0, 10},
        {".\\art\\cat_clsd.bmp", 0, 0, 10},    {".\\ART\\DIESTRP2.BMP", 0, 0, 0},     {".\\ART\\lspot.bmp", 60, 62, 0},
        {".\\ART\\rspot.bmp", 57, 60, 0},
    };
    for (const Pic& p : pics) {
        SCOPED_TRACE(p.name);
        auto b = tkftest::DiscBmp(kGameDir, p.name);
        ASSERT_TRUE(b.ok);
        if (p.w) {
            EXPECT_EQ(b.image.w, p.w);
        }
        if (p.h) {
            EXPECT_EQ(b.image.h, p.h);
        }
        if (p.cels) {
            EXPECT_EQ(b.image.w % p.cels, 0);
        }
        EXPECT_EQ(b.palette, dg::master_palette());
    }
    // The door strips: five cels, each the size of its doorway.
    for (int n = 0; n < 9; ++n) {
        const LayoutRect& door = vlom::kDoorRect[n];
        auto b = tkftest::DiscBmp(kGameDir, ".\\ART\\DO" + std::to_string(n + 1) + ".BMP");
        ASSERT_TRUE(b.ok) << n + 1;
        EXPECT_EQ(b.image.w, 5 * (door.right - door.left)) << n + 1;
        EXPECT_EQ(b.image.h, door.bottom - door.top) << n + 1;
    }
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(tkftest::DiscBmp(kGameDir, ".\\ART\\l" + std::to_string(k) + ".BMP").ok) << k;
        EXPECT_TRUE(tkftest::DiscBmp(kGameDir, ".\\ART\\r" + std::to_string(k) + ".BMP").ok) << k;
    }
    // The options plaque, up and down.
    const tkftest::fs::path resart = tkftest::ProgramDir().parent_path() / "resart";
    for (const char* n : {"tkfvlom\\461.bmp", "tkfvlom\\462.bmp"}) {
        auto b = tkftest::DiscBmp(resart, n);
        ASSERT_TRUE(b.ok) << n;
        EXPECT_EQ(b.image.w, 140);
        EXPECT_EQ(b.image.h, 23);
    }
}

TEST(VlomData, SoundsPlayAndTheTuneRunsPastItsLoop) {
    for (const char* n : {".\\sound\\rlvm.wav", ".\\sound\\doorclos.wav", ".\\sound\\dooropen.wav", ".\\sound\\dice2.wav",
                          ".\\sound\\sorry.wav", ".\\sound\\sosorry.wav", ".\\sound\\nope.wav", ".\\sound\\applause.wav",
                          ".\\sound\\extra.wav", ".\\sound\\ghost.wav", ".\\sound\\hat.wav", ".\\sound\\meow.wav",
                          ".\\sound\\hiccups.wav", ".\\sound\\footstep.wav", ".\\sound\\singrain.wav",
                          ".\\SOUND\\SHAKE.WAV", ".\\SOUND\\ROLL.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, n), "") << n;
    EXPECT_GT(tkftest::DiscMidiSeconds(kGameDir, ".\\sound\\janglep.mid"), 31.03);  // looped from 4 s to 31.03 s
}

TEST(VlomData, RulesTextPagesInTheScroll) {
    std::string why;
    int pages = tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, ".\\vloma.txt"), &why);
    EXPECT_GE(pages, 2) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

// The circular breakout game's own files on the generated disc: every brick
// is closed by its white outline, the paddle's cels show the arc where the
// game puts it, and the sounds, the tune and the rules text play and show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "breakout.h"
#include "discbmp.h"
#include "discmedia.h"

namespace {

const tkftest::fs::path kGameDir = tkftest::DiscDir() / "TOSKFENK" / "vrim";
// Compared directly with the pixel values that at() returns; the palette is not consulted for it.
constexpr uint8_t kWhite = 255;

std::string LevelArt(int level) { return ".\\ART\\VRIM" + std::to_string(level) + ".BMP"; }

// The pixels a fill bounded by white takes from (x, y), four ways, as the
// game's FloodFill walks.
std::vector<int> Fill(const dg::Image& im, int x, int y) {
    // The result holds offsets y * w + x in the order visited, each once. It is empty when the
    // seed itself is white. x must lie within the row, since a larger one would fold into the next
    // row.
    std::vector<int> out;
    std::vector<uint8_t> seen(size_t(im.w * im.h), 0);
    std::vector<int> stack{y * im.w + x};
    while (!stack.empty()) {
        int p = stack.back();
        stack.pop_back();
        int px = p % im.w, py = p / im.w;
        // A pixel can be pushed by several neighbours before it is popped, so duplicates are
        // dropped here. The range tests come first because seen and at() are indexed only after
        // them.
        if (px < 0 || py < 0 || px >= im.w || py >= im.h || seen[size_t(p)] || im.at(px, py) == kWhite) continue;
        seen[size_t(p)] = 1;
        out.push_back(p);
        // Without the edge tests a step would wrap round: in a 640-wide image, offset 639 plus 1
        // is the first pixel of the next row.
        if (px + 1 < im.w) stack.push_back(p + 1);
        if (px > 0) stack.push_back(p - 1);
        if (py + 1 < im.h) stack.push_back(p + im.w);
        if (py > 0) stack.push_back(p - im.w);
    }
    return out;
}

TEST(VrimData, EveryBrickFillsAloneAtEveryLevel) {
    auto six = tkftest::DiscBmp(kGameDir, LevelArt(6));
    ASSERT_TRUE(six.ok);
    for (int level = 1; level <= vrim::kRings; ++level) {
        auto art = tkftest::DiscBmp(kGameDir, LevelArt(level));
        ASSERT_TRUE(art.ok) << level;
        ASSERT_EQ(art.image.w, 640);
        ASSERT_EQ(art.image.h, 480);
        EXPECT_EQ(art.palette, six.palette) << "level " << level << " has a palette of its own";
        const dg::Image& im = art.image;
        std::vector<uint8_t> inBrick(size_t(im.w * im.h), 0);
        // The art for a level shows that many rings, so level 2 checks bricks 0 to 2 * kSectors -
        // 1.
        for (int n = 0; n < level * vrim::kSectors; ++n) {
            vrim::BrickBox b = vrim::BrickRect(n);
            int x, y;
            vrim::BrickSeed(n, x, y);
            std::vector<int> got = Fill(im, x, y);
            // More than a tenth of the box must fill: a 40 by 30 box needs at least 121 pixels. A
            // seed on white gives none and fails here.
            ASSERT_GT(got.size(), size_t(b.width * b.height / 10)) << "level " << level << " brick " << n;
            for (int p : got) {
                int px = p % im.w, py = p / im.w;
                ASSERT_TRUE(px >= b.left && px < b.left + b.width && py >= b.top && py < b.top + b.height)
                    << "level " << level << ": the fill of brick " << n << " leaks to " << px << "," << py;
            }
            // The whole box is marked, not just the filled pixels, because the white outline is
            // never in got and the scan below accepts white only where a box covers it.
            for (int yy = b.top; yy < b.top + b.height; ++yy)
                for (int xx = b.left; xx < b.left + b.width; ++xx) inBrick[size_t(yy * im.w + xx)] = 1;
        }
        // No other pure white in the ring, where a fill would stop short.
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x) {
                if (std::hypot(x - 319, y - 239) < 200 && im.at(x, y) == kWhite) {
                    ASSERT_TRUE(inBrick[size_t(y * im.w + x)]) << "level " << level << ": white at " << x << "," << y;
                }
            }
    }
}

TEST(VrimData, PaddleCelsShowTheArcWhereTheGamePutsIt) {
    const char* files[3] = {".\\ART\\PADCEL45.BMP", ".\\ART\\PADCEL60.BMP", ".\\ART\\PADCEL90.BMP"};
    for (int size = 0; size < 3; ++size) {
        auto cels = tkftest::DiscBmp(kGameDir, files[size]);
        ASSERT_TRUE(cels.ok) << files[size];
        ASSERT_EQ(cels.image.w, vrim::kPaddleCelSize * vrim::kPaddleCels);
        ASSERT_EQ(cels.image.h, vrim::kPaddleCelSize);
        for (int k = 0; k < vrim::kPaddleCels; ++k) {
            // Reads the cel where the game would draw that point: start r pixels straight above
            // the centre, turn by angle, take the screen pixel, subtract the paddle's origin, then
            // step k cels along the strip.
            auto pixel = [&](double angle, double r) {
                CVector p(0, -r, 0);
                p.Rotate(angle);
                int x = int(std::floor(vrim::Centre().x + p.x)) - vrim::kPaddleOrigin.x;
                int y = int(std::floor(vrim::Centre().y + p.y)) - vrim::kPaddleOrigin.y;
                return cels.image.at(k * vrim::kPaddleCelSize + x, y);
            };
            // The arc of cel k begins at k * kPaddleStep and spans arc, so its middle is at start
            // + arc / 2, the point furthest from both ends.
            double start = k * vrim::kPaddleStep, arc = vrim::PaddleArc(size);
            EXPECT_NE(pixel(start + arc / 2, 29.5), kWhite) << size << " cel " << k;
            // Half a turn away, at the same radius, the cel must be blank.
            EXPECT_EQ(pixel(start + arc / 2 + 3.14159, 29.5), kWhite) << size << " cel " << k;
            EXPECT_EQ(pixel(start + arc / 2, 20), kWhite) << size << " cel " << k;  // the hole stays clear
        }
    }
}

// CheckEffect gives an empty string for a good sound and otherwise the text shown on failure. The
// tune must last 0.72 s beyond the end of its loop.
TEST(VrimData, SoundsTuneAndRules) {
    for (const char* f : {".\\SOUND\\TOILET.WAV", ".\\SOUND\\SOSORRY.WAV", ".\\SOUND\\WINWAVE.WAV", ".\\SOUND\\STEPUP.WAV",
                          ".\\SOUND\\LAWYER.WAV", ".\\SOUND\\AUNTEDNA.WAV", ".\\SOUND\\BALLOON.WAV", ".\\SOUND\\FERRIS.WAV",
                          ".\\SOUND\\SICK.WAV", ".\\SOUND\\VRIM.WAV"})
        EXPECT_EQ(tkftest::CheckEffect(kGameDir, f), "") << f;
    // The loop runs to 32.28 s.
    EXPECT_GE(tkftest::DiscMidiSeconds(kGameDir, ".\\SOUND\\VRIM.MID"), 33.0);
    // Filled during the call and read only if the expectation fails, so it must outlive the call.
    std::string why;
    EXPECT_GT(tkftest::RulesTextPages(tkftest::DiscBytes(kGameDir, "vrim.txt"), &why), 0) << why;
}

}  // namespace

// The sea-battle game's data: the resources of its script (compiled into
// this test as into the library) and the background, whose grid lines must
// cross on exactly the cell points that the game snaps to and shoots at.
// (That every file of the string table is on the disc is the data tree's
// test of all modules.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle.h"
#include "shoalres.h"
#include "win16.h"

using namespace shoal;
namespace fs = std::filesystem;

namespace {

fs::path GameFolder() {
    const char* disc = std::getenv("TKF_TEST_DISC");
    return fs::path(disc ? disc : "disc") / "TOSKFENK" / "shoal";
}

// A DOS path below the game's folder, found without regard to case.
bool FindFile(const std::string& dosPath, fs::path& found) {
    fs::path at = GameFolder();
    std::string rest = dosPath;
    if (rest.rfind(".\\", 0) == 0) rest = rest.substr(2);
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('\\', start);
        std::string part = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        bool hit = false;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(at, ec)) {
            std::string name = e.path().filename().string();
            if (name.size() == part.size() && strncasecmp(name.c_str(), part.c_str(), part.size()) == 0) {
                at = e.path();
                hit = true;
                break;
            }
        }
        if (!hit) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    found = at;
    return true;
}

struct Bitmap {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // top-down indices
    uint8_t At(int x, int y) const { return px[size_t(y) * w + x]; }
};

// An 8-bit uncompressed DIB (the info header on): size and indices.
bool ReadDib(const uint8_t* p, size_t n, Bitmap& bm) {
    if (n < 40) return false;
    auto i32 = [&](size_t at) { int32_t v; std::memcpy(&v, p + at, 4); return v; };
    auto u16 = [&](size_t at) { return (unsigned)(p[at] | (p[at + 1] << 8)); };
    uint32_t header = (uint32_t)i32(0);
    bm.w = i32(4);
    int h = i32(8);
    if (u16(14) != 8 || i32(16) != 0 || bm.w <= 0 || h == 0) return false;
    bm.h = h < 0 ? -h : h;
    uint32_t colours = (uint32_t)i32(32);
    size_t bits = header + 4 * (colours ? colours : 256);
    size_t stride = (size_t(bm.w) + 3) & ~size_t(3);
    if (bits + stride * bm.h > n) return false;
    bm.px.resize(size_t(bm.w) * bm.h);
    for (int y = 0; y < bm.h; ++y) {
        int row = h < 0 ? y : bm.h - 1 - y;
        std::memcpy(&bm.px[size_t(y) * bm.w], p + bits + stride * row, size_t(bm.w));
    }
    return true;
}

bool ResourceBitmap(int id, Bitmap& bm) {
    HRSRC r = FindResource(nullptr, MAKEINTRESOURCE(id), RT_BITMAP);
    if (!r) return false;
    const auto* bits = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, r)));
    return bits && ReadDib(bits, SizeofResource(nullptr, r), bm);
}

TEST(ShoalData, ResourcePicturesHaveTheirSizes) {
    struct Case {
        int id, w, h;
    };
    std::vector<Case> cases = {
        {IDB_TOKEN, kTokenWidth, kTokenHeight},
        {IDB_HIT_MARKER, kMarkerWidth, kMarkerHeight},
        {IDB_MISS_MARKER, kMarkerWidth, kMarkerHeight},
        {IDB_HIT_STRIP, kMarkerWidth * kHitCels, kMarkerHeight},
        {IDB_MISS_STRIP, kMarkerWidth * kMissCels, kMarkerHeight},
        {IDB_TURN_SIGN, kTurnSignWidth, kTurnSignHeight},
        {IDB_OPTIONS, kOptionsButtonWidth, kOptionsButtonHeight},
    };
    for (int i = 0; i < kFishCount; ++i) {
        cases.push_back({IDB_FISH_LYING + i, FishPictureSize(i, false).x, FishPictureSize(i, false).y});
        cases.push_back({IDB_FISH_TURNED + i, FishPictureSize(i, true).x, FishPictureSize(i, true).y});
        cases.push_back({IDB_COMPUTER_FISH + i, kSunkFishSize[i].x, kSunkFishSize[i].y});
    }
    for (const Case& c : cases) {
        Bitmap bm;
        ASSERT_TRUE(ResourceBitmap(c.id, bm)) << "bitmap " << c.id;
        EXPECT_EQ(bm.w, c.w) << "bitmap " << c.id;
        EXPECT_EQ(bm.h, c.h) << "bitmap " << c.id;
    }
    EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDD_SHOALOPTIONS), RT_DIALOG), nullptr);
}

TEST(ShoalData, GridLinesCrossOnTheCellPoints) {
    fs::path file;
    ASSERT_TRUE(FindFile(".\\ART\\SHOAL.BMP", file));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 14u);
    Bitmap bm;
    ASSERT_TRUE(ReadDib(bytes.data() + 14, bytes.size() - 14, bm));
    ASSERT_EQ(bm.w, kWindowWidth);
    ASSERT_EQ(bm.h, kWindowHeight);
    const uint8_t lineColour = bm.At(kPlayerCell[0][0].x, kPlayerCell[0][0].y);
    for (const auto* grid : {&kPlayerCell, &kComputerCell})
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c) {
                const LayoutPoint p = (*grid)[r][c];
                // The corner, the lines leaving it to the right and down,
                // and the cell's inside just beyond.
                EXPECT_EQ(bm.At(p.x, p.y), lineColour) << p.x << "," << p.y;
                EXPECT_EQ(bm.At(p.x + 1, p.y), lineColour) << p.x << "," << p.y;
                EXPECT_EQ(bm.At(p.x, p.y + 1), lineColour) << p.x << "," << p.y;
                EXPECT_NE(bm.At(p.x + 1, p.y + 1), lineColour) << p.x << "," << p.y;
            }
}

}  // namespace

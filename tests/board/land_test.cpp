// The land's own description (META.GTL of the data disc) and its art: what
// the board game, the path search, the rides and the saved games rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

#include "board/gtldata.h"
#include "board/gtlpath.h"
#include "board/sectors.h"
#include "records/boardtables.h"

namespace fs = std::filesystem;

namespace {

// The disc folder comes from TKF_TEST_DISC; when that is not set, "disc" is taken relative to the
// directory the tests run in.
fs::path meta_dir() {
    const char* disc = std::getenv("TKF_TEST_DISC");
    return fs::path(disc ? disc : "disc") / "TOSKFENK" / "META";
}

// Binary mode keeps the bytes as they are on the disc, which the BMP offsets and the comparison
// with the fuzzer's seed need. A file that cannot be opened yields an empty string, so callers
// notice it only by the content.
std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The compiled map together with its source text and every message the compiler reported, so that
// a test can check each against the others.
struct Land {
    std::unique_ptr<CGtlData> data = std::make_unique<CGtlData>();
    std::vector<std::string> boxes;
    std::string text;
};

// Built at the first call and then shared by all tests of this program; it is never freed. A test
// must therefore leave it unchanged, or the tests after it see another land.
const Land& land() {
    static Land* l = [] {
        auto* r = new Land;
        r->text = read_file(meta_dir() / "META.GTL");
        // Set before CompileText so that its reports are caught too. The lambda keeps the pointer
        // r, which stays valid because the Land is never deleted.
        r->data->m_fnReport = [r](const char* t, const char* c) { r->boxes.push_back(std::string(c) + " " + t); };
        r->data->CompileText(r->text.data(), r->text.size());
        r->data->LayoutMap();
        r->data->SetUpNodes();
        return r;
    }();
    return *l;
}

// The tests cast this const away to call FindLocationNode and FindBitmapLabel; those calls work on
// the shared land, not on a copy.
const CGtlData& map() { return *land().data; }

// Matches the exact spelling, case included, and returns the first such node or -1. The rides'
// labels are checked with it, so "boat1" would not pass for "Boat1".
int node_of(const char* label) {
    const CGtlData& d = map();
    for (int i = 0; i < d.m_nNodes; ++i)
        if (std::strcmp(d.m_pNodes[i].szLabel, label) == 0) return i;
    return -1;
}

// The BMP header: size, and the palette.
struct Bmp {
    // Stays false, with sizes 0 and no palette, when the file is absent, too short or does not
    // begin with "BM".
    bool ok = false;
    int w = 0, h = 0, bits = 0;
    std::string palette;
};
// Expects the 54 header bytes to be followed directly by a palette of 256 entries of 4 bytes, so
// anything under 54 + 1024 = 1078 bytes is refused. The palette is cut out whatever the bit depth;
// the caller has to check bits.
Bmp read_bmp(const fs::path& p) {
    std::string d = read_file(p);
    Bmp b;
    if (d.size() < 54 + 1024 || d.compare(0, 2, "BM") != 0) return b;
    // Little-endian. Each byte goes through uint8_t because a signed char would spread its sign
    // over the higher bytes: 80 02 00 00 (hex) must give 128 + 512 = 640.
    auto i32 = [&](size_t o) { return int32_t(uint8_t(d[o]) | uint8_t(d[o + 1]) << 8 | uint8_t(d[o + 2]) << 16 | uint8_t(d[o + 3]) << 24); };
    b.w = i32(18);
    // A BMP stored top row first has a negative height.
    b.h = std::abs(i32(22));
    b.bits = uint8_t(d[28]) | uint8_t(d[29]) << 8;
    b.palette = d.substr(54, 1024);
    b.ok = true;
    return b;
}

// The art folder's files by their exact names (one spelling each).
const std::set<std::string>& art_files() {
    // The set compares names with their case, so a wrong spelling is caught even where the file
    // system itself would open the file.
    static std::set<std::string> s = [] {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(meta_dir() / "ART")) r.insert(e.path().filename().string());
        return r;
    }();
    return s;
}

TEST(Land, CompilesWithoutABoxToTheMapSize) {
    EXPECT_EQ(land().boxes, std::vector<std::string>{});
    EXPECT_EQ(map().m_nMapWidth, 1925);
    EXPECT_EQ(map().m_nMapHeight, 1415);
    EXPECT_STREQ(map().m_szMapDir, ".\\ART\\");
    // rfind searches back from the first BITMAP, find forward from the start. They agree when a
    // single DIRECTORY stands before that BITMAP; if the first one came later, rfind would give
    // npos and find a position.
    EXPECT_EQ(land().text.rfind("DIRECTORY", land().text.find("BITMAP")), land().text.find("DIRECTORY"))
        << "DIRECTORY comes before the first BITMAP";
}

// The fuzzer starts from the land's own description.
TEST(Land, TheFuzzerSeedIsTheLandsDescription) {
    const char* src = std::getenv("TKF_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both whole texts.
    EXPECT_TRUE(read_file(fs::path(src) / "tests/fuzz/corpus/board_gtl/META.GTL") == land().text)
        << "copy the generated META.GTL to tests/fuzz/corpus/board_gtl/";
}

TEST(Land, LocationsOnceEachButSiloAndWindmill) {
    const CGtlData& d = map();
    // The reachability test below starts its walk at index 0 and relies on this.
    EXPECT_STREQ(d.m_pNodes[0].szLabel, "Castle");
    for (const LocationEntry* p = LocationTable; p->nCode; ++p) {
        int n = 0;
        // Counted without regard to case because locations are bound that way: "Castle" and
        // "castle" would both become location 310, and the place would exist twice.
        for (int i = 0; i < d.m_nNodes; ++i) n += strcasecmp(d.m_pNodes[i].szLabel, p->pszShortName) == 0;
        bool absent = p->nCode == 330 || p->nCode == 336;
        EXPECT_EQ(n, absent ? 0 : 1) << p->pszShortName;
        if (!absent) {
            const CGtlNode* node = const_cast<CGtlData&>(d).FindLocationNode(p->nCode);
            ASSERT_NE(node, nullptr) << p->pszShortName;
            EXPECT_NE(node->nSector, 0) << p->pszShortName;
            EXPECT_GT(node->nLinks, 0) << p->pszShortName;
        }
    }
    // The six goal candidates.
    for (int code : {307, 318, 322, 327, 335, 337}) EXPECT_NE(const_cast<CGtlData&>(d).FindLocationNode(code), nullptr) << code;
    for (int i = 0; i < d.m_nNodes; ++i) EXPECT_EQ(d.m_pNodes[i].bFlags & NDF_MENU, 0) << d.m_pNodes[i].szLabel;
}

// Labels below 10 carry a leading zero and are written out, since std::to_string(1) would make
// "st1"; the loops only build two-digit numbers. Way-points without links are passed over by the
// link and reachability tests, so this is where they are checked.
TEST(Land, RouteLabelsOfTheRides) {
    // Way-points: positions, no links.
    std::vector<std::string> waypoints = {"st01", "st02", "st03", "st04", "st10", "st11", "st13", "st14", "st15"};
    for (int k = 17; k <= 21; ++k) waypoints.push_back("st" + std::to_string(k));
    for (int k = 30; k <= 40; ++k) waypoints.push_back("st" + std::to_string(k));
    for (const auto& w : waypoints) {
        int n = node_of(w.c_str());
        ASSERT_GE(n, 0) << w;
        EXPECT_EQ(map().m_pNodes[n].nLinks, 0) << w;
    }
    // Stops the rides start from or end on: linked.
    std::vector<std::string> stops = {"st22", "Boat1", "Boat2", "Boat3", "Sky1", "Sky2", "Secret1", "Secret2", "Aerie", "Oasis"};
    for (int k = 1; k <= 5; ++k) stops.push_back("AerieBT" + std::to_string(k));
    for (int k = 1; k <= 8; ++k) stops.push_back("OasisBT" + std::to_string(k));
    for (const auto& s : stops) {
        int n = node_of(s.c_str());
        ASSERT_GE(n, 0) << s;
        EXPECT_GT(map().m_pNodes[n].nLinks, 0) << s;
        // Weight 0 marks a node that is only passed through, where no ride could set a hero down
        // to stop.
        EXPECT_GE(map().m_pNodes[n].bWeight, 1) << s;
    }
}

// The position limits follow from the layout, which leaves 5 pixels beyond the outermost node:
// 1925 - 5 = 1920 and 1415 - 5 = 1410.
TEST(Land, NodesWeightsAndLinks) {
    const CGtlData& d = map();
    int barriers = 0, passthru = 0;
    std::map<int, int> plain_stops;  // sector -> plain stop nodes
    for (int i = 0; i < d.m_nNodes; ++i) {
        const CGtlNode& n = d.m_pNodes[i];
        EXPECT_TRUE(n.nX >= 5 && n.nX <= 1920 && n.nY >= 5 && n.nY <= 1410) << n.szLabel;
        EXPECT_LE(n.nLinks, 6);
        if (n.nLinks == 0) continue;
        // Three kinds of linked node: 99 and up is a barrier, 0 is passed through without counting
        // as a stop, and 1 to 3 is an ordinary stop.
        if (n.bWeight >= 99) ++barriers;
        else if (n.bWeight == 0) ++passthru;
        else EXPECT_LE(n.bWeight, 3) << n.szLabel;
        EXPECT_TRUE(n.nSector >= 360 && n.nSector <= 380) << n.szLabel;
        if (n.nLocation == 0 && n.bWeight >= 1 && n.bWeight < 99 && (n.bFlags & NDF_BOARD)) {
            ++plain_stops[n.nSector];
            // The negated sector is a second key in the same map, for stops of weight 1: such a
            // stop in sector 365 raises both [365] and [-365].
            if (n.bWeight == 1) ++plain_stops[-n.nSector];
        }
        for (int k = 0; k < n.nLinks; ++k) {  // links both ways
            const CGtlNode& m = d.m_pNodes[n.anLinks[k]];
            EXPECT_TRUE(std::count(m.anLinks, m.anLinks + m.nLinks, i)) << n.szLabel << " " << m.szLabel;
        }
    }
    EXPECT_EQ(barriers, 1);
    EXPECT_GT(passthru, 0);
    // operator[] gives 0 for a sector that was never counted, so an empty sector fails here
    // instead of being passed over.
    for (int s = 360; s <= 380; ++s) {
        EXPECT_GT(plain_stops[s], 0) << "sector " << s;
        EXPECT_GT(plain_stops[-s], 0) << "a stop of weight 1 in sector " << s;
    }
}

TEST(Land, EveryStopIsReachableFromTheCastle) {
    const CGtlData& d = map();
    std::vector<bool> seen(size_t(d.m_nNodes));
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        int f = todo.back();
        todo.pop_back();
        // The barrier itself counts as reached, but its links are not followed, so a stop that
        // lies only behind it fails the test.
        if (d.m_pNodes[f].bWeight >= 99) continue;  // never walked through
        for (int k = 0; k < d.m_pNodes[f].nLinks; ++k) {
            int m = d.m_pNodes[f].anLinks[k];
            // Marked when pushed, not when popped, so a node enters the list once and loops in the
            // roads come to an end.
            if (!seen[size_t(m)]) seen[size_t(m)] = true, todo.push_back(m);
        }
    }
    for (int i = 0; i < d.m_nNodes; ++i) {
        if (d.m_pNodes[i].nLinks > 0) {
            EXPECT_TRUE(seen[size_t(i)]) << d.m_pNodes[i].szLabel;
        }
    }
}

TEST(Land, BitmapsHeroesStripAndNumbers) {
    const CGtlData& d = map();
    ASSERT_GE(d.m_nBitmaps, 2);
    // The heroes first: the letter at index 6 of the art path, the
    // direction at index 7.
    for (int h = 0; h < 2; ++h) {
        const CGtlBitmap& b = d.m_pBitmaps[h];
        EXPECT_STREQ(b.szLabel, h ? "Fenk" : "Tosk");
        EXPECT_EQ(b.wFlags & (BMF_SPRITE | BMF_MASKED), BMF_SPRITE | BMF_MASKED);
        EXPECT_FALSE(b.wFlags & BMF_POSITION);
        EXPECT_EQ(b.pBlock->nLayer, LAYER_FOREGROUND);
        EXPECT_GT(b.pBlock->nCels, 1);
        // ".\ART\" is six characters long, so indexes 6 and 7 of the path are the first two
        // characters of the file name. Another directory length would shift both.
        std::string path = std::string(d.m_szMapDir) + b.szFileName;
        ASSERT_GE(path.size(), 8u);
        EXPECT_EQ(path[6], h ? 'F' : 'T');
        EXPECT_TRUE(path[7] >= '0' && path[7] <= '7');
        Bmp first;
        for (int dir = 0; dir < 8; ++dir) {
            std::string file = path.substr(6);
            // Only the digit changes; hero, kind and extension stay, so each direction needs its
            // own file of the same size.
            file[1] = char('0' + dir);
            Bmp a = read_bmp(meta_dir() / "ART" / file);
            ASSERT_TRUE(a.ok) << file;
            // The cels lie side by side in one picture: 4 cels of 28 pixels would need a width of
            // 112.
            EXPECT_EQ(a.w, b.pBlock->nWidth * b.pBlock->nCels) << file;
            EXPECT_EQ(a.h, b.pBlock->nHeight) << file;
        }
    }
    Bmp palette = read_bmp(meta_dir() / "ART" / d.m_pBitmaps[0].szFileName);
    int badges = 0;
    for (int i = 0; i < d.m_nBitmaps; ++i) {
        const CGtlBitmap& b = d.m_pBitmaps[i];
        const char* l = b.szLabel;
        EXPECT_GT(b.pBlock->nWidth, 0) << i;
        EXPECT_GT(b.pBlock->nHeight, 0) << i;
        // Only the number images sort between "f00" and "f24".
        bool number = strcasecmp(l, "f00") >= 0 && strcasecmp(l, "f24") <= 0;
        // The range is one of text, not of numbers: "f1" sorts between "f00" and "f24" and would
        // be taken for a number image, so it fails here by its length. "fenkb1" sorts after "f24",
        // because 'e' comes after '2'.
        EXPECT_EQ(number, std::strlen(l) == 3 && l[0] == 'f' && std::atoi(l + 1) <= 24) << l;
        if (!strcasecmp(l, "toskb1") || !strcasecmp(l, "fenkb1")) ++badges;
        // Pictures that do not move with the map must fit into the 24 rows that the layout keeps
        // as its top margin.
        if (!(b.wFlags & BMF_ONMAP)) {  // the top strip
            EXPECT_GE(b.pBlock->nY, 0) << l;
            EXPECT_LE(b.pBlock->nY + b.pBlock->nHeight, 24) << l;
        }
        if ((b.wFlags & BMF_SPRITE) && i >= 2) {  // scenery
            EXPECT_TRUE(b.pBlock->bAnimFlags & QJA_ANIMATED) << i;
            EXPECT_TRUE(b.wFlags & BMF_POSITION) << i;
            EXPECT_GE(b.pBlock->nRepeats, 1) << i;
            EXPECT_TRUE(b.wFlags & BMF_MASKED) << i;
        }
        // The file exists with this exact spelling, in the master palette.
        EXPECT_TRUE(art_files().count(b.szFileName)) << b.szFileName;
        Bmp a = read_bmp(meta_dir() / "ART" / b.szFileName);
        EXPECT_EQ(a.bits, 8) << b.szFileName;
        EXPECT_EQ(a.palette, palette.palette) << b.szFileName;
    }
    EXPECT_EQ(badges, 2);
    for (int k = 0; k < 25; ++k) {
        char l[4];
        std::snprintf(l, sizeof l, "f%02d", k);
        // Indexes 0 and 1 belong to the heroes, so a number image must come after them.
        int i = const_cast<CGtlData&>(d).FindBitmapLabel(l);
        ASSERT_GE(i, 2) << l;
        EXPECT_FALSE(d.m_pBitmaps[i].wFlags & BMF_MASKED) << l;  // opaque
    }
    for (const char* l : {"Minib1", "Minib2", "Invb1", "Invb2", "Scrob1", "Scrob2", "toskb1", "fenkb1"})
        EXPECT_GE(const_cast<CGtlData&>(d).FindBitmapLabel(l), 2) << l;
}

// The rides put ".\ART\?0BOAT.BMP" and the like into a hero's sprite, his
// letter at index 6, and turn it by the digit at index 7.
TEST(Land, RidePicturesForBothHeroesInEveryDirection) {
    for (const char* kind : {"BOAT", "SKY", "CAR", "WALK"})
        for (char hero : {'T', 'F'})
            for (char dir = '0'; dir <= '7'; ++dir) {
                std::string f = std::string(1, hero) + dir + kind + ".BMP";
                EXPECT_TRUE(art_files().count(f)) << f;
                // An unreadable picture has height 0 and fails here too.
                EXPECT_EQ(read_bmp(meta_dir() / "ART" / f).h, 40) << f;
            }
    EXPECT_TRUE(art_files().count("TSTAR.BMP"));
    EXPECT_TRUE(art_files().count("FSTAR.BMP"));
}

TEST(Land, MiniMapAndFigures) {
    Bmp mini = read_bmp(meta_dir() / "ART" / "minimap.bmp");
    ASSERT_TRUE(mini.ok);
    EXPECT_EQ(mini.w, 640);
    EXPECT_EQ(mini.h, 480);
    for (const char* f : {"tosk.bmp", "fenk.bmp"}) {
        Bmp b = read_bmp(meta_dir() / "ART" / f);
        ASSERT_TRUE(b.ok) << f;
        EXPECT_EQ(b.w, 18);
        EXPECT_EQ(b.h, 28);
    }
}

// Saved games keep node indexes: the order of the nodes never changes.
// A new node goes at the end of the description.
TEST(Land, NodeOrderIsFrozen) {
    const std::string pinned =
#include "land_nodes.inc"
        ;
    // The pinned list is split at white space, so a node's label must not contain any.
    std::istringstream in(pinned);
    std::vector<std::string> want{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    const CGtlData& d = map();
    // Must hold before the loop, which indexes want by node. A node added at the end of the
    // description needs its label at the end of land_nodes.inc as well.
    ASSERT_EQ(d.m_nNodes, int(want.size()));
    for (int i = 0; i < d.m_nNodes; ++i) EXPECT_EQ(d.m_pNodes[i].szLabel, want[size_t(i)]) << "node " << i;
}

}  // namespace

namespace {

// Every ride of the land runs on nodes that exist: each leg's two ends and
// the fixed destination; the mine car drops at every AerieBT node and the
// oasis at every OasisBT node, over enough draws.
TEST(Land, EveryRideRunsOnTheLandsNodes) {
    const CGtlData& d = map();
    for (int kind = RIDE_FIRST; kind <= RIDE_LAST; ++kind) {
        const CTransportRoute* r = FindTransportRoute(kind);
        ASSERT_NE(r, nullptr) << kind;
        // The list of way-points ends at a null entry, or at RIDE_MAX_WAYPOINTS when it is full.
        for (int i = 0; i < RIDE_MAX_WAYPOINTS && r->apszWays[i]; ++i)
            EXPECT_GE(FindNodeByLabel(d, r->apszWays[i]), 0) << kind << " " << r->apszWays[i];
        std::set<std::string> ends;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            // Fixed seeds make the draws repeatable with the same C library.
            srand(seed);
            // Reset for each draw, so that a TRUE from an earlier one cannot pass for this one's
            // answer.
            BOOL random = FALSE;
            int n = RideDestination(d, *r, &random);
            ASSERT_GE(n, 0) << kind;
            EXPECT_EQ(random != 0, r->pszDestination == nullptr) << kind;
            ends.insert(d.m_pNodes[n].szLabel);
        }
        // 416 has the five AerieBT nodes to draw from and 417 the eight OasisBT nodes; any other
        // ride must end on the same node for all 200 seeds.
        const size_t expected = kind == 416 ? 5 : kind == 417 ? 8 : 1;
        EXPECT_EQ(ends.size(), expected) << kind;
        if (kind == 416) {
            // The first and last label are named because a draw whose range is one short would
            // miss one of them.
            EXPECT_EQ(ends.count("AerieBT1") + ends.count("AerieBT5"), 2u);
        }
        if (kind == 417) {
            EXPECT_EQ(ends.count("OasisBT1") + ends.count("OasisBT8"), 2u);
        }
    }
    EXPECT_EQ(FindTransportRoute(409), nullptr);
    EXPECT_EQ(FindTransportRoute(420), nullptr);
}

}  // namespace

// The zoom map end to end: the test front end game_host loads "tkfzm.dll"
// from a data tree's META directory, the script hovers, clicks and strikes
// keys, and the tests read the codes handed back (from the trace) and the
// screen (shots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win16/gdi.h"

#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"
#include "zoomlayout.h"

namespace fs = std::filesystem;

namespace {

// The map's places as a player sees them: a point inside each hot spot, the
// caption it shows and the code a click hands back.
struct Spot {
    int left, top, right, bottom;
    int code;
    const char* caption;
    int x() const { return (left + right) / 2; }
    int y() const { return (top + bottom) / 2; }
};

// The map's twenty places, from its layout (the last row there is empty).
const std::vector<Spot> kSpots = [] {
    std::vector<Spot> spots;
    for (int i = 0; i < zoommap::kSpots - 1; ++i) {
        const zoommap::Spot& s = zoommap::kSpot[i];
        spots.push_back({s.rect.left, s.rect.top, s.rect.right, s.rect.bottom, s.nCode, s.pszCaption});
    }
    return spots;
}();
constexpr int kMainMenuRow = 19;
const Spot& kFletchmoor = kSpots[0];

constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr int kStripTop = zoommap::kCaptionStrip.top, kStripBottom = zoommap::kCaptionStrip.bottom;

struct MapRun {
    int status = -1;
    tkftest::Trace events;
    std::string trace;  // the whole trace, for messages
    // The codes the map handed back, one per showing, in order.
    std::vector<int> results() const {
        std::vector<int> r;
        for (const tkftest::Event* e : events.Results()) r.push_back(e->Int("result"));
        return r;
    }
};

class ZoomMap : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();

    // A data tree as an install lays it out: the map picture under META\ART
    // and the library in META itself, so "tkfzm.dll" is found in the
    // current directory as the launcher finds it. game_host shows the map
    // `showings` times, loading the library anew each time.
    MapRun run(const std::string& name, int flag, int showings, const std::string& script, bool withPicture = true) {
        fs::path dir = base / name;
        tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META/ART"});
        disc.Link(tkftest::ProgramDir() / "tkfzm.so", "TOSKFENK/META/tkfzm.so");
        if (!withPicture) disc.Remove("TOSKFENK/META/ART/ZOOMMAP.BMP");
        tkftest::Run run;
        run.program = tkftest::TestBinDir() / "game_host";
        run.args = {"lib=tkfzm.dll", "entry=RunZoomMap", "kind=zoommap", "flag=" + std::to_string(flag),
                    "showings=" + std::to_string(showings), "dir=D:\\TOSKFENK\\META"};
        run.script = script;
        run.safetyStop = 5;
        run.drives = {{'C', dir}, {'D', dir / "disc"}};
        tkftest::RunResult res = tkftest::RunHeadless(dir, run);
        MapRun r;
        r.status = res.status;
        r.events = res.trace;
        r.trace = res.trace.Text();
        return r;
    }

    fs::path at(const std::string& name, const std::string& file) { return base / name / file; }
};

using Png = tkftest::Image;
Png read_png(const fs::path& path) { return tkftest::ReadPng(path); }

// Where a caption's letters and their shadow lie in the caption strip: the
// text in bold 16-pixel "MS Sans Serif", centred in the strip (halves
// rounded down), its shadow 2 pixels right and down. One byte per strip
// pixel: 1 on a letter, 2 on the shadow, 0 elsewhere.
std::vector<uint8_t> caption_mask(const char* text) {
    const int w = 640, h = kStripBottom - kStripTop;
    AddFontResource("msserif.fon");
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ oldBm = SelectObject(dc, bm);
    DeleteDC(screen);
    PatBlt(dc, 0, 0, w, h, BLACKNESS);
    HFONT font = CreateFont(16, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY, 0x10,
                            "MS Sans Serif");
    HGDIOBJ oldFont = SelectObject(dc, font);
    int len = (int)strlen(text);
    DWORD ext = GetTextExtent(dc, text, len);
    auto floor_half = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    int x = floor_half(w - LOWORD(ext)), y = floor_half(h - HIWORD(ext));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    TextOut(dc, x + 2, y + 2, text, len);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, x, y, text, len);
    std::vector<uint8_t> mask(size_t(w) * h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            COLORREF c = GetPixel(dc, px, py);
            mask[size_t(py) * w + px] = c == RGB(255, 255, 255) ? 1 : c == RGB(255, 0, 0) ? 2 : 0;
        }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBm);
    DeleteObject(bm);
    DeleteDC(dc);
    return mask;
}

// Pixels of the strip that differ from the caption written over the
// picture's own strip (`plain`): cyan letters, a black shadow, the picture
// elsewhere. The first of them is reported.
int caption_mismatches(const Png& png, const Png& plain, const std::vector<uint8_t>& mask) {
    int bad = 0;
    for (int y = kStripTop; y < kStripBottom; ++y)
        for (int x = 0; x < 640; ++x) {
            uint8_t m = mask[size_t(y - kStripTop) * 640 + x];
            uint32_t want = m == 1 ? kCyan : m == 2 ? kBlack : plain.At(x, y);
            if (png.At(x, y) != want && bad++ == 0)
                ADD_FAILURE() << "first difference at " << x << "," << y << ": 0x" << std::hex << png.At(x, y)
                              << " instead of 0x" << want;
        }
    return bad;
}

// Pixels of the strip that differ from the picture's own.
int strip_changes(const Png& png, const Png& plain) {
    int n = 0;
    for (int y = kStripTop; y < kStripBottom; ++y)
        for (int x = 0; x < 640; ++x) n += png.At(x, y) != plain.At(x, y);
    return n;
}

// The hover frame: cyan on the spot grown by 5, its black shadow down and
// right of it on the spot moved out by 3 up-left and 7 down-right.
bool framed(const Png& png, const Spot& s) {
    return png.At(s.left - 5, s.top - 5) == kCyan && png.At(s.right + 4, s.bottom + 4) == kCyan &&
           png.At(s.x(), s.top - 5) == kCyan && png.At(s.left - 5, s.y()) == kCyan &&
           png.At(s.right + 6, s.bottom + 6) == kBlack && png.At(s.x(), s.bottom + 6) == kBlack;
}

std::string click(const Spot& s) { return "click " + std::to_string(s.x()) + " " + std::to_string(s.y()) + "\n"; }
std::string move(const Spot& s) { return "move " + std::to_string(s.x()) + " " + std::to_string(s.y()) + "\n"; }

}  // namespace

TEST_F(ZoomMap, HoverFramesEachSpotAndWritesItsCaption) {
    std::string script = "wait 100\nshot start.png\n";
    for (size_t i = 0; i < std::size(kSpots); ++i) script += move(kSpots[i]) + "shot row" + std::to_string(i) + ".png\n";
    // A second move inside the same spot draws nothing new; then off every
    // spot, and Escape closes the map.
    script += "move 420 210\nmove 10 470\nshot none.png\nkey Escape\n";
    MapRun r = run("hover", 1, 1, script);
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_TRUE(r.events.Contains("window.create", {{"title", "Varnex Games - ZOOM MAP"}, {"rect", "0,0,640,480"}}))
        << r.trace;
    EXPECT_EQ(r.results(), std::vector<int>{-1});

    Png start = read_png(at("hover", "start.png"));
    ASSERT_EQ(start.width, 640);
        for (size_t i = 0; i < std::size(kSpots); ++i) {
        SCOPED_TRACE(kSpots[i].caption);
        Png png = read_png(at("hover", "row" + std::to_string(i) + ".png"));
        ASSERT_EQ(png.width, 640);
        EXPECT_TRUE(framed(png, kSpots[i]));
        EXPECT_EQ(caption_mismatches(png, start, caption_mask(kSpots[i].caption)), 0);
        // Moving straight from the previous spot repainted its place.
        if (i > 0) {
            const Spot& prev = kSpots[i - 1];
            EXPECT_EQ(png.At(prev.left - 5, prev.top - 5), start.At(prev.left - 5, prev.top - 5));
            EXPECT_EQ(png.At(prev.right + 6, prev.bottom + 6), start.At(prev.right + 6, prev.bottom + 6));
        }
    }
    // Off every spot: the last frame and the caption are gone and the
    // picture's own pixels are back.
    Png none = read_png(at("hover", "none.png"));
    EXPECT_EQ(strip_changes(none, start), 0);
    const Spot& last = kSpots[kMainMenuRow];
    EXPECT_EQ(none.At(last.left - 5, last.top - 5), start.At(last.left - 5, last.top - 5));
    EXPECT_EQ(none.At(last.right + 6, last.bottom + 6), start.At(last.right + 6, last.bottom + 6));
}

// One showing per row: each click closes the map with that row's code, and
// the front end frees the library and loads it again for the next click.
TEST_F(ZoomMap, ClickOnEachSpotHandsBackItsCode) {
    std::string script = "wait 100\n";
    std::vector<int> expected;
    for (const Spot& s : kSpots) {
        script += click(s);
        expected.push_back(s.code);
    }
    MapRun r = run("click", 1, (int)std::size(kSpots), script);
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.results(), expected);
    // The parent learns each code as a sign-extended lParam.
    EXPECT_EQ(r.events.Count("parentnotify"), expected.size());
    EXPECT_EQ(r.events.Count("parentnotify", {{"result", "111"}}), 1u);
    EXPECT_EQ(r.events.Count("parentnotify", {{"result", "-1"}}), 1u);
}

// Clicks off the spots, on the left button's release and on other keys do
// nothing; the map stays until a spot is clicked.
TEST_F(ZoomMap, OtherInputLeavesTheMapOpen) {
    MapRun r = run("other", 1, 1, "wait 100\nclick 10 10\nrclick " + std::to_string(kFletchmoor.x()) + " " +
                                   std::to_string(kFletchmoor.y()) + "\nkey Enter\nkey A\n" + click(kSpots[2]));
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.results(), std::vector<int>{113});
}

TEST_F(ZoomMap, EscapeAndSystemCloseLeadToTheMainMenu) {
    MapRun esc = run("esc", 1, 1, "wait 100\nmove 40 250\nkey Escape\n");
    ASSERT_EQ(esc.status, 0) << esc.trace;
    EXPECT_EQ(esc.results(), std::vector<int>{-1});
    MapRun sys = run("altf4", 1, 1, "wait 100\nkey Alt+F4\n");
    ASSERT_EQ(sys.status, 0) << sys.trace;
    EXPECT_EQ(sys.results(), std::vector<int>{-1});
}

// While a challenge runs (flag 0) the way back is not offered: Escape, the
// Main Menu hot spot and the button's place do nothing, and the main-menu
// spot shows no frame and no caption. A game's spot still works.
TEST_F(ZoomMap, ChallengeOffersNoWayBack) {
    const Spot& mm = kSpots[kMainMenuRow];
    MapRun r = run("challenge", 0, 1,
                "wait 100\nshot start.png\n" + move(kFletchmoor) + move(mm) + "shot mm.png\nkey Escape\n" + click(mm) +
                    "click 320 460\nshot after.png\n" + click(kFletchmoor));
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.results(), std::vector<int>{111});
    Png start = read_png(at("challenge", "start.png"));
    Png png = read_png(at("challenge", "mm.png"));
    ASSERT_EQ(png.width, 640);
    EXPECT_EQ(png.At(mm.left - 5, mm.top - 5), start.At(mm.left - 5, mm.top - 5));
    EXPECT_EQ(png.At(mm.right + 6, mm.bottom + 6), start.At(mm.right + 6, mm.bottom + 6));
    // The old highlight stays: the main-menu spot counts as no spot at all.
    EXPECT_TRUE(framed(png, kFletchmoor));
    EXPECT_EQ(caption_mismatches(png, start, caption_mask(kFletchmoor.caption)), 0);
    // No button: its place shows the picture.
    Png after = read_png(at("challenge", "after.png"));
    for (int x : {272, 320, 366}) EXPECT_EQ(after.At(x, 460), start.At(x, 460)) << x;
}

TEST_F(ZoomMap, MainMenuButtonLeadsToTheMainMenu) {
    MapRun r = run("button", 1, 1, "wait 100\nshot start.png\nclick 320 460\n");
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.results(), std::vector<int>{-1});
    // The button is drawn in its face colour over the map's bottom row.
    Png start = read_png(at("button", "start.png"));
    ASSERT_EQ(start.width, 640);
    EXPECT_NE(start.At(320, 452), kBlack);
}

// Each showing is a new load of the library with fresh module data: the
// hover spot starts at none (so a move inside the spot the first showing
// left highlighted frames it again) and the result code at -1 (a system
// close does not repeat the last game's code).
TEST_F(ZoomMap, ReloadStartsWithFreshModuleData) {
    MapRun r = run("reload", 1, 2,
                   "wait 100\n" + move(kFletchmoor) + click(kFletchmoor) + "wait 100\nshot start.png\nmove " +
                       std::to_string(kFletchmoor.x() + 3) + " " + std::to_string(kFletchmoor.y()) +
                       "\nshot second.png\nkey Alt+F4\n");
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.results(), (std::vector<int>{111, -1}));
    Png start = read_png(at("reload", "start.png"));
    Png png = read_png(at("reload", "second.png"));
    ASSERT_EQ(png.width, 640);
    EXPECT_TRUE(framed(png, kFletchmoor));
    EXPECT_EQ(caption_mismatches(png, start, caption_mask(kFletchmoor.caption)), 0);
    // Loaded, freed, loaded again, freed again.
    auto at = r.events.Sequence({{"module.load", {{"name", "TKFZM"}}},
                                 {"module.free", {{"name", "TKFZM"}}},
                                 {"module.load", {{"name", "TKFZM"}}},
                                 {"module.free", {{"name", "TKFZM"}}}});
    for (size_t step : at) EXPECT_NE(step, tkftest::Trace::npos) << r.trace;
}

// Without its picture the map is black and still works.
TEST_F(ZoomMap, MissingPictureLeavesTheMapBlack) {
    MapRun r = run("nopic", 1, 1, "wait 100\nshot shot.png\n" + click(kSpots[5]), false);
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.results(), std::vector<int>{116});
    Png png = read_png(at("nopic", "shot.png"));
    ASSERT_EQ(png.width, 640);
    for (auto [x, y] : {std::pair{100, 100}, {320, 240}, {600, 20}}) EXPECT_EQ(png.At(x, y), kBlack);
}

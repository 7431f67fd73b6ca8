// The word search library end to end: the test front end game_host loads
// "tkfws.dll", the script plays headless with a fixed seed, and the trace
// shows the boxes, the sounds and the result.
//
// The script cannot know the grid in advance, so the test plays like a
// player who looks: a first run takes a screenshot of the new grid, the
// test reads its letters by the game's own glyphs (LETTERS.BMP), finds the
// category whose words all lie in it, and runs again dragging over those
// words. The same script gives the same run, so the grid is the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discbmp.h"
#include "run.h"
#include "screenshot.h"
#include "wordgrid.h"
#include "wslayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

RunResult RunGame(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkfws.dll", "RunWordSearch", "D:\\TOSKFENK\\wordsrch", args, script);
}

const tkftest::Event* OnlyResult(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

bool Dark(uint32_t rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 120; }

// The ink of each glyph's normal look in the letter strip.
std::vector<std::vector<bool>> GlyphInk() {
    const dg::DecodedBmp strip = tkftest::DiscBmp(tkftest::DiscDir() / "TOSKFENK" / "wordsrch", ".\\ART\\LETTERS.BMP");
    std::vector<std::vector<bool>> ink(ws::kGlyphCount);
    if (!strip.ok) return {};
    for (int g = 0; g < ws::kGlyphCount; ++g)
        for (int y = 0; y < ws::kGlyphHeight; ++y)
            for (int x = 0; x < ws::kGlyphWidth; ++x) {
                const dg::Rgb c = strip.palette[strip.image.at(g * ws::kGlyphPitch + x, y)];
                ink[size_t(g)].push_back(c.r + c.g + c.b < 120);
            }
    return ink;
}

// The grid's letters as the screen shows them ('?' where no glyph fits).
std::string ReadGrid(const Image& shot) {
    static const std::vector<std::vector<bool>> ink = GlyphInk();
    std::string grid;
    for (int n = 0; n < ws::kCells; ++n) {
        const LayoutRect r = ws::CellRect(n % ws::kColumns, n / ws::kColumns);
        int best = -1, bestDiff = 1 << 20;
        for (size_t g = 0; g < ink.size(); ++g) {
            int diff = 0;
            for (int y = 0; y < ws::kGlyphHeight; ++y)
                for (int x = 0; x < ws::kGlyphWidth; ++x)
                    diff += Dark(shot.At(r.left + x, r.top + y)) != ink[g][size_t(y * ws::kGlyphWidth + x)];
            if (diff < bestDiff) {
                bestDiff = diff;
                best = int(g);
            }
        }
        grid += bestDiff == 0 ? (best == ws::kHyphenGlyph ? '-' : char('A' + best)) : '?';
    }
    return grid;
}

struct Span {
    int from = -1, to = -1;  // cells
};

// Where a word reads in the grid, in any direction.
Span Locate(const std::string& grid, const std::string& word) {
    for (int start = 0; start < ws::kCells; ++start)
        for (int d = 0; d < 8; ++d) {
            int c = start % ws::kColumns, r = start / ws::kColumns, k = 0;
            for (; k < int(word.size()); ++k) {
                if (c < 0 || c >= ws::kColumns || r < 0 || r >= ws::kRows) break;
                if (grid[size_t(r * ws::kColumns + c)] != word[size_t(k)]) break;
                c += ws::kDirections[d].dc;
                r += ws::kDirections[d].dr;
            }
            if (k == int(word.size())) return {start, start + (k - 1) * ws::Step(d)};
        }
    return {};
}

std::string Letters(const std::string& shown) {
    std::string w;
    for (char ch : shown)
        if (ch != ' ') w += ch;
    return w;
}

struct Solution {
    int category = -1;
    std::vector<std::string> words;  // in slot order
    std::vector<Span> spans;
};

// The category whose every word lies in the grid.
Solution Solve(const std::string& grid) {
    for (int k = 0; k < ws::kCategories; ++k) {
        Solution s;
        s.category = k;
        for (int w = 0; w < ws::kWordsPerGrid; ++w) {
            const std::string word = Letters(ws::SlotText(ws::Slot(k, w)));
            const Span span = word.empty() ? Span{} : Locate(grid, word);
            if (span.from < 0) break;
            s.words.push_back(word);
            s.spans.push_back(span);
        }
        if (s.words.size() == size_t(ws::kWordsPerGrid)) return s;
    }
    return {};
}

std::string CellPoint(int cell) {
    const LayoutRect r = ws::CellRect(cell % ws::kColumns, cell / ws::kColumns);
    return std::to_string(r.CenterX()) + " " + std::to_string(r.CenterY());
}

// Drags over the first `count` words of the solution.
std::string DragWords(const Solution& s, size_t count) {
    std::string script;
    for (size_t i = 0; i < count && i < s.spans.size(); ++i)
        script += "drag " + CellPoint(s.spans[i].from) + " " + CellPoint(s.spans[i].to) + "\nwait 700\n";
    return script;
}

struct WsEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
    std::string lastGrid;

    // The grid that `script` leads to, read from a screenshot at its end.
    Solution Look(const std::string& name, const std::string& args, const std::string& script) {
        RunResult probe = RunGame(base / name, args, script + "shot probe.png\nkey Alt+F4\nwait 300\n");
        Image im = tkftest::ReadPng(probe.dir / "probe.png");
        if (im.width < 640) {
            ADD_FAILURE() << "no screenshot\n" << probe.trace.Text();
            return {};
        }
        const std::string grid = ReadGrid(im);
        lastGrid = grid;
        EXPECT_EQ(grid.find('?'), std::string::npos) << grid;
        Solution s = Solve(grid);
        EXPECT_GE(s.category, 0) << grid;
        return s;
    }
};

TEST_F(WsEndToEnd, InSeriesEveryWordFoundCompletesTheGrid) {
    const Solution s = Look("look", "series=1 skill=0", "wait 500\n");
    ASSERT_GE(s.category, 0);
    RunResult r = RunGame(base / "play", "series=1 skill=0 music=0",
                          "wait 500\n" + DragWords(s, s.words.size()) + "wait 3000\nkey Enter\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.SoundStarts("TINYBELL.WAV"), ws::kWordsPerGrid);
    EXPECT_EQ(t.SoundStarts("NOPE.WAV"), 0);
    EXPECT_EQ(t.SoundStarts("APPLAUSE.WAV"), 1);
    auto at = t.Sequence({{"sound.start", {{"file", ".\\SOUND\\APPLAUSE.WAV"}}},
                          {"dialog.show", {{"id", "333"}}},
                          {"dialog.end", {{"id", "333"}, {"result", "0"}}},
                          {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("result"), 0);
        EXPECT_EQ(e->Int("lResult"), 25);
    }
}

TEST_F(WsEndToEnd, ThreeWordsThenTheTimeRunsOut) {
    const Solution s = Look("look", "series=1 skill=0", "wait 500\n");
    ASSERT_GE(s.category, 0);
    // A wrong drag first: one letter alone matches nothing.
    const std::string script = "wait 500\ndrag " + CellPoint(0) + " " + CellPoint(0) + "\nwait 1500\n" +
                               DragWords(s, 3) + "wait 85000\nkey Enter\nwait 1000\n";
    RunResult r = RunGame(base / "play", "series=1 skill=0 music=0", script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.SoundStarts("NOPE.WAV"), 1);
    EXPECT_EQ(t.SoundStarts("TRYAGAIN.WAV"), 1);
    EXPECT_EQ(t.SoundStarts("TINYBELL.WAV"), 3);
    // Eleven petals, then the buzzer and the box, twelve intervals of
    // 75000 / 11 ms after the start.
    EXPECT_EQ(t.SoundStarts("TICK.WAV"), 11);
    const size_t started = t.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
    const size_t buzzer = t.Find("sound.start", {{"file", ".\\SOUND\\BUZZER.WAV"}});
    ASSERT_NE(started, Trace::npos);
    ASSERT_NE(buzzer, Trace::npos) << t.Text();
    EXPECT_NEAR(t[buzzer].time - t[started].time, 12 * (75000 / 11), 50);
    EXPECT_NE(t.Find("dialog.show", {{"id", "333"}}, buzzer), Trace::npos);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("lResult"), 3);
    }
}

// The rules opened just before the time runs out: the result box comes over
// the scroll, and the window closes only after the scroll's OK.
TEST_F(WsEndToEnd, TimeUpUnderTheRulesClosesAfterTheScroll) {
    RunResult r = RunGame(base / "rules", "series=1 skill=0 music=1",
                          "wait 80500\nkey F1\nwait 3000\nkey Enter\nwait 1000\nkey Escape\nwait 1000\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto at = t.Sequence({{"dialog.show", {{"id", "900"}}},
                          {"dialog.show", {{"id", "333"}}},
                          {"dialog.end", {{"id", "333"}}},
                          {"dialog.end", {{"id", "900"}}},
                          {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
    // No narration with the rules of F1; the tune from the start.
    EXPECT_EQ(t.SoundStarts("WORDSRCH.WAV"), 0);
    EXPECT_EQ(t.Count("mci.open", {{"type", "sequencer"}, {"element", ".\\SOUND\\WORDSRCH.MID"}}), 1u);
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);
    }
}

// Stand-alone: the menu at once; Continue over no grid starts no clock and
// a press selects nothing; New Game builds a grid; the options dialog's OK
// gives the settings encoded; the word list shows found words black and
// hidden ones red.
TEST_F(WsEndToEnd, StandAloneMenuGridOptionsAndWordList) {
    const std::string start =
        "wait 500\nkey C\nwait 10000\nclick 300 100\nwait 1500\n"  // Continue; nothing runs
        "key F2\nwait 500\nkey N\nwait 1000\n";                      // New Game
    const Solution s = Look("look", "series=0", start);
    ASSERT_GE(s.category, 0);
    // The options: the forward-only switch, then OK (300 s, word list,
    // forward only); the next grid follows once the menu is left.
    const std::string options =
        "key F2\nwait 500\nkey O\nwait 500\nclick 323 205\nwait 300\nclick 276 292\nwait 1000\nkey C\nwait 1000\n";
    RunResult r = RunGame(base / "play", "series=0 music=0",
                          start + DragWords(s, 2) + "rclick 400 200\nwait 500\nshot list.png\nkey Enter\nwait 500\n" +
                              options + "shot after.png\nkey Alt+F4\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    const size_t cont = t.Find("dialog.end", {{"id", "453"}, {"result", "454"}});
    const size_t again = t.Find("dialog.show", {{"id", "453"}}, cont);
    ASSERT_NE(again, Trace::npos) << t.Text();
    for (size_t i = cont; i < again; ++i) EXPECT_NE(t[i].name, "sound.start") << t[i].line;
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "457"}}));
    EXPECT_EQ(t.SoundStarts("TINYBELL.WAV"), 2);
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "321"}, {"result", "1"}})) << t.Text();
    const size_t accepted = t.Find("dialog.end", {{"id", "500"}, {"result", "11300"}});
    ASSERT_NE(accepted, Trace::npos) << t.Text();
    // A new grid came as the menu closed.
    const std::string after = ReadGrid(tkftest::ReadPng(r.dir / "after.png"));
    EXPECT_NE(after, lastGrid);
    EXPECT_GE(Solve(after).category, 0) << after;

    // The list's rows in the screenshot: the two found words black, the
    // others red.
    Image im = tkftest::ReadPng(r.dir / "list.png");
    ASSERT_EQ(im.width, 640);
    for (int w = 0; w < ws::kWordsPerGrid; ++w) {
        const int row = ws::DisplayRow(s.category, w);
        const LayoutRect rr = ws::WordListRow(row);
        int red = 0, black = 0;
        for (int y = rr.top + 10; y < rr.top + 15; ++y)
            for (int x = rr.left; x < rr.right; ++x) {
                const uint32_t c = im.At(ws::kWordListAt.x + x, ws::kWordListAt.y + y);
                const int cr = int(c >> 16), cg = int((c >> 8) & 0xFF), cb = int(c & 0xFF);
                if (cr > 180 && cg < 80 && cb < 80) ++red;
                if (cr + cg + cb < 60) ++black;
            }
        SCOPED_TRACE(s.words[size_t(w)]);
        if (w < 2) {
            EXPECT_GT(black, 0);
            EXPECT_EQ(red, 0);
        } else {
            EXPECT_GT(red, 0);
        }
    }
    if (const tkftest::Event* e = OnlyResult(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);  // the new grid's words found
    }
}

// What the player sees: two words found in their found look, and a drag
// under way outlined in cyan around its letters. (docs/wordsearch-play.png
// is this run's picture.)
TEST_F(WsEndToEnd, FoundWordsAndTheDragOutlineShow) {
    const Solution s = Look("look", "series=1 skill=2", "wait 500\n");
    ASSERT_GE(s.category, 0);
    const Span drag = s.spans[2];
    RunResult r = RunGame(base / "play", "series=1 skill=2 music=0",
                          "wait 500\n" + DragWords(s, 2) + "down " + CellPoint(drag.from) + "\nmove " +
                              CellPoint(drag.to) + "\nwait 200\nshot play.png\nup " + CellPoint(drag.to) +
                              "\nwait 700\nkey Alt+F4\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    Image im = tkftest::ReadPng(r.dir / "play.png");
    ASSERT_EQ(im.width, 640);
    auto found_look = [&im](int cell) {
        const LayoutRect c = ws::CellRect(cell % ws::kColumns, cell / ws::kColumns);
        const uint32_t p = im.At(c.left + 1, c.top + 1);
        return (p >> 16) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) < 80;  // the yellow marker
    };
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(s.words[size_t(w)]);
        EXPECT_EQ(found_look(s.spans[size_t(w)].from), w < 2);
        EXPECT_EQ(found_look(s.spans[size_t(w)].to), w < 2);
    }
    // The outline runs through the anchor cell's top-left corner region.
    int cyan = 0;
    for (int y = ws::kGridArea.top; y < ws::kGridArea.bottom + 1; ++y)
        for (int x = ws::kGridArea.left; x < ws::kGridArea.right + 1; ++x)
            if (im.At(x, y) == 0x00FFFF) ++cyan;
    EXPECT_GT(cyan, 40);
    EXPECT_EQ(r.trace.SoundStarts("TINYBELL.WAV"), 3);
}

// The farmyard: the chicken and the cow play their animations with their
// sounds, the pig and the daisy answer only with the effects on.
TEST_F(WsEndToEnd, TheFarmyardAnswersItsClicks) {
    const std::string clicks = "wait 500\nclick 40 190\nwait 2500\nclick 120 80\nwait 2000\nclick 120 400\nwait 1000\n"
                               "click 560 420\nwait 2000\nkey Alt+Q\nwait 500\nkey Alt+F4\nwait 300\n";
    RunResult on = RunGame(base / "on", "series=1 music=0", clicks);
    RunResult off = RunGame(base / "off", "series=1 music=0 effects=0", clicks);
    EXPECT_EQ(on.status, 0) << on.trace.Text();
    EXPECT_EQ(off.status, 0) << off.trace.Text();
    for (const char* sound : {"BRAWK.WAV", "SLURP2.WAV", "OINK.WAV", "LOVESME.WAV"})
        EXPECT_EQ(on.trace.SoundStarts(sound), 1) << sound;
    EXPECT_EQ(off.trace.Count("sound.start"), 0u) << off.trace.Text();
    // Only Alt+F4 closes the game from the keyboard.
    const size_t altF4 = off.trace.Find("script", {{"line", "12"}});
    ASSERT_NE(altF4, Trace::npos) << off.trace.Text();
    EXPECT_GT(off.trace.Find("parentnotify"), altF4);
    EXPECT_EQ(off.trace.Count("parentnotify"), 1u);
    // The animations take their time: 11 x 175 ms and 13 x 100 ms.
    const Trace& t = on.trace;
    const size_t brawk = t.Find("sound.start", {{"file", ".\\SOUND\\BRAWK.WAV"}});
    const size_t slurp = t.Find("sound.start", {{"file", ".\\SOUND\\SLURP2.WAV"}});
    ASSERT_NE(slurp, Trace::npos);
    EXPECT_GE(t[slurp].time - t[brawk].time, 11 * 175);
}

// From TOSKFENK's main menu through the zoom map into the game and back.
TEST_F(WsEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {365, 319};  // the zoom map's Word Search
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"  // New Game from the menu
                                                                              "wait 1500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 135, "TKFWS", "RunWordSearch", "Varnex Games - Word Search",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
    EXPECT_TRUE(t.Contains("module.entry", {{"name", "TKFWS"}, {"proc", "RunWordSearch"}}));
}

}  // namespace

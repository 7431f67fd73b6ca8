// The board's dialogs: their fixed layout computed alone, then each dialog
// end to end in a small program over a plain window (board_dialogs), driven
// by the script; the result file, the trace and the screen show the rest.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board/noticedlg.h"
#include "board/scrolldlg.h"
#include "disc.h"
#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

// ---- the layout ---------------------------------------------------------------------------

TEST(BoardDialogLayout, GridsFitTheirAreas) {
    // The shops: 6 x 3 with gaps of 5 and 9; the backpack 5 x 3 with 21 and 14.
    EXPECT_EQ(FitGrid(382, 59, 6, 4).nCount, 6);
    // Six cells of 59 take 354 of the 382 pixels, and the 28 left over five gaps give 5, rounded
    // down.
    EXPECT_EQ(FitGrid(382, 59, 6, 4).nGap, 5);
    EXPECT_EQ(FitGrid(195, 59, 3, 4).nGap, 9);
    // With 9 as the last argument the gap of 5 is too small, so one cell is dropped: five take
    // 295, and 87 over four gaps gives 21.
    EXPECT_EQ(FitGrid(382, 59, 6, 9).nCount, 5);
    EXPECT_EQ(FitGrid(382, 59, 6, 9).nGap, 21);
    EXPECT_EQ(FitGrid(205, 59, 3, 9).nGap, 14);
    // One cell still fits in 60 pixels, and there is no gap to work out.
    EXPECT_EQ(FitGrid(60, 59, 6, 9).nCount, 1);
}

TEST(BoardDialogLayout, ClueStepRows) {
    // A single picture keeps the full 59 pixels and stands in the middle of the 500-pixel scroll:
    // 221 + 29 = 250.
    EXPECT_EQ(ClueStepRow(1).nStart, 221);
    EXPECT_EQ(ClueStepRow(1).nSize, 59);
    const StepRow eight = ClueStepRow(8);
    // Eight pictures shrink to 50 pixels: 8 * 50 + 7 * 3 = 421, so the row runs from 40 to 461.
    EXPECT_EQ(eight.nStart, 40);
    EXPECT_EQ(eight.nSize, 50);
    EXPECT_EQ(eight.nGap, 3);
    const CRect r = ClueTextRect(100, 16);
    // 100 characters get three lines of 16, 48 pixels in all, centred on y = 200. The longer text
    // below gets the whole field.
    EXPECT_EQ(r.top, 176);
    EXPECT_EQ(r.bottom, 224);
    EXPECT_EQ(ClueTextRect(400, 16), CRect(60, 125, 442, 276));
}

TEST(BoardDialogLayout, MiniMapScalesIn32Bits) {
    EXPECT_EQ(MiniMapPoint(1925, 1415), CPoint(640, 480));
    // 962 * 640 = 615680 is far beyond 16 bits, so the product must be taken in 32. Divided by
    // 1925 it gives 319, the fraction dropped; 707 * 480 / 1415 gives 239 in the same way.
    EXPECT_EQ(MiniMapPoint(962, 707), CPoint(319, 239));
}

// Every clue text fits the rectangle its length gives, in the notebook's
// font, and speaks as the clue's giver should.
TEST(BoardDialogLayout, ClueTextsFitTheirRectangles) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    AddFontResource("msserif.fon");
    HFONT font = CreateFont(-16, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, 0, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    for (int clue = 0; clue < 11; ++clue) {
        const char* text = ClueText(clue);
        ASSERT_NE(text, nullptr) << clue;
        const int len = (int)std::strlen(text);
        SIZE ext{};
        GetTextExtentPoint(dc, text, len, &ext);
        // The rectangle depends on the text's length and the height of one line, so the line is
        // measured first, in the font already selected.
        const CRect place = ClueTextRect(len, ext.cy);
        // The measuring rectangle has the place's width and no height. DT_CALCRECT draws nothing:
        // it moves the bottom down to hold the wrapped lines, and widens the rectangle if a single
        // word is too long for it.
        RECT need{place.left, place.top, place.right, place.top};
        DrawText(dc, text, len, &need, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
        EXPECT_LE(need.bottom - need.top, place.Height()) << "clue " << clue;
        EXPECT_LE(need.right - need.left, place.Width()) << "clue " << clue;
        int sentences = 0;
        // A mark ends a sentence only before a space or the end of the text, so three dots in a
        // row count once.
        for (const char* p = text; *p; ++p) sentences += (*p == '.' || *p == '!' || *p == '?') && (!p[1] || p[1] == ' ');
        EXPECT_GE(sentences, 1) << clue;
        EXPECT_LE(sentences, 5) << clue;
        EXPECT_NE(std::strstr(text, "prince") ? 1 : std::strstr(text, "Highness") ? 1 : 0, 0) << clue;
        EXPECT_NE(std::strstr(text, "book of clues"), nullptr) << clue;
    }
    EXPECT_NE(std::strstr(ClueText(6), "Ulvo and Zeth"), nullptr);
    // Clues run from 0 to 10; the index just outside either end gives null.
    EXPECT_EQ(ClueText(11), nullptr);
    EXPECT_EQ(ClueText(-1), nullptr);
    // The old font goes back first, because GDI does not delete a font that is still selected into
    // a device context.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

// ---- end to end ---------------------------------------------------------------------------

// Screen places: the large scroll's dialogs stand at (69, 42) on the
// 640 x 480 window, the medium scroll over the options menu at (211, 144).
constexpr int kX = 69, kY = 42;
// Turns a point within the large scroll into the "x y" words that the script's click and move
// take.
std::string at(int dx, int dy) { return std::to_string(kX + dx) + " " + std::to_string(kY + dy); }
// The centre of cell i of the shops' grid and of the backpack's.
std::string shop_cell(int i) { return at(60 + (i % 6) * 64 + 29, 100 + (i / 6) * 68 + 29); }
// The steps are the cell plus the gap of the backpack's grid, 59 + 21 = 80 and 59 + 14 = 73; 29 is
// half a cell. The shops' steps are 59 + 5 = 64 and 59 + 9 = 68.
std::string pack_cell(int i) { return at(60 + (i % 5) * 80 + 29, 100 + (i / 5) * 73 + 29); }

// What one run leaves behind. Screenshots are read from dir only when asked for, so the fixture's
// scratch directory must still exist then.
struct DialogRun {
    int status = -1;
    tkftest::Trace trace;
    std::string result;
    fs::path dir;
    tkftest::Image shot(const std::string& name) const { return tkftest::ReadPng(dir / name); }
    // Finds " key=" in the result file. The space in front keeps a key from matching the tail of a
    // longer one. The value ends at the next space or line end, so text with spaces has to be
    // searched for in result itself; a missing key gives "?".
    std::string field(const std::string& key) const {
        size_t p = result.find(" " + key + "=");
        if (p == std::string::npos) return "?";
        p += key.size() + 2;
        size_t e = result.find_first_of(" \n", p);
        return result.substr(p, e - p);
    }
    // A missing key reads as 0 here, since atoi finds no digits in "?". The checks print the whole
    // result to tell the two apart.
    int num(const std::string& key) const { return std::atoi(field(key).c_str()); }
};

class BoardDialogs : public ::testing::Test {
protected:
    // Each test gets a fresh fixture and so its own directory. Run names need only differ within
    // one test; "esc" serves several.
    tkftest::ScratchDir scratch;

    // Runs board_dialogs once in its own directory: words are its arguments, script the input sent
    // to it, and missing a file to take off the disc copy. It returns the exit status, the trace
    // and the result file.
    DialogRun run(const std::string& name, const std::string& words, const std::string& script,
                  const std::string& missing = "") {
        fs::path dir = scratch.Path() / name;
        tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/META"});
        // The file must be gone before the program starts, or the dialog would still find its
        // picture.
        if (!missing.empty()) disc.Remove("TOSKFENK/META/" + missing);
        tkftest::Run r;
        r.program = tkftest::TestBinDir() / "board_dialogs";
        r.args = tkftest::Words(words);
        // Every script starts with this wait, which gives the program time to put its dialog up
        // before the first key, click or shot.
        r.script = "wait 1200\n" + script;
        r.safetyStop = 5;
        // C: is the run's own directory, where the result file and the shots are looked for, and
        // D: the disc copy.
        r.drives = {{'C', dir}, {'D', dir / "disc"}};
        tkftest::RunResult res = tkftest::RunHeadless(dir, r);
        DialogRun d;
        d.status = res.status;
        d.trace = res.trace;
        d.dir = dir;
        fs::path out = tkftest::ResolveDos(dir, "RESULT.TXT");
        // A program that wrote no result file gives an empty result instead of an error here; the
        // checks on its fields then fail.
        d.result = out.empty() ? "" : tkftest::ReadFile(out);
        return d;
    }
};

// Counts the pixels of exactly this colour; the right and bottom edges are not included.
int count_rgb(const tkftest::Image& im, int l, int t, int r, int b, uint32_t rgb) {
    int n = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) n += im.At(x, y) == rgb;
    return n;
}
// Black pixels where "[ More ]" stands.
int more_marker(const tkftest::Image& im) { return count_rgb(im, kX + 382, kY + 350, kX + 470, kY + 380, 0x000000); }

// A shop page holds 6 * 3 = 18 items and a backpack page 5 * 3 = 15. With 18 items PgDn has
// nowhere to go, with 19 it starts at 18. End fills the last page instead: of 20 items it shows 2
// to 19.
TEST_F(BoardDialogs, PagingShowsTheRightItems) {
    struct Case {
        const char* name;
        const char* words;
        const char* key;
        int first;
    } cases[] = {
        {"one_page", "store 18 0", "PgDn", 0},
        {"next_page", "store 19 0", "PgDn", 18},
        {"end", "store 20 0", "End", 2},
        {"backpack_next", "backpack 16 0", "PgDn", 15},
        {"backpack_down", "backpack 16 0", "Down", 15},
    };
    for (const Case& c : cases) {
        DialogRun d = run(c.name, c.words, "shot before.png\nkey " + std::string(c.key) + "\nwait 300\nshot after.png\nkey Enter\nwait 500\n");
        ASSERT_EQ(d.status, 0) << c.name << d.trace.Text();
        EXPECT_EQ(d.num("first"), c.first) << c.name << " " << d.result;
        EXPECT_EQ(d.num("more"), 0) << c.name;
        // Only the shop with exactly one page has nothing further to show at the start. After the
        // key every case is on its last page, so the marker must be gone.
        const bool more = std::string(c.words) != "store 18 0";
        EXPECT_EQ(more_marker(d.shot("before.png")) > 0, more) << c.name;
        EXPECT_EQ(more_marker(d.shot("after.png")), 0) << c.name;
    }
}

// Without the scroll picture the shops end at once; the backpack shows its
// items on a plain field.
TEST_F(BoardDialogs, WithoutTheScrollArt) {
    DialogRun store = run("store", "store 3 0", "wait 500\n", "ART/MLSCROLL.BMP");
    ASSERT_EQ(store.status, 0) << store.trace.Text();
    // The script sends no key or click, so the 2 comes from the dialog closing itself.
    EXPECT_EQ(store.num("result"), 2) << store.result;
    DialogRun pack = run("pack", "backpack 3 0", "shot plain.png\nkey Enter\nwait 500\n", "ART/MLSCROLL.BMP");
    EXPECT_EQ(pack.num("result"), 910) << pack.result;
    const tkftest::Image plain = pack.shot("plain.png");
    // One colour everywhere but the items, the title and the button.
    EXPECT_EQ(plain.At(kX + 5, kY + 5), plain.At(kX + 495, kY + 300));
    // The field must also differ from the window just left of the dialog; otherwise a dialog that
    // painted nothing would pass.
    EXPECT_NE(plain.At(kX + 5, kY + 5), plain.At(kX - 5, kY + 5));
}

TEST_F(BoardDialogs, BuyingTakesTheCrowns) {
    // The anvil costs 49.
    DialogRun exact = run("exact", "store 1 49", "click " + shop_cell(0) + "\nwait 2000\nkey Enter\nwait 500\n");
    ASSERT_EQ(exact.status, 0) << exact.trace.Text();
    EXPECT_EQ(exact.num("result"), 930);
    EXPECT_EQ(exact.num("crowns"), 0) << exact.result;
    EXPECT_EQ(exact.num("bought"), 1);
    EXPECT_EQ(exact.num("stock"), 0);
    // Either of the two sounds may follow a purchase, but only one of them and only once.
    EXPECT_EQ(exact.trace.SoundStarts("gsps1.wav") + exact.trace.SoundStarts("gsps3.wav"), 1);

    DialogRun stack = run("stack", "store 1 100 2", "click " + shop_cell(0) + "\nwait 2000\nkey Escape\nwait 500\n");
    // Leaving by Escape gives 2 but does not undo the purchase: 100 - 49 = 51 crowns, and one of
    // the two anvils is still in stock.
    EXPECT_EQ(stack.num("result"), 2);
    EXPECT_EQ(stack.num("crowns"), 51) << stack.result;
    EXPECT_EQ(stack.num("bought"), 1);
    EXPECT_EQ(stack.num("stock"), 1);

    DialogRun poor = run("poor", "store 1 48", "click " + shop_cell(0) + "\nwait 2000\nkey Enter\nwait 500\n");
    // One crown short: nothing is sold or paid, and a different sound is played.
    EXPECT_EQ(poor.num("crowns"), 48);
    EXPECT_EQ(poor.num("stock"), 1);
    EXPECT_EQ(poor.trace.SoundStarts("gsps5.wav"), 1);
}

TEST_F(BoardDialogs, PawnShopSellsAStackOneByOne) {
    // The backpack: the log, the crowns, then 3 anvils (49 each).
    const int cell = 2;
    // After each sale the pointer moves up to the title, away from the cells, so the next shot
    // shows the cell without the pointer on it.
    const std::string sell = "click " + shop_cell(cell) + "\nwait 1500\nmove " + at(250, 20) + "\nwait 200\n";
    DialogRun d = run("stack", "pawn 3", "move " + at(250, 20) + "\nwait 200\nshot q3.png\n" + sell + "shot q2.png\n" + sell +
                                             "shot q1.png\n" + sell + "key Enter\nwait 500\n");
    ASSERT_EQ(d.status, 0) << d.trace.Text();
    EXPECT_EQ(d.num("result"), 940);
    // When the last anvil goes its entry goes too, and the count reads -1, not 0.
    EXPECT_EQ(d.num("left"), -1) << d.result;
    EXPECT_EQ(d.num("received"), 3);
    EXPECT_EQ(d.num("crowns"), 5 + 3 * 49);
    EXPECT_EQ(d.trace.SoundStarts("gsps7.wav"), 3);
    const int l = kX + 60 + cell * 64, t = kY + 100;
    // The size of a stack stands in red in the cell's top left corner. It shows for 3 and for 2; a
    // single anvil has no number.
    EXPECT_GT(count_rgb(d.shot("q3.png"), l, t, l + 20, t + 18, 0xFF0000), 0);
    EXPECT_GT(count_rgb(d.shot("q2.png"), l, t, l + 20, t + 18, 0xFF0000), 0);
    EXPECT_EQ(count_rgb(d.shot("q1.png"), l, t, l + 20, t + 18, 0xFF0000), 0);

    // The crowns cannot be sold.
    DialogRun crowns = run("crowns", "pawn 1", "move " + shop_cell(1) + "\nwait 200\nclick " + shop_cell(1) + "\nwait 1500\nkey Enter\nwait 500\n");
    EXPECT_EQ(crowns.num("crowns"), 5) << crowns.result;
    // The line contains spaces, where field() would stop, so the whole result is searched.
    EXPECT_NE(crowns.result.find("line2=That can't be sold here"), std::string::npos) << crowns.result;
    EXPECT_EQ(crowns.trace.SoundStarts("gsps7.wav"), 0);
}

TEST_F(BoardDialogs, NotebookPagesItsListButNotASingleNote) {
    // Three notes, the newest (step 3) first.
    DialogRun list = run("list", "notebook 3", "key PgDn\nwait 300\nkey Enter\nwait 500\n");
    ASSERT_EQ(list.status, 0) << list.trace.Text();
    EXPECT_EQ(list.num("result"), 920);
    // The notes are shown as 3, 2, 1, so one page down from the newest is step 2, and End below
    // reaches step 1.
    EXPECT_EQ(list.num("step"), 2) << list.result;
    DialogRun end = run("end", "notebook 3", "key End\nwait 300\nkey Home\nwait 300\nkey End\nwait 300\nkey Enter\nwait 500\n");
    EXPECT_EQ(end.num("step"), 1) << end.result;

    DialogRun single = run("single", "notebook 3 single",
                           "shot single.png\nkey PgDn\nwait 300\nclick " + at(100, 360) + "\nwait 300\nkey Enter\nwait 500\n");
    // Opened on a single note, neither PgDn nor the click at the lower left may move it from step
    // 3.
    EXPECT_EQ(single.num("step"), 3) << single.result;
    // Older notes follow: the marker still shows.
    EXPECT_GT(more_marker(single.shot("single.png")), 0);

    DialogRun empty = run("empty", "notebook 0", "shot empty.png\nkey Enter\nwait 500\n");
    EXPECT_EQ(empty.num("step"), 0);
    // With no notes the page shows purple text instead, within the largest clue rectangle, 60 to
    // 442 by 125 to 276.
    EXPECT_GT(count_rgb(empty.shot("empty.png"), kX + 60, kY + 125, kX + 442, kY + 276, 0x800080), 100);
    EXPECT_EQ(empty.trace.Count("msgbox"), 0u);
}

TEST_F(BoardDialogs, NotebookReportsAMissingPictureOncePerPage) {
    // A person outside the table: one pair of boxes, however often it paints.
    DialogRun broken = run("broken", "broken", "wait 500\nkey Enter\nwait 500\n");
    ASSERT_EQ(broken.status, 0) << broken.trace.Text();
    EXPECT_EQ(broken.trace.Count("msgbox", {{"text", "Missing Person Artwork"}}), 1u) << broken.trace.Text();
    // Both boxes of the pair carry this caption, but only one has the artwork text. A second pair
    // from a repaint would make it 4.
    EXPECT_EQ(broken.trace.Count("msgbox", {{"caption", "Internal Problem"}}), 2u);
    EXPECT_EQ(broken.num("result"), 920);
}

TEST_F(BoardDialogs, BackpackLogOpensTheNotebook) {
    // Two Enters are needed: the first closes the notebook opened by the click on the log, the
    // second the backpack beneath it.
    DialogRun d = run("log", "backpack 3 2", "click " + pack_cell(0) + "\nwait 800\nshot notebook.png\nkey Enter\nwait 500\nkey Enter\nwait 500\n");
    ASSERT_EQ(d.status, 0) << d.trace.Text();
    size_t opened = d.trace.Find("dialog.show", {{"id", "920"}});
    ASSERT_NE(opened, tkftest::Trace::npos) << d.trace.Text();
    // The search starts at the notebook's opening, so only an end that comes after it counts.
    EXPECT_NE(d.trace.Find("dialog.end", {{"id", "920"}, {"result", "920"}}, opened), tkftest::Trace::npos);
    EXPECT_EQ(d.num("result"), 910) << d.result;
}

TEST_F(BoardDialogs, QuestionsAndNotices) {
    struct Case {
        const char* name;
        const char* script;
        int result;
    } cases[] = {
        {"esc", "key Escape\nwait 500\n", 2},
        {"enter", "key Enter\nwait 500\n", 1},
        {"no", "click 365 282\nwait 500\n", 2},
    };
    for (const Case& c : cases) {
        DialogRun d = run(c.name, "yesno", c.script);
        ASSERT_EQ(d.status, 0) << c.name << d.trace.Text();
        // Escape answers as the No button does, with 2; Enter answers Yes, with 1.
        EXPECT_EQ(d.num("result"), c.result) << c.name << " " << d.result;
    }
    // The boat's question: the line and the wide caption are drawn whole,
    // inside the scroll's text band and the button, not cut at their edges.
    DialogRun boat = run("boat", "yesno boat", "shot boat.png\nkey Escape\nwait 500\n");
    EXPECT_EQ(boat.num("result"), 2);
    const tkftest::Image q = boat.shot("boat.png");
    ASSERT_FALSE(q.Empty());
    // (640 - 218) / 2 = 211 and (480 - 190) / 2 = 145.
    constexpr int kLeft = 211, kTop = 145;  // the 218 x 190 scroll centred
    EXPECT_GT(count_rgb(q, kLeft + 20, kTop + 40, kLeft + 198, kTop + 60, 0x000000), 50) << "no question";
    // The narrow strips just outside the text band must hold no black. A line too long for the
    // band would run into them and leave pixels there.
    EXPECT_EQ(count_rgb(q, kLeft + 16, kTop + 40, kLeft + 19, kTop + 60, 0x000000), 0) << "the line is cut";
    EXPECT_EQ(count_rgb(q, kLeft + 199, kTop + 40, kLeft + 202, kTop + 60, 0x000000), 0) << "the line is cut";
    EXPECT_GT(count_rgb(q, 333, 275, 400, 291, 0x331F13), 20) << "no caption";
    // The same test for the button: the caption's colour must appear between x = 333 and 400 and
    // in neither 4-pixel strip beside it.
    EXPECT_EQ(count_rgb(q, 329, 271, 333, 295, 0x331F13), 0) << "the caption is cut";
    EXPECT_EQ(count_rgb(q, 400, 271, 404, 295, 0x331F13), 0) << "the caption is cut";
    DialogRun item = run("item", "item 1000", "key Escape\nwait 500\n");
    // The item and turn notices are checked in the trace, by the dialog's id and the result it
    // ended with.
    EXPECT_TRUE(item.trace.Contains("dialog.end", {{"id", "202"}, {"result", "2"}})) << item.trace.Text();
    DialogRun turn = run("turn", "turn 1 1", "key Enter\nwait 500\n");
    EXPECT_TRUE(turn.trace.Contains("dialog.end", {{"id", "203"}, {"result", "1"}})) << turn.trace.Text();
}

TEST_F(BoardDialogs, MiniMapFiguresStandOnTheHeroes) {
    // The map's far corner comes out at (640, 480), the very edge of the screen, so this also
    // shows that the figures are kept inside it. The second run puts both heroes at the opposite
    // corner and serves as the empty background.
    DialogRun corner = run("corner", "minimap 1925 1415 1925 1415", "shot corner.png\nkey Enter\nwait 500\n");
    DialogRun none = run("none", "minimap 0 0 0 0", "shot none.png\nkey Escape\nwait 500\n");
    ASSERT_EQ(corner.status, 0) << corner.trace.Text();
    EXPECT_EQ(corner.num("result"), 1);
    EXPECT_EQ(none.num("result"), 2);
    const tkftest::Image a = corner.shot("corner.png"), b = none.shot("none.png");
    int inside = 0, outside = 0;
    for (int y = 440; y < 480; ++y)
        for (int x = 600; x < 640; ++x) {
            // Within the last 40 x 40 pixels the two pictures may differ only in the 9 x 14 box at
            // the corner. More than 20 of its 126 pixels must differ, and none outside it.
            const bool figure = x >= 631 && y >= 466;
            (figure ? inside : outside) += a.At(x, y) != b.At(x, y);
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(BoardDialogs, MenuLeavesOnlyWhenThePlayerSaysSo) {
    // The click on the menu's way out. With "menu 1" a question follows, answered by the rest of
    // the script; with "menu 0" the menu ends at once with 1.
    const std::string back = "click " + at(250, 228) + "\nwait 800\n";
    struct Case {
        const char* name;
        const char* words;
        std::string script;
        int result, saves;
    } cases[] = {
        // Esc on the question takes it back; the menu stays until Esc.
        {"esc", "menu 1", back + "key Escape\nwait 500\nkey Escape\nwait 500\n", 0, 0},
        {"no", "menu 1", back + "click 365 282\nwait 500\n", 1, 0},
        {"yes", "menu 1", back + "click 273 282\nwait 500\n", 1, 1},
        // A save that failed keeps the game.
        {"failed", "menu 1 0", back + "click 273 282\nwait 500\nkey Escape\nwait 500\n", 0, 1},
        {"unchanged", "menu 0", back, 1, 0},
        {"save", "menu 0", "click " + at(250, 184) + "\nwait 500\n", 0, 1},
    };
    for (const Case& c : cases) {
        DialogRun d = run(c.name, c.words, c.script);
        ASSERT_EQ(d.status, 0) << c.name << d.trace.Text();
        EXPECT_EQ(d.num("result"), c.result) << c.name << " " << d.result << d.trace.Text();
        // saves counts the attempts, not the successes: the failed save counts 1 although the menu
        // stays open and ends with 0.
        EXPECT_EQ(d.num("saves"), c.saves) << c.name;
        // Dialog 208 is the question about saving. It comes up once in the "menu 1" cases and in
        // "failed", which is named separately because its words are "menu 1 0"; the others never
        // see it.
        EXPECT_EQ(d.trace.Count("dialog.show", {{"id", "208"}}), std::string(c.words) == "menu 1" || c.name == std::string("failed") ? 1u : 0u) << c.name;
    }
}

TEST_F(BoardDialogs, AudioSettingsReachTheRecordOnEveryWayOut) {
    // Music off in the audio settings, then the menu left by Esc.
    const std::string audio = "click " + at(250, 140) + "\nwait 800\nclick 328 194\nwait 200\nclick 276 292\nwait 800\n";
    DialogRun esc = run("esc", "menu 0", audio + "key Escape\nwait 500\n");
    ASSERT_EQ(esc.status, 0) << esc.trace.Text();
    EXPECT_EQ(esc.num("music"), 0) << esc.result << esc.trace.Text();
    // The other way out, by the menu's own button. The result differs from Escape's, but the music
    // setting must reach the record just the same.
    DialogRun leave = run("leave", "menu 0", audio + "click " + at(250, 228) + "\nwait 500\n");
    EXPECT_EQ(leave.num("result"), 1);
    EXPECT_EQ(leave.num("music"), 0) << leave.result;
}

}  // namespace

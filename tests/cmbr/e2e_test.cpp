// The card patience library end to end: the test front end game_host loads
// "tkfcmbr.dll", the script plays headless with a fixed seed, and the trace
// shows the boxes, the sounds and the result.
//
// The script cannot know the deal in advance, so the test plays like a
// player: it reads the cards off screenshots (each face carries its image
// number in six marks along its top edge), keeps the table in the rules
// unit, lets the rules choose a move, and runs again with the move added.
// The same script gives the same run, so each run replays the game so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cmbrlayout.h"
#include "disc.h"
#include "patience.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;
using namespace cmbr;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

RunResult RunGame(const fs::path& dir, const std::vector<std::string>& args, const std::string& script) {
    fs::remove_all(dir);
    tkftest::Run run;
    run.program = tkftest::TestBinDir() / "game_host";
    run.args = {"lib=C:\\BIN\\tkfcmbr.dll", "entry=RunCmbr"};
    bool haveDir = false;
    for (const std::string& a : args) haveDir = haveDir || a.rfind("dir=", 0) == 0;
    if (!haveDir) run.args.push_back("dir=D:\\TOSKFENK\\cmbr");
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.script = script;
    return tkftest::RunHeadless(dir, run);
}

size_t StartsOf(const Trace& t, const std::string& name) {
    return t.Count("sound.start", {{"file", ".\\sound\\" + name}});
}

std::string Pt(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The image number a face shows at (x, y) on the screen, -1 when its marks
// are not there.
int ReadImage(const Image& im, int x, int y) {
    int n = 0;
    for (int b = 0; b < 6; ++b) {
        uint32_t c = im.At(x + 3 + 3 * b, y + 3);
        if (c == 0x000000) n = n * 2 + 1;
        else if (c == 0xC0C0C0) n = n * 2;
        else return -1;
    }
    return n;
}

// One thing the player does, in the script and in the model.
struct Act {
    enum Kind { CLICK, DBLCLICK, DRAG } kind;
    int x1, y1, x2 = 0, y2 = 0;
    std::string Script() const {
        switch (kind) {
        case CLICK: return "click " + Pt(x1, y1) + "\nwait 150\n";
        case DBLCLICK: return "dblclick " + Pt(x1, y1) + "\nwait 150\n";
        default: return "drag " + Pt(x1, y1) + " " + Pt(x2, y2) + "\nwait 150\n";
        }
    }
    void Apply(CPatienceGame& g) const {
        g.Click(x1, y1);
        if (kind == DRAG) g.DragTo(x2, y2);
        if (g.Dragged()) g.Drop();
        if (kind == DBLCLICK && !g.IsOver()) {
            g.DoubleClick(x1, y1);
            if (g.Dragged()) g.Drop();
        }
    }
};

// The table as the player knows it: the deal order with the cards not yet
// seen filled in with the numbers not yet seen, and the moves so far.
struct Player {
    int order[kCardCount];
    bool known[kCardCount] = {};
    std::vector<Act> acts;
    std::unique_ptr<CPatienceGame> model;

    void Rebuild() {
        model = std::make_unique<CPatienceGame>();
        model->NewDeal(order);
        for (const Act& a : acts) a.Apply(*model);
    }
    // Card number of a face image; the two wild cards share one.
    int CardFor(int image) {
        for (int n = 0; n < kCardCount; ++n) {
            if (FaceImage(n) != image) continue;
            bool used = false;
            for (int s = 0; s < kCardCount; ++s) used = used || (known[s] && order[s] == n);
            if (!used) return n;
        }
        return -1;
    }
    // The slot holds that card: it swaps with the unseen slot that had it.
    bool Learn(int slot, int image) {
        int n = CardFor(image);
        if (n < 0) return false;
        for (int s = 0; s < kCardCount; ++s)
            if (order[s] == n) std::swap(order[s], order[slot]);
        known[slot] = true;
        return true;
    }
    int SlotOf(const CCard* c) const {
        for (int s = 0; s < kCardCount; ++s)
            if (order[s] == c->nNumber) return s;
        return -1;
    }
    std::string Script() const {
        std::string s = "wait 800\n";
        for (const Act& a : acts) s += a.Script();
        return s;
    }
};

// A point on the card where the hit test finds its pile.
bool PointOn(const CPatienceGame& g, const CCard* c, int* x, int* y) {
    for (int dy = 60; dy >= 5; dy -= 11)
        for (int dx = 8; dx < kCardWidth; dx += 10)
            if (g.Layout().HitTest(g.Piles(), c->x + dx, c->y + dy) == c->pPile->Top()) {
                *x = c->x + dx;
                *y = c->y + dy;
                return true;
            }
    return false;
}

LayoutPoint Target(const CPile* p) {
    if (const CCard* t = p->Top()) return {t->x + kGrabOffset.x, t->y + kGrabOffset.y + (p->IsTableau() ? 15 : 0)};
    return {p->Rect().CenterX(), p->Rect().CenterY()};
}

// The rules' choice of the next move: turn up a card, play to the
// foundation, uncover a card, play the waste, else turn the stock.
// Two turns at once skip the first turn's top card: only a few, early on.
bool Choose(const CPatienceGame& g, Act* act, bool* reveals, bool bDouble) {
    const CPileSet& p = g.Piles();
    *reveals = false;
    auto drag = [&](const CCard* c, const CPile* to) {
        int x, y;
        if (!PointOn(g, c, &x, &y)) return false;
        LayoutPoint t = Target(to);
        // Wherever it was picked up, the dragged card's picture hangs from
        // the mouse by its grab offset.
        *act = {Act::DRAG, x, y, t.x, t.y};
        return true;
    };
    for (int k = 1; k <= 5; ++k) {
        const CCard* t = p.GetPile(k)->Top();
        int x, y;
        if (t && t->bFaceDown && PointOn(g, t, &x, &y)) {
            *act = {Act::CLICK, x, y};
            *reveals = true;
            return true;
        }
    }
    std::vector<const CCard*> sources;
    if (p.GetPile(PILE_WASTE)->Top()) sources.push_back(p.GetPile(PILE_WASTE)->Top());
    for (int k = 1; k <= 5; ++k)
        if (p.GetPile(k)->Top()) sources.push_back(p.GetPile(k)->Top());
    for (const CCard* c : sources)
        if (CanPlace(c, p.GetPile(PILE_FOUNDATION)) && drag(c, p.GetPile(PILE_FOUNDATION))) return true;
    for (const CCard* c : sources)
        for (int k = 1; k <= 5; ++k)
            if (CanPlace(c, p.GetPile(k)) && drag(c, p.GetPile(k))) return true;
    int stock = p.GetPile(PILE_STOCK)->Count();
    if (bDouble && stock >= 6) *act = {Act::DBLCLICK, kStock.CenterX(), kStock.CenterY()};
    else *act = {Act::CLICK, kStock.CenterX(), kStock.CenterY()};
    return stock > 0 || p.GetPile(PILE_WASTE)->Count() > 0;
}

// The piles, for a failure's message.
std::string Describe(const CPatienceGame& g) {
    std::string s;
    for (int n = 0; n < kPileCount; ++n) {
        s += "pile " + std::to_string(n) + ":";
        for (const CCard* c = g.Piles().GetPile(n)->Bottom(); c; c = c->pAbove)
            s += " " + std::string(c->bFaceDown ? "(" : "") + std::to_string(c->nRank) + (c->bFaceDown ? ")" : "");
        s += "\n";
    }
    return s;
}

struct CmbrEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

// In the board game: the deal at once, the table read off the screen, moves
// chosen by the rules by drag and double click until the end box; the
// result is the foundation's count.
TEST_F(CmbrEndToEnd, SeriesGamePlayedToTheEndBox) {
    Player pl;
    for (int s = 0; s < kCardCount; ++s) pl.order[s] = s;

    // The stock, turn by turn, and the tableau's top cards.
    std::string probe = "wait 800\nshot deal.png\n";
    for (int i = 0; i < 9; ++i) probe += "click " + Pt(kStock.CenterX(), kStock.CenterY()) + "\nwait 150\nshot s" + std::to_string(i) + ".png\n";
    probe += "key Enter\nwait 300\nkey Alt+Q\nwait 300\n";
    RunResult first = RunGame(base / "probe0", {"series=1"}, probe);
    Image deal = tkftest::ReadPng(first.dir / "deal.png");
    ASSERT_EQ(deal.width, 640) << first.trace.Text();
    for (int k = 1; k <= 5; ++k)
        ASSERT_TRUE(pl.Learn(7 * (k - 1) + 6, ReadImage(deal, TableauRect(k).left - 12, TableauRect(k).top + 12)))
            << "pile " << k;
    for (int i = 0; i < 9; ++i) {
        Image im = tkftest::ReadPng(first.dir / ("s" + std::to_string(i) + ".png"));
        for (int j = 0; j < 3; ++j)
            ASSERT_TRUE(pl.Learn(61 - 3 * i - j, ReadImage(im, kWaste.left + 20 * j, kWaste.top))) << i << " " << j;
    }
    pl.Rebuild();

    int probes = 0, drags = 0, doubles = 0;
    for (int step = 0; step < 500 && !pl.model->IsOver(); ++step) {
        Act act;
        bool reveals;
        ASSERT_TRUE(Choose(*pl.model, &act, &reveals, doubles < 2)) << pl.Script();
        pl.acts.push_back(act);
        drags += act.kind == Act::DRAG;
        doubles += act.kind == Act::DBLCLICK;
        if (reveals) {
            // The card turned up is read off the screen.
            const CCard* c = pl.model->Layout().HitTest(pl.model->Piles(), act.x1, act.y1);
            ASSERT_NE(c, nullptr);
            int slot = pl.SlotOf(c), x = c->x, y = c->y;
            RunResult r = RunGame(base / "probe", {"series=1"}, pl.Script() + "shot p.png\nkey Alt+Q\nwait 300\n");
            ++probes;
            Image im = tkftest::ReadPng(r.dir / "p.png");
            ASSERT_EQ(im.width, 640) << r.trace.Text();
            ASSERT_TRUE(pl.Learn(slot, ReadImage(im, x, y))) << "slot " << slot << " at " << x << "," << y;
        }
        pl.Rebuild();
    }
    ASSERT_TRUE(pl.model->IsOver()) << Describe(*pl.model) << pl.Script().substr(pl.Script().size() > 600 ? pl.Script().size() - 600 : 0);
    EXPECT_GT(drags, 0);
    EXPECT_GT(doubles, 0);

    RunResult end = RunGame(base / "end", {"series=1"}, pl.Script() + "shot end.png\nkey Enter\nwait 500\n");
    const Trace& t = end.trace;
    EXPECT_EQ(end.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    ASSERT_EQ(t.Results().size(), 1u) << t.Text();
    EXPECT_EQ(t.Results()[0]->Int("lResult"), pl.model->Score());
    EXPECT_EQ(StartsOf(t, pl.model->IsWon() ? "applause.wav" : "sosorry.wav"), 1u);
    EXPECT_GE(StartsOf(t, "carddeal.wav"), 9u);
    // The foundation's top card on the screen is the model's.
    if (const CCard* top = pl.model->Piles().GetPile(PILE_FOUNDATION)->Top()) {
        Image im = tkftest::ReadPng(end.dir / "end.png");
        EXPECT_EQ(ReadImage(im, top->x, top->y), FaceImage(top->nNumber));
    }
}

// In the board game a few moves and the right button's undo, then Alt+Q:
// the result is 0 whatever lies on the foundation.
TEST_F(CmbrEndToEnd, SeriesAltQLeavesZero) {
    const std::string stock = "click " + Pt(kStock.CenterX(), kStock.CenterY()) + "\nwait 200\n";
    RunResult r = RunGame(base / "altq", {"series=1"},
                          "wait 800\n" + stock + stock + "rclick 320 440\nwait 300\n" + stock + "key Alt+Q\nwait 300\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(StartsOf(t, "carddeal.wav"), 3u);
    EXPECT_EQ(StartsOf(t, "sound355.wav"), 1u);  // the undo
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);  // no menu in the board game
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    ASSERT_EQ(t.Results().size(), 1u);
    EXPECT_EQ(t.Results()[0]->Int("lResult"), 0);
}

// The average colour's red and blue over the stock's top card.
std::pair<long, long> RedBlue(const Image& im) {
    long red = 0, blue = 0;
    for (int y = kStock.top; y < kStock.bottom - 20; ++y)
        for (int x = kStock.left + 10; x < kStock.right - 10; ++x) {
            uint32_t c = im.At(x, y);
            red += (c >> 16) & 0xFF;
            blue += c & 0xFF;
        }
    return {red, blue};
}

// Stand-alone: the menu at once (Continue disabled), New Game, a gag played
// once for a double click, the other card back through the menu's Options,
// then Alt+F4.
TEST_F(CmbrEndToEnd, StandAloneMenuGagCardBackAndAltF4) {
    const int dlgX = (640 - 218) / 2, dlgY = (480 - 170) / 2;  // the card back dialog, centred
    const std::string script =
        "wait 800\nkey C\nwait 300\n"  // Continue is disabled: the menu stays
        "key N\nwait 800\nshot before.png\n"
        // The saucer's double click: the second click comes while it flies
        // and is dropped.
        "dblclick " + Pt(kUfoSpot.CenterX(), kUfoSpot.CenterY()) + "\nwait 1000\n"
        "key F2\nwait 500\nkey O\nwait 500\n"
        "click " + Pt(dlgX + kBackRight.CenterX(), dlgY + kBackRight.CenterY()) + "\nwait 300\n"
        "key Enter\nwait 300\nkey C\nwait 800\nshot after.png\n"
        "key Alt+F4\nwait 300\n";
    RunResult r = RunGame(base / "sa", {"series=0"}, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 2u) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "457"}}));  // New Game
    EXPECT_EQ(t.Count("dialog.end", {{"id", "100"}, {"result", "1"}}), 1u) << t.Text();  // the card back, OK
    EXPECT_EQ(StartsOf(t, "spaceshp.wav"), 4u);
    EXPECT_EQ(StartsOf(t, "spaceray.wav"), 2u);
    EXPECT_EQ(StartsOf(t, "carddeal.wav"), 0u);
    auto before = RedBlue(tkftest::ReadPng(r.dir / "before.png"));
    auto after = RedBlue(tkftest::ReadPng(r.dir / "after.png"));
    EXPECT_GT(before.second, before.first);  // the blue back
    EXPECT_GT(after.first, after.second);    // the red back
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    ASSERT_EQ(t.Results().size(), 1u);
    EXPECT_EQ(t.Results()[0]->Int("lResult"), 0);
}

TEST_F(CmbrEndToEnd, MissingTableIsFatalAndTheParentStillHearsTheEnd) {
    tkftest::DiscCopy disc(base / "data", {"TOSKFENK/cmbr"});
    disc.Remove("TOSKFENK/cmbr/ART/cmbr.BMP");
    tkftest::Run run;
    run.program = tkftest::TestBinDir() / "game_host";
    run.args = {"lib=C:\\BIN\\tkfcmbr.dll", "entry=RunCmbr", "dir=E:\\TOSKFENK\\cmbr", "series=1"};
    run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'E', disc.Root()}};
    run.script = "wait 800\nkey Enter\nwait 500\n";
    RunResult r = tkftest::RunHeadless(base / "fatal", run);
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    auto at = r.trace.Sequence({{"msgbox", {{"caption", "Fatal Error!"}, {"text", "Could not find file"}}},
                                {"parentnotify", {{"result", "0"}}}});
    EXPECT_NE(at[0], Trace::npos) << r.trace.Text();
    EXPECT_NE(at[1], Trace::npos) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
}

// From TOSKFENK's main menu through the zoom map into the game, New Game,
// Alt+F4 back to the map.
TEST_F(CmbrEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(422, 193,  // the map's Combrelle
                                                                              "key N\n"
                                                                              "wait 1500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 113, "TKFCMBR", "RunCmbr", "Varnex Games -- Combrelle",
                                             {{"dialog.end", {{"id", "453"}, {"result", "457"}}}}),
              "")
        << t.Text();
}

}  // namespace

// The video poker library end to end: the test front end game_host loads
// "tkfpkr.dll" and the script plays hands headless. The cards are random, so
// the test reads each hand from a screenshot taken while the hand's result
// box is up (the cards are matched against the game's own card pictures),
// scores it with the rules unit and expects the bankroll that follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discbmp.h"
#include "pkrlayout.h"
#include "poker.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Image;
using tkftest::RunResult;
using tkftest::Trace;

RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkfpkr.dll", "RunPoker", "D:\\TOSKFENK\\poker", args, script);
}

std::string center(const LayoutRect& r) { return std::to_string(r.CenterX()) + " " + std::to_string(r.CenterY()); }
std::string click(const LayoutRect& r) { return "click " + center(r) + "\nwait 300\n"; }

// The 52 card pictures as RGB, read once from the generated disc.
constexpr int kReadRows = 56;

struct Deck {
    std::vector<std::vector<uint32_t>> rgb;  // [card - 1][y * w + x]
    Deck() {
        const fs::path art = tkftest::DiscDir() / "TOSKFENK" / "poker";
        for (int n = 1; n <= 52; ++n) {
            dg::DecodedBmp b = tkftest::DiscBmp(art, "ART\\PKR" + std::to_string(n) + ".BMP");
            std::vector<uint32_t> px;
            if (b.ok)
                for (uint8_t i : b.image.pixels()) {
                    const dg::Rgb& c = b.palette[i];
                    px.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
                }
            rgb.push_back(px);
        }
    }
    // The card at a place of the screen, 0 when none matches. The result
    // box covers the lower part of the cards: their top rows (rank and suit
    // in the corner) tell them apart.
    int Read(const Image& im, int place) const {
        const LayoutRect r = pkr::CardPlace(place);
        for (int n = 1; n <= 52; ++n) {
            const auto& px = rgb[size_t(n - 1)];
            if (px.size() != size_t(pkr::kCardW * pkr::kCardH)) continue;
            bool same = true;
            for (int y = 0; y < kReadRows && same; y += 2)
                for (int x = 0; x < pkr::kCardW && same; x += 2)
                    same = im.At(r.left + 1 + x, r.top + 1 + y) == px[size_t(y * pkr::kCardW + x)];
            if (same) return n;
        }
        return 0;
    }
};

const Deck& deck() {
    static Deck d;
    return d;
}

// One hand: bet 1, Deal, hold the given places, Draw; the screenshot comes
// while the result box is up.
std::string hand_script(const std::string& shot, const std::vector<int>& holds = {}) {
    std::string s = click(pkr::kBetRect[pkr::BET_1]) + click(pkr::kDealRect) + "wait 1500\n";
    for (int p : holds) s += click(pkr::kHoldRect[p]);
    s += click(pkr::kDrawRect) + "wait 1500\nshot " + shot + "\nkey Enter\nwait 800\n";
    return s;
}

const tkftest::Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

struct PkrEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

// Four hands from the board game: each hand read from the screen and paid
// by the rules unit; then "Your 4 rounds" and the bankroll back in lMoney.
void play_four_hands(const fs::path& dir, int crowns) {
    const std::string args = "series=1 music=0 money=" + std::to_string(crowns);
    std::string script = "wait 500\n";
    for (int h = 0; h < 4; ++h) script += hand_script("hand" + std::to_string(h) + ".png");
    script += "wait 500\nkey Enter\nwait 800\n";
    RunResult r = run_game(dir, args, script);
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    int64_t bankroll = crowns;
    for (int h = 0; h < 4; ++h) {
        Image im = tkftest::ReadPng(r.dir / ("hand" + std::to_string(h) + ".png"));
        ASSERT_GE(im.width, 640) << "no screenshot " << h;
        int cards[5];
        for (int p = 0; p < 5; ++p) {
            cards[p] = deck().Read(im, p);
            ASSERT_NE(cards[p], 0) << "hand " << h << " place " << p;
        }
        pkr::HandKind kind = pkr::EvaluateHand(cards);
        bankroll += -1 + pkr::PayoffTable(pkr::kDefaultPayoffSet)[kind];
    }
    const Trace& t = r.trace;
    EXPECT_EQ(t.Count("dialog.show", {{"id", "273"}}), 4u) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u) << t.Text();  // "Your 4 rounds" / "are over."
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);              // no menu in the board game
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lMoney"), bankroll);
    }
}

TEST_F(PkrEndToEnd, BoardGameFourHandsWithThirtyCrowns) { play_four_hands(base / "b30", 30); }

TEST_F(PkrEndToEnd, ChallengeFourHandsWithFiftyCrowns) { play_four_hands(base / "b50", 50); }

// With one crown, a losing hand ends the game at once: "You Lose." and
// nothing left. The seed decides the cards: the first seed whose first hand
// loses is played.
TEST_F(PkrEndToEnd, LosingTheLastCrownEndsTheGame) {
    for (int seed = 1; seed <= 30; ++seed) {
        tkftest::Run run;
        run.program = tkftest::TestBinDir() / "game_host";
        run.args = {"lib=C:\\BIN\\tkfpkr.dll", "entry=RunPoker", "dir=D:\\TOSKFENK\\poker", "series=1", "music=0", "money=1"};
        run.seed = seed;
        run.script = "wait 500\n" + hand_script("hand.png") + "wait 500\nshot lose.png\nkey Enter\nwait 800\nkey Alt+F4\nwait 800\n";
        RunResult r = tkftest::RunHeadless(base / ("lose" + std::to_string(seed)), run);
        ASSERT_EQ(r.status, 0) << r.trace.Text();
        Image im = tkftest::ReadPng(r.dir / "hand.png");
        int cards[5];
        for (int p = 0; p < 5; ++p) cards[p] = deck().Read(im, p);
        ASSERT_NE(cards[0], 0) << r.trace.Text();
        const tkftest::Event* e = only_result(r.trace);
        ASSERT_NE(e, nullptr);
        if (pkr::EvaluateHand(cards) != pkr::HAND_NOTHING) {
            EXPECT_EQ(r.trace.Count("dialog.show", {{"id", "321"}}), 0u);
            continue;
        }
        EXPECT_EQ(r.trace.Count("dialog.show", {{"id", "321"}}), 1u) << r.trace.Text();
        EXPECT_EQ(e->Int("lMoney"), 0);
        EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 1u);
        return;
    }
    ADD_FAILURE() << "no seed gave a losing first hand";
}

// A close posted while the hand result box is up waits for the box: the
// game then ends once, with the hand paid. The run is replayed with the
// close timed from the first run.
TEST_F(PkrEndToEnd, CloseDuringTheResultBoxEndsTheGameOnceAfterIt) {
    const std::string script = "wait 500\n" + hand_script("hand.png") + "wait 1000\n";
    RunResult first = run_game(base / "first", "series=1 music=0 money=30", script + "key Alt+F4\nwait 800\n");
    std::vector<const tkftest::Event*> boxes = first.trace.All("dialog.show", {{"id", "273"}});
    size_t started = first.trace.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
    ASSERT_EQ(boxes.size(), 1u) << first.trace.Text();
    ASSERT_NE(started, Trace::npos);
    long at = boxes[0]->time - first.trace.All("trace.note", {{"note", "game_host"}, {"window", "yes"}})[0]->time + 200;
    RunResult r = run_game(base / "second", "series=1 music=0 money=30 close=" + std::to_string(at), script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    auto seq = t.Sequence({{"dialog.show", {{"id", "273"}}}, {"dialog.end", {{"id", "273"}}}, {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < seq.size(); ++i) EXPECT_NE(seq[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("window.create"), t.Count("window.destroy"));
}

// A bet placed but not dealt comes back with the crowns.
TEST_F(PkrEndToEnd, AltF4BeforeTheDealGivesTheBetBack) {
    RunResult r = run_game(base / "altf4", "series=1 music=0 money=30",
                           "wait 500\n" + click(pkr::kBetRect[pkr::BET_25]) + "key Alt+F4\nwait 800\n");
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    if (const tkftest::Event* e = only_result(r.trace)) {
        EXPECT_EQ(e->Int("lMoney"), 30);
        EXPECT_EQ(e->Int("result"), 0);
    }
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
}

// Stand-alone: the menu at once, 1000 crowns and every bet button of 1000
// or less enabled; Set Amount 10 with a bet of 5 pending gives 15 crowns;
// Vegas chosen is what the right-button table shows. The boxes are centred
// on the screen: the options (211, 155), the amount (211, 155), the payoff
// sets (190, 75).
TEST_F(PkrEndToEnd, StandAloneMenuAmountAndPayoffs) {
    std::string script = "wait 500\nkey C\nwait 500\nshot start.png\n" + click(pkr::kBetRect[pkr::BET_5]) +
                         "key F2\nwait 500\nkey O\nwait 500\nclick 319 201\nwait 500\n";
    for (int i = 0; i < 6; ++i) script += "click 257 246\nwait 100\n";  // the bar's left arrow
    script += "click 276 293\nwait 500\n";                               // Set
    script += "key O\nwait 500\nclick 319 237\nwait 500\nclick 270 155\nwait 300\nclick 267 373\nwait 500\n";
    script += "key C\nwait 500\nrclick 600 420\nwait 500\nshot table.png\nkey Escape\nwait 500\n";
    script += "key Alt+F4\nwait 800\n";
    RunResult r = run_game(base / "sa", "series=0 music=0", script);
    ASSERT_EQ(r.status, 0) << r.trace.Text();
    const Trace& t = r.trace;
    EXPECT_EQ(t.Count("dialog.show", {{"id", "235"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "237"}, {"result", "306"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "237"}, {"result", "0"}}), 1u) << t.Text();  // the table
    if (const tkftest::Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lMoney"), 15) << t.Text();
    }
    // At the start every coin of 1000 or less is lit: its face is not grey.
    Image im = tkftest::ReadPng(r.dir / "start.png");
    ASSERT_GE(im.width, 640);
    for (int b = 0; b < pkr::kBetButtons; ++b) {
        const LayoutRect& c = pkr::kBetRect[b];
        uint32_t px = im.At(c.left + 10, c.CenterY());
        EXPECT_NE(px, 0xC0C0C0u) << "bet button " << b << " is grey";
    }
}

TEST_F(PkrEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {287, 79};  // the zoom map's Poker
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y, "key C\nwait 500\nkey Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 134, "TKFPKR", "RunPoker", "Varnex Games -- Poker",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

}  // namespace

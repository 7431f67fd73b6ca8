// The musical memory library end to end: the test front end game_host
// loads "tkftamb.dll", the script plays headless with a fixed seed, and the
// trace shows the notes, the boxes, the sounds and the result.
//
// The script cannot know the series in advance, so the test listens like a
// player: it runs the script so far, reads from the trace which musicians'
// notes the band just played, and runs again with those musicians clicked
// back. The same script gives the same run, so each run replays the game so
// far exactly.
#include <gtest/gtest.h>

#include <strings.h>

#include <string>
#include <vector>

#include "band.h"
#include "run.h"
#include "screenshot.h"
#include "tamblayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::Event;
using tkftest::RunResult;
using tkftest::Trace;

// Musician k's held note, as the trace names the file's last part.
const char* const kNoteFiles[tamb::kMusicians] = {"viol2.mid", "cello2.mid", "DRUM2.MID",
                                                  "sax2.mid",  "harp2.mid",  "clar2.mid"};
const char kTitle[] = "Varnex Games -- Tambrel";
// A click that starts the series: the curtain, away from every hot spot.
const char kFirstClick[] = "click 320 120\n";

RunResult run_game(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkftamb.dll", "RunTamb", "D:\\TOSKFENK\\tamb", args, script);
}

// The musician whose note file the sequencer opened, -1 for another file.
int musician_of(const Event& open) {
    std::string e = open.Get("element");
    std::string file = e.substr(e.find_last_of('\\') + 1);
    for (int k = 0; k < tamb::kMusicians; ++k)
        if (strcasecmp(file.c_str(), kNoteFiles[k]) == 0) return k;
    return -1;
}

// Every note played, in order: the band's and the player's presses alike.
std::vector<const Event*> notes_played(const Trace& t) { return t.All("mci.open", {{"type", "sequencer"}}); }

// The musicians of the last n notes played.
std::vector<int> last_notes(const Trace& t, int n) {
    std::vector<const Event*> opens = notes_played(t);
    std::vector<int> v;
    for (size_t i = opens.size() >= size_t(n) ? opens.size() - n : 0; i < opens.size(); ++i)
        v.push_back(musician_of(*opens[i]));
    return v;
}

std::string click_musician(int k) {
    const LayoutRect& r = tamb::kMusicianRect[k];
    return "click " + std::to_string(r.CenterX()) + " " + std::to_string(r.CenterY()) + "\nwait 300\n";
}

// How long the band takes over a series of n notes at the tempo, with the
// pause that comes before it, and a little more.
std::string wait_for_series(int n, int tempo) {
    return "wait " + std::to_string(500 + n * tamb::NoteMs(tempo) + (n - 1) * tamb::GapMs(tempo) + 500) + "\n";
}

const std::string kProbeEnd = "wait 100\nkey Alt+Q\nwait 300\n";

// The box's two lines, as the game showed them.
bool notice_shown(const Trace& t, const std::string& line1, const std::string& line2) {
    return t.Contains("trace.note", {{"note", "notice"}, {"line1", line1}, {"line2", line2}});
}

const Event* only_result(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

// Plays `rounds` rounds back from `start` (which ends just after the first
// series), listening to each series; answers the script so far and the
// series the band played last.
std::string repeat_rounds(const fs::path& dir, const std::string& args, std::string script, int rounds, int tempo,
                          std::vector<int>* series) {
    for (int r = 1; r <= rounds; ++r) {
        RunResult probe = run_game(dir, args, script + kProbeEnd);
        *series = last_notes(probe.trace, r);
        EXPECT_EQ(series->size(), size_t(r)) << probe.trace.Text();
        for (int k : *series) script += click_musician(k);
        script += wait_for_series(r + 1, tempo);
    }
    return script;
}

struct TambEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

// In a series at skill 0 (four musicians, tempo 6): the first click, three
// rounds clicked back, then a wrong musician ends the game with the three
// notes repeated as its result.
TEST_F(TambEndToEnd, ASeriesGameEndsOnAWrongMusicianWithTheLongestSeries) {
    const std::string args = "series=1 skill=0";
    std::vector<int> series;
    std::string script = repeat_rounds(base / "probe", args, "wait 500\n" + std::string(kFirstClick) + wait_for_series(1, 6),
                                       3, 6, &series);
    ASSERT_EQ(series.size(), 3u);
    for (int k : series) EXPECT_TRUE(k >= 0 && k < 4) << k;  // four musicians in play
    script += click_musician((series[0] + 1) % 4) + "wait 1000\nkey Enter\nwait 1000\n";
    RunResult r = run_game(base / "wrong", args, script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();

    EXPECT_TRUE(notice_shown(t, "Wrong musician!", "Longest series:  3")) << t.Text();
    EXPECT_EQ(t.SoundStarts("SOSORRY.WAV"), 1);
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    if (const Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lResult"), 3);
    }

    // The band's four-note series before the wrong press: at tempo 6 each
    // note lasts 700 ms and 300 ms pass between two.
    std::vector<const Event*> opens = notes_played(t);
    ASSERT_EQ(opens.size(), 1u + 1 + 2 + 2 + 3 + 3 + 4 + 1) << t.Text();
    long lastStop = -1;
    for (size_t i = opens.size() - 5; i < opens.size() - 1; ++i) {
        const std::string id = opens[i]->Get("id");
        std::vector<const Event*> plays = t.All("mci.play", {{"id", id}});
        std::vector<const Event*> closes = t.All("mci.close", {{"id", id}});
        ASSERT_FALSE(plays.empty());
        ASSERT_FALSE(closes.empty());
        // Device ids are used again; the note's own play and close follow its open.
        const Event* play = nullptr;
        const Event* close = nullptr;
        for (const Event* p : plays)
            if (!play && p->time >= opens[i]->time) play = p;
        for (const Event* c : closes)
            if (!close && play && c->time >= play->time) close = c;
        ASSERT_TRUE(play && close);
        EXPECT_NEAR(close->time - play->time, 700, 15) << opens[i]->line;
        if (lastStop >= 0) {
            EXPECT_NEAR(play->time - lastStop, 300, 15) << opens[i]->line;
        }
        lastStop = close->time;
    }
}

// Ten seconds without an answer end the series; with the effects off the
// band plays silently and the box comes all the same.
TEST_F(TambEndToEnd, TenSecondsWithoutAnAnswerEndTheSeries) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        RunResult r = run_game(base / (effects ? "on" : "off"), std::string("series=1 skill=0 effects=") + (effects ? "1" : "0"),
                               "wait 500\n" + std::string(kFirstClick) + "wait 12500\nkey Enter\nwait 1000\n");
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        EXPECT_TRUE(notice_shown(t, "Time ran out!", "Longest series:  0")) << t.Text();
        EXPECT_EQ(t.SoundStarts("ALARM.WAV"), effects ? 1 : 0);
        EXPECT_EQ(notes_played(t).size(), effects ? 1u : 0u);
        if (!effects) {
            EXPECT_EQ(t.Count("sound.start"), 0u);
        }
        if (const Event* e = only_result(t)) {
            EXPECT_EQ(e->Int("lResult"), 0);
        }
        // The box comes ten seconds after the series (500 ms pause, one note).
        size_t box = t.Find("dialog.show", {{"id", "201"}});
        size_t started = t.Find("trace.note", {{"note", "game_host"}, {"window", "yes"}});
        ASSERT_NE(box, Trace::npos);
        ASSERT_NE(started, Trace::npos);
        EXPECT_NEAR(t[box].time - t[started].time, 500 + 500 + 700 + 10000, 50);
    }
}

// Played alone the menu opens at once. After its Continue the round's series
// is played again and the player repeats it whole from its first note.
TEST_F(TambEndToEnd, StandAloneContinueReplaysTheWholeSeries) {
    const std::string args = "series=0";
    std::string script = "wait 500\nkey C\nwait 500\n" + std::string(kFirstClick) + wait_for_series(1, 8);
    RunResult first = run_game(base / "p1", args, script + kProbeEnd);
    EXPECT_EQ(first.trace.Count("dialog.show", {{"id", "453"}}), 1u);
    std::vector<int> one = last_notes(first.trace, 1);
    ASSERT_EQ(one.size(), 1u) << first.trace.Text();
    script += click_musician(one[0]) + wait_for_series(2, 8);
    RunResult second = run_game(base / "p2", args, script + kProbeEnd);
    std::vector<int> two = last_notes(second.trace, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], one[0]);
    // One of two, then the menu from its plaque and Continue: the two notes
    // come again.
    const LayoutRect& plaque = tamb::kOptionsButton;
    script += click_musician(two[0]) + "click " + std::to_string(plaque.CenterX()) + " " +
              std::to_string(plaque.CenterY()) + "\nwait 500\nkey C\n" + wait_for_series(2, 8);
    const size_t before = notes_played(second.trace).size() + 1;
    RunResult replay = run_game(base / "p3", args, script + kProbeEnd);
    EXPECT_EQ(last_notes(replay.trace, 2), two) << replay.trace.Text();
    EXPECT_EQ(notes_played(replay.trace).size(), before + 2);
    // Both notes again: the round is repeated, the next series has three.
    script += click_musician(two[0]) + click_musician(two[1]) + wait_for_series(3, 8);
    RunResult r = run_game(base / "end", args, script + kProbeEnd);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "453"}, {"result", "454"}}), 2u) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 0u) << t.Text();
    EXPECT_EQ(notes_played(t).size(), before + 2 + 2 + 3) << t.Text();
    std::vector<int> three = last_notes(t, 3);
    EXPECT_EQ(std::vector<int>(three.begin(), three.begin() + 2), two);
    if (const Event* e = only_result(t)) {
        EXPECT_EQ(e->Int("lResult"), 0);  // alone, no result
    }
}

// Free play with three musicians, chosen in the options: the first click
// starts, each press plays its musician for as long as it is held (the note
// loops), the places of the three left out take no press, and no box comes.
TEST_F(TambEndToEnd, FreePlayFromTheOptionsPlaysWhatIsPressed) {
    const LayoutRect& violin = tamb::kMusicianRect[0];
    const std::string hold = std::to_string(violin.CenterX()) + " " + std::to_string(violin.CenterY());
    const std::string script =
        "wait 500\nkey O\nwait 500\n"
        "click 285 303\nwait 200\n"                                                // Play Music
        "click 243 204\nwait 200\nclick 243 204\nwait 200\nclick 243 204\nwait 200\n"  // musicians 6 -> 3
        "key Enter\nwait 500\nkey N\nwait 500\nshot three.png\n" +
        std::string(kFirstClick) + "wait 300\ndown " + hold + "\nwait 2000\nup " + hold + "\nwait 300\n" +
        click_musician(3) + click_musician(5) + click_musician(1) + click_musician(2) +
        "wait 12000\nkey F2\nwait 500\nkey C\nwait 500\nkey Alt+Q\nwait 300\n";
    RunResult r = run_game(base / "free", "series=0", script);
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "115"}, {"result", "1"}})) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "457"}})) << t.Text();
    EXPECT_TRUE(t.Contains("dialog.end", {{"id", "453"}, {"result", "454"}})) << t.Text();  // F2, Continue
    std::vector<int> played;
    for (const Event* e : notes_played(t)) played.push_back(musician_of(*e));
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2})) << t.Text();
    // Held for two seconds, the 1.5-second note started again.
    std::vector<const Event*> opens = notes_played(t);
    ASSERT_FALSE(opens.empty());
    EXPECT_GE(t.Count("mci.play", {{"id", opens[0]->Get("id")}}), 2u) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 0u) << t.Text();

    // The stage of three against that of six: the violin, cello and drums
    // sit in both, the other three places are empty.
    RunResult six = run_game(base / "six", "series=0", "wait 500\nkey N\nwait 500\nshot six.png\nkey Alt+Q\nwait 300\n");
    tkftest::Image a = tkftest::ReadPng(r.dir / "three.png"), b = tkftest::ReadPng(six.dir / "six.png");
    ASSERT_FALSE(a.Empty() || b.Empty());
    for (int k = 0; k < tamb::kMusicians; ++k) {
        const LayoutRect& p = tamb::kMusicianRect[k];
        int differ = 0;
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x) differ += a.At(x, y) != b.At(x, y);
        if (k < 3) {
            EXPECT_EQ(differ, 0) << "musician " << k;
        } else {
            EXPECT_GT(differ, (p.right - p.left) * (p.bottom - p.top) / 10) << "musician " << k;
        }
    }
}

TEST_F(TambEndToEnd, MissingArtIsFatalAndTheParentStillHearsTheEnd) {
    RunResult r = run_game(base / "fatal", "series=1 dir=D:\\TOSKFENK", "wait 500\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    auto at = r.trace.Sequence({{"msgbox", {{"caption", "Fatal Error!"}, {"text", "Could not find file"}}},
                                {"parentnotify", {{"result", "0"}}}});
    EXPECT_NE(at[1], Trace::npos) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
}

// A close that comes while the menu, the rules scroll or a box is up waits
// until it is over: the game then ends once and the front end goes on.
TEST_F(TambEndToEnd, CloseDuringAModalLoopEndsTheGameOnceAfterIt) {
    const tkftest::CloseDuringModal cases[] = {
        {"menu_posted", "series=0 close=500", "453", "wait 1500\n", "wait 1500\n"},
        {"rules_posted", "series=1 close=1000", "900", "wait 500\nkey F1\nwait 1500\n", "wait 1500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_game(base / c.name, tkftest::CloseDuringModalArgs(c), tkftest::CloseDuringModalScript(c));
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(tkftest::CheckClosedOnceAfterModal(r.trace, c, "TKFTAMB", kTitle), "") << r.trace.Text();
    }
    // The time-out's box is up from about 11.7 s on.
    RunResult r = run_game(base / "boxed", "series=1 skill=0 close=12500",
                           "wait 500\n" + std::string(kFirstClick) + "wait 15000\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(tkftest::CheckCloseWaitedForDialog(r.trace, "201"), "") << r.trace.Text();
}

// From TOSKFENK's main menu through the zoom map into the game (its menu
// comes at once: New Game), and Alt+F4 back to the map.
TEST_F(TambEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutRect spot = {314, 181, 337, 203};  // the zoom map's Tambrel
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.CenterX(), spot.CenterY(),
                                                                              "key N\nwait 1500\nkey Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 120, "TKFTAMB", "RunTamb", kTitle,
                                             {{"dialog.show", {{"id", "453"}}},
                                              {"dialog.end", {{"id", "453"}, {"result", "457"}}}}),
              "")
        << t.Text();
}

}  // namespace

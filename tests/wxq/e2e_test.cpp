// The phrase guessing library end to end: the test front end game_host
// loads "tkfwxq.dll" and a script plays it headless on the virtual clock,
// with a phrase file of our own in a copy of the game's folder, so every
// round's phrase and every reveal are known in advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "disc.h"
#include "phrases.h"
#include "run.h"
#include "screenshot.h"
#include "wxqlayout.h"

namespace fs = std::filesystem;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

// Two records: after the first round's record 1 the rounds alternate.
const char kPhrase0[] = "A PENNY SAVED";     // 11 letters
const char kPhrase1[] = "RED SKY AT NIGHT";  // 13 letters
constexpr int kLetters1 = 13;
// Skill 0 reveals a letter every 4 seconds.
constexpr int kReveal = 4000;

std::string Record(const char* phrase) {
    PhraseRecord r;
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.szPhrase, phrase, std::strlen(phrase));
    int k = 0;
    for (const char* p = phrase; *p; ++p)
        if (*p != ' ') ++k;
    for (int i = 0; i < k; ++i) r.nOrder[i] = (uint8_t)(i + 1);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

struct WxqEndToEnd : ::testing::Test {
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();

    // The game through game_host from a copy of its folder on drive D, whose
    // phrase file is `phrases` (the game's own when empty; a missing file
    // when "-"); `series` is game_host's word for the play mode.
    RunResult Play(const std::string& name, const std::string& series, const std::string& script,
                   const std::string& phrases, const std::string& ini = "") {
        fs::path dir = base / name;
        fs::remove_all(dir);
        tkftest::DiscCopy disc(dir / "disc", {"TOSKFENK/qzv"});
        if (phrases == "-")
            disc.Remove("TOSKFENK/qzv/PHRASES.DAT");
        else if (!phrases.empty())
            disc.Replace("TOSKFENK/qzv/PHRASES.DAT", phrases);
        if (!ini.empty()) tkftest::WriteFile(dir / "TOSKFENK.INI", ini);
        // Skill 0: a letter every 4 seconds in the board game and the tour.
        tkftest::Run run = tkftest::GameHostRun("C:\\BIN\\tkfwxq.dll", "RunWXQ", "D:\\TOSKFENK\\qzv",
                                                "music=0 skill=0 " + series);
        run.script = script;
        run.drives = {{'C', tkftest::ProgramDir().parent_path()}, {'D', dir / "disc"}};
        return tkftest::RunHeadless(dir, run);
    }
};

// Sounds started from the game's sound folder.
size_t StartsOf(const Trace& t, const std::string& name) {
    return t.Count("sound.start", {{"file", ".\\SOUND\\" + name}});
}

// The score that game_host saw handed back (-1 unless it ended once).
long HandedBack(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0]->Int("lResult") : -1;
}

// Names the phrase: opened with its first letter (which the box keeps) or
// with Enter, then the rest typed and Enter.
std::string Guess(const std::string& phrase, bool withLetter) {
    std::string s = withLetter ? "key " + phrase.substr(0, 1) + "\nwait 200\ntype " + phrase.substr(1) + "\n"
                               : "key Enter\nwait 200\ntype " + phrase + "\n";
    return s + "key Enter\nwait 500\n";
}

TEST_F(WxqEndToEnd, ThreeRoundsInSeriesSumTheirScores) {
    const std::string script =
        "wait 500\n" +
        // Round 1 (record 1), named with the three starting letters shown.
        Guess(kPhrase1, true) + "key Enter\nwait 500\n" +
        // Round 2 (record 0): a wrong guess, then its letters run out.
        Guess(kPhrase1, false) + "wait " + std::to_string(8 * kReveal) + "\nkey Enter\nwait 500\n" +
        // Round 3 (record 1 again), named after two reveals.
        "wait " + std::to_string(2 * kReveal) + "\n" + Guess(kPhrase1, false) + "key Enter\nwait 1000\n";
    RunResult r = Play("series", "series=1", script, Record(kPhrase0) + Record(kPhrase1));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();

    // Won, lost, won: three notices; the third round closes the game.
    auto at = t.Sequence({{"sound.start", {{"file", ".\\SOUND\\YOUWIN.WAV"}}},
                          {"sound.start", {{"file", ".\\SOUND\\BADGUESS.WAV"}}},
                          {"sound.start", {{"file", ".\\SOUND\\GAMEOVER.WAV"}}},
                          {"sound.start", {{"file", ".\\SOUND\\YOUWIN.WAV"}}},
                          {"parentnotify", {{"result", "0"}}}});
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], Trace::npos) << "step " << i << "\n" << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 3u);
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 0u);  // no menu in series
    // Round 2 shows its 8 hidden letters, round 3 two.
    EXPECT_EQ(StartsOf(t, "REVEAL.WAV"), 10u);
    EXPECT_EQ(StartsOf(t, "WXQ8.WAV"), 3u);  // both records are titles
    EXPECT_EQ(t.Count("parentnotify"), 1u);
    EXPECT_EQ(HandedBack(t), 100 * (kLetters1 - 3) / kLetters1 + 0 + 100 * (kLetters1 - 5) / kLetters1);
}

TEST_F(WxqEndToEnd, QuittingMidRoundLeavesNoScore) {
    const std::string won = "wait 500\n" + Guess(kPhrase1, true) + "key Enter\nwait 2000\n";
    for (const char* quit : {"Alt+F4", "Alt+Q"}) {
        SCOPED_TRACE(quit);
        RunResult r = Play(quit, "series=1", won + "key " + quit + "\nwait 500\n", Record(kPhrase0) + Record(kPhrase1));
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        EXPECT_EQ(StartsOf(r.trace, "YOUWIN.WAV"), 1u) << r.trace.Text();
        EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
        EXPECT_EQ(HandedBack(r.trace), 0);
    }
}

// A close that comes while the guess box or a notice is up waits until the
// box is closed and its handler is done: the game then ends once.
TEST_F(WxqEndToEnd, ACloseDuringTheGuessBoxOrANoticeWaitsForIt) {
    const struct {
        const char* name;
        const char* box;  // the modal loop's template
        std::string script;
        long score;
    } cases[] = {
        // Esc keeps the letter the box opened with: a wrong guess.
        {"guess", "102", "wait 500\nkey R\nwait 1500\nkey Escape\nwait 1000\n", 0},
        {"notice", "201", "wait 500\n" + Guess(kPhrase1, true) + "wait 1000\nkey Enter\nwait 1000\n",
         100 * (kLetters1 - 3) / kLetters1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = Play(c.name, "series=1 close=1100", c.script, Record(kPhrase0) + Record(kPhrase1));
        const Trace& t = r.trace;
        EXPECT_EQ(r.status, 0) << t.Text();
        EXPECT_EQ(tkftest::CheckCloseWaitedForDialog(t, c.box), "") << t.Text();
        // Not a quit: the score so far is handed back.
        EXPECT_EQ(HandedBack(t), c.score);
    }
}

TEST_F(WxqEndToEnd, AOneRecordFilePlaysThatRecordEveryRound) {
    // Named at once each round: three wins of the one phrase.
    std::string script = "wait 500\n";
    for (int i = 0; i < 3; ++i) script += Guess(kPhrase0, true) + "key Enter\nwait 500\n";
    RunResult r = Play("one", "series=1", script, Record(kPhrase0));
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    EXPECT_EQ(StartsOf(r.trace, "YOUWIN.WAV"), 3u) << r.trace.Text();
    EXPECT_EQ(HandedBack(r.trace), 3 * (100 * 8 / 11));
}

TEST_F(WxqEndToEnd, ABadPhraseFileIsFatalAndTheParentStillHearsTheEnd) {
    const struct {
        const char* name;
        std::string phrases;
        const char* text;
    } cases[] = {
        {"missing", "-", "Could not find file"},
        {"empty", std::string(20, 'A'), "Could not find file"},
        {"bad", Record(kPhrase0) + std::string("12345") + Record(kPhrase1).substr(5), "Invalid file type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are drawn by the third round at the latest.
        std::string script = "wait 500\n";
        for (int i = 0; i < 3; ++i) script += Guess(kPhrase0, true) + "key Enter\nwait 500\n";
        RunResult r = Play(c.name, "series=1", script, c.phrases);
        EXPECT_EQ(r.status, 0) << r.trace.Text();
        auto at = r.trace.Sequence({{"msgbox", {{"caption", "Fatal Error!"}, {"text", c.text}}},
                                    {"parentnotify", {{"result", "0"}}}});
        EXPECT_NE(at[0], Trace::npos) << r.trace.Text();
        EXPECT_NE(at[1], Trace::npos) << r.trace.Text();
        EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
    }
}

// The options dialog shows the settings file's values; Defaults and OK
// write the four keys, Cancel writes nothing.
TEST_F(WxqEndToEnd, OptionsDefaultsAndOkWriteTheFourKeysCancelNothing) {
    const std::string ini = "[Wexomble]\nRandomLetters=Yes\nNumStartingLetters=6\nGameSpeed=2\nShowCategoryNames=No\n";
    // The menu opens at once; O is its Options. The small scroll is centred
    // in the window: Defaults at (356, 219)-(411, 237) on the screen.
    const std::string open = "wait 500\nkey O\nwait 500\n";
    RunResult ok = Play("ok", "series=0", open + "click 383 228\nwait 300\nkey Enter\nwait 500\nkey Alt+Q\nwait 300\n",
                        "", ini);
    EXPECT_EQ(ok.status, 0) << ok.trace.Text();
    EXPECT_EQ(ok.trace.Count("dialog.show", {{"id", "100"}}), 1u) << ok.trace.Text();
    EXPECT_EQ(ok.trace.Count("file.write"), 4u) << ok.trace.Text();  // one per key
    const std::string written = ok.File("TOSKFENK.INI");
    for (const char* line : {"RandomLetters=No", "NumStartingLetters=3", "GameSpeed=7", "ShowCategoryNames=Yes"})
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;

    RunResult cancel = Play("cancel", "series=0", open + "click 383 228\nwait 300\nkey Escape\nwait 500\nkey Alt+Q\nwait 300\n",
                            "", ini);
    EXPECT_EQ(cancel.status, 0) << cancel.trace.Text();
    EXPECT_EQ(cancel.trace.Count("dialog.show", {{"id", "100"}}), 1u) << cancel.trace.Text();
    EXPECT_EQ(cancel.trace.Count("file.write"), 0u) << cancel.trace.Text();
    EXPECT_EQ(cancel.File("TOSKFENK.INI"), ini);
}

// Stand-alone rounds follow the settings file: six starting letters at
// speed 10 (a reveal every half second), in a random order.
TEST_F(WxqEndToEnd, StandAloneRoundsFollowTheSettingsFile) {
    const std::string ini = "[Wexomble]\nRandomLetters=Yes\nNumStartingLetters=6\nGameSpeed=10\nShowCategoryNames=No\n";
    RunResult r = Play("settings", "series=0", "wait 500\nkey N\nwait 500\nshot six.png\nwait 3300\nkey Enter\nwait 300\nkey Alt+Q\nwait 300\n",
                       Record(kPhrase0) + Record(kPhrase1), ini);
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    // 13 letters, 6 shown at the start, then one every 500 ms: the last
    // at 3.5 s, the round lost.
    EXPECT_EQ(StartsOf(r.trace, "REVEAL.WAV"), 7u) << r.trace.Text();
    EXPECT_EQ(StartsOf(r.trace, "GAMEOVER.WAV"), 1u);
    EXPECT_EQ(StartsOf(r.trace, "WXQ8.WAV"), 0u);  // no category
}

// From TOSKFENK's main menu through the zoom map into the game and back.
// (The main menu appears after the two opening videos, 12 s; the install
// code 2 takes the pickers from the program directory.)
TEST_F(WxqEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {316, 325};  // the zoom map's WEXOMBLE
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"  // New Game from the game's menu
                                                                              "wait 1500\n"
                                                                              "key Alt+Q\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 132, "TKFWXQ", "RunWXQ", "Varnex Games -- Wexomble",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

}  // namespace

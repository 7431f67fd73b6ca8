// The cryptogram library end to end: the test front end game_host loads
// "tkfcrypt.dll" and the script plays headless; the trace shows the boxes,
// the sounds and the result.
//
// To solve a quotation the test plays like a player: a first run ends with
// a screenshot, the quotation of the record that "varnex.ini" names is laid
// out by the rules unit, each glyph of the picture is read by matching it
// against the glyph sheet, and a second run types the answer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cryptogram.h"
#include "disc.h"
#include "discbmp.h"
#include "discmedia.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;
using namespace cryptogram;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

RunResult RunGame(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkfcrypt.dll", "RunCrypt", "D:\\TOSKFENK\\crypt", args, script);
}

fs::path GameFolder() { return tkftest::DiscDir() / "TOSKFENK" / "crypt"; }

// Record n of the built phrase file.
PhraseRecord Record(int n) {
    dg::Bytes plain;
    EXPECT_TRUE(dg::szdd_expand(tkftest::DiscBytes(GameFolder(), "Crypt.lz"), plain));
    PhraseRecord r = {};
    EXPECT_TRUE(plain.size() >= size_t(n + 1) * kRecordBytes &&
                ParsePhraseRecord(plain.data() + size_t(n) * kRecordBytes, kRecordBytes, &r));
    return r;
}

// The number the run wrote under [Cryptograms] Record.
int RecordOfRun(const RunResult& r) {
    const std::string ini = r.File("varnex.ini");
    const size_t at = ini.find("Record=");
    EXPECT_NE(at, std::string::npos) << ini;
    return at == std::string::npos ? -1 : std::atoi(ini.c_str() + at + 7);
}

// The cipher on the screen: every letter glyph of the quotation's layout
// read against the glyph sheet's row of plain letters (black ink on the
// parchment). cipher[p] is the letter shown for plain letter p, -1 when p
// does not occur.
std::vector<int> ReadCipher(const tkftest::Image& shot, const PhraseRecord& record) {
    const auto sheet = tkftest::DiscBmp(tkftest::ProgramDir().parent_path() / "resart" / "tkfcrypt", "100.bmp");
    EXPECT_TRUE(sheet.ok);
    CCryptogram layout;
    layout.NewGame(record, 0, [] { static int n = 0; return n++; });
    std::vector<int> cipher(kLetters, -1);
    size_t g = 0;
    for (const char* c = record.szQuotation; *c; ++c) {
        GlyphCell cell;
        if (!GlyphOf(*c, &cell)) continue;
        const BoardGlyph& at = layout.QuotationGlyphs()[g++];
        if (!IsLetter(*c)) continue;
        int best = -1, bestMiss = 1 << 30;
        for (int l = 0; l < kLetters; ++l) {
            int miss = 0;
            for (int y = 0; y < kGlyphHeight; ++y)
                for (int x = 0; x < 11; ++x) {
                    const bool ink = sheet.image.at(11 * l + x, y) != dg::C::White;
                    const bool shown = shot.At(at.x + x, at.y + y) == 0x000000;
                    miss += ink != shown;
                }
            if (miss < bestMiss) bestMiss = miss, best = l;
        }
        EXPECT_EQ(bestMiss, 0) << "glyph at " << at.x << "," << at.y;
        const int p = *c - 'A';
        if (cipher[p] >= 0) {
            EXPECT_EQ(cipher[p], best);
        }
        cipher[p] = best;
    }
    return cipher;
}

// The keys that solve the quotation from that cipher: for each wrong letter
// its cipher letter, then the letter itself (an exchange, which may swap).
std::string SolvingKeys(std::vector<int> cipher) {
    std::vector<int> plain(kLetters, -1);
    for (int p = 0; p < kLetters; ++p)
        if (cipher[p] >= 0) plain[cipher[p]] = p;
    std::string keys;
    for (int p = 0; p < kLetters; ++p) {
        if (cipher[p] < 0 || cipher[p] == p) continue;
        const int P = cipher[p], q = plain[p];
        keys += std::string("key ") + char('A' + P) + "\nwait 50\nkey " + char('A' + p) + "\nwait 50\n";
        cipher[p] = p;
        plain[p] = p;
        if (q >= 0) {
            cipher[q] = P;
            plain[P] = q;
        } else {
            plain[P] = -1;
        }
    }
    return keys;
}

int RightLetters(const std::vector<int>& cipher) {
    int n = 0;
    for (int p = 0; p < kLetters; ++p) n += cipher[p] == p;
    return n;
}

const tkftest::Event* OnlyResult(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

class CryptEndToEnd : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(CryptEndToEnd, AltQAtOnceScoresNothing) {
    RunResult r = RunGame(base / "quit", "series=1 music=0", "wait 500\nshot start.png\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Event* result = OnlyResult(r.trace);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Get("lResult"), "0");
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 1u);
    EXPECT_EQ(r.trace.Count("window.create", {{"title", "Varnex Games -- Cryptograms"}}), 1u) << r.trace.Text();
}

// F1 shows the rules scroll in play; the clock stands still meanwhile, so
// a long read does not run the hourglass out.
TEST_F(CryptEndToEnd, RulesInPlayHoldTheClock) {
    RunResult r = RunGame(base / "rules", "series=1 skill=2 music=0 effects=0",
                          "wait 500\nkey F1\nwait 80000\nkey Escape\nwait 500\nkey Alt+Q\nwait 300\n");
    const Trace& t = r.trace;
    EXPECT_EQ(t.Count("dialog.end", {{"id", "900"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 0u) << t.Text();  // no "Time's up!"
    const tkftest::Event* result = OnlyResult(t);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Get("lResult"), "0");
}

TEST_F(CryptEndToEnd, SolvedByTypingInTheBoardGame) {
    RunResult look = RunGame(base / "look", "series=1 music=0", "wait 500\nshot start.png\nkey Alt+Q\nwait 300\n");
    const PhraseRecord record = Record(RecordOfRun(look));
    const std::vector<int> cipher = ReadCipher(tkftest::DecodePng(look.File("start.png")), record);
    ASSERT_LT(RightLetters(cipher), 26);
    RunResult r = RunGame(base / "solve", "series=1 music=0",
                          "wait 500\n" + SolvingKeys(cipher) + "wait 300\nshot win.png\nkey Enter\nwait 500\n");
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text();
    const tkftest::Event* result = OnlyResult(t);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Get("lResult"), "100") << t.Text();
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
    // The notice box ("You win!", "Score:  100") over the solved quotation.
    EXPECT_EQ(t.Count("dialog.show", {{"id", "201"}}), 1u) << t.Text();
    EXPECT_FALSE(r.File("win.png").empty());
}

TEST_F(CryptEndToEnd, TimeUpAtTheHardestSkillScoresTheRightLetters) {
    RunResult look = RunGame(base / "look", "series=1 skill=2 music=0", "wait 500\nshot start.png\nkey Alt+Q\nwait 300\n");
    const PhraseRecord record = Record(RecordOfRun(look));
    const int right = RightLetters(ReadCipher(tkftest::DecodePng(look.File("start.png")), record));
    EXPECT_GE(right, 8);
    // Nine intervals of 70 000 / 9 ms.
    RunResult r = RunGame(base / "late", "series=1 skill=2 music=0", "wait 71000\nkey Enter\nwait 500\n");
    const tkftest::Event* result = OnlyResult(r.trace);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Get("lResult"), std::to_string(2 * right)) << r.trace.Text();
    EXPECT_EQ(r.trace.Count("dialog.show", {{"id", "201"}}), 1u) << r.trace.Text();  // "Time's up!"
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
}

// The phrase file as the game may find it: stored plain it plays as the
// compressed one does; missing, cut short inside its compressed data, or
// plain but ending before the record's closing quotes, it gives the file
// error box and the game ends.
TEST_F(CryptEndToEnd, ThePhraseFilePlainCompressedOrBroken) {
    dg::Bytes plain;
    ASSERT_TRUE(dg::szdd_expand(tkftest::DiscBytes(GameFolder(), "Crypt.lz"), plain));
    const std::string packed = tkftest::ReadFile(GameFolder() / "Crypt.lz");
    enum Change { KEEP, PLAIN, REMOVE, CUT_PACKED, CUT_PLAIN };
    struct {
        const char* name;
        Change change;
        bool error;
    } cases[] = {{"compressed", KEEP, false}, {"plain", PLAIN, false}, {"missing", REMOVE, true},
                 {"cut_packed", CUT_PACKED, true}, {"cut_plain", CUT_PLAIN, true}};
    for (auto& c : cases) {
        tkftest::DiscCopy disc(base / c.name / "disc", {"TOSKFENK/crypt"});
        const std::string file = "TOSKFENK/crypt/Crypt.lz";
        if (c.change == PLAIN) disc.Replace(file, std::string(plain.begin(), plain.end()));
        if (c.change == REMOVE) disc.Remove(file);
        if (c.change == CUT_PACKED) disc.Replace(file, packed.substr(0, 200));
        if (c.change == CUT_PLAIN) disc.Replace(file, std::string(plain.begin(), plain.begin() + 10));
        RunResult r = tkftest::RunGameHost(base / c.name / "run", "tkfcrypt.dll", "RunCrypt", "D:\\TOSKFENK\\crypt",
                                           "series=1 music=0", "wait 500\nkey Enter\nwait 500\nkey Alt+Q\nwait 300\n", "",
                                           {{'C', tkftest::ProgramDir().parent_path()}, {'D', disc.Root()}});
        EXPECT_EQ(r.status, 0) << c.name << r.trace.Text();
        EXPECT_EQ(r.trace.Count("msgbox"), c.error ? 1u : 0u) << c.name << r.trace.Text();
        if (c.error) {
            EXPECT_NE(r.trace.Text().find("File error.  Check Crypt.lz."), std::string::npos) << r.trace.Text();
        }
        EXPECT_EQ(r.trace.Count("parentnotify"), 1u) << c.name;
        const tkftest::Event* result = OnlyResult(r.trace);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->Get("lResult"), "0") << c.name;
    }
}

TEST_F(CryptEndToEnd, StandAloneOpensTheMenuAtOnceWithItsOptions) {
    // Options and OK, then Audio Settings and OK in the same menu, then New
    // Game; F2 brings the menu back, and Continue goes on with the game.
    RunResult r = RunGame(base / "sa", "series=0 music=0",
                          "wait 500\nkey O\nwait 500\nshot options.png\nkey Enter\nwait 500\nkey A\nwait 500\nkey Enter\nwait 500\n"
                          "key N\nwait 800\nkey F2\nwait 500\nkey C\nwait 500\nshot game.png\nkey Alt+Q\nwait 300\n");
    const Trace& t = r.trace;
    EXPECT_EQ(t.Count("dialog.show", {{"id", "453"}}), 2u) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "865"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "463"}}), 1u) << t.Text();
    EXPECT_EQ(t.Count("dialog.end", {{"id", "453"}, {"result", "457"}}), 1u) << t.Text();
    EXPECT_FALSE(r.File("game.png").empty());
    EXPECT_EQ(t.Count("parentnotify", {{"result", "0"}}), 1u);
}

// Each hot spot of the crypt plays its sound (the skull and the urns come
// alive meanwhile); with the effects off none does.
TEST_F(CryptEndToEnd, TheHotSpotsAnswerOnlyWithSoundEffectsOn) {
    struct {
        LayoutRect spot;
        const char* sound;
    } spots[] = {{kUrn[0], "OUTTHERE.WAV"}, {kUrn[1], "SPOOKMUS.WAV"}, {kUrn[2], "BUTFLIES.WAV"},
                 {kGryphon, "GRYPHON.WAV"},  {kStairs, "STAIRS.WAV"},   {kHourglassSpot, "SANDTIME.WAV"},
                 {kTorch[0], "FIREENG.WAV"}};
    std::string clicks = "wait 500\n";
    for (auto& s : spots)
        clicks += "click " + std::to_string(s.spot.CenterX()) + " " + std::to_string(s.spot.CenterY()) + "\nwait 6000\n";
    clicks += "click " + std::to_string(kSkull.CenterX()) + " " + std::to_string(kSkull.CenterY()) + "\nwait 6000\n";
    RunResult on = RunGame(base / "on", "series=1 music=0 effects=1", clicks + "key Alt+Q\nwait 300\n");
    for (auto& s : spots) EXPECT_EQ(on.trace.SoundStarts(s.sound), 1) << s.sound << "\n" << on.trace.Text();
    int jokes = 0;
    for (const char* joke : {"JOKE1.WAV", "JOKE2.WAV", "JOKE3.WAV", "JOKE4.WAV", "JOKE5.WAV", "JOKE6.WAV"})
        jokes += on.trace.SoundStarts(joke);
    EXPECT_EQ(jokes, 1) << on.trace.Text();
    RunResult off = RunGame(base / "off", "series=1 music=0 effects=0", clicks + "key Alt+Q\nwait 300\n");
    EXPECT_EQ(off.trace.Count("sound.start"), 0u) << off.trace.Text();
    EXPECT_EQ(OnlyResult(off.trace) != nullptr, true);
}

// TOSKFENK's main menu, "Play Mini-Games Stand-Alone", the zoom map's
// cryptogram spot, New Game from the game's menu, Alt+F4 back to the map.
TEST_F(CryptEndToEnd, FromTheMainMenuThroughTheZoomMapAndBack) {
    const LayoutPoint spot = {227, 343};
    RunResult r = tkftest::RunFrontEnd(base / "shell", tkftest::ZoomMapRoundTrip(spot.x, spot.y,
                                                                              "key N\n"
                                                                              "wait 1500\n"
                                                                              "key Alt+F4\n"));
    const Trace& t = r.trace;
    EXPECT_EQ(r.status, 0) << t.Text().substr(t.Text().size() > 3000 ? t.Text().size() - 3000 : 0);
    EXPECT_EQ(tkftest::CheckZoomMapRoundTrip(t, 116, "TKFCRYPT", "RunCrypt", "Varnex Games -- Cryptograms",
                                             {{"dialog.show", {{"id", "453"}}}}),
              "")
        << t.Text();
}

}  // namespace

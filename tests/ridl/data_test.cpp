// The riddles game's files on the generated disc: every file its string
// table names, the riddle file read back through the game's own reader, and
// the pictures the game lays out by the places of its layout.
//
// The test is a module with the game's resource script, so its string table
// is the game's, and its file calls go through the DOS layer as the game's do.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "discbmp.h"
#include "discmedia.h"
#include "riddle.h"
#include "ridlres.h"
#include "win16.h"

namespace {

std::string DiscFolder() {
    const char* disc = std::getenv("TKF_TEST_DISC");
    return std::string(disc ? disc : "") + "/TOSKFENK/riddles";
}

// Drive R is the game's folder; set before the platform reads its drive map.
struct DriveSetup {
    DriveSetup() {
        std::string map = "R=" + DiscFolder();
        const char* old = std::getenv("TKF_DRIVES");
        if (old && *old) map = std::string(old) + ";" + map;
        ::setenv("TKF_DRIVES", map.c_str(), 1);
    }
} drive_setup;

// The game runs with its folder current.
void EnterGameFolder() {
    ASSERT_EQ(_chdrive('R' - 'A' + 1), 0);
    ASSERT_EQ(_chdir("R:\\"), 0);
}

std::vector<uint8_t> ReadWhole(const char* dosPath) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(dosPath, "rb");
    if (!f) return bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

dg::DecodedBmp Picture(const std::string& name) { return tkftest::DiscBmp(DiscFolder(), ".\\ART\\" + name); }

std::string LoadName(UINT id) {
    char buf[128] = {};
    LoadString(tkf_module_instance(), id, buf, sizeof buf);
    return buf;
}

TEST(RidlData, EveryFileOfTheStringTableIsThere) {
    EnterGameFolder();
    for (UINT id = IDS_FIRST_FILE; id <= IDS_LAST_FILE; ++id) {
        const std::string name = LoadName(id);
        ASSERT_FALSE(name.empty()) << id;
        EXPECT_TRUE(FileExists(name.c_str())) << name;
    }
    EXPECT_NE(FindResource(tkf_module_instance(), MAKEINTRESOURCE(IDD_RIDDLE_OPTIONS), RT_DIALOG), nullptr);
    EXPECT_NE(FindResource(tkf_module_instance(), MAKEINTRESOURCE(IDB_OPTIONS_UP), RT_BITMAP), nullptr);
    EXPECT_NE(FindResource(tkf_module_instance(), MAKEINTRESOURCE(IDB_OPTIONS_DOWN), RT_BITMAP), nullptr);
}

TEST(RidlData, OurRiddleFilePassesEveryCheck) {
    EnterGameFolder();
    const std::vector<uint8_t> file = ReadWhole(LoadName(IDS_RIDDLES).c_str());
    ASSERT_EQ(file.size(), (size_t)ridl::kRiddleCount * ridl::kRecordBytes);
    std::set<int> sounds;
    for (int n = 0; n < ridl::kRiddleCount; ++n) {
        RiddleRecord r;
        char log[kRiddleLogBytes];
        ASSERT_EQ(ReadRiddleRecord(file.data(), file.size(), n, &r, log), ERR_NONE) << n << ": " << log;
        EXPECT_TRUE(sounds.insert(r.nSound).second) << "sound number " << r.nSound << " twice";
        EXPECT_EQ(std::string(r.szQuestion).find('!'), std::string::npos) << n;
        // Something to answer, and the answer as stored is right.
        ASSERT_NE(r.szAnswer[0][0], 0) << n;
        std::string typed = r.szAnswer[0];
        for (char& c : typed) c = (char)std::toupper((unsigned char)c);
        EXPECT_TRUE(CheckAnswer(r, typed.c_str())) << n << ": " << typed;
        // The question fits the tablet.
        QuestionLine lines[kMaxQuestionLines];
        const int count = BreakQuestion(r.szQuestion, lines);
        EXPECT_LE(ridl::kQuestionAt.y + (count - 1) * ridl::kLinePitchY + ridl::kGlyphHeight, ridl::kQuestionArea.bottom)
            << n << ": " << r.szQuestion;
        // And it is read aloud.
        char narration[kNarrationNameBytes];
        NarrationName(r.nSound, narration);
        EXPECT_TRUE(FileExists(narration)) << narration;
    }
}

TEST(RidlData, PicturesFitTheirPlaces) {
    const dg::DecodedBmp bg = Picture("RIDDLES.BMP");
    ASSERT_TRUE(bg.ok);
    ASSERT_EQ(bg.image.w, ridl::kWindowWidth);
    ASSERT_EQ(bg.image.h, ridl::kWindowHeight);
    // The answer box's colours: dark text (entry 5) on a light brush (11).
    auto light = [](const dg::Rgb& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; };
    EXPECT_LT(light(bg.palette[5]), 70);
    EXPECT_GT(light(bg.palette[11]), 200);
    // Entry 11 is the box and nothing else; no picture shows entry 5.
    for (int y = 0; y < bg.image.h; ++y)
        for (int x = 0; x < bg.image.w; ++x) {
            const uint8_t p = bg.image.at(x, y);
            ASSERT_NE(p, 5) << x << "," << y;
            ASSERT_EQ(p == 11, ridl::kAnswerBox.Contains(x, y)) << x << "," << y;
        }

    const dg::DecodedBmp dial = Picture("DIALCEL.BMP");
    ASSERT_TRUE(dial.ok);
    EXPECT_EQ(dial.image.w, ridl::kClockCels * ridl::kClockCelWidth);
    EXPECT_EQ(dial.image.h, ridl::kClockCelHeight);

    const dg::DecodedBmp font = Picture("RIDFONT.BMP");
    ASSERT_TRUE(font.ok);
    ASSERT_EQ(font.image.w, 460);
    ASSERT_EQ(font.image.h, ridl::kGlyphHeight);
    for (int g = 0; g < ridl::kGlyphCount; ++g) {
        int ink = 0;
        for (int y = 0; y < ridl::kGlyphHeight; ++y)
            for (int x = 0; x < ridl::kGlyphWidth; ++x) ink += font.image.at(g * ridl::kGlyphWidth + x, y) != 255;
        EXPECT_EQ(ink > 0, g != ridl::kUnusedGlyph) << "glyph " << g;
    }

    // The lake's strips: opaque cels of the lake, within it, the last cel
    // the lake as it was (the screen keeps it after the animation).
    const char* strips[ridl::kLakeAnimations] = {"RIDFISH.BMP", "NESSIE.BMP", "SKIER.BMP"};
    for (int k = 0; k < ridl::kLakeAnimations; ++k) {
        SCOPED_TRACE(strips[k]);
        const ridl::LakeAnimation& a = ridl::kLakeAnimation[k];
        const dg::DecodedBmp s = Picture(strips[k]);
        ASSERT_TRUE(s.ok);
        ASSERT_EQ(s.image.w, a.cels * a.celWidth);
        ASSERT_EQ(s.image.h, a.celHeight);
        EXPECT_TRUE(ridl::kLake.Contains(a.at.x, a.at.y));
        EXPECT_TRUE(ridl::kLake.Contains(a.at.x + a.celWidth - 1, a.at.y + a.celHeight - 1));
        int differ = 0;
        for (int y = 0; y < a.celHeight; ++y)
            for (int x = 0; x < a.celWidth; ++x)
                differ += s.image.at((a.cels - 1) * a.celWidth + x, y) != bg.image.at(a.at.x + x, a.at.y + y);
        EXPECT_EQ(differ, 0);
    }
}

TEST(RidlData, SoundsPlayTheTuneRunsPastItsLoopAndTheRulesPage) {
    const tkftest::fs::path dir = DiscFolder();
    for (UINT id : {IDS_TICK, IDS_TIMEOUT, IDS_CONGRATS, IDS_NOPE, IDS_TRYAGAIN, IDS_COLUMN, IDS_LAKEFISH, IDS_SERPENT,
                    IDS_JETSKI})
        EXPECT_EQ(tkftest::CheckEffect(dir, LoadName(id)), "") << LoadName(id);
    // The narrations are longer than effects: the rules' and each riddle's.
    const tkftest::WaveInfo rules = tkftest::ReadWave(tkftest::DiscBytes(dir, LoadName(IDS_NARRATION)));
    EXPECT_TRUE(rules.ok);
    EXPECT_GT(rules.secs, 2.0);
    for (int nSound : {1, 100, 201}) {
        char name[kNarrationNameBytes];
        NarrationName(nSound, name);
        const tkftest::WaveInfo w = tkftest::ReadWave(tkftest::DiscBytes(dir, name));
        if (tkftest::ResolveDos(dir, name).empty()) continue;  // a number no riddle has
        EXPECT_TRUE(w.ok) << name;
        EXPECT_GE(w.secs, 1.5) << name;
    }
    EXPECT_GT(tkftest::DiscMidiSeconds(dir, LoadName(IDS_MUSIC)), 32.87);  // looped from 1.93 s to 32.87 s
    std::string why;
    const int pages = tkftest::RulesTextPages(tkftest::DiscBytes(dir, LoadName(IDS_RULES)), &why);
    EXPECT_GE(pages, 1) << why;
    EXPECT_LE(pages, 10);
}

}  // namespace

// The shared helpers: answers, text search, the record scrambler, the error
// log, file tests, chance and delay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gamelib/gameutil.h"

namespace fs = std::filesystem;

namespace {

// Drive X is a scratch folder for the file tests; set before the platform
// reads its drive map.
fs::path scratch_dir() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tkf_gamelib_util_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}
struct DriveSetup {
    DriveSetup() {
        std::string map = "X=" + scratch_dir().string();
        const char* old = std::getenv("TKF_DRIVES");
        if (old && *old) map = std::string(old) + ";" + map;
        ::setenv("TKF_DRIVES", map.c_str(), 1);
    }
} drive_setup;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GamelibErrorTexts, TableAndCodes) {
    EXPECT_STREQ(errorTexts[ERR_NONE], "No Error");
    EXPECT_STREQ(errorTexts[ERR_FTYPE], "Invalid file type");
    EXPECT_STREQ(errorTexts[ERR_PATH], "Invalid Path");
    EXPECT_STREQ(errorTexts[ERR_FUTURE5], "Future Use #17");
    // Only the low byte is the code; codes past the table are unknown.
    EXPECT_STREQ(ErrorText(0x0101), "Out of memory");
    EXPECT_STREQ(ErrorText(200), "Unknown Error");
}

struct AnswerCase {
    const char* first;
    const char* second;
    bool match;
};

// Builds a long answer and the player's version of it: "the" before each
// word in the answer, the words spread out with spaces in the guess.
std::string long_answer_text(int words) {
    std::string out;
    for (int i = 0; i < words; ++i) out += std::string(i ? " " : "") + "the w" + (char)('a' + i % 26);
    return out;
}
std::string long_guess_text(int words, size_t width) {
    std::string out;
    for (int i = 0; i < words; ++i) out += std::string("W") + (char)('A' + i % 26) + "   ";
    out.resize(width, ' ');
    return out;
}

TEST(GamelibAnswersMatch, Table) {
    // A 300-character answer against guesses of 1,000 characters.
    const std::string long_answer = long_answer_text(43);
    const std::string long_guess = long_guess_text(43, 1000);
    const std::string long_guess_extra = long_guess_text(43, 999) + "X";
    ASSERT_EQ(long_answer.size(), 300u);
    ASSERT_EQ(long_guess.size(), 1000u);
    const std::string letters_300(300, 'q');
    const std::string letters_1000(1000, 'Q');
    const AnswerCase cases[] = {
        {"The Great Wall", "great wall", true},
        {"Great Wall", "THE GREAT WALL", true},
        {"Great Wall", "A GREAT WALL", false},
        {"the cat", "A CAT", false},
        {"the cat", "THECAT", true},
        {"the cat", "TAT", false},
        {"a dog", "DDG", false},
        {"an apple a day", "APPLE DAY", true},
        {"cat and dog", "THE CAT AND THE DOG", false},
        {"jack-in-the-box", "JACK IN THE BOX", true},
        {"a-frame", "FRAME", false},
        {"rock 'n' roll", "ROCK N ROLL", true},
        {"Great Walls", "GREAT WALL", false},
        {"The Great Wall", "THE GREAT WALL", true},
        {"Mount Everest", "MOUNTEVEREST", true},
        {"hello, world", "HELLO WORLD", true},
        {"an owl", "NOWL", false},
        // A word that only begins like an article is no article.
        {"theatre", "ATRE", false},
        {"cat", "CATS", false},
        {"cats", "CAT", false},
        {"Plan A", "PLAN A", true},
        {"Plan A", "PLAN", false},
        // Which article to leave out is only known further on.
        {"the the end", "THEEND", true},
        {"a an ant", "AANT", true},
        // The player's leading THE may belong to the answer.
        {"the-end", "THE END", true},
        {"", "", true},
        {"x", "", false},
        {long_answer.c_str(), long_guess.c_str(), true},
        {long_answer.c_str(), long_guess_extra.c_str(), false},
        {letters_300.c_str(), letters_1000.c_str(), false},
        {letters_1000.c_str(), letters_300.c_str(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswersMatch(c.first, c.second) != 0, c.match) << '"' << c.first << "\" vs \"" << c.second << '"';
}

TEST(GamelibTextSearch, FindUpperRemove) {
    std::string text = std::string(100, '.') + "Needle here, NEEDLE there";
    char* hit = FindTextNoCase(text.data(), "needle");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit - text.data(), 100);
    EXPECT_EQ(FindTextNoCase(text.data(), "haystack"), nullptr);
    const std::string long_word(120, 'n');
    EXPECT_EQ(FindTextNoCase(text.data(), long_word.c_str()), nullptr);

    char phrase[] = " the cat and the hat, theatre";
    UpperCaseWord(phrase, " the ");
    EXPECT_STREQ(phrase, " THE cat and THE hat, theatre");
    UpperCaseWord(phrase, "");  // nothing, and no endless loop
    EXPECT_STREQ(phrase, " THE cat and THE hat, theatre");

    char chars[] = "r-o-c-k";
    RemoveChar(chars, '-');
    EXPECT_STREQ(chars, "rock");
}

TEST(GamelibScramble, InverseAndEveryByteChanged) {
    std::string original(200, '\0');
    for (size_t i = 0; i < original.size(); ++i) original[i] = (char)(i * 37 + 11);
    std::string buf = original;
    ScrambleBuffer(buf.data(), (long)buf.size());
    for (size_t i = 0; i < buf.size(); ++i) EXPECT_NE(buf[i], original[i]) << "byte " << i;
    EXPECT_EQ((BYTE)(buf.back() ^ original.back()), (BYTE)((1 - kScrambleKey) & 0xFF));
    UnscrambleBuffer(buf.data(), (long)buf.size());
    EXPECT_EQ(buf, original);
    ScrambleBuffer(nullptr, 10);  // no crash
}

TEST(GamelibErrorLog, AppendsEntriesOnNewLines) {
    fs::path host = scratch_dir() / "ERROR.LOG";
    fs::remove(host);
    AppendToLog("X:\\ERROR.LOG", "first %d", 1);
    EXPECT_EQ(slurp(host), "\nfirst 1");
    // A long entry (a path near the old limit and beyond) is written whole.
    std::string path(400, 'p');
    AppendToLog("X:\\ERROR.LOG", "bad file %s", path.c_str());
    EXPECT_EQ(slurp(host), "\nfirst 1\nbad file " + path);
    AppendToLog("X:\\ERROR.LOG", nullptr);
    EXPECT_EQ(slurp(host).size(), 8 + 10 + path.size());
    // A log that cannot be written is skipped.
    AppendToLog("Q:\\NODRIVE\\ERROR.LOG", "lost %s", "entry");
}

TEST(GamelibFiles, ExistsAndSize) {
    std::ofstream(scratch_dir() / "DATA.BIN", std::ios::binary) << std::string(1234, 'x');
    EXPECT_TRUE(FileExists("X:\\DATA.BIN"));
    EXPECT_TRUE(FileExists("x:\\data.bin"));
    EXPECT_EQ(QueryFileSize("X:\\DATA.BIN"), 1234);
    EXPECT_FALSE(FileExists("X:\\MISSING.BIN"));
    fs::create_directories(scratch_dir() / "FOLDER");
    EXPECT_FALSE(FileExists("X:\\FOLDER"));
    EXPECT_EQ(QueryFileSize("X:\\MISSING.BIN"), -1);
}

TEST(GamelibChance, BoundsAndPause) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(RandomChance(0));
        EXPECT_TRUE(RandomChance(100));
    }
    DWORD start = GetTickCount();
    PauseMs(50);
    EXPECT_GE((DWORD)(GetTickCount() - start), 50u);
}

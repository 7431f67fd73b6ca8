// The rules of the riddles game, apart from the window: the riddle file's
// reader and checks, the question's lines, the answer test, the settings, the
// clock and the options dialog's steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "riddle.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

// ---- fixtures --------------------------------------------------------------------------

struct Fields {
    int sound;
    std::string question;
    std::vector<std::string> answers;
};

// One record as stored: the fields laid into their slots (each cut to its
// slot, so a field as long as its slot has no NUL), then scrambled.
std::vector<uint8_t> StoredRecord(const Fields& f) {
    std::vector<uint8_t> raw(ridl::kRecordBytes, 0);
    raw[0] = (uint8_t)(f.sound & 0xFF);
    raw[1] = (uint8_t)((f.sound >> 8) & 0xFF);
    std::memcpy(raw.data() + ridl::kQuestionOffset, f.question.data(),
                std::min(f.question.size(), (size_t)ridl::kQuestionBytes));
    for (size_t i = 0; i < f.answers.size() && i < (size_t)ridl::kAnswerSlots; ++i)
        std::memcpy(raw.data() + ridl::kAnswersOffset + i * ridl::kAnswerBytes, f.answers[i].data(),
                    std::min(f.answers[i].size(), (size_t)ridl::kAnswerBytes));
    ScrambleBuffer(raw.data(), (long)raw.size());
    return raw;
}

Fields GoodFields(int n) {
    return {n + 1, "What has keys but cannot open a lock? " + std::to_string(n), {"a piano", "the keyboard"}};
}

// 200 good records, record `bad` replaced by `fields`.
std::vector<uint8_t> RiddleFile(int bad = -1, const Fields* fields = nullptr) {
    std::vector<uint8_t> file;
    for (int n = 0; n < ridl::kRiddleCount; ++n) {
        std::vector<uint8_t> r = StoredRecord(n == bad ? *fields : GoodFields(n));
        file.insert(file.end(), r.begin(), r.end());
    }
    return file;
}

// The fake generator answers this value: with Random difficulty a riddle
// number itself.
int g_nextRand = 0;
int FixedRand() { return g_nextRand; }

// The error log is written to the current folder: the test's own, while
// one of these lives.
struct InFolder {
    fs::path old = fs::current_path();
    explicit InFolder(const fs::path& dir) { fs::current_path(dir); }
    ~InFolder() { fs::current_path(old); }
};

// ---- the reader ---------------------------------------------------------------------------

struct BadRecordCase {
    const char* what;
    int index;
    Fields fields;
    ERROR_CODE code;
    std::string logLine;  // "" = nothing logged
};

TEST(RidlReader, EachBadRecordGivesItsCodeAndLogLine) {
    const std::string q20(20, 'Q'), q19(19, 'Q'), q159(159, 'Q'), q160(160, 'Q');
    const std::string a23(23, 'A'), a24(24, 'A');
    std::vector<std::string> lastFull(13, "X");
    lastFull[12] = a24;  // the record's last bytes, without a NUL before its end
    const BadRecordCase cases[] = {
        {"sound number 0", 5, {0, q20, {"X"}}, ERR_FTYPE, "5 has bad Sound ID"},
        {"sound number 202", 7, {202, q20, {"X"}}, ERR_FTYPE, "7 has bad Sound ID"},
        {"the sound is checked first", 8, {0, q19, {a24}}, ERR_FTYPE, "8 has bad Sound ID"},
        {"sound number 201", 9, {201, q20, {"X"}}, ERR_NONE, ""},
        {"a question of 160, without its NUL", 11, {42, q160, {"X"}}, ERR_FTYPE, "42 is too big"},
        {"a question of 159", 11, {42, q159, {"X"}}, ERR_NONE, ""},
        {"a question of 19", 12, {43, q19, {"X"}}, ERR_FTYPE, "43 is too small"},
        {"a question of 20", 12, {43, q20, {"X"}}, ERR_NONE, ""},
        {"an invalid character", 13, {44, "WHAT IS THIS: A #HASH?", {"X"}}, ERR_FTYPE, "44 has invalid char"},
        {"an exclamation mark", 14, {45, "WHAT IS THIS? A SHOUT!", {"X"}}, ERR_FTYPE, "45 has invalid char"},
        {"every allowed character", 15, {46, "AZ 09 \"Q\" IT'S, A-B. C: D; E?", {"X"}}, ERR_NONE, ""},
        {"lower case is taken up", 15, {46, "what has a neck and no head?", {"X"}}, ERR_NONE, ""},
        {"an answer of 24, without its NUL", 16, {47, q20, {"X", a24}}, ERR_FTYPE, "47 answer is too big"},
        {"an answer of 23", 16, {47, q20, {"X", a23}}, ERR_NONE, ""},
        {"the last answer slot without its NUL", 199, {48, q20, lastFull}, ERR_FTYPE, "48 answer is too big"},
    };
    tkftest::ScratchDir scratch;
    InFolder here(scratch.Path());
    for (const BadRecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> file = RiddleFile(c.index, &c.fields);
        fs::remove(scratch / "ERROR.LOG");
        CRiddleGame game;
        game.Configure({0, DIFFICULTY_RANDOM});
        g_nextRand = c.index;
        ASSERT_EQ(game.DrawRiddle(FixedRand), c.index);
        EXPECT_EQ(game.LoadDrawn(file.data(), file.size()), c.code);
        if (c.logLine.empty())
            EXPECT_FALSE(fs::exists(scratch / "ERROR.LOG"));
        else
            EXPECT_EQ(tkftest::ReadFile(scratch / "ERROR.LOG"), "\n" + c.logLine);
        // The other records of the same file are fine.
        char log[kRiddleLogBytes];
        RiddleRecord r;
        EXPECT_EQ(ReadRiddleRecord(file.data(), file.size(), c.index == 0 ? 1 : 0, &r, log), ERR_NONE);
    }
}

TEST(RidlReader, ShortFileIsAReadError) {
    std::vector<uint8_t> file = RiddleFile();
    char log[kRiddleLogBytes];
    RiddleRecord r;
    // The last record cut by one byte: 473 bytes are there.
    file.pop_back();
    EXPECT_EQ(ReadRiddleRecord(file.data(), file.size(), 199, &r, log), ERR_FREAD);
    EXPECT_STREQ(log, "");
    EXPECT_EQ(ReadRiddleRecord(file.data(), file.size(), 198, &r, log), ERR_NONE);
    EXPECT_EQ(ReadRiddleRecord(file.data(), 0, 0, &r, log), ERR_FREAD);
    EXPECT_EQ(ReadRiddleRecord(file.data(), file.size(), -1, &r, log), ERR_FREAD);
    EXPECT_EQ(ReadRiddleRecord(file.data(), file.size(), 200, &r, log), ERR_FREAD);
}

TEST(RidlReader, ReadsTheFieldsBack) {
    Fields f = {173, "What has a neck but no head, and wears a cap?", {"A bottle", "", "flask"}};
    const std::vector<uint8_t> file = RiddleFile(3, &f);
    char log[kRiddleLogBytes];
    RiddleRecord r;
    ASSERT_EQ(ReadRiddleRecord(file.data(), file.size(), 3, &r, log), ERR_NONE);
    EXPECT_EQ(r.nSound, 173);
    EXPECT_STREQ(r.szQuestion, "WHAT HAS A NECK BUT NO HEAD, AND WEARS A CAP?");
    EXPECT_STREQ(r.szAnswer[0], "A bottle");  // answers keep their case
    EXPECT_STREQ(r.szAnswer[1], "");
    EXPECT_STREQ(r.szAnswer[2], "flask");
    EXPECT_TRUE(CheckAnswer(r, "FLASK"));  // a slot after an empty one still counts
}

// ---- the question's lines ----------------------------------------------------------------

struct BreakCase {
    std::string question;
    std::vector<std::string> lines;
};

TEST(RidlQuestion, BreaksIntoLinesOf25) {
    const std::string w25 = "ABCDEFGHIJKLMNOPQRSTUVWXY", w30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
    const BreakCase cases[] = {
        // At the last blank among the first 25; the blank is dropped.
        {"WHAT HAS A NECK BUT NO HEAD AND WEARS A CAP", {"WHAT HAS A NECK BUT NO", "HEAD AND WEARS A CAP"}},
        // The 26th character is a blank: 25 characters, the blank dropped.
        {"THE QUICK BROWN FOX JUMPS OVER THE DOG", {"THE QUICK BROWN FOX JUMPS", "OVER THE DOG"}},
        {w25, {w25}},
        {w25 + " IS A WORD", {w25, "IS A WORD"}},
        // A run longer than a line is broken after its 25th character.
        {w30 + " IS LONG", {w25, "ZABCD IS LONG"}},
        {"IT " + w30, {"IT", w25, "ZABCD"}},
        {"SHORT ONE?", {"SHORT ONE?"}},
    };
    for (const BreakCase& c : cases) {
        QuestionLine lines[kMaxQuestionLines];
        const int n = BreakQuestion(c.question.c_str(), lines);
        std::vector<std::string> got;
        for (int i = 0; i < n; ++i) got.push_back(c.question.substr((size_t)lines[i].start, (size_t)lines[i].length));
        EXPECT_EQ(got, c.lines) << c.question;
    }
}

TEST(RidlQuestion, GlyphsStandInTheirPlaces) {
    // Two lines; blanks leave their places empty.
    const char* q = "WHAT HAS A NECK BUT NO HEAD? 1";
    PlacedGlyph g[ridl::kMaxQuestionChars];
    const int n = PlaceQuestion(q, g);
    ASSERT_EQ(n, 23);
    EXPECT_EQ(g[0].glyph, 22);  // W
    EXPECT_EQ(g[0].x, 123);
    EXPECT_EQ(g[0].y, 291);
    EXPECT_EQ(g[4].glyph, 7);  // H of HAS, after the blank: place 5
    EXPECT_EQ(g[4].x, 123 + 11 * 5);
    EXPECT_EQ(g[17].glyph, 7);  // H of HEAD opens line 2
    EXPECT_EQ(g[17].x, 123);
    EXPECT_EQ(g[17].y, 302);
    EXPECT_EQ(g[21].glyph, 33);  // ?
    EXPECT_EQ(g[22].glyph, 37);  // 1
    EXPECT_EQ(g[22].x, 123 + 11 * 6);
}

TEST(RidlQuestion, GlyphNumbers) {
    const std::pair<char, int> cases[] = {{'A', 0}, {'Z', 25}, {'.', 26}, {',', 27}, {'\'', 28}, {'"', 29},
                                          {'-', 31}, {'!', 32}, {'?', 33}, {';', 34}, {':', 35}, {'0', 36},
                                          {'9', 45}, {' ', -1}, {'#', -1}, {'a', -1}};
    for (auto [c, glyph] : cases) EXPECT_EQ(ridl::GlyphOf(c), glyph) << c;
}

// ---- answers ---------------------------------------------------------------------------------

TEST(RidlAnswer, CheckAnswer) {
    RiddleRecord r = {};
    std::strcpy(r.szAnswer[0], "A piano");
    std::strcpy(r.szAnswer[1], "rock 'n' roll");
    std::strcpy(r.szAnswer[2], "jack-in-the-box");
    std::strcpy(r.szAnswer[12], "The Great Wall");
    const std::pair<const char*, bool> cases[] = {
        {"PIANO", true},            // the answer's article left out
        {"A PIANO", true},
        {"THE PIANO", true},        // a leading THE of the guess
        {"PI ANO", true},           // blanks
        {"ROCK N ROLL", true},      // apostrophes
        {"ROCKNROLL", true},
        {"JACK IN THE BOX", true},  // hyphens
        {"GREAT WALL", true},       // the last slot counts
        {"THE GREAT WALL", true},
        {"PIAN", false},            // a letter missing
        {"PIANOS", false},          // a letter more
        {"PIANO!", false},          // another punctuation mark
        {"AN PIANO", false},        // an article the answer does not hold
        {"", false},                // Enter with an empty box
    };
    for (auto [typed, right] : cases) EXPECT_EQ(CheckAnswer(r, typed) != FALSE, right) << typed;
}

// ---- settings ----------------------------------------------------------------------------------

TEST(RidlSettings, BySkillAndFromKeys) {
    struct SkillCase {
        int skill, seconds, difficulty;
    };
    for (const SkillCase& c : {SkillCase{0, 90, DIFFICULTY_EASY}, SkillCase{1, 60, DIFFICULTY_MEDIUM},
                               SkillCase{2, 20, DIFFICULTY_HARD}}) {
        const RiddleSettings s = SettingsForSkill(c.skill);
        EXPECT_EQ(s.nTimeLimit, c.seconds) << c.skill;
        EXPECT_EQ(s.nDifficulty, c.difficulty) << c.skill;
    }
    struct KeyCase {
        int time, difficulty, wantTime, wantDifficulty;
    };
    const KeyCase keys[] = {
        {60, 1, 60, 1}, {0, 0, 0, 0},  {9, 3, 60, 3},   {10, 2, 10, 2},
        {301, 1, 301, 1}, {302, 4, 60, 1}, {-5, -1, 60, 1},
    };
    for (const KeyCase& c : keys) {
        const RiddleSettings s = SettingsFromKeys(c.time, c.difficulty);
        EXPECT_EQ(s.nTimeLimit, c.wantTime) << c.time;
        EXPECT_EQ(s.nDifficulty, c.wantDifficulty) << c.difficulty;
    }
}

// ---- the game ------------------------------------------------------------------------------------

TEST(RidlGame, TwelveTicksThenTimeUpAndTicksDroppedWhilePaused) {
    CRiddleGame g;
    g.Configure({90, DIFFICULTY_EASY});
    EXPECT_EQ(g.TickIntervalMs(), 90u * 83u);
    EXPECT_EQ(g.Tick(), TICK_DROPPED);  // no riddle in play
    g.Start();
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(g.Tick(), TICK_STEP) << i;
        if (i == 5) {
            g.Pause();
            EXPECT_EQ(g.Tick(), TICK_DROPPED);
            EXPECT_EQ(g.Answer("PIANO"), ANSWER_IGNORED);
            g.Resume();
        }
    }
    EXPECT_EQ(g.Ticks(), 11);
    EXPECT_EQ(g.Tick(), TICK_TIME_UP);
    EXPECT_TRUE(g.Paused());
    EXPECT_EQ(g.Answer("PIANO"), ANSWER_IGNORED);  // too late
    g.Reset();
    EXPECT_EQ(g.Ticks(), 0);
    EXPECT_FALSE(g.Active());
    g.Configure({0, DIFFICULTY_EASY});
    EXPECT_FALSE(g.HasClock());
}

TEST(RidlGame, WrongAnswerPausesUntilResumedRightAnswerEnds) {
    const std::vector<uint8_t> file = RiddleFile();
    CRiddleGame g;
    g.Configure({60, DIFFICULTY_RANDOM});
    g_nextRand = 17;
    g.DrawRiddle(FixedRand);
    ASSERT_EQ(g.LoadDrawn(file.data(), file.size()), ERR_NONE);
    EXPECT_EQ(g.Record().nSound, 18);
    g.Start();
    EXPECT_EQ(g.Answer(""), ANSWER_WRONG);
    EXPECT_TRUE(g.Paused());
    EXPECT_EQ(g.Answer("PIANO"), ANSWER_IGNORED);
    g.Resume();
    EXPECT_EQ(g.Tick(), TICK_STEP);  // the riddle goes on
    EXPECT_EQ(g.Answer("KEYBOARD"), ANSWER_RIGHT);
    EXPECT_TRUE(g.Paused());
}

TEST(RidlGame, NeverTheSameRiddleTwiceInARowAndWithinTheRange) {
    struct RangeCase {
        int difficulty, first, last;
    };
    std::srand(1);
    for (const RangeCase& c : {RangeCase{DIFFICULTY_EASY, 0, 59}, RangeCase{DIFFICULTY_MEDIUM, 60, 129},
                               RangeCase{DIFFICULTY_HARD, 130, 199}, RangeCase{DIFFICULTY_RANDOM, 0, 199}}) {
        CRiddleGame g;
        g.Configure({60, (int16_t)c.difficulty});
        int last = -1, low = 1000, high = -1;
        for (int i = 0; i < 2000; ++i) {
            const int r = g.DrawRiddle(std::rand);
            EXPECT_NE(r, last);
            low = std::min(low, r);
            high = std::max(high, r);
            last = r;
        }
        EXPECT_EQ(low, c.first);
        EXPECT_EQ(high, c.last);
    }
    // A generator that keeps giving the last riddle is not waited for.
    CRiddleGame g;
    g.Configure({60, DIFFICULTY_HARD});
    g_nextRand = 5;
    const int first = g.DrawRiddle(FixedRand);
    EXPECT_EQ(first, 135);
    const int second = g.DrawRiddle(FixedRand);
    EXPECT_NE(second, first);
    EXPECT_GE(second, 130);
    EXPECT_LE(second, 199);
}

// ---- the options dialog ----------------------------------------------------------------------

TEST(RidlOptions, OpensFromTheKeys) {
    struct OpenCase {
        int time, difficulty, step, difficultyPos;
        const char* name;
    };
    const OpenCase cases[] = {
        {30, 1, 4, 1, "30 seconds"},  // what GetPrivateProfileInt gives without a settings file
        {0, 0, 14, 0, "None"},
        {301, 3, 14, 3, "None"},
        {120, 2, 10, 2, "2 minutes"},
        {45, 1, 4, 1, "30 seconds"},  // a time that is not a step
        {5, 4, 4, 1, "30 seconds"},
        {302, -1, 4, 1, "30 seconds"},
        {10, 1, 0, 1, "10 seconds"},
    };
    for (const OpenCase& c : cases) {
        CRiddleOptions o;
        o.FromKeys(c.time, c.difficulty);
        EXPECT_EQ(o.TimeBarPos(), c.step) << c.time;
        EXPECT_STREQ(o.TimeName(), c.name) << c.time;
        EXPECT_EQ(o.DifficultyBarPos(), c.difficultyPos) << c.difficulty;
    }
}

TEST(RidlOptions, BarsStepAndWhatOkWrites) {
    struct ScrollCase {
        bool time;
        int from, code, thumb, to;
    };
    const ScrollCase cases[] = {
        {true, 4, SB_LINEDOWN, 0, 5},   {true, 4, SB_LINEUP, 0, 3},    {true, 4, SB_PAGEDOWN, 0, 6},
        {true, 4, SB_PAGEUP, 0, 2},     {true, 13, SB_PAGEDOWN, 0, 14}, {true, 1, SB_PAGEUP, 0, 0},
        {true, 14, SB_LINEDOWN, 0, 14}, {true, 4, SB_TOP, 0, 0},       {true, 4, SB_BOTTOM, 0, 14},
        {true, 4, SB_THUMBTRACK, 9, 9}, {true, 4, SB_THUMBPOSITION, 20, 14}, {true, 4, SB_ENDSCROLL, 0, 4},
        {false, 1, SB_LINEDOWN, 0, 2},  {false, 1, SB_PAGEDOWN, 0, 2}, {false, 3, SB_LINEDOWN, 0, 3},
        {false, 1, SB_PAGEUP, 0, 0},    {false, 0, SB_LINEUP, 0, 0},   {false, 1, SB_BOTTOM, 0, 3},
        {false, 2, SB_TOP, 0, 0},       {false, 0, SB_THUMBTRACK, 2, 2},
    };
    for (const ScrollCase& c : cases) {
        CRiddleOptions o;
        o.FromKeys(c.time ? kTimeStep[c.from].nSeconds : 30, c.time ? 1 : c.from);
        const bool changed = c.time ? o.ScrollTime(c.code, c.thumb) : o.ScrollDifficulty(c.code, c.thumb);
        EXPECT_EQ(c.time ? o.TimeBarPos() : o.DifficultyBarPos(), c.to) << c.time << " " << c.from << " " << c.code;
        EXPECT_EQ(changed, c.to != c.from);
    }
    CRiddleOptions o;
    o.FromKeys(90, 3);
    o.ScrollTime(SB_BOTTOM, 0);
    EXPECT_EQ(o.TimeLimitValue(), 0);  // "None" is written as 0
    EXPECT_EQ(o.DifficultyValue(), 3);
    char text[32];
    o.DifficultyText(text);
    EXPECT_STREQ(text, "Difficulty: Random");
    o.Defaults();
    EXPECT_EQ(o.TimeLimitValue(), 30);
    EXPECT_EQ(o.DifficultyValue(), 1);
    // The game reads what the dialog writes: 0 is no clock.
    EXPECT_EQ(SettingsFromKeys(0, 1).nTimeLimit, 0);
}

}  // namespace

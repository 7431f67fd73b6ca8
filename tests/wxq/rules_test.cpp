// The rules of the phrase guessing game, apart from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gamelib/gameutil.h"
#include "phrases.h"
#include "wxqlayout.h"

namespace {

// Zeroing the whole record first ends a phrase shorter than the field, as the copy takes no
// terminating zero. A longer phrase is cut to the field's size and then has no end. The order list
// is not checked against the size of nOrder, so a caller may pass at most as many numbers as that
// array holds.
PhraseRecord Record(const char* phrase, std::initializer_list<int> order) {
    PhraseRecord r;
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.szPhrase, phrase, std::min(std::strlen(phrase), sizeof r.szPhrase));
    int i = 0;
    for (int n : order) r.nOrder[i++] = (uint8_t)n;
    return r;
}

// Lays the records end to end as raw bytes, so record i begins at byte i * kPhraseRecordBytes,
// which is where the reader has to look for it.
std::vector<uint8_t> FileOf(const std::vector<PhraseRecord>& records) {
    std::vector<uint8_t> bytes(records.size() * kPhraseRecordBytes);
    for (size_t i = 0; i < records.size(); ++i) std::memcpy(&bytes[i * kPhraseRecordBytes], &records[i], kPhraseRecordBytes);
    return bytes;
}

// Numbers handed out in the order given (then 0 for ever).
RandomSource Sequence(std::vector<int> values) {
    // The position is held through a shared pointer, so copies of the returned function go on from
    // one another instead of starting the list again.
    auto next = std::make_shared<size_t>(0);
    return [values, next]() { return *next < values.size() ? values[(*next)++] : 0; };
}

// The classic 15-bit generator, seeded.
RandomSource Classic(unsigned seed) {
    auto state = std::make_shared<unsigned long>(seed);
    return [state]() {
        *state = *state * 1103515245 + 12345;
        // Dropping the low 16 bits and keeping the next 15 gives 0 to 32767. Those bits depend
        // only on the low 32 bits of the state, so the draws are the same whether unsigned long
        // has 32 or 64 bits.
        return (int)((*state / 65536) % 32768);
    };
}

// A game in a round of the given record, each tile as wide as its letter.
CPhraseGame RoundOf(const PhraseRecord& record) {
    // The order of calls matters: CheckPhrase supplies the letter count that Begin takes, and the
    // widths can only be set once Begin has made the letters known. The check is an EXPECT because
    // an ASSERT can't be used in a function that returns a value.
    CPhraseGame g;
    int k = 0;
    EXPECT_EQ(CheckPhrase(record, &k), PHRASE_OK) << record.szPhrase;
    g.Begin(record, k);
    // Letter gives capitals even where the record has small letters, so subtracting 'A' stays
    // inside the 26 widths.
    for (int i = 0; i < g.Letters(); ++i) g.SetTileWidth(i, wxq::kTileW[g.Letter(i) - 'A']);
    g.Activate(false);
    return g;
}

TEST(WxqReader, ReadsEachRecordOfAThreeRecordFile) {
    const std::vector<PhraseRecord> records = {
        Record("Red Sky", {6, 1, 4, 2, 5, 3}),
        Record("a bb", {3, 2, 1}),
        Record("ZZZZZZZZZZ ZZZZZZZZZZ ZZZZZ", {25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
                                              12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
    };
    const std::vector<uint8_t> file = FileOf(records);
    EXPECT_EQ(PhraseCountOfSize((long)file.size()), 3);
    const int letters[] = {6, 3, 25};
    for (int i = 0; i < 3; ++i) {
        PhraseRecord out;
        // Starting from -1 shows that the reader itself writes the count.
        int k = -1;
        EXPECT_EQ(ReadPhrase(file.data(), file.size(), i, &out, &k), PHRASE_OK) << i;
        EXPECT_EQ(k, letters[i]);
        // The phrase comes back in the case it was stored in; it is not turned into capitals on
        // reading.
        EXPECT_STREQ(out.szPhrase, records[size_t(i)].szPhrase);
    }
}

struct BadCase {
    const char* what;
    PhraseRecord record;
};

TEST(WxqReader, BadRecordsAreOfTheWrongType) {
    PhraseRecord full = Record("", {1});
    std::memset(full.szPhrase, 'A', sizeof full.szPhrase);  // 31 characters, no end
    PhraseRecord thirty = Record("", {});
    // The 31st byte stays zero, so unlike the record above this one does have an end.
    std::memset(thirty.szPhrase, 'B', 30);  // 30 letters: more than 25
    const BadCase cases[] = {
        {"31 characters without an end", full},
        {"a digit", Record("CAT 9", {1, 2, 3})},
        {"a hyphen", Record("X-RAY", {1, 2, 3, 4})},
        {"a byte above 127", Record("CAF\xC9", {1, 2, 3, 4})},
        {"26 letters", Record("ABCDEFGHIJKLM NOPQRSTUVWXYZ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})},
        {"30 letters", thirty},
        {"an order entry 0", Record("DOG", {1, 0, 3})},
        {"an order entry above k", Record("DOG", {1, 4, 2})},
        {"a repeated order entry", Record("DOG", {1, 2, 2})},
        {"no letters at all", Record("   ", {1, 2, 3})},
        {"an empty phrase", Record("", {1})},
    };
    for (const BadCase& c : cases) {
        // A refused record must leave the caller's count untouched, so the -1 set here has to
        // survive the check.
        int k = -1;
        EXPECT_EQ(CheckPhrase(c.record, &k), PHRASE_BAD) << c.what;
        EXPECT_EQ(k, -1) << c.what;
        // The good record in front makes the reader step to index 1, so this also shows that one
        // bad record is judged apart from its neighbours.
        std::vector<uint8_t> file = FileOf({Record("GOOD", {1, 2, 3, 4}), c.record});
        PhraseRecord out;
        EXPECT_EQ(ReadPhrase(file.data(), file.size(), 1, &out, &k), PHRASE_BAD) << c.what;
    }
    // Bytes after the end and order bytes past k are not the phrase's.
    PhraseRecord tail = Record("DOG", {3, 1, 2, 0, 77, 3});
    // DOG ends at index 3, so these bytes lie behind its zero. With k = 3 only the entries 3, 1, 2
    // count, and the 0, the 77 and the second 3 are ignored.
    std::memcpy(tail.szPhrase + 4, "9-9", 3);
    EXPECT_EQ(CheckPhrase(tail, nullptr), PHRASE_OK);
}

TEST(WxqReader, AShortLastRecordIsAReadError) {
    std::vector<uint8_t> file = FileOf({Record("ONE", {1, 2, 3}), Record("TWO", {1, 2, 3}), Record("SIX", {1, 2, 3})});
    // Two whole records and part of a third are left. The count rounds down to 2, and asking for
    // index 2 gives PHRASE_SHORT, not PHRASE_BAD. A negative index and a file of no bytes are
    // answered the same way.
    file.resize(file.size() - 10);
    PhraseRecord out;
    EXPECT_EQ(PhraseCountOfSize((long)file.size()), 2);
    EXPECT_EQ(ReadPhrase(file.data(), file.size(), 1, &out, nullptr), PHRASE_OK);
    EXPECT_EQ(ReadPhrase(file.data(), file.size(), 2, &out, nullptr), PHRASE_SHORT);
    EXPECT_EQ(ReadPhrase(file.data(), file.size(), -1, &out, nullptr), PHRASE_SHORT);
    EXPECT_EQ(ReadPhrase(file.data(), 0, 0, &out, nullptr), PHRASE_SHORT);
}

// The cases sit on both sides of each boundary: titles are 0 to 102, persons 103 to 171, phrases
// 172 to 196, and places everything from 197 on. The category comes from the position alone, so
// inserting a record into the file moves those behind it and can change their category.
TEST(WxqReader, CategoriesFollowTheRecordNumber) {
    const struct {
        int record;
        PhraseCategory category;
    } cases[] = {{0, CATEGORY_TITLE},    {102, CATEGORY_TITLE},  {103, CATEGORY_PERSON}, {171, CATEGORY_PERSON},
                 {172, CATEGORY_PHRASE}, {196, CATEGORY_PHRASE}, {197, CATEGORY_PLACE},  {5000, CATEGORY_PLACE}};
    for (const auto& c : cases) EXPECT_EQ(CategoryOfRecord(c.record), c.category) << c.record;
}

// The game's own file, as the data generator wrote it.
TEST(WxqReader, OurPhraseFilePassesEveryRecord) {
    const char* disc = std::getenv("TKF_TEST_DISC");
    // This has to stop the test, since a std::string can't be built from a null pointer.
    ASSERT_NE(disc, nullptr);
    std::ifstream in(std::string(disc) + "/TOSKFENK/qzv/PHRASES.DAT", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The count rounds down, so a cut last record would otherwise go unnoticed by the loop below.
    EXPECT_EQ(file.size() % kPhraseRecordBytes, 0u);
    const int n = PhraseCountOfSize((long)file.size());
    // Places begin at record 197, so 198 records are the fewest that give every category at least
    // one phrase.
    EXPECT_GE(n, 198);
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
        PhraseRecord r;
        int k = 0;
        ASSERT_EQ(ReadPhrase(file.data(), file.size(), i, &r, &k), PHRASE_OK) << "record " << i;
        EXPECT_GE(k, 10) << r.szPhrase;
        // The phrase, typed in capitals as the guess box gives it, is right.
        std::string typed = r.szPhrase;
        // The cast keeps a negative char away from toupper, for which it would be undefined.
        for (char& c : typed) c = (char)std::toupper((unsigned char)c);
        EXPECT_TRUE(AnswersMatch(r.szPhrase, typed.c_str())) << r.szPhrase;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), typed), 0) << "twice: " << typed;
        seen.push_back(typed);
        // Every row of its reveal stays on the board.
        CPhraseGame g = RoundOf(r);
        int xs[kMaxPhraseLetters];
        for (;;) {
            // The row is checked after each reveal and the loop is left only after that, so the
            // rows tested run from one letter up to the full phrase. Hidden letters have no place
            // in the row and are passed over.
            const bool all = g.RevealNext();
            ASSERT_TRUE(g.RowPositions(xs));
            for (int t = 0; t < g.Letters(); ++t)
                if (g.Shown(t)) {
                    EXPECT_GE(xs[t], wxq::kRowBoard.left) << r.szPhrase;
                    EXPECT_LE(xs[t] + g.TileWidth(t), wxq::kRowBoard.right) << r.szPhrase;
                }
            if (all) break;
        }
    }
}

TEST(WxqRounds, ARandomOrderIsAPermutation) {
    // The draws of one position repeat until they hit an unused number:
    // 2 % 3 + 1 = 3, then 3 again (taken), then 1, 3 (taken), 2.
    uint8_t order[kMaxPhraseLetters] = {};
    RandomOrder(order, 3, Sequence({2, 2, 0, 5, 4}));
    EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{3, 1, 2}));
    for (int k : {1, 2, 10, 25}) {
        uint8_t o[kMaxPhraseLetters] = {};
        RandomOrder(o, k, Classic(unsigned(k)));
        // Sorted, a permutation of 1 to k equals the plain list 1 to k, so a missing or doubled
        // number shows up as a difference.
        std::vector<int> got(o, o + k), want;
        for (int n = 1; n <= k; ++n) want.push_back(n);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << k;
        // For k = 25 there is no entry behind the last one to look at.
        if (k < kMaxPhraseLetters) {
            EXPECT_EQ(o[k], 0) << "past k";
        }
    }
}

TEST(WxqRounds, TheRevealFollowsTheOrderAndNeverPassesTheLetters) {
    // Order entries are letter numbers from 1 with spaces left out, while Shown counts from 0. The
    // first two entries, 4 and 2, therefore show E and O, which are letters 3 and 1 here.
    CPhraseGame g = RoundOf(Record("To Be", {4, 2, 1, 3}));
    EXPECT_EQ(g.Letter(0), 'T');
    EXPECT_EQ(g.TileResource(2), 101 + ('B' - 'A'));
    EXPECT_FALSE(g.RevealStarting(2));
    EXPECT_TRUE(g.Shown(3) && g.Shown(1));
    EXPECT_FALSE(g.Shown(0) || g.Shown(2));
    // Each shown letter adds its tile's width and 3 more, the last one included; hidden letters
    // add nothing.
    EXPECT_EQ(g.RowWidth(), wxq::kTileW['E' - 'A'] + 3 + wxq::kTileW['O' - 'A'] + 3);
    EXPECT_FALSE(g.RevealNext());
    // True comes with the reveal that shows the last letter, not with the call after it.
    EXPECT_TRUE(g.RevealNext());
    EXPECT_TRUE(g.RevealNext());  // nothing more to show
    EXPECT_EQ(g.Revealed(), 4);

    // More starting letters than the phrase has: every letter, and no more.
    CPhraseGame two = RoundOf(Record("OX", {2, 1, 9, 9}));
    EXPECT_TRUE(two.RevealStarting(3));
    EXPECT_EQ(two.Revealed(), 2);
    EXPECT_EQ(two.RowWidth(), wxq::kTileW['O' - 'A'] + wxq::kTileW['X' - 'A'] + 6);
}

// Letters move closer together as more are shown: Q is followed after 26 pixels with five letters
// shown (271 to 297), but after 22 with all twenty-five (128 to 150).
TEST(WxqRounds, RowPositionsForOneFiveAndTwentyFiveLettersShown) {
    const struct {
        const char* phrase;
        std::vector<int> shown;  // letter numbers, as the order gives them
        std::vector<int> x;      // of the shown letters, in phrase order
    } cases[] = {
        {"QUICK BROWN FOX", {5}, {312}},
        // A gap of width + 8 - 1: the division truncates towards zero.
        {"QUICK BROWN FOX", {1, 3, 5, 9, 13}, {271, 297, 309, 334, 370}},
        {"THE QUICK BROWN FOX JUMPS OVER",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
         {70, 89, 110, 128, 150, 171, 179, 199, 220, 240, 260, 282, 314,
          335, 352, 374, 395, 409, 430, 457, 476, 495, 517, 539, 557}},
    };
    for (const auto& c : cases) {
        PhraseRecord r = Record(c.phrase, {});
        int k = 0;
        for (const char* p = c.phrase; *p; ++p) k += *p != ' ';
        // The shown letters first, then the others.
        std::vector<int> order = c.shown;
        // CheckPhrase refuses an order that isn't a full permutation, so the remaining letters are
        // added. For {5} the order becomes 5, 1, 2, 3, 4, 6 and so on, and revealing one letter
        // shows just the fifth.
        for (int n = 1; n <= k; ++n)
            if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
        for (int i = 0; i < k; ++i) r.nOrder[i] = (uint8_t)order[size_t(i)];
        CPhraseGame g = RoundOf(r);
        g.RevealStarting((int)c.shown.size());
        int xs[kMaxPhraseLetters];
        ASSERT_TRUE(g.RowPositions(xs));
        std::vector<int> got;
        for (int i = 0; i < k; ++i)
            if (xs[i] >= 0) got.push_back(xs[i]);
        EXPECT_EQ(got, c.x) << c.phrase << " with " << c.shown.size() << " shown";
    }
    CPhraseGame idle;
    int xs[kMaxPhraseLetters];
    EXPECT_FALSE(idle.RowPositions(xs));
}

TEST(WxqRounds, RoundScoresAndTheThreeRoundSum) {
    CPhraseGame g;
    char text[32];
    g.FormatRoundScore(text);
    // With no round begun the letter count is 0, and the percentage must come out as 0 without a
    // division by it.
    EXPECT_STREQ(text, "0/0 = 0%");
    g.FormatTotalScore(text);
    EXPECT_STREQ(text, "0%");

    const PhraseRecord seven = Record("RAINBOW", {1, 2, 3, 4, 5, 6, 7});
    long result = 0;
    int k = 7;
    // Named after the three starting letters: 4 of 7 hidden.
    g.Begin(seven, k);
    g.RevealStarting(3);
    g.Activate(true);
    g.FormatRoundScore(text);
    EXPECT_STREQ(text, "4/7 = 57%");
    // 4 of 7 letters are hidden, and 100 * 4 / 7 is cut to 57.
    result += g.Win();
    EXPECT_EQ(result, 57);
    g.FormatRoundScore(text);
    EXPECT_STREQ(text, "4/7 = 57%");  // still shown until the round is stopped
    EXPECT_EQ(g.Win(), 0);            // once only
    // Stop clears the round's score but keeps the totals, which the later rounds add to.
    g.Stop();
    g.FormatRoundScore(text);
    EXPECT_STREQ(text, "0/0 = 0%");

    // Every letter shown: lost, nothing gained, its letters count.
    g.Begin(seven, k);
    g.RevealStarting(3);
    g.Activate(true);
    while (!g.RevealNext()) {
    }
    g.Lose();
    g.Stop();
    // Named with all but one shown: 100 / k.
    g.Begin(seven, k);
    g.RevealStarting(6);
    g.Activate(true);
    EXPECT_TRUE(g.SeriesOver());
    result += g.Win();
    // The last round has one hidden letter, and 100 / 7 is cut to 14.
    EXPECT_EQ(result, 57 + 0 + 14);
    EXPECT_EQ(g.FoundTotal(), 5);
    EXPECT_EQ(g.LettersTotal(), 21);
    g.FormatTotalScore(text);
    // The total is worked out from the summed letters, not from the round scores: 4 + 0 + 1 found
    // of 3 * 7 gives 500 / 21, cut to 23, while the round scores add up to 71.
    EXPECT_STREQ(text, "23%");
}

TEST(WxqRounds, TheNextPhraseIsNeverTheLastOne) {
    // A one-record file draws that record, without drawing at all.
    EXPECT_EQ(DrawPhrase(1, 0, [] () -> int { ADD_FAILURE() << "drew"; return 0; }), 0);
    // A count of zero or less has no record to give, and -1 says so.
    EXPECT_EQ(DrawPhrase(0, 0, Sequence({})), -1);
    EXPECT_EQ(DrawPhrase(-3, 0, Sequence({})), -1);
    // Draws are taken modulo the count: 7 and 12 both leave 2, the last phrase, and 9 leaves 4.
    EXPECT_EQ(DrawPhrase(5, 2, Sequence({7, 12, 9})), 4);  // 7 and 12 give the last one again

    // Two records alternate from the first round on: 1, 0, 1.
    CPhraseGame g;
    RandomSource rnd = Classic(99);
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) got.push_back(g.ChoosePhrase(2, rnd));
    // With two records only one is allowed each time, so the result doesn't depend on the seed.
    EXPECT_EQ(got, (std::vector<int>{1, 0, 1}));
    RandomSource r2 = Classic(7);
    // The same game goes on with a larger file, so the first draw is already compared with the
    // phrase of the round before.
    int last = g.LastPhrase();
    for (int i = 0; i < 200; ++i) {
        int r = g.ChoosePhrase(198, r2);
        ASSERT_NE(r, last);
        ASSERT_TRUE(r >= 0 && r < 198);
        last = r;
    }
}

// Yes is matched without regard to case but as a whole word, so "Yesss" and "Y" count as no.
// Starting letters are kept from 1 to 9 and speeds from 1 to 10; a number outside its range is
// replaced by 3 or 7, not moved to the nearest limit.
TEST(WxqSettings, StoredAndSeriesSettings) {
    const struct {
        const char* random;
        long start, speed;
        const char* show;
        bool wantRandom;
        int wantStart, wantSpeed;
        bool wantShow;
    } cases[] = {
        {"No", 3, 7, "Yes", false, 3, 7, true},
        {"yES", 1, 10, "no", true, 1, 10, false},
        {"Yesss", 9, 1, "YES", false, 9, 1, true},
        {"", 0, 0, "", false, 3, 7, false},
        {"Yes", 10, 11, "Y", true, 3, 7, false},
        {"Yes", -1, -4, "Yes", true, 3, 7, true},
    };
    for (const auto& c : cases) {
        RoundSettings s = StoredSettings(c.random, c.start, c.speed, c.show);
        EXPECT_EQ(s.bRandomOrder, c.wantRandom) << c.random;
        EXPECT_EQ(s.nStartLetters, c.wantStart) << c.start;
        EXPECT_EQ(s.nSpeed, c.wantSpeed) << c.speed;
        EXPECT_EQ(s.bShowCategory, c.wantShow) << c.show;
    }
    // Milliseconds between reveals for skills 0, 1 and 2. Skill changes nothing else checked here:
    // order, starting letters and category stay the same.
    const int intervals[] = {4000, 2500, 1000};
    for (int skill = 0; skill < 3; ++skill) {
        RoundSettings s = SeriesSettings(skill);
        EXPECT_FALSE(s.bRandomOrder);
        EXPECT_EQ(s.nStartLetters, 3);
        EXPECT_TRUE(s.bShowCategory);
        EXPECT_EQ(s.RevealInterval(), intervals[skill]);
    }
    EXPECT_STREQ(SpeedName(1), "Molasses in Stasis");
    EXPECT_STREQ(SpeedName(10), "Quick Quicksilver");
    EXPECT_STREQ(SpeedName(11), "");
}

}  // namespace

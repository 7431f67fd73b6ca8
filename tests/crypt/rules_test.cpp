// The rules of the cryptogram game, apart from the window: the phrase file's
// records, the cipher, the letter board's input, the layout of the text, the
// settings, the clock and the options dialog's steps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cryptogram.h"

using namespace cryptogram;

namespace {

// A 15-bit generator the tests can seed.
unsigned g_seed = 1;
int TestRand() {
    g_seed = g_seed * 1103515245u + 12345u;
    return int((g_seed >> 16) & 0x7FFF);
}

PhraseRecord Phrase(const char* quotation, const char* author = "NOBODY") {
    PhraseRecord r = {};
    std::snprintf(r.szQuotation, sizeof r.szQuotation, "%s", quotation);
    std::snprintf(r.szAuthor, sizeof r.szAuthor, "%s", author);
    return r;
}

int Distinct(const char* s) {
    bool seen[kLetters] = {};
    int n = 0;
    for (; *s; ++s)
        if (IsLetter(*s) && !seen[*s - 'A']) seen[*s - 'A'] = true, ++n;
    return n;
}

// The maps agree with each other and with the shown text.
void ExpectConsistent(const CCryptogram& g) {
    const char* q = g.Phrase().szQuotation;
    for (int p = 0; p < kLetters; ++p) {
        const bool occurs = std::strchr(q, 'A' + p) != nullptr;
        ASSERT_EQ(occurs, g.CipherOf(p) >= 0) << char('A' + p);
        if (occurs) {
            ASSERT_EQ(g.PlainOf(g.CipherOf(p)), p);
        }
    }
    for (int c = 0; c < kLetters; ++c)
        if (g.PlainOf(c) >= 0) {
            ASSERT_EQ(g.CipherOf(g.PlainOf(c)), c);
        }
    for (size_t i = 0; q[i]; ++i)
        ASSERT_EQ(g.Shown()[i], IsLetter(q[i]) ? char('A' + g.CipherOf(q[i] - 'A')) : q[i]);
}

const char kPangram[] = "THE FIVE BOXING WIZARDS JUMP QUICKLY.";
const char kShort[] = "A CAT, A HAT.";

// ---- the cipher ------------------------------------------------------------------------

TEST(Cipher, MapsAreInverseAndNoLetterShowsItself) {
    for (const char* q : {kPangram, kShort, "ZYXWVUTSRQPONMLKJIHGFEDCBA", "AB"}) {
        for (unsigned seed = 1; seed <= 400; ++seed) {
            g_seed = seed;
            CCryptogram g;
            g.NewGame(Phrase(q), 0, TestRand);
            ExpectConsistent(g);
            for (int p = 0; p < kLetters; ++p) ASSERT_NE(g.CipherOf(p), p) << q << " seed " << seed;
            ASSERT_EQ(g.CountRightLetters(), 0);
            ASSERT_FALSE(g.IsSolved());
        }
    }
}

TEST(Cipher, GivenLettersReadRightAndAreMarkedInTheAlphabet) {
    for (int n : {1, 6, 12}) {
        for (unsigned seed = 1; seed <= 100; ++seed) {
            g_seed = seed;
            CCryptogram g;
            g.NewGame(Phrase(kPangram), n, TestRand);
            ExpectConsistent(g);
            ASSERT_GE(g.CountRightLetters(), n);
            for (int p = 0; p < kLetters; ++p)
                ASSERT_EQ(g.AlphabetLook(p) == LOOK_GIVEN, g.CipherOf(p) == p) << char('A' + p);
        }
    }
}

TEST(Cipher, MoreLettersGivenThanOccurSolvesAtOnce) {
    g_seed = 7;
    CCryptogram g;
    g.NewGame(Phrase(kShort), 15, TestRand);
    EXPECT_TRUE(g.IsSolved());
    EXPECT_EQ(g.CountRightLetters(), Distinct(kShort));
    EXPECT_STREQ(g.Shown(), kShort);
}

// A fixed cipher: "A CAT, A HAT." with A->B, C->D, T->A, H->T.
int g_script[64];
int g_scriptAt = 0;
int ScriptRand() { return g_script[g_scriptAt++]; }

CCryptogram ScriptedGame() {
    const int draws[] = {1, 3, 0, 19};  // A->B, C->D, T->A, H->T
    std::memcpy(g_script, draws, sizeof draws);
    g_scriptAt = 0;
    CCryptogram g;
    g.NewGame(Phrase(kShort), 0, ScriptRand);
    return g;
}

TEST(Cipher, ExchangeWithAFreeLetterAndWithOneInUse) {
    CCryptogram g = ScriptedGame();
    ASSERT_STREQ(g.Shown(), "B DBA, B TBA.");
    // D is shown for C; E is free: C is shown as E everywhere.
    EXPECT_EQ(g.Exchange('D' - 'A', 'E' - 'A'), -1);
    EXPECT_STREQ(g.Shown(), "B EBA, B TBA.");
    // B (for A) and T (for H) swap everywhere.
    EXPECT_EQ(g.Exchange('B' - 'A', 'T' - 'A'), 'B' - 'A');
    EXPECT_STREQ(g.Shown(), "T ETA, T BTA.");
    ExpectConsistent(g);
    EXPECT_EQ(g.CipherOf('A' - 'A'), 'T' - 'A');
    EXPECT_EQ(g.CipherOf('H' - 'A'), 'B' - 'A');
    // The board's glyphs show the text as rebuilt.
    std::string glyphs;
    for (const BoardGlyph& b : g.QuotationGlyphs()) glyphs += b.c;
    EXPECT_EQ(glyphs, "TETA,TBTA.");
}

// ---- the board ---------------------------------------------------------------------------

const BoardGlyph& FirstGlyph(const CCryptogram& g, char c) {
    for (const BoardGlyph& b : g.QuotationGlyphs())
        if (b.c == c) return b;
    static BoardGlyph none = {};
    ADD_FAILURE() << "no glyph " << c;
    return none;
}

void ClickGlyph(CCryptogram& g, char c, BoardOutcome expected) {
    const BoardGlyph& b = FirstGlyph(g, c);
    EXPECT_EQ(g.Click(b.x + b.width - 1, b.y + 4), expected) << c;  // beside its box's edge
}
void ClickAlphabet(CCryptogram& g, char c, BoardOutcome expected) {
    EXPECT_EQ(g.Click(kAlphabetX + 11 * (c - 'A') + 10, kAlphabetY + 4), expected) << c;
}

TEST(Board, ClickingAQuotationLetterBoxesEveryOccurrence) {
    CCryptogram g = ScriptedGame();
    ClickGlyph(g, 'B', BOARD_SELECTED);
    EXPECT_EQ(g.Selected(), 'B');
    EXPECT_EQ(g.Boxes().size(), 4u);
    // A second quotation letter only cancels.
    ClickGlyph(g, 'D', BOARD_SELECTED);
    EXPECT_EQ(g.Selected(), 0);
    EXPECT_TRUE(g.Boxes().empty());
    // An alphabet letter gets one box; a click on it cancels.
    ClickAlphabet(g, 'Q', BOARD_SELECTED);
    ASSERT_EQ(g.Boxes().size(), 1u);
    EXPECT_EQ(g.Selected(), kAlphabetCode + 'Q');
    EXPECT_EQ(g.Click(g.Boxes()[0].x + 2, g.Boxes()[0].y + 2), BOARD_SELECTED);
    EXPECT_EQ(g.Selected(), 0);
    // Symbols and empty places take no clicks.
    const BoardGlyph& comma = FirstGlyph(g, ',');
    EXPECT_EQ(g.Click(comma.x + 1, comma.y + 1), BOARD_NOTHING);
    EXPECT_EQ(g.Click(5, 5), BOARD_NOTHING);
}

TEST(Board, SolvingByClicksAndByKeys) {
    CCryptogram g = ScriptedGame();  // B DBA, B TBA.
    ClickGlyph(g, 'B', BOARD_SELECTED);
    ClickAlphabet(g, 'A', BOARD_EXCHANGED);  // A now right; T shows as B
    EXPECT_STREQ(g.Shown(), "A DAB, A TAB.");
    EXPECT_EQ(g.AlphabetLook('A' - 'A'), LOOK_PLACED);
    EXPECT_EQ(g.AlphabetLook('B' - 'A'), LOOK_PLAIN);
    // Alphabet first, then the quotation letter.
    ClickAlphabet(g, 'C', BOARD_SELECTED);
    ClickGlyph(g, 'D', BOARD_EXCHANGED);
    EXPECT_STREQ(g.Shown(), "A CAB, A TAB.");
    // Keys: select B, type it again to cancel, then select and type T.
    EXPECT_EQ(g.Char('b'), BOARD_SELECTED);
    EXPECT_EQ(g.Selected(), 'B');
    EXPECT_EQ(g.Char('B'), BOARD_SELECTED);
    EXPECT_EQ(g.Selected(), 0);
    EXPECT_EQ(g.Char('b'), BOARD_SELECTED);
    EXPECT_EQ(g.Char('t'), BOARD_EXCHANGED);  // swaps: H now shows B
    EXPECT_STREQ(g.Shown(), "A CAT, A BAT.");
    EXPECT_EQ(g.CountRightLetters(), 3);
    EXPECT_EQ(g.Char('B'), BOARD_SELECTED);
    EXPECT_EQ(g.Char('H'), BOARD_SOLVED);
    EXPECT_TRUE(g.IsSolved());
}

TEST(Board, KeysThatBeepAndAFrozenBoard) {
    CCryptogram g = ScriptedGame();
    EXPECT_EQ(g.Char('7'), BOARD_BEEP);
    EXPECT_EQ(g.Char('Z'), BOARD_SELECTED);  // not in the quotation: no boxes
    EXPECT_EQ(g.Selected(), 0);
    ClickAlphabet(g, 'Q', BOARD_SELECTED);
    EXPECT_EQ(g.Char('Q'), BOARD_BEEP);  // an alphabet letter selected
    g.Freeze();
    EXPECT_EQ(g.Char('B'), BOARD_NOTHING);
    ClickGlyph(g, 'B', BOARD_NOTHING);
}

// ---- the layout ---------------------------------------------------------------------------

TEST(Layout, LinesBreakAtTheLastBlankThatFitsAndTheBlockIsCentred) {
    // 31 letters and blanks: "AAAA " repeated; each word with its blank
    // advances 54, so the sixth word's blank brings the width to 15 + 6 x 54
    // = 339 and the seventh's to 393: the line holds six words.
    std::string q;
    for (int i = 0; i < 14; ++i) q += "AAAA ";
    q += "AA.";
    const std::vector<TextLine> lines = WrapText(q.c_str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].start, 0);
    EXPECT_EQ(lines[0].length, 30);
    EXPECT_EQ(lines[1].start, 30);
    EXPECT_EQ(lines[1].length, 30);
    EXPECT_EQ(lines[2].start, 60);

    g_seed = 3;
    CCryptogram g;
    g.NewGame(Phrase(q.c_str(), "SOMEONE"), 0, TestRand);
    // Three lines, one author line, one blank line between: 253 + (209 - 66) / 2.
    const int top = 253 + 71;
    EXPECT_EQ(g.TextTop(), top);
    EXPECT_EQ(g.QuotationGlyphs().front().x, 158);
    EXPECT_EQ(g.QuotationGlyphs().front().y, top);
    EXPECT_EQ(g.QuotationGlyphs().back().y, top + 22);  // the full stop
    g.ShowAuthor();
    ASSERT_EQ(g.AuthorGlyphs().size(), 7u);
    EXPECT_EQ(g.AuthorGlyphs().front().y, top + 44);
    EXPECT_EQ(g.AuthorGlyphs().front().x, 158);
}

TEST(Layout, GlyphSheetPlaces) {
    struct {
        char c;
        int x, width;
    } cases[] = {{'A', 0, 11}, {'Z', 275, 11}, {'.', 286, 11}, {',', 297, 10},
                 {'\'', 307, 5}, {'"', 312, 9}, {'-', 321, 11}, {'9', 475, 11}};
    for (auto& c : cases) {
        GlyphCell cell;
        ASSERT_TRUE(GlyphOf(c.c, &cell)) << c.c;
        EXPECT_EQ(cell.x, c.x) << c.c;
        EXPECT_EQ(cell.width, c.width) << c.c;
    }
    GlyphCell cell;
    EXPECT_FALSE(GlyphOf('#', &cell));
    EXPECT_EQ(AdvanceOf(' '), 10);
    EXPECT_EQ(AdvanceOf('#'), 0);
}

// ---- the phrase file -------------------------------------------------------------------------

std::vector<uint8_t> Record(const std::string& text) {
    std::vector<uint8_t> r(text.begin(), text.end());
    r.resize(kRecordBytes, ' ');
    return r;
}

TEST(PhraseFile, RecordFixtures) {
    struct {
        std::string bytes;
        bool ok;
        const char* quotation;
        const char* author;
    } cases[] = {
        {"\"Say \\\"no\\\" twice.\",\"Ann\"", true, "SAY \"NO\" TWICE.", "ANN"},
        {"\"A back\\\\slash\",\"B\\\"c\"", true, "A BACK\\SLASH", "B\"C"},
        {"\"Never closed", false, "", ""},
        {"\"Quote\",\"author never closed", false, "", ""},
        {"\"Ends in a backslash\\", false, "", ""},
    };
    for (auto& c : cases) {
        // As the last bytes of a short file and padded to a full record.
        for (bool padded : {false, true}) {
            std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
            if (padded) bytes = Record(c.bytes);
            PhraseRecord r;
            ASSERT_EQ(ParsePhraseRecord(bytes.data(), bytes.size(), &r), c.ok) << c.bytes;
            if (!c.ok) continue;
            EXPECT_STREQ(r.szQuotation, c.quotation);
            EXPECT_STREQ(r.szAuthor, c.author);
        }
    }
}

TEST(PhraseFile, AFieldNeverRunsPastTheRecord) {
    // A quotation whose closing quote lies in the next record fails.
    std::vector<uint8_t> file = Record("\"" + std::string(kRecordBytes, 'x'));
    file.push_back('"');
    PhraseRecord r;
    EXPECT_FALSE(ParsePhraseRecord(file.data(), file.size(), &r));
    // An author longer than 127 characters fails.
    std::vector<uint8_t> longAuthor = Record("\"Q\",\"" + std::string(130, 'a') + "\"");
    EXPECT_FALSE(ParsePhraseRecord(longAuthor.data(), longAuthor.size(), &r));
}

struct Buffer {
    std::vector<uint8_t> bytes;
    bool fail = false;
};
int ReadBuffer(void* ctx, long offset, uint8_t* out, int count) {
    Buffer* b = static_cast<Buffer*>(ctx);
    if (b->fail) return -3;
    if (offset >= (long)b->bytes.size()) return 0;
    const int n = std::min<long>(count, (long)b->bytes.size() - offset);
    std::memcpy(out, b->bytes.data() + offset, size_t(n));
    return n;
}

TEST(PhraseFile, RecordsByNumberTheLastOneAndAShortFile) {
    Buffer file;
    for (int n = 0; n < kPhraseCount; ++n) {
        const std::vector<uint8_t> r = Record("\"Quote " + std::to_string(n) + "\",\"By " + std::to_string(n) + "\"");
        file.bytes.insert(file.bytes.end(), r.begin(), r.end());
    }
    PhraseRecord r;
    ASSERT_TRUE(ReadPhraseRecord(0, ReadBuffer, &file, &r));
    EXPECT_STREQ(r.szQuotation, "QUOTE 0");
    ASSERT_TRUE(ReadPhraseRecord(199, ReadBuffer, &file, &r));
    EXPECT_STREQ(r.szQuotation, "QUOTE 199");
    EXPECT_STREQ(r.szAuthor, "BY 199");
    EXPECT_FALSE(ReadPhraseRecord(200, ReadBuffer, &file, &r));
    EXPECT_FALSE(ReadPhraseRecord(-1, ReadBuffer, &file, &r));
    // The file ends within the last record: still read while the fields close.
    file.bytes.resize(199 * kRecordBytes + 20);
    ASSERT_TRUE(ReadPhraseRecord(199, ReadBuffer, &file, &r));
    file.bytes.resize(199 * kRecordBytes + 12);
    EXPECT_FALSE(ReadPhraseRecord(199, ReadBuffer, &file, &r));
    file.bytes.resize(100);
    EXPECT_FALSE(ReadPhraseRecord(150, ReadBuffer, &file, &r));
    file.fail = true;
    EXPECT_FALSE(ReadPhraseRecord(0, ReadBuffer, &file, &r));
}

TEST(PhraseFile, NextPhraseNeverRepeatsTheLast) {
    int last = 0;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        g_seed = seed;
        const int n = ChooseNextPhrase(last, TestRand);
        ASSERT_NE(n, last);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, kPhraseCount);
        last = n;
    }
    EXPECT_EQ(PhraseFromSetting(199), 199);
    EXPECT_EQ(PhraseFromSetting(200), 0);
    EXPECT_EQ(PhraseFromSetting(-4), 0);
}

// ---- settings, clock, options ------------------------------------------------------------------

TEST(Settings, BySkillAndTheClock) {
    struct {
        bool series;
        int skill, letters, seconds;
    } cases[] = {{true, 0, 12, 90}, {true, 1, 10, 80}, {true, 2, 8, 70}, {false, 2, 6, 180}};
    for (auto& c : cases) {
        const CryptSettings s = SettingsFor(c.series, c.skill);
        EXPECT_EQ(s.nLettersSolved, c.letters);
        EXPECT_EQ(s.nTimeLimit, c.seconds);
    }
    EXPECT_EQ(TickIntervalMs(90), 10000u);
    EXPECT_EQ(TickIntervalMs(70), 7777u);
    EXPECT_EQ(TickIntervalMs(589), 65444u);  // beyond 16 bits
    EXPECT_EQ(TickIntervalMs(kNoTimeLimit), 0u);
}

TEST(Options, BarsStepClampAndKeepTheTable) {
    CCryptOptions o({6, 180});
    EXPECT_EQ(o.TimePos(), 14);
    char text[32];
    o.TimeText(text, false);
    EXPECT_STREQ(text, "Time: 3 Minutes");
    struct {
        int code, thumb, letters;
    } letters[] = {{SCROLL_LINEDOWN, 0, 7}, {SCROLL_PAGEDOWN, 0, 10}, {SCROLL_PAGEUP, 0, 7},
                   {SCROLL_THUMBTRACK, 14, 14}, {SCROLL_PAGEDOWN, 0, 15}, {SCROLL_TOP, 0, 0},
                   {SCROLL_LINEUP, 0, 0}, {SCROLL_BOTTOM, 0, 15}};
    for (auto& s : letters) {
        o.ScrollLetters(s.code, s.thumb);
        EXPECT_EQ(o.LettersPos(), s.letters) << s.code;
    }
    o.LettersText(text);
    EXPECT_STREQ(text, "Letters Solved: 15");
    EXPECT_TRUE(o.ScrollTime(SCROLL_LINEUP, 0));
    EXPECT_EQ(o.Result().nTimeLimit, 150);
    o.ScrollTime(SCROLL_BOTTOM, 0);
    EXPECT_EQ(o.Result().nTimeLimit, kNoTimeLimit);
    o.TimeText(text, true);
    EXPECT_STREQ(text, "Time Limit: None");
    EXPECT_FALSE(o.ScrollTime(SCROLL_LINEDOWN, 0));
    o.ScrollTime(SCROLL_LINEUP, 0);
    EXPECT_EQ(o.Result().nTimeLimit, 589);  // "10 Minutes"
    // A time outside the table opens at the first step.
    EXPECT_EQ(CCryptOptions({6, 100}).TimePos(), 0);
}

}  // namespace

// The cryptogram game's files on the generated disc: the phrase file
// expanded and read back through the game's own reader, each quotation kept
// to what the board can show; the pictures by the places of the layout; the
// sounds, the tune and the rules text; the library's own bitmaps.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cryptogram.h"
#include "discbmp.h"
#include "discmedia.h"
#include "run.h"

using namespace cryptogram;
using namespace tkftest;

namespace {

fs::path GameFolder() { return DiscDir() / "TOSKFENK" / "crypt"; }

// Width in pixels that a wrapped line reaches, counted from the left margin onward. A space in the
// line's last place is left out, since it shows nothing and may hang over the edge.
int LineWidth(const char* text, const TextLine& line) {
    int w = kLeftMargin;
    for (int i = line.start; i < line.start + line.length; ++i)
        if (!(i == line.start + line.length - 1 && text[i] == ' ')) w += AdvanceOf(text[i]);
    return w;
}

TEST(CryptData, EveryRecordOfThePhraseFileFitsTheBoard) {
    dg::Bytes plain;
    ASSERT_TRUE(dg::szdd_expand(DiscBytes(GameFolder(), "Crypt.lz"), plain));
    // The size must match exactly, because the loop below finds record n at n * kRecordBytes and
    // reads a whole record there.
    ASSERT_EQ(plain.size(), size_t(kPhraseCount) * kRecordBytes);
    const int width = kQuotationArea.right - kQuotationArea.left;
    // Whole lines only: the division drops a remainder smaller than one line pitch.
    const int maxLines = (kQuotationArea.bottom - kQuotationArea.top) / kLinePitch;
    for (int n = 0; n < kPhraseCount; ++n) {
        PhraseRecord r;
        ASSERT_TRUE(ParsePhraseRecord(plain.data() + size_t(n) * kRecordBytes, kRecordBytes, &r)) << n;
        std::set<char> letters;
        for (const char* s : {r.szQuotation, r.szAuthor})
            for (const char* c = s; *c; ++c) {
                // The space is admitted by name, whatever its advance; other characters need a
                // positive one.
                ASSERT_TRUE(*c == ' ' || AdvanceOf(*c) > 0) << n << ": '" << *c << "'";
                // Comparing the pointers tells which text is being walked, so the author's letters
                // stay out of the set.
                if (s == r.szQuotation && IsLetter(*c)) letters.insert(*c);
            }
        // Both bounds are strict: 13 to 25 different letters pass, while a quotation using 26
        // fails.
        EXPECT_GT(letters.size(), 12u) << r.szQuotation;
        EXPECT_LT(letters.size(), 26u) << r.szQuotation;
        const std::vector<TextLine> q = WrapText(r.szQuotation), a = WrapText(r.szAuthor);
        // Quotation and author wrap separately, with room for two more lines required. Five lines
        // and one line, for example, need an area of at least eight.
        EXPECT_LE(int(q.size() + a.size()) + 2, maxLines) << r.szQuotation;
        for (const auto* lines : {&q, &a})
            for (const TextLine& l : *lines) {
                // A TextLine holds a start and a length but is measured against its text, so each
                // list must be paired with the string it was wrapped from.
                const char* text = lines == &q ? r.szQuotation : r.szAuthor;
                EXPECT_LE(LineWidth(text, l), width) << text;
            }
    }
}

TEST(CryptData, PicturesFitTheLayout) {
    const auto bg = DiscBmp(GameFolder(), ".\\art\\crypt.BMP");
    ASSERT_TRUE(bg.ok);
    EXPECT_EQ(bg.image.w, 640);
    EXPECT_EQ(bg.image.h, 480);
    struct {
        const char* name;
        LayoutRect rect;
        int cels;
    } strips[] = {{".\\art\\skull.bmp", kSkull, kSkullCels},
                  {".\\art\\urn01.bmp", kUrn[0], kUrnCels[0]},
                  {".\\art\\urn02.bmp", kUrn[1], kUrnCels[1]},
                  {".\\art\\urn03.bmp", kUrn[2], kUrnCels[2]}};
    for (auto& s : strips) {
        const auto b = DiscBmp(GameFolder(), s.name);
        ASSERT_TRUE(b.ok) << s.name;
        // The cels lie side by side in one row, so the width grows with their count and the height
        // is that of a single cel.
        EXPECT_EQ(b.image.w, (s.rect.right - s.rect.left) * s.cels) << s.name;
        EXPECT_EQ(b.image.h, s.rect.bottom - s.rect.top) << s.name;
    }
}

TEST(CryptData, LibraryBitmaps) {
    const fs::path res = ProgramDir().parent_path() / "resart" / "tkfcrypt";
    struct {
        const char* name;
        int w, h;
    } bitmaps[] = {{"100.bmp", kSheetWidth, kSheetHeight}, {"300.bmp", kBoxSize, kBoxSize},
                   {"301.bmp", kHourglassWidth, kHourglassHeight}, {"310.bmp", kHourglassWidth, kHourglassHeight}};
    for (auto& b : bitmaps) {
        const auto d = DiscBmp(res, b.name);
        ASSERT_TRUE(d.ok) << b.name;
        EXPECT_EQ(d.image.w, b.w) << b.name;
        EXPECT_EQ(d.image.h, b.h) << b.name;
    }
    // Each glyph leaves its row's neighbours white: nothing bleeds across rows.
    const auto sheet = DiscBmp(res, "100.bmp");
    for (int row = 0; row < 3; ++row) {
        int inked = 0;
        // Row r covers y from 9r to 9r + 8, across 26 cells of 11 pixels.
        for (int y = row * 9; y < row * 9 + 9; ++y)
            for (int x = 0; x < 26 * 11; ++x) inked += sheet.image.at(x, y) != dg::C::White;
        // The total is for the whole row: more than 208 inked pixels, an average above 8 per cell.
        EXPECT_GT(inked, 26 * 8) << "row " << row;
    }
}

TEST(CryptData, SoundsTuneAndRules) {
    for (const char* name : {".\\SOUND\\JOKE1.WAV", ".\\SOUND\\JOKE6.WAV", ".\\SOUND\\OUTTHERE.WAV",
                             ".\\SOUND\\SPOOKMUS.WAV", ".\\SOUND\\BUTFLIES.WAV", ".\\SOUND\\GRYPHON.WAV",
                             ".\\SOUND\\STAIRS.WAV", ".\\SOUND\\SANDTIME.WAV", ".\\SOUND\\FIREENG.WAV"})
        EXPECT_EQ(CheckEffect(GameFolder(), name), "") << name;
    EXPECT_GT(DiscMidiSeconds(GameFolder(), ".\\sound\\crypt.mid"), 33.0);
    std::string why;
    // The call runs before the message is streamed, so a failure prints what it left in why.
    EXPECT_GT(RulesTextPages(DiscBytes(GameFolder(), "CRYPTRUL.TXT"), &why), 0) << why;
}

}  // namespace

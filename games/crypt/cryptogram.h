// The rules of the cryptogram game, apart from any window: the phrase file's
// records, the substitution cipher with some letters given, the exchange of
// two cipher letters, the letter board (where every glyph of the quotation
// and of the alphabet row stands, its look, the selection boxes) with the
// click and typing rules, the settings, the clock and the options dialog's
// steps. The window (crypt.cpp) keeps one CCryptogram and paints what it
// says; this unit paints nothing and plays nothing, so the tests take it
// alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cryptlayout.h"

namespace cryptogram {

constexpr int kLetters = 26;
constexpr int kPhraseCount = 200;
constexpr size_t kRecordBytes = 392;
constexpr size_t kQuotationChars = 511;
constexpr size_t kAuthorChars = 127;
constexpr const char kPhraseFile[] = "Crypt.lz";
constexpr const char kSettingsFile[] = "varnex.ini";
constexpr const char kSettingsSection[] = "Cryptograms";
constexpr const char kRecordKey[] = "Record";
constexpr int kNoTimeLimit = 601;

// ---- glyphs -------------------------------------------------------------------------
// The glyph sheet: three rows of 9 pixels (as drawn, just placed, given),
// A to Z 11 wide at 11n, then the 19 symbols from x 286.
constexpr int kSheetWidth = 506;
constexpr int kSheetHeight = 27;
constexpr int kSymbolX = 286;
constexpr int kSymbols = 19;
inline constexpr char kSymbolChars[kSymbols + 1] = ".,'\"-!?:;0123456789";

// Where a character's glyph stands in row 0 of the sheet and how far it
// advances: FALSE for characters without a glyph (the blank advances 10
// without one; others are skipped). Inline, so the data recipe that draws
// the sheet shares them.
struct GlyphCell {
    int x, width;
};
constexpr int SymbolWidth(char c) { return c == ',' ? 10 : c == '\'' ? 5 : c == '"' ? 9 : 11; }
constexpr bool GlyphOf(char c, GlyphCell* cell) {
    if (c >= 'A' && c <= 'Z') {
        *cell = {11 * (c - 'A'), 11};
        return true;
    }
    int x = kSymbolX;
    for (int i = 0; c != 0 && i < kSymbols; ++i) {
        if (kSymbolChars[i] == c) {
            *cell = {x, SymbolWidth(c)};
            return true;
        }
        x += SymbolWidth(kSymbolChars[i]);
    }
    return false;
}
// The advance of a character on a line: a letter 11, the blank 10, a symbol
// its width, anything else 0.
constexpr int AdvanceOf(char c) {
    if (c == ' ') return 10;
    GlyphCell cell = {0, 0};
    return GlyphOf(c, &cell) ? cell.width : 0;
}
inline bool IsLetter(int c) { return c >= 'A' && c <= 'Z'; }

// ---- the phrase file --------------------------------------------------------------
struct PhraseRecord {
    char szQuotation[kQuotationChars + 1];
    char szAuthor[kAuthorChars + 1];
};

// Reads one record from its bytes (`size` of them, at most a record's 392:
// fewer when the file ends inside it). Skips the opening quote, reads the
// quotation (a backslash takes the next byte literally, a double quote ends
// it), skips two bytes and reads the author the same way; both are
// upper-cased. FALSE when a field does not end with its quote inside the
// bytes or within its limit. Reads nothing outside data[0, size).
bool ParsePhraseRecord(const uint8_t* data, size_t size, PhraseRecord* out);

// Reads record `index` (0..199) through `read`, which fills up to `count`
// bytes from `offset` of the expanded file and answers how many it read
// (fewer at the end of the file) or a negative number on a read error. FALSE
// for an index outside the file, a read error or a record that does not parse.
using PhraseReadFn = int (*)(void* ctx, long offset, uint8_t* buffer, int count);
bool ReadPhraseRecord(int index, PhraseReadFn read, void* ctx, PhraseRecord* out);

// The record that follows `last` (0..199): rnd() % 200 drawn until it
// differs. `rnd` is the 15-bit generator.
int ChooseNextPhrase(int last, int (*rnd)());
// The "Record" key as read: outside 0..199 counts as 0.
int PhraseFromSetting(long value);

// ---- settings ----------------------------------------------------------------------
struct CryptSettings {
    int16_t nLettersSolved;
    int16_t nTimeLimit;  // seconds; 601: no limit
};
// Inside the board game or the tour by the record's skill (0 12 letters and
// 90 s, 1 10 and 80 s, 2 8 and 70 s; another skill plays as 1); stand-alone
// 6 letters and 180 s.
CryptSettings SettingsFor(bool bInSeries, int nSkill);
// The clock: nine intervals of limit x 1000 / 9 ms, 0 without a limit.
uint32_t TickIntervalMs(int nTimeLimit);
constexpr int kTicksToTimeUp = 9;

// ---- the cipher ----------------------------------------------------------------------
// Codes of the board: a quotation glyph carries its character, an
// alphabet-row letter 0x100 plus the letter.
constexpr int kAlphabetCode = 0x100;
constexpr int kBoxCode = 0x200;

enum GlyphLook : int16_t {
    LOOK_PLAIN = 0,   // row 0
    LOOK_PLACED = 1,  // row 1: just placed by the player
    LOOK_GIVEN = 2,   // row 2: given solved at the start
};

// A glyph on the board: the character shown (a letter, or a symbol of the
// quotation), its place and its width; 9 high.
struct BoardGlyph {
    char c;
    int16_t x, y, width;
    bool Holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + kGlyphHeight; }
};

// What a click or a key did on the board.
enum BoardOutcome {
    BOARD_NOTHING = 0,
    BOARD_BEEP = 1,       // not a letter, or a key with an alphabet letter selected
    BOARD_SELECTED = 2,   // the boxes changed
    BOARD_EXCHANGED = 3,  // two cipher letters were exchanged; the quotation is not solved
    BOARD_SOLVED = 4,     // the exchange solved the quotation
};

// One line of wrapped text: `length` characters from `start`.
struct TextLine {
    int start, length;
};
// Wraps text the way the board draws it (running width from 15, a line ends
// at a blank followed by a non-blank, the one before the blank where the
// width reaches 362).
std::vector<TextLine> WrapText(const char* text);

class CCryptogram {
public:
    CCryptogram() { Clear(); }

    // A new quotation with `nSolved` letters given; `rnd` the 15-bit
    // generator. Lays out the alphabet row and the quotation.
    void NewGame(const PhraseRecord& phrase, int nSolved, int (*rnd)());
    // Builds the cipher alone (NewGame's step): every occurring letter gets a
    // cipher letter other than itself, then `nSolved` of them are given.
    void BuildCipher(const char* quotation, int nSolved, int (*rnd)());

    // Exchanges cipher letters P (in the quotation) and X: the plain letter
    // shown as P is shown as X, the one shown as X (if any) as P. Answers P
    // when X was in use, else -1. The shown text and the board follow.
    int Exchange(int P, int X);

    // The player's moves.
    BoardOutcome Click(int x, int y);
    BoardOutcome Char(int c);
    // A win: the boxes go, the author's lines are laid out under the
    // quotation (AuthorGlyphs).
    void ShowAuthor();
    // The quotation is won or the time ran out: the board takes no input.
    void Freeze() { m_bSolved = true; }

    bool IsSolved() const;
    bool Frozen() const { return m_bSolved; }
    int CountRightLetters() const;

    // The state, read only.
    int CipherOf(int plain) const { return m_anCipher[plain]; }
    int PlainOf(int cipher) const { return m_anPlain[cipher]; }
    const char* Shown() const { return m_szShown; }
    const PhraseRecord& Phrase() const { return m_phrase; }
    const std::vector<BoardGlyph>& QuotationGlyphs() const { return m_quotation; }
    const std::vector<BoardGlyph>& AuthorGlyphs() const { return m_author; }
    // The alphabet row: letter n at (185 + 11n, 226) in the look given.
    GlyphLook AlphabetLook(int n) const { return m_anLook[n]; }
    // The selection: the code selected (0 for none) and the top left
    // corners of its boxes.
    int Selected() const { return m_nSelected; }
    const std::vector<LayoutPoint>& Boxes() const { return m_boxes; }
    // The first line's top and the line counts of the block.
    int TextTop() const { return m_nTop; }

private:
    void Clear();
    void BuildShown();
    void LayOutQuotation();
    void SelectQuotationLetter(int letter);
    void SelectAlphabetLetter(int letter);
    void CancelSelection();
    BoardOutcome ExchangeOnBoard(int P, int X);

    PhraseRecord m_phrase;
    int16_t m_anCipher[kLetters];
    int16_t m_anPlain[kLetters];
    char m_szShown[kQuotationChars + 1];
    bool m_bSolved;
    GlyphLook m_anLook[kLetters];
    std::vector<BoardGlyph> m_quotation;
    std::vector<BoardGlyph> m_author;
    std::vector<LayoutPoint> m_boxes;
    int m_nSelected;
    int m_nTop;
    LayoutPoint m_end;  // where the author's text begins
};

// ---- the options dialog -------------------------------------------------------------
struct TimeStep {
    int16_t nSeconds;
    const char* pszLabel;
};
constexpr int kTimeSteps = 19;
constexpr int kMaxLettersSolved = 15;
extern const TimeStep kTimeStep[kTimeSteps];

// The bars' scroll codes, as the platform numbers them.
enum ScrollCode {
    SCROLL_LINEUP = 0, SCROLL_LINEDOWN = 1, SCROLL_PAGEUP = 2, SCROLL_PAGEDOWN = 3,
    SCROLL_THUMBPOSITION = 4, SCROLL_THUMBTRACK = 5, SCROLL_TOP = 6, SCROLL_BOTTOM = 7,
};

class CCryptOptions {
public:
    // Opens on the settings of the quotation in play; a time not in the
    // table opens at step 0.
    explicit CCryptOptions(const CryptSettings& s);
    // A bar moved: line one step, page three, top and bottom the range's
    // ends, the thumb its place; clamped. TRUE when the value changed.
    bool ScrollLetters(int code, int thumb);
    bool ScrollTime(int code, int thumb);
    int LettersPos() const { return m_nLetters; }
    int TimePos() const { return m_nStep; }
    // What OK keeps for the next game.
    CryptSettings Result() const;
    // "Letters Solved: %d"; "Time: %s" when painted, "Time Limit: %s" once
    // the bar moved. The buffers hold 32.
    void LettersText(char* buffer) const;
    void TimeText(char* buffer, bool bAfterScroll) const;

private:
    int m_nLetters;
    int m_nStep;
};

}  // namespace cryptogram

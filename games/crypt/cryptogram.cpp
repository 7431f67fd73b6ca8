/*
 * Chooses and parses a phrase, enciphers it, lays out its glyphs and answers clicks and typed
 * letters with an outcome that tells the caller what to show. The puzzle is two tables: m_anCipher
 * leads from a true letter to the one shown for it, m_anPlain leads back, and -1 marks a letter
 * not in use. Every change must keep them inverse to each other. A letter is right when it maps to
 * itself, so play is a row of exchanges until all used letters do. NewGame has to run first, since
 * ShowAuthor places its text where the quotation's layout ended.
 */
#include "cryptogram.h"

#include <cstdio>
#include <cstring>
#include <algorithm>

namespace cryptogram {

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The shared stepping of the dialog's two bars.
bool StepBar(int code, int thumb, int last, int* value) {
    int v = *value;
    switch (code) {
        case SCROLL_LINEUP: v -= 1; break;
        case SCROLL_LINEDOWN: v += 1; break;
        case SCROLL_PAGEUP: v -= 3; break;
        case SCROLL_PAGEDOWN: v += 3; break;
        case SCROLL_TOP: v = 0; break;
        case SCROLL_BOTTOM: v = last; break;
        case SCROLL_THUMBPOSITION:
        case SCROLL_THUMBTRACK: v = thumb; break;
        default: return false;
    }
    // The value stays in 0..last, and the answer is true only when it really changed, so the
    // caller can skip needless redrawing. With last = 18, a page down from 17 gives 20, which
    // becomes 18.
    v = Clamp(v, 0, last);
    if (v == *value) return false;
    *value = v;
    return true;
}

// Changes the plain letters a to z only; digits, punctuation and other bytes pass through.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// One quoted field: backslash escapes, a double quote ends it. Answers the
// position after the closing quote, or 0 on failure.
size_t ReadField(const uint8_t* data, size_t size, size_t at, char* out, size_t limit) {
    size_t n = 0;
    while (at < size) {
        uint8_t b = data[at++];
        if (b == '"') {
            out[n] = 0;
            return at;
        }
        // The closing quote is tested before the room, so a field of exactly limit characters is
        // still accepted. The buffer therefore needs limit + 1 bytes.
        if (n == limit) return 0;  // no room left and not closed
        if (b == '\\') {
            if (at == size) return 0;
            // The byte after a backslash is taken as it is, so an escaped quote becomes part of
            // the text and does not end the field.
            b = data[at++];
        }
        out[n++] = Upper(char(b));
    }
    return 0;
}

}  // namespace

bool ParsePhraseRecord(const uint8_t* data, size_t size, PhraseRecord* out) {
    if (size > kRecordBytes) size = kRecordBytes;
    // The fields are read into a local record, so the caller's record is untouched when either one
    // fails.
    PhraseRecord r;
    // Reading starts at 1, past the opening quote. For \"AB\",\"CD\" without the backslashes the
    // first field ends with position 4, and adding 2 skips the comma and the next quote to reach C
    // at 6.
    size_t at = ReadField(data, size, 1, r.szQuotation, kQuotationChars);
    if (at == 0) return false;
    at = ReadField(data, size, at + 2, r.szAuthor, kAuthorChars);
    if (at == 0) return false;
    *out = r;
    return true;
}

bool ReadPhraseRecord(int index, PhraseReadFn read, void* ctx, PhraseRecord* out) {
    if (index < 0 || index >= kPhraseCount) return false;
    uint8_t record[kRecordBytes];
    // Records have a fixed size, so the index alone gives the offset.
    const int got = read(ctx, long(index) * long(kRecordBytes), record, int(kRecordBytes));
    if (got < 0) return false;
    // A short read is passed on with its true length, and the parser then decides whether both
    // fields are complete.
    return ParsePhraseRecord(record, size_t(got) < kRecordBytes ? size_t(got) : kRecordBytes, out);
}

int ChooseNextPhrase(int last, int (*rnd)()) {
    int n;
    // Draws again until the number differs from the last. This needs more than one phrase and a
    // source that gives no negative values.
    do n = rnd() % kPhraseCount;
    while (n == last);
    return n;
}

// A missing or damaged setting becomes phrase 0, which is then merely the one not to be repeated.
int PhraseFromSetting(long value) { return value >= 0 && value < kPhraseCount ? int(value) : 0; }

CryptSettings SettingsFor(bool bInSeries, int nSkill) {
    if (!bInSeries) return {6, 180};
    switch (nSkill) {
        case 0: return {12, 90};
        case 2: return {8, 70};
        // Skill 1 and any value outside 0 to 2 get the middle settings.
        default: return {10, 80};
    }
}

uint32_t TickIntervalMs(int nTimeLimit) {
    if (nTimeLimit >= kNoTimeLimit || nTimeLimit <= 0) return 0;
    // The limit is split into nine equal ticks, with fractions cut off: 180 seconds give 20000 ms
    // each.
    return uint32_t(nTimeLimit) * 1000u / 9u;
}

std::vector<TextLine> WrapText(const char* text) {
    std::vector<TextLine> lines;
    const int len = int(std::strlen(text));
    // The area is 505 - 143 = 362 pixels wide, and the left margin counts towards that width.
    const int limit = kQuotationArea.right - kQuotationArea.left;
    int start = 0;
    while (start < len) {
        int width = kLeftMargin, lastBreak = -1, i = start;
        bool broke = false;
        for (; i < len; ++i) {
            width += AdvanceOf(text[i]);
            // A line may break after the last space of a run, but not at spaces that end the text.
            if (text[i] == ' ' && i + 1 < len && text[i + 1] != ' ') {
                // The width is judged at a break, once the whole word has been added. If it is too
                // wide, the line ends at the break before, and a word with no earlier break stays
                // whole.
                if (width >= limit && lastBreak >= 0) {
                    lines.push_back({start, lastBreak + 1 - start});
                    // The line keeps its trailing space: a break at index 40 gives a first line of
                    // 41 characters, and the next begins at 41. The start moves forward each time,
                    // so the loop ends.
                    start = lastBreak + 1;
                    broke = true;
                    break;
                }
                lastBreak = i;
            }
        }
        if (broke) continue;
        // The last word has no break after it, so its width has to be tested once more here.
        if (width >= limit && lastBreak >= 0) {
            lines.push_back({start, lastBreak + 1 - start});
            start = lastBreak + 1;
            continue;
        }
        lines.push_back({start, len - start});
        break;
    }
    return lines;
}

// ---- the game -------------------------------------------------------------------------

void CCryptogram::Clear() {
    std::memset(&m_phrase, 0, sizeof m_phrase);
    for (int i = 0; i < kLetters; ++i) {
        m_anCipher[i] = m_anPlain[i] = -1;
        m_anLook[i] = LOOK_PLAIN;
    }
    m_szShown[0] = 0;
    m_bSolved = false;
    m_quotation.clear();
    m_author.clear();
    m_boxes.clear();
    m_nSelected = 0;
    m_nTop = kQuotationArea.top;
    m_end = {kQuotationArea.left + kLeftMargin, kQuotationArea.top};
}

void CCryptogram::BuildCipher(const char* quotation, int nSolved, int (*rnd)()) {
    // The quotation must not point into m_phrase itself, as snprintf may not read from the buffer
    // it fills. NewGame passes the caller's copy.
    std::snprintf(m_phrase.szQuotation, sizeof m_phrase.szQuotation, "%s", quotation);
    for (int i = 0; i < kLetters; ++i) m_anCipher[i] = m_anPlain[i] = -1;
    for (const char* s = m_phrase.szQuotation; *s; ++s) {
        if (!IsLetter(*s)) continue;
        const int p = *s - 'A';
        // A letter keeps the cipher it got at its first occurrence.
        if (m_anCipher[p] >= 0) continue;
        // The draw below refuses the letter itself, so it would run forever if that were the only
        // one free. This test rules that out first.
        bool otherFree = false;
        for (int c = 0; c < kLetters; ++c)
            if (c != p && m_anPlain[c] < 0) otherFree = true;
        if (otherFree) {
            int r;
            do r = rnd() % kLetters;
            while (m_anPlain[r] >= 0 || r == p);
            m_anCipher[p] = int16_t(r);
            m_anPlain[r] = int16_t(p);
        } else {
            // Only the letter itself is free (all 26 occur): it takes the
            // cipher letter of the first letter enciphered, which is shown as
            // this one instead.
            const int e = *std::find_if(m_phrase.szQuotation, m_phrase.szQuotation + kQuotationChars,
                                        [](char ch) { return IsLetter(ch); }) - 'A';
            // Say A was enciphered first, as X, and Z is left over: Z now becomes X and A becomes
            // Z, so neither stands for itself.
            const int c = m_anCipher[e];
            m_anCipher[p] = int16_t(c);
            m_anPlain[c] = int16_t(p);
            m_anCipher[e] = int16_t(p);
            m_anPlain[p] = int16_t(e);
        }
    }
    for (int k = 0; k < nSolved; ++k) {
        bool anyWrong = false;
        for (int p = 0; p < kLetters; ++p)
            if (m_anCipher[p] >= 0 && m_anCipher[p] != p) anyWrong = true;
        // Stops early when every used letter is right, since the draw below would then find
        // nothing.
        if (!anyWrong) break;
        int g;
        do g = rnd() % kLetters;
        while (m_anCipher[g] < 0 || m_anCipher[g] == g);
        // f is what the letter g is shown as now, and q is the letter now shown as g. If E is
        // shown as K and T as E, then E becomes E and T takes over K.
        const int f = m_anCipher[g];
        const int q = m_anPlain[g];
        m_anCipher[g] = int16_t(g);
        m_anPlain[g] = int16_t(g);
        if (q >= 0) {
            m_anCipher[q] = int16_t(f);
            m_anPlain[f] = int16_t(q);
        } else {
            // No letter was shown as g, so f falls free and must not keep its old entry.
            m_anPlain[f] = -1;
        }
    }
    BuildShown();
}

void CCryptogram::BuildShown() {
    size_t i = 0;
    for (; m_phrase.szQuotation[i]; ++i) {
        const char c = m_phrase.szQuotation[i];
        // Every letter of the quotation has a cipher by now, so the table entry is not -1 here.
        m_szShown[i] = IsLetter(c) ? char('A' + m_anCipher[c - 'A']) : c;
    }
    m_szShown[i] = 0;
}

void CCryptogram::NewGame(const PhraseRecord& phrase, int nSolved, int (*rnd)()) {
    // Clearing comes first, because it would wipe the phrase and the tables filled below.
    Clear();
    m_phrase = phrase;
    BuildCipher(phrase.szQuotation, nSolved, rnd);
    for (int n = 0; n < kLetters; ++n)
        m_anLook[n] = (m_anCipher[n] == n) ? LOOK_GIVEN : LOOK_PLAIN;
    LayOutQuotation();
}

namespace {

// Lays out wrapped text from (x, y) line by line; answers the glyphs and
// leaves `next` on the start of the line after the last.
void LayOut(const char* text, int top, std::vector<BoardGlyph>* glyphs, LayoutPoint* next) {
    const int left = kQuotationArea.left + kLeftMargin;
    int y = top;
    for (const TextLine& line : WrapText(text)) {
        int x = left;
        for (int i = line.start; i < line.start + line.length; ++i) {
            GlyphCell cell;
            // A character without a glyph adds nothing to the list but still moves x on, which is
            // how gaps between words arise.
            if (GlyphOf(text[i], &cell)) glyphs->push_back({text[i], int16_t(x), int16_t(y), int16_t(cell.width)});
            x += AdvanceOf(text[i]);
        }
        y += kLinePitch;
    }
    *next = {left, y};
}

}  // namespace

void CCryptogram::LayOutQuotation() {
    const int P = int(WrapText(m_szShown).size());
    const int A = int(WrapText(m_phrase.szAuthor).size());
    const int height = kQuotationArea.bottom - kQuotationArea.top;
    // Centres the quotation, the author and two extra lines in the area, so the quotation need not
    // move when the author appears. With 4 lines and 1 author line, 209 - 77 = 132, half is 66,
    // and the top is 253 + 66 = 319.
    m_nTop = kQuotationArea.top + ((height - (P + A + 2) * kLinePitch) >> 1);
    m_quotation.clear();
    LayOut(m_szShown, m_nTop, &m_quotation, &m_end);
    // The author starts after one blank line.
    m_end.y += kLinePitch;
}

int CCryptogram::Exchange(int P, int X) {
    // Both owners are read before either table is written. Afterwards p is shown as X and q, if
    // there is one, as P.
    const int p = m_anPlain[P];
    const int q = m_anPlain[X];
    if (p >= 0) {
        m_anCipher[p] = int16_t(X);
        m_anPlain[X] = int16_t(p);
    } else {
        m_anPlain[X] = -1;
    }
    // With P equal to X the first step has already put everything back, and a second write could
    // only spoil the entry.
    if (q >= 0 && P != X) {
        m_anCipher[q] = int16_t(P);
        m_anPlain[P] = int16_t(q);
    } else if (P != X) {
        m_anPlain[P] = -1;
    }
    BuildShown();
    for (BoardGlyph& g : m_quotation) {
        // One pass with an else, so a glyph just turned from P to X is not turned back. The glyphs
        // keep their places and no line is wrapped again.
        if (g.c == 'A' + P) g.c = char('A' + X);
        else if (g.c == 'A' + X) g.c = char('A' + P);
    }
    return q >= 0 ? P : -1;
}

// Letters that do not occur are skipped, so a text without any letters counts as solved.
bool CCryptogram::IsSolved() const {
    for (int p = 0; p < kLetters; ++p)
        if (m_anCipher[p] >= 0 && m_anCipher[p] != p) return false;
    return true;
}

// Counts different letters, not their occurrences, and includes those given at the start.
int CCryptogram::CountRightLetters() const {
    int n = 0;
    for (int p = 0; p < kLetters; ++p)
        if (m_anCipher[p] == p) ++n;
    return n;
}

void CCryptogram::CancelSelection() {
    m_boxes.clear();
    m_nSelected = 0;
}

void CCryptogram::SelectQuotationLetter(int letter) {
    CancelSelection();
    for (const BoardGlyph& g : m_quotation)
        if (g.c == 'A' + letter) m_boxes.push_back({g.x, g.y});
    // A letter that is not on the board selects nothing.
    if (!m_boxes.empty()) m_nSelected = 'A' + letter;
}

void CCryptogram::SelectAlphabetLetter(int letter) {
    CancelSelection();
    m_boxes.push_back({kAlphabetX + 11 * letter, kAlphabetY});
    // The added code marks a choice from the alphabet row; the low byte still holds the letter.
    m_nSelected = kAlphabetCode + 'A' + letter;
}

BoardOutcome CCryptogram::ExchangeOnBoard(int P, int X) {
    Exchange(P, X);
    CancelSelection();
    // P is the shown letter being replaced and X the one put in its place, so the alphabet row
    // marks X as placed and P as plain again.
    m_anLook[P] = LOOK_PLAIN;
    m_anLook[X] = LOOK_PLACED;
    return IsSolved() ? BOARD_SOLVED : BOARD_EXCHANGED;
}

BoardOutcome CCryptogram::Click(int x, int y) {
    if (m_bSolved) return BOARD_NOTHING;
    // The boxes lie over everything; then the author, the quotation and the
    // alphabet row.
    for (const LayoutPoint& b : m_boxes) {
        if (x >= b.x && x < b.x + kBoxSize && y >= b.y && y < b.y + kBoxSize) {
            CancelSelection();
            return BOARD_SELECTED;
        }
    }
    int code = 0;
    for (const BoardGlyph& g : m_author)
        if (!code && g.Holds(x, y)) code = -1;  // the author's text takes no clicks
    for (const BoardGlyph& g : m_quotation)
        if (!code && g.Holds(x, y)) code = g.c;
    for (int n = 0; n < kLetters && !code; ++n) {
        // Each alphabet cell is as wide as the step of 11, so there are no dead gaps between the
        // letters.
        const BoardGlyph g = {char('A' + n), int16_t(kAlphabetX + 11 * n), int16_t(kAlphabetY), 11};
        if (g.Holds(x, y)) code = kAlphabetCode + 'A' + n;
    }
    // Punctuation in the quotation can be hit as well, but it cannot be chosen.
    if (code <= 0 || !IsLetter(code & 0xFF)) return BOARD_NOTHING;
    const bool alphabet = (code & kAlphabetCode) != 0;
    const int letter = (code & 0xFF) - 'A';
    if (!m_nSelected) {
        if (alphabet) SelectAlphabetLetter(letter);
        else SelectQuotationLetter(letter);
        return BOARD_SELECTED;
    }
    const bool selAlphabet = (m_nSelected & kAlphabetCode) != 0;
    const int selLetter = (m_nSelected & 0xFF) - 'A';
    // A second pick from the same side cancels the first and does not replace it; an exchange
    // needs one letter from each side.
    if (alphabet == selAlphabet) {
        CancelSelection();
        return BOARD_SELECTED;
    }
    // The quotation letter goes first and the alphabet letter second, whichever was clicked first.
    return alphabet ? ExchangeOnBoard(selLetter, letter) : ExchangeOnBoard(letter, selLetter);
}

BoardOutcome CCryptogram::Char(int c) {
    c = Upper(char(c));
    if (m_bSolved) return BOARD_NOTHING;
    if (!IsLetter(c)) return BOARD_BEEP;
    const int letter = c - 'A';
    if (!m_nSelected) {
        SelectQuotationLetter(letter);
        return BOARD_SELECTED;
    }
    // Typing completes a choice made in the quotation, not one made in the alphabet row. Past this
    // line m_nSelected is a bare letter code, so the subtraction below holds.
    if (m_nSelected & kAlphabetCode) return BOARD_BEEP;
    const int P = m_nSelected - 'A';
    if (P == letter) {
        CancelSelection();
        return BOARD_SELECTED;
    }
    return ExchangeOnBoard(P, letter);
}

void CCryptogram::ShowAuthor() {
    // The boxes of a selection are removed, and the old author glyphs are cleared, so a second
    // call does not double the text.
    CancelSelection();
    m_author.clear();
    LayoutPoint next;
    LayOut(m_phrase.szAuthor, m_end.y, &m_author, &next);
}

// ---- the options dialog -------------------------------------------------------------

const TimeStep kTimeStep[kTimeSteps] = {
    {15, "15 Seconds"},  {20, "20 Seconds"},  {25, "25 Seconds"}, {30, "30 Seconds"},
    {35, "35 Seconds"},  {40, "40 Seconds"},  {45, "45 Seconds"}, {50, "50 Seconds"},
    {60, "60 Seconds"},  {70, "70 Seconds"},  {80, "80 Seconds"}, {90, "90 Seconds"},
    {120, "120 Seconds"}, {150, "150 Seconds"}, {180, "3 Minutes"}, {240, "4 Minutes"},
    {300, "5 Minutes"},  {589, "10 Minutes"}, {kNoTimeLimit, "None"},
};

CCryptOptions::CCryptOptions(const CryptSettings& s) {
    m_nLetters = Clamp(s.nLettersSolved, 0, kMaxLettersSolved);
    // A limit that is not in the table falls back to the first step, 15 seconds.
    m_nStep = 0;
    for (int i = 0; i < kTimeSteps; ++i)
        if (kTimeStep[i].nSeconds == s.nTimeLimit) m_nStep = i;
}

bool CCryptOptions::ScrollLetters(int code, int thumb) { return StepBar(code, thumb, kMaxLettersSolved, &m_nLetters); }
bool CCryptOptions::ScrollTime(int code, int thumb) { return StepBar(code, thumb, kTimeSteps - 1, &m_nStep); }

// StepBar keeps m_nStep between 0 and kTimeSteps - 1, so the lookup stays inside the table.
CryptSettings CCryptOptions::Result() const { return {int16_t(m_nLetters), kTimeStep[m_nStep].nSeconds}; }

// The caller's buffer must hold 32 characters, here and in TimeText.
void CCryptOptions::LettersText(char* buffer) const { std::snprintf(buffer, 32, "Letters Solved: %d", m_nLetters); }

void CCryptOptions::TimeText(char* buffer, bool bAfterScroll) const {
    std::snprintf(buffer, 32, bAfterScroll ? "Time Limit: %s" : "Time: %s", kTimeStep[m_nStep].pszLabel);
}

}  // namespace cryptogram

// The rules of the phrase guessing game.
#include "phrases.h"

#include <cstdio>
#include <cstring>

#include "wxqlayout.h"

namespace {

// Checks phrase records, picks the next one and runs a guessing round from hidden letters to a
// score. A record passes through ReadPhrase and CheckPhrase, then Begin copies it and extracts its
// letters. Tile widths must be set after Begin, which zeroes them, and before the reveals, which
// add them to the row width. Activate opens the round to Win or Lose, and either one closes it and
// adds to the running totals. Stop clears the round but keeps the totals, the round count and the
// last record number.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool IsYes(const char* text) {
    if (!text) return false;
    const char* yes = "YES";
    // A shorter text fails at its own NUL, so the loop never reads past the end.
    for (int i = 0; i < 3; ++i)
        if (Upper(text[i]) != yes[i]) return false;
    return text[3] == 0;
}

const char* const kSpeedNames[10] = {
    "Molasses in Stasis", "Frozen Molasses", "Molasses", "Maple Syrup", "Oil",
    "Watery Oil", "Oily Water", "Water", "Quicksilver", "Quick Quicksilver",
};

}  // namespace

// The tests rely on their ascending order; a negative record number also comes out as a title.
PhraseCategory CategoryOfRecord(int record) {
    if (record <= 102) return CATEGORY_TITLE;
    if (record <= 171) return CATEGORY_PERSON;
    if (record <= 196) return CATEGORY_PHRASE;
    return CATEGORY_PLACE;
}

// 130 bytes give 2 records. The cap is applied before the cast, so a huge size cannot overflow the
// int.
int PhraseCountOfSize(long bytes) {
    if (bytes <= 0) return 0;
    long n = bytes / kPhraseRecordBytes;
    return n > 32767 ? 32767 : (int)n;
}

PhraseCheck CheckPhrase(const PhraseRecord& record, int* pLetters) {
    // The phrase must end within its field; the file is not trusted to.
    size_t length = strnlen(record.szPhrase, kPhraseTextBytes);
    // strnlen returns the full 31 when it finds no NUL.
    if (length >= (size_t)kPhraseTextBytes) return PHRASE_BAD;
    int letters = 0;
    for (size_t i = 0; i < length; ++i) {
        char c = record.szPhrase[i];
        if (IsLetter(c))
            ++letters;
        else if (c != ' ')
            return PHRASE_BAD;
    }
    // A phrase without letters could never be shown or scored.
    if (letters == 0 || letters > kMaxPhraseLetters) return PHRASE_BAD;
    // One slot more than the letters, because order entries count from 1.
    bool used[kMaxPhraseLetters + 1] = {};
    for (int n = 0; n < letters; ++n) {
        int entry = record.nOrder[n];
        // With k entries all within 1 to k and none repeated, the order must be a full
        // permutation; entries after the first k are not looked at.
        if (entry < 1 || entry > letters || used[entry]) return PHRASE_BAD;
        used[entry] = true;
    }
    if (pLetters) *pLetters = letters;
    return PHRASE_OK;
}

PhraseCheck ReadPhrase(const uint8_t* data, size_t size, int index, PhraseRecord* out, int* pLetters) {
    // Dividing the size avoids a product that could overflow: 100 bytes hold one whole record, so
    // index 1 is short. In that case *out is left untouched, whereas a bad record has already been
    // copied there.
    if (!data || index < 0 || (size_t)index >= size / kPhraseRecordBytes) return PHRASE_SHORT;
    std::memcpy(out, data + (size_t)index * kPhraseRecordBytes, kPhraseRecordBytes);
    return CheckPhrase(*out, pLetters);
}

int DrawPhrase(int count, int last, const RandomSource& rnd) {
    if (count <= 0) return -1;
    // Must come before the loop: with one record every draw is 0, and a last of 0 would never let
    // it end.
    if (count == 1) return 0;
    int r;
    do {
        r = rnd() % count;
    } while (r == last);
    return r;
}

// Needs a source that sooner or later yields every remainder modulo k, since taken values are
// simply drawn again. A k outside 1 to 25 leaves the order as it was.
void RandomOrder(uint8_t* order, int k, const RandomSource& rnd) {
    if (k <= 0 || k > kMaxPhraseLetters) return;
    for (int i = 0; i < k; ++i) {
        for (;;) {
            int draw = rnd() % k + 1;
            bool taken = false;
            for (int j = 0; j < i; ++j)
                if (order[j] == draw) taken = true;
            if (!taken) {
                order[i] = (uint8_t)draw;
                break;
            }
        }
    }
}

// Only the speed depends on skill; the rest are the struct's defaults. Speeds 3, 6 and 9 give
// reveal intervals of 4000, 2500 and 1000 ms.
RoundSettings SeriesSettings(int skill) {
    RoundSettings s;
    s.nSpeed = skill == 1 ? 6 : skill == 2 ? 9 : 3;
    return s;
}

RoundSettings StoredSettings(const char* randomLetters, long startLetters, long speed, const char* showCategory) {
    RoundSettings s;
    s.bRandomOrder = IsYes(randomLetters);
    s.nStartLetters = (startLetters >= 1 && startLetters <= 9) ? (int)startLetters : 3;
    s.nSpeed = (speed >= 1 && speed <= 10) ? (int)speed : 7;
    s.bShowCategory = IsYes(showCategory);
    return s;
}

const char* SpeedName(int speed) {
    return (speed >= 1 && speed <= 10) ? kSpeedNames[speed - 1] : "";
}

// A row wider than the span makes the offset negative, so it starts left of kRowLeft.
int RowStartX(int rowWidth) {
    return wxq::kRowLeft + (wxq::kRowSpan - rowWidth) / 2;
}

int RowAdvance(int width, int shown) {
    // The division truncates towards zero: 1 to 5 letters shown add 7 pixels to the width, 21 to
    // 25 add only 3.
    return width + 8 + (-4 - shown) / 5;
}

// ---- the game ------------------------------------------------------------------

int CPhraseGame::ChoosePhrase(int count, const RandomSource& rnd) {
    int r = DrawPhrase(count, m_nLastPhrase, rnd);
    if (r >= 0) m_nLastPhrase = r;
    return r;
}

void CPhraseGame::Begin(const PhraseRecord& record, int letters) {
    Stop();
    m_Phrase = record;
    m_nLetters = letters < 0 ? 0 : letters > kMaxPhraseLetters ? kMaxPhraseLetters : letters;
    int n = 0;
    for (int i = 0; i < kPhraseTextBytes && record.szPhrase[i] && n < m_nLetters; ++i)
        if (IsLetter(record.szPhrase[i])) m_cLetter[n++] = Upper(record.szPhrase[i]);
    // The count actually extracted replaces the caller's, so m_cLetter is filled for every index
    // below m_nLetters.
    m_nLetters = n;
    for (int i = 0; i < kMaxPhraseLetters; ++i) {
        m_bShown[i] = false;
        m_nTileWidth[i] = 0;
    }
}

void CPhraseGame::ShuffleOrder(const RandomSource& rnd) {
    RandomOrder(m_Phrase.nOrder, m_nLetters, rnd);
}

char CPhraseGame::Letter(int i) const {
    return (i >= 0 && i < m_nLetters) ? m_cLetter[i] : 0;
}

// Begin has upper-cased the letters, so the offset runs from 0 for A to 25 for Z.
int CPhraseGame::TileResource(int i) const {
    return (i >= 0 && i < m_nLetters) ? wxq::kFirstTileId + (m_cLetter[i] - 'A') : 0;
}

void CPhraseGame::SetTileWidth(int i, int width) {
    if (i >= 0 && i < m_nLetters) m_nTileWidth[i] = width;
}

int CPhraseGame::TileWidth(int i) const {
    return (i >= 0 && i < m_nLetters) ? m_nTileWidth[i] : 0;
}

bool CPhraseGame::Shown(int i) const {
    return i >= 0 && i < m_nLetters && m_bShown[i];
}

bool CPhraseGame::RevealNext() {
    if (m_nRevealed < m_nLetters) {
        int t = m_Phrase.nOrder[m_nRevealed] - 1;
        // Begin takes checked records only; a bad entry shows nothing.
        if (t >= 0 && t < m_nLetters && !m_bShown[t]) {
            m_bShown[t] = true;
            // The width is read at this moment; a later SetTileWidth does not correct the row
            // width.
            m_nRowWidth += m_nTileWidth[t] + 3;
        }
        // Counts the step even if its entry showed nothing, so AllShown is still reached and
        // RevealStarting ends.
        ++m_nRevealed;
    }
    return AllShown();
}

bool CPhraseGame::RevealStarting(int count) {
    for (int n = 0; n < count && !AllShown(); ++n) RevealNext();
    return AllShown();
}

bool CPhraseGame::RowPositions(int xs[kMaxPhraseLetters]) const {
    for (int i = 0; i < kMaxPhraseLetters; ++i) xs[i] = -1;
    if (!m_bActive || m_nRowWidth <= 0) return false;
    int x = RowStartX(m_nRowWidth);
    for (int i = 0; i < m_nLetters; ++i) {
        // Hidden letters take no space, so a newly revealed one shifts its neighbours.
        if (!m_bShown[i]) continue;
        xs[i] = x;
        x += RowAdvance(m_nTileWidth[i], m_nRevealed);
    }
    return true;
}

void CPhraseGame::Activate(bool inSeries) {
    m_bActive = true;
    m_bDecided = false;
    if (inSeries) ++m_nRound;
}

void CPhraseGame::Lose() {
    // The guard keeps a round from entering the totals twice.
    if (!m_bActive) return;
    m_nLettersTotal += m_nLetters;
    m_bActive = false;
    m_bDecided = true;
}

// With 8 letters and 3 revealed, 5 are found and the answer is 500 / 8 = 62. m_nRevealed stays
// unchanged, so FormatRoundScore still shows the same result afterwards.
int CPhraseGame::Win() {
    if (!m_bActive || m_nLetters <= 0) return 0;
    int hidden = Hidden();
    m_nFound += hidden;
    m_nLettersTotal += m_nLetters;
    m_bActive = false;
    m_bDecided = true;
    return hidden * 100 / m_nLetters;
}

void CPhraseGame::Stop() {
    m_bActive = false;
    m_bDecided = false;
    m_nRowWidth = 0;
    m_nRevealed = 0;
    for (bool& shown : m_bShown) shown = false;
}

void CPhraseGame::FormatRoundScore(char* buffer) const {
    int hidden = 0, letters = 0, percent = 0;
    // The flags are needed because Stop resets m_nRevealed but not m_nLetters, which would make
    // every letter count as hidden.
    if ((m_bActive || m_bDecided) && m_nLetters > 0) {
        hidden = Hidden();
        letters = m_nLetters;
        percent = hidden * 100 / letters;
    }
    std::snprintf(buffer, 32, "%d/%d = %d%%", hidden, letters, percent);
}

void CPhraseGame::FormatTotalScore(char* buffer) const {
    // Weighted by letters, not averaged over rounds: 5 found of 8, then 0 of 12, gives 500 / 20 =
    // 25%.
    int percent = m_nLettersTotal > 0 ? (int)((long)m_nFound * 100 / m_nLettersTotal) : 0;
    std::snprintf(buffer, 32, "%d%%", percent);
}

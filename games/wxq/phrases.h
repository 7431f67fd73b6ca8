// The rules of the phrase guessing game, apart from any window: the phrase
// file "PHRASES.DAT" and its check, the settings of a round, the reveal
// order, the row layout of the letters shown and the scores. The window
// (wxq.cpp) keeps one CPhraseGame and drives it through its methods; this
// unit knows nothing of painting, sound or input, so it is tested on its
// own and its reader is fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>


// "PHRASES.DAT": fixed records of 56 bytes. Bytes 0-30 hold the phrase
// (letters A to Z in either case and blanks, ended by a NUL within the
// field); bytes 31-55 the reveal order, whose first k bytes for a phrase of
// k letters are a permutation of 1 to k: byte n names the letter (counted
// from 1 along the phrase, blanks skipped) shown at step n.
constexpr int kPhraseRecordBytes = 56;
constexpr int kPhraseTextBytes = 31;
constexpr int kMaxPhraseLetters = 25;

struct PhraseRecord {
    char szPhrase[kPhraseTextBytes];
    uint8_t nOrder[kMaxPhraseLetters];
};
static_assert(sizeof(PhraseRecord) == kPhraseRecordBytes, "the file's record");

// Category codes, which pick the picture and the sound announcing a round.
enum PhraseCategory : int16_t {
    CATEGORY_PERSON = 0,
    CATEGORY_PLACE = 1,
    CATEGORY_PHRASE = 2,
    CATEGORY_TITLE = 3,
};
// The category follows from the record number: 0-102 titles, 103-171
// persons, 172-196 phrases, 197 on places.
PhraseCategory CategoryOfRecord(int record);

// The number of records in a file of `bytes` bytes (a part record at the
// end counts as none).
int PhraseCountOfSize(long bytes);

// What the reader makes of a record. The window reports a short record as
// a read error and a bad one as a file of the wrong type.
enum PhraseCheck {
    PHRASE_OK = 0,
    PHRASE_SHORT = 1,  // the record does not lie whole within the file
    PHRASE_BAD = 2,
};

// Checks a record: PHRASE_BAD for a phrase without its NUL in the field, a
// character that is neither a blank nor a letter, no letter at all, more
// than 25 letters, or an order entry among the first k that is 0, above k
// or repeated. On success *pLetters (when given) is k.
PhraseCheck CheckPhrase(const PhraseRecord& record, int* pLetters);

// Record `index` of a file held in `data` (`size` bytes): PHRASE_SHORT when the
// record does not lie whole within the data, else the check's answer. Reads
// nothing outside the data.
PhraseCheck ReadPhrase(const uint8_t* data, size_t size, int index, PhraseRecord* out, int* pLetters);

// A source of numbers 0..32767, as rand() gives them.
using RandomSource = std::function<int()>;

// A record number for the next round out of `count`: -1 when there is none;
// the only record when there is one; else drawn until it differs from the
// last one.
int DrawPhrase(int count, int last, const RandomSource& rnd);

// Replaces the first k entries of the order by a random permutation of 1 to
// k: each position takes draws of rnd() % k + 1 until one is not yet used.
void RandomOrder(uint8_t* order, int k, const RandomSource& rnd);

// The settings of a round.
struct RoundSettings {
    bool bRandomOrder = false;  // else the stored order
    int nStartLetters = 3;      // shown before the first tick
    bool bShowCategory = true;
    int nSpeed = 7;  // 1..10
    // Milliseconds between reveals.
    int RevealInterval() const { return 5500 - 500 * nSpeed; }
};
// In the board game and the tour: stored order, 3 letters, the category
// shown, speed 3, 6 or 9 for skill 0, 1 or 2 (others count as 0).
RoundSettings SeriesSettings(int skill);
// Stand-alone, from the [Wexomble] keys as read: "Yes" in any case turns a
// flag on; starting letters outside 1..9 give 3, speeds outside 1..10 give 7.
RoundSettings StoredSettings(const char* randomLetters, long startLetters, long speed, const char* showCategory);
// The name of a speed 1..10 (the options dialog); out of range gives "".
const char* SpeedName(int speed);

// The row's first x for letters taking `rowWidth` pixels (the sum of width
// + 3 over the letters shown); the division truncates towards zero.
int RowStartX(int rowWidth);
// From one shown letter of width `width` to the next, with `shown` letters
// in the row: closer together as more appear.
int RowAdvance(int width, int shown);

// One game window's rounds and totals.
class CPhraseGame {
public:
    CPhraseGame() = default;

    // ---- between rounds
    // Picks the next round's record (see DrawPhrase) and remembers it as the
    // last one; -1 when there is none.
    int ChoosePhrase(int count, const RandomSource& rnd);
    int LastPhrase() const { return m_nLastPhrase; }

    // ---- a round
    // Takes a checked record of k letters: every letter hidden, nothing
    // revealed, the row empty, the round not yet active.
    void Begin(const PhraseRecord& record, int letters);
    // Replaces the stored order with a random one.
    void ShuffleOrder(const RandomSource& rnd);
    int Letters() const { return m_nLetters; }
    // Letter i (0 .. k-1, in phrase order), upper-cased, and its bitmap.
    char Letter(int i) const;
    int TileResource(int i) const;
    // The tile's width as painted (the window gives it once the tile is made).
    void SetTileWidth(int i, int width);
    int TileWidth(int i) const;
    bool Shown(int i) const;
    int Revealed() const { return m_nRevealed; }
    int Hidden() const { return m_nLetters - m_nRevealed; }
    bool AllShown() const { return m_nRevealed >= m_nLetters; }
    int RowWidth() const { return m_nRowWidth; }
    const char* PhraseText() const { return m_Phrase.szPhrase; }
    const uint8_t* Order() const { return m_Phrase.nOrder; }

    // Shows the next letter of the reveal order; TRUE when every letter is
    // now shown. Never goes past the k letters.
    bool RevealNext();
    // Shows the round's first letters (never more than the phrase has);
    // TRUE when they are all its letters.
    bool RevealStarting(int count);
    // The x of every letter shown, in phrase order: xs[i] for i shown, -1
    // for the hidden ones. TRUE when the row is drawn at all.
    bool RowPositions(int xs[kMaxPhraseLetters]) const;

    // The round runs; inside the board game or the tour it is counted.
    void Activate(bool inSeries);
    bool Active() const { return m_bActive; }
    // Every letter shown: the round is over and scores nothing; its letters
    // count in the total.
    void Lose();
    // The player named the phrase: the letters still hidden are found; the
    // round's score, (k - revealed) x 100 / k, is the answer. 0 when no
    // round is active.
    int Win();
    // Until Stop, a round that was won or lost still shows its score.
    bool Decided() const { return m_bDecided; }
    // The round is over or cut short: not active, no row, no tiles.
    void Stop();

    // Rounds started inside the board game or the tour; after the third
    // the game closes itself.
    int SeriesRounds() const { return m_nRound; }
    bool SeriesOver() const { return m_nRound >= 3; }

    // The score texts: the round's "hidden/letters = percent%" (all 0
    // between rounds) and the total over all finished rounds. Buffers of 32.
    void FormatRoundScore(char* buffer) const;
    void FormatTotalScore(char* buffer) const;
    int FoundTotal() const { return m_nFound; }
    int LettersTotal() const { return m_nLettersTotal; }

private:
    PhraseRecord m_Phrase{};
    char m_cLetter[kMaxPhraseLetters] = {};
    int m_nTileWidth[kMaxPhraseLetters] = {};
    bool m_bShown[kMaxPhraseLetters] = {};
    int m_nLetters = 0;
    int m_nRevealed = 0;
    int m_nRowWidth = 0;
    bool m_bActive = false;
    bool m_bDecided = false;
    int m_nLastPhrase = 0;
    int m_nRound = 0;
    int m_nFound = 0;
    int m_nLettersTotal = 0;
};

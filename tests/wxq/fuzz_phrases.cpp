// Feeds arbitrary bytes to the reader of "PHRASES.DAT" as a whole file, and
// plays every record it accepts through a round: the stored and a random
// reveal order, the starting letters, every reveal and every row. Any index
// that a bad record could push out of its table shows up as an
// out-of-bounds access or a trap.
#include <cstdint>
#include <cstring>

#include "phrases.h"
#include "wxqlayout.h"

namespace {

// The classic 15-bit generator: every draw loop ends with it.
struct Classic {
    uint32_t state;
    int operator()() {
        state = state * 1103515245u + 12345u;
        return (int)((state >> 16) & 0x7FFF);
    }
};

void PlayRound(const PhraseRecord& record, int k, bool shuffle, int start, uint32_t seed) {
    CPhraseGame g;
    g.Begin(record, k);
    if (g.Letters() != k) __builtin_trap();
    Classic rnd{seed};
    if (shuffle) g.ShuffleOrder(rnd);
    bool used[kMaxPhraseLetters + 1] = {};
    for (int n = 0; n < k; ++n) {
        int entry = g.Order()[n];
        if (entry < 1 || entry > k || used[entry]) __builtin_trap();
        used[entry] = true;
    }
    for (int i = 0; i < k; ++i) {
        char c = g.Letter(i);
        if (c < 'A' || c > 'Z') __builtin_trap();
        g.SetTileWidth(i, wxq::kTileW[c - 'A']);
    }
    bool all = g.RevealStarting(start);
    g.Activate(true);
    int xs[kMaxPhraseLetters];
    for (int step = 0; step <= k + 1; ++step) {
        g.RowPositions(xs);
        if (g.Revealed() > k) __builtin_trap();
        if (all) break;
        all = g.RevealNext();
    }
    if (!g.AllShown()) __builtin_trap();
    char text[32];
    g.FormatRoundScore(text);
    if (g.Win() != 0) __builtin_trap();  // every letter shown: nothing hidden
    g.FormatTotalScore(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int count = PhraseCountOfSize((long)size);
    uint32_t seed = 1;
    for (size_t i = 0; i < size && i < 8; ++i) seed = seed * 31 + data[i];
    Classic rnd{seed};
    CPhraseGame chooser;
    if (count > 0 && chooser.ChoosePhrase(count, rnd) >= count) __builtin_trap();
    // A few records past the end, to be refused.
    for (int i = 0; i <= count + 1 && i < 64; ++i) {
        PhraseRecord record;
        int k = 0;
        PhraseCheck e = ReadPhrase(data, size, i, &record, &k);
        if (i >= count && e != PHRASE_SHORT) __builtin_trap();
        if (e != PHRASE_OK) continue;
        if (k < 1 || k > kMaxPhraseLetters) __builtin_trap();
        PlayRound(record, k, false, 1 + i % 9, seed);
        PlayRound(record, k, true, 3, seed + (uint32_t)i);
    }
    return 0;
}

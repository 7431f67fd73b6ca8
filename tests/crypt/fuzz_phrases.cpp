// Feeds arbitrary bytes to the reader of "Crypt.lz" as the whole expanded
// file and reads every record the way the game does; whatever a record
// passes is enciphered, laid out and shown with its author, so a field read
// past its record or a line break that loses its place shows up.
#include <cstdint>
#include <cstring>

#include "cryptogram.h"

using namespace cryptogram;

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
};

int ReadInput(void* ctx, long offset, uint8_t* out, int count) {
    const Input* in = static_cast<const Input*>(ctx);
    if (offset < 0) return -1;
    if (size_t(offset) >= in->size) return 0;
    const size_t n = in->size - size_t(offset) < size_t(count) ? in->size - size_t(offset) : size_t(count);
    std::memcpy(out, in->data + offset, n);
    return int(n);
}

unsigned g_seed = 1;
int FuzzRand() {
    g_seed = g_seed * 1103515245u + 12345u;
    return int((g_seed >> 16) & 0x7FFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Input in = {data, size};
    for (int index = -1; index <= kPhraseCount; ++index) {
        PhraseRecord record;
        if (!ReadPhraseRecord(index, ReadInput, const_cast<Input*>(&in), &record)) continue;
        if (strnlen(record.szQuotation, sizeof record.szQuotation) == sizeof record.szQuotation) __builtin_trap();
        if (strnlen(record.szAuthor, sizeof record.szAuthor) == sizeof record.szAuthor) __builtin_trap();
        g_seed = unsigned(index + 2);
        CCryptogram game;
        game.NewGame(record, index & 15, FuzzRand);
        for (int p = 0; p < kLetters; ++p)
            if (game.CipherOf(p) >= 0 && game.PlainOf(game.CipherOf(p)) != p) __builtin_trap();
        for (const BoardGlyph& g : game.QuotationGlyphs())
            if (!IsLetter(g.c) && !std::strchr(kSymbolChars, g.c)) __builtin_trap();
        game.Char(record.szQuotation[0]);
        game.ShowAuthor();
    }
    return 0;
}

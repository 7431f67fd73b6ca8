// Feeds arbitrary bytes to the reader of "RIDDLES.DAT" as a whole file and
// reads every record the way the game does; whatever a record passes is laid
// out and tested against an answer taken from the input, so a field read
// past its slot or a line break that loses its place shows up.
#include <cstdint>
#include <cstring>

#include "riddle.h"

// The shared helpers' file compiled in here also holds a file-size query and
// a busy wait that call the platform; the reader reaches neither.
unsigned _dos_findfirst(const char*, unsigned, struct find_t*) { __builtin_trap(); }
DWORD GetTickCount() { __builtin_trap(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The answer typed: the input's last bytes, up to the box's 23.
    char typed[ridl::kMaxAnswerChars + 1] = {};
    const size_t n = size < sizeof typed - 1 ? size : sizeof typed - 1;
    std::memcpy(typed, data + size - n, n);
    for (int index = -1; index <= ridl::kRiddleCount; ++index) {
        RiddleRecord record;
        char log[kRiddleLogBytes];
        const ERROR_CODE code = ReadRiddleRecord(data, size, index, &record, log);
        if (strnlen(log, sizeof log) == sizeof log) __builtin_trap();
        if (code != ERR_NONE) {
            if (code != ERR_FREAD && code != ERR_FTYPE) __builtin_trap();
            continue;
        }
        QuestionLine lines[kMaxQuestionLines];
        const int count = BreakQuestion(record.szQuestion, lines);
        int covered = 0;
        for (int i = 0; i < count; ++i) {
            if (lines[i].length > ridl::kLineChars || lines[i].start < covered) __builtin_trap();
            covered = lines[i].start + lines[i].length;
        }
        if (covered > (int)std::strlen(record.szQuestion)) __builtin_trap();
        PlacedGlyph glyphs[ridl::kMaxQuestionChars];
        const int placed = PlaceQuestion(record.szQuestion, glyphs);
        for (int i = 0; i < placed; ++i)
            if (glyphs[i].glyph < 0 || glyphs[i].glyph >= ridl::kGlyphCount) __builtin_trap();
        CheckAnswer(record, typed);
    }
    return 0;
}

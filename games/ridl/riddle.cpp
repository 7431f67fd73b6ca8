// The rules of the riddles game.
#include "riddle.h"

#include <cstdio>
#include <cstring>

#include "win16.h"

using namespace ridl;

// ---- the riddle file --------------------------------------------------------------------

bool IsQuestionChar(char c) {
    // Lower-case letters are refused, which is why ReadRiddleRecord raises the question to upper
    // case before the check.
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    // strchr also finds the string's closing NUL, so without the second test a zero character
    // would count as valid.
    return std::strchr(" \"',-.:;?", c) != nullptr && c != 0;
}

// `raw` must hold a whole record. The first failed check ends the work, so `log` carries one line
// at most. That line starts with the record's index when the sound number is bad, and with the
// sound number in the later checks.
ERROR_CODE CheckRiddleRecord(const uint8_t* raw, int index, char log[kRiddleLogBytes]) {
    log[0] = 0;
    // Low byte first, whatever the machine's byte order: bytes 07 00 give 7, and 2C 01 give 300,
    // which is over the limit.
    const int nSound = raw[0] | (raw[1] << 8);
    if (nSound == 0 || nSound > kMaxSoundNumber) {
        std::snprintf(log, kRiddleLogBytes, "%d has bad Sound ID", index);
        return ERR_FTYPE;
    }
    // Each field is measured inside its own slot: one without its NUL is
    // longer than any length it may have.
    const char* question = reinterpret_cast<const char*>(raw + kQuestionOffset);
    const size_t length = strnlen(question, kQuestionBytes);
    if (length > (size_t)kMaxQuestionChars) {
        std::snprintf(log, kRiddleLogBytes, "%d is too big", nSound);
        return ERR_FTYPE;
    }
    if (length < (size_t)kMinQuestionChars) {
        std::snprintf(log, kRiddleLogBytes, "%d is too small", nSound);
        return ERR_FTYPE;
    }
    for (size_t i = 0; i < length; ++i)
        if (!IsQuestionChar(question[i])) {
            std::snprintf(log, kRiddleLogBytes, "%d has invalid char", nSound);
            return ERR_FTYPE;
        }
    // Answers have only an upper limit and no character check. An empty slot passes, and
    // CheckAnswer skips it later.
    for (int slot = 0; slot < kAnswerSlots; ++slot) {
        const char* answer = reinterpret_cast<const char*>(raw + kAnswersOffset + slot * kAnswerBytes);
        if (strnlen(answer, kAnswerBytes) > (size_t)kMaxAnswerChars) {
            std::snprintf(log, kRiddleLogBytes, "%d answer is too big", nSound);
            return ERR_FTYPE;
        }
    }
    return ERR_NONE;
}

ERROR_CODE ReadRiddleRecord(const uint8_t* file, size_t size, int index, RiddleRecord* out,
                            char log[kRiddleLogBytes]) {
    log[0] = 0;
    if (!file || index < 0 || index >= kRiddleCount) return ERR_FREAD;
    const size_t at = (size_t)index * kRecordBytes;
    // The first test keeps the unsigned subtraction from wrapping. For index 2 the record starts
    // at 948; a file of 1000 bytes has 52 left, fewer than 474, so the read fails.
    if (size < at || size - at < (size_t)kRecordBytes) return ERR_FREAD;
    // Working on a copy leaves the file's bytes scrambled, so the same buffer can serve the next
    // read.
    uint8_t raw[kRecordBytes];
    std::memcpy(raw, file + at, kRecordBytes);
    UnscrambleBuffer(raw, kRecordBytes);
    // Only the question is upper-cased, within its slot.
    for (int i = kQuestionOffset; i < kQuestionOffset + kQuestionBytes && raw[i]; ++i)
        if (raw[i] >= 'a' && raw[i] <= 'z') raw[i] = (uint8_t)(raw[i] - 'a' + 'A');
    const ERROR_CODE code = CheckRiddleRecord(raw, index, log);
    if (code != ERR_NONE) return code;
    out->nSound = (uint16_t)(raw[0] | (raw[1] << 8));
    // The slots are copied whole, with whatever follows the NUL. The check above has shown that
    // each field ends inside its slot.
    std::memcpy(out->szQuestion, raw + kQuestionOffset, kQuestionBytes);
    std::memcpy(out->szAnswer, raw + kAnswersOffset, sizeof out->szAnswer);
    return ERR_NONE;
}

void NarrationName(int nSound, char name[kNarrationNameBytes]) {
    // Sound 7 gives 17 characters and a NUL, which fits the 20 bytes; numbers of up to five digits
    // would still fit.
    std::snprintf(name, kNarrationNameBytes, ".\\SOUND\\RD%03d.WAV", nSound);
}

// ---- the question on the screen --------------------------------------------------------

int BreakQuestion(const char* question, QuestionLine lines[kMaxQuestionLines]) {
    // With 30 characters and a blank at index 25, the lines are {0, 25} and {26, 4}. If that place
    // holds a letter and the last blank before it is at 20, they are {0, 20} and {21, 9}.
    const int length = (int)strnlen(question, kQuestionBytes);
    int count = 0;
    int at = 0;
    while (at < length && count < kMaxQuestionLines) {
        const int rest = length - at;
        if (rest <= kLineChars) {
            lines[count++] = {at, rest};
            break;
        }
        // Reading this character stays inside the question, because more than kLineChars
        // characters are left.
        if (question[at + kLineChars] == ' ') {
            lines[count++] = {at, kLineChars};
            at += kLineChars + 1;
            continue;
        }
        int blank = -1;
        for (int i = kLineChars - 1; i >= 0; --i)
            if (question[at + i] == ' ') {
                blank = i;
                break;
            }
        if (blank < 0) {
            // No place to break: the word goes on in the next line.
            lines[count++] = {at, kLineChars};
            at += kLineChars;
        } else {
            lines[count++] = {at, blank};
            // Stepping over the blank moves `at` by at least one even when the blank is the line's
            // first character, so the loop always ends.
            at += blank + 1;
        }
    }
    return count;
}

int PlaceQuestion(const char* question, PlacedGlyph glyphs[kMaxQuestionChars]) {
    QuestionLine lines[kMaxQuestionLines];
    const int count = BreakQuestion(question, lines);
    int placed = 0;
    for (int n = 0; n < count; ++n)
        for (int i = 0; i < lines[n].length && placed < kMaxQuestionChars; ++i) {
            const int glyph = GlyphOf(question[lines[n].start + i]);
            if (glyph < 0) continue;
            glyphs[placed++] = {glyph, kQuestionAt.x + kGlyphPitchX * i, kQuestionAt.y + kLinePitchY * n};
        }
    return placed;
}

BOOL CheckAnswer(const RiddleRecord& record, const char* typed) {
    if (!typed) return FALSE;
    for (int slot = 0; slot < kAnswerSlots; ++slot) {
        // The extra byte guarantees a NUL even if a slot is filled to its end.
        char answer[kAnswerBytes + 1];
        std::memcpy(answer, record.szAnswer[slot], kAnswerBytes);
        answer[kAnswerBytes] = 0;
        // Empty slots are skipped before the comparison, so they cannot match an empty typed text.
        if (answer[0] && AnswersMatch(answer, typed)) return TRUE;
    }
    return FALSE;
}

// ---- settings ----------------------------------------------------------------------------

RiddleSettings SettingsForSkill(int nSkill) {
    switch (nSkill) {
        case 0: return {90, DIFFICULTY_EASY};
        case 2: return {20, DIFFICULTY_HARD};
        default: return {60, DIFFICULTY_MEDIUM};
    }
}

RiddleSettings SettingsFromKeys(int nTimeLimit, int nDifficulty) {
    RiddleSettings s;
    // Unlike the dialog, this accepts times that are not in kTimeStep: 45 stays 45, while 5
    // becomes 60. The accepted values all fit int16_t.
    s.nTimeLimit = (int16_t)((nTimeLimit == 0 || (nTimeLimit >= 10 && nTimeLimit <= kNoLimitSeconds)) ? nTimeLimit
                                                                                                   : kDefaultTimeLimit);
    s.nDifficulty = (int16_t)((nDifficulty >= DIFFICULTY_EASY && nDifficulty <= DIFFICULTY_RANDOM) ? nDifficulty
                                                                                                  : kDefaultDifficulty);
    return s;
}

RiddleRange RangeOf(int nDifficulty) {
    switch (nDifficulty) {
        case DIFFICULTY_EASY: return kEasyRiddles;
        case DIFFICULTY_MEDIUM: return kMediumRiddles;
        case DIFFICULTY_HARD: return kHardRiddles;
        // Takes DIFFICULTY_RANDOM and also any number outside the enum.
        default: return kAllRiddles;
    }
}

// ---- the game ------------------------------------------------------------------------------

void CRiddleGame::Reset() {
    // The settings and both riddle numbers stay as they are. Clearing the pause matters: Answer
    // leaves it set and Start does not lift it, so without Reset or Resume the next riddle would
    // drop its ticks and answers.
    m_nTicks = 0;
    m_bActive = false;
    m_bPaused = false;
    std::memset(&m_record, 0, sizeof m_record);
}

int CRiddleGame::DrawRiddle(int (*rnd)()) {
    const RiddleRange range = RangeOf(m_settings.nDifficulty);
    int r = range.first;
    // A range of one riddle has no alternative, so it may repeat the last one.
    if (range.count > 1) {
        // Draws until the riddle differs from the last one; a generator that
        // keeps giving that one is not waited for.
        for (int tries = 0; tries < 1000; ++tries) {
            // `rnd` must not return negative numbers, or the result could fall below the range.
            // With first 50 and count 50, a value of 120 gives 20 + 50 = 70.
            r = rnd() % range.count + range.first;
            if (r != m_nLast) break;
        }
        // Moves on to the next riddle and wraps at the end: with first 50 and count 50, a last
        // riddle of 99 gives 50 % 50 + 50 = 50.
        if (r == m_nLast) r = (r - range.first + 1) % range.count + range.first;
    }
    m_nRiddle = r;
    // Remembered at the draw, not at the load, so a riddle that then fails to load is avoided next
    // time too.
    m_nLast = r;
    return r;
}

ERROR_CODE CRiddleGame::LoadDrawn(const uint8_t* file, size_t size) {
    char log[kRiddleLogBytes];
    // Read into a local first, so a failure leaves m_record unchanged. Before any draw m_nRiddle
    // is -1, which ends in ERR_FREAD.
    RiddleRecord record;
    const ERROR_CODE code = ReadRiddleRecord(file, size, m_nRiddle, &record, log);
    if (code != ERR_NONE) {
        // A read failure leaves `log` empty; only a failed check has a line to append.
        if (log[0]) AppendToLog(kErrorLog, "%s", log);
        return code;
    }
    m_record = record;
    return ERR_NONE;
}

TickOutcome CRiddleGame::Tick() {
    if (!m_bActive || m_bPaused) return TICK_DROPPED;
    // The count stops at the limit. The tick that takes it from 11 to 12 reports time up and
    // pauses; if the game is resumed without Reset, the next tick reports time up again.
    if (m_nTicks < kTicksPerRiddle) ++m_nTicks;
    if (m_nTicks < kTicksPerRiddle) return TICK_STEP;
    m_bPaused = true;
    return TICK_TIME_UP;
}

AnswerOutcome CRiddleGame::Answer(const char* typed) {
    if (!m_bActive || m_bPaused) return ANSWER_IGNORED;
    // Paused before the comparison, whatever the result, so the clock stands still and a second
    // Enter is ignored until the pause is lifted.
    m_bPaused = true;
    return CheckAnswer(m_record, typed) ? ANSWER_RIGHT : ANSWER_WRONG;
}

// ---- the options dialog ---------------------------------------------------------------------

const TimeStep kTimeStep[kTimeSteps] = {
    {10, "10 seconds"}, {15, "15 seconds"}, {20, "20 seconds"}, {25, "25 seconds"}, {30, "30 seconds"},
    {40, "40 seconds"}, {50, "50 seconds"}, {60, "60 seconds"}, {75, "75 seconds"}, {90, "90 seconds"},
    {120, "2 minutes"}, {180, "3 minutes"}, {240, "4 minutes"}, {300, "5 minutes"}, {kNoLimitSeconds, "None"},
};

// Indexed by RiddleDifficulty, so the order must follow the enum's values.
const char* const kDifficultyName[4] = {"Easy", "Medium", "Hard", "Random"};

int TimeStepOf(int nSeconds) {
    for (int i = 0; i < kTimeSteps; ++i)
        if (kTimeStep[i].nSeconds == nSeconds) return i;
    // Step 4 is "30 seconds", the dialog's default. Rows added or removed before it in kTimeStep
    // would change what this fallback means.
    return 4;
}

void CRiddleOptions::FromKeys(int nTimeLimit, int nDifficulty) {
    // 0 must be turned into 301 before the range test, which would otherwise make it 30. So 0 ends
    // at step 14 and 5 at step 4.
    int seconds = nTimeLimit == 0 ? kNoLimitSeconds : nTimeLimit;
    if (seconds < 10 || seconds > kNoLimitSeconds) seconds = kDialogDefaultTime;
    m_nStep = TimeStepOf(seconds);
    m_nDifficulty = (nDifficulty >= DIFFICULTY_EASY && nDifficulty <= DIFFICULTY_RANDOM) ? nDifficulty
                                                                                         : kDefaultDifficulty;
}

void CRiddleOptions::Defaults() {
    m_nStep = TimeStepOf(kDialogDefaultTime);
    m_nDifficulty = DIFFICULTY_MEDIUM;
}

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

bool CRiddleOptions::ScrollTime(int code, int thumb) {
    const int last = kTimeSteps - 1;
    int step = m_nStep;
    switch (code) {
        case SB_LINEDOWN: step += 1; break;
        case SB_LINEUP: step -= 1; break;
        case SB_PAGEDOWN: step += 2; break;
        case SB_PAGEUP: step -= 2; break;
        case SB_TOP: step = 0; break;
        case SB_BOTTOM: step = last; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: step = thumb; break;
        default: return false;
    }
    // Keeps the step a valid index into kTimeStep, also for a thumb position from outside: a page
    // down from 13 gives 15, held at 14.
    step = Clamp(step, 0, last);
    // At either end a further scroll reports no change, and the dialog then skips its redraw.
    if (step == m_nStep) return false;
    m_nStep = step;
    return true;
}

bool CRiddleOptions::ScrollDifficulty(int code, int thumb) {
    int level = m_nDifficulty;
    switch (code) {
        case SB_LINEDOWN:
        // With only four levels, a page moves as far as a line.
        case SB_PAGEDOWN: level += 1; break;
        case SB_LINEUP:
        case SB_PAGEUP: level -= 1; break;
        case SB_TOP: level = DIFFICULTY_EASY; break;
        case SB_BOTTOM: level = DIFFICULTY_RANDOM; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: level = thumb; break;
        default: return false;
    }
    // DifficultyText uses the level as an index without a test of its own, so it must stay within
    // 0 to 3.
    level = Clamp(level, DIFFICULTY_EASY, DIFFICULTY_RANDOM);
    if (level == m_nDifficulty) return false;
    m_nDifficulty = level;
    return true;
}

void CRiddleOptions::DifficultyText(char* buffer) const {
    // The 32 is the size the caller's buffer must have; it cannot be checked through the pointer.
    std::snprintf(buffer, 32, "Difficulty: %s", kDifficultyName[m_nDifficulty]);
}

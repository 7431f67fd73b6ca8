#include "gamelib/gameutil.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

const char* errorTexts[kErrorTextCount] = {
    "No Error",
    "Out of memory",
    "Error opening file",
    "Error closing file",
    "Error reading file",
    "Error writing file",
    "Error seeking file",
    "Error deleting file",
    "Could not find file",
    "Invalid file type",
    "Invalid Path",
    "Disk error",
    "Unknown Error",
    "Future Use #13",
    "Future Use #14",
    "Future Use #15",
    "Future Use #16",
    "Future Use #17",
};

const char* ErrorText(ERROR_CODE code) {
    int index = code & 0xFF;
    return index < kErrorTextCount ? errorTexts[index] : errorTexts[ERR_UNKNOWN];
}

// ---- answers -------------------------------------------------------------------------

namespace {

bool is_ignored(char c) {
    return c == ' ' || c == '\'' || c == ',' || c == '-';
}

bool same_letter(char a, char b) {
    return std::toupper((unsigned char)a) == std::toupper((unsigned char)b);
}

// The stored answer as the comparison sees it: its characters without the
// ignored ones, and at each character the length of an article that may be
// left out from there (0 where none starts).
struct PreparedAnswer {
    std::string text;
    std::vector<unsigned char> article;
    size_t optional = 0;  // letters of all articles together
};

// Articles are the words "the", "an" and "a" standing between spaces (the
// answer's start counts as a space). The answer is lower-cased first, so the
// capitals that UpperCaseWord leaves behind mark exactly the articles.
PreparedAnswer prepare_answer(const char* answer) {
    std::string marked = " ";
    for (const char* p = answer; *p; ++p) marked += (char)std::tolower((unsigned char)*p);
    UpperCaseWord(marked.data(), " the ");
    UpperCaseWord(marked.data(), " an ");
    UpperCaseWord(marked.data(), " a ");

    PreparedAnswer out;
    for (size_t i = 0; i < marked.size(); ++i) {
        char c = marked[i];
        if (is_ignored(c)) continue;
        unsigned char length = 0;
        if (c == 'T') length = 3;
        else if (c == 'A') length = i + 1 < marked.size() && marked[i + 1] == 'N' ? 2 : 1;
        if (length) {
            // The article's other letters are marked too; count them once.
            out.text.append(marked, i, length);
            out.article.push_back(length);
            out.article.insert(out.article.end(), length - 1, 0);
            out.optional += length;
            i += length - 1;
        } else {
            out.text += c;
            out.article.push_back(0);
        }
    }
    return out;
}

std::string without_ignored(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p)
        if (!is_ignored(*p)) out += *p;
    return out;
}

// The player's text when it begins with the word "THE" (after any spaces),
// the rest behind it; otherwise null.
const char* behind_leading_the(const char* guess) {
    while (*guess == ' ') ++guess;
    if (same_letter(guess[0], 't') && same_letter(guess[1], 'h') && same_letter(guess[2], 'e') && guess[3] == ' ')
        return guess + 4;
    return nullptr;
}

// Adds to `at` every place reachable by leaving out articles. Articles only
// jump forward, so one pass in order follows articles that stand in a row.
void skip_articles(const PreparedAnswer& answer, std::vector<char>& at) {
    for (size_t p = 0; p < answer.text.size(); ++p)
        if (at[p] && answer.article[p]) at[p + answer.article[p]] = 1;
}

// TRUE when `guess` is the answer with some of its articles left out. Every
// place in the answer that the guess so far can have reached is followed at
// once, so no choice of which articles to leave out is ever missed, and the
// work stays bounded by the product of the two lengths.
bool matches_prepared(const PreparedAnswer& answer, const std::string& guess) {
    const size_t length = answer.text.size();
    if (guess.size() > length || guess.size() + answer.optional < length) return false;
    std::vector<char> at(length + 1, 0), next(length + 1, 0);
    at[0] = 1;
    skip_articles(answer, at);
    for (char c : guess) {
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (size_t p = 0; p < length; ++p)
            if (at[p] && same_letter(answer.text[p], c)) next[p + 1] = 1, any = true;
        if (!any) return false;
        skip_articles(answer, next);
        at.swap(next);
    }
    return at[length] != 0;
}

}  // namespace

BOOL AnswersMatch(const char* first, const char* second) {
    if (!first || !second) return FALSE;
    const PreparedAnswer answer = prepare_answer(first);
    if (matches_prepared(answer, without_ignored(second))) return TRUE;
    const char* rest = behind_leading_the(second);
    return rest && matches_prepared(answer, without_ignored(rest)) ? TRUE : FALSE;
}

const char* FindTextNoCase(const char* text, const char* word) {
    if (!text || !word) return nullptr;
    size_t n = std::strlen(word);
    for (const char* p = text;; ++p) {
        size_t i = 0;
        while (i < n && p[i] && std::toupper((unsigned char)p[i]) == std::toupper((unsigned char)word[i])) ++i;
        if (i == n) return p;
        if (!*p) return nullptr;
    }
}

char* FindTextNoCase(char* text, const char* word) {
    return const_cast<char*>(FindTextNoCase(static_cast<const char*>(text), word));
}

void UpperCaseWord(char* text, const char* word) {
    if (!text || !word || !*word) return;
    size_t n = std::strlen(word);
    for (char* p = FindTextNoCase(text, word); p; p = FindTextNoCase(p + n, word))
        for (size_t i = 0; i < n; ++i) p[i] = (char)std::toupper((unsigned char)p[i]);
}

void RemoveChar(char* text, char c) {
    if (!text) return;
    char* out = text;
    for (char* p = text; *p; ++p)
        if (*p != c) *out++ = *p;
    *out = 0;
}

// ---- records ----------------------------------------------------------------------------

void ScrambleBuffer(void* buffer, long length) {
    if (!buffer || length <= 0) return;
    BYTE* bytes = static_cast<BYTE*>(buffer);
    for (long i = 0; i < length; ++i) bytes[i] ^= (BYTE)((length - i - kScrambleKey) & 0xFF);
}

void UnscrambleBuffer(void* buffer, long length) {
    ScrambleBuffer(buffer, length);
}

// ---- the log -------------------------------------------------------------------------------

void AppendToLog(const char* file, const char* format, ...) {
    if (!format || !file) return;
    va_list ap;
    va_start(ap, format);
    va_list copy;
    va_copy(copy, ap);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string entry;
    if (needed > 0) {
        entry.resize((size_t)needed + 1);
        std::vsnprintf(entry.data(), entry.size(), format, ap);
        entry.resize((size_t)needed);
    }
    va_end(ap);

    FILE* f = std::fopen(file, "a");
    if (!f) return;
    std::fputs("\n", f);
    std::fputs(entry.c_str(), f);
    std::fclose(f);
}

// ---- files -----------------------------------------------------------------------------------

BOOL FileExists(const char* path) {
    if (!path) return FALSE;
    // A folder opens for reading on this host, never on the classic one.
    struct stat st;
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) return FALSE;
    FILE* f = std::fopen(path, "r");
    if (!f) return FALSE;
    std::fclose(f);
    return TRUE;
}

LONG QueryFileSize(const char* path) {
    if (!path) return -1;
    struct find_t found;
    if (_dos_findfirst(path, _A_NORMAL, &found) != 0) return -1;
    return (LONG)found.size;
}

// ---- chance and time -------------------------------------------------------------------------

BOOL RandomChance(int percent) {
    return (std::rand() % 100) < percent ? TRUE : FALSE;
}

void PauseMs(DWORD ms) {
    DWORD start = GetTickCount();
    while ((DWORD)(GetTickCount() - start) < ms) {
    }
}

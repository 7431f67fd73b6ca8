#include "gamelib/gameutil.h"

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

bool is_article(const std::string& word) {
    return word == "the" || word == "an" || word == "a";
}

bool is_ignored(char c) {
    return c == ' ' || c == '\'' || c == ',' || c == '-';
}

// The answer as the comparison sees it: lower case, articles that stand
// before another word left out, and the ignored punctuation and spaces
// removed. Spaces and hyphens separate words, so "jack-in-the-box" and
// "JACK IN THE BOX" agree.
std::string comparable(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '-' || *p == 0) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*p == 0) break;
        } else {
            word += (char)std::tolower((unsigned char)*p);
        }
    }
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i + 1 < words.size() && is_article(words[i])) continue;
        for (char c : words[i])
            if (!is_ignored(c)) out += c;
    }
    return out;
}

}  // namespace

BOOL AnswersMatch(const char* first, const char* second) {
    if (!first || !second) return FALSE;
    return comparable(first) == comparable(second) ? TRUE : FALSE;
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

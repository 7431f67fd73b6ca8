/*
 * Turns the bytes of a picture list into a count and names, then picks one of them. ReadArtList
 * walks the data through NextLine, whose position carries over between calls, so the count line
 * has to come first. ChooseArt draws against the count, not against the names really read, and
 * ArtName makes up the difference when the list is short.
 */
#include "artlist.h"

namespace frgm {

namespace {

// One line from `pos`: its characters up to the line end, at most `limit`
// of them kept; `pos` moves past the line end. False at the end of the data.
bool NextLine(const uint8_t* data, size_t size, size_t* pos, size_t limit, std::string* line) {
    if (*pos >= size) return false;
    line->clear();
    size_t i = *pos;
    while (i < size && data[i] != '\n') {
        // Characters past the limit are still consumed, so the rest of a long line cannot turn up
        // as the next name.
        if (data[i] != '\r' && line->size() < limit) line->push_back((char)data[i]);
        ++i;
    }
    *pos = i < size ? i + 1 : size;
    return true;
}

}  // namespace

bool ReadArtList(const uint8_t* data, size_t size, ArtList* out) {
    *out = ArtList();
    size_t pos = 0;
    std::string first;
    if (!NextLine(data, size, &pos, kCountChars, &first)) return false;
    size_t i = 0;
    while (i < first.size() && (first[i] == ' ' || first[i] == '\t')) ++i;
    int n = 0;
    size_t digits = 0;
    while (i < first.size() && first[i] >= '0' && first[i] <= '9') {
        // At most four characters were kept, so n cannot pass 9999 or overflow.
        n = n * 10 + (first[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || n <= 0) return false;
    out->nCount = n;
    std::string name;
    while ((int)out->names.size() < n && NextLine(data, size, &pos, kNameChars, &name)) out->names.push_back(name);
    return true;
}

bool IsSafeArtName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
    return name.find("..") == std::string::npos;
}

int ChooseArt(int nCount, int nPrevious, int (*rnd)()) {
    if (nCount <= 0) return 0;
    int k;
    do {
        k = rnd() % nCount + 1;
    } while (nCount > 1 && k == nPrevious);
    return k;
}

std::string ArtName(const ArtList& list, int k) {
    if (list.names.empty() || k <= 0) return std::string();
    // With three names, k = 2 gives index 1 and k = 5 gives index 2.
    const size_t index = (size_t)k <= list.names.size() ? (size_t)k - 1 : list.names.size() - 1;
    return list.names[index];
}

std::string ArtPath(const std::string& name) { return ".\\art\\" + name; }

}  // namespace frgm

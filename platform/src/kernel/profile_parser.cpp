/*
 * Looks up and edits settings text held in memory; it opens no file and keeps no state between
 * calls. Each query cuts the text into lines, classifies them one by one and tracks whether it
 * stands inside the wanted section. Lookups and single-entry edits use the first section of a
 * name, while removing a section drops all its copies. Names match without regard to case. The
 * parsed pieces are views into the text, so results are copied into strings before they are
 * returned.
 */
#include "kernel/profile_parser.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace tkf::profile {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// Blank lines are kept so that set can write them back, but a final line break adds no empty line:
// "a\r\nb\r\n" gives "a" and "b".
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

enum class Kind { Other, Section, Entry };
// Both views point into the line that was parsed and are valid only while that text is unchanged.
struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;   // section name or key
    std::string_view value;  // entry value
};

Parsed parse_line(std::string_view raw) {
    Parsed p;
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == ';') return p;
    if (line.front() == '[') {
        // Text after the bracket is ignored, and a header without one is an Other line, so the
        // section before it goes on.
        size_t close = line.find(']');
        if (close == std::string_view::npos) return p;
        p.kind = Kind::Section;
        p.name = trim(line.substr(1, close - 1));
        return p;
    }
    // The first "=" splits the line: "a=b=c" is key a with value "b=c". A ";" later in the line
    // stays part of the value.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return p;
    p.kind = Kind::Entry;
    p.name = trim(line.substr(0, eq));
    std::string_view v = trim(line.substr(eq + 1));
    // One matching pair of quotes is taken off after trimming, so blanks inside the quotes
    // survive. The size test keeps a lone quote character as a value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    p.value = v;
    if (p.name.empty()) p.kind = Kind::Other;
    return p;
}

}  // namespace

std::optional<std::string> get(std::string_view text, std::string_view section, std::string_view key) {
    section = trim(section);
    key = trim(key);
    bool in = false, seen = false;
    for (std::string_view raw : split_lines(text)) {
        Parsed p = parse_line(raw);
        if (p.kind == Kind::Section) {
            if (seen && in) return std::nullopt;  // only the first matching section counts
            in = same(p.name, section);
            seen = seen || in;
        } else if (p.kind == Kind::Entry && in && same(p.name, key)) {
            return std::string(p.value);
        }
    }
    return std::nullopt;
}

std::vector<std::string> sections(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view raw : split_lines(text)) {
        Parsed p = parse_line(raw);
        if (p.kind != Kind::Section) continue;
        bool dup = false;
        // A repeated name is listed once, in its first spelling.
        for (const std::string& s : out) dup = dup || same(s, p.name);
        if (!dup) out.emplace_back(p.name);
    }
    return out;
}

std::vector<std::string> keys(std::string_view text, std::string_view section) {
    section = trim(section);
    std::vector<std::string> out;
    // Stops after the first matching section, as get does, so the names listed are those get can
    // find.
    bool in = false, seen = false;
    for (std::string_view raw : split_lines(text)) {
        Parsed p = parse_line(raw);
        if (p.kind == Kind::Section) {
            if (seen && in) break;
            in = same(p.name, section);
            seen = seen || in;
        } else if (p.kind == Kind::Entry && in) {
            bool dup = false;
            for (const std::string& k : out) dup = dup || same(k, p.name);
            if (!dup) out.emplace_back(p.name);
        }
    }
    return out;
}

// A null key removes the section, a null value removes the entry, and otherwise the entry is
// replaced or added. Other lines keep their text and order, but each line ends in "\r\n"
// afterwards, even when nothing matched.
std::string set(std::string_view text, std::string_view section, const std::string* key, const std::string* value) {
    section = trim(section);
    std::vector<std::string> out;
    for (std::string_view raw : split_lines(text)) out.emplace_back(raw);
    if (key == nullptr) {
        // Remove every section of that name, header to the next header.
        std::vector<std::string> kept;
        // Starts false, so lines before the first header are kept; comments and blank lines inside
        // a removed section go with it.
        bool dropping = false;
        for (const std::string& l : out) {
            Parsed p = parse_line(l);
            if (p.kind == Kind::Section) dropping = same(p.name, section);
            if (!dropping) kept.push_back(l);
        }
        out.swap(kept);
    } else {
        std::string_view k = trim(*key);
        // last is the header or the last entry seen, so a new entry goes before trailing blanks
        // and comments. Adding y to "[a]", "x=1", "", "[b]" finds header 0 and last 1, and inserts
        // at 2.
        long header = -1, last = -1, found = -1;
        for (size_t i = 0; i < out.size(); ++i) {
            Parsed p = parse_line(out[i]);
            if (p.kind == Kind::Section) {
                if (header >= 0) break;  // past the first matching section
                if (same(p.name, section)) header = last = (long)i;
            } else if (header >= 0 && p.kind == Kind::Entry) {
                last = (long)i;
                if (same(p.name, k)) {
                    found = (long)i;
                    break;
                }
            }
        }
        // The replaced line keeps the file's spelling of the key: setting WIDTH to 9 over "Width =
        // 5" gives "Width=9".
        if (found >= 0) {
            if (value)
                out[found] = std::string(parse_line(out[found]).name) + "=" + *value;
            else
                out.erase(out.begin() + found);
        } else if (value && header >= 0) {
            out.insert(out.begin() + last + 1, std::string(k) + "=" + *value);
        } else if (value) {
            if (!out.empty() && !trim(out.back()).empty()) out.emplace_back("");
            out.emplace_back("[" + std::string(section) + "]");
            out.emplace_back(std::string(k) + "=" + *value);
        }
    }
    std::string result;
    for (const std::string& l : out) {
        result += l;
        result += "\r\n";
    }
    return result;
}

// Reads leading digits only: "12abc" gives 12, and "abc" gives 0, not the fallback.
int to_int(const std::optional<std::string>& value, int fallback) {
    if (!value || value->empty()) return fallback;
    const char* s = value->c_str();
    bool neg = false;
    if (*s == '-' || *s == '+') neg = *s++ == '-';
    long long n = 0;
    while (*s >= '0' && *s <= '9') {
        n = n * 10 + (*s++ - '0');
        // Clamped at each digit so that n cannot overflow; one above INT_MAX is allowed so that
        // INT_MIN can still be reached after the sign is applied.
        if (n > (long long)INT_MAX + 1) n = (long long)INT_MAX + 1;
    }
    if (neg) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return (int)n;
}

// Each item ends in a zero and the list in one more: "ab" and "c" fill six bytes and return 5.
// With size 6, "ab" and "cde" are cut to "ab" and "c", returning 4.
int copy_list(const std::vector<std::string>& items, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    int pos = 0;
    for (const std::string& item : items) {
        size_t need = item.size() + 1;
        if ((size_t)pos + need > (size_t)size - 1) {
            // Cut: what fits of this item, then the two zeros.
            int room = size - 2 - pos;
            // room is -1 when earlier items left space for the closing zero alone; nothing is
            // copied then.
            if (room > 0) {
                std::memcpy(buffer + pos, item.data(), (size_t)room);
                pos += room;
            }
            buffer[size - 2] = 0;
            buffer[size - 1] = 0;
            return size - 2;
        }
        std::memcpy(buffer + pos, item.c_str(), need);
        pos += (int)need;
    }
    buffer[pos] = 0;
    // Size 1 was handled above, so buffer[1] exists.
    if (pos == 0) buffer[1] = 0;  // an empty list is two zeros too
    return pos;
}

}  // namespace tkf::profile

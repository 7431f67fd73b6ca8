/*
 * Turns trace text into events and answers queries over them. The constructor splits the text into
 * lines and ParseLine reads each from left to right, the helpers sharing one position that every
 * read moves forward. Queries then go through Matches, which compares names and field values as
 * whole strings, so a number matches only as it was written.
 */
#include "trace.h"

#include <cstdlib>
#include <sstream>

namespace tkftest {

namespace {

// A value at `p`: quoted (with \" \\ \n \r \t escapes) or up to a space.
std::string ReadValue(const std::string& s, size_t& p) {
    // Leaves p just past the value, after the closing quote if there is one; a quote never closed
    // runs to the end of the string.
    std::string v;
    if (p < s.size() && s[p] == '"') {
        for (++p; p < s.size() && s[p] != '"'; ++p) {
            if (s[p] == '\\' && p + 1 < s.size()) {
                char c = s[++p];
                // An escape other than n, r or t yields the character itself, which covers \" and
                // \\.
                v += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
            } else {
                v += s[p];
            }
        }
        if (p < s.size()) ++p;
        return v;
    }
    while (p < s.size() && s[p] != ' ') v += s[p++];
    return v;
}

// Words and key=value fields from `p` on; bare words go to `words`.
void ReadFields(const std::string& s, size_t p, std::map<std::string, std::string>& fields,
                std::vector<std::string>& words) {
    while (p < s.size()) {
        while (p < s.size() && s[p] == ' ') ++p;
        if (p >= s.size()) break;
        size_t start = p;
        while (p < s.size() && s[p] != ' ' && s[p] != '=' && s[p] != '"') ++p;
        // The key must have at least one character, so "=5" is read as a bare word.
        if (p < s.size() && s[p] == '=' && p > start) {
            std::string key = s.substr(start, p - start);
            ++p;
            fields[key] = ReadValue(s, p);
        } else {
            // Goes back to the word's start so that ReadValue sees an opening quote and takes a
            // whole quoted text as one word.
            p = start;
            words.push_back(ReadValue(s, p));
        }
    }
}

bool Matches(const Event& e, const std::string& name, Match match) {
    if (e.name != name) return false;
    for (const auto& [key, value] : match) {
        auto it = e.fields.find(key);
        if (it == e.fields.end() || it->second != value) return false;
    }
    return true;
}

}  // namespace

std::string Event::Get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

int Event::Int(const std::string& key, int fallback) const {
    auto it = fields.find(key);
    if (it == fields.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // The whole value has to be decimal: "45" gives 45, while "0x12" stops at the x and gives the
    // fallback.
    return end && *end == '\0' ? (int)v : fallback;
}

Event ParseLine(const std::string& line) {
    Event e;
    e.line = line;
    size_t p = 0;
    std::string time = ReadValue(line, p);
    e.time = std::atol(time.c_str());
    while (p < line.size() && line[p] == ' ') ++p;
    e.name = ReadValue(line, p);
    std::vector<std::string> words;
    ReadFields(line, p, e.fields, words);
    if (e.name == "trace.note" && !words.empty()) {
        // The note's text: its first word names it, its fields join the event's.
        e.fields["text"] = words[0];
        std::vector<std::string> inner;
        // Inner fields go into the same map after the outer ones, so on an equal key the inner
        // value wins, even over "text".
        ReadFields(words[0], 0, e.fields, inner);
        if (!inner.empty()) e.fields["note"] = inner[0];
    } else if (!words.empty()) {
        e.fields["text"] = words[0];
    }
    return e;
}

Trace::Trace(const std::string& text) : text_(text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events_.push_back(ParseLine(line));
}

size_t Trace::Find(const std::string& name, Match match, size_t from) const {
    for (size_t i = from; i < events_.size(); ++i)
        if (Matches(events_[i], name, match)) return i;
    return npos;
}

size_t Trace::Count(const std::string& name, Match match) const {
    size_t n = 0;
    for (const Event& e : events_)
        if (Matches(e, name, match)) ++n;
    return n;
}

std::vector<const Event*> Trace::All(const std::string& name, Match match) const {
    std::vector<const Event*> out;
    for (const Event& e : events_)
        if (Matches(e, name, match)) out.push_back(&e);
    // The pointers refer into events_, so they are good only while this Trace lives and is not
    // assigned to.
    return out;
}

std::vector<const Event*> Trace::Results() const {
    std::vector<const Event*> out;
    for (const Event* e : All("trace.note", {{"note", "game_host"}}))
        if (e->Has("result")) out.push_back(e);
    return out;
}

int Trace::SoundStarts(const std::string& file) const {
    int n = 0;
    for (const Event* e : All("sound.start")) {
        std::string path = e->Get("file");
        size_t slash = path.find_last_of('\\');
        // A path without a backslash is compared whole.
        if (path.substr(slash == std::string::npos ? 0 : slash + 1) == file) ++n;
    }
    return n;
}

std::vector<size_t> Trace::Sequence(std::initializer_list<std::pair<std::string, Match>> steps) const {
    std::vector<size_t> at;
    size_t from = 0;
    bool lost = false;
    for (const auto& [name, match] : steps) {
        size_t i = lost ? npos : Find(name, match, from);
        // Once a step is missing, i stays npos and lost stays true for the rest. With the found
        // event at index 4, the next search starts at 5, so one event can't serve two steps.
        lost = i == npos;
        at.push_back(i);
        if (!lost) from = i + 1;
    }
    return at;
}

}  // namespace tkftest

// The headless trace read as events: each line is the virtual time, an
// event name and its fields (key=value, values optionally quoted). A
// trace.note's text is itself read as a word and fields, so a test front
// end's "game_host result=0 lResult=45" is queryable like any event
// (name "trace.note", fields note=game_host, result=0, lResult=45).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tkftest {

struct Event {
    long time = 0;
    std::string name;
    std::map<std::string, std::string> fields;
    std::string line;  // as written, for messages

    bool Has(const std::string& key) const { return fields.count(key) != 0; }
    // The field's value, or "" when it has none.
    std::string Get(const std::string& key) const;
    int Int(const std::string& key, int fallback = -99999) const;
};

// Field values an event must have (all of them, exactly).
using Match = std::initializer_list<std::pair<const char*, std::string>>;

class Trace {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    Trace() = default;
    explicit Trace(const std::string& text);

    const std::vector<Event>& Events() const { return events_; }
    size_t Size() const { return events_.size(); }
    const Event& operator[](size_t i) const { return events_[i]; }

    // The first event at or after `from` with the name and the field values;
    // npos when there is none.
    size_t Find(const std::string& name, Match match = {}, size_t from = 0) const;
    bool Contains(const std::string& name, Match match = {}) const { return Find(name, match) != npos; }
    size_t Count(const std::string& name, Match match = {}) const;
    std::vector<const Event*> All(const std::string& name, Match match = {}) const;
    // Finds each step after the one before; the indexes, or npos from the
    // first step that is missing on.
    std::vector<size_t> Sequence(std::initializer_list<std::pair<std::string, Match>> steps) const;

    // The results a test front end wrote ("game_host result=... lResult=...").
    std::vector<const Event*> Results() const;
    // Sounds started from a file of that name (the last part of its path,
    // exactly: "nope.wav" for ".\sound\nope.wav").
    int SoundStarts(const std::string& file) const;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<Event> events_;
};

// One line parsed (exposed for tests of the reader itself).
Event ParseLine(const std::string& line);

}  // namespace tkftest

// The text of a settings file ("private profile"): sections in brackets,
// "key=value" lines, ";" comments. Self-contained (standard library only) so
// that it can be fuzzed on its own.
//
// Reading: sections and keys compare without regard to case and without the
// spaces around them; the first matching section and, in it, the first
// matching key count; a value loses its surrounding spaces and one pair of
// matching quotes; a line that is neither a section, a comment nor has an
// "=" is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tkf::profile {

// The value of `key` in `section`; nullopt when either is missing.
std::optional<std::string> get(std::string_view text, std::string_view section, std::string_view key);
// Section names in file order (first spelling of each).
std::vector<std::string> sections(std::string_view text);
// Keys of the first matching section, in file order.
std::vector<std::string> keys(std::string_view text, std::string_view section);

// The text with `key` of `section` set to `value`: an existing key keeps its
// line and spelling, a new key goes after the section's last entry, a new
// section goes at the end. A null `value` removes the key; a null `key`
// removes the whole section (every section of that name). Lines are written
// with CR LF; other lines stay as they were.
std::string set(std::string_view text, std::string_view section, const std::string* key, const std::string* value);

// The classic integer reading: optional sign and the leading digits ("12ab"
// is 12, "ab" is 0); an empty or missing value gives `fallback`. Saturates
// at the limits of int.
int to_int(const std::optional<std::string>& value, int fallback);

// Copies a zero-separated list ("a\0b\0\0") into a buffer of `size` bytes the
// classic way; answers the count without the final zero (size - 2 when it
// had to be cut).
int copy_list(const std::vector<std::string>& items, char* buffer, int size);

}  // namespace tkf::profile

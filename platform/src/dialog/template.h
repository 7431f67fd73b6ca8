// The binary layout of dialog templates in a module's resource table, and its
// parser. Self-contained (no other part of the platform), so the parser can
// be fuzzed on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tkf::dialog {

// u32 style, i16 x, y, cx, cy, u16 item count, str menu, str class, str
// caption, [style & DS_SETFONT (0x40): u16 point size, str face], then per
// item: i16 x, y, cx, cy, u16 id, u32 style, str class, str text (strings
// are zero-terminated bytes, numbers little endian).
struct TemplateItem {
    int x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint32_t style = 0;
    std::string cls;
    std::string text;
};
struct Template {
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    std::string cls;
    std::string caption;
    bool has_font = false;
    uint16_t point_size = 0;
    std::string face;
    std::vector<TemplateItem> items;
};

// nullopt when the bytes do not hold a whole template: every count and
// string is bounded by the span, nothing is read past it.
std::optional<Template> parse_template(std::span<const uint8_t> bytes);

}  // namespace tkf::dialog

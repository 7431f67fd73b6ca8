// The parser of dialog templates (see dialog/template.h).
#include "dialog/template.h"

namespace tkf::dialog {

namespace {
// Reads a dialog template from a byte span in one forward pass: a header, an optional font, then
// the counted items. The reader lambdas share the offset p, so the order of the calls is the
// layout itself, and the first read that fails ends the parse with nullopt.
constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT
}  // namespace

std::optional<Template> parse_template(std::span<const uint8_t> b) {
    size_t p = 0;
    auto u8 = [&](uint8_t& v) {
        if (p + 1 > b.size()) return false;
        v = b[p++];
        return true;
    };
    // Joins the bytes low one first, so alignment and host byte order do not matter: the bytes 34
    // 12 (hex) read as 0x1234.
    auto u16 = [&](uint16_t& v) {
        if (p + 2 > b.size()) return false;
        v = (uint16_t)(b[p] | (b[p + 1] << 8));
        p += 2;
        return true;
    };
    auto i16 = [&](int& v) {
        uint16_t u;
        if (!u16(u)) return false;
        // The cast keeps the sign, so 0xFFFF becomes -1.
        v = (int16_t)u;
        return true;
    };
    auto u32 = [&](uint32_t& v) {
        uint16_t lo, hi;
        if (!u16(lo) || !u16(hi)) return false;
        v = (uint32_t)lo | ((uint32_t)hi << 16);
        return true;
    };
    auto str = [&](std::string& s) {
        s.clear();
        while (true) {
            uint8_t c;
            if (!u8(c)) return false;
            if (!c) return true;
            s.push_back((char)c);
        }
    };
    Template t;
    uint16_t count = 0;
    if (!u32(t.style) || !i16(t.x) || !i16(t.y) || !i16(t.cx) || !i16(t.cy) || !u16(count) || !str(t.menu) ||
        !str(t.cls) || !str(t.caption))
        return std::nullopt;
    if (t.style & kSetFont) {
        t.has_font = true;
        if (!u16(t.point_size) || !str(t.face)) return std::nullopt;
    }
    for (uint16_t i = 0; i < count; i++) {
        TemplateItem it;
        if (!i16(it.x) || !i16(it.y) || !i16(it.cx) || !i16(it.cy) || !u16(it.id) || !u32(it.style) ||
            !str(it.cls) || !str(it.text))
            return std::nullopt;
        t.items.push_back(std::move(it));
    }
    return t;
}

}  // namespace tkf::dialog

// Fuzzes the settings-file parser: reading, listing and editing any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kernel/profile_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first line names the section and key to look at.
    size_t nl = text.find('\n');
    std::string head = nl == std::string::npos ? text : text.substr(0, nl);
    size_t eq = head.find('=');
    std::string section = head.substr(0, eq == std::string::npos ? head.size() : eq);
    std::string key = eq == std::string::npos ? "k" : head.substr(eq + 1);
    auto v = tkf::profile::get(text, section, key);
    (void)tkf::profile::to_int(v, 7);
    auto secs = tkf::profile::sections(text);
    auto keys = tkf::profile::keys(text, section);
    char buf[17];
    tkf::profile::copy_list(secs, buf, sizeof buf);
    tkf::profile::copy_list(keys, buf, 1 + (int)(size % 16));
    std::string value = "1";
    std::string edited = tkf::profile::set(text, section, &key, &value);
    // What was written must read back (keys and sections are trimmed).
    auto back = tkf::profile::get(edited, section, key);
    bool plain = !section.empty() && section.find_first_of("[]=;\r\n \t") == std::string::npos &&
                 !key.empty() && key.find_first_of("[]=;\r\n \t\"'") == std::string::npos;
    if (plain && (!back || *back != "1")) __builtin_trap();
    tkf::profile::set(edited, section, &key, nullptr);
    tkf::profile::set(edited, section, nullptr, nullptr);
    return 0;
}

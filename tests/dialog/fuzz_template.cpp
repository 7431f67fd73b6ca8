// Fuzzer of the dialog-template parser: any bytes parse or are refused,
// without reading past them.
#include <cstddef>
#include <cstdint>

#include "dialog/template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto t = tkf::dialog::parse_template(std::span<const uint8_t>(data, size));
    if (t) {
        size_t total = t->caption.size() + t->face.size();
        for (const auto& it : t->items) total += it.text.size() + it.cls.size();
        (void)total;
    }
    return 0;
}

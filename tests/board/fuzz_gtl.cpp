// Fuzzer of the map description compiler: any text is tokenized, parsed
// and laid out without a fault; errors only reach the report function.
#include <cstddef>
#include <cstdint>

#include "board/gtldata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGtlData d;
    int reports = 0;
    d.m_fnReport = [&reports](const char*, const char*) { ++reports; };
    d.CompileText(reinterpret_cast<const char*>(data), size);
    d.LayoutMap();
    for (int i = 0; i < d.m_nNodes; ++i) d.NodeToPoint(&d.m_pNodes[i]);
    return 0;
}

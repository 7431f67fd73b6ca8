// The reader of the lighthouse beam game's picture list on any bytes: no
// crash, no hang, no read outside the data, and every name it hands out is
// a plain file name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "beam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    swpl::PictureList list = swpl::ParsePictureList(reinterpret_cast<const char*>(pData), nSize);
    if (list.bValid && (list.nCount <= 0 || list.names.empty() || (int)list.names.size() > list.nCount))
        __builtin_trap();
    for (int k = 0; k <= (int)list.names.size() + 1; ++k) {
        std::string name = swpl::PictureName(list, k);
        if (name.size() > 19 || name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
            __builtin_trap();
    }
    return 0;
}

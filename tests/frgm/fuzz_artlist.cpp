// Feeds arbitrary bytes to the reader of "artfiles.dat" as a whole file and
// makes every choice the game could make from it: a count without names, a
// name past its 19 characters or a choice outside the list shows up.
#include <cstdint>
#include <cstdlib>

#include "artlist.h"

namespace {
unsigned g_seed;
int Next() { return (int)((g_seed = g_seed * 1103515245u + 12345u) >> 16 & 0x7fff); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    frgm::ArtList list;
    if (!frgm::ReadArtList(data, size, &list)) {
        if (list.nCount != 0 || !list.names.empty()) __builtin_trap();
        return 0;
    }
    if (list.nCount <= 0 || list.nCount > 9999 || list.names.size() > (size_t)list.nCount) __builtin_trap();
    for (const std::string& name : list.names)
        if (name.size() > (size_t)frgm::kNameChars || name.find('\n') != std::string::npos) __builtin_trap();
    g_seed = (unsigned)size;
    int previous = 0;
    for (int i = 0; i < 16; ++i) {
        const int k = frgm::ChooseArt(list.nCount, previous, Next);
        if (k < 1 || k > list.nCount || (list.nCount > 1 && k == previous)) __builtin_trap();
        const std::string name = frgm::ArtName(list, k);
        if (!list.names.empty() && name != list.names[(size_t)k <= list.names.size() ? (size_t)k - 1 : list.names.size() - 1])
            __builtin_trap();
        if (list.names.empty() && !name.empty()) __builtin_trap();
        if (frgm::IsSafeArtName(name)) (void)frgm::ArtPath(name);
        previous = k;
    }
    return 0;
}

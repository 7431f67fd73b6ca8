// Pictures of the generated data disc read back for tests of a module's
// art: the data tree generator's own reader, on a DOS path resolved as the
// platform does. Header only; the test links tkfdatagen.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "dg.h"
#include "run.h"

namespace tkftest {

// An 8-bit picture from the folder (ok false when missing or not one).
inline dg::DecodedBmp DiscBmp(const fs::path& dir, const std::string& dos) {
    fs::path p = ResolveDos(dir, dos);
    if (p.empty()) return {};
    std::ifstream in(p, std::ios::binary);
    return dg::read_bmp8(dg::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace tkftest

// lzcomp: writes a file in the "SZDD" compressed format that LZEXPAND reads.
//   lzcomp input output
// The header keeps the input name's last character (the compressed file's
// name classically ends in "_" in its place).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lz_encode.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lzcomp input output\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lzcomp: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = argv[1];
    uint8_t last = name.empty() ? 0 : (uint8_t)name.back();
    std::vector<uint8_t> out = tkf::lzcomp::compress(data.data(), data.size(), last);
    std::ofstream o(argv[2], std::ios::binary);
    o.write(reinterpret_cast<const char*>(out.data()), (std::streamsize)out.size());
    if (!o) {
        std::fprintf(stderr, "lzcomp: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

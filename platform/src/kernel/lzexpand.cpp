// LZEXPAND on the DOS namespace: a file is read whole and expanded when it
// is compressed; reads then come from memory.
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "kernel/internal.h"
#include "kernel/kernel_private.h"
#include "kernel/lz_decode.h"
#include "win16/lzexpand.h"

namespace {

// `data` may be shorter than `length` when the input was cut short; `pos` stays within 0 to
// `length`.
struct LzFile {
    std::vector<uint8_t> data;  // what could be expanded
    uint32_t length = 0;        // the expanded length (from the header)
    size_t pos = 0;
};

std::mutex g_lz_mutex;
std::map<int, LzFile>& lz_files() {
    static std::map<int, LzFile> f;
    return f;
}

// Compressed files are no larger than this here.
constexpr size_t kMaxFile = 64u * 1024 * 1024;

// Reads from the current position of `f` and leaves closing it to the caller. Truncated input
// still gets a handle; the error shows up in `LZRead` once a read reaches the missing part. Takes
// `g_lz_mutex` itself, so it must not be called with that lock held.
int open_from(FILE* f) {
    std::vector<uint8_t> raw;
    uint8_t buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        raw.insert(raw.end(), buf, buf + n);
        if (raw.size() > kMaxFile) return LZERROR_READ;
    }
    if (std::ferror(f)) return LZERROR_READ;
    tkf::lz::Expanded e = tkf::lz::expand(raw.data(), raw.size(), kMaxFile);
    if (e.result == tkf::lz::Result::BadMethod) return LZERROR_UNKNOWNALG;
    if (e.result == tkf::lz::Result::BadHeader) return LZERROR_READ;
    LzFile lz;
    lz.length = e.declared;
    lz.data = std::move(e.out);
    std::lock_guard<std::mutex> lock(g_lz_mutex);
    int h = 400;
    while (lz_files().count(h)) ++h;
    lz_files()[h] = std::move(lz);
    return h;
}

}  // namespace

HFILE LZOpenFile(LPCSTR name, OFSTRUCT* of, UINT mode) {
    if (name == nullptr) return LZERROR_BADINHANDLE;
    // Modes that write, create or delete yield an ordinary file handle or result, which is why
    // `LZClose` must cope with both kinds.
    if (mode & (OF_WRITE | OF_READWRITE | OF_CREATE | OF_DELETE)) return OpenFile(name, of, mode);
    OFSTRUCT local{};
    OFSTRUCT* o = of ? of : &local;
    std::string used = name;
    FILE* f = tkf::dos::open_file(name, "rb");
    if (!f && !used.empty()) {
        // A compressed file's name ends in "_" instead of its last character.
        used.back() = '_';
        f = tkf::dos::open_file(used.c_str(), "rb");
    }
    // The clearing also supplies the terminator that strncpy omits for a long path.
    std::memset(o, 0, sizeof *o);
    o->cBytes = (BYTE)sizeof(OFSTRUCT);
    o->fFixedDisk = 1;
    std::string abs = tkf::dos::absolute(f ? used.c_str() : name);
    std::strncpy(o->szPathName, abs.c_str(), OFS_MAXPATHNAME - 1);
    if (!f) {
        o->nErrCode = 2;
        return LZERROR_BADINHANDLE;
    }
    if (mode & OF_EXIST) {
        tkf::dos::close_file(f);
        return 1;
    }
    int h = open_from(f);
    tkf::dos::close_file(f);
    return h;
}

// The classic handle is closed even when reading fails, so the caller must go on with the returned
// handle alone.
HFILE LZInit(HFILE file) {
    FILE* f = tkf::kernel::file_of(file);
    if (!f) return LZERROR_BADINHANDLE;
    int h = open_from(f);
    tkf::kernel::close_handle(file);
    return h;
}

LONG LZSeek(HFILE file, LONG offset, int origin) {
    std::lock_guard<std::mutex> lock(g_lz_mutex);
    auto it = lz_files().find(file);
    if (it == lz_files().end()) return LZERROR_BADINHANDLE;
    LzFile& lz = it->second;
    // An unknown origin becomes -1 and is refused below.
    long long base = origin == 0 ? 0 : origin == 1 ? (long long)lz.pos : origin == 2 ? (long long)lz.length : -1;
    if (base < 0) return LZERROR_BADVALUE;
    long long p = base + offset;
    // Seeking is bounded by the declared length, so a position past the data of a truncated file
    // is accepted here and fails on reading.
    if (p < 0 || p > (long long)lz.length) return LZERROR_BADVALUE;
    lz.pos = (size_t)p;
    return (LONG)p;
}

int LZRead(HFILE file, LPSTR buffer, int count) {
    std::lock_guard<std::mutex> lock(g_lz_mutex);
    auto it = lz_files().find(file);
    if (it == lz_files().end()) return LZERROR_BADINHANDLE;
    if (count < 0 || (buffer == nullptr && count > 0)) return LZERROR_BADVALUE;
    LzFile& lz = it->second;
    size_t end = std::min<size_t>(lz.pos + (size_t)count, lz.length);
    // With `length` 100 and 60 bytes of data, reading 10 at position 50 works, but reading 20
    // there fails whole: nothing is copied and `pos` stays 50.
    if (end > lz.data.size()) return LZERROR_READ;  // the data ends early: corrupt or cut short
    size_t n = end > lz.pos ? end - lz.pos : 0;
    if (n) std::memcpy(buffer, lz.data.data() + lz.pos, n);
    lz.pos += n;
    return (int)n;
}

// A number found in the LZ table is finished there; others go to `_lclose`, after the lock is
// released.
void LZClose(HFILE file) {
    {
        std::lock_guard<std::mutex> lock(g_lz_mutex);
        if (lz_files().erase(file)) return;
    }
    _lclose(file);
}

// The source is consumed by `LZInit` whatever follows. Its temporary LZ handle is erased on both
// paths, and incomplete data is refused before anything is written to `dest`.
LONG LZCopy(HFILE source, HFILE dest) {
    HFILE lz = LZInit(source);
    if (lz < 0) return lz;
    std::vector<uint8_t> all;
    {
        std::lock_guard<std::mutex> lock(g_lz_mutex);
        LzFile& f = lz_files()[lz];
        if (f.data.size() < f.length) {
            lz_files().erase(lz);
            return LZERROR_READ;
        }
        all = f.data;
        lz_files().erase(lz);
    }
    if (!tkf::kernel::file_of(dest)) return LZERROR_BADOUTHANDLE;
    if (!all.empty() && _lwrite(dest, all.data(), (UINT)all.size()) != all.size()) return LZERROR_WRITE;
    return (LONG)all.size();
}

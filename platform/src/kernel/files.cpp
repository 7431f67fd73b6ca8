// The classic kernel file calls (OpenFile, _lopen, _lread, ...) on the DOS
// namespace. Handles are small numbers from 5 up, as DOS gave them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "kernel/internal.h"
#include "kernel/kernel_private.h"
#include "win16/kernel.h"

namespace tkf::kernel {
namespace {
// Held only while the table is read or changed, not during host file I/O.
std::mutex g_files_mutex;
std::map<int, FILE*>& files() {
    static std::map<int, FILE*> f;
    return f;
}

// A null `f` gives HFILE_ERROR, so `_lopen` and `_lcreat` can pass the result of a failed open
// straight in. The lowest free number is taken: with 5 and 7 in use the next handle is 6, so a
// closed number comes back soon.
HFILE add_file(FILE* f) {
    if (!f) return HFILE_ERROR;
    std::lock_guard<std::mutex> lock(g_files_mutex);
    int h = 5;
    while (files().count(h)) ++h;
    files()[h] = f;
    return h;
}
}  // namespace

// The lock ends with the return, so the pointer is good only until `close_handle` runs for the
// same handle.
FILE* file_of(HFILE h) {
    std::lock_guard<std::mutex> lock(g_files_mutex);
    auto it = files().find(h);
    return it == files().end() ? nullptr : it->second;
}

// The entry leaves the table under the lock before the file is closed, so a second close of the
// same handle finds nothing and the FILE is closed once.
HFILE close_handle(HFILE h) {
    FILE* f = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_files_mutex);
        auto it = files().find(h);
        if (it == files().end()) return HFILE_ERROR;
        f = it->second;
        files().erase(it);
    }
    return dos::close_file(f) == 0 ? 0 : HFILE_ERROR;
}

}  // namespace tkf::kernel

using namespace tkf;

namespace {
// Both writing modes need an existing file and keep its contents; creating or emptying one takes
// "w+b" from the caller.
const char* mode_for(UINT mode) {
    switch (mode & 3) {
        case OF_WRITE:
        case OF_READWRITE:
            return "r+b";
        default:
            return "rb";
    }
}

void fill(OFSTRUCT* of, LPCSTR name, WORD err) {
    if (!of) return;
    of->cBytes = (BYTE)sizeof(OFSTRUCT);
    of->fFixedDisk = 1;
    of->nErrCode = err;
    std::string p = name ? dos::absolute(name) : "";
    // strncpy leaves no terminator when the path fills the field, hence the explicit zero after
    // it.
    std::strncpy(of->szPathName, p.c_str(), OFS_MAXPATHNAME - 1);
    of->szPathName[OFS_MAXPATHNAME - 1] = 0;
}
}  // namespace

// Parsing and deleting are settled before any open. Their results, like the 1 for OF_EXIST, are
// not handles and must not be closed.
HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT mode) {
    if (name == nullptr) return HFILE_ERROR;
    if (mode & OF_PARSE) {
        fill(of, name, 0);
        return 0;
    }
    if (mode & OF_DELETE) {
        int r = tkf_remove(name);
        fill(of, name, r == 0 ? 0 : 2);
        return r == 0 ? 1 : HFILE_ERROR;
    }
    FILE* f = dos::open_file(name, (mode & OF_CREATE) ? "w+b" : mode_for(mode));
    if (!f) {
        // Every failure other than EACCES is reported as 2, the DOS code for a missing file.
        fill(of, name, errno == EACCES ? 5 : 2);
        return HFILE_ERROR;
    }
    fill(of, name, 0);
    if (mode & OF_EXIST) {
        dos::close_file(f);
        return 1;
    }
    return kernel::add_file(f);
}

HFILE _lopen(LPCSTR name, int mode) { return kernel::add_file(dos::open_file(name, mode_for((UINT)mode))); }

HFILE _lcreat(LPCSTR name, int) { return kernel::add_file(dos::open_file(name, "w+b")); }

UINT _lread(HFILE h, void* buffer, UINT bytes) {
    FILE* f = kernel::file_of(h);
    if (!f || (!buffer && bytes)) return (UINT)HFILE_ERROR;
    // C streams need a positioning call between a write and a read; seeking by 0 from here meets
    // that and keeps the position.
    std::fseek(f, 0, SEEK_CUR);  // switching between writing and reading
    size_t n = std::fread(buffer, 1, bytes, f);
    // A short count at the end of the file is a normal result; only a stream error turns it into
    // HFILE_ERROR.
    if (n < bytes && std::ferror(f)) return (UINT)HFILE_ERROR;
    return (UINT)n;
}

UINT _lwrite(HFILE h, const void* buffer, UINT bytes) {
    FILE* f = kernel::file_of(h);
    if (!f || (!buffer && bytes)) return (UINT)HFILE_ERROR;
    std::fseek(f, 0, SEEK_CUR);
    size_t n = std::fwrite(buffer, 1, bytes, f);
    return n < bytes ? (UINT)HFILE_ERROR : (UINT)n;
}

LONG _llseek(HFILE h, LONG offset, int origin) {
    FILE* f = kernel::file_of(h);
    if (!f || origin < 0 || origin > 2) return HFILE_ERROR;
    if (std::fseek(f, offset, origin) != 0) return HFILE_ERROR;
    return (LONG)std::ftell(f);
}

HFILE _lclose(HFILE h) { return kernel::close_handle(h); }

// Multimedia file I/O for reading RIFF files. A file is read whole when it
// is opened (they are small); chunk navigation checks every size against the
// file and the parent chunk.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "core/core.h"
#include "mm/engine.h"
#include "mm/riff.h"
#include "win16/mmsystem.h"

namespace tkf::mm {
namespace {

// An open file: its whole contents and a read position, which a seek may leave past the end of the
// data. The name is kept for file_of_buffer.
struct MmioFile {
    std::vector<uint8_t> data;
    uint64_t pos = 0;
    std::string name;
};
std::map<uintptr_t, MmioFile> g_files;
uintptr_t g_next = 2;  // 1 is the MMIO_EXIST answer

// Notes which file a buffer was filled from. The address is only compared, never read through, so
// the buffer may be gone by then.
struct RecentRead {
    const void* data;
    size_t size;
    std::string name;
};
// Newest first, so when a buffer has been filled twice the later file is found.
std::deque<RecentRead> g_recent;

// The pointer stays valid while other files are opened or closed, as map nodes do not move; it
// dies when its own handle is closed.
MmioFile* find(HMMIO h) {
    auto it = g_files.find(tkf_handle_value(h));
    return it == g_files.end() ? nullptr : &it->second;
}

}  // namespace

std::string file_of_buffer(const void* data) {
    for (const auto& r : g_recent)
        if (r.data == data) return " file=" + quote(r.name.c_str());
    return "";
}

}  // namespace tkf::mm

using namespace tkf;
using namespace tkf::mm;

HMMIO mmioOpen(LPSTR name, LPMMIOINFO info, DWORD flags) {
    auto fail = [&](UINT err) -> HMMIO {
        if (info) info->wErrorRet = err;
        return nullptr;
    };
    if (info) info->wErrorRet = 0;
    // Files are read-only here, so any other access mode, and creating or deleting, is refused
    // before the disk is touched.
    if ((flags & MMIO_RWMODE) != MMIO_READ || (flags & (MMIO_CREATE | MMIO_DELETE))) return fail(MMIOERR_CANNOTOPEN);
    if (name == nullptr) return fail(MMIOERR_FILENOTFOUND);
    MmioFile f;
    // The load also serves MMIO_EXIST, so that test fails for a file that is there but can't be
    // read.
    LoadResult r = load_file(name, f.data);
    if (r != LoadResult::Ok) return fail(r == LoadResult::NotFound ? MMIOERR_FILENOTFOUND : MMIOERR_CANNOTREAD);
    if (flags & MMIO_EXIST) return tkf_handle<HMMIO>(1);  // classic: nonzero, nothing opened
    f.name = name;
    uintptr_t h = g_next++;
    g_files[h] = std::move(f);
    HMMIO hm = tkf_handle<HMMIO>(h);
    if (info) info->hmmio = hm;
    return hm;
}

UINT mmioClose(HMMIO h, UINT) {
    auto it = g_files.find(tkf_handle_value(h));
    if (it == g_files.end()) return MMSYSERR_INVALHANDLE;
    g_files.erase(it);
    return 0;
}

// Returns the bytes copied, which may be fewer than asked: 20 bytes wanted at position 90 of a
// 100-byte file give 10, and at or past the end the answer is 0. Bad arguments give -1.
LONG mmioRead(HMMIO h, HPSTR buffer, LONG count) {
    MmioFile* f = find(h);
    if (!f || count < 0 || (count > 0 && buffer == nullptr)) return -1;
    uint64_t left = f->pos < f->data.size() ? f->data.size() - f->pos : 0;
    size_t n = size_t(std::min<uint64_t>(uint64_t(count), left));
    if (n) std::memcpy(buffer, f->data.data() + f->pos, n);
    f->pos += n;
    // Short reads, such as chunk headers, are not noted, so they don't push the larger ones out of
    // the 16 entries.
    if (n >= 256) {
        g_recent.push_front({buffer, n, f->name});
        if (g_recent.size() > 16) g_recent.pop_back();
    }
    return LONG(n);
}

LONG mmioSeek(HMMIO h, LONG offset, int origin) {
    MmioFile* f = find(h);
    if (!f) return -1;
    // An offset from SEEK_END is added to the size, so -10 means ten bytes before the end. An
    // unknown origin becomes -1 and is refused.
    int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? int64_t(f->pos) : origin == SEEK_END ? int64_t(f->data.size()) : -1;
    if (base < 0) return -1;
    int64_t p = base + offset;
    if (p < 0 || p > INT32_MAX) return -1;
    f->pos = uint64_t(p);
    return LONG(p);
}

UINT mmioDescend(HMMIO h, LPMMCKINFO ck, const MMCKINFO* parent, UINT flags) {
    MmioFile* f = find(h);
    if (!f) return MMSYSERR_INVALHANDLE;
    if (!ck) return MMSYSERR_INVALPARAM;
    uint64_t limit = f->data.size();
    // Summed in 64 bits, so a huge parent size cannot wrap round to a small limit.
    if (parent) limit = std::min<uint64_t>(limit, uint64_t(parent->dwDataOffset) + parent->cksize);
    riff::Find how = riff::Find::Any;
    // When several flags are set the last test wins: list over RIFF over plain chunk.
    if (flags & MMIO_FINDCHUNK) how = riff::Find::Chunk;
    if (flags & MMIO_FINDRIFF) how = riff::Find::Riff;
    if (flags & MMIO_FINDLIST) how = riff::Find::List;
    riff::Chunk c;
    uint64_t next = 0;
    if (!riff::find_chunk(f->data, f->pos, limit, how, ck->ckid, ck->fccType, c, next)) {
        // A failed search leaves the position at the limit, or where it was if already beyond, and
        // ck unchanged.
        f->pos = std::max<uint64_t>(f->pos, limit);
        return MMIOERR_CHUNKNOTFOUND;
    }
    ck->ckid = c.id;
    ck->cksize = c.size;
    ck->fccType = c.form;
    ck->dwDataOffset = DWORD(c.data_offset);
    ck->dwFlags = 0;
    f->pos = next;
    return 0;
}

UINT mmioAscend(HMMIO h, LPMMCKINFO ck, UINT) {
    MmioFile* f = find(h);
    if (!f) return MMSYSERR_INVALHANDLE;
    if (!ck) return MMSYSERR_INVALPARAM;
    // Worked out from ck alone, wherever reading stopped. Odd chunks have a pad byte: data at 20
    // with size 5 ends at 26.
    uint64_t end = uint64_t(ck->dwDataOffset) + ck->cksize + (ck->cksize & 1);
    f->pos = std::min<uint64_t>(end, f->data.size());
    return 0;
}

// Short strings are padded with spaces, so "fmt" gives "fmt "; anything after four characters is
// ignored, and null gives four spaces.
FOURCC mmioStringToFOURCC(LPCSTR s, UINT flags) {
    char c[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; i < 4 && s && s[i]; ++i) {
        c[i] = s[i];
        if ((flags & MMIO_TOUPPER) && c[i] >= 'a' && c[i] <= 'z') c[i] = char(c[i] - 'a' + 'A');
    }
    return mmioFOURCC(c[0], c[1], c[2], c[3]);
}

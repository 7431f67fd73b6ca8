// Global and local memory on the host heap, the memory figures the system
// asks for (plentiful, or low with TKF_LOWMEM=1) and the empty TOOLHELP walk.
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "core/core.h"
#include "kernel/kernel_private.h"
#include "win16/kernel.h"
#include "win16/toolhelp.h"

namespace {

// `data` is null only while the block is discarded; a block of size 0 still owns one allocated
// byte.
struct Block {
    void* data = nullptr;
    size_t size = 0;
    UINT flags = 0;
    int locks = 0;
    bool discarded = false;
};

struct Heap {
    // Guards both maps, which must change together: a block with data has exactly one entry in
    // `by_address`.
    std::mutex mutex;
    std::map<uintptr_t, Block> blocks;         // by handle
    std::map<uintptr_t, uintptr_t> by_address; // data address -> handle
    uintptr_t next = 0x0106;
};

Heap& heap() {
    // Never deleted, so the heap stays usable while other static objects are destroyed at exit.
    static Heap* h = new Heap;
    return *h;
}

// Blocks larger than this are refused, as a real heap would.
constexpr size_t kMaxBlock = 256u * 1024 * 1024;

void* raw_alloc(size_t bytes, bool zero) {
    // Zero bytes become one, so that a null result means failure and each block has an address of
    // its own for `by_address`.
    size_t n = bytes ? bytes : 1;
    return zero ? std::calloc(1, n) : std::malloc(n);
}

HANDLE alloc(UINT flags, size_t bytes) {
    if (bytes > kMaxBlock) return nullptr;
    bool zero = flags & GMEM_ZEROINIT;
    void* data = raw_alloc(bytes, zero);
    if (!data) return nullptr;
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    uintptr_t handle;
    if (flags & GMEM_MOVEABLE) {
        // Moveable handles are plain numbers, 0x0106, 0x0108 and so on; they are not reused after
        // a free.
        handle = h.next;
        h.next += 2;
    } else {
        // A fixed block's handle is its address, so both styles of use work.
        handle = reinterpret_cast<uintptr_t>(data);
    }
    h.blocks[handle] = Block{data, bytes, flags, 0, false};
    h.by_address[reinterpret_cast<uintptr_t>(data)] = handle;
    return reinterpret_cast<HANDLE>(handle);
}

// The caller must hold the heap mutex, and the pointer is good only until the block is erased.
Block* find_locked(HANDLE mem) {
    Heap& h = heap();
    auto it = h.blocks.find(reinterpret_cast<uintptr_t>(mem));
    return it == h.blocks.end() ? nullptr : &it->second;
}

// Either changes the discardable flag, discards a moveable block, or moves the contents to a new
// allocation. A moveable block keeps its handle; a fixed one gets a new handle even when it
// shrinks, so callers must use the returned value.
HANDLE realloc_block(HANDLE mem, size_t bytes, UINT flags) {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    Block* b = find_locked(mem);
    if (!b) return nullptr;
    if (flags & GMEM_MODIFY) {
        // Only the discardable bit changes; the size argument is ignored.
        b->flags = (b->flags & ~(UINT)GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
        return mem;
    }
    if (bytes > kMaxBlock) return nullptr;
    bool moveable = b->flags & GMEM_MOVEABLE;
    if (bytes == 0 && moveable) {
        // Discard: the handle stays, the memory goes.
        if (b->locks > 0) return nullptr;
        // The address entry goes before the memory does, since the host heap may hand the same
        // address to another block.
        h.by_address.erase(reinterpret_cast<uintptr_t>(b->data));
        std::free(b->data);
        b->data = nullptr;
        b->size = 0;
        b->discarded = true;
        return mem;
    }
    // Growing a fixed block changes its handle, so the caller has to permit that with
    // GMEM_MOVEABLE.
    if (!moveable && bytes > b->size && !(flags & GMEM_MOVEABLE)) return nullptr;
    void* old = b->data;
    void* data = raw_alloc(bytes, false);
    // Nothing has been changed yet, so on failure the old block and handle remain valid.
    if (!data) return nullptr;
    // Growing from 10 to 16 bytes copies 10 and, with GMEM_ZEROINIT, clears the last 6; without
    // that flag they are left uninitialised.
    size_t keep = std::min(b->size, bytes);
    if (old && keep) std::memcpy(data, old, keep);
    if ((flags & GMEM_ZEROINIT) && bytes > keep) std::memset(static_cast<char*>(data) + keep, 0, bytes - keep);
    if (old) {
        h.by_address.erase(reinterpret_cast<uintptr_t>(old));
        std::free(old);
    }
    // Copied before the erase below, which would leave `b` dangling. Flags and lock count carry
    // over.
    Block nb = *b;
    nb.data = data;
    nb.size = bytes;
    nb.discarded = false;
    uintptr_t handle = reinterpret_cast<uintptr_t>(mem);
    if (!moveable) {
        h.blocks.erase(handle);
        handle = reinterpret_cast<uintptr_t>(data);
    }
    h.blocks[handle] = nb;
    h.by_address[reinterpret_cast<uintptr_t>(data)] = handle;
    return reinterpret_cast<HANDLE>(handle);
}

// Null means success; an unknown or already freed handle comes back unchanged. The lock count is
// not consulted.
HANDLE free_block(HANDLE mem) {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto it = h.blocks.find(reinterpret_cast<uintptr_t>(mem));
    if (it == h.blocks.end()) return mem;
    if (it->second.data) {
        h.by_address.erase(reinterpret_cast<uintptr_t>(it->second.data));
        std::free(it->second.data);
    }
    h.blocks.erase(it);
    return nullptr;
}

void* lock_block(HANDLE mem) {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    Block* b = find_locked(mem);
    if (!b || !b->data) return nullptr;
    // The count stops at 255, so locks beyond that are not counted and need fewer unlocks to reach
    // zero.
    if (b->locks < 0xFF) ++b->locks;
    return b->data;
}

// The result tells whether locks remain: after two locks the first unlock gives TRUE and the
// second FALSE. An unknown handle also gives FALSE.
BOOL unlock_block(HANDLE mem) {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    Block* b = find_locked(mem);
    if (!b) return FALSE;
    if (b->locks > 0) --b->locks;
    return b->locks > 0;
}

size_t size_of(HANDLE mem) {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    Block* b = find_locked(mem);
    return b ? b->size : 0;
}

bool low_memory() { return tkf::core::setting_int("TKF_LOWMEM", 0) == 1; }

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) { return alloc(flags, bytes); }
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) { return realloc_block(mem, bytes, flags); }
HGLOBAL GlobalFree(HGLOBAL mem) { return free_block(mem); }
void* GlobalLock(HGLOBAL mem) { return lock_block(mem); }
BOOL GlobalUnlock(HGLOBAL mem) { return unlock_block(mem); }
DWORD GlobalSize(HGLOBAL mem) { return (DWORD)size_of(mem); }

UINT GlobalFlags(HGLOBAL mem) {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    Block* b = find_locked(mem);
    if (!b) return 0;
    UINT f = (UINT)b->locks & GMEM_LOCKCOUNT;
    if (b->flags & GMEM_DISCARDABLE) f |= GMEM_DISCARDABLE;
    if (b->discarded) f |= GMEM_DISCARDED;
    return f;
}

// Only the start address of a block is found, not one inside it; a discarded block has no address
// to find.
HGLOBAL GlobalHandle(LPCVOID address) {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto it = h.by_address.find(reinterpret_cast<uintptr_t>(address));
    return it == h.by_address.end() ? nullptr : reinterpret_cast<HGLOBAL>(it->second);
}

DWORD GlobalCompact(DWORD) { return low_memory() ? 500000u : 16u * 1024 * 1024; }
UINT GlobalPageLock(HGLOBAL mem) { return size_of(mem) ? 1 : 0; }
UINT GlobalPageUnlock(HGLOBAL) { return 0; }

HLOCAL LocalAlloc(UINT flags, UINT bytes) { return alloc(flags, bytes); }
HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags) { return realloc_block(mem, bytes, flags); }
HLOCAL LocalFree(HLOCAL mem) { return free_block(mem); }
void* LocalLock(HLOCAL mem) { return lock_block(mem); }
BOOL LocalUnlock(HLOCAL mem) { return unlock_block(mem); }
UINT LocalSize(HLOCAL mem) { return (UINT)size_of(mem); }
UINT LocalCompact(UINT) { return low_memory() ? 2000u : 0xFFF0u; }

DWORD GetFreeSpace(UINT) { return low_memory() ? 600000u : 32u * 1024 * 1024; }

// The plentiful figure gives 8192 pages, so 0x20002000; the low one gives 600000 / 4096 = 146
// pages, so 0x00920092.
DWORD tkf::kernel::free_mem_info() {
    DWORD pages = GetFreeSpace(0) / 4096;
    return (pages << 16) | (pages & 0xFFFF);
}

DWORD GetWinFlags() { return WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87; }
// The low byte is the major version and the high byte the minor: 3 and 10, that is Windows 3.10.
DWORD GetVersion() { return 0x0A03; }

// Nothing lives in a 16-bit global heap here: the walk finds nothing.
BOOL GlobalFirst(GLOBALENTRY*, WORD) { return FALSE; }
BOOL GlobalNext(GLOBALENTRY*, WORD) { return FALSE; }
BOOL GlobalEntryHandle(GLOBALENTRY*, HGLOBAL) { return FALSE; }

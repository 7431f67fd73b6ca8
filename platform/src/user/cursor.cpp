// Cursors: the standard ones, cursor resources (.cur bytes), the current
// cursor and the show counter.
#include <cstring>
#include <map>

#include "core/core.h"
#include "kernel/internal.h"
#include "user/state.h"
#include "win16/kernel.h"

namespace tkf::user {

namespace {

// LoadCursor adds an entry to each of the three maps under one handle value. DestroyCursor and
// forget_module_cursors must take it out of all three, or a later LoadCursor would return a handle
// without a picture.
struct Cursors {
    std::map<uintptr_t, CursorImage> images;  // by handle value
    std::map<std::pair<uintptr_t, std::string>, uintptr_t> loaded;  // (instance, name) -> handle
    std::map<uintptr_t, uintptr_t> owner;  // handle -> instance
    // Only counts up, so the value of a destroyed cursor is not handed out again by a later load.
    uintptr_t next = 0x100;
    HCURSOR current = tkf_handle<HCURSOR>(32512);  // the arrow
    int show = 0;
};

// Allocated on first use and never deleted: no static destructor runs for it, so calls late in
// shutdown still find the tables.
Cursors& C() {
    static Cursors* c = new Cursors;
    return *c;
}

uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Little-endian, byte by byte, so p needs no alignment. The top byte is widened before the shift
// because 0x80 or more shifted by 24 does not fit in an int.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24)); }

// A plain arrow, drawn when a standard cursor is asked for (black outline,
// white inside), 12 x 19.
const char* const kArrow[] = {
    "X...........", "XX..........", "XWX.........", "XWWX........", "XWWWX.......", "XWWWWX......",
    "XWWWWWX.....", "XWWWWWWX....", "XWWWWWWWX...", "XWWWWWWWWX..", "XWWWWWWWWWX.", "XWWWWWWXXXXX",
    "XWWWXWWX....", "XWWX.XWWX...", "XWX..XWWX...", "XX....XWWX..", "X.....XWWX..", ".......XWWX.",
    ".......XX...",
};
// An hourglass, 11 x 16.
const char* const kWait[] = {
    "XXXXXXXXXXX", "XWWWWWWWWWX", ".XWWWWWWWX.", ".XWWWWWWWX.", "..XWWWWWX..", "...XWWWX...",
    "....XWX....", ".....X.....", ".....X.....", "....XWX....", "...XWWWX...", "..XWWWWWX..",
    ".XWWWWWWWX.", ".XWWWWWWWX.", "XWWWWWWWWWX", "XXXXXXXXXXX",
};

// Each row must be at least as long as rows[0], which sets the width. Characters other than X and
// W become fully transparent pixels.
CursorImage from_art(const char* const* rows, int n, int hx, int hy, int id) {
    CursorImage img;
    img.width = (int)std::strlen(rows[0]);
    img.height = n;
    img.hot_x = hx;
    img.hot_y = hy;
    img.standard = id;
    img.argb.resize(size_t(img.width) * img.height);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < img.width; ++x) {
            char c = rows[y][x];
            img.argb[size_t(y) * img.width + x] = c == 'X' ? 0xFF000000u : c == 'W' ? 0xFFFFFFFFu : 0;
        }
    return img;
}

// Any id but 32514 gets the arrow. Both pictures are static, so the returned reference stays
// valid.
const CursorImage& standard_image(int id) {
    static const CursorImage arrow = from_art(kArrow, 19, 0, 0, 32512);
    static const CursorImage wait = from_art(kWait, 16, 5, 8, 32514);
    return id == 32514 ? wait : arrow;
}

// Values in this inclusive range have no table entry: the id itself is the handle.
bool is_standard(uintptr_t v) { return v >= 32512 && v <= 32650; }

}  // namespace

// Decodes the first directory entry only, whatever the count says. The checks all come before the
// first write, so out is unchanged when this returns false.
bool decode_cur(const uint8_t* d, size_t size, CursorImage& out) {
    if (!d || size < 6 + 16) return false;
    if (rd16(d) != 0 || (rd16(d + 2) != 2 && rd16(d + 2) != 1) || rd16(d + 4) == 0) return false;
    const uint8_t* e = d + 6;
    int hx = rd16(e + 4), hy = rd16(e + 6);
    uint32_t bytes = rd32(e + 8), off = rd32(e + 12);
    // Written as a subtraction because off + bytes could wrap in 32 bits. The first test makes
    // size - off positive.
    if (off >= size || bytes > size - off || bytes < 40) return false;
    const uint8_t* b = d + off;
    uint32_t hsize = rd32(b);
    if (hsize < 40 || hsize > bytes) return false;
    int32_t w = (int32_t)rd32(b + 4);
    int32_t h2 = (int32_t)rd32(b + 8);
    int bpp = rd16(b + 14);
    if (w <= 0 || w > 256 || h2 <= 0 || h2 > 512) return false;
    // The stored height counts the colour rows and the mask rows together: 64 means a picture 32
    // high. A stored 1 gives 0 and is refused.
    int h = h2 / 2;
    if (h <= 0) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    // A stored count of 0 means a full palette: 2, 16 or 256 entries for 1, 4 or 8 bits. Deeper
    // pictures have none here.
    uint32_t colours = bpp <= 8 ? (rd32(b + 32) ? rd32(b + 32) : (1u << bpp)) : 0;
    if (colours > 256) return false;
    size_t pal_off = hsize;
    size_t xor_off = pal_off + size_t(colours) * 4;
    // Rows are padded to four bytes: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    size_t xor_stride = ((size_t(w) * bpp + 31) / 32) * 4;
    size_t and_stride = ((size_t(w) + 31) / 32) * 4;
    size_t and_off = xor_off + xor_stride * h;
    // The pixel loop reads both planes without further checks, so they must end inside the image
    // here.
    if (and_off + and_stride * h > bytes) return false;
    out = CursorImage{};
    out.width = w;
    out.height = h;
    // Kept inside the picture: a hot spot of 40 in a width of 32 becomes 31.
    out.hot_x = std::min(hx, w - 1);
    out.hot_y = std::min(hy, h - 1);
    out.argb.assign(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom up, so y = 0 reads the last stored row.
        const uint8_t* xr = b + xor_off + xor_stride * (h - 1 - y);
        const uint8_t* ar = b + and_off + and_stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel is the high bit: x = 10 reads byte 1, bit 5.
            bool transparent = (ar[x / 8] >> (7 - x % 8)) & 1;
            uint32_t rgb = 0;
            if (bpp <= 8) {
                int idx;
                if (bpp == 1) idx = (xr[x / 8] >> (7 - x % 8)) & 1;
                else if (bpp == 4) idx = (xr[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF;
                else idx = xr[x];
                // A short palette may not cover each index; without this the lookup would read
                // pixel data as a colour.
                if ((uint32_t)idx >= colours) idx = 0;
                const uint8_t* q = b + pal_off + size_t(idx) * 4;
                rgb = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
            } else {
                const uint8_t* q = xr + size_t(x) * (bpp / 8);
                rgb = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
            }
            // AND 1 with XOR 0 shows the screen; AND 1 with XOR set inverts it,
            // which a picture cursor cannot do: shown black.
            if (transparent) out.argb[size_t(y) * w + x] = rgb ? 0xFF000000u : 0;
            else out.argb[size_t(y) * w + x] = 0xFF000000u | rgb;
        }
    }
    return true;
}

// For a loaded cursor the pointer leads into the map and holds until that entry is erased; loading
// others does not move it. An unknown handle gives nullptr.
const CursorImage* cursor_image(HCURSOR c) {
    uintptr_t v = tkf_handle_value(c);
    if (is_standard(v)) return &standard_image((int)v);
    auto it = C().images.find(v);
    return it == C().images.end() ? nullptr : &it->second;
}

HCURSOR current_cursor() { return C().current; }
int cursor_show_count() { return C().show; }

void forget_module_cursors(HINSTANCE module) {
    Cursors& c = C();
    for (auto it = c.owner.begin(); it != c.owner.end();) {
        if (it->second == tkf_handle_value(module)) {
            // The image goes first because its key is read from the owner entry that the next line
            // erases.
            c.images.erase(it->first);
            it = c.owner.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = c.loaded.begin(); it != c.loaded.end();) {
        if (it->first.first == tkf_handle_value(module)) it = c.loaded.erase(it);
        else ++it;
    }
}

}  // namespace tkf::user

using namespace tkf::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!name) return nullptr;
    if (!instance) {
        if (!IS_INTRESOURCE(name)) return nullptr;
        uintptr_t id = (uintptr_t)name;
        return is_standard(id) ? tkf_handle<HCURSOR>(id) : nullptr;
    }
    // Integer id 7 becomes the key "#7", so ids and names share one map. An integer name must not
    // be read as a string.
    std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string((uintptr_t)name) : std::string(name);
    Cursors& c = C();
    auto k = std::make_pair(tkf_handle_value(instance), key);
    // A repeated load returns the same handle without decoding, so one DestroyCursor ends it for
    // every holder.
    if (auto it = c.loaded.find(k); it != c.loaded.end()) return tkf_handle<HCURSOR>(it->second);
    auto data = tkf::kernel::find_resource(instance, RT_CURSOR, name);
    if (!data.data()) return nullptr;
    CursorImage img;
    // Nothing is stored before this succeeds, so a failed load uses up no handle value and is
    // tried afresh next time.
    if (!decode_cur(data.data(), data.size(), img)) return nullptr;
    uintptr_t h = c.next++;
    c.images[h] = std::move(img);
    c.loaded[k] = h;
    c.owner[h] = tkf_handle_value(instance);
    return tkf_handle<HCURSOR>(h);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    // Icons are never drawn (borderless windows); a handle keeps callers happy.
    if (!name) return nullptr;
    if (!instance) return tkf_handle<HICON>((uintptr_t)name);
    // The resource is only checked for presence; all icons found this way share one handle value.
    auto data = tkf::kernel::find_resource(instance, RT_ICON, name);
    return data.data() ? tkf_handle<HICON>(0x7000) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    Cursors& c = C();
    HCURSOR old = c.current;
    // Setting the same cursor again, as happens on repeated mouse moves, does not reach the
    // backend.
    if (cursor != old) {
        c.current = cursor;
        backend().cursor_changed();
    }
    return old;
}

HCURSOR GetCursor() { return C().current; }

int ShowCursor(BOOL show) {
    Cursors& c = C();
    c.show += show ? 1 : -1;
    backend().cursor_changed();
    return c.show;
}

BOOL DestroyCursor(HCURSOR cursor) {
    uintptr_t v = tkf_handle_value(cursor);
    Cursors& c = C();
    // Only loaded cursors have an image here, so a standard handle or one already destroyed
    // returns FALSE with nothing changed.
    if (c.images.erase(v) == 0) return FALSE;
    c.owner.erase(v);
    for (auto it = c.loaded.begin(); it != c.loaded.end(); ++it)
        if (it->second == v) {
            c.loaded.erase(it);
            break;
        }
    // Otherwise GetCursor would go on returning a handle whose image is gone.
    if (c.current == cursor) c.current = nullptr;
    return TRUE;
}

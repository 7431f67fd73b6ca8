/*
 * Turns a DIB's header into a checked description of its layout, then scan lines into one-byte
 * pixels. parse_dib copies the header fields out, rejects what it cannot handle and derives the
 * colour table's position and the row length; parse_packed_dib adds the check that the pixel rows
 * fit in the block. decode_row checks nothing itself, so it needs a description that passed
 * parse_dib and a source row that holds pixels x0 to x0 + n - 1.
 */
#include "gdi/dibparse.h"

#include <cstring>

namespace tkf::gdi {

bool parse_dib(const void* info, size_t avail, UINT usage, Dib& out) {
    out = Dib{};
    if (!info || avail < 12) return false;
    const auto* p = static_cast<const uint8_t*>(info);
    DWORD size;
    std::memcpy(&size, p, 4);
    int64_t w, h;
    unsigned bpp, planes, compression = BI_RGB;
    DWORD clr_used = 0;
    if (size == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER ch;
        std::memcpy(&ch, p, sizeof ch);
        w = ch.bcWidth;
        h = ch.bcHeight;
        bpp = ch.bcBitCount;
        planes = ch.bcPlanes;
        out.core = true;
    } else if (size >= sizeof(BITMAPINFOHEADER) && size <= 4096) {
        if (avail < sizeof(BITMAPINFOHEADER)) return false;
        BITMAPINFOHEADER bh;
        std::memcpy(&bh, p, sizeof bh);
        w = bh.biWidth;
        h = bh.biHeight;
        bpp = bh.biBitCount;
        planes = bh.biPlanes;
        compression = bh.biCompression;
        clr_used = bh.biClrUsed;
    } else {
        return false;
    }
    if (planes > 1) return false;
    if (compression != BI_RGB) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    out.top_down = h < 0;
    if (h < 0) h = -h;
    // Both sides are 64-bit here, so neither negating the lowest 32-bit height nor multiplying the
    // sides can overflow.
    if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide || w * h > kMaxBitmapPixels) return false;
    out.w = static_cast<int>(w);
    out.h = static_cast<int>(h);
    out.bpp = static_cast<int>(bpp);
    if (bpp <= 8) {
        DWORD max_colors = 1u << bpp;
        if (clr_used > max_colors) return false;
        out.colors = static_cast<int>(clr_used ? clr_used : max_colors);
    } else {
        out.colors = 0;  // the colours-used field of a true-colour DIB is only a hint
    }
    size_t entry = out.core ? 3 : (usage == DIB_PAL_COLORS ? 2 : 4);
    out.header_bytes = size + static_cast<size_t>(out.colors) * entry;
    if (out.header_bytes > avail) return false;
    out.table = p + size;
    // Rows are padded to whole 32-bit units: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 = 2
    // units, so 8 bytes.
    out.stride = ((static_cast<size_t>(out.w) * bpp + 31) / 32) * 4;
    return true;
}

bool parse_packed_dib(const uint8_t* data, size_t size, Dib& out) {
    if (!parse_dib(data, size, DIB_RGB_COLORS, out)) return false;
    // The subtraction cannot wrap, because parse_dib has already refused a header_bytes larger
    // than size.
    return out.stride * static_cast<size_t>(out.h) <= size - out.header_bytes;
}

void decode_row(const Dib& dib, const uint8_t* src, uint8_t* out, int x0, int n,
                const std::array<uint8_t, 256>& lut, const uint8_t* tc) {
    switch (dib.bpp) {
    case 1:
        for (int i = 0; i < n; ++i) {
            int x = x0 + i;
            out[i] = lut[(src[x >> 3] >> (7 - (x & 7))) & 1];
        }
        break;
    case 4:
        for (int i = 0; i < n; ++i) {
            int x = x0 + i;
            uint8_t b = src[x >> 1];
            out[i] = lut[(x & 1) ? (b & 15) : (b >> 4)];
        }
        break;
    case 8:
        for (int i = 0; i < n; ++i) out[i] = lut[src[x0 + i]];
        break;
    default: {
        int bytes = dib.bpp / 8;
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = src + static_cast<size_t>(x0 + i) * bytes;
            // The top five bits of each byte are kept: bytes 255, 0, 8 give 31, 0 and 1, so the
            // index is (1 << 10) | 31 = 1055.
            int v = ((p[2] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[0] >> 3);
            out[i] = tc[v];
        }
        break;
    }
    }
}

}  // namespace tkf::gdi

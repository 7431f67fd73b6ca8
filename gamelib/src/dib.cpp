/*
 * Loads, builds, converts and paints device-independent bitmaps kept in one global memory block:
 * info header, colour table, then pixel rows. The two readers let dibcheck test the header against
 * the size of the data, then write a 40-byte header and the table and put the rows behind them.
 * The accessors at the top find each part again from biSize and the colour count, and the palette,
 * paint and conversion code relies on them. A block stays locked only while a call works on it.
 * New handles and objects belong to the caller, who must free them.
 */
#include "gamelib/dib.h"

#include <cstring>

#include "dibcheck.h"
#include "gdihelp.h"

namespace {

constexpr DWORD kCompactBytes = 1000000;

BITMAPINFOHEADER* header_of(const void* lpDib) {
    return (BITMAPINFOHEADER*)lpDib;
}

// A null palette becomes a null handle, which paint_dib takes as "select no palette".
HPALETTE palette_handle(CPalette* pPalette) {
    return pPalette ? (HPALETTE)pPalette->GetSafeHandle() : (HPALETTE) nullptr;
}

}  // namespace

// ---- the parts of a DIB ------------------------------------------------------------------

WORD DibColorCount(const void* lpDib) {
    const BITMAPINFOHEADER* bi = header_of(lpDib);
    // A stated count wins over the bit depth: an 8-bit DIB with biClrUsed 16 has 16 entries, not
    // 256. A 24-bit DIB with biClrUsed 0 has no table.
    if (bi->biClrUsed != 0) return (WORD)bi->biClrUsed;
    switch (bi->biBitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

WORD DibColorTableBytes(const void* lpDib) {
    return (WORD)(DibColorCount(lpDib) * sizeof(RGBQUAD));
}

LPSTR DibPixels(void* lpDib) {
    // The header's first field is its size; the bits follow the table.
    WORD header = (WORD)header_of(lpDib)->biSize;
    // For a 40-byte header and 256 colours the rows start at 40 + 256 * 4 = 1064. The header must
    // already be filled in, since both terms are read from it.
    return (LPSTR)lpDib + header + DibColorTableBytes(lpDib);
}

DWORD DibPixelWidth(const void* lpDib) {
    return (DWORD)header_of(lpDib)->biWidth;
}

// A top-down DIB has a negative height, which comes back here as a huge unsigned value. Callers
// cast it to LONG to get the sign back.
DWORD DibPixelHeight(const void* lpDib) {
    return (DWORD)header_of(lpDib)->biHeight;
}

// ---- palettes ---------------------------------------------------------------------------------

namespace {

HGLOBAL alloc_logpalette(UINT entries) {
    // LOGPALETTE already contains one entry, so the block has room for one more than asked.
    DWORD bytes = (DWORD)(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    HGLOBAL h = GlobalAlloc(GHND, bytes);
    if (!h) {
        GlobalCompact(kCompactBytes);
        h = GlobalAlloc(GHND, bytes);
    }
    return h;
}

}  // namespace

BOOL MakeDibPalette(HDIB hDib, CPalette* pPalette) {
    // The caller supplies an empty CPalette and keeps ownership of it. FALSE also comes back for a
    // DIB without a colour table, such as a plain 24-bit one, so it need not mean a broken
    // picture.
    if (!hDib || !pPalette) return FALSE;
    void* lpDib = GlobalLock(hDib);
    if (!lpDib) return FALSE;
    UINT colors = DibColorCount(lpDib);
    // A colour table that runs past the block is no colour table.
    if (colors == 0 || header_of(lpDib)->biSize + (DWORD)colors * 4 > GlobalSize(hDib)) {
        GlobalUnlock(hDib);
        return FALSE;
    }
    HGLOBAL hLog = alloc_logpalette(colors);
    if (!hLog) {
        GlobalUnlock(hDib);
        return FALSE;
    }
    LOGPALETTE* lp = (LOGPALETTE*)GlobalLock(hLog);
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)colors;
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the entries are copied field by
    // field and not as a block.
    const RGBQUAD* table = (const RGBQUAD*)((const BYTE*)lpDib + header_of(lpDib)->biSize);
    for (UINT i = 0; i < colors; ++i) {
        lp->palPalEntry[i].peRed = table[i].rgbRed;
        lp->palPalEntry[i].peGreen = table[i].rgbGreen;
        lp->palPalEntry[i].peBlue = table[i].rgbBlue;
        lp->palPalEntry[i].peFlags = 0;
    }
    BOOL ok = pPalette->CreatePalette(lp);
    GlobalUnlock(hLog);
    // CreatePalette has made its own GDI object from the entries, so the temporary block can go
    // whatever the result was.
    GlobalFree(hLog);
    GlobalUnlock(hDib);
    return ok ? TRUE : FALSE;
}

CPalette* DuplicatePalette(CPalette* pPalette) {
    if (!pPalette || !pPalette->GetSafeHandle()) return nullptr;
    WORD entries = 0;
    // For a palette, GetObject delivers just a WORD with the number of entries.
    if (!pPalette->GetObject(sizeof(entries), &entries) || entries == 0) return nullptr;
    HGLOBAL hLog = alloc_logpalette(entries);
    if (!hLog) return nullptr;
    LOGPALETTE* lp = (LOGPALETTE*)GlobalLock(hLog);
    lp->palVersion = 0x300;
    lp->palNumEntries = entries;
    pPalette->GetPaletteEntries(0, entries, lp->palPalEntry);
    CPalette* copy = new (std::nothrow) CPalette;
    if (copy && !copy->CreatePalette(lp)) {
        delete copy;
        copy = nullptr;
    }
    GlobalUnlock(hLog);
    GlobalFree(hLog);
    return copy;
}

// ---- painting ---------------------------------------------------------------------------------

BOOL PaintDib(HDC hDC, LPRECT lpDest, HDIB hDib, LPRECT lpSrc, CPalette* pPalette) {
    if (!lpDest || !lpSrc) return FALSE;
    return gamelib::paint_dib(hDC, *lpDest, hDib, *lpSrc, palette_handle(pPalette));
}

// Uses StretchDIBits where the device offers it, and otherwise goes through a temporary bitmap in
// a memory DC. Both ways share the palette selected here, which is put back at the end.
BOOL gamelib::paint_dib(HDC hDC, const RECT& dest, HDIB hDib, const RECT& src, HPALETTE hPal) {
    if (!hDib || !hDC) return FALSE;
    void* lpDib = GlobalLock(hDib);
    if (!lpDib) return FALSE;
    const RECT* lpDest = &dest;
    const RECT* lpSrc = &src;
    HPALETTE hOldPal = nullptr;
    if (hPal) {
        hOldPal = SelectPalette(hDC, hPal, FALSE);
        RealizePalette(hDC);
    }
    int dw = lpDest->right - lpDest->left, dh = lpDest->bottom - lpDest->top;
    int sw = lpSrc->right - lpSrc->left, sh = lpSrc->bottom - lpSrc->top;
    int caps = GetDeviceCaps(hDC, RASTERCAPS);
    BOOL ok = FALSE;
    if (caps & RC_STRETCHDIB) {
        // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining their
        // bits, which would garble colours.
        SetStretchBltMode(hDC, COLORONCOLOR);
        ok = StretchDIBits(hDC, lpDest->left, lpDest->top, dw, dh, lpSrc->left, lpSrc->top, sw, sh,
                           DibPixels(lpDib), (BITMAPINFO*)lpDib, DIB_RGB_COLORS, SRCCOPY) > 0;
    } else {
        // The palette is already realized in hDC, so the conversion maps the DIB's colours to it.
        HBITMAP hBitmap = DibToBitmapHandle(hDC, lpDib);
        HDC hMemDC = hBitmap ? CreateCompatibleDC(hDC) : nullptr;
        if (hMemDC) {
            HPALETTE hMemOld = nullptr;
            if (hPal) {
                hMemOld = SelectPalette(hMemDC, hPal, FALSE);
                RealizePalette(hMemDC);
            }
            HBITMAP hOld = SelectObject(hMemDC, hBitmap);
            // The DDB's rows run top-down, while the source rectangle of a
            // bottom-up DIB counts from its bottom row.
            LONG height = (LONG)DibPixelHeight(lpDib);
            // With a height of 100, a source top of 10 and 20 rows, the bitmap is read from row
            // 100 - 10 - 20 = 70. Top-down DIBs need no flip.
            int top = height > 0 ? (int)height - lpSrc->top - sh : lpSrc->top;
            // Equal sizes need only a plain copy. If the sizes differ and the device cannot
            // stretch bitmaps either, ok stays FALSE.
            if (dw == sw && dh == sh)
                ok = BitBlt(hDC, lpDest->left, lpDest->top, dw, dh, hMemDC, lpSrc->left, top, SRCCOPY);
            else if (caps & RC_STRETCHBLT)
                ok = StretchBlt(hDC, lpDest->left, lpDest->top, dw, dh, hMemDC, lpSrc->left, top, sw, sh, SRCCOPY);
            // The bitmap must leave the DC before DeleteObject below, because GDI does not delete
            // a bitmap that is still selected.
            SelectObject(hMemDC, hOld);
            if (hMemOld) SelectPalette(hMemDC, hMemOld, FALSE);
            DeleteDC(hMemDC);
        }
        if (hBitmap) DeleteObject(hBitmap);
    }
    if (hOldPal) SelectPalette(hDC, hOldPal, FALSE);
    GlobalUnlock(hDib);
    return ok ? TRUE : FALSE;
}

// ---- DIBs and DDBs ------------------------------------------------------------------------------

HBITMAP DibToBitmapHandle(HDC hDC, void* lpDib) {
    if (!lpDib) return nullptr;
    const BITMAPINFOHEADER* bi = header_of(lpDib);
    // CBM_INIT makes GDI fill the new bitmap from the rows; without it the contents would be
    // undefined.
    HBITMAP h = CreateDIBitmap(hDC, bi, CBM_INIT, DibPixels(lpDib), (const BITMAPINFO*)lpDib, DIB_RGB_COLORS);
    if (!h) {
        GlobalCompact(kCompactBytes);
        h = CreateDIBitmap(hDC, bi, CBM_INIT, DibPixels(lpDib), (const BITMAPINFO*)lpDib, DIB_RGB_COLORS);
    }
    return h;
}

CBitmap* DibToBitmap(CDC* pDC, HDIB hDib, CPalette* pPalette) {
    if (!pDC || !hDib) return nullptr;
    void* lpDib = GlobalLock(hDib);
    if (!lpDib) return nullptr;
    CPalette* pOld = nullptr;
    if (pPalette) {
        pOld = pDC->SelectPalette(pPalette, FALSE);
        pDC->RealizePalette();
    }
    CBitmap* pBitmap = nullptr;
    HBITMAP h = DibToBitmapHandle(pDC->GetSafeHdc(), lpDib);
    if (h) {
        pBitmap = new (std::nothrow) CBitmap;
        // Attach hands the GDI bitmap to the CBitmap, whose destructor then deletes it. Without a
        // wrapper nobody would own the handle, so it is deleted here.
        if (pBitmap)
            pBitmap->Attach(h);
        else
            DeleteObject(h);
    }
    if (pOld) pDC->SelectPalette(pOld, FALSE);
    GlobalUnlock(hDib);
    return pBitmap;
}

void FillDibHeader(BITMAPINFOHEADER* lpbi, DWORD dwWidth, DWORD dwHeight, int nBits) {
    if (!lpbi) return;
    std::memset(lpbi, 0, sizeof(*lpbi));
    // Depths are rounded up to one the library handles: 5 becomes 8, while 16 and 32 both become
    // 24.
    int bits = nBits <= 1 ? 1 : nBits <= 4 ? 4 : nBits <= 8 ? 8 : 24;
    lpbi->biSize = sizeof(BITMAPINFOHEADER);
    lpbi->biWidth = (LONG)dwWidth;
    lpbi->biHeight = (LONG)dwHeight;
    lpbi->biPlanes = 1;
    lpbi->biBitCount = (WORD)bits;
    lpbi->biCompression = BI_RGB;
    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, so (240 + 31) / 32 * 4 =
    // 32 bytes, and 5 rows take 160.
    lpbi->biSizeImage = (DWORD)(dibcheck::row_bytes(dwWidth, bits) * dwHeight);
}

HDIB BitmapToDib(HBITMAP hBitmap, HPALETTE hPalette) {
    if (!hBitmap) return nullptr;
    BITMAP bm;
    if (!GetObject(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    BITMAPINFOHEADER bi;
    FillDibHeader(&bi, (DWORD)bm.bmWidth, (DWORD)bm.bmHeight, bm.bmPlanes * bm.bmBitsPixel);
    // FillDibHeader leaves biClrUsed at 0, so the table size follows from the bit depth alone.
    DWORD table = DibColorTableBytes(&bi);
    HGLOBAL hDib = GlobalAlloc(GHND, bi.biSize + table + bi.biSizeImage);
    if (!hDib) return nullptr;
    void* lpDib = GlobalLock(hDib);
    // The header has to be in the block before GetDIBits: DibPixels reads it to find the rows, and
    // GDI takes the wanted format from it and writes the colour table behind it.
    std::memcpy(lpDib, &bi, sizeof(bi));
    HDC hDC = GetDC(nullptr);
    HPALETTE hOld = nullptr;
    if (hDC && hPalette) {
        hOld = SelectPalette(hDC, hPalette, FALSE);
        RealizePalette(hDC);
    }
    int lines = hDC ? GetDIBits(hDC, hBitmap, 0, (UINT)bm.bmHeight, DibPixels(lpDib), (LPBITMAPINFO)lpDib,
                                DIB_RGB_COLORS)
                    : 0;
    if (hOld) SelectPalette(hDC, hOld, FALSE);
    if (hDC) ReleaseDC(nullptr, hDC);
    GlobalUnlock(hDib);
    // Covers both a failed GetDIBits and a missing screen DC.
    if (lines == 0) {
        GlobalFree(hDib);
        return nullptr;
    }
    return hDib;
}

// ---- files and resources ---------------------------------------------------------------------------

namespace {

// One attempt at reading the file; 0 when the file is no picture we take or
// the memory is not there.
HDIB read_bmp_once(CFile& file) {
    DWORD length = file.GetLength();
    // ReadBmpFile may call this twice, so each attempt starts from the beginning of the file.
    file.Seek(0, CFile::begin);
    BYTE head[dibcheck::kMaxHeadBytes];
    UINT want = length < sizeof(head) ? (UINT)length : (UINT)sizeof(head);
    UINT got = file.Read(head, want);
    dibcheck::Layout layout;
    if (got < dibcheck::kFileHeaderBytes || !dibcheck::check_file(head, got, length, &layout)) return nullptr;
    HGLOBAL hDib = GlobalAlloc(GHND, layout.packed_bytes());
    if (!hDib) return nullptr;
    BYTE* out = (BYTE*)GlobalLock(hDib);
    try {
        dibcheck::write_header_and_table(head + dibcheck::kFileHeaderBytes, layout, out);
        // The rows may lie some way behind the table in the file; the copy in memory closes that
        // gap.
        file.Seek((LONG)layout.bits_offset, CFile::begin);
        UINT rows = file.Read(out + dibcheck::kInfoHeaderBytes + layout.table_bytes, layout.image_bytes);
        GlobalUnlock(hDib);
        // A short read means incomplete rows, so the block is dropped rather than returned half
        // filled.
        if (rows != layout.image_bytes) {
            GlobalFree(hDib);
            return nullptr;
        }
    } catch (...) {
        GlobalUnlock(hDib);
        GlobalFree(hDib);
        // File errors travel on to the caller once the block is freed, and so bypass the retry in
        // ReadBmpFile.
        throw;
    }
    return hDib;
}

}  // namespace

HDIB ReadBmpFile(CFile& file) {
    HDIB hDib = read_bmp_once(file);
    // Null does not tell a refused file from a lack of memory, so both get the second attempt.
    if (!hDib) {
        GlobalCompact(kCompactBytes);
        hDib = read_bmp_once(file);
    }
    return hDib;
}

namespace {

HDIB read_resource_once(LPCSTR lpszName) {
    HINSTANCE inst = tkf_module_instance();
    HRSRC hRes = FindResource(inst, lpszName, RT_BITMAP);
    if (!hRes) return nullptr;
    DWORD size = SizeofResource(inst, hRes);
    HGLOBAL hData = size ? LoadResource(inst, hRes) : nullptr;
    const BYTE* data = hData ? (const BYTE*)LockResource(hData) : nullptr;
    HDIB hDib = nullptr;
    dibcheck::Layout layout;
    // A bitmap resource has no file header, so the data begins with the info header and
    // bits_offset counts from there.
    if (data && dibcheck::check_packed(data, size, &layout)) {
        hDib = GlobalAlloc(GHND, layout.packed_bytes());
        if (hDib) {
            BYTE* out = (BYTE*)GlobalLock(hDib);
            dibcheck::write_header_and_table(data, layout, out);
            std::memcpy(out + dibcheck::kInfoHeaderBytes + layout.table_bytes, data + layout.bits_offset,
                        layout.image_bytes);
            GlobalUnlock(hDib);
        }
    }
    if (hData) {
        UnlockResource(hData);
        FreeResource(hData);
    }
    return hDib;
}

}  // namespace

HDIB ReadBitmapResource(LPCSTR lpszName) {
    if (!lpszName) return nullptr;
    HDIB hDib = read_resource_once(lpszName);
    if (!hDib) {
        GlobalCompact(kCompactBytes);
        hDib = read_resource_once(lpszName);
    }
    return hDib;
}

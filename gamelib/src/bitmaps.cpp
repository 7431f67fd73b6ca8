/*
 * Loads pictures from files and resources, copies them between contexts and paints them, either
 * opaque or with white left transparent. The public functions unwrap the class objects into plain
 * handles and pass them to the helpers in gamelib. Opaque painting ends in draw_bitmap_rect,
 * transparent painting in paint_masked, which composes the result off screen and copies it to the
 * target once. Loading goes through a temporary CDibDoc whose picture becomes a bitmap. Bitmaps
 * returned here belong to the caller, and failure is answered with null or FALSE.
 */
#include "gamelib/bitmaps.h"

#include <cstdio>
#include <memory>

#include "gdihelp.h"

namespace gamelib {

namespace {

// A null or dead handle gives false and leaves both outputs unset, so callers must test the answer
// before using them.
bool bitmap_size(HBITMAP bm, int* w, int* h) {
    BITMAP info;
    if (!bm || !GetObject(bm, sizeof(info), &info)) return false;
    *w = info.bmWidth;
    *h = info.bmHeight;
    return true;
}

// Without a device that stretches bitmaps: through a DIB, which always
// copies. The source rectangle is turned into the DIB's bottom-up rows.
BOOL draw_through_dib(HDC dc, HPALETTE pal, HBITMAP bm, int bh, const RECT& src, const RECT& dst) {
    HDIB dib = BitmapToDib(bm, pal);
    if (!dib) return FALSE;
    // Rows are counted from the other end: with bh = 100, source rows 10 to 30 become 70 to 90.
    RECT s{src.left, bh - src.bottom, src.right, bh - src.top};
    BOOL ok = paint_dib(dc, dst, dib, s, pal);
    GlobalFree(dib);
    return ok;
}

}  // namespace

// Equal sizes take a plain BitBlt, different sizes a StretchBlt, and a device without stretching
// goes through a DIB. That last path has no place for rop, so the raster operation counts only in
// the first two.
BOOL draw_bitmap_rect(HDC dc, HPALETTE pal, HBITMAP bm, const RECT& src, const RECT& dst, DWORD rop) {
    int bw, bh;
    if (!dc || !bitmap_size(bm, &bw, &bh)) return FALSE;
    int sw = src.right - src.left, sh = src.bottom - src.top;
    int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    PaletteScope dest(dc, pal);
    BOOL ok = FALSE;
    bool through_dib = false;
    {
        MemoryDC mem(dc, pal);
        if (!mem.select(bm)) return FALSE;
        if (sw == dw && sh == dh) {
            ok = BitBlt(dc, dst.left, dst.top, dw, dh, mem.get(), src.left, src.top, rop);
        } else if (GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT) {
            // COLORONCOLOR drops surplus rows and columns instead of combining them. No mixed
            // colours arise, so a white area stays pure white for the masked paint.
            SetStretchBltMode(dc, COLORONCOLOR);
            ok = StretchBlt(dc, dst.left, dst.top, dw, dh, mem.get(), src.left, src.top, sw, sh, rop);
        } else {
            through_dib = true;  // the bitmap must leave the context first
        }
    }
    // The block above has ended, so the memory context no longer exists when the bitmap is read.
    if (through_dib) ok = draw_through_dib(dc, pal, bm, bh, src, dst);
    return ok;
}

// Stretches only when both dx and dy are nonzero. If either is 0 the bitmap keeps its own size in
// both directions: dx = 50 with dy = 0 still paints bw by bh.
BOOL draw_bitmap_at(HDC dc, HPALETTE pal, HBITMAP bm, int x, int y, int dx, int dy) {
    int bw, bh;
    if (!dc || !bitmap_size(bm, &bw, &bh)) return FALSE;
    RECT src{0, 0, bw, bh};
    if (dx == 0 || dy == 0 || (dx == bw && dy == bh)) {
        RECT dst{x, y, x + bw, y + bh};
        return draw_bitmap_rect(dc, pal, bm, src, dst, SRCCOPY);
    }
    RECT dst{x, y, x + dx, y + dy};
    return draw_bitmap_rect(dc, pal, bm, src, dst, SRCCOPY);
}

namespace {

// The transparent paint: `draw` puts the picture, at the painted size, into
// the image context.
template <class Draw>
BOOL paint_masked(HDC dc, HPALETTE pal, int x, int y, int w, int h, Draw draw) {
    if (!dc || w <= 0 || h <= 0) return FALSE;
    PaletteScope dest(dc, pal);
    BitmapHandle image(CreateCompatibleBitmap(dc, w, h));
    BitmapHandle work(CreateCompatibleBitmap(dc, w, h));
    BitmapHandle mask(create_mono_bitmap(w, h));
    // The contexts are declared after the bitmaps so that they are destroyed first. GDI does not
    // delete a bitmap that is still selected into a context.
    MemoryDC imageDC(dc, pal), maskDC(dc, nullptr), workDC(dc, pal);
    if (!image || !work || !mask || !imageDC.select(image.get()) || !maskDC.select(mask.get()) ||
        !workDC.select(work.get()))
        return FALSE;
    // The new image bitmap has no defined contents, so draw must cover the whole w by h area.
    if (!draw(imageDC.get())) return FALSE;
    // For a white pixel the mask is 0, the image turns black, the inverted mask is 1, the work
    // copy keeps the screen pixel and OR with black leaves it. For a red pixel the mask is 1, the
    // image stays red, the inverted mask is 0, the work copy turns black and OR gives red. The &&
    // chain stops at the first failure, so the target is touched only when all earlier steps
    // worked.
    bool ok = BitBlt(workDC.get(), 0, 0, w, h, dc, x, y, SRCCOPY) &&
              // White (the image context's background colour) gives 0.
              BitBlt(maskDC.get(), 0, 0, w, h, imageDC.get(), 0, 0, NOTSRCCOPY) &&
              BitBlt(imageDC.get(), 0, 0, w, h, maskDC.get(), 0, 0, SRCAND) &&
              BitBlt(maskDC.get(), 0, 0, w, h, nullptr, 0, 0, DSTINVERT) &&
              BitBlt(workDC.get(), 0, 0, w, h, maskDC.get(), 0, 0, SRCAND) &&
              BitBlt(workDC.get(), 0, 0, w, h, imageDC.get(), 0, 0, SRCPAINT) &&
              BitBlt(dc, x, y, w, h, workDC.get(), 0, 0, SRCCOPY);
    return ok ? TRUE : FALSE;
}

}  // namespace

}  // namespace gamelib

using namespace gamelib;

// ---- loading ---------------------------------------------------------------------------------

namespace {

// Takes over the document and deletes it on success and on failure. The palette is detached for
// the caller only when a bitmap was made; otherwise *ppPalette is not written, so the caller
// should set it to null beforehand.
CBitmap* bitmap_from_doc(CDC* pDC, CPalette** ppPalette, CDibDoc* doc, BOOL opened) {
    CBitmap* pBitmap = nullptr;
    if (opened) {
        pBitmap = DibToBitmap(pDC, doc->m_hDIB, doc->m_palDIB);
        if (pBitmap && ppPalette) *ppPalette = doc->DetachPalette();
    }
    delete doc;
    return pBitmap;
}

}  // namespace

CBitmap* LoadBitmapFile(CDC* pDC, CPalette** ppPalette, LPCSTR lpszPath) {
    if (!pDC || !lpszPath) return nullptr;
    CDibDoc* doc = new (std::nothrow) CDibDoc;
    if (!doc) return nullptr;
    BOOL opened = doc->OpenBmpFile(lpszPath);
    return bitmap_from_doc(pDC, ppPalette, doc, opened);
}

// Tests by opening for reading, so a file that is there but cannot be opened also counts as
// missing.
BOOL ArtFileExists(LPCSTR lpszPath) {
    if (!lpszPath) return FALSE;
    CFile f;
    if (!f.Open(lpszPath, CFile::modeRead)) return FALSE;
    f.Close();
    return TRUE;
}

CBitmap* LoadArtBitmapFile(CDC* pDC, CPalette** ppPalette, LPCSTR lpszPath) {
    return ArtFileExists(lpszPath) ? LoadBitmapFile(pDC, ppPalette, lpszPath) : nullptr;
}

// The caller owns the returned document. One that opens but holds no DIB is deleted and answered
// as null.
CDibDoc* OpenArtDibDoc(LPCSTR lpszPath) {
    if (!ArtFileExists(lpszPath)) return nullptr;
    CDibDoc* doc = new (std::nothrow) CDibDoc;
    if (!doc) return nullptr;
    if (!doc->OpenBmpFile(lpszPath) || !doc->GetHDIB()) {
        delete doc;
        return nullptr;
    }
    return doc;
}

CBitmap* LoadBitmapResource(CDC* pDC, CPalette** ppPalette, LPCSTR lpszName) {
    if (!pDC || !lpszName) return nullptr;
    CDibDoc* doc = new (std::nothrow) CDibDoc;
    if (!doc) return nullptr;
    BOOL opened = doc->OpenResource(lpszName);
    return bitmap_from_doc(pDC, ppPalette, doc, opened);
}

CBitmap* LoadBitmapResourceId(CDC* pDC, CPalette** ppPalette, int nId) {
    char name[16];
    // A "#" and decimal digits is the Windows way to write a numeric resource name: 130 becomes
    // "#130". The longest int with its sign needs 13 bytes, including the closing zero.
    std::snprintf(name, sizeof(name), "#%d", nId);
    return LoadBitmapResource(pDC, ppPalette, name);
}

// ---- copies -------------------------------------------------------------------------------------

CBitmap* CopyBitmapFromDC(CDC* pDC, CPalette* pPalette, int x, int y, int dx, int dy) {
    HDC dc = hdc_of(pDC);
    if (!dc || dx <= 0 || dy <= 0) return nullptr;
    HPALETTE pal = hpalette_of(pPalette);
    BitmapHandle bm(CreateCompatibleBitmap(dc, dx, dy));
    {
        // This block ends before the bitmap is released, so the result is handed over unselected
        // and can be selected elsewhere.
        PaletteScope src(dc, pal);
        MemoryDC mem(dc, pal);
        if (!bm || !mem.select(bm.get())) return nullptr;
        if (!BitBlt(mem.get(), 0, 0, dx, dy, dc, x, y, SRCCOPY)) return nullptr;
    }
    // release() ends the handle's ownership; on the earlier returns the handle still holds the
    // bitmap and frees it.
    return wrap_bitmap(bm.release());
}

CBitmap* CutBitmap(CDC* pDC, CBitmap* pBitmap, CPalette* pPalette, int x, int y, int dx, int dy) {
    HDC dc = hdc_of(pDC);
    HBITMAP source = hbitmap_of(pBitmap);
    if (!dc || !source || dx <= 0 || dy <= 0) return nullptr;
    HPALETTE pal = hpalette_of(pPalette);
    BitmapHandle bm(CreateCompatibleBitmap(dc, dx, dy));
    {
        MemoryDC to(dc, pal), from(dc, pal);
        // A bitmap can be in only one context at a time, so a source that is still selected
        // elsewhere makes this fail and the answer is null.
        if (!bm || !to.select(bm.get()) || !from.select(source)) return nullptr;
        if (!BitBlt(to.get(), 0, 0, dx, dy, from.get(), x, y, SRCCOPY)) return nullptr;
    }
    return wrap_bitmap(bm.release());
}

// ---- painting -------------------------------------------------------------------------------------

BOOL DrawBitmapAt(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, int x, int y, int dx, int dy) {
    return draw_bitmap_at(hdc_of(pDC), hpalette_of(pPalette), hbitmap_of(pBitmap), x, y, dx, dy);
}

BOOL DrawBitmapRect(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, LPCRECT lpSrc, LPCRECT lpDst, DWORD dwRop) {
    if (!lpSrc || !lpDst) return FALSE;
    return draw_bitmap_rect(hdc_of(pDC), hpalette_of(pPalette), hbitmap_of(pBitmap), *lpSrc, *lpDst, dwRop);
}

BOOL PaintMaskedBitmap(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, int x, int y, int dx, int dy) {
    HBITMAP bm = hbitmap_of(pBitmap);
    HPALETTE pal = hpalette_of(pPalette);
    CSize size = GetBitmapSize(pBitmap);
    if (!bm || size.cx <= 0 || size.cy <= 0) return FALSE;
    int w = size.cx, h = size.cy;
    // Both sizes must be given to stretch. Stretching happens before the mask is made, so mask and
    // picture match pixel for pixel. A negative size is refused in paint_masked.
    if (dx != 0 && dy != 0 && (dx != w || dy != h)) {
        w = dx;
        h = dy;
    }
    return paint_masked(hdc_of(pDC), pal, x, y, w, h,
                        [&](HDC image) { return draw_bitmap_at(image, pal, bm, 0, 0, w, h); });
}

BOOL PaintMaskedBitmapPart(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, LPCRECT lpSrc, int x, int y) {
    HBITMAP bm = hbitmap_of(pBitmap);
    if (!bm || !lpSrc) return FALSE;
    HPALETTE pal = hpalette_of(pPalette);
    RECT src = *lpSrc;
    int w = src.right - src.left, h = src.bottom - src.top;
    // The part moves to the origin of the image context and keeps its size; an empty part is
    // refused in paint_masked.
    RECT dst{0, 0, w, h};
    return paint_masked(hdc_of(pDC), pal, x, y, w, h,
                        [&](HDC image) { return draw_bitmap_rect(image, pal, bm, src, dst, SRCCOPY); });
}

BOOL PaintMaskedDibDoc(CDC* pDC, CPalette* pPalette, CDibDoc* pDoc, int x, int y, int dx, int dy) {
    if (!pDC || !pDoc || !pDoc->m_hDIB) return FALSE;
    // Without a palette from the caller, the document's own serves both the conversion and the
    // paint.
    CPalette* pal = pPalette ? pPalette : pDoc->m_palDIB;
    // The bitmap is made anew at each call and freed on return; the document stays the caller's.
    std::unique_ptr<CBitmap> bitmap(DibToBitmap(pDC, pDoc->m_hDIB, pal));
    if (!bitmap) return FALSE;
    return PaintMaskedBitmap(pDC, pal, bitmap.get(), x, y, dx, dy);
}

namespace {

// Deletes the document whether or not it opened, so callers must not use it afterwards.
BOOL paint_masked_doc(CDC* pDC, CPalette* pPalette, CDibDoc* doc, BOOL opened, int x, int y, int dx, int dy) {
    BOOL ok = opened ? PaintMaskedDibDoc(pDC, pPalette, doc, x, y, dx, dy) : FALSE;
    delete doc;
    return ok;
}

}  // namespace

BOOL PaintMaskedBitmapFile(CDC* pDC, CPalette* pPalette, LPCSTR lpszPath, int x, int y, int dx, int dy) {
    if (!pDC || !lpszPath) return FALSE;
    CDibDoc* doc = new (std::nothrow) CDibDoc;
    if (!doc) return FALSE;
    return paint_masked_doc(pDC, pPalette, doc, doc->OpenBmpFile(lpszPath), x, y, dx, dy);
}

BOOL PaintMaskedBitmapResourceId(CDC* pDC, CPalette* pPalette, int nId, int x, int y, int dx, int dy) {
    if (!pDC) return FALSE;
    char name[16];
    std::snprintf(name, sizeof(name), "#%d", nId);
    CDibDoc* doc = new (std::nothrow) CDibDoc;
    if (!doc) return FALSE;
    return paint_masked_doc(pDC, pPalette, doc, doc->OpenResource(name), x, y, dx, dy);
}

// A null or invalid bitmap gives 0 by 0, which PaintMaskedBitmap takes as a reason to refuse.
CSize GetBitmapSize(CBitmap* pBitmap) {
    BITMAP info;
    HBITMAP bm = hbitmap_of(pBitmap);
    if (!bm || !GetObject(bm, sizeof(info), &info)) return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

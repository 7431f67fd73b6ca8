// Small guards for the library's painting code: a palette selected into a
// context for the length of a scope, and a memory context that puts back
// what it held before it is deleted.
#pragma once

#include "classlib.h"

namespace gamelib {

inline HDC hdc_of(CDC* pDC) { return pDC ? pDC->GetSafeHdc() : (HDC) nullptr; }
inline HBITMAP hbitmap_of(CBitmap* pBitmap) {
    return pBitmap ? (HBITMAP)pBitmap->GetSafeHandle() : (HBITMAP) nullptr;
}
inline HPALETTE hpalette_of(CPalette* pPalette) {
    return pPalette ? (HPALETTE)pPalette->GetSafeHandle() : (HPALETTE) nullptr;
}

// A new CBitmap owning `h` (deleted when no object can be made).
inline CBitmap* wrap_bitmap(HBITMAP h) {
    if (!h) return nullptr;
    CBitmap* b = new (std::nothrow) CBitmap;
    if (!b) {
        DeleteObject(h);
        return nullptr;
    }
    b->Attach(h);
    return b;
}

// Selects and realises a palette (as a foreground palette) until the end of
// the scope; a null palette or context does nothing.
class PaletteScope {
public:
    PaletteScope(HDC dc, HPALETTE pal) : dc_(dc) {
        if (dc_ && pal) {
            old_ = SelectPalette(dc_, pal, FALSE);
            RealizePalette(dc_);
        }
    }
    ~PaletteScope() {
        if (old_) SelectPalette(dc_, old_, FALSE);
    }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    HDC dc_;
    HPALETTE old_ = nullptr;
};

// A memory context compatible with `ref`, with the palette selected and
// realised; selects bitmaps in and puts the first one back at the end.
class MemoryDC {
public:
    MemoryDC(HDC ref, HPALETTE pal) : dc_(CreateCompatibleDC(ref)) {
        if (dc_ && pal) {
            old_pal_ = SelectPalette(dc_, pal, FALSE);
            RealizePalette(dc_);
        }
    }
    ~MemoryDC() { release(); }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    bool select(HBITMAP bm) {
        if (!dc_ || !bm) return false;
        HBITMAP old = SelectObject(dc_, bm);
        if (!old) return false;
        if (!old_bm_) old_bm_ = old;
        return true;
    }
    // Puts back what the context held and deletes it.
    void release() {
        if (!dc_) return;
        if (old_bm_) SelectObject(dc_, old_bm_);
        if (old_pal_) SelectPalette(dc_, old_pal_, FALSE);
        DeleteDC(dc_);
        dc_ = nullptr;
        old_bm_ = nullptr;
        old_pal_ = nullptr;
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
    HBITMAP old_bm_ = nullptr;
    HPALETTE old_pal_ = nullptr;
};

// A GDI bitmap deleted at the end of the scope unless released.
class BitmapHandle {
public:
    explicit BitmapHandle(HBITMAP h = nullptr) : h_(h) {}
    ~BitmapHandle() {
        if (h_) DeleteObject(h_);
    }
    BitmapHandle(const BitmapHandle&) = delete;
    BitmapHandle& operator=(const BitmapHandle&) = delete;
    HBITMAP get() const { return h_; }
    HBITMAP release() {
        HBITMAP h = h_;
        h_ = nullptr;
        return h;
    }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HBITMAP h_;
};

// Raw forms of the bitmap painters, shared by the sprites and the text.
BOOL draw_bitmap_at(HDC dc, HPALETTE pal, HBITMAP bm, int x, int y, int dx, int dy);
BOOL draw_bitmap_rect(HDC dc, HPALETTE pal, HBITMAP bm, const RECT& src, const RECT& dst, DWORD rop);
BOOL paint_dib(HDC dc, const RECT& dst, HGLOBAL dib, const RECT& src, HPALETTE pal);
// A monochrome bitmap of that size.
inline HBITMAP create_mono_bitmap(int w, int h) { return CreateBitmap(w, h, 1, 1, nullptr); }

}  // namespace gamelib

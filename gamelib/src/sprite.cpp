/*
 * Draws bitmaps, masked and animated if wanted, and puts back what they covered. PaintSprite picks
 * the route: restore and redraw when the old and new places are apart, one composed copy when they
 * overlap, and RepaintRegion when other linked sprites are involved. The pixels below come from
 * each sprite's own saved copy or, once SetBackdrop has been given a bitmap, from that one bitmap.
 * The chain, the backdrop and the last touched sprite are shared by the whole class. Memory
 * contexts are made on demand, and m_bKeepContexts decides whether they stay open between calls.
 */
#include "gamelib/sprite.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "gamelib/bitmaps.h"
#include "gamelib/dibdoc.h"
#include "gdihelp.h"

using namespace gamelib;

IMPLEMENT_DYNCREATE(CSprite, CObject)

CSprite* CSprite::m_pSpriteChain = nullptr;
// Source of the ids by which the touch tests keep a sprite from meeting itself.
int CSprite::m_nIdCounter = 0;
// Owned by the class: SetBackdrop and ClearBackdrop delete it. The palette beside it is only
// referred to and stays the caller's.
CBitmap* CSprite::m_pBackdrop = nullptr;
CPalette* CSprite::m_pBackdropPalette = nullptr;
CDC* CSprite::m_pBackdropDC = nullptr;
HBITMAP CSprite::m_hBackdropOld = nullptr;
HPALETTE CSprite::m_hBackdropPalOld = nullptr;
// TRUE exactly while there is a backdrop bitmap. It switches all sprites at once from their own
// saved pixels to the backdrop.
BOOL CSprite::m_bBackdrop = FALSE;
// The result of the latest PaintSprite call of any sprite; the next call resets it.
BOOL CSprite::m_bTouchedSprite = FALSE;
CSprite* CSprite::m_pTouchedSprite = nullptr;

namespace {

// A memory context as a class-library object.
CDC* new_memory_dc(HDC ref) {
    // The context returned here must end in delete_memory_dc, with its original bitmap and palette
    // selected again first.
    HDC h = CreateCompatibleDC(ref);
    if (!h) return nullptr;
    CDC* dc = new (std::nothrow) CDC;
    if (!dc) {
        DeleteDC(h);
        return nullptr;
    }
    dc->Attach(h);
    return dc;
}

void delete_memory_dc(CDC* dc) {
    if (!dc) return;
    // The handle is detached first, so that it is deleted exactly once, here and not by the CDC
    // destructor as well.
    HDC h = dc->Detach();
    if (h) DeleteDC(h);
    delete dc;
}

HDC hdc(CDC* dc) { return dc ? dc->GetSafeHdc() : (HDC) nullptr; }

// Rectangles that only share an edge do not meet: 0 to 10 and 10 to 20 have no pixel in common. An
// empty rectangle meets nothing.
bool meets(const CRect& a, const CRect& b) {
    RECT out;
    return IntersectRect(&out, &a, &b) != 0;
}

// An empty rectangle adds nothing to the union, so a sprite without a size does not stretch the
// area towards the origin.
CRect united(const CRect& a, const CRect& b) {
    RECT out;
    UnionRect(&out, &a, &b);
    return CRect(out);
}

}  // namespace

// ---- construction -------------------------------------------------------------------------

CSprite::CSprite() : m_rect(0, 0, 0, 0), m_rectCel(0, 0, 0, 0) {
    m_nId = ++m_nIdCounter;
}

CSprite::~CSprite() {
    // Image, mask and background go before the palette, because their contexts may still have it
    // selected.
    ClearImage();
    ClearMask();
    ClearBackground();
    // A background saved before a backdrop was set is still ours.
    ReleaseBackgroundDC();
    delete m_pBackground;
    m_pBackground = nullptr;
    ClearPalette();
    if (m_bLinked) UnlinkSprite();
}

// ---- contexts -------------------------------------------------------------------------------

BOOL CSprite::CreateImageDC(CDC* pDC) {
    if (m_pImageDC) return TRUE;
    m_pImageDC = new_memory_dc(hdc_of(pDC));
    return m_pImageDC != nullptr;
}

// Opens the image context once and returns it as it is on later calls. GDI lets a bitmap be
// selected into one context at a time, so this fails while another context holds the image;
// DuplicateSprite is arranged around that.
BOOL CSprite::SetupImageDC(CDC* pDC) {
    if (!m_pImage) return FALSE;
    if (m_pImageDC) return TRUE;
    if (!CreateImageDC(pDC)) return FALSE;
    HDC dc = hdc(m_pImageDC);
    HPALETTE pal = hpalette_of(m_pPalette);
    if (pal) {
        // The previous palette and bitmap are remembered because ReleaseImageDC must select them
        // again before the context is deleted.
        m_hImagePalOld = SelectPalette(dc, pal, FALSE);
        RealizePalette(dc);
    }
    m_hImageOld = SelectObject(dc, hbitmap_of(m_pImage));
    if (!m_hImageOld) {
        ReleaseImageDC();
        return FALSE;
    }
    return TRUE;
}

void CSprite::ReleaseImageDC() {
    if (!m_pImageDC) return;
    // Borrowed contexts belong to the sprite this one was duplicated from, so they are only
    // forgotten here, never restored or deleted.
    if (!m_bBorrowsContexts) {
        HDC dc = hdc(m_pImageDC);
        if (m_hImageOld) SelectObject(dc, m_hImageOld);
        if (m_hImagePalOld) SelectPalette(dc, m_hImagePalOld, FALSE);
        delete_memory_dc(m_pImageDC);
    }
    m_pImageDC = nullptr;
    m_hImageOld = nullptr;
    m_hImagePalOld = nullptr;
}

BOOL CSprite::SetupMaskDC(CDC* pDC) {
    // The mask is built on first use. For a sprite that is not masked CreateMask refuses, so this
    // returns FALSE.
    if (!m_pMask && !CreateMask(pDC)) return FALSE;
    if (m_pMaskDC) return TRUE;
    m_pMaskDC = new_memory_dc(hdc_of(pDC));
    if (!m_pMaskDC) return FALSE;
    m_hMaskOld = SelectObject(hdc(m_pMaskDC), hbitmap_of(m_pMask));
    if (!m_hMaskOld) {
        ReleaseMaskDC();
        return FALSE;
    }
    return TRUE;
}

void CSprite::ReleaseMaskDC() {
    if (!m_pMaskDC) return;
    if (!m_bBorrowsContexts) {
        if (m_hMaskOld) SelectObject(hdc(m_pMaskDC), m_hMaskOld);
        delete_memory_dc(m_pMaskDC);
    }
    m_pMaskDC = nullptr;
    m_hMaskOld = nullptr;
}

BOOL CSprite::SetupBackgroundDC(CDC* pDC) {
    // While a backdrop is set the saved pixels are not used, so no context is opened for them,
    // even if a bitmap is left from before.
    if (m_bBackdrop || !m_pBackground) return FALSE;
    if (m_pBackgroundDC) return TRUE;
    m_pBackgroundDC = new_memory_dc(hdc_of(pDC));
    if (!m_pBackgroundDC) return FALSE;
    HDC dc = hdc(m_pBackgroundDC);
    HPALETTE pal = hpalette_of(m_pPalette);
    if (pal) {
        m_hBackgroundPalOld = SelectPalette(dc, pal, FALSE);
        RealizePalette(dc);
    }
    m_hBackgroundOld = SelectObject(dc, hbitmap_of(m_pBackground));
    if (!m_hBackgroundOld) {
        ReleaseBackgroundDC();
        return FALSE;
    }
    return TRUE;
}

void CSprite::ReleaseBackgroundDC() {
    if (!m_pBackgroundDC) return;
    HDC dc = hdc(m_pBackgroundDC);
    if (m_hBackgroundOld) SelectObject(dc, m_hBackgroundOld);
    if (m_hBackgroundPalOld) SelectPalette(dc, m_hBackgroundPalOld, FALSE);
    delete_memory_dc(m_pBackgroundDC);
    m_pBackgroundDC = nullptr;
    m_hBackgroundOld = nullptr;
    m_hBackgroundPalOld = nullptr;
}

// Derives the one-bit mask from the white pixels of the image. A white pixel ends as 1 in the mask
// and black in the image; a red one ends as 0 and stays red. Because the image itself changes,
// this may run only once per picture: a second run would find no white and take everything for
// opaque.
BOOL CSprite::CreateMask(CDC* pDC) {
    if (m_pMask) return TRUE;
    if (!m_bMasked || !m_pImage || !pDC) return FALSE;
    CSize size = GetBitmapSize(m_pImage);
    if (size.cx <= 0 || size.cy <= 0) return FALSE;
    // An image context that was open before the call stays open; one opened only for this work is
    // released again below.
    bool hadImageDC = m_pImageDC != nullptr;
    if (!SetupImageDC(pDC)) return FALSE;
    BitmapHandle mask(create_mono_bitmap(size.cx, size.cy));
    bool ok = false;
    {
        // The inner block ends this context before the mask is handed on, since SetupMaskDC must
        // later select the same bitmap into another one.
        MemoryDC maskDC(hdc_of(pDC), nullptr);
        HDC image = hdc(m_pImageDC);
        ok = mask && maskDC.select(mask.get()) &&
             // White (the image context's background colour) gives 0, the rest 1.
             BitBlt(maskDC.get(), 0, 0, size.cx, size.cy, image, 0, 0, NOTSRCCOPY) &&
             // The image's transparent pixels become black for good.
             BitBlt(image, 0, 0, size.cx, size.cy, maskDC.get(), 0, 0, SRCAND) &&
             // From now on 1 (white) marks transparent pixels.
             BitBlt(maskDC.get(), 0, 0, size.cx, size.cy, nullptr, 0, 0, DSTINVERT);
    }
    if (!hadImageDC) ReleaseImageDC();
    if (!ok) return FALSE;
    m_pMask = wrap_bitmap(mask.release());
    return m_pMask != nullptr;
}

// Makes room for one cel, not for the whole strip. The contents are undefined until SaveBackground
// or a repaint fills them.
BOOL CSprite::CreateBackground(CDC* pDC) {
    if (m_pBackground) return TRUE;
    HDC dc = hdc_of(pDC);
    if (!dc || m_nCelWidth <= 0 || m_nCelHeight <= 0) return FALSE;
    m_pBackground = wrap_bitmap(CreateCompatibleBitmap(dc, m_nCelWidth, m_nCelHeight));
    return m_pBackground != nullptr;
}

// The context is released first, as GDI does not delete a bitmap that is still selected. A
// duplicate does not own its image and only drops the pointer.
void CSprite::ClearImage() {
    ReleaseImageDC();
    if (!m_bDuplicate) delete m_pImage;
    m_pImage = nullptr;
    m_bLoaded = FALSE;
}

void CSprite::ClearMask() {
    ReleaseMaskDC();
    if (!m_bDuplicate) delete m_pMask;
    m_pMask = nullptr;
}

// Deletes the palette only when it is the sprite's own. Contexts that have it selected should be
// released before this call.
void CSprite::ClearPalette() {
    if (!m_bSharedPalette) delete m_pPalette;
    m_pPalette = nullptr;
    m_bSharedPalette = FALSE;
}

// ---- loading -----------------------------------------------------------------------------------

BOOL CSprite::LoadFromDoc(CDC* pDC, BOOL (*open)(void* doc, LPCSTR name), LPCSTR lpszName) {
    // Both calls must run while m_bDuplicate and m_bBorrowsContexts still describe the old
    // picture. With the flags reset first, a bitmap and contexts owned by another sprite would be
    // deleted.
    ClearImage();
    ClearMask();
    // Whatever was borrowed is let go: the new picture is this sprite's own.
    m_bDuplicate = FALSE;
    m_bBorrowsContexts = FALSE;
    if (!pDC || !lpszName) return FALSE;
    std::unique_ptr<CDibDoc> doc(new (std::nothrow) CDibDoc);
    if (!doc || !open(doc.get(), lpszName)) return FALSE;
    bool tookPalette = false;
    // A palette the sprite already has is kept, and the new picture is converted with it.
    // Otherwise the document's palette is taken over, and tookPalette lets a later failure undo
    // that.
    if (!m_pPalette) {
        m_pPalette = doc->DetachPalette();
        m_bSharedPalette = FALSE;
        tookPalette = m_pPalette != nullptr;
    }
    HBITMAP image = nullptr;
    {
        HDC dc = hdc_of(pDC);
        PaletteScope scope(dc, hpalette_of(m_pPalette));
        void* lpDib = GlobalLock(doc->m_hDIB);
        if (lpDib) {
            image = DibToBitmapHandle(dc, lpDib);
            GlobalUnlock(doc->m_hDIB);
        }
    }
    if (image) m_pImage = wrap_bitmap(image);
    // Opening the context here proves that the bitmap can be selected before the sprite counts as
    // loaded.
    if (!m_pImage || !SetupImageDC(pDC)) {
        ClearImage();
        if (tookPalette) ClearPalette();
        return FALSE;
    }
    if (!m_bKeepContexts) ReleaseImageDC();
    CSize size = GetBitmapSize(m_pImage);
    m_nCelWidth = size.cx;
    m_nCelHeight = size.cy;
    m_rect = CRect(m_nX, m_nY, m_nX + m_nCelWidth, m_nY + m_nCelHeight);
    m_rectCel = CRect(0, 0, m_nCelWidth, m_nCelHeight);
    // No cel has been shown yet, so the first animated paint moves from -1 to cel 0. A count of 0
    // means that the whole picture is drawn and SetCel does nothing.
    m_nCurrentCel = -1;
    m_nCelCount = 0;
    m_bLoaded = TRUE;
    return TRUE;
}

namespace {
// LoadFromDoc hands over its CDibDoc as a plain pointer, so a function given to it must cast back
// to exactly that type.
BOOL open_file(void* doc, LPCSTR name) { return static_cast<CDibDoc*>(doc)->OpenBmpFile(name); }
BOOL open_resource(void* doc, LPCSTR name) { return static_cast<CDibDoc*>(doc)->OpenResource(name); }
}  // namespace

BOOL CSprite::LoadSprite(CDC* pDC, LPCSTR lpszPath) {
    return LoadFromDoc(pDC, open_file, lpszPath);
}

BOOL CSprite::LoadResourceSprite(CDC* pDC, LPCSTR lpszName) {
    return LoadFromDoc(pDC, open_resource, lpszName);
}

BOOL CSprite::LoadResourceSprite(CDC* pDC, int nId) {
    char name[16];
    // Windows reads a resource name of this form as a number, so 128 becomes "#128" and the
    // overload by name can do the work.
    std::snprintf(name, sizeof(name), "#%d", nId);
    return LoadResourceSprite(pDC, name);
}

// Takes over the bitmap, which ClearImage will delete later, while the palette stays the caller's.
// The bitmap must not be the sprite's current image, because that one is deleted first. A null
// palette keeps the present one.
BOOL CSprite::LoadSprite(CBitmap* pBitmap, CPalette* pPalette) {
    ClearImage();
    ClearMask();
    m_bDuplicate = FALSE;
    m_bBorrowsContexts = FALSE;
    if (!pBitmap) return FALSE;
    m_pImage = pBitmap;
    if (pPalette) SharePalette(pPalette);
    CSize size = GetBitmapSize(m_pImage);
    m_nCelWidth = size.cx;
    m_nCelHeight = size.cy;
    m_rect = CRect(m_nX, m_nY, m_nX + m_nCelWidth, m_nY + m_nCelHeight);
    m_rectCel = CRect(0, 0, m_nCelWidth, m_nCelHeight);
    m_nCurrentCel = -1;
    m_nCelCount = 0;
    m_bLoaded = TRUE;
    return TRUE;
}

BOOL CSprite::LoadCels(CDC* pDC, LPCSTR lpszPath, int nCels) {
    // Read before loading, which sets the count to 0. Animation is switched on only for a sprite
    // that had no cels, so a reload keeps the setting the sprite had.
    BOOL hadCels = m_nCelCount > 0;
    if (!LoadSprite(pDC, lpszPath) || !SetupCels(nCels)) return FALSE;
    if (!hadCels) m_bAnimated = TRUE;
    return TRUE;
}

BOOL CSprite::LoadResourceCels(CDC* pDC, LPCSTR lpszName, int nCels) {
    BOOL hadCels = m_nCelCount > 0;
    if (!LoadResourceSprite(pDC, lpszName) || !SetupCels(nCels)) return FALSE;
    if (!hadCels) m_bAnimated = TRUE;
    return TRUE;
}

BOOL CSprite::LoadResourceCels(CDC* pDC, int nId, int nCels) {
    char name[16];
    std::snprintf(name, sizeof(name), "#%d", nId);
    return LoadResourceCels(pDC, name, nCels);
}

// Cels lie side by side in one row. An image 320 wide with 8 cels gives cels of 40; one 100 wide
// with 3 cels leaves a remainder of 1 and returns FALSE.
BOOL CSprite::SetupCels(int nCels) {
    if (nCels <= 0 || !m_pImage) return FALSE;
    int width = GetBitmapSize(m_pImage).cx;
    m_nCurrentCel = -1;
    m_nCelCount = nCels;
    m_nCelWidth = width / nCels;
    if (width % nCels != 0) return FALSE;
    m_rect = CRect(m_nX, m_nY, m_nX + m_nCelWidth, m_nY + m_nCelHeight);
    m_rectCel = CRect(0, 0, m_nCelWidth, m_nCelHeight);
    return TRUE;
}

void CSprite::SetCel(int nCel) {
    if (m_nCelCount <= 0) return;
    // Running past the end starts again: with 4 cels, 4 becomes 0. A negative number is not
    // wrapped, so callers must not pass one. Cel 3 of width 40 covers columns 120 to 160.
    if (nCel >= m_nCelCount) nCel %= m_nCelCount;
    m_nCurrentCel = nCel;
    m_rectCel = CRect(m_nCelWidth * nCel, 0, m_nCelWidth * (nCel + 1), m_nCelHeight);
}

void CSprite::SharePalette(CPalette* pPalette) {
    // Contexts borrowed from the source keep its selections.
    HDC image = m_bBorrowsContexts ? nullptr : hdc(m_pImageDC);
    HDC back = hdc(m_pBackgroundDC);
    // The old bitmap and palette leave the open contexts before the palette is deleted below.
    // Afterwards the new palette and the same bitmaps are selected, and the handles to put back
    // are recorded anew.
    if (image) {
        if (m_hImageOld) SelectObject(image, m_hImageOld);
        if (m_hImagePalOld) SelectPalette(image, m_hImagePalOld, FALSE);
    }
    if (back) {
        if (m_hBackgroundOld) SelectObject(back, m_hBackgroundOld);
        if (m_hBackgroundPalOld) SelectPalette(back, m_hBackgroundPalOld, FALSE);
    }
    // Passing the sprite's own palette does not delete it but marks it as shared, so from then on
    // the caller has to delete it.
    if (!m_bSharedPalette && m_pPalette != pPalette) delete m_pPalette;
    m_pPalette = pPalette;
    m_bSharedPalette = pPalette != nullptr;
    HPALETTE pal = hpalette_of(m_pPalette);
    if (image) {
        m_hImagePalOld = pal ? SelectPalette(image, pal, FALSE) : nullptr;
        if (pal) RealizePalette(image);
        m_hImageOld = SelectObject(image, hbitmap_of(m_pImage));
    }
    if (back) {
        m_hBackgroundPalOld = pal ? SelectPalette(back, pal, FALSE) : nullptr;
        if (pal) RealizePalette(back);
        m_hBackgroundOld = SelectObject(back, hbitmap_of(m_pBackground));
    }
}

void CSprite::SetPosition(int x, int y) {
    // This flag means that the sprite is on the screen. Restoring, erasing and RepaintRegion go by
    // it.
    m_bPositioned = TRUE;
    m_nX = x;
    m_nY = y;
    m_rect = CRect(x, y, x + m_nCelWidth, y + m_nCelHeight);
}

// ---- the chain -------------------------------------------------------------------------------------

void CSprite::LinkSprite() {
    if (m_bLinked) return;
    m_pPrev = nullptr;
    // New sprites go to the head of the chain, so Touching and Touched find the one linked last
    // first when started from the head.
    m_pNext = m_pSpriteChain;
    if (m_pSpriteChain) m_pSpriteChain->m_pPrev = this;
    m_pSpriteChain = this;
    m_bLinked = TRUE;
}

void CSprite::UnlinkSprite() {
    if (!m_bLinked) return;
    if (m_pPrev) m_pPrev->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    if (m_pSpriteChain == this) m_pSpriteChain = m_pNext;
    m_pPrev = m_pNext = nullptr;
    m_bLinked = FALSE;
}

void CSprite::FlushSpriteChain() {
    while (m_pSpriteChain) {
        CSprite* sprite = m_pSpriteChain;
        // Unlinking moves the head on, which is what ends the loop. Every sprite in the chain must
        // have been made with new, and pointers to it held elsewhere are dead afterwards.
        sprite->UnlinkSprite();
        delete sprite;
    }
}

CSprite* CSprite::DuplicateSprite(CDC* pDC) {
    CSprite* target = new (std::nothrow) CSprite;
    if (!target) return nullptr;
    if (!DuplicateSprite(pDC, target)) {
        delete target;
        return nullptr;
    }
    return target;
}

// Makes the target share this sprite's image, mask and palette without owning them, so this sprite
// has to outlive its duplicates and keep its picture while they use it.
BOOL CSprite::DuplicateSprite(CDC* pDC, CSprite* pTarget) {
    if (!pDC || !pTarget || pTarget == this || !m_pImage) return FALSE;
    PaletteScope scope(hdc_of(pDC), hpalette_of(m_pPalette));
    // The mask is made before anything is shared. CreateMask changes the image, so source and
    // duplicate must use the one result.
    if (m_bMasked && !CreateMask(pDC)) return FALSE;
    pTarget->ClearImage();
    pTarget->ClearMask();
    pTarget->ClearPalette();
    // One bitmap cannot sit in two contexts. With kept contexts the duplicate therefore uses the
    // source's; otherwise the source lets go of its own, and each sprite opens and closes them in
    // turn.
    if (m_bKeepContexts) {
        if (!SetupImageDC(pDC) || (m_bMasked && !SetupMaskDC(pDC))) return FALSE;
        pTarget->m_pImageDC = m_pImageDC;
        pTarget->m_hImageOld = m_hImageOld;
        pTarget->m_hImagePalOld = m_hImagePalOld;
        pTarget->m_pMaskDC = m_pMaskDC;
        pTarget->m_hMaskOld = m_hMaskOld;
        pTarget->m_bBorrowsContexts = TRUE;
    } else {
        ReleaseImageDC();
        ReleaseMaskDC();
        pTarget->m_bBorrowsContexts = FALSE;
    }
    pTarget->m_pImage = m_pImage;
    pTarget->m_pMask = m_bMasked ? m_pMask : nullptr;
    pTarget->m_pPalette = m_pPalette;
    pTarget->m_bSharedPalette = TRUE;
    // Place, cel and settings are copied, but not the link, the on-screen flag or the saved
    // background: the duplicate has to be linked and painted on its own.
    pTarget->m_nX = m_nX;
    pTarget->m_nY = m_nY;
    pTarget->m_rect = m_rect;
    pTarget->m_rectCel = m_rectCel;
    pTarget->m_nCelWidth = m_nCelWidth;
    pTarget->m_nCelHeight = m_nCelHeight;
    pTarget->m_nCelCount = m_nCelCount;
    pTarget->m_nCurrentCel = m_nCurrentCel;
    pTarget->m_lUser1 = m_lUser1;
    pTarget->m_lUser2 = m_lUser2;
    pTarget->m_bUserFlag = m_bUserFlag;
    pTarget->m_lData = m_lData;
    pTarget->m_bLoaded = m_bLoaded;
    pTarget->m_bMasked = m_bMasked;
    pTarget->m_bTestable = m_bTestable;
    pTarget->m_bRetainBackground = m_bRetainBackground;
    pTarget->m_bKeepContexts = m_bKeepContexts;
    pTarget->m_bAnimated = m_bAnimated;
    pTarget->m_nTypeCode = m_nTypeCode;
    pTarget->m_nBaseDepth = m_nBaseDepth;
    pTarget->m_nDepth = m_nDepth;
    pTarget->m_bDuplicate = TRUE;
    return TRUE;
}

// ---- tests ---------------------------------------------------------------------------------------------

BOOL CSprite::TestInterception(CDC* pDC, CSprite* pOther, POINT* pPoint) {
    // Compares rectangles first, which is cheap, and goes on to pixels only when both sprites are
    // masked. If just one is, overlapping rectangles already count as a hit and pPoint is left
    // unchanged.
    if (!pOther || !m_bTestable || !pOther->m_bTestable || pOther->m_nId == m_nId) return FALSE;
    if (!meets(m_rect, pOther->m_rect)) return FALSE;
    if (m_bMasked && pOther->m_bMasked) return MaskOverlap(pDC, pOther, pPoint);
    return TRUE;
}

// Returns the first hit in chain order, not the one nearest the front. To look for more, call
// again with the m_pNext of the sprite found.
CSprite* CSprite::Touching(CRect rect, CSprite* pFirst) {
    if (!m_bTestable) return nullptr;
    for (CSprite* sprite = pFirst; sprite; sprite = sprite->m_pNext)
        if (sprite->m_bTestable && sprite->m_nId != m_nId && meets(sprite->m_rect, rect)) return sprite;
    return nullptr;
}

// Tests rectangles only, so a point on a transparent part counts too. The right and bottom edges
// lie outside.
CSprite* CSprite::Touched(CPoint point, CSprite* pFirst) {
    for (CSprite* sprite = pFirst; sprite; sprite = sprite->m_pNext)
        if (sprite->m_bTestable && PtInRect(&sprite->m_rect, point)) return sprite;
    return nullptr;
}

BOOL CSprite::MaskOverlap(CDC* pDC, CSprite* pOther, POINT* pPoint) {
    if (!pDC || !pOther || !m_bLoaded || !pOther->m_bLoaded) return FALSE;
    // Both masks are laid into an area that spans the two sprites. With 20 by 20 sprites at
    // (10,10) and (25,15) it is 35 by 25, the first one lying at (0,0) and the second at (15,5).
    CRect u = united(m_rect, pOther->m_rect);
    int w = u.Width(), h = u.Height();
    if (w <= 0 || h <= 0) return FALSE;
    if (!SetupMaskDC(pDC) || !pOther->SetupMaskDC(pDC)) return FALSE;
    HDC ref = hdc_of(pDC);
    BitmapHandle first(create_mono_bitmap(w, h)), second(create_mono_bitmap(w, h));
    bool ok;
    {
        MemoryDC a(ref, nullptr), b(ref, nullptr);
        // Each bitmap ends with 1 where its sprite is opaque, and the final AND leaves 1 only
        // where both are. The black fill matters because a new bitmap has undefined contents.
        ok = first && second && a.select(first.get()) && b.select(second.get()) &&
             PatBlt(a.get(), 0, 0, w, h, BLACKNESS) && PatBlt(b.get(), 0, 0, w, h, BLACKNESS) &&
             // Opaque pixels (0 in the mask) become 1.
             BitBlt(a.get(), m_nX - u.left, m_nY - u.top, m_nCelWidth, m_nCelHeight, hdc(m_pMaskDC),
                    m_rectCel.left, 0, NOTSRCCOPY) &&
             BitBlt(b.get(), pOther->m_nX - u.left, pOther->m_nY - u.top, pOther->m_nCelWidth,
                    pOther->m_nCelHeight, hdc(pOther->m_pMaskDC), pOther->m_rectCel.left, 0, NOTSRCCOPY) &&
             BitBlt(a.get(), 0, 0, w, h, b.get(), 0, 0, SRCAND);
    }
    if (!m_bKeepContexts) ReleaseMaskDC();
    if (!pOther->m_bKeepContexts) pOther->ReleaseMaskDC();
    if (!ok) return FALSE;

    BITMAP info;
    if (!GetObject(first.get(), sizeof(info), &info) || info.bmWidthBytes <= 0) return FALSE;
    int stride = info.bmWidthBytes;
    std::vector<BYTE> bits((size_t)stride * h);
    if (GetBitmapBits(first.get(), (LONG)bits.size(), bits.data()) <= 0) return FALSE;
    // A row of 35 pixels is 4 full bytes and 3 bits more, so the mask for the fifth byte is 0xE0
    // and hides the padding. With no bits left over that byte is not read at all.
    int full = w / 8, rest = w % 8;
    BYTE last_mask = (BYTE)(0xFF << (8 - rest));
    bool found = false;
    for (int row = 0; row < h; ++row) {
        const BYTE* p = bits.data() + (size_t)row * stride;
        int used = full + (rest ? 1 : 0);
        for (int i = 0; i < used; ++i) {
            BYTE v = (i == full) ? (BYTE)(p[i] & last_mask) : p[i];
            if (!v) continue;
            found = true;
            if (pPoint) {
                // The point is relative to this sprite, and x is exact only to the byte: a first
                // common pixel in column 15 of the area is reported from column 8. Values left of
                // or above the sprite become 0.
                int px = i * 8 + u.left - m_nX, py = u.top + row - m_nY;
                pPoint->x = px < 0 ? 0 : px;
                pPoint->y = py < 0 ? 0 : py;
            }
            // Leaves the current row only. Later rows overwrite the point, so it comes from the
            // lowest row with an overlap.
            break;
        }
    }
    return found ? TRUE : FALSE;
}

// ---- painting --------------------------------------------------------------------------------------------

BOOL CSprite::DrawCel(CDC* pDC, HDC dc, int x, int y) {
    if (!SetupImageDC(pDC)) return FALSE;
    bool ok;
    if (m_bMasked) {
        // The mask blackens the opaque pixels and keeps the rest; then the image, black where
        // transparent, is added with OR. GDI shows mask bits 0 and 1 in the target's text and
        // background colours, so these must be black and white.
        ok = SetupMaskDC(pDC) &&
             BitBlt(dc, x, y, m_nCelWidth, m_nCelHeight, hdc(m_pMaskDC), m_rectCel.left, 0, SRCAND) &&
             BitBlt(dc, x, y, m_nCelWidth, m_nCelHeight, hdc(m_pImageDC), m_rectCel.left, 0, SRCPAINT);
    } else {
        ok = BitBlt(dc, x, y, m_nCelWidth, m_nCelHeight, hdc(m_pImageDC), m_rectCel.left, 0, SRCCOPY);
    }
    if (!m_bKeepContexts) {
        ReleaseImageDC();
        ReleaseMaskDC();
    }
    return ok ? TRUE : FALSE;
}

BOOL CSprite::PaintSprite(CDC* pDC, int x, int y) {
    m_bTouchedSprite = FALSE;
    m_pTouchedSprite = nullptr;
    // Taken before SetPosition below turns the flag on.
    bool wasOnScreen = m_bPositioned;
    // A background saved at a place the sprite has left since belongs to no
    // place on the screen any more: never put it back.
    if (!wasOnScreen && !m_bBackdrop && m_pBackground) {
        ReleaseBackgroundDC();
        delete m_pBackground;
        m_pBackground = nullptr;
    }
    // A first paint has no old place, so the new one stands in for it and the rectangles below
    // never refer to a place where nothing was drawn.
    if (!m_bPositioned) SetPosition(x, y);
    if (!m_pImage) {
        SetPosition(x, y);
        return TRUE;
    }
    if (!pDC) return FALSE;
    // Moves on before drawing, so one call shows one cel. From here on m_rectCel describes the new
    // cel and no longer the one on the screen.
    if (m_bAnimated && m_nCelCount > 0) SetCel(m_nCurrentCel + 1);

    CRect rectNew(x, y, x + m_nCelWidth, y + m_nCelHeight);
    CSprite* touched = Touching(rectNew, m_pSpriteChain);
    if (touched) {
        m_bTouchedSprite = TRUE;
        m_pTouchedSprite = touched;
    }

    // RepaintRegion finds the others through the chain, so only a linked sprite goes this way.
    // m_bGrouped covers a sprite that shared an area at its last paint, even if it touches nothing
    // at the new place.
    if (m_bLinked && (m_bGrouped || touched)) {
        BOOL ok = PaintOptimized(pDC, rectNew);
        // Moved only after the repaint, which still needs the old place in m_rect.
        SetPosition(x, y);
        return ok;
    }

    BOOL ok;
    bool haveBackground = m_bBackdrop || m_pBackground;
    // When the places overlap, restoring and drawing in two steps would show a gap between them,
    // so both are done in memory and copied once.
    if (haveBackground && meets(m_rect, rectNew)) {
        ok = PaintOverlapping(pDC, rectNew);
        SetPosition(x, y);
    } else {
        // The order is fixed: put the old pixels back, move, save what lies below, draw. Saving
        // before the restore could store the sprite's own old picture as background.
        if (haveBackground && !RestoreBackground(pDC)) return FALSE;
        SetPosition(x, y);
        if (!m_bBackdrop && m_bRetainBackground && !SaveBackground(pDC)) return FALSE;
        ok = PaintAtPosition(pDC);
    }
    m_bGrouped = FALSE;
    m_nDepth = m_nBaseDepth;
    return ok;
}

BOOL CSprite::PaintAtPosition(CDC* pDC) {
    if (!m_pImage) return TRUE;
    if (!pDC) return FALSE;
    // Has to come before the drawing, or the sprite would be saved as part of its own background.
    if (!m_bBackdrop && m_bRetainBackground && !m_pBackgroundDC && !SaveBackground(pDC)) return FALSE;
    HDC dc = hdc_of(pDC);
    PaletteScope scope(dc, hpalette_of(m_pPalette));
    if (m_bMasked) return PaintMasked(pDC);
    return DrawCel(pDC, dc, m_nX, m_nY);
}

BOOL CSprite::PaintMasked(CDC* pDC) {
    HDC dc = hdc_of(pDC);
    HPALETTE pal = hpalette_of(m_pPalette);
    int w = m_nCelWidth, h = m_nCelHeight;
    if (!SetupImageDC(pDC) || !SetupMaskDC(pDC)) return FALSE;
    bool ok;
    {
        // The cel is put together in a work bitmap, so the screen gets one finished copy and never
        // shows the blackened stage between the two mask steps.
        BitmapHandle work(CreateCompatibleBitmap(dc, w, h));
        MemoryDC workDC(dc, pal);
        ok = work && workDC.select(work.get());
        if (ok) {
            // Backdrop and screen use the same coordinates, so the sprite's position also
            // addresses the clean pixels below it.
            CDC* backdrop = m_bBackdrop ? GetBackdropDC(pDC) : nullptr;
            if (m_bBackdrop)
                ok = backdrop && BitBlt(workDC.get(), 0, 0, w, h, hdc(backdrop), m_nX, m_nY, SRCCOPY);
            else
                ok = BitBlt(workDC.get(), 0, 0, w, h, dc, m_nX, m_nY, SRCCOPY);
            ok = ok && BitBlt(workDC.get(), 0, 0, w, h, hdc(m_pMaskDC), m_rectCel.left, 0, SRCAND) &&
                 BitBlt(workDC.get(), 0, 0, w, h, hdc(m_pImageDC), m_rectCel.left, 0, SRCPAINT) &&
                 BitBlt(dc, m_nX, m_nY, w, h, workDC.get(), 0, 0, SRCCOPY);
        }
    }
    if (!m_bKeepContexts) {
        ReleaseImageDC();
        ReleaseMaskDC();
    }
    return ok ? TRUE : FALSE;
}

BOOL CSprite::PaintOverlapping(CDC* pDC, const CRect& rectNew) {
    HDC dc = hdc_of(pDC);
    HPALETTE pal = hpalette_of(m_pPalette);
    CRect old = m_rect;
    // A 40 by 40 sprite going from (100,100) to (110,100) gives an area of 50 by 40. The old place
    // lies at x 0 in it and the new one at x 10.
    CRect u = united(old, rectNew);
    int uw = u.Width(), uh = u.Height();
    PaletteScope scope(dc, pal);
    bool ok;
    {
        BitmapHandle work(CreateCompatibleBitmap(dc, uw, uh));
        MemoryDC workDC(dc, pal);
        ok = work && workDC.select(work.get());
        HDC w = workDC.get();
        if (ok && m_bBackdrop) {
            CDC* backdrop = GetBackdropDC(pDC);
            ok = backdrop && BitBlt(w, 0, 0, uw, uh, hdc(backdrop), u.left, u.top, SRCCOPY);
        } else if (ok) {
            // The saved pixels are renewed from the work bitmap after the old picture is erased
            // there and before the new one is drawn, so the sprite never gets into its own
            // background.
            ok = SetupBackgroundDC(pDC) && BitBlt(w, 0, 0, uw, uh, dc, u.left, u.top, SRCCOPY) &&
                 // The sprite erased at its old place...
                 BitBlt(w, old.left - u.left, old.top - u.top, old.Width(), old.Height(), hdc(m_pBackgroundDC), 0,
                        0, SRCCOPY) &&
                 // ...and what lies under the new place, without the sprite.
                 BitBlt(hdc(m_pBackgroundDC), 0, 0, rectNew.Width(), rectNew.Height(), w, rectNew.left - u.left,
                        rectNew.top - u.top, SRCCOPY);
            if (!m_bKeepContexts) ReleaseBackgroundDC();
        }
        ok = ok && DrawCel(pDC, w, rectNew.left - u.left, rectNew.top - u.top) &&
             BitBlt(dc, u.left, u.top, uw, uh, w, 0, 0, SRCCOPY);
    }
    return ok ? TRUE : FALSE;
}

BOOL CSprite::PaintOptimized(CDC* pDC, const CRect& rectNew) {
    PaletteScope scope(hdc_of(pDC), hpalette_of(m_pPalette));
    return RepaintRegion(pDC, &rectNew);
}

namespace {

// Walking the group from the front: a member whose base depth equals that
// of the member in front of it goes one deeper, so equal levels keep their
// order in the next repaints.
void renumber_depths(CSprite* front) {
    for (CSprite* m = front; m && m->m_pGroupNext; m = m->m_pGroupNext) {
        CSprite* next = m->m_pGroupNext;
        // Three members with base depth 1, the front one at depth 1, end at depths 1, 2 and 3. A
        // member whose base depth differs keeps its depth.
        if (next->m_nBaseDepth == m->m_nBaseDepth) next->m_nDepth = m->m_nDepth + 1;
    }
}

}  // namespace

// Redraws this sprite with all those it overlaps, directly or through others, in the right depth
// order. The group is gathered, taken off a copy of the screen, drawn again from back to front and
// copied out once. Without a new rectangle the sprite itself is left out, which erases it. m_rect
// must still hold the old place.
BOOL CSprite::RepaintRegion(CDC* pDC, const CRect* pRectNew) {
    HDC dc = hdc_of(pDC);
    if (!dc) return FALSE;
    CRect r = m_rect;
    if (pRectNew) r = united(r, *pRectNew);
    // r0 is what will change on the screen, the old and the new place. r goes on growing to hold
    // every member of the group whole.
    const CRect r0 = r;

    // Gather the group: every positioned sprite whose rectangle meets the
    // growing area, kept sorted by depth (front first).
    for (CSprite* s = m_pSpriteChain; s; s = s->m_pNext) s->m_bVisited = !(s->m_bLoaded && s->m_bPositioned);
    // The loop above marked sprites that are not loaded or not on the screen as visited, so they
    // are never gathered. This sprite starts the group and is marked too.
    m_bVisited = TRUE;
    m_bGrouped = TRUE;
    m_bBackgroundNeeded = m_bBackdrop || m_pBackground;
    m_pGroupNext = m_pGroupPrev = nullptr;
    CSprite* lastInserted = this;
    // Each find enlarges the area, so the search starts over. With an area from 0 to 50, a sprite
    // at 60 to 90 is passed over, but after one at 40 to 70 has joined, it is met.
    for (bool added = true; added;) {
        added = false;
        for (CSprite* s = m_pSpriteChain; s; s = s->m_pNext) {
            if (s->m_bVisited || !meets(s->m_rect, r)) continue;
            r = united(r, s->m_rect);
            s->m_bVisited = TRUE;
            s->m_bGrouped = TRUE;
            // A member that does not reach into r0 looks the same afterwards. It helps to order
            // the group but is neither taken off nor drawn.
            s->m_bBackgroundNeeded = (m_bBackdrop || s->m_pBackground) && meets(s->m_rect, r0);
            // A smaller depth lies nearer the front, and a sprite of equal depth goes behind those
            // already there. The walk starts at the last insertion, which works because the list
            // is sorted at all times.
            CSprite* pos = lastInserted;
            if (s->m_nDepth < pos->m_nDepth) {
                while (pos->m_pGroupPrev && s->m_nDepth < pos->m_pGroupPrev->m_nDepth) pos = pos->m_pGroupPrev;
                s->m_pGroupPrev = pos->m_pGroupPrev;
                s->m_pGroupNext = pos;
                if (pos->m_pGroupPrev) pos->m_pGroupPrev->m_pGroupNext = s;
                pos->m_pGroupPrev = s;
            } else {
                while (pos->m_pGroupNext && !(s->m_nDepth < pos->m_pGroupNext->m_nDepth)) pos = pos->m_pGroupNext;
                s->m_pGroupNext = pos->m_pGroupNext;
                s->m_pGroupPrev = pos;
                if (pos->m_pGroupNext) pos->m_pGroupNext->m_pGroupPrev = s;
                pos->m_pGroupNext = s;
            }
            lastInserted = s;
            added = true;
            break;
        }
    }
    auto front_of = [this] {
        CSprite* f = this;
        while (f->m_pGroupPrev) f = f->m_pGroupPrev;
        return f;
    };
    CSprite* front = front_of();

    bool maskedRestore = false;
    // A sprite already in front at level 0 covers the others without disturbing them, so only its
    // own pixels are replaced and the area shrinks back to r0.
    if (front == this && m_nBaseDepth == 0 && !m_bBackdrop) {
        for (CSprite* m = m_pGroupNext; m; m = m->m_pGroupNext) m->m_bBackgroundNeeded = FALSE;
        r = r0;
        // Needs the mask of the cel now on the screen. With several cels PaintSprite may have
        // moved to the next one, so its shape might not fit and the whole rectangle is restored.
        maskedRestore = m_nCelCount <= 1;
    }

    HPALETTE pal = hpalette_of(m_pPalette);
    PaletteScope screenScope(dc, pal);
    BitmapHandle work(CreateCompatibleBitmap(dc, r.Width(), r.Height()));
    MemoryDC workDC(dc, pal);
    if (!work || !workDC.select(work.get())) return FALSE;
    HDC w = workDC.get();

    if (m_bBackdrop) {
        // The backdrop holds no sprites, so nothing has to be taken off before the members are
        // drawn again.
        CDC* backdrop = GetBackdropDC(pDC);
        if (!backdrop || !BitBlt(w, 0, 0, r.Width(), r.Height(), hdc(backdrop), r.left, r.top, SRCCOPY))
            return FALSE;
        renumber_depths(front);
    } else {
        if (!BitBlt(w, 0, 0, r.Width(), r.Height(), dc, r.left, r.top, SRCCOPY)) return FALSE;
        // Runs from front to back, the reverse of drawing. A member's saved pixels can include the
        // sprites behind it, so those come back first and are then taken off in their turn.
        for (CSprite* m = front; m; m = m->m_pGroupNext) {
            if (!m->m_bBackgroundNeeded || !m->m_bRetainBackground || !m->m_pBackground) continue;
            if (!m->SetupBackgroundDC(pDC)) return FALSE;
            int x = m->m_rect.left - r.left, y = m->m_rect.top - r.top;
            int mw = m->m_nCelWidth, mh = m->m_nCelHeight;
            HDC back = hdc(m->m_pBackgroundDC);
            bool ok;
            if (maskedRestore && m->m_bMasked) {
                // Only the pixels under the cel's opaque part go back, so
                // whatever shows through its transparent part stays.
                ok = m->SetupMaskDC(pDC);
                HDC mask = hdc(m->m_pMaskDC);
                int cx = m->m_rectCel.left;
                // Blackens the opaque part in the work area, cuts the saved pixels down to the
                // same shape and joins the two with OR. The mask is inverted twice because it must
                // come out unchanged: later drawing and any duplicates use it.
                ok = ok && BitBlt(w, x, y, mw, mh, mask, cx, 0, SRCAND) &&
                     BitBlt(mask, cx, 0, mw, mh, nullptr, 0, 0, DSTINVERT) &&
                     BitBlt(back, 0, 0, mw, mh, mask, cx, 0, SRCAND) &&
                     BitBlt(mask, cx, 0, mw, mh, nullptr, 0, 0, DSTINVERT) &&
                     BitBlt(w, x, y, mw, mh, back, 0, 0, SRCPAINT);
                if (!m->m_bKeepContexts) m->ReleaseMaskDC();
            } else {
                ok = BitBlt(w, x, y, mw, mh, back, 0, 0, SRCCOPY);
            }
            if (!m->m_bKeepContexts) m->ReleaseBackgroundDC();
            if (!ok) return FALSE;
        }
        // Done only after the erasing loop, which needed the order in which the sprites were last
        // drawn.
        if (m_nBaseDepth == 0 && front != this) {
            // The sprite at level 0 comes to the front.
            if (m_pGroupPrev) m_pGroupPrev->m_pGroupNext = m_pGroupNext;
            if (m_pGroupNext) m_pGroupNext->m_pGroupPrev = m_pGroupPrev;
            m_pGroupPrev = nullptr;
            m_pGroupNext = front;
            front->m_pGroupPrev = this;
            front = this;
            m_nDepth = 0;
        }
        renumber_depths(front);
    }

    CSprite* back = front;
    while (back->m_pGroupNext) back = back->m_pGroupNext;
    // Drawing from the back lets each member store what lies beneath it just before it is drawn on
    // top.
    for (CSprite* m = back; m; m = m->m_pGroupPrev) {
        int x = m->m_rect.left - r.left, y = m->m_rect.top - r.top;
        if (m == this) {
            if (!pRectNew) continue;  // erasing: not drawn
            int nx = pRectNew->left - r.left, ny = pRectNew->top - r.top;
            if (!m_bBackdrop && m_bRetainBackground) {
                if (!CreateBackground(pDC) || !SetupBackgroundDC(pDC)) return FALSE;
                // At this moment the work area holds all that is behind the sprite and nothing in
                // front of it, which is exactly its new background.
                BOOL ok = BitBlt(hdc(m_pBackgroundDC), 0, 0, m_nCelWidth, m_nCelHeight, w, nx, ny, SRCCOPY);
                if (!m_bKeepContexts) ReleaseBackgroundDC();
                if (!ok) return FALSE;
            }
            m_bBackgroundNeeded = TRUE;
            if (!DrawCel(pDC, w, nx, ny)) return FALSE;
        } else {
            // The saved pixels of the other members are renewed as well, since this sprite may
            // have moved in or out beneath them.
            if (!m_bBackdrop && m->m_bRetainBackground && m->m_bBackgroundNeeded) {
                if (!m->CreateBackground(pDC) || !m->SetupBackgroundDC(pDC)) return FALSE;
                BOOL ok = BitBlt(hdc(m->m_pBackgroundDC), 0, 0, m->m_nCelWidth, m->m_nCelHeight, w, x, y, SRCCOPY);
                if (!m->m_bKeepContexts) m->ReleaseBackgroundDC();
                if (!ok) return FALSE;
            }
            if (m->m_bBackgroundNeeded && !m->DrawCel(pDC, w, x, y)) return FALSE;
        }
    }

    // Only r0 is copied. Parts of members beyond it already look right on the screen.
    return BitBlt(dc, r0.left, r0.top, r0.Width(), r0.Height(), w, r0.left - r.left, r0.top - r.top, SRCCOPY)
               ? TRUE
               : FALSE;
}

BOOL CSprite::RestoreBackground(CDC* pDC) {
    if (!m_pImage) return TRUE;
    if (!pDC) return FALSE;
    // Nothing to put back: no saved pixels, or the sprite is not on the
    // screen (its saved pixels belong to a place it has left).
    if ((!m_bBackdrop && !m_pBackground) || !m_bPositioned) return TRUE;
    HDC dc = hdc_of(pDC);
    PaletteScope scope(dc, hpalette_of(m_pPalette));
    BOOL ok;
    // In a group the saved pixels alone do not suffice, as other sprites may have been drawn over
    // this one. The region is composed without it instead.
    if (m_bGrouped) {
        ok = RepaintRegion(pDC, nullptr);
    } else if (m_bBackdrop) {
        CDC* backdrop = GetBackdropDC(pDC);
        ok = backdrop && BitBlt(dc, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), hdc(backdrop),
                                m_rect.left, m_rect.top, SRCCOPY);
    } else {
        ok = SetupBackgroundDC(pDC) &&
             BitBlt(dc, m_nX, m_nY, m_nCelWidth, m_nCelHeight, hdc(m_pBackgroundDC), 0, 0, SRCCOPY);
        if (!m_bKeepContexts || m_bDuplicate) ReleaseBackgroundDC();
    }
    // The saved bitmap may live on after this, but the next PaintSprite sees that the sprite is
    // off the screen and throws it away.
    m_bPositioned = FALSE;
    m_nDepth = m_nBaseDepth;
    return ok ? TRUE : FALSE;
}

// Call this while the sprite is not yet drawn at its position, because it copies whatever the
// screen shows there. With a backdrop set it returns FALSE, so callers test for that first.
BOOL CSprite::SaveBackground(CDC* pDC) {
    if (m_bBackdrop || !m_bRetainBackground) return FALSE;
    if (!m_pImage) return TRUE;
    if (!pDC || !CreateBackground(pDC)) return FALSE;
    HDC dc = hdc_of(pDC);
    PaletteScope scope(dc, hpalette_of(m_pPalette));
    BOOL ok = SetupBackgroundDC(pDC) &&
              BitBlt(hdc(m_pBackgroundDC), 0, 0, m_nCelWidth, m_nCelHeight, dc, m_nX, m_nY, SRCCOPY);
    if (!m_bKeepContexts) ReleaseBackgroundDC();
    return ok ? TRUE : FALSE;
}

BOOL CSprite::EraseSprite(CDC* pDC) {
    if (!m_pImage) return TRUE;
    if (!RestoreBackground(pDC)) return FALSE;
    // Restoring must come first, since this deletes the pixels it needs.
    ClearBackground();
    m_bPositioned = FALSE;
    return TRUE;
}

// Sprites not yet erased still count as on the screen, so taking one out of a group draws its
// neighbours again. The first failure stops the run and leaves the rest visible.
BOOL CSprite::EraseSprites(CDC* pDC) {
    for (CSprite* s = m_pSpriteChain; s; s = s->m_pNext)
        if (!s->EraseSprite(pDC)) return FALSE;
    return TRUE;
}

// Forgets the place and the saved pixels without drawing anything. The picture stays on the
// screen, and the next PaintSprite treats the sprite as new there.
void CSprite::ClearBackground() {
    m_nDepth = m_nBaseDepth;
    m_bGrouped = FALSE;
    m_bPositioned = FALSE;
    if (!m_bBackdrop) {
        ReleaseBackgroundDC();
        delete m_pBackground;
        m_pBackground = nullptr;
    }
}

void CSprite::ClearBackgrounds() {
    for (CSprite* s = m_pSpriteChain; s; s = s->m_pNext) s->ClearBackground();
}

// Makes part of the current cel transparent for good and clears it from the screen. The image is
// changed itself, so duplicates sharing it lose the part too, while other cels keep theirs.
BOOL CSprite::CropImage(CDC* pDC, CRect rect) {
    if (!pDC || !m_pImage) return FALSE;
    CRect inImage = rect;
    // The rectangle is given relative to the cel: with cels of 40, x 5 in cel 2 is column 85 of
    // the image.
    inImage.OffsetRect(m_rectCel.left, 0);
    int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0) return FALSE;
    HDC dc = hdc_of(pDC);
    PaletteScope scope(dc, hpalette_of(m_pPalette));
    bool ok = SetupImageDC(pDC) && PatBlt(hdc(m_pImageDC), inImage.left, inImage.top, w, h, BLACKNESS);
    if (ok && m_bMasked)
        ok = SetupMaskDC(pDC) && PatBlt(hdc(m_pMaskDC), inImage.left, inImage.top, w, h, WHITENESS);
    // What lies below is shown at once, without drawing the sprite again.
    if (ok && m_bPositioned) {
        int x = m_nX + rect.left, y = m_nY + rect.top;
        if (m_bBackdrop) {
            CDC* backdrop = GetBackdropDC(pDC);
            ok = backdrop && BitBlt(dc, x, y, w, h, hdc(backdrop), x, y, SRCCOPY);
        } else if (m_pBackground) {
            ok = SetupBackgroundDC(pDC) && BitBlt(dc, x, y, w, h, hdc(m_pBackgroundDC), rect.left, rect.top, SRCCOPY);
            if (!m_bKeepContexts) ReleaseBackgroundDC();
        }
    }
    if (!m_bKeepContexts) {
        ReleaseImageDC();
        ReleaseMaskDC();
    }
    return ok ? TRUE : FALSE;
}

// ---- the backdrop ----------------------------------------------------------------------------------------

BOOL CSprite::SetBackdrop(CPalette* pPalette, CBitmap* pBitmap) {
    // The context goes first, because it has the old bitmap selected. The class takes over the new
    // bitmap, and passing the present one again keeps it. A null bitmap sends the sprites back to
    // their own saved pixels.
    ReleaseBackdropDC();
    if (m_pBackdrop != pBitmap) delete m_pBackdrop;
    m_pBackdrop = pBitmap;
    m_pBackdropPalette = pPalette;
    m_bBackdrop = pBitmap != nullptr;
    return TRUE;
}

void CSprite::ClearBackdrop() {
    ReleaseBackdropDC();
    delete m_pBackdrop;
    m_pBackdrop = nullptr;
    m_pBackdropPalette = nullptr;
    m_bBackdrop = FALSE;
}

CDC* CSprite::GetBackdropDC(CDC* pDC) {
    // One context serves all sprites and stays open until ReleaseBackdropDC. It is stored only
    // when fully set up, so a failed attempt leaves nothing behind and the next call tries again.
    if (m_pBackdropDC) return m_pBackdropDC;
    if (!m_pBackdrop || !pDC) return nullptr;
    CDC* dc = new_memory_dc(hdc_of(pDC));
    if (!dc) return nullptr;
    HDC h = hdc(dc);
    HPALETTE pal = hpalette_of(m_pBackdropPalette);
    if (pal) {
        m_hBackdropPalOld = SelectPalette(h, pal, FALSE);
        if (!m_hBackdropPalOld) {
            delete_memory_dc(dc);
            return nullptr;
        }
        RealizePalette(h);
    }
    m_hBackdropOld = SelectObject(h, hbitmap_of(m_pBackdrop));
    if (!m_hBackdropOld) {
        if (m_hBackdropPalOld) SelectPalette(h, m_hBackdropPalOld, FALSE);
        m_hBackdropPalOld = nullptr;
        delete_memory_dc(dc);
        return nullptr;
    }
    m_pBackdropDC = dc;
    return dc;
}

void CSprite::ReleaseBackdropDC() {
    if (!m_pBackdropDC) return;
    HDC h = hdc(m_pBackdropDC);
    // Bitmap and palette are deselected so that their owners can delete them afterwards.
    if (m_hBackdropOld) SelectObject(h, m_hBackdropOld);
    if (m_hBackdropPalOld) SelectPalette(h, m_hBackdropPalOld, FALSE);
    delete_memory_dc(m_pBackdropDC);
    m_pBackdropDC = nullptr;
    m_hBackdropOld = nullptr;
    m_hBackdropPalOld = nullptr;
}

// Copies the backdrop to the screen over anything drawn there. Sprites are not drawn again and
// their state is not touched, so the caller has to repaint them.
BOOL CSprite::RefreshBackdrop(CDC* pDC, CPalette* pPalette) {
    HDC dc = hdc_of(pDC);
    if (!dc || !m_pBackdrop) return FALSE;
    PaletteScope scope(dc, hpalette_of(pPalette));
    CDC* backdrop = GetBackdropDC(pDC);
    // The size is fixed: only the top left 640 by 480 pixels are copied, whatever the size of the
    // bitmap.
    BOOL ok = backdrop && BitBlt(dc, 0, 0, 640, 480, hdc(backdrop), 0, 0, SRCCOPY);
    ReleaseBackdropDC();
    return ok ? TRUE : FALSE;
}

/*
 * Draws a line of text over a rectangle of a device context and can put back what was underneath.
 * Setup allocates two bitmaps the size of the rectangle; the first paint copies the screen into
 * one, and each paint composes background, optional shadow and text in the other before copying it
 * out in one step. Setup must succeed before painting. The memory contexts live only for the
 * length of one paint, while the bitmaps and the saved-background flag persist between calls. A
 * separate function picks a font size that fits a width.
 */
#include "gamelib/text.h"

#include <cstring>

#include "gdihelp.h"

using namespace gamelib;

IMPLEMENT_DYNCREATE(CText, CObject)

namespace {

// The face file is added once in each module.
bool g_fontAdded = false;

constexpr int kTabStop = 20;

// Halves rounded toward minus infinity.
int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

CDC* new_memory_dc(HDC ref) {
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

// Detaching first leaves the handle to be deleted once, here, and not again by the CDC destructor.
void delete_memory_dc(CDC* dc) {
    if (!dc) return;
    HDC h = dc->Detach();
    if (h) DeleteDC(h);
    delete dc;
}

}  // namespace

// Steps down from nSize until the text fits. nSmallest is returned unmeasured, so the text may
// still be too wide: with 12 and 9, sizes 12, 11 and 10 are tried, then 9 is returned. Missing
// input or a failed font creation gives nSize back.
int FitTextSize(CDC* pDC, LPCSTR lpszText, int nSize, int nSmallest, int nWidth, int nWeight) {
    HDC dc = pDC ? pDC->GetSafeHdc() : nullptr;
    if (!dc || !lpszText || !*lpszText) return nSize;
    int length = (int)strlen(lpszText);
    for (int size = nSize; size > nSmallest; --size) {
        HFONT font = CreateFont(size, 0, 0, 0, nWeight, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY,
                                0x10, "MS Sans Serif");
        if (!font) return nSize;
        HFONT old = (HFONT)SelectObject(dc, font);
        int width = LOWORD(GetTextExtent(dc, lpszText, length));
        // A font still selected into a context must not be deleted, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(font);
        if (width <= nWidth) return size;
    }
    return nSmallest;
}

CText::CText() : m_rect(0, 0, 0, 0) {}

CText::CText(CDC* pDC, CPalette* pPalette, CRect* pRect, int nJustify) : m_rect(0, 0, 0, 0) {
    // The result is dropped here; after a failed setup there are no bitmaps, and painting returns
    // FALSE.
    SetupText(pDC, pPalette, pRect, nJustify);
}

CText::~CText() {
    // The bitmaps have to leave their contexts before they are deleted.
    ReleaseContexts();
    delete m_pBackground;
    delete m_pWork;
}

BOOL CText::SetupText(CDC* pDC, CPalette* pPalette, CRect* pRect, int nJustify) {
    HDC dc = hdc_of(pDC);
    // Failing here leaves an earlier setup untouched; later failures leave the object without
    // bitmaps.
    if (!dc || !pRect) return FALSE;
    // Only the pointer is kept and later paints use it, so the palette must outlive this object's
    // use.
    m_pPalette = pPalette;
    m_nJustify = nJustify;
    PaletteScope scope(dc, hpalette_of(pPalette));
    if (!g_fontAdded) {
        AddFontResource("msserif.fon");
        g_fontAdded = true;
    }
    ReleaseContexts();
    delete m_pBackground;
    delete m_pWork;
    m_pBackground = m_pWork = nullptr;
    // The next paint captures the background afresh for the new rectangle.
    m_bBackgroundSaved = FALSE;
    m_rect = *pRect;
    m_nWidth = m_rect.Width();
    m_nHeight = m_rect.Height();
    if (m_nWidth <= 0 || m_nHeight <= 0) return FALSE;
    m_pWork = wrap_bitmap(CreateCompatibleBitmap(dc, m_nWidth, m_nHeight));
    m_pBackground = wrap_bitmap(CreateCompatibleBitmap(dc, m_nWidth, m_nHeight));
    if (!m_pWork || !m_pBackground) {
        delete m_pBackground;
        delete m_pWork;
        m_pBackground = m_pWork = nullptr;
        return FALSE;
    }
    return TRUE;
}

// May fail with one context built; the caller then runs ReleaseContexts, which copes with a
// partial state.
BOOL CText::SetupContexts(CDC* pDC) {
    HDC dc = hdc_of(pDC);
    HPALETTE pal = hpalette_of(m_pPalette);
    if (!dc || !m_pBackground || !m_pWork) return FALSE;
    if (!m_pBackgroundDC) {
        m_pBackgroundDC = new_memory_dc(dc);
        if (!m_pBackgroundDC) return FALSE;
        HDC b = m_pBackgroundDC->GetSafeHdc();
        if (pal) {
            m_hBackgroundPalOld = SelectPalette(b, pal, FALSE);
            RealizePalette(b);
        }
        m_hBackgroundOld = SelectObject(b, hbitmap_of(m_pBackground));
        if (!m_hBackgroundOld) return FALSE;
    }
    if (!m_pWorkDC) {
        m_pWorkDC = new_memory_dc(dc);
        if (!m_pWorkDC) return FALSE;
        HDC w = m_pWorkDC->GetSafeHdc();
        if (pal) {
            m_hWorkPalOld = SelectPalette(w, pal, FALSE);
            RealizePalette(w);
        }
        m_hWorkOld = SelectObject(w, hbitmap_of(m_pWork));
        if (!m_hWorkOld) return FALSE;
    }
    return TRUE;
}

// Puts the original bitmap and palette back before deleting each context, freeing our bitmaps for
// selection elsewhere. Clearing the fields makes repeated calls harmless.
void CText::ReleaseContexts() {
    if (m_pBackgroundDC) {
        HDC b = m_pBackgroundDC->GetSafeHdc();
        if (m_hBackgroundOld) SelectObject(b, m_hBackgroundOld);
        if (m_hBackgroundPalOld) SelectPalette(b, m_hBackgroundPalOld, FALSE);
        delete_memory_dc(m_pBackgroundDC);
    }
    if (m_pWorkDC) {
        HDC w = m_pWorkDC->GetSafeHdc();
        if (m_hWorkOld) SelectObject(w, m_hWorkOld);
        if (m_hWorkPalOld) SelectPalette(w, m_hWorkPalOld, FALSE);
        delete_memory_dc(m_pWorkDC);
    }
    m_pBackgroundDC = m_pWorkDC = nullptr;
    m_hBackgroundOld = m_hWorkOld = nullptr;
    m_hBackgroundPalOld = m_hWorkPalOld = nullptr;
}

BOOL CText::DisplayText(CDC* pDC, LPCSTR lpszText, int nSize, int nWeight, COLORREF crText) {
    m_crText = crText;
    return PaintText(pDC, lpszText, nSize, nWeight, FALSE);
}

BOOL CText::DisplayShadowedText(CDC* pDC, LPCSTR lpszText, int nSize, int nWeight, COLORREF crText,
                                COLORREF crShadow, int nDX, int nDY) {
    m_crText = crText;
    m_crShadow = crShadow;
    m_nShadowDX = nDX;
    m_nShadowDY = nDY;
    return PaintText(pDC, lpszText, nSize, nWeight, TRUE);
}

BOOL CText::PaintText(CDC* pDC, LPCSTR lpszText, int nSize, int nWeight, BOOL bShadow) {
    HDC dc = hdc_of(pDC);
    if (!dc || !m_pBackground || !m_pWork) return FALSE;
    if (!lpszText) lpszText = "";
    PaletteScope scope(dc, hpalette_of(m_pPalette));
    if (!SetupContexts(pDC)) {
        ReleaseContexts();
        return FALSE;
    }
    HDC back = m_pBackgroundDC->GetSafeHdc();
    HDC work = m_pWorkDC->GetSafeHdc();
    // Captured once per setup, since a later capture would include text already drawn.
    if (!m_bBackgroundSaved) {
        if (!BitBlt(back, 0, 0, m_nWidth, m_nHeight, dc, m_rect.left, m_rect.top, SRCCOPY)) {
            ReleaseContexts();
            return FALSE;
        }
        m_bBackgroundSaved = TRUE;
    }
    HFONT font = CreateFont(nSize, 0, 0, 0, nWeight, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY,
                            0x10, "MS Sans Serif");
    if (!font) {
        ReleaseContexts();
        return FALSE;
    }
    HFONT oldFont = SelectObject(work, font);
    int oldMode = SetBkMode(work, TRANSPARENT);
    int length = (int)std::strlen(lpszText);
    DWORD extent = GetTextExtent(work, lpszText, length);
    int textWidth = LOWORD(extent), textHeight = HIWORD(extent);
    // Starting from the saved background wipes the previous text, so an empty or null string
    // simply erases it.
    bool ok = BitBlt(work, 0, 0, m_nWidth, m_nHeight, back, 0, 0, SRCCOPY);

    m_nTextY = floor_half(m_nHeight - textHeight);
    switch (m_nJustify) {
        // A box 100 wide with text 131 wide gives -16, so the overhang is cut at both edges.
        case JUSTIFY_CENTER: m_nTextX = floor_half(m_nWidth - textWidth); break;
        case JUSTIFY_RIGHT: m_nTextX = m_nWidth - textWidth; break;
        default: m_nTextX = 0; break;
    }
    const int tabs[1] = {kTabStop};
    COLORREF oldColor = GetTextColor(work);
    if (ok && length > 0) {
        if (bShadow) {
            // The shadow goes first so that the text covers it where they overlap.
            SetTextColor(work, m_crShadow);
            TabbedTextOut(work, m_nTextX + m_nShadowDX, m_nTextY + m_nShadowDY, lpszText, length, 1, tabs, 0);
        }
        SetTextColor(work, m_crText);
        TabbedTextOut(work, m_nTextX, m_nTextY, lpszText, length, 1, tabs, 0);
    }
    SetTextColor(work, oldColor);
    SetBkMode(work, oldMode);
    SelectObject(work, oldFont);
    DeleteObject(font);
    ok = ok && BitBlt(dc, m_rect.left, m_rect.top, m_nWidth, m_nHeight, work, 0, 0, SRCCOPY);
    ReleaseContexts();
    return ok ? TRUE : FALSE;
}

BOOL CText::RestoreBackground(CDC* pDC) {
    HDC dc = hdc_of(pDC);
    if (!dc || !m_pBackground) return FALSE;
    // Before the first drawing nothing has been saved.
    if (!m_bBackgroundSaved) return TRUE;
    PaletteScope scope(dc, hpalette_of(m_pPalette));
    bool ok = false;
    {
        // PaintText has released its contexts by now, so the bitmap is free to be selected here.
        // The saved flag stays set, and later paints reuse the same copy.
        MemoryDC back(dc, hpalette_of(m_pPalette));
        ok = back.select(hbitmap_of(m_pBackground)) &&
             BitBlt(dc, m_rect.left, m_rect.top, m_nWidth, m_nHeight, back.get(), 0, 0, SRCCOPY);
    }
    return ok ? TRUE : FALSE;
}

// One line of text in a fixed rectangle of a window, drawn over the picture
// that was there in "MS Sans Serif" at any size, weight and palette colour,
// optionally with a shadow, justified left, centre or right. The pixels
// under the rectangle are saved at the first drawing, so every later text
// is drawn over the clean background; each drawing reaches the window in
// one copy.
#pragma once

#include "classlib.h"

#define JUSTIFY_CENTER 0
#define JUSTIFY_LEFT 1
#define JUSTIFY_RIGHT 2

// The size at which a line of "MS Sans Serif" of that weight fits a width:
// nSize when it fits there (or cannot be measured), else the largest
// smaller size that fits, down to nSmallest. Boxes whose lines carry
// numbers of any length draw them at this size, never cut off.
int FitTextSize(CDC* pDC, LPCSTR lpszText, int nSize, int nSmallest, int nWidth, int nWeight);

class CText : public CObject {
    DECLARE_DYNCREATE(CText)

public:
    CText();
    CText(CDC* pDC, CPalette* pPalette, CRect* pRect, int nJustify = JUSTIFY_LEFT);
    ~CText() override;

    BOOL SetupText(CDC* pDC, CPalette* pPalette, CRect* pRect, int nJustify = JUSTIFY_LEFT);
    // Weights: 400 normal, 700 bold. Colours are palette-relative.
    BOOL DisplayText(CDC* pDC, LPCSTR lpszText, int nSize, int nWeight, COLORREF crText);
    BOOL DisplayShadowedText(CDC* pDC, LPCSTR lpszText, int nSize, int nWeight, COLORREF crText,
                             COLORREF crShadow, int nDX = 1, int nDY = 1);
    // Puts the saved pixels back over the rectangle.
    BOOL RestoreBackground(CDC* pDC);

    // Where the last text was placed inside the rectangle.
    CPoint GetTextPosition() const { return CPoint(m_nTextX, m_nTextY); }
    CRect GetRect() const { return m_rect; }

    CDC* m_pBackgroundDC = nullptr;
    CBitmap* m_pBackground = nullptr;
    HBITMAP m_hBackgroundOld = nullptr;
    CDC* m_pWorkDC = nullptr;
    CBitmap* m_pWork = nullptr;
    HBITMAP m_hWorkOld = nullptr;
    CPalette* m_pPalette = nullptr;  // the window's; not owned
    HPALETTE m_hBackgroundPalOld = nullptr;
    HPALETTE m_hWorkPalOld = nullptr;
    int m_nTextX = 0;
    int m_nTextY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CRect m_rect;
    CFont* m_pFont = nullptr;
    int m_nJustify = JUSTIFY_LEFT;
    BOOL m_bBackgroundSaved = FALSE;
    COLORREF m_crText = 0;
    COLORREF m_crShadow = 0;
    int m_nShadowDX = 0;
    int m_nShadowDY = 0;

protected:
    BOOL PaintText(CDC* pDC, LPCSTR lpszText, int nSize, int nWeight, BOOL bShadow);
    BOOL SetupContexts(CDC* pDC);
    void ReleaseContexts();
};

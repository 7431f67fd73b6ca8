// Loading pictures into device-dependent bitmaps, copying parts of bitmaps
// and of the screen, and painting bitmaps plainly, stretched or with white
// as the transparent colour, always in the game's palette.
//
// Every routine given a palette selects it into each context it draws to or
// copies from, realises it, and selects the old palette back before it
// returns; a null palette leaves the contexts' palettes alone. Results that
// are CBitmap or CPalette pointers are new objects owned by the caller; null
// or 0 means failure, and nothing is ever reported. A width and height of 0
// (or equal to the picture's) mean the picture's own size.
#pragma once

#include "classlib.h"
#include "gamelib/dib.h"
#include "gamelib/dibdoc.h"

// A new bitmap of the picture, or null. When ppPalette is given it receives
// the picture's own palette (the caller's; null without colour table); a
// failed load leaves it untouched.
CBitmap* LoadBitmapFile(CDC* pDC, CPalette** ppPalette, LPCSTR lpszPath);
CBitmap* LoadBitmapResource(CDC* pDC, CPalette** ppPalette, LPCSTR lpszName);

// Artwork that may be missing: a file that cannot be opened gives null (or
// FALSE) without the document's error box; a file that opens loads as with
// LoadBitmapFile or CDibDoc::OpenBmpFile.
BOOL ArtFileExists(LPCSTR lpszPath);
CBitmap* LoadArtBitmapFile(CDC* pDC, CPalette** ppPalette, LPCSTR lpszPath);
// A new, opened document of the picture, or null.
CDibDoc* OpenArtDibDoc(LPCSTR lpszPath);
CBitmap* LoadBitmapResourceId(CDC* pDC, CPalette** ppPalette, int nId);

// A new bitmap holding that rectangle of the context, or of the bitmap.
CBitmap* CopyBitmapFromDC(CDC* pDC, CPalette* pPalette, int x, int y, int dx, int dy);
CBitmap* CutBitmap(CDC* pDC, CBitmap* pBitmap, CPalette* pPalette, int x, int y, int dx, int dy);

BOOL DrawBitmapAt(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, int x, int y, int dx = 0, int dy = 0);
BOOL DrawBitmapRect(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, LPCRECT lpSrc, LPCRECT lpDst,
                    DWORD dwRop = SRCCOPY);

// Pure white pixels of the picture are transparent. The result reaches the
// context in one copy.
BOOL PaintMaskedBitmap(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, int x, int y, int dx = 0, int dy = 0);
BOOL PaintMaskedBitmapPart(CDC* pDC, CPalette* pPalette, CBitmap* pBitmap, LPCRECT lpSrc, int x, int y);
// A null palette paints in the document's own palette.
BOOL PaintMaskedDibDoc(CDC* pDC, CPalette* pPalette, CDibDoc* pDoc, int x, int y, int dx = 0, int dy = 0);
BOOL PaintMaskedBitmapFile(CDC* pDC, CPalette* pPalette, LPCSTR lpszPath, int x, int y, int dx = 0, int dy = 0);
BOOL PaintMaskedBitmapResourceId(CDC* pDC, CPalette* pPalette, int nId, int x, int y, int dx = 0, int dy = 0);

CSize GetBitmapSize(CBitmap* pBitmap);

// Device-independent bitmaps in global memory: painting them, their colour
// tables and palettes, conversion to and from device-dependent bitmaps, and
// reading ".BMP" files and bitmap resources.
//
// A DIB is one moveable global block holding a 40-byte BITMAPINFOHEADER, the
// colour table (RGBQUAD entries) and the pixel rows, bottom-up, each padded
// to 4 bytes. Functions answering a handle, a CPalette or a CBitmap hand a
// new object to the caller; functions taking a DIB handle leave it allocated.
#pragma once

#include "classlib.h"

typedef HGLOBAL HDIB;

// Paints the source rectangle of the DIB (DIB pixel coordinates, as
// StretchDIBits takes them) into the destination rectangle. Nonzero when
// painted.
BOOL PaintDib(HDC hDC, LPRECT lpDestRect, HDIB hDib, LPRECT lpSrcRect, CPalette* pPalette);

// Attaches to the empty `pPalette` a palette of the DIB's colour table.
// 0 for a null handle, a DIB without colour table, or a failure.
BOOL MakeDibPalette(HDIB hDib, CPalette* pPalette);
// A new palette with a copy of all entries, or null.
CPalette* DuplicatePalette(CPalette* pPalette);

// On a locked DIB.
LPSTR DibPixels(void* lpDib);
DWORD DibPixelWidth(const void* lpDib);
DWORD DibPixelHeight(const void* lpDib);
WORD DibColorTableBytes(const void* lpDib);
// The colours-used field when nonzero; else 2, 16 or 256 for 1, 4 or 8 bits
// per pixel, 0 above 8.
WORD DibColorCount(const void* lpDib);

CBitmap* DibToBitmap(CDC* pDC, HDIB hDib, CPalette* pPalette);
HBITMAP DibToBitmapHandle(HDC hDC, void* lpDib);

// Zeroes the header and fills it for a picture of that size; the bit count
// is rounded up to 1, 4, 8 or 24.
void FillDibHeader(BITMAPINFOHEADER* lpbi, DWORD dwWidth, DWORD dwHeight, int nBits);
HDIB BitmapToDib(HBITMAP hBitmap, HPALETTE hPalette);

// Reads a ".BMP" file from the start of an open file; 0 unless the file is
// a well-formed uncompressed 1, 4, 8 or 24-bit picture.
HDIB ReadBmpFile(CFile& file);
inline HDIB ReadBmpFile(CFile* file) { return file ? ReadBmpFile(*file) : (HDIB)0; }
// A bitmap resource of the calling module by name ("#12" for number 12).
HDIB ReadBitmapResource(LPCSTR lpszName);

// Drawing: device contexts, bitmaps, DIBs, raster operations, palettes,
// pens, brushes, regions, fonts and text of the classic 16-bit windowing API,
// on one 8-bit indexed screen with a 256-entry system palette.
//
// GDI handles come from one table of small nonzero values. Because every
// handle type is a distinct pointer type here, the calls that take "any GDI
// object" (SelectObject, DeleteObject, GetObject, UnrealizeObject) are
// overloaded for each handle type; cast GetStockObject's result to the type
// you need, as classic code does.
//
// Colours: a plain RGB() draws with the nearest of the 20 static colours;
// PALETTERGB() with the nearest entry of the DC's selected palette and
// PALETTEINDEX() with that entry, both as the palette was last realised. DIB
// colour tables map to the nearest entry of the DC's selected palette. On a
// monochrome bitmap a colour is white when it is bright, else black.
//
// The rectangle helpers (SetRect, InflateRect, IntersectRect...) live in
// win16/user.h. GetDC, GetWindowDC, ReleaseDC and BeginPaint live there too.
#pragma once

#include "win16/types.h"

// ---- structures ----------------------------------------------------------------
struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;  // bytes per row, a multiple of 2
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;

#pragma pack(push, 1)
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
typedef RGBQUAD* LPRGBQUAD;

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct BITMAPFILEHEADER {
    WORD bfType;  // "BM" = 0x4D42
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;  // PC_RESERVED, PC_EXPLICIT, PC_NOCOLLAPSE
};
typedef PALETTEENTRY* LPPALETTEENTRY;

struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
typedef LOGPALETTE* LPLOGPALETTE;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // x is the width
    COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    intptr_t lbHatch;  // BS_PATTERN: the HBITMAP's value; BS_HATCHED: HS_ style
};
typedef LOGBRUSH* LPLOGBRUSH;

#define LF_FACESIZE 32
struct LOGFONT {
    int lfHeight;  // > 0: cell height; < 0: character height; 0: default
    int lfWidth;
    int lfEscapement;
    int lfOrientation;
    int lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// ---- constants -------------------------------------------------------------------
// Ternary raster operations.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Binary raster operations (ROP2).
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Polygon fill modes.
#define ALTERNATE 1
#define WINDING 2

// Mapping modes (only MM_TEXT is served).
#define MM_TEXT 1

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Object types (GetObjectType).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brush styles.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_DIBPATTERN 5

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Palette entry flags.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

// System palette use.
#define SYSPAL_ERROR 0
#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2

// DIB colour-table use and compression.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define CBM_INIT 0x04

// Region types and combine modes.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Text alignment.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// ExtTextOut options.
#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

// Font weights, character sets, families, precisions.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// GetDeviceCaps indexes and bits.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define DT_RASDISPLAY 1
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

#define CLR_INVALID 0xFFFFFFFFu
#define GDI_ERROR 0xFFFFFFFFu

// ---- device contexts -----------------------------------------------------------------
// CreateDC("DISPLAY", ...) and CreateIC give a DC of the whole screen.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data);
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data);
// A memory DC holding a 1x1 monochrome bitmap; its compatible bitmaps take the
// format of the bitmap selected into it. NULL: compatible with the screen.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);                 // answers the saved level, 0 on failure
BOOL RestoreDC(HDC hdc, int level);  // level < 0: relative to the current one
int GetDeviceCaps(HDC hdc, int index);
int GetObjectType(HGDIOBJ obj);

HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
HBITMAP SelectObject(HDC hdc, HBITMAP obj);
HPEN SelectObject(HDC hdc, HPEN obj);
HBRUSH SelectObject(HDC hdc, HBRUSH obj);
HFONT SelectObject(HDC hdc, HFONT obj);
int SelectObject(HDC hdc, HRGN rgn);  // as SelectClipRgn on a copy
HGDIOBJ GetCurrentObject(HDC hdc, UINT obj_type);
BOOL DeleteObject(HGDIOBJ obj);
BOOL DeleteObject(HBITMAP obj);
BOOL DeleteObject(HPEN obj);
BOOL DeleteObject(HBRUSH obj);
BOOL DeleteObject(HFONT obj);
BOOL DeleteObject(HPALETTE obj);
BOOL DeleteObject(HRGN obj);
int GetObject(HGDIOBJ obj, int size, LPVOID out);
int GetObject(HBITMAP obj, int size, LPVOID out);  // BITMAP
int GetObject(HPEN obj, int size, LPVOID out);     // LOGPEN
int GetObject(HBRUSH obj, int size, LPVOID out);   // LOGBRUSH
int GetObject(HFONT obj, int size, LPVOID out);    // LOGFONT
int GetObject(HPALETTE obj, int size, LPVOID out); // WORD: number of entries
BOOL UnrealizeObject(HGDIOBJ obj);
BOOL UnrealizeObject(HBRUSH obj);
BOOL UnrealizeObject(HPALETTE obj);

// Coordinates (MM_TEXT only). The DWORD forms answer MAKELONG(x, y) of the old value.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
DWORD SetWindowOrg(HDC hdc, int x, int y);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
DWORD GetWindowOrg(HDC hdc);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt);
DWORD SetViewportOrg(HDC hdc, int x, int y);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
DWORD GetViewportOrg(HDC hdc);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt);
DWORD OffsetViewportOrg(HDC hdc, int dx, int dy);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
DWORD OffsetWindowOrg(HDC hdc, int dx, int dy);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count);
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count);
DWORD GetDCOrg(HDC hdc);  // MAKELONG of the DC's origin on the screen
DWORD SetBrushOrg(HDC hdc, int x, int y);
DWORD GetBrushOrg(HDC hdc);

// Clipping. The region is in device coordinates of the DC (client coordinates
// for a window DC); NULL removes the application clip.
int SelectClipRgn(HDC hdc, HRGN rgn);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, LPRECT rc);  // logical coordinates; answers the region type
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, LPCRECT rc);

// Attributes.
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF c);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);

// ---- bitmaps ---------------------------------------------------------------------------
// planes x bits must be 1 or 8 (a 4-bit request is stored at 8 bits).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height);
LONG GetBitmapBits(HBITMAP bm, LONG count, LPVOID bits);
LONG SetBitmapBits(HBITMAP bm, DWORD count, const void* bits);
DWORD GetBitmapDimension(HBITMAP bm);
// A bitmap resource of the module (NULL: the program), as a DDB in the
// nearest colours the screen shows now. The system's own bitmaps (OBM_) are
// not served.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---- DIBs ------------------------------------------------------------------------------
// The DDB takes the format of the DC: a memory DC holding a monochrome bitmap
// (as a new one does) gives a monochrome DDB; other DCs give 8-bit ones.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
int GetDIBits(HDC hdc, HBITMAP bm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
              UINT usage);
int SetDIBits(HDC hdc, HBITMAP bm, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);
int SetDIBitsToDevice(HDC hdc, int x, int y, int width, int height, int src_x, int src_y,
                      UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage);
// The source rectangle is in DIB coordinates measured from the bottom row of
// a bottom-up DIB (from the top row of a top-down one).
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int src_x, int src_y,
                  int src_width, int src_height, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop);

// ---- block transfers ---------------------------------------------------------------------
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
            DWORD rop);
// Destination pixel (i, j) of the stretched rectangle takes source pixel
// (src_x + floor((2i + 1) * src_width / (2 * width)), same for rows): the
// source pixel under the destination pixel's centre. A negative width
// covers the pixels x + width + 1 .. x and mirrors (heights alike).
// Shrinking in BLACKONWHITE (WHITEONBLACK) mode ANDs (ORs) the source pixels
// a destination pixel covers when the source or destination is monochrome;
// colour-to-colour copies take the one pixel above (as COLORONCOLOR), since
// mixing palette indexes gives colours of no meaning.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                int src_width, int src_height, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

// ---- palettes --------------------------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL force_background);
UINT RealizePalette(HDC hdc);  // answers how many entries went into the system palette
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, LPPALETTEENTRY entries);
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries);
void AnimatePalette(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries);
BOOL ResizePalette(HPALETTE pal, UINT count);
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF c);
COLORREF GetNearestColor(HDC hdc, COLORREF c);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries);
UINT SetSystemPaletteUse(HDC hdc, UINT use);
UINT GetSystemPaletteUse(HDC hdc);
// Rebuilds the mapping of every palette (classic: repaints windows); here a no-op.
int UpdateColors(HDC hdc);

// ---- pens, brushes, drawing ---------------------------------------------------------------
// Styled pens (PS_DASH, PS_DOT...) are styled when one pixel wide; their gaps
// take the background colour in OPAQUE mode. Wider pens draw solid.
HPEN CreatePen(int style, int width, COLORREF c);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF c);
HBRUSH CreateHatchBrush(int style, COLORREF c);
HBRUSH CreatePatternBrush(HBITMAP bm);  // the top-left 8x8 pixels of the bitmap
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);

DWORD MoveTo(HDC hdc, int x, int y);  // answers MAKELONG of the old position
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
DWORD GetCurrentPosition(HDC hdc);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* pts, int count);
BOOL Polygon(HDC hdc, const POINT* pts, int count);
BOOL PolyPolygon(HDC hdc, const POINT* pts, const int* counts, int polygons);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_w, int ellipse_h);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, LPCRECT rc, HBRUSH brush);
int FrameRect(HDC hdc, LPCRECT rc, HBRUSH brush);
void InvertRect(HDC hdc, LPCRECT rc);
void DrawFocusRect(HDC hdc, LPCRECT rc);
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c);
// Calls proc(x, y, data) for every point of the line from (x1, y1) to
// (x2, y2), the end point excluded.
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);
BOOL FloodFill(HDC hdc, int x, int y, COLORREF border);

// ---- regions ---------------------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(LPCRECT rc);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(LPCRECT rc);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h);
HRGN CreatePolygonRgn(const POINT* pts, int count, int fill_mode);
HRGN CreatePolyPolygonRgn(const POINT* pts, const int* counts, int polygons, int fill_mode);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
void SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int GetRgnBox(HRGN rgn, LPRECT rc);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, LPCRECT rc);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC hdc, HRGN rgn);
BOOL InvertRgn(HDC hdc, HRGN rgn);
int GetClipRgn(HDC hdc, HRGN rgn);  // 1 and a copy when an application clip is set, else 0

// ---- fonts and text ----------------------------------------------------------------------
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                 BYTE clip_precision, BYTE quality, BYTE pitch_and_family, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* lf);
// Raster font files of the classic system: accepted (their faces are served
// from the platform's own fonts); answers 1.
int AddFontResource(LPCSTR file);
BOOL RemoveFontResource(LPCSTR file);

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rc, LPCSTR text, UINT count,
                const int* dx);
// Answers the height of the text drawn (or measured with DT_CALCRECT).
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT format);  // count -1: to NUL
// Answers MAKELONG(width, height) of the text drawn.
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tab_count,
                   const int* tab_stops, int tab_origin);
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tab_count, const int* tab_stops);
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);  // MAKELONG(cx, cy)
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm);
int GetTextFace(HDC hdc, int count, LPSTR face);
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths);

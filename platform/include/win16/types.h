// Basic types of the classic 16-bit windowing API, as this platform serves it
// on a 64-bit host.
//
// Rules every area of the platform and every module follow:
//  - Integer widths: BYTE/WORD/DWORD are 8/16/32 bits, LONG is int32_t (never
//    the host's 64-bit long). UINT and int are 32 bits here.
//  - WPARAM and LPARAM are pointer-sized so a pointer fits in either, but the
//    message packing is the classic 16-bit one: WM_COMMAND carries
//    lParam = MAKELPARAM(hwndCtl, notifyCode), WM_CTLCOLOR lParam =
//    MAKELPARAM(hwnd, type), WM_HSCROLL lParam = MAKELPARAM(pos, hwndCtl),
//    WM_ACTIVATE lParam = MAKELPARAM(hwndOther, minimized), and so on.
//    For that, every HWND value fits in 16 bits.
//  - Handles are opaque pointer types whose values are small nonzero
//    integers issued by the platform (0 is never a valid handle).
#pragma once

#include <cstddef>
#include <cstdint>

#define TKF_HANDLE(name) \
    struct name##__ {    \
        int unused;      \
    };                   \
    typedef struct name##__* name

// Calling-convention and segment keywords of the classic sources have no
// meaning here.
#ifndef FAR
#define FAR
#endif
#ifndef NEAR
#define NEAR
#endif
#ifndef PASCAL
#define PASCAL
#endif
#define WINAPI
#define CALLBACK
#define _export
#define _far
#define _near
#define __far
#define __near
#define _huge
#define huge

// Exported entry points of a module (library entries, hook procedures and
// callbacks looked up by name). Modules are built with hidden visibility;
// only these are visible.
#define TKF_EXPORT extern "C" __attribute__((visibility("default")))

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint32_t COLORREF;
typedef int HFILE;
typedef uint16_t ATOM;

typedef char* LPSTR;
typedef char* PSTR;
typedef char* NPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef int* LPINT;
typedef UINT* LPUINT;
typedef BOOL* LPBOOL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif
#define VOID void

typedef void* HANDLE;
// Any GDI object: every specific GDI handle (HBITMAP, HBRUSH, ...) converts
// to it implicitly, as classic code that passes them to SelectObject and
// DeleteObject expects; the way back needs a cast.
typedef void* HGDIOBJ;
TKF_HANDLE(HWND);
TKF_HANDLE(HINSTANCE);
TKF_HANDLE(HDC);
TKF_HANDLE(HBITMAP);
TKF_HANDLE(HBRUSH);
TKF_HANDLE(HPEN);
TKF_HANDLE(HFONT);
TKF_HANDLE(HPALETTE);
TKF_HANDLE(HRGN);
TKF_HANDLE(HMENU);
TKF_HANDLE(HICON);
TKF_HANDLE(HCURSOR);
TKF_HANDLE(HRSRC);
TKF_HANDLE(HHOOK);
TKF_HANDLE(HTASK);
TKF_HANDLE(HMMIO);
TKF_HANDLE(HWAVEOUT);
TKF_HANDLE(HMIDIOUT);
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HINSTANCE HMODULE;

typedef int (*FARPROC)();
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
typedef LRESULT (*HOOKPROC)(int, WPARAM, LPARAM);
typedef void (*LINEDDAPROC)(int, int, LPARAM);

struct POINT {
    int x;
    int y;
};
typedef POINT* LPPOINT;

struct SIZE {
    int cx;
    int cy;
};
typedef SIZE* LPSIZE;

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

#define LOWORD(l) ((WORD)((uintptr_t)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((uintptr_t)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | ((WORD)((BYTE)(hi))) << 8))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(uintptr_t)(lo)) | (((DWORD)((WORD)(uintptr_t)(hi))) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)(DWORD)MAKELONG(lo, hi))
#define MAKEPOINT(l) (*((POINT*)&(l)))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

// A point packed into a message's lParam (mouse messages): signed 16 bits each.
#define GET_X_LPARAM(lp) ((int)(SHORT)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(SHORT)HIWORD(lp))

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000u | (DWORD)(WORD)(i)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

#define max_of(a, b) (((a) > (b)) ? (a) : (b))
#define min_of(a, b) (((a) < (b)) ? (a) : (b))

// A handle value for a small integer and back.
template <class H>
inline H tkf_handle(uintptr_t v) {
    return reinterpret_cast<H>(v);
}
template <class H>
inline uintptr_t tkf_handle_value(H h) {
    return reinterpret_cast<uintptr_t>(h);
}

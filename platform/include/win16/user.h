// Windows, messages, input, timers, hooks, painting, cursors and system
// metrics of the classic 16-bit windowing API.
//
// Dialogs, controls (button, edit, static, scroll bar, list box styles and
// messages), MessageBox and the dialog functions live in win16/controls.h.
// Drawing (DCs, brushes, FillRect, DrawText and friends) lives in win16/gdi.h.
#pragma once

#include <cstdarg>

#include "win16/types.h"

// ---- window messages ---------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_WININICHANGE 0x001A
#define WM_DEVMODECHANGE 0x001B
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_TIMECHANGE 0x001E
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_QUEUESYNC 0x0023
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_SPOOLERSTATUS 0x002A
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_COMPACTING 0x0041
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_POWER 0x0048
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// The non-client mouse messages run in the same order as the client ones, 0x160 lower:
// WM_NCLBUTTONDOWN 0x00A1 matches WM_LBUTTONDOWN 0x0201, and WM_NCRBUTTONDBLCLK 0x00A6 matches
// 0x0206. The middle button has no such counterpart here.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
// A range mark for message filters, not a message of its own. It equals WM_KEYDOWN, so one switch
// cannot have a case for both.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
// WM_MOUSEFIRST to WM_MOUSELAST bounds the client mouse messages, 0x0200 to 0x0209, for the first
// and last arguments of GetMessage and PeekMessage. The non-client ones at 0x00A0 lie outside this
// range, so such a filter leaves them queued.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
#define WM_PARENTNOTIFY 0x0210
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
// The message values defined above all lie below this one, so private messages are numbered
// WM_USER + n and cannot collide with them.
#define WM_USER 0x0400

// WM_ACTIVATE wParam
#define WA_INACTIVE 0
#define WA_ACTIVE 1
// Both active codes are nonzero, so a test for anything but WA_INACTIVE covers activation by mouse
// and by other means.
#define WA_CLICKACTIVE 2

// WM_SIZE wParam
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZENORMAL SIZE_RESTORED
#define SIZEICONIC SIZE_MINIMIZED
#define SIZEFULLSCREEN SIZE_MAXIMIZED

// WM_MOUSEACTIVATE results
#define MA_ACTIVATE 1
// Activates the window but discards the click, so the window sees no button message for it;
// MA_ACTIVATE lets the click through.
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3

// WM_SYSCOMMAND wParam
#define SC_SIZE 0xF000
// The commands are multiples of 16 because the classic API uses the low four bits of wParam for
// itself. Mask before comparing: 0xF012 & 0xFFF0 gives 0xF010, which is SC_MOVE.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150
#define SC_ICON SC_MINIMIZE
#define SC_ZOOM SC_MAXIMIZE

// WM_NCHITTEST / WM_SETCURSOR hit codes
#define HTERROR (-2)
// The negative codes need sign extension after packing: LOWORD of -1 is 0xFFFF, which equals
// HTTRANSPARENT only once cast through SHORT.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
// The eight sizing edges and corners, HTLEFT to HTBOTTOMRIGHT, are consecutive from 10 to 17, so a
// range test finds them all.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTREDUCE HTMINBUTTON
#define HTZOOM HTMAXBUTTON

// Mouse message wParam key flags
#define MK_LBUTTON 0x0001
// These are bits that occur together, so test them with & and not ==. A left drag with Control
// held carries 0x0001 | 0x0008 = 0x0009.
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// ---- window styles -------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
// The L suffix makes this a positive 64-bit constant where long is 64 bits, while the same bit in
// a 32-bit LONG makes the value negative. Testing a LONG style with & works, but comparing it to
// WS_POPUP with == does not match.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// This is WS_BORDER | WS_DLGFRAME, not a bit of its own. A plain & is also nonzero for a window
// with just a border, so compare (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The bit alone does not
// tell which is meant: controls read it as group or tab stop, framed windows as a caption button.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
// Comes to 0x00CF0000. WS_OVERLAPPED is zero and adds nothing, so an overlapped window is
// recognised by the absence of WS_POPUP and WS_CHILD.
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW

// Extended styles are a separate set of bits that overlap unrelated window style values. They go
// in the ex_style argument of CreateWindowEx and are read back with GWL_EXSTYLE, never mixed into
// style.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L

// ---- class styles ---------------------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_KEYCVTWINDOW 0x0004
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOKEYCVT 0x0100
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

// With a 32-bit int this is +32768, not the -32768 it would be in 16 bits. A coordinate that has
// passed through SHORT becomes -32768 and no longer compares equal.
#define CW_USEDEFAULT ((int)0x8000)

// ---- ShowWindow ---------------------------------------------------------------
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
// In the classic API this command, SW_SHOWMINNOACTIVE and SW_SHOWNA show a window without
// activating it.
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// ---- SetWindowPos ---------------------------------------------------------------
#define SWP_NOSIZE 0x0001
// The SWP_NO flags switch steps off, so flags of 0 asks for a move, a resize, a reorder and
// activation together. To refresh just the frame, combine 0x0001, 0x0002, 0x0004, 0x0010 and
// SWP_FRAMECHANGED, which gives 0x0037.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER

// The HWND_ values from here to HWND_NOTOPMOST are positions for the insert_after argument of
// SetWindowPos, not windows. The negative ones fill the whole pointer, so they do not survive
// being packed into 16 bits.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)(intptr_t)-1)
#define HWND_NOTOPMOST ((HWND)(intptr_t)-2)
// The same zero as HWND_TOP, with its meaning set by the call: given to MapWindowPoints, it stands
// for screen coordinates.
#define HWND_DESKTOP ((HWND)0)

// ---- GetWindow ---------------------------------------------------------------
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// ---- window and class words -----------------------------------------------------
#define GWL_WNDPROC (-4)
// The predefined indexes are negative so that they cannot clash with offsets into a window's extra
// bytes, which count up from 0. The GWL and GWW prefixes tell whether the long or the word
// function goes with the index.
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// Class indexes overlap window indexes: -8 is GCL_MENUNAME here but GWW_HWNDPARENT for a window.
// They belong to the GetClassWord and GetClassLong family.
#define GCL_MENUNAME (-8)
#define GCW_HBRBACKGROUND (-10)
#define GCW_HCURSOR (-12)
#define GCW_HICON (-14)
#define GCW_HMODULE (-16)
#define GCW_CBWNDEXTRA (-18)
#define GCW_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCW_STYLE (-26)
#define GCW_ATOM (-32)

// ---- PeekMessage ---------------------------------------------------------------
#define PM_NOREMOVE 0x0000
// PM_NOREMOVE is zero, so it is the absence of this bit that leaves the message in the queue.
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// ---- RedrawWindow ---------------------------------------------------------------
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// ---- virtual keys ---------------------------------------------------------------
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. Keys pressed with it normally arrive as WM_SYSKEYDOWN and not WM_KEYDOWN.
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
// Page Up; VK_NEXT is Page Down.
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// '0'..'9' and 'A'..'Z' are their ASCII codes.
#define VK_NUMPAD0 0x60
// The keypad digits are consecutive, so the digit is the key minus VK_NUMPAD0: 0x67 - 0x60 = 7.
// They differ from the codes of the digit row.
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// ---- hooks ---------------------------------------------------------------------
#define WH_MSGFILTER (-1)
// The lowest hook id is -1, so a table indexed by id needs an offset of one: WH_MSGFILTER to
// WH_SHELL takes 12 slots.
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_HARDWARE 8
#define WH_DEBUG 9
#define WH_SHELL 10
// By the classic hook rules, a procedure given a code below zero does no work of its own and
// passes the call to CallNextHookEx.
#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
#define HC_NOREMOVE 3
#define HC_NOREM HC_NOREMOVE

// ---- system metrics ---------------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS 41
#define SM_DBCSENABLED 42
// One past the highest index, for loops and bounds checks. Not each index below it has a name
// here: 24 to 27 are skipped.
#define SM_CMETRICS 43

// ---- SystemParametersInfo ---------------------------------------------------------
#define SPI_GETBEEP 1
#define SPI_SETBEEP 2
#define SPI_GETSCREENSAVETIMEOUT 14
#define SPI_SETSCREENSAVETIMEOUT 15
#define SPI_GETSCREENSAVEACTIVE 16
#define SPI_SETSCREENSAVEACTIVE 17
#define SPIF_UPDATEINIFILE 0x0001
#define SPIF_SENDWININICHANGE 0x0002

// ---- system colours ---------------------------------------------------------------
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// ---- standard cursors and icons -------------------------------------------------
#define IDC_ARROW MAKEINTRESOURCE(32512)
// The name is a number in pointer form, not a string, and must not be dereferenced; IS_INTRESOURCE
// tells the two apart.
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

// Has the same number as IDC_ARROW. Only the choice of LoadIcon or LoadCursor decides which
// resource is meant.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// ---- structures -----------------------------------------------------------------
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    // Counted in bytes. A pointer kept there takes 8 on a 64-bit host, not the classic 4, and is
    // reached with GetWindowLongPtr.
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // The + 1 keeps COLOR_SCROLLBAR, which is 0, distinct from a null brush; COLOR_WINDOW is thus
    // passed as 6.
    HBRUSH hbrBackground;  // a brush, or (HBRUSH)(COLOR_xxx + 1)
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;

// WM_CREATE and WM_NCCREATE carry a pointer to this in lParam. Height comes before width and y
// before x, the reverse of the CreateWindow arguments, so fill it by field name.
struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Travels by pointer with WM_WINDOWPOSCHANGING, whose handler may edit it to alter the move. The
// SWP_ bits in flags tell which fields count: with SWP_NOSIZE, cx and cy are ignored.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;

// ---- rectangles and points ----------------------------------------------------------
void SetRect(LPRECT rc, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT rc);
void CopyRect(LPRECT dst, LPCRECT src);
// Moves every edge outwards, so the width grows by twice dx: (0, 0, 10, 10) inflated by 1 becomes
// (-1, -1, 11, 11). Negative amounts shrink it.
void InflateRect(LPRECT rc, int dx, int dy);
void OffsetRect(LPRECT rc, int dx, int dy);
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL IsRectEmpty(LPCRECT rc);
BOOL EqualRect(LPCRECT a, LPCRECT b);
// The right and bottom edges are outside by the classic convention: in (0, 0, 10, 10), x = 9 is
// inside and x = 10 is not.
BOOL PtInRect(LPCRECT rc, POINT pt);

// ---- window classes ---------------------------------------------------------------
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR class_name, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR class_name, LPWNDCLASS wc);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
WORD GetClassWord(HWND hwnd, int index);
WORD SetClassWord(HWND hwnd, int index, WORD value);
LONG GetClassLong(HWND hwnd, int index);
LONG SetClassLong(HWND hwnd, int index, LONG value);

// ---- windows -----------------------------------------------------------------------
HWND CreateWindow(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param);
// For a child window, menu_or_id is the control's number cast to HMENU, the one GetDlgCtrlID
// answers; for other windows it is a menu.
HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// To restore the earlier state, pass the negated answer back: if it was already disabled, the
// answer is nonzero and the window stays disabled.
BOOL EnableWindow(HWND hwnd, BOOL enable);  // answers whether it was disabled
BOOL ShowWindow(HWND hwnd, int cmd);        // answers whether it was visible
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL CloseWindow(HWND hwnd);  // minimises (classic meaning)

HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a popup
HWND SetParent(HWND child, HWND new_parent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetNextWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);  // NULL: the topmost top-level window
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND hwnd);
HWND FindWindow(LPCSTR class_name, LPCSTR title);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
// The enumeration goes on while proc answers nonzero; FALSE ends it early. lParam is handed to
// proc unchanged and can carry a pointer.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
int GetDlgCtrlID(HWND hwnd);

void GetWindowRect(HWND hwnd, LPRECT rc);  // screen coordinates
void GetClientRect(HWND hwnd, LPRECT rc);  // (0, 0, width, height)
void ClientToScreen(HWND hwnd, LPPOINT pt);
void ScreenToClient(HWND hwnd, LPPOINT pt);
// The count is in points. A RECT has the layout of two POINTs, so it is converted by casting its
// address and passing 2.
void MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND parent, POINT pt);  // client coordinates of parent

WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
// GWL_WNDPROC answers and takes the procedure's address; the value is kept
// pointer-wide here (LONG_PTR semantics), use the WNDPROC variants to be safe.
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WNDPROC GetWindowProc(HWND hwnd);
// Keep the procedure that was in place and forward unhandled messages to it through
// CallWindowProc; otherwise the window loses its former behaviour.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);  // subclassing
// Pointer-wide window values (GWL_WNDPROC, or extra bytes holding a pointer).
LPARAM GetWindowLongPtr(HWND hwnd, int index);
// LPARAM holds a full pointer where LONG keeps 32 bits: 0x7F0012345678 cut to a LONG leaves
// 0x12345678.
LPARAM SetWindowLongPtr(HWND hwnd, int index, LPARAM value);

void SetWindowText(HWND hwnd, LPCSTR text);
// size includes the terminating zero, so a buffer for the whole text needs GetWindowTextLength +
// 1.
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);

// ---- activation, focus, capture ------------------------------------------------------
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// ---- painting -----------------------------------------------------------------------
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
// Pairs with BeginPaint and takes the same structure. A WM_PAINT handler needs the pair even when
// it draws nothing, because BeginPaint clears the update region and WM_PAINT would otherwise keep
// coming.
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
// Returns a DC from GetDC or GetWindowDC. One from BeginPaint goes back through EndPaint instead.
int ReleaseDC(HWND hwnd, HDC hdc);
void InvalidateRect(HWND hwnd, LPCRECT rc, BOOL erase);  // NULL: the whole client area
void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
void ValidateRect(HWND hwnd, LPCRECT rc);
void ValidateRgn(HWND hwnd, HRGN rgn);
BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
// Sends WM_PAINT at once if there is an update region; InvalidateRect alone just marks the area
// for a later WM_PAINT.
void UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, LPCRECT rc, HRGN rgn, UINT flags);
BOOL LockWindowUpdate(HWND hwnd);

// ---- messages ---------------------------------------------------------------------
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exit_code);
// Returns after the window procedure has handled the message, so lParam may point at a local
// variable. With PostMessage the caller may be gone by then, so what it points at must live
// longer.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A first and last of 0 mean no filtering.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);  // FALSE on WM_QUIT
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags);
void WaitMessage();
// Belongs between GetMessage and DispatchMessage: it queues WM_CHAR for a key-down message, and
// without it windows get no character input.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD GetMessageTime();
// Coordinates can be negative, so unpack them with GET_X_LPARAM and GET_Y_LPARAM: x = -5 is stored
// as 0xFFFB, which LOWORD alone would read as 65531.
DWORD GetMessagePos();  // MAKELONG(x, y) in screen coordinates
LONG GetMessageExtraInfo();
BOOL InSendMessage();
DWORD GetQueueStatus(UINT flags);
BOOL GetInputState();  // a key or mouse button message is waiting
BOOL Yield();

// ---- timers ---------------------------------------------------------------------
UINT SetTimer(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- keyboard -----------------------------------------------------------------------
SHORT GetKeyState(int vkey);       // high bit: down; low bit: toggled
// The high bit makes a SHORT negative, so "is down" can be written as a result below 0.
// GetKeyState instead reflects the keyboard as of the last message retrieved.
SHORT GetAsyncKeyState(int vkey);  // high bit: down now; low bit: pressed since last call
void GetKeyboardState(BYTE* keys);  // 256 bytes
void SetKeyboardState(BYTE* keys);

// ---- hooks -----------------------------------------------------------------------
HHOOK SetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE instance, HTASK task);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// ---- cursor and mouse -----------------------------------------------------------------
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);  // NULL instance: a standard cursor
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);  // answers the previous cursor
HCURSOR GetCursor();
// Calls nest: two hides from 0 lead to -2, and two shows are needed before the cursor is visible
// again.
int ShowCursor(BOOL show);  // answers the new display counter (shown while >= 0)
BOOL DestroyCursor(HCURSOR cursor);
void GetCursorPos(LPPOINT pt);
void SetCursorPos(int x, int y);
void ClipCursor(LPCRECT rc);  // NULL: free
void GetClipCursor(LPRECT rc);
BOOL SwapMouseButton(BOOL swap);
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT ms);

// ---- system --------------------------------------------------------------------
int GetSystemMetrics(int index);
BOOL SystemParametersInfo(UINT action, UINT uParam, LPVOID pv, UINT update);
DWORD GetSysColor(int index);
// The two arrays run in parallel, and each needs at least count entries.
void SetSysColors(int count, const int* indexes, const COLORREF* colours);
void MessageBeep(UINT type);
// There is no size argument, so the caller's buffer must have room for the whole result and its
// terminating zero.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
// The caller keeps ownership of args and still has to call va_end. Its value is unspecified
// afterwards, so take a va_copy first if the arguments are needed twice.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args);

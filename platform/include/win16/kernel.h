// KERNEL services of the classic windowing API: modules, memory, settings
// files (private profiles), resources, the clock and a few string helpers.
//
// Module code includes this through "win16.h". The C run-time names that the
// classic code calls (fopen, stat, chdir, rand, time, ...) are served through
// the DOS layer and the platform clock: see "win16/dos.h" and "win16/crt.h".
#pragma once

#include <cstdint>
#include <cstring>

#include "win16/types.h"
#include "win16/crt.h"
#include "win16/dos.h"

// ---- global and local memory ----------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
// GlobalFlags results.
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define NONZEROLHND LMEM_MOVEABLE
#define NONZEROLPTR LMEM_FIXED
#define LMEM_DISCARDED 0x4000
#define LMEM_LOCKCOUNT 0x00FF

// Blocks live on the host heap. A handle stays valid until GlobalFree; the
// address GlobalLock answers stays put until GlobalReAlloc (or free).
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL mem);  // NULL on success, the handle on failure
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);   // TRUE while the block is still locked
DWORD GlobalSize(HGLOBAL mem);    // 0 for an unknown handle
UINT GlobalFlags(HGLOBAL mem);    // lock count in the low byte
HGLOBAL GlobalHandle(LPCVOID locked_address);
// Largest free block after compacting (plentiful unless TKF_LOWMEM=1).
DWORD GlobalCompact(DWORD min_free);
UINT GlobalPageLock(HGLOBAL mem);
UINT GlobalPageUnlock(HGLOBAL mem);
#define GlobalDiscard(h) GlobalReAlloc((h), 0, GMEM_MOVEABLE)
#define GlobalAllocPtr(flags, cb) GlobalLock(GlobalAlloc((flags), (cb)))
#define GlobalFreePtr(lp) (GlobalUnlock(GlobalHandle(lp)), GlobalFree(GlobalHandle(lp)))

HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags);
HLOCAL LocalFree(HLOCAL mem);
void* LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
UINT LocalSize(HLOCAL mem);
UINT LocalCompact(UINT min_free);

// Free global space in bytes.
DWORD GetFreeSpace(UINT flags);

// Machine description: protected mode on a 486 with a coprocessor in enhanced
// mode, so no part of the system takes it for a slow machine.
#define WF_PMODE 0x0001
#define WF_CPU286 0x0002
#define WF_CPU386 0x0004
#define WF_CPU486 0x0008
#define WF_STANDARD 0x0010
#define WF_WIN286 0x0010
#define WF_ENHANCED 0x0020
#define WF_WIN386 0x0020
#define WF_CPU086 0x0040
#define WF_CPU186 0x0080
#define WF_LARGEFRAME 0x0100
#define WF_SMALLFRAME 0x0200
#define WF_80x87 0x0400
DWORD GetWinFlags();
DWORD GetVersion();  // 3.10

// ---- clock -------------------------------------------------------------------------
// Milliseconds of the platform clock (virtual when headless).
DWORD GetTickCount();
DWORD GetCurrentTime();
DWORD timeGetTime();

// ---- modules -------------------------------------------------------------------------
// LoadLibrary takes a DOS path or a bare name, resolved through the DOS
// namespace only (relative names against the current directory); "x.dll" is
// the shared object "x.so" in that directory. Answers an instance above 32,
// or an error code of 32 or less: 2 file not found, 3 path not found,
// 11 not a loadable module.
HINSTANCE LoadLibrary(LPCSTR name);
// Unloads for real when the last user frees it; deferred while code of the
// module is on the stack.
BOOL FreeLibrary(HINSTANCE module);
// Entries compare without regard to case ("RunZoomMap" finds "RUNZOOMMAP").
FARPROC GetProcAddress(HINSTANCE module, LPCSTR proc);
// A loaded module by name ("TKFZM", "tkfzm.dll" or a path), or the
// pseudo-module "KERNEL"; NULL when none.
HMODULE GetModuleHandle(LPCSTR name);
// The module's DOS path ("C:\TOSKFENK\META\TOSKFENK.EXE"); NULL means the
// program. Answers the length copied, 0 on failure.
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
int GetModuleUsage(HINSTANCE module);
HTASK GetCurrentTask();
UINT SetErrorMode(UINT mode);
void OutputDebugString(LPCSTR text);

// Callbacks need no thunks here.
template <class F>
inline F MakeProcInstance(F proc, HINSTANCE) {
    return proc;
}
template <class F>
inline void FreeProcInstance(F) {}

// ---- settings files -------------------------------------------------------------------
// A file name without a path lies in the Windows directory (TKF_WINDIR).
// Sections and keys compare without regard to case; writes replace the file
// atomically, so a failed write leaves the old file whole.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file);
// A NULL key lists the section's keys, a NULL section lists the sections
// (each zero-terminated, a second zero at the end).
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size,
                            LPCSTR file);
// A NULL value deletes the key, a NULL key deletes the section.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// The same on "WIN.INI".
UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// ---- classic file calls (through the DOS layer) ----------------------------------------
#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000
#define OFS_MAXPATHNAME 128
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
};
typedef OFSTRUCT* LPOFSTRUCT;

HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT mode);
HFILE _lopen(LPCSTR name, int mode);
HFILE _lcreat(LPCSTR name, int attributes);
UINT _lread(HFILE file, void* buffer, UINT bytes);
UINT _lwrite(HFILE file, const void* buffer, UINT bytes);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);

// ---- resources ------------------------------------------------------------------------------
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// Names and types are strings (compared without regard to case; "#12" is
// number 12) or MAKEINTRESOURCE numbers. A NULL instance means the program.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC res);
void* LockResource(HGLOBAL res);
BOOL UnlockResource(HGLOBAL res);
BOOL FreeResource(HGLOBAL res);
DWORD SizeofResource(HINSTANCE module, HRSRC res);
// String `id` of the module's string table into `buffer` (size with the
// terminator); answers the length copied, 0 when there is none. Each string
// is a resource of its own here (type RT_STRING, number = the string's id,
// bytes = its text), not a block of sixteen.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

// ---- strings -------------------------------------------------------------------------------------
inline LPSTR lstrcpy(LPSTR dst, LPCSTR src) { return std::strcpy(dst, src); }
inline LPSTR lstrcat(LPSTR dst, LPCSTR src) { return std::strcat(dst, src); }
inline int lstrlen(LPCSTR s) { return s ? (int)std::strlen(s) : 0; }
inline int lstrcmp(LPCSTR a, LPCSTR b) { return std::strcmp(a, b); }
int lstrcmpi(LPCSTR a, LPCSTR b);
// Copies at most size-1 characters and always terminates.
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size);
LPSTR AnsiUpper(LPSTR s);
LPSTR AnsiLower(LPSTR s);

// ---- the module's identity (per module, from the tkfmodule library) --------------------------------
// The instance handle of the module this code is linked into: valid from the
// module's first static constructor on.
HINSTANCE tkf_module_instance();

// One resource of a module's embedded table, as the resource compiler writes
// it. A type or name with `*_str` NULL is the number `*_id`.
struct TkfResourceEntry {
    const char* type_str;
    uint16_t type_id;
    const char* name_str;
    uint16_t name_id;
    const uint8_t* data;
    uint32_t size;
};
struct TkfResourceTable {
    const TkfResourceEntry* entries;
    uint32_t count;
};
// Called by the module's registration constructor: tells the loader about
// the module that contains `address_in_module` and its resource table, and
// answers its instance handle.
extern "C" HINSTANCE tkf_kernel_register_module(const TkfResourceTable* table, const void* address_in_module);

// The DOS file namespace: drive letters, a current drive, a current
// directory per drive, backslashes, and names matched without regard to case.
//
// Drives. TKF_DRIVES maps letters to host directories ("C=/dir;D=/other").
// Without it the program's own directory decides:
//   - drive C is the parent of the program directory, so the program
//     directory itself is C:\<NAME> (a build's "bin" is C:\BIN);
//   - drive D is the data disc: the first of <program dir>/../disc (a build
//     tree), <program dir>/../share/toskfenk and <program dir>/../../share/
//     toskfenk (installs) that exists;
//   - the current drive is C, its current directory the program directory.
// Letters that are not mapped are absent drives.
//
// How module code reaches this layer. Every module (the program and each
// plug-in) links the tkfmodule library, which defines, hidden inside the
// module, the C run-time functions fopen, fclose, freopen, remove, rename,
// unlink, stat, access, chdir, getcwd, mkdir, rmdir, rand, srand and time.
// The static linker binds the module's own calls (and those of the static
// libraries it links) to these definitions instead of the host's, so the
// classic names work whatever headers are included and in whatever order;
// the platform library itself keeps the host's functions. They forward to
// the tkf_ functions below. In the platform's own code (the class library's
// files, the sound engine) call the tkf_ functions or tkf::dos::resolve.
//
// Conventions of the classic run-time kept here: stat() sets st_dev (and
// st_rdev) to the drive number (0 = A), chdir() with a drive letter changes
// that drive's directory without changing the current drive, getcwd() and
// _getdcwd() answer "D:\TOSKFENK\META" (upper case), _chdrive(1) is A,
// mkdir() takes the path alone (the POSIX form with a mode works too).
// A name "x.dll" or "x.exe" that does not exist as given finds the build's
// "x.so" or "x" beside it, so file tests on modules see the modules.
#pragma once

#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif
#ifndef _MAX_DRIVE
#define _MAX_DRIVE 3
#endif
#ifndef _MAX_DIR
#define _MAX_DIR 256
#endif
#ifndef _MAX_FNAME
#define _MAX_FNAME 256
#endif
#ifndef _MAX_EXT
#define _MAX_EXT 256
#endif

// ---- the DOS forms of the run-time calls ------------------------------------------
FILE* tkf_fopen(const char* dos_path, const char* mode);
FILE* tkf_freopen(const char* dos_path, const char* mode, FILE* stream);
// Closes; a file opened for writing adds the trace line file.write.
int tkf_fclose(FILE* stream);
int tkf_remove(const char* dos_path);
int tkf_rename(const char* dos_from, const char* dos_to);
int tkf_stat(const char* dos_path, struct stat* st);
int tkf_access(const char* dos_path, int mode);
int tkf_chdir(const char* dos_path);
char* tkf_getcwd(char* buffer, int size);  // NULL buffer: allocated with malloc
int tkf_mkdir(const char* dos_path);
int tkf_rmdir(const char* dos_path);

// ---- the run-time's drive calls ---------------------------------------------------------
// Drive numbers: 1 = A ... 26 = Z; 0 in _getdcwd means the current drive.
int _chdrive(int drive);   // 0 on success, -1 for an absent drive
int _getdrive();
char* _getdcwd(int drive, char* buffer, int size);
// Bit n set when drive n (0 = A) is mapped.
unsigned long _getdrives();

inline int _access(const char* p, int mode) { return tkf_access(p, mode); }
inline int _chdir(const char* p) { return tkf_chdir(p); }
inline char* _getcwd(char* b, int size) { return tkf_getcwd(b, size); }
inline int _mkdir(const char* p) { return tkf_mkdir(p); }
inline int _rmdir(const char* p) { return tkf_rmdir(p); }
inline int _unlink(const char* p) { return tkf_remove(p); }
// The one-argument form of the classic run-time.
int mkdir(const char* dos_path);
// `struct _stat` and `_stat(path, &st)` are the host's `stat` (served by the
// DOS layer in modules).
#ifndef _stat
#define _stat stat
#endif

// ---- directory search ----------------------------------------------------------------------
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20
struct find_t {
    char reserved[21];
    char attrib;
    unsigned short wr_time;
    unsigned short wr_date;
    long size;
    char name[13];
};
// Wild cards * and ? in the last component; directories only when
// _A_SUBDIR is asked for. 0 when found, else an error number.
unsigned _dos_findfirst(const char* dos_pattern, unsigned attributes, struct find_t* found);
unsigned _dos_findnext(struct find_t* found);

// ---- helpers for the platform and its modules ----------------------------------------------
// The trace line file.write for a file written some other way (the error
// log, a save file written through a file descriptor).
void tkf_note_file_written(const char* dos_path);

// The classic C run-time as module code expects it: the 15-bit rand()
// (RAND_MAX 32767) seeded by srand() or the setting TKF_SEED, time() from the
// platform clock, and the string helpers of the classic run-time library.
//
// rand, srand and time (like the file calls of "win16/dos.h") are defined
// inside every module by the tkfmodule library, so a module's calls reach
// them whatever it includes later. As with the static run-time each module
// of the classic system carried, every module has its own generator: it
// starts from TKF_SEED (else 1) each time the module is loaded. tkf_rand and
// tkf_srand are the platform's own generator of the same kind; time() is
// tkf_time. The header includes <cstdlib> and <ctime> first and then sets
// RAND_MAX, so a later include of either leaves RAND_MAX at 32767.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdlib.h>
#include <time.h>

#undef RAND_MAX
#define RAND_MAX 32767

// next = next * 214013 + 2531011; answers (next >> 16) & 0x7FFF.
int tkf_rand();
void tkf_srand(unsigned int seed);
// Seconds since 1970 from the platform clock (a fixed start date with
// TKF_SEED headless).
time_t tkf_time(time_t* out);
// The seed a generator starts from: TKF_SEED when set, else 1.
extern "C" unsigned int tkf_crt_initial_seed();

// ---- strings of the classic run-time ----------------------------------------------
inline int _stricmp(const char* a, const char* b) {
    for (;; ++a, ++b) {
        int ca = std::tolower((unsigned char)*a), cb = std::tolower((unsigned char)*b);
        if (ca != cb || ca == 0) return ca - cb;
    }
}
inline int _strnicmp(const char* a, const char* b, size_t n) {
    for (; n > 0; --n, ++a, ++b) {
        int ca = std::tolower((unsigned char)*a), cb = std::tolower((unsigned char)*b);
        if (ca != cb || ca == 0) return ca - cb;
    }
    return 0;
}
inline int stricmp(const char* a, const char* b) { return _stricmp(a, b); }
inline int strnicmp(const char* a, const char* b, size_t n) { return _strnicmp(a, b, n); }
inline int _strcmpi(const char* a, const char* b) { return _stricmp(a, b); }
inline int strcmpi(const char* a, const char* b) { return _stricmp(a, b); }
inline char* _strupr(char* s) {
    for (char* p = s; *p; ++p) *p = (char)std::toupper((unsigned char)*p);
    return s;
}
inline char* _strlwr(char* s) {
    for (char* p = s; *p; ++p) *p = (char)std::tolower((unsigned char)*p);
    return s;
}
inline char* strupr(char* s) { return _strupr(s); }
inline char* strlwr(char* s) { return _strlwr(s); }
// Number to text in a radix of 2..36 (negative values signed in radix 10).
char* _ltoa(long value, char* buffer, int radix);
char* _ultoa(unsigned long value, char* buffer, int radix);
inline char* _itoa(int value, char* buffer, int radix) { return _ltoa(value, buffer, radix); }
inline char* itoa(int value, char* buffer, int radix) { return _ltoa(value, buffer, radix); }
inline char* ltoa(long value, char* buffer, int radix) { return _ltoa(value, buffer, radix); }

// Far-pointer forms are the plain ones here.
#define _fmemcpy memcpy
#define _fmemmove memmove
#define _fmemset memset
#define _fmemcmp memcmp
#define _fstrcpy strcpy
#define _fstrncpy strncpy
#define _fstrcat strcat
#define _fstrlen strlen
#define _fstrcmp strcmp
#define _fstricmp _stricmp
#define _fstrchr strchr
#define _fstrrchr strrchr
#define _fstrstr strstr
#define _fmalloc malloc
#define _ffree free
#define _fcalloc calloc
#define _frealloc realloc

// String helpers of the classic API and run-time.
#include <cctype>
#include <cstring>

#include "win16/crt.h"
#include "win16/kernel.h"

// Compares, copies, recases and formats zero-terminated text for callers that may pass null: a
// null string compares as empty, and a null buffer is handed back untouched. _ltoa leans on _ultoa
// for the digits.
int lstrcmpi(LPCSTR a, LPCSTR b) { return _stricmp(a ? a : "", b ? b : ""); }

LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size) {
    if (dst == nullptr || size <= 0) return dst;
    int i = 0;
    for (; src && i < size - 1 && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

LPSTR AnsiUpper(LPSTR s) { return s ? _strupr(s) : s; }
LPSTR AnsiLower(LPSTR s) { return s ? _strlwr(s) : s; }

char* _ultoa(unsigned long value, char* buffer, int radix) {
    if (buffer == nullptr) return nullptr;
    if (radix < 2 || radix > 36) radix = 10;
    char tmp[72];
    int n = 0;
    do {
        int d = (int)(value % (unsigned long)radix);
        tmp[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
        value /= (unsigned long)radix;
    } while (value);
    for (int i = 0; i < n; ++i) buffer[i] = tmp[n - 1 - i];
    buffer[n] = 0;
    return buffer;
}

char* _ltoa(long value, char* buffer, int radix) {
    if (buffer == nullptr) return nullptr;
    if (radix == 10 && value < 0) {
        buffer[0] = '-';
        // Negating in unsigned arithmetic keeps the most negative long defined: with 32 bits, 0 -
        // 0x80000000 is 2147483648, written after the minus sign.
        _ultoa(0ul - (unsigned long)value, buffer + 1, 10);
        return buffer;
    }
    return _ultoa((unsigned long)value, buffer, radix);
}

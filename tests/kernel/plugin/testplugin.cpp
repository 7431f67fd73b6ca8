// A plug-in for the kernel's tests: module data that a reload must reset,
// entries exported in capitals, and the run-time calls a module makes.
#include <cstdio>
#include <cstdlib>

#include "win16.h"

namespace {
int g_counter = 5;
struct Built {
    HINSTANCE seen;
    Built() : seen(tkf_module_instance()) {}
};
// A static object of the module sees the module's handle already.
Built g_built;
}  // namespace

TKF_EXPORT int RUNX() { return 42; }
TKF_EXPORT int BUMPCOUNTER() { return ++g_counter; }
TKF_EXPORT HINSTANCE MODULEINSTANCE() { return tkf_module_instance(); }
TKF_EXPORT HINSTANCE INSTANCEATSTART() { return g_built.seen; }
TKF_EXPORT void MODSRAND(unsigned seed) { srand(seed); }
TKF_EXPORT int MODRAND() { return rand(); }
TKF_EXPORT long MODTIME() { return (long)time(nullptr); }
// Opens a file with the classic run-time names: 1 when it could be read.
TKF_EXPORT int MODOPEN(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    int c = fgetc(f);
    fclose(f);
    return c != EOF;
}
TKF_EXPORT int MODWRITE(const char* path, const char* text) {
    FILE* f = fopen(path, "w");
    if (!f) return 0;
    fputs(text, f);
    return fclose(f) == 0;
}
TKF_EXPORT int MODCHDIR(const char* path) { return chdir(path); }
TKF_EXPORT int MODSTATDRIVE(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 ? (int)st.st_dev : -1;
}

// The part of the platform that lives inside every module (the program and
// each plug-in), with hidden visibility so that each module has its own:
//  - its instance handle, registered with the loader together with the
//    module's embedded resource table by a constructor of priority 101,
//    before the module's own static objects are built;
//  - the C run-time names that classic code calls, bound here to the DOS
//    file namespace, the platform clock and a generator of the module's
//    own (see win16/dos.h and win16/crt.h for why this is done at link time).
//
// The resource compiler's table refers to tkf_module_link_anchor, so this
// object is always part of the module's link.
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "win16/kernel.h"

// Written by the resource compiler into the module (empty for a module
// without a resource script).
extern "C" const TkfResourceTable tkf_module_resource_table;
extern "C" const int tkf_module_link_anchor = 1;

namespace {
HINSTANCE g_instance = nullptr;
unsigned int g_rand_next = 1;

void register_module() {
    static const char here = 0;
    g_instance = tkf_kernel_register_module(&tkf_module_resource_table, &here);
    g_rand_next = tkf_crt_initial_seed();
}
}  // namespace

__attribute__((constructor(101))) static void tkf_module_register() {
    if (!g_instance) register_module();
}

HINSTANCE tkf_module_instance() {
    if (!g_instance) register_module();
    return g_instance;
}

extern "C" {

FILE* fopen(const char* __restrict path, const char* __restrict mode) { return tkf_fopen(path, mode); }
FILE* freopen(const char* __restrict path, const char* __restrict mode, FILE* __restrict stream) {
    return tkf_freopen(path, mode, stream);
}
int fclose(FILE* stream) { return tkf_fclose(stream); }
int remove(const char* path) __THROW { return tkf_remove(path); }
int rename(const char* from, const char* to) __THROW { return tkf_rename(from, to); }
int unlink(const char* path) __THROW { return tkf_remove(path); }
int stat(const char* __restrict path, struct stat* __restrict st) __THROW { return tkf_stat(path, st); }
int access(const char* path, int mode) __THROW { return tkf_access(path, mode); }
int chdir(const char* path) __THROW { return tkf_chdir(path); }
char* getcwd(char* buffer, size_t size) __THROW { return tkf_getcwd(buffer, (int)(size > 0x7FFFFFFF ? 0x7FFFFFFF : size)); }
int mkdir(const char* path, mode_t) __THROW { return tkf_mkdir(path); }
int rmdir(const char* path) __THROW { return tkf_rmdir(path); }

int rand(void) __THROW {
    g_rand_next = g_rand_next * 214013u + 2531011u;
    return (int)((g_rand_next >> 16) & 0x7FFF);
}
void srand(unsigned int seed) __THROW { g_rand_next = seed; }
time_t time(time_t* out) __THROW { return tkf_time(out); }

}  // extern "C"

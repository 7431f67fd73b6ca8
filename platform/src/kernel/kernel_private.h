// Pieces shared by the kernel's own sources.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "win16/kernel.h"

namespace tkf::kernel {
// The table entry of a module's resource (null when none).
const TkfResourceEntry* find_resource_entry(HINSTANCE module, const char* type, const char* name);
// GETFREEMEMINFO: free 4096-byte pages in both words.
DWORD free_mem_info();
// The open file of a classic file handle (OpenFile, _lopen); null if none.
FILE* file_of(HFILE h);
HFILE close_handle(HFILE h);
// Host directory of the running program (canonical, no trailing slash).
std::string program_directory();
// Host path of the running program's file.
std::string program_file();
}  // namespace tkf::kernel

namespace tkf::dos {
int change_directory(const char* dos_path);
int change_drive(int drive);  // 1 = A
std::optional<std::string> drive_directory(int drive);  // 0 = current
unsigned long mapped_drives();
int drive_of(const char* dos_path);  // 0 = A
}  // namespace tkf::dos

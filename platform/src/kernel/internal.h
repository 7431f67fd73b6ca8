// What the kernel area gives the other areas of the platform: the DOS
// namespace, the module registry (resources, instance of an address, the
// guard for module code on the stack) and the settings-file locations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "win16/kernel.h"
#include "win16/types.h"

namespace tkf::dos {

// The host path of a DOS path: drive letter (else the current drive),
// current directory of that drive for relative paths, "\" or "/" as
// separators, "." and "..", each component matched without regard to case.
// For a file to create (`for_create`), the directory must exist and a last
// component that does not exist yet is kept as given. A missing file,
// directory or drive gives nullopt.
std::optional<std::string> resolve(const char* dos_path, bool for_create = false);

// The absolute DOS form of a DOS path ("C:\TOSKFENK\META\X.INI", upper case),
// whether or not it exists; empty for an absent drive.
std::string absolute(const char* dos_path);

// The DOS path of a host path that lies on a mapped drive (the deepest
// mapping wins); nullopt when none holds it.
std::optional<std::string> to_dos(const std::string& host_path);

// fopen through the namespace; the file is remembered so that closing it
// with close_file (or the module's fclose) traces `file.write` when it was
// opened for writing.
FILE* open_file(const char* dos_path, const char* mode);
int close_file(FILE* f);
// Traces `file.write path="<absolute DOS path>"`.
void note_written(const char* dos_path);
// Same for a host path (settings files in the Windows directory, which need
// not lie on a drive): the DOS path when it has one, else the host path.
void note_written_host(const std::string& host_path);

// Current drive (0 = A) and the DOS form of the current directory.
int current_drive();
std::string current_directory();

// Reads TKF_DRIVES again and forgets the current directories (tests).
void reset();

}  // namespace tkf::dos

namespace tkf::kernel {

// A module's embedded resource. `data` is null when there is none; a found
// resource of no bytes has a non-null data pointer and size 0.
// `type` and `name` are strings or MAKEINTRESOURCE numbers; "#12" is 12;
// strings compare without regard to case. A null instance is the program.
std::span<const uint8_t> find_resource(HINSTANCE module, const char* type, const char* name);

// The module whose code or data holds the address (0 when none: platform or
// host library code).
HINSTANCE module_of_address(const void* address);
// The program's instance (0 before it registered).
HINSTANCE program_instance();
// Whether the handle is a loaded module (or the program).
bool is_module(HINSTANCE module);

// "TKFZM", "TOSKFENK"; empty for an unknown handle.
std::string module_name(HINSTANCE module);
// Host path of the module's file; empty for an unknown handle.
std::string module_path(HINSTANCE module);

// Code of `module` is on the stack while a guard lives: FreeLibrary of the
// module is deferred until the last guard of that module ends. Guards of an
// unknown module or of 0 do nothing. Not copyable; nest freely.
class ModuleCall {
public:
    explicit ModuleCall(HINSTANCE module);
    ~ModuleCall();
    ModuleCall(const ModuleCall&) = delete;
    ModuleCall& operator=(const ModuleCall&) = delete;

private:
    HINSTANCE module_;
};

// The Windows directory (host path): TKF_WINDIR, else the user's
// configuration directory ($XDG_CONFIG_HOME or ~/.config, + "/toskfenk"),
// created on first use.
std::string windows_directory();
// The file the class library's application profile uses for a module:
// "<MODULE>.INI" (no path, so the profile calls look in the Windows
// directory); "TOSKFENK.INI" for the program.
std::string app_profile_path(HINSTANCE module);
// Host path of a settings file name as the profile calls take it (a name
// without a path lies in the Windows directory; others go through the DOS
// namespace). nullopt when its directory does not exist.
std::optional<std::string> profile_host_path(const char* file);

}  // namespace tkf::kernel

// Settings files: the private-profile calls on files in the Windows
// directory (or at a DOS path), written atomically.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <vector>
#include <algorithm>
#include <strings.h>

#include "core/core.h"
#include "kernel/internal.h"
#include "kernel/kernel_private.h"
#include "kernel/profile_parser.h"
#include "win16/kernel.h"

namespace tkf::kernel {
namespace {

std::recursive_mutex g_profile_mutex;

// Settings files are small; anything past this is not a settings file.
constexpr size_t kMaxProfileBytes = 4u * 1024 * 1024;

// Makes missing parents first by calling itself on the part before the last slash; "slash > 0"
// ends the climb at the root. A path that exists but is no directory gives false.
bool make_dirs(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !make_dirs(dir.substr(0, slash))) return false;
    // EEXIST counts as success because another process may make the directory between the stat and
    // the mkdir.
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// A file that cannot be opened reads as empty text, so lookups fall back to their defaults and a
// write to a file that does not exist yet starts from nothing.
std::string read_file(const std::string& path) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < kMaxProfileBytes) text.append(buf, n);
    std::fclose(f);
    // The cap is tested before each append, so the last chunk can carry the text past it.
    if (text.size() > kMaxProfileBytes) text.resize(kMaxProfileBytes);
    return text;
}

// Writes `text` to `path` through a temporary file in the same directory and
// a rename, so readers see the old file or the new one, never a part.
bool write_file_atomically(const std::string& path, const std::string& text) {
    struct stat st;
    bool existed = ::stat(path.c_str(), &st) == 0;
    // A rename needs write permission on the directory only, so without this test it would replace
    // a read-only file. It also keeps a directory or device from being taken for a settings file.
    if (existed && (!S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0)) return false;
    std::string tmp = path + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // zero. The final name is then used for the rename or the unlink.
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back(0);
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    bool ok = true;
    size_t off = 0;
    // write may take only part of the text; off marks what is done, and a call interrupted by a
    // signal is tried again.
    while (ok && off < text.size()) {
        ssize_t w = ::write(fd, text.data() + off, text.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else off += (size_t)w;
    }
    // mkstemp creates the file readable by its owner only, so the mode is set before the rename:
    // the old file's mode, or what a newly created file would get.
    if (ok) {
        mode_t mode = 0644;
        if (existed) {
            mode = st.st_mode & 07777;
        } else {
            // The mask can only be read by setting it, hence the second call that puts it back. A
            // mask of 022 gives 0666 & ~022 = 0644.
            mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd, mode);
        // The data must reach the disk before the rename, or a crash could leave the final name on
        // an incomplete file.
        ok = ::fsync(fd) == 0;
    }
    // close can report a late write error, and the old file must then stay in place.
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(name.data(), path.c_str()) == 0;
    if (!ok) ::unlink(name.data());
    return ok;
}

// A line break inside a name or value would be read back as a further line: "a\n[b]" would open a
// section b. As "a [b]" it stays one value. Null becomes an empty string.
std::string clean(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

// The first setting that is not empty decides: TKF_WINDIR as it stands, else a subdirectory of
// XDG_CONFIG_HOME, of HOME's .config or of /tmp. The directory is created on the way, and if
// realpath fails the path is returned as built.
std::string windows_directory() {
    std::string dir = core::setting("TKF_WINDIR");
    if (dir.empty()) {
        std::string base = core::setting("XDG_CONFIG_HOME");
        if (base.empty()) {
            std::string home = core::setting("HOME");
            base = home.empty() ? "/tmp" : home + "/.config";
        }
        dir = base + "/toskfenk";
    }
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    make_dirs(dir);
    char buf[PATH_MAX];
    if (::realpath(dir.c_str(), buf)) dir = buf;
    return dir;
}

// Returns a bare name, which profile_host_path places in the Windows directory. A handle that
// names no module falls back to the program, then to a fixed name.
std::string app_profile_path(HINSTANCE module) {
    std::string name = module_name(module);
    if (name.empty()) name = module_name(program_instance());
    if (name.empty()) name = "TOSKFENK";
    return name + ".INI";
}

std::optional<std::string> profile_host_path(const char* file) {
    if (file == nullptr || *file == '\0') return std::nullopt;
    if (std::strpbrk(file, "\\/:") == nullptr) {
        // A bare name lies in the Windows directory, matched without regard
        // to case so that "toskfenk.ini" and "TOSKFENK.INI" are one file.
        std::string dir = windows_directory();
        if (DIR* d = ::opendir(dir.c_str())) {
            // The first match in any case is held, but an exact spelling replaces it whenever it
            // turns up, so directory order does not matter when both exist.
            std::string found;
            while (dirent* e = ::readdir(d))
                if (::strcasecmp(e->d_name, file) == 0 && (found.empty() || std::strcmp(e->d_name, file) == 0))
                    found = e->d_name;
            ::closedir(d);
            if (!found.empty()) return dir + "/" + found;
        }
        // No such file yet: the path keeps the caller's spelling, which a write will then create.
        return dir + "/" + file;
    }
    return dos::resolve(file, true);
}

}  // namespace tkf::kernel

using namespace tkf;

namespace {
std::string read_profile(LPCSTR file) {
    auto path = kernel::profile_host_path(file);
    return path ? kernel::read_file(*path) : std::string();
}

// Keeps one byte for the closing zero and returns the length without it: "HELLO" into 4 bytes
// gives "HEL" and 3.
int copy_string(const std::string& s, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    int n = (int)std::min<size_t>(s.size(), (size_t)size - 1);
    std::memcpy(buffer, s.data(), (size_t)n);
    buffer[n] = 0;
    return n;
}

const char* win_ini() { return "WIN.INI"; }
}  // namespace

// The file is read again on each call, so edits made by other programs are seen. A missing or
// empty value gives the default.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file) {
    if (section == nullptr || key == nullptr) return (UINT)default_value;
    std::lock_guard<std::recursive_mutex> lock(kernel::g_profile_mutex);
    return (UINT)profile::to_int(profile::get(read_profile(file), section, key), default_value);
}

// A null section lists the section names and a null key lists the section's keys, both as
// zero-separated lists. The default stands in for a missing entry only: "key=" with nothing after
// it returns an empty string.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size, LPCSTR file) {
    if (buffer == nullptr || size <= 0) return 0;
    std::lock_guard<std::recursive_mutex> lock(kernel::g_profile_mutex);
    std::string text = read_profile(file);
    if (section == nullptr) return profile::copy_list(profile::sections(text), buffer, size);
    if (key == nullptr) return profile::copy_list(profile::keys(text, section), buffer, size);
    auto v = profile::get(text, section, key);
    return copy_string(v ? *v : std::string(default_value ? default_value : ""), buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    // All three NULL asks to flush a cache: there is none, every write is final.
    if (section == nullptr) return key == nullptr && value == nullptr;
    // Held from the read to the rename, so two threads changing different keys cannot undo each
    // other's edit.
    std::lock_guard<std::recursive_mutex> lock(kernel::g_profile_mutex);
    auto path = kernel::profile_host_path(file);
    if (!path) return FALSE;
    std::string text = kernel::read_file(*path);
    std::string k = kernel::clean(key), v = kernel::clean(value);
    // Null is judged on the caller's pointers, since clean turns it into an empty string: a null
    // key removes the section, a null value removes the entry.
    std::string updated = profile::set(text, kernel::clean(section), key ? &k : nullptr, value ? &v : nullptr);
    if (!kernel::write_file_atomically(*path, updated)) return FALSE;
    // The trace names the file by its DOS path; a settings file in a Windows
    // directory that lies on no drive is "WINDIR\NAME.INI", so traces do not
    // depend on where the host keeps it.
    std::string dir = kernel::windows_directory();
    if (!dos::to_dos(*path) && path->compare(0, dir.size() + 1, dir + "/") == 0)
        core::trace("file.write path=%s", core::quoted(("WINDIR\\" + path->substr(dir.size() + 1)).c_str()).c_str());
    else
        dos::note_written_host(*path);
    return TRUE;
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value) {
    return GetPrivateProfileInt(section, key, default_value, win_ini());
}
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size) {
    return GetPrivateProfileString(section, key, default_value, buffer, size, win_ini());
}
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, win_ini());
}

// The DOS file namespace: drives mapped to host directories, a current drive,
// a current directory per drive, names matched without regard to case.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "core/core.h"
#include "kernel/internal.h"
#include "kernel/kernel_private.h"
#include "win16/dos.h"

namespace tkf::dos {
namespace {

struct Drive {
    std::string root;               // host directory, no trailing slash ("/" stays)
    // Empty means the root of the drive.
    std::vector<std::string> cwd;   // host names of the current directory's components
};

// Index 0 is drive A, so the starting value 2 is C. An empty slot is a drive that is not mapped.
struct State {
    std::array<std::optional<Drive>, 26> drives;
    int current = 2;
    bool ready = false;
};

// Recursive because the public calls use each other while holding it: open_file takes it, then
// calls resolve and absolute, which take it again.
std::recursive_mutex g_mutex;
State g_state;

bool is_sep(char c) { return c == '\\' || c == '/'; }

std::string upper(std::string s) {
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

bool is_dir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string join(const std::string& dir, const std::string& name) {
    // The root "/" already ends in a slash, so joining "x" gives "/x" and not "//x".
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The canonical form matters because below() compares paths as plain text. A link or ".." left in
// a root would keep paths under it from matching.
std::optional<std::string> real_dir(const std::string& p) {
    char buf[PATH_MAX];
    if (::realpath(p.c_str(), buf) == nullptr) return std::nullopt;
    if (!is_dir(buf)) return std::nullopt;
    return std::string(buf);
}

// Components of a host path below `root` (both canonical).
std::optional<std::vector<std::string>> below(const std::string& root, const std::string& path) {
    std::vector<std::string> comps;
    if (path == root) return comps;
    // The slash at the end keeps a sibling from passing as a child: with root "/a/b", the path
    // "/a/bc" does not start with "/a/b/".
    std::string prefix = root == "/" ? "/" : root + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string rest = path.substr(prefix.size());
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        if (end > start) comps.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return comps;
}

// The caller must hold g_mutex. Only the first call, or the first after reset(), does the work;
// later calls return at the ready flag.
void init_locked() {
    if (g_state.ready) return;
    g_state = State{};
    g_state.ready = true;
    std::string program_dir = kernel::program_directory();
    std::string map = core::setting("TKF_DRIVES");
    // A setting such as "C=/one;D=/two" replaces the default drives completely; the program
    // directory then only helps to choose the starting drive.
    if (!map.empty()) {
        size_t start = 0;
        while (start <= map.size()) {
            size_t end = map.find(';', start);
            if (end == std::string::npos) end = map.size();
            std::string item = map.substr(start, end - start);
            start = end + 1;
            // Items that are too short, lack the "=" or do not begin with a letter are skipped, as
            // are directories that real_dir cannot find. When a letter is repeated, the last
            // usable item wins.
            if (item.size() < 3 || item[1] != '=' || !std::isalpha((unsigned char)item[0])) continue;
            int letter = std::toupper((unsigned char)item[0]) - 'A';
            if (auto dir = real_dir(item.substr(2))) g_state.drives[letter] = Drive{*dir, {}};
        }
    } else if (!program_dir.empty()) {
        // Drive C is the directory above the program's: "/opt/app" gives "/opt", while "/app"
        // leaves an empty string that becomes "/".
        std::string parent = program_dir.substr(0, program_dir.find_last_of('/'));
        if (parent.empty()) parent = "/";
        g_state.drives[2] = Drive{parent, {}};
        // The first of these directories that exists becomes drive D. If none does, D stays
        // unmapped.
        for (const char* candidate : {"/../disc", "/../share/toskfenk", "/../../share/toskfenk"}) {
            if (auto dir = real_dir(program_dir + candidate)) {
                g_state.drives[3] = Drive{*dir, {}};
                break;
            }
        }
    }
    // Start on the program's drive in the program directory when it lies on
    // one; else on C, else on the first mapped drive.
    int deepest = -1;
    size_t depth = 0;
    for (int i = 0; i < 26; ++i) {
        auto& d = g_state.drives[i];
        if (!d) continue;
        if (auto comps = below(d->root, program_dir)) {
            // Roots may be nested, and the longest one holding the program directory is the
            // closest to it. On equal roots the lower letter is kept.
            if (deepest < 0 || d->root.size() > depth) {
                deepest = i;
                depth = d->root.size();
            }
        }
    }
    if (deepest >= 0) {
        g_state.current = deepest;
        // Dereferencing is valid here because the loop set deepest only after below() succeeded
        // for the same two paths.
        g_state.drives[deepest]->cwd = *below(g_state.drives[deepest]->root, program_dir);
    } else if (g_state.drives[2]) {
        g_state.current = 2;
    } else {
        for (int i = 0; i < 26; ++i)
            if (g_state.drives[i]) {
                g_state.current = i;
                break;
            }
    }
}

// Every use of the drive table goes through here so that the drives are set up on first need. The
// caller must hold g_mutex, also for as long as it uses the reference.
State& state() {
    init_locked();
    return g_state;
}

struct Parsed {
    int drive = -1;
    std::vector<std::string> comps;  // as written (not yet matched)
    bool from_root = false;
};

// Splits a DOS path into drive and components, relative ones after the
// drive's current directory; "." and ".." folded (".." at the root stays).
std::optional<Parsed> parse(const char* dos_path) {
    if (dos_path == nullptr) return std::nullopt;
    State& s = state();
    Parsed p;
    const char* rest = dos_path;
    if (std::isalpha((unsigned char)rest[0]) && rest[1] == ':') {
        p.drive = std::toupper((unsigned char)rest[0]) - 'A';
        rest += 2;
    } else {
        p.drive = s.current;
    }
    // This also covers a current drive that is unmapped, which can happen when no drive could be
    // set up at all.
    if (p.drive < 0 || p.drive >= 26 || !s.drives[p.drive]) return std::nullopt;
    if (is_sep(*rest)) {
        p.from_root = true;
    } else {
        // A path such as "D:X" is relative to D's own current directory, even while another drive
        // is current.
        p.comps = s.drives[p.drive]->cwd;
    }
    std::string comp;
    // Ends one component. Doubled or trailing separators give an empty one, which is dropped. With
    // current directory A, the path "B\..\C" goes A, A B, A, A C. The folding is done on the text,
    // so B need not exist.
    auto flush = [&] {
        if (comp.empty() || comp == ".") {
        } else if (comp == "..") {
            if (!p.comps.empty()) p.comps.pop_back();
        } else {
            p.comps.push_back(comp);
        }
        comp.clear();
    };
    for (const char* c = rest; *c; ++c) {
        if (is_sep(*c))
            flush();
        else
            comp += *c;
    }
    flush();
    return p;
}

// The name in `dir` that matches `name` without regard to case (exact
// first, then the first in name order).
std::optional<std::string> match_in(const std::string& dir, const std::string& name) {
    // The exact name is tried first, which spares the directory scan and lets a caller reach one
    // of two names that differ only in case.
    if (exists(join(dir, name))) return name;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            std::string n = e->d_name;
            // readdir gives names in no fixed order; keeping the smallest makes the answer the
            // same on each run.
            if (!best || n < *best) best = n;
        }
    }
    ::closedir(d);
    return best;
}

bool ends_with_ci(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The name must be longer than the suffix, so a bare ".dll" does not count and the stem left
    // after cutting is never empty.
    return s.size() > n && ::strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// Matches the components on disk; answers the host path and the matched
// host names.
std::optional<std::pair<std::string, std::vector<std::string>>> match(const Parsed& p, bool for_create) {
    // Walks down from the drive's root, matching each component inside the directory found so far.
    // No components at all gives the root itself. The matched names keep the case used on disk,
    // which change_directory stores.
    State& s = state();
    std::string host = s.drives[p.drive]->root;
    std::vector<std::string> names;
    for (size_t i = 0; i < p.comps.size(); ++i) {
        bool last = i + 1 == p.comps.size();
        const std::string& c = p.comps[i];
        std::optional<std::string> found = match_in(host, c);
        if (!found && last) {
            // A module's classic name finds the file the build produced.
            if (ends_with_ci(c, ".dll"))
                found = match_in(host, c.substr(0, c.size() - 4) + ".so");
            else if (ends_with_ci(c, ".exe"))
                found = match_in(host, c.substr(0, c.size() - 4));
            // Only the last component may be missing, and only inside an existing directory; its
            // name is then taken as the caller wrote it. A missing directory on the way still
            // fails.
            if (!found && for_create && is_dir(host)) found = c;
        }
        if (!found) return std::nullopt;
        host = join(host, *found);
        names.push_back(*found);
    }
    return std::make_pair(host, names);
}

// Drive 2 with "app" and "data" gives "C:\APP\DATA"; without components it gives "C:\", with the
// backslash kept.
std::string dos_form(int drive, const std::vector<std::string>& comps) {
    std::string out(1, (char)('A' + drive));
    out += ":\\";
    for (size_t i = 0; i < comps.size(); ++i) {
        if (i) out += '\\';
        out += upper(comps[i]);
    }
    return out;
}

// Answers the letter as written, without checking that such a drive is mapped.
int parsed_drive(const char* dos_path) {
    if (dos_path && std::isalpha((unsigned char)dos_path[0]) && dos_path[1] == ':')
        return std::toupper((unsigned char)dos_path[0]) - 'A';
    return state().current;
}

// Files opened for writing, for the trace when they are closed.
std::map<FILE*, std::string>& written_files() {
    static std::map<FILE*, std::string> files;
    return files;
}

bool writes(const char* mode) {
    return mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+'));
}

std::string host_mode(const char* mode) {
    // The letter "t" for text mode is not part of the standard fopen modes, so "rt" becomes "r"
    // before the host sees it.
    std::string m;
    for (const char* c = mode; c && *c; ++c)
        if (*c != 't') m += *c;
    return m;
}

}  // namespace

// Fails for a null path, an unmapped drive or a component that cannot be matched. The lock is
// released on return, so the disk may change before the caller uses the host path.
std::optional<std::string> resolve(const char* dos_path, bool for_create) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    auto p = parse(dos_path);
    if (!p) return std::nullopt;
    auto m = match(*p, for_create);
    if (!m) return std::nullopt;
    return m->first;
}

// Works on the text and the current directory alone, so the file need not exist. An empty string
// means a null path or an unmapped drive.
std::string absolute(const char* dos_path) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    auto p = parse(dos_path);
    if (!p) return "";
    return dos_form(p->drive, p->comps);
}

std::optional<std::string> to_dos(const std::string& host_path) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    State& s = state();
    std::string path = host_path;
    char buf[PATH_MAX];
    if (::realpath(host_path.c_str(), buf) != nullptr) {
        path = buf;
    } else {
        // A file that does not exist yet: canonical directory + name.
        size_t slash = host_path.find_last_of('/');
        // For "/new" the slash is at position 0 and the directory part would be empty, so one
        // character is kept to give "/". If the directory cannot be resolved either, the path is
        // compared as given.
        if (slash != std::string::npos && ::realpath(host_path.substr(0, slash ? slash : 1).c_str(), buf))
            path = join(buf, host_path.substr(slash + 1));
    }
    int best = -1;
    for (int i = 0; i < 26; ++i) {
        if (!s.drives[i] || !below(s.drives[i]->root, path)) continue;
        // With nested roots a path lies below several drives. The longest root wins, giving the
        // shortest DOS path.
        if (best < 0 || s.drives[i]->root.size() > s.drives[best]->root.size()) best = i;
    }
    if (best < 0) return std::nullopt;
    return dos_form(best, *below(s.drives[best]->root, path));
}

FILE* open_file(const char* dos_path, const char* mode) {
    if (dos_path == nullptr || mode == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    // A mode of "r+" writes but does not create, so it is not counted here; writes() does count it
    // for the trace.
    bool create = std::strchr(mode, 'w') || std::strchr(mode, 'a');
    auto host = resolve(dos_path, create);
    if (!host) {
        errno = ENOENT;
        return nullptr;
    }
    FILE* f = std::fopen(host->c_str(), host_mode(mode).c_str());
    if (f == nullptr) return nullptr;
    // The path is made absolute now, because the current directory may have changed by the time
    // the file is closed.
    if (writes(mode))
        written_files()[f] = absolute(dos_path);
    else
        written_files().erase(f);
    return f;
}

int close_file(FILE* f) {
    if (f == nullptr) {
        errno = EINVAL;
        return EOF;
    }
    // The entry is taken out before fclose. Afterwards another thread could be given the same
    // address, and its new entry would be the one removed.
    std::string written;
    {
        std::lock_guard<std::recursive_mutex> lock(g_mutex);
        auto it = written_files().find(f);
        if (it != written_files().end()) {
            written = it->second;
            written_files().erase(it);
        }
    }
    int r = std::fclose(f);
    if (!written.empty()) core::trace("file.write path=%s", core::quoted(written.c_str()).c_str());
    return r;
}

void note_written(const char* dos_path) {
    std::string p = absolute(dos_path);
    // A path that cannot be made absolute is traced as the caller gave it, and a null one as an
    // empty string.
    if (p.empty()) p = dos_path ? dos_path : "";
    core::trace("file.write path=%s", core::quoted(p.c_str()).c_str());
}

void note_written_host(const std::string& host_path) {
    auto d = to_dos(host_path);
    core::trace("file.write path=%s", core::quoted(d ? d->c_str() : host_path.c_str()).c_str());
}

int current_drive() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    return state().current;
}

std::string current_directory() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    State& s = state();
    if (!s.drives[s.current]) return "";
    return dos_form(s.current, s.drives[s.current]->cwd);
}

void reset() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    // Dropping the flag makes init_locked read the settings again. Current directories and the
    // chosen drive go back to their starting values; the list of files being written is kept.
    g_state.ready = false;
    init_locked();
}

// ---- pieces for the run-time calls -------------------------------------------

int change_directory(const char* dos_path) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    auto p = parse(dos_path);
    if (!p) {
        errno = ENOENT;
        return -1;
    }
    auto m = match(*p, false);
    if (!m || !is_dir(m->first)) {
        errno = ENOENT;
        return -1;
    }
    // Only the directory of the drive named in the path changes. "D:\X" given while C is current
    // leaves C current, and X is used once D is selected or named.
    state().drives[p->drive]->cwd = m->second;
    return 0;
}

int change_drive(int drive) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    State& s = state();
    // Drives are numbered from 1 here, so 3 is C and is stored as index 2. An unmapped drive
    // leaves the current one as it was.
    if (drive < 1 || drive > 26 || !s.drives[drive - 1]) return -1;
    s.current = drive - 1;
    return 0;
}

std::optional<std::string> drive_directory(int drive) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    State& s = state();
    // 0 asks for the current drive, and 1 to 26 stand for A to Z.
    int d = drive == 0 ? s.current : drive - 1;
    if (d < 0 || d >= 26 || !s.drives[d]) return std::nullopt;
    // A directory removed under us: fall back to the drive's root.
    Parsed p;
    p.drive = d;
    p.comps = s.drives[d]->cwd;
    // The stored directory is cleared, not just hidden for this answer, so later relative paths on
    // the drive start at its root too.
    if (!match(p, false)) s.drives[d]->cwd.clear();
    return dos_form(d, s.drives[d]->cwd);
}

unsigned long mapped_drives() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    State& s = state();
    unsigned long bits = 0;
    for (int i = 0; i < 26; ++i)
        if (s.drives[i]) bits |= 1ul << i;
    // Bit 0 is drive A; with C and D mapped the result is 4 + 8 = 12.
    return bits;
}

int drive_of(const char* dos_path) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    return parsed_drive(dos_path);
}

}  // namespace tkf::dos

// ---- the run-time calls ------------------------------------------------------------

using tkf::dos::resolve;

namespace tkf::dos {
// Helpers of the namespace for the run-time calls below.
bool host_is_dir(const std::string& p) { return is_dir(p); }
std::string host_join(const std::string& d, const std::string& n) { return join(d, n); }
std::string dos_upper(std::string s) { return upper(std::move(s)); }
}  // namespace tkf::dos
using tkf::dos::host_is_dir;
using tkf::dos::host_join;
using tkf::dos::dos_upper;

namespace {
char* copy_out(const std::string& s, char* buffer, int size) {
    if (buffer == nullptr) {
        // With no buffer given, size is only a minimum and the memory is grown to fit the text. It
        // comes from malloc, so the caller must release it with free.
        size_t n = std::max<size_t>(size > 0 ? (size_t)size : 0, s.size() + 1);
        buffer = static_cast<char*>(std::malloc(n));
        if (buffer == nullptr) {
            errno = ENOMEM;
            return nullptr;
        }
    } else if (size <= 0 || (size_t)size < s.size() + 1) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return buffer;
}
}  // namespace

FILE* tkf_fopen(const char* dos_path, const char* mode) { return tkf::dos::open_file(dos_path, mode); }

FILE* tkf_freopen(const char* dos_path, const char* mode, FILE* stream) {
    // Closing through close_file keeps the trace of written files complete. The old stream is gone
    // even if the new open fails, and the new one may have another address, so callers must use
    // the returned pointer.
    if (stream) tkf::dos::close_file(stream);
    return tkf::dos::open_file(dos_path, mode);
}

int tkf_fclose(FILE* stream) { return tkf::dos::close_file(stream); }

int tkf_remove(const char* dos_path) {
    auto host = resolve(dos_path, false);
    if (!host) {
        errno = ENOENT;
        return -1;
    }
    return std::remove(host->c_str());
}

int tkf_rename(const char* dos_from, const char* dos_to) {
    auto from = resolve(dos_from, false);
    // The target may be missing, but its directory must exist. If a name differing only in case is
    // already there, that name is the target.
    auto to = resolve(dos_to, true);
    if (!from || !to) {
        errno = ENOENT;
        return -1;
    }
    return std::rename(from->c_str(), to->c_str());
}

int tkf_stat(const char* dos_path, struct stat* st) {
    auto host = resolve(dos_path, false);
    if (!host || st == nullptr) {
        errno = ENOENT;
        return -1;
    }
    if (::stat(host->c_str(), st) != 0) return -1;
    int drive = tkf::dos::drive_of(dos_path);
    // The device fields carry the drive number counted from 0, so C is 2, in place of the host's
    // device. A path without a letter gets the current drive.
    st->st_dev = (dev_t)drive;
    st->st_rdev = (dev_t)drive;
    return 0;
}

int tkf_access(const char* dos_path, int mode) {
    auto host = resolve(dos_path, false);
    if (!host) {
        errno = ENOENT;
        return -1;
    }
    // Other bits are masked off before the host call. With none of the three left, it only tests
    // that the file exists.
    return ::access(host->c_str(), mode & (R_OK | W_OK | X_OK));
}

int tkf_chdir(const char* dos_path) { return tkf::dos::change_directory(dos_path); }

char* tkf_getcwd(char* buffer, int size) {
    auto d = tkf::dos::drive_directory(0);
    if (!d) {
        errno = ENOENT;
        return nullptr;
    }
    return copy_out(*d, buffer, size);
}

int tkf_mkdir(const char* dos_path) {
    // Creation is allowed for the last component alone, so each directory above it must have been
    // made before.
    auto host = resolve(dos_path, true);
    if (!host) {
        errno = ENOENT;
        return -1;
    }
    return ::mkdir(host->c_str(), 0777);
}

// An overload with one argument, beside the host's mkdir that also takes a mode.
int mkdir(const char* dos_path) { return tkf_mkdir(dos_path); }

int tkf_rmdir(const char* dos_path) {
    auto host = resolve(dos_path, false);
    if (!host) {
        errno = ENOENT;
        return -1;
    }
    return ::rmdir(host->c_str());
}

int _chdrive(int drive) { return tkf::dos::change_drive(drive); }

int _getdrive() { return tkf::dos::current_drive() + 1; }

char* _getdcwd(int drive, char* buffer, int size) {
    auto d = tkf::dos::drive_directory(drive);
    if (!d) {
        errno = EACCES;
        return nullptr;
    }
    return copy_out(*d, buffer, size);
}

unsigned long _getdrives() { return tkf::dos::mapped_drives(); }

void tkf_note_file_written(const char* dos_path) { tkf::dos::note_written(dos_path); }

// ---- directory search -------------------------------------------------------------------

namespace {
// The complete result of one search, gathered by _dos_findfirst. Files that change later do not
// alter it; next is the entry to hand out.
struct Search {
    std::vector<find_t> found;
    size_t next = 0;
};
std::mutex g_search_mutex;
std::map<uint32_t, Search> g_searches;
// Numbering starts at 1 and skips 0, so a find_t whose reserved bytes are all zero matches no
// search.
uint32_t g_next_search = 1;

void dos_time(time_t t, unsigned short& time_out, unsigned short& date_out) {
    struct tm tmv;
    localtime_r(&t, &tmv);
    // The year is stored as seven bits counted from 1980, so years outside 1980 to 2107 are
    // clamped. 15 March 2000 gives 20 * 512 + 3 * 32 + 15 = 10351. Seconds are halved to fit five
    // bits.
    int year = std::clamp(tmv.tm_year + 1900 - 1980, 0, 127);
    date_out = (unsigned short)((year << 9) | ((tmv.tm_mon + 1) << 5) | tmv.tm_mday);
    time_out = (unsigned short)((tmv.tm_hour << 11) | (tmv.tm_min << 5) | (tmv.tm_sec / 2));
}

unsigned hand_out(find_t* f) {
    uint32_t id;
    // The search number travels in the caller's own struct. It is read first because the
    // assignment below overwrites the reserved bytes, and is put back so that the next call can
    // find the search.
    std::memcpy(&id, f->reserved, sizeof id);
    std::lock_guard<std::mutex> lock(g_search_mutex);
    auto it = g_searches.find(id);
    if (it == g_searches.end()) return ENOENT;
    if (it->second.next >= it->second.found.size()) {
        // A finished search frees its entries at once. Calls after that no longer find the number
        // and also get ENOENT.
        g_searches.erase(it);
        return ENOENT;
    }
    *f = it->second.found[it->second.next++];
    std::memcpy(f->reserved, &id, sizeof id);
    return 0;
}
}  // namespace

unsigned _dos_findfirst(const char* dos_pattern, unsigned attributes, struct find_t* found) {
    if (dos_pattern == nullptr || found == nullptr) return EINVAL;
    std::string pat = dos_pattern;
    size_t cut = pat.find_last_of("\\/");
    std::string dir, mask;
    if (cut != std::string::npos) {
        // The separator stays with the directory: "C:\*.*" must search "C:\", since "C:" alone
        // means the current directory of C.
        dir = pat.substr(0, cut + 1);
        mask = pat.substr(cut + 1);
    } else if (pat.size() >= 2 && pat[1] == ':') {
        dir = pat.substr(0, 2);
        mask = pat.substr(2);
    } else {
        mask = pat;
    }
    if (dir.empty()) dir = ".";
    // To fnmatch the dot in "*.*" is a real dot, which would leave out names without an extension.
    if (mask == "*.*") mask = "*";
    auto host = resolve(dir.c_str(), false);
    if (!host || !host_is_dir(*host)) return ENOENT;
    Search search;
    DIR* d = ::opendir(host->c_str());
    if (d == nullptr) return ENOENT;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) names.push_back(e->d_name);
    ::closedir(d);
    // Sorted because readdir has no fixed order; the entries are handed out in this order.
    std::sort(names.begin(), names.end());
    std::string umask = dos_upper(mask);
    for (const std::string& n : names) {
        // Twelve characters are the length of an 8.3 name with its dot. Longer names are left out,
        // which also limits the copy into f.name to 13 bytes.
        if (n == "." || n == ".." || n.size() > 12) continue;
        std::string un = dos_upper(n);
        if (::fnmatch(umask.c_str(), un.c_str(), 0) != 0) {
            // "NAME.*" also finds "NAME" without an extension, as DOS does.
            if (!(umask.size() > 2 && umask.compare(umask.size() - 2, 2, ".*") == 0 && un.find('.') == std::string::npos &&
                  ::fnmatch(umask.substr(0, umask.size() - 2).c_str(), un.c_str(), 0) == 0))
                continue;
        }
        struct stat st;
        if (::stat(host_join(*host, n).c_str(), &st) != 0) continue;
        bool dir_entry = S_ISDIR(st.st_mode);
        // Directories and names with a leading dot appear only when the caller asks for them, and
        // are then added to the ordinary files.
        if (dir_entry && !(attributes & _A_SUBDIR)) continue;
        if (n[0] == '.' && !(attributes & _A_HIDDEN)) continue;
        find_t f{};
        f.attrib = (char)(dir_entry ? _A_SUBDIR : _A_ARCH);
        if (::access(host_join(*host, n).c_str(), W_OK) != 0) f.attrib |= _A_RDONLY;
        dos_time(st.st_mtime, f.wr_time, f.wr_date);
        f.size = dir_entry ? 0 : (long)st.st_size;
        std::memcpy(f.name, un.c_str(), un.size() + 1);
        search.found.push_back(f);
    }
    uint32_t id;
    {
        std::lock_guard<std::mutex> lock(g_search_mutex);
        // Searches that were never finished are dropped after a while.
        if (g_searches.size() > 64) g_searches.erase(g_searches.begin());
        id = g_next_search++;
        if (id == 0) id = g_next_search++;
        g_searches[id] = std::move(search);
    }
    std::memcpy(found->reserved, &id, sizeof id);
    // A search without matches is stored as well; hand_out then finds it exhausted, removes it and
    // answers ENOENT.
    return hand_out(found);
}

// The caller must pass the struct filled by the previous call, with its reserved bytes unchanged.
unsigned _dos_findnext(struct find_t* found) {
    if (found == nullptr) return EINVAL;
    return hand_out(found);
}

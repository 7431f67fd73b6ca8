// The module loader: the program and the plug-ins it loads, their instance
// handles, entries (looked up without regard to case), embedded resources,
// and unloading that waits until the module's code has left the stack.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/core.h"
#include "kernel/elf_image.h"
#include "kernel/internal.h"
#include "kernel/kernel_private.h"
#include "win16/kernel.h"

namespace tkf::kernel {
namespace {

// The pseudo-module "KERNEL": answers GetProcAddress("GETFREEMEMINFO").
const uintptr_t kKernelHandle = 0x0100;
const uintptr_t kFirstHandle = 0x1000;
const uintptr_t kHandleStep = 0x10;

struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return ::strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct Module {
    uintptr_t handle = 0;
    std::string name;       // "TKFZM"
    std::string path;       // host path of the file
    void* dl = nullptr;     // dlopen handle (null for the program)
    uintptr_t base = 0;     // load base (dladdr's dli_fbase)
    const TkfResourceTable* table = nullptr;
    int usage = 0;
    int guards = 0;
    bool free_pending = false;
    bool unloading = false;  // the unload listeners are running
    bool program = false;
    // Exported names, read once from the file when the module is loaded.
    bool exports_read = false;
    std::unordered_map<std::string, void*> exact;
    std::map<std::string, void*, NoCase> folded;
};

struct Registry {
    std::recursive_mutex mutex;
    std::map<uintptr_t, Module> modules;
    uintptr_t next = kFirstHandle;
    uintptr_t program = 0;
    // Set while LoadLibrary runs dlopen: the handle the new module takes.
    uintptr_t loading = 0;
    std::string loading_path;
};

Registry& reg() {
    static Registry* r = new Registry;  // never destroyed: modules may unload at exit
    return *r;
}

std::string stem_upper(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find('.');
    if (dot != std::string::npos) file.resize(dot);
    for (char& c : file) c = (char)std::toupper((unsigned char)c);
    return file;
}

std::string canonical(const std::string& p) {
    char buf[PATH_MAX];
    if (::realpath(p.c_str(), buf) == nullptr) return p;
    return buf;
}

// A new instance handle: values stay within 16 bits (classic code keeps them
// in a WORD), going round and skipping the ones in use.
uintptr_t new_handle() {
    auto& r = reg();
    for (int tries = 0; tries < 0x10000; ++tries) {
        uintptr_t h = r.next;
        r.next += kHandleStep;
        if (r.next > 0xFFF0) r.next = kFirstHandle;
        if (!r.modules.count(h) && h != r.loading) return h;
    }
    return 0;
}

Module* find(HINSTANCE h) {
    auto& r = reg();
    auto it = r.modules.find(tkf_handle_value(h));
    return it == r.modules.end() ? nullptr : &it->second;
}

// A plug-in file, read whole (the system loader is given it only after it
// passed the check); nullopt when it cannot be read.
constexpr size_t kMaxModuleFile = size_t(512) << 20;

std::optional<std::vector<uint8_t>> read_module_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> data;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && size_t(st.st_size) <= kMaxModuleFile)
        data.reserve(size_t(st.st_size));
    uint8_t chunk[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || data.size() + size_t(n) > kMaxModuleFile) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    return data;
}

// The module's exports by name, without regard to case: the exact spelling
// first, then the first export whose name matches ignoring case.
void index_exports(Module& m, void* dl, std::span<const uint8_t> image) {
    for (const std::string& name : tkf::kernel::elf::exports(image)) {
        void* sym = ::dlsym(dl, name.c_str());
        if (!sym) continue;
        m.exact.emplace(name, sym);
        m.folded.emplace(name, sym);
    }
    m.exports_read = true;
}

void unload_locked(uintptr_t handle) {
    auto& r = reg();
    auto it = r.modules.find(handle);
    if (it == r.modules.end()) return;
    if (it->second.unloading) return;
    // Guards that listeners take while they purge the module's windows must
    // not start a second unload.
    it->second.unloading = true;
    it->second.free_pending = false;
    std::string name = it->second.name;
    core::trace("module.free name=%s", name.c_str());
    core::notify_module_unloading(tkf_handle<HINSTANCE>(handle));
    it = r.modules.find(handle);
    if (it == r.modules.end()) return;
    void* dl = it->second.dl;
    r.modules.erase(it);
    if (dl) ::dlclose(dl);
}

// GETFREEMEMINFO of the pseudo-module KERNEL.
DWORD get_free_mem_info() { return free_mem_info(); }

std::string dos_module_path(const Module& m) {
    auto dos = dos::to_dos(m.path);
    if (!dos) return "";
    std::string out = *dos;
    size_t cut = out.find_last_of('\\');
    std::string dir = out.substr(0, cut + 1);
    return dir + m.name + (m.program ? ".EXE" : ".DLL");
}

}  // namespace

std::string program_file() {
    static const std::string file = [] {
        char buf[PATH_MAX];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return std::string();
        buf[n] = 0;
        return canonical(buf);
    }();
    return file;
}

std::string program_directory() {
    std::string f = program_file();
    size_t slash = f.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : f.substr(0, slash);
}

HINSTANCE program_instance() {
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    return tkf_handle<HINSTANCE>(reg().program);
}

bool is_module(HINSTANCE h) {
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    return h && find(h) != nullptr;
}

std::string module_name(HINSTANCE h) {
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    if (tkf_handle_value(h) == kKernelHandle) return "KERNEL";
    Module* m = find(h ? h : program_instance());
    return m ? m->name : "";
}

std::string module_path(HINSTANCE h) {
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    Module* m = find(h ? h : program_instance());
    return m ? m->path : "";
}

HINSTANCE module_of_address(const void* address) {
    Dl_info info;
    if (address == nullptr || ::dladdr(address, &info) == 0) return nullptr;
    uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    for (auto& [h, m] : reg().modules)
        if (m.base == base) return tkf_handle<HINSTANCE>(h);
    return nullptr;
}

ModuleCall::ModuleCall(HINSTANCE module) : module_(module) {
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    if (Module* m = find(module))
        ++m->guards;
    else
        module_ = nullptr;
}

ModuleCall::~ModuleCall() {
    if (!module_) return;
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    Module* m = find(module_);
    if (!m) return;
    if (--m->guards == 0 && m->free_pending && m->usage <= 0 && !m->unloading) unload_locked(m->handle);
}

std::span<const uint8_t> find_resource(HINSTANCE module, const char* type, const char* name) {
    const TkfResourceEntry* e = find_resource_entry(module, type, name);
    if (!e) return {};
    static const uint8_t empty = 0;
    return {e->data ? e->data : &empty, e->size};
}

namespace {
// A resource type or name: a number (MAKEINTRESOURCE or "#12") or a string.
struct Key {
    bool numeric = false;
    uint16_t id = 0;
    const char* str = nullptr;
};
Key key_of(const char* p) {
    Key k;
    if (IS_INTRESOURCE(p)) {
        k.numeric = true;
        k.id = (uint16_t)(uintptr_t)p;
    } else if (p[0] == '#') {
        k.numeric = true;
        k.id = (uint16_t)std::strtoul(p + 1, nullptr, 10);
    } else {
        k.str = p;
    }
    return k;
}
bool key_matches(const Key& k, const char* str, uint16_t id) {
    if (k.numeric) return str == nullptr && id == k.id;
    return str != nullptr && ::strcasecmp(str, k.str) == 0;
}
}  // namespace

const TkfResourceEntry* find_resource_entry(HINSTANCE module, const char* type, const char* name) {
    if (type == nullptr || name == nullptr) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    Module* m = find(module ? module : program_instance());
    if (!m || !m->table) return nullptr;
    Key t = key_of(type), n = key_of(name);
    for (uint32_t i = 0; i < m->table->count; ++i) {
        const TkfResourceEntry& e = m->table->entries[i];
        if (key_matches(t, e.type_str, e.type_id) && key_matches(n, e.name_str, e.name_id)) return &e;
    }
    return nullptr;
}

}  // namespace tkf::kernel

using namespace tkf::kernel;

extern "C" HINSTANCE tkf_kernel_register_module(const TkfResourceTable* table, const void* address_in_module) {
    Dl_info info{};
    if (::dladdr(address_in_module, &info) == 0) return nullptr;
    auto& r = reg();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    for (auto& [h, m] : r.modules)
        if (m.base == base) {
            if (table) m.table = table;
            return tkf_handle<HINSTANCE>(h);
        }
    Module m;
    m.base = base;
    m.table = table;
    m.usage = 1;
    std::string file = info.dli_fname && *info.dli_fname ? canonical(info.dli_fname) : "";
    if (r.loading && (file.empty() || file == r.loading_path)) {
        m.handle = r.loading;
        m.path = r.loading_path;
    } else {
        m.handle = new_handle();
        if (file.empty()) file = program_file();
        m.path = file;
        m.program = r.program == 0 && file == program_file();
        if (m.program) r.program = m.handle;
    }
    m.name = stem_upper(m.path);
    uintptr_t h = m.handle;
    r.modules.emplace(h, std::move(m));
    return tkf_handle<HINSTANCE>(h);
}

HINSTANCE LoadLibrary(LPCSTR name) {
    if (name == nullptr || *name == '\0') return tkf_handle<HINSTANCE>(2);
    std::string dos = name;
    // A name without an extension is a ".dll".
    size_t last = dos.find_last_of("\\/:");
    if (dos.find('.', last == std::string::npos ? 0 : last + 1) == std::string::npos) dos += ".dll";
    auto host = tkf::dos::resolve(dos.c_str(), false);
    bool bare = dos.find_first_of("\\/:") == std::string::npos;
    if (!host && bare) {
        // A bare name also finds a module beside the program.
        if (auto prog = tkf::dos::to_dos(program_directory())) host = tkf::dos::resolve((*prog + "\\" + dos).c_str());
    }
    if (!host) return tkf_handle<HINSTANCE>(bare ? 2 : 3);
    std::string path = canonical(*host);
    auto& r = reg();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    for (auto it = r.modules.begin(); it != r.modules.end(); ++it) {
        Module& m = it->second;
        if (m.path != path) continue;
        if (!m.dl && !m.program) {
            // Registered by a load that went round the loader: gone once
            // that load was closed again.
            void* still = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
            if (!still) {
                r.modules.erase(it);
                break;
            }
            ::dlclose(still);
        }
        m.usage = m.usage <= 0 ? 1 : m.usage + 1;
        m.free_pending = false;
        return tkf_handle<HINSTANCE>(it->first);
    }
    // A damaged file must not reach the system loader, which maps what the
    // headers claim and faults on pages the file does not have.
    auto image = read_module_file(path);
    std::string why = image ? "" : "unreadable";
    if (!image || !tkf::kernel::elf::check_image(*image, &why)) {
        std::fprintf(stderr, "LoadLibrary(%s): damaged library (%s)\n", name, why.c_str());
        tkf::core::trace("module.bad name=%s why=%s", stem_upper(path).c_str(), tkf::core::quoted(why.c_str()).c_str());
        return tkf_handle<HINSTANCE>(11);
    }
    uintptr_t handle = new_handle();
    // A module's constructors may load another module: keep the outer load.
    uintptr_t outer = r.loading;
    std::string outer_path = r.loading_path;
    r.loading = handle;
    r.loading_path = path;
    void* dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    r.loading = outer;
    r.loading_path = outer_path;
    if (dl == nullptr) {
        r.modules.erase(handle);
        std::fprintf(stderr, "LoadLibrary(%s): %s\n", name, ::dlerror());
        return tkf_handle<HINSTANCE>(11);
    }
    auto it = r.modules.find(handle);
    if (it == r.modules.end()) {
        // A shared object without the module library: no resources.
        Module m;
        m.handle = handle;
        m.path = path;
        m.name = stem_upper(path);
        m.usage = 1;
        link_map* lm = nullptr;
        if (::dlinfo(dl, RTLD_DI_LINKMAP, &lm) == 0 && lm) {
            Dl_info info;
            if (lm->l_ld && ::dladdr(lm->l_ld, &info)) m.base = reinterpret_cast<uintptr_t>(info.dli_fbase);
        }
        it = r.modules.emplace(handle, std::move(m)).first;
    }
    it->second.dl = dl;
    index_exports(it->second, dl, *image);
    HINSTANCE h = tkf_handle<HINSTANCE>(handle);
    tkf::core::trace("module.load name=%s hinst=%lu", it->second.name.c_str(), (unsigned long)handle);
    tkf::core::notify_module_loaded(h);
    return h;
}

BOOL FreeLibrary(HINSTANCE module) {
    auto& r = reg();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    Module* m = find(module);
    if (!m || m->program || m->dl == nullptr || m->usage <= 0) return FALSE;
    if (--m->usage > 0) return TRUE;
    if (m->guards > 0) {
        m->free_pending = true;
        return TRUE;
    }
    unload_locked(m->handle);
    return TRUE;
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR proc) {
    if (proc == nullptr || IS_INTRESOURCE(proc)) return nullptr;
    auto& r = reg();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (tkf_handle_value(module) == kKernelHandle) {
        if (::strcasecmp(proc, "GETFREEMEMINFO") == 0) return reinterpret_cast<FARPROC>(&get_free_mem_info);
        return nullptr;
    }
    Module* m = find(module);
    if (!m) return nullptr;
    // The program's own exports (its hook procedures) are in the main
    // program's dynamic symbols.
    void* dl = m->dl;
    if (dl == nullptr && m->program) dl = ::dlopen(nullptr, RTLD_NOW);
    if (dl == nullptr) return nullptr;
    if (!m->exports_read) {
        // The program's table, read on the first lookup.
        auto image = read_module_file(m->path);
        if (image) index_exports(*m, dl, *image);
        m->exports_read = true;
    }
    void* sym = nullptr;
    if (auto e = m->exact.find(proc); e != m->exact.end())
        sym = e->second;
    else if (auto f = m->folded.find(proc); f != m->folded.end())
        sym = f->second;
    else
        sym = ::dlsym(dl, proc);  // what the module's own libraries define
    if (sym == nullptr) return nullptr;
    tkf::core::trace("module.entry name=%s proc=%s", m->name.c_str(), proc);
    return reinterpret_cast<FARPROC>(sym);
}

HMODULE GetModuleHandle(LPCSTR name) {
    if (name == nullptr) return program_instance();
    std::string n = name;
    size_t slash = n.find_last_of("\\/:");
    if (slash != std::string::npos) n = n.substr(slash + 1);
    size_t dot = n.find('.');
    if (dot != std::string::npos) n.resize(dot);
    if (::strcasecmp(n.c_str(), "KERNEL") == 0) return tkf_handle<HMODULE>(kKernelHandle);
    auto& r = reg();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    for (auto& [h, m] : r.modules)
        if (::strcasecmp(m.name.c_str(), n.c_str()) == 0 && (m.program || m.usage > 0)) return tkf_handle<HMODULE>(h);
    return nullptr;
}

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    std::string dos;
    {
        auto& r = reg();
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        Module* m = find(module ? module : program_instance());
        if (m) {
            dos = dos_module_path(*m);
        } else if (module == nullptr) {
            Module prog;
            prog.path = program_file();
            prog.name = stem_upper(prog.path);
            prog.program = true;
            dos = dos_module_path(prog);
        }
    }
    if (dos.empty()) {
        buffer[0] = 0;
        return 0;
    }
    int n = (int)std::min<size_t>(dos.size(), (size_t)size - 1);
    std::memcpy(buffer, dos.data(), n);
    buffer[n] = 0;
    return n;
}

int GetModuleUsage(HINSTANCE module) {
    std::lock_guard<std::recursive_mutex> lock(reg().mutex);
    Module* m = find(module);
    return m ? m->usage : 0;
}

HTASK GetCurrentTask() { return tkf_handle<HTASK>(1); }

UINT SetErrorMode(UINT mode) {
    static UINT current = 0;
    UINT old = current;
    current = mode;
    return old;
}

void OutputDebugString(LPCSTR text) {
    if (text) tkf::core::trace("trace.note %s", tkf::core::quoted(text).c_str());
}

// ---- resources --------------------------------------------------------------------

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    return reinterpret_cast<HRSRC>(const_cast<TkfResourceEntry*>(find_resource_entry(module, type, name)));
}

HGLOBAL LoadResource(HINSTANCE, HRSRC res) {
    if (res == nullptr) return nullptr;
    auto* e = reinterpret_cast<const TkfResourceEntry*>(res);
    static const uint8_t empty = 0;
    return const_cast<uint8_t*>(e->data ? e->data : &empty);
}

void* LockResource(HGLOBAL res) { return res; }
BOOL UnlockResource(HGLOBAL) { return FALSE; }
BOOL FreeResource(HGLOBAL) { return FALSE; }

DWORD SizeofResource(HINSTANCE, HRSRC res) {
    return res ? reinterpret_cast<const TkfResourceEntry*>(res)->size : 0;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = 0;
    const TkfResourceEntry* e = find_resource_entry(module, RT_STRING, MAKEINTRESOURCE(id));
    if (!e || !e->data) return 0;
    size_t len = strnlen(reinterpret_cast<const char*>(e->data), e->size);
    int n = (int)std::min<size_t>(len, (size_t)size - 1);
    std::memcpy(buffer, e->data, n);
    buffer[n] = 0;
    return n;
}

// Every module has its own tkf_module_instance (hidden, from tkfmodule),
// which its own calls bind to. Code of the platform itself that calls it
// (inline helpers of the class library, say) gets the program's instance,
// where the classic class library looked for resources by default.
HINSTANCE tkf_module_instance() { return program_instance(); }

// The module loader with a real plug-in: fresh data on reload, entries
// without regard to case, deferred unloading, resources, the module's own
// run-time calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/core.h"
#include "kernel/elf_image.h"
#include "plugin/testplugin.h"
#include "test_util.h"
#include "win16.h"

namespace {

// Each test runs in a process of its own: a trace file per process.
const std::string g_trace = [] {
    // The variable is set during static initialisation, before a test body can load a module, and
    // the process id keeps parallel runs out of each other's file.
    std::string p = "/tmp/tkf_kernel_trace_" + std::to_string(::getpid()) + ".txt";
    ::setenv("TKF_TRACE", p.c_str(), 1);
    return p;
}();

// The cast goes by way of void* and nothing checks the signature: F must match the plug-in's
// function. An unknown name gives a null pointer, so test it before the call where that can
// happen.
template <class F>
F entry(HINSTANCE h, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(h, name)));
}

// Each test gets a fresh, empty C: drive, while P: is the directory that holds the built plug-in.
// Tests may write to C: but share P:.
class ModuleTest : public ::testing::Test {
protected:
    kt::TempDir c;
    void SetUp() override { kt::map_drives("C=" + c.str() + ";P=" + TKF_KERNEL_PLUGIN_DIR); }
    // Handles of 32 or less are error codes in the Win16 convention. The check is an EXPECT
    // because gtest's ASSERT macros need a function that returns void, so after a failed load the
    // caller still goes on with the bad value.
    HINSTANCE load() {
        HINSTANCE h = LoadLibrary("P:\\TKFTEST.DLL");
        EXPECT_GT(tkf_handle_value(h), 32u);
        return h;
    }
};

TEST_F(ModuleTest, ReloadStartsWithFreshModuleData) {
    HINSTANCE h = load();
    auto bump = entry<int (*)()>(h, "BumpCounter");
    ASSERT_NE(bump, nullptr);
    // The plug-in's counter starts at 5 and is incremented before it is returned, so the first
    // call gives 6.
    EXPECT_EQ(bump(), 6);
    EXPECT_EQ(bump(), 7);
    // The module knows its handle, from its first static object on.
    EXPECT_EQ(entry<HINSTANCE (*)()>(h, "ModuleInstance")(), h);
    // This value was taken by the constructor of a static object in the plug-in, so the handle
    // must be known before the library's initialisers run, not just after the load returns.
    EXPECT_EQ(entry<HINSTANCE (*)()>(h, "InstanceAtStart")(), h);
    EXPECT_EQ(tkf::kernel::module_of_address(reinterpret_cast<const void*>(bump)), h);
    EXPECT_EQ(tkf::kernel::module_name(h), "TKFTEST");
    EXPECT_EQ(GetModuleHandle("tkftest.dll"), h);
    char name[_MAX_PATH];
    ASSERT_GT(GetModuleFileName(h, name, sizeof name), 0);
    EXPECT_STREQ(name, "P:\\TKFTEST.DLL");
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(GetModuleHandle("TKFTEST"), nullptr);
    // After the free, bump is only compared as an address and must not be called: its code is no
    // longer the module's.
    EXPECT_EQ(tkf::kernel::module_of_address(reinterpret_cast<const void*>(bump)), nullptr);

    h = load();
    bump = entry<int (*)()>(h, "BUMPCOUNTER");
    // A library that had stayed mapped would go on counting and give 8 here; 6 proves that its
    // data was set up again.
    EXPECT_EQ(bump(), 6);
    FreeLibrary(h);
}

TEST_F(ModuleTest, EntriesAreFoundWithoutRegardToCase) {
    HINSTANCE h = load();
    auto run = entry<int (*)()>(h, "RunX");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run(), 42);
    // The plug-in exports only RUNX, and each spelling must lead to that one address.
    EXPECT_EQ(entry<int (*)()>(h, "runx"), run);
    EXPECT_EQ(GetProcAddress(h, "RunY"), nullptr);
    EXPECT_EQ(GetProcAddress(h, "tkf_module_instance"), nullptr);  // hidden
    FreeLibrary(h);
}

TEST_F(ModuleTest, LoadFailuresAreSmallCodes) {
    EXPECT_LE(tkf_handle_value(LoadLibrary("P:\\NOSUCH.DLL")), 32u);
    EXPECT_LE(tkf_handle_value(LoadLibrary("C:\\NODIR\\X.DLL")), 32u);
    kt::write(c.file("bad.so"), "not an ELF file");
    // The file on disk is bad.so, yet it is asked for as BAD.DLL: the loader finds the library
    // under its DOS name. 11 is the Win16 code for an invalid program file, as opposed to one that
    // is not found.
    EXPECT_EQ(tkf_handle_value(LoadLibrary("C:\\BAD.DLL")), 11u);
    // A bare name resolves against the current directory only through the
    // DOS namespace, never the host's library path.
    EXPECT_LE(tkf_handle_value(LoadLibrary("libc.so.6")), 32u);
    ASSERT_EQ(tkf_chdir("P:\\"), 0);
    // Drives count from 1 for A: here, so 16 is P:. With the directory and the drive both set, the
    // bare name below can resolve without path or extension.
    ASSERT_EQ(_chdrive(16), 0);
    HINSTANCE h = LoadLibrary("tkftest");
    EXPECT_GT(tkf_handle_value(h), 32u);
    FreeLibrary(h);
}

// A file that cannot be opened gives an empty vector and no error, so callers check the result
// before they rely on it.
std::vector<uint8_t> plugin_bytes() {
    std::ifstream in(std::string(TKF_KERNEL_PLUGIN_DIR) + "/tkftest.so", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A cut library would fault inside the system loader: it must fail with
// the classic code instead, and the whole one must still load afterwards.
TEST_F(ModuleTest, TruncatedLibrariesFailWithTheClassicCode) {
    std::vector<uint8_t> whole = plugin_bytes();
    ASSERT_GT(whole.size(), 4096u);
    // 63 is one byte short of the 64-byte ELF header, 1024 keeps the header but little else, and
    // the last size loses only the final 64 bytes. The size check above keeps all of these below
    // the full length and the subtraction from wrapping.
    for (size_t size : {size_t(0), size_t(63), size_t(1024), whole.size() / 2, whole.size() - 64}) {
        std::string name = "cut" + std::to_string(size);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadLibrary opens the file.
        std::ofstream(c.file(name + ".so"), std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), std::streamsize(size));
        EXPECT_EQ(tkf_handle_value(LoadLibrary(("C:\\" + name + ".DLL").c_str())), 11u) << size;
    }
    HINSTANCE h = load();
    EXPECT_EQ(entry<int (*)()>(h, "RunX")(), 42);
    FreeLibrary(h);
}

// The result points into the vector: writes through it change the image, and it is good only until
// the vector is resized. The vector must hold at least a whole header.
Elf64_Ehdr* eh(std::vector<uint8_t>& b) { return reinterpret_cast<Elf64_Ehdr*>(b.data()); }

// Finds the first program header of the given type, or null. It walks by the image's own e_phoff
// and e_phnum without a bounds check, so call it only on an image whose header is still whole.
Elf64_Phdr* ph(std::vector<uint8_t>& b, uint32_t type) {
    for (int i = 0; i < eh(b)->e_phnum; ++i) {
        auto* p = reinterpret_cast<Elf64_Phdr*>(b.data() + eh(b)->e_phoff + i * sizeof(Elf64_Phdr));
        if (p->p_type == type) return p;
    }
    return nullptr;
}

// The export table is read once, at load: later look-ups, in any case,
// never go back to the file (here gone from the disk).
TEST_F(ModuleTest, EntriesComeFromTheTableReadAtLoad) {
    std::vector<uint8_t> whole = plugin_bytes();
    std::ofstream(c.file("copy.so"), std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), std::streamsize(whole.size()));
    HINSTANCE h = LoadLibrary("C:\\COPY.DLL");
    ASSERT_GT(tkf_handle_value(h), 32u);
    // On Linux a mapped library survives the removal of its file, so the code still runs, but a
    // look-up that opened the file again would fail.
    std::filesystem::remove(c.file("copy.so"));
    auto run = entry<int (*)()>(h, "runx");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run(), 42);
    EXPECT_EQ(entry<int (*)()>(h, "BumpCounter")(), 6);
    FreeLibrary(h);
}

// A plug-in opened and closed round the loader registers itself on the
// way; a later LoadLibrary must load it afresh, entries and all.
TEST_F(ModuleTest, LoadAfterAnOpenRoundTheLoader) {
    void* dl = ::dlopen((std::string(TKF_KERNEL_PLUGIN_DIR) + "/tkftest.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(dl, nullptr);
    ::dlclose(dl);
    // What the earlier open left behind must not pass for a module that is still loaded, or the
    // look-up below would work from a stale record.
    HINSTANCE h = load();
    auto run = entry<int (*)()>(h, "RunX");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run(), 42);
    FreeLibrary(h);
}

// Header damage the check must catch, each on a copy of the real plug-in.
TEST(KernelElfCheck, DamagedHeadersFail) {
    using Edit = void (*)(std::vector<uint8_t>&);
    // Each edit breaks one thing in a fresh copy, so a failing case names its rule. For example, a
    // segment table at size - 8 leaves 8 bytes for entries of 56, and an address of 1 << 40 lies
    // far above the segments of a small library. Lambdas without captures convert to the plain
    // function pointer in Edit.
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[1] = 'X'; }},
        {"32-bit class", [](std::vector<uint8_t>& b) { b[EI_CLASS] = ELFCLASS32; }},
        {"program, not shared object", [](std::vector<uint8_t>& b) { eh(b)->e_type = ET_REL; }},
        {"segment entry size", [](std::vector<uint8_t>& b) { eh(b)->e_phentsize = 32; }},
        {"no segments", [](std::vector<uint8_t>& b) { eh(b)->e_phnum = 0; }},
        {"segment table past the end", [](std::vector<uint8_t>& b) { eh(b)->e_phoff = b.size() - 8; }},
        {"section table past the end", [](std::vector<uint8_t>& b) { eh(b)->e_shoff = b.size(); }},
        {"loaded segment past the end", [](std::vector<uint8_t>& b) { ph(b, PT_LOAD)->p_filesz = b.size(); }},
        {"file part larger than memory", [](std::vector<uint8_t>& b) { ph(b, PT_LOAD)->p_memsz = 0; }},
        {"dynamic segment outside the loaded ones", [](std::vector<uint8_t>& b) { ph(b, PT_DYNAMIC)->p_vaddr = 1ull << 40; }},
        {"no dynamic segment", [](std::vector<uint8_t>& b) { ph(b, PT_DYNAMIC)->p_type = PT_NULL; }},
    };
    const std::vector<uint8_t> whole = plugin_bytes();
    std::string why;
    // The undamaged plug-in must pass first; otherwise the cases below could be refused for a
    // reason that has nothing to do with their edit. It also makes the unchecked ph() results in
    // the edits usable.
    ASSERT_TRUE(tkf::kernel::elf::check_image(whole, &why)) << why;
    for (const auto& k : cases) {
        std::vector<uint8_t> b = whole;
        k.edit(b);
        EXPECT_FALSE(tkf::kernel::elf::check_image(b)) << k.what;
    }
}

TEST_F(ModuleTest, FreeWaitsForTheLastGuard) {
    // Listeners stay registered for the process: keep what they fill alive.
    static std::vector<HINSTANCE> unloaded, loaded;
    // The vectors are static, so a repeated run in the same process would still hold the handles
    // of the run before.
    unloaded.clear();
    loaded.clear();
    // Registering twice would record each event twice and upset the counts below.
    static bool added = false;
    if (!added) {
        added = true;
        tkf::core::add_unload_listener([](HINSTANCE m) {
            // A listener that calls into the module (purging its windows)
            // takes a guard: that must not unload the module a second time.
            tkf::kernel::ModuleCall guard(m);
            unloaded.push_back(m);
        });
        tkf::core::add_load_listener([](HINSTANCE m) { loaded.push_back(m); });
    }
    HINSTANCE h = load();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], h);
    auto bump = entry<int (*)()>(h, "BUMPCOUNTER");
    {
        // Two guards are held when FreeLibrary is called. It answers TRUE at once, but the unload
        // waits: the end of inner leaves one guard, and only the end of outer lets the module go.
        tkf::kernel::ModuleCall outer(h);
        {
            tkf::kernel::ModuleCall inner(h);
            EXPECT_TRUE(FreeLibrary(h));
            EXPECT_EQ(bump(), 6);  // still loaded, data intact
        }
        EXPECT_TRUE(unloaded.empty());
        EXPECT_EQ(bump(), 7);
    }
    // The unload has run inside the destructor of outer, listeners included. A count of one also
    // shows that the guard taken by the listener did not start a second unload.
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0], h);
    EXPECT_FALSE(tkf::kernel::is_module(h));
    // Two loads need two frees.
    HINSTANCE a = load(), b = load();
    // A second load of a loaded module gives the same handle and raises its count, so the first
    // free leaves the module in place.
    EXPECT_EQ(a, b);
    FreeLibrary(a);
    EXPECT_NE(GetModuleHandle("TKFTEST"), nullptr);
    FreeLibrary(b);
    EXPECT_EQ(GetModuleHandle("TKFTEST"), nullptr);
    // The handle is dead by now and serves only as a value; a free too many is refused.
    EXPECT_FALSE(FreeLibrary(b));
}

TEST_F(ModuleTest, ResourcesByNameAndNumber) {
    HINSTANCE h = load();
    // "#101" is the text form of the number 101, which is IDB_TESTART; the other two show that
    // names ignore case.
    for (const char* name : {"#101", "TESTART", "testart"}) {
        HRSRC r = FindResource(h, name, RT_BITMAP);
        ASSERT_NE(r, nullptr) << name;
        // The bitmap file has 78 bytes; without its 14-byte file header 64 remain, and the
        // resource starts with the 40-byte info header.
        EXPECT_EQ(SizeofResource(h, r), 78u - 14u) << name;  // without the file header
        auto* bits = static_cast<const uint8_t*>(LockResource(LoadResource(h, r)));
        EXPECT_EQ(bits[0], 40);  // BITMAPINFOHEADER size
    }
    EXPECT_NE(FindResource(h, MAKEINTRESOURCE(IDB_TESTART), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(h, "#102", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(h, "TESTART", RT_DIALOG), nullptr);
    EXPECT_FALSE(tkf::kernel::find_resource(h, "wave", "CHIME").empty());

    char buf[64];
    EXPECT_EQ(LoadString(h, IDS_HELLO, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Hello");
    // The count is of decoded characters: each escaped quote and the tab count as one, which makes
    // 14.
    EXPECT_EQ(LoadString(h, IDS_SECOND, buf, sizeof buf), 14);
    EXPECT_STREQ(buf, "Say \"hi\"\tthere");
    // A buffer of 4 holds three characters and the terminator, and only the three are counted.
    EXPECT_EQ(LoadString(h, IDS_SECOND, buf, 4), 3);
    EXPECT_EQ(LoadString(h, 999, buf, sizeof buf), 0);

    for (const char* name : {"#201", MAKEINTRESOURCE(IDD_TEST)}) {
        auto t = tkf::kernel::find_resource(h, RT_DIALOG, name);
        ASSERT_FALSE(t.empty());
        // Words are stored low byte first and may lie at odd offsets after the strings, so they
        // are put together from single bytes.
        auto u16 = [&](size_t at) { return (unsigned)(t[at] | (t[at + 1] << 8)); };
        uint32_t style = u16(0) | (u16(2) << 16);
        EXPECT_EQ(style, 0x80000000u | 0x00C00000u | 0x80u | 0x40u);  // WS_POPUP|WS_CAPTION|DS_MODALFRAME|DS_SETFONT
        EXPECT_EQ(u16(4), 10u);
        EXPECT_EQ(u16(10), 80u);
        // The fixed part ends with this word, so the strings start at offset 14, one after the
        // other without padding.
        EXPECT_EQ(u16(12), 5u);  // items
        const char* s = reinterpret_cast<const char*>(t.data()) + 14;
        EXPECT_STREQ(s, "");  // menu
        s += 1;
        EXPECT_STREQ(s, "");  // class
        s += 1;
        EXPECT_STREQ(s, "Kernel Test");
        s += 12;
        // This is 14 + 1 + 1 + 12 = 28: the fixed part, two empty strings of one byte each, and
        // the title with its terminator. The font's size and name follow because DS_SETFONT is
        // set.
        size_t at = s - reinterpret_cast<const char*>(t.data());
        EXPECT_EQ(u16(at), 8u);
        EXPECT_STREQ(s + 2, "MS Sans Serif");
        // The size takes 2 bytes and the font name 14 with its terminator, so the first item
        // starts at 44.
        at += 2 + 14;
        // First item: DEFPUSHBUTTON "OK", 1, 5, 60, 40, 14.
        EXPECT_EQ(u16(at + 2), 60u);
        EXPECT_EQ(u16(at + 8), 1u);
        uint32_t item_style = u16(at + 10) | (u16(at + 12) << 16);
        // WS_CHILD, WS_VISIBLE, WS_TABSTOP and the button kind BS_DEFPUSHBUTTON.
        EXPECT_EQ(item_style, 0x40000000u | 0x10000000u | 0x00010000u | 1u);
        EXPECT_STREQ(reinterpret_cast<const char*>(t.data()) + at + 14, "BUTTON");
        // The class name follows the item's 14 fixed bytes; "BUTTON" takes 7 with its terminator,
        // which puts the text at 21.
        EXPECT_STREQ(reinterpret_cast<const char*>(t.data()) + at + 21, "OK");
        // Walk to the fourth item: AUTOCHECKBOX with NOT WS_TABSTOP.
        for (int item = 0; item < 3; ++item) {
            // Items vary in length, so each must be stepped over in turn. The first takes 14 + 7 +
            // 3 = 24 bytes, which moves the offset from 44 to 68.
            at += 14;
            at += std::strlen(reinterpret_cast<const char*>(t.data()) + at) + 1;  // class
            at += std::strlen(reinterpret_cast<const char*>(t.data()) + at) + 1;  // text
        }
        EXPECT_EQ(u16(at + 8), 302u);
        // The tab stop bit, 0x00010000, is gone, and 3 is BS_AUTOCHECKBOX.
        EXPECT_EQ(u16(at + 10) | (u16(at + 12) << 16), 0x40000000u | 0x10000000u | 3u);
        EXPECT_STREQ(reinterpret_cast<const char*>(t.data()) + at + 14, "BUTTON");
        EXPECT_STREQ(reinterpret_cast<const char*>(t.data()) + at + 21, "Loud");
    }
    FreeLibrary(h);
    EXPECT_TRUE(tkf::kernel::find_resource(h, RT_BITMAP, "#101").empty());
}

TEST_F(ModuleTest, ModuleRunTimeCallsGoThroughTheDosLayer) {
    kt::write(c.file("meta/art/x.bmp"), "BM");
    HINSTANCE h = load();
    auto mod_chdir = entry<int (*)(const char*)>(h, "MODCHDIR");
    auto mod_open = entry<int (*)(const char*)>(h, "MODOPEN");
    ASSERT_EQ(mod_chdir("C:\\META"), 0);
    // The relative path works only if the directory set by the module's chdir also holds for its
    // fopen, and if capitals find the lower-case names on disk.
    EXPECT_EQ(mod_open(".\\ART\\X.BMP"), 1);
    EXPECT_EQ(mod_open(".\\ART\\Y.BMP"), 0);
    // The plug-in returns st_dev, which counts drives from 0 for A:, so P: is 15 here but 16 for
    // _chdrive.
    EXPECT_EQ(entry<int (*)(const char*)>(h, "MODSTATDRIVE")("P:\\"), 15);
    EXPECT_EQ(entry<int (*)(const char*, const char*)>(h, "MODWRITE")("SAVE.TXT", "hi"), 1);
    // The new file keeps the spelling it was given, inside the existing lower-case directory.
    EXPECT_EQ(kt::read(c.file("meta/SAVE.TXT")), "hi");
    // The module's own generator, the classic sequence.
    auto mod_srand = entry<void (*)(unsigned)>(h, "MODSRAND");
    auto mod_rand = entry<int (*)()>(h, "MODRAND");
    mod_srand(1);
    EXPECT_EQ(mod_rand(), 41);
    EXPECT_EQ(mod_rand(), 18467);
    EXPECT_EQ(entry<long (*)()>(h, "MODTIME")(), (long)tkf_time(nullptr));
    EXPECT_EQ(tkf::kernel::app_profile_path(h), "TKFTEST.INI");
    FreeLibrary(h);
    kt::TempDir win;
    ::setenv("TKF_WINDIR", win.str().c_str(), 1);
    EXPECT_TRUE(WritePrivateProfileString("Meta", "Music", "1", "TOSKFENK.INI"));

    // The trace gathers lines from the whole process, so the checks search for single entries and
    // not for the full text. Backslashes are doubled in it, and the settings directory shows as
    // WINDIR instead of its real path.
    std::string trace = kt::read(g_trace);
    EXPECT_NE(trace.find("file.write path=\"WINDIR\\\\TOSKFENK.INI\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("module.load name=TKFTEST hinst="), std::string::npos) << trace;
    EXPECT_NE(trace.find("module.entry name=TKFTEST proc=MODCHDIR"), std::string::npos);
    EXPECT_NE(trace.find("file.write path=\"C:\\\\META\\\\SAVE.TXT\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("module.free name=TKFTEST"), std::string::npos);
}

// KERNEL has a handle and entries without a LoadLibrary call, while MCISEQ must look absent.
TEST(KernelModule, PseudoModuleKernel) {
    HMODULE k = GetModuleHandle("KERNEL");
    ASSERT_NE(k, nullptr);
    EXPECT_NE(GetProcAddress(k, "GetFreeMemInfo"), nullptr);
    EXPECT_EQ(GetProcAddress(k, "NoSuchThing"), nullptr);
    EXPECT_EQ(GetModuleHandle("MCISEQ"), nullptr);
}

}  // namespace

// The test program's application object (one per module), and a Windows
// directory of its own for the settings files the tests write.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "classlib.h"

namespace {
struct ScratchWindowsDirectory {
    std::string dir;
    ScratchWindowsDirectory() {
        char tmpl[] = "/tmp/tkf_classlib_win_XXXXXX";
        if (::mkdtemp(tmpl)) {
            dir = tmpl;
            ::setenv("TKF_WINDIR", tmpl, 1);
        }
    }
    ~ScratchWindowsDirectory() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};
__attribute__((init_priority(102))) ScratchWindowsDirectory g_windir;
}  // namespace

CWinApp theApp("Class Test");

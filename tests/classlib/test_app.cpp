// The test program's application object (one per module), and a Windows
// directory of its own for the settings files the tests write.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "classlib.h"
#include "classlib_test_util.h"

std::string g_lastPrompt;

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

// Records the framework's message boxes, then shows them as usual.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Class Test") {}
    int DoMessageBox(LPCSTR prompt, UINT type, UINT help) override {
        g_lastPrompt = prompt ? prompt : "";
        return CWinApp::DoMessageBox(prompt, type, help);
    }
};
CTestApp theApp;

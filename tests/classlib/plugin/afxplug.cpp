// A plug-in built on the class library: its own application object, which
// the loader starts after the load and ends before the unload.
#include "classlib.h"

namespace {

class CPlugApp : public CWinApp {
public:
    CPlugApp() : CWinApp("Plug App") {}
    BOOL InitInstance() override {
        WriteProfileString("Plug", "Init", "1");
        return TRUE;
    }
    int ExitInstance() override {
        WriteProfileString("Plug", "Exit", "1");
        return 0;
    }
};

CPlugApp thePlugApp;

}  // namespace

// Answers what the plug-in sees of its own module.
TKF_EXPORT int PLUGCHECK(int what) {
    switch (what) {
        case 0: return AfxGetApp() == &thePlugApp;
        case 1: return AfxGetInstanceHandle() == thePlugApp.m_hInstance;
        case 2: {
            CString s;
            return s.LoadString(1) && s == "The plug-in's string";
        }
        case 3: return lstrcmp(AfxGetAppName(), "Plug App") == 0;
        default: return -1;
    }
}

// The application object: one per module, its message loop, profile, wait
// cursor and message boxes; window classes of the class library; the
// program's start.
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "classlib/afx_internal.h"
#include "core/core.h"
#include "dialog/internal.h"
#include "kernel/internal.h"

namespace {

// The map is a function-local static, built on first use, because CWinApp objects are statics of
// their modules and may register themselves before this file's own globals are constructed.
std::unordered_map<uintptr_t, CWinApp*>& apps() {
    static std::unordered_map<uintptr_t, CWinApp*> m;
    return m;
}

// Registered class names per module (node-based, so the names stay put).
std::map<uintptr_t, std::set<std::string>>& class_names() {
    // AfxModuleRegisterWndClass hands out c_str() pointers into these sets, so a returned name is
    // good only until the unload listener erases its module's entry.
    static std::map<uintptr_t, std::set<std::string>> m;
    return m;
}

// Constructing the one global instance hooks module loading and unloading. A loaded module gets no
// message loop of its own: its application object is only initialised on load and told to exit on
// unload.
struct Listeners {
    Listeners() {
        tkf::core::add_load_listener([](HINSTANCE h) {
            tkf::dialog::register_system_classes();
            // AfxWinMain starts the program's own application object, so starting it here too
            // would initialise it twice.
            if (h == tkf::afx::program()) return;
            auto it = apps().find(tkf_handle_value(h));
            if (it == apps().end()) return;
            CWinApp* app = it->second;
            tkf::kernel::ModuleCall guard(h);
            try {
                if (app->InitApplication()) app->InitInstance();
            } catch (CException* e) {
                // A class library exception ends here instead of passing into the loader. The
                // application object stays registered, and its ExitInstance still runs on unload.
                e->Delete();
            }
        });
        tkf::core::add_unload_listener([](HINSTANCE h) {
            auto it = apps().find(tkf_handle_value(h));
            if (it != apps().end() && h != tkf::afx::program()) {
                CWinApp* app = it->second;
                tkf::kernel::ModuleCall guard(h);
                try {
                    app->ExitInstance();
                } catch (CException* e) {
                    e->Delete();
                }
            }
            // Temporary objects may point at the module's windows.
            tkf::afx::delete_temp_maps();
            class_names().erase(tkf_handle_value(h));
        });
    }
} g_listeners;

// Cuts the text to size - 1 characters and terminates it. The "%s" format keeps a percent sign in
// a name from being read as a format.
void copy_name(char* dst, size_t size, const std::string& s) {
    std::snprintf(dst, size, "%s", s.c_str());
}

}  // namespace

namespace tkf::afx {

// On false, `out` is left untouched. On true, the brush still belongs to the application object,
// which deletes it on the next SetDialogBkColor or in its destructor, so callers must not delete
// it.
bool module_dialog_colors(HINSTANCE module, DlgColors& out) {
    CWinApp* app = AfxGetModuleApp(module);
    if (!app || !app->m_hDlgBkBrush) return false;
    out.brush = app->m_hDlgBkBrush;
    out.text = app->m_crDlgText;
    out.bk = app->m_crDlgBk;
    return true;
}

// The + 1 is the Win32 convention for a system colour in place of a class brush; it keeps colour
// index 0 distinct from a null brush.
LPCSTR frame_class(HINSTANCE module) {
    return AfxModuleRegisterWndClass(module, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                     (HBRUSH)(uintptr_t)(COLOR_WINDOW + 1), nullptr);
}

// With a null background brush nothing is erased by default, so windows of this class have to
// paint their whole area themselves.
LPCSTR plain_class(HINSTANCE module) {
    return AfxModuleRegisterWndClass(module, CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
}

}  // namespace tkf::afx

using namespace tkf::afx;

CWinApp* AfxGetModuleApp(HINSTANCE hModule) {
    auto it = apps().find(tkf_handle_value(hModule));
    return it == apps().end() ? nullptr : it->second;
}

CWnd* AfxGetModuleMainWnd(HINSTANCE hModule) {
    CWinApp* app = AfxGetModuleApp(hModule);
    return app ? app->m_pMainWnd : nullptr;
}

LPCSTR AfxGetModuleAppName(HINSTANCE hModule) {
    CWinApp* app = AfxGetModuleApp(hModule);
    return app ? app->m_pszAppName : "";
}

// The class name is built from all the arguments, so equal requests share one class. Module 0x10,
// style CS_DBLCLKS (8), cursor 0x20 and no brush or icon give "Afx:10:8:20:0:0".
LPCSTR AfxModuleRegisterWndClass(HINSTANCE hModule, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                 HICON hIcon) {
    tkf::dialog::register_system_classes();
    // This comes before the name is built, so that a null module and the program's own handle lead
    // to the same class.
    if (!hModule) hModule = program();
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%lx:%x:%lx:%lx:%lx", (unsigned long)tkf_handle_value(hModule), nClassStyle,
                  (unsigned long)tkf_handle_value(hCursor), (unsigned long)tkf_handle_value(hbrBackground),
                  (unsigned long)tkf_handle_value(hIcon));
    auto& names = class_names()[tkf_handle_value(hModule)];
    auto it = names.find(name);
    if (it != names.end()) return it->c_str();
    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = hModule;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    WNDCLASS existing{};
    if (!::GetClassInfo(hModule, name, &existing)) ::RegisterClass(&wc);
    // The pointer returned is to the set's copy, since the local buffer is gone after the return.
    return names.insert(name).first->c_str();
}

// ---- CWinApp -------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_pMainWnd(nullptr),
      m_hInstance(nullptr),
      m_hPrevInstance(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(nullptr),
      m_pszExeName(nullptr),
      m_pszProfileName(nullptr),
      m_pszHelpFilePath(nullptr),
      m_msgCur{},
      m_hDlgBkBrush(nullptr),
      m_crDlgText(0),
      m_crDlgBk(0),
      m_nWaitCursorCount(0),
      m_hcurWaitCursorRestore(nullptr) {
    // A static object of its module: the module that holds it is its own.
    HINSTANCE h = tkf::kernel::module_of_address(this);
    // An object outside any known module, such as one on the heap, counts as the program's.
    if (!h) h = program();
    m_hInstance = h;
    std::string mod = tkf::kernel::module_name(h);
    if (mod.empty()) mod = "APP";
    copy_name(m_szExeName, sizeof m_szExeName, mod);
    copy_name(m_szAppName, sizeof m_szAppName, lpszAppName ? std::string(lpszAppName) : mod);
    copy_name(m_szProfileName, sizeof m_szProfileName, tkf::kernel::app_profile_path(h));
    // Without a profile path from the kernel side the module name serves: module "GAME" gets
    // "GAME.INI".
    if (!m_szProfileName[0]) copy_name(m_szProfileName, sizeof m_szProfileName, mod + ".INI");
    // These pointers aim at the object's own arrays, so a bytewise copy of the object would still
    // point into the original.
    m_pszExeName = m_szExeName;
    m_pszAppName = m_szAppName;
    m_pszProfileName = m_szProfileName;
    // A later object for the same module replaces the earlier one here, which is why the
    // destructor removes the entry only if it still points to itself.
    apps()[tkf_handle_value(h)] = this;
}

CWinApp::~CWinApp() {
    auto it = apps().find(tkf_handle_value(m_hInstance));
    if (it != apps().end() && it->second == this) apps().erase(it);
    if (m_hDlgBkBrush) ::DeleteObject(m_hDlgBkBrush);
    // The application owns its templates. GetNext moves `pos` on before the delete, so the walk
    // never depends on a deleted template.
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos) delete (CDocTemplate*)m_templateList.GetNext(pos);
    m_templateList.RemoveAll();
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
// After WM_QUIT, wParam holds the code given to PostQuitMessage. If no message was ever fetched it
// is 0, from the constructor's zeroed m_msgCur.
int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

// TRUE asks Run for another idle round. Count 0 frees the temporary objects and returns TRUE,
// count 1 returns FALSE, and idling stops until a message restarts it.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        delete_temp_maps();
        return TRUE;
    }
    return FALSE;
}

// The climb goes on only from WS_CHILD windows, because GetParent on a popup gives its owner,
// which must not filter the popup's messages. A message without a window skips the loop and gives
// FALSE.
BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // From the window the message is for up through its parents: each
    // object of the class library may take it.
    for (HWND h = pMsg->hwnd; h; h = (::GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && w->PreTranslateMessage(pMsg)) return TRUE;
    }
    return FALSE;
}

int CWinApp::Run() {
    LONG idle = 0;
    bool idling = true;
    for (;;) {
        // PM_NOREMOVE leaves the message queued for GetMessage below. Once OnIdle returns FALSE
        // the peeking stops and GetMessage blocks.
        while (idling && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idle++)) idling = false;
        }
        if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return ExitInstance();
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessage(&m_msgCur);
        }
        // Timer and paint messages do not restart idle work; otherwise a running timer would set
        // off a new idle round at every tick.
        if (m_msgCur.message != WM_TIMER && m_msgCur.message != WM_PAINT) {
            idling = true;
            idle = 0;
        }
    }
}

// An icon is chosen only if the caller gave none: MB_YESNO gets the question mark, MB_OK the
// exclamation mark.
int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
            case MB_YESNO:
            case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
            default: nType |= MB_ICONEXCLAMATION; break;
        }
    }
    HWND owner = ::GetActiveWindow();
    if (!owner && m_pMainWnd) owner = m_pMainWnd->m_hWnd;
    tkf::dialog::DialogColors c;
    if (m_hDlgBkBrush) {
        c.brush = m_hDlgBkBrush;
        c.text = m_crDlgText;
        c.bk = m_crDlgBk;
    }
    return tkf::dialog::message_box(owner, lpszPrompt, m_pszAppName, nType, m_hDlgBkBrush ? &c : nullptr);
}

// The first template that refuses stops the walk, so later ones are not asked. With no templates
// the answer is TRUE.
BOOL CWinApp::SaveAllModified() {
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos)
        if (!((CDocTemplate*)m_templateList.GetNext(pos))->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::WinHelp(DWORD, UINT) {}

// The list takes ownership and the destructor deletes each entry, so a template must come from new
// and be added once. The first one added serves OnFileNew and OpenDocumentFile.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate) m_templateList.AddTail(pTemplate);
}

void CWinApp::OnFileNew() {
    if (m_templateList.IsEmpty()) return;
    CDocTemplate* t = (CDocTemplate*)m_templateList.GetHead();
    t->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (m_templateList.IsEmpty()) return nullptr;
    return ((CDocTemplate*)m_templateList.GetHead())->OpenDocumentFile(lpszFileName);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos) ((CDocTemplate*)m_templateList.GetNext(pos))->CloseAllDocuments(bEndSession);
}

// WM_CLOSE is sent rather than the window destroyed, so the main window's handler can still refuse
// to close.
void CWinApp::OnAppExit() {
    if (m_pMainWnd && m_pMainWnd->m_hWnd) ::SendMessage(m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    if (m_hDlgBkBrush) ::DeleteObject(m_hDlgBkBrush);
    m_hDlgBkBrush = ::CreateSolidBrush(clrCtlBk);
    m_crDlgBk = clrCtlBk;
    m_crDlgText = clrCtlText;
}

// Calls nest by count: +1, +1, -1, -1 takes it through 1, 2, 1, 0, and only the last step restores
// the cursor. Code 0 shows the wait cursor again during a wait without changing the count.
void CWinApp::DoWaitCursor(int nCode) {
    if (nCode > 0) {
        // Only the outermost call saves the old cursor; a nested one would save the wait cursor
        // itself.
        if (m_nWaitCursorCount++ == 0) m_hcurWaitCursorRestore = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        else ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    } else if (nCode < 0) {
        // The count is tested before it is lowered, so a surplus end call is ignored and cannot go
        // negative.
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0) {
            HCURSOR back = m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore : ::LoadCursor(nullptr, IDC_ARROW);
            ::SetCursor(back);
        }
    } else if (m_nWaitCursorCount > 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    }
}

UINT CWinApp::GetProfileInt(LPCSTR s, LPCSTR e, int d) { return ::GetPrivateProfileInt(s, e, d, m_pszProfileName); }

BOOL CWinApp::WriteProfileInt(LPCSTR s, LPCSTR e, int v) {
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", v);
    return ::WritePrivateProfileString(s, e, buf, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCSTR s, LPCSTR e, LPCSTR d) {
    // Values longer than 4095 characters are cut to fit.
    char buf[4096];
    ::GetPrivateProfileString(s, e, d ? d : "", buf, (int)sizeof buf, m_pszProfileName);
    return CString(buf);
}

BOOL CWinApp::WriteProfileString(LPCSTR s, LPCSTR e, LPCSTR v) {
    return ::WritePrivateProfileString(s, e, v, m_pszProfileName);
}

// ---- module-wide helpers ------------------------------------------------------------------------
int AfxModuleMessageBox(HINSTANCE hModule, LPCSTR lpszText, UINT nType, UINT nIDHelp) {
    // A module without an application object still gets its box, titled with the module name and
    // without custom dialog colours.
    if (CWinApp* app = AfxGetModuleApp(hModule)) return app->DoMessageBox(lpszText, nType, nIDHelp);
    std::string name = tkf::kernel::module_name(hModule);
    return tkf::dialog::message_box(::GetActiveWindow(), lpszText, name.c_str(), nType, nullptr);
}

int AfxModuleMessageBox(HINSTANCE hModule, UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString s;
    s.LoadString(hModule, nIDPrompt);
    // A help id of -1 means none was given, and the prompt's own id stands in.
    return AfxModuleMessageBox(hModule, (LPCSTR)s, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

// The count lives in the module's application object, so Begin and End must name the same module.
// Without such an object neither does anything.
void CWaitCursor::Begin(HINSTANCE h) {
    if (CWinApp* app = AfxGetModuleApp(h)) app->DoWaitCursor(1);
}
void CWaitCursor::End(HINSTANCE h) {
    if (CWinApp* app = AfxGetModuleApp(h)) app->DoWaitCursor(-1);
}
void CWaitCursor::Restore() {
    if (CWinApp* app = AfxGetModuleApp(m_hModule)) app->DoWaitCursor(0);
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    tkf::dialog::register_system_classes();
    CWinApp* app = AfxGetModuleApp(hInstance);
    // If the instance has no application object the program's is used; with neither, the result is
    // -1.
    if (!app) app = AfxGetModuleApp(program());
    if (!app) return -1;
    app->m_hPrevInstance = hPrevInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    int r;
    try {
        if (!app->InitApplication() || !app->InitInstance()) {
            // A failed start may already have made the main window, so it is destroyed before
            // ExitInstance, and the message loop is never entered.
            if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
            return app->ExitInstance();
        }
        r = app->Run();
    } catch (CException* e) {
        e->Delete();
        // A class library exception from start-up or the message loop ends the program with -1,
        // without a call to ExitInstance here.
        r = -1;
    }
    return r;
}

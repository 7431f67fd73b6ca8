// Command targets, message maps and windows of the class library.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "classlib/afx_internal.h"
#include "core/core.h"
#include "dialog/internal.h"
#include "kernel/internal.h"
#include "user/internal.h"

namespace tkf::afx {

// Ties window handles to CWnd objects and turns window messages into calls of their handlers.
// AfxWndProc looks the object up in the permanent map, or attaches the one waiting in g_pWndInit,
// then calls WindowProc; OnWndMsg searches the message maps, and whatever finds no handler goes to
// DefWindowProc. The message in progress is kept in g_current so that a handler can call Default
// without passing it on. Temporary objects stand in for windows that have no object of their own
// and live in a second map. An object must be in the permanent map before its window's messages
// can reach it.
CWnd* g_pWndInit = nullptr;

HINSTANCE program() { return kernel::program_instance(); }

// Reads the first pointer stored in the object as its vtable address and asks which module
// contains that address. The object must therefore have virtual functions, with the vtable pointer
// at its very start. A null object, or an address that belongs to no known module, yields the
// program.
HINSTANCE module_of_object(const void* object) {
    if (!object) return program();
    const void* vtable = *static_cast<const void* const*>(object);
    HINSTANCE h = kernel::module_of_address(vtable);
    return h ? h : program();
}

namespace {
// Keyed by the numeric handle value. The map doesn't own its objects: erasing an entry leaves the
// CWnd alive.
std::unordered_map<uintptr_t, CWnd*>& wnd_permanent() {
    static std::unordered_map<uintptr_t, CWnd*> m;
    return m;
}
// Never destroyed, so the clean-up at exit can still walk it.
std::unordered_map<uintptr_t, CWnd*>& wnd_temp() {
    // Unlike the permanent map, this one owns its objects; map_window and DeleteTempMap delete
    // them.
    static auto* m = new std::unordered_map<uintptr_t, CWnd*>;
    return *m;
}

// The message being handled now, for CWnd::Default.
struct CurrentMsg {
    // Saved and restored around each dispatch in AfxWndProc, because a handler may send further
    // messages before it calls Default.
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
CurrentMsg g_current{nullptr, 0, 0, 0};
}  // namespace

void map_window(HWND h, CWnd* w) {
    // A handle must not be in both maps, so a temporary object made earlier for this window is
    // deleted here. Pointers obtained from FromHandle before this call become invalid.
    auto t = wnd_temp().find(tkf_handle_value(h));
    if (t != wnd_temp().end()) {
        // Cleared before the delete so that the destructor finds no window to act on.
        t->second->m_hWnd = nullptr;
        delete t->second;
        wnd_temp().erase(t);
    }
    wnd_permanent()[tkf_handle_value(h)] = w;
}

void unmap_window(HWND h, CWnd* w) {
    auto it = wnd_permanent().find(tkf_handle_value(h));
    // The entry goes only if it still names this object; another object may have been mapped to
    // the same handle since.
    if (it != wnd_permanent().end() && it->second == w) wnd_permanent().erase(it);
}

}  // namespace tkf::afx

using namespace tkf::afx;

HWND AfxSafeHwnd(const CWnd* p) { return p ? p->m_hWnd : nullptr; }

// ---- CCmdTarget and message maps -----------------------------------------------------------
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The root of every chain: its only entry has kind 0, which ends the inner search loop, and its
// null base pointer ends the walk from class to class.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Walks from the most derived map to its bases, so the first match wins and a derived entry hides
// a base one. WM_COMMAND needs a kind 2 entry with the same notification code and an ID inside the
// range: an entry for 100 to 105 takes 103 but not 106. Other messages need only a kind 1 entry
// with the same number, and nCode and nID are ignored for them.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT nMsg, UINT nCode, UINT nID) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nKind != 0; e++) {
            if (e->nMessage != nMsg) continue;
            if (nMsg == WM_COMMAND) {
                if (e->nKind == 2 && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
            } else if (e->nKind == 1) {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
    // The cast to WORD keeps the low 16 bits, so a code of -1 is looked up as 65535.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_COMMAND, (UINT)(WORD)nCode, nID);
    if (!e || !e->pfn) return FALSE;
    // Rebuilds a command message for the handler: the ID in wParam, the code in the high word of
    // lParam, and a zero low word where a control handle would be.
    AFX_MSGCALL call{WM_COMMAND, (WPARAM)nID, MAKELPARAM(0, nCode), 0};
    e->pfn(this, call);
    // Finding a handler counts as handling the command; call.result isn't consulted.
    return TRUE;
}

// The cursor belongs to the application object of the module that defined this object's class,
// which can differ from the program's. Without such an application nothing happens. Begin passes
// +1 and End passes -1, so calls must be paired; Restore passes 0.
void CCmdTarget::BeginWaitCursor() {
    if (CWinApp* app = AfxGetModuleApp(module_of_object(this))) app->DoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
    if (CWinApp* app = AfxGetModuleApp(module_of_object(this))) app->DoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
    if (CWinApp* app = AfxGetModuleApp(module_of_object(this))) app->DoWaitCursor(0);
}

// ---- the window procedure -----------------------------------------------------------------------
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // The first message of a new window arrives while CreateWindowEx is still running, before the
    // caller has the handle. The waiting object is attached here, and g_pWndInit is cleared at
    // once so that windows created by its handlers don't claim the same object.
    if (!pWnd && g_pWndInit) {
        pWnd = g_pWndInit;
        g_pWndInit = nullptr;
        pWnd->m_hWnd = hWnd;
        map_window(hWnd, pWnd);
    }
    if (!pWnd) {
        // A window whose object is gone (deleted while the window lived on).
        if (tkf::user::class_name(hWnd) == "TkfAfxDialog") return DefDlgProc(hWnd, nMsg, wParam, lParam);
        return DefWindowProc(hWnd, nMsg, wParam, lParam);
    }
    // Nested messages run through this function again, so the outer message is kept on the stack
    // and put back afterwards. Without that, a handler that sent a message and then called Default
    // would pass on the wrong one.
    CurrentMsg saved = g_current;
    g_current = CurrentMsg{hWnd, nMsg, wParam, lParam};
    LRESULT r = 0;
    try {
        r = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // An exception no handler caught ends the message, not the program.
        tkf::core::trace("trace.note text=%s",
                         tkf::core::quoted((std::string("uncaught ") + e->GetRuntimeClass()->m_lpszClassName +
                                            " in message " + std::to_string(nMsg))
                                               .c_str())
                             .c_str());
        // The exception was thrown as a pointer, so whoever catches it must release it.
        e->Delete();
        r = 0;
    } catch (std::bad_alloc&) {
        tkf::core::trace("trace.note text=%s", tkf::core::quoted("out of memory in a message handler").c_str());
        r = 0;
    }
    g_current = saved;
    if (nMsg == WM_NCDESTROY) {
        // The window is gone: the object forgets it and may delete itself.
        CWnd* w = CWnd::FromHandlePermanent(hWnd);
        // Looked up afresh, since a handler may have deleted or detached the object during the
        // message; pWnd can't be relied on here.
        if (w) {
            unmap_window(hWnd, w);
            // Cleared before PostNcDestroy so that a destructor run from there doesn't try to
            // destroy the window again.
            w->m_hWnd = nullptr;
            HINSTANCE m = w->m_hModule;
            CWinApp* app = AfxGetModuleApp(m);
            if (app && app->m_pMainWnd == w) {
                app->m_pMainWnd = nullptr;
                // Losing the main window ends the message loop only for the program itself;
                // another module's main window is merely forgotten.
                if (m == program()) PostQuitMessage(0);
            }
            // Must stay the last use of w, because an override may delete the object.
            w->PostNcDestroy();
        }
    }
    return r;
}

// ---- CWnd ------------------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_hModule(nullptr) {}

// These four have no window. SetWindowPos recognises them by address, so copies of them would not
// work as markers.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::~CWnd() {
    // An object that dies while waiting for its window must not be attached to a later one.
    if (g_pWndInit == this) g_pWndInit = nullptr;
    // Only the permanent owner destroys the window. Temporary objects aren't in that map, so
    // deleting one leaves its window alone.
    if (m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this) {
        HWND h = m_hWnd;
        // Unmapped first, so the messages sent during destruction no longer reach this
        // half-destroyed object.
        unmap_window(h, this);
        m_hWnd = nullptr;
        // The window outlives its object only as long as it takes to destroy
        // it; a subclassed control gets its own procedure back first.
        if (m_pfnSuper && ::GetWindowProc(h) == AfxWndProc) ::SetWindowProc(h, m_pfnSuper);
        if (IsWindow(h)) ::DestroyWindow(h);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND h) {
    if (!h) return nullptr;
    auto it = wnd_permanent().find(tkf_handle_value(h));
    return it == wnd_permanent().end() ? nullptr : it->second;
}

// Returns the permanent object if there is one, else an existing temporary one, else a new plain
// CWnd. Only a null handle gives null. Don't store the result: a temporary object is deleted by
// DeleteTempMap, or when a permanent object takes over the handle.
CWnd* CWnd::FromHandle(HWND h) {
    if (!h) return nullptr;
    if (CWnd* w = FromHandlePermanent(h)) return w;
    auto t = wnd_temp().find(tkf_handle_value(h));
    if (t != wnd_temp().end()) return t->second;
    CWnd* w = new CWnd;
    w->m_hWnd = h;
    wnd_temp()[tkf_handle_value(h)] = w;
    tkf::afx::note_temp_object();
    return w;
}

void CWnd::DeleteTempMap() {
    // The entries are moved out and the shared map emptied before anything is deleted, so the
    // destructors never see a map holding dead pointers.
    auto m = std::move(wnd_temp());
    wnd_temp().clear();
    for (auto& [k, w] : m) {
        w->m_hWnd = nullptr;  // a temporary object never owns its window
        delete w;
    }
}

BOOL CWnd::Attach(HWND h) {
    // A window can have only one permanent object, so a second Attach for the same handle fails
    // and changes nothing.
    if (!h || FromHandlePermanent(h)) return FALSE;
    m_hWnd = h;
    // A module already set is kept; otherwise the instance that owns the window is used.
    if (!m_hModule) m_hModule = (HINSTANCE)(uintptr_t)::GetWindowWord(h, GWW_HINSTANCE);
    map_window(h, this);
    return TRUE;
}

// Gives the window up without destroying it; the caller is then responsible for the handle. The
// window procedure stays as it is, which is why UnsubclassWindow exists.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) unmap_window(h, this);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND h) {
    // Attached before the procedure is switched, so AfxWndProc finds the object from the first
    // message on.
    if (!Attach(h)) return FALSE;
    WNDPROC old = ::SetWindowProc(h, AfxWndProc);
    // If the window already used AfxWndProc, storing it as the super procedure would make
    // DefWindowProc call back into AfxWndProc without end.
    if (old != AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent) return FALSE;
    HWND h = ::GetDlgItem(pParent->m_hWnd, (int)nID);
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    // The old procedure is restored while the handle is still known; Detach clears it.
    if (m_pfnSuper) ::SetWindowProc(m_hWnd, m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

// Called by CreateExIn with the creation parameters, which an override may change. Returning FALSE
// cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::CalcWindowRect(LPRECT) {}
// The last call an object gets for its window, and the place where a class that owns itself can
// delete itself.
void CWnd::PostNcDestroy() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
    // A rect of (10, 20, 110, 70) becomes position 10, 20 and size 100 by 50. WS_CHILD is always
    // added, which is why the ID can travel in the menu parameter.
    HINSTANCE h = m_hModule ? m_hModule : module_of_object(this);
    return CreateExIn(h, 0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                      (HMENU)(uintptr_t)nID, (LPVOID)pContext);
}

BOOL CWnd::CreateExIn(HINSTANCE hInstance, DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                      DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                      LPVOID lpParam) {
    tkf::dialog::register_system_classes();
    if (!hInstance) hInstance = program();
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = hInstance;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY, so the hook is called here to let self-deleting objects
        // go. The object may no longer exist when FALSE is returned.
        PostNcDestroy();
        return FALSE;
    }
    // Checked after PreCreateWindow, which may have supplied a class or changed the instance.
    if (!cs.lpszClass) cs.lpszClass = plain_class(cs.hInstance ? cs.hInstance : hInstance);
    m_hModule = cs.hInstance ? cs.hInstance : hInstance;
    // Another object may already be waiting for its own window, so it is put back after this
    // creation.
    CWnd* saved = g_pWndInit;
    g_pWndInit = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                              cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // AfxWndProc clears g_pWndInit when it attaches the object. If it still points here, the
    // window's class uses another procedure and the object has to be attached by subclassing.
    bool consumed = g_pWndInit != this;
    g_pWndInit = saved;
    if (!h) return FALSE;
    if (!consumed) {
        // A class with a procedure of its own (a control): the object takes
        // over its messages from now on.
        if (!SubclassWindow(h)) return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    // The object's own clean-up happens inside this call, when AfxWndProc sees WM_NCDESTROY.
    // Callers shouldn't touch an object whose PostNcDestroy deletes it once this returns.
    HWND h = m_hWnd;
    if (!h) return FALSE;
    return ::DestroyWindow(h);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
    return r;
}

// Returns TRUE once a handler has run, so WindowProc doesn't add default processing of its own; a
// handler that wants it calls Default. Commands take the separate route through OnCommand.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            if (pResult) *pResult = 0;
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0);
    if (!e || !e->pfn) return FALSE;
    AFX_MSGCALL call{message, wParam, lParam, 0};
    e->pfn(this, call);
    if (pResult) *pResult = call.result;
    return TRUE;
}

// A subclassed control continues with the procedure it had before, so it keeps its built-in
// behaviour; other windows get the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the parameters of the message as it arrived, not the arguments a handler was called
// with, so changing those has no effect here. Meaningful only while a message is being handled.
LRESULT CWnd::Default() {
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word of lParam holds the control and the high word the code: 0x00010234 means
    // control 0x0234 with code 1. A zero control skips the child and goes straight to OnCmdMsg.
    UINT nID = (UINT)LOWORD(wParam);
    HWND hCtl = (HWND)(uintptr_t)LOWORD(lParam);
    int nCode = (int)HIWORD(lParam);
    if (hCtl) {
        // The control's chance to handle its own notification first.
        CWnd* ctl = FromHandlePermanent(hCtl);
        if (ctl && ctl != this && ctl->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// FALSE tells the parent to carry on with its own handling.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Runs DoDataExchange in the direction given by the flag. A CUserException stops the exchange and
// gives FALSE, with no rollback of values already transferred; other exceptions pass through to
// the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD st = GetStyle();
    // Removal comes first, so a bit in both masks ends up set: style 5, removing 1 and adding 2,
    // gives 6. FALSE means that nothing changed.
    DWORD ns = (st & ~dwRemove) | dwAdd;
    if (st == ns) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, (LONG)ns);
    // Moves and resizes nothing; the call exists to apply the extra flags, such as
    // SWP_FRAMECHANGED.
    if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const {
    int n = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBuffer(n), n + 1);
    // Sets the string's length from the text actually copied, which may be shorter than the length
    // asked for.
    rString.ReleaseBuffer();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessage(m_hWnd, WM_SETFONT, (WPARAM)(uintptr_t)tkf_handle_value(pFont ? (HFONT)pFont->m_hObject : nullptr),
                  bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle((HFONT)(uintptr_t)::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
}

// Compares addresses for the four markers before using a real window's handle. A null pointer
// passes a null handle, which means the top of the order, so callers who want the order kept must
// add SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    HWND after = nullptr;
    if (pWndInsertAfter == &wndTop) after = HWND_TOP;
    else if (pWndInsertAfter == &wndBottom) after = HWND_BOTTOM;
    else if (pWndInsertAfter == &wndTopMost) after = HWND_TOPMOST;
    else if (pWndInsertAfter == &wndNoTopMost) after = HWND_NOTOPMOST;
    else if (pWndInsertAfter) after = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

// Treats the RECT as two adjacent points, left/top and right/bottom, and converts each in turn.
void CWnd::ClientToScreen(LPRECT r) const {
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::ScreenToClient(LPRECT r) const {
    ::ScreenToClient(m_hWnd, (LPPOINT)r);
    ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    HWND owner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    RECT o;
    // A child is positioned in its parent's client coordinates, so the client rectangle is used;
    // other windows use screen coordinates. A missing or hidden owner is replaced by the whole
    // screen.
    bool child = (GetStyle() & WS_CHILD) != 0;
    if (child) {
        ::GetClientRect(owner, &o);
    } else if (owner && ::IsWindowVisible(owner)) {
        ::GetWindowRect(owner, &o);
    } else {
        o = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    int w = r.right - r.left, h = r.bottom - r.top;
    // An owner from 100 to 500 and a window 200 wide give 100 + (400 - 200) / 2 = 200.
    int x = o.left + (o.right - o.left - w) / 2;
    int y = o.top + (o.bottom - o.top - h) / 2;
    if (!child) {
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        // Right and bottom are corrected before left and top, so a window larger than the screen
        // keeps its top left corner visible: 700 wide on 640 first gives -60, then 0.
        if (x + w > sw) x = sw - w;
        if (y + h > sh) y = sh - h;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The CDC comes from CDC::FromHandle, but the device context itself must still be given back
// through ReleaseDC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
// A null region stands for the whole client area, here and in ValidateRgn.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) { ::InvalidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->m_hObject : nullptr, bErase); }
void CWnd::ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->m_hObject : nullptr); }
int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase) {
    return ::GetUpdateRgn(m_hWnd, pRgn ? (HRGN)pRgn->m_hObject : nullptr, bErase);
}
BOOL CWnd::RedrawWindow(LPCRECT r, CRgn* rgn, UINT flags) {
    return ::RedrawWindow(m_hWnd, r, rgn ? (HRGN)rgn->m_hObject : nullptr, flags);
}

// Climbs only while the window is a child, so it stops at a popup and doesn't go on to its owner.
// The result may be a temporary object.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    while (h && (::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) {
        HWND p = ::GetParent(h);
        if (!p) break;
        h = p;
    }
    return FromHandle(h);
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, or the owner of a popup, and climbs on only from child windows. Only
    // permanent objects are considered, since a temporary one is a plain CWnd and can't be a
    // frame.
    for (HWND h = ::GetParent(m_hWnd); h; h = (::GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr) {
        CWnd* w = FromHandlePermanent(h);
        if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

// Starts with this window if it is a frame itself, then keeps the outermost frame found. Null if
// there is none.
CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* f = nullptr;
    if (IsKindOf(RUNTIME_CLASS(CFrameWnd))) f = (CFrameWnd*)this;
    for (CFrameWnd* p = f ? f->GetParentFrame() : GetParentFrame(); p; p = p->GetParentFrame()) f = p;
    return f;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    // The children are listed first because a handler may destroy or reorder windows while the
    // messages go out. Each handle is checked again before use.
    std::vector<HWND> kids;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
    for (HWND c : kids) {
        if (!IsWindow(c)) continue;
        ::SendMessage(c, message, wParam, lParam);
        if (bDeep && IsWindow(c)) {
            // A throwaway wrapper that is in neither map, used only to recurse. Its handle is
            // cleared before it goes out of scope, so c isn't destroyed with it.
            CWnd tmp;
            tmp.m_hWnd = c;
            tmp.SendMessageToDescendants(message, wParam, lParam, TRUE);
            tmp.m_hWnd = nullptr;
        }
    }
}

// The rectangles are ignored: any nonzero amount invalidates the whole client area, including its
// background.
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT, LPCRECT) {
    // No saved pixels to move: the window repaints what scrolled.
    if (xAmount || yAmount) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// ---- default handlers ----------------------------------------------------------------------------------
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// This and the handlers below ignore their arguments and rely on Default, so an override that
// calls its base version passes on the original message. Those with a return value convert the
// default result to their own type.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, HTASK) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
UINT CWnd::OnNcHitTest(CPoint) { return (UINT)Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }

// Offers the drawing to the control's own object first, so an owner-drawn control can paint
// itself. The default runs only if there is no permanent object or it declines.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDIS) {
    if (lpDIS && lpDIS->hwndItem) {
        CWnd* ctl = FromHandlePermanent(lpDIS->hwndItem);
        LRESULT r = 0;
        if (ctl && ctl->OnChildNotify(WM_DRAWITEM, (WPARAM)lpDIS->CtlID, (LPARAM)lpDIS, &r)) return;
    }
    Default();
}

// The default result is the background brush, passed back as a handle.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }

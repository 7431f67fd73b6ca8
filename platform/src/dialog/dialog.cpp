// The dialog manager: templates, creation, the modal loop, the default
// dialog procedure and the keyboard interface of dialogs.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "core/core.h"
#include "dialog/dialog_private.h"
#include "dialog/internal.h"
#include "kernel/internal.h"
#include "user/internal.h"

namespace tkf::dialog {

namespace {

// What the dialog manager keeps for one dialog window. It is filled from the pending request at
// WM_NCCREATE, or by create_dialog for a class that does not reach DefDlgProc, and erased at
// WM_NCDESTROY.
struct DlgState {
    DLGPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    int result = 0;
    // Set by EndDialog or by run_modal itself. The modal loop tests it on each turn, and
    // create_dialog tests it to skip showing a dialog that ended during WM_INITDIALOG.
    bool ended = false;
    bool modal = false;
    bool shown_traced = false;
    HFONT font = nullptr;
    // True when create_dialog made the font from the template. WM_NCDESTROY then deletes it, and
    // WM_SETFONT must not replace it.
    bool own_font = false;
    // Pixels for 4 horizontal and 8 vertical dialog units, as used by create_dialog and
    // MapDialogRect.
    int base_x = 8;
    int base_y = 16;
    // The child that had the focus when the dialog was last deactivated, or the one chosen at
    // creation. It may be gone by the time it is used, so restore_focus checks it first.
    HWND focus = nullptr;
    UINT defid = IDOK;
    std::string id_text;
    // Suppresses the show and end traces of this dialog.
    bool quiet = false;
};

// Entries stay at their address when others are added, but the entry of a destroyed dialog is
// erased. Any pointer into the map must therefore be fetched again after a call that can run
// window procedures.
std::unordered_map<uintptr_t, DlgState>& states() {
    static std::unordered_map<uintptr_t, DlgState> m;
    return m;
}

// Null means the window is not a dialog known here or has already been destroyed.
DlgState* state_of(HWND h) {
    auto it = states().find(tkf_handle_value(h));
    return it == states().end() ? nullptr : &it->second;
}

// The request being created now (the dialog window takes it at WM_NCCREATE).
struct Pending {
    // Points into the caller's request, so it is valid only while create_dialog runs.
    const CreateRequest* req = nullptr;
    HFONT font = nullptr;
    bool own_font = false;
    int base_x = 8;
    int base_y = 16;
};
// Points at a Pending on the stack of create_dialog. DefDlgProc clears it as soon as one window
// has taken it, and create_dialog puts the outer value back afterwards.
Pending* g_pending = nullptr;

constexpr char kDialogClass[] = "#32770";

// The dialog itself counts as well as anything below it, at any depth.
bool is_dialog_child(HWND dlg, HWND h) { return h && dlg && (h == dlg || IsChild(dlg, h)); }

// The base units of a font: average letter width and the cell height. The
// system font's are fixed: every template is laid out for 10 x 16 (a unit
// 2.5 pixels across and 2 down), and they stay so whichever face serves the
// system font.
void font_base_units(HFONT font, int& bx, int& by) {
    if (!font || font == (HFONT)GetStockObject(SYSTEM_FONT)) {
        bx = 10;
        by = 16;
        return;
    }
    HDC dc = GetDC(nullptr);
    HFONT old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The 52 letters are measured together and halved with rounding: a width of 364 gives 364 / 26
    // = 14, and (14 + 1) / 2 = 7 pixels. If the extent is not positive, the average width from the
    // text metrics is used, and then 8.
    SIZE sz{};
    GetTextExtentPoint(dc, letters, 52, &sz);
    if (old) SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    bx = sz.cx > 0 ? (sz.cx / 26 + 1) / 2 : (tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8);
    by = tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// Multiplies in 64 bits and rounds halves away from zero: 5 * 10 / 4 is 12.5 and gives 13, while
// -5 gives -13. A zero divisor gives 0.
int mul_div(int v, int num, int den) {
    if (den == 0) return 0;
    long long r = (long long)v * num;
    return (int)(r >= 0 ? (r + den / 2) / den : -((-r + den / 2) / den));
}

// Asks a control which keys it wants and what kind it is. With a message the control sees the key
// and the MSG and can decide for that one key; with null it gives its general answer. No control
// gives 0.
UINT dlg_code(HWND ctl, const MSG* msg) {
    if (!ctl) return 0;
    return (UINT)SendMessage(ctl, WM_GETDLGCODE, msg ? msg->wParam : 0, (LPARAM)msg);
}

// A snapshot of the direct children in Z order, which create_dialog makes the same as template
// order. Callers can send messages while walking it without following sibling links that may
// change.
std::vector<HWND> children_of(HWND dlg) {
    std::vector<HWND> v;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) v.push_back(c);
    return v;
}

DWORD style_of(HWND h) { return (DWORD)GetWindowLong(h, GWL_STYLE); }

bool usable(HWND h) { return IsWindowVisible(h) && IsWindowEnabled(h); }

// Focus to a control the way the dialog manager moves it: edits get their
// whole text selected.
void dlg_set_focus(HWND ctl) {
    if (!ctl) return;
    // The packed pair of start 0 and end -1 selects the whole text. Controls that do not report
    // DLGC_HASSETSEL never see the message.
    if (dlg_code(ctl, nullptr) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, MAKELPARAM(0, -1));
    SetFocus(ctl);
}

// Restyles the push buttons for a new default id.
void set_default_id(HWND dlg, DlgState& st, UINT id) {
    UINT old = st.defid;
    st.defid = id;
    if (old != id) {
        HWND o = GetDlgItem(dlg, (int)old);
        if (o && (dlg_code(o, nullptr) & DLGC_DEFPUSHBUTTON)) SendMessage(o, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    HWND n = GetDlgItem(dlg, (int)id);
    if (n && (dlg_code(n, nullptr) & DLGC_UNDEFPUSHBUTTON)) SendMessage(n, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// Falls back to the first tab stop when the remembered control is missing, destroyed, no longer
// inside the dialog, hidden or disabled. Does nothing if the chosen control already has the focus,
// which also keeps its selection.
void restore_focus(HWND dlg, DlgState* st) {
    HWND f = st ? st->focus : nullptr;
    if (!f || !IsWindow(f) || !IsChild(dlg, f) || !usable(f)) f = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (f && GetFocus() != f) dlg_set_focus(f);
}

void press_button(HWND dlg, HWND ctl) {
    // A click by keyboard: the button's own click handling decides what it
    // means (check boxes toggle, radio buttons check themselves).
    SendMessage(ctl, WM_KEYDOWN, VK_SPACE, 0);
    // The two top bits of lParam mark a key that was down and is now released, as in a real
    // WM_KEYUP.
    SendMessage(ctl, WM_KEYUP, VK_SPACE, (LPARAM)0xC0000000u);
    (void)dlg;
}

// Finds the control whose text marks ch and acts on it. Returns false when nothing matches, and
// IsDialogMessage then dispatches the character as usual.
bool do_mnemonic(HWND dlg, char ch) {
    if (!ch) return false;
    ch = (char)std::toupper((unsigned char)ch);
    auto kids = children_of(dlg);
    if (kids.empty()) return false;
    HWND focus = GetFocus();
    // The search begins behind the focused control, so repeated presses cycle through controls
    // sharing a letter. With 5 children and the focus on index 4, start is 5 and the modulo wraps
    // to index 0. Without a focused direct child it begins at 0.
    size_t start = 0;
    for (size_t i = 0; i < kids.size(); i++)
        if (kids[i] == focus) start = i + 1;
    for (size_t n = 0; n < kids.size(); n++) {
        HWND c = kids[(start + n) % kids.size()];
        if (!usable(c)) continue;
        UINT code = dlg_code(c, nullptr);
        char text[256];
        // Text longer than the buffer is cut, so a mnemonic counts only within the first 255
        // characters.
        GetWindowText(c, text, sizeof(text));
        if (code & DLGC_STATIC) {
            // An ampersand in such a label is ordinary text and marks no mnemonic.
            if (style_of(c) & SS_NOPREFIX) continue;
            if ((char)std::toupper((unsigned char)mnemonic_of(text)) != ch) continue;
            // A label's mnemonic moves to the control after it.
            HWND next = GetNextDlgTabItem(dlg, c, FALSE);
            if (next) dlg_set_focus(next);
            return true;
        }
        if ((char)std::toupper((unsigned char)mnemonic_of(text)) != ch) continue;
        if (code & DLGC_BUTTON) {
            // The focus moves first, so the button is already the focused control when its click
            // handling runs.
            SetFocus(c);
            press_button(dlg, c);
        } else {
            dlg_set_focus(c);
        }
        return true;
    }
    return false;
}

}  // namespace

// ---- registration ------------------------------------------------------------------
LRESULT button_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT static_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT edit_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT scrollbar_proc(HWND, UINT, WPARAM, LPARAM);

// Registers the control classes and the dialog class once; later calls return at once, so each
// entry point can call it freely.
void register_system_classes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call that comes back here during registration does not start over.
    done = true;
    struct C {
        const char* name;
        WNDPROC proc;
        UINT style;
        int extra;
        LPCSTR cursor;
    };
    const C classes[] = {
        {"BUTTON", button_proc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
        {"STATIC", static_proc, CS_PARENTDC, 0, IDC_ARROW},
        {"EDIT", edit_proc, CS_DBLCLKS, 0, IDC_IBEAM},
        {"SCROLLBAR", scrollbar_proc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
        {kDialogClass, DefDlgProc, CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW},
    };
    for (const C& c : classes) {
        WNDCLASS wc{};
        // CS_GLOBALCLASS makes the classes usable from every module, whatever instance handle a
        // window is created with.
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.proc;
        // Only the dialog class asks for extra bytes. DefDlgProc keeps the message result there,
        // at DWL_MSGRESULT.
        wc.cbWndExtra = c.extra;
        wc.hInstance = nullptr;
        wc.hCursor = LoadCursor(nullptr, c.cursor);
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

namespace {
// Classes register as soon as any module loads (the program's own calls
// reach register_system_classes through the entry points of this area).
struct Registrar {
    Registrar() {
        core::add_load_listener([](HINSTANCE) { register_system_classes(); });
    }
} g_registrar;
}  // namespace

// Returns the name of a dialog class served by proc. RegisterClass runs again only when proc
// differs from the last one, and the name is static, so the pointer stays valid for the caller.
LPCSTR afx_dialog_class(WNDPROC proc) {
    register_system_classes();
    static WNDPROC registered = nullptr;
    static const char name[] = "TkfAfxDialog";
    if (registered != proc) {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
        wc.lpfnWndProc = proc;
        // Needed because a procedure that hands on to DefDlgProc has DWL_MSGRESULT written in the
        // window's extra bytes.
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClass(&wc);
        registered = proc;
    }
    return name;
}

// ---- templates --------------------------------------------------------------------------
std::string template_id_text(LPCSTR name) {
    if (!name) return "0";
    if (IS_INTRESOURCE(name)) return std::to_string((unsigned)(uintptr_t)name);
    if (name[0] == '#' && name[1]) {
        char* end = nullptr;
        long v = std::strtol(name + 1, &end, 10);
        if (end && !*end) return std::to_string(v);
    }
    return name;
}

// Empty when the resource is not found or does not parse. The public calls turn that into -1 or a
// null handle.
std::optional<Template> load_template(HINSTANCE instance, LPCSTR name) {
    auto bytes = kernel::find_resource(instance, RT_DIALOG, name);
    if (!bytes.data()) return std::nullopt;
    return parse_template(bytes);
}

// A dialog without state, such as one already destroyed, counts as ended.
bool dialog_ended(HWND dialog) {
    DlgState* st = state_of(dialog);
    return !st || st->ended;
}

// ---- creation -----------------------------------------------------------------------------
HWND create_dialog(const CreateRequest& req) {
    register_system_classes();
    if (!req.tmpl) return nullptr;
    const Template& t = *req.tmpl;

    Pending pend;
    pend.req = &req;
    if (t.has_font) {
        HDC sdc = GetDC(nullptr);
        int dpi = GetDeviceCaps(sdc, LOGPIXELSY);
        ReleaseDC(nullptr, sdc);
        if (dpi <= 0) dpi = 96;
        // Points to pixels: 8 points at 96 dpi is 768 / 72, rounded to 11. The minus sign asks
        // CreateFont for a character height rather than a cell height. A point size of 0 counts as
        // 8.
        int h = -mul_div(t.point_size ? t.point_size : 8, dpi, 72);
        pend.font = CreateFont(h, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, t.face.c_str());
        pend.own_font = pend.font != nullptr;
    }
    // Must come before px and py are used, as they convert with these base units.
    font_base_units(pend.font, pend.base_x, pend.base_y);

    // A quarter of the base width per horizontal unit and an eighth of the base height per
    // vertical one. With the system font's 10 x 16, 40 units across are 100 pixels and 14 units
    // down are 28.
    auto px = [&](int v) { return mul_div(v, pend.base_x, 4); };
    auto py = [&](int v) { return mul_div(v, pend.base_y, 8); };

    DWORD style = t.style;
    bool child = (style & WS_CHILD) != 0;
    int x = px(t.x), y = py(t.y), cx = px(t.cx), cy = py(t.cy);
    // Template positions of a popup are relative to the client area of its parent, so they are
    // moved to screen coordinates. DS_ABSALIGN means they are screen coordinates already, and a
    // child dialog keeps parent coordinates.
    if (!(style & DS_ABSALIGN) && req.parent && !child) {
        POINT o{0, 0};
        ClientToScreen(req.parent, &o);
        x += o.x;
        y += o.y;
    }
    if (!child) {
        // Keep a popup dialog on the screen.
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        // Right and bottom are corrected before left and top, so a dialog larger than the screen
        // keeps its upper left corner visible: 700 pixels wide on a 640 screen gives x = -60,
        // which then becomes 0.
        if (x + cx > sw) x = sw - cx;
        if (y + cy > sh) y = sh - cy;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
    }
    DWORD ex = (style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    LPCSTR cls = req.class_override ? req.class_override : (t.cls.empty() ? kDialogClass : t.cls.c_str());

    // DefDlgProc takes the request while CreateWindowEx runs. The outer value is saved and put
    // back because this call can itself come from within the creation of another dialog.
    Pending* saved = g_pending;
    g_pending = &pend;
    // Created without WS_VISIBLE so that nothing shows until the controls exist and WM_INITDIALOG
    // has been handled.
    HWND dlg = CreateWindowEx(ex, cls, t.caption.c_str(), style & ~WS_VISIBLE, x, y, cx, cy,
                              req.parent, nullptr, req.instance, (LPVOID)req.param);
    g_pending = saved;
    if (!dlg) {
        if (pend.own_font) DeleteObject(pend.font);
        return nullptr;
    }
    DlgState* st = state_of(dlg);
    if (!st) {
        // A class of its own that does not hand on to DefDlgProc: keep the
        // state anyway so the dialog functions work.
        DlgState s;
        s.proc = req.proc;
        s.instance = req.instance;
        s.font = pend.font;
        s.own_font = pend.own_font;
        s.base_x = pend.base_x;
        s.base_y = pend.base_y;
        states()[tkf_handle_value(dlg)] = s;
        st = state_of(dlg);
    }
    // These are set here for both ways the state can have come about. Only id_text was already
    // copied at WM_NCCREATE.
    st->modal = req.modal;
    st->id_text = req.id_text;
    st->quiet = req.quiet;

    for (const TemplateItem& it : t.items) {
        std::string icls = it.cls;
        HWND c = CreateWindowEx(0, icls.c_str(), it.text.c_str(), (it.style | WS_CHILD) & ~(DWORD)WS_POPUP,
                                px(it.x), py(it.y), px(it.cx), py(it.cy), dlg, (HMENU)(uintptr_t)it.id,
                                req.instance, nullptr);
        // Creating a control can run program code that destroys the dialog. The remaining controls
        // would then have no parent, so creation stops.
        if (!IsWindow(dlg)) return nullptr;
        if (!c) continue;  // a control class this platform has not: left out
        // Template order is the order of the dialog's children (tab order,
        // groups): each control goes behind the ones before it.
        SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        // The last argument is FALSE: no redraw is needed, as the dialog is still hidden.
        if (pend.font) SendMessage(c, WM_SETFONT, (WPARAM)(uintptr_t)tkf_handle_value(pend.font), FALSE);
        // The low four style bits mean a button type only for the BUTTON class, so the class name
        // is checked too, in any case. If several buttons carry the style, the last one sets the
        // default id.
        if ((it.style & 0xF) == BS_DEFPUSHBUTTON && icls.size() == 6 && strcasecmp(icls.c_str(), "BUTTON") == 0)
            if ((st = state_of(dlg))) st->defid = it.id;
    }
    // Fetched again, since the messages sent above may have destroyed the dialog and erased its
    // state.
    if (!(st = state_of(dlg))) return nullptr;
    if (pend.font) SendMessage(dlg, WM_SETFONT, (WPARAM)(uintptr_t)tkf_handle_value(pend.font), FALSE);

    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    // The first tab stop goes in wParam as the proposed focus. A nonzero answer accepts it; zero
    // says the procedure has set the focus itself, so the current focus is recorded if it lies
    // inside the dialog.
    LRESULT r = SendMessage(dlg, WM_INITDIALOG, (WPARAM)(uintptr_t)tkf_handle_value(first), req.param);
    if (!IsWindow(dlg) || !(st = state_of(dlg))) return IsWindow(dlg) ? dlg : nullptr;
    if (r) {
        st->focus = first;
    } else {
        HWND f = GetFocus();
        if (f && IsChild(dlg, f)) st->focus = f;
    }
    // EndDialog was called during WM_INITDIALOG. The dialog is never shown, and run_modal finds it
    // ended and returns its result without entering the loop.
    if (st->ended) return dlg;
    // A modal dialog is shown even if its template lacks WS_VISIBLE; a modeless one stays hidden
    // until the program shows it.
    if (req.modal || (t.style & WS_VISIBLE)) {
        ShowWindow(dlg, SW_SHOWNORMAL);
        // Showing, activating and focusing all run handlers, so window and state are checked again
        // after the steps below that go on to use them.
        if (!IsWindow(dlg) || !(st = state_of(dlg))) return IsWindow(dlg) ? dlg : nullptr;
        if (!st->shown_traced && !st->quiet) {
            st->shown_traced = true;
            core::trace("dialog.show id=%s", st->id_text.c_str());
        }
        // A child dialog is left out here: activation belongs to top-level windows.
        if (!child && GetActiveWindow() != dlg) SetActiveWindow(dlg);
        if (!(st = state_of(dlg))) return IsWindow(dlg) ? dlg : nullptr;
        if (st->focus && IsWindow(st->focus) && GetFocus() != st->focus) {
            // The dialog's own choice keeps its selection; the first tab
            // stop is entered as Tab would enter it.
            if (r) dlg_set_focus(st->focus);
            else SetFocus(st->focus);
        }
        UpdateWindow(dlg);
    }
    return dlg;
}

// ---- the modal loop ---------------------------------------------------------------------------
namespace {
// Whether `target` is the owner of the dialog or above it: destroying it
// would destroy the dialog under its own loop.
bool is_owner_chain(HWND dlg, HWND target) {
    if (!target || target == dlg) return false;
    for (HWND h = GetParent(dlg); h; h = GetParent(h))
        if (h == target) return true;
    return false;
}
}  // namespace

// Runs the dialog until it ends or disappears, then destroys it and returns the result. Returns -1
// if there is no state at the start or the dialog was destroyed before a result could be read.
int run_modal(HWND dlg, HWND owner, const PreTranslate& pre) {
    DlgState* st = state_of(dlg);
    if (!st) return -1;
    // Copied because the trace after the loop needs them even if the dialog and its state are gone
    // by then.
    std::string id_text = st->id_text;
    bool quiet = st->quiet;
    bool reenable = false;
    // Only an owner that is enabled now is disabled, and only then enabled again at the end. With
    // nested dialogs, an owner disabled by an outer loop thus stays disabled.
    if (owner && IsWindow(owner) && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        reenable = true;
    }
    int result = -1;
    bool quit = false;
    WPARAM quit_code = 0;
    // The state is looked up on each turn, since the message just handled may have destroyed the
    // dialog.
    while (IsWindow(dlg) && (st = state_of(dlg)) && !st->ended) {
        MSG m{};
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            // Asked only when the queue is empty. After a true answer the loop condition is tested
            // again at once instead of waiting for a message that might not come.
            if (msgbox_should_autoanswer(dlg)) continue;
            WaitMessage();
            continue;
        }
        // The quit is meant for the outer loops too. This dialog ends as cancelled, and the code
        // is kept and posted again after cleanup so that the next loop out also sees it.
        if (m.message == WM_QUIT) {
            quit = true;
            quit_code = m.wParam;
            if ((st = state_of(dlg))) {
                st->ended = true;
                st->result = IDCANCEL;
            }
            break;
        }
        if (m.message == WM_CLOSE && is_owner_chain(dlg, m.hwnd)) {
            // The close happens in the outer loop, once this dialog is gone.
            PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
            if ((st = state_of(dlg))) {
                st->ended = true;
                st->result = IDCANCEL;
            }
            break;
        }
        // The caller's hook sees each message before the dialog's keyboard handling. A true answer
        // means it used up the message.
        if (pre && pre(m)) continue;
        if (!IsDialogMessage(dlg, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    // Read before DestroyWindow below, which erases the state.
    if ((st = state_of(dlg))) result = st->result;
    if (!quiet) core::trace("dialog.end id=%s result=%d", id_text.c_str(), result);
    // Taken before the owner is enabled and the dialog hidden, as both can change which window is
    // active.
    bool was_active = GetActiveWindow() == dlg;
    // Must come before SetActiveWindow and before the dialog is hidden: a disabled owner could not
    // take over, and activation could go to some other window.
    if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dlg)) {
        // The owner is active again before the dialog goes, so activation
        // never passes through another window on the way back.
        if (was_active && owner && IsWindow(owner) && IsWindowVisible(owner) && GetActiveWindow() != owner)
            SetActiveWindow(owner);
        // IsWindow is tested before each step because activating or hiding can run handlers that
        // destroy the dialog.
        if (IsWindow(dlg)) ShowWindow(dlg, SW_HIDE);
        if (IsWindow(dlg)) DestroyWindow(dlg);
    }
    if (quit) PostQuitMessage((int)quit_code);
    return result;
}

// ---- the dialog procedure's default ---------------------------------------------------------------
namespace {
// For these messages the return value of the dialog procedure is itself the answer, such as a
// brush for WM_CTLCOLOR. For the others it only says whether the message was handled, and the
// answer is in DWL_MSGRESULT.
bool returns_directly(UINT msg) {
    switch (msg) {
        case WM_CTLCOLOR:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
        case WM_INITDIALOG:
            return true;
        default:
            return false;
    }
}
}  // namespace

}  // namespace tkf::dialog

using namespace tkf::dialog;

// Window procedure of the dialog class. It sets up the state at WM_NCCREATE, offers each message
// to the program's dialog procedure, and runs the default handling below only for what that
// procedure leaves alone.
LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE && g_pending) {
        DlgState s;
        s.proc = g_pending->req->proc;
        s.instance = g_pending->req->instance;
        s.font = g_pending->font;
        s.own_font = g_pending->own_font;
        s.base_x = g_pending->base_x;
        s.base_y = g_pending->base_y;
        s.id_text = g_pending->req->id_text;
        states()[tkf_handle_value(hwnd)] = s;
        g_pending = nullptr;  // nested dialogs created during this one take their own
    }
    DlgState* st = state_of(hwnd);
    if (st && st->proc) {
        DLGPROC proc = st->proc;
        // Cleared first, so that a value left by an earlier message is not returned for this one.
        SetWindowLong(hwnd, DWL_MSGRESULT, 0);
        BOOL r;
        {
            // The guard covers the program's procedure alone and ends before the default handling
            // starts.
            tkf::kernel::ModuleCall guard(tkf::kernel::module_of_address((const void*)proc));
            r = proc(hwnd, msg, wParam, lParam);
        }
        if (returns_directly(msg)) {
            // WM_INITDIALOG is returned even when the answer is 0, because create_dialog has to
            // tell the two answers apart.
            if (r || msg == WM_INITDIALOG) return r;
        } else if (r) {
            return (LRESULT)GetWindowLong(hwnd, DWL_MSGRESULT);
        }
        // The procedure may have destroyed the window, and st would then point at an erased entry.
        st = state_of(hwnd);
    }
    switch (msg) {
        case WM_ERASEBKGND: {
            HDC dc = (HDC)wParam;
            // Sent to the dialog itself, so its own procedure can choose the background. If no
            // brush comes back nothing is painted here.
            HBRUSH b = (HBRUSH)SendMessage(hwnd, WM_CTLCOLOR, wParam, MAKELPARAM(tkf_handle_value(hwnd), CTLCOLOR_DLG));
            if (b) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                FillRect(dc, &rc, b);
            }
            return TRUE;
        }
        case WM_CLOSE: {
            HWND c = GetDlgItem(hwnd, IDCANCEL);
            // Closing is turned into the Cancel command. It is posted, so the dialog ends later
            // from its command handling and not inside WM_CLOSE. A disabled Cancel button blocks
            // closing, while a dialog without one still gets the command.
            if (!c || IsWindowEnabled(c))
                PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(tkf_handle_value(c), BN_CLICKED));
            return 0;
        }
        case WM_COMMAND:
            return 0;
        case DM_GETDEFID:
            // The high word tells a real id from no answer: IsDialogMessage falls back to IDOK
            // when DC_HASDEFID is missing.
            if (st && st->defid) return MAKELRESULT(st->defid, DC_HASDEFID);
            return 0;
        case DM_SETDEFID:
            if (st) set_default_id(hwnd, *st, (UINT)wParam);
            return TRUE;
        case WM_NEXTDLGCTL: {
            HWND target;
            // A nonzero low word means wParam is the control to go to. Otherwise wParam is a
            // direction, nonzero for the previous tab stop, counted from the focused child or from
            // the start if the focus is elsewhere.
            if (LOWORD(lParam)) {
                target = (HWND)wParam;
            } else {
                HWND f = GetFocus();
                if (!f || !IsChild(hwnd, f)) f = nullptr;
                target = GetNextDlgTabItem(hwnd, f, wParam != 0);
            }
            if (target && IsChild(hwnd, target)) dlg_set_focus(target);
            return 0;
        }
        case WM_SETFOCUS:
            restore_focus(hwnd, st);
            return 0;
        case WM_ACTIVATE:
            // On losing activation the focused child is remembered, and on gaining it
            // restore_focus brings it back.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND f = GetFocus();
                if (st && f && IsChild(hwnd, f)) st->focus = f;
            } else {
                restore_focus(hwnd, st);
            }
            return 0;
        case WM_SETFONT:
            // A font made from the template stays in place. Overwriting it would make WM_NCDESTROY
            // delete the caller's font and leave the dialog's own undeleted.
            if (st && !st->own_font) st->font = (HFONT)wParam;
            return 0;
        case WM_GETFONT:
            return st ? (LRESULT)(uintptr_t)tkf_handle_value(st->font) : 0;
        case WM_GETDLGCODE:
            return 0;
        // The font goes before the state that names it, and the state is erased here so that a
        // later window with the same handle value starts fresh.
        case WM_NCDESTROY: {
            if (st) {
                if (st->own_font && st->font) DeleteObject(st->font);
                states().erase(tkf_handle_value(hwnd));
            }
            forget_window_scrollbars(hwnd);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        }
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// ---- the public dialog calls --------------------------------------------------------------------
int DialogBoxIndirectParam(HINSTANCE instance, const void* dialog_template, HWND parent, DLGPROC proc,
                           LPARAM param) {
    register_system_classes();
    if (!dialog_template) return -1;
    // The template's own size is unknown here: parse over a generous bound
    // and rely on the parser's checks of every string and count.
    auto t = parse_template(std::span<const uint8_t>((const uint8_t*)dialog_template, 65536));
    if (!t) return -1;
    CreateRequest req;
    req.instance = instance;
    // The request only points at the parsed template, so t must outlive create_dialog.
    req.tmpl = &*t;
    req.id_text = "0";
    req.parent = parent;
    req.proc = proc;
    req.param = param;
    req.modal = true;
    HWND dlg = create_dialog(req);
    if (!dlg) return -1;
    // The owner is read back from the created window, not taken from the parent argument, so the
    // window disabled is the one the dialog really belongs to.
    return run_modal(dlg, parent ? GetParent(dlg) : nullptr, nullptr);
}

int DialogBoxIndirect(HINSTANCE instance, const void* dialog_template, HWND parent, DLGPROC proc) {
    return DialogBoxIndirectParam(instance, dialog_template, parent, proc, 0);
}

// Like the indirect form, but the template comes from the module's resources and its name goes
// into the traces. It returns -1 when the resource is missing.
int DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param) {
    register_system_classes();
    auto t = load_template(instance, template_name);
    if (!t) return -1;
    CreateRequest req;
    req.instance = instance;
    req.tmpl = &*t;
    req.id_text = template_id_text(template_name);
    req.parent = parent;
    req.proc = proc;
    req.param = param;
    req.modal = true;
    HWND dlg = create_dialog(req);
    if (!dlg) return -1;
    return run_modal(dlg, parent ? GetParent(dlg) : nullptr, nullptr);
}

int DialogBox(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, template_name, parent, proc, 0);
}

// Returns as soon as the dialog is created; no loop runs and no owner is disabled. The program's
// own message loop has to pass messages to IsDialogMessage to get the keyboard interface.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param) {
    register_system_classes();
    auto t = load_template(instance, template_name);
    if (!t) return nullptr;
    CreateRequest req;
    req.instance = instance;
    req.tmpl = &*t;
    req.id_text = template_id_text(template_name);
    req.parent = parent;
    req.proc = proc;
    req.param = param;
    return create_dialog(req);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, template_name, parent, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialog_template, HWND parent, DLGPROC proc,
                               LPARAM param) {
    register_system_classes();
    if (!dialog_template) return nullptr;
    auto t = parse_template(std::span<const uint8_t>((const uint8_t*)dialog_template, 65536));
    if (!t) return nullptr;
    CreateRequest req;
    req.instance = instance;
    req.tmpl = &*t;
    req.id_text = "0";
    req.parent = parent;
    req.proc = proc;
    req.param = param;
    return create_dialog(req);
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* dialog_template, HWND parent, DLGPROC proc) {
    return CreateDialogIndirectParam(instance, dialog_template, parent, proc, 0);
}

// Only records the result and the end. A modal dialog is hidden and destroyed by run_modal once
// the current message returns; a modeless one is hidden here, and the program still has to destroy
// it.
void EndDialog(HWND dialog, int result) {
    DlgState* st = state_of(dialog);
    if (!st) return;
    st->ended = true;
    st->result = result;
    if (!st->modal) ShowWindow(dialog, SW_HIDE);
}

// Returns TRUE for every message that belongs to the dialog, after acting on the key or
// dispatching the message itself, so the caller must not dispatch it again. FALSE leaves the
// message to the caller.
BOOL IsDialogMessage(HWND dlg, LPMSG msg) {
    if (!dlg || !msg || !is_dialog_child(dlg, msg->hwnd)) return FALSE;
    UINT m = msg->message;
    if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) {
        HWND focus = msg->hwnd;
        UINT code = dlg_code(focus, msg);
        // A control that claims the message or all keys gets it untouched, so neither navigation
        // nor mnemonics apply.
        if (!(code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS))) {
            if (m == WM_KEYDOWN) {
                bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                switch (msg->wParam) {
                    case VK_TAB:
                        // Leaving the switch here sends the key on to TranslateMessage and
                        // DispatchMessage below, so the control receives its Tab.
                        if (code & DLGC_WANTTAB) break;
                        if (HWND n = GetNextDlgTabItem(dlg, focus == dlg ? nullptr : focus, shift)) dlg_set_focus(n);
                        return TRUE;
                    case VK_LEFT:
                    case VK_UP:
                    case VK_RIGHT:
                    case VK_DOWN: {
                        if (code & DLGC_WANTARROWS) break;
                        bool prev = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                        // The next control of the group that can take the focus.
                        HWND n = GetNextDlgGroupItem(dlg, focus == dlg ? nullptr : focus, prev);
                        // GetNextDlgGroupItem also returns hidden and disabled members, so they
                        // are stepped over here. The walk ends when it comes round to the focused
                        // control, and the count bounds it when the focus is not in the group.
                        for (int guard = 0; n && n != focus && !usable(n) && guard < 256; guard++)
                            n = GetNextDlgGroupItem(dlg, n, prev);
                        if (n && !usable(n)) n = nullptr;
                        if (n && n != focus) {
                            SetFocus(n);
                            // Arrow keys select a radio button as well as focusing it, so it is
                            // pressed as if by keyboard. Other controls only get the focus.
                            if (dlg_code(n, nullptr) & DLGC_RADIOBUTTON) press_button(dlg, n);
                        }
                        return TRUE;
                    }
                    case VK_RETURN: {
                        UINT id;
                        // Enter presses the push button that has the focus. From any other control
                        // it goes to the dialog's default id, or to IDOK if there is none.
                        if (focus != dlg && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                            id = (UINT)GetDlgCtrlID(focus);
                        } else {
                            LRESULT d = SendMessage(dlg, DM_GETDEFID, 0, 0);
                            id = HIWORD(d) == DC_HASDEFID ? LOWORD(d) : IDOK;
                        }
                        HWND c = GetDlgItem(dlg, (int)id);
                        // A disabled target beeps and the key is used up. An id without a control
                        // still sends the command, so a dialog can handle Enter without a visible
                        // button.
                        if (c && !IsWindowEnabled(c)) {
                            MessageBeep(0);
                            return TRUE;
                        }
                        SendMessage(dlg, WM_COMMAND, id, MAKELPARAM(tkf_handle_value(c), BN_CLICKED));
                        return TRUE;
                    }
                    // Works like Enter with the fixed id IDCANCEL, again beeping if that button is
                    // disabled.
                    case VK_ESCAPE: {
                        HWND c = GetDlgItem(dlg, IDCANCEL);
                        if (c && !IsWindowEnabled(c)) {
                            MessageBeep(0);
                            return TRUE;
                        }
                        SendMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(tkf_handle_value(c), BN_CLICKED));
                        return TRUE;
                    }
                    default:
                        break;
                }
            } else if (m == WM_SYSCHAR || !(code & DLGC_WANTCHARS)) {
                if (do_mnemonic(dlg, (char)msg->wParam)) return TRUE;
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    if (!dialog) return nullptr;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if ((WORD)GetDlgCtrlID(c) == (WORD)id) return c;
    return nullptr;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND c = GetDlgItem(dialog, id)) SendMessage(c, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Terminated before the lookup, so the caller gets an empty string when the control is
    // missing.
    buffer[0] = 0;
    HWND c = GetDlgItem(dialog, id);
    if (!c) return 0;
    return (int)SendMessage(c, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
    char buf[16];
    if (is_signed) std::snprintf(buf, sizeof buf, "%d", (int)value);
    else std::snprintf(buf, sizeof buf, "%u", value);
    SetDlgItemText(dialog, id, buf);
}

// Reads a whole number with optional blanks around it. Failure returns 0 with *translated FALSE,
// which is the only way to tell it from a real 0. " -12 " gives -12 if signed and fails if
// unsigned, and "12a" always fails.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
    if (translated) *translated = FALSE;
    char buf[64];
    if (!GetDlgItem(dialog, id)) return 0;
    GetDlgItemText(dialog, id, buf, sizeof buf);
    const char* p = buf;
    while (*p == ' ' || *p == '\t') p++;
    bool neg = false;
    if (is_signed && *p == '-') {
        neg = true;
        p++;
    }
    if (!std::isdigit((unsigned char)*p)) return 0;
    unsigned long long v = 0;
    while (std::isdigit((unsigned char)*p)) {
        v = v * 10 + (unsigned)(*p - '0');
        // Tested after each digit, so v stays within 32 bits and the next step cannot overflow 64
        // bits. 4294967295 passes and 4294967296 fails.
        if (v > 0xFFFFFFFFull) return 0;
        p++;
    }
    while (*p == ' ' || *p == '\t') p++;
    if (*p) return 0;
    if (is_signed) {
        long long s = neg ? -(long long)v : (long long)v;
        // Compared in 64 bits, so -2147483648 is accepted and 2147483648 is refused.
        if (s < INT_MIN || s > INT_MAX) return 0;
        if (translated) *translated = TRUE;
        return (UINT)(int)s;
    }
    if (translated) *translated = TRUE;
    return (UINT)v;
}

void CheckDlgButton(HWND dialog, int id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND dialog, int id) { return (UINT)SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0); }

// Both ends of the range are included. The one matching id is checked and the rest are cleared; a
// check_id outside the range clears them all.
void CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
    for (int id = first_id; id <= last_id; id++) CheckDlgButton(dialog, id, id == check_id ? 1 : 0);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessage(c, msg, wParam, lParam) : 0;
}

// Next or previous visible, enabled child with WS_TABSTOP, wrapping round. A control that is not a
// direct child, null included, means the search starts at the first child, or at the last when
// going back. If no other tab stop exists, control itself is returned.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    auto kids = children_of(dialog);
    if (kids.empty()) return nullptr;
    auto ok = [](HWND h) { return usable(h) && (style_of(h) & WS_TABSTOP); };
    int n = (int)kids.size();
    int at = -1;
    for (int i = 0; i < n; i++)
        if (kids[i] == control) at = i;
    if (at < 0) {
        if (previous) {
            for (int i = n - 1; i >= 0; i--)
                if (ok(kids[i])) return kids[i];
        } else {
            for (int i = 0; i < n; i++)
                if (ok(kids[i])) return kids[i];
        }
        return nullptr;
    }
    for (int k = 1; k <= n; k++) {
        // Adding n * 2 keeps the left operand of % from going negative: with 5 children, going
        // back from index 0, (0 - 1 + 10) % 5 is 4.
        int i = previous ? (at - k + n * 2) % n : (at + k) % n;
        if (i == at) return control;
        if (ok(kids[i])) return kids[i];
    }
    return control;
}

// Next or previous member of the group around control, wrapping inside the group. Static controls
// are passed over, and control itself comes back when there is no other member. An unknown or null
// control gives the first usable child, whatever the direction.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    auto kids = children_of(dialog);
    int n = (int)kids.size();
    if (n == 0) return nullptr;
    int at = -1;
    for (int i = 0; i < n; i++)
        if (kids[i] == control) at = i;
    if (at < 0) {
        for (int i = 0; i < n; i++)
            if (usable(kids[i])) return kids[i];
        return nullptr;
    }
    // The group: from the control with WS_GROUP at or before this one up to
    // the next one with WS_GROUP.
    int start = at;
    while (start > 0 && !(style_of(kids[start]) & WS_GROUP)) start--;
    int end = at + 1;
    while (end < n && !(style_of(kids[end]) & WS_GROUP)) end++;
    int len = end - start;
    // With a group at indexes 2 to 4, going forward from 4 gives offset (2 + 1) % 3 = 0, which is
    // index 2. The last step, k == len, always lands on control.
    for (int k = 1; k <= len; k++) {
        int off = previous ? ((at - start) - k + len * 2) % len : ((at - start) + k) % len;
        int i = start + off;
        if (i == at) return control;
        // Disabled and hidden members count: a walk round the group reaches
        // every member and always comes back to where it started.
        if (!(dlg_code(kids[i], nullptr) & DLGC_STATIC)) return kids[i];
    }
    return control;
}

// Converts in place from dialog units to pixels with the dialog's own base units, or the system
// font's for a window without state. Each edge is rounded by itself: at 10 x 16, a left of 7 is
// 17.5 and becomes 18, and a top of 7 becomes 14.
void MapDialogRect(HWND dialog, LPRECT rc) {
    if (!rc) return;
    int bx = 8, by = 16;
    if (DlgState* st = state_of(dialog)) {
        bx = st->base_x;
        by = st->base_y;
    } else {
        LONG u = GetDialogBaseUnits();
        bx = LOWORD(u);
        by = HIWORD(u);
    }
    rc->left = mul_div(rc->left, bx, 4);
    rc->right = mul_div(rc->right, bx, 4);
    rc->top = mul_div(rc->top, by, 8);
    rc->bottom = mul_div(rc->bottom, by, 8);
}

// Width in the low word, height in the high word. The value is worked out once and kept;
// font_base_units gives the fixed 10 x 16 for the system font.
LONG GetDialogBaseUnits() {
    static int bx = 0, by = 0;
    if (!bx) font_base_units((HFONT)GetStockObject(SYSTEM_FONT), bx, by);
    return MAKELONG(bx, by);
}

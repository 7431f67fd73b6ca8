// Dialogs, dialog data exchange and the control classes.
#include <cstdio>
#include <cstring>

#include "classlib/afx_internal.h"
#include "dialog/internal.h"

using namespace tkf::afx;

namespace {

// The dialog procedure of class-library dialogs: only the dialog's
// initialisation comes here; every other message went through the
// object's message map before the dialog manager's default handling.
BOOL AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    // FALSE tells the dialog manager that the message wasn't handled here.
    if (message != WM_INITDIALOG) return FALSE;
    CWnd* w = CWnd::FromHandlePermanent(hWnd);
    if (!w || !w->IsKindOf(RUNTIME_CLASS(CDialog))) return TRUE;
    // The result goes back to the dialog manager: TRUE lets it set the initial focus, FALSE means
    // OnInitDialog has set it.
    return static_cast<CDialog*>(w)->OnInitDialog();
}

}  // namespace

// ---- CDialog ------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CDialog::Construct(HINSTANCE hModule, LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    m_nIDHelp = 0;
    m_pParentWnd = pParentWnd;
    m_hTemplateModule = hModule;
    m_hModule = hModule;
    m_bModal = FALSE;
    m_szTemplateName[0] = 0;
    // A template name is copied into the object, because the dialog may be created long after the
    // caller's string is gone. A resource number has no text to copy and is kept as it is.
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        std::snprintf(m_szTemplateName, sizeof m_szTemplateName, "%s", lpszTemplateName);
        m_lpszTemplateName = m_szTemplateName;
    } else {
        m_lpszTemplateName = lpszTemplateName;
    }
    // A dialog identified by number also uses that number as its help ID; a named one keeps 0.
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = (UINT)(uintptr_t)lpszTemplateName;
}

CDialog::~CDialog() = default;

WNDPROC* CDialog::GetSuperWndProcAddr() { return &m_pfnSuper; }

namespace {
// Messages of a modal class-library dialog pass each object's
// PreTranslateMessage, from the control up to the dialog.
bool pretranslate_chain(HWND dialog, MSG& m) {
    // Starts at the window the message is for and climbs through its parents. The first object
    // that returns TRUE takes the message; windows without a permanent object are passed over.
    for (HWND h = m.hwnd; h; h = ::GetParent(h)) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && w->PreTranslateMessage(&m)) return true;
        if (h == dialog) break;
        // For a window that isn't a child, GetParent returns its owner, so the walk ends here and
        // doesn't carry on into the owner's objects.
        if (!(::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return false;
}
}  // namespace

// Loads the template, creates the window and runs its message loop until the dialog ends. Returns
// the loop's result, or -1 if the template or the window could not be made.
int CDialog::DoModal() {
    auto tmpl = tkf::dialog::load_template(m_hTemplateModule, m_lpszTemplateName);
    if (!tmpl) return -1;
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // Without a parent that has a window, the module's main window is used, and failing that the
    // active window.
    if (!parent) {
        CWnd* main = AfxGetModuleMainWnd(m_hTemplateModule);
        parent = main ? main->m_hWnd : ::GetActiveWindow();
    }
    // A child window is no owner: its top-level window is.
    while (parent && (::GetWindowLong(parent, GWL_STYLE) & WS_CHILD)) parent = ::GetParent(parent);

    tkf::dialog::CreateRequest req;
    req.instance = m_hTemplateModule;
    // The request points into the local tmpl, which must therefore live until create_dialog has
    // returned.
    req.tmpl = &*tmpl;
    req.id_text = tkf::dialog::template_id_text(m_lpszTemplateName);
    req.parent = parent;
    req.proc = AfxDlgProc;
    req.class_override = tkf::dialog::afx_dialog_class(AfxWndProc);
    req.modal = true;
    m_bModal = TRUE;
    m_pfnSuper = DefDlgProc;
    CWnd* saved = g_pWndInit;
    // Names this object as the one whose window is about to be created. Creation can nest, so the
    // earlier value is kept in saved.
    g_pWndInit = this;
    HWND h = tkf::dialog::create_dialog(req);
    // Put back only if it still names this object; a value that changed during creation is left
    // alone.
    if (g_pWndInit == this) g_pWndInit = saved;
    if (!h) {
        m_bModal = FALSE;
        return -1;
    }
    // The loop offers its messages to the object chain through this callback, which ends its climb
    // at h.
    int r = tkf::dialog::run_modal(h, ::GetParent(h), [h](MSG& m) { return pretranslate_chain(h, m); });
    m_bModal = FALSE;
    return r;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    // Compares pointers, not text. A different pointer sets up the dialog anew with the given
    // name, while the one already stored keeps the existing setup.
    if (lpszTemplateName != m_lpszTemplateName) Construct(m_hTemplateModule, lpszTemplateName, pParentWnd);
    // A null parent doesn't erase the one stored earlier when Construct was skipped.
    if (pParentWnd) m_pParentWnd = pParentWnd;
    auto tmpl = tkf::dialog::load_template(m_hTemplateModule, m_lpszTemplateName);
    if (!tmpl) return FALSE;
    tkf::dialog::CreateRequest req;
    req.instance = m_hTemplateModule;
    req.tmpl = &*tmpl;
    req.id_text = tkf::dialog::template_id_text(m_lpszTemplateName);
    req.parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    req.proc = AfxDlgProc;
    req.class_override = tkf::dialog::afx_dialog_class(AfxWndProc);
    req.modal = false;
    // Create returns while the window lives on, so no private loop handles its keys; with m_bModal
    // FALSE, PreTranslateMessage does that. The object has to outlive the window.
    m_bModal = FALSE;
    m_pfnSuper = DefDlgProc;
    CWnd* saved = g_pWndInit;
    g_pWndInit = this;
    HWND h = tkf::dialog::create_dialog(req);
    if (g_pWndInit == this) g_pWndInit = saved;
    return h != nullptr;
}

BOOL CDialog::OnInitDialog() {
    // FALSE is the direction from members to controls, so the dialog opens showing the current
    // member values. An override should call this version or do the transfer itself.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // If the transfer from controls to members is refused, the dialog stays open so the user can
    // correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
    if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

// With a last parameter of 0, the first one gives the direction: 0 moves to the next control, 1 to
// the previous one.
void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // Here the last parameter is 1, which makes the first one a control handle instead of a
    // direction.
    if (pWndCtrl && pWndCtrl->m_hWnd)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)(uintptr_t)tkf_handle_value(pWndCtrl->m_hWnd), 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessage(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
BOOL CDialog::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessage(m_hWnd, lpMsg); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // A modal dialog's loop runs the keyboard interface itself.
    if (m_bModal || !m_hWnd) return FALSE;
    // Only keyboard messages go to the dialog's key handling.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

HBRUSH CDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    DlgColors c;
    // Only the dialog surface, static texts, buttons and message boxes take the module's colours.
    // Other kinds, such as edit fields, and modules without dialog colours get the default
    // handling.
    if ((nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN ||
         nCtlColor == CTLCOLOR_MSGBOX) &&
        module_dialog_colors(m_hTemplateModule, c)) {
        if (pDC) {
            pDC->SetTextColor(c.text);
            pDC->SetBkColor(c.bk);
        }
        // The returned brush paints the background, so its colour should agree with the text
        // background set above.
        return c.brush;
    }
    return (HBRUSH)Default();
}

// ---- dialog data exchange ------------------------------------------------------------------------------
HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // Remembered so that a later check which fails knows which control to return to. A DDV call
    // must therefore directly follow the DDX call for the same control.
    m_hWndLastControl = h;
    return h;
}

// Ends the exchange by throwing and never returns to its caller. When saving, the focus first goes
// to the control at fault and its text is selected, ready for retyping.
void CDataExchange::Fail() {
    if (m_hWndLastControl && m_bSaveAndValidate) {
        ::SetFocus(m_hWndLastControl);
        ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, MAKELPARAM(0, -1));
    }
    AfxThrowUserException();
}

namespace {
// Shared by the integer DDX_Text overloads. long long holds the full range of each of them, so
// limits can be checked before narrowing. When saving, v changes only after all checks have
// passed.
void ddx_int(CDataExchange* pDX, int nIDC, long long& v, long long lo, long long hi, bool is_signed) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        char buf[64];
        ::GetWindowText(h, buf, sizeof buf);
        char* end = nullptr;
        const char* p = buf;
        while (*p == ' ') p++;
        long long x = is_signed ? std::strtoll(p, &end, 10) : (long long)std::strtoull(p, &end, 10);
        while (end && *end == ' ') end++;
        // Rejects empty input, trailing characters as in \"12a\", and values outside the limits,
        // such as 300 for a BYTE. The minus sign needs its own test, because strtoull accepts
        // \"-1\" and wraps it to a huge number.
        if (!*p || !end || *end || x < lo || x > hi || (!is_signed && *p == '-')) {
            AfxModuleMessageBox(module_of_object(pDX->m_pDlgWnd), "Please enter a number.", MB_ICONEXCLAMATION, 0);
            pDX->Fail();
        }
        v = x;
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", v);
        ::SetWindowText(h, buf);
    }
}
}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    long long v = value;
    ddx_int(pDX, nIDC, v, INT32_MIN, INT32_MAX, true);
    value = (int)v;
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    long long v = value;
    ddx_int(pDX, nIDC, v, 0, UINT32_MAX, false);
    value = (UINT)v;
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    long long v = value;
    // The limits are those of 32 bits even where long is wider.
    ddx_int(pDX, nIDC, v, INT32_MIN, INT32_MAX, true);
    value = (long)v;
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    long long v = value;
    ddx_int(pDX, nIDC, v, INT16_MIN, INT16_MAX, true);
    value = (short)v;
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    long long v = value;
    ddx_int(pDX, nIDC, v, 0, 255, false);
    value = (BYTE)v;
}
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int n = ::GetWindowTextLength(h);
        ::GetWindowText(h, value.GetBuffer(n), n + 1);
        // Measures the text that actually arrived, which can be shorter than the length announced.
        value.ReleaseBuffer();
    } else {
        ::SetWindowText(h, value);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = (int)::SendMessage(h, BM_GETCHECK, 0, 0);
    else ::SendMessage(h, BM_SETCHECK, (WPARAM)value, 0);
}

// nIDC names the first button of a group. value is the zero-based index of the checked one: with
// three radio buttons and the second checked, it becomes 1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND first = pDX->PrepareCtrl(nIDC);
    if (!first) return;
    // Stays -1 if no button of the group is checked.
    if (pDX->m_bSaveAndValidate) value = -1;
    int i = 0;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT), i++) {
        // WS_GROUP on a later sibling starts the next group. The first button normally has that
        // style too, so it is exempt.
        if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0)) value = i;
        } else {
            ::SendMessage(h, BM_SETCHECK, i == value, 0);
        }
    }
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = ::GetScrollPos(h, SB_CTL);
    else ::SetScrollPos(h, SB_CTL, value, TRUE);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange runs many times during a dialog's life, but a control may be attached only
    // once.
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h || !rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    // Checks only when saving, so an out-of-range initial value can still be shown. With limits 1
    // and 10, a value of 11 brings up the message and Fail.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    char text[96];
    std::snprintf(text, sizeof text, "Please enter a number from %d to %d.", minVal, maxVal);
    AfxModuleMessageBox(module_of_object(pDX->m_pDlgWnd), text, MB_ICONEXCLAMATION, 0);
    pDX->Fail();
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    char text[96];
    std::snprintf(text, sizeof text, "Please enter a number from %u to %u.", minVal, maxVal);
    AfxModuleMessageBox(module_of_object(pDX->m_pDlgWnd), text, MB_ICONEXCLAMATION, 0);
    pDX->Fail();
}

// Works in both directions: on saving it checks the length, on loading it sets the edit control's
// limit so that longer text can't be typed.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() <= nChars) return;
        char text[96];
        std::snprintf(text, sizeof text, "Please enter no more than %d characters.", nChars);
        AfxModuleMessageBox(module_of_object(pDX->m_pDlgWnd), text, MB_ICONEXCLAMATION, 0);
        pDX->Fail();
    } else if (pDX->m_hWndLastControl) {
        ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

// ---- controls ------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

WNDPROC* CStatic::GetSuperWndProcAddr() { return &m_pfnSuper; }
// m_pfnSuper is a member of the object, so each control keeps its own previous window procedure.
WNDPROC* CButton::GetSuperWndProcAddr() { return &m_pfnSuper; }
WNDPROC* CEdit::GetSuperWndProcAddr() { return &m_pfnSuper; }
WNDPROC* CScrollBar::GetSuperWndProcAddr() { return &m_pfnSuper; }

// An owner-drawn button overrides this; the base version draws nothing.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes the drawing request for this button and passes it to DrawItem. Other messages return
// FALSE, so their usual handling goes on.
BOOL CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) return FALSE;
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult) *pResult = TRUE;
    return TRUE;
}

CBitmapButton::CBitmapButton() = default;
CBitmapButton::~CBitmapButton() = default;

BOOL CBitmapButton::LoadBitmapsFrom(HINSTANCE hModule, LPCSTR up, LPCSTR sel, LPCSTR focus, LPCSTR disabled) {
    // Releasing the old pictures first allows a second call on the same object.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    // The up picture is required because DrawItem falls back to it. A missing optional one makes
    // the result FALSE, but the pictures that did load are kept.
    if (!up || !m_bitmap.LoadBitmap(hModule, up)) return FALSE;
    BOOL ok = TRUE;
    if (sel && !m_bitmapSel.LoadBitmap(hModule, sel)) ok = FALSE;
    if (focus && !m_bitmapFocus.LoadBitmap(hModule, focus)) ok = FALSE;
    if (disabled && !m_bitmapDisabled.LoadBitmap(hModule, disabled)) ok = FALSE;
    return ok;
}

void CBitmapButton::SizeToContent() {
    // Needs both a loaded up picture and an existing window; otherwise the size stays as it was.
    if (!m_bitmap.m_hObject || !m_hWnd) return;
    BITMAP bm{};
    m_bitmap.GetObject(sizeof bm, &bm);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CBitmapButton::AutoLoadFrom(HINSTANCE hModule, UINT nID, CWnd* pParent) {
    // The control must be attached first, since its caption supplies the picture names. A button
    // with the caption OK uses OKU, OKD, OKF and OKX.
    if (!SubclassDlgItem(nID, pParent)) return FALSE;
    CString name;
    GetWindowText(name);
    if (name.IsEmpty()) return FALSE;
    CString u = name + "U", d = name + "D", f = name + "F", x = name + "X";
    // The focus and disabled pictures are optional.
    if (!LoadBitmapsFrom(hModule, u, d, nullptr, nullptr)) return FALSE;
    // The results are ignored: without these pictures DrawItem uses another one.
    m_bitmapFocus.LoadBitmap(hModule, f);
    m_bitmapDisabled.LoadBitmap(hModule, x);
    SizeToContent();
    return TRUE;
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!lpDIS) return;
    CBitmap* b = &m_bitmap;
    UINT state = lpDIS->itemState;
    // Selected comes before focus, and focus before disabled. A state without its own picture
    // falls through to the next test and in the end to the up picture.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject) b = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject) b = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject) b = &m_bitmapDisabled;
    if (!b->m_hObject) return;
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    CBitmap* old = mem.SelectObject(b);
    const RECT& r = lpDIS->rcItem;
    // Copies one to one from the picture's top left corner without scaling, so the button should
    // have the picture's size, as SizeToContent arranges.
    dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &mem, 0, 0, SRCCOPY);
    // The bitmap must be deselected before the memory context goes away, because it belongs to the
    // button and is used again for the next drawing.
    if (old) mem.SelectObject(old);
}

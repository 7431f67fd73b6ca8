// MessageBox: a modal box with an icon, the text and its buttons, run by the
// dialog manager. Headless, the script lines due when the box waits answer
// it; with none due it answers with its default button (as Enter would).
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/core.h"
#include "dialog/dialog_private.h"
#include "dialog/internal.h"
#include "user/internal.h"

namespace tkf::dialog {

namespace {

// Builds a message box as a modal dialog without a resource. message_box fills a BoxInfo on its
// stack and makes a bare template; box_proc measures the text and creates the controls in
// WM_INITDIALOG. Until then box_proc finds its BoxInfo through g_creating, afterwards in boxes()
// by the dialog's handle, and message_box erases that entry after run_modal. The chosen button's
// id comes back through EndDialog. In headless runs a time source wakes the innermost box once no
// script input is due, and msgbox_should_autoanswer ends it with the default button.
struct BoxInfo {
    std::string text;
    std::string caption;
    UINT type = 0;
    // Not owned. The caller's object has to last until message_box returns, which is after the box
    // has closed.
    const DialogColors* colors = nullptr;
    // Button ids from left to right; the position also serves as the default button's number.
    std::vector<int> ids;
    int def_id = IDOK;
    HFONT font = nullptr;
    int caption_h = 20;
};

std::unordered_map<uintptr_t, BoxInfo*>& boxes() {
    static std::unordered_map<uintptr_t, BoxInfo*> m;
    return m;
}

// The box whose dialog is being created now. It covers messages that reach box_proc before
// WM_INITDIALOG has registered the handle.
BoxInfo* g_creating = nullptr;

// Open boxes, innermost last.
std::vector<HWND>& open_boxes() {
    static std::vector<HWND> v;
    return v;
}
// True while a wake-up message is on its way. Without it the time source would post another at
// each pump until the box got round to answering.
bool g_poked = false;

// Headless, a box is answered by the script lines that are due when it
// waits for input (keys or clicks sent right after what opened it); with
// none due, it answers with its default button at once, as Enter would.
bool script_input_due() {
    if (!user::script_pending()) return false;
    // The signed difference stays right when the millisecond counter wraps: with now at 0xFFFFFFFB
    // and the next line at 5, it is 10, so the line is not due yet.
    return (int32_t)(user::script_next_due() - core::peek_ms()) <= 0;
}
bool wants_autoanswer() { return !open_boxes().empty() && core::headless() && !script_input_due(); }

// Headless, a box whose script has run out must not wait for an input that
// never comes: this time source wakes its loop as soon as that happens.
void ensure_wakeup_source() {
    // Registered once for the whole process; later boxes share the source, which looks at
    // open_boxes() when it runs.
    static bool added = false;
    if (added) return;
    added = true;
    core::TimeSource src;
    // UINT32_MAX means nothing is due. Otherwise the source is due at once, so the waiting loop
    // calls pump.
    src.next_due = [] { return (!g_poked && wants_autoanswer()) ? core::peek_ms() : UINT32_MAX; };
    src.pump = [](uint32_t) {
        if (g_poked || !wants_autoanswer()) return;
        g_poked = true;
        // WM_NULL does nothing itself; it just makes the innermost box's loop turn, so that it can
        // go idle again and answer itself.
        PostMessage(open_boxes().back(), WM_NULL, 0, 0);
    };
    core::add_time_source(src);
}

const char* button_text(int id) {
    switch (id) {
        case IDOK: return "OK";
        case IDCANCEL: return "Cancel";
        case IDABORT: return "&Abort";
        case IDRETRY: return "&Retry";
        case IDIGNORE: return "&Ignore";
        case IDYES: return "&Yes";
        case IDNO: return "&No";
        default: return "";
    }
}

// An unknown type gives a plain OK box, so the list is not empty and message_box can index it.
std::vector<int> buttons_of(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        default: return {IDOK};
    }
}

constexpr int kMargin = 12;
constexpr int kIcon = 32;
constexpr int kFrame = 4;

void draw_icon(HDC dc, int x, int y, UINT icon) {
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN op = SelectObject(dc, black);
    // Stays null when the icon is unknown; then nothing is drawn and there is no old brush to put
    // back.
    HBRUSH ob = nullptr;
    SetBkMode(dc, TRANSPARENT);
    const char* mark = nullptr;
    COLORREF mark_colour = RGB(0, 0, 0);
    switch (icon) {
        case MB_ICONHAND:
            ob = SelectObject(dc, solid_brush(RGB(255, 0, 0)));
            Ellipse(dc, x, y, x + kIcon, y + kIcon);
            {
                HPEN white = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
                SelectObject(dc, white);
                MoveTo(dc, x + 10, y + 10);
                LineTo(dc, x + 22, y + 22);
                MoveTo(dc, x + 22, y + 10);
                LineTo(dc, x + 10, y + 22);
                // The white pen must be out of the DC before it is deleted. The brushes come from
                // the solid_brush cache and are not deleted.
                SelectObject(dc, black);
                DeleteObject(white);
            }
            break;
        case MB_ICONEXCLAMATION: {
            ob = SelectObject(dc, solid_brush(RGB(255, 255, 0)));
            POINT p[3] = {{x + kIcon / 2, y}, {x + kIcon - 1, y + kIcon - 1}, {x, y + kIcon - 1}};
            Polygon(dc, p, 3);
            mark = "!";
            break;
        }
        case MB_ICONQUESTION:
            ob = SelectObject(dc, solid_brush(RGB(255, 255, 255)));
            Ellipse(dc, x, y, x + kIcon, y + kIcon);
            mark = "?";
            mark_colour = RGB(0, 0, 255);
            break;
        case MB_ICONASTERISK:
            ob = SelectObject(dc, solid_brush(RGB(255, 255, 255)));
            Ellipse(dc, x, y, x + kIcon, y + kIcon);
            mark = "i";
            mark_colour = RGB(0, 0, 255);
            break;
        default:
            break;
    }
    if (mark) {
        HFONT f = CreateFont(-22, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
        HFONT of = SelectObject(dc, f);
        SetTextColor(dc, mark_colour);
        RECT r{x, y + 4, x + kIcon, y + kIcon};
        DrawText(dc, mark, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, of);
        DeleteObject(f);
    }
    if (ob) SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(black);
}

BOOL box_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = boxes().find(tkf_handle_value(h));
    BoxInfo* box = it == boxes().end() ? g_creating : it->second;
    // With no BoxInfo, FALSE leaves the message to the dialog's default handling.
    if (!box) return FALSE;
    switch (msg) {
        case WM_INITDIALOG: {
            // From here on the dialog is found by its handle, so g_creating is free for another
            // box.
            boxes()[tkf_handle_value(h)] = box;
            HDC dc = GetDC(h);
            HFONT of = SelectObject(dc, box->font);
            TEXTMETRIC tm{};
            GetTextMetrics(dc, &tm);
            int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
            bool icon = (box->type & MB_ICONMASK) != 0;
            // Text wraps at five eighths of the screen width, 400 pixels on a 640-pixel screen.
            // DT_CALCRECT only measures: nothing is drawn, and tr takes the size needed.
            int max_text = sw * 5 / 8;
            RECT tr{0, 0, max_text, 0};
            DrawText(dc, box->text.c_str(), -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
            // Empty text still gets the height of one line.
            int tw = tr.right - tr.left, th = std::max((int)(tr.bottom - tr.top), (int)tm.tmHeight);
            int bw = 0, bh = tm.tmHeight + tm.tmHeight * 3 / 4;
            for (int id : box->ids) {
                SIZE sz{};
                const char* t = button_text(id);
                GetTextExtentPoint(dc, t, (int)strlen(t), &sz);
                // All buttons share the width of the widest label plus 24, and at least 64.
                bw = std::max(bw, (int)sz.cx + 24);
            }
            bw = std::max(bw, 64);
            SIZE cap{};
            GetTextExtentPoint(dc, box->caption.c_str(), (int)box->caption.size(), &cap);
            SelectObject(dc, of);
            ReleaseDC(h, dc);
            box->caption_h = tm.tmHeight + 4;
            int n = (int)box->ids.size();
            int row = n * bw + (n - 1) * 8;
            int content_w = (icon ? kIcon + kMargin : 0) + tw;
            // The widest of content, button row and caption decides. With an icon, text 100 wide,
            // two 64-pixel buttons and a caption 60 wide, these are 144, 136 and 76, so inner_w is
            // 144 + 24 = 168 and w is 176.
            int inner_w = std::max({content_w, row, (int)cap.cx + 16}) + 2 * kMargin;
            int body_h = std::max(icon ? kIcon : 0, th);
            // Caption, body and buttons from top to bottom with margins between. For a 16-pixel
            // font, one line and an icon this is 20 + 12 + 32 + 12 + 28 + 12 = 116. WM_PAINT works
            // out the caption and icon positions from the same constants, so change both together.
            int inner_h = box->caption_h + kMargin + body_h + kMargin + bh + kMargin;
            int w = inner_w + 2 * kFrame, hh = inner_h + 2 * kFrame;
            MoveWindow(h, (sw - w) / 2, (sh - hh) / 2, w, hh, FALSE);
            int top = kFrame + box->caption_h + kMargin;
            int text_x = kFrame + kMargin + (icon ? kIcon + kMargin : 0);
            // Centres text that is shorter than the icon: 16 in a body of 32 starts 8 pixels down.
            int text_y = top + (body_h - th) / 2;
            HWND st = CreateWindowEx(0, "STATIC", box->text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                     text_x, text_y, tw + 2, th, h, (HMENU)(uintptr_t)0xFFFF, nullptr, nullptr);
            // The controls need the font that was used for measuring, or the text may not fit the
            // sizes worked out above.
            if (st) SendMessage(st, WM_SETFONT, (WPARAM)(uintptr_t)tkf_handle_value(box->font), FALSE);
            int bx = (w - row) / 2, by = top + body_h + kMargin;
            HWND focus = nullptr;
            for (int i = 0; i < n; i++) {
                int id = box->ids[i];
                // WS_GROUP on the first button alone puts the row in one group, so the arrow keys
                // move among the buttons.
                DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                              (id == box->def_id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
                HWND b = CreateWindowEx(0, "BUTTON", button_text(id), style, bx + i * (bw + 8), by, bw, bh, h,
                                        (HMENU)(uintptr_t)id, nullptr, nullptr);
                if (b) SendMessage(b, WM_SETFONT, (WPARAM)(uintptr_t)tkf_handle_value(box->font), FALSE);
                if (id == box->def_id) focus = b;
            }
            SendMessage(h, DM_SETDEFID, (WPARAM)box->def_id, 0);
            if (focus) SetFocus(focus);
            // FALSE tells the dialog manager that the focus is already set; TRUE lets it choose a
            // control.
            return focus ? FALSE : TRUE;
        }
        case WM_COMMAND: {
            int id = (int)LOWORD(wParam);
            // The notification code is in the high word of lParam and the control's handle in the
            // low word, as notify_parent packs them.
            if (HIWORD(lParam) != BN_CLICKED) return FALSE;
            // Only an id this box offers can end it. Escape arrives as IDCANCEL, so a Yes/No box
            // ignores it.
            if (std::find(box->ids.begin(), box->ids.end(), id) != box->ids.end()) {
                EndDialog(h, id);
            } else if (id == IDCANCEL && box->ids.size() == 1 && box->ids[0] == IDOK) {
                EndDialog(h, IDOK);  // Escape closes a box that has only OK
            }
            return TRUE;
        }
        case WM_CTLCOLOR: {
            // Without a brush from the caller, FALSE leaves the standard colours in use.
            if (box->colors && box->colors->brush) {
                HDC dc = (HDC)wParam;
                SetTextColor(dc, box->colors->text);
                SetBkColor(dc, box->colors->bk);
                return (BOOL)(intptr_t)tkf_handle_value(box->colors->brush);
            }
            return FALSE;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT rc;
            GetClientRect(h, &rc);
            FrameRect(dc, &rc, solid_brush(RGB(0, 0, 0)));
            RECT fr = rc;
            InflateRect(&fr, -1, -1);
            // Three rings in the border colour follow the black outer one, which makes up the
            // kFrame = 4 pixels the layout reserves.
            for (int i = 1; i < kFrame; i++) {
                FrameRect(dc, &fr, solid_brush(GetSysColor(COLOR_ACTIVEBORDER)));
                InflateRect(&fr, -1, -1);
            }
            RECT cap{kFrame, kFrame, rc.right - kFrame, kFrame + box->caption_h};
            FillRect(dc, &cap, solid_brush(GetSysColor(COLOR_ACTIVECAPTION)));
            // The line under the caption takes the first pixel row of the margin, so the layout
            // needs no extra height for it.
            RECT line{kFrame, cap.bottom, rc.right - kFrame, cap.bottom + 1};
            FillRect(dc, &line, solid_brush(RGB(0, 0, 0)));
            HFONT of = SelectObject(dc, box->font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
            DrawText(dc, box->caption.c_str(), -1, &cap, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, of);
            if (box->type & MB_ICONMASK) {
                int top = kFrame + box->caption_h + kMargin;
                draw_icon(dc, kFrame + kMargin, top, box->type & MB_ICONMASK);
            }
            EndPaint(h, &ps);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

bool msgbox_should_autoanswer(HWND dialog) {
    auto it = boxes().find(tkf_handle_value(dialog));
    // Dialogs that are not message boxes have no entry and are left waiting.
    if (it == boxes().end()) return false;
    // Cleared before the checks: if script input is due now and runs out later, the time source
    // can wake the box again.
    g_poked = false;
    if (!core::headless() || script_input_due()) return false;
    EndDialog(dialog, it->second->def_id);
    return true;
}

int message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type, const DialogColors* colors) {
    register_system_classes();
    BoxInfo box;
    box.text = text ? text : "";
    box.caption = caption ? caption : "Error";
    box.type = type;
    box.colors = colors;
    box.ids = buttons_of(type);
    // The default button's number sits in bits 8 and up. MB_YESNOCANCEL with MB_DEFBUTTON2 gives
    // 1, which is IDNO; a number past the last button falls back to the last one, so MB_OKCANCEL
    // with MB_DEFBUTTON3 gives IDCANCEL.
    size_t def = (type & MB_DEFMASK) >> 8;
    box.def_id = box.ids[std::min(def, box.ids.size() - 1)];
    box.font = (HFONT)GetStockObject(SYSTEM_FONT);

    if (owner && !IsWindow(owner)) owner = nullptr;
    // run_modal disables the owner, so a child control passed as owner is traded for its top-level
    // window; otherwise the rest of that window would stay usable.
    HWND top_owner = owner;
    while (top_owner && (GetWindowLong(top_owner, GWL_STYLE) & WS_CHILD)) top_owner = GetParent(top_owner);

    Template t;
    t.style = WS_POPUP | DS_MODALFRAME;
    t.x = t.y = 0;
    // A stand-by size; WM_INITDIALOG moves and sizes the window once the text is measured.
    t.cx = 100;
    t.cy = 40;
    t.caption = box.caption;
    CreateRequest req;
    req.instance = nullptr;
    req.tmpl = &t;
    req.id_text = "msgbox";
    req.parent = top_owner;
    req.proc = box_proc;
    req.modal = true;
    req.quiet = true;  // the box's own trace line says what it answered
    MessageBeep(type & MB_ICONMASK);
    // Saved and put back, so a box opened while another is still being created does not lose the
    // outer one's BoxInfo.
    BoxInfo* saved = g_creating;
    g_creating = &box;
    HWND dlg = create_dialog(req);
    g_creating = saved;
    int answer = IDOK;
    if (dlg) {
        ensure_wakeup_source();
        open_boxes().push_back(dlg);
        // Blocks until the box is answered. Boxes opened meanwhile return first, so the last entry
        // in open_boxes() is this dialog again when it is popped.
        answer = run_modal(dlg, top_owner, nullptr);
        open_boxes().pop_back();
        // Must happen before box goes out of scope, as the map holds a bare pointer to it.
        // run_modal has destroyed the dialog by now, so its last messages still found the entry.
        boxes().erase(tkf_handle_value(dlg));
    } else {
        // 0 is not a button id, so callers can tell that the box could not be created.
        answer = 0;
    }
    core::trace("msgbox caption=%s text=%s answer=%d", core::quoted(box.caption.c_str()).c_str(),
                core::quoted(box.text.c_str()).c_str(), answer);
    return answer;
}

}  // namespace tkf::dialog

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return tkf::dialog::message_box(owner, text, caption, type, nullptr);
}

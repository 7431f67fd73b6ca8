// The EDIT class, single-line: typing, selection, caret, horizontal
// scrolling, a length limit and the change notifications.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

#include "dialog/internal.h"

namespace tkf::dialog {

namespace {

// Implements a one-line text field as a window procedure over a per-window state record. edit_proc
// finds the record by window handle and turns messages into changes of text, anchor and caret.
// Typing, deleting and EM_REPLACESEL go through replace_selection, which applies the case, length
// and width rules, copies the text to the window title and notifies the parent. Painting reads the
// same record and draws text, selection and caret itself. A parent may destroy the window while
// handling a notification, which also erases the record, so code that follows one checks IsWindow
// or returns.
constexpr int kDefaultLimit = 30000;

struct EditState {
    std::string text;
    int limit = kDefaultLimit;
    int anchor = 0;  // selection runs from anchor to caret
    int caret = 0;
    int scroll = 0;  // first character shown
    // Set by replace_selection when the text really differs afterwards, and cleared by WM_SETTEXT.
    // EM_SETMODIFY can force it either way.
    bool modified = false;
    bool focus = false;
    // True from button down to button up; mouse moves extend the selection only in that time.
    bool tracking = false;
    // Mask character from EM_SETPASSWORDCHAR. 0 means none was set, and an ES_PASSWORD field then
    // shows '*'.
    char password = 0;
};

// Keyed by the numeric handle value. An unordered_map keeps its elements in place when others are
// added, so a reference to a record stays good until WM_NCDESTROY erases it.
std::unordered_map<uintptr_t, EditState>& edits() {
    static std::unordered_map<uintptr_t, EditState> m;
    return m;
}
EditState& es(HWND h) { return edits()[tkf_handle_value(h)]; }
DWORD style_of(HWND h) { return (DWORD)GetWindowLong(h, GWL_STYLE); }

// The mask has one character per character of the text, so anchor, caret and scroll index both
// strings alike.
std::string shown_text(HWND h, const EditState& s) {
    if (s.password || (style_of(h) & ES_PASSWORD)) return std::string(s.text.size(), s.password ? s.password : '*');
    return s.text;
}

RECT text_area(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    // With a border, one pixel goes to the frame and one to the gap inside it: a 100 by 20 client
    // area leaves 2,2 to 98,18.
    int inset = (style_of(h) & WS_BORDER) ? 2 : 1;
    InflateRect(&rc, -inset, -inset);
    return rc;
}

// Measures characters from `from` up to but not including `to`, in the control's own font. The old
// font goes back into the DC before the DC is released.
int text_width(HWND h, const std::string& s, int from, int to) {
    if (to <= from) return 0;
    HDC dc = GetDC(h);
    HFONT old = SelectObject(dc, control_font(h));
    SIZE sz{};
    GetTextExtentPoint(dc, s.c_str() + from, to - from, &sz);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return sz.cx;
}

// Keeps the caret inside the shown part of the text.
void scroll_to_caret(HWND h, EditState& s) {
    // Without ES_AUTOHSCROLL the text stays put; replace_selection refuses typed characters that
    // would not fit.
    if (!(style_of(h) & ES_AUTOHSCROLL)) {
        s.scroll = 0;
        return;
    }
    std::string t = shown_text(h, s);
    RECT a = text_area(h);
    int w = a.right - a.left;
    // Left of the view, the caret becomes the first character shown. To the right, the loop below
    // drops leading characters until the caret fits, keeping one pixel for the caret itself. With
    // 8-pixel characters, a width of 50 and the caret at 10, scroll goes from 0 to 4, as 6 * 8 =
    // 48 is within 49.
    if (s.caret < s.scroll) s.scroll = s.caret;
    while (s.scroll < s.caret && text_width(h, t, s.scroll, s.caret) > w - 1) s.scroll++;
}

void paint_edit(HWND h, HDC dc) {
    EditState& s = es(h);
    RECT rc;
    GetClientRect(h, &rc);
    HBRUSH bg = ctl_color(h, dc, CTLCOLOR_EDIT);
    // Read after ctl_color, which has just put the parent's or the standard colours into the DC.
    COLORREF fg = GetTextColor(dc), bk = GetBkColor(dc);
    FillRect(dc, &rc, bg);
    if (style_of(h) & WS_BORDER) FrameRect(dc, &rc, solid_brush(GetSysColor(COLOR_WINDOWFRAME)));
    RECT a = text_area(h);
    HFONT oldf = SelectObject(dc, control_font(h));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    std::string t = shown_text(h, s);
    int n = (int)t.size();
    int lo = std::min(s.anchor, s.caret), hi = std::max(s.anchor, s.caret);
    // Without focus the selection is kept but not drawn, unless ES_NOHIDESEL asks for it.
    bool show_sel = lo != hi && (s.focus || (style_of(h) & ES_NOHIDESEL));
    bool enabled = IsWindowEnabled(h) != 0;
    int x = a.left;
    DWORD align = style_of(h) & 3;
    // Centring and right alignment apply only to text that cannot scroll. A 40-pixel text centred
    // in a 100-pixel area starts 30 pixels in.
    if (!(style_of(h) & ES_AUTOHSCROLL) && align != ES_LEFT) {
        int w = text_width(h, t, 0, n);
        if (align == ES_CENTER) x = a.left + (a.right - a.left - w) / 2;
        else if (align == ES_RIGHT) x = a.right - w;
    }
    int y = a.top + std::max(0, (a.bottom - a.top - tm.tmHeight) / 2);
    // The last character drawn may reach past the right edge, and the clip region keeps it off the
    // border. It is taken out of the DC again before it is deleted.
    HRGN clip = CreateRectRgn(a.left, a.top, a.right, a.bottom);
    SelectClipRgn(dc, clip);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? fg : GetSysColor(COLOR_GRAYTEXT));
    int start = std::min(s.scroll, n);
    int cx = x;
    // Characters are drawn one at a time because the colours can change at both ends of the
    // selection, which covers lo up to but not including hi.
    for (int i = start; i < n; i++) {
        SIZE sz{};
        GetTextExtentPoint(dc, t.c_str() + i, 1, &sz);
        bool sel = show_sel && i >= lo && i < hi;
        if (sel) {
            RECT sr{cx, y, cx + sz.cx, y + tm.tmHeight};
            FillRect(dc, &sr, solid_brush(GetSysColor(COLOR_HIGHLIGHT)));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        TextOut(dc, cx, y, t.c_str() + i, 1);
        if (sel) SetTextColor(dc, enabled ? fg : GetSysColor(COLOR_GRAYTEXT));
        cx += sz.cx;
        if (cx > a.right) break;
    }
    if (s.focus) {
        // The caret is a one-pixel bar painted with the text. The inner max and min keep its index
        // between the first shown character and the end.
        int caret_x = x + text_width(h, t, start, std::max(start, std::min(s.caret, n)));
        RECT cr{caret_x, y, caret_x + 1, y + tm.tmHeight};
        FillRect(dc, &cr, solid_brush(fg));
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    SelectObject(dc, oldf);
    (void)bk;
}

// Paints at once instead of waiting for WM_PAINT, so the screen is up to date before EN_CHANGE
// goes out. A hidden window is skipped.
void redraw(HWND h) {
    if (!IsWindowVisible(h)) return;
    HDC dc = GetDC(h);
    paint_edit(h, dc);
    ReleaseDC(h, dc);
}

// The window text follows the edit's text, so every way of reading it agrees.
void sync_title(HWND h, const EditState& s) { DefWindowProc(h, WM_SETTEXT, 0, (LPARAM)s.text.c_str()); }

void convert_case(HWND h, std::string& t) {
    DWORD st = style_of(h);
    for (char& c : t) {
        // The cast to unsigned char matters: toupper and tolower are undefined for negative
        // values, which characters above 127 can be. If both styles are set, uppercase wins.
        if (st & ES_UPPERCASE) c = (char)std::toupper((unsigned char)c);
        else if (st & ES_LOWERCASE) c = (char)std::tolower((unsigned char)c);
    }
}

// Replaces the selection; false when nothing could be inserted.
bool replace_selection(HWND h, std::string ins, bool check_width) {
    EditState& s = es(h);
    convert_case(h, ins);
    int lo = std::min(s.anchor, s.caret), hi = std::max(s.anchor, s.caret);
    // The selection is about to go, so its length counts as free: limit 10, 8 characters and 3
    // selected leave room for 5. WM_SETTEXT does not apply the limit and EM_LIMITTEXT does not
    // shorten the text, so room can be negative; the max below turns that into an empty insertion.
    int room = s.limit - ((int)s.text.size() - (hi - lo));
    bool cut = false;
    if ((int)ins.size() > room) {
        ins.resize((size_t)std::max(0, room));
        cut = true;
    }
    std::string next = s.text.substr(0, (size_t)lo) + ins + s.text.substr((size_t)hi);
    // Checked on the finished candidate before anything is stored, so a refusal leaves text and
    // selection as they were. Only typing asks for this check; deletions and EM_REPLACESEL skip
    // it.
    if (check_width && !(style_of(h) & ES_AUTOHSCROLL)) {
        RECT a = text_area(h);
        std::string shown = (s.password || (style_of(h) & ES_PASSWORD)) ? std::string(next.size(), '*') : next;
        if (text_width(h, shown, 0, (int)shown.size()) > a.right - a.left - 1) {
            notify_parent(h, EN_MAXTEXT);
            return false;
        }
    }
    // With a selection the call still goes on, because removing the selected text is a change even
    // when nothing can be inserted.
    if (cut && ins.empty() && lo == hi) {
        notify_parent(h, EN_MAXTEXT);
        return false;
    }
    // Typing "a" over a selected "a" is no change: the modified flag stays and no EN_UPDATE or
    // EN_CHANGE is sent, but the selection collapses and needs a redraw.
    bool changed = next != s.text;
    s.text = next;
    s.caret = s.anchor = lo + (int)ins.size();
    if (changed) s.modified = true;
    scroll_to_caret(h, s);
    // Calls DefWindowProc directly, so this class's own WM_SETTEXT case does not run; that would
    // reset the caret and the modified flag and notify again.
    sync_title(h, s);
    if (changed) {
        notify_parent(h, EN_UPDATE);
        // The reference s is dead once the window is gone, so nothing may use it from here on.
        if (!IsWindow(h)) return true;
        redraw(h);
        notify_parent(h, EN_CHANGE);
    } else {
        redraw(h);
    }
    if (cut && IsWindow(h)) notify_parent(h, EN_MAXTEXT);
    return true;
}

// Returns the gap between characters nearest to x. For an 8-pixel character starting at 0, x = 3
// gives the gap before it and x = 4 the gap after it. Past the last character the answer is the
// text length.
int char_at_x(HWND h, int x) {
    EditState& s = es(h);
    std::string t = shown_text(h, s);
    RECT a = text_area(h);
    int pos = a.left;
    for (int i = s.scroll; i < (int)t.size(); i++) {
        int w = text_width(h, t, i, i + 1);
        if (x < pos + w / 2) return i;
        pos += w;
    }
    return (int)t.size();
}

// Callers may pass a position one step outside the text, such as caret - 1 at 0; the clamp absorbs
// it. With extend the anchor stays, so the selection grows or shrinks.
void move_caret(HWND h, int to, bool extend) {
    EditState& s = es(h);
    to = std::clamp(to, 0, (int)s.text.size());
    s.caret = to;
    if (!extend) s.anchor = to;
    scroll_to_caret(h, s);
    redraw(h);
}

}  // namespace

LRESULT edit_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT common = 0;
    if (common_control_message(h, msg, wParam, lParam, &common)) return common;
    switch (msg) {
        case WM_NCCREATE: {
            EditState s;
            auto* cs = (CREATESTRUCT*)lParam;
            // The name may be a resource number instead of a pointer, and such a value must not be
            // read as a string.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s.text = cs->lpszName;
            edits()[tkf_handle_value(h)] = s;
            LRESULT r = DefWindowProc(h, msg, wParam, lParam);
            convert_case(h, es(h).text);
            // Comes after DefWindowProc, which stores the name as it was passed in; the title then
            // gets the case-converted text.
            sync_title(h, es(h));
            return r;
        }
        case WM_NCDESTROY:
            edits().erase(tkf_handle_value(h));
            set_control_font(h, nullptr);
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            // paint_edit fills the whole client area, so erasing first would only add flicker.
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            paint_edit(h, dc);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            EditState& s = es(h);
            // Replaces the text without the length limit or the width check, and counts as
            // unmodified.
            s.text = lParam ? (const char*)lParam : "";
            convert_case(h, s.text);
            s.anchor = s.caret = 0;
            s.scroll = 0;
            s.modified = false;
            sync_title(h, s);
            notify_parent(h, EN_UPDATE);
            if (!IsWindow(h)) return TRUE;
            redraw(h);
            notify_parent(h, EN_CHANGE);
            return TRUE;
        }
        case WM_GETTEXT: {
            EditState& s = es(h);
            if (!lParam || wParam == 0) return 0;
            // wParam counts the terminating zero: a buffer of 5 takes "Hell" of "Hello", then the
            // zero, and the result is 4.
            size_t n = std::min(s.text.size(), (size_t)wParam - 1);
            std::memcpy((char*)lParam, s.text.data(), n);
            ((char*)lParam)[n] = 0;
            return (LRESULT)n;
        }
        case WM_GETTEXTLENGTH:
            return (LRESULT)es(h).text.size();
        case WM_SETFOCUS:
            es(h).focus = true;
            redraw(h);
            notify_parent(h, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            es(h).focus = false;
            redraw(h);
            notify_parent(h, EN_KILLFOCUS);
            return 0;
        case WM_CHAR: {
            if (style_of(h) & ES_READONLY) return 0;
            unsigned char c = (unsigned char)wParam;
            EditState& s = es(h);
            if (c == 8) {
                if (s.anchor == s.caret) {
                    if (s.caret == 0) return 0;
                    // Backspace with no selection selects the character before the caret and lets
                    // replace_selection remove it: in "abc" with the caret at 3, anchor becomes 2
                    // and "ab" is left.
                    s.anchor = s.caret - 1;
                }
                replace_selection(h, "", false);
                return 0;
            }
            // Drops control characters such as Tab and Enter; bytes from 128 up are accepted.
            if (c < 32 || c == 127) return 0;
            replace_selection(h, std::string(1, (char)c), true);
            return 0;
        }
        case WM_KEYDOWN: {
            EditState& s = es(h);
            bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            switch (wParam) {
                // With a selection and no Shift, the arrows go to its left or right end instead of
                // moving one character.
                case VK_LEFT: move_caret(h, s.anchor != s.caret && !shift ? std::min(s.anchor, s.caret) : s.caret - 1, shift); return 0;
                case VK_RIGHT: move_caret(h, s.anchor != s.caret && !shift ? std::max(s.anchor, s.caret) : s.caret + 1, shift); return 0;
                case VK_HOME: move_caret(h, 0, shift); return 0;
                case VK_END: move_caret(h, (int)s.text.size(), shift); return 0;
                case VK_DELETE:
                    if (style_of(h) & ES_READONLY) return 0;
                    if (s.anchor == s.caret) {
                        if (s.caret >= (int)s.text.size()) return 0;
                        s.anchor = s.caret + 1;
                    }
                    replace_selection(h, "", false);
                    return 0;
                default: return DefWindowProc(h, msg, wParam, lParam);
            }
        }
        case WM_LBUTTONDOWN: {
            if (GetFocus() != h) SetFocus(h);
            // SetFocus sends notifications to the parent, which may have destroyed this window.
            if (!IsWindow(h)) return 0;
            bool shift = (wParam & MK_SHIFT) != 0;
            move_caret(h, char_at_x(h, GET_X_LPARAM(lParam)), shift);
            es(h).tracking = true;
            // Capture keeps mouse moves coming when the pointer leaves the field during a drag.
            SetCapture(h);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            EditState& s = es(h);
            s.anchor = 0;
            s.caret = (int)s.text.size();
            scroll_to_caret(h, s);
            redraw(h);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (es(h).tracking) move_caret(h, char_at_x(h, GET_X_LPARAM(lParam)), true);
            return 0;
        case WM_LBUTTONUP:
            if (es(h).tracking) {
                es(h).tracking = false;
                // Another window may have taken the capture meanwhile, and it must not lose it
                // here.
                if (GetCapture() == h) ReleaseCapture();
            }
            return 0;
        case EM_GETSEL: {
            EditState& s = es(h);
            return MAKELRESULT(std::min(s.anchor, s.caret), std::max(s.anchor, s.caret));
        }
        case EM_SETSEL: {
            EditState& s = es(h);
            int n = (int)s.text.size();
            int a = (SHORT)LOWORD(lParam), b = (SHORT)HIWORD(lParam);
            // A start of 0xFFFF drops the selection and leaves the caret in place. Otherwise an
            // end that is negative or too large means the end of the text: 0 and -1 select
            // everything.
            if (LOWORD(lParam) == 0xFFFF) {
                s.anchor = s.caret;  // no selection
            } else {
                if (b < 0 || b > n) b = n;
                a = std::clamp(a, 0, n);
                if (a > b) std::swap(a, b);
                s.anchor = a;
                s.caret = b;
            }
            // A nonzero wParam leaves the view where it is, even if the caret is now outside it.
            if (!wParam) scroll_to_caret(h, s);
            redraw(h);
            return TRUE;
        }
        case EM_REPLACESEL:
            replace_selection(h, lParam ? (const char*)lParam : "", false);
            return 0;
        case WM_CLEAR:
        case WM_CUT: {
            if (style_of(h) & ES_READONLY) return 0;
            EditState& s = es(h);
            if (s.anchor != s.caret) replace_selection(h, "", false);
            return 0;
        }
        case WM_COPY:
        case WM_PASTE:
            return 0;
        case EM_LIMITTEXT: {
            int lim = (int)wParam;
            // Zero, negative or too large values give the default of 30000.
            es(h).limit = (lim <= 0 || lim > kDefaultLimit) ? kDefaultLimit : lim;
            return 0;
        }
        case EM_GETMODIFY:
            return es(h).modified;
        case EM_SETMODIFY:
            es(h).modified = wParam != 0;
            return 0;
        case EM_SETREADONLY: {
            DWORD st = style_of(h);
            // The flag lives in the window style, where the key handlers read it afresh for each
            // key.
            SetWindowLong(h, GWL_STYLE, (LONG)(wParam ? (st | ES_READONLY) : (st & ~(DWORD)ES_READONLY)));
            return TRUE;
        }
        case EM_SETPASSWORDCHAR:
            es(h).password = (char)wParam;
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case EM_GETLINECOUNT:
            return 1;
        case EM_LINEINDEX:
        case EM_LINEFROMCHAR:
            return 0;
        case EM_LINELENGTH:
            return (LRESULT)es(h).text.size();
        case EM_CANUNDO:
        case EM_UNDO:
        case EM_EMPTYUNDOBUFFER:
            return 0;
        default:
            return DefWindowProc(h, msg, wParam, lParam);
    }
}

}  // namespace tkf::dialog

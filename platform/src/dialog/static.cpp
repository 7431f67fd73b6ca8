// The STATIC class: text, rectangles and frames.
#include "dialog/internal.h"

namespace tkf::dialog {

namespace {

// Runs and paints static controls. static_proc first offers each message to common_control_message
// and handles what that leaves. WM_PAINT goes to paint_static, which uses the low five bits of the
// window style to choose between a filled rectangle, a frame, nothing, or text in the control's
// font. WM_ERASEBKGND erases nothing, so the background behind text comes from paint_static,
// except for SS_SIMPLE, which is not filled.
void paint_static(HWND h, HDC dc) {
    DWORD style = (DWORD)GetWindowLong(h, GWL_STYLE);
    UINT t = style & 0x1F;
    RECT rc;
    GetClientRect(h, &rc);
    switch (t) {
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT:
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME: {
            // Rectangles and frames list their colours in the same order, so the distance from the
            // first of each group selects the colour: SS_GRAYFRAME is one past SS_BLACKFRAME and
            // gives 1.
            int base = (t >= SS_BLACKFRAME) ? t - SS_BLACKFRAME : t - SS_BLACKRECT;
            COLORREF c = base == 0 ? GetSysColor(COLOR_WINDOWFRAME)
                                   : base == 1 ? GetSysColor(COLOR_BACKGROUND) : GetSysColor(COLOR_WINDOW);
            if (t <= SS_WHITERECT) FillRect(dc, &rc, solid_brush(c));
            else FrameRect(dc, &rc, solid_brush(c));
            return;
        }
        case SS_ICON:
        case SS_USERITEM:
            return;
        default:
            break;
    }
    char text[1024];
    GetWindowText(h, text, sizeof text);
    HBRUSH bg = ctl_color(h, dc, CTLCOLOR_STATIC);
    HFONT oldf = SelectObject(dc, control_font(h));
    if (t != SS_SIMPLE) FillRect(dc, &rc, bg);
    SetBkMode(dc, TRANSPARENT);
    // Set after ctl_color, so that the gray of a disabled control replaces the text colour the DC
    // had.
    if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    UINT fmt = DT_EXPANDTABS;
    if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
    switch (t) {
        case SS_CENTER: fmt |= DT_CENTER | DT_WORDBREAK; break;
        case SS_RIGHT: fmt |= DT_RIGHT | DT_WORDBREAK; break;
        case SS_SIMPLE: fmt |= DT_LEFT | DT_SINGLELINE; break;
        case SS_LEFTNOWORDWRAP: fmt |= DT_LEFT; break;
        default: fmt |= DT_LEFT | DT_WORDBREAK; break;
    }
    DrawText(dc, text, -1, &rc, fmt);
    SelectObject(dc, oldf);
}

}  // namespace

LRESULT static_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT common = 0;
    if (common_control_message(h, msg, wParam, lParam, &common)) return common;
    switch (msg) {
        case WM_NCDESTROY:
            set_control_font(h, nullptr);
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // clicks go to what lies beneath
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            paint_static(h, dc);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            // The default handling stores the new text first; the repaint then reads it back with
            // GetWindowText.
            LRESULT r = DefWindowProc(h, msg, wParam, lParam);
            InvalidateRect(h, nullptr, TRUE);
            return r;
        }
        case STM_SETICON:
        case STM_GETICON:
            return 0;
        default:
            return DefWindowProc(h, msg, wParam, lParam);
    }
}

}  // namespace tkf::dialog

// The BUTTON class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons.
#include <unordered_map>

#include "dialog/internal.h"

namespace tkf::dialog {

namespace {

// State of one button, kept outside the window. The pushed flag is only the look: dragging the
// mouse off a held button clears it while tracking stays set, so dragging back can press it again.
// The check value is 0, 1, or 2 for the third state.
struct ButtonState {
    UINT check = 0;
    bool pushed = false;
    bool focus = false;
    bool tracking = false;  // mouse button held after a press on the button
    bool space = false;     // space bar held
};

std::unordered_map<uintptr_t, ButtonState>& buttons() {
    static std::unordered_map<uintptr_t, ButtonState> m;
    return m;
}

// Creates a default entry when the handle has none, so calling it after WM_NCDESTROY would bring
// the entry back. References survive insertions of other buttons but not the erase of their own
// entry.
ButtonState& bs(HWND h) { return buttons()[tkf_handle_value(h)]; }

// The low four bits of the style hold the button kind; flags such as BS_LEFTTEXT lie above them.
UINT type_of(HWND h) { return (UINT)GetWindowLong(h, GWL_STYLE) & 0x0F; }

bool is_check_type(UINT t) {
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON ||
           t == BS_3STATE || t == BS_AUTO3STATE;
}

// Passes the drawing of an owner-drawn button to the parent. The structure is a local, so the
// parent may use the pointer only during the SendMessage call. Without a parent nothing is drawn.
void send_draw_item(HWND h, HDC dc, UINT action) {
    ButtonState& s = bs(h);
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_BUTTON;
    d.CtlID = (UINT)(WORD)GetDlgCtrlID(h);
    d.itemID = 0;
    d.itemAction = action;
    d.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focus ? ODS_FOCUS : 0) | (IsWindowEnabled(h) ? 0 : ODS_DISABLED) |
                  (s.check ? ODS_CHECKED : 0);
    d.hwndItem = h;
    d.hDC = dc;
    GetClientRect(h, &d.rcItem);
    HWND parent = GetParent(h);
    if (parent) SendMessage(parent, WM_DRAWITEM, d.CtlID, (LPARAM)&d);
}

void frame(HDC dc, RECT r, COLORREF c) { FrameRect(dc, &r, solid_brush(c)); }

// The end coordinate is exclusive, as in any RECT: x1 = 0 and x2 = 10 fill pixels 0 to 9.
void hline(HDC dc, int x1, int x2, int y, COLORREF c) {
    RECT r{x1, y, x2, y + 1};
    FillRect(dc, &r, solid_brush(c));
}
void vline(HDC dc, int x, int y1, int y2, COLORREF c) {
    RECT r{x, y1, x + 1, y2};
    FillRect(dc, &r, solid_brush(c));
}

// Draws the whole button for both WM_PAINT and the immediate redraws. The action code matters only
// to owner-drawn buttons; the other kinds are repainted in full from their state, whatever
// changed.
void paint_button(HWND h, HDC dc, UINT action) {
    UINT t = type_of(h);
    if (t == BS_OWNERDRAW) {
        send_draw_item(h, dc, action);
        return;
    }
    // A copy, so one drawing shows one consistent state.
    ButtonState s = bs(h);
    RECT rc;
    GetClientRect(h, &rc);
    char text[256];
    GetWindowText(h, text, sizeof text);
    HFONT oldf = SelectObject(dc, control_font(h));
    bool enabled = IsWindowEnabled(h) != 0;
    HBRUSH bg = ctl_color(h, dc, CTLCOLOR_BTN);
    SetBkMode(dc, TRANSPARENT);
    if (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON) {
        FillRect(dc, &rc, bg);
        RECT r = rc;
        COLORREF black = RGB(0, 0, 0);
        frame(dc, r, black);
        InflateRect(&r, -1, -1);
        // The default button gets a second black ring, which leaves its face one pixel smaller on
        // each side.
        if (t == BS_DEFPUSHBUTTON) {
            frame(dc, r, black);
            InflateRect(&r, -1, -1);
        }
        FillRect(dc, &r, solid_brush(GetSysColor(COLOR_BTNFACE)));
        COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), sh = GetSysColor(COLOR_BTNSHADOW);
        int off = 0;
        // A pressed button has a single shadow line at the top and left, and its caption and focus
        // rectangle move one pixel right and down.
        if (s.pushed) {
            hline(dc, r.left, r.right, r.top, sh);
            vline(dc, r.left, r.top, r.bottom, sh);
            off = 1;
        } else {
            // Two nested passes make a bevel two pixels thick. In the second, the highlight lines
            // stop one pixel short so that they do not overwrite the shadow of the first, and the
            // shadow lines start one pixel in to spare its highlight.
            for (int i = 0; i < 2; i++) {
                hline(dc, r.left, r.right - i, r.top + i, hi);
                vline(dc, r.left + i, r.top, r.bottom - i, hi);
                hline(dc, r.left + i, r.right, r.bottom - 1 - i, sh);
                vline(dc, r.right - 1 - i, r.top + i, r.bottom, sh);
            }
        }
        RECT tr = rc;
        OffsetRect(&tr, off, off);
        SetTextColor(dc, enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
        draw_prefixed_text(dc, text, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (s.focus) {
            RECT calc{0, 0, 0, 0};
            // Measures only; DT_CALCRECT draws nothing.
            DrawText(dc, text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
            int w = calc.right - calc.left, hgt = calc.bottom - calc.top;
            // Centres a box around the caption with 2 pixels spare at the sides and 1 above and
            // below. In a 100 x 30 button that is not pushed, a 40 x 16 caption gives 28, 6, 72,
            // 24.
            RECT fr{(rc.left + rc.right - w) / 2 - 2 + off, (rc.top + rc.bottom - hgt) / 2 - 1 + off,
                    (rc.left + rc.right + w) / 2 + 2 + off, (rc.top + rc.bottom + hgt) / 2 + 1 + off};
            // A long caption would push the box over the border, so it is clipped to the face.
            // DrawFocusRect inverts pixels, which works here because the face was filled just
            // before; a second call would erase the box.
            IntersectRect(&fr, &fr, &r);
            DrawFocusRect(dc, &fr);
        }
    } else if (t == BS_GROUPBOX) {
        FillRect(dc, &rc, bg);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        // The frame starts half a text line down, so its top edge runs through the middle of the
        // caption.
        RECT fr{rc.left, rc.top + tm.tmHeight / 2, rc.right, rc.bottom};
        frame(dc, fr, GetSysColor(COLOR_WINDOWFRAME));
        if (text[0]) {
            RECT calc{0, 0, 0, 0};
            DrawText(dc, text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
            // Wipes the frame line behind the caption. The 4 extra pixels become a gap of 2 on
            // each side once the left edge is moved in below.
            RECT tr{rc.left + 8, rc.top, rc.left + 8 + (calc.right - calc.left) + 4, rc.top + tm.tmHeight};
            FillRect(dc, &tr, bg);
            tr.left += 2;
            SetTextColor(dc, enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
            draw_prefixed_text(dc, text, &tr, DT_LEFT | DT_SINGLELINE);
        }
    } else {
        // Check box or radio button: a 13 x 13 mark and the text beside it.
        FillRect(dc, &rc, bg);
        bool left_text = (GetWindowLong(h, GWL_STYLE) & BS_LEFTTEXT) != 0;
        int box = 13;
        // Centres the mark vertically: a height of 20 gives (20 - 13) / 2 = 3 pixels above it.
        int by = rc.top + (rc.bottom - rc.top - box) / 2;
        int bx = left_text ? rc.right - box : rc.left;
        RECT b{bx, by, bx + box, by + box};
        COLORREF black = RGB(0, 0, 0);
        bool radio = t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
        HPEN pen = CreatePen(PS_SOLID, 1, black);
        HPEN oldp = SelectObject(dc, pen);
        // While pressed, the inside of the mark takes the button face colour as feedback before
        // the check itself changes.
        HBRUSH face = solid_brush(s.pushed ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
        HBRUSH oldb = SelectObject(dc, face);
        if (radio) {
            Ellipse(dc, b.left, b.top, b.right, b.bottom);
            if (s.check) {
                SelectObject(dc, solid_brush(black));
                // An inset of 3 on each side leaves a 7 x 7 dot in the 13 x 13 circle.
                Ellipse(dc, b.left + 3, b.top + 3, b.right - 3, b.bottom - 3);
            }
        } else {
            Rectangle(dc, b.left, b.top, b.right, b.bottom);
            if (s.check == 1) {
                MoveTo(dc, b.left, b.top);
                // LineTo leaves out its end point, so both diagonals aim one pixel beyond the box
                // to reach the corner pixel.
                LineTo(dc, b.right, b.bottom);
                MoveTo(dc, b.left, b.bottom - 1);
                LineTo(dc, b.right, b.top - 1);
            } else if (s.check == 2) {
                // The third state is shown as a 9 x 9 shadow-coloured block inside the outline.
                RECT g{b.left + 2, b.top + 2, b.right - 2, b.bottom - 2};
                FillRect(dc, &g, solid_brush(GetSysColor(COLOR_BTNSHADOW)));
            }
        }
        SelectObject(dc, oldb);
        // The pen has to be out of the device context before it is deleted.
        SelectObject(dc, oldp);
        DeleteObject(pen);
        RECT tr = rc;
        if (left_text) tr.right = bx - 4;
        else tr.left = bx + box + 4;
        SetTextColor(dc, enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
        draw_prefixed_text(dc, text, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (s.focus && text[0]) {
            RECT calc{0, 0, 0, 0};
            DrawText(dc, text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
            int hgt = calc.bottom - calc.top;
            RECT fr{tr.left - 1, (rc.top + rc.bottom - hgt) / 2 - 1, tr.left + (calc.right - calc.left) + 1,
                    (rc.top + rc.bottom + hgt) / 2 + 1};
            IntersectRect(&fr, &fr, &rc);
            DrawFocusRect(dc, &fr);
        }
    }
    SelectObject(dc, oldf);
}

// Paints at once instead of invalidating, so a press or focus change shows without waiting for
// WM_PAINT. Hidden buttons are skipped.
void redraw(HWND h, UINT action) {
    if (!IsWindowVisible(h)) return;
    HDC dc = GetDC(h);
    paint_button(h, dc, action);
    ReleaseDC(h, dc);
}

void set_pushed(HWND h, bool on) {
    ButtonState& s = bs(h);
    // Mouse moves call this repeatedly while a button is held; returning early avoids a repaint
    // for each of them.
    if (s.pushed == on) return;
    s.pushed = on;
    redraw(h, ODA_SELECT);
}

// The click: toggles auto check boxes, checks auto radio buttons (clearing
// the others of the group), then tells the parent. The parent may destroy
// the button while it handles the notification.
void click(HWND h) {
    UINT t = type_of(h);
    ButtonState& s = bs(h);
    if (t == BS_AUTOCHECKBOX) {
        s.check = s.check ? 0 : 1;
        redraw(h, ODA_DRAWENTIRE);
    } else if (t == BS_AUTO3STATE) {
        // Cycles 0, 1, 2 and back to 0.
        s.check = (s.check + 1) % 3;
        redraw(h, ODA_DRAWENTIRE);
    } else if (t == BS_AUTORADIOBUTTON) {
        HWND parent = GetParent(h);
        if (parent) {
            // Walks the group from the button after this one and stops on coming back round to it,
            // or when there is no next control.
            for (HWND o = GetNextDlgGroupItem(parent, h, FALSE); o && o != h; o = GetNextDlgGroupItem(parent, o, FALSE)) {
                // The style bits alone prove nothing, since another window class may use the same
                // low bits for something else. The dialog code confirms that the control is a
                // radio button.
                if (type_of(o) == BS_AUTORADIOBUTTON && SendMessage(o, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                    SendMessage(o, BM_SETCHECK, 0, 0);
            }
        }
        SendMessage(h, BM_SETCHECK, 1, 0);
    }
    notify_parent(h, BN_CLICKED);
}

// The coordinates are read as signed because, with the mouse captured, they can be negative to the
// left of or above the button.
bool inside(HWND h, LPARAM lp) {
    RECT rc;
    GetClientRect(h, &rc);
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    return PtInRect(&rc, p) != 0;
}

}  // namespace

// Window procedure of the class. Messages that common_control_message() answers end there. For the
// rest, a click is built from a press and a release: mouse or space sets a flag and the pushed
// look, and the release calls click() only if that flag is still set.
LRESULT button_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT common = 0;
    if (common_control_message(h, msg, wParam, lParam, &common)) return common;
    switch (msg) {
        case WM_NCCREATE:
            // Handle values can be used again, so the entry is overwritten with a fresh state.
            buttons()[tkf_handle_value(h)] = ButtonState{};
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_NCDESTROY:
            buttons().erase(tkf_handle_value(h));
            set_control_font(h, nullptr);
            return DefWindowProc(h, msg, wParam, lParam);
        // The dialog code tells push buttons that may become the default from the current default
        // one. The radio code is also what click() looks for when it clears a group.
        case WM_GETDLGCODE:
            switch (type_of(h)) {
                case BS_PUSHBUTTON:
                case BS_USERBUTTON:
                    return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
                case BS_DEFPUSHBUTTON:
                    return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    return DLGC_BUTTON | DLGC_RADIOBUTTON;
                case BS_GROUPBOX:
                    return DLGC_STATIC;
                default:
                    return DLGC_BUTTON;
            }
        case WM_NCHITTEST:
            // A group box lets clicks through to the controls it frames.
            if (type_of(h) == BS_GROUPBOX) return HTTRANSPARENT;
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_ERASEBKGND:
            // Claims the background is done, because paint_button() fills the full client area
            // itself for the kinds it draws; erasing first would only add flicker.
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            paint_button(h, dc, ODA_DRAWENTIRE);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            // The new text has to be stored before the repaint is requested.
            LRESULT r = DefWindowProc(h, msg, wParam, lParam);
            InvalidateRect(h, nullptr, TRUE);
            return r;
        }
        case WM_SETFOCUS:
            bs(h).focus = true;
            redraw(h, ODA_FOCUS);
            return 0;
        // Losing the focus abandons a press without a click. With both the space and tracking
        // flags cleared, the key or mouse release that follows finds nothing to finish.
        case WM_KILLFOCUS: {
            ButtonState& s = bs(h);
            s.focus = false;
            s.space = false;
            if (s.tracking) {
                s.tracking = false;
                if (GetCapture() == h) ReleaseCapture();
            }
            if (s.pushed) {
                s.pushed = false;
                redraw(h, ODA_SELECT);
            }
            redraw(h, ODA_FOCUS);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            UINT t = type_of(h);
            // Only these kinds report a double click. For the others the second press counts as an
            // ordinary one, so two quick clicks on a check box toggle it twice.
            if (t == BS_USERBUTTON || t == BS_RADIOBUTTON || t == BS_OWNERDRAW) {
                notify_parent(h, BN_DOUBLECLICKED);
                return 0;
            }
            [[fallthrough]];
        }
        case WM_LBUTTONDOWN: {
            if (type_of(h) == BS_GROUPBOX) return 0;
            ButtonState& s = bs(h);
            s.tracking = true;
            // With the capture, moves and the release arrive here even when the mouse has left the
            // button.
            SetCapture(h);
            if (GetFocus() != h) SetFocus(h);
            // Changing the focus runs other handlers, which may destroy this window. Going on
            // would make bs() create an entry for a dead handle.
            if (!IsWindow(h)) return 0;
            set_pushed(h, true);
            return 0;
        }
        case WM_MOUSEMOVE: {
            ButtonState& s = bs(h);
            if (s.tracking) set_pushed(h, inside(h, lParam));
            return 0;
        }
        case WM_LBUTTONUP: {
            ButtonState& s = bs(h);
            if (!s.tracking) return 0;
            s.tracking = false;
            // Saved first, because set_pushed() below clears it.
            bool was = s.pushed;
            if (GetCapture() == h) ReleaseCapture();
            // The button is drawn released before click() runs, so it does not look stuck while
            // the parent handles the notification.
            set_pushed(h, false);
            if (was && inside(h, lParam) && IsWindow(h)) click(h);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && type_of(h) != BS_GROUPBOX) {
                ButtonState& s = bs(h);
                // Holding the key down repeats WM_KEYDOWN, and the flag lets only the first one
                // through. A press already under way with the mouse is left alone.
                if (!s.space && !s.tracking) {
                    s.space = true;
                    set_pushed(h, true);
                }
                return 0;
            }
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_KEYUP:
            if (wParam == VK_SPACE) {
                ButtonState& s = bs(h);
                // A space released here but pressed while another control had the focus does not
                // click.
                if (s.space) {
                    s.space = false;
                    set_pushed(h, false);
                    if (IsWindow(h)) click(h);
                }
                return 0;
            }
            return DefWindowProc(h, msg, wParam, lParam);
        case BM_GETCHECK:
            return bs(h).check;
        case BM_SETCHECK: {
            if (!is_check_type(type_of(h))) return 0;
            ButtonState& s = bs(h);
            // Values above 2 become 1, and 2 is kept only for three-state buttons: sending 2 to a
            // plain check box stores 1.
            UINT v = (UINT)wParam > 2 ? 1 : (UINT)wParam;
            if (v == 2 && type_of(h) != BS_3STATE && type_of(h) != BS_AUTO3STATE) v = 1;
            if (s.check != v) {
                s.check = v;
                redraw(h, ODA_DRAWENTIRE);
            }
            // A checked radio button takes the tab stop of its group.
            if (type_of(h) == BS_RADIOBUTTON || type_of(h) == BS_AUTORADIOBUTTON) {
                DWORD st = (DWORD)GetWindowLong(h, GWL_STYLE);
                if (v) SetWindowLong(h, GWL_STYLE, (LONG)(st | WS_TABSTOP));
            }
            return 0;
        }
        case BM_GETSTATE: {
            ButtonState& s = bs(h);
            // Packs the check value into the low two bits and adds the flags above it: checked and
            // focused gives 1 + 8 = 9.
            return (LRESULT)(s.check & 3) | (s.pushed ? BST_PUSHED : 0) | (s.focus ? BST_FOCUS : 0);
        }
        case BM_SETSTATE:
            // Changes the look only; no click follows and the parent is not told.
            set_pushed(h, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            DWORD st = (DWORD)GetWindowLong(h, GWL_STYLE);
            // Replaces the whole low byte, so flags there such as BS_LEFTTEXT must be passed again
            // to be kept. The window style bits above it survive: 0x50010000 with wParam 1 becomes
            // 0x50010001.
            st = (st & ~(DWORD)0xFF) | ((DWORD)wParam & 0xFF);
            SetWindowLong(h, GWL_STYLE, (LONG)st);
            if (lParam) InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        default:
            return DefWindowProc(h, msg, wParam, lParam);
    }
}

}  // namespace tkf::dialog

// What the dialog manager offers the other areas of the platform (the class
// library, the window manager's start-up) and the platform's own tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialog/template.h"
#include "win16/controls.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace tkf::dialog {

// Registers the standard control classes (BUTTON, EDIT, STATIC, SCROLLBAR)
// and the dialog class "#32770" as platform classes. Safe to call often;
// every entry point of this area calls it.
void register_system_classes();

// ---- templates -------------------------------------------------------------------
// (Template, TemplateItem and parse_template live in dialog/template.h.)

// ---- creating and running dialogs -------------------------------------------------------
// Colours a dialog's owner asks for (the class library's SetDialogBkColor);
// brush null: the standard colours.
struct DialogColors {
    HBRUSH brush = nullptr;
    COLORREF text = 0;
    COLORREF bk = 0;
};

struct CreateRequest {
    HINSTANCE instance = nullptr;
    const Template* tmpl = nullptr;
    std::string id_text;  // template number or name, for the trace
    HWND parent = nullptr;
    DLGPROC proc = nullptr;
    LPARAM param = 0;
    // Window class of the dialog window instead of the template's (the class
    // library's dialog class, whose procedure hands on to DefDlgProc).
    LPCSTR class_override = nullptr;
    bool modal = false;
    // No dialog.show / dialog.end trace lines (message boxes trace their own).
    bool quiet = false;
};
// Creates the dialog and its controls, sends WM_INITDIALOG and shows it when
// the template asks (always, for modal dialogs). NULL on failure.
HWND create_dialog(const CreateRequest& req);

// Called for every message the modal loop takes, before the dialog
// manager's keyboard interface; TRUE when it handled the message.
using PreTranslate = std::function<bool(MSG&)>;
// Runs the modal loop of a dialog made by create_dialog with modal=true:
// disables the owner, shows the dialog, dispatches until EndDialog, then
// enables the owner, destroys the dialog and answers the result.
int run_modal(HWND dialog, HWND owner, const PreTranslate& pre);

// Template lookup in a module: the bytes, nullopt when missing.
std::optional<Template> load_template(HINSTANCE instance, LPCSTR name);
std::string template_id_text(LPCSTR name);

// The class library's dialogs: the dialog class whose window procedure is
// `proc` (registered once) and whose default handling is DefDlgProc.
LPCSTR afx_dialog_class(WNDPROC proc);

// Whether EndDialog was called for a dialog (modal or not).
bool dialog_ended(HWND dialog);

// ---- message boxes ------------------------------------------------------------------------
int message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type, const DialogColors* colors);

// ---- helpers shared by the controls ---------------------------------------------------------
// The font a control draws with: WM_SETFONT's, else the system font.
HFONT control_font(HWND hwnd);
void set_control_font(HWND hwnd, HFONT font);
// The messages every standard control answers alike: WM_SETFONT, WM_GETFONT
// and WM_ENABLE (a repaint). TRUE when `msg` was one of them, with its
// result in `result`.
bool common_control_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Asks the parent for the background brush (WM_CTLCOLOR) and sets the DC's
// colours; falls back to the standard colours.
HBRUSH ctl_color(HWND control, HDC dc, int type);
// Sends WM_COMMAND(id, MAKELPARAM(control, code)) to the control's parent.
void notify_parent(HWND control, UINT code);
// Mnemonic character of a control text ('&' followed by it), 0 when none.
char mnemonic_of(const char* text);
// Draws text with '&' prefixes (underlining the mnemonic), like DrawText.
int draw_prefixed_text(HDC dc, const char* text, RECT* rc, UINT format);
// A solid brush of a COLORREF, cached (never delete it).
HBRUSH solid_brush(COLORREF c);
// The per-window data of the scroll bars that WS_HSCROLL/WS_VSCROLL give.
void forget_window_scrollbars(HWND hwnd);

}  // namespace tkf::dialog

// Shared between the files of the class library only.
#pragma once

#include <string>

#include "classlib.h"

namespace tkf::afx {

// The module that defined the object's class (the module holding its
// vtable); the program when the class is one of the platform's.
HINSTANCE module_of_object(const void* object);
// The program's instance.
HINSTANCE program();

// The window being created by CWnd::CreateEx or CDialog (it attaches itself
// at its first message).
extern CWnd* g_pWndInit;

// Deletes the temporary objects of every handle map.
void delete_temp_maps();
// Makes sure the temporary objects still alive when the process ends are
// deleted then (a program that never reaches an idle moment keeps them).
// Called whenever a temporary object is made.
void note_temp_object();

// The permanent map of windows (used by AfxWndProc).
void map_window(HWND h, CWnd* w);
void unmap_window(HWND h, CWnd* w);

// Colours of a module's dialogs (SetDialogBkColor).
struct DlgColors {
    HBRUSH brush = nullptr;
    COLORREF text = 0;
    COLORREF bk = 0;
};
bool module_dialog_colors(HINSTANCE module, DlgColors& out);

// The default window classes of frames and views, and of plain windows.
LPCSTR frame_class(HINSTANCE module);
LPCSTR plain_class(HINSTANCE module);

}  // namespace tkf::afx

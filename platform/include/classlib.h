// The class library: application, windows, dialogs, documents and views,
// device contexts and GDI objects, strings, files and run-time classes, on
// top of the classic windowing API of win16.h. One include for modules.
#pragma once

#include "win16.h"
#include "classlib/afx.h"
#include "classlib/afxwin.h"

// The test program's application object (one per module).
#include "classlib.h"

CWinApp theApp("Class Test");

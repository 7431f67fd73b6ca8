// Shared between the files of the dialog area only.
#pragma once

#include "win16/types.h"

namespace tkf::dialog {

// A message box whose loop has nothing to do answers itself with its default
// button when the run is headless and the script has no more input; TRUE
// when it did (the box has ended).
bool msgbox_should_autoanswer(HWND dialog);

}  // namespace tkf::dialog

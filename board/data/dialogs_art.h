// The art and sounds of the board's dialogs (shops, pawn shop, notebook,
// backpack, notices), written beside the land's.
#pragma once

#include "dg.h"

#include <string>

namespace boarddlg {
void write(dg::Tree& t);
// Whether write() lays this sound (a file name of SOUND\, upper case): the
// shops' calls and the notebook's voices, which the narration table names
// too.
bool writes_sound(const std::string& name);
}

// The art and sounds of the board's dialogs (shops, pawn shop, notebook,
// backpack, notices), written beside the land's.
#pragma once

#include "dg.h"

namespace boarddlg {
void write(dg::Tree& t);
}

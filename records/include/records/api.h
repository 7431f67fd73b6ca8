// Visibility of the records library's interface.
//
// The records library is one shared object that the program and the board
// game both link. Modules are compiled with hidden visibility, so every class,
// function and table that crosses that boundary is marked here; otherwise a
// module would expect a private copy of the symbol and fail to link (or,
// worse, carry its own vtable that vanishes when the module is unloaded).
#pragma once

#define TKF_RECORDS_API __attribute__((visibility("default")))

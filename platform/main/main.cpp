// Program start-up: the platform comes up (back end, clock, trace, script),
// then the program's WinMain runs with the command line; its result is the
// exit status.
#include <string>

#include "core/core.h"
#include "kernel/internal.h"
#include "user/internal.h"
#include "win16.h"

// Defined by the program (or its class library).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

int main(int argc, char** argv) {
    tkf::user::init();
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    int status = WinMain(tkf::kernel::program_instance(), nullptr, line.data(), SW_SHOWNORMAL);
    tkf::user::exit_process(status);
}

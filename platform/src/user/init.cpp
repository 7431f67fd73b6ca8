// Start-up and shutdown of the window manager, and wsprintf.
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/core.h"
#include "dialog/internal.h"
#include "user/state.h"

namespace tkf::user {

void register_queue_unload_listener();
// Must match the definition in cursor.cpp: another parameter type would declare a different
// overload and fail only at link time.
void forget_module_cursors(HINSTANCE module);

namespace {
// A local static is built on first use, so the slot does not depend on the order of static
// initialisation. It is empty until init fills it.
std::unique_ptr<Backend>& backend_slot() {
    static std::unique_ptr<Backend> b;
    return b;
}
bool g_init_done = false;
}  // namespace

Backend& backend() {
    if (!backend_slot()) init();
    return *backend_slot();
}

void init() {
    if (g_init_done) return;
    // Set before the work below, so a step that calls back into init returns at once.
    g_init_done = true;
    paint_bridge_init();
    if (core::backend() == core::Backend::Sdl) {
        backend_slot() = make_sdl_backend();
        if (!backend_slot()) core::trace("trace.note text=%s", core::quoted("SDL could not start; running headless").c_str());
    }
    // Reached both when SDL was not chosen and when it failed to start, so the steps below have a
    // backend either way.
    if (!backend_slot()) backend_slot() = make_headless_backend();
    register_queue_unload_listener();
    // Drops a module's cursors when it unloads, so a later module with the same instance value
    // does not get the old ones by name.
    core::add_unload_listener(forget_module_cursors);
    script_init();
    // The standard controls exist from the start, so CreateWindow("BUTTON")
    // works before any dialog has run.
    tkf::dialog::register_system_classes();
}

void exit_process(int status, const char* reason) {
    if (reason) core::trace("exit status=%d reason=%s", status, core::quoted(reason).c_str());
    else core::trace("exit status=%d", status);
    // The hooks run first, while the backend and the trace still exist; the trace closes after the
    // backend so that its teardown can still write there.
    core::run_shutdown_hooks();
    backend_slot().reset();
    core::trace_close();
    // _exit skips atexit handlers and static destructors and flushes no stdio buffers, so this has
    // to happen by hand.
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace tkf::user

// ---- wsprintf ----------------------------------------------------------------------------
// The classic subset: %[-][0][width][.precision][l]{d,i,u,x,X,c,s,%}. "l"
// marks a 32-bit argument; every integer is read as 32 bits, so an int32_t
// passed for "%ld" is right.
int wvsprintf(LPSTR out, LPCSTR fmt, va_list ap) {
    if (!out || !fmt) return 0;
    // The text is built in full and copied at the end, so out is not touched while the arguments
    // are read.
    std::string s;
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') {
            s += *p;
            continue;
        }
        ++p;
        if (*p == '%') {
            s += '%';
            continue;
        }
        bool left = false, zero = false;
        while (*p == '-' || *p == '0') {
            if (*p == '-') left = true;
            else zero = true;
            ++p;
        }
        // -1 means no precision. A bare "." or ".0" is a real 0, which cuts a %s to nothing.
        int width = 0, prec = -1;
        while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        if (*p == '.') {
            ++p;
            prec = 0;
            while (*p >= '0' && *p <= '9') prec = prec * 10 + (*p++ - '0');
        }
        if (*p == 'l' || *p == 'h') ++p;
        std::string field;
        char c = *p;
        // The format ended inside a specification, as in "50%". Leaving the loop here keeps ++p
        // from stepping past the terminator.
        if (c == '\0') break;
        char buf[32];
        switch (c) {
            case 'd': case 'i': std::snprintf(buf, sizeof buf, "%d", (int)va_arg(ap, int)); field = buf; break;
            case 'u': std::snprintf(buf, sizeof buf, "%u", (unsigned)va_arg(ap, int)); field = buf; break;
            case 'x': std::snprintf(buf, sizeof buf, "%x", (unsigned)va_arg(ap, int)); field = buf; break;
            case 'X': std::snprintf(buf, sizeof buf, "%X", (unsigned)va_arg(ap, int)); field = buf; break;
            case 'c': field = std::string(1, (char)va_arg(ap, int)); break;
            case 's': {
                const char* str = va_arg(ap, const char*);
                field = str ? str : "(null)";
                // The cut comes after the whole string was read, so the argument needs its
                // terminator even with a precision.
                if (prec >= 0 && (int)field.size() > prec) field.resize(prec);
                break;
            }
            // An unknown letter prints itself and takes no argument.
            default: field = std::string(1, c); break;
        }
        // Precision counts digits without the sign: "%.3d" with -5 gives "-005".
        if ((c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X') && prec > (int)field.size()) {
            bool neg = !field.empty() && field[0] == '-';
            std::string digits = neg ? field.substr(1) : field;
            while ((int)digits.size() < prec) digits = "0" + digits;
            field = neg ? "-" + digits : digits;
        }
        if ((int)field.size() < width) {
            size_t pad = width - field.size();
            if (left) field.append(pad, ' ');
            else if (zero && c != 's' && c != 'c') {
                // Zeros go after the sign: "%05d" with -42 gives "-0042".
                size_t at = (!field.empty() && field[0] == '-') ? 1 : 0;
                field.insert(at, pad, '0');
            } else field.insert(0, pad, ' ');
        }
        s += field;
    }
    // The classic buffer limit is 1024 bytes.
    if (s.size() > 1023) s.resize(1023);
    // memcpy, because a %c argument of 0 puts a NUL inside the text and the bytes after it must
    // still be copied. With the terminator this writes up to 1024 bytes to out.
    std::memcpy(out, s.c_str(), s.size() + 1);
    return (int)s.size();
}

int wsprintf(LPSTR out, LPCSTR fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = wvsprintf(out, fmt, ap);
    va_end(ap);
    return n;
}

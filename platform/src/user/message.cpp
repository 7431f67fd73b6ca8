// The message queue: posted messages, input, WM_PAINT and WM_TIMER made when
// nothing else waits, keyboard hooks, the waits of the loop, dispatching and
// the default window procedure.
#include <algorithm>
#include <cstring>

#include "core/core.h"
#include "kernel/internal.h"
#include "user/state.h"

namespace tkf::user {

HWND hit_test(POINT pt, int* hit, bool ask = true);
uint16_t capture_window();
uint16_t focus_window();
uint16_t active_window();
void purge_module_classes(HINSTANCE module);
void key_state_seen(const MSG& m);
bool key_message(UINT m);

namespace {

// hwnd 0 marks a timer without a window, whose id comes from next_timer_id. `due` is a 32-bit
// millisecond time that may wrap, so it is compared through timer_due. `module` is the one `proc`
// lies in (null without a procedure), and on_unload drops the timer with it.
struct Timer {
    uint16_t hwnd;
    UINT id;
    UINT elapse;
    TIMERPROC proc;
    uint32_t due;
    HINSTANCE module;
};

// `instance` is what the caller named, `proc_module` is where the procedure's address really lies.
// Both are kept because the hook must go when either of them is unloaded.
struct Hook {
    uintptr_t handle;
    int type;
    HOOKPROC proc;
    HINSTANCE instance;
    HINSTANCE proc_module;
};

// Keys and mouse messages, each with its own number so that it can be found
// again after a hook ran (a hook may change the queue).
struct InputMsg {
    MSG msg;
    uint64_t seq;
    bool hooked;  // the keyboard hooks have seen it
};

struct Queue {
    std::deque<MSG> posted;
    std::deque<InputMsg> input;
    uint64_t next_seq = 1;
    // WM_QUIT is a flag and not a queued message, so it can wait behind everything posted.
    bool quit = false;
    int quit_code = 0;
    std::vector<Timer> timers;
    UINT next_timer_id = 1;
    std::vector<Hook> hooks;  // newest first
    uintptr_t next_hook = 1;
    // The message handed out last, also by a peek that left it in place; GetMessageTime and
    // GetMessagePos answer from it.
    MSG last{};
    int in_dispatch = 0;
};

// Made on first use and never destroyed, so code that still runs during exit can reach it.
Queue& Q() {
    static Queue* q = new Queue;
    return *q;
}

// Both ends are inclusive. 0,0 means no filter, so WM_NULL cannot be asked for alone.
bool in_range(UINT m, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return m >= first && m <= last;
}

// The filter matches one exact window; messages of its children do not pass.
bool for_window(HWND msg_hwnd, uint16_t filter) { return filter == 0 || hval(msg_hwnd) == filter; }

// Runs only the first hook of this type at or after `start`. Older hooks get their turn only when
// that one calls CallNextHookEx, which comes back here with the next index. The result is 0 when
// no hook is left, which next_message reads as "not swallowed".
LRESULT call_hooks(int type, int code, WPARAM wParam, LPARAM lParam, size_t start) {
    auto& hooks = Q().hooks;
    for (size_t i = start; i < hooks.size(); ++i) {
        if (hooks[i].type != type) continue;
        // Copied, because the procedure may add or remove hooks and so move or free the vector's
        // elements.
        Hook h = hooks[i];
        tkf::kernel::ModuleCall g1(h.instance);
        tkf::kernel::ModuleCall g2(h.proc_module);
        return h.proc(code, wParam, lParam);
    }
    return 0;
}

// The signed difference keeps the order right when the clock wraps: with due 0xFFFFFFF0 and now
// 0x10 it is 32, so the timer is due. This holds while the two times are less than 2^31 ms apart.
bool timer_due(const Timer& t, uint32_t now) { return (int32_t)(now - t.due) >= 0; }

void check_safety_stop() {
    uint32_t at = safety_stop_at();
    if (at != UINT32_MAX && core::peek_ms() >= at) {
        exit_process(3, "the program did not end within the safety time after the script");
    }
}

// Looks at the whole queue, whatever filter the current caller uses. Script input is held back
// until this is true, so a line plays only after the program has dealt with the effects of the
// earlier ones.
bool queue_idle(uint32_t now) {
    Queue& q = Q();
    if (!q.posted.empty() || !q.input.empty() || q.quit) return false;
    for (auto& t : q.timers)
        if (timer_due(t, now)) return false;
    return find_paint_window(0) == 0;
}

void on_unload(HINSTANCE module) {
    // The class purge comes first, so the checks below judge the windows as it leaves them.
    purge_module_classes(module);
    Queue& q = Q();
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(),
                                  [&](const Timer& t) {
                                      // A timer goes when its procedure lies in the module, when
                                      // its window belongs to the module, or when its window no
                                      // longer exists. One without a window is judged by its
                                      // procedure alone.
                                      Window* w = win(t.hwnd);
                                      return t.module == module || (w && w->instance == module) ||
                                             (t.hwnd && !w);
                                  }),
                   q.timers.end());
    q.hooks.erase(std::remove_if(q.hooks.begin(), q.hooks.end(),
                                 [&](const Hook& h) { return h.instance == module || h.proc_module == module; }),
                  q.hooks.end());
    // Messages without a window belong to the task and stay.
    auto dead = [](const MSG& m) { return m.hwnd != nullptr && !win(m.hwnd); };
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), dead), q.posted.end());
    q.input.erase(std::remove_if(q.input.begin(), q.input.end(), [&](const InputMsg& i) { return dead(i.msg); }),
                  q.input.end());
}

// The heart of GetMessage, PeekMessage and WaitMessage.
bool next_message(MSG* out, HWND hwnd, UINT first, UINT last, UINT flags, bool wait) {
    // Each round looks for posted messages, WM_QUIT, input, WM_PAINT and WM_TIMER in that order
    // and returns the first that passes the filter. When there is none it plays a due script line,
    // gives up (a peek) or sleeps until something can be due, and then starts over.
    init();
    Queue& q = Q();
    bool remove = (flags & PM_REMOVE) != 0;
    uint16_t filter = hval(hwnd);
    bool unfiltered = filter == 0 && first == 0 && last == 0;
    for (;;) {
        // Checked in every round, so a program that only polls with PeekMessage is stopped too.
        check_safety_stop();
        backend().poll();
        // Read once per round, so that the timers, the script and the wait below are all judged
        // against the same moment.
        uint32_t now = core::peek_ms();
        uint32_t source_due = core::pump_time_sources(now);
        // Posted messages first.
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (!in_range(it->message, first, last) || !for_window(it->hwnd, filter)) continue;
            *out = *it;
            // Without PM_REMOVE the message keeps its place, and the next call with the same
            // filter finds it again.
            if (remove) {
                if (it == q.posted.begin()) q.posted.pop_front();
                else q.posted.erase(it);
            }
            q.last = *out;
            return true;
        }
        // A window filter does not hold WM_QUIT back, only a message range that leaves it out
        // does.
        if (q.quit && in_range(WM_QUIT, first, last)) {
            *out = MSG{nullptr, WM_QUIT, (WPARAM)q.quit_code, 0, now, cursor_pos()};
            // Cleared on delivery, so a loop started afterwards does not end at once. A peek
            // without PM_REMOVE leaves it set.
            if (remove) q.quit = false;
            q.last = *out;
            return true;
        }
        // Input, through the keyboard hooks.
        bool swallowed = false;
        for (auto it = q.input.begin(); it != q.input.end(); ++it) {
            if (!in_range(it->msg.message, first, last) || !for_window(it->msg.hwnd, filter)) continue;
            // Copied before the hooks run, since a hook that changes the deque can make `it`
            // invalid.
            MSG m = it->msg;
            uint64_t seq = it->seq;
            if (key_message(m.message) && !it->hooked) {
                // The hooks see each key once.
                it->hooked = true;
                // A nonzero result swallows the key. A key first met by a peek without PM_REMOVE
                // goes to the hooks as HC_NOREMOVE; being marked, it is not shown to them again
                // when it is removed.
                bool eat = call_hooks(WH_KEYBOARD, remove ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam, 0) != 0;
                // The hook may have changed the queue; find the message again.
                auto again = std::find_if(q.input.begin(), q.input.end(),
                                          [seq](const InputMsg& i) { return i.seq == seq; });
                if (eat) {
                    key_state_seen(m);  // a swallowed key still changes the key state
                    if (again != q.input.end()) q.input.erase(again);
                    // The round starts again from the top instead of going on to the next input,
                    // because the hook may have posted messages and those come before input.
                    swallowed = true;
                    break;
                }
                if (again == q.input.end()) {
                    swallowed = true;  // taken meanwhile: look again
                    break;
                }
                // From here on only the iterator found again is valid.
                it = again;
            }
            *out = m;
            if (remove) {
                q.input.erase(it);
                // The key state follows the messages as the program takes them, not as they
                // arrive, so it fits the message being handled. A peek that leaves the message
                // does not touch it.
                key_state_seen(m);
            }
            q.last = *out;
            return true;
        }
        if (swallowed) continue;
        if (in_range(WM_PAINT, first, last)) {
            // WM_PAINT is made up anew for as long as a window needs painting. Nothing here
            // empties the update region; that takes BeginPaint or a validation, and a handler that
            // does neither is sent the message again.
            if (uint16_t h = find_paint_window(filter)) {
                // A paint asked for with RDW_INTERNALPAINT may have no update region to validate,
                // so the request ends with its delivery, even if the handler never calls
                // BeginPaint.
                if (remove)
                    if (Window* w = win(h)) w->internal_paint = false;
                *out = MSG{hwnd_of(h), WM_PAINT, 0, 0, core::now_ms(), cursor_pos()};
                q.last = *out;
                return true;
            }
        }
        if (in_range(WM_TIMER, first, last)) {
            // The first due timer in list order wins.
            for (auto& t : q.timers) {
                if (!timer_due(t, now) || !for_window(hwnd_of(t.hwnd), filter)) continue;
                *out = MSG{hwnd_of(t.hwnd), WM_TIMER, t.id, (LPARAM)t.proc, now, cursor_pos()};
                // Counted from now and not from the old due time, so missed periods are not made
                // up: a 100 ms timer due at 100 but first seen at 450 fires once and is next due
                // at 550.
                if (remove) t.due = now + t.elapse;
                q.last = *out;
                // A timer that keeps firing must still let time pass.
                core::now_ms();
                return true;
            }
        }
        // Nothing for this caller. Idle: the script may hand over input.
        if ((unfiltered || wait) && queue_idle(now) && script_play_due(now)) continue;
        if (!wait) {
            core::now_ms();  // a busy loop of peeks lets time pass
            return false;
        }
        // The sleep ends at the earliest of the time sources, the timers, the script and the
        // safety stop; UINT32_MAX stands for "never". With a timer due at 1055 and a script line
        // at 1200, it lasts until 1055.
        uint32_t due = source_due;
        // Timers of windows outside the filter could not be delivered to this caller, so they do
        // not end its sleep.
        for (auto& t : q.timers)
            if (for_window(hwnd_of(t.hwnd), filter)) due = std::min(due, t.due);
        uint32_t sd = script_next_due();
        // A line still to come limits the sleep. One already due counts only when the queue is
        // idle, since it cannot play before that, and waking for it would make the loop spin.
        if (sd != UINT32_MAX && sd > now) due = std::min(due, sd);
        else if (sd != UINT32_MAX && queue_idle(now)) due = std::min(due, now);
        due = std::min(due, safety_stop_at());
        // On the virtual clock with nothing due, the loop would wait for ever, so the program
        // ends. On a real clock the back end may still bring input, and the wait goes ahead.
        if (due == UINT32_MAX && core::virtual_clock()) {
            exit_process(3, "the program waits for nothing that can happen");
        }
        backend().wait_until(due);
    }
}

}  // namespace

// Calls the procedure directly, past the queue, and returns its result, or 0 for an invalid
// window. The procedure may destroy the window, so nothing is read from `w` after the call, and
// callers must look their window up again before using it.
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = win(hwnd);
    if (!w || !w->proc) return 0;
    WNDPROC proc = w->proc;
    tkf::kernel::ModuleCall guard(w->instance);
    return proc(hwnd, msg, wParam, lParam);
}

// Goes through CallWindowProc, so a null procedure gives 0 and the window's own module is guarded.
LRESULT call_window_proc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(proc, hwnd, msg, wParam, lParam);
}

// h must be a real window: 0 would match the messages posted to the task.
void drop_messages_for(uint16_t h) {
    Queue& q = Q();
    auto is = [h](const MSG& m) { return hval(m.hwnd) == h; };
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), is), q.posted.end());
    // Dropped keys and buttons still change the key state, so no key stays
    // down for ever when its release went with a destroyed window.
    for (const InputMsg& i : q.input)
        if (is(i.msg)) key_state_seen(i.msg);
    // Erased only after the loop above has read the key changes out of these entries.
    q.input.erase(std::remove_if(q.input.begin(), q.input.end(), [&](const InputMsg& i) { return is(i.msg); }),
                  q.input.end());
}

// h must not be 0, which would end all timers that have no window.
void kill_timers_for(uint16_t h) {
    Queue& q = Q();
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [h](const Timer& t) { return t.hwnd == h; }),
                   q.timers.end());
}

void post_input(const MSG& m) {
    Queue& q = Q();
    // Moves that follow each other for the same window with the same wParam shrink to the newest:
    // (10,10), (12,11) and (20,15) with no read in between leave one message at (20,15). Anything
    // else queued between two moves keeps them apart, so a click stays in order with the moves
    // around it.
    if (m.message == WM_MOUSEMOVE && !q.input.empty()) {
        MSG& b = q.input.back().msg;
        if (b.message == WM_MOUSEMOVE && b.hwnd == m.hwnd && b.wParam == m.wParam) {
            b = m;
            return;
        }
    }
    q.input.push_back(InputMsg{m, q.next_seq++, false});
    wake();
}

// For input that must come out before all other input. It too gets a fresh seq, so the numbers
// only tell entries apart and say nothing about their order.
void push_input_front(const MSG& m) {
    Queue& q = Q();
    q.input.push_front(InputMsg{m, q.next_seq++, false});
}

void wake() {}

// Counts waiting input as well as posted messages, but not a pending quit, timers or paints.
size_t queued_count() { return Q().posted.size() + Q().input.size(); }

void reset_queue_for_tests() {
    Queue& q = Q();
    q.posted.clear();
    // Dropped keys are still applied to the key state, as in drop_messages_for, so no key stays
    // down into the next test.
    for (const InputMsg& i : q.input) key_state_seen(i.msg);
    q.input.clear();
    q.quit = false;
    q.timers.clear();
    q.hooks.clear();
    for (uint16_t h : all_windows())
        if (Window* w = win(h)) {
            // WM_PAINT comes from these three fields and not from the queue, so clearing the queue
            // alone would still leave paints to be delivered.
            w->update.clear();
            w->erase = false;
            w->internal_paint = false;
        }
}

void register_queue_unload_listener() { core::add_unload_listener(on_unload); }

}  // namespace tkf::user

using namespace tkf::user;
namespace core = tkf::core;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    init();
    if (msg == WM_PARENTNOTIFY && LOWORD(wParam) == WM_DESTROY)
        core::trace("parentnotify hwnd=%u result=%d", (unsigned)hval(hwnd), (int)(int32_t)lParam);
    // The broadcast handle: every top-level window gets a message of its own, and the answer is
    // TRUE even if there is none.
    if (tkf_handle_value(hwnd) == 0xFFFF) {
        for (uint16_t h : all_windows())
            if (Window* w = win(h); w && w->parent == kDesktop) PostMessage(hwnd_of(h), msg, wParam, lParam);
        return TRUE;
    }
    // A null hwnd is allowed and posts to the task. Such a message comes out only when no window
    // filter is set, and DispatchMessage ignores it.
    if (hwnd && !win(hwnd)) return FALSE;
    // Time and cursor position are those of the posting, not of the later reading.
    Q().posted.push_back(MSG{hwnd, msg, wParam, lParam, core::peek_ms(), cursor_pos()});
    wake();
    return TRUE;
}

// There is one task, so its handle is ignored and the message goes out without a window.
BOOL PostAppMessage(HTASK, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessage(nullptr, msg, wParam, lParam); }

// Only raises the flag: posted messages that pass the reader's filter still come out first, even
// those posted after this call. A second call before the delivery replaces the code, and one
// WM_QUIT is delivered.
void PostQuitMessage(int code) {
    Q().quit = true;
    Q().quit_code = code;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    init();
    if (msg == WM_PARENTNOTIFY && LOWORD(wParam) == WM_DESTROY)
        core::trace("parentnotify hwnd=%u result=%d", (unsigned)hval(hwnd), (int)(int32_t)lParam);
    if (tkf_handle_value(hwnd) == 0xFFFF) {
        // Each window is looked up just before its turn, so one destroyed by an earlier receiver
        // is passed over. The results are dropped and a broadcast returns 0.
        for (uint16_t h : all_windows())
            if (Window* w = win(h); w && w->parent == kDesktop) send(hwnd_of(h), msg, wParam, lParam);
        return 0;
    }
    return send(hwnd, msg, wParam, lParam);
}

// Blocks until a message passes the filter. FALSE depends on the message number alone, so a
// WM_QUIT sent through PostMessage ends the loop as well.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    MSG m{};
    next_message(&m, hwnd, first, last, PM_REMOVE, true);
    if (msg) *msg = m;
    return m.message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    MSG m{};
    // When nothing is found, the caller's structure is left as it was. WM_QUIT counts as a message
    // here and gives TRUE.
    if (!next_message(&m, hwnd, first, last, flags, false)) return FALSE;
    if (msg) *msg = m;
    return TRUE;
}

void WaitMessage() {
    MSG m;
    // The message stays queued for the GetMessage or PeekMessage that follows; if one is already
    // waiting, this returns at once.
    next_message(&m, nullptr, 0, 0, PM_NOREMOVE, true);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    Queue& q = Q();
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a procedure that a live timer carries is called.
        for (auto& t : q.timers) {
            // Window, id and procedure must all match. If the timer was killed or given another
            // procedure after the message was taken, the message is dropped.
            if (t.hwnd == hval(msg->hwnd) && t.id == (UINT)msg->wParam && (LPARAM)t.proc == msg->lParam) {
                // Copied, as the callback may kill this timer or set others and so move the
                // vector's elements; `t` is not used after the call.
                TIMERPROC proc = t.proc;
                tkf::kernel::ModuleCall guard(t.module);
                proc(msg->hwnd, WM_TIMER, t.id, msg->time);
                return 0;
            }
        }
        return 0;
    }
    if (!msg->hwnd) return 0;
    ++q.in_dispatch;
    LRESULT r = send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    --q.in_dispatch;
    return r;
}

// Calls the given procedure and not the window's current one, which is how a subclass reaches the
// procedure it replaced.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    Window* w = win(hwnd);
    tkf::kernel::ModuleCall guard(w ? w->instance : nullptr);
    return proc(hwnd, msg, wParam, lParam);
}

DWORD GetMessageTime() { return Q().last.time; }
// x goes in the low word and y in the high one: (100,50) gives 50 * 65536 + 100 = 3276900.
DWORD GetMessagePos() { return (DWORD)MAKELONG(Q().last.pt.x, Q().last.pt.y); }
LONG GetMessageExtraInfo() { return 0; }
// One task: no message ever comes from another task.
BOOL InSendMessage() { return FALSE; }

// The argument is ignored and only posted messages and input are reported. A waiting key and a
// waiting mouse move give 0x0001 | 0x0002 = 0x0003.
DWORD GetQueueStatus(UINT) {
    Queue& q = Q();
    DWORD s = 0;
    if (!q.posted.empty()) s |= 0x0008;
    for (auto& i : q.input)
        s |= (i.msg.message >= WM_MOUSEFIRST) ? ((i.msg.message == WM_MOUSEMOVE) ? 0x0002 : 0x0004) : 0x0001;
    return s;
}

// Keys and buttons count, mere mouse moves do not. It looks at what is already queued and does not
// poll the back end.
BOOL GetInputState() {
    for (auto& i : Q().input)
        if (key_message(i.msg.message) || (i.msg.message > WM_MOUSEMOVE && i.msg.message <= WM_MOUSELAST)) return TRUE;
    return FALSE;
}

// Gives the back end and the time sources a turn without taking a message.
BOOL Yield() {
    init();
    backend().poll();
    core::pump_time_sources(core::peek_ms());
    return TRUE;
}

// ---- timers --------------------------------------------------------------------------
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    init();
    if (hwnd && !win(hwnd)) return 0;
    // With neither a window nor a procedure, nobody could receive the timer.
    if (!hwnd && !proc) return 0;
    Queue& q = Q();
    uint32_t now = core::peek_ms();
    // An interval of 0 would leave the timer due again at the very moment it fired.
    elapse = std::max<UINT>(elapse, 1);
    HINSTANCE module = proc ? tkf::kernel::module_of_address((const void*)proc) : nullptr;
    if (hwnd) {
        // Window and id together name a timer, so setting the same pair again changes it and
        // restarts its period instead of adding a second one.
        for (auto& t : q.timers)
            if (t.hwnd == hval(hwnd) && t.id == id) {
                t.elapse = elapse;
                t.proc = proc;
                t.due = now + elapse;
                t.module = module;
                // 0 would mean failure, so id 0 reports 1. The timer is still stored under 0, and
                // KillTimer must be given 0.
                return id ? id : 1;
            }
        q.timers.push_back(Timer{hval(hwnd), id, elapse, proc, now + elapse, module});
        wake();
        return id ? id : 1;
    }
    UINT nid = q.next_timer_id++;
    // After a wrap the numbers go on at 1, since 0 is the failure value.
    if (q.next_timer_id == 0) q.next_timer_id = 1;
    q.timers.push_back(Timer{0, nid, elapse, proc, now + elapse, module});
    wake();
    return nid;
}

// WM_TIMER is never queued, so there is no leftover message to remove.
BOOL KillTimer(HWND hwnd, UINT id) {
    Queue& q = Q();
    for (auto it = q.timers.begin(); it != q.timers.end(); ++it)
        if (it->hwnd == hval(hwnd) && it->id == id) {
            q.timers.erase(it);
            return TRUE;
        }
    return FALSE;
}

// ---- hooks ------------------------------------------------------------------------------
HHOOK SetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE instance, HTASK) {
    init();
    if (!proc || id != WH_KEYBOARD) return nullptr;
    Queue& q = Q();
    uintptr_t h = q.next_hook++;
    // Put in front, so the newest hook runs first and the older ones follow through
    // CallNextHookEx.
    q.hooks.insert(q.hooks.begin(), Hook{h, id, proc, instance, tkf::kernel::module_of_address((const void*)proc)});
    return tkf_handle<HHOOK>(h);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = Q().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if (it->handle == tkf_handle_value(hook)) {
            hooks.erase(it);
            return TRUE;
        }
    return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = Q().hooks;
    // The handle is looked up each time because positions shift as hooks come and go. If the
    // calling hook has already removed itself, the result is 0 and no older hook runs.
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].handle == tkf_handle_value(hook)) return call_hooks(hooks[i].type, code, wParam, lParam, i + 1);
    return 0;
}

// ---- the default window procedure ----------------------------------------------------------
HCURSOR tkf_standard_cursor(int id);

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = (CREATESTRUCT*)lParam;
            // lpszName may be a resource number instead of a pointer, and that must not be read as
            // text.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->title = cs->lpszName;
            return TRUE;
        }
        case WM_NCHITTEST: {
            // Screen coordinates are signed 16-bit values: 0xFFF6 is -10, a point left of or above
            // the screen's origin.
            POINT pt{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)};
            RECT r = screen_rect(w);
            return PtInRect(&r, pt) ? HTCLIENT : HTNOWHERE;
        }
        case WM_NCACTIVATE:
        case WM_QUERYENDSESSION:
        case WM_QUERYOPEN: return TRUE;
        case WM_SETTEXT:
            w->title = lParam ? (const char*)lParam : "";
            return TRUE;
        case WM_GETTEXT: {
            char* buf = (char*)lParam;
            int size = (int)wParam;
            if (!buf || size <= 0) return 0;
            // `size` includes the terminator: a title of 10 characters with size 6 gives 5
            // characters, the zero and the result 5.
            int n = std::min<int>((int)w->title.size(), size - 1);
            std::memcpy(buf, w->title.data(), n);
            buf[n] = '\0';
            return n;
        }
        case WM_GETTEXTLENGTH: return (LRESULT)w->title.size();
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_ERASEBKGND: {
            // Without a class brush nothing is erased, and the 0 makes BeginPaint set fErase for
            // the program.
            if (!w->cls || !w->cls->brush) return 0;
            RECT rc;
            GetClientRect(hwnd, &rc);
            fill_background((HDC)wParam, w, rc);
            return 1;
        }
        case WM_PAINT: {
            // Nothing is drawn, but BeginPaint empties the update region, without which WM_PAINT
            // would come again and again.
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETCURSOR: {
            // The parent is asked first, and a nonzero answer from it settles the cursor.
            if ((w->style & WS_CHILD) && w->parent != kDesktop)
                if (send(hwnd_of(w->parent), WM_SETCURSOR, wParam, lParam)) return TRUE;
            int hit = (SHORT)LOWORD(lParam);
            if (hit == HTCLIENT) {
                // wParam names the window under the mouse, which may be a child of this one when
                // the message has climbed up, so its class cursor is the one to show.
                Window* under = win((HWND)wParam);
                if (under && under->cls && under->cls->cursor) {
                    SetCursor(under->cls->cursor);
                    return TRUE;
                }
                return FALSE;
            }
            if (hit == HTERROR) {
                // Only a button press beeps; moves and releases over the same spot stay silent.
                UINT m = HIWORD(lParam);
                if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN) MessageBeep(0);
            }
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return FALSE;
        }
        case WM_MOUSEACTIVATE:
            if ((w->style & WS_CHILD) && w->parent != kDesktop) {
                LRESULT r = send(hwnd_of(w->parent), WM_MOUSEACTIVATE, wParam, lParam);
                // 0 means the parent has no opinion, and the window is then activated.
                if (r) return r;
            }
            return MA_ACTIVATE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam) && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
            return 0;
        case WM_SYSKEYDOWN:
            // 0x2000 in the high word is the bit that says Alt was held.
            if ((HIWORD(lParam) & 0x2000) && wParam == VK_F4) {
                HWND top = top_level_of(hwnd);
                Window* tw = win(top);
                // The focus may be in a child, so the request goes to the top-level window. It is
                // posted, and the key message is finished before the window closes.
                if (tw && !(tw->cls->style & CS_NOCLOSE)) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are not part of the command: 0xF063 & 0xFFF0 is 0xF060, SC_CLOSE.
            switch (wParam & 0xFFF0) {
                // Goes through WM_CLOSE, so the window's procedure can refuse; only the default
                // handling destroys the window.
                case SC_CLOSE: send(hwnd, WM_CLOSE, 0, 0); break;
                case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
                case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
                case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
                default: break;
            }
            return 0;
        case WM_WINDOWPOSCHANGED: {
            auto* wp = (WINDOWPOS*)lParam;
            if (!wp) return 0;
            // WM_MOVE and WM_SIZE come from here, so a procedure that handles WM_WINDOWPOSCHANGED
            // without passing it on does not get them this way.
            if (!(wp->flags & SWP_NOMOVE)) send(hwnd, WM_MOVE, 0, MAKELPARAM(wp->x, wp->y));
            // The WM_MOVE handler may have destroyed the window, so it is looked up again before
            // `w` is read.
            if (!(wp->flags & SWP_NOSIZE) && win(hwnd))
                send(hwnd, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                     MAKELPARAM(wp->cx, wp->cy));
            return 0;
        }
        case WM_CANCELMODE:
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_CTLCOLOR: return ctlcolor_default((HDC)wParam);
        default: return 0;
    }
}

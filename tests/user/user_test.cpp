// The window manager in process: message order, hooks, exposure, activation
// and focus order, destruction, keys and clicks through the script.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/core.h"
#include "user/internal.h"
#include "user/state.h"
#include "win16.h"

using namespace tkf::user;

namespace {

// What RecProc saw, in order, one entry per message as "name:MESSAGE" with an optional detail,
// such as "A:KEYDOWN 32". Tests add their own markers to it to fix when something happened between
// messages.
std::vector<std::string> g_log;
// Filled in after CreateWindow returns, so a message sent during creation is logged with an empty
// name. Tests that make visible windows therefore clear the log before the step they check.
std::map<HWND, std::string> g_names;
bool g_log_all = false;
// An extra observer that RecProc calls after logging and before the default handling. Its result
// is not used, so it can watch a message or act on it but cannot answer it; tests that must answer
// one subclass the window instead.
std::function<void(HWND, UINT, WPARAM, LPARAM)> g_on;

// Gives an empty string for a message outside the table. interesting() relies on that, so adding a
// name here also puts that message into the log of the tests that compare it.
std::string msg_name(UINT m) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "CREATE"},         {WM_DESTROY, "DESTROY"},       {WM_NCDESTROY, "NCDESTROY"},
        {WM_ACTIVATE, "ACTIVATE"},     {WM_ACTIVATEAPP, "ACTIVATEAPP"}, {WM_SETFOCUS, "SETFOCUS"},
        {WM_KILLFOCUS, "KILLFOCUS"},   {WM_PAINT, "PAINT"},           {WM_TIMER, "TIMER"},
        {WM_KEYDOWN, "KEYDOWN"},       {WM_KEYUP, "KEYUP"},           {WM_CHAR, "CHAR"},
        {WM_SYSKEYDOWN, "SYSKEYDOWN"}, {WM_SYSKEYUP, "SYSKEYUP"},     {WM_SYSCHAR, "SYSCHAR"},
        {WM_LBUTTONDOWN, "LDOWN"},     {WM_LBUTTONUP, "LUP"},         {WM_LBUTTONDBLCLK, "LDBL"},
        {WM_RBUTTONDOWN, "RDOWN"},     {WM_RBUTTONUP, "RUP"},         {WM_MOUSEMOVE, "MOVE"},
        {WM_CLOSE, "CLOSE"},           {WM_SYSCOMMAND, "SYSCOMMAND"}, {WM_USER, "USER"},
        {WM_USER + 1, "USER1"},        {WM_USER + 2, "USER2"},        {WM_ERASEBKGND, "ERASE"},
    };
    auto it = names.find(m);
    return it == names.end() ? "" : it->second;
}

// Creation, application activation and erasing are logged only on request, which keeps the
// expected lists of the other tests short.
bool interesting(UINT m) {
    switch (m) {
        case WM_CREATE: case WM_ACTIVATEAPP: case WM_ERASEBKGND: return g_log_all;
        default: return !msg_name(m).empty();
    }
}

LRESULT CALLBACK RecProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (interesting(msg)) {
        std::string e = g_names[hwnd] + ":" + msg_name(msg);
        switch (msg) {
            // The low word is the activation state: 0 for a window losing activation, nonzero for
            // one gaining it.
            case WM_ACTIVATE: e += " " + std::to_string(LOWORD(wParam)); break;
            case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_TIMER:
                e += " " + std::to_string(wParam);
                break;
            // The character itself is appended, so a space shows as "A:CHAR" followed by two
            // spaces.
            case WM_CHAR: case WM_SYSCHAR: e += std::string(" ") + (char)wParam; break;
            default: break;
        }
        g_log.push_back(e);
    }
    if (g_on) g_on(hwnd, msg, wParam, lParam);
    // BeginPaint empties the update region, so the same WM_PAINT does not come back. It is also
    // what sends WM_ERASEBKGND, which is why an erase is logged after the paint it belongs to.
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Window classes outlive the windows that TearDown destroys, and SetUp runs many times in one
// process, so a second registration under the same name has to be avoided.
void register_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASS wc{};
    wc.lpfnWndProc = RecProc;
    wc.lpszClassName = "Rec";
    ASSERT_TRUE(RegisterClass(&wc));
    // RecDbl differs from Rec in this style alone: with it the second press of a double click
    // arrives as WM_LBUTTONDBLCLK, without it as another WM_LBUTTONDOWN.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "RecDbl";
    ASSERT_TRUE(RegisterClass(&wc));
}

// Gives each test an empty log, no observer and an empty queue. Tests with a table of cases also
// call TearDown and SetUp by hand after each case, so both must work when repeated within one
// test.
class UserTest : public ::testing::Test {
protected:
    void SetUp() override {
        init();
        set_safety_stop_ms(0);
        register_classes();
        g_log.clear();
        g_log_all = false;
        g_on = nullptr;
    }
    // The observer goes first because it may refer to locals of a test that has ended, and
    // destroying windows still sends messages. The names go after the windows, since RecProc looks
    // them up while they are being destroyed.
    void TearDown() override {
        g_on = nullptr;
        // A window may already be gone, either by the test itself or together with its parent,
        // hence the IsWindow check.
        for (HWND h : made_)
            if (IsWindow(h)) DestroyWindow(h);
        made_.clear();
        g_names.clear();
        reset_queue_for_tests();
        ReleaseCapture();
    }
    // Creates a window and records it for TearDown. With WS_CHILD, `parent` is the parent; with
    // WS_POPUP it is the owner. The check on the handle does not stop the test, so a failed
    // creation is reported and the test goes on.
    HWND make(const char* name, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr,
              const char* cls = "Rec") {
        HWND h = CreateWindow(cls, name, style, x, y, cx, cy, parent, nullptr, nullptr, nullptr);
        EXPECT_TRUE(h);
        g_names[h] = name;
        made_.push_back(h);
        return h;
    }
    // Everything queued, through TranslateMessage, until the queue is idle.
    void pump() {
        MSG m;
        // The limit ends the loop even if a window keeps producing messages, so such a test fails
        // on its log instead of hanging.
        for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    std::vector<HWND> made_;
};

// The pump of a library's waits: everything except keys and mouse buttons.
void wait_pump_step() {
    // PeekMessage takes one range per call, so the two gaps need three calls. Left out are 0x0100
    // to 0x0108, the key and character messages, and 0x0201 to 0x020F, the mouse buttons; paint,
    // timer and mouse move messages fall inside the ranges.
    static const UINT ranges[3][2] = {{0x0000, 0x00FF}, {0x0109, 0x0200}, {0x0210, 0xFFFF}};
    MSG m;
    for (auto& r : ranges)
        if (PeekMessage(&m, nullptr, r[0], r[1], PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
}

Rgn rgn(std::initializer_list<RECT> rects) {
    Rgn r;
    for (const RECT& rc : rects) r.add(rc);
    return r;
}

}  // namespace

// ---- message order ------------------------------------------------------------------
TEST_F(UserTest, MessageOrder) {
    // `run` causes the messages and `expect` is the whole log afterwards, so an extra message
    // fails a case just as a missing one does.
    struct Case {
        const char* name;
        std::function<void(HWND a, HWND b)> run;
        std::vector<std::string> expect;
    };
    const std::vector<Case> cases = {
        {"paint comes after posted messages",
         [&](HWND a, HWND b) {
             // Invalidated before either post, yet A's paint comes last: WM_PAINT is made up only
             // when nothing else is waiting. The two posts keep their order although they go to
             // different windows.
             InvalidateRect(a, nullptr, FALSE);
             PostMessage(b, WM_USER, 0, 0);
             PostMessage(a, WM_USER + 1, 0, 0);
             pump();
         },
         {"B:USER", "A:USER1", "A:PAINT"}},
        {"a nested wait pump delivers timers and posts to other windows, keys wait",
         [&](HWND a, HWND b) {
             SetTimer(b, 7, 20, nullptr);
             // The key and the button enter the queue before both posts, but the GetMessage calls
             // below get the posts: posted messages are taken ahead of input.
             input_key(VK_SPACE, true);
             input_key(VK_SPACE, false);
             input_mouse_button(0, true, 10, 10);
             PostMessage(b, WM_USER + 2, 0, 0);
             g_on = [&](HWND h, UINT m, WPARAM, LPARAM) {
                 if (h != a || m != WM_USER) return;
                 bool ticked = false;
                 // From here on the observer looks for B's timer, which is the sign that the
                 // nested pump may stop.
                 g_on = [&](HWND h2, UINT m2, WPARAM, LPARAM) {
                     if (h2 == b && m2 == WM_TIMER) ticked = true;
                 };
                 // The limit of 1000 steps lets a timer that does not arrive show up as a wrong
                 // log. In the expected log "B:TIMER 7" stands before "nested done" and the key
                 // messages after it, which proves what the nested pump took and what it left.
                 for (int i = 0; i < 1000 && !ticked; ++i) wait_pump_step();
                 g_log.push_back("nested done");
                 // The observer refers to the local `ticked`, so it has to be removed before this
                 // block ends.
                 g_on = nullptr;
             };
             PostMessage(a, WM_USER, 0, 0);
             MSG m;
             ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));  // B's USER2 comes first
             DispatchMessage(&m);
             ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
             DispatchMessage(&m);  // A's USER: the nested pump
             // Stopped before the last pump, otherwise a second "B:TIMER 7" could appear among the
             // keys.
             KillTimer(b, 7);
             pump();
         },
         {"B:USER2", "A:USER", "B:TIMER 7", "nested done", "A:KEYDOWN 32", "A:CHAR  ", "A:KEYUP 32", "A:LDOWN"}},
        {"a filtered pump leaves keys and buttons queued, in order",
         [&](HWND a, HWND) {
             input_key('X', true);
             input_mouse_button(0, true, 10, 10);
             input_mouse_button(0, false, 10, 10);
             input_key('X', false);
             for (int i = 0; i < 20; ++i) wait_pump_step();
             // Two key events and two button events. The character is not counted: WM_CHAR arises
             // only when TranslateMessage sees the key press, which happens in the pump() that
             // follows.
             EXPECT_EQ(queued_count(), 4u);
             g_log.push_back("after wait");
             pump();
         },
         {"after wait", "A:KEYDOWN 88", "A:CHAR x", "A:LDOWN", "A:LUP", "A:KEYUP 88"}},
        {"a keyboard hook that answers nonzero swallows the key",
         [&](HWND, HWND) {
             // Static because a lambda passed as a hook procedure cannot capture, and the
             // procedure needs the handle for CallNextHookEx.
             static HHOOK hook;
             hook = SetWindowsHookEx(
                 WH_KEYBOARD,
                 [](int code, WPARAM vk, LPARAM data) -> LRESULT {
                     // A negative code must be passed on without being handled; that is the rule
                     // for hook procedures.
                     if (code < 0) return CallNextHookEx(hook, code, vk, data);
                     // Bit 31 of the data is set for a release and clear for a press.
                     g_log.push_back("hook " + std::to_string(vk) + ((data & 0x80000000) ? " up" : " down"));
                     return vk == VK_F1 ? 1 : 0;
                 },
                 nullptr, nullptr);
             ASSERT_TRUE(hook);
             input_key(VK_F1, true);
             input_key(VK_F1, false);
             input_key('A', true);
             pump();
             EXPECT_TRUE(UnhookWindowsHookEx(hook));
             // The release comes after unhooking, so the log has "A:KEYUP 65" with no "hook 65 up"
             // before it.
             input_key('A', false);
             pump();
         },
         {"hook 112 down", "hook 112 up", "hook 65 down", "A:KEYDOWN 65", "A:CHAR a", "A:KEYUP 65"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND a = make("A", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        HWND b = make("B", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
        // B was created last, so A is given the focus for the key cases. Moving the pointer to
        // (10, 10) beforehand means the button events at that point bring no WM_MOUSEMOVE, and the
        // reset drops what this preparation queued.
        SetFocus(a);
        input_mouse_move(10, 10);
        reset_queue_for_tests();
        g_log.clear();
        c.run(a, b);
        EXPECT_EQ(g_log, c.expect);
        // Fresh windows for the next case. The framework's own SetUp and TearDown still enclose
        // the test as a whole.
        TearDown();
        SetUp();
    }
}

TEST_F(UserTest, ClosePosted) {
    // WM_QUIT comes after the posted messages and ends GetMessage.
    HWND a = make("A", WS_POPUP, 0, 0, 10, 10);
    PostQuitMessage(4);
    PostMessage(a, WM_USER, 0, 0);
    MSG m;
    EXPECT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, (UINT)WM_USER);
    // GetMessage returns zero for WM_QUIT but still fills in the message, whose wParam is the exit
    // code given to PostQuitMessage.
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 4u);
}

TEST_F(UserTest, TimerProcsAndCoalescing) {
    HWND a = make("A", WS_POPUP, 0, 0, 10, 10);
    static int calls;
    calls = 0;
    // With no window, SetTimer picks the id itself and returns it, and KillTimer below needs that
    // value. DispatchMessage calls the procedure directly, so this timer leaves no entry in g_log.
    // The counter is static because the lambda cannot capture.
    UINT id = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT, DWORD) { ++calls; });
    ASSERT_NE(id, 0u);
    SetTimer(a, 3, 50, nullptr);
    // Long past due: still one WM_TIMER per timer.
    tkf::core::advance_to(tkf::core::peek_ms() + 1000);
    pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:TIMER 3"}));
    // A blocking wait jumps the virtual clock to the next timer.
    uint32_t before = tkf::core::peek_ms();
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, (UINT)WM_TIMER);
    // The next timer is at most one 50 ms period away; the bounds of 45 and 60 leave a little room
    // on both sides.
    EXPECT_GE(tkf::core::peek_ms() - before, 45u);
    EXPECT_LE(tkf::core::peek_ms() - before, 60u);
    KillTimer(nullptr, id);
    KillTimer(a, 3);
}

// ---- destruction ------------------------------------------------------------------------
TEST_F(UserTest, DestroyOrderTimersAndQueue) {
    HWND p = make("P", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND c = make("C", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, p);
    HWND other = make("O", WS_POPUP, 300, 0, 10, 10);
    SetTimer(p, 1, 10, nullptr);
    SetTimer(c, 2, 10, nullptr);
    PostMessage(c, WM_USER, 0, 0);
    PostMessage(other, WM_USER + 1, 0, 0);
    g_log.clear();
    EXPECT_TRUE(DestroyWindow(p));
    EXPECT_FALSE(IsWindow(p));
    EXPECT_FALSE(IsWindow(c));
    // Destroying the active window also logs activation and focus messages, so only the two
    // destroy messages are compared. WM_DESTROY runs from parent to child, WM_NCDESTROY from child
    // to parent.
    std::vector<std::string> order;
    for (auto& e : g_log)
        if (e.find("DESTROY") != std::string::npos) order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"P:DESTROY", "C:DESTROY", "C:NCDESTROY", "P:NCDESTROY"}));
    // Their timers and messages are gone; the other window's message stays.
    g_log.clear();
    // Ten periods of both timers, so one that had survived its window would add an entry to the
    // log.
    tkf::core::advance_to(tkf::core::peek_ms() + 100);
    pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"O:USER1"}));
    EXPECT_FALSE(PostMessage(c, WM_USER, 0, 0));
}

// ---- exposure --------------------------------------------------------------------------
TEST_F(UserTest, UncoveringInvalidatesExactlyTheUncoveredArea) {
    struct Case {
        const char* name;
        std::function<void(HWND top, HWND child)> change;
        Rgn base_update;   // what the window beneath must repaint (its client coordinates)
        Rgn top_update;    // what the moved window must repaint
    };
    // Top covers 50, 50 to 150, 150 of Base. Moved to 100, 100 it still covers the lower right
    // quarter, so Base gets back an L: 50, 50, 150, 100 and 50, 100, 100, 150. Top must repaint
    // itself except for the child at 10, 10, 30, 30, which leaves four pieces around it. A child
    // moved from x = 10 to x = 20 uncovers the strip from 10 to 20.
    const std::vector<Case> cases = {
        {"destroy the top window", [](HWND t, HWND) { DestroyWindow(t); }, rgn({{50, 50, 150, 150}}), Rgn()},
        {"hide the top window", [](HWND t, HWND) { ShowWindow(t, SW_HIDE); }, rgn({{50, 50, 150, 150}}), Rgn()},
        {"move the top window partly away",
         [](HWND t, HWND) { MoveWindow(t, 100, 100, 100, 100, TRUE); },
         rgn({{50, 50, 150, 100}, {50, 100, 100, 150}}),
         rgn({{0, 0, 100, 10}, {0, 30, 100, 100}, {0, 10, 10, 30}, {30, 10, 100, 30}})},
        {"move without repaint invalidates nothing", [](HWND t, HWND) { MoveWindow(t, 100, 100, 100, 100, FALSE); },
         Rgn(), Rgn()},
        {"destroy a child: its parent repaints its place",
         [](HWND, HWND c) { DestroyWindow(c); }, Rgn(), rgn({{10, 10, 30, 30}})},
        {"move a child within its parent",
         [](HWND, HWND c) { MoveWindow(c, 20, 10, 20, 20, TRUE); }, Rgn(), rgn({{10, 10, 20, 30}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND base = make("Base", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
        // Overlaps none of the others, so its update region must stay empty whatever the case
        // does.
        HWND far = make("Far", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50);
        HWND top = make("Top", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
        HWND child = make("Child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top);
        // The expected regions hold just what the change adds, so what creation left to be painted
        // is dropped first.
        reset_queue_for_tests();
        c.change(top, child);
        EXPECT_TRUE(win(base)->update == c.base_update);
        EXPECT_TRUE(win(far)->update.empty());
        // In the first two cases Top is destroyed or hidden, and there is nothing of its own to
        // compare.
        if (IsWindow(top) && IsWindowVisible(top)) {
            EXPECT_TRUE(win(top)->update == c.top_update) << win(top)->update.area();
        }
        TearDown();
        SetUp();
    }
}

TEST_F(UserTest, PaintEraseAndValidate) {
    HWND a = make("A", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    g_log_all = true;
    reset_queue_for_tests();
    RECT r{10, 10, 20, 20};
    InvalidateRect(a, &r, TRUE);
    RECT u;
    EXPECT_TRUE(GetUpdateRect(a, &u, FALSE));
    EXPECT_TRUE(EqualRect(&u, &r));
    g_log.clear();
    // UpdateWindow sends WM_PAINT at once, without the queue. The erase follows because the
    // rectangle was invalidated with TRUE and RecProc calls BeginPaint.
    UpdateWindow(a);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:PAINT", "A:ERASE"}));
    EXPECT_FALSE(GetUpdateRect(a, &u, FALSE));
    InvalidateRect(a, nullptr, FALSE);
    // Validating removes the area again before a paint was made from it, so the pump below finds
    // nothing.
    ValidateRect(a, nullptr);
    g_log.clear();
    pump();
    EXPECT_TRUE(g_log.empty());
    // Regions: two rectangles in, a complex region out.
    HRGN in = CreateRectRgn(0, 0, 10, 10);
    InvalidateRgn(a, in, FALSE);
    RECT second{50, 50, 60, 60};
    InvalidateRect(a, &second, FALSE);
    // GetUpdateRgn fills an existing region, so an empty one is made for it to overwrite.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    // The squares 0 to 10 and 50 to 60 do not touch, so no single rectangle describes them, and
    // (30, 30) lies in the gap. Validating the first square below leaves one rectangle, a simple
    // region.
    EXPECT_EQ(GetUpdateRgn(a, out, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(out, 55, 55));
    EXPECT_FALSE(PtInRegion(out, 30, 30));
    ValidateRgn(a, in);
    EXPECT_EQ(GetUpdateRgn(a, out, FALSE), SIMPLEREGION);
    DeleteObject(in);
    DeleteObject(out);
}

TEST_F(UserTest, OwnDcIsKeptAndCommonDcsAreFresh) {
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = RecProc;
    wc.lpszClassName = "RecOwn";
    RegisterClass(&wc);
    HWND own = make("O", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, "RecOwn");
    HWND common = make("C", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HDC a = GetDC(own);
    // For a CS_OWNDC class the release does not give the context up: the next GetDC and even
    // BeginPaint return the same handle.
    ReleaseDC(own, a);
    HDC b = GetDC(own);
    EXPECT_EQ(a, b);
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(own, &ps), a);
    EndPaint(own, &ps);
    ReleaseDC(own, b);
    HDC c1 = GetDC(common);
    // Taken while the first is still held. After a release the same handle could come back, and
    // the comparison would prove nothing.
    HDC c2 = GetDC(common);
    EXPECT_NE(c1, c2);
    ReleaseDC(common, c1);
    ReleaseDC(common, c2);
}

// ---- activation and focus --------------------------------------------------------------
TEST_F(UserTest, ActivationAndFocusOrder) {
    HWND x = make("X", WS_POPUP, 0, 0, 100, 100);
    HWND y = make("Y", WS_POPUP, 0, 0, 100, 100);
    ShowWindow(x, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), x);
    EXPECT_EQ(GetFocus(), x);
    g_log.clear();
    ShowWindow(y, SW_SHOW);
    // Activation changes hands completely before the focus does, and in both steps the window that
    // loses is told first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"X:ACTIVATE 0", "Y:ACTIVATE 1", "X:KILLFOCUS", "Y:SETFOCUS"}));

    // A modal dialog's end: the owner is enabled again, the dialog goes, and
    // activation and focus return to the owner.
    HWND d = make("D", WS_POPUP, 20, 20, 50, 50, y);
    EnableWindow(y, FALSE);
    ShowWindow(d, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), d);
    g_log.clear();
    // The owner is enabled before the dialog is destroyed, since a disabled window is not given
    // the activation. The log shows the handover to Y finished before D gets its WM_DESTROY.
    EnableWindow(y, TRUE);
    DestroyWindow(d);
    EXPECT_EQ(g_log, (std::vector<std::string>{"D:ACTIVATE 0", "Y:ACTIVATE 1", "D:KILLFOCUS", "Y:SETFOCUS",
                                               "D:DESTROY", "D:NCDESTROY"}));
    EXPECT_EQ(GetActiveWindow(), y);
    EXPECT_EQ(GetFocus(), y);
    // A click on an inactive window activates it.
    g_log.clear();
    input_mouse_button(0, true, 50, 50);  // y is in front
    // Hiding the active window passes the activation on to X, the other visible window.
    ShowWindow(y, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), x);
}

// ---- keys and clicks through the script ---------------------------------------------
TEST_F(UserTest, ScriptKeys) {
    struct Case {
        const char* line;
        std::vector<std::string> expect;
    };
    // The details are virtual key codes: 16 is Shift and 18 is Alt. Keys held with Alt, and F10
    // alone, come as the SYS messages. Arrow keys and F10 give no character. Typing "H" or "!"
    // wraps the key in Shift, "!" being Shift with key 49, the digit 1; "i" needs no Shift.
    const std::vector<Case> cases = {
        {"key Escape", {"K:KEYDOWN 27", "K:CHAR \x1b", "K:KEYUP 27"}},
        {"key Alt+Q",
         {"K:SYSKEYDOWN 18", "K:SYSKEYDOWN 81", "K:SYSCHAR q", "K:SYSKEYUP 81", "K:SYSKEYUP 18"}},
        {"key F10", {"K:SYSKEYDOWN 121", "K:SYSKEYUP 121"}},
        {"key Up", {"K:KEYDOWN 38", "K:KEYUP 38"}},
        {"type Hi!",
         {"K:KEYDOWN 16", "K:KEYDOWN 72", "K:CHAR H", "K:KEYUP 72", "K:KEYUP 16", "K:KEYDOWN 73", "K:CHAR i",
          "K:KEYUP 73", "K:KEYDOWN 16", "K:KEYDOWN 49", "K:CHAR !", "K:KEYUP 49", "K:KEYUP 16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        make("K", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        reset_queue_for_tests();
        g_log.clear();
        script_feed(c.line);
        pump();
        // The pump has to play the line to its end, not merely empty the queue.
        EXPECT_FALSE(script_pending());
        EXPECT_EQ(g_log, c.expect);
        TearDown();
        SetUp();
    }
}

TEST_F(UserTest, AltF4ClosesTheWindow) {
    HWND k = make("K", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    script_feed("key Alt+F4");
    pump();
    // RecProc hands the keys to DefWindowProc, which turns Alt+F4 into WM_SYSCOMMAND, that into
    // WM_CLOSE, and that into the destruction of the window. Both steps must have been logged on
    // the way.
    EXPECT_FALSE(IsWindow(k));
    bool closed = false, sys = false;
    for (auto& e : g_log) {
        if (e == "K:CLOSE") closed = true;
        if (e == "K:SYSCOMMAND") sys = true;
    }
    EXPECT_TRUE(sys && closed);
}

TEST_F(UserTest, ScriptClicks) {
    struct Case {
        const char* cls;
        const char* line;
        std::vector<std::string> expect;
        POINT first_down;  // client coordinates of the child
    };
    // W stands at (5, 5) in P, so a script click at 15, 25 arrives as 10, 20 and a drag starting
    // at 5, 5 as 0, 0. The right click brings no left press, so its point stays at -1, -1.
    const std::vector<Case> cases = {
        {"RecDbl", "dblclick 15 25", {"W:MOVE", "W:LDOWN", "W:LUP", "W:LDBL", "W:LUP"}, {10, 20}},
        {"Rec", "dblclick 15 25", {"W:MOVE", "W:LDOWN", "W:LUP", "W:LDOWN", "W:LUP"}, {10, 20}},
        {"Rec", "rclick 15 25", {"W:MOVE", "W:RDOWN", "W:RUP"}, {-1, -1}},
        {"Rec", "drag 5 5 40 40", {"W:MOVE", "W:LDOWN", "W:MOVE", "W:LUP"}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        HWND p = make("P", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
        make("W", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, p, c.cls);
        // Starting outside W makes the script's first move a real one, which gives the leading
        // "W:MOVE" in each case.
        input_mouse_move(150, 150);
        reset_queue_for_tests();
        g_log.clear();
        static POINT down;
        down = POINT{-1, -1};
        g_on = [](HWND h, UINT m, WPARAM, LPARAM lp) {
            // The test for a negative x keeps the first press only; a later one in the same case
            // does not overwrite it.
            if (m == WM_LBUTTONDOWN && g_names[h] == "W" && down.x < 0) down = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        };
        script_feed(c.line);
        pump();
        std::vector<std::string> mine;
        // P also receives messages, such as activation; this table is about W alone.
        for (auto& e : g_log)
            if (e.rfind("W:", 0) == 0) mine.push_back(e);
        EXPECT_EQ(mine, c.expect);
        EXPECT_EQ(down.x, c.first_down.x);
        EXPECT_EQ(down.y, c.first_down.y);
        TearDown();
        SetUp();
    }
}

TEST_F(UserTest, CaptureTakesTheMouse) {
    HWND a = make("A", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    make("B", WS_POPUP | WS_VISIBLE, 100, 0, 50, 50);
    SetCapture(a);
    reset_queue_for_tests();
    g_log.clear();
    // The point lies over B, but A holds the capture and gets both the move and the press. B must
    // have no entry at all.
    input_mouse_button(0, true, 120, 10);
    pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:MOVE", "A:LDOWN"}));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UserTest, WindowWordsAndSubclassing) {
    HWND a = make("A", WS_POPUP, 3, 4, 10, 10);
    // Static so that the replacement procedure, a lambda without captures, can pass the other
    // messages on to the one it replaced.
    static WNDPROC old;
    old = SetWindowProc(a, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER) return 42;
        return CallWindowProc(old, h, m, w, l);
    });
    EXPECT_EQ(old, (WNDPROC)RecProc);
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 42);
    SetWindowText(a, "hello");
    char buf[4];
    // Four bytes hold three characters and the terminator. The result counts the characters
    // copied, while GetWindowTextLength gives the full five.
    EXPECT_EQ(GetWindowText(a, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "hel");
    EXPECT_EQ(GetWindowTextLength(a), 5);
    EXPECT_TRUE((GetWindowLong(a, GWL_STYLE) & WS_POPUP) == WS_POPUP);
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 3);
    // The top of 4 plus the height of 10.
    EXPECT_EQ(r.bottom, 14);
}

TEST(UserWsprintf, Formats) {
    struct Case {
        const char* expect;
        std::function<int(char*)> run;
    };
    // "%3s" pads on the left and "%-3s" on the right, giving "[  x]" and "[y  ]". The cast keeps
    // the "%ld" argument at 32 bits whatever the size of the host's long.
    const std::vector<Case> cases = {
        {"7 -3 00042 ab", [](char* b) { return wsprintf(b, "%d %i %05d %s", 7, -3, 42, "ab"); }},
        {"[  x][y  ] ff FF", [](char* b) { return wsprintf(b, "[%3s][%-3s] %x %X", "x", "y", 255, 255); }},
        {"2147483647 c%", [](char* b) { return wsprintf(b, "%ld %c%%", (int32_t)2147483647, 'c'); }},
    };
    for (auto& c : cases) {
        char buf[64];
        int n = c.run(buf);
        EXPECT_STREQ(buf, c.expect);
        // The returned length leaves out the terminator.
        EXPECT_EQ(n, (int)strlen(c.expect));
    }
}

TEST(UserCursor, DecodesACurFileAndRejectsBadOnes) {
    // A 2x2 one-bit cursor: top-left black opaque, the rest transparent.
    std::vector<uint8_t> f = {0, 0, 2, 0, 1, 0,             // header
                              2, 2, 2, 0, 1, 0, 1, 0,       // entry: 2x2, hot spot (1,1)
                              0, 0, 0, 0, 22, 0, 0, 0};     // bytes (patched), offset 22
    // The bitmap header inside the cursor. Its height is twice the image's because the colour rows
    // and the mask rows are stored one after the other.
    std::vector<uint8_t> bmp(40, 0);
    bmp[0] = 40;
    bmp[4] = 2;   // width
    bmp[8] = 4;   // height (doubled)
    bmp[12] = 1;  // planes
    bmp[14] = 1;  // bpp
    f.insert(f.end(), bmp.begin(), bmp.end());
    uint8_t pal[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    f.insert(f.end(), pal, pal + 8);
    // XOR rows bottom-up (4 bytes each): all 0 (black); AND rows: bottom row
    // all transparent, top row transparent but the first pixel.
    uint8_t bits[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0x40, 0, 0, 0};
    f.insert(f.end(), bits, bits + 16);
    // 40 bytes of header, 8 of palette and 16 of rows make 64, which fits the low byte that is
    // patched into the entry.
    uint32_t size = (uint32_t)(f.size() - 22);
    f[14] = size & 0xFF;
    CursorImage img;
    ASSERT_TRUE(decode_cur(f.data(), f.size(), img));
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.hot_x, 1);
    EXPECT_EQ(img.argb[0], 0xFF000000u);
    EXPECT_EQ(img.argb[1], 0u);
    EXPECT_EQ(img.argb[3], 0u);
    // Truncated data and sizes beyond the file are refused.
    EXPECT_FALSE(decode_cur(f.data(), f.size() - 1, img));
    auto bad = f;
    // The low byte of the offset: 255 lies beyond the 86 bytes of the file.
    bad[18] = 0xFF;  // offset far outside
    EXPECT_FALSE(decode_cur(bad.data(), bad.size(), img));
    // Ten bytes end inside the entry, before its size and offset can be read.
    EXPECT_FALSE(decode_cur(f.data(), 10, img));
}

TEST_F(UserTest, ModuleUnloadPurgesItsClassesTimersAndHooks) {
    // A made-up handle. It serves just to mark the class, the window and the hook as belonging to
    // one module.
    HINSTANCE mod = tkf_handle<HINSTANCE>(0x7A7A);
    WNDCLASS wc{};
    wc.lpfnWndProc = RecProc;
    wc.hInstance = mod;
    wc.lpszClassName = "ModClass";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND k = make("K", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    // Not created through make(), so TearDown does not know it and the test destroys it itself at
    // the end.
    HWND w = CreateWindow("ModClass", "M", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, mod, nullptr);
    ASSERT_TRUE(w);
    g_names[w] = "M";
    pump();
    SetTimer(w, 1, 10, nullptr);
    static int hooked;
    hooked = 0;
    ASSERT_TRUE(SetWindowsHookEx(WH_KEYBOARD, [](int, WPARAM, LPARAM) -> LRESULT { return ++hooked, 0; }, mod, nullptr));
    tkf::core::notify_module_unloading(mod);
    WNDCLASS out;
    EXPECT_FALSE(GetClassInfo(mod, "ModClass", &out));
    EXPECT_TRUE(IsWindow(w));  // nothing is destroyed
    SetFocus(k);
    input_key('A', true);
    // Well past the 10 ms period of the window's timer, so a timer that had survived would log
    // "M:TIMER 1". The log is cleared only afterwards, to drop the messages of SetFocus.
    tkf::core::advance_to(tkf::core::peek_ms() + 100);
    g_log.clear();
    pump();
    EXPECT_EQ(hooked, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"K:KEYDOWN 65", "K:CHAR a"}));
    DestroyWindow(w);
}

TEST_F(UserTest, ZOrderKeepsOwnedAndTopmostWindowsInFront) {
    struct Case {
        const char* name;
        std::function<void(HWND owner, HWND owned, HWND other, HWND topmost)> change;
        std::vector<std::string> front_to_back;
    };
    // The windows are created in the order Owner, Owned, T, Other, and a new one goes in front of
    // the earlier ones, except that T is topmost and stays first. Owned stays in front of Owner in
    // each case, also when Owner is the one activated.
    const std::vector<Case> cases = {
        {"as created", [](HWND, HWND, HWND, HWND) {}, {"T", "Other", "Owned", "Owner"}},
        {"activating the owner brings its owned window along",
         [](HWND owner, HWND, HWND, HWND) { SetActiveWindow(owner); }, {"T", "Owned", "Owner", "Other"}},
        {"a window sent to the bottom", [](HWND, HWND, HWND other, HWND) {
             SetWindowPos(other, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         }, {"T", "Owned", "Owner", "Other"}},
        {"no window passes a topmost one", [](HWND, HWND, HWND other, HWND) { BringWindowToTop(other); },
         {"T", "Other", "Owned", "Owner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = make("Owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        HWND owned = make("Owned", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner);
        // make() has no extended style, so the topmost window is created directly and entered by
        // hand in the names and in the list for TearDown.
        HWND t = CreateWindowEx(WS_EX_TOPMOST, "Rec", "T", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, nullptr, nullptr,
                                nullptr, nullptr);
        g_names[t] = "T";
        made_.push_back(t);
        HWND other = make("Other", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50);
        c.change(owner, owned, other, t);
        std::vector<std::string> order;
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
            if (g_names.count(h)) order.push_back(g_names[h]);
        EXPECT_EQ(order, c.front_to_back);
        TearDown();
        SetUp();
    }
}

TEST_F(UserTest, SetCursorMessageGoesToTheParentFirst) {
    static HCURSOR wait_cursor;
    wait_cursor = LoadCursor(nullptr, IDC_WAIT);
    WNDCLASS wc{};
    wc.lpfnWndProc = RecProc;
    wc.hCursor = wait_cursor;
    wc.lpszClassName = "RecWait";
    RegisterClass(&wc);
    HWND p = make("P", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    make("C", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, p, "RecWait");
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    input_mouse_move(20, 20);  // over the child: its class cursor
    EXPECT_EQ(GetCursor(), wait_cursor);
    // A parent that answers WM_SETCURSOR itself keeps its own cursor.
    g_on = [p](HWND h, UINT m, WPARAM, LPARAM) {
        if (h == p && m == WM_SETCURSOR) SetCursor(LoadCursor(nullptr, IDC_CROSS));
    };
    static WNDPROC base;
    base = SetWindowProc(p, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_SETCURSOR) {
            SetCursor(LoadCursor(nullptr, IDC_CROSS));
            // TRUE tells the default handling of the child that the cursor is settled. Any other
            // answer would let it set the child's class cursor over the cross.
            return TRUE;
        }
        return CallWindowProc(base, h, m, w, l);
    });
    input_mouse_move(25, 25);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
    input_mouse_move(80, 80);  // over the parent
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
    // The show counter.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(UserTest, KeyStateFollowsTheMessagesTaken) {
    HWND k = make("K", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    pump();
    static std::vector<int> alt_down_at_f4;
    alt_down_at_f4.clear();
    g_on = [](HWND, UINT m, WPARAM w, LPARAM) {
        if (m == WM_SYSKEYDOWN && w == VK_F4) alt_down_at_f4.push_back(GetKeyState(VK_MENU) < 0);
    };
    // Queued first, taken later: the state seen is the one of the message.
    input_key(VK_MENU, true);
    input_key(VK_F4, true);
    input_key(VK_F4, false);
    input_key(VK_MENU, false);
    // The top bit means down at this moment. The low bit, pressed since the last call, is masked
    // out here and used up by this call, so the next one returns plain zero.
    EXPECT_EQ(GetAsyncKeyState(VK_F4) & 0x8000, 0);  // released by now
    EXPECT_EQ(GetAsyncKeyState(VK_F4), 0);            // and the press was reported once
    // GetKeyState is negative while a key is down. It follows the messages taken from the queue,
    // so Alt still counts as up although its press and release are both queued.
    EXPECT_GE(GetKeyState(VK_MENU), 0);         // nothing taken yet
    MSG m;
    // Removing Alt's press is enough to change the state; the dispatch comes later.
    ASSERT_TRUE(PeekMessage(&m, k, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    DispatchMessage(&m);
    ASSERT_TRUE(PeekMessage(&m, k, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_SYSKEYDOWN);
    // Bit 29 of lParam, seen here as 0x2000 in the high word, is set when Alt was down as the key
    // was pressed.
    EXPECT_TRUE(HIWORD(m.lParam) & 0x2000);  // Alt context
    g_on = nullptr;  // no close
    // Not dispatched, so the window stays.
    while (PeekMessage(&m, k, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    EXPECT_TRUE(IsWindow(k));
}

TEST_F(UserTest, TransparentAndDisabledChildrenPassClicksToTheirParent) {
    HWND p = make("P", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND see_through = make("T", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, p);
    HWND off = make("D", WS_CHILD | WS_VISIBLE | WS_DISABLED, 50, 50, 20, 20, p);
    static WNDPROC base;
    base = SetWindowProc(see_through, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // HTTRANSPARENT sends the search on to the window beneath, here the parent. The disabled
        // child needs no such answer, as it is passed over for mouse input.
        return m == WM_NCHITTEST ? HTTRANSPARENT : CallWindowProc(base, h, m, w, l);
    });
    (void)off;
    reset_queue_for_tests();
    g_log.clear();
    input_mouse_button(0, true, 15, 15);
    // The release in between makes the press at (55, 55) a separate click on the other child.
    input_mouse_button(0, false, 15, 15);
    input_mouse_button(0, true, 55, 55);
    pump();
    std::vector<std::string> downs;
    for (auto& e : g_log)
        if (e.find("LDOWN") != std::string::npos) downs.push_back(e);
    EXPECT_EQ(downs, (std::vector<std::string>{"P:LDOWN", "P:LDOWN"}));
}

TEST_F(UserTest, InvalidatingAParentReachesChildrenUnlessItClipsThem) {
    for (DWORD clip : {DWORD(0), DWORD(WS_CLIPCHILDREN)}) {
        SCOPED_TRACE(clip ? "clip children" : "no clip");
        HWND p = make("P", WS_POPUP | WS_VISIBLE | clip, 0, 0, 100, 100);
        HWND c = make("C", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, p);
        reset_queue_for_tests();
        // Reaches 5 pixels into the child, which starts at (10, 10): in the child's coordinates
        // that is 0, 0, 5, 5. With WS_CLIPCHILDREN the child's update region stays empty and it is
        // not painted.
        RECT r{0, 0, 15, 15};
        InvalidateRect(p, &r, TRUE);
        EXPECT_EQ(win(c)->update == rgn({{0, 0, 5, 5}}), clip == 0);
        EXPECT_EQ(win(c)->update.empty(), clip != 0);
        // The parent paints first, then the child on top of it.
        g_log.clear();
        pump();
        std::vector<std::string> expect{"P:PAINT"};
        if (!clip) expect.push_back("C:PAINT");
        EXPECT_EQ(g_log, expect);
        TearDown();
        SetUp();
    }
}

TEST_F(UserTest, HostFocusLossDeactivatesTheApplication) {
    HWND x = make("X", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    EXPECT_EQ(GetActiveWindow(), x);
    // Needed here because WM_ACTIVATEAPP is otherwise left out of the log.
    g_log_all = true;
    g_log.clear();
    set_app_active(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"X:ACTIVATE 0", "X:ACTIVATEAPP", "X:KILLFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    g_log.clear();
    // X gets both activation and focus back without the test naming it. The application message
    // comes second when leaving and first when returning, and the focus message is last both
    // times.
    set_app_active(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"X:ACTIVATEAPP", "X:ACTIVATE 1", "X:SETFOCUS"}));
    EXPECT_EQ(GetFocus(), x);
}

// Helpers of the class library's tests: a clean window manager per test and
// a loop that plays the script to its end.
#pragma once

#include <gtest/gtest.h>

#include "classlib.h"
#include "user/internal.h"

#include <string>

// The last prompt of a framework message box (the test program's app records it).
extern std::string g_lastPrompt;

// Dispatches until the script is played and the queue is empty.
inline void pump_script(int limit = 100000) {
    MSG m;
    for (int i = 0; i < limit; i++) {
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        } else if (tkf::user::script_pending()) {
            WaitMessage();
        } else {
            break;
        }
    }
}

class ClasslibTest : public ::testing::Test {
protected:
    void SetUp() override {
        tkf::user::init();
        // A test that waits for input it never gets ends the run instead of
        // hanging.
        tkf::user::set_safety_stop_ms(120000);
    }
    void TearDown() override {
        pump_script();
        tkf::user::reset_queue_for_tests();
        ReleaseCapture();
        CWnd::DeleteTempMap();
    }
};

// A memory DC compatible with the screen.
struct CMemDCFixture {
    CDC dc;
    CMemDCFixture() { dc.CreateCompatibleDC(nullptr); }
};

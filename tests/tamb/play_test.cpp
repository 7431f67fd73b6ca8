// Playing a series through a window's message queue, in process on the
// virtual clock: the notes and gaps by tempo, what the waits dispatch and
// what they leave queued, and a close or quit that stops the series.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bandplay.h"

using namespace tamb;

namespace {

std::vector<UINT> g_dispatched;

// A key posts a close, as Alt+F4 does in the game window.
LRESULT CALLBACK TestWndProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_dispatched.push_back(msg);
    if (msg == WM_KEYDOWN) PostMessage(h, WM_CLOSE, 0, 0);
    return DefWindowProc(h, msg, wParam, lParam);
}

int g_next = 0;
int Counting() { return g_next++; }

// Records when each musician starts and stops.
struct Recorder : CMusicianPlayer {
    struct Step {
        bool play;
        int musician;
        DWORD at;
    };
    std::vector<Step> steps;
    void PlayMusician(int k) override { steps.push_back({true, k, GetTickCount()}); }
    void StopMusician(int k) override { steps.push_back({false, k, GetTickCount()}); }
};

class BandPlay : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = TestWndProc;
            wc.lpszClassName = "TambPlayWindow";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hWnd = CreateWindow("TambPlayWindow", "band", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
        // Whatever the creation queued is not the test's.
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        g_dispatched.clear();
    }
    void TearDown() override { DestroyWindow(hWnd); }

    // A game whose series counts up: musicians 0, 1, 2, ...
    static void Start(CBandGame& game) {
        g_next = 0;
        game.NewGame(Counting);
        ASSERT_TRUE(game.StartSeries());
    }

    HWND hWnd = nullptr;
};

TEST_F(BandPlay, NotesAndGapsLastWhatTheTempoSays) {
    struct Case {
        int tempo, note, gap;
    };
    for (const Case& c : {Case{6, 700, 300}, Case{11, 200, 50}}) {
        SCOPED_TRACE(c.tempo);
        CBandGame game(false, 0);
        game.SetSettings(MODE_GAME, 6, c.tempo);
        Start(game);
        Recorder rec;
        EXPECT_FALSE(PlayNotes(hWnd, game, 3, rec));
        ASSERT_EQ(rec.steps.size(), 6u);
        for (int i = 0; i < 3; ++i) {
            const auto& play = rec.steps[2 * i];
            const auto& stop = rec.steps[2 * i + 1];
            EXPECT_TRUE(play.play && !stop.play);
            EXPECT_EQ(play.musician, i);
            EXPECT_EQ(stop.musician, i);
            EXPECT_NEAR((int)(stop.at - play.at), c.note, 10);
            if (i > 0) {
                EXPECT_NEAR((int)(play.at - rec.steps[2 * i - 1].at), c.gap, 10);
            }
        }
    }
}

TEST_F(BandPlay, AShortListPlaysWhatItHas) {
    CBandGame game(false, 0);
    Start(game);
    Recorder rec;
    EXPECT_FALSE(PlayNotes(hWnd, game, kSeriesNotes + 5, rec));
    EXPECT_EQ(rec.steps.size(), 2u * kSeriesNotes);
}

TEST_F(BandPlay, AWaitDispatchesAllButTheMouseButtons) {
    PostMessage(hWnd, WM_LBUTTONDOWN, 0, 0);
    PostMessage(hWnd, WM_RBUTTONUP, 0, 0);
    PostMessage(hWnd, WM_MOUSEMOVE, 0, 0);
    PostMessage(hWnd, WM_USER + 5, 0, 0);
    DWORD t0 = GetTickCount();
    EXPECT_FALSE(Wait(hWnd, 30));
    EXPECT_GE(GetTickCount() - t0, 300u);
    for (UINT m : {(UINT)WM_MOUSEMOVE, (UINT)(WM_USER + 5)})
        EXPECT_EQ(std::count(g_dispatched.begin(), g_dispatched.end(), m), 1) << m;
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, hWnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_LBUTTONDOWN);
    ASSERT_TRUE(PeekMessage(&m, hWnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_RBUTTONUP);
}

// A close or quit waiting when a series starts, or one that a key posts
// during it: the series stops within its first note, the musician is at
// rest, and the message is left for the outer loop, never dispatched.
TEST_F(BandPlay, ACloseOrQuitStopsTheSeriesAndStaysQueued) {
    struct Case {
        const char* name;
        UINT posted;  // what the test posts first
        UINT left;    // what must be left queued
    };
    const Case cases[] = {
        {"close", WM_CLOSE, WM_CLOSE},
        {"quit", WM_QUIT, WM_QUIT},
        {"a key that closes", WM_KEYDOWN, WM_CLOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBandGame game(false, 0);
        Start(game);
        if (c.posted == WM_QUIT)
            PostQuitMessage(4);
        else
            PostMessage(hWnd, c.posted, VK_F4, 0);
        g_dispatched.clear();
        Recorder rec;
        DWORD t0 = GetTickCount();
        EXPECT_TRUE(PlayNotes(hWnd, game, 5, rec));
        EXPECT_LT(GetTickCount() - t0, 100u);
        ASSERT_EQ(rec.steps.size(), 2u);
        EXPECT_TRUE(rec.steps[0].play);
        EXPECT_FALSE(rec.steps[1].play);
        EXPECT_EQ(std::count(g_dispatched.begin(), g_dispatched.end(), c.left), 0);
        MSG m;
        ASSERT_TRUE(PeekMessage(&m, nullptr, c.left, c.left, PM_REMOVE));
        if (c.left == WM_QUIT) {
            EXPECT_EQ(m.wParam, 4u);
        } else {
            EXPECT_EQ(m.hwnd, hWnd);
        }
    }
}

}  // namespace

// The real window under SDL's offscreen driver: a resize changes the scale
// and the place of the picture, clicks map back through them, the border
// takes no clicks, and the host window carries the main window's title.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backend/sdl_probe.h"
#include "user/internal.h"
#include "user/state.h"
#include "win16.h"

using namespace tkf::user;

namespace {

std::vector<int> g_commands;  // ids of the buttons clicked
int g_main_presses = 0;

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) g_commands.push_back((int)LOWORD(wParam));
    if (msg == WM_LBUTTONDOWN) ++g_main_presses;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class SdlWindow : public ::testing::Test {
protected:
    virtual bool full_screen() const { return false; }

    void SetUp() override {
        setenv("TKF_BACKEND", "sdl", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL's own window surface, not one kept in a GL texture: the same
        // surface for our code, without the software GL driver's leaks.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        unsetenv("TKF_SCALE");
        if (full_screen()) setenv("TKF_FULLSCREEN", "1", 1);
        else unsetenv("TKF_FULLSCREEN");
        init();
        host_ = sdl_host_window(&backend());
        ASSERT_NE(host_, nullptr) << "SDL's offscreen driver did not start";
        WNDCLASS wc{};
        wc.lpfnWndProc = MainProc;
        wc.lpszClassName = "SdlWindowTestMain";
        wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
        RegisterClass(&wc);
        main_ = CreateWindow("SdlWindowTestMain", "Varnex Games - Test", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                             nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main_, nullptr);
        CreateWindow("BUTTON", "One", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 100, 40, main_, (HMENU)1,
                     nullptr, nullptr);
        CreateWindow("BUTTON", "Two", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 400, 300, 100, 40, main_, (HMENU)2,
                     nullptr, nullptr);
        pump();
    }

    // Runs the message loop for a while of real time, as the program would.
    void pump(uint32_t ms = 60) {
        uint32_t end = SDL_GetTicks() + ms;
        MSG m;
        while ((int32_t)(SDL_GetTicks() - end) < 0) {
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
            SDL_Delay(2);
        }
    }

    void click_window(int x, int y) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.windowID = SDL_GetWindowID(host_);
                e.motion.x = x, e.motion.y = y;
            } else {
                e.button.windowID = SDL_GetWindowID(host_);
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = x, e.button.y = y;
            }
            SDL_PushEvent(&e);
            pump(30);
        }
    }

    // A pixel of the host window as shown, 0xRRGGBB.
    uint32_t shown(int x, int y) {
        backend().present();
        SDL_Surface* s = SDL_GetWindowSurface(host_);
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
        Uint8 r, g, b;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }

    SDL_Window* host_ = nullptr;
    HWND main_ = nullptr;
};

class SdlFullScreen : public SdlWindow {
protected:
    bool full_screen() const override { return true; }
};

}  // namespace

TEST_F(SdlWindow, ResizeRefitsThePictureAndClicksMapThroughIt) {
    // The offscreen display is 1024x768: the window opens at scale 1.
    EXPECT_EQ(sdl_fit(&backend()), (Fit{1, 0, 0}));
    int w = 0, h = 0;
    SDL_GetWindowSize(host_, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);

    ASSERT_TRUE(sdl_resize(&backend(), 1400, 1000));
    pump();
    Fit f = sdl_fit(&backend());
    EXPECT_EQ(f, (Fit{2, 60, 20}));
    // Black around the picture, the main window's red from its corner on,
    // each screen pixel two by two.
    EXPECT_EQ(shown(59, 20), 0x000000u);
    EXPECT_EQ(shown(60, 19), 0x000000u);
    EXPECT_EQ(shown(60, 20), 0xFF0000u);
    EXPECT_EQ(shown(60 + 1279, 20 + 959), 0xFF0000u);
    EXPECT_EQ(shown(60 + 1280, 20 + 959), 0x000000u);
    EXPECT_EQ(shown(60 + 2 * 150, 20 + 2 * 130), shown(60 + 2 * 450, 20 + 2 * 330));  // both button faces

    // A click on the second button where it is shown now reaches it; at its
    // place in the unscaled screen it reaches the main window instead.
    click_window(60 + 2 * 450, 20 + 2 * 320);
    EXPECT_EQ(g_commands, std::vector<int>{2});
    click_window(450, 320);
    EXPECT_EQ(g_commands, std::vector<int>{2});
    EXPECT_EQ(g_main_presses, 1);

    // The border takes no click.
    click_window(30, 500);
    click_window(700, 995);
    EXPECT_EQ(g_main_presses, 1);
    EXPECT_EQ(g_commands, std::vector<int>{2});

    // Smaller again: back to scale 1, centred; the first button at its place.
    ASSERT_TRUE(sdl_resize(&backend(), 1000, 700));
    pump();
    EXPECT_EQ(sdl_fit(&backend()), (Fit{1, 180, 110}));
    click_window(180 + 150, 110 + 120);
    EXPECT_EQ(g_commands, (std::vector<int>{2, 1}));
}

TEST_F(SdlWindow, HostTitleFollowsTheMainWindow) {
    pump();
    EXPECT_STREQ(SDL_GetWindowTitle(host_), "Varnex Games - Test");
    SetWindowText(main_, "Caf\xe9 au lait");  // the classic code page
    pump();
    EXPECT_STREQ(SDL_GetWindowTitle(host_), "Caf\xc3\xa9 au lait");
    // An owned window in front (a game, a dialog) leaves the title alone.
    HWND game = CreateWindow("SdlWindowTestMain", "Varnex Games -- Game", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                             main_, nullptr, nullptr, nullptr);
    pump();
    EXPECT_STREQ(SDL_GetWindowTitle(host_), "Caf\xc3\xa9 au lait");
    DestroyWindow(game);
    DestroyWindow(main_);
    pump();
    EXPECT_STREQ(SDL_GetWindowTitle(host_), "TOSKFENK");
}

TEST_F(SdlFullScreen, PictureCentredOnTheDisplayAndBorderTakesNoClick) {
    // The offscreen display is 1024x768: scale 1, centred.
    int w = 0, h = 0;
    SDL_GetWindowSize(host_, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(sdl_fit(&backend()), (Fit{1, 192, 144}));
    EXPECT_EQ(shown(191, 144), 0x000000u);
    EXPECT_EQ(shown(192, 144), 0xFF0000u);
    click_window(100, 100);
    EXPECT_EQ(g_main_presses, 0);
    click_window(192 + 150, 144 + 120);
    EXPECT_EQ(g_commands, std::vector<int>{1});
}

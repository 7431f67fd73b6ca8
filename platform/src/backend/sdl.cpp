// The SDL2 back end: a real window showing the screen surface through the
// system palette, scaled by a whole number; host mouse and keys become input.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "core/core.h"
#include "gdi/internal.h"
#include "user/state.h"

namespace tkf::user {

uint16_t active_window();

namespace {

int vk_of(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT: case SDLK_RALT: return VK_MENU;
        case SDLK_CAPSLOCK: return VK_CAPITAL;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_KP_0: return VK_NUMPAD0;
        case SDLK_KP_1: return VK_NUMPAD1;
        case SDLK_KP_2: return VK_NUMPAD2;
        case SDLK_KP_3: return VK_NUMPAD3;
        case SDLK_KP_4: return VK_NUMPAD4;
        case SDLK_KP_5: return VK_NUMPAD5;
        case SDLK_KP_6: return VK_NUMPAD6;
        case SDLK_KP_7: return VK_NUMPAD7;
        case SDLK_KP_8: return VK_NUMPAD8;
        case SDLK_KP_9: return VK_NUMPAD9;
        case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
        case SDLK_KP_PLUS: return VK_ADD;
        case SDLK_KP_MINUS: return VK_SUBTRACT;
        case SDLK_KP_PERIOD: return VK_DECIMAL;
        case SDLK_KP_DIVIDE: return VK_DIVIDE;
        case SDLK_SEMICOLON: return 0xBA;
        case SDLK_EQUALS: return 0xBB;
        case SDLK_COMMA: return 0xBC;
        case SDLK_MINUS: return 0xBD;
        case SDLK_PERIOD: return 0xBE;
        case SDLK_SLASH: return 0xBF;
        case SDLK_BACKQUOTE: return 0xC0;
        case SDLK_LEFTBRACKET: return 0xDB;
        case SDLK_BACKSLASH: return 0xDC;
        case SDLK_RIGHTBRACKET: return 0xDD;
        case SDLK_QUOTE: return 0xDE;
        default: return 0;
    }
}

HWND main_window_for_close() {
    for (uint16_t h : all_windows()) {
        Window* w = win(h);
        if (w && w->parent == kDesktop && !w->destroying && w->owner == 0) return hwnd_of(h);
    }
    return nullptr;
}

class Sdl : public Backend {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        w_ = gdi::screen_width();
        h_ = gdi::screen_height();
        scale_ = (int)std::clamp<long>(core::setting_int("TKF_SCALE", 1), 1, 8);
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (core::setting("TKF_FULLSCREEN") == "1") flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("TOSKFENK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w_ * scale_,
                                   h_ * scale_, flags);
        if (!window_) return close_fail();
        // The screen goes straight into the window's own surface, scaled by
        // whole numbers and centred; no renderer or texture in between.
        if (!SDL_GetWindowSurface(window_)) return close_fail();
        SDL_DisableScreenSaver();
        SDL_EnableScreenSaver();
        return true;
    }

    ~Sdl() override {
        for (auto& [k, c] : cursors_) SDL_FreeCursor(c);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool poll() override {
        bool any = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            any = true;
            handle(e);
        }
        uint32_t now = SDL_GetTicks();
        if (now - last_present_ >= 10) present();
        return any;
    }

    void wait_until(uint32_t deadline) override {
        present();
        uint32_t now = core::peek_ms();
        int timeout = 50;
        if (deadline != UINT32_MAX) timeout = (int32_t)(deadline - now) <= 0 ? 0 : (int)std::min<uint32_t>(50, deadline - now);
        if (timeout > 0) SDL_WaitEventTimeout(nullptr, timeout);
    }

    void present() override {
        last_present_ = SDL_GetTicks();
        uint64_t counter = gdi::screen_change_counter();
        if (counter == shown_counter_ && !first_) return;
        shown_counter_ = counter;
        convert_and_upload();
        SDL_UpdateWindowSurface(window_);
        if (first_) {
            first_ = false;
            core::trace("trace.note text=%s", core::quoted(("sdl frame " + std::to_string(w_) + "x" +
                                                            std::to_string(h_) + " scale " + std::to_string(scale_))
                                                               .c_str())
                                                  .c_str());
        }
    }

    void set_screen_saver(bool on) override {
        if (on) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
    }

    void warp_mouse(int x, int y) override {
        SDL_WarpMouseInWindow(window_, ox_ + x * scale_, oy_ + y * scale_);
    }

    void cursor_changed() override {
        HCURSOR c = current_cursor();
        if (!c || cursor_show_count() < 0) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_ShowCursor(SDL_ENABLE);
        uintptr_t key = tkf_handle_value(c);
        auto it = cursors_.find(key);
        if (it == cursors_.end()) {
            SDL_Cursor* sc = make_cursor(c);
            if (!sc) return;
            it = cursors_.emplace(key, sc).first;
        }
        SDL_SetCursor(it->second);
    }

    void update_only() { SDL_UpdateWindowSurface(window_); }

    // Converts the screen through the palette into the window's surface,
    // each pixel repeated scale x scale times, centred (black bars around
    // the picture in full screen).
    void convert_and_upload() {
        SDL_Surface* surf = SDL_GetWindowSurface(window_);
        if (!surf || surf->format->BytesPerPixel != 4) return;
        if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return;
        int ox = std::max(0, (surf->w - w_ * scale_) / 2), oy = std::max(0, (surf->h - h_ * scale_) / 2);
        if (ox != ox_ || oy != oy_ || surf->w != surf_w_ || surf->h != surf_h_) {
            SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, 0, 0, 0));
            ox_ = ox, oy_ = oy, surf_w_ = surf->w, surf_h_ = surf->h;
        }
        const auto& pal = gdi::system_palette();
        uint32_t lut[256];
        for (int i = 0; i < 256; ++i) lut[i] = SDL_MapRGB(surf->format, pal[i].r, pal[i].g, pal[i].b);
        const uint8_t* src = gdi::screen_pixels();
        const int sp = gdi::screen_pitch();
        auto* base = static_cast<uint8_t*>(surf->pixels);
        const int cols = std::min(w_, (surf->w - ox) / scale_), rows = std::min(h_, (surf->h - oy) / scale_);
        for (int y = 0; y < rows; ++y) {
            const uint8_t* s = src + size_t(y) * sp;
            uint8_t* row = base + size_t(oy + y * scale_) * surf->pitch + size_t(ox) * 4;
            auto* d = reinterpret_cast<uint32_t*>(row);
            if (scale_ == 1) {
                for (int x = 0; x < cols; ++x) d[x] = lut[s[x]];
                continue;
            }
            for (int x = 0; x < cols; ++x) {
                uint32_t c = lut[s[x]];
                for (int k = 0; k < scale_; ++k) d[x * scale_ + k] = c;
            }
            for (int k = 1; k < scale_; ++k) std::memcpy(row + size_t(k) * surf->pitch, row, size_t(cols) * scale_ * 4);
        }
        if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    }

private:
    bool close_fail() {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }

    SDL_Cursor* make_cursor(HCURSOR c) {
        const CursorImage* img = cursor_image(c);
        if (!img) return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        if (img->standard) {
            switch (img->standard) {
                case 32513: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
                case 32514: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
                case 32515: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
                default: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
            }
        }
        int s = scale_;
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, img->width * s, img->height * s, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surf) return nullptr;
        for (int y = 0; y < img->height * s; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + size_t(y) * surf->pitch);
            for (int x = 0; x < img->width * s; ++x) row[x] = img->argb[size_t(y / s) * img->width + x / s];
        }
        SDL_Cursor* sc = SDL_CreateColorCursor(surf, img->hot_x * s, img->hot_y * s);
        SDL_FreeSurface(surf);
        return sc;
    }

    // Window coordinates back to screen-surface coordinates.
    int screen_x(int x) const { return std::clamp((x - ox_) / scale_, 0, w_ - 1); }
    int screen_y(int y) const { return std::clamp((y - oy_) / scale_, 0, h_ - 1); }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                if (HWND m = main_window_for_close()) PostMessage(m, WM_CLOSE, 0, 0);
                else PostQuitMessage(0);
                break;
            case SDL_MOUSEMOTION: input_mouse_move(screen_x(e.motion.x), screen_y(e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                input_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN, screen_x(e.button.x), screen_y(e.button.y));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (int vk = vk_of(e.key.keysym.sym)) input_key(vk, e.type == SDL_KEYDOWN);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    set_app_active(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    set_app_active(true);
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    first_ = true;
                }
                break;
            default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    int ox_ = 0, oy_ = 0, surf_w_ = 0, surf_h_ = 0;
    int w_ = 640, h_ = 480, scale_ = 1;
    uint64_t shown_counter_ = 0;
    bool first_ = true;
    uint32_t last_present_ = 0;
    std::map<uintptr_t, SDL_Cursor*> cursors_;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend() {
    auto b = std::make_unique<Sdl>();
    if (!b->open()) return nullptr;
    return b;
}

// For the benchmark: SDL's own share of a frame, the window surface handed
// to the video driver with nothing converted.
bool sdl_update_only(Backend* b) {
    auto* s = dynamic_cast<Sdl*>(b);
    if (!s) return false;
    s->update_only();
    return true;
}

// For the benchmark: one frame converted and uploaded, and presented.
bool sdl_present_frame(Backend* b) {
    auto* s = dynamic_cast<Sdl*>(b);
    if (!s) return false;
    gdi::note_screen_changed();
    s->present();
    return true;
}

}  // namespace tkf::user

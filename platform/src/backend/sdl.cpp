// The SDL2 back end: a real window showing the screen surface through the
// system palette, scaled by a whole number; host mouse and keys become input.
#include <SDL.h>

#include <algorithm>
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
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return close_fail();
        // Logical size: the renderer scales and letterboxes, and mouse
        // positions come back in screen-surface coordinates.
        SDL_RenderSetLogicalSize(renderer_, w_, h_);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w_, h_);
        if (!texture_) return close_fail();
        SDL_DisableScreenSaver();
        SDL_EnableScreenSaver();
        return true;
    }

    ~Sdl() override {
        for (auto& [k, c] : cursors_) SDL_FreeCursor(c);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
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
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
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
        int wx = x, wy = y;
        SDL_RenderLogicalToWindow(renderer_, (float)x, (float)y, &wx, &wy);
        SDL_WarpMouseInWindow(window_, wx, wy);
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

    // Converts the screen through the palette into the texture (bench).
    void convert_and_upload() {
        void* pixels;
        int pitch;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
        const auto& pal = gdi::system_palette();
        uint32_t lut[256];
        for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | (uint32_t(pal[i].r) << 16) | (uint32_t(pal[i].g) << 8) | pal[i].b;
        const uint8_t* src = gdi::screen_pixels();
        int sp = gdi::screen_pitch();
        for (int y = 0; y < h_; ++y) {
            auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * pitch);
            const uint8_t* s = src + size_t(y) * sp;
            for (int x = 0; x < w_; ++x) d[x] = lut[s[x]];
        }
        SDL_UnlockTexture(texture_);
    }

private:
    bool close_fail() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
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

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                if (HWND m = main_window_for_close()) PostMessage(m, WM_CLOSE, 0, 0);
                else PostQuitMessage(0);
                break;
            case SDL_MOUSEMOTION: input_mouse_move(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                input_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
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
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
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

// For the benchmark: one frame converted and uploaded, and presented.
bool sdl_present_frame(Backend* b) {
    auto* s = dynamic_cast<Sdl*>(b);
    if (!s) return false;
    gdi::note_screen_changed();
    s->present();
    return true;
}

}  // namespace tkf::user

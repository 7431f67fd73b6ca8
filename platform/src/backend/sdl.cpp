// The SDL2 back end: a real window showing the screen surface through the
// system palette at the largest whole-number scale that fits the window (or
// the display, in full screen), centred on black; host mouse and keys become
// input, and the host window carries the main window's title.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "backend/fit.h"
#include "backend/sdl_probe.h"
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

// Each row of the screen through the palette into `scale` rows of the
// surface, each pixel `scale` times; a fixed scale lets the compiler unroll.
template <int S>
void convert_rows(const uint8_t* src, int src_pitch, uint8_t* dst, int dst_pitch, int cols, int rows,
                  const uint32_t* lut, int dynamic_scale) {
    const int s = S ? S : dynamic_scale;
    const size_t row_bytes = size_t(cols) * s * 4;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* in = src + size_t(y) * src_pitch;
        uint8_t* row = dst + size_t(y) * s * dst_pitch;
        auto* d = reinterpret_cast<uint32_t*>(row);
        for (int x = 0; x < cols; ++x) {
            const uint32_t c = lut[in[x]];
            for (int k = 0; k < s; ++k) d[x * s + k] = c;
        }
        for (int k = 1; k < s; ++k) std::memcpy(row + size_t(k) * dst_pitch, row, row_bytes);
    }
}

// The system's texts are in the classic Western code page; SDL wants UTF-8.
std::string utf8_of(const std::string& text) {
    std::string out;
    if (char* u = SDL_iconv_string("UTF-8", "WINDOWS-1252", text.c_str(), text.size() + 1)) {
        out = u;
        SDL_free(u);
        return out;
    }
    for (char c : text) out += (c & 0x80) ? '?' : c;
    return out;
}

class Sdl : public Backend {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        w_ = gdi::screen_width();
        h_ = gdi::screen_height();
        forced_ = (int)std::clamp<long>(core::setting_int("TKF_SCALE", 0), 0, 8);
        fullscreen_ = core::setting("TKF_FULLSCREEN") == "1";
        SDL_Rect usable{0, 0, w_, h_};
        bool have_usable = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        int scale = forced_ ? forced_ : fit_picture(usable.w, usable.h, w_, h_).scale;
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
        // Centred in the usable area (clear of panels and docks).
        auto centred = [&](int ww, int wh, int top, int left, int bottom, int right) {
            int fw = ww + left + right, fh = wh + top + bottom;
            return SDL_Rect{usable.x + (usable.w - fw) / 2 + left, usable.y + (usable.h - fh) / 2 + top, ww, wh};
        };
        SDL_Rect place = have_usable ? centred(w_ * scale, h_ * scale, 0, 0, 0, 0)
                                     : SDL_Rect{(int)SDL_WINDOWPOS_CENTERED, (int)SDL_WINDOWPOS_CENTERED,
                                                w_ * scale, h_ * scale};
        if (fullscreen_) {
            // The whole display from its corner, also where no window
            // manager moves a full-screen window there.
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_GetDisplayBounds(0, &place);
        }
        window_ = SDL_CreateWindow(kDefaultTitle, place.x, place.y, place.w, place.h, flags);
        if (!window_) return close_fail();
        SDL_SetWindowMinimumSize(window_, w_, h_);
        // The frame the window manager adds is known only once the window is
        // shown: the window and its frame must fit the usable area.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!fullscreen_ && have_usable && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
            top + left + bottom + right > 0) {
            if (!forced_) scale = fit_picture(usable.w - left - right, usable.h - top - bottom, w_, h_).scale;
            SDL_Rect at = centred(w_ * scale, h_ * scale, top, left, bottom, right);
            SDL_SetWindowSize(window_, at.w, at.h);
            SDL_SetWindowPosition(window_, at.x, at.y);
        }
        opened_scale_ = scale;
        // The screen goes straight into the window's own surface, scaled by
        // whole numbers and centred; no renderer or texture in between.
        if (!refit()) return close_fail();
        SDL_DisableScreenSaver();
        SDL_EnableScreenSaver();
        return true;
    }

    ~Sdl() override {
        free_cursors();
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
        follow_title();
        uint64_t counter = gdi::screen_change_counter();
        if (counter == shown_counter_ && !first_) return;
        shown_counter_ = counter;
        convert_and_upload();
        SDL_UpdateWindowSurface(window_);
        if (first_) {
            first_ = false;
            if (!(noted_ == fit_) || noted_w_ != surf_w_ || noted_h_ != surf_h_) {
                noted_ = fit_, noted_w_ = surf_w_, noted_h_ = surf_h_;
                std::string note = "sdl frame " + std::to_string(w_) + "x" + std::to_string(h_) + " scale " +
                                   std::to_string(fit_.scale) + " at " + std::to_string(fit_.x) + "," +
                                   std::to_string(fit_.y) + " in " + std::to_string(surf_w_) + "x" +
                                   std::to_string(surf_h_);
                core::trace("trace.note text=%s", core::quoted(note.c_str()).c_str());
            }
        }
    }

    void set_screen_saver(bool on) override {
        if (on) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
    }

    void warp_mouse(int x, int y) override {
        int px = fit_.x + x * fit_.scale + fit_.scale / 2, py = fit_.y + y * fit_.scale + fit_.scale / 2;
        SDL_WarpMouseInWindow(window_, px * win_w_ / std::max(surf_w_, 1), py * win_h_ / std::max(surf_h_, 1));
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

    SDL_Window* window() const { return window_; }
    Fit fit() const { return fit_; }
    void update_only() { SDL_UpdateWindowSurface(window_); }

    // Converts the screen through the palette into the window's surface at
    // the chosen scale and offset; the border is cleared to black whenever
    // the window changed size.
    void convert_and_upload() {
        SDL_Surface* surf = SDL_GetWindowSurface(window_);
        if (!surf || surf->format->BytesPerPixel != 4) return;
        if (surf->w != surf_w_ || surf->h != surf_h_) refit_to(surf->w, surf->h);
        if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return;
        if (need_clear_) {
            SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, 0, 0, 0));
            need_clear_ = false;
        }
        const auto& pal = gdi::system_palette();
        uint32_t lut[256];
        for (int i = 0; i < 256; ++i) lut[i] = SDL_MapRGB(surf->format, pal[i].r, pal[i].g, pal[i].b);
        const int s = fit_.scale;
        const int cols = std::min(w_, (surf->w - fit_.x) / s), rows = std::min(h_, (surf->h - fit_.y) / s);
        const uint8_t* src = gdi::screen_pixels();
        const int sp = gdi::screen_pitch();
        uint8_t* dst = static_cast<uint8_t*>(surf->pixels) + size_t(fit_.y) * surf->pitch + size_t(fit_.x) * 4;
        switch (s) {
            case 1: convert_rows<1>(src, sp, dst, surf->pitch, cols, rows, lut, s); break;
            case 2: convert_rows<2>(src, sp, dst, surf->pitch, cols, rows, lut, s); break;
            case 3: convert_rows<3>(src, sp, dst, surf->pitch, cols, rows, lut, s); break;
            case 4: convert_rows<4>(src, sp, dst, surf->pitch, cols, rows, lut, s); break;
            default: convert_rows<0>(src, sp, dst, surf->pitch, cols, rows, lut, s); break;
        }
        if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    }

    // The host window has its size now (the player resized it, or full
    // screen gave it the display): the picture at the scale that fits.
    bool refit() {
        SDL_Surface* surf = SDL_GetWindowSurface(window_);
        if (!surf) return false;
        refit_to(surf->w, surf->h);
        return true;
    }

private:
    static constexpr const char* kDefaultTitle = "TOSKFENK";

    bool close_fail() {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }

    void refit_to(int sw, int sh) {
        // A forced scale holds in full screen, and in a window until the
        // player gives it another size than the one it opened with.
        if (!fullscreen_ && (sw != w_ * opened_scale_ || sh != h_ * opened_scale_)) forced_ = 0;
        fit_ = fit_picture(sw, sh, w_, h_, forced_);
        SDL_GetWindowSize(window_, &win_w_, &win_h_);
        surf_w_ = sw, surf_h_ = sh;
        first_ = need_clear_ = true;
        if (cursor_scale_ != fit_.scale) {
            // Cursors are drawn at the picture's scale.
            bool had = cursor_scale_ != 0;
            free_cursors();
            cursor_scale_ = fit_.scale;
            if (had) cursor_changed();
        }
    }

    void free_cursors() {
        for (auto& [k, c] : cursors_) SDL_FreeCursor(c);
        cursors_.clear();
    }

    // The host window's title is the title of the program's main window: the
    // first top-level window without an owner, while it lives.
    void follow_title() {
        Window* m = win(main_);
        if (!m || m->destroying || m->parent != kDesktop || m->owner != 0) {
            main_ = 0;
            for (uint16_t h : all_windows()) {
                Window* w = win(h);
                if (w && w->parent == kDesktop && !w->destroying && w->owner == 0) main_ = h;  // backmost
            }
            m = win(main_);
        }
        const std::string& title = m && !m->title.empty() ? m->title : std::string(kDefaultTitle);
        if (title == shown_title_) return;
        shown_title_ = title;
        SDL_SetWindowTitle(window_, utf8_of(title).c_str());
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
        int s = fit_.scale;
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

    // Host window coordinates to screen-surface coordinates; false in the
    // black border around the picture.
    bool to_screen(int x, int y, int& sx, int& sy) const {
        if (win_w_ > 0 && win_w_ != surf_w_) x = int(int64_t(x) * surf_w_ / win_w_);
        if (win_h_ > 0 && win_h_ != surf_h_) y = int(int64_t(y) * surf_h_ / win_h_);
        return area_to_picture(fit_, w_, h_, x, y, sx, sy);
    }

    void mouse_button(const SDL_MouseButtonEvent& b) {
        int button = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1 : 2;
        bool down = b.type == SDL_MOUSEBUTTONDOWN;
        int sx = 0, sy = 0;
        bool inside = to_screen(b.x, b.y, sx, sy);
        // A press in the border reaches no window; a release reaches the
        // window that had its press, at the nearest edge of the picture.
        if (down) {
            if (!inside) return;
            pressed_ |= 1u << button;
        } else {
            if (!(pressed_ & (1u << button))) return;
            pressed_ &= ~(1u << button);
        }
        input_mouse_button(button, down, sx, sy);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                if (HWND m = main_window_for_close()) PostMessage(m, WM_CLOSE, 0, 0);
                else PostQuitMessage(0);
                break;
            case SDL_MOUSEMOTION: {
                // In the border the pointer stays at the picture's edge, as
                // at the edge of a real screen.
                int sx = 0, sy = 0;
                to_screen(e.motion.x, e.motion.y, sx, sy);
                input_mouse_move(sx, sy);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: mouse_button(e.button); break;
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
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    refit();
                }
                break;
            default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    int w_ = 640, h_ = 480;
    int forced_ = 0;         // TKF_SCALE (0: choose)
    int opened_scale_ = 1;
    bool fullscreen_ = false;
    Fit fit_;
    int surf_w_ = 0, surf_h_ = 0;  // the window surface (pixels)
    int win_w_ = 0, win_h_ = 0;    // the window (mouse coordinates)
    bool need_clear_ = true;  // the border is not black yet
    Fit noted_{0, 0, 0};
    int noted_w_ = 0, noted_h_ = 0;
    unsigned pressed_ = 0;   // buttons whose press reached a window
    uint16_t main_ = 0;
    std::string shown_title_ = kDefaultTitle;
    uint64_t shown_counter_ = 0;
    bool first_ = true;
    uint32_t last_present_ = 0;
    int cursor_scale_ = 0;
    std::map<uintptr_t, SDL_Cursor*> cursors_;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend() {
    auto b = std::make_unique<Sdl>();
    if (!b->open()) return nullptr;
    return b;
}

static Sdl* sdl_of(Backend* b) { return dynamic_cast<Sdl*>(b); }

SDL_Window* sdl_host_window(Backend* b) {
    Sdl* s = sdl_of(b);
    return s ? s->window() : nullptr;
}

Fit sdl_fit(Backend* b) {
    Sdl* s = sdl_of(b);
    return s ? s->fit() : Fit{};
}

bool sdl_resize(Backend* b, int w, int h) {
    Sdl* s = sdl_of(b);
    if (!s) return false;
    SDL_SetWindowSize(s->window(), w, h);
    s->poll();
    return true;
}

bool sdl_convert_only(Backend* b) {
    Sdl* s = sdl_of(b);
    if (!s) return false;
    s->convert_and_upload();
    return true;
}

bool sdl_update_only(Backend* b) {
    Sdl* s = sdl_of(b);
    if (!s) return false;
    s->update_only();
    return true;
}

bool sdl_present_frame(Backend* b) {
    Sdl* s = sdl_of(b);
    if (!s) return false;
    gdi::note_screen_changed();
    s->present();
    return true;
}

}  // namespace tkf::user

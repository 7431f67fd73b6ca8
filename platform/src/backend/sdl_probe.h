// What the benchmark and the back end's tests reach inside the SDL back end.
#pragma once

#include "backend/fit.h"

struct SDL_Window;

namespace tkf::user {

struct Backend;

// Null when `b` is not the SDL back end.
SDL_Window* sdl_host_window(Backend* b);
// Where the screen is drawn in the host window now.
Fit sdl_fit(Backend* b);
// Resizes the host window as a player would and lets the back end see it.
bool sdl_resize(Backend* b, int w, int h);
// The screen converted through the palette into the window surface: our
// whole share of a present.
bool sdl_convert_only(Backend* b);
// The video driver's share: the window surface handed over, nothing converted.
bool sdl_update_only(Backend* b);
// One whole frame: converted and handed over.
bool sdl_present_frame(Backend* b);

}  // namespace tkf::user

// The screen surface and its PNG snapshot.
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "core/core.h"
#include "gdi/gdi_private.h"

namespace tkf::gdi {

namespace {

// Owns the 8-bit, palette-indexed screen surface and hands out its pixels, size and pitch. The
// surface is made on the first call that needs it and lives until the process ends. Drawing code
// reports writes by raising a counter, so a reader can compare two values of it instead of
// comparing pixels. Memory surfaces come from the same place, and a PNG snapshot turns indices
// into RGB through the system palette in force at that moment.
uint64_t g_changes = 1;

Surface* make_screen() {
    int w = 640, h = 480;
    std::string s = core::setting("TKF_SCREEN", "640x480");
    int sw = 0, sh = 0;
    // Both numbers must parse and lie in range, or the default stays whole: "800x600" is taken,
    // while "800x100" gives 640x480.
    if (std::sscanf(s.c_str(), "%dx%d", &sw, &sh) == 2 && sw >= 320 && sh >= 200 && sw <= 8192 &&
        sh <= 8192) {
        w = sw;
        h = sh;
    }
    auto* surf = new Surface;
    surf->w = w;
    surf->h = h;
    // Rounds the row length up to a multiple of 16, so a width of 1366 has a pitch of 1376; step
    // between rows by pitch, not by width.
    surf->pitch = (w + 15) & ~15;
    surf->own.assign(static_cast<size_t>(surf->pitch) * h, 0);
    surf->px = surf->own.data();
    surf->is_screen = true;
    return surf;
}

}  // namespace

Surface& screen_surface() {
    static Surface* s = make_screen();
    return *s;
}

void screen_touched() { ++g_changes; }
void note_screen_changed() { ++g_changes; }
uint64_t screen_change_counter() { return g_changes; }

uint8_t* screen_pixels() { return screen_surface().px; }
int screen_width() { return screen_surface().w; }
int screen_height() { return screen_surface().h; }
int screen_pitch() { return screen_surface().pitch; }

std::shared_ptr<Surface> make_surface(int w, int h, bool mono) {
    // The product is taken in 64 bits so that large sides cannot overflow before the comparison.
    if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide ||
        static_cast<int64_t>(w) * h > kMaxBitmapPixels)
        return nullptr;
    auto s = std::make_shared<Surface>();
    s->w = w;
    s->h = h;
    s->pitch = w;
    s->mono = mono;
    try {
        s->own.assign(static_cast<size_t>(w) * h, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    s->px = s->own.data();
    return s;
}

bool write_screen_png(const std::string& path) {
    Surface& s = screen_surface();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        if (png) png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(s.w) * 3);
    // libpng reports errors by jumping back here, so the row buffer is built before this point and
    // both cleanup steps are repeated in the branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, s.w, s.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto& pal = system_palette();
    for (int y = 0; y < s.h; ++y) {
        const uint8_t* src = s.row(y);
        for (int x = 0; x < s.w; ++x) {
            const Rgb& c = pal[src[x]];
            row[x * 3] = c.r;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a failed close counts as a failed snapshot.
    return std::fclose(f) == 0;
}

}  // namespace tkf::gdi

/*
 * Decodes PNG bytes to packed RGB through libpng's simplified API and counts differing pixels; a
 * failed decode comes back as an empty Image.
 */
#include "screenshot.h"

#include <png.h>

#include <algorithm>

#include "run.h"

namespace tkftest {

Image DecodePng(const std::string& bytes) {
    Image im;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return im;
    img.format = PNG_FORMAT_RGB;
    im.rgb.resize(PNG_IMAGE_SIZE(img));
    // im.rgb is already sized here, so a fresh Image is returned; width and height are set only
    // after a full read.
    if (!png_image_finish_read(&img, nullptr, im.rgb.data(), 0, nullptr)) return Image{};
    im.width = (int)img.width;
    im.height = (int)img.height;
    return im;
}

Image ReadPng(const std::filesystem::path& file) { return DecodePng(ReadFile(file)); }

long DifferentPixels(const Image& a, const Image& b, int top) {
    long n = 0;
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    for (int y = std::max(top, 0); y < h; ++y)
        for (int x = 0; x < w; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

}  // namespace tkftest

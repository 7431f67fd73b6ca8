// The choice of scale and offset for the 640x480 screen in a desktop or a
// window, and points of the window back to the screen.
#include <gtest/gtest.h>

#include "backend/fit.h"

using tkf::user::Fit;
using tkf::user::area_to_picture;
using tkf::user::fit_picture;

namespace {

struct Case {
    const char* what;
    int area_w, area_h, forced;
    Fit want;
};

const Case kCases[] = {
    {"exact fit at 1", 640, 480, 0, {1, 0, 0}},
    {"exact fit at 2", 1280, 960, 0, {2, 0, 0}},
    {"exact fit at 3", 1920, 1440, 0, {3, 0, 0}},
    {"one pixel short in width", 1279, 960, 0, {1, 319, 240}},
    {"one pixel short in height", 1280, 959, 0, {1, 320, 239}},
    {"one pixel over", 1281, 961, 0, {2, 0, 0}},
    {"1920x1080 desktop", 1920, 1080, 0, {2, 320, 60}},
    {"1920x1050 usable area", 1920, 1050, 0, {2, 320, 45}},
    {"2560x1440 desktop", 2560, 1440, 0, {3, 320, 0}},
    {"3840x2160 desktop", 3840, 2160, 0, {4, 640, 120}},
    {"1366x768 laptop", 1366, 768, 0, {1, 363, 144}},
    {"portrait 1080x1920", 1080, 1920, 0, {1, 220, 720}},
    {"portrait 1440x2560", 1440, 2560, 0, {2, 80, 800}},
    {"portrait exact width", 1280, 2560, 0, {2, 0, 800}},
    {"smaller than the screen", 639, 479, 0, {1, 0, 0}},
    {"much smaller, wide", 800, 300, 0, {1, 80, 0}},
    {"nothing at all", 0, 0, 0, {1, 0, 0}},
    {"negative size", -5, -5, 0, {1, 0, 0}},
    {"forced scale that fits", 1920, 1080, 1, {1, 640, 300}},
    {"forced scale too big", 1024, 768, 2, {2, 0, 0}},
};

}  // namespace

TEST(BackendFit, ScaleAndOffsetForEachArea) {
    for (const Case& c : kCases) {
        Fit f = fit_picture(c.area_w, c.area_h, 640, 480, c.forced);
        EXPECT_EQ(f.scale, c.want.scale) << c.what;
        EXPECT_EQ(f.x, c.want.x) << c.what;
        EXPECT_EQ(f.y, c.want.y) << c.what;
    }
}

TEST(BackendFit, WindowPointsMapBackThroughScaleAndOffset) {
    const Fit f{2, 320, 60};  // 1920x1080
    struct Point {
        int x, y;
        bool inside;
        int sx, sy;
    };
    const Point points[] = {
        {320, 60, true, 0, 0},        // the picture's first pixel
        {321, 61, true, 0, 0},        // still the first screen pixel
        {322, 60, true, 1, 0},
        {1599, 1019, true, 639, 479}, // its last pixel
        {319, 60, false, 0, 0},       // border, left
        {320, 59, false, 0, 0},       // border, top
        {1600, 500, false, 639, 220}, // border, right: the nearest edge point
        {900, 1020, false, 290, 479}, // border, bottom
        {0, 0, false, 0, 0},
        {1919, 1079, false, 639, 479},
    };
    for (const Point& p : points) {
        int sx = -1, sy = -1;
        EXPECT_EQ(area_to_picture(f, 640, 480, p.x, p.y, sx, sy), p.inside) << p.x << "," << p.y;
        EXPECT_EQ(sx, p.sx) << p.x << "," << p.y;
        EXPECT_EQ(sy, p.sy) << p.x << "," << p.y;
    }
}

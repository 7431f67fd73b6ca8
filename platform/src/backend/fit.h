// Where the screen surface goes in the host window: a whole-number scale
// and an offset. Kept free of SDL so that the choice can be checked alone.
#pragma once

#include <algorithm>

namespace tkf::user {

struct Fit {
    int scale = 1;
    int x = 0;  // the picture's top left corner in the area
    int y = 0;
    bool operator==(const Fit& o) const { return scale == o.scale && x == o.x && y == o.y; }
};

// A picture of pic_w x pic_h in an area of area_w x area_h: the largest
// whole scale at which it fits (at least 1; `forced` > 0 takes that scale
// instead), centred. An area too small for the picture keeps it at the top
// left, cut at the right and bottom, rather than losing its title bars and
// menus off the top.
inline Fit fit_picture(int area_w, int area_h, int pic_w, int pic_h, int forced = 0) {
    Fit f;
    area_w = std::max(area_w, 0);
    area_h = std::max(area_h, 0);
    if (pic_w <= 0 || pic_h <= 0) return f;
    f.scale = forced > 0 ? forced : std::max(1, std::min(area_w / pic_w, area_h / pic_h));
    f.x = std::max(0, (area_w - pic_w * f.scale) / 2);
    f.y = std::max(0, (area_h - pic_h * f.scale) / 2);
    return f;
}

// A point of the area back to the picture: false when it lies outside the
// picture (the black border); sx, sy are then the nearest picture point.
inline bool area_to_picture(const Fit& f, int pic_w, int pic_h, int x, int y, int& sx, int& sy) {
    int dx = x - f.x, dy = y - f.y;
    bool inside = dx >= 0 && dy >= 0 && dx < pic_w * f.scale && dy < pic_h * f.scale;
    sx = std::clamp(dx / f.scale, 0, pic_w - 1);
    sy = std::clamp(dy / f.scale, 0, pic_h - 1);
    return inside;
}

}  // namespace tkf::user

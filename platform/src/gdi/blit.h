// The block-transfer core shared by BitBlt, StretchBlt and the DIB calls.
#pragma once

#include "gdi/gdi_private.h"

namespace tkf::gdi {

// How source pixels change format on the way: colour to monochrome (equal to
// the source's background colour: white, else black) or monochrome to colour
// (black takes the destination's text colour, white its background colour).
struct Conv {
    enum Kind { None, ToMono, ToColour } kind = None;
    uint8_t text = 0;
    uint8_t bk = 0;
};

// Pixels to read: a surface, or a buffer whose pixel (0, 0) stands at
// surface position (ox, oy); only `bounds` may be read.
struct Source {
    const Surface* surf = nullptr;
    const uint8_t* base = nullptr;
    int pitch = 0;
    int ox = 0;
    int oy = 0;
    RECT bounds{0, 0, 0, 0};
    bool mono = false;  // the pixels were monochrome before any conversion
    Conv conv;
};

// Destination in logical coordinates of d; source rectangle in source surface
// coordinates. `brush` overrides the DC's brush for the pattern (null: the DC's).
bool blit(DcObj* d, int x, int y, int w, int h, const Source* src, int sx, int sy, int sw, int sh,
          uint8_t rop, bool stretch, HBRUSH brush);
Source source_of(DcObj* srcdc, DcObj* dst);

}  // namespace tkf::gdi

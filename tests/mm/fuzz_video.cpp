// Fuzzes our handling of AVI files in front of the decoders, from memory:
// opening, the length and rate read from the headers, playing the frames
// in order with the sound, scaling the picture and seeking back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mm/video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto v = tkf::mm::VideoFile::open_memory(std::span<const uint8_t>(data, size), true, why);
    if (!v) return 0;
    (void)v->length_ms();
    (void)v->fps();
    v->sound_from(0);
    float pcm[2 * 256];
    uint8_t px[16 * 12 * 3];
    uint32_t ms = 0;
    for (int k = 0; k < 32; ++k) {
        v->show_at(ms);
        v->fill_sound(50);
        v->pull_sound(pcm, 256);
        if (k == 0) v->render_bgr(16, 12, px, 16 * 3);
        uint32_t next = v->next_frame_ms();
        if (next == UINT32_MAX || v->broken()) break;
        ms = next;
    }
    v->render_bgr(16, 12, px, 16 * 3);
    v->show_at(0);  // back to the first frame
    v->sound_stop();
    return 0;
}

// Files of the front end: the logo, the main menu scroll and the credits
// slides, the title music, the five videos and the video frame.
#include <cmath>

#include "pieces.h"
#include "synth.h"

namespace {

using namespace dg;

// Main menu scroll (320 x 330): six buttons stacked from y 70, 250 wide.
Image main_menu() {
    // Wide enough for the new-game dialog's two columns (texts at x 72 and
    // 262, their buttons beneath), which lies on the same scroll.
    Image im = scroll_picture(460, 330, 26, 0x3E1);
    // The heading and the rule at y 56 must stay above y 63, where the new-game dialog writes its
    // first texts, and above y 70, where the main menu's first button starts. The ornament sits at
    // x 230, half of the 460 width.
    draw_text_centered(im, 0, 28, 460, 50, "Tosk 'n' Fenk", Font{20, true}, C::Text());
    line(im, 90, 56, 370, 56, C::ParchmentEdge());
    ornament(im, 230, 56, 6, C::ParchmentEdge());
    return im;
}

// Paints a sky over the top two thirds, then three rows of hills from back to front, each covering
// part of the one behind. The wave offsets come only from the seed, so a video that passes the
// same seed for each frame gets a background that stands still.
void sky_and_hills(Image& im, uint64_t seed, bool night = false) {
    gradient_rect(im, 0, 0, im.w, im.h * 2 / 3, night ? Rgb{10, 10, 50} : Rgb{90, 150, 230},
                  night ? Rgb{60, 40, 90} : Rgb{200, 225, 250}, seed);
    Rng r(seed);
    for (int layer = 0; layer < 3; ++layer) {
        // The layers are told apart by colour: the farthest takes the palette match of a pale
        // green, the nearest the dark green.
        uint8_t c = layer == 0 ? pal(120, 170, 110) : layer == 1 ? 240 : C::DarkGreen;
        // The outline starts in the bottom left corner and ends in the bottom right one, so the
        // polygon fills everything below the wave.
        std::vector<std::pair<int, int>> pts{{0, im.h}};
        // The base lines lie at 0.55, 0.67 and 0.79 of the height. In a 240 high frame the first
        // is 132, and the two waves move it by at most 18 + 9 = 27, so the farthest hill begins no
        // lower than 159 and hides the lower end of the sky at 160.
        double ph = r.unit() * 6, base = im.h * (0.55 + 0.12 * layer);
        for (int x = 0; x <= im.w; x += 8)
            pts.push_back({x, int(base - 18 * std::sin(x * 0.011 + ph) - 9 * std::sin(x * 0.031 + ph * 2))});
        pts.push_back({im.w, im.h});
        fill_polygon(im, pts, c);
    }
}

Image logo() {
    Image im(640, 480, C::Black);
    gradient_rect(im, 0, 0, 640, 480, {20, 20, 60}, {0, 0, 0}, 0x10);
    star(im, 320, 190, 90, 245);
    star(im, 320, 190, 60, C::Yellow);
    // The disc and the letter share one 48 x 48 box around (320, 190), the centre of both stars;
    // move all four together.
    fill_ellipse(im, 296, 166, 344, 214, C::DarkBlue);
    draw_text_centered(im, 296, 166, 344, 214, "V", Font{36, true}, C::Yellow);
    outlined_text(im, 320, 300, "Varnex Games", Font{44, true}, C::Yellow, C::DarkRed);
    draw_text_centered(im, 0, 360, 640, 390, "presents", Font{20, false}, C::LightGrey);
    return im;
}

struct Slide {
    const char* title;
    std::vector<const char*> lines;
};

// Draws slide k, which must be 0 to 11 because it indexes the table unchecked. The star positions
// are worked out from k and the star's number, not drawn at random: star 1 of slide 0 lands at x
// 40 + 97 = 137, y 38 + 53 % 14 = 49.
Image credit(int k) {
    static const Slide slides[12] = {
        {"Tosk 'n' Fenk", {"A game package in many parts", "", "Thank you for playing!"}},
        {"Game Design", {"The Tosk 'n' Fenk team", "", "Board game, grand tour", "and nineteen mini-games"}},
        {"Programming", {"The Tosk 'n' Fenk team", "", "Front end and board game", "Game pickers", "Mini-games"}},
        {"Platform", {"Windows, pictures, sounds", "and videos of our own"}},
        {"Pictures", {"Drawn line by line", "by the data tree generator", "", "Maps, doors, dice and scrolls"}},
        {"Music", {"Original tunes", "composed note by note", "", "Title theme", "Game themes"}},
        {"Sound Effects", {"Clicks, chimes and buzzers", "synthesised for every game", "", "Narrations"}},
        {"Stories", {"The fairy tale of", "Tosk and Fenk", "", "Rules texts for every game"}},
        {"Testing", {"Every game played", "headless and in a window"}},
        {"Special Thanks", {"To everyone who", "rolled the dice"}},
        {"Tosk", {"The first hero", "", "tall hat, long strides"}},
        {"Fenk", {"The second hero", "", "small cap, quick feet", "", "The End"}},
    };
    const Slide& s = slides[k];
    Image im(640, 480, C::Black);
    gradient_rect(im, 0, 0, 640, 480, {30, 10, 40}, {5, 5, 15}, 0xC0 + uint64_t(k));
    frame_rect(im, 20, 20, 620, 460, 245, 2);
    frame_rect(im, 26, 26, 614, 454, C::DarkYellow);
    outlined_text(im, 320, 70, s.title, Font{36, true}, C::Yellow, C::DarkRed);
    // Lines are 34 apart in boxes 30 high. The longest lists here have five, so the last box ends
    // at 160 + 4 * 34 + 30 = 326. An eighth line would end at 428 and meet the lower stars, which
    // are centred from y 430 down.
    int y = 160;
    for (const char* l : s.lines) {
        draw_text_centered(im, 0, y, 640, y + 30, l, Font{22, false}, C::Cream);
        y += 34;
    }
    // 10 and 11 are the table positions of the Tosk and Fenk slides, so reordering the slides
    // means changing these numbers too.
    if (k == 10 || k == 11) hero(im, 540, 430, 150, k == 10, true);
    // Stars along the top and bottom borders, clear of the text.
    for (int i = 0; i < 14; ++i)
        star(im, 40 + (i * 97 + k * 31) % 560, i % 2 ? 38 + (i * 53 + k * 17) % 14 : 430 + (i * 29 + k * 11) % 14, 4, C::Yellow);
    return im;
}

// The frame around a framed video: 640 x 480, the video's 320 x 240 in the
// middle (its own window covers it).
Image video_frame() {
    Image im(640, 480, C::Black);
    gradient_rect(im, 0, 0, 640, 480, {40, 20, 10}, {10, 5, 0}, 0xF4A);
    Image scroll = scroll_picture(420, 330, 30, 0xF4B);
    // (640 - 420) / 2 = 110 and (480 - 330) / 2 = 75 put the scroll in the middle.
    im.blit(scroll, 110, 75, true);
    // The wood shows as a border 4 pixels wide, because the black 320 x 240 opening is drawn over
    // it afterwards.
    fill_rect(im, 156, 116, 484, 364, C::WoodDark());
    fill_rect(im, 160, 120, 480, 360, C::Black);
    return im;
}

// ------------------------------------------------------------ videos
constexpr int kFps = 10;

// Makes a tune of quarter-second notes, the same for the same seed string. Notes come from a major
// pentatonic scale with its octave, over a base key that is also drawn from the seed; some draws
// put key 0 in place of a scale note.
synth::Wave video_tune(const std::string& seed, double secs, bool bells) {
    Rng r(seed);
    std::vector<int> keys;
    int base = 60 + r.range(0, 5);
    const int scale[] = {0, 2, 4, 7, 9, 12};
    for (int i = 0; i < int(secs / 0.25); ++i) keys.push_back(r.range(0, 5) == 0 ? 0 : base + scale[r.range(0, 5)]);
    auto w = synth::melody(11025, keys, 0.25, 0.5f, bells);
    // Cuts or pads the sound to exactly the asked length: 4.0 seconds give 44100 samples. Callers
    // pass their frame count divided by kFps, as 40 / 10 = 4.0, so a change to a video's frame
    // count needs the same change here.
    w.resize(size_t(secs * 11025), 0.0f);
    synth::normalise(w, 0.6f);
    return w;
}

Video logo_video() {
    Video v;
    v.fps = kFps;
    for (int f = 0; f < 40; ++f) {
        Image im(320, 240, C::Black);
        // Dividing by 39, not 40, makes t exactly 1 on the last frame.
        double t = f / 39.0;
        // The star grows from 10 to 70 and is full size once t reaches 0.625, at frame 25. The
        // name appears from frame 18 and "presents" from frame 30, which leaves ten frames of the
        // finished picture.
        int r = 10 + int(60 * std::min(1.0, t * 1.6));
        star(im, 160, 95, r, 245);
        star(im, 160, 95, r * 2 / 3, C::Yellow);
        if (t > 0.45) outlined_text(im, 160, 165, "Varnex Games", Font{26, true}, C::Yellow, C::DarkRed);
        if (t > 0.75) draw_text_centered(im, 0, 200, 320, 220, "presents", Font{14, false}, C::LightGrey);
        v.frames.push_back(im);
    }
    v.audio = video_tune("LOGO.AVI", 4.0, true);
    return v;
}

Video title_video() {
    Video v;
    v.fps = kFps;
    const std::string title = "Tosk 'n' Fenk";
    for (int f = 0; f < 60; ++f) {
        Image im(320, 240);
        sky_and_hills(im, 0x7171);
        double t = f / 59.0;
        // Letters fall into place one after another.
        Font font{34, true};
        // Starts at the left edge of the centred title; each letter then moves x on by its own
        // width, and half of that width gives the letter's centre.
        int x = 160 - text_width(title, font) / 2;
        for (size_t i = 0; i < title.size(); ++i) {
            // Each letter starts 0.08 behind the one before it. The first has landed by frame 27;
            // the thirteenth starts at t 0.96 / 2.2 = 0.44 and has landed by frame 53, before the
            // video ends. A longer title needs a smaller delay or a faster factor.
            double lt = std::clamp(t * 2.2 - i * 0.08, 0.0, 1.0);
            // Falls from y -40 to 60, quickly at first and slowing down: halfway through, at lt
            // 0.5, the letter is already at y 35.
            int y = int(-40 + (60 + 40) * (1 - (1 - lt) * (1 - lt)));
            std::string ch(1, title[i]);
            outlined_text(im, x + text_width(ch, font) / 2, y, ch, font, C::Yellow, C::DarkRed);
            x += text_width(ch, font);
        }
        // The heroes walk towards each other, from x 30 to 120 and from x 290 to 200.
        int walk = int(t * 90);
        hero(im, 30 + walk, 225, 80, true, t > 0.8);
        hero(im, 290 - walk, 225, 62, false, t > 0.8);
        v.frames.push_back(im);
    }
    v.audio = video_tune("TITLE.AVI", 6.0, false);
    return v;
}

Video fairy_tale() {
    Video v;
    v.fps = kFps;
    const char* captions[4] = {"Once upon a time, in a land of hills,", "two friends, Tosk and Fenk, set out",
                               "to play every game in the land,", "and to find who plays them best."};
    for (int f = 0; f < 120; ++f) {
        Image im(320, 240);
        // Four scenes of 30 frames, three seconds each. The scene number also indexes the
        // captions, so more than 120 frames would need more captions.
        int scene = f / 30;
        double t = (f % 30) / 29.0;
        // The seed changes with the scene only, so the land changes at a cut and rests in between;
        // the last scene is at night.
        sky_and_hills(im, 0xFA1 + uint64_t(scene), scene == 3);
        if (scene == 0) {
            fill_ellipse(im, 240, 20, 280, 60, C::Yellow);
            fill_rect(im, 60, 120, 110, 170, C::WoodLight());
            fill_polygon(im, {{52, 120}, {118, 120}, {85, 92}}, C::DarkRed);
        } else {
            // Each scene starts the walk afresh, 20 further right: 40 to 160, then 60 to 180, then
            // 80 to 200. Fenk stays 30 behind Tosk.
            hero(im, int(40 + t * 120 + (scene - 1) * 20), 200, 70, true, scene == 3);
            hero(im, int(10 + t * 120 + (scene - 1) * 20), 200, 55, false, scene == 3);
        }
        if (scene == 3)
            for (int i = 0; i < 8; ++i) star(im, 20 + i * 40, 20 + (i * 37) % 60, 3, C::Yellow);
        // The caption strip comes last because the hills reach down to the bottom edge and would
        // cover it.
        fill_rect(im, 0, 208, 320, 240, C::Black);
        draw_text_centered(im, 0, 210, 320, 238, captions[scene], Font{12, true}, C::Cream);
        v.frames.push_back(im);
    }
    v.audio = video_tune("INTRO.AVI", 12.0, false);
    return v;
}

Video winner(bool tosk) {
    Video v;
    v.fps = kFps;
    Rng r(tosk ? "TOSK.AVI" : "FENK.AVI");
    std::vector<std::pair<int, int>> bursts;
    // The places are drawn once, before the frames, so that a burst stays where it is while it
    // spreads.
    for (int i = 0; i < 12; ++i) bursts.push_back({r.range(30, 290), r.range(20, 110)});
    for (int f = 0; f < 60; ++f) {
        Image im(320, 240);
        sky_and_hills(im, 0x3A3, true);
        for (size_t i = 0; i < bursts.size(); ++i) {
            // Burst i starts at frame 5 * i and shows for 13 frames, so up to three overlap. The
            // last starts at frame 55 and is cut off by the end of the video.
            int age = f - int(i) * 5;
            if (age < 0 || age > 12) continue;
            auto [bx, by] = bursts[i];
            uint8_t c = i % 3 == 0 ? C::Yellow : i % 3 == 1 ? C::Magenta : C::Cyan;
            for (int k = 0; k < 12; ++k) {
                // Twelve rays, 30 degrees apart, move out 3 pixels a frame to a radius of 36. Each
                // point is set twice, side by side, to be two pixels wide.
                double a = k * 3.14159265 / 6;
                im.set(bx + int(age * 3 * std::cos(a)), by + int(age * 3 * std::sin(a)), c);
                im.set(bx + int(age * 3 * std::cos(a)) + 1, by + int(age * 3 * std::sin(a)), c);
            }
        }
        // The absolute sine turns every half wave into a jump, one about every nine frames, up to
        // 25 pixels high.
        int jump = int(std::fabs(std::sin(f * 0.35)) * 25);
        hero(im, 160, 215 - jump, tosk ? 110 : 90, tosk, true);
        // The star follows the jump, 15 above the hero's size: 110 + 15 = 125 and 90 + 15 = 105.
        star(im, 160, 215 - jump - (tosk ? 125 : 105), 10, 245);
        outlined_text(im, 160, 8, tosk ? "Tosk wins!" : "Fenk wins!", Font{24, true}, C::Yellow, C::DarkRed);
        v.frames.push_back(im);
    }
    v.audio = video_tune(tosk ? "TOSK.AVI" : "FENK.AVI", 6.0, true);
    return v;
}

void run(Tree& t, const Context&) {
    t.put_bmp(Root::Bin, "ART/MLSCROLL.BMP", main_menu());
    for (int k = 0; k < 12; ++k) t.put_bmp(Root::Bin, "ART/CREDIT" + std::to_string(k + 1) + ".BMP", credit(k));
    t.put_bmp(Root::Disc, kMeta + "/ART/KZQLOGO.BMP", logo());
    // The title music loops as a whole.
    t.put(Root::Bin, "SOUND/MAINTITL.MID", smf(synth::compose("MAINTITL.MID", 40.0, 112, 73, 32)));
    t.put_bmp(Root::Disc, kVideo + "/vscroll.bmp", video_frame());
    t.put(Root::Disc, kVideo + "/LOGO.AVI", avi(logo_video()));
    t.put(Root::Disc, kVideo + "/TITLE.AVI", avi(title_video()));
    t.put(Root::Disc, kVideo + "/INTRO.AVI", avi(fairy_tale()));
    t.put(Root::Disc, kVideo + "/TOSK.AVI", avi(winner(true)));
    t.put(Root::Disc, kVideo + "/FENK.AVI", avi(winner(false)));
}

// Constructing this object at program start hands run over to the generator; nothing in this file
// calls run itself.
const RecipeAdder add({"shell", 10, {{Root::Bin, ""}, {Root::Disc, kMeta}}, {}, run});

}  // namespace

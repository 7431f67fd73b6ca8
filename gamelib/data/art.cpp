// Art of the shared game library: the dialog scrolls, the rules scroll's
// strips and simple picture (laid into the ART folder of every place a
// module runs in), and the paging cursors 901-903 as resource art.
#include <cmath>

#include "pieces.h"

namespace {

using namespace dg;

// Rules scroll strips: the text runs from x 55 to 435, so the parchment
// spans 40..461 and the rollers the whole width.
constexpr int kScrollW = 501;

Image rules_top() {
    Image im(kScrollW, 48, C::White);
    parchment_body(im, 40, 461, 30, 48, 0x5C2011);
    roller(im, 0, 6, kScrollW, 38);
    return im;
}

Image rules_middle() {
    Image im(kScrollW, 50, C::White);
    parchment_body(im, 40, 461, 0, 50, 0x5C2011);
    return im;
}

Image rules_bottom() {
    Image im(kScrollW, 47, C::White);
    parchment_body(im, 40, 461, 0, 16, 0x5C2011);
    roller(im, 0, 10, kScrollW, 42);
    return im;
}

Image rules_simple() {
    Image im(kScrollW, 395, C::White);
    im.blit(rules_top(), 0, 0);
    for (int k = 0; k < 6; ++k) im.blit(rules_middle(), 0, 48 + 50 * k, true);
    im.blit(rules_bottom(), 0, 348, true);
    return im;
}

// Small scroll of the message box and the audio settings (218 x 170): the
// message lines sit at (16, 60)-(202, 104), the volume at (54, 85)-(168, 118).
Image small_scroll() { return scroll_picture(218, 170, 22, 0x55C1); }

// Options menu scroll (200 x 300): six buttons stacked from y 50.
Image options_scroll() {
    Image im = scroll_picture(200, 300, 24, 0x05C1);
    draw_text_centered(im, 0, 26, 200, 48, "Options", Font{18, true}, C::Text());
    return im;
}

// Medium scroll (218 x 190): text lines from (16, 24) down to (202, 134),
// buttons below them; the rollers stay clear of the text.
Image medium_scroll() { return scroll_picture(218, 190, 20, 0x4D5C); }

std::vector<std::string> arrow_cursor(bool down) {
    // A bold arrow pointing along the scroll, hot spot at its tip.
    std::vector<std::string> rows(32, std::string(32, '.'));
    for (int y = 0; y < 20; ++y) {
        int row = down ? 19 - y : y;
        int half = y < 10 ? y : 4;
        for (int x = 15 - half - 1; x <= 16 + half + 1; ++x) rows[row][x] = 'X';
        for (int x = 15 - half; x <= 16 + half; ++x) rows[row][x] = (y == 0 || (y >= 10 && y == 19)) ? 'X' : 'o';
    }
    return rows;
}

std::vector<std::string> stop_cursor() {
    // A ring with a bar: nothing more this way.
    std::vector<std::string> rows(32, std::string(32, '.'));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double dx = x - 15.5, dy = y - 15.5, d = dx * dx + dy * dy;
            if (d <= 12.5 * 12.5 && d >= 8.5 * 8.5) rows[y][x] = d >= 11.5 * 11.5 || d <= 9.5 * 9.5 ? 'X' : 'o';
            if (std::abs(dx - dy) < 2.2 && d < 9.5 * 9.5) rows[y][x] = std::abs(dx - dy) < 1.2 ? 'o' : 'X';
        }
    return rows;
}

void run(Tree& t, const Context& ctx) {
    const Image ss = small_scroll(), os = options_scroll(), ms = medium_scroll();
    const Image top = rules_top(), mid = rules_middle(), bot = rules_bottom(), simple = rules_simple();
    for (const Place& p : ctx.places) {
        std::string art = (p.dir.empty() ? "" : p.dir + "/") + "ART/";
        t.put_bmp(p.root, art + "SSCROLL.BMP", ss);
        if (!p.own_options_scroll) t.put_bmp(p.root, art + "OSCROLL.BMP", os);
        t.put_bmp(p.root, art + "MSSCROLL.BMP", ms);
        t.put_bmp(p.root, art + "lscrollt.bmp", top);
        t.put_bmp(p.root, art + "lscrollm.bmp", mid);
        t.put_bmp(p.root, art + "lscrollb.bmp", bot);
        t.put_bmp(p.root, art + "lscroll.bmp", simple);
    }
    // The library's own resources go beside the library (tkfgame) and into
    // the folder of every module that embeds them.
    const Bytes next = cursor_file(arrow_cursor(true), 16, 19), prev = cursor_file(arrow_cursor(false), 16, 0),
                none = cursor_file(stop_cursor(), 16, 16), up = bmp8(options_button(false)),
                down = bmp8(options_button(true));
    std::vector<std::string> folders{"tkfgame"};
    folders.insert(folders.end(), ctx.modules.begin(), ctx.modules.end());
    for (const std::string& m : folders) {
        t.put(Root::ResArt, m + "/901.cur", next);
        t.put(Root::ResArt, m + "/902.cur", prev);
        t.put(Root::ResArt, m + "/903.cur", none);
        t.put(Root::ResArt, m + "/461.bmp", up);
        t.put(Root::ResArt, m + "/462.bmp", down);
    }
}

const RecipeAdder add({"gamelib", 100, {}, {}, run});

}  // namespace

// Text through the platform's GDI: the generator's labels are rendered by
// the same font machinery ("MS Sans Serif" and its bold) as the game's own
// text, into a monochrome memory bitmap that is then read back pixel by pixel.
#include <map>
#include <memory>
#include <vector>

#include "dg.h"
#include "win16.h"

namespace dg {

namespace {

class GdiText : public TextBackend {
public:
    GdiText() : dc_(CreateCompatibleDC(nullptr)) {}
    ~GdiText() override {
        for (auto& [k, f] : fonts_) DeleteObject(f);
        if (dc_) DeleteDC(dc_);
    }
    bool ok() const override {
        if (!dc_) return false;
        SIZE sz{};
        HFONT f = const_cast<GdiText*>(this)->font({16, true});
        HGDIOBJ old = SelectObject(dc_, f);
        BOOL good = f && GetTextExtentPoint(dc_, "Mg", 2, &sz) && sz.cx > 0 && sz.cy > 0;
        SelectObject(dc_, old);
        return good;
    }
    int width(const std::string& s, Font f) override {
        SIZE sz{};
        HGDIOBJ old = SelectObject(dc_, font(f));
        GetTextExtentPoint(dc_, s.c_str(), int(s.size()), &sz);
        SelectObject(dc_, old);
        return sz.cx;
    }
    int height(Font f) override {
        TEXTMETRIC tm{};
        HGDIOBJ old = SelectObject(dc_, font(f));
        GetTextMetrics(dc_, &tm);
        SelectObject(dc_, old);
        return tm.tmHeight;
    }
    void render(const std::string& s, Font f, const std::function<void(int, int)>& put) override {
        if (s.empty()) return;
        int w = width(s, f) + 8, h = height(f) + 4;
        HBITMAP bm = CreateBitmap(w, h, 1, 1, nullptr);
        if (!bm) return;
        HGDIOBJ oldbm = SelectObject(dc_, bm);
        HGDIOBJ oldf = SelectObject(dc_, font(f));
        PatBlt(dc_, 0, 0, w, h, WHITENESS);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(0, 0, 0));
        TextOut(dc_, 0, 0, s.c_str(), int(s.size()));
        // The monochrome bits in one read (0 = the black text); the row
        // length is whatever the platform pads a monochrome row to.
        std::vector<uint8_t> bits(size_t(w + 32) / 8 * 4 * size_t(h), 0xFF);
        LONG got = GetBitmapBits(bm, LONG(bits.size()), bits.data());
        int stride = got > 0 && got % h == 0 ? int(got / h) : 0;
        if (stride * 8 >= w) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!(bits[size_t(y) * stride + x / 8] & (0x80 >> (x & 7)))) put(x, y);
        } else {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((GetPixel(dc_, x, y) & 0xFFFFFF) == 0) put(x, y);
        }
        SelectObject(dc_, oldf);
        SelectObject(dc_, oldbm);
        DeleteObject(bm);
    }

private:
    HFONT font(Font f) {
        int key = f.px * 2 + (f.bold ? 1 : 0);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        HFONT h = CreateFont(-f.px, 0, 0, 0, f.bold ? FW_BOLD : 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        fonts_[key] = h;
        return h;
    }
    HDC dc_;
    std::map<int, HFONT> fonts_;
};

}  // namespace

std::unique_ptr<TextBackend> make_gdi_text() { return std::make_unique<GdiText>(); }

}  // namespace dg

// One step of the lighthouse beam: three rays walked by LineDDA, each point
// tested against the cells and, on a live cell, the window's pixel compared
// with the beam colour and the cell copied from the beam picture; then the
// palette animation. Against the same three rays with an empty callback in
// the same run, and as a share of the 0.5 ms goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "beam.h"
#include "win16/gdi.h"

namespace {

using namespace swpl;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Carries all that the ray callback needs, because LineDDA passes its callback a single LPARAM;
// BM_BeamStep hands over the address of one of these.
struct Beam {
    CBeamGame game;
    HDC window = nullptr, beams = nullptr;
    HPALETTE palette = nullptr;
};

// Runs for each point LineDDA visits. Points that the game does not answer with RAY_TEST cost no
// GDI call. For the rest, a pixel equal to the beam colour gets its cell overwritten from the beam
// picture and erased in the game, and any other colour blocks the ray.
void StepPoint(int x, int y, LPARAM data) {
    Beam* b = reinterpret_cast<Beam*>(data);
    if (b->game.AtPoint(x, y) != RAY_TEST) return;
    PALETTEENTRY e{};
    GetPaletteEntries(b->palette, (UINT)b->game.BeamColour(), 1, &e);
    COLORREF c = GetPixel(b->window, x, y);
    // The channels are compared one by one because a COLORREF and a PALETTEENTRY are laid out
    // differently, and peFlags must not take part.
    if (GetRValue(c) == e.peRed && GetGValue(c) == e.peGreen && GetBValue(c) == e.peBlue) {
        LayoutRect r = CellRect(CellOf(x, y));
        // Source and destination share the same coordinates, so the beam picture has to be as
        // large as the window.
        BitBlt(b->window, r.left, r.top, kCellSize, kCellSize, b->beams, r.left, r.top, SRCCOPY);
        b->game.EraseAt(x, y);
    } else {
        b->game.BlockRay();
    }
}

void NoPoint(int, int, LPARAM) {}

void BM_BeamStep(benchmark::State& state) {
    constexpr int W = 640, H = 480;
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    LOGPALETTE* lp = static_cast<LOGPALETTE*>(std::malloc(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY)));
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        // AnimatePalette changes only entries marked PC_RESERVED, so the range the beam steps
        // through needs the flag here.
        BYTE flags = i >= kFirstStep && i <= kLastStep ? PC_RESERVED : 0;
        lp->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i * 7), flags};
    }
    Beam b;
    b.palette = CreatePalette(lp);
    std::free(lp);
    b.window = CreateCompatibleDC(screen);
    b.beams = CreateCompatibleDC(screen);
    HBITMAP wbm = CreateCompatibleBitmap(screen, W, H), bbm = CreateCompatibleBitmap(screen, W, H);
    HBITMAP ow = SelectObject(b.window, wbm), ob = SelectObject(b.beams, bbm);
    for (HDC dc : {screen, b.window, b.beams}) {
        SelectPalette(dc, b.palette, FALSE);
        RealizePalette(dc);
    }
    // A picture of four colours in bands of cells: rays erase and stop.
    std::vector<uint8_t> bits(size_t(W) * H, 0);
    // Builds diagonal bands of 8 x 8 cells, five cells wide, in four colours: x = 0..39 at y = 0
    // gives the first colour, x = 40 the second, and x = 80, y = 40 the fourth, as (10 + 5) / 5 =
    // 3.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) bits[size_t(y) * W + x] = uint8_t(kFirstColour + ((x / 8 + y / 8) / 5) % 4);
    const PALETTEENTRY lit{255, 255, 254, PC_RESERVED};

    double t_step = 0, t_bare = 0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts back the cells that the last iteration erased, outside the timing, so that each
        // iteration starts from the same picture.
        SetBitmapBits(wbm, DWORD(bits.size()), bits.data());
        b.game.NewGame(true, 2);
        b.game.Pick(kFirstColour);
        state.ResumeTiming();
        for (int n = 0; n < 120; ++n) {
            int s = b.game.Step();
            int first = FirstAngleOfStep(s);
            auto t0 = std::chrono::steady_clock::now();
            for (int a = first; a < first + 3; ++a) {
                b.game.StartRay();
                LayoutPoint end = RayEnd(a);
                LineDDA(kBeamCentre.x, kBeamCentre.y, end.x, end.y, StepPoint, reinterpret_cast<LPARAM>(&b));
            }
            b.game.FinishStep();
            PALETTEENTRY beam{};
            GetPaletteEntries(b.palette, (UINT)b.game.BeamColour(), 1, &beam);
            beam.peFlags = PC_RESERVED;
            // The step before this one returns to the beam colour, then the current step is lit.
            // The first step's predecessor is the last, since the steps run in a ring.
            AnimatePalette(b.palette, UINT(s == kFirstStep ? kLastStep : s - 1), 1, &beam);
            AnimatePalette(b.palette, UINT(s), 1, &lit);
            auto t1 = std::chrono::steady_clock::now();
            // The same three rays again, RayEnd included, so that the ratio shows what the
            // callback and the palette work add.
            for (int a = first; a < first + 3; ++a) {
                LayoutPoint end = RayEnd(a);
                LineDDA(kBeamCentre.x, kBeamCentre.y, end.x, end.y, NoPoint, 0);
            }
            auto t2 = std::chrono::steady_clock::now();
            t_step += seconds(t1 - t0);
            t_bare += seconds(t2 - t1);
            ++steps;
        }
    }
    double per = steps ? t_step / double(steps) : 0;
    state.counters["us_per_step"] = per * 1e6;
    state.counters["share_of_0.5ms"] = per / 0.0005;
    state.counters["x_bare_rays"] = t_bare > 0 ? t_step / t_bare : 0;

    // A bitmap can't be deleted while it is selected, so the old ones go back first; the palette
    // goes last, after the contexts that hold it.
    SelectObject(b.window, ow);
    SelectObject(b.beams, ob);
    DeleteObject(wbm);
    DeleteObject(bbm);
    DeleteDC(b.window);
    DeleteDC(b.beams);
    DeleteDC(screen);
    DeleteObject(b.palette);
}
BENCHMARK(BM_BeamStep)->Unit(benchmark::kMillisecond);

}  // namespace

// One frame of the archery game with a full formation of 16 at speed 10
// (no pacing): the formation's walk, the shots, the collision tests with
// the sprites' masks and every sprite painted over the field, as the game's
// window paints them. Against one bare 640x480 copy of the screen in the
// same run ("x_copy"), and in milliseconds per frame against
// the 1 ms goal ("ms_per_frame", "x_1ms"). The pictures are the game's
// own: the field from the data disc, the strips from its resource art.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "archery.h"
#include "classlib.h"
#include "gamelib/bitmaps.h"
#include "gamelib/sprite.h"
#include "gdi/internal.h"

namespace {

using namespace flmr;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The window's side of a frame, reduced to what a frame of full play does:
// paint what moved, test what the rules ask, fire and drop shots.
class BenchField : public CArcheryView {
public:
    CDC* pDC = nullptr;
    CArcheryGame* pGame = nullptr;
    CSprite* pEnemyArt = nullptr;
    CSprite* pShotArt = nullptr;
    CSprite* pArcher = nullptr;
    std::vector<CSprite*> enemies, arrows, bolts;
    CSprite* pBale[kBales] = {};
    CSprite* pMoved = nullptr;
    unsigned nRand = 0;

    int Random() override { return (int)(++nRand * 7u); }  // every 32nd move fires
    bool BaleIntercepts(int b, const LayoutRect&) override { return pMoved->TestInterception(pDC, pBale[b]); }
    bool EnemyIntercepts(int e, const LayoutRect&) override { return pMoved->TestInterception(pDC, enemies[e]); }
    bool ArcherIntercepts(const LayoutRect&) override { return pMoved->TestInterception(pDC, pArcher); }
    void EnemyMoved(int e) override {
        const Enemy& en = pGame->Enemies()[e];
        enemies[e]->PaintSprite(pDC, en.x, en.y);
    }
    std::vector<CSprite*>& List(ShotKind k) { return k == SHOT_ARROW ? arrows : bolts; }
    const Shot& ShotOf(ShotKind k, int i) { return k == SHOT_ARROW ? pGame->Arrows()[i] : pGame->Bolts()[i]; }
    void ShotFired(ShotKind k, int i) override {
        CSprite* s = pShotArt->DuplicateSprite(pDC);
        s->LinkSprite();
        s->PaintSprite(pDC, ShotOf(k, i).x, ShotOf(k, i).y);
        List(k).push_back(s);
    }
    void ShotMoved(ShotKind k, int i) override {
        pMoved = List(k)[i];
        pMoved->PaintSprite(pDC, ShotOf(k, i).x, ShotOf(k, i).y);
    }
    void ShotRemoved(ShotKind k, int i) override {
        CSprite* s = List(k)[i];
        s->EraseSprite(pDC);
        s->UnlinkSprite();
        delete s;
        List(k).erase(List(k).begin() + i);
    }
    void CellRemoved(int b, int c, bool) override {
        LayoutPoint at = StrawCell(b, c), bale = BalePos(b);
        pBale[b]->CropImage(pDC, CRect(at.x - bale.x, at.y - bale.y, at.x - bale.x + kCellW, at.y - bale.y + kCellH));
    }
    void EnemyKilled(int e, bool) override {
        enemies[e]->EraseSprite(pDC);
        enemies[e]->UnlinkSprite();
    }
    void KilledDeleted(int e) override {
        delete enemies[e];
        enemies.erase(enemies.begin() + e);
    }

    // A new game's first wave on the field, every sprite painted.
    bool Start() {
        for (auto* list : {&enemies, &arrows, &bolts}) list->clear();
        CSprite::EraseSprites(pDC);
        CSprite::FlushSpriteChain();
        ArcherySettings s;
        s.nSpeed = 10;
        s.nLives = kMaxLives;
        pGame->NewGame(s);
        pGame->StartGame();
        pGame->Resume();
        pArcher = Load("C:\\resart\\tkfflmr\\110.bmp", kArcherStrip.cels);
        if (!pArcher) return false;
        pArcher->PaintSprite(pDC, kArcherStart.x, kArcherStart.y);
        for (int b = 0; b < kBales; ++b) {
            if (!(pBale[b] = Load("C:\\resart\\tkfflmr\\103.bmp", 1))) return false;
            pBale[b]->PaintSprite(pDC, BalePos(b).x, BalePos(b).y);
        }
        for (const Enemy& e : pGame->Enemies()) {
            CSprite* s = pEnemyArt->DuplicateSprite(pDC);
            s->LinkSprite();
            s->PaintSprite(pDC, e.x, e.y);
            enemies.push_back(s);
        }
        return true;
    }

    CSprite* Load(LPCSTR path, int cels) {
        CSprite* s = new CSprite;
        if (!s->LoadCels(pDC, path, cels)) {
            delete s;
            return nullptr;
        }
        s->SetMasked(TRUE);
        s->SetAnimated(cels > 1);
        s->LinkSprite();
        return s;
    }
};

void BM_FlmrFrameOfAFullFormation(benchmark::State& state) {
    tkf::gdi::reset_screen_for_tests();
    HDC screen = tkf::gdi::create_window_dc(nullptr, false);
    CDC dc;
    dc.Attach(screen);
    CPalette* pPalette = nullptr;
    CBitmap* pField = LoadBitmapFile(&dc, &pPalette, "D:\\TOSKFENK\\flmr\\ART\\FIELD.BMP");
    if (!pField) {
        state.SkipWithError("no FIELD.BMP on the data disc beside the program directory");
        return;
    }
    CSprite::SetBackdrop(pPalette, pField);
    HPALETTE hOld = SelectPalette(screen, (HPALETTE)pPalette->GetSafeHandle(), FALSE);
    RealizePalette(screen);
    BenchField field;
    CArcheryGame game(&field);
    field.pDC = &dc;
    field.pGame = &game;
    // The templates stay off the chain, as the window keeps them.
    CSprite enemyArt, shotArt;
    if (!enemyArt.LoadCels(&dc, "C:\\resart\\tkfflmr\\107.bmp", kEnemyStrip.cels) ||
        !shotArt.LoadCels(&dc, "C:\\resart\\tkfflmr\\112.bmp", kShotStrip.cels)) {
        state.SkipWithError("no archery strips in the resource art beside the program directory");
        return;
    }
    for (CSprite* s : {&enemyArt, &shotArt}) {
        s->SetMasked(TRUE);
        s->SetAnimated(TRUE);
    }
    field.pEnemyArt = &enemyArt;
    field.pShotArt = &shotArt;
    if (!field.Start()) {
        state.SkipWithError("the field's sprites do not load");
        return;
    }
    // The baseline's copy goes off screen, so it leaves the field alone.
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 640, 480);
    HGDIOBJ oldBm = SelectObject(mem, bm);
    double t_frame = 0, t_copy = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // A full formation in every timed frame: a fresh wave once one fell
        // or the archer was hit.
        if (game.LiveEnemies() < kFormationSize || game.Paused() || !game.Running()) {
            state.PauseTiming();
            field.Start();
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        game.FireArrow();
        game.MoveArcher((frames & 16) ? 8 : -8);
        field.pArcher->PaintSprite(&dc, game.ArcherPos().x, game.ArcherPos().y);
        game.PlayFrame();
        auto t1 = std::chrono::steady_clock::now();
        BitBlt(mem, 0, 0, 640, 480, screen, 0, 0, SRCCOPY);
        auto t2 = std::chrono::steady_clock::now();
        t_frame += seconds(t1 - t0);
        t_copy += seconds(t2 - t1);
        ++frames;
    }
    SelectObject(mem, oldBm);
    DeleteObject(bm);
    DeleteDC(mem);
    CSprite::EraseSprites(&dc);
    CSprite::FlushSpriteChain();
    CSprite::ClearBackdrop();
    SelectPalette(screen, hOld, FALSE);
    dc.Detach();
    tkf::gdi::release_window_dc(screen);
    delete pPalette;
    double ms = frames ? t_frame / double(frames) * 1e3 : 0;
    state.counters["ms_per_frame"] = ms;
    state.counters["x_1ms"] = ms / 1.0;
    state.counters["x_copy"] = t_copy > 0 ? t_frame / t_copy : 0;
}
BENCHMARK(BM_FlmrFrameOfAFullFormation);

}  // namespace

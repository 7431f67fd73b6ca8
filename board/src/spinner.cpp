// The spinner's wheels. Each digit is held for a fixed time, so a spin
// takes the same 2.4 seconds on any machine (300 digits of 8 ms).
#include "board/spinner.h"

#include "board/qjzmgr.h"

#include <cstdlib>

#include "gamelib/bitmaps.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"

IMPLEMENT_DYNAMIC(CSpinner, CObject)

namespace {

constexpr int kDigitWidth = 30, kDigitHeight = 47;
constexpr int kRuns = 15;

}  // namespace

// Value v fills v - 5 entries up to 13 and 21 - v above it: 6 once, 13 eight times, 20 once, 64 in
// all. A uniform pick from the table therefore favours the middle values. SPINNER_ENTRIES has to
// match that sum.
const int16_t* SpinnerTable() {
    static int16_t table[SPINNER_ENTRIES];
    static bool made = false;
    if (!made) {
        int n = 0;
        for (int v = 6; v <= 20; ++v) {
            int times = v <= 13 ? v - 5 : 21 - v;
            for (int k = 0; k < times; ++k) table[n++] = int16_t(v);
        }
        made = true;
    }
    return table;
}

CSpinner::CSpinner(CWnd* pView, CDC* pDC, int x, int y, BOOL bFirstHero)
    : m_pView(pView), m_pDC(pDC), m_nX(x), m_nY(y), m_bFirstHero(bFirstHero) {
    m_pSprite = new CSprite;
    // A failed load leaves the sprite null, which Show, Hide and Spin each test before drawing.
    if (!m_pSprite->LoadSprite(pDC, ".\\art\\spinner.bmp")) {
        delete m_pSprite;
        m_pSprite = nullptr;
    }
}

// Hide may still erase through the device context, so that must outlive a shown spinner, and the
// sprite is deleted only afterwards.
CSpinner::~CSpinner() {
    Hide();
    delete m_pSprite;
}

void CSpinner::Show(int x, int y) {
    if (!m_pSprite || !m_pDC) return;
    m_nX = x;
    m_nY = y;
    m_pSprite->PaintSprite(m_pDC, x, y);
    m_bShown = TRUE;
}

void CSpinner::Hide() {
    if (!m_pSprite || !m_bShown || !m_pDC) return;
    m_pSprite->EraseSprite(m_pDC);
    m_bShown = FALSE;
}

// Returns 6 to 20, or 0 when the art is missing or BoardPumpFor reports failure, so 0 is never a
// spun number.
int CSpinner::Spin(int x, int y) {
    if (!m_pSprite || !m_pDC) return 0;
    if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
    CSound::WaitWaveSounds();
    CSound* pSound = new CSound(m_pView, ".\\sound\\spinner.wav", SOUND_WAVE | SOUND_ASYNCH | SOUND_LOOP);
    // A spinner already on show is not moved, so x and y must be the place it was shown at for the
    // digits to fit.
    if (!m_bShown) Show(x, y);
    // The result is fixed before the wheels turn; the animation has no influence on it.
    const int result = SpinnerTable()[std::rand() % SPINNER_ENTRIES];
    // Both boxes are 30 by 47, the size of one digit in the strip, so digits are copied unscaled.
    const CRect tens(x + 23, y + 14, x + 53, y + 61), ones(x + 66, y + 14, x + 96, y + 61);
    CPalette* pPalette = m_pSprite->GetPalette();
    CBitmap* pStrip = LoadBitmapFile(m_pDC, nullptr, m_bFirstHero ? ".\\art\\spinblue.bmp" : ".\\art\\spinred.bmp");
    BOOL ok = pStrip != nullptr;
    auto paint = [&](const CRect& box, int digit) {
        CRect src(digit * kDigitWidth, 0, (digit + 1) * kDigitWidth, kDigitHeight);
        DrawBitmapRect(m_pDC, pPalette, pStrip, &src, &box);
    };
    if (ok) {
        pSound->StartSound();
        // Each run counts from 00 to 19: 15 runs of 2 x 10 digits make the 300. A failed pump
        // clears ok and ends all three loops.
        for (int run = 0; run < kRuns && ok; ++run)
            for (int t = 0; t < 2 && ok; ++t) {
                paint(tens, t);
                for (int o = 0; o < 10 && ok; ++o) {
                    paint(ones, o);
                    ok = BoardPumpFor(SPINNER_DIGIT_MS);
                }
            }
        // The tens wheel only turns through 0 and 1, but a result of 20 ends on 2 and 0.
        paint(tens, result / 10);
        paint(ones, result % 10);
    }
    pSound->Stop();
    delete pSound;
    if (ok) ok = BoardPumpFor(SPINNER_HOLD_MS);
    // From here on the cleanup runs after a failure too, so the sprite is erased and the wait
    // cursor is matched by its end.
    Hide();
    delete pStrip;
    if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
    return ok ? result : 0;
}

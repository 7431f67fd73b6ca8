// The lighthouse beam library: the entries RUNSWPL and STEPALONGLINE, the
// application object, the game window with its two off-screen pictures, the
// beam's clock and palette animation, the menu, the rules and the options
// dialog. The rules of play are in beam.cpp.
#include "swpl.h"

#include <cstdio>
#include <new>
#include <string>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/dib.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamelib_res.h"
#include "gamelib/gamemenu.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/text.h"
#include "swpllayout.h"
#include "swplres.h"

using namespace swpl;

namespace {

constexpr UINT kTimerId = 1;
constexpr int kMusicLoopStart = 1300;
constexpr int kMusicLoopEnd = 36500;
constexpr int kTextSize = 16;
constexpr int kTextWeight = 700;
// The picture list is a few lines: more than this is not read.
constexpr size_t kListLimit = 64 * 1024;
// The flag goes along with the colour each time an entry is animated, so the entry stays open to
// the next animation.
const PALETTEENTRY kDark = {0, 0, 1, PC_RESERVED};
const PALETTEENTRY kLit = {255, 255, 254, PC_RESERVED};

// The previous game's picture: never the same twice in a row while the
// library stays loaded.
int g_nPreviousPicture = 0;
// Set by the window's constructor and cleared by its destructor. ChooseBeamOptions needs it
// because the menu calls a plain function that is handed only the menu window.
CBeamWindow* g_pBeamWindow = nullptr;

int GameRand() { return rand(); }

void FillBlack(CDC* pDC, const CRect& r) {
    CBrush brush;
    if (brush.CreateSolidBrush(RGB(0, 0, 0))) pDC->FillRect(&r, &brush);
}

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// The menu's Options button.
void ChooseBeamOptions(CWnd* pMenu) {
    if (!g_pBeamWindow) return;
    CBeamOptionsDialog dialog(pMenu, g_pBeamWindow->Palette(), g_pBeamWindow);
    dialog.DoModal();
}

// The bitmap a memory context held before ours is kept by handle: the object
// SelectObject answers for it is a temporary one that the idle time deletes.
CDC* MakeOffscreen(CDC* pDC, CPalette* pPalette, CBitmap*& pBitmap, HGDIOBJ& hOld) {
    // On success the caller owns both the context and the bitmap and hands them back through
    // FreeOffscreen. On failure nothing is left allocated, the answer is null and hOld is not
    // touched.
    CDC* pMem = new (std::nothrow) CDC;
    pBitmap = new (std::nothrow) CBitmap;
    // The bitmap is made compatible with pDC and not with pMem: a new memory context holds a
    // monochrome bitmap, and one made to match it would be monochrome too.
    if (!pMem || !pBitmap || !pMem->CreateCompatibleDC(pDC) ||
        !pBitmap->CreateCompatibleBitmap(pDC, CGameWindow::kWidth, CGameWindow::kHeight)) {
        delete pMem;
        delete pBitmap;
        pBitmap = nullptr;
        return nullptr;
    }
    hOld = ::SelectObject(pMem->m_hDC, pBitmap->m_hObject);
    // Later drawing here names colours by palette index, so the context needs the game's palette
    // selected or the indexes would mean other colours.
    if (pPalette) {
        pMem->SelectPalette(pPalette, FALSE);
        pMem->RealizePalette();
    }
    return pMem;
}

void FreeOffscreen(CDC*& pDC, CBitmap*& pBitmap, HGDIOBJ hOld) {
    if (pDC) {
        // A bitmap cannot be deleted while a context holds it, so the old one goes back in first.
        // Both pointers end up null, which makes a second call harmless.
        if (hOld) ::SelectObject(pDC->m_hDC, hOld);
        delete pDC;
    }
    delete pBitmap;
    pDC = nullptr;
    pBitmap = nullptr;
}

}  // namespace

TKF_GAME_APP(CBeamApp, theBeamApp, "tkfswpl.dll", TRUE);

TKF_GAME_ENTRY(RUNSWPL, CBeamWindow);

TKF_EXPORT void STEPALONGLINE(int x, int y, LPARAM lData) {
    CBeamWindow* pWnd = reinterpret_cast<CBeamWindow*>(lData);
    // BeamStep passes its own window to LineDDA as the data, and that pointer comes back here for
    // each point of the ray.
    if (pWnd) pWnd->RayPoint(x, y);
}
static_assert(std::is_same<decltype(&STEPALONGLINE), LINEDDAPROC>::value, "STEPALONGLINE is LineDDA's callback");

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBeamWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CBeamWindow::CBeamWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    // Setup runs in stages that share nError: each later stage is skipped once an error is set,
    // and the last line of the constructor reports it. Only a window that cannot be created leaves
    // early.
    g_pBeamWindow = this;
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // The border's palette is the game's.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BORDER));
    if (!CreateGameWindow("Varnex Games -- Sweepling", CS_BYTEALIGNWINDOW | CS_OWNDC, WS_POPUP)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    // This has to come before the window is shown and before the off-screen pictures are made,
    // because both use the palette.
    FlagBeamEntries();
    if (nError == ERR_NONE)
        nError = CreateOptionsButton(MakeRect(kOptionsButton), IDC_OPTIONS_BUTTON, IDB_OPTIONS_UP, IDB_OPTIONS_DOWN);
    ShowWindow(SW_SHOWNORMAL);
    // The first paint happens here, before the off-screen pictures exist, so OnPaint takes its
    // branch that draws the plain background.
    UpdateWindow();

    if (nError == ERR_NONE) {
        CClientDC dc(this);
        CPaletteGuard guard(&dc, Palette());
        m_pBeamDC = MakeOffscreen(&dc, Palette(), m_pBeamBitmap, m_hOldBeam);
        m_pScreenDC = MakeOffscreen(&dc, Palette(), m_pScreenBitmap, m_hOldScreen);
        if (!m_pBeamDC || !m_pScreenDC) nError = ERR_MEMORY;
    }
    if (nError == ERR_NONE) {
        CRect rAll(0, 0, kWidth, kHeight);
        // The beam picture starts out black, and a beam file that does not open is no error: the
        // black simply stays.
        FillBlack(m_pBeamDC, rAll);
        CDibDoc beams;
        if (beams.OpenBmpFile(GetString(IDS_BEAMS)))
            PaintDib(m_pBeamDC->m_hDC, &rAll, beams.GetHDIB(), &rAll, Palette());
        PaintBackground(m_pScreenDC);
        for (int i = 0; i < kSwatches; ++i) FrameRect(m_pScreenDC, MakeRect(Swatch(i)), FALSE);
        FrameRect(m_pScreenDC, MakeRect(kPanel), FALSE);

        CRect rScore = MakeRect(kScoreText), rSweeps = MakeRect(kSweepsText);
        m_pScoreText = new (std::nothrow) CText(m_pScreenDC, Palette(), &rScore, JUSTIFY_LEFT);
        m_pSweepsText = new (std::nothrow) CText(m_pScreenDC, Palette(), &rSweeps, JUSTIFY_LEFT);
        // The seed must be set before NewGame, whose choice of picture draws on rand through
        // GameRand.
        srand((unsigned)timeGetTime());
        if (NewGame()) {
            CClientDC dc(this);
            CPaletteGuard guard(&dc, Palette());
            DrawTexts(&dc);
        } else {
            // Without any picture there is nothing to play.
            nError = ERR_FFIND;
        }
    }
    if (nError == ERR_NONE) {
        // In a series the result starts at 0 and play goes ahead without a menu. Otherwise the
        // options command is posted, not sent, so the menu opens only after the constructor has
        // finished.
        UpdateMusic();
        if (InSeries())
            SetGameResult(0);
        else
            PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
    }
    SetArrowCursor();
    if (nError != ERR_NONE) FailSetup(nError);
}

CBeamWindow::~CBeamWindow() {
    // The test leaves the pointer alone if another window has taken it over in the meantime.
    if (g_pBeamWindow == this) g_pBeamWindow = nullptr;
}

void CBeamWindow::OnStarted() {}

// A picture's palette carries no flags, and only PC_RESERVED entries are
// animated: the beam entries get the flag, their colours kept, before
// anything is drawn in them.
void CBeamWindow::FlagBeamEntries() {
    CPalette* pPalette = Palette();
    if (!pPalette) return;
    // 174 - 55 + 1 gives 120 entries, one for each step of the beam.
    PALETTEENTRY aEntries[kLastStep - kFirstStep + 1];
    pPalette->GetPaletteEntries(kFirstStep, kLastStep - kFirstStep + 1, aEntries);
    for (PALETTEENTRY& e : aEntries) e.peFlags = PC_RESERVED;
    pPalette->SetPaletteEntries(kFirstStep, kLastStep - kFirstStep + 1, aEntries);
}

// ---- painting -------------------------------------------------------------------------------

void CBeamWindow::OnPaint() {
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC && m_pScreenDC) {
        CPaletteGuard guard(pDC, Palette());
        // The lighthouse goes into the screen picture first, so the single copy brings it along.
        // The texts are drawn on the window only and never into that picture, so they must follow
        // every such copy.
        PaintLighthouse(m_pScreenDC);
        pDC->BitBlt(0, 0, kWidth, kHeight, m_pScreenDC, 0, 0, SRCCOPY);
        DrawTexts(pDC);
    } else if (pDC) {
        PaintBackground(pDC);
    }
    EndPaint(&ps);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
BOOL CBeamWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CBeamWindow::PaintLighthouse(CDC* pDC) {
    if (!m_pLighthouse) return;
    PaintMaskedBitmap(pDC, Palette(), m_pLighthouse, kLighthouse.x, kLighthouse.y);
}

void CBeamWindow::DrawTexts(CDC* pDC) {
    if (m_pScoreText) m_pScoreText->DisplayText(pDC, m_game.ScoreText().c_str(), kTextSize, kTextWeight, PALETTERGB(0, 0, 0));
    if (m_pSweepsText)
        m_pSweepsText->DisplayText(pDC, m_game.SweepsText().c_str(), kTextSize, kTextWeight, PALETTERGB(0, 0, 0));
}

// Two pens of width 4 inside the frame: top and left in the light one when
// not chosen, bottom and right in the dark one; the other way round when
// chosen.
void CBeamWindow::FrameRect(CDC* pDC, const CRect& r, BOOL bChosen) {
    // A 4 pixel pen is centred on its line, so the inset of 2 keeps the stroke within the
    // rectangle: with r.left at 510 the line runs at 512 and covers 510 to 513. If either pen
    // cannot be made, no frame is drawn.
    CPen light, dark;
    if (!light.CreatePen(PS_INSIDEFRAME, 4, PALETTEINDEX(bChosen ? kBevelDark : kBevelLight)) ||
        !dark.CreatePen(PS_INSIDEFRAME, 4, PALETTEINDEX(bChosen ? kBevelLight : kBevelDark)))
        return;
    CPaletteGuard guard(pDC, Palette());
    CPen* pOld = pDC->SelectObject(&light);
    pDC->MoveTo(r.left + 2, r.bottom - 2);
    pDC->LineTo(r.left + 2, r.top + 2);
    pDC->LineTo(r.right - 2, r.top + 2);
    // There is no MoveTo here: the dark pen goes on from the top right corner, where the light one
    // stopped.
    pDC->SelectObject(&dark);
    pDC->LineTo(r.right - 2, r.bottom - 2);
    pDC->LineTo(r.left + 2, r.bottom - 2);
    pDC->SelectObject(pOld);
}

// nColour is a palette index, not a swatch number: 179 less 176 is swatch 3, in the second row and
// right column, at 566, 120. The frame is drawn on the window and in the screen picture alike, so
// a later repaint shows the same choice.
void CBeamWindow::FrameSwatch(int nColour, BOOL bChosen) {
    CRect r = MakeRect(Swatch(nColour - kFirstColour));
    CClientDC dc(this);
    FrameRect(&dc, r, bChosen);
    if (m_pScreenDC) FrameRect(m_pScreenDC, r, bChosen);
}

// ---- palette --------------------------------------------------------------------------------

void CBeamWindow::Darken() {
    CPalette* pPalette = Palette();
    if (!pPalette) return;
    PALETTEENTRY aEntries[kLastStep - kFirstStep + 1];
    for (PALETTEENTRY& e : aEntries) e = kDark;
    // A menu or box realised a palette of its own meanwhile: ours comes
    // back first, so the animation reaches the screen.
    CClientDC dc(this);
    CPaletteGuard guard(&dc, pPalette);
    // All 120 sectors go dark at once, wherever beam pixels are showing, without a pixel being
    // redrawn.
    pPalette->AnimatePalette(kFirstStep, kLastStep - kFirstStep + 1, aEntries);
}

// The step's sector lit, the one before it in the beam colour.
void CBeamWindow::Animate(int nStep) {
    CPalette* pPalette = Palette();
    if (!pPalette) return;
    PALETTEENTRY beam = {0, 0, 0, PC_RESERVED};
    pPalette->GetPaletteEntries((UINT)m_game.BeamColour(), 1, &beam);
    beam.peFlags = PC_RESERVED;
    PALETTEENTRY lit = kLit;
    // The steps form a ring. Step 56 puts 55 back in the beam colour, while step 55 is the first
    // of a sweep and puts back 174, the last one of the sweep before.
    int nBefore = nStep == kFirstStep ? kLastStep : nStep - 1;
    pPalette->AnimatePalette((UINT)nBefore, 1, &beam);
    pPalette->AnimatePalette((UINT)nStep, 1, &lit);
}

// ---- the picture ----------------------------------------------------------------------------

BOOL CBeamWindow::LoadPicture() {
    // The work runs from the list file to a picture name, then to the bitmap's colours in the
    // game's palette, and last to the pixels in the screen picture. Nothing is drawn on the
    // window; NewGame copies the result there.
    FILE* pFile = fopen(GetString(IDS_PICTURES), "rb");
    if (!pFile) return FALSE;
    std::string data;
    char buffer[1024];
    size_t n;
    while (data.size() < kListLimit && (n = fread(buffer, 1, sizeof buffer, pFile)) > 0) data.append(buffer, n);
    fclose(pFile);
    PictureList list = ParsePictureList(data.data(), data.size());
    if (!list.bValid) return FALSE;
    // The choice is given the previous picture's number to avoid it. The new number is stored
    // before the bitmap is opened, so a picture that fails to open still counts as the previous
    // one.
    int k = ChoosePicture(list.nCount, g_nPreviousPicture, GameRand);
    std::string name = PictureName(list, k);
    if (name.empty()) return FALSE;
    g_nPreviousPicture = k;

    CDibDoc doc;
    std::string path = std::string(".\\ART\\") + name;
    if (!doc.OpenBmpFile(path.c_str()) || !doc.GetHDIB()) return FALSE;
    void* pDib = GlobalLock(doc.GetHDIB());
    if (!pDib) return FALSE;
    // Only the entries the picture's colour table holds.
    int nColours = PictureColourCount((int)DibColorCount(pDib));
    const RGBQUAD* pTable = reinterpret_cast<const RGBQUAD*>(static_cast<const BYTE*>(pDib) + sizeof(BITMAPINFOHEADER));
    PALETTEENTRY aEntries[kSwatches];
    for (int i = 0; i < nColours; ++i) {
        const RGBQUAD& q = pTable[kFirstColour + i];
        aEntries[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    // The size is read while the memory is still locked, since pDib and pTable may not be used
    // after the unlock.
    SourceRect src = PlacePicture((int)DibPixelWidth(pDib), (int)DibPixelHeight(pDib));
    GlobalUnlock(doc.GetHDIB());
    // The palette takes the new colours before the conversion below, which maps the picture
    // through that palette.
    if (nColours > 0 && Palette()) Palette()->SetPaletteEntries(kFirstColour, (UINT)nColours, aEntries);

    CPaletteGuard guard(m_pScreenDC, Palette());
    CBitmap* pPicture = DibToBitmap(m_pScreenDC, doc.GetHDIB(), Palette());
    if (!pPicture) return FALSE;
    CDC mem;
    if (mem.CreateCompatibleDC(m_pScreenDC)) {
        CBitmap* pOld = mem.SelectObject(pPicture);
        mem.SelectPalette(Palette(), FALSE);
        m_pScreenDC->BitBlt(kPictureArea.left, kPictureArea.top, src.width, src.height, &mem, src.x, src.y, SRCCOPY);
        // The picture is taken out of the context before it is deleted, as a selected bitmap
        // cannot be freed.
        mem.SelectObject(pOld);
    }
    delete pPicture;
    return TRUE;
}

// ---- the game -------------------------------------------------------------------------------

BOOL CBeamWindow::NewGame() {
    if (!m_pScreenDC || !m_pBeamDC) return FALSE;
    CClientDC dc(this);
    CPaletteGuard guard(&dc, Palette());
    CRect rArea = MakeRect(kPictureArea);
    // The old picture disappears from the window before LoadPicture changes the palette entries it
    // was drawn in.
    FillBlack(&dc, rArea);
    if (LoadPicture()) {
        m_bPictureEver = TRUE;
        // The lighthouse stands on the beam picture's rock; the swatches in
        // the new picture's colours.
        m_pScreenDC->BitBlt(kLighthouseArea.left, kLighthouseArea.top, kLighthouseArea.right - kLighthouseArea.left,
                            kLighthouseArea.bottom - kLighthouseArea.top, m_pBeamDC, kLighthouseArea.left,
                            kLighthouseArea.top, SRCCOPY);
        for (int i = 0; i < kSwatches; ++i) {
            CRect r = MakeRect(Swatch(i));
            CBrush brush;
            if (brush.CreateSolidBrush(PALETTEINDEX(kFirstColour + i))) m_pScreenDC->FillRect(&r, &brush);
            FrameRect(m_pScreenDC, r, FALSE);
        }
        // The lighthouse is loaded once and kept for later games until OnGameClose frees it.
        if (!m_pLighthouse) m_pLighthouse = LoadBitmapResourceId(m_pScreenDC, nullptr, IDB_LIGHTHOUSE);
    } else if (!m_bPictureEver) {
        return FALSE;
    }
    // The palette's entries may have changed since it was selected, so it is realized again before
    // anything is shown in the new colours.
    dc.RealizePalette();
    Darken();
    m_game.NewGame(InSeries() != FALSE, Info() ? Info()->nSkill : 0);
    // The copy is 608 by 448 pixels and takes in the right panel as well as the picture. It
    // therefore covers the two texts, which have to be drawn after it.
    dc.BitBlt(kPictureArea.left, kPictureArea.top, 624 - kPictureArea.left, 472 - kPictureArea.top, m_pScreenDC,
              kPictureArea.left, kPictureArea.top, SRCCOPY);
    PaintLighthouse(&dc);
    // Automatic play starts its clock here. Otherwise the beam waits for the player's first
    // swatch, and OnLButtonUp starts the timer.
    if (m_game.Automatic()) {
        FrameSwatch(m_game.ChosenColour(), TRUE);
        StartTimer();
    }
    return TRUE;
}

void CBeamWindow::StartTimer() {
    // Callers may ask for the timer at any time: without a game in play nothing happens. Setting a
    // timer that already runs replaces its period, so a changed speed takes effect here.
    if (!m_game.Playing()) return;
    SetTimer(kTimerId, (UINT)TimerPeriod(m_game.Speed()), nullptr);
    m_bTimer = TRUE;
}

void CBeamWindow::StopTimer() {
    if (m_bTimer && m_hWnd) KillTimer(kTimerId);
    m_bTimer = FALSE;
}

void CBeamWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kTimerId) {
        CFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // Ticks that arrive while the window is busy are dropped, not saved up, so the beam stands
    // still and does not catch up later.
    if (m_game.Playing() && !IsBusy()) BeamStep();
}

void CBeamWindow::BeamStep() {
    CClientDC dc(this);
    CPaletteGuard guard(&dc, Palette());
    // The context is lent to RayPoint for the length of the three LineDDA calls. Outside them the
    // pointer is null and RayPoint does nothing.
    m_pStepDC = &dc;
    int nStep = m_game.Step();
    int nFirst = FirstAngleOfStep(nStep);
    // Three neighbouring angles make up one step, so the 120 steps trace 360 rays in a sweep.
    // StartRay comes before each ray so that a block met by one does not carry over to the next.
    for (int a = nFirst; a < nFirst + 3; ++a) {
        m_game.StartRay();
        LayoutPoint end = RayEnd(a);
        LineDDA(kBeamCentre.x, kBeamCentre.y, end.x, end.y, STEPALONGLINE, reinterpret_cast<LPARAM>(this));
    }
    m_pStepDC = nullptr;
    BOOL bSweepEnds = m_game.FinishStep();
    // The sector lights up after its cells have been cleared, so newly opened cells flash with it.
    // EndSweep comes last because it may end this game and start another.
    Animate(nStep);
    if (bSweepEnds) EndSweep();
}

void CBeamWindow::RayPoint(int x, int y) {
    if (!m_pStepDC || m_game.AtPoint(x, y) != RAY_TEST) return;
    PALETTEENTRY beam = {};
    if (Palette()) Palette()->GetPaletteEntries((UINT)m_game.BeamColour(), 1, &beam);
    // The comparison is by red, green and blue as shown on the window, not by palette index. A
    // match opens the whole 8 by 8 cell around the point; any other colour blocks the ray.
    COLORREF cr = m_pStepDC->GetPixel(x, y);
    if (GetRValue(cr) == beam.peRed && GetGValue(cr) == beam.peGreen && GetBValue(cr) == beam.peBlue) {
        LayoutRect r = CellRect(CellOf(x, y));
        m_pStepDC->BitBlt(r.left, r.top, kCellSize, kCellSize, m_pBeamDC, r.left, r.top, SRCCOPY);
        // The cell is copied to the screen picture too; otherwise the next repaint would bring the
        // erased cell back.
        m_pScreenDC->BitBlt(r.left, r.top, kCellSize, kCellSize, m_pBeamDC, r.left, r.top, SRCCOPY);
        m_game.EraseAt(x, y);
    } else {
        m_game.BlockRay();
    }
}

void CBeamWindow::EndSweep() {
    PlayEffect(IDS_BONG);
    // The old choice is read before EndSweep, which can change it in automatic play; the two
    // frames are then swapped only if it did.
    int nOldChosen = m_game.ChosenColour();
    SweepOutcome outcome = m_game.EndSweep();
    if (m_game.Automatic() && nOldChosen != m_game.ChosenColour()) {
        FrameSwatch(nOldChosen, FALSE);
        FrameSwatch(m_game.ChosenColour(), TRUE);
    }
    {
        CClientDC dc(this);
        CPaletteGuard guard(&dc, Palette());
        DrawTexts(&dc);
    }
    if (outcome != SWEEP_GOES_ON) EndGame(outcome);
}

void CBeamWindow::EndGame(SweepOutcome outcome) {
    // The timer stops before anything else, so no beam step comes in while a closing box is up.
    StopTimer();
    // In automatic play the next picture follows at once, with no box and no sound, and NewGame
    // starts the timer again.
    if (outcome == SWEEP_AUTO_NEXT) {
        FrameSwatch(m_game.ChosenColour(), FALSE);
        NewGame();
        return;
    }
    m_game.Stop();
    {
        CModalGuard modal(this);
        if (outcome == SWEEP_WON) {
            PlayEffect(IDS_WON);
            CNoticeDialog box(this, Palette(), "Whooooopeeee!", "You removed them all!");
        } else {
            PlayEffect(IDS_BUZZER);
            CNoticeDialog box(this, Palette(), "Game over.", "Out of sweeps.");
        }
    }
    // A game in a series closes its window when it is over; OnGameClose then reports the result.
    if (InSeries()) PostMessage(WM_CLOSE);
}

// ---- input ----------------------------------------------------------------------------------

void CBeamWindow::OnLButtonDown(UINT, CPoint point) {
    // The strip is dead during a series, where the player may not start over.
    if (IsBusy() || InSeries() || !kNewGameStrip.Contains(point.x, point.y)) return;
    StopTimer();
    m_game.Stop();
    FrameSwatch(m_game.ChosenColour(), FALSE);
    NewGame();
    CClientDC dc(this);
    CPaletteGuard guard(&dc, Palette());
    DrawTexts(&dc);
}

void CBeamWindow::OnLButtonUp(UINT, CPoint point) {
    // Swatches count only in a game that is active and not automatic. The first pick sets the beam
    // going, and later ones just change the colour.
    if (IsBusy() || !m_game.Active() || m_game.Automatic()) return;
    for (int i = 0; i < kSwatches; ++i) {
        if (!Swatch(i).Contains(point.x, point.y)) continue;
        PlayEffect(IDS_PICK);
        // Read before Pick, because Pick can turn a waiting game into a playing one. StartTimer
        // must come after it, since it does nothing until the game is playing.
        BOOL bWasPlaying = m_game.Playing();
        FrameSwatch(m_game.ChosenColour(), FALSE);
        m_game.Pick(kFirstColour + i);
        FrameSwatch(m_game.ChosenColour(), TRUE);
        if (!bWasPlaying) {
            StartTimer();
            CClientDC dc(this);
            CPaletteGuard guard(&dc, Palette());
            DrawTexts(&dc);
        }
    }
}

void CBeamWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        // The keys go through OnCommand like the button, so the timer, the palette and the focus
        // are handled in one place.
        SendMessage(WM_COMMAND, IDC_RULES_COMMAND, 0);
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CBeamWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CBeamWindow::OnMouseMove(UINT, CPoint) { SetArrowCursor(); }

// ---- menu and rules -------------------------------------------------------------------------

BOOL CBeamWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nId = LOWORD(wParam);
    if (HIWORD(lParam) != 0 || (nId != IDC_OPTIONS_BUTTON && nId != IDC_RULES_COMMAND))
        return CFrameWnd::OnCommand(wParam, lParam);
    // The beam stands still while the menu or the rules are open. After the rules the timer is
    // started below; after the menu that is left to OnMenuChoice.
    StopTimer();
    if (nId == IDC_OPTIONS_BUTTON) {
        // In a series the menu offers neither a new game nor options, and there is no options
        // function to call.
        RunOptionsMenu(InSeries() ? (NONEWGAME | NOOPTIONS) : 0, GetString(IDS_RULES), IDS_NARRATION,
                       InSeries() ? nullptr : ChooseBeamOptions);
        // The window can be closed while the menu is up, and then nothing that needs it may run.
        if (!m_hWnd) return TRUE;
        Darken();
        UpdateMusic();
    } else {
        ShowRules(GetString(IDS_RULES), IDS_NARRATION);
        if (!m_hWnd) return TRUE;
        StartTimer();
        Darken();
    }
    if (m_hWnd) SetFocus();
    return TRUE;
}

void CBeamWindow::OnMenuChoice(int nResult) {
    if (nResult == IDC_QUIT) {
        PostMessage(WM_CLOSE);
    } else if (nResult == IDC_NEWGAME && !InSeries()) {
        m_game.Stop();
        FrameSwatch(m_game.ChosenColour(), FALSE);
        NewGame();
        CClientDC dc(this);
        CPaletteGuard guard(&dc, Palette());
        DrawTexts(&dc);
    } else {
        // Any other choice goes on with the game as it was, and here a speed changed in the
        // options reaches the timer.
        StartTimer();
    }
}

void CBeamWindow::ApplyOptions(const GameSettings& s) {
    // The values go to the rules only; the running timer keeps its period until StartTimer is
    // called again.
    m_game.ApplyOptions(s);
}

void CBeamWindow::UpdateMusic() {
    if (MusicOn()) {
        // The sound is made on first need and then kept, so switching music off and on again
        // reuses it. If it cannot be made, the game goes on without music.
        if (!m_pMusic)
            m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        if (m_pMusic && !m_pMusic->IsPlaying()) m_pMusic->PlayLoopRange(kMusicLoopStart, kMusicLoopEnd);
    } else if (m_pMusic && m_pMusic->IsPlaying()) {
        m_pMusic->Stop();
    }
}

// ---- the end --------------------------------------------------------------------------------

void CBeamWindow::OnGameClose() {
    // The timer goes first, so no step can draw into pictures that are about to be freed. The
    // result is read before the game is stopped.
    StopTimer();
    CSound::StopWaveSound();
    if (InSeries()) SetGameResult(m_game.Result());
    m_game.Stop();
    CSound::ClearSounds();
    // The music is not deleted here: the pointer is only dropped once ClearSounds has run.
    m_pMusic = nullptr;
    delete m_pScoreText;
    delete m_pSweepsText;
    m_pScoreText = m_pSweepsText = nullptr;
    DestroyOptionsButton();
    delete m_pLighthouse;
    m_pLighthouse = nullptr;
    FreeOffscreen(m_pBeamDC, m_pBeamBitmap, m_hOldBeam);
    FreeOffscreen(m_pScreenDC, m_pScreenBitmap, m_hOldScreen);
}

// ---- the options dialog ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBeamOptionsDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CBeamOptionsDialog::CBeamOptionsDialog(CWnd* pParent, CPalette* pPalette, CBeamWindow* pGame)
    : CArtDialog(pParent, pPalette, IDD_SWPLOPTIONS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE), m_pGame(pGame) {}

CBeamOptionsDialog::~CBeamOptionsDialog() { FreeControls(); }

// Called on OK or Cancel and again by the destructor, so the button pointers are cleared and the
// second call deletes nothing.
void CBeamOptionsDialog::FreeControls() {
    DeleteAll(m_pLine);
    DeleteAll(m_pBar);
    DeleteAll(m_pCheck);
    delete m_pOK;
    delete m_pCancel;
    m_pOK = m_pCancel = nullptr;
}

BOOL CBeamOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    const CBeamGame& g = m_pGame->Game();
    // The current game's values.
    m_values.nSweeps = g.SweepsLimit();
    m_values.nSpeed = g.Speed();
    m_values.bAutomatic = g.Automatic();
    m_values.bMidnight = g.Midnight();
    // The limit becomes a position in kSweepsTable and is then read back from the table, so the
    // bar and the text agree even if the game's limit is not one of the choices.
    m_nSweepsPos = SweepsPosition(m_values.nSweeps);
    m_values.nSweeps = kSweepsTable[m_nSweepsPos];

    CDC* pDC = GetDC();
    const LayoutRect* rects[3] = {&kOptionsSweepsText, &kOptionsNoteText, &kOptionsSpeedText};
    for (int k = 0; k < 3; ++k) {
        CRect r = MakeRect(*rects[k]);
        m_pLine[k] = new CText(pDC, m_pPalette, &r, JUSTIFY_LEFT);
    }
    ReleaseDC(pDC);

    const struct {
        UINT id;
        int last, pos;
    } bars[2] = {{IDC_SWEEPS_BAR, kSweepChoices - 1, m_nSweepsPos}, {IDC_SPEED_BAR, kSpeeds - 1, m_values.nSpeed}};
    for (int k = 0; k < 2; ++k) {
        m_pBar[k] = new CScrollBar;
        // A bar that cannot be attached is left without range or position, and the rest of the
        // dialog is still set up.
        if (!m_pBar[k]->SubclassDlgItem(bars[k].id, this)) continue;
        m_pBar[k]->SetScrollRange(0, bars[k].last, FALSE);
        m_pBar[k]->SetScrollPos(bars[k].pos, TRUE);
    }
    const UINT checks[2] = {IDC_AUTOMATIC, IDC_MIDNIGHT};
    const bool marks[2] = {m_values.bAutomatic, m_values.bMidnight};
    for (int k = 0; k < 2; ++k) {
        m_pCheck[k] = MakeDialogButton<CCheckButton>(this, checks[k], m_pPalette);
        if (m_pCheck[k]) m_pCheck[k]->SendMessage(BM_SETCHECK, marks[k] ? 1 : 0, 0);
    }
    m_pOK = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDCANCEL, m_pPalette);
    return TRUE;
}

BOOL CBeamOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CBeamOptionsDialog::OnPaint() {
    // The base class paints first, so the text lines lie on top of its picture.
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    DrawLines(pDC);
    ReleaseDC(pDC);
}

void CBeamOptionsDialog::DrawLines(CDC* pDC) {
    // The longest fixed line, with Unlimited, has 27 characters, and snprintf cuts anything that
    // would not fit.
    char sz[64];
    if (m_values.nSweeps == kUnlimitedSweeps)
        std::snprintf(sz, sizeof sz, "Number of Sweeps: Unlimited");
    else
        std::snprintf(sz, sizeof sz, "Number of Sweeps: %d", m_values.nSweeps);
    if (m_pLine[0]) m_pLine[0]->DisplayText(pDC, sz, 14, 700, PALETTERGB(0, 0, 0));
    if (m_pLine[1]) m_pLine[1]->DisplayText(pDC, "(Effective on New Game)", 14, 700, PALETTERGB(0, 0, 0));
    // nSpeed is used as an index, so it must stay between 0 and kSpeeds - 1; OnHScroll passes
    // these limits to ScrollPosition.
    std::snprintf(sz, sizeof sz, "Speed:  %s", kSpeedNames[m_values.nSpeed]);
    if (m_pLine[2]) m_pLine[2]->DisplayText(pDC, sz, 14, 700, PALETTERGB(0, 0, 0));
}

void CBeamOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar) {
        int id = pScrollBar->GetDlgCtrlID();
        bool bSpeed = id == IDC_SPEED_BAR;
        if (bSpeed || id == IDC_SWEEPS_BAR) {
            // The speed bar's position is the speed itself, while the sweeps bar's position is an
            // index into kSweepsTable. Both change only the dialog's own copy; the game sees
            // nothing before OK.
            int nOld = bSpeed ? m_values.nSpeed : m_nSweepsPos;
            int p = ScrollPosition((int)nSBCode, nOld, (int)nPos, 0, bSpeed ? kSpeeds - 1 : kSweepChoices - 1);
            if (p != nOld) {
                if (bSpeed) {
                    m_values.nSpeed = p;
                } else {
                    m_nSweepsPos = p;
                    m_values.nSweeps = kSweepsTable[p];
                }
                ::SetScrollPos(pScrollBar->m_hWnd, SB_CTL, p, TRUE);
                // A scroll bar control does not move its thumb by itself, hence the call above.
                // The lines are then drawn at once, without waiting for a paint message.
                CDC* pDC = GetDC();
                DrawLines(pDC);
                ReleaseDC(pDC);
            }
        }
    }
    CArtDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

BOOL CBeamOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if ((id == IDC_AUTOMATIC || id == IDC_MIDNIGHT) && HIWORD(lParam) == BN_CLICKED) {
        bool& b = id == IDC_AUTOMATIC ? m_values.bAutomatic : m_values.bMidnight;
        b = !b;
        CCheckButton* pCheck = m_pCheck[id == IDC_AUTOMATIC ? 0 : 1];
        if (pCheck) pCheck->SendMessage(BM_SETCHECK, b ? 1 : 0, 0);
        return TRUE;
    }
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CBeamOptionsDialog::OnOK() {
    // This is the one place where the chosen values leave the dialog. The controls are freed while
    // the dialog window still exists, and ValidateRect drops any painting still due for it.
    m_pGame->ApplyOptions(m_values);
    FreeControls();
    ValidateRect(nullptr);
    CloseDialog(IDOK);
}

void CBeamOptionsDialog::OnCancel() {
    // The changed values are simply left behind with the dialog, and the result is 0 instead of
    // IDOK.
    FreeControls();
    ValidateRect(nullptr);
    CloseDialog(0);
}

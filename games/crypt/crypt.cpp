// The cryptogram library: the entry RUNCRYPT, the application object and the
// game window with its painting, the hourglass, keys, menu, rules and the
// crypt's hot spots. The rules of play are in cryptogram.cpp.
#include "crypt.h"

#include <cstdio>
#include <new>

#include "cryptres.h"
#include "options.h"
#include "gamelib/bitmaps.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "win16/lzexpand.h"

using namespace cryptogram;

namespace {

const char kRulesFile[] = "CRYPTRUL.TXT";
constexpr UINT kOptionsUp = 461;
constexpr UINT kOptionsDown = 462;
constexpr int kMusicFrom = 1080, kMusicTo = 32500;

// The rules take their random source as a plain function pointer, so rand is wrapped here; the
// constructor seeds it once the setup has succeeded.
int GameRand() { return rand(); }

// The one game window (the options menu's callback has only the menu).
CCryptogramWindow* g_pWindow = nullptr;

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// The phrase file through LZEXPAND: seek to the record, then read until the
// count is met, the file ends or a read fails.
int ReadLz(void* ctx, long offset, uint8_t* buffer, int count) {
    // ctx carries the address of the open handle that ReadNextPhrase passes through
    // ReadPhraseRecord.
    const HFILE h = *static_cast<HFILE*>(ctx);
    if (LZSeek(h, offset, 0) != offset) return 0;  // past the end: nothing to read
    int got = 0;
    while (got < count) {
        const int n = LZRead(h, reinterpret_cast<LPSTR>(buffer + got), count - got);
        // A read error gives -1, which the parser's caller rejects. The end of the file gives the
        // shorter count instead, and the record still counts if both of its fields are complete.
        if (n < 0) return -1;
        if (n == 0) break;
        got += n;
    }
    return got;
}

}  // namespace

TKF_GAME_APP(CCryptApp, theCryptApp, "tkfcrypt.dll");

TKF_GAME_ENTRY(RUNCRYPT, CCryptogramWindow);

// Letters reach the board as WM_CHAR, while the function keys are taken from WM_KEYDOWN, so both
// messages need an entry.
BEGIN_MESSAGE_MAP(CCryptogramWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_SYSCHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CCryptogramWindow::CCryptogramWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // RunOptions is static and gets no window, so it finds the game through this pointer. It must
    // be set before the menu can open.
    g_pWindow = this;
    // A series game starts with a result of 0, which stands until a finished game or the close
    // reports another.
    if (InSeries()) SetGameResult(0);
    // Without a GameInfo the skill counts as 1. Both sets of settings start equal, so the first
    // NewGame copies the same values over.
    m_settings = m_next = SettingsFor(InSeries(), pInfo ? pInfo->nSkill : 1);
    m_nLastPhrase = PhraseFromSetting((long)GetPrivateProfileInt(kSettingsSection, kRecordKey, 0, kSettingsFile));
    // The first error is kept in nError while the window is still created and shown. The later
    // steps run only while it is ERR_NONE, and FailSetup reports it at the end.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    if (!CreateGameWindow("Varnex Games -- Cryptograms", CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    if (nError == ERR_NONE)
        nError = CreateOptionsButton(MakeRect(kMenuButton), IDC_MENU_BUTTON, kOptionsUp, kOptionsDown);
    if (nError == ERR_NONE && !LoadArt()) nError = ERR_MEMORY;
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    if (nError == ERR_NONE) {
        // Seeding comes before any phrase is chosen, because OnStarted merely posts the command
        // that starts a game.
        srand((unsigned)timeGetTime());
        UpdateMusic();
    }
    SetArrowCursor();
    if (nError != ERR_NONE) FailSetup(nError);
}

CCryptogramWindow::~CCryptogramWindow() {
    FreeArt();
    // The pointer is cleared only if it still names this window, so a newer window that has
    // registered itself keeps its place.
    if (g_pWindow == this) g_pWindow = nullptr;
}

// From the menu's Options: the dialog opens on the settings of the quotation
// in play, and OK keeps its values for the next new game.
void CCryptogramWindow::RunOptions(CWnd* pMenu) {
    if (!g_pWindow) return;
    CCryptogramOptionsDialog dialog(pMenu, g_pWindow->Palette(), g_pWindow->m_settings);
    // Storing into m_next leaves the quotation in play and its running clock alone; NewGame copies
    // the values into m_settings.
    if (dialog.Saved()) g_pWindow->m_next = dialog.Result();
}

// A series goes straight into a game, while a stand-alone start opens the menu first. The command
// is posted, so it runs from the message loop and not inside this call.
void CCryptogramWindow::OnStarted() { PostMessage(WM_COMMAND, InSeries() ? IDM_NEWGAME : IDC_MENU_BUTTON, 0); }

// ---- art ------------------------------------------------------------------------------------

BOOL CCryptogramWindow::LoadArt() {
    CClientDC dc(this);
    m_pGlyphs = LoadBitmapResourceId(&dc, nullptr, IDB_GLYPHS);
    m_pBox = LoadBitmapResourceId(&dc, nullptr, IDB_BOX);
    // A failed load does not stop the rest: whatever did load stays in its member for FreeArt to
    // delete, and the result is true only when every bitmap is there.
    BOOL bAll = m_pGlyphs && m_pBox;
    for (int k = 0; k < kHourglassCels; ++k) {
        // The hourglass cels need consecutive resource numbers, in the order in which the ticks
        // show them.
        m_pHourglass[k] = LoadBitmapResourceId(&dc, nullptr, IDB_HOURGLASS1 + k);
        bAll = bAll && m_pHourglass[k];
    }
    return bAll;
}

void CCryptogramWindow::FreeArt() {
    delete m_pGlyphs;
    delete m_pBox;
    // Clearing the pointers lets FreeArt run a second time, as it does when OnGameClose is
    // followed by the destructor, and makes PaintBoard skip its work.
    m_pGlyphs = m_pBox = nullptr;
    DeleteAll(m_pHourglass);
}

// ---- painting -------------------------------------------------------------------------------

void CCryptogramWindow::OnPaint() {
    // PaintAll draws the whole window, so the whole client area is made invalid first. Otherwise
    // BeginPaint would clip the drawing to the part that was uncovered.
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) PaintAll(pDC);
    EndPaint(&ps);
}

// Claiming the erase as done keeps Windows from filling the window with a brush before PaintAll
// covers it with the background, which would flicker.
BOOL CCryptogramWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CCryptogramWindow::Repaint() {
    // Drawing goes directly to a client DC without waiting for WM_PAINT, so the new board is
    // visible before Win or TimeUp opens its notice.
    CClientDC dc(this);
    PaintAll(&dc);
}

void CCryptogramWindow::PaintAll(CDC* pDC) {
    PaintBackground(pDC);
    if (!m_bInGame) return;
    PaintBoard(pDC);
    PaintHourglass(pDC);
}

void CCryptogramWindow::PaintBoard(CDC* pDC) {
    if (!m_pGlyphs || !m_pBox) return;
    auto glyph = [&](char c, int row, int x, int y) {
        GlyphCell cell;
        // Characters without a glyph draw nothing.
        if (!GlyphOf(c, &cell)) return;
        // The look picks the row of the glyph sheet: with a glyph height of 9, look 1 is cut from
        // y 9 to 18.
        const CRect src(cell.x, row * kGlyphHeight, cell.x + cell.width, (row + 1) * kGlyphHeight);
        PaintMaskedBitmapPart(pDC, Palette(), m_pGlyphs, &src, x, y);
    };
    // The alphabet row shows each letter's look in steps of 11 pixels, so C (n = 2) is drawn at x
    // 185 + 22 = 207.
    for (int n = 0; n < kLetters; ++n) glyph(char('A' + n), m_game.AlphabetLook(n), kAlphabetX + 11 * n, kAlphabetY);
    for (const BoardGlyph& g : m_game.QuotationGlyphs()) glyph(g.c, LOOK_PLAIN, g.x, g.y);
    for (const BoardGlyph& g : m_game.AuthorGlyphs()) glyph(g.c, LOOK_PLAIN, g.x, g.y);
    // The selection boxes are painted last, over the letters, which matches Click testing them
    // first.
    for (const LayoutPoint& b : m_game.Boxes()) PaintMaskedBitmap(pDC, Palette(), m_pBox, b.x, b.y);
}

void CCryptogramWindow::PaintHourglass(CDC* pDC) {
    if (m_settings.nTimeLimit >= kNoTimeLimit) return;
    // The tick count doubles as the cel index, so it is checked against the ten cels (0 to 9)
    // before it is used.
    if (m_nHourglass >= 0 && m_nHourglass < kHourglassCels && m_pHourglass[m_nHourglass])
        PaintMaskedBitmap(pDC, Palette(), m_pHourglass[m_nHourglass], kHourglass.x, kHourglass.y);
    // Once the board is frozen, each repaint hands the score to the series. Win and TimeUp
    // therefore have to set m_nScore before they call Repaint.
    if (m_game.Frozen() && InSeries()) SetGameResult(m_nScore);
}

// ---- the game -------------------------------------------------------------------------------

BOOL CCryptogramWindow::ReadNextPhrase(PhraseRecord* pRecord) {
    // The new number differs from the last one. It is saved at once, so the next session does not
    // open with the same phrase either.
    m_nLastPhrase = ChooseNextPhrase(m_nLastPhrase, GameRand);
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, "%d", m_nLastPhrase);
    WritePrivateProfileString(kSettingsSection, kRecordKey, szNumber, kSettingsFile);
    // The old score is dropped even if the read below fails, so a close after a file error does
    // not report the previous game's points.
    m_nScore = 0;
    OFSTRUCT of;
    HFILE h = LZOpenFile(GetString(IDS_PHRASES), &of, OF_READ);
    // LZOpenFile answers a negative value on failure; there is then no handle to close.
    if (h < 0) return FALSE;
    const BOOL bRead = ReadPhraseRecord(m_nLastPhrase, ReadLz, &h, pRecord) ? TRUE : FALSE;
    LZClose(h);
    return bRead;
}

void CCryptogramWindow::NewGame() {
    // This is the one place where changed options take effect, so the time limit and the number of
    // solved letters belong to a single quotation throughout.
    m_settings = m_next;
    PhraseRecord record;
    if (!ReadNextPhrase(&record)) {
        CModalGuard modal(this);
        char szText[64];
        std::snprintf(szText, sizeof szText, "File error.  Check %s.", kPhraseFile);
        ::MessageBox(m_hWnd, szText, "tkfcrypt.dll", MB_OK);
        // Without a phrase there is nothing to play, so the window closes once the message box has
        // been answered. m_game and the timer are still as they were.
        PostMessage(WM_CLOSE);
        return;
    }
    m_game.NewGame(record, m_settings.nLettersSolved, GameRand);
    m_bInGame = TRUE;
    // The timer of the previous game is stopped first, because the new limit may need another
    // interval or no timer at all.
    KillTimer(IDT_CLOCK);
    m_bTimerOn = FALSE;
    m_nHourglass = 0;
    // A limit of 80 seconds gives 80 x 1000 / 9 = 8888 ms per tick; 0 means no limit, and no timer
    // is started.
    const UINT nInterval = TickIntervalMs(m_settings.nTimeLimit);
    if (nInterval) m_bTimerOn = SetTimer(IDT_CLOCK, nInterval, nullptr) != 0;
    Repaint();
    // A quotation with no more different letters than the settings give away is already solved
    // when it appears, so the win has to be tested here as well as after a move.
    if (m_game.IsSolved()) Win();
}

void CCryptogramWindow::Win() {
    // The clock stops before the notice opens, since messages go on being handled while a dialog
    // is up and a tick could otherwise end the game a second time.
    KillTimer(IDT_CLOCK);
    m_bTimerOn = FALSE;
    m_nScore = 100;
    m_game.Freeze();
    // Showing the author also cancels the selection, so the repaint below has no boxes left in it.
    m_game.ShowAuthor();
    Repaint();
    char szScore[32];
    std::snprintf(szScore, sizeof szScore, "Score:  %d", m_nScore);
    {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "You win!", szScore, -1, kNoticeTop);
    }
    // In a series one quotation is the whole game, so the window closes after the notice. A
    // stand-alone window stays open for another.
    if (InSeries()) PostMessage(WM_CLOSE);
}

void CCryptogramWindow::TimeUp() {
    KillTimer(IDT_CLOCK);
    m_bTimerOn = FALSE;
    m_game.Freeze();
    // Two points for each different letter that stands for itself, including those given at the
    // start: 14 right letters score 28. The score must be set before Repaint, which reports it.
    m_nScore = 2 * m_game.CountRightLetters();
    Repaint();
    char szScore[32];
    std::snprintf(szScore, sizeof szScore, "Score:  %d", m_nScore);
    {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Time's up!", szScore, -1, kNoticeTop);
    }
    if (InSeries()) PostMessage(WM_CLOSE);
}

void CCryptogramWindow::OnTimer(UINT nIDEvent) {
    // A tick that arrives during a pause is dropped and not made up later, so time spent in the
    // menu or the rules does not run the hourglass down.
    if (nIDEvent != IDT_CLOCK || m_bClockPaused || IsBusy() || m_game.Frozen()) return;
    ++m_nHourglass;
    CClientDC dc(this);
    PaintHourglass(&dc);
    // The new cel is painted before the time-out is tested, so the hourglass is up to date when
    // the notice appears.
    if (m_nHourglass >= kTicksToTimeUp) TimeUp();
}

void CCryptogramWindow::BoardOutcome(cryptogram::BoardOutcome outcome) {
    if (outcome == BOARD_BEEP) MessageBeep((UINT)-1);
    // A beep or an ignored click leaves the board unchanged and needs no painting. A solved board
    // is painted before Win, so the last exchange is seen first.
    if (outcome == BOARD_SELECTED || outcome == BOARD_EXCHANGED || outcome == BOARD_SOLVED) Repaint();
    if (outcome == BOARD_SOLVED) Win();
}

// ---- input ----------------------------------------------------------------------------------

void CCryptogramWindow::OnLButtonDown(UINT, CPoint point) {
    if (IsBusy()) return;
    const cryptogram::BoardOutcome outcome = m_bInGame ? m_game.Click(point.x, point.y) : BOARD_NOTHING;
    BoardOutcome(outcome);
    // A solved board has already been through Win and its notice, and the window may be gone by
    // now, so the click must not go on to the strip or the hot spots.
    if (outcome == BOARD_SOLVED || !m_hWnd) return;
    if (MakeRect(kNewGameStrip).PtInRect(point)) {
        // In a series the strip takes the click but starts nothing, and the hot spots are not
        // tried.
        if (!InSeries()) PostMessage(WM_COMMAND, IDM_NEWGAME, 0);
        return;
    }
    HotSpots(point);
}

// The window class has CS_DBLCLKS, so the second press of a fast pair arrives here and not in
// OnLButtonDown. It is passed to the board so that quick clicks are not lost; the hot spots are
// left out.
void CCryptogramWindow::OnLButtonDblClk(UINT, CPoint point) {
    if (IsBusy()) return;
    const cryptogram::BoardOutcome outcome = m_bInGame ? m_game.Click(point.x, point.y) : BOARD_NOTHING;
    BoardOutcome(outcome);
    if (outcome != BOARD_SOLVED && m_hWnd && !InSeries() && MakeRect(kNewGameStrip).PtInRect(point))
        PostMessage(WM_COMMAND, IDM_NEWGAME, 0);
}

// These button messages are taken without calling the base class and have no effect on the game.
void CCryptogramWindow::OnLButtonUp(UINT, CPoint) {}
void CCryptogramWindow::OnRButtonDown(UINT, CPoint) {}
void CCryptogramWindow::OnRButtonUp(UINT, CPoint) {}

void CCryptogramWindow::FlushInput() {
    MSG msg;
    // Throws away the key messages still waiting, so letters typed ahead during a repaint or a
    // notice are not played on the changed board.
    while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    // Waiting mouse messages up to the middle button's double click are dropped in the same way.
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}

void CCryptogramWindow::OnChar(UINT nChar, UINT, UINT) {
    if (IsBusy()) return;
    if (m_bInGame) BoardOutcome(m_game.Char((int)nChar));
    // BoardOutcome can run Win with its dialog, after which the window may no longer exist.
    if (m_hWnd) FlushInput();
}

void CCryptogramWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        // SendMessage runs the command at once, through the same OnCommand branch as a posted one,
        // so the clock pauses for the keyboard as well.
        SendMessage(WM_COMMAND, IDM_RULES, 0);
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_MENU_BUTTON, 0);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCryptogramWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

void CCryptogramWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Alt+F4 is turned into a posted WM_CLOSE and does not reach the base class.
    if (nChar == VK_F4) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

// ---- the crypt's hot spots ------------------------------------------------------------------

void CCryptogramWindow::Animate(UINT nStrip, int x, int y, int nCels, const DWORD* pPauses, int nRuns) {
    CClientDC dc(this);
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (pSprite) pSprite->LoadCels(&dc, GetString(nStrip), nCels);
    // If the strip cannot be loaded there is simply no animation; the caller has already started
    // the sound.
    if (pSprite && pSprite->m_bLoaded) {
        CModalGuard modal(this);
        pSprite->SetMasked(FALSE);
        // The cel count wraps to the first cel: the paints show the second
        // first and end on the first.
        pSprite->SetCel(nCels);
        for (int run = 0; run < nRuns; ++run)
            for (int i = 0; i < nCels; ++i) {
                pSprite->PaintSprite(&dc, x, y);
                // Each run has its own pause, so pPauses must hold at least nRuns values. Twenty
                // cels at 130 ms take 2.6 seconds.
                PauseMs(pPauses[run]);
            }
    }
    delete pSprite;
}

void CCryptogramWindow::HotSpots(CPoint point) {
    auto in = [&](const LayoutRect& r) { return r.Contains(point.x, point.y); };
    if (in(kSkull)) {
        static const DWORD kPause[6] = {130, 130, 120, 130, 150, 40};
        const int joke = rand() % 6;
        // The pause is matched to the chosen joke while effects are on, and is a plain 100 ms
        // without sound. The second value serves only the second run.
        DWORD pauses[2] = {EffectsOn() ? kPause[joke] : 100, 120};
        PlayEffect(IDS_JOKE1 + joke);
        // Joke 1 plays the strip twice when it can be heard: 20 cels at 130 ms, then 20 at 120 ms.
        // The others play it once.
        Animate(IDS_SKULL, kSkull.left, kSkull.top, kSkullCels, pauses, EffectsOn() && joke == 1 ? 2 : 1);
        return;
    }
    static const UINT kUrnStrip[3] = {IDS_URN1, IDS_URN2, IDS_URN3};
    static const UINT kUrnSound[3] = {IDS_OUTTHERE, IDS_SPOOKMUS, IDS_BUTFLIES};
    static const DWORD kUrnPause[3] = {150, 200, 125};
    for (int n = 0; n < 3; ++n) {
        if (!in(kUrn[n])) continue;
        // Strip, sound, pause, place and cel count are parallel arrays, so an urn must keep the
        // same index in all five.
        PlayEffect(kUrnSound[n]);
        Animate(kUrnStrip[n], kUrn[n].left, kUrn[n].top, kUrnCels[n], &kUrnPause[n], 1);
        return;
    }
    if (in(kGryphon)) {
        PlayEffect(IDS_GRYPHON);
        return;
    }
    if (in(kStairs)) {
        PlayEffect(IDS_STAIRS);
        return;
    }
    if (in(kHourglassSpot)) {
        // With no time limit no hourglass is drawn, so its spot stays silent but still uses up the
        // click.
        if (m_settings.nTimeLimit < kNoTimeLimit) PlayEffect(IDS_SANDTIME);
        return;
    }
    for (const LayoutRect& r : kTorch)
        if (in(r)) {
            PlayEffect(IDS_FIREENG);
            return;
        }
}

// ---- commands, menu and rules ---------------------------------------------------------------

BOOL CCryptogramWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The game sends its own commands with lParam 0; a message with something in the high word is
    // left to the base class.
    if (HIWORD(lParam) != 0) return CFrameWnd::OnCommand(wParam, lParam);
    const UINT nId = LOWORD(wParam);
    if (nId != IDM_RULES && nId != IDM_NEWGAME && nId != IDC_MENU_BUTTON) return CFrameWnd::OnCommand(wParam, lParam);
    // The old state is saved because one command can arrive while another is still running.
    // Restoring it, not clearing it, keeps the outer command's pause in force.
    const BOOL bWasPaused = m_bClockPaused;
    m_bClockPaused = TRUE;
    if (nId == IDM_RULES) {
        // The menu button stays held down while the rules show.
        CWnd* pButton = GetDlgItem(IDC_MENU_BUTTON);
        if (pButton) pButton->SendMessage(BM_SETSTATE, 1);
        ShowRules(kRulesFile, IDS_NARRATION);
        // The button is looked up again because the window may have been closed while the rules
        // were up.
        if (m_hWnd && (pButton = GetDlgItem(IDC_MENU_BUTTON)) != nullptr) pButton->SendMessage(BM_SETSTATE, 0);
    } else if (nId == IDM_NEWGAME) {
        NewGame();
    } else {
        UINT nFlags = 0;
        if (m_bFirstMenu) nFlags |= NORETURN;
        if (InSeries()) nFlags |= NONEWGAME | NOOPTIONS;
        // Cleared before the menu runs, so NORETURN applies to the first menu alone.
        m_bFirstMenu = FALSE;
        RunOptionsMenu(nFlags, kRulesFile, IDS_NARRATION, InSeries() ? nullptr : RunOptions);
        // The music setting may have changed in the menu, or the window may have been closed from
        // it.
        if (m_hWnd) UpdateMusic();
    }
    m_bClockPaused = bWasPaused;
    if (m_hWnd) SetFocus();
    return TRUE;
}

void CCryptogramWindow::OnMenuChoice(int nResult) {
    // The choices are posted, so they are carried out after the menu's own call has returned and
    // not inside it.
    if (nResult == IDC_QUIT)
        PostMessage(WM_CLOSE);
    else if (nResult == IDC_NEWGAME)
        PostMessage(WM_COMMAND, IDM_NEWGAME, 0);
}

void CCryptogramWindow::UpdateMusic() {
    if (MusicOn()) {
        // The sound object is made when music is first wanted and then kept. If memory runs out
        // the game goes on without music, and the next call tries again.
        if (!m_pMusic)
            m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        // A call while the music is playing does not start it over, so UpdateMusic can be called
        // after every menu.
        if (m_pMusic && !m_pMusic->IsPlaying()) m_pMusic->PlayLoopRange(kMusicFrom, kMusicTo);
    } else if (m_pMusic && m_pMusic->IsPlaying()) {
        m_pMusic->Stop();
    }
}

// ---- the end --------------------------------------------------------------------------------

void CCryptogramWindow::OnGameClose() {
    // The score at this moment counts: 0 if the quotation was left unfinished.
    if (InSeries()) SetGameResult(m_nScore);
    KillTimer(IDT_CLOCK);
    m_bTimerOn = FALSE;
    CSound::ClearSounds();
    // The pointer is dropped together with the sounds, so nothing here uses the old object after
    // ClearSounds.
    m_pMusic = nullptr;
    DestroyOptionsButton();
    FreeArt();
    // A late paint then draws just the background and does not look for the freed art.
    m_bInGame = FALSE;
}

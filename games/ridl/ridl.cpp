// The riddles library: the entry RUNRIDL, the application object and the
// game window with its answer box, clock, menu, rules and the lake's and the
// columns' surprises. The rules of play are in riddle.cpp.
#include "ridl.h"

#include <cstdio>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gamemenu.h"
#include "gamelib/notice.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "options.h"
#include "ridllayout.h"
#include "ridlres.h"

namespace {

// NewGame starts this timer when the game has a clock, ResetRiddle kills it, and OnTimer passes
// over other ids.
constexpr UINT kClockTimer = 10;
// Stand-alone play reads its time limit and difficulty from here in NewGame. Play in a series
// takes its settings from the skill instead.
constexpr char kIni[] = "TOSKFENK.INI";
// How long one lake cel stays up: the fish's 25 cels take about 2.5 seconds.
constexpr DWORD kLakeCelMs = 100;
// The constructor and UpdateMusic pass the same pair, so the music loops over the same stretch
// whichever of them starts it.
constexpr DWORD kMusicLoopStart = 1930;
constexpr DWORD kMusicLoopEnd = 32870;
// The answer box's colours are these entries of the game's palette.
constexpr int kTextEntry = 5;
constexpr int kBoxEntry = 11;

const CRect rNewGameStrip = MakeRect(ridl::kNewGameStrip);
const CRect rLake = MakeRect(ridl::kLake);

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// Keyboard and mouse input still queued when the time runs out is dropped.
void DropQueuedInput() {
    MSG msg;
    // PeekMessage filters by one contiguous range, hence a loop for keys and one for the mouse.
    // The null window takes in the whole thread's windows, so keys meant for the answer box go
    // too.
    while (::PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CRiddlesApp, theRiddlesApp, "tkfridl.dll", TRUE);

TKF_GAME_ENTRY(RUNRIDL, CRiddlesWindow);

// ---- the answer box ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnswerEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSCHAR()
END_MESSAGE_MAP()

void CAnswerEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
        case VK_RETURN: {
            // Room for 23 characters and the NUL. LimitText in the constructor holds the box to
            // the same 23, so no typed text is cut here.
            char szTyped[ridl::kMaxAnswerChars + 1] = {};
            GetWindowText(szTyped, sizeof szTyped);
            // The copy matters: a right answer runs ResetRiddle, which empties the box before this
            // call returns.
            m_pGame->TakeAnswer(szTyped);
            if (m_hWnd) SetWindowText("");
            return;
        }
        case VK_ESCAPE:
            SetWindowText("");
            return;
        case VK_F1:
            m_pGame->ShowRules();
            return;
        case VK_F2:
            // Sent, not posted, so RunMenu has returned before this handler does.
            m_pGame->SendMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
            return;
        default:
            CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// Enter and Esc have done their work on the key itself.
void CAnswerEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // 27 is Esc. Windows makes a character message from the key press even though OnKeyDown has
    // dealt with it.
    if (nChar == '\r' || nChar == 27) return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// The focused box gets Alt+F4, not the game window. The close is posted so that it starts after
// this handler has returned, because OnGameClose deletes the box.
void CAnswerEdit::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        m_pGame->PostClose();
        return;
    }
    CEdit::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CAnswerEdit::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (CGameWindow::IsAltQ(nChar, nFlags)) {
        m_pGame->PostClose();
        return;
    }
    CEdit::OnSysChar(nChar, nRepCnt, nFlags);
}

// ---- the window ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRiddlesWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CRiddlesWindow::CRiddlesWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // A failure here does not stop the window from being made. The later stages test nError and
    // are skipped, and the last line hands the error to FailSetup.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    if (!CreateGameWindow("Varnex Games -- Riddles", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_SAVEBITS | CS_DBLCLKS,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    if (nError == ERR_NONE)
        nError = CreateOptionsButton(MakeRect(ridl::kOptionsButton), IDC_OPTIONS_BUTTON, IDB_OPTIONS_UP, IDB_OPTIONS_DOWN);

    // The window is shown before the art is loaded, so PaintWindow must cope with a clock that is
    // still null.
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    if (nError == ERR_NONE) {
        m_pAnswerEdit = new (std::nothrow) CAnswerEdit(this);
        if (!m_pAnswerEdit || !m_pAnswerEdit->Create(WS_CHILD | WS_VISIBLE | ES_LEFT | ES_UPPERCASE | ES_AUTOHSCROLL,
                                                     MakeRect(ridl::kAnswerBox), this, IDC_ANSWER)) {
            nError = ERR_UNKNOWN;
        } else {
            m_pAnswerEdit->LimitText(ridl::kMaxAnswerChars);
            m_pAnswerEdit->SetFocus();
        }
    }
    if (nError == ERR_NONE && MusicOn()) {
        m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        // Music is optional: without a sound object the setup goes on, and UpdateMusic tries again
        // after the menu.
        if (m_pMusic) m_pMusic->PlayLoopRange(kMusicLoopStart, kMusicLoopEnd);
    }
    if (nError == ERR_NONE) {
        // One seed serves both the draw of the riddles and the choice of the lake's animations.
        srand((unsigned)time(nullptr));
        CClientDC dc(this);
        nError = LoadArt(&dc);
        // The dial stands full before the first riddle too.
        if (nError == ERR_NONE) PaintClock(&dc);
    }
    if (nError == ERR_NONE) {
        m_pBoxBrush = new (std::nothrow) CBrush;
        if (m_pBoxBrush) m_pBoxBrush->CreateSolidBrush(PALETTEINDEX(kBoxEntry));
        SetRiddlesOptionsPalette(Palette());
        // Stand-alone play opens with the menu. Its command is posted, so it is handled after the
        // constructor has finished. In a series OnStarted begins the riddle instead.
        if (!InSeries()) {
            SetGameResult(0);
            PostMessage(WM_COMMAND, IDC_OPTIONS_BUTTON, 0);
        }
    }
    SetArrowCursor();
    if (nError != ERR_NONE) FailSetup(nError);
}

CRiddlesWindow::~CRiddlesWindow() {
    // OnGameClose has let everything go when the window was made.
    DeleteAll(m_pGlyph);
    // OnGameClose sets these two pointers to null, so after it has run the deletes do nothing.
    delete m_pClock;
    delete m_pBoxBrush;
}

void CRiddlesWindow::OnStarted() {
    if (InSeries()) NewGame();
}

// The letters (46 glyphs cut from one strip) and the clock's dial.
ERROR_CODE CRiddlesWindow::LoadArt(CDC* pDC) {
    CBitmap* pStrip = LoadBitmapFile(pDC, nullptr, GetString(IDS_FONT));
    // A null strip has two causes: a file that is not there gives ERR_FFIND, anything else counts
    // as lack of memory.
    if (!pStrip) return FileExists(GetString(IDS_FONT)) ? ERR_MEMORY : ERR_FFIND;
    ERROR_CODE nError = ERR_NONE;
    for (int g = 0; g < ridl::kGlyphCount && nError == ERR_NONE; ++g) {
        // Glyphs lie in the order of kGlyphChars, 10 pixels apart: 'D' is glyph 3 and is cut from
        // x 30.
        CBitmap* pCel = CutBitmap(pDC, pStrip, Palette(), g * ridl::kGlyphWidth, 0, ridl::kGlyphWidth,
                                  ridl::kGlyphHeight);
        m_pGlyph[g] = pCel ? new (std::nothrow) CSprite : nullptr;
        if (!m_pGlyph[g] || !m_pGlyph[g]->LoadSprite(pCel, Palette())) {
            // Without a sprite the cel has no owner and is deleted here. Once it has been passed
            // to LoadSprite this function no longer deletes it.
            if (!m_pGlyph[g]) delete pCel;
            nError = ERR_MEMORY;
            continue;
        }
        m_pGlyph[g]->SetMasked(TRUE);
    }
    delete pStrip;
    if (nError != ERR_NONE) return nError;

    m_pClock = new (std::nothrow) CSprite;
    if (!m_pClock) return ERR_MEMORY;
    // A dial that cannot be loaded is no error. The sprite stays unloaded and unlinked, which is
    // why the clock's other users test m_bLoaded.
    if (m_pClock->LoadCels(pDC, GetString(IDS_CLOCK), ridl::kClockCels)) {
        m_pClock->SharePalette(Palette());
        m_pClock->SetMasked(TRUE);
        m_pClock->SetPosition(ridl::kClockAt.x, ridl::kClockAt.y);
        m_pClock->LinkSprite();
    }
    return ERR_NONE;
}

// ---- painting -------------------------------------------------------------------------------

void CRiddlesWindow::PaintWindow(CDC* pDC) {
    PaintBackground(pDC);
    // The sprites lie on the fresh picture: what they saved is stale.
    CSprite::ClearBackgrounds();
    if (m_pClock && m_pClock->m_bLoaded) m_pClock->SetCel(m_game.Ticks() - 1);
    // The chain holds the clock and the letters in play. The 46 master glyphs are not linked by
    // LoadArt, so they are not painted; sprites without a position are passed over.
    for (CSprite* p = CSprite::GetSpriteChain(); p; p = p->GetNextSprite())
        if (p->IsPositioned()) p->PaintSprite(pDC, p->GetPosition());
}

// Painting moves the clock on by one cel: set to ticks - 1 it shows the
// ticks gone.
void CRiddlesWindow::PaintClock(CDC* pDC) {
    if (!m_pClock || !m_pClock->m_bLoaded) return;
    // With no ticks gone the cel is set to -1 and painting brings it to 0, the full dial.
    m_pClock->SetCel(m_game.Ticks() - 1);
    m_pClock->PaintSprite(pDC, ridl::kClockAt.x, ridl::kClockAt.y);
}

HBRUSH CRiddlesWindow::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if ((nCtlColor == CTLCOLOR_MSGBOX || nCtlColor == CTLCOLOR_EDIT) && m_pBoxBrush && Palette()) {
        // PALETTEINDEX colours are looked up in the palette selected into the DC, so the palette
        // has to be in place before the text is drawn with them.
        pDC->SelectPalette(Palette(), FALSE);
        pDC->RealizePalette();
        pDC->SetTextColor(PALETTEINDEX(kTextEntry));
        if (nCtlColor == CTLCOLOR_EDIT) pDC->SetBkColor(PALETTEINDEX(kBoxEntry));
        // The window keeps the brush, and Windows goes on using it after the return. OnGameClose
        // therefore deletes it after the answer box is gone.
        return (HBRUSH)m_pBoxBrush->GetSafeHandle();
    }
    return CGameWindow::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- a riddle -------------------------------------------------------------------------------

void CRiddlesWindow::NewGame() {
    if (InSeries())
        m_game.Configure(SettingsForSkill(Info()->nSkill));
    else
        m_game.Configure(SettingsFromKeys((int)GetPrivateProfileInt(kSettingsSection, kTimeLimitKey, kDefaultTimeLimit, kIni),
                                          (int)GetPrivateProfileInt(kSettingsSection, kDifficultyKey, kDefaultDifficulty, kIni)));
    // The old riddle's letters, sound and timer go before the next record is read, so a failed
    // load leaves no old question on the screen.
    ResetRiddle();
    ERROR_CODE nError = LoadRiddle();
    if (nError != ERR_NONE) {
        m_game.Pause();
        ShowFatalError(ErrorText(nError));
        return;
    }
    if (EffectsOn()) {
        // The last narration's sound keeps the name by pointer: it goes
        // before the name is overwritten.
        CSound::ClearWaveSounds();
        NarrationName(m_game.Record().nSound, m_szNarration);
        // A riddle without a narration file is played silently.
        if (FileExists(m_szNarration)) PlayEffectFile(this, m_szNarration);
    }
    // The timer starts after the riddle is loaded and shown, so loading takes nothing off the
    // player's time.
    if (m_game.HasClock()) SetTimer(kClockTimer, m_game.TickIntervalMs(), nullptr);
    m_game.Start();
}

void CRiddlesWindow::DropLetters(CDC* pDC) {
    for (CSprite* p : m_letters) {
        // A letter must leave the screen and the sprite chain before it is deleted; otherwise
        // PaintWindow would walk into a freed sprite.
        p->EraseSprite(pDC);
        p->UnlinkSprite();
        delete p;
    }
    m_letters.clear();
}

void CRiddlesWindow::ResetRiddle() {
    ::sndPlaySound(nullptr, 0);
    m_game.Reset();
    if (m_pAnswerEdit && m_pAnswerEdit->m_hWnd) m_pAnswerEdit->SetWindowText("");
    CClientDC dc(this);
    CSprite::EraseSprites(&dc);
    // The dial leaves the chain while the letters are dropped, then is linked and painted again at
    // once, so it stays visible between riddles.
    if (m_pClock && m_pClock->m_bLoaded) m_pClock->UnlinkSprite();
    DropLetters(&dc);
    if (m_pClock && m_pClock->m_bLoaded) {
        m_pClock->LinkSprite();
        PaintClock(&dc);
    }
    KillTimer(kClockTimer);
}

ERROR_CODE CRiddlesWindow::LoadRiddle() {
    const char* pszFile = GetString(IDS_RIDDLES);
    if (!FileExists(pszFile)) return ERR_FFIND;
    // The record is chosen before the file is read; LoadDrawn then picks it out of the bytes.
    m_game.DrawRiddle(rand);
    std::vector<uint8_t> bytes;
    FILE* f = fopen(pszFile, "rb");
    if (!f) return ERR_FOPEN;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    ERROR_CODE nError = m_game.LoadDrawn(bytes.data(), bytes.size());
    if (nError != ERR_NONE) return nError;

    PlacedGlyph glyphs[ridl::kMaxQuestionChars];
    const int count = PlaceQuestion(m_game.Record().szQuestion, glyphs);
    CClientDC dc(this);
    for (int i = 0; i < count; ++i) {
        // Letters are duplicates, so one glyph can stand in several places at once. m_letters owns
        // them, while the masters stay for the next riddle.
        CSprite* pGlyph = m_pGlyph[glyphs[i].glyph];
        CSprite* pLetter = pGlyph ? pGlyph->DuplicateSprite(&dc) : nullptr;
        // A letter that cannot be made is left out, and the riddle is still played.
        if (!pLetter) continue;
        pLetter->SetMasked(TRUE);
        pLetter->LinkSprite();
        pLetter->PaintSprite(&dc, glyphs[i].x, glyphs[i].y);
        m_letters.push_back(pLetter);
    }
    return ERR_NONE;
}

void CRiddlesWindow::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kClockTimer) return;
    const TickOutcome outcome = m_game.Tick();
    // A dropped tick makes no sound and leaves the dial alone.
    if (outcome == TICK_DROPPED) return;
    PlayEffect(IDS_TICK);
    {
        CClientDC dc(this);
        PaintClock(&dc);
    }
    // The last tick is heard and painted first, and the DC is released by the block above before
    // the notice opens.
    if (outcome == TICK_TIME_UP) TimeUp();
}

void CRiddlesWindow::TimeUp() {
    CSound::ClearWaveSounds();
    PlayEffect(IDS_TIMEOUT);
    // This comes before the notice, so an Enter meant for the answer box cannot dismiss it.
    DropQueuedInput();
    {
        // Declared before the notice, the guard is destroyed after it and so covers its whole
        // life.
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Time's up.", "");
    }
    ResetRiddle();
    EndOrNext(0);
}

// After a riddle: inside the board game or the tour the result and the end,
// stand-alone the next riddle.
void CRiddlesWindow::EndOrNext(int32_t lResult) {
    if (InSeries()) {
        if (EffectsOn()) ::sndPlaySound(nullptr, 0);
        // The result is stored before the close is posted, so it is in place when the window
        // shuts: 1 for a right answer, 0 when the time ran out.
        SetGameResult(lResult);
        PostMessage(WM_CLOSE);
    } else {
        NewGame();
    }
}

void CRiddlesWindow::TakeAnswer(LPCSTR pszTyped) {
    const AnswerOutcome outcome = m_game.Answer(pszTyped);
    if (outcome == ANSWER_IGNORED) return;
    CSound::ClearWaveSounds();
    if (outcome == ANSWER_RIGHT) {
        PlayEffect(IDS_CONGRATS);
        {
            CModalGuard modal(this);
            CNoticeDialog notice(this, Palette(), "You are correct!", "You have won.");
        }
        ResetRiddle();
        EndOrNext(1);
        return;
    }
    // A wrong answer keeps the same riddle: nothing is reset, and after the two sounds Resume lets
    // play go on.
    PlayEffect(IDS_NOPE, TRUE);
    PlayEffect(IDS_TRYAGAIN, TRUE);
    m_game.Resume();
}

// ---- input ----------------------------------------------------------------------------------

void CRiddlesWindow::OnSetFocus(CWnd*) {
    // Typing is handled by CAnswerEdit, so the window hands on the focus whenever it gets it.
    if (m_pAnswerEdit && m_pAnswerEdit->m_hWnd) m_pAnswerEdit->SetFocus();
}

void CRiddlesWindow::OnMouseMove(UINT, CPoint) { SetArrowCursor(); }

void CRiddlesWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsBusy()) return;
    if (rNewGameStrip.PtInRect(point)) {
        // In a series the click is used up without effect: the player cannot swap a riddle for
        // another.
        if (!InSeries()) NewGame();
        return;
    }
    // The lake overlaps the first column at x 213 to 215. Tested first, it wins: a click at (214,
    // 100) starts an animation, not the column's sound.
    if (rLake.PtInRect(point)) {
        CClientDC dc(this);
        PlayLakeAnimation(&dc);
        return;
    }
    for (const LayoutRect& r : ridl::kColumns)
        if (r.Contains(point.x, point.y)) {
            PlayEffect(IDS_COLUMN);
            return;
        }
    CGameWindow::OnLButtonDown(nFlags, point);
}

void CRiddlesWindow::PlayLakeAnimation(CDC* pDC) {
    static const UINT kStrip[ridl::kLakeAnimations] = {IDS_FISH, IDS_NESSIE, IDS_SKIER};
    static const UINT kSound[ridl::kLakeAnimations] = {IDS_LAKEFISH, IDS_SERPENT, IDS_JETSKI};
    // One index picks the strip, the sound and the layout entry, so the three tables must keep the
    // same order.
    const int k = rand() % ridl::kLakeAnimations;
    const ridl::LakeAnimation& a = ridl::kLakeAnimation[k];
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite || !pSprite->LoadCels(pDC, GetString(kStrip[k]), a.cels)) {
        delete pSprite;
        return;
    }
    pSprite->SharePalette(Palette());
    pSprite->SetMasked(FALSE);
    PlayEffect(kSound[k]);
    for (int i = 0; i < a.cels; ++i) {
        pSprite->PaintSprite(pDC, a.at.x, a.at.y);
        PauseMs(kLakeCelMs);
    }
    delete pSprite;
}

// ---- menu and rules -------------------------------------------------------------------------

BOOL CRiddlesWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPTIONS_BUTTON && HIWORD(lParam) == 0) {
        RunMenu();
        return TRUE;
    }
    return CGameWindow::OnCommand(wParam, lParam);
}

void CRiddlesWindow::RunMenu() {
    // The riddle holds and its voice stops while the menu is up.
    if (!OptionsMenuOpen()) {
        m_game.Pause();
        CSound::ClearWaveSounds();
    }
    GameMenu menu;
    // The menu offers no return when there is no riddle to go back to, and in a series neither a
    // new game nor the options.
    if (!m_game.Active()) menu.nFlags |= NORETURN;
    if (InSeries()) menu.nFlags |= NONEWGAME | NOOPTIONS;
    menu.pOptions = RiddlesOptions;
    menu.pszRulesFile = ModuleString(IDS_RULES);
    menu.nNarrationId = IDS_NARRATION;
    int nResult = RunGameMenu(menu);
    // With kMenuRunning the menu is still up, so the riddle stays paused. Any other result means
    // it has closed and play may go on.
    if (nResult != kMenuRunning) {
        UpdateMusic();
        m_game.Resume();
        if (nResult == IDC_QUIT)
            PostMessage(WM_CLOSE);
        else if (nResult == IDC_NEWGAME)
            NewGame();
    }
    if (m_hWnd && m_pAnswerEdit && m_pAnswerEdit->m_hWnd) m_pAnswerEdit->SetFocus();
}

void CRiddlesWindow::UpdateMusic() {
    if (MusicOn()) {
        if (!m_pMusic)
            m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        // A stopped sound object is kept, so turning the music on again restarts it without making
        // a new one.
        if (m_pMusic && !m_pMusic->IsPlaying()) m_pMusic->PlayLoopRange(kMusicLoopStart, kMusicLoopEnd);
    } else if (m_pMusic && m_pMusic->IsPlaying()) {
        m_pMusic->Stop();
    }
}

void CRiddlesWindow::ShowRules() {
    // OnRulesOpening has paused the riddle. A result of 0 leaves it paused.
    if (CGameWindow::ShowRules(ModuleString(IDS_RULES), IDS_NARRATION) != 0) m_game.Resume();
}

void CRiddlesWindow::OnRulesOpening() { m_game.Pause(); }

// ---- the end --------------------------------------------------------------------------------

void CRiddlesWindow::OnGameClose() {
    // This goes first because it still needs the clock, the answer box and the sprite chain that
    // are taken down below.
    ResetRiddle();
    CSound::ClearSounds();
    // The pointer is dropped without a delete, since ClearSounds has just done away with the
    // sounds; UpdateMusic tests it for null.
    m_pMusic = nullptr;
    SetRiddlesOptionsPalette(nullptr);
    CClientDC dc(this);
    if (m_pClock) {
        m_pClock->EraseSprite(&dc);
        m_pClock->UnlinkSprite();
        delete m_pClock;
        m_pClock = nullptr;
    }
    DeleteAll(m_pGlyph);
    if (m_pAnswerEdit) {
        m_pAnswerEdit->DestroyWindow();
        delete m_pAnswerEdit;
        m_pAnswerEdit = nullptr;
    }
    DestroyOptionsButton();
    delete m_pBoxBrush;
    m_pBoxBrush = nullptr;
}

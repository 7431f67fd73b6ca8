// The phrase guessing library: the entry RUNWXQ, the reveal timer's
// procedure GAMETIMERHOOK, the application object, the game window with its
// painting, keys, menu, rules and the corral's gags, and the guess box and
// options dialog. The rules of play are in phrases.cpp.
#include "wxq.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "win16/mmsystem.h"
#include "wxqres.h"

namespace {

// Timer ids belong to a window: the reveal timer runs on the game window, the caret timer on the
// guess box, so the two never meet.
constexpr UINT kRevealTimer = 50;
constexpr UINT kCaretTimer = 10;
constexpr char kIni[] = "TOSKFENK.INI";
constexpr char kSection[] = "Wexomble";
constexpr DWORD kLoopStart = 1580, kLoopEnd = 32600;

// The module's one game window, for the reveal timer's procedure.
CPhraseGuessWindow* pTheWindow = nullptr;

const CRect rMenuSprite = MakeRect(wxq::kMenuSprite);
const CRect rNewGameStrip = MakeRect(wxq::kNewGameStrip);

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// The rules take their random source as a function argument. This one goes to ChoosePhrase and
// ShuffleOrder and draws on the seed set in the window's constructor.
int NextRand() { return std::rand(); }

// The [Wexomble] keys as the settings file holds them.
RoundSettings ReadStoredSettings() {
    char szRandom[16] = "", szShow[16] = "";
    GetPrivateProfileString(kSection, "RandomLetters", "No", szRandom, sizeof szRandom, kIni);
    GetPrivateProfileString(kSection, "ShowCategoryNames", "Yes", szShow, sizeof szShow, kIni);
    // The call returns an unsigned value. Passing it through int first makes a value with the sign
    // bit set arrive as a negative long, not as a huge positive one.
    long nStart = (long)(int)GetPrivateProfileInt(kSection, "NumStartingLetters", 3, kIni);
    long nSpeed = (long)(int)GetPrivateProfileInt(kSection, "GameSpeed", 7, kIni);
    return StoredSettings(szRandom, nStart, nSpeed, szShow);
}

void PaintInPalette(CSprite* pSprite, CDC* pDC, CPalette* pPalette, int x, int y) {
    // The guard lives to the end of the function, so the palette is in place for the whole paint.
    CPaletteGuard palette(pDC, pPalette);
    pSprite->PaintSprite(pDC, x, y);
}

// The texts are meant for a size (the scores 21, the options' texts 14);
// the largest size up to that at which the widest text of a place fits it,
// so nothing is cut off.
int FittingSize(CDC* pDC, LPCSTR pszWidest, const CRect& rect, int nMaxSize = 21) {
    // Sizes are tried downwards, by default 21, 20 and so on to 9. The first that fits wins; if
    // none does, 8 is returned without being measured.
    for (int nSize = nMaxSize; nSize > 8; --nSize) {
        HFONT font = CreateFont(nSize, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY, 0x10,
                                "MS Sans Serif");
        // With no font there is nothing to measure, so the size being tried is returned as it
        // stands.
        if (!font) return nSize;
        HFONT old = (HFONT)SelectObject(pDC->m_hDC, font);
        DWORD extent = GetTextExtent(pDC->m_hDC, pszWidest, (int)std::strlen(pszWidest));
        // A font still selected into a device context must not be deleted, so the old one goes
        // back first.
        SelectObject(pDC->m_hDC, old);
        DeleteObject(font);
        // The extent packs the width in the low word and the height in the high word. The height
        // may exceed the place by 6: an options text place is 15 high (87 to 102), so a text up to
        // 21 high still passes.
        if (LOWORD(extent) <= rect.Width() && HIWORD(extent) <= rect.Height() + 6) return nSize;
    }
    return 8;
}

const char kHeading[] = "Score       Total Score";

// The menu's options button opens the options dialog on the menu.
CPalette* pOptionsPalette = nullptr;
// The menu hands its callback only a parent window, so the palette travels in pOptionsPalette,
// which OpenMenu must set before it runs the menu. The dialog runs inside its constructor and is
// finished when this returns.
void OpenOptions(CWnd* pMenu) { CPhraseOptionsDialog dialog(pMenu, pOptionsPalette); }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CPhraseGuessApp, thePhraseGuessApp, "tkfwxq.dll", TRUE);

TKF_GAME_ENTRY(RUNWXQ, CPhraseGuessWindow);

// Called for timer 50 of the game window, also inside the modal loops of
// the guess box, the notices, the rules and the menu.
TKF_EXPORT void GAMETIMERHOOK(HWND hWnd, UINT nMsg, UINT nIDEvent, DWORD dwTime) {
    (void)nMsg;
    (void)dwTime;
    // The pointer is null once the game has closed, so a tick that was still queued then is
    // dropped. The id and handle tests drop ticks meant for another timer or window.
    if (pTheWindow && nIDEvent == kRevealTimer && pTheWindow->GetSafeHwnd() == hWnd) pTheWindow->OnRevealTick();
}

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPhraseGuessWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SYSCHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CPhraseGuessWindow::CPhraseGuessWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    // Must be set before a round can start its timer, because GAMETIMERHOOK ignores ticks while
    // the pointer is null.
    pTheWindow = this;
    SetGameResult(0);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // The corral's picture brings the game's palette.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    // A failed background load is only remembered in nError and reported at the end of the
    // constructor. Without a window nothing further can be built, so that failure returns at once.
    if (!CreateGameWindow("Varnex Games -- Wexomble", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS, WS_POPUP)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    // The window paints here for the first time, before the sprites, texts and guess box exist.
    // The null tests in Repaint and UpdateScore are needed for this.
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();

    if (nError == ERR_NONE) {
        CClientDC dc(this);
        m_pMenuSprite = new (std::nothrow) CSprite;
        if (m_pMenuSprite) {
            m_pMenuSprite->SharePalette(Palette());
            // A menu picture that does not load is no error: the sprite stays with m_bLoaded unset
            // and the painting code skips it. Only a failed allocation counts, in the test further
            // down.
            if (m_pMenuSprite->LoadResourceSprite(&dc, IDB_MENU)) {
                m_pMenuSprite->SetMasked(TRUE);
                PaintInPalette(m_pMenuSprite, &dc, Palette(), rMenuSprite.left, rMenuSprite.top);
            }
        }
        CRect rHeading = MakeRect(wxq::kHeading), rRound = MakeRect(wxq::kRoundScore),
              rTotal = MakeRect(wxq::kTotalScore);
        m_pHeading = new (std::nothrow) CText(&dc, Palette(), &rHeading, JUSTIFY_LEFT);
        m_pRoundScore = new (std::nothrow) CText(&dc, Palette(), &rRound, JUSTIFY_CENTER);
        m_pTotalScore = new (std::nothrow) CText(&dc, Palette(), &rTotal, JUSTIFY_CENTER);
        m_nHeadingSize = FittingSize(&dc, kHeading, rHeading);
        // Both scores share one size, the smaller of the two that fit. If the round score needs 18
        // and the total could take 21, both use 18.
        m_nScoreSize = std::min(FittingSize(&dc, "25/25 = 100%", rRound), FittingSize(&dc, "100%", rTotal));
        m_pGuessDialog = new (std::nothrow) CGuessDialog(this, Palette());
        // The heading and the scores come with the next repaint.
        InvalidateRect(nullptr, FALSE);
        // One failed allocation here is enough to keep the music, the category pictures and the
        // opening menu from starting.
        if (!m_pMenuSprite || !m_pHeading || !m_pRoundScore || !m_pTotalScore || !m_pGuessDialog) nError = ERR_MEMORY;
    }
    if (nError == ERR_NONE) {
        UpdateMusic();
        CClientDC dc(this);
        // The index is the category number and also the offset from the first art string. A
        // picture that is missing or fails to load is tolerated, since ShowCategory checks for
        // both.
        for (int c = 0; c < 4; ++c) {
            CSprite* pSprite = new (std::nothrow) CSprite;
            if (!pSprite) continue;
            pSprite->SharePalette(Palette());
            if (pSprite->LoadSprite(&dc, GetString(IDS_CATEGORY_ART + c))) pSprite->SetMasked(TRUE);
            m_apCategorySprites[c] = pSprite;
        }
        std::srand((unsigned)std::time(nullptr));
        // Posted, not called, so that the menu's modal loop starts only after the constructor has
        // finished. In a series there is no opening menu; OnStarted begins the round.
        if (!InSeries()) PostMessage(WM_COMMAND, IDC_MENU_COMMAND, 0);
    }
    SetArrowCursor();
    if (nError != ERR_NONE) {
        m_bPaused = TRUE;
        FailSetup(nError);
    }
}

CPhraseGuessWindow::~CPhraseGuessWindow() {
    // OnGameClose let everything go; a window whose creation failed holds
    // nothing more than this.
    if (pTheWindow == this) pTheWindow = nullptr;
    // After a normal close ReleaseTiles has already nulled these slots, so nothing is deleted
    // twice.
    DeleteAll(m_apTiles);
}

void CPhraseGuessWindow::OnStarted() {
    // Activation does nothing here, so the keys of the first round reach
    // the window only once it has the focus.
    SetFocus();
    if (InSeries()) StartRound();
}

// ---- painting -------------------------------------------------------------------------------

void CPhraseGuessWindow::Repaint(CDC* pDC) {
    // The background goes first because it covers everything else; sprites and texts are drawn
    // over it.
    PaintBackground(pDC);
    // What the sprites saved is under the fresh picture now.
    CSprite::ClearBackgrounds();
    // The button is left out while the menu is open. OpenMenu erased it and paints it back itself
    // afterwards.
    if (m_pMenuSprite && m_pMenuSprite->m_bLoaded && !m_bMenuUp)
        PaintInPalette(m_pMenuSprite, pDC, Palette(), rMenuSprite.left, rMenuSprite.top);
    DrawRow(pDC);
    if (m_pHeading) m_pHeading->DisplayText(pDC, kHeading, m_nHeadingSize, 700, PALETTERGB(0, 0, 0));
    UpdateScore();
}

void CPhraseGuessWindow::UpdateScore() {
    // Painting can come before the constructor has made the texts, and also after OnGameClose has
    // deleted them.
    if (!m_pRoundScore || !m_pTotalScore) return;
    // The widest round score the size was fitted for, "25/25 = 100%", takes 13 bytes with its
    // terminator.
    char szRound[32], szTotal[32];
    m_game.FormatRoundScore(szRound);
    m_game.FormatTotalScore(szTotal);
    CClientDC dc(this);
    m_pRoundScore->DisplayText(&dc, szRound, m_nScoreSize, 700, PALETTERGB(0, 0, 0));
    m_pTotalScore->DisplayText(&dc, szTotal, m_nScoreSize, 700, PALETTERGB(0, 0, 0));
}

// ---- input ----------------------------------------------------------------------------------

void CPhraseGuessWindow::OnMouseMove(UINT, CPoint) { SetArrowCursor(); }

void CPhraseGuessWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    // Clicks are dropped while a modal piece of the game has control, so neither a round nor a gag
    // can start underneath it.
    if (IsBusy()) return;
    // A close met while the effects end stays queued: nothing more then.
    if (CSound::WaitWaveSounds()) return;
    CClientDC dc(this);
    if (rMenuSprite.PtInRect(point)) {
        PostMessage(WM_COMMAND, IDC_MENU_COMMAND, 0);
    } else if (rNewGameStrip.PtInRect(point)) {
        // A click during a round abandons that round, because StartRound stops whatever is in play
        // first. In a series the strip does nothing, so rounds cannot be skipped.
        if (!InSeries()) StartRound();
    } else if (wxq::kBird.spot.Contains(point.x, point.y)) {
        PlayGag(&dc, wxq::kBird, IDS_GAG_ART + 0, IDS_GAG_SOUND + 0);
    } else if (wxq::kHorse1.spot.Contains(point.x, point.y)) {
        PlayGag(&dc, wxq::kHorse1, IDS_GAG_ART + 1, IDS_GAG_SOUND + 1);
    } else if (wxq::kHorse2.spot.Contains(point.x, point.y)) {
        PlayGag(&dc, wxq::kHorse2, IDS_GAG_ART + 2, IDS_GAG_SOUND + 2);
    } else if (wxq::kFlower.spot.Contains(point.x, point.y)) {
        PlayGag(&dc, wxq::kFlower, IDS_GAG_ART + 3, IDS_GAG_SOUND + 3);
    } else {
        CGameWindow::OnLButtonDown(nFlags, point);
    }
}

// The strip is loaded for one showing and deleted again. The call holds its caller for the whole
// animation: 8 cels at 100 ms would take at least 800 ms. If the strip does not load, neither
// picture nor sound comes.
void CPhraseGuessWindow::PlayGag(CDC* pDC, const wxq::Gag& gag, UINT nStrip, UINT nSound) {
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite) return;
    pSprite->SharePalette(Palette());
    if (pSprite->LoadCels(pDC, GetString(nStrip), gag.cels)) {
        pSprite->SetMasked(FALSE);
        PlayEffect(nSound);
        // The cel count wraps round to the first cel: the strip plays once
        // from its start and ends on its resting cel.
        pSprite->SetCel(gag.cels);
        // No cel is chosen inside the loop: PaintSprite moves the strip on by itself, which is why
        // one SetCel before the loop is enough.
        for (int i = 0; i < gag.cels; ++i) {
            PaintInPalette(pSprite, pDC, Palette(), gag.spot.left, gag.spot.top);
            PauseMs((DWORD)gag.ms);
        }
    }
    delete pSprite;
}

// F1 and F2 work with or without a round, as OpenRules and OpenMenu make their own busy checks.
// The other keys open the guess box only during an active round.
void CPhraseGuessWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        OpenRules();
        return;
    }
    if (nChar == VK_F2) {
        SendMessage(WM_COMMAND, IDC_MENU_COMMAND, 0);
        return;
    }
    // Letter keys have the virtual codes of the capitals, so the test needs no look at Shift, and
    // the guess box always opens with a capital.
    if (m_game.Active() && !IsBusy() && (nChar == VK_RETURN || (nChar >= 'A' && nChar <= 'Z'))) {
        OnGuessKey(nChar);
        return;
    }
    CGameWindow::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPhraseGuessWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        // Leaving this way gives up the points won so far. The result is set before the close is
        // posted, so it is in place when the window goes.
        SetGameResult(0);
        PostMessage(WM_CLOSE);
        return;
    }
    CGameWindow::OnSysChar(nChar, nRepCnt, nFlags);
}

void CPhraseGuessWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Alt+F4 is caught here because the default handling would close the window without first
    // setting the result to 0.
    if (nChar == VK_F4) {
        SetGameResult(0);
        PostMessage(WM_CLOSE);
        return;
    }
    CGameWindow::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

// Focus that returns to the game window during a guess is passed on to the edit field; otherwise
// the keys would reach the window behind the box.
void CPhraseGuessWindow::OnSetFocus(CWnd*) {
    // While the guess box is open the typing belongs to it.
    if (m_bGuessing && m_pGuessDialog && m_pGuessDialog->GetSafeHwnd()) {
        CWnd* pEdit = m_pGuessDialog->GetDlgItem(IDC_GUESS_EDIT);
        if (pEdit) pEdit->SetFocus();
    }
}

// Leaving this empty suppresses the focus change that the default handling makes on activation.
// Code that has run a dialog or the menu must therefore call SetFocus itself.
void CPhraseGuessWindow::OnActivate(UINT, CWnd*, BOOL) {}

// ---- menu, rules, music ---------------------------------------------------------------------

BOOL CPhraseGuessWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_MENU_COMMAND) {
        // The high word of lParam carries a control's notification code. Posts from this window
        // pass 0 and open the menu; other notifications with this id are swallowed.
        if (HIWORD(lParam) == 0) OpenMenu();
        return TRUE;
    }
    return CGameWindow::OnCommand(wParam, lParam);
}

// Holds the round while the menu runs and then puts the window back in order: button, focus,
// music, ticks. Only after that is the player's choice of a new game carried out.
void CPhraseGuessWindow::OpenMenu() {
    if (m_bMenuUp || IsBusy()) return;
    GameMenu menu;
    if (InSeries()) menu.nFlags |= NONEWGAME | NOOPTIONS;
    // Without an active round there is nothing to go back to, so the menu offers no return.
    if (!m_game.Active()) menu.nFlags |= NORETURN;
    menu.pOptions = OpenOptions;
    menu.pszRulesFile = ModuleString(IDS_RULES);
    menu.nNarrationId = IDS_NARRATION;
    menu.bWaitEffects = TRUE;
    // The reveal timer keeps running under the menu, and this flag makes its ticks do nothing. It
    // must be set before the menu's modal loop begins.
    m_bPaused = TRUE;
    m_bMenuUp = TRUE;
    {
        CClientDC dc(this);
        if (m_pMenuSprite) m_pMenuSprite->EraseSprite(&dc);
    }
    pOptionsPalette = Palette();
    int nResult = RunGameMenu(menu);
    // The close is only posted, so the window still exists for the painting and clean-up below.
    if (nResult == IDC_QUIT) {
        SetGameResult(0);
        PostMessage(WM_CLOSE);
    }
    {
        CClientDC dc(this);
        if (m_pMenuSprite && m_pMenuSprite->m_bLoaded)
            PaintInPalette(m_pMenuSprite, &dc, Palette(), rMenuSprite.left, rMenuSprite.top);
    }
    SetFocus();
    m_bMenuUp = FALSE;
    // Brings the music in line with the setting as it stands after the menu.
    UpdateMusic();
    m_bPaused = FALSE;
    // Comes after m_bPaused is cleared, because StartRound sets the flag again when it fails and
    // that pause has to last.
    if (nResult == IDC_NEWGAME && !InSeries()) StartRound();
}

void CPhraseGuessWindow::OpenRules() {
    if (IsBusy()) return;
    // As with the menu, the timer is not stopped; its ticks are ignored until the rules are
    // closed.
    m_bPaused = TRUE;
    ShowRules(ModuleString(IDS_RULES), IDS_NARRATION);
    SetFocus();
    m_bPaused = FALSE;
}

// Makes the playing state agree with MusicOn and may be called at any time. Music that already
// plays is left alone, so it does not jump back to its start.
void CPhraseGuessWindow::UpdateMusic() {
    if (!MusicOn()) {
        if (m_pMusic) {
            m_pMusic->Stop();
            delete m_pMusic;
            m_pMusic = nullptr;
        }
        return;
    }
    if (m_pMusic) return;
    m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
    if (m_pMusic) m_pMusic->PlayLoopRange(kLoopStart, kLoopEnd);
}

// ---- rounds ---------------------------------------------------------------------------------

RoundSettings CPhraseGuessWindow::CurrentSettings() const {
    // A round inside the board game or the tour never reads the player's
    // own settings.
    return InSeries() ? SeriesSettings(Info()->nSkill) : ReadStoredSettings();
}

ERROR_CODE CPhraseGuessWindow::LoadPhraseFile() {
    // The old contents go first, so a file that cannot be opened leaves the buffer empty and the
    // next round tries to load it again.
    m_phraseFile.clear();
    FILE* f = std::fopen(GetString(IDS_PHRASES), "rb");
    if (!f) return ERR_FFIND;
    // The whole file, in pieces: its size is taken from what is there.
    unsigned char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        m_phraseFile.insert(m_phraseFile.end(), buffer, buffer + n);
        // Stops a huge file from filling memory. The test follows the insert, so the buffer can
        // pass the limit by at most one piece of 4096 bytes.
        if (m_phraseFile.size() > (size_t)32767 * kPhraseRecordBytes) break;
    }
    std::fclose(f);
    return PhraseCountOfSize((long)m_phraseFile.size()) > 0 ? ERR_NONE : ERR_FFIND;
}

// Starting always clears the previous round first, so its timer and tiles cannot mix with the new
// ones. The same clearing after a failed setup removes the tiles that were made before the
// failure.
void CPhraseGuessWindow::StartRound() {
    StopRound();
    CClientDC dc(this);
    ERROR_CODE nError = SetUpRound(&dc);
    if (nError != ERR_NONE) {
        StopRound();
        // The pause is left on after a failed start.
        m_bPaused = TRUE;
        ShowFatalError(ErrorText(nError));
        return;
    }
    // Starting letters that already show the whole phrase: the round is
    // lost at once, as when its last letter is revealed.
    if (m_game.AllShown()) RoundLost();
}

ERROR_CODE CPhraseGuessWindow::SetUpRound(CDC* pDC) {
    // Settings are read afresh for each round, so a change made in the options dialog takes effect
    // with the next round, not the current one.
    const RoundSettings settings = CurrentSettings();
    // The file is read once and kept for the rounds that follow.
    if (m_phraseFile.empty()) {
        ERROR_CODE nError = LoadPhraseFile();
        if (nError != ERR_NONE) return nError;
    }
    const int nPhrases = PhraseCountOfSize((long)m_phraseFile.size());
    const int nRecord = m_game.ChoosePhrase(nPhrases, NextRand);
    if (nRecord < 0) return ERR_FFIND;

    // The category stays on screen while the phrase is read and the tiles load. From here on each
    // way out must call HideCategory, which does nothing if no picture was shown.
    if (settings.bShowCategory) ShowCategory(pDC, CategoryOfRecord(nRecord));

    PhraseRecord record;
    int nLetters = 0;
    // A record cut short is reported as a read error, any other bad record as a wrong file type.
    PhraseCheck check = ReadPhrase(m_phraseFile.data(), m_phraseFile.size(), nRecord, &record, &nLetters);
    if (check != PHRASE_OK) {
        HideCategory(pDC);
        return check == PHRASE_SHORT ? ERR_FREAD : ERR_FTYPE;
    }
    // Begin must come before the shuffle and the tile loop, since both work on the letters it sets
    // up.
    m_game.Begin(record, nLetters);
    if (settings.bRandomOrder) m_game.ShuffleOrder(NextRand);

    // Tiles are made for all letters at the start, including the hidden ones, so a reveal only has
    // to link and draw.
    for (int i = 0; i < m_game.Letters(); ++i) {
        CSprite* pTile = new (std::nothrow) CSprite;
        if (!pTile) {
            HideCategory(pDC);
            return ERR_MEMORY;
        }
        pTile->SharePalette(Palette());
        // The table gives a width in case the tile's picture does not load. It is indexed from
        // 'A', so 'C' reads entry 2, and letters must be capitals A to Z. A loaded picture
        // replaces the value with its real width.
        int nWidth = wxq::kTileW[m_game.Letter(i) - 'A'];
        if (pTile->LoadResourceSprite(pDC, m_game.TileResource(i))) {
            pTile->SetMasked(TRUE);
            nWidth = pTile->GetSize().cx;
        }
        // Stored at once, so that if a later tile fails, StopRound finds this one and frees it.
        m_apTiles[i] = pTile;
        m_game.SetTileWidth(i, nWidth);
    }
    HideCategory(pDC);

    // The starting letters are revealed and linked before the round becomes active and before the
    // timer exists, so no tick can find a half-built row.
    m_game.RevealStarting(settings.nStartLetters);
    LinkShownTiles();
    m_game.Activate(InSeries());
    UpdateScore();
    // If no timer is to be had the round could never advance, so this counts as a failed setup and
    // StartRound takes the round down again.
    if (!SetTimer(kRevealTimer, (UINT)settings.RevealInterval(), GAMETIMERHOOK)) return ERR_UNKNOWN;
    m_bTimer = TRUE;
    DrawRow(pDC);
    return ERR_NONE;
}

void CPhraseGuessWindow::ShowCategory(CDC* pDC, int nCategory) {
    CSprite* pSprite = (nCategory >= 0 && nCategory < 4) ? m_apCategorySprites[nCategory] : nullptr;
    if (pSprite && pSprite->m_bLoaded) {
        pSprite->LinkSprite();
        // Centred across the window: a picture 200 wide in a window 640 wide would start at (640 -
        // 200) / 2 = 220.
        PaintInPalette(pSprite, pDC, Palette(), (wxq::kWindowW - pSprite->GetSize().cx) / 2, wxq::kCategoryY);
        // Remembered only when a picture was really painted; HideCategory relies on this to know
        // what to erase.
        m_nCategory = nCategory;
    }
    // The announcement plays whatever the effects setting.
    if (nCategory >= 0 && nCategory < 4) ::sndPlaySound(ModuleString(IDS_CATEGORY_SOUND + nCategory), SND_ASYNC);
}

void CPhraseGuessWindow::HideCategory(CDC* pDC) {
    if (m_nCategory < 0) return;
    CSprite* pSprite = m_apCategorySprites[m_nCategory];
    if (pSprite) {
        pSprite->EraseSprite(pDC);
        pSprite->UnlinkSprite();
    }
    m_nCategory = -1;
}

// Being linked marks a tile as part of the row on screen. Tiles already linked are passed over, so
// this can run after every reveal.
void CPhraseGuessWindow::LinkShownTiles() {
    for (int i = 0; i < m_game.Letters(); ++i)
        if (m_game.Shown(i) && m_apTiles[i] && !m_apTiles[i]->IsLinked()) m_apTiles[i]->LinkSprite();
}

// Lays the row out anew each time, because a newly shown letter can shift the others. All linked
// sprites are therefore erased before the first tile is painted. A negative position marks a
// letter that is not drawn.
void CPhraseGuessWindow::DrawRow(CDC* pDC) {
    int xs[kMaxPhraseLetters];
    if (!m_game.RowPositions(xs)) return;
    CPaletteGuard palette(pDC, Palette());
    CSprite::EraseSprites(pDC);
    for (int i = 0; i < m_game.Letters(); ++i)
        if (xs[i] >= 0 && m_apTiles[i] && m_apTiles[i]->m_bLoaded) m_apTiles[i]->PaintSprite(pDC, xs[i], wxq::kRowY);
}

// Can be called with no round in play: the timer flag is then off and the tile slots are empty.
// The timer goes first, so no tick arrives for tiles being released.
void CPhraseGuessWindow::StopRound() {
    if (m_bTimer) KillTimer(kRevealTimer);
    m_bTimer = FALSE;
    CClientDC dc(this);
    ReleaseTiles(&dc);
    m_game.Stop();
}

void CPhraseGuessWindow::ReleaseTiles(CDC* pDC) {
    // The loop variable refers to the array slot itself, so the null written at the end lands in
    // m_apTiles.
    for (CSprite*& pTile : m_apTiles) {
        if (!pTile) continue;
        // A linked tile must be erased and unlinked before it is deleted, or the sprite list would
        // keep a pointer to freed memory.
        if (pTile->IsLinked()) {
            pTile->EraseSprite(pDC);
            pTile->UnlinkSprite();
        }
        delete pTile;
        pTile = nullptr;
    }
}

void CPhraseGuessWindow::OnRevealTick() {
    // Ticks during a pause are lost, not saved up: three ticks under an open menu reveal nothing,
    // and the next letter comes with the first tick after it closes.
    if (!m_game.Active() || m_bPaused) return;
    PlayEffect(IDS_REVEAL);
    BOOL bAll = m_game.RevealNext();
    LinkShownTiles();
    {
        CClientDC dc(this);
        DrawRow(&dc);
    }
    UpdateScore();
    // Checked after the drawing, so the player sees the last letter before the notice appears.
    if (bAll) RoundLost();
}

void CPhraseGuessWindow::RoundLost() {
    m_game.Lose();
    UpdateScore();
    // Stopped before the notice opens, because ticks are also delivered inside its modal loop.
    if (m_bTimer) KillTimer(kRevealTimer);
    m_bTimer = FALSE;
    PlayEffect(IDS_GAMEOVER);
    {
        // The block ends the notice and the guard before the focus is set and the next round
        // begins.
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Game over.", "You have lost.");
    }
    SetFocus();
    RoundOver();
}

// Runs the guess box on top of a paused round and judges the text afterwards. A letter key becomes
// the first character of the guess; Enter opens the box empty.
void CPhraseGuessWindow::OnGuessKey(UINT nChar) {
    if (!m_pGuessDialog) return;
    m_bPaused = TRUE;
    m_pGuessDialog->m_strGuess = "";
    if (nChar != VK_RETURN) {
        char szLetter[2] = {(char)nChar, 0};
        m_pGuessDialog->m_strGuess = szLetter;
    }
    // Tells OnSetFocus to pass the focus to the edit field, so it must be on only while the box
    // runs.
    m_bGuessing = TRUE;
    {
        CModalGuard modal(this);
        m_pGuessDialog->DoModal();
    }
    m_bGuessing = FALSE;
    SetFocus();

    // The dialog's return value is not looked at. After Esc the string is still what the box
    // opened with, so it is compared like any other guess and normally counts as wrong.
    if (m_game.Active() && AnswersMatch(m_game.PhraseText(), m_pGuessDialog->m_strGuess)) {
        if (m_bTimer) KillTimer(kRevealTimer);
        m_bTimer = FALSE;
        const int nGain = m_game.Win();
        UpdateScore();
        PlayEffect(IDS_YOUWIN);
        {
            CModalGuard modal(this);
            CNoticeDialog notice(this, Palette(), "You are correct!", "You have won.");
        }
        SetFocus();
        // Winnings add up over the rounds: a result of 40 and a gain of 15 give 55. Without a
        // GameInfo only this round's gain is reported.
        SetGameResult(Info() ? Info()->lResult + nGain : nGain);
        // Cleared before RoundOver, so that the next round's ticks count and a pause set by a
        // failed start is not undone.
        m_bPaused = FALSE;
        RoundOver();
        return;
    }
    // A wrong guess costs nothing here; the round goes on with the timer that kept running.
    PlayEffect(IDS_BADGUESS);
    m_bPaused = FALSE;
}

// A round was won or lost: its tiles go; in the board game or the tour the
// third round closes the game, else the next round starts.
void CPhraseGuessWindow::RoundOver() {
    StopRound();
    // The close is posted because this runs inside a timer tick or a key handler, which has to
    // return before the window goes. Otherwise the next round is already set up when this call
    // returns.
    if (InSeries() && m_game.SeriesOver())
        PostMessage(WM_CLOSE);
    else
        StartRound();
}

// ---- the end --------------------------------------------------------------------------------

void CPhraseGuessWindow::OnGameClose() {
    for (CSprite*& pSprite : m_apCategorySprites) {
        // Unlinked without erasing, as the window is about to go and its picture no longer
        // matters.
        if (pSprite && pSprite->IsLinked()) pSprite->UnlinkSprite();
        delete pSprite;
        pSprite = nullptr;
    }
    m_nCategory = -1;
    CSound::ClearSounds();
    m_pMusic = nullptr;
    // Needs the window still to exist, since it kills the timer and opens a device context on it.
    StopRound();
    delete m_pGuessDialog;
    m_pGuessDialog = nullptr;
    delete m_pHeading;
    delete m_pRoundScore;
    delete m_pTotalScore;
    // Nulled so that a late repaint skips the texts instead of using freed ones.
    m_pHeading = m_pRoundScore = m_pTotalScore = nullptr;
    delete m_pMenuSprite;
    m_pMenuSprite = nullptr;
    if (pTheWindow == this) pTheWindow = nullptr;
}

// ---- the guess box --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGuessDialog, CArtDialog)
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CGuessDialog::CGuessDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_GUESS, ModuleString(IDS_GUESSART), wxq::kGuessX, wxq::kGuessY, TRUE) {}

BOOL CGuessDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    // Keeps the typed text within the length a phrase can have.
    SendDlgItemMessage(IDC_GUESS_EDIT, EM_LIMITTEXT, kPhraseTextBytes, 0);
    UpdateData(FALSE);
    SetTimer(kCaretTimer, 50, nullptr);
    // The edit takes the focus with the timer, not now: the character of
    // the key that opened the box is still on its way and goes to the box,
    // so the letter the box opened with is not typed twice.
    SetFocus();
    // FALSE tells the dialog manager that the focus has been set here, so it does not move it to
    // the first control.
    return FALSE;
}

void CGuessDialog::DoDataExchange(CDataExchange* pDX) {
    CArtDialog::DoDataExchange(pDX);
    // Works both ways: UpdateData(FALSE) fills the edit from the string when the box opens,
    // UpdateData(TRUE) reads it back on Enter.
    DDX_Text(pDX, IDC_GUESS_EDIT, m_strGuess);
}

// Enter takes the text; Esc leaves the string as it was when the box opened.
void CGuessDialog::OnOK() {
    UpdateData(TRUE);
    CloseDialog(IDOK);
}

void CGuessDialog::OnCancel() { CloseDialog(IDCANCEL); }

void CGuessDialog::PlaceCaret() {
    CWnd* pEdit = GetDlgItem(IDC_GUESS_EDIT);
    if (!pEdit) return;
    pEdit->SetFocus();
    int nLength = pEdit->GetWindowTextLength();
    // Start and end are both the text length, so nothing is selected and the caret stands at the
    // end. With "A" in the box both are 1, and the next key adds to the letter instead of
    // replacing it.
    pEdit->SendMessage(EM_SETSEL, 0, MAKELPARAM(nLength, nLength));
}

void CGuessDialog::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kCaretTimer) return;
    // Killed at its first tick, so the timer works as a single delay.
    KillTimer(kCaretTimer);
    PlaceCaret();
}

// Focus landing on the box itself is handed to the edit after 50 ms. Setting the timer again while
// it runs merely restarts the delay.
void CGuessDialog::OnSetFocus(CWnd*) { SetTimer(kCaretTimer, 50, nullptr); }

void CGuessDialog::OnActivate(UINT nState, CWnd*, BOOL bMinimized) {
    if (nState == WA_INACTIVE || bMinimized) return;
    PlaceCaret();
    Invalidate(FALSE);
}

// Reporting the background as erased avoids a flash before the box paints itself.
BOOL CGuessDialog::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- the options dialog ---------------------------------------------------------------------

namespace {
constexpr int kLetterRange = 9, kSpeedRange = 10;
const CRect rLettersBar(22, 100, 122, 120), rSpeedBar(22, 138, 122, 158);
// The order is label, number, label, speed name. The lists of widest texts, shown texts and CText
// objects use the same index.
const CRect rTextRects[4] = {CRect(22, 87, 80, 102), CRect(85, 87, 146, 102), CRect(22, 125, 60, 140),
                             CRect(65, 125, 170, 140)};
const UINT kButtonIds[3] = {IDOK, IDCANCEL, IDC_DEFAULTS};
}  // namespace

BEGIN_MESSAGE_MAP(CPhraseOptionsDialog, CArtDialog)
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPhraseOptionsDialog::CPhraseOptionsDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_PHRASE_OPTIONS, ModuleString(IDS_OPTIONSART), -1, -1, TRUE) {
    DoModal();
}

CPhraseOptionsDialog::~CPhraseOptionsDialog() { FreeControls(); }

// Runs from Close and again from the destructor, so the pointers must be nulled for the second run
// to find nothing.
void CPhraseOptionsDialog::FreeControls() {
    DeleteAll(m_pButtons);
    delete m_pFixedOrder;
    delete m_pShowCategory;
    m_pFixedOrder = m_pShowCategory = nullptr;
    delete m_pLettersBar;
    delete m_pSpeedBar;
    m_pLettersBar = m_pSpeedBar = nullptr;
    DeleteAll(m_pTexts);
}

BOOL CPhraseOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i) m_pButtons[i] = MakeDialogButton<CColorButton>(this, kButtonIds[i], m_pPalette);
    m_pFixedOrder = MakeDialogButton<CCheckButton>(this, IDC_FIXED_ORDER, m_pPalette);
    m_pShowCategory = MakeDialogButton<CCheckButton>(this, IDC_SHOW_CATEGORY, m_pPalette);
    m_pLettersBar = new (std::nothrow) CScrollBar;
    if (m_pLettersBar) {
        m_pLettersBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, rLettersBar, this, IDC_LETTERS_BAR);
        m_pLettersBar->SetScrollRange(1, kLetterRange, FALSE);
    }
    m_pSpeedBar = new (std::nothrow) CScrollBar;
    if (m_pSpeedBar) {
        m_pSpeedBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, rSpeedBar, this, IDC_SPEED_BAR);
        m_pSpeedBar->SetScrollRange(1, kSpeedRange, FALSE);
    }
    CDC* pDC = GetDC();
    const char* widest[4] = {"Revealed:", "9", "Speed:", SpeedName(1)};
    for (int i = 0; i < 4; ++i) {
        CRect r = rTextRects[i];
        m_pTexts[i] = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_LEFT);
        // All four texts share the smallest size needed, starting from 14: if one fits only at 12,
        // all are drawn at 12.
        m_nTextSize = std::min(m_nTextSize, FittingSize(pDC, widest[i], r, 14));
    }
    ReleaseDC(pDC);
    // The dialog shows what the settings file holds, not the round in play.
    m_settings = ReadStoredSettings();
    UpdateControls();
    return TRUE;
}

// m_settings is the one true state, and the controls only mirror it. Each change goes into
// m_settings first and is then shown from here.
void CPhraseOptionsDialog::UpdateControls() {
    if (m_pLettersBar) m_pLettersBar->SetScrollPos(m_settings.nStartLetters, TRUE);
    if (m_pSpeedBar) m_pSpeedBar->SetScrollPos(m_settings.nSpeed, TRUE);
    // The box says "fixed order" while the setting says "random order", so the check mark is the
    // opposite of the flag.
    if (m_pFixedOrder) m_pFixedOrder->SendMessage(BM_SETCHECK, m_settings.bRandomOrder ? 0 : 1, 0);
    if (m_pShowCategory) m_pShowCategory->SendMessage(BM_SETCHECK, m_settings.bShowCategory ? 1 : 0, 0);
}

void CPhraseOptionsDialog::ShowTexts() {
    CDC* pDC = GetDC();
    if (!pDC) return;
    char szLetters[16];
    std::snprintf(szLetters, sizeof szLetters, "%d", m_settings.nStartLetters);
    const char* texts[4] = {"Revealed:", szLetters, "Speed:", SpeedName(m_settings.nSpeed)};
    for (int i = 0; i < 4; ++i)
        if (m_pTexts[i]) m_pTexts[i]->DisplayText(pDC, texts[i], m_nTextSize, 700, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

BOOL CPhraseOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDC_FIXED_ORDER:
            // The check button does not keep its own state; the flag is flipped and the mark set
            // from it.
            m_settings.bRandomOrder = !m_settings.bRandomOrder;
            UpdateControls();
            return TRUE;
        case IDC_SHOW_CATEGORY:
            m_settings.bShowCategory = !m_settings.bShowCategory;
            UpdateControls();
            return TRUE;
        case IDC_DEFAULTS:
            // A fresh RoundSettings holds the defaults. They are only shown here and reach the
            // settings file if the player then chooses OK.
            m_settings = RoundSettings();
            UpdateControls();
            ShowTexts();
            return TRUE;
        // The one place where the dialog writes to the settings file, so Cancel needs no undo. A
        // round in play keeps the settings it started with.
        case IDOK: {
            char szNumber[16];
            WritePrivateProfileString(kSection, "RandomLetters", m_settings.bRandomOrder ? "Yes" : "No", kIni);
            std::snprintf(szNumber, sizeof szNumber, "%d", m_settings.nStartLetters);
            WritePrivateProfileString(kSection, "NumStartingLetters", szNumber, kIni);
            std::snprintf(szNumber, sizeof szNumber, "%d", m_settings.nSpeed);
            WritePrivateProfileString(kSection, "GameSpeed", szNumber, kIni);
            WritePrivateProfileString(kSection, "ShowCategoryNames", m_settings.bShowCategory ? "Yes" : "No", kIni);
            // Close frees the buttons and bars, so nothing may touch them afterwards; the handler
            // returns without calling the base class.
            Close(IDOK);
            return TRUE;
        }
        case IDCANCEL:
            Close(IDCANCEL);
            return TRUE;
        default:
            break;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Enter and Esc take the same path as the buttons, so saving and freeing happen in one place.
void CPhraseOptionsDialog::OnOK() { OnCommand(IDOK, 0); }

void CPhraseOptionsDialog::OnCancel() { OnCommand(IDCANCEL, 0); }

void CPhraseOptionsDialog::Close(int nResult) {
    FreeControls();
    CloseDialog(nResult);
}

void CPhraseOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    const BOOL bLetters = pScrollBar && m_pLettersBar && pScrollBar->GetSafeHwnd() == m_pLettersBar->GetSafeHwnd();
    // A reference, so the clamped value goes straight into the right setting. Whatever is not the
    // letters bar is treated as the speed bar.
    int& value = bLetters ? m_settings.nStartLetters : m_settings.nSpeed;
    const int nMax = bLetters ? kLetterRange : kSpeedRange;
    int v = value;
    switch (nSBCode) {
        case SB_LINERIGHT:
        // A page click moves by one step like an arrow, since the ranges are only 9 and 10 long.
        case SB_PAGERIGHT:
            ++v;
            break;
        case SB_LINELEFT:
        case SB_PAGELEFT:
            --v;
            break;
        case SB_TOP:
            v = 1;
            break;
        case SB_BOTTOM:
            v = nMax;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            v = (int)nPos;
            break;
        default:
            return;
    }
    // Holds the value within the bar's range: at 9 letters, a step right gives 10 and is cut back
    // to 9.
    if (v < 1) v = 1;
    if (v > nMax) v = nMax;
    value = v;
    // A scroll bar does not keep its thumb at a new position by itself; it has to be told with
    // SetScrollPos.
    UpdateControls();
    ShowTexts();
}

BOOL CPhraseOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CPhraseOptionsDialog::OnPaint() {
    CArtDialog::OnPaint();
    // The base class paints first, as the texts lie on top of its picture.
    ShowTexts();
}

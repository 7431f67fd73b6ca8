// The video poker library: the entry RUNPOKER, the application object and
// the table window with its buttons, cards, money windows, sounds, keys,
// menu, the gags and the end. The rules of play are in poker.cpp, the boxes
// in pkrdlg.cpp.
#include "pkr.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"
#include "pkrdlg.h"
#include "pkrlayout.h"
#include "pkrres.h"
#include "widenotice.h"

namespace {

// Connects the rules held in m_game to the screen, the sounds and the player's input. OnCommand
// turns a button press into a call on m_game, and the window then refreshes its cards, hold
// pictures, money and buttons from what m_game reports, so the rules have to change before the
// display does. The window owns its buttons, card sprites and music through plain pointers, and a
// null one means that thing is absent and is skipped. Result and option boxes run inside these
// calls, so code after them may have to check that the window still exists. FreeResources ends it
// all, from OnGameClose and again from the destructor.
const char kRulesFile[] = "POKER.TXT";
// In milliseconds: the repeated stretch lasts 33000 - 6370 = 26630. The tune is composed 35
// seconds long, so the end point has to stay below that.
constexpr DWORD kMusicLoopStart = 6370, kMusicLoopEnd = 33000;

// The window the options callback works on (one game at a time).
CPokerWindow* g_pWindow = nullptr;

// Handed to Deal and Draw as their source of random numbers, which ties them to the seed set in
// the constructor.
int Rand() { return std::rand(); }

}  // namespace

TKF_GAME_APP(CPokerApp, thePokerApp, "tkfpkr.dll");

TKF_GAME_ENTRY(RUNPOKER, CPokerWindow);

// WM_COMMAND has no entry because OnCommand is a virtual function of CWnd and is simply
// overridden.
BEGIN_MESSAGE_MAP(CPokerWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CPokerWindow::CPokerWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    // The seconds are mixed with a millisecond counter, so two games begun within the same second
    // can still differ.
    std::srand((unsigned)std::time(nullptr) ^ (unsigned)timeGetTime());
    m_game.Start(InSeries(), pInfo ? pInfo->lMoney : 0);
    // A background that fails to load is not reported yet. The error waits until the window exists
    // and then skips the steps below.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    if (!CreateGameWindow("Varnex Games -- Poker", CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW,
                          WS_POPUP | WS_CLIPCHILDREN)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    // From here the options callback can find this window. It is shown before its buttons are
    // made, so the table appears first.
    g_pWindow = this;
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    // Each step runs only while nError is still ERR_NONE, so a later step cannot hide the first
    // failure.
    if (nError == ERR_NONE)
        nError = CreateOptionsButton(MakeRect(pkr::kOptionsStrip), IDC_PKR_OPTIONS, IDB_OPTIONS_STRIP, IDB_OPTIONS_STRIP);
    if (nError == ERR_NONE) {
        CClientDC dc(this);
        CreateButtons(&dc);
        for (CBmpButton* p : m_pHold)
            if (!p) nError = ERR_MEMORY;
        if (!m_pDeal || !m_pDraw || !m_pClear) nError = ERR_MEMORY;
    }
    if (nError == ERR_NONE) UpdateMusic();
    if (nError != ERR_NONE) {
        FailSetup(nError);
        return;
    }
    // Comes last because it cuts the hold pictures and sets the button states, for which the
    // buttons must exist.
    ResetHand();
    UpdateWindow();
}

CPokerWindow::~CPokerWindow() {
    FreeResources();
    // Cleared only if it still points here, so the pointer of another window would be left alone.
    if (g_pWindow == this) g_pWindow = nullptr;
}

void CPokerWindow::OnStarted() {
    // Posted, not sent, so the menu opens after this call has returned. In a series no menu is
    // opened at the start.
    if (!InSeries()) PostMessage(WM_COMMAND, IDC_PKR_OPTIONS, 0);
}

// ---- buttons --------------------------------------------------------------------------------

CBmpButton* CPokerWindow::MakeButton(UINT nID, const LayoutRect& r) {
    CBmpButton* p = new (std::nothrow) CBmpButton;
    if (!p) return nullptr;
    // If the child window cannot be made, the object is deleted again, so the caller gets either a
    // usable button, which it then owns, or null.
    if (!p->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MakeRect(r), this, nID)) {
        delete p;
        return nullptr;
    }
    return p;
}

void CPokerWindow::CreateButtons(CDC* pDC) {
    CPaletteGuard guard(pDC, Palette());
    // One strip holds the pictures of all bet buttons. Without it the buttons are still created
    // but get no pictures, and deleting the null strip is harmless.
    CBitmap* pStrip = LoadBitmapFile(pDC, nullptr, GetString(IDS_BETBTNS));
    for (int i = 0; i < pkr::kBetButtons; ++i) {
        const LayoutRect& r = pkr::kBetRect[i];
        m_pBet[i] = MakeButton(IDC_PKR_BET1 + (UINT)i, r);
        if (!m_pBet[i] || !pStrip) continue;
        const int w = r.right - r.left, h = r.bottom - r.top, x = pkr::BetStripX(i);
        // The third picture repeats the first, the coin in its up state; the fourth is the grey
        // one. The row is cut twice, so each picture has its own bitmap.
        m_pBet[i]->SetBitmaps(Palette(), CutBitmap(pDC, pStrip, Palette(), x, pkr::kBetStripRows[0], w, h),
                              CutBitmap(pDC, pStrip, Palette(), x, pkr::kBetStripRows[1], w, h),
                              CutBitmap(pDC, pStrip, Palette(), x, pkr::kBetStripRows[0], w, h),
                              CutBitmap(pDC, pStrip, Palette(), x, pkr::kBetStripRows[2], w, h));
    }
    delete pStrip;
    auto files = [this](CBmpButton* p, UINT nUp) {
        if (!p) return;
        // Three names are needed at once, so each is copied into its own buffer before GetString
        // is called again.
        char up[64], down[64], grey[64];
        std::snprintf(up, sizeof up, "%s", GetString(nUp));
        // The string ids of one button must follow each other as up, down and grey, since only the
        // first is passed in.
        std::snprintf(down, sizeof down, "%s", GetString(nUp + 1));
        std::snprintf(grey, sizeof grey, "%s", GetString(nUp + 2));
        p->LoadBitmapFiles(up, down, up, grey);
    };
    m_pClear = MakeButton(IDC_PKR_CLEAR, pkr::kClearRect);
    files(m_pClear, IDS_CLRBETU);
    for (int i = 0; i < pkr::kPlaces; ++i) {
        m_pHold[i] = MakeButton(IDC_PKR_HOLD1 + (UINT)i, pkr::kHoldRect[i]);
        CutHoldPictures(pDC, i);
    }
    m_pDeal = MakeButton(IDC_PKR_DEAL, pkr::kDealRect);
    files(m_pDeal, IDS_DEALU);
    m_pDraw = MakeButton(IDC_PKR_DRAW, pkr::kDrawRect);
    files(m_pDraw, IDS_DRAWU);
}

// The hold button's pictures follow its flag: the held row when held.
void CPokerWindow::CutHoldPictures(CDC* pDC, int nPlace) {
    // Runs at creation and again whenever a hold flag may have changed. If the button or the strip
    // is missing, it returns and leaves the pictures as they were.
    CBmpButton* p = m_pHold[nPlace];
    if (!p) return;
    CPaletteGuard guard(pDC, Palette());
    CBitmap* pStrip = LoadBitmapFile(pDC, nullptr, GetString(IDS_HOLDBTNS));
    if (!pStrip) return;
    const LayoutRect& r = pkr::kHoldRect[nPlace];
    const int w = r.right - r.left, h = r.bottom - r.top, x = pkr::HoldStripX(nPlace);
    // The rules' flag picks the row for the first and third pictures. The pressed and grey rows do
    // not depend on it.
    const int up = m_game.Held(nPlace) ? pkr::kHoldStripRows[0] : pkr::kHoldStripRows[1];
    p->SetBitmaps(Palette(), CutBitmap(pDC, pStrip, Palette(), x, up, w, h),
                  CutBitmap(pDC, pStrip, Palette(), x, pkr::kHoldStripRows[2], w, h),
                  CutBitmap(pDC, pStrip, Palette(), x, up, w, h),
                  CutBitmap(pDC, pStrip, Palette(), x, pkr::kHoldStripRows[3], w, h));
    delete pStrip;
    // The new pictures are not seen until the button repaints, so it is asked to.
    p->Invalidate(FALSE);
}

// Every button's state from the rules.
void CPokerWindow::UpdateButtons() {
    // While the bet buttons are frozen their state is left as it was. The other buttons are still
    // brought up to date.
    if (!m_game.BetButtonsFrozen())
        for (int i = 0; i < pkr::kBetButtons; ++i)
            if (m_pBet[i]) m_pBet[i]->EnableWindow(m_game.BetEnabled(i));
    if (m_pClear) m_pClear->EnableWindow(m_game.ClearEnabled());
    if (m_pDeal) m_pDeal->EnableWindow(m_game.DealEnabled());
    if (m_pDraw) m_pDraw->EnableWindow(m_game.DrawEnabled());
    for (CBmpButton* p : m_pHold)
        if (p) p->EnableWindow(m_game.HoldEnabled());
}

// ---- painting -------------------------------------------------------------------------------

void CPokerWindow::OnPaint() {
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    // Without a device context nothing is drawn, but EndPaint still runs, as Windows expects one
    // for each BeginPaint.
    if (pDC) PaintTable(pDC);
    EndPaint(&ps);
}

// Reports the erasing as done without drawing. The background picture is painted in OnPaint, and a
// separate erase before it would only flicker.
BOOL CPokerWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CPokerWindow::OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized) {
    CGameWindow::OnActivate(nState, pOther, bMinimized);
    // Coming back to the front repaints the whole window, not just the part that was covered.
    if ((nState == WA_ACTIVE || nState == WA_CLICKACTIVE) && !bMinimized) InvalidateRect(nullptr, FALSE);
}

void CPokerWindow::PaintTable(CDC* pDC) {
    // The background goes first because it would cover the rest. Places without a sprite are
    // skipped and show the numbered frame of the background.
    PaintBackground(pDC);
    PaintMoney(pDC);
    for (int i = 0; i < pkr::kPlaces; ++i) {
        if (!m_pCard[i]) continue;
        const LayoutRect r = pkr::CardPlace(i);
        m_pCard[i]->PaintSprite(pDC, r.left + 1, r.top + 1);
    }
}

void CPokerWindow::PaintMoney(CDC* pDC) {
    CPaletteGuard guard(pDC, Palette());
    // One buffer is enough, because the bet has been drawn before the bankroll is formatted.
    char sz[24];
    CRect rBet = MakeRect(pkr::kBetArea), rBank = MakeRect(pkr::kBankrollArea);
    CText bet(pDC, Palette(), &rBet, JUSTIFY_CENTER);
    pkr::FormatCrowns(sz, m_game.Bet());
    bet.DisplayText(pDC, sz, 16, 700, PALETTERGB(0, 0, 255));
    CText bank(pDC, Palette(), &rBank, JUSTIFY_CENTER);
    pkr::FormatCrowns(sz, m_game.Bankroll());
    bank.DisplayText(pDC, sz, 16, 700, PALETTERGB(0, 0, 255));
}

void CPokerWindow::InvalidateMoney() {
    CRect r = MakeRect(pkr::kMoneyInvalid);
    InvalidateRect(&r, TRUE);
}

// ---- cards ----------------------------------------------------------------------------------

void CPokerWindow::ShowCard(CDC* pDC, int nCard, int nPlace) {
    // The old sprite has to wipe itself off the screen before it is deleted, as nothing could do
    // it afterwards.
    if (m_pCard[nPlace]) {
        m_pCard[nPlace]->EraseSprite(pDC);
        delete m_pCard[nPlace];
        m_pCard[nPlace] = nullptr;
    }
    CSprite* p = new (std::nothrow) CSprite;
    if (!p) return;
    p->SharePalette(Palette());
    // Cards count from 1, so card 1 is IDS_CARD1 itself and card 52 is IDS_CARD1 + 51; the ids
    // must run without a gap. If the picture fails to load, the place stays empty and no sound is
    // played.
    if (!p->LoadSprite(pDC, GetString(IDS_CARD1 + (UINT)nCard - 1))) {
        delete p;
        return;
    }
    p->SetMasked(FALSE);
    // The array owns the sprite from here on, and PaintTable uses it to draw the card again after
    // the window was covered.
    m_pCard[nPlace] = p;
    const LayoutRect r = pkr::CardPlace(nPlace);
    p->PaintSprite(pDC, r.left + 1, r.top + 1);
    PlayEffect(IDS_CARDDEAL, TRUE);
}

void CPokerWindow::ClearCards(CDC* pDC) {
    // Taken by reference, so that setting p to null clears the array entry itself. A copy would
    // leave PaintTable with a deleted sprite.
    for (CSprite*& p : m_pCard) {
        if (!p) continue;
        p->EraseSprite(pDC);
        delete p;
        p = nullptr;
    }
    InvalidateRect(nullptr, FALSE);
}

void CPokerWindow::ResetHand(int32_t nNewBankroll) {
    // The rules are reset first, because the hold pictures, the money and the button states below
    // are read from them.
    m_game.ResetHand(nNewBankroll);
    CClientDC dc(this);
    ClearCards(&dc);
    for (int i = 0; i < pkr::kPlaces; ++i) CutHoldPictures(&dc, i);
    InvalidateMoney();
    UpdateButtons();
}

void CPokerWindow::Deal() {
    // The rules decide whether a deal is allowed; if they refuse, the table stays untouched.
    if (!m_game.Deal(Rand)) return;
    // Done before the cards are laid out, so the buttons already fit the new hand while the cards
    // appear.
    UpdateButtons();
    CClientDC dc(this);
    ClearCards(&dc);
    for (int i = 0; i < pkr::kPlaces; ++i) CutHoldPictures(&dc, i);
    for (int i = 0; i < pkr::kPlaces; ++i) ShowCard(&dc, m_game.CardAt(i), i);
}

void CPokerWindow::ToggleHold(int nPlace) {
    if (!m_game.HoldEnabled()) return;
    // The toggle must stay on the left of the &&. On the right it would be skipped with the
    // effects off, and the card could not be held.
    if (m_game.ToggleHold(nPlace) && EffectsOn()) {
        CSound::StopWaveSound();
        PlayEffect(IDS_CLICK);
    }
    CClientDC dc(this);
    CutHoldPictures(&dc, nPlace);
}

void CPokerWindow::Draw() {
    bool held[pkr::kPlaces];
    // Copied before the draw, which may change the flags. With places 1 and 3 held, held is true
    // at 0 and 2, and only places 2, 4 and 5 get a card below.
    for (int i = 0; i < pkr::kPlaces; ++i) held[i] = m_game.Held(i);
    pkr::HandScore score;
    pkr::DrawEnd end = m_game.Draw(Rand, &score);
    {
        // The block gives the device context back before the result box opens and runs its own
        // message loop.
        CClientDC dc(this);
        for (int i = 0; i < pkr::kPlaces; ++i)
            if (!held[i]) ShowCard(&dc, m_game.CardAt(i), i);
    }
    ShowHandResult(score);
    {
        CClientDC dc(this);
        // The final hand stays on the table while the result box is up and is cleared only after
        // it closes.
        ClearCards(&dc);
        for (int i = 0; i < pkr::kPlaces; ++i) CutHoldPictures(&dc, i);
    }
    InvalidateMoney();
    UpdateButtons();
    if (end == pkr::DRAW_LOST) {
        CModalGuard modal(this);
        UpdateWindow();
        CWideNoticeDialog box(this, Palette(), "&Okay", "You Lose.", "You have 0", "crowns left.");
        box.DoModal();
        // Posted, so this method and OnCommand, which still uses the window, finish before it
        // closes.
        PostMessage(WM_CLOSE);
    } else if (end == pkr::DRAW_ROUNDS_OVER) {
        CModalGuard modal(this);
        UpdateWindow();
        { CNoticeDialog box(this, Palette(), "Your 4 rounds", "are over."); }
        PostMessage(WM_CLOSE);
    }
}

void CPokerWindow::ShowHandResult(const pkr::HandScore& score) {
    CModalGuard modal(this);
    if (EffectsOn()) {
        CSound::StopWaveSound();
        // The sound starts before the box opens, so both are there together; a hand that shows
        // nothing gets the buzzer.
        PlayEffect(score.shown != pkr::HAND_NOTHING ? IDS_PAYOFF : IDS_BUZZER);
    }
    {
        CHandResultDialog box(this, Palette(), score.shown);
        box.DoModal();
    }
    // Closing the box cuts off whatever is left of its sound.
    CSound::StopWaveSound();
    if (score.bankBroken) {
        // Painted at once, so the new bankroll is on the table while the message box holds up the
        // code.
        InvalidateMoney();
        UpdateWindow();
        ::MessageBox(m_hWnd, "Congratulations! You just broke the bank", "YOU WIN!", MB_OK);
    }
}

// ---- commands -------------------------------------------------------------------------------

BOOL CPokerWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) != 0 && HIWORD(lParam) != BN_CLICKED) return CGameWindow::OnCommand(wParam, lParam);
    const UINT nID = LOWORD(wParam);
    // One range test covers all the buttons, so their ids must lie between IDC_PKR_OPTIONS and
    // IDC_PKR_DRAW with no foreign id among them.
    if (nID < IDC_PKR_OPTIONS || nID > IDC_PKR_DRAW) return CGameWindow::OnCommand(wParam, lParam);
    // While the window is busy, presses are swallowed, except for the options button.
    if (IsBusy() && nID != IDC_PKR_OPTIONS) return TRUE;
    if (nID == IDC_PKR_OPTIONS) {
        OptionsMenu();
    } else if (nID >= IDC_PKR_BET1 && nID <= IDC_PKR_BETMAX) {
        // The index counts from 0, so the first bet button is 0. The coin sound and the new
        // amounts follow only a bet that was accepted; the buttons are refreshed either way.
        if (m_game.PressBet((int)(nID - IDC_PKR_BET1))) {
            if (EffectsOn()) {
                CSound::StopWaveSound();
                PlayEffect(IDS_COIN);
            }
            InvalidateMoney();
        }
        UpdateButtons();
    } else if (nID == IDC_PKR_CLEAR) {
        if (EffectsOn()) {
            CSound::StopWaveSound();
            PlayEffect(IDS_CEARBET);
        }
        m_game.ClearBet();
        InvalidateMoney();
        UpdateButtons();
    } else if (nID >= IDC_PKR_HOLD1 && nID < IDC_PKR_HOLD1 + pkr::kPlaces) {
        ToggleHold((int)(nID - IDC_PKR_HOLD1));
    } else if (nID == IDC_PKR_DEAL) {
        Deal();
    } else if (nID == IDC_PKR_DRAW) {
        // Draw does not check for itself whether a draw is allowed, so it is checked here. Deal
        // does its own check.
        if (m_game.DrawEnabled()) Draw();
    }
    // A menu opened above may have closed the window, hence the test. The focus goes back from the
    // button to the table, so that F1 and F2 reach OnKeyDown.
    if (m_hWnd) SetFocus();
    return TRUE;
}

// The options strip is hidden while the menu or the rules scroll is up.
void CPokerWindow::ShowOptionsStrip(BOOL bShow) {
    if (CWnd* p = GetDlgItem(IDC_PKR_OPTIONS)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CPokerWindow::OptionsMenu() {
    ShowOptionsStrip(FALSE);
    // A sound still playing is waited for, and the stop that follows makes sure of silence before
    // the menu opens.
    CSound::WaitWaveSounds();
    CSound::StopWaveSound();
    // In a series the menu is told to leave out the new game and the options. The callback is a
    // plain function pointer without a window, which is why it relies on g_pWindow.
    RunOptionsMenu(InSeries() ? NONEWGAME | NOOPTIONS : 0, kRulesFile, IDS_NARRATION, &ChoosePokerOptions);
    // The window may have been closed while the menu ran, and then nothing below may touch it.
    if (!m_hWnd) return;
    ShowOptionsStrip(TRUE);
    // The music may have been switched on or off in the menu, so it is brought into line here.
    UpdateMusic();
    UpdateButtons();
    for (CBmpButton* p : m_pBet)
        if (p) p->Invalidate(FALSE);
}

void CPokerWindow::OnMenuChoice(int nResult) {
    if (nResult == IDC_QUIT) {
        PostMessage(WM_CLOSE);
    } else if (nResult == IDC_NEWGAME && !InSeries() && !m_game.InPlay()) {
        // A new game is granted only outside a series and between hands. In other cases the choice
        // is dropped without a message.
        ResetHand(m_game.StartingAmount());
    }
}

void CPokerWindow::ChoosePokerOptions(CWnd* pMenu) {
    CPokerWindow* pWnd = g_pWindow;
    if (!pWnd) return;
    // The menu window is the parent if there is one, else the table.
    CWnd* pParent = pMenu ? pMenu : pWnd;
    int nChoice = 0;
    {
        CPokerOptionsDialog options(pParent, pWnd->Palette(), pWnd->m_game.OptionsLocked());
        // The dialog only tells which box to open next. Its block ends here, so it is destroyed
        // before that box appears.
        nChoice = options.DoModal();
    }
    if (nChoice == IDC_PKR_SETAMOUNT) {
        // The menu is repainted at once, so no trace of the closed dialog remains behind the next
        // one.
        if (pMenu) pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        int32_t nAmount = 0;
        {
            CSetAmountDialog amount(pParent, pWnd->Palette(), pWnd->m_game.Bankroll());
            nAmount = amount.DoModal();
        }
        // An amount of 0 or less leaves the old one standing, but the hand is reset in both cases.
        if (nAmount > 0) pWnd->m_game.SetAmount(nAmount);
        pWnd->ResetHand();
    } else if (nChoice == IDC_PKR_SETPAYOFFS) {
        if (pMenu) pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        int nSet = 0;
        {
            CPayoffDialog payoff(pParent, pWnd->Palette(), pWnd->m_game.PayoffSet(), FALSE);
            nSet = payoff.DoModal();
        }
        pWnd->m_game.SetPayoffSet(nSet);
        pWnd->ResetHand();
    }
}

void CPokerWindow::UpdateMusic() {
    if (!MusicOn()) {
        // Deleting the sound is how the music is switched off; the null pointer lets a later call
        // start it again.
        delete m_pMusic;
        m_pMusic = nullptr;
        return;
    }
    // A tune already playing is left alone, so calling this after each menu does not start it
    // over.
    if (m_pMusic) return;
    m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
    if (m_pMusic) m_pMusic->PlayLoopRange(kMusicLoopStart, kMusicLoopEnd);
}


// ---- mouse and keys -------------------------------------------------------------------------

void CPokerWindow::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsBusy()) return;
    if (pkr::kNewGameStrip.Contains(point.x, point.y)) {
        if (!InSeries()) {
            // The press is only noted; the new game starts on release. The capture brings that
            // release here even if the mouse has left the window. In a series the click is
            // swallowed.
            m_bStripDown = TRUE;
            SetCapture();
        }
        return;
    }
    CClientDC dc(this);
    // A click that hits no gag goes on to the base class.
    if (!Gags(&dc, point)) CGameWindow::OnLButtonDown(nFlags, point);
}

void CPokerWindow::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_bStripDown) {
        CGameWindow::OnLButtonUp(nFlags, point);
        return;
    }
    // The flag is cleared wherever the button is let go, so a release outside the strip calls the
    // new game off.
    m_bStripDown = FALSE;
    ReleaseCapture();
    if (pkr::kNewGameStrip.Contains(point.x, point.y)) ResetHand(m_game.StartingAmount());
}

void CPokerWindow::OnRButtonDown(UINT, CPoint) {
    if (IsBusy()) return;
    CModalGuard modal(this);
    // The same dialog as in the options, but with TRUE as its last argument and its result
    // dropped, so the payoff set cannot change here.
    CPayoffDialog table(this, Palette(), m_game.PayoffSet(), TRUE);
    table.DoModal();
}

void CPokerWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1) {
        ShowOptionsStrip(FALSE);
        ShowRules(kRulesFile, IDS_NARRATION);
        // The rules may end with the window closed, so the strip is shown again only if the window
        // is still there.
        if (m_hWnd) ShowOptionsStrip(TRUE);
        return;
    }
    if (nChar == VK_F2) {
        // Takes the same path as a click on the options button and returns only when that is
        // finished.
        SendMessage(WM_COMMAND, IDC_PKR_OPTIONS, 0);
        return;
    }
    CGameWindow::OnKeyDown(nChar, nRepCnt, nFlags);
}

// The gags: a clock that strikes, a keg that blows up, and four sounds.
BOOL CPokerWindow::Gags(CDC* pDC, CPoint point) {
    auto in = [&point](const LayoutRect& r) { return r.Contains(point.x, point.y); };
    auto animate = [this, pDC](UINT nStrip, const LayoutRect& r, int nCels, int nFrom, int nTo, DWORD dwPause) {
        CSprite sprite;
        // If the strip cannot be loaded, nothing is painted. Both callers ignore the result, so
        // the sound is then the whole gag.
        if (!sprite.LoadCels(pDC, GetString(nStrip), nCels)) return FALSE;
        sprite.SetMasked(FALSE);
        for (int i = nFrom; i < nTo; ++i) {
            sprite.SetCel(i - 1);
            sprite.PaintSprite(pDC, r.left, r.top);
            PauseMs(dwPause);
        }
        return TRUE;
    };
    // The clock is tested first, so a point lying in both spots would count as the clock.
    const BOOL bClock = in(pkr::kClockSpot), bBoom = !bClock && in(pkr::kBoomSpot);
    if (bClock || bBoom) {
        CModalGuard modal(this);
        CSound::WaitWaveSounds();
        CSound::StopWaveSound();
        if (bClock) {
            PlayEffect(IDS_BIGBEN);
            animate(IDS_CLOCK, pkr::kClockSpot, pkr::kClockCels, 0, pkr::kClockCels, 175);
        } else if (ArtFileExists(GetString(IDS_BOOM))) {
            PlayEffect(IDS_EXPLODE);
            animate(IDS_BOOM, pkr::kBoomSpot, pkr::kBoomCels, 0, 13, 100);
            PlayEffect(IDS_TOMTOMS);
            animate(IDS_BOOM, pkr::kBoomSpot, pkr::kBoomCels, 13, pkr::kBoomCels, 100);
        }
        return TRUE;
    }
    // With the effects off, the four sound spots do not exist and the click is passed on. The
    // clock and the keg above are handled all the same.
    if (!EffectsOn()) return FALSE;
    const struct {
        const LayoutRect* r;
        UINT nSound;
    } spots[] = {{&pkr::kPencilSpot, IDS_PENCIL}, {&pkr::kSqueakSpot, IDS_SQUEAK},
                 {&pkr::kWindowSpot, IDS_WINDOW}, {&pkr::kLightingSpot, IDS_LIGHTING}};
    for (const auto& s : spots)
        if (in(*s.r)) {
            // The sound before it is waited for, so quick clicks play one after another and do not
            // cut each other short.
            CSound::WaitWaveSounds();
            CSound::StopWaveSound();
            PlayEffect(s.nSound);
            return TRUE;
        }
    return FALSE;
}

// ---- the end --------------------------------------------------------------------------------

void CPokerWindow::OnGameClose() {
    // A bet placed but not dealt is the player's again.
    if (Info()) Info()->lMoney = m_game.FinalBankroll();
    FreeResources();
}

void CPokerWindow::FreeResources() {
    // Deleting null does nothing, so a second call finds the music and the three single buttons
    // already gone and passes over them.
    delete m_pMusic;
    m_pMusic = nullptr;
    DeleteAll(m_pBet);
    DeleteAll(m_pHold);
    DeleteAll(m_pCard);
    for (CBmpButton** pp : {&m_pClear, &m_pDeal, &m_pDraw}) {
        delete *pp;
        *pp = nullptr;
    }
}

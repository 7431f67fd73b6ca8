// The card patience library: the entry RUNCMBR, the application object,
// the game window with its card sprites, sounds, keys, menu, rules and end
// boxes, the card back dialog and the table's gags. The rules of play are
// in patience.cpp.
#include "cmbr.h"

#include <new>

#include "cmbrlayout.h"
#include "cmbrres.h"
#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "gamelib/text.h"

namespace {

const char kRulesFile[] = "cmbr.txt";
const CRect rNewGameStrip = MakeRect(cmbr::kNewGameStrip);

// The back the player chose in the card back dialog; it lasts while the
// library is loaded.
int nChosenBack = kBackA;
// Borrowed from the game window, which sets it once created and clears it in its destructor. It is
// a global because ChooseCardBack is handed to the menu as a plain function and gets only the
// parent window.
CPalette* pGamePalette = nullptr;

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// The sprite picture depth of a card: later piles and higher cards in front
// (lower values are in front); the dragged card before all.
int CardDepth(const CCard* pCard) {
    // The height is the number of cards below this one. The fourth card of pile 2 gets 10000 - 200
    // - 3 = 9797, in front of all of pile 1. Piles stay apart as long as none holds more than 100
    // cards. A card without a pile counts as pile 0.
    int nPosition = 0;
    for (const CCard* p = pCard->pBelow; p; p = p->pBelow) ++nPosition;
    return 10000 - (pCard->pPile ? pCard->pPile->Number() : 0) * 100 - nPosition;
}

// ---- the card back dialog ------------------------------------------------------------------

class CCardBackDialog : public CArtDialog {
public:
    // The constructor runs the whole dialog, so declaring an object shows it and returns once it
    // is closed. m_nSelected starts from the current choice, and the member initializers have set
    // both control pointers to null before DoModal reaches OnInitDialog.
    CCardBackDialog(CWnd* pParent, CPalette* pPalette)
        : CArtDialog(pParent, pPalette, IDD_CARDBACK, ModuleString(IDS_DIALOG_ART)), m_nSelected(nChosenBack) {
        DoModal();
    }
    // Close and OnDestroy may have freed the controls already; FreeControls nulls the pointers, so
    // another call does nothing.
    ~CCardBackDialog() override { FreeControls(); }

    BOOL OnInitDialog() override {
        CArtDialog::OnInitDialog();
        CDC* pDC = GetDC();
        CRect r = MakeRect(cmbr::kBackCaption);
        m_pCaption = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_CENTER);
        ReleaseDC(pDC);
        m_pOK = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
        return TRUE;
    }
    void OnOK() override {
        // Only OK writes the choice back. Until then a pick lives in m_nSelected, so Cancel leaves
        // nChosenBack as it was.
        nChosenBack = m_nSelected;
        Close(IDOK);
    }
    void OnCancel() override { Close(IDCANCEL); }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnPaint() {
        // The base class paints first; the two backs and the caption then go on top of its art.
        CArtDialog::OnPaint();
        CDC* pDC = GetDC();
        PaintPair(pDC);
        if (m_pCaption) m_pCaption->DisplayText(pDC, "Select a card back", 18, 700, PALETTERGB(0, 0, 0));
        ReleaseDC(pDC);
    }
    afx_msg void OnLButtonUp(UINT, CPoint point) {
        // 0 stands for no pick, so neither back constant may be 0. A click elsewhere, or on the
        // back already picked, leaves it at 0 and nothing is repainted.
        int nPick = 0;
        if (MakeRect(cmbr::kBackLeft).PtInRect(point) && m_nSelected != kBackA) nPick = kBackA;
        if (MakeRect(cmbr::kBackRight).PtInRect(point) && m_nSelected != kBackB) nPick = kBackB;
        if (!nPick) return;
        m_nSelected = nPick;
        CDC* pDC = GetDC();
        PaintPair(pDC);
        ReleaseDC(pDC);
    }
    afx_msg void OnDestroy() {
        FreeControls();
        CArtDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    // Pictures 3 and 4 show a back as picked, 1 and 2 as not picked.
    void PaintPair(CDC* pDC) {
        // The string ids run on from IDS_CARDBACK1 = 40. With back A picked, the left place shows
        // 42 and the right 41; otherwise the left shows 40 and the right 43. The four strings must
        // therefore keep their order in the table.
        BOOL bA = m_nSelected == kBackA;
        PaintMaskedBitmapFile(pDC, m_pPalette, ModuleString(bA ? IDS_CARDBACK1 + 2 : IDS_CARDBACK1), cmbr::kBackLeft.left,
                              cmbr::kBackLeft.top);
        PaintMaskedBitmapFile(pDC, m_pPalette, ModuleString(bA ? IDS_CARDBACK1 + 1 : IDS_CARDBACK1 + 3),
                              cmbr::kBackRight.left, cmbr::kBackRight.top);
    }
    // The caption and the button go on every way out.
    void FreeControls() {
        delete m_pCaption;
        m_pCaption = nullptr;
        delete m_pOK;
        m_pOK = nullptr;
    }
    void Close(int nResult) {
        // The controls go before the dialog closes, and ValidateRect drops any paint still pending
        // for it.
        FreeControls();
        ValidateRect(nullptr);
        CloseDialog(nResult);
    }

    int m_nSelected;
    CText* m_pCaption = nullptr;
    CColorButton* m_pOK = nullptr;
};

BEGIN_MESSAGE_MAP(CCardBackDialog, CArtDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// The options menu's Options.
void ChooseCardBack(CWnd* pMenu) { CCardBackDialog dialog(pMenu, pGamePalette); }

}  // namespace

// The library's dialogs are grey with black text.
TKF_GAME_APP(CPatienceApp, thePatienceApp, "tkfcmbr.dll", TRUE);

TKF_GAME_ENTRY(RUNCMBR, CPatienceWindow);

// ---- the window -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPatienceWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SYSCHAR()
    ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

CPatienceWindow::CPatienceWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo) {
    // The result starts at 0, so a window that fails or is left early reports no score;
    // EndOfGameBox puts the real one in.
    SetGameResult(0);
    // The table's picture brings the game's palette.
    ERROR_CODE nError = LoadBackground(GetString(IDS_BACKGROUND));
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK; without it OnLButtonDblClk would not
    // be called. An error from LoadBackground waits in nError until the window exists and is
    // reported at the end of the constructor.
    if (!CreateGameWindow("Varnex Games -- Combrelle", CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW, WS_POPUP)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    pGamePalette = Palette();
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();

    // Each step from here on runs only while nError is still ERR_NONE, so the first failure skips
    // the rest and reaches FailSetup.
    if (nError == ERR_NONE) {
        CClientDC dc(this);
        m_pScrollButton = new (std::nothrow) CSprite;
        if (!m_pScrollButton) {
            nError = ERR_MEMORY;
        } else {
            m_pScrollButton->SharePalette(Palette());
            if (!m_pScrollButton->LoadSprite(&dc, GetString(IDS_SCROLLBUTTON)))
                nError = ERR_UNKNOWN;
            else
                m_pScrollButton->SetMasked(TRUE);
        }
        // Seeds rand, which shuffles the deals in NewGame and picks the sound of the lollipop gag.
        srand((unsigned)timeGetTime());
        if (nError == ERR_NONE) nError = LoadCardImages(&dc);
    }
    if (nError == ERR_NONE) {
        m_pMusic = new (std::nothrow) CSound(this, ModuleString(IDS_MUSIC), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        if (!m_pMusic) nError = ERR_MEMORY;
        // The choice is set to the back the new game's layout holds, replacing one left by an
        // earlier window. ApplyChosenBack later compares against it.
        nChosenBack = m_game.Layout().Back();
    }
    if (nError == ERR_NONE) {
        if (MusicOn()) m_bMusicPlaying = m_pMusic->PlayLoopRange(2000, 33560);
        // Posted, not called, so it is handled only after the constructor has finished. In a
        // series the cards are dealt at once; stand-alone the player first gets the menu.
        PostMessage(WM_COMMAND, InSeries() ? IDC_NEW_GAME : IDC_OPTIONS_MENU, 0);
    }
    SetArrowCursor();
    if (nError != ERR_NONE) FailSetup(nError);
}

CPatienceWindow::~CPatienceWindow() {
    // Cleared only if it is still this window's palette, so that one set by another window is left
    // alone.
    if (pGamePalette == Palette()) pGamePalette = nullptr;
}

// The 64 images: eight cels of 119 x 84 from each deck strip. A strip that
// cannot be read leaves its images without a picture.
ERROR_CODE CPatienceWindow::LoadCardImages(CDC* pDC) {
    // Cel c of strip k becomes image 8 * k + c: cel 5 of strip 2 is image 21, cut from x = 5 * 119
    // = 595. The strings from IDS_DECK0 must follow one another in this order.
    for (int k = 0; k < 8; ++k) {
        CBitmap* pStrip = LoadBitmapFile(pDC, nullptr, GetString(IDS_DECK0 + k));
        for (int c = 0; c < 8; ++c) {
            CSprite* pImage = new (std::nothrow) CSprite;
            if (!pImage) {
                delete pStrip;
                return ERR_MEMORY;
            }
            // Stored before its picture is loaded, so that OnGameClose frees it even when a later
            // allocation fails.
            m_pImage[8 * k + c] = pImage;
            CBitmap* pCel = pStrip ? CutBitmap(pDC, pStrip, Palette(), c * cmbr::kCardWidth, 0, cmbr::kCardWidth,
                                               cmbr::kCardHeight)
                                   : nullptr;
            // A sprite that loads the cel keeps it; a cel that was not taken is deleted here. The
            // image object stays either way, and ShowChanges tests m_bLoaded before using it.
            if (pCel && pImage->LoadSprite(pCel, Palette())) pImage->SetMasked(TRUE);
            else delete pCel;
        }
        delete pStrip;
    }
    return ERR_NONE;
}

CRect CPatienceWindow::ScrollButtonRect() const {
    // Covers x 250 to 389 and y 0 to 22, since PtInRect leaves out the right and bottom edges.
    return CRect(cmbr::kScrollButton.x, cmbr::kScrollButton.y, cmbr::kScrollButton.x + cmbr::kScrollButtonWidth,
                 cmbr::kScrollButton.y + cmbr::kScrollButtonHeight);
}

// ---- painting -------------------------------------------------------------------------------

void CPatienceWindow::OnPaint() {
    // BeginPaint clips to the invalid area. Marking the whole client area first makes every paint
    // a full one, which PaintTable counts on as it draws the table and all piles anew.
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) PaintTable(pDC);
    EndPaint(&ps);
}

// TRUE tells Windows the background is done. The table picture covers the client area, so erasing
// first would only flicker.
BOOL CPatienceWindow::OnEraseBkgnd(CDC*) { return TRUE; }

// The table is read from its file at every paint; without it nothing is
// painted.
void CPatienceWindow::PaintTable(CDC* pDC) {
    if (SetupFailed()) return;
    CDibDoc* pDoc = OpenArtDibDoc(GetString(IDS_BACKGROUND));
    // The whole picture is fitted to the client area, whatever its own size. If it cannot be
    // opened, only this step is skipped and the button and the cards are still drawn.
    if (pDoc && pDoc->GetHDIB() && Palette()) {
        CRect rClient(0, 0, kWidth, kHeight);
        CSize size = pDoc->GetDocSize();
        CRect rSource(0, 0, size.cx, size.cy);
        CPaletteGuard palette(pDC, Palette());
        PaintDib(pDC->m_hDC, &rClient, pDoc->GetHDIB(), &rSource, Palette());
    }
    delete pDoc;
    // The button stays away while the options menu is open, even if the window is repainted
    // meanwhile.
    if (m_pScrollButton && !m_bButtonHidden) {
        m_pScrollButton->ClearBackground();
        m_pScrollButton->PaintSprite(pDC, cmbr::kScrollButton.x, cmbr::kScrollButton.y);
    }
    PaintPiles(pDC);
}

// Every pile from its bottom card up: the foundation, the tableau piles, the
// stock and last the waste.
void CPatienceWindow::PaintPiles(CDC* pDC) {
    // An empty chain means no card sprites are linked, as before the first deal and while NewGame
    // clears the table.
    if (!CSprite::GetSpriteChain()) return;
    CSprite::ClearBackgrounds();
    for (int n = 0; n < kPileCount; ++n)
        for (const CCard* p = m_game.Piles().GetPile(n)->Bottom(); p; p = p->pAbove) {
            CSprite* pSprite = m_pCard[p->nNumber];
            if (pSprite) pSprite->PaintSprite(pDC, p->x, p->y);
        }
}

// The rules' changes reach the screen: a card whose picture was made anew
// (turned over, a new back) gets a new duplicate of its image; a card that
// moved is painted at its new place.
// Cards turned back from the waste come with the deal sound before the 1st,
// 4th, 7th ... card.
void CPatienceWindow::ShowChanges(CDC* pDC, BOOL bDealSounds) {
    size_t nShown = 0;
    for (const CTableLayout::Change& change : m_game.TakeChanges()) {
        if (bDealSounds && nShown++ % 3 == 0) PlayEffect(IDS_CARDDEAL);
        const CCard* pCard = change.pCard;
        int n = pCard->nNumber;
        // A reference into m_pCard, so deleting or replacing the sprite below updates the table
        // entry as well.
        CSprite*& pSprite = m_pCard[n];
        // The stamp tells whether the card's picture has changed since its sprite was made. A null
        // entry, as after NewGame, also gets a new sprite whatever its stamp.
        if (!pSprite || m_nShownStamp[n] != pCard->nStamp) {
            if (pSprite) {
                if (change.bPaint) pSprite->EraseSprite(pDC);
                // Taken out of the chain before it is deleted, or the chain would keep a dead
                // pointer.
                pSprite->UnlinkSprite();
                delete pSprite;
                pSprite = nullptr;
            }
            CSprite* pImage = m_pImage[pCard->Image(m_game.Layout().Back())];
            pSprite = pImage && pImage->m_bLoaded ? pImage->DuplicateSprite(pDC) : nullptr;
            m_nShownStamp[n] = pCard->nStamp;
            // Without a loaded image the card has no sprite but stays in play; the null entry
            // makes the next change try again.
            if (!pSprite) continue;
            pSprite->SetData(n);
            pSprite->LinkSprite();
        }
        // Set on every change, because a move alters both pile and height. It also takes a dropped
        // card back from the front depth it had while dragged.
        pSprite->SetZOrder(CardDepth(pCard));
        if (change.bPaint)
            pSprite->PaintSprite(pDC, pCard->x, pCard->y);
        else
            pSprite->SetPosition(pCard->x, pCard->y);
    }
}

// ---- the game -------------------------------------------------------------------------------

void CPatienceWindow::NewGame() {
    CClientDC dc(this);
    if (!dc.m_hDC) {
        ShowFatalError(ErrorText(ERR_MEMORY));
        return;
    }
    // The chain owns the card sprites, so flushing it frees them and the pointers in m_pCard must
    // be nulled right after. The table is then repainted empty at once by UpdateWindow, before the
    // new deal draws its cards.
    CSprite::FlushSpriteChain();
    for (CSprite*& p : m_pCard) p = nullptr;
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
    m_game.NewDeal([] { return rand(); });
    ShowChanges(&dc);
    m_bDealt = TRUE;
}

void CPatienceWindow::ApplyChosenBack(BOOL bRepaint) {
    if (!m_game.BackChanged(nChosenBack)) return;
    m_game.SetCardBack(nChosenBack);
    CClientDC dc(this);
    ShowChanges(&dc);
    // Not needed when a new deal follows, as NewGame repaints the table itself.
    if (bRepaint) InvalidateRect(nullptr, TRUE);
}

// The end, the undo and a turn of the stock cut off the sound before them;
// the cards turned back from the waste and the gags queue theirs.
void CPatienceWindow::PlayEnd(EndOutcome end) {
    if (end == END_WON) PlayEffect(IDS_APPLAUSE, FALSE, FALSE);
    else if (end == END_LOST) PlayEffect(IDS_SOSORRY, FALSE, FALSE);
}

// What a click did, shown and heard.
void CPatienceWindow::AfterClick(CDC* pDC, const ClickResult& result, BOOL bDouble) {
    switch (result.what) {
    case CLICK_UNDONE:
        ShowChanges(pDC);
        // After a double click the undo sound plays to its end.
        PlayEffect(IDS_UNDO, bDouble, bDouble);
        break;
    case CLICK_WASTE_BACK:
        ShowChanges(pDC, TRUE);
        break;
    case CLICK_DRAG:
        // Depth 0 puts the card in front, as CardDepth gives values near 10000. The next
        // ShowChanges for this card restores its real depth.
        if (CSprite* pSprite = m_pCard[m_game.Dragged()->nNumber]) pSprite->SetZOrder(0);
        break;
    case CLICK_SCORE: {
        char szLine[64];
        FormatPatienceScore(szLine, m_game.Score());
        // Declared before the box so that it is destroyed after it and covers the box's whole
        // life.
        CModalGuard modal(this);
        CNoticeDialog box(this, Palette(), szLine, nullptr);
        break;
    }
    case CLICK_TURNED:
        PlayEffect(IDS_CARDDEAL, FALSE, FALSE);
        ShowChanges(pDC);
        // Turning the stock can end the game, so its outcome is heard here, after the new cards
        // are shown; a drop reports its own in OnLButtonUp.
        PlayEnd(result.end);
        break;
    case CLICK_FLIPPED:
        ShowChanges(pDC);
        break;
    default:
        break;
    }
}

void CPatienceWindow::EndOfGameBox(LPCSTR pszFirstLine) {
    int nScore = m_game.Score();
    // The result is recorded before the box appears, so it stands however the window goes away. In
    // a series the window then closes itself; stand-alone it stays open with the finished game
    // until a new deal.
    SetGameResult(nScore);
    char szLine[64];
    FormatPatienceScore(szLine, nScore, !InSeries() && m_game.IsWon());
    {
        CModalGuard modal(this);
        CNoticeDialog box(this, Palette(), pszFirstLine, szLine);
    }
    if (InSeries()) PostMessage(WM_CLOSE);
}

// ---- input ----------------------------------------------------------------------------------

// The scroll button opens the menu; the new-game strip deals, stand-alone.
BOOL CPatienceWindow::ClickButtons(CPoint point) {
    if (ScrollButtonRect().PtInRect(point)) {
        PostMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
        return TRUE;
    }
    if (rNewGameStrip.PtInRect(point)) {
        // In a series the strip does not deal, but the click still counts as used up and goes no
        // further.
        if (!InSeries()) NewGame();
        return TRUE;
    }
    return FALSE;
}

void CPatienceWindow::OnLButtonDown(UINT, CPoint point) {
    // The order of the tests decides what a click means: buttons first, then gags, then cards.
    // Buttons and gags work before the first deal and after the end of a game; only the cards need
    // a game in progress.
    if (IsBusy() || m_game.Dragged() || ClickButtons(point)) return;
    CClientDC dc(this);
    if (PlayGags(&dc, point)) {
        FlushInput();
        return;
    }
    if (!m_bDealt || m_game.IsOver()) return;
    AfterClick(&dc, m_game.Click(point.x, point.y), FALSE);
    if (m_game.IsOver()) EndOfGameBox("Game over.");
}

void CPatienceWindow::OnLButtonDblClk(UINT, CPoint point) {
    // Windows sends this in place of the second WM_LBUTTONDOWN, so the buttons must be tested here
    // too. The gags are not, so a fast second click does not start one again.
    if (IsBusy() || m_game.Dragged() || ClickButtons(point)) return;
    if (!m_bDealt || m_game.IsOver()) return;
    CClientDC dc(this);
    AfterClick(&dc, m_game.DoubleClick(point.x, point.y), TRUE);
    if (m_game.IsOver()) EndOfGameBox("Game Over.");
}

void CPatienceWindow::OnLButtonUp(UINT, CPoint) {
    if (IsBusy() || !m_game.Dragged() || m_game.IsOver()) return;
    EndOutcome end = END_NONE;
    // The changes are shown before the end sound and the box, so the player sees the card in its
    // final place first.
    m_game.Drop(&end);
    CClientDC dc(this);
    ShowChanges(&dc);
    PlayEnd(end);
    if (m_game.IsOver()) EndOfGameBox("Game Over.");
}

// The right button takes back the last move: a click on the undo picture.
void CPatienceWindow::OnRButtonDown(UINT, CPoint) {
    if (IsBusy() || m_game.Dragged() || !m_bDealt || m_game.IsOver()) return;
    CClientDC dc(this);
    // (481, 127) is the middle of kUndoArea: (432 + 530) / 2 and (80 + 174) / 2. Sending it
    // through Click gives the same rules, picture changes and sound as a left click there.
    AfterClick(&dc, m_game.Click(cmbr::kUndoClick.x, cmbr::kUndoClick.y), FALSE);
}

void CPatienceWindow::OnMouseMove(UINT, CPoint point) {
    SetArrowCursor();
    const CCard* pCard = m_game.Dragged();
    if (!pCard || IsBusy()) return;
    // The rules are told of every move even if the card has no sprite, since they hold its
    // position. The place to paint is then read back from them.
    m_game.DragTo(point.x, point.y);
    CSprite* pSprite = m_pCard[pCard->nNumber];
    if (!pSprite) return;
    CClientDC dc(this);
    LayoutPoint at = m_game.DragPosition();
    pSprite->PaintSprite(&dc, at.x, at.y);
}

void CPatienceWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F1 && !m_game.Dragged()) {
        ShowRules(kRulesFile, IDS_NARRATION);
        return;
    }
    if (nChar == VK_F2 && !m_game.Dragged()) {
        // Sent, not posted: the menu has run and closed by the time this returns.
        SendMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPatienceWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Alt+F4 arrives here. It counts as quitting, so the result goes back to 0 even after a
    // finished game. Returning without the base call keeps the default handling from closing the
    // window too.
    if (nChar == VK_F4) {
        SetGameResult(0);
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CPatienceWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        SetGameResult(0);
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

// Keys and clicks made while a gag played are dropped.
void CPatienceWindow::FlushInput() {
    MSG msg;
    // The first range takes the keyboard messages, the second the mouse messages from WM_MOUSEMOVE
    // to the middle button's double click. Other messages, such as paints and posted commands,
    // stay in the queue.
    while (::PeekMessage(&msg, m_hWnd, 0x100, 0x108, PM_REMOVE)) {
    }
    while (::PeekMessage(&msg, m_hWnd, 0x200, 0x209, PM_REMOVE)) {
    }
}

// ---- the table's gags -----------------------------------------------------------------------

BOOL CPatienceWindow::PlayGags(CDC* pDC, CPoint point) {
    // The first spot that contains the point wins. The two animated gags test their own spots; the
    // rest only play a sound.
    if (PlayGum(pDC, point) || PlayUfo(pDC, point)) return TRUE;
    if (cmbr::kDoneYetSpot.Contains(point.x, point.y)) {
        PlayEffect(IDS_DONEYET);
        return TRUE;
    }
    if (cmbr::kLollipopSpot.Contains(point.x, point.y)) {
        PlayEffect(rand() % 2 ? IDS_HAIRPOP : IDS_LOLLIPOP);
        return TRUE;
    }
    if (cmbr::kHaircutSpot.Contains(point.x, point.y)) {
        PlayEffect(IDS_HAIRCUT);
        return TRUE;
    }
    return FALSE;
}

void CPatienceWindow::AnimateStrip(CDC* pDC, CSprite* pSprite, int nFrames, DWORD dwPause) {
    for (int i = 0; i < nFrames; ++i) {
        // A null sprite skips the painting but not the pause, so the gag keeps its length and its
        // timing against the sounds.
        if (pSprite) pSprite->PaintSprite(pDC, pSprite->GetPosition());
        PauseMs(dwPause);
    }
}

namespace {
// A gag's strip, or null when its cels do not load (its frames are then
// skipped, its sounds and pauses kept).
CSprite* LoadGagStrip(CDC* pDC, CPalette* pPalette, LPCSTR pszFile, int nCels, const LayoutPoint& at) {
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite) return nullptr;
    pSprite->SharePalette(pPalette);
    if (!pSprite->LoadCels(pDC, pszFile, nCels)) {
        delete pSprite;
        return nullptr;
    }
    // The strip starts at its last cel, and the gags paint one frame fewer than they have cels: 23
    // of 24 for the gum, 8 + 7 = 15 of 16 and 9 + 4 = 13 of 14 for the two UFO strips. A change to
    // a cel count must keep these in step.
    pSprite->SetCel(nCels);
    pSprite->SetPosition(at.x, at.y);
    return pSprite;
}

void DropGagStrip(CDC* pDC, CSprite*& pSprite) {
    if (!pSprite) return;
    // Erased while the sprite still exists, since the table picture is not repainted after a gag.
    // The caller's pointer is nulled, which lets PlayUfo reuse it for its second strip.
    pSprite->EraseSprite(pDC);
    delete pSprite;
    pSprite = nullptr;
}
}  // namespace

BOOL CPatienceWindow::PlayGum(CDC* pDC, CPoint point) {
    if (!cmbr::kGumSpot.Contains(point.x, point.y)) return FALSE;
    CModalGuard busy(this);
    CSprite* pGum = LoadGagStrip(pDC, Palette(), GetString(IDS_GUM), cmbr::kGumCels, cmbr::kGumAt);
    PlayEffect(IDS_HORNS);
    AnimateStrip(pDC, pGum, cmbr::kGumCels - 1, 1);
    DropGagStrip(pDC, pGum);
    return TRUE;
}

BOOL CPatienceWindow::PlayUfo(CDC* pDC, CPoint point) {
    if (!cmbr::kUfoSpot.Contains(point.x, point.y)) return FALSE;
    // Two strips play one after the other at the same place. The first runs with pauses of 1 ms
    // and holds its last frame for a second; it is dropped before the second, with pauses of 100
    // ms, is loaded.
    CModalGuard busy(this);
    CSprite* pUfo = LoadGagStrip(pDC, Palette(), GetString(IDS_UFO_A), cmbr::kUfoACels, cmbr::kUfoAt);
    PlayEffect(IDS_SPACESHIP);
    AnimateStrip(pDC, pUfo, 8, 1);
    PlayEffect(IDS_SPACERAY, TRUE, FALSE);
    PlayEffect(IDS_SPACESHIP);
    AnimateStrip(pDC, pUfo, 7, 1);
    PauseMs(1000);
    DropGagStrip(pDC, pUfo);
    pUfo = LoadGagStrip(pDC, Palette(), GetString(IDS_UFO_B), cmbr::kUfoBCels, cmbr::kUfoAt);
    PlayEffect(IDS_SPACESHIP);
    AnimateStrip(pDC, pUfo, 9, 100);
    PlayEffect(IDS_SPACERAY, TRUE, FALSE);
    PlayEffect(IDS_SPACESHIP);
    AnimateStrip(pDC, pUfo, 4, 100);
    DropGagStrip(pDC, pUfo);
    return TRUE;
}

// ---- menu and rules -------------------------------------------------------------------------

BOOL CPatienceWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The window sends itself these commands with lParam 0, which passes the HIWORD test.
    if (HIWORD(lParam) == 0 && LOWORD(wParam) == IDC_OPTIONS_MENU) {
        OpenOptionsMenu();
        // The window may have been destroyed while the menu ran its own message loop.
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    if (HIWORD(lParam) == 0 && LOWORD(wParam) == IDC_NEW_GAME) {
        NewGame();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CPatienceWindow::OpenOptionsMenu() {
    if (IsBusy()) return;
    {
        CClientDC dc(this);
        // Set before the button is erased, so that a paint during the menu does not bring it back.
        // The block releases the DC before the menu opens.
        m_bButtonHidden = TRUE;
        if (m_pScrollButton) m_pScrollButton->EraseSprite(&dc);
    }
    UINT nFlags = 0;
    // With nothing dealt there is no game to return to. In a series neither a new game nor the
    // options are offered.
    if (!m_bDealt) nFlags |= NORETURN;
    if (InSeries()) nFlags |= NONEWGAME | NOOPTIONS;
    CSound::WaitWaveSounds();
    int nResult = 0;
    {
        CModalGuard modal(this);
        CGameMenu menu(this, Palette(), nFlags, ChooseCardBack, kRulesFile,
                       EffectsOn() ? ModuleString(IDS_NARRATION) : nullptr, Info());
        nResult = menu.DoModal();
    }
    // The window can be gone when the menu returns; nothing below may run without it.
    if (!m_hWnd) return;
    if (nResult == IDC_QUIT) {
        SetGameResult(0);
        PostMessage(WM_CLOSE);
    } else if (nResult == IDC_NEWGAME) {
        // The new back is set before the deal, so the new cards are made with it from the start.
        ApplyChosenBack(FALSE);
        NewGame();
    } else {
        ApplyChosenBack(TRUE);
    }
    // The music setting may have been changed in the menu. After Quit this and the button still
    // run, as the close is only posted.
    UpdateMusic();
    m_bButtonHidden = FALSE;
    if (m_pScrollButton) {
        CClientDC dc(this);
        m_pScrollButton->ClearBackground();
        m_pScrollButton->PaintSprite(&dc, cmbr::kScrollButton.x, cmbr::kScrollButton.y);
    }
}

void CPatienceWindow::UpdateMusic() {
    if (!m_pMusic) return;
    // Acts only when the setting and the actual state differ, so closing the menu without a change
    // does not restart the tune. If a start fails, the flag stays FALSE and the next call tries
    // again.
    if (!MusicOn() && m_bMusicPlaying) {
        m_pMusic->Stop();
        m_bMusicPlaying = FALSE;
    } else if (MusicOn() && !m_bMusicPlaying) {
        m_bMusicPlaying = m_pMusic->PlayLoopRange(2470, 32160);
    }
}

// ---- the end --------------------------------------------------------------------------------

void CPatienceWindow::OnGameClose() {
    // The music is not deleted here: ClearSounds disposes of the sounds, and the pointer is nulled
    // so that UpdateMusic leaves it alone.
    CSound::ClearSounds();
    m_pMusic = nullptr;
    // The card sprites are duplicates of the images, so they go first, through the chain that owns
    // them; their pointers are only nulled. The images and the scroll button are not linked into
    // the chain and are deleted on their own.
    CSprite::FlushSpriteChain();
    for (CSprite*& p : m_pCard) p = nullptr;
    DeleteAll(m_pImage);
    delete m_pScrollButton;
    m_pScrollButton = nullptr;
}

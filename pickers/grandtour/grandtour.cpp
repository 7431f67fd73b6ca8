// The grand tour library: its application object, the exported entry, the
// tour window with its panel and final screen, and the top-ten dialog.
#include "grandtour.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gameutil.h"
#include "gamelib/soundsettings.h"
#include "gamelib/text.h"

using namespace grandtour;

namespace {

const char kScrollPicture[] = ".\\ART\\MLSCROLL.BMP";
const COLORREF kToskBlue = PALETTERGB(0, 0, 255);
const COLORREF kFenkRed = PALETTERGB(255, 0, 0);
const COLORREF kPurple = PALETTERGB(128, 0, 128);
const COLORREF kBlack = PALETTERGB(0, 0, 0);

// The eleven radio buttons in the panel table's order start here.
constexpr int kFirstRadio = 6;

// Maps a control id to its place in m_apRadios, which is the table index less kFirstRadio: a radio
// at kPanel[8] has slot 2. An id that belongs to no radio gives -1, so callers must test the
// result before indexing.
int RadioSlot(int nId) {
    for (int i = kFirstRadio; i < kPanelControls; ++i)
        if (kPanel[i].nId == nId) return i - kFirstRadio;
    return -1;
}

void TextAt(CDC* pDC, int x, int y, const char* psz) { pDC->TextOut(x, y, psz, (int)std::strlen(psz)); }

// Formats one number and draws it. pszFormat must take exactly one int; the longest format used
// here, with the widest int, needs 33 bytes, so the 48-byte buffer has room to spare. snprintf
// would cut a longer text short.
void IntAt(CDC* pDC, int x, int y, const char* pszFormat, int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, pszFormat, n);
    TextAt(pDC, x, y, buf);
}

}  // namespace

TKF_GAME_APP(CGrandTourApp, theGrandTourApp, "tkfgt");

TKF_GRANDTOUR_ENTRY(RUNGRANDTOUR, CGrandTourWindow);

// ---- the window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGrandTourWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CHAR()
    ON_WM_ACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGrandTourWindow::CGrandTourWindow(HWND hParent, GrandTourRecord* pRecord)
    : CGameWindow(hParent, pRecord ? &pRecord->gameInfo : nullptr, RESULT_MAIN_MENU), m_pRecord(pRecord) {
    if (!m_pRecord) return;  // no tour: no window, and the parent hears the main menu
    // The sound switches come back from the game just played.
    m_pRecord->bPlayFX = m_pRecord->gameInfo.bEffectsOn;
    m_pRecord->bPlayMusic = m_pRecord->gameInfo.bMusicOn;
    // Credits the result to the hero that bPlayingTosk still names, the one who has just played.
    // This has to happen before PassTurn below, or the score would go to the other hero.
    TakeTourScore(m_pRecord);
    // ChooseNextGame falls back on rand when it is given no generator; without a seed, random
    // tours would repeat the same sequence of draws.
    srand((unsigned)time(nullptr));

    if (!CreateGameWindow("Varnex Games - Grand Tour", CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS, WS_POPUP)) return;
    {
        // The palette that comes with the picture is adopted before any control is made, because
        // MakeButton and CreatePanel hand Palette() to each control they create.
        CClientDC dc(this);
        CPalette* pPalette = nullptr;
        m_pScroll = LoadArtBitmapFile(&dc, &pPalette, kScrollPicture);
        AdoptPalette(pPalette);
    }
    // Tested after the score is credited and before the turn passes, so the final screen shows
    // totals that include the last game.
    if (!TourUnfinished(*m_pRecord)) {
        BuildFinalScreen();
        return;
    }
    CreatePanel();
    CheckRadios();
    // A tour under way keeps its skills and order: the radios stay visible but frozen, and the
    // turn goes to the other hero if he is playing.
    if (m_pRecord->bMidGrandTour) {
        EnableRadios(FALSE);
        PassTurn(m_pRecord);
    }
}

CGrandTourWindow::~CGrandTourWindow() { OnGameClose(); }

void CGrandTourWindow::OnStarted() {
    // The name being entered takes the keys; otherwise the window does.
    if (m_bFinal && m_entry.nRow < 0 && m_apButtons[0])
        m_apButtons[0]->SetFocus();
    else
        SetFocus();
}

// Makes one owner-drawn button for the panel or the final screen. The bold font is created on the
// first call and shared by the later ones, so it must live as long as any of the buttons; the
// caller keeps the returned pointer for OnGameClose to delete.
CColorButton* CGrandTourWindow::MakeButton(const Control& c) {
    if (!m_pButtonFont) {
        AddFontResource("msserif.fon");
        m_pButtonFont = new CFont;
        m_pButtonFont->CreateFont(13, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY, 0x10,
                                  "MS Sans Serif");
    }
    auto* b = new CColorButton;
    b->Create(c.pszText, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MakeRect(c.rect), this, c.nId);
    b->SetPalette(Palette());
    b->SendMessage(WM_SETFONT, (WPARAM)m_pButtonFont->GetSafeHandle(), 0);
    return b;
}

// Walks the panel table once. Plain buttons fill m_apButtons in the order they are met, while a
// radio's slot comes from its table index, so every radio must stand at index kFirstRadio or
// later, where RadioSlot looks for it.
void CGrandTourWindow::CreatePanel() {
    int nButton = 0;
    for (int i = 0; i < kPanelControls; ++i) {
        const Control& c = kPanel[i];
        if (!c.bRadio) {
            m_apButtons[nButton++] = MakeButton(c);
            continue;
        }
        auto* r = new CRadioButton;
        // WS_GROUP goes on the entries that the table marks as the start of a group, which divides
        // the radios into separate sets.
        r->Create(c.pszText, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | (c.bGroup ? WS_GROUP : 0), MakeRect(c.rect), this,
                  c.nId);
        r->SetPalette(Palette());
        m_apRadios[i - kFirstRadio] = r;
    }
}

// Sets or clears one radio's mark. An id that is no radio, or a radio not yet created or already
// destroyed, is passed over.
void CGrandTourWindow::Check(int nId, bool bOn) {
    int slot = RadioSlot(nId);
    if (slot >= 0 && m_apRadios[slot] && m_apRadios[slot]->m_hWnd)
        m_apRadios[slot]->SendMessage(BM_SETCHECK, bOn ? 1 : 0, 0);
}

// Derives all the marks from the record instead of from the clicks, so the same call serves a new
// panel, a changed choice and a restored tour. A skill of -1 lights the hero's "out" radio;
// exactly one mark per hero follows from the single value.
void CGrandTourWindow::CheckRadios() {
    const int16_t t = m_pRecord->nToskSkillLevel, f = m_pRecord->nFenkSkillLevel, o = m_pRecord->nGameSelection;
    Check(IDC_GT_TOSK_HARD, t == 2);
    Check(IDC_GT_TOSK_MEDIUM, t == 1);
    Check(IDC_GT_TOSK_EASY, t == 0);
    Check(IDC_GT_TOSK_OUT, t == -1);
    Check(IDC_GT_FENK_HARD, f == 2);
    Check(IDC_GT_FENK_MEDIUM, f == 1);
    Check(IDC_GT_FENK_EASY, f == 0);
    Check(IDC_GT_FENK_OUT, f == -1);
    Check(IDC_GT_ALPHABETICAL, o == ORDER_ALPHABETICAL);
    Check(IDC_GT_GEOGRAPHICAL, o == ORDER_GEOGRAPHICAL);
    Check(IDC_GT_RANDOM, o == ORDER_RANDOM);
}

void CGrandTourWindow::EnableRadios(BOOL bEnable) {
    for (CRadioButton* r : m_apRadios)
        if (r && r->m_hWnd) r->EnableWindow(bEnable);
}

// Repaints just the scores and the turn details, at once. Nothing is erased first: OnPaint draws
// the scroll again under the text, which removes the old words, and the update region clips the
// rest.
void CGrandTourWindow::RepaintTextAreas() {
    CRect rScore = MakeRect(kScoreArea), rTurn = MakeRect(kTurnArea);
    InvalidateRect(&rScore, FALSE);
    InvalidateRect(&rTurn, FALSE);
    UpdateWindow();
}

// ---- painting ---------------------------------------------------------------------------

BOOL CGrandTourWindow::OnEraseBkgnd(CDC*) { return TRUE; }

// Draws the whole client area from the back forwards: black, the scroll, then the text of
// whichever screen is showing. OnEraseBkgnd draws nothing and reports the job done, so any area
// left out here would keep its old pixels.
void CGrandTourWindow::OnPaint() {
    CPaintDC dc(this);
    CPaletteGuard palette(&dc, Palette());
    // Black around the scroll, whose white edge is see-through.
    CBrush brBlack(kBlack);
    CRect rClient(0, 0, kWidth, kHeight);
    dc.FillRect(&rClient, &brBlack);
    if (m_pScroll) PaintMaskedBitmap(&dc, Palette(), m_pScroll, kScrollAt.x, kScrollAt.y, kScrollWidth, kScrollHeight);
    int nOldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF crOld = dc.GetTextColor();
    UINT nOldAlign = dc.GetTextAlign();
    if (m_bFinal)
        PaintFinal(&dc);
    else
        PaintPanel(&dc);
    // The window class has CS_OWNDC, so its device context keeps its settings from one use to the
    // next; the colour, alignment and mode are put back for whoever draws next.
    dc.SetTextColor(crOld);
    dc.SetTextAlign(nOldAlign);
    dc.SetBkMode(nOldMode);
}

// Writes the values beside the purple labels of PaintPanel for the hero whose turn it is. The text
// colour is the caller's, so the caller must have set that hero's colour first.
void CGrandTourWindow::PaintTurn(CDC* pDC, bool bTosk) {
    const GrandTourRecord& r = *m_pRecord;
    pDC->SetTextAlign(TA_LEFT);
    const char* pszLast = TourTitle(bTosk ? r.nToskLastGame : r.nFenkLastGame);
    TextAt(pDC, 314, 252, pszLast ? pszLast : "NONE");
    IntAt(pDC, 314, 270, "%i", bTosk ? r.nToskLastScore : r.nFenkLastScore);
    // ChooseNextGame takes a record it could change, so it is asked about a copy and told not to
    // commit: painting must not mark a game as played. In random order nothing is drawn in
    // advance, and the line says RANDOM instead of a title.
    GrandTourRecord look = r;
    const char* pszNext = r.nGameSelection == ORDER_RANDOM ? nullptr : TourTitle(ChooseNextGame(&look, false));
    TextAt(pDC, 314, 288, pszNext ? pszNext : "RANDOM");
    IntAt(pDC, 314, 306, "%i Out Of 18", GamesPlayed(r));
    TextAt(pDC, 314, 324, bTosk ? "Tosk" : "Fenk");
}

void CGrandTourWindow::PaintPanel(CDC* pDC) {
    const GrandTourRecord& r = *m_pRecord;
    pDC->SetTextAlign(TA_LEFT);
    pDC->SetTextColor(kToskBlue);
    TextAt(pDC, 139, 93, "Tosk");
    TextAt(pDC, 179, 185, "Score :");
    IntAt(pDC, 229, 185, "%i", r.nToskScore);
    // Called while Tosk's colour is still selected; Fenk's call below depends on the colour in the
    // same way.
    if (r.bPlayingTosk) PaintTurn(pDC, true);
    pDC->SetTextColor(kFenkRed);
    TextAt(pDC, 339, 93, "Fenk");
    TextAt(pDC, 379, 185, "Score :");
    IntAt(pDC, 429, 185, "%i", r.nFenkScore);
    if (!r.bPlayingTosk) PaintTurn(pDC, false);
    pDC->SetTextColor(kPurple);
    TextAt(pDC, 124, 208, "Game Order:");
    // The labels end at x 309 and PaintTurn's values start at 314, leaving a gap of five pixels
    // whatever a label's length. Both use the same y values, 252 to 324 in steps of 18, and must
    // be moved together.
    pDC->SetTextAlign(TA_RIGHT);
    TextAt(pDC, 309, 252, "Last Game :");
    TextAt(pDC, 309, 270, "Last Game's Score :");
    TextAt(pDC, 309, 288, "Next Game :");
    TextAt(pDC, 309, 306, "Games Completed :");
    TextAt(pDC, 309, 324, "About To Play :");
}

void CGrandTourWindow::PaintFinal(CDC* pDC) {
    pDC->SetTextAlign(TA_LEFT);
    pDC->SetTextColor(kPurple);
    TextAt(pDC, 119, 93, "GRAND TOUR - TOP TEN SCORES");
    TextAt(pDC, 119, 113, "RANK");
    for (int i = 0; i < kTopTenRows; ++i) {
        int y = kFinalRowY + kRowStep * i;
        IntAt(pDC, 119, y, "%i", i + 1);
        // The name being typed is left out here because ShowName draws it, with its caret bar and
        // in the hero's colour.
        if (i != m_entry.nRow) TextAt(pDC, 139, y, m_topTen[i].acName);
        TextAt(pDC, 419, y, SkillWord(m_topTen[i].nSkill));
        IntAt(pDC, 494, y, "%i", m_topTen[i].nScore);
    }
    if (m_entry.nRow < 0) {
        pDC->SetTextColor(kToskBlue);
        IntAt(pDC, 144, 343, "Tosk's Final Score : %i", m_pRecord->nToskScore);
        pDC->SetTextColor(kFenkRed);
        IntAt(pDC, 374, 343, "Fenk's Final Score : %i", m_pRecord->nFenkScore);
    } else {
        pDC->SetTextColor(m_entry.bSecondHero ? kFenkRed : kToskBlue);
        TextAt(pDC, 144, 343, "Press Enter When Done.");
        // A repaint wipes the name along with the rest of the table, so it has to be drawn again
        // here and not just after a key.
        ShowName();
    }
}

// ---- commands ---------------------------------------------------------------------------

BOOL CGrandTourWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) == BN_CLICKED && m_pRecord) {
        Command(LOWORD(wParam));
        // Takes the focus back from the clicked button so that the window gets the keys again. The
        // handle is checked in case the command has destroyed the window.
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    return CGameWindow::OnCommand(wParam, lParam);
}

void CGrandTourWindow::Command(int nId) {
    GrandTourRecord& r = *m_pRecord;
    if (m_bFinal) {
        if (nId == IDC_GT_MAINMENU) {
            // The list is written from memory, which is why ResetScores must reload m_topTen after
            // clearing the file; otherwise this would bring the old scores back.
            SaveTopTen(m_topTen);
            SetNoticeResult(RESULT_MAIN_MENU);
            PostMessage(WM_CLOSE);
        } else if (nId == IDC_GT_RESETSCORES) {
            ResetScores();
        }
        return;
    }
    switch (nId) {
    case IDC_GT_PLAY: {
        r.bMidGrandTour = 1;
        // The choice is made before nCurrGameCode is overwritten, since in random order Fenk's
        // game is read from the code Tosk left there. Committing marks the game as played.
        int16_t nCode = ChooseNextGame(&r, true);
        r.nCurrGameCode = nCode;
        SetNoticeResult(nCode);
        // The close is posted, not sent, so the window is still there when this handler and
        // OnCommand finish. OnGameClose then fills the game's record.
        PostMessage(WM_CLOSE);
        break;
    }
    case IDC_GT_SAVE: SaveTour(r); break;
    case IDC_GT_RESTORE:
        // The radios are freed first because the restored tour may not have begun; if it has, they
        // are frozen again after the marks are set. The turn is not passed here, as a tour saved
        // from this panel already names the hero who is to play.
        EnableRadios(TRUE);
        RestoreTour(&r);
        CheckRadios();
        if (r.bMidGrandTour) EnableRadios(FALSE);
        RepaintTextAreas();
        break;
    case IDC_GT_MAINMENU:
        SetNoticeResult(RESULT_MAIN_MENU);
        PostMessage(WM_CLOSE);
        break;
    case IDC_GT_AUDIO: {
        CModalGuard guard(this);
        CSoundSettingsDialog dlg(this, Palette());
        // The switches are copied from the settings file into the tour record, both on by default,
        // because PrepareGameInfo hands the next game the record's values.
        r.bPlayMusic = (int16_t)GetPrivateProfileInt("Meta", "Music", 1, kSettingsFile);
        r.bPlayFX = (int16_t)GetPrivateProfileInt("Meta", "SoundEffects", 1, kSettingsFile);
        break;
    }
    case IDC_GT_TOPTEN: {
        CModalGuard guard(this);
        CTopTenDialog dlg(this, Palette());
        dlg.DoModal();
        break;
    }
    case IDC_GT_TOSK_HARD:
    case IDC_GT_TOSK_MEDIUM:
    case IDC_GT_TOSK_EASY:
        // The skill is the id's distance from the easy radio: easy gives 0, medium 1 and hard 2.
        // The ids must therefore stay consecutive in the order hard, medium, easy. The same holds
        // for Fenk below.
        r.nToskSkillLevel = (int16_t)(IDC_GT_TOSK_EASY - nId);
        CheckRadios();
        // Tosk opens the tour whenever he takes part, so letting him back in also gives him the
        // turn.
        if (!r.bPlayingTosk) {
            r.bPlayingTosk = 1;
            RepaintTextAreas();
        }
        break;
    case IDC_GT_TOSK_OUT:
        if (r.nFenkSkillLevel == -1) break;  // one hero must play
        r.nToskSkillLevel = -1;
        CheckRadios();
        // With Tosk out, the turn must move to Fenk, or the next game would be chosen and scored
        // for a hero who is not playing.
        if (r.bPlayingTosk) {
            r.bPlayingTosk = 0;
            RepaintTextAreas();
        }
        break;
    case IDC_GT_FENK_HARD:
    case IDC_GT_FENK_MEDIUM:
    case IDC_GT_FENK_EASY:
        r.nFenkSkillLevel = (int16_t)(IDC_GT_FENK_EASY - nId);
        CheckRadios();
        break;
    case IDC_GT_FENK_OUT:
        // The same rule as for Tosk: the last hero left cannot be taken out.
        if (r.nToskSkillLevel == -1) break;
        r.nFenkSkillLevel = -1;
        r.bPlayingTosk = 1;
        CheckRadios();
        break;
    case IDC_GT_ALPHABETICAL:
    case IDC_GT_GEOGRAPHICAL:
    case IDC_GT_RANDOM:
        // The order is stored as the id's distance from the alphabetical radio, so the three ids
        // must run in step with the ORDER_ values that CheckRadios compares. The next game depends
        // on it, hence the repaint.
        r.nGameSelection = (int16_t)(nId - IDC_GT_ALPHABETICAL);
        CheckRadios();
        RepaintTextAreas();
        break;
    default: break;
    }
}

// ---- the final screen -------------------------------------------------------------------

void CGrandTourWindow::BuildFinalScreen() {
    m_apButtons[0] = MakeButton(kFinalMainMenu);
    m_apButtons[1] = MakeButton(kFinalReset);
    LoadTopTen(m_topTen);
    m_bFinal = true;
    const GrandTourRecord& r = *m_pRecord;
    // The table must be loaded by now, as StartEntry inserts into it. Tosk's score is tried first;
    // Fenk's is tried here if Tosk is out or did not reach the list, and otherwise in OnChar once
    // Tosk's name is finished.
    bool bEntering = r.nToskSkillLevel != -1 && StartEntry(m_topTen, &m_entry, "TOSK", r.nToskSkillLevel, r.nToskScore, false);
    if (!bEntering && r.nFenkSkillLevel != -1)
        bEntering = StartEntry(m_topTen, &m_entry, "FENK", r.nFenkSkillLevel, r.nFenkScore, true);
    if (bEntering) {
        StartNameText();
        // Both buttons stay disabled until the last name is entered, so the list cannot be saved
        // or reset halfway through a name.
        m_apButtons[0]->EnableWindow(FALSE);
        m_apButtons[1]->EnableWindow(FALSE);
    }
}

void CGrandTourWindow::StartNameText() {
    // The text object is tied to one row's rectangle, so each entry gets a new one. The rectangle
    // ends at x 418, just short of the skill column at 419.
    delete m_pNameText;
    CClientDC dc(this);
    CRect rName(138, kFinalRowY + kRowStep * m_entry.nRow, 418, kFinalRowY + kRowStep * (m_entry.nRow + 1));
    m_pNameText = new CText(&dc, Palette(), &rName, JUSTIFY_LEFT);
}

void CGrandTourWindow::ShowName() {
    if (!m_pNameText || m_entry.nRow < 0) return;
    CClientDC dc(this);
    m_pNameText->DisplayText(&dc, m_topTen[m_entry.nRow].acName, 16, 700,
                             m_entry.bSecondHero ? kFenkRed : kToskBlue);
}

void CGrandTourWindow::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!m_bFinal || m_entry.nRow < 0) {
        CGameWindow::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // Kept from before the key is handled, because StartEntry below sets bSecondHero for Fenk and
    // the code after it still needs to know whose name was just finished.
    bool bWasSecond = m_entry.bSecondHero;
    switch (EntryChar(m_topTen, &m_entry, nChar)) {
    case EntryKey::Ignored: return;
    case EntryKey::Changed: ShowName(); return;
    case EntryKey::Done: break;
    }
    delete m_pNameText;
    m_pNameText = nullptr;
    // Saves the finished name before Fenk's score is inserted, which may push rows down or drop
    // the last one.
    SaveTopTen(m_topTen);
    const GrandTourRecord& r = *m_pRecord;
    bool bNext = !bWasSecond && r.nFenkSkillLevel != -1 &&
                 StartEntry(m_topTen, &m_entry, "FENK", r.nFenkSkillLevel, r.nFenkScore, true);
    if (bNext) {
        StartNameText();
    } else {
        m_apButtons[0]->EnableWindow(TRUE);
        m_apButtons[1]->EnableWindow(TRUE);
    }
    CRect rTable = MakeRect(kTopTenArea);
    InvalidateRect(&rTable, FALSE);
    UpdateWindow();
    if (!bNext && bWasSecond) m_apButtons[0]->SetFocus();
}

void CGrandTourWindow::EndEntryState() {
    m_entry = NameEntry();
    delete m_pNameText;
    m_pNameText = nullptr;
}

// Clears the list in the settings file, drops any name entry and reloads the table, so that the
// screen and a later save both agree with the file.
void CGrandTourWindow::ResetScores() {
    ResetTopTen();
    EndEntryState();
    LoadTopTen(m_topTen);
    for (int i = 0; i < 2; ++i)
        if (m_apButtons[i]) m_apButtons[i]->EnableWindow(TRUE);
    CRect rTable = MakeRect(kTopTenArea);
    InvalidateRect(&rTable, FALSE);
    UpdateWindow();
}

// ---- the end ----------------------------------------------------------------------------

void CGrandTourWindow::OnGameClose() {
    // Runs on closing and again from the destructor, so each pointer below is set to null once
    // freed, and refilling the game's record a second time gives the same values. The record must
    // outlive this object.
    if (m_pRecord) PrepareGameInfo(m_pRecord);
    delete m_pNameText;
    m_pNameText = nullptr;
    // Each control's window is destroyed before its object is deleted, and the shared font goes
    // after the buttons that were given its handle.
    for (CColorButton*& b : m_apButtons) {
        if (b && b->m_hWnd) b->DestroyWindow();
        delete b;
        b = nullptr;
    }
    for (CRadioButton*& b : m_apRadios) {
        if (b && b->m_hWnd) b->DestroyWindow();
        delete b;
        b = nullptr;
    }
    delete m_pButtonFont;
    m_pButtonFont = nullptr;
    delete m_pScroll;
    m_pScroll = nullptr;
}

void CGrandTourWindow::OnDestroy() {
    // Destroyed without a close: the next game's record is filled all the same.
    if (m_pRecord) PrepareGameInfo(m_pRecord);
    CGameWindow::OnDestroy();
}

void CGrandTourWindow::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CGameWindow::OnActivate(nState, pWndOther, bMinimized);
    // If some part is waiting to be painted when the window becomes active, the whole of it is
    // invalidated, so the picture is redrawn in one piece.
    if (nState != WA_INACTIVE && GetUpdateRect(nullptr, FALSE)) Invalidate(FALSE);
}

// ---- the top-ten dialog -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTopTenDialog, CArtDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTopTenDialog::CTopTenDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_GT_TOPTEN, kScrollPicture, -1, -1, FALSE) {}

CTopTenDialog::~CTopTenDialog() { delete m_pOK; }

BOOL CTopTenDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    LoadTopTen(m_rows);
    m_pOK = new CColorButton;
    m_pOK->SetControl(IDC_GT_TOPTEN_OK, this);
    m_pOK->SetPalette(m_pPalette);
    return TRUE;
}

BOOL CTopTenDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_GT_TOPTEN_OK && HIWORD(lParam) == BN_CLICKED) {
        // The list is only shown, not edited, so the button, OnOK and OnCancel all close with the
        // same result.
        CloseDialog(0);
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CTopTenDialog::OnOK() { CloseDialog(0); }
void CTopTenDialog::OnCancel() { CloseDialog(0); }

void CTopTenDialog::OnPaint() {
    // The base class paints first and the text goes on top of it; in the other order the scroll
    // would cover the list.
    CArtDialog::OnPaint();
    CClientDC dc(this);
    CPaletteGuard palette(&dc, m_pPalette);
    int nOldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF crOld = dc.SetTextColor(kPurple);
    TextAt(&dc, 50, 50, "GRAND TOUR - TOP TEN SCORES");
    TextAt(&dc, 50, 70, "RANK");
    for (int i = 0; i < kTopTenRows; ++i) {
        // Rows are 20 pixels apart from y 90, so the fourth row (i = 3) is at 150.
        int y = 90 + 20 * i;
        dc.SetTextColor(kBlack);
        IntAt(&dc, 50, y, "%i", i + 1);
        dc.SetTextColor(kPurple);
        TextAt(&dc, 70, y, m_rows[i].acName);
        TextAt(&dc, 350, y, SkillWord(m_rows[i].nSkill));
        IntAt(&dc, 425, y, "%i", m_rows[i].nScore);
    }
    dc.SetTextColor(crOld);
    dc.SetBkMode(nOldMode);
}

void CTopTenDialog::OnDestroy() {
    // The button is freed while the dialog is being destroyed; the null pointer makes the
    // destructor's delete harmless afterwards.
    delete m_pOK;
    m_pOK = nullptr;
    CArtDialog::OnDestroy();
}

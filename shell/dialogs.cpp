// The main menu and the new-game dialog.
#include "dialogs.h"

#include <algorithm>
#include <iterator>

#include "gamelib/bitmaps.h"
#include "gamelib/gameutil.h"

namespace {

// A relative path, so the program directory must be current when the picture is loaded.
const char kScrollArt[] = ".\\ART\\MLSCROLL.BMP";

// The main menu's buttons, top to bottom, and the order Enter asks them.
const int kMenuIds[6] = {IDC_MM_NEWGAME, IDC_MM_RESTORE, IDC_MM_ZOOMMAP, IDC_MM_GRANDTOUR, IDC_MM_FAIRYTALE, IDC_MM_QUIT};
// At most one control has the focus, so this order does not change which button Enter picks.
const int kMenuEnterOrder[6] = {IDC_MM_NEWGAME, IDC_MM_ZOOMMAP, IDC_MM_RESTORE, IDC_MM_GRANDTOUR, IDC_MM_FAIRYTALE,
                                IDC_MM_QUIT};
const int kNewGameEnterOrder[13] = {IDC_NG_PLAY,        IDC_NG_MAINMENU,   IDC_NG_TOSK_HARD,   IDC_NG_TOSK_MEDIUM,
                                    IDC_NG_TOSK_EASY,   IDC_NG_FENK_HARD,  IDC_NG_FENK_MEDIUM, IDC_NG_FENK_EASY,
                                    IDC_NG_LONG,        IDC_NG_MEDIUM,     IDC_NG_SHORT,       IDC_NG_ONE_PLAYER,
                                    IDC_NG_TWO_PLAYERS};

// The two columns of the new-game dialog: at 72 and 262 on a scroll wide
// enough for them, closer together on a narrower one.
int ColumnX(int width, int x) {
    // On a 320 wide scroll the columns move to 28 and 320 / 2 + 10 = 170. Only 72 is taken as the
    // left column there; any other x gets the right one.
    if (width >= 460) return x;
    return x == 72 ? 28 : width / 2 + 10;
}

bool has_focus(CWnd* dlg, int id) {
    // The null test matters: with a missing control and no focus window, both handles would be
    // null and compare as equal.
    HWND item = ::GetDlgItem(dlg->m_hWnd, id);
    return item && ::GetFocus() == item;
}

}  // namespace


// ---- main menu ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMainMenuDialog, CArtDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// Closing the menu (Alt+F4) quits, as the Quit button does; Escape only
// shows the menu again.
void CMainMenuDialog::OnClose() { CloseDialog(IDC_MM_QUIT); }

CMainMenuDialog::CMainMenuDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_MAIN_MENU, kScrollArt, -1, -1, FALSE) {}

// The dialog owns its button wrappers. Entries whose control was missing are still null from the
// header's initialiser, and deleting null does nothing.
CMainMenuDialog::~CMainMenuDialog() {
    for (auto*& b : m_apButtons) {
        delete b;
        b = nullptr;
    }
}

BOOL CMainMenuDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CRect r;
    GetClientRect(&r);
    // On the 460 wide scroll the buttons are 250 wide and start at x 105; on a scroll narrower
    // than 270 they shrink to leave 10 pixels at each side. The sixth runs from y 270 to 300,
    // inside the height of 330.
    int width = std::min(250, (int)r.Width() - 20);
    int left = (r.Width() - width) / 2;
    for (int i = 0; i < 6; ++i) {
        HWND item = ::GetDlgItem(m_hWnd, kMenuIds[i]);
        // A missing control leaves its place in the stack empty, since the position depends on i,
        // and its wrapper stays null.
        if (!item) continue;
        ::MoveWindow(item, left, 70 + 40 * i, width, 30, FALSE);
        m_apButtons[i] = new CColorButton;
        m_apButtons[i]->SetControl(kMenuIds[i], this);
        m_apButtons[i]->SetPalette(g_shell.pPalette);
    }
    // Nothing to restore without a save file (the program directory is current).
    if (!FileExists("TOSKFENK.SAV")) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_MM_RESTORE), FALSE);
    return TRUE;
}

BOOL CMainMenuDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    // In this message layout the control id is in wParam and the notification in the high word of
    // lParam. A click on any of the six buttons ends the dialog with that button's id as the
    // result, which tells the caller what was chosen.
    if (HIWORD(lParam) == BN_CLICKED && std::find(std::begin(kMenuIds), std::end(kMenuIds), id) != std::end(kMenuIds)) {
        CloseDialog(id);
        return TRUE;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Replaces the default handling of Enter, so that it chooses the focused button. With the focus
// elsewhere nothing happens and the menu stays open.
void CMainMenuDialog::OnOK() {
    for (int id : kMenuEnterOrder)
        if (has_focus(this, id)) {
            CloseDialog(id);
            return;
        }
}

void CMainMenuDialog::OnCancel() { CloseDialog(0); }

// ---- new game -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewGameDialog, CArtDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CNewGameDialog::CNewGameDialog(CWnd* pParent, CPalette* pPalette, CGameRecord* pRecord)
    : CArtDialog(pParent, pPalette, IDD_NEW_GAME, kScrollArt, -1, -1, FALSE), m_pRecord(pRecord) {
    // Starts from the choices already in the record. Without one the header's defaults hold: one
    // player, short game, easy skills. The dialog works on these copies and the record is not
    // touched until Play.
    if (pRecord) {
        m_nToskSkill = pRecord->heroes[0].nSkill;
        m_nFenkSkill = pRecord->heroes[1].nSkill;
        m_nGameLength = pRecord->nGameLength;
        m_bOnePlayer = pRecord->heroes[1].bComputer ? 1 : 0;
    }
}

CNewGameDialog::~CNewGameDialog() {
    delete m_pPlay;
    delete m_pMainMenu;
    for (auto*& b : m_apRadios) {
        delete b;
        b = nullptr;
    }
}

BOOL CNewGameDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CRect r;
    GetClientRect(&r);
    // Two columns: players and skills of Tosk on the left, duration and
    // Fenk's skill on the right (closer together on a narrow scroll).
    auto col = [&](int x) { return ColumnX(r.Width(), x); };
    struct Place {
        int id, x, y;
    };
    const Place places[] = {
        {IDC_NG_ONE_PLAYER, 72, 83},    {IDC_NG_TWO_PLAYERS, 72, 105},  {IDC_NG_SHORT, 262, 83},
        {IDC_NG_MEDIUM, 262, 105},      {IDC_NG_LONG, 262, 127},        {IDC_NG_TOSK_HARD, 72, 204},
        {IDC_NG_TOSK_MEDIUM, 72, 226},  {IDC_NG_TOSK_EASY, 72, 248},    {IDC_NG_FENK_HARD, 262, 204},
        {IDC_NG_FENK_MEDIUM, 262, 226}, {IDC_NG_FENK_EASY, 262, 248},
    };
    // Keeps the left column's buttons clear of the right column's. At width 460 it gives min(180,
    // 182) = 180; at width 320 it gives 170 - 28 - 8 = 134, so the left ones end at 154 and the
    // right ones start at 162.
    int radio_width = std::min(180, col(262) - col(72) - 8);
    for (const Place& p : places) {
        HWND item = ::GetDlgItem(m_hWnd, p.id);
        if (!item) continue;
        ::MoveWindow(item, col(p.x) - 8, p.y, radio_width, 20, FALSE);
        auto* b = new CRadioButton;
        b->SetControl(p.id, this);
        b->SetPalette(g_shell.pPalette);
        // The id serves as the index, so the eleven radio ids must be consecutive numbers with
        // IDC_NG_TOSK_HARD the lowest; another numbering would write outside the array.
        m_apRadios[p.id - IDC_NG_TOSK_HARD] = b;
    }
    // At 460 x 330 both buttons are 110 wide at y 280, below the last radio row, which ends at
    // 268. They stand 10 pixels to either side of the middle.
    int bw = std::min(110, (int)r.Width() / 2 - 20), by = r.Height() - 50;
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_NG_PLAY), r.Width() / 2 - bw - 10, by, bw, 28, FALSE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_NG_MAINMENU), r.Width() / 2 + 10, by, bw, 28, FALSE);
    m_pPlay = new CColorButton;
    m_pPlay->SetControl(IDC_NG_PLAY, this);
    m_pPlay->SetPalette(g_shell.pPalette);
    m_pMainMenu = new CColorButton;
    m_pMainMenu->SetControl(IDC_NG_MAINMENU, this);
    m_pMainMenu->SetPalette(g_shell.pPalette);
    // Needed here because the record may have set two players, which changes the labels beside
    // Fenk's skills.
    SetOpponentTexts();
    return TRUE;
}

// Fenk's three skills are named as opponents when the computer plays him and as plain levels when
// a second player does. Ids and texts both run from hard to easy, the reverse of the stored skill
// numbers 2, 1, 0.
void CNewGameDialog::SetOpponentTexts() {
    static const char* const kOpponent[3] = {"Tough Opponent", "Average Opponent", "Unskilled Opponent"};
    static const char* const kPlayer[3] = {"Hard", "Medium", "Easy"};
    const int ids[3] = {IDC_NG_FENK_HARD, IDC_NG_FENK_MEDIUM, IDC_NG_FENK_EASY};
    for (int i = 0; i < 3; ++i) ::SetDlgItemText(m_hWnd, ids[i], m_bOnePlayer ? kOpponent[i] : kPlayer[i]);
}

// Sets the radio buttons from the member values, which are what Play stores; the buttons' own
// state is never read back. A value outside its range, such as skill 3, leaves its whole group
// unchecked.
void CNewGameDialog::CheckValues() {
    auto check = [&](int id, bool on) {
        if (HWND item = ::GetDlgItem(m_hWnd, id)) ::SendMessage(item, BM_SETCHECK, on ? 1 : 0, 0);
    };
    check(IDC_NG_ONE_PLAYER, m_bOnePlayer == 1);
    check(IDC_NG_TWO_PLAYERS, m_bOnePlayer == 0);
    check(IDC_NG_SHORT, m_nGameLength == 0);
    check(IDC_NG_MEDIUM, m_nGameLength == 1);
    check(IDC_NG_LONG, m_nGameLength == 2);
    check(IDC_NG_TOSK_HARD, m_nToskSkill == 2);
    check(IDC_NG_TOSK_MEDIUM, m_nToskSkill == 1);
    check(IDC_NG_TOSK_EASY, m_nToskSkill == 0);
    check(IDC_NG_FENK_HARD, m_nFenkSkill == 2);
    check(IDC_NG_FENK_MEDIUM, m_nFenkSkill == 1);
    check(IDC_NG_FENK_EASY, m_nFenkSkill == 0);
}

void CNewGameDialog::OnPaint() {
    // The base class paints first, so that its picture cannot cover the headings.
    CArtDialog::OnPaint();
    CClientDC dc(this);
    CRect r;
    GetClientRect(&r);
    auto col = [&](int x) { return ColumnX(r.Width(), x); };
    CPalette* old = nullptr;
    if (g_shell.pPalette) {
        // The palette must be selected and realized before the text is drawn, because PALETTERGB
        // picks the nearest colour from the palette in the device context.
        old = dc.SelectPalette(g_shell.pPalette, FALSE);
        dc.RealizePalette();
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(PALETTERGB(51, 31, 19));
    // Each heading sits 20 above the first radio button of its group: 63 over 83, and 184 over
    // 204.
    dc.TextOut(col(72), 63, "Number of Players");
    dc.TextOut(col(262), 63, "Game Duration");
    dc.TextOut(col(72), 184, "Tosk's Skill Level");
    dc.TextOut(col(262), 184, "Fenk's Skill Level");
    // Takes the shell palette out of the device context again before dc is released at the end of
    // the method.
    if (old) dc.SelectPalette(old, FALSE);
    CheckValues();
}

BOOL CNewGameDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    if (HIWORD(lParam) != BN_CLICKED) return CArtDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_NG_PLAY:
        // The only place where the record is written, so leaving by Main Menu or Escape keeps the
        // old settings. Hero 0 is always a human player; the one-player flag is stored as hero 1's
        // computer flag.
        if (m_pRecord) {
            m_pRecord->heroes[0].nSkill = (int16_t)m_nToskSkill;
            m_pRecord->heroes[1].nSkill = (int16_t)m_nFenkSkill;
            m_pRecord->heroes[0].bComputer = 0;
            m_pRecord->heroes[1].bComputer = (int16_t)m_bOnePlayer;
            m_pRecord->nGameLength = (int16_t)m_nGameLength;
        }
        // Results: 1 means play with the stored choices, 0 means back without them.
        CloseDialog(1);
        return TRUE;
    case IDC_NG_MAINMENU: CloseDialog(0); return TRUE;
    case IDC_NG_ONE_PLAYER:
    case IDC_NG_TWO_PLAYERS:
        m_bOnePlayer = id == IDC_NG_ONE_PLAYER ? 1 : 0;
        // The member must be set first, as the labels are chosen from it.
        SetOpponentTexts();
        break;
    case IDC_NG_SHORT: m_nGameLength = 0; break;
    case IDC_NG_MEDIUM: m_nGameLength = 1; break;
    case IDC_NG_LONG: m_nGameLength = 2; break;
    case IDC_NG_TOSK_HARD: m_nToskSkill = 2; break;
    case IDC_NG_TOSK_MEDIUM: m_nToskSkill = 1; break;
    case IDC_NG_TOSK_EASY: m_nToskSkill = 0; break;
    case IDC_NG_FENK_HARD: m_nFenkSkill = 2; break;
    case IDC_NG_FENK_MEDIUM: m_nFenkSkill = 1; break;
    case IDC_NG_FENK_EASY: m_nFenkSkill = 0; break;
    default: return CArtDialog::OnCommand(wParam, lParam);
    }
    ::SendDlgItemMessage(m_hWnd, id, BM_SETCHECK, 1, 0);
    return TRUE;
}

// Enter acts as a click on the focused control: the message goes through OnCommand, so Play starts
// the game, while a radio button is only selected and the dialog stays open.
void CNewGameDialog::OnOK() {
    for (int id : kNewGameEnterOrder)
        if (has_focus(this, id)) {
            ::SendMessage(m_hWnd, WM_COMMAND, id, MAKELPARAM((WORD)tkf_handle_value(::GetDlgItem(m_hWnd, id)), BN_CLICKED));
            return;
        }
}

// Escape gives the same result as the Main Menu button.
void CNewGameDialog::OnCancel() { CloseDialog(0); }

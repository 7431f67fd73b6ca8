// The peg solitaire game's menu and options dialog.
#include "glmkdlg.h"

#include <new>

#include "gamelib/buttons.h"
#include "gamelib/gamewnd.h"
#include "gamelib/rules.h"
#include "gamelib/soundsettings.h"
#include "glmklayout.h"
#include "glmkres.h"
#include "pegs.h"
#include "records/gameinfo.h"

namespace {

// The menu's buttons, in the order they are made.
const UINT kMenuIds[6] = {IDC_MENU_RULES, IDC_MENU_NEWGAME, IDC_MENU_OPTIONS, IDC_MENU_AUDIO, IDC_MENU_CONTINUE,
                          IDC_MENU_QUIT};
// An entry is null while its button does not exist. The array outlives any one dialog, so the menu
// clears it both on opening and on closing.
CColorButton* pMenuButtons[6] = {};

// The options' buttons and the choice they work on (copied from the game
// when the dialog opens).
const char* const kBoardBitmaps[kBoardCount][2] = {
    {"CROUP", "CRODOWN"}, {"CROPUP", "CROPDOWN"}, {"TRIUP", "TRIDOWN"}, {"TRIPUP", "TRIPDOWN"}};
CBmpButton* pBoardButtons[kBoardCount] = {};
CColorButton* pOkButton = nullptr;
CColorButton* pCancelButton = nullptr;
CCheckButton* pRandomCheck = nullptr;
// These two are a working copy. The game sees them only when OnOK passes them on, so Cancel has
// nothing to undo.
int nChosenBoard = BOARD_CROSS;
bool bChosenRandom = false;

void DeleteMenuButtons() {
    // Runs several times for one menu, from EndMenu, OnDestroy and the destructor, and so depends
    // on DeleteAll leaving null entries behind.
    DeleteAll(pMenuButtons);
}

void DeleteOptionButtons() {
    DeleteAll(pBoardButtons);
    delete pOkButton;
    delete pCancelButton;
    delete pRandomCheck;
    // The pointers are cleared so that the next call, which is sure to come as the dialog closes,
    // deletes nothing twice.
    pOkButton = pCancelButton = nullptr;
    pRandomCheck = nullptr;
}

}  // namespace

// ---- the menu -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGlemmickMenu, CArtDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_MENU_RULES, OnRules)
ON_BN_CLICKED(IDC_MENU_NEWGAME, OnNewGame)
ON_BN_CLICKED(IDC_MENU_OPTIONS, OnOptions)
ON_BN_CLICKED(IDC_MENU_AUDIO, OnAudio)
ON_BN_CLICKED(IDC_MENU_CONTINUE, OnContinue)
ON_BN_CLICKED(IDC_MENU_QUIT, OnQuit)
END_MESSAGE_MAP()

CGlemmickMenu::CGlemmickMenu(CWnd* pParent, CPalette* pPalette, GameInfo* pInfo, CGlemmickGame* pGame,
                             LPCSTR pszRules, LPCSTR pszNarration)
    : CArtDialog(pParent, pPalette, IDD_GLEMMICKMENU, ModuleString(IDS_DIALOGART)),
      m_pInfo(pInfo),
      m_pGame(pGame),
      m_pszRules(pszRules),
      m_pszNarration(pszNarration) {}

CGlemmickMenu::~CGlemmickMenu() { DeleteMenuButtons(); }

BOOL CGlemmickMenu::OnInitDialog() {
    CArtDialog::OnInitDialog();
    DeleteMenuButtons();
    for (int i = 0; i < 6; ++i) pMenuButtons[i] = MakeDialogButton<CColorButton>(this, kMenuIds[i], m_pPalette);
    // In a series the board is not the player's to choose or restart. The window refuses a new
    // game in a series as well, so the two tests must stay in step.
    if (m_pInfo && m_pInfo->bInSeries) {
        for (UINT nID : {IDC_MENU_OPTIONS, IDC_MENU_NEWGAME})
            if (CWnd* p = GetDlgItem((int)nID)) p->EnableWindow(FALSE);
    }
    return TRUE;
}

void CGlemmickMenu::BackToContinue() {
    // Enter is set to mean Continue again, and the focus moves there too. WM_NEXTDLGCTL with TRUE
    // takes a window handle rather than a direction and keeps the default button's frame in step
    // with the focus.
    SendMessage(DM_SETDEFID, IDC_MENU_CONTINUE, 0);
    if (CWnd* p = GetDlgItem(IDC_MENU_CONTINUE)) SendMessage(WM_NEXTDLGCTL, (WPARAM)tkf_handle_value(p->m_hWnd), TRUE);
}

void CGlemmickMenu::OnRules() {
    {
        // The block destroys the scroll before BackToContinue moves the focus back into the menu.
        CRulesScroll rules(this, m_pszRules, m_pPalette, m_pszNarration);
        rules.DoModal();
    }
    BackToContinue();
}

void CGlemmickMenu::OnOptions() {
    int nResult;
    {
        CGlemmickOptions options(this, m_pPalette, m_pGame);
        nResult = options.DoModal();
    }
    // A changed choice closes the menu as well, with the answer that makes the window lay out a
    // new board. An unchanged one returns to the menu and the current game goes on.
    if (nResult == 1)
        EndMenu(1005);
    else
        BackToContinue();
}

void CGlemmickMenu::OnAudio() {
    { CSoundSettingsDialog settings(this, m_pPalette); }
    if (m_pInfo) {
        // The settings are read back from the INI file into the GameInfo the caller passed in. A
        // missing entry counts as on, because the default is 1. The music itself is started or
        // stopped only after the menu closes, by the window.
        m_pInfo->bMusicOn = (int16_t)GetPrivateProfileInt("Meta", "Music", 1, "TOSKFENK.INI");
        m_pInfo->bEffectsOn = (int16_t)GetPrivateProfileInt("Meta", "SoundEffects", 1, "TOSKFENK.INI");
    }
    BackToContinue();
}

void CGlemmickMenu::EndMenu(int nResult) {
    // The buttons go while the dialog's window still exists; the later calls from OnDestroy and
    // the destructor then find nothing to delete.
    DeleteMenuButtons();
    InvalidateRect(nullptr, FALSE);
    CloseDialog(nResult);
}

void CGlemmickMenu::OnDestroy() {
    CArtDialog::OnDestroy();
    // Covers a dialog that is destroyed without passing through EndMenu.
    DeleteMenuButtons();
}

// ---- the options ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGlemmickOptions, CArtDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGlemmickOptions::CGlemmickOptions(CWnd* pParent, CPalette* pPalette, CGlemmickGame* pGame)
    : CArtDialog(pParent, pPalette, IDD_GLEMMICKOPTIONS, ModuleString(IDS_DIALOGART)), m_pGame(pGame) {}

CGlemmickOptions::~CGlemmickOptions() { DeleteOptionButtons(); }

BOOL CGlemmickOptions::OnInitDialog() {
    CArtDialog::OnInitDialog();
    DeleteOptionButtons();
    // Without a game the dialog falls back to the cross board and no random choice; OnOK then has
    // nothing to change and answers 0.
    nChosenBoard = m_pGame ? m_pGame->Board() : BOARD_CROSS;
    bChosenRandom = m_pGame && m_pGame->RandomBoard();
    for (int k = 0; k < kBoardCount; ++k) {
        pBoardButtons[k] = new (std::nothrow) CBmpButton;
        // A button that cannot be made is left null and the others are still tried. ShowBoards
        // skips the gaps.
        if (!pBoardButtons[k]) continue;
        if (!pBoardButtons[k]->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MakeRect(glmk::kBoardButton[k]), this,
                                      IDC_OPT_BOARD + k) ||
            !pBoardButtons[k]->LoadBitmaps(kBoardBitmaps[k][0], kBoardBitmaps[k][1])) {
            delete pBoardButtons[k];
            pBoardButtons[k] = nullptr;
        }
    }
    pOkButton = MakeDialogButton<CColorButton>(this, IDC_OPT_OK, m_pPalette);
    pCancelButton = MakeDialogButton<CColorButton>(this, IDC_OPT_CANCEL, m_pPalette);
    pRandomCheck = new (std::nothrow) CCheckButton;
    if (pRandomCheck) {
        pRandomCheck->SetPalette(m_pPalette);
        pRandomCheck->SetControl(IDC_OPT_RANDOM, this);
        // The check box exists only after SetControl has tied it to its control, so the mark is
        // set after that.
        pRandomCheck->SendMessage(BM_SETCHECK, bChosenRandom ? 1 : 0, 0);
    }
    ShowBoards();
    return TRUE;
}

// The chosen board's button is shown pressed, the others released; with
// the random choice all four are released.
void CGlemmickOptions::ShowBoards() {
    for (int k = 0; k < kBoardCount; ++k)
        if (pBoardButtons[k] && pBoardButtons[k]->GetSafeHwnd())
            pBoardButtons[k]->SendMessage(BM_SETSTATE, !bChosenRandom && nChosenBoard == kFirstBoard + k ? 1 : 0);
}

BOOL CGlemmickOptions::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    if (HIWORD(lParam) == BN_CLICKED) {
        if (nID >= IDC_OPT_BOARD && nID < IDC_OPT_BOARD + kBoardCount) {
            // The ids run in board order, so the button IDC_OPT_BOARD + 2 chooses kFirstBoard + 2,
            // the same k that picked its bitmaps and its place.
            nChosenBoard = kFirstBoard + int(nID - IDC_OPT_BOARD);
            if (bChosenRandom && pRandomCheck) pRandomCheck->SendMessage(BM_SETCHECK, 0, 0);
            // Choosing a board ends the random choice. The flag must be off before ShowBoards,
            // which otherwise would show every button released.
            bChosenRandom = false;
            ShowBoards();
            return TRUE;
        }
        if (nID == IDC_OPT_RANDOM) {
            // The flag is the true state and the check mark is set from it. nChosenBoard is kept
            // meanwhile, so switching random off again presses the former board's button.
            bChosenRandom = !bChosenRandom;
            if (pRandomCheck) pRandomCheck->SendMessage(BM_SETCHECK, bChosenRandom ? 1 : 0, 0);
            ShowBoards();
            return TRUE;
        }
        if (nID == IDC_OPT_OK) {
            OnOK();
            return TRUE;
        }
        if (nID == IDC_OPT_CANCEL) {
            End(0);
            return TRUE;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CGlemmickOptions::OnOK() {
    // Both values are compared. Turning random on for the same board is a change; so is clicking
    // another board and then random again, because the stored board number differs even though
    // random was on before.
    if (!m_pGame || (nChosenBoard == m_pGame->Board() && bChosenRandom == m_pGame->RandomBoard())) {
        End(0);
        return;
    }
    // The game takes the choice before the dialog closes, so it is in place when the menu sees the
    // answer 1 and the window starts a new board.
    m_pGame->ChooseBoard(nChosenBoard, bChosenRandom);
    End(1);
}

void CGlemmickOptions::End(int nResult) {
    DeleteOptionButtons();
    InvalidateRect(nullptr, FALSE);
    CloseDialog(nResult);
}

void CGlemmickOptions::OnDestroy() {
    CArtDialog::OnDestroy();
    // Does the same as End for a dialog destroyed in some other way; after End the pointers are
    // already null.
    DeleteOptionButtons();
}

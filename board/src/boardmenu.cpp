// The board's options menu.
#include "board/boardmenu.h"

#include "boardres.h"
#include "board/noticedlg.h"
#include "board/savegame.h"
#include "gamelib/gameutil.h"
#include "gamelib/buttons.h"
#include "gamelib/rules.h"
#include "gamelib/soundsettings.h"
#include "records/gamerecord.h"

namespace {
// In the order of the buttons on the scroll.
constexpr UINT kButtons[5] = {IDC_MENU_RULES, IDC_MENU_AUDIO, IDC_MENU_SAVE, IDC_MENU_MAINMENU, IDC_MENU_RETURN};
// The order Enter asks the buttons whether they have the focus.
constexpr UINT kEnterOrder[5] = {IDC_MENU_SAVE, IDC_MENU_MAINMENU, IDC_MENU_RETURN, IDC_MENU_AUDIO, IDC_MENU_RULES};
}  // namespace

BEGIN_MESSAGE_MAP(CBoardMenu, CArtDialog)
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CBoardMenu::CBoardMenu(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_BOARDMENU, ".\\ART\\MLSCROLL.BMP") {}

CBoardMenu::~CBoardMenu() {
    DeleteAll(m_pButtons);
}

void CBoardMenu::SetGameRecord(CGameRecord* pRecord) {
    m_pRecord = pRecord;
    if (!pRecord) return;
    m_bMusicOn = pRecord->gameInfo.bMusicOn;
    m_bEffectsOn = pRecord->gameInfo.bEffectsOn;
    m_nMapScrolling = pRecord->nMapScrolling;
}

BOOL CBoardMenu::OnInitDialog() {
    CArtDialog::OnInitDialog();
    for (int i = 0; i < 5; ++i) m_pButtons[i] = MakeDialogButton<CColorButton>(this, kButtons[i], m_pPalette);
    // The way back to the game is where the player starts.
    if (CWnd* p = GetDlgItem(IDC_MENU_RETURN)) GotoDlgCtrl(p);
    return FALSE;
}

BOOL CBoardMenu::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CBoardMenu::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDC_MENU_RULES: OnRules(); return TRUE;
        case IDC_MENU_AUDIO: OnAudio(); return TRUE;
        case IDC_MENU_SAVE: OnSave(); return TRUE;
        case IDC_MENU_MAINMENU: OnMainMenu(); return TRUE;
        case IDC_MENU_RETURN: OnReturn(); return TRUE;
        default: return CArtDialog::OnCommand(wParam, lParam);
    }
}

void CBoardMenu::OnRules() {
    CRulesScroll rules(this, "metarule.txt", m_pPalette, nullptr);
    rules.DoModal();
}

void CBoardMenu::OnAudio() {
    { CSoundSettingsDialog dlg(this, m_pPalette); }
    m_bMusicOn = (int16_t)GetPrivateProfileInt("Meta", "Music", 1, "TOSKFENK.INI");
    m_bEffectsOn = (int16_t)GetPrivateProfileInt("Meta", "SoundEffects", 1, "TOSKFENK.INI");
}

void CBoardMenu::OnSave() {
    SaveGame("TOSKFENK.SAV", m_pRecord, m_pPalette, this);
    Close(RETURN_TO_GAME);
}

void CBoardMenu::OnMainMenu() {
    if (m_pRecord && m_pRecord->bChanged) {
        CYesNoDialog ask(this, m_pPalette, "&Yes", "&No", "Would you like to", "save this game", "before leaving?");
        // Esc takes the question back: the player stays in the menu.
        ask.m_nEscResult = 0;
        const int answer = (int)ask.DoModal();
        if (answer != 1 && answer != 2) return;
        // A save that was cancelled or failed keeps the game going.
        if (answer == 1 && !SaveGame("TOSKFENK.SAV", m_pRecord, m_pPalette, this)) return;
    }
    Close(MAIN_MENU);
}

void CBoardMenu::OnReturn() { Close(RETURN_TO_GAME); }

void CBoardMenu::OnOK() {
    HWND focus = ::GetFocus();
    for (UINT id : kEnterOrder) {
        CWnd* p = GetDlgItem((int)id);
        if (p && p->m_hWnd == focus) {
            OnCommand(id, 0);
            return;
        }
    }
}

void CBoardMenu::OnCancel() { Close(RETURN_TO_GAME); }

// Every way out takes the audio settings chosen here into the record, so
// the board and the front end hear what the player chose.
void CBoardMenu::Close(int nResult) {
    if (m_pRecord) {
        m_pRecord->gameInfo.bMusicOn = m_bMusicOn;
        m_pRecord->gameInfo.bEffectsOn = m_bEffectsOn;
        m_pRecord->nMapScrolling = m_nMapScrolling;
    }
    DeleteAll(m_pButtons);
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

void CBoardMenu::OnDestroy() {
    DeleteAll(m_pButtons);
    CArtDialog::OnDestroy();
}

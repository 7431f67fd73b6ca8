// The options menu.
#include "gamelib/gamemenu.h"

#include "records/gameinfo.h"
#include "gamelib/rules.h"
#include "gamelib/soundsettings.h"
#include "gamelib/gameutil.h"

namespace {
// The two arrays are read in step: index i names a button in the first and the flag that disables
// it in the second. For instance NOQUIT at 5 greys out IDC_QUIT at 5, so an entry moved in one
// must move in the other.
const UINT kButtonIds[6] = {IDC_RULES, IDC_NEWGAME, IDC_OPTIONS, IDC_AUDIOSETTINGS, IDC_CONTINUE, IDC_QUIT};
const UINT kButtonFlags[6] = {NORULES, NONEWGAME, NOOPTIONS, NOAUDIO, NORETURN, NOQUIT};
}  // namespace

CColorButton* CGameMenu::m_pButtons[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

BEGIN_MESSAGE_MAP(CGameMenu, CArtDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_RULES, OnRules)
ON_BN_CLICKED(IDC_NEWGAME, OnNewGame)
ON_BN_CLICKED(IDC_OPTIONS, OnOptions)
ON_BN_CLICKED(IDC_AUDIOSETTINGS, OnAudioSettings)
ON_BN_CLICKED(IDC_CONTINUE, OnContinue)
ON_BN_CLICKED(IDC_QUIT, OnQuit)
END_MESSAGE_MAP()

CGameMenu::CGameMenu(CWnd* pParent, CPalette* pPalette, UINT nFlags, GAMEMENU_OPTIONS pOptions,
                     LPCSTR lpszRulesFile, LPCSTR lpszNarration, GameInfo* pGameInfo)
    : CArtDialog(pParent, pPalette, IDD_GAMEMENU, ".\\ART\\OSCROLL.BMP", -1, -1, TRUE),
      m_pOptions(pOptions),
      m_pszRulesFile(lpszRulesFile),
      m_pszNarration(lpszNarration),
      m_nFlags(nFlags),
      m_pGameInfo(pGameInfo) {}

CGameMenu::~CGameMenu() { DeleteButtons(); }

void CGameMenu::DeleteButtons() {
    DeleteAll(m_pButtons);
}

BOOL CGameMenu::OnInitDialog() {
    CArtDialog::OnInitDialog();
    // The array is static and so shared between menu objects; wrappers left from an earlier menu
    // are freed before their slots are overwritten.
    DeleteButtons();
    for (int i = 0; i < 6; ++i) {
        m_pButtons[i] = new CColorButton;
        m_pButtons[i]->SetPalette(m_pPalette);
        m_pButtons[i]->SetControl(kButtonIds[i], this);
    }
    for (int i = 0; i < 6; ++i)
        if ((m_nFlags & kButtonFlags[i]) && m_pButtons[i]->GetSafeHwnd()) m_pButtons[i]->EnableWindow(FALSE);
    return TRUE;
}

BOOL CGameMenu::OnEraseBkgnd(CDC*) { return TRUE; }

void CGameMenu::OnPaint() { CArtDialog::OnPaint(); }

// Continue is disabled under NORETURN, so New Game takes over as the default there. The second
// message also moves the focus, which DM_SETDEFID alone does not do.
void CGameMenu::RestoreDefaultButton() {
    UINT id = (m_nFlags & NORETURN) ? IDC_NEWGAME : IDC_CONTINUE;
    SendMessage(DM_SETDEFID, id, 0);
    if (CWnd* p = GetDlgItem((int)id)) SendMessage(WM_NEXTDLGCTL, (WPARAM)tkf_handle_value(p->m_hWnd), TRUE);
}

void CGameMenu::OnRules() {
    CRulesScroll rules(this, m_pszRulesFile, m_pPalette, m_pszNarration);
    rules.DoModal();
    RestoreDefaultButton();
}

void CGameMenu::OnOptions() {
    RestoreDefaultButton();
    if (m_pOptions) m_pOptions(this);
}

void CGameMenu::OnAudioSettings() {
    RestoreDefaultButton();
    CSoundSettingsDialog dlg(this, m_pPalette);
    if (m_pGameInfo) {
        // A missing entry reads as 1, so music and effects count as on until the file says
        // otherwise.
        m_pGameInfo->bMusicOn = (int16_t)GetPrivateProfileInt("Meta", "Music", 1, "TOSKFENK.INI");
        m_pGameInfo->bEffectsOn = (int16_t)GetPrivateProfileInt("Meta", "SoundEffects", 1, "TOSKFENK.INI");
    }
}

// The result is the id of the chosen button, which comes back from DoModal to the window that ran
// the menu.
void CGameMenu::EndMenu(int nResult) {
    DeleteButtons();
    if (m_pSavedBackground) InvalidateRect(nullptr, FALSE);
    CloseDialog(nResult);
}

void CGameMenu::OnNewGame() { EndMenu(IDC_NEWGAME); }

void CGameMenu::OnContinue() { EndMenu(IDC_CONTINUE); }

void CGameMenu::OnQuit() { EndMenu(IDC_QUIT); }

// Left empty so that Enter cannot end the dialog with IDOK, a result no button here stands for.
void CGameMenu::OnOK() {}

// Escape counts as Continue, and does nothing when continuing is not allowed.
void CGameMenu::OnCancel() {
    if (!(m_nFlags & NORETURN)) EndMenu(IDC_CONTINUE);
}

void CGameMenu::OnDestroy() {
    CArtDialog::OnDestroy();
    DeleteButtons();
}

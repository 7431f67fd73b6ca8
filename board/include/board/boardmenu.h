// The board's options menu: the rules, the audio settings, saving the game
// and the way back to the main menu.
#pragma once

#include <cstdint>

#include "gamelib/artdialog.h"

struct CGameRecord;
class CColorButton;

class CBoardMenu : public CArtDialog {
public:
    CBoardMenu(CWnd* pParent, CPalette* pPalette);
    ~CBoardMenu() override;
    // Binds the record and copies its sound and scrolling words.
    void SetGameRecord(CGameRecord* pRecord);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The result of the modal run.
    enum { RETURN_TO_GAME = 0, MAIN_MENU = 1 };

    CGameRecord* m_pRecord = nullptr;
    int16_t m_bMusicOn = 1, m_bEffectsOn = 1, m_nMapScrolling = 0;
    CColorButton* m_pButtons[5] = {};

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    void OnRules();
    void OnAudio();
    void OnSave();
    void OnMainMenu();
    void OnReturn();
    void Close(int nResult);
    DECLARE_MESSAGE_MAP()
};

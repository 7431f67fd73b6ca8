// The audio settings dialog: music and sound effects on or off and one
// volume level (1..10) for wave and MIDI output, kept in the shared [Meta]
// settings of "TOSKFENK.INI". Constructing it runs it; the caller reads the
// settings file afterwards to learn the new switches.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"

class CSoundSettingsDialog : public CArtDialog {
public:
    CSoundSettingsDialog(CWnd* pParent, CPalette* pPalette);
    ~CSoundSettingsDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadIniSettings();
    void SaveIniSettings();
    void UpdateControls();
    void UpdateVolumeText();

    CScrollBar* m_pScrollBar = nullptr;
    CCheckButton* m_pMusicButton = nullptr;
    CCheckButton* m_pEffectsButton = nullptr;
    CText* m_pVolumeText = nullptr;
    int m_nVolume = 7;
    int m_bMusicOn = 1;
    int m_bEffectsOn = 1;
    static CColorButton* m_pOKButton;
    static CColorButton* m_pCancelButton;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    void FreeControls();
    DECLARE_MESSAGE_MAP()
};

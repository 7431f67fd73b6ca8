// The riddles game's options dialog, opened from the menu in stand-alone
// play: the time limit and the difficulty, kept in [Riddles] of
// "TOSKFENK.INI" and read by the game at each new riddle. Constructing the
// dialog runs it.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "riddle.h"

class CRiddlesOptionsDialog : public CArtDialog {
public:
    CRiddlesOptionsDialog(CWnd* pParent, CPalette* pPalette);
    ~CRiddlesOptionsDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ShowTexts();
    void UpdateBars();
    void FreeControls();

    CRiddleOptions m_options;
    BOOL m_bSave = FALSE;
    CScrollBar* m_pTimeBar = nullptr;
    CScrollBar* m_pDifficultyBar = nullptr;
    CText* m_pTimeLabel = nullptr;
    CText* m_pTimeName = nullptr;
    CText* m_pDifficultyText = nullptr;
    CColorButton* m_pButton[3] = {};  // OK, Cancel, Defaults
};

// The options callback of the menu (given the menu window), and the game
// palette it paints in (set by the game window while it lives).
void RiddlesOptions(CWnd* pMenu);
void SetRiddlesOptionsPalette(CPalette* pPalette);

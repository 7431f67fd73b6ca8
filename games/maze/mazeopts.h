// The maze game's options dialog, opened from the menu in stand-alone play:
// the clock, the level by name and the time limit of the next game.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"

class CMazeOptionsDialog : public CArtDialog {
public:
    // The level (1..10), the limit in seconds (0: none) and the clock.
    CMazeOptionsDialog(CWnd* pParent, CPalette* pPalette, int nLevel, int nLimit, int nSeconds, int nMinutes);
    ~CMazeOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The choice after IDOK (the limit 0 for none).
    int Level() const { return m_nLevel; }
    int Limit() const { return m_nLimit; }

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void ShowLevel(CDC* pDC);
    void ShowLimit(CDC* pDC);
    void FreeButtons();
    void FreeTexts();

    int m_nLevel, m_nLimit, m_nSeconds, m_nMinutes;
    CScrollBar* m_pLevelBar = nullptr;
    CScrollBar* m_pTimeBar = nullptr;
    CText* m_pText[4] = {};  // the clock, "Level:", the level's name, the time limit
    CColorButton* m_pOK = nullptr;
    CColorButton* m_pCancel = nullptr;
};

// The options callback of the menu (given the menu window).
void MazeOptions(CWnd* pMenu);

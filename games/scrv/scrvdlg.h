// The maze chase game's two dialogs on the small scroll: the options (the
// level and the lives of the next game) and the message box of a cleared
// level, a death, the end of a game or of all levels.
#pragma once

#include <cstdint>

#include "gamelib/artdialog.h"

class CColorButton;
class CScrollBar;
class CText;

// The message box's kinds.
enum {
    kMessageCleared = 1,          // the level's number and the score
    kMessageAllCleared = 2,       // the final score
    kMessageDied = 3,             // the lives left and the score
    kMessageGameOver = 4,         // the final score
    kMessageClearedInSeries = 5,  // the final score
};

class CMazeChaseOptionsDialog : public CArtDialog {
public:
    // The level (1..36) and the lives (1..5) shown at first.
    CMazeChaseOptionsDialog(CWnd* pParent, CPalette* pPalette, int nLevel, int nLives);
    ~CMazeChaseOptionsDialog() override;

    BOOL OnInitDialog() override;
    // Enter: OK when the OK button has the focus, else Cancel.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int Level() const { return m_nLevel; }
    int Lives() const { return m_nLives; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues(CDC* pDC);
    void End(int nResult);
    void DeleteButtons();
    void DeleteControls();

    int m_nLevel, m_nLives;
    CScrollBar* m_pLevelBar = nullptr;
    CScrollBar* m_pLivesBar = nullptr;
    CText* m_pLevelText = nullptr;
    CText* m_pLivesText = nullptr;
    CColorButton* m_pOK = nullptr;
    CColorButton* m_pCancel = nullptr;
};

class CMazeChaseMessageDialog : public CArtDialog {
public:
    // nNumber: the cleared level (kind 1) or the lives left (kind 3). Ends
    // with 0.
    CMazeChaseMessageDialog(CWnd* pParent, CPalette* pPalette, int nKind, int32_t lScore, int nNumber);
    ~CMazeChaseMessageDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void End();
    void DeleteControls();

    int m_nKind;
    int32_t m_lScore;
    int m_nNumber;
    CText* m_pLine[3] = {};
    CColorButton* m_pOK = nullptr;
};

// The picture-parts puzzle's options dialog, opened from the menu's Options
// when the game stands alone: the columns, the rows and the time limit of
// the next game on three bars, and whether its puzzle is framed.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "parts.h"

class CPartsOptionsDialog : public CArtDialog {
public:
    // Opens on the game in play's settings; DoModal answers IDOK when the
    // player kept the choice, which Result() then holds.
    CPartsOptionsDialog(CWnd* pParent, CPalette* pPalette, const frgm::PartsSettings& current);
    ~CPartsOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    frgm::PartsSettings Result() const { return m_options.Result(); }

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    enum Line { LINE_PARTS, LINE_COLUMNS, LINE_ROWS, LINE_TIME, kLines };
    void ShowLine(CDC* pDC, Line line);
    void FreeButtons();

    frgm::CPartsOptions m_options;
    CScrollBar* m_pBar[3] = {};  // columns, rows, time limit
    CText* m_pLine[kLines] = {};
    CColorButton* m_pOK = nullptr;
    CColorButton* m_pCancel = nullptr;
    CCheckButton* m_pFramed = nullptr;
};

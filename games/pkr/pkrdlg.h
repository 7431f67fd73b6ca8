// The video poker game's boxes: the hand result, the options, the starting
// amount and the payoff sets (also shown, display only, on a right click).
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/gameutil.h"
#include "gamelib/text.h"
#include "poker.h"

// The kind of hand just drawn, on the small scroll; ends with 1.
class CHandResultDialog : public CArtDialog {
public:
    CHandResultDialog(CWnd* pParent, CPalette* pPalette, int nKind);
    ~CHandResultDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DeleteControls();
    int m_nKind;
    CColorButton* m_pOk = nullptr;
    CText* m_pLine[2] = {};
};

// Set Amount, Set Payoffs or Cancel; the first two are disabled while locked.
// Ends with 311, 314 or 0.
class CPokerOptionsDialog : public CArtDialog {
public:
    CPokerOptionsDialog(CWnd* pParent, CPalette* pPalette, BOOL bLocked);
    ~CPokerOptionsDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void DeleteControls();
    BOOL m_bLocked;
    CColorButton* m_pButton[3] = {};
};

// The starting amount on a bar of ten steps, 10 .. 10000; ends with the
// amount (Set) or 0.
class CSetAmountDialog : public CArtDialog {
public:
    CSetAmountDialog(CWnd* pParent, CPalette* pPalette, int32_t lCurrent);
    ~CSetAmountDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int32_t Amount() const { return m_nAmount; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnBarScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintAmount(CDC* pDC);
    void DeleteControls();
    int32_t m_nAmount = 1000;
    int32_t m_lCurrent;
    CColorButton* m_pButton[2] = {};
    CText* m_pAmount = nullptr;
    CText* m_pCurrent = nullptr;
    CText* m_pLine[2] = {};
};

// The five payoff sets with the shown set's multipliers; ends with the set
// chosen (Set Payoffs) or 0. Display only: the sets are disabled and OK
// alone closes it.
class CPayoffDialog : public CArtDialog {
public:
    CPayoffDialog(CWnd* pParent, CPalette* pPalette, int nSet, BOOL bDisplayOnly);
    ~CPayoffDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int ShownSet() const { return m_nSet; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PaintNumbers(CDC* pDC);
    void DeleteControls();
    int m_nSet;
    BOOL m_bDisplayOnly;
    CColorButton* m_pButton[3] = {};
    CRadioButton* m_pRadio[5] = {};
    CText* m_pNumber[10] = {};
    CText* m_pName[10] = {};
    CText* m_pHeading = nullptr;
};

// The word search game's three dialogs on the scroll art, in the game's
// palette: the options (the menu's Options in stand-alone play), the result
// box at the end of a grid, and the word list of the right button.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "wordgrid.h"

// The time limit and the forward-only switch; OK ends with the settings
// encoded (EncodeOptions), Cancel, Enter and Esc with -1. The word-list
// flag passes through unchanged.
class CWordSearchOptionsDialog : public CArtDialog {
public:
    CWordSearchOptionsDialog(CWnd* pParent, CPalette* pPalette, const ws::Settings& settings);
    ~CWordSearchOptionsDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void ShowLabel();
    void End(int nResult);
    void FreeControls();

    int m_nStep;
    ws::Settings m_settings;
    CText* m_pLabel = nullptr;
    CColorButton* m_pOk = nullptr;
    CColorButton* m_pCancel = nullptr;
    CCheckButton* m_pForward = nullptr;
};

// A box on scroll art with one button, 1: OK, Enter and Esc end it with
// its result. The texts are the derived box's.
class CWordSearchBox : public CArtDialog {
public:
    CWordSearchBox(CWnd* pParent, CPalette* pPalette, UINT nTemplate, LPCSTR pszArt, int x, int y, int nResult);
    ~CWordSearchBox() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override { End(); }
    void OnCancel() override { End(); }

protected:
    virtual void FreeTexts() {}
    void End();

    CColorButton* m_pOk = nullptr;

private:
    int m_nResult;
};

// "Congratulations!" or the words left of a timed-out grid; ends with 0.
class CWordSearchResultDialog : public CWordSearchBox {
public:
    CWordSearchResultDialog(CWnd* pParent, CPalette* pPalette, int nKind, int32_t lWordsLeft);
    ~CWordSearchResultDialog() override { FreeTexts(); }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    void FreeTexts() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nKind;
    int32_t m_lWordsLeft;
    CText* m_pLine[3] = {};
};

// The category's words in display order: red while hidden, black once
// found; ends with 1.
class CWordListDialog : public CWordSearchBox {
public:
    CWordListDialog(CWnd* pParent, CPalette* pPalette, const ws::CWordGrid& grid);
    ~CWordListDialog() override { FreeTexts(); }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    void FreeTexts() override;
    DECLARE_MESSAGE_MAP()

private:
    const ws::CWordGrid& m_grid;
    CText* m_pRow[ws::kWordsPerGrid] = {};
};

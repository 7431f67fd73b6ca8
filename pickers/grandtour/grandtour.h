// The grand tour window: a panel on the large scroll where the players pick
// each hero's skill (or leave him out) and the order of the games, start the
// next game, save or restore a tour and open the top-ten list; once every
// playing hero has played all eighteen games, the final screen with the
// top-ten table and the name entry instead. The library is unloaded between
// games; the tour lives in the GrandTourRecord that the program keeps.
#pragma once

#include <cstdint>

#include "gamelib/artdialog.h"
#include "gamelib/gamewnd.h"
#include "tour.h"
#include "tourlayout.h"

class CColorButton;
class CRadioButton;
class CText;

class CGrandTourWindow : public CGameWindow {
public:
    CGrandTourWindow(HWND hParent, GrandTourRecord* pRecord);
    ~CGrandTourWindow() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CColorButton* MakeButton(const grandtour::Control& control);
    void CreatePanel();
    void CheckRadios();
    void EnableRadios(BOOL bEnable);
    void Check(int nId, bool bOn);
    void RepaintTextAreas();
    void PaintPanel(CDC* pDC);
    void PaintFinal(CDC* pDC);
    void PaintTurn(CDC* pDC, bool bTosk);
    void Command(int nId);

    // The final screen and its name entry.
    void BuildFinalScreen();
    void StartNameText();
    void ShowName();
    void EndEntryState();
    void ResetScores();

    GrandTourRecord* m_pRecord;
    CBitmap* m_pScroll = nullptr;
    // The buttons' face: their 20-pixel height leaves room for 13 pixels.
    CFont* m_pButtonFont = nullptr;
    CColorButton* m_apButtons[7] = {};
    CRadioButton* m_apRadios[11] = {};
    bool m_bFinal = false;
    grandtour::TopTenTable m_topTen = {};
    grandtour::NameEntry m_entry;
    CText* m_pNameText = nullptr;
};

// The top-ten list in a dialog on the large scroll, read from the settings
// when it opens.
class CTopTenDialog : public CArtDialog {
public:
    CTopTenDialog(CWnd* pParent, CPalette* pPalette);
    ~CTopTenDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    grandtour::TopTenTable m_rows = {};
    CColorButton* m_pOK = nullptr;
};

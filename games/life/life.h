// The life library "tkflife.dll": its entry RUNLIFE, the application object,
// the game window and the options dialog. The rules themselves live in
// colony.h; this window paints them, runs their clock and feeds them input.
#pragma once

#include "colony.h"
#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/gamewnd.h"

class CSound;
class CSprite;
class CText;

class CLifeWindow : public CGameWindow {
public:
    CLifeWindow(HWND hParent, GameInfo* pInfo);
    ~CLifeWindow() override;

    const life::CColony& Colony() const { return m_colony; }
    // New settings from the options dialog, in force at once.
    void ApplyOptions(const life::LifeSettings& settings, bool bVillagesOrYearsChanged);

    void PaintBoard(CDC* pDC);
    void ShowStatus(CDC* pDC);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT nIDEvent);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;
    void OnMenuChoice(int nResult) override;

    DECLARE_MESSAGE_MAP()

private:
    void LoadPictures(CDC* pDC);
    void CreateStatus(CDC* pDC);
    void NewGame();
    void Evolve();
    void OpenOptionsMenu();
    void UpdateMusic();
    void StartMusic();
    void PauseEvolution();
    void ResumeEvolution();
    void StartTimer();
    void StopTimer();
    void Click(CPoint point);
    void Quit();
    void EndGame(life::TickResult result);
    void AddVillageSprite(CDC* pDC, int r, int c);
    void RemoveVillageSprite(CDC* pDC, int r, int c);
    void ShowMonth(CDC* pDC);
    void HideMonth(CDC* pDC);
    CRect ScrollButtonRect() const;

    life::CColony m_colony;
    CSound* m_pMusic = nullptr;
    CColorButton* m_pEvolveButton = nullptr;
    CSprite* m_pScrollButton = nullptr;
    CSprite* m_pCalendar = nullptr;
    CSprite* m_pColonyPicture[5] = {};
    CSprite* m_pMonth[12] = {};
    BOOL m_bMonthShown[12] = {};
    CText* m_pText[7] = {};
    BOOL m_bGameStarted = FALSE;
    BOOL m_bTimer = FALSE;
};

// The options: villages, speed and years on three bars, and whether a game
// starts with ten villages placed.
class CLifeOptionsDialog : public CArtDialog {
public:
    CLifeOptionsDialog(CWnd* pParent, CPalette* pPalette, CLifeWindow* pGame);
    ~CLifeOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawLine(CDC* pDC, int nLine);
    void FreeControls();
    void Close(int nResult);

    CLifeWindow* m_pGame;
    int m_nSpeed = 1;
    int m_nVillages = 7;
    int m_nYears = 10;
    BOOL m_bPrePlace = FALSE;
    CText* m_pLine[3] = {};
    // The three bars, bound to the template's controls so that their
    // messages name them as scroll bars.
    CScrollBar* m_pBar[3] = {};
    CCheckButton* m_pCheck = nullptr;
    CColorButton* m_pOK = nullptr;
    CColorButton* m_pCancel = nullptr;
};

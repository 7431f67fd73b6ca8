// The phrase guessing library "tkfwxq.dll": its entry RUNWXQ, the reveal
// timer's procedure GAMETIMERHOOK, the application object, the game window
// and its two dialogs. The rules themselves live in phrases.h; this window
// paints them, plays their sounds and feeds them input.
#pragma once

#include <vector>

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/gamewnd.h"
#include "gamelib/text.h"
#include "phrases.h"
#include "wxqlayout.h"

class CSound;
class CSprite;

// The guess box: a strip just above the row with one edit field that turns
// what is typed into capitals. Made once, shown for every guess; the caller
// sets m_strGuess before and reads it after (Esc leaves it as it was).
class CGuessDialog : public CArtDialog {
public:
    CGuessDialog(CWnd* pParent, CPalette* pPalette);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    CString m_strGuess;

protected:
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceCaret();
};

// The options dialog of stand-alone play: the four [Wexomble] keys.
// Constructing it runs it.
class CPhraseOptionsDialog : public CArtDialog {
public:
    CPhraseOptionsDialog(CWnd* pParent, CPalette* pPalette);
    ~CPhraseOptionsDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateControls();
    void ShowTexts();
    void FreeControls();
    void Close(int nResult);

    CColorButton* m_pButtons[3] = {};  // OK, Cancel, Defaults
    CCheckButton* m_pFixedOrder = nullptr;
    CCheckButton* m_pShowCategory = nullptr;
    CScrollBar* m_pLettersBar = nullptr;
    CScrollBar* m_pSpeedBar = nullptr;
    CText* m_pTexts[4] = {};  // "Revealed:", its number, "Speed:", its name
    int m_nTextSize = 14;
    RoundSettings m_settings;
};

class CPhraseGuessWindow : public CGameWindow {
public:
    CPhraseGuessWindow(HWND hParent, GameInfo* pInfo);
    ~CPhraseGuessWindow() override;

    // The reveal timer's tick (GAMETIMERHOOK calls it).
    void OnRevealTick();

    const CPhraseGame& Game() const { return m_game; }

protected:
    void PaintWindow(CDC* pDC) override { Repaint(pDC); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    void Repaint(CDC* pDC);
    void OpenMenu();
    void OpenRules();
    void UpdateMusic();
    void PlayGag(CDC* pDC, const wxq::Gag& gag, UINT nStrip, UINT nSound);

    // Rounds.
    void StartRound();
    ERROR_CODE SetUpRound(CDC* pDC);
    RoundSettings CurrentSettings() const;
    ERROR_CODE LoadPhraseFile();
    void ShowCategory(CDC* pDC, int nCategory);
    void HideCategory(CDC* pDC);
    void LinkShownTiles();
    void DrawRow(CDC* pDC);
    void StopRound();
    void ReleaseTiles(CDC* pDC);
    void RoundLost();
    void OnGuessKey(UINT nChar);
    void RoundOver();
    void UpdateScore();

    CPhraseGame m_game;
    std::vector<uint8_t> m_phraseFile;
    CSprite* m_apCategorySprites[4] = {};
    CSprite* m_pMenuSprite = nullptr;
    CSprite* m_apTiles[kMaxPhraseLetters] = {};
    CGuessDialog* m_pGuessDialog = nullptr;
    CSound* m_pMusic = nullptr;
    CText* m_pHeading = nullptr;
    CText* m_pRoundScore = nullptr;
    CText* m_pTotalScore = nullptr;
    int m_nHeadingSize = 21;
    int m_nScoreSize = 21;
    int m_nCategory = -1;
    BOOL m_bMenuUp = FALSE;
    BOOL m_bGuessing = FALSE;
    BOOL m_bPaused = FALSE;
    BOOL m_bTimer = FALSE;
};

// The musical memory library "tkftamb.dll": its entry RUNTAMB, the
// application object, the band's window and the options dialog. The rules
// (the note list, the rounds, the tempo) live in band.h; this window paints
// the stage, plays the musicians and feeds the rules the player's presses.
#pragma once

#include "band.h"
#include "bandplay.h"
#include "gamelib/artdialog.h"
#include "gamelib/gamewnd.h"

class CColorButton;
class CRadioButton;
class CSprite;
class CText;

class CBandWindow : public CGameWindow, private tamb::CMusicianPlayer {
public:
    CBandWindow(HWND hParent, GameInfo* pInfo);
    ~CBandWindow() override;

    const tamb::CBandGame& Game() const { return m_game; }
    // The options dialog's choices, for the next new game.
    void ApplyOptions(const tamb::BandOptions& options);

    void NewGame();
    void PaintScene(CDC* pDC);
    void PaintMusicians(CDC* pDC, int nCount);

protected:
    void PaintWindow(CDC* pDC) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT nIDEvent);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnGameClose() override;

    DECLARE_MESSAGE_MAP()

private:
    // tamb::CMusicianPlayer: one musician's animation and held note.
    void PlayMusician(int nMusician) override;
    void StopMusician(int nMusician) override;

    ERROR_CODE LoadArt(CDC* pDC);
    void AddNotes(int nCount);
    // The box "Could not create note!!" for each note that could not be made.
    void ReportLeftOutNotes(int nLeftOut);
    void ShowSeriesNumber(LPCSTR pszText);
    void ShowSeriesNumber();
    void PaintRibbon();
    // Plays the round's series with the hourglass showing; TRUE when a close
    // stopped it.
    BOOL PlaySeries(int nCount);
    // The window's own wait (tamb::Wait); TRUE when a close ended it.
    BOOL Wait(int nHundredths) { return tamb::Wait(m_hWnd, nHundredths); }
    void StartAnswerTimer();
    void KillAnswerTimer();
    void DropQueuedMouse();
    BOOL SceneSound(CPoint point);
    void MusicianCommand(int nMusician);
    void StartCommand();
    void MenuCommand();
    void RulesCommand();
    void TimeRanOut();
    // A box of two lines after the effect that goes with it; the series is
    // over then.
    void EndWithNotice(LPCSTR pszLine1, LPCSTR pszLine2);
    void EndSeries();
    void PressOptionsButton(BOOL bDown);

    tamb::CBandGame m_game;
    CBitmap* m_pRest[tamb::kMusicians] = {};
    CBitmap* m_pEmpty[tamb::kMusicians] = {};
    CSprite* m_pSprite[tamb::kMusicians] = {};
    CBitmap* m_pRibbon = nullptr;
    CText* m_pSeriesText = nullptr;
    CSound* m_pNote = nullptr;  // the held note that plays, if any
    int m_nCurrent = 0;         // the musician being played or pressed
    BOOL m_bPressed = FALSE;
    BOOL m_bPlaying = FALSE;
    BOOL m_bMenuShown = FALSE;
};

// The options dialog: the number of musicians and the speed on two bars,
// game or free play. The choices are for the next new game, in memory only.
class CBandOptionsDialog : public CArtDialog {
public:
    CBandOptionsDialog(CWnd* pParent, CPalette* pPalette);
    ~CBandOptionsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    tamb::BandOptions m_options;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowLine(int nLine);
    void CheckMode();
    void DeleteButtons();
    void Close(int nResult);

    CScrollBar* m_pBar[2] = {};  // musicians, speed
    CText* m_pLine[2] = {};
    static CColorButton* m_pButtons[2];  // OK, Cancel
    static CRadioButton* m_pModes[2];    // Play Game, Play Music
};

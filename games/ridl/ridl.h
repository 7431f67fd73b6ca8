// The riddles library "tkfridl.dll": its entry RUNRIDL, the application
// object, the game window and its answer box. The rules themselves live in
// riddle.h; this window shows the riddle, plays its sounds, runs its clock
// and takes the typed answers. The options dialog is in options.h.
#pragma once

#include <vector>

#include "gamelib/gamewnd.h"
#include "riddle.h"

class CRiddlesWindow;
class CSound;
class CSprite;

// The answer box: capitals, at most 23 characters. Enter tests its text and
// empties it, Esc empties it, F1 shows the rules, F2 the menu, Alt+Q and
// Alt+F4 close the game; any other key edits as in every edit box.
class CAnswerEdit : public CEdit {
public:
    explicit CAnswerEdit(CRiddlesWindow* pGame) : m_pGame(pGame) {}
    ~CAnswerEdit() override = default;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    CRiddlesWindow* m_pGame;
};

class CRiddlesWindow : public CGameWindow {
public:
    CRiddlesWindow(HWND hParent, GameInfo* pInfo);
    ~CRiddlesWindow() override;

    // A new riddle: its settings, the reset, the riddle read and shown, its
    // narration and its clock.
    void NewGame();
    // The answer box's Enter.
    void TakeAnswer(LPCSTR pszTyped);
    void ShowRules();
    void PostClose() { PostMessage(WM_CLOSE); }

    const CRiddleGame& Game() const { return m_game; }

protected:
    void PaintWindow(CDC* pDC) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnTimer(UINT nIDEvent);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStarted() override;
    void OnGameClose() override;
    void OnRulesOpening() override;

    DECLARE_MESSAGE_MAP()

private:
    ERROR_CODE LoadArt(CDC* pDC);
    void ResetRiddle();
    ERROR_CODE LoadRiddle();
    void DropLetters(CDC* pDC);
    void PaintClock(CDC* pDC);
    void TimeUp();
    void RunMenu();
    void UpdateMusic();
    void PlayLakeAnimation(CDC* pDC);
    void EndOrNext(int32_t lResult);

    CRiddleGame m_game;
    CAnswerEdit* m_pAnswerEdit = nullptr;
    CSprite* m_pClock = nullptr;
    CSprite* m_pGlyph[ridl::kGlyphCount] = {};
    std::vector<CSprite*> m_letters;  // the riddle in play, duplicates of the glyphs
    CSound* m_pMusic = nullptr;
    CBrush* m_pBoxBrush = nullptr;
    char m_szNarration[kNarrationNameBytes] = {};  // kept by the narration's sound
};

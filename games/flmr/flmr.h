// The archery library "tkfflmr.dll": its entry RUNFLMR, the application
// object, the game window and the options dialog. The rules themselves live
// in archery.h; this window keeps the sprites that show them, plays their
// sounds, feeds them input and runs the whole game inside one timer message.
#pragma once

#include "archery.h"
#include "gamelib/artdialog.h"
#include "gamelib/gamewnd.h"

class CColorButton;
class CLList;
class CSound;
class CSprite;
class CText;

// The settings of the next game: the tour's by skill, or the stand-alone
// ones of [Fletchmoor] (a value out of range is its default).
flmr::ArcherySettings ReadArcherySettings(const GameInfo* pInfo, bool bAnimationsDefault);

class CArcheryWindow : public CGameWindow, private flmr::CArcheryView {
public:
    CArcheryWindow(HWND hParent, GameInfo* pInfo);
    ~CArcheryWindow() override;

    const flmr::CArcheryGame& Game() const { return m_game; }

    // Starts a game with the settings of the moment (the frame loop's timer
    // too, the first time).
    void NewGame();
    // Every sprite of the field painted again over the field.
    void PaintAll(CDC* pDC);

protected:
    void PaintWindow(CDC* pDC) override { PaintAll(pDC); }
    void OnStarted() override;
    void OnGameClose() override;
    void OnRulesOpening() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized);

    DECLARE_MESSAGE_MAP()

private:
    // ---- set-up and the end
    ERROR_CODE LoadField();
    ERROR_CODE LoadTemplates(CDC* pDC);
    ERROR_CODE LoadWaves();
    void CaptureJoystick();
    void FreeWaves();
    void DeleteTemplates();

    // ---- the game's flow
    void Pause();
    void Resume();
    void ShowCursorAgain();
    void FlushInput();
    void MoveArcher(int dy);
    void FireArrow();
    void OnJoystick(UINT nButtons, UINT nY);
    void OpenOptionsMenu();
    void OpenRules();
    // TRUE: the frame loop must end (the window closes).
    BOOL PumpMessages();
    BOOL PlayFrame();
    void ResetSprites();
    void ClearWaveSprites();
    ERROR_CODE CreateArcher(CDC* pDC);
    ERROR_CODE CreateLifeIcon(CDC* pDC, int nSlot);
    ERROR_CODE CreateBales(CDC* pDC);
    ERROR_CODE CreateFormation(CDC* pDC);
    void PlaceEnemies(CDC* pDC);
    void FatalError(ERROR_CODE nError);
    void PlayWave(int nWave, BOOL bWait);
    void PlayFileEffect(UINT nID, BOOL bWait);

    // ---- sprites and their lists
    // A duplicate of the template, depth set, linked, painted at (x, y).
    CSprite* Spawn(CDC* pDC, CSprite* pTemplate, int nDepth, int x, int y);
    // Erased, unlinked and deleted.
    void DropSprite(CDC* pDC, CSprite*& pSprite);
    CLList*& ShotList(flmr::ShotKind kind) { return kind == flmr::SHOT_ARROW ? m_pArrows : m_pBolts; }
    void AddNode(CLList*& pList, CSprite* pSprite, BOOL bAtTail);
    // The node's sprite left alone; the list's first node moves on.
    void RemoveNode(CLList*& pList, CLList* pNode);
    // Every node of the list and, with bSprites, its sprite (erased first).
    void DeleteList(CLList*& pList, BOOL bSprites);
    static CLList* NodeAt(CLList* pList, int nIndex);
    static CSprite* SpriteAt(CLList* pList, int nIndex);
    void DeleteKilledEnemySprites();

    // ---- what the rules tell (flmr::CArcheryView)
    flmr::PumpResult Pump() override;
    int Random() override;
    bool BaleIntercepts(int nBale, const LayoutRect& r) override;
    bool EnemyIntercepts(int nEnemy, const LayoutRect& r) override;
    bool ArcherIntercepts(const LayoutRect& r) override;
    void EnemyMoved(int nEnemy) override;
    void ShotFired(flmr::ShotKind kind, int nIndex) override;
    void ShotMoved(flmr::ShotKind kind, int nIndex) override;
    void ShotRemoved(flmr::ShotKind kind, int nIndex) override;
    void CellRemoved(int nBale, int nCell, bool bBurning) override;
    void BaleGone(int nBale) override;
    void HayBurned(int nBale) override;
    void EnemyKilled(int nEnemy, bool bLast) override;
    void LifeGained(int nSlot) override;
    void LifeLost(int nSlot, bool bHit, bool bGameOver) override;
    void Regrouped() override;
    void WaveCompleted() override;
    void KilledDeleted(int nEnemy) override;

    CSprite* BaleSprite(int nBale) const;
    CDC* FrameDC() { return m_pDC; }

    flmr::CArcheryGame m_game;

    // The templates (107, 114, 110, 115, 113, 111, 112, 116) and the plaque.
    enum { T_ENEMY, T_ENEMY_DEATH, T_ARCHER, T_ARCHER_DEATH, T_BURN, T_BOLT, T_ARROW, T_LIFE, T_COUNT };
    CSprite* m_pTemplate[T_COUNT] = {};
    CSprite* m_pOptionsButton = nullptr;

    // The five effects played from memory.
    enum { W_BADDIE, W_BOLT, W_ARROW, W_BURNHAY, W_NEWLIFE, W_COUNT };
    HGLOBAL m_hWave[W_COUNT] = {};
    LPCSTR m_pWave[W_COUNT] = {};

    CSound* m_pMusic = nullptr;

    // The field's sprites.
    CSprite* m_pArcher = nullptr;
    CSprite* m_pLife[flmr::kMaxLives] = {};
    CLList* m_pEnemies = nullptr;
    CLList* m_pBolts = nullptr;
    CLList* m_pArrows = nullptr;
    CLList* m_pHay = nullptr;
    CLList* m_pTransients = nullptr;
    // The shot the rules moved last: the one their interception tests mean.
    CSprite* m_pMovedShot = nullptr;

    // The window's context while a frame or an input handler runs.
    CDC* m_pDC = nullptr;
    CPoint m_ptCentre;
    CRect m_rWindow;

    BOOL m_bSteering = FALSE;
    BOOL m_bCursorHidden = FALSE;
    BOOL m_bMenuShown = FALSE;
    BOOL m_bLoopStarted = FALSE;
    BOOL m_bLoopRunning = FALSE;
    BOOL m_bRestart = FALSE;
    BOOL m_bPumpedNothing = FALSE;
    BOOL m_bJoystick = FALSE;
    UINT m_nJoyRestY = 0;
    BOOL m_bAnimationsDefault = TRUE;
};

// The options of a stand-alone game: speed, archer level and lives, kept in
// [Fletchmoor] of TOSKFENK.INI on OK.
class CArcheryOptionsDialog : public CArtDialog {
public:
    // Runs the dialog at once.
    CArcheryOptionsDialog(CWnd* pParent, CPalette* pPalette, UINT nTemplate);
    ~CArcheryOptionsDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int m_nResult = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues(CDC* pDC);
    void DeleteButtons();
    void DeleteTexts();

    flmr::ArcherySettings m_values;
    BOOL m_bOK = FALSE;
    CText* m_pSpeedLabel = nullptr;
    CText* m_pSpeedName = nullptr;
    CText* m_pLevel = nullptr;
    CText* m_pLives = nullptr;
    // The template's bars as scroll bar objects: speed, level, lives.
    CScrollBar* m_pBars[3] = {};
    static CColorButton* m_pButtons[3];
};

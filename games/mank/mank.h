// The mankala library "tkfmank.dll": its entry RUNMANK, the application
// object, the game window CMnkWindow and the crab options dialog. The rules
// (CMnk) are in mnk.h; the window derives from them, draws every pit and
// store by its count, glides each shell from hole to hole and plays the
// sounds the rules ask for.
#pragma once

#include <memory>
#include <vector>

#include "gamelib/gamewnd.h"
#include "mnk.h"

class CDibDoc;
class CSound;
class CSprite;
class CText;
struct MnkPit;

// One picture on the screen: a hole's picture chosen by its count, a moving
// shell, the crab and its sign, the options scroll.
struct MnkBitmapObject {
    int16_t nId = 0;     // MNK_PIC_...
    int16_t nFrame = 0;  // the sign's state for the crab's pictures
    MnkPit* pOwner = nullptr;  // the hole whose count selects the picture
    int16_t nVariant = 0;
    int16_t nIndex = 0;  // a moving shell's place in its hole
    BOOL bSprite = FALSE;  // drawn as a CSprite, else a picture
    BOOL bTransparent = FALSE;
    BOOL bNoPicture = FALSE;
    BOOL bLoaded = FALSE;
    BOOL bLinked = FALSE;  // in the window's chain of painted objects
    int x = 0, y = 0, w = 0, h = 0;
    CSprite* pSprite = nullptr;
    CDibDoc* pDib = nullptr;
};

// One hole: a hand, a store or a pit of one side.
struct MnkPit {
    int16_t nSide = 0;
    int16_t nIndex = 0;      // MNK_HAND, MNK_STORE, 0..5
    int16_t nDisplayed = 0;  // the count the screen shows, kept by the animation
    int16_t nShown = -1;     // the count the current picture shows (clamped)
    int16_t nLimit = 0;      // counts above it show the many-shells picture
    BOOL bHand = FALSE;
    std::vector<MnkBitmapObject*> shells;  // shells lying in the hand, the latest last
    MnkBitmapObject picture;
};

class CMnkWindow : public CGameWindow, public CMnk {
public:
    CMnkWindow(HWND hParent, GameInfo* pInfo);
    ~CMnkWindow() override;

    void StartGame();
    // One click of the player's, then the crab's moves; TRUE on an error (a
    // refused pit).
    BOOL AcceptClick(CPoint point);
    // The crab's sign for the state of the game; at the end (bAnnounce) the
    // end's sound, the scores and, in tour play, the result and the close.
    void SetCrabSign(BOOL bPaint, BOOL bAnnounce = TRUE);
    void OptionsDialog();
    // The crab options, run from the options menu.
    void UserDialog(CWnd* pMenu);
    void PaintScreen(CDC* pDC);

protected:
    void OnStarted() override;
    void OnGameClose() override;

    // The rules' hooks: one shell glides, a sound, the end of a move, the turn's voice.
    void OnStone(int toSide, int toIndex, int fromSide, int fromIndex) override;
    void OnSound(MnkSound sound) override;
    void OnMoveSettled() override;
    void OnTurnVoice(MnkSound voice) override;

    void PaintWindow(CDC* pDC) override { PaintScreen(pDC); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnIgnoredMouse(UINT nFlags, CPoint point) {}
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    MnkPit& Hole(int side, int index) { return m_pits[side][MnkSlot(index)]; }
    void AllocatePits();
    BOOL PaintBitmapObject(CDC* pDC, MnkBitmapObject* pObject, int nId, int nFrame);
    BOOL InitBitmapObject(CDC* pDC, MnkBitmapObject* pObject);
    void ClearBitmapObject(MnkBitmapObject* pObject);
    void SetBitmapCoordinates(MnkBitmapObject* pObject);
    void AdjustPitDisplay(CDC* pDC, MnkPit& pit, BOOL bForce);
    BOOL MoveStoneDisplay(MnkPit& to, MnkPit& from);
    void FreePitResources(BOOL bAll);
    void PaintSign(CDC* pDC, int nOld, int nNew, BOOL bPaint);
    void ShowTooltip(CPoint point);
    void EraseTooltip();
    void HotSpots(CPoint point);
    void Animate(UINT nStrip, CPoint at, UINT nSound, int nSoundAt, DWORD dwPause, LPCSTR pszPaintFailed,
                 LPCSTR pszLoadFailed, LPCSTR pszLoadCaption);
    void ShowRules();
    void UpdateMusic();
    void DispatchOneMciNotify();
    void DropQueuedMouse();
    void PlayAsync(UINT nID);

    MnkPit m_pits[2][kMnkHoles];
    MnkBitmapObject m_scroll, m_crab, m_sign;
    std::vector<std::unique_ptr<MnkBitmapObject>> m_shells;  // every shell sprite made
    std::vector<MnkBitmapObject*> m_freeShells;
    CText* m_pTooltip = nullptr;
    CSound* m_pMusic = nullptr;
    int32_t m_lResult = 0;  // 1 when the player won the last finished game
    BOOL m_bOptionsOpen = FALSE;
    BOOL m_bScoresShown = FALSE;
    int m_nSignState = 0;
    BOOL m_bSpritesHeld = TRUE;
    BOOL m_bMuteCrab = FALSE;
    int m_nTurns = 0;
    BOOL m_bClickBusy = FALSE;
    BOOL m_bTourStarted = FALSE;
    int m_cxCursor = 0, m_cyCursor = 0;
};

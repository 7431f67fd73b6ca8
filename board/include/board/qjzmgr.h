// The board's drawing manager: the chain of art blocks, lazy loading and
// unloading under memory pressure, the board palette, the device context
// that all board drawing uses, and the scenery animation on the view's
// 200 ms timer.
#pragma once

#include "board/gtldata.h"
#include "classlib.h"

class CLList;
class CViewScroller;

// The library's stamp counter and age threshold: both start at the largest
// 32-bit value; the counter goes down by one at every load request, so a
// smaller stamp is a more recent use.
extern uint32_t g_dwQjzStamp;
extern uint32_t g_dwQjzThreshold;

// One timer tick of an animated positioned sprite: TRUE when a frame is due.
// With FREQ (pause, repeats) and the repeats already multiplied by the cels,
// frames come while pause <= tick < pause + repeats; the tick returns to 0
// at pause + repeats without a frame.
BOOL StepAnimationTick(CQjzObject& block);

// Waits the given time while dispatching every message but the keyboard's
// and the mouse buttons'; FALSE when a close request came (it stays queued).
BOOL BoardPumpFor(DWORD ms);

class CQjzMgr {
public:
    CQjzMgr();
    ~CQjzMgr();
    CQjzMgr(const CQjzMgr&) = delete;
    CQjzMgr& operator=(const CQjzMgr&) = delete;

    // The manager of the board now running (one per load).
    static CQjzMgr* Current() { return m_pCurrent; }

    void RegisterQjz(CQjzObject* pBlock, const char* pszPath);
    BOOL LoadQjz(CQjzObject* pBlock);
    void UnloadQjz(CQjzObject* pBlock);
    void ReleaseAll();
    void ForgetQjz(CQjzObject* pBlock);
    // Unloads the least recently used art until memory is no longer low for
    // the larger of the minimum and the record's memory target.
    void ReleaseMemory(DWORD dwMinimum);
    static BOOL MemoryLow(DWORD dwTarget, const CGameRecord* pRecord);
    void MoveQjz(CQjzObject* pBlock, int x, int y, BOOL bOnMap);
    void PaintQjz(CQjzObject* pBlock, BOOL bForced, const CRect* pClip);
    // Moves a sprite from one map point to the other in steps of about 10
    // pixels, its cels cycling; with MapScrolling 0 each step is painted and
    // followed by 30 ms, with 1 the view is centred on it instead. Non-input
    // messages are dispatched between steps; FALSE when a close met there
    // ends the walk (it stays queued) or the art cannot be had.
    BOOL AnimateMove(CQjzObject* pBlock, CMapPoint from, CMapPoint to, int nWalking);
    void AcquireDC(CWnd* pWnd, CViewScroller* pScroller, CDC* pDC = nullptr);
    void ReleaseDC();
    void Nest(int n) { m_nNest = n ? m_nNest + n : 0; }
    // Whether the scenery animates on a tick (the record's Animations word
    // set and not paused).
    BOOL AnimationRuns() const;
    void AnimateTick();
    // The context the board draws with and whether it now maps map
    // coordinates (SetCoordinateMode switches it).
    CDC* DC() const { return m_pDC; }
    BOOL MapMode() const { return m_bMapMode; }
    void SetMapMode(BOOL bOnMap);
    CPalette* Palette() const { return m_pPalette; }
    CViewScroller* Scroller() const { return m_pScroller; }

    CGameRecord* m_pRecord = nullptr;
    BOOL m_bPaused = TRUE;
    CQjzObject* m_pChain = nullptr;
    CLList* m_pAnimated = nullptr;

private:
    static CQjzMgr* m_pCurrent;
    CWnd* m_pWnd = nullptr;
    CViewScroller* m_pScroller = nullptr;
    CDC* m_pDC = nullptr;
    BOOL m_bOwnDC = FALSE;
    BOOL m_bMapMode = FALSE;
    int m_nNest = 0;
    CPalette* m_pPalette = nullptr;
    CPalette* m_pOldPalette = nullptr;
};

// The board's art blocks: registration, lazy loading, unloading of the
// least recently used art when memory runs low, painting and the scenery
// animation.
#include "board/qjzmgr.h"

#include <cstdio>
#include <cstring>

#include "board/viewscroller.h"
#include "gamelib/bitmaps.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "llist.h"
#include "records/gamerecord.h"

// Keeps board art in memory only while there is room for it. Registered blocks sit in one chain,
// are read from disk when a paint or move first needs them, and are unloaded by age when memory
// runs low. PaintQjz takes the DC, picks the mapping mode, steps the scenery timing and calls
// LoadQjz, which calls ReleaseMemory before reading. The DC, the palette and the chain are shared
// by these methods, so a block must be registered before PaintQjz will draw it.
uint32_t g_dwQjzStamp = 0xFFFFFFFFu;
// Stamps count down, so a larger stamp means older use; ReleaseMemory unloads blocks stamped at or
// above this value.
uint32_t g_dwQjzThreshold = 0xFFFFFFFFu;
CQjzMgr* CQjzMgr::m_pCurrent = nullptr;

namespace {
CSprite* sprite_of(CQjzObject* q) { return q->nKind == QJZ_SPRITE ? static_cast<CSprite*>(q->pArt) : nullptr; }
CBitmap* bitmap_of(CQjzObject* q) { return q->nKind == QJZ_BITMAP ? static_cast<CBitmap*>(q->pArt) : nullptr; }
}  // namespace

// With nPause 3 and nRepeats 2, ticks 3 and 4 are due, tick 5 wraps to 0, and 0, 1 and 2 rest: two
// paints in every five ticks.
BOOL StepAnimationTick(CQjzObject& q) {
    q.nTick = int16_t(q.nTick + 1);
    if (q.nTick >= q.nPause + q.nRepeats) {
        q.nTick = 0;
        return FALSE;
    }
    return q.nTick >= q.nPause;
}

CQjzMgr::CQjzMgr() { m_pCurrent = this; }

CQjzMgr::~CQjzMgr() {
    m_bPaused = TRUE;
    if (m_pAnimated) {
        m_pAnimated->FlushList();
        delete m_pAnimated;
        m_pAnimated = nullptr;
    }
    // ReleaseDC does nothing while the nesting count is above zero, so the count is cleared first.
    m_nNest = 0;
    ReleaseDC();
    // The blocks belong to the bitmap table, which deletes them; here they
    // leave the chain with their art.
    while (CQjzObject* q = m_pChain) {
        m_pChain = q->pNext;
        // UnloadQjz refuses a locked block, so the lock must go or its art would stay allocated.
        q->bAnimFlags &= uint8_t(~QJA_LOCKED);
        UnloadQjz(q);
        q->pNext = q->pPrev = nullptr;
        q->bFlags &= uint8_t(~(QJF_CHAIN | QJF_REGISTERED));
    }
    // Deleted only after ReleaseDC has selected the old palette back, because a GDI palette must
    // not be deleted while a DC holds it.
    delete m_pPalette;
    if (m_pCurrent == this) m_pCurrent = nullptr;
}

void CQjzMgr::RegisterQjz(CQjzObject* q, const char* pszPath) {
    if (!q || (q->bFlags & QJF_REGISTERED)) return;
    // ForgetQjz leaves a block in the chain, so registering it again must not link it twice.
    if (!(q->bFlags & QJF_CHAIN)) {
        q->pPrev = nullptr;
        q->pNext = m_pChain;
        if (m_pChain) m_pChain->pPrev = q;
        m_pChain = q;
        q->bFlags |= QJF_CHAIN;
    }
    std::snprintf(q->szPath, sizeof q->szPath, "%s", pszPath ? pszPath : "");
    q->bFlags |= QJF_REGISTERED | QJF_NOBACKGROUND;
    if (q->nKind == QJZ_SPRITE) {
        if ((q->bAnimFlags & QJA_ANIMATED) && (q->bAnimFlags & QJA_POSITIONED)) {
            // Repeats are given in whole rounds of cels: 3 repeats of 4 cels become 12 due ticks.
            q->nRepeats = int16_t(q->nRepeats * q->nCels);
            // One short of the pause, so with a positive nRepeats the very first step is already
            // due.
            q->nTick = int16_t(q->nPause - 1);
            CLList* node = new CLList(q);
            if (!m_pAnimated)
                m_pAnimated = node;
            else
                m_pAnimated->AddToTail(node);
            m_bPaused = FALSE;
        } else {
            // Other sprites stay in memory once loaded; ReleaseMemory passes over them until
            // ForgetQjz or the destructor lifts the lock.
            q->bAnimFlags |= QJA_LOCKED;
        }
    }
    // Until some art has supplied the palette, each registration loads its block at once;
    // afterwards loading waits for the first use.
    if (!m_pPalette) LoadQjz(q);
}

BOOL CQjzMgr::LoadQjz(CQjzObject* q) {
    if (!q) return FALSE;
    // Even a request for art already loaded takes a new stamp, which is what keeps blocks in use
    // from ageing.
    q->dwStamp = g_dwQjzStamp--;
    if (q->bFlags & QJF_LOADED) {
        uint8_t keep = q->bAnimFlags;
        // Locked for the length of the call so that making room cannot unload the very block being
        // asked for; the saved flags then restore its former state.
        q->bAnimFlags |= QJA_LOCKED;
        ReleaseMemory(0);
        q->bAnimFlags = keep;
        return TRUE;
    }
    ReleaseMemory(0);
    if (!m_pDC && m_pWnd) AcquireDC(m_pWnd, m_pScroller);
    CClientDC* pTemp = nullptr;
    CDC* pDC = m_pDC;
    if (!pDC) {
        pTemp = new CClientDC(nullptr);
        pDC = pTemp;
    }
    if (!m_pPalette) {
        // The first art read supplies the board palette.
        CPalette* pPalette = nullptr;
        // The probe bitmap is read only for its palette and dropped; the art is read again below
        // with that palette selected.
        CBitmap* pProbe = ArtFileExists(q->szPath) ? LoadArtBitmapFile(pDC, &pPalette, q->szPath) : nullptr;
        delete pProbe;
        if (pPalette) {
            m_pPalette = pPalette;
            if (m_pDC) {
                m_pOldPalette = m_pDC->SelectPalette(m_pPalette, FALSE);
                m_pDC->RealizePalette();
            }
        }
    }
    // Remembered so that the temporary DC gives the shared palette back before it is deleted.
    CPalette* pTempOld = pTemp && m_pPalette ? pTemp->SelectPalette(m_pPalette, FALSE) : nullptr;
    if (pTempOld) pTemp->RealizePalette();
    BOOL ok = FALSE;
    if (q->nKind == QJZ_BITMAP) {
        CBitmap* pBitmap = ArtFileExists(q->szPath) ? LoadArtBitmapFile(pDC, nullptr, q->szPath) : nullptr;
        q->pArt = pBitmap;
        ok = pBitmap != nullptr;
    } else {
        CSprite* pSprite = new CSprite;
        BOOL loaded = ArtFileExists(q->szPath) &&
                      ((q->bAnimFlags & QJA_ANIMATED) && q->nCels > 0 ? pSprite->LoadCels(pDC, q->szPath, q->nCels)
                                                                       : pSprite->LoadSprite(pDC, q->szPath));
        if (loaded) {
            if (m_pPalette) pSprite->SharePalette(m_pPalette);
            // Animated sprites without a fixed position start on a still cel; AnimateMove switches
            // their stepping on for the length of a move.
            if ((q->bAnimFlags & QJA_ANIMATED) && !(q->bAnimFlags & QJA_POSITIONED)) pSprite->SetAnimated(FALSE);
            pSprite->SetMasked((q->bFlags & QJF_MASKED) != 0);
            pSprite->SetZOrder(q->nLayer);
            pSprite->LinkSprite();
            q->pArt = pSprite;
            ok = TRUE;
        } else {
            delete pSprite;
        }
    }
    if (pTempOld) pTemp->SelectPalette(pTempOld, FALSE);
    delete pTemp;
    if (ok)
        q->bFlags |= QJF_LOADED;
    else
        q->bFlags &= uint8_t(~QJF_LOADED);
    return ok;
}

void CQjzMgr::UnloadQjz(CQjzObject* q) {
    if (!q || !(q->bFlags & QJF_LOADED) || (q->bAnimFlags & QJA_LOCKED)) return;
    if (CSprite* s = sprite_of(q)) {
        // Undoes the LinkSprite made in LoadQjz; it must come before the delete, or the sprite
        // list would keep a dangling pointer.
        s->UnlinkSprite();
        delete s;
    } else {
        delete bitmap_of(q);
    }
    q->pArt = nullptr;
    q->bFlags &= uint8_t(~QJF_LOADED);
}

void CQjzMgr::ReleaseAll() {
    for (CQjzObject* q = m_pChain; q; q = q->pNext) UnloadQjz(q);
}

// The block stays in the chain, so its memory must remain valid as long as the manager walks that
// chain.
void CQjzMgr::ForgetQjz(CQjzObject* q) {
    if (!q) return;
    q->bAnimFlags &= uint8_t(~QJA_LOCKED);
    UnloadQjz(q);
    q->bFlags &= uint8_t(~QJF_REGISTERED);
}

BOOL CQjzMgr::MemoryLow(DWORD dwTarget, const CGameRecord* pRecord) {
    if (GetFreeSpace(0) < dwTarget) return TRUE;
    // A missing record or a threshold of zero or less switches the second test off, leaving only
    // the comparison with dwTarget.
    DWORD dwThreshold = pRecord && pRecord->lMemoryThreshold > 0 ? DWORD(pRecord->lMemoryThreshold) : 0;
    if (!dwThreshold) return FALSE;
    DWORD dwFree = GetFreeSpace(0);
    using FreeMemInfo = DWORD (*)();
    HMODULE hKernel = GetModuleHandle("KERNEL");
    FARPROC proc = hKernel ? GetProcAddress(hKernel, "GETFREEMEMINFO") : nullptr;
    if (proc) {
        DWORD info = ((FreeMemInfo)(void*)proc)();
        // The high word counts 4096-byte pages, so 500 gives 2,048,000 bytes; an all-ones answer
        // keeps the GetFreeSpace figure.
        if (info != 0xFFFFFFFFu) dwFree = DWORD(HIWORD(info)) * 4096u;
    }
    return dwFree < dwThreshold;
}

void CQjzMgr::ReleaseMemory(DWORD dwMinimum) {
    DWORD dwTarget = dwMinimum;
    if (m_pRecord && m_pRecord->lMemoryTarget > 0 && DWORD(m_pRecord->lMemoryTarget) > dwTarget)
        dwTarget = DWORD(m_pRecord->lMemoryTarget);
    while (MemoryLow(dwTarget, m_pRecord)) {
        GlobalCompact(dwTarget);
        LocalCompact(4000);
        // Halves the distance to the current stamp on each round. With stamp 1000 and threshold
        // 1800, blocks at 1400 and up go first, then those at 1200 and up, so the most recently
        // used survive longest.
        g_dwQjzThreshold = g_dwQjzStamp + (g_dwQjzThreshold - g_dwQjzStamp) / 2;
        BOOL found = FALSE;
        for (CQjzObject* q = m_pChain; q; q = q->pNext) {
            if (!(q->bFlags & QJF_LOADED) || (q->bAnimFlags & QJA_LOCKED)) continue;
            // Set even when the block is still too young to go, so the loop tries again with a
            // lower threshold and stops only when nothing unloadable is left.
            found = TRUE;
            if (q->dwStamp >= g_dwQjzThreshold) UnloadQjz(q);
        }
        if (!found) break;
    }
}

void CQjzMgr::MoveQjz(CQjzObject* q, int x, int y, BOOL bOnMap) {
    if (!q) return;
    q->nX = int16_t(x);
    q->nY = int16_t(y);
    q->nOnMap = bOnMap ? 1 : 0;
}

void CQjzMgr::SetMapMode(BOOL bOnMap) {
    if (!m_pDC) return;
    if (m_pScroller)
        m_pScroller->PrepareDC(m_pDC, bOnMap);
    m_bMapMode = bOnMap;
}

void CQjzMgr::AcquireDC(CWnd* pWnd, CViewScroller* pScroller, CDC* pDC) {
    if (m_nNest > 0) return;
    ReleaseDC();
    // Kept even if no DC can be made now, since LoadQjz and PaintQjz use them to try again later.
    m_pWnd = pWnd;
    m_pScroller = pScroller;
    if (pDC) {
        m_pDC = pDC;
        // A DC passed in remains the caller's, and ReleaseDC will not delete it.
        m_bOwnDC = FALSE;
    } else if (pWnd && pWnd->m_hWnd) {
        m_pDC = new CClientDC(pWnd);
        m_bOwnDC = TRUE;
    } else {
        return;
    }
    m_bMapMode = FALSE;
    if (m_pPalette) {
        m_pOldPalette = m_pDC->SelectPalette(m_pPalette, FALSE);
        m_pDC->RealizePalette();
    }
}

void CQjzMgr::ReleaseDC() {
    if (m_nNest > 0 || !m_pDC) return;
    if (m_pOldPalette) m_pDC->SelectPalette(m_pOldPalette, FALSE);
    m_pOldPalette = nullptr;
    if (m_bOwnDC) delete m_pDC;
    m_pDC = nullptr;
    m_bOwnDC = FALSE;
}

BOOL CQjzMgr::AnimationRuns() const { return m_pRecord && m_pRecord->bAnimations && !m_bPaused; }

void CQjzMgr::AnimateTick() {
    if (!AnimationRuns()) return;
    for (CLList* p = m_pAnimated; p; p = p->m_pNext) PaintQjz(static_cast<CQjzObject*>(p->m_pData), FALSE, nullptr);
}

void CQjzMgr::PaintQjz(CQjzObject* q, BOOL bForced, const CRect* pClip) {
    if (!q || !(q->bFlags & QJF_REGISTERED)) return;
    if (!m_pDC && m_pWnd) AcquireDC(m_pWnd, m_pScroller);
    if (!m_pDC) return;
    if (m_bMapMode != (q->nOnMap != 0)) SetMapMode(q->nOnMap != 0);
    BOOL visible = TRUE;
    CRect rect(q->nX, q->nY, q->nX + q->nWidth, q->nY + q->nHeight);
    if (q->nOnMap && m_pScroller && m_pScroller->Ready()) {
        CRect shown = m_pScroller->VisibleMap();
        CRect meet;
        visible = meet.IntersectRect(&rect, &shown);
    }
    if (visible)
        q->bFlags |= QJF_VISIBLE;
    else
        q->bFlags &= uint8_t(~QJF_VISIBLE);

    if (q->nKind == QJZ_SPRITE) {
        // Saved background is dropped when the sprite leaves the view or the ground was repainted,
        // as putting it back would draw stale pixels. The flag keeps this from being repeated
        // while the sprite is out of view.
        if ((!visible && !(q->bFlags & QJF_NOBACKGROUND)) || bForced) {
            if (!LoadQjz(q)) return;
            if (CSprite* s = sprite_of(q)) s->ClearBackground();
            q->bFlags |= QJF_NOBACKGROUND;
        }
        if (!visible) return;
        BOOL due = TRUE;
        BOOL scenery = (q->bAnimFlags & QJA_ANIMATED) && (q->bAnimFlags & QJA_POSITIONED);
        // A forced paint redraws the scenery where it stands without
        // stepping its timing: the ground under it has just been repainted.
        if (scenery && !bForced) due = StepAnimationTick(*q);
        if (!due) return;
        if (!LoadQjz(q)) return;
        if (CSprite* s = sprite_of(q)) {
            // A repaint shows the cel the scenery stands at; only its own
            // ticks step it on.
            if (scenery && bForced) s->SetAnimated(FALSE);
            s->PaintSprite(m_pDC, q->nX, q->nY);
            if (scenery && bForced) s->SetAnimated(TRUE);
        }
        q->bFlags &= uint8_t(~QJF_NOBACKGROUND);
        return;
    }
    if (!visible) return;
    if (!LoadQjz(q)) return;
    CBitmap* b = bitmap_of(q);
    if (!b) return;
    if (q->bFlags & QJF_MASKED) {
        PaintMaskedBitmap(m_pDC, m_pPalette, b, q->nX, q->nY);
        return;
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(m_pDC)) return;
    CPalette* pOldPal = m_pPalette ? mem.SelectPalette(m_pPalette, FALSE) : nullptr;
    CBitmap* pOld = mem.SelectObject(b);
    CRect part(0, 0, q->nWidth, q->nHeight);
    if (pClip) {
        CRect c(*pClip);
        // Turns the clip into block coordinates. A 40 by 30 block at (100, 50) with a clip from
        // (120, 40) to (200, 60) copies its part from (20, 0) to (40, 10).
        c.OffsetRect(-q->nX, -q->nY);
        part.IntersectRect(&part, &c);
    }
    if (!part.IsRectEmpty())
        m_pDC->BitBlt(q->nX + part.left, q->nY + part.top, part.Width(), part.Height(), &mem, part.left, part.top, SRCCOPY);
    // The bitmap is selected out before the memory DC goes, so that it can be selected or deleted
    // later.
    mem.SelectObject(pOld);
    if (pOldPal) mem.SelectPalette(pOldPal, FALSE);
}

namespace {
// Root rounded down, found by counting up: 50 gives 7.
int isqrt(int32_t v) {
    if (v <= 0) return 0;
    int32_t r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return int(r);
}
}  // namespace

BOOL CQjzMgr::AnimateMove(CQjzObject* q, CMapPoint from, CMapPoint to, int nWalking) {
    if (!q || !LoadQjz(q)) return FALSE;
    CSprite* s = q->nKind == QJZ_SPRITE ? sprite_of(q) : nullptr;
    if (s) s->SetAnimated(TRUE);
    const int32_t dx = to.x - from.x, dy = to.y - from.y;
    // Steps of about ten units, and at least one: a move by (30, 40) is 50 long and takes 6 steps,
    // the first to (5, 6). Multiplying by k before dividing makes the last step land exactly on
    // the target.
    const int n = isqrt(dx * dx + dy * dy) / 10 + 1;
    const BOOL follow = m_pRecord && m_pRecord->nMapScrolling == 1;
    BOOL ok = TRUE;
    for (int k = 1; k <= n && ok; ++k) {
        MoveQjz(q, from.x + int(dx * k / n), from.y + int(dy * k / n), TRUE);
        if (!follow) PaintQjz(q, FALSE, nullptr);
        const int wasX = m_pScroller ? m_pScroller->Pos(0) : 0, wasY = m_pScroller ? m_pScroller->Pos(1) : 0;
        if (m_pScroller) m_pScroller->ScrollToPoint(CPoint(q->nX, q->nY), follow, nWalking);
        // Following, the view's repaint draws the hero; at the map's edge the
        // view cannot move, and the hero is painted himself.
        if (follow && (!m_pScroller || (m_pScroller->Pos(0) == wasX && m_pScroller->Pos(1) == wasY)))
            PaintQjz(q, FALSE, nullptr);
        if (CSound::HandleMessages()) ok = FALSE;
        // Paces each step at 30 ms or more when the view does not follow; a TRUE from
        // HandleMessages ends the move where it stands.
        if (ok && !follow) ok = BoardPumpFor(30);
    }
    if (s) s->SetAnimated(FALSE);
    return ok;
}

BOOL BoardPumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    do {
        if (CSound::HandleMessages()) return FALSE;
    } while ((DWORD)(GetTickCount() - start) < ms);
    return TRUE;
}

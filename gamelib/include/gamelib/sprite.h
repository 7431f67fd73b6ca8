// The library's movable picture: an image (a ".BMP" file, a bitmap resource
// or a given bitmap), optionally cut into equal cels side by side, optionally
// transparent (white) through a monochrome mask, with a position, a depth, a
// saved copy of what lies under it and a place in the module's sprite chain.
//
// Painting: each sprite either keeps the screen pixels under it, or all
// sprites share one backdrop (the scene without sprites). A move whose old
// and new rectangles overlap is composed off screen; linked sprites that
// overlap are repainted together in depth order (lower depth in front).
// Every paint reaches the screen in one copy.
//
// A duplicate borrows its source's image, mask and palette (and its contexts
// when the source keeps them) and never deletes them: the source must
// outlive its duplicates, but deleting either first is safe.
#pragma once

#include "classlib.h"
#include "gamelib/dib.h"

class CSprite : public CObject {
    DECLARE_DYNCREATE(CSprite)

public:
    CSprite();
    ~CSprite() override;

    // ---- loading ----------------------------------------------------------------
    BOOL LoadSprite(CDC* pDC, LPCSTR lpszPath);
    // Takes the bitmap (owned from then on); shares the palette when given.
    BOOL LoadSprite(CBitmap* pBitmap, CPalette* pPalette = nullptr);
    BOOL LoadResourceSprite(CDC* pDC, int nId);
    BOOL LoadResourceSprite(CDC* pDC, LPCSTR lpszName);
    // The picture cut into nCels cels; FALSE when the picture cannot be
    // loaded or its width is not a multiple of nCels.
    BOOL LoadCels(CDC* pDC, LPCSTR lpszPath, int nCels);
    BOOL LoadResourceCels(CDC* pDC, int nId, int nCels);
    BOOL LoadResourceCels(CDC* pDC, LPCSTR lpszName, int nCels);
    BOOL SetupCels(int nCels);
    // Cels past the count wrap round.
    void SetCel(int nCel);

    void SharePalette(CPalette* pPalette);
    // Places the sprite without painting it.
    void SetPosition(int x, int y);

    // ---- the chain -----------------------------------------------------------------
    void LinkSprite();
    void UnlinkSprite();
    static void FlushSpriteChain();
    static CSprite* GetSpriteChain() { return m_pSpriteChain; }
    CSprite* GetNextSprite() const { return m_pNext; }
    CSprite* GetPrevSprite() const { return m_pPrev; }

    CSprite* DuplicateSprite(CDC* pDC);
    BOOL DuplicateSprite(CDC* pDC, CSprite* pTarget);

    // ---- tests ------------------------------------------------------------------------
    BOOL TestInterception(CDC* pDC, CSprite* pOther, POINT* pPoint = nullptr);
    CSprite* Touching(CRect rect, CSprite* pFirst);
    static CSprite* Touched(CPoint point, CSprite* pFirst);
    BOOL MaskOverlap(CDC* pDC, CSprite* pOther, POINT* pPoint = nullptr);

    // ---- painting ---------------------------------------------------------------------
    BOOL PaintSprite(CDC* pDC, int x, int y);
    BOOL PaintSprite(CDC* pDC, CPoint point) { return PaintSprite(pDC, point.x, point.y); }
    BOOL EraseSprite(CDC* pDC);
    static BOOL EraseSprites(CDC* pDC);
    BOOL RestoreBackground(CDC* pDC);
    BOOL SaveBackground(CDC* pDC);
    void ClearBackground();
    static void ClearBackgrounds();
    // Makes the rectangle (relative to the cel) transparent for good and
    // repairs the screen under it.
    BOOL CropImage(CDC* pDC, CRect rect);

    // ---- the backdrop ---------------------------------------------------------------
    // Takes the bitmap (owned by the library until ClearBackdrop) and the
    // palette (not owned).
    static BOOL SetBackdrop(CPalette* pPalette, CBitmap* pBitmap);
    static void ClearBackdrop();
    static BOOL RefreshBackdrop(CDC* pDC, CPalette* pPalette);
    static CDC* GetBackdropDC(CDC* pDC);
    static void ReleaseBackdropDC();
    static BOOL IsBackdrop() { return m_bBackdrop; }

    // Results of the last PaintSprite.
    static BOOL HaveTouched() { return m_bTouchedSprite; }
    static CSprite* GetTouchedSprite() { return m_pTouchedSprite; }

    // ---- contexts --------------------------------------------------------------------
    BOOL SetupImageDC(CDC* pDC);
    BOOL SetupMaskDC(CDC* pDC);
    BOOL SetupBackgroundDC(CDC* pDC);
    void ReleaseImageDC();
    void ReleaseMaskDC();
    void ReleaseBackgroundDC();
    BOOL CreateMask(CDC* pDC);
    BOOL CreateBackground(CDC* pDC);

    void ClearImage();
    void ClearMask();
    void ClearPalette();

    // ---- settings and state the games use ------------------------------------------------
    void SetMasked(BOOL b) { m_bMasked = b; }
    void SetTestable(BOOL b) { m_bTestable = b; }
    void SetRetainBackground(BOOL b) { m_bRetainBackground = b; }
    void SetOptimizeDC(BOOL b) { m_bKeepContexts = b; }
    void SetAnimated(BOOL b) { m_bAnimated = b; }
    void SetZOrder(int nDepth) {
        m_nBaseDepth = nDepth;
        m_nDepth = nDepth;
    }
    void SetTypeCode(int n) { m_nTypeCode = n; }
    int GetTypeCode() const { return m_nTypeCode; }
    void SetData(LONG l) { m_lData = l; }
    LONG GetData() const { return m_lData; }
    CPoint GetPosition() const { return CPoint(m_nX, m_nY); }
    CSize GetSize() const { return CSize(m_nCelWidth, m_nCelHeight); }
    CRect GetRect() const { return m_rect; }
    int GetCelCount() const { return m_nCelCount; }
    int GetCurrentCel() const { return m_nCurrentCel; }
    int GetId() const { return m_nId; }
    CBitmap* GetImage() const { return m_pImage; }
    CPalette* GetPalette() const { return m_pPalette; }
    BOOL IsLinked() const { return m_bLinked; }
    BOOL IsPositioned() const { return m_bPositioned; }

    // ---- members -------------------------------------------------------------------
    CDC* m_pImageDC = nullptr;
    CBitmap* m_pImage = nullptr;
    HBITMAP m_hImageOld = nullptr;
    CDC* m_pMaskDC = nullptr;
    CBitmap* m_pMask = nullptr;
    HBITMAP m_hMaskOld = nullptr;
    CDC* m_pBackgroundDC = nullptr;
    CBitmap* m_pBackground = nullptr;
    HBITMAP m_hBackgroundOld = nullptr;
    CPalette* m_pPalette = nullptr;
    HPALETTE m_hImagePalOld = nullptr;
    HPALETTE m_hBackgroundPalOld = nullptr;

    int m_nX = 0;
    int m_nY = 0;
    LONG m_lUser1 = 0;  // left to the game; copied to duplicates
    LONG m_lUser2 = 0;
    int m_nCelWidth = 0;
    int m_nCelHeight = 0;
    CRect m_rect;
    CRect m_rectCel;

    BOOL m_bLoaded = FALSE;
    BOOL m_bTestable = TRUE;
    BOOL m_bSharedPalette = FALSE;
    BOOL m_bMasked = FALSE;
    BOOL m_bUserFlag = FALSE;  // left to the game; copied to duplicates
    BOOL m_bGrouped = FALSE;
    BOOL m_bBackgroundNeeded = FALSE;
    BOOL m_bRetainBackground = TRUE;
    BOOL m_bKeepContexts = FALSE;
    BOOL m_bDuplicate = FALSE;
    BOOL m_bVisited = FALSE;
    BOOL m_bPositioned = FALSE;
    BOOL m_bAnimated = FALSE;
    BOOL m_bLinked = FALSE;

    int m_nId = 0;
    int m_nTypeCode = 0;
    LONG m_lData = 0;
    int m_nBaseDepth = 0;
    int m_nDepth = 0;
    int m_nCurrentCel = -1;
    int m_nCelCount = 0;

    CSprite* m_pNext = nullptr;
    CSprite* m_pPrev = nullptr;
    CSprite* m_pGroupNext = nullptr;
    CSprite* m_pGroupPrev = nullptr;

    static CSprite* m_pSpriteChain;
    static int m_nIdCounter;
    static CBitmap* m_pBackdrop;
    static CPalette* m_pBackdropPalette;
    static CDC* m_pBackdropDC;
    static HBITMAP m_hBackdropOld;
    static HPALETTE m_hBackdropPalOld;
    static BOOL m_bBackdrop;
    static BOOL m_bTouchedSprite;
    static CSprite* m_pTouchedSprite;

protected:
    BOOL LoadFromDoc(CDC* pDC, BOOL (*open)(void* doc, LPCSTR name), LPCSTR lpszName);
    BOOL CreateImageDC(CDC* pDC);
    BOOL PaintAtPosition(CDC* pDC);
    BOOL PaintMasked(CDC* pDC);
    BOOL PaintOverlapping(CDC* pDC, const CRect& rectNew);
    BOOL PaintOptimized(CDC* pDC, const CRect& rectNew);
    BOOL RepaintRegion(CDC* pDC, const CRect* pRectNew);
    // Draws the current cel into `dc` at (x, y): masked through the mask,
    // else a plain copy; releases the contexts unless they are kept.
    BOOL DrawCel(CDC* pDC, HDC dc, int x, int y);

private:
    // The image and mask contexts are the source's (a duplicate of a sprite
    // that keeps its contexts): never deselected or deleted here.
    BOOL m_bBorrowsContexts = FALSE;
};

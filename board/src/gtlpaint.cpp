// The board set-up before every paint (registration, layout, node set-up,
// fixed labels, heroes) and the paint itself: two passes into an off-screen
// bitmap when memory allows, then the heroes, the current hero's badge, the
// buttons and the moves-left number.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "board/gtlwnd.h"
#include "boardres.h"
#include "gamelib/sprite.h"
#include "records/gamerecord.h"

namespace {

// Theme music, its loop range and the star art of each hero (the files
// are in the string table, which the sounds keep by pointer).
struct HeroSetUp {
    // Compared with the bitmap's label without regard to case.
    const char* pszName;
    UINT nTheme;
    DWORD dwStart, dwEnd;
    UINT nStar;
};
// The order counts: CreateHero sets bFirst for row 0 and takes row 1 for any other label.
const HeroSetUp kHeroes[2] = {
    {"Tosk", IDS_TOSK_THEME, 2000, 63000, IDS_TOSK_STAR},
    {"Fenk", IDS_FENK_THEME, 1000, 64000, IDS_FENK_STAR},
};
// Row b belongs to button id b + 1. Column 0 is the picture of the button at rest, column 1 the
// one shown while m_nButtonDown holds its id.
const char* const kButtonLabels[3][2] = {{"Minib1", "Minib2"}, {"Invb1", "Invb2"}, {"Scrob1", "Scrob2"}};

// "f00".."f24" without regard to case: the index, else -1.
int number_image(const char* pszLabel) {
    if ((pszLabel[0] != 'f' && pszLabel[0] != 'F') || strlen(pszLabel) != 3) return -1;
    if (pszLabel[1] < '0' || pszLabel[1] > '9' || pszLabel[2] < '0' || pszLabel[2] > '9') return -1;
    // "f07" gives 0 * 10 + 7 = 7. "f25" is well formed too but lies past the last picture, so it
    // gives -1.
    int n = (pszLabel[1] - '0') * 10 + (pszLabel[2] - '0');
    return n <= 24 ? n : -1;
}

}  // namespace

// InitBoardSprites calls this again at each set-up, so a hero whose name is already in the list is
// left alone and keeps his node, theme and place in the list.
void CGtlData::CreateHero(CGtlBitmap& e) {
    for (CHero* h = m_pHeroes; h; h = h->pNext)
        if (strcasecmp(h->szName, e.szLabel) == 0) return;
    CHero* h = new CHero;
    std::snprintf(h->szName, sizeof h->szName, "%s", e.szLabel);
    if (h->szName[0] >= 'a' && h->szName[0] <= 'z') h->szName[0] = char(h->szName[0] - 'a' + 'A');
    h->pSprite = e.pBlock;
    // Takes the sprite out of the scenery loop of DrawPass, which paints the heroes itself after
    // the overlay pictures.
    e.wFlags |= BMF_SPECIAL;
    int castle = FindNodeLabel("Castle");
    // FindNodeLabel gives a negative index when there is no such label; node 0 then serves as the
    // start.
    h->nNode = int16_t(castle >= 0 ? castle : 0);
    h->bFirst = strcasecmp(e.szLabel, kHeroes[0].pszName) == 0;
    const HeroSetUp& s = kHeroes[h->bFirst ? 0 : 1];
    h->pszTheme = ModuleString(s.nTheme);
    h->dwLoopStart = s.dwStart;
    h->dwLoopEnd = s.dwEnd;
    h->pszStar = ModuleString(s.nStar);
    h->pNext = m_pHeroes;
    m_pHeroes = h;
    // The first hero created stays current, although the next one goes in front of him in the
    // list.
    if (!m_pCurrentHero) m_pCurrentHero = h;
}

// Runs at each paint and when the board starts. The steps build on each other: registration first,
// then the layout, the scroller's sizes from that layout, the nodes, and last the objects that are
// placed by node. The result tells whether this call registered new art.
BOOL CGtlData::InitBoardSprites(CGtlView* pView) {
    if (!TablesOk() || !m_pQjzMgr) return FALSE;
    BOOL registered = FALSE;
    for (int i = 0; i < m_nBitmaps; ++i) {
        CGtlBitmap& e = m_pBitmaps[i];
        // Art that is registered already is skipped, so repeated set-ups do not register a file
        // twice.
        if (!e.pBlock || (e.pBlock->bFlags & QJF_REGISTERED)) continue;
        // Such art waits for the game to start; the first set-up after m_bGameStarted is set picks
        // it up.
        if ((e.wFlags & BMF_METAGAME) && !m_bGameStarted) continue;
        e.pBlock->nKind = (e.wFlags & BMF_SPRITE) ? QJZ_SPRITE : QJZ_BITMAP;
        e.pBlock->nOnMap = (e.wFlags & BMF_ONMAP) ? 1 : 0;
        char path[ART_PATH_LENGTH + FILE_NAME_LENGTH + MAP_DIR_LENGTH];
        std::snprintf(path, sizeof path, "%s%s", m_szMapDir, e.szFileName);
        m_pQjzMgr->RegisterQjz(e.pBlock, path);
        registered = TRUE;
    }
    LayoutMap();
    if (pView) {
        if (!pView->m_scroller.Ready()) pView->m_scroller.Init(pView);
        pView->m_scroller.SetSizes(m_nMapWidth, m_nMapHeight, 0, 0, m_nTopMargin, 0);
    }
    SetUpNodes();
    for (int i = 0; i < m_nBitmaps; ++i) {
        CGtlBitmap& e = m_pBitmaps[i];
        if (!e.pBlock) continue;
        if ((e.wFlags & BMF_METAGAME) && !m_bGameStarted) continue;
        // Sprites tied to a node are put back on its point at each set-up, so they follow a
        // changed layout. A reference outside the node table leaves the sprite where it is.
        if ((e.wFlags & BMF_SPRITE) && e.nRelKind == REL_NODE && e.nRef >= 0 && e.nRef < m_nNodes) {
            CMapPoint p = NodeToPoint(&m_pNodes[e.nRef]);
            m_pQjzMgr->MoveQjz(e.pBlock, p.x, p.y, p.bOnMap);
        }
        int n = number_image(e.szLabel);
        if (n >= 0) {
            m_apNumbers[n] = e.pBlock;
            // Keeps the number pictures out of the scenery loop; DrawPass paints just the one that
            // matches the moves left.
            e.wFlags |= BMF_SPECIAL;
            continue;
        }
        if (strcasecmp(e.szLabel, kHeroes[0].pszName) == 0 || strcasecmp(e.szLabel, kHeroes[1].pszName) == 0) {
            CreateHero(e);
            continue;
        }
        BOOL button = FALSE;
        for (int b = 0; b < 3 && !button; ++b)
            for (int k = 0; k < 2; ++k)
                if (strcasecmp(e.szLabel, kButtonLabels[b][k]) == 0) {
                    m_apButtons[b][k] = e.pBlock;
                    // Both pictures of a button link the same id. Link ignores the second call, so
                    // the order in which the art is listed does no harm.
                    m_buttons.Link(b + 1);
                    e.wFlags |= BMF_SPECIAL;
                    button = TRUE;
                    break;
                }
        if (button) continue;
        // Each new hero goes to the head of the list: with the first hero
        // described first, the head is the second hero.
        if (strcasecmp(e.szLabel, "fenkb1") == 0 && m_pHeroes)
            m_apBadges[1] = e.pBlock;
        else if (strcasecmp(e.szLabel, "toskb1") == 0 && m_pHeroes && m_pHeroes->pNext)
            m_apBadges[0] = e.pBlock;
    }
    if (registered) m_bRepaintHeroes = TRUE;
    return registered;
}

// Switches the manager between map and window coordinates and, during a paint, limits drawing to
// the update rectangle again in the new coordinates.
void CGtlData::SetCoordinateMode(CDC* pDC, BOOL bOnMap) {
    if (!m_pQjzMgr || !pDC) return;
    if (m_pQjzMgr->MapMode() != bOnMap) m_pQjzMgr->SetMapMode(bOnMap);
    // With a DC from the caller the rectangle was read from that DC's own clip box, so window mode
    // needs no second clip.
    if (m_bPainting && (bOnMap || !m_bPaintGivenDC)) {
        // The update rectangle in window coordinates, as this mode sees it.
        CRect r(m_anPaintRect[0], m_anPaintRect[1], m_anPaintRect[2], m_anPaintRect[3]);
        pDC->DPtoLP(&r);
        pDC->IntersectClipRect(&r);
    }
}

// A null object is skipped, so DrawPass can hand over badges, buttons and numbers whose art was
// not found.
void CGtlData::DrawSprite(CDC* pDC, CQjzObject* q, BOOL bTest) {
    if (!q || !m_pQjzMgr) return;
    if (!pDC && !m_pQjzMgr->DC() && m_pPaintView) m_pQjzMgr->AcquireDC((CWnd*)m_pPaintView, &((CGtlView*)m_pPaintView)->m_scroller);
    if (!bTest) {
        m_pQjzMgr->PaintQjz(q, FALSE, nullptr);
        return;
    }
    if (m_bPainting) {
        CRect r(q->nX, q->nY, q->nX + q->nWidth, q->nY + q->nHeight);
        if (q->nOnMap && m_pPaintView) {
            // The update rectangle is in window coordinates, so a map object is moved there before
            // the two are compared. An object at map x 700 that the scroller shows at x 60 is
            // shifted by -640.
            CPoint tl = ((CGtlView*)m_pPaintView)->m_scroller.MapToView(r.TopLeft());
            r.OffsetRect(tl.x - r.left, tl.y - r.top);
        }
        CRect update(m_anPaintRect[0], m_anPaintRect[1], m_anPaintRect[2], m_anPaintRect[3]);
        CRect meet;
        // An object that does not touch the update rectangle is not painted at all.
        if (!meet.IntersectRect(&r, &update)) return;
        CRect clip = update;
        if (q->nOnMap && m_pPaintView) {
            // The clip goes the opposite way, from window to map. If the map's origin shows at x
            // -640, an update from 0 to 640 becomes 640 to 1280.
            CPoint origin = ((CGtlView*)m_pPaintView)->m_scroller.MapToView(CPoint(0, 0));
            clip.OffsetRect(-origin.x, -origin.y);
        }
        m_pQjzMgr->PaintQjz(q, TRUE, &clip);
        return;
    }
    m_pQjzMgr->PaintQjz(q, TRUE, nullptr);
}

// Paints one layer in table order, so a later entry covers an earlier one. The overlay pass goes
// on with the heroes, badge, buttons and number, which therefore lie on top of both layers.
void CGtlData::DrawPass(CDC* pDC, BOOL bOverlay) {
    for (int i = 0; i < m_nBitmaps; ++i) {
        // The mask is binary 10111, so messages are looked at for entries 0, 8, 32, 40, 64, 72 and
        // so on, not at even steps.
        if ((i & 0x17) == 0) {
            // Pending non-input messages (sound notices, timers) go on
            // while a large board paints.
            // The view's own animation ticks are dropped: the paint redraws
            // the scenery anyway. A close met here waits for the paint.
            HWND hView = m_pPaintView ? ((CWnd*)m_pPaintView)->m_hWnd : nullptr;
            MSG msg;
            static const UINT kRanges[][2] = {{WM_COMMAND, WM_TIMER}, {MM_MCINOTIFY, MM_WOM_DONE}};
            for (const auto& range : kRanges)
                while (::PeekMessage(&msg, nullptr, range[0], range[1], PM_REMOVE | PM_NOYIELD))
                    if (!(msg.message == WM_TIMER && msg.hwnd == hView)) ::DispatchMessage(&msg);
            // A message dispatched above may have started the close. PaintBoard tests the same
            // flag before it begins the second pass.
            if (g_meta.bClosing) return;
        }
        CGtlBitmap& e = m_pBitmaps[i];
        if (!e.pBlock || (e.wFlags & BMF_SPECIAL)) continue;
        // Both sides are reduced to true or false first, because a flag bit and a BOOL can be
        // different nonzero values.
        if (((e.wFlags & BMF_OVERLAY) != 0) != (bOverlay != 0)) continue;
        if ((e.wFlags & BMF_METAGAME) && !m_bGameStarted) continue;
        DrawSprite(pDC, e.pBlock, TRUE);
    }
    if (!bOverlay) return;
    for (CHero* h = m_pHeroes; h; h = h->pNext) DrawSprite(pDC, h->pSprite, TRUE);
    if (m_pCurrentHero) DrawSprite(pDC, m_apBadges[m_pCurrentHero->bFirst ? 0 : 1], TRUE);
    for (int b = 0; b < 3; ++b) DrawSprite(pDC, m_apButtons[b][m_nButtonDown == b + 1 ? 1 : 0], TRUE);
    if (m_pCurrentHero && m_pGameRecord) {
        int moves = m_pGameRecord->heroes[m_pCurrentHero->bFirst ? 0 : 1].nMovesLeft;
        if (moves < 0) moves = 0;
        // The number pictures run from 0 to 24, so 30 moves left show as 24 and a negative count
        // as 0.
        if (moves > 24) moves = 24;
        DrawSprite(pDC, m_apNumbers[moves], TRUE);
    }
}

// The bitmap is made once and kept until DeleteBoardState. If memory is short or the creation
// fails, m_pOffscreen stays null, PaintBoard draws straight to the window, and the next paint
// tries again.
void CGtlData::CreateOffscreen() {
    if (m_pOffscreen || !m_pQjzMgr || !m_pQjzMgr->Palette()) return;
    if (GetFreeSpace(0) < 250000 || GlobalCompact(0) < 500000) return;
    CDC* pDC = m_pQjzMgr->DC();
    // The screen's DC serves when the manager holds none, so that the bitmap still gets the
    // display's colour format.
    CClientDC screen(nullptr);
    CBitmap* b = new CBitmap;
    if (!b->CreateCompatibleBitmap(pDC ? pDC : &screen, 640, 480)) {
        delete b;
        return;
    }
    m_pOffscreen = b;
}

// Sets the painting state, takes a DC and runs the set-up before any drawing. While m_bPainting is
// set, OnDraw and OnTimer of the view return at once; that matters because DrawPass dispatches
// messages in the middle of the paint.
void CGtlData::PaintBoard(CGtlView* pView, const CRect* pClip, CDC* pDC) {
    if (!m_pQjzMgr || !pView) return;
    m_bPainting = TRUE;
    m_pPaintView = pView;
    m_bPaintGivenDC = pDC != nullptr;
    m_pQjzMgr->AcquireDC(pView, &pView->m_scroller, pDC);
    m_pQjzMgr->Nest(1);
    InitBoardSprites(pView);
    CDC* pWndDC = m_pQjzMgr->DC();
    if (!pWndDC) {
        m_pQjzMgr->Nest(-1);
        m_bPainting = FALSE;
        return;
    }
    // The area comes from the caller's DC if there is one, else from the given rectangle, else it
    // is the whole client area.
    CRect update;
    if (pDC)
        pDC->GetClipBox(&update);
    else if (pClip)
        update = *pClip;
    else
        pView->GetClientRect(&update);
    // Kept in the object because SetCoordinateMode and DrawSprite read it during the passes.
    m_anPaintRect[0] = int16_t(update.left);
    m_anPaintRect[1] = int16_t(update.top);
    m_anPaintRect[2] = int16_t(update.right);
    m_anPaintRect[3] = int16_t(update.bottom);

    if (!m_bPaintSuppressed) {
        CreateOffscreen();
        CDC mem;
        CPalette* pOldPal = nullptr;
        CBitmap* pOldBmp = nullptr;
        BOOL offscreen = FALSE;
        if (m_pOffscreen && mem.CreateCompatibleDC(pWndDC)) {
            // The memory context needs the same palette as the window, or colour indexes would
            // mean other colours in it.
            if (m_pQjzMgr->Palette()) pOldPal = mem.SelectPalette(m_pQjzMgr->Palette(), FALSE);
            pOldBmp = mem.SelectObject((CBitmap*)m_pOffscreen);
            offscreen = TRUE;
        }
        CDC* pTarget = offscreen ? &mem : pWndDC;
        // Every saved background under the sprites is about to be painted over.
        CSprite::ClearBackgrounds();
        if (offscreen) {
            // Draw into the memory context with the same mapping as the window.
            m_pQjzMgr->Nest(0);
            m_pQjzMgr->AcquireDC(pView, &pView->m_scroller, &mem);
            m_pQjzMgr->Nest(1);
        }
        if (offscreen) {
            CBrush black;
            black.CreateStockObject(BLACK_BRUSH);
            // With the origin at zero, the black fill covers the bitmap from its own corner,
            // whatever the scroll position is.
            pTarget->SetViewportOrg(0, 0);
            CRect all(0, 0, 640, 480);
            pTarget->FillRect(&all, &black);
        }
        m_pQjzMgr->SetMapMode(TRUE);
        DrawPass(pTarget, FALSE);
        if (!g_meta.bClosing) DrawPass(pTarget, TRUE);
        if (offscreen) {
            m_pQjzMgr->Nest(0);
            m_pQjzMgr->ReleaseDC();
            // The manager was drawing into the memory context. It now gets the window back,
            // through the caller's DC if one was given.
            m_pQjzMgr->AcquireDC(pView, &pView->m_scroller, pDC);
            m_pQjzMgr->Nest(1);
            pWndDC = m_pQjzMgr->DC();
            if (pWndDC) {
                pWndDC->SelectClipRgn(nullptr);
                // The finished picture is already in window position, so the scroll offset must
                // not be applied a second time by the copy.
                pWndDC->SetViewportOrg(0, 0);
                CPalette* pOld = m_pQjzMgr->Palette() ? pWndDC->SelectPalette(m_pQjzMgr->Palette(), FALSE) : nullptr;
                // Puts the palette's colours into the display before the copy, so the pixels
                // appear in the right colours.
                pWndDC->RealizePalette();
                pWndDC->BitBlt(0, 0, 640, 480, &mem, 0, 0, SRCCOPY);
                if (pOld) pWndDC->SelectPalette(pOld, FALSE);
            }
            // The bitmap outlives this context, and GDI cannot delete a bitmap that is still
            // selected, so the old one goes back in before mem is destroyed.
            mem.SelectObject(pOldBmp);
            if (pOldPal) mem.SelectPalette(pOldPal, FALSE);
        }
    }
    m_pQjzMgr->Nest(0);
    m_pQjzMgr->ReleaseDC();
    std::memset(m_anPaintRect, 0, sizeof m_anPaintRect);
    m_bPainting = FALSE;
    m_pPaintView = nullptr;
}

// Stops each hero's theme before the hero is deleted, since StopTheme reads the sound from him.
// The pointers are cleared as well, so a second call finds nothing left to do.
void CGtlData::DeleteBoardState() {
    delete (CBitmap*)m_pOffscreen;
    m_pOffscreen = nullptr;
    while (CHero* h = m_pHeroes) {
        m_pHeroes = h->pNext;
        StopTheme(h);
        delete h;
    }
    m_pCurrentHero = nullptr;
    delete m_pQjzMgr;
    m_pQjzMgr = nullptr;
}

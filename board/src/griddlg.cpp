// The paged item grid of the store, the pawn shop and the backpack.
#include <cstdio>
#include <cstring>

#include "board/scrolldlg.h"
#include "gamelib/bitmaps.h"
#include "records/boardtables.h"
#include "records/inventory.h"

namespace {
// Lays an inventory out in rows and columns and turns pages through it. The constructor fixes the
// grid's shape; after that m_nFirst, the index of the item in the top left cell, is the only
// paging state. Drawing and hit testing both take cell i as item m_nFirst + i and both place it
// with CellOrigin, so a click meets the item that was drawn there. Derived dialogs change what a
// cell shows and what a click does.
constexpr int kGridX = 60, kGridY = 100, kGridWidth = 382;
}

CGridDialog::CGridDialog(UINT nIDTemplate, CWnd* pParent, CPalette* pPalette, int nOkResult, CInventory* pShown,
                         CInventory* pBackpack, int nGridHeight, int nMaxGap)
    : CScrollDialog(nIDTemplate, pParent, pPalette, nOkResult),
      m_pShown(pShown),
      m_pBackpack(pBackpack),
      m_nGridHeight(nGridHeight) {
    // The hero is told by the log he carries; without a backpack the texts name Fenk.
    m_bFirstHero = pBackpack && pBackpack->FindItem(ITEM_TOSK_LOG) ? TRUE : FALSE;
    GridFit cols = FitGrid(kGridWidth, scrollgeo::kCell, 6, nMaxGap);
    GridFit rows = FitGrid(nGridHeight, scrollgeo::kCell, 3, nMaxGap);
    m_nColumns = cols.nCount;
    m_nColumnGap = cols.nGap;
    m_nRows = rows.nCount;
    m_nRowGap = rows.nGap;
}

int CGridDialog::ItemCount() const { return m_pShown ? m_pShown->GetItemCount() : 0; }

BOOL CGridDialog::CanPageBack() const { return m_nFirst > 0; }
BOOL CGridDialog::CanPageForward() const { return m_nFirst + PageSize() < ItemCount(); }

// Returns TRUE only when the first item changed. With 18 cells and 40 items, forward goes 0, 18,
// 36 and stops there, since 36 + 18 passes 40.
BOOL CGridDialog::Page(PageMove move) {
    const int before = m_nFirst;
    switch (move) {
        case PAGE_BACK:
            if (m_nFirst > 0) m_nFirst = m_nFirst - PageSize() < 0 ? 0 : m_nFirst - PageSize();
            break;
        case PAGE_FORWARD:
            if (CanPageForward()) m_nFirst += PageSize();
            break;
        case PAGE_END:
            // Shows a full last page instead of keeping to whole page steps: 40 items and 18 cells
            // start at 22, and paging back from there gives 4, then 0.
            m_nFirst = ItemCount() - PageSize() < 0 ? 0 : ItemCount() - PageSize();
            break;
        case PAGE_HOME: m_nFirst = 0; break;
    }
    return m_nFirst != before;
}

// Cells run row by row: with 6 columns, cell 8 is in column 2 of row 1, both counted from 0.
CPoint CGridDialog::CellOrigin(int i) const {
    return CPoint((i % m_nColumns) * (scrollgeo::kCell + m_nColumnGap) + kGridX,
                  (i / m_nColumns) * (scrollgeo::kCell + m_nRowGap) + kGridY);
}

int CGridDialog::HitTest(CPoint p) const {
    // Must come before the divisions, which round toward zero and would put a point just left of
    // or above the grid in column or row 0.
    if (p.x < kGridX || p.x >= kGridX + kGridWidth || p.y < kGridY || p.y >= kGridY + m_nGridHeight) return -1;
    const int col = (p.x - kGridX) / (scrollgeo::kCell + m_nColumnGap);
    const int row = (p.y - kGridY) / (scrollgeo::kCell + m_nRowGap);
    // Space left over past the last column or row can divide to an index beyond the grid.
    if (col >= m_nColumns || row >= m_nRows) return -1;
    CPoint at = CellOrigin(col + row * m_nColumns);
    // The division counts the gap after a cell as part of it; a point in the gap hits nothing.
    if (p.x >= at.x + scrollgeo::kCell || p.y >= at.y + scrollgeo::kCell) return -1;
    return col + row * m_nColumns;
}

CItem* CGridDialog::ItemAt(CPoint point) const {
    const int hit = HitTest(point);
    if (hit < 0 || !m_pShown) return nullptr;
    return m_pShown->FetchItem(m_nFirst + hit);
}

CRect CGridDialog::PageBand() const { return CRect(0, kGridY, scrollgeo::kWidth, kGridY + m_nGridHeight); }

void CGridDialog::DrawCell(CDC* pDC, const CItem* pItem, CPoint at) {
    const ItemInfo* info = GetItemInfo(pItem->GetId());
    if (info && info->pszPicture)
        PaintMaskedBitmapFile(pDC, m_pPalette, info->pszPicture, at.x, at.y, scrollgeo::kCell, scrollgeo::kCell);
}

void CGridDialog::DrawQuantity(CDC* pDC, const CItem* pItem, CPoint at) {
    const int32_t q = pItem->GetQuantity();
    // A single item carries no number.
    if (q == 1) return;
    char sz[16];
    std::snprintf(sz, sizeof sz, "%ld", (long)q);
    CPalette* pOldPal = m_pPalette ? pDC->SelectPalette(m_pPalette, FALSE) : nullptr;
    if (m_pPalette) pDC->RealizePalette();
    CFont* pOld = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(PALETTERGB(255, 0, 0));
    pDC->TextOut(at.x, at.y, sz, (int)std::strlen(sz));
    // Font and palette go back because the context belongs to the caller.
    if (pOld) pDC->SelectObject(pOld);
    if (m_pPalette) pDC->SelectPalette(pOldPal, FALSE);
}

void CGridDialog::DrawPage(CDC* pDC) {
    const int n = ItemCount();
    int i = 0;
    // Fetches only the page's first item by index and follows the list from there, ending at a
    // full page or the last item.
    for (CItem* item = m_pShown ? m_pShown->FetchItem(m_nFirst) : nullptr; item && i < PageSize();
         item = item->GetNext(), ++i)
        DrawCell(pDC, item, CellOrigin(i));
    DrawMoreMarker(pDC, m_nFirst + PageSize() < n);
}

void CGridDialog::ClickPoint(CPoint point) {
    if (CItem* item = ItemAt(point)) ClickItem(item);
}

void CGridDialog::ShowCrownsLine() {
    const CItem* money = m_pBackpack ? m_pBackpack->FindItem(ITEM_MONEY) : nullptr;
    char sz[64];
    // No money item and a quantity of 0 read the same.
    if (money && money->GetQuantity() > 0)
        std::snprintf(sz, sizeof sz, m_bFirstHero ? "Tosk has %ld Crowns" : "Fenk has %ld Crowns",
                      (long)money->GetQuantity());
    else
        std::snprintf(sz, sizeof sz, "%s", m_bFirstHero ? "Tosk has no Crowns" : "Fenk has no Crowns");
    ShowLine(m_pLine2, m_szLine2, sz, PALETTERGB(128, 0, 128));
}

// The pawn shop: a hero sells items of his backpack for crowns; what he
// sells goes into one of the shops' stocks.
#include <cstdio>

#include "boardres.h"
#include "board/scrolldlg.h"
#include "gamelib/text.h"
#include "records/boardtables.h"
#include "records/inventory.h"

namespace {
// Names the open shop for PAWNHOOKPROC, which gets no object of its own. SetCurrent sets it and
// the destructor clears it.
CPawnShop* g_pPawnShop = nullptr;
HHOOK g_hPawnHook = nullptr;
constexpr COLORREF kPurple = PALETTERGB(128, 0, 128);

// An item missing from the table is priced 0, which the shop treats as unsellable.
int price_of(const CItem* pItem) {
    const ItemInfo* info = GetItemInfo(pItem->GetId());
    return info ? info->nPrice : 0;
}
}  // namespace

LRESULT PAWNHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam) {
    return CScrollDialog::HookKey(g_pPawnShop, g_hPawnHook, nCode, wParam, lParam);
}

CPawnShop::CPawnShop(CWnd* pParent, CPalette* pPalette, CInventory* pReceiver, CInventory* pBackpack)
    : CGridDialog(IDD_PAWNSHOP, pParent, pPalette, IDD_PAWNSHOP, pBackpack, pBackpack, 195, 4),
      m_pReceiver(pReceiver) {}

CPawnShop::~CPawnShop() {
    if (g_pPawnShop == this) g_pPawnShop = nullptr;
}

HOOKPROC CPawnShop::OwnHookProc() const { return &PAWNHOOKPROC; }
HHOOK& CPawnShop::HookHandle() { return g_hPawnHook; }
void CPawnShop::SetCurrent(CScrollDialog* p) { g_pPawnShop = static_cast<CPawnShop*>(p); }

void CPawnShop::DrawTexts(CDC* pDC) {
    if (m_pTitle) m_pTitle->DisplayText(pDC, "Pawn Shop", 32, 900, kPurple);
    CScrollDialog::DrawTexts(pDC);
}

void CPawnShop::DrawPage(CDC* pDC) {
    if (ItemCount() == 0) return;
    CGridDialog::DrawPage(pDC);
}

void CPawnShop::DrawCell(CDC* pDC, const CItem* pItem, CPoint at) {
    CGridDialog::DrawCell(pDC, pItem, at);
    DrawQuantity(pDC, pItem, at);
}

HCURSOR CPawnShop::TrackPoint(CPoint point) {
    CItem* item = ItemAt(point);
    // Away from the items the first line is emptied and the second shows the crowns again.
    if (!item) {
        ClearLine(m_pLine1, m_szLine1);
        ShowCrownsLine();
        return Arrow();
    }
    const int p = price_of(item);
    // The wording for a price of 1 has no placeholder; printf functions ignore the extra argument.
    char sz[64];
    if (p <= 0)
        std::snprintf(sz, sizeof sz, "%s", "That can't be sold here");
    else if (item->GetQuantity() == 1)
        std::snprintf(sz, sizeof sz, p == 1 ? "It can be sold for 1 Crown" : "It can be sold for %d Crowns", p);
    else
        std::snprintf(sz, sizeof sz, p == 1 ? "One can be sold for 1 Crown" : "One can be sold for %d Crowns", p);
    ShowLine(m_pLine1, m_szLine1, CItem::GetDescription(item->GetId(), item->GetQuantity()), kPurple);
    ShowLine(m_pLine2, m_szLine2, sz, kPurple);
    return p > 0 ? LibraryCursor(IDC_PAWN_ITEM) : Arrow();
}

// Sells one piece per click. From a stack of three priced 5, the backpack gains 5 crowns and keeps
// two; the receiver gains one.
void CPawnShop::ClickItem(CItem* pItem) {
    const int p = price_of(pItem);
    if (p <= 0 || !m_pBackpack) return;
    PlayBoardEffect(this, m_bFirstHero ? ".\\sound\\gsps7.wav" : ".\\sound\\gsps8.wav");
    m_pBackpack->AddItemQuantity(ITEM_MONEY, p);
    // The last piece moves as the object itself. It must leave the backpack before the receiver
    // takes it over, or before it is deleted when there is no receiver.
    if (pItem->GetQuantity() < 2) {
        m_pBackpack->RemoveItem(pItem);
        if (m_pReceiver)
            m_pReceiver->AddItem(pItem);
        else
            delete pItem;
    } else {
        // The object stays with the hero here, so the receiver is given a quantity by item number
        // instead.
        m_pBackpack->DiscardItemQuantity(pItem, 1);
        if (m_pReceiver) m_pReceiver->AddItemQuantity(pItem->GetId(), 1);
    }
    // From here pItem may be deleted or belong to the receiver, so it must not be read again.
    ShowLine(m_pLine1, m_szLine1, "Thank you!!!", PALETTERGB(0, 0, 255));
    ClearLine(m_pLine2, m_szLine2);
    // The sale changed the backpack, so the grid and its quantities have to be drawn anew.
    RepaintPage();
}

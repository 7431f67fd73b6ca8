// The General Store and the Black Market: a hero buys items of the shop's
// stock with the crowns in his backpack.
#include <cstdio>
#include <cstdlib>

#include "boardres.h"
#include "board/scrolldlg.h"
#include "gamelib/text.h"
#include "records/boardtables.h"
#include "records/inventory.h"

namespace {
// A hook procedure gets no object pointer, so the current store and its hook handle are kept here
// for STOREHOOKPROC.
CStore* g_pStore = nullptr;
HHOOK g_hStoreHook = nullptr;
constexpr COLORREF kPurple = PALETTERGB(128, 0, 128);
constexpr COLORREF kBlue = PALETTERGB(0, 0, 255);
}  // namespace

LRESULT STOREHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam) {
    return CScrollDialog::HookKey(g_pStore, g_hStoreHook, nCode, wParam, lParam);
}

CStore::CStore(CWnd* pParent, CPalette* pPalette, CInventory* pStock, CInventory* pBackpack)
    : CGridDialog(IDD_STORE, pParent, pPalette, IDD_STORE, pStock, pBackpack, 195, 4) {}

CStore::~CStore() {
    // Cleared only if it still points here, so that another store that has become current keeps
    // its keys.
    if (g_pStore == this) g_pStore = nullptr;
}

HOOKPROC CStore::OwnHookProc() const { return &STOREHOOKPROC; }
HHOOK& CStore::HookHandle() { return g_hStoreHook; }
// The cast holds only for a CStore or null.
void CStore::SetCurrent(CScrollDialog* p) { g_pStore = static_cast<CStore*>(p); }

// The title is the name of the inventory shown, read at each drawing, so one class serves both
// shops.
void CStore::DrawTexts(CDC* pDC) {
    if (m_pTitle && m_pShown) m_pTitle->DisplayText(pDC, m_pShown->GetName(), 32, 900, kPurple);
    CScrollDialog::DrawTexts(pDC);
}

// Over an item, the first line describes it and the second gives its price; elsewhere the item's
// line is cleared and the crowns are shown.
HCURSOR CStore::TrackPoint(CPoint point) {
    CItem* item = ItemAt(point);
    if (!item) {
        ClearLine(m_pLine1, m_szLine1);
        ShowCrownsLine();
        return Arrow();
    }
    const ItemInfo* info = GetItemInfo(item->GetId());
    const int p = info ? info->nPrice : 0;
    char sz[64];
    // The wording depends on the stock, the plural on the price. The formats for a price of 1 have
    // no %d, and the extra argument is then ignored.
    if (item->GetQuantity() == 1)
        std::snprintf(sz, sizeof sz, p == 1 ? "It can be bought for 1 Crown" : "It can be bought for %d Crowns", p);
    else
        std::snprintf(sz, sizeof sz, p == 1 ? "One can be bought for 1 Crown" : "One can be bought for %d Crowns", p);
    ShowLine(m_pLine1, m_szLine1, CItem::GetDescription(item->GetId(), item->GetQuantity()), kPurple);
    ShowLine(m_pLine2, m_szLine2, sz, kPurple);
    return LibraryCursor(IDC_STORE_ITEM);
}

// Sells one piece per click. The crowns must cover the price: with 2 crowns an item for 3 is
// refused and nothing changes hands.
void CStore::ClickItem(CItem* pItem) {
    const ItemInfo* info = GetItemInfo(pItem->GetId());
    const int p = info ? info->nPrice : 0;
    // A missing backpack or one without a money item leads to the refusal below.
    CItem* money = m_pBackpack ? m_pBackpack->FindItem(ITEM_MONEY) : nullptr;
    if (money && money->GetQuantity() >= p) {
        ShowLine(m_pLine1, m_szLine1, "Thanks for the purchase!", kBlue);
        // One of two thanks is picked at random, from a separate pair for each hero.
        const BOOL second = std::rand() & 1;
        PlayBoardEffect(this, m_bFirstHero ? (second ? ".\\sound\\gsps3.wav" : ".\\sound\\gsps1.wav")
                                           : (second ? ".\\sound\\gsps4.wav" : ".\\sound\\gsps2.wav"));
        m_pBackpack->DiscardItemQuantity(money, p);
        // The last piece moves as the object itself: it leaves the stock before the backpack takes
        // it, and the page is repainted because its place is now empty. With more in stock, the
        // count drops by one and the backpack gains one by id.
        if (pItem->GetQuantity() < 2) {
            m_pShown->RemoveItem(pItem);
            m_pBackpack->AddItem(pItem);
            RepaintPage();
        } else {
            m_pShown->DiscardItemQuantity(pItem, 1);
            m_pBackpack->AddItemQuantity(pItem->GetId(), 1);
        }
    } else {
        ShowLine(m_pLine1, m_szLine1, "Not have enough crowns to buy that!", kBlue);
        PlayBoardEffect(this, m_bFirstHero ? ".\\sound\\gsps5.wav" : ".\\sound\\gsps6.wav");
    }
    // The price goes after either outcome, while the answer stays on the first line.
    ClearLine(m_pLine2, m_szLine2);
}

// The backpack: the items a hero carries, what each is, an item's sound,
// and the hero's log opened in the notebook.
#include "boardres.h"
#include "board/scrolldlg.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "records/boardtables.h"
#include "records/inventory.h"

namespace {
// Specialises the paged item grid for the hero's own possessions: one inventory serves both as the
// list shown and as the backpack. Pointing at an item writes its description and picks the cursor,
// and also marks an item that has a sound; a click then acts on the flag it finds. The open dialog
// is kept in a file-wide pointer so that the keyboard hook, a plain function without an object,
// can reach it.
CBackpack* g_pBackpack = nullptr;
HHOOK g_hBackpackHook = nullptr;
constexpr COLORREF kPurple = PALETTERGB(128, 0, 128);
}  // namespace

LRESULT BACKPACKHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam) {
    return CScrollDialog::HookKey(g_pBackpack, g_hBackpackHook, nCode, wParam, lParam);
}

CBackpack::CBackpack(CWnd* pParent, CPalette* pPalette, CInventory* pBackpack)
    : CGridDialog(IDD_BACKPACK, pParent, pPalette, IDD_BACKPACK, pBackpack, pBackpack, 205, 9) {}

CBackpack::~CBackpack() {
    // Clears the pointer only while it still names this dialog, so no pointer to a destroyed
    // object stays behind and another dialog registered since is kept.
    if (g_pBackpack == this) g_pBackpack = nullptr;
}

HOOKPROC CBackpack::OwnHookProc() const { return &BACKPACKHOOKPROC; }
HHOOK& CBackpack::HookHandle() { return g_hBackpackHook; }
void CBackpack::SetCurrent(CScrollDialog* p) { g_pBackpack = static_cast<CBackpack*>(p); }

void CBackpack::MakeTexts(CDC* pDC) {
    CRect title(75, 55, 427, 95);
    m_pTitle = new (std::nothrow) CText(pDC, m_pPalette, &title, JUSTIFY_CENTER);
}

void CBackpack::DrawTexts(CDC* pDC) {
    if (m_pTitle && m_pShown) m_pTitle->DisplayText(pDC, m_pShown->GetName(), 32, 900, kPurple);
    if (m_pLine1 && m_szLine1[0]) m_pLine1->DisplayText(pDC, m_szLine1, 24, 700, kPurple);
}

void CBackpack::DrawCell(CDC* pDC, const CItem* pItem, CPoint at) {
    CGridDialog::DrawCell(pDC, pItem, at);
    DrawQuantity(pDC, pItem, at);
}

// ClearLine still needs the text object, so it runs before the delete. TrackPoint makes a new one
// when an item is next pointed at.
void CBackpack::DropItemLine() {
    if (!m_pLine1) return;
    ClearLine(m_pLine1, m_szLine1);
    delete m_pLine1;
    m_pLine1 = nullptr;
}

HCURSOR CBackpack::TrackPoint(CPoint point) {
    CItem* item = ItemAt(point);
    if (!item) {
        DropItemLine();
        return Arrow();
    }
    HCURSOR c = Arrow();
    const ItemInfo* info = GetItemInfo(item->GetId());
    // The log is tested first, so its flag is not replaced by ITEMFLAG_HOVER and ClickItem still
    // opens the notebook.
    if (item->GetFlag() == ITEMFLAG_LOG) {
        c = LibraryCursor(IDC_BACKPACK_LOG);
    } else if (info && info->pszSound) {
        c = LibraryCursor(IDC_BACKPACK_SOUND);
        item->SetFlag(ITEMFLAG_HOVER);
    }
    if (!m_pLine1) {
        CDC* pDC = GetDC();
        if (pDC) {
            CRect r(75, 315, 427, 345);
            m_pLine1 = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_CENTER);
            ReleaseDC(pDC);
        }
    }
    ShowLine(m_pLine1, m_szLine1, CItem::GetDescription(item->GetId(), item->GetQuantity()), kPurple, 24);
    return c;
}

void CBackpack::ClickItem(CItem* pItem) {
    if (pItem->GetFlag() == ITEMFLAG_LOG) {
        if (!m_pBackpack->FindItem(ITEM_TOSK_LOG) && !m_pBackpack->FindItem(ITEM_FENK_LOG)) return;
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
        {
            // The inner block destroys the notebook before OK is enabled and given the focus
            // again.
            CNotebook notebook(this, m_pPalette, pItem->GetFirstNote(), nullptr);
            notebook.DoModal();
        }
        if (CWnd* ok = GetDlgItem(IDOK)) {
            ok->EnableWindow(TRUE);
            GotoDlgCtrl(ok);
        }
        m_bActive = TRUE;
    } else if (pItem->GetFlag() == ITEMFLAG_HOVER) {
        const ItemInfo* info = GetItemInfo(pItem->GetId());
        if (info && info->pszSound) PlayBoardEffect(this, info->pszSound);
    }
}

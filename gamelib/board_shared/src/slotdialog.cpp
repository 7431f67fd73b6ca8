// The slot list shared by the save and restore dialogs.
#include "slotdialog.h"

#include <algorithm>
#include <new>

#include "gamelib/gameutil.h"

BEGIN_MESSAGE_MAP(CSlotListDialog, CArtDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSlotListDialog::CSlotListDialog(CWnd* pParent, CPalette* pPalette, UINT nIDTemplate, LPCSTR lpszArtPath,
                                 int nFirstSlotId, LPCSTR lpszTitle)
    : CArtDialog(pParent, pPalette, nIDTemplate, lpszArtPath, -1, -1, TRUE),
      m_nFirstSlotId(nFirstSlotId),
      m_pszTitle(lpszTitle) {}

CSlotListDialog::~CSlotListDialog() { FreeControls(); }

// Needs the window to exist and the slot controls to have consecutive ids. It stores new objects
// over the old pointers without freeing them, so FreeControls must come before a second call.
void CSlotListDialog::LayOut(int top, int step, const char* const apszTexts[SAVE_SLOT_COUNT], const int anButtons[2],
                             int gap, const CRect& title) {
    CRect r;
    GetClientRect(&r);
    // Leaves at least 20 pixels at each side: a client width of 218 gives rows 178 wide starting
    // at 20.
    const int width = std::min(260, (int)r.Width() - 40), left = (r.Width() - width) / 2;
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
        HWND item = ::GetDlgItem(m_hWnd, m_nFirstSlotId + i);
        if (!item) continue;
        ::MoveWindow(item, left, top + step * i, width, 26, FALSE);
        ::SetWindowText(item, apszTexts[i]);
        m_apSlots[i] = MakeDialogButton<CColorButton>(this, m_nFirstSlotId + i, m_pPalette);
    }
    // A second id of 0 means a single, centred button.
    const int count = anButtons[1] ? 2 : 1;
    const int bw = std::min(count == 2 ? 120 : 110, (int)r.Width() / 2 - 20);
    const int by = top + step * (SAVE_SLOT_COUNT - 1) + 26 + gap;
    for (int k = 0; k < count; ++k) {
        // Two buttons stand 10 pixels either side of the middle: in a width of 218 each is 89
        // wide, at x 10 and 119.
        int x = count == 1 ? (r.Width() - bw) / 2 : k == 0 ? r.Width() / 2 - bw - 10 : r.Width() / 2 + 10;
        ::MoveWindow(::GetDlgItem(m_hWnd, anButtons[k]), x, by, bw, 28, FALSE);
        m_apButtons[k] = MakeDialogButton<CColorButton>(this, anButtons[k], m_pPalette);
    }
    CDC* pDC = GetDC();
    CRect box = title;
    m_pTitle = new (std::nothrow) CText(pDC, m_pPalette, &box, JUSTIFY_CENTER);
    ReleaseDC(pDC);
}

// Gives -1 for a control that is not a slot, so command handlers can tell the two apart.
int CSlotListDialog::SlotOf(int nID) const {
    return nID >= m_nFirstSlotId && nID < m_nFirstSlotId + SAVE_SLOT_COUNT ? nID - m_nFirstSlotId : -1;
}

void CSlotListDialog::OnPaint() {
    // The picture goes first, as it would cover the title.
    CArtDialog::OnPaint();
    if (!m_pTitle || !m_pszTitle) return;
    CDC* pDC = GetDC();
    m_pTitle->DisplayText(pDC, m_pszTitle, 25, 700, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

// Runs in Close and again in the destructor, so the title pointer is cleared to make the second
// delete harmless.
void CSlotListDialog::FreeControls() {
    DeleteAll(m_apSlots);
    DeleteAll(m_apButtons);
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CSlotListDialog::Close(int nResult) {
    FreeControls();
    // Drops any pending repaint, as the title and buttons are already gone.
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

// "Restore an Old Board Game": the restore dialog over the six slots of the
// saved games file and the game of the chosen slot taken into the record.
#include <algorithm>
#include <cstring>
#include <new>

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/gameutil.h"
#include "gamelib/text.h"
#include "saveslot_file.h"
#include "shell.h"

namespace {

constexpr UINT IDD_RESTORE = 252;
constexpr int IDC_RESTORE_FIRST_SLOT = 1040;  // 1040..1045
const char kSaveFile[] = "TOSKFENK.SAV";
const char kScrollArt[] = ".\\ART\\MLSCROLL.BMP";

class CRestoreDialog : public CArtDialog {
public:
    CRestoreDialog(CWnd* pParent, CPalette* pPalette, const char (*pDescriptions)[SLOT_TEXT_SIZE], const int* pInUse)
        : CArtDialog(pParent, pPalette, IDD_RESTORE, kScrollArt, -1, -1, TRUE),
          m_pDescriptions(pDescriptions),
          m_pInUse(pInUse) {}
    ~CRestoreDialog() override { FreeControls(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { Close(-1); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Close(int nResult);
    void FreeControls();

    const char (*m_pDescriptions)[SLOT_TEXT_SIZE];
    const int* m_pInUse;
    CColorButton* m_apSlots[SAVE_SLOT_COUNT] = {};
    CColorButton* m_pCancel = nullptr;
    CText* m_pTitle = nullptr;
};

BEGIN_MESSAGE_MAP(CRestoreDialog, CArtDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CRestoreDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CRect r;
    GetClientRect(&r);
    // The slots stacked under the title as the main menu stacks its
    // buttons, Cancel below them.
    int width = std::min(250, (int)r.Width() - 20), left = (r.Width() - width) / 2;
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
        HWND item = ::GetDlgItem(m_hWnd, IDC_RESTORE_FIRST_SLOT + i);
        if (!item) continue;
        ::MoveWindow(item, left, 92 + 30 * i, width, 26, FALSE);
        m_apSlots[i] = MakeDialogButton<CColorButton>(this, IDC_RESTORE_FIRST_SLOT + i, g_shell.pPalette);
        ::SetWindowText(item, m_pInUse[i] ? m_pDescriptions[i] : "empty");
        ::EnableWindow(item, m_pInUse[i] ? TRUE : FALSE);
    }
    int bw = std::min(110, (int)r.Width() / 2 - 20);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDCANCEL), (r.Width() - bw) / 2, r.Height() - 50, bw, 28, FALSE);
    m_pCancel = MakeDialogButton<CColorButton>(this, IDCANCEL, g_shell.pPalette);

    // The title goes under the scroll's own heading, across its width.
    CDC* pDC = GetDC();
    CRect title(0, 56, r.Width(), 88);
    m_pTitle = new (std::nothrow) CText(pDC, g_shell.pPalette, &title, JUSTIFY_CENTER);
    ReleaseDC(pDC);
    ::SetFocus(::GetDlgItem(m_hWnd, IDCANCEL));
    return FALSE;  // the focus is set
}

void CRestoreDialog::OnPaint() {
    CArtDialog::OnPaint();
    if (!m_pTitle) return;
    CDC* pDC = GetDC();
    m_pTitle->DisplayText(pDC, "Restore Game", 25, 700, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

BOOL CRestoreDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    if (HIWORD(lParam) == BN_CLICKED) {
        if (id >= IDC_RESTORE_FIRST_SLOT && id < IDC_RESTORE_FIRST_SLOT + SAVE_SLOT_COUNT) {
            Close(id - IDC_RESTORE_FIRST_SLOT);
            return TRUE;
        }
        if (id == IDCANCEL) {
            Close(-1);
            return TRUE;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Enter acts on the button that has the focus.
void CRestoreDialog::OnOK() {
    HWND focus = ::GetFocus();
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i)
        if (focus && focus == ::GetDlgItem(m_hWnd, IDC_RESTORE_FIRST_SLOT + i) && m_pInUse[i]) {
            Close(i);
            return;
        }
    if (focus && focus == ::GetDlgItem(m_hWnd, IDCANCEL)) Close(-1);
}

void CRestoreDialog::FreeControls() {
    for (CColorButton*& b : m_apSlots) {
        delete b;
        b = nullptr;
    }
    delete m_pCancel;
    m_pCancel = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CRestoreDialog::Close(int nResult) {
    FreeControls();
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

}  // namespace

BOOL CMainWindow::RestoreGame() {
    MakeProgramDirectoryCurrent();
    if (!FileExists(kSaveFile)) return FALSE;
    int err = ERR_NONE;
    BOOL restored = FALSE;
    // A file cut short is completed first, so that its slots can be read.
    err = PrepareSaveFile(kSaveFile);
    static char descriptions[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE];
    int inUse[SAVE_SLOT_COUNT] = {};
    if (!err) err = ReadSlotDescriptions(kSaveFile, descriptions, inUse);
    if (!err) {
        int slot = -1;
        {
            CRestoreDialog dialog(this, g_shell.pPalette, descriptions, inUse);
            slot = dialog.DoModal();
        }
        if (slot >= 0 && slot < SAVE_SLOT_COUNT) {
            // The whole slot is read and checked before the current game is let go.
            auto* data = new (std::nothrow) SaveSlot;
            if (!data)
                err = ERR_MEMORY;
            else if (!g_shell.pGameRecord)
                err = ERR_MEMORY;
            else
                err = LoadSlot(kSaveFile, slot, data);
            if (!err) err = SlotToRecord(*data, g_shell.pGameRecord);
            restored = err == ERR_NONE;
            delete data;
        }
    }
    if (g_shell.pGameRecord) ApplyShellSettings(g_shell.pGameRecord, CurrentNewGameSettings());
    if (err) {
        // The main menu comes back; the program goes on.
        ::MessageBox(m_hWnd, ErrorText((ERROR_CODE)err), "Fatal Error!", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return restored;
}

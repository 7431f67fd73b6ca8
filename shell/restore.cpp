// "Restore an Old Board Game": the restore dialog over the six slots of the
// saved games file and the game of the chosen slot taken into the record.
#include <algorithm>
#include <cstring>
#include <new>

#include "gamelib/gameutil.h"
#include "saveslot_file.h"
#include "slotdialog.h"
#include "shell.h"

namespace {

constexpr UINT IDD_RESTORE = 252;
constexpr int IDC_RESTORE_FIRST_SLOT = 1040;  // 1040..1045
const char kSaveFile[] = "TOSKFENK.SAV";
const char kScrollArt[] = ".\\ART\\MLSCROLL.BMP";

class CRestoreDialog : public CSlotListDialog {
public:
    CRestoreDialog(CWnd* pParent, CPalette* pPalette, const char (*pDescriptions)[SLOT_TEXT_SIZE], const int* pInUse)
        : CSlotListDialog(pParent, pPalette, IDD_RESTORE, kScrollArt, IDC_RESTORE_FIRST_SLOT, "Restore Game"),
          m_pDescriptions(pDescriptions),
          m_pInUse(pInUse) {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { Close(-1); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const char (*m_pDescriptions)[SLOT_TEXT_SIZE];
    const int* m_pInUse;
};

BOOL CRestoreDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CRect r;
    GetClientRect(&r);
    const char* texts[SAVE_SLOT_COUNT];
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) texts[i] = m_pInUse[i] ? m_pDescriptions[i] : "empty";
    const int buttons[2] = {IDCANCEL, 0};
    // The title goes under the scroll's own heading, across its width.
    LayOut(92, 30, texts, buttons, 12, CRect(0, 56, r.Width(), 88));
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RESTORE_FIRST_SLOT + i), m_pInUse[i] ? TRUE : FALSE);
    ::SetFocus(::GetDlgItem(m_hWnd, IDCANCEL));
    return FALSE;  // the focus is set
}

BOOL CRestoreDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    if (HIWORD(lParam) == BN_CLICKED) {
        if (SlotOf(id) >= 0) {
            Close(SlotOf(id));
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
    if (!focus) return;
    int slot = SlotOf(::GetDlgCtrlID(focus));
    if (slot >= 0 && m_pInUse[slot])
        Close(slot);
    else if (focus == ::GetDlgItem(m_hWnd, IDCANCEL))
        Close(-1);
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

// Saving the board game: the save dialog on the scroll, and the save itself
// into the chosen slot of the saved games file in the program directory.
#include "board/savegame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "gamelib/gameutil.h"
#include "records/gamerecord.h"
#include "saveslot_file.h"
#include "saveslot_record.h"
#include "slotdialog.h"
#include "widenotice.h"

namespace {

constexpr UINT IDD_SAVE_GAME = 2000;
constexpr int IDC_SAVE_FIRST_SLOT = 2001;  // 2001..2006
constexpr int IDC_SAVE_FIRST_EDIT = 2007;  // 2007..2012
constexpr int IDC_SAVE_SAVE = IDOK, IDC_SAVE_DONT = IDCANCEL;
constexpr int IDC_WAIT_CURSOR = 2030;
constexpr int kEditLimit = 25;
// The pause runs under the wait cursor, before the slot is encoded and written.
constexpr DWORD kSaveDelayMs = 2000;
// Where an error was met, for the log line.
constexpr int kLineBeforeWrite = 184, kLineWrite = 319;

const char kScrollArt[] = ".\\ART\\MLSCROLL.BMP";

// Shows each slot as a button and swaps in an edit field for the one chosen. SaveGame reads the
// modal result as a slot index, with -1 for a cancelled save.
class CSaveDialog : public CSlotListDialog {
public:
    CSaveDialog(CWnd* pParent, CPalette* pPalette, char (*pDescriptions)[SLOT_TEXT_SIZE])
        : CSlotListDialog(pParent, pPalette, IDD_SAVE_GAME, kScrollArt, IDC_SAVE_FIRST_SLOT, "Save Game"),
          m_pDescriptions(pDescriptions) {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { Close(-1); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseSlot(int nSlot);

    // Borrowed from the caller, so the array must outlive the dialog. Only OnOK writes to it,
    // which leaves a cancelled dialog's descriptions unchanged.
    char (*m_pDescriptions)[SLOT_TEXT_SIZE];
    // Zero-based once a slot is chosen, and added to both first control ids: slot 2 is button 2003
    // and edit 2009.
    int m_nChosen = -1;
};

BOOL CSaveDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    const char* texts[SAVE_SLOT_COUNT];
    // "empty" is only a label. The array entry stays blank, so choosing an unused slot opens a
    // blank edit.
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) texts[i] = m_pDescriptions[i][0] ? m_pDescriptions[i] : "empty";
    const int buttons[2] = {IDC_SAVE_SAVE, IDC_SAVE_DONT};
    LayOut(88, 32, texts, buttons, 14, CRect(198, 40, 367, 80));
    // Each slot's edit lies over its button, hidden until the slot is chosen.
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
        HWND button = ::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_SLOT + i), edit = ::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_EDIT + i);
        if (!button || !edit) continue;
        RECT r;
        ::GetWindowRect(button, &r);
        // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its
        // parent's client coordinates.
        POINT at{r.left, r.top};
        ::ScreenToClient(m_hWnd, &at);
        ::MoveWindow(edit, at.x, at.y, r.right - r.left, r.bottom - r.top, FALSE);
        ::ShowWindow(edit, SW_HIDE);
        ::SendMessage(edit, EM_LIMITTEXT, kEditLimit, 0);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_SAVE), FALSE);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_SAVE_DONT));
    return FALSE;  // the focus is set
}

// Undoes the earlier choice before making the new one, so one edit at most is visible and one slot
// button at most is disabled. The edit is filled from the stored description each time, so text
// typed for a slot is dropped when another slot is chosen.
void CSaveDialog::ChooseSlot(int nSlot) {
    if (m_nChosen >= 0) {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_EDIT + m_nChosen), SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_SLOT + m_nChosen), TRUE);
    }
    m_nChosen = nSlot;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_SAVE), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_SLOT + nSlot), FALSE);
    HWND edit = ::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_EDIT + nSlot);
    if (!edit) return;
    ::SetWindowText(edit, m_pDescriptions[nSlot]);
    ::ShowWindow(edit, SW_SHOW);
    ::SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
    ::SetFocus(edit);
}

BOOL CSaveDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    if (HIWORD(lParam) == BN_CLICKED) {
        if (SlotOf(id) >= 0) {
            ChooseSlot(SlotOf(id));
            return TRUE;
        }
        if (id == IDC_SAVE_SAVE) {
            OnOK();
            return TRUE;
        }
        if (id == IDC_SAVE_DONT) {
            Close(-1);
            return TRUE;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

// Enter saves once a slot is chosen, as "&Save" does.
void CSaveDialog::OnOK() {
    // Enter can arrive before any slot is chosen; the dialog then simply stays open.
    if (m_nChosen < 0) return;
    char text[kEditLimit + 1] = {};
    ::GetDlgItemText(m_hWnd, IDC_SAVE_FIRST_EDIT + m_nChosen, text, sizeof text);
    // The whole entry is cleared first, so no tail of a longer old description remains behind a
    // shorter new one. SaveGame later copies the full SLOT_TEXT_SIZE bytes.
    std::memset(m_pDescriptions[m_nChosen], 0, SLOT_TEXT_SIZE);
    std::memcpy(m_pDescriptions[m_nChosen], text, std::min<size_t>(std::strlen(text), SLOT_DESCRIPTION_TYPED));
    Close(m_nChosen);
}

void Notice(CWnd* pParent, CPalette* pPalette, const char* pszButton, const char* a, const char* b,
            const char* c = nullptr) {
    CWideNoticeDialog notice(pParent, pPalette, pszButton, a, b, c);
    notice.DoModal();
}

}  // namespace

// Returns TRUE only after the slot has been stored. Missing arguments and a cancelled dialog
// return FALSE silently; errors also show a notice and add a log line.
BOOL SaveGame(const char* pszFileName, CGameRecord* pRecord, CPalette* pPalette, CWnd* pParent) {
    if (!pszFileName || !pRecord) return FALSE;
    int err = ERR_NONE, line = kLineBeforeWrite;
    char path[256];
    // The directory field may fill its array without a terminator, so its length is bounded here
    // and passed to the format as a precision.
    size_t dirLen = strnlen(pRecord->szProgramDir, sizeof pRecord->szProgramDir);
    const char* sep = dirLen > 0 && pRecord->szProgramDir[dirLen - 1] == '\\' ? "" : "\\";
    int n = std::snprintf(path, sizeof path, "%.*s%s%s", (int)dirLen, pRecord->szProgramDir, sep, pszFileName);
    // snprintf returns the length it needed, so 256 or more means that the path was cut short.
    if (n < 0 || n >= (int)sizeof path) err = ERR_PATH;

    char descriptions[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE];
    int inUse[SAVE_SLOT_COUNT];
    // Each step runs only if those before it succeeded, so the first error code is the one that
    // gets logged.
    if (!err) err = PrepareSaveFile(path);
    if (!err) err = ReadSlotDescriptions(path, descriptions, inUse);
    if (!err) {
        int slot = -1;
        {
            // The inner scope destroys the dialog object before the wait cursor and the write.
            CSaveDialog dialog(pParent, pPalette, descriptions);
            slot = dialog.DoModal();
        }
        // Leaves before StoreSlot, with bChanged untouched.
        if (slot < 0 || slot >= SAVE_SLOT_COUNT) return FALSE;

        HCURSOR wait = ::LoadCursor(tkf_module_instance(), MAKEINTRESOURCE(IDC_WAIT_CURSOR));
        HCURSOR old = wait ? ::SetCursor(wait) : nullptr;
        PauseMs(kSaveDelayMs);
        uint8_t bytes[SAVE_SLOT_SIZE];
        SaveSlot data;
        RecordToSaveSlot(pRecord, &data);
        // The description comes from the dialog's array and is put in after the record has been
        // converted. The last byte is then zeroed, so the text is terminated whatever the entry
        // held.
        std::memcpy(data.szDescription, descriptions[slot], SLOT_TEXT_SIZE);
        data.szDescription[SLOT_TEXT_SIZE - 1] = 0;
        EncodeSlot(data, bytes);
        err = StoreSlot(path, slot, bytes);
        // Errors from the path, the preparation or the reading keep the earlier line value, so the
        // log tells the two stages apart.
        if (err) line = kLineWrite;
        ::SetCursor(old ? old : ::LoadCursor(nullptr, IDC_ARROW));
    }
    if (err) {
        Notice(pParent, pPalette, "&OK", "An error occured", "while saving.");
        AppendToLog("ERROR.LOG", "errCode = %d in %s at line %d", err, "savegame", line);
        return FALSE;
    }
    // Cleared only after a successful store, so a failed or cancelled save still counts as
    // unsaved.
    pRecord->bChanged = 0;
    if (RandomChance(10)) Notice(pParent, pPalette, "&Yes", "Don't you wish", "saving Ulvo and Zeth", "was that easy?");
    return TRUE;
}

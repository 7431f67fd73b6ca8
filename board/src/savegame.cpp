// Saving the board game: the save dialog on the scroll, and the save itself
// into the chosen slot of the saved games file in the program directory.
#include "board/savegame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/gameutil.h"
#include "gamelib/text.h"
#include "records/gamerecord.h"
#include "saveslot_file.h"
#include "saveslot_record.h"
#include "widenotice.h"

namespace {

constexpr UINT IDD_SAVE_GAME = 2000;
constexpr int IDC_SAVE_FIRST_SLOT = 2001;  // 2001..2006
constexpr int IDC_SAVE_FIRST_EDIT = 2007;  // 2007..2012
constexpr int IDC_SAVE_SAVE = IDOK, IDC_SAVE_DONT = IDCANCEL;
constexpr int IDC_WAIT_CURSOR = 2030;
constexpr int kEditLimit = 25;
constexpr DWORD kSaveDelayMs = 2000;
// Where an error was met, for the log line.
constexpr int kLineBeforeWrite = 184, kLineWrite = 319;

const char kScrollArt[] = ".\\ART\\MLSCROLL.BMP";

class CSaveDialog : public CArtDialog {
public:
    CSaveDialog(CWnd* pParent, CPalette* pPalette, char (*pDescriptions)[SLOT_TEXT_SIZE])
        : CArtDialog(pParent, pPalette, IDD_SAVE_GAME, kScrollArt, -1, -1, TRUE), m_pDescriptions(pDescriptions) {}
    ~CSaveDialog() override { FreeControls(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { Close(-1); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ChooseSlot(int nSlot);
    void Close(int nResult);
    void FreeControls();

    char (*m_pDescriptions)[SLOT_TEXT_SIZE];
    int m_nChosen = -1;
    CColorButton* m_apSlots[SAVE_SLOT_COUNT] = {};
    CColorButton* m_pSave = nullptr;
    CColorButton* m_pDontSave = nullptr;
    CText* m_pTitle = nullptr;
};

BEGIN_MESSAGE_MAP(CSaveDialog, CArtDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CSaveDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CRect r;
    GetClientRect(&r);
    // The slots stacked under the title, the two buttons below them.
    int width = std::min(260, (int)r.Width() - 40), left = (r.Width() - width) / 2;
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
        int y = 88 + 32 * i;
        HWND button = ::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_SLOT + i), edit = ::GetDlgItem(m_hWnd, IDC_SAVE_FIRST_EDIT + i);
        if (button) ::MoveWindow(button, left, y, width, 26, FALSE);
        if (edit) {
            ::MoveWindow(edit, left, y, width, 26, FALSE);
            ::ShowWindow(edit, SW_HIDE);
            ::SendMessage(edit, EM_LIMITTEXT, kEditLimit, 0);
        }
        m_apSlots[i] = MakeDialogButton<CColorButton>(this, IDC_SAVE_FIRST_SLOT + i, m_pPalette);
        if (button) ::SetWindowText(button, m_pDescriptions[i][0] ? m_pDescriptions[i] : "empty");
    }
    int bw = std::min(120, (int)r.Width() / 2 - 20), by = 88 + 32 * SAVE_SLOT_COUNT + 8;
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_SAVE_SAVE), r.Width() / 2 - bw - 10, by, bw, 28, FALSE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_SAVE_DONT), r.Width() / 2 + 10, by, bw, 28, FALSE);
    m_pSave = MakeDialogButton<CColorButton>(this, IDC_SAVE_SAVE, m_pPalette);
    m_pDontSave = MakeDialogButton<CColorButton>(this, IDC_SAVE_DONT, m_pPalette);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_SAVE), FALSE);

    CDC* pDC = GetDC();
    CRect title(198, 40, 367, 80);
    m_pTitle = new (std::nothrow) CText(pDC, m_pPalette, &title, JUSTIFY_CENTER);
    ReleaseDC(pDC);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_SAVE_DONT));
    return FALSE;  // the focus is set
}

void CSaveDialog::OnPaint() {
    CArtDialog::OnPaint();
    if (!m_pTitle) return;
    CDC* pDC = GetDC();
    m_pTitle->DisplayText(pDC, "Save Game", 25, 700, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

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
        if (id >= IDC_SAVE_FIRST_SLOT && id < IDC_SAVE_FIRST_SLOT + SAVE_SLOT_COUNT) {
            ChooseSlot(id - IDC_SAVE_FIRST_SLOT);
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
    if (m_nChosen < 0) return;
    char text[kEditLimit + 1] = {};
    ::GetDlgItemText(m_hWnd, IDC_SAVE_FIRST_EDIT + m_nChosen, text, sizeof text);
    std::memset(m_pDescriptions[m_nChosen], 0, SLOT_TEXT_SIZE);
    std::memcpy(m_pDescriptions[m_nChosen], text, std::min<size_t>(std::strlen(text), SLOT_DESCRIPTION_TYPED));
    Close(m_nChosen);
}

void CSaveDialog::FreeControls() {
    for (CColorButton*& b : m_apSlots) {
        delete b;
        b = nullptr;
    }
    delete m_pSave;
    m_pSave = nullptr;
    delete m_pDontSave;
    m_pDontSave = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CSaveDialog::Close(int nResult) {
    FreeControls();
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

void Notice(CWnd* pParent, CPalette* pPalette, const char* pszButton, const char* a, const char* b,
            const char* c = nullptr) {
    CWideNoticeDialog notice(pParent, pPalette, pszButton, a, b, c);
    notice.DoModal();
}

}  // namespace

BOOL SaveGame(const char* pszFileName, CGameRecord* pRecord, CPalette* pPalette, CWnd* pParent) {
    if (!pszFileName || !pRecord) return FALSE;
    int err = ERR_NONE, line = kLineBeforeWrite;
    char path[256];
    size_t dirLen = strnlen(pRecord->szProgramDir, sizeof pRecord->szProgramDir);
    const char* sep = dirLen > 0 && pRecord->szProgramDir[dirLen - 1] == '\\' ? "" : "\\";
    int n = std::snprintf(path, sizeof path, "%.*s%s%s", (int)dirLen, pRecord->szProgramDir, sep, pszFileName);
    if (n < 0 || n >= (int)sizeof path) err = ERR_PATH;

    char descriptions[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE];
    int inUse[SAVE_SLOT_COUNT];
    if (!err) err = PrepareSaveFile(path);
    if (!err) err = ReadSlotDescriptions(path, descriptions, inUse);
    if (!err) {
        int slot = -1;
        {
            CSaveDialog dialog(pParent, pPalette, descriptions);
            slot = dialog.DoModal();
        }
        if (slot < 0 || slot >= SAVE_SLOT_COUNT) return FALSE;

        HCURSOR wait = ::LoadCursor(tkf_module_instance(), MAKEINTRESOURCE(IDC_WAIT_CURSOR));
        HCURSOR old = wait ? ::SetCursor(wait) : nullptr;
        PauseMs(kSaveDelayMs);
        uint8_t bytes[SAVE_SLOT_SIZE];
        SaveSlot data;
        RecordToSaveSlot(pRecord, &data);
        std::memcpy(data.szDescription, descriptions[slot], SLOT_TEXT_SIZE);
        data.szDescription[SLOT_TEXT_SIZE - 1] = 0;
        EncodeSlot(data, bytes);
        err = StoreSlot(path, slot, bytes);
        if (err) line = kLineWrite;
        ::SetCursor(old ? old : ::LoadCursor(nullptr, IDC_ARROW));
    }
    if (err) {
        Notice(pParent, pPalette, "&OK", "An error occured", "while saving.");
        AppendToLog("ERROR.LOG", "errCode = %d in %s at line %d", err, "savegame", line);
        return FALSE;
    }
    pRecord->bChanged = 0;
    if (RandomChance(10)) Notice(pParent, pPalette, "&Yes", "Don't you wish", "saving Ulvo and Zeth", "was that easy?");
    return TRUE;
}

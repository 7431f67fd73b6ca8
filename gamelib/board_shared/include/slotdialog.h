// The base of the save and restore dialogs: a scroll with a title and the
// six slots of the saved games file as owner-drawn text buttons stacked in
// its middle, and one or two buttons below them.
#pragma once

#include "gamelib/artdialog.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "saveslot.h"

class CSlotListDialog : public CArtDialog {
public:
    // Slot n is the control nFirstSlotId + n. The title is kept by pointer.
    CSlotListDialog(CWnd* pParent, CPalette* pPalette, UINT nIDTemplate, LPCSTR lpszArtPath, int nFirstSlotId,
                    LPCSTR lpszTitle);
    ~CSlotListDialog() override;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

protected:
    // The slots from `top`, `step` apart, 26 pixels high and at most 260
    // wide, each showing its text; the buttons (ids, 0 for none) side by
    // side `gap` pixels below the last slot; the title in `title`.
    void LayOut(int top, int step, const char* const apszTexts[SAVE_SLOT_COUNT], const int anButtons[2], int gap,
                const CRect& title);
    // 0..5 for a slot's control, else -1.
    int SlotOf(int nID) const;
    // Frees the controls, validates the dialog and ends it.
    void Close(int nResult);

    int m_nFirstSlotId;

private:
    void FreeControls();

    LPCSTR m_pszTitle;
    CColorButton* m_apSlots[SAVE_SLOT_COUNT] = {};
    CColorButton* m_apButtons[2] = {};
    CText* m_pTitle = nullptr;
};

// The owner-drawn buttons of every window and dialog: picture buttons,
// text push buttons, check boxes and radio buttons, each drawing every
// state itself in the game's palette and never letting the system erase
// its background. The control must have the owner-draw style (the dialog
// templates give it; CRadioButton::SetControl sets it itself).
#pragma once

#include <new>

#include "classlib.h"

class CBmpButton : public CBitmapButton {
    DECLARE_DYNCREATE(CBmpButton)
public:
    CBmpButton();
    ~CBmpButton() override;

    // Takes over the given bitmaps' GDI objects and deletes the objects.
    BOOL SetBitmaps(CPalette* pPalette, CBitmap* pUp, CBitmap* pDown, CBitmap* pFocus, CBitmap* pDisabled);
    BOOL LoadBitmapIds(int nUp, int nDown = 0, int nFocus = 0, int nDisabled = 0);
    BOOL LoadBitmaps(LPCSTR lpszUp, LPCSTR lpszDown = nullptr, LPCSTR lpszFocus = nullptr,
                     LPCSTR lpszDisabled = nullptr);
    BOOL LoadBitmapFiles(LPCSTR lpszUp, LPCSTR lpszDown = nullptr, LPCSTR lpszFocus = nullptr,
                         LPCSTR lpszDisabled = nullptr);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    CPalette* m_pPalette = nullptr;  // owned

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    template <class Loader>
    BOOL LoadAll(Loader load, const void* up, const void* down, const void* focus, const void* disabled);
};

class CColorButton : public CButton {
    DECLARE_DYNCREATE(CColorButton)
public:
    CColorButton();
    void SetPalette(CPalette* pPalette) { m_pPalette = pPalette; }
    BOOL SetControl(UINT nID, CWnd* pParent);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    CPalette* m_pPalette = nullptr;  // not owned
    COLORREF m_cFace = PALETTERGB(199, 167, 139);
    COLORREF m_cHighlight = PALETTERGB(223, 199, 175);
    COLORREF m_cShadow = PALETTERGB(155, 123, 95);
    COLORREF m_cText = PALETTERGB(51, 31, 19);
    COLORREF m_cTextDisabled = PALETTERGB(155, 139, 123);
    COLORREF m_cOutline = PALETTERGB(83, 59, 51);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CCheckButton : public CButton {
    DECLARE_DYNCREATE(CCheckButton)
public:
    CCheckButton();
    void SetPalette(CPalette* pPalette) { m_pPalette = pPalette; }
    BOOL SetControl(UINT nID, CWnd* pParent);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    int m_nCheck = 0;
    CPalette* m_pPalette = nullptr;  // not owned
    COLORREF m_cFace = PALETTERGB(199, 167, 139);
    COLORREF m_cMark = PALETTERGB(99, 15, 7);
    COLORREF m_cText = PALETTERGB(51, 31, 19);
    COLORREF m_cTextDisabled = PALETTERGB(155, 139, 123);
    COLORREF m_cOutline = PALETTERGB(83, 59, 51);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CRadioButton : public CButton {
    DECLARE_DYNCREATE(CRadioButton)
public:
    CRadioButton();
    void SetPalette(CPalette* pPalette) { m_pPalette = pPalette; }
    BOOL SetControl(UINT nID, CWnd* pParent);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    int m_nCheck = 0;
    CPalette* m_pPalette = nullptr;  // not owned
    COLORREF m_cFace = PALETTERGB(199, 167, 139);
    COLORREF m_cMark = PALETTERGB(99, 15, 7);
    COLORREF m_cText = PALETTERGB(51, 31, 19);
    COLORREF m_cTextDisabled = PALETTERGB(155, 139, 123);
    COLORREF m_cOutline = PALETTERGB(83, 59, 51);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A new button of that class drawn in the palette and bound to the dialog's
// control nID (the class's SetControl); null when it cannot be made. The
// caller owns it. Every game's dialogs make their buttons this way.
template <class TButton>
TButton* MakeDialogButton(CWnd* pDialog, UINT nID, CPalette* pPalette) {
    TButton* p = new (std::nothrow) TButton;
    if (!p) return nullptr;
    p->SetPalette(pPalette);
    p->SetControl(nID, pDialog);
    return p;
}

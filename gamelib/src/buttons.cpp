// Owner-drawn buttons in the game's palette.
#include "gamelib/buttons.h"

#include <cstring>
#include <string>

#include "gamelib/bitmaps.h"
#include "gamelib/dib.h"

// Draws picture buttons, coloured push buttons, check boxes and radio buttons for owner-draw
// requests. Each DrawItem first asks drawable, then opens an ItemDC, which selects palette and
// font and puts the context back at the end. Check boxes and radio buttons share draw_mark_button
// and keep their check state in m_nCheck, reached through BM_SETCHECK and BM_GETCHECK. Setting the
// state repaints just the box, and checking a radio button also unchecks the rest of its group.
IMPLEMENT_DYNCREATE(CBmpButton, CBitmapButton)
IMPLEMENT_DYNCREATE(CColorButton, CButton)
IMPLEMENT_DYNCREATE(CCheckButton, CButton)
IMPLEMENT_DYNCREATE(CRadioButton, CButton)

namespace {

// Halves rounded toward minus infinity.
int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// Drawing is skipped while the button or its parent is hidden.
bool drawable(CWnd* pButton) {
    if (!pButton->GetSafeHwnd() || !::IsWindowVisible(pButton->m_hWnd)) return false;
    HWND parent = ::GetParent(pButton->m_hWnd);
    return parent && ::IsWindowVisible(parent);
}

// The window text without its ampersands, and where the mnemonic is (the
// character that followed the last ampersand; -1 when none).
struct Caption {
    std::string text;
    int mnemonic = -1;
};

// "S&ave" gives the text "Save" with mnemonic 1. The buffer holds 127 characters and a closing
// zero, so a longer caption is cut.
Caption read_caption(CWnd* pButton) {
    char raw[128] = "";
    ::GetWindowText(pButton->m_hWnd, raw, sizeof raw);
    Caption c;
    int last = -1;
    for (const char* p = raw; *p; ++p) {
        if (*p == '&') {
            last = (int)c.text.size();
            continue;
        }
        c.text += *p;
    }
    // An ampersand at the very end has no character after it: "Save&" leaves last = 4, equal to
    // the length, and so no mnemonic.
    if (last >= 0 && last < (int)c.text.size()) c.mnemonic = last;
    return c;
}

int text_width(CDC& dc, const char* s, int n) { return n > 0 ? dc.GetTextExtent(s, n).cx : 0; }

// Draws the caption at (x, y) and the mnemonic mark under its character;
// answers the caption's size.
CSize draw_caption(CDC& dc, const Caption& c, int x, int y) {
    const char* s = c.text.c_str();
    int n = (int)c.text.size();
    // An empty caption is measured with "X" to get a line height, and its width is then set to 0,
    // so a focus frame still has a sensible height.
    CSize size = n ? dc.GetTextExtent(s, n) : dc.GetTextExtent("X", 1);
    if (n == 0) size.cx = 0;
    if (n) dc.TextOut(x, y, s, n);
    if (c.mnemonic >= 0) {
        int before = text_width(dc, s, c.mnemonic);
        int ch = text_width(dc, s + c.mnemonic, 1);
        int under = text_width(dc, "_", 1);
        // The mark is an underscore centred under the character. With a character 7 wide and an
        // underscore 8 wide the shift is -1. It is written in the same text cell, so the
        // background mode must be TRANSPARENT or it would wipe out the character.
        dc.TextOut(x + before + floor_half(ch - under), y, "_", 1);
    }
    return size;
}

// The common start of every drawing: the request's context in a CDC, the
// button's palette as a background palette and the button's font.
class ItemDC {
public:
    ItemDC(CWnd* pButton, LPDRAWITEMSTRUCT lpDIS, CPalette* pPalette) {
        dc_.Attach(lpDIS->hDC);
        saved_ = dc_.SaveDC();
        // The palette is selected after SaveDC, so RestoreDC also takes it out again.
        if (pPalette) {
            dc_.SelectPalette(pPalette, TRUE);
            dc_.RealizePalette();
        }
        // A null answer means the button has no font of its own, and the context keeps the one it
        // has.
        if (HFONT f = (HFONT)(uintptr_t)::SendMessage(pButton->m_hWnd, WM_GETFONT, 0, 0))
            ::SelectObject(lpDIS->hDC, f);
    }
    ~ItemDC() {
        dc_.RestoreDC(saved_);
        // The context belongs to the sender of the draw request. Without Detach the CDC destructor
        // would delete it.
        dc_.Detach();
    }
    CDC& dc() { return dc_; }

private:
    CDC dc_;
    int saved_ = 0;
};

// Check boxes and radio buttons share their layout.
struct MarkColours {
    CPalette* palette;
    COLORREF face, mark, text, textDisabled, outline;
    int check;
};

// Draws in a fixed order: background, box with its mark, then caption and focus frame. Later steps
// paint over earlier ones.
void draw_mark_button(CWnd* pButton, LPDRAWITEMSTRUCT lpDIS, const MarkColours& m, bool radio) {
    if (!drawable(pButton)) return;
    ItemDC item(pButton, lpDIS, m.palette);
    CDC& dc = item.dc();
    const CRect rc(lpDIS->rcItem);
    const UINT state = lpDIS->itemState;
    const Caption cap = read_caption(pButton);
    const bool disabled = (state & (ODS_DISABLED | ODS_GRAYED)) != 0;
    const bool selected = (state & ODS_SELECTED) != 0;

    // The box is 13 by 13 and starts 4 from the left: a button 20 high puts it at rows 3 to 15.
    // repaint_box computes the same place, so the two must be changed together.
    const int boxTop = rc.top + (rc.Height() - 13) / 2;
    CRect box(rc.left + 4, boxTop, rc.left + 17, boxTop + 13);

    CBrush face(m.face), mark(m.mark);
    CPen outlinePen(PS_INSIDEFRAME, 1, m.outline), markPen(PS_SOLID, 1, m.mark);
    CPen* oldPen;
    CBrush* oldBrush = dc.SelectObject(&face);
    // A full request fills the whole button. A change of focus or selection clears only the box,
    // which removes an old inner ring or mark and leaves the rest standing. Either branch stores
    // the original pen in oldPen.
    if (lpDIS->itemAction & ODA_DRAWENTIRE) {
        oldPen = dc.SelectObject(&outlinePen);
        dc.Rectangle(&rc);
    } else {
        oldPen = dc.SelectObject(&markPen);
        if (radio)
            dc.Ellipse(&box);
        else
            dc.Rectangle(&box);
    }
    dc.SelectObject(&markPen);
    // Pressing shrinks box below, so the radio dot is measured from this copy and keeps its place
    // and size.
    const CRect outer = box;
    if (radio) {
        dc.SelectObject(&face);
        dc.Ellipse(&box);
        if (selected) {
            // While pressed, a second ring one pixel further in makes the outline look thicker.
            box.DeflateRect(1, 1);
            dc.Ellipse(&box);
        }
        if (m.check) {
            CRect dot = outer;
            dot.DeflateRect(2, 2);
            dc.SelectObject(&mark);
            dc.Ellipse(&dot);
        }
    } else {
        dc.FrameRect(&box, &mark);
        if (selected) {
            box.DeflateRect(1, 1);
            dc.FrameRect(&box, &mark);
        }
        if (m.check) {
            dc.MoveTo(box.left, box.top);
            // LineTo leaves out its end point, so this diagonal aims one past the corner to reach
            // the last pixel. The other one stops just short of the top right pixel, which the
            // frame has already coloured.
            dc.LineTo(box.right, box.bottom);
            dc.MoveTo(box.left, box.bottom - 1);
            dc.LineTo(box.right - 1, box.top);
        }
    }
    // The local pens and brushes are destroyed before the ItemDC restores the context, so they
    // must be deselected here.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);

    // The caption and its focus frame stay inside the outline: a caption as
    // tall as the button would otherwise put the frame (or its erasure in the
    // face colour) over the outline's top and bottom rows.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(disabled ? m.textDisabled : m.text);
    CSize probe = dc.GetTextExtent(cap.text.empty() ? "X" : cap.text.c_str(),
                                   cap.text.empty() ? 1 : (int)cap.text.size());
    int x = rc.left + 22;
    int y = rc.top + floor_half(rc.Height() - probe.cy);
    CSize size = draw_caption(dc, cap, x, y);
    CRect focus(x - 2, y - 1, x + size.cx + (radio ? 1 : 2), y + size.cy + 2);
    if (state & ODS_FOCUS) {
        dc.FrameRect(&focus, CBrush::FromHandle((HBRUSH)::GetStockObject(DKGRAY_BRUSH)));
    } else {
        // Partial requests do not clear the caption area, so an old focus frame is removed by
        // drawing it again in the face colour.
        dc.FrameRect(&focus, &face);
    }
    // Removes the clipping as well as the text settings.
    dc.RestoreDC(saved);
}

// Repaints only the box of a check box or radio button.
void repaint_box(CWnd* pButton) {
    if (!pButton->GetSafeHwnd()) return;
    CRect client;
    pButton->GetClientRect(&client);
    int top = (client.Height() - 13) / 2;
    CRect box(4, top, 17, top + 13);
    pButton->InvalidateRect(&box, FALSE);
    pButton->UpdateWindow();
}

}  // namespace

// ---- CBmpButton ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBmpButton, CBitmapButton)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBmpButton::CBmpButton() {}

// The palette is the button's own, either a duplicate made in SetBitmaps or one handed over by a
// loader.
CBmpButton::~CBmpButton() { delete m_pPalette; }

BOOL CBmpButton::OnEraseBkgnd(CDC*) { return TRUE; }

// Takes over the given bitmaps: their handles move into the button and the CBitmap objects are
// deleted, so they must come from new and differ from each other. The palette is only copied and
// stays the caller's. Without an up picture nothing is taken. A null for another state clears that
// state's picture.
BOOL CBmpButton::SetBitmaps(CPalette* pPalette, CBitmap* pUp, CBitmap* pDown, CBitmap* pFocus, CBitmap* pDisabled) {
    if (!pUp) return FALSE;
    delete m_pPalette;
    m_pPalette = pPalette ? DuplicatePalette(pPalette) : nullptr;
    CBitmap* mine[4] = {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled};
    CBitmap* given[4] = {pUp, pDown, pFocus, pDisabled};
    for (int i = 0; i < 4; ++i) {
        mine[i]->DeleteObject();
        if (given[i]) {
            mine[i]->Attach(given[i]->Detach());
            delete given[i];
        }
    }
    return TRUE;
}

// Drops the old pictures and palette before loading, so a failure does not bring them back. It
// stops at the first picture that fails and keeps those already loaded. The up picture is always
// tried; the other names may be null.
template <class Loader>
BOOL CBmpButton::LoadAll(Loader load, const void* up, const void* down, const void* focus, const void* disabled) {
    delete m_pPalette;
    m_pPalette = nullptr;
    CBitmap* mine[4] = {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled};
    const void* names[4] = {up, down, focus, disabled};
    for (CBitmap* b : mine) b->DeleteObject();
    HWND hwnd = GetSafeHwnd();
    // Before the window exists hwnd is null and this gives the screen's context, so pictures can
    // be loaded before the button is created.
    HDC hdc = ::GetDC(hwnd);
    CDC dc;
    dc.Attach(hdc);
    BOOL ok = TRUE;
    for (int i = 0; i < 4 && ok; ++i) {
        if (i > 0 && !names[i]) continue;
        // Only the up picture hands over its palette, and the button draws all its states with
        // that one.
        CBitmap* b = load(&dc, i == 0 ? &m_pPalette : nullptr, names[i]);
        if (!b) {
            ok = FALSE;
            break;
        }
        mine[i]->Attach(b->Detach());
        delete b;
    }
    // The context must leave the CDC before ReleaseDC, or the destructor would try to delete it.
    dc.Detach();
    ::ReleaseDC(hwnd, hdc);
    return ok;
}

BOOL CBmpButton::LoadBitmapIds(int nUp, int nDown, int nFocus, int nDisabled) {
    // Packs the number into the pointer that LoadAll passes round, and the loader unpacks it. 0
    // becomes null, which marks an optional state as not given.
    auto id = [](int n) { return n ? reinterpret_cast<const void*>((uintptr_t)n) : nullptr; };
    return LoadAll(
        [](CDC* pDC, CPalette** pp, const void* n) {
            return LoadBitmapResourceId(pDC, pp, (int)(uintptr_t)n);
        },
        id(nUp), id(nDown), id(nFocus), id(nDisabled));
}

BOOL CBmpButton::LoadBitmaps(LPCSTR lpszUp, LPCSTR lpszDown, LPCSTR lpszFocus, LPCSTR lpszDisabled) {
    if (!lpszUp) return FALSE;
    return LoadAll([](CDC* pDC, CPalette** pp, const void* n) { return LoadBitmapResource(pDC, pp, (LPCSTR)n); },
                   lpszUp, lpszDown, lpszFocus, lpszDisabled);
}

BOOL CBmpButton::LoadBitmapFiles(LPCSTR lpszUp, LPCSTR lpszDown, LPCSTR lpszFocus, LPCSTR lpszDisabled) {
    if (!lpszUp) return FALSE;
    return LoadAll([](CDC* pDC, CPalette** pp, const void* n) { return LoadBitmapFile(pDC, pp, (LPCSTR)n); },
                   lpszUp, lpszDown, lpszFocus, lpszDisabled);
}

void CBmpButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!drawable(this)) return;
    ItemDC item(this, lpDIS, m_pPalette);
    UINT state = lpDIS->itemState;
    CBitmap* b;
    // Disabled wins over pressed, and pressed over focused.
    if (state & (ODS_DISABLED | ODS_GRAYED))
        b = &m_bitmapDisabled;
    else if (state & ODS_SELECTED)
        b = &m_bitmapSel;
    else if (state & ODS_FOCUS)
        b = &m_bitmapFocus;
    else
        b = &m_bitmap;
    // A state without a picture paints nothing and the pixels already there stay. No palette is
    // passed because the ItemDC has selected it.
    if (b->m_hObject) DrawBitmapAt(&item.dc(), nullptr, b, lpDIS->rcItem.left, lpDIS->rcItem.top);
}

// ---- CColorButton -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorButton, CButton)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorButton::CColorButton() {}

// Answers that erasing is done; DrawItem fills the whole rectangle, so a separate erase would only
// flicker.
BOOL CColorButton::OnEraseBkgnd(CDC*) { return TRUE; }

// The control must already exist in the parent under that id, otherwise the answer is FALSE.
BOOL CColorButton::SetControl(UINT nID, CWnd* pParent) { return SubclassDlgItem(nID, pParent); }

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!drawable(this)) return;
    ItemDC item(this, lpDIS, m_pPalette);
    CDC& dc = item.dc();
    const CRect rc(lpDIS->rcItem);
    const UINT state = lpDIS->itemState;
    const Caption cap = read_caption(this);

    COLORREF border, bevel, text;
    int off = 0;
    if (state & (ODS_DISABLED | ODS_GRAYED)) {
        border = m_cHighlight;
        bevel = m_cShadow;
        text = m_cTextDisabled;
    } else if (state & ODS_SELECTED) {
        // Pressing swaps the two edge colours and moves the caption one pixel right and down, so
        // the button looks pushed in.
        border = m_cShadow;
        bevel = m_cHighlight;
        text = m_cText;
        off = 1;
    } else {
        border = m_cHighlight;
        bevel = m_cShadow;
        text = m_cText;
    }

    CPen borderPen(PS_INSIDEFRAME, 3, border), bevelPen(PS_SOLID, 1, bevel);
    CBrush face(m_cFace), outline(m_cOutline);
    CPen* oldPen = dc.SelectObject(&borderPen);
    CBrush* oldBrush = dc.SelectObject(&face);
    dc.Rectangle(&rc);
    dc.SelectObject(&bevelPen);
    // Lays the bevel over the bottom and right border, each line one pixel further in. For a
    // rectangle 100 by 30 the first runs (1,29), (99,29), (99,0) and the third (3,27), (97,27),
    // (97,2), which gives slanted corners. The outline drawn afterwards covers the first line, so
    // two remain visible.
    for (int i = 1; i <= 3; ++i) {
        dc.MoveTo(rc.left + i, rc.bottom - i);
        dc.LineTo(rc.right - i, rc.bottom - i);
        dc.LineTo(rc.right - i, rc.top + i - 1);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.FrameRect(&rc, &outline);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    CSize size = cap.text.empty() ? CSize(0, dc.GetTextExtent("X", 1).cy)
                                  : dc.GetTextExtent(cap.text.c_str(), (int)cap.text.size());
    // A caption wider than the button is centred too and sticks out on both sides: width 40 and
    // text 45 give -3.
    int x = rc.left + off + floor_half(rc.Width() - size.cx);
    int y = rc.top + off + floor_half(rc.Height() - size.cy);
    draw_caption(dc, cap, x, y);
    // No erasing branch is needed here, since each request repaints the whole face.
    if (state & ODS_FOCUS) {
        CRect focus(x - 2, y - 1, x + size.cx + 2, y + size.cy + 2);
        dc.FrameRect(&focus, CBrush::FromHandle((HBRUSH)::GetStockObject(DKGRAY_BRUSH)));
    }
}

// ---- CCheckButton -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCheckButton, CButton)
ON_WM_ERASEBKGND()
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
END_MESSAGE_MAP()

CCheckButton::CCheckButton() {}

BOOL CCheckButton::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CCheckButton::SetControl(UINT nID, CWnd* pParent) { return SubclassDlgItem(nID, pParent); }

LRESULT CCheckButton::OnSetCheck(WPARAM wParam, LPARAM) {
    // Any nonzero value counts as checked, so there is no third state.
    m_nCheck = wParam ? 1 : 0;
    repaint_box(this);
    return 0;
}

// Answers from the member because an owner-drawn button keeps no check state in Windows itself.
LRESULT CCheckButton::OnGetCheck(WPARAM, LPARAM) { return m_nCheck; }

void CCheckButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    draw_mark_button(this, lpDIS, {m_pPalette, m_cFace, m_cMark, m_cText, m_cTextDisabled, m_cOutline, m_nCheck},
                     false);
}

// ---- CRadioButton -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRadioButton, CButton)
ON_WM_ERASEBKGND()
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
END_MESSAGE_MAP()

CRadioButton::CRadioButton() {}

BOOL CRadioButton::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CRadioButton::SetControl(UINT nID, CWnd* pParent) {
    if (!SubclassDlgItem(nID, pParent)) return FALSE;
    // The style changes after subclassing and without a redraw, so DrawItem takes over at the next
    // paint.
    SendMessage(BM_SETSTYLE, BS_OWNERDRAW, FALSE);
    return TRUE;
}

LRESULT CRadioButton::OnGetCheck(WPARAM, LPARAM) { return m_nCheck; }

LRESULT CRadioButton::OnSetCheck(WPARAM wParam, LPARAM) {
    m_nCheck = wParam ? 1 : 0;
    repaint_box(this);
    // Unchecking ends here. The walk below sends 0 to the other buttons, and this return keeps
    // them from starting walks of their own.
    if (m_nCheck != 1) return 0;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return 0;
    // The group walk skips disabled and hidden controls, so it may never come
    // back to this button when this one is disabled or hidden: it also ends
    // when it comes back to the first control it met, and after a bound.
    HWND first = nullptr;
    // TRUE walks backwards through the group. Checking B among A, B and C visits A, then C, then
    // meets B again and stops.
    HWND h = ::GetNextDlgGroupItem(parent, m_hWnd, TRUE);
    for (int guard = 0; h && h != m_hWnd && guard < 256; ++guard) {
        if (!first)
            first = h;
        else if (h == first)
            break;
        ::SendMessage(h, BM_SETCHECK, 0, 0);
        h = ::GetNextDlgGroupItem(parent, h, TRUE);
    }
    return 0;
}

void CRadioButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    draw_mark_button(this, lpDIS, {m_pPalette, m_cFace, m_cMark, m_cText, m_cTextDisabled, m_cOutline, m_nCheck},
                     true);
}

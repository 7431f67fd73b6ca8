// The circular breakout game's options dialog and its settings: [Vrim] of
// TOSKFENK.INI, read by each new game and by the dialog, written by the
// dialog's OK only. Gravity has no control; the dialog leaves it alone.
#include <cstdio>
#include <new>

#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "vrim.h"
#include "vrimres.h"

using namespace vrim;

namespace {

// No path is given, so the profile calls look for the file in the Windows directory, not in the
// current one.
constexpr char kIni[] = "TOSKFENK.INI";
constexpr char kSection[] = "Vrim";
// The keys of the four bars, in their order, and of the check button.
const char* const kBarKey[kOptionBars] = {"NumberOfBalls", "StartingLevel", "BallSpeed", "PaddleSize"};
constexpr char kBreakoutKey[] = "OutterWall";
constexpr char kGravityKey[] = "Gravity";
const UINT kBarId[kOptionBars] = {IDC_VRIM_BALLS, IDC_VRIM_LEVEL, IDC_VRIM_SPEED, IDC_VRIM_PADDLE};
const UINT kButtonId[3] = {IDC_VRIM_OK, IDC_VRIM_CANCEL, IDC_VRIM_DEFAULTS};
constexpr int kTextSize = 14;
constexpr int kTextWeight = 700;
const COLORREF kBlack = PALETTERGB(0, 0, 0);

// The value is cut to its low 16 bits and read as signed: 70000 in the file comes back as 4464,
// and 65535 as -1. ReadVrimSettings hands such values to ClampSettings with the rest.
int ReadKey(const char* pszKey, int nDefault) { return (int)(int16_t)GetPrivateProfileInt(kSection, pszKey, nDefault, kIni); }

// The rules unit's scroll codes are the scroll bar's own.
static_assert(SB_LINEUP == SCROLL_LINEUP && SB_LINEDOWN == SCROLL_LINEDOWN && SB_PAGEUP == SCROLL_PAGEUP &&
                  SB_PAGEDOWN == SCROLL_PAGEDOWN && SB_THUMBPOSITION == SCROLL_THUMBPOSITION &&
                  SB_THUMBTRACK == SCROLL_THUMBTRACK && SB_TOP == SCROLL_TOP && SB_BOTTOM == SCROLL_BOTTOM,
              "scroll codes");

}  // namespace

// The second argument of ReadKey stands in for a missing key. The dialog's Defaults button takes
// its values from OptionRangeOf instead, so whoever changes a default has to look at both places.
Settings ReadVrimSettings() {
    Settings s;
    s.nBalls = ReadKey(kBarKey[OPT_BALLS], 5);
    s.nLevel = ReadKey(kBarKey[OPT_LEVEL], 6);
    s.nSpeed = ReadKey(kBarKey[OPT_SPEED], 6);
    s.nPaddle = ReadKey(kBarKey[OPT_PADDLE], 2);
    s.bBreakout = ReadKey(kBreakoutKey, 0);
    s.nGravity = ReadKey(kGravityKey, 0);
    return ClampSettings(s);
}

BEGIN_MESSAGE_MAP(CBreakoutOptionsDialog, CArtDialog)
    ON_WM_CLOSE()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CBreakoutOptionsDialog::CBreakoutOptionsDialog(CWnd* pParent, CPalette* pPalette, UINT nIDTemplate)
    : CArtDialog(pParent, pPalette, nIDTemplate, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE) {
    // The modal loop runs inside the constructor, which returns after the dialog has closed. The
    // members are initialised before this body starts, so OnInitDialog and the handlers can
    // already use them.
    DoModal();
}

// This serves a dialog that ends without Finish. After Finish the bars and the check button are
// already null, and FreeControls passes over them.
CBreakoutOptionsDialog::~CBreakoutOptionsDialog() { FreeControls(); }

void CBreakoutOptionsDialog::FreeControls() {
    DeleteAll(m_pText);
    for (CScrollBar*& p : m_pBar) {
        // The window is destroyed before its C++ object. A bar whose Create failed has no window
        // and is just deleted.
        if (p && p->m_hWnd) p->DestroyWindow();
        delete p;
        p = nullptr;
    }
    DeleteAll(m_pButton);
    delete m_pCheck;
    m_pCheck = nullptr;
}

BOOL CBreakoutOptionsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    for (int i = 0; i < kOptionBars; ++i) {
        CRect rText = MakeRect(kOptionText[i]);
        m_pText[i] = new (std::nothrow) CText(pDC, m_pPalette, &rText, JUSTIFY_LEFT);
        m_pBar[i] = new (std::nothrow) CScrollBar;
        if (!m_pBar[i]) continue;
        m_pBar[i]->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, MakeRect(kOptionBar[i]), this, kBarId[i]);
        OptionRange r = OptionRangeOf(i);
        // No redraw here: SetControls places the thumb further down and redraws the bar then.
        m_pBar[i]->SetScrollRange(r.nMin, r.nMax, FALSE);
    }
    ReleaseDC(pDC);
    for (int i = 0; i < 3; ++i) m_pButton[i] = MakeDialogButton<CColorButton>(this, kButtonId[i], m_pPalette);
    m_pCheck = MakeDialogButton<CCheckButton>(this, IDC_VRIM_BREAKOUT, m_pPalette);
    m_bOK = FALSE;
    Settings s = ReadVrimSettings();
    m_nValue[OPT_BALLS] = s.nBalls;
    m_nValue[OPT_LEVEL] = s.nLevel;
    m_nValue[OPT_SPEED] = s.nSpeed;
    m_nValue[OPT_PADDLE] = s.nPaddle;
    m_bBreakout = s.bBreakout;
    SetControls();
    return TRUE;
}

void CBreakoutOptionsDialog::SetControls() {
    for (int i = 0; i < kOptionBars; ++i)
        if (m_pBar[i]) m_pBar[i]->SetScrollPos(m_nValue[i], TRUE);
    if (m_pCheck) m_pCheck->SendMessage(BM_SETCHECK, m_bBreakout ? 1 : 0, 0);
}

void CBreakoutOptionsDialog::ShowText(CDC* pDC, int nOption) {
    if (!m_pText[nOption]) return;
    char szText[64];
    FormatOptionText(szText, nOption, m_nValue[nOption]);
    m_pText[nOption]->DisplayText(pDC, szText, kTextSize, kTextWeight, kBlack);
}

void CBreakoutOptionsDialog::ShowTexts() {
    CDC* pDC = GetDC();
    for (int i = 0; i < kOptionBars; ++i) ShowText(pDC, i);
    ReleaseDC(pDC);
}

// TRUE tells Windows that the background is dealt with, so it is not cleared before OnPaint draws,
// which would flicker.
BOOL CBreakoutOptionsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CBreakoutOptionsDialog::OnPaint() {
    CArtDialog::OnPaint();
    // The texts follow the base class's painting so that it cannot cover them. ShowTexts draws
    // through GetDC, whose output is not clipped to the update region.
    ShowTexts();
}

void CBreakoutOptionsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    for (int i = 0; i < kOptionBars; ++i) {
        if (!pScrollBar || pScrollBar != m_pBar[i]) continue;
        m_nValue[i] = ScrollOption(i, m_nValue[i], (int)nSBCode, (int)nPos);
        // A scroll bar does not move its own thumb after a scroll message. Without this call it
        // would spring back to the old position when released.
        m_pBar[i]->SetScrollPos(m_nValue[i], TRUE);
        CDC* pDC = GetDC();
        ShowText(pDC, i);
        ReleaseDC(pDC);
        return;
    }
}

BOOL CBreakoutOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) == 0) {
        switch (LOWORD(wParam)) {
        case IDC_VRIM_BREAKOUT:
            m_bBreakout = m_bBreakout ? 0 : 1;
            SetControls();
            return TRUE;
        case IDC_VRIM_OK:
            Finish(TRUE);
            return TRUE;
        case IDC_VRIM_CANCEL:
            Finish(FALSE);
            return TRUE;
        case IDC_VRIM_DEFAULTS:
            // Defaults changes the dialog's fields and controls but not the file, so a Cancel
            // afterwards still leaves the stored settings as they were.
            for (int i = 0; i < kOptionBars; ++i) m_nValue[i] = OptionRangeOf(i).nDefault;
            m_bBreakout = 0;
            SetControls();
            ShowTexts();
            return TRUE;
        default: break;
        }
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CBreakoutOptionsDialog::OnOK() { Finish(TRUE); }

void CBreakoutOptionsDialog::OnCancel() { Finish(FALSE); }

// A close from outside (Alt+F4) is a Cancel.
void CBreakoutOptionsDialog::OnClose() { Finish(m_bOK); }

void CBreakoutOptionsDialog::Finish(BOOL bSave) {
    // OK, Cancel and a close can follow one another while the dialog is going away. The first one
    // decides; a later call neither writes the settings nor frees the controls again.
    if (m_bFinished) return;
    m_bFinished = TRUE;
    m_bOK = bSave;
    if (bSave) {
        char szValue[16];
        for (int i = 0; i < kOptionBars; ++i) {
            std::snprintf(szValue, sizeof szValue, "%d", m_nValue[i]);
            WritePrivateProfileString(kSection, kBarKey[i], szValue, kIni);
        }
        WritePrivateProfileString(kSection, kBreakoutKey, m_bBreakout ? "1" : "0", kIni);
    }
    FreeControls();
    // The whole client area is marked as painted, so no repaint is due for a dialog whose controls
    // have just been freed.
    ValidateRect(nullptr);
    CloseDialog(0);
}

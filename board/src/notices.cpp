// The board's small notices on the medium scroll and the two-button
// question.
#include "board/notices.h"

#include <cstdio>
#include <cstring>

#include "boardres.h"
#include "gamelib/gameutil.h"
#include "board/noticedlg.h"
#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"
#include "records/boardtables.h"
#include "records/inventory.h"

namespace {

// Background of the item and turn notices. The text rectangles and picture positions below are
// pixel positions on this scroll.
constexpr const char* kMediumScroll = ".\\art\\msscroll.bmp";

const char* hero_name(BOOL bFirst) { return bFirst ? "Tosk" : "Fenk"; }

// The device context is borrowed for the construction alone. The result is null if memory runs
// out, so callers test it before drawing, and they own the object.
CText* centred_text(CWnd* pWnd, CPalette* pPalette, int l, int t, int r, int b) {
    CDC* pDC = pWnd->GetDC();
    CRect rc(l, t, r, b);
    CText* p = new (std::nothrow) CText(pDC, pPalette, &rc, JUSTIFY_CENTER);
    if (pDC) pWnd->ReleaseDC(pDC);
    return p;
}

// A caption wider than its button is drawn in a smaller face that fits
// ("&Downstream" on the question's narrow buttons); the font made for it
// is handed back to be deleted with the dialog, else null.
HFONT fit_caption(CWnd* pButton, int nLargest) {
    if (!pButton || !pButton->m_hWnd) return nullptr;
    char caption[64] = {}, text[64] = {};
    ::GetWindowText(pButton->m_hWnd, caption, sizeof caption);
    // The ampersand marks the shortcut letter and is not drawn, so it must not count in the width.
    // Stopping one short of the buffer keeps its closing zero.
    for (size_t i = 0, n = 0; caption[i] && n + 1 < sizeof text; ++i)
        if (caption[i] != '&') text[n++] = caption[i];
    RECT rc;
    ::GetClientRect(pButton->m_hWnd, &rc);
    // Leaves 8 pixels of the button's width free for its edges.
    const int room = rc.right - rc.left - 8;
    CDC* pDC = pButton->GetDC();
    if (!pDC) return nullptr;
    // A null answer means the button uses the system font; the text is then measured in the
    // context's default font.
    HFONT current = (HFONT)(uintptr_t)::SendMessage(pButton->m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ old = current ? ::SelectObject(pDC->GetSafeHdc(), current) : nullptr;
    const int width = pDC->GetTextExtent(text, (int)std::strlen(text)).cx;
    if (old) ::SelectObject(pDC->GetSafeHdc(), old);
    HFONT font = nullptr;
    // A caption that fits leaves font null, and the button keeps its face.
    if (width > room) {
        const int size = FitTextSize(pDC, text, nLargest, 10, room, 700);
        font = CreateFont(size, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, 0, PROOF_QUALITY, 0x10,
                          "MS Sans Serif");
        // WM_SETFONT doesn't pass ownership: the button only uses the font, which must outlive it.
        // FALSE asks for no immediate redraw.
        if (font) ::SendMessage(pButton->m_hWnd, WM_SETFONT, (WPARAM)font, FALSE);
    }
    pButton->ReleaseDC(pDC);
    return font;
}

// The largest size up to 21 at which a line fits the scroll's 186 pixels.
int line_size(CDC* pDC, const char* pszLine) { return FitTextSize(pDC, pszLine, 21, 14, 186, 700); }

}  // namespace

// ---- what they share ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBoardArtDialog, CArtDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBoardArtDialog::~CBoardArtDialog() { DeleteAndNull(m_pButton); }

void CBoardArtDialog::DeleteButtons() { DeleteAndNull(m_pButton); }

// The common way out for every answer. Validating the window drops any pending paint, so the
// dialog isn't repainted after its buttons are gone.
void CBoardArtDialog::Close(int nResult) {
    DeleteButtons();
    ValidateRect(nullptr);
    CloseDialog(nResult);
}

// The results 1 and 2 equal IDOK and IDCANCEL, and AskYesNo relies on 1 for the first answer.
void CBoardArtDialog::OnOK() { Close(1); }
void CBoardArtDialog::OnCancel() { Close(2); }
// Claiming the background is erased stops Windows from clearing it before each paint, which would
// flicker behind the artwork.
BOOL CBoardArtDialog::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- the item notice --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CItemNoticeDialog, CBoardArtDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CItemNoticeDialog::CItemNoticeDialog(CWnd* pParent, CPalette* pPalette, const CItem* pItem, BOOL bFirstHero,
                                     BOOL bGains, int32_t lQuantity)
    : CBoardArtDialog(pParent, pPalette, IDD_ITEM_NOTICE, kMediumScroll),
      m_pItem(pItem),
      m_bFirstHero(bFirstHero ? 1 : 0),
      m_bGains(bGains ? 1 : 0),
      m_lQuantity(lQuantity) {
    // The dialog runs inside the constructor, so the members above must be set already and the
    // item must live until it returns. Virtual calls made meanwhile stop at this class: overrides
    // in a class derived from it would not be reached.
    m_nResult = DoModal();
}

// OnDestroy normally deletes these already. The repeat covers a dialog whose window was never
// created, and the nulled pointers make a second pass harmless.
CItemNoticeDialog::~CItemNoticeDialog() {
    DeleteAndNull(m_pTop);
    DeleteAndNull(m_pBottom);
}

BOOL CItemNoticeDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    // The two lines frame the picture: text from 24 to 44, picture from 50 to 110, text from 114
    // to 134.
    m_pTop = centred_text(this, m_pPalette, 16, 24, 202, 44);
    m_pBottom = centred_text(this, m_pPalette, 16, 114, 202, 134);
    m_pButton = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    return TRUE;
}

void CItemNoticeDialog::OnPaint() {
    // The base paints the scroll first; text and picture then go over it through a separate window
    // context.
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    if (!pDC) return;
    char top[32];
    std::snprintf(top, sizeof top, "%s %s", hero_name(m_bFirstHero), m_bGains ? "gains" : "loses");
    if (m_pTop) m_pTop->DisplayText(pDC, top, 20, 700, PALETTERGB(0, 0, 0));
    // Without an item only the heading appears.
    if (m_pItem) {
        const char* desc = CItem::GetDescription(m_pItem->GetId(), m_lQuantity);
        // Descriptions of up to 20 characters are drawn at size 16 and longer ones at 13, to keep
        // them on the narrow scroll.
        if (m_pBottom)
            m_pBottom->DisplayText(pDC, desc, std::strlen(desc) <= 20 ? 16 : 13, 700, PALETTERGB(128, 0, 128));
        const ItemInfo* info = GetItemInfo(m_pItem->GetId());
        // An item with no table entry or no picture still shows its text.
        if (info && info->pszPicture) PaintMaskedBitmapFile(pDC, m_pPalette, info->pszPicture, 83, 50, 60, 60);
    }
    ReleaseDC(pDC);
}

void CItemNoticeDialog::OnDestroy() {
    DeleteAndNull(m_pTop);
    DeleteAndNull(m_pBottom);
    DeleteButtons();
    CArtDialog::OnDestroy();
}

// ---- the turn notice --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTurnNoticeDialog, CBoardArtDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTurnNoticeDialog::CTurnNoticeDialog(CWnd* pParent, CPalette* pPalette, BOOL bFirstHero, BOOL bGains, BOOL bTurn)
    : CBoardArtDialog(pParent, pPalette, IDD_TURN_NOTICE, kMediumScroll),
      m_bFirstHero(bFirstHero ? 1 : 0),
      m_bGains(bGains ? 1 : 0),
      m_bTurn(bTurn ? 1 : 0) {
    m_nResult = DoModal();
}

CTurnNoticeDialog::~CTurnNoticeDialog() { DeleteAndNull(m_pText); }

BOOL CTurnNoticeDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    m_pText = centred_text(this, m_pPalette, 16, 90, 202, 110);
    m_pButton = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    return TRUE;
}

void CTurnNoticeDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    if (!pDC) return;
    // Two flags select one of four messages: bTurn chooses between a turn and the whole game,
    // bGains between good and bad news. With bTurn and bFirstHero zero and bGains set, the line is
    // "Fenk wins the game!".
    const char* what = m_bTurn ? (m_bGains ? "gains a turn." : "loses a turn.")
                               : (m_bGains ? "wins the game!" : "loses the game.");
    char line[48];
    std::snprintf(line, sizeof line, "%s %s", hero_name(m_bFirstHero), what);
    if (m_pText) m_pText->DisplayText(pDC, line, 20, 700, PALETTERGB(0, 0, 0));
    // Chosen by the same two flags as the text, so a new case has to be added in both places.
    const char* picture = m_bTurn ? (m_bGains ? ".\\art\\freeturn.bmp" : ".\\art\\loseturn.bmp")
                                  : (m_bGains ? ".\\art\\wingame.bmp" : ".\\art\\losegame.bmp");
    PaintMaskedBitmapFile(pDC, m_pPalette, picture, 83, 24, 60, 60);
    ReleaseDC(pDC);
}

void CTurnNoticeDialog::OnDestroy() {
    DeleteAndNull(m_pText);
    DeleteButtons();
    CArtDialog::OnDestroy();
}

// ---- the question ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CYesNoDialog, CBoardArtDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CYesNoDialog::CYesNoDialog(CWnd* pParent, CPalette* pPalette, const char* pszFirst, const char* pszSecond,
                           const char* pszLine1, const char* pszLine2, const char* pszLine3)
    : CBoardArtDialog(pParent, pPalette, IDD_YES_NO, ".\\ART\\MSSCROLL.BMP"),
      m_pszCaptions{pszFirst, pszSecond},
      m_pszLines{pszLine1, pszLine2, pszLine3} {}

CYesNoDialog::~CYesNoDialog() {
    for (CText*& t : m_pTexts) DeleteAndNull(t);
    DeleteAndNull(m_pSecond);
    for (HFONT f : m_hFitFonts)
        if (f) ::DeleteObject(f);
}

BOOL CYesNoDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i) m_pTexts[i] = centred_text(this, m_pPalette, 16, 40 + 24 * i, 202, 60 + 24 * i);
    m_pButton = MakeDialogButton<CColorButton>(this, 1, m_pPalette);
    m_pSecond = MakeDialogButton<CColorButton>(this, 2, m_pPalette);
    // Captions are set before fit_caption runs, because it reads and measures the text in the
    // button window.
    if (m_pButton && m_pszCaptions[0]) m_pButton->SetWindowText(m_pszCaptions[0]);
    if (m_pSecond && m_pszCaptions[1]) m_pSecond->SetWindowText(m_pszCaptions[1]);
    m_hFitFonts[0] = fit_caption(m_pButton, 16);
    m_hFitFonts[1] = fit_caption(m_pSecond, 16);
    return TRUE;
}

void CYesNoDialog::DeleteButtons() {
    CBoardArtDialog::DeleteButtons();
    DeleteAndNull(m_pSecond);
}

void CYesNoDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    if (!pDC) return;
    // Null lines are skipped but keep their place. Each remaining line gets its own size, so a
    // long one doesn't shrink the others.
    for (int i = 0; i < 3; ++i)
        if (m_pszLines[i] && m_pTexts[i])
            m_pTexts[i]->DisplayText(pDC, m_pszLines[i], line_size(pDC, m_pszLines[i]), 700, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

// Button 2 has the id of IDCANCEL: its click is the second answer, and
// Esc answers what the caller chose.
BOOL CYesNoDialog::PreTranslateMessage(MSG* pMsg) {
    // Caught before the dialog manager turns Esc into IDCANCEL, which would be taken for a click
    // on the second button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Close(m_nEscResult);
        return TRUE;
    }
    return CArtDialog::PreTranslateMessage(pMsg);
}

void CYesNoDialog::OnDestroy() {
    for (CText*& t : m_pTexts) DeleteAndNull(t);
    DeleteButtons();
    CArtDialog::OnDestroy();
    // The fonts go last, when the buttons using them are gone. Nulling them keeps the destructor
    // from deleting them again.
    for (HFONT& f : m_hFitFonts)
        if (f) {
            ::DeleteObject(f);
            f = nullptr;
        }
}

// ---- what the turn's rules call ------------------------------------------------------------

void ShowItemNotice(CWnd* pParent, CPalette* pPalette, const CItem* pItem, BOOL bFirstHero, BOOL bGains,
                    int32_t lQuantity) {
    // The constructor shows the notice and waits, so this call returns once the player has closed
    // it.
    CItemNoticeDialog box(pParent, pPalette, pItem, bFirstHero, bGains, lQuantity);
}

void ShowTurnNotice(CWnd* pParent, CPalette* pPalette, BOOL bFirstHero, BOOL bGains, BOOL bTurn) {
    CTurnNoticeDialog box(pParent, pPalette, bFirstHero, bGains, bTurn);
}

int AskYesNo(CWnd* pParent, CPalette* pPalette, const char* pszFirst, const char* pszSecond, const char* pszLine1,
             const char* pszLine2, const char* pszLine3) {
    CYesNoDialog box(pParent, pPalette, pszFirst, pszSecond, pszLine1, pszLine2, pszLine3);
    // Anything other than 1 becomes the second answer, including the -1 of a dialog that could not
    // be created.
    return (int)box.DoModal() == 1 ? 1 : 2;
}

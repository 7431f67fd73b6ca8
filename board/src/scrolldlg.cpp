// The frame that the store, the pawn shop, the notebook and the backpack
// share: placement, the first paint's art and buffers, painting, paging by
// click and by key, cursors, activation and clean-up.
#include "board/scrolldlg.h"

#include "gamelib/gameutil.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/gamelib_res.h"
#include "gamelib/sound.h"
#include "gamelib/text.h"
#include "records/gamerecord.h"

// Shared by the dialogs built on this frame. Without a record, sounds get no path prefix; null
// instance handles fall back to the library module.
BoardDialogEnv g_boardDlg;

namespace {
constexpr const char* kScrollArt = ".\\art\\mlscroll.bmp";
}  // namespace

void PlayBoardEffect(CWnd* pWnd, const char* pszPath) {
    if (!pszPath) return;
    CSound* s = new (std::nothrow) CSound(pWnd, pszPath, SOUND_QUEUE | SOUND_WAVE | SOUND_AUTODELETE);
    if (!s) return;
    if (g_boardDlg.pRecord)
        std::snprintf(s->m_szPathPrefix, sizeof s->m_szPathPrefix, "%.127s", g_boardDlg.pRecord->szDataPath);
    // Read before StartSound, because an autodelete sound may not outlive its playing; the chain
    // can then be searched without touching the object.
    WORD id = s->GetID();
    // A sound that could not start is still ours, unless the chain took it.
    if (!s->StartSound() && CSound::FindSound(id) == s) delete s;
}

// Drops cells from nStart downwards until the gap between neighbours exceeds nMaxGap, or one cell
// is left. For span 300, cell 50, start 6 and nMaxGap 10, six cells leave a gap of 0; five leave
// 50 / 4 = 12, so the answer is {5, 12}. A start too large for the span gives a negative remainder
// and shrinks the same way. A single cell gets gap 0, which also avoids dividing by zero.
GridFit FitGrid(int nSpan, int nCell, int nStart, int nMaxGap) {
    int n = nStart < 1 ? 1 : nStart;
    int left = nSpan - n * nCell;
    while (n > 1 && left / (n - 1) <= nMaxGap) {
        --n;
        left += nCell;
    }
    return {n, n > 1 ? left / (n - 1) : 0};
}

BEGIN_MESSAGE_MAP(CScrollDialog, CDialog)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_ACTIVATE()
ON_WM_DESTROY()
ON_MESSAGE(MM_WOM_DONE, OnWaveDone)
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
END_MESSAGE_MAP()

CScrollDialog::CScrollDialog(UINT nIDTemplate, CWnd* pParent, CPalette* pPalette, int nOkResult)
    : CDialog(nIDTemplate, pParent), m_pParent(pParent), m_pPalette(pPalette), m_nOkResult(nOkResult) {}

// Covers a dialog object whose window was never created, and so never reached OnDestroy.
CScrollDialog::~CScrollDialog() { ReleaseAll(); }

void CScrollDialog::ReleaseAll() {
    DeleteAndNull(m_pButton);
    DeleteAndNull(m_pFont);
    DeleteAndNull(m_pTitle);
    DeleteAndNull(m_pLine1);
    DeleteAndNull(m_pLine2);
    DeleteAndNull(m_pArt);
    DeleteAndNull(m_pSaved);
    if (m_pWorkDC) {
        // GDI will not delete a bitmap that is still selected into a device context. The old
        // bitmap and palette therefore go back first, then the context is deleted, and m_pWork
        // last.
        m_pWorkDC->SelectObject(m_pWorkOld);
        if (m_pPalette) m_pWorkDC->SelectPalette(m_pWorkPalOld, FALSE);
        DeleteAndNull(m_pWorkDC);
    }
    DeleteAndNull(m_pWork);
}

HCURSOR CScrollDialog::LibraryCursor(int nId) { return LoadCursor(tkf_module_instance(), MAKEINTRESOURCE(nId)); }
HCURSOR CScrollDialog::Arrow() { return LoadCursor(nullptr, IDC_ARROW); }

int CScrollDialog::OnCreate(LPCREATESTRUCT lpcs) {
    AddFontResource("msserif.fon");
    m_pFont = new (std::nothrow) CFont;
    // The font may stay null when memory is short; DrawMoreMarker then writes with the font
    // already in the context.
    if (m_pFont) m_pFont->CreateFont(FontHeight(), 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, 0, "MS Sans Serif");
    return CDialog::OnCreate(lpcs) == -1 ? -1 : 0;
}

BOOL CScrollDialog::OnInitDialog() {
    using namespace scrollgeo;
    CDialog::OnInitDialog();
    if (!m_pParent) m_pParent = GetParent();
    // The scroll is centred over the parent window, or over the screen when there is no parent
    // window.
    CRect rParent(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->GetWindowRect(&rParent);
    MoveWindow(rParent.left + (rParent.Width() - kWidth) / 2, rParent.top + (rParent.Height() - kHeight) / 2, kWidth,
               kHeight, FALSE);
    if (CWnd* pOk = GetDlgItem(IDOK)) {
        CRect r;
        // Only the width and height are used, so it does not matter that this rectangle is in
        // screen coordinates. The position is worked out anew, centred and kButtonBottomGap above
        // the lower edge.
        pOk->GetWindowRect(&r);
        const int bw = r.Width(), bh = r.Height();
        m_rcButton = CRect((kWidth - bw) / 2, kHeight - kButtonBottomGap - bh, (kWidth - bw) / 2 + bw,
                           kHeight - kButtonBottomGap);
        pOk->MoveWindow(&m_rcButton, FALSE);
        m_pButton = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    }
    // Strips for paging: a click in the top 50 pixels goes back, one from 345 down goes forward.
    // Everything between them is left to TrackPoint and ClickPoint.
    m_rcTop = CRect(0, 0, kWidth, 50);
    m_rcBottom = CRect(0, 345, kWidth, kHeight);

    // Not shown yet: the dialog's context reads the parent's pixels under
    // it. The buffers are made only when memory is plentiful.
    CDC* pDC = GetDC();
    if (pDC) {
        // Both buffers are optional. Without m_pSaved, Close has no pixels to put back; without
        // m_pWorkDC, painting goes straight to the window.
        if (GetFreeSpace(0) >= 500000 && GlobalCompact(500000) >= 400000)
            m_pSaved = CopyBitmapFromDC(pDC, m_pPalette, 0, 0, kWidth, kHeight);
        if (GetFreeSpace(0) >= 1000000 && GlobalCompact(1000000) >= 450000) {
            m_pWork = new (std::nothrow) CBitmap;
            m_pWorkDC = new (std::nothrow) CDC;
            if (m_pWork && m_pWorkDC && m_pWork->CreateCompatibleBitmap(pDC, kWidth, kHeight) &&
                m_pWorkDC->CreateCompatibleDC(pDC)) {
                // The previous bitmap is kept for ReleaseAll, which must select it again before
                // the context is deleted.
                m_pWorkOld = m_pWorkDC->SelectObject(m_pWork);
                if (m_pPalette) {
                    m_pWorkPalOld = m_pWorkDC->SelectPalette(m_pPalette, FALSE);
                    m_pWorkDC->RealizePalette();
                }
            } else {
                // Either both objects exist or neither does: later code takes a non-null m_pWorkDC
                // to mean that a bitmap of full size is selected in it.
                DeleteAndNull(m_pWorkDC);
                DeleteAndNull(m_pWork);
            }
        }
        ReleaseDC(pDC);
    }

    HINSTANCE board = g_boardDlg.hBoardInstance ? g_boardDlg.hBoardInstance : tkf_module_instance();
    HINSTANCE parent = g_boardDlg.hParentInstance ? g_boardDlg.hParentInstance : tkf_module_instance();
    // Looked up untyped; the export has the hook procedure's type. A
    // module whose exports cannot be looked up uses its own copy.
    HOOKPROC proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(board, HookName())));
    if (!proc) proc = OwnHookProc();
    // Set before the hook is installed, so that the first key it sees already finds this dialog.
    SetCurrent(this);
    // The hook is limited to the current task, so keys typed in other programs do not page the
    // scroll.
    HookHandle() = SetWindowsHookEx(WH_KEYBOARD, proc, parent, GetCurrentTask());
    m_bFirstPaint = TRUE;
    m_bActive = TRUE;
    return TRUE;
}

// Tries the file once only. A failure is remembered too, and later calls answer FALSE without
// reading the disk again.
BOOL CScrollDialog::LoadArt(CDC* pDC) {
    if (!m_bArtTried) {
        m_bArtTried = TRUE;
        m_pArt = LoadArtBitmapFile(pDC, nullptr, kScrollArt);
    }
    return m_pArt != nullptr;
}

// Runs at the first paint because each CText is built with a device context. A failed allocation
// leaves a null pointer, which DrawTexts, ShowLine and ClearLine check for the two lines.
void CScrollDialog::MakeTexts(CDC* pDC) {
    CRect title(75, 50, 427, 90), one(75, 300, 427, 320), two(75, 320, 427, 340);
    m_pTitle = new (std::nothrow) CText(pDC, m_pPalette, &title, JUSTIFY_CENTER);
    m_pLine1 = new (std::nothrow) CText(pDC, m_pPalette, &one, JUSTIFY_CENTER);
    m_pLine2 = new (std::nothrow) CText(pDC, m_pPalette, &two, JUSTIFY_CENTER);
}

// Paints from back to front: the saved parent pixels, the art with its mask, then the derived
// dialog's page. The saved pixels must come first, because they show wherever the mask leaves the
// art out.
void CScrollDialog::ComposeInto(CDC* pDC) {
    using namespace scrollgeo;
    if (m_pSaved) DrawBitmapAt(pDC, m_pPalette, m_pSaved, 0, 0);
    if (m_pArt) {
        PaintMaskedBitmap(pDC, m_pPalette, m_pArt, 0, 0);
    } else {
        CPalette* pOld = m_pPalette ? pDC->SelectPalette(m_pPalette, FALSE) : nullptr;
        if (m_pPalette) pDC->RealizePalette();
        // PALETTEINDEX refers to an entry of the palette selected in the context, which is why
        // m_pPalette is selected and realized before the fill.
        CBrush brush(PALETTEINDEX(16));
        CRect all(0, 0, kWidth, kHeight);
        pDC->FillRect(&all, &brush);
        if (m_pPalette) pDC->SelectPalette(pOld, FALSE);
    }
    DrawPage(pDC);
}

void CScrollDialog::DrawMoreMarker(CDC* pDC, BOOL bMore) {
    using namespace scrollgeo;
    if (!bMore) {
        // The place shows the art again (composing starts from it).
        if (m_pArt && !HasOffscreen()) {
            CRect src(kMoreX, kMoreBandTop, kWidth, kMoreBandTop + kMoreBandHeight);
            // Same layering as in ComposeInto, limited to the marker's rectangle: parent pixels
            // first, then the part of the art over them.
            if (m_pSaved) {
                CRect dst(kMoreX, kMoreBandTop, kWidth, kMoreBandTop + kMoreBandHeight);
                DrawBitmapRect(pDC, m_pPalette, m_pSaved, &src, &dst);
            }
            PaintMaskedBitmapPart(pDC, m_pPalette, m_pArt, &src, kMoreX, kMoreBandTop);
        }
        return;
    }
    CPalette* pOldPal = m_pPalette ? pDC->SelectPalette(m_pPalette, FALSE) : nullptr;
    if (m_pPalette) pDC->RealizePalette();
    CFont* pOld = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
    const char* more = "[ More ]";
    CSize ext = pDC->GetTextExtent(more, (int)std::strlen(more));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(PALETTERGB(0, 0, 0));
    pDC->TextOut(kMoreX, (kMoreBandHeight - ext.cy) / 2 + kMoreBandTop, more, (int)std::strlen(more));
    if (pOld) pDC->SelectObject(pOld);
    if (m_pPalette) pDC->SelectPalette(pOldPal, FALSE);
}

// Claims the erase as done, so Windows does not fill the background first; OnPaint covers the
// whole scroll itself and the picture does not flash.
BOOL CScrollDialog::OnEraseBkgnd(CDC*) { return TRUE; }

// The first paint also loads the art and makes the texts. After that, the picture is composed in
// the work buffer when there is one and copied in a single step, or drawn directly on the window.
void CScrollDialog::OnPaint() {
    using namespace scrollgeo;
    CWaitCursor wait;
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (!pDC) return;
    if (m_bFirstPaint) {
        m_bFirstPaint = FALSE;
        if (!LoadArt(pDC) && ArtRequired()) {
            // The paint is ended before closing, since Close validates the window and draws the
            // saved pixels through a context of its own.
            EndPaint(&ps);
            Close(IDCANCEL);
            return;
        }
        MakeTexts(pDC);
    }
    if (m_pWorkDC) {
        ComposeInto(m_pWorkDC);
        CPalette* pOld = m_pPalette ? pDC->SelectPalette(m_pPalette, FALSE) : nullptr;
        if (m_pPalette) pDC->RealizePalette();
        pDC->BitBlt(0, 0, kWidth, kHeight, m_pWorkDC, 0, 0, SRCCOPY);
        if (m_pPalette) pDC->SelectPalette(pOld, FALSE);
    } else {
        ComposeInto(pDC);
    }
    EndPaint(&ps);
    // The texts keep the pixels under them from their first drawing, so
    // they come after the picture is on the dialog.
    CDC* pOwn = GetDC();
    if (pOwn) {
        DrawTexts(pOwn);
        ReleaseDC(pOwn);
    }
    // Derived dialogs get this call after a full paint and after a buffered RepaintPage, once the
    // picture is on the window.
    AfterPaint();
}

void CScrollDialog::DrawTexts(CDC* pDC) {
    if (m_pLine1 && m_szLine1[0]) m_pLine1->DisplayText(pDC, m_szLine1, m_nLine1Size, 700, m_crLine1);
    if (m_pLine2 && m_szLine2[0])
        m_pLine2->DisplayText(pDC, m_szLine2, m_nLine2Size, 700, PALETTERGB(128, 0, 128));
}

// Composes the whole picture but copies only the page band and the lower right area with the
// marker. Without the work buffer it just invalidates, so the new page appears with the next
// WM_PAINT.
void CScrollDialog::RepaintPage() {
    using namespace scrollgeo;
    if (!m_pWorkDC) {
        Invalidate(FALSE);
        return;
    }
    ComposeInto(m_pWorkDC);
    CDC* pDC = GetDC();
    if (!pDC) return;
    CPalette* pOld = m_pPalette ? pDC->SelectPalette(m_pPalette, FALSE) : nullptr;
    if (m_pPalette) pDC->RealizePalette();
    CRect band = PageBand();
    pDC->BitBlt(band.left, band.top, band.Width(), band.Height(), m_pWorkDC, band.left, band.top, SRCCOPY);
    pDC->BitBlt(kMoreX, 345, kWidth - kMoreX, kHeight - 345, m_pWorkDC, kMoreX, 345, SRCCOPY);
    if (m_pPalette) pDC->SelectPalette(pOld, FALSE);
    ReleaseDC(pDC);
    AfterPaint();
}

// pszKeep must be m_szLine1 or m_szLine2: the comparison below decides which line's settings are
// stored. The text is kept even if it cannot be drawn now, so the next paint shows it. A null line
// is stored as empty.
void CScrollDialog::ShowLine(CText* pText, char* pszKeep, const char* pszLine, COLORREF cr, int nSize) {
    std::snprintf(pszKeep, sizeof m_szLine1, "%s", pszLine ? pszLine : "");
    if (pszKeep == m_szLine1) {
        m_crLine1 = cr;
        m_nLine1Size = nSize;
    } else {
        m_nLine2Size = nSize;
    }
    if (!pText) return;
    CDC* pDC = GetDC();
    if (!pDC) return;
    pText->DisplayText(pDC, pszKeep, nSize, 700, cr);
    ReleaseDC(pDC);
}

// Empties the kept text before any early return, so a later paint cannot bring the line back. The
// background is restored only if a line was set, since the pixels under it are captured at its
// first drawing.
void CScrollDialog::ClearLine(CText* pText, char* pszKeep) {
    const BOOL wasShown = pszKeep[0] != '\0';
    pszKeep[0] = '\0';
    if (!pText || !wasShown) return;
    CDC* pDC = GetDC();
    if (!pDC) return;
    pText->RestoreBackground(pDC);
    ReleaseDC(pDC);
}

// The button is tested before the strips, so it keeps the arrow even where it overlaps the bottom
// one. The strips show a page cursor only if there is a page in that direction. A null cursor from
// TrackPoint leaves the present one alone.
void CScrollDialog::TrackCursor(CPoint point) {
    HCURSOR c = Arrow();
    if (m_rcButton.PtInRect(point)) {
        c = Arrow();
    } else if (m_rcTop.PtInRect(point)) {
        c = LibraryCursor(CanPageBack() ? IDC_PREVPAGE : IDC_NOPAGE);
    } else if (m_rcBottom.PtInRect(point)) {
        c = LibraryCursor(CanPageForward() ? IDC_NEXTPAGE : IDC_NOPAGE);
    } else {
        c = TrackPoint(point);
    }
    if (c) SetCursor(c);
}

void CScrollDialog::OnMouseMove(UINT, CPoint point) {
    if (!m_bActive || m_bClosing) return;
    TrackCursor(point);
}

BOOL CScrollDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // TRUE stops the default handling, which would put the class cursor back over the one
    // TrackCursor set. Child windows still get the default.
    if (pWnd && pWnd->GetSafeHwnd() == m_hWnd) return TRUE;
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

// Pages and repaints only when Page reports a change. A dialog whose KeysPage is false pages
// neither by click nor by key.
void CScrollDialog::OnLButtonDown(UINT, CPoint point) {
    if (!m_bActive || m_bClosing) return;
    if (m_rcTop.PtInRect(point)) {
        if (KeysPage() && Page(PAGE_BACK)) RepaintPage();
    } else if (m_rcBottom.PtInRect(point)) {
        if (KeysPage() && Page(PAGE_FORWARD)) RepaintPage();
    } else {
        ClickPoint(point);
    }
    // The click may have closed the dialog, so window and flag are checked again. The cursor is
    // refreshed because paging can reach the first or last page without the mouse moving.
    if (m_hWnd && !m_bClosing) TrackCursor(point);
}

void CScrollDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) {
        m_bActive = FALSE;
        return;
    }
    m_bActive = TRUE;
    // Any pending damage is widened to the whole dialog, so that a covered part comes back with a
    // complete paint.
    if (::GetUpdateRect(m_hWnd, nullptr, FALSE)) Invalidate(FALSE);
}

// Called with the current dialog, which may be null. Returning 1 swallows the key and 0 lets it
// through; a negative code must be handed on unprocessed, as Windows requires of hooks.
LRESULT CScrollDialog::HookKey(CScrollDialog* d, HHOOK hHook, int nCode, WPARAM wKey, LPARAM lData) {
    if (nCode < 0) return CallNextHookEx(hHook, nCode, wKey, lData);
    const WORD hi = HIWORD(lData);
    // Key-up (bit 31) and Alt (bit 29) pass.
    if ((hi & 0x8000) || (hi & 0x2000) || !d || !d->m_bActive || d->m_bClosing || !d->KeysPage()) return 0;
    BOOL moved = FALSE;
    switch (wKey) {
        case VK_PRIOR:
        case VK_UP:
        case VK_NUMPAD8: moved = d->Page(PAGE_BACK); break;
        case VK_NEXT:
        case VK_DOWN:
        case VK_NUMPAD2: moved = d->Page(PAGE_FORWARD); break;
        case VK_END: moved = d->Page(PAGE_END); break;
        case VK_HOME: moved = d->Page(PAGE_HOME); break;
        default: return 0;
    }
    // A paging key that moves nothing, such as Home on the first page, is not swallowed.
    if (!moved) return 0;
    d->RepaintPage();
    return 1;
}

// Sets m_bClosing first, so mouse and keyboard handlers stop acting. Pending paint is then
// validated away, as it would cover the parent pixels drawn back below. Derived dialogs should end
// through here rather than call EndDialog themselves.
void CScrollDialog::Close(int nResult) {
    m_bClosing = TRUE;
    DeleteAndNull(m_pButton);
    ValidateRect(nullptr);
    if (m_pSaved) {
        CDC* pDC = GetDC();
        if (pDC) {
            DrawBitmapAt(pDC, m_pPalette, m_pSaved, 0, 0);
            ReleaseDC(pDC);
        }
    }
    EndDialog(nResult);
}

void CScrollDialog::OnOK() { Close(m_nOkResult); }
void CScrollDialog::OnCancel() { Close(IDCANCEL); }

void CScrollDialog::OnDestroy() {
    // The hook goes before the current dialog is cleared and the objects are released, so no key
    // reaches a half-destroyed dialog.
    if (HookHandle()) UnhookWindowsHookEx(HookHandle());
    HookHandle() = nullptr;
    SetCurrent(nullptr);
    // The saved pixels are back on the screen: the parent's pending
    // repaint would only paint them again.
    if (m_pSaved && m_pParent && m_pParent->GetSafeHwnd() && ::GetUpdateRect(m_pParent->m_hWnd, nullptr, FALSE))
        ::ValidateRect(m_pParent->m_hWnd, nullptr);
    // Has to follow the test above, which still needs m_pSaved.
    ReleaseAll();
    CDialog::OnDestroy();
}

LRESULT CScrollDialog::OnWaveDone(WPARAM wParam, LPARAM lParam) {
    CSound::OnWaveDone(wParam, lParam);
    return 0;
}

LRESULT CScrollDialog::OnMciNotify(WPARAM wParam, LPARAM lParam) {
    // MM_MCINOTIFY carries the device id in lParam, and its low word is what CSound is given.
    CSound::OnMciNotify(wParam, LOWORD(lParam));
    return 0;
}

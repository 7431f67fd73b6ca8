// The mini-map: the whole land in one picture with a figure of each hero.
#include "boardres.h"
#include "gamelib/gameutil.h"
#include "board/noticedlg.h"
#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/text.h"

// Shows the whole land in a modal box and marks two board positions on it. Positions are scaled
// from a land of 1925 by 1415 down to 640 by 480 before the dialog opens. Construction runs the
// dialog, so the object is finished with once it exists.
CPoint MiniMapPoint(int x, int y) {
    // In 32 bits: 1925 * 640 passes 16 bits.
    return CPoint(int(int32_t(x) * 640 / 1925), int(int32_t(y) * 480 / 1415));
}

BEGIN_MESSAGE_MAP(CMiniMapDialog, CBoardArtDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMiniMapDialog::CMiniMapDialog(CWnd* pParent, CPalette* pPalette, CPoint first, CPoint second)
    : CBoardArtDialog(pParent, pPalette, IDD_MINIMAP, ".\\art\\minimap.bmp", 0, 0, FALSE),
      m_anPoints{{int16_t(first.x), int16_t(first.y)}, {int16_t(second.x), int16_t(second.y)}} {
    for (int i = 0; i < 2; ++i) m_scaled[i] = MiniMapPoint(m_anPoints[i][0], m_anPoints[i][1]);
    // DoModal returns only when the box closes, so the points must be scaled above it.
    m_nResult = DoModal();
}

CMiniMapDialog::~CMiniMapDialog() { DeleteAndNull(m_pText); }

BOOL CMiniMapDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    CRect r(20, 10, 660, 20);
    m_pText = new (std::nothrow) CText(pDC, m_pPalette, &r, JUSTIFY_CENTER);
    if (pDC) ReleaseDC(pDC);
    m_pButton = MakeDialogButton<CColorButton>(this, IDOK, m_pPalette);
    return TRUE;
}

void CMiniMapDialog::OnPaint() {
    CArtDialog::OnPaint();
    CDC* pDC = GetDC();
    if (!pDC) return;
    if (m_pText) m_pText->DisplayText(pDC, "", 20, 700, PALETTERGB(0, 0, 0));
    static const char* const figures[2] = {".\\art\\tosk.bmp", ".\\art\\fenk.bmp"};
    // Half the figure's 18 by 28 size is taken off to centre it: x 385 scales to 128 and is drawn
    // from 119.
    for (int i = 0; i < 2; ++i)
        PaintMaskedBitmapFile(pDC, m_pPalette, figures[i], m_scaled[i].x - 9, m_scaled[i].y - 14, 18, 28);
    ReleaseDC(pDC);
}

void CMiniMapDialog::OnDestroy() {
    DeleteAndNull(m_pText);
    DeleteButtons();
    CArtDialog::OnDestroy();
}

// The board's dialogs on the medium scroll and the mini-map: the item and
// turn notices, the two-button question, and the whole land with a figure
// of each hero. The notices and the mini-map run as soon as they are made.
#pragma once

#include <cstdint>

#include "gamelib/artdialog.h"

class CColorButton;
class CItem;
class CText;

// What the notices, the question and the mini-map share: OK (Enter) ends
// with 1 and cancel (Esc) with 2, after the buttons are deleted and the
// dialog validated; the background is never erased.
class CBoardArtDialog : public CArtDialog {
public:
    using CArtDialog::CArtDialog;
    ~CBoardArtDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CColorButton* m_pButton = nullptr;
    int m_nResult = 0;

protected:
    virtual void DeleteButtons();
    void Close(int nResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CItemNoticeDialog : public CBoardArtDialog {
public:
    CItemNoticeDialog(CWnd* pParent, CPalette* pPalette, const CItem* pItem, BOOL bFirstHero, BOOL bGains,
                      int32_t lQuantity);
    ~CItemNoticeDialog() override;
    BOOL OnInitDialog() override;

    const CItem* m_pItem;
    int16_t m_bFirstHero, m_bGains;
    int32_t m_lQuantity;
    CText* m_pTop = nullptr;
    CText* m_pBottom = nullptr;

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CTurnNoticeDialog : public CBoardArtDialog {
public:
    // bTurn: a turn gained or lost; otherwise the game won or lost.
    CTurnNoticeDialog(CWnd* pParent, CPalette* pPalette, BOOL bFirstHero, BOOL bGains, BOOL bTurn);
    ~CTurnNoticeDialog() override;
    BOOL OnInitDialog() override;

    int16_t m_bFirstHero, m_bGains, m_bTurn;
    CText* m_pText = nullptr;

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The caller runs it: 1 for the first button, 2 for the second and Esc.
class CYesNoDialog : public CBoardArtDialog {
public:
    CYesNoDialog(CWnd* pParent, CPalette* pPalette, const char* pszFirst, const char* pszSecond,
                 const char* pszLine1, const char* pszLine2, const char* pszLine3);
    ~CYesNoDialog() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What Esc answers: 2, as the second button, unless the caller wants
    // Esc to take back the question (then 0).
    int m_nEscResult = 2;
    const char* m_pszCaptions[2];
    const char* m_pszLines[3];
    CText* m_pTexts[3] = {};
    CColorButton* m_pSecond = nullptr;
    HFONT m_hFitFonts[2] = {};  // smaller faces for captions too wide for their buttons

protected:
    void DeleteButtons() override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// Where a map point (1925 x 1415) lies on the 640 x 480 mini-map.
CPoint MiniMapPoint(int x, int y);

class CMiniMapDialog : public CBoardArtDialog {
public:
    CMiniMapDialog(CWnd* pParent, CPalette* pPalette, CPoint first, CPoint second);
    ~CMiniMapDialog() override;
    BOOL OnInitDialog() override;

    int16_t m_anPoints[2][2];
    CPoint m_scaled[2];
    CText* m_pText = nullptr;

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

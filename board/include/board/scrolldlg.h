// The board's large-scroll dialogs: the store (and black market), the pawn
// shop, the notebook and the backpack. They share one frame: a 502 x 395
// borderless dialog on ".\art\mlscroll.bmp", centred on its parent, drawn
// over the parent's saved pixels through an off-screen bitmap when memory
// allows, with paging zones along the top and bottom rollers, paging keys
// through a keyboard hook the board's module exports, and one OK button.
//
// They depend on nothing of the map, so a small test program runs them.
#pragma once

#include <cstdint>

#include "classlib.h"

struct CGameRecord;
class CColorButton;
class CInventory;
class CItem;
class CNote;
class CText;

// What the dialogs take from the board's load: the board's module (whose
// exports hold the hook procedures), the parent's module (the hooks'
// owner) and the game record (its data path prefixes the sounds).
struct BoardDialogEnv {
    HINSTANCE hBoardInstance = nullptr;
    HINSTANCE hParentInstance = nullptr;
    CGameRecord* pRecord = nullptr;
};
extern BoardDialogEnv g_boardDlg;

// A wave effect played to its end (queued behind the waves playing), with
// the record's data path before the file name.
void PlayBoardEffect(CWnd* pWnd, const char* pszPath);

// Fixed places of the scroll frame (dialog client pixels).
namespace scrollgeo {
constexpr int kWidth = 502, kHeight = 395;
constexpr int kCell = 59;
constexpr int kMoreX = 382, kMoreBandTop = 340, kMoreBandHeight = 50;
constexpr int kButtonBottomGap = 15;
}  // namespace scrollgeo

// Columns (or rows) that fit a span of cells: from nStart down, while the
// leftover divided by (count - 1) is nMaxGap or less, one fewer; never
// below one. The gap is the leftover divided by (count - 1), 0 for one.
struct GridFit {
    int nCount;
    int nGap;
};
GridFit FitGrid(int nSpan, int nCell, int nStart, int nMaxGap);

class CScrollDialog : public CDialog {
public:
    CScrollDialog(UINT nIDTemplate, CWnd* pParent, CPalette* pPalette, int nOkResult);
    ~CScrollDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Paging: back, forward, to the end, to the start; TRUE when the page
    // moved (the caller repaints).
    enum PageMove { PAGE_BACK, PAGE_FORWARD, PAGE_END, PAGE_HOME };
    virtual BOOL Page(PageMove move) = 0;
    virtual BOOL CanPageBack() const = 0;
    virtual BOOL CanPageForward() const = 0;
    // Keys page only when this allows (the notebook's single note does not).
    virtual BOOL KeysPage() const { return TRUE; }
    void RepaintPage();

    // The body of each keyboard hook procedure.
    static LRESULT HookKey(CScrollDialog* pDialog, HHOOK hHook, int nCode, WPARAM wKey, LPARAM lData);

    BOOL IsActive() const { return m_bActive; }
    BOOL HasOffscreen() const { return m_pWorkDC != nullptr; }
    BOOL HasSavedPixels() const { return m_pSaved != nullptr; }
    // For tests: the lines shown last (empty when cleared).
    const char* Line1() const { return m_szLine1; }
    const char* Line2() const { return m_szLine2; }

protected:
    // What each dialog adds to the frame.
    virtual const char* HookName() const = 0;
    virtual HOOKPROC OwnHookProc() const = 0;
    virtual HHOOK& HookHandle() = 0;
    virtual void SetCurrent(CScrollDialog* pDialog) = 0;
    // The page (pictures, marker) into the context the frame draws.
    virtual void DrawPage(CDC* pDC) = 0;
    // After a full paint has reached the dialog: the title and the lines.
    virtual void DrawTexts(CDC* pDC);
    // The mouse outside the button and paging zones; the cursor to show.
    virtual HCURSOR TrackPoint(CPoint point) = 0;
    // A click outside the paging zones.
    virtual void ClickPoint(CPoint point) = 0;
    // The band a page repaint redraws (besides the marker area).
    virtual CRect PageBand() const = 0;
    // The font's height and the texts made at the first paint.
    virtual int FontHeight() const { return -14; }
    // Without its art the dialog ends at once, unless this says no (the
    // backpack then shows a plain brown field).
    virtual BOOL ArtRequired() const { return TRUE; }
    // After every paint and page repaint, outside the paint itself.
    virtual void AfterPaint() {}
    virtual void MakeTexts(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnWaveDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The whole picture: saved pixels, the scroll art, then the page.
    void ComposeInto(CDC* pDC);
    // "[ More ]" at its place, or the place restored from the art.
    void DrawMoreMarker(CDC* pDC, BOOL bMore);
    void Close(int nResult);
    void ShowLine(CText* pText, char* pszKeep, const char* pszLine, COLORREF cr, int nSize = 18);
    void ClearLine(CText* pText, char* pszKeep);
    static HCURSOR LibraryCursor(int nId);
    static HCURSOR Arrow();
    // The cursor for the button, the zones and elsewhere (TrackPoint).
    void TrackCursor(CPoint point);
    BOOL LoadArt(CDC* pDC);
    // Frees the font, button, texts, art and buffers.
    void ReleaseAll();

public:
    CWnd* m_pParent;
    CPalette* m_pPalette;
    int m_nOkResult;
    CBitmap* m_pArt = nullptr;
    BOOL m_bArtTried = FALSE;
    CBitmap* m_pSaved = nullptr;
    CBitmap* m_pWork = nullptr;
    CDC* m_pWorkDC = nullptr;
    CBitmap* m_pWorkOld = nullptr;
    CPalette* m_pWorkPalOld = nullptr;
    CColorButton* m_pButton = nullptr;
    CFont* m_pFont = nullptr;
    CRect m_rcButton;
    CRect m_rcTop{0, 0, 502, 50};
    CRect m_rcBottom{0, 345, 502, 395};
    BOOL m_bActive = FALSE;
    BOOL m_bFirstPaint = TRUE;
    BOOL m_bClosing = FALSE;
    CText* m_pTitle = nullptr;
    CText* m_pLine1 = nullptr;
    CText* m_pLine2 = nullptr;
    char m_szLine1[160] = "";
    char m_szLine2[160] = "";
    COLORREF m_crLine1 = 0;
    int m_nLine1Size = 18;
    int m_nLine2Size = 18;
};

// A paged grid of an inventory's items: the store, the pawn shop and the
// backpack.
class CGridDialog : public CScrollDialog {
public:
    CGridDialog(UINT nIDTemplate, CWnd* pParent, CPalette* pPalette, int nOkResult, CInventory* pShown,
                CInventory* pBackpack, int nGridHeight, int nMaxGap);

    BOOL Page(PageMove move) override;
    BOOL CanPageBack() const override;
    BOOL CanPageForward() const override;
    int FirstShown() const { return m_nFirst; }
    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    // Index on the page of a point on a cell's picture, else -1.
    int HitTest(CPoint point) const;
    CPoint CellOrigin(int i) const;
    // The item under a point (page index below the count), else null.
    CItem* ItemAt(CPoint point) const;

protected:
    void DrawPage(CDC* pDC) override;
    CRect PageBand() const override;
    void ClickPoint(CPoint point) override;
    virtual void DrawCell(CDC* pDC, const CItem* pItem, CPoint at);
    virtual void ClickItem(CItem* pItem) = 0;
    // Red quantities in the cells' corners (pawn shop, backpack).
    void DrawQuantity(CDC* pDC, const CItem* pItem, CPoint at);
    // "Tosk has 7 Crowns" and the like, into line 2.
    void ShowCrownsLine();
    int PageSize() const { return m_nColumns * m_nRows; }
    int ItemCount() const;

public:
    CInventory* m_pShown;
    CInventory* m_pBackpack;
    BOOL m_bFirstHero;
    int m_nFirst = 0;
    int m_nColumns, m_nRows, m_nColumnGap, m_nRowGap;
    int m_nGridHeight;
};

class CStore : public CGridDialog {
public:
    CStore(CWnd* pParent, CPalette* pPalette, CInventory* pStock, CInventory* pBackpack);
    ~CStore() override;

protected:
    const char* HookName() const override { return "StoreHookProc"; }
    HOOKPROC OwnHookProc() const override;
    HHOOK& HookHandle() override;
    void SetCurrent(CScrollDialog* pDialog) override;
    void DrawTexts(CDC* pDC) override;
    HCURSOR TrackPoint(CPoint point) override;
    void ClickItem(CItem* pItem) override;
};

class CPawnShop : public CGridDialog {
public:
    CPawnShop(CWnd* pParent, CPalette* pPalette, CInventory* pReceiver, CInventory* pBackpack);
    ~CPawnShop() override;

protected:
    const char* HookName() const override { return "PawnHookProc"; }
    HOOKPROC OwnHookProc() const override;
    HHOOK& HookHandle() override;
    void SetCurrent(CScrollDialog* pDialog) override;
    void DrawTexts(CDC* pDC) override;
    void DrawPage(CDC* pDC) override;
    void DrawCell(CDC* pDC, const CItem* pItem, CPoint at) override;
    HCURSOR TrackPoint(CPoint point) override;
    void ClickItem(CItem* pItem) override;

public:
    CInventory* m_pReceiver;
};

class CBackpack : public CGridDialog {
public:
    CBackpack(CWnd* pParent, CPalette* pPalette, CInventory* pBackpack);
    ~CBackpack() override;

protected:
    const char* HookName() const override { return "BackpackHookProc"; }
    HOOKPROC OwnHookProc() const override;
    HHOOK& HookHandle() override;
    void SetCurrent(CScrollDialog* pDialog) override;
    void MakeTexts(CDC* pDC) override;
    void DrawTexts(CDC* pDC) override;
    void DrawCell(CDC* pDC, const CItem* pItem, CPoint at) override;
    HCURSOR TrackPoint(CPoint point) override;
    void ClickItem(CItem* pItem) override;
    BOOL ArtRequired() const override { return FALSE; }
    void DropItemLine();
};

// The clue texts of clues 0..10; null for any other clue.
const char* ClueText(int nClue);
// The notebook's picture and sound of a person, place or objective set
// (0..36); null outside the table or where it has none.
const char* NotebookPicture(int nIndex);
const char* NotebookSound(int nIndex);
constexpr int NOTEBOOK_TABLE_SIZE = 37;

// Where the clue text goes for a text of that length and line height.
CRect ClueTextRect(int nLength, int nTextHeight);
// Left edges and size of the step pictures of a note's objective set.
struct StepRow {
    int nSize;
    int nGap;
    int nStart;
};
StepRow ClueStepRow(int nStep);

class CNotebook : public CScrollDialog {
public:
    // pList: a log's notes (paged); pSingle: one new note (no paging).
    CNotebook(CWnd* pParent, CPalette* pPalette, CNote* pList, CNote* pSingle);
    ~CNotebook() override;

    BOOL Page(PageMove move) override;
    BOOL CanPageBack() const override;
    BOOL CanPageForward() const override;
    BOOL KeysPage() const override { return !m_pSingle && m_pCurrent; }
    const CNote* Shown() const { return m_pCurrent ? m_pCurrent : m_pSingle; }

protected:
    const char* HookName() const override { return "NotebookHookProc"; }
    HOOKPROC OwnHookProc() const override;
    HHOOK& HookHandle() override;
    void SetCurrent(CScrollDialog* pDialog) override;
    void DrawPage(CDC* pDC) override;
    void DrawTexts(CDC* pDC) override;
    HCURSOR TrackPoint(CPoint point) override;
    void ClickPoint(CPoint point) override;
    CRect PageBand() const override { return CRect(0, 50, 502, 345); }
    int FontHeight() const override { return -16; }
    void MakeTexts(CDC*) override {}
    void AfterPaint() override;

public:
    CNote* m_pCurrent;
    CNote* m_pSingle;
    const char* m_pszPersonSound = nullptr;
    const char* m_pszPlaceSound = nullptr;
    // What the last page drawing missed ("Missing Person Artwork" ...), and
    // the note whose misses were last reported: each page reports once,
    // after its drawing, never from inside a paint (a box over the dialog
    // makes the next paint).
    const char* m_apszMissing[4] = {};
    int m_nMissing = 0;
    const CNote* m_pMissingNote = nullptr;
    const CNote* m_pReported = nullptr;
    BOOL m_bReportedOnce = FALSE;
};

TKF_EXPORT LRESULT STOREHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam);
TKF_EXPORT LRESULT PAWNHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam);
TKF_EXPORT LRESULT NOTEBOOKHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam);
TKF_EXPORT LRESULT BACKPACKHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam);

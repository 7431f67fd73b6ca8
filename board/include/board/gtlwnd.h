// The board game's windows: the application object and option list, the
// document on the compiled map, the frame that holds the game record and
// closes the board, the view that draws, scrolls and takes the keys, and
// the heroes as the board knows them.
#pragma once

#include "board/gtldata.h"
#include "board/hero.h"
#include "board/qjzmgr.h"
#include "board/viewscroller.h"
#include "classlib.h"
#include "gamelib/gamewnd.h"

class CGtlFrame;
class CGtlView;

// The command that closes the board for the front end.
constexpr UINT IDM_CLOSE_BOARD = 32778;
constexpr UINT BOARD_TIMER = 10;
constexpr UINT BOARD_TIMER_MS = 200;
// Actions of the dispatcher (the record's next action code).
constexpr int ACTION_MAIN_MENU = 550;
constexpr int ACTION_SECTOR_EVENT = 552;
constexpr int ACTION_MINIMAP = 553;
constexpr int ACTION_BACKPACK = 554;
constexpr int ACTION_SPIN = 557;
constexpr int ACTION_OPTIONS = 561;

// What the front end hears for a next action code: 0 or less and the main
// menu become -1, everything else stays.
inline int BoardResultCode(int nNextAction) { return nNextAction <= 0 || nNextAction == ACTION_MAIN_MENU ? -1 : nNextAction; }

// A named-option store queried with a default; it holds no entries, so
// every query answers its default.
class COptionList {
public:
    COptionList();
    ~COptionList();
    int GetOption(const char* pszName, int nDefault) const;
    static COptionList* Current() { return m_pCurrent; }

private:
    static COptionList* m_pCurrent;
    char* m_pBuffer = nullptr;
};

class CMetaApp : public CGameApp {
public:
    CMetaApp();
    BOOL InitInstance() override;
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    BOOL SaveAllModified() override;

    COptionList m_options;
    int16_t m_nX = 0, m_nY = 0;
    int16_t m_nWidth = 640, m_nHeight = 480;
    char m_szDocName[16] = {};
    int16_t m_nDocsOpened = 0;
};
CMetaApp* MetaApp();

// Library-wide values of this load.
struct MetaGlobals {
    HWND hParent = nullptr;
    CGameRecord* pRecord = nullptr;
    int16_t bReturning = 0;
    CGtlFrame* pFrame = nullptr;
    CGtlView* pView = nullptr;
    HINSTANCE hBoardInstance = nullptr;
    HINSTANCE hParentInstance = nullptr;
    BOOL bClosing = FALSE;  // the board must close for the front end
    int nDepth = 0;         // board handlers now on the stack
    BOOL bClosePosted = FALSE;
};
extern MetaGlobals g_meta;

// 10 outside walks, 0 when a walk starts, then the moves left after each
// step; while it is 0 the view does not follow at its edges.
extern int16_t g_nWalking;

// Counts a board handler on the stack: a close met meanwhile is carried out
// only when the last one has returned.
class CBoardDepth {
public:
    CBoardDepth() { ++g_meta.nDepth; }
    ~CBoardDepth();
};

void SetArrowCursor();
BOOL CreateBoardWindows();

class CGtlDoc : public CDocument {
    DECLARE_DYNCREATE(CGtlDoc)
public:
    CGtlDoc();
    ~CGtlDoc() override;
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void OnChangedViewList() override;
    BOOL OnSaveDocument(LPCSTR) override { return TRUE; }
    void LoadMap(const char* pszName);

    CGtlData* m_pData = nullptr;
    CGtlView* m_pFirstView = nullptr;
    CGtlView* m_pFrameView = nullptr;
    CGtlFrame* m_pFrame = nullptr;
    BOOL m_bMapMissing = FALSE;
};

class CGtlFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CGtlFrame)
public:
    CGtlFrame();
    ~CGtlFrame() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL) override {}
    void GetDocView(CGtlDoc*& pDoc, CGtlView*& pView, CGtlView*& pDocView);
    // Posts the close command; it is carried out when no board handler is
    // on the stack.
    void RequestClose();
    void CloseBoard();

    // Launchers of the board's modal dialogs (filled by the dialogs).
    void ShowNotebook(CWnd* pParent, CPalette* pPalette, int nRow);  // the objective row of the note
    void RunBoardMenu(CWnd* pParent, CPalette* pPalette);
    void RunInventoryDialog(CWnd* pParent, int nKind, CPalette* pPalette);

    CGtlView* m_pView = nullptr;
    CGtlView* m_pView2 = nullptr;
    CGtlDoc* m_pDoc = nullptr;
    CGameRecord* m_pRecord = nullptr;
    CGameRecord* m_pOwnRecord = nullptr;  // the zeroed record when none was given
    int16_t m_bClosing = 0;
    int16_t m_nPendingAction = -1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnActivateApp(BOOL bActive, HTASK hTask);
    afx_msg void OnSize(UINT, int, int) {}
    afx_msg void OnDestroy();
    afx_msg void OnCloseBoard();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};

class CGtlView : public CView {
    DECLARE_DYNCREATE(CGtlView)
public:
    CGtlView();
    ~CGtlView() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    void FlushInput();
    CGtlData* Data() const;
    // Centres on a hero's sprite (forced).
    void CentreOnHero(const CHero* pHero);
    // The first turn's part that this window does: places both heroes and
    // centres on the current one.
    void StartBoard();

    CViewScroller m_scroller;
    BOOL m_bScrollerReady = FALSE;
    CWnd* m_pTopFrame = nullptr;
    BOOL m_bPosted = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnMCINotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWaveDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStartWalk(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The rules with the board's narrations, notices and notebook.
class CBoardRules;
CBoardRules BoardRules(CGtlData& data);
// A hero's theme: stopped and deleted; made and played in its loop range
// when Music is on (stopped when it is off).
void StopTheme(CHero* pHero);
void SyncTheme(CHero* pHero);

// The message the first update posts to start the turn once RunMeta has
// returned.
constexpr UINT WM_BOARD_START = WM_USER + 40;

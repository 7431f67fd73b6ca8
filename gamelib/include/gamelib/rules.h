// The rules scroll: a game's rules text laid out page by page on a
// parchment scroll built from three picture strips, which unrolls from its
// middle when it first appears and starts the narration then. Pages turn
// with the keyboard (a keyboard hook of the current task, so the keys work
// whatever has the focus) and with clicks on the rollers; OK closes it.
// One rules scroll exists at a time: its state is the module's.
//
// Rules text: CR ignored; LF is a space, except after a space or a hyphen
// (dropped); a backslash forces a line break, and the line feeds after it
// are skipped; spaces and tabs that start a wrapped line are skipped; tab
// stops every 75 pixels from the scroll's left edge; lines wrap within 380
// pixels after the last of " \t,;:-", and a word without any of them is cut
// where it no longer fits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classlib.h"

#define RULES_MAX_PAGES 100
#define RULES_LINE_WIDTH 380
#define RULES_TEXT_X 55
#define RULES_TAB_STOP 75

// One page of the layout, independent of any device.
struct RulesPageLayout {
    std::vector<std::string> lines;  // tabs kept as '\t'
    DWORD dwNextOffset = 0;          // where the next page starts
    BOOL bNextForced = FALSE;        // ... right after a forced break
    BOOL bLast = FALSE;              // the text ends on this page
};

// Reads the text byte by byte (-1 at the end); measures a run of text.
using RulesReader = std::function<int(DWORD offset)>;
using RulesMeasure = std::function<int(const char* text, int count)>;

// Lays out at most nMaxLines lines from dwStart.
RulesPageLayout LayoutRulesPage(const RulesReader& read, const RulesMeasure& measure, DWORD dwStart,
                                BOOL bStartForced, int nMaxLines);
// The width of a line with its tabs expanded.
int RulesLineWidth(const std::string& line, const RulesMeasure& measure);

// Positions of the two rollers in each frame of the unrolling: frame 0 is
// the rolled-up scroll, the last shows the whole scroll.
struct RulesUnrollFrame {
    int yTop;     // top of the top roller
    int yBottom;  // top of the bottom roller
};
std::vector<RulesUnrollFrame> RulesUnrollFrames(int nTopHeight, int nMiddleHeight, int nBottomHeight);

class CColorButton;

class CRulesScroll : public CDialog {
public:
    // The result of DoModal: 900 after OK, 2 after Esc, -1 when the rules
    // file cannot be opened.
    CRulesScroll(CWnd* pParent, LPCSTR lpszRulesFile, CPalette* pPalette, LPCSTR lpszNarration);
    ~CRulesScroll() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The library's entry stores the instance of its game window and that
    // of the parent window here when it creates its window.
    static void SetHookInstances(HINSTANCE hGameWindow, HINSTANCE hParentWindow);
    BOOL InstallKeyboardHook();
    void RemoveKeyboardHook();
    // The body of KEYBOARDHOOKPROC.
    static LRESULT OnHookKey(int nCode, WPARAM wKey, LPARAM lData);

    void ShowPage(int nPage);
    int GetPage() const;
    BOOL IsLastPage() const;
    BOOL IsSimple() const;

    BOOL m_bHookInstalled = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnWaveDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);

    void UnrollScroll(CDC* pDC);
    BOOL BuildScroll(CDC* pDC);
    void LayoutPage(CDC* pDC, int nPage);
    void UpdateMoreMarker(CDC* pDC);
    void Close(int nResult);
    DECLARE_MESSAGE_MAP()
};

// The keyboard hook procedure: each library that shows the rules scroll
// exports it ("KeyboardHookProc", looked up without regard to case).
TKF_EXPORT LRESULT KEYBOARDHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam);

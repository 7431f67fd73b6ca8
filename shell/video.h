// The videos (through the "avivideo" device, in a child window of the main
// window, optionally framed by a scroll picture) and the credits.
#pragma once

#include "shell.h"

class CVideoPlayer;

class CVideoFrame : public CWnd {
public:
    CVideoFrame(CWnd* pMainWnd, CVideoPlayer* pPlayer);

    CWnd* m_pMainWnd;
    HWND m_hVideoWnd = nullptr;
    HWND m_hParent = nullptr;
    CVideoPlayer* m_pPlayer;
    BOOL m_bEnding = FALSE;  // the end command is on its way

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void Stop();
};

class CVideoPlayer : public CWnd {
public:
    CVideoPlayer();
    ~CVideoPlayer() override;

    BOOL Play(CWnd* pMainWnd, BOOL bFramed, const char* pszFile, int x, int y, int cx, int cy);
    // Where the focus goes while the video plays.
    HWND FocusWindow() const;

    CVideoFrame* m_pFrame;
    CWnd* m_pMainWnd = nullptr;
    HWND m_hParent = nullptr;
    HWND m_hVideoWnd = nullptr;
    char m_szFile[128] = {};
    int16_t m_rect[4] = {};
    int16_t m_nKind = 0;
};

// Closes the open video device (when it ended by itself) and the driver.
void CloseVideoDevices(BOOL bDeviceToo);

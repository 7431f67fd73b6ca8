// Videos and credits. The player opens the "avivideo" driver, plays a file
// into a child window of the main window and tells the main window with
// command 1000 when the video is over (by itself, or stopped with Escape or
// Alt+F4). The credits are twelve full-screen slides on fixed times.
#include "video.h"

#include <cstdio>
#include <cstring>

#include "gamelib/bitmaps.h"
#include "gamelib/gameutil.h"

namespace {

// Plays a video through MCI in a child window, with a 640x480 frame window under it, and runs the
// credits in a message loop of their own. Play opens the file, fetches the driver's window,
// creates the frame and starts playback with the frame as the notify target. The frame then ends
// the video either from that notification or from a key, and m_bEnding lets only the first of the
// two act. The device ids are shared by the whole file, with -1 meaning nothing to close.
MCIDEVICEID g_wDeviceID = (MCIDEVICEID)-1;  // the open video, -1 none
MCIDEVICEID g_wDriverID = (MCIDEVICEID)-1;  // the bare "avivideo" driver
// Nonzero while OnPaint has to draw the scroll picture; Play sets it and both ways of ending clear
// it.
int16_t g_bFramed = 0;
constexpr UINT kCreditsTimer = 77;

struct CreditSlide {
    const char* pszFile;
    DWORD dwMs;
};
// ShowCredits has the counts 12 and 11 written into its loop, so a slide added or removed here
// needs a change there too.
const CreditSlide kCredits[12] = {
    {".\\ART\\CREDIT1.BMP", 7000},   {".\\ART\\CREDIT2.BMP", 15000},  {".\\ART\\CREDIT3.BMP", 12000},
    {".\\ART\\CREDIT4.BMP", 5000},   {".\\ART\\CREDIT5.BMP", 15000},  {".\\ART\\CREDIT6.BMP", 13000},
    {".\\ART\\CREDIT7.BMP", 14000},  {".\\ART\\CREDIT8.BMP", 15000},  {".\\ART\\CREDIT9.BMP", 5000},
    {".\\ART\\CREDIT10.BMP", 7000},  {".\\ART\\CREDIT11.BMP", 7000},  {".\\ART\\CREDIT12.BMP", 8000},
};

}  // namespace

void CloseVideoDevices(BOOL bDeviceToo) {
    // Each id goes back to -1 once closed, so a second call sends nothing.
    if (bDeviceToo && g_wDeviceID != (MCIDEVICEID)-1) {
        mciSendCommand(g_wDeviceID, MCI_CLOSE, 0, 0);
        g_wDeviceID = (MCIDEVICEID)-1;
    }
    if (g_wDriverID != (MCIDEVICEID)-1) {
        mciSendCommand(g_wDriverID, MCI_CLOSE, MCI_WAIT, 0);
        g_wDriverID = (MCIDEVICEID)-1;
    }
}

// ---- the frame ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVideoFrame, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

CVideoFrame::CVideoFrame(CWnd* pMainWnd, CVideoPlayer* pPlayer) : m_pMainWnd(pMainWnd), m_pPlayer(pPlayer) {}

void CVideoFrame::OnPaint() {
    // Constructed even when nothing is drawn: it validates the update region, without which
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!g_bFramed) return;
    CPalette* pal = nullptr;
    // Looked for at every paint: a missing frame must stay silent.
    if (CBitmap* pic = LoadArtBitmapFile(&dc, &pal, "..\\video\\vscroll.bmp")) {
        DrawBitmapAt(&dc, pal, pic, 0, 0);
        delete pic;
    }
    delete pal;
}

// TRUE tells Windows the background is done, so an unframed video gets no fill around it.
BOOL CVideoFrame::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CVideoFrame::OnMciNotify(WPARAM wParam, LPARAM) {
    if (m_bEnding) return 0;
    m_bEnding = TRUE;
    g_bFramed = 0;
    CloseVideoDevices(wParam == MCI_NOTIFY_SUCCESSFUL);
    if (m_hVideoWnd && ::IsWindow(m_hVideoWnd)) ::DestroyWindow(m_hVideoWnd);
    m_hVideoWnd = nullptr;
    HWND main = m_pMainWnd->m_hWnd;
    ::InvalidateRect(main, nullptr, TRUE);
    ::UpdateWindow(main);
    // This destroys only the window. The C++ object lives on, and its address travels in the
    // command posted next.
    DestroyWindow();
    // The main window deletes this object when it handles the command.
    ::PostMessage(main, WM_COMMAND, CMD_VIDEO_ENDED, (LPARAM)this);
    ::SetActiveWindow(main);
    ::SetFocus(main);
    return 0;
}

// Escape or Alt+F4: the video stops at once. The end command is posted, so
// nothing here runs after the main window has deleted this object; the main
// window closes the frame when it handles the command.
void CVideoFrame::Stop() {
    if (m_bEnding) return;
    // Set before the device is closed, because closing a playing device can bring an "aborted"
    // notification, which OnMciNotify must then ignore.
    m_bEnding = TRUE;
    g_bFramed = 0;
    CloseVideoDevices(TRUE);
    // The window belongs to the driver and may have gone with the device, hence the IsWindow test.
    if (m_hVideoWnd && ::IsWindow(m_hVideoWnd)) ::DestroyWindow(m_hVideoWnd);
    m_hVideoWnd = nullptr;
    HWND main = m_pMainWnd->m_hWnd;
    ::InvalidateRect(main, nullptr, TRUE);
    ::UpdateWindow(main);
    ::PostMessage(main, WM_COMMAND, CMD_VIDEO_ENDED, (LPARAM)this);
}

void CVideoFrame::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_ESCAPE)
        Stop();
    else
        Default();
}

void CVideoFrame::OnSysKeyDown(UINT nChar, UINT, UINT) {
    // Taken here so that the default handling does not turn Alt+F4 into a close of the program's
    // window.
    if (nChar == VK_F4)
        Stop();
    else
        Default();
}

// ---- the player --------------------------------------------------------------------------

CVideoPlayer::CVideoPlayer() {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "avivideo";
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, (DWORD_PTR)&open) == 0) g_wDriverID = open.wDeviceID;
    g_wDeviceID = (MCIDEVICEID)-1;
    // The frame has no main window yet; Play fills that in before it creates the frame's window.
    m_pFrame = new CVideoFrame(nullptr, this);
}

CVideoPlayer::~CVideoPlayer() {
    // Whoever deletes the frame earlier must also clear m_pFrame, or it would be deleted twice.
    if (m_pFrame) {
        if (m_pFrame->m_hWnd && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
        delete m_pFrame;
    }
}

HWND CVideoPlayer::FocusWindow() const {
    if (m_hVideoWnd && ::IsWindow(m_hVideoWnd)) return m_hVideoWnd;
    if (m_pFrame && m_pFrame->m_hWnd && ::IsWindow(m_pFrame->m_hWnd)) return m_pFrame->m_hWnd;
    return nullptr;
}

BOOL CVideoPlayer::Play(CWnd* pMainWnd, BOOL bFramed, const char* pszFile, int x, int y, int cx, int cy) {
    g_bFramed = bFramed ? 1 : 0;
    m_rect[0] = (int16_t)x;
    m_rect[1] = (int16_t)y;
    // The rectangle is kept as edges, not as a size: x 100 with cx 320 gives a right edge of 420.
    m_rect[2] = (int16_t)(x + cx);
    m_rect[3] = (int16_t)(y + cy);
    m_hParent = pMainWnd ? pMainWnd->m_hWnd : nullptr;
    if (!m_hParent) return FALSE;
    std::snprintf(m_szFile, sizeof m_szFile, "%s", pszFile);
    m_pMainWnd = pMainWnd;

    if (g_wDeviceID != (MCIDEVICEID)-1) {
        mciSendCommand(g_wDeviceID, MCI_STOP, 0, 0);
        g_wDeviceID = (MCIDEVICEID)-1;
    }

    MCI_ANIM_OPEN_PARMS open{};
    open.lpstrDeviceType = "avivideo";
    open.lpstrElementName = m_szFile;
    open.dwStyle = WS_CHILD;
    open.hWndParent = m_hParent;
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_ANIM_OPEN_WS | MCI_ANIM_OPEN_PARENT, (DWORD_PTR)&open))
        return FALSE;
    g_wDeviceID = open.wDeviceID;

    MCI_ANIM_WINDOW_PARMS win{};
    win.nCmdShow = SW_SHOW;
    mciSendCommand(g_wDeviceID, MCI_WINDOW, MCI_ANIM_WINDOW_STATE, (DWORD_PTR)&win);
    // The driver created the window itself, so its handle has to be asked for.
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_ANIM_STATUS_HWND;
    mciSendCommand(g_wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    m_hVideoWnd = tkf_handle<HWND>((uintptr_t)status.dwReturn);
    if (!m_hVideoWnd || !::IsWindow(m_hVideoWnd)) {
        m_hVideoWnd = nullptr;
        CloseVideoDevices(TRUE);
        return FALSE;
    }
    ::MoveWindow(m_hVideoWnd, x, y, cx, cy, TRUE);

    m_pFrame->m_pMainWnd = pMainWnd;
    m_pFrame->m_hVideoWnd = m_hVideoWnd;
    m_pFrame->m_hParent = m_hParent;
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_PARENTDC | CS_BYTEALIGNWINDOW);
    // Centres the frame on the video: a 320x240 video at 160,120 puts the frame at 0,0.
    int fx = x + cx / 2 - 320, fy = y + cy / 2 - 240;
    if (!m_pFrame->CreateEx(0, cls, "DUMMY", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, fx, fy, 640, 480,
                            m_hParent, nullptr)) {
        CloseVideoDevices(TRUE);
        return FALSE;
    }
    // The frame lies under the video window.
    ::SetWindowPos(m_pFrame->m_hWnd, m_hVideoWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Created without WS_VISIBLE and shown only now, when it already lies below the video.
    m_pFrame->ShowWindow(SW_SHOW);

    // With MCI_NOTIFY the play command returns at once, and MM_MCINOTIFY reaches the frame when
    // playback ends.
    MCI_PLAY_PARMS play{};
    play.dwCallback = (DWORD)tkf_handle_value(m_pFrame->m_hWnd);
    if (mciSendCommand(g_wDeviceID, MCI_PLAY, MCI_NOTIFY, (DWORD_PTR)&play)) {
        CloseVideoDevices(TRUE);
        return FALSE;
    }
    // The frame needs the focus to receive Escape and Alt+F4.
    m_pFrame->SetFocus();
    return TRUE;
}

// ---- the credits -------------------------------------------------------------------------

void CMainWindow::ShowCredits() {
    m_bCreditsRunning = 1;
    TitleMusicOn();
    PaintBlack();
    m_nSkipRequest = 0;

    CClientDC dc(this);
    if (FileExists(kCredits[0].pszFile)) m_pCreditSlide = LoadBitmapFile(&dc, nullptr, kCredits[0].pszFile);
    bool closing = false;
    for (int k = 0; k < 12 && !closing; ++k) {
        if (m_pCreditSlide) {
            DrawBitmapAt(&dc, nullptr, m_pCreditSlide, 0, 0);
            delete m_pCreditSlide;
            m_pCreditSlide = nullptr;
        }
        // Taken before the next slide is loaded, so loading counts towards this one's time: 300 ms
        // of loading leaves 6700 of 7000 to wait.
        DWORD t0 = ::GetTickCount();
        if (k < 11) {
            if (!FileExists(kCredits[k + 1].pszFile)) continue;
            m_pCreditSlide = LoadBitmapFile(&dc, nullptr, kCredits[k + 1].pszFile);
        }
        while (m_nSkipRequest == 0) {
            // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
            // is 512 ms.
            DWORD spent = ::GetTickCount() - t0;
            // Leaving here also keeps the timer's dwMs - spent above zero.
            if (spent >= kCredits[k].dwMs) break;
            MSG msg;
            if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A close or quit ends the show and is left for the main loop.
                if (msg.message == WM_QUIT) {
                    ::PostQuitMessage((int)msg.wParam);
                    m_bClosing = TRUE;
                    // The break leaves only the message loop; this flag ends the slide loop.
                    closing = true;
                    break;
                }
                if (msg.message == WM_CLOSE || (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4)) {
                    // Alt+F4 closes the main window, as it would outside the show.
                    HWND target = msg.message == WM_CLOSE ? msg.hwnd : m_hWnd;
                    ::PostMessage(target, WM_CLOSE, 0, 0);
                    // A WM_CLOSE meant for another window ends the show without marking the main
                    // window as closing.
                    if (target == m_hWnd) m_bClosing = TRUE;
                    closing = true;
                    break;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            } else {
                // Sleep until a message comes or the slide's time is up.
                UINT timer = ::SetTimer(m_hWnd, kCreditsTimer, kCredits[k].dwMs - spent, nullptr);
                ::WaitMessage();
                // The timer serves only to wake WaitMessage; the elapsed time is measured again on
                // the next pass.
                if (timer) ::KillTimer(m_hWnd, kCreditsTimer);
            }
        }
        // Bit 2 ends the whole show, while any other nonzero request ends just this slide: 1 moves
        // on, 2 or 3 stops.
        if (m_nSkipRequest & 2) break;
        m_nSkipRequest = 0;
    }
    // A show cut short still holds the slide loaded ahead; after a full run this is null.
    delete m_pCreditSlide;
    m_pCreditSlide = nullptr;
    PaintBlack();
    TitleMusicOff();
    m_bCreditsRunning = 0;
}

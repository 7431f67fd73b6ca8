// The application object and the main window: start-up (data location,
// logo, display and memory checks, settings, library scan, the board-game
// record), the window's message handlers and the clean-up at close.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "gamelib/bitmaps.h"
#include "gamelib/gameutil.h"
#include "shell.h"
#include "video.h"
#include "win16/dos.h"

// Starts the program, runs its main window and takes everything down again. The CMainWindow
// constructor does nearly all the start-up work and ends by posting a command to itself, so the
// chain of screens begins only once the message loop runs. The handlers and the launcher share
// g_shell: its library and video pointers decide who gets the focus, whether painting is needed
// and whether a close is accepted. OnClose runs CleanUp, saves settings and destroys the window.
// ExitInstance covers the case where a library or the window is still there when the application
// ends.
ShellState g_shell;
const char kShellAppName[] = "Tosk 'n' Fenk";

namespace {

CMainWindow* g_pMainWindow = nullptr;
const char kMeta[] = "Meta";

// The value is narrowed to a signed 16-bit word, so a stored 65535 comes back as -1.
int profile_int(const char* key, int def) { return (int)(int16_t)AfxGetApp()->GetProfileInt(kMeta, key, def); }

}  // namespace

CMainWindow* ShellMainWindow() { return g_pMainWindow; }

// ---- the application ----------------------------------------------------------------------

CShellApp::CShellApp() : CWinApp(kShellAppName) {
    m_pszProfileName = "TOSKFENK.INI";
}

BOOL CShellApp::InitInstance() {
    // The constructor creates the window and does the whole start-up, so m_pMainWnd is not set
    // until that is over.
    auto* wnd = new CMainWindow;
    m_pMainWnd = wnd;
    wnd->ShowWindow(SW_SHOWNORMAL);
    wnd->UpdateWindow();
    return TRUE;
}

// The class library winds the application up here: a library still loaded
// is closed and freed, then the main window is closed.
int CShellApp::ExitInstance() {
    if (g_shell.LibraryLoaded()) {
        if (::IsWindow(g_shell.hLibraryWnd)) ::SendMessage(g_shell.hLibraryWnd, WM_CLOSE, 0, 0);
        // The handle is cleared before the window is closed below, because OnClose refuses to
        // close while LibraryLoaded() is true.
        HINSTANCE lib = g_shell.hLibrary;
        g_shell.hLibrary = nullptr;
        g_shell.hLibraryWnd = nullptr;
        ::FreeLibrary(lib);
    }
    // After a normal close PostNcDestroy has already set the pointer to null and this step is
    // skipped.
    if (g_pMainWindow && ::IsWindow(g_pMainWindow->m_hWnd)) g_pMainWindow->SendMessage(WM_CLOSE);
    return CWinApp::ExitInstance();
}

static CShellApp theApp;

// ---- the main window --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMainWindow, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_ACTIVATE()
    ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
    ON_WM_PARENTNOTIFY()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMainWindow::CMainWindow() {
    // Set before Create, so ShellMainWindow() already answers while the rest of start-up runs.
    g_pMainWindow = this;
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW);
    std::srand((unsigned)std::time(nullptr));

    HDC screen = ::GetDC(nullptr);
    int cx = ::GetDeviceCaps(screen, HORZRES), cy = ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    Create(cls, "Varnex Games - Tosk 'n' Fenk", WS_POPUP, CRect(0, 0, cx, cy));
    CClientDC dc(this);

    AfxGetApp()->BeginWaitCursor();
    ShowWindow(SW_SHOWNORMAL);
    PaintBlack();
    g_shell.hInstance = AfxGetInstanceHandle();

    // Where the program and the data tree are.
    FindProgramDirectory();
    FindDataDisc();
    // Without a data letter this is 0. A program on C: with data letter D gives 1, which
    // CurrentNewGameSettings turns into run location 2 unless the program directory is read-only.
    g_shell.bDataOnOtherDrive =
        g_shell.cDataLetter && std::toupper((unsigned char)g_shell.szProgramDir[0]) != g_shell.cDataLetter;
    // The logo is opened by a relative path, so the data path has to be current first; the program
    // directory is made current again afterwards.
    MakeDataPathCurrent();

    // The logo; its palette serves every box and dialog of the run. A
    // missing logo paints nothing, silently.
    CPalette* pal = nullptr;
    if (CBitmap* logo = LoadArtBitmapFile(&dc, &pal, ".\\ART\\KZQLOGO.BMP")) {
        // g_shell keeps the palette from here on and CleanUp deletes it; the bitmap itself is
        // needed only for this one drawing.
        g_shell.pPalette = pal;
        // Centres a 640 by 480 picture: on a 1024 by 768 screen its corner is at (192, 144).
        DrawBitmapAt(&dc, pal, logo, (cx - 640) / 2, (cy - 480) / 2);
        delete logo;
    } else {
        delete pal;
    }

    MakeProgramDirectoryCurrent();
    PauseMs(2000);
    AfxGetApp()->EndWaitCursor();

    // Leaving here skips ReadSettings, so bStartupComplete stays FALSE and OnClose writes no
    // settings. The close is posted because the window is still under construction; CleanUp then
    // restores the screen saver that DisplayCheck turned off.
    if (!DisplayCheck()) {
        PostMessage(WM_CLOSE);
        return;
    }

    g_shell.bZoomMapRunning = g_shell.bBoardRunning = g_shell.bGrandTourRunning = 0;
    ReadSettings();
    // On a 386 the flag is 1, and ApplyShellSettings then stores animations as off whatever the
    // player's setting.
    g_shell.bSlowMachine = (::GetWinFlags() & WF_CPU386) ? 1 : 0;

    ScanLibraries();

    // The record starts all zero, so its object pointers are null until a game is built or
    // restored. If it cannot be allocated the program goes on, and NewBoardGame returns FALSE.
    g_shell.pGameRecord = new (std::nothrow) CGameRecord;
    if (g_shell.pGameRecord) std::memset((void*)g_shell.pGameRecord, 0, sizeof(CGameRecord));

    const char* cmd = AfxGetApp()->m_lpCmdLine;
    // The switch is found anywhere in the command line, in lower case only, and goes straight to
    // the main menu.
    bool skip_videos = cmd && (std::strstr(cmd, "-n") || std::strstr(cmd, "/n"));
    PostMessage(WM_COMMAND, skip_videos ? CMD_MAIN_MENU : CMD_LOGO_VIDEO);
}

void CMainWindow::ReadSettings() {
    g_shell.nAnimations = (int16_t)profile_int("Animations", 1);
    g_shell.nMapScrolling = (int16_t)profile_int("MapScrolling", 0);
    g_shell.nSoundEffects = (int16_t)profile_int("SoundEffects", 1);
    g_shell.nMusic = (int16_t)profile_int("Music", 1);
    CSound::SetVolume(profile_int("MidiVolume", 7), profile_int("WaveVolume", 7));
    g_shell.bStartupComplete = TRUE;
}

// Returns TRUE when memory is low. The target is a quarter of the free bytes but at least 850000:
// 8,000,000 free gives 2,000,000. Under 3 MB free, the threshold stays equal to the target.
BOOL CMainWindow::MemoryCheck() {
    DWORD free_bytes = ::GetFreeSpace(0);
    int32_t target = (int32_t)(free_bytes / 4);
    if (target < 850000) target = 850000;
    g_shell.lMemoryTarget = target;
    g_shell.lMemoryThreshold = target;
    if (free_bytes < 0x300000) return TRUE;

    typedef DWORD (*GETFREEMEMINFOPROC)();
    HMODULE kernel = ::GetModuleHandle("KERNEL");
    auto proc = kernel ? (GETFREEMEMINFOPROC)::GetProcAddress(kernel, "GETFREEMEMINFO") : nullptr;
    // With no figure to be had from the kernel, memory counts as sufficient and the threshold
    // stays at the target.
    if (!proc) return FALSE;
    DWORD info = proc();
    if (info == 0xFFFFFFFFu) return FALSE;
    // The high word is taken as a count of 4096-byte pages: 1000 pages make 4,096,000 bytes, so
    // the threshold becomes 409,600.
    int32_t bytes = (int32_t)HIWORD(info) * 4096;
    if (bytes < 1400000) {
        g_shell.lMemoryThreshold = 200000;
        return TRUE;
    }
    g_shell.lMemoryThreshold = bytes / 10;
    return FALSE;
}

BOOL CMainWindow::DisplayCheck() {
    g_shell.bLowMemory = MemoryCheck() ? 1 : 0;
    BOOL active = FALSE;
    ::SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    // The screen saver's state is kept before it is switched off, and before any return, so that
    // CleanUp can put it back in every case.
    g_shell.bSavedScreenSaver = active;
    ::SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0);

    HDC hdc = ::GetDC(m_hWnd);
    // Depth is bits per pixel times planes: a 16-colour mode with 1 bit and 4 planes gives 4 and
    // is refused.
    int bits = ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES);
    int caps = ::GetDeviceCaps(hdc, RASTERCAPS);
    ::ReleaseDC(m_hWnd, hdc);
    if (bits < 8) {
        ::MessageBox(nullptr, "Please set your display to 256 colors\nbefore playing this game.",
                     "Display Configuration", MB_ICONEXCLAMATION | MB_OK);
        return FALSE;
    }
    // Deep enough but without a hardware palette, as in true-colour modes, brings only advice; the
    // game still starts.
    if (!(caps & RC_PALETTE))
        ::MessageBox(nullptr,
                     "We recommend that you set your display to 256 colors before playing Tosk 'n' Fenk - "
                     "otherwise parts of the game will not display correctly.",
                     "Display Configuration", MB_ICONINFORMATION | MB_OK);
    return TRUE;
}

void CMainWindow::PaintBlack() {
    // Marks the window as painted, since the fill below covers the whole screen and no WM_PAINT is
    // needed for it.
    ValidateRect(nullptr);
    CClientDC dc(this);
    CRect r(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CBrush black(RGB(0, 0, 0));
    dc.FillRect(&r, &black);
    // On the first call, from the constructor, no palette exists yet and the plain fill is all.
    // Later the screen is filled again once the palette is realized.
    if (g_shell.pPalette) {
        CPalette* old = dc.SelectPalette(g_shell.pPalette, FALSE);
        dc.RealizePalette();
        dc.FillRect(&r, &black);
        // The window class has its own device context, which keeps its selections, so the game's
        // palette must not stay selected in it.
        if (old) dc.SelectPalette(old, FALSE);
    }
}

void CMainWindow::OnPaint() {
    // Constructed before the early return because it validates the update region; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (g_shell.LibraryLoaded()) return;  // the library's window is in front
    if (m_pCreditSlide) {
        DrawBitmapAt(&dc, nullptr, m_pCreditSlide, 0, 0);
    } else {
        CRect r(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        CBrush black(RGB(0, 0, 0));
        dc.FillRect(&r, &black);
    }
}

// Reports the background as erased, since OnPaint covers the window itself; this avoids a flash
// between the two.
BOOL CMainWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CMainWindow::OnMouseMove(UINT nFlags, CPoint point) {
    // bActive is set only when neither a video nor a library has the screen, so the arrow is not
    // forced on them.
    if (g_shell.bActive) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CFrameWnd::Default();
}

void CMainWindow::OnLButtonDown(UINT, CPoint) {
    if (m_bCreditsRunning)
        m_nSkipRequest = 1;
    else
        Default();
}

void CMainWindow::OnRButtonDown(UINT, CPoint) {
    if (m_bCreditsRunning)
        m_nSkipRequest = 1;
    else
        Default();
}

void CMainWindow::OnKeyDown(UINT nChar, UINT, UINT) {
    // Unlike the mouse buttons, a key leaves its request whether or not the credits are running,
    // and Escape is told apart as 2.
    m_nSkipRequest = nChar == VK_ESCAPE ? 2 : 1;
    Default();
}

void CMainWindow::OnActivate(UINT nState, CWnd*, BOOL) {
    if (nState == WA_INACTIVE) {
        g_shell.bActive = 0;
        return;
    }
    // Activation is passed on in a fixed order: a video first, then a loaded library's window, and
    // only then the shell itself, the one case that sets bActive.
    if (g_shell.pVideo) {
        HWND target = g_shell.pVideo->FocusWindow();
        if (target) ::SetFocus(target);
    } else if (g_shell.LibraryLoaded() && ::IsWindow(g_shell.hLibraryWnd)) {
        ::SetActiveWindow(g_shell.hLibraryWnd);
    } else {
        g_shell.bActive = 1;
        // Any pending damage is widened to the whole window, without an erase.
        if (::GetUpdateRect(m_hWnd, nullptr, FALSE)) Invalidate(FALSE);
    }
}

LRESULT CMainWindow::OnMciNotify(WPARAM wParam, LPARAM lParam) {
    // The low word of lParam is the MCI device id.
    CSound::OnMciNotify(wParam, LOWORD(lParam));
    return 0;
}

void CMainWindow::OnClose() {
    // While a library is loaded the shell does not close; the library's window is brought forward
    // instead.
    if (g_shell.LibraryLoaded()) {
        if (::IsWindow(g_shell.hLibraryWnd)) ::SetActiveWindow(g_shell.hLibraryWnd);
        return;
    }
    CleanUp();
    // Settings that were never read are not written back.
    if (g_shell.bStartupComplete) {
        AfxGetApp()->WriteProfileInt(kMeta, "Animations", g_shell.nAnimations);
        AfxGetApp()->WriteProfileInt(kMeta, "MapScrolling", g_shell.nMapScrolling);
    }
    DestroyWindow();
}

// Every pointer is set to null once released, so a second call does no harm, and handlers such as
// OnActivate and OnPaint, which can still run before the window is gone, find nothing stale.
void CMainWindow::CleanUp() {
    CSound::ClearSounds();
    g_shell.pTitleMusic = nullptr;
    delete g_shell.pVideo;
    g_shell.pVideo = nullptr;
    delete g_shell.pTourRecord;
    g_shell.pTourRecord = nullptr;
    delete g_shell.pStandAloneInfo;
    g_shell.pStandAloneInfo = nullptr;
    if (g_shell.pGameRecord) {
        // The record's items, inventories and notes are let go first, while the record still holds
        // their pointers.
        g_shell.pGameRecord->ReleaseObjects();
        delete g_shell.pGameRecord;
        g_shell.pGameRecord = nullptr;
    }
    delete m_pCreditSlide;
    m_pCreditSlide = nullptr;
    delete g_shell.pPalette;
    g_shell.pPalette = nullptr;
    ::SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, g_shell.bSavedScreenSaver, nullptr, 0);
}

void CMainWindow::PostNcDestroy() {
    // Cleared before the base call, which in a frame window deletes this object; no member may be
    // used after it.
    g_pMainWindow = nullptr;
    CFrameWnd::PostNcDestroy();
}

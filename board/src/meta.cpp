// The board game library's entry, application object and option list.
#include <cstdlib>
#include <cstring>

#include "board/gtlwnd.h"
#include "board/scrolldlg.h"
#include "gamelib/rules.h"
#include "records/gamerecord.h"

// Brings up the board window for a front end and tells it when that fails. RUNMETA resets the
// state shared in g_meta, has the application object create the document, frame and view, and
// returns the frame's window handle. A close requested while a CBoardDepth guard is alive waits
// until the count of guards falls to zero, then goes out as a posted command. The window instances
// are handed to the scrolls and dialogs last, once the frame exists.
MetaGlobals g_meta;
COptionList* COptionList::m_pCurrent = nullptr;

COptionList::COptionList() { m_pCurrent = this; }
COptionList::~COptionList() {
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
    // A newer list may have taken over m_pCurrent, and destroying an older one must not clear it.
    if (m_pCurrent == this) m_pCurrent = nullptr;
}
int COptionList::GetOption(const char*, int nDefault) const { return nDefault; }

CMetaApp::CMetaApp() : CGameApp("tkfmeta.dll", TRUE) {}

BOOL CMetaApp::InitInstance() {
    CGameApp::InitInstance();
    // Centres a 640 by 480 board: a 1024 by 768 screen gives 192 and 144.
    m_nX = int16_t((::GetSystemMetrics(SM_CXSCREEN) - 640) / 2);
    m_nY = int16_t((::GetSystemMetrics(SM_CYSCREEN) - 480) / 2);
    m_nWidth = 640;
    m_nHeight = 480;
    std::strcpy(m_szDocName, "META.GTL");
    m_nDocsOpened = 0;
    return TRUE;
}

// The framework's boxes stay hidden on the board.
int CMetaApp::DoMessageBox(LPCSTR, UINT, UINT) { return IDOK; }
BOOL CMetaApp::SaveAllModified() { return FALSE; }

namespace {
CMetaApp theMetaApp;
}
CMetaApp* MetaApp() { return &theMetaApp; }

CBoardDepth::~CBoardDepth() {
    // The count drops on every exit because it is tested first. bClosePosted keeps nested guards
    // from posting the command twice.
    if (--g_meta.nDepth == 0 && g_meta.bClosing && !g_meta.bClosePosted && g_meta.pFrame && g_meta.pFrame->m_hWnd) {
        g_meta.bClosePosted = TRUE;
        g_meta.pFrame->PostMessage(WM_COMMAND, IDM_CLOSE_BOARD, 0);
    }
}

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

BOOL CreateBoardWindows() {
    CSingleDocTemplate* pTemplate = new CSingleDocTemplate(3, RUNTIME_CLASS(CGtlDoc), RUNTIME_CLASS(CGtlFrame),
                                                           RUNTIME_CLASS(CGtlView));
    // The application owns the template from here on, so it is not deleted in this function.
    theMetaApp.AddDocTemplate(pTemplate);
    theMetaApp.OnFileNew();
    return g_meta.pFrame != nullptr;
}

TKF_EXPORT HWND RUNMETA(HWND hParent, CGameRecord* pRecord, WORD) {
    g_meta.hParent = hParent;
    g_meta.pRecord = pRecord;
    g_meta.bReturning = pRecord ? pRecord->bReturning : 0;
    g_meta.bClosing = FALSE;
    g_meta.bClosePosted = FALSE;
    g_meta.nDepth = 0;
    SetArrowCursor();
    {
        // This scope ends before the frame is read, so a pending close is already posted but not
        // yet handled.
        CBoardDepth depth;
        CreateBoardWindows();
    }
    HWND hFrame = g_meta.pFrame ? g_meta.pFrame->m_hWnd : nullptr;
    if (!hFrame) {
        // No board at all: the front end still hears that it ended.
        if (hParent) ::PostMessage(hParent, WM_PARENTNOTIFY, WM_DESTROY, (LPARAM)-1);
        return nullptr;
    }
    g_meta.hBoardInstance = (HINSTANCE)(uintptr_t)::GetWindowWord(hFrame, GWW_HINSTANCE);
    g_meta.hParentInstance = hParent ? (HINSTANCE)(uintptr_t)::GetWindowWord(hParent, GWW_HINSTANCE) : nullptr;
    CRulesScroll::SetHookInstances(g_meta.hBoardInstance, g_meta.hParentInstance);
    g_boardDlg.hBoardInstance = g_meta.hBoardInstance;
    g_boardDlg.hParentInstance = g_meta.hParentInstance;
    g_boardDlg.pRecord = g_meta.pRecord;
    ::sndPlaySound(nullptr, 0);
    return hFrame;
}
static_assert(std::is_same<decltype(&RUNMETA), RUNMETAPROC>::value, "RUNMETA must have the type RUNMETAPROC");

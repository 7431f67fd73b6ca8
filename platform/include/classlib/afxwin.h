// The class library's window layer: message maps, the application object,
// windows, frames, documents and views, dialogs and controls, device
// contexts and GDI objects.
//
// Per-module parts. Each module (the program and each plug-in) has its own
// application object; AfxGetApp, AfxGetInstanceHandle, AfxGetResourceHandle,
// AfxMessageBox and the calls that load resources (CString::LoadString,
// CBitmap::LoadBitmap, dialogs' templates) answer for the module whose code
// calls them.
#pragma once

#include "classlib/afx.h"
#include "win16.h"

// The controls' and frames' Create functions hide CWnd::Create on purpose,
// as in the classic library.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif

class CCmdTarget;
class CWnd;
class CDC;
class CGdiObject;
class CBitmap;
class CPalette;
class CBrush;
class CPen;
class CFont;
class CRgn;
class CFrameWnd;
class CView;
class CDocument;
class CDocTemplate;
class CWinApp;
class CDialog;
class CScrollBar;
class CDataExchange;
struct CCreateContext;

// The handle of an object pointer that may be null (classic code calls
// GetSafeHwnd and friends through null pointers).
HWND AfxSafeHwnd(const CWnd* pWnd);
// These are ordinary functions because a null argument is an ordinary value to them. In a member
// function the compiler may assume that this is not null and drop the test.
HDC AfxSafeHdc(const CDC* pDC);
HGDIOBJ AfxSafeHandle(const CGdiObject* pObject);

// ---- message maps ---------------------------------------------------------------------
// One entry per handled message or command. The thunk calls the handler
// with the classic unpacking of wParam/lParam and stores its result.
struct AFX_MSGCALL {
    // message, wParam and lParam go into the thunk and result comes out of it. The thunk of a
    // handler that answers nothing never writes result, so the caller has to give it a value
    // first.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};
// A plain function pointer, so the lambdas of the message map must capture nothing; everything
// they need arrives in the two arguments.
typedef void (*AFX_PTHUNK)(CCmdTarget* target, AFX_MSGCALL& call);

// The entry macros fill these fields by position. ON_BN_CLICKED(100, OnGo) gives {WM_COMMAND,
// BN_CLICKED, 100, 100, 2, thunk}, and a range differs only in having a larger nLastID.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message; WM_COMMAND for commands and notifications
    UINT nCode;     // notification code (commands: 0)
    UINT nID;       // first command or control id
    UINT nLastID;   // last id of a range (nID for one)
    UINT nKind;     // 0 end, 1 message, 2 command/notification, 3 update UI (never called)
    // Null in the end entry and in update entries, so nKind has to be looked at before the pointer
    // is called.
    AFX_PTHUNK pfn;
};

// Ties a class's entries to the map of its base class. A search goes through the entries of the
// most derived class first and then follows pfnGetBaseMap, so a derived handler takes precedence
// over one for the same message further up.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Declares two functions with different tasks. The virtual one finds the map of the object's
// actual class, which is where a search begins; the static one names the map of one given class,
// which is what the link from a derived class needs. The macro leaves the access level at
// protected.
#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    AFX_OVERRIDE_UNMARKED_BEGIN                       \
    virtual const AFX_MSGMAP* GetMessageMap() const;  \
    AFX_OVERRIDE_UNMARKED_END

// Opens a function and a static array, and the entry macros that follow become the array's
// elements, each bringing its own comma. The table sits inside a member function, so the thunks
// may call private and protected handlers. ThisClass gives the thunks the type for their cast, and
// TheBaseClass is used by END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }          \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                          \
        typedef theClass ThisClass;                                                            \
        typedef baseClass TheBaseClass;                                                        \
        (void)sizeof(ThisClass*);                                                              \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the entry of kind 0 that stops a search; without it the search would run past the array.
// The map stores the address of the base's function and not of its table, so the base map is
// fetched only when a search gets that far.
#define END_MESSAGE_MAP()                                                                   \
    {0, 0, 0, 0, 0, nullptr}                                                                \
    }                                                                                       \
    ;                                                                                       \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                     \
    }

// The handler call of an entry: `body` uses `t` (the object, of ThisClass),
// `c` (the AFX_MSGCALL) and the helpers below.
#define AFX_MSG_THUNK(body) \
    [](CCmdTarget* tgt_, AFX_MSGCALL& c) { ThisClass* t = static_cast<ThisClass*>(tgt_); (void)t; (void)c; body; }
// For window messages the code and both ids are 0, and kind 1 keeps the entry apart from commands.
#define AFX_MSG_ENTRY(msg, body) {(UINT)(msg), 0, 0, 0, 1, AFX_MSG_THUNK(body)},
#define AFX_LO(x) ((UINT)LOWORD(x))
#define AFX_HI(x) ((UINT)HIWORD(x))
// Turns the handle into an object, often a temporary one that must not be kept. The step through
// uintptr_t widens a 16-bit handle taken from half of lParam to the size of a pointer.
#define AFX_WND(h) CWnd::FromHandle((HWND)(uintptr_t)(h))

// The handler gets no arguments. Its thunk leaves the result untouched, so having been found in
// the map is all that marks the command as handled.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, (UINT)(id), (UINT)(id), 2, AFX_MSG_THUNK(t->memberFxn())},
// Both ends of the range belong to it, and the handler learns which command it was from the low
// word of wParam. With ON_COMMAND_RANGE(100, 109, OnLevel), command 104 calls OnLevel(104).
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, 0, (UINT)(id), (UINT)(idLast), 2, AFX_MSG_THUNK(t->memberFxn((UINT)LOWORD(c.wParam)))},
// Adds the notification code to the key, so one control can have separate handlers for, say,
// EN_CHANGE and EN_KILLFOCUS. BN_CLICKED is 0 in the Windows API, which gives a button click the
// same key as ON_COMMAND with that id.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), 2, AFX_MSG_THUNK(t->memberFxn())},
// Records the id with a null thunk. The name of the handler does not appear in the expansion, so
// the handler is neither called nor even required to exist.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) {WM_COMMAND, 0, (UINT)(id), (UINT)(id), 3, nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
// Handlers of ON_MESSAGE and ON_REGISTERED_MESSAGE take (WPARAM, LPARAM)
// (or the classic (UINT, LONG)) and answer LRESULT (or LONG).
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, c.result = (LRESULT)t->memberFxn(c.wParam, c.lParam))

// By the Windows rule an answer of -1 from the handler stops the creation of the window and 0 lets
// it go on. The thunk therefore has to pass the value back.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, c.result = (LRESULT)t->OnCreate((LPCREATESTRUCT)c.lParam))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, t->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, t->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, t->OnClose())
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, t->OnPaint())
// A nonzero answer tells the window system that the background is done. A handler that leaves the
// background alone and answers 0 leaves it marked for erasing in the coming paint.
#define ON_WM_ERASEBKGND() \
    AFX_MSG_ENTRY(WM_ERASEBKGND, c.result = (LRESULT)t->OnEraseBkgnd(CDC::FromHandle((HDC)c.wParam)))
// Passes on the timer's id only, so one OnTimer serves all timers of the window and has to tell
// them apart by that number.
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, t->OnTimer((UINT)c.wParam))
// Splits lParam into the repeat count and the flags: 0x001E0001 gives a count of 1 and flags
// 0x001E. The flags hold the scan code in their low byte and, among others, the bit that says
// whether the key was down before.
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, t->OnKeyDown((UINT)c.wParam, AFX_LO(c.lParam), AFX_HI(c.lParam)))
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, t->OnKeyUp((UINT)c.wParam, AFX_LO(c.lParam), AFX_HI(c.lParam)))
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, t->OnChar((UINT)c.wParam, AFX_LO(c.lParam), AFX_HI(c.lParam)))
#define ON_WM_SYSKEYDOWN() \
    AFX_MSG_ENTRY(WM_SYSKEYDOWN, t->OnSysKeyDown((UINT)c.wParam, AFX_LO(c.lParam), AFX_HI(c.lParam)))
#define ON_WM_SYSKEYUP() \
    AFX_MSG_ENTRY(WM_SYSKEYUP, t->OnSysKeyUp((UINT)c.wParam, AFX_LO(c.lParam), AFX_HI(c.lParam)))
#define ON_WM_SYSCHAR() AFX_MSG_ENTRY(WM_SYSCHAR, t->OnSysChar((UINT)c.wParam, AFX_LO(c.lParam), AFX_HI(c.lParam)))
// The coordinates are read as signed words. While the mouse is captured it can be left of the
// window, and a low word of 0xFFFB then has to arrive as -5 and not as 65531.
#define AFX_MOUSE_ENTRY(msg, fn) AFX_MSG_ENTRY(msg, t->fn((UINT)c.wParam, CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// Shares the unpacking of the client mouse messages, but here the first argument is a hit-test
// code and the point is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() AFX_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
// A nonzero answer ends the handling of the cursor. Without it the default handling may set the
// class's cursor over the one the handler chose.
#define ON_WM_SETCURSOR()                                                                        \
    AFX_MSG_ENTRY(WM_SETCURSOR, c.result = (LRESULT)t->OnSetCursor(AFX_WND(c.wParam), AFX_LO(c.lParam), \
                                                                   AFX_HI(c.lParam)))
#define ON_WM_MOUSEACTIVATE()                                                                          \
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE, c.result = (LRESULT)t->OnMouseActivate(AFX_WND(c.wParam), AFX_LO(c.lParam), \
                                                                           AFX_HI(c.lParam)))
// Follows the 16-bit layout: wParam is the state, and lParam holds the other window in its low
// word and the minimised flag in its high word. The 32-bit Windows API packs these differently, so
// code that sends the message must use the layout read here.
#define ON_WM_ACTIVATE() \
    AFX_MSG_ENTRY(WM_ACTIVATE, t->OnActivate((UINT)c.wParam, AFX_WND(LOWORD(c.lParam)), (BOOL)AFX_HI(c.lParam)))
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, t->OnActivateApp((BOOL)c.wParam, (HTASK)c.lParam))
// The window that loses the focus may not exist, and the pointer is then null. Handlers have to
// test it before use.
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, t->OnSetFocus(AFX_WND(c.wParam)))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, t->OnKillFocus(AFX_WND(c.wParam)))
// Width and height go through SHORT and so reach at most 32767. In ON_WM_MOVE the same cast keeps
// the sign: a low word of 0xFFF6 is the position -10.
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, t->OnSize((UINT)c.wParam, (int)(SHORT)AFX_LO(c.lParam), (int)(SHORT)AFX_HI(c.lParam)))
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, t->OnMove((int)(SHORT)AFX_LO(c.lParam), (int)(SHORT)AFX_HI(c.lParam)))
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, t->OnShowWindow((BOOL)c.wParam, (UINT)c.lParam))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, t->OnEnable((BOOL)c.wParam))
// wParam is the scroll code, and lParam holds the thumb position in its low word and the control's
// handle in its high word. A window's own scroll bar has no handle, so pScrollBar is then null.
// The position is unsigned, from 0 to 65535, and means something only for the thumb codes.
#define ON_WM_HSCROLL() \
    AFX_MSG_ENTRY(WM_HSCROLL, t->OnHScroll((UINT)c.wParam, AFX_LO(c.lParam), (CScrollBar*)AFX_WND(AFX_HI(c.lParam))))
#define ON_WM_VSCROLL() \
    AFX_MSG_ENTRY(WM_VSCROLL, t->OnVScroll((UINT)c.wParam, AFX_LO(c.lParam), (CScrollBar*)AFX_WND(AFX_HI(c.lParam))))
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, t->OnDrawItem((int)c.wParam, (LPDRAWITEMSTRUCT)c.lParam))
#define ON_WM_MEASUREITEM() \
    AFX_MSG_ENTRY(WM_MEASUREITEM, t->OnMeasureItem((int)c.wParam, (LPMEASUREITEMSTRUCT)c.lParam))
// The answer is the brush for the control's background, passed back through the message result.
// The control's handle is in the low word of lParam and the kind of control in the high word, as
// in 16-bit Windows.
#define ON_WM_CTLCOLOR()                                                                                 \
    AFX_MSG_ENTRY(WM_CTLCOLOR, c.result = (LRESULT)(uintptr_t)t->OnCtlColor(CDC::FromHandle((HDC)c.wParam), \
                                                                            AFX_WND(LOWORD(c.lParam)), AFX_HI(c.lParam)))
#define ON_WM_PARENTNOTIFY() AFX_MSG_ENTRY(WM_PARENTNOTIFY, t->OnParentNotify((UINT)c.wParam, c.lParam))
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, t->OnSysCommand((UINT)c.wParam, c.lParam))
#define ON_WM_QUERYNEWPALETTE() AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, c.result = (LRESULT)t->OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() AFX_MSG_ENTRY(WM_PALETTECHANGED, t->OnPaletteChanged(AFX_WND(c.wParam)))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, c.result = (LRESULT)t->OnGetDlgCode())
#define ON_WM_NCHITTEST() \
    AFX_MSG_ENTRY(WM_NCHITTEST, c.result = (LRESULT)t->OnNcHitTest(CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
// The handler answers by changing the structure that lParam points to. There is no result to pass
// back.
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, t->OnGetMinMaxInfo((MINMAXINFO*)c.lParam))
// An answer of 0 refuses the end of the session. WM_ENDSESSION then tells the window what was
// decided.
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, c.result = (LRESULT)t->OnQueryEndSession())
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, t->OnEndSession((BOOL)c.wParam))

// ---- command target -----------------------------------------------------------------
class AFX_CLASS CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Looks up a command (WM_COMMAND with this id and notification code) in
    // the message map and calls its handler; TRUE when one was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr, void* pHandlerInfo = nullptr);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The entry for a message (nKind 1) or a command (nKind 2), or null.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT nMsg, UINT nCode, UINT nID);

protected:
    // The links of all message maps lead to this function in the end, since CObject has no map to
    // go on to.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---- the application object ----------------------------------------------------------
class AFX_CLASS CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // One per module, a static object of the module. It registers itself
    // with the module that holds it.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    // An answer of FALSE means that the program does not start: Run is skipped and ExitInstance is
    // called instead. Whatever was set up before the failure has to be released there or here.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The program's message loop (OnIdle when the queue is empty); answers
    // ExitInstance's value.
    virtual int Run();
    // Idle time is also when the temporary objects from FromHandle are deleted. A pointer from
    // FromHandle is therefore good for the handling of the current message and no longer; keep the
    // handle instead.
    virtual BOOL OnIdle(LONG lCount);
    // Sees each message before it is dispatched. A nonzero answer means that it has been dealt
    // with, and no window procedure gets it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The framework's message boxes (AfxMessageBox) go through here.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Whether every document may be closed (the framework asks before it
    // closes them); TRUE by default.
    virtual BOOL SaveAllModified();
    virtual void WinHelp(DWORD dwData, UINT nCmd = 0);

    // Document templates and the file-new command.
    void AddDocTemplate(CDocTemplate* pTemplate);
    void OnFileNew();
    void OnFileOpen();
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    void CloseAllDocuments(BOOL bEndSession);
    void OnAppExit();
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    // The list stores void*, and the cast back does not adjust the address, so what went in must
    // have been a CDocTemplate*. Loop while pos is not null, since this call moves it forward.
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const { return (CDocTemplate*)m_templateList.GetNext(pos); }

    // Grey dialogs: the background and text colour of this module's dialogs
    // and message boxes.
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    // Does nothing, so programs may call it at any time.
    void Enable3dControls() {}

    // Takes the resource from the module this application object belongs to, not from the module
    // of the caller. The leading :: is needed, because the plain name would find this member
    // instead of the API function.
    HCURSOR LoadCursor(LPCSTR lpszResourceName) const { return ::LoadCursor(m_hInstance, lpszResourceName); }
    HCURSOR LoadCursor(UINT nIDResource) const { return ::LoadCursor(m_hInstance, MAKEINTRESOURCE(nIDResource)); }
    // A null instance selects the cursors of the system, so the name must be one of its own, such
    // as IDC_ARROW.
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
    HCURSOR LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursor(nullptr, MAKEINTRESOURCE(nIDCursor)); }
    HICON LoadIcon(LPCSTR lpszResourceName) const { return ::LoadIcon(m_hInstance, lpszResourceName); }
    HICON LoadIcon(UINT nIDResource) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(nIDResource)); }
    HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }

    // The wait cursor: nCode 1 begins (nested), -1 ends, 0 restores.
    virtual void DoWaitCursor(int nCode);
    // Each Begin needs its End. The requests nest: two calls of Begin followed by one End leave
    // the wait cursor showing. CWaitCursor does the pairing by itself.
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    void RestoreWaitCursor() { DoWaitCursor(0); }

    // The application profile: m_pszProfileName in the Windows directory.
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);

    // The window that AfxGetMainWnd stands for. A plain pointer, which does not keep the window
    // object alive.
    CWnd* m_pMainWnd;
    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPSTR m_lpCmdLine;
    int m_nCmdShow;
    // These four are plain pointers that own no memory. A program that points one of them at its
    // own text must keep that text for the life of the application object.
    LPCSTR m_pszAppName;
    LPCSTR m_pszExeName;
    LPCSTR m_pszProfileName;
    LPCSTR m_pszHelpFilePath;
    MSG m_msgCur;

    // Per-module dialog colours (SetDialogBkColor); m_hDlgBkBrush null when
    // the module keeps the standard colours.
    HBRUSH m_hDlgBkBrush;
    COLORREF m_crDlgText;
    COLORREF m_crDlgBk;
    // Counts the open wait requests, which is what allows them to nest. The cursor to put back is
    // the one in the next field.
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;

protected:
    CPtrList m_templateList;
    // Storage inside the object, with room for 63, 63 and 79 characters besides the terminators.
    char m_szAppName[64];
    char m_szExeName[64];
    char m_szProfileName[80];
};

// The application object of a module (null when it has none).
CWinApp* AfxGetModuleApp(HINSTANCE hModule);
// Inline for a reason: tkf_module_instance() has to be evaluated in the module that makes the
// call. A plug-in thus gets its own application object and not the program's. The answer can be
// null, in a module without such an object.
inline CWinApp* AfxGetApp() { return AfxGetModuleApp(tkf_module_instance()); }
inline HINSTANCE AfxGetInstanceHandle() { return tkf_module_instance(); }
// The same handle as the instance. Each module therefore finds its resources in itself, and equal
// ids in two modules do not disturb each other.
inline HINSTANCE AfxGetResourceHandle() { return tkf_module_instance(); }
CWnd* AfxGetModuleMainWnd(HINSTANCE hModule);
inline CWnd* AfxGetMainWnd() { return AfxGetModuleMainWnd(tkf_module_instance()); }
LPCSTR AfxGetModuleAppName(HINSTANCE hModule);
inline LPCSTR AfxGetAppName() { return AfxGetModuleAppName(tkf_module_instance()); }

// A message box captioned with the application's name, through the
// module's CWinApp::DoMessageBox.
int AfxModuleMessageBox(HINSTANCE hModule, LPCSTR lpszText, UINT nType, UINT nIDHelp);
int AfxModuleMessageBox(HINSTANCE hModule, UINT nIDPrompt, UINT nType, UINT nIDHelp);
inline int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0) {
    return AfxModuleMessageBox(tkf_module_instance(), lpszText, nType, nIDHelp);
}
// Takes the text from the string resources of the calling module. A literal 0 as the first
// argument fits this overload and the one for text equally well and does not compile; cast it to
// UINT. The default help id also differs from the 0 of the other overload.
inline int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1) {
    return AfxModuleMessageBox(tkf_module_instance(), nIDPrompt, nType, nIDHelp);
}

// A window class with the class library's window procedure, registered once
// per set of attributes for the calling module; answers its name (valid for
// the life of the module).
LPCSTR AfxModuleRegisterWndClass(HINSTANCE hModule, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                 HICON hIcon);
inline LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                  HICON hIcon = nullptr) {
    // The module is part of the request because the class is registered for it. The name that
    // comes back must not be used by a window that outlives the module.
    return AfxModuleRegisterWndClass(tkf_module_instance(), nClassStyle, hCursor, hbrBackground, hIcon);
}

// The class library's window procedure.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// The program's start: runs the module's application object (InitApplication,
// InitInstance, Run or ExitInstance). Programs built on the class library
// link the tkfafxmain library, whose WinMain calls this.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// Shows the wait cursor for as long as the object lives, so an early return or an exception also
// ends it. The object needs a name: CWaitCursor(); alone is destroyed at the end of that
// statement. Do not copy it either, since a copy calls End without having called Begin.
class AFX_CLASS CWaitCursor {
public:
    // Keeps the module found at construction, so that Begin and End count on the same application
    // object.
    CWaitCursor() : m_hModule(tkf_module_instance()) { Begin(m_hModule); }
    ~CWaitCursor() { End(m_hModule); }
    void Restore();

private:
    static void Begin(HINSTANCE hModule);
    static void End(HINSTANCE hModule);
    // Must be the value given to Begin, or the counts of two modules would drift apart.
    HINSTANCE m_hModule;
};

// ---- GDI objects ------------------------------------------------------------------------
// Objects found by handle (FromHandle of a handle no object owns) are
// temporary: the class library deletes them when the application is idle.
class AFX_CLASS CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject();
    ~CGdiObject() override;

    HGDIOBJ m_hObject;
    // Lets the object stand where the API wants a handle. Through a null pointer use
    // GetSafeHandle, which passes the pointer on and reads no member here.
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return AfxSafeHandle(this); }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();
    // Attach makes this object responsible for a handle created elsewhere. Detach ends that and
    // hands the handle back, which is how a GDI object is kept beyond the life of its wrapper.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // A pen, brush, font or bitmap must not be deleted while it is selected into a device context.
    // Select the previous object back first.
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    BOOL CreateStockObject(int nIndex);
    // For a palette, this makes the next RealizePalette map its colours anew.
    BOOL UnrealizeObject();

protected:
    // The object kind, so FromHandle makes a temporary of the right class.
    virtual int ObjectKind() const { return 0; }
};

class AFX_CLASS CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() {}
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // The cast is not checked. It is right only if the handle really is a pen, since the temporary
    // object is made to fit the kind of the handle and not the class named here.
    static CPen* FromHandle(HPEN hPen) { return (CPen*)CGdiObject::FromHandle((HGDIOBJ)hPen); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    operator HPEN() const { return (HPEN)m_hObject; }
};

class AFX_CLASS CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() {}
    // Explicit, so that a bare number, which is all a COLORREF is, does not silently become a
    // brush.
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);
    static CBrush* FromHandle(HBRUSH hBrush) { return (CBrush*)CGdiObject::FromHandle((HGDIOBJ)hBrush); }
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(LPLOGBRUSH lpLogBrush);
    // The bitmap supplies the pattern and remains an object of its own, which the caller still has
    // to release.
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
};

class AFX_CLASS CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() {}
    static CFont* FromHandle(HFONT hFont) { return (CFont*)CGdiObject::FromHandle((HGDIOBJ)hFont); }
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // By the GDI rule a positive height asks for the whole cell of a line and a negative one for
    // the characters without the internal leading. The two give different sizes for the same
    // number.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
    operator HFONT() const { return (HFONT)m_hObject; }
};

class AFX_CLASS CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() {}
    static CBitmap* FromHandle(HBITMAP hBitmap) { return (CBitmap*)CGdiObject::FromHandle((HGDIOBJ)hBitmap); }
    // Bitmap resources of the calling module.
    BOOL LoadBitmap(LPCSTR lpszResourceName) { return LoadBitmap(tkf_module_instance(), lpszResourceName); }
    // MAKEINTRESOURCE carries the number in a value of pointer type, so one function serves names
    // and ids. Such a value must not be read as text.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(tkf_module_instance(), MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadBitmap(HINSTANCE hInstance, LPCSTR lpszResourceName);
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
    // Pass a device context of the window or screen here. A fresh memory context holds a
    // monochrome bitmap of one pixel, and a bitmap made compatible with it is monochrome too.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    // Stores a pair of numbers for the program's own use. The size in pixels is fixed at creation
    // and does not change.
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
};

class AFX_CLASS CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() {}
    static CPalette* FromHandle(HPALETTE hPalette) { return (CPalette*)CGdiObject::FromHandle((HGDIOBJ)hPalette); }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    // Changes the colours on the screen at once, without repainting, but only for entries that
    // were created with the PC_RESERVED flag. Others are skipped.
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    // Keeps the existing entries as far as they fit. After growing, set the new ones with
    // SetPaletteEntries before use.
    BOOL ResizePalette(UINT nNumEntries);
    // The number of entries (0 without a palette).
    int GetEntryCount();
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
};

class AFX_CLASS CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() {}
    static CRgn* FromHandle(HRGN hRgn) { return (CRgn*)CGdiObject::FromHandle((HGDIOBJ)hRgn); }
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode);
    BOOL CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    // Changes the region this object already has, while CreateRectRgn makes a new one. A region
    // must have been created first.
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    // The result is stored in this object, which must already hold a region; its former shape does
    // not matter. The answer tells whether the result is empty, a single rectangle or more
    // complex.
    int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
    int CopyRgn(CRgn* pRgnSrc);
    BOOL EqualRgn(CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point);
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT lpRect) const;
    operator HRGN() const { return (HRGN)m_hObject; }
};

// ---- device contexts --------------------------------------------------------------------
class AFX_CLASS CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC();
    ~CDC() override;

    HDC m_hDC;
    // A second handle beside m_hDC. The conversion to HDC answers m_hDC, so passing this object to
    // an API function draws through that one.
    HDC m_hAttribDC;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return AfxSafeHdc(this); }

    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap();
    BOOL Attach(HDC hDC);
    HDC Detach();
    // For contexts made with one of the Create functions below. A context from CWnd::GetDC goes
    // back with ReleaseDC instead.
    BOOL DeleteDC();

    // The new memory context starts with a bitmap of one pixel, so nothing useful can be drawn
    // until a larger bitmap is selected into it. Keep the bitmap that SelectObject answers and
    // select it back before deleting the context.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
    // The answer is the number to hand to RestoreDC. Saves are stacked: going back to an older one
    // drops those made after it, and -1 means the latest.
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;
    CWnd* GetWindow() const;

    // Selection answers the object that was selected before (a temporary
    // object when no object of the class library owns its handle).
    CPen* SelectObject(CPen* pPen);
    // Keep the answer and select it back when done, so the new object can be deleted. The answer
    // may be a temporary object, so it should be used within the same message.
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // A region is different: the context works with a copy, so the region may be deleted right
    // after the call. The answer is the complexity of the clipping area and not a previous object.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectStockObject(int nIndex);
    // Selecting alone does not change the screen's colours. RealizePalette has to follow before
    // anything is drawn with the palette.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();
    void UpdateColors();

    COLORREF GetBkColor() const;
    // Like the other setters in this group, answers the value in force before. Keep it to restore
    // the context afterwards.
    COLORREF SetBkColor(COLORREF crColor);
    int GetBkMode() const;
    int SetBkMode(int nBkMode);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF crColor);
    int GetROP2() const;
    int SetROP2(int nDrawMode);
    int GetStretchBltMode() const;
    int SetStretchBltMode(int nStretchMode);
    int GetPolyFillMode() const;
    int SetPolyFillMode(int nPolyFillMode);
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    COLORREF GetNearestColor(COLORREF crColor) const;

    int GetMapMode() const;
    int SetMapMode(int nMapMode);
    CPoint GetViewportOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    // Converts the two corners as two points. With a mapping mode whose y axis points up, top and
    // bottom may come out swapped in size.
    void DPtoLP(LPRECT lpRect) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    CPoint GetBrushOrg() const;
    CPoint GetDCOrg() const;

    int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    BOOL RectVisible(LPCRECT lpRect) const;
    // A null region takes the clipping away, so drawing reaches the whole surface again. Later
    // changes to the region object have no effect, since the context uses a copy.
    int SelectClipRgn(CRgn* pRgn);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int OffsetClipRgn(int x, int y);

    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to the end point without including it, and makes it the current position. Lines
    // drawn one after another thus do not paint their joints twice.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(LPPOINT lpPoints, int nCount);
    BOOL Polygon(LPPOINT lpPoints, int nCount);
    BOOL PolyPolygon(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount);
    // The right and bottom coordinates lie outside the figure: Rectangle(0, 0, 10, 10) covers the
    // pixels 0 to 9. The inside is filled with the current brush.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    // Drawn with XOR, so a second call with the same rectangle removes it. Count the calls, or the
    // frame stays on the screen.
    void DrawFocusRect(LPCRECT lpRect);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL InvertRgn(CRgn* pRgn);
    BOOL PaintRgn(CRgn* pRgn);
    BOOL FloodFill(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }

    // Uses the selected brush, not an argument. With a raster operation such as BLACKNESS the
    // brush does not matter.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // Source and destination sizes may differ, and the result then depends on the mode set by
    // SetStretchBltMode. If the signs of the two widths differ, the picture is mirrored from left
    // to right.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);

    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
    // str is converted to a pointer for the text, and the stored length is used instead of
    // searching for the terminator. The string has to stay unchanged only during the call.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths);
    CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                        int nTabOrigin);
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
        return DrawText(str, str.GetLength(), lpRect, nFormat);
    }
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    // Measures with the font selected now, so select the font before asking.
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    CSize GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    int GetTextFace(int nCount, LPSTR lpszFacename) const;
    int SetTextCharacterExtra(int nCharExtra);
    int GetTextCharacterExtra() const;
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
    CGdiObject* GetCurrentObject(UINT nObjectType) const;
};

// For use in a WM_PAINT handler only. Construction begins the paint and destruction ends it, which
// marks the area as up to date. A handler that does neither this nor the default handling gets
// WM_PAINT again and again.
class AFX_CLASS CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Filled in when painting begins. Its rcPaint is the part that needs drawing, which a handler
    // can use to leave out the rest.
    PAINTSTRUCT m_ps;

protected:
    // Kept because the destructor has to name the window again when it ends the painting.
    HWND m_hWnd;
};

// For drawing outside WM_PAINT. The context is borrowed for the life of the object, so make it a
// local variable and do not store it.
class AFX_CLASS CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// Covers the whole window with frame and title, so (0,0) is the corner of the window and not of
// its client area.
class AFX_CLASS CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// ---- windows -------------------------------------------------------------------------------
class AFX_CLASS CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    // Destroys the window when it still exists.
    ~CWnd() override;

    // Null until a window is created or attached. The short functions below hand it to the API as
    // it is, so they need a window first.
    HWND m_hWnd;
    operator HWND() const { return AfxSafeHwnd(this); }
    HWND GetSafeHwnd() const { return AfxSafeHwnd(this); }
    // Compares handles, not objects. Two different objects that have no window both hold null and
    // therefore count as equal.
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // The object of a window: its permanent object, else a temporary one
    // (deleted when the application is idle). Null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // Unlike FromHandle, makes no temporary object: null means that no lasting object is attached
    // to the window. The answer may be kept for as long as that object exists.
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    // Separates the object from the window and leaves the window in place. Without this, the
    // destructor of the object would destroy the window.
    HWND Detach();
    // Routes the window's messages through this object (the window's old
    // procedure becomes the default handling).
    BOOL SubclassWindow(HWND hWnd);
    // Finds the control with this id in pParent and does for it what SubclassWindow does for a
    // handle. The control must already exist, so in a dialog the earliest place is OnInitDialog.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation: the window's instance is the module of the calling code.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr) {
        // Only the module is added here. It must be found in the caller's code, and it decides
        // under which instance the window and its class are looked up; CreateExIn does the work.
        return CreateExIn(tkf_module_instance(), dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                          nHeight, hWndParent, nIDorHMenu, lpParam);
    }
    BOOL CreateExIn(HINSTANCE hInstance, DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam);
    // The destructor of CWnd destroys a remaining window too late for derived classes: their part
    // is gone by then, and virtual calls reach CWnd's versions. A class that wants its own
    // OnDestroy to run should have the window destroyed before its destructor ends.
    virtual BOOL DestroyWindow();
    // The last chance to change class, style, position or size, by editing cs. An answer of FALSE
    // gives the creation up.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void CalcWindowRect(LPRECT lpClientRect);

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Looks the message up in the maps. TRUE means that it was handled and the answer is in
    // *pResult; on FALSE WindowProc goes on to DefWindowProc. An override must keep to this, or
    // messages are handled twice or not at all.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();
    // WM_COMMAND: wParam the id, lParam MAKELPARAM(control, notification).
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A control's chance to handle its own notifications (owner drawing):
    // TRUE when it did.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The last call for a window, after which no more messages come. An object that deletes itself
    // has to do it here, as messages still reach it before.
    virtual void PostNcDestroy();
    // Answers the address of the variable that holds the original procedure, so the caller can
    // both read and set it. The dialog and control classes override it, since their default
    // behaviour comes from the system's own window classes.
    virtual WNDPROC* GetSuperWndProcAddr();
    // The override lists one DDX call per control, with DDV calls behind them. The same list
    // serves both directions, because the direction is stored in pDX.
    virtual void DoDataExchange(CDataExchange* pDX);
    // TRUE copies the controls into the members and checks them; FALSE fills the controls from the
    // members. On FALSE as an answer the members may be partly updated, since the exchange stops
    // at the first value that fails.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Window state.
    DWORD GetStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // The id is stored as 16 bits: 0x12345 would become 0x2345. The answer is the previous id.
    int SetDlgCtrlID(int nID) { return (int)::SetWindowWord(m_hWnd, GWW_ID, (WORD)nID); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    // pWnd may be null, as GetSafeHwnd then gives a null handle, and the answer is FALSE.
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }

    // The :: in this and the following functions reaches the API function of the same name.
    // Without it the member would be found first.
    void SetWindowText(LPCSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    // The API wants a width and height, so the right and bottom edges are converted:
    // (10,20,110,70) becomes position 10,20 and size 100 by 50. For a child window the position is
    // relative to the parent's client area.
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                     bRepaint);
    }
    // pWndInsertAfter: a window, or &wndTop, &wndBottom, &wndTopMost, &wndNoTopMost.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    // Answers screen coordinates, while GetClientRect answers client coordinates that begin at
    // 0,0. Convert with ScreenToClient before combining the two.
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
        ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
    }
    // A rectangle is two points in a row in memory, so it is converted as an array of two. A null
    // pwndTo means the screen.
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
        ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2);
    }
    // Centres the window on its owner (or the alternate owner, or the screen).
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

    // Painting.
    CDC* GetDC();
    CDC* GetWindowDC();
    // Every GetDC and GetWindowDC needs this call. The CDC object they answer is not the caller's
    // to delete, and it must not be used afterwards.
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
    // Sends WM_PAINT directly, past the queue, and only if some part is marked as out of date. So
    // Invalidate first, then this, to see a change at once.
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // Marks the whole client area and returns without drawing. Several calls before the next
    // WM_PAINT lead to a single repaint.
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    void ValidateRgn(CRgn* pRgn);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
    int GetUpdateRgn(CRgn* pRgn, BOOL bErase = FALSE);
    // The default flags mark the area, erase it and paint it before the call returns, so OnPaint
    // runs inside this call. Do not make it from within a paint handler.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }

    // Timers, focus, capture, activation.
    UINT SetTimer(UINT nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(int nIDEvent) { return ::KillTimer(m_hWnd, (UINT)nIDEvent); }
    // Answers the window that had the focus before, or null if there was none.
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
        return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
    }
    static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
    CWnd* ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }

    // Relatives.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetNextWindow(m_hWnd, nFlag)); }
    CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
    // Answers this window itself; open popups are not looked for. The const_cast is needed because
    // the function is const but the answer is not.
    CWnd* GetLastActivePopup() const { return const_cast<CWnd*>(this); }
    // The top-level window above this one (itself when it is one).
    CWnd* GetTopLevelParent() const;
    // The nearest frame window above this one (null when none).
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;

    // Dialog items.
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    void SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const { return ::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount); }
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // An answer of 0 can mean the number 0 or a text that is no number. Only *lpTrans tells them
    // apart, so pass it when 0 is a valid value. Negative numbers need bSigned.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const {
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    // Checks one button and clears all others whose ids lie in the range. The ids of a group must
    // therefore follow each other without a gap used by another button.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
    }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
    }
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
    }

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        // Calls the window procedure directly and waits for its answer. The handler has run when
        // this returns, and it may have destroyed the window.
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        // Puts the message in the queue and returns, so the answer tells only whether there was
        // room. A pointer in lParam must still be valid when the message is handled later, which
        // rules out local variables.
        return ::PostMessage(m_hWnd, message, wParam, lParam);
    }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);

    // Scroll bars of the window.
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
    }
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK) {
        // Goes straight to the API and so past CWinApp::DoMessageBox. Use AfxMessageBox where an
        // override there should take effect.
        return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
    }

    // Default handlers: each passes the message to the default handling.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The handlers in this list are not virtual. A derived class's version is reached because its
    // own thunk casts to that class, so writing the function is not enough: it also needs its line
    // in the message map. An override that wants the normal behaviour calls the one here.
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    // Leads to the default handling, which fills the area with the brush of the window class. A
    // window that paints every pixel itself can answer TRUE without drawing and so avoid flicker.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // Timer messages come only when the queue holds nothing more urgent, and several due ticks are
    // merged into one. Measure time with a clock and not by counting calls.
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    // message is the mouse message that caused the question, and nHitTest the part of the window
    // under the mouse. Test for HTCLIENT first, or the sizing cursors of the frame are lost.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, HTASK hTask);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Reflects the request to the control's own DrawItem when the control
    // has an object of the class library.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // The module's dialog colours (SetDialogBkColor) for dialogs and their
    // controls, else the default handling.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg UINT OnNcHitTest(CPoint point);
    // The structure arrives with the system's values already filled in. Change only the fields
    // that should differ.
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);

    // The original window procedure of a subclassed window (or of the class).
    WNDPROC m_pfnSuper;
    // The module whose code created or attached the object.
    HINSTANCE m_hModule;

protected:
    DECLARE_MESSAGE_MAP()
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// ---- frames, documents and views ---------------------------------------------------------
// The classic resource ids of the framework.
#define AFX_IDW_PANE_FIRST 0xE900
#define ID_APP_EXIT 0xE141
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define FWS_ADDTOTITLE 0x00008000L
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// Carries the choice of classes down the creation path: a template fills it in, the frame's
// LoadFrame passes it to Create, and OnCreateClient hands it to CreateView, which makes the view.
// It travels as a pointer and is needed only until the frame has been created.
struct CCreateContext {
    // Must be a class with dynamic creation, because the view is made from this record. CView
    // itself declares none, as it has a pure virtual function.
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;
    CDocTemplate* m_pNewDocTemplate;
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;
};

class AFX_CLASS CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr) {
        // Passes the module of the calling code, so the window class and the menu named here are
        // found in that module.
        return CreateIn(tkf_module_instance(), lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd,
                        lpszMenuName, dwExStyle, pContext);
    }
    BOOL CreateIn(HINSTANCE hInstance, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext);
    // Creates the frame from the resources numbered nIDResource (title: the
    // first field of that string resource).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    // Keeps a pointer to the view without owning it. A view that goes away has to be taken out
    // with a null argument first, or commands would be sent to a deleted object.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Fits the view into the client area. Needed whenever the size of the frame or its set of
    // child windows changes.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Uses the class in pContext. The id marks the child that fills the frame, and the layout
    // finds it by that number, so a different id leaves the view unsized.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    // Lets the active view, and through it the document, have a command before the frame and the
    // application. A menu command can so be handled where its data is. The first target with a
    // matching entry ends the search.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr, void* pHandlerInfo = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // Hides the function of the same name in CWnd and does not override it. A derived frame that
    // handles WM_CREATE must call CFrameWnd::OnCreate and not CWnd::OnCreate, or no view is
    // created.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    // Null before the first activation and after the view is gone, so test GetActiveView's answer.
    CView* m_pViewActive;
    CString m_strTitle;
    UINT m_nIDHelp;
    HINSTANCE m_hFrameModule;

protected:
    DECLARE_MESSAGE_MAP()
};

class AFX_CLASS CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return CWnd::GetParentFrame(); }

    // Drawing goes here and not into OnPaint, which prepares the context and then calls this. Do
    // not begin a paint of your own inside.
    virtual void OnDraw(CDC* pDC) = 0;
    // Called once the document has its data and the view has its window. The constructor and
    // OnCreate run before the data has been loaded, so sizes that depend on the document belong
    // here.
    virtual void OnInitialUpdate();
    // lHint and pHint come unchanged from UpdateAllViews, and their meaning is agreed between a
    // document and its views. With 0 and null, assume that everything has changed.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnPrepareDC(CDC* pDC, void* pInfo = nullptr);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr, void* pHandlerInfo = nullptr) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    // Null until AddView connects the two, so code that runs in the constructor must not use it.
    CDocument* m_pDocument;

protected:
    DECLARE_MESSAGE_MAP()
    friend class CDocument;
};

class AFX_CLASS CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Connects both sides: the view goes into m_viewList and its m_pDocument is set, which is why
    // CView names CDocument as a friend. RemoveView undoes both.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    // The cast from void* is not checked; the entries must have been stored as CView*. The order
    // of the walk is that of m_viewList.
    CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
    // Leaves out pSender, which has normally shown its change already. Pass null to reach every
    // view. Each call only informs the views; they decide what to repaint.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

    // Empties the document without deleting the object, since a single-document program uses one
    // object for file after file. It can be called on a document that is already empty and must
    // cope with that.
    virtual void DeleteContents();
    // Does for a reused document what a constructor does for a new one: starting values belong
    // here, because the constructor runs just once. FALSE stops the new command.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // FALSE means that the user wants to go on, and the closing must stop there. TRUE lets it
    // continue, whether the changes were saved or given up.
    virtual BOOL SaveModified();
    // The standard error report for a failed load or save: a message box
    // naming the file and the cause.
    virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    virtual void OnChangedViewList();
    void OnFileClose();
    void OnFileSave();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr, void* pHandlerInfo = nullptr) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    CPtrList m_viewList;
    BOOL m_bModified;
    // Decides whether the document deletes itself when it is closed. After such a close, pointers
    // to it are void.
    BOOL m_bAutoDelete;
    HINSTANCE m_hModule;

protected:
    DECLARE_MESSAGE_MAP()
    friend class CDocTemplate;
};

// The default ids of the framework's error texts.
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF104
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF105
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF107

class AFX_CLASS CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The number of a field in m_strDocStrings, whose fields are separated by line feeds. For the
    // string "Game\nSheet\nNew" windowTitle (0) is "Game", docName (1) is "Sheet" and fileNewName
    // (2) is "New". The order is part of the resource format, so new names can go only at the end.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    ~CDocTemplate() override;

    // The two functions form a walk over the open documents: start with this one and repeat
    // GetNextDoc while the position is not null.
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual BOOL SaveAllModified();

    UINT m_nIDResource;
    // The three classes are made through their records, so each needs DECLARE_DYNCREATE or its
    // serial form. The records live in the module that defines the classes, which has to stay
    // loaded as long as the template is in use.
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    HINSTANCE m_hModule;

protected:
    // The module is an argument because this constructor runs in the library, where
    // tkf_module_instance() would name the library. The inline constructor of the derived class
    // finds the right one.
    CDocTemplate(HINSTANCE hModule, UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
};

class AFX_CLASS CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    // The strings (resource nIDResource) come from the calling module.
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass)
        : CDocTemplate(tkf_module_instance(), nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(nullptr) {}
    ~CSingleDocTemplate() override;

    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    // The classic order: the document, then the frame (which creates the
    // view), then OnNewDocument or OnOpenDocument, then the initial update.
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    // The one open document, or null if there is none. AddDocument and RemoveDocument keep it up
    // to date, and the walk functions answer at most this one.
    CDocument* m_pOnlyDoc;
};

// ---- dialogs --------------------------------------------------------------------------------
class AFX_CLASS CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // Templates come from the module of the code that constructs the dialog.
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr) { Construct(tkf_module_instance(), lpszTemplateName, pParentWnd); }
    // A template number travels as a value of pointer type, so Construct can treat names and
    // numbers alike.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) {
        Construct(tkf_module_instance(), MAKEINTRESOURCE(nIDTemplate), pParentWnd);
    }
    CDialog() { Construct(tkf_module_instance(), nullptr, nullptr); }
    ~CDialog() override;

    // Modeless creation.
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

    // Runs the dialog modally: the EndDialog result, -1 when the template is
    // missing or the dialog could not be created.
    virtual int DoModal();
    // Called when all controls exist and before the dialog is shown. TRUE lets the system give the
    // focus to the first control; answer FALSE after setting the focus to another one.
    virtual BOOL OnInitDialog();
    // Takes over the data with UpdateData and ends the dialog only if that succeeds. A modeless
    // dialog needs its own version, because EndDialog does not destroy its window.
    virtual void OnOK();
    virtual void OnCancel();
    // Only notes the result and lets the modal loop end, so the code after this call still runs.
    // nResult is what DoModal answers; avoid -1, which stands for a failure there.
    void EndDialog(int nResult);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    // Handles Tab, the arrow keys, Enter and Escape. TRUE means that the message is used up and
    // must not be dispatched as well.
    BOOL IsDialogMessage(LPMSG lpMsg);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    WNDPROC* GetSuperWndProcAddr() override;

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    LPCSTR m_lpszTemplateName;
    UINT m_nIDHelp;
    CWnd* m_pParentWnd;
    // Found at construction, since DoModal runs inside the library and could not tell later whose
    // code made the dialog.
    HINSTANCE m_hTemplateModule;
    BOOL m_bModal;

protected:
    void Construct(HINSTANCE hModule, LPCSTR lpszTemplateName, CWnd* pParentWnd);
    DECLARE_MESSAGE_MAP()

private:
    // Room for a template name of up to 63 characters, kept within the object.
    char m_szTemplateName[64];
};

// Dialog data exchange.
class AFX_CLASS CDataExchange {
public:
    // Lives for the length of one exchange. bSaveAndValidate is TRUE when data goes from the
    // controls to the members.
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control prepared last. A failed check needs it to know which control to return the user
    // to, which is why each DDV call has to follow directly after the DDX call for the same
    // control.
    HWND m_hWndLastControl = nullptr;
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }
    // Ends the exchange (a failed validation): throws CUserException.
    [[noreturn]] void Fail();
};

// The overload is chosen by the type of the member, which also sets the range of numbers that fit.
// A text that cannot be converted ends the exchange through Fail, so the DDX lines after it do not
// run.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first button of the group. The value is a position in the group and not an id: 0 for
// the first button, 2 for the third and -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);
// Attaches rControl to the control the first time the exchange runs. Before that the object has no
// window, so it must not be used before OnInitDialog has called its base version.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The limits themselves are allowed values. The check matters only when data goes from the
// controls to the members.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// ---- controls ----------------------------------------------------------------------------------
class AFX_CLASS CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() {}
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF) {
        // For a child window the menu argument carries the control's id, hence the cast. The edges
        // of rect are turned into a width and height, and GetSafeHwnd turns a null parent into a
        // null handle.
        return CreateExIn(tkf_module_instance(), 0, "STATIC", lpszText, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                          (HMENU)(uintptr_t)nID, nullptr);
    }
    HICON SetIcon(HICON hIcon) { return (HICON)(uintptr_t)SendMessage(STM_SETICON, (WPARAM)(uintptr_t)hIcon, 0); }
    // Calls the API function because CWnd::SendMessage is not const and cannot be used from a
    // const function. Other getters of the controls do the same.
    HICON GetIcon() const { return (HICON)(uintptr_t)::SendMessage(m_hWnd, STM_GETICON, 0, 0); }
    WNDPROC* GetSuperWndProcAddr() override;
};

class AFX_CLASS CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() {}
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CreateExIn(tkf_module_instance(), 0, "BUTTON", lpszCaption, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                          (HMENU)(uintptr_t)nID, nullptr);
    }
    UINT GetState() const { return (UINT)::SendMessage(m_hWnd, BM_GETSTATE, 0, 0); }
    void SetState(BOOL bHighlight) { ::SendMessage(m_hWnd, BM_SETSTATE, (WPARAM)bHighlight, 0); }
    int GetCheck() const { return (int)::SendMessage(m_hWnd, BM_GETCHECK, 0, 0); }
    void SetCheck(int nCheck) { ::SendMessage(m_hWnd, BM_SETCHECK, (WPARAM)nCheck, 0); }
    // Keeps the low byte, where the kind of button is stored, and drops the general window styles:
    // 0x5001000B gives 0x0B.
    UINT GetButtonStyle() const { return (UINT)GetWindowLong(m_hWnd, GWL_STYLE) & 0xFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) {
        ::SendMessage(m_hWnd, BM_SETSTYLE, (WPARAM)nStyle, (LPARAM)bRedraw);
    }
    // Owner drawing: the request reflected from the parent.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // The parent receives WM_DRAWITEM and passes it back here, so that the button can draw itself
    // through DrawItem. Without an object attached to the control, the parent has to draw.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    WNDPROC* GetSuperWndProcAddr() override;
};

// An owner-drawn button with four bitmaps: up, down (selected), focused and
// disabled. The bitmaps belong to the button.
class AFX_CLASS CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton();
    ~CBitmapButton() override;

    // Bitmap resources of the calling module; null names are left empty.
    BOOL LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel = nullptr,
                     LPCSTR lpszBitmapResourceFocus = nullptr, LPCSTR lpszBitmapResourceDisabled = nullptr) {
        // Finds the caller's module here, since the bitmaps are resources of that module and not
        // of the library.
        return LoadBitmapsFrom(tkf_module_instance(), lpszBitmapResource, lpszBitmapResourceSel,
                               lpszBitmapResourceFocus, lpszBitmapResourceDisabled);
    }
    BOOL LoadBitmapsFrom(HINSTANCE hModule, LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel,
                         LPCSTR lpszBitmapResourceFocus, LPCSTR lpszBitmapResourceDisabled);
    // Sizes the button to the up bitmap.
    void SizeToContent();
    // Binds the dialog control nID and loads the bitmaps named after its text
    // ("<text>U", "<text>D", "<text>F", "<text>X").
    BOOL AutoLoad(UINT nID, CWnd* pParent) {
        return AutoLoadFrom(tkf_module_instance(), nID, pParent);
    }
    // Does the work for AutoLoad. The text of the control is used as the beginning of the resource
    // names, so it must match them: a button with the text "PLAY" looks for PLAYU, PLAYD, PLAYF
    // and PLAYX.
    BOOL AutoLoadFrom(HINSTANCE hModule, UINT nID, CWnd* pParent);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // Members and not pointers, so the bitmaps are released together with the button. One for
    // which no name was given stays without a handle.
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};

class AFX_CLASS CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() {}
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CreateExIn(tkf_module_instance(), 0, "EDIT", nullptr, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                          (HMENU)(uintptr_t)nID, nullptr);
    }
    DWORD GetSel() const { return (DWORD)::SendMessage(m_hWnd, EM_GETSEL, 0, 0); }
    // Unpacks the pair that the control answers in one number: 0x00050002 means from 2 up to, but
    // not including, 5. Equal values are a caret without a selection. Each position has 16 bits,
    // so it ends at 65535.
    void GetSel(int& nStartChar, int& nEndChar) const {
        DWORD d = GetSel();
        nStartChar = (int)LOWORD(d);
        nEndChar = (int)HIWORD(d);
    }
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
        ::SendMessage(m_hWnd, EM_SETSEL, (WPARAM)bNoScroll, (LPARAM)dwSelection);
    }
    // Packs start and end into lParam and puts the scroll flag into wParam, as 16-bit Windows
    // does; the 32-bit API passes the two positions separately. SetSel(0, -1) gives an lParam of
    // 0xFFFF0000 and selects the whole text.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
        ::SendMessage(m_hWnd, EM_SETSEL, (WPARAM)bNoScroll, MAKELPARAM(nStartChar, nEndChar));
    }
    void ReplaceSel(LPCSTR lpszNewText) { ::SendMessage(m_hWnd, EM_REPLACESEL, 0, (LPARAM)lpszNewText); }
    void LimitText(int nChars = 0) { ::SendMessage(m_hWnd, EM_LIMITTEXT, (WPARAM)nChars, 0); }
    BOOL GetModify() const { return (BOOL)::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { ::SendMessage(m_hWnd, EM_SETMODIFY, (WPARAM)bModified, 0); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)::SendMessage(m_hWnd, EM_SETREADONLY, (WPARAM)bReadOnly, 0); }
    // The cast to BYTE keeps characters above 127 positive. With a signed char, 0xB7 would
    // otherwise be -73 and fill the upper bits of wParam.
    void SetPasswordChar(char ch) { ::SendMessage(m_hWnd, EM_SETPASSWORDCHAR, (WPARAM)(BYTE)ch, 0); }
    void Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }
    void Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
    void Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }
    void Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }
    BOOL Undo() { return (BOOL)::SendMessage(m_hWnd, EM_UNDO, 0, 0); }
    WNDPROC* GetSuperWndProcAddr() override;
};

class AFX_CLASS CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() {}
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CreateExIn(tkf_module_instance(), 0, "SCROLLBAR", nullptr, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                          (HMENU)(uintptr_t)nID, nullptr);
    }
    // SB_CTL means the control itself, not a bar at the edge of a window. These functions hide
    // those of CWnd that take a bar number, so code that calls them on a CScrollBar leaves that
    // number out.
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
    }
    void ShowScrollBar(BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
    WNDPROC* GetSuperWndProcAddr() override;
};

#ifdef __clang__
#pragma clang diagnostic pop
#endif

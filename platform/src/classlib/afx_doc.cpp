// Frames, views, documents and document templates.
#include <cstring>
#include <vector>

#include "classlib/afx_internal.h"
#include "kernel/internal.h"

using namespace tkf::afx;

// ---- CFrameWnd -----------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// A null m_hFrameModule means the module is not known yet; CreateIn and LoadFrame then fill it
// from module_of_object. CDocTemplate::CreateNewFrame sets it beforehand, so a template's frame
// takes its resources from the template's module.
CFrameWnd::CFrameWnd() : m_pViewActive(nullptr), m_nIDHelp(0), m_hFrameModule(nullptr) {}
CFrameWnd::~CFrameWnd() = default;

// Module and title are stored before the window exists, because WM_CREATE arrives inside
// CreateExIn and OnCreate builds the view there. pContext travels as the create parameter and
// comes back in OnCreate as lpCreateParams, so it must stay valid until this call returns.
BOOL CFrameWnd::CreateIn(HINSTANCE hInstance, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                         const RECT& rect, CWnd* pParentWnd, LPCSTR, DWORD dwExStyle, CCreateContext* pContext) {
    if (!hInstance) hInstance = m_hFrameModule ? m_hFrameModule : module_of_object(this);
    m_hFrameModule = hInstance;
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // The left edge alone decides: with CW_USEDEFAULT there, as in rectDefault, the other three
    // values of the rectangle are ignored and the system picks position and size.
    if (rect.left == CW_USEDEFAULT) {
        x = y = CW_USEDEFAULT;
        cx = cy = CW_USEDEFAULT;
    }
    return CreateExIn(hInstance, dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                      pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, (LPVOID)pContext);
}

// LoadFrame passes no class name, so the default comes from frame_class for the creating module. A
// name given by the caller is kept.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = frame_class(cs.hInstance);
    return TRUE;
}

// Creates the frame from one string resource, whose ID is also kept as the help ID. The window is
// made at the default position with no extended style.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    HINSTANCE h = m_hFrameModule ? m_hFrameModule : module_of_object(this);
    m_hFrameModule = h;
    m_nIDHelp = nIDResource;
    CString full;
    full.LoadString(h, nIDResource);
    // The title is the text before the first newline. "Paint", newline, "Sketch" gives nl = 5 and
    // the title "Paint"; a string without a newline is used whole.
    int nl = full.Find('\n');
    m_strTitle = nl >= 0 ? full.Left(nl) : full;
    CString title = m_strTitle;
    return CreateIn(h, nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext);
}

// Returning -1 from WM_CREATE makes the window creation fail, so a view that cannot be created
// also makes CreateIn and LoadFrame fail. The default handling runs first and can refuse as well.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (Default() == -1) return -1;
    auto* ctx = (CCreateContext*)lpcs->lpCreateParams;
    if (!OnCreateClient(lpcs, ctx)) return -1;
    return 0;
}

// A frame without a context, or with a context that names no view class, is valid and simply
// starts without a view.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// The new view becomes a child of this frame with the given ID. RecalcLayout and
// InitialUpdateFrame look the pane up by AFX_IDW_PANE_FIRST, so a view created under another ID is
// neither resized nor activated by them.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass) return nullptr;
    CObject* o = pContext->m_pNewViewClass->CreateObject();
    if (!o) return nullptr;
    // The cast is unchecked: the runtime class in the context must derive from CWnd.
    CWnd* view = static_cast<CWnd*>(o);
    RECT r{0, 0, 0, 0};
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, r, this, nID, pContext)) return nullptr;
    return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    // Setting the view that is already active does nothing, which also stops the recursion when
    // activation leads back here.
    if (old == pViewNew) return;
    // The pointer changes before the notifications, so code run by OnActivateView already sees the
    // new active view. The old view is told first, then the new one; either may be null.
    m_pViewActive = pViewNew;
    if (bNotify) {
        if (old) old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

// The value -1 means the caller has no preference: a visible frame gets SW_SHOWNORMAL, a hidden
// one SW_SHOW.
void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOWNORMAL : SW_SHOW;
    ShowWindow(nCmdShow);
    // The handle is tested again because showing the window runs message handlers, which may
    // destroy it.
    if (m_hWnd) BringWindowToTop();
}

// Second half of opening a document, after the data is loaded: picks an active view, gives the
// views their first update, then shows the frame and sets its title. The handle is copied first
// because a frame deletes itself when its window goes, after which only the copy may be used.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    HWND self = m_hWnd;
    // The pane becomes active without notification here, since the frame may still be hidden;
    // focus is given further down, once it has been shown.
    if (!m_pViewActive) {
        CWnd* pane = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) SetActiveView((CView*)pane, FALSE);
    }
    if (pDoc) {
        // Every view of the document in this frame gets its first update.
        std::vector<CView*> views;
        // The views are copied into a vector first, so the walk does not depend on list positions
        // while update code runs.
        POSITION pos = pDoc->GetFirstViewPosition();
        while (pos) views.push_back(pDoc->GetNextView(pos));
        for (CView* v : views) {
            if (!IsWindow(self)) return;
            // A document can have views in several frames; the IsChild test leaves those in other
            // frames alone.
            if (v->m_hWnd && ::IsChild(self, v->m_hWnd)) v->OnInitialUpdate();
        }
    }
    if (!IsWindow(self)) return;
    // The first frame of a module that has no main window becomes it, so
    // its dialogs have an owner.
    CWinApp* app = AfxGetModuleApp(m_hFrameModule);
    // OnClose depends on this: closing the module's main frame closes the documents of the whole
    // application object, while closing another frame affects its own document at most.
    if (app && !app->m_pMainWnd) app->m_pMainWnd = this;
    if (bMakeVisible) {
        ActivateFrame(-1);
        // Showing the frame runs message handlers, so its existence is checked again before
        // members are read.
        if (!IsWindow(self)) return;
        if (m_pViewActive && m_pViewActive->m_hWnd) ::SetFocus(m_pViewActive->m_hWnd);
    }
    OnUpdateFrameTitle(TRUE);
}

// Stretches the first pane over the whole client area. A frame without such a pane is left as it
// is.
void CFrameWnd::RecalcLayout(BOOL) {
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (!pane) return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    RECT pr;
    ::GetWindowRect(pane, &pr);
    // GetWindowRect gives screen coordinates, so the corner is converted to client coordinates
    // before it is compared with 0, 0.
    POINT tl{pr.left, pr.top};
    ::ScreenToClient(m_hWnd, &tl);
    // A client rectangle starts at 0, 0, so rc.right and rc.bottom are its width and height. With
    // a client area of 300 by 200, a pane already at 0, 0 and 300 by 200 is not moved, which saves
    // a repaint.
    if (tl.x != 0 || tl.y != 0 || pr.right - pr.left != rc.right || pr.bottom - pr.top != rc.bottom)
        ::MoveWindow(pane, 0, 0, rc.right, rc.bottom, TRUE);
}

// Works only for frames with the FWS_ADDTOTITLE style, which CreateNewFrame sets. The frame title
// "Paint" and the document title "Untitled" give "Paint - Untitled"; with no document or an empty
// document title the caption is just "Paint".
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE) || !bAddToTitle) return;
    CDocument* doc = GetActiveDocument();
    CString t = m_strTitle;
    if (doc && !doc->GetTitle().IsEmpty()) t = m_strTitle + " - " + doc->GetTitle();
    ::SetWindowText(m_hWnd, t);
}

// Commands go from the specific to the general: the active view, which passes them on to its
// document and template, then this frame, then the module's application. The first one that
// handles the command ends the search.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetModuleApp(m_hFrameModule);
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The document may veto the close. Otherwise there are three ways out: the main frame closes the
// application's documents, the last frame of a document closes that document, and a further frame
// just goes away.
void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    CWinApp* app = AfxGetModuleApp(m_hFrameModule);
    if (app && app->m_pMainWnd == this) {
        // Documents are asked before anything is closed, so a refusal leaves the windows as they
        // were. The active document has then been asked twice, once through CanCloseFrame and once
        // here.
        if (!app->SaveAllModified()) return;
        HWND self = m_hWnd;
        app->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed this frame (and the
        // object with it).
        if (IsWindow(self) && CWnd::FromHandlePermanent(self) == this) DestroyWindow();
        return;
    }
    if (doc) {
        // The document goes when its last frame goes.
        int frames = 0;
        // The count is of views outside this frame, not of frames: another frame with two views
        // counts 2. Only zero matters, and it means no view would remain after this frame.
        POSITION pos = doc->GetFirstViewPosition();
        while (pos) {
            CView* v = doc->GetNextView(pos);
            if (v->GetParentFrame() != this) frames++;
        }
        if (frames == 0) {
            // No DestroyWindow is needed here: OnCloseDocument destroys the parent frames of its
            // views, this one included. The object may be gone on return, hence the immediate
            // return.
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // WM_DESTROY reaches a parent before its children, so the pointer is cleared before the views
    // start to go and delete themselves.
    m_pViewActive = nullptr;
    Default();
}

// The frame passes keyboard focus on to its active view, so typing reaches the view when the frame
// is activated.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (m_pViewActive && m_pViewActive->m_hWnd) ::SetFocus(m_pViewActive->m_hWnd);
    else Default();
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    Default();
    // A minimized frame has no useful client area; laying out then would shrink the pane for
    // nothing.
    if (nType != SIZE_MINIMIZED) RecalcLayout(TRUE);
}

// The frame owns itself and must come from new. Code that may have destroyed the window must not
// touch the object afterwards.
void CFrameWnd::PostNcDestroy() { delete this; }

// ---- CView ----------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CView::CView() : m_pDocument(nullptr) {}

// Leaves the document's view list. If this was the last view of a document with m_bAutoDelete set,
// RemoveView leads on to closing and deleting that document.
CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = frame_class(cs.hInstance);
    return TRUE;
}

void CView::PostNcDestroy() { delete this; }

// The view joins its document while its window is being created. The document arrives in the
// create parameter; a view created without a context stays without one.
int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (Default() == -1) return -1;
    auto* ctx = (CCreateContext*)lpcs->lpCreateParams;
    if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    CFrameWnd* f = GetParentFrame();
    // The frame must not keep a pointer to a view about to delete itself. Notification is off, so
    // no activation code runs on the dying view.
    if (f && f->m_pViewActive == this) f->SetActiveView(nullptr, FALSE);
    Default();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    // Preparation comes before drawing, so that settings a derived view makes on the context are
    // in force when OnDraw runs.
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd*, UINT, UINT) {
    int r = (int)Default();
    if (r == MA_NOACTIVATE) return r;
    // A click makes this the active view before the mouse message is handled, so commands are
    // routed to the view the user clicked. With MA_NOACTIVATE the active view stays as it was.
    if (CFrameWnd* f = GetParentFrame()) f->SetActiveView(this, TRUE);
    return r;
}

// The first update is an ordinary update with no sender and no hint, and the base OnUpdate answers
// by repainting the whole view.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    // Takes the focus only when this view is the one being activated, has a window and lacks the
    // focus, which avoids needless focus messages.
    if (bActivate && pActivateView == this && m_hWnd && ::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
}
void CView::OnPrepareDC(CDC*, void*) {}

// The view's own message map goes first, then its document, which in turn tries its template.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CDocument --------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() : m_pDocTemplate(nullptr), m_bModified(FALSE), m_bAutoDelete(TRUE), m_hModule(nullptr) {}

// Clearing the back pointers keeps a later ~CView from calling RemoveView on a dead document. The
// template is told too, so that it drops its pointer.
CDocument::~CDocument() {
    // Views that outlive their document forget it.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos) ((CView*)m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle ? lpszTitle : "";
    // Frames are collected before the updates start. A frame with several views appears several
    // times and gets the same caption again, which does no harm.
    std::vector<CFrameWnd*> frames;
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos) {
        CView* v = (CView*)m_viewList.GetNext(pos);
        CFrameWnd* f = v->GetParentFrame();
        if (f) frames.push_back(f);
    }
    for (CFrameWnd* f : frames) f->OnUpdateFrameTitle(TRUE);
}

// Stores the path and uses its last component as the title. The latest of backslash, slash and
// colon marks the start: "C:\docs\a.txt", "docs/a.txt" and "C:a.txt" each give "a.txt". A null
// path counts as empty, and a path without a separator is used whole.
void CDocument::SetPathName(LPCSTR lpszPathName, BOOL) {
    m_strPathName = lpszPathName ? lpszPathName : "";
    const char* name = m_strPathName;
    const char* slash = std::strrchr(name, '\\');
    const char* fwd = std::strrchr(name, '/');
    if (fwd && (!slash || fwd > slash)) slash = fwd;
    const char* colon = std::strrchr(name, ':');
    if (colon && (!slash || colon > slash)) slash = colon;
    SetTitle(slash ? slash + 1 : name);
}

// Null and views already in the list are ignored, so a view is listed once and gets one update per
// round.
void CDocument::AddView(CView* pView) {
    if (!pView || m_viewList.Find(pView)) return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos) return;
    m_viewList.RemoveAt(pos);
    // The back pointer is cleared before OnChangedViewList, because that call may delete this
    // document. For the same reason a caller must not use the document after removing its last
    // view, unless m_bAutoDelete is off.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList() {
    if (m_viewList.IsEmpty() && m_bAutoDelete) OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // Works on a copy of the list, since an update may add or remove views; a view added during
    // the round is not called. The sender is skipped, as it already shows its own change.
    std::vector<CView*> views;
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos) views.push_back((CView*)m_viewList.GetNext(pos));
    for (CView* v : views) {
        if (v == pSender) continue;
        if (!m_viewList.Find(v)) continue;  // a view that an earlier update removed
        v->OnUpdate(pSender, lHint, pHint);
    }
}

// Does nothing here; it is called when a document is new, has just been opened, or closes, as the
// place to drop old data.
void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The base opens the file to prove that it can be read, but loads nothing from it. On failure the
// user is told and the current contents and modified flag stay, because DeleteContents runs only
// after the open succeeded.
BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    CFileException fe;
    CFile f;
    if (!f.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    f.Abort();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR) {
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Destroys the frames of the views, then the document itself if m_bAutoDelete is set. Callers must
// treat the document as gone on return.
void CDocument::OnCloseDocument() {
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // the views going must not delete the document under us
    // Destroying one frame may remove several views, so the loop takes the head of the list anew
    // at each pass. The guard ends the loop after 1000 passes even if the list never empties.
    for (int guard = 0; !m_viewList.IsEmpty() && guard < 1000; guard++) {
        CView* v = (CView*)m_viewList.GetHead();
        int before = m_viewList.GetCount();
        CFrameWnd* f = v->GetParentFrame();
        if (f) f->DestroyWindow();
        else if (v->m_hWnd) v->DestroyWindow();
        // If destroying the window did not take the view off the list, it is removed by hand, so
        // the next pass meets another head. The count is tested first, and v is only compared,
        // since the view may already be deleted.
        if (m_viewList.GetCount() == before && !m_viewList.IsEmpty() && m_viewList.GetHead() == v) RemoveView(v);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

// Closing a frame is allowed exactly when SaveModified agrees; the base version agrees whatever
// the modified flag says.
BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }
BOOL CDocument::SaveModified() { return TRUE; }

// Picks a message from the cause of a file exception, with separate texts for lack of memory and
// for other or null exceptions. The text is cut to 599 characters plus the terminator, so a long
// path cannot overrun the buffer. For "a.txt" with too many files open while loading: "Too many
// files are open: a.txt could not be opened."
void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT) {
    const char* path = lpszPathName ? lpszPathName : "";
    char text[600];
    const char* what = bSaving ? "saved" : "opened";
    if (e && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
        auto* fe = static_cast<CFileException*>(e);
        switch (fe->m_cause) {
            case CFileException::fileNotFound:
                std::snprintf(text, sizeof text, "The file %s could not be found.", path);
                break;
            case CFileException::badPath:
                std::snprintf(text, sizeof text, "The path %s is not valid.", path);
                break;
            case CFileException::tooManyOpenFiles:
                std::snprintf(text, sizeof text, "Too many files are open: %s could not be %s.", path, what);
                break;
            case CFileException::accessDenied:
                std::snprintf(text, sizeof text, "Access to %s was denied.", path);
                break;
            case CFileException::sharingViolation:
            case CFileException::lockViolation:
                std::snprintf(text, sizeof text, "The file %s is in use.", path);
                break;
            case CFileException::diskFull:
                std::snprintf(text, sizeof text, "The disk is full: %s could not be saved.", path);
                break;
            case CFileException::endOfFile:
                std::snprintf(text, sizeof text, "The file %s ended unexpectedly.", path);
                break;
            case CFileException::hardIO:
                std::snprintf(text, sizeof text, "The device failed while %s was %s.", path,
                              bSaving ? "being saved" : "being read");
                break;
            default:
                std::snprintf(text, sizeof text, "The file %s could not be %s.", path, what);
                break;
        }
    } else if (e && e->IsKindOf(RUNTIME_CLASS(CMemoryException))) {
        std::snprintf(text, sizeof text, "Out of memory: %s could not be %s.", path, what);
    } else {
        std::snprintf(text, sizeof text, bSaving ? "Failed to save the document %s." : "Failed to open the document %s.",
                      path);
    }
    // The box belongs to the module that created the document; the template supplies it in
    // AddDocument.
    HINSTANCE h = m_hModule ? m_hModule : module_of_object(this);
    AfxModuleMessageBox(h, text, MB_ICONEXCLAMATION | MB_OK, 0);
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { OnSaveDocument(m_strPathName); }

// Last stop but one for a command coming from the view: the document's own map, then its template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- document templates ------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(HINSTANCE hModule, UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass),
      m_hModule(hModule) {
    // This is the same resource that LoadFrame reads for the frame. Its first line is the window
    // title, and the later lines are reached through GetDocString.
    m_strDocStrings.LoadString(hModule, nIDResource);
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
    // A module the document already has is kept; the template's module is only the default.
    if (!pDoc->m_hModule) pDoc->m_hModule = m_hModule;
}
void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

// Fetches one line of the resource string, counted from 0. For "Paint", "Sketch" and "Drawing" on
// three lines, index 1 skips one newline and gives "Sketch"; index 3 runs out of lines, empties
// rString and returns FALSE. An empty line still returns TRUE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    const char* s = m_strDocStrings;
    for (int i = 0; i < (int)index && s; i++) {
        s = std::strchr(s, '\n');
        if (s) s++;
    }
    if (!s) {
        rString.Empty();
        return FALSE;
    }
    const char* e = std::strchr(s, '\n');
    rString = e ? CString(s, (int)(e - s)) : CString(s);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) return nullptr;
    CObject* o = m_pDocClass->CreateObject();
    if (!o) return nullptr;
    auto* doc = static_cast<CDocument*>(o);
    // The document is tied to the template as soon as it exists, so deleting it later also clears
    // the template's pointer.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context lives on the stack. That is enough because the frame and view read it during
    // WM_CREATE, inside LoadFrame; nobody may keep its address.
    CCreateContext ctx{m_pViewClass, pDoc, this, nullptr, pOther};
    if (!m_pFrameClass) return nullptr;
    CObject* o = m_pFrameClass->CreateObject();
    if (!o) return nullptr;
    auto* frame = static_cast<CFrameWnd*>(o);
    frame->m_hFrameModule = m_hModule;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx)) return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    if (pFrame) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing usually deletes the document and changes what the template holds, so the loop runs
    // over a copy and looks a pointer up again before using it.
    std::vector<CDocument*> docs;
    POSITION pos = GetFirstDocPosition();
    while (pos) docs.push_back(GetNextDoc(pos));
    for (CDocument* d : docs) {
        // Only documents still held (closing one may close another).
        bool held = false;
        POSITION p = GetFirstDocPosition();
        while (p)
            if (GetNextDoc(p) == d) held = true;
        if (held) d->OnCloseDocument();
    }
}

// Stops at the first document that refuses. Those asked before it may already have saved their
// data.
BOOL CDocTemplate::SaveAllModified() {
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (!GetNextDoc(pos)->SaveModified()) return FALSE;
    return TRUE;
}

CSingleDocTemplate::~CSingleDocTemplate() {
    // If the document outlives the template, its back pointer is cleared so that ~CDocument does
    // not call a dead template.
    if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

// The position is just a non-null marker for "one document to come". GetNextDoc resets it to null,
// so the usual loop runs once, or not at all without a document.
POSITION CSingleDocTemplate::GetFirstDocPosition() const { return m_pOnlyDoc ? (POSITION)1 : nullptr; }

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    CDocument* d = rPos == (POSITION)1 ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return d;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString name;
    // An empty name line also counts as missing, hence both tests.
    if (!GetDocString(name, docName) || name.IsEmpty()) name = "Untitled";
    pDocument->SetTitle(name);
}

// Opens a path, or starts a new document when the path is null. The template holds one document,
// so an existing one is reused with its frame, after its SaveModified agrees. The frame and view
// are created before the data is loaded, and their first update follows after loading.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (m_pOnlyDoc) {
        doc = m_pOnlyDoc;
        if (!doc->SaveModified()) return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        if (pos) frame = doc->GetNextView(pos)->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc) {
            AfxModuleMessageBox(m_hModule, "The document could not be created.", MB_ICONEXCLAMATION | MB_OK, 0);
            return nullptr;
        }
        created = true;
    }
    if (!frame) {
        BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE;  // a frame that fails must not delete the document
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            // Deleting the new document also clears m_pOnlyDoc through ~CDocument and
            // RemoveDocument, so the next call starts afresh.
            if (created) delete doc;
            return nullptr;
        }
    }
    HWND hFrame = frame->m_hWnd;
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            // Destroying the new frame takes its view with it, and the last view takes an
            // auto-delete document. A reused document and its frame are left open.
            if (created && IsWindow(hFrame)) ::DestroyWindow(hFrame);
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (created && IsWindow(hFrame)) ::DestroyWindow(hFrame);
            return nullptr;
        }
        // Set after a successful open, so a failed one keeps the old path and title.
        doc->SetPathName(lpszPathName);
    }
    // Loading runs document code that may have closed the frame, so both the handle and the object
    // behind it are checked before the frame is used.
    if (!IsWindow(hFrame) || CWnd::FromHandlePermanent(hFrame) != frame) return doc;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

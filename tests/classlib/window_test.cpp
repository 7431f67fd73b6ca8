// The class library's windows: message maps and their unpacking, handle maps,
// self-deleting frames, owner-draw reflection, documents and views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib.h"
#include "classlib_test_util.h"
#include "kernel/internal.h"

namespace {

// One log shared by the frame, document and view classes below. It outlives a test, so a test that
// compares entries clears it before creating its objects.
std::vector<std::string> g_log;

// Each handler logs the arguments it received, so a test can compare what the message map unpacked
// with what was packed into the message. Instances must come from new, because the frame deletes
// itself with its window.
class CTestFrame : public CFrameWnd {
public:
    static int alive;
    CTestFrame() { alive++; }
    ~CTestFrame() override { alive--; }
    // Kept beside the log because the bar is compared by address, which has no fixed text to log.
    UINT lastPos = 0;
    CScrollBar* lastBar = nullptr;

    // Logs before the base class runs and passes on its result, since a result of -1 from
    // WM_CREATE would cancel the window.
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        g_log.push_back("create");
        return CFrameWnd::OnCreate(cs);
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint p) {
        g_log.push_back("ldown " + std::to_string(flags) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
        g_log.push_back("hscroll " + std::to_string(code));
        lastPos = pos;
        lastBar = bar;
    }
    afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags) {
        g_log.push_back("key " + std::to_string(ch) + " " + std::to_string(rep) + " " + std::to_string(flags));
    }
    afx_msg void OnGo() { g_log.push_back("go"); }
    afx_msg void OnPicture() { g_log.push_back("clicked"); }
    afx_msg void OnPictureTwice() { g_log.push_back("dblclicked"); }
    // OnSum and OnClassic have different parameter and result types on purpose: ON_MESSAGE has to
    // accept both. Neither one logs, so only their results show that they ran.
    afx_msg LRESULT OnSum(WPARAM w, LPARAM l) { return (LRESULT)w + l; }
    afx_msg LONG OnClassic(UINT w, LONG l) { return (LONG)w * l; }
    DECLARE_MESSAGE_MAP()
};
int CTestFrame::alive = 0;

// Id 10 has two entries that differ only in the notification code, so dispatch has to compare the
// code as well as the id.
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_WM_KEYDOWN()
    ON_COMMAND(77, OnGo)
    ON_BN_CLICKED(10, OnPicture)
    ON_BN_DOUBLECLICKED(10, OnPictureTwice)
    ON_MESSAGE(WM_USER + 5, OnSum)
    ON_MESSAGE(WM_USER + 6, OnClassic)
END_MESSAGE_MAP()

class COwnerButton : public CButton {
public:
    std::vector<UINT> states;
    std::vector<UINT> actions;
    // Records the request before painting. The CDC from FromHandle is a wrapper for a handle the
    // button was lent, so it is not deleted here.
    void DrawItem(LPDRAWITEMSTRUCT d) override {
        states.push_back(d->itemState);
        actions.push_back(d->itemAction);
        CDC* dc = CDC::FromHandle(d->hDC);
        CBrush b(RGB(255, 0, 0));
        dc->FillRect(&d->rcItem, &b);
    }
};

class WindowTest : public ClasslibTest {};

// The caller gets a frame that it must end with DestroyWindow, not delete. A failed Create is only
// reported with EXPECT, because gtest's ASSERT macros need a function returning void; the frame is
// returned even then.
CTestFrame* make_frame(int w = 200, int h = 100) {
    auto* f = new CTestFrame;
    EXPECT_TRUE(f->Create(nullptr, "Test", WS_POPUP | WS_VISIBLE, CRect(0, 0, w, h)));
    return f;
}

TEST_F(WindowTest, MessageMapUnpacksClassicPacking) {
    g_log.clear();
    CTestFrame* f = make_frame();
    ASSERT_TRUE(f->m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(f->m_hWnd), f);
    EXPECT_EQ(g_log.front(), "create");

    // The low word holds -3 as 0xFFFD, so x must be sign-extended to come out as -3 and not 65533.
    // MK_LBUTTON is 1, which gives "ldown 1 -3 7".
    f->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 7));
    // VK_F2 is 0x71, or 113. The low word is the repeat count 1 and the high word the flags 0x3C,
    // or 60, which gives "key 113 1 60".
    f->SendMessage(WM_KEYDOWN, VK_F2, MAKELPARAM(1, 0x3C));
    f->SendMessage(WM_COMMAND, 77, 0);
    // The 16-bit packing: the id alone in wParam, the control's handle in the low word of lParam
    // and the notification code in the high word. Win32 would put the code in the high word of
    // wParam.
    f->SendMessage(WM_COMMAND, 10, MAKELPARAM(0x1234, BN_CLICKED));
    f->SendMessage(WM_COMMAND, 10, MAKELPARAM(0x1234, BN_DOUBLECLICKED));
    f->SendMessage(WM_COMMAND, 10, MAKELPARAM(0x1234, BN_HILITE));  // no entry: nothing
    EXPECT_EQ(f->SendMessage(WM_USER + 5, 40, 2), 42);
    EXPECT_EQ(f->SendMessage(WM_USER + 6, 6, 7), 42);
    EXPECT_EQ(f->SendMessage(WM_USER + 9, 1, 1), 0);  // unhandled: default handling

    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 100, 16), f, 5));
    // Also the 16-bit packing: the scroll code in wParam, the position in the low word and the
    // bar's handle in the high word. SB_THUMBTRACK is 5, hence "hscroll 5".
    f->SendMessage(WM_HSCROLL, SB_THUMBTRACK, MAKELPARAM(42, tkf_handle_value(bar.m_hWnd)));
    EXPECT_EQ(f->lastPos, 42u);
    EXPECT_EQ(f->lastBar, &bar);  // the control's own object, not a temporary

    std::vector<std::string> want = {"create", "ldown 1 -3 7", "key 113 1 60", "go", "clicked", "dblclicked",
                                     "hscroll 5"};
    EXPECT_EQ(g_log, want);

    // The frame deletes itself when its window goes.
    int before = CTestFrame::alive;
    // f dangles after this call; only the static count may be read.
    f->DestroyWindow();
    EXPECT_EQ(CTestFrame::alive, before - 1);
}

TEST_F(WindowTest, TemporaryAndPermanentObjects) {
    LPCSTR cls = AfxRegisterWndClass(0);
    HWND raw = ::CreateWindow(cls, "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_TRUE(raw);
    // The first lookup makes a temporary wrapper and the second must find the same one. The
    // permanent lookup ignores it. t is invalid once DeleteTempMap has run.
    CWnd* t = CWnd::FromHandle(raw);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(CWnd::FromHandle(raw), t);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(raw));  // a temporary object never destroys its window

    {
        // Attach makes w the permanent object for the handle, so FromHandle now answers w. Detach
        // empties w again, so its destructor leaves the window alone.
        CWnd w;
        ASSERT_TRUE(w.Attach(raw));
        EXPECT_EQ(CWnd::FromHandle(raw), &w);
        EXPECT_EQ(w.Detach(), raw);
        EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    }
    EXPECT_TRUE(::IsWindow(raw));
    {
        // There is no Detach this time, so the destructor still holds the handle and destroys the
        // window.
        CWnd w;
        w.Attach(raw);
    }
    EXPECT_FALSE(::IsWindow(raw));  // an attached object's end is its window's end

    // Selecting into a DC answers the object that was there before.
    CClientDC dc(nullptr);
    CMemDCFixture mem;
    CBitmap b1, b2;
    ASSERT_TRUE(b1.CreateCompatibleBitmap(&dc, 4, 4));
    ASSERT_TRUE(b2.CreateCompatibleBitmap(&dc, 4, 4));
    CBitmap* original = mem.dc.SelectObject(&b1);
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(mem.dc.SelectObject(&b2), &b1);
    // Putting the first bitmap back also frees b2 from the DC. b1 and b2 are destroyed before mem,
    // and GDI does not delete a bitmap that is still selected.
    EXPECT_EQ(mem.dc.SelectObject(original), &b2);
}

TEST_F(WindowTest, OwnerDrawIsReflectedAndClicksNotifyTheParent) {
    g_log.clear();
    CTestFrame* f = make_frame();
    COwnerButton b;
    // The id 10 matches the frame's ON_BN_CLICKED entry, which is how the click reaches the log.
    ASSERT_TRUE(b.Create("Pic", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 30), f, 10));
    f->UpdateWindow();
    b.UpdateWindow();
    ASSERT_FALSE(b.actions.empty());
    EXPECT_EQ(b.actions.front(), (UINT)ODA_DRAWENTIRE);

    // The frame is a popup without a border at 0,0, so the point 20,20 falls inside the button's
    // 10..50 by 10..30.
    tkf::user::script_feed("click 20 20\n");
    pump_script();
    // The pressed look may come in any of the draws, so all are searched; the last draw must show
    // the button released.
    bool saw_selected = false;
    for (UINT s : b.states) saw_selected |= (s & ODS_SELECTED) != 0;
    EXPECT_TRUE(saw_selected);
    EXPECT_EQ(b.states.back() & ODS_SELECTED, 0u);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "clicked"), 1);
    f->DestroyWindow();
}

// ---- documents and views -----------------------------------------------------------------------------
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    static int alive;
    CTestDoc() {
        alive++;
        g_log.push_back("doc");
    }
    ~CTestDoc() override { alive--; }
    // The base class goes first, and its failure ends the call before anything is logged. The null
    // sender means no view is skipped, so the hint arrives as "update 7", which also proves that
    // the view was attached before this call.
    BOOL OnNewDocument() override {
        if (!CDocument::OnNewDocument()) return FALSE;
        g_log.push_back("new");
        UpdateAllViews(nullptr, 7);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
int CTestDoc::alive = 0;

class CDocFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CDocFrame)
public:
    static int alive;
    CDocFrame() {
        alive++;
        g_log.push_back("frame");
    }
    ~CDocFrame() override { alive--; }
    // A popup style without border or caption makes the client area the full 320 by 200, which the
    // width check on the view relies on.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.x = cs.y = 0;
        cs.cx = 320;
        cs.cy = 200;
        return CFrameWnd::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(CDocFrame, CFrameWnd)
int CDocFrame::alive = 0;

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    static int alive;
    CTestView() {
        alive++;
        g_log.push_back("view");
    }
    ~CTestView() override { alive--; }
    void OnDraw(CDC*) override {}
    // The base class is not called: in MFC its version calls OnUpdate, which would add another
    // "update" entry to the log.
    void OnInitialUpdate() override { g_log.push_back("initial"); }
    void OnUpdate(CView*, LPARAM hint, CObject*) override { g_log.push_back("update " + std::to_string(hint)); }
};
IMPLEMENT_DYNCREATE(CTestView, CView)
int CTestView::alive = 0;

TEST_F(WindowTest, SingleDocumentTemplateCreatesInTheClassicOrder) {
    g_log.clear();
    // The template builds all three objects from their runtime classes, which is why each class is
    // declared DYNCREATE. The application takes the template, and t is still read after the
    // documents are closed.
    auto* t = new CSingleDocTemplate(3, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CDocFrame), RUNTIME_CLASS(CTestView));
    AfxGetApp()->AddDocTemplate(t);
    AfxGetApp()->OnFileNew();
    std::vector<std::string> want = {"doc", "frame", "view", "new", "update 7", "initial"};
    EXPECT_EQ(g_log, want);
    ASSERT_NE(t->m_pOnlyDoc, nullptr);
    POSITION pos = t->m_pOnlyDoc->GetFirstViewPosition();
    CView* v = t->m_pOnlyDoc->GetNextView(pos);
    ASSERT_NE(v, nullptr);
    CFrameWnd* frame = v->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ(title, "Test Frame");  // the first field of the template's string
    EXPECT_EQ(frame->GetActiveView(), v);
    CRect rc;
    v->GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 320);  // the frame lays its one view over its client area

    // Closing the document takes its frame and view along, so v and frame dangle from here on. The
    // counts show that none of the three is leaked.
    AfxGetApp()->CloseAllDocuments(FALSE);
    EXPECT_EQ(CTestDoc::alive, 0);
    EXPECT_EQ(CDocFrame::alive, 0);
    EXPECT_EQ(CTestView::alive, 0);
    EXPECT_EQ(t->m_pOnlyDoc, nullptr);
}

TEST_F(WindowTest, ApplicationProfileAndName) {
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->m_pszAppName, "Class Test");
    EXPECT_EQ(app->m_hInstance, AfxGetInstanceHandle());
    ASSERT_TRUE(app->WriteProfileInt("Meta", "WaveVolume", 9));
    // Section and key names are matched without regard to case. The next check asks for a key that
    // was not written and gets its default, 7.
    EXPECT_EQ(app->GetProfileInt("META", "wavevolume", 7), 9u);
    EXPECT_EQ(app->GetProfileInt("Meta", "MidiVolume", 7), 7u);
    // Reads the same value through the plain API, which shows that the application writes to the
    // file named in m_pszProfileName.
    EXPECT_EQ((UINT)GetPrivateProfileInt("Meta", "WaveVolume", 0, app->m_pszProfileName), 9u);
    app->WriteProfileString("Meta", "Name", "Tosk");
    EXPECT_STREQ(app->GetProfileString("Meta", "Name"), "Tosk");
}

}  // namespace

namespace {

// ---- a plug-in's application object ----------------------------------------------------------------
TEST(PluginApp, StartsAfterLoadAndEndsBeforeUnload) {
    ::setenv("TKF_DRIVES", "C=" TKF_CLASSLIB_PLUGIN_DIR, 1);
    tkf::dos::reset();
    // A null key deletes the whole section, so values left by an earlier run cannot satisfy the
    // checks below.
    WritePrivateProfileString("Plug", nullptr, nullptr, "AFXPLUG.INI");
    HINSTANCE h = LoadLibrary("C:\\AFXPLUG.DLL");
    // In 16-bit Windows, LoadLibrary reports failure as a small error number, not as null, so a
    // real handle lies above 32.
    ASSERT_GT((uintptr_t)h, 32u);
    EXPECT_EQ(GetPrivateProfileInt("Plug", "Init", 0, "AFXPLUG.INI"), 1u);  // its own profile
    // The plug-in exports PLUGCHECK, so this lookup relies on names being matched without regard
    // to case. The pointer is good only until FreeLibrary.
    auto check = reinterpret_cast<int (*)(int)>(reinterpret_cast<void*>(GetProcAddress(h, "PlugCheck")));
    ASSERT_NE(check, nullptr);
    for (int what = 0; what < 4; what++) EXPECT_EQ(check(what), 1) << what;
    EXPECT_NE(AfxGetModuleApp(h), AfxGetApp());  // each module has its own
    // Still 0 while the module is loaded, so the 1 read after FreeLibrary must come from
    // ExitInstance during the unload.
    EXPECT_EQ(GetPrivateProfileInt("Plug", "Exit", 0, "AFXPLUG.INI"), 0u);
    FreeLibrary(h);
    EXPECT_EQ(GetPrivateProfileInt("Plug", "Exit", 0, "AFXPLUG.INI"), 1u);
    EXPECT_EQ(AfxGetModuleApp(h), nullptr);
}

}  // namespace

namespace {

TEST_F(WindowTest, PaletteAndBitmapObjects) {
    // LOGPALETTE ends in an array of one entry; the 15 that follow give room for 16 in one block.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[15];
    } lp{};
    lp.head.palVersion = 0x300;
    lp.head.palNumEntries = 16;
    PALETTEENTRY* e = lp.head.palPalEntry;
    for (int i = 0; i < 16; i++) e[i] = PALETTEENTRY{(BYTE)(i * 16), 0, (BYTE)(255 - i), PC_RESERVED};
    CPalette pal;
    EXPECT_EQ(pal.GetEntryCount(), 0);
    ASSERT_TRUE(pal.CreatePalette(&lp.head));
    EXPECT_EQ(pal.GetEntryCount(), 16);
    PALETTEENTRY back[2];
    // Entries 3 and 4 come back: red of 3 is 3 * 16 = 48, and blue of 4 is 255 - 4 = 251.
    EXPECT_EQ(pal.GetPaletteEntries(3, 2, back), 2u);
    EXPECT_EQ(back[0].peRed, 48);
    EXPECT_EQ(back[1].peBlue, 251);
    EXPECT_EQ(CPalette::FromHandle((HPALETTE)pal.m_hObject), &pal);
    // After Detach no permanent object holds the handle, so FromHandle has to make a temporary and
    // choose its class from the kind of GDI object.
    HGDIOBJ h = pal.Detach();
    CGdiObject* temp = CGdiObject::FromHandle(h);
    EXPECT_TRUE(temp->IsKindOf(RUNTIME_CLASS(CPalette)));  // a temporary of the right class
    CGdiObject::DeleteTempMap();
    EXPECT_TRUE(::DeleteObject((HPALETTE)h));  // the temporary did not take the handle with it

    CClientDC screen(nullptr);
    CBitmap bm;
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&screen, 12, 7));
    BITMAP info{};
    EXPECT_GT(bm.GetObject(sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 12);
    EXPECT_EQ(info.bmHeight, 7);
}

}  // namespace

namespace {

TEST_F(WindowTest, BitmapButtonPicksItsStateBitmap) {
    CClientDC screen(nullptr);
    CBitmapButton b;
    struct Face {
        CBitmap* bm;
        COLORREF c;
    } faces[] = {{&b.m_bitmap, RGB(255, 0, 0)},
                 {&b.m_bitmapSel, RGB(0, 255, 0)},
                 {&b.m_bitmapFocus, RGB(0, 0, 255)},
                 {&b.m_bitmapDisabled, RGB(255, 255, 0)}};
    // Fills each state's bitmap with its own colour, so a single pixel tells later which one was
    // drawn.
    for (Face& f : faces) {
        ASSERT_TRUE(f.bm->CreateCompatibleBitmap(&screen, 8, 8));
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap* old = mem.SelectObject(f.bm);
        CBrush br(f.c);
        CRect r(0, 0, 8, 8);
        mem.FillRect(&r, &br);
        // Takes the bitmap out of this DC again, because a bitmap can be selected into only one DC
        // at a time and DrawItem needs it next.
        mem.SelectObject(old);
    }
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 8, 8));
    CDC out;
    out.CreateCompatibleDC(&screen);
    CBitmap* old = out.SelectObject(&target);
    struct Case {
        UINT state;
        COLORREF want;
    } cases[] = {
        {0, RGB(255, 0, 0)},
        {ODS_SELECTED | ODS_FOCUS, RGB(0, 255, 0)},  // pressed wins over focus
        {ODS_FOCUS, RGB(0, 0, 255)},
        {ODS_DISABLED, RGB(255, 255, 0)},
    };
    // DrawItem is called directly with a filled-in struct, so the button needs no window.
    for (const Case& c : cases) {
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_BUTTON;
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = c.state;
        d.hDC = out.m_hDC;
        d.rcItem = RECT{0, 0, 8, 8};
        b.DrawItem(&d);
        EXPECT_EQ(out.GetPixel(4, 4), c.want) << c.state;
    }
    // A missing state bitmap falls back to the up picture.
    b.m_bitmapSel.DeleteObject();
    // The target is still yellow from the disabled case, so red at 4,4 proves that this call
    // painted and did not just leave the old picture.
    DRAWITEMSTRUCT d{};
    d.itemState = ODS_SELECTED;
    d.hDC = out.m_hDC;
    d.rcItem = RECT{0, 0, 8, 8};
    b.DrawItem(&d);
    EXPECT_EQ(out.GetPixel(4, 4), RGB(255, 0, 0));
    out.SelectObject(old);
}

}  // namespace
